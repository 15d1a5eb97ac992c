// The send window: file names of picture addresses, the sender account, the sending to a mail
// server of the test (comment, message, attachments, one or several recipients), each failure
// with its box and log row, F2, and the password kept out of every box, log and row.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

#include "common/CarpetasAisladas.h"
#include "common/Captura.h"
#include "common/mime/LectorMime.h"
#include "mail/BaseCorreo.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/utilidades/CarpetaPropia.h"
#include "platform/utilidades/InfoSistema.h"
#include "platform/vb/ErrorVB.h"
#include "printing/output/SeleccionReporte.h"
#include "routines/puertos/Consultas.h"

namespace {

TEST(NombresDeDirecciones, ArchivoAlFinalDeLaDireccion) {
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("file:///C:/img/logo%20a.gif"), QStringLiteral("logo_a.gif")},
        {QStringLiteral("sin-barra.gif"), QString()},
        {QStringLiteral("file:///x/"), QString()},
        {QStringLiteral("file:///x/a+b.gif"), QStringLiteral("a_b.gif")},
        {QStringLiteral("file:///x/100%25.gif"), QStringLiteral("100%.gif")},
        {QStringLiteral("file:///x/%2541.gif"), QStringLiteral("%41.gif")},
        {QStringLiteral("file:///x/%41-%41.gif"), QStringLiteral("A-A.gif")},
        {QStringLiteral("file:///x/%e1rbol.gif"), QStringLiteral("árbol.gif")},
        {QStringLiteral("file:///x/a%2Fb.gif"), QStringLiteral("a\\b.gif")},
    };
    for (const auto& c : casos) EXPECT_EQ(FrmEnviar::NombreArchivoURL(c.first), c.second) << c.first.toStdString();

    QString texto = QStringLiteral("a+b%20c/d");
    EXPECT_EQ(FrmEnviar::GetStringFile(texto, false), "a+b_c\\d");
    EXPECT_EQ(texto, "a+b c\\d");  // the argument keeps its blanks
    for (const char* malo : {"file:///x/a%zz.gif", "file:///x/a%"}) {
        QString t = QString::fromLatin1(malo);
        EXPECT_THROW(FrmEnviar::NombreArchivoURL(t), vb::ErrorVB) << malo;
    }
}

class Remitente : public BaseCorreo {};

TEST_F(Remitente, FilaDelUsuarioAjustesYCuentaAutomatica) {
    struct Caso {
        const char* nombre;
        bool fila;
        QString proveedor, direccion, nombreVisible, otro;
        QList<QPair<QString, QString>> ajustes;
        CuentaCorreo esperada;
    };
    const QString cifrada = Utilidades::CifraClave(QStringLiteral("p4ss"));
    const QList<Caso> casos = {
        {"gmail fija el puerto", true, QStringLiteral("Gmail"), QStringLiteral("a@gmail.com"), QStringLiteral("Ana"), QString(),
         {{QStringLiteral("email_puerto"), QStringLiteral("587")}},
         {QStringLiteral("Gmail"), QStringLiteral("a@gmail.com"), QStringLiteral("p4ss"), QStringLiteral("Ana"), QString(), QStringLiteral("465")}},
        {"proveedor y puerto de los ajustes", true, QString(), QStringLiteral("b@x.com"), QStringLiteral("Bea"), QString(),
         {{QStringLiteral("email_server"), QStringLiteral("Otro")}, {QStringLiteral("email_puerto"), QStringLiteral("2525")},
          {QStringLiteral("eMail_OtroServer"), QStringLiteral("smtp.x.com")}},
         {QStringLiteral("Otro"), QStringLiteral("b@x.com"), QStringLiteral("p4ss"), QStringLiteral("Bea"), QStringLiteral("smtp.x.com"),
          QStringLiteral("2525")}},
        {"OTRO en mayúsculas", true, QStringLiteral("OTRO"), QStringLiteral("c@x.com"), QString(), QStringLiteral("mail.x.com"), {},
         {QStringLiteral("OTRO"), QStringLiteral("c@x.com"), QStringLiteral("p4ss"), QString(), QStringLiteral("mail.x.com"), QStringLiteral("25")}},
        {"sin fila ni ajustes: la cuenta automática", false, {}, {}, {}, {},
         {{QStringLiteral("email_automatico_usuario"), QStringLiteral("avisos@despliegue.com")},
          {QStringLiteral("email_automatico_servidor"), QStringLiteral("mail.despliegue.com")},
          {QStringLiteral("email_automatico_password"), Utilidades::CifraClave(QStringLiteral("auto"))}},
         {QStringLiteral("Otro"), QStringLiteral("avisos@despliegue.com"), QStringLiteral("auto"), QStringLiteral("Envio Automatico"),
          QStringLiteral("mail.despliegue.com"), QStringLiteral("25")}},
        {"nombre propio sin dirección", true, QString(), QString(), QStringLiteral("Sucursal Norte"), QString(), {},
         {QStringLiteral("Otro"), QString(), QString(), QStringLiteral("Sucursal Norte"), QString(), QStringLiteral("25")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta(QStringLiteral("DELETE FROM TA_USUARIOS"));
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
        if (c.fila)
            Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, EMAIL_SERVER, EMAIL_USUARIO, EMAIL_PASSWORD, EMAIL_NOMBRE, "
                                   "EMAIL_SERVEROTRO) VALUES ('%6', '', '%1', '%2', '%3', '%4', '%5')")
                        .arg(c.proveedor, c.direccion, cifrada, c.nombreVisible, c.otro, UsuarioCorreo()));
        for (const auto& a : c.ajustes) Ajuste(a.first, a.second);
        ReiniciaConfiguracion();
        LiberaFrmEnviar();
        FrmEnviar& w = gFrmEnviar();
        w.Carga();
        const CuentaCorreo& k = w.Cuenta_();
        EXPECT_EQ(k.proveedor.trimmed(), c.esperada.proveedor);
        EXPECT_EQ(k.direccion.trimmed(), c.esperada.direccion);
        EXPECT_EQ(k.clave, c.esperada.clave);
        EXPECT_EQ(k.nombre.trimmed(), c.esperada.nombre);
        EXPECT_EQ(k.otroHost.trimmed(), c.esperada.otroHost);
        EXPECT_EQ(k.puerto.trimmed(), c.esperada.puerto);
    }
}

