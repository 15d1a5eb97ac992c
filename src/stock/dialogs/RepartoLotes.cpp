// Spreading a line's quantity over lot and position rows.
#include "stock/dialogs/RepartoLotes.h"

#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "stock/dialogs/RejillaDialogo.h"

double RepartoLotes::SumaFilas(int MenosCual) const {
    double suma = 0;
    if (g_.Cols() <= colCantidad_) return suma;
    for (int f = 1; f < g_.Rows(); ++f) {
        if (f == MenosCual) continue;
        const QString t = g_.TextMatrix(f, colCantidad_);
        // Most rows of a long list take nothing.
        if (t.isEmpty() || t == u"0") continue;
        suma += Utilidades::ValorDoble(t);
    }
    return suma;
}

void RepartoLotes::Distribuye(double Cantidad) {
    if (g_.Rows() == 2) {
        g_.SetTextMatrix(1, colCantidad_, rejilla::Numero(Cantidad));
        return;
    }
    // What is left is the quantity less the column's total (SumaFilas, top to bottom). The
    // total of the rows above is carried along; while the rows below hold nothing it is the
    // whole total, to the bit, so the column is added up again only when they do.
    int ultimaConCantidad = 0;
    for (int f = g_.Rows() - 1; f >= 1 && ultimaConCantidad == 0; --f)
        if (Utilidades::ValorDoble(g_.TextMatrix(f, colCantidad_)) != 0) ultimaConCantidad = f;
    double resto = Cantidad;
    double arriba = 0;
    for (int f = 1; f < g_.Rows() && resto != 0; ++f) {
        // Cells are written and read in one format ("." for decimals), so 12.5 stays 12.5.
        const double q = vb::Val(g_.TextMatrix(f, colCantidad_));
        const double d = vb::Val(g_.TextMatrix(f, colDisponible_));
        if (resto + q <= d) {
            g_.SetTextMatrix(f, colCantidad_, rejilla::Numero(resto + q));
            resto = 0;
        } else {
            g_.SetTextMatrix(f, colCantidad_, rejilla::Numero(d));
            arriba += Utilidades::ValorDoble(g_.TextMatrix(f, colCantidad_));
            resto = Cantidad - (f >= ultimaConCantidad ? arriba : SumaFilas(-1));
        }
    }
}

RepartoLotes::Comparacion RepartoLotes::Compara(double Cantidad) const {
    const double suma = SumaFilas(-1);
    if (suma == Cantidad) return Comparacion::Igual;
    return suma > Cantidad ? Comparacion::Supera : Comparacion::Menor;
}

RepartoLotes::Listas RepartoLotes::ListasPosicionYLote(int colPosicion, int colLote, bool filaDeposito) const {
    Listas r{QStringLiteral("|"), QStringLiteral("|")};
    for (int f = 1; f < g_.Rows(); ++f) {
        const QString c = g_.TextMatrix(f, colCantidad_).trimmed();
        if (c.isEmpty() || c == u"0") continue;
        const bool deposito = filaDeposito && f == g_.Rows() - 1;
        r.posiciones += (deposito ? QString() : g_.TextMatrix(f, colPosicion).trimmed()) + u'*' + c + u'|';
        r.lotes += (deposito ? QString() : g_.TextMatrix(f, colLote).trimmed()) + u'|';
    }
    return r;
}
