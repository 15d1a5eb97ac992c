// The lot and serial window: layout, loading the stock rows, the distribution, in-cell editing
// with its checks, the tool bar and accepting.
#include "stock/dialogs/FrmCargaLotesySeries.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolBar>

#include <cmath>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Textos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModSentenciasSQL.h"
#include "stock/dialogs/RejillaDialogo.h"
#include "stock/dialogs/RepartoLotes.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

// Parts lot from serial inside one entry, while "|" parts the entries. Lot L1 with no serial is
// therefore stored as L1 followed by this character.
const QChar k255(255);
const QString kAviso = QStringLiteral("Aviso al Operador");
const QString kAvisoPregunta = QStringLiteral("Aviso al Operador!!!");
// These positions describe the four-column stock layout. The typing layout has two columns, and
// there the values being asked for, whether lots or serials, sit in column 1.
enum : int { kColLote = 0, kColSerie = 1, kColStock = 2, kColCantidad = 3 };

}  // namespace

// Builds the controls and reads the settings. The grid is filled later by CargaDatos, which
// depends on the mode flags, the quantity and the earlier lists being set by then.
FrmCargaLotesySeries::FrmCargaLotesySeries(QWidget* parent) : DialogoLotesySeries(parent) {
    setObjectName(QStringLiteral("FrmCargaLotesySeries"));
    setWindowTitle(QStringLiteral("Numeros de Serie"));
    controles::FijaBorde(this, 4);
    setFixedSize(rejilla::Twips(0, 0, 6675, 4005).size());

    Toolbar1 = rejilla::BarraDeHerramientas(this, {QStringLiteral("Llenar las demas celdas con el valor de las seleccionadas"),
                                                   QStringLiteral("Blanquear las Celdas a partir de la celda seleccionada")});
    const auto acciones = Toolbar1->actions();
    // Buttons are numbered from 1 for Toolbar1_ButtonClick: action 0 becomes 1 (fill) and action 1
    // becomes 2 (blank), so the order of the texts above decides what each button does.
    for (int i = 0; i < acciones.size(); ++i)
        connect(acciones[i], &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i + 1); });

    lblArticulo = rejilla::EtiquetaArticulo(this, palette().color(QPalette::Dark));

    MSFlexGrid1 = new FlexGrid(2, 2, this);
    MSFlexGrid1->SetName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1Vista = rejilla::Vista(this, MSFlexGrid1, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1Vista->installEventFilter(this);
    connect(MSFlexGrid1Vista->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        // sincronizando_ is shared with rejilla::MueveCelda. While it is set, a selection change
        // is ignored here, so a move started by the code does not come back as a second one. The
        // heading row and the fixed columns are not followed either.
        if (!sincronizando_ && i.isValid() && i.row() >= 1 && i.column() >= ColumnasFijas()) MueveCelda(i.row(), i.column());
    });
    rejilla::SigueAjustes(this, MSFlexGrid1Vista, MSFlexGrid1);

    TxtEdit = rejilla::Editor(MSFlexGrid1Vista, QStringLiteral("TxtEdit"));
    TxtEdit->installEventFilter(this);

    rejilla::BotonesAceptarCancelar(this, QStringLiteral("F2 &Aceptar"), CmdAceptar, CmdCancelar);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { rejilla::Protegido(QString(), [this] { CmdAceptar_Click(); }); });
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmCargaLotesySeries::cmdCancelar_Click);

    Form_Load();
}

FrmCargaLotesySeries::~FrmCargaLotesySeries() = default;

void FrmCargaLotesySeries::Form_Load() {
    Utilidades::CentraFormulario(this, 0);
    AsignaIconoFormulario(this);
    // Read once when the window is built. "si" or " SI " turns it on and every other value leaves
    // it off; CmdAceptar_Click then asks for an asterisk in each serial.
    formatoAsterisco_ = Cfg(QStringLiteral("ART_FormatoSerieAsterisco")).trimmed().compare(u"SI", Qt::CaseInsensitive) == 0;
    AplicaEstiloFormulario(this, true, -1);
}

