#pragma once
// The database object: one connection and every routine that works on it (opening,
// statements and recordsets, table lookups, SQL literals, dialects, schema probes,
// settings, the common error box and the reopening of a lost connection).
#include <QString>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <optional>

#include "access/Conexion.h"
#include "access/ErrorBD.h"
#include "access/DecisionPaso.h"
#include "access/Recordset.h"
#include "access/dialecto/Motor.h"
#include "platform/utilidades/Utilidades.h"

class DialogoComun;

// The error of a failed call of the data layer, as the handlers take it.
ErrorPrograma ErrorDe(const ExcepcionBD& e);

class DB_Dll {
public:
    DB_Dll();
    ~DB_Dll();
    DB_Dll(const DB_Dll&) = delete;
    DB_Dll& operator=(const DB_Dll&) = delete;

    // Public fields, as callers set and read them.
    bool gOpenFlag = false;
    QVariant gIgnoraPassWord;
    QVariant gCursorLocation;
    QString gProveedor;
    QString gDsn;
    QString gServidor;
    QString gDbName;
    QString gUsuario;
    bool gEsAdmin = false;
    QString gUserPassWord;
    QString gConnString;
    QString gExtended;
    QString gLogErr;
    // TLS of a PostgreSQL server (libpq's sslmode and the CA file), from the desk's settings.
    QString gModoSSL;
    QString gCertificadoCA;
    // The bounds of its server connections (ParametrosConexion::limites), from the same settings.
    QHash<QString, QString> gLimites;
    // On a PostgreSQL server the desk user logs in as their own role: gUsuario and gUserPassWord
    // are the desk user's, and the connection takes the role's name and password from them.
    bool gLoginPorUsuario = false;
    // The server itself checked the user's password at the login (their own role on PostgreSQL):
    // the users' table holds no digest to check it against, and secrets are read through the
    // server's functions.
    bool ServidorCompruebaClaves() const { return gLoginPorUsuario && motor_ == Motor::Postgres; }
    bool ParametrosSQL = false;
    short gKVTimeOut = 0;

    // The connection (created on first use).
    Conexion& gCnn();
    // The engine the object speaks to; set from the server name when the connection text is built.
    Motor motor() const { return motor_; }
    void FijaMotor(Motor m) { motor_ = m; }
    // Engine of a server name: "#..." Oracle, "pg:HOST[:PORT]" PostgreSQL, "odbc:DSN" ODBC,
    // anything else the embedded database.
    static Motor MotorDeServidor(const QString& servidor);

    // Connection.
    void OpenServerADODB(bool PideParametrosSQL = false, int lCursor = 3, const QString& ConnString = QString(),
                         bool ValidaAdmin = true, bool MuestraError = true);
    bool ReintentaConectar();
    void OpenLocalADODB(const QString& ConnString = QString(), const QString& CadenaID = QStringLiteral("User Id"),
                        const QString& CadenaPWD = QStringLiteral("Password"));
    static QString pJETOLEDB40() { return QStringLiteral("Microsoft.Jet.OLEDB.4.0"); }
    static QString pJETOLEDB35() { return QStringLiteral("Microsoft.Jet.OLEDB.3.51"); }
    static QString pSQLOLEDB() { return QStringLiteral("SQLOLEDB"); }
    static QString pOracle() { return QStringLiteral("OraOLEDB.Oracle.1"); }
    // The file of an embedded database named by a database name: the name itself when it is
    // an absolute path, else a file of that name in the data folder.
    static QString RutaBaseEmbebida(const QString& base);
    // Pause between reconnection attempts (tests shorten it).
    static constexpr int kEsperaReconexionMs = 500;
    static void FijaEsperaReconexion(int ms);
    // The connection text of the fields, as the object builds it.
    void ArmaCadenaConexion();
    // What a connection text opens on `motor`: "pg:HOST[:PORT]" gives host and port, "odbc:DSN"
    // the data source; database, login, password and time-out from their keys.
    static ParametrosConexion ParametrosDeConexion(const QString& texto, Motor motor, int tiempoPorDefecto = 15);
    // The confidentiality setting of the connected database.
    bool Confidencial() const { return confidencial_; }
    void FijaConfidencial(bool c) { confidencial_ = c; }

