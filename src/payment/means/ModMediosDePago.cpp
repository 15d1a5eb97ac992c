#include "payment/means/ModMediosDePago.h"

#include <QComboBox>
#include <QLineEdit>

#include "access/ModValores.h"
#include "payment/means/FrmCotiz.h"
#include "payment/means/FrmDatosTarjeta.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/vb/VB.h"

void PideDatosTarjetaCredito(QString& pCodigoCta, QString& pDescripcionCta, QString& SocioNro, QString& CuponNro,
                             QString& Cuotas, QString& Autorizacion, QString& Observaciones) {
    FrmDatosTarjeta f;
    f.pCodigoCta = pCodigoCta;
    f.pDescripcionCta = pDescripcionCta;
    f.SocioNro = SocioNro;
    f.CuponNro = CuponNro;
    f.Cuotas = Cuotas;
    f.Autorizacion = Autorizacion;
    f.Observaciones = Observaciones;
    dlg::MostrarModal(f);
    pCodigoCta = f.pCodigoCta;
    pDescripcionCta = f.pDescripcionCta;
    SocioNro = f.SocioNro;
    CuponNro = f.CuponNro;
    Cuotas = f.Cuotas;
    Autorizacion = f.Autorizacion;
    Observaciones = f.Observaciones;
}

bool PideCotizacionMoneda(QString& Moneda, QString& Cotizacion, QString& Cantidad, QString& Importe,
                          QString& FechaAsiento) {
    FrmCotiz f;
    f.TxtCantidad->setText(Cantidad);
    f.TxtImporte->setText(Importe);
    const int indice = static_cast<int>(vb::Val(Moneda)) - 1;
    f.CmbMoneda->setCurrentIndex(indice);
    f.FechaAsiento = FechaAsiento;
    f.CmbMoneda->setCurrentIndex(indice);
    f.CmbMoneda->setEnabled(false);
    f.TxtCotiz->setText(vb::CStr(ObtieneCotizacion(Moneda, FechaAsiento)));
    dlg::MostrarModal(f);
    if (f.Cancelar) return false;
    Cantidad = f.TxtCantidad->text();
    Cotizacion = f.TxtCotiz->text();
    Importe = f.TxtImporte->text();
    Moneda = QString::number(f.CmbMoneda->currentIndex() + 1);
    return true;
}
