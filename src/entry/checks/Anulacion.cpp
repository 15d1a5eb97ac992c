/*
 * Builds the SQL that undoes a registered document and hands it over as one script.
 * SentenciasAnulacion first reads the document's applications and the counter receipts tied to it,
 * then lists the deletes, the updates that free other documents and, while gModoTPV is set, the
 * return of the customer's balance. The Sentencias functions only read and return text, so their
 * lists must be built while the document is still stored. AnulacionCompleta joins the lists, with
 * the approval first and the server's call last, and logs around the run. The other functions tell
 * whether a CAE exists and whether the user is an administrator, and word the refusals.
 */
#include "entry/checks/Anulacion.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "ledger/posting/ModAsientos.h"
#include "lines/ClsCmnCptes.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "sesion/Auditoria.h"
#include "stock/ClsCmnStock.h"

namespace {
// Trimmed because the values are compared with type codes and joined into document keys, where
// padding from the column would break the match.
QString Texto(Recordset& rs, const char* campo) {
    return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(campo))).trimmed();
}

// The four parts that identify a document. Joined as sucursal + numero + letra they give the
// IDCOMPROBANTE used in the statements below.
struct Fila {
    QString tc, sucursal, numero, letra;
};

// The caller names the four columns, so the same reader serves both sides of MV_APLICACION: the
// applying document and its origin. A query that does not open gives an empty list, the same as
// one without rows.
QList<Fila> Lee(DB_Dll& db, const QString& sql, const char* tc, const char* suc, const char* num, const char* letra) {
    QList<Fila> filas;
    Recordset rs;
    QString consulta = sql;
    db.AbrirRecordset(consulta, rs, nullptr, 0, 1);
    if (rs.State() == Recordset::adStateOpen) {
        for (; !rs.Eof(); rs.MoveNext()) filas.append({Texto(rs, tc), Texto(rs, suc), Texto(rs, num), Texto(rs, letra)});
    }
    db.CierraRecordset(rs);
    return filas;
}
// The save moved the customer's balance rows (the account's and the seller's) by the total
// less what was collected at the counter, signed as the VAT book signs the type; this takes it
// back. What was collected is the customer line of the receipts' entries.
QStringList SentenciasDevuelveSaldo(DB_Dll& db, const QString& TC, const QString& clave, const QList<Fila>& recibos) {
    // Only the types whose save moves the balance: an order, a quote or a delivery note moved
    // nothing, nor a pro-forma kept out of the books.
    const QString tipo = TC.trimmed().toUpper();
    // Pro-formas pass the type test, but the setting is then consulted for them alone: with "SI"
    // they moved no balance and nothing is returned.
    const bool proforma = tipo == u"FP" || tipo == u"NCFP";
    if (!(tipo == u"FC" || tipo == u"TK" || tipo == u"TKFC" || tipo == u"NC" || tipo == u"ND" || proforma)) return {};
    if (proforma && Cfg(QStringLiteral("UsaFacturaProformaSinRegistracion")).trimmed().compare(u"SI", Qt::CaseInsensitive) == 0)
        return {};
    Recordset rs;
    QString sql = QStringLiteral("SELECT CUENTA, IDVENDEDOR, IMPORTE, ANULADA FROM V_MV_CPTE WHERE TC = ") + db.SQLValue(TC) +
                  QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(clave) + QStringLiteral(" AND IDCOMPLEMENTO = 0");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // Without a main header (complement 0) neither the account nor the amount is known, so no
    // balance is touched.
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
        db.CierraRecordset(rs);
        return {};
    }
    const QString cuenta = Texto(rs, "CUENTA");
    QString vendedor = Texto(rs, "IDVENDEDOR");
    Currency movido = Utilidades::ValorMoneda(Texto(rs, "IMPORTE"));
    // One annulled where it stands gave its move back then.
    const bool anulada = Utilidades::ValorMoneda(Texto(rs, "ANULADA")) != Currency{};
    db.CierraRecordset(rs);
    if (anulada) return {};
    // Each receipt lowers the amount to return. An invoice of 1000 with 400 collected at the
    // counter moved the balance by 600, and 600 is what goes back.
    for (const Fila& f : recibos) {
        // The save posts the receipt under the ledger's equivalent type ("CB" for "CBCT").
        QString tipos = db.SQLValue(f.tc);
        const QString equivalente = ObtieneTCEquivalente(f.tc);
        if (!equivalente.isEmpty() && !IgualTexto(equivalente, f.tc)) tipos += QLatin1Char(',') + db.SQLValue(equivalente);
        // The account filter picks the customer's line of the entry; the entry's lines on other
        // accounts must not be counted.
        sql = QStringLiteral("SELECT IMPORTE FROM MV_ASIENTOS WHERE TC IN (") + tipos + QLatin1Char(')') +
              QStringLiteral(" AND SUCURSAL = ") + db.SQLValue(f.sucursal) + QStringLiteral(" AND NUMERO = ") +
              db.SQLValue(f.numero) + QStringLiteral(" AND LETRA = ") + db.SQLValue(f.letra) +
              QStringLiteral(" AND CUENTA = ") + db.SQLValue(cuenta);
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (rs.State() == Recordset::adStateOpen)
            for (; !rs.Eof(); rs.MoveNext()) movido -= Utilidades::ValorMoneda(Texto(rs, "IMPORTE"));
        db.CierraRecordset(rs);
    }
    ClsCmnCptes cptes;
    // The sign goes on after the receipts are subtracted, on the net amount. For a type with a
    // negative sign a net 600 becomes -600, and the UPDATE below, which subtracts it, raises the
    // balance by 600.
    if (ClsCmnStock(cptes).ObtieneSignoComprobante(TC.trimmed(), true) < 0) movido = -movido;
    // A document collected in full at the counter left the balance as it was, so no UPDATE is
    // written.
    if (movido == Currency{}) return {};
    if (!vendedor.isEmpty()) vendedor = Utilidades::AjustaLargo(vendedor, 4);
    QStringList s;
    // The document's seller adds a second UPDATE with the same amount, under his code adjusted to
    // four characters; with no seller in the header only the first one is written.
    for (const QString& ven : vendedor.isEmpty() ? QStringList{QString()} : QStringList{QString(), vendedor})
        s << QStringLiteral("UPDATE MA_CUENTAS_SALDOS SET SALDO = SALDO - ") + db.SQLValue(movido.ToDouble(), QStringLiteral("@")) +
                 QStringLiteral(" WHERE CUENTA = ") + db.SQLValue(cuenta) + QStringLiteral(" AND IDVENDEDOR = ") +
                 db.SQLValue(ven);
    return s;
}

