// The cost-centre confirmation window: layout, loading, in-cell editing, checks and accepting.
#include "ledger/costcentres/FrmConfirmaCCosto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

#include <cmath>

#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "ledger/LecturaContable.h"
#include "ledger/LecturaSentencias.h"
#include "ledger/costcentres/DistribucionCCosto.h"
#include "ledger/costcentres/GrillaCCosto.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "routines/ModGrillas.h"
#include "routines/puertos/Consultas.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/textbox/Dll_Texto.h"

using namespace contable;

namespace {

// Places in twips, as the window is drawn; 15 twips to a pixel.
QRect Twips(int izquierda, int arriba, int ancho, int alto) {
    // Integer division drops any remainder: lblCuenta's 5685 by 300 twips become 379 by 20 pixels.
    return QRect(izquierda / 15, arriba / 15, ancho / 15, alto / 15);
}

const QString kAviso = QStringLiteral("Aviso al operador...");
// Taken from the rules class so that window and rules share one column order. The view's column
// index is the same number; rows, unlike columns, are shifted by one.
enum : int {
    kColLinea = DistribucionCCosto::kColLinea,
    kColCodigo = DistribucionCCosto::kColCodigo,
    kColDescripcion = DistribucionCCosto::kColDescripcion,
    kColPorcentaje = DistribucionCCosto::kColPorcentaje,
    kColImporte = DistribucionCCosto::kColImporte
};

// Case is ignored because the editor's object name is txtEdit2 while the tests below spell it
// TxtEdit2 and txtedit2.
bool Mismo(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// No error leaves a window event: it is reported in the connection's error box.
template <class F>
void Protegido(const QString& rutina, F&& f) {
    ManejaEvento(rutina, std::forward<F>(f), 18, TratamientoDeEvento);
}

}  // namespace


// Builds the widgets first and calls Form_Load last, since loading already uses the grid, its
// view, the editor, the rules and the table list.
FrmConfirmaCCosto::FrmConfirmaCCosto(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmConfirmaCCosto"));
    setWindowTitle(QStringLiteral("Confirmación de Centros de Costo"));
    controles::FijaBorde(this, 3);
    setFixedSize(492, 252);

    QFont negrita = font();
    negrita.setBold(true);

    LblTitulo = new QLabel(this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    LblTitulo->setGeometry(Twips(15, 0, 7290, 375));
    LblTitulo->setAlignment(Qt::AlignCenter);
    LblTitulo->setFont(negrita);
    LblTitulo->setAutoFillBackground(true);
    LblTitulo->setStyleSheet(QStringLiteral("background-color: #c0c0c0;"));

    lblCuenta = new QLabel(QStringLiteral("..."), this);
    lblCuenta->setObjectName(QStringLiteral("lblCuenta"));
    lblCuenta->setGeometry(Twips(15, 375, 5685, 300));
    lblCuenta->setFont(negrita);
    lblCuenta->setFrameShape(QFrame::Box);
    lblCuenta->setStyleSheet(QStringLiteral("background-color: #ffffe1;"));

    lblImporte = new QLabel(QStringLiteral("..."), this);
    lblImporte->setObjectName(QStringLiteral("lblImporte"));
    lblImporte->setGeometry(Twips(5715, 375, 1545, 300));
    lblImporte->setFont(negrita);
    lblImporte->setFrameShape(QFrame::Box);
    lblImporte->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblImporte->setStyleSheet(QStringLiteral("background-color: #ffffe1;"));

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(1, 45, 485, 2);

    cboTablasDist = new QComboBox(this);
    cboTablasDist->setObjectName(QStringLiteral("cboTablasDist"));
    cboTablasDist->setGeometry(Twips(15, 720, 7290, 330));
    // Qt emits activated for a user's choice and not for setCurrentIndex, so CargarCcostos can
    // show the table in use without replacing the lines it has just loaded.
    connect(cboTablasDist, qOverload<int>(&QComboBox::activated), this,
            [this](int) { Protegido(QStringLiteral("cboTablasDist_Click"), [this] { cboTablasDist_Click(); }); });

    // The grid must exist before the rules, which keep a reference to it. It is a child of the
    // window, so it is deleted after the reglas_ member and the reference stays valid.
    FgCCosto = new GrillaCCosto(this);
    reglas_ = std::make_unique<DistribucionCCosto>(*FgCCosto);
    FgCCostoVista = new QTableView(this);
    FgCCostoVista->setObjectName(QStringLiteral("FgCCosto"));
    FgCCostoVista->setModel(FgCCosto);
    FgCCostoVista->setGeometry(Twips(0, 1065, 7380, 2295));
    // Qt's own cell editors stay closed; a cell is edited through txtEdit2, which is laid over it.
    FgCCostoVista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FgCCostoVista->setSelectionMode(QAbstractItemView::SingleSelection);
    FgCCostoVista->setSelectionBehavior(QAbstractItemView::SelectItems);
    FgCCostoVista->verticalHeader()->hide();
    FgCCostoVista->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    FgCCostoVista->horizontalHeader()->setHighlightSections(false);
    FgCCostoVista->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FgCCostoVista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FgCCostoVista->installEventFilter(this);
    // 32 falls in the range that MsflexGridEdt treats as "keep the text", so a double click opens
    // the editor with the cell's present contents.
    connect(FgCCostoVista, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { MsflexGridEdt(32); });
    // A click on the cell that is already current gives no currentChanged, so the editor's field
    // and length limit are set here too.
    connect(FgCCostoVista, &QAbstractItemView::clicked, this, [this](const QModelIndex&) {
        EditorActivo = txtEdit2;
        TextPropiedades(txtEdit2, FgCCosto->Col());
    });
    // EnterCell: the editor follows the current column.
    connect(FgCCosto, &GrillaCCosto::CeldaActual, this, [this](int, int) {
        SincronizaVista();
        EditorActivo = txtEdit2;
        TextPropiedades(txtEdit2, FgCCosto->Col());
        if (!txtEdit2->isVisible()) txtEdit2->clear();
    });
    // Grid row 0 holds the captions, so view row 0 is grid row 1. While SincronizaVista is moving
    // the view the signal is ignored, otherwise the two cursors would keep driving each other.
    connect(FgCCostoVista->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!sincronizando_ && i.isValid()) MueveCelda(i.row() + 1, i.column());
    });
    // The grid keeps its widths in twips and the view wants pixels, hence the division by 15.
    connect(FgCCosto, &GrillaCCosto::AnchosCambiados, this, [this] {
        for (int c = 0; c < FgCCosto->Cols(); ++c) FgCCostoVista->setColumnWidth(c, FgCCosto->ColWidth(c) / 15);
    });

