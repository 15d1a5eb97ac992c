#pragma once
// The entry window's load state: its parameters, its work recordset and its loader.
#include <QString>

#include "access/Recordset.h"
#include "entry/document/EstadoVentana.h"
#include "entry/load/CargaComprobante.h"

// The load's parameters and its work recordset.
struct EstadoCarga {
    bool mMuestraAyuda = false;
    bool mLineasDePreparacion = false;
    QString mUnegocioInicial;
    bool mModificaListaPrecios = false;
    bool mCargaPorParametros = false;
    QString mTablaActiva;
    Recordset mRsTrabajo;
    bool mOTNoDescargaStock = false;
    bool mHayImpresoraFiscal = false;
    QString mIdViaje;
    QString mTCParametro, mSucursalParametro, mNumeroParametro, mLetraParametro, mClienteParametro;
    QString mTipoPedido;  // "FP" or "TKFC" asked by "*" or "#" before "@TC"
    QString mLineaProceso;  // the process command line kept at step 3
    // The loader of stored documents; what it keeps (an order invoiced by sheets) lives as long
    // as the window.
    CargaComprobante mCargaCpte;
};
