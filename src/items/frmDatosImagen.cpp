/*
 * Shows the sheet of one article in a single shared window: a two-column grid of data, stock and
 * offers, a picture and the notes. cargarArticulo drives it: it reads the article, adds the grid
 * lines, calls cargaStock, shades the rows, loads the picture and finally looks for offers.
 * UltimoArticulo stops the same article from being loaded twice in a row, and Inicializa clears it
 * to allow a reload. The grid's last row is kept open for the next line, and the code that adds or
 * formats lines counts on that.
 */
#include "items/frmDatosImagen.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <memory>

#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "items/info/Rt_ImgThumbs.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/Lanzador.h"
#include "routines/ModFormatos.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/formstate/ModParametrosForm.h"

namespace {

// The static is created empty on first use and owns the window.
std::unique_ptr<frmDatosImagen>& Unica() {
    static std::unique_ptr<frmDatosImagen> f;
    return f;
}

// The suite's stock-card viewer, started from the program folder.
const QColor kRayado(192, 192, 192);

QString Texto(const Recordset& rs, const char* campo) {
    return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(campo)));
}

}  // namespace

// Builds the window on the first call and again after Libera. A reference kept from before Libera
// is no longer valid.
frmDatosImagen& frmDatosImagen::Instancia() {
    if (!Unica()) Unica() = std::make_unique<frmDatosImagen>();
    return *Unica();
}
// Tests for the window without building it, which Instancia would do.
bool frmDatosImagen::Creada() { return Unica() != nullptr; }
// A widget must be destroyed while QApplication exists, so this has to run before the application
// object goes; otherwise the static would delete the window at program exit.
void frmDatosImagen::Libera() { Unica().reset(); }

// Qt::Window keeps this a window of its own even when it has a parent.
frmDatosImagen::frmDatosImagen(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDatosImagen"));
    setWindowTitle(QStringLiteral("Datos Articulos"));
    using controles::Pixeles;
    // Resizing here is harmless to the children still unset: Qt holds back the resize event of a
    // hidden widget until it is shown, and resizeEvent uses them without testing for null.
    resize(Pixeles(4485), Pixeles(7350));
    PicImagen = new QLabel(this);
    PicImagen->setObjectName(QStringLiteral("PicImagen"));
    PicImagen->setAlignment(Qt::AlignCenter);
    PicImagen->setFrameShape(QFrame::Box);
    // A QLabel has no double-click signal, so the filter catches that event and opens the picture.
    PicImagen->installEventFilter(this);
    cmdFichaStock = new QPushButton(QStringLiteral("Ficha de Stock"), this);
    cmdFichaStock->setObjectName(QStringLiteral("cmdFichaStock"));
    CmdVer = new QPushButton(QStringLiteral("Ver imagen"), this);
    CmdVer->setObjectName(QStringLiteral("CmdVer"));
    MSFlexGrid1 = new QTableWidget(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(Pixeles(255));
    TxtNotas = new QPlainTextEdit(this);
    TxtNotas->setObjectName(QStringLiteral("TxtNotas"));
    connect(cmdFichaStock, &QPushButton::clicked, this, [this] { cmdFichaStock_Click(); });
    connect(CmdVer, &QPushButton::clicked, this, [this] { CmdVer_Click(); });
    // Load: the picture folder, the saved window state and the theme; failures are skipped.
    EjecutaPasos({[this] { return CarpetaImagenes = Cfg(QStringLiteral("RutaImagenes")).trimmed(), true; },
                  [this] { return RecuperaParametrosForm(this), true; },
                  [this] { return AplicaEstiloFormulario(this, true, -1), true; }},
                 [](const ExcepcionBD&) { return DecisionPaso::Seguir; });
    ReiniciaGrilla();
}

frmDatosImagen::~frmDatosImagen() = default;

// Saves the window state before closing. Closing merely hides the window, since it is not set to
// delete itself; the instance lives until Libera.
void frmDatosImagen::closeEvent(QCloseEvent* e) {
    GrabaParametrosForm(this);
    QWidget::closeEvent(e);
}

// Sizes are worked out in twips and turned into pixels when applied. The picture takes 30 percent
// of the height, the grid 45 and the notes 25, with the button row between picture and grid.
void frmDatosImagen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    using controles::Pixeles;
    using controles::Twips;
    const double W = Twips(width()), H = Twips(height());
    if (W < 300 || H < 300) return;  // a tiny window keeps its layout
    const int ancho = Pixeles(W - 300);
    const int altoImagen = Pixeles(H * 30 / 100);
    // The picture stops growing at 4455 twips; in a wider window just the grid and the notes use
    // the extra width.
    PicImagen->setGeometry(0, 0, qMin(ancho, Pixeles(4455)), altoImagen);
    const int botones = altoImagen + Pixeles(20);
    cmdFichaStock->setGeometry(Pixeles(120), botones, Pixeles(2055), Pixeles(375));
    CmdVer->setGeometry(Pixeles(2280), botones, Pixeles(2055), Pixeles(375));
    const int topGrilla = botones + Pixeles(375);
    const int altoGrilla = Pixeles(H * 45 / 100);
    MSFlexGrid1->setGeometry(0, topGrilla, ancho, altoGrilla);
    TxtNotas->setGeometry(0, topGrilla + altoGrilla + Pixeles(20), ancho, Pixeles(H * 25 / 100));
    // A grid 4200 twips wide gets columns of 1900 and 2000. Halves round to the even number under
    // the default rounding mode: at 4185 twips the first column is 1892.5 and becomes 1892.
    // ReiniciaGrilla uses the same split, so change both together.
    MSFlexGrid1->setColumnWidth(1, Pixeles(std::nearbyint(Twips(ancho) / 2.0 - 200)));
    MSFlexGrid1->setColumnWidth(2, Pixeles(std::nearbyint(Twips(ancho) / 2.0 - 100)));
    // Picture1 keeps the picture as loaded, so each resize starts from it and not from an earlier
    // scaled copy.
    Escalar_Imagen(Picture1, *PicImagen);
}

