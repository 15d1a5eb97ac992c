#include "pricing/Pasadas.h"

#include <cmath>

#include "lines/Columnas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/LineasTotales.h"
#include "pricing/ReglasIVA.h"
#include "routines/ModFormatos.h"

namespace precios {

namespace {
Currency VM(const QString& t) { return Utilidades::ValorMoneda(t); }
double VD(const QString& t) { return Utilidades::ValorDoble(t); }
}  // namespace

Aporte AporteTarea(const LectorCelda& c, const ContextoTotales& x) {
    using namespace ColTarea;
    Aporte a;
    if (c(Codigo).trimmed().isEmpty()) return a;
    a.cuenta = true;
    const double propia = VD(c(TasaIVA));
    const double tasa = propia != 0 ? propia : x.alicIVA;
    const Currency importe = VM(c(ImporteSinIVA));
    const double minutos = MinutosDeTarea(c(Cantidad));
    const Currency parte = M(importe.ToDouble() * minutos / 60.0);
    a.parcial = parte;
    a.sinIva = parte;
    const bool exento = c(EsExento).trimmed() == u"1" || x.exIvaServicios;
    if (exento) {
        a.noGravado = parte;
    } else {
        a.baseLinea = parte;
        a.gravado = parte;
        a.gravadoGrid = parte;
        // A task with no hours bears no VAT, as its line total is 0.
        if (minutos > 0 && importe > Currency{}) {
            a.ivaLinea = M(ImporteIVA(importe, tasa, x.alicIVA) / 60.0 * minutos);
            a.iva = a.ivaLinea;
            a.ivaGrid = a.ivaLinea;
            a.ivaRec = M(ImporteIVAREC(importe, M(tasa / 2.0), x.condicionCliente, x.alicIVARec).ToDouble() / 60.0 * minutos);
        }
    }
    if (propia != 0) {
        if (!exento) {
            a.asignaTasa = true;
            a.tasa = float(propia);
        }
    } else if (a.ivaLinea != Currency{} && !exento) {
        a.asignaTasa = true;
        a.tasa = float(x.alicIVA);
    }
    return a;
}

Aporte AporteArticulo(const LectorCelda& c, const ContextoTotales& x) {
    using namespace ColArt;
    Aporte a;
    const bool exento = vb::Val(c(EsExento).trimmed()) != 0 || x.exIvaArticulos;
    if (c(Codigo).trimmed().isEmpty()) return a;
    a.cuenta = true;
    if (x.conM3) a.m3 = VM(c(CantM3).trimmed());
    a.bl = x.conBL ? VM(c(CantBl).trimmed()) : VM(c(Cantidad));
    if (x.conKG) a.kg = VM(c(CantKg).trimmed());
    Currency mostrado = VM(c(Importe));
    Currency precio = VM(c(PrecioSinIVA));
    const double q = VM(c(Cantidad)).ToDouble();
    const double dto = VD(c(PorcDto));
    precio = ImporteMenosPorcDto(precio, dto);
    const Currency impuesto = VM(c(Impuestos));
    const Currency itcUnidad = VM(c(ITC));
    // Under final prices the shown price carries the internal taxes and the fuel tax: both
    // come off before the VAT is worked back from it.
    if (x.preciosFinales) mostrado = mostrado.Menos(impuesto).Menos(itcUnidad);
    const double tasaPropia = VD(c(TasaIVA));
    if (!exento) {
        a.ivaLinea = M(ImporteIVA(precio, tasaPropia, x.alicIVA) * q);
        a.ivaGrid = a.ivaLinea;
        a.ivaRec = M(ImporteIVAREC(precio, M(VD(x.mAlicIVARec)), x.condicionCliente, x.alicIVARec).ToDouble() * q);
    }
    a.ivaInsumos = a.ivaLinea;
    a.redondeo = VM(c(RedondeoLinea));
    const Currency monto = M(precio.ToDouble() * q);
    a.parcial = monto.Mas(a.redondeo);
    a.sinIva = a.parcial;
    a.impInt = M(impuesto.ToDouble() * q);
    a.itc = M(itcUnidad.ToDouble() * q);
    if (exento) {
        a.noGravado = monto;
    } else {
        a.baseLinea = monto;
        if (!x.preciosFinalesNeto && (EsLetra(x.letra, "B") || x.preciosFinales) && !(dto > 0)) {
            const Currency bruto = M(mostrado.ToDouble() * q);
            if (std::fabs(a.baseLinea.Mas(a.ivaLinea).Menos(bruto).ToDouble()) > 0.001 && tasaPropia > 0) {
                a.baseLinea = M(mostrado.ToDouble() * q / (1 + tasaPropia / 100.0));
                a.ivaLinea = bruto.Menos(a.baseLinea);
            }
        }
        a.gravado = a.baseLinea;
        a.gravadoGrid = monto;
    }
    a.iva = a.ivaLinea;
    // The line goes to the slot of the rate its VAT was worked at, whatever its sign.
    if (!exento && a.ivaLinea != Currency{}) {
        a.asignaTasa = true;
        a.tasa = float(tasaPropia != 0 ? tasaPropia : x.alicIVA);
    }
    return a;
}

Aporte AporteOtro(const LectorCelda& c, const ContextoTotales& x) {
    using namespace ColOtro;
    Aporte a;
    if (c(Cuenta).trimmed().compare(x.ctaRecargo, Qt::CaseInsensitive) == 0) a.recargoTarjeta = VM(c(ImporteSinIVA));
    if (c(Detalle).trimmed().isEmpty()) return a;
    a.cuenta = true;
    const Currency monto = VM(c(ImporteSinIVA));
    const QString tipo = c(TipoOrigen).trimmed();
    if (tipo.compare(QLatin1String("RB"), Qt::CaseInsensitive) == 0) {
        a.percIB = monto;
        return a;
    }
    if (tipo.compare(QLatin1String("RI"), Qt::CaseInsensitive) == 0) {
        a.percIVA = monto;
        return a;
    }
    a.sinIva = monto;
    a.parcial = monto;
    if (x.exIvaOtros || c(EsRetencion).trimmed() == u"-1") {
        a.noGravado = monto;
    } else {
        a.baseLinea = monto;
        a.gravado = monto;
        a.gravadoGrid = monto;
        a.ivaLinea = M(ImporteIVA(monto, 0, x.alicIVA));
        a.iva = a.ivaLinea;
        a.ivaGrid = a.ivaLinea;
        a.ivaOtros = a.ivaLinea;
        a.ivaRec = ImporteIVAREC(monto, Currency{}, x.condicionCliente, x.alicIVARec);
    }
    // Other concepts bear VAT at the company rate: that rate's slot holds them.
    if (!x.exIvaOtros && a.ivaLinea != Currency{}) {
        a.asignaTasa = true;
        a.tasa = float(x.alicIVA);
    }
    return a;
}

Aporte AporteDe(Pase p, const LectorCelda& c, const ContextoTotales& x) {
    switch (p) {
    case Pase::Tareas: return AporteTarea(c, x);
    case Pase::Articulos: return AporteArticulo(c, x);
    case Pase::Otros: break;
    }
    return AporteOtro(c, x);
}

#define ZQ_CAMPOS(X) X(parcial) X(sinIva) X(gravado) X(gravadoGrid) X(noGravado) X(iva) X(ivaGrid) X(ivaRec) \
    X(impInt) X(itc) X(redondeo) X(m3) X(bl) X(kg) X(ivaInsumos) X(ivaOtros) X(recargoTarjeta) X(percIB) X(percIVA)

void SumasPase::Suma(const Aporte& a) {
#define ZQ_SUMA(f) f = f.Mas(a.f);
    ZQ_CAMPOS(ZQ_SUMA)
#undef ZQ_SUMA
}
void SumasPase::Resta(const Aporte& a) {
#define ZQ_RESTA(f) f = f.Menos(a.f);
    ZQ_CAMPOS(ZQ_RESTA)
#undef ZQ_RESTA
}

void AsignaFranja(std::array<Franja, 3>& f, float r, Currency iva, Currency base) {
    if (f[0].tasa == 0 && r != 0) f[0].tasa = r;
    else if (f[1].tasa == 0 && r != 0) {
        if (r != f[0].tasa) f[1].tasa = r;
    } else if (f[2].tasa == 0 && r != 0 && r != f[0].tasa) {
        if (r != f[1].tasa) f[2].tasa = r;
    }
    for (auto& s : f) {
        if (r == s.tasa) {
            s.iva = s.iva.Mas(iva);
            s.base = s.base.Mas(base);
            return;
        }
    }
}

Acumulados Combina(const std::array<SumasPase, 3>& s, const std::array<Franja, 3>& franjas) {
    Acumulados a;
    for (int i = 0; i < 3; ++i) {
        const SumasPase& p = s[i];
        a.parcial = a.parcial.Mas(p.parcial);
        a.gravado = a.gravado.Mas(p.gravado);
        a.noGravado = a.noGravado.Mas(p.noGravado);
        a.iva = a.iva.Mas(p.iva);
        a.ivaRec = a.ivaRec.Mas(p.ivaRec);
        a.impInt = a.impInt.Mas(p.impInt);
        a.itc = a.itc.Mas(p.itc);
        a.sinIva[i] = p.sinIva;
        a.ivaGrid[i] = p.ivaGrid;
        a.gravadoGrid[i] = p.gravadoGrid;
        a.noGravadoGrid[i] = p.noGravado;
        a.percIB = a.percIB.Mas(p.percIB);
        a.percIVA = a.percIVA.Mas(p.percIVA);
        a.recargoTarjeta = a.recargoTarjeta.Mas(p.recargoTarjeta);
        a.m3 = a.m3.Mas(p.m3);
        a.bl = a.bl.Mas(p.bl);
        a.kg = a.kg.Mas(p.kg);
        a.ivaInsumos = a.ivaInsumos.Mas(p.ivaInsumos);
        a.ivaOtros = a.ivaOtros.Mas(p.ivaOtros);
        if (i == 1) {
            // The articles' rounding adjustments, with their sign, once the article pass is done.
            const Currency r = p.redondeo;
            if (r != Currency{}) {
                if (a.gravado > Currency{}) a.gravado = a.gravado.Mas(r);
                else a.noGravado = a.noGravado.Mas(r);
            }
        }
    }
    a.franjas = franjas;
    return a;
}

SalidaPercepciones Percepciones(Acumulados& a, const EntradaPercepciones& e) {
    SalidaPercepciones s;
    const auto& f = a.franjas;
    const bool variasTasas = (f[0].tasa > 0 && f[1].tasa > 0) || (f[2].tasa > 0 && f[0].tasa > 0) ||
                             (f[1].tasa > 0 && f[2].tasa > 0);
    s.total = a.iva.Mas(a.ivaRec).Mas(a.gravado).Mas(a.noGravado).Mas(a.impInt).Mas(a.itc);
    const Currency impuestos = a.impInt.Mas(a.itc);
    // Non-taxed amounts and surcharge VAT are no part of what a final price derives from.
    const Currency totalGravado = s.total.Menos(a.noGravado).Menos(a.ivaRec);
    const auto base = [&] { return a.gravado.Mas(impuestos).Menos(a.recargoTarjeta); };
    const auto deriva = [&](Currency t) {
        a.sinIva[1] = t;
        a.parcial = t;
        a.gravado = t;
        a.iva = M(t.ToDouble() * (e.alicIVA / 100.0 + 1)).Menos(t);
        a.franjas[0].iva = a.iva;
        a.franjas[0].base = a.gravado;
    };
    Currency minimo;
    if (e.calculaIVA) {
        const auto& r = e.filaIVA;
        const bool excluida = r && r->excluir3.trimmed() == u"1";
        if (r && r->percepcion > 0 && !excluida) {
            minimo = r->minimo;
            a.percIVA = M(a.percIVA.ToDouble() + base().ToDouble() * r->percepcion / 100.0);
        }
        if (!(std::fabs(a.gravado.ToDouble()) > std::fabs(minimo.ToDouble()))) {
            a.percIVA = Currency{};
        } else if (r) {
            s.porcentajeRetIVA = M(r->percepcion);
            s.fijaPorcIVA = true;
            // An excluded row never brings a VAT perception back through the derivation.
            if (e.preciosFinales && !variasTasas && !excluida) {
                const double P = r->percepcion;
                Currency t = M(totalGravado.ToDouble() - impuestos.ToDouble() * (1 + P / 100.0));
                t = M(t.ToDouble() / (1 + P / 100.0 + e.alicIVA / 100.0));
                deriva(t);
                a.percIVA = M(a.gravado.Mas(impuestos).ToDouble() * P / 100.0);
            }
        }
    }
    if (e.calculaIB) {
        const auto& r = e.filaIB;
        Currency tasa;
        if (r) {
            tasa = !e.alicuotaIIBBOnLine.isEmpty() ? Utilidades::ValorMoneda(e.alicuotaIIBBOnLine) : M(r->percepcion);
            if (tasa > Currency{}) {
                minimo = r->minimo;
                a.percIB = a.percIB.Mas(M(base().Por(tasa).ToDouble() / 100.0));
            }
        }
        if (std::fabs(a.gravado.ToDouble()) > minimo.ToDouble()) {
            if (r) {
                s.porcentajeRetIB = tasa;
                s.fijaPorcIB = true;
                if ((e.preciosFinales || e.preciosFinalesPerc) && !variasTasas) {
                    const QString suc = vb::Format(vb::Val(e.sucursal), QStringLiteral("0000"));
                    const QString pvr = vb::Format(vb::Val(e.puntoVentaRentas), QStringLiteral("0000"));
                    const double ti = tasa.ToDouble();
                    if (suc != pvr && tasa > Currency{}) {
                        Currency t = totalGravado.Menos(impuestos);
                        t = M(t.ToDouble() / (ti / 100.0 + 1 + e.alicIVA / 100.0));
                        deriva(t);
                        a.percIB = M(a.gravado.Por(tasa).ToDouble() / 100.0);
                    } else if (suc == pvr && !e.preciosFinalesPerc && tasa > Currency{}) {
                        Currency t = totalGravado.Menos(M((ti / 100.0 + 1) * impuestos.ToDouble()));
                        t = M(t.ToDouble() / (ti / 100.0 + 1 + e.alicIVA / 100.0));
                        deriva(t);
                        a.percIB = M(a.gravado.Mas(impuestos).Por(tasa).ToDouble() / 100.0);
                    }
                }
            }
        } else {
            a.percIB = Currency{};
        }
    }
    a.percIB = Redondeado(a.percIB);
    a.percIVA = Redondeado(a.percIVA);
    return s;
}

}  // namespace precios
