// Choice of the numbering row, the number proposed, typed points of sale, letters and dates.
#include <functional>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "ledger/BaseContable.h"
#include "ledger/numbering/ModNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/dialogos/Dialogos.h"

namespace {

// Seeds numbering rows, asks the numbering calls for a point of sale, number and letter, and
// checks the proposal. These strings go in as the request and come back as the answer. The chosen
// row is reported through the global gTalonario, and dialog texts are collected in guion. Rows and
// settings must be in place before the call, and the cases of a loop share one database, so
// earlier data stays unless a case removes it.
class Numeracion : public BaseContable {};

struct PruebaTalonario : BaseContable {
    void Sql(const QString& s) { Ejecuta(s); }
    // The number after the point of sale is the next one to propose: 10 gives 00000010. The unit
    // is an SQL literal with its own quotes, so NULL, '' and '   1' are three different units.
    void Talon(const QString& c, int t, const QString& l, int s, qint64 u, qint64 d, qint64 h,
               const QString& un = QStringLiteral("NULL")) {
        Talonario(c, t, l, s, u, d, h, un);
    }
};

struct CasoTalonario {
    const char* nombre;
    std::function<void(PruebaTalonario&)> filas;
    const char* tc;
    const char* sucursal;
    const char* numero;
    const char* letra;
    const char* unegocio;
    // expected
    const char* sucursalEsperada;
    // A row's number comes back padded to eight digits; a bare 1 means no row matched, and empty
    // means the rows are used up.
    const char* numeroEsperado;
    const char* letraEsperada;
    int talonario;       // gTalonario after (it starts at 99)
    bool mensaje;        // the used-up message shown
};


// A star makes a request strict: *B wants a row holding B, else the answer is 1, 1, X. With a unit
// given, a fallback read still takes the A row and returns its letter. For OT an empty letter
// reads the X columns, so 0004 and 00000007 win over the A values 1 and 5.
const CasoTalonario kCasos[] = {
    {"tipo sin filas", [](PruebaTalonario&) {}, "FC", "", "", "", "", "1", "1", "X", 99, false},
    {"letra B con estrella elige la fila AB",
     [](PruebaTalonario& b) { b.Talon("FC", 1, "A", 1, 10, 1, 999);
                           // Row 1 comes first but lacks B, so row 2 is taken; the letter returns
                           // without its star.
                           b.Talon("FC", 2, "AB", 1, 20, 1, 999); },
     "FC", "", "", "*B", "", "0001", "00000020", "B", 2, false},
    {"letra B con estrella sin fila que la tenga",
     [](PruebaTalonario& b) { b.Talon("FC", 1, "A", 1, 10, 1, 999); },
     "FC", "", "", "*B", "", "1", "1", "X", 99, false},
    {"con unidad de negocio la lectura de respaldo da la letra de la fila",
     [](PruebaTalonario& b) { b.Talon("FC", 1, "A", 1, 10, 1, 999); },
     "FC", "", "", "*B", "   1", "0001", "00000010", "A", 1, false},
    {"letra vacia y una fila A",
     [](PruebaTalonario& b) { b.Talon("FC", 1, "A", 1, 10, 1, 999); },
     "FC", "", "", "", "", "0001", "00000010", "A", 1, false},
    {"OT con letra vacia lee las columnas de X",
     [](PruebaTalonario& b) { b.Sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, A_SUC_DEFAULT, A_ULTIMO_NRO, "
                                     "A_NRO_HASTA, X_SUC_DEFAULT, X_ULTIMO_NRO, X_NRO_HASTA) VALUES ('OT', 1, 'A', 1, 5, 99, 4, 7, 99)"); },
     "OT", "", "", "", "", "0004", "00000007", "X", 1, false},
    {"fila con 0 da el primer numero",
     [](PruebaTalonario& b) { b.Talon("NP", 3, "X", 1, 0, 1, 999); },
     "NP", "", "", "", "", "0001", "00000001", "X", 3, false},
    {"fila agotada sola: mensaje y nada propuesto",
     [](PruebaTalonario& b) { b.Talon("FC", 1, "A", 1, 999, 1, 999); },
     "FC", "", "", "A", "", "", "", "A", 99, true},
    {"fila agotada seguida de una util",
     [](PruebaTalonario& b) { b.Talon("FC", 1, "A", 1, 999, 1, 999);
                           // 999 of 999 counts as used up, so the search moves on without a
                           // message to this row, where 1000 is still free.
                           b.Talon("FC", 2, "A", 1, 1000, 1000, 1999); },
     "FC", "", "", "A", "", "0001", "00001000", "A", 2, false},
    {"punto de venta forzado sin filas suyas recorre todas",
     [](PruebaTalonario& b) { b.Talon("NP", 1, "X", 1, 5, 1, 999); },
     "NP", "*2", "", "", "", "0001", "00000005", "X", 1, false},
    {"punto de venta forzado con letra con estrella: solo el filtro del punto de venta",
     [](PruebaTalonario& b) { b.Talon("FC", 1, "A", 1, 5, 1, 999);
                           // This row lacks B too: with the point of sale forced, the starred
                           // letter does not filter, and the row's A is returned.
                           b.Talon("FC", 2, "A", 2, 8, 1, 999); },
     "FC", "*2", "", "*B", "", "0002", "00000008", "A", 2, false},
    {"FC de un punto de venta sin filas: los del ultimo usable, sin mensaje",
     [](PruebaTalonario& b) { b.Talon("FC", 1, "A", 1, 5, 1, 999);
                           // Point of sale 3 has no row, so this row's values are proposed, but
                           // gTalonario stays at 99: no row counts as chosen.
                           b.Talon("FC", 2, "A", 2, 8, 1, 999); },
     "FC", "0003", "", "A", "", "0002", "00000008", "A", 99, false},
    {"FC de un punto de venta sin filas con numero del llamador: sin cambios",
     [](PruebaTalonario& b) { b.Talon("FC", 1, "A", 1, 5, 1, 999); },
     "FC", "0003", "00000077", "A", "", "0003", "00000077", "A", 99, false},
    {"NP no se ata al punto de venta",
     [](PruebaTalonario& b) { b.Talon("NP", 1, "X", 1, 5, 1, 999); },
     "NP", "0003", "", "", "", "0001", "00000005", "X", 1, false},
    {"unidad de negocio primero, luego la vacia, la nula al final",
     [](PruebaTalonario& p) {
                           // The least preferred unit goes in first, so neither insertion order
                           // nor the lowest control number explains the result: row 3 wins over
                           // rows 1 and 2 by unit and over row 4 by control number.
                           p.Talon("FC", 1, "A", 1, 11, 1, 999, "NULL");
                           p.Talon("FC", 2, "A", 1, 22, 1, 999, "''");
                           p.Talon("FC", 3, "A", 1, 33, 1, 999, "'   1'");
                           p.Talon("FC", 4, "A", 1, 44, 1, 999, "'   1'"); },
     "FC", "", "", "A", "   1", "0001", "00000033", "A", 3, false},
    {"unidad de negocio agotada: la vacia antes que la nula",
     [](PruebaTalonario& p) {
                           p.Talon("FC", 1, "A", 1, 11, 1, 999, "NULL");
                           p.Talon("FC", 2, "A", 1, 22, 1, 999, "''");
                           // The wanted unit's row is used up at 999, so the search falls back to
                           // the '' row, 22, ahead of the NULL row, 11.
                           p.Talon("FC", 3, "A", 1, 999, 1, 999, "'   1'"); },
     "FC", "", "", "A", "   1", "0001", "00000022", "A", 2, false},
    {"apostrofe en la letra pedida es un dato",
     [](PruebaTalonario& b) { b.Talon("FC", 1, "A", 1, 10, 1, 999); },
     "FC", "", "", "*A' OR 1=1 --", "", "1", "1", "X", 99, false},
};

