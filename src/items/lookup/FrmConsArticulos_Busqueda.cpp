// The item query and the three search inputs of the article lookup screen.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QtGlobal>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "items/lookup/ConsultaArticulos.h"
#include "items/lookup/FrmConsArticulos.h"
#include "items/lookup/ModeloResultados.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "ui/appearance/Dll_Display.h"

// The level passed in is ignored here: the headings depend only on the text of the CLASE box, or
// on an empty text when there is no such box. The view's columns are laid out after the model has
// its new ones.
void FrmConsArticulos::Encolumnar(int) {
    QLineEdit* clase = CampoPorDato(QStringLiteral("CLASE"));
    modelo_->Encolumnar(clase ? clase->text() : QString());
    ArmaColumnasLista();
}

// Where works both ways. A new search reads the caller's condition from it and hands back the
// complete one, so callers pass a named variable. A repeat ignores the filter arguments and leaves
// Where as it was.
void FrmConsArticulos::cargarArticulos(const QString& Rubro, const QString& Tipo, const QString& Familia,
                                       const QString& Proveedor, QString& Where, bool Busqueda, bool RepetirUltimaConsulta) {
    // A search that starts while another still loads is not taken: the list is shared.
    if (cargando_) return;
    SSTab2->setCurrentIndex(0);
    // An empty ultimaConsulta_ means no search is on hand to repeat. This return comes before
    // cargando_ is raised, so there is nothing to undo.
    if (RepetirUltimaConsulta && ultimaConsulta_.isEmpty()) return;
    cargando_ = true;
    DB_Dll& db = gDB();
    // A repeat runs the last search again with the list, class and condition now on show.
    PedidoArticulos p = RepetirUltimaConsulta ? ultimoPedido_ : PedidoArticulos{};
    if (!RepetirUltimaConsulta) {
        p.Rubro = Rubro;
        p.Tipo = Tipo;
        p.Familia = Familia;
        p.Proveedor = Proveedor;
        p.Where = Where;
        p.Busqueda = Busqueda;
    }
    // From here on the values are taken afresh for a repeat too, overwriting those stored with the
    // earlier request.
    p.EsCompras = EsCompras;
    p.EsVentas = EsVentas;
    p.pListasCompras = pListasCompras;
    p.lista = TextoCampo(QStringLiteral("LISTA"));
    // A blank or all-space setting falls back to "1000".
    p.top = gTopDefault.trimmed().isEmpty() ? QStringLiteral("1000") : gTopDefault.trimmed();
    const SentenciaArticulos s = ArmaSentenciaArticulos(db, p);
    // p.Where took its own copy earlier, so the extended condition written here does not reach the
    // request kept for repeats.
    if (!RepetirUltimaConsulta) Where = s.where;
    nivelConsulta_ = s.nivel;
    Encolumnar(s.nivel);
    // Catalogue mode: each article's thumbnail, kept by key for the window's life, is its icon.
    const bool catalogo = chkImagenes->isChecked();
    const QString carpetaImagenes = catalogo ? Cfg(QStringLiteral("RUTAIMAGENES")).trimmed() : QString();
    modelo_->FijaImagenes(catalogo ? &imagenes_ : nullptr);

    Dll_Display& cartel = gDisplay();
    cartel.CartelInicio(QStringLiteral("Cargando Articulos"), true);
    bool cancelado = false;
    cartel.CartelMostrar(cancelado, QStringLiteral("Buscando..Espere por favor..."));
    QString sql = s.sql;
    const QString corrida = sql;
    Recordset rs;
    Recordset rsStock;
    bool completa = true;
    try {
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
            const QString columna = ColumnaPrecio(TextoCampo(QStringLiteral("CLASE")));
            // Set only when the query returns at least one row; with an empty result jPrecio keeps
            // its earlier value.
            jPrecio = columna;
            const LectorArticulos lector(rs, columna, porcRecargo_, s.nivel, pListasCompras, !p.lista.isEmpty());
            constexpr int kTanda = 64;
            // Rows reach the model in batches of 64: with 150 articles the loop hands over 64 and
            // 64, and the call after the loop adds the last 22.
            QList<FilaArticulo> tanda;
            for (; !rs.Eof(); rs.MoveNext()) {
                FilaArticulo f = lector.Lee(rs);
                if (catalogo) imagenes_.Miniatura(carpetaImagenes, f.codigo, 3);
                f.marcada = ExisteEnBorrador(f.codigo);
                if (f.marcada) {
                    // Row 0 is skipped as the heading. Column 0 holds the code and column 8 the
                    // quantity, and the first line with the same code, whatever its case, supplies
                    // the figure.
                    for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
                        if (MSFlexGrid2->TextMatrix(r, 0).trimmed().compare(f.codigo, Qt::CaseInsensitive) == 0) {
                            f.cantidadSeleccionada = MSFlexGrid2->TextMatrix(r, 8);
                            break;
                        }
                }
                // Stock is one more query per article, run through the same second recordset each
                // time. When it returns nothing, f.stock keeps its initial value.
                QString sqlStock = SentenciaStockArticulo(db, f.codigo);
                db.AbrirRecordset(sqlStock, rsStock, nullptr, 0, 1, -1, true);
                if (rsStock.State() == Recordset::adStateOpen && !rsStock.Eof())
                    f.stock = Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(rsStock.Campo(0))).ToString();
                tanda.append(std::move(f));
                if (tanda.size() >= kTanda) {
                    modelo_->Agrega(std::move(tanda));
                    tanda.clear();
                }
                // The code is read from the recordset because f has already been moved into the
                // batch. The stop check follows the append, so the row just read still appears in
                // a cancelled list.
                cartel.CartelMostrar(cancelado, rs.Campo(QStringLiteral("IdArticulo")).toString());
                if (cancelado || cerrando_) {
                    completa = false;
                    break;
                }
            }
            modelo_->Agrega(std::move(tanda));
        }
    } catch (const vb::ErrorVB& e) {
        // After an error ultimaConsulta_ and ultimoPedido_ stay untouched, so a repeat still runs
        // the last completed search. cargando_ has to be lowered on this exit as well, or every
        // later search would be refused.
        cartel.CartelCerrar();
        ManejaError(ErrorPrograma{e.numero, e.descripcion, QString()}, 18, QStringLiteral("CargarArticulos"));
        db.CierraRecordset(rs);
        db.CierraRecordset(rsStock);
        cargando_ = false;
        return;
    }
    cartel.CartelCerrar();
    db.CierraRecordset(rsStock);
    db.CierraRecordset(rs);
    // A cancelled load leaves nothing to repeat.
    ultimaConsulta_ = completa ? corrida : QString();
    if (completa) ultimoPedido_ = p;
    // Rows were added in query order, so the column order in force is applied again; -1 means none
    // is.
    if (columnaOrden_ >= 0) modelo_->sort(columnaOrden_, orden_);
    cargando_ = false;
}

