#pragma once
// The entry window "Carga de Comprobantes de Ventas": the program's start-up object. Its
// load runs the start-up sequence (connection, settings, mode word, document types, grids,
// the empty document, the preload of a named document); its reset prepares every new document.
//
// Member files (every file that defines members of this window, relative to src/entry/):
//   startup/FrmMvVentas.cpp                  construction and the command table: menu entries, bar words, their keys,
//                                            the runner of every event handler (Evento); the field validation's and
//                                            the line entry's hand-out
//   startup/FrmMvVentas_Disposicion.cpp      controls, menus, bars and their places; the key filter
//   startup/FrmMvVentas_Carga.cpp            the load sequence, its settings
//   startup/FrmMvVentas_Inicializa.cpp       the reset for a new document
//   startup/FrmMvVentas_Cierre.cpp           totals object and closing the window
//   startup/FrmMvVentas_Tipo.cpp             the chosen entry's type code (FNTC)
//
// Parts the window hands out by reference, each with its state:
//   Edicion()  EdicionVentana  lineas/EdicionVentana.h: the grids' editors, cell keys and acceptance,
//              the line totals, the commands beside the lines, the line area's boxes and lines in
//              bulk: text import, restocking, order forms, the lookup's loading list, and the
//              article lookup of F5 with the brand panel (lineas/FrmMvVentas_Lineas.cpp,
//              FrmMvVentas_Comandos.cpp, FrmMvVentas_TipoLinea.cpp, FrmMvVentas_Lote.cpp);
//              field validation reaches it as LineasDeVentana (validation/LineasDeVentana.h). It
//              reaches the window as VentanaLineas (lineas/VentanaLineas.h: the line widgets,
//              ControlesLineas, the header, the rights, the totals, the validation, the window's
//              state as its base), which it keeps, made over the window by startup/VentanaDeLineas.cpp
//   Menus()    MenusCabecera   startup/MenusCabecera.h: the header menus, their entries and handlers, the side
//              buttons and their windows, the order toolbar, the loads by menu (startup/FrmMvVentas_Menus.cpp),
//              the invoice on behalf of third parties and its commission (startup/FrmMvVentas_CuentaYOrden.cpp)
//   Credito()  CreditoCliente  startup/CreditoCliente.h: the customer's and the seller's credit limit, the
//              seller's condition days, the desk's event file (startup/FrmMvVentas_Credito.cpp)
//   Usuario()  UsuarioVentana  startup/UsuarioVentana.h: the user's rights (read through Derechos()), cash
//              box and warehouse, the change of user, the print switch, the next customer code, the
//              business-unit caption (startup/FrmMvVentas_Usuario.cpp)
//   Modos()    ModosVentana    startup/ModosVentana.h: the mode word and its flags, the document-type list,
//              its entries' caption and code, the caption, the chosen type's click and the header
//              prepared for it, the start-up modes named by the command line, the preload of a named
//              document and the automatic runs (startup/FrmMvVentas_Modos.cpp, startup/FrmMvVentas_ModosInicio.cpp,
//              startup/FrmMvVentas_Tipo.cpp, the click in startup/FrmMvVentas_Teclas.cpp, the preload and the
//              runs in startup/FrmMvVentas_Carga.cpp)
//   Teclas()   TeclasVentana   startup/TeclasVentana.h: the window's keys, each seen once before the focused
//              control, the header and trip boxes' focus, accepting keys and validation on leaving, the
//              type and currency lists' keys, the F5 lookups, the field order, the placement
//              (startup/FrmMvVentas_Teclas.cpp, the event filter in startup/FrmMvVentas_Disposicion.cpp, the
//              boxes' focus and the lookups in startup/FrmMvVentas_Consultar.cpp, the currency list's key in
//              startup/FrmMvVentas_Moneda.cpp); a box accepted goes to Validacion().CampoValida
//              (startup/VentanaDeFrm.cpp)
//   Cabecera() CabeceraVentana startup/CabeceraVentana.h: the header boxes by data field, the numbering,
//              the code checks, the proposed warehouse and sale condition, the emptied customer data,
//              header entry against line entry, the document's currency (startup/FrmMvVentas_Cabecera.cpp,
//              startup/FrmMvVentas_Moneda.cpp)
//   Pendientes()  PendientesVentana  pending/PendientesVentana.h: the loads of pending documents and what
//              they leave between presses: the load toolbar's press (pending/FrmMvVentas_CargaPendiente.cpp),
//              the consolidated load (PendientesComprobantes.cpp), received vouchers and mutual-society
//              charges (BonosMutuales.cpp), tasks and work orders to invoice (TareasOT.cpp); they see the
//              window as VentanaPendientes (pending/VentanaPendientes.h), made over it by
//              startup/VentanaDePendientes.cpp, and its widgets as ControlesPendientes
//   Guardado()  DocumentoGuardado  startup/DocumentoGuardado.h: a stored document opened into the window:
//              the work recordset, the stored document of its current row shown, a source document's
//              header copied, a stored document's lines loaded (startup/FrmMvVentas_CargaGuardado.cpp)
//   PreGrabacion()  PreGrabacionVentana  driver/PreGrabacionVentana.h: the save command's work around the
//              totals window: the whole-document check, the second check of forced prices, the card
//              surcharge line, the blocked-order notice, the supplier-return data
//              (driver/FrmMvVentas_PreGrabacion.cpp), the prices and VAT written before the save, the
//              save through FuenteVentana and its state, Grabacion() (driver/GrabacionVentana.cpp); it
//              sees the window as VentanaGrabar (driver/VentanaGrabar.h), made over it by
//              startup/VentanaDeGrabar.cpp, and hands that to each run of the bar's command
//   Controles()  ControlesVentana  startup/ControlesVentana.h: the window's widgets, one struct the window
//              owns; its parts reach them through it, the line entry builds its own strips into it; its
//              bases hold the widgets its parts use: the line entry's, ControlesLineas (lineas/ControlesLineas.h),
//              the pending loads', ControlesPendientes, and the save command's, ControlesGrabar
//              (driver/ControlesGrabar.h, with a toolbar's buttons by number: Boton, ValorBoton,
//              FijaValorBoton); the menu entries by their command row (ConectaComando, startup/FrmMvVentas.cpp)
//   Validacion()  ValidacionVentana  validation/ValidacionVentana.h: field validation on the window's boxes,
//              made on first use: a box accepted, the dispatcher with the window's flags copied in and
//              back, the supervisor's approval, the forced price as the save checks it (startup/VentanaDeFrm.cpp,
//              startup/VentanaDeFrmCliente.cpp)
//   parametros  ParametrosVentana  document/EstadoVentana.h: what a caller sets before the load and reads
//              after (how the window was opened, its answers, the values of an automatic run)
//   elegido   ComprobanteElegido  document/EstadoVentana.h: the chosen document type and point of sale: the
//              points of sale, the electronic and advance flags, the account side and its price-list kind
//   corrida   CorridaPasos  document/EstadoVentana.h: how the last run of the load's and of the reset's step
//              list ended (PasosCarga, PasosInicializa: the load's and the reset's own bodies, by name)
//   the bar's command, ComandoGrabar::UtilKov1_click(PreGrabacion(), word), builds a ComandoGrabar (driver/ComandoGrabar.h)
//              for each run: its guard, the caption, the word's row; the save's phases, attempts,
//              after-save steps and closing block (driver/ComandoGrabar.cpp)
//
// Entry points (key or word -> handler, file). Every menu entry and bar word, with its key, is a
// row of the command table, FrmMvVentas::Comandos() in startup/FrmMvVentas.cpp; here the roads:
//   F2, menu "Grabar", bar GRABAR  -> ComandoGrabar::UtilKov1_click -> Corre, steps in PasosGrabar /
//                                     PasosIntento                          driver/ComandoGrabar.cpp
//                                  -> PreGrabacionVentana::ActualizaBaseDatos -> GrabacionComprobante
//                                                                            driver/GrabacionVentana.cpp
//   F5 and the bar CONSULTAR       -> TeclasVentana::cmdConsultar            startup/FrmMvVentas_Consultar.cpp
//   Esc, bar CANCELAR / CERRAR     -> ComandoGrabar::UtilKov1_click, the word's row  driver/ComandoGrabar.cpp
//   Esc in a cell editor           -> EdicionVentana::TeclaEditor            lineas/FrmMvVentas_Lineas.cpp
//   Other window keys, Shift+Enter -> keyPressEvent -> TeclasVentana::Form_KeyDown  startup/FrmMvVentas_Disposicion.cpp, startup/FrmMvVentas_Teclas.cpp
//   Enter in a header box          -> TeclasVentana::txtfields_KeyDown -> Validacion().CampoValida  startup/FrmMvVentas_Teclas.cpp,
//                                                                            startup/VentanaDeFrm.cpp
//   Leaving a header box           -> TeclasVentana::txtfields_Validate      startup/FrmMvVentas_Consultar.cpp
//   Menus F6-F9, F12, Shift+F11    -> ControlesVentana::ConectaComando, the entry's row  startup/FrmMvVentas.cpp
//   F7, F8, Ctrl+F8, F9, F12, Ctrl+S, Ctrl+M, Shift+F11, the load toolbar
//                                  -> Pendientes().TbrCargaCpte_ButtonClick, steps in CargaPendienteVentana
//                                                                            pending/FrmMvVentas_CargaPendiente.cpp
//   Ctrl+I, bar PLANILLA           -> EdicionVentana::Importar               lineas/FrmMvVentas_Lote.cpp
//   F6, TBPedidos "Reposicion"     -> EdicionVentana::InsertaArticulosReposicion  lineas/FrmMvVentas_Lote.cpp
//   Account accepted on "Factura por Cuenta y Orden" -> MenusCabecera::CargaFacturaCuentaYOrden,
//   "Recalcular" (cmdRecalComision) -> MenusCabecera::CalculaComisionCuentaYOrden  startup/FrmMvVentas_CuentaYOrden.cpp
//   A cell accepted by Enter       -> EdicionVentana::Editor_KeyDown -> AceptaTextoCelda  lineas/FrmMvVentas_Lineas.cpp
//   A cell left for another cell   -> EdicionVentana::Grilla_LeaveCell -> AceptaCeldaDejada
//   The cell editor losing focus   -> EdicionVentana::Editor_LostFocus -> AceptaCeldaDejada
//     (all three: AceptaTextoCelda works out the expression, then CampoValida -> ValidaCeldaLinea)
//   A cell's rules                 -> CampoValida cases                      validation/CampoValida.cpp, validation/Caso*.cpp
//   The save's statements          -> GrabacionComprobante                   save/GrabacionComprobante.cpp
//
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "access/Pasos.h"
#include "entry/driver/PreGrabacionVentana.h"
#include "entry/load/EstadoCarga.h"
#include "entry/pending/PendientesVentana.h"
#include "entry/startup/CabeceraVentana.h"
#include "entry/startup/ControlesVentana.h"
#include "entry/startup/CreditoCliente.h"
#include "entry/startup/DocumentoGuardado.h"
#include "entry/startup/MenusCabecera.h"
#include "entry/startup/ModosVentana.h"
#include "entry/startup/TeclasVentana.h"
#include "entry/startup/UsuarioVentana.h"
#include "entry/startup/VentanaDeGrabar.h"
#include "entry/startup/VentanaDePendientes.h"
#include "entry/document/VentanaValidacion.h"
#include "payment/terminal/CobrosPendientes.h"
#include "platform/Currency.h"
#include "platform/controles/Controles.h"

