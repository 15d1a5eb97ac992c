/*
 * Lets the user tick and order the columns of a query and hands the choice back as strings. The
 * caller fills the public variables after construction; the first show runs Form_Load, which turns
 * them into list items and sets the key aside. Applying rebuilds the strings from the list and
 * puts the key back at the end, while closing by any other way sets Cancelar. The caller must look
 * at Cancelar before it reads the answer.
 */
#include "grid/FrmCampos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/controles/Controles.h"

// Builds the widgets, which are children of the dialog and are freed with it. The list stays empty
// here because the caller has not yet set the input strings.
FrmCampos::FrmCampos(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCampos"));
    setWindowTitle(QStringLiteral("Form1"));
    controles::FijaBorde(this, 0);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    resize(controles::Pixeles(3645), controles::Pixeles(6420));
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Seleccionar Columnas"), this);
    QFont cursiva = Label1->font();
    cursiva.setItalic(true);
    Label1->setFont(cursiva);
    Label1->setAlignment(Qt::AlignCenter);
    ImgCancelar = new QToolButton(this);
    ImgCancelar->setText(QStringLiteral("X"));
    ImgCancelar->setToolTip(QStringLiteral("Cerrar"));
    arriba->addWidget(Label1, 1);
    arriba->addWidget(ImgCancelar);
    raiz->addLayout(arriba);
    auto* medio = new QHBoxLayout;
    LstLista = new QListWidget(this);
    LstLista->setObjectName(QStringLiteral("LstLista"));
    auto* flechas = new QVBoxLayout;
    ImgSube = new QToolButton(this);
    ImgSube->setText(QStringLiteral("▲"));
    ImgBaja = new QToolButton(this);
    ImgBaja->setText(QStringLiteral("▼"));
    flechas->addStretch(1);
    flechas->addWidget(ImgSube);
    flechas->addWidget(ImgBaja);
    flechas->addStretch(1);
    medio->addWidget(LstLista, 1);
    medio->addLayout(flechas);
    raiz->addLayout(medio, 1);
    auto* abajo = new QHBoxLayout;
    CmdAll = new QPushButton(QStringLiteral("Todos"), this);
    CmdAplica = new QPushButton(QStringLiteral("Aplicar"), this);
    abajo->addWidget(CmdAll);
    abajo->addWidget(CmdAplica);
    raiz->addLayout(abajo);
    connect(CmdAplica, &QPushButton::clicked, this, &FrmCampos::CmdAplica_Click);
    connect(CmdAll, &QPushButton::clicked, this, &FrmCampos::CmdAll_Click);
    connect(ImgSube, &QToolButton::clicked, this, &FrmCampos::ImgSube_Click);
    connect(ImgBaja, &QToolButton::clicked, this, &FrmCampos::ImgBaja_Click);
    connect(ImgCancelar, &QToolButton::clicked, this, &FrmCampos::ImgCancelar_Click);
}

void FrmCampos::showEvent(QShowEvent* e) {
    // Loads once. Showing the same dialog again must not rebuild the list, or the ticks and moves
    // made so far would be lost.
    if (!cargado_) {
        cargado_ = true;
        Form_Load();
    }
    QDialog::showEvent(e);
}

// Closed from the title bar or Escape: as the close image.
void FrmCampos::reject() {
    Cancelar = true;
    QDialog::reject();
}

// Adds an entry with a check box; a negative fila appends it. The list owns the item from then on.
void FrmCampos::Agrega(const QString& texto, bool marcado, int fila) {
    auto* it = new QListWidgetItem(texto);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    if (fila < 0) LstLista->addItem(it);
    else LstLista->insertItem(fila, it);
}

