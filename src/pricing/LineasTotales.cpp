#include "pricing/LineasTotales.h"

#include "lines/Columnas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/ReglasIVA.h"
#include "routines/ModFormatos.h"

namespace precios {

namespace {
Currency VM(const QString& t) { return Utilidades::ValorMoneda(t); }
double VD(const QString& t) { return Utilidades::ValorDoble(t); }
QString& Celda(Celdas& c, int col) {
    if (c.size() <= col) c.resize(col + 1);
    return c[col];
}
QString Lee(const Celdas& c, int col) { return col < c.size() ? c[col] : QString(); }
}  // namespace

void EjecutaSinManejo(const QList<Paso>& pasos) {
    for (const auto& p : pasos) p();
}

double MinutosDeTarea(const QString& cantidad) {
    return ConvierteHoraMinutos(cantidad.trimmed(), QStringLiteral("HHHH"), QStringLiteral("MM"), true);
}

namespace {

// The line's steps in order; `soloPrecios` keeps those that write its price cells.
void LineaArticulos(Celdas& c, const OpcionesLineaArticulo& o, const EjecutorPasos& ejecuta, bool soloPrecios) {
    using namespace ColArt;
    const int F = o.redondear ? -1 : -3;
    double R = 0;
    QString L = o.letra.trimmed();
    Currency P, D;
    double Q = 0;
    bool X = false;
    const auto esBoC = [&] { return EsLetraBoC(L); };
    QList<Paso> pasos;
    pasos << [&] {
        const double v = VD(Lee(c, TasaIVA));
        const bool proforma = EsLetra(o.tc.trimmed(), "FP") || EsLetra(o.tc.trimmed(), "NCFP");
        R = v != 0 ? v : (proforma && !o.robaIvaProforma ? 0.0 : o.alicIVA);
        if (EsLetra(L, "C") || (!esBoC() && o.preciosFinales)) L = QStringLiteral("B");
    };
    if (!o.totalFinal) {
        pasos << [&] { P = VM(Lee(c, PrecioSinIVA)); }
              << [&] { D = ImportePorcentajeDto(P, VD(Lee(c, PorcDto))); }
              << [&] { Q = VD(Lee(c, Cantidad)); }
              << [&] { X = vb::Val(Lee(c, EsExento).trimmed()) != 0; }
              << [&] {
                     QString& imp = Celda(c, Importe);
                     if (esBoC() && !o.preciosFinalesNeto) {
                         if (!X && o.exentoCliente) imp = FmtMoneda(P, F);
                         else if (!X && Lee(c, ListaConIVA).trimmed() == u"-1")
                             imp = VM(Lee(c, PrecioConIVA)) > Currency{} ? Lee(c, PrecioConIVA)
                                                                         : FmtMoneda(ImporteConIva(P, R), F);
                         else if (!X) imp = vb::CStr(ImporteConIva(P, R));
                         else imp = vb::CStr(P);
                     } else {
                         imp = vb::CStr(P);
                     }
                 }
              << [&] {
                     if (o.maderera) return;
                     const int dec = (F != -1 && VD(Lee(c, CantidadEquiv)) > 1) ? 3 : F;
                     Celda(c, Importe) = FmtMoneda(Lee(c, Importe), dec);
                     if (!esBoC() || o.preciosFinalesNeto) Celda(c, PrecioSinIVA) = FmtMoneda(Lee(c, PrecioSinIVA), dec);
                 };
    }
    if (!soloPrecios) pasos << [&] {
        const bool conIva = esBoC() && !o.exentoCliente && !o.preciosFinalesNeto;
        if (conIva) {
            const double T = X ? 0.0 : R;
            const Currency dto = ImporteConIva(M(D.ToDouble() * Q), T);
            Celda(c, ImporteDescuento) = vb::CStr(dto);
            if (D != Currency{}) Celda(c, Total) = vb::CStr(M(VM(Lee(c, Importe)).ToDouble() * Q).Menos(dto));
            else Celda(c, Total) = vb::CStr(VM(Lee(c, Importe)).ToDouble() * Q);
        } else {
            Celda(c, ImporteDescuento) = vb::CStr(D.ToDouble() * Q);
            Celda(c, Total) = vb::CStr(VM(Lee(c, Importe)).ToDouble() * Q - D.ToDouble() * Q);
            const bool listaConIva = Lee(c, ListaConIVA).trimmed() == u"-1";
            if (!listaConIva) Celda(c, PrecioConIVA) = vb::CStr(ImporteConIva(P.Menos(D), VM(Lee(c, TasaIVA)).ToDouble()));
            else if (D > Currency{}) Celda(c, PrecioConIVA) = vb::CStr(ImporteConIva(P.Menos(D), VD(Lee(c, TasaIVA))));
            Celda(c, PrecioConIVA) = vb::CStr(VM(Lee(c, PrecioConIVA)));
        }
    };
    if (!soloPrecios) pasos << [&] {
        const Currency t = VM(Lee(c, Total)).Mas(M(VM(Lee(c, Impuestos)).ToDouble() * Q)).Mas(M(VM(Lee(c, ITC)).ToDouble() * Q));
        Celda(c, TotalFinal) = FmtMoneda(t, F);
        Celda(c, TotalFinal) = vb::CStr(VM(Lee(c, TotalFinal)).Mas(VM(Lee(c, RedondeoLinea))));
    };
    pasos << [&] {
        if (!o.preciosFinales) return;
        const int dec = VD(Lee(c, CantidadEquiv)) > 1 ? 3 : F;
        Celda(c, Importe) = FmtMoneda(VM(Lee(c, Importe)).Mas(VM(Lee(c, Impuestos))).Mas(VM(Lee(c, ITC))), dec);
    };
    if (!soloPrecios) pasos << [&] {
        Celda(c, TotalImpInternos) = vb::CStr(VM(Lee(c, Impuestos)).Por(VM(Lee(c, Cantidad))));
        Celda(c, TotalSinImpInternos) = vb::CStr(VM(Lee(c, TotalFinal)).Menos(VM(Lee(c, TotalImpInternos))));
    };
    ejecuta(pasos);
}

}  // namespace

void TotalizaLineaArticulos(Celdas& c, const OpcionesLineaArticulo& o, const EjecutorPasos& ejecuta) {
    LineaArticulos(c, o, ejecuta, false);
}

void PreciosLineaArticulos(Celdas& c, const OpcionesLineaArticulo& o, const EjecutorPasos& ejecuta) {
    LineaArticulos(c, o, ejecuta, true);
}

void TotalizaLineaTareas(Celdas& c, const OpcionesLineaTarea& o, const std::function<bool()>& exentoTarea,
                         const EjecutorPasos& ejecuta) {
    using namespace ColTarea;
    double R = 0;
    Currency P;
    bool exento = false;
    QList<Paso> pasos;
    pasos << [&] {
        R = VD(Lee(c, TasaIVA));
        if (R == 0) R = o.alicIVA;
    };
    if (!o.totalFinal) {
        pasos << [&] { P = VM(Lee(c, ImporteSinIVA)); }
              << [&] { exento = exentoTarea(); }
              << [&] { Celda(c, ImporteSinIVA) = vb::CStr(P); }
              << [&] { Celda(c, EsExento) = exento ? QStringLiteral("1") : QStringLiteral("0"); }
              << [&] {
                     const bool conIva = EsLetra(o.letra.trimmed(), "B") && !exento && !o.exentoCliente;
                     Celda(c, Importe) = FmtMoneda(conIva ? ImporteConIva(P, R) : P);
                 };
    }
    pasos << [&] {
        const double minutos = MinutosDeTarea(Lee(c, Cantidad));
        Celda(c, Total) = FmtMoneda(vb::CStr(VM(Lee(c, Importe)).Por(minutos).ToDouble() / 60.0));
    };
    ejecuta(pasos);
}

void TotalizaLineaOtrosConceptos(Celdas& c, bool totalFinal, bool exentoIva, double alicIVA, const EjecutorPasos& ejecuta) {
    using namespace ColOtro;
    if (totalFinal) return;
    Currency P;
    QList<Paso> pasos;
    pasos << [&] {
        P = VM(Lee(c, ImporteSinIVA));
        Celda(c, ImporteSinIVA) = FmtMoneda(P);
    };
    pasos << [&] {
        const bool sinIva = exentoIva || Lee(c, EsRetencion).trimmed() == u"-1";
        Celda(c, Importe) = FmtMoneda(sinIva ? P : ImporteConIva(P, alicIVA));
    };
    ejecuta(pasos);
}

}  // namespace precios
