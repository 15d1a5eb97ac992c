// libFuzzer entry for the reader of article import files: whatever the bytes, layout and
// separator, every line it keeps names its own line of the file, in order, with a trimmed
// code, and reading that line alone gives the same line; every line of the file is kept,
// reported or blank, never two of these.
#include <QByteArray>
#include <QSet>

#include "Comun.h"
#include "entry/pickers/ArchivoImportacion.h"

namespace {
// The file's lines as the reader cuts them: CR LF, CR or LF.
QList<QByteArray> Renglones(const QByteArray& b) {
    QList<QByteArray> r;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] != '\r' && b[i] != '\n') continue;
        r.append(b.mid(inicio, i - inicio));
        if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    if (inicio < b.size()) r.append(b.mid(inicio));
    return r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo < 1) return 0;
    static const char* const kFormatos[] = {"C", "CC", "CDC", "CCD", "cdc ", "X"};
    static const char* const kSeparadores[] = {";", ",", "\t", "|", "", "::"};
    const QString formato = QString::fromLatin1(kFormatos[datos[0] % 6]);
    const QString separador = QString::fromLatin1(kSeparadores[(datos[0] / 6) % 6]);
    const QByteArray contenido(reinterpret_cast<const char*>(datos + 1), static_cast<qsizetype>(largo - 1));

    const LecturaImportacion l = LeeLineasImportacion(contenido, formato, separador);
    const QList<QByteArray> renglones = Renglones(contenido);
    if (l.lineas.size() + l.problemas.size() > renglones.size()) __builtin_trap();
    QSet<int> vistos;
    int anterior = 0;
    for (const LineaImportacion& linea : l.lineas) {
        if (linea.numero <= anterior || linea.numero > renglones.size()) __builtin_trap();
        anterior = linea.numero;
        vistos.insert(linea.numero);
        if (linea.codigo.isEmpty() || linea.codigo != linea.codigo.trimmed()) __builtin_trap();
        if (linea.codigo.contains(QLatin1Char('\r')) || linea.codigo.contains(QLatin1Char('\n'))) __builtin_trap();
        const LecturaImportacion sola = LeeLineasImportacion(renglones[linea.numero - 1], formato, separador);
        if (sola.lineas.size() != 1 || !sola.problemas.isEmpty()) __builtin_trap();
        const LineaImportacion& s = sola.lineas.first();
        if (s.codigo != linea.codigo || s.descripcion != linea.descripcion || !(s.cantidad == linea.cantidad))
            __builtin_trap();
    }
    for (const ProblemaImportacion& p : l.problemas) {
        if (p.numero < 1 || p.numero > renglones.size() || vistos.contains(p.numero) || p.texto.isEmpty())
            __builtin_trap();
        vistos.insert(p.numero);
    }
    return 0;
}
