/*
 * Two short entry points to document printing: each takes the few values a caller has, fills in
 * neutral ones for the rest and returns the result of the call unchanged.
 */
#include "printing/ImpresionComprobantes.h"

#include "printing/worktable/GeneraAuxiliarComprobantes.h"

bool PreparaImpresionCpte(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                          const QString& Complemento, int LineasSeparacion) {
    // The call works on these copies, so nothing it writes into them reaches the caller.
    QString tc = TC, sucursal = Sucursal, numero = Numero, letra = Letra, complemento = Complemento;
    // Narrowed to short: the line count must not exceed 32767.
    short lineas = static_cast<short>(LineasSeparacion);
    QString sucursalHasta, numeroHasta, letraHasta, complementoHasta, listaIds, listaIdComprobantes, idTarea;
    bool conservaFilas = false;
    return GeneraAuxiliarComprobantes(tc, sucursal, numero, letra, complemento, lineas, sucursalHasta, numeroHasta, letraHasta,
                                      complementoHasta, listaIds, listaIdComprobantes, idTarea, conservaFilas);
}

bool ImprimeComprobanteDelPuesto(const QString& TC, const QString& IdComprobante, QStringList Formulas) {
    // One empty element rather than an empty list, the same shape as the default of Formulas.
    QStringList orden{QString()};
    QString seleccion, fecha, formulario;
    short destino = -1;
    bool sinFiltro = false, esContable = false, unaCopia = false;
    return ImprimirComprobante(TC, IdComprobante, QStringLiteral("0"), QString(), orden, seleccion, Formulas, destino, sinFiltro,
                               fecha, formulario, esContable, unaCopia);
}

