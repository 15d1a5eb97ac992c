#include "routines/ModArchivos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <memory>

#include "access/ManejaError.h"
#include "access/Recordset.h"
#include "access/ErrorBD.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/InfoSistema.h"
#include "platform/vb/VB.h"

namespace {

// The work file, shared by every caller for the life of the program.
struct ArchivoTrabajo {
    std::unique_ptr<QFile> archivo;
    QString ruta;
};

ArchivoTrabajo& Trabajo() {
    static ArchivoTrabajo t;
    return t;
}

void Cierra() {
    ArchivoTrabajo& t = Trabajo();
    if (t.archivo) {
        t.archivo->close();
        t.archivo.reset();
    }
}

ErrorPrograma Error(long long numero, const QString& texto) {
    return ErrorPrograma{numero, texto, identidad::NombreProyecto()};
}

// Opens the file with the program its type is associated with, as the session layer's
// EjecutaArchivoAsociado does (that layer sits above these routines).
void EjecutaArchivoAsociado(const QString& ruta, bool minimizado) {
    QString r = ruta;
    if (!r.contains(QLatin1Char('"')) && r.contains(QLatin1Char(' '))) r = QLatin1Char('"') + r + QLatin1Char('"');
    InfoSistema::AbreDocumento(nullptr, QString(), r, QString(), QString(), minimizado ? 6 : 1);
}

// A new work file, never over an existing one.
bool Crea(const QString& ruta, const QString& extension, ErrorPrograma& error) {
    ArchivoTrabajo& t = Trabajo();
    if (!ruta.isEmpty()) {
        auto f = std::make_unique<QFile>(ruta);
        if (!f->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            error = QFile::exists(ruta) ? Error(58, QStringLiteral("El archivo ya existe: ") + ruta)
                                        : Error(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + ruta);
            return false;
        }
        t.archivo = std::move(f);
        t.ruta = ruta;
        return true;
    }
    // The user's own folder and a name no one can guess: nobody else can place or read it.
    const QString carpeta = InfoSistema::CarpetaLocal() + QStringLiteral("/tmp");
    QDir().mkpath(carpeta);
    const QString hora = vb::Ahora().time().toString(QStringLiteral("HHmmss"));
    auto f = std::make_unique<QTemporaryFile>(carpeta + QLatin1Char('/') + hora + QStringLiteral("-XXXXXX") + extension);
    f->setAutoRemove(false);
    if (!f->open()) {
        error = Error(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + carpeta);
        return false;
    }
    t.ruta = f->fileName();
    t.archivo = std::move(f);
    return true;
}

// Writes one line; false when the routine must be left.
bool Escribe(const QString& texto) {
    ArchivoTrabajo& t = Trabajo();
    // No work file open: nothing to write to.
    if (!t.archivo || !t.archivo->isOpen()) {
        Cierra();
        return false;
    }
    const QByteArray fin = t.ruta.endsWith(QLatin1String("xls"), Qt::CaseInsensitive) ? QByteArray("\r\n")
                                                                                      : QByteArray("\r\r\n");
    const QByteArray linea = ACp1252(texto) + fin;
    for (;;) {
        if (t.archivo->write(linea) == linea.size() && t.archivo->flush()) return true;
        const int r = ManejaError(Error(57, QStringLiteral("Error de E/S en el dispositivo: ") + t.ruta), 18,
                                  QStringLiteral("GenTmp"));
        if (r == dlg::vbRetry) continue;
        return r == dlg::vbIgnore;
    }
}

}  // namespace

void GenTmp(short Accion, const QString& Texto, QString& Extension, QString& Ruta) {
    ArchivoTrabajo& t = Trabajo();
    switch (Accion) {
        case 1: {
            // A work file still open is closed first, as the next one takes its place.
            Cierra();
            t.ruta.clear();
            if (!Extension.startsWith(QLatin1Char('.'))) Extension.prepend(QLatin1Char('.'));
            for (;;) {
                ErrorPrograma error;
                if (Crea(Ruta, Extension, error)) break;
                const int r = ManejaError(error, 18, QStringLiteral("GenTmp"));
                if (r == dlg::vbRetry) continue;
                if (r == dlg::vbIgnore) break;
                return;
            }
            if (!Texto.trimmed().isEmpty() && !Escribe(Texto)) return;
            break;
        }
        case 2:
            if (!Escribe(Texto)) return;
            break;
        case 3:
            Cierra();
            EjecutaArchivoAsociado(t.ruta, true);
            break;
        case 4:
            Cierra();
            if (!t.ruta.isEmpty()) QFile::remove(t.ruta);
            break;
        case 5:
            Cierra();
            break;
        default:
            break;
    }
    Ruta = t.ruta;
}

void CargaArchivoEnCampo(Recordset& Registro, const QString& Campo, const QString& Ruta) {
    QByteArray datos;
    QFile f(Ruta);
    if (f.open(QIODevice::ReadOnly) && f.size() > 0) datos = f.readAll();
    f.close();
    try {
        Registro.SetCampo(Campo, datos);
    } catch (const ExcepcionBD&) {
        // Passed over, as every error of this routine.
    }
}

void CargaArchivoEnCampoPorPartes(const std::function<void(const QByteArray&)>& AgregaTrozo, const QString& Ruta) {
    QFile f(Ruta);
    if (!f.open(QIODevice::ReadOnly)) return;
    constexpr qint64 kBloque = 1024;
    const qint64 largo = f.size();
    const qint64 bloques = largo / kBloque;
    const qint64 resto = largo % kBloque;
    if (resto > 0) AgregaTrozo(f.read(resto));
    for (qint64 i = 0; i < bloques; ++i) AgregaTrozo(f.read(kBloque));
}

void CargaArchivoEnCampoPorPartes(Recordset& Registro, const QString& Campo, const QString& Ruta) {
    CargaArchivoEnCampoPorPartes(
        [&](const QByteArray& trozo) {
            try {
                const QVariant actual = Registro.Campo(Campo);
                QByteArray valor = actual.isNull() ? QByteArray() : actual.toByteArray();
                Registro.SetCampo(Campo, valor + trozo);
            } catch (const ExcepcionBD&) {
                // Passed over, as every error of this routine.
            }
        },
        Ruta);
}
