#include "items/info/FrmSexoTalleColor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/Currency.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModConsultas.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

constexpr int kTwips = 15;
const QColor kSuspendido(255, 0, 0);

QString Texto(Recordset& rs, const char* campo) { return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(campo))); }

}  // namespace

FrmSexoTalleColor::FrmSexoTalleColor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSexoTalleColor"));
    setWindowTitle(QStringLiteral("Detalle de producto sexo/talle/color"));
    controles::FijaBorde(this, 2);
    setFixedSize(8760 / kTwips, 6720 / kTwips);
    MSFlexGrid1 = new QTableWidget(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setGeometry(0, 0, 8775 / kTwips, 5730 / kTwips);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->verticalHeader()->hide();
    txtEdit = new QLineEdit(MSFlexGrid1->viewport());
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setFrame(false);
    txtEdit->setStyleSheet(QStringLiteral("background-color: #FFFFD0"));
    txtEdit->hide();
    lbldetalle = new QLabel(QStringLiteral("Articulo:"), this);
    lbldetalle->setObjectName(QStringLiteral("lbldetalle"));
    lbldetalle->setGeometry(0, 5760 / kTwips, 8655 / kTwips, 255 / kTwips);
    lbldetalle->setStyleSheet(QStringLiteral("color: #00ff00; background-color: black"));
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(1440 / kTwips, 6240 / kTwips, 1095 / kTwips, 375 / kTwips);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(5760 / kTwips, 6240 / kTwips, 1095 / kTwips, 375 / kTwips);
    for (QPushButton* b : {cmdAceptar, cmdCancelar}) b->setAutoDefault(false);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int fila, int, int, int) {
        // Leaving a cell writes the pending text into the cell it was typed for.
        if (!txtEdit->isHidden()) EscribeEditor();
        else txtEdit->clear();
        lbldetalle->setText(QStringLiteral("Articulo: ") +
                            (fila >= 0 && MSFlexGrid1->item(fila, kColDescripcion) ? MSFlexGrid1->item(fila, kColDescripcion)->text()
                                                                                   : QString()));
    });
    MSFlexGrid1->installEventFilter(this);
    MSFlexGrid1->viewport()->installEventFilter(this);
    txtEdit->installEventFilter(this);
    InicializaGrid();
}

QString FrmSexoTalleColor::LetraSexo(const QString& IdArticulo) {
    const QString id = IdArticulo.trimmed();
    QString letra;
    for (const char* m : {"D", "I", "H", "M", "U"})
        if (id.contains(QStringLiteral("|%1|").arg(QLatin1String(m)), Qt::CaseInsensitive)) letra = QString::fromLatin1(m);
    return letra;
}

void FrmSexoTalleColor::Form_Load() {
    // A closing by the close box answers as Cancelar, not with a former answer.
    pAceptar = false;
    pCantCero = false;
    generar(false);
    MSFlexGrid1->setFocus();
    if (FilasVariantes() > 0) MSFlexGrid1->setCurrentCell(0, kColCantidad);
    AplicaEstiloFormulario(this, true);
}

void FrmSexoTalleColor::generar(bool) {
    InicializaGrid();
    cargarArticulos();
}

void FrmSexoTalleColor::InicializaGrid() {
    MSFlexGrid1->clear();
    MSFlexGrid1->setColumnCount(8);
    MSFlexGrid1->setRowCount(1);
    MSFlexGrid1->setHorizontalHeaderLabels({QString(), QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("S/L"),
                                            QStringLiteral("T/M"), QStringLiteral("Color"), QStringLiteral("Cantidad"),
                                            QStringLiteral("Stock")});
    const int anchos[] = {0, 1, 1, 400, 1200, 1600, 900, 900};
    for (int c = 0; c < 8; ++c) MSFlexGrid1->setColumnWidth(c, anchos[c] / kTwips);
    for (int c = 0; c < 8; ++c) MSFlexGrid1->setItem(0, c, new QTableWidgetItem);
}

