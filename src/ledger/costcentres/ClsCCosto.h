#pragma once
// Cost centres of a save's ledger rows: the rows of accounts analysed by cost centre are
// picked out of the statement list (HayCuentasCC), each is distributed in the confirmation
// window and turned into MV_ASIENTOSCCOSTO statements (SCriptCCosto) that the save runs in
// its own transaction ahead of the document's statements.
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/Currency.h"

class QWidget;

// One ledger line to distribute.
struct LineaCCosto {
    QString Cuenta;
    QString CCosto;          // 4 characters; only from LeeCCosto
    float Porcentaje = 0;    // only from LeeCCosto
    Currency Importe;
    QString Periodo;
    QString NumeroAsiento;   // or "@@@@9999"
    QString DebeHaber;
    QString TipoReg;
    QString Moneda;
    QString Fecha;
    QString TC;
    QString Sucursal;
    QString Numero;
    QString Letra;
    QString Secuencia;       // or "@@@@8888"
};

class ClsCCosto {
public:
    ClsCCosto();

    // Kept for callers that set it; nothing reads it.
    bool Cancelar = false;

    // Refills the line list from the ledger INSERTs of the list whose account has cost
    // centres (its own, or a distribution table); true when there is at least one.
    bool HayCuentasCC(const QStringList& ListaDeSentencias);
    // The cost-centre statements of the listed lines (each line's block preceded by CR LF), an
    // empty text when no line got rows, or "CANCELADO" when the user cancelled a line. Each
    // line gets a new window; nothing is written and no transaction is open meanwhile.
    QString SCriptCCosto(bool NumerarSecuencia, const QString& CCostoActual);
    // Statements of the listed lines with their own cost centre and percentage (LeeCCosto).
    QString SCriptCCosto2();
    // Replaces the placeholders of the entry number and the sequence.
    QString ActualizaHayCuentasCC2(QString& sTmp, const QString& Asiento);
    // One ledger line given as "account|amount|D/H|currency|date|type|point|number|letter|".
    bool HayCuentasCC2(QString& LineaVariables, QWidget* Frm, const QString& CCostoActual);
    // Statements copying the stored cost-centre rows of a ledger line; refills the list.
    QString LeeCCosto(const QString& Periodo, const QString& Mes, const QString& Asiento, const QString& Cuenta,
                      const QString& Secuencia, const QString& TipoReg, const QString& TC, const QString& suc,
                      const QString& Nro, const QString& Letra, const QString& NewNroAsiento, const QString& NewPeriodo,
                      bool BuscaSinSecuencia);

    // The lines, from position 1 (position 0 is never used).
    const QVector<LineaCCosto>& LineasCC() const { return lineas_; }

private:
    bool CuentaConCentros(const QString& cuenta, bool exacta);
    QVector<LineaCCosto> lineas_;
};

// Module state back to program start.
void ReiniciaCentrosDeCosto();
