// libFuzzer entry for the mail builder: whatever the names, subject, page and files, the bytes
// are 7-bit, every line ends in CR LF and keeps within the 998 characters a server takes, the
// headers are only the builder's own (nothing typed opens one), the page read back from its
// quoted-printable is the page given, and a recipient list splits into trimmed addresses.
#include <QByteArray>
#include <QSet>

#include "Comun.h"
#include "platform/mailer/MensajeMime.h"

namespace {

QByteArray DesdeQuotedPrintable(const QByteArray& qp) {
    QByteArray r;
    for (qsizetype i = 0; i < qp.size(); ++i) {
        if (qp[i] != '=') {
            r += qp[i];
            continue;
        }
        if (qp.mid(i + 1, 2) == "\r\n") {
            i += 2;
            continue;
        }
        r += static_cast<char>(qp.mid(i + 1, 2).toInt(nullptr, 16));
        i += 2;
    }
    return r;
}

bool CabeceraPropia(const QByteArray& l) {
    static const char* const kNombres[] = {"From:", "To:", "Subject:", "Date:", "Message-ID:", "MIME-Version:",
                                            "Content-Type:", "Content-Transfer-Encoding:"};
    if (l.startsWith(' ') || l.startsWith('\t')) return true;  // a folded line
    for (const char* n : kNombres)
        if (l.startsWith(n)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo < 2) return 0;
    const QString texto = TextoDeEntrada(datos, largo, 1);
    // The text is cut at U+0001 into the fields of one message.
    const QStringList c = texto.split(QChar(1));
    const auto campo = [&c](int i) { return i < c.size() ? c[i] : QString(); };
    mailer::Mensaje m;
    m.deNombre = campo(0);
    m.deDireccion = campo(1);
    m.para = mailer::Destinatarios(campo(2));
    m.asunto = campo(3);
    // The page as a clerk's text: CR LF line ends only, so it reads back byte for byte.
    QString pagina = campo(4);
    pagina.replace(QLatin1String("\r\n"), QLatin1String("\n")).remove(QLatin1Char('\r'));
    pagina.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    m.html = pagina;
    if (!campo(5).isEmpty()) m.adjuntos.append({campo(5), QString(), QString(), QStringLiteral("application/pdf"), campo(6).toUtf8()});
    m.fecha = QDateTime::fromSecsSinceEpoch(1'700'000'000);

    for (const QString& d : m.para)
        if (d.isEmpty() || d != d.trimmed() || d.contains(QLatin1Char(';')) || d.contains(QLatin1Char(',')))
            __builtin_trap();

    const QByteArray bytes = mailer::ArmaMime(m);
    for (const char b : bytes)
        if (static_cast<unsigned char>(b) > 127 || b == 0) __builtin_trap();
    if (bytes.count("\r\n") != bytes.count('\n') || bytes.count("\r\n") != bytes.count('\r')) __builtin_trap();
    for (const QByteArray& l : bytes.split('\n'))
        if (l.size() > 999) __builtin_trap();  // 998 and the CR

    const qsizetype fin = bytes.indexOf("\r\n\r\n");
    if (fin < 0) __builtin_trap();
    for (const QByteArray& l : bytes.left(fin).split('\n'))
        if (!CabeceraPropia(l)) __builtin_trap();
    if (bytes.left(fin).count("\nSubject:") + bytes.startsWith("Subject:") != 1) __builtin_trap();

    // The page part, decoded, is the page (with the line end the builder closes it with).
    const QByteArray marca = "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    const qsizetype desde = bytes.indexOf(marca);
    if (desde < 0) __builtin_trap();
    QByteArray qp = bytes.mid(desde + marca.size());
    const qsizetype frontera = qp.indexOf("\r\n--=_zq_");
    if (frontera >= 0) qp = qp.left(frontera);
    QByteArray esperado = pagina.toUtf8();
    if (!pagina.endsWith(QLatin1Char('\n'))) esperado += "\r\n";
    if (DesdeQuotedPrintable(qp) != esperado) __builtin_trap();
    return 0;
}
