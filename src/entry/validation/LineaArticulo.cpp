#include "entry/validation/LineaArticulo.h"

#include "access/Configuracion.h"
#include "entry/startup/Suplentes.h"
#include "entry/validation/CampoEntrada.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "pricing/clsTotales.h"
#include "stock/Equivalencias.h"

namespace {
bool EsSiCfg(const char* clave) { return IgualTexto(Cfg(QString::fromLatin1(clave)).trimmed(), QStringLiteral("SI")); }
QString Logico(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

clsTotales& EstadoArticulo::Totales() {
    if (totalesVentana) return *totalesVentana;
    if (!totales) totales = std::make_shared<clsTotales>();
    return *totales;
}

ServiciosLinea& EstadoArticulo::Servicios() {
    if (!servicios) servicios = std::make_shared<ServiciosLinea>();
    return *servicios;
}

void LeeAjustesArticulo(EstadoArticulo& a, const QString& CondicionIvaEmpresa) {
    a.FacturaSoloNPPreparadas = EsSiCfg("FacturaNPPreparadas");
    const QString c = CondicionIvaEmpresa.trimmed();
    a.TasaIvaGeneral = (c == u"5" || c == u"7") ? 0 : Utilidades::ValorMoneda(Cfg(QStringLiteral("PIVA"))).ToDouble();
    a.TipoEnDescripcion = EsSiCfg("UsaTipoArtEnDescripcionDeArt");
    a.PresentacionEnDescripcion =
        !IgualTexto(Cfg(QStringLiteral("UsaPresentacionEnDescripcionDeArt")).trimmed(), QStringLiteral("NO"));
    a.DescuentoAutomatico = EsSiCfg("DescuentoRecAuto");
    a.UsaPreciosFinales = EsSiCfg("PreciosFinales");
    a.UsaRobaIvaProforma = EsSiCfg("RobaIvaProforma");
    a.NoFacturaSinStock = EsSiCfg("NoFacturaSinStock");
    a.LoteAutomaticoIngreso = EsSiCfg("AsignacionAutomaticaDeLoteING");
    a.CostoConIva = EsSiCfg("MaestroArticuloCostoConIVA");
}

// ---- the least forms of the window's routines ----

bool ServiciosLinea::ValidaArticulosRemito(VentanaValidacion&, const QString& codigo, const QString& IdAplicado,
                                           QString&) {
    suplentes::Anota(QStringLiteral("ValidaArticulosRemito"), {codigo, IdAplicado});
    return true;
}
void ServiciosLinea::establecerDescuento(VentanaValidacion&, const QString& codigo) {
    suplentes::Anota(QStringLiteral("establecerDescuento"), {codigo});
}
void ServiciosLinea::MuestraMarca(VentanaValidacion&) { suplentes::Anota(QStringLiteral("MuestraMarca"), {}); }
bool ServiciosLinea::RecalculaLineaArticulo(VentanaValidacion&, bool LargoAnterior, CampoEntrada*, const QString& campo) {
    suplentes::Anota(QStringLiteral("RecalculaLineaArticulo"), {Logico(LargoAnterior), campo});
    return true;
}
bool ServiciosLinea::CalculaMedidasMaderera(VentanaValidacion&, bool LargoAnterior) {
    suplentes::Anota(QStringLiteral("CalculaMedidasMaderera"), {Logico(LargoAnterior)});
    return true;
}
void ServiciosLinea::CopiaDatosArticuloRepetido(VentanaValidacion&, const QString& codigo, int fila) {
    suplentes::Anota(QStringLiteral("CopiaDatosArticuloRepetido"), {codigo, QString::number(fila)});
}
void ServiciosLinea::AsignaStockMinMaxDeposito(VentanaValidacion&, bool flag) {
    suplentes::Anota(QStringLiteral("AsignaStockMinMaxDeposito"), {Logico(flag)});
}
void ServiciosLinea::CargaDatosImagen(VentanaValidacion&, const QString& codigo, bool Revalidando) {
    suplentes::Anota(QStringLiteral("frmDatosImagen.cargarArticulo"), {codigo, Logico(Revalidando)});
}
void ServiciosLinea::CalculaCantidadEquivalente(VentanaValidacion&) {
    suplentes::Anota(QStringLiteral("CalculaCantidadEquivalente"), {});
}
bool ServiciosLinea::RepartoPorRemito(VentanaValidacion&) {
    suplentes::Anota(QStringLiteral("RepartoPorRemito"), {});
    return false;
}
bool ServiciosLinea::AltaArticulo(VentanaValidacion&, const QString& codigo, QString& CodArtNuevo) {
    // The item creation window is not built yet: it closes without a new article.
    suplentes::Anota(QStringLiteral("FrmArtAlta"), {codigo});
    CodArtNuevo.clear();
    return false;
}
void ServiciosLinea::AnalizaPrecioForzado(VentanaValidacion&, QString& Mensaje) {
    Mensaje.clear();
    suplentes::Anota(QStringLiteral("AnalizaPrecioForzado"), {});
}
void ServiciosLinea::RecalculaUnidadesGrilla(FlexGrid& grilla) { ::RecalculaUnidadesGrilla(grilla); }
