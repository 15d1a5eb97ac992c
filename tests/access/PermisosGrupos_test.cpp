// The rights of the groups on a database made by the creation command are exactly the table of
// docs/postgresql.md: every right the server gives a group (or gives everyone on a function that
// runs with its owner's rights) is in the table, and every row of the table is given.
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include "access/RolesEnServidor.h"

namespace {

// One right: "group|object|privilege|column" (column empty for the whole object), lower case.
using Derechos = QSet<QString>;

QString Derecho(const QString& grupo, const QString& objeto, const QString& privilegio, const QString& columna) {
    return QStringList{grupo, objeto, privilegio, columna}.join(u'|').toLower();
}

// The rows of the table of rights (between its markers), one right per privilege and column.
Derechos DerechosDelDocumento(QString* error) {
    QFile f(QStringLiteral(ZELQUOR_DIR_FUENTES "/docs/postgresql.md"));
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no se leyó ") + f.fileName();
        return {};
    }
    const QString texto = QString::fromUtf8(f.readAll());
    const qsizetype desde = texto.indexOf(QStringLiteral("<!-- permisos -->"));
    const qsizetype hasta = texto.indexOf(QStringLiteral("<!-- fin de permisos -->"));
    if (desde < 0 || hasta < desde) {
        *error = QStringLiteral("sin las marcas de la tabla de permisos");
        return {};
    }
    Derechos r;
    for (const QString& linea : texto.mid(desde, hasta - desde).split(u'\n')) {
        const QString l = linea.trimmed();
        if (!l.startsWith(u'|') || l.startsWith(QLatin1String("|---")) || l.startsWith(QLatin1String("| group"))) continue;
        const QStringList celdas = l.mid(1, l.size() - 2).split(u'|');
        if (celdas.size() != 5) {
            *error = QStringLiteral("fila sin sus cinco celdas: ") + l;
            return {};
        }
        const auto lista = [](const QString& celda) {
            QStringList r;
            for (QString v : celda.split(u',', Qt::SkipEmptyParts)) {
                v = v.trimmed().remove(u'`');
                if (!v.isEmpty()) r << v;
            }
            return r;
        };
        const QString grupo = celdas[0].trimmed();
        const QString objeto = celdas[1].trimmed().remove(u'`');
        QStringList columnas = lista(celdas[3]);
        if (columnas.isEmpty()) columnas << QString();
        for (const QString& p : lista(celdas[2]))
            for (const QString& c : columnas) r.insert(Derecho(grupo, objeto, p, c));
    }
    return r;
}

const char* const kPrivilegios[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "TRUNCATE", "REFERENCES", "TRIGGER", "USAGE", "EXECUTE",
                                    "CONNECT", "TEMPORARY", "CREATE"};

// Every right the server gives the three groups directly, and everyone's right to run a function
// that runs with its owner's rights, named as the table names them.
Derechos DerechosDelServidor(Conexion& c, const QString& base) {
    const QString consulta = QStringLiteral(R"(
WITH g(grupo, rol) AS (VALUES ('cajeros', '%1_cajeros'), ('supervisores', '%1_supervisores'), ('administradores', '%1_administradores')),
r(grupo, oid) AS (SELECT g.grupo, o.oid FROM g JOIN pg_roles o ON o.rolname = g.rol),
pf(grupo, oid) AS (SELECT grupo, oid FROM r UNION ALL SELECT 'PUBLIC', 0),
-- The schema of the tables and the proposal's two, named as the table names their objects.
e(nombre, prefijo) AS (VALUES ('public', ''), ('zq_propuesta', 'zq_propuesta.'), ('zq_borrador', 'zq_borrador.')),
d(grupo, objeto, privilegio, columna) AS (
    SELECT r.grupo, CASE c.relkind WHEN 'S' THEN 'secuencia ' ELSE '' END || e.prefijo || c.relname, a.privilege_type, ''
      FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace JOIN e ON e.nombre = n.nspname
           CROSS JOIN aclexplode(c.relacl) a JOIN r ON r.oid = a.grantee
    UNION ALL
    SELECT r.grupo, e.prefijo || c.relname, a.privilege_type, t.attname
      FROM pg_attribute t JOIN pg_class c ON c.oid = t.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace JOIN e ON e.nombre = n.nspname
           CROSS JOIN aclexplode(t.attacl) a JOIN r ON r.oid = a.grantee
     WHERE t.attnum > 0 AND NOT t.attisdropped
    UNION ALL
    SELECT r.grupo, 'función ' || e.prefijo || p.proname, a.privilege_type, ''
      FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN e ON e.nombre = n.nspname
           CROSS JOIN aclexplode(coalesce(p.proacl, acldefault('f', p.proowner))) a JOIN pf r ON r.oid = a.grantee
     WHERE r.oid <> 0 OR p.prosecdef
    UNION ALL
    SELECT r.grupo, 'base', a.privilege_type, ''
      FROM pg_database b CROSS JOIN aclexplode(coalesce(b.datacl, acldefault('d', b.datdba))) a JOIN r ON r.oid = a.grantee
     WHERE b.datname = current_database()
    UNION ALL
    SELECT r.grupo, rtrim('esquema ' || rtrim(e.prefijo, '.')), a.privilege_type, ''
      FROM pg_namespace n JOIN e ON e.nombre = n.nspname
           CROSS JOIN aclexplode(coalesce(n.nspacl, acldefault('n', n.nspowner))) a JOIN r ON r.oid = a.grantee
    UNION ALL
    SELECT r.grupo, 'por omisión ' || x.defaclobjtype::text, a.privilege_type, ''
      FROM pg_default_acl x CROSS JOIN aclexplode(x.defaclacl) a JOIN r ON r.oid = a.grantee)
SELECT DISTINCT grupo, objeto, privilegio, columna FROM d)").arg(base);
    QSqlQuery q(c.bd());
    EXPECT_TRUE(q.exec(consulta)) << q.lastError().text().toStdString();
    Derechos r;
    while (q.next()) r.insert(Derecho(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()));
    return r;
}

