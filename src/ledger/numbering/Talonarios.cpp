// Choice of the numbering row, the number proposed for a new document and the check of a
// typed point of sale.
#include <QStringList>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "ledger/LecturaContable.h"
#include "ledger/numbering/ModNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

using namespace contable;

// Changes only when a row is accepted; a search that accepts none leaves the value of the previous
// one.
short gTalonario = 0;

void ReiniciaNumeracion() { gTalonario = 0; }

namespace {

// The suite's stock-movement program, which never shows the used-up message.
const QString kProgramaMovimientosStock = QStringLiteral("ZelquorMovimientosStock");


QString Sql(const QString& v) { return gDB().SQLValue(v); }


}  // namespace

// The lookup goes one level deep: if NUM_NC holds FC, NC uses the rows of FC, whatever NUM_FC may
// say. A blank setting returns TC as it came, untrimmed.
QString ObtieneTCNumeracion(const QString& TC) {
    const QString v = Cfg(QStringLiteral("NUM_") + TC.trimmed()).trimmed();
    return v.isEmpty() ? TC : v;
}

// Works in steps that share filtro, rs and the by-reference arguments: complete the request, turn
// its asterisk marks into a filter, read the candidate rows, then take the first usable one. TC is
// searched as given; mapping it to a shared numbering is up to the caller.
void Obtener_Nro_Comprobante_Contable(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                      bool& ModificaNumeracion, const QString& Fecha, const QString& UNegocio,
                                      QString& NroHasta) {
    const QString codigo = Sql(Utilidades::AjustaLargo(TC.trimmed(), 4));
    const QString unegocio = UNegocio.trimmed();
    QString filtro;
    Recordset rs;
    bool usado = false;
    bool aceptado = false;
    QString sucursalAlterna, numeroAlterno;
    QString letra;

    contable::Pasos(QStringLiteral("Obtener_Nro_Comprobante_Contable"), {
        [&] {
            // For these types a blank point of sale may be filled from the user's record. The
            // asterisk added makes it a forced one, so 0003 becomes *0003 and is filtered on
            // further down; empty or 0000 means the user has none. The user's letter replaces even
            // a letter the caller passed.
            if (EsUno(TC, {"OT", "FC", "NC", "ND"}) && Sucursal.trimmed().isEmpty()) {
                Recordset ru;
                if (gDB().ExisteEnTabla(QStringLiteral("TA_Usuarios"), gUsuarioLogeado, QStringLiteral("Nombre"), &ru)) {
                    const QString sucot = Texto(ru, QStringLiteral("sucot")).trimmed();
                    if (!sucot.isEmpty() && sucot != u"0000") Sucursal = QLatin1Char('*') + sucot;
                    const QString letot = Texto(ru, QStringLiteral("letot")).trimmed();
                    if (!letot.isEmpty()) Letra = letot;
                }
            }
            return true;
        },
        [&] {
            // A blank letter becomes X. Only the asterisk form narrows the rows: *B becomes B and
            // keeps rows whose LETRAS contains B, whereas a plain B is merely tried against each
            // row later. The length test leaves a lone asterisk alone.
            if (Letra.trimmed().isEmpty()) {
                Letra = QStringLiteral("X");
            } else if (Letra.trimmed().size() > 1 && Letra.trimmed().startsWith(QLatin1Char('*'))) {
                Letra = Letra.trimmed().mid(1);
                filtro = QStringLiteral(" AND (LETRAs LIKE(") + Sql(QLatin1Char('%') + Letra + QLatin1Char('%')) +
                         QStringLiteral(")) ");
            }
            return true;
        },
        [&] {
            if (Sucursal.trimmed().size() > 1 && Sucursal.trimmed().startsWith(QLatin1Char('*'))) {
                Sucursal = Sucursal.trimmed().mid(1);
                // The point of sale reaches SQL only as a checked number.
                const auto suc = NumeroVerificado(Sucursal, 4);
                // A forced point of sale takes precedence over the preferred letter, whose filter
                // is dropped here.
                filtro.clear();
                if (suc) {
                    filtro = QStringLiteral(" AND A_SUC_DEFAULT = ") + QString::number(*suc);
                    // Probes the filter first: if no row of the type has that point of sale, the
                    // filter is removed and all the rows of the type stay candidates.
                    if (Lee(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ") + codigo + QLatin1Char(' ') + filtro)
                            .Bof())
                        filtro.clear();
                }
            }
            return true;
        },
        [&] {
            // With a business unit, rows of that unit and rows without one both qualify. The
            // descending order puts the unit's own rows before those with an empty unit, and the
            // loop below takes the first that fits.
            if (unegocio.isEmpty())
                rs = Lee(QStringLiteral("SELECT * FROM V_TA_CPTE   WHERE CODIGO = ") + codigo + filtro +
                         QStringLiteral(" ORDER BY TALONARIO"));
            else
                rs = Lee(QStringLiteral("SELECT * FROM V_TA_CPTE WHERE  CODIGO = ") + codigo + QStringLiteral(" AND (UNEGOCIO = ") +
                         Sql(Utilidades::AjustaLargo(unegocio, 4)) +
                         QStringLiteral(" OR (UNEGOCIO = '' OR UNEGOCIO is null) ) ") + filtro +
                         QStringLiteral("  ORDER BY UNEGOCIO DESC, TALONARIO"));
            return true;
        },
        [&] {
            // When the unit leaves no rows, the search is repeated without the unit and also
            // without the letter or point-of-sale filter.
            if (rs.Bof() && !unegocio.isEmpty())
                rs = Lee(QStringLiteral("SELECT * FROM V_TA_CPTE  WHERE CODIGO = ") + codigo + QStringLiteral(" ORDER BY TALONARIO"));
            return true;
        },
        [&] {
            // A type with no numbering rows gets fixed values, not padded with zeros. NroHasta,
            // ModificaNumeracion and gTalonario keep what they held.
            if (rs.Bof()) {
                Sucursal = QStringLiteral("1");
                Numero = QStringLiteral("1");
                Letra = QStringLiteral("X");
                return false;
            }
            // Declared outside the loop, so a letter substituted for one row carries on to the
            // next rows and is the one handed back in Letra.
            letra = Letra;
            // By now the asterisk is gone, so for these types a plain point of sale binds as much
            // as a marked one.
            const bool fuerzaSucursal = EsUno(TC, {"FP", "FC", "NC", "ND", "OT", "PR"}) && !Sucursal.trimmed().isEmpty();
            for (; !rs.Eof(); rs.MoveNext()) {
                if (!EsNulo(rs, QStringLiteral("LETRAS"))) {
                    const QString letras = Texto(rs, QStringLiteral("LETRAS"));
                    // A row that does not admit the letter offers its own first one: B against
                    // LETRAS AC becomes A. OT keeps its letter whatever the row says.
                    if (!letras.contains(letra.trimmed(), Qt::CaseInsensitive) && !EsUno(TC, {"OT"})) letra = letras.left(1);
                }
                // Covers a row whose LETRAS is empty, where taking the first letter gives nothing.
                if (letra.trimmed().isEmpty()) letra = QStringLiteral("X");
                // A letter without numbering columns has no numbers in any row.
                if (!EsLetraNumeracion(letra)) continue;
                const QString L = letra.trimmed();
                const QString cUltimo = L + QStringLiteral("_ULTIMO_NRO");
                const QString cHasta = L + QStringLiteral("_NRO_HASTA");
                const QString cSuc = L + QStringLiteral("_SUC_DEFAULT");
                // A row is spent once its last number reaches the upper limit, or when either is
                // null: with a limit of 500, a row at 499 still offers 499 and a row at 500 is
                // passed over. usado remembers this for the message at the end.
                if (EsNulo(rs, cUltimo) || EsNulo(rs, cHasta) || Entero(rs, cUltimo) >= Entero(rs, cHasta)) {
                    usado = true;
                    continue;
                }
                // Expiry counts only when both the document date and the row's date are present
                // and valid, and a document dated on the expiry date itself still passes. An
                // expired row does not set usado, so it alone does not bring up the message.
                const QString vence = Texto(rs, QStringLiteral("Vence") + L).trimmed();
                if (!Fecha.trimmed().isEmpty() && !vence.isEmpty() && vb::IsDate(Fecha) && vb::IsDate(vence) &&
                    vb::CDate(Fecha) > vb::CDate(vence))
                    continue;
                const long long ultimo = Entero(rs, cUltimo);
                // Noted before the point of sale is compared, so a row refused on that ground
                // still leaves a proposal to fall back on.
                sucursalAlterna = Cuatro(Entero(rs, cSuc));
                // The row holds the next number, so it is offered without adding one: 57 gives
                // 00000057. Only 0, a row never used, is turned into 1.
                numeroAlterno = ultimo == 0 ? QStringLiteral("00000001") : Ocho(ultimo);
                if (fuerzaSucursal && Entero(rs, cSuc) != static_cast<long long>(vb::Val(Sucursal))) continue;
                Sucursal = sucursalAlterna;
                Numero = numeroAlterno;
                NroHasta = Ocho(Entero(rs, cHasta));
                gTalonario = static_cast<short>(Entero(rs, QStringLiteral("TALONARIO")));
                ModificaNumeracion = SiNo(rs, QStringLiteral("Modificanumeracion"));
                // Spent rows met earlier no longer matter once one is accepted.
                usado = false;
                aceptado = true;
                break;
            }
            Letra = letra.trimmed();
            // Numero is still empty only if no row was accepted and the caller passed none. The
            // last row refused for its point of sale then supplies both values; if there was no
            // such row they end up empty.
            if (Numero.isEmpty()) {
                Sucursal = sucursalAlterna;
                Numero = numeroAlterno;
            }
            // Tells the operator only when at least one row was spent and none could be used.
            if (usado && !aceptado &&
                identidad::NombreArchivoPrograma().compare(kProgramaMovimientosStock, Qt::CaseInsensitive) != 0)
                dlg::MsgBox(QStringLiteral("Todos los talonarios del comprobante ") + TC +
                                QStringLiteral(" se encuentran utilizados, debe dar de alta un nuevo talonario para el comprobante ") +
                                TC,
                            dlg::vbOKOnly, dlg::TituloPrograma());
            return true;
        },
    });
}

void Obtener_Nro_Comprobante(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, bool& ModificaNumeracion,
                             bool VerificaUso, const QString& /*Fecha*/, const QString& UNegocio, bool NoMapearTC) {
    if (TC.trimmed().isEmpty()) return;
    DevuelveTexto devuelve{TC, TC};
    // Two types are in play from here on: the numbering row is looked up under the mapped type,
    // while stored documents are searched under the document's own type.
    const QString tc = TC;
    const QString numeracion = NoMapearTC ? TC : ObtieneTCNumeracion(TC);
    QString nroHasta = QStringLiteral("99999999");
    // The date goes in empty, so the expiry of the rows is not applied to a proposal made through
    // here.
    Obtener_Nro_Comprobante_Contable(numeracion, Sucursal, Numero, Letra, ModificaNumeracion, QString(), UNegocio, nroHasta);
    // Without the check, the row's number is returned even if a document already has it.
    if (!VerificaUso) return;

    auto valor = [](const QString& t) { return ValorEntero(t); };
    // Moves the number only if the exact document exists. A free number is kept even when higher
    // ones are stored, so gaps get filled.
    auto ultimoEn = [&](const QString& tabla) {
        const QString id = Sucursal + Numero + Letra;
        if (Lee(QStringLiteral("SELECT * From ") + tabla + QStringLiteral("  with(nolock)  WHERE TC = ") + Sql(tc) +
                QStringLiteral(" AND IDCOMPROBANTE = ") + Sql(id))
                .Bof())
            return;
        // IDCOMPROBANTE is four digits of point of sale, eight of number and the letter, which is
        // thus character 13. If 000100000057A is taken and 000100000060A is the highest, the
        // proposal becomes 00000061.
        Recordset r = Lee(QStringLiteral("SELECT MAX(idcomprobante) AS ULTIMO From ") + tabla + QStringLiteral(" WHERE TC = ") +
                          Sql(tc) + QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,1,4)= ") + Sql(Sucursal) +
                          QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,13,1) = ") + Sql(Letra));
        if (r.Bof() || EsNulo(r, QStringLiteral("ULTIMO"))) return;
        const long long ultimo = valor(Texto(r, QStringLiteral("ULTIMO")).mid(4, 8));
        if (valor(Numero) <= ultimo) Numero = Ocho(ultimo + 1);
    };
    // Replaces the number outright with the highest in the ledger plus one for the same type,
    // point of sale and letter, or with 1 when there is none. It is meant to run once the proposed
    // number is known to be in use.
    auto maximoAsientos = [&] {
        Recordset r = Lee(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = ") + Sql(tc) +
                          QStringLiteral(" AND SUCURSAL= ") + Sql(Sucursal) + QStringLiteral(" AND LETRA = ") + Sql(Letra));
        Numero = (r.Bof() || EsNulo(r, QStringLiteral("ULTIMO"))) ? QStringLiteral("00000001")
                                                                  : Ocho(valor(Texto(r, QStringLiteral("ULTIMO"))) + 1);
    };

    contable::Pasos(QStringLiteral("Obtener_Nro_Comprobante"), {
        [&] {
            // These types are checked against their own table instead of the ledger: VJ in
            // MV_VIAJES, the next group in V_MV_STOCK.
            if (EsUno(tc, {"VJ"})) {
                ultimoEn(QStringLiteral("MV_VIAJES"));
                return false;
            }
            if (EsUno(tc, {"AJP", "AJN", "VS", "IR", "TR"})) {
                ultimoEn(QStringLiteral("V_MV_STOCK"));
                return false;
            }
            return true;
        },
        [&] {
            QString idAsiento;
            if (ExisteAsientoCpte(tc, Sucursal, Numero, Letra, idAsiento, QString(), true)) {
                maximoAsientos();
                if (EsUno(tc, {"CBFP"})) {
                    Recordset r = Lee(QStringLiteral("SELECT MAX(idcomprobante) AS ULTIMO From V_MV_CPTE WHERE TC = ") + Sql(tc) +
                                      QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,1,4)= ") + Sql(Sucursal) +
                                      QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,13,1) = ") + Sql(Letra));
                    if (!r.Bof() && !EsNulo(r, QStringLiteral("ULTIMO"))) {
                        const long long ultimo = valor(Texto(r, QStringLiteral("ULTIMO")).mid(4, 8));
                        if (valor(Numero) < ultimo) Numero = Ocho(ultimo + 1);
                    }
                }
                return false;
            }
            // Reached when the ledger does not have the number; an OC may still be stored in
            // C_MV_CPTE, so it is looked for there too.
            if (EsUno(tc, {"OC"})) {
                const QString id = Sucursal + Numero + Letra;
                if (!Lee(QStringLiteral("SELECT * From C_MV_CPTE  with(nolock)  WHERE TC = ") + Sql(tc) +
                         QStringLiteral(" AND IDCOMPROBANTE = ") + Sql(id))
                         .Bof()) {
                    // 99999999 is left out of the maximum, since one more would need nine digits
                    // and the number has eight.
                    Recordset r = Lee(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = ") +
                                      Sql(tc) + QStringLiteral(" AND SUCURSAL = ") + Sql(Sucursal) +
                                      QStringLiteral(" AND NUMERO < '99999999' AND LETRA = ") + Sql(Letra) + QLatin1Char(' '));
                    Numero = (r.Bof() || EsNulo(r, QStringLiteral("ULTIMO")))
                                 ? QStringLiteral("00000001")
                                 : Ocho(valor(Texto(r, QStringLiteral("ULTIMO"))) + 1);
                }
            }
            // The control row of a number handed out again is replaced inside the save that
            // records it; a proposal deletes nothing.
            return true;
        },
    });
}

