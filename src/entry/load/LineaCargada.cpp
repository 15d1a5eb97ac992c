#include "entry/load/LineaCargada.h"

#include <QColor>
#include <QSet>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "access/ModValores.h"
#include "access/Recordset.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/Currency.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Textos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"

namespace {

// The source key has no column name of its own in the layout.
constexpr int kClaveOrigen = 72;

// A short text's bytes mixed into a number: its ends and its length.
quint32 MezclaDeBytes(const char* p, std::size_t n) {
    quint64 a = 0, b = 0;
    if (n >= 8) {
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + n - 8, 8);
    } else if (n >= 4) {
        quint32 x, y;
        std::memcpy(&x, p, 4);
        std::memcpy(&y, p + n - 4, 4);
        a = x;
        b = y;
    } else if (n > 0) {
        a = quint64(quint8(p[0])) | quint64(quint8(p[n / 2])) << 8 | quint64(quint8(p[n - 1])) << 16;
    }
    const quint64 h = (a ^ (b * 0x9E3779B97F4A7C15ull) ^ n) * 0xFF51AFD7ED558CCDull;
    return quint32(h >> 32) ^ quint32(h);
}

// A field of a row by its name, or of a line by its number.
const QVariant& F(const Registro& r, const char* nombre) { return CampoDe(r, nombre); }
const LineaLeida::Valor& F(const LineaLeida& l, CampoLinea campo) { return l[campo]; }
consteval CampoLinea L(std::string_view nombre) { return CampoDeLinea(nombre); }
// The types the rows read give, told by the variant's own type, without a call.
template <class Tipo>
bool De(const QVariant& v) { return v.data_ptr().typeInterface() == QMetaType::fromType<Tipo>().iface(); }
bool EsNulo(const QVariant& v) {
    const QVariant::Private& d = v.data_ptr();
    if (!d.typeInterface() || d.is_null) return true;
    // A text or a number held is never Null; other types are asked.
    if (De<QString>(v) || De<qlonglong>(v) || De<double>(v)) return false;
    return v.isNull();
}
bool EsNulo(const LineaLeida::Valor& v) { return LineaLeida::EsNulo(v); }
const QString& Vacio() {
    static const QString vacio = QString(QLatin1String(""));
    return vacio;
}
// What ValorCampoTexto gives for a text field (Null read as text included), without its
// checks: most fields of a line are text. Nothing for a field of another type.
const QString* TextoDe(const QVariant& v) {
    if (!De<QString>(v)) return nullptr;
    const QString* t = static_cast<const QString*>(v.constData());
    if (!t->isNull()) return t;
    return v.data_ptr().is_null ? &Vacio() : t;
}
const QString* TextoDe(const LineaLeida::Valor& v) {
    if (v.tipo == LineaLeida::Valor::Texto) return &v.texto;
    return v.tipo == LineaLeida::Valor::Nulo ? &Vacio() : nullptr;
}
// What ValorCampoTexto gives.
QString CrudoDe(const QVariant& v) {
    if (const QString* t = TextoDe(v)) return *t;
    return Utilidades::ValorCampoTexto(v);
}
QString CrudoDe(const LineaLeida::Valor& v) {
    if (const QString* t = TextoDe(v)) return *t;
    // Numbers as CStr writes them, which is what ValorCampoTexto gives.
    if (v.tipo == LineaLeida::Valor::Entero) return vb::CStrEntero(v.entero);
    if (v.tipo == LineaLeida::Valor::Real) return vb::CStr(v.real);
    return Utilidades::ValorCampoTexto(LineaLeida::Variante(v));
}
// The text, trimmed.
QString Recortado(const QString& t) {
    // Nothing to trim at either end: the same text, shared.
    if (t.isEmpty() || (!t.front().isSpace() && !t.back().isSpace())) return t;
    return t.trimmed();
}
QString TextoRecortado(const QVariant& v) {
    if (const QString* t = TextoDe(v)) return Recortado(*t);
    // A whole number as read: its digits, with nothing to trim.
    if (De<qlonglong>(v))
        return v.data_ptr().is_null ? vb::CStr(v) : vb::CStrEntero(*static_cast<const qlonglong*>(v.constData()));
    return Utilidades::ValorCampoTexto(v).trimmed();
}
QString TextoRecortado(const LineaLeida::Valor& v) {
    if (const QString* t = TextoDe(v)) return Recortado(*t);
    // A number's text has nothing to trim.
    if (v.tipo == LineaLeida::Valor::Entero) return vb::CStrEntero(v.entero);
    if (v.tipo == LineaLeida::Valor::Real) return vb::CStr(v.real);
    return TextoRecortado(LineaLeida::Variante(v));
}
// A whole-number field as a number: what its text reads back as, without writing the text.
std::optional<qint64> Entero(const QVariant& v) {
    // What the rows read give for a whole number: taken as it is held.
    if (De<qlonglong>(v)) {
        if (!v.data_ptr().is_null) return *static_cast<const qlonglong*>(v.constData());
        return std::nullopt;
    }
    // Texts and decimals are read through their text.
    if (De<QString>(v) || De<double>(v)) return std::nullopt;
    switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::Short: case QMetaType::Long: case QMetaType::LongLong: case QMetaType::SChar:
            if (!v.isNull()) return v.toLongLong();
            return std::nullopt;
        default:
            return std::nullopt;
    }
}
std::optional<qint64> Entero(const LineaLeida::Valor& v) {
    if (v.tipo == LineaLeida::Valor::Entero) return v.entero;
    if (v.tipo == LineaLeida::Valor::Otro) return Entero(v.otro);
    return std::nullopt;
}
bool Marca(const QVariant& v) { return ValorBooleanoCampo(v); }
bool Marca(const LineaLeida::Valor& v) {
    // A whole number as ValorBooleanoCampo reads it: 1 and -1 are yes.
    if (v.tipo == LineaLeida::Valor::Entero) return v.entero == 1 || v.entero == -1;
    return ValorBooleanoCampo(LineaLeida::Variante(v));
}

// A field as ValorCampoTexto gives it; trimmed; as a number; as an amount; as a yes/no mark.
template <class Fila, class Nombre>
QString Crudo(const Fila& r, Nombre nombre) { return CrudoDe(F(r, nombre)); }
template <class Fila, class Nombre>
QString T(const Fila& r, Nombre nombre) { return TextoRecortado(F(r, nombre)); }
template <>
QString T(const LineaLeida& l, CampoLinea campo) { return l.Recortado(campo); }
template <class Fila, class Nombre>
double D(const Fila& r, Nombre nombre) {
    const auto& v = F(r, nombre);
    if (const auto e = Entero(v)) return static_cast<double>(*e);
    return Utilidades::ValorDoble(CrudoDe(v));
}
// A whole-number value as an amount, as its text reads: up to 14 digits, which the amount's
// plain form holds exactly.
template <class Valor>
std::optional<Currency> MonedaEntera(const Valor& v) {
    constexpr qint64 kMayor = 99'999'999'999'999;
    if (const auto e = Entero(v); e && *e <= kMayor && *e >= -kMayor) return Currency::DesdeCrudo(*e * 10000);
    return std::nullopt;
}
template <class Fila, class Nombre>
Currency M(const Fila& r, Nombre nombre) {
    const auto& v = F(r, nombre);
    if (const auto m = MonedaEntera(v)) return *m;
    return Utilidades::ValorMoneda(CrudoDe(v));
}
template <class Fila, class Nombre>
bool Marca(const Fila& r, Nombre nombre) { return Marca(F(r, nombre)); }
bool Es(const QString& texto, const char* codigo) { return EsCodigoRecortado(texto, codigo); }
bool Iguales(const QString& a, const QString& b) { return IgualSinMayusculas(QStringView(a).trimmed(), QStringView(b).trimmed()); }
QString Flag(bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); }
QString TextoMoneda(const Currency& c) { return vb::CStr(c); }
// A row's cells, written where they are: the row is made its own once, not on every cell.
class Celdas {
public:
    Celdas(QVector<QString>& fila) : c_(fila.data()) {}
    QString& operator[](int col) const { return c_[col]; }

private:
    QString* c_;
};
Currency VC(Celdas fila, int col) { return Utilidades::ValorMoneda(fila[col]); }
// The stored total is the stored quantity's: a line copied for part of it (what is still to
// deliver or to invoice) carries that part of the total, as a typed line of that quantity would.
void TotalDeSuCantidad(Celdas fila, double almacenada) {
    const double q = Utilidades::ValorDoble(fila[ColArt::Cantidad]);
    if (almacenada == 0 || std::fabs(q) == std::fabs(almacenada)) return;
    fila[ColArt::Total] = vb::CStr(Currency::DesdeDouble(VC(fila, ColArt::Total).ToDouble() * std::fabs(q) / std::fabs(almacenada)));
}
// ValorMoneda of the field's trimmed text (T), a whole number taken as it is held.
Currency MT(const LineaLeida& l, CampoLinea campo) {
    if (const auto m = MonedaEntera(l[campo])) return *m;
    return Utilidades::ValorMoneda(l.Recortado(campo));
}

