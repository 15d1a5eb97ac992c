#include "entry/pickers/AlimentaLineas.h"

#include <QScopeGuard>

#include "lines/Columnas.h"
#include "platform/utilidades/Utilidades.h"

namespace {
constexpr int kLineasPorEventos = 16;
}

LoteDeLineas::LoteDeLineas(EntradaDeLineas& entrada, ModoLote modo) : e_(entrada), modo_(modo) {
    // A line the clerk already entered is kept: the run starts on a row of its own.
    const int ultima = e_.Filas() - 1;
    if (ultima < 1 || !e_.Celda(ultima, ColArt::Codigo).trimmed().isEmpty()) e_.FijaFilas(qMax(2, e_.Filas() + 1));
}

FinLinea LoteDeLineas::Alimenta(const LineaLote& linea, const std::function<QString(int)>& cantidadDeFila) {
    const int fila = e_.Filas() - 1;
    const QString codigo = linea.codigo.trimmed();
    const bool sinCantidad = Utilidades::ValorMoneda(linea.cantidad.trimmed()) == Currency{};
    // A line left by an error half way counts as refused: its row is reused or emptied.
    ultimaRechazada_ = true;
    if (modo_.escribeCeldas) {
        e_.FijaCelda(fila, ColArt::Codigo, codigo);
        e_.FijaCelda(fila, ColArt::Descripcion, linea.descripcion.trimmed());
        e_.FijaCelda(fila, ColArt::Cantidad, sinCantidad ? QStringLiteral("0") : linea.cantidad.trimmed());
    }
    FinLinea fin = FinLinea::Aceptada;
    {
        e_.FijaCargaInterna(true);
        const auto baja = qScopeGuard([this] { e_.FijaCargaInterna(false); });
        const bool codigoAceptado =
            modo_.codigoPorEnter ? e_.EntraEnCelda(fila, ColArt::Codigo, codigo) : e_.ValidaCodigo(fila, codigo);
        if (!codigoAceptado) {
            fin = FinLinea::CodigoRechazado;
        } else if (!linea.precio.isEmpty() && !e_.EntraEnCelda(fila, ColArt::Importe, linea.precio)) {
            fin = FinLinea::PrecioRechazado;
        } else if (modo_.entraCantidad) {
            QString texto = cantidadDeFila ? cantidadDeFila(fila) : linea.cantidad.trimmed();
            if (modo_.cantidadCeroEsUno && Utilidades::ValorMoneda(texto.trimmed()) == Currency{})
                texto = QStringLiteral("1");
            if (!e_.EntraEnCelda(fila, ColArt::Cantidad, texto)) fin = FinLinea::CantidadRechazada;
        }
    }
    ultimaRechazada_ = fin != FinLinea::Aceptada;
    if (ultimaRechazada_) {
        ++rechazadas;
    } else {
        ++aceptadas;
        // The line entry may already have opened the next row after the quantity.
        const int ultima = e_.Filas() - 1;
        if (!e_.Celda(ultima, ColArt::Codigo).trimmed().isEmpty()) e_.FijaFilas(e_.Filas() + 1);
    }
    // Every few lines: the window stays live without a full event pass per line.
    if (modo_.procesaEventos && (aceptadas + rechazadas) % kLineasPorEventos == 0) e_.ProcesaEventos();
    return fin;
}

void LoteDeLineas::Cierra() {
    if (!ultimaRechazada_) return;
    e_.VaciaFila(e_.Filas() - 1);
    ultimaRechazada_ = false;
}
