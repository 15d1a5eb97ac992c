// The layout of the line grids for a document type: captions, widths measured in the owner
// window's font, and the hidden columns that carry a line's data.
#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>

#include "access/Configuracion.h"
#include "platform/utilidades/Textos.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"

namespace {

// Resolves a document type to a system and from it rebuilds up to four grids, each of which may be
// null and is then skipped. Settings, the type code and the system are first reduced to a few
// flags, and the grid sections read those flags to choose captions and widths. A column is dropped
// from view by giving it width zero, so it stays addressable by number. Widths are set first and
// moved between columns afterwards, so the order of the statements within a grid section decides
// the final layout.
bool SI(const char* clave) { return EsSI(Cfg(QString::fromLatin1(clave)).trimmed()); }
bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

// The setting wins when it holds more than blanks, otherwise a built-in name is used.
// InicializaGrids compares the result with the running program's file name to guess the system of
// a type that has no row in V_TA_CPTE.
QString ClsCmnCptes::ProgramaMovimientosStock() {
    const QString nombre = Cfg(QStringLiteral("ProgramaMovimientosStock")).trimmed();
    return nombre.isEmpty() ? QStringLiteral("ZelquorStock") : nombre;
}

// Can be called again on grids already in use: each grid passed is cleared and cut back to its
// starting rows, so lines typed before are lost. The method is const and leaves its results only
// in the grids and edit boxes.
void ClsCmnCptes::InicializaGrids(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3, QLineEdit* txtEdit,
                                  QLineEdit* txtEdit2, QLineEdit* txtEdit3, const QWidget* Formulario, const QString& TC,
                                  FlexGrid* MSFlexGrid4) const {
    // Without an owner window the application's default font is measured, so the column widths
    // then follow that font rather than a form's.
    const QFontMetrics medida(Formulario ? Formulario->font() : QFont());
    const auto ancho = [&](const QString& t) { return controles::Twips(medida.horizontalAdvance(t)); };
    // Widths are thought of as a count of capital X characters: X(7) is the measured width of
    // "XXXXXXX" passed through controles::Twips. A form with a larger font therefore gets wider
    // columns with no change here.
    const auto X = [&](int n) { return ancho(QString(n, u'X')); };

    // 1. The type's system.
    DB_Dll& db = gDB();
    // The code is trimmed and then adjusted to length 4 before the lookup, the same treatment the
    // origin queries of this class give to a type code. A code sent in another shape could miss
    // its row and fall into the guess below.
    QString sql = QStringLiteral("SELECT Sistema FROM V_TA_CPTE with(nolock) WHERE CODIGO = ") +
                  db.SQLValue(Utilidades::AjustaLargo(TC.trimmed(), 4));
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    QString sistema;
    // No row means the type is unknown to the table, so the program that is running decides: the
    // stock program gives STOCK and any other gives Ventas. Compras can only come from the table.
    if (rs.Eof()) {
        sistema = identidad::NombreArchivoPrograma().compare(ProgramaMovimientosStock(), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("STOCK")
                      : QStringLiteral("Ventas");
    } else {
        sistema = rs.Texto(QStringLiteral("Sistema")).trimmed();
    }
    rs.Close();
    // The three flags ignore case and at most one is true. A row whose Sistema is blank or holds
    // another word leaves all three false, and the article grid then takes the branches for
    // documents that are not stock.
    const bool stock = Igual(sistema, "STOCK");
    const bool ventas = Igual(sistema, "VENTAS");
    const bool compras = Igual(sistema, "Compras");

    // 2, 3. Warehouse column and amounts.
    bool deposito = SI("PideDepositoEnCptes");
    // Type overrides run after the setting is read, so they win over it. OP hides amounts
    // unconditionally, OT hides them only when its own setting says so, and both OT and PR go
    // without the warehouse column whatever PideDepositoEnCptes holds.
    bool ocultaImportes = false;
    if (Igual(TC, "OP")) ocultaImportes = true;
    if (Igual(TC, "OT")) {
        ocultaImportes = SI("NoMostrarImportesEnOT");
        deposito = false;
    }
    if (Igual(TC, "PR")) deposito = false;

    const auto columna = [](FlexGrid* g, int c, const QString& titulo, int w) {
        g->SetTextMatrix(0, c, titulo);
        g->SetColWidth(c, w);
    };
    // Writes a caption even though the column has no width, so the header row still tells what
    // each data column carries.
    const auto oculta = [&](FlexGrid* g, int c, const char* titulo) { columna(g, c, QString::fromUtf8(titulo), 0); };
    // Adds the width of each source column to the destination and then zeroes the source, so the
    // grid's total width does not change. The sources must already have their final widths: a
    // width set on them later would bring the column back into view.
    const auto pasaA = [](FlexGrid* g, int destino, std::initializer_list<int> origenes) {
        for (int c : origenes) {
            g->SetColWidth(destino, g->ColWidth(destino) + g->ColWidth(c));
            g->SetColWidth(c, 0);
        }
    };

    // 4. Tasks.
    if (FlexGrid* g = MSFlexGrid1) {
        g->Clear();
        // Row 0 holds the captions written by columna, which leaves row 1 as the single empty line
        // to start with.
        g->SetRows(2);
        g->SetCols(ColTarea::Cantidad_Columnas);
        columna(g, ColTarea::Codigo, QStringLiteral("Codigo"), X(7));
        columna(g, ColTarea::Descripcion, QStringLiteral("Descripcion"), X(37));
        columna(g, ColTarea::Cantidad, QStringLiteral("Cantidad"), X(7));
        columna(g, ColTarea::Importe, QStringLiteral("Importe"), X(11));
        columna(g, ColTarea::Total, QStringLiteral("Total"), X(11));
        g->SetColAlignment(ColTarea::Descripcion, FlexGrid::flexAlignLeftCenter);
        // With both amounts hidden the description grows from 37 characters to 37 + 11 + 11 = 59.
        // For OT the quantity goes too, which makes 59 + 7 = 66.
        if (ocultaImportes) pasaA(g, ColTarea::Descripcion, {ColTarea::Importe, ColTarea::Total});
        if (ocultaImportes && Igual(TC.trimmed(), "OT")) pasaA(g, ColTarea::Descripcion, {ColTarea::Cantidad});
        // These columns are addressed by plain number, so the table must be kept in step with the
        // ColTarea numbering. A column added to the grid and not listed here would stay at
        // whatever width a new column gets.
        const struct {
            int c;
            const char* t;
        } ocultas[] = {{6, "ImporteSinIVA"}, {7, "AuxObservAdic"}, {5, "AuxEsExento"}, {8, "AuxFechaInicio"},
                       {9, "AuxFechaFin"}, {10, "AuxIdTecnico"}, {11, "CodigoOriginal"}, {12, "AuxFechaREALInicio"},
                       {13, "AuxFechaREALFin"}, {14, "AuxCuentaContable"}, {15, "Prioridad"}, {16, "Usuario"},
                       {23, "AuxTasaIVA"}, {17, "AuxFhPresentacion"}, {18, "AuxFhEmision"}, {19, "AuxNroExp"},
                       {20, "AuxFhEntrega"},
                       // No fixed use: hidden rather than left at a new column's width.
                       {21, ""}, {22, ""}};
        for (const auto& o : ocultas) oculta(g, o.c, o.t);
        if (txtEdit) txtEdit->hide();
    }

    // 5. The article-code caption.
    QString nombreArticulos = Cfg(QStringLiteral("NombreArticulos")).trimmed();
    // A blank setting would leave the code column without a heading, so "Codigo" stands in before
    // the name is passed through NombrePropio.
    if (nombreArticulos.isEmpty()) nombreArticulos = QStringLiteral("Codigo");
    nombreArticulos = NombrePropio(nombreArticulos);

    // 6. Articles.
    if (FlexGrid* g = MSFlexGrid2) {
        g->Clear();
        g->SetFontSize(10);
        g->SetRows(2);
        g->SetCols(ColArt::Cantidad_Columnas);
        // Resets the alignment of every column first. The left alignment of the code and
        // description has to be set after this loop, or it would be overwritten.
        for (int c = 0; c < g->Cols(); ++c) g->SetColAlignment(c, FlexGrid::flexAlignGeneral);
        columna(g, ColArt::Codigo, nombreArticulos, X(15));
        g->SetColAlignment(ColArt::Codigo, FlexGrid::flexAlignLeftCenter);
        columna(g, ColArt::Descripcion, QStringLiteral("Descripcion"), stock ? X(39) : X(29));
        g->SetColAlignment(ColArt::Descripcion, FlexGrid::flexAlignLeftCenter);
        columna(g, ColArt::Lista, QStringLiteral("Lista"), 0);
        // The list column is paid for by its neighbours: 1 character from the code and 3 from the
        // description give its 4, so the row keeps its width. Only sales documents get it.
        if (SI("V_ListaPreciosPorItemArticulos") && ventas) {
            g->SetColWidth(ColArt::Codigo, g->ColWidth(ColArt::Codigo) - X(1));
            g->SetColWidth(ColArt::Descripcion, g->ColWidth(ColArt::Descripcion) - X(3));
            g->SetColWidth(ColArt::Lista, X(4));
        }
        columna(g, ColArt::Unidad, QStringLiteral("UD"), X(4));
        columna(g, ColArt::ImporteLista, QStringLiteral("Imp. Lista"), 0);
        columna(g, ColArt::PorcDtoFila, QStringLiteral("% Dto."), 0);
        columna(g, ColArt::Cantidad, QStringLiteral("Cant."), X(6));
        // Both equivalence columns start closed and without a caption; they are named and opened
        // only when ConfirmaUDEquiv is on.
        g->SetColWidth(ColArt::UnidadEquiv, 0);
        g->SetColWidth(ColArt::CantidadEquiv, 0);
        if (SI("ConfirmaUDEquiv")) {
            columna(g, ColArt::UnidadEquiv, QStringLiteral("UDEquiv"), X(7));
            columna(g, ColArt::CantidadEquiv, QStringLiteral("Cant. Equiv"), X(9));
        }
        columna(g, ColArt::Deposito, QStringLiteral("Dep."), deposito ? X(4) : 0);
        // The delivered column needs both the counter-delivery flag and one of the types FC, FP or
        // RM. For the others it exists with width zero.
        const bool mostrador = EntregadoMostrador() && (Igual(TC, "FC") || Igual(TC, "FP") || Igual(TC, "RM"));
        columna(g, ColArt::Entregado, QStringLiteral("Entregado"), mostrador ? X(8) : 0);
        columna(g, ColArt::Importe, QStringLiteral("Importe"), X(11));
        if (!stock) {
            columna(g, ColArt::PorcDto, QStringLiteral("% Dto."), 0);
            // Opens the discount column with 5 characters taken from the amount (1), the code (1)
            // and the description (3). If the list column was opened as well, the code ends at 15
            // - 1 - 1 = 13 and the description at 29 - 3 - 3 = 23.
            const auto dtoPorArticulo = [&] {
                g->SetColWidth(ColArt::Importe, g->ColWidth(ColArt::Importe) - X(1));
                g->SetColWidth(ColArt::Codigo, g->ColWidth(ColArt::Codigo) - X(1));
                g->SetColWidth(ColArt::Descripcion, g->ColWidth(ColArt::Descripcion) - X(3));
                g->SetColWidth(ColArt::PorcDto, X(5));
            };
            // Sales and purchases have separate settings. As a document belongs to one system, the
            // width is taken from the neighbours once at most.
            if (SI("V_DescuentoPorArticulos") && Igual(sistema, "Ventas")) dtoPorArticulo();
            if (compras && SI("ComprasDescuentoPorArticulo")) dtoPorArticulo();
        } else {
            columna(g, ColArt::PorcDto, QString(), 0);
        }
        columna(g, ColArt::Total, QStringLiteral("Total"), 0);
        if (stock) columna(g, ColArt::TotalFinal, QString(), 0);
        else columna(g, ColArt::TotalFinal, QStringLiteral("TOTAL"), X(10));
        // Has to follow the discount and TotalFinal widths, since it moves whatever those columns
        // hold by now. For a sale without list or discount columns the description becomes 29 + 11
        // + 10 = 50 characters, as Total is already at zero.
        if (ocultaImportes) pasaA(g, ColArt::Descripcion, {ColArt::Importe, ColArt::Total, ColArt::TotalFinal});
        oculta(g, ColArt::EsExento, "AuxEsExento");
        oculta(g, ColArt::PrecioSinIVA, "AuxPrecioSinIVA");
        if (!stock) {
            columna(g, ColArt::Impuestos, QStringLiteral("Impuestos"), X(10));
            columna(g, ColArt::ITC, QStringLiteral("ITC"), SI("TransporteCombustibles") ? X(10) : 0);
        } else {
            columna(g, ColArt::ITC, QString(), 0);
            columna(g, ColArt::Impuestos, QString(), 0);
        }
        oculta(g, ColArt::PideSerie, "AuxPideSerie");
        oculta(g, ColArt::PideLote, "AuxPidelote");
        for (int c : {ColArt::Perecedero, ColArt::PideTalle, ColArt::PideEquivalencia, ColArt::InsumosPorcentaje,
                      ColArt::MotivoStock, ColArt::PrecioOferta})
            oculta(g, c, "");
        // DVPE is the one type that shows the serial and lot columns to the user. In the others
        // the same two columns are hidden but still hold the lists that CuentaLotesEnGrilla reads.
        if (Igual(TC, "DVPE")) {
            columna(g, ColArt::NroSerie, QStringLiteral("Nro. Serie"), ancho(QStringLiteral("Nro. de Serie")));
            columna(g, ColArt::NroLote, QStringLiteral("Nro. Lote"), ancho(QStringLiteral("Nro. de Lote")));
        } else {
            oculta(g, ColArt::NroSerie, "AuxNroSerie");
            oculta(g, ColArt::NroLote, "AuxNroLote");
        }
        oculta(g, ColArt::RestoPorAplicar, "AuxRestoPorAplicar");
        // Stock documents show no amounts, so the description takes over the width of Importe less
        // 480. When the amounts were already folded in above, Importe is zero here and only the
        // 480 is taken off.
        if (stock) {
            g->SetColWidth(ColArt::Descripcion, g->ColWidth(ColArt::Descripcion) + g->ColWidth(ColArt::Importe) - 480);
            g->SetColWidth(ColArt::Descripcion, g->ColWidth(ColArt::Descripcion) + g->ColWidth(ColArt::Total));
            for (int c : {ColArt::Importe, ColArt::TasaIVA, ColArt::Total}) g->SetColWidth(c, 0);
            // The freed space also goes to the unit and the quantity: the unit grows from 4 to 8
            // characters and the quantity from 6 to 13.
            g->SetColWidth(ColArt::Unidad, g->ColWidth(ColArt::Unidad) + ancho(QStringLiteral("XXXX")));
            g->SetColWidth(ColArt::Cantidad, g->ColWidth(ColArt::Cantidad) + ancho(QStringLiteral("XXXXXXX")));
        }
        const struct {
            int c;
            const char* t;
        } ocultas14[] = {{28, "AuxRubroArticulo"}, {27, "AuxTipoArticulo"}, {29, "AuxListaConIVA"},
                         {30, "AuxPrecioConIVA"}, {31, "AuxCantidadInsumo"}, {32, "AuxImporteDescuentoArticulo"},
                         {33, "AuxTipoCoeficiente"}, {10, "AuxCoeficiente"}, {34, "AuxStockDisponible"},
                         {35, "AuxStockMinimo"}};
        for (const auto& o : ocultas14) oculta(g, o.c, o.t);
        columna(g, ColArt::TasaIVA, QStringLiteral("IVA"), X(10));
        // The tax rate column was just opened for all systems, which undoes the zero that stock
        // gave it earlier. This block must therefore stay after that line, or stock grids would
        // show an IVA column.
        if (stock) {
            columna(g, ColArt::TasaIVA, QString(), 0);
            columna(g, ColArt::Impuestos, QString(), 0);
        }
        oculta(g, 37, "AuxCpteOrigen");
        oculta(g, 38, "AuxIdCpteOrigen");
        oculta(g, 119, "AuxCodigoPercepcion");
        oculta(g, 39, "Lote_Origen");
        oculta(g, 40, "Lote_Aduana");
        for (int c : {41, 42}) oculta(g, c, "");
        for (int c = 44; c <= 64; ++c) oculta(g, c, "");
        for (int c : {71, 89, 90, 97}) oculta(g, c, "");
        columna(g, ColArt::CantBl, QStringLiteral("Bl/Pq"), ancho(QStringLiteral("XXXXX")));
        columna(g, ColArt::CodigoProveedor, QStringLiteral("Cod.Proveedor"), ancho(QStringLiteral("XXXXXXXXXXX")));
        for (int c : {65, 67, 68, 69, 72, 73, 70, 75, 74}) oculta(g, c, "");
        for (int c = 76; c <= 85; ++c) oculta(g, c, "");
        // Timber sales price by measure, so the price per unit takes the caption "Importe" and the
        // ordinary amount column is closed. PrecioOferta was hidden further up and is reopened
        // here as "ML/M2", so this block must come after that loop.
        if (ventas && gMaderera) {
            columna(g, ColArt::Espesor, QStringLiteral("Espesor"), ancho(QStringLiteral("XXXXXXX")));
            columna(g, ColArt::Ancho, QStringLiteral("Ancho"), ancho(QStringLiteral("XXXXXXX")));
            columna(g, ColArt::Coeficiente, QStringLiteral("Largo"), ancho(QStringLiteral("XXXXXXX")));
            columna(g, ColArt::UnidadPrecio, QStringLiteral("UDP"), ancho(QStringLiteral("XXXX")));
            columna(g, ColArt::ImporteUnidadPrecio, QStringLiteral("Importe"), ancho(QStringLiteral("XXXXXXXXX")));
            g->SetColWidth(ColArt::Importe, 0);
            columna(g, ColArt::PrecioOferta, QStringLiteral("ML/M2"), X(10));
        } else {
            for (int c : {ColArt::Espesor, ColArt::Ancho, ColArt::UnidadPrecio, ColArt::ImporteUnidadPrecio}) g->SetColWidth(c, 0);
        }
        const struct {
            int c;
            const char* t;
        } ocultas18[] = {{86, "PideMedidas"}, {87, "LargoAnt"}, {88, ""},          {91, "EnComodato"},
                         {92, "MKBaseFamilia"}, {93, "CodError"}, {94, "Moneda"}, {95, "Cotizacion"},
                         {98, "AuxSecuenciaOrigen"}, {99, "AuxRedondeoLinea"}, {101, "ColorDefault"},
                         {102, "SexoDefault"}, {103, ""}, {104, ""}, {105, ""}, {106, ""}};
        for (const auto& o : ocultas18) oculta(g, o.c, o.t);
        const struct {
            int c;
            const char* t;
        } compra[] = {{109, "Precio Proveedor"}, {107, "Descuentos"}, {108, "Recargos"}, {117, "Tot.Imp.Int"},
                      {118, "Tot.Sin Imp.Int"}};
        // The captions are written for every system, but only purchases give these columns width.
        // For a sale or a stock movement they are data columns like the rest.
        for (const auto& o : compra) columna(g, o.c, QString::fromUtf8(o.t), compras ? X(10) : 0);
        for (int c : {116, 110, 111, 112, 113, 114, 115}) oculta(g, c, "");
        // No column but the code may be wider than the grid shows.
        if (g->Width() > 400)
            for (int c = 1; c < g->Cols(); ++c)
                if (g->ColWidth(c) > g->Width() - 400) g->SetColWidth(c, g->Width() - 400);
        if (txtEdit2) txtEdit2->hide();
    }

    // 7. Other concepts.
    if (FlexGrid* g = MSFlexGrid3) {
        // This edit box is emptied and keeps its visibility, whereas the boxes of the first two
        // grids are hidden and keep their text.
        if (txtEdit3) txtEdit3->clear();
        g->Clear();
        g->SetRows(2);
        g->SetCols(ColOtro::Cantidad_Columnas);
        columna(g, ColOtro::Detalle, QStringLiteral("Detalle"), X(52));
        columna(g, ColOtro::ImporteSinIVA, QStringLiteral("Importe S/Iva"), X(8));
        columna(g, ColOtro::Importe, QStringLiteral("Importe"), X(8));
        columna(g, ColOtro::Cuenta, QStringLiteral("Cuenta"), 0);
        g->SetColAlignment(ColOtro::Detalle, FlexGrid::flexAlignLeftCenter);
        // With amounts hidden the detail column grows from 52 to 52 + 8 + 8 = 68 characters.
        if (ocultaImportes) pasaA(g, ColOtro::Detalle, {ColOtro::ImporteSinIVA, ColOtro::Importe});
        for (int c : {ColOtro::IdBono, ColOtro::TipoOrigen, ColOtro::EsRetencion}) oculta(g, c, "");
    }

    // 8. Control totals.
    if (FlexGrid* g = MSFlexGrid4) {
        g->Clear();
        // Unlike the line grids, this one has a fixed number of rows, given by ColTotal, because
        // it lists totals and does not grow with the document.
        g->SetRows(ColTotal::Cantidad_Filas);
        g->SetCols(ColTotal::Cantidad_Columnas);
        columna(g, ColTotal::Descripcion, QStringLiteral("Descripcion"), X(50));
        columna(g, ColTotal::CantidadItems, QStringLiteral("Cantidad ITEM'S"), X(15));
        columna(g, ColTotal::Cantidad, QStringLiteral("Cantidad"), X(10));
        g->SetColAlignment(ColTotal::Descripcion, FlexGrid::flexAlignLeftCenter);
    }
}
