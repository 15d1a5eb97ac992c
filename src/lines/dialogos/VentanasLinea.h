#pragma once
// Side windows of the line entry, as small as their callers need them: the last prices of an
// article to an account.
#include <QDialog>
#include <QString>

#include "platform/Currency.h"

class QLabel;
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

