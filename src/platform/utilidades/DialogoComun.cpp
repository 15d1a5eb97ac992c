/*
 * Each dialog takes its settings from the object's public fields and leaves its answer there, so
 * an accepted colour or font is where the next dialog starts. DialogoCancelado is shared and tells
 * only about the last one shown.
 */
#include "platform/utilidades/DialogoComun.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>

#include "platform/dialogos/Dialogos.h"

void DialogoComun::MuestraAbrir() {
    const dlg::ResultadoArchivo r = dlg::AbrirArchivo(TituloDialogo, FiltroArchivos, CarpetaInicial);
    // An empty name counts as a cancel, and a cancel clears the earlier name, unlike the colour
    // and font.
    DialogoCancelado = r.cancelado || r.nombre.isEmpty();
    NombreArchivo = DialogoCancelado ? QString(QLatin1String("")) : r.nombre;
}

void DialogoComun::MuestraColor() {
    QColorDialog dialogo(Color.isValid() ? Color : QColor(Qt::black), QApplication::activeWindow());
    dialogo.setObjectName(QStringLiteral("dlgColor"));
    dialogo.setOption(QColorDialog::DontUseNativeDialog);
    if (!TituloDialogo.isEmpty()) dialogo.setWindowTitle(TituloDialogo);
    DialogoCancelado = dlg::MostrarModal(dialogo) != QDialog::Accepted;
    if (!DialogoCancelado) Color = dialogo.currentColor();
}

void DialogoComun::MuestraFuente() {
    QFont inicial = QApplication::font();
    if (!FuenteElegida.isEmpty()) inicial.setFamily(FuenteElegida);
    // A size of 0 or less means none was chosen; the application font's size stays.
    if (TamanoFuenteElegida > 0) inicial.setPointSizeF(TamanoFuenteElegida);
    QFontDialog dialogo(inicial, QApplication::activeWindow());
    dialogo.setObjectName(QStringLiteral("dlgFuente"));
    dialogo.setOption(QFontDialog::DontUseNativeDialog);
    if (!TituloDialogo.isEmpty()) dialogo.setWindowTitle(TituloDialogo);
    DialogoCancelado = dlg::MostrarModal(dialogo) != QDialog::Accepted;
    if (DialogoCancelado) return;
    const QFont f = dialogo.currentFont();
    FuenteElegida = f.family();
    TamanoFuenteElegida = f.pointSizeF();
}

// Red 255, green 128, blue 0 gives 255 + 32768 = 33023. An unset colour gives 0, the same as
// black.
long DialogoComun::ColorElegido() const {
    if (!Color.isValid()) return 0;
    return static_cast<long>(Color.red()) + static_cast<long>(Color.green()) * 256L + static_cast<long>(Color.blue()) * 65536L;
}
