// Free-text lookups: the statement of each kind, run for real through the lookup window, and
// the article statement over the stock view.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTableView>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "montaje/Montaje.h"
#include "routines/puertos/Consultas.h"
#include "routines/CatalogoConsultas.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/utilidades/Identidad.h"
#include "routines/CorpusSentencias.h"
#include "routines/ModCatalogo.h"
#include "routines/ModConsultas.h"
#include "common/Literales.h"

namespace {

using literales::C;

// Runs the free-text lookups against a demo database and checks together the statement built, the
// window or box shown, and what comes back in the caller's variables. Most tests go through Busca,
// which calls SubConsultaLike while a scripted dialogue, guion, answers the window; the statement
// is then read from the shared gConsultas() object and often compared with a corpus entry. SetUp
// supplies narrow tables, rows and a default catalogue in a temporary folder, and Catalogo and
// Ajuste vary columns and settings before a lookup. The last tests check the pieces of the stock
// statement directly, then run it whole.
class Consultas : public BaseDePrueba {
protected:
    // conDemo is set before the base SetUp so that the base can see it while it prepares the
    // database. A skip or a fatal failure in the base leaves only the base's own function, hence
    // the test right after it: without that early return the statements below would run on a
    // database that may not be ready.
    void SetUp() override {
        conDemo = true;
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(carpetas.isValid());
        QDir().mkpath(carpetas.filePath(QStringLiteral("programa")));
        QDir().mkpath(carpetas.filePath(QStringLiteral("datos")));
        // Both folders point into the temporary directory before CreaArchivoConsultasDefault runs,
        // so any path the catalogue takes from them falls there. The setting outlives the fixture
        // object, which is why TearDown empties it.
        identidad::FijaCarpetaPrograma(carpetas.filePath(QStringLiteral("programa")));
        identidad::FijaCarpetaDatos(carpetas.filePath(QStringLiteral("datos")));
        ASSERT_TRUE(CreaArchivoConsultasDefault());
        // Kinds whose tables belong to other parts of the database.
        // The schema has its own contacts and e-mail rules: these tests keep their narrow shape.
        // The mail address view reads the contacts; these tests never look at it.
        Ejecuta("DROP VIEW IF EXISTS VT_E_MAIL");
        Ejecuta("DROP TABLE IF EXISTS MA_CONTACTOS");
        Ejecuta("CREATE TABLE MA_CONTACTOS (IDCONTACTO VARCHAR(10), NOMBRE_Y_APELLIDO VARCHAR(60), DOMICILIO VARCHAR(60), "
                "LOCALIDAD VARCHAR(40), TELEFONO VARCHAR(30))");
        Ejecuta("CREATE TABLE VT_MAPINFO_CALLES (STREET VARCHAR(60))");
        Ejecuta("CREATE TABLE MAPINFO_LOCALIDADES (LOCALIDAD VARCHAR(60), PARTIDO VARCHAR(60), COD_POSTAL VARCHAR(8))");
        Ejecuta("CREATE TABLE MA_DESTINATARIOS (CLIENTE VARCHAR(4), CODIGO VARCHAR(16), SUCURSAL VARCHAR(6), "
                "NOMBRE VARCHAR(60), DOMICILIO VARCHAR(60))");
        Ejecuta("DROP TABLE IF EXISTS V_MA_EMAIL");
        Ejecuta("CREATE TABLE V_MA_EMAIL (EVENTO VARCHAR(40), ASUNTO VARCHAR(100))");
        Ejecuta("CREATE TABLE V_MV_TROPA (ID INTEGER, FECHADTE VARCHAR(20), DTE VARCHAR(20), IDTROPA VARCHAR(10), "
                "PATENTE VARCHAR(10), CHOFER VARCHAR(40), NROGUIA VARCHAR(20), CUITVENDEDOR VARCHAR(13))");
        Ejecuta("DROP TABLE IF EXISTS V_TA_TECNICOS");
        Ejecuta("CREATE TABLE V_TA_TECNICOS (IDTECNICO VARCHAR(4), NOMBRE VARCHAR(60))");
        // Tables the test makes as the administrator: the lookups on the desk only read them.
        for (const char* tabla : {"MA_CONTACTOS", "VT_MAPINFO_CALLES", "MAPINFO_LOCALIDADES", "MA_DESTINATARIOS", "V_MA_EMAIL",
                                  "V_MV_TROPA", "V_TA_TECNICOS"})
            DaLecturaACajeros(C(tabla));
        // The first three values fill their columns to the full width, 4, 16 and 6 characters,
        // each with a letter of its own. DestinatariosSeCortanPorPosicion reads them back, so a
        // cut one character too early or too late would mix the letters or lose one.
        Ejecuta("INSERT INTO MA_DESTINATARIOS VALUES ('aaaa', 'bbbbbbbbbbbbbbbb', 'cccccc', 'LOPEZ HNOS', 'MITRE 10')");
        Ejecuta("INSERT INTO V_MV_TROPA VALUES (77, '14/12/2026', 'DTE-4521', 'T1', 'AB123CD', 'PEREZ', 'G1', '20123456786')");
        Ejecuta("INSERT INTO V_MV_TROPA VALUES (78, '14/12/2026', 'DTE-4522', 'T2', 'AB124CD', 'PEREZ', 'G2', '20123456786')");
        // Customers whose names hold the wildcard characters themselves.
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA) VALUES ('CLI00090', 'DESCUENTO 50% S.A.', 'CL', 0)");
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA) VALUES ('CLI00091', 'DESCUENTO 50 Y 10 S.A.', 'CL', 0)");
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA) VALUES ('CLI00092', 'A_B LOGISTICA', 'CL', 0)");
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA) VALUES ('CLI00093', 'AXB LOGISTICA', 'CL', 0)");
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA) VALUES ('CLI00094', 'O''BRIEN [IMPORTACIONES]', 'CL', 0)");
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, DADA_DE_BAJA) VALUES ('CLI00095', 'VIEJO CLIENTE', 'CL', 1)");
        LimpiaSentencias();
    }
    void TearDown() override {
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
        BaseDePrueba::TearDown();
    }

    // A catalogue of only these entries, then the defaults after them.
    void Catalogo(const QList<RegConsulta>& entradas, bool conDefectos = true) {
        // The old file goes first, since AgregaRegistroConsulta adds to what is there. The test's
        // entries stand ahead of the defaults, and LaCondicionDelCatalogo counts on its own
        // columns being the ones used. With conDefectos false the file holds nothing else, which
        // SinColumnasEnElCatalogo needs.
        QFile::remove(RutaCatalogoConsultasEscritura());
        for (const RegConsulta& e : entradas) ASSERT_GT(AgregaRegistroConsulta(RutaCatalogoConsultasEscritura(), e), 0);
        if (conDefectos) ASSERT_TRUE(CreaArchivoConsultasDefault());
    }

    // A null valor removes the setting, while an empty one stores an empty text: two different
    // states, and LimiteDeFilas tries both. Removing matters inside a loop, where the value of the
    // previous case would otherwise still hold.
    void Ajuste(const char* clave, const char* valor) {
        if (valor) GrabaAjusteAdministrador(C(clave), C(valor));
        else QuitaAjusteAdministrador(C(clave));
    }

    // Runs one lookup; the window answers with `eleccion` (none: the window is closed).
    QString Busca(QString tabla, QString texto, bool porCodigo = false, QString condicion = QString(),
                  dlg::Guion::AccionModal eleccion = {}, QString* v1 = nullptr, QString* v2 = nullptr,
                  QString* v3 = nullptr) {
        if (eleccion) guion->RespondeModal(eleccion);
        // Known starting values let a test tell a variable left alone from one that was cleared:
        // "sin tocar" remains when a lookup stops early, and an empty text means the routine
        // emptied it. a, b and c serve the same end for the three extra values.
        QString resultado = QStringLiteral("sin tocar");
        QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
        SubConsultaLike(tabla, texto, resultado, 0, porCodigo, condicion, a, b, c);
        ultimaTabla = tabla;
        ultimoTexto = texto;
        if (v1) *v1 = a;
        if (v2) *v2 = b;
        if (v3) *v3 = c;
        return resultado;
    }

    QStringList Cajas() const {
        QStringList r;
        for (const auto& m : guion->mostrados())
            if (m.tipo == u"MsgBox") r << m.texto;
        return r;
    }

    QTemporaryDir carpetas;
    QString ultimaTabla;
    QString ultimoTexto;
};

