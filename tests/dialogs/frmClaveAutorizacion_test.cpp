// The supervisor approval window on the demo company, with the company's constant set by the
// test (and on one desk the PIN pinned; on a server the server gives it): the manual key names
// its approver by user ID, remote answers count only from known users, rows answered elsewhere
// stay as given, three wrong keys refuse the request, and without a constant there is no key.
// On a server the requests reach the supervisors only when they are sent, and a login that typed
// too many wrong keys has no manual key until a supervisor opens it again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

#include "access/Conexion.h"
#include "access/BaseServidor.h"
#include "access/ClaveUsuario.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "dialogs/ApruebaSupervisor.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "entry/records/ClaveAutorizacion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "routines/ModClaveAutorizacion.h"

namespace {

const QString kId = QStringLiteral("000100000077A");
// One desk's PIN, pinned by the tests.
const QString kPin = QStringLiteral("PIN: 1234-5678");
const QString kError = QStringLiteral("Error en la Clave o faltan autorizaciones");
const QString kSinConstante =
    QStringLiteral("La Clave de Autorización manual no está configurada: un administrador debe cargar su constante en el "
                   "ajuste \"CONSTANTEAUTORIZACION\".");

// A key that is not `clave`: every digit one more.
QString Errada(const QString& clave) {
    QString r = clave;
    for (QChar& c : r)
        if (c.isDigit()) c = QChar(u'0' + (c.unicode() - u'0' + 1) % 10);
    return r;
}

class ClaveAutorizacion_ : public BaseDePrueba {
protected:
    ClaveAutorizacion_() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', "
                               "'CONSTANTEAUTORIZACION', '%1', '')").arg(kConstanteDePrueba));
        ReiniciaConfiguracion();
        // On the clerk's login the desk's user is the login's, as the server names who asks.
        gUsuarioLogeado = ComoCajero() ? QStringLiteral("DEMO") : QStringLiteral("VENDEDOR1");
        // With the clerk's login the supervisor is a member of the supervisors' group, as the
        // creation command makes him.
        if (ComoCajero()) {
            try {
                CreaRolUsuario(ServidorPostgres(), basePostgres, QStringLiteral("SUPERVISOR"), kClaveSupervisor,
                               GrupoEscritorio::Supervisores);
                rolSupervisor = RolDeUsuario(basePostgres, QStringLiteral("SUPERVISOR"));
            } catch (const ExcepcionBD& e) {
                FAIL() << e.error.Description.toStdString();
            }
        }
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
        if (rolSupervisor.isEmpty()) return;
        Conexion admin;
        ParametrosConexion p = ServidorPostgres();
        p.base = QStringLiteral("postgres");
        admin.Open(p);
        QSqlQuery(admin.bd()).exec(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(rolSupervisor));
    }
    // The supervisor's own answer to a request from his station: with a login per user through
    // the server's function, as his login; else written into the rows as that station would.
    void ApruebaDesdeOtroPuesto(const QString& solicitud) {
        if (!ComoCajero()) {
            Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = 1, USUARIO = 'SUPERVISOR' WHERE IDSOLICITUD = '%1'").arg(solicitud));
            return;
        }
        EXPECT_GT(ComoSupervisor(QStringLiteral("SELECT zq_autoriza_clavepin('%1')").arg(solicitud)).toInt(), 0);
    }
    // The supervisor answers the sent request from his station; the window reads the answers
    // and is accepted on them.
    void RespondeYAcepta(frmClaveAutorizacion& w) {
        ApruebaDesdeOtroPuesto(w.IdSolicitud);
        w.CmdLeer_Click();
        EXPECT_EQ(Columna(w, 0, frmClaveAutorizacion::Autorizado), "SI");
        EXPECT_EQ(Columna(w, 1, frmClaveAutorizacion::Autorizado), "SI");
        EXPECT_EQ(Columna(w, 1, frmClaveAutorizacion::Responsable), "SUPERVISOR");
        w.lblAceptar_Click();
        EXPECT_TRUE(w.OK);
    }
    // A value the supervisor's own login reads at his station (with the clerk's login only).
    QVariant ComoSupervisor(const QString& sql) {
        Conexion c;
        ParametrosConexion p = ServidorPostgres();
        p.base = basePostgres;
        p.usuario = rolSupervisor;
        p.clave = ClaveRolDeUsuario(kClaveSupervisor);
        c.Open(p);
        QSqlQuery q(c.bd());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }
    // Two exceptions of one invoice; the second article and description carry apostrophes.
    // Given a request id, the window asks under it, as the opener does for the same document.
    std::unique_ptr<frmClaveAutorizacion> Ventana(const QString& solicitud = QString()) {
        auto w = std::make_unique<frmClaveAutorizacion>();
        w->TC = QStringLiteral("FC");
        w->idcomprobante = kId;
        if (!solicitud.isEmpty()) w->IdSolicitud = solicitud;
        w->AgregaLinea(QStringLiteral("00"), QStringLiteral("STOCK BAJO EL MINIMO"), QStringLiteral("ART0001"),
                       QStringLiteral("Artículo"));
        w->AgregaLinea(QStringLiteral("01"), QStringLiteral("MARKUP INFERIOR AL BASE"), QStringLiteral("ART'02"),
                       QStringLiteral("Llave 1/2' O'Neil"));
        // One desk's PIN is its own: pinned here. A server's comes with the stored request.
        if (!EnPostgres()) w->lblPIN->setText(kPin);
        return w;
    }
    // The supervisor's key for the PIN the window shows, the server's once it gave one.
    static QString Buena(frmClaveAutorizacion& w) {
        w.PidePIN();
        return ClaveDelSupervisor(w);
    }
    static void ClaveBuena(frmClaveAutorizacion& w, const QString& id = QStringLiteral("9")) {
        const QString k = Buena(w);
        Clave(w, id, k.left(4), k.mid(5));
    }
    void NuevoGuion() {
        guion.reset();  // the old script gives way before the new one takes over
        guion = std::make_unique<dlg::Guion>();
    }
    static void Clave(frmClaveAutorizacion& w, const QString& id, const QString& c1, const QString& c2) {
        w.Caja(QStringLiteral("ClaveP1"))->setText(id);
        w.Caja(QStringLiteral("ClaveP2"))->setText(c1);
        w.Caja(QStringLiteral("ClaveP3"))->setText(c2);
    }
    // The PIN the server keeps for a request, where only its functions (and the fixture) reach it.
    QString PinDelServidor(const QString& solicitud) {
        return ConexionFixture()
            .Execute(QStringLiteral("SELECT PIN FROM ZQ_PIN_SOLICITUD WHERE IDSOLICITUD = '%1'").arg(solicitud))
            .Campo(0)
            .toString()
            .trimmed();
    }
    int Filas(const QString& condicion = QStringLiteral("1 = 1")) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE ") + condicion).toInt();
    }
    QString Fila(const QString& motivo, const QString& columna) {
        return Valor(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM MA_CLAVEPIN WHERE MOTIVO = '") + motivo +
                     QStringLiteral("'"))
            .toString()
            .trimmed();
    }
    // An invoice's article lines with one exception: ART0001's stock below the minimum.
    static void UnaLineaConExcepcion(FlexGrid& grilla) {
        grilla.SetCols(ColArt::CodError + 1);
        grilla.SetRows(2);
        grilla.SetTextMatrix(1, ColArt::Codigo, QStringLiteral("ART0001"));
        grilla.SetTextMatrix(1, ColArt::Descripcion, QStringLiteral("Artículo"));
        grilla.SetTextMatrix(1, ColArt::CodError, QStringLiteral("00"));
    }
    static QString Columna(const frmClaveAutorizacion& w, int fila, int columna) {
        return w.Lvw->topLevelItem(fila)->text(columna);
    }
    const QString kClaveSupervisor = QStringLiteral("Jefe-9");
    QString rolSupervisor;
};

