#pragma once
// Marks a saved document leaves on what its other-concept lines stand for: the vouchers a
// credit note credited, the work-order tasks and work orders an automatic invoice billed.
// Each returns its statements, each preceded by CR LF, or "" when the document has none.
#include <QString>

class FuenteGrabacion;

namespace conductor {

QString SqlMarcaBonosAcreditados(FuenteGrabacion& f, const QString& IdNC);
QString SqlMarcaTareasFacturadas(FuenteGrabacion& f, const QString& NroFactura);
QString SqlAplicaConceptosOrigen(FuenteGrabacion& f, const QString& NroFactura);

}  // namespace conductor
