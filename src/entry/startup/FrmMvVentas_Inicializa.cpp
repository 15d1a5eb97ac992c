// The reset for a new document: every statement a named step, run under the reset's handler
// (error 5 skipped in silence, any other to the common error box).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <utility>

#include "access/Configuracion.h"
#include "platform/utilidades/Textos.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "routines/ModTablas.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/checks/DatosCliente.h"
#include "entry/document/FuenteGrabacion.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/validation/ValidacionVentana.h"
#include "lines/ClsCmnCptes.h"
#include "items/frmDatosImagen.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/ModDepositos.h"
#include "routines/ModFormatos.h"
#include "sesion/Auditoria.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/textbox/Dll_Texto.h"

namespace {
// Builds the list of small steps that take the sales window back to an empty document, then runs
// it. What the old document still owes, its pending charges and unused approval requests, is
// settled first, and the date and account worth keeping are copied out before the header boxes are
// emptied. Configuration steps then fill members of the document and a few shared flags, which
// later steps read to show or hide tabs, buttons and boxes. The last steps put default values back
// in the header and clear the line flags. Moving a step is therefore risky: many depend on what an
// earlier one read, saved or cleared.
const QString kArchivoIni = QStringLiteral("TQ417mx.INI");
// Reads a configuration key as yes or no. The key goes through Latin-1, so it must be plain text:
// an accented letter in a UTF-8 literal would become two other characters and the key would not
// match.
bool SI(const char* clave) { return EsSI(Cfg(QString::fromLatin1(clave))); }

// The unsaved document's approval requests: removed unless a stored document took them.
void BorraSolicitudesClave(EstadoDocumento& documento) {
    // The list is moved out of the document before any database work, so an error halfway through
    // leaves no request behind for the next reset to handle again. A request already marked as
    // consumed survives the DELETE even when no stored document is found for it.
    const QList<SolicitudClave> solicitudes = std::exchange(documento.mSolicitudesClave, {});
    documento.mSolicitudesAprobadas.clear();
    DB_Dll& db = gDB();
    for (const SolicitudClave& s : solicitudes) {
        // A stored document of that key keeps its approvals as the record of who gave them.
        if (BuscaEnTabla(QStringLiteral("V_MV_CPTE"), QString(), QStringLiteral("IDCOMPROBANTE"), nullptr, 8,
                         QStringLiteral(" WHERE IDCOMPROBANTE = ") + db.SQLValue(s.idcomprobante) + QStringLiteral(" AND TC = ") +
                             db.SQLValue(Utilidades::AjustaLargo(s.tc, 4)),
                         true))
            continue;
        // Only this document's own request: another desk's document may carry the same number.
        db.EjecutaConsultaSQL(QStringLiteral("DELETE FROM MA_CLAVEPIN WHERE IDSOLICITUD = ") + db.SQLValue(s.id) +
                              QStringLiteral(" AND (CONSUMIDA IS NULL OR CONSUMIDA = 0)"));
    }
}

}  // namespace

