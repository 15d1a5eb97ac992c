#include "items/info/FrmArtRelacionadosVenta.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModConsultas.h"
#include "ui/appearance/ModEstilos.h"

namespace {
// Twips of the grid's columns, as designed, in pixels.
constexpr int kTwipsPorPixel = 15;
}

FrmArtRelacionadosVenta::FrmArtRelacionadosVenta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmArtRelacionadosVenta"));
    setWindowTitle(QStringLiteral("Articulos Relacionados por Venta"));
    auto* l = new QVBoxLayout(this);
    LblArt = new QLabel(this);
    LblArt->setObjectName(QStringLiteral("LblArt"));
    LblArt->setAlignment(Qt::AlignCenter);
    LblArt->setMinimumHeight(1095 / kTwipsPorPixel);
    LblArt->setStyleSheet(QStringLiteral("color: white; background-color: rgb(65, 65, 65); font-family: Calibri; font-size: 8pt"));
    l->addWidget(LblArt);
    MSFlexGrid1 = new QTableWidget(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->verticalHeader()->hide();
    l->addWidget(MSFlexGrid1, 1);
    CmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    CmdSalir->setFixedSize(2175 / kTwipsPorPixel, 375 / kTwipsPorPixel);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(CmdSalir);
    abajo->addStretch();
    l->addLayout(abajo);
    connect(CmdSalir, &QPushButton::clicked, this, &QDialog::close);
    resize(11835 / kTwipsPorPixel, 5835 / kTwipsPorPixel);
}

void FrmArtRelacionadosVenta::showEvent(QShowEvent* e) {
    // Built once per window: showing it again for another article only brings it forward.
    if (!cargado_) Form_Load();
    QDialog::showEvent(e);
}

void FrmArtRelacionadosVenta::Form_Load() {
    cargado_ = true;
    InicializaGrid();
    MostrarRelacionadosArt(jArt);
    AplicaEstiloFormulario(this, true);
}

void FrmArtRelacionadosVenta::InicializaGrid() {
    MSFlexGrid1->clear();
    MSFlexGrid1->setColumnCount(7);
    MSFlexGrid1->setRowCount(1);
    MSFlexGrid1->setHorizontalHeaderLabels({QString(), QStringLiteral("Idarticulo"), QStringLiteral("Descripcion"),
                                            QStringLiteral("Descripcion Abrev."), QStringLiteral("Precio2"), QStringLiteral("Stock"),
                                            QStringLiteral("Referencias")});
    const int anchos[] = {500, 2000, 4000, 1500, 1500, 1500, 1500};
    for (int c = 0; c < 7; ++c) MSFlexGrid1->setColumnWidth(c, anchos[c] / kTwipsPorPixel);
}

QString FrmArtRelacionadosVenta::Sentencia(const QString& Art) {
    // Compared with the trimmed column: a code the grid holds right-aligned is trimmed too.
    const QString patron = gDB().SQLValue(QStringLiteral("%") + EscapaComodinesLike(Art.trimmed()) + QStringLiteral("%"));
    return QStringLiteral(
               " select b2.idarticulo,a.descripcion,a.descripabrev,round(a.precio2,2) as precio2,s.stock,count(*) as referencias "
               " from v_mv_cpteinsumos b1 left outer join v_mv_cpte cb1  on b1.tc=cb1.tc and b1.idcomprobante=cb1.idcomprobante "
               " left outer join v_mv_cpteinsumos b2 "
               "  on b1.tc=b2.tc and b1.idcomprobante=b2.idcomprobante "
               " and b1.idarticulo <> b2.idarticulo "
               " left outer join v_ma_Articulos a "
               " on b2.idarticulo=a.idarticulo "
               "  left outer join view_stock s on a.idarticulo=s.idarticulo "
               " where ltrim(rtrim(b1.idarticulo)) like ") +
           patron +
           QStringLiteral(
               " "
               " and b2.idarticulo not like '*' "
               " and (b1.tc like 'tkfc' or b1.tc like 'tk' or b1.tc like 'fp' or b1.tc like 'fc') "
               " and cb1.cuenta not in(select c.codigo from "
               " ma_cuentasadic c left outer join v_ta_categoria cat "
               " on c.idcategoria=cat.idcategoria where cat.descripcion like '%sucursal%') "
               " group by b2.idarticulo,a.descripcion,a.descripabrev,round(a.precio2,2),s.stock "
               " having count(*)>=2 order by referencias desc ");
}

void FrmArtRelacionadosVenta::MostrarRelacionadosArt(const QString& Art) {
    DB_Dll& db = gDB();
    const QString descripcion =
        db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), Utilidades::AjustaLargo(Art, 25), QStringLiteral("Descripcion"),
                      QStringLiteral("Idarticulo"))
            .toString();
    LblArt->setText(QStringLiteral("Ventas Relacionados al Articulo ") + Art + QStringLiteral("\r\n") + descripcion +
                    QStringLiteral("\r\n El stock informado corresponde a la suma de todos los depositos"));
    QString sql = Sentencia(Art);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() != Recordset::adStateOpen) return;
    int fila = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++fila;
        MSFlexGrid1->insertRow(fila - 1);
        MSFlexGrid1->setItem(fila - 1, 0, new QTableWidgetItem(QString::number(fila)));
        const char* campos[] = {"IdArticulo", "Descripcion", "Descripabrev", "Precio2", "Stock", "referencias"};
        for (int c = 0; c < 6; ++c)
            MSFlexGrid1->setItem(fila - 1, c + 1,
                                 new QTableWidgetItem(Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(campos[c])))));
    }
    db.CierraRecordset(rs);
}