// The kilogram rule: an order line in a unit other than its kilogram base unit loads in kilograms.
bool ReglaKilos(const ContextoCarga& ctx, const LineaLeida& linea) {
    if (QStringView(ctx.unidadKG).trimmed().isEmpty()) return false;
    return Es(T(linea, L("TC")), "NP") && Iguales(T(linea, L("IDUNIDADBASE")), ctx.unidadKG) &&
           !Iguales(T(linea, L("IDUNIDAD")), ctx.unidadKG) && !ctx.esModificacion && !ctx.noConvertirBLaKG;
}

// Used and pending quantities of the line, by source type, trip marker and settings.
void Cantidades(const ContextoCarga& ctx, const FijosCarga& fx, const LineaLeida& linea, ConsultasLinea& c, double Q,
                LineaCargada& r) {
    const QString articulo = T(linea, L("IDARTICULO"));
    const bool hayReparto = fx.hayReparto;
    const double reparto = fx.reparto;
    const bool marcaReparto = hayReparto && reparto == -1;
    double U = 0, P = 0;
    if ((fx.tcRM || fx.tcNP) && ctx.entregaParcialRemito && !ctx.compras && !ctx.descargaStockRemitos) {
        if (marcaReparto) {
            double entregado = 0;
            P = c.PendienteReparto(articulo, Q, entregado);
            if (P == 0 && Q < 0 && fx.tcRM) {
                U = 0;
                P = Q;
            } else if (ctx.programa == ProgramaCarga::Entregas) {
                U = entregado;
            } else {
                if (P > Q) P = Q;
                U = Q - P;
            }
        } else {
            U = c.CantidadAplicada(articulo);
        }
    } else if ((fx.tcFP || fx.tcFC) && !ctx.compras) {
        P = Q;
        if (marcaReparto) {
            double entregado = 0;
            P = c.PendienteReparto(articulo, Q, entregado);
            if (P > Q) P = Q;
            U = Q - P;
        }
    } else if (!ctx.compras) {
        const LineaLeida::Valor& preparada = F(linea, L("CANTIDADPREPARADA"));
        const double prep = D(linea, L("CANTIDADPREPARADA"));
        if (marcaReparto && !ctx.descargaStockRemitos) {
            double entregado = 0;
            P = c.PendienteReparto(articulo, Q, entregado);
            U = Q - P;
        } else if (marcaReparto && fx.tcPR) {
            if (!EsNulo(preparada)) {
                P = Q - prep;
                if (P > Q) P = Q;
                U = prep;
            } else {
                P = Q;
            }
        } else if (hayReparto && reparto == 0) {
            const double aFacturar = M(linea, L("CANTIDADAFACTURAR")).ToDouble();
            if (!EsNulo(preparada) && aFacturar > 0) {
                U = Q - aFacturar;
                P = Q - prep;
            } else if (!EsNulo(preparada)) {
                P = Q - prep;
                if (P > Q) P = Q;
                U = prep;
            } else {
                P = Q;
                U = 0;
            }
        }
    }
    if (ctx.programa == ProgramaCarga::SoloReparto && fx.tcRM && fx.aFC)
        U = c.CantidadAplicada(articulo);
    r.usada = U;
    r.pendiente = P;
}

// Sources whose lines load their whole quantity. Made once: the list is asked on every line.
const QStringList kFacturas = {QStringLiteral("FC"), QStringLiteral("FP"), QStringLiteral("TK"), QStringLiteral("TKFC")};

// Column 8, and column 12 under the kilogram rule.
void Cantidad(const ContextoCarga& ctx, const FijosCarga& fx, const LineaLeida& linea, double Q, const LineaCargada& r,
              bool kilos, Celdas fila) {
    const double U = r.usada;
    if (ctx.negar || (fx.tcRM && (fx.aNC || fx.aNCFP))) {
        // What is still to credit, as a negative quantity: never limited.
        fila[ColArt::Cantidad] = TextoNumero(-(Q - U));
        return;
    }
    // The number written, when the cell is one's text: only a negative one can read back below 0.
    std::optional<double> escrito;
    if (ctx.programa == ProgramaCarga::Entregas) {
        fila[ColArt::Cantidad] = TextoNumero(*(escrito = r.pendiente));
    } else if (kilos) {
        fila[ColArt::Cantidad] = T(linea, L("CANT_KG"));
        fila[ColArt::CantidadEquiv] = T(linea, L("CANT_KG"));
    } else if (fx.tcFactura) {
        fila[ColArt::Cantidad] = TextoNumero(*(escrito = Q));
    } else if (Es(T(linea, L("TC")), "NP") && ctx.facturaNPPreparadas && !ctx.esModificacion) {
        fila[ColArt::Cantidad] = T(linea, L("CANTIDADAFACTURAR"));
    } else {
        fila[ColArt::Cantidad] = TextoNumero(*(escrito = Q - U));
    }
    if ((!escrito || *escrito < 0) && Utilidades::ValorMoneda(fila[ColArt::Cantidad]) < Currency()) {
        const bool devolucion = U == 0 && Q < 0 && fx.tcRM;
        if (!devolucion) fila[ColArt::Cantidad] = QStringLiteral("0");
    }
}

void Articulo(const ContextoCarga& ctx, const FijosCarga& fx, const LineaLeida& linea, const LineaCargada& r,
              Celdas fila) {
    // Base unit and the quantity in it.
    fila[ColArt::UnidadEquiv] = T(linea, L("IDUNIDADBASE"));
    if (ctx.programa == ProgramaCarga::Entregas) {
        fila[ColArt::CantidadEquiv] = TextoNumero(r.pendiente);
    } else if (ctx.programa == ProgramaCarga::SoloReparto) {
        fila[ColArt::CantidadEquiv] = fila[ColArt::Cantidad];
    } else if (VC(fila, ColArt::CantidadEquiv) == Currency()) {
        fila[ColArt::CantidadEquiv] = Iguales(fila[ColArt::Unidad], fila[ColArt::UnidadEquiv]) ? T(linea, L("CANTIDAD"))
                                                                                              : T(linea, L("CANTIDADUD"));
    }
    // Unit price: a VAT-inclusive stored price of a condition-1 customer gives its amount
    // without VAT, converted or not.
    const Currency cot = fx.cotizacion;
    const bool sinIva = fx.condicionIva1 && !ctx.preciosFinales && M(linea, L("IMPORTE")) > M(linea, L("IMPORTE_S_IVA"));
    if (ctx.convertirMoneda)
        fila[ColArt::Importe] = TextoMoneda((sinIva ? M(linea, L("IMPORTE_S_IVA")) : M(linea, L("IMPORTE"))) * cot);
    else
        fila[ColArt::Importe] = sinIva ? T(linea, L("IMPORTE_S_IVA")) : T(linea, L("IMPORTE"));
    // Unit price with VAT, for letter B or final prices; an exempt (or unmarked) line has none.
    const LineaLeida::Valor& exento = F(linea, L("EXENTO"));
    if ((fx.letraB || ctx.preciosFinales) && !EsNulo(exento) && !Marca(exento)) {
        if (ctx.convertirMoneda) fila[ColArt::PrecioConIVA] = TextoMoneda(M(linea, L("IMPORTE")) * cot);
        else if (ctx.preciosFinales) fila[ColArt::PrecioConIVA] = TextoMoneda(M(linea, L("IMPORTE")) - M(linea, L("IMPUESTOS")));
        else fila[ColArt::PrecioConIVA] = T(linea, L("IMPORTE"));
    }
    if (!ctx.tipoCompras) {
        fila[ColArt::PorcDto] = T(linea, L("PORCDTO"));
        fila[ColArt::Lista] = T(linea, L("IDLISTA"));
        fila[ColArt::EnComodato] = fx.enComodato ? QStringLiteral("1") : QStringLiteral("0");
        if (ctx.pideDepositoEnCptes) fila[ColArt::Deposito] = T(linea, L("IDDEPOSITO"));
    }
}

}  // namespace

