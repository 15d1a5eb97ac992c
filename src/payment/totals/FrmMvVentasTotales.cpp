/*
 * Builds the window of totals and means of payment and gives other code access to its contents.
 * The constructor makes the amount boxes first, then the two tabs that place them, then the button
 * bar; a snapshot of the finished controls comes last. The boxes are reached by index or by data
 * name, both resolved through kTablaCampos. Reinicia returns the window to that snapshot so that
 * it can serve another document, with a new payments grid and default values. The remaining
 * methods read and write boxes for callers, some of them loading the window first.
 */
#include "payment/totals/FrmMvVentasTotales.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "lines/FlexGrid.h"
#include "payment/means/CamposDialogo.h"
#include "payment/means/GrillaMediosPago.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModFormatos.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

// One amount box: the data name it is looked up by, and whether the operator may type in it. A
// row's position in the table is the box's index, so rows must not be moved or inserted in the
// middle: ArmaSolapaTotales also relies on a fixed position.
struct DefinicionCampo {
    const char* dato;
    bool editable;
};
// The field table by index.
const DefinicionCampo kTablaCampos[FrmMvVentasTotales::kCampos] = {
    {"Parcial", false},          {"PorcentDescuento", true},   {"ImpDescuento", true},       {"AlicIva", true},
    {"ImporteIVA", false},       {"AlicIVARec", true},         {"ImpIVARec", false},         {"PercepIVA", false},
    {"PercepIb", false},         {"ImpuestoInt", false},       {"NetoGravado", false},       {"NetoNoGravado", false},
    {"TOTAL", false},            {"SubTOTAL", false},          {"SubServicios", false},      {"SubArticulos", false},
    {"SubOtrosConceptos", false}, {"ImpMDescuento1", false},   {"ImpMDescuento2", false},    {"ImpMDescuento3", false},
    {"ImpMDescuento4", false},   {"ImpMDescuento5", false},    {"PorcMDescuento1", true},    {"PorcMDescuento2", true},
    {"PorcMDescuento3", true},   {"PorcMDescuento4", true},    {"PorcMDescuento5", true},    {"AlicIVA2", true},
    {"ImpIVA2", false},          {"PorcentDescuento1", true},  {"PorcentDescuento2", true},  {"PorcentDescuento3", true},
    {"ImpDescuento1", false},    {"ImpDescuento2", false},     {"ImpDescuento3", false},     {"AlicIVA3", true},
    {"ImpIVA3", false},          {"ITC", false},
};

// The values in the comments put blue in the high byte and red in the low one, the reverse of
// QColor's arguments: &H400000 is red 0, green 0, blue 0x40.
const QColor kAzulOscuro(0, 0, 0x40);  // &H400000
const QColor kAmarilloClaro(0xFF, 0xFF, 0xC0);  // &HC0FFFF

QLabel* Rotulo(const QString& texto, QWidget* padre, const char* nombre = nullptr) {
    auto* r = new QLabel(texto, padre);
    if (nombre) r->setObjectName(QString::fromLatin1(nombre));
    return r;
}

// Sets the window and the base roles together, so that the same call suits labels, which paint
// with the first pair, and text boxes, which use the second. Without the automatic fill a label
// would not paint its background colour.
void Colores(QWidget* w, const QColor& fondo, const QColor& letra) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::WindowText, letra);
    p.setColor(QPalette::Base, fondo);
    p.setColor(QPalette::Text, letra);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The font comes by value, so the change touches a copy and the caller has to set the result on
// its control.
QFont Grande(QFont f, int puntos) {
    f.setBold(true);
    f.setPointSize(puntos);
    return f;
}

}  // namespace

