#pragma once
// The save driver's members the save calls (checks of configuration and sale condition,
// summarised origins, mutual-society charges) and the driver of "GRABAR" itself: check,
// total, save, and renumber when the number was taken.
#include <QString>
#include <functional>

#include "entry/document/ValoresDocumento.h"
#include "platform/Currency.h"

class FuenteGrabacion;

namespace conductor {

// The document's warehouse or the default one, and its stock motive, configured and
// existing; false with the reason.
bool ValidacionesPrevias(FuenteGrabacion& f, QString& Mensaje);
// A cash sale condition needs payment lines: false after its own box, HayError set.
bool ValidaCondCpraFinal(FuenteGrabacion& f, const QString& TC, const QString& CondVta, bool& HayError);
// Application rows and closings of the origins summarised in other-concept lines.
void SqlAplicaCptesResumidos(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC,
                             const QString& SucNroLetra);
// The statement marking the mutual-society charges invoiced, or ""; sets mFacturaMutuales.
QString SqlMarcaMutualesFacturadas(FuenteGrabacion& f, const QString& Factura);

// "GRABAR": the checks (false stops), the totals, then the save; when the number was taken
// `renumera` gives the document a new one and the save runs again, at most five times.
struct PasosGrabar {
    std::function<bool()> valida;
    std::function<void()> totaliza;
    std::function<void()> graba;          // ActualizarDatos
    std::function<void()> renumera;       // AsignarNumeroComprobante
};
// True when the document was saved.
bool Grabar(FuenteGrabacion& f, const PasosGrabar& pasos);
QString TextoNumeracionDuplicada();

}  // namespace conductor
