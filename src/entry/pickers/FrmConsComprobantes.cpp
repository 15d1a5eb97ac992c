/*
 * Shows the stored or pending documents of one kind in a list and leaves the picked one in the
 * window's output fields. The first run turns the kind key into a code and modes; every run then
 * builds a statement and feeds its rows to the model in batches. Events run between batches, so a
 * close, a pick or a sort can arrive mid-run: corriendo_ bars a second run and cerrada_ stops the
 * loop. The code left in TC later decides which columns the answer is read from.
 */
#include "entry/pickers/FrmConsComprobantes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "entry/pickers/ModeloConsComprobantes.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/appearance/ModEstilos.h"

namespace {
int Px(double twips) { return UtilKov::TwipsToPixels(twips); }
bool Igual(const QString& a, QStringView b) { return MismoCodigo(a, b); }
bool EsUno(const QString& c, std::initializer_list<const char16_t*> lista) { return CodigoEntre(c, lista); }
}  // namespace

FrmConsComprobantes::FrmConsComprobantes(QWidget* parent) : VentanaConsComprobantes(parent) {
    setObjectName(QStringLiteral("FrmConsComprobantes"));
    setWindowTitle(QStringLiteral("Consulta de Comprobantes"));
    controles::FijaBorde(this, 3, controles::CajaControl::MenuSistema);
    setFixedSize(Px(11640), Px(5220));

    TxtNombre = new QLineEdit(kPlaceholderNombre, this);
    TxtNombre->setObjectName(QStringLiteral("TxtNombre"));
    TxtNombre->setToolTip(QStringLiteral("Ingrese parte del nombre buscado"));
    TxtNombre->setGeometry(Px(120), Px(120), Px(3615), Px(285));
    TxtNumero = new QLineEdit(kPlaceholderNumero, this);
    TxtNumero->setObjectName(QStringLiteral("TxtNumero"));
    TxtNumero->setToolTip(QStringLiteral("Ingrese parte del numero buscado"));
    TxtNumero->setGeometry(Px(3840), Px(120), Px(3495), Px(285));
    CmdBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    CmdBuscar->setObjectName(QStringLiteral("CmdBuscar"));
    CmdBuscar->setGeometry(Px(7440), Px(120), Px(1575), Px(255));

    modelo_ = new ModeloConsComprobantes(this);
    ListView1 = new QTreeView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(modelo_);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Row texts are never edited in place.
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setGeometry(0, Px(480), Px(11535), Px(4095));
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSortIndicatorShown(false);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(Px(3473), Px(4650), Px(2055), Px(495));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setGeometry(Px(6113), Px(4650), Px(2055), Px(495));
    // No button answers Enter for the whole window: Enter has its own meaning in each control.
    for (QPushButton* b : {CmdBuscar, CmdAceptar, CmdCancelar}) {
        // With autoDefault a button still answers Enter while it has the focus, which lets Enter
        // on CmdBuscar start the search once eventFilter has moved there.
        b->setDefault(false);
        b->setAutoDefault(true);
    }

    setTabOrder(ListView1, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);
    setTabOrder(CmdCancelar, TxtNombre);
    setTabOrder(TxtNombre, TxtNumero);
    setTabOrder(TxtNumero, CmdBuscar);
    ListView1->setFocus();

    for (QObject* o : {static_cast<QObject*>(TxtNombre), static_cast<QObject*>(TxtNumero),
                       static_cast<QObject*>(ListView1)})
        o->installEventFilter(this);
    connect(CmdBuscar, &QPushButton::clicked, this, [this] { ConsultaCptes(); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { Unload(); });
    connect(ListView1, &QTreeView::doubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int s) { ListView1_ColumnClick(s); });
}

FrmConsComprobantes::~FrmConsComprobantes() = default;

void FrmConsComprobantes::showEvent(QShowEvent* e) {
    VentanaConsComprobantes::showEvent(e);
    // Loaded from the modal loop, so the rows fill while the window is on screen.
    if (!cargada_) {
        // Set before the timer is armed, so that another show event does not queue a second load;
        // hiding and showing the window again keeps its rows.
        cargada_ = true;
        QTimer::singleShot(0, this, [this] { Form_Load(); });
    }
}

