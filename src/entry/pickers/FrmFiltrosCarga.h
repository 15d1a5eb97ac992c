#pragma once
// "Filtros de Carga": lists of families, brands, suppliers, rubros and, when asked, articles
// (typed, or ticked in their lookups) turned into one condition, Where, that a bulk insertion
// appends to its own query; or, in the special mode, numbers for one column named by the
// caller. Inputs FiltrosFamilias, FiltroEspecial, EspecialName, SinComodato, FiltroArticulos
// are read once, when the window is first shown; outputs Where, Cancelar, FiltrosFamilias.
// Entry points: cmdAceptar, cmdFiltrosFlias, cmdCancelar (and the close box), cmdConsultar and
// F5 -> cmdConsultar_Click; Enter/Down and Up in a box move the focus.
#include <QDialog>
#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmFiltrosCarga : public QDialog {
    Q_OBJECT
public:
    explicit FrmFiltrosCarga(QWidget* parent = nullptr);

    QString Where;
    bool FiltrosFamilias = false;
    bool FiltroEspecial = false;
    QString EspecialName;
    bool Cancelar = false;
    bool SinComodato = false;
    bool FiltroArticulos = false;

    // 0 Familias, 1 Marcas, 2 Proveedores, 3 Rubros, 4 Especial, 5 Articulos.
    QList<QLineEdit*> txtFields;
    QList<QLabel*> lblTitulo;
    QLabel* lblEspecial;
    QLabel* lblArt;
    QFrame* FrmEspecial;
    QPushButton* cmdAceptar;
    QPushButton* cmdConsultar;
    QPushButton* cmdCancelar;
    QPushButton* cmdFiltrosFlias;

    // The box of a data field ("Familias", "Especial"...), letter case ignored.
    QLineEdit* Campo(const QString& nombre) const;
    void cmdAceptar_Click();
    void cmdFiltrosFlias_Click();
    void cmdCancelar_Click();
    void cmdConsultar_Click();
    // The condition from the boxes; conArticulos: the article list takes part.
    void ArmaFiltro(bool conArticulos);

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    bool dispuesta_ = false;
    bool familiasPropuestas_ = false;
    QLineEdit* campoActual_ = nullptr;
};