// One row of the corpus table. comentario must be a literal piece of a corpus comment line, long
// enough to tell its entry from the others, because corpus_sentencias::Sentencia takes the first
// entry that contains it; the piece may stop in mid-phrase. A null usaLike removes the setting
// instead of storing one.
struct CasoCorpus {
    const char* comentario;
    const char* tabla;
    const char* texto;
    bool porCodigo;
    const char* condicion;
    const char* usaLike;     // "UsaConsultaLIKE"
};

TEST_F(Consultas, CadaClaseArmaLaSentenciaDelProgramaYLaEjecuta) {
    const CasoCorpus casos[] = {
        {"SubConsultaLike customers (with text; inactive filter appended)", "VT_CLIENTES", "30", false, "", nullptr},
        {"SubConsultaLike customers (without text, view VT_CLIENTESvs)", "VT_CLIENTESvs", "", false, "", nullptr},
        {"SubConsultaLike suppliers (with text)", "VT_PROVEEDORES", "ACME", false, "", nullptr},
        {"SubConsultaLike suppliers (without text)", "VT_PROVEEDORES", "", false, "", nullptr},
        {"SubConsultaLike contacts (with text, no condition)", "MA_CONTACTOS", "GOMEZ", false, "", nullptr},
        {"SubConsultaLike contacts (without text, no condition)", "MA_CONTACTOS", "", false, "", nullptr},
        {"SubConsultaLike accounts (with text and a caller's condition)", "MA_CUENTAS", "CAJA", false, "TITULO = 0", nullptr},
        {"SubConsultaLike accounts (without text, with a caller's condition)", "MA_CUENTAS", "", false, "TITULO = 0", nullptr},
        {"SubConsultaLike streets (no catalogue entry", "VT_MAPINFO_CALLES", "MITRE", false, "", nullptr},
        {"SubConsultaLike localities (no catalogue entry)", "MAPINFO_LOCALIDADES", "ROSARIO", false, "", nullptr},
        {"SubConsultaLike recipients (with text", "MA_DESTINATARIOS", "LOPEZ", false, "", nullptr},
        {"SubConsultaLike recipients (without text, with a caller's condition)", "MA_DESTINATARIOS", "", false,
         "Cliente = 'CLI00123'", nullptr},
        {"SubConsultaLike e-mail events (fallback column", "V_MA_EMAIL", "FACTURA", false, "", nullptr},
        {"SubConsultaLike tropas (with text", "v_mv_tropa", "4521", false, "", nullptr},
        {"SubConsultaLike tropas (without text)", "v_mv_tropa", "", false, "", nullptr},
        {"SubConsultaLike technicians (with text", "V_TA_TECNICOS", "RUIZ", false, "", nullptr},
        {"SubConsultaLike any other kind (salesmen", "V_TA_VENDEDORES", "", false, "", nullptr},
        {"SubConsultaLike articles (without text, caller's condition", "V_MA_ARTICULOS", "", false, "SUSPENDIDO = 0", nullptr},
        {"SubConsultaLike articles (by code, contains-search)", "V_MA_ARTICULOS", "TOR", true, "", "SI"},
        {"SubConsultaLike articles (by code, prefix search)", "V_MA_ARTICULOS", "TOR", true, "", "NO"},
        {"SubConsultaLike articles (by description, prefix search, quote doubled", "V_MA_ARTICULOS", "LLAVE 1/2'", false, "", "NO"},
    };
    for (const CasoCorpus& c : casos) {
        SCOPED_TRACE(c.comentario);
        // Reset before make_unique, because a plain assignment would build the new script first
        // and destroy the old one afterwards, with the two alive together for a moment. A fresh
        // script per case also restarts the list of things shown and the count of unanswered
        // windows.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        Ajuste("UsaConsultaLIKE", c.usaLike);
        const QString resultado = Busca(C(c.tabla), C(c.texto), c.porCodigo, C(c.condicion));
        EXPECT_EQ(gConsultas().SentenciaRecibida, corpus_sentencias::Sentencia(C(c.comentario)));
        // It ran: no error box, the window was shown and closed without a choice.
        EXPECT_TRUE(Cajas().isEmpty()) << Cajas().join(QLatin1Char('\n')).toStdString();
        // One window without a prepared answer, which proves that the lookup got as far as opening
        // it and wasn't stopped by an earlier notice. Closing the window clears the result, so it
        // is empty and no longer "sin tocar".
        EXPECT_EQ(guion->faltantes(), 1);
        EXPECT_EQ(resultado, QString());
        EXPECT_EQ(ultimaTabla, C(c.tabla));
        EXPECT_TRUE(gConsultas().CampoDevuelto.isEmpty());
        EXPECT_TRUE(gConsultas().CmpsDevueltos.isEmpty());
    }
}

