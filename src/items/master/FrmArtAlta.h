#pragma once
// "Articulos": the item creation window. The sales entry window opens it for a code no article
// answers to, or from its menu "Consultar Articulos en Base Maestra"; the operator types or
// looks up the article, F2 saves it and the caller reads pAceptar and CodArtNuevo back.
//
// Files: FrmArtAlta.cpp (controls, keys, reset, filling, validation, cost/margin/price),
//        FrmArtAlta_Grabar.cpp (saves of an existing and of a new article, code allocation),
//        CodigosMaestros.cpp (ElCodigo: codes of the master code tables from descriptions).
//
// Entry points:   F2 / "[F2] Grabar"            -> CmdAlta_Click
//                 Esc / "[ESC] Cancelar"        -> cmdCancelar_Click
//                 F7 / "[F7] Obtener de Base Maestra" -> CmdMaestro_Click
//                 Enter, Up, Down in a box      -> CampoValida, then the next box
//                 F5 / "[F5] Consultar"         -> Consultar (the focused box's lookup)
//                 "PEGAR" / "Buscar" / "Quitar" -> CmdPegar_Click / CmdBuscar1_Click / CmdQuitar1_Click
//                 "Google"                      -> CmdGoogle_Click
//                 double click on a reference price -> ListView1_DblClick
//
// Product lookups: ObtenerDescMaestra (articles service, WSArticulos) and
// ObtenerDescMaestra2025 (product-information service, WSProductInfo); DescargarImagen (the
// bar-code picture service).
#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "access/Recordset.h"
#include "items/info/WSProductInfo.h"
#include "platform/Currency.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmArtAlta : public QDialog {
    Q_OBJECT
