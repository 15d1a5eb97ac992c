#include "printing/receipts/frmConsultaBONOS.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/ModValores.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "ui/appearance/ModEstilos.h"

namespace {
// Pixels from the design's twips (15 a pixel).
int Px(int twips) { return twips / 15; }
constexpr int kColChequera = 1;
}  // namespace

const QStringList frmConsultaBONOS::kImagenes = {
    QStringLiteral("PR"), QStringLiteral("Anulado"), QStringLiteral("Aprobado"), QStringLiteral("FC"),
    QStringLiteral("NC"), QStringLiteral("ND"),      QStringLiteral("OT"),       QStringLiteral("Generico"),
    QStringLiteral("T3"), QStringLiteral("OC"),      QStringLiteral("OCG"),      QStringLiteral("BONO")};

frmConsultaBONOS::frmConsultaBONOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmConsultaBONOS"));
    setWindowTitle(QStringLiteral("Consulta de Chequeras de Bonos"));
    controles::FijaBorde(this, 3, controles::CajaControl::MenuSistema);
    setFixedSize(Px(7245), Px(4575));

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(0, 0, Px(7215), Px(4095));
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSortIndicatorShown(false);
    ListView1->installEventFilter(this);

    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(Px(1320), Px(4200), Px(2055), Px(255));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setGeometry(Px(3960), Px(4200), Px(2055), Px(255));
    // Neither button answers Enter or Esc for the whole window.
    CmdAceptar->setAutoDefault(false);
    CmdCancelar->setAutoDefault(false);
    setTabOrder(CmdCancelar, CmdAceptar);
    setTabOrder(CmdAceptar, ListView1);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c); });
}

int frmConsultaBONOS::ObtieneIndiceImagen(const QString& clave) const {
    for (int i = 0; i < kImagenes.size(); ++i)
        if (kImagenes[i].trimmed().compare(clave.trimmed(), Qt::CaseInsensitive) == 0) return i + 1;
    return int(kImagenes.indexOf(QStringLiteral("Generico"))) + 1;
}

void frmConsultaBONOS::Encolumnar() {
    static const std::pair<const char*, int> kColumnas[] = {{"FECHA", 13}, {"CHEQUERA", 15}, {"CUENTA", 15},
                                                             {"NOMBRE", 21}, {"DESDE", 11},    {"HASTA", 11},
                                                             {"TOTAL", 10}};
    QStringList titulos;
    for (const auto& c : kColumnas) titulos << QString::fromLatin1(c.first);
    ListView1->setColumnCount(int(titulos.size()));
    ListView1->setHeaderLabels(titulos);
    const QFontMetrics fm(font());
    for (int i = 0; i < int(titulos.size()); ++i)
        ListView1->setColumnWidth(i, fm.horizontalAdvance(QString(kColumnas[i].second, QLatin1Char('X'))));
}

QString frmConsultaBONOS::SentenciaBonos() const {
    const DB_Dll& db = gDB();
    QString sql = QStringLiteral(" SELECT FECHACARGA, CUENTA , DESCRIPCIONCUENTA, IDBONO,DESDE, HASTA, TOTAL, ANULADO FROM "
                                 "V_MV_BONOS WHERE  IDTIPOBONO=") +
                  db.SQLValue(Utilidades::AjustaLargo(IN_idTipoBONO, 4));
    if (IN_SoloChequerasPendientes)
        sql += QStringLiteral(" and  TC is null and idcomprobante is null ");
    else if (IN_SoloChequerasFacturadas)
        sql += QStringLiteral(" and not TC is null and not idcomprobante is null ");
    else
        sql += QStringLiteral("  ");
    // The account is a value of the statement, quotes and all.
    if (!IN_Cuenta.trimmed().isEmpty())
        sql += QStringLiteral(" AND cuenta=") + db.SQLValue(IN_Cuenta.trimmed());
    else
        sql += QStringLiteral(" ");
    return sql + QStringLiteral(" ORDER BY IDBONO DESC");
}

