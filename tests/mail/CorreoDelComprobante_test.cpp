// A document mailed after it was saved: no active template of its type, nothing at all; an
// invoice saved on the demo desk with the demo's "FC" template goes to a mail server of the
// test with its report as a PDF, at once when the template says so, else after the clerk
// presses F2 in the window left open for him; and the footer page. An order, which has no
// template, goes the same way when the clerk accepts it with "Aceptar / enviar e-mail". The
// mail's files lie in the user's data folder, the user's alone, with "temp" and "tmp" naming a
// shared folder another user of the machine may have prepared: a folder of the mail's that
// another user could reach is never used, and the mail does not go.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <functional>

#include "common/CarpetasAisladas.h"
#include "common/Captura.h"
#include "common/mime/LectorMime.h"
#include "entry/driver/Escritorio.h"
#include "entry/save/Centros.h"
#include "mail/BaseCorreo.h"
#include "platform/report/ImpresionReportes.h"
#include "platform/utilidades/CarpetaPropia.h"
#include "platform/utilidades/Cp1252.h"
#include "printing/output/ComponenteReportes.h"
#include "printing/output/ImpresionPrueba.h"

namespace {

// "temp" set and "tmp" naming a folder of the test's, as on a machine whose users share one:
// the mail's files never go there.
class CarpetaDeTrabajo {
public:
    explicit CarpetaDeTrabajo(const QString& carpeta) {
        for (const char* v : {"temp", "tmp", "TEMP", "TMP"}) antes_.append({v, qEnvironmentVariableIsSet(v), qgetenv(v)});
        qunsetenv("temp");
        qunsetenv("tmp");
        qputenv("TEMP", (carpeta + QStringLiteral("/temp")).toUtf8());
        qputenv("TMP", (carpeta + QStringLiteral("/trabajo")).toUtf8());
        QDir().mkpath(carpeta + QStringLiteral("/temp"));
        QDir().mkpath(carpeta + QStringLiteral("/trabajo"));
    }
    ~CarpetaDeTrabajo() {
        for (const auto& a : antes_) a.habia ? qputenv(a.nombre, a.valor) : qunsetenv(a.nombre);
    }

private:
    struct Antes {
        const char* nombre;
        bool habia;
        QByteArray valor;
    };
    QList<Antes> antes_;
};

QStringList Archivos(const QString& carpeta) {
    QStringList r;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) r << QDir(carpeta).relativeFilePath(it.next());
    r.sort();
    return r;
}

// Every entry under the folder, folders too; none when it does not exist.
QStringList Entradas(const QString& carpeta) {
    QStringList r;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) r << QDir(carpeta).relativeFilePath(it.next());
    r.sort();
    return r;
}

// The mail's folder in the data folder, and the footer page beside it.
QString Correos() { return carpeta_propia::Ruta(QStringLiteral("E-MAILS")); }
QString PieDelUsuario() { return carpeta_propia::Ruta(QStringLiteral("PiePag.htm")); }

QByteArray Bytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SinPlantilla : public BaseCorreo {};

TEST_F(SinPlantilla, NiVentanaNiCarpetaNiArchivo) {
    CarpetaDeTrabajo trabajo(carpeta.path());
    Ejecuta(QStringLiteral("INSERT INTO V_MA_EMAIL (EVENTO, CODIGOACTIVADOR, DE, PARA, ASUNTO, SINCONFIRMACION, BAJA) "
                           "VALUES ('VIEJA', 'NP', 'a@b.com', 'c@d.com', 'x', 1, 1)"));
    for (const char* tc : {"NP", "FC", "O'B"}) {
        SCOPED_TRACE(tc);
        QString cuenta = QStringLiteral("CLI00001");
        bool pantalla = false;
        gFrmEnviar().VerificaeMail(cuenta, QString::fromLatin1(tc), QStringLiteral("0001000000042A"), pantalla, false);
        EXPECT_FALSE(gFrmEnviar().Cargada());
        EXPECT_FALSE(gFrmEnviar().isVisible());
        EXPECT_EQ(Archivos(carpeta.filePath(QStringLiteral("trabajo"))), QStringList());
        EXPECT_FALSE(QFileInfo::exists(Correos()));
        EXPECT_FALSE(QFileInfo::exists(PieDelUsuario()));
        EXPECT_EQ(guion->textos(), QStringList());
    }
}

