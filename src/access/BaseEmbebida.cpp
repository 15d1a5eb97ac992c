/*
 * Builds a database out of folders of .sql files. CreaEsquema drives it: on PostgreSQL it runs
 * schema/pg, then the common schema with its type words expanded, then the guard files again; on
 * SQLite the common schema, then schema/sqlite. DDL goes straight to QSqlQuery, cut up by
 * DivideLote or, for PostgreSQL's own files, by DivideSqlPostgres, while the demo goes through
 * Execute. It all shares one transaction, confirmed as the last step. CreaBaseEmbebida wraps this
 * for a SQLite file, working under a temporary name that it renames at the end.
 */
#include "access/BaseEmbebida.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "access/Conexion.h"
#include "access/ErrorBD.h"
#include "access/dialecto/Dialecto.h"

namespace {
QString LeeArchivo(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) throw ExcepcionBD(ErrorPropio(errbd::kFallaGeneral, QStringLiteral("No se puede leer \"%1\".").arg(ruta)));
    return QString::fromUtf8(f.readAll());
}

}  // namespace

QStringList ArchivosSql(const QString& carpeta) {
    // A folder that does not exist gives an empty list, not an error. Subfolders are not entered,
    // so schema/ does not bring in schema/pg or schema/sqlite.
    QDir d(carpeta);
    QStringList r;
    for (const QString& n : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) r << d.filePath(n);
    return r;
}

QStringList ArchivosGuardasPostgres(const QString& carpeta) {
    QStringList r;
    // The names are compared as text, so the two-digit prefix counts: "06-propuesta.sql" passes,
    // "04-x.sql" does not.
    for (const QString& a : ArchivosSql(carpeta + QStringLiteral("/schema/pg")))
        if (QFileInfo(a).fileName() >= QLatin1String("05")) r << a;
    return r;
}

namespace {
// Our own DDL, statement by statement, untranslated.
void EjecutaDdl(Conexion& c, const QString& texto, const QString& archivo) {
    for (const QString& s : DivideLote(texto)) {
        if (s.trimmed().isEmpty()) continue;
        QSqlQuery q(c.bd());
        if (!q.exec(s)) {
            ErrorBD e = MapeaErrorMotor(q.lastError(), c.motor());
            e.Description = QFileInfo(archivo).fileName() + QStringLiteral(": ") + e.Description + QStringLiteral("\n") + s;
            throw ExcepcionBD(e);
        }
    }
}

// PostgreSQL's own SQL split at the semicolons outside quotes, comments and $$ bodies.
QStringList DivideSqlPostgres(const QString& texto) {
    QStringList r;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c == u'\'' || c == u'"') {
            // A doubled quote needs no case of its own: in 'a''b' the scan stops at the second
            // quote and the third opens a new stretch at once. A quote left open takes the rest of
            // the text.
            const qsizetype fin = texto.indexOf(c, i + 1);
            i = fin < 0 ? n : fin;
        } else if (c == u'-' && i + 1 < n && texto[i + 1] == u'-') {
            const qsizetype fin = texto.indexOf(u'\n', i);
            i = fin < 0 ? n : fin;
        } else if (c == u'/' && i + 1 < n && texto[i + 1] == u'*') {
            const qsizetype fin = texto.indexOf(QStringLiteral("*/"), i + 2);
            i = fin < 0 ? n : fin + 1;
        } else if (c == u'$') {
            static const QRegularExpression marca(QStringLiteral(R"(\$[A-Za-z_]*\$)"));
            // The tag must start right here, and the same tag must close it: $1 matches nothing
            // and is passed over. In "$$x$$;" the closing tag is found at 3, i becomes 4, and the
            // loop goes on at the semicolon.
            const QRegularExpressionMatch m = marca.match(texto, i, QRegularExpression::NormalMatch,
                                                          QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch()) continue;
            const qsizetype fin = texto.indexOf(m.captured(), i + m.capturedLength());
            i = fin < 0 ? n : fin + m.capturedLength() - 1;
        } else if (c == u';') {
            r << texto.mid(inicio, i - inicio);
            inicio = i + 1;
        }
    }
    r << texto.mid(inicio);
    return r;
}

}  // namespace

void EjecutaDdlNativo(Conexion& c, const QString& texto, const QString& archivo) {
    for (const QString& s : DivideSqlPostgres(texto)) {
        QString sinComentarios = s;
        static const QRegularExpression comentario(QStringLiteral(R"(--[^\n]*)"));
        // Comments are taken out only to see whether anything is left; the statement itself runs
        // with them. This also drops the blank tail after the last semicolon.
        if (sinComentarios.remove(comentario).trimmed().isEmpty()) continue;
        QSqlQuery q(c.bd());
        if (!q.exec(s)) {
            ErrorBD e = MapeaErrorMotor(q.lastError(), c.motor());
            e.Description = QFileInfo(archivo).fileName() + QStringLiteral(": ") + e.Description + QStringLiteral("\n") + s;
            throw ExcepcionBD(e);
        }
    }
}

QString CarpetaBaseDatos() {
    const QString junto = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("db"));
    if (QFileInfo(junto + QStringLiteral("/schema")).isDir()) return junto;
    return QStringLiteral(ZELQUOR_DIR_FUENTES "/db");
}

