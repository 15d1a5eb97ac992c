#pragma once
// "Consulta de Articulos": searches articles, shows them with the price of the chosen list,
// class and condition, and gathers the chosen ones with quantities in a selection grid that
// the opening form takes back (F2). Opened without caller flags it is a program of its own.
//   FrmConsArticulos.cpp            controls, layout, opening, keys, closing
//   FrmConsArticulos_Busqueda.cpp   the item query and the three search inputs, list events
//   FrmConsArticulos_Seleccion.cpp  selection grid, its editor, quantity frame, field checks
//   FrmConsArticulos_Comandos.cpp   F2, close, export, sibling programs, empty, F5 lookups
//   FrmConsArticulos_Arboles.cpp    the category and family trees and their node clicks
//   FrmConsArticulos_Ficha.cpp      detail panel, stock by warehouse, similar articles
//   FrmConsArticulos_Catalogo.cpp   catalogue mode, its buttons, "Avanzado", "Descargar Imagenes"
//   ArbolArticulos, SimilaresArticulos, ImagenesFicha, CatalogoArticulos, ImagenesArticulos:
//                                   what those three read and compute, without the window
//   ConsultaArticulos.h/.cpp        statements and row reading (no window)
//   ModeloResultados.h/.cpp         the result list's rows
#include <QModelIndex>
#include <QPointer>
#include <QStringList>
#include <QLineEdit>
#include <QWidget>

#include "items/lookup/CatalogoArticulos.h"
#include "items/lookup/ConsultaArticulos.h"
#include "platform/Currency.h"
#include "platform/controles/Controles.h"

class ClsCmnCptes;
class FlexGrid;
class ModeloResultados;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

class FrmConsArticulos : public QWidget {
    Q_OBJECT
public:
    // The one shared screen, created on first use; ReleaseInstancia drops it (a closing from a
    // document form does), so the next use starts afresh.
    static FrmConsArticulos& Instancia();
    static bool HayInstancia();
    static void LiberaInstancia();

    explicit FrmConsArticulos(QWidget* parent = nullptr);
    ~FrmConsArticulos() override;

    // Interface variables.
    bool DesdeForm = false;
    bool EsVentas = false;
    bool EsCompras = false;
    bool EsStock = false;
    bool pListasCompras = false;
    bool pBuscarPorCodigoDeBarra = false;
    QString jDeposito;
    QString jPrecio;
    QString pIdArticulo;
    QString pDescripcion;
    bool TieneSimilares = false;
    // The form that opened the screen: F2 hands it the selection.
    QPointer<QWidget> Formulario;

    // Controls.
    QLineEdit* txtFields(int indice) const;
    controles::ArregloDeControles Cajas() const;
    QLabel* LblDescLPrecios;
    QLabel* LblDescClasePrecio;
    QLabel* LblDescCondicionVenta;
    QGroupBox* FrmBC;
    QLineEdit* TxtBarCode;
    QGroupBox* FrmBuscar;
    QLineEdit* TxtBusqueda;
    QPushButton* CmdAceptarBusqueda;
    QPushButton* CmdCerrarBusqueda;
    QPushButton* cmdDescargar;
    QPushButton* CmdAceptaCierra;
    QPushButton* CmdConsultar;
    QPushButton* CmdExpExcel;
    QPushButton* CmdCancelar;
    QPushButton* cmdAsignarImagenes;
    QCheckBox* chkImagenes;
    QTabWidget* SSTab1;
    QTreeWidget* TreeView1;
    QTreeWidget* TreeView2;
    QGroupBox* FrmFiltros;
    QRadioButton* OptSearch[2];
    QPushButton* CmdBuscar;
    QTabWidget* SSTab2;
    QTreeView* ListView1;
    QFrame* FrmCantidad;
    QLabel* LblDescripcion;
    QLineEdit* TxtUnidad;
    QLineEdit* TxtCantidad;
    QPushButton* CmdAceptarCantidad;
    QPushButton* CmdCerrarCantidad;
    QGroupBox* frmImgCatalogo;
    QLabel* PctImagenCat;
    QLineEdit* txtCatcantidad;
    QPushButton* cmdCatAgregar;
    QPushButton* cmdCatQuitar;
    QPushButton* cmdCatAdd;
    QLabel* LblSimilares;
    QTableView* VistaGrilla1;
    FlexGrid* MSFlexGrid1;
    QTableView* VistaGrilla2;
    FlexGrid* MSFlexGrid2;
    QLineEdit* txtEdit2;
    QPushButton* CmdGuardaBorrador;
    QPushButton* CmdVaciar;
    QPushButton* CmdSolicitudCpra;
    QGroupBox* FrmDetalle;
    QLabel* PctImagen;
    QPlainTextEdit* TxtNotas;
    QTableView* VistaGrilla3;
    FlexGrid* MSFlexGrid3;
    QLabel* lblDatos;
    QLabel* lblMasDatos;
    QLabel* lblMasdatos2;
    QLabel* PicLogo;
    QLineEdit* TxtOculto;
    QPushButton* CmdFichaStock;
    QPushButton* CmdMaestroart;
    QLabel* sbStatusBar;
    ModeloResultados* Modelo() const { return modelo_; }

