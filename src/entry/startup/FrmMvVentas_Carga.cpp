// The entry window's load: the start-up sequence as a list of named steps, the settings it
// keeps, the document parameters of the command line and the preload of a named document.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <cmath>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/driver/ComandoGrabar.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/pending/CargaPendiente.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/ModosVentana.h"
#include "entry/startup/FrmMvVentasGlobales.h"
#include "entry/validation/ValidacionVentana.h"
#include "lines/ClsCmnCptes.h"
#include "items/frmDatosImagen.h"
#include "stock/Saldos.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "sesion/BarraEstado.h"
#include "sesion/EnlaceTPV.h"
#include "sesion/Inicio.h"
#include "ui/ModListas.h"
#include "ui/appearance/ModEstilos.h"
#include "stock/dialogs/FrmCpteXLote.h"
#include "taxauthority/ModWSFE_Afip.h"
#include "ui/formstate/ModParametrosForm.h"

namespace {

// What a setting of the load does with its value.
enum class Regla {
    SI,             // flag: the value equals "SI", ignoring case
    Texto,          // the value as read
    TextoRecortado, // trimmed
    Nivel,          // text; the empty text becomes "0"
};

// One row of a settings table: the key, the rule and the member that receives the value. An SI row
// must fill bandera and the other rules texto, because Aplica uses the matching pointer without
// testing it.
struct AjusteCarga {
    const char* clave;
    Regla regla;
    bool AjustesCarga::* bandera = nullptr;
    QString AjustesCarga::* texto = nullptr;
};

// Settings of the first block read into flags and texts, in reading order ("LenDescripcion",
// the bar-code pair, the VAT percentages and the stock check box are read around them).
const AjusteCarga kPrimerBloque[] = {
    {"MostrarStockenConsultas", Regla::SI, &AjustesCarga::mMostrarStockenConsultas},
    {"NPSinAprobar", Regla::SI, &AjustesCarga::mNPSinAprobar},
    {"FacturaNPPreparadas", Regla::SI, &AjustesCarga::mFacturaNPPreparadas},
    {"DescargaStockxReparto", Regla::SI, &AjustesCarga::mDescargaStockxReparto},
    {"MaestroArticuloCostoConIVA", Regla::SI, &AjustesCarga::mMaestroArticuloCostoConIVA},
    {"RevalorizaRemitos", Regla::SI, &AjustesCarga::mRevalorizaRemitos},
    {"Stk_Nivel1", Regla::Nivel, nullptr, &AjustesCarga::mStkNivel1},
    {"Stk_Nivel2", Regla::Nivel, nullptr, &AjustesCarga::mStkNivel2},
    {"Stk_Nivel3", Regla::Nivel, nullptr, &AjustesCarga::mStkNivel3},
    {"Stk_Nivel4", Regla::Nivel, nullptr, &AjustesCarga::mStkNivel4},
    {"TRANSPORTECOMBUSTIBLES", Regla::SI, &AjustesCarga::mTransporteCombustibles},
    {"NoFacturaVencidos", Regla::SI, &AjustesCarga::mNoFacturaVencidos},
    {"MOTIVOSTOCKDEFAULT", Regla::TextoRecortado, nullptr, &AjustesCarga::mMotivoStockDefault},
    {"AsignacionAutomaticaDeLoteING", Regla::SI, &AjustesCarga::mLoteAutomaticoIngreso},
};

// Read after the mode word. FacturaNPPreparadas stands in both tables, so the value read here is
// the one kept.
const AjusteCarga kSegundoBloque[] = {
    {"FacturaNPPreparadas", Regla::SI, &AjustesCarga::mFacturaNPPreparadas},
    {"LimiteCreditoSoloAviso", Regla::SI, &AjustesCarga::mLimiteCreditoSoloAviso},
    {"PideLugarEntrega", Regla::SI, &AjustesCarga::mPideLugarEntrega},
    {"VendedorObligatorio", Regla::SI, &AjustesCarga::mVendedorObligatorio},
    {"ListaObligatorio", Regla::SI, &AjustesCarga::mListaObligatorio},
    {"V_SoloPedidosPreparados", Regla::SI, &AjustesCarga::mSoloPedidosPreparados},
    {"cfgRecargoTJTSinIVA", Regla::SI, &AjustesCarga::mRecargoTJTSinIVA},
    {"ConsultaPorCodigo", Regla::SI, &AjustesCarga::mConsultaPorCodigo},
};

// Reads one setting and stores it through its member pointer; f.*a.bandera means f.*(a.bandera),
// since the plain dot binds first. Nivel does not trim: an empty text becomes "0", while a blank
// stays a blank.
void Aplica(AjustesCarga& f, const AjusteCarga& a) {
    const QString valor = Cfg(QString::fromLatin1(a.clave));
    switch (a.regla) {
        case Regla::SI: f.*a.bandera = EsSI(valor); break;
        case Regla::Texto: f.*a.texto = valor; break;
        case Regla::TextoRecortado: f.*a.texto = valor.trimmed(); break;
        case Regla::Nivel: f.*a.texto = valor.isEmpty() ? QStringLiteral("0") : valor; break;
    }
}

// A VAT percentage: four decimals; 0 for a company that does not charge VAT.
double PorcentajeIva(const QString& clave) {
    if (gCondIvaEmpresa == 5 || gCondIvaEmpresa == 7) return 0;
    return Utilidades::ValorMoneda(Cfg(clave)).ToDouble();
}

}  // namespace

