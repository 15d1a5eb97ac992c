/*
 * Looks accounts up and reads their figures with SQL built from quoted values, run on the
 * session's database or, for balances, on the central server when one is connected. Lookups that
 * need whole rows open them with Abre, and HayFila then tells whether anything came back. The two
 * existence checks run as lists of steps: a step returns true to pass on to the next and false
 * once the answer is settled. Their errors go to the common error box, and a run that does not
 * complete counts as not found. Codes found are handed back through the caller's own text, so a
 * lookup can change its argument.
 */
#include "routines/ModCuentas.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "access/ManejaError.h"
#include "access/Pasos.h"

namespace {

// A recordset that did not open counts as empty. Straight after opening, Bof holds only when there
// are no rows, so ask before moving through them.
bool HayFila(const Recordset& rs) { return rs.State() == Recordset::adStateOpen && !rs.Bof(); }


QString Literal(const QString& v) { return gDB().SQLValue(v); }

// A money field: Null as 0, a stored number read exactly.
Currency MonedaDeCampo(const QVariant& v) {
    // A SUM over no rows still returns one row holding Null, so HayFila passes and the zero has to
    // come from here.
    if (v.isNull() || !v.isValid()) return Currency();
    switch (v.typeId()) {
        case QMetaType::Double: case QMetaType::Float: return Currency::DesdeDouble(v.toDouble());
        case QMetaType::Int: case QMetaType::LongLong: return Currency::DesdeEntero(v.toLongLong());
        default: return Utilidades::ValorMoneda(v.toString());
    }
}

// The common error box under the routine's name.
std::function<DecisionPaso(const ExcepcionBD&)> AnteError(const QString& rutina) {
    // The name is captured by value because the handler runs after this function has returned.
    return [rutina](const ExcepcionBD& e) { return DecisionDeRespuesta(ManejaError(ErrorDe(e), 18, rutina)); };
}

// Works on its own copy of the text, so callers can pass one built in place. soloLectura switches
// two of the arguments together; they must stay paired.
void Abre(DB_Dll& db, const QString& sql, Recordset& rs, bool soloLectura) {
    QString s = sql;
    db.AbrirRecordset(s, rs, nullptr, soloLectura ? 0 : 2, soloLectura ? 1 : 3, -1, true);
}

}  // namespace

bool ExisteCuenta(QString& Codigo, Recordset* Rs, bool SoloLectura, bool& PorCodigoOpcional) {
    Recordset local;
    Recordset& rs = Rs ? *Rs : local;
    const QString porCodigo = QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE Codigo =  ");
    const QString porOpcional = QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE CodigoOpcional =  ");
    bool resultado = false;
    // Read before the steps run, because the second step writes to PorCodigoOpcional and the
    // search order must not shift halfway.
    const bool primeroOpcional = PorCodigoOpcional;
    const bool completo = EjecutaPasos(
        {[&] {
             Abre(gDB(), (primeroOpcional ? porOpcional : porCodigo) + Literal(Codigo), rs, SoloLectura);
             if (!HayFila(rs)) return true;
             resultado = true;
             // After a match on the alternative code this swaps the typed text for the real code,
             // which the caller needs for later queries.
             Codigo = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("codigo")));
             return false;
         },
         [&] {
             // The alternative code was tried first and failed, so what was typed can only be the
             // code itself and Codigo stays as it is.
             if (primeroOpcional) {
                 Abre(gDB(), porCodigo + Literal(Codigo), rs, SoloLectura);
                 resultado = HayFila(rs);
                 return false;
             }
             Abre(gDB(), porOpcional + Literal(Codigo), rs, SoloLectura);
             if (HayFila(rs)) {
                 resultado = true;
                 PorCodigoOpcional = true;
                 Codigo = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("codigo")));
             }
             return false;
         }},
        AnteError(QStringLiteral("ExisteCuenta")));
    return completo && resultado;
}

// Tries the code first and opens read-only; the caller is not told which of the two codes matched,
// but Codigo still becomes the row's code.
bool ExisteCuenta(QString& Codigo) {
    bool porOpcional = false;
    return ExisteCuenta(Codigo, nullptr, true, porOpcional);
}

