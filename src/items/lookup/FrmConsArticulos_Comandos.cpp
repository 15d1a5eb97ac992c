// The commands of the article lookup screen (accept, close, export, sibling programs, empty),
// its F5 lookups and the events of its boxes, list and grid.
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "grid/ModExportarExcel.h"
#include "items/lookup/BorradorModelos.h"
#include "items/lookup/FrmConsArticulos.h"
#include "items/lookup/ModeloResultados.h"
#include "items/puertos/Borrador.h"
#include "lines/FlexGrid.h"
#include "lookup/Def_QConsulta.h"
#include "platform/dialogos/Dialogos.h"
#include "routines/Lanzador.h"
#include "routines/puertos/Consultas.h"
#include "ui/textbox/Dll_Texto.h"

// Reads the program name from the settings on each call. A setting that is missing or holds
// nothing but spaces trims to empty, and the suite's default program is used instead. The result
// becomes the program part of the path built in Lanza.
QString FrmConsArticulos::ProgramaFichaStock() {
    const QString p = Cfg(QStringLiteral("ProgramaFichaStock")).trimmed();
    return p.isEmpty() ? suite::kFichaStock : p;
}

QString FrmConsArticulos::ProgramaMaestroArticulos() {
    const QString p = Cfg(QStringLiteral("ProgramaMaestroArticulos")).trimmed();
    return p.isEmpty() ? suite::kMaestroArticulos : p;
}

// Accepts and closes. The choice between the two search options is stored under a key made from
// the user's name, so user ANA writes "SI" or "NO" to ANA_Contiene. cerrando_ stops a second run
// once the closing has begun.
void FrmConsArticulos::CmdAceptaCierra_Click() {
    if (cerrando_) return;
    GrabaDfg(gDB().gUsuario + QStringLiteral("_Contiene"), OptSearch[1]->isChecked() ? QStringLiteral("SI") : QStringLiteral("NO"),
             QString(), false, QStringLiteral("DATOS"), true, false);
    // With DesdeForm set, the lines go to the form named in Formulario. ConfirmaEditor comes first
    // because text still in the cell editor is not yet in the grid and would be missing from what
    // is sent.
    if (DesdeForm) {
        ConfirmaEditor();
        EnviaBorradorAVentas(Formulario);
    } else {
        // Without DesdeForm nothing is handed over, and both result fields are emptied so that no
        // earlier pick remains in them.
        pIdArticulo.clear();
        pDescripcion.clear();
    }
    Unload();
}

// Leaves with empty result fields. Unlike accepting, it neither stores the search option nor
// confirms the cell editor, and no lines are sent.
void FrmConsArticulos::CmdCancelar_Click() {
    pIdArticulo.clear();
    pDescripcion.clear();
    Unload();
}

void FrmConsArticulos::CmdExpExcel_Click() {
    // The export reads a list widget: the rows on show are copied into one.
    QTreeWidget lista;
    // The list is a local object that is never shown. It takes over the items added to it and
    // frees them when the method ends, so nothing here may keep a pointer to them.
    lista.setColumnCount(modelo_->columnCount());
    QStringList titulos;
    for (int c = 0; c < modelo_->columnCount(); ++c) titulos << modelo_->Encabezado(c);
    lista.setHeaderLabels(titulos);
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        lista.setColumnHidden(c, ListView1->isColumnHidden(c));
        // A visible column gets at least 60 pixels, so one narrowed to 35 goes out as 60. For a
        // hidden column the floor is 0.
        lista.setColumnWidth(c, qMax(ListView1->columnWidth(c), ListView1->isColumnHidden(c) ? 0 : 60));
    }
    QList<QTreeWidgetItem*> items;
    // Rows are taken in the model's present order, so a sort made through the list's header
    // carries over to the export.
    for (int r = 0; r < modelo_->rowCount(); ++r) {
        QStringList textos;
        for (int c = 0; c < modelo_->columnCount(); ++c) textos << modelo_->Texto(r, c);
        items << new QTreeWidgetItem(textos);
    }
    lista.addTopLevelItems(items);
    exportar::ExportaGrillaExcel(&lista, true, false, -1, -1, -1);
}