struct CeldasArticulo {
    bool hechas = false;
    // Its type's description, asked on the article's first line.
    bool conDescripcionTipo = false;
    QString descripcionTipo;
    QString idTipo, presentacion, pideSerie, perecedero, pideTalle, pideEquivalencia, pesable, codigoBarras,
        cuentaContable, codigoProveedor, tasaIva;
    bool usaLote = false;
    void Hace(const Registro& art) {
        idTipo = T(art, "IDTIPO");
        presentacion = T(art, "PRESENTACION");
        pideSerie = Flag(Marca(art, "USASERIE"));
        usaLote = Marca(art, "USALOTE");
        perecedero = Flag(Marca(art, "PERECEDERO"));
        pideTalle = Flag(Marca(art, "USATALLE"));
        pideEquivalencia = Flag(Marca(art, "PIDEEQUIVALENCIA"));
        pesable = Flag(Marca(art, "PESABLE"));
        codigoBarras = T(art, "CODIGOBARRA");
        cuentaContable = T(art, "CUENTACONTABLE");
        codigoProveedor = T(art, "CODIGOARTPROVEEDOR");
        tasaIva = T(art, "TASAIVA");
        hechas = true;
    }
};

std::shared_ptr<CeldasArticulo> LugarCeldasArticulo() { return std::make_shared<CeldasArticulo>(); }

