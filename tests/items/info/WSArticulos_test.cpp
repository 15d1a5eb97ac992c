// The articles service of the master base, faked on 127.0.0.1: answers by path, the window's
// codes and descriptions filled from it, and every way it can fail.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "access/Configuracion.h"
#include "common/ServicioHttpFalso.h"
#include "common/VentanaVentas.h"
#include "items/master/FrmArtAlta.h"

namespace {

// Runs the article window's lookup of a code in the master base against local servers that stand
// in for it. Each test stores a service address with Direccion, then calls Carga on the one
// FrmArtAlta instance, which sets its ChkBaseMaestra box from that setting, and then looks codes
// up directly or by typing them. The address has to be stored before Carga. The checks cover the
// returned description, the status label, the pError and mensaje outputs, the codes written to the
// database and the message boxes caught by dlg::Guion.
class BaseMaestra : public VentanaVentas {
protected:
    void SetUp() override {
        VentanaVentas::SetUp();
        // The base set-up can skip or fail, and neither stops this function by itself; without the
        // return the DELETE would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta(QStringLiteral("DELETE FROM V_TA_TPV"));
    }
    void TearDown() override {
        // The window goes first, while what the base class set up is still there.
        FrmArtAlta::Libera();
        VentanaVentas::TearDown();
    }
    void Direccion(const QString& d) {
        Ajuste(QStringLiteral("WSArticulos"), d);
        // The setting has just been rewritten, so its cached section is dropped for the next read
        // to find the new address.
        CfgCacheElimina(QString(), QStringLiteral("DATOS"));
    }
};

TEST_F(BaseMaestra, RespuestasDelServicio) {
    ServicioHttpFalso falso;
    falso.respuestas["/art/111"] = {200, R"({"descripcion":"GASEOSA COLA 2L","descRubro":"BEBIDAS","descMarca":"D'ARTE","descFamilia":"X","descUnidad":"BOTELLA"})"};
    falso.respuestas["/art/222"] = {200, R"([{"descripcion":"AGUA [SIN GAS]","descRubro":"BEBIDAS","descMarca":null,"descUnidad":"BOTELLA"}])"};
    falso.respuestas["/art/333"] = {200, ""};
    falso.respuestas["/art/444"] = {200, R"({"descripcion":"  ","descRubro":"BEBIDAS"})"};
    falso.respuestas["/art/555"] = {200, "<html>no</html>"};
    falso.respuestas["/art/666"] = {200, "[]"};
    // The fake's keys are paths as sent. The slash and apostrophe of 77/90' arrive as %2F and %27,
    // so the code stays a single path segment.
    falso.respuestas["/art/77%2F90%27"] = {200, R"({"descripcion":"CON BARRA"})"};
    Direccion(falso.Direccion(QStringLiteral("/art/")));
    struct Caso {
        const char* codigo;
        const char* descripcion;
        bool error;
        const char* estado;
        const char* rubro;  // description shown for the rubro ("" none)
    } casos[] = {
        {"111", "GASEOSA COLA 2L", false, "Encontrado...", "BEBIDAS"},
        {"222", "AGUA [SIN GAS]", false, "Encontrado...", "BEBIDAS"},
        {"333", "", true, "Actualmente el codigo informado no existe en la base maestra", ""},
        {"444", "", true, "Actualmente el codigo informado no existe en la base maestra", ""},
        {"666", "", true, "Actualmente el codigo informado no existe en la base maestra", ""},
        {"404", "", true, "Actualmente el codigo informado no existe en la base maestra", ""},
        {"77/90'", "CON BARRA", false, "Encontrado...", ""},
    };
    FrmArtAlta& a = FrmArtAlta::Instancia();
    a.Carga();
    ASSERT_TRUE(a.ChkBaseMaestra->isChecked());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Resets the window between cases: 333 expects an empty rubro right after 222 left BEBIDAS
        // there.
        a.Inicializa();
        bool pError = false;
        QString mensaje;
        dlg::Guion g;
        EXPECT_EQ(a.ObtenerDescMaestra(QString::fromLatin1(c.codigo), pError, mensaje), QString::fromLatin1(c.descripcion));
        EXPECT_EQ(pError, c.error);
        EXPECT_EQ(a.LblProceso->text(), QString::fromLatin1(c.estado));
        // A blank description counts as not found for the whole answer: 444 carries descRubro
        // BEBIDAS, yet no rubro is shown.
        EXPECT_EQ(a.Desc(QStringLiteral("IdRubro"))->text(), QString::fromLatin1(c.rubro));
        EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(" / ").toStdString();
    }
    // Codes of the descriptions, created once; quotes left out of the stored name.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_RUBROS WHERE DESCRIPCION = 'BEBIDAS'")).toInt(), 1);
    // descMarca ends up in V_TA_TIPOARTICULO; D'ARTE from answer 111 is stored as DARTE.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_TIPOARTICULO WHERE DESCRIPCION = 'DARTE'")).toInt(), 1);
    EXPECT_TRUE(falso.rutas.contains("/art/77%2F90%27"));

    // An answer that is not JSON: the error box naming the routine.
    bool pError = false;
    QString mensaje;
    dlg::Guion g;
    // The reply is queued before the call because the error box opens, and has to be answered,
    // inside it.
    g.Responde(dlg::vbAbort);
    EXPECT_EQ(a.ObtenerDescMaestra(QStringLiteral("555"), pError, mensaje), "");
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_TRUE(g.mostrados()[0].titulo.contains(QStringLiteral("ObtenerDescMaestra")) ||
                g.mostrados()[0].texto.contains(QStringLiteral("Invalid JSON")));
}

TEST_F(BaseMaestra, SinServicioOSinCodigo) {
    FrmArtAlta& a = FrmArtAlta::Instancia();
    // pError goes in as true. It is still true after the lookup with the box unticked, and comes
    // back false once the box is ticked with no address, so the two refusals can be told apart.
    bool pError = true;
    QString mensaje = QStringLiteral("antes");
    // Not configured: the box starts unticked and nothing is asked.
    Direccion(QString());
    a.Carga();
    EXPECT_FALSE(a.ChkBaseMaestra->isChecked());
    EXPECT_EQ(a.ObtenerDescMaestra(QStringLiteral("111"), pError, mensaje), "");
    EXPECT_EQ(a.LblProceso->text(), "Consultando Base Maestra DESACTIVADA...");
    EXPECT_TRUE(pError);
    // Ticking by hand turns the lookup on even without an address, which leads to the
    // configuration notice in place of the DESACTIVADA one.
    a.ChkBaseMaestra->setChecked(true);
    EXPECT_EQ(a.ObtenerDescMaestra(QStringLiteral("111"), pError, mensaje), "");
    EXPECT_EQ(a.LblProceso->text(),
              "NO ESTA CONFIGURADO EL WEB SERVICE DE ARTICULOS,  Vaya a Utilidades, Configuracion del Sistema, Solapa Articulos");
    EXPECT_FALSE(pError);
    // A blank code.
    Direccion(QStringLiteral("http://127.0.0.1:9/art/"));
    dlg::Guion g;
    EXPECT_EQ(a.ObtenerDescMaestra(QStringLiteral("  "), pError, mensaje), "");
    EXPECT_TRUE(pError);
    EXPECT_EQ(mensaje, "Debe informar el codigo.");
    // The box and mensaje carry different wordings for the same refusal.
    EXPECT_EQ(g.textos(), QStringList{"Debe informar el numero de Codigo de Barras"});
    // Nobody listening: the product lookup takes over and its description is the result; the
    // caller's flags stay.
    ServicioHttpFalso productos;
    productos.respuestas["/api/v1/ProductInfo/111"] = {200, R"({"data":{"description":"te verde","prices":[]}})"};
    // This setting holds the base address; the client adds /ProductInfo/ and the code to it.
    Ajuste(QStringLiteral("WS_PRODUCTINFO_URL"), productos.Direccion(QStringLiteral("/api/v1")));
    Ajuste(QStringLiteral("WS_PRODUCTINFO_API_KEY"), QStringLiteral("k"));
    Direccion(QStringLiteral("http://127.0.0.1:%1/art/").arg(PuertoCerrado()));
    // Both outputs get known values again, since the blank code has just changed them; otherwise
    // the checks below could not show that the fallback leaves them alone.
    pError = false;
    mensaje = QStringLiteral("antes");
    // The fallback's description comes back in capitals: "te verde" becomes "TE VERDE".
    EXPECT_EQ(a.ObtenerDescMaestra(QStringLiteral("111"), pError, mensaje), "TE VERDE");
    EXPECT_FALSE(pError);
    EXPECT_EQ(mensaje, "antes");
    EXPECT_EQ(productos.Pedidos("/api/v1/ProductInfo/"), 1);
    // A service that drops the request is no missing service: the error box, no fallback.
    QTcpServer cortante;
    // Port 0 lets the system pick a free one, read back below with serverPort().
    ASSERT_TRUE(cortante.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&cortante, &QTcpServer::newConnection, &cortante, [&cortante] {
        while (QTcpSocket* s = cortante.nextPendingConnection()) {
            // Waiting for readyRead means the connection was accepted and the request had begun to
            // arrive before it is cut, unlike the closed port above.
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->abort(); });
            // Deletion is deferred because abort() can emit disconnected while the socket's own
            // readyRead handler is still running.
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    Direccion(QStringLiteral("http://127.0.0.1:%1/art/").arg(cortante.serverPort()));
    dlg::Guion caja;
    caja.Responde(dlg::vbAbort);
    EXPECT_EQ(a.ObtenerDescMaestra(QStringLiteral("111"), pError, mensaje), "");
    ASSERT_EQ(caja.mostrados().size(), 1);
    EXPECT_TRUE(caja.mostrados()[0].titulo.contains(QStringLiteral("ObtenerDescMaestra")));
    // Still the one request from the closed-port case, so the cut connection did not reach the
    // product lookup.
    EXPECT_EQ(productos.Pedidos("/api/v1/ProductInfo/"), 1);
    // Only web addresses are asked.
    Direccion(QStringLiteral("file:///etc/passwd#"));
    // The code is added after the #, where it is a mere fragment, so the address would name the
    // same file for any code.
    EXPECT_EQ(a.ObtenerDescMaestra(QStringLiteral("111"), pError, mensaje), "");
}

// An unknown bar code typed in the window takes its description from the service.
TEST_F(BaseMaestra, CodigoNuevoConDescripcionDelServicio) {
    ServicioHttpFalso falso;
    falso.respuestas["/art/7790000000048"] = {200, R"({"descripcion":"CAFE MOLIDO 500G","descRubro":"INFUSIONES","descUnidad":"PAQUETE"})"};
    Direccion(falso.Direccion(QStringLiteral("/art/")));
    FrmArtAlta& a = FrmArtAlta::Instancia();
    a.Carga();
    a.show();
    QLineEdit* barra = a.Caja(QStringLiteral("Codigo"));
    barra->setFocus();
    QTest::keyClicks(barra, QStringLiteral("7790000000048"));
    // Return starts the lookup, and the checks follow without waiting, so the fields must be
    // filled before keyClick returns.
    QTest::keyClick(barra, Qt::Key_Return);
    EXPECT_EQ(a.Caja(QStringLiteral("Descripcion"))->text(), "CAFE MOLIDO 500G");
    // The rubro's code depends on what the table already holds, so the test asks for some code and
    // not for a given one.
    EXPECT_FALSE(a.Caja(QStringLiteral("IdRubro"))->text().trimmed().isEmpty());
    EXPECT_TRUE(a.mArticuloNuevo);
}

}  // namespace
