/*
 * Shows the rows of a SELECT in a list with a search box over each column, and hands back the
 * chosen row, the ticked rows or a similar article. Form_Load runs the statement in sql,
 * Encolumnar makes the columns from its fields, and Leer gives the records to the model with
 * functions that make their text later. NuevaCondicion, NuevaBusqueda and OrdenarPorFecha change
 * sql and go through Form_Load again, so that text is the state they share. Acepta and
 * EligeSimilar fill the public results and close the window, while reject empties them. Column
 * widths are read at the end of a load and written in Form_Unload, under the name in
 * tablaPrincipal_.
 */
#include "lookup/Lib_FrmCons3.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/Lanzador.h"
#include "routines/ModCatalogo.h"
#include "ui/appearance/ModEstilos.h"

namespace {

// ADO type codes of the columns treated as numbers: set to the right and 16 characters wide.
// kTipoNumerico also serves for fields whose type was judged from a value.
constexpr int kTipoMoneda = 6, kTipoNumerico = 131, kTipoEntero = 3;
// Cantidad finds its column by this title; in a list without it the quantity keys change nothing.
const QString kTituloCantidad = QStringLiteral("**Cantidad**");

bool Contiene(const QString& t, const char* palabra) { return t.contains(QLatin1String(palabra), Qt::CaseInsensitive); }

// idPlanillaMatanza counts as a number whatever type its column has.
bool EsNumerico(int tipo, const QString& nombre) {
    return tipo == kTipoMoneda || tipo == kTipoNumerico || tipo == kTipoEntero ||
           IgualTexto(nombre, QStringLiteral("idPlanillaMatanza"));
}

int Pix(double twips) { return controles::Pixeles(twips); }

// A stock level's colour: the setting's number in 0x00BBGGRR form; none when blank.
QColor ColorNivel(const QVariant& nivel) {
    const QString t = nivel.typeId() == QMetaType::QString ? nivel.toString() : vb::CStr(nivel);
    // An invalid colour tells Leer to leave the row's colour as it is.
    if (t.trimmed().isEmpty()) return {};
    const qint64 n = static_cast<qint64>(vb::Val(t));
    // Red is the low byte: 255 gives red, 65280 (0x00FF00) green and 16711680 (0xFF0000) blue.
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF));
}

// The regional text of a quantity with `decimales` decimals.
QString TextoCantidad(double n, int decimales) {
    // QString::number writes a point whatever the locale, so the point is then changed for the
    // regional mark: 1.5 with 2 decimals becomes "1,50" where the mark is a comma.
    QString t = QString::number(n, 'f', decimales);
    return t.replace(QLatin1Char('.'), vb::MarcaDecimal());
}

// Text that does not convert counts as 0, so callers need no error path of their own.
double LeeCantidad(const QString& texto) {
    bool ok = false;
    const double n = vb::CDbl(texto.trimmed(), &ok);
    return ok ? n : 0.0;
}

// Fields of the width file, two at a time across line ends: quoted texts or bare ones.
QStringList CamposDeAnchos(const QString& texto) {
    // The text "VT_CLIENTES","1200|0|900|" (quotes included) gives two fields, the table name and
    // its widths, without the quotes.
    QStringList r;
    int i = 0;
    const int n = static_cast<int>(texto.size());
    while (i < n) {
        while (i < n && (texto[i] == u' ' || texto[i] == u',' || texto[i] == u'\r' || texto[i] == u'\n')) ++i;
        if (i >= n) break;
        // A quoted field runs to the next quote, so commas and line ends inside it belong to it,
        // and it is not trimmed as a bare one is.
        if (texto[i] == u'"') {
            const int cierre = static_cast<int>(texto.indexOf(QLatin1Char('"'), i + 1));
            // An unclosed quote ends the reading; the fields found before it are still returned.
            if (cierre < 0) break;
            r << texto.mid(i + 1, cierre - i - 1);
            i = cierre + 1;
        } else {
            int j = i;
            while (j < n && texto[j] != u',' && texto[j] != u'\r' && texto[j] != u'\n') ++j;
            r << texto.mid(i, j - i).trimmed();
            i = j;
        }
    }
    return r;
}

}  // namespace

