// The split of the document's revenue over sales accounts: the accounts of the article lines,
// the header's imputation code, the other-concept lines and the motive's accounts for the
// customer's VAT condition.
#include <QCheckBox>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/save/CuentasVenta.h"
#include "entry/document/FuenteGrabacion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"

namespace {

// A cell read as a number, as the line stores keep them (regional text).
double NumeroCelda(const QString& texto) {
    // A blank cell counts as zero; text that is not a number stops the save with a type mismatch
    // instead of being taken as zero.
    if (texto.trimmed().isEmpty()) return 0;
    bool ok = false;
    const double d = vb::CDbl(texto, &ok);
    if (!ok) throw vb::ErrorVB(13, QStringLiteral("No coinciden los tipos"));
    return d;
}

// A price cell read as money (its digits, not a double's): refused as the quantity is when it
// is not a number, an overflow when out of the money range.
Currency PrecioCelda(const QString& texto) {
    const double d = NumeroCelda(texto);
    bool ok = false;
    const Currency c = vb::CCur(texto, &ok);
    return ok ? c : Currency::DesdeDoubleVerificado(d);
}

QString Campo(const Recordset& rs, const char* nombre) {
    return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(nombre))).trimmed();
}

}  // namespace

// Answers through the members Encontrado and IndiceEncontrado. The index keeps its earlier value
// when nothing matches, so it may be read only after testing Encontrado.
void SeccionesAsiento::BuscaImputacion(const QString& Cuenta) {
    Encontrado = false;
    const QString buscada = Cuenta.trimmed();
    for (int i = 0; i < CuentasVenta.size(); ++i) {
        if (IgualTexto(CuentasVenta[i].Cuenta, buscada)) {
            Encontrado = true;
            IndiceEncontrado = i;
            return;
        }
    }
}

