// The Oracle dialect: plain text rewrites, in a fixed order, that find their patterns anywhere
// (also inside literals) and ignore letter case. Three faults of the original rewrites are
// mended here: CHARINDEX's arguments are swapped for INSTR, a limited query that is ordered or
// grouped is limited outside it, the added ROWNUM condition keeps the existing condition
// whole, and date literals keep their time of day.
#include "access/dialecto/Dialecto.h"

#include "access/dialecto/Lexico.h"

namespace {

constexpr Qt::CaseSensitivity kSinCaso = Qt::CaseInsensitive;

// Both values go into one two-argument arg call, so a %1 inside the statement stays as text and is
// not taken for a place marker. The statement travels a second time on its own, for
// ErrorTraduccion's Sentencia().
[[noreturn]] void FallaOracle(const QString& que, const QString& sentencia) {
    throw ErrorTraduccion(QStringLiteral("No se puede traducir la sentencia para Oracle: %1 en %2")
                              .arg(que, sentencia),
                          sentencia);
}

// Only the plain blank separates words: runs of blanks count once, and words joined by a tab or a
// line break count as one.
int CuentaPalabras(const QString& texto) {
    return int(texto.split(u' ', Qt::SkipEmptyParts).size());
}

// Position in `texto` of the WHERE of the outer query (outside parentheses, literals and
// comments); -1 when there is none.
qsizetype WhereExterior(const QString& texto) {
    // Depth of open parentheses. A WHERE met at depth 1 or more belongs to a subquery and is
    // passed over, so in "a FROM (SELECT b FROM t WHERE c=1) x WHERE d=2" the second WHERE is the
    // one returned.
    int nivel = 0;
    for (const Token& t : Tokeniza(texto)) {
        if (t.tipo == TipoToken::AbreParentesis) ++nivel;
        else if (t.tipo == TipoToken::CierraParentesis) --nivel;
        else if (nivel == 0 && t.Es(u"WHERE")) return t.posicion;
    }
    return -1;
}

// TOP n to ROWNUM (step 1). Reads the statement as the caller gave it.
QString TopARownum(const QString& valor) {
    const qsizetype donde = valor.indexOf(u"top", 0, kSinCaso);
    const QString p = valor.left(donde);
    const QString r = valor.mid(donde + 3).trimmed();
    // The text was trimmed first, so this blank is the one that ends the limit: from "5 a FROM t"
    // come the limit "5" and the body "a FROM t". A limit with nothing after it throws.
    const qsizetype blanco = r.indexOf(u' ');
    if (blanco < 0) FallaOracle(QStringLiteral("TOP sin nada tras el límite"), valor);
    const QString limite = r.left(blanco);
    const QString cuerpo = r.mid(blanco + 1);
    // Both words are looked for in the whole statement, so one found only in a subquery also
    // chooses the wrapped form. "SELECT TOP 3 a FROM t ORDER BY a" becomes, extra blanks aside,
    // "SELECT * FROM (SELECT a FROM t ORDER BY a) WHERE ROWNUM <= 3".
    const bool agrupa = valor.contains(u" GROUP BY ", kSinCaso);
    const bool ordena = valor.contains(u"ORDER BY ", kSinCaso);
    if (agrupa || ordena) {
        // ROWNUM is given before sorting and grouping: limit the finished query instead.
        return QStringLiteral("SELECT * FROM (") + p + u' ' + cuerpo + QStringLiteral(") WHERE ROWNUM <= ") + limite;
    }
    const qsizetype where = WhereExterior(cuerpo);
    if (where < 0)
        return p + u' ' + cuerpo + QStringLiteral("  WHERE ROWNUM <= ") + limite + QStringLiteral("  ");
    // The existing condition stays whole: an OR in it must not swallow the limit.
    const QString condicion = cuerpo.mid(where + 5).trimmed();
    // For "SELECT TOP 5 a FROM t WHERE x=1 OR y=2" this gives "WHERE (x=1 OR y=2) AND ROWNUM <=
    // 5". Without the parentheses AND would bind first, and the rows with x=1 would come back
    // without a limit.
    return p + u' ' + cuerpo.left(where) + QStringLiteral("WHERE (") + condicion +
           QStringLiteral(") AND ROWNUM <= ") + limite + QStringLiteral("  ");
}

// Quoted dates (step 4). Pairs of apostrophes are taken from the text as it is before the step.
QString FechasOracle(const QString& s) {
    QString copia = s;
    qsizetype desde = 0;
    while (true) {
        // The search runs over the untouched s while the replacements go to copia, so the
        // positions stay right however much copia grows.
        const qsizetype abre = s.indexOf(u'\'', desde);
        if (abre < 0) break;
        const qsizetype cierra = s.indexOf(u'\'', abre + 1);
        // An apostrophe without a partner throws. A doubled one inside a literal keeps the count
        // even: 'O''Brien' is read as the two literals O and Brien, and neither is a date.
        if (cierra < 0) FallaOracle(QStringLiteral("cantidad impar de apóstrofos"), s);
        const QString literal = s.mid(abre + 1, cierra - abre - 1);
        desde = cierra + 1;
        QDateTime fecha;
        bool conHora = false;
        if (!LeeFechaSql(literal, &fecha, &conHora)) continue;
        // The date is written again in full next to its own mask, so its reading does not hang on
        // the session's date format. '5/3/24 2:30 p.m.' becomes TO_DATE('05/03/2024
        // 14:30:00','DD/MM/YYYY HH24:MI:SS').
        const QString nueva = conHora
            ? QStringLiteral("TO_DATE('") + fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                  QStringLiteral("','DD/MM/YYYY HH24:MI:SS')")
            : QStringLiteral("TO_DATE('") + fecha.toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral("','DD/MM/YYYY')");
        // Replaces each occurrence in copia, including one already inside a TO_DATE written by an
        // earlier round. That is where the nested calls undone below come from.
        copia.replace(u'\'' + literal + u'\'', nueva, kSinCaso);
    }
    // A date written twice is wrapped twice by the replacements above: undo it.
    while (copia.contains(u"TO_DATE(TO_DATE(", kSinCaso)) {
        const QString antes = copia;
        // Each pass takes off openings and their matching masks together. A date written three
        // times ends up inside three calls and needs two passes: three become two, then one.
        copia.replace(QStringLiteral("TO_DATE(TO_DATE("), QStringLiteral("TO_DATE("), kSinCaso);
        copia.replace(QStringLiteral("'DD/MM/YYYY'),'DD/MM/YYYY')"), QStringLiteral("'DD/MM/YYYY')"), kSinCaso);
        copia.replace(QStringLiteral("'DD/MM/YYYY HH24:MI:SS'),'DD/MM/YYYY HH24:MI:SS')"), QStringLiteral("'DD/MM/YYYY HH24:MI:SS')"), kSinCaso);
        if (copia == antes) break;
    }
    return copia;
}

// CHARINDEX(sub, texto[, inicio]) -> InStr(texto, sub[, inicio]) (step 5).
QString CharindexOracle(const QString& s) {
    QString r;
    qsizetype desde = 0;
    while (true) {
        const qsizetype pos = s.indexOf(u"Charindex", desde, kSinCaso);
        if (pos < 0) break;
        r += s.mid(desde, pos - desde);
        r += QStringLiteral("InStr");
        // Steps over the nine letters of the name. What follows is copied by a later round or by
        // the last append, so a name without arguments to swap changes only its name.
        desde = pos + 9;
        qsizetype abre = desde;
        while (abre < s.size() && s[abre] == u' ') ++abre;
        if (abre >= s.size() || s[abre] != u'(') continue;
        // The arguments, outside literals and inner parentheses.
        QList<qsizetype> comas;
        int nivel = 0;
        bool enLiteral = false;
        qsizetype cierra = -1;
        for (qsizetype j = abre; j < s.size() && cierra < 0; ++j) {
            const QChar c = s[j];
            // A doubled apostrophe flips the flag twice and leaves it as it was, so commas and
            // parentheses inside a literal such as 'a'',b' are not counted.
            if (c == u'\'') enLiteral = !enLiteral;
            if (enLiteral) continue;
            if (c == u'(') ++nivel;
            else if (c == u')' && --nivel == 0) cierra = j;
            else if (c == u',' && nivel == 1) comas.append(j);
        }
        if (cierra < 0 || comas.isEmpty()) continue;
        // The second argument ends at the second comma when there is a start position, otherwise
        // at the closing parenthesis.
        const qsizetype finSegundo = comas.size() > 1 ? comas[1] : cierra;
        const QString primero = s.mid(abre + 1, comas[0] - abre - 1);
        const QString segundo = s.mid(comas[0] + 1, finSegundo - comas[0] - 1);
        // Swap the trimmed arguments, leaving the blanks where they were written.
        auto recorta = [](const QString& a, QString* izq, QString* der) {
            qsizetype i = 0, f = a.size();
            while (i < f && a[i].isSpace()) ++i;
            while (f > i && a[f - 1].isSpace()) --f;
            *izq = a.left(i);
            *der = a.mid(f);
            return a.mid(i, f - i);
        };
        QString i1, d1, i2, d2;
        const QString a1 = recorta(primero, &i1, &d1);
        const QString a2 = recorta(segundo, &i2, &d2);
        // "CHARINDEX('a', nombre, 2)" becomes "InStr(nombre, 'a', 2)": the first two arguments
        // trade places, and copying goes on from the second comma, so the start position stays
        // third.
        r += s.mid(desde, abre - desde + 1) + i1 + a2 + d1 + u',' + i2 + a1 + d2;
        desde = finSegundo;
    }
    r += s.mid(desde);
    return r;
}

// Style 103 inside TO_CHAR (step 8).
QString Estilo103Oracle(QString s) {
    qsizetype desde = 0;
    while (true) {
        const qsizetype pos = s.indexOf(u"103", desde);
        if (pos < 0) break;
        // The nearest opening parenthesis before the figure must be the one of TO_CHAR, whose
        // seven letters are compared just before it. Thus "TO_CHAR(fecha,103)" gets the mask
        // 'DD/MM/YYYY', while the 103 in "WHERE id IN (103)" stays a number.
        const qsizetype parentesis = s.lastIndexOf(u'(', pos);
        if (parentesis >= 7 && s.mid(parentesis - 7, 8).compare(u"TO_CHAR(", kSinCaso) == 0)
            s.replace(pos, 3, QStringLiteral("'DD/MM/YYYY'"));
        desde = pos + 3;
    }
    return s;
}

}  // namespace