void FrmConsArticulos::TxtBarCode_Enter() {
    QString w = CondicionCodigoBarra(gDB(), TxtBarCode->text());
    if (w.isEmpty()) return;
    cargarArticulos(QString(), QString(), QString(), QString(), w, true, false);
    // Selecting the text lets the next code typed or scanned replace this one.
    TxtBarCode->selectAll();
}

void FrmConsArticulos::CmdAceptarBusqueda_Click() {
    QString w = CondicionDescripcion(gDB(), TxtBusqueda->text(), OptSearch[1]->isChecked());
    if (!w.isEmpty()) cargarArticulos(QString(), QString(), QString(), QString(), w, true, false);
    // The box is emptied and the list focused even when the text gave no condition and no search
    // ran.
    TxtBusqueda->clear();
    FocoLista();
}

void FrmConsArticulos::CmdCerrarBusqueda_Click() {
    TxtBusqueda->clear();
    FocoLista();
}

void FrmConsArticulos::CmdBuscar_Click() {
    QLineEdit* clase = CampoPorDato(QStringLiteral("CLASE"));
    const int valor = clase ? ValorClase(clase->text()) : 0;
    // The number goes back into the box before the range check because cargarArticulos reads the
    // class from there again. A value such as 12 therefore stays on view behind the message.
    // Without a class box, 0 is used and passes.
    if (clase) clase->setText(QString::number(valor));
    // Classes 0 to 8, as every other check of the class accepts.
    if (valor < 0 || valor > 8) {
        dlg::MsgBox(QStringLiteral("Clase de Precio incorrecta!"), dlg::vbOKOnly);
        return;
    }
    FiltrosArticulos f;
    f.Codigo = TextoCampo(QStringLiteral("Codigo"));
    f.DescripcionArticulo = TextoCampo(QStringLiteral("DescripcionArticulo"));
    f.DescripcionRubro = TextoCampo(QStringLiteral("DescripcionRubro"));
    f.DescripcionTipo = TextoCampo(QStringLiteral("DescripcionTipo"));
    f.DescripcionFamilia = TextoCampo(QStringLiteral("DescripcionFamilia"));
    f.CodigoArtProveedor = TextoCampo(QStringLiteral("CodigoArtProveedor"));
    f.NombreProveedor = TextoCampo(QStringLiteral("NombreProveedor"));
    QString w = CondicionFiltros(gDB(), f, OptSearch[1]->isChecked(), pListasCompras);
    // Unlike the other two inputs, this one searches even when w comes out empty.
    cargarArticulos(QString(), QString(), QString(), QString(), w, true, false);
    FocoLista();
}

void FrmConsArticulos::FocoLista() {
    ListView1->setFocus();
    // An entry that is already current is kept; only a list with rows and no cursor gets one.
    if (!ListView1->currentIndex().isValid() && modelo_->rowCount() > 0) {
        // The first entry only gets the cursor: its detail and similar articles wait for the
        // clerk (they read the whole catalogue's equivalences).
        seleccionPropia_ = true;
        // The view emits its change signals inside this call, so the flag must be up before it and
        // down straight after.
        ListView1->setCurrentIndex(modelo_->index(0, 0));
        seleccionPropia_ = false;
    }
}

// The index must be valid, as its row is used unchecked.
void FrmConsArticulos::EntradaElegida(const QModelIndex& i) {
    const FilaArticulo& f = modelo_->Fila(i.row());
    MuestraFichaArticulo(f.codigo);
    similaresDe_ = f.codigo;
    CargaArticulosSimilares(f.codigo);
    LblSimilares->setText(QStringLiteral("Articulos Similares a ") + f.codigo + QStringLiteral(" | ") + f.descripcion);
}

// Gives the row of the cursor, or -1 when there is none; cmdCatAdd_Click relies on that negative
// value to do nothing.
int FrmConsArticulos::FilaSeleccionada() const {
    const QModelIndex i = ListView1->currentIndex();
    return i.isValid() ? i.row() : -1;
}
