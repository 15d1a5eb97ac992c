#pragma once
// The sales ledger entry of the save: SeccionesAsiento::GeneraAsientoVenta and its balance check
// SeccionesAsiento::BalanceAsientoVenta (AsientoVenta.cpp). Run only for documents that affect
// the customer's account, before the receipt.
#include "entry/save/RenglonAsiento.h"