TEST_F(ClaveAutorizacion_, LaVentanaComoLaAbreElComprobante) {
    auto w = Ventana();
    EXPECT_EQ(w->windowTitle(), "Requiere Autorización");
    EXPECT_EQ(w->Lvw->columnCount(), 10);
    EXPECT_EQ(w->cmdEnviar->text(), "Enviar Solicitud   >>>");
    EXPECT_EQ(w->CmdLeer->text(), "Leer Respuesta <<<");
    EXPECT_EQ(w->lblAceptar->toolTip(), "Aceptar");
    // The key itself is never shown; the approver's ID is.
    EXPECT_EQ(w->Caja(QStringLiteral("ClaveP1"))->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(w->Caja(QStringLiteral("ClaveP2"))->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->Caja(QStringLiteral("ClaveP3"))->echoMode(), QLineEdit::Password);
    for (const char* campo : {"ClaveP1", "ClaveP2", "ClaveP3"}) EXPECT_EQ(w->Caja(QString::fromLatin1(campo))->maxLength(), 4);
    // A fresh window shows a PIN of its own: two groups of four digits (on a server, once its
    // request is stored).
    frmClaveAutorizacion otra;
    otra.TC = QStringLiteral("FC");
    otra.idcomprobante = kId;
    otra.AgregaLinea(QStringLiteral("00"), QStringLiteral("STOCK BAJO EL MINIMO"), QStringLiteral("ART0001"), QString());
    otra.PidePIN();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^PIN: [1-9]\\d{3}-[1-9]\\d{3}$")).match(otra.lblPIN->text()).hasMatch())
        << otra.lblPIN->text().toStdString();
    EXPECT_FALSE(otra.OK);
}

TEST_F(ClaveAutorizacion_, ClaveManualSegunAprobadorYClave) {
    enum Tipeo { BuenaClave, UnDigitoMal, GruposInvertidos };
    struct Caso {
        const char* nombre;
        QString id;
        Tipeo clave;
        bool ok;
    };
    const std::vector<Caso> casos = {
        {"clave buena", "9", BuenaClave, true},
        {"el ID con blancos alrededor", " 9 ", BuenaClave, true},
        {"clave errada", "9", UnDigitoMal, false},
        {"grupos invertidos", "9", GruposInvertidos, false},
        {"aprobador inexistente", "77", BuenaClave, false},
        {"sin aprobador: nunca el vendedor", "", BuenaClave, false},
        {"aprobador con comilla", "9'", BuenaClave, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta(QStringLiteral("DELETE FROM MA_CLAVEPIN"));
        NuevoGuion();
        auto w = Ventana();
        w->open();
        const QString k = Buena(*w);
        if (c.clave == GruposInvertidos && k.left(4) == k.mid(5)) continue;  // a server's PIN whose halves agree
        const QString c1 = c.clave == GruposInvertidos ? k.mid(5) : k.left(4);
        const QString c2 = c.clave == GruposInvertidos ? k.left(4) : c.clave == UnDigitoMal ? Errada(k.mid(5)) : k.mid(5);
        ASSERT_NE(c1 + "-" + c2 == k, c.clave != BuenaClave);
        Clave(*w, c.id, c1, c2);
        w->lblAceptar_Click();
        EXPECT_EQ(w->OK, c.ok);
        EXPECT_EQ(w->isVisible(), !c.ok);
        if (c.ok) {
            EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join("|").toStdString();
            // Both requests, stored though never sent, approved by the supervisor (one desk writes
            // its own clock; a server its own).
            EXPECT_EQ(Filas(QStringLiteral("AUTORIZADO = 1 AND USUARIO = 'SUPERVISOR' AND MENSAJE_2 = 'AUTORIZACION MANUAL' ") +
                            (EnPostgres() ? QStringLiteral("AND FECHA IS NOT NULL AND HORA IS NOT NULL")
                                          : QStringLiteral("AND FECHA = '14/12/26' AND HORA = '10:30'"))),
                      2);
            EXPECT_EQ(Fila(QStringLiteral("01"), QStringLiteral("IDARTICULO")), "ART'02");
            EXPECT_EQ(Columna(*w, 0, frmClaveAutorizacion::Autorizado), "SI");
            EXPECT_EQ(Columna(*w, 1, frmClaveAutorizacion::Responsable), "SUPERVISOR");
        } else {
            EXPECT_EQ(guion->textos(), QStringList{kError});
            EXPECT_EQ(guion->mostrados().value(0).titulo, "Atencion");
            EXPECT_EQ(Filas(QStringLiteral("AUTORIZADO = 1")), 0);
            // Everything typed stays for another try.
            EXPECT_EQ(w->Caja(QStringLiteral("ClaveP2"))->text(), c1);
        }
    }
}

TEST_F(ClaveAutorizacion_, SolicitudesYRespuestasRemotas) {
    auto w = Ventana();
    w->cmdEnviar_Click();
    w->cmdEnviar_Click();  // stored requests are not sent twice
    EXPECT_EQ(guion->textos(), QStringList({"Solicitud de Autorizacion enviada...!", "Solicitud de Autorizacion enviada...!"}));
    EXPECT_EQ(guion->mostrados().value(0).titulo, "Atencion!");
    EXPECT_EQ(Filas(QStringLiteral("TC = 'FC' AND AUTORIZADO = 0 AND FECHASOLICITUD = '14/12/26' AND HORASOLICITUD = '10:30'")), 2);
    // Codes and descriptions are data, apostrophes included.
    EXPECT_EQ(Fila(QStringLiteral("01"), QStringLiteral("MENSAJE_1")), "ART'02 Llave 1/2' O'Neil FC");
    EXPECT_EQ(Fila(QStringLiteral("01"), QStringLiteral("IDARTICULO")), "ART'02");

    struct Caso {
        const char* nombre;
        const char* autorizado0;  // the answer to "00"
        const char* usuario0;
        const char* autorizado1;  // the answer to "01"
        const char* usuario1;
        QStringList filas;  // row text|approver
        bool aceptaSinClave;
    };
    const std::vector<Caso> casos = {
        {"pendientes", "0", "NULL", "0", "NULL", {"NO|", "NO|"}, false},
        {"una aprobada", "1", "'SUPERVISOR'", "0", "NULL", {"SI|SUPERVISOR", "NO|"}, false},
        {"aprobada por un desconocido", "1", "'SUPERVISOR'", "1", "'FANTASMA'", {"SI|SUPERVISOR", "NO|"}, false},
        {"aprobada sin nombre", "1", "'SUPERVISOR'", "1", "NULL", {"SI|SUPERVISOR", "NO|"}, false},
        {"todas aprobadas", "1", "'SUPERVISOR'", "'1'", "'DEMO'", {"SI|SUPERVISOR", "SI|DEMO"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoGuion();
        Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = %1, USUARIO = %2 WHERE MOTIVO = '00'")
                    .arg(QString::fromLatin1(c.autorizado0), QString::fromLatin1(c.usuario0)));
        Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = %1, USUARIO = %2 WHERE MOTIVO = '01'")
                    .arg(QString::fromLatin1(c.autorizado1), QString::fromLatin1(c.usuario1)));
        auto v = Ventana(w->IdSolicitud);
        v->open();
        v->CmdLeer_Click();
        QStringList filas;
        for (int i = 0; i < 2; ++i)
            filas << Columna(*v, i, frmClaveAutorizacion::Autorizado) + "|" + Columna(*v, i, frmClaveAutorizacion::Responsable);
        EXPECT_EQ(filas, c.filas);
        const QString antes = Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE MENSAJE_2 IS NULL")).toString();
        v->lblAceptar_Click();
        EXPECT_EQ(v->OK, c.aceptaSinClave);
        EXPECT_EQ(guion->textos(), c.aceptaSinClave ? QStringList{} : QStringList{kError});
        // Reading and accepting on the answers write nothing.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE MENSAJE_2 IS NULL")).toString(), antes);
    }
}

// A request is known by its own id: an answer given to another request of the same document
// number (another desk's document, or an older one) approves nothing here, and the manual key
// approves this request alone. The request carries who asked, the customer, the amount and
// the server's time, and the window shows its id with the customer and the amount.
TEST_F(ClaveAutorizacion_, CadaSolicitudPorSuPropioId) {
    auto w = Ventana();
    w->Cuenta = QStringLiteral("CLI00001");
    w->Importe = Currency::DesdeEntero(1234);
    w->MuestraSolicitud();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-HJ-NP-Z2-9]{10}$")).match(w->IdSolicitud).hasMatch()) << w->IdSolicitud.toStdString();
    EXPECT_EQ(w->lblSolicitud->text(), "Solicitud " + w->IdSolicitud + "   Cliente: CLI00001   Importe: 1.234,00");
    EXPECT_NE(Ventana()->IdSolicitud, w->IdSolicitud);
    w->cmdEnviar_Click();
    EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1' AND SOLICITANTE = '%2' AND CUENTA = 'CLI00001' AND IMPORTE = 1234 "
                                   "AND CONSUMIDA = 0 AND SOLICITADA IS NOT NULL").arg(w->IdSolicitud, gUsuarioLogeado)),
              2);
    // The same document's number, the same exceptions, approved under another request.
    auto otra = Ventana();
    otra->cmdEnviar_Click();
    Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = 1, USUARIO = 'SUPERVISOR' WHERE IDSOLICITUD = '%1'").arg(otra->IdSolicitud));
    NuevoGuion();
    w->open();
    w->CmdLeer_Click();
    EXPECT_EQ(Columna(*w, 0, frmClaveAutorizacion::Autorizado), "NO");
    EXPECT_EQ(Columna(*w, 1, frmClaveAutorizacion::Autorizado), "NO");
    w->lblAceptar_Click();
    EXPECT_FALSE(w->OK);
    EXPECT_EQ(guion->textos(), QStringList{kError});
    // The supervisor's key approves this request, and leaves the other as it was.
    Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = 0, USUARIO = NULL WHERE IDSOLICITUD = '%1'").arg(otra->IdSolicitud));
    ClaveBuena(*w);
    w->lblAceptar_Click();
    EXPECT_TRUE(w->OK);
    EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1' AND AUTORIZADO = 1").arg(w->IdSolicitud)), 2);
    EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1' AND AUTORIZADO = 0").arg(otra->IdSolicitud)), 2);
}

