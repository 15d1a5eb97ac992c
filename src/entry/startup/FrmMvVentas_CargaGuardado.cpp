// A stored document opened into the window: its lines through the window's loader and its
// header copied into the header boxes.
#include <QLineEdit>

#include "entry/lineas/EdicionVentana.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/checks/DatosCliente.h"
#include "entry/validation/EncabezadoDeValidacion.h"
#include "entry/validation/VentanaDeFrm.h"

namespace {
// Outside a validation the window's own acceptance of a box runs, and the account copy goes
// through the window's customer state.
class EncabezadoDeFrm : public EncabezadoDeValidacion {
public:
    EncabezadoDeFrm(FrmMvVentas& f, VentanaDeFrm& v) : EncabezadoDeValidacion(v), f_(f), ventana_(v) {}
    void ValidaCampo(const QString& nombre) override {
        Caja(nombre);
        f_.CampoValida(f_.Cabecera().Caja(nombre));
    }
    void AsignaDatosCliente(Recordset& cuenta) override {
        ventana_.ClienteDeVentana();
        AsignaDatosclienteTXT(ventana_, cuenta);
        ventana_.ClienteAVentana();
    }

private:
    FrmMvVentas& f_;
    VentanaDeFrm& ventana_;
};
}  // namespace

bool FrmMvVentas::AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                          bool Inicializar, Recordset* LrcsCpte, short& IdRepartoRM, bool ConvertirMoneda,
                                          const QString& CpteDestino, QString& LetraDestino) {
    const bool cargado = carga.mCargaCpte.AsignarDatosComprobante(
        TC, SucNroLetra, IdComplemento, controles_.MSFlexGrid1, controles_.MSFlexGrid2, controles_.MSFlexGrid3, Inicializar, LrcsCpte, false, QString(),
        IdRepartoRM, ConvertirMoneda, QString(), CpteDestino, LetraDestino, false, QString());
    // The footer shows what the loaded lines add up to, not the total of before.
    Edicion().MuestraTotalDocumento();
    return cargado;
}

void FrmMvVentas::AsignaDatosEncabezadoCpte(const Recordset& LrcsTemp) {
    VentanaDeFrm v(*this);
    EncabezadoDeFrm destino(*this, v);
    ::AsignaDatosEncabezadoCpte(destino, LrcsTemp);
    // The copied VAT condition decides whether the total carries VAT.
    Edicion().MuestraTotalDocumento();
}