bool frmDatosImagen::eventFilter(QObject* o, QEvent* e) {
    if (o == PicImagen && e->type() == QEvent::MouseButtonDblClick) CmdVer_Click();
    return QWidget::eventFilter(o, e);
}

// ---- grid ----

void frmDatosImagen::ReiniciaGrilla() {
    using controles::Pixeles;
    using controles::Twips;
    MSFlexGrid1->clear();
    MSFlexGrid1->setColumnCount(3);
    // Row 0 stays as a hidden fixed row and row 1 is the open row, so the first line written lands
    // in row 1.
    MSFlexGrid1->setRowCount(2);
    const int ancho = Twips(MSFlexGrid1->width());
    MSFlexGrid1->setColumnWidth(0, Pixeles(10));
    MSFlexGrid1->setColumnWidth(1, Pixeles(std::nearbyint(ancho / 2.0 - 200)));
    MSFlexGrid1->setColumnWidth(2, Pixeles(std::nearbyint(ancho / 2.0 - 100)));
    MSFlexGrid1->setRowHeight(0, 0);  // the fixed row holds nothing
}

// Called on its own, it leaves the open row blank and opens another below, which gives an empty
// separator line.
void frmDatosImagen::AgregaFila() { MSFlexGrid1->setRowCount(MSFlexGrid1->rowCount() + 1); }

// Fills the open row and then opens a new one, so the line just written is at rowCount() - 2
// afterwards. After a reset there are 2 rows: the first line goes to row 1 and the count becomes
// 3.
void frmDatosImagen::AgregaLinea(const QString& titulo, const QString& valor) {
    const int f = MSFlexGrid1->rowCount() - 1;
    auto* a = new QTableWidgetItem(titulo);
    auto* b = new QTableWidgetItem(valor);
    a->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MSFlexGrid1->setItem(f, 1, a);
    MSFlexGrid1->setItem(f, 2, b);
    AgregaFila();
}

// Cells that were not written have no item and read as empty text.
QString frmDatosImagen::Celda(int fila, int col) const {
    const QTableWidgetItem* i = MSFlexGrid1->item(fila, col);
    return i ? i->text() : QString();
}