class VentanaTotales;
class QBoxLayout;
class EdicionVentana;
class LineasDeVentana;
class ClsCmnCptes;
class QToolButton;
class Recordset;
class clsTotales;
struct ErrorPrograma;
class ComandoGrabar;
class ValidacionVentana;
class VentanaDeFrm;

// One named step of the window's step lists.
using PasoVentana = PasoNombrado;

class FrmMvVentas;

// One command of the window: a menu entry or a word of the side action bar, its key and what it
// does. The menus, the window's keys and the bar all read the one table (FrmMvVentas.cpp).
struct ComandoVentana {
    enum class Via { Menu, Barra };
    QString id;          // the menu entry's object name, or the bar's word
    Via via = Via::Menu;
    QKeySequence tecla;  // a bar word's is the key the bar raises it by
    QString rutina;      // the name its faults are shown under; empty: the handler answers for its own
    std::function<void(FrmMvVentas&)> alMenu;                    // a menu entry's handler
    std::function<void(FrmMvVentas&, ComandoGrabar&)> enBarra;  // a bar word's, inside the bar's command
};

class FrmMvVentas : public QMainWindow {
    Q_OBJECT
    // The parts, first: the validation state below binds to the user's rights.
    MenusCabecera menus_{*this};
    CreditoCliente credito_{*this};
    UsuarioVentana usuario_{*this};
    ModosVentana modos_{*this};
    PendientesVentana pendientes_{VentanaDePendientes(*this)};
    DocumentoGuardado guardado_{*this};
    TeclasVentana teclas_{*this};
    CabeceraVentana cabecera_{*this};
    PreGrabacionVentana preGrabacion_{VentanaDeGrabar(*this)};

public:
    explicit FrmMvVentas(QWidget* parent = nullptr);
    ~FrmMvVentas() override;

