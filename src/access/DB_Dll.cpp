/*
 * Opens a database connection, remembers how it was opened and brings it back when it is lost.
 * Either the g fields or a connection text are turned into a ParametrosConexion, and each open
 * goes through AbreConexion, which keeps those parameters together with the text in force.
 * ReintentaConectar and AsegurarConexion reopen from that memory, or from gConnString once
 * somebody has changed it. The engine in motor_ must be settled before parameters are built,
 * because it decides how server and database names are read. When a connection is found lost, one
 * quiet reopening comes first, then a question to the operator, then the end of the program.
 */
#include "access/DB_Dll.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "access/BaseServidor.h"
#include "access/ClaveUsuario.h"
#include "access/Sesion.h"
#include "access/puertos/DialogosConexion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/CajaError.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"

ErrorPrograma ErrorDe(const ExcepcionBD& e) {
    return ErrorPrograma{e.error.Number, e.error.Description, e.error.Source};
}

namespace {
// Value of the first of the keys a connection text holds.
QString ValorCadena(const QString& cadena, const QStringList& claves) {
    // The order of the keys is the order of preference. Presence decides, not content: the search
    // stops at the first key reported as found, even when its value is empty.
    for (const QString& c : claves) {
        bool hay = false;
        const QString v = ParametroConexion(cadena, c, &hay);
        if (hay) return v;
    }
    return {};
}
}  // namespace

// One wait for all objects, handed to the reconnection dialog; FijaEsperaReconexion changes it for
// everybody.
int DB_Dll::esperaReconexionMs_ = DB_Dll::kEsperaReconexionMs;

DB_Dll::DB_Dll() = default;
DB_Dll::~DB_Dll() = default;

// The connection object is made on first use, so callers get a valid reference even before
// anything was opened. Const methods look at cnn_ directly and must allow for null.
Conexion& DB_Dll::gCnn() {
    if (!cnn_) cnn_ = std::make_unique<Conexion>();
    return *cnn_;
}

// The tests run in order, so a '#' anywhere in the name wins over the prefixes. A name with no
// mark, an empty one included, means the embedded engine.
Motor DB_Dll::MotorDeServidor(const QString& servidor) {
    const QString s = servidor.trimmed();
    if (s.contains(QLatin1Char('#'))) return Motor::Oracle;
    if (s.startsWith(QLatin1String("pg:"), Qt::CaseInsensitive)) return Motor::Postgres;
    if (s.startsWith(QLatin1String("odbc:"), Qt::CaseInsensitive)) return Motor::Odbc;
    return Motor::Sqlite;
}

// The Oracle provider decides on its own; only with another provider does the form of the server
// name count.
Motor DB_Dll::MotorDeCampos() const {
    if (gProveedor.compare(pOracle(), Qt::CaseInsensitive) == 0) return Motor::Oracle;
    return MotorDeServidor(gServidor);
}

// p.motor must be set by the caller first: it selects how the two names are split. User, password
// and timeout are not touched.
void DB_Dll::UbicaServidor(ParametrosConexion& p, const QString& servidor, const QString& base) {
    switch (p.motor) {
        case Motor::Postgres: {
            // "pg:HOST[:PORT]"
            const QStringList partes = servidor.trimmed().mid(3).split(QLatin1Char(':'));
            // "pg:db1:5433" loses its first three characters and splits into host "db1" and port
            // 5433. Without a port the second piece is empty and the number becomes 0.
            p.servidor = partes.value(0);
            p.puerto = partes.value(1).toInt();
            p.base = base;
            break;
        }
        case Motor::Odbc:
            p.servidor = servidor.trimmed().mid(5);
            p.base = base;
            break;
        case Motor::Sqlite:
            // An embedded database has no server: the file path is all that is filled in.
            p.base = RutaBaseEmbebida(base);
            break;
        default:
            p.servidor = servidor;
            p.base = base;
            break;
    }
}