// The routines reach the lookup only through the interface: a scripted one, registered by the
// test, answers without any window.
class ConsultasGuionadas : public ::Consultas {
public:
    struct Llamada {
        QString sql;
        QString campoDevuelto;
    };
    // Static because the object is created inside the registered factory and the test holds no
    // pointer to it. The values outlive a test, so they are cleared or set before use.
    static inline QList<Llamada> llamadas;
    static inline QVariant respuesta;
    // Plays the part of the window: records the call, hands back respuesta as the chosen value and
    // shows nothing. CampoDevuelto has to be copied into llamadas before it is cleared, or the
    // recorded field would be blank and the check for CODIGO would fail.
    void ConsultaSearch(QString sql, QStringList* devueltos, const QString&, const QString&, const QString&,
                        const QString&, bool, const QString&) override {
        SentenciaRecibida = SentenciaEjecutada = sql;
        llamadas.append({sql, CampoDevuelto});
        ValorDevuelto = respuesta;
        CampoDevuelto.clear();
        if (devueltos) devueltos->clear();
    }
};

TEST_F(Consultas, LaConsultaRegistradaResponde) {
    // The leading colons matter: inside this namespace the plain name is the fixture class, and
    // ::Consultas is the interface the factory must return.
    RegistraConsultas([]() -> std::unique_ptr<::Consultas> { return std::make_unique<ConsultasGuionadas>(); });
    ConsultasGuionadas::llamadas.clear();
    ConsultasGuionadas::respuesta = QStringLiteral("CLI00003  ");
    const QString r = Busca(QStringLiteral("VT_CLIENTES"), QStringLiteral("30"));
    EXPECT_EQ(r, QStringLiteral("CLI00003"));
    ASSERT_EQ(ConsultasGuionadas::llamadas.size(), 1);
    EXPECT_EQ(ConsultasGuionadas::llamadas[0].sql,
              corpus_sentencias::Sentencia(C("SubConsultaLike customers (with text; inactive filter appended)")));
    EXPECT_EQ(ConsultasGuionadas::llamadas[0].campoDevuelto, QStringLiteral("CODIGO"));
    // No window was shown, nor a box.
    EXPECT_TRUE(guion->mostrados().isEmpty());

    // A closed lookup hands back nothing.
    ConsultasGuionadas::respuesta = QVariant();
    EXPECT_EQ(Busca(QStringLiteral("VT_CLIENTES"), QStringLiteral("30")), QString());
}

