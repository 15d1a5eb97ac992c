#pragma once
// Supervisor approval of the business-policy exceptions of a document: whether any is
// pending, and the approval window that lists them.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "entry/document/SolicitudClave.h"
#include "platform/Currency.h"

class FlexGrid;
class QWidget;

namespace registros {

// The message listed for a line's exception code.
QString MensajeMotivo(const QString& motivo);

// The document's requests as its state keeps them: those it sent (a reset of the unsaved
// document removes those not taken by a save) and the ids approved, for the save to take.
struct SolicitudesDocumento {
    QList<SolicitudClave>& enviadas;
    QStringList& aprobadas;
};

// What the approval reads of the document.
struct ExcepcionesDocumento {
    QString excepcion;             // the document's own: "02" credit exceeded, "03" discount above the maximum
    FlexGrid* articulos = nullptr;  // the article lines, each with its exception code
    std::function<QString()> tipo;  // the type code listed, asked only when the window opens
    QWidget* padre = nullptr;       // the window that asks; none: nobody can approve
    QString cuenta;                 // the customer and amount the request is shown with
    Currency importe;
};
// True when the document may go on: no exception, a type that asks none, or all approved.
// A pending exception with no window to ask it in is not approved. `solicitud` (when given)
// hands in the request id this document sent before, reused while it is still valid and not
// taken, and comes back with the id of the request the window asked, empty when none was shown.
bool PideAutorizacion(const ExcepcionesDocumento& d, const QString& TC, const QString& SucNroLetra,
                      QString* solicitud = nullptr);

// Records an approved request of the document in `aprobadas` (once), in place of `anterior`
// when the window had to ask under a new id; nothing when no window was shown.
void AnotaAprobada(QStringList& aprobadas, const QString& solicitud, const QString& anterior = QString());

// Asks the approval of the document of TC and SucNroLetra (PideAutorizacion) with one request
// for the document as it stands: asked again for the same customer and amount, the same request
// is read; any change asks anew. The request sent and its approval are kept in `s`.
bool ClaveAutorizacion(SolicitudesDocumento s, const ExcepcionesDocumento& d, const QString& TC, const QString& SucNroLetra);

}  // namespace registros
