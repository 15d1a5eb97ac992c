/*
 * Stands in for a window by keeping header texts, three line grids, control values and totals in
 * one object. The constructor builds estado over the other state members, so they must stay
 * declared before it. Field texts are stored and read under the name in capitals, and one never
 * set reads as empty.
 */
#include "entry/save/DocumentoEnMemoria.h"

#include "access/Configuracion.h"
#include "entry/records/ClaveAutorizacion.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "pricing/clsTotales.h"

DocumentoEnMemoria::DocumentoEnMemoria()
    : estado(modo, ajustes, documento, grabar, hayError, idRepartoOrigen, unegocioDestino, puntoVentaElectronico,
             autoFacturaAdicionales, autoFacturaAgregaOT, documentosCargados) {
    // A document in memory starts in the local currency at par.
    documento.mMoneda = QStringLiteral("1");
    documento.mCotizacion = Currency::DesdeEntero(1);
    // Wide enough for every column the save reads of each grid.
    const int columnas[3] = {30, 100, 10};
    // Each grid starts with its heading row alone, so loops that begin at row 1 find no lines.
    for (int i = 0; i < 3; ++i) grillas_[i] = std::make_unique<FlexGrid>(1, columnas[i]);
}

DocumentoEnMemoria::~DocumentoEnMemoria() = default;

QString DocumentoEnMemoria::Campo(const QString& campo) { return campos.value(campo.toUpper()); }

void DocumentoEnMemoria::FijaCampo(const QString& campo, const QString& texto) { campos[campo.toUpper()] = texto; }

QString DocumentoEnMemoria::FNTC() { return CodigoDeTipo(controles.CmbTC, estado); }

// numero runs from 1 to 3: Grilla(3) is grillas_[2].
FlexGrid* DocumentoEnMemoria::Grilla(int numero) { return grillas_[numero - 1].get(); }

clsTotales& DocumentoEnMemoria::Totales() {
    // Made on first request and kept, so later calls share the same totals.
    if (!totales_) totales_ = std::make_unique<clsTotales>();
    return *totales_;
}

bool DocumentoEnMemoria::ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) {
    QString id;
    const bool ok = registros::PideAutorizacion({excepcionPolitica, Grilla(2), [this] { return FNTC(); }, ventanaAprobacion,
                                                 Campo(QStringLiteral("CUENTA")).trimmed(), Totales().mTotal},
                                                TC, SucNroLetra, &id);
    // Only an approved request leaves its identifier in the document's state.
    if (ok) registros::AnotaAprobada(documento.mSolicitudesAprobadas, id);
    return ok;
}

QString DocumentoEnMemoria::MotivoStock() {
    return ajustes.mMotivoStockDefault.isEmpty() ? Cfg(QStringLiteral("MOTIVOSTOCKDEFAULT")).trimmed()
                                                 : ajustes.mMotivoStockDefault;
}