// Starts a sibling program on one article. The code in TxtOculto, which the detail panel fills,
// comes first; with that blank, the row selected in the list gives the code. With neither, nothing
// is started.
void FrmConsArticulos::Lanza(const QString& programa, const QString& parametro) {
    QString codigo = TxtOculto->text().trimmed();
    if (codigo.isEmpty()) {
        // The message appears when there are no rows at all. Rows without a selection give an
        // empty code, which ends the method silently at the test below.
        if (modelo_->rowCount() == 0) {
            dlg::MsgBox(QStringLiteral("Cargue los articulos para continuar"), dlg::vbCritical, QStringLiteral("Aviso al Operador"));
            return;
        }
        const int fila = FilaSeleccionada();
        codigo = fila >= 0 ? modelo_->Fila(fila).codigo.trimmed() : QString();
    }
    // A code that could stand for another parameter is not handed on.
    if (codigo.isEmpty() || codigo.contains(u';') || codigo.contains(u'@') || codigo.contains(u'=')) return;
    QString ruta = QStringLiteral("SHELL:") + programa;
    QString adicional;
    qint64 resultado = 0;
    // The article travels as a name and value pair, for example @IDARTICULO with A100. What comes
    // back in resultado is not looked at.
    MenuExes(ruta, adicional, resultado, {{parametro, codigo}});
}

// The parameter name is in capitals for this program and in mixed case for the next one. Lanza
// passes either spelling on unchanged, so keep them as they are.
void FrmConsArticulos::CmdFichaStock_Click() { Lanza(ProgramaFichaStock(), QStringLiteral("@IDARTICULO")); }
void FrmConsArticulos::CmdMaestroart_Click() { Lanza(ProgramaMaestroArticulos(), QStringLiteral("@IdArticulo")); }

// Any answer but yes leaves the screen untouched. Boxes 9 and 10 take the name and detail of a
// loaded model and are handed to the draft routines, so they are emptied together with the grid;
// otherwise the old name would go along with new lines.
void FrmConsArticulos::CmdVaciar_Click() {
    if (dlg::MsgBox(QStringLiteral("Esta seguro de vaciar los datos de la pantalla actual?"), dlg::vbYesNo,
                    QStringLiteral("Aviso al Operador!!!")) != dlg::vbYes)
        return;
    InicializaGrids();
    txtFields(9)->clear();
    txtFields(10)->clear();
}

