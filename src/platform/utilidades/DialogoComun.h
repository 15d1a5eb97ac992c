#pragma once
// The common dialogs of the utility library: open a file, choose a colour or a font.
// Every one is shown through the modal seam (dlg), so tests answer them.
#include <QColor>
#include <QFont>
#include <QString>

class DialogoComun {
public:
    // Set before showing.
    QString TituloDialogo;
    // "Description|pattern" pairs joined by "|" ("Archivos de Texto|*.Txt;").
    QString FiltroArchivos;
    int IndiceFiltro = 1;          // kept for the callers; the seam shows the filters in order
    bool OpcionDialogo = false;    // kept for the callers
    QString CarpetaInicial;

    // The open-file dialog. Afterwards NombreArchivo holds the chosen path ("" when cancelled)
    // and DialogoCancelado tells whether the user cancelled.
    void MuestraAbrir();
    QString NombreArchivo;
    bool DialogoCancelado = false;

    // The colour dialog (window "dlgColor", a QColorDialog) and the font dialog (window
    // "dlgFuente", a QFontDialog). Accepted: the choice is kept; cancelled: nothing changes
    // and DialogoCancelado is set.
    void MuestraColor();
    void MuestraFuente();
    // The colour as VB numbers it (red + green * 256 + blue * 65536).
    long ColorElegido() const;
    QColor Color;
    QString FuenteElegida;
    double TamanoFuenteElegida = 0;
};
