#pragma once
// The size matrix of an article with variants: one row per variant (code, description, sex,
// size, colour, quantity, stock in the warehouse asked), the quantities typed by the user.
#include <QDialog>
#include <QList>
#include <QString>

class QTableWidget;

class FrmSexoTalleColor : public QDialog {
    Q_OBJECT
public:
    explicit FrmSexoTalleColor(QWidget* parent = nullptr);

    // Set by the caller before it is shown.
    double pCantOriginal = 0;
    QString pArticulo;
    QString DepositoBuscado;
    // Set on closing.
    bool pAceptar = false;
    bool pCantCero = false;

    struct Variante {
        QString codigo;
        QString cantidad;  // as typed
    };
    // Lists the variants of pArticulo.
    void Carga();
    // The rows as they stand.
    QList<Variante> Variantes() const;
    // Writes a quantity into a variant's row (tests and the caller's keys).
    void FijaCantidad(int fila, const QString& cantidad);
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    QTableWidget* MSFlexGrid1 = nullptr;
};
