// The equivalence prompt: unit checked against V_TA_UNIDAD, equivalence as a number, the
// unit lookup on F5, keys read by the window before its controls.
#include "stock/dialogs/FrmPideEquivalencia.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "access/DB_Dll.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/puertos/Consultas.h"
#include "stock/dialogs/RejillaDialogo.h"
#include "ui/appearance/ModEstilos.h"

namespace {
// eventFilter applies this limit key by key. QLineEdit's own maxLength would also cut a longer
// text set by the caller.
const int kLargoTecleado = 4;
}

FrmPideEquivalencia::FrmPideEquivalencia(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPideEquivalencia"));
    setWindowTitle(QStringLiteral("Equivalencia"));
    controles::FijaBorde(this, 3);
    // 4260 x 1740 twips give 284 x 116 pixels. The controls below are placed by hand in the same
    // units, with no layout.
    setFixedSize(rejilla::Twips(0, 0, 4260, 1740).size());

    lblArticulo = new QLabel(QStringLiteral("..."), this);
    lblArticulo->setObjectName(QStringLiteral("lblArticulo"));
    lblArticulo->setGeometry(rejilla::Twips(60, 90, 4140, 285));
    lblArticulo->setAlignment(Qt::AlignCenter);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    lblArticulo->setFont(arial);

    auto* label1 = new QLabel(QStringLiteral("UD:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(rejilla::Twips(120, 570, 420, 285));
    txtUD = new QLineEdit(this);
    txtUD->setObjectName(QStringLiteral("txtUD"));
    txtUD->setGeometry(rejilla::Twips(540, 540, 900, 315));
    auto* label2 = new QLabel(QStringLiteral("Equivalencia"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(rejilla::Twips(1680, 570, 1260, 285));
    txtEquiv = new QLineEdit(this);
    txtEquiv->setObjectName(QStringLiteral("txtEquiv"));
    txtEquiv->setGeometry(rejilla::Twips(3000, 540, 1140, 315));

    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(rejilla::Twips(120, 1080, 1260, 435));
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(rejilla::Twips(1500, 1080, 1260, 435));
    cmdConsultar = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Consulta"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdConsultar->setGeometry(rejilla::Twips(2880, 1080, 1260, 435));
    // Qt makes the push buttons of a dialog auto-default, so Enter could press whichever one it
    // picked. With that off, Enter has the single meaning given by TeclaDeVentana, Aceptar, even
    // while the focus is on Cancelar.
    for (QPushButton* b : {cmdAceptar, cmdCancelar, cmdConsultar}) b->setAutoDefault(false);
    connect(cmdAceptar, &QPushButton::clicked, this, &FrmPideEquivalencia::Aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, &FrmPideEquivalencia::Cancelar);
    connect(cmdConsultar, &QPushButton::clicked, this, &FrmPideEquivalencia::Consultar);

    // Key preview: the window sees every key before its controls.
    for (QWidget* w : {static_cast<QWidget*>(txtUD), static_cast<QWidget*>(txtEquiv), static_cast<QWidget*>(cmdAceptar),
                       static_cast<QWidget*>(cmdCancelar), static_cast<QWidget*>(cmdConsultar)})
        w->installEventFilter(this);

    Utilidades::CentraFormulario(this, 0);
    AplicaEstiloFormulario(this, true, -1);
}

// Checks the unit first and then the equivalence, so one attempt shows one message at most. A
// failed check returns with the window open and UD and Equiv untouched; they are written only once
// both checks have passed.
void FrmPideEquivalencia::Aceptar() {
    // Trailing blanks never make a unit (SQL Server ignores them when comparing).
    const QString ud = txtUD->text().trimmed();
    // The empty test comes first and spares the database a lookup.
    if (ud.isEmpty() || !gDB().ExisteEnTabla(QStringLiteral("V_TA_Unidad"), ud, QStringLiteral("IDUNIDAD"))) {
        dlg::MsgBox(QStringLiteral("La unidad de medida informada es incorrecta!!!"), dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
        return;
    }
    if (!vb::IsNumeric(txtEquiv->text())) {
        dlg::MsgBox(QStringLiteral("La equivalencia informada es incorrecta!!!"), dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
        return;
    }
    // The results are the boxes' texts as they stand, not numbers; the trimmed copy above serves
    // only the check.
    UD = txtUD->text();
    Equiv = txtEquiv->text();
    hide();
    // done() records the result that exec() returns. hide() alone would close the window without
    // marking it accepted.
    done(QDialog::Accepted);
}

// Reached from the button, from Escape and from reject(), which Qt calls when the window is closed
// by its title bar. Since reject() is overridden to come here, this method has to end with done():
// calling reject() would recurse without end.
void FrmPideEquivalencia::Cancelar() {
    UD.clear();
    Equiv.clear();
    hide();
    done(QDialog::Rejected);
}

// The field to bring back is named before the search runs, and the answer is read from the same
// object afterwards. Whatever it holds replaces the box's text, so an empty answer empties the
// box. The unit is not checked here; Aceptar does that.
void FrmPideEquivalencia::Consultar() {
    Consultas& c = gConsultas();
    c.CampoDevuelto = QStringLiteral("Idunidad");
    c.ConsultaSearch(QStringLiteral("V_TA_UNIDAD"), nullptr, QString(), QString(), QString(), QString(), false, QString());
    txtUD->setText(c.ValorDevuelto.toString().trimmed());
}

// True means the key is used up, whatever the action achieved: Enter over a wrong unit shows the
// message and still returns true, so no control acts on it as well.
bool FrmPideEquivalencia::TeclaDeVentana(int codigo) {
    switch (codigo) {
        case 13: Aceptar(); return true;
        case 27: Cancelar(); return true;
        case 116: Consultar(); return true;
        default: return false;
    }
}

// Returning true keeps the event from the control. The window's keys are tried first, then the
// length limit; any other key goes on to the control that has the focus.
bool FrmPideEquivalencia::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(evento);
        if (TeclaDeVentana(controles::CodigoTecla(e))) return true;
        // Four characters at most are typed; what the caller set may be longer.
        auto* caja = qobject_cast<QLineEdit*>(objeto);
        const QString t = e->text();
        // Selected text is discounted because typing replaces it. With "1234" in the box and
        // nothing selected, 4 - 0 >= 4 and the key is dropped; with "23" selected, 4 - 2 = 2 and
        // it goes through. Backspace and the arrows give no printable text, and Ctrl or Alt
        // combinations are let past.
        if (caja && !t.isEmpty() && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            caja->text().size() - caja->selectedText().size() >= kLargoTecleado)
            return true;
        return false;
    }
    // Entering the equivalence selects all of it (after the click has placed the caret).
    if (evento->type() == QEvent::FocusIn && objeto == txtEquiv) QTimer::singleShot(0, txtEquiv, [e = txtEquiv] { e->selectAll(); });
    return QDialog::eventFilter(objeto, evento);
}

// Serves keys that arrive at the window itself, for instance when no watched control has the
// focus. A key taken in eventFilter does not get this far, so it cannot act twice.
void FrmPideEquivalencia::keyPressEvent(QKeyEvent* evento) {
    if (!TeclaDeVentana(controles::CodigoTecla(evento))) QDialog::keyPressEvent(evento);
}
