/*
 * Turns a report's data request into SQL and returns rows keyed by upper-case column names. The
 * constructor resolves tables, document columns, selection and sort fields through CatalogoBase,
 * so unknown names fail there, and it leaves one finished statement for FilasPrincipales to run.
 * FilasEnlazadas builds equality queries and remembers their answers for the life of the object;
 * AgregaDocumento relies on it to complete the main rows. Identifiers are escaped names taken from
 * the catalog, and values are bound by position.
 */
#include "printing/output/FuenteDatosConexion.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace salida {

namespace {

// "Numero Asiento" and "NUMERO_ASIENTO" both become "NUMERO_ASIENTO".
QString Normal(QString nombre) { return nombre.trimmed().replace(QLatin1Char(' '), QLatin1Char('_')).toUpper(); }

// "[dbo].[Tabla]" and "dbo.Tabla" name the table itself.
QString SinDueno(QString nombre) {
    nombre.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    nombre = nombre.trimmed();
    // The brackets must be gone before this test: "[dbo].[Ventas]" is "dbo.Ventas" by now and ends
    // as "Ventas". Any other owner prefix stays, and the name then matches only a table listed
    // that way.
    if (nombre.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) nombre = nombre.mid(4);
    return nombre;
}

}  // namespace

// The table list is read once, so a table created later is not found through this object.
CatalogoBase::CatalogoBase(QSqlDatabase bd) : bd_(std::move(bd)) {
    tablas_ = bd_.tables(QSql::Tables) + bd_.tables(QSql::Views);
}

QString CatalogoBase::Tabla(const QString& nombre) {
    const QString buscada = SinDueno(nombre);
    for (const QString& t : tablas_)
        if (t.compare(buscada, Qt::CaseInsensitive) == 0) return t;
    return {};
}

// A table's columns are asked of the database once and then kept. The reference points into the
// hash, so finish with it before loading another table's record.
const QSqlRecord& CatalogoBase::Registro(const QString& tablaReal) {
    auto it = registros_.find(tablaReal);
    if (it == registros_.end()) it = registros_.insert(tablaReal, bd_.record(tablaReal));
    return *it;
}

QString CatalogoBase::Columna(const QString& tablaReal, const QString& campo) {
    const QSqlRecord& r = Registro(tablaReal);
    const QString buscado = campo.trimmed();
    // The spelling as written is tried on every column first, so it wins over one that matches
    // only after blanks become underscores.
    for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(buscado, Qt::CaseInsensitive) == 0) return r.fieldName(i);
    const QString normal = Normal(buscado);
    for (int i = 0; i < r.count(); ++i)
        if (Normal(r.fieldName(i)) == normal) return r.fieldName(i);
    return {};
}

bool CatalogoBase::EsTexto(const QString& tablaReal, const QString& columnaReal) {
    const QMetaType::Type t = static_cast<QMetaType::Type>(Registro(tablaReal).field(columnaReal).metaType().id());
    // A column whose type the driver doesn't know, or that the table lacks, counts as text.
    return t == QMetaType::QString || t == QMetaType::UnknownType;
}

QString CatalogoBase::Cita(const QString& nombreReal) const {
    return bd_.driver()->escapeIdentifier(nombreReal, QSqlDriver::FieldName);
}

const QStringList& CatalogoBase::ClaveDocumento() {
    static const QStringList clave{QStringLiteral("TC"), QStringLiteral("IDCOMPROBANTE"), QStringLiteral("IDCOMPLEMENTO")};
    return clave;
}

// With main table P, {V.IDCOMPROBANTE} resolves to P's own IDCOMPROBANTE if both tables have it,
// while {V.TOTAL} gives nothing because TOTAL is not part of the key. `principal` must already be
// spelled as the database has it, since it is compared exactly.
std::optional<ColumnaReal> CatalogoBase::ColumnaPrincipal(const QString& principal, const QString& tabla, const QString& campo) {
    const QString real = Tabla(tabla);
    if (real.isEmpty()) return std::nullopt;
    QString columna;
    if (real == principal) {
        columna = Columna(principal, campo);
    } else if (ClaveDocumento().contains(campo.trimmed(), Qt::CaseInsensitive) && !Columna(real, campo).isEmpty()) {
        columna = Columna(principal, campo);
    }
    if (columna.isEmpty()) return std::nullopt;
    return ColumnaReal{Cita(columna), EsTexto(principal, columna)};
}

