#pragma once
// The lookup list window: the rows of a statement with one search box per column, found while
// typing, narrowed with F5, with stock colours, remembered widths, ticks and quantities, the
// similar articles of an article, and shortage reports. The lookup class fills the public
// fields, loads it (Form_Load), shows it modally and reads the answer back.
#include <QComboBox>
#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>
#include <QHash>
#include <QVariant>

#include "access/Conexion.h"

#include "lookup/ModeloConsulta.h"

class QLabel;
class Recordset;
class QWidget;

class Lib_FrmCons3 : public QDialog {
    Q_OBJECT
public:
    explicit Lib_FrmCons3(QWidget* padre = nullptr);
    ~Lib_FrmCons3() override;

    // Public fields, in the order the lookup class sets them.
    QVariant StkNivel1, StkNivel2, StkNivel3, StkNivel4;
    QString MuestraStock;
    QString sql;
    QString CampoDevuelto;
    QStringList* CmpsDevueltos = nullptr;
    bool CheckBoxes = false;
    QString gConnString;
    QVariant ValorDevuelto;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = true;
    QVariantList Valores;
    bool SinValores = false;    // cancelled: no collection at all
    QVariantList Cantidades;
    bool UsaCantidades = false;
    QString ValoresDefault;
    bool CfgUsaConsultaLIKE = false;
    bool GrabarCfg = false;
    bool UsarUDBC = false;

    // Loading: columns, boxes and rows from `sql`, widths, layout.
    void Form_Load();
    // Unloading: widths saved when GrabarCfg, list emptied.
    void Form_Unload();
    void CalcularAncho();
    int IndiceColumna(const QString& Columna) const;
    // The first row (from 1) whose column Clave+1 starts with the text; 0 when none.
    int Busqueda(int Clave, const QString& QueValor);
    void OrdenarPorFecha(const QString& Cual);
    // The similar-articles panel of the selected row.
    void TieneSimilares();
    void InicializaGridSimilares();
    QTableView* GrillaSimilares();
    void CargaArticulosSimilares(const QString& IdArticulo);

    // Controls, named as the window names them.
    QTableView* ListView1 = nullptr;
    QPushButton *CmdAceptar = nullptr, *CmdCancelar = nullptr, *CmdNueva = nullptr;
    QPushButton *CmdNuevo = nullptr, *CmdTodos = nullptr, *CmdConfigurar = nullptr;
    QLabel* Label1 = nullptr;
    QTableView* MSFlexGrid1 = nullptr;   // made on first use (GrillaSimilares)
    QScrollBar* HScroll1 = nullptr;
    ModeloConsulta* Modelo() const { return modelo_; }
    ModeloSimilares* Similares() const { return similares_; }
    const QString& TablaPrincipal() const { return tablaPrincipal_; }
    const QString& SqlInicial() const { return sqlInicial_; }
    // Row and column of the list (from 0) holding a row's value in the column titled `titulo`.
    QString ValorEn(int fila, const QString& titulo) const;
    int FilaActual() const;
    // Search box i (over column i), made on first use: when its column comes into view, it is
    // reached with Tab, or typed into. CajaHecha gives it only if already made.
    QComboBox* Caja(int i);
    QComboBox* CajaHecha(int i) const { return i >= 0 && i < cajas_.size() ? cajas_[i] : nullptr; }

    void reject() override;    // cancel: no value, no collection

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool focusNextPrevChild(bool siguiente) override;

private:
    void Encolumnar(const QStringList& campos, const QVector<int>& tipos, const QVector<int>& largos);
    void Leer(const QStringList& campos, std::shared_ptr<const FilasLeidas> registros, const QVector<int>& tipos);
    void LeeAnchosColumnas();
    void GrabaAnchosColumnas();
    void Acepta();
    void NuevaCondicion(int indice);
    void NuevaBusqueda();
    void Marcar();
    void Nuevo();
    void Configurar();
    void InformaFaltante();
    void Cantidad(int modo);   // 0 ask, 1 plus one, -1 minus one
    bool TeclaLista(QKeyEvent* e);
    void EligeSimilar();
    void UbicaCajas();
    void UbicaCaja(int i, QComboBox* c);
    int IndiceCaja(const QObject* objeto) const;
    // The next (or previous) shown column from `desde`; -1 when none.
    int ColumnaVecina(int desde, bool siguiente) const;
    void ColumnaPulsada(int columna);

    ModeloConsulta* modelo_ = nullptr;
    ModeloSimilares* similares_ = nullptr;
    QWidget* picFields_ = nullptr;
    QWidget* fila_ = nullptr;
    // Search boxes by column, null until made; the field each column's box searches.
    QVector<QComboBox*> cajas_;
    QStringList camposCajas_;
    bool sinUbicar_ = false;   // columns being set up: boxes placed once at the end
    bool conImagenes_ = false;
    bool esConsultaArticulos_ = false;
    QString tablaPrincipal_;
    QString sqlInicial_;
    QString sqlActual_;
    QString sqlOrden_;
    int indiceBusqueda_ = 0;
    int columnaOrden_ = -1;
    Qt::SortOrder orden_ = Qt::AscendingOrder;
    bool aceptando_ = false;
    // Type class and declared size of each listed column, asked once per window.
    QHash<QString, TipoColumnaADO> tiposColumna_;
};