// Counts the hidden first row and the open last one too: a grid with two lines answers 4.
int frmDatosImagen::Filas() const { return MSFlexGrid1->rowCount(); }

// ---- the sheet ----

void frmDatosImagen::Inicializa(const QWidget& entrada) {
    // Places the window just to the right of the entry window, at the top of the screen and with
    // the same height, keeping its own width.
    setGeometry(entrada.x() + entrada.width() + controles::Pixeles(20), 0, width(), entrada.height());
    update();
    ReiniciaGrilla();
    // Without this, asking for the article shown before would be taken as already loaded and the
    // sheet would stay empty.
    UltimoArticulo.clear();
    TxtNotas->clear();
    Picture1 = QPixmap();
}

void frmDatosImagen::cargarArticulo(const QString& IdArticulo, const QWidget* formulario, bool lValidacionfinal) {
    if (lValidacionfinal) return;
    // Case and outer spaces do not count, so ab1 after AB1 is the same article and is not read
    // again.
    if (UltimoArticulo.trimmed().compare(IdArticulo.trimmed(), Qt::CaseInsensitive) == 0) return;
    // Set before the blank test and before reading. A blank code therefore reaches ArticuloActual,
    // which the stock-card button checks, and a code that is not found is not searched again when
    // it is repeated.
    UltimoArticulo = ArticuloActual = IdArticulo;
    // A blank code leaves the previous grid and notes on screen.
    if (IdArticulo.trimmed().isEmpty()) return;
    TxtNotas->clear();
    ReiniciaGrilla();
    RutaImagenArticulo.clear();
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM VT_MA_ARTICULOS WHERE IDARTICULO=") +
                  db.SQLValue(Utilidades::AjustaLargo(IdArticulo, 25));
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // An article that is not found leaves the grid and notes empty, as they were cleared above.
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
        db.CierraRecordset(rs);
        return;
    }
    const QString unidad = Utilidades::ValorCampoTexto(
        db.DatosTabla(QStringLiteral("v_ta_unidad"), Texto(rs, "IdUnidad").trimmed(), QStringLiteral("Descripcion"),
                      QStringLiteral("idunidad")));
    RutaImagenArticulo = Texto(rs, "RutaImagen").trimmed();
    // Skips data the article does not have. The titles go through fromUtf8 because some of them
    // carry accents.
    const auto siHay = [this](const char* titulo, const QString& valor) {
        if (!valor.trimmed().isEmpty()) AgregaLinea(QString::fromUtf8(titulo), valor.trimmed());
    };
    siHay("Presentación", Texto(rs, "Presentacion"));
    siHay("Marca", Texto(rs, "descMarca"));
    siHay("Cod. Barra", Texto(rs, "codigobarra"));
    AgregaLinea(QStringLiteral("Cod. Prov."), Texto(rs, "CuentaProveedor").trimmed() + u' ' + Texto(rs, "descPRoveedor").trimmed());
    siHay("Ubicacion", Texto(rs, "ubicacion_habitual"));
    siHay("Ult.Cambio Costo", Texto(rs, "fhultimocosto"));
    AgregaLinea(QStringLiteral("Minimo / Maximo "),
                Texto(rs, "PuntoPedido") + QStringLiteral(" / ") + Texto(rs, "PuntoMaximo") + u' ' + unidad);
    if (!Texto(rs, "procedencia").trimmed().isEmpty()) AgregaLinea(QStringLiteral("Mas datos "), Texto(rs, "procedencia"));
    // This flag also decides, further down, whether offer prices are looked up at all.
    const bool oferta = Utilidades::ValorMoneda(Texto(rs, "stockoferta")) > Currency{};
    if (oferta) AgregaLinea(QStringLiteral("OFERTA HASTA AGOTAR"), Texto(rs, "stockoferta").trimmed());
    // The stock lines have to be in the grid before the shading below, which covers just the rows
    // that exist by then.
    cargaStock(IdArticulo);
    for (int f = 1; f < MSFlexGrid1->rowCount(); f += 2)
        for (int c = 1; c <= 2; ++c) {
            // Unwritten cells, such as those of the open row, have no item to colour, so one is
            // created first.
            if (!MSFlexGrid1->item(f, c)) MSFlexGrid1->setItem(f, c, new QTableWidgetItem);
            MSFlexGrid1->item(f, c)->setBackground(kRayado);
        }
    MostrarImagen(IdArticulo);
    const QString raya(52, u'-');
    const QString nl = QStringLiteral("\r\n");
    TxtNotas->setPlainText(Texto(rs, "Descripcion") + nl + Texto(rs, "Descripabrev") + nl + raya + nl + Texto(rs, "notas") + nl +
                           raya + nl + Texto(rs, "Observaciones") + nl + raya + nl);
    db.CierraRecordset(rs);
    // The article record is no longer needed here; the rest deals with offers and works from its
    // own recordset.
    if (!oferta) return;
    QString lista;
    bool hayCaja = false;
    // The price list comes from the first box of the calling form bound to IDLISTA. A box found
    // empty still counts as found: no message appears, and the offers are skipped below.
    if (formulario)
        for (const QLineEdit* c : formulario->findChildren<QLineEdit*>())
            if (controles::DataField(c).compare(QLatin1String("IDLISTA"), Qt::CaseInsensitive) == 0) {
                lista = c->text();
                hayCaja = true;
                break;
            }
    if (!hayCaja && formulario) {
        dlg::MsgBox(QStringLiteral("ERROR NO CODIFICADO, Campo Buscado: IDLISTA"), dlg::vbOKOnly,
                    QStringLiteral("AVISO AL PROGRAMADOR"));
        // The search answers element 0 when the field is missing: its text is the list.
        for (const QLineEdit* c : formulario->findChildren<QLineEdit*>())
            if (c->objectName() == u"txtfields" && controles::Indice(c) == 0) {
                lista = c->text();
                break;
            }
    }
    // Offer prices belong to a list, so without one there is nothing to look for.
    if (lista.trimmed().isEmpty()) return;
    const QDateTime desde = ObtieneFechaServidor();
    const QDateTime hasta = ObtieneFechaServidor();
    // An offer qualifies when it has started by the first date read and has not ended before the
    // second, for this list and article.
    sql = QStringLiteral("SELECT precio9,cantidadof2,PRECIO10,CantidadOf3,FhOfertaDesde,FhOfertaHasta,Precio5 FROM V_MA_PRECIOS "
                         "WHERE (FhOfertaDesde<=") +
          db.SQLValue(desde) + QStringLiteral(" and FhOfertaHasta>=") + db.SQLValue(hasta) +
          QStringLiteral(") AND IDLISTA=") + db.SQLValue(Utilidades::AjustaLargo(lista, 4)) +
          QStringLiteral(" AND IDARTICULO=") + db.SQLValue(Utilidades::AjustaLargo(IdArticulo, 25)) +
          QStringLiteral(" AND TIPOLISTA='V'");
    Recordset of;
    db.AbrirRecordset(sql, of, nullptr, 0, 1);
    if (of.State() == Recordset::adStateOpen && !of.Eof()) {
        // Leaves a blank row between the stock lines and the offers.
        AgregaFila();
        AgregaLinea(QStringLiteral("Ofertas disponibles"), QString());
        QFont negrita = MSFlexGrid1->font();
        negrita.setBold(true);
        // The heading is two below the row count because AgregaLinea has already opened the next
        // row. If it was written in row 9, the count is now 11.
        MSFlexGrid1->item(MSFlexGrid1->rowCount() - 2, 1)->setFont(negrita);
        AgregaLinea(QStringLiteral("Vigencia"), Texto(of, "fhofertadesde") + QStringLiteral(" a ") + Texto(of, "fhofertahasta"));
        AgregaFila();
        AgregaLinea(QStringLiteral("Precio Oferta"), Texto(of, "precio5"));
        // Each quantity goes with its own price column: cantidadof2 with precio9 and cantidadof3
        // with precio10.
        AgregaLinea(QStringLiteral("Más de ") + Texto(of, "cantidadof2"), Texto(of, "precio9"));
        AgregaLinea(QStringLiteral("Más de ") + Texto(of, "cantidadof3"), Texto(of, "precio10"));
    }
    db.CierraRecordset(of);
}

