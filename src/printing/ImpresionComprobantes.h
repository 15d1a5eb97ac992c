#pragma once
// Printing of stored documents and counter receipts, as the desk asks for it: until the
// report runtime is built, every request is recorded (routine and arguments, in order) and
// nothing is printed, so callers and tests see what would print.
#include <QList>
#include <QString>
#include <QStringList>

struct PedidoImpresion {
    QString rutina;
    QStringList argumentos;
};

// Fills the per-user print work table with the document (recorded).
void PreparaImpresionCpte(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                          const QString& Complemento, int LineasSeparacion);
// Prints the stored document with the report of its type (recorded).
void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& Complemento);
// The print rows of a counter receipt (recorded).
void GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                       const QString& Letra, long CopiasPorPagina, long Items);

const QList<PedidoImpresion>& PedidosImpresion();
void ReiniciaImpresionComprobantes();