    // ---- what a caller sets before the load and reads after (entry/document/EstadoVentana.h) ----
    ParametrosVentana parametros;

    // ---- the load and the reset ----
    void Form_Load();
    void Inicializa();
    // The named steps, in order (tests and the benchmark read their names).
    QList<PasoVentana> PasosCarga();
    QList<PasoVentana> PasosInicializa();
    CorridaPasos corrida;  // how the last run of each list ended


    // ---- members of the window's other halves ----
    // The chosen entry's type code; a counter or electronic entry may move the point of sale.
    QString FNTC();
    QLineEdit* CampoActivo() const { return mCampoActual; }
    // ---- a stored document opened into the window (startup/DocumentoGuardado.h) ----
    DocumentoGuardado& Guardado() { return guardado_; }
    // Ends the window as its close does: hides it for a caller, else closes the program.
    void Form_Unload(int& Cancel);

    // ---- the header: boxes by data field, its rules, the currency (startup/CabeceraVentana.h) ----
    CabeceraVentana& Cabecera() { return cabecera_; }

    // ---- credit (startup/CreditoCliente.h) ----
    CreditoCliente& Credito() { return credito_; }
    // ---- the user and their rights (startup/UsuarioVentana.h) ----
    UsuarioVentana& Usuario() { return usuario_; }
    // ---- the mode word, the type list and the start-up modes (startup/ModosVentana.h) ----
    ModosVentana& Modos() { return modos_; }
    // ---- keys, focus and the field order (startup/TeclasVentana.h) ----
    TeclasVentana& Teclas() { return teclas_; }
    // The window's totals object, created on first use.
    clsTotales& Totales();


