#include "pricing/clsTotales.h"

#include <QCoreApplication>
#include <QLabel>
#include <cmath>
#include <utility>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/ManejaError.h"
#include "access/ModValores.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/LineasTotales.h"
#include "pricing/ManejoPasos.h"
#include "pricing/ReglasIVA.h"
#include "routines/ModAgentesRetencion.h"
#include "routines/ModArticulos.h"
#include "routines/ModFormatos.h"

using precios::M;

namespace programas {
QStringList& CompraEntrada() {
    static QStringList l{QStringLiteral("ZelquorCompras")};
    return l;
}
QStringList& PuntoDeVenta() {
    static QStringList l{QStringLiteral("ZelquorMostrador"), QStringLiteral("ZelquorMostradorFE")};
    return l;
}
QStringList& MaestroYEditor() {
    static QStringList l = ProgramasMaestroArticulos() + QStringList{QStringLiteral("ZelquorEditorDatos"),
                                                                     QStringLiteral("ZelquorEditorDatos2")};
    return l;
}
bool Es(const QStringList& nombres) {
    const QString propio = identidad::NombreArchivoPrograma();
    for (const QString& n : nombres)
        if (propio.compare(n, Qt::CaseInsensitive) == 0) return true;
    return false;
}
}  // namespace programas

namespace {
Currency VM(const QString& t) { return Utilidades::ValorMoneda(t); }
bool Si(const QString& clave) { return EsSI(Cfg(clave)); }
QString TasaTexto(float tasa) { return FmtMoneda(vb::CStrSng(tasa), -1); }
// The row's cells as the grid holds them (one per column): taken whole, shared until changed.
precios::Celdas LeeFila(const FlexGrid* g, int fila) {
    if (g->Cols() == 0) return {};
    return g->TextosFila(fila);
}
// The routine's row back into the grid: only the cells it changed are written.
void EscribeFila(FlexGrid* g, int fila, const precios::Celdas& c) {
    if (!c.isEmpty()) g->SetTextosFila(fila, c);
}
}  // namespace

clsTotales::clsTotales() {
    mClasePrecioOferta = vb::CInt(vb::Val(Cfg(QStringLiteral("ClasePrecioOferta"))));
    mOfertaCantidadPrecioUnitario = Si(QStringLiteral("OfertaCantidadPrecioUnitario"));
    mOfertaPorDescuento = Si(QStringLiteral("OfertaPorDescuento"));
    VerAlicIVA();
    mClase2ConIVA = Si(QStringLiteral("Clase2ConIVA"));
    mMaestroArticuloConIVA = Si(QStringLiteral("MaestroArticuloConIVA"));
    mCompraSoloLoDeLista = Si(QStringLiteral("CompraSoloLoDeLista"));
    mPreciosFinales = Si(QStringLiteral("PreciosFinales"));
    mPreciosFinalesPerc = Si(QStringLiteral("PreciosFinalesPerc"));
    mPreciosFinalesNeto = Si(QStringLiteral("PreciosFinalesNeto"));
    if (programas::Es(programas::CompraEntrada())) mPreciosFinales = false;
    if (programas::Es(programas::PuntoDeVenta())) mPreciosFinales = true;
    mCompraImporteListaBruto = Si(QStringLiteral("CompraImporteListaBruto"));
    MpNombreEfectivo.clear();
    MpNombreTarjeta.clear();
}

clsTotales::~clsTotales() {
    // A lent window outlives this object: the next one gets it as new, as its own would be.
    if (ventana_.use_count() > 1) DescargaVentana();
}

VentanaTotales* clsTotales::FrmMvVTotales() {
    if (!ventana_) ventana_ = mVentanaPrestada ? mVentanaPrestada() : nullptr;
    if (!ventana_) ventana_ = NuevaVentanaTotales();
    ventana_->mUsuario = this;
    return ventana_.get();
}

bool clsTotales::VentanaCargada() const { return ventana_ && ventana_->mUsuario == this; }

void clsTotales::DescargaVentana() {
    // The next document gets the window as new; one another object took since is left alone.
    if (!VentanaCargada()) return;
    ventana_->Reinicia();
    ventana_->mUsuario = nullptr;
}