// Loads the thumbnail named after the article code, which is separate from the full picture opened
// by CmdVer_Click.
void frmDatosImagen::MostrarImagen(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return;
    QPixmap p;
    // The code names a file: never a path out of the thumbnails' folder.
    const QString nombre = NombreArchivoSeguro(codigo.trimmed());
    // The folder and thumbs3/ are joined without adding a separator, so the resolved folder has to
    // end in one.
    if (nombre.isEmpty() ||
        !p.load(ResuelveRutaImagen(CarpetaImagenes) + QStringLiteral("thumbs3/") + nombre + QStringLiteral(".bmp"))) {
        Picture1 = QPixmap();  // the drawn picture stays
        return;
    }
    Picture1 = p;
    Escalar_Imagen(Picture1, *PicImagen);
}

// The leading :: calls the free function of the same name; without it the method would call
// itself.
void frmDatosImagen::Escalar_Imagen(const QPixmap& Img1, QLabel& Destino) { ::Escalar_Imagen(Img1, Destino); }

// Adds the stock lines through a list of steps that share the locals by reference: the first two
// fill total, mostrados and totalPedidos, and the later ones show figures built on them. Their
// order therefore matters, and they have to run before this method returns.
void frmDatosImagen::cargaStock(const QString& codigo) {
    DB_Dll& db = gDB();
    Recordset rs;
    int mostrados = 0;
    double total = 0, pedidoDeposito = 0, totalPedidos = 0, disponible = 0;
    QString sufijo;
    const auto formato = [](double v) { return FmtMoneda(vb::CStr(v), -1, false, 0); };
    QList<std::function<bool()>> pasos;
    // Opens the recordset that the next step walks through and answers false when the article has
    // no stock rows. The nolock hint reads without waiting for other sessions, so uncommitted
    // changes can show up.
    pasos << [&] {
        QString sql = QStringLiteral("SELECT CantidadUd AS STOCK , iddeposito FROM STK_STOCK_UDKG with(nolock) WHERE IDARTICULO = ") +
                      db.SQLValue(Utilidades::AjustaLargo(codigo, 25)) + QStringLiteral(" order by iddeposito ");
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        return rs.State() == Recordset::adStateOpen && !rs.Eof();
    };
    pasos << [&] {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString stock = Texto(rs, "Stock").trimmed();
            const QString deposito = Texto(rs, "IdDeposito").trimmed();
            // A zero balance gets no line, but purchase orders for that warehouse are still added
            // below. Negative balances are shown and lower the total.
            if (Utilidades::ValorMoneda(stock) != Currency{}) {
                ++mostrados;
                AgregaLinea(QStringLiteral("Saldo Dep. ") + deposito, FmtMoneda(stock, -1, false, 0));
                // The addition is done in Currency and not in double, and the result is stored
                // back as double.
                total = (Currency::DesdeDouble(total) + Utilidades::ValorMoneda(stock)).ToDouble();
            }
            const QString unidad = Utilidades::ValorCampoTexto(
                db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), codigo, QStringLiteral("IDUNIDAD"), QStringLiteral("IDARTICULO")));
            pedidoDeposito = PedidoEnOtrasOCsxDeposito(unidad, codigo, deposito);
            totalPedidos += pedidoDeposito;
        }
        db.CierraRecordset(rs);
        return true;
    };
    pasos << [&] {
        // With one warehouse shown, the total would just repeat its line.
        if (mostrados > 1) AgregaLinea(QStringLiteral("Saldo Total"), formato(total));
        return true;
    };
    pasos << [&] {
        disponible = total;
        QString sql = QStringLiteral("select sum(pendiente) as pendiente from VT_V_MV_INSUMOS_NPPENDIENTEud  LEFT JOIN V_MV_CPTE  ON "
                                     "VT_V_MV_INSUMOS_NPPENDIENTEUD.TC = V_MV_CPTE.TC and VT_V_MV_INSUMOS_NPPENDIENTEUD.IDCOMPROBANTE "
                                     "= V_MV_CPTE.IDCOMPROBANTE where idarticulo = ") +
                      db.SQLValue(Utilidades::AjustaLargo(codigo.trimmed(), 25)) + QStringLiteral("  and V_MV_CPTE.FINALIZADA = 0");
        Recordset p;
        db.AbrirRecordset(sql, p, nullptr, 0, 1);
        // A SUM without matching rows still returns one row holding null, so testing for the end
        // of the recordset is not enough.
        if (p.State() == Recordset::adStateOpen && !p.Eof() && !p.Campo(QStringLiteral("pendiente")).isNull()) {
            const QString pendiente = Texto(p, "pendiente");
            AgregaLinea(QStringLiteral("Pedidos Pendientes."), pendiente);
            // With 15 in stock and 4 pending, 11 are available. With 3 and 8 the result is -5,
            // which the next step turns into 0.
            disponible = total - Utilidades::ValorDoble(pendiente);
        }
        db.CierraRecordset(p);
        return true;
    };
    pasos << [&] {
        if (disponible < 0) disponible = 0;
        // The row is noted before AgregaLinea, which moves the open row on; the bold font is then
        // set on the line just written.
        const int f = MSFlexGrid1->rowCount() - 1;
        AgregaLinea(QStringLiteral("Stock Disponible"), formato(disponible));
        QFont negrita = MSFlexGrid1->font();
        negrita.setBold(true);
        for (int c = 1; c <= 2; ++c) MSFlexGrid1->item(f, c)->setFont(negrita);
        return true;
    };
    pasos << [&] {
        // Sorting by delivery date downwards and taking one row gives the latest date among the
        // article's purchase orders.
        QString sql = QStringLiteral("SELECT TOP 1 dbo.C_MV_Cpte.FechaEntrega AS FECHA, dbo.C_MV_CpteInsumos.IDARTICULO, "
                                     "dbo.C_MV_Cpte.TC FROM dbo.C_MV_Cpte INNER JOIN") +
                      QStringLiteral(" dbo.C_MV_CpteInsumos ON dbo.C_MV_Cpte.TC = dbo.C_MV_CpteInsumos.TC AND "
                                     "dbo.C_MV_Cpte.IdComprobante = dbo.C_MV_CpteInsumos.IdComprobante And "
                                     "dbo.C_MV_Cpte.Cuenta = dbo.C_MV_CpteInsumos.Cuenta ") +
                      QStringLiteral("WHERE     (dbo.C_MV_Cpte.TC = N'OC') AND IDARTICULO=") +
                      db.SQLValue(Utilidades::AjustaLargo(codigo.trimmed(), 25)) + QStringLiteral(" ORDER BY FECHA DESC");
        Recordset oc;
        db.AbrirRecordset(sql, oc, nullptr, 0, 1);
        if (oc.State() == Recordset::adStateOpen && !oc.Eof()) sufijo = QStringLiteral(" | ") + Texto(oc, "fecha");
        db.CierraRecordset(oc);
        // The date is shown only beside a pending quantity. Comparing with zero works because
        // PedidoEnOtrasOCsxDeposito does not return negatives, so quantities cannot cancel each
        // other out.
        if (totalPedidos == 0) sufijo.clear();
        AgregaLinea(QStringLiteral("O.Compra Pendientes"), formato(totalPedidos) + sufijo);
        return true;
    };
    // A database error in a step goes to ManejaError, and the answer it gives decides how the run
    // continues.
    EjecutaPasos(pasos, [](const ExcepcionBD& e) {
        return DecisionDeRespuesta(
            ManejaError(ErrorPrograma{e.error.Number, e.error.Description, QStringLiteral("CargarStock")}, 18,
                        QStringLiteral("CargarStock")));
    });
}

