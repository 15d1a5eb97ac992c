#pragma once
// Stand-in of the stock subsystem's lot and serial dialog: one row per lot, serial (and, in
// stock-consultation mode, quantity taken), prepared through its public values, checked and
// written back by its accept button.
#include <QDialog>
#include <QString>
#include <QVector>

class QLabel;
class QTableWidget;

class FrmCargaLotesySeries : public QDialog {
    Q_OBJECT
public:
    explicit FrmCargaLotesySeries(QWidget* parent = nullptr);

    double Cantidad = 0;
    QString Articulo;
    bool EsSerie = false;
    bool EsLote = false;
    bool EsTalle = false;
    bool EsConsultaDeSerieLote = false;
    QString SeriesAnteriores;
    QString LotesAnteriores;
    QString Lotes;
    QString Series;
    QString Deposito;
    QString LotesExistentes;
    QString SeriesExistentes;
    bool MostrarForm = true;

    struct Fila {
        QString lote;
        QString serie;
        double cantidad = 0;
    };
    // The rows the user fills (or, in consultation mode, the stock rows taken from).
    QVector<Fila> Filas;

    QLabel* lblArticulo;
    QTableWidget* grilla;

    // Caption by mode, article and the earlier lists as rows.
    void CargaDatos();
    // Checks the quantities against Cantidad; on success writes Lotes and Series and hides.
    void CmdAceptar_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void LeeGrilla();
    void MuestraFilas();
};