// Opens the lookup for the box that last had the focus, since clicking the button moves the focus
// away from it. The box's tag names the table and so picks the branch; the value chosen ends up in
// v, is written to the box and is then treated as if the clerk had typed it and pressed Enter.
void FrmConsArticulos::CmdConsultar_Click() {
    QLineEdit* caja = ultimoTexto_;
    if (!caja) return;
    // One filled search field is enough to set this. It matters for the article, family, supplier,
    // category and type boxes, where a typed filter starts a search instead of opening a lookup.
    bool filtro = false;
    for (const char* n : {"DescripcionArticulo", "Codigo", "DescripcionRubro", "DescripcionTipo", "DescripcionFamilia",
                          "NombreProveedor", "CodigoArtProveedor"})
        if (!TextoCampo(QString::fromLatin1(n)).isEmpty()) filtro = true;
    const QString tabla = controles::Tag(caja).trimmed();
    // Tags are compared without regard to case, so V_TA_FAMILIAS and v_ta_familias take the same
    // branch.
    auto es = [&](const char* t) { return tabla.compare(QString::fromLatin1(t), Qt::CaseInsensitive) == 0; };
    Consultas& c = gConsultas();
    QString v;
    bool hubo = true;
    // Runs the shared lookup. The field wanted has to be set before the search opens, and the
    // value is read straight after it, because gConsultas() is one object that the next lookup
    // uses again.
    auto lista = [&](const QString& sql, const QString& campo, bool arbol = false) {
        c.CampoDevuelto = campo;
        c.ConsultaSearch(sql, nullptr, QString(), QString(), QString(), QString(), arbol, QString());
        v = c.ValorDevuelto.toString();
    };
    if (es("V_CPTES_MODELO_CAB")) {
        // Choosing a model empties the selection grid, so its lines are copied aside before the
        // lookup opens. The matching ObtieneArt(false) further down either puts them back or drops
        // the copies.
        ObtieneArt(true);
        lista(borrador::kConsultaModelos, QStringLiteral("nombre"));
    } else if (es("#DESCRIPCION") || es("V_MA_ARTICULOS") || es("V_TA_FAMILIAS") || es("VT_PROVEEDORES") ||
               es("V_TA_RUBROS") || es("V_ta_tipoarticulo")) {
        if (filtro) {
            CmdBuscar_Click();
            return;
        }
        if (es("#DESCRIPCION")) lista(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("Descripcion"));
        else if (es("V_MA_ARTICULOS")) lista(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO"));
        else if (es("V_TA_FAMILIAS")) {
            lista(QStringLiteral("SELECT IDFAMILIA,DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA"), QStringLiteral("IdFAmilia"), true);
            // The lookup returns the family's id, but the box works with the description, so the
            // id is exchanged for it here.
            v = gDB().DatosTabla(QStringLiteral("v_ta_familias"), v, QStringLiteral("Descripcion"), QStringLiteral("idfamilia"), 8,
                                 QString(), true, false).toString();
        } else if (es("VT_PROVEEDORES")) lista(QStringLiteral("vt_proveedores"), QStringLiteral("Razon_Social"));
        else lista(tabla, QStringLiteral("DESCRIPCION"));
    } else if (es("V_TA_Cpra_Vta")) {
        // The lookup gets its own copy of the table name because tabla is tested again after the
        // branches.
        QString t = tabla, mostrar, devuelto, extra;
        // Restricts the choice to conditions marked 'V' and to those with no mark at all.
        QString condicion = QStringLiteral(" WHERE (HABILITADOPARA = 'V' OR HABILITADOPARA IS NULL)");
        ConsultaPorTabla(t, mostrar, devuelto, extra, false, condicion);
        v = devuelto;
    } else if (es("V_MA_PRECIOSCAB")) {
        // On a sales screen the price lists of type V are offered, on a purchase screen those of
        // type C, and otherwise the whole table. EsVentas wins if both flags are set.
        const QString sql = EsVentas ? QStringLiteral("SELECT NOMBRE,IDLISTA FROM V_MA_PRECIOSCAB WHERE (TIPOLISTA = 'V') ORDER BY NOMBRE")
                            : EsCompras ? QStringLiteral("SELECT NOMBRE,IDLISTA FROM V_MA_PRECIOSCAB WHERE (TIPOLISTA = 'C') ORDER BY NOMBRE")
                                        : QStringLiteral("SELECT NOMBRE,IDLISTA FROM V_MA_PRECIOSCAB ORDER BY NOMBRE");
        lista(sql, QStringLiteral("IDLISTA"));
    } else if (!tabla.isEmpty()) {
        QString t = tabla, mostrar, devuelto, extra, condicion;
        ConsultaPorTabla(t, mostrar, devuelto, extra, false, condicion);
        v = devuelto;
    } else {
        hubo = false;
    }
    Q_UNUSED(hubo);
    // A lookup closed without a choice leaves the box as it was, and the lines kept for a model
    // that was not loaded stay where they are.
    if (v.isEmpty() && !tabla.isEmpty()) {
        // With the grid not emptied since the copies were made, ObtieneArt(false) just discards
        // them: the original lines are still in place, and inserting the copies would double them.
        if (caja != txtEdit2) ObtieneArt(false);
        return;
    }
    if (!v.isEmpty() || tabla.isEmpty()) caja->setText(v);
    if (caja != txtEdit2) {
        // The simulated Enter runs the box's own check. For a model name that check loads the
        // model into the grid, so the lines kept aside can be added back only after it.
        CajaTecla(caja, 13);
        ObtieneArt(false);
    } else {
        // Focus changes around the lookup may have confirmed and hidden the cell editor. It is
        // placed over its cell and shown again, so that the Enter below finds it visible and
        // writes the chosen value into the grid.
        ColocaEditor();
        txtEdit2->setFocus();
        CajaTecla(txtEdit2, 13);
    }
}

// ---- events ----

void FrmConsArticulos::CajaFoco(QLineEdit* caja, bool entra) {
    // Remembers the box as the lookup's target and enables the lookup button if the box carries a
    // tag.
    if (entra) {
        CmdConsultar->setEnabled(!controles::Tag(caja).isEmpty());
        ultimoTexto_ = caja;
        return;
    }
    const int i = controles::Indice(caja);
    // Leaving one of the three boxes that Validar checks calls cargarArticulos again. The value
    // itself is not checked here; that happens in CajaTecla or Validar.
    if (i == 3 || i == 7 || i == 8) {
        QString vacio;
        cargarArticulos(QString(), QString(), QString(), QString(), vacio, true, true);
    }
}

// Common path for Enter and the up and down arrows, whether typed or simulated after a lookup. It
// checks the content first and moves on only if ErrorEnCampo stayed false, so a rejected value
// keeps the clerk in the box.
void FrmConsArticulos::CajaTecla(QLineEdit* caja, int KeyCode) {
    Dll_Texto& dt = gTexto();
    if (!dt.ClsValidar(KeyCode)) return;
    if (caja == txtEdit2) {
        // In the cell editor just the code column has a check. For the other columns the flag is
        // reset, because a failure left over from an earlier box would otherwise block the move.
        if (MSFlexGrid2->Col() == 0) CampoValida(txtEdit2);
        else ErrorEnCampo = false;
        if (!ErrorEnCampo) EditKeyCode(KeyCode);
        return;
    }
    CampoValida(caja);
    if (!ErrorEnCampo) dt.ClsKeyDown(KeyCode);
}

// Has to run once, after the widgets exist and the views have their models. A view's selection
// model is replaced when a model is set, so connecting earlier would listen to the wrong one, and
// a second run would make each lambda fire twice.
void FrmConsArticulos::ConectaEventos() {
    connect(CmdAceptaCierra, &QPushButton::clicked, this, [this] { CmdAceptaCierra_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdExpExcel, &QPushButton::clicked, this, [this] { CmdExpExcel_Click(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { CmdConsultar_Click(); });
    connect(CmdFichaStock, &QPushButton::clicked, this, [this] { CmdFichaStock_Click(); });
    connect(CmdMaestroart, &QPushButton::clicked, this, [this] { CmdMaestroart_Click(); });
    connect(CmdVaciar, &QPushButton::clicked, this, [this] { CmdVaciar_Click(); });
    connect(CmdGuardaBorrador, &QPushButton::clicked, this,
            [this] { borrador::ActualizarDatos(*MSFlexGrid2, txtFields(9)->text(), txtFields(10)->text(), ErrorEnCampo); });
    connect(CmdSolicitudCpra, &QPushButton::clicked, this,
            [this] { borrador::GeneraSolicitudCompra(*MSFlexGrid2, txtFields(10)->text()); });
    connect(CmdBuscar, &QPushButton::clicked, this, [this] { CmdBuscar_Click(); });
    connect(CmdAceptarBusqueda, &QPushButton::clicked, this, [this] { CmdAceptarBusqueda_Click(); });
    connect(CmdCerrarBusqueda, &QPushButton::clicked, this, [this] { CmdCerrarBusqueda_Click(); });
    connect(CmdAceptarCantidad, &QPushButton::clicked, this, [this] { CmdAceptarCantidad_Click(); });
    connect(CmdCerrarCantidad, &QPushButton::clicked, this, [this] { CmdCerrarCantidad_Click(); });
    // Picking a search option returns the focus to the list, where the next letter typed starts a
    // new search in TxtBusqueda.
    for (QRadioButton* o : OptSearch) connect(o, &QRadioButton::clicked, this, [this] { ListView1->setFocus(); });
    // The tab can change while the screen is still being built; until cargada_ is set there is
    // nothing to lay out.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { if (cargada_) Encolumnar(5); });
    connect(ListView1, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) MuestraFichaArticulo(modelo_->Fila(i.row()).codigo);
        MuestraCantidad(false);
    });
    // The direction flips at every header click, whichever column is clicked. Column and direction
    // are kept in members as well as applied to the model.
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int s) {
        orden_ = orden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        columnaOrden_ = s;
        modelo_->sort(s, orden_);
    });
    // A click on the entry whose similar articles are on show only refreshes its detail; on
    // another entry it is the selection below.
    connect(ListView1, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        if (modelo_->Fila(i.row()).codigo == similaresDe_) MuestraFichaArticulo(similaresDe_);
        else EntradaElegida(i);
    });
    // The entry the clerk selects (mouse or keys): not the one a search or the focus puts first.
    connect(ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && !cargando_ && !seleccionPropia_) EntradaElegida(i);
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView2_NodeClick(n); });
    connect(VistaGrilla1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // The handler reads the row from MSFlexGrid1 and not from the view, so the row must be set
        // before the call.
        MSFlexGrid1->SetRow(i.row());
        MSFlexGrid1_DblClick();
    });
    // Keeps the grid's own row in step with the view, so that Enter in the similar articles acts
    // on the highlighted one.
    connect(VistaGrilla1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { if (i.isValid()) MSFlexGrid1->SetRow(i.row()); });
    connect(chkImagenes, &QCheckBox::clicked, this, [this] { chkImagenes_Click(); });
    connect(cmdCatAgregar, &QPushButton::clicked, this, [this] { cmdCatAgregar_Click(); });
    connect(cmdCatQuitar, &QPushButton::clicked, this, [this] { cmdCatQuitar_Click(); });
    connect(cmdCatAdd, &QPushButton::clicked, this, [this] { cmdCatAdd_Click(); });
    connect(cmdAsignarImagenes, &QPushButton::clicked, this, [this] { cmdAsignarImagenes_Click(); });
    connect(cmdDescargar, &QPushButton::clicked, this, [this] { cmdDescargar_Click(); });
    connect(VistaGrilla2, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        MSFlexGrid2->SetRow(i.row());
        MSFlexGrid2->SetCol(i.column());
        // Code 32 opens the editor on the text already in the cell: a double click on a cell
        // holding 12 shows 12 ready to change.
        MsflexGridEdt(32);
    });
    connect(VistaGrilla2, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // Confirmation must come before the row and column change, because ConfirmaEditor writes
        // to the grid's current cell. Done later, the typed text would land in the cell just
        // clicked.
        ConfirmaEditor();
        MSFlexGrid2->SetRow(i.row());
        MSFlexGrid2->SetCol(i.column());
        MuestraFichaArticulo(MSFlexGrid2->TextMatrix(i.row(), 0));
    });
    // The box, list and grid events come through the window's filter on the application.
}

