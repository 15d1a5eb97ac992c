#pragma once
// Accounts of MA_CUENTAS (customers and suppliers share it): existence by code or alternative
// code, the account of a tax id, a customer's balance, who may use an account, and the ledger
// accounts of the automatic postings.
#include <QString>
#include <QVariant>

#include "access/Recordset.h"
#include "platform/Currency.h"

// True when the account exists by its code, else by its alternative code (or the other way
// round when PorCodigoOpcional comes true). Codigo becomes the row's code; PorCodigoOpcional
// turns true when only the alternative code matched. Rs, when given, receives the last result.
bool ExisteCuenta(QString& Codigo, Recordset* Rs, bool SoloLectura, bool& PorCodigoOpcional);
bool ExisteCuenta(QString& Codigo);

// True when the account is in the table or view (a branch of it when Sucursal is 1 or more);
// else, for "vt_clientes", a plain account whose code starts like the customers' caption is
// made a customer and looked up again; else the alternative code is tried (Codigo then becomes
// the row's code).
bool ExisteCliPro(const QString& Tabla, QString& Codigo, Recordset* Rs = nullptr, bool SoloLectura = true,
                  int Sucursal = 0);

// The code of the customer (or supplier) whose document number is Numero, tried as typed,
// without separators and in the 2-8-1 layout with each separator. Numero is left as the bare
// number when the layouts were tried. "" when none.
QString BuscaCuentaPorDocumento(QString& Numero, bool Clientes);

// What the customer owes (positive) on the account, for one salesman or the whole account;
// 0 for the final-consumer account. Read on the central point-of-sale server when the desk
// works against one and it is connected, from the local balances when it is not.
Currency ObtieneSaldoCuenta(const QVariant& Cuenta, const QString& Vendedor);

// True when the user may work with the account: no reservation in force, a user without a
// group, an account reserved to the user's group or not reserved at all.
bool CuentaHabilitadaGrupo(const QString& Usuario, const QString& Cuenta);

// The ledger accounts of the automatic postings as the inside of an SQL IN list ('A','B'),
// each quoted; "" when none is configured.
QString CargaCuentasContables();
