#include "printing/ImpresionComprobantes.h"

#include "printing/worktable/GeneraAuxiliarComprobantes.h"

namespace {
QList<PedidoImpresion>& Pedidos() {
    static QList<PedidoImpresion> p;
    return p;
}
}  // namespace

bool PreparaImpresionCpte(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                          const QString& Complemento, int LineasSeparacion) {
    QString tc = TC, sucursal = Sucursal, numero = Numero, letra = Letra, complemento = Complemento;
    short lineas = static_cast<short>(LineasSeparacion);
    QString sucursalHasta, numeroHasta, letraHasta, complementoHasta, listaIds, listaIdComprobantes, idTarea;
    bool conservaFilas = false;
    return GeneraAuxiliarComprobantes(tc, sucursal, numero, letra, complemento, lineas, sucursalHasta, numeroHasta, letraHasta,
                                      complementoHasta, listaIds, listaIdComprobantes, idTarea, conservaFilas);
}

void ImprimeComprobanteDelPuesto(const QString& TC, const QString& IdComprobante, QStringList Formulas) {
    QStringList orden{QString()};
    QString seleccion, fecha, formulario;
    short destino = -1;
    bool sinFiltro = false, esContable = false, unaCopia = false;
    ImprimirComprobante(TC, IdComprobante, QStringLiteral("0"), QString(), orden, seleccion, Formulas, destino, sinFiltro,
                        fecha, formulario, esContable, unaCopia);
}

void GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                       const QString& Letra, long CopiasPorPagina, long Items) {
    Pedidos().append({QStringLiteral("GeneraAuxiliarRecibo_PagoCobranza"),
                      {TC, Sucursal, Numero, Letra, QString::number(CopiasPorPagina), QString::number(Items)}});
}

const QList<PedidoImpresion>& PedidosImpresion() { return Pedidos(); }
void ReiniciaImpresionComprobantes() { Pedidos().clear(); }
