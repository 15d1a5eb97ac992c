// The entry window's construction and its commands: every menu entry and every word of the side
// action bar is one row of one table, with its key and its handler. The menus take their keys
// and handlers from it, the window's key filter asks it which keys are the menus', and the bar's
// command runs the row of its word. Every handler runs under the window's event error box.
#include <QAction>
#include <QKeyEvent>
#include <QSet>
#include <QToolBar>
#include <stdexcept>

#include "access/ManejaError.h"
#include "access/Sesion.h"
#include "entry/driver/ComandoGrabar.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/save/Stuff.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/VentanaDeFrm.h"
#include "entry/startup/VentanaDeLineas.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "sesion/Auditoria.h"

namespace {
// A yes-or-no question whose default is No.
bool Confirma(const QString& texto, int icono, const QString& titulo) {
    // The button set, the icon and the default button are separate parts of one number, so adding
    // them combines them. Only an explicit Yes returns true; any other answer counts as a refusal.
    return dlg::MsgBox(texto, dlg::vbYesNo + icono + dlg::vbDefaultButton2, titulo) == dlg::vbYes;
}
}  // namespace

// The parts are member initialisers that receive the window before its later members exist, so the
// work that needs widgets waits for this body. ArmaControles comes first because the line entry
// and the menus then work on controles_.
FrmMvVentas::FrmMvVentas(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmMvVentas"));
    setWindowTitle(QStringLiteral("Carga de Comprobantes de Ventas"));
    ArmaControles();
    Edicion().ArmaLineas();
    menus_.Arma(controles_);
    // This hook lets the bar's command run a word's row without knowing the table. It passes on
    // the ComandoGrabar already running, which GRABAR needs to call Corre on that same run. A word
    // with no row does nothing.
    preGrabacion_.FilaDeBarra = [this](const QString& palabra, ComandoGrabar& comando) {
        if (const ComandoVentana* fila = Comando(ComandoVentana::Via::Barra, palabra)) fila->enBarra(*this, comando);
    };
    resize(1180, 760);
}

// If the line entry was never made, findChild gives null and the delete has no effect. The
// destructor's body runs before the members are destroyed, so the object still finds them whole
// while it goes.
FrmMvVentas::~FrmMvVentas() {
    // The line-editing filter reads this window's members: it goes first, as the child widgets'
    // teardown still sends it events when only their QWidget part is left.
    delete findChild<QObject*>(QStringLiteral("EdicionVentana"), Qt::FindDirectChildrenOnly);
}

EstadoVentana EstadoDe(FrmMvVentas& w) {
    // Designated initialisers must follow the order in which EstadoVentana declares its fields, so
    // a field moved there has to be moved here too. The result is bound to this window and must
    // not outlive it.
    return {.modo = w.modo,
            .ajustes = w.ajustes,
            .documento = w.documento,
            .carga = w.carga,
            .parametros = w.parametros,
            .grabar = w.grabar,
            .elegido = w.elegido,
            .mValidacion = w.mValidacion,
            .mHayError = w.mHayError,
            .mCampoActual = w.mCampoActual};
}

// The object is made at the first call and kept by the window, so later calls return the same one
// and its reference stays good until the window is destroyed.
ValidacionVentana& FrmMvVentas::Validacion() {
    if (!validacion_) validacion_ = std::make_unique<VentanaDeFrm>(*this);
    return *validacion_;
}

BloqueosLineas& FrmMvVentas::Bloqueos() { return Edicion().Bloqueos(); }

EdicionVentana& FrmMvVentas::Edicion() {
    // Asked on every cell a walk enters: the child found before is taken while it is still
    // the window's child under its name, instead of searching the window's children again.
    if (edicion_ && edicion_->parent() == this && edicion_->objectName() == u"EdicionVentana")
        return *static_cast<EdicionVentana*>(edicion_.data());
    // The slower road, taken on the first call or when the remembered child is gone, renamed or
    // moved. A new object has to become the window's child under this same name: otherwise the
    // next call would fail both look-ups and make a second one.
    auto* e = findChild<EdicionVentana*>(QStringLiteral("EdicionVentana"), Qt::FindDirectChildrenOnly);
    if (!e) e = new EdicionVentana(VentanaDeLineas(*this));
    // edicion_ is a QPointer, so it turns null by itself if the object is deleted, and the next
    // call searches again instead of using a dead pointer.
    edicion_ = e;
    return *e;
}

LineasDeVentana& FrmMvVentas::Lineas() { return Edicion(); }

