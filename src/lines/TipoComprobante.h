#pragma once
// Rules of the entry window that need no window: the document-type code of a type-list
// entry with its per-type flags and electronic point of sale, the stock-exit rule and the
// family rules of an article line. The window passes what it holds and keeps the results.
#include <QString>
#include <functional>

#include "lines/BloqueosLineas.h"

class ClsCmnCptes;
class FlexGrid;

// True when the account holds the distribution-centre account. With no such account set,
// no account is it: an empty box must neither press the print bar's toggles nor bring the
// centre's rules.
bool EsCuentaCentroDistribucion(const QString& cuenta, const QString& centro);

// Per-type flags and points of sale of the entry window, where the window keeps them.
struct EstadoTipoComprobante {
    bool& mFacturaContado;
    bool& mFacturaYRemito;
    bool& mFacturaAnticipo;
    bool& mRemitoTransporte;
    bool& mSucursal9999;
    bool& mRemitoTR;
    bool& mCpteElectronico;
    bool& mSoloRemitos;  // only ever turned on
    QString& mSucursalElectronica;
    QString& mSucursalActual;
    const QString& mSucursalElegida;
};

// The TC of a type-list entry (caption, 30 blanks, list code), "" for none or an unknown
// code. Recomputes the flags of `estado` and the document object's esElectronica; writes
// "9999" or the electronic point of sale into `sucursal` (the header box SUCURSAL). The
// business unit is the caption of the header's unit label. A failed read of the electronic
// point of sale leaves the flags as they were.
QString FNTC(const QString& entradaCmbTC, const QString& unidadNegocio, EstadoTipoComprobante& estado, ClsCmnCptes& cptes,
             QString& sucursal);
// The same for a window that keeps the document object's flag itself; `sucursal` is only
// written when the header box changes (left null otherwise).
QString FNTC(const QString& entradaCmbTC, const QString& unidadNegocio, EstadoTipoComprobante& estado, bool& esElectronica,
             QString& sucursal);

// What the stock-exit rule reads of the window.
struct OrigenDelDocumento {
    QString claveOrigen;   // the three origin boxes joined
    QString tipoOrigen;    // the label lblTC
    QString tipoPropio;    // FNTC of the window
    bool mOTDescargaStock = false;
};
bool EsEgresoStock(const QString& TC, const OrigenDelDocumento& origen);

// What the family rules read and set of the window, where the window keeps it: its line locks
// (the stop request of the restocking insertion is set there), the type and account box as read
// at the call, and the verdict.
struct EstadoFamilia {
    BloqueosLineas& bloqueos;
    QString tipo;            // FNTC
    QString cuenta;          // the account box
    const QString& mCuentaCtroDist;
    const bool& mNPReposicionFiltro;
    const bool& mMarkUpBase;
    const bool& mNotasPedidoCD;
    const bool& mCuentaProveedor;
    bool mErrorValidacion = false;
    std::function<void()> CartelCerrar;  // closes the processing banner
};
// The family rules on row `fila` of the article grid: an order to the distribution centre
// may not mix families, and the row gets its family's base markup (column 92).
void ValidaFamilia(FlexGrid& MSFlexGrid2, int fila, EstadoFamilia& estado);
// The base markup of a family, or of the nearest parent family (the code cut from the right)
// that has one.
double MarkUpFamilia(const QString& familia);
