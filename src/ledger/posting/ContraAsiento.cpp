// The reversing entry of a stored document, as statements for the caller's save batch.
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "ledger/LecturaContable.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "routines/ModSentenciasSQL.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

using namespace contable;

namespace {
// Builds, as SQL text, the entry that cancels a stored document: each row of the document is
// copied column by column with debit and credit swapped and a new key, and the caller runs the
// text in its own transaction. GeneraContraAsiento reads the rows, takes an entry number, writes
// the INSERTs and then adds the follow-up changes to the originating document and the
// applications. AgregaPorTipo quotes each value by its column type. The field list is collected in
// the global gCamposSQL, which is emptied before and after, so two builds cannot be interleaved.
QString Sql(const QString& v) { return gDB().SQLValue(v); }

// The column's value added to the field list by the column's type, as the typed builder
// does it: text quoted (blank as Null), numbers and money bare, truth values 1/0, dates
// quoted when they read as dates.
void AgregaPorTipo(const QString& columna, const QString& valor, bool& primero) {
    // Only the first column of a row asks for the list to be restarted. The flag is lowered here,
    // at the first column really added, so skipping a column earlier in the row does no harm.
    const bool reinicia = primero;
    primero = false;
    // The type is taken from the table MV_ASIENTOS, where the row will be inserted, not from the
    // view the rows are read from.
    const TipoColumnaADO tipo = gDB().gCnn().TipoColumna(QStringLiteral("MV_ASIENTOS"), columna);
    const QString nombre = QLatin1Char('[') + columna + QLatin1Char(']');
    QString v = valor;
    if (DB_Dll::ADONumeric(tipo.tipo) || DB_Dll::ADOCurrency(tipo.tipo)) {
        AgregaCampoSQL(nombre, v, QStringLiteral("@"), reinicia);
    } else if (DB_Dll::ADOBoolean(tipo.tipo)) {
        AgregaCampoSQL(nombre, ValorBooleano(v, true) ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("'"), reinicia);
    } else if (DB_Dll::adodate(tipo.tipo)) {
        // Text that does not read as a date is stored as Null instead of making the whole INSERT
        // fail on conversion.
        AgregaCampoSQL(nombre, vb::IsDate(v) ? v : QStringLiteral("Null"), QStringLiteral("'"), reinicia);
    } else {
        AgregaCampoSQL(nombre, v.trimmed().isEmpty() ? QStringLiteral("Null") : v, QStringLiteral("'"), reinicia);
    }
}
}  // namespace

