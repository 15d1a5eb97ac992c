/*
 * Reads and writes INI settings by treating the whole file as a list of lines. Lee loads it afresh
 * for each read or write, and nothing is kept between calls. Readers and the writer share the same
 * name searches, so GrabaValorIni changes the very line that LeeValorIni would return. A write
 * edits the list in memory and then replaces the file in one go through archivo_privado::Graba.
 */
#include "platform/utilidades/ArchivoIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include "platform/utilidades/ArchivoPrivado.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"

namespace {

// The lines without their ends, and whether the file began with the UTF-8 mark, which a write
// needs to keep the encoding.
struct Contenido {
    QStringList lineas;
    bool utf8 = false;
};

Contenido Lee(const QString& ruta) {
    Contenido c;
    QFile f(ruta);
    // No lines, just as an empty file gives, so callers need no separate case for a missing one.
    if (!f.open(QIODevice::ReadOnly)) return c;
    QByteArray b = f.readAll();
    QString texto;
    if (b.startsWith("\xEF\xBB\xBF")) {
        c.utf8 = true;
        texto = QString::fromUtf8(b.mid(3));
    } else {
        texto = DeCp1252(b);
    }
    c.lineas = texto.split(QLatin1Char('\n'));
    for (QString& l : c.lineas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // Text ending in a line break splits into one extra empty piece: "a\r\nb\r\n" gives "a", "b"
    // and "". Only that one is dropped, so blank lines at the end survive a rewrite without
    // growing in number.
    if (!c.lineas.isEmpty() && c.lineas.back().isEmpty()) c.lineas.removeLast();
    return c;
}

// The section name of a "[name]" line.
std::optional<QString> NombreSeccion(const QString& linea) {
    const QString t = linea.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return std::nullopt;
    const int fin = t.indexOf(QLatin1Char(']'));
    if (fin < 0) return std::nullopt;
    // What follows the first "]" is ignored: "[ Red ] x" gives "Red". "[]" gives an empty name,
    // not nullopt, so it still ends the section before it.
    return t.mid(1, fin - 1).trimmed();
}

bool EsComentario(const QString& linea) {
    const QString t = linea.trimmed();
    return t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// The key of a "key=value" line.
std::optional<QString> NombreClave(const QString& linea) {
    if (EsComentario(linea)) return std::nullopt;
    const int igual = linea.indexOf(QLatin1Char('='));
    if (igual < 0) return std::nullopt;
    return linea.left(igual).trimmed();
}

QString ValorDeLinea(const QString& linea) {
    // Split at the first "=", as NombreClave does: "a=b=c" has the value "b=c".
    QString v = linea.mid(linea.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) ||
                          (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    return v;
}


// [inicio, fin) of the lines of the first section with that name; inicio is its header.
std::optional<std::pair<int, int>> BuscaSeccion(const QStringList& lineas, const QString& seccion) {
    for (int i = 0; i < lineas.size(); ++i) {
        const auto n = NombreSeccion(lineas[i]);
        if (!n || !IgualTexto(n->trimmed(), seccion.trimmed())) continue;
        // The range runs to the next header of whatever name, or to the end of the list: [A], x=1,
        // [B] gives (0, 2) for A. A second [A] further down is not looked at.
        int fin = i + 1;
        while (fin < lineas.size() && !NombreSeccion(lineas[fin])) ++fin;
        return std::make_pair(i, fin);
    }
    return std::nullopt;
}

QString TextoValor(QString valor) {
    // The pair goes first so that CR LF becomes one blank, not two. Breaks are replaced before the
    // quote test because one at the end turns into an outer blank, which needs quotes to survive
    // reading.
    valor.replace(QLatin1String("\r\n"), QLatin1String(" "));
    valor.replace(QLatin1Char('\r'), QLatin1Char(' '));
    valor.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The reader drops outer blanks and one pair of outer quotes: a value that has either is
    // written inside quotes of its own, so it reads back as written.
    const bool conComillas = valor.size() >= 2 && ((valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"'))) ||
                                                   (valor.startsWith(QLatin1Char('\'')) && valor.endsWith(QLatin1Char('\''))));
    if (valor != valor.trimmed() || conComillas) valor = QLatin1Char('"') + valor + QLatin1Char('"');
    return valor;
}

// A key line is "key=value"; a key with "=", a line break, or the look of a comment or a
// section header would be read back as something else.
bool ClaveGuardable(const QString& clave) {
    const QString k = clave.trimmed();
    return !k.isEmpty() && !k.contains(QLatin1Char('=')) && !k.contains(QLatin1Char('\r')) && !k.contains(QLatin1Char('\n')) &&
           !k.startsWith(QLatin1Char(';')) && !k.startsWith(QLatin1Char('#')) && !k.startsWith(QLatin1Char('['));
}

// The reader ends a name at the first "]", so "a]b" would come back as "a".
bool SeccionGuardable(const QString& seccion) {
    const QString s = seccion.trimmed();
    return !s.isEmpty() && !s.contains(QLatin1Char(']')) && !s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n'));
}

}  // namespace

QString ArchivoIni::RutaArchivo(const QString& archivo) { return rutas::ArchivoParaLeer(archivo); }

QString ArchivoIni::LeeValorIni(const QString& archivo, const QString& seccion, const QString& clave,
                                const QString& defecto) {
    const Contenido c = Lee(RutaArchivo(archivo));
    const auto s = BuscaSeccion(c.lineas, seccion);
    if (!s) return defecto;
    for (int i = s->first + 1; i < s->second; ++i) {
        const auto k = NombreClave(c.lineas[i]);
        if (k && IgualTexto(k->trimmed(), clave.trimmed())) return ValorDeLinea(c.lineas[i]);
    }
    return defecto;
}

bool ArchivoIni::GrabaValorIni(const QString& archivo, const QString& seccion, const QString& clave,
                               const QString& valor) {
    if (!SeccionGuardable(seccion) || !ClaveGuardable(clave)) return false;
    // The two paths can differ; the whole content read from the first is then written to the
    // second with the change in it.
    const QString lectura = RutaArchivo(archivo);
    const QString escritura = rutas::ArchivoParaEscribir(archivo);
    Contenido c = Lee(lectura);
    const QString linea = clave.trimmed() + QLatin1Char('=') + TextoValor(valor);

    if (const auto s = BuscaSeccion(c.lineas, seccion)) {
        // A new key goes after the last line with text, ahead of the blanks that part this section
        // from the next: with [A], x=1, an empty line and [B], it is inserted at index 2. In a
        // section without text it lands just below the header.
        int ultimaConTexto = s->first;
        bool hecho = false;
        for (int i = s->first + 1; i < s->second; ++i) {
            const auto k = NombreClave(c.lineas[i]);
            if (k && IgualTexto(k->trimmed(), clave.trimmed())) {
                // Keep the key as it was spelt.
                c.lineas[i] = *k + QLatin1Char('=') + TextoValor(valor);
                hecho = true;
                break;
            }
            if (!c.lineas[i].trimmed().isEmpty()) ultimaConTexto = i;
        }
        if (!hecho) c.lineas.insert(ultimaConTexto + 1, linea);
    } else {
        if (!c.lineas.isEmpty() && !c.lineas.back().trimmed().isEmpty()) c.lineas << QString();
        c.lineas << QLatin1Char('[') + seccion.trimmed() + QLatin1Char(']') << linea;
    }

    // QSaveFile, which Graba uses, does not create folders, so this has to come before the save.
    QDir().mkpath(QFileInfo(escritura).absolutePath());
    const QString texto = c.lineas.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
    // A value the code page cannot hold turns the file into UTF-8 rather than losing it.
    const bool utf8 = c.utf8 || DeCp1252(ACp1252(texto)) != texto;
    // Settings files may hold logins and passwords: owner only, never through a link.
    return archivo_privado::Graba(escritura, utf8 ? QByteArray("\xEF\xBB\xBF") + texto.toUtf8() : ACp1252(texto));
}

QStringList ArchivoIni::LeeSeccion(const QString& archivo, const QString& seccion) {
    const Contenido c = Lee(RutaArchivo(archivo));
    QStringList claves;
    const auto s = BuscaSeccion(c.lineas, seccion);
    if (!s) return claves;
    for (int i = s->first + 1; i < s->second; ++i) {
        const auto k = NombreClave(c.lineas[i]);
        if (!k || k->isEmpty()) continue;
        bool repetida = false;
        for (const QString& ya : claves)
            if (IgualTexto(ya.trimmed(), k->trimmed())) { repetida = true; break; }
        if (!repetida) claves << *k;
    }
    return claves;
}

QStringList ArchivoIni::LeeSecciones(const QString& archivo) {
    const Contenido c = Lee(RutaArchivo(archivo));
    QStringList r;
    // A name that heads several sections is listed once, in its first spelling; LeeSeccion and
    // LeeValorIni look only into the first of them.
    for (const QString& l : c.lineas)
        if (const auto n = NombreSeccion(l)) {
            bool repetida = false;
            for (const QString& ya : r)
                if (IgualTexto(ya.trimmed(), n->trimmed())) { repetida = true; break; }
            if (!repetida) r << *n;
        }
    return r;
}
