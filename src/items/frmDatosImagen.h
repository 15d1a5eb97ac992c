#pragma once
// "Datos Articulos": the item information sheet beside the entry window. It shows the picture
// of the article of the current line, a three-column grid of its data, stock and offers, and
// its notes. It only reads the database; one instance, created on first use.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "items/info/Rt_ImgThumbs.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class frmDatosImagen : public QWidget {
    Q_OBJECT
public:
    explicit frmDatosImagen(QWidget* parent = nullptr);
    ~frmDatosImagen() override;

    // The program's one sheet, and its release (program end, tests).
    static frmDatosImagen& Instancia();
    static bool Creada();
    static void Libera();

    QLabel* PicImagen = nullptr;
    QPushButton* cmdFichaStock = nullptr;
    QPushButton* CmdVer = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;  // row 0 and column 0 are the fixed ones
    QPlainTextEdit* TxtNotas = nullptr;
    QPixmap Picture1;                     // the loaded thumbnail; drawn into PicImagen

    QString ArticuloActual;
    QString CarpetaImagenes;
    QString RutaImagenArticulo;
    QString UltimoArticulo;

    // Empties the sheet and places it beside `entrada` (the entry window).
    void Inicializa(const QWidget& entrada);
    // Loads an article; `formulario` gives the price-list box (data field "IDLISTA").
    void cargarArticulo(const QString& IdArticulo, const QWidget* formulario, bool lValidacionfinal);
    void MostrarImagen(const QString& codigo);
    void cargaStock(const QString& codigo);
    double PedidoEnOtrasOCsxDeposito(const QString& unidad, const QString& Articulo, const QString& Deposito);
    // Draws a picture scaled down to fit and centred; never enlarged.
    static void Escalar_Imagen(const QPixmap& Img1, QLabel& Destino);

    void cmdFichaStock_Click();
    void CmdVer_Click();

    // Texts of a grid row (caption and value), for readers of the sheet.
    QString Celda(int fila, int col) const;
    int Filas() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ReiniciaGrilla();
    void AgregaLinea(const QString& titulo, const QString& valor);
    void AgregaFila();
};


// The pending purchase-order quantity per article and warehouse (EXEC DBO.KV_OC_PENDIENTE)
// for the engines that keep no procedures.
void RegistraPedidoPendienteOC();
