// The window as a whole: layout, load, reset, the switch to line entry, the window's keys and
// the whole-entry check.
#include "dialogs/FrmAsientoNDPRoNCPE.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "access/Configuracion.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/codesearch/BusquedaCodigo.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

constexpr int kBlanco = 0xFFFFFF;
// A system colour code, marked by its top bit, and not an RGB value; PintaFondo swaps it for the
// palette's window colour.
constexpr int kColorBarraMenu = static_cast<int>(0x80000004u);

// One box outside the entry lines: its position in txtFields, data field, tag, maximum length and
// tab position.
struct DefCaja {
    int indice;
    const char* campo;
    const char* tag;
    int largo;
    int tab;
};
// The header boxes and the motive, with their design tab positions.
const DefCaja kEncabezado[] = {
    {2, "SUCURSAL", "", 4, 0}, {1, "NUMERO", "", 8, 1},          {0, "LETRA", "", 1, 2},
    {4, "FECHA", "FECHA", 10, 3}, {5, "CONCEPTO", "", 100, 4}, {41, "Motivo", "V_TA_MOTIVOCPRA", 4, 68},
};
struct DefLinea {
    int cuenta, tabCuenta, debe, tabDebe, haber, tabHaber;
};
// Lines 1 to 12: the boxes' indexes and design tab positions.
const DefLinea kLineas[12] = {
    {6, 5, 36, 6, 11, 7},     {7, 8, 10, 9, 39, 10},    {8, 11, 17, 12, 12, 13},  {9, 14, 18, 15, 13, 16},
    {22, 17, 19, 18, 14, 19}, {23, 20, 20, 21, 15, 22}, {24, 34, 21, 28, 16, 25}, {25, 40, 28, 32, 29, 27},
    {26, 43, 31, 37, 32, 30}, {27, 45, 34, 41, 35, 33}, {30, 47, 37, 44, 38, 36}, {33, 48, 40, 46, 3, 39},
};

// Tops inside the frame, as the design places the lines.
int TopLinea(int n) { return n == 1 ? 1125 : 1425 + (n - 2) * 240; }

QLabel* Leyenda(QWidget* padre, const QString& texto, const QRect& r) {
    auto* l = new QLabel(texto, padre);
    l->setGeometry(r);
    return l;
}

}  // namespace

// Only builds the controls. Accounts and button states come later from Form_Load, at the first
// show, reset or use of a box by name.
FrmAsientoNDPRoNCPE::FrmAsientoNDPRoNCPE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAsientoNDPRoNCPE"));
    Construye();
}

// The application outlives the window, and destroying the children can still move the focus.
// Without this the focusChanged handler could run when the members it uses are already gone.
FrmAsientoNDPRoNCPE::~FrmAsientoNDPRoNCPE() { disconnect(qApp, nullptr, this, nullptr); }

