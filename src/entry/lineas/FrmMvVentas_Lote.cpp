// The article grid's line entry lent to the routines that fill a document in bulk, and the
// text import (Ctrl+I, the bar's "PLANILLA"), restocking (F6) and the order-taking forms.
#include <QApplication>
#include <QLineEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/pickers/AlimentaLineas.h"
#include "entry/pickers/ArchivoImportacion.h"
#include "entry/pickers/FrmFiltroReposicion.h"
#include "entry/pickers/FrmFiltrosCarga.h"
#include "entry/pickers/ImportacionLineas.h"
#include "entry/pickers/Reposicion.h"
#include "entry/pickers/TomaPedidos.h"
#include "entry/validation/CabeceraPorCampo.h"
#include "entry/validation/ValidacionVentana.h"
#include "items/lookup/FrmConsArticulos.h"
#include "items/puertos/Borrador.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/puertos/Consultas.h"
#include "stock/RutinasStock.h"
#include "ui/appearance/Dll_Display.h"

namespace {

// Fills the document's article grid from code by driving the window's own cell editor and field
// validation, so bulk lines meet the checks that guard a typed one. Four routes use it: a text
// file, the restocking proposal, an order-taking selection and the rows picked in the article
// lookup. Each asks EntradaDeLote for an adapter over the open window and hands it to the routine
// that walks the source; restocking and the lookup feed a LoteDeLineas, which they close after the
// last line. The adapter learns of a refusal from two flags of the window, mHayError and
// CampoInvalido.
class EntradaDeVentana : public EntradaDeLineas {
public:
    EntradaDeVentana(EdicionVentana& e, VentanaLineas& v) : e_(e), v_(v), c_(v.Controles()) {}
    int Filas() const override { return c_.MSFlexGrid2->Rows(); }
    void FijaFilas(int filas) override { c_.MSFlexGrid2->SetRows(filas); }
    QString Celda(int fila, int col) const override { return c_.MSFlexGrid2->TextMatrix(fila, col); }
    void FijaCelda(int fila, int col, const QString& texto) override { c_.MSFlexGrid2->SetTextMatrix(fila, col, texto); }
    // Plays the clerk's gestures on one cell: double-click to open the editor, set the text, press
    // Enter. The cell must be made current first, because Grilla_DblClick receives just the grid's
    // index. The answer is false both when the editor does not open and when the validation
    // refuses the text.
    bool EntraEnCelda(int fila, int col, const QString& texto) override {
        FlexGrid* g = c_.MSFlexGrid2;
        g->SetRow(fila);
        g->SetCol(col);
        e_.Grilla_DblClick(2);
        // A cell the editor does not open on (a locked line, a quantity taken from the origin)
        // takes no text.
        if (!c_.txtEdit2->isVisible()) return false;
        c_.txtEdit2->setText(texto);
        // Cleared before the key is sent, so a refusal left by an earlier cell is not taken for
        // this one's.
        v_.mValidacion.CampoInvalido = false;
        // Stays set when the key never reaches the validation.
        v_.mHayError = true;
        int enter = 13;
        e_.Editor_KeyDown(2, enter, 0);
        // Both flags have to be down. mHayError was raised above, so silence from the key handler
        // counts as a refusal and not as a success.
        const bool aceptado = !v_.mHayError && !v_.mValidacion.CampoInvalido;
        // A refused text is dropped: left open, the next cell would take it for another try
        // and tell the same refusal again.
        if (!aceptado) CierraEditor();
        return aceptado;
    }
    // Checks a code without opening the editor or sending a key. The data field is set to
    // IDARTICULO beforehand, since the validation receives just the box and needs to know which
    // field its text belongs to. Unlike EntraEnCelda, it does not close the editor after a
    // refusal.
    bool ValidaCodigo(int fila, const QString& codigo) override {
        FlexGrid* g = c_.MSFlexGrid2;
        g->SetRow(fila);
        g->SetCol(ColArt::Codigo);
        controles::FijaDataField(c_.txtEdit2, QStringLiteral("IDARTICULO"));
        c_.txtEdit2->setText(codigo);
        v_.mValidacion.CampoInvalido = false;
        const bool aceptado = v_.Validacion().CampoValida(c_.txtEdit2);
        return aceptado && !v_.mValidacion.CampoInvalido;
    }
    void FijaCargaInterna(bool activa) override { e_.Bloqueos().mInsertandoLineas = activa; }
    // Empties the cells but keeps the row, so the row count does not change and the caller can use
    // the line again. The editor is closed first, while it still belongs to the old contents, and
    // the total is shown again at the end because the row's amounts are gone.
    void VaciaFila(int fila) override {
        FlexGrid* g = c_.MSFlexGrid2;
        CierraEditor();
        for (int c = 0; c < g->Cols(); ++c) g->SetTextMatrix(fila, c, QString());
        g->SetRow(fila);
        g->SetCol(ColArt::Codigo);
        e_.MuestraTotalDocumento();
    }
    void ProcesaEventos() override { QApplication::processEvents(); }

private:
    // Hidden first, the editor's own leave and focus handlers pass it by.
    void CierraEditor() {
        if (c_.txtEdit2->isVisible()) c_.txtEdit2->hide();
    }
    // Plain references, nothing owned: an adapter is good for as long as the window and its
    // controls exist, which is why the routines here make one for a single load and let it go.
    EdicionVentana& e_;
    VentanaLineas& v_;
    ControlesLineas& c_;
};

}  // namespace