class TablaTalonarios : public PruebaTalonario, public ::testing::WithParamInterface<int> {};

TEST_P(TablaTalonarios, EligeLaFilaYLeeSuNumero) {
    const CasoTalonario& c = kCasos[GetParam()];
    SCOPED_TRACE(c.nombre);
    c.filas(*this);
    // The global outlives a test; no seeded row is numbered 99, so finding 99 afterwards means the
    // call chose none.
    gTalonario = 99;
    QString suc = QString::fromUtf8(c.sucursal), num = QString::fromUtf8(c.numero), letra = QString::fromUtf8(c.letra);
    bool modifica = false;
    QString hasta = QStringLiteral("99999999");
    Obtener_Nro_Comprobante_Contable(QString::fromUtf8(c.tc), suc, num, letra, modifica, QString(), QString::fromUtf8(c.unegocio),
                                     hasta);
    EXPECT_EQ(suc, QString::fromUtf8(c.sucursalEsperada));
    EXPECT_EQ(num, QString::fromUtf8(c.numeroEsperado));
    EXPECT_EQ(letra, QString::fromUtf8(c.letraEsperada));
    EXPECT_EQ(gTalonario, c.talonario);
    if (c.mensaje) {
        ASSERT_EQ(guion->textos().size(), 1);
        EXPECT_EQ(guion->textos()[0], QStringLiteral("Todos los talonarios del comprobante FC se encuentran utilizados, debe dar de "
                                                     "alta un nuevo talonario para el comprobante FC"));
    } else {
        EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(u'|').toStdString();
    }
}
// Parameters are indexes into kCasos; the range follows the table's size, so a new case runs
// without a change here.
INSTANTIATE_TEST_SUITE_P(Casos, TablaTalonarios, ::testing::Range(0, int(std::size(kCasos))));