TEST_F(SinPlantilla, PieDePaginaEnWindows1252ConCrLf) {
    CarpetaDeTrabajo trabajo(carpeta.path());
    Ajuste(QStringLiteral("NOMBRE"), QStringLiteral("Ñandú & Cía <S.A.>"));
    QString pie = QStringLiteral("sin cambio");
    gFrmEnviar().GeneraArchivoPie(pie);
    // In the data folder, the user's alone; nothing in the shared folder.
    EXPECT_EQ(pie, PieDelUsuario());
    EXPECT_EQ(QFileInfo(pie).absolutePath(), QFileInfo(carpeta.path()).canonicalFilePath());
    EXPECT_EQ(prueba::Modo(pie), 0600u);
    EXPECT_EQ(Archivos(carpeta.filePath(QStringLiteral("trabajo"))), QStringList());
    EXPECT_EQ(Bytes(pie), ACp1252(QStringLiteral("<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n<BR>\r\n<B>Ñandú &amp; Cía &lt;S.A.&gt;</B><BR>\r\n"
                                                 "<BR>\r\n<BR>\r\n</BODY>\r\n</HTML>\r\n")));
    // Written again over the former page.
    Ajuste(QStringLiteral("NOMBRE"), QStringLiteral("OTRA"));
    gFrmEnviar().GeneraArchivoPie(pie);
    EXPECT_TRUE(Bytes(pie).contains("<B>OTRA</B>"));
    EXPECT_EQ(prueba::Modo(pie), 0600u);
}