    // As a child of the viewport the editor shares the coordinates of visualRect, which
    // UbicaEditor hands to it unchanged.
    txtEdit2 = new QLineEdit(FgCCostoVista->viewport());
    txtEdit2->setObjectName(QStringLiteral("txtEdit2"));
    txtEdit2->setFrame(false);
    txtEdit2->hide();
    txtEdit2->installEventFilter(this);

    // The grey band behind the buttons.
    LblMensaje = new QLabel(this);
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    LblMensaje->setGeometry(0, 226, 492, 26);
    LblMensaje->setAutoFillBackground(true);
    // The selector limits the colour to the band itself; a bare property would also reach the
    // three buttons, which are its children.
    LblMensaje->setStyleSheet(QStringLiteral("QLabel#LblMensaje { background-color: #c0c0c0; }"));
    CmdAceptar = new QPushButton(QStringLiteral("[F2]  Aceptar"), LblMensaje);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(48, 3, 105, 20);
    cmdConsultar = new QPushButton(QStringLiteral("[F5]  Consultar"), LblMensaje);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdConsultar->setGeometry(192, 3, 105, 20);
    CmdCancelar = new QPushButton(QStringLiteral("[ESC] Cancelar"), LblMensaje);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setGeometry(334, 3, 105, 20);
    // With autoDefault left on, Enter in the dialog could press one of these buttons instead of
    // moving through the cells. The event filter lets F2 and F5 work while a button has the focus.
    for (QPushButton* b : {CmdAceptar, cmdConsultar, CmdCancelar}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    cboTablasDist->installEventFilter(this);
    connect(CmdAceptar, &QPushButton::clicked, this,
            [this] { Protegido(QStringLiteral("CmdAceptar_Click"), [this] { CmdAceptar_Click(); }); });
    connect(cmdConsultar, &QPushButton::clicked, this,
            [this] { Protegido(QStringLiteral("CmdConsultar_Click"), [this] { CmdConsultar_Click(); }); });
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmConfirmaCCosto::cmdCancelar_Click);