void FrmAsientoNDPRoNCPE::Construye() {
    using controles::RectTwips;
    controles::FijaBorde(this, 3);
    setWindowTitle(QStringLiteral("Diferencias pendientes"));
    setFixedSize(controles::Pixeles(8700), controles::Pixeles(6450));

    UtilKov1 = new UtilKov(this);
    UtilKov1->setObjectName(QStringLiteral("UtilKov1"));
    UtilKov1->setItemHeight(600);
    UtilKov1->LoadDefaultItems();
    for (const char* oculto : {"PLANILLA", "CLIENTE", "PEDIDO", "REMITO", "CAJERO", "UNIDADNEGOCIO", "IMPORTAR", "PROCESARIA"})
        UtilKov1->SetItemVisible(QString::fromLatin1(oculto), false);
    UtilKov1->setNormalBackColor(0x2A2A2A);
    UtilKov1->setActiveBackColor(0x3B3B3B);
    UtilKov1->setGeometry(RectTwips(0, 0, 8895, 735));
    connect(UtilKov1, &UtilKov::click, this, [this](const QString& palabra) { UtilKov1_click(palabra); });

    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("FrmEnc"));
    controles::FijaIndice(marco, 0);
    marco->setFrameShape(QFrame::StyledPanel);
    marco->setGeometry(RectTwips(0, 840, 8685, 4620));

    Leyenda(marco, QStringLiteral("T. Cpte..........:"), RectTwips(150, 150, 1150, 285));
    CmbTC = new QComboBox(marco);
    CmbTC->setObjectName(QStringLiteral("CmbTC"));
    CmbTC->setGeometry(RectTwips(1350, 120, 1700, 315));
    Leyenda(marco, QStringLiteral("Nº Cpte.......:"), RectTwips(3150, 150, 1000, 285));
    Leyenda(marco, QStringLiteral("Fecha......:"), RectTwips(6390, 150, 900, 285));
    Leyenda(marco, QStringLiteral("Concepto.......:"), RectTwips(150, 510, 1150, 285));

    // The six boxes of kEncabezado and the 36 of kLineas fill indexes 0 to 41 once each. A gap in
    // the tables would leave a null pointer that the loops over txtFields would use.
    for (int i = 0; i < 42; ++i) txtFields << nullptr;
    // Creates a box and files it at its index. The data field is the name Caja finds it by, and
    // the event filter sends its keys and focus changes to the txtFields_ methods.
    auto nueva = [this, marco](int indice, const QString& campo, const QString& tag, int largo) {
        auto* c = new QLineEdit(marco);
        c->setObjectName(QStringLiteral("txtFields"));
        controles::FijaIndice(c, indice);
        controles::FijaDataField(c, campo);
        controles::FijaTag(c, tag);
        controles::FijaMaxLength(c, largo);
        c->installEventFilter(this);
        txtFields[indice] = c;
        return c;
    };
    // Places for the first five entries of kEncabezado, in that order. The sixth, the motive box,
    // is placed further down when it moves to its own frame.
    const QRect encabezado[] = {RectTwips(4200, 120, 600, 285), RectTwips(4830, 120, 1000, 285), RectTwips(5860, 120, 330, 285),
                                RectTwips(7470, 120, 1095, 285), RectTwips(1350, 480, 7215, 285)};
    int e = 0;
    for (const DefCaja& d : kEncabezado) {
        QLineEdit* c = nueva(d.indice, QString::fromLatin1(d.campo), QString::fromLatin1(d.tag), d.largo);
        FijaTabulacion(c, d.tab);
        if (e < 5) c->setGeometry(encabezado[e++]);
    }

    auto* titulos = Leyenda(marco,
                            QStringLiteral("   Cuenta            Detalle                                                                         "
                                           "Debe            Haber "),
                            RectTwips(60, 840, 8565, 240));
    titulos->setAutoFillBackground(true);
    QPalette p = titulos->palette();
    p.setColor(QPalette::Window, controles::ColorDeVB(0xFFFFC0));
    titulos->setPalette(p);

    for (int n = 1; n <= 12; ++n) {
        const DefLinea& d = kLineas[n - 1];
        const QString nro = QString::number(n);
        const int top = TopLinea(n);
        QLineEdit* cuenta = nueva(d.cuenta, nro, n <= 2 ? QStringLiteral("MA_CUENTAS") : QStringLiteral("MA_CUENTAS1"), 15);
        cuenta->setGeometry(RectTwips(150, top, 1095, 240));
        FijaTabulacion(cuenta, d.tabCuenta);
        QLineEdit* debe = nueva(d.debe, nro + u'D', QString(), 0);
        debe->setGeometry(RectTwips(6270, top, 1095, 240));
        debe->setAlignment(Qt::AlignRight);
        FijaTabulacion(debe, d.tabDebe);
        PintaFondo(debe, kBlanco);
        QLineEdit* haber = nueva(d.haber, nro + u'H', QString(), 0);
        haber->setGeometry(RectTwips(7470, top, 1095, 240));
        haber->setAlignment(Qt::AlignRight);
        FijaTabulacion(haber, d.tabHaber);
        if (n == 2) PintaFondo(haber, kBlanco);
        auto* desc = new QLabel(QStringLiteral("..."), marco);
        desc->setObjectName(QStringLiteral("lblFields"));
        controles::FijaIndice(desc, n - 1);
        controles::FijaDataField(desc, nro);
        desc->setGeometry(RectTwips(1350, top, 4695, 240));
        lblFields << desc;
    }
    txtFields[36]->setEnabled(false);
    txtFields[11]->setEnabled(false);
    PintaFondo(txtFields[11], kColorBarraMenu);

    // TopLinea(12) is 1425 + 10 * 240 = 3825, so the totals start at 4125.
    const int topTotales = TopLinea(12) + 300;
    Leyenda(marco, QStringLiteral("Totales:"), RectTwips(5400, topTotales, 800, 285));
    auto total = [marco](const char* nombre, int left, int top) {
        auto* l = new QLabel(QStringLiteral("0.00"), marco);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setEnabled(false);
        l->setGeometry(RectTwips(left, top, 1095, 285));
        return l;
    };
    LblTotalDebe = total("LblTotalDebe", 6270, topTotales);
    LblTotalHaber = total("LblTotalHaber", 7470, topTotales);
    Leyenda(marco, QStringLiteral("Dif:"), RectTwips(6900, topTotales + 300, 500, 240));
    lblDif = new QLabel(QStringLiteral("0,00"), marco);
    lblDif->setObjectName(QStringLiteral("lblDif"));
    QFont negrita = lblDif->font();
    negrita.setBold(true);
    lblDif->setFont(negrita);
    lblDif->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDif->setGeometry(RectTwips(7470, topTotales + 300, 1095, 240));

    chkImprimir = new QCheckBox(QStringLiteral("Imprimir Testigo"), marco);
    chkImprimir->setObjectName(QStringLiteral("chkImprimir"));
    chkImprimir->setChecked(true);
    chkImprimir->setGeometry(RectTwips(150, topTotales, 2200, 285));

    frmMotivo = new QFrame(marco);
    frmMotivo->setObjectName(QStringLiteral("frmMotivo"));
    frmMotivo->setGeometry(RectTwips(150, topTotales + 300, 5000, 600));
    Leyenda(frmMotivo, QStringLiteral("Motivo:"), RectTwips(0, 0, 700, 285));
    // The box changes parent but keeps its index: it is shown and hidden with the frame, while the
    // loops over txtFields still reach it.
    txtFields[41]->setParent(frmMotivo);
    txtFields[41]->setGeometry(RectTwips(750, 0, 600, 285));
    lblMot = Leyenda(frmMotivo, QStringLiteral("..."), RectTwips(1400, 0, 3500, 285));
    lblMot->setObjectName(QStringLiteral("lblMot"));
    auto* estado = Leyenda(frmMotivo, QStringLiteral("Nuevo Estado"), RectTwips(0, 300, 1200, 285));
    estado->setFont(negrita);
    dpdEstadoNuevo = new QComboBox(frmMotivo);
    dpdEstadoNuevo->setObjectName(QStringLiteral("dpdEstadoNuevo"));
    dpdEstadoNuevo->addItems(ncpe::EstadosNCPE());
    // No state is preselected; filling the list would otherwise leave the first one chosen.
    dpdEstadoNuevo->setCurrentIndex(-1);
    dpdEstadoNuevo->setGeometry(RectTwips(1300, 300, 3600, 285));
    frmMotivo->hide();

    BusquedaCodigo1 = new BusquedaCodigo(marco);
    BusquedaCodigo1->setObjectName(QStringLiteral("BusquedaCodigo1"));
    BusquedaCodigo1->setGeometry(RectTwips(150, topTotales, 3015, 975));
    BusquedaCodigo1->hide();
    connect(BusquedaCodigo1, &BusquedaCodigo::CodigoElegido, this, [this] { BusquedaCodigo1_CodigoObtenido(); });
    // The focus may sit in a child of the search, so its loss is worked out here: it must leave
    // the control or one of its children and land outside both, or nowhere. A move between its own
    // parts does not count.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        if (BusquedaCodigo1->isVisible() && antes && (antes == BusquedaCodigo1 || BusquedaCodigo1->isAncestorOf(antes)) &&
            (!ahora || (ahora != BusquedaCodigo1 && !BusquedaCodigo1->isAncestorOf(ahora))))
            BusquedaCodigo1_LostFocus();
    });

    // Needs the boxes created and their tab positions set, so it comes after the tables have been
    // walked.
    OrdenaTabulacion();
    for (QLineEdit* c : txtFields) connect(c, &QLineEdit::textChanged, this, [this] { txtFields_Change(); });
}