void clsTotales::Inicializa() {
    VerAlicIVA();
    mDescuento = mDescuento1 = mDescuento2 = mDescuento3 = 0;
    for (Currency* c : {&mImporteFCAnticipo, &mImporteDescuento, &mImporteDescuento1, &mImporteDescuento2,
                        &mImporteDescuento3, &mNetoNOGravadoInsumos, &mSubtotal, &mImporteIVA, &mImporteIVARec,
                        &mImporteIVA2, &mImporteIVA3, &mImporteNetoDelIVA, &mImporteNetoDelIVA1, &mImporteNetoDelIVA2,
                        &mImporteNetoDelIVA3, &mImporteIVAInsumos, &mImporteIVAOtros, &mPercepcionIVA,
                        &mPercepcionOTRAS, &mPercepcionIBrutos, &mPercepcionGanancias, &mRetencionGanancias,
                        &mImpuestoInterno, &mImpuestoITC, &mNetoGravado, &mNetoNoGravado, &mTotal, &mServiciosSinIVA,
                        &mRepuestosSinIVA, &mOtrosSinIVA, &mTotalM3, &mTotalBL, &mTotalKG})
        *c = Currency{};
    mCtaPercepcionesOTRAS.clear();
}

void clsTotales::VerAlicIVA() {
    mCondicionIvaEmpresa = Cfg(QStringLiteral("CONDIVAEMPRESA"));
    const auto lee = [this] {
        gAlicIVA = VM(Cfg(QStringLiteral("PIVA"))).ToDouble();
        gAlicIvaRec = VM(Cfg(QStringLiteral("PIVARec"))).ToDouble();
    };
    lee();
    const double cond = vb::Val(mCondicionIvaEmpresa);
    if (cond == 5 || cond == 7) {
        gAlicIVA = gAlicIvaRec = 0;
        if (programas::Es(programas::CompraEntrada())) lee();
    } else {
        lee();
    }
}

double clsTotales::ImporteIVA(Currency Importe, double TasaIVA) { return precios::ImporteIVA(Importe, TasaIVA, gAlicIVA); }

Currency clsTotales::ImporteIVAREC(Currency Importe, Currency AlicuotaIREC) {
    return precios::ImporteIVAREC(Importe, AlicuotaIREC, FrmMvVTotales()->pCondicionIVA, gAlicIvaRec);
}

Currency clsTotales::ImportePercep5329() { return Currency{}; }

Currency clsTotales::ImporteConIva(Currency Importe, double Alic) { return precios::ImporteConIva(Importe, Alic); }
Currency clsTotales::ImporteSinAlicIva(Currency Importe, double Alic) { return precios::ImporteSinAlicIva(Importe, Alic); }
Currency clsTotales::ImportePorcentajeDto(Currency Importe, double PorcDto) {
    return precios::ImportePorcentajeDto(Importe, PorcDto);
}
Currency clsTotales::ImporteMenosPorcDto(Currency Importe, double PorcDto) {
    return precios::ImporteMenosPorcDto(Importe, PorcDto);
}

Currency clsTotales::ImporteSinIvaSegunLetra(Currency Importe, PorRef<QString> Letra, bool Exento, bool ClienteExento,
                                             double Alic) {
    VerAlicIVA();
    return precios::ImporteSinIvaSegunLetra(Importe, *Letra, Exento, ClienteExento, Alic,
                                            {gAlicIVA, mPreciosFinales, mPreciosFinalesNeto});
}

Currency clsTotales::ImporteConIvaSegunLetra(Currency Importe, const QString& Letra, bool Exento, bool ClienteExentoIVA,
                                             double Alic) {
    return precios::ImporteConIvaSegunLetra(Importe, Letra, Exento, ClienteExentoIVA, Alic, gAlicIVA);
}

void clsTotales::TotalizaLineaArticulos(FlexGrid* MSFlexGrid2, long Linea, PorRef<QString> Letra, const QString&,
                                        bool TotalFinal, const QVariant&, bool EsExentoDeIvaArticulos, bool Redondear,
                                        const QString& TC, const QVariant& RobaIvaProforma) {
    precios::OpcionesLineaArticulo o;
    o.letra = *Letra;
    o.totalFinal = TotalFinal;
    o.exentoCliente = EsExentoDeIvaArticulos;
    o.redondear = Redondear;
    o.tc = TC;
    o.robaIvaProforma = ValorBooleano(RobaIvaProforma.toString(), true);
    o.alicIVA = gAlicIVA;
    o.preciosFinales = mPreciosFinales;
    o.preciosFinalesNeto = mPreciosFinalesNeto;
    o.maderera = gMaderera;
    const int fila = int(Linea);
    if (linea_.abierta && linea_.grilla == MSFlexGrid2 && linea_.fila == fila) {
        // The line is being checked: the next check reads its prices, its totals come once.
        precios::Celdas c = LeeFila(MSFlexGrid2, fila);
        precios::PreciosLineaArticulos(c, o, precios::EjecutorConManejo(QStringLiteral("TotalizarLineaArticulos")));
        for (int col : {ColArt::Importe, ColArt::PrecioSinIVA})
            if (col < c.size()) MSFlexGrid2->SetTextMatrix(fila, col, c[col]);
        linea_.pedida = o;
    } else {
        TotalizaLinea(MSFlexGrid2, fila, o);
    }
    // The routine's own copy of the letter ends as "B" for "C" and in the B mode.
    if (precios::EsLetra(Letra->trimmed(), "C") || (!precios::EsLetraBoC(Letra->trimmed()) && mPreciosFinales))
        *Letra = QStringLiteral("B");
}

