// Plain text of the RTF fragments the program stores (task descriptions, observations): only
// what printing needs, no formatting. Fragments are often stored without their closing brace.
#include "platform/report/MotorReportes.h"
#include "platform/utilidades/Cp1252.h"

#include <QHash>
#include <QSet>

namespace reporte {

namespace {

// Groups whose text is never shown.
bool DestinoOculto(const QString& palabra) {
    static const QSet<QString> kOcultos = {
        QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"), QStringLiteral("info"),
        QStringLiteral("pict"),    QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("filetbl"), QStringLiteral("revtbl"), QStringLiteral("header"), QStringLiteral("footer")};
    return kOcultos.contains(palabra);
}

// Control words that stand for one character.
const QHash<QString, QChar> kSimbolos = {
    {QStringLiteral("emdash"), QChar(0x2014)},    {QStringLiteral("endash"), QChar(0x2013)},
    {QStringLiteral("bullet"), QChar(0x2022)},    {QStringLiteral("lquote"), QChar(0x2018)},
    {QStringLiteral("rquote"), QChar(0x2019)},    {QStringLiteral("ldblquote"), QChar(0x201C)},
    {QStringLiteral("rdblquote"), QChar(0x201D)},
};

}  // namespace

QString TextoDeRtf(const QString& rtf) {
    // Text that is not RTF is already plain.
    if (!rtf.trimmed().startsWith(QLatin1String("{\\rtf"))) return rtf;

    struct Estado {
        bool oculto = false;
        int uc = 1;  // characters that stand in for each \uN
    };
    QList<Estado> pila;
    Estado actual;
    QString salida;
    QByteArray bytes;  // \'hh run, decoded together
    int saltar = 0;    // fallback characters still to skip after \uN
    const auto vuelca = [&]() {
        if (!bytes.isEmpty()) {
            salida += DeCp1252(bytes);
            bytes.clear();
        }
    };
    const auto agrega = [&](const QString& s) {
        if (actual.oculto) return;
        vuelca();
        salida += s;
    };

    const int n = static_cast<int>(rtf.size());
    for (int i = 0; i < n;) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            pila.append(actual);
            saltar = 0;
            ++i;
            continue;
        }
        if (c == QLatin1Char('}')) {
            if (!pila.isEmpty()) actual = pila.takeLast();
            saltar = 0;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            if (saltar > 0) --saltar;
            else if (!actual.oculto) {
                vuelca();
                salida += c;
            }
            ++i;
            continue;
        }
        // A control word or symbol.
        ++i;
        if (i >= n) break;
        const QChar s = rtf[i];
        if (!s.isLetter() || s.unicode() > 127) {
            ++i;
            if (s == QLatin1Char('\'')) {
                const bool ok = i + 2 <= n;
                bool hexOk = false;
                const int valor = ok ? rtf.mid(i, 2).toInt(&hexOk, 16) : 0;
                if (hexOk) i += 2;
                if (saltar > 0) {
                    --saltar;
                } else if (hexOk && !actual.oculto) {
                    bytes += static_cast<char>(valor);
                }
            } else if (s == QLatin1Char('*')) {
                actual.oculto = true;  // an optional destination: skipped whole
            } else if (s == QLatin1Char('~')) {
                agrega(QString(QChar(0x00A0)));
            } else if (s == QLatin1Char('_')) {
                agrega(QString(QChar(0x2011)));
            } else if (s == QLatin1Char('\\') || s == QLatin1Char('{') || s == QLatin1Char('}')) {
                if (saltar > 0) --saltar;
                else agrega(QString(s));
            } else if (s == QLatin1Char('\r') || s == QLatin1Char('\n')) {
                agrega(QStringLiteral("\n"));  // "\" before a line end is a paragraph
            }
            continue;
        }
        int inicio = i;
        while (i < n && rtf[i].unicode() < 128 && rtf[i].isLetter()) ++i;
        const QString palabra = rtf.mid(inicio, i - inicio);
        bool conParametro = false;
        int parametro = 0;
        inicio = i;
        if (i < n && (rtf[i] == QLatin1Char('-') || rtf[i].isDigit())) {
            ++i;
            while (i < n && rtf[i].isDigit() && i - inicio < 11) ++i;
            parametro = rtf.mid(inicio, i - inicio).toInt(&conParametro);
        }
        if (i < n && rtf[i] == QLatin1Char(' ')) ++i;  // the delimiter belongs to the word

        if (DestinoOculto(palabra)) {
            actual.oculto = true;
        } else if (palabra == QLatin1String("par") || palabra == QLatin1String("line")) {
            agrega(QStringLiteral("\n"));
        } else if (palabra == QLatin1String("tab")) {
            agrega(QStringLiteral("\t"));
        } else if (palabra == QLatin1String("uc") && conParametro) {
            actual.uc = std::max(0, parametro);
        } else if (palabra == QLatin1String("u") && conParametro) {
            const int codigo = parametro < 0 ? parametro + 65536 : parametro;
            if (codigo > 0 && codigo < 65536) agrega(QString(QChar(static_cast<char16_t>(codigo))));
            saltar = actual.uc;
            continue;
        } else if (const auto simbolo = kSimbolos.constFind(palabra); simbolo != kSimbolos.cend()) {
            agrega(QString(simbolo.value()));
        }
        saltar = 0;
    }
    vuelca();
    // The editor's closing \par adds nothing printable.
    while (salida.endsWith(QLatin1Char('\n'))) salida.chop(1);
    return salida;
}

}  // namespace reporte
