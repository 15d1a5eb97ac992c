#pragma once
// The connection dialog and the reconnection window, as the data core asks for them.
#include "access/puertos/DialogosConexion.h"

class DialogosConexionVentanas : public DialogosConexion {
public:
    bool PideDatosConexion(DB_Dll& db, bool& oracle) override;
    bool Reconecta(int intentos, const QString& texto, int esperaMs, const std::function<bool()>& intenta) override;
};
