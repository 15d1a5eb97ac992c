#pragma once
// The tree lookup window: families by their computed parent, or any code/description query
// nested by code prefix; search while typing, F5 to narrow, ticks passed down six levels, and
// the chosen code returned by IDFAMILIA, IDPOSICION or CODIGO.
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVariant>

class Lib_FrmCons3Tree : public QDialog {
    Q_OBJECT
public:
    explicit Lib_FrmCons3Tree(QWidget* padre = nullptr);

    QString sql;
    QString CampoDevuelto;
    bool CheckBoxes = false;
    QVariant ValorDevuelto;
    QVariantList Valores;
    bool SinValores = false;

    void Form_Load();
    void ArmarTreeVFamilias();

    QComboBox* CmbSearch = nullptr;
    QTreeWidget* TreeV = nullptr;
    QPushButton *CmdAceptar = nullptr, *CmdCancelar = nullptr, *CmdNueva = nullptr;
    // The node of a key ("A" + code); null when none.
    QTreeWidgetItem* Nodo(const QString& clave) const;

    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ArmarTreeVAutomatico();
    void Raiz();
    QList<QTreeWidgetItem*> NodosEnOrden() const;
    void BusquedaIncremental(const QString& texto);
    void BusquedaF5();
    void Acepta();
    void PasaTick(QTreeWidgetItem* nodo, int niveles);

    QString sqlActual_, sqlOrden_;
    bool pasando_ = false;
};
