#pragma once
// Side windows of the line entry, as small as their callers need them: the last prices of an
// article to an account, the items sold together with an article, the weighing window and the
// scale settings.
#include <QDialog>
#include <QString>
#include <functional>

#include "platform/Currency.h"

class QLabel;
class QLineEdit;
class QCheckBox;
class QTableWidget;

// "Ultimos 10 precios": the last ten sales of pIdArticulo to pCuenta under pTC. Accepting a row
// gives pAceptar and the row's amount in pImporte.
class FrmMuestraUltimosPrecios : public QDialog {
    Q_OBJECT
public:
    explicit FrmMuestraUltimosPrecios(QWidget* parent = nullptr);
    Currency pImporte;
    QString pCuenta, pIdArticulo, pTC;
    bool pAceptar = false;
    QLabel* lblArticulo = nullptr;
    QTableWidget* grilla = nullptr;
    void CargaDatos();  // the sales of the given article, account and type
};

// "Articulos Relacionados por Venta": the articles sold on the same documents as jArt.
class FrmArtRelacionadosVenta : public QDialog {
    Q_OBJECT
public:
    explicit FrmArtRelacionadosVenta(QWidget* parent = nullptr);
    QString jArt;
    QLabel* lblArticulo = nullptr;
    QTableWidget* grilla = nullptr;
    void CargaDatos();

protected:
    void showEvent(QShowEvent* e) override;
};

// The scale's settings store: the file the weighing window and its settings share.
QString ArchivoBalanza();

// "Pesaje": the weight read (typed while no scale is attached) goes to the caller's line.
class FrmPesaje : public QDialog {
    Q_OBJECT
public:
    explicit FrmPesaje(QWidget* parent = nullptr);
    QLineEdit* txtPeso = nullptr;
    std::function<void(const QString&)> IngresaPeso;  // enters the weight into the line
    void CmdAceptar_Click();
};

// "Configuración de Balanza": whether a scale is used, and its port.
class frmProps : public QDialog {
    Q_OBJECT
public:
    explicit frmProps(QWidget* parent = nullptr);
    QCheckBox* chkUsaBalanza = nullptr;
    QLineEdit* txtPuerto = nullptr;
    void CmdAceptar_Click();
};