bool ObtieneNroCpteInterno(const QString& TC, const QString& Sucursal, const QString& Letra, QString& Numero,
                           bool VerificaAsientos, const QString& UNegocio) {
    // Point of sale 9900 passes even without a numbering row of its own; this starting value is
    // what the early exits below return.
    bool resultado = Sucursal == u"9900";
    try {
        Recordset ext = Lee(QStringLiteral("SELECT TOP 1 EXTERNO FROM V_TA_CPTE with(nolock) WHERE LTRIM(RTRIM(CODIGO)) = ") +
                            Sql(TC.trimmed()));
        // A type marked EXTERNO accepts whatever point of sale was typed, and Numero is left
        // untouched.
        if (!ext.Bof() && SiNo(ext, QStringLiteral("EXTERNO"))) return true;
        const auto suc = NumeroVerificado(Sucursal, 4);
        if (!suc || ext.Bof()) return resultado;
        const QString base = QStringLiteral("SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = ") + Sql(TC) +
                             QStringLiteral(" and a_suc_default =") + QString::number(*suc);
        // The point of sale is compared as a checked number, so 0002 and 2 find the same row.
        Recordset rs = Lee(base);
        if (rs.Bof()) return resultado;
        resultado = true;
        const QString letra = Letra.trimmed();
        // Without a letter the point of sale alone is judged and Numero is not filled in. With
        // one, it must be a numbering letter, because it forms the column name read next.
        if (!letra.isEmpty()) {
            if (!EsLetraNumeracion(letra)) return false;
            Numero = Ocho(Entero(rs, letra + QStringLiteral("_ULTIMO_NRO")));
            QString idAsiento;
            // A number already in the ledger is replaced by the highest there plus one: if
            // 00000030 is taken and the highest is 00000034, the proposal is 00000035.
            if (VerificaAsientos && ExisteAsientoCpte(TC, Sucursal, Numero, Letra, idAsiento, QString(), true)) {
                Recordset r = Lee(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = ") + Sql(TC) +
                                  QStringLiteral(" AND SUCURSAL= ") + Sql(Sucursal) + QStringLiteral(" AND LETRA = ") + Sql(Letra));
                Numero = (r.Bof() || EsNulo(r, QStringLiteral("ULTIMO")))
                             ? QStringLiteral("00000001")
                             : Ocho(ValorEntero(Texto(r, QStringLiteral("ULTIMO"))) + 1);
            }
        }
        // Runs last and can overturn the acceptance: the point of sale must also have a row of
        // this unit or one whose unit is null. On refusal Numero still carries the number proposed
        // above, so callers must go by the result.
        if (!UNegocio.trimmed().isEmpty()) {
            if (Lee(base + QStringLiteral(" and (unegocio = ") + Sql(Utilidades::AjustaLargo(UNegocio, 4)) +
                    QStringLiteral(" or unegocio is null)"))
                    .Bof()) {
                dlg::MsgBox(QStringLiteral("La unidad de negocio actual es distinta al punto de venta utilizado"), dlg::vbInformation,
                            QStringLiteral("Aviso al operador"));
                resultado = false;
            }
        }
    } catch (const ExcepcionBD&) {
        // A check that could not be made does not pass.
        return false;
    }
    return resultado;
}
