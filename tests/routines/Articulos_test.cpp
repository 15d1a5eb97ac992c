// The article search: every form of code a desk types or scans, on a real database.
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/startup/FrmMvVentasGlobales.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModArticulos.h"
#include "routines/CorpusSentencias.h"

namespace {

// Seeds and expected statements share this fitting. The search quotes a numeric code right-aligned
// to 25, so a bar code stored without it would not be equal to the literal searched for.
QString F25(const char* codigo) { return Utilidades::AjustaLargo(QString::fromUtf8(codigo), 25); }

class Articulos : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gDecimalesEAN = QStringLiteral("2");
        gUnidadMedidaKG = QStringLiteral("KG");
        // Four characters wide, and equal to the IDTIPO that Articulo writes. Every seeded article
        // therefore belongs to the current business unit until a test changes its IDTIPO.
        gUnegocio = QStringLiteral("   1");

        Articulo("ART001", "TORNILLO 1/4", "UN", "CODIGOBARRA", "7791234567893");
        Articulo("ART002", "CAJA TORNILLOS", "UN", "CODIGOBARRADUN", "17791234000019");
        // The transport unit differs from the base unit UN, so a match by the DUN code can be told
        // from a match by the article's id.
        Ejecuta("UPDATE V_MA_ARTICULOS SET UD_TTE = 'CJ' WHERE IDARTICULO = 'ART002'");
        Articulo("ART003", "ARANDELA", "UN", "CODIGOBARRA1", "7790000111223");
        // UMCB2 is left out on purpose of the list of units: the second alternative code has no
        // unit of its own and must fall back on the base unit, while the other three give PAQ, CJ
        // and DOC.
        Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET UMCB1 = 'PAQ', CODIGOBARRA2 = '%1', CODIGOBARRA3 = '%2', "
                               "UMCB3 = 'CJ', CODIGOBARRA4 = '%3', UMCB4 = 'DOC' WHERE IDARTICULO = 'ART003'")
                    .arg(F25("7790000111230"), F25("7790000111247"), F25("7790000111254")));
        Articulo("ART004", "LLAVE 10 MM", "UN", "CODIGOARTPROVEEDOR", "PRV-4455");
        Ejecuta("UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = 'PRO00045' WHERE IDARTICULO = 'ART004'");
        Articulo("ART005", "LLAVE 12 MM", "CJ", "CODIGOBARRA", "7791234567800");
        // The list id is stored padded to four characters, while the search is called with a plain
        // "3"; the case for the supplier's list passes only if the routine pads it too.
        Ejecuta("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, IDARTICULOPROVEEDOR, IDUNIDAD) "
                "VALUES ('ART005', '   3', 'C', 'X-77', 'CJ')");
        Articulo("ART006", "CLAVO 2.5", "UN", "CODIGOARTPROVEEDOR", "CL.25");
        Ejecuta("UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = 'PRO00045' WHERE IDARTICULO = 'ART006'");
        // An article whose own bar code looks like an in-store label.
        Articulo("ART010", "BALDE 10 L", "UN", "CODIGOBARRA", "2123450012500");
        // One article's bar code is another's own code; the one written first holds the bar code.
        Articulo("ART020", "TENAZA", "UN", "CODIGOBARRA", "7790000999990");
        // PINZA is written after TENAZA, whose bar code is this very id. A search that simply took
        // the first row stored would return TENAZA; the expected answer is the article whose own
        // code matches.
        Articulo("7790000999990", "PINZA", "CJ");
        // Short codes of in-store labels; the kilogram is the base unit of all but one.
        Articulo("12345", "QUESO CREMOSO", "KG");
        // Ids of three to six digits serve masks that cut codes of different lengths from a label.
        // Several are the beginning of another, 123, 1234, 12345 and 123456, so a cut one digit
        // too short or too long finds a different article and the test notices.
        Articulo("1234", "JAMON COCIDO", "KG");
        Articulo("123456", "SALAME MILAN", "KG");
        Articulo("123", "MORTADELA", "KG");
        Articulo("012345", "PROVOLONE", "KG");
        Articulo("54321", "QUESO FRESCO HORMA", "UN");
        Articulo("4455", "ROLLO ALAMBRE", "UN");
        // The inserts and updates above must not count among the statements that the tests compare
        // with Construidas().
        LimpiaSentencias();
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
    }

    // A fresh script (the old one goes first, so the new one stays in force).
    void NuevoGuion() {
        // Assigning straight over the old pointer would build the new script first and destroy the
        // old one afterwards, and that destruction would come last.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }

    void Articulo(const char* id, const char* descripcion, const char* unidad, const char* columna = nullptr,
                  const char* valor = nullptr) {
        // The optional column and its value are both empty or both present, so the two lists keep
        // the same length. One call to arg with all the texts replaces the marks in a single pass,
        // and a % inside a text is not taken for another mark. Apostrophes are not doubled here,
        // so seed texts must not contain them.
        QString sql = QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO%1) VALUES ('%2', '%3', '%4', '   1'%5)")
                          .arg(columna ? QStringLiteral(", ") + QString::fromUtf8(columna) : QString(), F25(id),
                               QString::fromUtf8(descripcion), QString::fromUtf8(unidad),
                               columna ? QStringLiteral(", '") + F25(valor) + QLatin1Char('\'') : QString());
        Ejecuta(sql);
    }
};