    // Statements and recordsets.
    void AbrirRecordset(QString& SentenciaSQL, Recordset& LRCS, Conexion* Conexionactiva = nullptr, int CursorType = 0,
                        int LockType = 1, int Options = -1, bool ConvOracle = true);
    // false when the text failed (the errors stay in gCnn().Errors) or could not be sent.
    bool EjecutaConsultaSQL(QString& SentenciaSQL, long long* RecordsAffected = nullptr, Recordset* LRCS = nullptr);
    // Convenience for callers that keep no copy of the text.
    bool EjecutaConsultaSQL(const QString& SentenciaSQL, long long* RecordsAffected = nullptr, Recordset* LRCS = nullptr) {
        QString s = SentenciaSQL;
        return EjecutaConsultaSQL(s, RecordsAffected, LRCS);
    }
    // How EjecutaConsultaSQL tells the user of a statement it could not run: the connection
    // missing, or the statement's error (failures of the kinds callers handle, and those of
    // transaction statements, show nothing). For writes run under the caller's own transaction.
    void InformaSinConexion() const;
    void InformaFallaSentencia(const ErrorBD& error, const QString& sentencia) const;
    void CierraRecordset(Recordset& LrcsTemp);
    QString SS_TSinonimos(const QString& sql) const;

    // Lookups and literals.
    bool ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo = QStringLiteral("Codigo"),
                       Recordset* LRCS = nullptr, int Tipodato = 8, const QString& Condicion = QString(),
                       bool SoloLectura = true);
    bool ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo = QStringLiteral("Codigo"),
                         Recordset* LRCS = nullptr, int Tipodato = 8, const QString& Condicion = QString(),
                         bool SoloLectura = false);
    // The field as text; "" for no row or Null; an invalid QVariant when the connection is gone.
    QVariant DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                        const QString& Campo = QStringLiteral("Codigo"), int Tipodato = 8,
                        const QString& Condicion = QString(), bool UsaTrim = true, bool IgnoraError = false);
    QVariant BuscaMaximo(const QString& QueTabla, const QString& QueCampo, std::optional<int> Tipo = std::nullopt,
                         std::optional<QString> Condicion = std::nullopt);
    QVariant BuscaMinimo(const QString& QueTabla, const QString& QueCampo, std::optional<int> Tipo = std::nullopt,
                         std::optional<QString> Condicion = std::nullopt);
    QVariant BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, int Tipo = 8,
                               const QString& Condicion = QString());
    // The call of a road's function of the server ("SELECT funcion('a', 'b')"), for a login the
    // server holds (Conexion::Retenida): what such a login wrote into a document's tables counts
    // only once that road's function took it whole. Empty for any other login, which writes the
    // tables itself, and on every other engine.
    QString ViaServidor(const QString& funcion, const QStringList& argumentos);
    QString SQLValue(const QVariant& valor, const QString& Tipo = QStringLiteral("'")) const;
    // The same for a text, without wrapping it in a QVariant: every column of every row a save
    // writes passes here. An amount already written as its literal comes back as it is.
    QString SQLValue(const QString& valor, const QString& Tipo = QStringLiteral("'")) const;
    QString SQLValue(const char* valor, const QString& Tipo = QStringLiteral("'")) const {
        return SQLValue(QString::fromUtf8(valor), Tipo);
    }
    QString SQLValue(QLatin1StringView valor, const QString& Tipo = QStringLiteral("'")) const {
        return SQLValue(QString(valor), Tipo);
    }
    // A date as this engine's literal, without regional forms.
    QString FechaSQL(const QDateTime& fecha) const;

    static bool adodate(int Qtype);
    static bool ADOText(int Qtype);
    static bool ADONumeric(int Qtype);
    static bool ADOCurrency(int Qtype);
    static bool ADOBoolean(int Qtype);
    static QString ADOComilla(int Qtype);

    bool ExisteTablaDB(const QString& Tabla);
    bool ExisteCampoDB(const QString& Tabla, const QString& Campo);
    // false when the statement failed.
    bool AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                  const QVariant& ValorDefault = QVariant());
    bool VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar = true, const QString& Tipo = QString(),
                    bool PermiteNulos = false, const QVariant& ValorDefault = QVariant());

    void QConsulta(const QString&, Recordset&, const QString&, const QString&, const QString& = QStringLiteral("Codigo"),
                   const QString& = QString()) {}
    void QGridConsulta(const QString&, const QString&, const QString&, const QString& = QString(),
                       const QString& = QString()) {}
    static QString stSTF(QString& rsName, int rnPart);
    static QString AddBrackets(const QString& rObjName);
    static QString StripConnect(const QString& rsTblName);
    static QString StripBrackets(const QString& rsObjName);
    static QString StripOwner(QString& rsTblName);
    static QString StripFileName(const QString& rsFileName);

    // Oracle.
    QString ORACLE_Dicc(const QString& valor) const;

    // Errors and the lost connection.
    QString ArchivoErrores() const { return gLogErr; }
    void setArchivoErrores(const QVariant& v) { gLogErr = v.toString(); }
    int TratamientoErrores(const ErrorPrograma& CodErr, int Botones = 18, const QString& Rutina = QString());
    bool AsegurarConexion();

    // Settings of this object's own database.
    QString Cfg(const QString& Clave, QString& ValorAux, const QString& Grupo = QStringLiteral("DATOS"));