void FrmSexoTalleColor::cargarArticulos() {
    DB_Dll& db = gDB();
    // The base code is a LIKE prefix: its own wildcards are taken literally.
    QString sql = QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE idarticulo like ") +
                  db.SQLValue(EscapaComodinesLike(pArticulo.trimmed()) + QStringLiteral("|%")) + QStringLiteral(" order by idarticulo");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() != Recordset::adStateOpen) return;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = Texto(rs, "IdArticulo").trimmed();
        bool repetido = false;
        for (int f = 0; f < FilasVariantes() && !repetido; ++f)
            repetido = MSFlexGrid1->item(f, kColCodigo)->text().trimmed().compare(id, Qt::CaseInsensitive) == 0;
        if (repetido) continue;
        const int f = MSFlexGrid1->rowCount() - 1;
        const QString valores[] = {QString(),
                                   id,
                                   Texto(rs, "Descripcion").trimmed(),
                                   LetraSexo(id),
                                   Texto(rs, "TalleDefault").trimmed(),
                                   Texto(rs, "ColorDefault").trimmed(),
                                   QString(),
                                   vb::CStr(obtnerStock(Texto(rs, "IdArticulo")))};
        for (int c = 0; c < 8; ++c) MSFlexGrid1->item(f, c)->setText(valores[c]);
        if (ValorBooleanoCampo(rs.Campo(QStringLiteral("suspendido")), false))
            for (int c = 1; c <= 7; ++c) MSFlexGrid1->item(f, c)->setBackground(kSuspendido);
        MSFlexGrid1->insertRow(f + 1);
        for (int c = 0; c < 8; ++c) MSFlexGrid1->setItem(f + 1, c, new QTableWidgetItem);
    }
    db.CierraRecordset(rs);
}

double FrmSexoTalleColor::obtnerStock(const QString& IdArticulo) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT sum(STOCK) as stock FROM STK_MA_ARTICULOS WHERE IDARTICULO =") +
                  db.SQLValue(Utilidades::AjustaLargo(IdArticulo, 25)) + QStringLiteral(" and deposito = ") +
                  db.SQLValue(Utilidades::AjustaLargo(DepositoBuscado, 4)) + QStringLiteral(" group by idarticulo");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    double r = 0;
    // A sum of Null stocks shows 0.
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) r = Utilidades::ValorDoble(Texto(rs, "Stock"));
    db.CierraRecordset(rs);
    return r;
}

namespace {
QString NombreDeCodigo(const QString& prefijo, const QString& codigo) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE LEFT(CLAVE,10) ='") + prefijo + QStringLiteral("' AND DESCRIPCION = ") +
                  db.SQLValue(Utilidades::AjustaLargo(codigo, 25));
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QString r;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) r = Texto(rs, "valor").trimmed();
    db.CierraRecordset(rs);
    return r;
}
}  // namespace

QString FrmSexoTalleColor::obtenerColor(const QString& IdArticulo) {
    const QString id = IdArticulo.trimmed();
    const QStringList partes = id.split(QLatin1Char('|'));
    const QString codigo = partes.size() >= 4 ? id.section(QLatin1Char('|'), 3).trimmed() : id;
    return NombreDeCodigo(QStringLiteral("COLOR_ART_"), codigo);
}

QString FrmSexoTalleColor::obtenerTalle(const QString& IdArticulo) {
    const QString id = IdArticulo.trimmed();
    return NombreDeCodigo(QStringLiteral("TALLE_ART_"), id.section(QLatin1Char('|'), 2, 2).trimmed());
}

