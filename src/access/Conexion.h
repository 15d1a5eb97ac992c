#pragma once
// One database connection, as the program uses an ADO connection: open and close, run a
// text of one or more SQL Server statements, open recordsets, transactions and the error
// collection. Underneath it is a Qt SQL connection; the text is translated here, in one
// place, for the engine it is connected to.
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "access/ErrorBD.h"
#include "access/Recordset.h"
#include "access/MarcasPostgres.h"
#include "access/SentenciasSqlite.h"
#include "access/dialecto/CacheTraducciones.h"
#include "access/dialecto/Dialecto.h"
#include "access/dialecto/Motor.h"
#include "access/dialecto/Sentencia.h"

// The ADO type number and defined size of a column (0 and 0 when the column is not found).
struct TipoColumnaADO {
    int tipo = 0;
    int largo = 0;
};

struct ParametrosConexion {
    Motor motor = Motor::Sqlite;
    QString servidor;   // host (PostgreSQL), DSN (ODBC), folder or empty (SQLite)
    int puerto = 0;
    QString base;       // database name, or the SQLite file
    QString usuario;
    QString clave;
    int tiempoConexion = 15;  // seconds
    // PostgreSQL's TLS: libpq's sslmode (empty: its default) and the CA file that signs the
    // server's certificate (given, the mode is "verify-full" unless "verify-ca" was asked).
    QString modoSsl;
    QString certificadoCa;
    // PostgreSQL's bounds of the connection, by setting (ClavesLimitesConexion): a text of whole
    // seconds (a count for the keep-alive probes); one not given takes its default.
    QHash<QString, QString> limites;
};

// The settings that bound a server connection, so that a desk stopped or cut off holds the
// others back only so long: "EsperaBloqueo" (the longest wait for a lock another session holds,
// lock_timeout), "InactivoEnTransaccion" (how long the server keeps a session idle inside its
// transaction before it ends it, idle_in_transaction_session_timeout) and the TCP keep-alive of
// both ends ("KeepAliveInactivo", "KeepAliveIntervalo", "KeepAliveIntentos").
QStringList ClavesLimitesConexion();

// The connection options of a PostgreSQL connection ("connect_timeout=15;sslmode=...;
// sslrootcert='...';keepalives=1;...;options='-c lock_timeout=15s ...'"). Throws ExcepcionBD
// for a mode libpq does not know, a CA file name the options cannot carry or a bound that is no
// whole number in its range: they come from settings files, and nothing else may ride along.
// Off this machine (any host but loopback addresses, "localhost" and local sockets) a server is
// reached only with TLS and its certificate and name verified against the CA given: without
// them the options are refused, and nothing is sent to the server.
QString OpcionesConexionPostgres(const ParametrosConexion& parametros);
bool ServidorEnEsteEquipo(const QString& servidor);

class Conexion {
public:
    enum Estado { adStateClosed = 0, adStateOpen = 1 };

    Conexion();
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // Opens with the given parameters; throws ExcepcionBD (also kept in Errors). A PostgreSQL
    // server's refusal carries the server's SQLSTATE and text (RechazoPostgres.h).
    void Open(const ParametrosConexion& parametros);
    void Close();
    int State() const;
    Motor motor() const { return parametros_.motor; }
    const ParametrosConexion& parametros() const { return parametros_; }
    // A server login held to the desk's rights (a clerk's or a supervisor's): its writes to a
    // document's tables are a proposal that only the road's function of the server stores.
    bool Retenida() const { return retenida_; }

    QString ConnectionString;
    int ConnectionTimeout = 15;
    int CommandTimeout = 30;
    int CursorLocation = 2;
    QString DefaultDatabase;
    // The connection's error collection: the errors of the last failed call.
    QList<ErrorBD> Errors;
    // Every failure this connection raised, counted, with the last one: a caller can tell that
    // a routine it ran passed a failure over (a transaction with a failed read must not commit).
    long long Fallas() const { return fallas_; }
    const ErrorBD& UltimaFalla() const { return ultimaFalla_; }

