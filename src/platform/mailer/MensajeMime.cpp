/*
 * Builds one mail as a single byte array, from the inside out. ArmaMime writes the headers,
 * encodes the HTML, wraps it with its pictures in a related multipart and wraps that with the
 * attachments in a mixed one, each layer only when it has parts. Every body piece begins with its
 * own Content-Type header, so it fits equally after the mail's headers or after a boundary. No
 * mail data is kept between calls.
 */
#include "platform/mailer/MensajeMime.h"

#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QTimeZone>
#include <QUuid>

namespace mailer {

namespace {

// Decides between plain and encoded forms in headers. CR, LF and other controls count as not
// printable, so a line break in a subject ends up inside base64 instead of raw in the header.
// Empty text passes.
bool EsAsciiImprimible(const QString& t) {
    for (const QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

QByteArray Frontera() {
    // "=_" can't occur in quoted-printable, where "=" is followed by two hex digits or a line
    // break, nor in base64, so no encoded body line can look like this boundary.
    return "=_zq_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + "_" +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

QByteArray TipoDe(const Parte& p) {
    if (!p.tipo.isEmpty()) return p.tipo.toLatin1();
    static const QMimeDatabase base;
    const QMimeType t = base.mimeTypeForFileNameAndData(p.nombre, p.datos);
    return t.isValid() ? t.name().toLatin1() : QByteArray("application/octet-stream");
}

// Header "Content-Type: tipo; name=..." folded before each parameter.
QByteArray CabecerasParte(const Parte& p, bool enLinea) {
    QByteArray r = "Content-Type: " + TipoDe(p);
    if (!p.nombre.isEmpty()) r += ";\r\n " + ParametroNombre("name", p.nombre);
    r += "\r\nContent-Transfer-Encoding: base64\r\n";
    if (!p.contentId.isEmpty()) r += "Content-ID: <" + p.contentId.toUtf8() + ">\r\n";
    if (!p.ubicacion.isEmpty()) r += "Content-Location: " + PalabraCodificada(p.ubicacion) + "\r\n";
    r += QByteArray("Content-Disposition: ") + (enLinea ? "inline" : "attachment");
    if (!p.nombre.isEmpty()) r += ";\r\n " + ParametroNombre("filename", p.nombre);
    r += "\r\n\r\n";
    r += Base64EnLineas(p.datos);
    return r;
}

// The body always ends in a line break of its own: the one before a boundary belongs to it.
QByteArray ParteHtml(const QString& html) {
    const QString cuerpo = html.endsWith(QLatin1Char('\n')) ? html : html + QStringLiteral("\r\n");
    return "Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" +
           QuotedPrintable(cuerpo.toUtf8());
}

QByteArray Multiparte(const QByteArray& subtipo, const QList<QByteArray>& partes, const QByteArray& extra = {}) {
    // A fresh boundary per call keeps a related part nested in a mixed one from ending the outer
    // part.
    const QByteArray b = Frontera();
    QByteArray r = "Content-Type: multipart/" + subtipo + ";\r\n boundary=\"" + b + "\"" + extra + "\r\n\r\n";
    for (const QByteArray& p : partes) r += "--" + b + "\r\n" + p + "\r\n";
    r += "--" + b + "--\r\n";
    return r;
}

QByteArray Direccion(const QString& nombre, const QString& direccion) {
    // No character of an address may end the header or open another; headers stay 7-bit (an
    // address the envelope refuses is never sent anyway).
    QString limpia;
    for (const QChar ch : direccion.trimmed())
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F && ch != u'<' && ch != u'>') limpia += ch;
    const QByteArray d = "<" + limpia.toUtf8() + ">";
    const QString n = nombre.trimmed();
    if (n.isEmpty()) return d;
    if (EsAsciiImprimible(n)) {
        QString q = n;
        // Backslashes go first: done second, the ones just added before quotes would be doubled.
        q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return "\"" + q.toLatin1() + "\" " + d;
    }
    return PalabraCodificada(n) + " " + d;
}

QByteArray FechaRfc(QDateTime f) {
    if (!f.isValid()) f = QDateTime::currentDateTime();
    // Minutes east of UTC, split by absolute value with the sign apart: -10800 s gives -180,
    // written "-0300"; 19800 s gives 330, written "+0530".
    const int desvio = f.offsetFromUtc() / 60;
    const QLocale c = QLocale::c();
    QByteArray zona = desvio < 0 ? "-" : "+";
    zona += QByteArray::number(qAbs(desvio) / 60).rightJustified(2, '0') + QByteArray::number(qAbs(desvio) % 60).rightJustified(2, '0');
    // The C locale keeps day and month names in English, as the mail date format demands, whatever
    // the user's language.
    return c.toString(f, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")).toLatin1() + zona;
}

}  // namespace

QByteArray QuotedPrintable(const QByteArray& texto) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray r;
    QByteArray linea;
    auto corta = [&](const QByteArray& trozo) {
        // Soft break so no line passes 76 characters (the "=" included); a blank left at the
        // end of a line would be dropped by the reader, so it goes encoded.
        if (linea.size() + trozo.size() > 73) {
            if (linea.endsWith(' ') || linea.endsWith('\t')) {
                const char c = linea.back();
                linea.chop(1);
                linea += c == ' ' ? "=20" : "=09";
            }
            r += linea + "=\r\n";
            linea.clear();
        }
        linea += trozo;
    };
    // LF and CR LF both come out as CR LF; a CR elsewhere in a line is encoded as "=0D". Text
    // ending in LF yields a last empty entry, which keeps the final break.
    const QList<QByteArray> lineas = texto.split('\n');
    for (int i = 0; i < lineas.size(); ++i) {
        QByteArray l = lineas[i];
        if (l.endsWith('\r')) l.chop(1);
        for (int j = 0; j < l.size(); ++j) {
            const unsigned char c = static_cast<unsigned char>(l[j]);
            const bool final = j == l.size() - 1;
            // A dot opening an input line becomes "=2E", since a line with a lone dot ends the
            // message in SMTP. A blank closing a line is encoded because transport may strip it.
            const bool literal = (c >= 33 && c <= 126 && c != '=' && !(c == '.' && j == 0)) ||
                                 ((c == ' ' || c == '\t') && !final);
            if (literal)
                corta(QByteArray(1, static_cast<char>(c)));
            else
                corta(QByteArray{"="} + hex[c >> 4] + hex[c & 15]);
        }
        r += linea;
        linea.clear();
        if (i < lineas.size() - 1) r += "\r\n";
    }
    return r;
}

QByteArray Base64EnLineas(const QByteArray& datos) {
    const QByteArray b = datos.toBase64();
    QByteArray r;
    // 76 is a multiple of 4, so each full line decodes by itself to 57 bytes. Empty data gives no
    // lines.
    for (int i = 0; i < b.size(); i += 76) r += b.mid(i, 76) + "\r\n";
    return r;
}

QByteArray PalabraCodificada(const QString& texto) {
    if (EsAsciiImprimible(texto)) return texto.toLatin1();
    // Whole characters per word, at most 36 bytes each (48 in base64), folded between words,
    // so the first line keeps within 78 characters after its header name.
    QList<QByteArray> palabras;
    QByteArray actual;
    for (int i = 0; i < texto.size(); ++i) {
        // A surrogate pair is taken as one character; converted apart, its halves would not be
        // valid UTF-8.
        int largo = texto[i].isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QByteArray c = texto.mid(i, largo).toUtf8();
        i += largo - 1;
        // 36 bytes make 48 in base64, plus 12 of markers: 60, which after "Content-Location: "
        // (18) gives exactly 78. A character takes at most 4 bytes, so the word closed here is
        // never empty.
        if (actual.size() + c.size() > 36) {
            palabras << actual;
            actual.clear();
        }
        actual += c;
    }
    if (!actual.isEmpty()) palabras << actual;
    QByteArray r;
    for (const QByteArray& p : palabras) {
        // Readers drop the blank between adjacent encoded words, so the fold adds no space to the
        // text.
        if (!r.isEmpty()) r += "\r\n ";
        r += "=?UTF-8?B?" + p.toBase64() + "?=";
    }
    return r;
}

QByteArray ParametroNombre(const QByteArray& parametro, const QString& valor) {
    if (EsAsciiImprimible(valor)) {
        QString q = valor;
        q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return parametro + "=\"" + q.toLatin1() + "\"";
    }
    // RFC 2231, split into numbered sections so each line stays short.
    const QByteArray codificado = valor.toUtf8().toPercentEncoding("", "'()*");
    QList<QByteArray> trozos;
    for (int i = 0; i < codificado.size();) {
        int n = qMin<int>(48, codificado.size() - i);
        // Never split a %XX escape.
        while (n > 0 && i + n < codificado.size() && (codificado[i + n - 1] == '%' || (n > 1 && codificado[i + n - 2] == '%'))) --n;
        trozos << codificado.mid(i, n);
        i += n;
    }
    if (trozos.size() == 1) return parametro + "*=UTF-8''" + trozos.first();
    QByteArray r;
    for (int i = 0; i < trozos.size(); ++i) {
        if (i) r += ";\r\n ";
        // Sections count from 0 and only the first names the charset: "filename*0*=UTF-8''...",
        // then "filename*1*=...".
        r += parametro + "*" + QByteArray::number(i) + "*=" + (i == 0 ? QByteArray("UTF-8''") : QByteArray()) + trozos[i];
    }
    return r;
}

QStringList Destinatarios(const QString& texto) {
    QStringList r;
    // "uno;, dos" gives "uno" and "dos". Order and duplicates are kept, and entries are not
    // checked as addresses.
    for (const QString& p : QString(texto).replace(QLatin1Char(','), QLatin1Char(';')).split(QLatin1Char(';'))) {
        const QString t = p.trimmed();
        if (!t.isEmpty()) r << t;
    }
    return r;
}

QByteArray ArmaMime(const Mensaje& m) {
    QByteArray r;
    r += "From: " + Direccion(m.deNombre, m.deDireccion) + "\r\n";
    QByteArray para;
    for (const QString& d : m.para) para += (para.isEmpty() ? "" : ",\r\n ") + Direccion(QString(), d);
    if (!para.isEmpty()) r += "To: " + para + "\r\n";
    r += "Subject: " + PalabraCodificada(m.asunto) + "\r\n";
    r += "Date: " + FechaRfc(m.fecha) + "\r\n";
    QString dominio = m.deDireccion.section(QLatin1Char('@'), 1).trimmed();
    // Without an "@", or with a domain that isn't printable ASCII, a fixed domain keeps the
    // Message-ID well formed.
    if (dominio.isEmpty() || !EsAsciiImprimible(dominio)) dominio = QStringLiteral("zelquor.invalid");
    r += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + dominio.toLatin1() + ">\r\n";
    r += "MIME-Version: 1.0\r\n";

    QByteArray cuerpo = ParteHtml(m.html);
    if (!m.relacionadas.isEmpty()) {
        // The HTML must come first: readers take the first part of a related multipart as the page
        // the others serve.
        QList<QByteArray> partes{cuerpo};
        for (const Parte& p : m.relacionadas) partes << CabecerasParte(p, true);
        cuerpo = Multiparte("related", partes, ";\r\n type=\"text/html\"");
    }
    if (!m.adjuntos.isEmpty()) {
        QList<QByteArray> partes{cuerpo};
        for (const Parte& p : m.adjuntos) partes << CabecerasParte(p, false);
        cuerpo = Multiparte("mixed", partes);
    }
    // No blank line goes before the body: its Content-Type continues the mail's headers, and the
    // blank line that ends them comes from the body itself.
    r += cuerpo;
    return r;
}

}  // namespace mailer