// Only records the position; the real order changes when OrdenaTabulacion runs.
void FrmAsientoNDPRoNCPE::FijaTabulacion(QLineEdit* caja, int posicion) { caja->setProperty("TabIndex", posicion); }

void FrmAsientoNDPRoNCPE::OrdenaTabulacion() {
    // Sorted on a copy, since the place in txtFields is the box's index and must not move. Equal
    // positions keep index order.
    QList<QLineEdit*> orden = txtFields;
    std::stable_sort(orden.begin(), orden.end(), [](QLineEdit* a, QLineEdit* b) {
        return a->property("TabIndex").toInt() < b->property("TabIndex").toInt();
    });
    // The pairs are chained from first to last, because each call places the second box right
    // after the first.
    for (int i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
}

// A box that was never painted counts as white.
int FrmAsientoNDPRoNCPE::ColorFondo(const QLineEdit* caja) {
    const QVariant v = caja->property("BackColor");
    return v.isValid() ? v.toInt() : kBlanco;
}

// The VB colour is kept as a property because the palette holds only the converted one, from which
// ColorFondo could not recover the system code.
void FrmAsientoNDPRoNCPE::PintaFondo(QLineEdit* caja, int colorVB) {
    caja->setProperty("BackColor", colorVB);
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, colorVB == kColorBarraMenu ? QApplication::palette().color(QPalette::Window)
                                                          : controles::ColorDeVB(colorVB));
    caja->setPalette(p);
}