// An answer counts only while its request is younger than its validity and no save took it.
TEST_F(ClaveAutorizacion_, VencidaOTomadaNoAprueba) {
    auto w = Ventana();
    w->cmdEnviar_Click();
    Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = 1, USUARIO = 'SUPERVISOR'"));
    struct Caso {
        const char* nombre;
        const char* vigencia;  // the setting; empty: none
        int minutos;           // the request's age
        int consumida;
        bool aprobada;
    };
    const Caso casos[] = {
        {"recién pedida", "", 1, 0, true},
        {"de hace 29 minutos", "", 29, 0, true},
        {"de hace 31 minutos", "", 31, 0, false},
        {"de hace 45 minutos con una hora de vigencia", "60", 45, 0, true},
        {"con una vigencia que no es un número", "x", 45, 0, false},
        {"tomada por una grabación", "", 1, 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'MinutosVigenciaAutorizacion'"));
        if (*c.vigencia)
            Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', "
                                   "'MinutosVigenciaAutorizacion', '%1', '')").arg(QString::fromLatin1(c.vigencia)));
        ReiniciaConfiguracion();
        Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = %1, SOLICITADA = %2")
                    .arg(c.consumida)
                    .arg(gDB().SQLValue(ObtieneFechaServidor().addSecs(-60 * c.minutos))));
        NuevoGuion();
        auto v = Ventana(w->IdSolicitud);
        EXPECT_EQ(frmClaveAutorizacion::SolicitudUsable(w->IdSolicitud), c.aprobada);
        v->open();
        v->CmdLeer_Click();
        EXPECT_EQ(Columna(*v, 0, frmClaveAutorizacion::Autorizado), c.aprobada ? "SI" : "NO");
        v->lblAceptar_Click();
        EXPECT_EQ(v->OK, c.aprobada);
    }
    // A request never sent may be asked under its id; an empty one never.
    EXPECT_TRUE(frmClaveAutorizacion::SolicitudUsable(QStringLiteral("NUNCAENVIADA")));
    EXPECT_FALSE(frmClaveAutorizacion::SolicitudUsable(QString()));
}