    Form_Load();
}

// Releases the recordset that AbrirRecordset may have left open.
FrmConfirmaCCosto::~FrmConfirmaCCosto() { RsTablaActiva.Close(); }

// The mode word is left as it is: nothing of this window depends on it.
void FrmConfirmaCCosto::Form_Load() {
    Utilidades::CentraFormulario(this, 0);
    AsignaIconoFormulario(this);
    Inicializa();
    CargaTablasDist();
    AplicaEstiloFormulario(this, true, -1);
}

void FrmConfirmaCCosto::Inicializa() { MSFLEX_InicializaCC(); }

// The editor is hidden before the grid is emptied because MueveCelda writes a visible editor's
// text into the current cell, and an old value would land in the new lines.
void FrmConfirmaCCosto::MSFLEX_InicializaCC() {
    txtEdit2->hide();
    reglas_->Inicializa();
    const QFontMetrics fm(FgCCostoVista->font());
    // Width in twips of n letters X in the view's font. At 8 pixels a letter, x(6) is 48 pixels or
    // 720 twips, which the AnchosCambiados handler turns back into 48.
    auto x = [&fm](int n) { return int(std::lround(fm.horizontalAdvance(QString(n, QLatin1Char('X'))) * 15.0)); };
    FgCCosto->SetColWidth(kColLinea, x(6));
    FgCCosto->SetColWidth(kColCodigo, x(8));
    FgCCosto->SetColWidth(kColImporte, x(10));
    FgCCosto->SetColWidth(kColPorcentaje, x(10));
    // The description takes what the other columns leave: at 8 pixels a letter they use 4080
    // twips, so 7380 - 4080 - 400 gives 2900. A wide font could make this negative, hence the
    // floor of 0.
    FgCCosto->SetColWidth(kColDescripcion, std::max(7380 - x(6) - x(8) - x(10) - x(10) - 400, 0));
}

void FrmConfirmaCCosto::CargaTablasDist() {
    cboTablasDist->clear();
    // A blank first entry lets the user pick no table.
    cboTablasDist->addItem(QString());
    // The grouping gives one entry per distinct code, name and concept, however many rows a table
    // has.
    const Recordset rs =
        Lee(QStringLiteral("SELECT CODIGO,NOMBRE,CONCEPTO FROM MA_CUENTAS_CCDIST GROUP BY CODIGO,NOMBRE,CONCEPTO ORDER BY CODIGO"));
    for (Recordset r = rs; !r.Eof(); r.MoveNext())
        cboTablasDist->addItem(Texto(r, QStringLiteral("CODIGO")) + QStringLiteral("    - ") + Texto(r, QStringLiteral("NOMBRE")) +
                               QStringLiteral(" - ") + Texto(r, QStringLiteral("CONCEPTO")));
    // Qt selects the first item added to an empty list; this takes that selection away again.
    cboTablasDist->setCurrentIndex(-1);
}



// The label is the window's store for the amount, so FijaEtiquetas must have run before this is
// read. The other methods copy it into the rules just before they use them.
Currency FrmConfirmaCCosto::Total() const { return Utilidades::ValorMoneda(lblImporte->text()); }

// Row 0 means that no line is current yet. A cursor already placed on a line is left where it is.
void FrmConfirmaCCosto::AlPrimerCodigo() {
    if (FgCCosto->Rows() > 1 && FgCCosto->Row() == 0) MueveCelda(1, kColCodigo);
}

void FrmConfirmaCCosto::FijaEtiquetas(const QString& Cuenta, const Currency& Importe) {
    lblCuenta->setText(Cuenta + u' ' +
                       gDB().DatosTabla(QStringLiteral("MA_CUENTAS"), Cuenta, QStringLiteral("Descripcion"), QStringLiteral("Codigo"))
                           .toString());
    // Total() parses this text back, so it has to stay a plain amount with nothing added around
    // it.
    lblImporte->setText(vb::CStr(Importe));
}