// Turns a setting into a whole number no larger in size than maximo. With 32767 and 100, "250"
// gives 250 and "40000" gives 100. A text without a number reads as 0 and so gives 0, not the
// default. The range is tested before CLng, so an oversized value is never converted.
long long EnteroDeAjuste(const QString& valor, long long maximo, long long defecto) {
    const double v = vb::Val(valor);
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(maximo)) return defecto;
    return vb::CLng(v);
}

// The settings read before the mode word; the stock-by-warehouse tick follows its setting.
static void LeeAjustesPrimerBloque(AjustesCarga& ajustes, const ControlesVentana& controles) {
    // An Integer: a value that does not fit takes the default, and 0 means 100.
    gLenDescripcion = static_cast<int>(EnteroDeAjuste(Cfg(QStringLiteral("LenDescripcion")), 32767, 100));
    if (gLenDescripcion == 0) gLenDescripcion = 100;
    // The first row is read by itself so that the bar-code pair comes second; a row put at the top
    // of the table would change that order.
    Aplica(ajustes, kPrimerBloque[0]);
    LeeConfiguracionCodigosBarra();
    for (size_t i = 1; i < std::size(kPrimerBloque); ++i) Aplica(ajustes, kPrimerBloque[i]);
    ajustes.mPIVA = PorcentajeIva(QStringLiteral("PIVA"));
    ajustes.mPIVAREC = PorcentajeIva(QStringLiteral("PIVAREC"));
    controles.ChkStockDeposito->setChecked(false);
    if (EsSI(Cfg(QStringLiteral("MuestraStockDeposito")))) controles.ChkStockDeposito->setChecked(true);
}

static void LeeAjustesSegundoBloque(AjustesCarga& ajustes) {
    for (const AjusteCarga& a : kSegundoBloque) Aplica(ajustes, a);
}

// The document named on the command line ("@TC", "@Sucursal"...) and the order kind before its type.
static void LeeTipoPedido(EstadoCarga& carga, const QString& t) {
    // Each parameter is taken from its name up to the next "|". The values decide two things: the
    // type preselected in the combo and whether the named document is preloaded.
    carga.mTCParametro = ExtraeParametro(t, QStringLiteral("@TC"), QStringLiteral("|"));
    carga.mSucursalParametro = ExtraeParametro(t, QStringLiteral("@Sucursal"), QStringLiteral("|"));
    carga.mNumeroParametro = ExtraeParametro(t, QStringLiteral("@Numero"), QStringLiteral("|"));
    carga.mLetraParametro = ExtraeParametro(t, QStringLiteral("@Letra"), QStringLiteral("|"));
    carga.mClienteParametro = ExtraeParametro(t, QStringLiteral("@Cliente"), QStringLiteral("|"));
    carga.mTipoPedido.clear();
    // A mark before the type names the document to create and is cut off: "*NP" leaves NP with FP
    // as the kind, "#NP" leaves NP with TKFC. Without a mark the kind stays empty and the
    // TipoPedido step does nothing.
    if (carga.mTCParametro.startsWith(QLatin1Char('*'))) {
        carga.mTCParametro = carga.mTCParametro.mid(1);
        carga.mTipoPedido = QStringLiteral("FP");
    }
    if (carga.mTCParametro.startsWith(QLatin1Char('#'))) {
        carga.mTCParametro = carga.mTCParametro.mid(1);
        carga.mTipoPedido = QStringLiteral("TKFC");
    }
    const QString tc = carga.mTCParametro.trimmed();
    // A preload needs one of the four types listed plus branch, number, letter and customer; if
    // one is empty the window opens without preloading.
    carga.mCargaPorParametros = !tc.isEmpty() &&
                          Utilidades::EstaEnLista(tc, {QStringLiteral("PR"), QStringLiteral("NP"), QStringLiteral("OT"),
                                                       QStringLiteral("RM")}) &&
                          !carga.mSucursalParametro.isEmpty() && !carga.mNumeroParametro.isEmpty() && !carga.mLetraParametro.isEmpty() &&
                          !carga.mClienteParametro.isEmpty();
}