// ---- load and reset ----

void FrmAsientoNDPRoNCPE::Form_Load() {
    if (cargada_) return;
    // Set before the work starts: Inicializa and Caja call Form_Load themselves, and without the
    // mark they would enter it again without end.
    cargada_ = true;
    Utilidades::CentraFormulario(this, 0);
    AsignaIconoFormulario(this);
    BusquedaCodigo1->hide();
    Inicializa();
    UtilKov1->setNuevoEnabled(false);
    UtilKov1->FijaBotonEnabled(QStringLiteral("Borrar"), false);
    UtilKov1->FijaBotonEnabled(QStringLiteral("Planilla"), false);
    UtilKov1->setCancelarEnabled(false);
    UtilKov1->setGrabarEnabled(false);
    AplicaEstiloFormulario(this, true, -1);
}

void FrmAsientoNDPRoNCPE::showEvent(QShowEvent* evento) {
    // Later shows find cargada_ set, so they do not reset what was entered.
    Form_Load();
    QDialog::showEvent(evento);
}

void FrmAsientoNDPRoNCPE::Inicializa() {
    Form_Load();
    gTexto().ClsInicializa(this);
    DetalleOn(false);
    int tab = 5;
    if (ladoProveedor_.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0) {
        Fija(QStringLiteral("2"), Cfg(QStringLiteral("CuentaDifMercaderia")));
        for (int n = 3; n <= 12; ++n) Fija(QString::number(n), Cfg(QStringLiteral("NCPE_") + QString::number(n)));
    } else {
        for (int n = 1; n <= 12; ++n) {
            const QString nro = QString::number(n);
            QLineEdit* cuenta = Caja(nro);
            cuenta->setText(Cfg(QStringLiteral("NCPE_H") + nro));
            FijaTabulacion(cuenta, tab++);
            QLineEdit* debe = Caja(nro + u'D');
            QLineEdit* haber = Caja(nro + u'H');
            debe->setEnabled(true);
            PintaFondo(debe, n == 1 ? kColorBarraMenu : kBlanco);
            FijaTabulacion(debe, tab++);
            haber->setEnabled(true);
            PintaFondo(haber, kBlanco);
            FijaTabulacion(haber, tab++);
        }
        // The new positions have no effect until the chain is rebuilt.
        OrdenaTabulacion();
    }
    // The accounts go through the same CampoValida that DatosValidos uses, whichever side filled
    // them.
    for (int n = 1; n <= 12; ++n) CampoValida(Caja(QString::number(n)));
}

// The argument is ignored: each call leaves closing as the one button enabled here and locks the
// date box.
void FrmAsientoNDPRoNCPE::DetalleOn(bool) {
    UtilKov1->setNuevoEnabled(false);
    UtilKov1->FijaBotonEnabled(QStringLiteral("Borrar"), false);
    UtilKov1->setGrabarEnabled(false);
    UtilKov1->setCancelarEnabled(false);
    UtilKov1->FijaBotonEnabled(QStringLiteral("Reporte"), false);
    UtilKov1->setCerrarEnabled(true);
    if (QLineEdit* fecha = Caja(QStringLiteral("fecha"))) fecha->setEnabled(false);
}

// ---- boxes by data field ----

QLineEdit* FrmAsientoNDPRoNCPE::Caja(const QString& campo) {
    // Loads first, so a caller may fill boxes before the window is shown; otherwise the first show
    // would run Inicializa over the accounts already placed.
    Form_Load();
    QList<QWidget*> elementos;
    for (QLineEdit* c : txtFields) elementos << c;
    const int i = gTexto().ClsID(campo, controles::ArregloDeControles::DeElementos(elementos));
    // An unknown name gives a null pointer, which Texto and Fija test for.
    return i >= 0 ? txtFields[i] : nullptr;
}

// An unknown field reads as empty text.
QString FrmAsientoNDPRoNCPE::Texto(const QString& campo) {
    QLineEdit* c = Caja(campo);
    return c ? c->text() : QString();
}

