/*
 * Asks for a document's branch, number and letter and turns them into an SQL condition in Whr.
 * Each show clears Whr and prepares the title, labels and type box, so DesdeVentas and
 * esExportacion must be set beforehand. OK checks the entries, pads them with zeros and accepts
 * with the condition; the cancel button empties it. The pieces start with "and", so they can only
 * follow an existing condition. The document type is checked but takes no part in Whr.
 */
#include "entry/pickers/FrmFiltroOCPend.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/appearance/ModEstilos.h"

namespace {
int Px(double twips) { return UtilKov::TwipsToPixels(twips); }

// A number keeps its value with leading zeros to the width; any other text stays as it is.
QString Ceros(const QString& texto, int ancho) {
    // "12" at width 4 becomes "0012". An empty text fails the conversion and comes back empty, so
    // a box left blank is not turned into zeros and adds no condition.
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < 0) return texto;
    return QStringLiteral("%1").arg(n, ancho, 10, QLatin1Char('0'));
}

// The prefix brings the opening quote and this adds the closing one: the branch "0012" ends as
// ...='0012' with a blank after it.
QString Parte(const char* prefijo, QString texto) {
    // The fields only take digits and one letter; a quote set by other means stays data.
    return QString::fromLatin1(prefijo) + texto.replace(u'\'', QStringLiteral("''")) + QStringLiteral("' ");
}
}  // namespace

FrmFiltroOCPend::FrmFiltroOCPend(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFiltroOCPend"));
    setWindowTitle(QStringLiteral("Filtro de OCs Pendientes"));
    controles::FijaBorde(this, 3, controles::CajaControl::MenuSistema);
    setFixedSize(Px(5655), Px(1380));
    // The order of this table is the index in TxtFields: tab order, first focus, hiding and
    // clearing go by position 0 to 3, so a new row belongs at the end.
    const struct {
        const char* campo;
        int largo;
        int x, y, ancho;
        const char* patron;
    } cajas[] = {
        {"SUCURSAL", 4, 1920, 570, 495, "[0-9]{0,4}"},
        {"NUMERO", 8, 2490, 570, 975, "[0-9]{0,8}"},
        {"LETRA", 1, 3465, 570, 255, "[A-Za-z]?"},
        {"TC", 4, 1920, 120, 495, "[A-Za-z]{0,4}"},
    };
    for (const auto& c : cajas) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("TxtFields_%1").arg(TxtFields.size()));
        t->setProperty("DataField", QString::fromLatin1(c.campo));
        t->setMaxLength(c.largo);
        t->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(c.patron)), t));
        t->setGeometry(Px(c.x), Px(c.y), Px(c.ancho), Px(285));
        t->installEventFilter(this);
        TxtFields.append(t);
    }
    const struct {
        const char* texto;
        int x, y, ancho;
    } etiquetas[] = {
        {"Tipo de  Comprobante:", 120, 150, 1815},
        {"( FC / ND / TK / TKFC )", 2640, 120, 2775},
        {"Numero Comprobante:", 180, 600, 1695},
    };
    for (const auto& e : etiquetas) {
        auto* l = new QLabel(QString::fromUtf8(e.texto), this);
        l->setGeometry(Px(e.x), Px(e.y), Px(e.ancho), Px(255));
        lblTitulo.append(l);
    }
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Px(3810), Px(480), Px(750), Px(525));
    cmdCancel = new QPushButton(QStringLiteral("X"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Px(4680), Px(480), Px(750), Px(525));
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        b->setDefault(false);
        b->setAutoDefault(true);
    }
    setTabOrder(TxtFields[0], TxtFields[1]);
    setTabOrder(TxtFields[1], TxtFields[2]);
    setTabOrder(TxtFields[2], cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, TxtFields[3]);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Finds a box by its DataField, ignoring case. Callers use the result without a null test, so the
// names they pass must match the table in the constructor.
QLineEdit* FrmFiltroOCPend::Campo(const QString& nombre) const {
    for (QLineEdit* t : TxtFields)
        if (t->property("DataField").toString().compare(nombre, Qt::CaseInsensitive) == 0) return t;
    return nullptr;
}

void FrmFiltroOCPend::showEvent(QShowEvent* e) {
    // Form_Load goes first because it may change the title, which Form_Activate then compares to
    // decide whether the type box is shown.
    Form_Load();
    QDialog::showEvent(e);
    Form_Activate();
    TxtFields[0]->setFocus();
}

