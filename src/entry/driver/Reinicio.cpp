#include "entry/driver/Reinicio.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "access/Sesion.h"
#include "platform/utilidades/Identidad.h"
#include "sesion/Inicio.h"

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
    if (clave.isEmpty()) clave = gPasswordUsuario;
    const QString programa = QDir(identidad::CarpetaPrograma()).filePath(QFileInfo(identidad::NombreArchivoPrograma()).completeBaseName());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    if (!clave.isEmpty()) entorno.insert(QString::fromLatin1(kVariableClave), clave);
    if (Lanzador()) return Lanzador()(programa, argumentos, entorno);
    QProcess proceso;
    proceso.setProgram(programa);
    proceso.setArguments(argumentos);
    proceso.setProcessEnvironment(entorno);
    return proceso.startDetached();
}
