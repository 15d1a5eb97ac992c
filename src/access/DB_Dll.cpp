#include "access/DB_Dll.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "access/RegistroErrores.h"
#include "access/Sesion.h"
#include "access/puertos/DialogosConexion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"

ErrorPrograma ErrorDe(const ExcepcionBD& e) {
    return ErrorPrograma{e.error.Number, e.error.Description, e.error.Source};
}

namespace {
// Value of a "key=value;" pair of a connection text, key compared ignoring case and blanks.
QString ValorCadena(const QString& cadena, const QStringList& claves) {
    for (const QString& parte : cadena.split(QLatin1Char(';'))) {
        const int igual = parte.indexOf(QLatin1Char('='));
        if (igual < 0) continue;
        const QString clave = parte.left(igual).trimmed();
        for (const QString& c : claves)
            if (clave.compare(c, Qt::CaseInsensitive) == 0) return parte.mid(igual + 1).trimmed();
    }
    return {};
}
}  // namespace

int DB_Dll::esperaReconexionMs_ = DB_Dll::kEsperaReconexionMs;

DB_Dll::DB_Dll() = default;
DB_Dll::~DB_Dll() = default;

Conexion& DB_Dll::gCnn() {
    if (!cnn_) cnn_ = std::make_unique<Conexion>();
    return *cnn_;
}

Motor DB_Dll::MotorDeServidor(const QString& servidor) {
    const QString s = servidor.trimmed();
    if (s.contains(QLatin1Char('#'))) return Motor::Oracle;
    if (s.startsWith(QLatin1String("pg:"), Qt::CaseInsensitive)) return Motor::Postgres;
    if (s.startsWith(QLatin1String("odbc:"), Qt::CaseInsensitive)) return Motor::Odbc;
    return Motor::Sqlite;
}