FrmMvVentasTotales::FrmMvVentasTotales(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FrmMvVentasTotales"));
    setWindowTitle(QStringLiteral("Totales"));
    controles::FijaBorde(this, 3);
    // The boxes are made before any tab because the tab builders look them up and place them
    // without checking for null. They start as children of the dialog and pass to their frame when
    // its layout takes them.
    for (int i = 0; i < kCampos; ++i) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("TxtFields"));
        controles::FijaIndice(c, i);
        controles::FijaDataField(c, QString::fromLatin1(kTablaCampos[i].dato));
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->setText(QStringLiteral("0.00"));
        c->setReadOnly(!kTablaCampos[i].editable);
        c->setMinimumWidth(90);
        c->setMaximumWidth(120);
        // Digits, sign and the decimal mark only (the window's own keys are seen first).
        InstalaFiltroDatosOk(c);
        campos_[i] = c;
    }

    auto* raiz = new QVBoxLayout(this);
    // The window follows the size its contents ask for and the operator cannot resize it.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* solapaTotales = new QWidget;
    auto* solapaPagos = new QWidget;
    SSTab1->addTab(solapaTotales, QStringLiteral("&Totales"));
    SSTab1->addTab(solapaPagos, QStringLiteral("Carga de &Medios de pago"));
    ArmaSolapaTotales(solapaTotales);
    ArmaSolapaPagos(solapaPagos);
    raiz->addWidget(SSTab1);
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("FrmBtn"));
    ArmaBotonera(barra);
    raiz->addWidget(barra);
    // Chosen before currentChanged is connected, so this first selection does not run the tab's
    // code.
    SSTab1->setCurrentIndex(kSolapaPagos);

    // The window sees every key before the control that has the focus.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    ConectaGrilla();
    // Tab changes count only once the window is loaded and no load is under way; those made by the
    // load itself, or before it, are ignored.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
        if (privado_.cargada && !privado_.enCarga) SSTab1_Click(0);
    });
    // Styled as made: the load styles it again and finds every colour in place, and the reset for
    // the next document puts back the styled controls instead of the bare ones.
    AsignaIconoFormulario(this);
    AplicaEstiloFormulario(this, true, -1);
    // This has to stay the last step: a control made after it would be missing from the snapshot,
    // and the first Reinicia would delete it.
    inicial_.Toma(this);
}

FrmMvVentasTotales::~FrmMvVentasTotales() = default;

void FrmMvVentasTotales::Reinicia() {
    // Unloaded first: the tab put back must not run the tab change of a loaded window.
    privado_ = Privado{};
    // Each cast picks one base part of the window and assigns a default-made value to it alone.
    // The window object, its controls and its connections stay; a new field in one of these bases
    // is reset with no change here.
    static_cast<ValoresVentanaTotales&>(*this) = ValoresVentanaTotales{};
    static_cast<EstadoCalculoTotales&>(*this) = EstadoCalculoTotales{};
    static_cast<EstadoVentanaTotales&>(*this) = EstadoVentanaTotales{};
    // A key the load posted for a document that is gone.
    QCoreApplication::removePostedEvents(this, QEvent::KeyPress);
    // The grid is replaced before the controls are put back, so what the exchange does to the view
    // is settled when the snapshot is applied.
    ArmaGrillaPagos();
    inicial_.Restituye();
    // Zero is QDialog::Rejected, so the result of the previous document cannot be taken for an
    // acceptance of the next one.
    setResult(0);
}