namespace {

void Atributos(const ContextoCarga& ctx, const FijosCarga& fx, const LineaLeida& linea, const ArticuloLeido& a,
               ConsultasLinea& c, Celdas fila) {
    if (!a.encontrado) return;
    // An article's own cells are made on its first line where they can be kept.
    CeldasArticulo propias;
    CeldasArticulo& k = a.celdas ? *a.celdas : propias;
    if (!k.hechas) k.Hace(a.fila);
    if (!k.conDescripcionTipo) {
        k.descripcionTipo = c.DescripcionTipo(k.idTipo);
        k.conDescripcionTipo = true;
    }
    fila[ColArt::DescripcionTipo] = k.descripcionTipo;
    fila[ColArt::Presentacion] = k.presentacion;
    fila[ColArt::PideSerie] = k.pideSerie;
    fila[ColArt::PideLote] = Flag(k.usaLote || ctx.asignaLoteAuto);
    fila[ColArt::Perecedero] = k.perecedero;
    fila[ColArt::Coeficiente] = QStringLiteral("1");
    fila[ColArt::TipoCoeficiente] = QStringLiteral("*");
    fila[ColArt::PideTalle] = k.pideTalle;
    fila[ColArt::PideEquivalencia] = k.pideEquivalencia;
    fila[ColArt::Pesable] = k.pesable;
    fila[ColArt::CodigoBarras] = k.codigoBarras;
    fila[ColArt::CuentaContable] = k.cuentaContable;
    fila[ColArt::CodigoProveedor] = k.codigoProveedor;
    // A stored rate of 0 (or none) takes the default rate.
    const bool sinAlicuota = EsNulo(F(linea, L("ALICIVA")));
    const QString alicuota = sinAlicuota ? QStringLiteral("0") : T(linea, L("ALICIVA"));
    fila[ColArt::TasaIVA] = alicuota;
    if (sinAlicuota || MT(linea, L("ALICIVA")) == Currency()) {
        if (fx.tcNP && ctx.programa == ProgramaCarga::Principal) fila[ColArt::TasaIVA] = k.tasaIva;
        else fila[ColArt::TasaIVA] = vb::CStr(ctx.pivaGeneral);
    }
    if (fx.tcFP && fx.aNCFP) fila[ColArt::TasaIVA] = alicuota;
    fila[ColArt::PrecioAnterior] = T(linea, L("IMPORTE_S_IVA"));
}

void Montos(const ContextoCarga& ctx, const FijosCarga& fx, const LineaLeida& linea, ConsultasLinea& c,
            Celdas fila) {
    const bool base = !EsNulo(F(linea, L("IDUNIDADBASE"))) && !EsNulo(F(linea, L("IDUNIDAD"))) &&
                      !Iguales(T(linea, L("IDUNIDADBASE")), T(linea, L("IDUNIDAD")));
    if (ctx.tipoCompras) {
        if (!EsNulo(F(linea, L("PORCDTO")))) fila[ColArt::PorcDto] = T(linea, L("PORCDTO"));
        if (EsNulo(F(linea, L("EQUIV_UDBASE")))) fila[ColArt::Coeficiente] = QStringLiteral("1");
        else if (base) fila[ColArt::Coeficiente] = T(linea, L("EQUIV_UDBASE"));
    } else {
        if (EsNulo(F(linea, L("CANTIDADUD")))) {
            fila[ColArt::Coeficiente] = QStringLiteral("1");
        } else if (base) {
            fila[ColArt::Coeficiente] = T(linea, L("CANTIDADUD"));
            fila[ColArt::CantidadBase] = TextoMoneda(M(linea, L("CANTIDADUD")) * M(linea, L("CANTIDAD")));
        }
    }
    fila[ColArt::UnidadBase] = EsNulo(F(linea, L("IDUNIDADBASE"))) ? fila[ColArt::Unidad] : T(linea, L("IDUNIDADBASE"));
    if (!EsNulo(F(linea, L("PRESENTACION")))) fila[ColArt::Presentacion] = T(linea, L("PRESENTACION"));

    const Currency R = fx.cotizacion;
    const bool conv = ctx.convertirMoneda;
    const QString articulo = Crudo(linea, L("IDARTICULO"));
    if (conv) fila[ColArt::Costo] = TextoMoneda(M(linea, L("COSTO")) * R);
    else if (ctx.tipoCompras) fila[ColArt::Costo] = c.CostoArticulo(articulo).trimmed();
    else fila[ColArt::Costo] = T(linea, L("COSTO"));
    fila[ColArt::PrecioSinIVA] = conv ? TextoMoneda(M(linea, L("IMPORTE_S_IVA")) * R) : T(linea, L("IMPORTE_S_IVA"));
    fila[ColArt::Impuestos] = conv ? TextoMoneda(M(linea, L("IMPUESTOS")) * R) : T(linea, L("IMPUESTOS"));
    fila[ColArt::ITC] = conv ? TextoMoneda(M(linea, L("ITC")) * R) : T(linea, L("ITC"));
    if (!QStringView(fila[ColArt::PrecioConIVA]).trimmed().isEmpty())
        fila[ColArt::Total] = TextoNumero(Utilidades::ValorDoble(fila[ColArt::Cantidad]) *
                                          Utilidades::ValorDoble(fila[ColArt::PrecioConIVA]));
    else
        fila[ColArt::Total] = conv ? TextoMoneda(M(linea, L("TOTAL")) * R) : T(linea, L("TOTAL"));
    if (conv || ctx.tipoCompras) return;

    const auto cantidad = [&] { return M(linea, L("CANTIDAD")); };
    const auto totalFinal = [&] { return M(linea, L("TOTALFINAL")); };
    const auto total = [&] { return M(linea, L("TOTAL")); };
    if (!EsNulo(F(linea, L("IDLISTA")))) {
        const std::optional<bool> conIva = c.ListaConIva(articulo, Crudo(linea, L("IDLISTA")));
        fila[ColArt::ListaConIVA] = Flag(conIva.value_or(false));
        const bool facturaANota = fx.tcFC && fx.aNC;
        if (!facturaANota && ctx.preciosFinales && M(linea, L("IMPORTE_S_IVA")) == M(linea, L("IMPORTE")) &&
            std::llabs(totalFinal().crudo()) > std::llabs(total().crudo())) {
            fila[ColArt::Total] = T(linea, L("TOTALFINAL"));
            fila[ColArt::Importe] = FmtMoneda(totalFinal() / cantidad());
        }
    } else if (ctx.preciosFinales) {
        if (!T(linea, L("TOTALFINAL")).isEmpty()) {
            fila[ColArt::Total] = T(linea, L("TOTALFINAL"));
            if (total() > Currency()) {
                if (!(M(linea, L("PORCDTO")) > Currency())) fila[ColArt::Importe] = FmtMoneda(total() / cantidad());
            } else if (cantidad() > Currency()) {
                fila[ColArt::Importe] = FmtMoneda(totalFinal() / cantidad());
            } else {
                fila[ColArt::Importe] = FmtMoneda(totalFinal());
            }
        } else if (T(linea, L("TOTAL")).isEmpty() && fx.tcNP) {
            fila[ColArt::Total] = FmtMoneda(M(linea, L("IMPORTE")) * cantidad());
        }
    }
}

void Lotes(const ContextoCarga& ctx, const FijosCarga& fx, const LineaLeida& linea, const LineaCargada& r,
           ConsultasLinea& c, Celdas fila) {
    if (!fx.tcNP) {
        fila[ColArt::NroLote] = T(linea, L("NRO_LOTE"));
        if (fila[ColArt::Perecedero] == QLatin1String("-1") && ctx.tipoCompras && fila[ColArt::NroLote].trimmed().isEmpty())
            fila[ColArt::NroLote] = c.LoteStock(Utilidades::AjustaLargo(fila[ColArt::Codigo].trimmed(), 25));
        fila[ColArt::NroSerie] = T(linea, L("NRO_SERIE"));
        fila[ColArt::LoteAduana] = T(linea, L("CONTROLADOPOR"));
        fila[ColArt::LoteOrigen] = T(linea, L("IDORIGEN"));
    }
    fila[ColArt::EsExento] = Flag(Marca(linea, L("EXENTO")));
    const double q = Utilidades::ValorDoble(fila[ColArt::Cantidad]);
    const auto conImpuestos = [&] {
        return TextoNumero(VC(fila, ColArt::Total).ToDouble() + q * VC(fila, ColArt::Impuestos).ToDouble() +
                           q * VC(fila, ColArt::ITC).ToDouble());
    };
    if (!ctx.tipoCompras) {
        if (M(linea, L("ALICIVA")) > Currency()) fila[ColArt::TasaIVA] = T(linea, L("ALICIVA"));
        fila[ColArt::TotalFinal] = ctx.preciosFinales ? TextoMoneda(VC(fila, ColArt::Total)) : conImpuestos();
    } else {
        if (!EsNulo(F(linea, L("PRECIO_LISTA"))))
            fila[ColArt::ImporteListaCargado] = ctx.convertirMoneda
                                                    ? TextoMoneda(M(linea, L("PRECIO_LISTA")) * fx.cotizacion)
                                                    : T(linea, L("PRECIO_LISTA"));
        fila[ColArt::TotalFinal] = fx.tcFCC ? T(linea, L("TOTAL")) : conImpuestos();
        fila[ColArt::CodigoProveedorCargado] = Crudo(linea, L("CODIGOARTPROVEEDOR"));
        const Currency internos = VC(fila, ColArt::Cantidad) * VC(fila, ColArt::Impuestos);
        fila[ColArt::TotalImpInternos] = TextoMoneda(internos);
        fila[ColArt::TotalSinImpInternos] = TextoMoneda(VC(fila, ColArt::TotalFinal) - internos);
    }
    const double resto = ctx.programa == ProgramaCarga::Entregas ? r.pendiente : D(linea, L("CANTIDAD")) - r.usada;
    fila[ColArt::RestoPorAplicar] = TextoNumero(resto);
    fila[kClaveOrigen] = fx.clave;
}

void Medidas(const ContextoCarga& ctx, const LineaLeida& linea, const Registro& cabecera, ConsultasLinea& c,
             LineaCargada& r, Celdas fila) {
    QString m = c.PideMedidas(Crudo(linea, L("IDARTICULO"))).trimmed();
    if (m.isEmpty()) m = QStringLiteral("FALSO");
    const bool pide = ValorBooleano(m, true);
    fila[ColArt::PideMedidas] = pide ? QStringLiteral("1") : QStringLiteral("0");
    if (pide) {
        fila[ColArt::Espesor] = T(linea, L("ESPESOR"));
        fila[ColArt::Ancho] = T(linea, L("ANCHO"));
        fila[ColArt::UnidadCargada] = T(linea, L("IDUNIDAD"));
        if (fila[ColArt::Unidad].compare(ctx.madTiras, Qt::CaseInsensitive) == 0 && !ctx.madTiras.isEmpty())
            fila[ColArt::Coeficiente] = T(linea, L("EQUIV_UDBASE"));
        else
            r.celdasOcultas << ColArt::Coeficiente;
    } else {
        r.celdasOcultas << ColArt::Espesor << ColArt::Ancho << ColArt::Coeficiente;
    }
    fila[ColArt::UnidadPrecio] = T(linea, L("UD_PR"));
    fila[ColArt::ImporteUnidadPrecio] = ctx.convertirMoneda ? TextoMoneda(M(linea, L("IMPORTE_UD")) * M(cabecera, "COTIZACION"))
                                                            : T(linea, L("IMPORTE_UD"));
}

}  // namespace

struct Registro::Nombres {
    QHash<QString, int> lugares;   // name -> its first column
    quint64 serie = 0;             // tells this table from any made before it
    // The place of each of a line's fields, as `lugares` gives it (-1: none).
    std::array<int, kCamposLinea.size()> deLinea;
    Nombres() : serie(Siguiente()) { deLinea.fill(-1); }
    explicit Nombres(const QStringList& campos) : Nombres() {
        lugares.reserve(campos.size());
        for (int i = 0; i < campos.size(); ++i) {
            QString nombre = campos[i].toUpper();
            // A name met twice is the first column of that name.
            if (!lugares.contains(nombre)) lugares.insert(std::move(nombre), i);
        }
        for (std::size_t c = 0; c < kCamposLinea.size(); ++c) deLinea[c] = lugares.value(NombreDeLinea(c), -1);
        UbicaCamposDeLinea();
    }
    // A name added at place `i`.
    void Agrega(const QString& nombre, int i) {
        lugares.insert(nombre, i);
        for (std::size_t c = 0; c < kCamposLinea.size(); ++c)
            if (nombre == NombreDeLinea(c)) deLinea[c] = i;
        UbicaCamposDeLinea();
    }
    static QLatin1String NombreDeLinea(std::size_t c) {
        return QLatin1String(kCamposLinea[c].data(), qsizetype(kCamposLinea[c].size()));
    }
    // Per column, the line's field whose place it is (-1: none), for a walk along a row.
    std::vector<signed char> campoEnColumna;
    void UbicaCamposDeLinea() {
        int columnas = 0;
        for (int lugar : deLinea) columnas = std::max(columnas, lugar + 1);
        campoEnColumna.assign(std::size_t(columnas), -1);
        for (std::size_t c = 0; c < kCamposLinea.size(); ++c)
            if (deLinea[c] >= 0) campoEnColumna[std::size_t(deLinea[c])] = static_cast<signed char>(c);
    }
    static quint64 Siguiente() {
        static std::atomic<quint64> n{0};
        return ++n;
    }
};

