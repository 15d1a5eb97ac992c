#include "stock/dialogs/FrmCpteXLote.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "access/Sesion.h"
#include "lines/FlexGrid.h"
#include "stock/dialogs/RejillaDialogo.h"
#include "ui/appearance/ModEstilos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/controles/Controles.h"

namespace {
const int kRegistro = 32;
}

FrmCpteXLote::FrmCpteXLote(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCpteXLote"));
    setWindowTitle(QStringLiteral("Procesando . . ."));
    controles::FijaBorde(this, 3);
    setFixedSize(rejilla::Twips(0, 0, 4260, 4830).size());
    setModal(false);

    Label1 = new QLabel(QStringLiteral("Generando Comprobantes"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(rejilla::Twips(0, 0, 4305, 285));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFrameShape(QFrame::Box);
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet(QStringLiteral("QLabel#Label1 { color: white; background-color: navy; }"));

    MSFlexGrid1 = new FlexGrid(1, 2, this);
    MSFlexGrid1->SetName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid2 = new FlexGrid(1, 2, this);
    MSFlexGrid2->SetName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid1Vista = rejilla::Vista(this, MSFlexGrid1, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1Vista->setGeometry(rejilla::Twips(0, 300, 2160, 4215));
    MSFlexGrid2Vista = rejilla::Vista(this, MSFlexGrid2, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2Vista->setGeometry(rejilla::Twips(2145, 300, 2160, 4215));
    for (auto [g, v] : {std::pair{MSFlexGrid1, MSFlexGrid1Vista}, std::pair{MSFlexGrid2, MSFlexGrid2Vista}}) {
        const auto reajusta = [g = g, v = v] { rejilla::Reajusta(v, g); };
        connect(g, &FlexGrid::ContenidoReiniciado, this, reajusta);
        connect(g, &QAbstractItemModel::rowsInserted, this, reajusta);
        connect(g, &QAbstractItemModel::headerDataChanged, this, reajusta);
        v->setFocusPolicy(Qt::NoFocus);
    }

    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(rejilla::Twips(30, 4530, 4185, 285));
    cmdCancelar->setAutoDefault(false);
    // The run goes on whatever is pressed here.
    connect(cmdCancelar, &QPushButton::clicked, this, &FrmCpteXLote::cmdCancelar_Click);

    Utilidades::CentraFormulario(this, 0);
    Form_Load();
    // The 8-point face the window was drawn for, after the theme: 13 digits fit the 1500-twip column.
    for (QTableView* v : {MSFlexGrid1Vista, MSFlexGrid2Vista}) {
        QFont fuente = v->font();
        fuente.setPointSizeF(7.5);
        v->setFont(fuente);
        v->horizontalHeader()->setFont(fuente);
    }
}

FrmCpteXLote::~FrmCpteXLote() = default;

void FrmCpteXLote::InicializaGrillas() {
    for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2}) {
        g->Clear();
        g->SetCols(2);
        g->SetRows(1);
        g->SetTextMatrix(0, 0, QStringLiteral("TC"));
        g->SetTextMatrix(0, 1, QStringLiteral("Nro. Cpte."));
        g->SetColWidth(0, 500);
        g->SetColWidth(1, 1500);
    }
    rejilla::Reajusta(MSFlexGrid1Vista, MSFlexGrid1);
    rejilla::Reajusta(MSFlexGrid2Vista, MSFlexGrid2);
}

void FrmCpteXLote::Form_Load() {
    InicializaGrillas();
    // Only the word as written is removed; the entry screen's own test ignores case.
    QString texto = gParametroAdicional;
    texto.remove(QStringLiteral("DebitosProveedores"), Qt::CaseSensitive);
    while (!texto.isEmpty()) {
        const QString tc = texto.mid(0, 4).trimmed();
        const QString numero = texto.mid(4, 4).trimmed() + texto.mid(8, 8).trimmed() + texto.mid(16, 1).trimmed();
        texto = texto.mid(kRegistro).trimmed();
        MSFlexGrid1->AddItem(QString());
        MSFlexGrid2->AddItem(QString());
        const int f = MSFlexGrid1->Rows() - 1;
        MSFlexGrid1->SetTextMatrix(f, 0, tc);
        MSFlexGrid1->SetTextMatrix(f, 1, numero);
    }
    AplicaEstiloFormulario(this, true, -1);
}
