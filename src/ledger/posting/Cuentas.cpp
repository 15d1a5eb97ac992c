// Account-code levels, document balances, and the tax and withholding accounts of postings.
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "ledger/LecturaContable.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

using namespace contable;

// Works out the account codes that postings use. It loads the digits and end positions of the six
// levels of the chart of accounts from the configuration into these globals, reads the balance of
// a document, and resolves the tax, perception, withholding and discount accounts. The account
// methods share one pattern: the most specific source is read first, and SiVacia or a
// configuration key fills only what is still empty, so the order of the lines is the order of
// priority. ObtieneImportesIVAAsiento reads the tax amounts back from a stored entry.
short gDigitosCapitulo = 0, gDigitosSubCapitulo = 0, gDigitosRubro = 0, gDigitosSubRubro = 0, gDigitosCuenta = 0,
      gDigitosSubCuenta = 0;
// Each position is the running total of digits up to and including its level, that is, the length
// of a code cut at that level.
short gPosCapitulo = 0, gPosSubCapitulo = 0, gPosRubro = 0, gPosSubRubro = 0, gPosCuenta = 0, gPosSubCuenta = 0;

namespace {
QString Sql(const QString& v) { return gDB().SQLValue(v); }

// The order must match the destino arrays in the two loaders below, since names and variables are
// paired by index alone.
const char* const kNiveles[] = {"Digitos_Capitulo", "Digitos_SubCapitulo", "Digitos_Rubro",
                                "Digitos_SubRubro", "Digitos_Cuenta",      "Digitos_SubCuenta"};

// Rounds to a whole number and refuses what a short cannot hold: 32767 passes, 32768 throws error
// 6 instead of wrapping to a negative value.
short Corto(double v) {
    const int n = vb::CInt(v);
    if (n < -32768 || n > 32767) throw ExcepcionBD(ErrorPropio(6, QStringLiteral("Desbordamiento")));
    return static_cast<short>(n);
}

// The column's text, trimmed, Null as "".
QString Col(const Recordset& rs, const char* c) { return Texto(rs, QLatin1String(c)).trimmed(); }
// Never replaces an account already found, so a chain of calls keeps the first source that has a
// value.
void SiVacia(QString& cuenta, const Recordset& rs, const char* c) {
    if (cuenta.isEmpty()) cuenta = Col(rs, c);
}
}  // namespace

// Back to the state before any configuration was loaded; the two loaders have to run again before
// the levels are used.
void ReiniciaAsientos() {
    gDigitosCapitulo = gDigitosSubCapitulo = gDigitosRubro = gDigitosSubRubro = gDigitosCuenta = gDigitosSubCuenta = 0;
    gPosCapitulo = gPosSubCapitulo = gPosRubro = gPosSubRubro = gPosCuenta = gPosSubCuenta = 0;
}

// A key that is missing or not numeric reads as 0 digits. If a value overflows, the levels before
// it have already been changed.
void CargaDigitosPlanCuentas() {
    short* destino[] = {&gDigitosCapitulo, &gDigitosSubCapitulo, &gDigitosRubro,
                        &gDigitosSubRubro, &gDigitosCuenta,      &gDigitosSubCuenta};
    for (int i = 0; i < 6; ++i) *destino[i] = Corto(vb::Val(Cfg(QLatin1String(kNiveles[i]))));
}

// Reads the configuration itself and not the digit globals, so it does not depend on
// CargaDigitosPlanCuentas having run. Digits 1, 1, 2, 2, 3, 0 give positions 1, 2, 4, 6, 9, 9; a
// level with no digits repeats the position before it.
void CargaPosicionesPlanCuentas() {
    short* destino[] = {&gPosCapitulo, &gPosSubCapitulo, &gPosRubro, &gPosSubRubro, &gPosCuenta, &gPosSubCuenta};
    double posicion = 0;
    for (int i = 0; i < 6; ++i) {
        posicion += vb::Val(Cfg(QString::fromLatin1(kNiveles[i]).toUpper()));
        // The total is checked and rounded after each level, so an overflow shows up at the level
        // that causes it.
        posicion = Corto(posicion);
        *destino[i] = static_cast<short>(posicion);
    }
}

