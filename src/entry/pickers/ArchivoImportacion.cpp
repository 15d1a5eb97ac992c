/*
 * Turns the raw bytes of an import into article lines plus a list of the lines that could not be
 * read. The bytes are cut into lines first and decoded afterwards, one line at a time; the layout
 * code then decides which field is the code, the description or the quantity. One bad line does
 * not stop the reading: it goes to the problems and the next one follows. The file routine only
 * adds the opening and reading of the file, so the parsing can be run on bytes alone.
 */
#include "entry/pickers/ArchivoImportacion.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Utilidades.h"

namespace {

// CR LF, CR alone and LF alone all end a line; a final line end opens no further line.
QList<QByteArray> Renglones(const QByteArray& contenido) {
    QList<QByteArray> r;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < contenido.size(); ++i) {
        const char c = contenido[i];
        if (c != '\r' && c != '\n') continue;
        r.append(contenido.mid(inicio, i - inicio));
        // CR LF counts as one end; taken as two, it would add an empty line and shift the line
        // numbers reported. "A", CR, LF, "B" gives two lines, B being number 2.
        if (c == '\r' && i + 1 < contenido.size() && contenido[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    if (inicio < contenido.size()) r.append(contenido.mid(inicio));
    return r;
}

QString Limpio(const QString& campo) { return Utilidades::LimpiaTexto(campo).trimmed(); }

}  // namespace

LecturaImportacion LeeLineasImportacion(const QByteArray& contenido, const QString& Formato, const QString& Separador) {
    // The pattern allows one decimal mark and no thousands mark: "12,5" passes, "1.234,5" does
    // not. It also matches a lone sign or mark such as "-", hence the separate test for a digit
    // below.
    static const QRegularExpression kNumero(QStringLiteral("^[+-]?[0-9]*([.,][0-9]*)?$"));
    LecturaImportacion l;
    const QString formato = Formato.trimmed().toUpper();
    const QList<QByteArray> renglones = Renglones(contenido);
    for (int n = 0; n < renglones.size(); ++n) {
        const QString texto = DeCp1252(renglones[n]);
        const int numero = n + 1;
        // Skipped after its number was taken, so the numbers in the problems still match the
        // file's own lines.
        if (texto.trimmed().isEmpty()) continue;
        LineaImportacion linea;
        linea.numero = numero;
        QString cantidad;
        // Without a separator there is nothing to cut at, so the whole line is the code, whatever
        // the layout says, and the quantity stays 0.
        if (formato == u"C" || Separador.isEmpty()) {
            linea.codigo = Limpio(texto);
        } else {
            const QStringList campos = texto.split(Separador, Qt::KeepEmptyParts);
            // "CCD" may leave out its description; the other layouts need every field they read.
            const int necesarios = formato == u"CDC" ? 3 : 2;
            // Empty fields are kept by the split and count here, so an empty middle field doesn't
            // move the later ones. Fields beyond those the layout reads are ignored.
            if (campos.size() < necesarios) {
                l.problemas.append({numero, QStringLiteral("Línea %1: faltan campos").arg(numero)});
                continue;
            }
            if (formato == u"CDC") {
                linea.codigo = Limpio(campos[0]);
                linea.descripcion = Limpio(campos[1]);
                cantidad = Limpio(campos[2]);
            } else if (formato == u"CCD") {
                cantidad = Limpio(campos[0]);
                linea.codigo = Limpio(campos[1]);
                if (campos.size() > 2) linea.descripcion = Limpio(campos[2]);
            } else {
                linea.codigo = Limpio(campos[0]);
                cantidad = Limpio(campos[1]);
            }
        }
        // A line without a code is dropped without a problem, even if its quantity is not a
        // number, because this test comes first.
        if (linea.codigo.isEmpty()) continue;
        if (!cantidad.isEmpty()) {
            if (!kNumero.match(cantidad).hasMatch() || !cantidad.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
                l.problemas.append({numero, QStringLiteral("Línea %1: la cantidad \"%2\" no es un número").arg(numero).arg(cantidad)});
                continue;
            }
            linea.cantidad = Utilidades::ValorMoneda(cantidad);
        }
        l.lineas.append(linea);
    }
    return l;
}

bool LeeArchivoImportacion(const QString& ruta, const QString& Formato, const QString& Separador,
                           LecturaImportacion& lectura, QString* error) {
    QFile f(ruta);
    // On failure lectura keeps what it held before the call.
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    lectura = LeeLineasImportacion(f.readAll(), Formato, Separador);
    return true;
}
