#pragma once
// The locals of one run of the action bar's handler and of its save command, shared by the
// phases, the attempt loop, the after-save steps and the closing block.
#include <QString>
#include <optional>

#include "access/EscriturasRetenidas.h"
#include "platform/Currency.h"

class FrmMvVentas;

struct ComandoGrabar {
    explicit ComandoGrabar(FrmMvVentas& ventana) : w(ventana) {}
    FrmMvVentas& w;
    int DiasCondicion = 0;
    bool EsContado = false;
    QString SucNroLetra;      // the document key as the header holds it
    QString AP_SucNroLetra;   // the applied document's key
    QString TCAplicado;       // lblTC after the whole-document check
    int IntentosNumeracion = 0;
    QString NumeroAsignado;   // "SUCURSAL NUMEROLETRA" after a renumbering
    // How a list ended early: true goes on to the closing block, false ends the command.
    bool aCierre = false;
    bool otroIntento = false;
    // From the totals window to the end of the attempts: the settings written on the way are
    // saved with the document.
    std::optional<RetencionEscrituras> ajustesRetenidos;
};

// "Se ha detectado la numeracion duplicada!" with its second line.
QString TextoNumeracionDuplicadaComando();
