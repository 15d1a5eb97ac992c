#pragma once
// The program started again with its own command line after a number of saved documents.
// The password never travels in the arguments (they show in the machine's process list) nor in
// the environment: it goes through a pipe the new process inherits (canal_clave), whose number
// the environment names; the new process's start-up reads it once.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

using LanzadorReinicio =
    std::function<bool(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& entorno)>;
// An empty function restores QProcess::startDetached.
void FijaLanzadorReinicio(LanzadorReinicio lanzador);

// The command line's "; @Clave=valor" pairs as separate arguments, "@Password" left out;
// the password found there in *clave.
QStringList ArgumentosReinicio(const QString& lineaDeComando, QString* clave);

// Starts the program folder's program (its file name without extension) with those arguments;
// false when it could not be started or the password could not be handed over.
bool ReiniciaPrograma(const QString& lineaDeComando);