// With point of sale and letter empty, the user's SUCOT and LETOT fill them in. Both rows hold A
// and B, so 0004 with number 9 can be put down to the user's values.
TEST_F(Numeracion, ElUsuarioDaSuPuntoDeVentaYSuLetra) {
    Talonario("FC", 1, "AB", 1, 5, 1, 999);
    Talonario("FC", 2, "AB", 4, 9, 1, 999);
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, SUCOT, LETOT) VALUES ('CAJERO', '', '0004', 'B')");
    gUsuarioLogeado = QStringLiteral("CAJERO");
    QString suc, num, letra, hasta;
    bool modifica = false;
    Obtener_Nro_Comprobante_Contable(QStringLiteral("FC"), suc, num, letra, modifica, QString(), QString(), hasta);
    EXPECT_EQ(suc, QStringLiteral("0004"));
    EXPECT_EQ(num, QStringLiteral("00000009"));
    EXPECT_EQ(letra, QStringLiteral("B"));
    EXPECT_EQ(hasta, QStringLiteral("00000999"));
}

// NUM_TKFC makes TKFC take its number from the FC row, 125; noMapear keeps it on its own row, 7.
// The cases run in order, so the entries the third one adds are still in the ledger for the
// fourth.
TEST_F(Numeracion, MapeoNumYRetencionContraLoGuardado) {
    Talonario("FC", 1, "A", 1, 125, 1, 99999999);
    Talonario("TKFC", 1, "A", 1, 7, 1, 99999999);
    Configura(QStringLiteral("NUM_TKFC"), QStringLiteral("FC"));
    struct Caso {
        const char* tc;
        bool noMapear;
        std::function<void()> antes;
        const char* numero;
    } casos[] = {
        {"TKFC", false, [] {}, "00000125"},
        {"TKFC", true, [] {}, "00000007"},
        // another desk saved FC 125 and 126: past the highest of the ledger
        {"FC", false, [this] { Asiento("FC", "0001", "00000125", "A", 12, 1); Asiento("FC", "0001", "00000126", "A", 12, 2); },
         "00000127"},
        // the mapped type is held against its own ledger rows (none for TKFC)
        {"TKFC", false, [] {}, "00000125"},
    };
    for (const Caso& c : casos) {
        c.antes();
        QString tc = QString::fromUtf8(c.tc), suc, num, letra = QStringLiteral("*A");
        bool modifica = false;
        Obtener_Nro_Comprobante(tc, suc, num, letra, modifica, true, QString(), QString(), c.noMapear);
        // tc goes in by reference; even when the FC row gave the number, the caller must get its
        // own code back.
        EXPECT_EQ(tc, QString::fromUtf8(c.tc));
        EXPECT_EQ(num, QString::fromUtf8(c.numero)) << c.tc;
        EXPECT_EQ(suc, QStringLiteral("0001"));
    }
}