namespace {
// The desk user's login role in place of the user, when the object logs in so.
ParametrosConexion ConLoginDeUsuario(const DB_Dll& db, ParametrosConexion p) {
    if (db.gLoginPorUsuario && p.motor == Motor::Postgres) {
        // The role is built from the database and the user together, so p.base must already be
        // filled in. p is a copy, and the caller's parameters keep the plain user.
        p.usuario = RolDeUsuario(p.base, p.usuario);
        p.clave = ClaveRolDeUsuario(p.clave);
    }
    return p;
}
}  // namespace

// Reads motor_ as it stands, so ArmaCadenaConexion must have run since the provider or server
// fields last changed.
ParametrosConexion DB_Dll::ParametrosDeCampos() const {
    ParametrosConexion p;
    p.motor = motor_;
    p.usuario = gUsuario;
    p.clave = gUserPassWord;
    // A leading '#' only marks the engine and is taken off here: "#SRV" becomes "SRV". One further
    // inside the name stays.
    UbicaServidor(p, gServidor.trimmed().startsWith(QLatin1Char('#')) ? gServidor.trimmed().mid(1) : gServidor, gDbName);
    return p;
}



// Besides the text this sets motor_, so it has to run again after any change of the fields. The
// Oracle form names gDbName as its data source and takes neither the timeout nor gExtended.
void DB_Dll::ArmaCadenaConexion() {
    motor_ = MotorDeCampos();
    if (motor_ == Motor::Oracle) {
        gConnString = QStringLiteral("Provider=") + pOracle() + QStringLiteral(";Data Source=") + gDbName + QStringLiteral(";User Id=") +
                      gUsuario + QStringLiteral(";Password=") + gUserPassWord + QStringLiteral(";");
        return;
    }
    gConnString = QStringLiteral("PROVIDER=") + pSQLOLEDB() + QStringLiteral(";") + QStringLiteral("Server=") + gServidor +
                  QStringLiteral(";") + QStringLiteral("Database =") + gDbName + QStringLiteral(";") + QStringLiteral("UId=") +
                  gUsuario + QStringLiteral(";") + QStringLiteral("Pwd=") + gUserPassWord + QStringLiteral(";");
    if (!gConnString.contains(QLatin1String("Connect Timeout="), Qt::CaseInsensitive))
        gConnString += QStringLiteral("Connect Timeout=5;");
    gConnString += gExtended;
}

// "ventas" becomes "ventas.sqlite" in the data folder, "ventas.db" keeps its suffix there, and an
// absolute path comes back as given. A blank name stays blank instead of pointing at the folder.
QString DB_Dll::RutaBaseEmbebida(const QString& base) {
    QString nombre = base.trimmed();
    if (nombre.isEmpty()) return {};
    if (QDir::isAbsolutePath(nombre)) return nombre;
    if (QFileInfo(nombre).suffix().isEmpty()) nombre += QStringLiteral(".sqlite");
    return QDir(identidad::CarpetaDatos()).filePath(nombre);
}

// The old connection is closed before the new one is tried, so a failure leaves it closed. The
// failure leaves as an exception before abiertos_ is written, and the parameters of the last good
// opening survive for another attempt.
void DB_Dll::AbreConexion(ParametrosConexion p) {
    if (p.tiempoConexion <= 0) p.tiempoConexion = gCnn().ConnectionTimeout;
    // Whatever text the connection came from, the server is reached as the settings say.
    if (p.modoSsl.isEmpty()) p.modoSsl = gModoSSL;
    if (p.certificadoCa.isEmpty()) p.certificadoCa = gCertificadoCA;
    // The bounds as the settings say when it opens again, unless the caller gave them.
    const QHash<QString, QString> propios = p.limites;
    for (auto it = gLimites.cbegin(); it != gLimites.cend(); ++it)
        if (!p.limites.contains(it.key())) p.limites.insert(it.key(), it.value());
    gCnn().Close();
    gCnn().ConnectionString = gConnString;
    if (gLoginPorUsuario && p.motor == Motor::Postgres) {
        // The company as the server names it, whatever the letter case typed: its role and
        // everything after the login go by that name.
        const QString base = AbreComoUsuarioDeBase(gCnn(), p);
        if (base != p.base) {
            // The plain user has to be taken out of the role while p.base still holds the name the
            // role was built with; the role is then built again with the server's name. gDbName
            // follows only if it named the same database apart from letter case.
            const QString usuario = UsuarioDeRol(p.base, p.usuario);
            if (gDbName.trimmed().compare(p.base.trimmed(), Qt::CaseInsensitive) == 0) gDbName = base;
            p.base = base;
            p.usuario = RolDeUsuario(base, usuario);
        }
    } else {
        gCnn().Open(p);
    }
    // Only the caller's own limits are remembered. Keeping the merged set would freeze today's
    // gLimites, since the merge above skips keys that are already present.
    p.limites = propios;
    abiertos_ = p;
    cadenaAbierta_ = gConnString;
}

