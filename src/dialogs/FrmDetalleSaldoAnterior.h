#pragma once
// "Detalle de Saldos": an account's unpaid documents and its unapplied advances and credits,
// each list with its total, and the balance they leave.
#include <QDialog>
#include <QString>

#include "platform/Currency.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class FrmDetalleSaldoAnterior : public QDialog {
    Q_OBJECT
public:
    explicit FrmDetalleSaldoAnterior(QWidget* parent = nullptr);
    QString pCuenta;
    bool pEsProveedores = false;
    QTreeWidget* LvwPendientes = nullptr;
    QTreeWidget* LvwCreditos = nullptr;
    QLabel* LblPendientes = nullptr;
    QLabel* lblCreditosPendientes = nullptr;
    QLabel* LblSaldo = nullptr;
    QPushButton* CmdAceptar = nullptr;
    // Fills both lists and the three totals for pCuenta.
    void Form_Load();
    void CargaLvwPendientes(const QString& Cuenta);
    void CargaLvwCreditos(const QString& Cuenta);
    // The window's own key of a listed document (type, point of sale, number, letter).
    static QString ClaveFila(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra);

private:
    Currency totalPendientes_{};
};