// What one search starts with and what it must give back.
struct Caso {
    const char* nombre;
    // The mask says which characters of a label are code and which are value. With 0CCCCCPPPPP,
    // the label 2012345012509 reads as 2, 0, 12345, 01250 and a last digit 9: article 12345 with a
    // weight of 1.250.
    const char* mascara;        // gTipoEAN
    // Number of decimals as text. It divides amounts and quantities: with "2" the amount 001250 is
    // 12.50 and the quantity 00300 is 3; with "0" the quantity 00006 is 6. The weight 01250 is
    // 1.25 in the rows where this is "2".
    const char* decimales;      // gDecimalesEAN
    // Starting value of a flag that the routine may change, so the test hands over a copy. When
    // true, an id and the bar code are first searched together.
    bool porCodigoBarra;
    const char* codigo;
    const char* proveedor;
    // Price list of the supplier, tried before the supplier code kept on the article. A list
    // without the code is no failure: PRV-4455 with list 3 still finds ART004.
    const char* lista;
    bool encontrado;
    // Also meaningful when nothing is found: a label that was taken apart leaves the code cut from
    // it. 7123456789012 under 0CCCCCPPPPP ends as 23456 though no such article exists, while a
    // text that is not accepted as a label comes back as typed.
    const char* codigoFinal;    // trimmed
    // Set by a prefix such as 3* or by the label. Amount labels give 1, or -1 after a leading "-".
    // For an article whose base unit is not the kilogram, a weight of 01250 gives 1250 and a
    // quantity label of 00300 gives 1.
    double cantidad;            // 99 = untouched
    // Filled by the masks with T. A leading "-" makes it negative in most of them, but
    // CCCCCCTTTTT, CCCCCTTTTT and CCCCTTTTT are expected to keep 12.5 while the quantity turns to
    // -1.
    double importe;             // 99 = untouched
    // The variable starts as "X", so an empty text here means that the routine cleared it. That is
    // what a failed search does, unlike the description, which keeps its old value.
    const char* unidadBase;
    const char* descripcion;    // "-" = untouched
};

// No row expects 99 as a real quantity or amount, which is what lets it mean that the routine did
// not write the variable. A new row has to respect that.
constexpr double kSinTocar = 99;