// Returns true when the key has been dealt with and must not reach the control, and false to let
// the control handle it. Focus events are only observed and pass on.
bool FrmConsArticulos::EventoDeControl(QObject* o, QEvent* e) {
    auto* caja = qobject_cast<QLineEdit*>(o);
    const bool esCaja = caja && cajas_.contains(caja);
    if (e->type() == QEvent::FocusIn) {
        if (esCaja) CajaFoco(caja, true);
        else if (o == txtEdit2 || o == VistaGrilla2) ultimoTexto_ = txtEdit2;
        if (o == VistaGrilla2) ConfirmaEditor();
        // The selection is queued so that it happens after the event in progress; a mouse press
        // that gives the focus also places the cursor and would undo a selection made right now.
        if (o == TxtBarCode) QMetaObject::invokeMethod(TxtBarCode, [this] { TxtBarCode->selectAll(); }, Qt::QueuedConnection);
        return false;
    }
    if (e->type() == QEvent::FocusOut) {
        if (esCaja) CajaFoco(caja, false);
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const int codigo = controles::CodigoTecla(k);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (esCaja && (enter || codigo == 38 || codigo == 40)) {
        CajaTecla(caja, codigo);
        return true;
    }
    if (o == txtEdit2) {
        if (enter || codigo == 38 || codigo == 40) {
            CajaTecla(txtEdit2, codigo);
            return true;
        }
        // Outside the code column, comma and point both enter the decimal symbol in use. With a
        // comma as symbol, typing 3.5 gives 3,5, and a further point or comma is swallowed because
        // the text already has one.
        if (MSFlexGrid2->Col() != 0 && (k->text() == u"," || k->text() == u".")) {
            const QString simbolo = gTexto().SimboloDec();
            if (!txtEdit2->text().trimmed().contains(simbolo)) txtEdit2->insert(simbolo);
            return true;
        }
        return false;
    }
    if (o == TxtBarCode && enter) {
        TxtBarCode_Enter();
        return true;
    }
    if (o == TxtBusqueda && enter) {
        CmdAceptarBusqueda_Click();
        return true;
    }
    if (o == VistaGrilla1 && enter) {
        MSFlexGrid1_Enter();
        return true;
    }
    if (o == TxtCantidad && enter) {
        CmdAceptarCantidad_Click();
        return true;
    }
    if (o == ListView1) {
        if (enter) {
            MuestraCantidad(false);
            return true;
        }
        const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const int tecla = k->key();
        // A plain letter, or a digit from 1 to 9 outside the keypad, starts a search with that
        // character. Key codes for letters are the capitals, so a typed "a" arrives as "A". Zero
        // and combinations with Shift, Ctrl or Alt go to the list.
        if (m == Qt::NoModifier && ((tecla >= Qt::Key_A && tecla <= Qt::Key_Z) || (tecla >= Qt::Key_1 && tecla <= Qt::Key_9)) &&
            !(k->modifiers() & Qt::KeypadModifier)) {
            TxtBusqueda->setText(QString(QChar(tecla)));
            TxtBusqueda->setFocus();
            // The cursor stands after the first character, so what is typed next follows it.
            TxtBusqueda->setCursorPosition(1);
            return true;
        }
        return false;
    }
    if (o == VistaGrilla2) {
        const QModelIndex i = VistaGrilla2->currentIndex();
        // MsflexGridEdt works on the grid's own row and column, so the view's current cell is
        // copied there before the editor opens.
        if (i.isValid()) {
            MSFlexGrid2->SetRow(i.row());
            MSFlexGrid2->SetCol(i.column());
        }
        const int car = controles::CodigoCaracter(k);
        // A typed character opens the editor on the cell; keys without one, and those pressed with
        // Ctrl, go on to the view.
        if (car > 0 && !(k->modifiers() & Qt::ControlModifier)) {
            MsflexGridEdt(car);
            return true;
        }
    }
    return false;
}