void FrmFiltroOCPend::Form_Load() {
    Whr.clear();
    if (DesdeVentas) {
        setWindowTitle(QStringLiteral("Ingrese el pedido buscado"));
    } else {
        Campo(QStringLiteral("TC"))->setText(QStringLiteral("FC"));
        lblTitulo[1]->setText(esExportacion ? QStringLiteral("( FC / ND / NC )") : QStringLiteral("( FC / ND / TK / TKFC )"));
    }
    AplicaEstiloFormulario(this, true, -1);
}

void FrmFiltroOCPend::Form_Activate() {
    // The comparison is exact, letter case included, and no title set in this class matches it:
    // the type box shows only if a caller sets this title and DesdeVentas is false. Otherwise box
    // and labels are hidden, but the box keeps its text for cmdOK_Click.
    if (windowTitle() == QLatin1String("INGRESE EL NUMERO DE COMPROBANTE APLICADO")) {
        TxtFields[3]->setText(QStringLiteral("FC"));
        return;
    }
    TxtFields[3]->setVisible(false);
    lblTitulo[0]->setVisible(false);
    lblTitulo[1]->setVisible(false);
}

void FrmFiltroOCPend::TxtFields_KeyDown(int Index, int KeyCode) {
    if (KeyCode != 13 || Index < 0 || Index >= TxtFields.size()) return;
    QLineEdit* t = TxtFields[Index];
    const QString campo = t->property("DataField").toString();
    if (campo == u"SUCURSAL") t->setText(Ceros(t->text(), 4));
    else if (campo == u"NUMERO") t->setText(Ceros(t->text(), 8));
    // Follows the tab order set in the constructor: branch, number, letter, OK.
    focusNextChild();
}

void FrmFiltroOCPend::cmdOK_Click() {
    QLineEdit* tipo = Campo(QStringLiteral("TC"));
    const QString tc = tipo->text().trimmed();
    if (!tc.isEmpty()) {
        const QStringList validos = esExportacion ? QStringList{"FC", "ND", "NC"} : QStringList{"FC", "ND", "TK", "TKFC", "NC"};
        // The match is case-sensitive, so "fc" is refused and the dialog stays open. An empty type
        // skips the check.
        if (!validos.contains(tc)) {
            dlg::MsgBox(QStringLiteral("TIPO DE COMPROBANTE INCORRECTO\r\nPOSIBLES VALORES\r\n") +
                            (esExportacion ? QStringLiteral("FC / ND / NC") : QStringLiteral("FC / ND / NC / TK / TKFC")),
                        dlg::vbInformation, QStringLiteral("Atencion"));
            return;
        }
    }
    Whr.clear();
    QLineEdit* sucursal = Campo(QStringLiteral("SUCURSAL"));
    QLineEdit* numero = Campo(QStringLiteral("NUMERO"));
    QLineEdit* letra = Campo(QStringLiteral("LETRA"));
    // A branch needs its letter, while a number alone is accepted.
    if (!sucursal->text().isEmpty() && letra->text().trimmed().isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe informar la letra"), dlg::vbInformation, QStringLiteral("Atencion"));
        return;
    }
    // Padding is needed because the pieces are compared at fixed positions: "3", "125" and "A"
    // become 0003, 00000125 and A, which match an IDCOMPROBANTE starting with 000300000125A. With
    // all three boxes empty Whr stays empty and the dialog is still accepted.
    sucursal->setText(Ceros(sucursal->text(), 4));
    numero->setText(Ceros(numero->text(), 8));
    if (!sucursal->text().trimmed().isEmpty()) Whr = Parte(" and SUBSTRING(IDCOMPROBANTE,1,4)='", sucursal->text());
    if (!numero->text().trimmed().isEmpty()) Whr += Parte(" and SUBSTRING(IDCOMPROBANTE,5,8)='", numero->text());
    if (!letra->text().trimmed().isEmpty()) Whr += Parte(" and SUBSTRING(IDCOMPROBANTE,13,1)='", letra->text());
    done(QDialog::Accepted);
}

void FrmFiltroOCPend::cmdCancel_Click() {
    Whr.clear();
    // Clears branch, number and letter; the type at index 3 is kept.
    for (int k = 0; k < 3; ++k) TxtFields[k]->clear();
    done(QDialog::Rejected);
}

bool FrmFiltroOCPend::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // The cast pointer is only compared, never followed, so an object that is not one of the
        // boxes simply gives -1.
        const int i = static_cast<int>(TxtFields.indexOf(static_cast<QLineEdit*>(o)));
        if (i >= 0 && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            TxtFields_KeyDown(i, 13);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