// Fills CuentasVenta from the most specific source to the most general: accounts on the article
// lines, then the header's imputation code, then the motive's row for the customer's VAT
// condition. It returns false only when it gets as far as the motive and there is no row.
bool SeccionesAsiento::CuentasVentaPorImputacion() {
    // The list starts with one blank element that the first account overwrites, so
    // CantCuentasVenta, not the list's size, tells how many are filled: with none the size is 1
    // and the count 0.
    CuentasVenta = {ImputacionVenta{}};
    CantCuentasVenta = 0;
    ImporteImputado = Currency();
    auto agrega = [this](const QString& cuenta, const Currency& importe) {
        while (CuentasVenta.size() <= CantCuentasVenta) CuentasVenta.append(ImputacionVenta{});
        CuentasVenta[CantCuentasVenta] = {cuenta, importe};
        ++CantCuentasVenta;
    };
    // Lines with an account of their own become elements at once, one per line and without
    // merging; the rest add up in ImporteOtros. Lines of 100 with an account and of 50 and 30
    // without give one element of 100 and ImporteOtros 80. It must run before ImporteOtros is
    // used, as it starts the sum afresh.
    auto otrosConceptos = [&] {
        ImporteOtros = Currency();
        const FlexGrid* g = ventana_.Grilla(3);
        if (!g) return;
        for (int f = 1; f < g->Rows(); ++f) {
            if (g->TextMatrix(f, ColOtro::Detalle).trimmed().isEmpty()) continue;
            const Currency importe = Utilidades::ValorMoneda(g->TextMatrix(f, ColOtro::ImporteSinIVA));
            if (importe == Currency()) continue;
            const QString cuenta = g->TextMatrix(f, ColOtro::Cuenta).trimmed();
            if (!cuenta.isEmpty()) agrega(cuenta, importe);
            else ImporteOtros = ImporteOtros.Mas(importe);
        }
    };
    const QString motivo = Utilidades::AjustaLargo(v_.MotivoVta.trimmed(), 4);
    auto consultaMotivo = [&](Recordset& rs) {
        QString sql = QStringLiteral("SELECT * FROM V_TA_INPUT_VENTAS WHERE IdMotivoVta = ") + gDB().SQLValue(motivo) +
                      QStringLiteral(" and CondIva = ") + gDB().SQLValue(v_.CondIVA) + QStringLiteral(" ");
        gDB().AbrirRecordset(sql, rs);
        return !rs.Bof();
    };
    // The same motive's account for exempt customers ("   4").
    auto exenta = [&](const char* columna) {
        return gDB()
            .DatosTabla(QStringLiteral("V_TA_INPUT_VENTAS"), motivo, QString::fromLatin1(columna),
                        QStringLiteral("IdMotivoVta"), 8, QStringLiteral(" CondIva = '   4'"), true, false)
            .toString()
            .trimmed();
    };
    // For condition 7 the accounts come from the customer's own row even when an exempt box is
    // ticked.
    const bool noSiete = !IgualTexto(v_.CondIVA, QStringLiteral("7"));
    auto cuentaArticulos = [&](const Recordset& rs) {
        return ventana_.ChkInsumosExentos() == 1 && noSiete ? exenta("Repuestos")
                                                                                               : Campo(rs, "Repuestos");
    };

    // Article lines that carry an account of their own; one element per account.
    if (const FlexGrid* g = ventana_.Grilla(2)) {
        for (int f = 1; f < g->Rows(); ++f) {
            const QString cuenta = g->TextMatrix(f, ColArt::CuentaContable);
            if (g->TextMatrix(f, ColArt::Codigo).isEmpty() || cuenta.isEmpty()) continue;
            // Price times quantity, summed by account: 3 at 10.00 and 2 at 5.00 on the same
            // account make one element of 40.00.
            const Currency importe =
                PrecioCelda(g->TextMatrix(f, ColArt::PrecioSinIVA)).Por(NumeroCelda(g->TextMatrix(f, ColArt::Cantidad)));
            BuscaImputacion(cuenta);
            if (Encontrado) CuentasVenta[IndiceEncontrado].Importe = CuentasVenta[IndiceEncontrado].Importe.Mas(importe);
            else agrega(cuenta, importe);
            ImporteImputado = ImporteImputado.Mas(importe);
        }
    }
    const QString codigoImputacion = ventana_.Campo(QStringLiteral("CodigoImputacion")).trimmed();
    const clsTotales& t = totales_;

    // The article lines took part of the revenue and only the remainder is spread. With services
    // 200, articles 700, others 100 and 600 already imputed, the base is 1000: a header code takes
    // the remaining 400. Without one, the motive's article account takes 300 and the others are
    // placed separately.
    if (ImporteImputado > Currency()) {
        const Currency base = t.mServiciosSinIVA.Mas(t.mRepuestosSinIVA).Mas(t.mOtrosSinIVA);
        if (ImporteImputado >= base) return true;
        if (!codigoImputacion.isEmpty()) {
            agrega(codigoImputacion, base.Menos(ImporteImputado));
            return true;
        }
        Recordset rs;
        if (!consultaMotivo(rs)) return true;
        agrega(cuentaArticulos(rs), t.mServiciosSinIVA.Mas(t.mRepuestosSinIVA).Menos(ImporteImputado));
        otrosConceptos();
        agrega(Campo(rs, "otros"), ImporteOtros);
        return true;
    }
    if (!codigoImputacion.isEmpty()) {
        // The same code is added once per kind of revenue, so here an account can fill several
        // elements; only the article lines above are merged.
        agrega(codigoImputacion, t.mServiciosSinIVA);
        agrega(codigoImputacion, t.mRepuestosSinIVA);
        otrosConceptos();
        agrega(codigoImputacion, ImporteOtros);
        return true;
    }
    Recordset rs;
    const bool hayFila = consultaMotivo(rs);
    // Article accounts whose amounts came to zero or less in total may already be in the list.
    // They are dropped, because the motive's accounts below receive the totals in full.
    CantCuentasVenta = 0;
    CuentasVenta = {ImputacionVenta{}};
    if (!hayFila) {
        dlg::MsgBox(QStringLiteral("No se han informado cuentas para este Motivo de Venta y/o la condicion de IVA del Cliente"),
                    dlg::vbCritical, QStringLiteral("Aviso al Operador!!!"));
        // Its own box said it all: the stop shows no other.
        MuestraMensajeError = false;
        return false;
    }
    // An advance has a single element: its whole amount goes to the motive's "otros" account, and
    // the document's lines are not split.
    if (AnticipoActivo) {
        agrega(Campo(rs, "otros"), t.mImporteFCAnticipo);
        return true;
    }
    const QString servicios = ventana_.ChkServiciosExentos() == 1 && noSiete
                                  ? exenta("Servicios")
                                  : Campo(rs, "Servicios");
    agrega(servicios, t.mServiciosSinIVA);
    agrega(cuentaArticulos(rs), t.mRepuestosSinIVA);
    otrosConceptos();
    agrega(Campo(rs, "otros"), ImporteOtros);
    return true;
}