// The delivery trip named on the process command line ("@VIAJE=...|").
static void LeeViaje(EstadoCarga& carga) {
    // Emptied first, so a line without @VIAJE leaves no trip and raises no error.
    carga.mIdViaje.clear();
    const QString& linea = carga.mLineaProceso;
    if (!linea.contains(QStringLiteral("@VIAJE"), Qt::CaseInsensitive)) return;
    const int desde = linea.indexOf(QStringLiteral("@VIAJE="), 0, Qt::CaseInsensitive);
    // The closing bar is searched from the parameter onwards, so a bar ending an earlier parameter
    // is not taken.
    const int hasta = desde < 0 ? -1 : linea.indexOf(QLatin1Char('|'), desde);
    // Without "=" and a closing "|" the trip's text has no length: an invalid argument.
    if (desde < 0 || hasta < 0) vb::err::Lanza(vb::err::kArgumentoNoValido);
    // 7 is the length of "@VIAJE=". In "@VIAJE=123|" desde is 0 and hasta 10, so 3 characters are
    // taken: "123".
    carga.mIdViaje = linea.mid(desde + 7, hasta - desde - 7);
}

// Links the window to the point-of-sale server when one is set. ConfiguraPuntoVentaTPV runs before
// gOpenFlag is read; an open connection marks its server as connected in V_TA_TPV, a closed one
// only shows the configured names. Without a server the message is emptied and nothing else
// happens.
void ModosVentana::EnlacePuntoVentaTPV() {
    gModoTPV = TieneServidorTPV();
    if (!gModoTPV) {
        w_.Controles().LblMsj->clear();
        return;
    }
    ConfiguraPuntoVentaTPV();
    DB_Dll& tpv = gDBTPV();
    if (tpv.gOpenFlag) {
        w_.Controles().LblMsj->setText(QStringLiteral("Servidor: ") + tpv.gServidor + QStringLiteral(" Db: ") + tpv.gDbName);
        // The server's name is a setting: it reaches the statement only as a literal.
        tpv.EjecutaConsultaSQL(QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE SERVER = ") +
                               tpv.SQLValue(tpv.gServidor));
    } else {
        w_.Controles().LblMsj->setText(QStringLiteral("NO CONECTADO Srv: ") + Cfg(QStringLiteral("TPV_SERVER")) + QStringLiteral(" db: ") +
                        Cfg(QStringLiteral("TPV_DBNAME")).trimmed());
    }
}

