#include "entry/save/GrabacionComprobante.h"

#include "access/AmbitoLecturas.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/ModValores.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "entry/checks/CeldasNumericas.h"
#include "entry/checks/Anulacion.h"
#include "entry/save/Conductor.h"
#include "entry/save/Stuff.h"
#include "entry/records/Anulacion.h"
#include "entry/records/ActualizaDetalleComprobante.h"
#include "entry/records/ControlCredito.h"
#include "entry/records/Reservas.h"
#include "entry/records/Tareas.h"
#include "entry/records/Registros.h"
#include "entry/save/AsientoMutuales.h"
#include "entry/save/CargadosVigentes.h"
#include "entry/save/FilasAnticipadas.h"
#include "entry/save/ComunGrabacion.h"
#include "entry/document/FuenteGrabacion.h"
#include "entry/save/LoteGrabacion.h"
#include "entry/save/Origenes.h"
#include "entry/save/RenglonAsiento.h"
#include "ledger/costcentres/ClsCCosto.h"
#include "ledger/numbering/ModNumeracion.h"
#include "ledger/posting/ModConciliaciones.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "dialogs/ModAsientoNCPE.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "ledger/posting/ModAsientos.h"
#include "ledger/LecturaContable.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "taxauthority/ModWSFE_Afip.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Textos.h"
#include "platform/vb/ErrorVB.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModAplicacionesNC.h"
#include "routines/ModRutinasVarias.h"
#include "routines/ModSentenciasSQL.h"
#include "routines/ModTablas.h"
#include "sesion/Auditoria.h"
#include "stock/ClsCmnStock.h"

namespace {
const QString kAtencion = QStringLiteral("Atención!!!");
using grabacion_comun::EnLista;
using grabacion_comun::Es;
using grabacion_comun::Texto;
// A number with the sign position of the number-to-text conversion (" 1235").
QString ConSigno(long long n) { return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n); }

// A stretch of the save that may wait for other desks (the numbering read before the build, the
// transaction): the stretches share one time at the server, the connection's EsperaBloqueo;
// the build between them, with its windows, spends none of it.
class TramoDeEspera {
public:
    explicit TramoDeEspera(std::chrono::milliseconds& restante) : c_(gDB().gCnn()), restante_(restante) {
        c_.FijaPlazo(restante_);
    }
    ~TramoDeEspera() { restante_ = c_.QuitaPlazo(); }
    TramoDeEspera(const TramoDeEspera&) = delete;
    TramoDeEspera& operator=(const TramoDeEspera&) = delete;

private:
    Conexion& c_;
    std::chrono::milliseconds& restante_;
};

// The code a refused save's box begins with: the one the failure has, none when it has none.
QString CodigoDeLaFalla(const ResultadoLote& r) {
    return r.codigo.isEmpty() && r.nativo != 0 ? QString::number(r.nativo) : r.codigo;
}
}  // namespace

QString GrabacionComprobante::TextoCancelado() { return QStringLiteral("Grabación Cancelada por el Usuario"); }
QString GrabacionComprobante::TextoNumeroCero() { return QStringLiteral("Debe informar el número del comprobante"); }
QString GrabacionComprobante::TextoBonoNoNumerico(const QString& bono, int fila) {
    return QStringLiteral("El número de bono \"%1\" de la línea %2 no es un número: corríjalo para grabar el comprobante.")
        .arg(bono)
        .arg(fila);
}

QString GrabacionComprobante::TextoGrabacionFallida(long long numero, const QString& descripcion) {
    return TextoGrabacionFallida(QString::number(numero), descripcion, true);
}

QString GrabacionComprobante::TextoGrabacionFallida(const QString& codigo, const QString& descripcion, bool nombraDatos) {
    // A failure with no number of its own (0) shows none.
    const QString c = codigo.trimmed();
    return (c.isEmpty() || c == u"0" ? QString() : c + QLatin1Char(' ')) + descripcion + QStringLiteral("\r\n\r\n") +
           (nombraDatos ? QStringLiteral("El comprobante no se grabó. Corrija los datos que se indican y vuelva a grabarlo; si "
                                         "el error se repite, comuníquese con su departamento de sistemas.")
                        : QStringLiteral("El comprobante no se grabó. La falla no se debe a los datos del comprobante: vuelva "
                                         "a grabarlo; si el error se repite, comuníquese con su departamento de sistemas."));
}

QString GrabacionComprobante::TextoSinFilas(const QString& sentencia) {
    return QStringLiteral("El comprobante no se grabó: un comprobante de origen que la grabación debía cerrar ya no está "
                          "como se cargó (otro puesto lo cambió o lo eliminó). Vuelva a cargarlo.") +
           QStringLiteral("\r\n\r\n") + sentencia;
}

QString GrabacionComprobante::TextoNumeracionDetenida() {
    return QStringLiteral("Otro puesto está grabando un comprobante de este tipo y no termina: este comprobante no se grabó. "
                          "Pulse F2 de nuevo.");
}

GrabacionComprobante::GrabacionComprobante(FuenteGrabacion& fuente)
    : vista_(fuente), f_(vista_), e_(fuente.Estado()) {}

GrabacionComprobante::~GrabacionComprobante() = default;

ClsCmnStock& GrabacionComprobante::Stock() {
    // Made on first use: it reads its settings when it is made.
    if (!stock_) {
        cptes_ = std::make_unique<ClsCmnCptes>();
        stock_ = std::make_unique<ClsCmnStock>(*cptes_);
    }
    return *stock_;
}

void GrabacionComprobante::Detiene() {
    if (!MensajeError.trimmed().isEmpty()) dlg::MsgBox(MensajeError, dlg::vbCritical | dlg::vbOKOnly, kAtencion);
    e_.mHayError = true;
}

Currency GrabacionComprobante::ImporteSinIVA() const {
    clsTotales& t = f_.Totales();
    return t.mServiciosSinIVA.Mas(t.mRepuestosSinIVA).Mas(t.mOtrosSinIVA);
}