// The table is built once, at the first call, and shared by every window, which is why handlers
// receive the window as an argument instead of capturing it. It never changes afterwards, so
// pointers to its rows, as Comando returns them, stay valid.
const QList<ComandoVentana>& FrmMvVentas::Comandos() {
    using Via = ComandoVentana::Via;
    // A null rutina becomes an empty string, which ConectaComando takes as the sign to call the
    // handler without ManejaEvento around it. The bar handler is left empty, so a menu row must be
    // run through alMenu only.
    const auto menu = [](const char* id, QKeySequence tecla, const char* rutina, std::function<void(FrmMvVentas&)> f) {
        return ComandoVentana{QString::fromLatin1(id), Via::Menu, tecla, rutina ? QString::fromLatin1(rutina) : QString(),
                              std::move(f), {}};
    };
    // Menu and bar rows may share a key: F2 and F6 stand on one of each. EsCodigoDeMenu and
    // EsTeclaDeMenu look at menu rows alone, so a bar row's key never counts as a menu's.
    const auto barra = [](const char* palabra, QKeySequence tecla, std::function<void(FrmMvVentas&, ComandoGrabar&)> f) {
        return ComandoVentana{QString::fromLatin1(palabra), Via::Barra, tecla, QString(), {}, std::move(f)};
    };
    // A pending-document load by menu presses its button of the load toolbar.
    const auto carga = [&menu](const char* id, QKeySequence tecla, int boton) {
        const QString entrada = QString::fromLatin1(id);
        // The handler lives on in the static table after this call ends, so it copies entrada and
        // boton. The reference to menu is used only while the table is being built.
        return menu(id, tecla, "TbrCargaCpte_ButtonClick", [entrada, boton](FrmMvVentas& w) {
            if (entrada == u"MnuNotasdePedido") {
                // The order picker always opens.
                w.carga.mCargaCpte.NPP_Cliente.clear();
                w.carga.mCargaCpte.NPP_IDCpte.clear();
            }
            w.Pendientes().mBotonCarga = w.Controles().Boton(w.Controles().TbrCargaCpte, boton);
            // Two entries share button 3, and the second argument tells them apart: F8 passes 3
            // and false, Ctrl+F8 passes 3 and true.
            w.Menus().CargaPendiente(boton, entrada == u"MnuOperRemitosPendientesContado");
        });
    };
    const auto comprobante = [&menu](const char* id, QKeySequence tecla, int indice) {
        return menu(id, tecla, "MnuComprobante1_Click", [indice](FrmMvVentas& w) { w.Menus().MnuComprobante1_Click(indice); });
    };
    static const QList<ComandoVentana> tabla = {
        // The file menu.
        menu("MnuGrabar", Qt::Key_F2, "MnuGrabar_Click", [](FrmMvVentas& w) { ComandoGrabar::UtilKov1_click(w.PreGrabacion(), QStringLiteral("GRABAR")); }),
        menu("MnuSalir", {}, "MnuSalir_Click", [](FrmMvVentas& w) { ComandoGrabar::UtilKov1_click(w.PreGrabacion(), QStringLiteral("CERRAR")); }),
        // Insertion.
        menu("MnuImportar", Qt::CTRL | Qt::Key_I, "MnuImportar_Click", [](FrmMvVentas& w) { w.Edicion().Importar(); }),
        // F6 presses the restocking button, wherever the toolbar has it.
        menu("MnuInsertar", Qt::Key_F6, "MnuInsertar_Click",
             [](FrmMvVentas& w) {
                 // indexOf counts from 0 and the handler's buttons from 1, hence the added 1: an
                 // action at index 2 is button 3. Separators are actions too and take a number.
                 // With no such action, indexOf gives -1 and the handler receives 0.
                 w.Menus().TBPedidos_ButtonClick(
                     int(w.Controles().TBPedidos->actions().indexOf(w.Controles().TBPedidos->findChild<QAction*>(QStringLiteral("Reposicion")))) + 1);
             }),
        menu("MnuInsertarBorrador", Qt::CTRL | Qt::Key_B, "MnuInsertarBorrador_Click",
             [](FrmMvVentas& w) { w.Edicion().MnuInsertarBorrador_Click(); }),
        // The document type.
        comprobante("MnuComprobante1_0", Qt::CTRL | Qt::Key_A, 0),
        comprobante("MnuComprobante1_1", Qt::CTRL | Qt::Key_C, 1),
        comprobante("MnuComprobante1_2", Qt::CTRL | Qt::Key_N, 2),
        // Pending documents.
        carga("MnuPresupuestos", Qt::Key_F12, 1),
        carga("MnuOrdenesdeTrabajo", Qt::Key_F7, 2),
        carga("MnuOperRemitosPendientes", Qt::Key_F8, 3),
        carga("MnuOperRemitosPendientesContado", Qt::CTRL | Qt::Key_F8, 3),
        carga("MnuNotasdePedido", Qt::Key_F9, 4),
        carga("MnuBonos", Qt::CTRL | Qt::Key_S, 5),
        carga("MnuMutuales", Qt::CTRL | Qt::Key_M, 6),
        carga("MnuProforma", Qt::SHIFT | Qt::Key_F11, 7),
        menu("mnuFacturasTr", {}, "TbrCargaCpte_ButtonClick",
             [](FrmMvVentas& w) {
                 // This entry calls the toolbar's handler directly instead of going through
                 // CargaPendiente, but it still records the pressed button first, as the other
                 // loads do.
                 w.Pendientes().mBotonCarga = w.Controles().Boton(w.Controles().TbrCargaCpte, 8);
                 w.Pendientes().TbrCargaCpte_ButtonClick(8);
             }),
        // Look-ups.
        menu("MnuBuscarClientes", Qt::CTRL | Qt::Key_D, "MnuBuscarClientes_Click",
             [](FrmMvVentas& w) { w.Menus().MnuBuscarClientes_Click(); }),
        menu("MnuClienteAfip", Qt::CTRL | Qt::Key_F, "MnuClienteAfip_Click", [](FrmMvVentas& w) { w.Menus().MnuClienteAfip_Click(); }),
        menu("MnuDetalleDeuda", Qt::CTRL | Qt::Key_L, "MnuDetalleDeuda_Click",
             [](FrmMvVentas& w) { w.Menus().MnuDetalleDeuda_Click(); }),
        menu("MnuDatosZona", Qt::CTRL | Qt::Key_Q, "MnuDatosZona_Click", [](FrmMvVentas& w) { w.Menus().MnuDatosZona_Click(); }),
        menu("Mnu_CambiarUnidadNegocio", Qt::CTRL | Qt::Key_U, "Mnu_CambiarUnidadNegocio_Click",
             [](FrmMvVentas& w) { w.Menus().Mnu_CambiarUnidadNegocio_Click(); }),
        // The tools beside the lines; their handlers answer for their own faults.
        menu("MnuUltimosPrecios", Qt::CTRL | Qt::Key_O, nullptr, [](FrmMvVentas& w) { w.Edicion().MnuUltimosPrecios_Click(); }),
        menu("Mnu_LeerBalanza", Qt::Key_F11, nullptr, [](FrmMvVentas& w) { w.Edicion().Mnu_LeerBalanza_Click(); }),
        menu("MnuFichaStock", Qt::CTRL | Qt::Key_H, nullptr, [](FrmMvVentas& w) { w.Edicion().MnuFichaStock_Click(); }),
        menu("MnuRelacionadosVenta", {}, nullptr, [](FrmMvVentas& w) { w.Edicion().MnuRelacionadosVenta_Click(); }),
        menu("Mnu_ConfigBalanza", {}, nullptr, [](FrmMvVentas& w) { w.Edicion().Mnu_ConfigBalanza_Click(); }),
        menu("mnumaestroart", {}, nullptr, [](FrmMvVentas& w) { w.Edicion().mnumaestroart_Click(); }),

        // The side bar's words, run inside its command (UtilKov1_click).
        barra("NUEVO", Qt::Key_F3,
              [](FrmMvVentas& w, ComandoGrabar&) {
                  w.Inicializa();
                  // Set after Inicializa, so the reset cannot overwrite it.
                  w.documento.mAlta = true;
              }),
        barra("BORRAR", Qt::Key_F10,
              [](FrmMvVentas& w, ComandoGrabar&) {
                  // Nothing deletes a document from here: a confirmed "baja" only leaves the
                  // window empty, and stores nothing unchecked.
                  if (!Confirma(QStringLiteral("Confirma la baja de este registro?"), dlg::vbExclamation,
                                QStringLiteral("Atención!")))
                      return;
                  // Here the flag is lowered before the reset, so Inicializa already runs with it
                  // false.
                  w.documento.mAlta = false;
                  w.Inicializa();
                  w.Guardado().AbrirRecordset(w.carga.mTablaActiva);
              }),
        barra("GRABAR", Qt::Key_F2, [](FrmMvVentas&, ComandoGrabar& c) { c.Corre(); }),
        barra("PLANILLA", Qt::Key_F6, [](FrmMvVentas& w, ComandoGrabar&) { w.Edicion().Importar(); }),
        barra("CONSULTAR", Qt::Key_F5, [](FrmMvVentas& w, ComandoGrabar&) { w.Teclas().cmdConsultar(); }),
        barra("REPORTE", Qt::Key_F4, [](FrmMvVentas&, ComandoGrabar&) { Stuff_PrnFiscal::ReporteFiscal(); }),
        // Esc is the bar's CANCELAR, or CERRAR where CANCELAR is not shown.
        barra("CERRAR", Qt::Key_Escape,
              [](FrmMvVentas& w, ComandoGrabar&) {
                  int cancel = 0;
                  if (gCargaDesdeFormPedido) {
                      w.Inicializa();
                      w.Form_Unload(cancel);
                  }
                  // A caller reads these answers after the window goes, so they are set before the
                  // Form_Unload below.
                  if (w.carga.mCargaPorParametros || w.parametros.gAutorizacionNP) {
                      w.parametros.pAceptar = false;
                      w.parametros.pCancelar = true;
                  }
                  // Form_Unload takes its argument by reference and may have changed it in the
                  // branch above, so it starts again from 0.
                  cancel = 0;
                  w.Form_Unload(cancel);
              }),
        barra("CANCELAR", Qt::Key_Escape,
              [](FrmMvVentas& w, ComandoGrabar&) {
                  if (!Confirma(QStringLiteral("¿Realmente desea abandonar la carga de datos?"), dlg::vbQuestion,
                                QStringLiteral("Aviso al Operador")))
                      return;
                  int cancel = 0;
                  // Opened by a caller, the window only answers "cancelled" and unloads. The
                  // return skips the action record and the reset, which serve a window that stays
                  // open for the next document.
                  if (w.carga.mCargaPorParametros || w.parametros.gAutorizacionNP) {
                      w.parametros.pAceptar = false;
                      w.parametros.pCancelar = true;
                      w.Form_Unload(cancel);
                      return;
                  }
                  // Recorded before Inicializa, while the total is still the abandoned document's:
                  // a total of 1500 gives the text "1500 cancelacion ".
                  RegistraAccionEdicion(QString(), QString(), vb::CStr(w.Totales().mTotal) + QStringLiteral(" cancelacion "),
                                        false, false);
                  w.Inicializa();
                  w.Guardado().AbrirRecordset(w.carga.mTablaActiva);
              }),
    };
    return tabla;
}

