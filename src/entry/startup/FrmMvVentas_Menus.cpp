// The window's menus and their shortcuts, the header's side buttons (price list, balance),
// the business-unit change, the customer search, the document type by menu, the delivery
// data, the debt detail, the customer from the taxpayer register, the descriptions beside the
// coded header boxes and the advance invoices of a customer.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include "entry/lineas/EdicionVentana.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "taxauthority/FrmCliEventual.h"
#include "dialogs/FrmDatosReparto.h"
#include "printing/FrmDetalleSaldoAnterior.h"
#include "dialogs/FrmUnegocio.h"
#include "dialogs/VisorConsulta.h"
#include "entry/pickers/FrmFiltrosCarga.h"
#include "entry/startup/EntradaMenu.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/MenusCabecera.h"
#include "entry/startup/VentanaDeFrm.h"
#include "lines/ClsCmnCptes.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModCuentas.h"
#include "ui/actionbar/UtilKov.h"

namespace {
// Runs one step and swallows whatever it throws, so a chain of calls goes on past a failed one.
// Statements inside the same lambda still depend on each other: the first throw skips the rest of
// that lambda. Steps that must not stop one another therefore need a call each, and a variable
// filled in a failed step keeps its earlier value.
template <typename F>
void Ignorando(F&& paso) {
    try {
        paso();
    } catch (...) {
        // Each statement of these commands ignores its fault and the next one runs.
    }
}

}  // namespace

// Meant to run once per window: a second call would add the three menus again and connect the
// buttons twice. The handlers capture this object while the connections are tied to w_, so it has
// to stay alive as long as the window can raise them.
void MenusCabecera::Arma(ControlesVentana& c) {
    // The handler keeps the pointer in rutina, not a copy of the text, so callers must pass a
    // literal or other storage that outlasts the connection.
    auto conecta = [this](QAction* a, const char* rutina, std::function<void()> f) {
        QObject::connect(a, &QAction::triggered, &w_, [rutina, f] { ManejaEvento(QString::fromLatin1(rutina), f); });
    };
    // The insertion entries already on the menu get their captions, keys and handlers.
    c.MnuInsertar->setText(QStringLiteral("Insertar Articulos utilizando Filtros"));
    c.MnuInsertarBorrador->setText(QStringLiteral("Insertar Articulos utilizando el Borrador de Carga"));
    for (QAction* a : {c.MnuImportar, c.MnuInsertar, c.MnuInsertarBorrador}) c.ConectaComando(w_, a);
    // Counts from 1 because TBPedidos_ButtonClick takes a one-based position. Buttons added to the
    // bar after this loop get no handler.
    for (int i = 1; i <= int(c.TBPedidos->actions().size()); ++i)
        conecta(c.Boton(c.TBPedidos, i), "TBPedidos_ButtonClick", [this, i] { TBPedidos_ButtonClick(i); });

    QMenu* comprobante = w_.menuBar()->addMenu(QStringLiteral("&Comprobante"));
    // Names, captions and the MnuComprobante1 array share one order, which matches the Index cases
    // of MnuComprobante1_Click: 0 gives FC, 1 gives FP, 2 gives NC. Reordering here means
    // reordering there.
    const char* nombres[] = {"MnuComprobante1_0", "MnuComprobante1_1", "MnuComprobante1_2"};
    const QString textos[] = {QStringLiteral("Comprobante Factura"), QStringLiteral("Comprobante Proforma"),
                              QStringLiteral("Comprobante Nota de Credito")};
    for (int i = 0; i < 3; ++i) {
        c.MnuComprobante1[i] = EntradaMenu(comprobante, nombres[i], textos[i]);
        c.ConectaComando(w_, c.MnuComprobante1[i]);
    }

    QMenu* pendientes = w_.menuBar()->addMenu(QStringLiteral("&Pendientes"));
    // These actions are not stored in c, only handed to ConectaComando. The captions are read as
    // Latin-1, so an accented one typed as UTF-8 would come out garbled.
    const std::pair<const char*, const char*> cargas[] = {
        {"MnuPresupuestos", "Presupuestos"},
        {"MnuOrdenesdeTrabajo", "Ordenes de Trabajo"},
        {"MnuOperRemitosPendientes", "Remitos Pendientes"},
        {"MnuOperRemitosPendientesContado", "Remitos Pendientes CONTADO"},
        {"MnuNotasdePedido", "Notas de Pedido"},
        {"MnuBonos", "Bonos "},
        {"MnuMutuales", "Mutuales"},
        {"MnuProforma", "Proformas"},
    };
    for (const auto& [nombre, texto] : cargas) c.ConectaComando(w_, EntradaMenu(pendientes, nombre, QString::fromLatin1(texto)));
    // The hidden transport entry moves here, beside the other loads.
    if (c.mnuFacturasTr) {
        // Without the removal the entry would show in both menus. Neither call changes the
        // action's parent, so it still belongs to its former menu and is destroyed with it.
        if (QMenu* anterior = qobject_cast<QMenu*>(c.mnuFacturasTr->parent())) anterior->removeAction(c.mnuFacturasTr);
        pendientes->addAction(c.mnuFacturasTr);
        c.ConectaComando(w_, c.mnuFacturasTr);
    }

    QMenu* consultas = w_.menuBar()->addMenu(QStringLiteral("C&onsultas"));
    c.MnuBuscarClientes = EntradaMenu(consultas, "MnuBuscarClientes", QStringLiteral("Cambiar / Buscar Clientes"));
    c.MnuClienteAfip = EntradaMenu(consultas, "MnuClienteAfip", QStringLiteral("Buscar Cliente por CUIT en AFIP"));
    c.MnuDetalleDeuda = EntradaMenu(consultas, "MnuDetalleDeuda", QStringLiteral("Detalle Deuda Cliente"));
    c.MnuDatosZona = EntradaMenu(consultas, "MnuDatosZona", QStringLiteral("Datos de Entrega y Zona"));
    c.Mnu_CambiarUnidadNegocio =
        EntradaMenu(consultas, "Mnu_CambiarUnidadNegocio", QStringLiteral("Cambiar Unidad de Negocio y Punto de Venta"));
    for (QAction* a : {c.MnuBuscarClientes, c.MnuClienteAfip, c.MnuDetalleDeuda, c.MnuDatosZona, c.Mnu_CambiarUnidadNegocio})
        c.ConectaComando(w_, a);

    c.CmdLista->setText(QStringLiteral(".."));
    c.CmdLista->setToolTip(QStringLiteral("Ver un detalle de los Articulos de la Lista Seleccionada"));
    c.CmdSaldo->setToolTip(QStringLiteral("Saldo Actual"));
    // conecta only accepts a QAction, so the two push buttons are wired by hand, with the same
    // passage through ManejaEvento.
    QObject::connect(c.CmdLista, &QPushButton::clicked, &w_, [this] { ManejaEvento(QStringLiteral("CmdLista_Click"), [this] { CmdLista_Click(); }); });
    QObject::connect(c.CmdSaldo, &QPushButton::clicked, &w_, [this] { ManejaEvento(QStringLiteral("CmdSaldo_Click"), [this] { CmdSaldo_Click(); }); });
}

