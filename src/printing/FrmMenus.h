#pragma once
// The suite's shared context menus, kept on one window that is never shown. A window pops one
// of them up and reads the clicked item's command word from PRespuesta afterwards; what a word
// means is the calling window's business.
#include <QHash>
#include <QPoint>
#include <QString>
#include <QWidget>

class QAction;
class QMenu;

class FrmMenus : public QWidget {
    Q_OBJECT
public:
    explicit FrmMenus(QWidget* parent = nullptr);

    // The command word of the last clicked item; it keeps its value until the next click or
    // until a caller writes it.
    QString PRespuesta;

    // The 37 menus by name ("MNU_CRM", "mnu_Emergente" ...); nullptr for an unknown name.
    QMenu* Menu(const QString& nombre) const;
    QStringList NombresMenus() const;
    // Pops the menu up at `posicion` (global) and returns once it closed, the clicked item's
    // handler already run.
    void MuestraMenu(const QString& nombre, const QPoint& posicion);
    // A further element of an item array ("MNU_Operador", "MNU_EmergenteIII_Tecnicos" ...),
    // placed after the array's last element; nullptr for an unknown array.
    QAction* AgregaElemento(const QString& arreglo, const QString& titulo, const QString& tag = QString());

    void Salir();
    static void NoHaceNada();

private:
    void ElementoElegido(QAction* a);

    QHash<QString, QMenu*> menus_;
    QStringList orden_;
    QHash<QString, QAction*> ultimoDeArreglo_;
};

// The one instance, created and loaded on first use.
FrmMenus& gFrmMenus();
void LiberaFrmMenus();