// A link left where the footer page goes is replaced, never written through; a data folder
// another user could change gets no page: the box says why, the path is left as it was.
TEST_F(SinPlantilla, PieDePaginaNuncaPorUnEnlaceNiDondeOtroAlcance) {
    CarpetaDeTrabajo trabajo(carpeta.path());
    Ajuste(QStringLiteral("NOMBRE"), QStringLiteral("DISTRIBUIDORA DEMO"));
    const QString ajeno = carpeta.filePath(QStringLiteral("otra/ajeno.htm"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ajeno).path()));
    {
        QFile f(ajeno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("de otro");
    }
    ASSERT_TRUE(QFile::link(ajeno, PieDelUsuario()));
    QString pie;
    gFrmEnviar().GeneraArchivoPie(pie);
    EXPECT_EQ(pie, PieDelUsuario());
    EXPECT_FALSE(QFileInfo(pie).isSymLink());
    EXPECT_TRUE(Bytes(pie).contains("<B>DISTRIBUIDORA DEMO</B>"));
    EXPECT_EQ(prueba::Modo(pie), 0600u);
    EXPECT_EQ(Bytes(ajeno), "de otro");
    EXPECT_EQ(guion->textos(), QStringList());

    struct Caso {
        const char* nombre;
        std::function<bool()> abre, cierra;
    };
    const QByteArray datos = QFile::encodeName(carpeta.path());
    const QList<Caso> casos = {
        {"carpeta de datos que todos pueden escribir", [&] { return ::chmod(datos.constData(), 0777) == 0; },
         [&] { return ::chmod(datos.constData(), 0700) == 0; }},
        {"carpeta de datos de otro usuario", [&] { return ::geteuid() == 0 && ::chown(datos.constData(), 65534, 65534) == 0; },
         [&] { return ::chown(datos.constData(), ::geteuid(), ::getegid()) == 0; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(PieDelUsuario());
        ASSERT_FALSE(QFileInfo::exists(PieDelUsuario()));
        if (!c.abre()) continue;  // another owner needs root
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        guion->Responde(dlg::vbAbort);
        QString sinCambio = QStringLiteral("sin cambio");
        gFrmEnviar().GeneraArchivoPie(sinCambio);
        EXPECT_TRUE(c.cierra());
        EXPECT_EQ(sinCambio, "sin cambio");
        EXPECT_FALSE(QFileInfo::exists(PieDelUsuario()));
        ASSERT_EQ(guion->textos().size(), 1);
        EXPECT_TRUE(guion->textos()[0].contains(QStringLiteral("No se escribe ") + PieDelUsuario() +
                                                QStringLiteral(": otro usuario del equipo puede cambiar la carpeta")))
            << guion->textos()[0].toStdString();
        EXPECT_EQ(guion->pendientes(), 0);
        EXPECT_EQ(Bytes(ajeno), "de otro");
        EXPECT_EQ(Archivos(carpeta.filePath(QStringLiteral("trabajo"))), QStringList());
    }
}

// The demo desk with its mail template active and the clerk's account on the test's server.
class FacturaPorCorreo : public Escritorio {
protected:
    FacturaPorCorreo() { plantillasDeCorreo = true; }
    void SetUp() override {
        Escritorio::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!prueba_salida::HayHerramientas()) GTEST_SKIP() << "faltan pdftotext, pdftoppm o zbarimg";
        trabajo_ = std::make_unique<CarpetaDeTrabajo>(carpeta.path());
        entorno_ = std::make_unique<EntornoCorreo>(carpeta.path());
        // The program folder as installed: the default forms in "reportes", the pictures beside.
        const QDir instalado(QCoreApplication::applicationDirPath());
        const QDir formas(instalado.filePath(QStringLiteral("reportes")));
        ASSERT_TRUE(formas.exists()) << formas.path().toStdString();
        ASSERT_TRUE(QDir().mkpath(carpeta.filePath(QStringLiteral("reportes"))));
        for (const QString& f : formas.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(formas.filePath(f), carpeta.filePath(QStringLiteral("reportes/") + f)));
        for (const char* imagen : {"logo.jpg", "AFIP.PNG", "ARCA.PNG"})
            QFile::copy(instalado.filePath(QString::fromLatin1(imagen)), carpeta.filePath(QString::fromLatin1(imagen)));
        LiberaGReporte();
        Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET EMAIL_SERVER = '', EMAIL_USUARIO = 'ventas@demo.com', EMAIL_PASSWORD = '%1', "
                               "EMAIL_NOMBRE = 'Distribuidora Demo', EMAIL_SERVEROTRO = '127.0.0.1' WHERE NOMBRE = 'DEMO'")
                    .arg(Utilidades::CifraClave(kClaveCorreo)));
        Ajuste(QStringLiteral("email_server"), QStringLiteral("Otro"));
        Ajuste(QStringLiteral("email_puerto"), servidor.Puerto());
        ReiniciaConfiguracion();
    }
    void TearDown() override {
        LiberaFrmEnviar();
        RegistraReporte([] { return std::make_unique<ComponenteReportes>(); });
        LiberaGReporte();
        entorno_.reset();
        trabajo_.reset();
        Escritorio::TearDown();
    }

    // A credit invoice to the demo customer saved with F2, its preview on screen accepted. The id.
    QString FacturaGrabada() {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        f.modo.mSoloNotasPedido = false;
        f.Modos().ArmaListaTipos();
        const int factura = f.Controles().CmbTC->findText(QString(30, QLatin1Char(' ')) + QStringLiteral("FC"), Qt::MatchEndsWith);
        EXPECT_GE(factura, 0);
        f.Controles().CmbTC->setCurrentIndex(factura);
        f.Modos().CmbTC_Click();
        const QString clave = DosLineasAlClienteDemo(1);
        // A new document, as "NUEVO" on the bar leaves it.
        f.documento.mAlta = true;
        prueba_grabacion::AceptaCentrosDeCosto(*guion);
        guion->RespondeModal([](QDialog&) { return int(QDialog::Accepted); });
        F2();
        return clave;
    }

    // The one message the server took: its PDF's text, with the checks every mailed invoice passes.
    QString Recibida(const QString& id) {
        const auto mensajes = servidor.Mensajes();
        EXPECT_EQ(mensajes.size(), 1);
        if (mensajes.size() != 1) return {};
        EXPECT_EQ(mensajes[0].para, QStringList{QStringLiteral("pagos@ejemplo.com.ar")});
        const CorreoLeido c = LeeCorreo(mensajes[0].datos);
        EXPECT_EQ(c.asunto, QStringLiteral("Su factura (FC ") + id + QLatin1Char(')'));
        EXPECT_EQ(c.deDireccion, "ventas@demo.com");
        EXPECT_TRUE(c.Html().contains(QStringLiteral("Adjuntamos su factura. Muchas gracias."))) << c.Html().toStdString();
        EXPECT_EQ(c.hojas.size(), 2);
        if (c.hojas.size() != 2) return {};
        EXPECT_EQ(c.hojas[1].nombre, "CLI000011.PDF");
        EXPECT_EQ(c.hojas[1].tipo, "application/pdf");
        const QString texto = TextoPdf(c.hojas[1].datos);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_EMAILMOV WHERE STATUS = 'OK' AND TC = 'FC' AND IDCOMPROBANTE = '%1' "
                                       "AND CUENTA = 'CLI00001' AND PARA = 'pagos@ejemplo.com.ar' AND ADJUNTO LIKE '%CLI000011.PDF'")
                          .arg(id))
                      .toInt(),
                  1);
        return texto;
    }

    // An attached PDF written to the test's folder and read back, its blanks folded.
    QString TextoPdf(const QByteArray& datos) {
        const QString pdf = carpeta.filePath(QStringLiteral("recibido.pdf"));
        QFile f(pdf);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        f.close();
        return prueba_salida::Normaliza(
            prueba_salida::Herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    }

    ServidorSmtpFalso servidor{ServidorSmtpFalso::Modo::StartTls};

private:
    std::unique_ptr<CarpetaDeTrabajo> trabajo_;
    std::unique_ptr<EntornoCorreo> entorno_;
};

