#include "platform/utilidades/CajaError.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"

namespace {
QString PalabraRespuesta(int r, bool conAcento) {
    switch (r) {
        case dlg::vbRetry: return QStringLiteral("Reintentar");
        case dlg::vbIgnore: return QStringLiteral("Ignorar");
        case dlg::vbAbort: return QStringLiteral("Abortar");
        case dlg::vbCancel: return QStringLiteral("Cancelar");
        case dlg::vbYes: return conAcento ? QStringLiteral("Sí") : QStringLiteral("Si");
        case dlg::vbNo: return QStringLiteral("No");
        // A box of one button is answered too, and a notice written without a box says so:
        // the line always names what the user did.
        case dlg::vbOK: return QStringLiteral("Aceptar");
        case 0: return QStringLiteral("Ninguna (sin caja)");
        default: return QString::number(r);
    }
}
}  // namespace

QString LineaLogErrores(const QString& rutina, const QString& textoCaja, int respuesta, bool conAcento) {
    const QDateTime ahora = vb::Ahora();
    return ahora.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ') + ahora.toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral(" Rutina: ") + (rutina.trimmed().isEmpty() ? QString() : QStringLiteral("- ") + rutina) +
           QStringLiteral(" Mensaje ") + textoCaja.trimmed() +
           (conAcento ? QStringLiteral(" Respondió : ") : QStringLiteral(" Respondio : ")) + PalabraRespuesta(respuesta, conAcento);
}

void AgregaLineaLog(const QString& ruta, const QString& linea) {
    if (ruta.isEmpty()) return;
    // O_NOFOLLOW: a link planted where the log goes would make the program append to any file
    // its user can write.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) return;  // the log never disturbs the caller
    QFile f;
    if (!f.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    f.write((linea + QStringLiteral("\r\n")).toUtf8());
}

QString RutaLogErrores() { return identidad::CarpetaDatos() + QStringLiteral("/KVERR.LOG"); }

int MuestraCajaError(const ErrorPrograma& error, int botones, const QString& rutina, const QString& marca,
                     const QString& rutaLog, bool conAcento) {
    if (error.numero == 0) return 0;
    const QString texto = QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(error.numero) +
                          QStringLiteral(") ") + error.descripcion.trimmed();
    QString titulo = error.origen.isEmpty() ? identidad::NombreProyecto() : error.origen;
    if (!rutina.trimmed().isEmpty()) titulo += QStringLiteral(" - ") + rutina;
    titulo += marca;
    const int respuesta = dlg::MsgBox(texto, botones, titulo);
    AgregaLineaLog(rutaLog, LineaLogErrores(rutina, texto, respuesta, conAcento));
    return respuesta;
}
