/*
 * Checks the desk user against TA_USUARIOS and keeps the record of entries and exits in
 * CONTROL_ACCESO. IniciaSesionUsuario first tries the user and password already in the globals,
 * then offers the login dialog; on servers with a role per user, EntraComoUsuario must let the
 * user in before UsuarioValido looks at the table. A change of database is only noted in gDB() and
 * reported to the caller, which reconnects. RegistraIngresoTarea leaves the new row's number in
 * gIdControlAcceso, which RegistraEgreso needs to close that row.
 */
#include "sesion/Login.h"

#include <QLineEdit>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/RechazoPostgres.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "sesion/frmAcceso.h"
#include "sesion/Auditoria.h"
#include "sesion/Inicio.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/InfoSistema.h"
#include "platform/vb/VB.h"
#include "routines/ModSentenciasSQL.h"


namespace {
// The personnel program of the suite checks its own system code instead of the family's.
const QString kProgramaPersonal = QStringLiteral("ZelquorPersonal");
const QString kSistemaPersonal = QStringLiteral("PERSONAL");

}  // namespace

// Tells whether the server accepts this user as a role of its own, and if so moves the main
// connection to that role. Where the server does not know each user it gives true at once, leaving
// the decision to UsuarioValido.
bool EntraComoUsuario(const QString& usuario, const QString& clave, QString* rechazo) {
    DB_Dll& db = gDB();
    if (!db.gLoginPorUsuario || db.motor() != Motor::Postgres) return true;
    // Starts from the parameters of the current connection, so server, database and TLS stay the
    // same and only the role and its password change.
    ParametrosConexion p = db.gCnn().parametros();
    p.usuario = RolDeUsuario(db.gDbName, usuario);
    p.clave = ClaveRolDeUsuario(clave);
    try {
        // The attempt is made on a separate connection, so a refused password leaves the main one
        // as it was.
        Conexion prueba;
        prueba.Open(p);
    } catch (const ExcepcionBD& e) {
        // `rechazo` is filled only when the failure was not about the name or password. A server
        // out of connections gives "(53300) " and its description; a wrong password leaves it
        // empty, which tells the caller to count a failed login.
        if (rechazo && !RechazoPorNombreOClave(e.error.SQLState))
            *rechazo = e.error.SQLState.isEmpty() ? e.error.Description
                                                  : QStringLiteral("(") + e.error.SQLState + QStringLiteral(") ") + e.error.Description;
        return false;
    }
    // The object must hold the new user before it is opened again, since the opening is given no
    // login of its own.
    db.gUsuario = usuario.trimmed();
    db.gUserPassWord = clave;
    db.OpenServerADODB(false, 3, QString(), true, false);
    return db.gOpenFlag;
}
bool UsuarioValido(QString& Usuario, QString& Clave) {
    DB_Dll& db = gDB();
    // The same name may belong to users of different programs of the suite; the system code limits
    // which rows count for this one.
    const QString sistema = identidad::NombreArchivoPrograma().compare(kProgramaPersonal, Qt::CaseInsensitive) == 0
                                ? QStringLiteral("(SISTEMA = ") + db.SQLValue(kSistemaPersonal) + QStringLiteral(")")
                                : QStringLiteral("(SISTEMA = 'tq417mx' OR SISTEMA = 'ORLO')");
    QString sql = QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE = ") + db.SQLValue(Usuario.trimmed()) +
                  QStringLiteral(" AND ") + sistema;
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    // An unknown user leaves here, before gUsuarioLogeado and gEsAdmin are changed.
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) return false;
    // Set before the password is compared, so after a wrong password the dialog still shows this
    // user's name.
    gUsuarioLogeado = Usuario;
    // With a login role per user the server took this password for this user when the
    // connection was opened; there is no digest to compare.
    const bool valida = db.ServidorCompruebaClaves()
                            ? Usuario.trimmed().compare(db.gUsuario.trimmed(), Qt::CaseInsensitive) == 0 &&
                                  ClaveRolDeUsuario(Clave) == ClaveRolDeUsuario(db.gUserPassWord)
                            : ClaveUsuarioCoincide(rs.Texto(QStringLiteral("Password")), Clave);
    // A Null or odd value reads as "not an administrator".
    db.gEsAdmin = ValorBooleanoCampo(rs.Campo(QStringLiteral("Administrador")), false);
    // Closed only now, because both the password and the administrator mark are read from the row.
    db.CierraRecordset(rs);
    return valida;
}

