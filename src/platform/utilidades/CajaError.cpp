#include "platform/utilidades/CajaError.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dialogos/Dialogos.h"
#include "platform/dialogos/RotulosBotones.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"

namespace {
QString PalabraRespuesta(int r, bool conAcento) {
    // Named as the box's button reads, so the log says what the user pressed.
    if (r == dlg::vbYes && !conAcento) return QStringLiteral("Si");
    // A notice written without a box says so: the line always names what the user did.
    if (r == 0) return QStringLiteral("Ninguna (sin caja)");
    const QString rotulo = dlg::RotuloRespuesta(r);
    return rotulo.isEmpty() ? QString::number(r) : rotulo;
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