bool ExisteCliPro(const QString& Tabla, QString& Codigo, Recordset* Rs, bool SoloLectura, int Sucursal) {
    Recordset local;
    Recordset& rs = Rs ? *Rs : local;
    QString tabla = Tabla;
    bool resultado = false;
    // Searches use the trimmed code, while Codigo keeps its typed form until an alternative code
    // matches.
    const auto codigo = [&Codigo] { return Codigo.trimmed(); };
    const bool completo = EjecutaPasos(
        {[&] {
             // A branch lookup is final: neither the conversion to customer nor the alternative
             // code is tried after it.
             if (Sucursal >= 1) {
                 Abre(gDB(),
                      QStringLiteral("SELECT * FROM ma_cuentassuc  with(nolock)  WHERE CODIGO = ") + Literal(codigo()) +
                          QStringLiteral(" and SUCURSAL = ") + QString::number(Sucursal),
                      rs, SoloLectura);
                 resultado = HayFila(rs);
                 return false;
             }
             // Without a branch number the question is about the account itself, so the branch
             // table gives way to the main one. The later steps use the replaced name too.
             if (IgualTexto(tabla.trimmed(), QStringLiteral("MA_CUENTASSUC"))) tabla = QStringLiteral("MA_CUENTAS");
             Abre(gDB(), QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral("  with (nolock)  WHERE CODIGO = ") +
                             Literal(codigo()),
                  rs, SoloLectura);
             resultado = HayFila(rs);
             return !resultado;
         },
         [&] {
             // A plain account typed on a sales screen becomes a customer.
             if (codigo().size() <= 3 || !IgualTexto(tabla.trimmed(), QStringLiteral("vt_clientes")) ||
                 codigo().left(3).compare(gTituloClientes.left(3), Qt::CaseInsensitive) != 0)
                 return true;
             // The account must already exist in MA_CUENTAS; otherwise there is nothing to convert
             // and the alternative code is tried next.
             Abre(gDB(), QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE CODIGO = ") + Literal(codigo()), rs,
                  SoloLectura);
             if (!HayFila(rs)) return true;
             // This writes to the database even when SoloLectura is true, since that flag only
             // governs how recordsets are opened.
             const bool hecho = gDB().EjecutaConsultaSQL(QStringLiteral("UPDATE MA_CUENTAS SET TIPOVISTA = 'CL' WHERE CODIGO = ") +
                                                         Literal(Codigo) + QStringLiteral(" "));
             if (!hecho || !gDB().gCnn().Errors.isEmpty()) return true;
             // Read again through the view, so that the answer rests on the view showing the
             // account and rs ends up holding the view's row, not the MA_CUENTAS one.
             Abre(gDB(), QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" with(nolock)   WHERE CODIGO = ") +
                             Literal(codigo()),
                  rs, SoloLectura);
             resultado = HayFila(rs);
             return !resultado;
         },
         [&] {
             Abre(gDB(), QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" with(nolock)   WHERE CODIGOOPCIONAL = ") +
                             Literal(codigo()),
                  rs, SoloLectura);
             if (HayFila(rs)) {
                 resultado = true;
                 Codigo = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("codigo")));
             }
             return false;
         }},
        AnteError(QStringLiteral("ExisteCliPro")));
    return completo && resultado;
}

QString BuscaCuentaPorDocumento(QString& Numero, bool Clientes) {
    const QString vista = Clientes ? QStringLiteral("VT_CLIENTES") : QStringLiteral("VT_PROVEEDORES");
    Recordset rs;
    // Every try reuses rs, so the code has to be read right after the try that succeeds.
    auto prueba = [&](const QString& valor) {
        return gDB().ExisteEnTabla(vista, valor, QStringLiteral("NUMERO_DOCUMENTO"), &rs, 8, QString(), true);
    };
    auto codigo = [&] { return Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("codigo"))); };

    if (prueba(Numero)) return codigo();
    const QString limpio = Utilidades::QuitaCaracteres(Numero, QStringLiteral("-/\\. "));
    if (prueba(limpio)) return codigo();
    // From here on the caller's number is changed, even if no layout matches; a hit in the two
    // tries above leaves it as typed.
    Numero = limpio.trimmed();
    if (Numero.size() > 6) {
        for (const QChar separador : {u'-', u'/', u'\\', u'.', u' '}) {
            // The middle part takes whatever lies between the first two characters and the last:
            // "20123456786" gives "20-12345678-6", and the shortest number admitted, "1234567",
            // gives "12-3456-7".
            const QString forma = Numero.left(2) + separador + Numero.mid(2, Numero.size() - 3) + separador + Numero.right(1);
            if (prueba(forma)) return codigo();
        }
    }
    return QString();
}

