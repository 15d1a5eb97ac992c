#include "entry/records/ClaveAutorizacion.h"

#include <memory>
#include <utility>

#include "dialogs/frmClaveAutorizacion.h"
#include "entry/checks/Anulacion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"

namespace registros {

QString MensajeMotivo(const QString& motivo) {
    if (motivo == u"00") return QStringLiteral("STOCK BAJO EL MINIMO");
    if (motivo == u"01") return QStringLiteral("MARKUP INFERIOR AL BASE");
    return QStringLiteral("OTROS");
}

void AnotaAprobada(QStringList& aprobadas, const QString& solicitud, const QString& anterior) {
    // No window shown: what was approved before stands.
    if (solicitud.isEmpty()) return;
    if (!anterior.isEmpty() && anterior != solicitud) aprobadas.removeAll(anterior);
    if (!aprobadas.contains(solicitud)) aprobadas << solicitud;
}

bool PideAutorizacion(const ExcepcionesDocumento& d, const QString& TC, const QString& SucNroLetra, QString* solicitud) {
    const QString previa = solicitud ? std::exchange(*solicitud, QString()) : QString();
    // A discount exception asks on every type: never approved at once; so does removing a
    // stored document.
    const bool anulacion = d.excepcion == QLatin1String(kExcepcionAnulacion);
    const bool descuento = anulacion || d.excepcion.compare(QLatin1String("03"), Qt::CaseInsensitive) == 0;
    if (!descuento && !Utilidades::EstaEnLista(TC.trimmed().toUpper(), {QStringLiteral("FC"), QStringLiteral("ND"), QStringLiteral("RM"),
                                                          QStringLiteral("FP")}))
        return true;
    FlexGrid* g = d.articulos;
    bool hayLinea = false;
    for (int f = 1; g && f < g->Rows() && !hayLinea; ++f) hayLinea = !g->TextMatrix(f, ColArt::CodError).trimmed().isEmpty();
    if (!hayLinea && d.excepcion.isEmpty()) return true;
    // Something waits for a supervisor: a save with no window to ask in (a command, a document
    // in memory) must not go on as if it had been approved.
    if (!d.padre) return false;
    auto ventana = std::make_unique<frmClaveAutorizacion>(d.padre);
    ventana->TC = d.tipo ? d.tipo() : TC;
    ventana->idcomprobante = SucNroLetra;
    ventana->Cuenta = d.cuenta;
    ventana->Importe = d.importe;
    ventana->PreparaLista();
    if (anulacion) {
        ventana->AgregaLinea(d.excepcion, QStringLiteral("Anulación de un comprobante registrado"), QString(), QString());
    } else if (descuento) {
        // The discount exception covers the article of the current row only.
        ventana->AgregaLinea(QStringLiteral("03"), QStringLiteral("Facturación por encima del descuento máximo permitido"),
                             g ? g->TextMatrix(g->Row(), ColArt::Codigo) : QString(),
                             g ? g->TextMatrix(g->Row(), ColArt::Descripcion) : QString());
    } else {
        if (d.excepcion.contains(QLatin1String("02"), Qt::CaseInsensitive))
            ventana->AgregaLinea(QStringLiteral("02"), QStringLiteral("CREDITO EXCEDIDO"), QString(), QString());
        for (int f = 1; g && f < g->Rows(); ++f) {
            const QString motivo = g->TextMatrix(f, ColArt::CodError).trimmed();
            if (motivo.isEmpty()) continue;
            ventana->AgregaLinea(motivo, MensajeMotivo(motivo), g->TextMatrix(f, ColArt::Codigo).trimmed(), g->TextMatrix(f, ColArt::Descripcion).trimmed());
        }
    }
    ventana->TC = TC;
    ventana->idcomprobante = SucNroLetra;
    // Asked again for the same document, the window reads the answers its request was given;
    // exceptions the request did not hold are asked in a new one (a request takes no row once
    // sent or its PIN read with rows in it), beside the first.
    if (ventana->PuedeSeguir(previa)) ventana->IdSolicitud = previa;
    ventana->MuestraSolicitud();
    ventana->Muestra();
    if (solicitud) *solicitud = ventana->IdSolicitud;
    return ventana->OK;
}

bool ClaveAutorizacion(SolicitudesDocumento s, const ExcepcionesDocumento& d, const QString& TC, const QString& SucNroLetra) {
    QString previa;
    for (const SolicitudClave& e : s.enviadas)
        if (e.tc == TC.trimmed() && e.idcomprobante == SucNroLetra.trimmed() && e.cuenta == d.cuenta && e.importe == d.importe)
            previa = e.id;
    QString id = previa;
    const bool ok = PideAutorizacion(d, TC, SucNroLetra, &id);
    // Kept so that a reset removes what an unsaved document asked for (nothing when none was).
    if (!id.isEmpty() && id != previa) s.enviadas.append({TC.trimmed(), SucNroLetra.trimmed(), id, d.cuenta, d.importe});
    // A removal's approval is taken by the removal itself (SentenciasPermisoAnulacion), not by
    // the save of the document entered again under its number. An earlier request still good
    // stays approved beside a new one that asked what it did not hold.
    if (ok && d.excepcion != QLatin1String(kExcepcionAnulacion))
        AnotaAprobada(s.aprobadas, id, frmClaveAutorizacion::SolicitudUsable(previa) ? QString() : previa);
    return ok;
}

}  // namespace registros
