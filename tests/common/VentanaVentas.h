#pragma once
// The entry window on the demo company, as the clerk's desk starts it: the session of user
// DEMO at CAJA01, the window loaded by command line, shown and active on demand, settings
// stored; and keys typed into the article grid.
#include <QString>
#include <memory>
#include <optional>

#include "common/BaseDePrueba.h"
#include "entry/startup/FrmMvVentas.h"

class QWidget;

class VentanaVentas : public BaseDePrueba {
protected:
    VentanaVentas() { conDemo = true; }
    void SetUp() override;
    void TearDown() override;

    // A setting as stored, untrimmed; an absent value deletes the row.
    void Ajuste(const QString& clave, const std::optional<QString>& valor);
    // A new window on the command line given, loaded (not shown).
    FrmMvVentas& Abre(const QString& lineaDeComando = QString());
    // The window shown and made the active one, its events run.
    FrmMvVentas& Muestra();
    // The rights to change prices and give discounts.
    void ConDerechosDePrecio();
    // A fiscal printer of this desk's machine and user in the program folder's "Printers.Fis",
    // or no such file.
    void ImpresoraFiscal(bool hay);

    std::unique_ptr<FrmMvVentas> ventana;
    // The demo's mail templates stay active (set before SetUp): a saved document is mailed.
    bool plantillasDeCorreo = false;
};

// The same, typing into the window with real key events.
class VentanaConTeclado : public VentanaVentas {
protected:
    // Key presses and releases straight to a widget, each character with its own key.
    static void Teclas(QWidget* w, const QString& texto);
    // A key to the widget that has the focus, and the events it leaves behind.
    static void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Types a text into the article grid (the first key opens the editor) and accepts it.
    void Escribe(const QString& texto, Qt::Key fin = Qt::Key_Return);
    // The article tab in front, the cursor on the first line's code, the grid with the focus.
    void EnLineasDeArticulos();
};
