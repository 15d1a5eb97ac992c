#pragma once
// The print rows of a stored receipt or supplier payment: the documents it settles paired row by
// row with its payment lines (cash, cheques, transfers, cards, documents), further applications,
// filler rows and copies, written under this machine's key into the print work table; and the
// report formulas (totals, amount in words, withholdings, concept, advance) its report prints.
#include <QString>
#include <QStringList>

// Formulas keeps its element 0 and gets the twelve assignments at 1 to 12. Cuenta limits the
// applied documents' lookups and further applications to one account (empty: all). Items -1
// writes no filler rows. A document with nothing applied and no ledger lines only clears the
// machine's rows and leaves Formulas as it came.
void GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                       const QString& Letra, const QString& Cuenta, QStringList& Formulas,
                                       int CopiasPorPagina, int ItemsPorRecibo);

// The account code when the catalogue holds it with that withholding kind ("RO", "RI", "RB",
// "RG"); "" otherwise, and "" at once for an empty code.
QString EsCuentaRetencionOtra(const QString& Cuenta);
QString EsCuentaRetencionIVA(const QString& Cuenta);
QString EsCuentaRetencionIIBB(const QString& Cuenta);
QString EsCuentaRetencionGanancias(const QString& Cuenta);

// The receipts module's lookup hook; it has nothing to look up.
void ConsultaDeRubroTipoProveedorArticulos(const QString& Clave, const QString& Texto);
