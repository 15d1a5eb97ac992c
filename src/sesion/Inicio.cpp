/*
 * Brings a desk from a parameter text to a logged-in session, and takes it down again.
 * VerificaConexion picks the text, LeeParametrosInicio splits it, and AbreConexionPrincipal fills
 * gDB(), opens it and then tries the statistics database. The login comes next; when its dialog
 * names another database or server, the connection is made again and the login repeated. Settings
 * kept per database are looked up in the INI file first and in the server file second. The steps
 * hand data on through globals such as gDB(), gUsuarioLogeado, gPasswordUsuario and
 * gTimeOutComandos, so their order matters.
 */
#include "sesion/Inicio.h"

#include <QDir>
#include <QFileInfo>

#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "sesion/SesionInicio.h"
#include "sesion/Login.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/CajaError.h"
#include "platform/utilidades/CanalClave.h"
#include "platform/utilidades/EntornoInicial.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/InfoSistema.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"
#include "routines/CatalogoConsultas.h"
#include "routines/puertos/Consultas.h"
#include "routines/ModCatalogo.h"
#include "ui/appearance/Dll_Display.h"

namespace {
const QString kArchivoIni = QStringLiteral("TQ417mx.INI");

// For machine "Caja1" and Windows user "ana" the section is "CAJA1|ANABaseDeDatos": nothing stands
// between the user and the suffix. Unlike gMaquinaUsuario, this name is not cut to 50 characters.
QString SeccionConexion() {
    return InfoSistema::NombreEquipo().toUpper() + QLatin1Char('|') + InfoSistema::NombreUsuarioWindows().toUpper() +
           QStringLiteral("BaseDeDatos");
}

// The program ends, saying why first.
[[noreturn]] void Termina(const QString& motivo) {
    // The notice is closed first because the message box waits for the clerk.
    gDisplay().CartelCerrar();
    dlg::MsgBox(motivo, dlg::vbCritical, QStringLiteral("Atencion!"));
    vb::FinPrograma(1);
}

// Values a parameter text from the INI connection data.
QString TextoDesdeIni() {
    // The INI data are written out as a command line, so that LeeParametrosInicio reads both
    // sources alike. A missing key still gives its entry, with a blank value; a blank server or
    // user later makes AbreConexionPrincipal ask with the dialog.
    const QString s = SeccionConexion();
    auto lee = [&](const QString& clave, const QString& defecto) {
        return Utilidades::QuitaCaracteres(ArchivoIni::LeeValorIni(kArchivoIni, s, clave, defecto), QStringLiteral("|"));
    };
    const QString servidor = lee(QStringLiteral("Servidor"), QString());
    const QString base = lee(QStringLiteral("DbName"), QString());
    // No login of its own: without one in the INI file the connection dialog asks.
    const QString usuario = Utilidades::DescifraClave(lee(QStringLiteral("Usuario"), QString()));
    const QString clave = Utilidades::DescifraClave(lee(QStringLiteral("UserPassWord"), QString()));
    return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + base + QStringLiteral("; @usuario= ") +
           usuario + QStringLiteral("; @Password= ") + clave + QStringLiteral("; @ParametroAdicional=; @Caja=1;") +
           QStringLiteral("ruzo@");
}

// A connection setting: the INI file's key, else the key of the database's section in the
// server file of the data folder, else the default. Credentials are kept in the stored form.
QString LeeDatoConexion(const QString& clave, const QString& base, const QString& claveBase, const QString& defecto) {
    // This section depends on the machine and the Windows user, not on `base`: a key set here wins
    // for whichever database is asked about. The server file, with a section per database, is read
    // only when the key is empty here and `base` is not blank.
    QString v = ArchivoIni::LeeValorIni(kArchivoIni, SeccionConexion(), clave, QString());
    if (v.isEmpty() && !base.trimmed().isEmpty()) v = ArchivoIni::LeeValorIni(ArchivoBasesServidor(), base.trimmed(), claveBase, QString());
    // Whatever is found goes through DescifraClave, the TLS settings and limits included; the
    // default is returned as given.
    return v.isEmpty() ? defecto : Utilidades::DescifraClave(v);
}

// Used for the first connection and again after the login dialog names another database. The
// password is not a parameter: it is taken from gPasswordUsuario, which must be set before the
// call.
void AbreConexionPrincipal(const QString& servidor, const QString& base, QString& cadena, long cursor, const QString& usuario) {
    DB_Dll& db = gDB();
    FijaDatosInicio(db, servidor, base, usuario, gPasswordUsuario);
    // A blank server or user brings up the connection dialog. A blank password does not: it is
    // tried as it is.
    const bool pide = servidor.trimmed().isEmpty() || usuario.trimmed().isEmpty();
    // The dialog's answer is prepared for when it is given.
    if (!pide) PreparaBasesDemo(servidor, base);
    db.OpenServerADODB(pide, static_cast<int>(cursor), cadena, true, true);
    // Termina does not return, so the lines below can count on an open connection.
    if (!db.gOpenFlag) Termina(QStringLiteral("No se pudo conectar con la base de datos. La aplicación se cerrará."));
    // On a server that knows each user, the login checks the user the server let in.
    if (db.gLoginPorUsuario && db.motor() == Motor::Postgres) {
        // The dialog may have changed the user and password, so the globals are taken back from
        // the object that connected; UsuarioValido later compares them with these same fields.
        gUsuarioLogeado = db.gUsuario;
        gPasswordUsuario = db.gUserPassWord;
    }
    // Has to run before the time-out is applied: it sets gTimeOutComandos, to 45 or to the stored
    // setting.
    VerificaConexionKV();
    db.gCnn().CommandTimeout = gTimeOutComandos;
    db.gCnn().FijaLecturaSinConfirmar();
}
}  // namespace

