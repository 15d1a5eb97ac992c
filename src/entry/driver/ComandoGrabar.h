#pragma once
// One run of the action bar's command and of its save command (F2): the bar's guard and the
// word's row, the phases, the attempt loop with its renumbering, the steps after a save and the
// closing block, each a named step of its own list, and the locals they share. The flags a save leaves for the next stay with
// the window (BanderasGrabar).
#include <QList>
#include <QString>
#include <optional>

#include "access/EscriturasRetenidas.h"
#include "access/Pasos.h"
#include "platform/Currency.h"

class PreGrabacionVentana;
class VentanaGrabar;

class ComandoGrabar {
public:
    explicit ComandoGrabar(PreGrabacionVentana& preGrabacion);
    // The action bar's command for its word (any letter case): the bar locked while it runs and
    // freed on every way out, the caption and the sale condition's day count, then the word's
    // row of the window's command table.
    static void UtilKov1_click(PreGrabacionVentana& preGrabacion, const QString& bTag);
    // The save command's phases, its attempt loop and its closing block.
    void Corre();
    // Runs a command's steps under the bar's error policy, their names noted in the flags'
    // mPasosCorridos; true only when every step ran to its end.
    bool CorreComando(const QList<PasoNombrado>& pasos);

    // The window's caption: the desk's title, the chosen entry and the document's key.
    void ArmaTituloVentana();

    int DiasCondicion = 0;  // of the header's sale condition, read before the word's row runs

private:
    QList<PasoNombrado> PasosGrabar();
    QList<PasoNombrado> PasosIntento();
    QList<PasoNombrado> PasosDespuesDeGrabar();
    QList<PasoNombrado> PasosCierre();
    bool BucleIntentos();
    bool ConvierteFacturaYRemito();

    PreGrabacionVentana& p_;
    VentanaGrabar& w;
    bool EsContado = false;
    QString SucNroLetra;      // the document key as the header holds it
    QString AP_SucNroLetra;   // the applied document's key
    QString TCAplicado;       // lblTC after the whole-document check
    int IntentosNumeracion = 0;
    QString NumeroAsignado;   // "SUCURSAL NUMEROLETRA" after a renumbering
    // How a list ended early: true goes on to the closing block, false ends the command.
    bool alCierre = false;
    bool otroIntento = false;
    // From the totals window to the end of the attempts: the settings written on the way are
    // saved with the document.
    std::optional<RetencionEscrituras> ajustesRetenidos;
};

// "Se ha detectado la numeracion duplicada!" with its second line.
QString TextoNumeracionDuplicadaComando();
