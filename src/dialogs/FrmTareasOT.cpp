/*
 * Shows the rows of a recordset lent by the caller as a checkable list and turns the ticked ones
 * into a piece of SQL condition. Carga has to run after rs is set and before the window is shown;
 * it rebuilds the list and ticks each row. The buttons change the ticks, and cmdOK_Click reads
 * them back from the list, not from the recordset, to compose Whr.
 */
#include "dialogs/FrmTareasOT.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "access/Recordset.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "ui/appearance/ModEstilos.h"

namespace {
// Column widths of the list, in twips as the form was drawn (15 twips a pixel).
constexpr int kAnchos[] = {300, 0, 800, 1500, 800, 800};
// cmdOK_Click reads the ID from this column's text. Its width of 0 in kAnchos makes Carga hide it,
// so the user does not see it.
constexpr int kColId = 1;
}  // namespace

FrmTareasOT::FrmTareasOT(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmTareasOT"));
    setWindowTitle(QStringLiteral("Tareas OT"));
    controles::FijaBorde(this, 3, controles::CajaControl::MenuSistema);
    lblTitulo = new QLabel(QStringLiteral("OT Nro:"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont negrita = lblTitulo->font();
    negrita.setBold(true);
    lblTitulo->setFont(negrita);
    lblTitulo->setStyleSheet(QStringLiteral("color: #000080;"));
    Lvw = new QTreeWidget(this);
    Lvw->setObjectName(QStringLiteral("Lvw"));
    Lvw->setRootIsDecorated(false);
    Lvw->setAllColumnsShowFocus(true);
    cmdTodo = new QPushButton(QStringLiteral("Marcar Todo"), this);
    cmdTodo->setObjectName(QStringLiteral("cmdTodo"));
    cmdNada = new QPushButton(QStringLiteral("Desmarcar Todo"), this);
    cmdNada->setObjectName(QStringLiteral("cmdNada"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(cmdTodo, &QPushButton::clicked, this, [this] { cmdTodo_Click(); });
    connect(cmdNada, &QPushButton::clicked, this, [this] { cmdNada_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdTodo);
    botones->addWidget(cmdNada);
    botones->addStretch();
    botones->addWidget(cmdOK);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblTitulo);
    l->addWidget(Lvw);
    l->addLayout(botones);
    setFixedSize(360, 300);
}

void FrmTareasOT::Carga() {
    // Emptied at the start, so closing the window without OK leaves no condition from an earlier
    // use.
    Whr.clear();
    Lvw->clear();
    Lvw->setColumnCount(6);
    Lvw->setHeaderLabels({QString(), QStringLiteral("ID"), QStringLiteral("IdTarea"), QString::fromUtf8("Descripción"),
                          QStringLiteral("Tiempo"), QStringLiteral("Importe")});
    for (int c = 0; c < 6; ++c) {
        // For example 1500 / 15 gives 100 pixels for the description. kAnchos needs one entry for
        // each of the six columns this loop visits.
        Lvw->setColumnWidth(c, kAnchos[c] / 15);
        Lvw->setColumnHidden(c, kAnchos[c] == 0);
    }
    // With no recordset, or one without rows, the list stays empty and the title keeps its
    // previous text.
    if (rs && !rs->Bof()) {
        rs->MoveFirst();
        // The order number is taken from the first row alone, so the rows are expected to belong
        // to one order.
        lblTitulo->setText(QStringLiteral("OT Nro: ") + rs->Texto(QStringLiteral("idcomprobante")));
        for (; !rs->Eof(); rs->MoveNext()) {
            auto* fila = new QTreeWidgetItem(Lvw);
            const QString id = rs->Texto(QStringLiteral("ID"));
            // A row with ID 57 carries the key "A57"; the condition is built from the plain ID in
            // the hidden column.
            fila->setData(0, Qt::UserRole, QStringLiteral("A") + id);
            fila->setText(kColId, id);
            fila->setText(2, rs->Texto(QStringLiteral("IDTAREA")));
            fila->setText(3, rs->Texto(QStringLiteral("Descripcion")));
            fila->setText(4, rs->Texto(QStringLiteral("Horas")));
            fila->setText(5, rs->Texto(QStringLiteral("Total")));
            // This call also makes the check box appear: a tree item without a check state shows
            // none.
            fila->setCheckState(0, Qt::Checked);
            // Pending events are handled after each row, so the window can repaint during a long
            // load.
            QApplication::processEvents();
        }
    }
    AplicaEstiloFormulario(this, true);
}

void FrmTareasOT::MarcaTodo(bool marca) {
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i)
        Lvw->topLevelItem(i)->setCheckState(0, marca ? Qt::Checked : Qt::Unchecked);
}

void FrmTareasOT::cmdTodo_Click() { MarcaTodo(true); }
void FrmTareasOT::cmdNada_Click() { MarcaTodo(false); }

void FrmTareasOT::cmdOK_Click() {
    // Starts from nothing, so the conditions of an earlier OK are not repeated.
    Whr.clear();
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* fila = Lvw->topLevelItem(i);
        if (fila->checkState(0) != Qt::Checked) continue;
        // The condition goes into the loader's statement: only a whole number may stand there.
        bool numero = false;
        const qlonglong id = fila->text(kColId).trimmed().toLongLong(&numero);
        // A ticked row whose ID is not a whole number is left out. If that happens to all the
        // ticked rows, Whr ends up empty, as when none is ticked.
        if (!numero) continue;
        // Ticked IDs 12 and 15 give " and ( id = 12 or  id = 15) ". The leading "and" means the
        // text must follow an existing condition.
        Whr += Whr.isEmpty() ? QStringLiteral(" and (") : QStringLiteral(" or ");
        Whr += QStringLiteral(" id = ") + QString::number(id);
    }
    // The bracket keeps the "or" terms together; without it they would escape the conditions that
    // stand before them. It is closed only if it was opened.
    if (!Whr.isEmpty()) Whr += QStringLiteral(") ");
    accept();
}