// The applications a document's own rows hold and the counter receipts tied to it by them: those
// applying it, and those a credit note refunded through (the note applies its receipt).
struct DocumentosAtados {
    // What the document applied, taken from the origin columns of its own application rows.
    // Orders, delivery notes and NCPE notes are looked for here later.
    QList<Fila> aplicados;
    QList<Fila> recibos;
};

// Looks at MV_APLICACION from both ends: rows where the document is the origin, and rows where it
// is the one applying. The balance and the deletes both use this result, so they work on the same
// receipts.
DocumentosAtados Atados(DB_Dll& db, const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra) {
    auto v = [&](const QString& s) { return db.SQLValue(s); };
    const QString tc = TC.trimmed();
    const QString delDocumento = QStringLiteral(" WHERE TC = ") + v(TC) + QStringLiteral(" AND SUCURSAL = ") + v(Sucursal) +
                                 QStringLiteral(" AND NUMERO = ") + v(Numero) + QStringLiteral(" AND LETRA = ") + v(Letra);
    // Here the document is the origin, so the rows name those that apply it, such as the counter
    // receipt that paid an invoice.
    const QList<Fila> quienesAplican = Lee(
        db,
        QStringLiteral("SELECT TC, SUCURSAL, NUMERO, LETRA FROM MV_APLICACION WHERE TCO_ORIGEN = ") +
            v(Utilidades::AjustaLargo(tc, 4).trimmed()) + QStringLiteral(" AND SUCURSAL_ORIGEN = ") + v(Sucursal) +
            QStringLiteral(" AND NUMERO_ORIGEN = ") + v(Numero) + QStringLiteral(" AND LETRA_ORIGEN = ") + v(Letra),
        "TC", "SUCURSAL", "NUMERO", "LETRA");
    // What it applied comes from its own application rows, not from what a window shows.
    DocumentosAtados r;
    r.aplicados = Lee(
        db,
        QStringLiteral("SELECT TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN FROM MV_APLICACION") + delDocumento,
        "TCO_ORIGEN", "SUCURSAL_ORIGEN", "NUMERO_ORIGEN", "LETRA_ORIGEN");

    // Counter receipts that paid it: those applying it, and those a credit note refunded
    // through (the note applies its receipt). Their entries and headers go with it.
    QStringList vistos;
    // The cast only gives both pointers the same const type, which the braced list needs; nothing
    // is modified through it.
    for (const QList<Fila>* lista : {&quienesAplican, const_cast<const QList<Fila>*>(&r.aplicados)})
        for (const Fila& f : *lista) {
            if (!IgualTexto(f.tc, QStringLiteral("CBCT")) && !IgualTexto(f.tc, QStringLiteral("CBFP"))) continue;
            const QString k = f.tc.toUpper() + f.sucursal + f.numero + f.letra;
            // A receipt can turn up in several application rows or from both ends. Counted twice,
            // a receipt of 400 against 1000 would leave 200 to return instead of 600.
            if (vistos.contains(k)) continue;
            vistos << k;
            r.recibos << f;
        }
    return r;
}
}  // namespace

