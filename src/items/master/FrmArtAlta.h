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
//                 "Buscar" / "Quitar"           -> CmdBuscar1_Click / CmdQuitar1_Click
#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "access/Recordset.h"
#include "platform/Currency.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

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

    void CmdAlta_Click();
    void cmdCancelar_Click();
    void CmdMaestro_Click();
    void CmdBuscar1_Click();
    void CmdQuitar1_Click();

    // ---- state shared by the window's routines ----
    Recordset LrcsArticulo;
    Recordset LrcsTabla;
    QStringList SentenciasGrabacion;
    QString ListaGrabacion;
    QString ClasePrecioActiva;
    int IndiceCampoActual = 0;
    bool ErrorValidacion = false;
    bool ArticuloNuevo = false;
    bool ArticuloExistente = false;
    Currency TasaIvaVigente;
    bool GrabacionEnCurso = false;
    bool PrecioClase2ConIva = false;
    bool PrecioMaestroConIva = false;
    Currency PrecioActual;
    Currency CostoActual;
    Currency UtilidadCalculada;
    bool ModoRetail = false;
    QString CarpetaImagenes;
    int LargoCodigoEAN = 5;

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
    // The product lookup of the product-information service (its client is not built here: it
    // finds nothing).
    QString ObtenerDescMaestra2025(const QString& codigo, bool pError, const QString& mensaje, bool llenarList);
    void MuestraProceso(const QString& texto);
    // Lookup-table rows of rubro, brand and unit: the codes and descriptions to write.
    void ActualizaTablasCodigos(const QString codigos[3], const QString descripciones[3],
                                const QString etiquetas[3]);
    void GuardaImagenYReplica(const QString& codigo25);
    bool cargada_ = false;
};
