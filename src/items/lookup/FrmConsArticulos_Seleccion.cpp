// The selection grid of the article lookup screen: its cell editor, the quantity frame, the
// insertion of an article, the checks of the screen's own fields and the lines kept aside.
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTreeView>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "items/lookup/BorradorModelos.h"
#include "items/lookup/FrmConsArticulos.h"
#include "items/lookup/ModeloResultados.h"
#include "lines/ClsCmnCptes.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModArticulos.h"
#include "routines/ModFormatos.h"
#include "routines/ModGrillas.h"
#include "stock/Saldos.h"
#include "ui/textbox/Dll_Texto.h"

namespace {
// Column positions in the selection grid. Further columns are addressed by plain numbers below,
// such as 19, 22, 23 and 43, so a change in the grid's layout has to be followed in both places.
constexpr int kColCodigo = 0, kColDescripcion = 1, kColUnidad = 5, kColDeposito = 6, kColCantidad = 8, kColTotal = 18;
// Turns a yes/no field into the grid's "-1" or "0". A field holding 1 or True gives "-1"; 0, False
// and blank give "0". ValidaArticulo compares against "-1", so these two texts must not change.
QString Bandera(const QVariant& v) {
    const QString t = Utilidades::ValorCampoTexto(Utilidades::ValorCampo(v)).trimmed();
    if (t.isEmpty()) return QStringLiteral("0");
    return vb::Val(t) != 0 || t.compare(u"true", Qt::CaseInsensitive) == 0 ? QStringLiteral("-1") : QStringLiteral("0");
}
QString Texto(const Recordset& rs, const char* n) {
    return Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QString::fromLatin1(n))));
}
}  // namespace

void FrmConsArticulos::InicializaGrids() {
    // The grid can be asked for before the screen has loaded; loading comes first so that the
    // controls used below are ready.
    if (!cargada_) Form_Load();
    comunes_->InicializaGrids(nullptr, MSFlexGrid2, nullptr, nullptr, txtEdit2, nullptr, this, QStringLiteral("IR"), nullptr);
    txtEdit2->hide();
    // Tells ObtieneArt that the grid was emptied after lines had been kept aside. Without this
    // mark the kept lines would not be added back.
    grillaVaciada_ = true;
    // The view does not follow the grid's widths by itself: each one is converted to pixels, and a
    // column of width zero is hidden.
    for (int c = 0; c < MSFlexGrid2->Cols(); ++c) {
        const int w = MSFlexGrid2->ColWidth(c);
        VistaGrilla2->setColumnHidden(c, w <= 0);
        if (w > 0) VistaGrilla2->setColumnWidth(c, controles::Pixeles(w));
    }
    // Row 0 holds the captions.
    VistaGrilla2->setRowHidden(0, false);
}

// ---- quantity frame ----

void FrmConsArticulos::MuestraCantidad(bool Similares) {
    // While the frame is open a second call does nothing; it would put the typed quantity back to
    // 1 and could switch the source of the article.
    if (FrmCantidad->isVisible()) return;
    TxtCantidad->setText(QStringLiteral("1"));
    similarTmp_.clear();
    // A non-empty similarTmp_ tells CmdAceptarCantidad_Click to take the article from the
    // similar-articles grid; empty means the main list.
    if (Similares) similarTmp_ = QStringLiteral("1");
    const int fila = FilaSeleccionada();
    // A similar article: its row of the similar-articles grid.
    if (Similares) LblDescripcion->setText(MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 2));
    if (!Similares && fila >= 0) {
        // The detail panel's part: the article pointed at, its unit.
        const QString codigo = modelo_->Fila(fila).codigo;
        LblDescripcion->setText(modelo_->Fila(fila).descripcion);
        // The unit is more than display: Insertar copies this box into the unit column of the new
        // line.
        TxtUnidad->setText(Utilidades::ValorCampoTexto(gDB().DatosTabla(QStringLiteral("V_MA_ARTICULOS"), codigo,
                                                                       QStringLiteral("IDUNIDAD"), QStringLiteral("IDARTICULO"),
                                                                       8, QString(), true, true))
                               .trimmed());
        // Makes Lanza open the sibling programs on this article as well.
        TxtOculto->setText(codigo);
    }
    FrmCantidad->show();
    TxtCantidad->setFocus();
    TxtCantidad->selectAll();
}