bool GrabacionComprobante::ChequeosYValores() {
    e_.mFacturaMutuales = false;
    // No currency chosen is the local one, for the save and after it.
    if (e_.documento.mMoneda.isEmpty()) e_.documento.mMoneda = QStringLiteral("1");
    if (Utilidades::ValorMoneda(f_.Campo(QStringLiteral("NUMERO"))) == Currency{}) {
        MensajeError = TextoNumeroCero();
        Detiene();
        return false;
    }
    // Lines that never passed the editor are read as it reads them before anything is built; a
    // blank cell is no zero.
    MensajeError = celdas::PrimeraCeldaMala(f_.Grilla(2));
    if (!MensajeError.isEmpty()) {
        Detiene();
        return false;
    }
    if (f_.LblDestinoDefault().left(28).compare(QLatin1String("Destino: Controlador Fiscal:"), Qt::CaseInsensitive) == 0 &&
        vb::Val(e_.documento.mMoneda) > 1) {
        dlg::MsgBox(QStringLiteral("Los comprobantes fiscales no se pueden realizar en moneda extranjera, deberá elegir "
                                   "la moneda Pesos"),
                    dlg::vbInformation, QStringLiteral("Aviso al operador"));
        e_.mHayError = true;
        return false;
    }
    QString sqlCredito;
    if (!registros::FiltroCreditoExcedido(f_, sqlCredito)) {
        e_.mHayError = true;
        return false;
    }
    const auto clave = [&] {
        return f_.Campo(QStringLiteral("SUCURSAL")).trimmed() + f_.Campo(QStringLiteral("NUMERO")).trimmed() +
               f_.Campo(QStringLiteral("LETRA")).trimmed();
    };
    v.SucNroLetra = clave();
    if (!f_.ClaveAutorizacion(f_.FNTC(), v.SucNroLetra)) {
        dlg::MsgBox(QStringLiteral("Debe autorizar todas las Politicas de negocio que requieren autorizacion, para poder "
                                   "grabar el comprobante!!"),
                    dlg::vbInformation, QStringLiteral("Aviso al Operador"));
        e_.mHayError = true;
        return false;
    }
    if (!conductor::ValidacionesPrevias(f_, MensajeError)) {
        dlg::MsgBox(MensajeError, dlg::vbOKOnly);
        e_.mHayError = true;
        return false;
    }
    if (e_.mCpteElectronico) {
        const QString tipo = f_.FNTC();
        const QString condicion = QStringLiteral(" WHERE IDCOMPROBANTE = ") + Texto(v.SucNroLetra.trimmed()) +
                                  QStringLiteral(" AND TC = ") + Texto(Utilidades::AjustaLargo(tipo.trimmed(), 4));
        if (BuscaEnTabla(QStringLiteral("V_MV_CPTE"), QString(), QStringLiteral("IDCOMPROBANTE"), nullptr, 8, condicion,
                         true)) {
            e_.mNumeroAutorizado = false;
            vista_.FijaEnDocumento(QStringLiteral("NUMERO"), QString());
            dlg::MsgBox(QStringLiteral("El comprobante ") + tipo + QLatin1Char(' ') + v.SucNroLetra +
                            QStringLiteral(" ya fue cargado, vuelva intentarlo cambiando el numero de comprobante"),
                        dlg::vbInformation, QStringLiteral("Atencion"));
            e_.mHayError = true;
            return false;
        }
    }
    v.FechaCpte = f_.Campo(QStringLiteral("FECHA")).trimmed();
    if (!vb::CDate(f_.LblDescVencimiento().trimmed()).isValid()) f_.FijaLblDescVencimiento(v.FechaCpte);
    if (gUsaMultilesMonedas) {
        e_.documento.mMoneda = QString::number(f_.CmbMonedaIndice() + 1);
        e_.documento.mCotizacion = ObtieneCotizacion(e_.documento.mMoneda, f_.Campo(QStringLiteral("FECHA")));
        if (e_.documento.mCotizacion == Currency{}) e_.documento.mCotizacion = Currency::DesdeEntero(1);
        v.Cotiza = e_.documento.mCotizacion;
        e_.mMonedaCpte = Utilidades::AjustaLargo(e_.documento.mMoneda, 4);
    } else {
        v.Cotiza = Currency::DesdeEntero(1);
        e_.mMonedaCpte = Utilidades::AjustaLargo(QStringLiteral("   1"), 4);
    }
    v.MonedaCpte = e_.mMonedaCpte;
    Lista.Limpia();
    // On a server the credit record is the server's, made from the stored header: it goes right
    // after the document's rows (Construye), or after the server's save of them (Envia).
    v.SqlCreditoExcedido = gDB().motor() == Motor::Postgres ? sqlCredito : QString();
    if (!sqlCredito.isEmpty() && v.SqlCreditoExcedido.isEmpty()) {
        Lista.Crece();
        Lista.Guarda(sqlCredito);
        Lista.Crece();
    }
    e_.grabar.mReintentaGrabar = false;
    v.TotalDebe = v.TotalHaber = Currency{};
    v.IdComplemento = QStringLiteral("0");

    v.TC = Utilidades::AjustaLargo(f_.FNTC().trimmed(), 4);
    v.CondIVA = Utilidades::AjustaLargo(f_.Campo(QStringLiteral("CONDICIONIVA")).trimmed(), 4);
    gPeriodo = ObtienePeriodoEjercicio(f_.Campo(QStringLiteral("FECHA")));
    v.Periodo = gPeriodo;
    v.MotivoVta = Utilidades::AjustaLargo(f_.Campo(QStringLiteral("IDMOTIVOVTA")).trimmed(), 4);
    const bool compra = e_.modo.mTablaMotivos.compare(QLatin1String("V_TA_MotivoCpra"), Qt::CaseInsensitive) == 0;
    v.DescMotivo = gDB()
                       .DatosTabla(e_.modo.mTablaMotivos, f_.Campo(QStringLiteral("IDMOTIVOVTA")).trimmed(),
                                   QStringLiteral("DESCRIPCION"),
                                   compra ? QStringLiteral("IdMotivoCpra") : QStringLiteral("IdMotivoVta"), 8, QString(),
                                   true, false)
                       .toString();
    v.Cuenta = f_.Campo(QStringLiteral("CUENTA")).trimmed();
    v.CondVta = f_.Campo(QStringLiteral("IDCOND_CPRA_VTA")).trimmed();
    v.SucNroLetra = clave();
    v.AP_SucNroLetra = f_.Campo(QStringLiteral("AP_SUCURSAL")).trimmed() + f_.Campo(QStringLiteral("AP_NUMERO")).trimmed() +
                       f_.Campo(QStringLiteral("AP_LETRA")).trimmed();
    if (!conductor::ValidaCondCpraFinal(f_, v.TC, v.CondVta, e_.mHayError)) return false;
    e_.mTCGrabado = Utilidades::AjustaLargo(v.TC.trimmed(), 4);
    e_.mIdCpteGrabado = v.SucNroLetra.trimmed();

    v.AP_TC = f_.LblTC().trimmed();
    if (v.AP_TC.isEmpty()) v.AP_TC = QStringLiteral("FC");
    registros::VerTipoFc(f_, v.FacturacionRemitos, v.FacturacionPedidos, v.FacturacionOTS, v.AP_SucNroLetra);
    if (Es(f_.LblTC(), "NP")) v.AP_TC = QStringLiteral("NP");

    v.DescargaStock = true;
    v.RegistraLibroIva = true;
    v.AfectaCuentaCorriente = false;
    const QString tc = v.TC.trimmed();
    if (Es(tc, "RM")) {
        v.RegistraLibroIva = false;
        v.DescargaStock = !e_.ajustes.mDescargaStockxReparto;
        if (e_.modo.mRemitosReparto) v.DescargaStock = false;
        if (e_.modo.mRemitoTR) v.DescargaStock = false;
        if (v.DescargaStock)
            v.DescargaStock = Cfg(QStringLiteral("DescargaStockRemitos")).trimmed().compare(QLatin1String("SI"),
                                                                                             Qt::CaseInsensitive) == 0;
        if (e_.modo.mDevolucionComodato) v.DescargaStock = true;
        if (e_.modo.mDevolucionProveedores) {
            v.DescargaStock = true;
            if (!e_.grabar.mSqlDevolucion.trimmed().isEmpty()) {
                // The note's numbers come from the save's numbering context, so a number another
                // desk took meanwhile fails the batch and the next attempt takes fresh ones; the
                // placeholders are filled in copies, so every attempt starts from the window's list.
                const QString tipoReg = ObtieneTipoRegCont(QStringLiteral("NCPE"));
                const int nro = Numeracion.TomaNroAsiento(vb::CDate(v.FechaCpte).date().month(), gPeriodo, tipoReg);
                e_.grabar.mAsientoNCPE = ConSigno(nro);
                QString tipo = QStringLiteral("NCPE"), suc = e_.grabar.mSucNCPE, letra = e_.grabar.mLetraNCPE;
                bool modifica = false;
                Obtener_Nro_Comprobante(tipo, suc, e_.grabar.mNroNCPE, letra, modifica, true, QString(), QString(), false);
                const long long numero = static_cast<long long>(vb::Val(e_.grabar.mNroNCPE));
                Numeracion.ReclamaNroCpte(QStringLiteral("NCPE"), e_.grabar.mSucNCPE, vb::Format(numero, QStringLiteral("00000000")),
                                          e_.grabar.mLetraNCPE);
                QString tipoNum = QStringLiteral("NCPE"), letraNum = e_.grabar.mLetraNCPE;
                GrabaUltimoNroCpte(tipoNum, QStringLiteral("COMPRAS"), e_.grabar.mSucNCPE, ConSigno(numero + 1), letraNum, true,
                                   SqlUltimoNroNCPE, true, false);
                Lista.Crece();
                Lista.Guarda(SqlUltimoNroNCPE);
                Lista.Crece();
                for (const QString& sentencia : e_.grabar.mSentenciasDevolucion) {
                    if (sentencia.trimmed().isEmpty()) continue;
                    Lista.Guarda(ncpe::CompletaSentencia(sentencia, nro, numero));
                    Lista.Crece();
                }
            }
        }
    } else if (EnLista(tc, {"FC", "TK", "TKFC"})) {
        v.AP_TC = f_.LblTC().trimmed();
        registros::VerSiDescargaStock(f_, v.DescargaStock, v.FacturacionRemitos, v.FacturacionPedidos, v.FacturacionOTS);
        v.AfectaCuentaCorriente = true;
    } else if (Es(tc, "NCFP")) {
        v.RegistraLibroIva = false;
        v.AfectaCuentaCorriente = !e_.documento.mFacturaProformaSinRegistracion;
    } else if (Es(tc, "NC") || Es(tc, "ND")) {
        v.AfectaCuentaCorriente = true;
    } else if (Es(tc, "FP")) {
        v.AP_TC = f_.LblTC().trimmed();
        registros::VerSiDescargaStock(f_, v.DescargaStock, v.FacturacionRemitos, v.FacturacionPedidos, v.FacturacionOTS);
        v.RegistraLibroIva = false;
        v.AfectaCuentaCorriente = !e_.documento.mFacturaProformaSinRegistracion;
    } else if (EnLista(tc, {"NP", "PR", "REC"})) {
        v.AP_TC = f_.LblTC().trimmed();
        v.DescargaStock = false;
        v.RegistraLibroIva = false;
    } else {
        dlg::MsgBox(QStringLiteral("Comprobante inexistente"), dlg::vbOKOnly);
    }
    if (f_.ChkReparto() != 0 &&
        Cfg(QStringLiteral("FijarEgresoPorReparto")).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) != 0 &&
        !f_.RepartoDelOrigen() && e_.ajustes.mDescargaStockxReparto) {
        if (dlg::MsgBox(QStringLiteral("El contenido del comprobante quedará en stock Comprometido para repartos") +
                            QStringLiteral("\r\n") + QStringLiteral("-Confirma??"),
                        dlg::vbYesNo | dlg::vbQuestion, QStringLiteral("Atención")) == dlg::vbNo) {
            e_.mHayError = true;
            return false;
        }
    }
    v.AP_TC = Utilidades::AjustaLargo(v.AP_TC.trimmed(), 4);
    return true;
}

