/*
 * Asks for quantities for the variants of one article and checks their sum against the original
 * quantity. The caller fills pArticulo, DepositoBuscado and pCantOriginal before calling Carga,
 * which builds the rows. After closing, pAceptar tells whether to use the rows from Variantes, and
 * pCantCero tells that they were accepted with a sum of zero.
 */
#include "items/FrmSexoTalleColor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/Recordset.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModConsultas.h"
#include "ui/dialogs/BotonesDialogo.h"

namespace {
// The values are the grid's column indexes and follow the order of the header labels. Columnas has
// to stay last, since its value, 7, is the column count.
enum Col { Codigo = 0, Descripcion, Sexo, Talle, Color, Cantidad, Stock, Columnas };
}

FrmSexoTalleColor::FrmSexoTalleColor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSexoTalleColor"));
    setWindowTitle(QStringLiteral("Detalle de producto sexo/talle/color"));
    MSFlexGrid1 = new QTableWidget(0, Columnas, this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("S/L"),
                                            QStringLiteral("T/M"), QStringLiteral("Color"), QStringLiteral("Cantidad"),
                                            QStringLiteral("Stock")});
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    MSFlexGrid1->horizontalHeader()->setStretchLastSection(true);
    QPushButton *aceptar, *cancelar;
    QHBoxLayout* fila = botones::FilaAceptarCancelar(this, aceptar, cancelar, QStringLiteral("cmd"));
    connect(aceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    auto* l = new QVBoxLayout(this);
    l->addWidget(MSFlexGrid1);
    l->addLayout(fila);
    resize(760, 300);
}

void FrmSexoTalleColor::Carga() {
    DB_Dll& db = gDB();
    // The bar in the pattern keeps the base article out: for base 100 it matches 100|M|42 but
    // neither 100 nor 1005.
    QString sql = QStringLiteral("SELECT IDARTICULO, DESCRIPCION, TALLEDEFAULT, COLORDEFAULT FROM V_MA_ARTICULOS WHERE "
                                 "LTRIM(IDARTICULO) LIKE ") +
                  db.SQLValue(EscapaComodinesLike(pArticulo.trimmed()) + QStringLiteral("|%")) +
                  QStringLiteral(" AND TALLEDEFAULT <> '' ORDER BY IDARTICULO");
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    // Dropping the old rows lets the dialog be loaded again for another article.
    MSFlexGrid1->setRowCount(0);
    auto item = [](const QString& t, bool editable) {
        auto* it = new QTableWidgetItem(t);
        if (!editable) it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        return it;
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const int f = MSFlexGrid1->rowCount();
        MSFlexGrid1->insertRow(f);
        const QString codigo = rs.Texto(QStringLiteral("IDARTICULO")).trimmed();
        // The variant's sex or line is the part of its code between the base and the size.
        const QStringList partes = codigo.mid(pArticulo.trimmed().size() + 1).split(u'|');
        QString stock = QStringLiteral("0");
        // Without a warehouse no stock is read and the column shows 0.
        if (!DepositoBuscado.isEmpty()) {
            const QString cond = QStringLiteral("IDARTICULO = ") + db.SQLValue(codigo) + QStringLiteral(" AND IDDEPOSITO = ") +
                                 db.SQLValue(Utilidades::AjustaLargo(DepositoBuscado, 4));
            const QVariant s = db.DatosTabla(QStringLiteral("STK_STOCK_UDKG"), codigo, QStringLiteral("CANTIDADUD"),
                                             QStringLiteral("IDARTICULO"), 8, cond);
            stock = vb::CStr(Utilidades::ValorDoble(s.toString()));
        }
        MSFlexGrid1->setItem(f, Codigo, item(codigo, false));
        MSFlexGrid1->setItem(f, Descripcion, item(rs.Texto(QStringLiteral("DESCRIPCION")).trimmed(), false));
        // With base 100, the code 100|M|42|ROJO leaves M, 42 and ROJO, so M is shown. The code
        // 100|42 leaves a single part and the cell stays empty.
        MSFlexGrid1->setItem(f, Sexo, item(partes.size() > 1 ? partes.first() : QString(), false));
        MSFlexGrid1->setItem(f, Talle, item(rs.Texto(QStringLiteral("TALLEDEFAULT")).trimmed(), false));
        MSFlexGrid1->setItem(f, Color, item(rs.Texto(QStringLiteral("COLORDEFAULT")).trimmed(), false));
        // This is the one column the user can edit. It starts at 0, so untouched rows add nothing
        // to the sum.
        MSFlexGrid1->setItem(f, Cantidad, item(QStringLiteral("0"), true));
        MSFlexGrid1->setItem(f, Stock, item(stock, false));
    }
}

QList<FrmSexoTalleColor::Variante> FrmSexoTalleColor::Variantes() const {
    QList<Variante> v;
    for (int f = 0; f < MSFlexGrid1->rowCount(); ++f) {
        // A cell without an item reads as empty text, so a missing item does not break the list.
        auto texto = [&](int c) { return MSFlexGrid1->item(f, c) ? MSFlexGrid1->item(f, c)->text() : QString(); };
        v.append({texto(Codigo), texto(Cantidad).trimmed()});
    }
    return v;
}

void FrmSexoTalleColor::FijaCantidad(int fila, const QString& cantidad) {
    if (fila < 0 || fila >= MSFlexGrid1->rowCount()) return;
    // The table takes ownership of the new item and deletes the one it replaces. A new item is
    // editable by default, so the cell can still be typed in.
    MSFlexGrid1->setItem(fila, Cantidad, new QTableWidgetItem(cantidad));
}

// With an original quantity of 10, rows of 4, 3 and 2 add up to 9 and the question appears;
// answering no keeps the dialog open with its rows. Rows of 4, 3 and 3 close it without a
// question.
void FrmSexoTalleColor::cmdAceptar_Click() {
    Currency suma;
    for (const Variante& v : Variantes()) suma += Utilidades::ValorMoneda(v.cantidad);
    pCantCero = false;
    // Zero is tested first, so it gets its own message and is accepted without the question about
    // a different quantity.
    if (suma == Currency{}) {
        dlg::MsgBox(QStringLiteral("La cantidad informada es 0. Se ajustaran las cantidades"), dlg::vbInformation);
        pCantCero = true;
    } else if (suma != Currency::DesdeDouble(pCantOriginal)) {
        if (dlg::MsgBox(QStringLiteral("La cantidad informada es distinta a la cantidad original. ¿Continuar?"),
                        dlg::vbQuestion | dlg::vbYesNo) != dlg::vbYes)
            return;
    }
    pAceptar = true;
    accept();
}

void FrmSexoTalleColor::cmdCancelar_Click() {
    pAceptar = false;
    pCantCero = false;
    reject();
}