// Each row is a whole search with its own mask and decimals, so rows can be added or moved freely.
// The same label may mean different things: 2123450012509 is 12345 with 12.50 under CCCCCTTTTTT,
// 12345 with a weight of 1.25 under 0CCCCCPPPPPP, and an unknown code with no mask. Masks come in
// pairs, with and without the "-".
const Caso kCasos[] = {
    // Plain id and the bar codes of the article.
    {"id", " ", "2", false, "ART001", "", "", true, "ART001", kSinTocar, kSinTocar, "UN", "TORNILLO 1/4"},
    {"id en minusculas", " ", "2", false, "art001", "", "", true, "ART001", kSinTocar, kSinTocar, "UN", "TORNILLO 1/4"},
    {"codigo de barras exacto", " ", "2", true, "7791234567893", "", "", true, "ART001", kSinTocar, kSinTocar, "UN", "TORNILLO 1/4"},
    {"codigo de barras en la cadena", " ", "2", false, "7791234567893", "", "", true, "ART001", kSinTocar, kSinTocar, "UN", "TORNILLO 1/4"},
    {"DUN", " ", "2", false, "17791234000019", "", "", true, "ART002", kSinTocar, kSinTocar, "UN", "CAJA TORNILLOS"},
    {"alternativo 1", " ", "2", false, "7790000111223", "", "", true, "ART003", kSinTocar, kSinTocar, "UN", "ARANDELA"},
    {"alternativo 2", " ", "2", false, "7790000111230", "", "", true, "ART003", kSinTocar, kSinTocar, "UN", "ARANDELA"},
    {"alternativo 3", " ", "2", true, "7790000111247", "", "", true, "ART003", kSinTocar, kSinTocar, "UN", "ARANDELA"},
    {"alternativo 4", " ", "2", false, "7790000111254", "", "", true, "ART003", kSinTocar, kSinTocar, "UN", "ARANDELA"},
    // The supplier's code: on the article, or through the supplier's purchase list.
    {"codigo del proveedor", " ", "2", false, "PRV-4455", "PRO00045", "", true, "ART004", kSinTocar, kSinTocar, "UN", "LLAVE 10 MM"},
    {"codigo del proveedor de otro", " ", "2", false, "PRV-4455", "PRO00099", "", false, "PRV-4455", kSinTocar, kSinTocar, "", "-"},
    {"lista del proveedor", " ", "2", false, "X-77", "PRO00045", "3", true, "ART005", kSinTocar, kSinTocar, "CJ", "LLAVE 12 MM"},
    {"lista sin el codigo: en el articulo", " ", "2", false, "PRV-4455", "PRO00045", "3", true, "ART004", kSinTocar, kSinTocar, "UN", "LLAVE 10 MM"},
    {"codigo del proveedor con punto", " ", "2", false, "CL.25", "PRO00045", "", true, "ART006", kSinTocar, kSinTocar, "UN", "CLAVO 2.5"},
    // Quantity prefix.
    {"cantidad por codigo", " ", "2", false, "3*ART001", "", "", true, "ART001", 3, kSinTocar, "UN", "TORNILLO 1/4"},
    {"cantidad decimal", "0CCCCCPPPPP", "2", false, "2,5*12345", "", "", true, "12345", 2.5, kSinTocar, "KG", "QUESO CREMOSO"},
    {"cantidad cero", " ", "2", false, "0*123", "", "", false, "0*123", 0, kSinTocar, "", "-"},
    // Not found and bad input: a clear false, nothing read.
    {"inexistente", " ", "2", false, "NOEXISTE", "", "", false, "NOEXISTE", kSinTocar, kSinTocar, "", "-"},
    {"apostrofo", " ", "2", true, "AB'C", "", "", false, "AB'C", kSinTocar, kSinTocar, "", "-"},
    {"comodines", " ", "2", true, "A%_[", "", "", false, "A%_[", kSinTocar, kSinTocar, "", "-"},
    {"etiqueta mas corta que la mascara", "0CCCCCPPPPP", "2", false, "20123450125", "", "", false, "20123450125", kSinTocar, kSinTocar, "", "-"},
    {"letras en el peso", "0CCCCCPPPPP", "2", false, "0123450ABCD9", "", "", false, "0123450ABCD9", kSinTocar, kSinTocar, "", "-"},
    {"letras en etiqueta de 13", "0CCCCCPPPPP", "2", false, "2012345ABCD09", "", "", false, "2012345ABCD09", kSinTocar, kSinTocar, "", "-"},
    {"77 nunca es etiqueta", "0CCCCCPPPPP", "2", false, "7791234567890", "", "", false, "7791234567890", kSinTocar, kSinTocar, "", "-"},
    {"punto: no es etiqueta", "0CCCCCPPPPP", "2", false, "2123456789012.5", "", "", false, "2123456789012.5", kSinTocar, kSinTocar, "", "-"},
    {"guion interior: no es etiqueta", "0CCCCCPPPPP", "2", false, "21234-56789012", "", "", false, "21234-56789012", kSinTocar, kSinTocar, "", "-"},
    // Not found, the weight is still corrected for a unit other than the kilogram.
    {"etiqueta que empieza con 7", "0CCCCCPPPPP", "2", false, "7123456789012", "", "", false, "23456", 78901, kSinTocar, "", "-"},
    {"doce caracteres con letras", "CCCCCTTTTTT", "2", false, "ABCDE1234567", "", "", false, "ABCDE", 1, 1234.56, "", "-"},
    {"sin mascara", " ", "2", false, "2123450012509", "", "", false, "2123450012509", kSinTocar, kSinTocar, "", "-"},
    {"mascara desconocida", "OTRA", "2", false, "2123450012509", "", "", false, "2123450012509", kSinTocar, kSinTocar, "", "-"},
    {"sin mascara, codigo propio", " ", "2", false, "2123450012500", "", "", true, "ART010", kSinTocar, kSinTocar, "UN", "BALDE 10 L"},
    // The exact search finds an article whose own bar code looks like a label.
    {"el codigo propio gana al de barras de otro", " ", "2", true, "7790000999990", "", "", true, "7790000999990", kSinTocar, kSinTocar, "CJ", "PINZA"},
    {"codigo propio con forma de etiqueta", "2CCCCCTTTTTT0", "2", true, "2123450012500", "", "", true, "ART010", kSinTocar, kSinTocar, "UN", "BALDE 10 L"},
    // Decimals outside 0 to 4 read as none instead of dividing by zero.
    {"decimales fuera de rango", "2CCCCCTTTTTT0", "7", false, "2123450012500", "", "", true, "12345", 1, 1250, "KG", "QUESO CREMOSO"},
    {"decimales en blanco", "2CCCCCTTTTTT0", "", false, "2123450012500", "", "", true, "12345", 1, 1250, "KG", "QUESO CREMOSO"},
    {"decimales 3", "2CCCCCTTTTTT0", "3", false, "2123450012500", "", "", true, "12345", 1, 1.25, "KG", "QUESO CREMOSO"},

    // Every in-store mask, on a 13-character label, and the same label with a leading "-".
    {"2CCCCCTTTTTT0 +", "2CCCCCTTTTTT0", "2", false, "2123450012500", "", "", true, "12345", 1, 12.5, "KG", "QUESO CREMOSO"},
    {"2CCCCCTTTTTT0 -", "2CCCCCTTTTTT0", "2", false, "-2123450012500", "", "", true, "12345", -1, -12.5, "KG", "QUESO CREMOSO"},
    {"0CCCCCPPPPPP +", "0CCCCCPPPPPP", "2", false, "2123450012509", "", "", true, "12345", 1.25, kSinTocar, "KG", "QUESO CREMOSO"},
    {"0CCCCCPPPPPP -", "0CCCCCPPPPPP", "2", false, "-2123450012509", "", "", true, "12345", -1.25, kSinTocar, "KG", "QUESO CREMOSO"},
    {"0CCCCCTTTTT +", "0CCCCCTTTTT", "2", false, "2012345012509", "", "", true, "12345", 1, 12.5, "KG", "QUESO CREMOSO"},
    {"0CCCCCTTTTT -", "0CCCCCTTTTT", "2", false, "-2012345012509", "", "", true, "12345", -1, -12.5, "KG", "QUESO CREMOSO"},
    {"CCCCCTTTTTT +", "CCCCCTTTTTT", "2", false, "2123450012509", "", "", true, "12345", 1, 12.5, "KG", "QUESO CREMOSO"},
    {"CCCCCTTTTTT -", "CCCCCTTTTTT", "2", false, "-2123450012509", "", "", true, "12345", -1, -12.5, "KG", "QUESO CREMOSO"},
    {"CCCC0TTTTTT +", "CCCC0TTTTTT", "2", false, "2123400012509", "", "", true, "1234", 1, 12.5, "KG", "JAMON COCIDO"},
    {"CCCC0TTTTTT -", "CCCC0TTTTTT", "2", false, "-2123400012509", "", "", true, "1234", -1, -12.5, "KG", "JAMON COCIDO"},
    {"CCCCCCTTTTT +", "CCCCCCTTTTT", "2", false, "2123456012509", "", "", true, "123456", 1, 12.5, "KG", "SALAME MILAN"},
    {"CCCCCCTTTTT -", "CCCCCCTTTTT", "2", false, "-2123456012509", "", "", true, "123456", -1, 12.5, "KG", "SALAME MILAN"},
    {"CCCCC0PPPPP +", "CCCCC0PPPPP", "2", false, "2123450012509", "", "", true, "1234", 1.25, kSinTocar, "KG", "JAMON COCIDO"},
    {"CCCCC0PPPPP -", "CCCCC0PPPPP", "2", false, "-2123450012509", "", "", true, "1234", -1.25, kSinTocar, "KG", "JAMON COCIDO"},
    {"CCCCC0QQQQQ +", "CCCCC0QQQQQ", "2", false, "2123450003009", "", "", true, "12345", 3, kSinTocar, "KG", "QUESO CREMOSO"},
    {"CCCCC0QQQQQ -", "CCCCC0QQQQQ", "2", false, "-2123450003009", "", "", true, "12345", -3, kSinTocar, "KG", "QUESO CREMOSO"},
    {"CCCCCCPPPPP +", "CCCCCCPPPPP", "2", false, "2123456012509", "", "", true, "123456", 1.25, kSinTocar, "KG", "SALAME MILAN"},
    {"CCCCCCPPPPP -", "CCCCCCPPPPP", "2", false, "-2123456012509", "", "", true, "123456", -1.25, kSinTocar, "KG", "SALAME MILAN"},
    {"CCCCCTTTTT +", "CCCCCTTTTT", "2", false, "2012345012509", "", "", true, "12345", 1, 12.5, "KG", "QUESO CREMOSO"},
    {"CCCCCTTTTT -", "CCCCCTTTTT", "2", false, "-2012345012509", "", "", true, "12345", -1, 12.5, "KG", "QUESO CREMOSO"},
    {"CCCCTTTTT +", "CCCCTTTTT", "2", false, "2001234012509", "", "", true, "1234", 1, 12.5, "KG", "JAMON COCIDO"},
    {"CCCCTTTTT -", "CCCCTTTTT", "2", false, "-2001234012509", "", "", true, "1234", -1, 12.5, "KG", "JAMON COCIDO"},
    {"CCCCCCQQQQQ +", "CCCCCCQQQQQ", "2", false, "2123456003009", "", "", true, "123456", 3, kSinTocar, "KG", "SALAME MILAN"},
    {"CCCCCCQQQQQ -", "CCCCCCQQQQQ", "2", false, "-2123456003009", "", "", true, "123456", -3, kSinTocar, "KG", "SALAME MILAN"},
    {"00CCCCPPPPP +", "00CCCCPPPPP", "2", false, "2001234012509", "", "", true, "1234", 1.25, kSinTocar, "KG", "JAMON COCIDO"},
    {"00CCCCPPPPP -", "00CCCCPPPPP", "2", false, "-2001234012509", "", "", true, "1234", -1.25, kSinTocar, "KG", "JAMON COCIDO"},
    {"00CCCCQQQQQ +", "00CCCCQQQQQ", "2", false, "2001234003009", "", "", true, "1234", 3, kSinTocar, "KG", "JAMON COCIDO"},
    {"00CCCCQQQQQ -", "00CCCCQQQQQ", "2", false, "-2001234003009", "", "", true, "1234", -3, kSinTocar, "KG", "JAMON COCIDO"},
    {"0CCCCCPPPPP +", "0CCCCCPPPPP", "2", false, "2012345012509", "", "", true, "12345", 1.25, kSinTocar, "KG", "QUESO CREMOSO"},
    {"0CCCCCPPPPP -", "0CCCCCPPPPP", "2", false, "-2012345012509", "", "", true, "12345", -1.25, kSinTocar, "KG", "QUESO CREMOSO"},
    {"0CCCCCQQQQQ +", "0CCCCCQQQQQ", "2", false, "2012345003009", "", "", true, "12345", 3, kSinTocar, "KG", "QUESO CREMOSO"},
    {"0CCCCCQQQQQ -", "0CCCCCQQQQQ", "2", false, "-2012345003009", "", "", true, "12345", -3, kSinTocar, "KG", "QUESO CREMOSO"},
    {"7CCCPPPPPP +", "7CCCPPPPPP", "2", false, "2012300012509", "", "", true, "123", 1.25, kSinTocar, "KG", "MORTADELA"},
    {"7CCCPPPPPP -", "7CCCPPPPPP", "2", false, "-2012300012509", "", "", true, "123", -1.25, kSinTocar, "KG", "MORTADELA"},
    {"CCCCCPPPPPP +", "CCCCCPPPPPP", "2", false, "2012345012509", "", "", true, "12345", 1.25, kSinTocar, "KG", "QUESO CREMOSO"},
    {"CCCCCPPPPPP -", "CCCCCPPPPPP", "2", false, "-2012345012509", "", "", true, "12345", -1.25, kSinTocar, "KG", "QUESO CREMOSO"},
    // Labels of 12 characters and labels led by "0".
    {"0CCCCCPPPPP de 13 con 0", "0CCCCCPPPPP", "2", false, "0012345012508", "", "", true, "12345", 1.25, kSinTocar, "KG", "QUESO CREMOSO"},
    {"0CCCCCPPPPP de 12 negativa", "0CCCCCPPPPP", "2", false, "-012345012508", "", "", true, "12345", -1.25, kSinTocar, "KG", "QUESO CREMOSO"},
    {"CCCCCCQQQQQ cero adelante", "CCCCCCQQQQQ", "0", false, "-012345000030", "", "", true, "012345", -3, kSinTocar, "KG", "PROVOLONE"},
    {"0CCCCCQQQQQ sin decimales", "0CCCCCQQQQQ", "0", false, "0012345000068", "", "", true, "12345", 6, kSinTocar, "KG", "QUESO CREMOSO"},
    {"CCCCCTTTTTT de 12", "CCCCCTTTTTT", "2", false, "123450012509", "", "", true, "12345", 1, 12.5, "KG", "QUESO CREMOSO"},
    // The weight or quantity of an article not sold by the kilogram is the number on the label.
    {"peso en otra unidad", "0CCCCCPPPPPP", "2", false, "2543210012509", "", "", true, "54321", 1250, kSinTocar, "UN", "QUESO FRESCO HORMA"},
    {"peso en otra unidad 5", "0CCCCCPPPPP", "2", false, "2054321012509", "", "", true, "54321", 1250, kSinTocar, "UN", "QUESO FRESCO HORMA"},
    {"peso negativo en otra unidad", "0CCCCCPPPPP", "2", false, "-2054321012509", "", "", true, "54321", -1250, kSinTocar, "UN", "QUESO FRESCO HORMA"},
    {"cantidad en otra unidad", "0CCCCCQQQQQ", "2", false, "2054321003009", "", "", true, "54321", 1, kSinTocar, "UN", "QUESO FRESCO HORMA"},
    {"cantidad negativa en otra unidad", "0CCCCCQQQQQ", "2", false, "-2054321003009", "", "", true, "54321", -1, kSinTocar, "UN", "QUESO FRESCO HORMA"},
};