// Inserts the article the frame was opened for. A blank quantity closes the frame without
// inserting anything.
void FrmConsArticulos::CmdAceptarCantidad_Click() {
    if (!TxtCantidad->text().trimmed().isEmpty()) {
        if (!similarTmp_.isEmpty()) {
            similarTmp_.clear();
            const int fila = MSFlexGrid1->Row();
            const QString codigo = MSFlexGrid1->TextMatrix(fila, 1).trimmed();
            // Rules out the caption row and the empty row after the last similar article.
            if (fila >= 1 && !codigo.isEmpty()) {
                Insertar(codigo, false);
                // The cyan, bold code shows the clerk which similar articles have been picked.
                MSFlexGrid1->SetCellBackColor(fila, 1, Qt::cyan);
                MSFlexGrid1->SetCellFontBold(fila, 1, true);
            }
        } else {
            const int fila = FilaSeleccionada();
            if (fila >= 0) {
                const QString codigo = modelo_->Fila(fila).codigo;
                // The list entry is marked with the quantity as typed, so a 3 shows up as 3 beside
                // the article.
                modelo_->Marca(fila, TxtCantidad->text().trimmed());
                Insertar(codigo, false);
            }
        }
    }
    FrmCantidad->hide();
    FocoLista();
}

// Closes without inserting. A mark left in similarTmp_ does no harm, since the next opening of the
// frame sets it afresh.
void FrmConsArticulos::CmdCerrarCantidad_Click() {
    FrmCantidad->hide();
    FocoLista();
}

// ---- insertion ----

void FrmConsArticulos::Insertar(const QString& ID, bool esCatalogo) {
    // Adds one line for an article to the selection grid. A blank or unknown code returns without
    // touching the grid, and ObtieneArt relies on that: it compares the number of rows to learn
    // whether a line was added.
    if (ID.trimmed().isEmpty()) return;
    DB_Dll& db = gDB();
    Recordset rs;
    // The code is fitted to 25 characters before it is compared with the key, as it is for the
    // other lookups by article.
    QString sql = QStringLiteral("select * from v_ma_articulos where idarticulo = ") + db.SQLValue(Utilidades::AjustaLargo(ID, 25));
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
        db.CierraRecordset(rs);
        return;
    }
    const QString codigo = Texto(rs, "IdArticulo").trimmed();
    const QString descripcion = Texto(rs, "Descripcion").trimmed();
    db.CierraRecordset(rs);
    // The catalogue view adds with its own quantity box.
    const QString textoCantidad = esCatalogo ? txtCatcantidad->text().trimmed() : TxtCantidad->text();
    const Currency cantidad = Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(Utilidades::ValorCampo(textoCantidad)));
    // The article is read again by the code just found, and this second record supplies the
    // columns below. The first one was closed above so that rs could be reused.
    sql = QStringLiteral("SELECT * FROM V_MA_ARTICULOS with(nolock) WHERE IDARTICULO = ") +
          db.SQLValue(Utilidades::AjustaLargo(codigo, 25));
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
        db.CierraRecordset(rs);
        return;
    }
    FlexGrid& g = *MSFlexGrid2;
    int fila = g.Rows() - 1;
    // The last row is used if its code cell is empty; otherwise a row is added. With captions and
    // one empty row the line goes to row 1. A grid with nothing but captions gets its first row
    // here.
    if (fila < 1 || !g.TextMatrix(fila, kColCodigo).isEmpty()) {
        g.SetRows(g.Rows() + 1);
        fila = g.Rows() - 1;
    }
    g.SetRow(fila);
    txtEdit2->setText(codigo);
    g.SetTextMatrix(fila, kColCodigo, codigo);
    g.SetTextMatrix(fila, kColDescripcion, descripcion);
    g.SetTextMatrix(fila, kColCantidad, cantidad.ToString());
    g.SetTextMatrix(fila, kColDescripcion, Texto(rs, "Descripcion").trimmed());
    // The unit comes from the detail panel and not from the record, so the panel has to show the
    // same article when this runs.
    g.SetTextMatrix(fila, kColUnidad, TxtUnidad->text());
    g.SetTextMatrix(fila, 43, Texto(rs, "Impuestos"));
    g.SetTextMatrix(fila, 19, Bandera(rs.Campo(QStringLiteral("Exento"))));
    g.SetTextMatrix(fila, 22, Bandera(rs.Campo(QStringLiteral("UsaSerie"))));
    g.SetTextMatrix(fila, 23, Bandera(rs.Campo(QStringLiteral("UsaLote"))));
    g.SetTextMatrix(fila, 49, Bandera(rs.Campo(QStringLiteral("Perecedero"))));
    g.SetTextMatrix(fila, 64, Bandera(rs.Campo(QStringLiteral("UsaTalle"))));
    g.SetTextMatrix(fila, 71, Bandera(rs.Campo(QStringLiteral("InsumosPorPorcentaje"))));
    db.CierraRecordset(rs);
    // Restores the empty row at the end. The new line is therefore at Rows() - 2, which is where
    // ObtieneArt writes the quantity.
    g.SetRows(g.Rows() + 1);
}

