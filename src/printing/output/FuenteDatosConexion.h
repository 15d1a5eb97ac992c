#pragma once
// The rows of a report, read over the program's open connection: the main table restricted by
// the call's selection and sorted by its sort fields, and the linked tables' rows (pictures,
// sub-reports). Tables and columns are the database's own, checked before use; values bound.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include "platform/report/MotorReportes.h"
#include "printing/output/SeleccionReporte.h"

namespace salida {

// The database's tables and columns, found ignoring case (and a blank written for an
// underscore, as in {MV_ASIENTOS.NUMERO ASIENTO}).
class CatalogoBase {
public:
    explicit CatalogoBase(QSqlDatabase bd);
    // The table's name as the database has it; empty when there is none.
    QString Tabla(const QString& nombre);
    // The column's name as the table has it; empty when there is none.
    QString Columna(const QString& tablaReal, const QString& campo);
    bool EsTexto(const QString& tablaReal, const QString& columnaReal);
    QString Cita(const QString& nombreReal) const;
    // The main table's column that {tabla.campo} stands for: its own, or, for another table
    // of the database, a column of the document key that both tables have (the document
    // tables meet the print rows on that key).
    // The document key the print rows share with the document tables.
    static const QStringList& ClaveDocumento();
    std::optional<ColumnaReal> ColumnaPrincipal(const QString& principal, const QString& tabla, const QString& campo);

private:
    const QSqlRecord& Registro(const QString& tablaReal);
    QSqlDatabase bd_;
    QStringList tablas_;
    QHash<QString, QSqlRecord> registros_;
};

class FuenteDatosConexion : public reporte::FuenteDatos {
public:
    // columnasDocumento: "TABLA.COLUMNA" values the form prints from a document table, read from
    // its row of the same document key (TC, IDCOMPROBANTE, IDCOMPLEMENTO: those it has) as each main row.
    // Throws naming the table, column, selection or sort field the database can't serve.
    FuenteDatosConexion(QSqlDatabase bd, const QString& tablaPrincipal, const QString& seleccion,
                        const QStringList& ordenCampos, const QStringList& columnasDocumento = {});
    QList<reporte::Fila> FilasPrincipales(const QString& tabla) override;
    QList<reporte::Fila> FilasEnlazadas(const QString& tabla, const QList<QPair<QString, QVariant>>& iguales) override;
    // Throws when the database lacks the table.
    QString TablaReal(const QString& tabla);

private:
    QList<reporte::Fila> Lee(const QString& sql, const QVariantList& valores);
    void AgregaDocumento(reporte::Fila& fila);
    QSqlDatabase bd_;
    CatalogoBase catalogo_;
    QString principal_;
    QString sql_;
    QVariantList valores_;
    QHash<QString, QList<reporte::Fila>> enlazadas_;
    struct ColumnaDocumento {
        QString nombre;  // as the form names it, "TABLA.COLUMNA"
        QString tabla;   // the database's table
        QString columna; // upper case, as the rows carry it
        QStringList clave;  // the document key columns the table shares with the main one
    };
    QList<ColumnaDocumento> documento_;
};

}  // namespace salida