// The caller owns the adapter. Making one changes nothing in the window; it acts on the grid when
// its methods are called.
std::unique_ptr<EntradaDeLineas> EdicionVentana::EntradaDeLote() { return std::make_unique<EntradaDeVentana>(*this, v_); }

void EdicionVentana::Importar() {
    QString texto, formato, separador;
    ObtieneFormatoImportacion(texto, formato, separador);
    if (dlg::MsgBox(QStringLiteral("Este proceso toma el contenido del archivo de texto seleccionado para ingresarlo a "
                                   "la grilla\r\n") +
                        texto,
                    dlg::vbYesNo, QStringLiteral("Atención")) != dlg::vbYes)
        return;
    const dlg::ResultadoArchivo archivo =
        dlg::AbrirArchivo(QStringLiteral("Buscar Archivos"), QStringLiteral("Archivos de Texto|*.Txt;"));
    // Leaving the file dialog, or a name made of blanks, ends the import without a message and
    // with the grid as it was.
    if (archivo.cancelado || archivo.nombre.trimmed().isEmpty()) return;
    LecturaImportacion lectura;
    QString error;
    // The file is read into lectura before any line is entered, so a file that cannot be read
    // leaves the document's lines untouched.
    if (!LeeArchivoImportacion(archivo.nombre, formato, separador, lectura, &error)) {
        dlg::MsgBox(QStringLiteral("No se pudo leer el archivo ") + archivo.nombre + QStringLiteral("\r\n") + error,
                    dlg::vbExclamation, QStringLiteral("Atención"));
        return;
    }
    {
        // The block exists for the guard: the wait cursor is taken off when it ends, on an
        // exception too, and so before the closing message asks for a click.
        Utilidades::CursorEspera(1);
        const auto fin = qScopeGuard([] { Utilidades::CursorEspera(0); });
        const std::unique_ptr<EntradaDeLineas> entrada = EntradaDeLote();
        ImportaLineas(*entrada, lectura, v_.FNTC());
    }
    dlg::MsgBox(MensajeFinImportacion(lectura), dlg::vbOKOnly);
}

// ---- restocking ----

