// The detail panel of the article lookup screen (picture, notes, data labels, stock in every
// warehouse) and the similar articles shown under the list, with their pick into the selection.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include "items/lookup/FrmConsArticulos.h"
#include "items/lookup/ImagenesFicha.h"
#include "items/lookup/SimilaresArticulos.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"

namespace {

// A picture box shows its picture whole, as large as the box allows; a null one clears it.
void MuestraEnCaja(QLabel* caja, const QPixmap& imagen) {
    if (imagen.isNull()) {
        caja->clear();
        return;
    }
    // Before the layout gives the box a size its area can be empty, and scaling to an empty size
    // yields no picture. The minimum of 1 by 1 avoids that. A 200 by 100 picture in a box of 50 by
    // 50 becomes 50 by 25.
    const QSize lugar = caja->contentsRect().size().expandedTo(QSize(1, 1));
    caja->setPixmap(imagen.scaled(lugar, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// A grid laid out afresh: the heading row and one empty row, widths in twips, row 0 as captions.
void PreparaGrilla(FlexGrid& g, QTableView* vista, const QStringList& titulos, const QVector<int>& anchos) {
    // Row 1 is left empty on purpose: the loaders write to the last row and then add another.
    g.Clear();
    g.SetCols(int(titulos.size()));
    g.SetRows(2);
    for (int c = 0; c < titulos.size(); ++c) {
        g.SetTextMatrix(0, c, titulos[c]);
        g.SetColWidth(c, anchos.value(c));
        // A width of zero hides the column. A column without an entry in anchos reads as zero and
        // is hidden too.
        vista->setColumnHidden(c, anchos.value(c) <= 0);
        if (anchos.value(c) > 0) vista->setColumnWidth(c, controles::Pixeles(anchos.value(c)));
    }
}

}  // namespace

// Fills the panel for one article. The texts are emptied first, so an article that is not found
// leaves no notes or data of the previous one, and TxtOculto stays blank, which makes Lanza fall
// back to the selected row.
void FrmConsArticulos::MuestraFichaArticulo(const QString& codigo) {
    txtCatcantidad->setText(QStringLiteral("1"));
    TxtNotas->clear();
    lblDatos->clear();
    lblMasDatos->clear();
    lblMasdatos2->clear();
    TxtOculto->clear();
    // Purchases take precedence over stock, and a screen with neither flag counts as sales.
    const ficha::Uso uso = EsCompras ? ficha::Uso::Compras : EsStock ? ficha::Uso::Stock : ficha::Uso::Ventas;
    const bool catalogo = chkImagenes->isChecked();
    const ficha::DatosFicha f = ficha::MuestraFichaArticulo(codigo, uso, catalogo, rutaImagenes_);
    if (!f.encontrado) {
        PctImagen->clear();
        TxtNotas->clear();
    } else {
        TxtOculto->setText(f.oculto);
        if (f.conImagen) {
            // A missing or unreadable thumbnail clears the box: never the last article's picture.
            QLabel* caja = catalogo ? PctImagenCat : PctImagen;
            caja->setVisible(true);
            MuestraEnCaja(caja, ficha::CargaMiniatura(f.miniatura));
        } else {
            PctImagen->clear();
            PctImagenCat->clear();
        }
        LblDescripcion->setText(f.descripcion);
        TxtUnidad->setText(f.unidad);
        TxtNotas->setPlainText(f.notas);
        lblDatos->setText(f.datos);
        lblMasDatos->setText(f.masDatos);
        lblMasdatos2->setText(f.masDatos2);
    }
    // The stock grid is reloaded even when the article was not found, so it never goes on showing
    // the previous article's warehouses.
    CargarDepositosGrid(Utilidades::AjustaLargo(codigo, 25));
}

void FrmConsArticulos::CargarDepositosGrid(const QString& codigo) {
    FlexGrid& g = *MSFlexGrid3;
    PreparaGrilla(g, VistaGrilla3, similares::TitulosDepositos(), similares::AnchosDepositos());
    g.SetColAlignment(1, 1);  // left, centred vertically
    g.SetColAlignment(2, 6);  // right, top
    for (const similares::StockDeposito& d : similares::CargarDepositosGrid(codigo, *comunes_)) {
        // Fills the last row and then adds a fresh one. Three warehouses end as five rows:
        // captions, three filled and one empty.
        const int fila = g.Rows() - 1;
        g.SetTextMatrix(fila, 1, d.deposito);
        g.SetTextMatrix(fila, 2, d.stock);
        g.SetRows(g.Rows() + 1);
    }
}

void FrmConsArticulos::InicializaGridSimilares() {
    PreparaGrilla(*MSFlexGrid1, VistaGrilla1, similares::TitulosSimilares(), similares::AnchosSimilares());
}

void FrmConsArticulos::CargaArticulosSimilares(const QString& codigo) {
    // An empty code just clears the flag; the grid keeps its rows and no resize is made.
    if (codigo.isEmpty()) {
        TieneSimilares = false;
        return;
    }
    InicializaGridSimilares();
    // The default price column is stored in the member, so it also holds for later calls.
    if (jPrecio.isEmpty()) jPrecio = QStringLiteral("Precio1");
    similares::ParametrosSimilares p;
    p.columnaPrecio = jPrecio;
    p.recargo = porcRecargo_;
    p.lista = TextoCampo(QStringLiteral("LISTA"));
    const QVector<similares::Similar> filas = similares::CargaArticulosSimilares(codigo, p);
    // The former state tells whether the panel must be laid out again: without similar articles
    // now, a resize is needed only if there were some before.
    const bool antes = TieneSimilares;
    TieneSimilares = !filas.isEmpty();
    if (!TieneSimilares) {
        if (antes) Form_Resize();
        return;
    }
    Form_Resize();
    FlexGrid& g = *MSFlexGrid1;
    for (const similares::Similar& s : filas) {
        const int fila = g.Rows() - 1;
        // Leaves the grid's current row on the last article added.
        g.SetRow(fila);
        g.SetTextMatrix(fila, 1, s.idArticulo);
        g.SetTextMatrix(fila, 2, s.descripcion);
        g.SetTextMatrix(fila, 3, s.precio);
        g.SetTextMatrix(fila, 4, s.stock);
        g.SetRows(g.Rows() + 1);
    }
}

void FrmConsArticulos::MSFlexGrid1_DblClick() {
    // The caption row and the empty last row do not open the quantity frame.
    if (MSFlexGrid1->Row() < 1 || MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 1).trimmed().isEmpty()) return;
    MuestraCantidad(true);
}

void FrmConsArticulos::MSFlexGrid1_Enter() {
    // Only the caption row is turned away here. On the empty last row the frame opens, but
    // CmdAceptarCantidad_Click inserts nothing without a code.
    if (MSFlexGrid1->Row() < 1) return;
    MuestraCantidad(true);
}