class Envio : public BaseCorreo {
protected:
    // Two files to attach in a send folder, one with an accent in its name.
    QStringList Adjuntos() {
        const QDir envio(FrmEnviar::CarpetaEnvio());
        const QString a = envio.filePath(QStringLiteral("Listado año.txt"));
        const QString b = envio.filePath(QStringLiteral("factura.pdf"));
        QFile fa(a), fb(b);
        EXPECT_TRUE(fa.open(QIODevice::WriteOnly));
        fa.write("renglón uno\r\n");
        EXPECT_TRUE(fb.open(QIODevice::WriteOnly));
        fb.write(QByteArray("%PDF-1.4\n") + QByteArray(3000, '\x01'));
        return {a, b};
    }
    int Filas() { return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_EMAILMOV")).toInt(); }
    // A new window, script and log, with a recipient and a subject: one case of a table.
    FrmEnviar& VentanaNueva() {
        Ejecuta(QStringLiteral("DELETE FROM V_MA_EMAILMOV"));
        LiberaFrmEnviar();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        FrmEnviar& w = gFrmEnviar();
        w.FijaTexto(QStringLiteral("Para"), QStringLiteral("cliente@ejemplo.com"));
        w.FijaTexto(QStringLiteral("Asunto"), QStringLiteral("x"));
        return w;
    }
    void SinClave() {
        for (const dlg::Mostrado& m : guion->mostrados()) {
            EXPECT_FALSE(m.texto.contains(kClaveCorreo)) << m.texto.toStdString();
            EXPECT_FALSE(m.titulo.contains(kClaveCorreo));
        }
        EXPECT_FALSE(LogErrores().contains(QStringLiteral("cl4ve")));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_EMAILMOV WHERE MENSAJE LIKE '%cl4ve%' OR STATUS LIKE '%cl4ve%' OR "
                                       "PARA LIKE '%cl4ve%' OR DE LIKE '%cl4ve%'"))
                      .toInt(),
                  0);
    }
};

TEST_F(Envio, ComentarioMensajeYAdjuntosLleganYSeRegistran) {
    ServidorSmtpFalso servidor(ServidorSmtpFalso::Modo::StartTls);
    Cuenta(QStringLiteral("127.0.0.1"), servidor.Puerto());
    const QStringList adjuntos = Adjuntos();
    FrmEnviar& w = gFrmEnviar();
    w.FijaTexto(QStringLiteral("De"), QStringLiteral("Mostrador 1"));
    w.FijaTexto(QStringLiteral("Para"), QStringLiteral(" cliente@ejemplo.com; "));
    w.FijaTexto(QStringLiteral("Asunto"), QStringLiteral("Factura de O'Brien"));
    w.FijaTexto(QStringLiteral("Mensaje"), QStringLiteral("<p>Su factura</p>"));
    w.TxtComen->setPlainText(QStringLiteral("Gracias, Sr. O'Brien <y> & cía\nSaludos"));
    w.OptArriba->setChecked(true);
    w.txtAttach->setText(adjuntos.join(QLatin1Char(';')));
    w.TC = QStringLiteral("FC");
    w.idcomprobante = QStringLiteral("0001000000042A");
    w.Cuenta = QStringLiteral("CLI'01");
    w.cmdSend_Click();

    EXPECT_EQ(guion->textos(), QStringList());
    EXPECT_TRUE(w.seEnvio);
    EXPECT_EQ(w.Texto(QStringLiteral("Para")), "cliente@ejemplo.com");
    ASSERT_EQ(w.lstStatus->count(), 1);
    EXPECT_EQ(w.lstStatus->item(0)->text(), "Mensaje enviado!");
    EXPECT_TRUE(w.cmdSend->isEnabled());
    const auto mensajes = servidor.Mensajes();
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_EQ(mensajes[0].desde, "ventas@demo.com");
    EXPECT_EQ(mensajes[0].para, QStringList{QStringLiteral("cliente@ejemplo.com")});
    EXPECT_EQ(servidor.sesiones[0].clave, kClaveCorreo);
    const CorreoLeido c = LeeCorreo(mensajes[0].datos);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.asunto, "Factura de O'Brien");
    EXPECT_EQ(c.deNombre, "Ventas Demo");
    EXPECT_EQ(c.deDireccion, "ventas@demo.com");
    const QString html = c.Html();
    EXPECT_TRUE(html.startsWith(QStringLiteral("Gracias,&nbsp;Sr.&nbsp;O'Brien&nbsp;&lt;y&gt;&nbsp;&amp;&nbsp;cía<br />Saludos<br /><br />"
                                               "<p>Su factura</p><BR /><BR /><BR /><style")))
        << html.toStdString();
    ASSERT_EQ(c.hojas.size(), 3);
    EXPECT_EQ(c.hojas[1].nombre, "Listado año.txt");
    EXPECT_EQ(c.hojas[1].datos, QByteArray("renglón uno\r\n"));
    EXPECT_EQ(c.hojas[2].nombre, "factura.pdf");
    EXPECT_EQ(c.hojas[2].datos.size(), 3009);

    ASSERT_EQ(Filas(), 1);
    const QString fila = QStringLiteral("SELECT %1 FROM V_MA_EMAILMOV");
    EXPECT_EQ(Valor(fila.arg(QStringLiteral("DE"))).toString().trimmed(), "Mostrador 1");
    EXPECT_EQ(Valor(fila.arg(QStringLiteral("PARA"))).toString().trimmed(), "cliente@ejemplo.com");
    EXPECT_EQ(Valor(fila.arg(QStringLiteral("ASUNTO"))).toString().trimmed(), "Factura de O'Brien");
    EXPECT_EQ(Valor(fila.arg(QStringLiteral("MENSAJE"))).toString(),
              "Gracias, Sr. O'Brien <y> & cía\r\nSaludos\r\n\r\n\r\n<p>Su factura</p>");
    EXPECT_EQ(Valor(fila.arg(QStringLiteral("ADJUNTO"))).toString().trimmed(), adjuntos.join(QLatin1Char(';')));
    EXPECT_EQ(Valor(fila.arg(QStringLiteral("STATUS"))).toString().trimmed(), "OK");
    EXPECT_EQ(Valor(fila.arg(QStringLiteral("TC"))).toString().trimmed(), "FC");
    EXPECT_EQ(Valor(fila.arg(QStringLiteral("IDCOMPROBANTE"))).toString().trimmed(), "0001000000042A");
    EXPECT_EQ(Valor(fila.arg(QStringLiteral("CUENTA"))).toString().trimmed(), "CLI'01");
    EXPECT_EQ(Valor(fila.arg(QStringLiteral("CUENTAEMAIL"))).toString().trimmed(), "ventas@demo.com");
    EXPECT_EQ(Valor(fila.arg(QStringLiteral("TIPO"))).toString().trimmed(), "E");
    EXPECT_EQ(Valor(fila.arg(QStringLiteral("USUARIO"))).toString().trimmed(), UsuarioCorreo());
    EXPECT_FALSE(Valor(fila.arg(QStringLiteral("FECHAHORA"))).isNull());
    SinClave();
}