QString TraduceOracle(const QString& valor) {
    // A single word is a name rather than a statement, so it skips the rewrites; LEN alone, in any
    // letter case, gives LENGTH.
    if (CuentaPalabras(valor) < 2)
        return valor.toUpper() == u"LEN" ? QStringLiteral("LENGTH") : valor;
    QString s = valor;
    if (s.contains(u"top ", kSinCaso)) s = TopARownum(valor);
    // The blank before LEN keeps longer names that end in those letters out of the match. Up to
    // four blanks before the parenthesis are accepted and dropped.
    for (const QString& blancos : {QString(), QStringLiteral(" "), QStringLiteral("  "),
                                   QStringLiteral("   "), QStringLiteral("    ")})
        s.replace(QStringLiteral(" LEN") + blancos + u'(', QStringLiteral(" LENGTH("), kSinCaso);
    s.replace(u'[', u'"');
    s.replace(u']', u'"');
    s = FechasOracle(s);
    // Runs after FechasOracle, which throws on an odd number of apostrophes, so the literals it
    // steps over here come in pairs.
    s = CharindexOracle(s);
    // Must come before Estilo103Oracle, which recognises the style only inside a TO_CHAR call:
    // "CONVERT(NVARCHAR,fecha,103)" is first "TO_CHAR(fecha,103)".
    s.replace(QStringLiteral("CONVERT(NVARCHAR,"), QStringLiteral("TO_CHAR("), kSinCaso);
    s.replace(QStringLiteral("CONVERT(INT,"), QStringLiteral("TO_NUMBER("), kSinCaso);
    // Oracle holds an empty text as null, so comparing with = '' finds no row. Only the text from
    // the first WHERE on is changed, because before it the same characters may assign: "SET a=''
    // WHERE b=''" keeps its assignment and ends in "b IS NULL".
    const qsizetype where = s.indexOf(u"WHERE ", 0, kSinCaso);
    if (where >= 0) {
        QString cola = s.mid(where);
        cola.replace(QStringLiteral("= ''"), QStringLiteral(" IS NULL "), kSinCaso);
        cola.replace(QStringLiteral("=''"), QStringLiteral(" IS NULL "), kSinCaso);
        s = s.left(where) + cola;
    }
    s = Estilo103Oracle(s);
    s.replace(QStringLiteral("SUBSTRING("), QStringLiteral("SUBSTR("), kSinCaso);
    s.replace(QStringLiteral("ISNULL("), QStringLiteral("NVL("), kSinCaso);
    return s;
}