void clsTotales::TotalizaLineaTareas(FlexGrid* MSFlexGrid1, long Linea, const QString& Letra, const QString& IDTAREA,
                                     bool TotalFinal, bool EsExentoDeIvaServicios) {
    precios::OpcionesLineaTarea o{Letra, TotalFinal, EsExentoDeIvaServicios, gAlicIVA};
    const auto exento = [&] {
        QString sql = QStringLiteral("SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE IDTAREA = ") +
                      gDB().SQLValue(Utilidades::AjustaLargo(IDTAREA.trimmed(), 4));
        Recordset rs;
        gDB().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        return ValorBooleano(rs.Texto(QStringLiteral("Exento")), false);
    };
    precios::Celdas c = LeeFila(MSFlexGrid1, int(Linea));
    precios::TotalizaLineaTareas(c, o, exento, precios::EjecutorConManejo(QStringLiteral("TotalizaLineaTareas")));
    EscribeFila(MSFlexGrid1, int(Linea), c);
}

void clsTotales::TotalizaLineaOtrosConceptos(FlexGrid* MSFlexGrid3, long Linea, const QString&, bool TotalFinal,
                                             const QVariant&, bool ExentoIva) {
    precios::Celdas c = LeeFila(MSFlexGrid3, int(Linea));
    precios::TotalizaLineaOtrosConceptos(c, TotalFinal, ExentoIva, gAlicIVA,
                                         precios::EjecutorConManejo(QStringLiteral("TotalizaLineaOtrosConceptos")));
    EscribeFila(MSFlexGrid3, int(Linea), c);
}

Currency clsTotales::ObtieneImporte(FlexGrid* g1, FlexGrid* g2, FlexGrid* g3, const QString& CondivaCliente,
                                    const QString& Letra, const QString& IDPercIB, const QString& IdPercIVA,
                                    bool ExIvaServicios, bool ExIvaArticulos, bool ExIvaOtros) {
    const auto totaliza = [=, this] {
        Totalizar(g1, g2, g3, CondivaCliente, Letra, ExIvaServicios, ExIvaArticulos, ExIvaOtros, false,
                  QStringLiteral("NOENVIADO"), QString(), true, IDPercIB, IdPercIVA, false, QString(), QString(), false);
    };
    if (diferido_.abiertos > 0) diferido_.totaliza = totaliza;
    else totaliza();
    return mTotal;
}

clsTotales::TotalAlFinal::TotalAlFinal(clsTotales& t) : t_(t) { ++t_.diferido_.abiertos; }

clsTotales::TotalAlFinal::~TotalAlFinal() {
    // A walk left by an error still leaves the total it changed worked out, if it can be.
    try {
        Cierra();
    } catch (...) {
    }
}

bool clsTotales::TotalAlFinal::Cierra() {
    if (!abierto_) return false;
    abierto_ = false;
    if (--t_.diferido_.abiertos > 0) return false;
    // Taken whole: the next walk starts with nothing held and nowhere to show.
    const Diferido d = std::exchange(t_.diferido_, Diferido{});
    if (d.totaliza) d.totaliza();
    if (d.muestra) t_.MuestraImporte(vb::CStr(t_.mTotal), d.barra, d.etiqueta, d.neto);
    return bool(d.totaliza);
}

void clsTotales::TotalizaLinea(FlexGrid* g, int fila, const precios::OpcionesLineaArticulo& o) {
    ++lineasTotalizadas_;
    precios::Celdas c = LeeFila(g, fila);
    precios::TotalizaLineaArticulos(c, o, precios::EjecutorConManejo(QStringLiteral("TotalizarLineaArticulos")));
    EscribeFila(g, fila, c);
}

