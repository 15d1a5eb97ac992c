#pragma once
// Fixture of the ledger sections of the save: the demo company, a real entry window with a
// document in its header, its totals object, and the sections run in one transaction with the
// numbers of the save's numbering context.
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/driver/FuenteVentana.h"
#include "entry/save/RenglonAsiento.h"
#include "entry/startup/FrmMvVentas.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "lines/FlexGrid.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"

class BaseAsiento : public BaseDePrueba {
protected:
    BaseAsiento() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The sections' rows are read as the save leaves them: without the demo's stored
        // documents and its pending supplier credit note's entry.
        for (const char* tabla : {"V_MV_CPTEINSUMOS", "V_MV_CPTE", "MV_ASIENTOS"})
            Ejecuta(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        gUsuarioLogeado = QStringLiteral("DEMO");
        gCaja = QStringLiteral("1");
        gUnegocio = QStringLiteral("   1");
        gPeriodo = 2026;
        ventana = std::make_unique<FrmMvVentas>();
        ventana->parametros.pLlamadaInterna = true;
        fuente = std::make_unique<FuenteVentana>(ventana->PreGrabacion());
        ventana->Controles().MSFlexGrid2->SetCols(100);
        ventana->Controles().MSFlexGrid2->SetRows(1);
        ventana->Controles().MSFlexGrid3->SetCols(10);
        ventana->Controles().MSFlexGrid3->SetRows(1);
        totales = std::make_unique<clsTotales>();
        // The payment grid takes its 18 columns when the window loads; the tests fill it unloaded.
        if (FlexGrid* g = totales->FrmMvVTotales()->GrillaMediosPago(); g && g->Cols() < 18) g->SetCols(18);
        Documento(QStringLiteral("FC"));
        Caja("FECHA", "14/12/2026");
        Caja("SUCURSAL", "0001");
        Caja("NUMERO", "00000077");
        Caja("LETRA", "B");
        Caja("CUENTA", "CLI00001");
        Caja("SucursalCuenta", "0");
        Caja("NOMBRE", "FERRETERIA EL TORNILLO S.R.L.");
        Caja("DOCUMENTONUMERO", "30712345678");
        Caja("CONDICIONIVA", "1");
        Caja("CONCEPTO", "VENTA DE MERCADERIA");
        Caja("IdVendedor", "");
        Caja("CodigoImputacion", "");
        v.SucNroLetra = QStringLiteral("000100000077B");
        v.Cuenta = QStringLiteral("CLI00001");
        v.CondIVA = QStringLiteral("   1");
        v.CondVta = QStringLiteral("   1");
        v.MotivoVta = QStringLiteral("   1");
        v.MonedaCpte = QStringLiteral("   1");
        v.Cotiza = Currency::DesdeEntero(1);
        v.RegistraLibroIva = true;
        v.AfectaCuentaCorriente = true;
    }
    void TearDown() override {
        totales.reset();
        fuente.reset();
        ventana.reset();
        BaseDePrueba::TearDown();
    }

    // The window as the save reads it: its own state, as it is now.
    FuenteVentana& Fuente() { return *fuente; }
    // The save's error flag, as the window keeps it.
    bool HayError() { return ventana->PreGrabacion().Grabacion().mHayError; }