TEST_F(Envio, SeleccionMultipleUnMensajePorDestinatarioYElComentarioUnaVez) {
    struct Caso {
        const char* nombre;
        QStringList elegidos;
        bool cajaEnviado;  // "Mensaje enviado correctamente"
    };
    const QList<Caso> casos = {
        {"dos direcciones", {QStringLiteral("a@ejemplo.com"), QStringLiteral("b@ejemplo.com")}, false},
        {"una dirección", {QStringLiteral("c@ejemplo.com")}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServidorSmtpFalso servidor(ServidorSmtpFalso::Modo::StartTls);
        Cuenta(QStringLiteral("127.0.0.1"), servidor.Puerto());
        Ejecuta(QStringLiteral("DELETE FROM V_MA_EMAILMOV"));
        LiberaFrmEnviar();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        FrmEnviar& w = gFrmEnviar();
        w.MostrarAntes = true;
        w.FijaTexto(QStringLiteral("Para"), QStringLiteral("Seleccion Multiple"));
        w.destinatarios = QStringList{QString()} + c.elegidos;
        w.FijaTexto(QStringLiteral("Mensaje"), QStringLiteral("Cuerpo"));
        w.TxtComen->setPlainText(QStringLiteral("Comentario único"));
        if (c.cajaEnviado) guion->Responde(dlg::vbOK);
        w.cmdSend_Click();
        EXPECT_EQ(guion->textos(), c.cajaEnviado ? QStringList{QStringLiteral("Mensaje enviado correctamente")} : QStringList());
        const auto mensajes = servidor.Mensajes();
        ASSERT_EQ(mensajes.size(), c.elegidos.size());
        for (int i = 0; i < mensajes.size(); ++i) {
            EXPECT_EQ(mensajes[i].para, QStringList{c.elegidos[i]});
            EXPECT_EQ(LeeCorreo(mensajes[i].datos).Html().count(QStringLiteral("Comentario&nbsp;único")), 1);
            const QString fila = QStringLiteral("SELECT MENSAJE FROM V_MA_EMAILMOV WHERE PARA = '%1'").arg(c.elegidos[i]);
            EXPECT_EQ(Valor(fila).toString(), "Comentario único\r\n\r\n\r\nCuerpo");
        }
        EXPECT_EQ(Filas(), c.elegidos.size());
        EXPECT_FALSE(w.Cargada());  // shown for confirmation: the window closes itself
    }
}

TEST_F(Envio, CadaFallaMuestraSuCajaYDejaSuFila) {
    QString cerrado;
    {
        QTcpServer t;
        ASSERT_TRUE(t.listen(QHostAddress::LocalHost, 0));
        cerrado = QString::number(t.serverPort());
    }
    struct Caso {
        const char* nombre;
        bool rechazaLogin = false;
        bool rechazaDestino = false;
        QString puerto;         // "" → the server's
        bool sinHost = false;
        bool adjuntoFaltante = false;
        int respuesta = dlg::vbIgnore;  // to the common error box
        QString titulo, texto;
        QByteArray rechazoDatos = {};   // the server's reply to the message's data
        QString delServidor = {};       // its reply line, which the common error box must carry
        QByteArray rechazoSaludo = {};  // the server's greeting, refusing at once
    };
    const QString rechazo = QStringLiteral("La dirección de correo y/o la contraseña\r\nno son correctas.");
    const QList<Caso> casos = {
        {"login rechazado", true, false, {}, false, false, dlg::vbIgnore, QStringLiteral(" No se envió el correo "), rechazo, {},
         QStringLiteral("535 5.7.8 credenciales rechazadas")},
        {"550 al destinatario", false, true, {}, false, false, dlg::vbIgnore, QStringLiteral(" No se envió el correo "), rechazo, {},
         QStringLiteral("550 5.1.1 buzon inexistente")},
        // Refused after its data: the server's own reply in both boxes, never the client library's.
        {"554 al mensaje", false, false, {}, false, false, dlg::vbIgnore, QStringLiteral(" No se envió el correo. "),
         QStringLiteral("El servidor de correo respondió: 554 5.7.1 Relay denied"), "554 5.7.1 Relay denied",
         QStringLiteral("554 5.7.1 Relay denied")},
        {"554 al saludo", false, false, {}, false, false, dlg::vbIgnore, QStringLiteral(" No se envió el correo. "),
         QStringLiteral("El servidor de correo respondió: 554 5.7.1 Acceso denegado"), {}, QStringLiteral("554 5.7.1 Acceso denegado"),
         "554 5.7.1 Acceso denegado"},
        {"sin servidor", false, false, cerrado, false, false, dlg::vbIgnore, QStringLiteral("Error al enviar correo"),
         QStringLiteral(" No hay conexión a internet. Proceso cancelado.")},
        {"puerto malo", false, false, QStringLiteral("25x"), false, false, dlg::vbIgnore, QStringLiteral("Aviso al Operador"),
         QStringLiteral("Los datos de cuenta no son correctos. Por favor verifique la configuración de su Cuenta")},
        {"servidor vacío", false, false, {}, true, false, dlg::vbIgnore, QStringLiteral(" No se envió el correo. "),
         QStringLiteral("No se indicó el servidor de correo (SMTP).")},
        {"adjunto que no existe", false, false, {}, false, true, dlg::vbIgnore, QStringLiteral(" No se envió el correo. "),
         QStringLiteral("No se encontró el archivo adjunto: ") + QDir(QDir::tempPath()).filePath(QStringLiteral("no-existe.pdf"))},
        {"abandonado en la caja de error", true, false, {}, false, false, dlg::vbAbort, QStringLiteral(" No se envió el correo "), rechazo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServidorSmtpFalso servidor(ServidorSmtpFalso::Modo::StartTls);
        servidor.rechazaLogin = c.rechazaLogin;
        if (c.rechazaDestino) servidor.rechazados.insert(QStringLiteral("cliente@ejemplo.com"));
        servidor.rechazoDatos = c.rechazoDatos;
        servidor.rechazoSaludo = c.rechazoSaludo;
        Cuenta(c.sinHost ? QString() : QStringLiteral("127.0.0.1"), c.puerto.isEmpty() ? servidor.Puerto() : c.puerto);
        FrmEnviar& w = VentanaNueva();
        if (c.adjuntoFaltante) w.txtAttach->setText(QDir(QDir::tempPath()).filePath(QStringLiteral("no-existe.pdf")));
        guion->Responde(dlg::vbOK).Responde(c.respuesta);
        if (c.respuesta == dlg::vbIgnore) guion->Responde(dlg::vbOK);
        w.cmdSend_Click();
        ASSERT_GE(guion->mostrados().size(), 2);
        EXPECT_EQ(guion->mostrados()[0].titulo, c.titulo);
        EXPECT_EQ(guion->mostrados()[0].texto, c.texto);
        if (!c.delServidor.isEmpty()) {
            EXPECT_TRUE(guion->mostrados()[1].texto.startsWith(QLatin1String("Ha ocurrido el Siguiente Error (")));
            EXPECT_TRUE(guion->mostrados()[1].texto.endsWith(QStringLiteral(") El servidor de correo respondió: ") + c.delServidor))
                << guion->mostrados()[1].texto.toStdString();
            if (c.respuesta == dlg::vbIgnore) {
                ASSERT_GE(guion->mostrados().size(), 3);
                EXPECT_EQ(guion->mostrados()[2].texto, QStringLiteral("El servidor de correo respondió: ") + c.delServidor);
            }
            EXPECT_TRUE(Valor(QStringLiteral("SELECT STATUS FROM V_MA_EMAILMOV")).toString().contains(c.delServidor));
        }
        EXPECT_EQ(guion->pendientes(), 0);
        EXPECT_EQ(guion->faltantes(), 0);
        EXPECT_FALSE(w.seEnvio);
        EXPECT_TRUE(servidor.Mensajes().isEmpty());
        ASSERT_EQ(Filas(), 1);
        EXPECT_TRUE(Valor(QStringLiteral("SELECT STATUS FROM V_MA_EMAILMOV")).toString().startsWith(QLatin1String("ERROR: ")));
        // Abandoned, the button stays off; ignored, the failure steps turn it on again.
        EXPECT_EQ(w.cmdSend->isEnabled(), c.respuesta == dlg::vbIgnore);
        SinClave();
    }
}

// A mail takes its attachments and the pictures of its page from the send folders alone: a file
// elsewhere, a link out of them or a path that climbs out stops the sending with its box, and
// nothing reaches the server; a picture of the send's own files goes along as a related part.
TEST_F(Envio, SoloArchivosDeLaCarpetaDeEnvios) {
    ServidorSmtpFalso servidor(ServidorSmtpFalso::Modo::StartTls);
    Cuenta(QStringLiteral("127.0.0.1"), servidor.Puerto());
    const QString envio = FrmEnviar::CarpetaEnvio();
    const auto escribe = [](const QString& ruta, const QByteArray& datos) {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
        f.write(datos);
    };
    const QString ajeno = carpeta.filePath(QStringLiteral("secreto.txt"));
    escribe(ajeno, "no sale");
    const QString enlace = QDir(envio).filePath(QStringLiteral("enlace.txt"));
    ASSERT_TRUE(QFile::link(ajeno, enlace));
    const QString trepa = QDir(envio).filePath(QStringLiteral("../../../../secreto.txt"));
    ASSERT_TRUE(QFileInfo::exists(trepa));
    QImage imagen(8, 8, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    const QString propia = QDir(envio).filePath(QStringLiteral("logo.png"));
    const QString fuera = carpeta.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(imagen.save(propia) && imagen.save(fuera));

    struct Caso {
        const char* nombre;
        QString adjunto;
        QString imagen;  // of the page shown
        bool sale;
    };
    const QList<Caso> casos = {
        {"un archivo de otra carpeta", ajeno, {}, false},
        {"un enlace que sale de la carpeta", enlace, {}, false},
        {"un camino que trepa fuera", trepa, {}, false},
        {"una imagen de otra carpeta", {}, fuera, false},
        {"una imagen propia del envío", {}, propia, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmEnviar& w = VentanaNueva();
        w.txtAttach->setText(c.adjunto);
        if (!c.imagen.isEmpty()) {
            const QString pagina = QDir(envio).filePath(QStringLiteral("pagina.htm"));
            escribe(pagina, "<html><body>Hola<img src=\"" + QUrl::fromLocalFile(c.imagen).toEncoded() + "\"></body></html>");
            w.MostrarAntes = false;
            w.WebBrowser1->setSource(QUrl::fromLocalFile(pagina));
        }
        if (!c.sale) guion->Responde(dlg::vbOK).Responde(dlg::vbIgnore).Responde(dlg::vbOK);
        w.cmdSend_Click();
        if (c.sale) {
            EXPECT_EQ(guion->textos(), QStringList());
            ASSERT_EQ(servidor.Mensajes().size(), 1);
            const CorreoLeido leido = LeeCorreo(servidor.Mensajes().last().datos);
            ASSERT_TRUE(leido.ok);
            EXPECT_TRUE(leido.estructura.contains(QStringLiteral("image/png"))) << leido.estructura.toStdString();
        } else {
            ASSERT_GE(guion->mostrados().size(), 1);
            EXPECT_TRUE(guion->mostrados()[0].texto.contains(QStringLiteral("no está en la carpeta de envíos del programa")))
                << guion->mostrados()[0].texto.toStdString();
            EXPECT_TRUE(servidor.Mensajes().isEmpty());
            EXPECT_FALSE(w.seEnvio);
        }
    }
}

// A file of a send folder goes only while no other user could have changed it since the desk
// wrote it: by every road another could have got at it afterwards (the attachment or a picture
// of the page), the sending stops with its box and nothing reaches the server; untouched, it
// goes as it was written.
TEST_F(Envio, ArchivoQueOtroPudoCambiarNoSale) {
    ServidorSmtpFalso servidor(ServidorSmtpFalso::Modo::StartTls);
    Cuenta(QStringLiteral("127.0.0.1"), servidor.Puerto());
    const QString datos = carpeta.path();
    const QString correos = carpeta_propia::Ruta(QStringLiteral("E-MAILS"));
    const QString aparte = carpeta.filePath(QStringLiteral("aparte"));
    const auto modo = [](const QString& r, mode_t m) { return ::chmod(QFile::encodeName(r).constData(), m) == 0; };
    const auto deOtro = [](const QString& r) { return ::geteuid() == 0 && ::chown(QFile::encodeName(r).constData(), 65534, 65534) == 0; };
    const auto escribe = [](const QString& ruta, const QByteArray& datos) {
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
    };
    struct Caso {
        const char* nombre;
        std::function<bool(const QString& archivo)> ataca;
        bool imagen = false;  // the file is a picture of the page shown, not an attachment
        bool sale = false;
    };
    const QList<Caso> casos = {
        {"sin tocar", [](const QString&) { return true; }, false, true},
        {"imagen sin tocar", [](const QString&) { return true; }, true, true},
        {"carpeta de datos abierta a todos", [&](const QString&) { return modo(datos, 0777); }},
        {"carpeta ENVIOS abierta a todos", [&](const QString&) { return modo(correos + QStringLiteral("/ENVIOS"), 0777); }},
        {"carpeta del envío abierta a todos", [&](const QString& a) { return modo(QFileInfo(a).path(), 0777); }},
        {"imagen en una carpeta abierta a todos", [&](const QString& a) { return modo(QFileInfo(a).path(), 0777); }, true},
        {"archivo que otros pueden escribir", [&](const QString& a) { return modo(a, 0666); }},
        // Moved aside, a link to it put in its place and the file in it replaced.
        {"carpeta de correos cambiada por un enlace",
         [&](const QString& a) {
             return QFile::rename(correos, aparte) && QFile::link(aparte, correos) && escribe(a, "%PDF-1.4 de otro");
         }},
        {"archivo de otro usuario", [&](const QString& a) { return deOtro(a); }},
        {"carpeta del envío de otro usuario", [&](const QString& a) { return deOtro(QFileInfo(a).path()); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(modo(datos, 0700));
        if (QFileInfo(correos).isSymLink()) ASSERT_TRUE(QFile::remove(correos));
        QDir(correos).removeRecursively();
        QDir(aparte).removeRecursively();
        QString archivo = Adjuntos().last();
        QString pagina;
        if (c.imagen) {
            QImage imagen(8, 8, QImage::Format_RGB32);
            imagen.fill(Qt::blue);
            archivo = QFileInfo(archivo).path() + QStringLiteral("/logo.png");
            ASSERT_TRUE(imagen.save(archivo));
            pagina = QFileInfo(archivo).path() + QStringLiteral("/pagina.htm");
            ASSERT_TRUE(escribe(pagina, "<html><body>Hola<img src=\"logo.png\"></body></html>"));
        }
        QFile original(archivo);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray escrito = original.readAll();
        if (!c.ataca(archivo)) continue;  // another owner needs root
        FrmEnviar& w = VentanaNueva();
        if (c.imagen) {
            w.MostrarAntes = false;
            w.WebBrowser1->setSource(QUrl::fromLocalFile(pagina));
        } else {
            w.txtAttach->setText(archivo);
        }
        if (!c.sale) guion->Responde(dlg::vbOK).Responde(dlg::vbIgnore).Responde(dlg::vbOK);
        const qsizetype antes = servidor.Mensajes().size();
        w.cmdSend_Click();
        ASSERT_TRUE(modo(datos, 0700));
        if (c.sale) {
            EXPECT_EQ(guion->textos(), QStringList());
            ASSERT_EQ(servidor.Mensajes().size(), antes + 1);
            const CorreoLeido leido = LeeCorreo(servidor.Mensajes().last().datos);
            ASSERT_TRUE(leido.ok);
            bool hallado = false;
            for (const ParteLeida& h : leido.hojas) hallado = hallado || h.datos == escrito;
            EXPECT_TRUE(hallado) << leido.estructura.toStdString();
            EXPECT_TRUE(w.seEnvio);
        } else {
            ASSERT_GE(guion->mostrados().size(), 1);
            EXPECT_EQ(guion->mostrados()[0].texto, (c.imagen ? QStringLiteral("La imagen ") : QStringLiteral("El archivo adjunto ")) +
                                                       archivo +
                                                       QStringLiteral(" está en una carpeta que otro usuario del equipo pudo cambiar: no se envía."));
            EXPECT_EQ(guion->pendientes(), 0);
            EXPECT_EQ(servidor.Mensajes().size(), antes);
            EXPECT_FALSE(w.seEnvio);
        }
    }
}

// A mail that cannot go for want of a sender (no account anywhere, as on the demo) says what is
// missing in one box, shown or not; nothing is sent, the failure is logged, and the window stays
// with its button on.
TEST_F(Envio, SinRemitenteUnaSolaCaja) {
    for (const bool mostrada : {false, true}) {
        SCOPED_TRACE(mostrada ? "mostrada" : "sin mostrar");
        FrmEnviar& w = VentanaNueva();
        w.MostrarAntes = mostrada;
        if (mostrada) w.show();
        guion->Responde(dlg::vbOK);
        w.cmdSend_Click();
        ASSERT_EQ(guion->mostrados().size(), 1) << guion->textos().join(" | ").toStdString();
        EXPECT_EQ(guion->mostrados()[0].titulo, "Error al enviar correo");
        EXPECT_EQ(guion->mostrados()[0].texto, "Faltan Datos. Verifique su Configuracion\r\nFalta la dirección del remitente.");
        EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbCritical | dlg::vbOKOnly);
        EXPECT_EQ(guion->pendientes(), 0);
        EXPECT_EQ(guion->faltantes(), 0);
        EXPECT_FALSE(w.seEnvio);
        ASSERT_EQ(Filas(), 1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT STATUS FROM V_MA_EMAILMOV")).toString(), "ERROR: Falta la dirección del remitente.");
        EXPECT_TRUE(w.cmdSend->isEnabled());
        EXPECT_TRUE(w.Cargada());
    }
}

TEST_F(Envio, SinDestinatarioNoSeEnviaNada) {
    ServidorSmtpFalso servidor(ServidorSmtpFalso::Modo::StartTls);
    Cuenta(QStringLiteral("127.0.0.1"), servidor.Puerto());
    FrmEnviar& w = gFrmEnviar();
    w.FijaTexto(QStringLiteral("Para"), QStringLiteral("   "));
    w.cmdSend_Click();
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto, "Debe informar la cuenta del destinatario");
    EXPECT_EQ(guion->mostrados()[0].titulo, "Aviso al Operador");
    EXPECT_TRUE(servidor.sesiones.isEmpty());
    EXPECT_EQ(Filas(), 0);
}

TEST_F(Envio, F2EnLaVentanaMostradaEnviaYLaCierra) {
    ServidorSmtpFalso servidor(ServidorSmtpFalso::Modo::StartTls);
    Cuenta(QStringLiteral("127.0.0.1"), servidor.Puerto());
    Ajuste(QStringLiteral("NOMBRE"), QStringLiteral("DISTRIBUIDORA DEMO S.A."));
    FrmEnviar& w = gFrmEnviar();
    QString pie;
    w.GeneraArchivoPie(pie);
    w.MostrarAntes = true;
    w.ArchivoWeb = pie;
    w.FijaTexto(QStringLiteral("De"), QStringLiteral("ventas@demo.com"));
    w.FijaTexto(QStringLiteral("Para"), QStringLiteral("cliente@ejemplo.com"));
    w.FijaTexto(QStringLiteral("Asunto"), QStringLiteral("Su factura (FC 0001000000042A)"));
    w.TxtComen->setPlainText(QStringLiteral("Adjuntamos su factura."));
    w.txtAttach->setText(Adjuntos().last());
    w.show();
    EXPECT_TRUE(w.WebBrowser1->isVisible());
    EXPECT_TRUE(w.WebBrowser1->toPlainText().contains(QLatin1String("DISTRIBUIDORA DEMO S.A."))) << w.WebBrowser1->toPlainText().toStdString();
    Captura(w, QStringLiteral("FrmEnviar"));
    guion->Responde(dlg::vbOK);
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("Mensaje enviado correctamente")});
    EXPECT_EQ(servidor.Mensajes().size(), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Cargada());
}

}  // namespace

namespace {

// The lookup window answered by the test: the statement and the choice it was asked for, the
// addresses it hands back.
class ConsultaRespondida : public Consultas {
public:
    static inline QStringList respuesta;
    static inline QString sentencia, campo;
    static inline bool checks = false;
    void ConsultaSearch(QString sql, QStringList*, const QString&, const QString&, const QString&, const QString&, bool,
                        const QString&) override {
        sentencia = sql;
        campo = CampoDevuelto;
        checks = Checks;
        Valores.clear();
        for (const QString& r : respuesta) Valores << r;
        Checks = false;
        CampoDevuelto.clear();
    }
};

class Ventana : public BaseCorreo {
protected:
    void SetUp() override {
        BaseCorreo::SetUp();
        RegistraConsultas([] { return std::make_unique<ConsultaRespondida>(); });
        LiberaGConsultas();
    }
    void TearDown() override {
        RegistraConsultas([] { return std::make_unique<Lib_ClsCons3>(); });
        LiberaGConsultas();
        InfoSistema::FijaAbridor({});
        BaseCorreo::TearDown();
    }
};

TEST_F(Ventana, ConsultarElegirAdjuntosYAbrirlos) {
    struct Caso {
        const char* nombre;
        QStringList elegidos;
        QString para;
        QStringList lista;
    };
    const QList<Caso> casos = {
        {"una", {QStringLiteral("a@x.com")}, QStringLiteral("a@x.com"), {QString(), QStringLiteral("a@x.com")}},
        {"dos", {QStringLiteral("a@x.com"), QStringLiteral("b@x.com")}, QStringLiteral("Seleccion Multiple"),
         {QString(), QStringLiteral("a@x.com"), QStringLiteral("b@x.com")}},
        // Closed without choosing: the box empties, the list stays as it was.
        {"ninguna", {}, QString(), {QString(), QStringLiteral("a@x.com"), QStringLiteral("b@x.com")}},
    };
    // What the lookup lists: each account's address and its contacts', by name.
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('C1', 'BETA SA')"));
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, MAIL) VALUES ('C1', 'beta@x.com')"));
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, MAIL) VALUES ('C2', '')"));
    Ejecuta(QStringLiteral("INSERT INTO MA_CONTACTOS (IDCONTACTO, CUENTAREL, NOMBRE_Y_APELLIDO, EMAIL) VALUES ('1', 'C1', 'ANA', 'ana@x.com')"));
    Ejecuta(QStringLiteral("INSERT INTO MA_CONTACTOS (IDCONTACTO, CUENTAREL, NOMBRE_Y_APELLIDO, EMAIL) VALUES ('2', 'C1', 'SIN', NULL)"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VT_E_MAIL")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT EMAIL FROM VT_E_MAIL ORDER BY RAZONSOCIAL")).toString().trimmed(), "ana@x.com");

    FrmEnviar& w = gFrmEnviar();
    w.Carga();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        w.txtPara->setText(QStringLiteral("antes@x.com"));
        ConsultaRespondida::respuesta = c.elegidos;
        w.CmdConsultar_Click();
        EXPECT_EQ(ConsultaRespondida::sentencia, "Select * from vt_e_mail order by razonsocial");
        EXPECT_EQ(ConsultaRespondida::campo, "email");
        EXPECT_TRUE(ConsultaRespondida::checks);
        EXPECT_EQ(w.txtPara->text(), c.para);
        EXPECT_EQ(w.destinatarios, c.lista);
    }

    // A chosen file goes along as a copy in a send folder: the box names the copies.
    const QString a = carpeta.filePath(QStringLiteral("uno.txt")), b = carpeta.filePath(QStringLiteral("dos con blanco.txt"));
    for (const QString& f : {a, b}) {
        QFile archivo(f);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(QFileInfo(f).fileName().toUtf8());
    }
    const auto copias = [&] { return w.txtAttach->text().split(QLatin1Char(';')); };
    const auto copiaDe = [&](const QString& copia, const QString& original) {
        QFile c(copia), o(original);
        EXPECT_TRUE(FrmEnviar::EnCarpetaEnvios(copia)) << copia.toStdString();
        EXPECT_TRUE(QFileInfo(copia).fileName().endsWith(QFileInfo(original).fileName())) << copia.toStdString();
        EXPECT_TRUE(c.open(QIODevice::ReadOnly) && o.open(QIODevice::ReadOnly) && c.readAll() == o.readAll()) << copia.toStdString();
        EXPECT_EQ(prueba::Modo(copia), 0600u) << copia.toStdString();
    };
    guion->RespondeArchivo(a + QLatin1Char('|') + b).RespondeArchivo(a).RespondeArchivo(QString(), true).Responde(dlg::vbOK);
    w.cmdBrowse_Click();
    ASSERT_EQ(copias().size(), 2);
    copiaDe(copias()[0], a);
    copiaDe(copias()[1], b);
    w.cmdBrowse_Click();
    ASSERT_EQ(copias().size(), 3);
    copiaDe(copias()[2], a);
    EXPECT_NE(copias()[2], copias()[0]);
    const QString antes = w.txtAttach->text();
    w.cmdBrowse_Click();  // cancelled: the "Error" box, the box unchanged
    EXPECT_EQ(w.txtAttach->text(), antes);
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_EQ(guion->mostrados().last().titulo, "Error");

    QList<QUrl> abiertos;
    InfoSistema::FijaAbridor([&](const QUrl& u) {
        abiertos << u;
        return true;
    });
    w.AbrirAdjunto(b, true);
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_EQ(abiertos[0].toLocalFile(), b);
}

}  // namespace

