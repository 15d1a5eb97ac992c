/*
 * Counts each request and answers it with the pinned value or, when none is pinned, with a
 * critical message and false.
 */
#include "taxauthority/SolicitudCAE.h"

#include "platform/dialogos/Dialogos.h"

namespace {
std::optional<bool> gRespuesta;
int gSolicitudes = 0;
}  // namespace

QString TextoSinFacturaElectronica() {
    return QStringLiteral("No se pudo solicitar el CAE: este puesto no emite comprobantes electrónicos.");
}

bool SolicitaCAE(const QString&, const QString&, bool) {
    ++gSolicitudes;
    // A pinned false also returns here, without the message; only nullopt reaches the box.
    if (gRespuesta) return *gRespuesta;
    dlg::MsgBox(TextoSinFacturaElectronica(), dlg::vbCritical, QStringLiteral("Atención"));
    return false;
}

void FijaRespuestaCAE(std::optional<bool> respuesta) { gRespuesta = respuesta; }
int SolicitudesCAE() { return gSolicitudes; }
void ReiniciaSolicitudCAE() {
    gRespuesta.reset();
    gSolicitudes = 0;
}