FuenteDatosConexion::FuenteDatosConexion(QSqlDatabase bd, const QString& tablaPrincipal, const QString& seleccion,
                                         const QStringList& ordenCampos, const QStringList& columnasDocumento)
    : bd_(bd), catalogo_(bd) {
    // Everything below depends on this name, including the lambda that resolves columns, so it is
    // settled first. The catalog is already built because it is declared before it.
    principal_ = TablaReal(tablaPrincipal);
    for (const QString& nombre : columnasDocumento) {
        const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
        const QString tabla = TablaReal(nombre.left(punto));
        const QString columna = catalogo_.Columna(tabla, nombre.mid(punto + 1));
        if (columna.isEmpty()) FallaReporte(QStringLiteral("La tabla ") + tabla + QStringLiteral(" no tiene la columna ") + nombre);
        // The key columns both tables have; type and id at least (the electronic data has no complement).
        QStringList clave;
        for (const QString& k : CatalogoBase::ClaveDocumento())
            if (!catalogo_.Columna(tabla, k).isEmpty() && !catalogo_.Columna(principal_, k).isEmpty()) clave << k;
        if (clave.size() < 2 || !clave.contains(QStringLiteral("IDCOMPROBANTE")))
            FallaReporte(QStringLiteral("La tabla ") + tabla + QStringLiteral(" no comparte la clave del comprobante con ") +
                         principal_ + QStringLiteral(": ") + nombre);
        // Names are stored in upper case because Lee keys its rows that way; another case would
        // find no value.
        documento_.append({nombre.toUpper(), tabla, columna.toUpper(), clave});
    }
    const ResuelveColumna columna = [this](const QString& tabla, const QString& campo) {
        return catalogo_.ColumnaPrincipal(principal_, tabla, campo);
    };
    const CondicionSql condicion = TraduceSeleccion(seleccion, columna);
    QString orden = TraduceOrden(ordenCampos, columna);
    // Rows in the order they were written after the asked order: the print rows' sequence is
    // their identity, and engines give no order of their own.
    const QString id = catalogo_.Columna(principal_, QStringLiteral("ID"));
    if (!id.isEmpty()) orden += (orden.isEmpty() ? QString() : QStringLiteral(", ")) + catalogo_.Cita(id) + QStringLiteral(" ASC");
    sql_ = QStringLiteral("SELECT * FROM ") + bd_.driver()->escapeIdentifier(principal_, QSqlDriver::TableName);
    if (!condicion.sql.isEmpty()) sql_ += QStringLiteral(" WHERE ") + condicion.sql;
    if (!orden.isEmpty()) sql_ += QStringLiteral(" ORDER BY ") + orden;
    // Bound by position, so their order has to stay that of the placeholders in the condition.
    valores_ = condicion.valores;
}

QString FuenteDatosConexion::TablaReal(const QString& tabla) {
    const QString real = catalogo_.Tabla(tabla);
    if (real.isEmpty()) FallaReporte(QStringLiteral("La base de datos no tiene la tabla del reporte: ") + tabla);
    return real;
}

QList<reporte::Fila> FuenteDatosConexion::FilasPrincipales(const QString& tabla) {
    // The statement was built for one main table and can't serve rows of another.
    if (TablaReal(tabla) != principal_)
        FallaReporte(QStringLiteral("El reporte pide las filas de ") + tabla + QStringLiteral(" y su selección es sobre ") + principal_);
    QList<reporte::Fila> filas = Lee(sql_, valores_);
    if (!documento_.isEmpty())
        for (reporte::Fila& f : filas) AgregaDocumento(f);
    return filas;
}

// Each value comes from the first matching row, the one with the lowest ID if the table has that
// column; no match, or a null key value, leaves a null. Several columns of one table cost a single
// query per document, because FilasEnlazadas remembers the answer.
void FuenteDatosConexion::AgregaDocumento(reporte::Fila& fila) {
    for (const ColumnaDocumento& c : documento_) {
        QList<QPair<QString, QVariant>> clave;
        for (const QString& k : c.clave) clave.append({k, fila.value(k)});
        const QList<reporte::Fila> filas = FilasEnlazadas(c.tabla, clave);
        fila.insert(c.nombre, filas.isEmpty() ? QVariant() : filas.first().value(c.columna));
    }
}

QList<reporte::Fila> FuenteDatosConexion::FilasEnlazadas(const QString& tabla, const QList<QPair<QString, QVariant>>& iguales) {
    const QString real = TablaReal(tabla);
    QString clave = real;
    QStringList condiciones;
    QVariantList valores;
    for (const auto& [campo, valor] : iguales) {
        const QString columna = catalogo_.Columna(real, campo);
        // Checked before the null test, so a wrong column name is reported even when its value is
        // empty.
        if (columna.isEmpty()) FallaReporte(QStringLiteral("La tabla ") + real + QStringLiteral(" no tiene la columna ") + campo);
        // A link through an empty value joins nothing.
        if (valor.isNull()) return {};
        condiciones << catalogo_.Cita(columna) + QStringLiteral(" = ?");
        valores << valor;
        // The key lists the table and then each condition on its own line, as in "V", "TC=FC",
        // "IDCOMPROBANTE=12". The same conditions in another order make a separate entry.
        clave += QLatin1Char('\n') + columna + QLatin1Char('=') + valor.toString();
    }
    auto it = enlazadas_.constFind(clave);
    if (it != enlazadas_.constEnd()) return *it;
    QString sql = QStringLiteral("SELECT * FROM ") + bd_.driver()->escapeIdentifier(real, QSqlDriver::TableName);
    // With no pairs there is no WHERE, and the whole table is returned.
    if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    const QString id = catalogo_.Columna(real, QStringLiteral("ID"));
    if (!id.isEmpty()) sql += QStringLiteral(" ORDER BY ") + catalogo_.Cita(id);
    return *enlazadas_.insert(clave, Lee(sql, valores));
}

QList<reporte::Fila> FuenteDatosConexion::Lee(const QString& sql, const QVariantList& valores) {
    QSqlQuery q(bd_);
    // Rows are walked once from first to last, so the driver needn't keep earlier ones for going
    // back.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) FallaReporte(QStringLiteral("No se pudieron leer los datos del reporte: ") + q.lastError().text());
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) FallaReporte(QStringLiteral("No se pudieron leer los datos del reporte: ") + q.lastError().text());
    QList<reporte::Fila> filas;
    while (q.next()) {
        const QSqlRecord r = q.record();
        reporte::Fila f;
        for (int i = 0; i < r.count(); ++i) f.insert(r.fieldName(i).toUpper(), r.value(i));
        filas.append(std::move(f));
    }
    return filas;
}

}  // namespace salida