clsTotales::LineaAlFinal::LineaAlFinal(clsTotales& t, FlexGrid* g, int fila) : t_(t) {
    if (t_.linea_.abierta || !g) return;
    t_.linea_ = Linea{true, g, fila, std::nullopt};
    propia_ = true;
}

clsTotales::LineaAlFinal::~LineaAlFinal() {
    // A check left by an error still leaves the line it changed totalled, if it can be.
    try {
        Cierra();
    } catch (...) {
    }
}

bool clsTotales::LineaAlFinal::Cierra() {
    if (!propia_) return false;
    propia_ = false;
    const Linea l = std::exchange(t_.linea_, Linea{});
    if (!l.pedida || !l.grilla || l.fila < 0 || l.fila >= l.grilla->Rows()) return false;
    t_.TotalizaLinea(l.grilla, l.fila, *l.pedida);
    return true;
}

Currency clsTotales::ObtieneImporteNeto(FlexGrid* g1, FlexGrid* g2, FlexGrid* g3, const QString& CondivaCliente,
                                        const QString& Letra, const QString& IDPercIB, const QString& IdPercIVA,
                                        bool ExIvaServicios, bool ExIvaArticulos, bool ExIvaOtros) {
    Totalizar(g1, g2, g3, CondivaCliente, Letra, ExIvaServicios, ExIvaArticulos, ExIvaOtros, false,
              QStringLiteral("NOENVIADO"), QString(), true, IDPercIB, IdPercIVA, false, QString(), QString(), false);
    return mNetoGravado.Mas(mNetoNoGravado);
}

Currency clsTotales::ImporteProporcionalPercep(FlexGrid* g1, FlexGrid* g2, FlexGrid* g3) {
    const Currency suma = mPercepcionOTRAS.Mas(mPercepcionIVA).Mas(mPercepcionIBrutos).Mas(mRetencionGanancias)
                              .Mas(mPercepcionGanancias);
    if (suma == Currency{}) return Currency{};
    int cuenta = 0;
    const auto cuentaEn = [&](FlexGrid* g, int col) {
        if (!g) return;
        for (int r = 1; r < g->Rows(); ++r)
            if (VM(g->TextMatrix(r, col)) > Currency{}) ++cuenta;
    };
    cuentaEn(g1, ColTarea::Total);
    cuentaEn(g2, ColArt::Total);
    cuentaEn(g3, ColOtro::Importe);
    return precios::ImporteProporcionalPercep(suma, cuenta);
}

void clsTotales::EliminaRecargoTjt(FlexGrid* MSFlexGrid3) {
    if (!MSFlexGrid3) return;
    QString cuenta;
    try {
        cuenta = Cfg(QStringLiteral("CtaRecargo")).trimmed();
    } catch (...) {
    }
    if (cuenta.isEmpty()) cuenta = QStringLiteral("43101");
    for (int r = 1; r < MSFlexGrid3->Rows(); ++r) {
        try {
            if (MSFlexGrid3->TextMatrix(r, ColOtro::Cuenta).trimmed().compare(cuenta, Qt::CaseInsensitive) != 0) continue;
            for (int c = 0; c < MSFlexGrid3->Cols(); ++c) MSFlexGrid3->SetTextMatrix(r, c, QString());
        } catch (...) {
        }
    }
}

void clsTotales::MuestraImporte(const QString& Importe, BarraEstadoPaneles* StatB, QLabel* LblBlack, const QString& Neto) {
    if (diferido_.abiertos > 0) {
        diferido_.muestra = true;
        diferido_.barra = StatB;
        if (LblBlack) diferido_.etiqueta = LblBlack;
        diferido_.neto = Neto;
        return;
    }
    if (StatB && StatB->CantidadPaneles() > 0) {
        const int n = StatB->CantidadPaneles();
        const int posTotal = Neto.trimmed().isEmpty() ? n : n - 1;
        const QString total = FmtMoneda(Importe, -1);
        if (QLabel* p = StatB->PanelEn(posTotal)) p->setText(total);
        for (int i = 1; i <= n; ++i) {
            QLabel* p = StatB->PanelEn(i);
            if (!p) continue;
            const QString clave = p->objectName();
            if (clave.compare(QLatin1String("M3"), Qt::CaseInsensitive) == 0)
                p->setText(QStringLiteral("M3: ") + FmtMoneda(mTotalM3, -1));
            else if (clave.compare(QLatin1String("BL"), Qt::CaseInsensitive) == 0)
                p->setText(QStringLiteral("BL: ") + FmtMoneda(mTotalBL, -1));
            else if (clave.compare(QLatin1String("KG"), Qt::CaseInsensitive) == 0)
                p->setText(QStringLiteral("KG: ") + FmtMoneda(mTotalKG, -1));
            else if (clave.compare(QLatin1String("NETO"), Qt::CaseInsensitive) == 0)
                p->setText(QStringLiteral("NETO: ") + FmtMoneda(Neto, -1));
        }
        if (QLabel* p = StatB->PanelEn(posTotal)) p->setText(total);
    }
    if (LblBlack) LblBlack->setText(FmtMoneda(Importe, 2, true));
}