namespace {

TEST_F(Ventana, EnvioEspecialDeUnaPaginaDeLaCuenta) {
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, MAIL) VALUES ('C1', 'beta@x.com')"));
    Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, EMAIL_USUARIO) VALUES ('%1', '', 'yo@demo.com')")
                .arg(db->gUsuario.isEmpty() ? QStringLiteral("sa") : db->gUsuario));
    db->gUsuario = db->gUsuario.isEmpty() ? QStringLiteral("sa") : db->gUsuario;
    const QString pagina = carpeta.filePath(QStringLiteral("diferencias.htm"));
    QFile f(pagina);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<HTML>\r\n<BODY>Diferencias\r\n</BODY>\n</HTML>\r\n");
    f.close();

    FrmEnviar& w = gFrmEnviar();
    w.EnviarMail_Especial(QStringLiteral("C1"), QString());
    EXPECT_FALSE(w.isVisible());  // no page: nothing shown
    LiberaFrmEnviar();
    FrmEnviar& v = gFrmEnviar();
    v.EnviarMail_Especial(QStringLiteral("C1"), pagina);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.Texto(QStringLiteral("Para")), "beta@x.com");
    EXPECT_EQ(v.Texto(QStringLiteral("De")), "yo@demo.com");
    EXPECT_EQ(v.Texto(QStringLiteral("Mensaje")), "<HTML><BODY>Diferencias</BODY></HTML>");
    // The page goes along as a copy in a send folder.
    EXPECT_TRUE(FrmEnviar::EnCarpetaEnvios(v.txtAttach->text())) << v.txtAttach->text().toStdString();
    EXPECT_EQ(QFileInfo(v.txtAttach->text()).fileName(), "diferencias.htm");
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("Style_CtrlDIFF.css"))));
}