void MenusCabecera::TBPedidos_ButtonClick(int boton) {
    // Only the button's key counts, not its place.
    const QList<QAction*> botones = w_.Controles().TBPedidos->actions();
    // Position 3 reads botones[2]; 0 or a position past the end gives an empty key, which matches
    // neither branch below.
    const QString clave = boton >= 1 && boton <= botones.size() ? botones[boton - 1]->objectName() : QString();
    // The tab changes for whichever button was pressed, before its key is looked at.
    if (w_.Controles().SSTab1) w_.Controles().SSTab1->setCurrentIndex(1);
    if (clave.compare(QLatin1String("Reposicion"), Qt::CaseInsensitive) == 0) {
        // Cleared before the run so that a cancellation left from an earlier one is not carried
        // into it. The grid is formatted before the articles are inserted for the same reason of
        // order: the rows go into the layout just set.
        w_.Bloqueos().mCancelaReposicion = false;
        w_.Edicion().FormateaGrillaReposicion();
        w_.Edicion().InsertaArticulosReposicion();
    } else if (clave.compare(QLatin1String("TomaPedido"), Qt::CaseInsensitive) == 0) {
        // The loading filters in their special mode name the forms, for this one prompt.
        FrmFiltrosCarga filtros(&w_);
        filtros.FiltroEspecial = true;
        filtros.lblEspecial->setText(QStringLiteral("IdForm Toma de Pedidos"));
        filtros.Campo(QStringLiteral("Especial"))->setProperty("Tag", QStringLiteral("V_MV_FORMPEDIDOS"));
        filtros.EspecialName = QStringLiteral("IdFormPedido");
        dlg::MostrarModal(filtros);
        // Read once the modal window has returned; a blank condition means there are no orders to
        // take.
        const QString where = filtros.Where;
        if (!where.trimmed().isEmpty()) w_.Edicion().TomaPedidos(where);
    }
}