// Gives the payments view a new, empty model; it serves both the first build and each reset. The
// old model is held in a local pointer and deleted only after the view has moved to the new one.
void FrmMvVentasTotales::ArmaGrillaPagos() {
    FlexGrid* anterior = MSFlexGrid2;
    QItemSelectionModel* seleccion = VistaPagos->selectionModel();
    MSFlexGrid2 = new FlexGrid(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->SetName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->SetWidth(7095);
    VistaPagos->setModel(MSFlexGrid2);
    // setModel makes a new selection model and leaves the old one alive, so without this one would
    // be left behind at each reset. On the first call the view has none yet, hence the null check.
    if (seleccion && seleccion != VistaPagos->selectionModel()) delete seleccion;
    delete anterior;
    // A new model leaves the headers' hidden and sized sections as they were: as made.
    for (QHeaderView* h : {VistaPagos->horizontalHeader(), VistaPagos->verticalHeader()})
        for (int s = 0; s < h->count(); ++s) {
            // A section is shown before its size is compared, because a hidden section reports
            // size 0.
            if (h->isSectionHidden(s)) h->setSectionHidden(s, false);
            if (h->sectionSize(s) != h->defaultSectionSize()) h->resizeSection(s, h->defaultSectionSize());
        }
    // The old model's connections ended with it, so they are made again for each new model.
    ConectaModeloPagos();
}

// Lays out the first tab. In the left grid, column 0 holds the row's label, column 1 the "% Dto"
// labels, column 2 percentages and rates, column 3 mostly discount amounts and column 4 the row's
// result.
void FrmMvVentasTotales::ArmaSolapaTotales(QWidget* solapa) {
    auto* columna = new QVBoxLayout(solapa);
    auto* fila = new QHBoxLayout;
    columna->addLayout(fila);
    FrameTot = new QGroupBox(solapa);
    FrameTot->setObjectName(QStringLiteral("FrameTot"));
    auto* g = new QGridLayout(FrameTot);
    g->setVerticalSpacing(3);
    const auto caja = [this](const char* dato) { return Campo(QString::fromLatin1(dato)); };
    // Places a label and its boxes in one row and records the label under the index of each box,
    // so a box's label can be found from its index. "Descuento %" is recorded three times: under
    // 1, 2 and 13. The names must exist in kTablaCampos, since an unknown one gives index -1 and a
    // null box.
    const auto pon = [&](QLabel* rotulo, int r, std::initializer_list<std::pair<const char*, int>> cajas) {
        g->addWidget(rotulo, r, 0);
        for (const auto& [dato, col] : cajas) {
            g->addWidget(caja(dato), r, col);
            rotulos_[IndiceCampo(QString::fromLatin1(dato))] = rotulo;
        }
    };
    lbldescServicios = Rotulo(QStringLiteral("Servicios"), FrameTot, "lbldescServicios");
    lbldescArticulos = Rotulo(QStringLiteral("Articulos"), FrameTot, "lbldescArticulos");
    LblOtrosConceptos = Rotulo(QStringLiteral("Otros Conceptos"), FrameTot, "LblOtrosConceptos");
    QLabel* subtotales[3] = {lbldescServicios, lbldescArticulos, LblOtrosConceptos};
    const char* subs[3][3] = {{"PorcentDescuento1", "ImpDescuento1", "SubServicios"},
                              {"PorcentDescuento2", "ImpDescuento2", "SubArticulos"},
                              {"PorcentDescuento3", "ImpDescuento3", "SubOtrosConceptos"}};
    // The row, the label's index and the line of names go together: k = 1 puts PorcentDescuento2,
    // ImpDescuento2 and SubArticulos in row 1, beside "Articulos".
    for (int k = 0; k < 3; ++k) {
        lblPorcDto[k] = Rotulo(QStringLiteral("% Dto"), FrameTot, "lblPorcDto");
        controles::FijaIndice(lblPorcDto[k], k);
        g->addWidget(lblPorcDto[k], k, 1, Qt::AlignRight);
        pon(subtotales[k], k, {{subs[k][0], 2}, {subs[k][1], 3}, {subs[k][2], 4}});
    }
    pon(Rotulo(QStringLiteral("Parcial"), FrameTot), 3, {{"Parcial", 4}});
    pon(Rotulo(QStringLiteral("Descuento %"), FrameTot), 4, {{"PorcentDescuento", 2}, {"ImpDescuento", 3}, {"SubTOTAL", 4}});
    pon(Rotulo(QStringLiteral("Neto Gravado"), FrameTot), 5, {{"NetoGravado", 4}});
    pon(Rotulo(QStringLiteral("Neto No Gravado"), FrameTot), 6, {{"NetoNoGravado", 4}});
    pon(Rotulo(QStringLiteral("Alicuota IVA %"), FrameTot), 7, {{"AlicIva", 2}, {"ImporteIVA", 4}});
    pon(Rotulo(QStringLiteral("Alicuota IVA Recargo (R.No Insc.)  % "), FrameTot), 8,
        {{"AlicIVARec", 2}, {"ImpIVARec", 4}});
    // The label's index is one less than the number in its field: label 1 goes with AlicIVA2 and
    // label 2 with AlicIVA3. Their data names differ from the table's in case, which IndiceCampo
    // ignores.
    for (int k = 1; k <= 2; ++k) {
        lblTotales[k] = Rotulo(QStringLiteral("Alicuota IVA Adicional%"), FrameTot, "lblTotales");
        controles::FijaIndice(lblTotales[k], k);
        controles::FijaDataField(lblTotales[k], k == 1 ? QStringLiteral("AlicIva2") : QStringLiteral("AlicIva3"));
    }
    // Label 0 exists so that the array has no null entry; it is hidden and belongs to no layout.
    lblTotales[0] = Rotulo(QString(), FrameTot, "lblTotales");
    controles::FijaIndice(lblTotales[0], 0);
    lblTotales[0]->hide();
    pon(lblTotales[1], 9, {{"AlicIVA2", 2}, {"ImpIVA2", 4}});
    pon(lblTotales[2], 10, {{"AlicIVA3", 2}, {"ImpIVA3", 4}});
    pon(Rotulo(QStringLiteral("Impuestos Internos"), FrameTot), 11, {{"ITC", 3}, {"ImpuestoInt", 4}});
    pon(Rotulo(QStringLiteral("Percepción IVA"), FrameTot), 12, {{"PercepIVA", 4}});
    pon(Rotulo(QStringLiteral("Percepción Ingresos Brutos"), FrameTot), 13, {{"PercepIb", 4}});
    CmdCargaPercepciones = new QPushButton(QStringLiteral("<<< Detalle por  provincias"), FrameTot);
    CmdCargaPercepciones->setObjectName(QStringLiteral("CmdCargaPercepciones"));
    CmdCargaPercepciones->setToolTip(QStringLiteral("Carga de Percepciones"));
    CmdCargaPercepciones->setAutoDefault(false);
    // Starts hidden. It covers columns 1 to 3 of the gross-income row, which have no box there, so
    // showing it hides nothing.
    CmdCargaPercepciones->hide();
    g->addWidget(CmdCargaPercepciones, 13, 1, 1, 3);
    auto* total = Rotulo(QStringLiteral("TOTAL"), FrameTot);
    total->setFont(Grande(total->font(), 10));
    pon(total, 14, {{"TOTAL", 4}});
    caja("TOTAL")->setFont(Grande(caja("TOTAL")->font(), 10));
    for (const char* amarillo : {"SubServicios", "SubArticulos", "SubOtrosConceptos", "TOTAL"}) {
        // Starts from the box's own palette and changes the base colour alone, so its text and its
        // disabled look are kept.
        QPalette p = caja(amarillo)->palette();
        p.setColor(QPalette::Base, kAmarilloClaro);
        caja(amarillo)->setPalette(p);
    }
    fila->addWidget(FrameTot);

    Frame1 = new QGroupBox(solapa);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* m = new QGridLayout(Frame1);
    Label1 = Rotulo(QStringLiteral("Descuentos Múltiples"), Frame1, "Label1");
    Label1->setFont(Grande(Label1->font(), 9));
    m->addWidget(Label1, 0, 0, 1, 4);
    for (int k = 1; k <= 5; ++k) {
        auto* r = Rotulo(QStringLiteral("% Dto %1").arg(k), Frame1);
        m->addWidget(r, k, 0);
        // The byte array made here lives until the end of the statement, and the lookup has copied
        // the name into a QString by then; keeping the pointer for later use would not be valid.
        m->addWidget(caja(QStringLiteral("PorcMDescuento%1").arg(k).toLatin1().constData()), k, 1);
        m->addWidget(Rotulo(QStringLiteral("Subtotal"), Frame1), k, 2);
        m->addWidget(caja(QStringLiteral("ImpMDescuento%1").arg(k).toLatin1().constData()), k, 3);
        // PorcMDescuento1 is at position 22 of kTablaCampos, so k = 1 gives 22 and k = 5 gives 26.
        // The label is recorded for the percentage box only, not for the subtotal beside it.
        rotulos_[21 + k] = r;
    }
    lblLineaDtos = Rotulo(QString(), Frame1, "lblLineaDtos");
    lblLineaDtos->setFrameShape(QFrame::HLine);
    m->addWidget(lblLineaDtos, 6, 0, 1, 4);
    m->addWidget(Rotulo(QStringLiteral("DESCUENTO OBTENIDO"), Frame1), 7, 0, 1, 2);
    lblTotalDescontado = Rotulo(QString(), Frame1, "lblTotalDescontado");
    lblTotalDescontado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m->addWidget(lblTotalDescontado, 7, 3);
    m->setRowStretch(8, 1);
    fila->addWidget(Frame1, 0, Qt::AlignTop);

    ChkNoPasarACostoCaja = new QCheckBox(QStringLiteral("** sin uso aqui ** No trasladar el Dto Total a Costos"), solapa);
    ChkNoPasarACostoCaja->setObjectName(QStringLiteral("ChkNoPasarACosto"));
    ChkNoPasarACostoCaja->setToolTip(QStringLiteral("No trasladar el descuento total a los costos"));
    ChkNoPasarACostoCaja->hide();
    columna->addWidget(ChkNoPasarACostoCaja);
}

// Lays out the second tab: total and change on top, the entry line below, then the payment tiles
// at the left and the grid with its summary at the right.
void FrmMvVentasTotales::ArmaSolapaPagos(QWidget* solapa) {
    auto* v = new QVBoxLayout(solapa);
    auto* arriba = new QHBoxLayout;
    LBLTOTAL = Rotulo(QStringLiteral("Total   0.00"), solapa, "LBLTOTAL");
    LBLTOTAL->setFont(Grande(LBLTOTAL->font(), 14));
    Colores(LBLTOTAL, kAzulOscuro, Qt::white);
    lblVuelto = Rotulo(QString(), solapa, "lblVuelto");
    lblVuelto->setFont(Grande(lblVuelto->font(), 14));
    Colores(lblVuelto, Qt::red, Qt::white);
    for (QLabel* l : {LBLTOTAL, lblVuelto}) {
        l->setMinimumHeight(34);
        l->setContentsMargins(6, 0, 6, 0);
    }
    arriba->addWidget(LBLTOTAL, 1);
    arriba->addWidget(lblVuelto, 1);
    v->addLayout(arriba);

    auto* entrada = new QGridLayout;
    const char* titulos[3] = {"CODIGO", "DETALLE", "IMPORTE"};
    for (int k = 0; k < 3; ++k) {
        Label6[k] = Rotulo(QString::fromLatin1(titulos[k]), solapa, "Label6");
        controles::FijaIndice(Label6[k], k);
        Colores(Label6[k], kAzulOscuro, Qt::white);
        Label6[k]->setContentsMargins(4, 1, 4, 1);
        entrada->addWidget(Label6[k], 0, k);
    }
    TxtAux1 = new QLineEdit(solapa);
    TxtAux1->setObjectName(QStringLiteral("TxtAux1"));
    TxtAux1->setMaxLength(250);
    LblDescAux = Rotulo(QString(), solapa, "LblDescAux");
    LblDescAux->setFrameShape(QFrame::StyledPanel);
    TxtAux2 = new QLineEdit(solapa);
    TxtAux2->setObjectName(QStringLiteral("TxtAux2"));
    TxtAux2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    entrada->addWidget(TxtAux1, 1, 0);
    entrada->addWidget(LblDescAux, 1, 1);
    entrada->addWidget(TxtAux2, 1, 2);
    entrada->setColumnStretch(1, 1);
    v->addLayout(entrada);

    auto* cuerpo = new QHBoxLayout;
    auto* mosaicos = new QVBoxLayout;
    mosaicos->setSpacing(2);
    // A tile is a frame with a code and a description inside. All three carry the same index, so
    // any of them leads to its tile, and hiding the frame hides its labels too.
    for (int i = 0; i < kMosaicos; ++i) {
        ImgMP[i] = new QFrame(solapa);
        ImgMP[i]->setObjectName(QStringLiteral("ImgMP"));
        controles::FijaIndice(ImgMP[i], i);
        ImgMP[i]->setFrameShape(QFrame::Box);
        ImgMP[i]->setFixedSize(controles::Pixeles(2160), controles::Pixeles(465));
        auto* h = new QHBoxLayout(ImgMP[i]);
        h->setContentsMargins(3, 1, 3, 1);
        LblCod[i] = Rotulo(QStringLiteral("1"), ImgMP[i], "LblCod");
        controles::FijaIndice(LblCod[i], i);
        QFont f = LblCod[i]->font();
        f.setBold(true);
        LblCod[i]->setFont(f);
        LblCod[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        LblMPDesc[i] = Rotulo(QStringLiteral("..."), ImgMP[i], "LblMPDesc");
        controles::FijaIndice(LblMPDesc[i], i);
        h->addWidget(LblCod[i]);
        h->addWidget(LblMPDesc[i], 1);
        mosaicos->addWidget(ImgMP[i]);
    }
    mosaicos->addStretch(1);
    cuerpo->addLayout(mosaicos);

    auto* derecha = new QVBoxLayout;
    Label2 = Rotulo(QStringLiteral("Medios de Pago"), solapa, "Label2");
    Colores(Label2, QColor(0, 0xFF, 0xFF), Qt::black);
    Label2->setContentsMargins(4, 1, 4, 1);
    derecha->addWidget(Label2);
    VistaPagos = new QTableView(solapa);
    // The view and its model share this object name, so a search by name has to ask for the type
    // as well.
    VistaPagos->setObjectName(QStringLiteral("MSFlexGrid2"));
    ArmaGrillaPagos();
    VistaPagos->verticalHeader()->hide();
    // This size is also what ArmaGrillaPagos gives the rows back at a reset, since it reads the
    // header's default.
    VistaPagos->verticalHeader()->setDefaultSectionSize(20);
    VistaPagos->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view opens no editor of its own; txtEdit2 is the box for typing over a cell.
    VistaPagos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // As designed, unless the font makes the columns up to the amount wider than that.
    VistaPagos->setFixedWidth(std::max(controles::Pixeles(7095), AnchoHastaImporteMP(this) + 2 * VistaPagos->frameWidth() +
                                                                  VistaPagos->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2));
    VistaPagos->setMinimumHeight(170);
    // A child of the viewport, so its position is in the same coordinates as the cell rectangles
    // the view reports. It is in no layout and has to be placed by code.
    txtEdit2 = new QLineEdit(VistaPagos->viewport());
    txtEdit2->setObjectName(QStringLiteral("txtEdit2"));
    txtEdit2->setFrame(false);
    txtEdit2->hide();
    derecha->addWidget(VistaPagos, 1);

    FrmTotales = new QGroupBox(QStringLiteral("TOTALES"), solapa);
    FrmTotales->setObjectName(QStringLiteral("FrmTotales"));
    auto* t = new QGridLayout(FrmTotales);
    t->setVerticalSpacing(2);
    // Takes the member pointer by reference and fills it in, so each call both makes the box and
    // stores it. Ten characters hold up to 1234567.89, and the limit applies to text set by code
    // as well as to typing.
    const auto resumen = [&](QLineEdit*& c, const char* nombre, const char* titulo, int r) {
        c = new QLineEdit(FrmTotales);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->setMaxLength(10);
        c->setReadOnly(true);
        c->setMaximumWidth(110);
        t->addWidget(Rotulo(QString::fromUtf8(titulo), FrmTotales), r, 0);
        t->addWidget(c, r, 1);
    };
    resumen(TxtTotDebitos, "TxtTot_Debitos", "Comprobantes                      ", 0);
    resumen(TxtTotCobrado, "TxtTot_Cobrado", "Total Medios de Pago       ", 1);
    resumen(TxtTotCreditos, "TxtTot_Creditos", "Anticipos/N.Creditos Aplicados", 2);
    resumen(TxtTotDescuentos, "TxtTot_Descuentos", "Importe Descuentos Otorgados", 3);
    resumen(TxtAnticipoCaja, "TxtAnticipo", "Anticipo a Generar", 4);
    resumen(TxtImporteRecargo, "TxtImporteRecargo", "Importe Recargo ", 5);
    // The discount is the one box of the summary that can be typed in; the surcharge is disabled
    // besides being read-only.
    TxtTotDescuentos->setReadOnly(false);
    TxtImporteRecargo->setEnabled(false);
    derecha->addWidget(FrmTotales);

    Frame2 = new QGroupBox(solapa);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QFormLayout(Frame2);
    // No member points to these three boxes: they can be reached only through their frame or by
    // object name.
    for (const auto& [nombre, titulo] : {std::pair{"TxtTot_RetGan2", "Retencion de Ganancias"},
                                        std::pair{"TxtTot_RetIB2", "Retencion de Ing.Brutos"},
                                        std::pair{"TxtTot_RetIVA2", "Retencion de IVA"}}) {
        auto* c = new QLineEdit(Frame2);
        c->setObjectName(QString::fromLatin1(nombre));
        f2->addRow(QString::fromLatin1(titulo), c);
    }
    Frame2->hide();
    ChkImprimeCobranza = new QCheckBox(QStringLiteral("&Imprimir Recibo"), solapa);
    ChkImprimeCobranza->setObjectName(QStringLiteral("ChkImprimeCobranza"));
    derecha->addWidget(ChkImprimeCobranza, 0, Qt::AlignRight);
    optPagoEnDestino = new QCheckBox(solapa);
    optPagoEnDestino->setObjectName(QStringLiteral("optPagoEnDestino"));
    optPagoEnDestino->hide();
    cuerpo->addLayout(derecha, 1);
    v->addLayout(cuerpo, 1);
}

// Makes the buttons and connects them. It has to run after ArmaSolapaTotales, because the last
// connection is to a button made there.
void FrmMvVentasTotales::ArmaBotonera(QWidget* barra) {
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    const auto boton = [&](QPushButton*& b, const char* nombre, const char* texto) {
        b = new QPushButton(QString::fromUtf8(texto), barra);
        b->setObjectName(QString::fromLatin1(nombre));
        // Enter belongs to the fields and the grid, never to a default button.
        b->setAutoDefault(false);
        b->setDefault(false);
        h->addWidget(b);
    };
    // Each reached by Alt and its letter; the tabs and the receipt box keep T, M and I.
    boton(Command2, "Command2", "Aceptar e im&primir");
    boton(Command1, "Command1", "Aceptar / &enviar e-mail");
    boton(CmdAceptar, "CmdAceptar", "&Aceptar");
    boton(CmdConsulta, "CmdConsulta", "&Consultar");
    boton(CmdCancelar, "CmdCancelar", "Ca&ncelar");
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(CmdConsulta, &QPushButton::clicked, this, [this] { CmdConsulta_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(CmdCargaPercepciones, &QPushButton::clicked, this, [this] { CmdCargaPercepciones_Click(); });
}

// ---- controls ----

QLineEdit* FrmMvVentasTotales::TxtFields(int Index) const {
    // An index out of range gives null instead of reading past the array, which lets IndiceCampo's
    // -1 pass through.
    return Index >= 0 && Index < kCampos ? campos_[Index] : nullptr;
}

// Finds the position of a data name, ignoring case: "alicivA2" gives 27. An unknown name gives -1.
int FrmMvVentasTotales::IndiceCampo(const QString& DataField) const {
    for (int i = 0; i < kCampos; ++i)
        if (QString::fromLatin1(kTablaCampos[i].dato).compare(DataField, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Null when the name is not in the table; callers that take names from outside must check it, as
// HabilitaCampo does.
QLineEdit* FrmMvVentasTotales::Campo(const QString& DataField) const { return TxtFields(IndiceCampo(DataField)); }

// The name must be one of kTablaCampos, as the box is used without a check. Read-only boxes are
// written too, since that setting stops only the operator.
void FrmMvVentasTotales::EscribeCampo(const char* DataField, const QString& texto) {
    Campo(QString::fromLatin1(DataField))->setText(texto);
}

QString FrmMvVentasTotales::TextoCampo(const char* DataField) const {
    return Campo(QString::fromLatin1(DataField))->text();
}

// The amount is what the box shows, so decimals lost in formatting the text are lost here as well.
Currency FrmMvVentasTotales::ImporteCampo(const char* DataField) const {
    return Utilidades::ValorMoneda(TextoCampo(DataField));
}

// Gives the k-th percentage by reference, so that loops can read and write the five separate
// members. k runs from 1 to 5 and is not checked.
double& FrmMvVentasTotales::PorcMDescuento(int k) {
    double* p[5] = {&PorcMDescuento1, &PorcMDescuento2, &PorcMDescuento3, &PorcMDescuento4, &PorcMDescuento5};
    return *p[k - 1];
}

// The same for the amounts, with the same range for k.
Currency& FrmMvVentasTotales::ImpMDescuento(int k) {
    Currency* p[5] = {&ImpMDescuento1, &ImpMDescuento2, &ImpMDescuento3, &ImpMDescuento4, &ImpMDescuento5};
    return *p[k - 1];
}

// ---- what the totals object uses ----

void FrmMvVentasTotales::ObtieneTotales(bool) {
    // The window is loaded before the totals are worked out. The argument is not used; it only
    // selects this overload.
    Form_Load();
    ObtieneTotales();
}

// The check mark as text, "1" or "0", not as a bool.
QString FrmMvVentasTotales::ChkNoPasarACosto() const {
    return ChkNoPasarACostoCaja->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}
QString FrmMvVentasTotales::TxtTot_Debitos() const { return TxtTotDebitos->text(); }
QString FrmMvVentasTotales::TxtTot_Cobrado() const { return TxtTotCobrado->text(); }
QString FrmMvVentasTotales::TxtTot_Creditos() const { return TxtTotCreditos->text(); }
QString FrmMvVentasTotales::TxtTot_Descuentos() const { return TxtTotDescuentos->text(); }
// Raises textChanged but not textEdited, which Qt keeps for the operator's typing.
void FrmMvVentasTotales::SetTxtTot_Descuentos(const QString& texto) { TxtTotDescuentos->setText(texto); }
QString FrmMvVentasTotales::TxtAnticipo() const { return TxtAnticipoCaja->text(); }

void FrmMvVentasTotales::HabilitaCampo(const QString& campo, bool habilitado) {
    // The load comes first, even when the name then turns out to be unknown and nothing else is
    // done.
    Form_Load();
    if (QLineEdit* c = Campo(campo)) c->setEnabled(habilitado);
}

bool FrmMvVentasTotales::CampoHabilitado(const QString& campo) const {
    const QLineEdit* c = Campo(campo);
    // False for an unknown name, and also when the box is enabled itself but a control that
    // contains it is not, as isEnabled takes the parents into account.
    return c && c->isEnabled();
}

// Hiding a QDialog also ends a running exec(), but the controls keep their contents, so the
// methods above can still read them afterwards.
void FrmMvVentasTotales::Hide() { hide(); }