public:
    // The program's one window; its public variables live as long as the program.
    static FrmArtAlta& Instancia();
    static bool Creada();
    static void Libera();

    // ---- public variables: the caller's side ----
    bool DesdeConsulta = false;
    QString pIdLista;
    bool pAceptar = false;
    QString CodArtNuevo;

    // ---- the product-information service: its address and key, the last lookup ----
    QString URL_SERVICE;
    QString API_KEY;
    QString Description, ImageLinkToDownload, ImageName, DescriptionBrand, DescriptionUnitOfMeasurement;
    QString ErrMessage;
    QString pDescription, pDescriptionBrand, pDescriptionUnitOfMeasurement, pImageLinkToDownload, pImageName;
    QList<product_info::ProductPrice> ProductPrices;

    // ---- controls (indexes as the routines address them) ----
    QVector<QLineEdit*> txtfields;   // 0..13, bound by data field
    QVector<QLineEdit*> TxtDesc;     // 0 rubro, 1 brand, 2 unit, 3 family (hidden)
    QVector<QLabel*> lblDesc;        // 0..3 hidden descriptions, 4 the supplier's name
    QVector<QCheckBox*> ChkFields;   // 0 "Exento", 1 "Pesable"
    QCheckBox* ChkBaseMaestra = nullptr;
    QCheckBox* ChkBuscarImagen = nullptr;
    QCheckBox* ChkOrdenDP = nullptr;
    QCheckBox* ChkControlPrecios = nullptr;
    QCheckBox* ChkLimpiar = nullptr;
    QPushButton* CmdAlta = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QPushButton* CmdMaestro = nullptr;
    QPushButton* CmdConsultar = nullptr;
    QPushButton* CmdPegar = nullptr;
    QPushButton* CmdGoogle = nullptr;
    QPushButton* CmdBuscar1 = nullptr;
    QPushButton* CmdQuitar1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label9 = nullptr;         // its tag: the bar code last sent to the product lookup
    QString Label9Tag;
    QLabel* LblProceso = nullptr;
    QLabel* lblMensaje = nullptr;
    QLabel* LblLista = nullptr;
    QLabel* lblPreciosIva = nullptr;
    QLabel* lbUtilidad = nullptr;
    QLabel* PicLogo = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPixmap imglogo;                  // the full picture shown (null: none)
    QString imglogoTip;

    // The box bound to a data field (letter case ignored); null when none.
    QLineEdit* Caja(const QString& campo) const;
    QLineEdit* Desc(const QString& campo) const;
    QLabel* Etiqueta(const QString& campo) const;
    QCheckBox* Marca(const QString& campo) const;

    // Runs the load handler once per showing (the first touch of the window).
    void Carga();
    void Inicializa();
    void PonerCodigo();
    void AsignarDatos();
    void AsignarFoto(const QString& Imagen);
    void VerRelacion();
    void CampoValida(QLineEdit* Texto);
    // The focus to the supplier box; a box that cannot take it is let be.
    void EnfocaProveedor();
    void CalculaPrecioUtilidadArticulo(QString Campo, bool PorUtilidad);
    void AltaArticulos();
    void ActualizarDatos();
    // The code of a master code table's description (created when new); see CodigosMaestros.h.
    QString ElCodigo(const QString& Tabla, QString& valor);
    // A new code of the automatic series in its stored form; empty when refused.
    QString ObtieneProximoCodigoArticulo();
    // The description of a bar code in the articles service of the master base; its rubro,
    // brand and unit become codes of the window. Empty when it has none.
    QString ObtenerDescMaestra(const QString& codigo, bool& pError, QString& mensaje);
    // The product-information lookup of a bar code: with llenarList false the window is reset
    // and takes the product's description, brand and unit; in both modes the reference prices
    // and, with "Buscar en Base Maestra" ticked, the picture through the cache. The description
    // shown (empty when the fields were not filled).
    QString ObtenerDescMaestra2025(const QString& codigo, bool pError, const QString& mensaje, bool llenarList);
    bool GetProductInfo(const QString& ean);
    bool DownloadProductImage(const QString& ean, const QString& Filename, QString& ErrMessage, bool conFormato);
    bool DownloadCommerceFavIcon(const QString& commerce, const QString& Filename, QString& ErrMessage, bool conFormato);
    bool TryGetFavIconCommerce(const QString& commerce, const QString& iconFile);
    // Marks an offer's row; rows keep the list's look.
    void PaintListviewItem(QTreeWidgetItem* item, QRgb Color, bool bold);
    // The folder of downloaded pictures when no cache folder is set: $Temp, else the program
    // folder's ".temp" (created).
    static QString GetTempFolder();
    // The bar code's picture from the bar-code picture service, shown in PicLogo.
    void DescargarImagen();
    // Where the window puts its temporary pictures: TMP_ + the item code, in the picture folder.
    QString RutaTemporalImagen() const;

    void CmdAlta_Click();
    void cmdCancelar_Click();
    void CmdMaestro_Click();
    void CmdBuscar1_Click();
    void CmdQuitar1_Click();
    void CmdPegar_Click();
    void CmdGoogle_Click();
    void ListView1_DblClick();
    void Consultar();

    // ---- state shared by the window's routines ----
    Recordset mRsArticulo;
    Recordset mRsTabla;
    QStringList SentenciasGrabacion;
    QString ListaGrabacion;
    QString ClasePrecioActiva;
    int mCampoActual = 0;
    bool mHayError = false;
    bool mArticuloNuevo = false;
    bool mArticuloExistente = false;
    Currency mTasaIvaDefecto;
    bool mGrabando = false;
    bool PrecioClase2ConIva = false;
    bool mPrecioConIva = false;
    Currency mUltimoPrecio;
    Currency mUltimoCosto;
    // Price, cost, VAT rate and exemption of an article as the window shows them.
    struct PreciosMostrados {
        Currency precio, costo, tasa;
        bool exento = false;
    };
    PreciosMostrados PreciosEnPantalla() const;
    // Those of the existing article as loaded or last saved: a save that changes them needs the
    // right and is audited.
    PreciosMostrados mCargados;
    Currency UtilidadCalculada;
    bool ModoRetail = false;
    QString mRutaImagenes;
    int mLargoCodigo = 5;

    // The file name of the suite's purchase-entry program (its price rows are "C" lists).
    static QString ProgramaCompras();
    static bool EsProgramaCompras();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    explicit FrmArtAlta(QWidget* parent = nullptr);
    void Construye();
    void Form_Load();
    void Form_Unload();
    void AddGetPriceListItem(const product_info::ProductPrice& precio);
    product_info::Servicio ServicioProductos() const;
    void MuestraProceso(const QString& texto);
    // Lookup-table rows of rubro, brand and unit: the codes and descriptions to write.
    void ActualizaTablasCodigos(const QString codigos[3], const QString descripciones[3],
                                const QString etiquetas[3]);
    void GuardaImagenYReplica(const QString& codigo25);
    void MuestraFotoArticulo();
    bool cargada_ = false;
};