// Deletes ledger entries and their cost-centre rows. The cost-centre rows go first because they
// are found through the entries; in the other order the EXISTS would match nothing and leave them
// behind. The condition is used in both statements, so it takes plain MV_ASIENTOS column names, no
// leading WHERE, and parentheses around any OR, since more AND terms follow it.
QStringList SentenciasBorraAsientos(const QString& condicion) {
    return {QStringLiteral("DELETE MV_ASIENTOSCCOSTO WHERE EXISTS (SELECT 1 FROM MV_ASIENTOS A WHERE ") + condicion +
                QStringLiteral(" AND A.MES_OPERATIVO = MV_ASIENTOSCCOSTO.MES_OPERATIVO AND A.PERIODO = MV_ASIENTOSCCOSTO.PERIODO"
                               " AND COALESCE(A.TIPO_REG, '') = MV_ASIENTOSCCOSTO.TIPO_REG"
                               " AND A.[NUMERO ASIENTO] = MV_ASIENTOSCCOSTO.[NUMERO ASIENTO])"),
            QStringLiteral("DELETE MV_ASIENTOS WHERE ") + condicion};
}

// Frees what the document had marked as used, according to its type: vouchers for an NC, mutual
// records for an FC, reconciled NCPE notes for an ND. Other types give an empty list. The notes
// are ignored unless the document is an ND.
QStringList SentenciasLiberaMarcas(DB_Dll& db, const QString& tipo, const QString& clave, const QStringList& notasNCPE) {
    auto v = [&](const QString& s) { return db.SQLValue(s); };
    QStringList s;
    if (IgualTexto(tipo.trimmed(), QStringLiteral("NC")))
        s << QStringLiteral("UPDATE V_MV_BONOS_DETALLE SET IDNC = NULL WHERE IDNC = ") + v(clave);
    if (IgualTexto(tipo.trimmed(), QStringLiteral("FC")))
        s << QStringLiteral("UPDATE V_MV_MUTUALES SET FACTURA = NULL WHERE FACTURA = ") + v(clave);
    if (!IgualTexto(tipo.trimmed(), QStringLiteral("ND"))) return s;
    for (const QString& nota : notasNCPE) {
        // The key is cut by position: "000100001234A" gives "0001", "00001234" and "A". It must
        // therefore come with a branch of four characters, a number of eight and one letter.
        const QString suc = nota.mid(0, 4), num = nota.mid(4, 8), letra = nota.mid(12, 1);
        s << QStringLiteral("UPDATE MV_ASIENTOS SET CONCILIADO = 0 WHERE TC = 'NCPE' AND SUCURSAL = ") + v(suc) +
                 QStringLiteral(" AND NUMERO = ") + v(num) + QStringLiteral(" AND LETRA = ") + v(letra);
        // Entries that name the note itself as their origin go whatever document they belong to;
        // the next delete is narrower and takes only the reversal tied to this debit note.
        s << SentenciasBorraAsientos(QStringLiteral("TC_ORIGEN = 'NCPE' AND CPTE_ORIGEN = ") + v(nota));
        // The reconciliation's reversal carries the note's key with letter "C" and the debit
        // note as its origin; with it and the note's application to it gone the note is pending.
        s << SentenciasBorraAsientos(QStringLiteral("TC = 'NCPE' AND SUCURSAL = ") + v(suc) + QStringLiteral(" AND NUMERO = ") +
                                     v(num) + QStringLiteral(" AND LETRA = 'C' AND CPTE_ORIGEN = ") + v(clave));
        s << QStringLiteral("DELETE MV_APLICACION WHERE TCO_ORIGEN = 'NCPE' AND IDCOMPROBANTE_ORIGEN = ") +
                 v(suc.trimmed() + num.trimmed() + QStringLiteral("C"));
    }
    return s;
}