// Number 60 already has a row in the control table and is proposed all the same: asking must
// neither skip it nor clean up that row.
TEST_F(Numeracion, ProponerNoBorraNiReserva) {
    Talonario("CMV", 1, "X", 1, 60, 1, 99999999);
    Ejecuta("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CMV', '0001', '00000060', 'X')");
    QString tc = QStringLiteral("CMV"), suc, num, letra;
    bool modifica = false;
    Obtener_Nro_Comprobante(tc, suc, num, letra, modifica, true, QString(), QString());
    EXPECT_EQ(num, QStringLiteral("00000060"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CTROL_CPTE").toInt(), 1);
    for (const QString& s : Construidas()) EXPECT_FALSE(s.contains(QLatin1String("DELETE"), Qt::CaseInsensitive)) << s.toStdString();
}

TEST_F(Numeracion, ViajeGuardadoPasaAlSiguiente) {
    Talonario("VJ", 1, "X", 1, 20, 1, 99999999);
    // The key is four digits of point of sale, eight of number and the letter, so trip 20 is the
    // very number the row would propose.
    Ejecuta("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000020X')");
    // Leaves 21 and 22 free to show that the proposal passes the highest trip, 23 + 1 = 24,
    // instead of filling the gap.
    Ejecuta("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE) VALUES ('VJ', '000100000023X')");
    QString tc = QStringLiteral("VJ"), suc, num, letra = QStringLiteral("X");
    bool modifica = false;
    Obtener_Nro_Comprobante(tc, suc, num, letra, modifica, true, QString(), QString());
    EXPECT_EQ(num, QStringLiteral("00000024"));
    Ejecuta("DELETE FROM MV_VIAJES");
    // Both still hold the first answer and would be read as a request. The 20 that follows shows
    // the first call left the row unmoved.
    num.clear();
    suc.clear();
    Obtener_Nro_Comprobante(tc, suc, num, letra, modifica, true, QString(), QString());
    EXPECT_EQ(num, QStringLiteral("00000020"));
}

TEST_F(Numeracion, ErrorDeBaseSeInformaYDevuelveElTipo) {
    Configura(QStringLiteral("NUM_TKFC"), QStringLiteral("FC"));
    BorraTabla(QStringLiteral("V_TA_CPTE"));
    // Must be queued before the call, because the error dialog opens and needs its answer while
    // the call runs.
    guion->Responde(dlg::vbAbort);
    QString tc = QStringLiteral("TKFC"), suc, num, letra;
    bool modifica = false;
    Obtener_Nro_Comprobante(tc, suc, num, letra, modifica, true, QString(), QString());
    EXPECT_EQ(tc, QStringLiteral("TKFC"));
    // The inner call reports the failure under its own name, and the outer one must not show a
    // second dialog.
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].titulo.contains(QLatin1String("Obtener_Nro_Comprobante_Contable")));
    EXPECT_TRUE(num.isEmpty());
}