    // Runs a text of one or more statements. The rows of the last statement that returns
    // rows come back; afectadas receives the rows changed. Throws ExcepcionBD on the first
    // failing statement: the ones before it stay done (inside any open transaction).
    Recordset Execute(const QString& texto, long long* afectadas = nullptr);
    // How much a failure in EjecutaEnOrden undoes on a server inside a transaction.
    enum class DeshaceEnOrden {
        Sentencia,  // only the failing statement: the ones before it stay done
        // The statements that travelled with it too: for a caller that undoes its whole
        // transaction at any failure, one savepoint a round trip instead of one a statement
        // (the server keeps each savepoint that wrote until the transaction ends).
        Viaje,
    };
    // Runs each text in turn as Execute would, its rows dropped, stopping at the first failure.
    // On a server inside a transaction, consecutive single writes travel together in one round
    // trip, each after a savepoint of its own (or the trip after one, as `deshace` says).
    void EjecutaEnOrden(const QStringList& textos, DeshaceEnOrden deshace = DeshaceEnOrden::Sentencia);
    void AbreRecordset(Recordset& rs, const QString& texto, int cursor = 0, int bloqueo = 1);

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int NivelTransaccion() const { return nivelTransaccion_; }
    // A point inside the open transaction to come back to (a savepoint; `nombre` a plain word):
    // coming back undoes what ran after it and lets go of the locks taken after it, and the
    // point stays to come back to again. What ran before it stays.
    void MarcaPunto(const QString& nombre);
    void VuelveAPunto(const QString& nombre);
    // Marks the point and runs `texto` in it with no savepoint of its own: coming back to the
    // point lets go of the locks the statement took, and whoever waited on them takes them (a
    // statement's own savepoint, once released, would leave them waiting for the whole
    // transaction).
    Recordset EjecutaEnPunto(const QString& nombre, const QString& texto);
    // The connection was lost with a transaction open: the transaction is gone and only its
    // end may run (COMMIT fails, ROLLBACK succeeds); anything else, a new BEGIN too, fails.
    bool TransaccionPerdida() const { return transaccionPerdida_; }
    void MarcaTransaccionPerdida();
    static ErrorBD ErrorTransaccionPerdida();
    static ErrorBD ErrorSinTransaccion();

    // The connection's "EsperaBloqueo": the longest a statement waits for a lock (its default
    // when the setting is missing or the engine is not PostgreSQL).
    std::chrono::milliseconds EsperaBloqueo() const;
    // PostgreSQL: one time at the server for all the statements sent until QuitaPlazo, their
    // waits for other sessions' locks included. Each round trip goes with what is left as the
    // server's bound of its statements (statement_timeout, for the open transaction or, outside
    // one, the session) and spends what it takes; one the bound stops fails as a wait that ran
    // out (kEsperaAgotada). The writes that travel together each have the bound their trip left
    // with. Nothing on other engines.
    void FijaPlazo(std::chrono::milliseconds tiempo);
    // The session's own bound again; returns the time left (none below zero).
    std::chrono::milliseconds QuitaPlazo();

    // Reads that do not wait for other desks' open transactions (SQL Server's read
    // uncommitted; SQLite and PostgreSQL readers never wait for writers anyway).
    void FijaLecturaSinConfirmar();

    // Holds the writes of a scope out of the disk's way (EscrituraSinEspera).
    class EscrituraSinEspera;

    // Schema probes.
    // The columns of the database and which hold dates, read once from the engine's catalogue
    // (again after a statement that changes the schema); null when it cannot be read.
    const ColumnasDeFecha* ColumnasFecha();
    QStringList Tablas();
    QStringList Columnas(const QString& tabla);
    // The column's ADO type number and defined size, from the engine's own catalogue (kept
    // until the schema changes through this connection).
    TipoColumnaADO TipoColumna(const QString& tabla, const QString& campo);
    // The schema was changed apart from Execute (the schema's own DDL): what was read of it goes.
    void EsquemaCambiado();

    // The row of a recordset's AddNew.
    void InsertaFila(const QString& tabla, const QStringList& columnas, const QVariantList& valores);

    // The translations kept by shape and the statements kept prepared (tests, benchmarks).
    const CacheTraducciones& Traducciones() const { return traducciones_; }
    int SentenciasPreparadas() const { return sentencias_.Guardadas(); }