bool GrabacionComprobante::Construye() {
    ScriptGrabacion.clear();
    ScriptCCosto.clear();
    SqlUltimoNroNCPE.clear();
    SqlUltimoNro.clear();
    MensajeError.clear();
    EnTransaccion = false;
    Numeracion.Olvida();
    vista_.Renueva();
    if (!ChequeosYValores()) return false;
    TCCabecera = v.TC;
    // Rows of quantity zero are not saved: blanked in the build's own copy of the lines.
    FlexGrid* g2 = f_.Grilla(2);
    for (int i = 1; i < g2->Rows(); ++i) {
        const QString codigo = g2->TextMatrix(i, ColArt::Codigo);
        if (!codigo.isEmpty() && codigo != u"*" && Utilidades::ValorMoneda(g2->TextMatrix(i, ColArt::Cantidad)) == Currency{})
            for (int c : {ColArt::Codigo, ColArt::Descripcion, ColArt::Importe, ColArt::Total}) g2->SetTextMatrix(i, c, QString());
    }
    ActualizaDetalleComprobante(f_, Lista, v.TC, v.SucNroLetra, v.CondIVA, v.CondVta, v.AP_SucNroLetra, v.AP_TC, v.Cotiza,
                                v.DescargaStock, e_.EnComodato());
    // On a login the server holds, the record reads the stored document: it goes after the
    // server's save of it (Envia).
    if (!v.SqlCreditoExcedido.isEmpty() && !(gDB().motor() == Motor::Postgres && gDB().gCnn().Retenida())) {
        Lista.Crece();
        Lista.Guarda(v.SqlCreditoExcedido);
        Lista.Crece();
    }
    if (!registros::GeneraReservas(f_, Lista, v.TC, v.SucNroLetra, v.AP_TC, v.AP_SucNroLetra, MensajeError)) {
        Detiene();
        return false;
    }
    LineasArticulos();
    registros::Actualiza_Tareas(f_, Lista, v.TC, v.SucNroLetra, v.AP_TC, v.AP_SucNroLetra);
    if (!GrabaObservaciones()) return false;
    QString auditoria;
    Stock().ActualizaBuchon(v.TC, v.SucNroLetra, v.IdComplemento, e_.documento.mAlta, e_.documento.mModificacion, true, auditoria, QString(),
                            QString(), QString());
    Lista.Agrega(auditoria);
    if (v.DescargaStock && !MovimientoStock()) return false;
    if (!Aplicaciones()) return false;
    if (!AsientoYRecibo()) return false;

    if (e_.grabar.mBonosRecepcionados) {
        Lista.Crece();
        Lista.Guarda(conductor::SqlMarcaBonosAcreditados(f_, v.SucNroLetra));
        Lista.Crece();
    }
    if (e_.AutoFacturaAdicionales) {
        Lista.Crece();
        Lista.Guarda(conductor::SqlMarcaTareasFacturadas(f_, v.SucNroLetra));
        Lista.Crece();
    }
    if (e_.AutoFacturaAgregaOT) {
        Lista.Crece();
        Lista.Guarda(conductor::SqlAplicaConceptosOrigen(f_, v.SucNroLetra));
        Lista.Crece();
    }
    if (!CentrosYConciliaciones()) return false;
    // The balance moves with the document's own type: after a receipt v.TC names the receipt,
    // whose sign would move a partly paid invoice's balance the wrong way.
    if (v.AfectaCuentaCorriente) registros::ActualizaAcumulador(f_, Lista, TCCabecera);
    return true;
}