// Builds the load as named steps in the order they must run and executes none of them; Form_Load
// hands the list to CorrePasos. P wraps a step that has no result so that it answers true.
// DebitosAutomaticos is added without P because its own answer matters: false means the run
// unloaded the window.
QList<PasoVentana> FrmMvVentas::PasosCarga() {
    auto P = [](const char* nombre, std::function<void()> f) {
        return PasoVentana{QString::fromLatin1(nombre), [f] {
                               f();
                               return true;
                           }};
    };
    QList<PasoVentana> pasos;
    pasos << P("AplicaEstilo", [this] { AplicaEstiloFormulario(this, true, -1); });
    pasos << P("SinAyuda", [this] {
        carga.mMuestraAyuda = false;
        // The process line is kept apart from parametros.gLineaDeComando, which an internal call
        // fills itself; LeeViaje looks for the trip in this one.
        carga.mLineaProceso = identidad::LineaComando();
    });
    pasos << P("SinLineasDePreparacion", [this] { carga.mLineasDePreparacion = false; });
    pasos << P("VerificaConexion", [this] {
        if (parametros.pLlamadaInterna) return;
        QString cadena;
        VerificaConexion(false, QString(), cadena, 3);
    });
    // What the tax authority granted before a crash kept it from the database.
    pasos << P("AutorizacionesAnotadas", [this] {
        if (!parametros.pLlamadaInterna) CompletaCAEsAnotados();
    });
    // A card charge approved before a crash kept its document from being stored.
    pasos << P("CobrosAnotados", [this] {
        if (!parametros.pLlamadaInterna) documento.mCobrosPendientes.RecuperaAnotados();
    });
    pasos << P("UnegocioInicial", [this] { carga.mUnegocioInicial = gUnegocio; });
    pasos << P("Centra", [this] {
        Utilidades::CentraFormulario(this);
        AsignaIconoFormulario(this);
    });
    pasos << P("AjustesPrimerBloque", [this] { LeeAjustesPrimerBloque(ajustes, controles_); });
    pasos << P("ModificaListaPrecios", [this] {
        carga.mModificaListaPrecios = usuario_.UsuarioModificaListaPrecios(gUsuarioLogeado);
        // The default account table is the customers' one, set before the mode word is applied so
        // that a mode can still replace it.
        modo.mTablaCuentas = QStringLiteral("VT_ClientesVs");
    });
    pasos << P("TextoParametros", [this] {
        // The mode word of an internal call comes from the line its caller left; otherwise the
        // line is that of the process. ParametrosComprobante reads that line, so this step must
        // come first.
        if (parametros.pLlamadaInterna) gParametroAdicional = ModosVentana::PalabraModoDeTexto(parametros.gLineaDeComando);
        else parametros.gLineaDeComando = identidad::LineaComando();
    });
    pasos << P("PalabraModo", [this] { modos_.AplicaPalabraModo(); });
    pasos << P("ParametrosComprobante", [this] { LeeTipoPedido(carga, parametros.gLineaDeComando); });
    pasos << P("AbrirRecordset", [this] {
        carga.mTablaActiva = QStringLiteral("V_MV_CPTE");
        guardado_.AbrirRecordset(carga.mTablaActiva);
    });
    pasos << P("AjustesSegundoBloque", [this] {
        LeeAjustesSegundoBloque(ajustes);
        // CargarDeposito compares this unit with gUnegocio to recognise a transfer, so one left
        // from before must not remain.
        parametros.gUnegocioDestino.clear();
    });
    pasos << P("IdForm", [this] {
        if (gParametroAdicional.contains(QStringLiteral("idform"), Qt::CaseInsensitive)) modo.mSoloNotasPedidoCD = true;
    });
    // The list must be filled before a step picks a type by its position.
    pasos << P("ListaTipos", [this] { modos_.ArmaListaTipos(); });
    pasos << P("PrimeroFacturaContado", [this] {
        if (EsSI(Cfg(QStringLiteral("PrimeroFacturaContado")))) modos_.EligeTipoPorDefecto();
    });
    pasos << P("OrdenCampos", [this] { teclas_.ObtieneTabIndex(true); });
    pasos << P("ModificaDescArt", [this] { ajustes.mModificaDescArt = EsSI(Cfg(QStringLiteral("ModificaDescArt"))); });
    pasos << P("Grillas", [this] {
        Edicion().Cptes().InicializaGrids(controles_.MSFlexGrid1, controles_.MSFlexGrid2, controles_.MSFlexGrid3, controles_.TxtEdit, controles_.txtEdit2, controles_.txtEdit3, this, FNTC(), controles_.MSFlexGrid4);
        Edicion().CargaAnchoColumnasArticulos();
    });
    pasos << P("PreciosFinales", [this] { ajustes.mPreciosFinales = EsSI(Cfg(QStringLiteral("PreciosFinales"))); });
    pasos << P("Inicializa", [this] { Inicializa(); });
    pasos << P("CaptionModo", [this] { modos_.AplicaCaptionModo(); });
    pasos << P("Monedas", [this] {
        CargaMonedas(controles_.CmbMoneda);
        if (!gUsaMultilesMonedas) return;
        // A position past the list leaves the first entry, as a missing setting does.
        const long long n = EnteroDeAjuste(Cfg(QStringLiteral("MonedaVentas")), 2147483647, 0);
        // The setting counts from 1 and the combo from 0: "2" selects index 1. 0 or an empty
        // setting selects nothing.
        if (n >= 1 && n <= controles_.CmbMoneda->count()) controles_.CmbMoneda->setCurrentIndex(static_cast<int>(n - 1));
    });
    pasos << P("Percepciones", [this] { controles_.PctPercepciones->setVisible(EsSI(Cfg(QStringLiteral("AGENTEDERETENCION")))); });
    pasos << P("TipoPedido", [this] {
        // Must come before Precarga, which takes the chosen type as that of the new document.
        if (!carga.mTipoPedido.isEmpty()) controles_.CmbTC->setCurrentIndex(modos_.ObtieneIndexTC(carga.mTipoPedido));
    });
    pasos << P("Precarga", [this] {
        if (carga.mCargaPorParametros) modos_.PrecargaComprobante();
    });
    pasos << P("DatosUsuario", [this] { usuario_.DatosUsuario(); });
    pasos << P("CodigoBarra", [this] { RecuperaParametrosForm(this, QString(), QStringLiteral("ChkCodigoBarra")); });
    pasos << P("Lote", [this] {
        // Only the word NO hides the lot box; any other value, empty included, shows it and
        // restores its remembered tick.
        if (IgualTexto(Cfg(QStringLiteral("UsaNroLote")), QStringLiteral("NO"))) {
            controles_.ChkLote->setVisible(false);
        } else {
            controles_.ChkLote->setVisible(true);
            RecuperaParametrosForm(this, QString(), QStringLiteral("CHKLOTE"));
        }
        // Serial numbers win over both cases above: the box is shown and ticked even with
        // UsaNroLote at NO or a remembered empty tick.
        if (EsSI(Cfg(QStringLiteral("PideSerie")))) {
            controles_.ChkLote->setVisible(true);
            controles_.ChkLote->setChecked(true);
        }
    });
    pasos << P("MarkUpBase", [this] {
        ajustes.mMarkUpBase = EsSI(Cfg(QStringLiteral("MarkUpBase")));
        RecuperaParametrosForm(this, QString(), QStringLiteral("CHKMARCA"));
        ajustes.mLimiteMemFac = static_cast<int>(EnteroDeAjuste(Cfg(QStringLiteral("LimiteMemFac")), 2147483647, 0));
    });
    pasos << P("ModosDeInicio", [this] {
        if (IgualTexto(gParametroAdicional, QStringLiteral("NP"))) {
            controles_.CmbTC->setCurrentIndex(modos_.ObtieneIndexTC(QStringLiteral("NP")));
            // 13 is the Enter key: the handler runs as if the clerk had confirmed the type.
            int enter = 13;
            teclas_.CmbTC_KeyDown(enter, 0);
        }
        if (IgualTexto(gParametroAdicional, QStringLiteral("EnComodato"))) {
            modo.mComodato = true;
            modos_.AgregaTipo(QStringLiteral("Remito Comodato"), QStringLiteral("RM"));
            // The entry just added is the last one. The combo is then locked, and DetalleOn keeps
            // it so while mComodato is set.
            controles_.CmbTC->setCurrentIndex(controles_.CmbTC->count() - 1);
            controles_.CmbTC->setEnabled(false);
        }
        if (IgualTexto(gParametroAdicional, QStringLiteral("DevolucionEnComodato"))) {
            modo.mComodato = true;
            modo.mDevolucionComodato = true;
            modos_.AgregaTipo(QStringLiteral("Remito Dev. Comodato"), QStringLiteral("RM"));
            controles_.CmbTC->setCurrentIndex(controles_.CmbTC->count() - 1);
            controles_.CmbTC->setEnabled(false);
        }
        if (IgualTexto(gParametroAdicional, QStringLiteral("NCBONOS"))) modos_.CargaNotaCreditoBonos();
    });
    pasos << PasoVentana{QStringLiteral("DebitosAutomaticos"), [this] {
                             // Cleared before the run, which sets it to true for each debit it
                             // makes.
                             gCpteAutomatico = false;
                             return modos_.CorridaDebitosProveedores();
                         }};
    pasos << P("FacturaRemitos", [this] {
        ajustes.mFacRMConsDefault = EsSI(Cfg(QStringLiteral("FacRMConsDefault")));
        ajustes.mFacRMConsOpcional = EsSI(Cfg(QStringLiteral("FacRMConsOpcional")));
        ajustes.mFacPRConsOpcional = EsSI(Cfg(QStringLiteral("FacPRConsOpcional")));
        if (gParametroAdicional.contains(QStringLiteral("CPTE_AP"), Qt::CaseInsensitive)) modos_.CargaComprobanteAplicacion();
    });
    pasos << P("ParametroAdicional", [this] {
        modos_.ProcesaParametroAdicional();
        // Tested after the word has been processed, so a mode set by it is warned about as well.
        if (modo.mModificacionFacturas)
            dlg::MsgBox(QStringLiteral("Se encuentra trabajando en Modo \nMODIFICACION DE COMPROBANTES DE VENTAS\n"
                                       "Esta opcion debe ser utilizada unicamente por usuarios avanzados del sistema\n"),
                        dlg::vbCritical, QStringLiteral("ATENCION"));
    });
    pasos << P("BarraEstado", [this] {
        MuestraBarraEstado(controles_.sbStatusBar, QString());
        gModoTPV = TieneServidorTPV();
    });
    pasos << P("FormPedido", [this] {
        if (!parametros.gIdForm.trimmed().isEmpty() && modo.mSoloNotasPedidoCD) gCargaDesdeFormPedido = true;
    });
    pasos << P("ModosUnTipo", [this] { modos_.ModosUnTipo(); });
    pasos << P("Viaje", [this] { LeeViaje(carga); });
    pasos << P("PuntoVentaTPV", [this] { modos_.EnlacePuntoVentaTPV(); });
    pasos << P("CaptionFinal", [this] {
        if (modo.mSoloNotasPedido) setWindowTitle(QStringLiteral("NOTAS DE PEDIDO/PRESUPUESTOS PROFORMA"));
    });
    pasos << P("Unegocio", [this] {
        controles_.LblUneg->setText(gUnegocio);
        QString r;
        usuario_.CargarDescUnegocio(elegido.mPuntoVenta, r);
    });
    pasos << P("Centrar", [this] {
        if (controles_.chkDatosImg->isChecked()) teclas_.Centrar(this, &frmDatosImagen::Instancia());
    });
    return pasos;
}

