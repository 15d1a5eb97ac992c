/*
 * Adds to the save's list one text that advances the VJ numbering, inserts the trip and links the
 * delivery note to it. The number is obtained first, since the trip's key, the link and the next
 * number all derive from it. The driver's record is the only other read; places, loads and amounts
 * come from the document being saved.
 */
#include "entry/records/Viaje.h"

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/document/FuenteGrabacion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModSentenciasSQL.h"

namespace conductor {

void ActualizaViaje(FuenteGrabacion& f, ListaDeSentencias& lista, const QString& TC, const QString& SucNroLetra) {
    // Done ahead of the type test, so the shared field list is left empty for documents that open
    // no trip too.
    gCamposSQL.clear();
    if (TC.compare(QLatin1String("RM"), Qt::CaseInsensitive) != 0) return;
    DB_Dll& db = gDB();
    const EstadoGrabacion& e = f.Estado();

    QString tipo = QStringLiteral("VJ"), sucursal, numero, letra = QStringLiteral("X");
    bool modifica = false;
    Obtener_Nro_Comprobante(tipo, sucursal, numero, letra, modifica, true, QString(), gUnegocio, false);
    // A number that reads as zero starts the trips at 1, and the numbering then moves on to 2.
    if (vb::Val(numero) == 0) numero = QStringLiteral("1");
    // Set again whatever the call left in it: the key and the link below are written with a fixed
    // X.
    letra = QStringLiteral("X");

    const QString chofer = Utilidades::AjustaLargo(e.documento.mChofer, 4);
    QString nombreChofer, vehiculo;
    QString sql = QStringLiteral("Select * from ma_choferes where codigo = ") + db.SQLValue(chofer);
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    // A driver that is not found does not stop the trip: name and vehicle go in empty, with the
    // padded code still stored.
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        nombreChofer = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("apellido"))) + QStringLiteral(", ") +
                       Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Nombres")));
        vehiculo = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("VEHICULO")));
    }
    db.CierraRecordset(rs);

    QString numeracion;
    tipo = QStringLiteral("VJ");
    QString letraNum = letra;
    // The numbering keeps the number to be used next: for trip 41 it gets " 42", with the leading
    // blank VB's Str puts before a positive number. The resulting SQL comes back in numeracion and
    // is sent with the rest of the text.
    GrabaUltimoNroCpte(tipo, QStringLiteral("Ventas"), sucursal,
                       QLatin1Char(' ') + QString::number(static_cast<long long>(vb::Val(numero)) + 1), letraNum, true,
                       numeracion, false, false);
    // Fixed widths build the key: branch 1 and number 41 give "0001" and "00000041", so viaje is
    // "000100000041X".
    sucursal = vb::Format(vb::Val(sucursal), QStringLiteral("0000"));
    numero = vb::Format(vb::Val(numero), QStringLiteral("00000000"));
    const QString viaje = sucursal + numero + QStringLiteral("X");

    const clsTotales& t = f.Totales();
    // A delivery date that cannot be read is stored as NULL rather than stopping the save.
    const QDateTime entrega = vb::CDate(e.documento.mFechaEntrega);
    const QString cr(QLatin1Char('\r'));
    // The link row carries the trip as its document and the delivery note as its origin. The
    // note's key is cut by position, so it must have the same 4+8+1 layout: "000300000120R" gives
    // 0003, 00000120 and R.
    const QString texto =
        numeracion + cr + QStringLiteral(" insert into mv_VIAJES (TC,IDCOMPROBANTE, fecha,vehiculo, chofer,Nombre_chofer, "
                                         "Precinto,Observaciones, Total_kilos, Total_bultos, Total_m3)values('VJ', ") +
        db.SQLValue(viaje) + QStringLiteral(",  ") + (entrega.isValid() ? db.SQLValue(entrega) : QStringLiteral("NULL")) +
        QStringLiteral(" ,  ") + db.SQLValue(vehiculo) + QStringLiteral(" , ") + db.SQLValue(chofer) + QStringLiteral(" , ") +
        db.SQLValue(nombreChofer.trimmed()) + QStringLiteral(" , '' , ") + db.SQLValue(e.documento.mLugarEntrega.trimmed()) +
        QStringLiteral(" , ") + t.mTotalKG.ToString() + QStringLiteral(" , ") + t.mTotalBL.ToString() + QStringLiteral(" , ") +
        t.mTotalM3.ToString() + QStringLiteral(") ") + cr +
        QStringLiteral(" insert into mv_APLICACION (CUENTA,TC , SUCURSAL, NUMERO, LETRA,  TCO_ORIGEN, SUCURSAL_ORIGEN, "
                       "NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN)"
                       "values(") +
        db.SQLValue(f.Campo(QStringLiteral("CUENTA")).trimmed()) + QStringLiteral(", 'VJ'  , ") + db.SQLValue(sucursal) +
        QStringLiteral(" , ") + db.SQLValue(numero) + QStringLiteral(" , 'X' , ") + db.SQLValue(TC) + QStringLiteral(" , ") +
        db.SQLValue(SucNroLetra.mid(0, 4)) + QStringLiteral(" , ") + db.SQLValue(SucNroLetra.mid(4, 8)) +
        QStringLiteral(" , ") + db.SQLValue(SucNroLetra.mid(12, 1)) + QStringLiteral(" , ") + t.mTotal.ToString() +
        QStringLiteral(" , ") + db.SQLValue(viaje) + QStringLiteral(" , ") + db.SQLValue(SucNroLetra) +
        QStringLiteral(" , 0) ");
    lista.Agrega(QString());
    // The statements travel as a single entry, with an empty one on each side.
    lista.Agrega(texto);
    lista.Agrega(QString());
}

}  // namespace conductor