bool IniciaSesionUsuario(bool& cambioBase) {
    cambioBase = false;
    DB_Dll& db = gDB();
    // The start-up user and password are tried first; when they are right no dialog appears.
    if (UsuarioValido(gUsuarioLogeado, gPasswordUsuario)) return true;
    dlg::MsgBox(QStringLiteral("El usuario o clave en la base de datos es incorrecto!") + QStringLiteral("\r\n") +
                    QStringLiteral("Intentelo nuevamente"),
                dlg::vbCritical, QStringLiteral("Atencion!"));
    // Three dialogs at most. A refusal by the server uses up one of them, just as a wrong password
    // does, while cancelling ends the login at once.
    for (int intento = 1; intento <= 3; ++intento) {
        frmAcceso dialogo;
        dialogo.TxtDbName->setText(db.gDbName);
        dialogo.TxtServidor->setText(db.gServidor);
        dialogo.TxtUserId->setText(gUsuarioLogeado);
        dialogo.TxtUserPassword->setText(gPasswordUsuario);
        dlg::MostrarModal(dialogo);
        if (!dialogo.Aceptar) return false;
        gUsuarioLogeado = dialogo.TxtUserId->text();
        gPasswordUsuario = dialogo.TxtUserPassword->text();
        // Compared before gDB() is touched, because its fields still name the open connection.
        const bool mismaBase = dialogo.TxtDbName->text() == db.gDbName && dialogo.TxtServidor->text() == db.gServidor;
        QString rechazo;
        // With another database or server named, the role is not tried here: the caller reconnects
        // with the new data and runs the whole login again.
        const bool entra = !mismaBase || EntraComoUsuario(gUsuarioLogeado, gPasswordUsuario, &rechazo);
        if (!rechazo.isEmpty()) {
            // The server did not judge the password: no failed login to record.
            dlg::MsgBox(rechazo, dlg::vbCritical, QStringLiteral("Atencion"));
            continue;
        }
        if (!entra || !UsuarioValido(gUsuarioLogeado, gPasswordUsuario)) {
            dlg::MsgBox(QStringLiteral("Usuario o Clave incorrecta"), dlg::vbInformation, QStringLiteral("Atencion"));
            bool error = false;
            // The failed attempt is recorded on the database that is still open.
            RegistraAccionCpte(QString(), QString(), QStringLiteral("0"), true, false, false,
                               QStringLiteral("Intento de inicio de sesion fallido"), QString(), error);
            continue;
        }
        if (dialogo.TxtDbName->text() != db.gDbName || dialogo.TxtServidor->text() != db.gServidor) {
            // Only the names change here; the connection stays on the old database until
            // VerificaConexion sees cambioBase, closes it and opens the new one.
            db.gDbName = dialogo.TxtDbName->text();
            db.gServidor = dialogo.TxtServidor->text();
            cambioBase = true;
        }
        return true;
    }
    dlg::MsgBox(QStringLiteral("Demasiados intentos para iniciar sesion!") + QStringLiteral("\r\n") +
                    QStringLiteral("Comuniquese con el administrador de sistemas"),
                dlg::vbCritical, QStringLiteral("Atencion!"));
    return false;
}