void FrmCargaLotesySeries::FijaEtiqueta(const QString& texto) { lblArticulo->setText(texto); }

// In the stock layout lot and serial are fixed, so the first cell that can be current is the stock
// in column 2, which MsflexGridEdt refuses to edit. In the typing layout just the zero-width
// column 0 is fixed.
int FrmCargaLotesySeries::ColumnasFijas() const { return EsConsultaDeSerieLote ? 2 : 1; }

// ---- Preparing ----

void FrmCargaLotesySeries::CargaDatos() {
    // Each step stands alone: a failing one stops only itself.
    const auto paso = [](const auto& f) {
        // Nothing is shown or logged for a caught exception, and the next step works on whatever
        // rows the failed one left. An exception not derived from std::exception would still leave
        // CargaDatos.
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    // Must be worked out before the grid is prepared: the later steps use this flag to choose
    // which earlier list to read, which stock limit applies and where the accepted values go.
    EsSerieYLote = EsSerie && EsLote;
    const QString deposito = QStringLiteral(" (Deposito: ") + Deposito + u')';
    if (EsTalle) {
        setWindowTitle(QStringLiteral("Talles, Colores, Sexo") + deposito);
        // Size codes take the place of lots; serials stay asked.
        if (EsSerieYLote) {
            // With both flags cleared and EsSerie still set, the rest of the window behaves as for
            // an article with serials alone: typed values are accepted into Series, and Lotes is
            // emptied.
            EsSerieYLote = false;
            EsLote = false;
        }
    } else if (EsSerieYLote) {
        setWindowTitle(QStringLiteral("Números de Lote y Serie") + deposito);
    } else if (EsSerie) {
        setWindowTitle(QStringLiteral("Números de Serie") + deposito);
    } else if (EsLote) {
        setWindowTitle(QStringLiteral("Números de Lote") + deposito);
    }
    lblArticulo->setText(NombrePropio(ArticuloDescripcion));
    // The order matters: the grid gets its shape, then its rows, then the stock is reduced and the
    // quantity distributed, and the widths come last because they are measured from the finished
    // texts.
    paso([this] { InicializaGrid(); });
    paso([this] { VerificaAnteriores(); });
    paso([this] { VerificaExistenciasEnGrilla(); });
    paso([this] { AjustaAnchoColumnas(); });
    if (MSFlexGrid1->Rows() > 1) MueveCelda(1, EsConsultaDeSerieLote ? kColCantidad : 1);
}

void FrmCargaLotesySeries::InicializaGrid() {
    TxtEdit->hide();
    if (EsConsultaDeSerieLote) {
        MSFlexGrid1->Clear();
        MSFlexGrid1->SetCols(4);
        // Just the heading row is left here; VerificaAnteriores adds the stock rows below it.
        MSFlexGrid1->SetRows(1);
        MSFlexGrid1->SetTextMatrix(0, kColLote, EsTalle ? QStringLiteral("TALLE-COLOR-SEXO") : QStringLiteral("LOTE"));
        MSFlexGrid1->SetTextMatrix(0, kColSerie, QStringLiteral("SERIE"));
        MSFlexGrid1->SetTextMatrix(0, kColStock, QStringLiteral("CANT. STOCK"));
        MSFlexGrid1->SetTextMatrix(0, kColCantidad, QStringLiteral("CANT. "));
        MSFlexGrid1->SetColAlignment(kColLote, FlexGrid::flexAlignCenterTop);
        MSFlexGrid1->SetColAlignment(kColSerie, FlexGrid::flexAlignCenterTop);
    } else {
        // One row per unit: the quantity rounded half to even.
        MSFlexGrid1->SetRows(int(std::nearbyint(Cantidad)) + 1);
        // With a quantity of 2.5 the grid has two rows to type in, and with 3.5 it has four,
        // besides the heading.
        if (EsSerie) MSFlexGrid1->SetTextMatrix(0, 1, QStringLiteral("Número de Serie"));
        MSFlexGrid1->SetColWidth(0, 0);
    }
    rejilla::Reajusta(MSFlexGrid1Vista, MSFlexGrid1);
}

void FrmCargaLotesySeries::VerificaAnteriores() {
    FlexGrid& g = *MSFlexGrid1;
    if (!EsConsultaDeSerieLote) {
        // With both lot and serial, the typed values were kept in the serial list alone, as
        // CmdAceptar_Click does. Otherwise the two lists are joined, so whichever one holds the
        // values is read.
        QString t = EsSerieYLote ? SeriesAnteriores : SeriesAnteriores + LotesAnteriores;
        if (Utilidades::QuitaCaracteres(t, QStringLiteral("|")).trimmed().isEmpty()) return;
        t = t.trimmed();
        // Takes off up to two opening bars, which would otherwise produce empty pieces and push
        // the values down. "||A|B|" becomes "A|B|", giving A in row 1 and B in row 2. Pieces
        // beyond the last row are dropped.
        for (int i = 0; i < 2 && t.startsWith(u'|'); ++i) t.remove(0, 1);
        // Each piece closed by "|" goes into the next row; an open last piece is not written.
        for (int fila = 1; fila < g.Rows() && !t.trimmed().isEmpty(); ++fila) {
            const qsizetype p = t.indexOf(u'|');
            if (p < 0) break;
            g.SetTextMatrix(fila, 1, t.left(p));
            t = t.mid(p + 1);
        }
        return;
    }
    DB_Dll& db = gDB();
    // Codes reach the statement as quoted values.
    QString sql = QStringLiteral("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = ") + db.SQLValue(Utilidades::AjustaLargo(Articulo, 25)) +
                  QStringLiteral(" AND CANTIDAD > 0  AND IDDEPOSITO = ") + db.SQLValue(Deposito) +
                  QStringLiteral(" ORDER BY NROLOTE, NROSERIE ");
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    const bool hayStock = rs.State() == Recordset::adStateOpen && !rs.Eof();
    // Each field's column found once, not by name on every row.
    const auto columna = [&rs](const char* campo) { return rejilla::ColumnaCampo(rs, QLatin1String(campo)); };
    const auto texto = [&rs](int col) { return Utilidades::ValorCampoTexto(rs.Campo(col)); };
    // All the stock rows added at once: the view hears of one insertion, not one per lot.
    int f = g.Rows() - 1;
    if (hayStock) {
        // Done before the signals are silenced, so the view learns of the new rows. The loop below
        // writes one row per record and relies on this count matching.
        g.SetRows(g.Rows() + rs.RecordCount());
        // The -1 positions are not read: when EsSerie is set, the loop takes the branch that uses
        // the serial column alone.
        const int cLote = EsSerie ? -1 : columna("NroLote"), cSerie = columna("NroSerie"), cCantidad = EsSerie ? -1 : columna("CANTIDAD");
        const int primera = f + 1;
        {
            // The new rows are filled quietly and the view told once, not once per cell.
            const QSignalBlocker silencio(g);
            for (; !rs.Eof(); rs.MoveNext()) {
                ++f;
                if (EsSerie) {
                    g.SetTextMatrix(f, kColSerie, texto(cSerie).trimmed());
                } else {
                    g.SetTextMatrix(f, kColLote, texto(cLote).trimmed());
                    g.SetTextMatrix(f, kColSerie, texto(cSerie).trimmed());
                    g.SetTextMatrix(f, kColStock, texto(cCantidad));
                }
            }
        }
        // Has to stay outside the block above: while the blocker lives the grid emits nothing,
        // this signal included. The test skips the signal when no row was filled.
        if (f >= primera) emit g.dataChanged(g.index(primera, 0), g.index(f, g.Cols() - 1), {Qt::DisplayRole, Qt::EditRole});
    }
    // Lots of the line's earlier selection that are no longer in stock come back as rows of
    // their own, with stock 0. An entry is compared with the whole lot and serial of each row.
    const QStringList anteriores = cptes_.DescomponeSerieLote(Lotes);
    QStringList claves;
    // The keys have the form CmdAceptar_Click writes, trimmed lot, separator, trimmed serial, so
    // an earlier entry can be compared with them directly.
    if (!anteriores.isEmpty())
        for (int f = 1; f < g.Rows(); ++f) claves << g.TextMatrix(f, kColLote).trimmed() + k255 + g.TextMatrix(f, kColSerie).trimmed();
    for (const QString& entrada : anteriores) {
        // A lone separator is what CmdAceptar_Click stores for a row without lot and serial, such
        // as the blank row added at the end of the grid. Skipping it avoids bringing back one more
        // blank row at each opening.
        if (entrada.isEmpty() || entrada == QString(k255) || BuscaEnArray(claves, entrada) >= 0) continue;
        const qsizetype m = entrada.indexOf(k255);
        g.AddItem(QString());
        const int f = g.Rows() - 1;
        // An entry without the separator is taken whole as the lot, with an empty serial.
        g.SetTextMatrix(f, kColLote, m < 0 ? entrada : entrada.left(m));
        g.SetTextMatrix(f, kColSerie, m < 0 ? QString() : entrada.mid(m + 1));
        g.SetTextMatrix(f, kColStock, QStringLiteral("0"));
        g.SetTextMatrix(f, kColCantidad, QStringLiteral("0"));
        // Remembered at once, so an entry repeated in Lotes gets one row and not two.
        claves << entrada;
    }
    // Without stock rows, the rows brought back keep their quantity 0 and no blank row is added.
    if (!hayStock) return;
    g.AddItem(QString());
    if (Lotes.isEmpty()) {
        // A first proposal; the distribution that follows sets the final one.
        CompletaCantidades();
        return;
    }
    for (int f = 1; f < g.Rows(); ++f) {
        const QString clave = g.TextMatrix(f, kColLote).trimmed() + k255 + g.TextMatrix(f, kColSerie).trimmed();
        // In this layout Series holds quantities, not serials, in the same order as the entries of
        // Lotes. If a row's key is the second entry, its quantity is the second piece of Series; a
        // row not found in Lotes gets 0.
        const int pos = cptes_.Busca_Lotes_Series(Lotes, clave);
        const double v = pos > 0 ? vb::Val(cptes_.ExtraeSerieLote(Series, pos)) : 0;
        g.SetTextMatrix(f, kColCantidad, rejilla::Numero(v));
    }
}

void FrmCargaLotesySeries::VerificaExistenciasEnGrilla() {
    if (!EsConsultaDeSerieLote) return;
    FlexGrid& g = *MSFlexGrid1;
    // Takes the quantities listed in SeriesExistentes off the stock shown, pairing them with
    // LotesExistentes by position. With 10 in stock and 4 listed, the row shows 6, and that is the
    // figure CampoValida later checks against.
    if (!LotesExistentes.isEmpty()) {
        const QStringList lotes = cptes_.DescomponeSerieLote(LotesExistentes);
        const QStringList cantidades = cptes_.DescomponeSerieLote(SeriesExistentes);
        for (int i = 0; i < lotes.size(); ++i) {
            if (lotes[i].isEmpty()) continue;
            for (int f = 1; f < g.Rows(); ++f) {
                // The key has nothing after the separator, so an entry matches when it carries a
                // lot and no serial. Upper and lower case count as equal, and the first matching
                // row alone is reduced.
                if ((g.TextMatrix(f, kColLote).trimmed() + k255).compare(lotes[i], Qt::CaseInsensitive) != 0) continue;
                const double otras = i < cantidades.size() ? vb::Val(cantidades[i]) : 0;
                g.SetTextMatrix(f, kColStock, rejilla::Numero(vb::Val(g.TextMatrix(f, kColStock)) - otras));
                break;
            }
        }
    }
    // With no earlier selection the proposal from CompletaCantidades is wiped and made again,
    // because it was worked out before the stock was reduced above. Quantities from an earlier
    // selection are kept.
    if (Lotes.isEmpty()) {
        for (int f = 1; f < g.Rows(); ++f) g.SetTextMatrix(f, kColCantidad, QStringLiteral("0"));
        DistribuyeCantidad();
    }
}

void FrmCargaLotesySeries::DistribuyeCantidad() { Reparto().Distribuye(Cantidad); }

void FrmCargaLotesySeries::CompletaCantidades() {
    FlexGrid& g = *MSFlexGrid1;
    double resto = Cantidad;
    const QString cero = rejilla::Numero(0);
    for (int f = 1; f < g.Rows(); ++f) {
        // Once the quantity is met the rest take nothing: no stock to read.
        if (resto <= 0) {
            g.SetTextMatrix(f, kColCantidad, cero);
            continue;
        }
        // Rows are served from the top: for 7 units and stocks of 5, 4 and 3, the rows take 5, 2
        // and 0. The lower limit of 0 keeps a negative stock from raising what is left to place.
        // If the stock runs out, the remainder is simply not placed.
        const double toma = std::max(0.0, std::min(resto, vb::Val(g.TextMatrix(f, kColStock))));
        g.SetTextMatrix(f, kColCantidad, rejilla::Numero(toma));
        resto -= toma;
    }
}

void FrmCargaLotesySeries::AjustaAnchoColumnas() { rejilla::AnchosPorTexto(*MSFlexGrid1, MSFlexGrid1Vista->font()); }

double FrmCargaLotesySeries::SumaFilas(int MenosCual) { return Reparto().SumaFilas(MenosCual); }

bool FrmCargaLotesySeries::ValidaCantidadCantidadPedida() {
    return Reparto().Compara(Cantidad) == RepartoLotes::Comparacion::Igual;
}

// Built again for each call, so the sum, the comparison and the distribution work from the grid as
// it stands then, and all use the same two columns.
RepartoLotes FrmCargaLotesySeries::Reparto() const { return RepartoLotes(*MSFlexGrid1, kColStock, kColCantidad); }

void FrmCargaLotesySeries::CompletaTodoIgual() {
    FlexGrid& g = *MSFlexGrid1;
    if (g.Rows() < 2 || g.Cols() < 2) return;
    // Row 1 is the model for the blank rows, and filled ones are kept: "A", "", "B" becomes "A",
    // "A", "B". If row 1 is blank nothing changes.
    const QString primero = g.TextMatrix(1, 1).trimmed();
    for (int f = 1; f < g.Rows(); ++f)
        if (g.TextMatrix(f, 1).trimmed().isEmpty()) g.SetTextMatrix(f, 1, primero);
}

QString FrmCargaLotesySeries::ListaColumna(int col) const {
    QString r = QStringLiteral("|");
    for (int f = 1; f < MSFlexGrid1->Rows(); ++f) {
        const QString t = MSFlexGrid1->TextMatrix(f, col).trimmed();
        // A blank cell is written as "-" so that each value keeps its row position: A, blank, B
        // gives "|A|-|B|". A grid with just its heading gives an empty string.
        r += (t.isEmpty() ? QStringLiteral("-") : t) + u'|';
    }
    return Utilidades::QuitaCaracteres(r, QStringLiteral("|")).trimmed().isEmpty() ? QString() : r;
}

// ---- Accepting and cancelling ----

void FrmCargaLotesySeries::CmdAceptar_Click() {
    // The open editor's value is the cell's.
    GuardaEditor();
    FlexGrid& g = *MSFlexGrid1;
    if (EsConsultaDeSerieLote) {
        const double suma = SumaFilas(-1);
        if (!ValidaCantidadCantidadPedida()) {
            const QString pregunta = QStringLiteral("\r\n¿Desea Ajustar la Cantidad Solicitada en el Formulario?");
            // Too little stock ends here with the window still open, unless MostrarForm is set;
            // then the operator may lower the quantity. A sum above the requested one goes
            // straight to the question.
            if (suma < Cantidad && !MostrarForm) {
                dlg::MsgBox(QStringLiteral("El Stock es Menor a la cantidad solicitada "), dlg::vbInformation, kAvisoPregunta);
                return;
            }
            const QString texto = suma > Cantidad
                                      ? QStringLiteral("La suma de las cantidades Informadas, supera a la solicitada en el Formulario de Carga de Datos")
                                      : QStringLiteral("La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de Datos");
            if (dlg::MsgBox(texto + pregunta, dlg::vbYesNo | dlg::vbQuestion, kAvisoPregunta) != dlg::vbYes) {
                dlg::MsgBox(QStringLiteral("Debe Ajustar la suma de las cantidades a :") + vb::CStr(Cantidad), dlg::vbCritical, kAviso);
                return;
            }
            // The agreed sum replaces the requested quantity: with 10 requested, 8 entered and a
            // yes, Cantidad becomes 8. A no leaves it at 10 and the window open.
            Cantidad = suma;
        }
        // Both lists are built in one pass and must stay in step, since VerificaAnteriores pairs
        // them by position. Lots L1 and L2 with 5 and 2 give two entries in Lotes and "|5|2|" in
        // Series. Rows with quantity 0 are written too.
        QString lotes = QStringLiteral("|"), series = QStringLiteral("|");
        for (int f = 1; f < g.Rows(); ++f) {
            lotes += g.TextMatrix(f, kColLote).trimmed() + k255 + g.TextMatrix(f, kColSerie).trimmed() + u'|';
            const QString c = g.TextMatrix(f, kColCantidad).trimmed();
            series += (c.isEmpty() ? QStringLiteral("-") : c) + u'|';
        }
        Lotes = Utilidades::QuitaCaracteres(lotes, QStringLiteral("|")).trimmed().isEmpty() ? QString() : lotes;
        Series = Utilidades::QuitaCaracteres(series, QStringLiteral("|")).trimmed().isEmpty() ? QString() : series;
        hide();
        setResult(QDialog::Accepted);
        // A modeless window is just hidden with its result set; accept(), which also emits the
        // accepted and finished signals, is called for a modal one.
        if (isModal()) accept();
        return;
    }
    // Runs before the asterisk check, so the values copied into blank rows are checked as well.
    CompletaTodoIgual();
    if (EsSerie && formatoAsterisco_) {
        for (int f = 1; f < g.Rows(); ++f) {
            const QString t = g.TextMatrix(f, 1).trimmed();
            // Tests for the presence of an asterisk, not for what stands on either side of it.
            // Cells still blank pass, and the first one that fails keeps the window open.
            if (!t.isEmpty() && !t.contains(u'*')) {
                dlg::MsgBox(QStringLiteral("Segun configuracion del sistema, debe informar NRODESERIE * CANTIDAD \r\n"
                                           "Verifique la configuracion del sistema - Stock / Otros"),
                            dlg::vbOKOnly);
                return;
            }
        }
    }
    const QString lista = ListaColumna(1);
    // One list receives the column and the other is emptied, so values from an earlier acceptance
    // cannot remain beside the new ones.
    if (EsSerieYLote) {
        Lotes.clear();
        Series = lista;
    } else if (EsLote) {
        Lotes = lista;
        Series.clear();
    } else {
        Series = lista;
        Lotes.clear();
    }
    accept();
}

void FrmCargaLotesySeries::cmdCancelar_Click() {
    // The members keep what the caller gave: it reads back the line's earlier lists.
    TxtEdit->hide();
    reject();
}

void FrmCargaLotesySeries::Toolbar1_ButtonClick(int Indice) {
    FlexGrid& g = *MSFlexGrid1;
    // Saved first so that a value still being typed is the one copied down.
    GuardaEditor();
    const int col = g.Col();
    if (g.Row() < 1) return;
    const QString texto = Indice == 1 ? g.TextMatrix(g.Row(), col).trimmed() : QString();
    if (Indice != 1 && Indice != 2) return;
    // Both buttons start below the current cell, which keeps its value: from row 3 of 6, rows 4 to
    // 6 are written. Values already there are replaced, unlike in CompletaTodoIgual.
    for (int f = g.Row() + 1; f < g.Rows(); ++f) g.SetTextMatrix(f, col, texto);
}

// ---- Editing ----

void FrmCargaLotesySeries::Text_Propiedades(QLineEdit* editor, int Columna) {
    if (!editor) return;
    // One editor serves all the cells, so the marks of the previous cell are cleared first. The
    // "Cantidad" mark set below is what sends CampoValida to its quantity checks.
    controles::FijaDataField(editor, QString());
    controles::FijaTag(editor, QString());
    controles::FijaMaxLength(editor, 25);
    if (EsConsultaDeSerieLote && (Columna == kColStock || Columna == kColCantidad)) {
        controles::FijaDataField(editor, QStringLiteral("Cantidad"));
        controles::FijaMaxLength(editor, 0);
    }
}

void FrmCargaLotesySeries::GuardaEditor() { rejilla::GuardaEditor(*MSFlexGrid1, TxtEdit); }

void FrmCargaLotesySeries::MueveCelda(int fila, int col) {
    rejilla::MueveCelda(MSFlexGrid1Vista, *MSFlexGrid1, TxtEdit, fila, col, sincronizando_);
}

void FrmCargaLotesySeries::MsflexGridEdt(int KeyAscii) {
    FlexGrid& g = *MSFlexGrid1;
    if (g.Row() < 1 || g.Col() < ColumnasFijas()) return;
    // Must come before the editor opens, since its marks depend on the column about to be edited.
    Text_Propiedades(TxtEdit, g.Col());
    if (EsConsultaDeSerieLote && g.Col() == kColStock) return;
    rejilla::AbreEditor(MSFlexGrid1Vista, g, TxtEdit, KeyAscii);
}

void FrmCargaLotesySeries::CampoValida(QLineEdit* editor) {
    // The outcome is left in this flag, which txtEdit_KeyDown reads straight after the call, so it
    // has to be cleared at each start.
    HayErrorCelda = false;
    FlexGrid& g = *MSFlexGrid1;
    const QString texto = editor->text().trimmed();
    const auto falla = [this](const QString& mensaje) {
        HayErrorCelda = true;
        dlg::MsgBox(mensaje, dlg::vbCritical, kAviso);
    };
    if (controles::DataField(editor).compare(u"Cantidad", Qt::CaseInsensitive) == 0) {
        const double valor = Utilidades::ValorDoble(texto);
        if (valor < 0) return falla(QStringLiteral("La Cantidad no puede ser Menor a Cero"));
        // A quantity beyond a whole number's range is no quantity either.
        if (std::abs(valor) > 32767) {
            // 32767 passes and 32768 is reported as overflow through the common error handling. As
            // this comes before the whole-number test, 40000.5 is reported as overflow too.
            HayErrorCelda = true;
            gDB().TratamientoErrores(ErrorPrograma{6, QStringLiteral("Desbordamiento"), QString()}, 18, QStringLiteral("CampoValida"));
            return;
        }
        if (valor != std::nearbyint(valor)) return falla(QStringLiteral("No Puede Informase Cantidades que no Sean Enteras"));
        QString lote = g.TextMatrix(g.Row(), kColLote);
        QString serie = g.TextMatrix(g.Row(), kColSerie);
        if (!EsSerieYLote) {
            // The word stands in for the part the article does not use. With lots alone the serial
            // becomes "Ignorar", which is what switches on the stock limit below.
            if (EsLote) serie = QStringLiteral("Ignorar");
            if (EsSerie) lote = QStringLiteral("Ignorar");
        }
        const double stock = Utilidades::ValorMoneda(g.TextMatrix(g.Row(), kColStock)).ToDouble();
        // For a lot with 5 in stock, 5 passes and 6 is refused. A row without a lot is not held to
        // the limit.
        if (valor > stock && !lote.trimmed().isEmpty() && serie.compare(u"ignorar", Qt::CaseInsensitive) == 0)
            return falla(QStringLiteral("La Cantidad supera a la cantidad disponible en Stock"));
        return;
    }
    if (g.Row() == 1) {
        // CompletaTodoIgual reads row 1 from the grid, so the typed value has to be there before
        // the call and cannot wait for GuardaEditor.
        g.SetTextMatrix(g.Row(), g.Col(), texto);
        editor->setText(texto);
        CompletaTodoIgual();
    }
}

void FrmCargaLotesySeries::txtEdit_KeyDown(int KeyCode) {
    if (!gTexto().ClsValidar(KeyCode)) return;
    CampoValida(TxtEdit);
    // A refused value keeps the focus in the editor and the current cell unchanged, because
    // EditKeyCode, which saves and moves, is not reached.
    if (HayErrorCelda) {
        TxtEdit->setFocus();
        return;
    }
    EditKeyCode(KeyCode, 0);
}

void FrmCargaLotesySeries::EditKeyCode(int KeyCode, int /*Shift*/) {
    FlexGrid& g = *MSFlexGrid1;
    MSFlexGrid1Vista->setFocus();
    GuardaEditor();
    QCoreApplication::processEvents();
    // Read after the pending events have run, since they may have changed the current cell.
    int fila = g.Row(), col = g.Col();
    const int ultimaFila = g.Rows() - 1;
    switch (KeyCode) {
        case 13: {
            // The tests are in order and a later one overrides an earlier one, so a two-column
            // grid ends with 1 whatever the flags say. There, Enter in row 2 goes to row 3, column
            // 1, and in the last row it stays put.
            int ultima = 2;
            if (EsSerieYLote) ultima = 3;
            if (EsConsultaDeSerieLote) ultima = 3;
            if (EsSerie) ultima = 2;
            if (g.Cols() == 2) ultima = 1;
            if (col == ultima) {
                if (fila < ultimaFila) ++fila;
                col = 1;
                if (EsSerieYLote) col = 2;
                if (EsConsultaDeSerieLote) col = 3;
            } else {
                if (EsSerieYLote && col < g.Cols() - 1) ++col;
                if (EsConsultaDeSerieLote) col = 3;
            }
            break;
        }
        case 38:
            if (fila > 1) --fila;
            break;
        case 40:
            if (fila < ultimaFila) {
                ++fila;
                // Raised below to the first column that is not fixed: 1 when typing, 2 in the
                // stock layout. Moving up keeps the column instead.
                col = 0;
            }
            break;
        // Any other key has already saved the editor and given the focus to the grid, but does not
        // move the cell.
        default: return;
    }
    // A fixed column is never the current one.
    col = std::max(col, ColumnasFijas());
    // Needed when Enter chose column 2 for lot and serial in the two-column grid: it comes back to
    // 1.
    col = std::min(col, g.Cols() - 1);
    MueveCelda(fila, col);
}

bool FrmCargaLotesySeries::eventFilter(QObject* objeto, QEvent* evento) {
    // Starts as false so that an event whose handling is cut short goes on to its normal receiver.
    bool consumido = false;
    rejilla::Protegido(QStringLiteral("KeyDown"), [&] { consumido = Filtra(objeto, evento); });
    return consumido;
}

bool FrmCargaLotesySeries::Filtra(QObject* objeto, QEvent* evento) {
    const auto global = [this](int codigo) {
        // 113 is F2 and 27 is Esc. They run the same handlers as the buttons, so accepting by key
        // passes the same checks; false tells the caller that the key was neither.
        if (codigo == 113) CmdAceptar_Click();
        else if (codigo == 27) cmdCancelar_Click();
        else return false;
        return true;
    };
    return rejilla::FiltraTeclas(objeto, evento, MSFlexGrid1Vista, TxtEdit,
                                 {[this] { GuardaEditor(); }, global, [this](int t) { MsflexGridEdt(t); },
                                  [this](int c) { txtEdit_KeyDown(c); }});
}