// Returns the balance from the first row found, or zero when there is none. The side of the type
// in V_TA_CPTE decides which balances count: for D only positive ones, for the rest any balance
// that is not zero.
Currency ObtieneSaldoCpte(const QString& Cuenta, const QString& TC, const QString& Sucursal, const QString& Numero,
                          const QString& Letra) {
    const QString tipo = Utilidades::AjustaLargo(TC.trimmed(), 4);
    const QVariant lado = gDB().DatosTabla(QStringLiteral("V_TA_CPTE"), tipo, QStringLiteral("DebeHaber"), QStringLiteral("CODIGO"),
                                           8, QStringLiteral(" CODIGO = ") + Sql(tipo) + QStringLiteral(" AND SISTEMA = 'VENTAS'"));
    const QString debeHaber = lado.toString().trimmed().toUpper();
    // Balances come from the point-of-sale database when that one is open. The side of the type,
    // read just above, always comes from the main one.
    DB_Dll* db = gDBTPV().gOpenFlag ? &gDBTPV() : &gDB();
    const QString comun = QStringLiteral("Select * from VE_CPTES_SALDOS_TODOS_UNEG where Cuenta = ") + Sql(Cuenta.trimmed()) +
                          QStringLiteral("  AND TC = ") + Sql(tipo);
    auto saldo = [&](const QString& suc, const QString& num, const QString& let, const QString& final) {
        const Recordset rs = Lee(comun + QStringLiteral(" AND SUCURSAL = ") + Sql(suc) + QStringLiteral("  AND NUMERO = ") + Sql(num) +
                                     QStringLiteral("  AND LETRA = ") + Sql(let) + final,
                                 db);
        return rs.Bof() ? Currency{} : Moneda(rs, QStringLiteral("Saldo"));
    };
    // This query trims the key parts, while the next one passes them exactly as received.
    auto distinto = [&] { return saldo(Sucursal.trimmed(), Numero.trimmed(), Letra.trimmed(), QStringLiteral(" and saldo <> 0 ")); };
    auto positivo = [&] { return saldo(Sucursal, Numero, Letra, QStringLiteral(" and saldo > 0")); };
    if (debeHaber == u"D") return positivo();
    Currency s = distinto();
    const bool recibo = TC.trimmed().compare(u"CBCT", Qt::CaseInsensitive) == 0 || TC.trimmed().compare(u"CBFP", Qt::CaseInsensitive) == 0;
    // A second search is made only after a zero result. Types of side H stop at zero, except CBCT
    // and CBFP, which are also looked up with the key as received.
    if (s == Currency{} && (debeHaber != u"H" || recibo)) s = positivo();
    return s;
}

// Accounts for sales. A row of V_TA_INPUT_VENTAS for the motive and tax condition has priority,
// and TA_CUENTASIVA and then the configuration fill the gaps. All outputs are emptied first, so an
// account that cannot be found comes back blank and not with the caller's old value.
void CuentaIVADF(short CondIva, QString& CtaIva, QString& CtaIvaRec, QString& CtaPercIVA, QString& CtaPercIB,
                 QString& CtaImpInterno, QString& CtaDescuento, const QString& Motivo, QString& CtaImpITC) {
    CtaIva.clear(); CtaIvaRec.clear(); CtaPercIVA.clear(); CtaPercIB.clear(); CtaImpInterno.clear(); CtaDescuento.clear();
    CtaImpITC.clear();
    Recordset rs;
    contable::Pasos(QStringLiteral("CuentaIVADF"), {
        [&] {
            // Without a motive, or without a row for it, the step still returns true, so the
            // general accounts are read next.
            if (Motivo.trimmed().isEmpty()) return true;
            rs = Lee(QStringLiteral("SELECT * FROM V_TA_INPUT_VENTAS  with(nolock)  WHERE IDMOTIVOVTA = ") +
                     Sql(Utilidades::AjustaLargo(Motivo.trimmed(), 4)) + QStringLiteral(" AND CONDIVA = ") +
                     Sql(Utilidades::AjustaLargo(QString::number(CondIva), 4)));
            if (rs.Bof()) return true;
            CtaIva = Col(rs, (CondIva == 2 || CondIva == 6) ? "DFI_IVARNI" : "DFI_IVARI");
            CtaPercIVA = Col(rs, "V_DFI_PERCIVA");
            CtaPercIB = Col(rs, "V_DFI_PERCIB");
            CtaImpInterno = Col(rs, "V_DFI_IMPINT");
            CtaImpITC = Col(rs, "V_DFI_IMPITC");
            CtaDescuento = Col(rs, "V_DFI_DESCUENTO");
            return true;
        },
        [&] {
            rs = Lee(QStringLiteral("SELECT * FROM TA_CUENTASIVA with(nolock)  "));
            // With no general accounts the method ends here: what the motive gave is kept, and the
            // configuration keys below are not consulted.
            if (rs.Bof()) return false;
            SiVacia(CtaIva, rs, "DFI_IVARI");
            if (CtaIva.isEmpty()) {
                switch (CondIva) {
                    case 1: case 7: case 8: CtaIva = Col(rs, "DFI_IVARI"); break;
                    case 2: case 6: CtaIva = Col(rs, "DFI_IVARNI"); break;
                    case 3: case 4: CtaIva = Col(rs, "DFI_IVACF"); break;
                    case 5: CtaIva = Col(rs, "DFI_IVARM"); break;
                    default: break;
                }
            }
            SiVacia(CtaIvaRec, rs, "DFI_IVAREC");
            // The perception accounts have two fallbacks in the general table, the sales column
            // first and the shared one after it.
            SiVacia(CtaPercIVA, rs, "V_DFI_PERCIVA");
            SiVacia(CtaPercIVA, rs, "DFI_RETPERC");
            SiVacia(CtaPercIB, rs, "V_DFI_PERCIB");
            SiVacia(CtaPercIB, rs, "DFI_RETIBTOS");
            SiVacia(CtaImpInterno, rs, "V_DFI_IMPINT");
            if (CtaImpInterno.isEmpty()) CtaImpInterno = Cfg(QStringLiteral("CuentaImpuestoInterno"));
            // Must follow the lines that settle CtaImpInterno, because a missing ITC account takes
            // its final value.
            if (CtaImpITC.isEmpty()) CtaImpITC = CtaImpInterno;
            SiVacia(CtaDescuento, rs, "V_DFI_DESCUENTO");
            if (CtaDescuento.isEmpty()) CtaDescuento = Cfg(QStringLiteral("CuentaDesCuentosOtorgados")).trimmed();
            return true;
        },
    });
}