void FrmMvVentas::Form_Load() {
    // Runs the steps and keeps whether the load was completed. An error goes to TrataError, whose
    // answer tells CorrePasos how to go on.
    corrida.cargaCompleta = CorrePasos(PasosCarga(), PorRespuesta([](const ErrorPrograma& e) {
                                   return Utilidades::TrataError(e, -1, QStringLiteral("Form_Load"));
                               }));
}

// ---- the preload of a named document ----

void ModosVentana::PrecargaComprobante() {
    // Copies a named document into the new one. The customer goes first: the type and letter are
    // read only after its validation, and a rejected customer ends the preload with nothing
    // copied.
    QLineEdit* cuenta = w_.Cabecera().Caja(QStringLiteral("CUENTA"));
    cuenta->setText(w_.carga.mClienteParametro);
    w_.Validacion().CampoValida(cuenta);
    if (w_.mHayError) return;
    const QString tipoNuevo = w_.FNTC();
    const QString letraNueva = w_.Cabecera().TextoCaja(QStringLiteral("LETRA"));
    // Branch, number and letter are joined without padding, so each must come at its full width:
    // "0001", "00000123" and "A" give "000100000123A".
    const QString clave = w_.carga.mSucursalParametro + w_.carga.mNumeroParametro + w_.carga.mLetraParametro;
    Recordset cabecera;
    short reparto = 0;
    QString letra = letraNueva;
    if (w_.Guardado().AsignarDatosComprobante(w_.carga.mTCParametro, clave, QStringLiteral("0"), true, &cabecera, reparto, false, tipoNuevo,
                                letra))
        w_.Guardado().AsignaDatosEncabezadoCpte(cabecera);
    gDB().CierraRecordset(cabecera);
    if (IgualTexto(w_.Controles().lblTC->text(), QStringLiteral("NP")) && w_.ajustes.mFacturaNPPreparadas) {
        w_.carga.mLineasDePreparacion = true;
        // Quantities first: that step can remove lines, and lots and serials should be assigned
        // only to those left.
        CantidadesAFacturar();
        LotesYSeriesPreparados();
    } else if (IgualTexto(w_.carga.mTCParametro, QStringLiteral("NP")) && w_.ajustes.mNoFacturaSinStock) {
        // Row 0 is the heading. Each line gets the stock of its article in the header's warehouse,
        // asked for with its base unit.
        for (int fila = 1; fila < w_.Controles().MSFlexGrid2->Rows(); ++fila) {
            // Starts at 0 for each line, so no line inherits the figure of the one before.
            double stock = 0;
            ::ControlStock(w_.Cabecera().TextoCaja(QStringLiteral("IdDeposito")),
                                    Utilidades::AjustaLargo(w_.Controles().MSFlexGrid2->TextMatrix(fila, ColArt::Codigo), 25),
                                    w_.Controles().MSFlexGrid2->TextMatrix(fila, ColArt::UnidadBase).trimmed(), stock);
            w_.Controles().MSFlexGrid2->SetTextMatrix(fila, ColArt::StockDisponible, vb::CStr(stock));
        }
    }
    // Written last, so the reference names the source document whatever the copy left in these
    // boxes.
    w_.Controles().lblTC->setText(w_.carga.mTCParametro.trimmed());
    w_.Cabecera().FijaCaja(QStringLiteral("AP_Sucursal"), w_.carga.mSucursalParametro);
    w_.Cabecera().FijaCaja(QStringLiteral("AP_Numero"), w_.carga.mNumeroParametro);
    w_.Cabecera().FijaCaja(QStringLiteral("AP_Letra"), w_.carga.mLetraParametro);
}

