#pragma once
// Which depot a user works from, and whether a depot may be used under a business unit.
#include <QString>

// The depot of the user: the depot associated with the user's business unit (the unit of the
// user's TA_USUARIOS row, else the setting "UNEGOCIO"); else, walking the unit's depots in
// code order, the distribution-centre depot ("DEPOSITO_CENTRODISTRIBUCION") or the user's own
// depot, whichever comes first, where the user's own depot (or the unit's last depot when
// neither is met) gives way to the default depot ("DepositoDefault") met before it; else the
// user's own depot. Possibly empty.
// With DepositoDiferencias the unit's depot for differences is taken instead of its
// associated depot. Motivo and BloqueaDiferencias are written only when the unit has an
// associated depot: the unit's motive for differences, and yes when differences may not be
// modified.
QString ObtieneDepositoUsuario(const QString& Usuario, bool DepositoDiferencias = false,
                               QString* MotivoDiferencias = nullptr, bool* BloqueaDiferencias = nullptr);

// Yes when the depot exists and belongs to no business unit or to the one given.
bool ValidaDepositoUnidadNegocio(const QString& UnidadNegocio, const QString& Deposito);
