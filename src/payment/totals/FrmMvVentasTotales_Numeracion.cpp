// Document numbering and ledger equivalents as the window knows them. Nothing calls them while
// the window is open: the entry window numbers the document.
#include "access/Configuracion.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/utilidades/Utilidades.h"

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
    // The window has no customer, point-of-sale, number or letter box to read or write: a
    // number taken here would be lost, so none is asked for.
}

void FrmMvVentasTotales::ActualizarPagoEnDestino() {}