// Puts a quantity that came with the code into the current row. Zero means none came, and the cell
// keeps what it has.
void FrmConsArticulos::EspecialPDV(double Cantidad) {
    if (Cantidad == 0) return;
    MSFlexGrid2->SetTextMatrix(MSFlexGrid2->Row(), kColCantidad, QString::number(Cantidad));
}

bool FrmConsArticulos::ExisteEnBorrador(const QString& IdArticulo) const {
    return borrador::ExisteEnBorrador(*MSFlexGrid2, IdArticulo);
}

// ---- totals ----

Currency FrmConsArticulos::ObtieneImporte() const {
    Currency t;
    // Starts at row 1 because row 0 holds the captions.
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r) t += Utilidades::ValorMoneda(MSFlexGrid2->TextMatrix(r, kColTotal));
    return t;
}

// Items counts the lines with a quantity other than zero, while TotCantidades adds the quantities
// up. Lines with 2, 0 and 3 give 2 items and a total of 5.
void FrmConsArticulos::ObtieneTotales(Currency& Items, Currency& TotCantidades) const {
    Items = Currency{};
    TotCantidades = Currency{};
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
        const Currency c = Utilidades::ValorMoneda(MSFlexGrid2->TextMatrix(r, kColCantidad));
        TotCantidades += c;
        if (c != Currency{}) Items += Currency::DesdeEntero(1);
    }
}

// ---- lines kept aside while a saved model loads ----

void FrmConsArticulos::ObtieneArt(bool Obtiene) {
    // Called with true before a model lookup and with false after it. Only code and quantity are
    // kept; the rest of each line is filled anew by Insertar.
    if (Obtiene) {
        // From here on, a true value means that InicializaGrids ran after the copies were made.
        grillaVaciada_ = false;
        guardadosCodigos_.clear();
        guardadosCantidades_.clear();
        // Stops before the last row, which is the empty one: with four rows, rows 1 and 2 are
        // read.
        for (int r = 1; r <= MSFlexGrid2->Rows() - 2; ++r) {
            const QString codigo = MSFlexGrid2->TextMatrix(r, kColCodigo);
            // Skipping a row skips it in both lists, so that position k means the same line in
            // each.
            if (codigo.isEmpty()) continue;
            guardadosCodigos_ << codigo;
            guardadosCantidades_ << MSFlexGrid2->TextMatrix(r, kColCantidad);
        }
        return;
    }
    if (guardadosCodigos_.isEmpty()) return;
    // Added back once, after the lookup that kept them, and only when a model took the grid's
    // place: a later lookup, or one that loaded nothing, adds nothing twice.
    const QStringList codigos = std::exchange(guardadosCodigos_, {});
    const QStringList cantidades = std::exchange(guardadosCantidades_, {});
    // The grid was never emptied, so its lines are still there and the copies, already taken out
    // of the members, are dropped.
    if (!grillaVaciada_) return;
    for (int k = 0; k < codigos.size(); ++k) {
        const int antes = MSFlexGrid2->Rows();
        Insertar(codigos[k], false);
        // Insertar gave the line the quantity standing in the quantity box, so the kept one
        // replaces it. With five rows after the insertion the line is row 3. An unchanged row
        // count means the article was not found and there is nothing to correct.
        if (MSFlexGrid2->Rows() != antes) MSFlexGrid2->SetTextMatrix(MSFlexGrid2->Rows() - 2, kColCantidad, cantidades[k]);
    }
}

