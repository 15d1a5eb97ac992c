// The article lookup screen as a program of its own: with no caller flags its opening
// connects and logs in from the command line, and closing it ends the program.
#include <QApplication>

#include "items/lookup/FrmConsArticulos.h"
#include "montaje/Montaje.h"
#include "platform/utilidades/EntornoInicial.h"
#include "sesion/Inicio.h"

int main(int argc, char** argv) {
    // As the desk: the password's text out of the environment block /proc/PID/environ shows.
    entorno::SacaDelBloqueInicial(kVariableClave);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Zelquor"));
    QCoreApplication::setApplicationName(QStringLiteral("ZelquorConsultaArticulos"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    MontaPrograma();
    FrmConsArticulos& ventana = FrmConsArticulos::Instancia();
    ventana.Form_Load();
    ventana.showMaximized();
    return app.exec();
}