void PreparaBasesDemo(const QString& servidor, const QString& base) {
    // The engine is judged on the name without prefix and port, the same form that FijaDatosInicio
    // stores.
    if (DB_Dll::MotorDeServidor(QuitaPuertoServidor(servidor)) != Motor::Sqlite) return;
    const QString principal = DB_Dll::RutaBaseEmbebida(kBaseDemo);
    // Resolved file paths are compared, not names, so whatever resolves to the demo's file counts
    // as the demo. A blank name is turned away before it is resolved.
    if (base.trimmed().isEmpty() || DB_Dll::RutaBaseEmbebida(base) != principal) return;
    const QString estadisticas = QFileInfo(principal).dir().filePath(kBaseEstadisticas + QStringLiteral(".sqlite"));
    const QString puntoDeVenta = DB_Dll::RutaBaseEmbebida(kBaseDemoPuntoDeVenta);
    try {
        // Each file is tested by itself: if only the point of sale is missing, only that one is
        // made and the other two keep their data.
        if (!QFileInfo::exists(principal)) CreaBaseEmbebida(principal, true);
        if (!QFileInfo::exists(estadisticas)) CreaBaseEmbebida(estadisticas, false);
        // The demo's reachable point of sale, which replication copies master rows to.
        if (!QFileInfo::exists(puntoDeVenta)) CreaBaseEmbebida(puntoDeVenta, false);
    } catch (const ExcepcionBD& e) {
        gDisplay().CartelCerrar();
        dlg::MsgBox(QStringLiteral("No se pudo crear la base de datos de demostración:\n") + e.error.Description,
                    dlg::vbCritical, QStringLiteral("Aviso al operador!!!"));
        vb::FinPrograma(1);
    }
}

// When the variable is not set, `clave` is left untouched. A variable set to an empty text still
// gives true, with an empty password. The text is copied before qunsetenv, which would otherwise
// lose it.
bool TomaClaveDelEntorno(QString& clave) {
    if (!qEnvironmentVariableIsSet(kVariableClave)) return false;
    // Its text where the process started (main takes it out there first thing, other programs here).
    entorno::SacaDelBloqueInicial(kVariableClave);
    clave = qEnvironmentVariable(kVariableClave);
    // Read once: the children this program starts never inherit it.
    qunsetenv(kVariableClave);
    return true;
}