TEST_F(FacturaPorCorreo, SinConfirmacionSaleAlGrabarConSuPdf) {
    Ejecuta(QStringLiteral("UPDATE V_MA_EMAIL SET SINCONFIRMACION = 1 WHERE EVENTO = 'FACTURA'"));
    const QString id = FacturaGrabada();
    ASSERT_EQ(id.size(), 13) << id.toStdString();
    EXPECT_EQ(Mostrados(), QString());
    const QString texto = Recibida(id);
    for (const QString& esperado : {QStringLiteral("FACTURA"), QStringLiteral("CLI00001"), QStringLiteral("Nº 0001 - ") + id.mid(4, 8),
                                    QStringLiteral("TOTAL 27.897,99")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(gFrmEnviar().Cargada());
    EXPECT_FALSE(gFrmEnviar().isVisible());
    // The report snapshot and its PDF stay in the send folder, under the data folder: every
    // folder the user's alone, every file too; nothing in the shared folders.
    EXPECT_EQ(Archivos(carpeta.filePath(QStringLiteral("trabajo"))), QStringList());
    EXPECT_EQ(Archivos(carpeta.filePath(QStringLiteral("temp"))), QStringList());
    const QStringList archivos = Archivos(Correos());
    ASSERT_EQ(archivos.size(), 2) << archivos.join(QLatin1Char(' ')).toStdString();
    const QRegularExpression envio(QStringLiteral("^ENVIOS/\\d\\d-\\d\\d-\\d{4}/\\d\\d\\.\\d\\d\\.\\d\\d/CLI000011\\.(PDF|RPT)$"));
    for (const QString& a : archivos) EXPECT_TRUE(envio.match(a).hasMatch()) << a.toStdString();
    EXPECT_TRUE(archivos[0].endsWith(QLatin1String("/CLI000011.PDF")));
    EXPECT_TRUE(archivos[1].endsWith(QLatin1String("/CLI000011.RPT")));
    const QString dia = Correos() + QStringLiteral("/") + archivos[0].section(QLatin1Char('/'), 0, 1);
    const QString hora = Correos() + QStringLiteral("/") + archivos[0].section(QLatin1Char('/'), 0, 2);
    for (const QString& c : {Correos(), Correos() + QStringLiteral("/ENVIOS"), dia, hora})
        EXPECT_EQ(prueba::Modo(c), 0700u) << c.toStdString();
    for (const QString& a : archivos) EXPECT_EQ(prueba::Modo(Correos() + QLatin1Char('/') + a), 0600u) << a.toStdString();
    EXPECT_EQ(prueba::Modo(PieDelUsuario()), 0600u);
    EXPECT_TRUE(Bytes(PieDelUsuario()).contains("DISTRIBUIDORA DEMO"));
}

// Another user of the machine makes the shared folder's "E-MAILS/ENVIOS" first, open to all,
// and waits to read the customer's PDF and put their own in its place while the clerk looks at
// the window: they find nothing there, and the mail goes with the customer's own invoice.
TEST_F(FacturaPorCorreo, OtroUsuarioQueLlegaPrimeroNoVeNiCambiaElPdf) {
    QStringList plantadas;
    for (const char* compartida : {"trabajo", "temp"}) {
        const QString c = carpeta.filePath(QString::fromLatin1(compartida) + QStringLiteral("/E-MAILS/ENVIOS"));
        ASSERT_TRUE(QDir().mkpath(c));
        for (const QString& nivel : {c, QFileInfo(c).path()}) ASSERT_EQ(::chmod(QFile::encodeName(nivel).constData(), 0777), 0);
        plantadas << QFileInfo(c).path();
    }
    const QString id = FacturaGrabada();
    ASSERT_EQ(id.size(), 13);
    EXPECT_EQ(Mostrados(), QString());
    FrmEnviar& w = gFrmEnviar();
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(w.txtAttach->text().startsWith(Correos() + QStringLiteral("/ENVIOS/"))) << w.txtAttach->text().toStdString();
    // What the other user finds in the folders they prepared, each file replaced by their own.
    QStringList vistos;
    for (const QString& plantada : plantadas)
        for (const QString& a : Archivos(plantada)) {
            vistos << a;
            QFile f(plantada + QLatin1Char('/') + a);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("%PDF-1.4\nPAGUE A LA CUENTA 999\n%%EOF\n");
        }
    EXPECT_EQ(vistos, QStringList());
    guion->Responde(dlg::vbOK);
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("Mensaje enviado correctamente")});
    const QString texto = Recibida(id);
    for (const QString& esperado : {QStringLiteral("FACTURA"), QStringLiteral("CLI00001"), QStringLiteral("Nº 0001 - ") + id.mid(4, 8),
                                    QStringLiteral("TOTAL 27.897,99")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("PAGUE A LA CUENTA 999")));
    for (const QString& plantada : plantadas) EXPECT_EQ(Archivos(plantada), QStringList());
}

