#pragma once
// The header of the entry window, one object per window: its boxes found by data field, the
// document's numbering, the code check of the boxes bound to code tables, the warehouse and sale
// condition proposed, the emptying of the customer data, header entry against line entry, and
// the document's currency.
#include <QHash>
#include <QString>

#include "entry/validation/CabeceraPorCampo.h"
#include "platform/controles/Controles.h"

class FrmMvVentas;
class QLineEdit;
class QWidget;
class Recordset;

class CabeceraVentana : public CabeceraPorCampo {
public:
    explicit CabeceraVentana(FrmMvVentas& ventana) : w_(ventana) {}
    CabeceraVentana(const CabeceraVentana&) = delete;
    CabeceraVentana& operator=(const CabeceraVentana&) = delete;

    // ---- the boxes by data field (startup/FrmMvVentas_Cabecera.cpp) ----
    QLineEdit* Caja(const QString& campo) override;   // raises error 340 when no box has that field
    int IndiceCaja(const QString& campo);    // the header box bound to the field, or -1
    QLineEdit* CajaSiHay(const QString& campo) override;
    QString TextoCaja(const QString& campo) override;
    // A header box's text, empty when the window has no box for the field.
    QString CampoSeguro(const QString& campo) override;
    void FijaCaja(const QString& campo, const QString& texto) override;
    const controles::ArregloDeControles& Txtfields();
    // Each box's longest text, from its column in the table (the reset's step).
    void LimitaTextos(const QString& tabla);

    // ---- the header's rules (startup/FrmMvVentas_Cabecera.cpp) ----
    void AsignarNumeroComprobante(bool Reasignar = false) override;
    // Looks the code up in the box's table; on success the box's tool tip shows the row's
    // description and LrcsTemp holds the row; on refusal lHayError is set and mensaje says why.
    void ValidaCodigoTabla(const QString& DtF, const QString& Campo, const QString& Tag, bool& lHayError,
                           QString& mensaje, QWidget* texto, Recordset& LrcsTemp);
    // Proposes the warehouse and the seller's sale condition, and a transfer's price list.
    void CargarDeposito();
    // The company's VAT condition: the desk's setting, or the company's own.
    QString CondicionIvaEmpresa() const override;
    // Empties the customer data of the header.
    void Blanquea_Encabezado();
    // Line entry (true) or header entry (false): the boxes, bars and tabs each one enables.
    void DetalleOn(bool Off) override;

    // ---- the currency (startup/FrmMvVentas_Moneda.cpp) ----
    void CargaMonedaCotizacion() override;

private:
    void CondicionDelVendedor();

    FrmMvVentas& w_;
    // The header box of each field, under the spelling it was asked by, as last found with the
    // field the box then carried; every use checks it still is.
    struct CajaHallada {
        int indice = -1;
        QString campoCaja;
    };
    QHash<QString, CajaHallada> indiceCajas_;
    controles::ArregloDeControles arregloTxtfields_;  // the header boxes as one array
    QString tablaLimitada_;  // the table the header boxes' lengths were read from
};
