#pragma once
// Stand-in of the stock subsystem's position dialog: rows of position, lot and quantity; its
// lists are written only when the user accepts.
#include <QDialog>
#include <QString>
#include <QVector>

class QLabel;
class QTableWidget;

class FrmLoteyPosicion : public QDialog {
    Q_OBJECT
public:
    explicit FrmLoteyPosicion(QWidget* parent = nullptr);

    double Cantidad1 = 0;
    bool EsConsultaDePosicionLote = false;
    bool EsPosicion = false;
    bool EsLote = false;
    QString IUNIDAD;
    QString Articulo;
    QString Deposito;
    QString PosicionesAnteriores;
    QString LotesAnteriores;
    QString Posiciones;
    QString Lotes;

    struct Fila {
        QString posicion;
        QString lote;
        double cantidad = 0;
    };
    QVector<Fila> Filas;

    QLabel* lblArticulo;
    QTableWidget* grilla;

    void CargaDatos();
    void CmdAceptar_Click();
};