// A mail folder another user could reach, by every road one could be put there first: the mail
// is not made nor sent, the box says which folder and why, nothing is written into what was
// planted, and the send log gets no row. A folder the earlier desk left open to reading (0755)
// but that only the user could write is closed and used.
TEST_F(FacturaPorCorreo, CarpetaDeCorreoQueOtroAlcanzaNoSeUsa) {
    Ejecuta(QStringLiteral("UPDATE V_MA_EMAIL SET SINCONFIRMACION = 1 WHERE EVENTO = 'FACTURA'"));
    const QString id = FacturaGrabada();
    ASSERT_EQ(id.size(), 13);
    ASSERT_EQ(servidor.Mensajes().size(), 1);
    const QString datos = carpeta.path();
    const QString otra = carpeta.filePath(QStringLiteral("otra"));
    const QString envios = Correos() + QStringLiteral("/ENVIOS");
    const auto filas = [&] { return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_EMAILMOV")).toInt(); };
    // The data folder and the mail's folder as the user keeps them, whatever a case left.
    const auto devuelve = [&] {
        ::chmod(QFile::encodeName(datos).constData(), 0700);
        ::chown(QFile::encodeName(datos).constData(), ::geteuid(), ::getegid());
        if (QFileInfo(Correos()).isSymLink()) QFile::remove(Correos());
        QDir(Correos()).removeRecursively();
        QDir(otra).removeRecursively();
    };
    struct Caso {
        const char* nombre;
        std::function<bool()> planta;
        QString carpeta;  // named by the box
        QString motivo;
    };
    QList<Caso> casos;
    for (const auto& a : prueba::kAsaltos) {
        const bool enDatos = a.asalto == prueba::Asalto::DatosAbiertos;
        const QString motivo = enDatos ? QStringLiteral("otro usuario puede cambiarla a ella o a una carpeta que la contiene")
                               : a.asalto == prueba::Asalto::Enlace ? QStringLiteral("es un enlace a otra carpeta")
                               : a.asalto == prueba::Asalto::Ajena  ? QStringLiteral("es de otro usuario")
                                                                    : QStringLiteral("otros usuarios pueden escribir en ella");
        casos.append({a.nombre, [&, a] { return prueba::Planta(a.asalto, datos, Correos(), otra); }, enDatos ? datos : Correos(), motivo});
    }
    casos.append({"ENVIOS que todos pueden escribir",
                  [&] { return QDir().mkpath(envios) && ::chmod(QFile::encodeName(Correos()).constData(), 0700) == 0 &&
                               ::chmod(QFile::encodeName(envios).constData(), 0777) == 0; },
                  envios, QStringLiteral("otros usuarios pueden escribir en ella")});
    casos.append({"ENVIOS enlace a otra carpeta",
                  [&] { return QDir().mkpath(otra) && QDir().mkpath(Correos()) && ::chmod(QFile::encodeName(Correos()).constData(), 0700) == 0 &&
                               QFile::link(otra, envios); },
                  envios, QStringLiteral("es un enlace a otra carpeta")});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        devuelve();
        if (!c.planta()) continue;  // another owner needs root
        const QStringList antes = Entradas(otra);
        const mode_t modo = prueba::Modo(Correos()), modoOtra = prueba::Modo(otra);
        const int filasAntes = filas();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        guion->Responde(dlg::vbAbort);
        QString cuenta = QStringLiteral("CLI00001");
        bool pantalla = false;
        gFrmEnviar().VerificaeMail(cuenta, QStringLiteral("FC"), id, pantalla, false);
        ASSERT_EQ(guion->textos().size(), 1);
        EXPECT_TRUE(guion->textos()[0].contains(QStringLiteral("No se usa la carpeta ") + c.carpeta +
                                                QStringLiteral(" para los archivos del correo: ") + c.motivo +
                                                QStringLiteral(", y otro usuario del equipo podría leerlos o cambiarlos. El correo no se envía.")))
            << guion->textos()[0].toStdString();
        EXPECT_EQ(guion->pendientes(), 0);
        EXPECT_EQ(servidor.Mensajes().size(), 1);
        EXPECT_EQ(filas(), filasAntes);
        EXPECT_FALSE(gFrmEnviar().isVisible());
        EXPECT_EQ(Entradas(otra), antes);
        EXPECT_EQ(prueba::Modo(Correos()), modo);
        EXPECT_EQ(prueba::Modo(otra), modoOtra);
        EXPECT_EQ(Archivos(carpeta.filePath(QStringLiteral("trabajo"))), QStringList());
    }
    // Left by the earlier desk, the user's own and written by no one else: closed, then used.
    devuelve();
    ASSERT_TRUE(QDir().mkpath(envios));
    for (const QString& c : {Correos(), envios}) ASSERT_EQ(::chmod(QFile::encodeName(c).constData(), 0755), 0);
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    QString cuenta = QStringLiteral("CLI00001");
    bool pantalla = false;
    gFrmEnviar().VerificaeMail(cuenta, QStringLiteral("FC"), id, pantalla, false);
    EXPECT_EQ(guion->textos(), QStringList());
    ASSERT_EQ(servidor.Mensajes().size(), 2);
    EXPECT_EQ(prueba::Modo(Correos()), 0700u);
    EXPECT_EQ(prueba::Modo(envios), 0700u);
    const CorreoLeido leido = LeeCorreo(servidor.Mensajes().last().datos);
    ASSERT_EQ(leido.hojas.size(), 2);
    EXPECT_TRUE(TextoPdf(leido.hojas[1].datos).contains(QStringLiteral("Nº 0001 - ") + id.mid(4, 8)));
}