TEST_F(Articulos, CadaFormaDeCodigo) {
    for (const Caso& c : kCasos) {
        // All the rows go through the same assertions, so without the name in the trace a failure
        // would not say which code it belongs to.
        SCOPED_TRACE(c.nombre);
        gTipoEAN = QString::fromUtf8(c.mascara);
        gDecimalesEAN = QString::fromUtf8(c.decimales);
        QString codigo = QString::fromUtf8(c.codigo);
        Recordset rs;
        bool porCodigoBarra = c.porCodigoBarra;
        QString descripcion = QStringLiteral("-");
        // Starting values no article has. They tell apart an output that was cleared, one that was
        // filled and one that was left alone.
        QString unidad = QStringLiteral("X");
        double cantidad = kSinTocar;
        Currency importe = Currency::DesdeEntero(99);
        QString lote = QStringLiteral("L0");
        int aviso = 0;
        const bool r = ExisteArticulo(codigo, rs, true, porCodigoBarra, descripcion, QString::fromUtf8(c.proveedor), unidad,
                                      QString::fromUtf8(c.lista), cantidad, importe, lote, QStringLiteral("FC"), aviso);
        EXPECT_EQ(r, c.encontrado);
        // A numeric code can come back padded on the left to 25 characters, so only the text
        // without blanks is compared.
        EXPECT_EQ(codigo.trimmed(), QString::fromUtf8(c.codigoFinal));
        // Quantities are divisions in binary floating point and are compared with a tolerance;
        // amounts are compared as Currency text, exactly.
        EXPECT_NEAR(cantidad, c.cantidad, 1e-9);
        EXPECT_EQ(importe.ToString(), Currency::DesdeDouble(c.importe).ToString());
        EXPECT_EQ(unidad, QString::fromUtf8(c.unidadBase));
        EXPECT_EQ(descripcion, QString::fromUtf8(c.descripcion));
        EXPECT_EQ(lote, QStringLiteral("L0"));
        // A search that finds nothing still leaves an open recordset, empty and at its end.
        // Callers can ask Eof() in either case; only a blank code leaves it closed.
        EXPECT_EQ(rs.State(), Recordset::adStateOpen);
        if (r) EXPECT_EQ(rs.Texto(QStringLiteral("IdArticulo")).trimmed(), QString::fromUtf8(c.codigoFinal));
        else EXPECT_TRUE(rs.Eof());
    }
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Articulos, LasSentenciasSonLasDelPrograma) {
    auto corpus = [](const char* comentario) {
        return corpus_sentencias::Sentencia(QString::fromUtf8(comentario));
    };
    // What goes into one search and the statements it must build, in order. The expected texts are
    // compared character by character, double spaces included.
    struct Sentencias {
        const char* codigo;
        bool porCodigoBarra;
        const char* proveedor;
        const char* lista;
        QStringList esperadas;
    };
    const QString f = F25("7791234567893");
    // In the longest case the id is read twice, first and again after the four alternative codes,
    // before the two statements about the supplier. That makes ten, and none may be dropped or
    // moved: the order decides which article wins when one code fits several.
    const Sentencias casos[] = {
        {"ART001", false, "", "", {corpus("ExisteArticulo Q3 / Q10")}},
        // A code that reads as a number is fitted right-aligned to 25 before it is quoted.
        // Own code and bar code are one read.
        {"7791234567893", true, "", "",
         {"SELECT *,IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE idarticulo = '" + f + "' OR codigobarra = '" + f + "'"}},
        // The whole chain, then the supplier's price list and the article's supplier code.
        {"PRV-4455", false, "PRO00045", "3",
         {"SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = 'PRV-4455'",
          "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  'PRV-4455'",
          "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UD_TTE,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = 'PRV-4455'",
          "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB1,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA1 = 'PRV-4455'",
          "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB2,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA2 = 'PRV-4455'",
          "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB3,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA3 = 'PRV-4455'",
          "SELECT *,IDUNIDAD AS UDBASE , ISNULL(UMCB4,IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRA4 = 'PRV-4455'",
          "SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = 'PRV-4455'",
          corpus("ExisteArticulo P1"), corpus("ExisteArticulo P2 / P3")}},
        // A typed apostrophe is doubled inside the literal.
        {"O'BRIEN", false, "", "",
         {"SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = 'O''BRIEN'"}},
    };
    for (const Sentencias& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Clearing inside the loop makes index 0 the first statement of this search and not one
        // left by the case before.
        LimpiaSentencias();
        QString codigo = QString::fromUtf8(c.codigo), descripcion, unidad, lote;
        Recordset rs;
        bool pcb = c.porCodigoBarra;
        double cantidad = 0;
        Currency importe;
        int aviso = 0;
        ExisteArticulo(codigo, rs, true, pcb, descripcion, QString::fromUtf8(c.proveedor), unidad,
                       QString::fromUtf8(c.lista), cantidad, importe, lote, QString(), aviso);
        // The expected list is a beginning and not the whole: more statements may follow. For
        // O'BRIEN just the first is compared. The assertion is fatal because the loop below would
        // otherwise index past the end.
        ASSERT_GE(Construidas().size(), c.esperadas.size());
        for (int i = 0; i < c.esperadas.size(); ++i) EXPECT_EQ(Construidas()[i], c.esperadas[i]) << i;
    }
}