// The save takes its approved request inside its own transaction: undone with it, and once
// committed good for nobody else; one still pending is not taken.
TEST_F(ClaveAutorizacion_, LaGrabacionTomaLaSolicitudUnaVez) {
    auto w = Ventana();
    w->cmdEnviar_Click();
    const QString id = w->IdSolicitud;
    Conexion& c = gDB().gCnn();
    QString motivo;
    {
        GuardaTransaccion t(c);
        EXPECT_FALSE(frmClaveAutorizacion::TomaSolicitud(id, motivo));  // nothing approved yet
        EXPECT_TRUE(motivo.contains(id)) << motivo.toStdString();
    }
    Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = 1, USUARIO = 'SUPERVISOR' WHERE MOTIVO = '00'"));
    {
        GuardaTransaccion t(c);
        EXPECT_FALSE(frmClaveAutorizacion::TomaSolicitud(id, motivo));  // one of two approved
    }
    EXPECT_EQ(Filas(QStringLiteral("CONSUMIDA = 1")), 0);
    Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = 1, USUARIO = 'SUPERVISOR'"));
    {
        GuardaTransaccion t(c);  // a save that fails later
        EXPECT_TRUE(frmClaveAutorizacion::TomaSolicitud(id, motivo));
    }
    EXPECT_EQ(Filas(QStringLiteral("CONSUMIDA = 1")), 0);
    {
        GuardaTransaccion t(c);
        motivo.clear();
        EXPECT_TRUE(frmClaveAutorizacion::TomaSolicitud(id, motivo)) << motivo.toStdString();
        t.Confirma();
    }
    EXPECT_EQ(Filas(QStringLiteral("CONSUMIDA = 1 AND IDSOLICITUD = '%1'").arg(id)), 2);
    {
        GuardaTransaccion t(c);
        EXPECT_FALSE(frmClaveAutorizacion::TomaSolicitud(id, motivo));
    }
    EXPECT_FALSE(frmClaveAutorizacion::SolicitudUsable(id));
}

