#pragma once
// The entry window opened on the demo company, as the clerk's desk starts it, for the tests of
// its header, keys, rights, currency, modes and closing.
#include <QString>
#include <memory>
#include <optional>

#include "access/Sesion.h"
#include "common/VentanaVentas.h"
#include "entry/startup/FrmMvVentas.h"
#include "platform/utilidades/Identidad.h"

using VentanaDePrueba = VentanaVentas;