namespace {
// The first article line whose code, fitted to 25 characters, equals the article; -1 when none.
int FilaDeArticulo(FlexGrid* g, const QString& articulo) {
    for (int fila = 1; fila < g->Rows(); ++fila)
        if (IgualTexto(Utilidades::AjustaLargo(g->TextMatrix(fila, ColArt::Codigo), 25), articulo)) return fila;
    return -1;
}
}  // namespace

// Replaces the order's quantities by the prepared ones. A prepared 0 takes the line out of the
// grid; an article the grid does not hold is skipped.
void ModosVentana::CantidadesAFacturar() {
    DB_Dll& db = gDB();
    const QString clave = w_.carga.mSucursalParametro + w_.carga.mNumeroParametro + w_.carga.mLetraParametro;
    QString sql = QStringLiteral(" Select idarticulo, cantidadafacturar  From v_mv_cpteinsumos") +
                  QStringLiteral(" WHERE  v_mv_cpteinsumos.TC=") + db.SQLValue(w_.carga.mTCParametro) +
                  QStringLiteral(" and  v_mv_cpteinsumos.idcomprobante= ") + db.SQLValue(clave);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() != Recordset::adStateOpen) return;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Searched anew for each record, because a removal shifts the rows below it up.
        const int fila = FilaDeArticulo(w_.Controles().MSFlexGrid2, Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdArticulo"))));
        if (fila < 0) continue;
        const QVariant cantidad = Utilidades::ValorCampo(rs.Campo(QStringLiteral("CANTIDADAFACTURAR")));
        if (vb::Val(vb::CStr(cantidad)) != 0) {
            w_.Controles().MSFlexGrid2->SetTextMatrix(fila, ColArt::Cantidad, vb::CStr(cantidad));
        } else if (w_.Controles().MSFlexGrid2->Rows() > 2) {
            // Rows counts the heading: with 3 rows one article line remains after the removal,
            // with 2 this is the only one and is emptied below.
            w_.Controles().MSFlexGrid2->RemoveItem(fila);
        } else {
            // The last data row of a grid is emptied, not removed.
            for (int c = 0; c < w_.Controles().MSFlexGrid2->Cols(); ++c) w_.Controles().MSFlexGrid2->SetTextMatrix(fila, c, QString());
        }
    }
    db.CierraRecordset(rs);
}