// The purchase counterpart of CuentaIVADF, reading V_TA_INPUT_COMPRAS first. It also resolves the
// account for CtaPercGan, and the tax account depends on more cases of CondIva.
void CuentaIVACF(short CondIva, QString& CtaIva, QString& CtaIvaRec, QString& CtaImpInterno, QString& CtaDescuento,
                 QString& CtaPercIVA, QString& CtaPercIB, QString& CtaPercGan, const QString& Motivo, QString& CtaImpITC) {
    CtaIva.clear(); CtaIvaRec.clear(); CtaImpInterno.clear(); CtaDescuento.clear(); CtaPercIVA.clear(); CtaPercIB.clear();
    CtaPercGan.clear(); CtaImpITC.clear();
    Recordset rs;
    contable::Pasos(QStringLiteral("CuentaIVACF"), {
        [&] {
            if (Motivo.trimmed().isEmpty()) return true;
            rs = Lee(QStringLiteral("SELECT * FROM V_TA_INPUT_COMPRAS  with(nolock)  WHERE IDMOTIVOCPRA = ") +
                     Sql(Utilidades::AjustaLargo(Motivo.trimmed(), 4)) + QStringLiteral(" AND CONDIVA = ") +
                     Sql(Utilidades::AjustaLargo(QString::number(CondIva), 4)));
            if (rs.Bof()) return true;
            CtaIva = Col(rs, "CFI_IVARI");
            // Only condition 2 uses a second tax account; for other conditions CtaIvaRec stays
            // blank.
            if (CondIva == 2) CtaIvaRec = Col(rs, "CFI_IVARNI");
            CtaPercIVA = Col(rs, "C_CFI_PERCIVA");
            CtaPercIB = Col(rs, "C_CFI_PERCIB");
            CtaPercGan = Col(rs, "C_CFI_PERCGAN");
            CtaImpInterno = Col(rs, "C_CFI_IMPINT");
            CtaImpITC = Col(rs, "C_CFI_IMPITC");
            CtaDescuento = Col(rs, "C_CFI_DESCUENTO");
            return true;
        },
        [&] {
            rs = Lee(QStringLiteral("SELECT * FROM TA_CUENTASIVA with(nolock)  "));
            if (rs.Bof()) return false;
            // The choice by condition, including the second account of condition 2, is made only
            // when the motive row gave no tax account.
            if (CtaIva.isEmpty()) {
                switch (CondIva) {
                    case 1: case 4: case 7: CtaIva = Col(rs, "CFI_IVARI"); break;
                    case 2:
                        CtaIva = Col(rs, "CFI_IVARI");
                        SiVacia(CtaIvaRec, rs, "CFI_IVARI1");
                        break;
                    case 3: case 6: CtaIva = Col(rs, "CFI_IVARI2"); break;
                    case 5: CtaIva = Col(rs, "CFI_IVARI3"); break;
                    default: break;
                }
            }
            // Last resort for conditions not in the switch, or whose own column is blank: the
            // account of condition 1.
            SiVacia(CtaIva, rs, "CFI_IVARI");
            SiVacia(CtaPercIVA, rs, "C_CFI_PERCIVA");
            SiVacia(CtaPercIB, rs, "C_CFI_PERCIB");
            SiVacia(CtaPercGan, rs, "C_CFI_PERCGAN");
            SiVacia(CtaImpInterno, rs, "C_CFI_IMPINT");
            if (CtaImpITC.isEmpty()) CtaImpITC = CtaImpInterno;
            SiVacia(CtaDescuento, rs, "C_CFI_DESCUENTO");
            if (CtaImpInterno.isEmpty()) CtaImpInterno = Cfg(QStringLiteral("CuentaImpuestoInterno"));
            // Repeated because CtaImpInterno may have been filled from the configuration only on
            // the line before.
            if (CtaImpITC.isEmpty()) CtaImpITC = CtaImpInterno;
            if (CtaDescuento.isEmpty()) CtaDescuento = Cfg(QStringLiteral("CuentaDesCuentosRecibidos"));
            return true;
        },
    });
}