bool GrabacionComprobante::MovimientoStock() {
    // The stock leaves with the delivery trip instead.
    if (!e_.modo.mDevolucionComodato && f_.ChkReparto() != 0 && e_.ajustes.mDescargaStockxReparto) return true;
    ParametrosStock p;
    p.TC = v.TC;
    p.SucNroLetra = v.SucNroLetra;
    p.IdComplemento = QStringLiteral("0");
    p.Fecha = f_.Campo(QStringLiteral("Fecha"));
    p.IdDeposito = f_.Campo(QStringLiteral("iddeposito")).trimmed();
    if (p.IdDeposito.isEmpty()) p.IdDeposito = Cfg(QStringLiteral("DEPOSITODEFAULT"));
    p.IdMotivoStock = f_.MotivoStock();
    p.Cuenta = v.Cuenta;
    p.GeneraSentenciaSQL = true;
    p.IdTecnico = QStringLiteral("Null");
    if (!EnLista(v.TC, {"NC", "NCFP"})) {
        p.LoteFijo = e_.mLoteFijo;
        p.Aduana = e_.mAduana;
        p.LoteOrigen = e_.mLoteOrigen;
    }
    p.SignoRemota = 0;
    p.MuestraCartel = false;
    p.IdVendedor = Utilidades::AjustaLargo(f_.Campo(QStringLiteral("idvendedor")).trimmed(), 4);
    p.SecuenciaFija = 0;
    p.ArtMoneda = e_.mMonedaCpte;
    p.ArtCotizacion = v.Cotiza.ToDouble();
    p.Contexto = &Numeracion;
    SentenciasStock sentencias;
    Stock().ActualizaStock(*f_.Grilla(2), p, sentencias, e_.mHayError);
    // The stock routine said why.
    if (e_.mHayError) return false;
    // One entry per statement, after an empty one.
    Lista.Crece();
    Lista.Agrega(sentencias.Sentencias());
    return true;
}