QString TopSegunMotorOracle(const QString& sql) {
    if (CuentaPalabras(sql) < 2) return sql.toUpper() == u"LEN" ? QStringLiteral("LENGTH") : sql;
    if (!sql.contains(u"top ", kSinCaso)) return sql;
    const qsizetype donde = sql.indexOf(u"top", 0, kSinCaso);
    const QString p = sql.left(donde);
    const QString r = sql.mid(donde + 3);
    // The limit is whatever stands between TOP and the first asterisk: "SELECT TOP 10 * FROM t"
    // becomes, extra blanks aside, "SELECT * FROM t WHERE ROWNUM <= 10". A list of columns without
    // an asterisk throws.
    const qsizetype asterisco = r.indexOf(u'*');
    if (asterisco < 0) FallaOracle(QStringLiteral("TOP sin *"), sql);
    return p + QStringLiteral(" * ") + r.mid(asterisco + 1) + QStringLiteral(" WHERE ROWNUM <= ") + r.left(asterisco);
}

QList<PasoScriptOracle> DivideScriptOracle(const QString& script) {
    QString s = script;
    // Applied from top to bottom, the long transaction words before their short forms: with "BEGIN
    // TRANS" first, "BEGIN TRANSACTION" would turn into "SET TRANSACTIONACTION".
    const std::pair<QString, QString> preparacion[] = {
        {QStringLiteral("SET NOCOUNT ON"), QString()},
        {QStringLiteral("SET NOCOUNT OFF"), QString()},
        {QStringLiteral(" GO "), QStringLiteral(" ")},
        {QStringLiteral("\r\nGO "), QStringLiteral(" ")},
        {QStringLiteral("\r\nGO "), QStringLiteral(" ")},
        {QStringLiteral("\r\nGO\r\n"), QStringLiteral(" ")},
        {QStringLiteral("\r"), QStringLiteral(" ")},
        {QStringLiteral("\r\n"), QStringLiteral(" ")},
        {QStringLiteral("BEGIN TRANSACTION"), QStringLiteral("SET TRANSACTION")},
        {QStringLiteral("BEGIN TRANS"), QStringLiteral("SET TRANSACTION")},
        {QStringLiteral("COMMIT TRANSACTION"), QStringLiteral("COMMIT")},
        {QStringLiteral("COMMIT TRANS"), QStringLiteral("COMMIT")},
        {QStringLiteral("ROLLBACK TRANSACTION"), QStringLiteral("ROLLBACK")},
        {QStringLiteral("ROLLBACK TRANS"), QStringLiteral("ROLLBACK")}};
    for (const auto& [viejo, nuevo] : preparacion) s.replace(viejo, nuevo, kSinCaso);

    static const QStringList claves = {
        QStringLiteral("INSERT "), QStringLiteral("DELETE "), QStringLiteral("UPDATE "),
        QStringLiteral("CREATE "), QStringLiteral("DROP "), QStringLiteral("ALTER "),
        QStringLiteral("SET TRANSACTION"), QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"),
        QStringLiteral("IF NOT EXIST"), QStringLiteral("IF EXIST"), QStringLiteral("GRANT ")};
    // Earliest place, from `desde` on, where one of the words starts; -1 when none is left. It
    // holds s by reference, so it follows the loop below as s gets shorter.
    auto proxima = [&](qsizetype desde) {
        qsizetype menor = -1;
        for (const QString& c : claves) {
            const qsizetype p = s.indexOf(c, desde, kSinCaso);
            if (p >= 0 && (menor < 0 || p < menor)) menor = p;
        }
        return menor;
    };
    QList<PasoScriptOracle> pasos;
    while (true) {
        // Text before the first of these words belongs to no step and is dropped; a script with
        // none of them gives an empty list.
        const qsizetype inicio = proxima(0);
        if (inicio < 0) break;
        // Starts one character further on so as not to find the same word again. "BEGIN TRANS
        // UPDATE t SET a=1 COMMIT" gives three steps: IniciaTransaccion, the UPDATE, and Confirma.
        const qsizetype fin = proxima(inicio + 1);
        const QString sentencia = (fin < 0 ? s.mid(inicio) : s.mid(inicio, fin - inicio)).trimmed();
        PasoScriptOracle paso;
        paso.texto = sentencia;
        // The whole trimmed step must equal the word; with anything more after it, the step stays
        // a Sentencia.
        if (sentencia.compare(u"SET TRANSACTION", kSinCaso) == 0) paso.tipo = PasoScriptOracle::IniciaTransaccion;
        else if (sentencia.compare(u"COMMIT", kSinCaso) == 0) paso.tipo = PasoScriptOracle::Confirma;
        else if (sentencia.compare(u"ROLLBACK", kSinCaso) == 0) paso.tipo = PasoScriptOracle::Revierte;
        pasos.append(paso);
        if (fin < 0) break;
        s = s.mid(fin);
    }
    return pasos;
}