// Withholding and discount accounts for a collection (CB_ columns) or a payment (PG_ columns), as
// EsCobro tells. An empty withholding column falls back to the CFI_ column shared by both. The
// outputs are not emptied beforehand, so if the read fails they keep what the caller passed.
void CuentasRetencionesCobroPago(QString& CtaRetIVA, QString& CtaRetIB, QString& CtaRetGan, QString& CtaDescuento,
                                 bool EsCobro) {
    const QString claveDescuento = EsCobro ? QStringLiteral("CuentaDesCuentosOtorgados") : QStringLiteral("CuentaDesCuentosObtenidos");
    contable::Pasos(QStringLiteral("CuentasRetencionesCobroPago"), {[&] {
        const Recordset rs = Lee(QStringLiteral("SELECT * FROM TA_CUENTASIVA with(nolock)  "));
        // An empty table is not an error here: the withholding accounts come back blank and the
        // discount account still comes from the configuration.
        if (rs.Bof()) {
            CtaRetIVA.clear();
            CtaRetIB.clear();
            CtaRetGan.clear();
            CtaDescuento = Cfg(claveDescuento);
            return true;
        }
        CtaRetIVA = Col(rs, EsCobro ? "CB_RETIVA" : "PG_RETIVA");
        SiVacia(CtaRetIVA, rs, "CFI_RETPERC");
        CtaRetGan = Col(rs, EsCobro ? "CB_RETGAN" : "PG_RETGAN");
        SiVacia(CtaRetGan, rs, "CFI_RETIGAN");
        CtaRetIB = Col(rs, EsCobro ? "CB_RETIB" : "PG_RETIB");
        SiVacia(CtaRetIB, rs, "CFI_RETIBTOS");
        CtaDescuento = Col(rs, EsCobro ? "CB_DESCUENTO" : "PG_DESCUENTO");
        if (CtaDescuento.isEmpty()) CtaDescuento = Cfg(claveDescuento);
        return true;
    }});
}

// Takes the amounts from the first entry row whose account has TipoVista CL. On false, NetoGravado
// is zero while Total and Iva keep the caller's values, so the result must be tested before they
// are used. There is no step runner here: a read error or a Null amount reaches the caller as
// ExcepcionBD.
bool ObtieneImportesIVAAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                               Currency& NetoGravado, Currency& Total, Currency& Iva) {
    NetoGravado = Currency{};
    const Recordset rs = Lee(
        QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  INNER JOIN MA_CUENTAS ON  MV_ASIENTOS.CUENTA = MA_CUENTAS.CODIGO "
                       " WHERE MA_CUENTAS.TipoVista = 'CL' AND TC = ") +
        Sql(Utilidades::AjustaLargo(TC.trimmed(), 4)) + QStringLiteral(" AND SUCURSAL = ") + Sql(Sucursal.trimmed()) +
        QStringLiteral(" AND NUMERO = ") + Sql(Numero) + QStringLiteral(" AND LETRA = ") + Sql(Letra));
    if (rs.Bof()) return false;
    // Net and total are required, and a Null in either throws error 94 instead of passing as zero.
    for (const char* c : {"liva_impnetograv", "LIVA_TOTAL"})
        if (EsNulo(rs, QLatin1String(c)))
            throw ExcepcionBD(ErrorPropio(94, QStringLiteral("Uso no válido de Null (") + QLatin1String(c) + QLatin1Char(')')));
    NetoGravado = Moneda(rs, QStringLiteral("liva_impnetograv"));
    Total = Moneda(rs, QStringLiteral("LIVA_TOTAL"));
    // The tax is the sum of two columns: 210 in the first and 105 in the second give 315.
    Iva = Moneda(rs, QStringLiteral("Liva_ImpIva")) + Moneda(rs, QStringLiteral("Liva_ImpIva2"));
    return true;
}
