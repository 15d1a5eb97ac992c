#pragma once
// The counter-payment receipt of the save: SeccionesAsiento::PreparaRecibo (the numbering type
// code; with payments the receipt and its balance check), SeccionesAsiento::GeneraReciboCobranza
// and SeccionesAsiento::BalanceRecibo (ReciboCobranza.cpp). Run after the sales entry.
#include "entry/save/RenglonAsiento.h"
