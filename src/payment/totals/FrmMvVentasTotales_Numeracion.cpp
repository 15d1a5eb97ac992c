// Document numbering and ledger equivalents as the window knows them. Nothing calls them while
// the window is open: the entry window numbers the document.
#include <functional>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/Sesion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "sesion/SesionInicio.h"

QString FrmMvVentasTotales::FNTC() const { return QStringLiteral("CB"); }

QString FrmMvVentasTotales::ObtieneEQCpteCont(const QString& TC) const {
    const QString tc = TC.trimmed();
    for (const char* tipo : {"FC", "NC", "ND", "CB"})
        if (IgualTexto(tc, QString::fromLatin1(tipo))) return Cfg(QStringLiteral("EQU_") + QString::fromLatin1(tipo)).trimmed();
    return {};
}

QString FrmMvVentasTotales::ObtieneTipoRegCont() const { return Cfg(QStringLiteral("TIPOREGFACTURACION")); }

QString FrmMvVentasTotales::NumerarEnBaseA(const QString& TC) const {
    const QString base = Cfg(QStringLiteral("NUM_") + TC.trimmed()).trimmed();
    return base.isEmpty() ? TC : base;
}

void FrmMvVentasTotales::AsignarNumeroComprobante() {
    QString condicionCliente, letra, sucursal, numero;
    const QString tc = FNTC();
    const QList<std::function<bool()>> pasos = {
        [&] {
            QString nombre, cuit, inicio, brutos, condicion, pdv, domicilio;
            ObtieneDatosUnidadNegocio(gUnegocio, nombre, cuit, inicio, brutos, condicion, pdv, domicilio);
            return true;
        },
        // The window has no account box: the customer is the document's, the entry header's account.
        [&] {
            const QString cuenta = pCampoCabecera ? pCampoCabecera(QStringLiteral("CUENTA")) : QString();
            condicionCliente = gDB().DatosTabla(QStringLiteral("MA_CUENTASADIC"), cuenta, QStringLiteral("IVA")).toString().trimmed();
            return true;
        },
        [&] {
            letra = ObtieneLetraComprobante(gCondIvaUnegocio, condicionCliente);
            return true;
        },
        [&] {
            QString tipo = tc;
            bool modifica = false;
            Obtener_Nro_Comprobante(tipo, sucursal, numero, letra, modifica, true, QString(), gUnegocio);
            return true;
        },
        // The window has no point-of-sale, number or letter box: it keeps what it was given.
        [&] {
            mNumeroAsignado.sucursal = vb::Format(Utilidades::ValorLargo(sucursal), QStringLiteral("0000"));
            mNumeroAsignado.numero = vb::Format(Utilidades::ValorLargo(numero), QStringLiteral("00000000"));
            mNumeroAsignado.letra = letra.trimmed();
            return true;
        },
    };
    CorrePasos(pasos, PorRespuesta([](const ErrorPrograma& e) {
                   return gDB().TratamientoErrores(e, 18, QStringLiteral("AsignarNumeroComprobante"));
               }));
}

void FrmMvVentasTotales::ActualizarPagoEnDestino() {}
