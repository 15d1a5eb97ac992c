#pragma once
// The on-screen numeric keypad as the currency dialog uses it: an amount box of its own that
// the window can write (SetImporte), a signal for every change of that text and one for its OK
// key (after the text was rewritten as the plain text of its money value). The dialog gets
// its keypad from the maker below: the shared keypad control unless a test registers another.
#include <QString>
#include <QWidget>
#include <functional>

class TecladoNumerico : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void SetImporte(const QString& texto) = 0;
    virtual QString Importe() const = 0;

signals:
    void ImporteCambiado(const QString& valor);
    void ImporteAceptado();
};

using FabricaTeclado = std::function<TecladoNumerico*(QWidget* padre)>;
void RegistraTecladoNumerico(FabricaTeclado fabrica);
TecladoNumerico* NuevoTecladoNumerico(QWidget* padre);