ParametrosConexion DB_Dll::ParametrosParaReabrir() const {
    // What opened last, unless the connection text was changed since: then the new text.
    if (abiertos_ && gConnString == cadenaAbierta_) return *abiertos_;
    QString texto = gConnString.isEmpty() ? cnn_ ? cnn_->ConnectionString : QString() : gConnString;
    // The login role is applied only to parameters read from a text; the remembered ones already
    // carry it, and applying it twice would build a role out of a role. The 0 leaves a missing
    // timeout for the opening code to fill.
    return ConLoginDeUsuario(*this, ParametrosDeConexion(texto, motor_, 0));
}

// The engine comes from the caller and is not deduced from the text. With Postgres,
// "Server=pg:db1:5433;Database=ventas;UId=ana" gives host "db1", port 5433, base "ventas" and user
// "ana".
ParametrosConexion DB_Dll::ParametrosDeConexion(const QString& texto, Motor motor, int tiempoPorDefecto) {
    ParametrosConexion p;
    p.motor = motor;
    const QString servidor = ValorCadena(texto, {QStringLiteral("Server"), QStringLiteral("Data Source")});
    // For Oracle the data source is the database name too, so the same key can fill both server
    // and base.
    const QString base = motor == Motor::Oracle ? ValorCadena(texto, {QStringLiteral("Data Source")})
                                                : ValorCadena(texto, {QStringLiteral("Database"), QStringLiteral("Initial Catalog")});
    p.usuario = ValorCadena(texto, {QStringLiteral("UId"), QStringLiteral("User Id"), QStringLiteral("User")});
    p.clave = ValorCadena(texto, {QStringLiteral("Pwd"), QStringLiteral("Password")});
    const QString tiempo = ValorCadena(texto, {QStringLiteral("Connect Timeout")});
    p.tiempoConexion = tiempo.isEmpty() ? tiempoPorDefecto : tiempo.toInt();
    UbicaServidor(p, servidor, base);
    return p;
}

