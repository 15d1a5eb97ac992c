#pragma once
// Supervisor approval of the business-policy exceptions of a document: whether any is
// pending, and the approval window that lists them.
#include <QString>
#include <functional>

class FlexGrid;
class QWidget;

namespace registros {

// The message listed for a line's exception code.
QString MensajeMotivo(const QString& motivo);

// What the approval reads of the document.
struct ExcepcionesDocumento {
    QString excepcion;             // the document's own: "02" credit exceeded, "03" discount above the maximum
    FlexGrid* articulos = nullptr;  // the article lines, each with its exception code
    std::function<QString()> tipo;  // the type code listed, asked only when the window opens
    QWidget* padre = nullptr;       // the window that asks; none: nobody can approve
};
// True when the document may go on: no exception, a type that asks none, or all approved.
// A pending exception with no window to ask it in is not approved.
bool PideAutorizacion(const ExcepcionesDocumento& d, const QString& TC, const QString& SucNroLetra);

}  // namespace registros
