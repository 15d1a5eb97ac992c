#pragma once
// A real database built from the project's schema for each test, the main database
// object opened on it, the modal seam scripted and the program's identity, locale and
// clock pinned.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/dialecto/Motor.h"
#include "platform/dialogos/Dialogos.h"

class BaseDePrueba : public ::testing::Test {
public:
    // The engine the data-access tests run on: ZELQUOR_MOTOR=postgres runs the same tests on
    // a fresh database of the PostgreSQL server named by ZELQUOR_PG ("host=..;port=..;user=..").
    static Motor MotorDePrueba();
    static bool EnPostgres() { return MotorDePrueba() == Motor::Postgres; }
    // ZELQUOR_PG_CAJERO=1 with PostgreSQL: the test database gets the groups and guards the
    // creation command gives, and the program logs in as a counter clerk ("DEMO", in the clerks'
    // group); the fixture's own statements run as the server's administrator.
    static bool ComoCajero() { return EnPostgres() && qEnvironmentVariable("ZELQUOR_PG_CAJERO") == QLatin1String("1"); }
    // The server of ZELQUOR_PG (its database left empty).
    static ParametrosConexion ServidorPostgres();
    // The server name the database object takes for it ("pg:HOST:PORT").
    static QString NombreServidorPostgres();

protected:
    void SetUp() override;
    // The test clock (14/12/2026 10:30:15) and an ending that throws FinDelPrograma.
    static void FijaRelojYFin();
    void TearDown() override;

    // Runs program SQL on the test database directly (fixtures), failing the test on error.
    // As the clerk, it runs on the server administrator's connection.
    void Ejecuta(const QString& sql);
    // A table dropped by the fixture (a test of a missing table); on a server with the views
    // that stand over it.
    void BorraTabla(const QString& tabla, bool siExiste = false);
    // The connection a test's own set-up writes through: the server administrator's when the
    // program is a clerk (functions, triggers, test tables, audit rows, settings only an
    // administrator keeps), the program's own otherwise.
    Conexion& ConexionFixture();
    // How that connection logs in, for a second desk of its own: an administrator's desk as the
    // clerk (who may annul, finish, change or remove a stored document without an approval).
    ParametrosConexion ParametrosFixture() { return ConexionFixture().parametros(); }
    // A setting written as an administrator writes it (the row of its key and group, the value
    // as given, untrimmed), and the program's settings cache dropped so that the desk reads it again.
    void GrabaAjusteAdministrador(const QString& clave, const QString& valor, const QString& aux = QString(),
                                  const QString& grupo = QStringLiteral("DATOS"));
    // The same setting removed, as an administrator removes it.
    void QuitaAjusteAdministrador(const QString& clave, const QString& grupo = QStringLiteral("DATOS"));
    // The articles priced at `precio` without VAT in every list the desk prices a sale from, through
    // the fixture's connection (ListaAlPrecio.h: the statements, for a fixture of its own).
    void ListaAlPrecio(const QStringList& articulos, const QString& precio);
    // A table the test made through the fixture that the desk reads: as the clerk, the clerks'
    // group reads it, as the table of rights gives them every table the desk looks up.
    void DaLecturaACajeros(const QString& tabla);
    // A table a data-core test made through the fixture for its own statements: as the clerk,
    // the clerks' group gets on it what those statements do (`derechos`, "SELECT, INSERT"), the
    // test's own set-up and no right of the desk's. Nothing otherwise.
    void DaACajeros(const QString& tabla, const QString& derechos);
    // As the clerk, the desk's login joins the supervisors' group: a test of a supervisor's road
    // (the order-approval desk) gets the right first, as a shop gives it. Nothing otherwise.
    void LoginSupervisor();
    // The same with the administrators' group: a test of an administrator's own road (a setting
    // only an administrator keeps, written by the settings writer itself).
    void LoginAdministrador();
    // The desk's user holds a task, as an administrator gives it (the server reads the user's
    // tasks for a code added from a search box).
    void DaTarea(const QString& tarea);
    // A new document's header as its save writes it with its rows (the type, key, account and
    // amount given), one stored by an earlier step of the test removed first through the fixture:
    // on a clerk's login the server takes a document's rows only with their header.
    // On a clerk's login its number is made the next one of its type's numbering, as the desk's
    // numbering gives it (`numera`; a test of a number the numbering passed leaves it as it is).
    QString CabeceraNueva(const QString& tc, const QString& id, const QString& cuenta, const QString& importe = QStringLiteral("0"),
                          bool numera = true);
    // The account of that code in the test's company, made once, as the desk saves a document
    // only on an account its box finds (the server refuses a code no account has): a customer's,
    // or a supplier's for a purchase of type `tc`.
    void CuentaDeCliente(const QString& codigo, const QString& nombre = QStringLiteral("Cliente de prueba"), const QString& tc = QString());
    // On a clerk's login, the type's numbering made to give id's number next, as the desk's
    // numbering shows it (the server stores a new document only with its numbering's next
    // number); a test that types a document's number says so first. Nothing otherwise.
    void NumeracionDa(const QString& tc, const QString& id);
    // The server's save of that document, last in its transaction, on a clerk's login (empty on
    // any other login): what the statements before it proposed is stored only then.
    QString GrabacionEnServidor(const QString& tc, const QString& id);
    // One value of a query, for checks.
    QVariant Valor(const QString& sql);
    // Statements as the program built them, since the start of the test (or the last Limpia).
    const QStringList& Construidas() const { return construidas_; }
    const QStringList& Ejecutadas() const { return ejecutadas_; }
    void LimpiaSentencias() { construidas_.clear(); ejecutadas_.clear(); }
    // PostgreSQL: renames a database of the server, closing the sessions on it (the server
    // "goes away" for a desk that reopens by name).
    static void RenombraBasePostgres(const QString& de, const QString& a);

    // The file of the test database (SQLite; empty on PostgreSQL).
    QString archivo;
    // The test database on PostgreSQL (dropped at the end of the test).
    QString basePostgres;
    QTemporaryDir carpeta;
    DB_Dll* db = nullptr;
    std::unique_ptr<dlg::Guion> guion;
    bool conDemo = false;

private:
    // The test's database, inherited by the child desks it starts (BaseDePrueba names theirs after it).
    static constexpr const char* kBaseDelPadre = "ZQ_BASE_DEL_PADRE";
    QString padreAnterior_;
    // The server administrator's connection to its "postgres" database: the template and the
    // copy, and all through a clerk's test the slot it holds.
    std::unique_ptr<Conexion> servidor_;
    // The test's database is a slot's (RanuraCajero.h).
    bool enRanura_ = false;
    // The administrator's connection the fixture writes through when the program is a clerk
    // (opened at its first use), null otherwise.
    Conexion* Administrador();
    std::unique_ptr<Conexion> admin_;
    QStringList construidas_;
    QStringList ejecutadas_;
};

// The end of the program, as tests see it.
struct FinDelPrograma {
    int codigo;
};

// Readable QStrings in test failures.
#include <QString>
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
