#pragma once
// Printing of stored documents and counter receipts, as the desk asks for it. The document's
// print rows are prepared for real; until the report runtime is built, the print requests are
// recorded (routine and arguments, in order) and nothing is printed, so callers and tests see
// what would print.
#include <QList>
#include <QString>
#include <QStringList>

struct PedidoImpresion {
    QString rutina;
    QStringList argumentos;
};

// Fills the per-user print work table with the document; false when it failed (the error was
// shown and nothing is to be printed).
bool PreparaImpresionCpte(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                          const QString& Complemento, int LineasSeparacion);
// Prints the stored document with the report of its type (recorded).
void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& Complemento);
// The print rows of a counter receipt (recorded).
void GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                       const QString& Letra, long CopiasPorPagina, long Items);

const QList<PedidoImpresion>& PedidosImpresion();
void ReiniciaImpresionComprobantes();
