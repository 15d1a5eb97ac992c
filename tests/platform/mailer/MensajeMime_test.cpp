// The mail's bytes as a reader's program parses them (GMime): headers with accents, the HTML
// body, related pictures and attachments, and no line longer than the standard allows.
#include <gtest/gtest.h>

#include "common/mime/LectorMime.h"
#include "platform/mailer/MensajeMime.h"

namespace {

using mailer::Mensaje;
using mailer::Parte;

// Repeatable binary data. The step of 7 shares no factor with 256, so any 256 bytes in a row hold
// every byte value, including zero, CR and LF; the pieces of 300 and 5000 bytes therefore test the
// transfer encoding in full.
QByteArray Bytes(int n, char semilla) {
    QByteArray b;
    for (int i = 0; i < n; ++i) b += static_cast<char>((semilla + i * 7) & 0xFF);
    return b;
}

// Length of the longest line without its line break: "abc\r\nde" gives 3. The CR is taken off
// because the split is made at LF alone.
int LineaMasLarga(const QByteArray& mime) {
    int mayor = 0;
    for (const QByteArray& l : mime.split('\n')) mayor = qMax(mayor, static_cast<int>(l.size()) - (l.endsWith('\r') ? 1 : 0));
    return mayor;
}

TEST(MensajeMime, SeLeeIgualConAcentosImagenYAdjuntos) {
    // 900 letters with no blank between them force breaks inside a word, and the tail adds "=" and
    // accented letters, which must be escaped.
    const QString largo = QStringLiteral("<p>") + QString(900, QLatin1Char('x')) + QStringLiteral(" señal = 100% ñandú</p>");
    struct Caso {
        const char* nombre;
        QString asunto, deNombre, html;
        QList<Parte> relacionadas, adjuntos;
        const char* estructura;
    };
    // The expected structure writes a container as type[children]. Containers appear when there is
    // something to hold: the body alone is plain text/html, pictures wrap it in multipart/related,
    // and attachments wrap that in multipart/mixed.
    const QList<Caso> casos = {
        {"solo html", QStringLiteral("Factura FC 0001"), QStringLiteral("Ventas"), QStringLiteral("<b>Hola</b>"), {}, {}, "text/html"},
        {"acentos y línea larga", QStringLiteral("Facturación electrónica — año 2026 ñandú"), QStringLiteral("José Pérez"), largo, {}, {},
         "text/html"},
        {"imagen relacionada", QStringLiteral("Con logo"), QString(), QStringLiteral("<img src=\"cid:logo.gif0\">"),
         {Parte{QStringLiteral("logo.gif"), QStringLiteral("logo.gif0"), QStringLiteral("logo.gif"), QStringLiteral("image/gif"), Bytes(300, 3)}},
         {}, "multipart/related[text/html,image/gif]"},
        {"dos adjuntos y una imagen", QStringLiteral("Adjuntos ñ"), QStringLiteral("Cía. \"Demo\""), largo,
         {Parte{QStringLiteral("logo.png"), QStringLiteral("logo.png0"), QString(), QStringLiteral("image/png"), Bytes(100, 9)}},
         {Parte{QStringLiteral("Factura año 2026 número 0001-00000042 con un nombre bien largo.pdf"), {}, {}, QStringLiteral("application/pdf"),
                Bytes(5000, 1)},
          Parte{QStringLiteral("notas.txt"), {}, {}, QStringLiteral("text/plain"), QByteArray("renglón\r\n.punto\r\n")}},
         "multipart/mixed[multipart/related[text/html,image/png],application/pdf,text/plain]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Mensaje m;
        m.deNombre = c.deNombre;
        m.deDireccion = QStringLiteral("ventas@demo.com.ar");
        m.para = {QStringLiteral("uno@ejemplo.com"), QStringLiteral("dos@ejemplo.com")};
        m.asunto = c.asunto;
        m.html = c.html;
        m.relacionadas = c.relacionadas;
        m.adjuntos = c.adjuntos;
        const QByteArray mime = mailer::ArmaMime(m);
        // 78 characters without the line break, counted over headers and bodies alike.
        EXPECT_LE(LineaMasLarga(mime), 78);
        // Accents in headers and bodies, and the binary parts, must travel encoded in 7-bit
        // characters.
        for (const char ch : mime) ASSERT_LT(static_cast<unsigned char>(ch), 128) << "8-bit byte in the message";

        // From here on the checks use what the parser understood, not the raw bytes, so a
        // different but equivalent encoding would still pass.
        const CorreoLeido l = LeeCorreo(mime);
        ASSERT_TRUE(l.ok);
        EXPECT_EQ(l.asunto, c.asunto);
        EXPECT_EQ(l.deNombre, c.deNombre);
        EXPECT_EQ(l.deDireccion, "ventas@demo.com.ar");
        EXPECT_EQ(l.para, QStringList({QStringLiteral("uno@ejemplo.com"), QStringLiteral("dos@ejemplo.com")}));
        EXPECT_FALSE(l.fecha.isEmpty());
        // The identifier takes its domain from the sender's address.
        EXPECT_TRUE(l.messageId.endsWith(QLatin1String("@demo.com.ar"))) << l.messageId.toStdString();
        EXPECT_EQ(l.estructura, QString::fromLatin1(c.estructura));
        // The body ends in a line break of its own.
        EXPECT_EQ(l.Html().toStdString(), (c.html + QStringLiteral("\r\n")).toStdString());
        // The leaves come in a fixed order: body, related pictures, attachments. The indexes below
        // rely on it, so a wrong count stops the test here.
        ASSERT_EQ(l.hojas.size(), 1 + c.relacionadas.size() + c.adjuntos.size());
        EXPECT_EQ(l.hojas[0].charset.toUpper(), "UTF-8");
        EXPECT_EQ(l.hojas[0].codificacion, "quoted-printable");
        for (int i = 0; i < c.relacionadas.size(); ++i) {
            // Leaf 0 is the body, so the pictures start at 1.
            const ParteLeida& h = l.hojas[1 + i];
            // The HTML refers to a picture by this identifier (cid:logo.gif0), so it must come
            // back unchanged for the picture to show.
            EXPECT_EQ(h.contentId, c.relacionadas[i].contentId);
            EXPECT_EQ(h.ubicacion, c.relacionadas[i].ubicacion);
            EXPECT_EQ(h.nombre, c.relacionadas[i].nombre);
            EXPECT_EQ(h.disposicion, "inline");
            EXPECT_EQ(h.datos, c.relacionadas[i].datos);
        }
        for (int i = 0; i < c.adjuntos.size(); ++i) {
            // Attachments follow the pictures: in the last case, with one picture, they are leaves
            // 2 and 3.
            const ParteLeida& h = l.hojas[1 + c.relacionadas.size() + i];
            EXPECT_EQ(h.nombre, c.adjuntos[i].nombre);
            EXPECT_EQ(h.disposicion, "attachment");
            // Base64 is expected for the text file too, so its CRLFs and the line starting with a
            // dot come back byte for byte.
            EXPECT_EQ(h.codificacion, "base64");
            EXPECT_EQ(h.tipo, c.adjuntos[i].tipo);
            EXPECT_EQ(h.datos, c.adjuntos[i].datos);
        }
    }
}

// The same message is built twice, so the identifier cannot depend on the content alone. Subject
// and body are left unset, which must still give a readable mail.
TEST(MensajeMime, DosMensajesNoCompartenIdentificador) {
    Mensaje m;
    m.deDireccion = QStringLiteral("a@b.com");
    m.para = {QStringLiteral("c@d.com")};
    EXPECT_NE(LeeCorreo(mailer::ArmaMime(m)).messageId, LeeCorreo(mailer::ArmaMime(m)).messageId);
}

// Blanks around an address are trimmed and empty pieces dropped, so a trailing ";" or a text made
// of separators adds no recipient.
TEST(MensajeMime, DestinatariosSeparadosPorPuntoYComaOComa) {
    const QList<QPair<QString, QStringList>> casos = {
        {QStringLiteral("a@x.com"), {QStringLiteral("a@x.com")}},
        {QStringLiteral(" a@x.com ; b@x.com,c@x.com; "), {QStringLiteral("a@x.com"), QStringLiteral("b@x.com"), QStringLiteral("c@x.com")}},
        {QStringLiteral(";;, ,"), {}},
        {QString(), {}},
    };
    for (const auto& c : casos) EXPECT_EQ(mailer::Destinatarios(c.first), c.second) << c.first.toStdString();
}

TEST(MensajeMime, QuotedPrintableCortaYCodifica) {
    // A blank at the end of a line is encoded because mail transport may strip it, and a leading
    // dot because SMTP gives it a meaning of its own. A lone LF becomes CRLF, and ñ is written as
    // its two UTF-8 bytes.
    const QList<QPair<QByteArray, QByteArray>> casos = {
        {"a=b", "a=3Db"},
        {"fin ", "fin=20"},
        {".linea", "=2Elinea"},
        {"uno\r\ndos\nt", "uno\r\ndos\r\nt"},
        {QString::fromUtf8("ñ").toUtf8(), "=C3=B1"},
    };
    for (const auto& c : casos) EXPECT_EQ(mailer::QuotedPrintable(c.first), c.second) << c.first.toStdString();
    const QByteArray largo = mailer::QuotedPrintable(QByteArray(200, 'z'));
    // Lines of quoted-printable hold at most 76 characters including the closing "=", so 200
    // letters need three lines and two soft breaks.
    EXPECT_EQ(largo.count("=\r\n"), 2);
    // Taking out the soft breaks must give back the input. The copy is needed because replace
    // changes the array it is called on.
    EXPECT_EQ(QByteArray(largo).replace("=\r\n", ""), QByteArray(200, 'z'));
}

}  // namespace
