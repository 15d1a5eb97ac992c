// The entry prepared from a difference with a supplier: header, the supplier's line, the
// amounts of lines 1 and 2 and the account of line 12.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "dialogs/FrmAsientoNDPRoNCPE.h"
#include "ledger/numbering/ModNumeracion.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModFormatos.h"

void FrmAsientoNDPRoNCPE::GenerarNDPRoNCPE(bool NDPR, const Currency& ImporteFCC, const Currency& ImporteOC,
                                          const QString& Proveedor, const QString& concepto) {
    // The side is known before the load, whose reset depends on it.
    proveedorAsiento_ = Proveedor;
    ladoProveedor_ = NDPR ? QStringLiteral("H") : QStringLiteral("D");
    Form_Load();
    setWindowTitle(QStringLiteral("Diferencias Pendientes"));
    TC = QStringLiteral("NCPE");
    CmbTC->addItem(QStringLiteral("NC Pendiente"));
    CmbTC->setCurrentIndex(0);
    CmbTC->setEnabled(false);

    // The call gets a copy of the type, so TC itself cannot change. The branch, number and letter
    // it leaves here go to the boxes, and modifica decides whether they can be edited.
    QString tipo = TC, sucursal, numero, letra;
    bool modifica = false;
    Obtener_Nro_Comprobante(tipo, sucursal, numero, letra, modifica, true, QString(), gUnegocio, false);
    Fija(QStringLiteral("CONCEPTO"), concepto);
    Fija(QStringLiteral("SUCURSAL"), sucursal);
    Fija(QStringLiteral("NUMERO"), numero);
    Fija(QStringLiteral("LETRA"), letra);
    for (const char* campo : {"SUCURSAL", "NUMERO", "LETRA"}) Caja(QString::fromLatin1(campo))->setEnabled(modifica);

    DB_Dll& db = gDB();
    QLineEdit* cuenta1 = Caja(QStringLiteral("1"));
    if (NDPR) {
        cuenta1->clear();
        cuenta1->setEnabled(true);
        lblFields[0]->clear();
    } else {
        cuenta1->setText(Proveedor);
        cuenta1->setEnabled(false);
        lblFields[0]->setText(Utilidades::ValorCampoTexto(
            db.DatosTabla(QStringLiteral("VT_PROVEEDORES"), Proveedor, QStringLiteral("RAZON_SOCIAL"), QStringLiteral("CODIGO"))));
    }
    Fija(QStringLiteral("FECHA"), FechaFac);

    // The difference is invoice less order: 1100 against 1000 gives 100. With NDPR that same 100
    // goes to both 1H and 2D.
    const Currency base = ImporteFCC - ImporteOC;
    if (NDPR) {
        Fija(QStringLiteral("1H"), FmtMoneda(base));
        Fija(QStringLiteral("2D"), FmtMoneda(base));
    } else {
        // TasaIVA is a percentage. At 21, a difference of 100 puts 121 in 1D and 100 in 2H; the
        // remaining 21 is not written to any line here.
        const double tasa = Utilidades::ValorMoneda(TasaIVA).ToDouble();
        Fija(QStringLiteral("1D"), FmtMoneda(base.Por(1.0 + tasa / 100.0)));
        Fija(QStringLiteral("2H"), FmtMoneda(base));
    }

    const QString cuentaIva = Cfg(QStringLiteral("CuentaDifMercaderiaIVA"));
    Fija(QStringLiteral("12"), cuentaIva);
    lblFields[11]->setText(Utilidades::ValorCampoTexto(
        db.DatosTabla(QStringLiteral("MA_CUENTAS"), cuentaIva, QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"))));
}