    // Opening and closing.
    void Form_Load();
    void Unload();
    void Inicializa();

    // Item query (rubro, tipo, familia, proveedor codes; Where extended in place).
    void cargarArticulos(const QString& Rubro, const QString& Tipo, const QString& Familia, const QString& Proveedor,
                         QString& Where, bool Busqueda, bool RepetirUltimaConsulta);
    void Encolumnar(int Tipo);
    const QString& UltimaConsulta() const { return ultimaConsulta_; }
    // The filters and column level of the last query run.
    const PedidoArticulos& UltimoPedido() const { return ultimoPedido_; }
    int NivelConsulta() const { return nivelConsulta_; }
    bool Cargando() const { return cargando_; }
    double PorcRecargoCondicion() const { return porcRecargo_; }

    // Search inputs.
    void TxtBarCode_Enter();
    void CmdAceptarBusqueda_Click();
    void CmdCerrarBusqueda_Click();
    void CmdBuscar_Click();

    // Selection grid and quantities.
    void InicializaGrids();
    void MuestraCantidad(bool Similares);
    void CmdAceptarCantidad_Click();
    void CmdCerrarCantidad_Click();
    void MsflexGridEdt(int KeyAscii);
    void EditKeyCode(int KeyCode);
    Currency ObtieneImporte() const;
    void ObtieneTotales(Currency& Items, Currency& TotCantidades) const;
    void ObtieneArt(bool Obtiene);
    bool ExisteEnBorrador(const QString& IdArticulo) const;
    void Insertar(const QString& ID, bool esCatalogo = false);
    void EspecialPDV(double Cantidad);
    void CampoValida(QLineEdit* texto);
    bool ErrorEnCampo = false;
    void Validar();

    // Trees.
    void CargarRubros();
    void CargarFamilias();
    static void ExtraeRubroTipoProveedor(const QString& Key, QString& Rubro, QString& Tipo, QString& Familia, QString& Proveedor);
    void TreeView1_NodeClick(QTreeWidgetItem* Node);
    void TreeView2_NodeClick(QTreeWidgetItem* Node);

    // Detail panel, stock by warehouse and similar articles.
    void MuestraFichaArticulo(const QString& codigo);
    void CargarDepositosGrid(const QString& codigo);
    void CargaArticulosSimilares(const QString& codigo);
    void InicializaGridSimilares();
    void MSFlexGrid1_DblClick();
    void MSFlexGrid1_Enter();
    // The panels that come and go (similar articles, catalogue view), as the layout places them.
    void Form_Resize();

    // Catalogue mode and the picture commands.
    void chkImagenes_Click();
    void cmdCatAgregar_Click();
    void cmdCatQuitar_Click();
    void cmdCatAdd_Click();
    bool existeEnImage(const QString& clave) const { return imagenes_.existeEnImage(clave); }
    const catalogo::ImageArticulos& ImageArticulos() const { return imagenes_; }
    void cmdAsignarImagenes_Click();
    void cmdDescargar_Click();

    // Commands.
    void CmdAceptaCierra_Click();
    void CmdCancelar_Click();
    void CmdExpExcel_Click();
    void CmdFichaStock_Click();
    void CmdMaestroart_Click();
    void CmdVaciar_Click();
    void CmdConsultar_Click();
    // File names of the sibling programs (settings "ProgramaFichaStock", "ProgramaMaestroArticulos").
    static QString ProgramaFichaStock();
    static QString ProgramaMaestroArticulos();

    QLineEdit* UltimoTexto() const { return ultimoTexto_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void ArmaControles();
    void ConectaEventos();
    void ArmaColumnasLista();
    bool Teclas(QKeyEvent* e);
    bool EventoDeControl(QObject* objeto, QEvent* evento);
    void CajaFoco(QLineEdit* caja, bool entra);
    void CajaTecla(QLineEdit* caja, int KeyCode);
    void ValidaArticulo(QLineEdit* texto);
    void ColocaEditor();
    void ConfirmaEditor();
    void SiguienteLinea();
    void FocoLista();
    void EntradaElegida(const QModelIndex& i);
    int FilaSeleccionada() const;
    void MarcaSeleccion();
    QString TextoCampo(const QString& campo) const;
    QLineEdit* CampoPorDato(const QString& campo) const;
    void Lanza(const QString& programa, const QString& parametro);

    ModeloResultados* modelo_;
    ClsCmnCptes* comunes_ = nullptr;
    QList<QLineEdit*> cajas_;
    QPointer<QLineEdit> ultimoTexto_;
    QString ultimaConsulta_;
    PedidoArticulos ultimoPedido_;
    QString rutaImagenes_;
    catalogo::ImageArticulos imagenes_;
    int nivelConsulta_ = 5;
    bool cargando_ = false;
    bool seleccionPropia_ = false;
    QString similaresDe_;   // the entry whose similar articles are on show
    bool cargada_ = false;
    bool cerrando_ = false;
    double porcRecargo_ = 0;
    int columnaOrden_ = -1;
    Qt::SortOrder orden_ = Qt::AscendingOrder;
    QStringList guardadosCodigos_;
    QStringList guardadosCantidades_;
    QString similarTmp_;
    bool grillaVaciada_ = false;  // the grid was laid out afresh since its lines were kept
};