// With an empty factory registered, gConsultas() still gives back an object, and its
// ConsultaSearch shows a notice. The two fields start with old values, so the checks prove that an
// earlier choice can't be taken for a new one. There is no fixture here, so the script that
// catches the box is a local, made before anything can be shown.
TEST(ConsultasSinRegistrar, FallaConUnAvisoYSinEleccion) {
    dlg::Guion guion;
    RegistraConsultas({});
    ::Consultas& c = gConsultas();
    c.CampoDevuelto = QStringLiteral("CODIGO");
    c.ValorDevuelto = QStringLiteral("viejo");
    c.ConsultaSearch(QStringLiteral("SELECT 1"), nullptr, {}, {}, {}, {}, false, {});
    EXPECT_FALSE(c.ValorDevuelto.isValid());
    EXPECT_TRUE(c.CampoDevuelto.isEmpty());
    ASSERT_EQ(guion.mostrados().size(), 1);
    EXPECT_EQ(guion.mostrados()[0].texto, QStringLiteral("La ventana de consultas no está disponible en este programa."));
    // The empty registration would outlast this test, which has no fixture to tidy up, so the
    // program is mounted again for the tests that follow.
    MontaPrograma();
}

TEST_F(Consultas, ElClienteElegidoVuelveComoResultado) {
    const QString r = Busca(QStringLiteral("VT_CLIENTES"), QStringLiteral("30"), false, QString(),
                            Lib_ClsCons3::EligeFilaDonde(QStringLiteral("RAZON_SOCIAL"), QStringLiteral("SUPERMERCADO LOS ANDES S.A.")));
    EXPECT_EQ(r, QStringLiteral("CLI00003"));
    EXPECT_TRUE(Cajas().isEmpty());
}

