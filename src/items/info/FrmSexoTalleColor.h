#pragma once
// "Detalle de producto sexo/talle/color": the variants of an article (ids "base|sex|size|colour")
// with their stock in a warehouse; the user spreads the line's quantity over them in the column
// "Cantidad" with an in-cell editor and accepts (F2) or cancels (key code 3). One empty row
// always follows the variants; it takes no quantity.
//
// Entry points: a key on the grid -> MsflexGridEdt; a double-click -> MsflexGridEdt(32); Enter,
// Up, Down in the editor -> EditKeyCode; F2 and "&Aceptar" -> cmdAceptar_Click; key code 3,
// "&Cancelar" and the close box -> cmdCancelar_Click.
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class FrmSexoTalleColor : public QDialog {
    Q_OBJECT
public:
    explicit FrmSexoTalleColor(QWidget* parent = nullptr);

    // In.
    QString pArticulo;
    QString DepositoBuscado;
    double pCantOriginal = 0;
    // Out.
    bool pAceptar = false;
    bool pCantCero = false;

    QTableWidget* MSFlexGrid1 = nullptr;  // columns: -, Codigo, Descripcion, S/L, T/M, Color, Cantidad, Stock
    QLineEdit* txtEdit = nullptr;
    QLabel* lbldetalle = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    static constexpr int kColCodigo = 1;
    static constexpr int kColDescripcion = 2;
    static constexpr int kColSexo = 3;
    static constexpr int kColCantidad = 6;
    static constexpr int kColStock = 7;

    // Loads the variants of pArticulo (the flags are cleared: a close box answers as Cancelar).
    void Form_Load();
    void generar(bool suspende);
    void InicializaGrid();
    void cargarArticulos();
    double obtnerStock(const QString& IdArticulo);
    QString obtenerColor(const QString& IdArticulo);
    QString obtenerTalle(const QString& IdArticulo);
    void armarGrid();
    // The sex letter of a variant id, by its markers.
    static QString LetraSexo(const QString& IdArticulo);

    void MsflexGridEdt(int KeyAscii);
    void EditKeyCode(int KeyCode);
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    struct Variante {
        QString codigo;
        QString cantidad;  // as typed
    };
    // The variant rows as they stand (the empty last row left out).
    QList<Variante> Variantes() const;
    // Rows holding a variant.
    int FilasVariantes() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void EscribeEditor();
    void Ocupa(int fila, int col);
    bool FilaSuspendida(int fila) const;
    int filaEditada_ = -1;
};