QString LoginBaseDatos(const QString& base) { return LeeDatoConexion(QStringLiteral("LoginBase"), base, QStringLiteral("LoginBase"), QString()); }
QString ClaveBaseDatos(const QString& base) { return LeeDatoConexion(QStringLiteral("ClaveBase"), base, QStringLiteral("ClaveBase"), QString()); }
// The key has two names because the INI section is shared by all databases, so there it must say
// which one it is for; in the server file the section already names the database.
QString LoginEstadisticas() {
    return LeeDatoConexion(QStringLiteral("LoginEstadisticas"), kBaseEstadisticas, QStringLiteral("LoginBase"), QString());
}
QString ClaveEstadisticas() {
    return LeeDatoConexion(QStringLiteral("ClaveEstadisticas"), kBaseEstadisticas, QStringLiteral("ClaveBase"), QString());
}
QString AvisoEstadisticasSinLogin() {
    return QStringLiteral("La base de estadísticas ") + kBaseEstadisticas +
           QStringLiteral(" no tiene usuario configurado (LoginBase y ClaveBase en la sección [") + kBaseEstadisticas +
           QStringLiteral("] de ") + ArchivoBasesServidor() + QStringLiteral(", o LoginEstadisticas y ClaveEstadisticas en la sección [") +
           SeccionConexion() + QStringLiteral("] de ") + kArchivoIni + QStringLiteral("): no se abre.");
}

QString ModoSslBaseDatos(const QString& base) { return LeeDatoConexion(QStringLiteral("ModoSSL"), base, QStringLiteral("ModoSSL"), QString()); }
QString CertificadoCABaseDatos(const QString& base) {
    return LeeDatoConexion(QStringLiteral("CertificadoCA"), base, QStringLiteral("CertificadoCA"), QString());
}

// kLineaDemo, for example, gives server "local", base "ZELQUOR_DEMO", user "DEMO" and cash box
// "1"; without "@UsuarioLogeado" the logged-in user becomes "DEMO", and without "@Password"
// hayClave stays false, which lets VerificaConexion look for the password elsewhere.
ParametrosInicio LeeParametrosInicio(const QString& texto) {
    ParametrosInicio p;
    p.parametroAdicional = ParametroConexion(texto, QStringLiteral("@ParametroAdicional"));
    p.servidor = ParametroConexion(texto, QStringLiteral("@Server"));
    p.base = ParametroConexion(texto, QStringLiteral("@DbName"));
    p.usuario = ParametroConexion(texto, QStringLiteral("@Usuario"));
    p.usuarioLogeado = ParametroConexion(texto, QStringLiteral("@UsuarioLogeado"));
    if (p.usuarioLogeado.trimmed().isEmpty()) p.usuarioLogeado = p.usuario.trimmed();
    p.clave = ParametroConexion(texto, QStringLiteral("@Password"), &p.hayClave);
    bool hayCaja = false;
    p.caja = ParametroConexion(texto, QStringLiteral("@Caja"), &hayCaja);
    // The flag decides, not the text: the default stands in for an entry that is absent, not for
    // one given blank.
    if (!hayCaja) p.caja = QStringLiteral("1");
    return p;
}

void FijaTlsBaseDatos(DB_Dll& db, const QString& base) {
    db.gModoSSL = ModoSslBaseDatos(base);
    db.gCertificadoCA = CertificadoCABaseDatos(base);
    // The object can be reused for another database, so the old limits are dropped first. A limit
    // without a value is left out of the map rather than stored empty.
    db.gLimites.clear();
    for (const QString& clave : ClavesLimitesConexion()) {
        const QString valor = LeeDatoConexion(clave, base, clave, QString());
        if (!valor.isEmpty()) db.gLimites.insert(clave, valor);
    }
}

void FijaDatosInicio(DB_Dll& db, const QString& servidor, const QString& base, const QString& usuario, const QString& clave) {
    const bool oracle = servidor.trimmed().startsWith(QLatin1Char('#'));
    // The "#" is cut before the port and prefix are, and remembered in `oracle`, since the stored
    // name no longer shows it.
    db.gServidor = QuitaPuertoServidor(oracle ? servidor.trimmed().mid(1) : servidor);
    // gServidor must already hold the stripped name here, because the engine is derived from it.
    db.gDbName = base;
    // On a shared server each desk user logs in as their own role, so the server knows who acts.
    db.gLoginPorUsuario = DB_Dll::MotorDeServidor(db.gServidor) == Motor::Postgres;
    if (db.gLoginPorUsuario) {
        db.gUsuario = usuario.trimmed();
        db.gUserPassWord = clave;
    } else {
        // The desk user's name and password do not reach the server in this case; UsuarioValido
        // checks them against TA_USUARIOS after the connection.
        db.gUsuario = LoginBaseDatos(base);
        db.gUserPassWord = ClaveBaseDatos(base);
    }
    FijaTlsBaseDatos(db, base);
    // The engine follows from the server name and the provider; the "#" mark names Oracle's.
    if (oracle) db.gProveedor = DB_Dll::pOracle();
}