// Returns false, with the labels unchanged, when there is no line to distribute. A true return
// does not mean that centres were found: gHayCCostos tells that.
bool FrmConfirmaCCosto::CargarCcostos(const QString& Cuenta, const Currency& Importe, const QString& Dist,
                                      const QString& CCostoActual) {
    CuentaCC = Cuenta;
    // Cleared before the load so that an early return does not leave the answer of the previous
    // line.
    gHayCCostos = false;
    txtEdit2->hide();
    const DistribucionCCosto::Carga carga = reglas_->CargaLinea(Cuenta, Importe, Dist, CCostoActual);
    if (!carga.hayLinea) return false;
    FijaEtiquetas(Cuenta, Importe);
    if (!carga.entradaTabla.isEmpty()) {
        const int i = cboTablasDist->findText(carga.entradaTabla, Qt::MatchExactly);
        // An entry that is not in the list gives -1, and the present selection is then kept.
        if (i >= 0) cboTablasDist->setCurrentIndex(i);
    }
    gHayCCostos = carga.hayCCostos;
    AlPrimerCodigo();
    return true;
}

// Replaces the grid with the rows of a recordset, numbering them from 1. An empty recordset
// returns before the reset, so the lines already shown survive.
void FrmConfirmaCCosto::CargarCcostosEdit(Recordset& rs) {
    if (rs.Bof()) return;
    MSFLEX_InicializaCC();
    const Currency total = Total();
    rs.MoveFirst();
    for (int n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
        const double p = rs.Campo(QStringLiteral("PORCENTAJE")).toDouble();
        // The amount is worked out again from the percentage rather than read from the row: a
        // total of 200 at 25 percent gives 50.
        reglas_->AgregaLinea(QString::number(n), Texto(rs, QStringLiteral("CCOSTO")).trimmed(), FmtMoneda(vb::CStr(p)),
                             DistribucionCCosto::Formateado(total.ToDouble() * p / 100.0));
        AlPrimerCodigo();
    }
}

void FrmConfirmaCCosto::cboTablasDist_Click() {
    // CargaTablasDist starts each entry with the table's code, so "0012    - ..." yields "0012".
    const QString codigo = cboTablasDist->currentText().left(4);
    MSFLEX_InicializaCC();
    // CargaTabla derives its amounts from this total, so it has to be set first.
    reglas_->Total = Total();
    reglas_->CargaTabla(codigo);
    AlPrimerCodigo();
}

void FrmConfirmaCCosto::AbrirRecordset(const QString& lTablaActiva) {
    // Only a table name: the text is placed into the statement.
    const QString t = lTablaActiva.trimmed();
    if (t.isEmpty() || std::any_of(t.begin(), t.end(), [](QChar c) { return !(c.isLetterOrNumber() || c == u'_'); })) return;
    // Repeats the query for as long as the user answers Retry. With any other answer RsTablaActiva
    // keeps what it held, because the assignment is not reached when Lee throws.
    for (;;) {
        try {
            RsTablaActiva = Lee(QStringLiteral("SELECT TOP 1 * FROM ") + t + QStringLiteral(" with(nolock) "));
            return;
        } catch (const ExcepcionBD& e) {
            if (gDB().TratamientoErrores(ErrorDe(e), 18, QStringLiteral("Abrir Recordser")) != dlg::vbRetry) return;
        }
    }
}

// Looks up a centre code and enters it as if it had been typed. Nothing happens unless
// TextPropiedades last tagged the editor as the code field.
void FrmConfirmaCCosto::CmdConsultar_Click() {
    if (!EditorActivo) return;
    const QString tag = EditorActivo->property("Tag").toString();
    if (!Mismo(tag, QStringLiteral("CCOSTO"))) return;
    Consultas& c = gConsultas();
    c.CampoDevuelto = QStringLiteral("Codigo");
    c.ConsultaSearch(QStringLiteral("SELECT Codigo, DESCRIPCION FROM Ta_Ccosto ORDER BY Codigo"), nullptr, QString(), QString(),
                     QString(), QString(), true, QString());
    const QString valor = c.ValorDevuelto.toString().trimmed();
    // An empty answer leaves the editor and the cell as they were.
    if (valor.isEmpty()) return;
    EditorActivo->setText(valor);
    if (Mismo(EditorActivo->objectName(), QStringLiteral("txtedit2"))) {
        UbicaEditor();
        txtEdit2->show();
        txtEdit2->setFocus();
        txtEdit2_GotFocus();
        // A simulated Enter checks the chosen code, writes it into the cell and moves on to the
        // percentage.
        txtEdit2_KeyDown(13, 0);
    }
}