namespace {

// The table of names of a recordset's fields in capitals. The rows of one read share their
// list of names, so the table is made once per read: the list kept here holds its data alive,
// and the same data means the same names.
const std::shared_ptr<const Registro::Nombres>& NombresEnMayusculas(const QStringList& campos) {
    thread_local QStringList ultimos;
    thread_local std::shared_ptr<const Registro::Nombres> nombres;
    if (!nombres || campos.constData() != ultimos.constData() || campos.size() != ultimos.size()) {
        ultimos = campos;
        nombres = std::make_shared<const Registro::Nombres>(campos);
    }
    return nombres;
}

}  // namespace

int Registro::Lugar(const QString& nombre) const { return nombres_ ? nombres_->lugares.value(nombre, -1) : -1; }

const QVariant& Registro::En(int i) const {
    static const QVariant nulo;
    if (leida_) return i >= 0 && i < leida_->Columnas() ? leida_->Valor(i) : nulo;
    return i >= 0 && i < valores_.size() ? valores_[i] : nulo;
}

QVariant Registro::value(const QString& nombre) const { return En(Lugar(nombre)); }

QVariant& Registro::operator[](const QString& nombre) {
    // A row that changes holds its own values.
    if (leida_) {
        valores_ = leida_->Valores();
        leida_.reset();
    }
    int i = Lugar(nombre);
    if (i < 0) {
        // A name of its own: the row stops sharing the read's table.
        auto propia = nombres_ ? std::make_shared<Nombres>(*nombres_) : std::make_shared<Nombres>();
        propia->serie = Nombres::Siguiente();
        i = static_cast<int>(valores_.size());
        propia->Agrega(nombre, i);
        nombres_ = std::move(propia);
    }
    if (i >= valores_.size()) valores_.resize(i + 1);
    return valores_[i];
}

void LineaLeida::Toma(const Registro& r) {
    // What the last line made is written over as this line's fields are made.
    hechos_ = 0;
    fila_ = r;
    datos_ = nullptr;
    columna_ = 0;
    if (r.leida_ && r.nombres_ && r.leida_->Inicio(datos_, pos_)) {
        // The walk goes no further than the row's columns.
        columnas_ = std::min(int(r.nombres_->campoEnColumna.size()), r.leida_->Columnas());
    }
}

void LineaLeida::Hace(int n) const {
    Valor& v = valores_[std::size_t(n)];
    hechos_ |= quint64(1) << n;
    deRepetido_[std::size_t(n)] = nullptr;
    const int lugar = fila_.nombres_ ? fila_.nombres_->deLinea[std::size_t(n)] : -1;
    if (lugar < 0) {
        v.tipo = Valor::Ausente;
        return;
    }
    if (!datos_ || lugar >= columnas_) return HaceDeValor(v, lugar);
    // On along the row to the field, noting where the line's fields on the way start (the
    // walk's place held apart from the object, where the bytes read cannot change it).
    const signed char* campos = fila_.nombres_->campoEnColumna.data();
    size_t pos = pos_;
    int columna = columna_;
    for (; columna <= lugar; ++columna) {
        const int campo = campos[columna];
        if (campo >= 0) inicio_[std::size_t(campo)] = pos;
        FilaLeida::Pasa(datos_, pos);
    }
    pos_ = pos;
    columna_ = columna;
    const VistaValor w = fila_.leida_->Vista(datos_, inicio_[std::size_t(n)], lugar);
    switch (w.clase) {
        case VistaValor::Nulo: v.tipo = Valor::Nulo; return;
        case VistaValor::Entero: v.tipo = Valor::Entero; v.entero = w.entero; return;
        case VistaValor::Real: v.tipo = Valor::Real; v.real = w.real; return;
        case VistaValor::Texto: return HaceTexto(n, v, w.bytes);
        case VistaValor::Otro: return HaceDeValor(v, lugar);
    }
}

void LineaLeida::HaceTexto(int n, Valor& v, QByteArrayView bytes) const {
    v.tipo = Valor::Texto;
    const qsizetype largo = bytes.size();
    std::unique_ptr<Repetidos>& tabla = repetidos_[std::size_t(n)];
    if (largo > Repetido::kLargo || (tabla && tabla->sinGuardar)) {
        v.texto = QString::fromUtf8(bytes);
        return;
    }
    if (!tabla) tabla = std::make_unique<Repetidos>();
    const quint32 mezcla = MezclaDeBytes(bytes.data(), std::size_t(largo));
    if (Repetido* u = tabla->Busca(bytes.data(), int(largo), mezcla)) {
        ++tabla->repetidos;
        // The line before's very text mostly: taken again, two counts of its users would change.
        if (!MismoTexto(v.texto, u->texto)) v.texto = u->texto;
        deRepetido_[std::size_t(n)] = u;
        return;
    }
    v.texto = QString::fromUtf8(bytes);
    // After a hundred lines of a field none of whose texts came again, its texts are made
    // without keeping them (a line's description, say).
    if (++tabla->nuevos == 100 && tabla->repetidos == 0) {
        tabla = std::make_unique<Repetidos>();
        tabla->sinGuardar = true;
        return;
    }
    deRepetido_[std::size_t(n)] = tabla->Guarda(bytes.data(), int(largo), mezcla, v.texto);
}

void LineaLeida::HaceDeValor(Valor& v, int lugar) const {
    // As the row gives it, sorted into the plain forms where it is one of them.
    const QVariant& q = fila_.En(lugar);
    const QVariant::Private& d = q.data_ptr();
    if (!d.typeInterface()) {
        v.tipo = Valor::Ausente;
    } else if (De<QString>(q)) {
        v.tipo = d.is_null ? Valor::Nulo : Valor::Texto;
        if (!d.is_null) v.texto = *static_cast<const QString*>(q.constData());
    } else if (De<qlonglong>(q) && !d.is_null) {
        v.tipo = Valor::Entero;
        v.entero = *static_cast<const qlonglong*>(q.constData());
    } else if (De<double>(q) && !d.is_null) {
        v.tipo = Valor::Real;
        v.real = *static_cast<const double*>(q.constData());
    } else {
        v.tipo = Valor::Otro;
        v.otro = q;
    }
}

QVariant LineaLeida::Variante(const Valor& v) {
    switch (v.tipo) {
        case Valor::Ausente: return {};
        case Valor::Nulo: {
            // Null as the reader gives it.
            static const QVariant nulo{QMetaType::fromType<QString>()};
            return nulo;
        }
        case Valor::Entero: return qlonglong(v.entero);
        case Valor::Real: return v.real;
        case Valor::Texto: return v.texto;
        case Valor::Otro: return v.otro;
    }
    return {};
}

QVariant LineaLeida::Variante(CampoLinea campo) const { return Variante((*this)[campo]); }

bool LineaLeida::EsNulo(const Valor& v) {
    switch (v.tipo) {
        case Valor::Ausente: case Valor::Nulo: return true;
        case Valor::Otro: return ::EsNulo(v.otro);
        default: return false;
    }
}

QString LineaLeida::Texto(CampoLinea campo) const { return CrudoDe((*this)[campo]); }

QString LineaLeida::Recortado(CampoLinea campo) const {
    const Valor& v = (*this)[campo];
    if (Repetido* u = deRepetido_[std::size_t(campo.numero)]) {
        if (!u->conRecortado) {
            u->recortado = TextoRecortado(v);
            u->conRecortado = true;
        }
        return u->recortado;
    }
    return TextoRecortado(v);
}

LineaLeida::Repetido* LineaLeida::Repetidos::Busca(const char* bytes, int largo, quint32 mezcla) {
    if (lugares_.empty()) return nullptr;
    const std::size_t mascara = lugares_.size() - 1;
    for (std::size_t i = mezcla & mascara;; i = (i + 1) & mascara) {
        Repetido& u = lugares_[i];
        if (u.largo < 0) return nullptr;
        if (u.mezcla == mezcla && u.largo == largo && std::memcmp(u.bytes, bytes, std::size_t(largo)) == 0) return &u;
    }
}

