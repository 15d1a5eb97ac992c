#pragma once
// The rows of a query, as callers use an ADO recordset: EOF/BOF, MoveNext, fields by name
// ignoring case (Null-aware), Close; AddNew/Update on an updatable one become an INSERT.
// Rows are read whole when the recordset opens, so the connection is free for other work; rows
// read as the engine gave them become values when first reached.
#include <QHash>
#include <QList>
#include <memory>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "access/FilasLeidas.h"

class Conexion;

class Recordset {
public:
    enum Estado { adStateClosed = 0, adStateOpen = 1 };

    Recordset() = default;

    int State() const { return abierto_ ? adStateOpen : adStateClosed; }
    bool Eof() const { return !abierto_ || pos_ >= filas_.size(); }
    // True before the first row: an empty result is at both marks.
    bool Bof() const { return !abierto_ || filas_.isEmpty() || pos_ < 0; }
    void MoveNext();
    void MoveFirst();
    int RecordCount() const { return abierto_ ? static_cast<int>(filas_.size()) : -1; }
    int AbsolutePosition() const { return pos_ + 1; }

    const QStringList& Campos() const { return campos_; }
    bool TieneCampo(const QString& nombre) const { return Indice(nombre) >= 0; }
    // The value of a field of the current row; an unknown field or no current row throws.
    QVariant Campo(const QString& nombre) const;
    QVariant Campo(int indice) const;
    // Its text as VB gives it (dates and numbers in the regional form); Null as "".
    QString Texto(const QString& nombre) const;
    // The value of field `i` of the current row as the engine wrote it, while the row is still as
    // read; `Otro` (read it with Campo) otherwise.
    ValorCrudo Crudo(int i) const;
    // The value of a field of the current row, or null when there is no current row or no such
    // field: one name lookup where TieneCampo and Campo would take two.
    const QVariant* Busca(const QString& nombre) const;
    // Every value of the current row (the new row while one is added), shared with the
    // recordset; empty when there is no current row.
    QVector<QVariant> Valores() const;
    // The current row while it is still as read, its values made one by one as they are asked;
    // null when there is no current row, while a row is added, or once the row was made whole.
    std::shared_ptr<const FilaLeida> FilaSinLeer() const;

    void Close();

    // Updatable use: a pending new row is written by Update.
    int CursorType = 0;
    int LockType = 1;
    void AddNew();
    void SetCampo(const QString& nombre, const QVariant& valor);
    void Update();
    void CancelUpdate();
    bool EditandoNuevo() const { return nuevo_; }

    // Filled by the connection that opens it.
    void Carga(QStringList campos, QVector<QVector<QVariant>> filas, Conexion* origen, QString tabla);
    void Carga(QStringList campos, FilasLeidas filas, Conexion* origen);

    // The field names with their index by name (letter case ignored), made once and shared by
    // every recordset of one statement.
    struct Nombres {
        explicit Nombres(QStringList campos);
        QStringList campos;
        QHash<size_t, int> porClave;   // case-folded hash -> first column of that name
        int Indice(const QString& nombre) const;
    };
    void Carga(std::shared_ptr<const Nombres> nombres, QVector<QVector<QVariant>> filas, Conexion* origen);
    void Carga(std::shared_ptr<const Nombres> nombres, FilasLeidas filas, Conexion* origen);
    // Takes the rows of another open recordset, at its first row, for the table given.
    void Toma(Recordset&& otro, QString tabla);
    // Hands over the rows from the current one to the end, those not yet reached still as read;
    // the recordset is left at its end.
    std::shared_ptr<const FilasLeidas> TomaFilas();

private:
    int Indice(const QString& nombre) const;
    // Row `i`, made into values the first time it is reached.
    const QVector<QVariant>& Fila(qsizetype i) const;

    bool abierto_ = false;
    QStringList campos_;
    mutable std::shared_ptr<const Nombres> nombres_;
    // One entry per row; a row still in `leidas_` is empty until reached.
    mutable QVector<QVector<QVariant>> filas_;
    std::shared_ptr<const FilasLeidas> leidas_;
    qsizetype pos_ = 0;
    Conexion* origen_ = nullptr;
    QString tabla_;
    bool nuevo_ = false;
    QVector<QVariant> filaNueva_;
    QVector<bool> asignado_;
};