// ---- Editing ----

void FrmConfirmaCCosto::TextPropiedades(QLineEdit* texto, int Columna) {
    if (!texto || !Mismo(texto->objectName().trimmed(), QStringLiteral("TxtEdit2"))) return;
    switch (Columna) {
    case kColCodigo:
        texto->setProperty("DataField", QStringLiteral("CCosto"));
        // Qt cuts text that is already longer than the new limit, so an amount still in the editor
        // has to be saved before the cursor reaches this column.
        texto->setMaxLength(4);
        texto->setProperty("Tag", QStringLiteral("CCOSTO"));
        break;
    case kColPorcentaje:
    case kColImporte:
        texto->setProperty("DataField", Columna == kColPorcentaje ? QStringLiteral("Porcentaje") : QStringLiteral("Importe"));
        // Lifts the four-character limit left by the code column; 32767 is QLineEdit's default.
        texto->setMaxLength(32767);
        texto->setProperty("Tag", QString());
        break;
    default: break;
    }
}

// Moves the view's cursor to the grid's. The flag stops the resulting currentChanged from calling
// MueveCelda again, and also stops this method from nesting.
void FrmConfirmaCCosto::SincronizaVista() {
    if (sincronizando_) return;
    sincronizando_ = true;
    // Row 0, the captions, has no row in the view.
    if (FgCCosto->Row() >= 1) {
        const QModelIndex i = FgCCosto->index(FgCCosto->Row() - 1, FgCCosto->Col());
        FgCCostoVista->setCurrentIndex(i);
        FgCCostoVista->scrollTo(i);
    }
    sincronizando_ = false;
}

void FrmConfirmaCCosto::MueveCelda(int fila, int col) {
    // LeaveCell: the open editor's text goes into the cell it was over.
    if (txtEdit2->isVisible()) {
        // This must come before SetRow and SetCol, while Row and Col still name the cell being
        // left. The text is stored as typed, without a check.
        FgCCosto->SetTextMatrix(FgCCosto->Row(), FgCCosto->Col(), txtEdit2->text());
        txtEdit2->hide();
    }
    EditorActivo = txtEdit2;
    FgCCosto->SetRow(fila);
    FgCCosto->SetCol(col);
    SincronizaVista();
    // EnterCell.
    TextPropiedades(txtEdit2, FgCCosto->Col());
    if (!txtEdit2->isVisible()) txtEdit2->clear();
}

// Scrolls before measuring, because visualRect changes when the view scrolls.
void FrmConfirmaCCosto::UbicaEditor() {
    if (FgCCosto->Row() < 1) return;
    const QModelIndex i = FgCCosto->index(FgCCosto->Row() - 1, FgCCosto->Col());
    FgCCostoVista->scrollTo(i);
    txtEdit2->setGeometry(FgCCostoVista->visualRect(i));
}

// Opens the editor over the current cell. Codes 0 to 32 keep the cell's text: Enter (13) on "25"
// opens "25" with the cursor at the end. A higher code replaces it: 55 opens with "7".
void FrmConfirmaCCosto::MsflexGridEdt(int KeyAscii) {
    if (FgCCosto->Row() < 1) return;
    const int col = FgCCosto->Col();
    // Line number and description are not typed, so the cursor steps right to the code or the
    // percentage and no editor opens.
    if (col == kColLinea || col == kColDescripcion) {
        MueveCelda(FgCCosto->Row(), col + 1);
        return;
    }
    if (KeyAscii >= 0 && KeyAscii <= 32) {
        txtEdit2->setText(FgCCosto->TextMatrix(FgCCosto->Row(), col));
        txtEdit2->setCursorPosition(int(txtEdit2->text().size()));
    } else {
        txtEdit2->setText(QString(QChar(KeyAscii)));
        txtEdit2->setCursorPosition(1);
    }
    UbicaEditor();
    txtEdit2->show();
    txtEdit2->setFocus();
    txtEdit2_GotFocus();
}