// ---- the header's side buttons ----

void MenusCabecera::CmdLista_Click() {
    // The same four-character code serves the name lookup and the query. The test trims again, so
    // a code made only of blanks counts as no list and nothing opens.
    const QString lista = Utilidades::AjustaLargo(w_.Cabecera().TextoCaja(QStringLiteral("IdLista")).trimmed(), 4);
    if (lista.trimmed().isEmpty()) return;
    DB_Dll& db = gDB();
    // The name only feeds the title. Both reads ask for TIPOLISTA 'V', so the title and the rows
    // speak of the same kind of list.
    const QString nombre = db.DatosTabla(QStringLiteral("V_MA_PRECIOS"), lista, QStringLiteral("NOMBRE"),
                                         QStringLiteral("IDLISTA"), 8, QStringLiteral(" TIPOLISTA = 'V'"))
                               .toString();
    // The list code is a value of its own in the statement.
    VisorConsulta::MuestraConsulta(
        QStringLiteral("SELECT IDARTICULO,DESCRIPCIONARTICULO,CUENTAPROVEEDOR,COSTO,PRECIO1,PRECIO2,PRECIO3,PRECIO4,PRECIO5 "
                       "FROM VT_MA_PRECIOS_ARTICULOS WHERE IDLISTA = ") +
            db.SQLValue(lista) + QStringLiteral(" AND TIPOLISTA = 'V'"),
        db.gConnString, QStringLiteral("Lista de Precios ") + nombre, QString());
}

// Account and flag address are set before Form_Load. The window can live on the stack because the
// modal call holds this routine until it ends; MnuDetalleDeuda_Click, which does not block input,
// needs the heap.
void MenusCabecera::CmdSaldo_Click() {
    FrmDetalleSaldoAnterior d(&w_);
    d.pCuenta = w_.Cabecera().TextoCaja(QStringLiteral("CUENTA"));
    d.pAceptar = &w_.parametros.pAceptar;
    d.Form_Load();
    dlg::MostrarModal(d);
}

// In point-of-sale mode only the balance is told. Otherwise the detail opens without blocking the
// document, and this routine still returns only when the wait below ends.
void MenusCabecera::MnuDetalleDeuda_Click() {
    if (gModoTPV) {
        const Currency saldo = ObtieneSaldoCuenta(w_.Cabecera().TextoCaja(QStringLiteral("CUENTA")), QString());
        dlg::MsgBox(QStringLiteral("Se encuentra trabajando en modo Punto de Venta, no se puede mostrar el detalle.") +
                        QStringLiteral("\r\n\r\n") + QStringLiteral("El saldo Actual del cliente es: ") + vb::CStr(saldo),
                    dlg::vbInformation, QStringLiteral(" AVISO AL OPERADOR "));
        return;
    }
    // The wait stops as soon as this flag is true, so a value left from an earlier use would end
    // it at once.
    w_.parametros.pAceptar = false;
    // The window deletes itself on close, possibly during the wait. QPointer then turns null,
    // which is what lets the loop and the final cleanup test it.
    QPointer<FrmDetalleSaldoAnterior> d = new FrmDetalleSaldoAnterior(&w_);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setModal(false);
    d->pCuenta = w_.Cabecera().TextoCaja(QStringLiteral("CUENTA"));
    d->pAceptar = &w_.parametros.pAceptar;
    d->Form_Load();
    d->show();
    d->raise();
    d->activateWindow();
    // Both windows take input meanwhile; any way the balance window goes ends the wait, and so
    // does the document it was opened for being left (its account is gone from the header).
    const QString cuenta = d->pCuenta;
    QEventLoop espera;
    // WaitForMoreEvents sleeps until something happens, so the loop does not spin, and the
    // conditions are tested again after each batch. The null test on d must stay ahead of
    // isVisible, since closing may have destroyed the window.
    while (!w_.parametros.pAceptar && d && d->isVisible() && w_.Cabecera().TextoCaja(QStringLiteral("CUENTA")) == cuenta)
        espera.processEvents(QEventLoop::WaitForMoreEvents);
    // Covers the exits that leave the window alive, such as the flag being set or the account
    // changing in the header.
    if (d) d->deleteLater();
}

