#pragma once
// The item window loaded and shown, as a caller opens it (from a lookup unless told otherwise).
#include <QApplication>

#include "items/master/FrmArtAlta.h"

inline FrmArtAlta& AbreVentanaArticulo(bool desdeConsulta = true) {
    FrmArtAlta& a = FrmArtAlta::Instancia();
    a.DesdeConsulta = desdeConsulta;
    a.Carga();
    a.show();
    QApplication::processEvents();
    return a;
}