// The balance part alone, for a caller that does not want the whole removal. It finds the receipts
// itself and gives an empty list unless gModoTPV is set, as the full annulment does.
QStringList SentenciasDevuelveSaldoDe(DB_Dll& db, const QString& TC, const QString& Sucursal, const QString& Numero,
                                      const QString& Letra) {
    if (!gModoTPV) return {};
    return SentenciasDevuelveSaldo(db, TC, Sucursal + Numero + Letra, Atados(db, TC, Sucursal, Numero, Letra).recibos);
}

// Returns the whole removal in running order: receipts, reopened documents, the document's own
// rows, its entries, the balance and the freed marks. Every read is made while the list is being
// built, so a later statement can't depend on rows that an earlier one deletes.
QStringList SentenciasAnulacion(DB_Dll& db, const QString& TC, const QString& Sucursal, const QString& Numero,
                                const QString& Letra) {
    auto v = [&](const QString& s) { return db.SQLValue(s); };
    const QString tc = TC.trimmed();
    const QString clave = Sucursal + Numero + Letra;
    const QString delDocumento = QStringLiteral(" WHERE TC = ") + v(TC) + QStringLiteral(" AND SUCURSAL = ") + v(Sucursal) +
                                 QStringLiteral(" AND NUMERO = ") + v(Numero) + QStringLiteral(" AND LETRA = ") + v(Letra);
    const QString deLaClave = QStringLiteral(" WHERE TC = ") + v(TC) + QStringLiteral(" AND IDCOMPROBANTE = ") + v(clave);
    QStringList s;

    // One read shared by the receipts' deletes, the reopened documents and the balance.
    const DocumentosAtados atados = Atados(db, TC, Sucursal, Numero, Letra);
    const QList<Fila>& aplicados = atados.aplicados;
    const QList<Fila>& recibos = atados.recibos;
    for (const Fila& f : recibos) {
        const QString delRecibo = QStringLiteral(" AND SUCURSAL = ") + v(f.sucursal) + QStringLiteral(" AND NUMERO = ") +
                                  v(f.numero) + QStringLiteral(" AND LETRA = ") + v(f.letra);
        // Entries may stand under the receipt's own type or under its equivalent, so both are
        // cleared when the two differ.
        s << SentenciasBorraAsientos(QStringLiteral("TC = ") + v(f.tc) + delRecibo);
        // The save posts the receipt under the ledger's equivalent type ("CB" for "CBCT").
        const QString equivalente = ObtieneTCEquivalente(f.tc);
        if (!equivalente.isEmpty() && !IgualTexto(equivalente, f.tc))
            s << SentenciasBorraAsientos(QStringLiteral("TC = ") + v(equivalente) + delRecibo);
        s << QStringLiteral("DELETE V_MV_CPTE WHERE TC = ") + v(f.tc) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                 v(f.sucursal + f.numero + f.letra) + QStringLiteral(" AND IdComplemento = 0");
    }

    QStringList notasNCPE;
    for (const Fila& f : aplicados) {
        // Orders and delivery notes the document had applied become pending again: the finished
        // mark and its date are cleared on their main header.
        if (IgualTexto(f.tc, QStringLiteral("NP")) || IgualTexto(f.tc, QStringLiteral("RM")))
            s << QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 0, FECHAFINALIZACION = NULL WHERE TC = ") + v(f.tc) +
                     QStringLiteral(" AND IDCOMPROBANTE = ") + v(f.sucursal + f.numero + f.letra) +
                     QStringLiteral(" AND IDCOMPLEMENTO = 0");
        // Kept as joined keys, the form SentenciasLiberaMarcas cuts apart again.
        if (IgualTexto(f.tc, QStringLiteral("NCPE"))) notasNCPE << f.sucursal + f.numero + f.letra;
    }

    // Read before the header goes: what the document moved on the desk's balance rows.
    const QStringList saldo = gModoTPV ? SentenciasDevuelveSaldo(db, TC, clave, recibos) : QStringList();


    // Detail rows go before the header. Applications are then removed from both ends, those that
    // name the document as origin and its own, so that no row is left pointing to a document that
    // is gone.
    s << QStringLiteral("DELETE V_MV_STOCK") + deLaClave + QStringLiteral(" AND IdComplemento = 0")
      << QStringLiteral("DELETE V_MV_CPTEINSUMOS") + deLaClave + QStringLiteral(" AND IdComplemento = 0")
      << QStringLiteral("DELETE V_MV_CPTETAREAS") + deLaClave + QStringLiteral(" AND IdComplemento = 0")
      << QStringLiteral("DELETE V_MV_CPTE_OBSERV") + deLaClave + QStringLiteral(" AND IdComplemento = 0 AND TIPO_OBS = 'OC'")
      << QStringLiteral("DELETE V_MV_CPTE") + deLaClave + QStringLiteral(" AND IdComplemento = 0")
      << QStringLiteral("DELETE MV_APLICACION WHERE TCO_ORIGEN = ") + v(TC) + QStringLiteral(" AND SUCURSAL_ORIGEN = ") +
             v(Sucursal) + QStringLiteral(" AND NUMERO_ORIGEN = ") + v(Numero) + QStringLiteral(" AND LETRA_ORIGEN = ") + v(Letra)
      << QStringLiteral("DELETE MV_APLICACION") + delDocumento;
    // Drops the seven characters of " WHERE ", because SentenciasBorraAsientos wants the bare
    // condition.
    s << SentenciasBorraAsientos(delDocumento.mid(7));
    // Its cost-of-goods entry carries it as origin, the type padded to four as posted.
    s << SentenciasBorraAsientos(QStringLiteral("TC = 'CMV' AND TC_ORIGEN = ") + v(Utilidades::AjustaLargo(tc, 4)) +
                                 QStringLiteral(" AND CPTE_ORIGEN = ") + v(clave));
    s << QStringLiteral("DELETE V_MV_CTROL_CPTE") + delDocumento << QStringLiteral("DELETE V_MV_RESERVAS") + deLaClave;
    s << saldo;
    s << SentenciasLiberaMarcas(db, tc, clave, notasNCPE);
    return s;
}

