#pragma once
// The entry window's document side and mode flags, set by the mode word at load. The line
// rules, validation and the save read them through a reference to the window's one copy.
#include <QString>

struct ModoComprobante {
    bool mSoloRemitos = false;
    bool mRemitosReparto = false;
    bool mRemitoTR = false;
    bool mSoloNotasPedido = false;
    bool mModificacionRemitos = false;
    bool mModificacionPedidos = false;
    bool mModificacionRecepcion = false;
    bool mModificacionFacturas = false;
    bool mSoloNotasPedidoCD = false;
    bool mRemitoTransferencia = false;
    bool mDevolucionProveedores = false;
    bool mDebitosProveedores = false;
    bool mComodato = false;
    bool mDevolucionComodato = false;
    QString mTablaCuentas = QStringLiteral("VT_ClientesVs");
    QString mCompraVenta = QStringLiteral("V");
    QString mTablaMotivos = QStringLiteral("V_TA_MotivoVta");

    // Orders to the distribution centre, or a transfer delivery note.
    bool PedidosCD() const { return mSoloNotasPedidoCD || mRemitoTransferencia; }
    bool AlgunaModificacion() const {
        return mModificacionPedidos || mModificacionRemitos || mModificacionFacturas || mModificacionRecepcion;
    }
};