// Changes only the fields; the caller must run ArmaCadenaConexion afterwards. With no dialog
// registered, or when the operator gives up, the result is false and gOpenFlag is cleared.
bool DB_Dll::EjecutaDialogoAcceso() {
    DialogosConexion* dialogos = gDialogosConexion();
    bool oracle = false;
    gOpenFlag = dialogos && dialogos->PideDatosConexion(*this, oracle);
    if (!gOpenFlag) return false;
    if (oracle) {
        gProveedor = pOracle();
        // The mark makes MotorDeServidor answer Oracle as well, in agreement with the provider;
        // ParametrosDeCampos removes it before opening.
        if (!gServidor.contains(QLatin1Char('#'))) gServidor.prepend(QLatin1Char('#'));
    } else {
        gProveedor = pSQLOLEDB();
    }
    return true;
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, int lCursor, const QString& ConnString, bool ValidaAdmin,
                             bool MuestraError) {
    gOpenFlag = true;
    if (gProveedor.isEmpty()) gProveedor = pSQLOLEDB();
    QString baseDeCadena;
    if (!ConnString.trimmed().isEmpty()) {
        gConnString = ConnString;
        // The engine still comes from gProveedor and gServidor, even though the caller supplied
        // the text.
        motor_ = MotorDeCampos();
        const int p = ConnString.indexOf(QLatin1String("Database"), 0, Qt::CaseInsensitive);
        if (p >= 0) {
            const QString resto = ConnString.mid(p);
            const int pc = resto.indexOf(QLatin1Char(';'));
            if (pc >= 0) {
                // From "Server=x;Database=ventas;UId=ana" the piece is "Database=ventas" and the
                // name kept is "ventas". It serves only as the default database when gDbName is
                // blank.
                const QString pieza = resto.left(pc);
                const int igual = pieza.indexOf(QLatin1Char('='));
                baseDeCadena = pieza.mid(igual + 1).trimmed();
            }
        }
    } else {
        ArmaCadenaConexion();
    }
    if (PideParametrosSQL) {
        if (!EjecutaDialogoAcceso()) return;
        // The operator's answers replace a text given by the caller.
        ArmaCadenaConexion();
    }
    bool repetido3705 = false;
    for (;;) {
        // The reads after the opening are inside the try as well, so an ExcepcionBD from them is
        // handled like a failed opening.
        try {
            // Applies when the parameters bring no timeout of their own; a text with "Connect
            // Timeout=5" keeps its 5.
            gCnn().ConnectionTimeout = 3;
            gCnn().CursorLocation = lCursor;
            // A text given by the caller is what opens; otherwise the fields, never read back
            // out of the text built from them.
            AbreConexion(ConLoginDeUsuario(*this, ConnString.trimmed().isEmpty() || PideParametrosSQL
                                               ? ParametrosDeCampos()
                                               : ParametrosDeConexion(gConnString, motor_, 0)));
            // The users table is consulted only when ValidaAdmin and MuestraError are both true
            // and gDbName is filled. If the table does not exist, gEsAdmin keeps its earlier
            // value.
            if (!ValidaAdmin) {
                gEsAdmin = true;
            } else if (!gDbName.trimmed().isEmpty()) {
                gCnn().DefaultDatabase = gDbName;
                if (ExisteTablaDB(QStringLiteral("TA_USUARIOS"))) {
                    if (!MuestraError) {
                        gEsAdmin = true;
                    } else {
                        const QVariant adm = DatosTabla(QStringLiteral("ta_usuarios"), gUsuario, QStringLiteral("Administrador"),
                                                        QStringLiteral("nombre"), 8, QString(), true, false);
                        // A Null or odd value reads as "not an administrator".
                        gEsAdmin = vb::Val(adm.toString()) == 1.0;
                    }
                }
            } else if (!baseDeCadena.isEmpty()) {
                gCnn().DefaultDatabase = baseDeCadena;
            }
            if (!gDbName.trimmed().isEmpty()) {
                QString aux;
                // Cfg answers a single blank for a missing row, hence the trim before EsSI.
                confidencial_ = EsSI(Cfg(QStringLiteral("SS_CONFIDENCIALIDAD"), aux).trimmed());
            }
            return;
        } catch (const ExcepcionBD& e) {
            // A caller that wants no messages learns of the failure only through gOpenFlag.
            if (!MuestraError) {
                gOpenFlag = false;
                return;
            }
            const QList<ErrorBD> errores = gCnn().Errors;
            if (!errores.isEmpty()) {
                const ErrorBD& p = errores.first();
                const QString cr = QStringLiteral("\r");
                const QString texto = QStringLiteral(" Estado de Sql: ") + p.SQLState + cr + QStringLiteral("Numero de Error: ") +
                                      QString::number(p.Number) + cr + QStringLiteral("Descripcion: ") + p.Description + cr +
                                      QStringLiteral("Codigo Nativo: ") + QString::number(p.NativeError) + cr +
                                      QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
                if (dlg::MsgBox(texto, dlg::vbYesNo | dlg::vbCritical, QStringLiteral(" Error de Conexion a Base de Datos")) ==
                    dlg::vbNo) {
                    gOpenFlag = false;
                    return;
                }
                // Emptied so that the next round reports the errors of its own attempt.
                gCnn().Errors.clear();
                if (!EjecutaDialogoAcceso()) return;
                // The dialog changed the fields, so text and engine are built again. If the caller
                // had given a text, the next round parses this new one instead.
                ArmaCadenaConexion();
                continue;
            }
            // One close and one more try; the flag sends a second 3705 to the message below
            // instead of looping for ever.
            if (e.error.Number == 3705 && !repetido3705) {
                repetido3705 = true;
                gCnn().Close();
                continue;
            }
            dlg::MsgBox(e.error.Description, dlg::vbOKOnly);
            return;
        }
    }
}