// Answers the pending quantity in the unit asked for. If an order has 2 boxes of 12 pieces, with
// boxes as line unit and pieces as base unit, asking in boxes gives 2 and asking in pieces gives
// 24. A unit that matches neither gives 0.
double frmDatosImagen::PedidoEnOtrasOCsxDeposito(const QString& unidad, const QString& Articulo, const QString& Deposito) {
    DB_Dll& db = gDB();
    // The article goes first and the warehouse second, the order in which the handler registered
    // in RegistraPedidoPendienteOC reads them.
    QString sql = QStringLiteral("EXEC DBO.KV_OC_PENDIENTE ") + db.SQLValue(Utilidades::AjustaLargo(Articulo, 25)) +
                  QLatin1Char(',') + db.SQLValue(Utilidades::AjustaLargo(Deposito.trimmed(), 4));
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    double r = 0;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        const QString u = unidad.trimmed();
        // The line unit is tried first, so it wins when both units are the same.
        if (Texto(rs, "IdUnidad").trimmed().compare(u, Qt::CaseInsensitive) == 0)
            r = Utilidades::ValorDoble(Texto(rs, "SUMACANTIDAD"));
        else if (Texto(rs, "IdUnidadBase").trimmed().compare(u, Qt::CaseInsensitive) == 0)
            r = Utilidades::ValorDoble(Texto(rs, "SUMACANTIDADud"));
    }
    db.CierraRecordset(rs);
    // A negative sum counts as nothing pending.
    return r < 0 ? 0 : r;
}