    // The Qt connection underneath (schema creation, driver handle).
    QSqlDatabase bd() const;
    // PostgreSQL: the client library's connection (PGconn*), null on other engines.
    void* ManejadorPostgres() const;

    // Tests see each statement as the program built it and as it is sent (writes that travel
    // together are each seen before their common round trip).
    struct Sentencia {
        QString construida;
        QString ejecutada;
        Motor motor;
    };
    using Gancho = std::function<void(const Sentencia&)>;
    static void FijaGancho(Gancho gancho);

    // The program's stored procedures, carried out by the program on engines without them.
    using Procedimiento = std::function<Recordset(Conexion&, const QList<ArgumentoProcedimiento>& argumentos)>;
    static void RegistraProcedimiento(const QString& nombre, Procedimiento procedimiento);

private:
    void AvisaGancho(const Sentencia& s);
    Recordset EjecutaUna(const QString& construida, const QString& sentencia, long long* afectadas, bool* hayFilas,
                         const FormaSentencia* forma = nullptr);
    Recordset EjecutaNormal(const QString& construida, const QString& sentencia, const FormaSentencia& forma,
                            long long* afectadas, bool* hayFilas);
    Recordset EjecutaSqlite(const QString& sql, const QVariantList& valores, long long* afectadas, bool* hayFilas);
    // The engine's text of one plain statement (on SQLite its literals go to `valores` when given).
    QString TraduceNormal(const QString& sentencia, const FormaSentencia& forma, QVariantList* valores,
                          std::shared_ptr<const PlantillaSql>* usada = nullptr);
    // The text of a single write that may travel with others (EjecutaEnOrden); empty when not.
    QString EscrituraAgrupable(const QString& texto);
    void EnviaEscrituras(QList<QByteArray>& grupo, DeshaceEnOrden deshace);
    // After a write sent with its savepoint: a failure goes back to the savepoint and is raised.
    void TrasEscrituraMarcada(void* manejador, const marcas_pg::Resultado& r);
    // `escrita`: the statement as the program wrote it, whose spelling the column labels keep.
    Recordset EjecutaTraducida(const QString& construida, const QString& sql, long long* afectadas, bool* hayFilas,
                               const QString& escrita = QString());
    [[noreturn]] void Falla(ErrorBD e);
    // PostgreSQL inside a transaction: a savepoint before each statement, gone back to when it fails.
    bool MarcaSentencia();
    void DeshaceSentencia(bool marcada);
    [[noreturn]] void FallaPostgres(const marcas_pg::Resultado& r);
    void VerificaAbierta();
    // Before a round trip under a plazo: the server's bound brought within the time left. After
    // it: its time spent.
    void AplicaPlazo();
    void GastaPlazo(std::chrono::steady_clock::time_point desde);
    Recordset UnValor(const QString& campo, const QVariant& valor);

    QString TextoTransaccion(const QString& palabra);
    void TerminaEsquemaEnTransaccion(bool deshecha);
    // SQLite in WAL mode, no transaction open: the commits that follow do not sync the log
    // (nor checkpoint it) until RestableceSincronia. False when nothing was changed.
    bool BajaSincronia();
    // The scope ends: the connection's own level again. While a transaction is open it cannot
    // be changed; it is then put back before the next statement or transaction (PoneSincronia).
    void RestableceSincronia();
    void PoneSincronia();