LineaLeida::Repetido* LineaLeida::Repetidos::Guarda(const char* bytes, int largo, quint32 mezcla, const QString& texto) {
    if (usados_ >= kMaximo) return nullptr;
    // Half full at most: a look ends soon at a free place.
    if (2 * (usados_ + 1) > int(lugares_.size())) {
        std::vector<Repetido> antes(std::max<std::size_t>(16, 2 * lugares_.size()));
        antes.swap(lugares_);
        const std::size_t mascara = lugares_.size() - 1;
        for (Repetido& u : antes) {
            if (u.largo < 0) continue;
            std::size_t i = u.mezcla & mascara;
            while (lugares_[i].largo >= 0) i = (i + 1) & mascara;
            lugares_[i] = std::move(u);
        }
    }
    const std::size_t mascara = lugares_.size() - 1;
    std::size_t i = mezcla & mascara;
    while (lugares_[i].largo >= 0) i = (i + 1) & mascara;
    Repetido& u = lugares_[i];
    u.mezcla = mezcla;
    u.largo = static_cast<signed char>(largo);
    std::memcpy(u.bytes, bytes, std::size_t(largo));
    u.texto = texto;
    ++usados_;
    return &u;
}

const QVariant& CampoDe(const Registro& r, const char* nombre) {
    if (!r.nombres_) return r.En(-1);
    // Names come as literals: the place of a literal in a table is kept by the literal's address
    // and the table's serial, in a small table where a clash only overwrites an entry. Each slot
    // keeps two, the newest first: two fields of a line that fall in one slot (which ones changes
    // with every read) do not push each other out on every line.
    struct Lugar {
        const char* nombre = nullptr;
        quint64 serie = 0;
        int lugar = -1;
    };
    thread_local std::array<Lugar, 1024> lugares;
    thread_local QHash<const char*, QString> mayusculas;
    const quint64 serie = r.nombres_->serie;
    const quint64 mezcla = (reinterpret_cast<quintptr>(nombre) ^ serie * 0xC2B2AE3D27D4EB4Full) * 0x9E3779B97F4A7C15ull;
    Lugar* par = &lugares[(mezcla >> 55) * 2];
    // A row as read answers straight from its place (an invalid value outside it, as En).
    if (par[0].nombre == nombre && par[0].serie == serie) return r.leida_ ? r.leida_->Valor(par[0].lugar) : r.En(par[0].lugar);
    if (par[1].nombre == nombre && par[1].serie == serie) return r.leida_ ? r.leida_->Valor(par[1].lugar) : r.En(par[1].lugar);
    auto it = mayusculas.constFind(nombre);
    if (it == mayusculas.cend()) it = mayusculas.insert(nombre, QString::fromLatin1(nombre).toUpper());
    par[1] = par[0];
    par[0] = {nombre, serie, r.Lugar(*it)};
    return r.En(par[0].lugar);
}

Registro RegistroDe(const Recordset& rs) {
    const QStringList& campos = rs.Campos();
    if (campos.isEmpty()) return {};
    // A row not reached yet stays as read: a line's step asks for about half of its fields.
    if (std::shared_ptr<const FilaLeida> leida = rs.FilaSinLeer()) {
        if (leida->Columnas() == 0) return {};
        return Registro(NombresEnMayusculas(campos), std::move(leida));
    }
    QVector<QVariant> valores = rs.Valores();
    if (valores.isEmpty()) return {};
    // The row's values are shared with the recordset, each field found by its place.
    return Registro(NombresEnMayusculas(campos), std::move(valores));
}

QString NombreProgramaEntregas() { return QStringLiteral("Zelquor_ENTREGAS"); }

ProgramaCarga ProgramaActual() {
    const QString nombre = identidad::NombreArchivoPrograma();
    if (nombre.compare(QLatin1String("ZelquorMain"), Qt::CaseInsensitive) == 0) return ProgramaCarga::Principal;
    if (nombre.compare(QLatin1String("Zelquor_SOLOREPARTO"), Qt::CaseInsensitive) == 0) return ProgramaCarga::SoloReparto;
    if (nombre.compare(NombreProgramaEntregas(), Qt::CaseInsensitive) == 0) return ProgramaCarga::Entregas;
    return ProgramaCarga::Otro;
}

QString TextoNumero(double valor) { return vb::CStr(valor); }

FijosCarga FijosDeCarga(const ContextoCarga& ctx, const Registro& cabecera) {
    FijosCarga f;
    f.tcRM = Es(ctx.tc, "RM");
    f.tcNP = Es(ctx.tc, "NP");
    f.tcFP = Es(ctx.tc, "FP");
    f.tcFC = Es(ctx.tc, "FC");
    f.tcPR = Es(ctx.tc, "PR");
    f.tcFCC = Es(ctx.tc, "FCC");
    f.tcFactura = Utilidades::EstaEnLista(ctx.tc.trimmed(), kFacturas);
    f.aFC = Es(ctx.cpteDestino, "FC");
    f.aNC = Es(ctx.cpteDestino, "NC");
    f.aNCFP = Es(ctx.cpteDestino, "NCFP");
    f.aFP = Es(ctx.cpteDestino, "FP");
    f.letraB = Es(ctx.letraCliente, "B");
    f.hayReparto = !EsNulo(F(cabecera, "IDREPARTO"));
    f.reparto = D(cabecera, "IDREPARTO");
    f.cotizacion = M(cabecera, "COTIZACION");
    const QString condicion = T(cabecera, "CONDICIONIVA");
    f.condicionIva1 = Es(condicion, "1");
    f.condicionIva3 = Es(condicion, "3");
    f.enComodato = T(cabecera, "ENCOMODATO") == QLatin1String("1");
    f.clave = ctx.sucNroLetra.trimmed();
    return f;
}

LineaCargada CargaLineaArticulo(const ContextoCarga& ctx, const Registro& linea, const Registro& cabecera,
                                ConsultasLinea& consultas, QVector<QString>& fila) {
    return CargaLineaArticulo(ctx, FijosDeCarga(ctx, cabecera), LineaLeida(linea), cabecera, consultas, fila);
}

LineaCargada CargaLineaArticulo(const ContextoCarga& ctx, const FijosCarga& fx, const LineaLeida& linea,
                                const Registro& cabecera, ConsultasLinea& consultas, QVector<QString>& fila) {
    LineaCargada r;
    if (fila.size() < ColArt::Cantidad_Columnas) fila.resize(ColArt::Cantidad_Columnas);
    const double Q = D(linea, L("CANTIDAD"));
    Cantidades(ctx, fx, linea, consultas, Q, r);
    r.articulo = consultas.Articulo(Utilidades::AjustaLargo(T(linea, L("IDARTICULO")), 25));
    if (r.articulo.encontrado && r.articulo.otraUnidadNegocio && !fx.aFP && !fx.aNCFP) {
        r.descartada = true;
        return r;
    }
    fila[ColArt::Codigo] = T(linea, L("IDARTICULO"));
    fila[ColArt::Descripcion] = T(linea, L("DESCRIPCION"));
    const bool kilos = ReglaKilos(ctx, linea);
    fila[ColArt::Unidad] = kilos ? T(linea, L("IDUNIDADBASE")) : T(linea, L("IDUNIDAD"));
    fila[ColArt::UnidadCargada] = T(linea, L("IDUNIDAD"));
    fila[ColArt::SecuenciaOrigen] = T(linea, L("SECUENCIA"));
    if (ctx.entregadoMostrador && !ctx.tipoCompras) fila[ColArt::Entregado] = T(linea, L("ENTREGADOMOSTRADOR"));
    Cantidad(ctx, fx, linea, Q, r, kilos, fila);
    Articulo(ctx, fx, linea, r, fila);
    Atributos(ctx, fx, linea, r.articulo, consultas, fila);
    // A total worked out from the price with VAT is already the quantity's.
    const bool totalDelPrecio = !QStringView(fila[ColArt::PrecioConIVA]).trimmed().isEmpty();
    Montos(ctx, fx, linea, consultas, fila);
    if (!kilos && !totalDelPrecio) TotalDeSuCantidad(fila, Q);
    Lotes(ctx, fx, linea, r, consultas, fila);
    if (!ctx.tipoCompras && ctx.maderera) Medidas(ctx, linea, cabecera, consultas, r, fila);
    return r;
}

