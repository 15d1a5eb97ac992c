#pragma once
// The sales accounts of the entry by imputation code: SeccionesAsiento::CuentasVentaPorImputacion
// and SeccionesAsiento::BuscaImputacion (CuentasVenta.cpp), sections of the save's ledger object.
#include "entry/save/RenglonAsiento.h"
