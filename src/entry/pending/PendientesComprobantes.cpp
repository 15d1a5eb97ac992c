// The consolidated load: several pending documents of one type ticked in one list become one
// new document; the first gives the header and the applied document, the reference lines name
// them all so the save applies and closes each.
#include "entry/pending/PendientesComprobantes.h"

#include <QLabel>
#include <QLineEdit>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/pending/ControlesPendientes.h"
#include "entry/pending/PendientesVentana.h"
#include "entry/pending/VentanaPendientes.h"
#include "entry/validation/CabeceraPorCampo.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/puertos/Consultas.h"
#include "ui/actionbar/UtilKov.h"

namespace pendientes {

// Builds the query for one document type, shows it in the shared Consultas object with check
// boxes, and uses the returned keys for the rest of the load. The keys fill the three grids, the
// first one sets the applied-document boxes, and comma-joined lists of them become reference rows.
// Locks and grids must be set up before the documents load, and the total is shown last.
QString SentenciaPendientes(const QString& Filtro, const QString& TC) {
    const QString tc = gDB().SQLValue(TC);
    // OT reads its own view, with no FINALIZADA condition; other types read V_MV_CPTE and keep
    // only rows where it is 0.
    QString sql = IgualTexto(TC, "OT")
                      ? QStringLiteral(" SELECT FECHA,IDCOMPROBANTE, NOMBRE, Importe FROM V_OT_Pendientes WHERE TC = ") + tc +
                            QStringLiteral("  ")
                      : QStringLiteral(" SELECT FECHA,IDCOMPROBANTE, NOMBRE, Importe FROM V_MV_CPTE WHERE TC = ") + tc +
                            QStringLiteral(" AND FINALIZADA = 0 ");
    // Filtro is joined as SQL text after an existing WHERE, so it must be a bare condition without
    // a leading AND.
    if (!Filtro.trimmed().isEmpty()) sql += QStringLiteral(" and ") + Filtro;
    return sql + QStringLiteral(" ORDER BY FECHA, IDCOMPROBANTE");
}

// Joins keys in order and closes a list once it reaches 550 characters, so a key is never split
// and a list can pass 550. With 13-character keys, 39 give 545 and the 40th closes the list at
// 559; a 41st starts another. No keys give no lists.
QStringList ListasDeReferencia(const QStringList& claves) {
    QStringList r;
    QString lista;
    for (const QString& c : claves) {
        if (!lista.isEmpty()) lista += QLatin1Char(',');
        lista += c;
        if (lista.size() >= 550) {
            r << lista;
            lista.clear();
        }
    }
    if (!lista.isEmpty()) r << lista;
    return r;
}

}  // namespace pendientes

void PendientesVentana::CargaComprobantesPendientes(const QString& Filtro, const QString& TC) {
    if (w_.Cabecera().TextoCaja(QStringLiteral("CUENTA")).trimmed().isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe informar un Cliente para la consulta de ") + TC + QStringLiteral(" Selectiva!!!"),
                    dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
        return;
    }
    Consultas& k = gConsultas();
    k.Checks = true;
    // Must name a column that SentenciaPendientes selects, since the returned values are used as
    // document keys.
    k.CampoDevuelto = QStringLiteral("IdComprobante");
    k.ConsultaSearch(pendientes::SentenciaPendientes(Filtro, TC), nullptr, QString(), QString(), QString(), QString(),
                     false, QString());
    QStringList claves;
    if (!k.SinValores)
        for (const QVariant& v : k.Valores) claves << Utilidades::ValorCampoTexto(v);
    // Cancelled or nothing ticked: the document stays as it was.
    if (!claves.isEmpty()) {
        w_.Edicion().Bloqueos().mLineasBloqueadas = w_.Edicion().Bloqueos().mCantidadesDeOrigen = true;
        w_.mValidacion.CargadoDesdeOT = true;
        const ControlesPendientes& c = w_.Controles();
        // Runs once, ahead of the loop, so all ticked documents load into the same grids.
        w_.Edicion().Cptes().InicializaGrids(c.MSFlexGrid1, c.MSFlexGrid2, c.MSFlexGrid3, c.TxtEdit, c.txtEdit2, c.txtEdit3, w_.Ventana(), w_.FNTC(),
                                   nullptr);
        for (const QString& clave : claves) {
            short reparto = w_.modo.mDevolucionComodato ? -98 : 0;
            w_.carga.mCargaCpte.AsignarDatosPresupuesto(TC, clave, QStringLiteral("0"), c.MSFlexGrid1, c.MSFlexGrid2, c.MSFlexGrid3, true,
                                                        false, nullptr, false, QString(), reparto, false, w_.FNTC());
        }
        w_.Controles().lblTC->setText(TC + u'S');
        // Keys are cut by position, 4 + 8 + 1: "000100001234A" gives "0001", "00001234" and "A".
        w_.Cabecera().FijaCaja(QStringLiteral("AP_SUCURSAL"), claves.first().mid(0, 4));
        w_.Cabecera().FijaCaja(QStringLiteral("AP_NUMERO"), claves.first().mid(4, 8));
        w_.Cabecera().FijaCaja(QStringLiteral("AP_LETRA"), claves.first().mid(12, 1));
        const QString cabecera = w_.Cabecera().TextoCaja(QStringLiteral("AP_SUCURSAL")) + w_.Cabecera().TextoCaja(QStringLiteral("AP_NUMERO")) +
                                 w_.Cabecera().TextoCaja(QStringLiteral("AP_LETRA"));
        for (const QString& lista : pendientes::ListasDeReferencia(claves)) {
            FlexGrid& g = *w_.Controles().MSFlexGrid3;
            // An empty last row is reused; a new one is added only when its Detalle is filled. The
            // row index is taken afterwards for that reason.
            if (!g.TextMatrix(g.Rows() - 1, ColOtro::Detalle).isEmpty()) g.AddItem(QString());
            const int f = g.Rows() - 1;
            g.SetTextMatrix(f, ColOtro::Detalle, lista);
            // Zero amounts let the row name its documents without adding to the total.
            g.SetTextMatrix(f, ColOtro::ImporteSinIVA, QStringLiteral("0"));
            g.SetTextMatrix(f, ColOtro::Importe, QStringLiteral("0"));
            g.SetTextMatrix(f, ColOtro::TipoOrigen, TC + u'S');
        }
        // Lifts the locks set before the load, for OT and RM only, when the setting is SI; other
        // types stay locked.
        if (IgualTexto(Cfg(QStringLiteral("ModificaFaturaDeOT")), "SI") && (IgualTexto(TC, "OT") || IgualTexto(TC, "RM"))) {
            w_.Edicion().Bloqueos().mLineasBloqueadas = w_.Edicion().Bloqueos().mCantidadesDeOrigen = false;
            w_.mValidacion.CargadoDesdeOT = false;
        }
        DB_Dll& db = gDB();
        QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WITH(NOLOCK) WHERE TC = ") + db.SQLValue(TC) +
                      QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(cabecera);
        Recordset rs;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        // If no row is found, the header keeps just the three boxes set above.
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) w_.AsignaDatosEncabezadoCpte(rs);
        db.CierraRecordset(rs);
        w_.Edicion().MuestraTotalDocumento();
    }
    // Also reached when nothing was ticked, but not when the client is missing, as that case
    // returns early.
    w_.Controles().UtilKov1->setGrabarEnabled(true);
}