// ---- cell editor ----

void FrmConsArticulos::MsflexGridEdt(int KeyAscii) {
    // Opens the editor over the grid's current cell. Callers set the row and column first.
    FlexGrid& g = *MSFlexGrid2;
    const int col = g.Col();
    const int fila = g.Row();
    if (fila < 1) return;
    // These columns cannot be typed in. Among them are the description, the total and the taxes,
    // which the program fills from the article or works out.
    if (col == 1 || col == 14 || col == 17 || col == 18 || col == 43) return;
    // A quantity needs an article on the line first.
    if (col == kColCantidad && g.TextMatrix(fila, kColCodigo).trimmed().isEmpty()) return;
    // A character above 32 replaces the cell's content, so 53 starts the editor with "5". Codes
    // from 0 to 32, such as the 32 sent by a double click, keep the present text for changing.
    if (KeyAscii < 0 || KeyAscii > 32) {
        txtEdit2->setText(QString(QChar(KeyAscii)));
    } else {
        txtEdit2->setText(g.TextMatrix(fila, col));
    }
    txtEdit2->setCursorPosition(int(txtEdit2->text().size()));
    ColocaEditor();
    comunes_->TextPropiedades(txtEdit2, col);
    double stock = 0;
    // Looks up the stock for the line's warehouse, article and unit as the editor opens, and
    // leaves it in column 34.
    ControlStock(g.TextMatrix(fila, kColDeposito).trimmed(), g.TextMatrix(fila, kColCodigo).trimmed(),
                 g.TextMatrix(fila, kColUnidad).trimmed(), stock);
    g.SetTextMatrix(fila, 34, QString::number(stock));
    ultimoTexto_ = txtEdit2;
    txtEdit2->setFocus();
}

void FrmConsArticulos::ColocaEditor() {
    const QModelIndex i = MSFlexGrid2->index(MSFlexGrid2->Row(), MSFlexGrid2->Col());
    // Scrolling comes first: the rectangle is measured at the present scroll position, so taken
    // earlier it could lie outside the view or over another cell.
    VistaGrilla2->scrollTo(i);
    txtEdit2->setGeometry(VistaGrilla2->visualRect(i));
    txtEdit2->show();
    txtEdit2->raise();
}

// Writes the editor's text to the grid's current cell and hides the editor. It must run before the
// row or column changes. A hidden editor is not written, since its old text would overwrite the
// cell; Qt also reports it as not visible while the window is hidden.
void FrmConsArticulos::ConfirmaEditor() {
    comunes_->TextPropiedades(txtEdit2, MSFlexGrid2->Col());
    if (!txtEdit2->isVisible()) return;
    MSFlexGrid2->SetTextMatrix(MSFlexGrid2->Row(), MSFlexGrid2->Col(), txtEdit2->text());
    txtEdit2->hide();
}

void FrmConsArticulos::SiguienteLinea() {
    FlexGrid& g = *MSFlexGrid2;
    // On the last row a new one is added, so that the step below has somewhere to go.
    if (g.Row() >= g.Rows() - 1) g.SetRows(g.Rows() + 1);
    g.SetRow(g.Row() + 1);
    g.SetCol(kColCodigo);
}