bool GrabacionComprobante::AsientoYRecibo() {
    SeccionesAsiento s(f_, f_.Totales(), v, Lista, Numeracion, &Stock());
    s.SqlUltimoNroNCPE = SqlUltimoNroNCPE;
    if (v.AfectaCuentaCorriente && e_.mFacturaMutuales) {
        // The mutual-society entry goes first: the sales entry names it as its origin.
        const conductor::AsientoMutual m = conductor::GeneraAsientoMutuales(f_, Lista, Numeracion, v.MonedaCpte, v.Cotiza);
        s.mMutualTC = m.TC;
        s.mMutualSucursal = m.Sucursal;
        s.mMutualNumero = m.Numero;
        s.mMutualLetra = m.Letra;
    }
    ValoresAsiento = v;
    MutualTC = s.mMutualTC;
    MutualSucursal = s.mMutualSucursal;
    MutualNumero = s.mMutualNumero;
    MutualLetra = s.mMutualLetra;
    s.GeneraAsientoStock = [this] {
        QString motivo = v.MotivoVta, tc = f_.FNTC(), suc = v.SucNroLetra.mid(0, 4), nro = v.SucNroLetra.mid(4, 8),
                letra = v.SucNroLetra.mid(12, 1);
        bool esDebito = true;
        int secuencia = 1;
        return Stock().GeneraAsientoStock(*f_.Grilla(2), motivo, tc, suc, nro, letra, f_.Campo(QStringLiteral("FECHA")),
                                          esDebito, 99, 0, secuencia, &Numeracion);
    };
    bool sigue = true;
    if (v.AfectaCuentaCorriente) sigue = s.GeneraAsientoVenta() && s.BalanceAsientoVenta();
    if (sigue) sigue = s.PreparaRecibo();
    if (sigue && f_.Totales().mTienePagos) {
        ReciboTC = v.TC.trimmed();
        ReciboTCAsiento = s.AstTC.trimmed();
        ReciboId = s.AstSucursal + s.AstNroCpte + s.AstLetra;
    }
    SqlUltimoNroNCPE = s.SqlUltimoNroNCPE;
    if (!sigue) {
        // A number another desk posted first is taken again under the numbering lock, silently.
        NumeroOcupado = s.NumeroOcupado && Renumerable();
        if (NumeroOcupado) s.MuestraMensajeError = false;
        s.SalidaPorError();
    }
    return sigue;
}

bool GrabacionComprobante::CentrosYConciliaciones() {
    // The windows of the distribution open here, before the transaction: nothing is locked
    // while the user answers.
    // Only the entries that may hold ledger rows are read: the others never carry one.
    QStringList asientos;
    for (const QString& entrada : Lista.Entradas())
        if (ContieneSinMayusculas(entrada, QLatin1String("MV_ASIENTOS"))) asientos << entrada;
    ClsCCosto centros;
    if (centros.HayCuentasCC(asientos)) {
        if (BajoBloqueo) {
            // The distribution is asked with nothing locked: the driver renumbers and builds again.
            e_.grabar.mReintentaGrabar = true;
            e_.mHayError = true;
            return false;
        }
        ScriptCCosto = centros.SCriptCCosto(true, QString());
        if (ScriptCCosto.trimmed().compare(QLatin1String("CANCELADO"), Qt::CaseInsensitive) == 0) {
            ScriptCCosto.clear();
            MensajeError = TextoCancelado();
            Detiene();
            return false;
        }
    }
    // The guard explains its refusal in its own box.
    if (!ValidaCuentasConc(asientos, true, false, false)) {
        MensajeError.clear();
        Detiene();
        return false;
    }
    return true;
}

bool GrabacionComprobante::YaGrabado() {
    try {
        Recordset rs = gDB().gCnn().Execute(
            QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = ") + Texto(TCCabecera) +
            QStringLiteral(" AND IDCOMPROBANTE = ") + Texto(v.SucNroLetra) +
            QStringLiteral(" AND IDCOMPLEMENTO = 0 AND USUARIO = ") + Texto(gUsuarioLogeado));
        return !rs.Eof() && rs.Campo(0).toInt() > 0;
    } catch (const ExcepcionBD&) {
        return false;
    }
}

void GrabacionComprobante::ArmaPiezas() {
    // The numbering row is raised by the batch itself, so a stored document never stands
    // beyond it and a failed one never raises it.
    {
        QString tipo = f_.FNTC();
        QString letra = v.SucNroLetra.mid(12, 1);
        GrabaUltimoNroCpte(tipo, QStringLiteral("VENTAS"), v.SucNroLetra.mid(0, 4),
                           ConSigno(static_cast<long long>(vb::Val(v.SucNroLetra.mid(4, 8))) + 1), letra, true,
                           SqlUltimoNro, false, false);
        Lista.Crece();
        Lista.Guarda(SqlUltimoNro);
        Lista.Crece();
    }
    QStringList eliminaciones;
    int veces = 0;
    if (e_.modo.mModificacionRemitos || e_.modo.mModificacionFacturas) ++veces;
    if (e_.modo.mModificacionPedidos) ++veces;
    if (e_.modo.mModificacionRecepcion) ++veces;
    for (int i = 0; i < veces; ++i) eliminaciones = registros::SentenciasEliminaCpte(f_) + eliminaciones;
    QString textoEliminaciones;
    for (const QString& s : eliminaciones) textoEliminaciones += s + QStringLiteral("\r\n");
    ScriptGrabacion = ArmaScriptGrabacion(Lista, SqlUltimoNroNCPE, ScriptCCosto, textoEliminaciones);
    // The entry numbers are claimed first: a number another desk took fails the batch at once.
    Piezas = Numeracion.SentenciasReclamo() + PiezasDeGrabacion(Lista, SqlUltimoNroNCPE, ScriptCCosto, eliminaciones);
}

bool GrabacionComprobante::Renumerable() const {
    // A replaced document keeps its number; an electronic one and the fiscal printer's types in
    // the fiscal process are numbered outside. The entry's kind is the one chosen now.
    const QString tipo = f_.FNTC();
    if (e_.documento.mModificacion || e_.modo.mModificacionRemitos || e_.modo.mModificacionFacturas || e_.modo.mModificacionPedidos ||
        e_.modo.mModificacionRecepcion || e_.mCpteElectronico)
        return false;
    return !(identidad::NombreArchivoPrograma().left(2).compare(QLatin1String("FS"), Qt::CaseInsensitive) == 0 &&
             EnLista(tipo.trimmed(), {"FC", "ND", "NC", "TK", "TKFC"}));
}