TEST_F(Numeracion, PuntoDeVentaTipeado) {
    Talonario("FC", 1, "AB", 1, 41, 1, 99999999, QStringLiteral("'   1'"));
    Talonario("FC", 2, "AB", 2, 17, 1, 99999999, QStringLiteral("NULL"));
    Talonario("FC", 3, "AB", 5, 3, 1, 99999999, QStringLiteral("''"));
    // The last two arguments set one extra column. EXTERNO lets 0077 pass although the row of FCC
    // is for point of sale 1.
    Talonario("FCC", 1, "A", 1, 0, 0, 0, QStringLiteral("NULL"), QStringLiteral("EXTERNO"), QStringLiteral("1"));
    // With verifica, 17 is found taken and the answer is 30 + 1 = 31; without it the row's 17 is
    // returned unchecked.
    Asiento("FC", "0002", "00000017", "B", 12, 1);
    Asiento("FC", "0002", "00000030", "B", 12, 2);
    struct Caso {
        const char* tc;
        const char* suc;
        const char* letra;
        bool verifica;
        const char* unegocio;
        // Says nothing about the number: 9900 passes with it untouched, while 0005 under unit 1 is
        // refused after 00000003 was written.
        bool resultado;
        const char* numero;   // "-" untouched
        bool mensaje;
    } casos[] = {
        {"FC", "0001", "A", false, "", true, "00000041", false},
        {"FC", "0002", "B", true, "", true, "00000031", false},      // ledger holds it: past the highest
        {"FC", "0002", "B", false, "", true, "00000017", false},
        {"FC", "0004", "A", false, "", false, "-", false},
        {"FC", "9900", "A", false, "", true, "-", false},
        {"FCC", "0077", "A", false, "", true, "-", false},            // numbered outside
        {"FC", "0002", "A", false, "   1", true, "00000017", false},  // Null unit passes
        {"FC", "0005", "A", false, "   1", false, "00000003", true},  // empty unit does not
        {"FC", "0001", "", false, "", true, "-", false},
        {"FC", "1' OR '1'='1", "A", false, "", false, "-", false},    // not a number: refused
        {"FC", "abc", "A", false, "", false, "-", false},
    };
    for (const Caso& c : casos) {
        QString numero = QStringLiteral("-");
        // Destroys the old script before the next is built; assignment alone would create the new
        // one while the old was still alive.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        EXPECT_EQ(ObtieneNroCpteInterno(QString::fromUtf8(c.tc), QString::fromUtf8(c.suc), QString::fromUtf8(c.letra), numero,
                                        c.verifica, QString::fromUtf8(c.unegocio)),
                  c.resultado)
            << c.tc << " " << c.suc;
        EXPECT_EQ(numero, QString::fromUtf8(c.numero)) << c.suc;
        EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QStringLiteral("La unidad de negocio actual es distinta al punto de venta utilizado")}
                                             : QStringList{});
    }
}

TEST_F(Numeracion, PuntoDeVentaTipeadoConErrorDeBaseNoPasa) {
    BorraTabla(QStringLiteral("V_TA_CPTE"));
    QString numero;
    EXPECT_FALSE(ObtieneNroCpteInterno(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("A"), numero, false, QString()));
}

// For the company value 1, customer value 5 goes from B to A at the switch, while 7, 4 and empty
// give B after it. Values are read as numbers: 01 counts as 1 and 5abc as 5.
TEST_F(Numeracion, LetraSegunCondicionesYFecha) {
    const QDateTime antes(QDate(2021, 6, 30), QTime(23, 59, 59));
    const QDateTime desde(QDate(2021, 7, 1), QTime(0, 0));
    struct Caso {
        const char* empresa;
        const char* cliente;
        QDateTime fecha;
        const char* letra;
    } casos[] = {
        {"1", "1", antes, "A"}, {"6", "1", antes, "C"}, {"", "1", antes, "C"},  {"1", "5", antes, "B"},
        {"1", "5", desde, "A"}, {"1", "7", desde, "B"}, {"1", "4", desde, "B"}, {"1", "", desde, "B"},
        {"01", "5abc", desde, "A"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LetraComprobanteEn(QString::fromUtf8(c.empresa), QString::fromUtf8(c.cliente), c.fecha), QString::fromUtf8(c.letra))
            << c.empresa << "/" << c.cliente;
    // The server's clock is past the switch.
    EXPECT_EQ(ObtieneLetraComprobante(QStringLiteral("1"), QStringLiteral("5")), QStringLiteral("A"));
}

// Both end days are inside. A missing start shows a message but lets 1990 pass; a missing end
// shows one and refuses. Two unreadable dates give both messages, start first.
TEST_F(Numeracion, FechasOperativas) {
    struct Caso {
        const char* desde;   // nullptr: setting missing
        const char* hasta;
        QDate fecha;
        bool dentro;
        QStringList mensajes;
    };
    const QString mDesde = QStringLiteral("Verifique la configuracion FECHA DESDE en Fechas Operativas Posibles");
    const QString mHasta = QStringLiteral("Verifique la configuracion FECHA HASTA en Fechas Operativas Posibles");
    const Caso casos[] = {
        {"01/01/2024", "31/12/2024", QDate(2024, 1, 1), true, {}},
        {"01/01/2024", "31/12/2024", QDate(2024, 12, 31), true, {}},
        {"01/01/2024", "31/12/2024", QDate(2023, 12, 31), false, {}},
        {"01/01/2024", "31/12/2024", QDate(2025, 1, 1), false, {}},
        {nullptr, "31/12/2024", QDate(1990, 5, 1), true, {mDesde}},
        {"01/01/2024", nullptr, QDate(2024, 5, 1), false, {mHasta}},
        {"hoy", "mañana", QDate(2024, 5, 1), false, {mDesde, mHasta}},
    };
    for (const Caso& c : casos) {
        Ejecuta("DELETE FROM TA_CONFIGURACION");
        // Settings are cached as well; without this a case that leaves one out could read the
        // value of the case before.
        CfgCacheElimina(QStringLiteral(" "), QStringLiteral("DATOS"));
        if (c.desde) Configura(QStringLiteral("FECHAOPERDESDE"), QString::fromUtf8(c.desde));
        if (c.hasta) Configura(QStringLiteral("FECHAOPERHASTA"), QString::fromUtf8(c.hasta));
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        EXPECT_EQ(ValidaFechaOperativa(QDateTime(c.fecha, QTime(0, 0))), c.dentro) << c.fecha.toString().toStdString();
        EXPECT_EQ(guion->textos(), c.mensajes);
    }
    // A time of day on the last day is past the range.
    Ejecuta("DELETE FROM TA_CONFIGURACION");
    Configura(QStringLiteral("FECHAOPERDESDE"), QStringLiteral("01/01/2024"));
    Configura(QStringLiteral("FECHAOPERHASTA"), QStringLiteral("31/12/2024"));
    EXPECT_FALSE(ValidaFechaOperativa(QDateTime(QDate(2024, 12, 31), QTime(10, 0))));
}

}  // namespace

