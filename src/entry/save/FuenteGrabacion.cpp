/*
 * Turns a type-list entry into its document code and gives the save a document held in memory in
 * place of a window. Header texts are stored under capitalised field names, so reads and writes
 * meet whatever the letter case, and a field never set reads as empty. FNTC passes the selected
 * entry to CodigoDeTipo, which also rewrites the kind flags in the shared state, so those flags
 * describe the entry read last.
 */
#include "entry/save/FuenteGrabacion.h"

#include "access/Configuracion.h"
#include "entry/records/ClaveAutorizacion.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "pricing/clsTotales.h"

QString CodigoDeTipo(const QString& entrada, EstadoGrabacion& estado) {
    QString codigo = entrada.right(4).trimmed();
    // Cleared first, so a plain type leaves no flag from the entry read before.
    estado.mCpteElectronico = false;
    estado.mCpteContado = false;
    estado.mRemitoTransporte = false;
    estado.mFacturaAnticipo = false;
    const QString c = codigo.toUpper();
    if (c == u"EFC" || c == u"ENC" || c == u"END") {
        estado.mCpteElectronico = true;
        // Drops the leading E: an entry ending in " EFC" gives "EFC", then "FC".
        codigo = codigo.mid(1);
    } else if (c == u"RM-C" || c == u"FP-C") {
        estado.mCpteContado = true;
        codigo = codigo.left(2);
    } else if (c == u"RM-T") {
        estado.mRemitoTransporte = true;
        codigo = codigo.left(2);
    } else if (c == u"FC-A") {
        estado.mFacturaAnticipo = true;
        codigo = codigo.left(2);
    } else if (c == u"FC-C" || c == u"FC-R" || c == u"RM-F" || c == u"RM-O") {
        // Cash invoice, invoice with delivery note and the like: the plain type's numbering.
        codigo = codigo.left(2);
    }
    return codigo;
}

DocumentoEnMemoria::DocumentoEnMemoria()
    : estado(modo, ajustes, documento, grabar, hayError, idRepartoOrigen, unegocioDestino, puntoVentaElectronico,
             autoFacturaAdicionales, autoFacturaAgregaOT, documentosCargados) {
    // A document in memory starts in the local currency at par.
    documento.mMoneda = QStringLiteral("1");
    documento.mCotizacion = Currency::DesdeEntero(1);
    // Wide enough for every column the save reads of each grid.
    const int columnas[3] = {30, 100, 10};
    // One row is the heading: the save reads lines from row 1, so a new grid has none.
    for (int i = 0; i < 3; ++i) grillas_[i] = std::make_unique<FlexGrid>(1, columnas[i]);
}

// Defined here, where FlexGrid and clsTotales are complete types, as unique_ptr needs to delete
// them.
DocumentoEnMemoria::~DocumentoEnMemoria() = default;

QString DocumentoEnMemoria::Campo(const QString& campo) { return campos.value(campo.toUpper()); }

void DocumentoEnMemoria::FijaCampo(const QString& campo, const QString& texto) { campos[campo.toUpper()] = texto; }

QString DocumentoEnMemoria::FNTC() { return CodigoDeTipo(controles.CmbTC, estado); }

// Numbers run from 1 to 3, the array from 0.
FlexGrid* DocumentoEnMemoria::Grilla(int numero) { return grillas_[numero - 1].get(); }

clsTotales& DocumentoEnMemoria::Totales() {
    if (!totales_) totales_ = std::make_unique<clsTotales>();
    return *totales_;
}

bool DocumentoEnMemoria::ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) {
    QString id;
    const bool ok = registros::PideAutorizacion({excepcionPolitica, Grilla(2), [this] { return FNTC(); }, ventanaAprobacion,
                                                 Campo(QStringLiteral("CUENTA")).trimmed(), Totales().mTotal},
                                                TC, SucNroLetra, &id);
    // The save takes the noted requests in its own transaction.
    if (ok) registros::AnotaAprobada(documento.mSolicitudesAprobadas, id);
    return ok;
}

QString DocumentoEnMemoria::MotivoStock() {
    return ajustes.mMotivoStockDefault.isEmpty() ? Cfg(QStringLiteral("MOTIVOSTOCKDEFAULT")).trimmed()
                                                 : ajustes.mMotivoStockDefault;
}