// With tomaAprobacion false the list is empty. Otherwise the UPDATE marks as consumed the approved
// request for this document and reason that the logged-in user made; where there is none, it
// matches no row and changes nothing.
QStringList SentenciasPermisoAnulacion(DB_Dll& db, const QString& TC, const QString& IdComprobante, bool tomaAprobacion) {
    auto v = [&](const QString& s) { return db.SQLValue(s); };
    QStringList s;
    // The supervisor's approval of this removal is taken by it, once, never by a later save.
    if (tomaAprobacion)
        s << QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE TC = ") + v(TC.trimmed()) +
                 QStringLiteral(" AND IDCOMPROBANTE = ") + v(IdComprobante.trimmed()) + QStringLiteral(" AND MOTIVO = ") +
                 v(QString::fromLatin1(kExcepcionAnulacion)) + QStringLiteral(" AND AUTORIZADO = 1 AND SOLICITANTE = ") +
                 v(gUsuarioLogeado.trimmed()) + frmClaveAutorizacion::CondicionVigente();
    return s;
}

// Gives one statement or none: an empty text from ViaServidor means no server call is added and
// the script runs as built. It has to be placed after the statements it covers.
QStringList SentenciaViaAnulacion(DB_Dll& db, const QString& TC, const QString& IdComprobante) {
    // On a login the server holds, the server's annulment checks the right and takes the
    // statements before it whole.
    const QString via = db.ViaServidor(QStringLiteral("zq_anula_comprobante"), {TC.trimmed(), IdComprobante.trimmed()});
    return via.isEmpty() ? QStringList() : QStringList{via};
}

