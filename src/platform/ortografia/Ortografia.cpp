/*
 * Checks Spanish words and suggests replacements through Hunspell, converting text to and from the
 * dictionary's own encoding. The constructor settles once whether a dictionary is loaded and how
 * it is encoded, and both queries rely on that.
 */
#include "platform/ortografia/Ortografia.h"

#include <QFile>
#include <hunspell/hunspell.hxx>

namespace {
QString& RutaFijada() {
    static QString ruta;
    return ruta;
}
}  // namespace

Ortografia::Ortografia(const QString& rutaBase) {
    const QString base = rutaBase.isEmpty() ? RutaDiccionario() : rutaBase;
    const QString aff = base + QStringLiteral(".aff"), dic = base + QStringLiteral(".dic");
    // Hunspell opens whatever it is given without telling a missing file.
    if (!QFile::exists(aff) || !QFile::exists(dic)) return;
    hunspell_ = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    // Any encoding other than UTF-8 is handled as Latin-1 in both queries.
    utf8_ = QString::fromStdString(hunspell_->get_dict_encoding()).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

// Defined here because unique_ptr needs the complete Hunspell type to delete it, and the header
// only declares it.
Ortografia::~Ortografia() = default;

bool Ortografia::Correcta(const QString& palabra) const {
    if (!hunspell_ || palabra.isEmpty()) return true;
    const QByteArray b = utf8_ ? palabra.toUtf8() : palabra.toLatin1();
    return hunspell_->spell(b.toStdString());
}

QStringList Ortografia::Sugerencias(const QString& palabra) const {
    QStringList r;
    if (!hunspell_ || palabra.isEmpty()) return r;
    const QByteArray b = utf8_ ? palabra.toUtf8() : palabra.toLatin1();
    for (const std::string& s : hunspell_->suggest(b.toStdString()))
        r << (utf8_ ? QString::fromStdString(s) : QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())));
    return r;
}

QString Ortografia::RutaDiccionario() {
    // A pinned path wins even if its files don't exist; the constructor then loads nothing.
    if (!RutaFijada().isEmpty()) return RutaFijada();
    for (const char* base : {"/usr/share/hunspell/es_AR", "/usr/share/hunspell/es_ES"}) {
        const QString ruta = QString::fromLatin1(base);
        if (QFile::exists(ruta + QStringLiteral(".dic"))) return ruta;
    }
    // With neither dictionary installed the result is still a usable base path, never empty.
    return QStringLiteral("/usr/share/hunspell/es_AR");
}

void Ortografia::FijaRutaDiccionario(const QString& rutaBase) { RutaFijada() = rutaBase; }
