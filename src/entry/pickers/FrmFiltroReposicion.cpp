/*
 * Fills a list with one entry per family found in the caller's query and hands back the chosen
 * code or the wish to restock them all. The caller sets sql and sIndex and runs CargarFamilias;
 * the answer is then settled in cmdAceptar_Click or cmdCancelar_Click, which set OK before
 * closing. sIndex links one use to the next: accepting a family stores its row, and the next load
 * proposes the row after it.
 */
#include "entry/pickers/FrmFiltroReposicion.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/appearance/ModEstilos.h"

namespace {
int Px(double twips) { return UtilKov::TwipsToPixels(twips); }
}  // namespace

FrmFiltroReposicion::FrmFiltroReposicion(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFiltroReposicion"));
    setWindowTitle(QStringLiteral("Seleccione la Familia a Reponer"));
    controles::FijaBorde(this, 3, controles::CajaControl::MenuSistema);
    setFixedSize(Px(4665), Px(4125));
    lblTitulo = new QLabel(
        QStringLiteral("Las Siguientes Familias tienen articulos en punto de Reposicion, Seleccione una a Reponer:"), this);
    lblTitulo->setWordWrap(true);
    lblTitulo->setGeometry(Px(120), Px(120), Px(4425), Px(495));
    lstFamilias = new QListWidget(this);
    lstFamilias->setObjectName(QStringLiteral("lstFamilias"));
    lstFamilias->setGeometry(Px(120), Px(675), Px(4425), Px(2535));
    lstFamilias->installEventFilter(this);
    chkReponerTodas = new QCheckBox(QStringLiteral("Reponer TODAS las Familias"), this);
    chkReponerTodas->setObjectName(QStringLiteral("chkReponerTodas"));
    chkReponerTodas->setGeometry(Px(120), Px(3270), Px(4425), Px(255));
    CmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(Px(1920), Px(3600), Px(1215), Px(405));
    CmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setGeometry(Px(3330), Px(3600), Px(1215), Px(405));
    // With autoDefault off the dialog does not choose a button for Enter, so Enter in the list is
    // left to eventFilter.
    for (QPushButton* b : {CmdAceptar, CmdCancelar}) b->setAutoDefault(false);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(lstFamilias, &QListWidget::itemDoubleClicked, this, [this] { cmdAceptar_Click(); });
    AplicaEstiloFormulario(this, true, -1);
}

void FrmFiltroReposicion::CargarFamilias() {
    lstFamilias->clear();
    QStringList vistas;
    DB_Dll& db = gDB();
    Recordset rs;
    QString consulta = sql;
    db.AbrirRecordset(consulta, rs);
    // The state is tested before Eof, so a query that did not open just leaves the list empty.
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Campo(QStringLiteral("IdFamilia"));
        if (v.isNull()) continue;
        const QString completo = Utilidades::ValorCampoTexto(Utilidades::ValorCampo(v));
        // Articles are grouped by the first six characters: 01020304 and 01020399 both become
        // 010203 and share one entry. Shorter codes stay whole.
        const QString codigo = completo.size() >= 6 ? completo.left(6) : completo;
        bool vista = false;
        for (const QString& c : vistas) vista = vista || c.compare(codigo, Qt::CaseInsensitive) == 0;
        if (vista) continue;
        // The description is looked up by the cut code, once per distinct family.
        const QString descripcion =
            db.DatosTabla(QStringLiteral("v_ta_familias"), codigo, QStringLiteral("Descripcion"), QStringLiteral("IDFAMILIA"))
                .toString();
        // cmdAceptar_Click splits the entry at this " - ", so both must change together.
        lstFamilias->addItem(codigo + QStringLiteral(" - ") + descripcion);
        vistas << codigo;
        QApplication::processEvents();
    }
    db.CierraRecordset(rs);
    // With four entries and sIndex 1, row 2 is proposed; with sIndex 3 there is no next row and
    // none is set here.
    if (lstFamilias->count() > 0 && sIndex + 1 < lstFamilias->count()) lstFamilias->setCurrentRow(sIndex + 1);
}

void FrmFiltroReposicion::cmdAceptar_Click() {
    // The check box wins over the list. FamiliaSeleccionada keeps its former value here, so
    // ReponerTodas has to be looked at first.
    if (chkReponerTodas->isChecked()) {
        ReponerTodas = true;
        OK = true;
        done(QDialog::Accepted);
        return;
    }
    QListWidgetItem* elegido = lstFamilias->currentItem();
    // Without a selected entry the window stays open and OK is false.
    if (!elegido || !elegido->isSelected() || elegido->text().isEmpty()) {
        ReponerTodas = false;
        OK = false;
        return;
    }
    ReponerTodas = false;
    // Only the text before the first separator is taken: "010203 - Pan - Dulce" gives "010203".
    FamiliaSeleccionada = elegido->text().section(QStringLiteral(" - "), 0, 0);
    sIndex = lstFamilias->currentRow();
    OK = true;
    done(QDialog::Accepted);
}

void FrmFiltroReposicion::cmdCancelar_Click() {
    OK = false;
    done(QDialog::Rejected);
}

// The close box answers as "Cancelar": a choice of an earlier use is not taken for this one.
void FrmFiltroReposicion::reject() { cmdCancelar_Click(); }

bool FrmFiltroReposicion::eventFilter(QObject* o, QEvent* e) {
    if (o == lstFamilias && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            cmdAceptar_Click();
            // The key is consumed, so neither the list nor the dialog acts on it again.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
