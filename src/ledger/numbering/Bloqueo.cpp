// The numbering row locked by a save: the number is taken inside the save's transaction, so
// two desks never both build a document on it.
#include <algorithm>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "ledger/LecturaContable.h"
#include "ledger/numbering/ModNumeracion.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "platform/utilidades/Utilidades.h"

using namespace contable;

namespace {
QString Sql(const QString& v) { return gDB().SQLValue(v); }
// Maps the type to the one whose numbering it shares before quoting it, so types that share rows
// also lock and read the same rows.
QString Codigo(const QString& tc) { return Sql(Utilidades::AjustaLargo(ObtieneTCNumeracion(tc).trimmed(), 4)); }
// Letters that have an _ULTIMO_NRO column. Their order is also the order of the numbers inside the
// mark.
const char* const kLetras[] = {"A", "B", "C", "E", "R", "X", "M"};
}  // namespace

namespace {
// Both forms return the same columns in the same order, so a mark taken with the lock can be
// compared with one read without it.
QString Sentencia(const QString& TC, bool bloquea) {
    QString columnas;
    for (const char* l : kLetras) columnas += QStringLiteral(", %1_ULTIMO_NRO").arg(QLatin1String(l));
    // A login the server holds reads the rows through its proposal's view, which locks nothing:
    // the server's function locks them and gives them back.
    if (bloquea && gDB().motor() == Motor::Postgres && gDB().gCnn().Retenida())
        return QStringLiteral("SELECT TALONARIO") + columnas + QStringLiteral(" FROM zq_bloquea_numeracion(") + Codigo(TC) +
               QStringLiteral(") ORDER BY TALONARIO");
    // UPDLOCK keeps the rows read under update locks until the transaction ends. The order by
    // TALONARIO keeps the mark from changing merely because rows arrive in another order.
    return QStringLiteral("SELECT TALONARIO") + columnas + QStringLiteral(" FROM V_TA_CPTE") +
           (bloquea ? QStringLiteral(" WITH (UPDLOCK)") : QString()) + QStringLiteral(" WHERE CODIGO = ") + Codigo(TC) +
           QStringLiteral(" ORDER BY TALONARIO");
}

// Joins each row as its TALONARIO and seven last numbers, closed by a semicolon: row 1 with A at
// 15 and the rest at 0 gives 1|15|0|0|0|0|0|0; and a type without rows gives an empty text.
QString Marca(const QString& TC, bool bloquea, const QString& punto = QString()) {
    const QString sql = Sentencia(TC, bloquea);
    Recordset rs = punto.isEmpty() ? Lee(sql) : gDB().gCnn().EjecutaEnPunto(punto, sql);
    QString marca;
    for (; !rs.Eof(); rs.MoveNext()) {
        marca += Texto(rs, QStringLiteral("TALONARIO")).trimmed();
        for (const char* l : kLetras) marca += QLatin1Char('|') + Texto(rs, QLatin1String(l) + QStringLiteral("_ULTIMO_NRO")).trimmed();
        marca += QLatin1Char(';');
    }
    return marca;
}
}  // namespace

QString BloqueaNumeracion(const QString& TC) { return Marca(TC, true); }

QString SentenciaBloqueoNumeracion(const QString& TC) { return Sentencia(TC, true); }

QString BloqueaNumeracionEnPunto(const QString& TC, const QString& punto) { return Marca(TC, true, punto); }

QString MarcaDeNumeracion(const QString& TC) { return Marca(TC, false); }

// Takes the highest candidate of up to three sources, starting from 1. The numbering row counts as
// it stands, because it already holds the next number, while stored and claimed numbers count plus
// one: a row at 120, a document 124 and a claim on 122 give 125.
long long ProximoNroLibre(const QString& TC, const QString& HeaderTC, const QString& Sucursal, const QString& Letra,
                          const QString& TCAsiento) {
    const QString letra = Letra.trimmed().toUpper();
    const long long suc = ValorEntero(Sucursal);
    long long proximo = 1;
    // The letter becomes part of column names below, so it must be a known numbering letter; with
    // another one this source is left out.
    if (EsLetraNumeracion(letra)) {
        Recordset fila = Lee(QStringLiteral("SELECT MAX(") + letra + QStringLiteral("_ULTIMO_NRO) AS ULTIMO FROM V_TA_CPTE WHERE CODIGO = ") +
                             Codigo(TC) + QStringLiteral(" AND ") + letra + QStringLiteral("_SUC_DEFAULT = ") + QString::number(suc));
        if (!fila.Bof() && !EsNulo(fila, QStringLiteral("ULTIMO"))) proximo = std::max(proximo, Entero(fila, QStringLiteral("ULTIMO")));
    }
    // Point of sale 2 and letter B look for 0002, any eight characters, then B. The digits are
    // zero-padded, so the highest text is also the highest number.
    Recordset guardado = Lee(QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS ULTIMO FROM V_MV_CPTE WHERE TC = ") +
                             Sql(Utilidades::AjustaLargo(HeaderTC.trimmed(), 4)) + QStringLiteral(" AND IDCOMPROBANTE LIKE ") +
                             Sql(Cuatro(suc) + QStringLiteral("________") + letra));
    // MAX yields a row holding null when nothing matches, hence the null check. From 000200000124B
    // the eight characters after the point of sale give 124, so the candidate is 125.
    if (!guardado.Bof() && !EsNulo(guardado, QStringLiteral("ULTIMO")))
        proximo = std::max(proximo, ValorEntero(Texto(guardado, QStringLiteral("ULTIMO")).mid(4, 8)) + 1);
    if (!TCAsiento.trimmed().isEmpty())
        proximo = std::max(proximo, UltimoNroCpteReclamado(TCAsiento, Cuatro(suc), letra) + 1);
    return proximo;
}