// Every manual key tried is in the audit rows, with the request it was typed for.
TEST_F(ClaveAutorizacion_, CadaClaveProbadaQuedaAuditada) {
    auto w = Ventana();
    w->open();
    const QString k = Errada(Buena(*w));
    Clave(*w, QStringLiteral("9"), k.left(4), k.mid(5));
    w->lblAceptar_Click();
    ClaveBuena(*w);
    w->lblAceptar_Click();
    ASSERT_TRUE(w->OK);
    const QString de = QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = '%1' AND IDCOMPROBANTE = '") + kId +
                       QStringLiteral("' AND SYSTEMUSER LIKE '%Clave manual %2, solicitud ") + w->IdSolicitud + QStringLiteral("%'");
    EXPECT_GE(Valor(de.arg(QStringLiteral("ER"), QStringLiteral("rechazada"))).toInt(), 1);
    EXPECT_GE(Valor(de.arg(QStringLiteral("M"), QStringLiteral("aceptada"))).toInt(), 1);
}

TEST_F(ClaveAutorizacion_, LaClaveManualRespetaLoRespondido) {
    auto w = Ventana();
    w->cmdEnviar_Click();
    // "00" answered from another station by a known user; "01" answered by nobody the table knows.
    Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = 1, USUARIO = 'DEMO', FECHA = '13/12/26', HORA = '09:00' "
                           "WHERE MOTIVO = '00'"));
    Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = 1, USUARIO = 'FANTASMA' WHERE MOTIVO = '01'"));
    // Another document's request is not touched either.
    Ejecuta(QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO) "
                           "VALUES ('FC', '000100000078A', 'ART0001', '00', '14/12/26', 0)"));
    w->CmdLeer_Click();
    ClaveBuena(*w);
    w->lblAceptar_Click();
    ASSERT_TRUE(w->OK);
    EXPECT_EQ(Fila(QStringLiteral("00' AND IDCOMPROBANTE = '") + kId, QStringLiteral("USUARIO")), "DEMO");
    EXPECT_EQ(Fila(QStringLiteral("00' AND IDCOMPROBANTE = '") + kId, QStringLiteral("HORA")), "09:00");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE MOTIVO = '00' AND MENSAJE_2 IS NULL AND "
                                   "IDCOMPROBANTE = '%1'")
                        .arg(kId))
                  .toInt(),
              1);
    EXPECT_EQ(Fila(QStringLiteral("01"), QStringLiteral("USUARIO")), "SUPERVISOR");
    EXPECT_EQ(Fila(QStringLiteral("01"), QStringLiteral("MENSAJE_2")), "AUTORIZACION MANUAL");
    EXPECT_EQ(Filas(QStringLiteral("IDCOMPROBANTE = '000100000078A' AND AUTORIZADO = 0")), 1);
    EXPECT_EQ(Columna(*w, 0, frmClaveAutorizacion::Responsable), "DEMO");
    EXPECT_EQ(Columna(*w, 1, frmClaveAutorizacion::Responsable), "SUPERVISOR");
}