TEST_F(FacturaPorCorreo, ConConfirmacionQuedaAbiertaYSaleConF2) {
    const QString id = FacturaGrabada();
    ASSERT_EQ(id.size(), 13);
    EXPECT_EQ(Mostrados(), QString());
    EXPECT_TRUE(servidor.Mensajes().isEmpty());
    FrmEnviar& w = gFrmEnviar();
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(w.MostrarAntes);
    EXPECT_EQ(w.Texto(QStringLiteral("De")), "ventas@demo.com");
    EXPECT_EQ(w.Texto(QStringLiteral("Para")), "pagos@ejemplo.com.ar");
    EXPECT_EQ(w.Texto(QStringLiteral("Asunto")), QStringLiteral("Su factura (FC ") + id + QLatin1Char(')'));
    EXPECT_EQ(w.TxtComen->toPlainText(), "Adjuntamos su factura. Muchas gracias.");
    EXPECT_TRUE(w.txtAttach->text().endsWith(QLatin1String("/CLI000011.PDF"))) << w.txtAttach->text().toStdString();
    EXPECT_TRUE(w.WebBrowser1->toPlainText().contains(QLatin1String("DISTRIBUIDORA DEMO"))) << w.WebBrowser1->toPlainText().toStdString();
    // The clerk adds nothing and sends: the comment is the template's message, once.
    w.TxtComen->clear();
    guion->Responde(dlg::vbOK);
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("Mensaje enviado correctamente")});
    const QString texto = Recibida(id);
    EXPECT_TRUE(texto.contains(QLatin1String("FACTURA"))) << texto.toStdString();
    EXPECT_FALSE(w.isVisible());
}

