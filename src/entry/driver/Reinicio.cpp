/*
 * Splits the command line into arguments, sets the password apart and launches the program with it
 * handed over through a channel. The launch goes through a replaceable function, or QProcess when
 * none is set.
 */
#include "entry/driver/Reinicio.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "access/Sesion.h"
#include "platform/utilidades/CanalClave.h"
#include "platform/utilidades/Identidad.h"

namespace {
LanzadorReinicio& Lanzador() {
    static LanzadorReinicio l;
    return l;
}
}  // namespace

void FijaLanzadorReinicio(LanzadorReinicio lanzador) { Lanzador() = std::move(lanzador); }

QStringList ArgumentosReinicio(const QString& lineaDeComando, QString* clave) {
    QStringList argumentos;
    for (const QString& parte : lineaDeComando.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString p = parte.trimmed();
        if (p.isEmpty()) continue;
        const QString nombre = p.section(QLatin1Char('='), 0, 0).trimmed();
        // The name is compared without regard to case, and the value is everything after the first
        // "=", so "@password=a=b" gives "a=b".
        if (nombre.compare(QLatin1String("@Password"), Qt::CaseInsensitive) == 0) {
            if (clave) *clave = p.section(QLatin1Char('='), 1).trimmed();
            continue;
        }
        argumentos << p + QLatin1Char(';');
    }
    return argumentos;
}

bool ReiniciaPrograma(const QString& lineaDeComando) {
    QString clave;
    const QStringList argumentos = ArgumentosReinicio(lineaDeComando, &clave);
    // A command line without a password falls back on the current user's.
    if (clave.isEmpty()) clave = gPasswordUsuario;
    const QString programa = QDir(identidad::CarpetaPrograma()).filePath(QFileInfo(identidad::NombreArchivoPrograma()).completeBaseName());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // An inherited channel number is removed, so the new process never sees a stale one when there
    // is no password.
    entorno.remove(QString::fromLatin1(canal_clave::kVariable));
    int canal = -1;
    if (!clave.isEmpty()) {
        canal = canal_clave::Abre(clave);
        if (canal < 0) return false;
        entorno.insert(QString::fromLatin1(canal_clave::kVariable), QString::number(canal));
    }
    bool iniciado;
    if (Lanzador()) {
        iniciado = Lanzador()(programa, argumentos, entorno);
    } else {
        QProcess proceso;
        proceso.setProgram(programa);
        proceso.setArguments(argumentos);
        proceso.setProcessEnvironment(entorno);
        iniciado = proceso.startDetached();
    }
    // Closed only after the launch, because the new process has to inherit the channel while it is
    // open.
    canal_clave::Cierra(canal);
    return iniciado;
}