void FrmConfirmaCCosto::txtEdit2_GotFocus() {
    EditorActivo = txtEdit2;
    TextPropiedades(txtEdit2, FgCCosto->Col());
    txtEdit2->setStyleSheet(QStringLiteral("background-color: cyan;"));
}

// Closes the editor into its cell. It runs both from EditKeyCode and from the focus filter; the
// second call finds the editor hidden and changes nothing.
void FrmConfirmaCCosto::FgCCosto_GotFocus() {
    EditorActivo = txtEdit2;
    if (txtEdit2->isVisible()) {
        FgCCosto->SetTextMatrix(FgCCosto->Row(), FgCCosto->Col(), txtEdit2->text());
        txtEdit2->hide();
        txtEdit2->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
    }
}

// Checks the cell before leaving it. On a refusal the editor keeps the focus and its text, and the
// cursor does not move.
void FrmConfirmaCCosto::txtEdit2_KeyDown(int KeyCode, int Shift) {
    if (!gTexto().ClsValidar(KeyCode)) return;
    TextPropiedades(txtEdit2, FgCCosto->Col());
    CampoValida(txtEdit2);
    if (HayErrorCelda) {
        txtEdit2->setFocus();
        return;
    }
    EditKeyCode(KeyCode, 0);
}

void FrmConfirmaCCosto::EditKeyCode(int KeyCode, int Shift) {
    // Has to run before the cursor moves in each case below, so that the editor's text is written
    // into the cell it belongs to.
    const auto alGrid = [this] {
        FgCCostoVista->setFocus();
        FgCCosto_GotFocus();
    };
    const int ultima = FgCCosto->Rows() - 1;
    switch (KeyCode) {
    case 13:
        alGrid();
        // Enter on the amount ends a line: it goes to the next line's code, or adds a line when
        // this is the last one.
        if (FgCCosto->Col() == kColImporte) {
            if (FgCCosto->Row() < ultima) {
                MueveCelda(FgCCosto->Row() + 1, kColCodigo);
            } else {
                FgCCosto->AgregaFila();
                const int nueva = FgCCosto->Rows() - 1;
                // With the captions in row 0 the row index is also the line number: three lines
                // make Rows() 4, then 5 after the addition, and the new line is 4.
                FgCCosto->SetTextMatrix(nueva, kColLinea, QString::number(nueva));
                MueveCelda(nueva, kColCodigo);
            }
        } else {
            // From the code Enter skips the looked-up description (column 1 to 3); from the
            // percentage it goes to the amount (3 to 4).
            MueveCelda(FgCCosto->Row(), FgCCosto->Col() == kColCodigo ? kColPorcentaje : FgCCosto->Col() + 1);
        }
        break;
    case 38:
        alGrid();
        // Row 1 is the first line, so the cursor cannot climb onto the captions.
        if (FgCCosto->Row() > 1) MueveCelda(FgCCosto->Row() - 1, FgCCosto->Col());
        break;
    case 40:
        alGrid();
        if (FgCCosto->Row() < ultima) MueveCelda(FgCCosto->Row() + 1, kColLinea);
        break;
    default: break;
    }
    SincronizaVista();
}

// Handles Delete (46), Insert (45) and End (35) on the grid; other keys fall through unchanged.
void FrmConfirmaCCosto::MsflexKey(int KeyCode) {
    switch (KeyCode) {
    case 46:
        if (FgCCosto->Rows() < 2) return;
        if (FgCCosto->Row() > 1) {
            FgCCosto->QuitaFila(FgCCosto->Row());
            SincronizaVista();
        } else {
            // The first line is emptied, never removed.
            BlanqueaFilaGrilla(*FgCCosto, 0, kColLinea);
        }
        break;
    case 45: {
        FgCCosto->AgregaFila();
        const int nueva = FgCCosto->Rows() - 1;
        FgCCosto->SetTextMatrix(nueva, kColLinea, QString::number(nueva));
        // The new line goes to the end and the cursor stays put, unless no line was current.
        if (FgCCosto->Row() == 0) MueveCelda(1, kColCodigo);
        break;
    }
    case 35: focusNextChild(); break;
    default: break;
    }
}

