#pragma once
// "Detalle de Saldos": an account's unpaid documents and its unapplied advances and credits,
// each list with its total, and the balance they leave; a right-click on a listed document
// offers to reprint it on screen.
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
    // The opener's acceptance flag, set by Aceptar (none: nothing to tell).
    bool* pAceptar = nullptr;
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
    // The right button pressed on a list: the reprint menu for its selected row.
    void MouseDown(QTreeWidget* lista, Qt::MouseButton boton, const QPoint& posicion);
    // The document of a row key printed on screen: a receipt through its receipt rows, any other
    // type through the document's print rows; a document not stored says so instead.
    void Reimprime(const QString& clave);
    void CmdAceptar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The document is in the sales (or, for a supplier, the purchases) document table.
    bool CpteGuardado(const QString& tc, const QString& id) const;
    Currency totalPendientes_{};
};