TEST_F(Articulos, CodigoEnBlancoNoTocaNada) {
    QString codigo = QStringLiteral("   ");
    Recordset rs;
    bool pcb = true;
    // Each variable holds a value of its own beforehand, so the checks below show that none was
    // written, neither cleared nor filled.
    QString descripcion = QStringLiteral("D"), unidad = QStringLiteral("U"), lote = QStringLiteral("L");
    double cantidad = 7;
    Currency importe = Currency::DesdeEntero(7);
    int aviso = 0;
    EXPECT_FALSE(ExisteArticulo(codigo, rs, true, pcb, descripcion, QString(), unidad, QString(), cantidad, importe, lote,
                                QString(), aviso));
    // The three blanks come back untrimmed: the routine leaves before it changes the code.
    EXPECT_EQ(codigo, QStringLiteral("   "));
    EXPECT_TRUE(pcb);
    EXPECT_EQ(descripcion + unidad + lote, QStringLiteral("DUL"));
    EXPECT_EQ(cantidad, 7);
    // Closed, and with no statement built: a blank code must not cost a query. A caller that goes
    // on to use rs has to look at the result first.
    EXPECT_EQ(rs.State(), Recordset::adStateClosed);
    EXPECT_TRUE(Construidas().isEmpty());
}

TEST_F(Articulos, CodigoCortoEmpiezaPorElId) {
    Articulo("AB", "BROCHA", "UN");
    // Articulo has just built an insert, which would otherwise be the first statement checked
    // below.
    LimpiaSentencias();
    QString codigo = QStringLiteral("AB"), d, u, l;
    Recordset rs;
    // The flag asks for a bar code search, but a two-character code is looked up by its id and the
    // flag comes back false. With a long code such as 7791234567893 the first statement compares
    // id and bar code together.
    bool pcb = true;
    double c = 0;
    Currency i;
    int a = 0;
    EXPECT_TRUE(ExisteArticulo(codigo, rs, true, pcb, d, QString(), u, QString(), c, i, l, QString(), a));
    EXPECT_FALSE(pcb);
    ASSERT_FALSE(Construidas().isEmpty());
    EXPECT_EQ(Construidas().first(), QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE IDARTICULO = 'AB'"));
}

TEST_F(Articulos, CodigoAlternativoDevuelveSuUnidadEnLaColumnaExtra) {
    struct Alternativo { const char* codigo; const char* unidad; };
    // The second of these bar codes has no unit stored, so UN is expected for 7790000111230; the
    // others give the unit that belongs to the code.
    const Alternativo casos[] = {{"17791234000019", "CJ"}, {"7790000111223", "PAQ"}, {"7790000111230", "UN"},
                                 {"7790000111247", "CJ"}, {"7790000111254", "DOC"}};
    for (const Alternativo& c : casos) {
        QString codigo = QString::fromUtf8(c.codigo), d, u, l;
        Recordset rs;
        bool pcb = false;
        double cant = 0;
        Currency imp;
        int a = 0;
        ASSERT_TRUE(ExisteArticulo(codigo, rs, true, pcb, d, QString(), u, QString(), cant, imp, l, QString(), a)) << c.codigo;
        // The last column is the unit of the bar code that matched (the base unit when it has none).
        EXPECT_EQ(rs.Campo(static_cast<int>(rs.Campos().size()) - 1).toString(), QString::fromUtf8(c.unidad)) << c.codigo;
        // The output argument carries the base unit whichever code matched; the unit of the
        // package is found in the recordset alone.
        EXPECT_EQ(u, QStringLiteral("UN")) << c.codigo;
    }
}

TEST_F(Articulos, PrefijoDeLote) {
    gAsignaLoteAutoIng = true;
    struct Lote { const char* codigo; bool encontrado; const char* codigoFinal; const char* lote; };
    // The letter A, in either case, parts the lot from the article. With nothing before it the lot
    // comes back empty, which is not the same as the untouched "L0". 120A has nothing after the
    // letter and 12A4B has another letter there: neither is split, and both code and lot stay as
    // they were.
    const Lote casos[] = {
        {"120A4455", true, "4455", "120"},
        {"120a4455", true, "4455", "120"},
        {"A4455", true, "4455", ""},
        {"120A", false, "120A", "L0"},
        {"12A4B", false, "12A4B", "L0"},
    };
    for (const Lote& c : casos) {
        QString codigo = QString::fromUtf8(c.codigo), d, u, lote = QStringLiteral("L0");
        Recordset rs;
        bool pcb = false;
        double cant = 0;
        Currency imp;
        int a = 0;
        EXPECT_EQ(ExisteArticulo(codigo, rs, true, pcb, d, QString(), u, QString(), cant, imp, lote, QString(), a), c.encontrado)
            << c.codigo;
        EXPECT_EQ(codigo.trimmed(), QString::fromUtf8(c.codigoFinal)) << c.codigo;
        EXPECT_EQ(lote, QString::fromUtf8(c.lote)) << c.codigo;
    }
    // Without automatic lots the code is searched as typed.
    gAsignaLoteAutoIng = false;
    QString codigo = QStringLiteral("120A4455"), d, u, lote = QStringLiteral("L0");
    Recordset rs;
    bool pcb = false;
    double cant = 0;
    Currency imp;
    int a = 0;
    EXPECT_FALSE(ExisteArticulo(codigo, rs, true, pcb, d, QString(), u, QString(), cant, imp, lote, QString(), a));
    EXPECT_EQ(lote, QStringLiteral("L0"));
}

TEST_F(Articulos, ElMaestroDeArticulosBuscaLosPrefijosTalCual) {
    identidad::FijaNombreArchivoPrograma(QStringLiteral("ZELQUORARTICULOS"));
    // Lots are switched on so that the program's name is the one thing that keeps 120A4455 whole.
    gAsignaLoteAutoIng = true;
    // Both texts would find something if they were split, article 123 three times and article 4455
    // of lot 120. A false result with code, quantity and lot unchanged therefore proves that they
    // were searched as typed.
    for (const char* texto : {"3*123", "120A4455"}) {
        QString codigo = QString::fromUtf8(texto), d, u, lote = QStringLiteral("L0");
        Recordset rs;
        bool pcb = false;
        double cant = 99;
        Currency imp;
        int a = 0;
        EXPECT_FALSE(ExisteArticulo(codigo, rs, true, pcb, d, QString(), u, QString(), cant, imp, lote, QString(), a));
        EXPECT_EQ(codigo, QString::fromUtf8(texto));
        EXPECT_EQ(cant, 99);
        EXPECT_EQ(lote, QStringLiteral("L0"));
    }
}

TEST_F(Articulos, UnidadDeNegocio) {
    // The article moves to unit 2 while the current unit is still 1, which is the conflict the
    // cases below are about.
    Ejecuta("UPDATE V_MA_ARTICULOS SET IDTIPO = '   2' WHERE IDARTICULO = 'ART001'");
    identidad::FijaNombreArchivoPrograma(QStringLiteral("Zelquor"));
    gRazonSocialPorUneg = true;
    // aviso goes in and out. With 0 the article is refused and a message is shown; with 1 it is
    // accepted silently and the value becomes 2; with 5 it is accepted and the value stays.
    // Document types NP and ncfp pass without a check, the second one in small letters, and so
    // does one of the three program names.
    struct Unidad { const char* programa; const char* tc; int aviso; bool resultado; int avisoFinal; int mensajes; };
    const Unidad casos[] = {
        {"Zelquor", "FC", 0, false, 0, 1},
        {"Zelquor", "FC", 1, true, 2, 0},
        {"Zelquor", "FC", 5, true, 5, 0},
        {"Zelquor", "NP", 0, true, 0, 0},
        {"Zelquor", "ncfp", 0, true, 0, 0},
        {"ZelquorVentas", "FC", 0, false, 0, 1},
        {"ZelquorMain", "FC", 0, true, 0, 0},
    };
    for (const Unidad& c : casos) {
        SCOPED_TRACE(std::string(c.programa) + " " + c.tc + " " + std::to_string(c.aviso));
        identidad::FijaNombreArchivoPrograma(QString::fromUtf8(c.programa));
        // A fresh script for each case keeps the count of messages apart, so c.mensajes is the
        // total of this search alone.
        NuevoGuion();
        QString codigo = QStringLiteral("ART001"), d, u, l;
        Recordset rs;
        bool pcb = false;
        double cant = 0;
        Currency imp;
        int aviso = c.aviso;
        EXPECT_EQ(ExisteArticulo(codigo, rs, true, pcb, d, QString(), u, QString(), cant, imp, l, QString::fromUtf8(c.tc), aviso),
                  c.resultado);
        EXPECT_EQ(aviso, c.avisoFinal);
        EXPECT_EQ(codigo, QStringLiteral("ART001"));
        // The description is filled even when the article is refused: the unit is checked on a row
        // already read, so a caller cannot take a filled description for an accepted article.
        EXPECT_EQ(d, QStringLiteral("TORNILLO 1/4"));
        // Fatal, because the text of the first message is read next and an empty list has none.
        ASSERT_EQ(guion->mostrados().size(), c.mensajes);
        if (c.mensajes)
            EXPECT_EQ(guion->mostrados().first().texto,
                      QStringLiteral("Este articulo pertenece a una unidad de negocio distinta a la seleccionada"));
    }
    // The same unit, or none, passes.
    identidad::FijaNombreArchivoPrograma(QStringLiteral("Zelquor"));
    // An article without a unit belongs to no one in particular and must pass with the same
    // settings that refused it above.
    Ejecuta("UPDATE V_MA_ARTICULOS SET IDTIPO = NULL WHERE IDARTICULO = 'ART001'");
    NuevoGuion();
    QString codigo = QStringLiteral("ART001"), d, u, l;
    Recordset rs;
    bool pcb = false;
    double cant = 0;
    Currency imp;
    int aviso = 0;
    EXPECT_TRUE(ExisteArticulo(codigo, rs, true, pcb, d, QString(), u, QString(), cant, imp, l, QStringLiteral("FC"), aviso));
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Articulos, UnErrorVaAlManejadorDeLaRutina) {
    // A catalogue without descriptions: the row is found but cannot be read whole.
    Ejecuta("ALTER TABLE V_MA_ARTICULOS RENAME TO ARTICULOS_COMPLETOS");
    // The view keeps the id and bar code the search compares, so the row is found, and leaves out
    // DESCRIPCION, so the failure comes while the result is being read and not from the search.
    Ejecuta("CREATE VIEW V_MA_ARTICULOS AS SELECT IDARTICULO, CODIGOBARRA, IDUNIDAD, IDTIPO FROM ARTICULOS_COMPLETOS");
    // The administrator's new view is the catalogue the clerk's desk reads.
    DaLecturaACajeros(QStringLiteral("V_MA_ARTICULOS"));
    struct Respuesta { int respuesta; bool resultado; };
    // The same error with two answers: Abort makes the search fail, while Ignore goes on and
    // reports the article as found although its description was not read.
    for (const Respuesta& c : {Respuesta{dlg::vbAbort, false}, Respuesta{dlg::vbIgnore, true}}) {
        NuevoGuion();
        guion->Responde(c.respuesta);
        QString codigo = QStringLiteral("ART001"), d = QStringLiteral("-"), u, l;
        Recordset rs;
        bool pcb = false;
        double cant = 0;
        Currency imp;
        int a = 0;
        EXPECT_EQ(ExisteArticulo(codigo, rs, true, pcb, d, QString(), u, QString(), cant, imp, l, QString(), a), c.resultado);
        ASSERT_EQ(guion->mostrados().size(), 1);
        EXPECT_TRUE(guion->mostrados().first().titulo.contains(QStringLiteral("ExisteArticulo")));
        // The description keeps its starting value under both answers, so after Ignore a true
        // result does not mean that the outputs are complete.
        EXPECT_EQ(d, QStringLiteral("-"));
    }
}

TEST_F(Articulos, AbreActualizableCuandoSeLePide) {
    QString codigo = QStringLiteral("ART001"), d, u, l;
    Recordset rs;
    bool pcb = false;
    double cant = 0;
    Currency imp;
    int a = 0;
    // The third argument is false here and true in the other searches: it decides whether the
    // recordset is opened for reading or for changes.
    ASSERT_TRUE(ExisteArticulo(codigo, rs, false, pcb, d, QString(), u, QString(), cant, imp, l, QString(), a));
    EXPECT_EQ(rs.CursorType, 2);
    EXPECT_EQ(rs.LockType, 3);
}

TEST(DivisorDecimalesEAN, FueraDeRangoEsSinDecimales) {
    struct Caso { const char* texto; double divisor; };
    // The divisor is ten to the number of decimals, from "0" giving 1 to "4" giving 10000. What
    // falls outside, or is no whole number, gives 1 and never 0, since label values are divided by
    // it. A number followed by other text still counts: "3 dec" is 1000.
    const Caso casos[] = {{"", 1}, {" ", 1}, {"0", 1}, {"1", 10}, {"2", 100}, {"3", 1000}, {"4", 10000},
                          {"5", 1}, {"-1", 1}, {"2.5", 1}, {"x", 1}, {"3 dec", 1000}};
    for (const Caso& c : casos) EXPECT_EQ(DivisorDecimalesEAN(QString::fromUtf8(c.texto)), c.divisor) << c.texto;
    // The same eighteen masks are tried in kCasos, each with and without the minus sign. One more
    // mask changes this number and needs its own pair of rows there.
    EXPECT_EQ(MascarasCodigoBarraBalanza().size(), 18);
}

class ArticulosDemo : public BaseDePrueba {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp runs, because that is where the database is
        // prepared.
        conDemo = true;
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
    }
};