void EdicionVentana::FormateaGrillaReposicion() {
    // The panel is built on the first call and kept, since a widget takes just one layout and a
    // second build would add a second view and close button. What follows this branch runs on
    // every call and takes the grid back to its heading row.
    if (!c_.MSFlexGrid5) {
        c_.MSFlexGrid5 = new FlexGrid(Ventana());
        c_.MSFlexGrid5->SetName(QStringLiteral("MSFlexGrid5"));
        auto* capa = new QVBoxLayout(c_.frmInfoRep);
        capa->setContentsMargins(2, 2, 2, 2);
        auto* arriba = new QHBoxLayout;
        arriba->addWidget(new QLabel(QStringLiteral("  Información de Reposición"), c_.frmInfoRep), 1);
        auto* cerrar = new QPushButton(QStringLiteral("X"), c_.frmInfoRep);
        cerrar->setObjectName(QStringLiteral("cmdCerrarInfo"));
        cerrar->setFixedWidth(controles::Pixeles(300));
        connect(cerrar, &QPushButton::clicked, this, [this] { cmdCerrarInfo_Click(); });
        arriba->addWidget(cerrar);
        capa->addLayout(arriba);
        auto* vista = new QTableView(c_.frmInfoRep);
        vista->setObjectName(QStringLiteral("VistaGrid5"));
        vista->setModel(c_.MSFlexGrid5);
        // The view's own headers are hidden because row 0 of the grid already carries the titles.
        vista->horizontalHeader()->hide();
        vista->verticalHeader()->hide();
        vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        capa->addWidget(vista, 1);
    }
    FlexGrid& g = *c_.MSFlexGrid5;
    // Seven is also the bound of the loop below, the number of entries in kColumnas and the number
    // of texts AgregaFilaInfoReposicion writes. A new column has to be added in all of these
    // places, in the same order.
    g.SetCols(7);
    g.SetRows(1);
    static const struct {
        const char* titulo;
        int ancho;
    } kColumnas[] = {{"Artículo", 1250}, {"Descripción", 2000}, {"Vendido", 1000}, {"Mínimo", 1000},
                     {"Stock", 1000},    {"Pendiente", 1000},  {"A Reponer", 1000}};
    // Looked up by object name because the pointer made above lives just in the building branch.
    // If the two names stop matching, the titles still appear but the view keeps its default
    // widths.
    auto* vista = c_.frmInfoRep->findChild<QTableView*>(QStringLiteral("VistaGrid5"));
    for (int c = 0; c < 7; ++c) {
        g.SetTextMatrix(0, c, QString::fromUtf8(kColumnas[c].titulo));
        g.SetColWidth(c, kColumnas[c].ancho);
        if (vista) vista->setColumnWidth(c, controles::Pixeles(kColumnas[c].ancho));
    }
}

namespace {
// Appends one article below the last row. The old row count is the new row's index: with just the
// heading, Rows() is 1, the grid grows to 2 and the article goes into row 1. The description costs
// one database read per call.
void AgregaFilaInfoReposicion(FlexGrid& g, const QString& articulo, const reposicion::Cifras& c) {
    const int f = g.Rows();
    g.SetRows(f + 1);
    const QString descripcion = gDB()
                                    .DatosTabla(QStringLiteral("V_MA_ARTICULOS"), articulo, QStringLiteral("DESCRIPCION"),
                                                QStringLiteral("IDARTICULO"))
                                    .toString();
    // The order follows the titles in kColumnas; the loop matches text to column by position
    // alone.
    const QStringList textos = {articulo.trimmed(), descripcion,         vb::CStr(c.vendido), vb::CStr(c.minimo),
                                vb::CStr(c.stock),  vb::CStr(c.pendiente), vb::CStr(c.aReponer)};
    for (int i = 0; i < textos.size(); ++i) g.SetTextMatrix(f, i, textos[i]);
}
}  // namespace

