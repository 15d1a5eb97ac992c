/*
 * Moves a line's price class according to the offers found on a price row. Each step reads its
 * columns through the caller's reader and changes ClasePR only when its offer holds; otherwise the
 * class that came in stands. The dated step must run before the quantity step on the same state,
 * because the discount mode gives way to a dated offer already recorded there.
 */
#include "pricing/PrecioLista.h"

#include <cmath>

#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace precios {

namespace {
Currency Dinero(const QVariant& v) { return Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(v)); }
bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }
}  // namespace

QString ColumnaPrecio(int clase) {
    return clase == 0 ? QStringLiteral("COSTO") : QStringLiteral("PRECIO") + QString::number(clase);
}

bool OfertaMaestro(int& ClasePR, const CampoFila& fila, int claseOferta, bool programaExcluido) {
    if (programaExcluido || claseOferta == 0) return false;
    const QVariant v = fila(ColumnaPrecio(claseOferta));
    if (Nulo(v) || !(Dinero(v) > Currency{})) return false;
    ClasePR = claseOferta;
    return true;
}

void OfertaFechada(int& ClasePR, const CampoFila& fila, const QString& FechaCPte, int claseOferta, EstadoOferta& e) {
    // With no offer class named, a dated offer would turn the line to the cost column.
    if (claseOferta == 0) return;
    const QVariant desde = fila(QStringLiteral("fhofertadesde"));
    if (Nulo(desde) || !vb::IsDate(FechaCPte)) return;
    const QDate fecha = vb::CDate(FechaCPte).date();
    // Only the day counts, and both ends are included; a null end date leaves the offer open.
    if (fecha < desde.toDateTime().date()) return;
    const QVariant hasta = fila(QStringLiteral("fhofertahasta"));
    if (Nulo(hasta) || fecha <= hasta.toDateTime().date()) {
        ClasePR = claseOferta;
        e.fechada = true;
    }
}

void OfertaCantidad(int& ClasePR, const CampoFila& fila, double CantidadOferta, double DtoGlobal, ModoOferta modo,
                    QString* celdaDto, EstadoOferta& e) {
    if (!(CantidadOferta > 0)) return;
    const Currency q2 = Dinero(fila(QStringLiteral("cantidadof2")));
    const Currency q3 = Dinero(fila(QStringLiteral("cantidadof3")));
    const double c = CantidadOferta;
    switch (modo) {
    case ModoOferta::PrecioUnitario:
        if (q2 > Currency{} && c >= q2.ToDouble()) {
            ClasePR = 9;
            e.N = 1;
            e.porCantidad = true;
        }
        // Tested second so that the higher step wins: with thresholds 10 and 50, a quantity of 60
        // first sets class 9 and then 10.
        if (q3 > Currency{} && c >= q3.ToDouble()) {
            ClasePR = 10;
            e.N = 1;
            e.porCantidad = true;
        }
        break;
    case ModoOferta::Descuento:
        if (!celdaDto) break;
        // Here precio9 and precio10 are read as the discount to show, so the price class stays as
        // it was.
        if (q2 > Currency{} && DtoGlobal == 0 && !e.fechada && c >= q2.ToDouble())
            *celdaDto = vb::CStr(Dinero(fila(QStringLiteral("precio9"))));
        if (q3 > Currency{} && DtoGlobal == 0 && !e.fechada && c >= q3.ToDouble())
            *celdaDto = vb::CStr(Dinero(fila(QStringLiteral("precio10"))));
        if (Utilidades::ValorMoneda(*celdaDto) > Currency{} && c < q2.ToDouble()) celdaDto->clear();
        break;
    case ModoOferta::Paquete: {
        const long long k = std::llround(std::nearbyint(c));
        const auto multiplo = [k](Currency q) {
            const long long n = std::llround(std::nearbyint(q.ToDouble()));
            // A threshold that rounds to 0, such as 0.4, is refused before the modulus; with 6, a
            // quantity of 12 makes whole packs and 13 does not.
            return n != 0 && k % n == 0;
        };
        if (q2 > Currency{} && multiplo(q2)) {
            e.N = int(std::nearbyint(q2.ToDouble()));
            ClasePR = 9;
            e.porCantidad = true;
        }
        if (q3 > Currency{} && multiplo(q3)) {
            e.N = int(std::nearbyint(q3.ToDouble()));
            ClasePR = 10;
            e.porCantidad = true;
        }
        break;
    }
    }
}

}  // namespace precios