// A file chosen with "..." or a page mailed on its own is never copied into a mail folder another
// user could reach, by every road one could be planted: the "Error" box says which folder and
// why, the attachments box stays empty, nothing is made through what was planted.
TEST_F(Ventana, AdjuntoNuncaEnUnaCarpetaQueOtroAlcance) {
    const QString datos = carpeta.path();
    const QString correos = carpeta_propia::Ruta(QStringLiteral("E-MAILS"));
    const QString otra = carpeta.filePath(QStringLiteral("otra"));
    const QString elegido = carpeta.filePath(QStringLiteral("elegido.htm"));
    {
        QFile f(elegido);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<HTML><BODY>del cliente</BODY></HTML>");
    }
    for (const bool especial : {false, true}) {
        for (const auto& caso : prueba::kAsaltos) {
            SCOPED_TRACE(std::string(caso.nombre) + (especial ? ", envío especial" : ", con \"...\""));
            ::chmod(QFile::encodeName(datos).constData(), 0700);
            if (QFileInfo(correos).isSymLink()) ASSERT_TRUE(QFile::remove(correos));
            QDir(correos).removeRecursively();
            QDir(otra).removeRecursively();
            if (!prueba::Planta(caso.asalto, datos, correos, otra)) continue;  // another owner needs root
            const mode_t antes = prueba::Modo(correos);
            LiberaFrmEnviar();
            guion.reset();
            guion = std::make_unique<dlg::Guion>();
            FrmEnviar& w = gFrmEnviar();
            if (especial) {
                guion->Responde(dlg::vbOK);
                w.EnviarMail_Especial(QStringLiteral("C1"), elegido);
            } else {
                w.Carga();
                guion->RespondeArchivo(elegido).Responde(dlg::vbOK);
                w.cmdBrowse_Click();
            }
            ::chmod(QFile::encodeName(datos).constData(), 0700);
            EXPECT_EQ(w.txtAttach->text(), QString());
            ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(guion->pendientes(), 0);
            EXPECT_EQ(guion->mostrados().last().titulo, "Error");
            EXPECT_TRUE(guion->textos()[0].startsWith(QStringLiteral("No se usa la carpeta "))) << guion->textos()[0].toStdString();
            EXPECT_TRUE(guion->textos()[0].endsWith(QStringLiteral("El correo no se envía.")));
            EXPECT_TRUE(QDir(otra).isEmpty());
            EXPECT_EQ(prueba::Modo(correos), antes);
            LiberaFrmEnviar();
        }
    }
}

}  // namespace

namespace {

// A purchases document's report is selected by its account: an account with an apostrophe is
// read back whole, never as a broken or another selection.
TEST(SeleccionCorreo, CuentaConApostrofeSeLeeEntera) {
    const salida::ResuelveColumna columna = [](const QString& tabla, const QString& campo) -> std::optional<salida::ColumnaReal> {
        if (tabla.compare(QLatin1String("C_MV_CPTE"), Qt::CaseInsensitive) != 0 || campo.compare(QLatin1String("CUENTA"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        return salida::ColumnaReal{QStringLiteral("\"CUENTA\""), true};
    };
    for (const QString& cuenta : {QStringLiteral("PRO00001"), QStringLiteral("PRO'1"), QStringLiteral("X' OR '1'='1")}) {
        SCOPED_TRACE(cuenta.toStdString());
        const salida::CondicionSql c = salida::TraduceSeleccion(FrmEnviar::SeleccionDeCuenta(QStringLiteral(" ") + cuenta + QStringLiteral(" ")), columna);
        EXPECT_EQ(c.sql, QStringLiteral("\"CUENTA\" = ?"));
        EXPECT_EQ(c.valores, QVariantList{cuenta});
    }
}

}  // namespace