// Wildcards in the text must match as plain characters. Taken as a pattern, "[IMPORTACIONES]"
// would mean any one of those letters and bring in many other customers, "50%" would bring
// CLI00091 besides CLI00090, and "A_B" would also match AXB. "descuento 50" has no wildcard and
// finds both discount customers, whatever the letter case.
TEST_F(Consultas, ElTextoBuscadoEsLiteral) {
    struct Caso { const char* texto; QStringList codigos; };
    const Caso casos[] = {
        {"50%", {"CLI00090"}},
        {"A_B", {"CLI00092"}},
        {"O'BRIEN", {"CLI00094"}},
        {"[IMPORTACIONES]", {"CLI00094"}},
        {"descuento 50", {"CLI00090", "CLI00091"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        QStringList vistos;
        // Instead of choosing, this answer copies the codes off the window and rejects it. Column
        // 1 is CODIGO, the second of the default columns RAZON_SOCIAL, CODIGO, CONTACTO. If the
        // list isn't found the loop doesn't run, and the comparison below fails on an empty list
        // in place of a crash.
        guion->RespondeModal([&vistos](QDialog& d) {
            auto* lista = d.findChild<QTableView*>(Lib_ClsCons3::NombreLista());
            for (int r = 0; lista && r < lista->model()->rowCount(); ++r)
                vistos << lista->model()->index(r, 1).data().toString();
            return static_cast<int>(QDialog::Rejected);
        });
        EXPECT_EQ(Busca(QStringLiteral("VT_CLIENTES"), C(c.texto)), QString());
        vistos.sort();
        EXPECT_EQ(vistos, c.codigos);
        EXPECT_TRUE(Cajas().isEmpty());
    }
}

// A missing, empty, zero or negative TopConsArt falls back to 1000, and 250 is taken as it is. The
// blank that ends each expected head matters, since without it "top 250" would also accept "top
// 2500". The limit holds for suppliers here, not just for articles.
TEST_F(Consultas, LimiteDeFilas) {
    struct Caso { const char* valor; const char* cabeza; };
    const Caso casos[] = {{nullptr, "SELECT top 1000 "}, {"", "SELECT top 1000 "}, {"0", "SELECT top 1000 "},
                          {"250", "SELECT top 250 "}, {"-5", "SELECT top 1000 "}};
    for (const Caso& c : casos) {
        Ajuste("TopConsArt", c.valor);
        Busca(QStringLiteral("VT_PROVEEDORES"), QString());
        EXPECT_TRUE(gConsultas().SentenciaRecibida.startsWith(C(c.cabeza))) << gConsultas().SentenciaRecibida.toStdString();
    }
}

// A text equal to gTituloClientes counts as nothing typed: the caller's variable is emptied, and
// the statement carries the inactive filter with no LIKE.
TEST_F(Consultas, ElTituloDelCuadroNoEsTexto) {
    gTituloClientes = QStringLiteral("Buscar cliente...");
    QString texto = QStringLiteral("Buscar cliente...");
    QString tabla = QStringLiteral("VT_CLIENTES"), r, cond, a, b, c;
    SubConsultaLike(tabla, texto, r, 0, false, cond, a, b, c);
    EXPECT_TRUE(texto.isEmpty());
    EXPECT_TRUE(gConsultas().SentenciaRecibida.endsWith(QStringLiteral("WHERE Dada_De_Baja = 0")));
    EXPECT_FALSE(gConsultas().SentenciaRecibida.contains(QStringLiteral("LIKE")));
}

// The four texts of an entry are its name, its table, the columns between bars and a condition.
// With text, the search goes on the first column and the catalogue's condition follows; without
// text, the catalogue's condition opens the WHERE and the caller's comes after it. The caller's
// condition isn't escaped, so the percent in '1%' stays a wildcard. Double blanks and letter case
// count in the comparison.
TEST_F(Consultas, LaCondicionDelCatalogo) {
    Catalogo({{QStringLiteral("PROV"), QStringLiteral("VT_PROVEEDORES"), QStringLiteral("|RAZON_SOCIAL|CODIGO|"),
               QStringLiteral("CODIGO <> 'PRO00002'")},
              {QStringLiteral("CTAS"), QStringLiteral("MA_CUENTAS"), QStringLiteral("|DESCRIPCION|CODIGO|"),
               QStringLiteral("TITULO = 0")}});
    Busca(QStringLiteral("VT_PROVEEDORES"), QStringLiteral("S.A"));
    EXPECT_EQ(gConsultas().SentenciaRecibida,
              QStringLiteral("SELECT top 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock) WHERE RAZON_SOCIAL LIKE "
                             "'%S.A%' AND CODIGO <> 'PRO00002'"));
    Busca(QStringLiteral("MA_CUENTAS"), QString(), false, QStringLiteral("CODIGO LIKE '1%'"));
    EXPECT_EQ(gConsultas().SentenciaRecibida,
              QStringLiteral("SELECT top 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE TITULO = 0 and CODIGO LIKE '1%'"));
    EXPECT_TRUE(Cajas().isEmpty());
}

TEST_F(Consultas, ArticulosPorDescripcionConListaEImagen) {
    Catalogo({{QStringLiteral("ARTICULOS"), QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("|DESCRIPCION|IDARTICULO|PRECIO|"),
               QString()}});
    Ajuste("UsaConsultaLIKE", "SI");
    Ajuste("ConsultaArticuloConImagen", "SI");
    const QString r = Busca(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("tornillo 10"), false,
                            QStringLiteral("V_MA_Precios.IdLista = '   1'"), Lib_ClsCons3::EligeFila(0));
    EXPECT_EQ(gConsultas().SentenciaRecibida,
              corpus_sentencias::Sentencia(QStringLiteral("SubConsultaLike articles (by description, contains-search, price-list join")));
    // The blanks of the text became wildcards in the caller's variable too.
    EXPECT_EQ(ultimoTexto, QStringLiteral("tornillo%10"));
    // The window read the article view of the lookups, and the first row is a 10 mm screw.
    EXPECT_TRUE(gConsultas().SentenciaEjecutada.contains(QStringLiteral("FROM VT_MA_ARTICULOS")));
    EXPECT_TRUE(r.startsWith(QStringLiteral("ART"))) << r.toStdString();
    EXPECT_TRUE(Valor("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '" + r + "'").toString().contains(
        QStringLiteral("10 MM")));
    EXPECT_TRUE(Cajas().isEmpty());
}

// With gExigeClaveConsultaLike on and no text given, the routine stops at the notice: no statement
// reaches the window, and both the table name and the result keep their values.
TEST_F(Consultas, ArticulosExigenClave) {
    gExigeClaveConsultaLike = true;
    QString tabla = QStringLiteral("STK_MA_ARTICULOS"), texto, r = QStringLiteral("sin tocar"), cond, a, b, c;
    SubConsultaLike(tabla, texto, r, 0, false, cond, a, b, c);
    EXPECT_EQ(r, QStringLiteral("sin tocar"));
    EXPECT_EQ(tabla, QStringLiteral("STK_MA_ARTICULOS"));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados().first().texto,
              QStringLiteral("Atencion, por la gran cantidad de Articulos existentes al consultar se debe ingresar al menos "
                             "parte de la clave..."));
    EXPECT_EQ(guion->mostrados().first().titulo, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(guion->mostrados().first().botones, dlg::vbQuestion);
    EXPECT_TRUE(gConsultas().SentenciaRecibida.isEmpty());
}

// The caller's depot group goes into the ON of the LEFT JOIN, with Deposito turned into
// S.IdDeposito. In the WHERE it would drop the articles with no stock row in that depot; in the ON
// they stay, and ISNULL gives their stock as 0. The blank of "tuerca 1/2" becomes a wildcard,
// hence '%tuerca%1/2%'.
TEST_F(Consultas, ArticulosConStock) {
    gMostrarStockenConsultas = true;
    Ajuste("UsaConsultaLIKE", "SI");
    const QString r = Busca(QStringLiteral("STK_MA_ARTICULOS"), QStringLiteral("tuerca 1/2"), false,
                            QStringLiteral("(Deposito = '   1')"),
                            Lib_ClsCons3::EligeFilaDonde(QStringLiteral("DESCRIPCION"), QStringLiteral("TUERCA HEXAGONAL 1/2")));
    EXPECT_EQ(gConsultas().SentenciaRecibida,
              QStringLiteral("SELECT TOP 1000 A.DESCRIPCION,A.IDARTICULO,S.IdDeposito AS Deposito,"
                             "ISNULL(CAST(S.CantidadUD AS decimal(15,2)),0) AS Stock,A.PuntoPedido AS PuntoPedido "
                             "FROM V_MA_ARTICULOS A WITH(NOLOCK)  LEFT JOIN Stk_Stock_UDKG S WITH(NOEXPAND) ON "
                             "A.IDARTICULO = S.IDArticulo AND (S.IdDeposito = '   1') WHERE A.DESCRIPCION LIKE '%tuerca%1/2%'"));
    // The stock statement reads the article table itself.
    EXPECT_EQ(gConsultas().SentenciaEjecutada, gConsultas().SentenciaRecibida);
    EXPECT_EQ(r, Valor("SELECT IDARTICULO FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'TUERCA HEXAGONAL 1/2'").toString());
    EXPECT_FALSE(r.isEmpty());
    EXPECT_EQ(ultimaTabla, QStringLiteral("STK_MA_ARTICULOS"));
    EXPECT_TRUE(Cajas().isEmpty());
}

// DescMarca is a column that AdmiteConsultaStock turns down, so the lookup reads STK_MA_ARTICULOS
// and not the article table joined to the stock, as ArticulosConStock does.
TEST_F(Consultas, ArticulosDeStockConDescripcionesVanAlaVista) {
    Catalogo({{QStringLiteral("ARTICULOS"), QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("|DESCRIPCION|IDARTICULO|DescMarca|"),
               QString()}});
    Ajuste("UsaConsultaLIKE", "NO");
    Busca(QStringLiteral("STK_MA_ARTICULOS"), QStringLiteral("TUERCA"), false, QStringLiteral("(Deposito = '   1')"));
    EXPECT_EQ(gConsultas().SentenciaRecibida,
              corpus_sentencias::Sentencia(QStringLiteral("SubConsultaLike articles over STK_MA_ARTICULOS")));
    EXPECT_TRUE(Cajas().isEmpty());
}

// An entry that exists but lists no columns stops these kinds with a critical notice before any
// statement reaches the window, and the result stays as it was. Accounts share the suppliers'
// wording. Customers behave differently, as the next test shows.
TEST_F(Consultas, SinColumnasEnElCatalogo) {
    struct Caso { const char* tabla; const char* mensaje; };
    const Caso casos[] = {
        {"MA_CONTACTOS", "No hay seleccionados campos personalizados para la consulta de Contactos"},
        {"V_MV_TROPA", "No hay seleccionados campos personalizados para la consulta de Tropas"},
        {"VT_PROVEEDORES", "No hay seleccionados campos personalizados para la consulta de Proveedores"},
        {"MA_CUENTAS", "No hay seleccionados campos personalizados para la consulta de Proveedores"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabla);
        Catalogo({{QStringLiteral("VACIA"), C(c.tabla), QString(), QString()}}, false);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        gConsultas().SentenciaRecibida.clear();
        EXPECT_EQ(Busca(C(c.tabla), QStringLiteral("X")), QStringLiteral("sin tocar"));
        ASSERT_EQ(guion->mostrados().size(), 1);
        EXPECT_EQ(guion->mostrados().first().texto, C(c.mensaje));
        EXPECT_EQ(guion->mostrados().first().botones, dlg::vbCritical);
        EXPECT_TRUE(gConsultas().SentenciaRecibida.isEmpty());
        EXPECT_TRUE(gConsultas().CmpsDevueltos.isEmpty());
    }
}

// Customers get the notice too, but the lookup goes on with a statement of its own. A row is then
// chosen, yet the result keeps its starting value.
TEST_F(Consultas, SinCatalogoLosClientesMuestranTodo) {
    QFile::remove(RutaCatalogoConsultasEscritura());
    EXPECT_EQ(Busca(QStringLiteral("VT_CLIENTES"), QStringLiteral("30"), false, QString(), Lib_ClsCons3::EligeFila(0)),
              QStringLiteral("sin tocar"));
    EXPECT_EQ(Cajas(), QStringList{QStringLiteral("No hay seleccionados campos personalizados para la consulta de Clientes")});
    EXPECT_EQ(gConsultas().SentenciaRecibida,
              corpus_sentencias::Sentencia(QStringLiteral("SubConsultaLike customers (no catalogue columns)")));
}

// The parts of a recipient's key return separately: the code as the result, the branch in v1 and
// the customer in v3, while v2 is emptied. The seed row fills those columns completely, so no
// blank can hide a wrong cut.
TEST_F(Consultas, DestinatariosSeCortanPorPosicion) {
    QString v1, v2, v3;
    const QString r = Busca(QStringLiteral("MA_DESTINATARIOS"), QStringLiteral("LOPEZ"), false, QString(),
                            Lib_ClsCons3::EligeFila(0), &v1, &v2, &v3);
    EXPECT_EQ(r, QStringLiteral("bbbbbbbbbbbbbbbb"));
    EXPECT_EQ(v1, QStringLiteral("cccccc"));
    EXPECT_EQ(v2, QString());
    EXPECT_EQ(v3, QStringLiteral("aaaa"));
}

// The result is the DTE number and v1 the row's ID. Busca hands over its own starting "a" for v1,
// so an empty value after the closed window shows that the routine cleared it.
TEST_F(Consultas, TropaDevuelveSuId) {
    QString v1;
    EXPECT_EQ(Busca(QStringLiteral("V_MV_TROPA"), QStringLiteral("4522"), false, QString(), Lib_ClsCons3::EligeFila(0), &v1),
              QStringLiteral("DTE-4522"));
    EXPECT_EQ(v1, QStringLiteral("78"));
    // The entry added for the view serves the next lookup; a closed window gives no id at all.
    EXPECT_EQ(Busca(QStringLiteral("V_MV_TROPA"), QStringLiteral("4521"), false, QString(), {}, &v1), QString());
    EXPECT_EQ(v1, QString());
    EXPECT_TRUE(gConsultas().CmpsDevueltos.isEmpty());
    EXPECT_TRUE(Cajas().isEmpty());
}

TEST_F(Consultas, OtraClaseDevuelveSuPrimeraColumna) {
    EXPECT_EQ(Busca(QStringLiteral("V_TA_Tareas"), QStringLiteral("FLETE"), false, QString(), Lib_ClsCons3::EligeFila(0)),
              QStringLiteral("FLETE"));
    EXPECT_EQ(gConsultas().SentenciaRecibida,
              QStringLiteral("SELECT top 1000 Descripcion,IdTarea FROM V_TA_Tareas with(nolock)    WHERE Descripcion LIKE '%FLETE%'"));
}

// Table names match whatever their case. Columns of the article tables come back with the table's
// name in front; STK_MA_ARTICULOS also gains Deposito, plus Stock and PuntoPedido when
// gMostrarStockenConsultas is on. An unknown table gives "*" and no first column, and primero
// starts as "x" so that emptying it can be seen.
TEST_F(Consultas, ObtieneCamposConsulta) {
    Catalogo({{QStringLiteral("UNA"), QStringLiteral("V_TA_DEPOSITO"), QStringLiteral("|Descripcion|"), QString()}});
    struct Caso { const char* tabla; bool stock; const char* campos; const char* primero; };
    const Caso casos[] = {
        {"VT_CLIENTES", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        {"vt_clientes", false, "RAZON_SOCIAL,CODIGO,CONTACTO", "RAZON_SOCIAL"},
        {"V_MA_ARTICULOS", false, "V_MA_ARTICULOS.DESCRIPCION,V_MA_ARTICULOS.IDARTICULO", "V_MA_ARTICULOS.DESCRIPCION"},
        {"STK_MA_ARTICULOS", true, "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito,Stock,PuntoPedido",
         "STK_MA_ARTICULOS.DESCRIPCION"},
        {"STK_MA_ARTICULOS", false, "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito",
         "STK_MA_ARTICULOS.DESCRIPCION"},
        {"V_TA_DEPOSITO", false, "Descripcion", "Descripcion"},
        {"NO_ESTA", false, "*", ""},
    };
    for (const Caso& c : casos) {
        gMostrarStockenConsultas = c.stock;
        QString campos, primero = QStringLiteral("x");
        ObtieneCamposConsulta(C(c.tabla), campos, primero);
        EXPECT_EQ(campos, C(c.campos)) << c.tabla;
        EXPECT_EQ(primero, C(c.primero)) << c.tabla;
    }
    QFile::remove(RutaCatalogoConsultasEscritura());
    QString campos, primero;
    ObtieneCamposConsulta(QStringLiteral("VT_CLIENTES"), campos, primero);
    EXPECT_EQ(campos, QStringLiteral("*"));
}

// ---- the article statement over the stock view ------------------------------------------------

TEST(ConsultaStock, PiezasDeLaSentencia) {
    EXPECT_TRUE(AdmiteConsultaStock(QStringLiteral(" Stk_MA_Articulos "), QStringLiteral("A.DESCRIPCION,Deposito")));
    EXPECT_FALSE(AdmiteConsultaStock(QStringLiteral("STK_MA_ARTICULOS"), QStringLiteral("A.DESCRIPCION,descmarca")));
    EXPECT_FALSE(AdmiteConsultaStock(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("A.DESCRIPCION")));

    // The depot group goes together with the AND that tied it to the rest, on whichever side it
    // stood, and the prefix V_MA_ARTICULOS turns into the alias A. A condition with no depot group
    // comes back unchanged.
    EXPECT_EQ(QuitaCondicionDeposito(QStringLiteral("ACTIVO = 1 AND (Deposito = 2)")), QStringLiteral("ACTIVO = 1"));
    EXPECT_EQ(QuitaCondicionDeposito(QStringLiteral("(deposito = 2) and V_MA_ARTICULOS.ACTIVO = 1")), QStringLiteral("A.ACTIVO = 1"));
    EXPECT_EQ(QuitaCondicionDeposito(QStringLiteral("ACTIVO = 1")), QStringLiteral("ACTIVO = 1"));
    // The counterpart of QuitaCondicionDeposito: it keeps the group that the other removes,
    // renames the column to S.IdDeposito and puts AND in front, so that the text can follow the
    // join's first condition.
    EXPECT_EQ(CondicionDepositoStock(QStringLiteral("ACTIVO = 1 AND (Deposito = 2)")), QStringLiteral(" AND (S.IdDeposito = 2)"));
    EXPECT_EQ(CondicionDepositoStock(QStringLiteral("(DEPOSITO IN ('1') OR deposito = '2') AND X = 1")),
              QStringLiteral(" AND (S.IdDeposito IN ('1')"));
    EXPECT_EQ(CondicionDepositoStock(QStringLiteral("ACTIVO = 1")), QString());
    // One list brings the column rules together: blanks trimmed, the empty item between two commas
    // dropped, the table prefix changed to A, Stock and PuntoPedido expanded, an expression such
    // as SUM(X) left alone, and a bare name given the alias. A.Codigo comes out twice because
    // repeated columns aren't removed.
    EXPECT_EQ(ArmaColumnasStock(QStringLiteral(" STK_MA_ARTICULOS.DESCRIPCION , Stock,,SUM(X),A.Codigo,Codigo,puntopedido")),
              QStringLiteral("A.DESCRIPCION,ISNULL(CAST(S.CantidadUD AS decimal(15,2)),0) AS Stock,SUM(X),A.Codigo,A.Codigo,"
                             "A.PuntoPedido AS PuntoPedido"));
    EXPECT_EQ(DuplicaComillas(QStringLiteral("O'Brien's")), QStringLiteral("O''Brien''s"));
    // LIKE on SQL Server reads a character in brackets as itself, so each wildcard gets its own
    // pair. The closing bracket needs nothing, since it has a meaning only after an opening one.
    EXPECT_EQ(EscapaComodinesLike(QStringLiteral("50%_[x]")), QStringLiteral("50[%][_][[]x]"));
    EXPECT_EQ(TextoOpcionesSesion(),
              corpus_sentencias::Sentencia(QStringLiteral("TextoOpcionesSesion")));
}

class ConsultaStockBase : public BaseDePrueba {
protected:
    void SetUp() override {
        conDemo = true;
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
};

TEST_F(ConsultaStockBase, LaSentenciaEsLaDelProgramaYCorre) {
    struct Caso {
        const char* comentario;
        long n;
        const char* campos;
        const char* join;
        const char* columna;
        const char* texto;
        const char* condicion;
        bool contiene;
    };
    // The cases run from a contains-search with a depot, through a prefix search with a quote in
    // the text and a join that still uses the long table name, to an empty condition. The search
    // column is given both with and without its table, and both forms are accepted.
    const Caso casos[] = {
        {"ArmaSelectArticulosStock (worked example", 1000,
         "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito,Stock,PuntoPedido", "",
         "STK_MA_ARTICULOS.DESCRIPCION", "tuerca", "(Deposito = '01')", true},
        {"ArmaSelectArticulosStock (prefix search, price-list join aliased", 250,
         "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Deposito",
         " LEFT OUTER JOIN V_MA_Precios ON STK_MA_ARTICULOS.IdArticulo = V_MA_Precios.IdArticulo ", "DESCRIPCION",
         "O'BRIEN", "(Deposito = '   1') AND V_MA_Precios.IdLista = '   1'", false},
        {"ArmaSelectArticulosStock (no depot group", 1000, "STK_MA_ARTICULOS.DESCRIPCION,STK_MA_ARTICULOS.IDARTICULO,Stock",
         "", "STK_MA_ARTICULOS.DESCRIPCION", "ARANDELA", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comentario);
        const QString sql = ArmaSelectArticulosStock(c.n, C(c.campos), C(c.join), C(c.columna), C(c.texto), C(c.condicion),
                                                     c.contiene);
        EXPECT_EQ(sql, corpus_sentencias::Sentencia(C(c.comentario)));
        Recordset rs;
        QString s = sql;
        db->AbrirRecordset(s, rs);
        // An open state is enough here: it shows that the database accepted the statement, even
        // where no row matches.
        EXPECT_EQ(rs.State(), Recordset::adStateOpen);
        EXPECT_TRUE(guion->mostrados().isEmpty());
    }
    // The demo's washers are listed, one row per depot holding them.
    Recordset rs;
    QString s = ArmaSelectArticulosStock(1000, QStringLiteral("DESCRIPCION,IDARTICULO,Deposito,Stock"), QString(),
                                         QStringLiteral("DESCRIPCION"), QStringLiteral("arandela plana 1/4"), QString(), true);
    db->AbrirRecordset(s, rs);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto(QStringLiteral("DESCRIPCION")), QStringLiteral("ARANDELA PLANA 1/4"));
}

}  // namespace
