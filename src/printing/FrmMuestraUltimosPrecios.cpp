/*
 * A dialog that lists an article's last sales to an account and hands back the amount of the
 * chosen row. The constructor builds the widgets and reads no data, so the opener sets the three
 * keys and then calls Form_Load. Form_Load lays out the columns before it reads the rows, because
 * each row finds its cells through the key map that the layout fills. Accepting parses the amount
 * back from the text of the selected row.
 */
#include "printing/FrmMuestraUltimosPrecios.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "ui/appearance/ModEstilos.h"

// TOP 10 acts after the ORDER BY, so the newest ten lines come back, not ten arbitrary ones. It
// counts lines, not documents: an article that stands on three lines of one invoice takes three of
// the ten places. Lines with the same date come in no fixed order.
QString SentenciaUltimosPrecios(const QString& tc, const QString& idArticulo, const QString& cuenta) {
    DB_Dll& db = gDB();
    return QStringLiteral("SELECT TOP 10 a.TC, a.IDCOMPROBANTE, a.FECHA, a.CUENTA, a.NOMBRE AS RAZON_SOCIAL, b.IDUNIDAD, "
                          "b.CANTIDAD, b.IMPORTE_S_IVA, b.AlicIVA ") +
           QStringLiteral("FROM dbo.V_MV_Cpte a INNER JOIN dbo.V_MV_CpteInsumos b ON a.TC = b.TC AND a.IDCOMPROBANTE = "
                          "b.IDCOMPROBANTE ") +
           QStringLiteral("WHERE ((a.TC = ") + db.SQLValue(tc) + QStringLiteral(") AND (IDARTICULO = ") +
           db.SQLValue(Utilidades::AjustaLargo(idArticulo, 25)) + QStringLiteral(") AND CUENTA=") + db.SQLValue(cuenta) +
           QStringLiteral(") ORDER BY FECHA DESC");
}

