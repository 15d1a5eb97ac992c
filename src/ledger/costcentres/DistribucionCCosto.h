#pragma once
// The rules of one ledger line's cost-centre distribution, on its grid and without the window:
// the lines loaded from an earlier script, a distribution table or the account's own centres,
// each amount from its percentage and back, the checks of a typed cell, whether the user must
// confirm, the totals check and the statements of the accepted lines.
#include <QString>
#include <functional>

#include "platform/Currency.h"

class GrillaCCosto;

class DistribucionCCosto {
public:
    enum : int { kColLinea = 0, kColCodigo = 1, kColDescripcion = 2, kColPorcentaje = 3, kColImporte = 4 };

    explicit DistribucionCCosto(GrillaCCosto& grilla) : g_(grilla) {}

    // The line's account and amount (as its label reads back).
    QString Cuenta;
    Currency Total;

    // An amount or a percentage as the grid shows it: configured decimals, no grouping.
    static QString Formateado(const Currency& c);
    static QString Formateado(double d);

    // Captions and no lines.
    void Inicializa();
    // One line at the end, its description looked up.
    void AgregaLinea(const QString& numero, const QString& codigo, const QString& porcentaje, const QString& importe);

    // What a load found.
    struct Carga {
        bool hayLinea = false;      // the window has a line to distribute (CargarCcostos' answer)
        bool hayCCostos = false;    // and lines were proposed, or the account is distributed by hand
        QString entradaTabla;       // the distribution table's entry in the list, when one was used
    };
    // The lines of a ledger line: the earlier script's rows when there is one (CCostoActual),
    // else the distribution table `Dist` or the account's, else the account's own centres (by
    // business unit when the account says so). Sets Cuenta and Total.
    Carga CargaLinea(const QString& cuenta, const Currency& importe, const QString& Dist, const QString& CCostoActual);
    // The lines of a distribution table, their amounts from Total.
    void CargaTabla(const QString& codigo);

    // A typed cell's check on row `fila`: the refusal's text, empty when accepted. An accepted
    // percentage or amount writes the other column and `valor` becomes the text to keep; an
    // accepted code writes the description. `divisionPorCero` reports an amount typed against
    // a zero total (an error of the common box, not a refusal).
    QString ValidaCelda(int fila, const QString& DataField, QString& valor, bool* divisionPorCero = nullptr);

    // Whether the user must confirm the proposed lines: always, unless the account's table or
    // its own centres say not to and the lines are complete (percentages adding up to 100,
    // codes valid by `codigosValidos`, totals within bounds).
    bool PideConfirmacion(const std::function<bool()>& codigosValidos);
    // The totals check: the percentages add up to 100 and the amounts to the total, or the
    // amounts are less than half a unit away from it.
    bool Validato(Currency& Porc, Currency& Importe) const;
    // The box of a failed totals check.
    QString MensajeFueraDeLimites(const Currency& Porc, const Currency& Importe) const;

    // One MV_ASIENTOSCCOSTO statement per line with a code and a percentage above 0, each
    // followed by CR LF.
    QString Sentencias(const QString& Periodo, const QString& NumeroAsiento, const QString& DH, const QString& TipoReg,
                       const QString& Moneda, const QString& fecha, const QString& Secuencia) const;

private:
    GrillaCCosto& g_;
};

// A bare number of a cost-centre statement: digits or a placeholder ("@@@@9999", "@@@@8888");
// any other text throws ExcepcionBD (type mismatch).
QString NumeroDeSentencia(const QString& texto);

// Counter of the cost-centre rows written by the builder (-1: not counted).
extern short gSecuenciaCCosto;