// Annuls the document and tells whether the script went through. The caller's previas run after
// the approval is taken and before the annulment's own statements, within the same script, so a
// failure in them makes this return false too.
bool AnulacionCompleta(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                       const QStringList& previas) {
    const QString clave = Sucursal + Numero + Letra;
    RegistraAccionCpte(TC, clave, QStringLiteral("0"), false, false, true, identidad::NombreArchivoPrograma(), QString());
    QString proceso = QStringLiteral("Inicia Anulacion Automatica");
    RegistraErrorAuxErr(TC + QStringLiteral(" ") + clave, proceso, 0, QString());
    // Built before the script runs, while the header, applications and receipts can still be read.
    const QStringList sentencias = previas + SentenciasAnulacion(gDB(), TC, Sucursal, Numero, Letra);
    bool fallo = false;
    long long errorNativo = 0;
    // The approval is consumed in the same script as the removal, so the two are not sent as
    // separate runs. The server's call closes the list because it acts on what precedes it.
    GActualizarDatoScript(SentenciasPermisoAnulacion(gDB(), TC, clave, true) + sentencias + SentenciaViaAnulacion(gDB(), TC, clave),
                          fallo, errorNativo);
    // Written whether the statements were committed or rolled back.
    proceso = QStringLiteral("Eliminacion Automatica");
    // Logs previas and the removal, one statement per line; the approval and the server's call are
    // not part of this text.
    RegistraErrorAuxErr(sentencias.join(QLatin1Char('\r')), proceso, 0, QString());
    return !fallo;
}

// True as soon as one electronic record of the document has a CAE that is not blank. A record with
// an empty CAE does not count, and without records the answer is false.
bool TieneCAE(const QString& TC, const QString& IdComprobante) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT CAE FROM V_MV_CPTE_ELECTRONICOS WHERE TC = ") + db.SQLValue(TC.trimmed()) +
                  QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(IdComprobante.trimmed());
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    bool hay = false;
    if (rs.State() == Recordset::adStateOpen)
        for (; !rs.Eof() && !hay; rs.MoveNext()) hay = !Texto(rs, "CAE").isEmpty();
    db.CierraRecordset(rs);
    return hay;
}

// Reads the right from TA_USUARIOS on each call instead of keeping it, so a change to the user's
// record counts from the next call.
bool UsuarioAnulaComprobantes() {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT ADMINISTRADOR FROM TA_USUARIOS WHERE NOMBRE = ") + db.SQLValue(gUsuarioLogeado);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // Only a stored 1 grants it: an unknown user or an empty column grants nothing.
    const bool puede = rs.State() == Recordset::adStateOpen && !rs.Eof() &&
                       Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("ADMINISTRADOR"))).trimmed().toInt() == 1;
    db.CierraRecordset(rs);
    return puede;
}

QString TextoAnulacionConCAE(const QString& TC, const QString& IdComprobante) {
    return QStringLiteral("El comprobante ") + TC.trimmed() + QLatin1Char(' ') + IdComprobante.trimmed() +
           QStringLiteral(" tiene CAE otorgado por AFIP: no se puede anular ni volver a cargar. Debe anularlo con una Nota "
                          "de Crédito.");
}

QString TextoAnulacionNoAutorizada() {
    return QStringLiteral("No tiene permiso para anular comprobantes registrados y la anulación no fue autorizada por un "
                          "supervisor.");
}