void frmDatosImagen::cmdFichaStock_Click() {
    // ArticuloActual follows the last code passed to cargarArticulo, even a blank one, and a blank
    // one stops here with the message.
    if (ArticuloActual.trimmed().isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe seleccionar un articulo"), dlg::vbOKOnly, identidad::NombreProyecto());
        return;
    }
    QString ruta = QStringLiteral("SHELL:") + suite::kFichaStock;
    QString parametro;
    qint64 resultado = 0;
    // The article travels as a value of its own, never spliced into the session text.
    MenuExes(ruta, parametro, resultado, {{QStringLiteral("@IDARTICULO"), ArticuloActual}});
}

// Also reached by double-clicking the picture. It opens the path stored with the article and does
// nothing when there is none, even if a thumbnail is shown.
void frmDatosImagen::CmdVer_Click() {
    if (RutaImagenArticulo.isEmpty()) return;
    FrmImgNew visor(RutaImagenArticulo, this);
    dlg::MostrarModal(visor);
}

// Registers the handler that answers KV_OC_PENDIENTE, so it has to run before cargaStock executes
// that procedure on a connection that relies on it.
void RegistraPedidoPendienteOC() {
    Conexion::RegistraProcedimiento(
        QStringLiteral("KV_OC_PENDIENTE"), [](Conexion& c, const QList<ArgumentoProcedimiento>& argumentos) {
            // The query adds up one article in one warehouse, leaving out cancelled and finished
            // orders; a null in either mark counts as not set. The quantity to invoice is used
            // when present and the ordered one when it is null: null and 10 give 10, while 0 and
            // 10 give 0. Grouping means no row comes back without matching lines, which
            // PedidoEnOtrasOCsxDeposito reads as 0.
            DB_Dll& db = gDB();
            // Lines of open purchase orders still to be received, in the line unit and the base unit.
            return c.Execute(
                QStringLiteral("SELECT MAX(i.IDUNIDAD) AS IdUnidad, MAX(i.IDUNIDADBASE) AS IdUnidadBase, "
                               "SUM(COALESCE(i.CANTIDADAFACTURAR, i.CANTIDAD)) AS SUMACANTIDAD, "
                               "SUM(COALESCE(i.CANTIDADAFACTURARUD, i.CANTIDADUD, i.CANTIDAD)) AS SUMACANTIDADud "
                               "FROM C_MV_CPTEINSUMOS i INNER JOIN C_MV_CPTE c ON c.TC = i.TC AND c.IDCOMPROBANTE = "
                               "i.IDCOMPROBANTE AND c.CUENTA = i.CUENTA WHERE i.TC = 'OC' AND COALESCE(c.ANULADA, 0) = 0 "
                               "AND COALESCE(c.FINALIZADO, 0) = 0 AND i.IDARTICULO = ") +
                db.SQLValue(argumentos.value(0).valor.toString()) + QStringLiteral(" AND i.IDDEPOSITO = ") +
                db.SQLValue(argumentos.value(1).valor.toString()) + QStringLiteral(" GROUP BY i.IDARTICULO"));
        });
}