void FrmConsComprobantes::Form_Load() {
    // Set here too, so that a caller who loads before showing does not get a second load from
    // showEvent.
    cargada_ = true;
    cerrada_ = false;
    ConsultaCptes();
    const QString touch = Cfg(QStringLiteral("ZODU_USATOUCH_") + identidad::NombreEquipo());
    // The touch layout comes after the first run because Encolumnar creates the columns and sets
    // widths of its own, which the touch widths must replace.
    if (Igual(touch, u"SI")) DimensionaColumnas();
    AplicaEstiloFormulario(this, true, -1);
}

void FrmConsComprobantes::Encolumnar() {
    // In the transport mode the captions come from "RM-T", while the model is told "RM" plus the
    // flag. The flag decides, so this works before ConsultaCptes changes TC.
    const QString codigo = clave_.transporte ? QStringLiteral("RM-T") : TC;
    QStringList titulos;
    const QList<EncabezadoCptes> encabezados = EncabezadosCptes(codigo);
    for (const EncabezadoCptes& e : encabezados) titulos.append(e.titulo);
    modelo_->FijaCodigo(clave_.transporte ? QStringLiteral("RM") : TC.trimmed(), clave_.transporte, titulos);
    const QFontMetrics fm(ListView1->font());
    // A width in letters becomes pixels by measuring that many X in the list's font: 12 letters
    // take the width of twelve X, whatever the font size.
    for (int k = 0; k < encabezados.size(); ++k)
        ListView1->setColumnWidth(k, fm.horizontalAdvance(QString(encabezados[k].letras, u'X')));
}

// Returns false for a row that must not reach the list. Some kinds cost one more database read per
// row, kept in adicional. The model must already have its code from Encolumnar.
bool FrmConsComprobantes::PreparaFila(FilaCptes& fila) {
    DB_Dll& db = gDB();
    auto texto = [&](const char* n) {
        const QVariant* v = fila.Campo(QString::fromLatin1(n));
        return v ? Utilidades::ValorCampoTexto(*v) : QString();
    };
    const QString& codigo = modelo_->Codigo();
    if (clave_.transporte) return true;
    if (EsUno(codigo, {u"NCPE", u"NDPR"})) {
        fila.adicional = db.DatosTabla(QStringLiteral("VT_PROVEEDORES"), texto("CUENTA"), QStringLiteral("RAZON_SOCIAL"),
                                       QStringLiteral("Codigo"), 8, QString(), true, false).toString();
    } else if (Igual(codigo, u"OC")) {
        fila.adicional = db.DatosTabla(QStringLiteral("v_mv_stock"), QStringLiteral("OC"), QStringLiteral("idcomprobante"),
                                       QStringLiteral("TC_origen"), 8,
                                       QStringLiteral(" TC = 'IR' AND TC_ORIGEN = 'OC' AND IDCOMPROBANTE_ORIGEN =") +
                                           db.SQLValue(texto("IDCOMPROBANTE")),
                                       true, false).toString();
    } else if (Igual(codigo, u"NP") && clave_.pendiente && Igual(texto("TC").trimmed(), u"NP")) {
        // Pending orders show only those already prepared.
        const QVariant* v = fila.Campo(QStringLiteral("FECHAPREPARACION"));
        // A null drops the row only if the column exists; without FECHAPREPARACION in the result
        // the row stays.
        if (v && v->isNull()) return false;
    }
    return true;
}

