#pragma once
// Lock flags of the entry window's lines: set by the loaders and the program's own insertions,
// read by the cell rules. Where the load toolbar's names differ, one member serves both:
// mCodigosBloqueados is mCargadoDesdeComprobante, mCantidadesBloqueadas is
// mFacturaPedidoPreparado, mRemitoEnReparto is mCargaDeReparto.
struct BloqueosLineas {
    bool mCreditoBonos = false;            // credit note for received vouchers: no cell is edited
    bool mLineasBloqueadas = false;        // lines taken from pending documents
    bool mCantidadesDeOrigen = false;      // quantities come from the origin documents
    bool mFacturaPedidoPreparado = false;  // quantities fixed by the origin (prepared order, return note)
    bool mCargaDeReparto = false;          // lines of a delivery trip (the loaded note is in one)
    bool mInsertandoArticulos = false;     // several chosen articles inserted one by one
    bool mInsertandoLineas = false;        // lines inserted by program: cell events stay quiet
    bool mCargadoDesdeComprobante = false; // the article codes of the loaded lines stay
    bool mCancelaReposicion = false;    // stop request of the restocking insertion
    bool mSeleccionMultiple = false;       // the multiple selection is placing its articles
    bool mSuspendeMuestraArticulo = false; // the brand panel is adding a line
};