namespace {

class NumeracionDemo : public BaseContable {
protected:
    // gtest runs the constructor before SetUp, so the flag is set by the time the base prepares
    // the test.
    NumeracionDemo() { conDemo = true; }
};

// Uses the demonstration data instead of seeded rows. TKFC proposes 125 like FC because FC is its
// equivalent type, which is checked at the end.
TEST_F(NumeracionDemo, LaEmpresaDeDemostracionNumeraSusTipos) {
    struct Caso {
        const char* tc;
        const char* sucursal;
        const char* letra;
        const char* numero;
    } casos[] = {{"FC", "", "*A", "00000125"}, {"TKFC", "", "*A", "00000125"}, {"TK", "", "", "00001540"}, {"CB", "", "", "00000210"}};
    for (const Caso& c : casos) {
        QString tc = QString::fromUtf8(c.tc), suc = QString::fromUtf8(c.sucursal), num, letra = QString::fromUtf8(c.letra);
        bool modifica = false;
        Obtener_Nro_Comprobante(tc, suc, num, letra, modifica, true, QString(), QString());
        EXPECT_EQ(num, QString::fromUtf8(c.numero)) << c.tc;
    }
    // Point of sale 2 of FC is used up; the expired ND range of point of sale 3 refuses its numbers.
    QString tc = QStringLiteral("FC"), suc = QStringLiteral("*0002"), num, letra = QStringLiteral("A");
    bool modifica = false;
    Obtener_Nro_Comprobante(tc, suc, num, letra, modifica, true, QString(), QString());
    EXPECT_TRUE(num.isEmpty());
    // guion is not renewed here, so a total of one text also shows that the four proposals above
    // displayed none.
    EXPECT_EQ(guion->textos().size(), 1);
    QString mensaje;
    letra = QStringLiteral("A");
    // Forgets the row chosen earlier, so the check has to find one by the typed number.
    gTalonario = 0;
    EXPECT_FALSE(ValidaNumeracionCpte(QStringLiteral("ND"), QStringLiteral("0003"), QStringLiteral("00000005"), letra, mensaje,
                                      QStringLiteral("14/12/2026")));
    EXPECT_TRUE(mensaje.startsWith(QLatin1String("El rango de numeracion del comprobante ND Control nro: 2 se encuenta vencida")));
    EXPECT_EQ(ObtieneTCEquivalente(QStringLiteral("TKFC")), QStringLiteral("FC"));
    EXPECT_EQ(ObtieneTipoRegCont(QStringLiteral("FC")), QStringLiteral("VTA"));
}

}  // namespace