void ModosVentana::LotesYSeriesPreparados() {
    pendientes::LotesSeriesPreparados(gDB(), *w_.Controles().MSFlexGrid2, w_.carga.mTCParametro,
                                      w_.carga.mSucursalParametro + w_.carga.mNumeroParametro + w_.carga.mLetraParametro);
}

void ModosVentana::CargaNotaCreditoBonos() { w_.Pendientes().CargaBonosRecepcionados(); }

// Walks the pending list in fixed records of 32 characters, loading and saving one document per
// record. Positions 0 to 3 hold the type, 4 to 7 the branch, 8 to 15 the number, 16 the letter and
// 17 to 31 the account. Returns false only when the run was cancelled and the window unloaded.
bool ModosVentana::CorridaDebitosProveedores() {
    const QString palabra = gParametroAdicional;
    // The word has 18 characters and the pending debits follow it in the same text. Without any,
    // there is nothing to run and the load goes on.
    if (!IgualTexto(palabra.left(18), QStringLiteral("DebitosProveedores")) || palabra.size() <= 18) return true;
    int contador = 0;
    // Modeless, owned by the screen; the run neither hides nor closes it.
    auto* progreso = new FrmCpteXLote(&w_);
    progreso->show();
    w_.parametros.mPendientesNDAuto = Utilidades::Reemplaza(palabra, QStringLiteral("DebitosProveedores"), QString());
    // Reemplaza keeps letter case: remove the word in any case.
    w_.parametros.mPendientesNDAuto.remove(QStringLiteral("DebitosProveedores"), Qt::CaseInsensitive);
    while (!w_.parametros.mPendientesNDAuto.isEmpty()) {
        ++contador;
        w_.Cabecera().FijaCaja(QStringLiteral("cuenta"), w_.parametros.mPendientesNDAuto.mid(17, 15).trimmed());
        int enter = 13;
        // Enter on the account box runs the handler a clerk's key would, so the customer is in
        // place before the origin is loaded.
        w_.Teclas().txtfields_KeyDown(controles::Indice(w_.Cabecera().Caja(QStringLiteral("Cuenta"))), enter, 0);
        gCpteAutomatico = true;
        w_.parametros.mTCOrigenAuto = w_.parametros.mPendientesNDAuto.mid(0, 4).trimmed();
        // For a record starting "FC  000100000123A" the type is FC and this key becomes
        // "000100000123A".
        w_.parametros.mCpteOrigenAuto = w_.parametros.mPendientesNDAuto.mid(4, 4).trimmed() + w_.parametros.mPendientesNDAuto.mid(8, 8).trimmed() +
                          w_.parametros.mPendientesNDAuto.mid(16, 1).trimmed();
        // The record is cut off before the button runs, leaving the rest. Past the end mid gives
        // an empty text, and trimming empties trailing blanks too, which ends the loop. A record
        // must start with its type, since leading blanks are lost here.
        w_.parametros.mPendientesNDAuto = w_.parametros.mPendientesNDAuto.mid(32).trimmed();
        w_.Pendientes().TbrCargaCpte_ButtonClick(5);
        // contador is 1 on the first pass, below the heading. Documents beyond the grid's rows are
        // still made, just not listed.
        if (contador < progreso->MSFlexGrid2->Rows()) {
            progreso->MSFlexGrid2->SetTextMatrix(contador, 0, w_.FNTC());
            progreso->MSFlexGrid2->SetTextMatrix(contador, 1, w_.Cabecera().TextoCaja(QStringLiteral("Sucursal")) + w_.Cabecera().TextoCaja(QStringLiteral("Numero")) +
                                                                  w_.Cabecera().TextoCaja(QStringLiteral("Letra")));
            // Painted at once, since this loop does not itself return to Qt's event loop between
            // documents.
            progreso->repaint();
        }
        ComandoGrabar::UtilKov1_click(w_.PreGrabacion(), QStringLiteral("GRABAR"));
        // A cancelled run unloads the window and leaves the remaining records unprocessed.
        if (w_.parametros.CancelNDAuto) {
            int cancel = 0;
            w_.Form_Unload(cancel);
            return false;
        }
    }
    return true;
}