void FrmConsComprobantes::ConsultaCptes() {
    // One run at a time: a press of Buscar while rows are still coming in is not taken.
    if (corriendo_) return;
    corriendo_ = true;
    cerrada_ = false;
    modelo_->Vacia();
    // Translating twice would lose the modes: "NP/PENDIENTES" leaves TC as "NP" with pendiente
    // set, and a second pass over that "NP" would no longer find the pending part.
    if (!traducida_) {
        clave_ = TraduceClaveComprobante(TC);
        TC = clave_.codigo;
        traducida_ = true;
    }
    const bool sinWhere = clave_.transporte || Igual(TC, u"OC") || Igual(TC, u"FP");
    if (sinWhere) Filtro = QuitaWhereFiltro(Filtro);
    Encolumnar();
    Utilidades::CentraFormulario(this, 0);
    AsignaIconoFormulario(this);
    // From here the transport mode goes under the plain code, for the statement as well as for
    // CmdAceptar_Click, which chooses its columns by TC.
    if (clave_.transporte) TC = QStringLiteral("RM");

    DB_Dll& db = gDB();
    PedidoConsultaCptes p;
    p.codigo = TC;
    p.pendiente = clave_.pendiente;
    p.transporte = clave_.transporte;
    p.Filtro = Filtro;
    // The boxes do not narrow the third-party, entry and transport lists.
    if (!clave_.transporte && !EsUno(TC, {u"T3", u"NCPE", u"NDPR"})) {
        p.nombre = TxtNombre->text();
        p.numero = TxtNumero->text();
    }
    const bool rm = Igual(TC, u"RM") && clave_.pendiente;
    if (rm) {
        p.ajustes.UsaRemitoContado = Cfg(QStringLiteral("UsaRemitoContado"));
        if (Filtro.trimmed().isEmpty()) p.ajustes.EntregaParcialRemito = Cfg(QStringLiteral("EntregaParcialRemito"));
    }
    if (Igual(TC, u"NP")) p.ajustes.FacturaNPPreparadas = Cfg(QStringLiteral("FacturaNPPreparadas"));
    if (Igual(TC, u"PR") && clave_.pendiente) {
        p.ajustes.VigenciaPresupuestos = Cfg(QStringLiteral("VigenciaPresupuestos"));
        p.ajustes.NPSinAprobar = Cfg(QStringLiteral("NPSinAprobar"));
        // The server date is fetched only for a validity above zero: "15" reads it, while "0" or a
        // blank leaves fechaServidor a null date.
        if (vb::CLng(vb::Val(p.ajustes.VigenciaPresupuestos)) > 0) p.fechaServidor = ObtieneFechaServidor().date();
    }
    QString sql = SentenciaConsultaCptes(db, p);

    // A fresh result set each run, never shared with a run before it.
    Recordset rs;
    // An ErrorVB ends the reading, not the method: batches already handed over stay listed, the
    // unfinished one is lost, and the steps after the catch still run, down to releasing
    // corriendo_.
    try {
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        // Rows go to the list in batches, the events run between them: the window stays live
        // and can be closed, and the view is not redrawn once per row.
        constexpr int kTanda = 256;
        QList<FilaCptes> tanda;
        // Unload can run inside processEvents, so cerrada_ has to be tested again after each call.
        // The clear gives the moved-from list a known empty state, and drops the batch when the
        // window is closed.
        const auto vuelca = [&] {
            if (!cerrada_) modelo_->Agrega(std::move(tanda));
            tanda.clear();
            QCoreApplication::processEvents();
        };
        // The names are read once per run; of two columns of one name the first counts.
        std::shared_ptr<const QHash<QString, int>> columnas;
        int leidas = 0;
        for (; rs.State() == Recordset::adStateOpen && !rs.Eof() && !cerrada_; rs.MoveNext()) {
            // Built at the first row, with names in upper case; the rows of a run share this one
            // index instead of each holding a copy.
            if (!columnas) {
                auto indice = std::make_shared<QHash<QString, int>>();
                const QStringList& campos = rs.Campos();
                for (int i = 0; i < campos.size(); ++i)
                    if (!indice->contains(campos[i].toUpper())) indice->insert(campos[i].toUpper(), i);
                columnas = std::move(indice);
            }
            FilaCptes fila;
            fila.columnas = columnas;
            const int n = int(rs.Campos().size());
            fila.valores.reserve(n);
            for (int i = 0; i < n; ++i) fila.valores.append(rs.Campo(i));
            if (PreparaFila(fila)) tanda.append(std::move(fila));
            // Rows left out by PreparaFila count too, so events run at every 256 rows read even
            // when few are shown. With 600 rows the list is fed after 256, after 512 and by the
            // final call for the last 88.
            if (++leidas % kTanda == 0) vuelca();
        }
        vuelca();
    } catch (const vb::ErrorVB& e) {
        db.TratamientoErrores(ErrorPrograma{e.numero, e.descripcion, QString()}, 18, QStringLiteral("ConsultarCptes"));
    }
    db.CierraRecordset(rs);
    // A sort chosen earlier also applies to a new search. It comes before the selection below, so
    // that row 0 is the one on top.
    if (columnaOrden_ >= 0 && !cerrada_) modelo_->sort(columnaOrden_, orden_);
    // The list comes up on its first row, so Enter takes it without an arrow key first.
    if (!cerrada_ && modelo_->rowCount() > 0)
        ListView1->selectionModel()->setCurrentIndex(modelo_->index(0, 0), QItemSelectionModel::ClearAndSelect |
                                                                                 QItemSelectionModel::Rows);
    corriendo_ = false;
}

