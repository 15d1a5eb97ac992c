#include "payment/means/GrillaMediosPago.h"

#include <QFontMetrics>
#include <QWidget>
#include <exception>

#include "access/ErrorBD.h"
#include "access/ManejaError.h"
#include "access/Pasos.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/ErrorVB.h"
#include "pricing/ManejoPasos.h"

namespace {

struct Columna {
    int indice;
    const char* titulo;
    int angosta;  // letters X of the sample
    int ancha;
};
// In the order they are laid out.
const Columna kColumnas[colmp::Cantidad] = {
    {0, "Cpte", 6, 6},        {1, "Descripción", 23, 23}, {4, "Serie", 4, 4},
    {5, "Numero", 5, 8},      {6, "Vencimiento", 7, 10},  {7, "Importe", 14, 14},
    {2, "Cod.Bco.", 4, 6},    {3, "Banco", 4, 16},        {8, "Clearing", 3, 6},
    {9, "SocioNro", 0, 0},    {10, "CuponNro", 0, 0},     {11, "Cuotas", 0, 0},
    {12, "Autorizacion/Bco.Destino", 21, 21}, {13, "Observaciones", 0, 0}, {14, "AuxCuentaOrigen", 0, 0},
    {15, "AuxMedioDePago", 0, 0}, {16, "Moneda", 0, 0}, {17, "Cotizacion", 0, 0},
};


}  // namespace

int AnchoHastaImporteMP(const QWidget* ventana) {
    const QFontMetrics medida(ventana ? ventana->font() : QFont());
    int ancho = 0;
    for (const Columna& c : kColumnas)
        if (c.indice <= colmp::Importe)
            ancho += controles::Pixeles(controles::Twips(medida.horizontalAdvance(QString(c.angosta, QLatin1Char('X')))));
    return ancho;
}

void InicializaGridsMP(FlexGrid* grid, const QWidget* ventana) {
    int paso = 0;
    bool ancha = false;
    const QFontMetrics medida(ventana ? ventana->font() : QFont());
    QList<std::function<void()>> pasos;
    pasos << [&] { ancha = grid->Width() > 8000; } << [&] { grid->Clear(); } << [&] {
        grid->SetRows(2);
        grid->SetCols(colmp::Cantidad);
        paso = 1;
    };
    for (const Columna& c : kColumnas) {
        pasos << [&, c] {
            const int x = ancha ? c.ancha : c.angosta;
            grid->SetColWidth(c.indice, x == 0 ? 0 : controles::Twips(medida.horizontalAdvance(QString(x, QLatin1Char('X')))));
            grid->SetTextMatrix(0, c.indice, QString::fromUtf8(c.titulo));
            ++paso;
        };
    }
    for (int i = 0; i < pasos.size();) {
        try {
            pasos[i]();
            ++i;
        } catch (...) {
            const int r = ManejaError(precios::ErrorDeExcepcion(std::current_exception()), 18, QStringLiteral("InicializaGridsMP NroErr% = %1").arg(paso));
            const DecisionPaso d = DecisionDeRespuesta(r);
            if (d == DecisionPaso::Salir) return;
            if (d == DecisionPaso::Seguir) ++i;
        }
    }
}