void CierraLineaArticulo(const ContextoCarga& ctx, const Registro& linea, const Registro& cabecera,
                         const LineaCargada& cargada, ConsultasLinea& consultas, QVector<QString>& fila) {
    CierraLineaArticulo(ctx, FijosDeCarga(ctx, cabecera), LineaLeida(linea), cabecera, cargada, consultas, fila);
}

void CierraLineaArticulo(const ContextoCarga& ctx, const FijosCarga& fx, const LineaLeida& linea, const Registro&,
                         const LineaCargada& cargada, ConsultasLinea& consultas, QVector<QString>& fila) {
    if (fila.size() < ColArt::Cantidad_Columnas) fila.resize(ColArt::Cantidad_Columnas);
    fila[ColArt::CantBl] = ReglaKilos(ctx, linea) ? Crudo(linea, L("EQUIV_UDBASE")) : Crudo(linea, L("CANT_BL"));
    fila[ColArt::CantKg] = Crudo(linea, L("CANT_KG"));
    fila[ColArt::CantM3] = Crudo(linea, L("CANT_M3"));
    const Registro& art = cargada.articulo.fila;
    if (fx.aFP || fx.aNCFP) {
        const QString a = T(art, "DESCRIPABREV");
        if (a.compare(QLatin1String("PROFORMA"), Qt::CaseInsensitive) == 0)
            fila[ColArt::EsExento] = QStringLiteral("1");
        else if (a.size() > 8 && a.left(8).compare(QLatin1String("PROFORMA"), Qt::CaseInsensitive) == 0)
            fila[ColArt::TasaIVA] = a.mid(8);
    }
    if (fx.condicionIva3 && T(art, "PROCEDENCIA").compare(QLatin1String("EXENTO LEY"), Qt::CaseInsensitive) == 0)
        fila[ColArt::EsExento] = QStringLiteral("1");
    if (Es(T(linea, L("TC")), "NP") && VC(fila, ColArt::Costo) == Currency())
        fila[ColArt::Costo] = consultas.CostoArticulo(Crudo(linea, L("IDARTICULO"))).trimmed();
}

void CargaLineaStock(const Registro& m, QVector<QString>& fila) {
    if (fila.size() < ColArt::Cantidad_Columnas) fila.resize(ColArt::Cantidad_Columnas);
    fila[ColArt::Codigo] = T(m, "IDARTICULO");
    fila[ColArt::Descripcion] = T(m, "DESCRIPCION");
    fila[ColArt::Unidad] = T(m, "IDUNIDAD");
    fila[ColArt::UnidadCargada] = T(m, "IDUNIDAD");
    fila[ColArt::SecuenciaOrigen] = T(m, "SECUENCIA");
    const Currency q = M(m, "CANTIDAD");
    fila[ColArt::Cantidad] = TextoMoneda(q < Currency() ? -q : q);
    fila[ColArt::CantBl] = Crudo(m, "CANT_BL");
    fila[ColArt::CantKg] = Crudo(m, "CANT_KG");
    fila[ColArt::CantM3] = Crudo(m, "CANT_M3");
}

namespace {

// The first earlier row whose given cells equal the last row's; -1 when none, or for the code "*".
int FilaIgual(const FlexGrid& g, int r, std::initializer_list<int> columnas) {
    const auto txt = [&](int f, int c) { return g.TextMatrix(f, c).trimmed(); };
    if (txt(r, ColArt::Codigo) == QLatin1String("*")) return -1;
    for (int f = 1; f <= g.Rows() - 2; ++f) {
        bool igual = true;
        for (int c : columnas) igual = igual && txt(f, c).compare(txt(r, c), Qt::CaseInsensitive) == 0;
        if (igual) return f;
    }
    return -1;
}

void QuitaFila(FlexGrid& g, int r) {
    if (r == g.Rows() - 1) g.SetRows(g.Rows() - 1);
    else g.RemoveItem(r);
}

}  // namespace

int FusionaLineaIgual(FlexGrid& g, int r) {
    const int i = FilaIgual(g, r, {ColArt::Codigo, ColArt::Unidad, ColArt::Espesor, ColArt::Ancho, ColArt::ImporteUnidadPrecio});
    if (i < 0) return -1;
    const auto V = [&](int f, int c) { return Utilidades::ValorMoneda(g.TextMatrix(f, c)); };
    const auto Dd = [&](int f, int c) { return Utilidades::ValorDoble(g.TextMatrix(f, c)); };
    const Currency qi = V(i, ColArt::Cantidad), qr = V(r, ColArt::Cantidad);
    const Currency S = qi + qr;
    if (S == Currency()) return -1;
    const double di = Dd(i, ColArt::Cantidad), dr = Dd(r, ColArt::Cantidad);
    const double largo = (Dd(i, ColArt::Coeficiente) * di + Dd(r, ColArt::Coeficiente) * dr) / (di + dr);
    // Unit values weighted by each row's own quantity.
    const auto pondera = [&](int c) { return (V(i, c) * qi + V(r, c) * qr) / S; };
    const Currency W = pondera(ColArt::Importe);
    QHash<int, QString> nuevas;
    nuevas[ColArt::Coeficiente] = TextoNumero(largo);
    nuevas[ColArt::LargoAnterior] = vb::CStr(Utilidades::ValorMoneda(nuevas[ColArt::Coeficiente]));
    nuevas[ColArt::CantidadEquiv] = vb::CStr(V(r, ColArt::CantidadEquiv) + V(i, ColArt::CantidadEquiv));
    nuevas[ColArt::Cantidad] = vb::CStr(S);
    nuevas[ColArt::Importe] = vb::CStr(W);
    nuevas[ColArt::Total] = vb::CStr(V(i, ColArt::Total) + V(r, ColArt::Total));
    for (int c : {ColArt::Costo, ColArt::Impuestos, ColArt::ITC}) nuevas[c] = vb::CStr(pondera(c));
    nuevas[ColArt::TotalFinal] = vb::CStr(V(i, ColArt::TotalFinal) + V(r, ColArt::TotalFinal));
    nuevas[ColArt::PrecioSinIVA] = vb::CStr(W);
    for (auto it = nuevas.cbegin(); it != nuevas.cend(); ++it) g.SetTextMatrix(i, it.key(), it.value());
    QuitaFila(g, r);
    return i;
}

int FusionaLineaPendiente(FlexGrid& g, int r) {
    const int i = FilaIgual(g, r, {ColArt::Codigo, ColArt::Unidad});
    if (i < 0) return -1;
    const auto V = [&](int f, int c) { return Utilidades::ValorMoneda(g.TextMatrix(f, c)); };
    const Currency qi = V(i, ColArt::Cantidad), qr = V(r, ColArt::Cantidad);
    const Currency S = qi + qr;
    if (S == Currency()) return -1;
    const auto pondera = [&](int c) { return (V(i, c) * qi + V(r, c) * qr) / S; };
    QHash<int, QString> nuevas;
    nuevas[ColArt::Coeficiente] = FmtMoneda(pondera(ColArt::Coeficiente));
    nuevas[ColArt::CantidadEquiv] = vb::CStr(V(i, ColArt::CantidadEquiv) + V(r, ColArt::CantidadEquiv));
    nuevas[ColArt::Cantidad] = vb::CStr(S);
    nuevas[ColArt::Importe] = FmtMoneda(pondera(ColArt::Importe));
    nuevas[ColArt::PrecioSinIVA] = FmtMoneda(pondera(ColArt::PrecioSinIVA));
    nuevas[ColArt::Total] = vb::CStr(V(i, ColArt::Total) + V(r, ColArt::Total));
    nuevas[ColArt::TotalFinal] = vb::CStr(V(i, ColArt::TotalFinal) + V(r, ColArt::TotalFinal));
    for (auto it = nuevas.cbegin(); it != nuevas.cend(); ++it) g.SetTextMatrix(i, it.key(), it.value());
    QuitaFila(g, r);
    return i;
}

