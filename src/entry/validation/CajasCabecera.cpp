/*
 * Holds the header boxes in a fixed table and the checked article cells in a second one, and turns
 * a data field into the title the clerk reads. A lookup tries the header boxes first, then the
 * article cells, and at last gives the field's own name back.
 */
#include "entry/validation/CajasCabecera.h"

#include <iterator>

namespace {

// Captions hold accented UTF-8 text and must be read with fromUtf8. An empty caption means the box
// has no title of its own, as with AP_NUMERO.
const CajaCabecera kCajas[] = {
    {"CUENTA", "Cuenta", "VT_CLIENTES", true},
    {"SucursalCuenta", "Suc.", "MA_CUENTASSUC", false},
    {"Nombre", "Nombre", "", false},
    {"DOMICILIO", "Domicilio", "", false},
    {"LOCALIDAD", "Localidad", "", false},
    {"CODIGOPOSTAL", "C.P.", "", false},
    {"IDPROVINCIA", "Provincia", "TA_ESTADOS", true},
    {"TELEFONO", "Teléfono", "", false},
    {"DOCUMENTOTIPO", "Tipo Doc.", "TA_TIPODOCUMENTO", false},
    {"DOCUMENTONUMERO", "Numero de CUIT/CUIL/DNI", "", false},
    {"CONDICIONIVA", "Cond. IVA", "TA_CONDIVA", true},
    {"SUCURSAL", "Sucursal", "", false},
    {"NUMERO", "Número", "", false},
    {"LETRA", "Letra", "", false},
    {"Fecha", "Fecha", "FECHA", false},
    {"AP_SUCURSAL", "Aplicacion", "AP_COMPROBANTES", false},
    {"AP_NUMERO", "", "AP_COMPROBANTES", false},
    {"AP_LETRA", "", "AP_COMPROBANTES", false},
    {"IDCOND_CPRA_VTA", "Cond. Venta", "V_TA_CPRA_VTA", true},
    {"CLASEPR", "Clase Precio", "CLASEPR", false},
    {"IdMotivoVta", "Motivo", "V_TA_MOTIVOVTA", true},
    {"IdVendedor", "Vendedor", "V_TA_VENDEDORES", true},
    {"IDLISTA", "Lista", "V_MA_PRECIOSCAB", true},
    {"Devoluciones", "Devoluciones", "", false},
    {"PorcRecargo", "% Recargo", "", false},
    {"IDDEPOSITO", "Depósito", "V_TA_DEPOSITO", true},
    {"NroComprobanteAsociado", "O de Compra", "", false},
    {"CodigoImputacion", "Imputación", "IMPUTACION", false},
    {"ADICIONALDMD", "Adic:", "V_MV_OTS", false},
    {"recomendado_por", "", "", false},
    {"CONCEPTO", "", "", false},
    {"RETIVA_IdRetencion", "Perc. IVA", "v_ta_percepcion", false},
    {"RETIBR_IdRetencion", "Perc. IIBB", "v_ta_percepcion", false},
};

// The article cells checked against a code table, with the titles the grid's columns carry.
const std::pair<const char*, const char*> kCeldas[] = {
    {"IdDepositoArt", "Dep."}, {"IdListaPrecioArticulo", "Lista"}, {"IdUnidad", "UD"}, {"IdUnidadEquiv", "UDEquiv"}};

// The table's names are plain ASCII, so reading them as Latin-1 loses nothing.
bool Igual(const QString& campo, const char* otro) { return campo.compare(QLatin1String(otro), Qt::CaseInsensitive) == 0; }

}  // namespace

// The span points at static storage: it stays valid for the whole run and its holders own nothing.
std::span<const CajaCabecera> CajasCabecera() { return kCajas; }

// " idlista " is trimmed, matches IDLISTA and gives "Lista"; "CONCEPTO" matches a row without a
// caption, finds no cell either and comes back as "CONCEPTO".
QString TituloDeCampo(const QString& campo) {
    const QString c = campo.trimmed();
    for (const CajaCabecera& d : kCajas)
        if (Igual(c, d.campo) && *d.caption) return QString::fromUtf8(d.caption);
    for (const auto& [dato, titulo] : kCeldas)
        if (Igual(c, dato)) return QString::fromUtf8(titulo);
    // Returns the name as received, not the trimmed copy.
    return campo;
}