void frmConsultaBONOS::Form_Load() {
    ListView1->clear();
    const std::function<DecisionPaso(const ExcepcionBD&)> anteError = [](const ExcepcionBD& e) {
        return DecisionDeRespuesta(gDB().TratamientoErrores(ErrorDe(e), 18, QString()));
    };
    // Each step under the load's error rule; a step left stops the load, the theme still comes.
    Recordset rs;
    DB_Dll& db = gDB();
    auto falla = [](const vb::ErrorVB& e) { throw ExcepcionBD(ErrorPropio(e.numero, e.descripcion)); };
    EjecutaPasos(
        {[&] {
             try {
                 Encolumnar();
             } catch (const vb::ErrorVB& e) {
                 const int r = gDB().TratamientoErrores(ErrorDe(ExcepcionBD(ErrorPropio(e.numero, e.descripcion))), 18,
                                                        QStringLiteral("Encolumnar"));
                 if (r == 4) Encolumnar();
             }
             return true;
         },
         [&] {
             Utilidades::CentraFormulario(this, 0);
             AsignaIconoFormulario(this);
             if (IN_idTipoBONO.trimmed().isEmpty()) IN_idTipoBONO = QStringLiteral("   1");
             if (IN_SoloChequerasPendientes)
                 setWindowTitle(QStringLiteral("Consulta de Chequeras de Bonos Pendientes de Facturar"));
             else if (IN_SoloChequerasFacturadas)
                 setWindowTitle(QStringLiteral("Consulta de Chequeras de Bonos Facturados"));
             else
                 setWindowTitle(QStringLiteral("Consulta de Chequeras de Bonos Pendientes y Facturados"));
             return true;
         },
         [&] {
             try {
                 QString sql = SentenciaBonos();
                 db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
             } catch (const vb::ErrorVB& e) {
                 falla(e);
             }
             return true;
         },
         [&] {
             if (rs.State() != Recordset::adStateOpen || rs.Bof()) return true;
             const auto texto = [&](const char* c) {
                 return Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QString::fromLatin1(c))));
             };
             for (; !rs.Eof(); rs.MoveNext()) {
                 const bool anulado = ValorBooleanoCampo(rs.Campo(QStringLiteral("ANULADO")));
                 auto* item = new QTreeWidgetItem(ListView1);
                 const QString icono = anulado ? QStringLiteral("Anulado") : QStringLiteral("BONO");
                 item->setData(0, Qt::UserRole, ObtieneIndiceImagen(icono));
                 item->setIcon(0, style()->standardIcon(anulado ? QStyle::SP_DialogCancelButton : QStyle::SP_FileIcon));
                 item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
                 item->setCheckState(0, Qt::Unchecked);
                 const char* campos[] = {"FECHACARGA", "IDBONO", "CUENTA", "DESCRIPCIONCUENTA", "DESDE", "HASTA", "TOTAL"};
                 for (int i = 0; i < 7; ++i) item->setText(i, texto(campos[i]));
             }
             return true;
         },
         [&] {
             db.CierraRecordset(rs);
             return true;
         }},
        anteError);
    AplicaEstiloFormulario(this, true);
}

QStringList frmConsultaBONOS::IconosFilas() const {
    QStringList r;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        r << kImagenes.value(ListView1->topLevelItem(i)->data(0, Qt::UserRole).toInt() - 1);
    return r;
}

void frmConsultaBONOS::CmdAceptar_Click() {
    const QList<QTreeWidgetItem*> elegidos = ListView1->selectedItems();
    if (elegidos.isEmpty()) {
        OUT_NroComprobante.clear();
    } else {
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = ListView1->topLevelItem(i);
            if (it->checkState(0) != Qt::Checked) continue;
            OUT_NroComprobante += (OUT_NroComprobante.isEmpty() ? QString() : QStringLiteral(",")) + it->text(kColChequera);
        }
        if (OUT_NroComprobante.isEmpty()) {
            QTreeWidgetItem* actual = ListView1->currentItem();
            if (!actual || !actual->isSelected()) actual = elegidos.first();
            OUT_NroComprobante = actual->text(kColChequera);
        }
    }
    ListView1->clear();
    accept();
}

void frmConsultaBONOS::CmdCancelar_Click() {
    ListView1->clear();
    reject();
}

void frmConsultaBONOS::ListView1_ColumnClick(int columna) {
    descendente_ = !descendente_;
    ListView1->setSortingEnabled(false);
    ListView1->sortItems(columna, descendente_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void frmConsultaBONOS::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!cargado_) {
        cargado_ = true;
        Form_Load();
        CmdCancelar->setFocus();
    }
}

bool frmConsultaBONOS::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ListView1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            CmdAceptar_Click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
