/*
 * Builds a list of provinces with amounts and hands their sum back through public members. The
 * first showing fills the combo from the TA_ESTADOS table, and each entry carries both description
 * and code in its text. Adding a line cuts that text apart again, so the way LlenarComboProvincias
 * pads an entry and the way imgAgregar_Click slices it must change together. Accepting or
 * cancelling sets pAcepto, and pTotalPercepciones is written only on accepting. Enter and F2 are
 * caught so that the whole entry can be done from the keyboard.
 */
#include "payment/totals/FrmCargaPercepciones.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/ManejaError.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/dialogs/BotonesDialogo.h"

namespace {
// A province entry: the description shown, then the code far to the right.
constexpr int kAnchoDescripcion = 200;
}  // namespace

FrmCargaPercepciones::FrmCargaPercepciones(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FrmCargaPercepciones"));
    setWindowTitle(QStringLiteral("Carga de Percepciones"));
    auto* v = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Provincia"), this);
    CmbProvincias = new QComboBox(this);
    CmbProvincias->setObjectName(QStringLiteral("CmbProvincias"));
    CmbProvincias->setEditable(false);
    CmbProvincias->setMinimumWidth(200);
    auto* rotuloImporte = new QLabel(QStringLiteral("Importe"), this);
    txtImporte = new QLineEdit(this);
    txtImporte->setObjectName(QStringLiteral("txtImporte"));
    txtImporte->setMaximumWidth(110);
    imgAgregar = new QToolButton(this);
    imgAgregar->setObjectName(QStringLiteral("imgAgregar"));
    imgAgregar->setText(QStringLiteral("+"));
    imgAgregar->setToolTip(QStringLiteral("Agregar Item"));
    imgEliminar = new QToolButton(this);
    imgEliminar->setObjectName(QStringLiteral("imgEliminar"));
    imgEliminar->setText(QStringLiteral("−"));
    imgEliminar->setToolTip(QStringLiteral("Eliminar Item"));
    fila->addWidget(rotulo);
    fila->addWidget(CmbProvincias, 1);
    fila->addWidget(rotuloImporte);
    fila->addWidget(txtImporte);
    fila->addWidget(imgAgregar);
    fila->addWidget(imgEliminar);
    v->addLayout(fila);
    LstPercepciones = new QTreeWidget(this);
    LstPercepciones->setObjectName(QStringLiteral("LstPercepciones"));
    LstPercepciones->setRootIsDecorated(false);
    LstPercepciones->setColumnCount(3);
    LstPercepciones->setHeaderLabels({QStringLiteral("Provincia"), QStringLiteral("Descripcion"), QStringLiteral("Percepcion")});
    LstPercepciones->setColumnWidth(0, 70);
    LstPercepciones->setColumnWidth(1, 200);
    v->addWidget(LstPercepciones, 1);
    v->addLayout(botones::FilaAceptarCancelar(this, CmdAceptar, CmdCancelar));
    // QDialog turns its push buttons into auto-default ones, and Enter would then press one of
    // them; here Enter has to move between the fields instead.
    for (QPushButton* b : {CmdAceptar, CmdCancelar}) b->setAutoDefault(false);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(imgAgregar, &QToolButton::clicked, this, [this] { imgAgregar_Click(); });
    connect(imgEliminar, &QToolButton::clicked, this, [this] { imgEliminar_Click(); });
    // Both fields are watched by the dialog itself: eventFilter gives Enter its meaning in each of
    // them.
    CmbProvincias->installEventFilter(this);
    txtImporte->installEventFilter(this);
    resize(460, 360);
}

// The flag lets the loading run on the first showing only, so a later one neither queries the
// provinces again nor moves the window back to the centre.
void FrmCargaPercepciones::showEvent(QShowEvent* evento) {
    if (!cargado_) {
        cargado_ = true;
        Utilidades::CentraFormulario(this);
        LlenarComboProvincias();
        AplicaEstiloFormulario(this, true, -1);
    }
    QDialog::showEvent(evento);
}

// Fills the combo in two steps that share the recordset, which is why it is declared outside them:
// the first opens it and tells whether there are rows, the second adds one entry per row.
void FrmCargaPercepciones::LlenarComboProvincias() {
    CmbProvincias->clear();
    Recordset rs;
    QList<std::function<bool()>> pasos;
    pasos << [&] {
        QString sql = QStringLiteral("SELECT * FROM TA_ESTADOS ORDER BY DESCRIPCION");
        gDB().AbrirRecordset(sql, rs);
        return !rs.Eof();
    };
    pasos << [&] {
        for (; !rs.Eof(); rs.MoveNext())
            CmbProvincias->addItem(rs.Texto(QStringLiteral("Descripcion")) + QString(kAnchoDescripcion, QLatin1Char(' ')) +
                                   rs.Texto(QStringLiteral("codigo")));
        return true;
    };
    EjecutaPasos(pasos, [](const ExcepcionBD& e) {
        return DecisionDeRespuesta(ManejaError(ErrorDe(e), 18, QStringLiteral("LlenarComboProvincias()")));
    });
    // Adding the first entry to an empty combo selects it; clearing the selection makes the
    // operator choose a province, and imgAgregar_Click refuses to go on without one.
    CmbProvincias->setCurrentIndex(-1);
}