// Rebuilds the list: chosen fields first, then the rest unticked. With gCampos "a|b|c|id|",
// gCamposSel "[b], [a], [id]" and gOrdinalSel "1|2|", two entries are read, b and a go in ticked,
// and " [id]" is left over as the key. Then c and id follow, and id is taken off the end.
void FrmCampos::Form_Load() {
    Cancelar = false;
    LstLista->clear();
    auto sinCorchetes = [](QString t) { return t.remove(QLatin1Char('[')).remove(QLatin1Char(']')).trimmed(); };
    QString resto = gCamposSel;
    if (!gCamposSel.trimmed().isEmpty() && !gOrdinalSel.trimmed().isEmpty()) {
        // Chosen fields first, ticked, in the stored order.
        const int entradas = int(gOrdinalSel.count(QLatin1Char('|')));
        for (int i = 0; i < entradas; ++i) {
            const int coma = int(resto.indexOf(QLatin1Char(',')));
            if (coma < 0) break;
            Agrega(sinCorchetes(resto.left(coma)), true);
            resto = resto.mid(coma + 1);
        }
    } else if (!gCamposSel.trimmed().isEmpty()) {
        for (const QString& n : gCamposSel.split(QLatin1Char('|'), Qt::SkipEmptyParts)) Agrega(sinCorchetes(n), true);
        // This form has no key left over, so nothing may remain in resto to be taken for one.
        resto.clear();
    }
    const QString clave = sinCorchetes(resto);
    for (const QString& e : gCampos.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString n = sinCorchetes(e);
        if (n.isEmpty()) continue;
        if ((!clave.isEmpty() && n == clave) || !gCamposSel.contains(n)) Agrega(n, false);
    }
    const QStringList marcar = QString(gCamposCheck).remove(QLatin1Char('[')).remove(QLatin1Char(']')).split(QLatin1Char(','));
    if (!gCamposCheck.isEmpty() && marcar.size() >= 2)
        for (int i = 0; i < LstLista->count(); ++i)
            if (marcar.contains(LstLista->item(i)->text().trimmed())) LstLista->item(i)->setCheckState(Qt::Checked);
    // The key is never offered: it goes back into every answer.
    if (LstLista->count() > 0) {
        // takeItem gives the item back to the caller, which is why it is deleted here once its
        // text is kept.
        QListWidgetItem* ultimo = LstLista->takeItem(LstLista->count() - 1);
        mCampoClave = ultimo->text();
        delete ultimo;
    }
}

// Writes the answer from the list. With a ticked, b not, c ticked and key id, gCamposSel becomes
// "[a], [c], [id]", gOrdinalSel "1|3|" and gCamposOrden "[a], [b], [c], [id]". With no tick at all
// gCamposSel stays empty, without the key.
void FrmCampos::CmdAplica_Click() {
    Cancelar = false;
    gCamposSel.clear();
    gOrdinalSel.clear();
    gCamposOrden.clear();
    for (int i = 0; i < LstLista->count(); ++i) {
        const QString n = QLatin1Char('[') + LstLista->item(i)->text() + QLatin1Char(']');
        if (LstLista->item(i)->checkState() == Qt::Checked) {
            gCamposSel += (gCamposSel.isEmpty() ? QString() : QStringLiteral(", ")) + n;
            gOrdinalSel += (gOrdinalSel.isEmpty() ? QString() : QStringLiteral("|")) + QString::number(i + 1);
        }
        gCamposOrden += (gCamposOrden.isEmpty() ? QString() : QStringLiteral(", ")) + n;
    }
    if (!gCamposSel.trimmed().isEmpty()) gCamposSel += QStringLiteral(", [") + mCampoClave + QLatin1Char(']');
    gCamposOrden += (gCamposOrden.isEmpty() ? QStringLiteral("[") : QStringLiteral(", [")) + mCampoClave + QLatin1Char(']');
    // The closing bar makes the number of bars equal to the number of chosen fields, which is what
    // Form_Load counts.
    if (!gOrdinalSel.isEmpty()) gOrdinalSel += QLatin1Char('|');
    hide();
    // done does not pass through reject, so Cancelar stays false.
    done(QDialog::Accepted);
}

void FrmCampos::CmdAll_Click() {
    for (int i = 0; i < LstLista->count(); ++i) LstLista->item(i)->setCheckState(Qt::Checked);
    CmdAplica_Click();
}

// A moved field is a new entry: it comes back unticked.
void FrmCampos::ImgSube_Click() {
    const int n = LstLista->currentRow();
    if (n <= 0) return;
    // The copy goes in above before the old entry is removed, which by then has slid down one
    // place. From row 2 the copy lands on row 1 and the old entry is at 3, hence n + 1.
    Agrega(LstLista->item(n)->text(), false, n - 1);
    delete LstLista->takeItem(n + 1);
    LstLista->setCurrentRow(n - 1);
}

void FrmCampos::ImgBaja_Click() {
    const int n = LstLista->currentRow();
    if (n < 0 || n >= LstLista->count() - 1) return;
    // Inserting below does not move the old entry, so it is removed at n and the copy slides up.
    // In A, B, C with A current, the list becomes A, B, A, C and then B, A, C, with A on row 1.
    Agrega(LstLista->item(n)->text(), false, n + 2);
    delete LstLista->takeItem(n);
    LstLista->setCurrentRow(n + 1);
}

void FrmCampos::ImgCancelar_Click() {
    Cancelar = true;
    hide();
    done(QDialog::Rejected);
}