LineaCargada CargaLineaPendiente(const ContextoCarga& ctx, bool inicializar, const Registro& registro,
                                 const Registro& cab, ConsultasLinea& c, QVector<QString>& fila) {
    const LineaLeida linea(registro);
    LineaCargada r;
    if (fila.size() < ColArt::Cantidad_Columnas) fila.resize(ColArt::Cantidad_Columnas);
    const QString tc = ctx.tc.trimmed();
    const QString articulo = T(linea, L("IDARTICULO"));
    const double Q = D(linea, L("CANTIDAD"));
    // Used quantity: what moved with the trips, or what later documents applied.
    const bool marcaReparto = !EsNulo(F(cab, "IDREPARTO")) && D(cab, "IDREPARTO") == -1;
    double U = 0;
    if ((Es(tc, "RM") || Es(tc, "NP")) && ctx.entregaParcialRemito && !ctx.compras) {
        if (marcaReparto) {
            double entregado = 0;
            double P = c.PendienteReparto(articulo, Q, entregado);
            if (!(Q < 0 && Es(tc, "RM") && P == 0)) U = Q - std::min(P, Q);
        } else {
            U = c.CantidadAplicada(articulo);
        }
    } else if (!ctx.compras && marcaReparto) {
        double entregado = 0;
        U = Q - std::min(c.PendienteReparto(articulo, Q, entregado), Q);
    }
    r.usada = U;
    fila[ColArt::Codigo] = articulo;
    fila[ColArt::Descripcion] = T(linea, L("DESCRIPCION"));
    fila[ColArt::Unidad] = T(linea, L("IDUNIDAD"));
    fila[ColArt::UnidadCargada] = T(linea, L("IDUNIDAD"));
    fila[ColArt::Deposito] = T(linea, L("IDDEPOSITO"));
    if (ctx.negar) {
        fila[ColArt::Cantidad] = TextoNumero(-(Q - U));
    } else {
        fila[ColArt::Cantidad] = TextoNumero(Q - U);
        if (Utilidades::ValorMoneda(fila[ColArt::Cantidad]) < Currency() && !(Q < 0 && Es(tc, "RM") && U == 0))
            fila[ColArt::Cantidad] = QStringLiteral("0");
    }
    fila[ColArt::UnidadEquiv] = T(linea, L("IDUNIDADBASE"));
    fila[ColArt::CantidadEquiv] = T(linea, L("CANTIDADUD"));
    const Currency R = M(cab, "COTIZACION");
    const bool conv = ctx.convertirMoneda;
    const auto valor = [&](CampoLinea campo) { return conv ? TextoMoneda(M(linea, campo) * R) : T(linea, campo); };
    fila[ColArt::Importe] = valor(L("IMPORTE"));
    const LineaLeida::Valor& exento = F(linea, L("EXENTO"));
    if (!EsNulo(exento) && !Marca(exento) && Es(ctx.letraCliente, "B")) fila[ColArt::PrecioConIVA] = valor(L("IMPORTE"));
    if (!ctx.tipoCompras) {
        fila[ColArt::PorcDto] = T(linea, L("PORCDTO"));
        fila[ColArt::Lista] = T(linea, L("IDLISTA"));
        fila[ColArt::EnComodato] = T(cab, "ENCOMODATO") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    }
    r.articulo = c.Articulo(Utilidades::AjustaLargo(articulo, 25));
    if (r.articulo.encontrado && !r.articulo.otraUnidadNegocio) {
        const Registro& art = r.articulo.fila;
        fila[ColArt::DescripcionTipo] = c.DescripcionTipo(T(art, "IDTIPO"));
        fila[ColArt::Presentacion] = T(art, "PRESENTACION");
        fila[ColArt::EsExento] = Flag(Marca(art, "EXENTO"));
        fila[ColArt::PideSerie] = Flag(Marca(art, "USASERIE"));
        fila[ColArt::PideLote] = Flag(Marca(art, "USALOTE"));
        if (ctx.asignaLoteAuto) {
            fila[ColArt::PideLote] = QStringLiteral("-1");
            // An article outside stock control asks for no lot; the window reads this mark as such.
            if (!EsNulo(F(art, "NO_CONTROLA_STOCK")) && Marca(art, "NO_CONTROLA_STOCK")) fila[ColArt::PideLote] = QStringLiteral("-0");
        }
        fila[ColArt::Perecedero] = Flag(Marca(art, "PERECEDERO"));
        fila[ColArt::TipoCoeficiente] = QStringLiteral("*");
        fila[ColArt::PideTalle] = Flag(Marca(art, "USATALLE"));
        fila[ColArt::Pesable] = Flag(Marca(art, "PESABLE"));
        fila[ColArt::CodigoBarras] = T(art, "CODIGOBARRA");
        fila[ColArt::CuentaContable] = T(art, "CUENTACONTABLE");
    }
    fila[ColArt::Coeficiente] = EsNulo(F(linea, L("EQUIV_UDBASE"))) ? QStringLiteral("1") : T(linea, L("EQUIV_UDBASE"));
    fila[ColArt::UnidadBase] = EsNulo(F(linea, L("IDUNIDADBASE"))) ? fila[ColArt::Unidad] : T(linea, L("IDUNIDADBASE"));
    if (!EsNulo(F(linea, L("PRESENTACION")))) fila[ColArt::Presentacion] = T(linea, L("PRESENTACION"));
    fila[ColArt::Costo] = valor(L("COSTO"));
    fila[ColArt::PrecioSinIVA] = valor(L("IMPORTE_S_IVA"));
    fila[ColArt::Impuestos] = valor(L("IMPUESTOS"));
    fila[ColArt::ITC] = valor(L("ITC"));
    fila[ColArt::Total] = valor(L("TOTAL"));
    if (!conv && !EsNulo(F(linea, L("IDLISTA")))) {
        fila[ColArt::ListaConIVA] = Flag(c.ListaConIva(Crudo(linea, L("IDARTICULO")), Crudo(linea, L("IDLISTA"))).value_or(false));
        if (fila[ColArt::ListaConIVA] == QLatin1String("-1") && M(linea, L("IMPORTE_S_IVA")) == M(linea, L("IMPORTE")) &&
            M(linea, L("TOTALFINAL")) > M(linea, L("TOTAL")) && !ctx.tipoCompras) {
            fila[ColArt::Total] = T(linea, L("TOTALFINAL"));
            fila[ColArt::Importe] = FmtMoneda(M(linea, L("TOTALFINAL")) / M(linea, L("CANTIDAD")));
        }
    }
    if (!Es(tc, "NP")) {
        fila[ColArt::NroLote] = T(linea, L("NRO_LOTE"));
        fila[ColArt::NroSerie] = T(linea, L("NRO_SERIE"));
        fila[ColArt::LoteAduana] = T(linea, L("CONTROLADOPOR"));
        fila[ColArt::LoteOrigen] = T(linea, L("IDORIGEN"));
    }
    fila[ColArt::EsExento] = Flag(Marca(linea, L("EXENTO")));
    const double q = Utilidades::ValorDoble(fila[ColArt::Cantidad]);
    TotalDeSuCantidad(fila, Q);
    const QString conInternos = TextoNumero(VC(fila, ColArt::Total).ToDouble() + q * VC(fila, ColArt::Impuestos).ToDouble());
    if (!ctx.tipoCompras) {
        fila[ColArt::TasaIVA] = T(linea, L("ALICIVA"));
        fila[ColArt::TotalFinal] = conInternos;
    } else {
        if (!EsNulo(F(linea, L("PRECIO_LISTA")))) fila[ColArt::ImporteListaCargado] = valor(L("PRECIO_LISTA"));
        fila[ColArt::TotalFinal] = conInternos;
        fila[ColArt::CodigoProveedorCargado] = Crudo(linea, L("CODIGOARTPROVEEDOR"));
    }
    fila[ColArt::RestoPorAplicar] = TextoNumero(Q - U);
    fila[kClaveOrigen] = ctx.sucNroLetra.trimmed();
    if (inicializar) Medidas(ctx, linea, cab, c, r, fila);
    return r;
}