void MenusCabecera::MnuDatosZona_Click() {
    FrmDatosReparto& d = gFrmDatosReparto();
    d.show();
    d.raise();
}

// ---- business unit and point of sale ----

void MenusCabecera::Mnu_CambiarUnidadNegocio_Click() {
    FrmUnegocio u(&w_);
    Ignorando([&] {
        u.TCpte = w_.FNTC();
        u.eFAC = w_.elegido.mPuntoVentaElectronico;
    });
    Ignorando([&] { u.Form_Load(); });
    // Follows Form_Load because a combo that is not editable only accepts text already in its
    // list.
    Ignorando([&] { u.CboPDV->setCurrentText(w_.Cabecera().TextoCaja(QStringLiteral("SUCURSAL"))); });
    Ignorando([&] { dlg::MostrarModal(u); });
    Ignorando([&] {
        // Runs accepted or not, so the label shows whatever the global holds after the window
        // closes.
        gUnegocio = Utilidades::AjustaLargo(gUnegocio, 4);
        w_.Controles().LblUneg->setText(gUnegocio);
    });
    Ignorando([&] {
        // Closed by its close box the window chose nothing: the point of sale stays.
        const QString pdv = u.CboPDV->currentText().trimmed();
        // Both sides are compared trimmed, so a difference in outer blanks alone does not rewrite
        // the box.
        if (u.Aceptar && pdv != w_.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")).trimmed()) w_.Cabecera().FijaCaja(QStringLiteral("SUCURSAL"), pdv);
    });
    Ignorando([&] {
        // Taken from the header rather than from the combo, so both fields hold the point of sale
        // in force even when the window was dismissed.
        w_.elegido.mPuntoVenta = w_.Cabecera().TextoCaja(QStringLiteral("SUCURSAL"));
        w_.elegido.mPuntoVentaElegido = w_.elegido.mPuntoVenta;
    });
    Ignorando([&] {
        QString r;
        w_.Usuario().CargarDescUnegocio(w_.elegido.mPuntoVentaElegido, r);
    });
}

// ---- customer search and document type by menu ----

void MenusCabecera::BuscaClienteEnCuenta() {
    QLineEdit* cuenta = w_.Cabecera().Caja(QStringLiteral("CUENTA"));
    cuenta->setFocus();
    cuenta->setProperty("CausesValidation", false);
    w_.Controles().UtilKov1->setConsultaEnabled(true);
    // cmdConsultar takes no argument, so the box it concerns is set as the current field first.
    // The account is emptied before the search starts.
    w_.mCampoActual = cuenta;
    cuenta->clear();
    w_.Teclas().cmdConsultar();
}

void MenusCabecera::MnuBuscarClientes_Click() { BuscaClienteEnCuenta(); }

// The two mode flags are cleared for every entry, even a proforma that is not available. In that
// case codigo stays empty and the document type is left as it was.
void MenusCabecera::MnuComprobante1_Click(int Index) {
    Ignorando([&] {
        w_.modo.mRemitoTransferencia = false;
        w_.modo.mSoloNotasPedidoCD = false;
    });
    QString codigo;
    if (Index == 0) codigo = QStringLiteral("FC");
    else if (Index == 1 && gUsaFacturaProforma) codigo = QStringLiteral("FP");
    else if (Index == 1) dlg::MsgBox(QStringLiteral("Opcion no Disponible!!"), dlg::vbInformation, QStringLiteral("Aviso al operador"));
    else if (Index == 2) codigo = QStringLiteral("NC");
    if (!codigo.isEmpty()) {
        Ignorando([&] {
            // The type code sits in the last four characters of each item: a text ending in two
            // blanks and "FC" yields "FC", while one ending in "TKFC" yields "TKFC" and does not
            // match. With no match the selection stays.
            for (int i = 0; i < w_.Controles().CmbTC->count(); ++i)
                if (IgualTexto(w_.Controles().CmbTC->itemText(i).right(4).trimmed(), codigo)) {
                    w_.Controles().CmbTC->setCurrentIndex(i);
                    break;
                }
        });
        Ignorando([&] { w_.Modos().DetalleAplicacion(); });
        QLineEdit* cuenta = nullptr;
        Ignorando([&] { cuenta = w_.Cabecera().Caja(QStringLiteral("CUENTA")); });
        QString tc;
        // Asked of the window again instead of reusing codigo, because the branches below test TK,
        // TKFC and RM, which codigo never holds.
        Ignorando([&] { tc = w_.FNTC(); });
        Ignorando([&] {
            if (IgualTexto(tc, QStringLiteral("TK"))) cuenta->setEnabled(false);
        });
        Ignorando([&] {
            if (cuenta->isEnabled()) cuenta->setFocus();
        });
        // These two types go straight to the customer search, which empties the account; the
        // others validate the account already in the box.
        if (IgualTexto(tc, QStringLiteral("TKFC")) || IgualTexto(tc, QStringLiteral("RM")))
            Ignorando([&] { BuscaClienteEnCuenta(); });
        else
            Ignorando([&] { w_.Validacion().CampoValida(cuenta); });
    }
    Ignorando([&] {
        // Comes last and also runs when no type was chosen, so this box, if it can take the focus,
        // wins it over the account.
        if (w_.Controles().TxtAux1->isVisible() && w_.Controles().TxtAux1->isEnabled()) w_.Controles().TxtAux1->setFocus();
    });
}

// ---- customer from the taxpayer register ----

void MenusCabecera::MnuClienteAfip_Click() {
    // A fresh window for every use.
    FrmCliEventual w(&w_);
    // Each pair is the register window's box and the header box that fills it. IVA has no source
    // and starts at "1" whatever the header says.
    const std::pair<const char*, const char*> pares[] = {{"CONTACTO", "Nombre"},          {"CALLE", "DOMICILIO"},
                                                         {"LOCALIDAD", "LOCALIDAD"},      {"IVA", nullptr},
                                                         {"DOCUMENTOTIPO", "DOCUMENTOTIPO"}, {"NUMERO_DOCUMENTO", "DOCUMENTONUMERO"},
                                                         {"CPOSTAL", "CODIGOPOSTAL"}};
    Ignorando([&] { w.esCliente = true; });
    for (const auto& par : pares)
        Ignorando([&] {
            const auto& [ventana, cabecera] = par;
            w.Fija(QString::fromLatin1(ventana), cabecera ? w_.Cabecera().TextoCaja(QString::fromLatin1(cabecera)) : QStringLiteral("1"));
        });
    // Launched before the window is shown, on the data just copied from the header, so the
    // operator sees it with that check already attempted.
    Ignorando([&] { w.CmdValidaCuit_Click(); });
    Ignorando([&] { dlg::MostrarModal(w); });
    // Giving up empties the account and returns the focus to it; the other header boxes are not
    // touched here.
    if (!w.Aceptar) {
        Ignorando([&] {
            w_.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QString());
            w_.Cabecera().Caja(QStringLiteral("CUENTA"))->setFocus();
        });
        return;
    }
    Ignorando([&] {
        // The configured account goes in and is validated before the window's data is copied, so
        // the copy has the last word over anything validation puts in those boxes.
        const QString consumidor = Cfg(QStringLiteral("CuentaConsunmidorFinal"));
        if (!consumidor.trimmed().isEmpty()) {
            w_.Cabecera().FijaCaja(QStringLiteral("CUENTA"), consumidor);
            w_.Validacion().CampoValida(w_.Cabecera().Caja(QStringLiteral("CUENTA")));
        }
    });
    // The way back: header box, window box, and the value used when the latter is empty. An empty
    // CALLE, for example, leaves "." in DOMICILIO. Each row is its own step, so one failed box
    // does not stop the rest.
    const std::tuple<const char*, const char*, const char*> vuelta[] = {
        {"Nombre", "CONTACTO", "."},           {"DOMICILIO", "CALLE", "."},
        {"LOCALIDAD", "LOCALIDAD", "."},       {"CONDICIONIVA", "IVA", "1"},
        {"DOCUMENTONUMERO", "NUMERO_DOCUMENTO", "99999999995"}, {"DOCUMENTOTIPO", "DOCUMENTOTIPO", "3"},
        {"CODIGOPOSTAL", "CPOSTAL", "1"}};
    for (const auto& fila : vuelta)
        Ignorando([&] {
            const auto& [cabecera, ventana, defecto] = fila;
            const QString v = w.Texto(QString::fromLatin1(ventana));
            w_.Cabecera().FijaCaja(QString::fromLatin1(cabecera), v.isEmpty() ? QString::fromLatin1(defecto) : v);
        });
    // With a code from the window, that account replaces the configured one and is validated after
    // the copy. Without one, the list, price class, sales reason and payment terms come from the
    // configuration.
    if (!w.gCodigo.isEmpty()) {
        Ignorando([&] {
            w_.Cabecera().FijaCaja(QStringLiteral("CUENTA"), w.gCodigo);
            w_.Validacion().CampoValida(w_.Cabecera().Caja(QStringLiteral("CUENTA")));
        });
    } else {
        Ignorando([&] { w_.Cabecera().Caja(QStringLiteral("SucursalCuenta"))->setFocus(); });
        Ignorando([&] { w_.Cabecera().FijaCaja(QStringLiteral("IDLISTA"), Cfg(QStringLiteral("ZODU_LISTAPR"))); });
        Ignorando([&] { w_.Cabecera().FijaCaja(QStringLiteral("CLASEPR"), Cfg(QStringLiteral("ClaseDePrecioDefault"))); });
        Ignorando([&] { w_.Cabecera().FijaCaja(QStringLiteral("IdMotivoVta"), Cfg(QStringLiteral("MotivoVentasDefault"))); });
        Ignorando([&] { w_.Cabecera().FijaCaja(QStringLiteral("IDCOND_CPRA_VTA"), Cfg(QStringLiteral("CondicionVentaDefault"))); });
    }
    // Both branches end here: the number is assigned and the tax condition validated once the
    // header has its final account and data.
    Ignorando([&] { w_.Cabecera().AsignarNumeroComprobante(false); });
    Ignorando([&] { w_.Validacion().CampoValida(w_.Cabecera().Caja(QStringLiteral("CONDICIONIVA"))); });
}