void DB_Dll::ArmaCadenaConexion() {
    motor_ = MotorDeServidor(gServidor);
    if (motor_ == Motor::Oracle) {
        gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + gDbName + QStringLiteral(";User Id=") +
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

QString DB_Dll::RutaBaseEmbebida(const QString& base) {
    QString nombre = base.trimmed();
    if (nombre.isEmpty()) return {};
    if (QDir::isAbsolutePath(nombre)) return nombre;
    if (QFileInfo(nombre).suffix().isEmpty()) nombre += QStringLiteral(".sqlite");
    return QDir(identidad::CarpetaDatos()).filePath(nombre);
}

void DB_Dll::AbreConexion(const QString& texto) {
    const ParametrosConexion p = ParametrosDeConexion(texto, motor_, gCnn().ConnectionTimeout);
    gCnn().Close();
    gCnn().ConnectionString = texto;
    gCnn().Open(p);
}

ParametrosConexion DB_Dll::ParametrosDeConexion(const QString& texto, Motor motor, int tiempoPorDefecto) {
    const Motor motor_ = motor;
    ParametrosConexion p;
    p.motor = motor_;
    const QString servidor = ValorCadena(texto, {QStringLiteral("Server"), QStringLiteral("Data Source")});
    const QString base = motor_ == Motor::Oracle ? ValorCadena(texto, {QStringLiteral("Data Source")})
                                                 : ValorCadena(texto, {QStringLiteral("Database"), QStringLiteral("Initial Catalog")});
    p.usuario = ValorCadena(texto, {QStringLiteral("UId"), QStringLiteral("User Id"), QStringLiteral("User")});
    p.clave = ValorCadena(texto, {QStringLiteral("Pwd"), QStringLiteral("Password")});
    const QString tiempo = ValorCadena(texto, {QStringLiteral("Connect Timeout")});
    p.tiempoConexion = tiempo.isEmpty() ? tiempoPorDefecto : tiempo.toInt();
    switch (motor_) {
        case Motor::Postgres: {
            // "pg:HOST[:PORT]"
            const QStringList partes = servidor.mid(3).split(QLatin1Char(':'));
            p.servidor = partes.value(0);
            p.puerto = partes.value(1).toInt();
            p.base = base;
            break;
        }
        case Motor::Odbc:
            p.servidor = servidor.mid(5);
            p.base = base;
            break;
        case Motor::Sqlite:
            p.base = RutaBaseEmbebida(base);
            break;
        default:
            p.servidor = servidor;
            p.base = base;
            break;
    }
    return p;
}

bool DB_Dll::EjecutaDialogoAcceso() {
    DatosAcceso datos{gUsuario, gUserPassWord, gDbName, gServidor, false};
    DialogosConexion* dialogos = gDialogosConexion();
    if (dialogos && dialogos->PideDatosConexion(datos)) {
        gOpenFlag = true;
        gDbName = datos.base;
        gServidor = datos.servidor;
        gUsuario = datos.usuario;
        gUserPassWord = datos.clave;
        if (datos.oracle) {
            gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
            if (!gServidor.contains(QLatin1Char('#'))) gServidor.prepend(QLatin1Char('#'));
        } else {
            gProveedor = pSQLOLEDB();
        }
    } else {
        gOpenFlag = false;
    }
    return gOpenFlag;
}

void DB_Dll::OpenServerADODB(bool PideParametrosSQL, int lCursor, const QString& ConnString, bool ValidaAdmin,
                             bool MuestraError) {
    gOpenFlag = true;
    if (gProveedor.isEmpty()) gProveedor = pSQLOLEDB();
    QString baseDeCadena;
    if (!ConnString.trimmed().isEmpty()) {
        gConnString = ConnString;
        const int p = ConnString.indexOf(QLatin1String("Database"), 0, Qt::CaseInsensitive);
        if (p >= 0) {
            const QString resto = ConnString.mid(p);
            const int pc = resto.indexOf(QLatin1Char(';'));
            if (pc >= 0) {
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
        ArmaCadenaConexion();
    }
    bool repetido3705 = false;
    for (;;) {
        try {
            gCnn().ConnectionTimeout = 3;
            gCnn().CursorLocation = lCursor;
            AbreConexion(gConnString);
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
                confidencial_ = Cfg(QStringLiteral("SS_CONFIDENCIALIDAD"), aux).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
            }
            return;
        } catch (const ExcepcionBD& e) {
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
                gCnn().Errors.clear();
                if (!EjecutaDialogoAcceso()) return;
                ArmaCadenaConexion();
                continue;
            }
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

bool DB_Dll::ReintentaConectar() {
    gOpenFlag = false;
    QString texto = gConnString;
    gCnn().Close();
    if (texto.isEmpty()) texto = gCnn().ConnectionString;
    if (texto.isEmpty()) return false;
    if (!texto.contains(QLatin1String("Connect Timeout="), Qt::CaseInsensitive)) texto += QStringLiteral(";Connect Timeout=5");
    try {
        gCnn().ConnectionTimeout = 5;
        gCnn().CommandTimeout = 10;
        AbreConexion(texto);
        gOpenFlag = gCnn().State() == Conexion::adStateOpen;
    } catch (const ExcepcionBD&) {
        gOpenFlag = false;
    }
    return gOpenFlag;
}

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
            gCnn().Open(p);
            motor_ = Motor::Sqlite;
            gConnString = texto;
            return;
        } catch (const ExcepcionBD& e) {
            if (e.error.NativeError == 4060) {  // file not found: choose again
                gDbName.clear();
                continue;
            }
            dlg::MsgBox(QString::number(e.error.Number) + QStringLiteral("  ") + e.error.Description, dlg::vbCritical);
            return;
        }
    }
}

// ---- errors and the lost connection ----

namespace {
QString PalabraRespuesta(int r, bool conAcento) {
    switch (r) {
        case dlg::vbRetry: return QStringLiteral("Reintentar");
        case dlg::vbIgnore: return QStringLiteral("Ignorar");
        case dlg::vbAbort: return QStringLiteral("Abortar");
        case dlg::vbCancel: return QStringLiteral("Cancelar");
        case dlg::vbYes: return conAcento ? QStringLiteral("Sí") : QStringLiteral("Si");
        case dlg::vbNo: return QStringLiteral("No");
        default: return {};
    }
}
}  // namespace

QString LineaLogErrores(const QString& rutina, const QString& textoCaja, int respuesta, bool conAcento) {
    const QDateTime ahora = vb::Ahora();
    return ahora.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ') + ahora.toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral(" Rutina: ") + (rutina.isEmpty() ? QString() : QStringLiteral("- ") + rutina) +
           QStringLiteral(" Mensaje ") + textoCaja.trimmed() +
           (conAcento ? QStringLiteral(" Respondió : ") : QStringLiteral(" Respondio : ")) + PalabraRespuesta(respuesta, conAcento);
}

void AgregaLineaLog(const QString& ruta, const QString& linea) {
    QFile f(ruta);
    if (!f.open(QIODevice::Append)) return;  // a log that cannot be written leaves no trace
    f.write(linea.toUtf8() + "\r\n");
}

int DB_Dll::TratamientoErrores(const ErrorPrograma& CodErr, int Botones, const QString& Rutina) {
    if (CodErr.numero == 0) return 0;
    const QString texto = QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(CodErr.numero) +
                          QStringLiteral(") ") + CodErr.descripcion.trimmed();
    const QString titulo = CodErr.origen + (Rutina.isEmpty() ? QString() : QStringLiteral(" - ") + Rutina) +
                           QStringLiteral(" Aviso al operador!!! ");
    const int r = dlg::MsgBox(texto, Botones, titulo);
    const QString ruta = gLogErr.isEmpty() ? QDir(identidad::CarpetaEscritura()).filePath(QStringLiteral("KVERR.LOG")) : gLogErr;
    AgregaLineaLog(ruta, LineaLogErrores(Rutina, texto, r, true));
    return r;
}

bool DB_Dll::AsegurarConexion() {
    for (;;) {
        try {
            if (gCnn().State() != Conexion::adStateOpen) {
                if (gConnString.isEmpty())
                    throw ExcepcionBD(ErrorBD{errbd::kConexionCerrada,
                                              QStringLiteral("No se permite la operación si el objeto está cerrado."), {}, 0,
                                              QStringLiteral("Zelquor")});
                AbreConexion(gConnString);
            }
            gOpenFlag = gCnn().State() == Conexion::adStateOpen;
            return gOpenFlag;
        } catch (const ExcepcionBD& e) {
            const int m = ManejaPerdidaConexion(e.error.Number, contadorAsegurarConexion_, QStringLiteral("AsegurarConexion"));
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

int DB_Dll::ManejaPerdidaConexion(long long numero, int& contador, const QString& rutina) {
    if (numero != errbd::kObjetoCerrado && numero != errbd::kConexionCerrada && numero != errbd::kFallaGeneral) return 0;
    if (contador < 2) {
        ++contador;
        if (ReintentaConectar()) {
            contador = 0;
            return 1;
        }
    }
    if (preguntaEnPantalla_) return 0;
    preguntaEnPantalla_ = true;
    const QString servidor = gDB().gServidor;
    const int r = dlg::MsgBox(QStringLiteral("SE PERDIÓ LA CONEXION CON EL SERVIDOR. (") + servidor + QStringLiteral(") ") +
                                  QStringLiteral("\r\n\r\n") + QStringLiteral("¿Querés que intentemos reconectar (Sí) ") +
                                  QStringLiteral("\r\n") + QStringLiteral("o cerrar la aplicación (No)?"),
                              dlg::vbYesNo | dlg::vbCritical, QStringLiteral("Conexión a la base de datos"));
    preguntaEnPantalla_ = false;
    if (r != dlg::vbYes) return 2;
    if (ReconectaServidor(10, rutina)) {
        contador = 0;
        return 1;
    }
    return 2;
}

void DB_Dll::FijaEsperaReconexion(int ms) { esperaReconexionMs_ = ms; }

bool DB_Dll::ReconectaServidor(int intentos, const QString& texto) {
    DialogosConexion* dialogos = gDialogosConexion();
    if (!dialogos) return false;
    return dialogos->Reconecta(intentos, QStringLiteral("Intentando reconectar con el servidor...\r\n") + texto,
                               esperaReconexionMs_, [this] { return ReintentaConectar(); });
}