// Returns the statements, or nullopt when the document has no entry rows or a step did not
// complete; nothing is written to the database here. The reversing entry keeps the document's
// point of sale and number and takes TCContraAsiento and letter C, so FC 0001 00001234 A is
// reversed under TCContraAsiento 0001 00001234 C.
std::optional<QString> GeneraContraAsiento(const QString& TC, const QString& Sucursal, const QString& Numero,
                                           const QString& Letra, const QString& TCContraAsiento, bool GrabaAplicacion,
                                           const QString& TCGenerador, const QString& CpteGenerador,
                                           ContextoNumeracion* Contexto) {
    QString resultado;
    Recordset rs;
    QString cuentaDocumento, tcOrigen, cpteOrigen;
    Currency importeAplicado;
    QString fecha, periodo, registro;
    int numeroAsiento = 0;
    const QString letraContra = QStringLiteral("C");
    const QString detalle = QStringLiteral("Contra Asiento: ") + TC + QLatin1Char(' ') + Sucursal + Numero + Letra +
                            QStringLiteral(" (Generado por ") + TCGenerador + QLatin1Char(' ') + CpteGenerador + QLatin1Char(')');

    const bool completo = contable::Pasos(QStringLiteral("GeneraContraAsiento"), {
        [&] {
            // Fields left over from another build would otherwise end up in this entry's
            // statements.
            gCamposSQL.clear();
            // The order by SECUENCIA matters: the account, amount and origin used further down are
            // taken from the first row.
            rs = Lee(QStringLiteral("SELECT * FROM @ADMIN_MV_ASIENTOS  with(nolock)  WHERE TC = ") + Sql(TC) +
                     QStringLiteral(" AND SUCURSAL = ") + Sql(Sucursal) + QStringLiteral(" AND NUMERO = ") + Sql(Numero) +
                     QStringLiteral(" AND LETRA = ") + Sql(Letra) + QStringLiteral(" ORDER BY SECUENCIA"));
            return true;
        },
        [&] {
            // A document without entry rows has nothing to reverse and nothing to apply.
            if (rs.Bof()) return false;
            // These values describe the document as a whole and are read while the recordset
            // stands on its first row, before the loop moves it. The header account is preferred;
            // the row's own account serves when that is blank.
            cuentaDocumento = Texto(rs, QStringLiteral("CabCuenta")).trimmed();
            if (cuentaDocumento.isEmpty()) cuentaDocumento = Texto(rs, QStringLiteral("Cuenta")).trimmed();
            importeAplicado = Moneda(rs, QStringLiteral("Importe"));
            tcOrigen = Texto(rs, QStringLiteral("Tc_Origen"));
            cpteOrigen = Texto(rs, QStringLiteral("Cpte_Origen"));
            // Every row is checked for Null in the three fields, since the entry number depends on
            // them. The values kept are those of the last row.
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                for (const char* c : {"FECHA", "PERIODO", "TIPO_REG"})
                    if (EsNulo(rs, QLatin1String(c)))
                        throw ExcepcionBD(ErrorPropio(94, QStringLiteral("Uso no válido de Null (") + QLatin1String(c) +
                                                              QLatin1Char(')')));
                fecha = Texto(rs, QStringLiteral("FECHA"));
                periodo = Texto(rs, QStringLiteral("PERIODO"));
                registro = Texto(rs, QStringLiteral("TIPO_REG"));
            }
            return true;
        },
        [&] {
            const int mes = vb::CDate(fecha).date().month();
            const long long per = static_cast<long long>(vb::Val(periodo));
            // The month comes from the entry's date and not from today. With a context, the number
            // is also above those already handed out in the same save; without one, it is the next
            // free number plus 2, so 120 becomes 122.
            numeroAsiento = Contexto ? Contexto->TomaNroAsiento(mes, per, registro, 2)
                                     : ProximoNroAsientoEn(nullptr, mes, per, registro) + 2;
            return true;
        },
        [&] {
            QStringList lista{QString()};
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                // Every column by its name, the first one too: the reversing key is the one asked for
                // whatever column the table happens to start with.
                bool primero = true;
                for (const QString& nombre : rs.Campos()) {
                    const QString almacenado = Texto(rs, nombre);
                    const QString n = nombre.toUpper();
                    // The row identifier is left out of the copy, because the new row must not
                    // carry the identifier of the row it reverses.
                    if (n == u"ROWGUID") continue;
                    QString valor = almacenado;
                    // D becomes H and anything else becomes D. Amounts are copied unchanged, so
                    // the swap of sides alone cancels the original.
                    if (n == u"DEBE-HABER")
                        valor = almacenado.trimmed().compare(u"D", Qt::CaseInsensitive) == 0 ? QStringLiteral("H") : QStringLiteral("D");
                    else if (n == u"TC") valor = TCContraAsiento;
                    else if (n == u"SUCURSAL") valor = Sucursal;
                    else if (n == u"NUMERO") valor = Numero;
                    else if (n == u"LETRA") valor = letraContra;
                    else if (n == u"DETALLE") valor = detalle;
                    else if (n == u"NUMERO ASIENTO") valor = QString::number(numeroAsiento);
                    else if (n == u"CONCILIADO") valor = QStringLiteral("1");
                    else if (n == u"TC_ORIGEN" && !TCGenerador.isEmpty()) valor = TCGenerador;
                    else if (n == u"CPTE_ORIGEN" && !CpteGenerador.isEmpty()) valor = CpteGenerador;
                    // Columns not named above reach this call with their stored value, so a column
                    // added to the table is copied without a change here.
                    AgregaPorTipo(nombre, valor, primero);
                }
                ArmaSentenciaSQL(gCamposSQL, lista, QStringLiteral("MV_ASIENTOS"));
            }
            for (const QString& s : lista) resultado += QLatin1Char('\r') + s;
            return true;
        },
        [&] {
            // For NCPE the originating document is set to ESTADO 0. Its identifier is cut by
            // position, four for the point of sale, eight for the number and one for the letter:
            // 000100001234A gives 0001, 00001234 and A.
            if (TC.trimmed().compare(u"NCPE", Qt::CaseInsensitive) == 0 && !tcOrigen.trimmed().isEmpty())
                resultado += QStringLiteral("\r\nUPDATE MV_ASIENTOS SET ESTADO = 0 WHERE CUENTA = ") + Sql(cuentaDocumento) +
                             QStringLiteral(" AND TC = ") + Sql(tcOrigen) + QStringLiteral(" AND SUCURSAL = ") + Sql(cpteOrigen.mid(0, 4)) +
                             QStringLiteral(" AND NUMERO = ") + Sql(cpteOrigen.mid(4, 8)) + QStringLiteral(" AND LETRA = ") +
                             Sql(cpteOrigen.mid(12, 1)) + QStringLiteral(" \r\n");
            return true;
        },
        [&] {
            if (!GrabaAplicacion) return true;
            Recordset ap;
            const QString documento = QStringLiteral("(TC =") + Sql(TC) + QStringLiteral(" AND SUCURSAL =") + Sql(Sucursal) +
                                      QStringLiteral(" AND Numero = ") + Sql(Numero) + QStringLiteral(" AND LETRA = ") + Sql(Letra) +
                                      QLatin1Char(')');
            ap = Lee(QStringLiteral("SELECT TOP 1 * FROM MV_APLICACION with(nolock) WHERE ") + documento);
            if (!ap.Bof()) {
                // The origin's identifier is joined from its three parts, so that the DELETE below
                // removes the application to that origin and leaves those to others.
                const QString origen = Texto(ap, QStringLiteral("Sucursal_Origen")) + Texto(ap, QStringLiteral("Numero_Origen")) +
                                       Texto(ap, QStringLiteral("Letra_Origen"));
                resultado += QStringLiteral("\r\nDELETE MV_APLICACION WHERE ") + documento + QStringLiteral(" AND TCO_ORIGEN = ") +
                             Sql(Texto(ap, QStringLiteral("Tco_Origen"))) + QStringLiteral(" AND IDCOMPROBANTE_ORIGEN = ") + Sql(origen);
            }
            // The new application links the document to its own reversal for the amount of the
            // first row. It is added whether or not an earlier application was found, and after
            // the DELETE in the text, so it is not removed by it.
            resultado += QStringLiteral("\r\nINSERT INTO MV_APLICACION (CUENTA,TC,SUCURSAL,NUMERO,LETRA,IDCOMPROBANTE,TCO_ORIGEN,"
                                        "SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,IDCOMPROBANTE_ORIGEN,IMPORTE) VALUES(") +
                         Sql(cuentaDocumento) + QLatin1Char(',') + Sql(TC) + QLatin1Char(',') + Sql(Sucursal) + QLatin1Char(',') +
                         Sql(Numero) + QLatin1Char(',') + Sql(Letra) + QLatin1Char(',') + Sql(Sucursal + Numero + Letra) +
                         QLatin1Char(',') + Sql(TCContraAsiento) + QLatin1Char(',') + Sql(Sucursal) + QLatin1Char(',') + Sql(Numero) +
                         QLatin1Char(',') + Sql(letraContra) + QLatin1Char(',') + Sql(Sucursal + Numero + letraContra) +
                         QLatin1Char(',') + gDB().SQLValue(QVariant::fromValue(importeAplicado.ToString()), QStringLiteral("@")) +
                         QLatin1Char(')');
            return true;
        },
    });
    // Runs after a failed build too, so a half-filled list does not reach the next user of the
    // global.
    gCamposSQL.clear();
    if (!completo) return std::nullopt;
    return resultado;
}