// The same id could stand under both kinds, so via is compared as well. The match is exact,
// including upper and lower case.
const ComandoVentana* FrmMvVentas::Comando(ComandoVentana::Via via, const QString& id) {
    for (const ComandoVentana& c : Comandos())
        if (c.via == via && c.id == id) return &c;
    return nullptr;
}

bool FrmMvVentas::EsCodigoDeMenu(int KeyCode) {
    static const QSet<int> codigos = [] {
        QSet<int> r;
        for (const ComandoVentana& c : Comandos())
            if (c.via == ComandoVentana::Via::Menu && !c.tecla.isEmpty()) r.insert(controles::CodigoTecla(c.tecla[0].key()));
        return r;
    }();
    return codigos.contains(KeyCode);
}

bool FrmMvVentas::EsTeclaDeMenu(const QKeyEvent* tecla) const {
    const QKeySequence s(tecla->keyCombination());
    for (const ComandoVentana& c : Comandos()) {
        if (c.via != ComandoVentana::Via::Menu || c.tecla != s) continue;
        // value gives null for a row whose entry was never connected, and such a row claims no
        // key. Neither does a disabled entry, whose state is read afresh at each press.
        const QAction* entrada = controles_.entradasMenu.value(c.id);
        if (entrada && entrada->isEnabled()) return true;
    }
    return false;
}

void ControlesVentana::ConectaComando(FrmMvVentas& ventana, QAction* entrada) {
    const ComandoVentana* fila = FrmMvVentas::Comando(ComandoVentana::Via::Menu, entrada->objectName());
    // The object name is the only link between an entry and its row, so a misspelt name stops the
    // building of the menus instead of leaving an entry that does nothing.
    if (!fila) throw std::logic_error("menu entry without a command row: " + entrada->objectName().toStdString());
    if (!fila->tecla.isEmpty()) entrada->setShortcut(fila->tecla);
    // EsTeclaDeMenu finds the entry through this map, so an entry left out of it would not have
    // its key recognised there.
    entradasMenu.insert(fila->id, entrada);
    // The window is the connection's context object, so Qt drops the connection when the window is
    // destroyed and the captured reference is not used after that. The captured row belongs to the
    // static table and outlasts both.
    QObject::connect(entrada, &QAction::triggered, &ventana, [&ventana, fila] {
        if (fila->rutina.isEmpty())
            fila->alMenu(ventana);
        else
            ManejaEvento(fila->rutina, [&ventana, fila] { fila->alMenu(ventana); });
    });
}