// Turns the chosen option into one SQL statement, then feeds a line for each article it returns.
// The filter option may also work out quantities per article (calcula); the other option asks for
// confirmation and loads the daily list. Cancelling either of the filter dialogs ends without a
// message, while declining the confirmation shows the summary for 0 articles.
void EdicionVentana::InsertaArticulosReposicion() {
    namespace r = reposicion;
    DB_Dll& db = gDB();
    // The information grid is laid out here just when it does not exist yet, so a later run writes
    // its rows below those already in it.
    if (!c_.MSFlexGrid5) FormateaGrillaReposicion();
    const QString elegida =
        gConsultas().MenuOpciones(QStringLiteral("SELECCIONE UNA OPCION"), r::Opciones(v_.documento.mNPReposicionFiltro));
    const auto leeCabecera = [this, &db] {
        if (c_.SSTab1) c_.SSTab1->setCurrentIndex(1);
        const QString fecha = v_.Cabecera().TextoCaja(QStringLiteral("fecha")).left(10);
        // A blank price list stays an empty text instead of being fitted to 4 characters, so it
        // can still be told apart from a real code. Of the date just the first 10 characters
        // count: "05/03/2024 10:20" is read as "05/03/2024", and a text that is no date gives a
        // null QDate.
        r::Parametros p{.deposito = Utilidades::AjustaLargo(v_.Cabecera().TextoCaja(QStringLiteral("IdDeposito")), 4),
                        .lista = v_.Cabecera().TextoCaja(QStringLiteral("IDLISTA")).trimmed().isEmpty()
                                     ? QString()
                                     : Utilidades::AjustaLargo(v_.Cabecera().TextoCaja(QStringLiteral("IDLISTA")), 4),
                        .tipoLista = v_.elegido.mTipoLista};
        p.minimosPropios = db.ExisteEnTabla(QStringLiteral("V_TA_DEPOSITO_MM"), p.deposito, QStringLiteral("IDDEPOSITO"));
        return std::make_pair(p, vb::IsDate(fecha) ? vb::CDate(fecha).date() : QDate());
    };
    // The header as read once the option is chosen: the parameters and the document's date.
    std::optional<std::pair<r::Parametros, QDate>> cabecera;
    QString sql;
    bool calcula = false, conDescripcion = false;
    if (r::EsOpcionFiltros(elegida)) {
        // The reference points inside the optional, so cabecera must not be filled again while p
        // is in use.
        const r::Parametros& p = cabecera.emplace(leeCabecera()).first;
        FrmFiltrosCarga filtros(Ventana());
        filtros.SinComodato = !v_.modo.mComodato;
        filtros.FiltrosFamilias = true;
        dlg::MostrarModal(filtros);
        const QString where = filtros.Where;
        if (filtros.Cancelar) return;
        QString familia;
        // Set to true before the dialog and read again after it: if the dialog turned it off, the
        // family step is skipped, calcula stays false and no family condition reaches the
        // statement.
        if (filtros.FiltrosFamilias) {
            if (!mFiltroReposicion) mFiltroReposicion = new FrmFiltroReposicion(Ventana());
            FrmFiltroReposicion& f = *mFiltroReposicion;
            f.sql = r::SentenciaFamilias(p);
            f.sIndex = mIndiceFamiliaReposicion;
            f.CargarFamilias();
            dlg::MostrarModal(f);
            // Saved before the OK test, so the family last pointed at is offered again even after
            // the dialog was cancelled.
            mIndiceFamiliaReposicion = f.sIndex;
            if (!f.OK) return;
            // Quantities are worked out just for a deposit with its own minimums. The family
            // narrows the statement in that case alone, and not when every family is to be
            // restocked.
            if (p.minimosPropios) {
                calcula = true;
                if (!f.ReponerTodas) familia = r::CondicionFamilia(f.FamiliaSeleccionada);
            }
        }
        sql = r::SentenciaFiltros(p, calcula, familia, where);
    } else {
        if (dlg::MsgBox(QStringLiteral("Este proceso cargará la reposición diaria de artículos.\r\n¿Confirma?"),
                        dlg::vbYesNo + dlg::vbQuestion, QStringLiteral("ATENCIÓN")) != dlg::vbYes) {
            dlg::MsgBox(r::MensajeResumen(0), dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
            return;
        }
        sql = r::SentenciaAutomatica(cabecera.emplace(leeCabecera()).first);
        // This statement also brings the description, which is used for nothing but the banner's
        // second line.
        conDescripcion = true;
    }

    // Counts the articles handed to the batch. Alimenta's outcome is not looked at, so the number
    // says nothing about refused codes.
    int encontrados = 0;
    {
        Recordset rs;
        db.AbrirRecordset(sql, rs);
        Dll_Display& cartel = gDisplay();
        // The banner and the recordset close on every way out.
        const auto fin = qScopeGuard([&] {
            cartel.CartelCerrar();
            db.CierraRecordset(rs);
        });
        // A recordset that did not open is treated like one without rows: no banner, no batch, and
        // the summary for 0 articles.
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
            cartel.CartelInicio(QStringLiteral("Analizando Datos"), true);
            const std::unique_ptr<EntradaDeLineas> entrada = EntradaDeLote();
            ModoLote modoLote;
            // The batch does not pump events by itself here because the loop below already does so
            // once per article, just before it looks at the cancel flag.
            modoLote.codigoPorEnter = false;
            modoLote.entraCantidad = false;
            modoLote.cantidadCeroEsUno = false;
            modoLote.procesaEventos = false;
            LoteDeLineas lote(*entrada, modoLote);
            for (; !rs.Eof(); rs.MoveNext()) {
                QApplication::processEvents();
                // Events are processed first so that a pending click can arrive. A cancel reported
                // by the banner is seen at the start of the next turn, so the article then on show
                // is still entered. Lines already fed stay in the grid, and the batch is closed as
                // usual.
                if (bloqueos_.mCancelaReposicion) break;
                const QString articulo = Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("IdArticulo"))));
                QString linea2 = articulo;
                if (conDescripcion)
                    linea2 += QLatin1Char('-') +
                              Utilidades::ValorCampoTexto(Utilidades::ValorCampo(rs.Campo(QStringLiteral("Descripcion"))));
                bool cancelado = false;
                cartel.CartelMostrar(cancelado, QStringLiteral("Espere un Momento Por Favor"), linea2);
                bloqueos_.mCancelaReposicion = cancelado;
                Currency cantidad;
                if (calcula) {
                    const r::Cifras c = r::CalculaReposicionArticulo(articulo, cabecera->first.deposito, cabecera->second);
                    // An article with nothing to restock is passed over before anything is
                    // written: no information row, no line, no count. With calcula off this test
                    // is not reached and the quantity goes on as zero.
                    if (c.aReponer <= Currency{}) continue;
                    AgregaFilaInfoReposicion(*c_.MSFlexGrid5, articulo, c);
                    cantidad = c.aReponer;
                }
                lote.Alimenta({articulo.trimmed(), QString(), vb::CStr(cantidad)});
                ++encontrados;
            }
            lote.Cierra();
        }
    }
    if (encontrados == 0) {
        dlg::MsgBox(r::MensajeResumen(0), dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
        return;
    }
    FlexGrid& g = *c_.MSFlexGrid2;
    // Drops the blank line left at the end, but keeps at least the heading and one line. With 5
    // rows and no code in row 4 the grid goes to 4; with 2 rows it stays, blank or not.
    if (g.Rows() > 2 && g.TextMatrix(g.Rows() - 1, ColArt::Codigo).trimmed().isEmpty()) g.SetRows(g.Rows() - 1);
    dlg::MsgBox(r::MensajeResumen(encontrados), dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
    c_.cmdAbrirInfoRep->setVisible(true);
}

// ---- order-taking forms ----

void EdicionVentana::TomaPedidos(const QString& Where) {
    if (Where.trimmed().isEmpty()) return;
    const std::unique_ptr<EntradaDeLineas> entrada = EntradaDeLote();
    // The load hands back the deposit and price list through the callback, and the articles it
    // found no equivalence for in the result. An empty notice means there is nothing to tell.
    const tomapedidos::Resultado r =
        tomapedidos::Carga(*entrada, Where, gIdFamilia, [this](const QString& deposito, const QString& lista) {
            // Only the texts: the two boxes are not validated again here.
            v_.Cabecera().FijaCaja(QStringLiteral("iddeposito"), deposito);
            v_.Cabecera().FijaCaja(QStringLiteral("idlista"), lista);
        });
    const QString aviso = tomapedidos::MensajeSinEquivalencia(r.sinEquivalencia);
    if (!aviso.isEmpty()) dlg::MsgBox(aviso, dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
}

// ---- the article lookup screen as the document's loading list (Ctrl+B) ----

void EdicionVentana::MnuInsertarBorrador_Click() {
    // The lookup screen is one shared instance, so whatever an earlier use left in it is set again
    // here. The order matters: the flags and the deposit go in before Form_Load, the boxes are
    // filled after it, and Validar runs last over the filled boxes.
    FrmConsArticulos& consulta = FrmConsArticulos::Instancia();
    consulta.DesdeForm = true;
    consulta.EsCompras = false;
    consulta.EsVentas = true;
    consulta.Formulario = Ventana();
    const QString deposito = v_.Cabecera().TextoCaja(QStringLiteral("IDDEPOSITO"));
    // A header without a deposit falls back to deposit 1.
    consulta.jDeposito = deposito.isEmpty() ? QStringLiteral("1") : deposito;
    // Before an account is accepted the header has no price class, and class 0 is the cost:
    // the lines are priced with the class an account without one gets.
    if (v_.Cabecera().TextoCaja(QStringLiteral("CLASEPR")).trimmed().isEmpty())
        v_.Cabecera().FijaCaja(QStringLiteral("CLASEPR"), Cfg(QStringLiteral("ClaseDePrecioDefault")));
    consulta.Form_Load();
    consulta.txtFields(7)->setText(v_.Cabecera().TextoCaja(QStringLiteral("IDLISTA")));
    consulta.txtFields(3)->setText(v_.Cabecera().TextoCaja(QStringLiteral("CLASEPR")));
    consulta.txtFields(8)->setText(v_.Cabecera().TextoCaja(QStringLiteral("IDCOND_CPRA_VTA")));
    consulta.Validar();
    // Beside the entry window, not modal: both take input while it is open.
    consulta.showMaximized();
    InicializaGrillaBorrador();
}

void EdicionVentana::ObtieneBorrador() {
    // Asked before Instancia(), so nothing is loaded when the lookup screen has not been opened.
    if (!FrmConsArticulos::HayInstancia()) return;
    FlexGrid& seleccion = *FrmConsArticulos::Instancia().MSFlexGrid2;
    Utilidades::CursorEspera(1);
    const auto fin = qScopeGuard([] { Utilidades::CursorEspera(0); });
    const std::unique_ptr<EntradaDeLineas> entrada = EntradaDeLote();
    // Each line as typed: the code with Enter, then its quantity with Enter; a refused code's
    // row takes the next line.
    LoteDeLineas lote(*entrada, ModoLote{});
    // Starts at 1 because row 0 holds the headings. The selection grid is read with the same
    // ColArt columns as the document's grid.
    for (int f = 1; f < seleccion.Rows(); ++f) {
        seleccion.SetRow(f);
        const QString codigo = Utilidades::LimpiaTexto(seleccion.TextMatrix(f, ColArt::Codigo)).trimmed();
        if (codigo.isEmpty()) continue;
        const Currency cantidad = Utilidades::ValorMoneda(Utilidades::LimpiaTexto(seleccion.TextMatrix(f, ColArt::Cantidad)));
        lote.Alimenta({codigo, QString(), cantidad.ToString(vb::MarcaDecimal())});
    }
    // Needed after the last line, as in restocking: the batch is told here that no more lines
    // follow.
    lote.Cierra();
}