void FrmConfirmaCCosto::Rechaza(const QString& texto) {
    // CampoValida returns nothing; its callers read this flag to learn that the value was refused.
    HayErrorCelda = true;
    dlg::MsgBox(texto, dlg::vbCritical | dlg::vbOKOnly, kAviso);
}

// Checks the editor's text against the rules for the grid's current row, so the cursor must
// already be on the line concerned. The outcome is left in HayErrorCelda.
void FrmConfirmaCCosto::CampoValida(QLineEdit* texto) {
    HayErrorCelda = false;
    const QString tecleado = texto->text().trimmed();
    QString valor = tecleado;
    bool divisionPorCero = false;
    reglas_->Total = Total();
    const QString mensaje =
        reglas_->ValidaCelda(FgCCosto->Row(), texto->property("DataField").toString(), valor, &divisionPorCero);
    // An amount typed against a zero total goes to the common error box as error 11, division by
    // zero, but still blocks the cell like a refusal.
    if (divisionPorCero) {
        HayErrorCelda = true;
        gDB().TratamientoErrores(ErrorPrograma{11, mensaje, QString()}, 18, QStringLiteral("CAMPO_VALIDA"));
        return;
    }
    if (!mensaje.isEmpty()) return Rechaza(mensaje);
    // The text is replaced when the rules return another form of it, such as a formatted number;
    // otherwise the editor's cursor is not disturbed.
    if (valor != tecleado) texto->setText(valor);
}

// ---- Confirmation and the way out ----

bool FrmConfirmaCCosto::Pideconfirmacion() {
    reglas_->Cuenta = CuentaCC;
    reglas_->Total = Total();
    // The code check is passed as a function because it moves the cursor and may show a refusal,
    // so it runs just when the rules call for it.
    return reglas_->PideConfirmacion([this] { return ValidaLineasCCosto(); });
}

// Runs each line's code through the same check as a typed one, using the editor as carrier. With
// no lines the answer is true.
bool FrmConfirmaCCosto::ValidaLineasCCosto() {
    HayErrorCelda = false;
    for (int i = 1; i < FgCCosto->Rows(); ++i) {
        // Goes first because CampoValida reads the current row, and because moving clears a hidden
        // editor.
        MueveCelda(i, kColCodigo);
        txtEdit2->setText(FgCCosto->TextMatrix(i, kColCodigo));
        TextPropiedades(txtEdit2, kColCodigo);
        CampoValida(txtEdit2);
        // Stopping here leaves the cursor on the refused line, where the user can correct it.
        if (HayErrorCelda) break;
    }
    return !HayErrorCelda;
}

// Returns the sums through its parameters; CmdAceptar_Click needs them for the message when the
// check fails.
bool FrmConfirmaCCosto::Validato(Currency& Porc, Currency& Importe) {
    reglas_->Total = Total();
    return reglas_->Validato(Porc, Importe);
}

void FrmConfirmaCCosto::CmdAceptar_Click() {
    // The value still open in the editor is checked and written like an Enter would.
    if (txtEdit2->isVisible()) {
        TextPropiedades(txtEdit2, FgCCosto->Col());
        CampoValida(txtEdit2);
        if (HayErrorCelda) return;
        // Writes the checked value into the grid, which the code and totals checks below read.
        FgCCosto_GotFocus();
    }
    if (!ValidaLineasCCosto()) return;
    Currency porc, importe;
    if (Validato(porc, importe)) {
        // Set before done() so that the caller sees the final answer as soon as the dialog ends.
        gCancelar = false;
        done(QDialog::Accepted);
        return;
    }
    // The window stays open with its lines, so the user can correct the distribution and accept
    // again.
    dlg::MsgBox(reglas_->MensajeFueraDeLimites(porc, importe), dlg::vbCritical | dlg::vbOKOnly, QStringLiteral("ATENCIÓN"));
}

void FrmConfirmaCCosto::cmdCancelar_Click() {
    gCancelar = true;
    done(QDialog::Rejected);
}

// QDialog calls this on Escape; going through the cancel handler makes sure that gCancelar is set
// there too.
void FrmConfirmaCCosto::reject() { cmdCancelar_Click(); }

// The close box cancels: a distribution the user walked away from is never saved.
void FrmConfirmaCCosto::closeEvent(QCloseEvent* e) {
    gCancelar = true;
    QDialog::closeEvent(e);
}