    // ---- the window's controls (entry/startup/ControlesVentana.h) ----
    const ControlesVentana& Controles() const { return controles_; }

    // ---- window state, one part per owner (entry/document/EstadoVentana.h) ----
    ModoComprobante modo;      // the document side and the mode flags
    EstadoCarga carga;         // the load's parameters and work recordset
    AjustesCarga ajustes;      // settings read once per load
    EstadoDocumento documento; // the document being entered; cleared by the reset
    BanderasGrabar grabar;     // the save command's flags and what it leaves
    ComprobanteElegido elegido; // the chosen document type and point of sale
    // The pending charges cancelled on the terminal: the document is abandoned.
    void CancelaCobrosPendientes();
    // Shared by several halves.
    bool mProcesoInterno = false;
    bool mHayError = false;
    QLineEdit* mCampoActual = nullptr;   // the header box last focused
    // Field validation's form variables (CampoInvalido, Revalidando, CargaAutomatica, the key...).
    EstadoValidacion mValidacion{modo, {.CondicionIvaEmpresa = documento.mCondIvaCfg,
                                        .ListaEsObligatoria = ajustes.mListaObligatorio,
                                        .VendedorEsObligatorio = ajustes.mVendedorObligatorio,
                                        .PideDepositoPorLinea = documento.mPideDeposito,
                                        .CuentaEsProveedor = documento.mCuentaEsProveedor,
                                        .LineasDePendientes = documento.mLineasDePendientes,
                                        .PermiteCantidadNegativa = usuario_.Derechos().CantidadNegativa,
                                        .ModificaListaPrecios = carga.mModificaListaPrecios,
                                        .Cliente = {.CuentaCentroDistribucion = documento.mCuentaCtroDist,
                                                    .UnegocioUsuario = carga.mUnegocioInicial,
                                                    .IdForm = parametros.gIdForm,
                                                    .AutoFacturaAdicionales = parametros.AutoFacturaAdicionales,
                                                    .NoFacturaVencidos = ajustes.mNoFacturaVencidos,
                                                    .DescuentoPorArticulo = documento.mDescuentoPorArticulo,
                                                    .DescuentoRecAuto = documento.mDescuentoRecAuto}}};