void RegistraIngresoTarea(const QString& Programa) {
    DB_Dll& db = gDB();
    const QString archivo = identidad::NombreArchivoPrograma();
    const QString programa = Programa.isEmpty() ? archivo : Programa;
    if (gUsuarioLogeado.isEmpty()) gUsuarioLogeado = db.gUsuario;
    try {
        // Looks for a menu task of this user whose process contains the program's name; the first
        // row found gives the task text of the access record.
        QString sql = QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre ") +
                      QStringLiteral(" FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave ") +
                      QStringLiteral(" WHERE (TA_TAREAS.USUARIO = ") + db.SQLValue(gUsuarioLogeado + QLatin1Char(' ')) +
                      QStringLiteral(") AND (TA_MENU.Proceso LIKE ") + db.SQLValue(QLatin1Char('%') + programa + QLatin1Char('%')) +
                      QStringLiteral(")");
        Recordset rs;
        db.AbrirRecordset(sql, rs);
        QString tarea;
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
            tarea = rs.Texto(QStringLiteral("Nombre"));
        } else if (archivo.compare(QLatin1String("TQ417MX"), Qt::CaseInsensitive) == 0) {
            // Without a menu row the text falls back to a fixed one for the main menu, or to the
            // file name when the database user is called like the database; otherwise it stays
            // empty.
            tarea = QStringLiteral("Menu Principal");
        } else if (db.gUsuario == db.gDbName) {
            tarea = archivo;
        }
        db.CierraRecordset(rs);
        // The main menu program leaves here, so it adds no row and gIdControlAcceso is not
        // changed.
        if (archivo.compare(QLatin1String("TQ417MX"), Qt::CaseInsensitive) == 0) return;

        AgregaCampoSQL(QStringLiteral("Maquina"), InfoSistema::NombreEquipo().trimmed().toUpper(), QStringLiteral("'"), true);
        AgregaCampoSQL(QStringLiteral("Usuario"), gUsuarioLogeado.trimmed().toUpper(), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Formulario"), programa.trimmed().toUpper(), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Tarea"), tarea.trimmed().toUpper(), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Ingreso"), vb::Format(vb::Ahora(), FmtFecha() + QLatin1Char(' ') + FmtHora()),
                       QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("NombreUsuario"), gUsuarioLogeado, QStringLiteral("'"));
        QStringList sentencias;
        ArmaSentenciaSQL(gCamposSQL, sentencias, QStringLiteral("Control_Acceso"));
        bool fallo = false;
        long long nativo = 0;
        GActualizarDatoScript(sentencias, fallo, nativo);
        // After a failed insert the identity would belong to some earlier row, so it is not read.
        if (fallo) return;
        // @@IDENTITY gives the last identity value made on the session, so no other insert may
        // come between the access row and this query.
        Recordset id = db.gCnn().Execute(QStringLiteral("SELECT @@IDENTITY AS ID"));
        if (id.State() == Recordset::adStateOpen && !id.Eof()) gIdControlAcceso = id.Campo(0).toLongLong();
    } catch (const ExcepcionBD&) {
        // Every failure here is passed over: the access record is not worth stopping the start.
    }
}

// Closes the row whose number RegistraIngresoTarea kept. The condition EGRESO IS NULL means a
// second call does not overwrite the first exit time.
void RegistraEgreso() {
    DB_Dll& db = gDB();
    const QString sql = QStringLiteral("UPDATE CONTROL_ACCESO ") + QStringLiteral(" SET EGRESO = '") +
                        vb::Format(vb::Ahora(), FmtFecha() + QLatin1Char(' ') + FmtHora()) + QStringLiteral("'") + QStringLiteral(" WHERE EGRESO IS NULL AND ") +
                        QStringLiteral(" ID = ") + QString::number(gIdControlAcceso);
    // A failure is shown only when the connection has an error to describe, and it does not stop
    // the shutdown.
    if (!db.EjecutaConsultaSQL(sql) && !db.gCnn().Errors.isEmpty())
        dlg::MsgBox(db.gCnn().Errors.first().Description, dlg::vbOKOnly, QString());
}

bool EsUsuarioAdminCentral(const QString& Usuario) {
    const QString v = gDB().DatosTabla(QStringLiteral("TA_USUARIOS"), Usuario, QStringLiteral("ADMINCENTRAL"),
                                       QStringLiteral("NOMBRE")).toString();
    // An unknown user and a blank ADMINCENTRAL both arrive here as an empty text and count as not
    // an administrator.
    if (v.isEmpty()) return false;
    return ValorBooleano(v, false);
}