// The grid takes the focus on its first line's code, so typing starts editing at once.
void FrmConfirmaCCosto::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FgCCostoVista->setFocus();
    // A cell already chosen by CargarCcostos is kept; column 1 is the code.
    if (FgCCosto->Rows() > 1 && FgCCosto->Row() < 1) MueveCelda(1, 1);
}

bool FrmConfirmaCCosto::eventFilter(QObject* objeto, QEvent* evento) {
    bool consumido = false;
    bool manejado = false;
    Protegido(QStringLiteral("KeyDown"), [&] {
        consumido = Filtra(objeto, evento);
        // Reached only if Filtra did not throw. After an error the flag stays false and the event
        // is swallowed, so the control does not act on a key whose handling failed.
        manejado = true;
    });
    return manejado ? consumido : true;
}

bool FrmConfirmaCCosto::Filtra(QObject* objeto, QEvent* evento) {
    // Returning to the grid by mouse or Tab puts the open editor's text into its cell.
    if (evento->type() == QEvent::FocusIn && objeto == FgCCostoVista) FgCCosto_GotFocus();
    if (evento->type() == QEvent::FocusOut && objeto == txtEdit2) {
        const auto* f = static_cast<QFocusEvent*>(evento);
        // Validate: leaving the editor for another control checks its value once more
        // (never for the cancel button, which does not validate).
        if (txtEdit2->isVisible() && (f->reason() == Qt::MouseFocusReason || f->reason() == Qt::TabFocusReason ||
                                      f->reason() == Qt::BacktabFocusReason) &&
            QApplication::focusWidget() != CmdCancelar)
            CampoValida(txtEdit2);
        txtEdit2->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
    }
    if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* e = static_cast<QKeyEvent*>(evento);
    const int codigo = controles::CodigoTecla(e);
    // The window sees every key first; F2 and F5 also go on to the control.
    if (codigo == 113) CmdAceptar_Click();
    if (codigo == 116) CmdConsultar_Click();
    // F2 may just have accepted and closed the window, leaving a non-zero result; the key must
    // then not reach a control of the closed dialog.
    if (!isVisible() && result() != 0) return true;

    if (objeto == FgCCostoVista) {
        MsflexKey(codigo);
        EditorActivo = txtEdit2;
        // MsflexKey has already acted on these, so the view must not handle them again.
        if (codigo == 46 || codigo == 45 || codigo == 35) return true;
        const QString t = e->text();
        // Escape, Tab and Shift+Tab keep their normal effect in the dialog.
        if (codigo == 27 || codigo == 9 || e->key() == Qt::Key_Backtab) return false;
        if (codigo == 13) {
            MsflexGridEdt(13);
            return true;
        }
        // A printable character starts editing with itself as the first text. A space is 32 and so
        // opens the editor with the cell's present text.
        if (!t.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && t[0].unicode() >= 32) {
            MsflexGridEdt(t[0].unicode());
            return true;
        }
        // Arrow keys are left to the view, whose currentChanged then brings the grid's cursor
        // along through MueveCelda.
        return false;
    }
    if (objeto == txtEdit2) {
        if (codigo == 13 || codigo == 38 || codigo == 40) {
            txtEdit2_KeyDown(codigo, 0);
            return true;
        }
        const QString t = e->text();
        // Comma and point both enter the configured decimal symbol. If that is a comma, typing a
        // point after "12" gives "12,", and a second separator is swallowed.
        if (FgCCosto->Col() > 0 && (t == QStringLiteral(",") || t == QStringLiteral("."))) {
            const QString simbolo = gTexto().SimboloDec().left(1);
            if (!txtEdit2->text().trimmed().contains(simbolo)) txtEdit2->insert(simbolo);
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Builds the statements from the lines now in the grid, under the account given to CargarCcostos,
// so it belongs after a load and an accepted check.
QString FrmConfirmaCCosto::SCriptCCosto(const QString& Periodo, const QString& NumeroAsiento, const QString& DH,
                                        const QString& TipoReg, const QString& Moneda, const QString& fecha,
                                        const QString& Secuencia) {
    reglas_->Cuenta = CuentaCC;
    return reglas_->Sentencias(Periodo, NumeroAsiento, DH, TipoReg, Moneda, fecha, Secuencia);
}
