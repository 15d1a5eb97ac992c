// The stock ledger entry of a document: the motive's account against the inventory accounts of
// the articles moved, valued at cost (or at the price without VAT for a purchase reception).
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModRutinasVarias.h"
#include "routines/ModSentenciasSQL.h"
#include "stock/ClsCmnStock.h"

namespace {

// Compares a document type against a list of codes, ignoring case and the blanks around tc. The
// whole code must match: "FC  " matches "FC", but "NCP" does not match "NC", which is why related
// types are listed one by one.
bool EsTipo(const QString& tc, std::initializer_list<const char*> lista) {
    for (const char* c : lista)
        if (tc.trimmed().compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// An amount accumulated under a key. The same type serves twice below: first keyed by article
// code, then by inventory account. Both lists look a key up with IgualTexto before appending, so a
// repeated key adds to the entry it already has.
struct Importe {
    QString clave;
    Currency monto;
};

}  // namespace

// Returns the SQL statements of the entry in the order they must run; nothing is executed here,
// and an empty list means there is no entry. SoloRegistro 0 posts the whole grid, while a positive
// value posts that one row and adds it to what earlier rows wrote. The reference arguments are
// also results: motive, side, type and number may be changed, even when the list comes back empty.
// For TipoMov 99 the caller gets back the CMV document's identity instead of the sale's.
QStringList ClsCmnStock::GeneraAsientoStock(const FlexGrid& Grid, QString& eMotivoStock, QString& TC, QString& suc, QString& Nro,
                                            QString& Letra, const QString& fecha, bool& EsDebito, int TipoMov, int SoloRegistro,
                                            int& Secuencia, ContextoNumeracion* Contexto) {
    if (!cptes_.AsientosXStock()) return {};
    DB_Dll& db = gDB();
    // The motive is turned into a literal further down, so quotes it already carries are removed
    // first; otherwise they would become part of the code searched for.
    eMotivoStock.remove(QLatin1Char('\''));
    // Invoices and notes pass this point only as TipoMov 99, the cost of goods of a sale. An FC
    // with TipoMov 1 returns an empty list here, while the same FC with 99 goes on.
    if (TipoMov != 99 && EsTipo(TC, {"FC", "TK", "TKFC", "FP", "NC", "NCP", "ND"})) return {};
    if (EsTipo(TC, {"FCC", "FPC", "NCC", "LNCC", "NCCP", "NDC", "LNDC"})) return {};

    // The grid's name is what marks a run over differences. Such a run keeps the motive the caller
    // passed and, for TipoMov 1 to 5 and for RMC, posts to the opposite side. TipoMov 1 normally
    // debits the motive, for example, and credits it for differences.
    const bool diferencias = Grid.Name().compare(QStringLiteral("MSFlexGridDif"), Qt::CaseInsensitive) == 0;
    int columnaCosto = ColArt::Costo;
    // Captures by reference, so the configured motive replaces the caller's own argument and is
    // later written to the entry as CABNombre.
    const auto motivoDe = [&](const char* clave) {
        if (!diferencias) eMotivoStock = Cfg(QLatin1String(clave)).trimmed();
    };
    switch (TipoMov) {
        case 1: motivoDe("MotivoStockRemito"); EsDebito = !diferencias; break;
        case 2: motivoDe("MotivoStockComodato"); EsDebito = !diferencias; break;
        case 3: motivoDe("MotivoStockTransferencias"); EsDebito = !diferencias; break;
        case 4: motivoDe("MotivoStockTransferencias"); EsDebito = diferencias; break;
        case 5: motivoDe("MotivoStockRecepcionOC"); EsDebito = diferencias; columnaCosto = ColArt::PrecioSinIVA; break;
        // Invoices debit the cost account and credit notes credit it; any other type has no
        // cost-of-goods entry. The motive stays as passed and is looked up below among the sales
        // motives.
        case 99:
            if (EsTipo(TC, {"FC", "TK", "TKFC", "FP", "ND"})) EsDebito = true;
            else if (EsTipo(TC, {"NC", "NCFP"})) EsDebito = false;
            else return {};
            break;
        // Without a specific movement the document type decides the side. RMC is treated like
        // TipoMov 5, and the other types keep the motive they came with.
        default:
            if (EsTipo(TC, {"RMC"})) {
                motivoDe("MotivoStockRecepcionOC");
                EsDebito = diferencias;
                columnaCosto = ColArt::PrecioSinIVA;
            } else if (EsTipo(TC, {"IR", "AJP", "SI"})) {
                EsDebito = false;
            } else if (EsTipo(TC, {"VS", "AJN"})) {
                EsDebito = true;
            } else {
                // Goods going out debit the motive; goods coming in credit it.
                EsDebito = ObtieneSignoComprobante(TC, false) < 0;
            }
    }
    QString tcOrigen, cpteOrigen;
    if (TipoMov == 99) {
        // The sale's type and number must be kept before TC becomes CMV and a new number is
        // obtained into the same variables. They end up in TC_ORIGEN and CPTE_ORIGEN, which tie
        // the cost entry to its sale.
        tcOrigen = Utilidades::AjustaLargo(TC.trimmed(), 4);
        cpteOrigen = suc + Nro + Letra;
        TC = QStringLiteral("CMV");
        bool modifica = false;
        Obtener_Nro_Comprobante(TC, suc, Nro, Letra, modifica, true, QString(), QString(), false);
    }

    // The motive's account and description.
    const QString literalMotivo = db.SQLValue(Utilidades::AjustaLargo(eMotivoStock, 4));
    QString cuentaMotivo, detalle;
    {
        // Stock motives carry their own account; a sale's motive takes COSTO_MERCADERIA from
        // V_TA_Input_Ventas. The inner join means a sales motive with no row there counts as not
        // found and ends without a message, while a row with an empty account warns the operator.
        QString sql = TipoMov != 99
                          ? QStringLiteral("SELECT CUENTACONTABLE, Descripcion FROM V_TA_MOTIVOSTOCK WHERE IDMOTIVOSTOCK = ") + literalMotivo
                          : QStringLiteral("SELECT V_TA_MotivoVta.IdMotivoVta, V_TA_MotivoVta.Descripcion, V_TA_Input_Ventas.COSTO_MERCADERIA "
                                           "FROM V_TA_Input_Ventas INNER JOIN V_TA_MotivoVta ON V_TA_Input_Ventas.IdMotivoVta = "
                                           "V_TA_MotivoVta.IdMotivoVta WHERE V_TA_MotivoVta.IdMotivoVta = ") +
                                literalMotivo;
        Recordset rs;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        const bool hay = rs.State() == Recordset::adStateOpen && !rs.Eof();
        // The values are copied out before the recordset is closed, so the returns that follow
        // leave nothing open.
        if (hay) {
            cuentaMotivo = Utilidades::ValorCampoTexto(rs.Campo(TipoMov != 99 ? QStringLiteral("CuentaContable")
                                                                               : QStringLiteral("COSTO_MERCADERIA")))
                               .trimmed();
            detalle = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Descripcion")));
        }
        db.CierraRecordset(rs);
        if (!hay) return {};
        if (TipoMov == 99 && cuentaMotivo.isEmpty()) {
            dlg::MsgBox(QStringLiteral("No se puede generar el asiento de Costo de mercaderia!.. no esta configurada la cuenta"),
                        dlg::vbInformation, QStringLiteral("Aviso al Operador"));
            return {};
        }
        if (cuentaMotivo.isEmpty()) return {};
    }

    // The entry's number: from the save's numbering context, never from a number of our own.
    const int mes = vb::CDate(fecha).date().month();
    // The check for an entry already posted applies to whole documents only. When posting row by
    // row, the entry may rightly exist from an earlier row, and this test would reject the rows
    // after it.
    if (SoloRegistro == 0) {
        QString id;
        // The cost-of-goods number was proposed by its numbering row: one already posted means
        // the row fell behind, so the entry takes the number after the highest posted one
        // instead of leaving the sale without its cost of goods.
        if (TipoMov == 99) {
            // The new number is zero-filled to eight digits: with 41 as the highest, Nro becomes
            // "00000042". The test is repeated in case that number is occupied too.
            while (NroCpteOcupado(TC, suc, Nro, Letra))
                Nro = QStringLiteral("%1").arg(UltimoNroCpteReclamado(TC, suc, Letra) + 1, 8, 10, QLatin1Char('0'));
        } else if (ExisteAsientoCpte(TC, suc, Nro, Letra, id, QString(), true)) {
            dlg::MsgBox(QStringLiteral("El comprobante ya ha Sido Cargado. Asiento ") + id, dlg::vbExclamation,
                        QStringLiteral("Aviso al operador!!!"));
            return {};
        }
    }
    // Asked for after TC may have become CMV, so the record type is that of the entry and not of
    // the sale. It selects the numbering of the entry and is stored in Tipo_Reg.
    const QString tipoReg = ObtieneTipoRegCont(TC);
    if (tipoReg.isEmpty()) {
        dlg::MsgBox(QStringLiteral("No se ha informado El Tipo de Registro que generara el Asiento, corrija esto desde configuracion y "
                                   "vuelva a intentarlo"),
                    dlg::vbExclamation, QStringLiteral("Aviso al operador!!!"));
        return {};
    }

    // Articles: cost times quantity, one amount per code.
    QList<Importe> articulos;
    // Row 0 is left out, so a whole document runs from 1 to Rows() - 1. With SoloRegistro 3 both
    // limits are 3; with SoloRegistro 12 on a grid of 10 rows the upper limit is 9, the loop makes
    // no pass and the empty list ends the method.
    const int desde = SoloRegistro > 0 ? SoloRegistro : 1;
    const int hasta = SoloRegistro > 0 ? std::min(SoloRegistro, Grid.Rows() - 1) : Grid.Rows() - 1;
    for (int fila = desde; fila <= hasta; ++fila) {
        const QString codigo = Utilidades::AjustaLargo(Grid.TextMatrix(fila, ColArt::Codigo).trimmed(), 25);
        if (codigo.isEmpty()) continue;
        const Currency monto = Utilidades::ValorMoneda(Grid.TextMatrix(fila, columnaCosto)) *
                               Utilidades::ValorMoneda(Grid.TextMatrix(fila, ColArt::Cantidad));
        // Rows of the same article are merged: 3 units at 10 and 2 more at 10 leave one amount of
        // 50. This keeps each code once in the query below and its full amount under one key.
        auto it = std::find_if(articulos.begin(), articulos.end(), [&](const Importe& a) { return IgualTexto(a.clave, codigo); });
        if (it == articulos.end()) articulos.append({codigo, monto});
        else it->monto += monto;
    }
    if (articulos.isEmpty()) return {};

    // Inventory accounts of all the articles in one read.
    QList<Importe> cuentas;
    {
        QStringList codigos;
        for (const Importe& a : articulos) codigos << a.clave;
        QString sql = QStringLiteral("select idarticulo, cuentacontableC from v_ma_articulos where (") +
                      ArmaCondicionSQL(QStringLiteral(" idarticulo "), QStringLiteral("="), codigos, QStringLiteral(" OR "),
                                       QStringLiteral("'")) +
                      QStringLiteral(") and not cuentacontableC is null order by cuentacontableC");
        Recordset rs;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        // Amounts move from articles to accounts. With A at 50 and B at 30 on the same account,
        // that account gets 80. An article whose account is null or blank contributes to no
        // account.
        for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
            const QString cuenta = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("cuentacontableC"))).trimmed();
            if (cuenta.isEmpty()) continue;
            const QString articulo = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("idarticulo")));
            Currency monto;
            for (const Importe& a : articulos)
                if (IgualTexto(a.clave.trimmed(), articulo.trimmed())) monto += a.monto;
            auto it = std::find_if(cuentas.begin(), cuentas.end(), [&](const Importe& c) { return IgualTexto(c.clave, cuenta); });
            if (it == cuentas.end()) cuentas.append({cuenta, monto});
            else it->monto += monto;
        }
        db.CierraRecordset(rs);
    }

    Currency total;
    bool algo = false;
    // The total is summed from the accounts, not from the articles, so the motive's line equals
    // the inventory lines it balances. The test looks at each account because 50 and -50 add up to
    // 0 and still need their two lines.
    for (const Importe& c : cuentas) {
        total += c.monto;
        algo = algo || c.monto != Currency{};
    }
    if (!algo) {
        // Nothing to post: no line, and no entry number taken.
        Secuencia += static_cast<int>(cuentas.size()) + 1;
        return {};
    }
    long long numero = ultimoNroAsiento_;
    // A whole document or row 1 takes a new entry number; rows from 2 onward reuse the one kept in
    // ultimoNroAsiento_. Posting row by row therefore relies on using the same object and on an
    // earlier call having taken the number.
    if (SoloRegistro <= 1)
        numero = Contexto ? Contexto->TomaNroAsiento(mes, gPeriodo, tipoReg) : ObtieneProximoNroAsiento(mes, gPeriodo, tipoReg);
    ultimoNroAsiento_ = numero;

    const QString ladoMotivo = EsDebito ? QStringLiteral("D") : QStringLiteral("H");
    const QString otroLado = EsDebito ? QStringLiteral("H") : QStringLiteral("D");
    QStringList sentencias;
    int linea = Secuencia;
    // Adds one ledger line. Importe is written without sign, so a negative amount changes sides:
    // -30 on "D" becomes 30 on "H". The sides are taken by value, so the swap affects this line
    // alone. A zero amount writes nothing, though its place in the sequence stays used.
    const auto escribe = [&](const QString& cuenta, Currency monto, QString lado, QString contrario) {
        if (monto < Currency{}) {
            monto = -monto;
            std::swap(lado, contrario);
        }
        if (!(monto > Currency{})) return;
        const auto q = [&](const QString& v) { return db.SQLValue(v); };
        // The shared field list is replaced for each line. The CAB columns repeat the same data on
        // the lines of this call: its total, the motive's account and the motive.
        gCamposSQL = {
            {QStringLiteral("Cuenta"), q(cuenta)},
            {QStringLiteral("Secuencia"), q(QString::number(linea))},
            {QStringLiteral("Mes_Operativo"), q(QString::number(mes))},
            {QStringLiteral("[Numero Asiento]"), q(QString::number(numero))},
            {QStringLiteral("Fecha"), q(fecha)},
            {QStringLiteral("FechaSubDiario"), q(fecha)},
            {QStringLiteral("Detalle"), q(detalle)},
            {QStringLiteral("TC"), q(TC)},
            {QStringLiteral("SUCURSAL"), q(suc)},
            {QStringLiteral("NUMERO"), q(Nro)},
            {QStringLiteral("LETRA"), q(Letra)},
            {QStringLiteral("PERIODO"), q(QString::number(gPeriodo))},
            {QStringLiteral("Tipo_Reg"), q(tipoReg)},
            {QStringLiteral("[DEBE-HABER]"), q(lado)},
            {QStringLiteral("FechaHora_Grabacion"), db.SQLValue(vb::Ahora())},
            {QStringLiteral("USUARIO_LOGEADO"), q(gUsuarioLogeado)},
            {QStringLiteral("Importe"), monto.ToString()},
            {QStringLiteral("Moneda"), QStringLiteral("'   1'")},
            {QStringLiteral("Cotizacion"), QStringLiteral("1")},
            {QStringLiteral("CABImporte"), total.ToString()},
            {QStringLiteral("CABCuenta"), q(cuentaMotivo.trimmed())},
            {QStringLiteral("CABNombre"), q(eMotivoStock)},
            {QStringLiteral("Unegocio"), gUnegocio.compare(QStringLiteral("Null"), Qt::CaseInsensitive) == 0 ? QStringLiteral("NULL")
                                                                                                             : q(gUnegocio)},
            {QStringLiteral("IdCajas"), gCaja.trimmed().isEmpty() ? QStringLiteral("NULL") : q(Utilidades::AjustaLargo(gCaja.trimmed(), 4))},
        };
        if (TipoMov == 99) {
            gCamposSQL.append({QStringLiteral("TC_ORIGEN"), q(tcOrigen)});
            gCamposSQL.append({QStringLiteral("CPTE_ORIGEN"), q(cpteOrigen)});
        }
        bool existe = false;
        // Rows posted one at a time meet the same accounts again, the motive's above all. If row 1
        // left 50 on the motive and row 2 brings 30, the stored line is raised to 80 instead of a
        // second one being inserted. The test reads the table, so the statements of earlier rows
        // must have run before this call. The side is part of the key, which keeps debits and
        // credits of one account apart.
        if (SoloRegistro > 0) {
            QString sql = QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = ") + q(Utilidades::AjustaLargo(TC, 4)) +
                          QStringLiteral(" AND SUCURSAL = ") + q(suc) + QStringLiteral(" AND NUMERO = ") + q(Nro) +
                          QStringLiteral(" AND LETRA = ") + q(Letra) + QStringLiteral(" AND CUENTA = ") + q(cuenta) +
                          QStringLiteral(" AND [DEBE-HABER] = ") + q(lado);
            Recordset rs;
            db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
            existe = rs.State() == Recordset::adStateOpen && !rs.Eof();
            db.CierraRecordset(rs);
            if (existe) {
                // The update does not go through ArmaValuesSQL, so the list filled above is
                // emptied here and does not linger for the next statement.
                gCamposSQL.clear();
                sentencias << QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + ") + monto.ToString() +
                                  QStringLiteral(" WHERE TC = ") + q(Utilidades::AjustaLargo(TC, 4)) + QStringLiteral(" AND SUCURSAL = ") +
                                  q(suc) + QStringLiteral(" AND NUMERO = ") + q(Nro) + QStringLiteral(" AND LETRA = ") + q(Letra) +
                                  QStringLiteral(" AND CUENTA = ") + q(cuenta) + QStringLiteral(" AND [DEBE-HABER] = ") + q(lado);
                return;
            }
        }
        QString sql = QStringLiteral("INSERT INTO MV_ASIENTOS ");
        ArmaValuesSQL(sql, gCamposSQL, true);
        sentencias << sql;
    };
    // The motive takes the full total on its side and the accounts share it on the other, so
    // debits equal credits. With EsDebito and accounts of 50 and 30, the motive gets 80 on "D" and
    // the accounts 50 and 30 on "H".
    escribe(cuentaMotivo, total, ladoMotivo, otroLado);
    for (const Importe& c : cuentas) {
        ++linea;
        escribe(c.clave, c.monto, otroLado, ladoMotivo);
    }
    // Leaves the next free place, so a following call continues the sequence without repeating it.
    Secuencia = linea + 1;
    // The numbering row of the cost-of-goods documents moves past this one in the same batch,
    // and the number is claimed there: another desk that read it too fails on the claim (2627).
    if (TipoMov == 99 && SoloRegistro == 0) {
        // Without a context the claim goes to the front of the batch, so a number already taken
        // fails before any ledger line is inserted.
        if (Contexto) Contexto->ReclamaNroCpte(TC, suc, Nro, Letra);
        else sentencias.prepend(SentenciaReclamoCpte(TC, suc, Nro, Letra));
        // Copies are passed so that TC and Letra keep the entry's values for the caller. After
        // number 00000042 the value handed over is " 43".
        QString tc = TC, letra = Letra, numeracion;
        GrabaUltimoNroCpte(tc, QStringLiteral("STOCK"), suc, QLatin1Char(' ') + QString::number(Nro.toLongLong() + 1), letra,
                           true, numeracion, false, false);
        if (!numeracion.isEmpty()) sentencias << numeracion;
    }
    return sentencias;
}