// Only builds the steps; nothing on screen or in the database changes until the returned list is
// run. The helper wraps each action so that it returns true, which means a step can report trouble
// only by raising an error. The actions hold a pointer to this window, so the list must not
// outlive it.
QList<PasoVentana> FrmMvVentas::PasosInicializa() {
    auto P = [](const char* nombre, std::function<void()> f) {
        return PasoVentana{QString::fromLatin1(nombre), [f] {
                               f();
                               return true;
                           }};
    };
    // Settings kept between steps of one reset.
    auto usaDevoluciones = std::make_shared<bool>(false);
    // These flags are shared pointers because the steps run after this function has returned, when
    // a reference to a local would be dangling. Each step copies the pointer, so a value written
    // by one is seen by the next. They start as false, which is what a later step sees if the
    // setting was not read.
    auto usaObservaciones = std::make_shared<bool>(false);
    auto usaListasProveedores = std::make_shared<bool>(false);
    auto usaListas = std::make_shared<bool>(false);
    auto loteAutomatico = std::make_shared<bool>(false);
    auto pideSerie = std::make_shared<bool>(false);
    auto sinPR = std::make_shared<bool>(false);
    auto sinOT = std::make_shared<bool>(false);
    auto sinNP = std::make_shared<bool>(false);

    QList<PasoVentana> p;
    // The document is left: its charges that no stored document holds are cancelled first,
    // while the header still names it.
    p << P("CobrosPendientes", [this] { CancelaCobrosPendientes(); });
    // Its approval requests go too: a later document under the same number never reads them.
    p << P("SolicitudesClave", [this] { BorraSolicitudesClave(documento); });
    p << P("DatosImagen", [this] {
        if (controles_.chkDatosImg->isChecked()) frmDatosImagen::Instancia().Inicializa(*this);
    });
    // An empty palette removes the label's own colours, so it goes back to those it inherits. The
    // balance text says that no balance has been obtained, which is different from a balance of
    // zero.
    p << P("EstadoPedido", [this] {
        modo.mModificacionPedidos = false;
        controles_.LblClasificacion->setPalette(QPalette());
        documento.mRecalculando = false;
        documento.mLineasAgregadasDePendientes = false;
        documento.mSaldoClienteTexto = QStringLiteral("No Obtenido");
    });
    p << P("Menus", [this] {
        for (QAction* m : {controles_.MnuImportar, controles_.MnuInsertar, controles_.MnuInsertarBorrador, controles_.Mnu_LeerBalanza, controles_.MnuUltimosPrecios})
            m->setEnabled(true);
    });
    // The title follows the document type now chosen in the combo. In distribution-centre mode the
    // CentroDistribucion step replaces it later on.
    p << P("Caption", [this] {
        setWindowTitle(QStringLiteral("Carga de Comprobantes") + QString(25, QLatin1Char(' ')) +
                       ModosVentana::CaptionDeEntrada(controles_.CmbTC->currentText()).trimmed().toUpper());
    });
    p << P("Entrega", [this] {
        documento.mLugarEntrega.clear();
        documento.mFechaEntrega.clear();
        documento.mChofer.clear();
    });
    p << P("Saldo", [this] {
        // Zero in the form the credit check writes a balance in, not a fixed "0.00" that
        // changes its decimal mark once a customer is chosen.
        controles_.CmdSaldo->setText(FmtMoneda(Currency{}, static_cast<int>(vb::Val(gCantidadDecimales)), false));
        controles_.LblMsj->setText(QStringLiteral("..."));
        controles_.UtilKov1->setEnabled(true);
        controles_.cmdRecalComision->setVisible(false);
    });
    // Copies the date while the header still holds the old document's. VaciaEncabezado comes
    // later, and the Fecha step may put this copy back.
    p << P("FechaFijada", [this] { documento.mFechaFijada = cabecera_.TextoCaja(QStringLiteral("FECHA")); });
    p << P("Descuentos", [this] {
        documento.mPorcDescuento1 = documento.mPorcDescuento2 = documento.mPorcDescuento3 = documento.mPorcDescuento4 = 0;
        documento.mExcepcionPolitica.clear();
    });
    // The account is remembered only when the reset follows a save. Otherwise the older value
    // stays, but ClienteFijo also requires mGrabando and so does not use it. This has to run
    // before the account box is emptied and given its prefix.
    p << P("CuentaAnterior", [this] {
        if (documento.mGrabando) documento.mCuentaAnterior = cabecera_.TextoCaja(QStringLiteral("CUENTA"));
    });
    p << P("Acciones", [this] {
        documento.mCuentaEsProveedor = false;
        documento.mAlicIVADebito = 0;
        documento.mAlta = documento.mBaja = documento.mModificacion = false;
        documento.mEnviarPorCorreo = false;
        documento.mLineasDePendientes = documento.mLineasDeOrigen = documento.mEncabezadoBloqueado = false;
        carga.mCargaCpte.Cargados.clear();
    });
    // Must run before the steps that show or hide controls, since Solapas, Devoluciones,
    // Observaciones, AgrupacionProveedores and Lista use the values read here.
    p << P("Ajustes1a16", [=, this] {
        *usaDevoluciones = SI("UsaItemDevoluciones");
        // The three NoUsa keys are worded in the negative, hence the inversion. With
        // NoUsaServicios set to yes, mUsaServicios becomes false and the Solapas step hides tab 0.
        documento.mUsaServicios = !SI("NoUsaServicios");
        documento.mUsaArticulos = !SI("NoUsaArticulos");
        documento.mUsaOtrosConceptos = !SI("NoUsaOtrosConceptos");
        *usaObservaciones = SI("UsaObservacionesVentas");
        *usaListasProveedores = SI("UsaListasDePreciosProveedores");
        *usaListas = SI("UsaListasDePrecios");
        documento.mRobaIvaProforma = SI("RobaIvaProforma");
        documento.mPideOrdenCompra = SI("PideOrdenDeCompraFC");
        documento.mAcotaLargoOC = SI("AcotaLargoOCenFC");
        documento.mTipoArtEnDescripcion = SI("UsaTipoArtEnDescripcionDeArt");
        // Compared with NO instead of tested for yes, so a blank setting leaves this option on.
        documento.mPresentacionEnDescripcion = !IgualTexto(Cfg(QStringLiteral("UsaPresentacionEnDescripcionDeArt")), QStringLiteral("NO"));
        documento.mFacturaProformaSinRegistracion = SI("UsaFacturaProformaSinRegistracion");
        documento.mCondIvaCfg = Cfg(QStringLiteral("CONDIVA"));
        // Here NO is the value that turns the flag on; a blank setting gives false.
        documento.mConsultaNoSelectiva = IgualTexto(Cfg(QStringLiteral("ConsultaArticulosSelectiva")), QStringLiteral("NO"));
        documento.mLimiteSinCheques = SI("LimiteSinCheques");
    });
    // These two limits are globals, not part of the document, so code outside this window that
    // reads them sees the new values as well.
    p << P("MaxDto", [] {
        gMaxDto = Utilidades::ValorMoneda(Cfg(QStringLiteral("MaxDto")).trimmed());
        gMaxDtoProforma = Utilidades::ValorMoneda(Cfg(QStringLiteral("MaxDtoProforma")).trimmed());
    });
    // Asking for serial numbers wins over automatic lots. With both settings on, the box is first
    // cleared by the automatic lot and then shown and ticked by the serial setting.
    p << P("Lote", [=, this] {
        *loteAutomatico = SI("AsignacionAutomaticaDeLote");
        *pideSerie = SI("PideSerie");
        controles_.ChkLote->setChecked(!*loteAutomatico);
        if (*pideSerie) {
            controles_.ChkLote->setVisible(true);
            controles_.ChkLote->setChecked(true);
        }
    });
    // Both flags are lowered first and each is raised by its own key. The permission to change the
    // discount is read only when discounts by article are in use.
    p << P("DescuentoPorArticulo", [this] {
        documento.mDescuentoPorArticulo = false;
        documento.mDescuentoRecAuto = false;
        if (SI("V_DescuentoPorArticulos")) {
            documento.mDescuentoPorArticulo = true;
            documento.mModificaDescuento = SI("VentasModificaDescuento");
        }
        if (SI("DescuentoRecAuto")) documento.mDescuentoRecAuto = true;
    });
    p << P("Ajustes24a31", [=, this] {
        documento.mModificaPrecio = SI("VentasModificaPrecio");
        documento.mPideDeposito = SI("PideDepositoEnCptes");
        documento.mListaPreciosPorItem = SI("V_ListaPreciosPorItemArticulos");
        *sinPR = SI("NoHabilitaPREnVentas");
        *sinOT = SI("NoHabilitaOTEnVentas");
        *sinNP = SI("NoHabilitaNPEnVentas");
        documento.mNPReposicionFiltro = SI("NPReposicionFiltro");
        // Trimmed here so that an account made only of blanks counts as not configured when
        // PrefijoCuenta tests it with isEmpty.
        documento.mCuentaCtroDist = Cfg(QStringLiteral("CuentaCtroDist")).trimmed();
    });
    p << P("Preparacion", [this] {
        carga.mLineasDePreparacion = false;
        documento.mBloqueada = false;
    });
    p << P("Reparto", [this] {
        documento.mPideNroReparto = SI("PideNroReparto");
        controles_.lblReparto->setVisible(documento.mPideNroReparto);
        controles_.txtReparto->setVisible(documento.mPideNroReparto);
    });
    p << P("ConfirmaUDEquiv", [this] { documento.mConfirmaUDEquiv = SI("ConfirmaUDEquiv"); });
    // The flags mean "not enabled", so they are inverted for visibility. Button 3 has no setting
    // here and keeps its state.
    p << P("BarraCarga", [=, this] {
        controles_.Boton(controles_.TbrCargaCpte, 1)->setVisible(!*sinPR);
        controles_.Boton(controles_.TbrCargaCpte, 2)->setVisible(!*sinOT);
        controles_.Boton(controles_.TbrCargaCpte, 4)->setVisible(!*sinNP);
    });
    // The label is found by its data field, not by its position, so labels can be rearranged
    // freely. A name of blanks only falls back to the default text.
    p << P("NombreClases", [this] {
        const QString nombre = Cfg(QStringLiteral("NombreClases"));
        for (QLabel* l : controles_.lblTitulo)
            if (IgualTexto(controles::DataField(l), QStringLiteral("NombreClases")))
                l->setText(nombre.trimmed().isEmpty() ? QStringLiteral("Clase Precio") : nombre);
    });
    p << P("NotaPedidoAplicada", [this] { documento.mNotaPedidoAplicada = false; });
    // Hiding a tab does not remove it, so the indexes 0, 1 and 2 still mean services, articles and
    // other items in the later steps that set titles and choose the current tab.
    p << P("Solapas", [this] {
        controles_.SSTab1->setTabVisible(0, documento.mUsaServicios);
        controles_.SSTab1->setTabVisible(1, documento.mUsaArticulos);
        controles_.SSTab1->setTabVisible(2, documento.mUsaOtrosConceptos);
    });
    p << P("NumeroElectronico", [this] { documento.mNumeroElectronicoConsultado = false; });
    // From here on the old header is gone. Anything needed from it must be read in an earlier
    // step, and any default for a header box, such as date, account, branch or depot, must be set
    // in a later one.
    p << P("VaciaEncabezado", [this] {
        gTexto().ClsInicializa(this, 0, QStringLiteral(".."), QStringLiteral("txtfields"));
        gTexto().ClsInicializa(this, 0, QStringLiteral(".."), QStringLiteral("lblDesc"));
    });
    p << P("LimitaTextos", [this] { cabecera_.LimitaTextos(carga.mTablaActiva); });
    p << P("Auxiliares", [this] {
        controles_.lblDescVencimiento->clear();
        controles_.TxtAux1->clear();
        controles_.TxtAux2->clear();
        controles_.LblDescAux->clear();
    });
    // The order matters: the column widths are saved before the grids are set up again and loaded
    // afterwards, so the user's widths carry over to the new document.
    p << P("Grillas", [this] {
        Edicion().GuardaAnchoColumnasArticulos();
        elegido.esElectronica = false;
        Edicion().Cptes().InicializaGrids(controles_.MSFlexGrid1, controles_.MSFlexGrid2, controles_.MSFlexGrid3, controles_.TxtEdit, controles_.txtEdit2, controles_.txtEdit3, this, FNTC(), controles_.MSFlexGrid4);
        Edicion().CargaAnchoColumnasArticulos();
    });
    p << P("Devoluciones", [=, this] {
        controles_.lblDevoluciones->setVisible(*usaDevoluciones);
        cabecera_.Caja(QStringLiteral("Devoluciones"))->setVisible(*usaDevoluciones);
        controles_.lblOC->setVisible(documento.mPideOrdenCompra);
        cabecera_.Caja(QStringLiteral("NroComprobanteAsociado"))->setVisible(documento.mPideOrdenCompra);
    });
    p << P("lblTC", [this] { controles_.lblTC->setText(QStringLiteral("...")); });
    // The old date returns only if button 2 of the bar is pressed and the saved text is a valid
    // date. An empty or unreadable text falls through to the server's date, which does not depend
    // on the clock of this computer.
    p << P("Fecha", [this] {
        if (controles_.ValorBoton(controles_.TbarImp, 2) == 1 && !documento.mFechaFijada.isEmpty() && vb::IsDate(documento.mFechaFijada)) {
            cabecera_.FijaCaja(QStringLiteral("FECHA"), documento.mFechaFijada);
        } else {
            cabecera_.FijaCaja(QStringLiteral("FECHA"), vb::CStr(QVariant(ObtieneFechaServidor())));
        }
    });
    p << P("CentroDistribucion", [this] {
        if (!modo.mSoloNotasPedidoCD) return;
        cabecera_.FijaCaja(QStringLiteral("CUENTA"), documento.mCuentaCtroDist);
        setWindowTitle(QStringLiteral("Nota de Pedido a: "));
    });
    p << P("SolapasYEncabezado", [this] {
        const char* claves[] = {"SolapaServicios", "SolapaArticulos", "SolapaOConceptos"};
        const QString defectos[] = {QStringLiteral("Detalle de Servicios"), QStringLiteral("Detalle de Artículos"),
                                    QStringLiteral("Detalle de Otros Conceptos")};
        // The index joins three things that must stay in the same order: the configuration keys,
        // the default titles and the tabs. A blank setting for i = 1 gives the title for articles.
        // The header labels are filled after this loop because they copy the finished titles.
        for (int i = 0; i < 3; ++i) {
            QString t = Cfg(QString::fromLatin1(claves[i])).trimmed();
            if (t.isEmpty()) t = defectos[i];
            controles_.SSTab1->setTabText(i, NombrePropio(t));
        }
        cabecera_.DetalleOn(false);
        // A plain label shows the tab's access-key mark as a literal "&".
        for (QLabel* l : controles_.lblEncabezadoTAB) l->setText(controles::SinAccesoRapido(controles_.SSTab1->tabText(controles::Indice(l))));
    });
    p << P("Total", [this] { controles_.LblTotal->setText(FmtMoneda(QStringLiteral("0"), -1, false)); });
    // The status bar's counts, current line and total are the new document's.
    p << P("PanelesEstado", [this] { Edicion().PanelesDocumentoNuevo(); });
    p << P("Exentos", [this] {
        controles_.ChkServiciosExentos->setChecked(false);
        controles_.ChkInsumosExentos->setChecked(false);
        controles_.ChkOtrosExentos->setChecked(false);
    });
    // Needs the visibility set by Solapas. With services off and articles on, index 0 is passed
    // over and tab 1 becomes current. If no tab is visible, the current one is left as it is.
    p << P("PrimeraSolapa", [this] {
        for (int i = 0; i < controles_.SSTab1->count(); ++i)
            if (controles_.SSTab1->isTabVisible(i)) {
                controles_.SSTab1->setCurrentIndex(i);
                break;
            }
    });
    p << P("DetalleOn", [this] { cabecera_.DetalleOn(false); });
    // Puts the usual start of an account in the box and the cursor after it, so the user types
    // only the rest. A five-character prefix leaves the cursor at position 5. The two supplier
    // modes take the suppliers' prefix. In distribution-centre mode with no account configured,
    // the normal prefix is still used.
    p << P("PrefijoCuenta", [this] {
        // In the distribution-centre mode the centre's account stays in the box.
        if (modo.mSoloNotasPedidoCD && !documento.mCuentaCtroDist.isEmpty()) return;
        QString prefijo = gTituloClientes.trimmed();
        if (modo.mDevolucionProveedores || modo.mDebitosProveedores) prefijo = gTituloProveedores.trimmed();
        QLineEdit* cuenta = cabecera_.Caja(QStringLiteral("CUENTA"));
        cuenta->setText(prefijo);
        cuenta->setCursorPosition(static_cast<int>(prefijo.size()));
    });
    // The focus starts on the document type, but the next step may move it when the customer is
    // kept.
    p << P("FocoTipo", [this] {
        controles_.CmbTC->setFocus();
        controles_.TxtCliente->setText(QStringLiteral("..."));
    });
    // Keeps the same customer for a run of documents when button 3 is pressed and the reset
    // follows a save. It comes after PrefijoCuenta so that the full account replaces the prefix.
    // The account goes through its validation before the focus moves on to the sale condition.
    p << P("ClienteFijo", [this] {
        if (controles_.ValorBoton(controles_.TbarImp, 3) == 1 && !documento.mCuentaAnterior.isEmpty() && documento.mGrabando) {
            cabecera_.FijaCaja(QStringLiteral("CUENTA"), documento.mCuentaAnterior);
            Validacion().CampoValida(cabecera_.Caja(QStringLiteral("CUENTA")));
            cabecera_.Caja(QStringLiteral("IDCOND_CPRA_VTA"))->setFocus();
        }
    });
    // The print button is remembered per user section and document type in the INI file. Only a
    // value of 1 presses it: an empty entry gives 0 and a 2 also leaves it released.
    p << P("Impresion", [this] {
        controles_.FijaValorBoton(controles_.TbarImp, 1,
                       static_cast<int>(vb::Val(ArchivoIni::LeeValorIni(kArchivoIni, usuario_.SeccionImpresion(), FNTC()))) == 1);
    });
    p << P("Observaciones", [=, this] { controles_.FrmObserv->setVisible(*usaObservaciones); });
    // The menu entry is found by position, index 2 being the third one, so inserting an entry
    // before it would change which one is hidden.
    p << P("AgrupacionProveedores", [=, this] {
        controles_.MenuTipoConsulta->actions().value(2)->setVisible(*usaListasProveedores);
    });
    // Has to follow Grillas, which sets these grids up. The fourth grid is set up there too, but
    // its cursor is not moved here.
    p << P("CursorGrillas", [this] {
        for (FlexGrid* g : {controles_.MSFlexGrid1, controles_.MSFlexGrid2, controles_.MSFlexGrid3}) {
            g->SetCol(ColLinea::Clave);
            g->SetRow(1);
        }
    });
    p << P("OrdenCampos", [this] { teclas_.ObtieneTabIndex(false); });
    // The query type is kept as text in the toolbar's Tag property; NAA applies when the INI file
    // has no entry.
    p << P("TipoConsulta", [this] {
        controles_.TBarTipoConsulta->setProperty(
            "Tag", ArchivoIni::LeeValorIni(kArchivoIni, QStringLiteral("TipoConsulta"),
                                           QStringLiteral("TipoConsultaFacturador"), QStringLiteral("NAA")));
    });
    // The box, its button and its title label change together, so no label is left beside a hidden
    // box.
    p << P("Lista", [=, this] {
        cabecera_.Caja(QStringLiteral("IDLISTA"))->setVisible(*usaListas);
        controles_.CmdLista->setVisible(*usaListas);
        for (QLabel* l : controles_.lblTitulo)
            if (IgualTexto(controles::DataField(l), QStringLiteral("IDLista"))) l->setVisible(*usaListas);
    });
    // Currency and rate are cleared before loading, so the previous document's values cannot
    // remain if the load sets nothing.
    p << P("Moneda", [this] {
        documento.mMoneda.clear();
        documento.mCotizacion = Currency();
        cabecera_.CargaMonedaCotizacion();
    });
    p << P("SucursalCuenta", [this] { cabecera_.Caja(QStringLiteral("SucursalCuenta"))->setEnabled(SI("UsaSucursalCliente")); });
    // Accepts focus by mouse click only, so the Tab key passes over this box.
    p << P("PorcRecargo", [this] { cabecera_.Caja(QStringLiteral("PorcRecargo"))->setFocusPolicy(Qt::ClickFocus); });
    p << P("SaldoCliente", [this] {
        documento.mCuentaPrincipal.clear();
    });
    p << P("InfoReposicion", [this] {
        controles_.cmdAbrirInfoRep->setVisible(false);
        controles_.frmInfoRep->setVisible(false);
    });
    // For an order note addressed to the distribution centre, buttons 2 and 3 are pressed. The
    // Fecha and ClienteFijo steps of this reset have already run, so the effect comes with the
    // next one, which can then keep the date and account. For any other account the replenishment
    // action is disabled, and for other document types it is enabled again.
    p << P("Reposicion", [this] {
        QAction* reposicion = controles_.TBPedidos->findChild<QAction*>(QStringLiteral("Reposicion"));
        if (IgualTexto(FNTC(), QStringLiteral("NP"))) {
            if (EsCuentaCentroDistribucion(cabecera_.TextoCaja(QStringLiteral("CUENTA")), documento.mCuentaCtroDist)) {
                controles_.FijaValorBoton(controles_.TbarImp, 2, 1);
                controles_.FijaValorBoton(controles_.TbarImp, 3, 1);
            } else {
                reposicion->setEnabled(false);
            }
        } else {
            reposicion->setEnabled(true);
        }
    });
    // A credit check done for the previous document does not count for this one.
    p << P("Credito", [this] {
        documento.mCreditoVerificado = false;
        controles_.txtReparto->clear();
    });
    // In this mode the box is ticked and locked so the user cannot clear it. In other modes it is
    // not touched.
    p << P("RemitosReparto", [this] {
        if (!modo.mRemitosReparto) return;
        controles_.ChkReparto->setEnabled(false);
        controles_.ChkReparto->setChecked(true);
        controles_.ChkReparto->setVisible(true);
    });
    // Fills the branch only when the box is still empty, so a value set by an earlier step is
    // kept.
    p << P("PuntoVenta", [this] {
        if (!elegido.mPuntoVenta.trimmed().isEmpty() && cabecera_.TextoCaja(QStringLiteral("SUCURSAL")).isEmpty())
            cabecera_.FijaCaja(QStringLiteral("SUCURSAL"), elegido.mPuntoVenta);
    });
    p << P("Unegocio", [this] { controles_.LblUneg->setText(gUnegocio); });
    p << P("Deposito", [this] {
        cabecera_.FijaCaja(QStringLiteral("IdDeposito"), ObtieneDepositoUsuario(gUsuarioLogeado, false).trimmed());
    });
    p << P("AccionEdicion", [] { RegistraAccionEdicion(QString(), QString(), QString(), false, true); });
    // These flags live outside the document's own state, in the line locks, the validation, the
    // saving data and the pending documents, so the steps that clear the document do not reach
    // them. They are cleared before the line editor restarts, so that it does not start under the
    // old document's locks.
    p << P("Lineas", [this] {
        BloqueosLineas& b = Bloqueos();
        b.mCreditoBonos = b.mLineasBloqueadas = b.mCargadoDesdeComprobante = b.mCantidadesDeOrigen = false;
        b.mFacturaPedidoPreparado = b.mCargaDeReparto = b.mInsertandoArticulos = b.mInsertandoLineas = false;
        mValidacion.Revalidando = false;
        // A new document keeps no carrier or credit-note rate of a load.
        grabar.mAlicuotaOrigen = 0;
        documento.mTransporte.clear();
        pendientes_.Estado().mIdReparto = 0;
        // Lines copied from pending documents belong to the document just left.
        mValidacion.CargadoDesdeOT = false;
        Edicion().Reinicia();
    });
    return p;
}

// Builds a fresh list on every call, so the shared flags never carry over from one reset to the
// next. The runner's result is kept in corrida.inicializaCompleta, where other code can see how
// the reset ended. For errors that are not silenced, the answer of the common error treatment is
// handed to the runner through PorRespuesta.
void FrmMvVentas::Inicializa() {
    corrida.inicializaCompleta = CorrePasos(
        PasosInicializa(),
        CallandoError(vb::err::kArgumentoNoValido, PorRespuesta([](const ErrorPrograma& e) {
                          return gDB().TratamientoErrores(e, 18, QStringLiteral("Inicializa"));
                      })));
}
