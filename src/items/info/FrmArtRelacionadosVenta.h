#pragma once
// "Articulos Relacionados por Venta": the articles sold on the same invoices and tickets as
// one article (jArt), the most frequent first, with their description, short description,
// class-2 price, stock over every warehouse and the times they were found together. Not modal;
// it only reads the database.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

class FrmArtRelacionadosVenta : public QDialog {
    Q_OBJECT
public:
    explicit FrmArtRelacionadosVenta(QWidget* parent = nullptr);

    QString jArt;
    QLabel* LblArt = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QPushButton* CmdSalir = nullptr;

    void Form_Load();
    void InicializaGrid();
    void MostrarRelacionadosArt(const QString& Art);
    // The statement of the list for an article code; the code is a quoted literal with its LIKE
    // wildcards written as characters, trimmed as the column it is compared with.
    static QString Sentencia(const QString& Art);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool cargado_ = false;
};