QString SeccionServidorBase(const QString& servidor, const QString& base) { return servidor.trimmed() + QLatin1Char('/') + base.trimmed(); }

// Unlike LeeDatoConexion, the login has no second place to look: it comes from the section of this
// server and base, such as "SRV1/VENTAS", or not at all.
void FijaLoginReplicacion(DB_Dll& db, const QString& servidor, const QString& base) {
    const QString seccion = SeccionServidorBase(servidor, base);
    auto lee = [&](const QString& clave) {
        return Utilidades::DescifraClave(ArchivoIni::LeeValorIni(ArchivoBasesServidor(), seccion, clave, QString()));
    };
    db.gLoginPorUsuario = false;
    db.gUsuario = lee(QStringLiteral("LoginBase"));
    db.gUserPassWord = lee(QStringLiteral("ClaveBase"));
    // The database's own TLS settings go in first and the target's are laid over them below; the
    // other way round, they would overwrite the target's.
    FijaTlsBaseDatos(db, base);
    const QString modo = lee(QStringLiteral("ModoSSL"));
    const QString ca = lee(QStringLiteral("CertificadoCA"));
    // A blank value here keeps the database's setting instead of clearing it.
    if (!modo.isEmpty()) db.gModoSSL = modo;
    if (!ca.isEmpty()) db.gCertificadoCA = ca;
}

// Gives the text between two marks, found without regard to case. For "@Caja=2;" with Desde
// "@Caja" and Hasta ";", inicio is 0 and fin is 7, so largo is 7 - 0 - 5 = 2; "=2" is taken and
// becomes "2".
QString ExtraeParametro(const QString& Texto, const QString& Desde, const QString& Hasta) {
    const int inicio = Texto.indexOf(Desde, 0, Qt::CaseInsensitive);
    if (inicio < 0) return {};
    const int fin = Texto.indexOf(Hasta, inicio, Qt::CaseInsensitive);
    const int largo = fin - inicio - Desde.size();
    // A closing mark that is not found gives an empty result, not the rest of the text. The search
    // for it starts at Desde itself, so a match inside Desde gives a largo of 0 or less and ends
    // here too.
    if (fin < 0 || largo <= 0) return {};
    return Utilidades::QuitaCaracteres(Texto.mid(inicio + Desde.size(), largo), QStringLiteral("=")).trimmed();
}

// Elements are trimmed, and empty ones between separators count: with ";" the second of "a;;b" is
// empty and the third is "b". In "a;b" position 3 gives nothing, while in "a;b;" it gives "b".
QString ObtieneElementoLista(const QString& Texto, int Posicion, const QString& Separador) {
    // No separator splits nothing, and positions count from 1.
    if (Separador.isEmpty() || Posicion < 1) return {};
    QString resto = Texto.trimmed();
    int i = 0;
    while (!resto.isEmpty()) {
        ++i;
        const int p = resto.indexOf(Separador, 0, Qt::CaseInsensitive);
        if (p < 0) return i == Posicion ? resto.trimmed() : QString();
        const QString elemento = resto.left(p).trimmed();
        // Trimming the rest means that, with a space as separator, a run of spaces counts as one.
        resto = resto.mid(p + Separador.size()).trimmed();
        if (i == Posicion) return elemento;
        // A list that ends with its separator gives its last element for later positions.
        if (resto.isEmpty() && Posicion > i) return elemento;
    }
    return {};
}

QString QuitaPuertoServidor(const QString& Servidor) {
    QString s = Servidor;
    // The engine prefixes of a server name ("pg:", "odbc:") stay: they choose the engine.
    const int barra = s.indexOf(QLatin1Char('/'));
    if (barra >= 0) s = s.mid(barra + 1);
    // The engine is judged after the cut at the first "/". For the embedded and Oracle engines
    // "X/CAJA1:1521" ends as "CAJA1"; for the others the text after the "/" is returned with its
    // port.
    if (DB_Dll::MotorDeServidor(s) != Motor::Sqlite && DB_Dll::MotorDeServidor(s) != Motor::Oracle) return s;
    const int dos = s.indexOf(QLatin1Char(':'));
    if (dos >= 0) s = s.left(dos);
    return s;
}

