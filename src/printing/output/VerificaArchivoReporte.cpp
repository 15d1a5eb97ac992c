// The report file check and the report cache.
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/CarpetaPropia.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"
#include "printing/output/ArchivoReporte.h"
#include "printing/output/ComponenteReportes.h"
#include "routines/ModRutinasVarias.h"

namespace {

const QString kCache = QStringLiteral("KVZ_RPT_CACHE");

QString CarpetaProgramaConBarra() { return Utilidades::ConBarraFinal(identidad::CarpetaPrograma()); }

// The path lists as an ordinary file (names in the program folder found ignoring case).
bool Lista(const QString& ruta) {
    const QFileInfo f(rutas::BuscaSinMayusculas(ruta));
    return f.isFile() && !f.isHidden();
}

bool EsDeCompras(const QString& codigo) {
    const QVariant sistema = gDB().DatosTabla(QStringLiteral("V_TA_CPTE"), codigo, QStringLiteral("SISTEMA"),
                                              QStringLiteral("Codigo"), 8, QString(), true, false);
    return sistema.toString().trimmed().compare(QLatin1String("Compras"), Qt::CaseInsensitive) == 0;
}

// The family form of a key's shape, else the purchases form for a type of purchases; each form
// looked for goes into buscados.
QString BuscaFamilia(const QString& TC, const QString& carpeta, QStringList& buscados) {
    const auto familia = [&](int largo) {
        const QString candidato = carpeta + TC.left(largo) + QStringLiteral(".RPT");
        buscados << candidato;
        return Lista(candidato) ? candidato : QString();
    };
    const QString compras = carpeta + QStringLiteral("CpteCompras.RPT");
    QString nombre;
    if (TC.size() == 4 && TC.at(2) == QLatin1Char('-'))
        nombre = familia(2);
    else if (TC.size() == 5 && TC.at(3) == QLatin1Char('-'))
        nombre = familia(3);
    else if (TC.size() == 6 && TC.at(4) == QLatin1Char('-'))
        nombre = familia(4);
    else if (EsDeCompras(TC))
        nombre = compras;
    if (nombre.isEmpty() && EsDeCompras(TC.section(QLatin1Char('-'), 0, 0))) nombre = compras;
    if (nombre == compras) buscados << compras;
    return nombre;
}

// The form of a key that names none: its own form in the program folder, else its family's (or
// the purchases form); then the same among the default forms the program ships in its own forms
// folder, where an installed desk has them. Each form looked for goes into buscados; a failed
// look-up leaves nombre as the steps before it left it.
void BuscaFormularioDeClave(const QString& TC, QString& nombre, QStringList& buscados) {
    const QString carpeta = CarpetaProgramaConBarra();
    nombre = carpeta + TC + QStringLiteral(".rpt");
    buscados << nombre;
    if (!Lista(nombre)) nombre = BuscaFamilia(TC, carpeta, buscados);
    const QString propios = CarpetaReportesPrograma();
    if (!Lista(nombre) && QFileInfo(propios).isDir()) {
        const QString suyo = propios + TC + QStringLiteral(".rpt");
        buscados << suyo;
        const QString propio = Lista(suyo) ? suyo : BuscaFamilia(TC, propios, buscados);
        if (Lista(propio)) nombre = propio;
    }
}

// A cached name must stay inside its cache folder.
bool NombreAdmitido(const QString& nombre) {
    return !nombre.isEmpty() && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) &&
           !nombre.contains(QStringLiteral("..")) && nombre != QLatin1String(".");
}