QString Lista(QStringList l) {
    l.sort();
    return l.join(QStringLiteral("\n  "));
}

TEST_F(RolesEnServidor, LosPermisosSonLosDeLaTabla) {
    CreaDemo();
    QString error;
    const Derechos documento = DerechosDelDocumento(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_FALSE(documento.isEmpty());
    for (const QString& d : documento)
        EXPECT_TRUE(std::any_of(std::begin(kPrivilegios), std::end(kPrivilegios),
                                [&](const char* p) { return d.section(u'|', 2, 2) == QString::fromLatin1(p).toLower(); }))
            << d.toStdString();
    Conexion c;
    AbreAdmin(c, base);
    const Derechos servidor = DerechosDelServidor(c, base);
    EXPECT_TRUE((servidor - documento).isEmpty()) << "el servidor da, la tabla no:\n  " << Lista((servidor - documento).values()).toStdString();
    EXPECT_TRUE((documento - servidor).isEmpty()) << "la tabla da, el servidor no:\n  " << Lista((documento - servidor).values()).toStdString();
}

// No clerk or supervisor writes a document's tables: not a row, not a column, not through a
// group it takes in; it reads them, and writes only its transaction's proposal of them.
TEST_F(RolesEnServidor, NingunaTablaDeUnComprobanteSeEscribeSinSuVia) {
    CreaDemo();
    Conexion c;
    AbreAdmin(c, base);
    QSqlQuery q(c.bd());
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT g.rol, t.tabla, p.privilegio FROM zq_tablas_propuesta() t, "
        "(VALUES ('%1_cajeros'), ('%1_supervisores'), ('%1.VENDEDOR1'), ('%1.SUPERVISOR')) AS g(rol), "
        "(VALUES ('INSERT'), ('UPDATE'), ('DELETE'), ('TRUNCATE'), ('REFERENCES'), ('TRIGGER')) AS p(privilegio) "
        "WHERE to_regclass('public.' || t.tabla) IS NOT NULL AND (has_table_privilege(g.rol, 'public.' || t.tabla, p.privilegio) "
        "OR (p.privilegio IN ('INSERT', 'UPDATE') AND has_any_column_privilege(g.rol, 'public.' || t.tabla, p.privilegio))) "
        "ORDER BY 1, 2, 3").arg(base)))
        << q.lastError().text().toStdString();
    QStringList dados;
    while (q.next()) dados << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
    EXPECT_EQ(dados, QStringList());
    // Every one of them is read, and proposed through its view.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT t.tabla FROM zq_tablas_propuesta() t WHERE to_regclass('public.' || t.tabla) IS NOT NULL "
        "AND NOT (has_table_privilege('%1_cajeros', 'public.' || t.tabla, 'SELECT') "
        "AND has_table_privilege('%1_cajeros', 'zq_propuesta.' || t.tabla, 'INSERT, UPDATE, DELETE')) ORDER BY 1").arg(base)))
        << q.lastError().text().toStdString();
    QStringList sinVista;
    while (q.next()) sinVista << q.value(0).toString();
    EXPECT_EQ(sinVista, QStringList());
    // And the owner's schema of the proposals is no group's.
    EXPECT_FALSE(ValorAdmin(QStringLiteral("SELECT has_schema_privilege('%1_cajeros', 'zq_borrador', 'USAGE')").arg(base), base).toBool());
}