TEST_F(ArticulosDemo, ElCatalogoDeMuestraSeBuscaPorCodigoYEtiqueta) {
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MA_ARTICULOS").toInt(), 310);
    // With no bar code missing, the second half of this test can rely on the one it reads from
    // ART0001.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE CODIGOBARRA IS NULL").toInt(), 0);
    // Mask and decimals come from the sample configuration here and are not set by hand, so this
    // also checks that the stored settings fit the labels of the sample catalogue. The kilogram
    // unit is still given by the test.
    LeeConfiguracionCodigosBarra();
    gUnidadMedidaKG = QStringLiteral("KG");
    EXPECT_EQ(gTipoEAN, QStringLiteral("0CCCCCPPPPP"));
    EXPECT_EQ(gDecimalesEAN, QStringLiteral("2"));
    // A scale label of 0.750 kg of the first weighed article.
    QString codigo = QStringLiteral("2010001007509"), d, u, l;
    Recordset rs;
    bool pcb = true;
    double cant = 0;
    Currency imp;
    int a = 0;
    ASSERT_TRUE(ExisteArticulo(codigo, rs, true, pcb, d, QString(), u, QString(), cant, imp, l, QString(), a));
    EXPECT_EQ(codigo.trimmed(), QStringLiteral("10001"));
    EXPECT_EQ(d, QStringLiteral("QUESO CREMOSO"));
    EXPECT_DOUBLE_EQ(cant, 0.75);
    // The bar code printed on a hardware article.
    codigo = Valor("SELECT CODIGOBARRA FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0001'").toString().trimmed();
    // A blank code would also make the search return false; checking the length first tells a
    // fault in the sample data from a fault in the search.
    ASSERT_EQ(codigo.size(), 13);
    ASSERT_TRUE(ExisteArticulo(codigo, rs, true, pcb, d, QString(), u, QString(), cant, imp, l, QString(), a));
    EXPECT_EQ(codigo, QStringLiteral("ART0001"));
}

}  // namespace