// Leaves the edited cell and moves the grid's position for Enter (13), up (38) or down (40).
void FrmConsArticulos::EditKeyCode(int KeyCode) {
    FlexGrid& g = *MSFlexGrid2;
    // The grid takes the focus back, which writes the editor's text into the cell first.
    ConfirmaEditor();
    VistaGrilla2->setFocus();
    // Pending events are handled while the row and column still point at the edited cell.
    QCoreApplication::processEvents();
    if (KeyCode == 13) {
        // Enter goes from the code straight to the quantity, and from the quantity or the total to
        // the code of the next line. From any other column it moves one to the right, for example
        // from 5 to 6.
        if (g.Col() == kColCantidad || g.Col() == kColTotal) SiguienteLinea();
        else if (g.Col() == kColCodigo) g.SetCol(kColCantidad);
        else g.SetCol(g.Col() + 1);
    } else if (KeyCode == 38) {
        // Row 1 is the upper limit, as row 0 holds the captions.
        if (g.Row() > 1) g.SetRow(g.Row() - 1);
    } else if (KeyCode == 40) {
        // Down stops at the last row; adding rows is left to Enter.
        if (g.Row() < g.Rows() - 1) {
            g.SetRow(g.Row() + 1);
            g.SetCol(kColCodigo);
        }
    }
    // The view has to follow, because the next key typed in it copies the view's current cell back
    // to the grid and would undo the move.
    VistaGrilla2->setCurrentIndex(g.index(g.Row(), g.Col()));
}

// ---- field checks ----

void FrmConsArticulos::Validar() {
    // Checks the three boxes without any key being pressed; each one is the lookup's target while
    // its turn lasts.
    for (int i : {7, 3, 8}) {
        ultimoTexto_ = txtFields(i);
        CampoValida(txtFields(i));
    }
}

// Chooses the check from the box's DataField. ErrorEnCampo starts as false and ends as true if the
// value is rejected, and CajaTecla reads it to decide whether to move on. A null box or an unknown
// field passes.
void FrmConsArticulos::CampoValida(QLineEdit* texto) {
    ErrorEnCampo = false;
    if (!texto) return;
    DB_Dll& db = gDB();
    const QString valor = texto->text().trimmed();
    const QString campo = controles::DataField(texto).toUpper();
    QString mensaje;
    // The name of a saved model loads its lines into the grid. A name that is not stored is left
    // as typed, with no message.
    if (campo == u"NOMBRE") {
        if (db.ExisteEnTabla(QStringLiteral("V_CPTES_MODELO_CAB"), valor, QStringLiteral("nombre"))) {
            texto->setText(valor);
            // Each stored code goes through the code cell's own check, as if typed.
            const auto valida = [this](int fila) {
                // Row and column are set first because ValidaArticulo fills the grid's current
                // row, and the editor is prepared for the code column because the check is chosen
                // by the box's DataField.
                MSFlexGrid2->SetRow(fila);
                MSFlexGrid2->SetCol(kColCodigo);
                comunes_->TextPropiedades(txtEdit2, kColCodigo);
                txtEdit2->setText(MSFlexGrid2->TextMatrix(fila, kColCodigo));
                CampoValida(txtEdit2);
                return !ErrorEnCampo;
            };
            // The loader receives InicializaGrids to empty the grid, and that call also sets the
            // mark ObtieneArt tests afterwards.
            const borrador::Cargado c = borrador::AsignarDatos2(*MSFlexGrid2, valor, valida, [this] { InicializaGrids(); });
            // A code rejected inside the model must not count as an error of the name box.
            ErrorEnCampo = false;
            // The screen keeps an empty row after the last line: insertion and the kept lines
            // write there.
            if (!MSFlexGrid2->TextMatrix(MSFlexGrid2->Rows() - 1, kColCodigo).trimmed().isEmpty())
                MSFlexGrid2->SetRows(MSFlexGrid2->Rows() + 1);
            if (c.encontrado) {
                txtFields(9)->setText(c.nombre);
                txtFields(10)->setText(c.detalle);
            }
        }
    } else if (campo == u"LISTA") {
        // Cleared first, so a blank or unknown list does not keep the previous list's name. Blank
        // is accepted.
        LblDescLPrecios->clear();
        if (!valor.isEmpty()) {
            Recordset rs;
            if (db.ExisteEnTabla(controles::Tag(texto), valor, QStringLiteral("idlista"), &rs))
                LblDescLPrecios->setText(Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("Nombre")))));
            else
                mensaje = QStringLiteral("Codigo de Lista inexistente!!!");
            db.CierraRecordset(rs);
        }
    } else if (campo == u"CLASE") {
        // The class name is a setting whose key ends in the value: class 3 reads NOM_PCLASE3.
        LblDescClasePrecio->setText(Cfg(QStringLiteral("NOM_PCLASE") + valor));
        if (!valor.isEmpty()) {
            const double v = Utilidades::ValorMoneda(valor).ToDouble();
            // Classes from 0 to 8 are accepted, so 9 gives the message. A blank value skips the
            // test.
            if (v < 0 || v > 8) mensaje = QStringLiteral("Codigo de Lista inexistente!!!");
        }
    } else if (campo == u"CVENTA") {
        LblDescCondicionVenta->clear();
        // The surcharge returns to zero before the lookup, because CargaArticulosSimilares uses it
        // and an unknown or blank condition must not leave the former one in force.
        porcRecargo_ = 0;
        if (!valor.isEmpty()) {
            Recordset rs;
            if (db.ExisteEnTabla(controles::Tag(texto), valor, QStringLiteral("IDCOND_CPRA_VTA"), &rs)) {
                const QString recargo = Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("porcrecargo"))));
                LblDescCondicionVenta->setText(
                    Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("Descripcion")))).trimmed() +
                    QStringLiteral(" (Recargo: ") + recargo + QStringLiteral(")"));
                porcRecargo_ = Utilidades::ValorMoneda(recargo).ToDouble();
            } else {
                mensaje = QStringLiteral("Codigo de Lista inexistente!!!");
            }
            db.CierraRecordset(rs);
        }
    } else if (campo == u"IDARTICULO") {
        // This check reports its own errors, so the common message below is skipped.
        ValidaArticulo(texto);
        return;
    }
    if (!mensaje.isEmpty()) {
        ErrorEnCampo = true;
        dlg::MsgBox(mensaje, dlg::vbInformation, QStringLiteral("Aviso al operador..."));
        texto->setFocus();
    }
}