// The answer is read before Unload, which empties the model. Unload ends the dialog as Rejected
// after a pick too, so the output fields, not the result code, carry the choice.
void FrmConsComprobantes::CmdAceptar_Click() {
    const QModelIndexList sel = ListView1->selectionModel()->selectedRows();
    if (sel.isEmpty()) {
        NroComprobante.clear();
        Unload();
        return;
    }
    const int fila = sel.first().row();
    // Columns count from 1 here and from 0 in the model: col(2) reads model column 1.
    auto col = [&](int n) { return modelo_->Texto(fila, n - 1); };
    if (EsUno(TC, {u"OT", u"NP", u"FC", u"RM", u"ND", u"NC", u"NCFP", u"OP", u"FP", u"GF"})) {
        NroComprobante = col(2);
        IdComplemento = col(3);
    } else if (EsUno(TC, {u"FCC", u"NCC", u"LNCC", u"NCPE", u"NDPR", u"NCCP", u"NDC", u"LNDC", u"RMC"})) {
        NroComprobante = col(2);
        Proveedor = col(3);
    } else if (Igual(TC, u"PR")) {
        NroComprobante = col(2);
        IdComplemento = QStringLiteral("0");
    } else if (Igual(TC, u"T3")) {
        NroComprobante = col(1);
        IdComplemento = QStringLiteral("0");
    } else if (Igual(TC, u"OC")) {
        // Ticked rows win over the selected one: two ticks give both numbers joined by a comma, no
        // tick gives the selected row's number from the same column.
        QStringList marcadas;
        for (int k = 0; k < modelo_->rowCount(); ++k)
            if (modelo_->Fila(k).marcada) marcadas.append(modelo_->Texto(k, 2));
        NroComprobante = marcadas.isEmpty() ? col(3) : marcadas.join(u',');
        IdComplemento = QStringLiteral("0");
    } else {
        NroComprobante = col(2);
    }
    Unload();
}

// The first column does not sort. All columns share one direction, flipped before use: from the
// initial ascending, the first click sorts descending, and a next click on another column sorts
// ascending.
void FrmConsComprobantes::ListView1_ColumnClick(int columna) {
    if (columna <= 0) return;
    orden_ = orden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    columnaOrden_ = columna;
    modelo_->sort(columnaOrden_, orden_);
}

void FrmConsComprobantes::Unload() {
    // Raised first: when this runs from the events of a load, the loop stops and its pending batch
    // stays out of the emptied list.
    cerrada_ = true;
    modelo_->Vacia();
    hide();
    done(QDialog::Rejected);
}

void FrmConsComprobantes::closeEvent(QCloseEvent* e) {
    cerrada_ = true;
    modelo_->Vacia();
    VentanaConsComprobantes::closeEvent(e);
}

void FrmConsComprobantes::DimensionaColumnas() {
    QFont f(QStringLiteral("Arial"), 14);
    f.setBold(true);
    ListView1->setFont(f);
    ListView1->setAllColumnsShowFocus(true);
    // With the item borders drawn by a style sheet the chosen row needs its colours given there too,
    // or its text is drawn white on a pale row.
    ListView1->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"
                                            "QTreeView::item:selected { background: palette(highlight); "
                                            "color: palette(highlighted-text); }"));
    const int anchos[] = {2200, 3000, 1000, 3500, 3500, 2500};
    for (int k = 0; k < 6 && k < modelo_->columnCount(); ++k) ListView1->setColumnWidth(k, Px(anchos[k]));
    setFixedWidth(Px(13730));
    ListView1->resize(Px(13730 - 100), ListView1->height());
}

bool FrmConsComprobantes::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && (o == TxtNombre || o == TxtNumero)) {
        // The selection waits for the next turn of the event loop, because the box's own focus and
        // mouse handling follows this filter and could undo it. As context, the box cancels the
        // timer if destroyed.
        auto* caja = static_cast<QLineEdit*>(o);
        // Typing replaces the placeholder.
        QTimer::singleShot(0, caja, [caja] { caja->setSelection(0, static_cast<int>(caja->text().trimmed().size())); });
    } else if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Enter goes from name to number to CmdBuscar, and accepts in the list. Returning true
        // keeps the key from the dialog, which could press a button with it.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == TxtNombre) TxtNumero->setFocus();
            else if (o == TxtNumero) CmdBuscar->setFocus();
            else if (o == ListView1) CmdAceptar_Click();
            return true;
        }
    }
    return VentanaConsComprobantes::eventFilter(o, e);
}