    QString nombre_;
    // The Qt connection and, on SQLite, its engine handle, kept from Open to Close: looking
    // them up by name took a lock and a hash search on every statement.
    QSqlDatabase bd_;
    sqlite3* sqlite_ = nullptr;
    QString construidaTransaccion_;
    ParametrosConexion parametros_;
    bool abierta_ = false;
    bool retenida_ = false;
    int nivelTransaccion_ = 0;
    bool transaccionPerdida_ = false;
    long long fallas_ = 0;
    ErrorBD ultimaFalla_;
    bool marcaPendiente_ = false;   // PostgreSQL: a savepoint of this transaction not yet released
    bool enPunto_ = false;          // the statement runs in the point just marked, unmarked
    QVariant ultimaIdentidad_;
    std::optional<ColumnasDeFecha> columnasFecha_;
    bool columnasLeidas_ = false;
    ProveedorColumnas proveedorColumnas_;
    CacheTraducciones traducciones_;
    SentenciasSqlite sentencias_;
    // Column types read: SQLite by table (its columns, as declared), other engines by table and column.
    struct ColumnaLeida {
        QString nombre;
        TipoColumnaADO tipo;
    };
    QHash<QString, QList<ColumnaLeida>> columnasTabla_;
    QHash<QString, TipoColumnaADO> tiposColumna_;
    // A schema change inside the open transaction: undoing it changes the schema back.
    bool esquemaEnTransaccion_ = false;
    // SQLite: the log mode is WAL; the synchronous level and the auto-checkpoint the connection
    // opened with, and a lowered level still to be put back.
    bool enWal_ = false;
    int sincronia_ = 2;
    int puntoControl_ = 1000;
    bool sincroniaBajada_ = false;
    bool enAmbitoSinEspera_ = false;
    // FijaPlazo: the time left, the bound the server holds now (milliseconds; -1 when not known,
    // after the transaction or the point it was set in ended) and whether it was set for the session.
    struct Plazo {
        std::chrono::microseconds restante{0};
        long long enServidor = -1;
        bool enSesion = false;
    };
    std::optional<Plazo> plazo_;
};

// Within its life, the commits of the connection's writes outside a transaction do not wait for
// the disk: on SQLite in WAL mode they are in the log when the statement returns, kept through
// a crash of the program, and reach the disk with the next commit that syncs (every transaction's
// and every other write's, at the connection's own level) or the next checkpoint; a power cut
// before that takes them back. Elsewhere (other engines, a transaction open, another log mode)
// nothing changes.
class Conexion::EscrituraSinEspera {
public:
    explicit EscrituraSinEspera(Conexion& c) : c_(c), bajada_(c.BajaSincronia()) {}
    ~EscrituraSinEspera() {
        if (bajada_) c_.RestableceSincronia();
    }
    EscrituraSinEspera(const EscrituraSinEspera&) = delete;
    EscrituraSinEspera& operator=(const EscrituraSinEspera&) = delete;

private:
    Conexion& c_;
    bool bajada_;
};

// The ODBC connection text of the parameters: "DSN=<servidor>;DATABASE=<base>" (the database
// chosen over the data source's default), or the server text itself when it is a full
// connection text already ("DRIVER={FreeTDS};SERVER=...").
QString CadenaOdbc(const ParametrosConexion& parametros);

// Holds a transaction of a connection for a scope: rolled back unless committed, so no early
// return or error leaves it open.
class GuardaTransaccion {
public:
    explicit GuardaTransaccion(Conexion& conexion) : c_(conexion) { c_.BeginTrans(); }
    // Takes charge of the transaction a batch already opened on the connection (none: nothing
    // to hold).
    struct Abierta {};
    GuardaTransaccion(Conexion& conexion, Abierta)
        : c_(conexion), terminada_(conexion.NivelTransaccion() == 0 && !conexion.TransaccionPerdida()) {}
    ~GuardaTransaccion();
    GuardaTransaccion(const GuardaTransaccion&) = delete;
    GuardaTransaccion& operator=(const GuardaTransaccion&) = delete;
    // Commits; throws ExcepcionBD when the COMMIT fails, the transaction then undone.
    void Confirma();
    // Rolls back now (the destructor does it otherwise).
    void Deshace();

private:
    Conexion& c_;
    bool terminada_ = false;
};

// True when the statement writes rows and reads none (INSERT, UPDATE, DELETE).
bool EsEscritura(const QString& sentencia);

// True when the statement changes the schema (CREATE, ALTER, DROP).
bool CambiaEsquema(const QString& sentencia);

// Text of an ISO date read from the database as a date value.
QVariant NormalizaValorLeido(const QVariant& valor);
// Whether a text is written as an ISO date (the texts NormalizaValorLeido makes into dates).
bool EsFechaIso(const QString& t);
// The day and the time of a text NormalizaValorLeido makes into a date, read as written with no
// time zone; false for any other text, and for the hour 24 (the date-time is the next day's).
bool LeeFechaIso(const QString& t, QDate& dia, QTime& hora);