// A file of a cache folder as it lies: an ordinary file of the user's; a link is no copy.
bool ArchivoPropio(const QString& ruta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// The report cache when only the running user can write it, else empty: a copy another user
// could plant is never printed. `crear` makes the cache folder when it is missing.
QString CacheDelUsuario(bool crear) { return carpeta_propia::Subcarpeta(kCache, crear); }

QByteArray Huella(const QByteArray& contenido) { return QCryptographicHash::hash(contenido, QCryptographicHash::Sha256); }

// The digest of a cached file; empty when it cannot be read.
QByteArray HuellaDe(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    QCryptographicHash h(QCryptographicHash::Sha256);
    return h.addData(&f) ? h.result() : QByteArray();
}

// The cached file holds the content, or is written anew through a file of its own folder that
// takes its place at once: a failed write leaves the older file whole, and whatever lay under
// the name (a link too) is replaced, never written through.
bool Guarda(const QString& ruta, const QByteArray& contenido) {
    if (ArchivoPropio(ruta) && HuellaDe(ruta) == Huella(contenido)) return true;
    QTemporaryFile nuevo(QFileInfo(ruta).path() + QStringLiteral("/.nuevo-XXXXXX"));
    if (!nuevo.open() || nuevo.write(contenido) != contenido.size() || !nuevo.flush()) return false;
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(nuevo.fileName()).toStdString(), QFile::encodeName(ruta).toStdString(), error);
    if (error) return false;
    nuevo.setAutoRemove(false);
    return true;
}

// Where the digest of a copy's form lies: beside the copy, written whenever the copy is found
// or made equal to its form.
QString RutaHuella(const QString& copia) { return copia + QStringLiteral(".sha256"); }

// The folder of the copies of the forms of `fuente`'s folder, when only the running user can
// reach it; `crear` makes it (and the cache) when missing. Each source folder has its own: two
// folders with same-named forms don't share a copy.
QString CarpetaDeCopias(const QFileInfo& fuente, bool crear) {
    const QString cache = CacheDelUsuario(crear);
    if (cache.isEmpty()) return QString();
    const QByteArray clave = QCryptographicHash::hash(fuente.absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString carpeta = cache + QLatin1Char('/') + QString::fromLatin1(clave.left(16));
    return (crear ? carpeta_propia::CreaCerrada(carpeta) : carpeta_propia::Cerrada(carpeta)) ? carpeta : QString();
}

// The form as its name is found, ignoring letter case.
QFileInfo Fuente(const QString& nombre) { return QFileInfo(rutas::BuscaSinMayusculas(QString(nombre).remove(QLatin1Char('"')))); }

// The copy of a form gone from its folder, when it still holds what the form held when it was
// last read: its digest equals the one kept then. Looked for ignoring letter case, as the form
// was; empty when there is none such.
QString CopiaGuardada(const QString& nombre) {
    const QFileInfo fuente = Fuente(nombre);
    if (!NombreAdmitido(fuente.fileName())) return QString();
    const QString carpeta = CarpetaDeCopias(fuente, false);
    if (carpeta.isEmpty()) return QString();
    const QString copia = rutas::BuscaSinMayusculas(carpeta + QLatin1Char('/') + fuente.fileName());
    if (QFileInfo(copia).path() != carpeta || !ArchivoPropio(copia) || !ArchivoPropio(RutaHuella(copia))) return QString();
    QFile huella(RutaHuella(copia));
    if (!huella.open(QIODevice::ReadOnly)) return QString();
    const QByteArray guardada = huella.read(128).trimmed();
    return !guardada.isEmpty() && guardada == HuellaDe(copia).toHex() ? copia : QString();
}

QString CopiaEnCache(const QString& nombre) {
    const QFileInfo fuente = Fuente(nombre);
    const QString archivo = fuente.fileName();
    if (!NombreAdmitido(archivo)) return nombre;
    QFile origen(fuente.absoluteFilePath());
    if (!origen.open(QIODevice::ReadOnly)) {
        // The form gone, or not readable: its copy, when it is still what the form was.
        const QString guardada = CopiaGuardada(nombre);
        return guardada.isEmpty() ? nombre : guardada;
    }
    const QString carpeta = CarpetaDeCopias(fuente, true);
    if (carpeta.isEmpty()) return nombre;
    const QString copia = carpeta + QLatin1Char('/') + archivo;
    const QByteArray contenido = origen.readAll();
    if (origen.error() != QFileDevice::NoError) return nombre;
    // The source folder is written beside the copies, so a variant of a cached form can be
    // looked for where the form came from. The copy is its form's content, whatever size and
    // time a file under its name shows; its digest is kept for when the form is gone.
    if (!Guarda(carpeta + QStringLiteral("/.origen"), fuente.absolutePath().toUtf8()) || !Guarda(copia, contenido) ||
        !Guarda(RutaHuella(copia), Huella(contenido).toHex()))
        return nombre;
    return copia;
}

}  // namespace