void VerificaConexionKV() {
    // The default is set before anything can fail, so the early return and a failed connection
    // both leave a usable time-out.
    gTimeOutComandos = 45;
    DB_Dll& db = gDB();
    DB_Dll& kv = gDBEstadisticas();
    try {
        // This runs again when the login moves to another database, and the statistics connection
        // may still be open from the first time.
        if (kv.gCnn().State() == Conexion::adStateOpen) kv.gCnn().Close();
        kv.gProveedor = DB_Dll::pSQLOLEDB();
        kv.gServidor = db.gServidor;
        // On the embedded engine the statistics database is a file beside the main one.
        kv.gDbName = kBaseEstadisticas;
        if (db.motor() == Motor::Sqlite) {
            const QString principal = DB_Dll::RutaBaseEmbebida(db.gDbName);
            kv.gDbName = QFileInfo(principal).dir().filePath(kBaseEstadisticas + QStringLiteral(".sqlite"));
        }
        kv.gUsuario = LoginEstadisticas();
        kv.gUserPassWord = ClaveEstadisticas();
        // A server's statistics database is reached only with a login set for it: no built-in
        // one. The desk goes on with its 45 seconds, and says so once.
        if (DB_Dll::MotorDeServidor(kv.gServidor) != Motor::Sqlite && kv.gUsuario.trimmed().isEmpty()) {
            if (!gEstadoSesion.gAvisoEstadisticasSinLogin) {
                // The flag is raised before writing, so a later reconnection does not log the same
                // line again.
                gEstadoSesion.gAvisoEstadisticasSinLogin = true;
                AgregaLineaLog(RutaLogErrores(),
                               LineaLogErrores(QStringLiteral("VerificaConexionKV"), AvisoEstadisticasSinLogin(), 0, true));
            }
            return;
        }
        // The same server, reached the same way.
        kv.gModoSSL = db.gModoSSL;
        kv.gCertificadoCA = db.gCertificadoCA;
        kv.gLimites = db.gLimites;
        // The first argument is false: no connection dialog is shown for this database.
        kv.OpenServerADODB(false, 3, QString(), true, false);
        if (kv.gOpenFlag) {
            kv.gCnn().DefaultDatabase = kBaseEstadisticas;
            QString aux;
            // A setting of "120" gives 120 seconds. One that reads as 0 is written back through
            // GrabaCfgKV, and the last line of the method turns 0 or a negative number into 45.
            gTimeOutComandos = static_cast<int>(vb::Val(CfgKV(QStringLiteral("TimeOut"), aux)));
            if (gTimeOutComandos == 0)
                GrabaCfgKV(QStringLiteral("TimeOut"), 0, QString(), false, QStringLiteral("BaseDeDatos"));
        }
    } catch (const ExcepcionBD&) {
        // The statistics database never stops the start.
    }
    if (gTimeOutComandos <= 0) gTimeOutComandos = 45;
}