// Makes one attempt without asking anything, and turns a database error into false, so it can be
// called repeatedly as the reconnection callback.
bool DB_Dll::ReintentaConectar() {
    gOpenFlag = false;
    ParametrosConexion p = ParametrosParaReabrir();
    gCnn().Close();
    // With neither base nor server there is nothing to reach, and no attempt is made.
    if (p.base.isEmpty() && p.servidor.isEmpty()) return false;
    if (p.tiempoConexion <= 0) p.tiempoConexion = 5;
    try {
        gCnn().ConnectionTimeout = 5;
        gCnn().CommandTimeout = 10;
        AbreConexion(p);
        gOpenFlag = gCnn().State() == Conexion::adStateOpen;
    } catch (const ExcepcionBD&) {
        gOpenFlag = false;
    }
    return gOpenFlag;
}

// CadenaID and CadenaPWD are the key names under which user and password go into the text. After
// three rounds of missing files it ends without a message.
void DB_Dll::OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD) {
    // Local database files are embedded databases here.
    for (int intentos = 0; intentos < 3; ++intentos) {
        if (gDbName.trimmed().isEmpty()) {
            const auto r = dlg::AbrirArchivo(QStringLiteral("Buscar Base de Datos"),
                                             QStringLiteral("Base de Datos de Microsoft Access |*.MDB"));
            gDbName = r.nombre;
            if (r.cancelado) return;
        }
        const QString texto = !ConnString.isEmpty()
                                  ? ConnString
                                  : QStringLiteral("PROVIDER=") + gProveedor + QStringLiteral(";") + QStringLiteral("Data Source =") +
                                        gDbName + QStringLiteral(";") + CadenaID + QStringLiteral("=") + gUsuario +
                                        QStringLiteral(";") + CadenaPWD + QStringLiteral("=") + gUserPassWord +
                                        QStringLiteral(";") + gExtended;
        try {
            ParametrosConexion p;
            p.motor = Motor::Sqlite;
            p.base = RutaBaseEmbebida(ValorCadena(texto, {QStringLiteral("Data Source")}));
            gCnn().Close();
            AbreConexion(p);
            // The engine and the text are changed only once the file has opened; a failed try
            // leaves both as they were.
            motor_ = Motor::Sqlite;
            gConnString = texto;
            return;
        } catch (const ExcepcionBD& e) {
            if (e.error.NativeError == 4060) {  // file not found: choose again
                // The blank name is what makes the next round show the file dialog.
                gDbName.clear();
                continue;
            }
            dlg::MsgBox(QString::number(e.error.Number) + QStringLiteral("  ") + e.error.Description, dlg::vbCritical);
            return;
        }
    }
}

// ---- errors and the lost connection ----

int DB_Dll::TratamientoErrores(const ErrorPrograma& CodErr, int Botones, const QString& Rutina) {
    const QString ruta = gLogErr.isEmpty() ? RutaLogErrores() : gLogErr;
    return MuestraCajaError(CodErr, Botones, Rutina, QStringLiteral(" Aviso al operador!!! "), ruta, true);
}

namespace {
// The connection itself is gone, not a fault of the statement: only then is it reopened.
bool EsPerdidaDeConexion(long long numero) {
    return numero == errbd::kObjetoCerrado || numero == errbd::kConexionCerrada;
}
}  // namespace