// Cuts the document out of the text by position: "CPTE_AP:000100000123AFC" gives branch 0001,
// number 00000123, letter A and type FC. The type comes last because it is the part without a
// fixed length. The document is then loaded as the one the new document applies to.
void ModosVentana::CargaComprobanteAplicacion() {
    QString texto = gParametroAdicional;
    texto.remove(QStringLiteral("CPTE_AP:"), Qt::CaseInsensitive);
    const QString tipo = texto.mid(13);
    const QString numero = texto.mid(4, 8);
    const QString letra = texto.mid(12, 1);
    const QString sucursal = texto.mid(0, 4);
    w_.Controles().lblTC->setText(tipo.trimmed());
    w_.Cabecera().FijaCaja(QStringLiteral("AP_Sucursal"), sucursal);
    w_.Cabecera().FijaCaja(QStringLiteral("AP_Numero"), numero);
    w_.Cabecera().FijaCaja(QStringLiteral("AP_Letra"), letra);
    Recordset cabecera;
    short reparto = 0;
    QString letraDestino = w_.Cabecera().TextoCaja(QStringLiteral("LETRA"));
    // Unlike the preload, the answer is not used and the header is not filled from the recordset
    // here, which is only closed afterwards.
    w_.Guardado().AsignarDatosComprobante(tipo, sucursal + numero + letra, QStringLiteral("0"), false, &cabecera, reparto, true, w_.FNTC(),
                            letraDestino);
    gDB().CierraRecordset(cabecera);
}