Currency ObtieneSaldoCuenta(const QVariant& Cuenta, const QString& Vendedor) {
    const QString cuenta = Utilidades::ValorCampoTexto(Cuenta);
    // Settled before any query. A blank account also gives 0 while the setting is blank.
    if (IgualTexto(cuenta.trimmed(), Cfg(QStringLiteral("CuentaConsunmidorFinal")).trimmed())) return Currency();
    const bool conVendedor = !Vendedor.trimmed().isEmpty();
    Recordset rs;
    Currency saldo;

    if (gModoTPV && !gDBTPV().gOpenFlag) {
        // The central server is out of reach: the balances kept on this desk.
        const QString sql = QStringLiteral("Select * from ma_cuentas_saldos where Cuenta = ") + Literal(cuenta) +
                            (conVendedor ? QStringLiteral(" and idvendedor = ") + Literal(Utilidades::AjustaLargo(Vendedor))
                                         : QStringLiteral(" and idvendedor = ''"));
        // The local table keeps the whole-account balance in the row with an empty idvendedor, so
        // exactly one kind of row is asked for and nothing is added up.
        Abre(gDB(), sql, rs, true);
        if (HayFila(rs)) saldo = MonedaDeCampo(rs.Campo(QStringLiteral("Saldo")));
        gDB().CierraRecordset(rs);
        return saldo;
    }

    DB_Dll& db = gModoTPV ? gDBTPV() : gDB();
    if (conVendedor) {
        const QString condicion = QStringLiteral(" where Cuenta = ") + Literal(cuenta) + QStringLiteral(" AND IdVendedor = ") +
                                  Literal(Utilidades::AjustaLargo(Vendedor, 4));
        // A salesman's balance is put together from three sums under the same condition: unpaid
        // documents, less pending credits, plus the recorded movements. With 1500, 400 and 100 the
        // result is 1200. A sum that finds nothing counts as 0.
        Abre(db, QStringLiteral("Select SUM(SALDO) AS TOTALDEBE from VE_CPTES_IMPAGOS") + condicion, rs, true);
        if (HayFila(rs)) saldo = MonedaDeCampo(rs.Campo(QStringLiteral("TOTALDEBE")));
        Abre(db, QStringLiteral("Select SUM(SALDO) AS TOTALHABER from VE_CPTES_CREDITOS_PENDIENTES") + condicion, rs, true);
        if (HayFila(rs)) saldo -= MonedaDeCampo(rs.Campo(QStringLiteral("TOTALHABER")));
        // What the stored documents moved that the two lists do not hold (VE_SALDOSCTA counts it too).
        Abre(db, QStringLiteral("Select SUM(SALDO) AS GRABADO from VE_SALDOS_GRABADOS") + condicion, rs, true);
        if (HayFila(rs)) saldo += MonedaDeCampo(rs.Campo(QStringLiteral("GRABADO")));
    } else {
        // The whole account needs no sums here: the view already gives one balance per account,
        // and an account without a row owes 0.
        Abre(db, QStringLiteral("Select * from Ve_SaldosCta where Cuenta = ") + Literal(cuenta), rs, true);
        if (HayFila(rs)) saldo = MonedaDeCampo(rs.Campo(QStringLiteral("Saldo")));
    }
    db.CierraRecordset(rs);
    return saldo;
}

// Goes from the cheapest test to the dearest and stops at the first that opens the account. If an
// account is reserved to group A only, a user of group B fails the first lookup, the second finds
// A's reservation, and the answer is no.
bool CuentaHabilitadaGrupo(const QString& Usuario, const QString& Cuenta) {
    if (!gBloqueoActivo) return true;
    const QString grupo =
        gDB().DatosTabla(QStringLiteral("TA_USUARIOS"), Usuario, QStringLiteral("GRUPO"), QStringLiteral("NOMBRE")).toString().trimmed();
    if (grupo.isEmpty()) return true;
    if (gDB().ExisteEnTabla(QStringLiteral("MA_CUENTAS_USUARIOS"), QString(), QString(), nullptr, 8,
                            QStringLiteral(" CUENTA = ") + Literal(Cuenta) + QStringLiteral(" AND GRUPOUSER = ") + Literal(grupo)))
        return true;
    // An account with no reservation at all is open to everyone.
    return !gDB().ExisteEnTabla(QStringLiteral("MA_CUENTAS_USUARIOS"), QString(), QString(), nullptr, 8,
                                QStringLiteral(" CUENTA = ") + Literal(Cuenta));
}

QString CargaCuentasContables() {
    QString lista;
    // Adds each value at the front with its comma, so A then B gives 'B','A', with one comma left
    // at the end. Blank accounts are skipped, and repeated ones stay, which does not alter what an
    // IN list matches.
    auto agrega = [&lista](const QString& valor) {
        const QString v = valor.trimmed();
        if (!v.isEmpty()) lista = Literal(v) + QLatin1Char(',') + lista;
    };
    for (const char* clave : {"CuentaDesCuentosOtorgados", "CuentaDesCuentosRecibidos", "CuentaPercepcionIVA",
                              "CuentaPercepcionIB", "CuentaImpuestoInterno"})
        agrega(Cfg(QString::fromLatin1(clave)));

    Recordset rs;
    Abre(gDB(), QStringLiteral("Select * from Ta_CuentasIVA with(nolock)  "), rs, true);
    // Only the first row of the table is read; without one, the list holds just the accounts from
    // the settings.
    if (HayFila(rs)) {
        rs.MoveFirst();
        for (const char* columna : {"CFI_IVARI", "CFI_IVARI1", "CFI_IVARI2", "CFI_IVARI3", "CFI_IVARI4", "CFI_IVARI5",
                                    "CFI_RETPERC", "CFI_RETIGAN", "CFI_RETIBTOS", "DFI_IVARI", "DFI_IVARNI", "DFI_IVAREC",
                                    "DFI_RETPERC", "DFI_RETIBTOS", "DFI_IVARM", "DFI_IVACF"})
            agrega(Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(columna))));
    }
    gDB().CierraRecordset(rs);
    // An empty list stays "", and as IN () is not valid SQL the caller must test for it before
    // building a condition.
    if (lista.endsWith(QLatin1Char(','))) lista.chop(1);
    return lista;
}