std::optional<precios::FilaPercepcion> clsTotales::FilaPercepcion(const QString& codigo) {
    const QString clave = Utilidades::AjustaLargo(codigo.trimmed(), 4);
    auto it = percepciones_.find(clave);
    if (it != percepciones_.end()) return *it;
    QString sql = QStringLiteral("Select * from V_Ta_Percepcion  with(nolock)  where IdPercepcion = ") +
                  gDB().SQLValue(clave);
    Recordset rs;
    gDB().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    ++lecturasPercepcion_;
    std::optional<precios::FilaPercepcion> fila;
    if (!rs.Eof()) {
        fila = precios::FilaPercepcion{Utilidades::ValorDoble(rs.Texto(QStringLiteral("Percepcion"))),
                                       VM(rs.Texto(QStringLiteral("MinimoNoImponible"))),
                                       rs.Texto(QStringLiteral("CIVA_Excluir3"))};
    }
    gDB().CierraRecordset(rs);
    percepciones_.insert(clave, fila);
    return fila;
}

precios::Acumulados clsTotales::Acumula(const precios::Grillas& g, const precios::ContextoTotales& x, bool completa) {
    incremental_.Fija(g, x);
    if (completa) {
        return precios::PasadaCompleta(g, x, [] { QCoreApplication::processEvents(); });
    }
    return incremental_.Obtiene();
}