private:
    friend class PruebaDB_Dll;
    // 1: reopened, run the statement again; 2: the program must end; 0: the error box decides.
    // `reabierta` is the statement's own: it is reopened in silence at most once.
    int ManejaPerdidaConexion(long long numero, int& contador, const QString& rutina, bool& reabierta);
    // What a failed read does next: the lost-connection policy, else the error box.
    DecisionPaso AnteErrorLectura(const ExcepcionBD& e, int& contador, bool cajaSimple, bool& reabierta);
    bool ReconectaServidor(int intentos, const QString& texto);
    void EjecutaScriptOracle(QString& script, long long* RecordsAffected);
    static QString QuitaSentenciaNoOracle(QString& sql);
    // The engine of the fields: Oracle's provider, else the server name's.
    Motor MotorDeCampos() const;
    // What the fields open, and what a reconnection opens again.
    ParametrosConexion ParametrosDeCampos() const;
    ParametrosConexion ParametrosParaReabrir() const;
    static void UbicaServidor(ParametrosConexion& p, const QString& servidor, const QString& base);
    void AbreConexion(ParametrosConexion p);
    bool EjecutaDialogoAcceso();

    static int esperaReconexionMs_;
    Motor motor_ = Motor::Sqlite;
    std::unique_ptr<Conexion> cnn_;
    std::optional<ParametrosConexion> abiertos_;
    QString cadenaAbierta_;
    bool confidencial_ = false;
    QString tablaConfiguracion_ = QStringLiteral("TA_CONFIGURACION");
    bool preguntaEnPantalla_ = false;
    int contadorExisteEnTabla_ = 0;
    int contadorAbrirRecordset_ = 0;
    int contadorAsegurarConexion_ = 0;
};

// The SQL text literal SQLValue writes for a text, written from `o` on: between apostrophes,
// each inner one doubled, so that typed text can never end the literal; gives its end (at most
// twice the text's length and two more). For writers that build a statement in one buffer; one
// that has counted no apostrophe in the text says so, and the text is copied whole.
inline QChar* EscribeEntreApostrofes(QStringView texto, QChar* o, bool sinApostrofes = false) {
    *o++ = QLatin1Char('\'');
    if (sinApostrofes) {
        o = std::copy(texto.begin(), texto.end(), o);
    } else {
        for (const QChar c : texto) {
            *o++ = c;
            if (c == QLatin1Char('\'')) *o++ = c;
        }
    }
    *o++ = QLatin1Char('\'');
    return o;
}