void VerificaConexion(bool UltimoValor, const QString& TextoParametros, QString& CadenaConexion, long UbicacionCursor) {
    try {
        gDisplay().CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
        bool cancelado = false;
        gDisplay().CartelMostrar(cancelado, QStringLiteral("Iniciando Aplicacion"), identidad::NombreArchivoPrograma(),
                                 QStringLiteral("Espere por favor"));
        RutaPrograma = Utilidades::ConBarraFinal(identidad::CarpetaPrograma());
        gColorLetra = 0;
        gColorFondo = 0xFFFFFF;
        QString texto = TextoParametros;
        // The caller's text comes first, then the command line; the INI data are used only when
        // both give nothing and UltimoValor asks for them.
        if (texto.isEmpty()) texto = identidad::LineaComando();
        if (texto.trimmed().isEmpty() && UltimoValor) texto = TextoDesdeIni();
        gMaquinaUsuario = InfoSistema::NombreEquipo().toUpper() + QLatin1Char('|') + InfoSistema::NombreUsuarioWindows().toUpper();
        // The cut name is also the INI section of "FlatToolbars" just below, so a long machine and
        // user name must be cut the same way wherever that key is written.
        if (gMaquinaUsuario.trimmed().size() > 50) gMaquinaUsuario = gMaquinaUsuario.left(50);
        gFlatToolbars = static_cast<int>(vb::Val(ArchivoIni::LeeValorIni(kArchivoIni, gMaquinaUsuario, QStringLiteral("FlatToolbars"),
                                                                         QStringLiteral("1"))));
        DB_Dll& db = gDB();
        QString servidor, base, usuario;
        // With a connection already open the parameters are not read at all: the login goes on
        // with the user and password already in the globals.
        if (!db.gOpenFlag) {
            const ParametrosInicio p = LeeParametrosInicio(texto);
            gParametroAdicional = p.parametroAdicional;
            servidor = p.servidor;
            base = p.base;
            usuario = p.usuario;
            gUsuarioLogeado = p.usuarioLogeado;
            QString clave = p.clave;
            // A restart hands it over through a pipe; whoever starts the desk, in the environment.
            // Both are taken (and so removed) whichever is used: no program this one starts gets one.
            QString porCanal, porEntorno;
            const bool hayCanal = canal_clave::Toma(porCanal);
            const bool hayEntorno = TomaClaveDelEntorno(porEntorno);
            // The text's own password wins, then the pipe, then the environment; with none,
            // gPasswordUsuario keeps its value. `clave` is assigned along with the global because
            // the Oracle connection string below is built from it.
            if (p.hayClave) gPasswordUsuario = clave;
            else if (hayCanal) gPasswordUsuario = clave = porCanal;
            else if (hayEntorno) gPasswordUsuario = clave = porEntorno;
            gCaja = p.caja;
            if (servidor.trimmed().startsWith(QLatin1Char('#')) && CadenaConexion.isEmpty())
                CadenaConexion = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + base + QStringLiteral(";User Id=") +
                                 usuario + QStringLiteral(";Password=") + clave + QStringLiteral(";");
            AbreConexionPrincipal(servidor, base, CadenaConexion, UbicacionCursor, usuario);
        }
        // One pass per database: the settings that depend on its name are made anew before each
        // login, and the loop ends when a login keeps the database.
        for (;;) {
            if (!db.gDbName.isEmpty()) {
                gCadenaODBC = QStringLiteral("DSN=") + db.gDbName + QStringLiteral("; UID=") + db.gUsuario +
                              QStringLiteral("; PWD=") + db.gUserPassWord;
                db.gCnn().DefaultDatabase = db.gDbName;
                gConsultas().gConnString = db.gConnString;
                gConsultas().gUsarMascarasConsultas = true;
                gConsultas().gRutaMascaraConsultas = RutaCatalogoConsultas();
                if (!QFileInfo::exists(RutaCatalogoConsultas())) CreaArchivoConsultasDefault();
                CfgMasUsadas(RutaPrograma);
            }
            bool cambioBase = false;
            if (!IniciaSesionUsuario(cambioBase)) {
                gDisplay().CartelCerrar();
                vb::FinPrograma(1);
            }
            if (!cambioBase) break;
            // The dialog named another database or server: connect there and log in again.
            QString vacia;
            // The flag is lowered so that the test after opening judges the new attempt and not
            // the old connection. The empty string keeps the first connection's text from being
            // reused.
            db.gCnn().Close();
            db.gOpenFlag = false;
            AbreConexionPrincipal(db.gServidor, db.gDbName, vacia, UbicacionCursor, gUsuarioLogeado);
        }
        // Done after the loop, so the access record goes to the database the session stays on.
        RegistraIngresoTarea(QString());
        gDisplay().CartelCerrar();
    } catch (const ExcepcionBD& e) {
        Termina(QStringLiteral("No se pudo iniciar la aplicación: ") + e.error.Description);
    }
}

bool HayEmpresaConfigurada() {
    const QString s = SeccionConexion();
    auto lee = [&](const QString& clave) {
        return Utilidades::QuitaCaracteres(ArchivoIni::LeeValorIni(kArchivoIni, s, clave, QString()), QStringLiteral("|")).trimmed();
    };
    // Both keys must hold more than blanks and "|"; the user is not looked at, since the dialog
    // can ask for it.
    return !lee(QStringLiteral("Servidor")).isEmpty() && !lee(QStringLiteral("DbName")).isEmpty();
}

void PreparaInicioEscritorio() {
    if (HayEmpresaConfigurada()) {
        // VerificaConexion picks this line up when it is called with an empty parameter text.
        identidad::FijaLineaComando(TextoDesdeIni());
        return;
    }
    identidad::FijaLineaComando(kLineaDemo);
    // kLineaDemo has no "@Password" entry, so the password travels in the variable that
    // TomaClaveDelEntorno reads and removes.
    qputenv(kVariableClave, QByteArrayLiteral("demo"));
}

void LiberaObjetosGlobales() {
    // The exit is recorded through gDB(), so this must come before the main database object is
    // released.
    RegistraEgreso();
    LiberaGDisplay();
    LiberaGDB();
}
