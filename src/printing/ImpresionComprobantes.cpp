#include "printing/ImpresionComprobantes.h"

namespace {
QList<PedidoImpresion>& Pedidos() {
    static QList<PedidoImpresion> p;
    return p;
}
}  // namespace

void PreparaImpresionCpte(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                          const QString& Complemento, int LineasSeparacion) {
    Pedidos().append({QStringLiteral("PreparaImpresionCpte"),
                      {TC, Sucursal, Numero, Letra, Complemento, QString::number(LineasSeparacion)}});
}

void ImprimirComprobante(const QString& TC, const QString& IdComprobante, const QString& Complemento) {
    Pedidos().append({QStringLiteral("ImprimirComprobante"), {TC, IdComprobante, Complemento}});
}

void GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                       const QString& Letra, long CopiasPorPagina, long Items) {
    Pedidos().append({QStringLiteral("GeneraAuxiliarRecibo_PagoCobranza"),
                      {TC, Sucursal, Numero, Letra, QString::number(CopiasPorPagina), QString::number(Items)}});
}

const QList<PedidoImpresion>& PedidosImpresion() { return Pedidos(); }
void ReiniciaImpresionComprobantes() { Pedidos().clear(); }