QString ExpandeTiposEsquema(const QString& ddl, Motor motor) {
    QString r = ddl;
    static const QRegularExpression texto(QStringLiteral(R"(\bTEXTO\((\d+)\))"));
    static const QRegularExpression memo(QStringLiteral(R"(\bMEMO\b)"));
    static const QRegularExpression identidad(QStringLiteral(R"(\bIDENTIDAD\b)"));
    static const QRegularExpression binario(QStringLiteral(R"(\bBINARIO\b)"));
    static const QRegularExpression ordenBinario(QStringLiteral(R"(\s+COLLATE\s+BINARY\b)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    switch (motor) {
        case Motor::Postgres: {
            // bpchar ignores trailing blanks in comparisons and keys, ci_as ignores letter case;
            // the length is checked apart, since bpchar(n) would pad the values it stores.
            static const QRegularExpression columna(QStringLiteral(R"((\b(?!(?i:AS)\b)\w+|"[^"]*")(\s+)TEXTO\((\d+)\))"));
            // Has to come before the plain TEXTO rule, which drops the length. NOMBRE TEXTO(40)
            // becomes NOMBRE bpchar COLLATE ci_as CHECK (cabe_texto(NOMBRE, 40)); in "AS
            // TEXTO(40)" the word before is no column, so the next rule takes it, with no check.
            r.replace(columna, QStringLiteral("\\1\\2bpchar COLLATE ci_as CHECK (cabe_texto(\\1, \\3))"));
            r.replace(texto, QStringLiteral("bpchar COLLATE ci_as"));
            r.replace(memo, QStringLiteral("bpchar COLLATE ci_as"));
            r.replace(identidad, QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
            r.replace(binario, QStringLiteral("bytea"));
            // SQLite's byte-wise comparison, asked for where its planner needs it; PostgreSQL
            // plans the same statements well with the column's own.
            r.replace(ordenBinario, QString());
            break;
        }
        case Motor::Sqlite:
        default:
            // SQLite does not enforce the n of VARCHAR(n). CI_AS is not one of its built-in
            // collations: the connection has to register it.
            r.replace(texto, QStringLiteral("VARCHAR(\\1) COLLATE CI_AS"));
            r.replace(memo, QStringLiteral("TEXT COLLATE CI_AS"));
            r.replace(identidad, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"));
            r.replace(binario, QStringLiteral("BLOB"));
            break;
    }
    return r;
}

void CreaEsquema(Conexion& c, bool conDemo, const QString& carpeta) {
    GuardaTransaccion transaccion(c);
    // The guards' files run again over what is there: the server's notices of what they skip say nothing.
    if (c.motor() == Motor::Postgres) QSqlQuery(c.bd()).exec(QStringLiteral("SET LOCAL client_min_messages = warning"));
    // These come before the tables, whose expanded columns use ci_as and cabe_texto.
    if (c.motor() == Motor::Postgres)
        for (const QString& a : ArchivosSql(carpeta + QStringLiteral("/schema/pg"))) EjecutaDdlNativo(c, LeeArchivo(a), a);
    for (const QString& a : ArchivosSql(carpeta + QStringLiteral("/schema")))
        EjecutaDdl(c, ExpandeTiposEsquema(LeeArchivo(a), c.motor()), a);
    if (c.motor() == Motor::Sqlite)
        for (const QString& a : ArchivosSql(carpeta + QStringLiteral("/schema/sqlite")))
            EjecutaDdl(c, ExpandeTiposEsquema(LeeArchivo(a), c.motor()), a);
    // The second run in this same transaction: whatever a guard file does must bear being
    // repeated.
    if (c.motor() == Motor::Postgres)
        for (const QString& a : ArchivosGuardasPostgres(carpeta)) EjecutaDdlNativo(c, LeeArchivo(a), a);
    // The demo company is written in the program's own SQL, translated like any statement.
    c.EsquemaCambiado();
    if (conDemo)
        for (const QString& a : ArchivosSql(carpeta + QStringLiteral("/demo"))) c.Execute(LeeArchivo(a));
    transaccion.Confirma();
}

void CreaBaseEmbebida(const QString& archivo, bool conDemo, const QString& carpeta) {
    if (QFileInfo::exists(archivo))
        throw ExcepcionBD(ErrorPropio(errbd::kFallaGeneral, QStringLiteral("La base de datos \"%1\" ya existe.").arg(archivo)));
    QDir().mkpath(QFileInfo(archivo).absolutePath());
    // Built aside and moved in place when complete, so a failure leaves nothing half-made.
    const QString temporal = archivo + QStringLiteral(".nueva");
    QFile::remove(temporal);
    {
        // SQLite takes an empty file as a new database, and failing here gives a plain message for
        // a folder that cannot be written. The block closes the file before the connection opens
        // it.
        QFile f(temporal);
        if (!f.open(QIODevice::WriteOnly))
            throw ExcepcionBD(ErrorPropio(errbd::kFallaGeneral, QStringLiteral("No se puede crear \"%1\".").arg(archivo)));
    }
    try {
        Conexion c;
        ParametrosConexion p;
        p.motor = Motor::Sqlite;
        p.base = temporal;
        c.Open(p);
        {
            // Set before CreaEsquema opens its transaction, since the journal mode cannot be
            // switched inside one. With DELETE the closed database is a single file, which the
            // rename below moves whole.
            QSqlQuery q(c.bd());
            q.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        CreaEsquema(c, conDemo, carpeta);
        c.Close();
    } catch (...) {
        QFile::remove(temporal);
        throw;
    }
    // QFile::rename does not overwrite: a file made under that name meanwhile stays, and this
    // fails.
    if (!QFile::rename(temporal, archivo)) {
        QFile::remove(temporal);
        throw ExcepcionBD(ErrorPropio(errbd::kFallaGeneral, QStringLiteral("No se puede crear \"%1\".").arg(archivo)));
    }
}