// Returns true at once when the connection is open. Otherwise it reopens, and on failure repeats,
// ends the program or returns false, according to ManejaPerdidaConexion and then the error box.
bool DB_Dll::AsegurarConexion() {
    // Declared outside the loop so that it lasts through all rounds of this call and limits them
    // to one silent reopening.
    bool reabierta = false;
    for (;;) {
        bool abriendo = false;
        try {
            if (gCnn().State() != Conexion::adStateOpen) {
                // A transaction dies with its connection; what follows it is refused until it
                // is ended, so reopening commits nothing on its own.
                gCnn().MarcaTransaccionPerdida();
                if (!abiertos_ && gConnString.isEmpty())
                    throw ExcepcionBD(ErrorPropio(errbd::kConexionCerrada, QStringLiteral("No se permite la operación si el objeto está cerrado.")));
                // Set just before the opening, so the catch can tell a failed reopening from an
                // error raised earlier in the round.
                abriendo = true;
                AbreConexion(ParametrosParaReabrir());
            }
            gOpenFlag = gCnn().State() == Conexion::adStateOpen;
            return gOpenFlag;
        } catch (const ExcepcionBD& e) {
            // A connection that cannot be opened again is lost, whatever the engine calls it.
            const long long numero = abriendo ? errbd::kConexionCerrada : e.error.Number;
            // 1 means connected again and worth another round, 2 means the program ends, and 0
            // leaves the error to the ordinary box below, where Retry also repeats.
            const int m = ManejaPerdidaConexion(numero, contadorAsegurarConexion_, QStringLiteral("AsegurarConexion"), reabierta);
            if (m == 1) continue;
            if (m == 2) {
                vb::FinPrograma(0);
            }
            if (Utilidades::TrataError(ErrorDe(e), -1, QStringLiteral("AsegurarConexion")) == dlg::vbRetry) continue;
            gOpenFlag = false;
            return false;
        }
    }
}

// The caller owns contador and reabierta: the first carries over between calls, the second belongs
// to one statement. The result is 0 for not handled here, 1 for reconnected, 2 for refused or
// failed.
int DB_Dll::ManejaPerdidaConexion(long long numero, int& contador, const QString& rutina, bool& reabierta) {
    if (!EsPerdidaDeConexion(numero)) return 0;
    // A lost transaction is not reopened in silence: the call fails and shows why.
    if (gCnn().NivelTransaccion() > 0 || gCnn().TransaccionPerdida()) return 0;
    // One silent reopening per statement: a statement that fails again on the new connection
    // brings the question, never an endless round of reopenings.
    if (!reabierta && contador < 2) {
        // Raised before the attempt and set back to 0 by a success. After two failed silent
        // attempts with no success between them, the next loss goes straight to the question.
        ++contador;
        if (ReintentaConectar()) {
            contador = 0;
            reabierta = true;
            return 1;
        }
    }
    // A loss noticed while the question is already showing returns 0 instead of putting a second
    // box over the first.
    if (preguntaEnPantalla_) return 0;
    preguntaEnPantalla_ = true;
    const QString servidor = gDB().gServidor;
    const int r = dlg::MsgBox(QStringLiteral("SE PERDIÓ LA CONEXION CON EL SERVIDOR. (") + servidor + QStringLiteral(") ") +
                                  QStringLiteral("\r\n\r\n") + QStringLiteral("¿Querés que intentemos reconectar (Sí) ") +
                                  QStringLiteral("\r\n") + QStringLiteral("o cerrar la aplicación (No)?"),
                              dlg::vbYesNo | dlg::vbCritical, QStringLiteral("Conexión a la base de datos"));
    preguntaEnPantalla_ = false;
    if (r != dlg::vbYes) return 2;
    // Up to ten attempts are asked for; when they bring nothing back, the answer is the same as a
    // No.
    if (ReconectaServidor(10, rutina)) {
        contador = 0;
        return 1;
    }
    return 2;
}

void DB_Dll::FijaEsperaReconexion(int ms) { esperaReconexionMs_ = ms; }

// The dialog gets the number of tries, the wait and the attempt itself as a callback. The callback
// holds this object, which must therefore outlive the call. With no dialog registered nothing is
// tried.
bool DB_Dll::ReconectaServidor(int intentos, const QString& texto) {
    DialogosConexion* dialogos = gDialogosConexion();
    if (!dialogos) return false;
    return dialogos->Reconecta(intentos, QStringLiteral("Intentando reconectar con el servidor...\r\n") + texto,
                               esperaReconexionMs_, [this] { return ReintentaConectar(); });
}