TEST_F(ClaveAutorizacion_, TresIntentosPorSolicitud) {
    // The window's own count: the server's limit of wrong keys per login (below) is set out of reach.
    GrabaAjusteAdministrador(QStringLiteral("IntentosClaveManual"), QStringLiteral("100"));
    struct Caso {
        const char* nombre;
        QStringList claves;  // "ok" stands for the right key, "mal" for a wrong one
        bool ok;
        bool cerrada;
        QStringList mensajes;
    };
    const QString agotados = QStringLiteral("Error en la Clave. Se agotaron los intentos: la autorización fue rechazada.");
    const std::vector<Caso> casos = {
        {"tres claves erradas", {"mal", "mal", "mal"}, false, true, {kError, kError, agotados}},
        {"la tercera es la buena", {"mal", "mal", "ok"}, true, true, {kError, kError}},
        {"sin clave no cuenta", {"", "", "", "mal"}, false, false, {kError, kError, kError, kError}},
        {"una errada y la buena", {"mal", "ok"}, true, true, {kError}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoGuion();
        auto w = Ventana();
        w->open();
        for (const QString& clave : c.claves) {
            const QString buena = Buena(*w);
            const QString k = clave == u"ok" ? buena : clave == u"mal" ? Errada(buena) : clave;
            Clave(*w, clave.isEmpty() ? QString() : QStringLiteral("9"), k.section('-', 0, 0), k.section('-', 1, 1));
            w->lblAceptar_Click();
        }
        EXPECT_EQ(w->OK, c.ok);
        EXPECT_EQ(!w->isVisible(), c.cerrada);
        if (c.cerrada) EXPECT_EQ(w->result(), c.ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        EXPECT_EQ(guion->textos(), c.mensajes);
    }
    // A fresh request counts from zero again.
    NuevoGuion();
    auto w = Ventana();
    w->open();
    const QString mal = Errada(Buena(*w));
    Clave(*w, QStringLiteral("9"), mal.left(4), mal.mid(5));
    w->lblAceptar_Click();
    w->lblAceptar_Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->IntentosClave(), 2);
}

// What the opener gets back, by each way the window can end.
TEST_F(ClaveAutorizacion_, ContratoConElQueLaAbre) {
    FlexGrid grilla;
    UnaLineaConExcepcion(grilla);
    QWidget padre;
    struct Caso {
        const char* nombre;
        std::function<int(frmClaveAutorizacion&)> fin;
        bool aprobado;
    };
    const std::vector<Caso> casos = {
        {"aceptada con la clave, por teclado", [](frmClaveAutorizacion& v) {
             v.show();
             v.activateWindow();
             v.Caja(QStringLiteral("ClaveP1"))->setFocus();
             QApplication::processEvents();
             // The PIN shown is the one the window was opened with.
             const QString k = ClaveDelSupervisor(v);
             for (const QString& parte : {QStringLiteral("9"), k.left(4), k.mid(5)}) {
                 QTest::keyClicks(QApplication::focusWidget(), parte);
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                 QApplication::processEvents();
             }
             EXPECT_EQ(QApplication::focusWidget(), v.lblAceptar);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
             return v.result();
         }, true},
        {"Esc", [](frmClaveAutorizacion& v) {
             v.show();
             QTest::keyClick(&v, Qt::Key_Escape);
             return v.result();
         }, false},
        {"caja de cierre", [](frmClaveAutorizacion& v) {
             v.show();
             v.close();
             return v.result();
         }, false},
        {"sin respuesta del guion", nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta(QStringLiteral("DELETE FROM MA_CLAVEPIN"));
        NuevoGuion();
        if (c.fin)
            guion->RespondeModal([&](QDialog& d) { return c.fin(dynamic_cast<frmClaveAutorizacion&>(d)); });
        const bool aprobado = registros::PideAutorizacion({QString(), &grilla, [] { return QStringLiteral("FC"); }, &padre},
                                                          QStringLiteral("FC"), kId);
        EXPECT_EQ(aprobado, c.aprobado);
        EXPECT_EQ(Filas(QStringLiteral("AUTORIZADO = 1 AND USUARIO = 'SUPERVISOR'")), c.aprobado ? 1 : 0);
    }
}

// No constant of the company's, no manual key: not the one a built-in constant would give, and
// no try is counted; the window says so and stays open for the remote answers, which still
// approve.
TEST_F(ClaveAutorizacion_, SinConstanteNoHayClaveManual) {
    auto w = Ventana();
    w->open();
    const QString k = Buena(*w);  // what the supervisor would give under the old constant
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CONSTANTEAUTORIZACION'"));
    ReiniciaConfiguracion();
    for (int i = 0; i < frmClaveAutorizacion::kIntentosClave + 1; ++i) {
        Clave(*w, QStringLiteral("9"), k.left(4), k.mid(5));
        w->lblAceptar_Click();
    }
    EXPECT_FALSE(w->OK);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->IntentosClave(), 0);
    EXPECT_EQ(guion->textos(), QStringList(frmClaveAutorizacion::kIntentosClave + 1, kSinConstante));
    EXPECT_EQ(guion->mostrados().value(0).titulo, "Atencion");
    EXPECT_EQ(Filas(QStringLiteral("AUTORIZADO = 1")), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE SYSTEMUSER LIKE 'Clave manual%'")).toInt(), 0);
    // The supervisor answers from his station.
    w->cmdEnviar_Click();
    RespondeYAcepta(*w);
}

// On a server the PIN is the one the server issues for the request when the window opens, before
// anything is stored: the window shows it, a PIN the desk makes up opens nothing, and the
// supervisor's key of the server's PIN approves, once.
TEST_F(ClaveAutorizacion_, ElPinLoDaElServidor) {
    if (!EnPostgres()) GTEST_SKIP() << "one desk makes its own PIN";
    auto w = Ventana();
    w->open();
    EXPECT_EQ(w->lblPIN->text(), "PIN:");  // none asked yet
    w->PidePIN();
    const QString pin = PinDelServidor(w->IdSolicitud);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9]\\d{3}-[1-9]\\d{3}$")).match(pin).hasMatch()) << pin.toStdString();
    EXPECT_EQ(w->lblPIN->text(), "PIN: " + pin);
    EXPECT_EQ(Filas(), 0);  // nothing stored for it
    // Asked again, and sent: the same PIN.
    w->PidePIN();
    w->cmdEnviar_Click();
    EXPECT_EQ(w->lblPIN->text(), "PIN: " + pin);
    EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1' AND AUTORIZADO = 0").arg(w->IdSolicitud)), 2);
    // A PIN of the desk's own, with its right key, and the server's PIN with a wrong one.
    w->lblPIN->setText(kPin);
    Clave(*w, QStringLiteral("9"), QStringLiteral("1261"), QStringLiteral("3623"));
    if (pin != u"1234-5678") {
        w->lblAceptar_Click();
        EXPECT_FALSE(w->OK);
        EXPECT_EQ(guion->textos().last(), kError);
        EXPECT_EQ(w->lblPIN->text(), "PIN: " + pin);  // shown again as the server keeps it
    }
    EXPECT_EQ(Filas(QStringLiteral("AUTORIZADO = 1")), 0);
    ClaveBuena(*w);
    w->lblAceptar_Click();
    ASSERT_TRUE(w->OK);
    EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1' AND AUTORIZADO = 1 AND USUARIO = 'SUPERVISOR' AND "
                                   "MENSAJE_2 = 'AUTORIZACION MANUAL'").arg(w->IdSolicitud)),
              2);
    // A key is good once: the request has a new PIN now.
    EXPECT_NE(PinDelServidor(w->IdSolicitud), pin);
    // The try the server recorded, with the request's document.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TC = 'FC' AND IDCOMPROBANTE = '%1' AND TIPO_ACCION = 'M' "
                                   "AND SYSTEMUSER LIKE 'Clave manual aceptada, solicitud %2%'").arg(kId, w->IdSolicitud))
                  .toInt(),
              1);
}

