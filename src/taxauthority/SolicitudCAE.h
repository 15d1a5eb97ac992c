#pragma once
// The tax authority's authorisation of a stored electronic document. This build offers no
// electronic entry: the request is refused with a message, unless a test pins the answer.
#include <QString>
#include <optional>

// True when the document was authorised; on refusal the reason is shown.
bool SolicitaCAE(const QString& TC, const QString& IdComprobante, bool AnulaSiFalla);
// Pins the answer (tests); nullopt gives back the refusal.
void FijaRespuestaCAE(std::optional<bool> respuesta);
int SolicitudesCAE();
QString TextoSinFacturaElectronica();
void ReiniciaSolicitudCAE();
