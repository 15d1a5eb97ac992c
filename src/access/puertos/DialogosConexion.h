#pragma once
// What the data core asks of the operator while it connects: the connection data, and the
// reconnection window while a lost server comes back. The windows live above this layer;
// start-up registers them here.
#include <QString>
#include <functional>
#include <memory>

class DB_Dll;

class DialogosConexion {
public:
    virtual ~DialogosConexion() = default;
    // Shows the connection dialog for `db`, filled with its server, database, user and
    // password; unless the operator cancels, puts what was accepted into `db` (server, database
    // and the login they give) and returns true, `oracle` telling whether "ORACLE" was chosen.
    virtual bool PideDatosConexion(DB_Dll& db, bool& oracle) = 0;
    // Shows the reconnection window with `texto` and tries `intenta` in rounds of `intentos`
    // attempts, `esperaMs` apart, until it reconnects (true) or the operator closes the
    // program from it (false). No other window can be used meanwhile.
    virtual bool Reconecta(int intentos, const QString& texto, int esperaMs, const std::function<bool()>& intenta) = 0;
};

void RegistraDialogosConexion(std::unique_ptr<DialogosConexion> dialogos);
// The registered dialogs; without any, no data is asked for (as if cancelled) and no
// reconnection is tried.
DialogosConexion* gDialogosConexion();
