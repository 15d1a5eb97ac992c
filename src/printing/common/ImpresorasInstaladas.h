#pragma once
// The printers installed on this computer, each with its device name and port, in the order
// the system lists them. Tests give their own list instead of the system's.
#include <QList>
#include <QString>

struct ImpresoraInstalada {
    QString nombre;
    QString puerto;
};

QList<ImpresoraInstalada> ImpresorasInstaladas();