// An unknown field is ignored. A changed text raises txtFields_Change, as typing does.
void FrmAsientoNDPRoNCPE::Fija(const QString& campo, const QString& texto) {
    if (QLineEdit* c = Caja(campo)) c->setText(texto);
}

// Gathers the twelve lines as typed, empty ones included, with line n at n - 1; no amount is
// converted here.
ncpe::Lineas FrmAsientoNDPRoNCPE::LineasDeCajas() {
    ncpe::Lineas r;
    for (int n = 1; n <= 12; ++n) {
        const DefLinea& d = kLineas[n - 1];
        r[n - 1] = {txtFields[d.cuenta]->text(), txtFields[d.debe]->text(), txtFields[d.haber]->text()};
    }
    return r;
}

// ---- keys of the window ----

void FrmAsientoNDPRoNCPE::Form_KeyDown(int KeyCode) {
    int tecla = KeyCode;
    // With the search closed, the bar is offered each key that arrives.
    if (!BusquedaCodigo1->isVisible()) {
        UtilKov1->KeyAnalisis(tecla);
        return;
    }
    // While the search is open only 116, the code of F5, gets to the bar; other keys are left
    // alone.
    if (KeyCode != 116) return;
    // What was typed into the open search goes to the box first.
    if (indiceActual_ >= 0) txtFields[indiceActual_]->setText(BusquedaCodigo1->TextoIngresado);
    UtilKov1->KeyAnalisis(tecla);
}

bool FrmAsientoNDPRoNCPE::eventFilter(QObject* objeto, QEvent* evento) {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    const int indice = caja ? static_cast<int>(txtFields.indexOf(caja)) : -1;
    // Objects that are not one of the txtFields boxes keep the dialog's normal handling.
    if (indice < 0) return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(evento);
            const int codigo = controles::CodigoTecla(k);
            const bool visible = isVisible();
            Form_KeyDown(codigo);
            // The bar may have closed the window on this key, and then the field's handlers must
            // not run. The earlier visibility is compared so that a window not yet on screen is
            // not taken for one just closed.
            if (visible && !isVisible()) return true;
            txtFields_KeyDown(indice, codigo);
            // Keys of the bar and the keys that end a field never reach the box.
            if (codigo == 27 || (codigo >= 112 && codigo <= 123) || gTexto().ClsValidar(codigo)) return true;
            const int original = controles::CodigoCaracter(k);
            // Keys without a character, and Tab (9), are left to Qt.
            if (original == 0 || original == 9) return false;
            int ascii = original;
            // This call may change ascii: 0 swallows the key, the same value lets the box type it,
            // and another value is inserted in its place. If 97 came back as 65, "A" would go in
            // instead of "a".
            txtFields_KeyPress(indice, ascii);
            if (ascii == 0) return true;
            if (ascii == original) return false;
            caja->insert(QString(QChar(ascii)));
            return true;
        }
        case QEvent::KeyRelease:
            // Releases and focus changes are only observed; the event still goes on to the box.
            txtFields_KeyUp(indice, controles::CodigoTecla(static_cast<QKeyEvent*>(evento)));
            break;
        case QEvent::FocusIn: txtFields_GotFocus(indice); break;
        case QEvent::FocusOut: txtFields_LostFocus(indice); break;
        default: break;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Leaves the closing itself to the CERRAR handler, and does nothing when the window is not on
// screen.
void FrmAsientoNDPRoNCPE::reject() {
    // Closing from the title bar gives up like CERRAR.
    if (isVisible()) UtilKov1_click(QStringLiteral("CERRAR"));
}

// ---- the whole entry ----

bool FrmAsientoNDPRoNCPE::DatosValidos() {
    // CampoValida reports through errorValidacion_, so the flag is cleared first. The walk stops
    // at the first refused box, in index order and not in tab order.
    errorValidacion_ = false;
    for (QLineEdit* c : txtFields) {
        CampoValida(c);
        if (errorValidacion_) break;
    }
    return !errorValidacion_;
}

// Clears data field, tag and length of a box named "TxtEdit2", in any case; a null pointer or a
// widget with another name is left as it is.
void FrmAsientoNDPRoNCPE::TextPropiedades(QWidget* texto, int) {
    if (!texto || texto->objectName().trimmed().compare(QLatin1String("TxtEdit2"), Qt::CaseInsensitive) != 0) return;
    controles::FijaDataField(texto, QString());
    controles::FijaTag(texto, QString());
    if (auto* c = qobject_cast<QLineEdit*>(texto)) controles::FijaMaxLength(c, 0);
}