FrmMuestraUltimosPrecios::FrmMuestraUltimosPrecios(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmMuestraUltimosPrecios"));
    setWindowTitle(QStringLiteral("Consulta ultimos Precios de VENTA"));
    // A fixed tool window: no minimise or maximise, not in the task bar.
    controles::FijaBorde(this, 4);
    setFixedSize(controles::Pixeles(7335), controles::Pixeles(3870));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    Image1->setPixmap(QPixmap(QStringLiteral(":/iconos/zelquor.png")).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblDescArticulo = new QLabel(QStringLiteral("..."), this);
    lblDescArticulo->setObjectName(QStringLiteral("lblDescArticulo"));
    lblDescArticulo->setAlignment(Qt::AlignCenter);
    QFont negrita = lblDescArticulo->font();
    negrita.setPointSize(12);
    negrita.setBold(true);
    lblDescArticulo->setFont(negrita);
    Label1 = new QLabel(QStringLiteral("(Ultimos 10 Precios de Venta de la cuenta seleccionada)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QPalette celeste = Label1->palette();
    // A VB colour holds blue in its high byte: 0xFF8080 is blue 255, green 128, red 128, a light
    // blue. Read as RGB it would come out pink.
    celeste.setColor(QPalette::WindowText, controles::ColorDeVB(0xFF8080));
    Label1->setPalette(celeste);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setAllColumnsShowFocus(true);
    // Otherwise the last column would stretch to the edge and ignore the width InicializaLst gives
    // it.
    ListView1->header()->setStretchLastSection(false);

    CmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    // Enter presses this button, and since CargarDatos selects the newest row, Enter alone accepts
    // the latest price.
    CmdAceptar->setDefault(true);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Image1, 0, Qt::AlignTop);
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(lblDescArticulo);
    titulos->addWidget(Label1);
    arriba->addLayout(titulos, 1);
    // As wide as the icon on the left, so the centred titles stay about the middle of the window.
    arriba->addSpacing(32);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch(1);
    abajo->addWidget(CmdAceptar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addWidget(ListView1, 1);
    l->addLayout(abajo);

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmMuestraUltimosPrecios::CmdAceptar_Click);
}

// The answers are reset first: if the window is closed without the button, pAceptar is still false
// and pImporte still zero.
void FrmMuestraUltimosPrecios::Form_Load() {
    pAceptar = false;
    pImporte = Currency{};
    Utilidades::CentraFormulario(this, 0);
    InicializaLst();
    CargarDatos(QString());
    AplicaEstiloFormulario(this, true);
}

void FrmMuestraUltimosPrecios::InicializaLst() {
    struct Columna {
        const char* clave;
        const char* titulo;
        int twips;
    };
    // The order here is the order on screen. Keys must be upper case, because Celda raises the key
    // it is given before looking it up. Widths are in twips, 1440 to the inch.
    static const Columna kColumnas[] = {
        {"FECHA", "Fecha", 1440}, {"COMPROBANTE", "Comprobante", 2200}, {"CANTIDAD", "Cantidad", 1200}, {"IMPORTE", "Importe sin iva", 1600}};
    ListView1->clear();
    columnas_.clear();
    QStringList titulos;
    for (const Columna& c : kColumnas) {
        // The number of titles so far is the column's index, so the key goes in before its title
        // is appended: FECHA gets 0, IMPORTE gets 3.
        columnas_.insert(QString::fromLatin1(c.clave), static_cast<int>(titulos.size()));
        titulos << QString::fromLatin1(c.titulo);
    }
    ListView1->setColumnCount(static_cast<int>(titulos.size()));
    ListView1->setHeaderLabels(titulos);
    for (int i = 0; i < static_cast<int>(std::size(kColumnas)); ++i)
        ListView1->setColumnWidth(i, controles::Pixeles(kColumnas[i].twips));
}

// A null row or an unknown key gives an empty text, never a cell of another column.
QString FrmMuestraUltimosPrecios::Celda(const QTreeWidgetItem* fila, const QString& clave) const {
    const int i = columnas_.value(clave.toUpper(), -1);
    return fila && i >= 0 ? fila->text(i) : QString();
}

void FrmMuestraUltimosPrecios::CargarDatos(const QString&) {
    DB_Dll& db = gDB();
    lblDescArticulo->setText(Utilidades::ValorCampoTexto(db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), pIdArticulo,
                                                                       QStringLiteral("DESCRIPCION"), QStringLiteral("IDARTICULO"),
                                                                       8, QString(), true, false)));
    QString sql = SentenciaUltimosPrecios(pTC, pIdArticulo, pCuenta);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    ListView1->clear();
    // The state is tested before Eof, so a recordset that did not open simply leaves the list
    // empty.
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        // Building the item on the tree appends it and gives the tree ownership, so the rows keep
        // the order of the query.
        auto* fila = new QTreeWidgetItem(ListView1);
        // A key missing from the map would yield 0 and overwrite the date, so the keys below must
        // match those in InicializaLst.
        const auto fija = [&](const char* clave, const QString& texto) { fila->setText(columnas_.value(QString::fromLatin1(clave)), texto); };
        fija("FECHA", rs.Texto(QStringLiteral("FECHA")));
        fija("COMPROBANTE", rs.Texto(QStringLiteral("TC")) + QStringLiteral(" - ") + rs.Texto(QStringLiteral("IDCOMPROBANTE")));
        fija("CANTIDAD", rs.Texto(QStringLiteral("Cantidad")));
        // This text is what CmdAceptar_Click turns back into an amount, so a change of its format
        // must remain readable for ValorMoneda.
        fija("IMPORTE", rs.Texto(QStringLiteral("Importe_S_IVA")));
    }
    db.CierraRecordset(rs);
    // The newest row stands selected, as a filled list shows it.
    if (QTreeWidgetItem* primera = ListView1->topLevelItem(0)) {
        ListView1->setCurrentItem(primera);
        primera->setSelected(true);
    }
}

// The dialog result is Accepted even with no row selected, as in an empty list, so the opener must
// test pAceptar before it uses pImporte.
void FrmMuestraUltimosPrecios::CmdAceptar_Click() {
    const QList<QTreeWidgetItem*> elegidas = ListView1->selectedItems();
    if (!elegidas.isEmpty()) {
        pImporte = Utilidades::ValorMoneda(Celda(elegidas.first(), QStringLiteral("IMPORTE")));
        pAceptar = true;
    } else {
        pAceptar = false;
    }
    accept();
}