QString CarpetaCacheReportes() { return carpeta_propia::Ruta(kCache); }

QString CarpetaDeOrigen(const QString& copia) {
    const QFileInfo info(copia);
    const QString cache = CacheDelUsuario(false);
    if (cache.isEmpty() || QDir::cleanPath(QFileInfo(info.absolutePath()).path()) != cache || !carpeta_propia::Cerrada(info.absolutePath()))
        return QString();
    const QString ruta = info.absolutePath() + QStringLiteral("/.origen");
    if (!ArchivoPropio(ruta)) return QString();
    QFile origen(ruta);
    return origen.open(QIODevice::ReadOnly) ? QString::fromUtf8(origen.readAll()) : QString();
}

namespace {
int sinAvisoDeFaltante = 0;
}  // namespace

SinAvisoDeFormularioFaltante::SinAvisoDeFormularioFaltante() { ++sinAvisoDeFaltante; }
SinAvisoDeFormularioFaltante::~SinAvisoDeFormularioFaltante() { --sinAvisoDeFaltante; }

QString VerificaArchivoReporte(const QString& Archivo, const QString& TC) {
    const QString carpeta = CarpetaProgramaConBarra();
    // The key's default form: in the program folder when it is there, else where the program's
    // own forms are looked for (and where a missing one belongs).
    const QString enPrograma = carpeta + TC + QStringLiteral(".rpt");
    const QString porDefecto = Lista(enPrograma) ? enPrograma : CarpetaReportesPrograma() + TC + QStringLiteral(".rpt");
    QString nombre = Archivo;
    QStringList buscados;
    // Errors pass statement by statement: a failed look-up leaves the name as it was.
    try {
        if (nombre.trimmed().isEmpty()) BuscaFormularioDeClave(TC, nombre, buscados);
    } catch (const std::exception&) {
    }
    if (!nombre.trimmed().endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        nombre = carpeta + nombre + QStringLiteral(".rpt");
    else if (QFileInfo(rutas::Normaliza(QString(nombre).remove(QLatin1Char('"')).trimmed())).isRelative())
        nombre = carpeta + nombre.trimmed();  // the working folder is no guide here: forms lie in the program folder
    if (!ExisteArchivoSinComillas(nombre) && sinAvisoDeFaltante > 0 && !ExisteArchivoSinComillas(porDefecto)) {
        nombre = porDefecto;
    } else if (!ExisteArchivoSinComillas(nombre)) {
        dlg::MsgBox(QStringLiteral("No se encuentra el Archivo ") + nombre + QStringLiteral(" (") + TC + QStringLiteral(")") +
                        QStringLiteral(" por favor verifique la configuracion de Reportes") + QStringLiteral("\r\n") +
                        QStringLiteral(" Se tomara en su lugar el formulario ") + porDefecto,
                    dlg::vbCritical | dlg::vbOKOnly, QStringLiteral("Aviso al Operador"));
        nombre = porDefecto;
    }
    // A form gone from its folder is still printed from the copy kept of it: the first of the
    // forms the key looks for, in the order it looks for them, then its default form, in the
    // program's forms and beside the program.
    if (!ExisteArchivoSinComillas(nombre)) {
        buscados << nombre << enPrograma;
        buscados.removeDuplicates();
        for (const QString& forma : buscados) {
            const QString guardada = CopiaGuardada(forma);
            if (!guardada.isEmpty()) return guardada;
        }
        return nombre;
    }
    return CopiaEnCache(nombre);
}

QStringList FormulariosBuscados(const QString& archivo) {
    const QString nombre = QFileInfo(archivo).fileName();
    if (nombre.size() > 4 && nombre.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive)) {
        const QString clave = nombre.chopped(4);
        const QString sufijo = clave + nombre.right(4);
        if (archivo == CarpetaProgramaConBarra() + sufijo || archivo == CarpetaReportesPrograma() + sufijo) {
            QStringList buscados;
            QString hallado;
            try {
                BuscaFormularioDeClave(clave, hallado, buscados);
            } catch (const std::exception&) {
            }
            buscados.removeDuplicates();
            if (!buscados.isEmpty()) return buscados;
        }
    }
    return {archivo};
}