// A request reaches the supervisors only when "Enviar Solicitud" is pressed: opening the window
// stores nothing, a manual key stores the request for itself alone (a wrong one leaves it there,
// unseen), and the send shows it to the supervisors, who may answer it from then on.
TEST_F(ClaveAutorizacion_, SoloLaSolicitudEnviadaLlegaALosSupervisores) {
    const auto losSupervisoresVen = [&](const QString& id) {
        return ComoCajero() ? ComoSupervisor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = '%1'").arg(id)).toInt()
                            : Filas(QStringLiteral("IDSOLICITUD = '%1' AND ENVIADA = 1").arg(id));
    };
    auto w = Ventana();
    w->Muestra();  // no answer scripted: shown and closed, as a window left without a word
    EXPECT_EQ(Filas(), 0);
    w->open();
    const QString mal = Errada(Buena(*w));
    Clave(*w, QStringLiteral("9"), mal.left(4), mal.mid(5));
    w->lblAceptar_Click();
    ASSERT_FALSE(w->OK);
    if (EnPostgres()) {
        EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1' AND AUTORIZADO = 0").arg(w->IdSolicitud)), 2);
        EXPECT_EQ(losSupervisoresVen(w->IdSolicitud), 0);
        // Nor may they answer it.
        if (ComoCajero()) EXPECT_EQ(ComoSupervisor(QStringLiteral("SELECT zq_autoriza_clavepin('%1')").arg(w->IdSolicitud)).toInt(), 0);
        EXPECT_EQ(Filas(QStringLiteral("AUTORIZADO = 1")), 0);
    }
    w->cmdEnviar_Click();
    EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1'").arg(w->IdSolicitud)), 2);
    EXPECT_EQ(losSupervisoresVen(w->IdSolicitud), 2);
    RespondeYAcepta(*w);
}

// On a server a login that typed the setting's number of wrong keys has no manual key, whatever
// the request or the key, until a supervisor opens it again; the window says so and stays open
// for the remote answers, which still approve.
TEST_F(ClaveAutorizacion_, ClaveBloqueadaHastaQueUnSupervisorLaHabilita) {
    if (!ComoCajero()) GTEST_SKIP() << "each login's count is the server's, on its own logins";
    GrabaAjusteAdministrador(QStringLiteral("IntentosClaveManual"), QStringLiteral("2"));
    for (int i = 0; i < 2; ++i) {
        auto w = Ventana();  // each a request of its own
        w->open();
        const QString mal = Errada(Buena(*w));
        Clave(*w, QStringLiteral("9"), mal.left(4), mal.mid(5));
        w->lblAceptar_Click();
    }
    EXPECT_EQ(guion->textos(), QStringList({kError, kError}));
    NuevoGuion();
    auto w = Ventana();
    w->open();
    ClaveBuena(*w);
    w->lblAceptar_Click();
    EXPECT_FALSE(w->OK);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->IntentosClave(), 0);
    EXPECT_EQ(guion->textos(), QStringList{frmClaveAutorizacion::TextoClaveBloqueada()});
    EXPECT_EQ(Filas(QStringLiteral("AUTORIZADO = 1")), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE USUARIO = 'DEMO' AND SYSTEMUSER LIKE "
                                   "'Clave manual bloqueada, solicitud %1%'").arg(w->IdSolicitud))
                  .toInt(),
              1);
    // The supervisor opens it again from his station; the key approves.
    EXPECT_EQ(ComoSupervisor(QStringLiteral("SELECT zq_reabre_clave_manual('DEMO')")).toInt(), 1);
    NuevoGuion();
    ClaveBuena(*w);
    w->lblAceptar_Click();
    EXPECT_TRUE(w->OK);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join("|").toStdString();
    EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1' AND AUTORIZADO = 1").arg(w->IdSolicitud)), 2);
}