bool GrabacionComprobante::NumeroTomado() {
    const QString id = f_.Campo(QStringLiteral("SUCURSAL")).trimmed() + f_.Campo(QStringLiteral("NUMERO")).trimmed() +
                       f_.Campo(QStringLiteral("LETRA")).trimmed();
    // Read inside the save's transaction: a read that fails fails the batch, never passed over.
    if (!contable::Lee(QStringLiteral("SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = ") + Texto(Utilidades::AjustaLargo(f_.FNTC().trimmed(), 4)) +
             QStringLiteral(" AND IDCOMPROBANTE = ") + Texto(id))
             .Bof())
        return true;
    const QString tcAsiento = ObtieneTCEquivalente(f_.FNTC());
    return !tcAsiento.trimmed().isEmpty() && NroCpteOcupado(tcAsiento, id.mid(0, 4), id.mid(4, 8), id.mid(12));
}

QString GrabacionComprobante::BloqueaNumeracionPropia(const QString& punto) {
    try {
        return punto.isEmpty() ? BloqueaNumeracion(f_.FNTC()) : BloqueaNumeracionEnPunto(f_.FNTC(), punto);
    } catch (const ExcepcionBD& e) {
        // A desk stopped while it held the rows: the save's wait is bounded (TramoDeEspera).
        if (e.error.NativeError == errbd::kEsperaAgotada) {
            NumeracionDetenida = true;
            // What the error row records: the batch once it was sent, the read before it.
            SqlError = EnTransaccion ? ScriptGrabacion : SentenciaBloqueoNumeracion(f_.FNTC());
            NroErrorSQL = e.error.NativeError;
            DescErrorSQL = e.error.Description;
        }
        throw;
    }
}

void GrabacionComprobante::AvisaNumeracionDetenida() {
    e_.mHayError = true;
    e_.grabar.mReintentaGrabar = false;
    // The error row of a failed save, written once nothing is held.
    QString proceso = identidad::NombreArchivoPrograma();
    RegistraErrorAuxErr(SqlError, proceso, NroErrorSQL, DescErrorSQL);
    dlg::MsgBox(TextoNumeracionDetenida(), dlg::vbExclamation | dlg::vbOKOnly, QStringLiteral("Aviso al operador"));
}

bool GrabacionComprobante::TomaNumeroBajoBloqueo(QStringList& piezas) {
    // Inside the save's transaction: from here to the commit no other desk numbers this type.
    // On a server, a desk whose number another desk took while it built lets the lock go and
    // builds again with nothing locked, so the desks numbering meanwhile do not wait for it;
    // after a few rounds it builds under the lock, which always ends.
    Conexion& c = gDB().gCnn();
    const bool suelta = c.motor() == Motor::Postgres;
    const QString punto = QStringLiteral("zq_numeracion");
    for (int vuelta = 0;; ++vuelta) {
        const QString marca = BloqueaNumeracionPropia(suelta ? punto : QString());
        if (!NumeroOcupado && marca == MarcaNumeracion && !NumeroTomado()) return true;
        const bool sinBloqueo = suelta && vuelta < kVueltasSinBloqueo;
        if (sinBloqueo) {
            c.VuelveAPunto(punto);
            MarcaNumeracion = MarcaDeNumeracion(f_.FNTC());
        } else {
            MarcaNumeracion = marca;
        }
        if (!ConstruyeOtraVez()) return false;
        piezas = Piezas;
        if (!sinBloqueo) return true;
    }
}

bool GrabacionComprobante::ConstruyeOtraVez() {
    // Another desk numbered since the build: the document is built again with its number and
    // every number of the save taken afresh.
    if (NumeroOcupado || NumeroTomado()) {
        const QString tc = f_.FNTC();
        const long long libre = ProximoNroLibre(tc, tc, f_.Campo(QStringLiteral("SUCURSAL")).trimmed(),
                                                f_.Campo(QStringLiteral("LETRA")).trimmed(), ObtieneTCEquivalente(tc));
        vista_.FijaEnDocumento(QStringLiteral("NUMERO"), contable::Ocho(libre));
        e_.mNumeroAutorizado = false;
    }
    NumeroOcupado = false;
    e_.mHayError = false;
    struct Bloqueado {
        bool& b;
        explicit Bloqueado(bool& x) : b(x) { b = true; }
        ~Bloqueado() { b = false; }
    };
    bool construido = false;
    {
        Bloqueado bajo(BajoBloqueo);
        construido = Construye();
    }
    if (!construido || e_.mHayError) {
        // Only a ledger posting of another type can still hold the number: the driver renumbers.
        if (NumeroOcupado) e_.grabar.mReintentaGrabar = true;
        e_.mHayError = true;
        return false;
    }
    ArmaPiezas();
    return true;
}