    void Caja(const char* campo, const QString& texto) { ventana->Cabecera().FijaCaja(QString::fromLatin1(campo), texto); }
    // The type entry chosen in the window and the save's type code.
    void Documento(const QString& tc, const QString& caption = QStringLiteral("Comprobante")) {
        // Only the entry is wanted here, not what the window does when the type changes.
        const QSignalBlocker bloqueo(ventana->Controles().CmbTC);
        ventana->Controles().CmbTC->clear();
        ventana->Controles().CmbTC->addItem(caption.leftJustified(34, QLatin1Char(' ')) + tc);
        v.TC = tc;
    }
    void Ajuste(const QString& clave, const std::optional<QString>& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ") + db->SQLValue(clave));
        if (valor)
            Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', %1, %2, '')")
                        .arg(db->SQLValue(clave), db->SQLValue(*valor)));
        CfgCacheElimina(QStringLiteral(" "), QStringLiteral("DATOS"));
    }
    // Totals of a plain invoice: net + VAT 21 %.
    void Totales(double neto, double iva) {
        totales->mNetoGravado = Currency::DesdeDouble(neto);
        totales->mRepuestosSinIVA = Currency::DesdeDouble(neto);
        totales->mImporteIVA = Currency::DesdeDouble(iva);
        totales->mTotal = Currency::DesdeDouble(neto + iva);
        totales->mAlicIVA = QStringLiteral("21");
    }
    // One article line: code, quantity, unit price without VAT and account.
    void LineaArticulo(const QString& codigo, const QString& cantidad, const QString& precio, const QString& cuenta) {
        FlexGrid* g = ventana->Controles().MSFlexGrid2;
        const int f = g->Rows();
        g->SetRows(f + 1);
        g->SetTextMatrix(f, 0, codigo);
        g->SetTextMatrix(f, 8, cantidad);
        g->SetTextMatrix(f, 20, precio);
        g->SetTextMatrix(f, 42, cuenta);
    }
    void LineaOtros(const QString& detalle, const QString& importe, const QString& cuenta) {
        FlexGrid* g = ventana->Controles().MSFlexGrid3;
        const int f = g->Rows();
        g->SetRows(f + 1);
        g->SetTextMatrix(f, 0, detalle);
        g->SetTextMatrix(f, 1, importe);
        g->SetTextMatrix(f, 3, cuenta);
    }
    // One payment line of the totals window's grid (columns by their number).
    void Pago(const std::map<int, QString>& celdas) {
        FlexGrid* g = totales->FrmMvVTotales()->GrillaMediosPago();
        const int f = g->Rows();
        g->SetRows(f + 1);
        for (const auto& [c, t] : celdas) g->SetTextMatrix(f, c, t);
        totales->mTienePagos = true;
    }

    // Builds the statements with `pasos` and runs them in one transaction, the claims of the
    // entry numbers first. false when a section stopped (the stop exit run) or the batch failed.
    bool Graba(const std::function<bool(SeccionesAsiento&)>& pasos) {
        long long nativo = 0;
        bool detenido = false;
        v.TotalDebe = v.TotalHaber = Currency();
        ventana->mHayError = false;  // as the save driver clears it before each attempt
        const ValoresDocumento inicial = v;
        const QString concepto = ventana->Cabecera().TextoCaja(QStringLiteral("CONCEPTO"));
        const bool ok = GrabaConNumeracion(
            [&](ContextoNumeracion& numeracion) {
                v = inicial;
                lista.Limpia();
                secciones = std::make_unique<SeccionesAsiento>(Fuente(), *totales, v, lista, numeracion);
                detenido = !pasos(*secciones);
                if (detenido) {
                    secciones->SalidaPorError();
                    numeracion.Olvida();
                    return QStringList();
                }
                QStringList sentencias = lista.Sentencias();
                // On a clerk's login the server takes a document whole: the sections go with the
                // header their save writes with them.
                if (ComoCajero() && !sentencias.isEmpty())
                    sentencias << CabeceraDelDocumento(inicial.TC) << MonedaDelDocumento(inicial) << GrabacionDelDocumento(inicial.TC);
                return sentencias;
            },
            nativo);
        error = nativo;
        // The values as the save left them, for the checks; the next save starts as this one did.
        despues = v;
        v = inicial;
        ventana->Cabecera().FijaCaja(QStringLiteral("CONCEPTO"), concepto);
        return ok && !detenido;
    }
    // The document's header as its save writes it: its type as the save started, before its
    // sections moved on to the receipt; its number as the window's boxes give it, as its entry
    // takes it.
    QString IdDelDocumento() {
        CabeceraVentana& c = ventana->Cabecera();
        return c.TextoCaja(QStringLiteral("SUCURSAL")).trimmed() + c.TextoCaja(QStringLiteral("NUMERO")).trimmed() +
               c.TextoCaja(QStringLiteral("LETRA")).trimmed();
    }
    QString CabeceraDelDocumento(const QString& tc) { return CabeceraNueva(tc, IdDelDocumento(), v.Cuenta, totales->mTotal.ToString()); }
    // The currency and rate the save writes on the header of a document in another currency,
    // whose entry the sections converted at that rate (none for one in local money).
    QStringList MonedaDelDocumento(const ValoresDocumento& d) {
        if (!Fuente().CmbMonedaVisible() || Fuente().CmbMonedaIndice() <= 0 || vb::Val(d.MonedaCpte) < 2) return {};
        return {QStringLiteral("UPDATE V_MV_CPTE SET MONEDA = %1, COTIZACION = %2, FECHA = %5 WHERE TC = %3 AND IDCOMPROBANTE = %4")
                    .arg(db->SQLValue(d.MonedaCpte), db->SQLValue(d.Cotiza.ToDouble(), QStringLiteral("@")), db->SQLValue(d.TC.trimmed()),
                         db->SQLValue(IdDelDocumento()), CotizacionDelDia(d.MonedaCpte, d.Cotiza))};
    }
    // The document's date, today, with the company's quotation of that moment at `tasa` for
    // currency `moneda` (1 to 5): the rate the desk takes for a document of that date.
    QString CotizacionDelDia(const QString& moneda, const Currency& tasa) {
        const QString momento = db->SQLValue(QDateTime(vb::Ahora().date(), QTime(0, 0)));
        Ejecuta(QStringLiteral("DELETE FROM TA_COTIZACION WHERE FECHA_HORA = %1").arg(momento));
        Ejecuta(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA%1) VALUES (%2, %3)")
                    .arg(QString::number(static_cast<int>(vb::Val(moneda))), momento, db->SQLValue(tasa.ToDouble(), QStringLiteral("@"))));
        return momento;
    }
    // The server's save of it, last in the transaction.
    QString GrabacionDelDocumento(const QString& tc) { return GrabacionEnServidor(tc, IdDelDocumento()); }
    static bool ConAsientoVenta(SeccionesAsiento& s) { return s.GeneraAsientoVenta() && s.BalanceAsientoVenta(); }

    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }
    int FilasAsiento(const QString& tc = QString()) {
        return Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS") +
                      (tc.isEmpty() ? QString() : QStringLiteral(" WHERE TC = ") + db->SQLValue(tc)));
    }
    // "cuenta side amount" of each row of a document's entry, in sequence order.
    QStringList Filas(const QString& tc) {
        QStringList r;
        QString sql = QStringLiteral("SELECT CUENTA, [DEBE-HABER] AS DH, IMPORTE FROM MV_ASIENTOS WHERE TC = ") + db->SQLValue(tc) +
                      QStringLiteral(" ORDER BY [NUMERO ASIENTO], SECUENCIA");
        Recordset rs;
        db->AbrirRecordset(sql, rs);
        while (!rs.Eof()) {
            r << rs.Campo(QStringLiteral("CUENTA")).toString().trimmed() + u' ' + rs.Campo(QStringLiteral("DH")).toString() + u' ' +
                     Currency::DesdeDouble(rs.Campo(QStringLiteral("IMPORTE")).toDouble()).ToString();
            rs.MoveNext();
        }
        return r;
    }

    std::unique_ptr<FrmMvVentas> ventana;
    std::unique_ptr<FuenteVentana> fuente;
    std::unique_ptr<clsTotales> totales;
    std::unique_ptr<SeccionesAsiento> secciones;
    ValoresDocumento v;
    ValoresDocumento despues;
    ListaDeSentencias lista;
    long long error = 0;
};
