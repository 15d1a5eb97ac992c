// Lines of charges that others owe: the credit note for received vouchers (the desk turns into
// one for good) and the mutual-society charges of the customer still to invoice.
#include "entry/pending/BonosMutuales.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/pending/ControlesPendientes.h"
#include "entry/pending/PendientesVentana.h"
#include "entry/pending/VentanaPendientes.h"
#include "entry/validation/CabeceraPorCampo.h"
#include "entry/validation/ValidacionVentana.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"
#include "routines/ModCuentas.h"
#include "routines/ModFormatos.h"
#include "routines/puertos/Consultas.h"
#include "ui/actionbar/UtilKov.h"

namespace pendientes {

Currency ImporteSinIva(const Currency& Importe, double PIVA, double PIVAREC, const QString& CondicionIvaCliente) {
    const QString cond = CondicionIvaCliente.trimmed();
    const double tasa = (cond == u"2" || cond == u"6") ? PIVA + PIVAREC : PIVA;
    return Importe / (1 + tasa / 100);
}

}  // namespace pendientes

namespace {

Currency Moneda(const QVariant& v) { return Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(v)); }

// "No current record": a summary that had rows when listed and has none now.
[[noreturn]] void SinFilaActual() {
    throw vb::ErrorVB(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

}  // namespace

void PendientesVentana::CargaBonosRecepcionados() {
    DB_Dll& db = gDB();
    QStringList fechas;
    bool sinColeccion = false;
    const QList<PasoNombrado> preparacion = {
        {QStringLiteral("TipoComprobante"),
         [this] {
             w_.Controles().CmbTC->clear();
             w_.Controles().CmbTC->addItem(QString::fromUtf8("Nota de Crédito") + QString(30, u' ') + QStringLiteral("NC"));
             w_.Controles().CmbTC->setCurrentIndex(0);
             w_.Controles().CmbTC->setEnabled(false);
             w_.grabar.mNCBonos = true;
             w_.grabar.mBonosRecepcionados = true;
             // The desk edits no cell while it credits vouchers.
             w_.Edicion().Bloqueos().mCreditoBonos = true;
             return true;
         }},
        {QStringLiteral("Cliente"),
         [this] {
             QString cuenta = Cfg(QStringLiteral("CuentaConsunmidorFinal"));
             w_.Cabecera().FijaCaja(QStringLiteral("CUENTA"), cuenta);
             const int sucursal = Utilidades::ValorLargo(w_.Cabecera().CampoSeguro(QStringLiteral("SucursalCuenta")));
             if (cuenta.trimmed().isEmpty() || !ExisteCliPro(w_.modo.mTablaCuentas, cuenta, nullptr, true, sucursal)) {
                 dlg::MsgBox(QStringLiteral("Debe configurar la cuenta a utilizar como Consumidor Final, Verifique la "
                                            "configuracion del sistema, solapa Ventas, y vuelva a intentarlo..."),
                             dlg::vbInformation, QStringLiteral("Aviso al Operador!"));
                 vb::FinPrograma(0);
             }
             return true;
         }},
        {QStringLiteral("Encabezado"),
         [this] {
             QLineEdit* cuenta = w_.Cabecera().Caja(QStringLiteral("CUENTA"));
             w_.Validacion().CampoValida(cuenta);
             cuenta->setEnabled(false);
             // The accepted account opens the header for line entry; the type stays fixed.
             w_.Controles().CmbTC->setEnabled(false);
             w_.Controles().SSTab1->setTabVisible(0, false);
             w_.Controles().SSTab1->setTabVisible(1, false);
             w_.Controles().SSTab1->setCurrentIndex(2);
             w_.Controles().UtilKov1->setCancelarEnabled(false);
             w_.Controles().UtilKov1->FijaBotonEnabled(QStringLiteral("Cerrar"), true);
             return true;
         }},
        {QStringLiteral("Fechas"),
         [&] {
             Consultas& k = gConsultas();
             k.Checks = true;
             k.CampoDevuelto = QStringLiteral("FECHARECEPCION");
             k.ConsultaSearch(QStringLiteral("SELECT FECHARECEPCION, SUM(UNITARIO)AS IMPORTE , ' Resumen del dia...' AS X FROM "
                                             "V_MV_BONOS_DETALLE INNER JOIN V_MV_BONOS ON V_MV_BONOS_DETALLE.IDBONO = "
                                             "V_MV_BONOS.IDBONO AND V_MV_BONOS_DETALLE.IDTIPOBONO=V_MV_BONOS.IDTIPOBONO WHERE "
                                             "(IDNC='' OR IDNC IS NULL) AND (FECHARECEPCION<>'' OR NOT FECHARECEPCION IS NULL) "
                                             "GROUP BY FECHARECEPCION ORDER BY FECHARECEPCION"),
                              &k.CmpsDevueltos, QString(), QString(), QString(), QString(), false, QString());
             sinColeccion = k.SinValores;
             for (const QVariant& v : k.Valores) fechas << Utilidades::ValorCampoTexto(v);
             return true;
         }},
    };
    const auto anteError = [&db](const ErrorPrograma& e) { return db.TratamientoErrores(e, 18, QString()); };
    if (!CorrePasos(preparacion, PorRespuesta(anteError))) return;
    if (sinColeccion) {
        int cancelar = 0;
        w_.Form_Unload(cancelar);
        return;
    }
    FlexGrid& g = *w_.Controles().MSFlexGrid3;
    QList<PasoNombrado> porFecha;
    for (const QString& fecha : fechas) {
        porFecha << PasoNombrado{QStringLiteral("Fecha ") + fecha, [this, &db, &g, fecha] {
            QString sql = QStringLiteral("SELECT SUM(V_MV_BONOS.UNITARIO) AS IMPORTE,CuentaCredito FROM V_MV_BONOS INNER JOIN "
                                         "V_MV_BONOS_DETALLE ON V_MV_BONOS.IDBONO = V_MV_BONOS_DETALLE.IDBONO AND "
                                         "V_MV_BONOS.IDTIPOBONO=V_MV_BONOS_DETALLE.IDTIPOBONO WHERE (IDNC='' OR IDNC IS NULL) "
                                         "AND FECHARECEPCION=") +
                          db.SQLValue(fecha) + QStringLiteral(" GROUP BY FECHARECEPCION, CUENTACREDITO");
            Recordset rs;
            db.AbrirRecordset(sql, rs, nullptr, 0, 1);
            if (rs.Eof()) SinFilaActual();
            for (bool primera = true; !rs.Eof(); rs.MoveNext(), primera = false) {
                if (!primera) g.AddItem(QString());
                const int f = g.Rows() - 1;
                const QString cuenta = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("CuentaCredito")));
                const Currency sinIva = pendientes::ImporteSinIva(Moneda(rs.Campo(QStringLiteral("IMPORTE"))), w_.ajustes.mPIVA,
                                                                  w_.ajustes.mPIVAREC, w_.Cabecera().CampoSeguro(QStringLiteral("condicioniva")));
                g.SetTextMatrix(f, ColOtro::Cuenta, cuenta);
                g.SetTextMatrix(f, ColOtro::Detalle, QStringLiteral("Bonos Recepcionados para la Cuenta ") + cuenta +
                                                         QStringLiteral(" en la Fecha: ") + fecha);
                g.SetTextMatrix(f, ColOtro::ImporteSinIVA, FmtMoneda(sinIva));
                // Every pending voucher summed in the line, so the save credits those and no other.
                QString sqlBonos = QStringLiteral("SELECT V_MV_BONOS.IDBONO,V_MV_BONOS.IDTIPOBONO FROM V_MV_BONOS INNER JOIN "
                                                  "V_MV_BONOS_DETALLE ON V_MV_BONOS.IDBONO = V_MV_BONOS_DETALLE.IDBONO AND "
                                                  "V_MV_BONOS.IDTIPOBONO = V_MV_BONOS_DETALLE.IDTIPOBONO AND "
                                                  "V_MV_BONOS.CUENTACREDITO=") +
                                   db.SQLValue(cuenta) + QStringLiteral(" AND FECHARECEPCION =") + db.SQLValue(fecha) +
                                   QStringLiteral(" AND (IDNC IS NULL OR IDNC='') ORDER BY V_MV_BONOS.IDBONO, "
                                                  "V_MV_BONOS.IDTIPOBONO");
                Recordset bonos;
                db.AbrirRecordset(sqlBonos, bonos, nullptr, 0, 1);
                QStringList ids, tipos;
                for (; !bonos.Eof(); bonos.MoveNext()) {
                    ids << Utilidades::ValorCampoTexto(bonos.Campo(QStringLiteral("IdBono"))).trimmed();
                    tipos << Utilidades::ValorCampoTexto(bonos.Campo(QStringLiteral("IdTipoBono")));
                }
                db.CierraRecordset(bonos);
                if (!ids.isEmpty()) {
                    g.SetTextMatrix(f, ColOtro::IdBono, ids.join(u',') + u'|' + fecha);
                    g.SetTextMatrix(f, ColOtro::TipoOrigen, tipos.join(u','));
                }
                g.SetRow(f);
                controles::FijaDataField(w_.Controles().txtEdit3, QStringLiteral("OCImportesiniva"));
                w_.Controles().txtEdit3->setText(vb::CStr(sinIva));
                w_.Validacion().CampoValida(w_.Controles().txtEdit3);
            }
            db.CierraRecordset(rs);
            g.AddItem(QString());
            return true;
        }};
    }
    CorrePasos(porFecha, PorRespuesta(anteError));
    if (g.Rows() > 1) g.SetRow(1);
}