// The order desk has no mail template: "Aceptar / enviar e-mail", pressed by keys in the totals
// window, saves the order and opens the send window with the order's PDF attached, for the
// clerk to send with F2. The plain "Aceptar" of the next order mails nothing.
TEST_F(FacturaPorCorreo, AceptarYEnviarEmailMandaElPedidoConSuPdf) {
    const auto pulsa = [](QPushButton* b) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        QApplication::processEvents();
    };
    Pedido();
    Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
    const QString id = Clave();
    ASSERT_EQ(id.size(), 13) << id.toStdString();
    guion->RespondeModal([&](QDialog& d) {
        auto& w = static_cast<FrmMvVentasTotales&>(d);
        w.show();
        pulsa(w.Command1);
        return d.result();
    });
    F2();
    EXPECT_EQ(Mostrados(), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(id)).toInt(), 1);
    EXPECT_TRUE(servidor.Mensajes().isEmpty());
    FrmEnviar& w = gFrmEnviar();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.Texto(QStringLiteral("Para")), "pagos@ejemplo.com.ar");
    EXPECT_EQ(w.Texto(QStringLiteral("Asunto")), QStringLiteral("NOTA DE PEDIDO ") + id);
    EXPECT_TRUE(w.txtAttach->text().endsWith(QLatin1String(".PDF"))) << w.txtAttach->text().toStdString();
    Captura(w, QStringLiteral("FrmEnviar-pedido"));
    guion->Responde(dlg::vbOK);
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("Mensaje enviado correctamente")});
    EXPECT_FALSE(w.isVisible());

    const auto mensajes = servidor.Mensajes();
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_EQ(mensajes[0].para, QStringList{QStringLiteral("pagos@ejemplo.com.ar")});
    const CorreoLeido c = LeeCorreo(mensajes[0].datos);
    EXPECT_EQ(c.asunto, QStringLiteral("NOTA DE PEDIDO ") + id);
    ASSERT_EQ(c.hojas.size(), 2);
    EXPECT_EQ(c.hojas[1].tipo, "application/pdf");
    const QString texto = TextoPdf(c.hojas[1].datos);
    for (const QString& esperado : {QStringLiteral("NOTA DE PEDIDO"), QStringLiteral("CLI00001"),
                                    QStringLiteral("ART0001 TORNILLO AUTOPERFORANTE 3/16"),
                                    QStringLiteral("ART0002 TORNILLO AUTOPERFORANTE 1/4"), id.mid(4, 8)})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_EMAILMOV WHERE STATUS = 'OK' AND TC = 'NP' AND IDCOMPROBANTE = '%1' "
                                   "AND CUENTA = 'CLI00001' AND PARA = 'pagos@ejemplo.com.ar'")
                      .arg(id))
                  .toInt(),
              1);

    // The request went with that order: the next one, accepted plainly, opens no mail.
    const int cajas = guion->textos().size();
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    Cliente(QStringLiteral("CLI00001"));
    Linea(QStringLiteral("ART0001"), QStringLiteral("1"), QStringLiteral("100"));
    const QString otro = Clave();
    ASSERT_NE(otro, id);
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(guion->pendientes(), 0) << Mostrados().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(otro)).toInt(), 1)
        << otro.toStdString() << " " << Mostrados().toStdString();
    EXPECT_EQ(guion->textos().size(), cajas) << Mostrados().toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(servidor.Mensajes().size(), 1);
}

}  // namespace