// On a server a request's rows are fixed once its PIN is read with them: a request another road
// of the same login wrote into (here, the annulment of another desk's invoice), before the window
// stored its list or while it did, is not the one the window lists, so the key typed for its PIN
// is refused and the list is asked in a new request, with a PIN of its own, whose key approves
// the list alone.
TEST_F(ClaveAutorizacion_, LaSolicitudConOtrasFilasSePideDeNuevo) {
    if (!EnPostgres()) GTEST_SKIP() << "one desk keeps no request's rows fixed";
    const QString ajena = QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, AUTORIZADO, "
                                         "IDSOLICITUD, SOLICITANTE) VALUES ('FC', '000300000046B', '', '04', '14/12/26', 0, %1, %2)");
    for (const bool mientras : {false, true}) {
        SCOPED_TRACE(mientras ? "mientras la ventana guarda su lista" : "antes");
        Ejecuta(QStringLiteral("DELETE FROM MA_CLAVEPIN"));
        NuevoGuion();
        auto w = Ventana();
        w->open();
        const QString primera = w->IdSolicitud;
        const QString k = Buena(*w);
        QSqlQuery q(ConexionFixture().bd());
        if (mientras) {
            // Written by the same login as the window's first row goes in.
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE FUNCTION prueba_ajena() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN ") +
                               ajena.arg(QStringLiteral("NEW.IDSOLICITUD"), QStringLiteral("NEW.SOLICITANTE")) +
                               QStringLiteral("; RETURN NULL; END $$")))
                << q.lastError().text().toStdString();
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER prueba_ajena AFTER INSERT ON MA_CLAVEPIN FOR EACH ROW WHEN (NEW.IDSOLICITUD = '%1' "
                                              "AND NEW.MOTIVO = '00') EXECUTE FUNCTION prueba_ajena()").arg(primera)))
                << q.lastError().text().toStdString();
        } else {
            gDB().gCnn().Execute(ajena.arg(QStringLiteral("'%1'").arg(primera), QStringLiteral("'%1'").arg(gUsuarioLogeado)));
        }
        Clave(*w, QStringLiteral("9"), k.left(4), k.mid(5));
        w->lblAceptar_Click();
        if (mientras) {
            EXPECT_TRUE(q.exec(QStringLiteral("DROP TRIGGER prueba_ajena ON MA_CLAVEPIN")));
            EXPECT_TRUE(q.exec(QStringLiteral("DROP FUNCTION prueba_ajena()")));
        }
        EXPECT_FALSE(w->OK);
        EXPECT_EQ(guion->textos(), QStringList{kError});
        const QString nueva = w->IdSolicitud;
        EXPECT_NE(nueva, primera);
        EXPECT_TRUE(w->lblSolicitud->text().contains(nueva)) << w->lblSolicitud->text().toStdString();
        EXPECT_EQ(w->lblPIN->text(), "PIN: " + PinDelServidor(nueva));
        EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1' AND AUTORIZADO = 0").arg(nueva)), 2);
        EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1' AND MOTIVO = '04'").arg(primera)), 1);
        EXPECT_EQ(Filas(QStringLiteral("AUTORIZADO = 1")), 0);
        ClaveBuena(*w);
        w->lblAceptar_Click();
        EXPECT_TRUE(w->OK);
        EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1' AND AUTORIZADO = 1").arg(nueva)), 2);
        EXPECT_EQ(Filas(QStringLiteral("AUTORIZADO = 1")), 2);
    }
}

// The same document asks a second approval: asked again as it stands, the window reads its
// request; with an exception more, it asks in a new request (the first takes no row once asked),
// approved beside the first, and the save takes both.
TEST_F(ClaveAutorizacion_, UnaSegundaAprobacionDelMismoComprobante) {
    FlexGrid grilla;
    UnaLineaConExcepcion(grilla);
    QWidget padre;
    QList<SolicitudClave> enviadas;
    QStringList aprobadas, vistas;
    const auto pide = [&] {
        NuevoGuion();
        guion->RespondeModal([&](QDialog& d) {
            auto& v = dynamic_cast<frmClaveAutorizacion&>(d);
            vistas << v.IdSolicitud;
            return ApruebaComoSupervisor(v);
        });
        return registros::ClaveAutorizacion({enviadas, aprobadas},
                                            {QString(), &grilla, [] { return QStringLiteral("FC"); }, &padre,
                                             QStringLiteral("CLI00001"), Currency::DesdeEntero(100)},
                                            QStringLiteral("FC"), kId);
    };
    ASSERT_TRUE(pide());
    ASSERT_TRUE(pide());
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_EQ(vistas[1], vistas[0]);
    EXPECT_EQ(aprobadas, QStringList{vistas[0]});
    grilla.SetRows(3);
    grilla.SetTextMatrix(2, ColArt::Codigo, QStringLiteral("ART0002"));
    grilla.SetTextMatrix(2, ColArt::CodError, QStringLiteral("01"));
    ASSERT_TRUE(pide());
    ASSERT_EQ(vistas.size(), 3);
    EXPECT_NE(vistas[2], vistas[0]);
    EXPECT_EQ(aprobadas, QStringList({vistas[0], vistas[2]}));
    EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1' AND AUTORIZADO = 1").arg(vistas[0])), 1);
    EXPECT_EQ(Filas(QStringLiteral("IDSOLICITUD = '%1' AND AUTORIZADO = 1").arg(vistas[2])), 2);
    EXPECT_EQ(Filas(QStringLiteral("AUTORIZADO <> 1")), 0);
    QString motivo;
    {
        GuardaTransaccion t(gDB().gCnn());
        for (const QString& id : aprobadas) EXPECT_TRUE(frmClaveAutorizacion::TomaSolicitud(id, motivo)) << motivo.toStdString();
        t.Confirma();
    }
    EXPECT_EQ(Filas(QStringLiteral("CONSUMIDA = 1")), 3);
}

}  // namespace