// Checks the code typed and fills the grid's current row from the article. The record stays open
// while the columns are filled and has to be closed on every way out.
void FrmConsArticulos::ValidaArticulo(QLineEdit* texto) {
    FlexGrid& g = *MSFlexGrid2;
    const int fila = g.Row();
    QString codigo = texto->text().trimmed();
    // An emptied code blanks the line and is no error, so the cursor may move on.
    if (codigo.isEmpty()) {
        BlanqueaFilaGrilla(g, fila, 1);
        return;
    }
    Recordset rs;
    const ArticuloBuscado buscado = BuscaArticulo(codigo, rs);
    const bool hallado = buscado.encontrado;
    // The code found can differ from what was typed, and the search can also bring a quantity, an
    // amount and a base unit. From here on the found values are used.
    codigo = buscado.codigo;
    const double cantidad = buscado.cantidad;
    const Currency importe = buscado.importe;
    const QString unidadBase = buscado.unidadBase;
    // Reports a rejection but does not leave the method: each caller closes the record before it
    // and returns after it.
    auto rechaza = [&](const QString& m) {
        ErrorEnCampo = true;
        dlg::MsgBox(m, dlg::vbInformation, QStringLiteral("Aviso al operador..."));
        texto->setFocus();
    };
    if (!hallado) {
        BlanqueaFilaGrilla(g, fila, 1);
        gDB().CierraRecordset(rs);
        rechaza(QStringLiteral("El Código Informado no es Correcto"));
        return;
    }
    g.SetTextMatrix(fila, kColCodigo, Texto(rs, "IdArticulo").trimmed());
    texto->setText(codigo);
    const QString suspendido = Texto(rs, "suspendido").trimmed();
    // Bandera brings the different ways of storing a yes to "-1", so 1 and True both reject the
    // article.
    if (!suspendido.isEmpty() && Bandera(rs.Campo(QStringLiteral("suspendido"))) == u"-1") {
        gDB().CierraRecordset(rs);
        rechaza(QStringLiteral("El Artículo fue dado de baja!!!"));
        return;
    }
    // Comes before the default quantity below, so a quantity that came with the code is not
    // replaced by 1.
    if (cantidad != 0) EspecialPDV(cantidad);
    if (importe != Currency{}) g.SetTextMatrix(fila, 17, FmtMoneda(importe));
    g.SetTextMatrix(fila, kColDescripcion, Texto(rs, "Descripcion").trimmed());
    g.SetTextMatrix(fila, 63, Texto(rs, "Presentacion").trimmed());
    g.SetTextMatrix(fila, 62,
                    Utilidades::ValorCampoTexto(gDB().DatosTabla(QStringLiteral("V_TA_TipoArticulo"), Texto(rs, "idTipo"),
                                                                 QStringLiteral("Descripcion"), QStringLiteral("IdTipo"), 8,
                                                                 QString(), true, false)));
    // Column 44 takes the base unit if the search gave one and the article's own unit otherwise;
    // column 70 is written in the first case alone.
    g.SetTextMatrix(fila, 44, unidadBase.isEmpty() ? Texto(rs, "IdUnidad") : unidadBase);
    if (!unidadBase.isEmpty()) g.SetTextMatrix(fila, 70, unidadBase);
    g.SetTextMatrix(fila, 41, Texto(rs, "Costo").trimmed());
    const QString udStock = Texto(rs, "UD_STOCK").trimmed();
    // Only a null stock unit falls back to the article's unit; an empty text is taken as it is.
    g.SetTextMatrix(fila, kColUnidad, rs.Campo(QStringLiteral("UD_STOCK")).isNull() ? Texto(rs, "IdUnidad").trimmed() : udStock);
    g.SetTextMatrix(fila, 43, Texto(rs, "Impuestos"));
    g.SetTextMatrix(fila, 19, Bandera(rs.Campo(QStringLiteral("Exento"))));
    g.SetTextMatrix(fila, 22, Bandera(rs.Campo(QStringLiteral("UsaSerie"))));
    g.SetTextMatrix(fila, 23, Bandera(rs.Campo(QStringLiteral("UsaLote"))));
    // This setting forces lot handling for every article, so it has to follow the line that writes
    // the article's own flag.
    if (gAsignaLoteAutoIng) g.SetTextMatrix(fila, 23, QStringLiteral("-1"));
    g.SetTextMatrix(fila, 49, Bandera(rs.Campo(QStringLiteral("Perecedero"))));
    g.SetTextMatrix(fila, 64, Bandera(rs.Campo(QStringLiteral("UsaTalle"))));
    g.SetTextMatrix(fila, 71, Bandera(rs.Campo(QStringLiteral("InsumosPorPorcentaje"))));
    g.SetTextMatrix(fila, 78, Texto(rs, "CodigoArtProveedor"));
    // A quantity already on the line is respected, so checking the code again does not reset it.
    // Column 77 copies the result and must come after.
    if (g.TextMatrix(fila, kColCantidad).trimmed().isEmpty()) g.SetTextMatrix(fila, kColCantidad, QStringLiteral("1"));
    g.SetTextMatrix(fila, 77, g.TextMatrix(fila, kColCantidad));
    // The default warehouse, fitted to 4 characters, fills an empty cell only. Column 76 copies
    // the warehouse further down, once it is settled.
    if (g.TextMatrix(fila, kColDeposito).trimmed().isEmpty())
        g.SetTextMatrix(fila, kColDeposito, Utilidades::AjustaLargo(Cfg(QStringLiteral("DepositoDefault")), 4));
    g.SetTextMatrix(fila, 75, QString::number(Utilidades::ValorDoble(Texto(rs, "PuntoMaximo"))));
    g.SetTextMatrix(fila, 74, QString::number(Utilidades::ValorDoble(Texto(rs, "PuntoPedido"))));
    g.SetTextMatrix(fila, 76, g.TextMatrix(fila, kColDeposito));
    gDB().CierraRecordset(rs);
    double stock = 0;
    // Stock comes last because it depends on the warehouse and unit just written to the row.
    ControlStock(g.TextMatrix(fila, kColDeposito).trimmed(), codigo, g.TextMatrix(fila, kColUnidad).trimmed(), stock);
    g.SetTextMatrix(fila, 34, FmtMoneda(QString::number(stock)));
}