void GrabacionComprobante::Envia() {
    if (!NumeroOcupado) ArmaPiezas();

    if (e_.mCpteElectronico) {
        if (ExisteCpteElectronico(f_.FNTC(), v.SucNroLetra) || CaeSinConfirmar(f_.FNTC(), v.SucNroLetra)) {
            e_.grabar.mReintentaGrabar = true;
            e_.mHayError = true;
            Finaliza();
            return;
        }
    }

    EnTransaccion = true;
    std::function<bool(QStringList&)> numera;
    if (Renumerable()) numera = [this](QStringList& piezas) { return TomaNumeroBajoBloqueo(piezas); };
    // The supervisor's approvals are taken in the document's own transaction: undone with it
    // when it fails, and never good for a second document once it commits. Then, after the
    // numbering lock, as every save takes its locks: the documents loaded into this one, read
    // again for update.
    QString autorizacionPerdida;
    RechazoCargados.clear();
    // On a server a numbered document's line rows go ahead of the numbering lock under a key
    // of this transaction; under the lock they take the number with the rest of the document.
    // The embedded engine has one writer for the whole file: nothing would overlap there.
    QString provisional;
    FilasAnticipadas adelantadas;
    std::function<QStringList()> previas;
    if (numera && gDB().gCnn().motor() == Motor::Postgres)
        previas = [this, &provisional, &adelantadas] {
            provisional = filas_anticipadas::ClaveProvisional(gDB().gCnn(), v.SucNroLetra);
            // A build stopped by a number another desk posted has its lines already: they
            // go ahead all the same, and the build made again in the transaction must give them again.
            adelantadas = filas_anticipadas::Separa(NumeroOcupado ? Lista.Entradas() : Piezas, TCCabecera, v.SucNroLetra,
                                                    provisional, Lista.Contadas());
            if (!NumeroOcupado) Piezas = adelantadas.enviadas + adelantadas.resto + adelantadas.renombres;
            return adelantadas.enviadas;
        };
    const auto prepara = [this, numera, &autorizacionPerdida, &provisional, &adelantadas](QStringList& piezas) {
        const QStringList aprobadas = e_.documento.mSolicitudesAprobadas;
        for (const QString& id : aprobadas)
            if (!frmClaveAutorizacion::TomaSolicitud(id, autorizacionPerdida)) {
                e_.documento.mSolicitudesAprobadas.removeAll(id);
                return false;
            }
        const QStringList antes = piezas;
        if (numera && !numera(piezas)) return false;
        if (!adelantadas.Vacia()) {
            // Built again in the transaction, the rows sent ahead must be the ones the build gives;
            // the same texts split the same way.
            const FilasAnticipadas ahora =
                piezas == antes ? adelantadas
                                : filas_anticipadas::Separa(piezas, TCCabecera, v.SucNroLetra, provisional, Lista.Contadas());
            if (ahora.enviadas != adelantadas.enviadas) {
                e_.grabar.mReintentaGrabar = true;
                e_.mHayError = true;
                return false;
            }
            piezas = ahora.resto + ahora.renombres;
            Piezas = adelantadas.enviadas + piezas;
        }
        RechazoCargados = grabacion_cargados::Verifica(f_, v);
        if (!RechazoCargados.isEmpty()) return false;
        // On a login the server holds, the document's rows are stored by the server's own save,
        // which takes them whole once every piece has run.
        const QString via = gDB().ViaServidor(QStringLiteral("zq_graba_comprobante"), {TCCabecera.trimmed(), v.SucNroLetra});
        if (!via.isEmpty()) {
            piezas << via;
            if (!v.SqlCreditoExcedido.isEmpty()) piezas << v.SqlCreditoExcedido;
        }
        return true;
    };
    // The entry's audit row is closed with the document, in its transaction; the terminal
    // charges it takes are recorded with it, so a crash after the commit can't offer them again.
    const QString cierre = SentenciaCierreEdicion();
    QStringList alFinal = cierre.isEmpty() ? QStringList() : QStringList{cierre};
    alFinal << e_.documento.mCobrosPendientes.SentenciasGrabacion(f_.FNTC(), v.SucNroLetra);
    // An electronic voucher is stored as pending its CAE, in its own transaction: a desk stopped
    // before its request leaves it for any desk's start to settle.
    if (e_.mCpteElectronico || e_.mPuntoVentaElectronico) alFinal << SentenciasCaePendiente(f_.FNTC(), v.SucNroLetra);
    ResultadoLote r;
    {
        TramoDeEspera tramo(EsperaRestante);
        // A copy: Piezas notes the texts as they are sent while the batch runs.
        r = CorreLote(QStringList(Piezas), [this] { return YaGrabado(); }, prepara, alFinal, Lista.Contadas(), previas);
    }
    EnTransaccion = false;
    // Told once the transaction is undone: nothing of the document was stored.
    if (NumeracionDetenida) {
        AvisaNumeracionDetenida();
        return;
    }
    if (!autorizacionPerdida.isEmpty()) {
        // Told once the transaction is over.
        e_.mAutorizacionPerdida = true;
        e_.mHayError = true;
        e_.grabar.mReintentaGrabar = false;
        dlg::MsgBox(autorizacionPerdida, dlg::vbExclamation, QStringLiteral("Aviso al Operador"));
        return;
    }
    // Told once the transaction is undone.
    if (!RechazoCargados.isEmpty() || !r.sinFilas.isEmpty()) {
        dlg::MsgBox(RechazoCargados.isEmpty() ? TextoSinFilas(r.sinFilas) : RechazoCargados, dlg::vbCritical | dlg::vbOKOnly,
                    QStringLiteral("Aviso al operador"));
        e_.mHayError = true;
        return;
    }
    // The build made again in the transaction stopped and said why (or left the renumbering to
    // the driver).
    if (r.detenido) return;
    const QString tcNumeracion = v.TC;
    v.TC = f_.FNTC();
    QString proceso = identidad::NombreArchivoPrograma();
    if (r.fallo && !r.enConfirmacion) {
        SqlError = ScriptGrabacion;
        NroErrorSQL = r.nativo;
        DescErrorSQL = r.descripcion;
        e_.grabar.mReintentaGrabar = NroErrorSQL == 2627;
        if (proceso.left(2).compare(QLatin1String("FS"), Qt::CaseInsensitive) == 0 &&
            EnLista(tcNumeracion, {"FC", "ND", "NC", "TK", "TKFC"}))
            e_.grabar.mReintentaGrabar = false;
        e_.mHayError = true;
        if (!r.sinEnviar) RegistraErrorAuxErr(SqlError, proceso, NroErrorSQL, DescErrorSQL);
        // A batch that could not be sent was explained by the connection's own box.
        if (!e_.grabar.mReintentaGrabar && !r.sinEnviar)
            dlg::MsgBox(TextoGrabacionFallida(CodigoDeLaFalla(r), DescErrorSQL, r.nombraDatos), dlg::vbCritical | dlg::vbOKOnly,
                        QStringLiteral("Aviso al operador"));
        return;
    }
    if (r.fallo) {
        // The COMMIT failed: nothing of the document stays, and the caller is told so in the one
        // box of a refused save.
        SqlError = QStringLiteral("COMMIT TRANSACTION");
        NroErrorSQL = r.nativo;
        DescErrorSQL = r.descripcion;
        RegistraErrorAuxErr(SqlError, proceso, NroErrorSQL, DescErrorSQL);
        dlg::MsgBox(TextoGrabacionFallida(CodigoDeLaFalla(r), DescErrorSQL, r.nombraDatos), dlg::vbCritical | dlg::vbOKOnly,
                    QStringLiteral("Aviso al operador"));
        e_.mHayError = true;
        return;
    }

    // ---- after the commit ----
    e_.documento.mSolicitudesAprobadas.clear();
    if (Es(v.TC, "NC") || Es(v.TC, "NCFP"))
        LiberaAplicacionesNC(v.AP_TC, v.AP_SucNroLetra, f_.Totales().mTotal, v.SucNroLetra, v.TC);
    CierraEdicionGrabada(cierre, e_.mTCGrabado, e_.mIdCpteGrabado, vb::CStr(f_.Totales().mTotal));
    ConfirmaTransaccionesAbiertas();
    AstSucursal = f_.Campo(QStringLiteral("SUCURSAL")).trimmed();
    AstNroCpte = f_.Campo(QStringLiteral("NUMERO")).trimmed();
    AstLetra = f_.Campo(QStringLiteral("LETRA")).trimmed();
    v.SucNroLetra = AstSucursal + AstNroCpte + AstLetra;
    Finaliza();
    if (e_.grabar.mUsaImpresoraFiscal && !e_.mCpteElectronico) EmisionFiscal();
}