void FrmSexoTalleColor::armarGrid() {
    InicializaGrid();
    MSFlexGrid1->clear();
    MSFlexGrid1->setWordWrap(true);
    MSFlexGrid1->verticalHeader()->setMinimumSectionSize(300 / kTwips);
    MSFlexGrid1->setColumnWidth(0, 1500 / kTwips);
    DB_Dll& db = gDB();
    const QString prefijo = db.SQLValue(EscapaComodinesLike(pArticulo.trimmed()) + QStringLiteral("%"));
    QString sql = QStringLiteral("select Talledefault  from V_MA_ARTICULOS  where idarticulo like ") + prefijo +
                  QStringLiteral(" and  not TalleDefault is null group by TalleDefault order by TalleDefault");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QStringList talles;
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) talles << Texto(rs, "Talledefault");
    db.CierraRecordset(rs);
    if (!talles.isEmpty()) {
        MSFlexGrid1->setColumnCount(static_cast<int>(talles.size()) + 2);
        MSFlexGrid1->setRowCount(2);
        for (int i = 0; i < talles.size(); ++i) {
            MSFlexGrid1->setHorizontalHeaderItem(i + 1, new QTableWidgetItem(talles[i]));
            MSFlexGrid1->setColumnWidth(i + 1, 1000 / kTwips);
        }
    }
    sql = QStringLiteral("select ColorDefault  from V_MA_ARTICULOS  where idarticulo like ") + prefijo +
          QStringLiteral(" and not ColorDefault is null group by ColorDefault order by ColorDefault");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QStringList colores;
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) colores << Texto(rs, "ColorDefault");
    db.CierraRecordset(rs);
    if (colores.isEmpty()) return;
    MSFlexGrid1->setRowCount(static_cast<int>(colores.size()) + 2);
    for (int i = 0; i < colores.size(); ++i) {
        auto* celda = new QTableWidgetItem(colores[i]);
        QString consulta = QStringLiteral("Select * from ta_configuracion where clave like 'COLOR_ART_%' AND VALOR = ") +
                           db.SQLValue(colores[i].trimmed());
        Recordset c;
        db.AbrirRecordset(consulta, c, nullptr, 0, 1);
        if (c.State() == Recordset::adStateOpen && !c.Eof()) {
            // A Windows colour number: red in the low byte.
            const qint64 n = Utilidades::ValorMoneda(Texto(c, "ValorAux")).ToDouble();
            if (n != 0 && n != 986895) celda->setBackground(QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF)));
        }
        db.CierraRecordset(c);
        MSFlexGrid1->setItem(i, 0, celda);
    }
}

int FrmSexoTalleColor::FilasVariantes() const { return MSFlexGrid1->rowCount() - 1; }

bool FrmSexoTalleColor::FilaSuspendida(int fila) const {
    const QTableWidgetItem* i = MSFlexGrid1->item(fila, MSFlexGrid1->currentColumn() < 0 ? kColCantidad : MSFlexGrid1->currentColumn());
    return i && i->background().style() != Qt::NoBrush && i->background().color() == kSuspendido;
}

QList<FrmSexoTalleColor::Variante> FrmSexoTalleColor::Variantes() const {
    QList<Variante> r;
    for (int f = 0; f < FilasVariantes(); ++f) r.append({MSFlexGrid1->item(f, kColCodigo)->text(), MSFlexGrid1->item(f, kColCantidad)->text()});
    return r;
}

void FrmSexoTalleColor::MsflexGridEdt(int KeyAscii) {
    if (MSFlexGrid1->currentColumn() != kColCantidad) return;
    int fila = MSFlexGrid1->currentRow();
    if (KeyAscii == 13 && fila < MSFlexGrid1->rowCount() - 1) {
        MSFlexGrid1->setCurrentCell(fila + 1, kColCantidad);
        fila = fila + 1;
    }
    // The empty row after the variants takes no quantity.
    if (fila < 0 || fila >= FilasVariantes()) return;
    if (KeyAscii > 32 || KeyAscii < 0) {
        txtEdit->setText(QString(QChar(KeyAscii)));
        txtEdit->setCursorPosition(1);
    } else {
        txtEdit->setText(MSFlexGrid1->item(fila, kColCantidad)->text());
        txtEdit->setCursorPosition(static_cast<int>(txtEdit->text().size()));
    }
    filaEditada_ = fila;
    MSFlexGrid1->scrollToItem(MSFlexGrid1->item(fila, kColCantidad));
    txtEdit->setGeometry(MSFlexGrid1->visualItemRect(MSFlexGrid1->item(fila, kColCantidad)));
    txtEdit->show();
    txtEdit->setFocus();
}

void FrmSexoTalleColor::EscribeEditor() {
    if (txtEdit->isHidden()) return;
    if (filaEditada_ >= 0 && filaEditada_ < FilasVariantes()) MSFlexGrid1->item(filaEditada_, kColCantidad)->setText(txtEdit->text());
    txtEdit->hide();
    filaEditada_ = -1;
}

