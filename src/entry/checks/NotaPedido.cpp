/*
 * Turns the number typed in an order's header into a stored order shown in the window. It first
 * collects the documents that applied the order, then finds the order itself, and only if it
 * exists warns the user, loads it, validates its customer and locks the header. The result of the
 * first query is kept in a flag, because it decides both the warning and the final state of
 * saving.
 */
#include "entry/checks/NotaPedido.h"

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/document/VentanaValidacion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModTablas.h"

void ValidacionesNotasPedidos(VentanaValidacion& v, QString& Mensaje) {
    DB_Dll& db = gDB();
    auto texto = [](Recordset& rs, const char* campo) {
        return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(campo)));
    };
    v.GrabarEnabled(true);
    // The pieces are zero-filled to match stored keys: "1", "25" and "X" give "0001", "00000025"
    // and the key "000100000025X".
    const QString sucursal = RellenoNumerico(v.TextoCaja(QStringLiteral("SUCURSAL")), "0000");
    const QString numero = RellenoNumerico(v.TextoCaja(QStringLiteral("NUMERO")), "00000000");
    const QString letra = v.TextoCaja(QStringLiteral("LETRA"));
    const QString clave = sucursal + numero + letra;

    Recordset rs;
    // This table holds the origin as three separate columns, unlike V_MV_CPTE below, which is
    // searched by the joined key.
    QString sql = QStringLiteral("SELECT * FROM MV_APLICACION WHERE TCo_Origen = 'NP' AND Sucursal_Origen = ") +
                  db.SQLValue(sucursal) + QStringLiteral(" AND NUMERO_ORIGEN = ") + db.SQLValue(numero) +
                  QStringLiteral(" AND LETRA_ORIGEN = ") + db.SQLValue(letra) + QStringLiteral(" and TC<>'VJ'");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    bool aplicada = false;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        aplicada = true;
        Mensaje = QStringLiteral("La Nota de Pedido Ingresada, se encuentra afectada por los siguientes comprobantes : ");
        // Each document takes its own line after a carriage return, as in "FC-000100000012A".
        for (; !rs.Eof(); rs.MoveNext())
            Mensaje += QStringLiteral("\r") + texto(rs, "TC").trimmed() + QStringLiteral("-") + texto(rs, "Sucursal").trimmed() +
                       texto(rs, "Numero").trimmed() + texto(rs, "Letra").trimmed();
    }
    db.CierraRecordset(rs);

    Recordset pedido;
    // With no such order nothing is loaded and saving stays enabled.
    if (!BuscaEnTabla(QStringLiteral("V_MV_CPTE"), QString(), QString(), &pedido, 8,
                      QStringLiteral(" WHERE IDCOMPROBANTE = ") + db.SQLValue(clave) + QStringLiteral(" AND TC = 'NP'")))
        return;
    if (aplicada) {
        Mensaje += QStringLiteral("\r") + QStringLiteral("No se podrá modificar el comprobante solamente podrá visualizarlo.");
        dlg::MsgBox(Mensaje, dlg::vbQuestion | dlg::vbYesNo, QStringLiteral("Aviso al Operador"));
    }
    gUnegocio = texto(pedido, "UNegocio");
    // Taken out before the recordset is closed, because the account is only written to its box
    // after the load.
    const QString cuenta = texto(pedido, "Cuenta").trimmed();
    db.CierraRecordset(pedido);
    v.CargaComprobanteGuardado(v.FNTC(), clave, VentanaValidacion::Apertura::Pedido);
    if (CampoEntrada* caja = v.Caja(QStringLiteral("CUENTA"))) {
        caja->SetText(cuenta);
        // Setting the text alone does not stand in for the user's entry, so the field is validated
        // explicitly, before the header is locked.
        v.ValidaCampo(*caja);
    }
    v.Estado().EncabezadoBloqueado = true;
    v.Estado().LineasDePendientes = false;
    v.DetalleOn(true);
    if (aplicada) v.GrabarEnabled(false);
}