    // ---- line entry in the three grids (lineas/EdicionVentana.h) ----
    EdicionVentana& Edicion();
    // The line locks the loaders set, held by the line entry.
    BloqueosLineas& Bloqueos();
    // The same part as field validation and the header boxes reach it.
    LineasDeVentana& Lineas();
    // ---- field validation on the window's boxes (startup/VentanaDeFrm.h), made on first use ----
    ValidacionVentana& Validacion();

    // ---- the save command's work (src/entry/driver/) ----
    // The checks before the save, the surcharge line, the prices and VAT before the save, the save.
    PreGrabacionVentana& PreGrabacion() { return preGrabacion_; }

    // ---- loads of pending documents (pending/PendientesVentana.h) ----
    PendientesVentana& Pendientes() { return pendientes_; }

    // ---- header menus and side windows (startup/MenusCabecera.h) ----
    MenusCabecera& Menus() { return menus_; }

    // ---- the command table (FrmMvVentas.cpp) ----
    static const QList<ComandoVentana>& Comandos();
    // The row of a menu entry or a bar word; null when there is none.
    static const ComandoVentana* Comando(ComandoVentana::Via via, const QString& id);
    // A key code that a menu row's key uses, whatever the modifiers: the bar never sees it.
    static bool EsCodigoDeMenu(int KeyCode);
    // The key belongs to a menu row whose entry is enabled.
    bool EsTeclaDeMenu(const QKeyEvent* tecla) const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ControlesVentana controles_;

    // Builds the widgets, menus and bars (FrmMvVentas_Disposicion.cpp).
    void ArmaControles();
    std::shared_ptr<clsTotales> totales_;
    // The one totals window, made at the first totalling and lent, as new, to each totals object.
    std::shared_ptr<VentanaTotales> ventanaTotales_;
    std::unique_ptr<VentanaDeFrm> validacion_;

    friend class VentanaLineasDeFrm;
    friend class VentanaGrabarDeFrm;
    friend class MenusCabecera;
    QPointer<QObject> edicion_;  // the line entry's object once found
};

// The window's state as its parts hold it, bound to the window's members without reading them:
// the parts are made before the state they bind to.
EstadoVentana EstadoDe(FrmMvVentas& ventana);

// Registers the procedure that sums a customer's uncleared cheques at a date.
void RegistraChequesPendientes();