void FrmSexoTalleColor::Ocupa(int fila, int col) {
    MSFlexGrid1->setCurrentCell(fila, col);
    MSFlexGrid1->scrollToItem(MSFlexGrid1->item(fila, col));
}

void FrmSexoTalleColor::EditKeyCode(int KeyCode) {
    EscribeEditor();
    MSFlexGrid1->setFocus();
    const int fila = MSFlexGrid1->currentRow();
    const int ultima = MSFlexGrid1->rowCount() - 1;
    if (KeyCode == 13 && MSFlexGrid1->currentColumn() == kColCantidad && fila < ultima) Ocupa(fila + 1, kColCantidad);
    else if (KeyCode == 38 && fila > 0) Ocupa(fila - 1, kColCantidad);
    else if (KeyCode == 40 && fila < ultima) Ocupa(fila + 1, 0);
}

void FrmSexoTalleColor::cmdAceptar_Click() {
    pCantCero = false;
    Currency suma;
    for (int f = 0; f < FilasVariantes(); ++f) suma += Utilidades::ValorMoneda(MSFlexGrid1->item(f, kColCantidad)->text());
    if (suma.ToDouble() != pCantOriginal) {
        if (suma != Currency()) {
            const QString texto = QStringLiteral("La cantidad informada es distinta a la cantidad original. ¿Continuar?\r\nCantidad Original : ") +
                                  vb::CStr(pCantOriginal) + QStringLiteral(" | Cantidad Ingresada : ") + vb::CStr(suma);
            if (dlg::MsgBox(texto, dlg::vbYesNo | dlg::vbInformation, QStringLiteral("Aviso")) != dlg::vbYes) return;
        } else {
            dlg::MsgBox(QStringLiteral("La cantidad informada es 0. Se ajustaran las cantidades"), dlg::vbInformation | dlg::vbOKOnly,
                        QStringLiteral("Aviso"));
            pCantCero = true;
        }
    }
    pAceptar = true;
    QDialog::accept();
}

void FrmSexoTalleColor::cmdCancelar_Click() {
    pCantCero = false;
    pAceptar = false;
    QDialog::reject();
}

void FrmSexoTalleColor::reject() { cmdCancelar_Click(); }

void FrmSexoTalleColor::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F2) return cmdAceptar_Click();
    if (e->key() == Qt::Key_Cancel || controles::CodigoTecla(e) == 3) return cmdCancelar_Click();
    // Escape has no meaning here.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

bool FrmSexoTalleColor::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_Cancel || k->key() == Qt::Key_Escape || controles::CodigoTecla(k) == 3) {
            keyPressEvent(k);
            return true;
        }
        if (o == txtEdit) {
            const int codigo = controles::CodigoTecla(k);
            if (gTexto().ClsValidar(codigo)) {
                EditKeyCode(codigo);
                return true;
            }
            if (k->text() == u"," || k->text() == u".") {
                // Either mark types the decimal symbol, once.
                const QString simbolo = gTexto().SimboloDec();
                if (!txtEdit->text().trimmed().contains(simbolo)) txtEdit->insert(simbolo);
                return true;
            }
            return false;
        }
        if (o == MSFlexGrid1) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                MsflexGridEdt(13);
                return true;
            }
            // Delete, Insert and End change no rows.
            if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Insert) return true;
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).unicode() >= 32 && !(k->modifiers() & Qt::ControlModifier)) {
                MsflexGridEdt(t.at(0).unicode());
                return true;
            }
        }
        return false;
    }
    if (o == MSFlexGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        const int fila = MSFlexGrid1->currentRow();
        if (fila >= 0 && fila < FilasVariantes() && !FilaSuspendida(fila) &&
            !MSFlexGrid1->item(fila, kColCodigo)->text().trimmed().isEmpty())
            MsflexGridEdt(32);
        return true;
    }
    if (o == MSFlexGrid1 && e->type() == QEvent::FocusIn) EscribeEditor();
    return QDialog::eventFilter(o, e);
}