bool PendientesVentana::CargaMutualesPendientes() {
    DB_Dll& db = gDB();
    bool cargada = false;
    QString cuenta;
    QStringList ids;
    const QList<PasoNombrado> pasos = {
        {QStringLiteral("Cuenta"),
         [&] {
             cuenta = Cfg(QStringLiteral("CuentaMutuales")).trimmed();
             if (cuenta.isEmpty()) {
                 dlg::MsgBox(QString::fromUtf8("Debe configurar la cuenta para Mutuales a Facturar desde configuración del sistema"),
                             dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
                 return false;
             }
             QString codigo = cuenta;
             bool opcional = false;
             if (!ExisteCuenta(codigo, nullptr, true, opcional)) {
                 dlg::MsgBox(QStringLiteral("La cuenta configurada ") + cuenta +
                                 QString::fromUtf8(" no existe. Debe configurar correctamente la cuenta para Mutuales a "
                                                   "Facturar desde configuración del sistema"),
                             dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
                 return false;
             }
             return true;
         }},
        {QStringLiteral("Lista"),
         [&] {
             Consultas& k = gConsultas();
             k.CampoDevuelto = QStringLiteral("Id");
             k.Checks = true;
             w_.Controles().SSTab1->setCurrentIndex(2);
             k.ConsultaSearch(QStringLiteral("V_MV_MUTUALES"), nullptr, QString(), QString(),
                              QStringLiteral(" ((FACTURA IS NULL OR FACTURA='') AND CUENTA=") +
                                  db.SQLValue(w_.Cabecera().TextoCaja(QStringLiteral("CUENTA"))) + QStringLiteral(") "),
                              QString(), false, QString());
             if (!k.SinValores)
                 for (const QVariant& v : k.Valores) ids << Utilidades::ValorCampoTexto(v);
             return !ids.isEmpty();
         }},
    };
    const auto anteError = [](const ErrorPrograma& e) { return Utilidades::TrataError(e); };
    if (!CorrePasos(pasos, PorRespuesta(anteError))) return false;
    FlexGrid& g = *w_.Controles().MSFlexGrid3;
    QList<PasoNombrado> cargos;
    bool seguir = true;
    for (const QString& id : ids) {
        cargos << PasoNombrado{QStringLiteral("Cargo ") + id, [&, id] {
            if (!seguir) return false;
            QApplication::processEvents();
            if (id.trimmed().isEmpty()) {
                dlg::MsgBox(QString::fromUtf8("Debe incluir en la configuración de consultas el campo Id para la tabla Mutuales"),
                            dlg::vbInformation, QString::fromUtf8("Atención"));
                seguir = false;
                return false;
            }
            // The charge's number goes into the statement bare: only a whole number may.
            bool entero = false;
            const qlonglong numero = id.trimmed().toLongLong(&entero);
            if (!entero) return true;
            QString sql = QStringLiteral("SELECT * FROM V_MV_MUTUALES WHERE ID=") + QString::number(numero);
            Recordset rs;
            db.AbrirRecordset(sql, rs, nullptr, 0, 1);
            if (rs.Eof()) {
                db.CierraRecordset(rs);
                return true;
            }
            if (!g.TextMatrix(g.Rows() - 1, ColOtro::Cuenta).isEmpty()) g.AddItem(QString());
            const int f = g.Rows() - 1;
            g.SetTextMatrix(f, ColOtro::IdBono, id.trimmed());
            g.SetTextMatrix(f, ColOtro::TipoOrigen, QStringLiteral("Mutual"));
            g.SetTextMatrix(f, ColOtro::Cuenta, cuenta);
            g.SetTextMatrix(f, ColOtro::Detalle, QStringLiteral("(") + cuenta + QStringLiteral(") ") +
                                                     Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdMutual"))) +
                                                     u' ' + Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Observaciones"))));
            const Currency importe = Moneda(rs.Campo(QStringLiteral("Importe")));
            g.SetTextMatrix(f, ColOtro::ImporteSinIVA,
                            vb::CStr(pendientes::ImporteSinIva(importe, w_.ajustes.mPIVA, w_.ajustes.mPIVAREC,
                                                               w_.Cabecera().CampoSeguro(QStringLiteral("condicioniva")))));
            g.SetTextMatrix(f, ColOtro::Importe, FmtMoneda(importe));
            db.CierraRecordset(rs);
            cargada = true;
            return true;
        }};
    }
    CorrePasos(cargos, PorRespuesta(anteError));
    return cargada;
}