Currency FrmCargaPercepciones::ImporteTipeado(const QString& texto) {
    // "12,5" is twelve and a half for the operator, as "12.5" is: either mark is the decimal one.
    return Utilidades::ValorMoneda(texto);
}

void FrmCargaPercepciones::imgAgregar_Click() {
    const QString entrada = CmbProvincias->currentText();
    if (CmbProvincias->currentIndex() < 0 || entrada.isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe seleccionar una provincia, verifiquelo y vuelva a intentarlo!!!"), dlg::vbCritical,
                    QStringLiteral("Aviso al operador!!!"));
        return;
    }
    // Zero counts as no amount, so an empty box, "0" and "0,00" are refused alike, and the fields
    // keep what was typed.
    if (ImporteTipeado(txtImporte->text()) == Currency{}) {
        dlg::MsgBox(QStringLiteral("Debe Informar un importe, verifiquelo y vuelva a intentarlo!!!"), dlg::vbCritical,
                    QStringLiteral("Aviso al operador!!!"));
        return;
    }
    // With "Salta", 200 spaces and "17", the last four characters are two spaces and "17", which
    // trim to "17"; the first 200 give "Salta" and blanks, which trim to "Salta". The slice holds
    // codes of up to four characters.
    const QString codigo = entrada.right(4).trimmed();
    const QString descripcion = entrada.left(kAnchoDescripcion).trimmed();
    // The search stops at the first line with the same code, ignoring case. A line found is
    // overwritten in place and keeps its position; otherwise a new one goes to the end.
    QTreeWidgetItem* linea = nullptr;
    for (int i = 0; i < LstPercepciones->topLevelItemCount() && !linea; ++i)
        if (LstPercepciones->topLevelItem(i)->text(0).trimmed().compare(codigo, Qt::CaseInsensitive) == 0)
            linea = LstPercepciones->topLevelItem(i);
    if (!linea) {
        linea = new QTreeWidgetItem(LstPercepciones);
        linea->setText(0, codigo);
    }
    linea->setText(1, descripcion);
    // The amount is kept as text, exactly as typed, and converted again when the dialog is
    // accepted.
    linea->setText(2, txtImporte->text());
    CmbProvincias->setCurrentIndex(-1);
    txtImporte->clear();
}

void FrmCargaPercepciones::imgEliminar_Click() {
    QTreeWidgetItem* linea = LstPercepciones->currentItem();
    if (!linea) {
        dlg::MsgBox(QStringLiteral("Debe seleccionar un item para poder eliminarlo"), dlg::vbCritical,
                    QStringLiteral("Aviso al Operador!!!"));
        return;
    }
    // Deleting a QTreeWidgetItem also takes it out of its tree, so no other removal is needed.
    if (dlg::MsgBox(QStringLiteral("Realmente desea eliminar el item seleccionado?"), dlg::vbQuestion | dlg::vbYesNo,
                    QString()) == dlg::vbYes)
        delete linea;
}

// Reads the amounts back from the third column: "10,50" and "4.25" give 14.75. An empty list is
// accepted too, with a total of zero.
void FrmCargaPercepciones::cmdAceptar_Click() {
    Currency suma;
    for (int i = 0; i < LstPercepciones->topLevelItemCount(); ++i)
        suma = suma.Mas(ImporteTipeado(LstPercepciones->topLevelItem(i)->text(2)));
    pTotalPercepciones = suma;
    pAcepto = true;
    accept();
}

// The total of an earlier acceptance is left as it was, so pAcepto has to be looked at before
// pTotalPercepciones.
void FrmCargaPercepciones::cmdCancelar_Click() {
    pAcepto = false;
    // The base class is named on purpose: this class's own reject() calls this method, and a plain
    // reject() would recurse without end.
    QDialog::reject();
}

// The frame's close button cancels.
void FrmCargaPercepciones::reject() { cmdCancelar_Click(); }

// Enter in the combo goes on to the amount; Enter in the amount adds the line and returns to the
// combo, even when the line was refused. Returning true keeps the key from the control and from
// the dialog.
bool FrmCargaPercepciones::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && objeto == CmbProvincias) {
            txtImporte->setFocus();
            return true;
        }
        if (enter && objeto == txtImporte) {
            imgAgregar_Click();
            CmbProvincias->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmCargaPercepciones::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F2) {
        cmdAceptar_Click();
        return;
    }
    QDialog::keyPressEvent(evento);
}