// Makes the widgets and their connections; columns and rows come with Form_Load. The model starts
// without columns, which is why the first search box is made here unplaced and without a field
// name.
Lib_FrmCons3::Lib_FrmCons3(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmConsulta"));
    setWindowTitle(QStringLiteral("Consulta..."));
    controles::FijaBorde(this, 5);
    resize(Pix(7260), Pix(6255));

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);
    capa->setSpacing(2);

    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(0);
    auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        // Buttons in a dialog are auto-default in Qt and would take over Enter when focused;
        // without this, Enter could press a button other than CmdAceptar.
        b->setAutoDefault(false);
        return b;
    };
    CmdNuevo = boton("CmdNuevo", QStringLiteral("N&uevo"));
    CmdTodos = boton("CmdTodos", QStringLiteral("&Marcar"));
    CmdConfigurar = boton("CmdConfigurar", QStringLiteral("Co&nfigurar"));
    Label1 = new QLabel(QStringLiteral("CONSULTA"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet(QStringLiteral("background-color: #FFC080;"));
    for (QPushButton* b : {CmdNuevo, CmdTodos, CmdConfigurar}) {
        b->setFixedWidth(Pix(1095));
        arriba->addWidget(b);
    }
    arriba->addWidget(Label1, 1);
    capa->addLayout(arriba);

    picFields_ = new QWidget(this);
    picFields_->setObjectName(QStringLiteral("picFields"));
    auto* panel = new QVBoxLayout(picFields_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(1);
    fila_ = new QWidget(picFields_);
    fila_->setObjectName(QStringLiteral("filaBusqueda"));
    // The filter places the boxes again when this row changes size.
    fila_->installEventFilter(this);
    panel->addWidget(fila_);
    ListView1 = new QTableView(picFields_);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    modelo_ = new ModeloConsulta(this);
    ListView1->setModel(modelo_);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setWordWrap(false);
    ListView1->setShowGrid(false);
    ListView1->verticalHeader()->setVisible(false);
    ListView1->horizontalHeader()->setSectionsClickable(true);
    ListView1->horizontalHeader()->setHighlightSections(false);
    ListView1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont fuente = ListView1->font();
    fuente.setBold(true);
    fuente.setPointSize(10);
    ListView1->setFont(fuente);
    ListView1->verticalHeader()->setDefaultSectionSize(QFontMetrics(fuente).height() + 4);
    ListView1->installEventFilter(this);
    panel->addWidget(ListView1, 1);
    // The list's own scroll bar, not a separate one: its valueChanged moves the search boxes along
    // with the columns.
    HScroll1 = ListView1->horizontalScrollBar();
    HScroll1->setSingleStep(Pix(480));
    HScroll1->setPageStep(Pix(480));

    similares_ = new ModeloSimilares(this);
    capa->addWidget(picFields_, 1);

    auto* Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* abajo = new QHBoxLayout(Frame1);
    abajo->setContentsMargins(Pix(100), 4, Pix(150), 4);
    CmdAceptar = boton("CmdAceptar", QStringLiteral("&Aceptar"));
    CmdCancelar = boton("CmdCancelar", QStringLiteral("&Cancelar"));
    CmdNueva = boton("CmdNueva", QStringLiteral("&Nueva Busqueda"));
    for (QPushButton* b : {CmdAceptar, CmdCancelar, CmdNueva}) b->setMinimumSize(Pix(1695), Pix(495));
    CmdAceptar->setDefault(true);
    abajo->addWidget(CmdAceptar);
    abajo->addStretch(1);
    abajo->addWidget(CmdCancelar);
    abajo->addStretch(1);
    abajo->addWidget(CmdNueva);
    capa->addWidget(Frame1);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { Acepta(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { NuevaBusqueda(); });
    connect(CmdTodos, &QPushButton::clicked, this, [this] { Marcar(); });
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { Nuevo(); });
    connect(CmdConfigurar, &QPushButton::clicked, this, [this] { Configurar(); });
    connect(ListView1, &QTableView::doubleClicked, this, [this] { Acepta(); });
    // A single click looks for similar articles, and just when the statement is about articles;
    // the double click above accepts the row.
    connect(ListView1, &QTableView::clicked, this, [this] {
        if (esConsultaArticulos_) TieneSimilares();
    });
    connect(ListView1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ColumnaPulsada(c); });
    connect(ListView1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { UbicaCajas(); });
    connect(ListView1->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { UbicaCajas(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { UbicaCajas(); });

    // The query configurator is for administrators only.
    const QVariant admin = gDB().DatosTabla(QStringLiteral("TA_USUARIOS"), gUsuarioLogeado, QStringLiteral("Administrador"),
                                            QStringLiteral("NOMBRE"), 8, QString(), true, true);
    CmdConfigurar->setVisible(ValorBooleano(admin.toString()));

    // The window opens with the cursor in the first search box: typing searches at once, and
    // Enter there accepts through the default button.
    Caja(0)->setFocus();
    AplicaEstiloFormulario(this, true, -1);
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

// Makes the box of column i the first time it is asked for and returns the same one afterwards. A
// negative index gives null. An index past the columns still gives a box, which UbicaCaja leaves
// unplaced.
QComboBox* Lib_FrmCons3::Caja(int i) {
    if (i < 0) return nullptr;
    // Slots of boxes not yet made hold null, so code that walks cajas_ must test for it.
    if (cajas_.size() <= i) cajas_.resize(i + 1, nullptr);
    if (cajas_[i]) return cajas_[i];
    auto* c = new QComboBox(fila_);
    c->setObjectName(QStringLiteral("CmbSearch_%1").arg(i));
    // Editable through its own line edit: the popup list, always empty here, is made only if opened.
    c->setLineEdit(new QLineEdit(c));
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    c->setProperty("Index", i);
    // A box made before the fields are known gets its field name later, from Encolumnar.
    if (i < camposCajas_.size()) c->setProperty("DataField", camposCajas_[i]);
    c->installEventFilter(this);
    c->lineEdit()->installEventFilter(this);
    // Runs for text set by code as well as typed text, so FiltroInicial and the keys passed on by
    // TeclaLista search too. Busqueda counts rows from 1 and gives 0 for none, hence the fila - 1.
    // An emptied box selects the first row, since empty text matches it.
    connect(c, &QComboBox::editTextChanged, this, [this, i](const QString& t) {
        const int fila = Busqueda(i, t.trimmed());
        if (fila > 0) {
            ListView1->setCurrentIndex(modelo_->index(fila - 1, 0));
            ListView1->scrollTo(modelo_->index(fila - 1, 0));
        }
    });
    if (fila_->height() != c->sizeHint().height()) fila_->setFixedHeight(c->sizeHint().height());
    cajas_[i] = c;
    UbicaCaja(i, c);
    return c;
}

// Focus and key events may arrive at the box or at the line edit inside it, so both count as the
// box. Returns -1 for other objects.
int Lib_FrmCons3::IndiceCaja(const QObject* objeto) const {
    for (int i = 0; i < cajas_.size(); ++i)
        if (cajas_[i] && (objeto == cajas_[i] || objeto == cajas_[i]->lineEdit())) return i;
    return -1;
}

// Next shown column after or before desde, passing over hidden ones, or -1 at the end. The start
// itself is not looked at, so -1 going forward finds the first shown column and columnCount()
// going back finds the last.
int Lib_FrmCons3::ColumnaVecina(int desde, bool siguiente) const {
    const int n = modelo_->columnCount();
    for (int i = siguiente ? desde + 1 : desde - 1; i >= 0 && i < n; i += siguiente ? 1 : -1)
        if (!ListView1->isColumnHidden(i)) return i;
    return -1;
}

// Tab goes through the boxes of the shown columns in order, making those not yet made.
bool Lib_FrmCons3::focusNextPrevChild(bool siguiente) {
    // focusWidget() may be the line edit of a box, which IndiceCaja resolves to its column.
    const int actual = IndiceCaja(focusWidget());
    if (actual >= 0) {
        const int vecina = ColumnaVecina(actual, siguiente);
        if (vecina >= 0) {
            Caja(vecina)->setFocus(siguiente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        // Past the last box (or before the first): on to the first control that is not a box.
        for (int k = 0; k <= cajas_.size(); ++k) {
            // A step in Qt's own tab order may land on another box, so stepping goes on until it
            // leaves them. The loop allows one step more than there are slots in cajas_, which
            // keeps it finite.
            if (!QDialog::focusNextPrevChild(siguiente)) return false;
            if (IndiceCaja(focusWidget()) < 0) return true;
        }
        return true;
    }
    if (!QDialog::focusNextPrevChild(siguiente)) return false;
    // Coming into the boxes from another control: the first box, or the last going back.
    if (IndiceCaja(focusWidget()) >= 0) {
        // Qt enters the boxes in its own tab order, which follows their making and not the
        // columns, so the focus is moved to the first or last shown column.
        const int n = modelo_->columnCount();
        const int destino = siguiente ? ColumnaVecina(-1, true) : ColumnaVecina(n, false);
        if (destino >= 0) Caja(destino)->setFocus(siguiente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return true;
}

// ---- loading ---------------------------------------------------------------------------------

void Lib_FrmCons3::Form_Load() {
    // Runs again for a new condition, a new search or a date order, so the results and rows of the
    // previous load are cleared before the statement runs. Ticks set by hand are lost with them.
    // The images setting may come from the general key or, in the article program, from the user's
    // own key.
    conImagenes_ = EsSI(Cfg(QStringLiteral("ConsultaArticuloConImagen")).trimmed());
    if (!conImagenes_ && IgualTexto(identidad::NombreArchivoPrograma(), suite::kMaestroArticulos))
        conImagenes_ = EsSI(Cfg(gUsuarioLogeado + QStringLiteral("_ConsultaArticuloConImagenAUX")).trimmed());
    // A plain text test: the word anywhere in the statement turns on F12, the stock colours, the
    // image rules and the search for similar articles.
    esConsultaArticulos_ = Contiene(sql, "articulos");
    Valores.clear();
    Cantidades.clear();
    SinValores = false;
    modelo_->Vacia();
    if (sql.trimmed().isEmpty()) return;

    // The added blank ends the table name when nothing follows it, as in "select * from
    // VT_CLIENTES".
    sql += QLatin1Char(' ');
    const int p = static_cast<int>(sql.indexOf(QLatin1String("from"), 0, Qt::CaseInsensitive));
    if (p >= 0) {
        // The search starts at p + 5 to pass over the blank after "from". In "select * from
        // VT_CLIENTES " p is 9 and q is 25, so the cut from 13 is " VT_CLIENTES", trimmed
        // afterwards.
        int q = static_cast<int>(sql.indexOf(QLatin1Char(' '), p + 5));
        if (q < 0) q = static_cast<int>(sql.size());
        tablaPrincipal_ = sql.mid(p + 4, q - p - 4).trimmed();
    }
    // Kept from the first load and not replaced by later ones, so NuevaBusqueda can drop the
    // conditions added since.
    if (sqlInicial_.isEmpty()) sqlInicial_ = sql;
    sqlActual_ = sql;

    Recordset rs;
    // A copy is passed, so sql keeps its text whatever the call does with its argument.
    QString texto = sql;
    gDB().AbrirRecordset(texto, rs, nullptr, 0, 1, -1, true);
    modelo_->FijaChecks(CheckBoxes);
    if (rs.State() == Recordset::adStateOpen) {
        // Each field's type class and declared size, from the listed table's own columns; a
        // column it does not have is judged by its values.
        const QStringList campos = rs.Campos();
        // The rows are taken out of the recordset so that it can be closed now while the model
        // goes on reading them.
        std::shared_ptr<const FilasLeidas> registros = rs.TomaFilas();
        gDB().CierraRecordset(rs);
        // Fields start as type 200, which EsNumerico does not count as a number, and length 0,
        // which Encolumnar turns into 20 characters.
        QVector<int> tipos(campos.size(), 200), largos(campos.size(), 0);
        QVector<bool> porValores(campos.size(), false);
        Conexion& cnn = gDB().gCnn();
        for (int c = 0; c < campos.size(); ++c) {
            // The answers are kept in tiposColumna_ under "table|field", so reloading the same
            // statement does not ask the connection again. A field the table lacks is remembered
            // too, with type 0.
            const QString clave = tablaPrincipal_ + QLatin1Char('|') + campos[c];
            auto hallado = tiposColumna_.constFind(clave);
            if (hallado == tiposColumna_.constEnd())
                hallado = tiposColumna_.insert(clave, tablaPrincipal_.isEmpty() ? TipoColumnaADO{}
                                                                                 : cnn.TipoColumna(tablaPrincipal_, campos[c]));
            if (hallado->tipo != 0) {
                tipos[c] = hallado->tipo;
                largos[c] = hallado->largo;
                continue;
            }
            porValores[c] = true;
        }
        if (porValores.contains(true)) {
            // One call judges the fields without a known type together; porValores marks which
            // ones. Whole and floating numbers make the field numeric, and other values leave it
            // as text.
            const QVector<int> leidos = registros->TipoPrimerValor(porValores);
            for (int c = 0; c < campos.size() && c < leidos.size(); ++c) {
                const int id = leidos[c];
                if (porValores[c] && (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Double))
                    tipos[c] = kTipoNumerico;
            }
        }
        // Encolumnar must come before Leer, which takes the number of columns from the model's
        // titles.
        Encolumnar(campos, tipos, largos);
        Leer(campos, std::move(registros), tipos);
    }
    // A negative columnaOrden_ stands for no chosen column, and the first one is used.
    if (OrdenarPorLwv) modelo_->sort(columnaOrden_ < 0 ? 0 : columnaOrden_, orden_);
    // Setting the text starts the search through the box's signal, so it has to come after the
    // rows are loaded.
    if (!FiltroInicial.trimmed().isEmpty()) Caja(0)->setEditText(FiltroInicial);
    // The stored widths go in before CalcularAncho, which adds up the shown columns to size the
    // window and then places the boxes.
    LeeAnchosColumnas();
    CalcularAncho();
}

// Gives each shown field a title, an alignment and a width. In image mode RutaImagen gets no
// column, so from there on a column's number differs from its field's number; Leer maps one to the
// other.
void Lib_FrmCons3::Encolumnar(const QStringList& campos, const QVector<int>& tipos, const QVector<int>& largos) {
    QStringList titulos;
    QVector<bool> derecha;
    QVector<int> anchos;
    const bool articulos = Contiene(sql, "V_MA_ARTICULOS") || Contiene(sql, "STK_MA_ARTICULOS");
    const bool imagen = conImagenes_ && esConsultaArticulos_;
    const QFontMetrics fm(ListView1->font());
    QStringList campos_;
    QHash<int, int> medidas;
    for (int b = 0; b < campos.size(); ++b) {
        const QString& nombre = campos[b];
        if (imagen && IgualTexto(nombre, QStringLiteral("RutaImagen"))) continue;
        // Widths are counted in characters here: a declared length of 25 gives 25, one of 100 is
        // cut to 60, one of 0 gives 20, and a number gives 16 whatever its length. The fixed
        // widths by field name come after and win over these.
        int w = largos[b] > 0 ? largos[b] : 20;
        if (tipos[b] == kTipoMoneda || tipos[b] == kTipoNumerico || tipos[b] == kTipoEntero) w = 16;
        if (IgualTexto(nombre, QStringLiteral("idtropa")) || IgualTexto(nombre, QStringLiteral("idPlanillaMatanza"))) w = 12;
        if (IgualTexto(nombre, QStringLiteral("idCOMPROBANTE"))) w = 18;
        // The cap comes before the 10 characters added for "@10", so such a column can reach 70.
        if (w >= 60) w = 60;
        QString titulo = nombre;
        const QString u = nombre.trimmed().toUpper();
        // PRECIO1 to PRECIO8 are titled from the settings NOM_PCLASE1 to NOM_PCLASE8: PRECIO3
        // shows the text of NOM_PCLASE3.
        if (articulos && u.size() == 7 && u.startsWith(QLatin1String("PRECIO")) && u[6] >= u'1' && u[6] <= u'8')
            titulo = Cfg(QStringLiteral("NOM_PCLASE") + u[6]);
        else if (!articulos && IgualTexto(ValoresDefault, QStringLiteral("@10")))
            w += 10;
        titulos << titulo;
        // The real field name is kept beside the title, because a condition in the statement needs
        // the field and a price column's title may be another text.
        campos_ << nombre;
        derecha << EsNumerico(tipos[b], nombre);
        // Few distinct widths among many columns: each measured once.
        auto medido = medidas.constFind(w);
        if (medido == medidas.constEnd()) medido = medidas.insert(w, fm.horizontalAdvance(QString(w, QLatin1Char('X'))));
        anchos << *medido;
    }
    // Boxes outlive a load, so those already made are given the field now standing in their
    // column.
    camposCajas_ = campos_;
    for (int i = 0; i < cajas_.size(); ++i)
        if (cajas_[i] && i < camposCajas_.size()) cajas_[i]->setProperty("DataField", camposCajas_[i]);
    modelo_->Carga(titulos, derecha, {});
    // Each width would place every box again; they are placed once, by the caller.
    sinUbicar_ = true;
    for (int i = 0; i < anchos.size(); ++i) {
        // Shows again the columns that the stored widths hid in an earlier load.
        ListView1->setColumnHidden(i, false);
        ListView1->setColumnWidth(i, anchos[i]);
    }
    sinUbicar_ = false;
}

// Turns the records into light rows that point back to them. The model receives two functions, one
// that fills a whole row with its texts and colour and one that gives the text of a single cell.
void Lib_FrmCons3::Leer(const QStringList& campos, std::shared_ptr<const FilasLeidas> registros, const QVector<int>& tipos) {
    const bool imagen = conImagenes_ && esConsultaArticulos_;
    auto indice = [&](const char* nombre) {
        for (int c = 0; c < campos.size(); ++c)
            if (IgualTexto(campos[c], QLatin1String(nombre))) return c;
        return -1;
    };
    // An index of -1 means the statement does not return that field, and what depends on it is
    // left out.
    const int cId = indice("IdArticulo"), cPunto = indice("PUNTOPEDIDO"), cStock = indice("Stock");
    int cDevuelto = -1;
    for (int c = 0; c < campos.size(); ++c)
        if (IgualTexto(campos[c], CampoDevuelto.trimmed())) { cDevuelto = c; break; }
    // "A1| B2||" gives A1 and B2: blanks around the values and empty parts are dropped.
    QStringList porDefecto;
    for (const QString& v : ValoresDefault.split(QLatin1Char('|')))
        if (!v.trimmed().isEmpty()) porDefecto << v.trimmed();
    const bool colorea = EsSI(MuestraStock.trimmed()) && esConsultaArticulos_;
    const int columnas = static_cast<int>(modelo_->Titulos().size());

    QVector<bool> numerico(campos.size()), omitido(campos.size());
    for (int i = 0; i < campos.size(); ++i) {
        numerico[i] = EsNumerico(tipos[i], campos[i]);
        omitido[i] = imagen && IgualTexto(campos[i], QStringLiteral("RutaImagen"));
    }
    // Field of each column: the fields passed over in image mode have none.
    QVector<int> campoDe;
    for (int i = 0; i < campos.size() && campoDe.size() < columnas; ++i)
        if (!omitido[i]) campoDe << i;
    // The text of field `i` as the list shows it.
    auto formatea = [numerico](const QVariant& v, int i) {
        const QString t = Utilidades::ValorCampoTexto(v);
        if (numerico[i]) return Utilidades::AlineaDerecha(t, 12);
        return i == 0 ? t.trimmed() : Utilidades::AjustaLargo(t);
    };
    // This function and the next capture copies, since the model calls them after Leer has
    // returned and its locals are gone.
    auto texto = [formatea, campoDe](const FilasLeidas& l, int registro, int columna) {
        if (columna < 0 || columna >= campoDe.size()) return QString();
        return formatea(l.Valor(registro, campoDe[columna]), campoDe[columna]);
    };
    const bool conColor = esConsultaArticulos_ && cPunto >= 0 && cStock >= 0 && colorea && columnas > 1;
    const QVariant niveles[] = {StkNivel1, StkNivel2, StkNivel3, StkNivel4};
    auto fila = [formatea, campoDe, conColor, cPunto, cStock, niveles, ncampos = static_cast<int>(campos.size())](
                    ModeloConsulta::Fila& r, const QVector<QVariant>& registro) {
        QVector<QVariant> f = registro;
        // Brings a record with fewer values than fields up to full length with null values, so the
        // indexes below stay in range.
        f.resize(ncampos);
        if (conColor && !f[cPunto].isNull() && !f[cStock].isNull()) {
            const double punto = f[cPunto].toDouble(), stock = f[cStock].toDouble();
            // Reorder point 0 with stock 5 takes StkNivel1; point 10 takes StkNivel2 with stock 15
            // and StkNivel3 with stock 4. What remains, such as 10 and 10 or 0 and 0, takes
            // StkNivel4.
            const int nivel = punto == 0 && stock > 0 ? 0 : punto > 0 && stock > punto ? 1 : punto > 0 && stock < punto ? 2 : 3;
            const QColor color = ColorNivel(niveles[nivel]);
            if (color.isValid()) r.color = color;
        }
        r.textos.reserve(campoDe.size());
        for (const int i : campoDe) r.textos << formatea(f[i], i);
    };

    // The records are kept as read; their texts are made when the list shows them.
    QVector<ModeloConsulta::Fila> salida;
    salida.reserve(registros->Filas());
    for (int k = 0; k < registros->Filas(); ++k) {
        ModeloConsulta::Fila r;
        r.hecha = false;
        // The row remembers its record number, because records skipped below make the two counts
        // differ.
        r.registro = k;
        // In image mode, records with a blank article code are not listed.
        if (imagen && cId >= 0 && Utilidades::ValorCampoTexto(registros->Valor(k, cId)).trimmed().isEmpty()) continue;
        // The default values tick rows just in a list with check boxes that returns CampoDevuelto;
        // a null value ticks nothing.
        const QVariant devuelto = CheckBoxes && cDevuelto >= 0 ? registros->Valor(k, cDevuelto) : QVariant();
        if (!devuelto.isNull()) {
            const QString v = Utilidades::ValorCampoTexto(devuelto).trimmed();
            for (const QString& d : porDefecto)
                if (IgualTexto(d, v)) { r.tick = true; break; }
        }
        salida << std::move(r);
    }
    modelo_->CargaRegistros(std::move(salida), std::move(registros), {fila, texto});
}

// ---- widths and layout -------------------------------------------------------------------------

void Lib_FrmCons3::LeeAnchosColumnas() {
    // The file holds pairs of a table name and its widths in twips, in column order, such as
    // "1200|0|900|". Without the file the widths from Encolumnar stay.
    const QString ruta = RutaAnchosConsultas();
    if (!QFileInfo(ruta).isFile()) return;
    // Both names share one set of widths. The member itself is changed, so saving the widths,
    // Nuevo and Configurar also use the new name until the next load reads it from sql again.
    if (IgualTexto(tablaPrincipal_, QStringLiteral("Stk_ma_articulos"))) tablaPrincipal_ = QStringLiteral("VT_MA_ARTICULOS");
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QStringList campos = CamposDeAnchos(DeCp1252(f.readAll()));
    const int n = static_cast<int>(modelo_->Titulos().size());
    for (int k = 0; k + 1 < campos.size(); k += 2) {
        // An entry with widths for the whole list does not end the scan, so a later entry for the
        // same table wins over an earlier one.
        if (!IgualTexto(campos[k], tablaPrincipal_)) continue;
        QString resto = campos[k + 1];
        for (int i = 0; i < n; ++i) {
            const int barra = static_cast<int>(resto.indexOf(QLatin1Char('|')));
            // With fewer widths than columns the rest keep theirs: "1200|0|" on three columns sets
            // the first, hides the second and leaves the third.
            if (barra < 0) return;
            const double twips = Utilidades::ValorMoneda(resto.left(barra)).ToDouble();
            resto = resto.mid(barra + 1);
            // A width of 0 hides the column.
            ListView1->setColumnHidden(i, twips <= 0);
            if (twips > 0) ListView1->setColumnWidth(i, Pix(twips));
        }
    }
}

void Lib_FrmCons3::GrabaAnchosColumnas() {
    QString anchos;
    const int tpp = controles::TwipsPorPixel();
    for (int i = 0; i < modelo_->columnCount(); ++i) {
        // Written as LeeAnchosColumnas reads it: 80 pixels at 15 twips a pixel give 1200, and a
        // hidden column gives 0, which hides it again at the next load.
        const float twips = ListView1->isColumnHidden(i) ? 0.0f : static_cast<float>(ListView1->columnWidth(i) * tpp);
        anchos += vb::CStrSng(twips) + QLatin1Char('|');
    }
    GrabaAnchosConsulta(tablaPrincipal_, anchos);
}

// Lays a box over its column and hides it with the column. An index without a column leaves the
// box untouched, as happens to the first box before any load.
void Lib_FrmCons3::UbicaCaja(int i, QComboBox* c) {
    if (i >= modelo_->columnCount()) return;
    if (ListView1->isColumnHidden(i)) {
        c->hide();
        return;
    }
    QHeaderView* h = ListView1->horizontalHeader();
    // The section position already takes in the scrolling; the frame width is added because the
    // header lies inside the list's frame. The box is 2 pixels narrower than its column, but at
    // least 12 wide.
    c->setGeometry(ListView1->frameWidth() + h->sectionViewportPosition(i), 0, qMax(12, h->sectionSize(i) - 2), fila_->height());
    c->show();
}

void Lib_FrmCons3::UbicaCajas() {
    // Set while Encolumnar changes the widths, since each change would otherwise come back here
    // through sectionResized.
    if (sinUbicar_) return;
    QHeaderView* h = ListView1->horizontalHeader();
    const int desde = ListView1->frameWidth();
    // Boxes of columns out of view are made when they come into it.
    const int visible = fila_->isVisible() ? fila_->width() : width();
    for (int i = 0; i < modelo_->columnCount(); ++i) {
        // Asks for the box without making it; a new one is made below just for a shown column with
        // some part inside the visible width.
        QComboBox* c = CajaHecha(i);
        if (!c && !ListView1->isColumnHidden(i)) {
            const int x = desde + h->sectionViewportPosition(i);
            if (x < visible && x + h->sectionSize(i) > 0) c = Caja(i);
        }
        if (c) UbicaCaja(i, c);
    }
}

void Lib_FrmCons3::CalcularAncho() {
    int total = 0;
    for (int i = 0; i < modelo_->columnCount(); ++i)
        if (!ListView1->isColumnHidden(i)) total += ListView1->columnWidth(i);
    const int lista = total + Pix(360);
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const int anchoPantalla = pantalla ? pantalla->availableGeometry().width() : 1920;
    // The window takes the list's width while that fits the screen, otherwise the screen's width
    // less 480 twips; below it is kept to 4000 twips or more.
    const int ancho = lista + Pix(360) < anchoPantalla ? lista + Pix(280) : anchoPantalla - Pix(480);
    resize(qMax(ancho, Pix(4000)), height());
    // Placed directly, because resizing to the size the window already has sends no resize event.
    UbicaCajas();
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    UbicaCajas();
}

// Looks up a column by the title shown, not by its field name, and counts from 1 so that 0 can
// mean none. Callers take 1 off before using it on the model. With repeated titles the first one
// counts.
int Lib_FrmCons3::IndiceColumna(const QString& Columna) const {
    const QStringList& t = modelo_->Titulos();
    for (int i = 0; i < t.size(); ++i)
        if (IgualTexto(t[i].trimmed(), Columna.trimmed())) return i + 1;
    return 0;
}

// A title that is not in the list gives an empty text, the same as an empty cell.
QString Lib_FrmCons3::ValorEn(int fila, const QString& titulo) const {
    const int c = IndiceColumna(titulo);
    return c > 0 ? modelo_->Texto(fila, c - 1) : QString();
}

// The current index can remain on a row that is no longer selected, so both are tested. Returns -1
// when no row is chosen, which callers must check.
int Lib_FrmCons3::FilaActual() const {
    const QModelIndex i = ListView1->currentIndex();
    return i.isValid() && ListView1->selectionModel()->isRowSelected(i.row(), {}) ? i.row() : -1;
}

// ---- sorting ---------------------------------------------------------------------------------

void Lib_FrmCons3::ColumnaPulsada(int columna) {
    // The direction turns with each press, also when another column is pressed.
    orden_ = orden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    columnaOrden_ = columna;
    modelo_->sort(columna, orden_);
    const QString titulo = modelo_->Titulos().value(columna);
    // Columns titled as dates are ordered by the database as well, through a new load.
    if (Contiene(titulo, "fecha") || Contiene(titulo, "VENCIMIENTO")) OrdenarPorFecha(titulo);
}

// Loads the list again ordered by the column Cual, unless the statement already has an order, in
// which case it is just run again.
void Lib_FrmCons3::OrdenarPorFecha(const QString& Cual) {
    const QString antes = sql;
    if (!Contiene(sql, "order")) {
        columnaOrden_ = 0;
        // The model's own sort is turned off, or Form_Load would sort the rows again and undo the
        // order of the statement. It stays off for later loads.
        OrdenarPorLwv = false;
        sql += QStringLiteral(" order by ") + Cual;
        if (IgualTexto(Cual, QStringLiteral("fechaDte")) || IgualTexto(Cual, QStringLiteral("fechahorafinromaneo")))
            sql += QStringLiteral(" desc ");
    }
    Form_Load();
    // The order serves this one load; sql gets its text back, so the next press adds it afresh.
    sql = antes;
}

// ---- searching -------------------------------------------------------------------------------

int Lib_FrmCons3::Busqueda(int Clave, const QString& QueValor) {
    // Finds the first row whose cell begins with the text, ignoring case: "ab" finds "ABC". Keys
    // of 0 or less mean the first column. Returns the row counted from 1, or 0 for none. Cells are
    // trimmed first, because numbers are set to the right in their text.
    const int columna = Clave <= 0 ? 0 : Clave;
    const QString buscado = QueValor.trimmed();
    for (int f = 0; f < modelo_->Total(); ++f)
        if (modelo_->Texto(f, columna).trimmed().left(buscado.size()).compare(buscado, Qt::CaseInsensitive) == 0) {
            // A row found past those shown is brought into the list.
            modelo_->MuestraHasta(f);
            return f + 1;
        }
    return 0;
}

// Adds what is typed in a box to the statement as a condition and loads again. On "select * from
// VT_CLIENTES order by Nombre", "per" in the Nombre box puts where Nombre like 'per%' before the
// order by. A second condition finds the "where" and is joined with "and", so conditions add up
// until NuevaBusqueda.
void Lib_FrmCons3::NuevaCondicion(int indice) {
    QComboBox* caja = Caja(indice);
    sqlOrden_.clear();
    const int orden = static_cast<int>(sql.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive));
    // A condition cannot follow the order, so the statement is cut here and the tail is put back
    // after it.
    if (orden >= 0) {
        sqlOrden_ = sql.mid(orden);
        sqlActual_ = sql.left(orden);
    }
    // "group by" stands before "order by", and this cut is made on the whole sql, so the tail then
    // holds both clauses and replaces the one taken above.
    const int grupo = static_cast<int>(sql.indexOf(QLatin1String("group by"), 0, Qt::CaseInsensitive));
    if (grupo >= 0) {
        if (!sql.mid(grupo).trimmed().isEmpty()) sqlOrden_ = sql.mid(grupo);
        sqlActual_ = sql.left(grupo);
    }
    QString prefijo;
    // The field is qualified when the statement qualifies its own columns, since a joined table
    // may have a field of the same name. If both prefixes occur, the second test wins.
    if (Contiene(sqlActual_, "stk_ma_articulos.")) prefijo = QStringLiteral("stk_ma_articulos.");
    if (Contiene(sqlActual_, "v_ma_articulos.")) prefijo = QStringLiteral("v_ma_articulos.");
    const QString junta = Contiene(sql, "where") ? QStringLiteral(" and ") : QStringLiteral(" where ");
    const QString campo = caja->property("DataField").toString();
    QString texto = caja->currentText();
    QString patron;
    if (CfgUsaConsultaLIKE) {
        // Finds the words in order anywhere in the field: "tubo 20" becomes "%tubo%20%".
        patron = QStringLiteral("%") + QString(texto).replace(QLatin1Char(' '), QLatin1Char('%')) + QStringLiteral("%");
    } else {
        // Without this setting the text must begin the field, unless the user types an asterisk:
        // "tubo" gives "tubo%" and "*tubo" gives "%tubo%".
        texto = Utilidades::Reemplaza(texto, QStringLiteral("*"), QStringLiteral("%"));
        caja->setEditText(texto);
        patron = texto + QStringLiteral("%");
    }
    // The typed text only ever stands inside a quoted literal.
    sql = sqlActual_ + junta + prefijo + campo + QStringLiteral(" like ") + gDB().SQLValue(patron) + QLatin1Char(' ') + sqlOrden_;
    caja->setEditText(QString());
    sqlActual_ = sql;
    Form_Load();
}

// Goes back to the statement of the first load, without the conditions added since. The texts in
// the boxes stay.
void Lib_FrmCons3::NuevaBusqueda() {
    sql = sqlInicial_;
    Form_Load();
    Caja(0)->setFocus();
}

// ---- keys ------------------------------------------------------------------------------------

bool Lib_FrmCons3::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == fila_ && evento->type() == QEvent::Resize) {
        // The filter is installed in the constructor before the model exists, hence the test.
        if (modelo_) UbicaCajas();
        return false;
    }
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        const int i = IndiceCaja(objeto);
        if (i >= 0) {
            // Remembered after the focus leaves, so that typing in the list can go on in this box.
            if (evento->type() == QEvent::FocusIn) indiceBusqueda_ = i;
            cajas_[i]->setStyleSheet(evento->type() == QEvent::FocusIn ? QStringLiteral("QComboBox { background: cyan; }")
                                                                       : QString());
        }
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    auto* e = static_cast<QKeyEvent*>(evento);
    // Stands before the tests by widget, so F12 works the same in the list, the boxes and the grid
    // of similar articles.
    if (e->key() == Qt::Key_F12 && esConsultaArticulos_) {
        InformaFaltante();
        return true;
    }
    if (objeto == ListView1) return TeclaLista(e);
    if (objeto == MSFlexGrid1) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            EligeSimilar();
            return true;
        }
        return false;
    }
    if (const int i = IndiceCaja(objeto); i >= 0) {
        switch (e->key()) {
            case Qt::Key_F5:
                NuevaCondicion(i);
                return true;
            // The key moves the focus and is consumed, so the chosen row stays until the next
            // press.
            case Qt::Key_Down: case Qt::Key_Up: case Qt::Key_PageDown: case Qt::Key_PageUp:
                ListView1->setFocus();
                return true;
            // Consumed after accepting, so the key does not go on to the dialog's default button.
            case Qt::Key_Return: case Qt::Key_Enter:
                Acepta();
                return true;
            default:
                return false;
        }
    }
    return false;
}

// Catches F12 from widgets without the event filter, such as the buttons, whose unused keys come
// up to the dialog.
void Lib_FrmCons3::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F12 && esConsultaArticulos_) {
        InformaFaltante();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Keys pressed in the list; true means the key is used up, false lets the list handle it as usual.
bool Lib_FrmCons3::TeclaLista(QKeyEvent* e) {
    const int fila = FilaActual();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool sinModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // Tested before the typed text below, as a blank is printable. Without check boxes it goes
    // into the search box like other characters.
    if (e->key() == Qt::Key_Space && CheckBoxes) {
        if (fila >= 0) modelo_->FijaTick(fila, !modelo_->Tick(fila));
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Acepta();
        return true;
    }
    // Shift+Insert asks for the quantity, Insert alone adds one and Delete alone takes one off.
    // With Ctrl or Alt alone these keys go on to the code below.
    if (UsaCantidades && e->key() == Qt::Key_Insert && shift) { Cantidad(0); return true; }
    if (UsaCantidades && e->key() == Qt::Key_Insert && sinModificador) { Cantidad(1); return true; }
    if (UsaCantidades && e->key() == Qt::Key_Delete && sinModificador) { Cantidad(-1); return true; }
    // Typing in the list goes on in the search box last used.
    QComboBox* caja = Caja(indiceBusqueda_);
    if (e->key() == Qt::Key_Backspace) {
        // chopped() must not be asked for more characters than there are, so an empty text is cut
        // by 0.
        caja->setEditText(caja->currentText().chopped(caja->currentText().isEmpty() ? 0 : 1));
        caja->setFocus();
        return true;
    }
    const QString t = e->text();
    // Combinations with Ctrl or Alt are left out, so shortcuts are not written into the box.
    // Setting the text also runs the search, through the box's signal.
    if (!t.isEmpty() && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        caja->setEditText(caja->currentText() + t);
        caja->setFocus();
        return true;
    }
    return false;
}

// Changes the quantity of the chosen row: 0 asks for it, a positive modo adds one and a negative
// one takes one off. Without a chosen row or a quantity column it does nothing.
void Lib_FrmCons3::Cantidad(int modo) {
    const int fila = FilaActual();
    const int c = IndiceColumna(kTituloCantidad);
    if (fila < 0 || c == 0) return;
    const QString actual = modelo_->Texto(fila, c - 1);
    if (modo == 0) {
        const QString r = dlg::InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."), QStringLiteral("Carga de Datos"), actual);
        const double n = LeeCantidad(r);
        // An answer of 0 or one that is not a number keeps the quantity there was; the row is
        // ticked in either case.
        if (n != 0) modelo_->FijaTexto(fila, c - 1, TextoCantidad(n, 2));
        modelo_->FijaTick(fila, true);
    } else if (modo > 0) {
        modelo_->FijaTexto(fila, c - 1, TextoCantidad(LeeCantidad(actual) + 1, 1));
        modelo_->FijaTick(fila, true);
    } else {
        const double n = LeeCantidad(actual) - 1;
        // From 3 it goes to 2 and the tick stays as it was; from 1 or less it goes to 0 and the
        // row loses its tick.
        if (n > 0) {
            modelo_->FijaTexto(fila, c - 1, TextoCantidad(n, 1));
        } else {
            modelo_->FijaTick(fila, false);
            modelo_->FijaTexto(fila, c - 1, TextoCantidad(0, 2));
        }
    }
}

void Lib_FrmCons3::Marcar() {
    // Turns each tick over instead of setting it, so ticked rows come out unticked.
    for (int f = 0; f < modelo_->Total(); ++f) modelo_->FijaTick(f, !modelo_->Tick(f));
}

// ---- choosing --------------------------------------------------------------------------------

void Lib_FrmCons3::Acepta() {
    // A second call that arrives while the values are being gathered is ignored, so they are not
    // added twice.
    if (aceptando_) return;
    aceptando_ = true;
    if (CheckBoxes) {
        // With no field to return named, the first column's title is used and stays set for the
        // caller to see.
        if (CampoDevuelto.isEmpty()) CampoDevuelto = modelo_->Titulos().value(0);
        for (int f = 0; f < modelo_->Total(); ++f)
            if (modelo_->Tick(f)) Valores << ValorEn(f, CampoDevuelto);
    } else {
        // Without a chosen row the window still closes as accepted, with nothing added to Valores.
        const int fila = FilaActual();
        if (fila >= 0) {
            QString ultimo;
            if (CmpsDevueltos)
                for (const QString& t : *CmpsDevueltos) {
                    // A name without a column repeats the value before it, so Valores keeps one
                    // entry for each name: IdArticulo, a missing name and Descripcion could give
                    // "A1", "A1", "Tubo".
                    if (IndiceColumna(t) > 0) ultimo = ValorEn(fila, t);
                    Valores << ultimo;
                }
            // With no CampoDevuelto, or one that is not a column, the result is the last value
            // gathered above.
            if (!CampoDevuelto.trimmed().isEmpty())
                ValorDevuelto = IndiceColumna(CampoDevuelto) > 0 ? ValorEn(fila, CampoDevuelto) : ultimo;
            else
                ValorDevuelto = ultimo;
        }
    }
    aceptando_ = false;
    accept();
}

// Esc and closing the window come here too. SinValores tells the caller that it was cancelled, as
// opposed to accepted without values.
void Lib_FrmCons3::reject() {
    ValorDevuelto = QString();
    Valores.clear();
    SinValores = true;
    CmpsDevueltos = nullptr;
    QDialog::reject();
}

void Lib_FrmCons3::Form_Unload() {
    UsarUDBC = false;
    // Must come before the model is emptied, since the widths are gathered by the model's column
    // count.
    if (GrabarCfg) GrabaAnchosColumnas();
    modelo_->Vacia();
}

// Opens the program that maintains the listed table. Customers and suppliers share one program and
// differ in the parameter, 1 or 0; a table without a program of its own goes to the general one
// with its name as parameter.
void Lib_FrmCons3::Nuevo() {
    const QString t = tablaPrincipal_;
    QString programa = suite::kMaestroTablas, parametro = t;
    if (IgualTexto(t, QStringLiteral("VT_CLIENTES"))) programa = suite::kMaestroClientes, parametro = QStringLiteral("1");
    else if (IgualTexto(t, QStringLiteral("VT_PROVEEDORES"))) programa = suite::kMaestroClientes, parametro = QStringLiteral("0");
    else if (IgualTexto(t, QStringLiteral("V_TA_Tecnicos"))) programa = suite::kMaestroTecnicos, parametro.clear();
    else if (IgualTexto(t, QStringLiteral("V_TA_VENDEDORES"))) programa = suite::kMaestroVendedores, parametro.clear();
    else if (IgualTexto(t, QStringLiteral("V_MA_ARTICULOS")) || IgualTexto(t, QStringLiteral("VT_MA_ARTICULOS")))
        programa = suite::kMaestroArticulos, parametro.clear();
    QString ruta = QStringLiteral("SHELL:") + programa;
    qint64 resultado = 0;
    MenuExes(ruta, parametro, resultado);
}

void Lib_FrmCons3::Configurar() {
    QString ruta = QStringLiteral("SHELL:") + suite::kConfiguradorConsultas;
    QString parametro = QStringLiteral("*") + tablaPrincipal_;
    qint64 resultado = 0;
    MenuExes(ruta, parametro, resultado);
}

// Records the chosen article as out of stock after asking. The list needs columns titled
// idarticulo and Descripcion; a missing one is sent as empty text.
void Lib_FrmCons3::InformaFaltante() {
    const int fila = FilaActual();
    if (fila < 0) return;
    const QString codigo = ValorEn(fila, QStringLiteral("idarticulo"));
    const QString descripcion = ValorEn(fila, QStringLiteral("Descripcion"));
    const int r = dlg::MsgBox(QStringLiteral("Desea informar el articulo ") + codigo.trimmed() + QLatin1Char(' ') +
                                  descripcion.trimmed() + QStringLiteral("\r\ncomo un faltante de stock?"),
                              dlg::vbQuestion | dlg::vbYesNo, QStringLiteral("Atención!"));
    if (r != dlg::vbYes) return;
    DB_Dll& db = gDB();
    QString s = QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values(") +
                db.SQLValue(vb::Ahora()) + QLatin1Char(',') + db.SQLValue(Utilidades::AjustaLargo(codigo, 25)) + QLatin1Char(',') +
                db.SQLValue(descripcion.trimmed()) + QLatin1Char(',') + db.SQLValue(db.gUsuario) + QLatin1Char(')');
    db.EjecutaConsultaSQL(s);
}

// ---- similar articles ----------------------------------------------------------------------------

// Similar articles over the list, made when a row is first clicked, hidden until a row with
// similar articles is. Its font and colours come from the list it stands on.
QTableView* Lib_FrmCons3::GrillaSimilares() {
    if (MSFlexGrid1) return MSFlexGrid1;
    // Being a child of the list, the grid is laid over its rows and deleted with it.
    MSFlexGrid1 = new QTableView(ListView1);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->hide();
    MSFlexGrid1->setModel(similares_);
    MSFlexGrid1->verticalHeader()->setVisible(false);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->installEventFilter(this);
    MSFlexGrid1->setWordWrap(false);
    // Rows as high as the list's: both measured in the list's font before the theme's.
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(ListView1->verticalHeader()->defaultSectionSize());
    connect(MSFlexGrid1, &QTableView::doubleClicked, this, [this] { EligeSimilar(); });
    return MSFlexGrid1;
}

void Lib_FrmCons3::TieneSimilares() {
    // Makes the grid if needed, since both branches below use it without a test.
    GrillaSimilares();
    const int fila = FilaActual();
    const QString codigo = fila >= 0 ? ValorEn(fila, QStringLiteral("idarticulo")) : QString();
    DB_Dll& db = gDB();
    QString s = QStringLiteral("select idarticulo1 from b_articulos_equivalencias where idarticulo1 = ") + db.SQLValue(codigo) +
                QStringLiteral(" OR  idArticulo2 = ") + db.SQLValue(codigo);
    Recordset rs;
    db.AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
        MSFlexGrid1->hide();
    } else {
        const QRect celda = ListView1->visualRect(modelo_->index(fila, 0));
        const int alto = Pix(1695);
        const int izquierda = Pix(600);
        const int ancho = qMax(Pix(2000), ListView1->viewport()->width() - Pix(1800));
        // The grid starts three row heights below the top of the clicked row. When that falls past
        // the middle of the list it is raised by its own height plus 400 twips, but not above the
        // list's top.
        int arriba = celda.top() + 3 * celda.height();
        if ((ListView1->height()) / 2 < arriba) arriba -= alto + Pix(400);
        MSFlexGrid1->setGeometry(izquierda, qMax(0, arriba), ancho, alto);
        MSFlexGrid1->show();
        MSFlexGrid1->raise();
        CargaArticulosSimilares(codigo);
    }
    db.CierraRecordset(rs);
}

void Lib_FrmCons3::InicializaGridSimilares() {
    GrillaSimilares();
    // One blank row replaces the similar articles of the row clicked before, which would otherwise
    // remain if the query below finds nothing.
    similares_->Carga({QStringList(ModeloSimilares::Titulos().size())}, false);
    const QVector<int>& anchos = ModeloSimilares::AnchosTwips();
    for (int c = 0; c < anchos.size(); ++c) MSFlexGrid1->setColumnWidth(c, Pix(anchos[c]));
}

void Lib_FrmCons3::CargaArticulosSimilares(const QString& IdArticulo) {
    if (IdArticulo.isEmpty()) return;
    InicializaGridSimilares();
    DB_Dll& db = gDB();
    // The code is brought to 25 characters, as InformaFaltante does before storing one.
    const QString c = db.SQLValue(Utilidades::AjustaLargo(IdArticulo, 25));
    // Put on both sides of the joins, because SQL Server refuses to compare columns whose
    // collations conflict. This one ignores case and accents.
    const QString ci = QStringLiteral("  COLLATE Latin1_General_CI_AI");
    // An equivalence counts whichever side the article stands on. The inner query takes up to 50
    // rows and the outer one then drops the article itself, so its own rows count towards the 50.
    QString s =
        QStringLiteral("SELECT IDARTICULO,DESCRIPCION,DescripAbrev,DescrTipo as Marca,isnull(CANTIDADUD,0) AS CANTIDADUD,CodigoArtProveedor,") +
        QStringLiteral("Precio1") + QStringLiteral(" AS PRECIO FROM(") +
        QStringLiteral(" SELECT TOP 50 m.IDARTICULO, m.DESCRIPCION, m.DescripAbrev, s.CantidadUD, DescrTipo,m.CodigoArtProveedor, dbo.VT_RubroTipoArtDesc.") +
        QStringLiteral("Precio1") + QStringLiteral(" FROM dbo.VT_RubroTipoArtDesc RIGHT OUTER JOIN") +
        QStringLiteral(" dbo.V_MA_ARTICULOS AS m ON dbo.VT_RubroTipoArtDesc.IDARTICULO") + ci + QStringLiteral(" = m.IDARTICULO") + ci +
        QStringLiteral("  RIGHT OUTER JOIN") + QStringLiteral(" dbo.b_articulos_equivalencias AS e ON ") +
        QStringLiteral(" e.IdArticulo1") + ci + QStringLiteral(" = m.IDARTICULO") + ci + QStringLiteral(" OR e.IdArticulo2") + ci +
        QStringLiteral(" = m.IDARTICULO") + ci + QStringLiteral(" OR") + QStringLiteral(" e.IdArticulo2") + ci +
        QStringLiteral(" = m.IDARTICULO") + ci + QStringLiteral(" OR e.IdArticulo1") + ci + QStringLiteral(" = m.IDARTICULO") + ci +
        QStringLiteral(" LEFT OUTER JOIN") + QStringLiteral(" dbo.Stk_Stock_UDKG AS s ON m.IDARTICULO") + ci +
        QStringLiteral(" = s.IDArticulo COLLATE Latin1_General_CI_AI ") + QStringLiteral(" WHERE (e.IdArticulo1 = ") + c +
        QStringLiteral(" OR e.IdArticulo2 = ") + c + QStringLiteral(") ") + QStringLiteral(" ") +
        QStringLiteral(" ) AS A WHERE IDARTICULO <> ") + c;
    Recordset rs;
    db.AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
        db.CierraRecordset(rs);
        return;
    }
    QVector<QStringList> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto v = [&](const char* n) { return Utilidades::ValorCampoTexto(rs.Campo(QLatin1String(n))); };
        QString stock = v("CantidadUd");
        if (stock.isEmpty()) stock = QStringLiteral("0");
        // The first cell stays blank and the code goes in column 1, where EligeSimilar reads it.
        filas << QStringList{QString(), v("IdArticulo").trimmed(), v("Descripcion"), stock, v("Descripabrev"), v("Marca"),
                             v("CodigoArtProveedor")};
    }
    db.CierraRecordset(rs);
    similares_->Carga(std::move(filas), true);
    const QVector<int>& anchos = ModeloSimilares::AnchosTwips();
    for (int k = 0; k < anchos.size(); ++k) MSFlexGrid1->setColumnWidth(k, Pix(anchos[k]));
}

// Returns the similar article in place of the row in the list. It closes the window without going
// through Acepta, so ValorDevuelto is set and Valores is not filled.
void Lib_FrmCons3::EligeSimilar() {
    if (!MSFlexGrid1) return;
    const QModelIndex i = MSFlexGrid1->currentIndex();
    if (!i.isValid()) return;
    const QString codigo = similares_->Texto(i.row(), 1).trimmed();
    // The blank row from InicializaGridSimilares has no code and cannot be chosen.
    if (codigo.isEmpty()) return;
    ValorDevuelto = codigo;
    accept();
}