void clsTotales::Totalizar(FlexGrid* g1, FlexGrid* g2, FlexGrid* g3, const QString& CondivaCliente,
                           const QString& Letra, bool ExIvaServicios, bool ExIvaArticulos, bool ExIvaOtros,
                           bool MuestraFormTotales, const QString&, const QString&, bool SoloTotalizar,
                           const QString& IDPercIB, const QString& IdPercIVA, bool Totalmanual, const QString& TcCtrol,
                           const QString& Sucursal, bool TotalizaTarjeta) {
    ++totalizaciones_;
    precios::Acumulados a;
    int L = -1;
    bool fin = false;
    const auto R = [&](Currency x) { return precios::Redondeado(x, L); };
    const auto R1 = [](Currency x) { return precios::Redondeado(x, -1); };
    QList<precios::Paso> pasos;
    pasos << [&] {
        mTotalM3 = mTotalBL = mTotalKG = Currency{};
        mPorcentajeRetGan = mPorcentajeRetIB = mPorcentajeRetIVA = Currency{};
        mImporteIVAInsumos = mImporteIVAOtros = Currency{};
        mImprimirRecibo = false;
        if (MuestraFormTotales) mTienePagos = false;
        FrmMvVTotales()->apTC = apTC;
        FrmMvVTotales()->apCpte = apCpte;
        FrmMvVTotales()->pCondicionIVA = CondivaCliente;
    };
    pasos << [&] {
        precios::ContextoTotales x;
        x.alicIVA = gAlicIVA;
        x.alicIVARec = gAlicIvaRec;
        x.mAlicIVARec = mAlicIVARec;
        x.condicionCliente = CondivaCliente;
        x.letra = Letra;
        x.exIvaServicios = ExIvaServicios;
        x.exIvaArticulos = ExIvaArticulos;
        x.exIvaOtros = ExIvaOtros;
        x.preciosFinales = mPreciosFinales;
        x.preciosFinalesNeto = mPreciosFinalesNeto;
        x.preciosFinalesPerc = mPreciosFinalesPerc;
        x.conM3 = !gUnidadMedidaM3.trimmed().isEmpty();
        x.conBL = !gUnidadMedidaBL.trimmed().isEmpty();
        x.conKG = !gUnidadMedidaKG.trimmed().isEmpty();
        x.ctaRecargo = Cfg(QStringLiteral("CtaRecargo")).trimmed();
        if (x.ctaRecargo.isEmpty()) x.ctaRecargo = QStringLiteral("43101");
        a = Acumula({g1, g2, g3}, x, !SoloTotalizar || TotalizaTarjeta);
        mTotalM3 = a.m3;
        mTotalBL = a.bl;
        mTotalKG = a.kg;
        mImporteIVAInsumos = a.ivaInsumos;
        mImporteIVAOtros = a.ivaOtros;
    };
    pasos << [&] {
        precios::EntradaPercepciones e;
        e.calculaIVA = !IdPercIVA.trimmed().isEmpty() && EsAgenteRetencionGanancias();
        if (e.calculaIVA) e.filaIVA = FilaPercepcion(IdPercIVA);
        e.calculaIB = !IDPercIB.trimmed().isEmpty() && EsAgenteRetencion();
        if (e.calculaIB) e.filaIB = FilaPercepcion(IDPercIB);
        e.alicuotaIIBBOnLine = gAlicuotaIIBBOnLine;
        e.sucursal = Sucursal;
        e.puntoVentaRentas = Cfg(QStringLiteral("PuntoVentaRentas"));
        e.alicIVA = gAlicIVA;
        e.preciosFinales = mPreciosFinales;
        e.preciosFinalesPerc = mPreciosFinalesPerc;
        const precios::SalidaPercepciones s = precios::Percepciones(a, e);
        mTotal = s.total;
        if (s.fijaPorcIVA) mPorcentajeRetIVA = s.porcentajeRetIVA;
        if (s.fijaPorcIB) mPorcentajeRetIB = s.porcentajeRetIB;
    };
    pasos << [&] {
        if (!SoloTotalizar && !TotalizaTarjeta) return;
        mTotal = R1(a.iva.Mas(a.ivaRec).Mas(a.gravado).Mas(a.noGravado).Mas(a.percIB).Mas(a.percIVA).Mas(a.impInt)
                        .Mas(a.itc));
        mServiciosSinIVA = R1(a.sinIva[0]);
        mRepuestosSinIVA = R1(a.sinIva[1]);
        mOtrosSinIVA = R1(a.sinIva[2]);
        mAlicIVA = TasaTexto(a.franjas[0].tasa);
        mTotalDebitos = mTotal;
        mNetoGravado = a.gravado;
        mNetoNoGravado = a.noGravado;
        if (SoloTotalizar) fin = true;
        else mTotalCobrarComanda = mTotal;
    };
    pasos << [&] {
        if (fin) return;
        L = precios::DecimalesPorLetra(Letra);
        VentanaTotales& w = *FrmMvVTotales();
        w.pIdPercepIVA = IdPercIVA;
        w.pIdPercepIB = IDPercIB;
        w.pesModificacion = mEsModificacion;
        w.pTotalManual = Totalmanual;
        w.pParcial = R(a.parcial);
        w.pImpuestoInterno = R(a.impInt);
        w.pimpuestoITC = R(a.itc);
        w.pNetoGravado = R(a.gravado);
        w.pNetoGravado1 = R(a.franjas[0].base);
        w.pNetoGravado2 = R(a.franjas[1].base);
        w.pNetoGravado3 = R(a.franjas[2].base);
        w.pNetoNoGravado = R(a.noGravado);
        w.pCondicionIVA = CondivaCliente;
        w.pAlicIVA = TasaTexto(a.franjas[0].tasa);
        w.pAlicIVA2 = TasaTexto(a.franjas[1].tasa);
        w.pAlicIVA3 = TasaTexto(a.franjas[2].tasa);
        w.pImporteIVA = R(a.franjas[0].iva);
        w.pImporteIVARec = R(a.ivaRec);
        w.pImporteIVA2 = R(a.franjas[1].iva);
        w.pImporteIVA3 = R(a.franjas[2].iva);
        w.pImporteFCAnticipo = R1(mImporteFCAnticipo);
        const auto dto = [&](double d) { return Utilidades::ValorDoble(FmtMoneda(vb::CStr(d), L)); };
        w.pDescuento = dto(mDescuento);
        w.pDescuento1 = dto(mDescuento1);
        w.pDescuento2 = dto(mDescuento2);
        w.pDescuento3 = dto(mDescuento3);
        w.pServiciosSinIVA = R1(a.sinIva[0]);
        w.pRepuestosSinIVA = R1(a.sinIva[1]);
        w.pOtrosSinIVA = R1(a.sinIva[2]);
        w.pNoHabilitarMediosDePago = mNoMostrarMediosDePago;
        w.pEsProveedores = mEsProveedores;
        w.pEsFacturaContado = mEsFacturaContado;
        w.pTieneTasaIVADiferencial = false;
        w.pImporteIvaServicios = a.ivaGrid[0];
        w.pNetoGravadoServicios = a.gravadoGrid[0];
        w.pNetoNOGravadoServicios = a.noGravadoGrid[0];
        w.pImporteIvaInsumos = a.ivaGrid[1];
        w.pNetoGravadoInsumos = a.gravadoGrid[1];
        w.pNetoNOGravadoInsumos = a.noGravadoGrid[1];
        mNetoNOGravadoInsumos = a.noGravadoGrid[1];
        w.pImporteIvaOtrosC = a.ivaGrid[2];
        w.pNetoGravadoOtrosC = a.gravadoGrid[2];
        w.pNetoNOGravadoOtrosC = a.noGravadoGrid[2];
        w.pTotalCobrarComanda = mTotalCobrarComanda > Currency{} ? mTotalCobrarComanda : Currency{};
        w.pCotizacion = mCotizacion;
        w.pPercepcionIVA = a.percIVA;
        w.pPercepcionIBrutos = a.percIB;
        w.pOtrosConceptos = g3;
        w.pPresionaImprimir = mPresionaImprimir;
        w.pPideCorreo = mPideCorreo;
        w.pAgregoRecargo = mAgregoRecargo;
        w.pFechaCpte = mFechaCpte;
        w.pCampoCabecera = mCampoCabecera;
        w.pCobrosPendientes = mCobrosPendientes;
    };
    pasos << [&] {
        if (fin) return;
        VentanaTotales& w = *FrmMvVTotales();
        if (MuestraFormTotales) {
            const auto habilita = [&w](bool h) {
                // The tabs' discounts are discounts too: the same right opens them.
                for (const char* campo : {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2",
                                          "PorcentDescuento1", "PorcentDescuento2", "PorcentDescuento3"})
                    w.HabilitaCampo(QString::fromLatin1(campo), h);
            };
            Recordset rs;
            // The discount right belongs to a user of the user table; nobody else holds it.
            if (!gUsuarioLogeado.isEmpty() && gDB().ExisteEnTabla(QStringLiteral("TA_Usuarios"), gUsuarioLogeado,
                                                                   QStringLiteral("Nombre"), &rs, 8, QString(), true)) {
                const QVariant v = rs.Campo(QStringLiteral("V_Descuentos"));
                if (v.isValid() && !v.isNull()) habilita(ValorBooleano(Utilidades::ValorCampoTexto(v), false));
            } else {
                habilita(false);
            }
            if (mOcultarTotales) {
                w.OcultaSolapaTotales();
                w.CalcularTotales(true, true);
                w.InicializaGrids();
                w.MediosPagoDefault();
            }
            w.pTotalCobrarComanda = mTotalCobrarComanda;
            w.pTotal = mTotalCobrarComanda;
            w.YaPaso = true;
            w.TcCtrol = TcCtrol;
            w.pTipoCpte = TcCtrol;
            w.pModoPedido = mModoPedido;
            w.PEnControladorFiscal = PEnControladorFiscal;
            if (TotalizaTarjeta) {
                Aceptar = true;
            } else {
                w.Show();
                Aceptar = w.pAcepto;
            }
        } else {
            w.ObtieneTotales(false);
            Aceptar = true;
        }
    };
    pasos << [&] {
        if (fin || !Aceptar) return;
        VentanaTotales& w = *FrmMvVTotales();
        mDescuento = w.pDescuento;
        mDescuento1 = w.pDescuento1;
        mDescuento2 = w.pDescuento2;
        mDescuento3 = w.pDescuento3;
        mNoTrasladarDtoACosto = ValorBooleano(w.ChkNoPasarACosto(), true);
        scCuotas = w.scCuotas;
        esSolicitudCredito = w.esSolicitudCredito;
        scImporte = w.scImporte;
        mImporteFCAnticipo = R(w.pImporteFCAnticipo);
        mImporteDescuento = R(w.pImporteDescuento);
        mImporteDescuento1 = R(w.pImporteDescuento1);
        mImporteDescuento2 = R(w.pImporteDescuento2);
        mImporteDescuento3 = R(w.pImporteDescuento3);
        mSubtotal = R(w.pSubtotal);
        mAlicIVA = w.pAlicIVA;
        mAlicIVARec = w.pAlicIVARec;
        mAlicIVA2 = w.pAlicIVA2;
        mAlicIVA3 = w.pAlicIVA3;
        mImporteIVA = R(w.pImporteIVA);
        mImporteIVARec = R(w.pImporteIVARec);
        mImporteIVA2 = R(w.pImporteIVA2);
        mImporteIVA3 = R(w.pImporteIVA3);
        mImporteNetoDelIVA = R(w.pNetoGravado);
        mImporteNetoDelIVA1 = R(w.pNetoGravado1);
        mImporteNetoDelIVA2 = R(w.pNetoGravado2);
        mImporteNetoDelIVA3 = R(w.pNetoGravado3);
        mNetoGravado1CDto = R(w.pNetoGravado1CDto);
        mNetoGravado2CDto = R(w.pNetoGravado2CDto);
        mNetoGravado3CDto = R(w.pNetoGravado3CDto);
        mCtaPercepcionesOTRAS = w.pCtaPercepcionesOtras;
        mPercepcionIVA = R(w.pPercepcionIVA);
        mPercepcionOTRAS = R(w.pPercepcionOTRAS);
        mPercepcionIBrutos = R(R1(w.pPercepcionIBrutos));
        mPercepcionGanancias = R(R1(w.pPercepcionGan));
        mImpuestoInterno = R(w.pImpuestoInterno);
        mImpuestoITC = R(w.pimpuestoITC);
        mNetoGravado = R(w.pNetoGravado);
        mNetoNoGravado = R(w.pNetoNoGravado);
        mTotal = R1(w.pTotal);
        mServiciosSinIVA = R1(w.pServiciosSinIVA);
        mRepuestosSinIVA = R1(w.pRepuestosSinIVA);
        mOtrosSinIVA = R1(w.pOtrosSinIVA);
        mTotalDebitos = R1(VM(w.TxtTot_Debitos()));
        mTotalCobrado = R1(VM(w.TxtTot_Cobrado()));
        mTotalCreditos = R1(VM(w.TxtTot_Creditos()));
        if (w.TxtTot_Descuentos().isEmpty()) w.SetTxtTot_Descuentos(QStringLiteral("0"));
        mTotalDescuentos = R1(VM(w.TxtTot_Descuentos()));
        mTotalRetGan = R1(w.mTotalRetGan);
        mTotalRetIB = R1(w.mTotalRetIB);
        mTotalRetIVA = R1(w.mTotalRetIVA);
        mTotalRetOTRAS = R1(w.mTotalRetOTRAS);
        mTotalAnticipo = R1(VM(w.TxtAnticipo()));
        mTienePagos = w.pCargoMediosDePago;
        mImprimirRecibo = w.pImprimirRecibo;
        MPorcMDescuento1 = w.PorcMDescuento1;
        MPorcMDescuento2 = w.PorcMDescuento2;
        MPorcMDescuento3 = w.PorcMDescuento3;
        MPorcMDescuento4 = w.PorcMDescuento4;
        MPorcMDescuento5 = w.PorcMDescuento5;
        MImpMDescuento1 = w.ImpMDescuento1;
        MImpMDescuento2 = w.ImpMDescuento2;
        MImpMDescuento3 = w.ImpMDescuento3;
        MImpMDescuento4 = w.ImpMDescuento4;
        MImpMDescuento5 = w.ImpMDescuento5;
        MpNombreEfectivo = w.MpNombreEfectivo;
        MpNombreTarjeta = w.MpNombreTarjeta;
        PIvaComputable = w.IvaComputable;
    };
    pasos << [&] {
        if (fin) return;
        if (MuestraFormTotales) {
            if (ventana_) ventana_->Hide();
            if (!mTienePagos) DescargaVentana();
        } else {
            DescargaVentana();
        }
    };
    const auto especial = [this](long long numero, int& salto) {
        if (numero == 400) {  // shown already: hide it and show it again
            if (ventana_) ventana_->Hide();
            salto = 0;
            return true;
        }
        if (numero == 402) {  // another modal window on top: go on
            salto = 1;
            return true;
        }
        return false;
    };
    precios::EjecutorConManejo(QStringLiteral("Totalizar"), especial)(pasos);
}
