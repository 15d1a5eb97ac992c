#pragma once
// "Consulta ultimos Precios de VENTA": the ten latest lines of an article sold to an account
// under a document type, newest first; accepting a row hands its amount without VAT back.
#include <QDialog>
#include <QHash>
#include <QString>

#include "platform/Currency.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmMuestraUltimosPrecios : public QDialog {
    Q_OBJECT
public:
    explicit FrmMuestraUltimosPrecios(QWidget* parent = nullptr);

    // Set by the opener before Form_Load.
    QString pIdArticulo, pCuenta, pTC;
    // Read by the opener after the window closed.
    Currency pImporte;
    bool pAceptar = false;

    QLabel* Image1 = nullptr;
    QLabel* lblDescArticulo = nullptr;
    QLabel* Label1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* CmdAceptar = nullptr;

    // What the window does when it loads: resets the answers, centres, sets up the columns,
    // reads the description and the rows, applies the theme.
    void Form_Load();
    // The four columns, replacing any there were.
    void InicializaLst();
    // The description and the rows, read anew (the argument is not used).
    void CargarDatos(const QString& sinUso = QString());
    void CmdAceptar_Click();
    // A cell by its column key ("FECHA", "COMPROBANTE", "CANTIDAD", "IMPORTE").
    QString Celda(const QTreeWidgetItem* fila, const QString& clave) const;

private:
    QHash<QString, int> columnas_;
};

// The statement of the last ten sales of an article to an account under a document type.
QString SentenciaUltimosPrecios(const QString& tc, const QString& idArticulo, const QString& cuenta);
