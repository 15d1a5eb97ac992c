#pragma once
// Replication of master-table changes: a saved row of the company database replayed on the
// points of sale reached directly (V_TA_TPV) and on the group company's database.
// A change is recorded for each of its targets in the company's REPLICA_LOTES, in the change's own
// transaction where the caller has one: the table, the operation and the key values of its rows,
// never SQL. Each target then receives the change as one batch in one transaction, rebuilt from
// the table's name and the quoted values and marked on the target (REPLICA_APLICADOS) in the same
// transaction, so a batch is applied whole and once; a target that does not answer keeps its
// batches for the next start-up or the next replication to it.
// Targets are named as the desk names databases: an embedded file, "pg:HOST[:PORT]" or
// "odbc:DSN". Each target's connection is kept open between calls while it answers.
#include <QString>
#include <QStringList>
#include <array>

class DB_Dll;

// The eight key columns of a replicated table, key 1 first; positions after the last key are empty.
using ClavesReplica = std::array<QString, 8>;

// The table's family, as the exception flags of a point of sale withhold it.
enum class FamiliaReplica { Ninguna, Articulos, Precios, Cuentas, Tablas, Configuracion };
FamiliaReplica FamiliaTablaReplica(const QString& Tabla);
// The V_TA_TPV column of the flag that withholds the family (empty for none).
QString ColumnaExcepcion(FamiliaReplica familia);

// Without every "@ADMIN_" marker, in any letter case.
QString SinMarcaAdmin(const QString& Tabla);

// True when a change of the table is replayed on the group database (settings GRP_*).
bool TablaReplicaGrupo(const QString& Tabla);

// The replication key of a table by the ordered rule table (the first matching rule wins).
ClavesReplica ClavesTablaReplica(const QString& Tabla);

// The table's columns on the connection, in the table's order, joined by ","; the five given
// names left out. Tipos receives the columns' ADO type codes, in parallel. Empty for a table
// the connection does not have.
QString VerificaCampos(const QString& Tabla, DB_Dll& Conexion, const QString& Omitir1, const QString& Omitir2,
                       const QString& Omitir3, const QString& Omitir4, bool ConCorchetes, QString& Tipos,
                       const QString& Omitir5);

// The condition of the caller's values on the table's keys: Condicion (with or without
// "WHERE ") and "key n = Valor n" for each given value.
QString CondicionReplica(const ClavesReplica& claves, const QStringList& valores, const QString& Condicion);

// The database object of the current replication target.
DB_Dll& gDBGrupo();
// Opens (or keeps, while it answers) the connection to a target; blank arguments are filled
// from GRP_Server, GRP_Base and GRP_User and handed back. True when connected.
bool ConectaServidorGrupo(QString& Servidor, QString& Base, QString& Usuario);
// Closes every kept target connection (shutdown, tests).
void LiberaConexionesGrupo();

// Sends, whole and in order, every batch a target has not confirmed (the target did not answer,
// a run was killed, a connection lost half way); called at start-up. The next replication to a
// target does the same for that target first. A batch this desk may not take (another desk holds
// it, or it is another user's change on a login held to its rights) holds back only the later
// batches of its rows; of another user's the desk tells once. A batch of the old form, which
// carried a condition text, is never sent: it is closed with its reason.
void ReanudaReplicaciones();

// One target of a change: a point of sale, as its V_TA_TPV row names it, or the group database.
struct DestinoReplica {
    QString destino;   // as REPLICA_LOTES names it: "TPV:" and the point of sale's code, or "GRUPO"
    QString codigo, descripcion;
    QString servidor, base, usuario;
    QString tipos;     // the switches: "111" for a point of sale, GRP_Tipos for the group
    bool conectado = false;   // the point of sale's mark as read
    QList<FamiliaReplica> exceptuadas;   // the families its flags withhold
    QString lote;      // the batch recorded for it; empty when the change sends it nothing
};

// A master change ready to be recorded and sent: `sentencias` record its batches and run in the
// change's own transaction (after its rows); once that commits, EnviaReplicacion sends them.
// `valida` false: the change was refused, its message shown.
struct ReplicacionPreparada {
    bool valida = false;
    QString tabla;
    int operacion = 0;
    QList<DestinoReplica> destinos;
    QStringList sentencias;
};

// The targets of a change of `Tabla` and the records of its batches; the arguments as
// ActualizaGEmpresas takes them (Valores: Valor1..Valor6). A batch names each row by the table's
// whole key: a condition, or values of part of the key, are turned here into the keys of the rows
// they select in the company database, so a removal given that way is prepared before its rows go
// (and refused when none is left to give its keys).
ReplicacionPreparada PreparaReplicacion(QString& Tabla, int Operacion, const QStringList& Valores, const QString& Condicion);
// Sends the recorded change to each target that answers, after what it still lacks of earlier
// changes; a point of sale that does not answer is named in a message and keeps its batches.
void EnviaReplicacion(const ReplicacionPreparada& r);

// Replays the change of one row: Operacion 1 or 2 inserts or updates, 3 deletes, any other
// sends nothing. Valor1..Valor6 are SQL literals of the first six key columns; Condicion a
// further condition. A call with neither is refused with a message, and so is a removal of rows
// the company database still has. The batches are recorded before anything is sent. The last two
// arguments are not used.
void ActualizaGEmpresas(QString& Tabla, int& Operacion, const QString& Valor1, const QString& Valor2,
                        const QString& Valor3, const QString& Valor4, const QString& Valor5, const QString& Valor6,
                        const QString& Condicion, const QString& NoUsado = QString(), bool NoUsado2 = false);