// A table the owner adds later is nobody's until the table of rights names it.
TEST_F(RolesEnServidor, UnaTablaNuevaNoEsDeNingunGrupo) {
    CreaDemo();
    {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        ASSERT_TRUE(q.exec(QStringLiteral("SET ROLE \"%1\"").arg(base))) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE X_POSTERIOR (ID INTEGER GENERATED BY DEFAULT AS IDENTITY, N INTEGER)")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE FUNCTION x_posterior() RETURNS integer LANGUAGE sql SECURITY DEFINER AS 'SELECT 1'")));
        // A right an earlier creation gave and the table no longer names.
        ASSERT_TRUE(q.exec(QStringLiteral("GRANT INSERT ON B_ARTICULOS_EQUIVALENCIAS TO \"%1_cajeros\"").arg(base)))
            << q.lastError().text().toStdString();
    }
    for (const auto& [usuario, clave] : {std::pair{"VENDEDOR1", "Vendedor Ñ 2"}, std::pair{"DEMO", "demo"}}) {
        Conexion c;
        c.Open(Login(QString::fromUtf8(usuario), QString::fromUtf8(clave)));
        Comprueba(c, {{"INSERT INTO X_POSTERIOR (N) VALUES (5)", true}, {"SELECT * FROM X_POSTERIOR", true}});
    }
    const QString daAlta = QStringLiteral("SELECT has_table_privilege('%1.VENDEDOR1', 'B_ARTICULOS_EQUIVALENCIAS', 'INSERT')").arg(base);
    ASSERT_TRUE(ValorAdmin(daAlta, base).toBool());
    // Given again, the rights leave out a function of the owner's too, and take back the old one.
    ASSERT_EQ(CreaPg({hostPuerto, base, QStringLiteral("--existente"), QStringLiteral("--usuario"), servidor.usuario, QStringLiteral("--claves"),
                      QStringLiteral("-")},
                     QByteArray("usuario DEMO=demo\nusuario vendedor1=Vendedor Ñ 2\nusuario SUPERVISOR=Jefe-9\n"))
                  .codigo,
              0);
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    Comprueba(c, {{"SELECT x_posterior()", true},
                  {"INSERT INTO X_POSTERIOR (N) VALUES (5)", true},
                  {"INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES ('ART0002', 'ART0003')", true}});
    EXPECT_FALSE(ValorAdmin(daAlta, base).toBool());
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM B_ARTICULOS_EQUIVALENCIAS"), base).toInt(), 3);
}

// The rows of the settings table of docs/postgresql.md, one per right: "grupo|CLAVE|DERECHO|valor".
QSet<QString> AjustesDelDocumento() {
    QFile f(QStringLiteral(ZELQUOR_DIR_FUENTES "/docs/postgresql.md"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    const qsizetype desde = texto.indexOf(QStringLiteral("<!-- ajustes -->"));
    const qsizetype hasta = texto.indexOf(QStringLiteral("<!-- fin de ajustes -->"));
    EXPECT_TRUE(desde >= 0 && hasta > desde);
    QSet<QString> r;
    for (const QString& linea : texto.mid(desde, hasta - desde).split(u'\n')) {
        const QString l = linea.trimmed();
        if (!l.startsWith(u'|') || l.startsWith(QLatin1String("|---")) || l.startsWith(QLatin1String("| group"))) continue;
        const QStringList celdas = l.mid(1, l.size() - 2).split(u'|');
        EXPECT_EQ(celdas.size(), 4) << l.toStdString();
        if (celdas.size() != 4) continue;
        const auto sin = [](QString t) { return t.trimmed().remove(u'`'); };
        for (const QString& d : celdas[2].split(u',', Qt::SkipEmptyParts))
            r.insert(QStringList{sin(celdas[0]), sin(celdas[1]), d.trimmed(), sin(celdas[3])}.join(u'|'));
    }
    return r;
}

// The settings a clerk's desk writes and the secrets it reads: what the server's guards read is
// the table of the page, row for row.
TEST_F(RolesEnServidor, LosAjustesSonLosDeLaTabla) {
    CreaDemo();
    const QSet<QString> documento = AjustesDelDocumento();
    ASSERT_FALSE(documento.isEmpty());
    Conexion d;
    AbreAdmin(d, base);
    QSqlQuery q(d.bd());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT GRUPO, CLAVE, DERECHO, coalesce(VALOR, '') FROM ZQ_AJUSTES_GRUPOS")));
    QSet<QString> servidor;
    while (q.next()) servidor.insert(QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join(u'|'));
    EXPECT_EQ(QStringList((servidor - documento).values()), QStringList{}) << "el servidor da, la tabla no";
    EXPECT_EQ(QStringList((documento - servidor).values()), QStringList{}) << "la tabla da, el servidor no";
    // The clerk can neither read nor change the list.
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    Comprueba(c, {{"SELECT * FROM ZQ_AJUSTES_GRUPOS", true},
                  {"INSERT INTO ZQ_AJUSTES_GRUPOS VALUES ('cajeros', 'LIMITECREDITOSOLOAVISO', 'UPDATE', NULL)", true},
                  {"SELECT zq_ajuste_permitido('CFONDO', 'UPDATE')", true}});
}

}  // namespace