void GrabacionComprobante::EmisionFiscal() {
    const QString tc = e_.mTCGrabado.trimmed(), id = e_.mIdCpteGrabado.trimmed();
    QString aplicada = v.AP_SucNroLetra.trimmed();
    if ((Es(tc, "NC") || Es(tc, "NCFP")) && aplicada.isEmpty())
        aplicada = dlg::InputBox(QStringLiteral("INGRESE EL NRO FACTURA APLICADA:"), QStringLiteral("ATENCION"));
    e_.mHayError = false;
    QString respuesta;
    Stuff_PrnFiscal::EmiteCpteFiscal(e_.mHayError, tc, id.mid(0, 4), id.mid(4, 8), id.mid(12, 1), f_.Totales(), respuesta,
                                     aplicada);
    if (!e_.mHayError) {
        if (IgualTexto(respuesta.trimmed(), QStringLiteral("AJUSTARIMPORTES"))) ReescribeAsientoVenta();
        return;
    }
    // The printer refused the document: it stays stored, annulled, and so does its receipt's entry.
    // On a login the server holds, the server's annulment writes the audit rows itself.
    const bool auditaServidor = !SentenciaViaAnulacion(gDB(), tc, id).isEmpty();
    const QString cuenta = f_.Campo(QStringLiteral("CUENTA")).trimmed();
    if (!auditaServidor) RegistraAccionCpte(tc, id, QStringLiteral("0"), false, false, false, QStringLiteral("Error Fiscal"), cuenta);
    QStringList recibo;
    if (f_.Totales().mTienePagos && !ReciboId.isEmpty()) {
        if (!auditaServidor)
            RegistraAccionCpte(QStringLiteral("CBCT"), ReciboId, QStringLiteral("0"), false, false, false,
                               QStringLiteral("Error Fiscal"), cuenta);
        recibo << QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = 0 WHERE TC = ") + Texto(Utilidades::AjustaLargo(ReciboTCAsiento, 4)) +
                      QStringLiteral(" AND SUCURSAL = ") + Texto(ReciboId.mid(0, 4)) + QStringLiteral(" AND NUMERO = ") +
                      Texto(ReciboId.mid(4, 8)) + QStringLiteral(" AND LETRA = ") + Texto(ReciboId.mid(12, 1));
    }
    // The receipt's entry goes with the annulment, in its transaction: both or neither, and on a
    // server the annulment of what this desk saved opens the receipt that paid it.
    registros::AnulaCpteGrabado(f_, tc, id, recibo);
}

void GrabacionComprobante::Finaliza() {
    ReiniciaCamposSQL();
    ConfirmaTransaccionesAbiertas();
    if (!e_.mHayError && !e_.mCpteElectronico) registros::ImprimirCpte(f_, v.SucNroLetra, AstSucursal, AstNroCpte, AstLetra);
    e_.mIdComplementoOrigen.clear();
    if (!e_.mHayError) e_.grabar.mBonosRecepcionados = false;
}

void GrabacionComprobante::Ejecuta() {
    // One save is one command: a setting or a row it asks again and again is read once for it,
    // as when the window's command runs it.
    AmbitoConfiguracion ajustes(AmbitoConfiguracion::Lectura::TablaEnServidor);
    AmbitoLecturas lecturas;
    EsperaRestante = gDB().gCnn().EsperaBloqueo();
    for (;;) {
        ErrorPrograma error;
        try {
            NumeroOcupado = false;
            NumeracionDetenida = false;
            {
                TramoDeEspera tramo(EsperaRestante);
                MarcaNumeracion = Renumerable() ? BloqueaNumeracionPropia() : QString();
            }
            if (!Construye()) {
                // A number posted by another desk is taken again in the transaction, in Envia.
                if (!NumeroOcupado) return;
                e_.mHayError = false;
            }
            break;
        } catch (const ExcepcionBD& e) {
            if (NumeracionDetenida) {
                AvisaNumeracionDetenida();
                return;
            }
            // A read that failed while building: nothing was sent. Retry builds again.
            error = ErrorDe(e);
        } catch (const vb::ErrorVB& e) {
            // A run-time error of a builder (an amount out of the money range): nothing was sent.
            error = ErrorPrograma{e.numero, e.descripcion, QString()};
        }
        const int r = Utilidades::TrataError(error, dlg::vbAbortRetryIgnore | dlg::vbCritical,
                                             QStringLiteral("ACTUALIZAR DATOS"));
        if (r == dlg::vbRetry) continue;
        e_.mHayError = true;
        return;
    }
    // A flag set while building (a callee's refusal) sends nothing.
    if (e_.mHayError) return;
    Envia();
}