// ---- descriptions and advance invoices ----

void MenusCabecera::CargaPendiente(int boton, bool contado) {
    // The mark holds only while the load runs. It is lowered on both ways out, and the exception
    // is passed on to the caller, unlike the steps under Ignorando.
    remitosContado_ = contado;
    try {
        w_.Pendientes().TbrCargaCpte_ButtonClick(boton);
    } catch (...) {
        remitosContado_ = false;
        throw;
    }
    remitosContado_ = false;
}

void MenusCabecera::VerRelacion() {
    VentanaDeFrm ventana(w_);
    ventana.VerRelacion();
}

void MenusCabecera::ConsultaFCAnticipos(QString& lCliente) {
    // Applies only to an FC that is not itself an advance invoice. Every early return leaves
    // nroAnticipo_ as it was.
    if (!IgualTexto(w_.FNTC(), QStringLiteral("FC")) || w_.elegido.mFacturaAnticipo) return;
    DB_Dll& db = gDB();
    // Rows whose anulada is null are not counted, since in SQL a comparison with null is not true.
    QString sql = QStringLiteral("Select count(idcomprobante) as Cuantos From V_MV_Cpte where Anticipo = 1 and Cuenta = ") +
                  db.SQLValue(lCliente) + QStringLiteral(" and anulada <> 1");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // The count goes through text and Val, and an empty result counts as 0. The recordset is
    // closed before the message and the picker open.
    const int cuantos = rs.Eof() ? 0 : static_cast<int>(vb::Val(Utilidades::ValorCampoTexto(rs.Campo(0))));
    db.CierraRecordset(rs);
    if (cuantos <= 0) return;
    dlg::MsgBox(QStringLiteral("El cliente tiene Facturas de Anticipos sin Aplicar\rSeleccione las que desee aplicar,\r"
                               "para dejarlas pendientes seleccione cancelar..."),
                dlg::vbInformation, QStringLiteral("Atención"));
    QString filtro = QStringLiteral(" (Anticipo = 1) ");
    if (!lCliente.isEmpty()) filtro += QStringLiteral(" AND ") + QStringLiteral(" CUENTA = ") + db.SQLValue(lCliente.trimmed());
    QString respuesta, complemento, proveedor;
    w_.Edicion().Cptes().ConsultaComprobante(QStringLiteral("FC/ANTICIPOS"), respuesta, filtro, complemento, proveedor);
    // Replaces any number kept from an earlier query, even when the picker leaves respuesta empty.
    nroAnticipo_ = respuesta;
}
