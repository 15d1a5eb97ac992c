// Statements and recordsets: the marker and synonym rules, opening recordsets, running statements.
#include <QStringList>

#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Textos.h"
#include "platform/vb/Fin.h"

namespace {
// Programs of the suite that read the depots table itself rather than its synonym.
const QStringList kProgramasSinSinonimoDepositos = {QStringLiteral("ZelquorFichaStock"), QStringLiteral("ZelquorInformeStock")};

// Matches the name only between the listed characters. " MA_CUENTAS " becomes " SS_MA_CUENTAS ",
// while "@Admin_MA_CUENTAS" and "SS_MA_CUENTAS" stay as they are, because an underscore comes
// before the name.
void ReemplazaFormas(QString& sql, const QString& tabla, const QString& sinonimo, bool conLlave) {
    // Most statements name none of the tables: one search spares building and trying each form.
    if (!sql.contains(tabla, Qt::CaseInsensitive)) return;
    struct Forma { QString antes, despues; };
    const Forma formas[] = {
        {QStringLiteral(" "), QStringLiteral(" ")}, {QStringLiteral("("), QStringLiteral(" ")},
        {QStringLiteral(" "), QStringLiteral(".")}, {QStringLiteral("("), QStringLiteral(".")},
        {QStringLiteral(","), QStringLiteral(".")}, {QStringLiteral("{"), QStringLiteral(".")},
    };
    // The form with the brace must stay last in the array: a count of 5 leaves it out when
    // conLlave is false.
    const int n = conLlave ? 6 : 5;
    for (int i = 0; i < n; ++i)
        sql.replace(formas[i].antes + tabla + formas[i].despues, formas[i].antes + sinonimo + formas[i].despues,
                    Qt::CaseInsensitive);
}

// Copies the text between markers into r in a single pass. In "FROM @Admin_X a" the marker starts
// at 5 and is 7 long, so "FROM " is copied, copiado becomes 12 and the rest, "X a", is added at
// the end.
void QuitaMarcas(QString& sql) {
    // Most statements carry no marker; looking for its first character is far cheaper.
    static const QLatin1StringView marca("@Admin_");
    qsizetype i = sql.indexOf(QLatin1Char('@'));
    if (i < 0) return;
    QString r;
    qsizetype copiado = 0;
    for (; i >= 0; i = sql.indexOf(QLatin1Char('@'), i + 1)) {
        if (QStringView(sql).mid(i, marca.size()).compare(marca, Qt::CaseInsensitive) != 0) continue;
        // Reserving also makes r non-null, even when the marker opens the text and the first piece
        // is empty. The null test after the loop relies on this to tell whether a marker was
        // found.
        if (r.isNull()) r.reserve(sql.size());
        r.append(QStringView(sql).mid(copiado, i - copiado));
        copiado = i + marca.size();
        // Stands on the marker's last character, so the search from i + 1 resumes right behind it
        // and finds a marker that follows directly.
        i = copiado - 1;
    }
    if (r.isNull()) return;
    r.append(QStringView(sql).mid(copiado));
    sql = r;
}
}  // namespace

QString DB_Dll::SS_TSinonimos(const QString& sqlOriginal) const {
    QString sql = sqlOriginal;
    if (gEsAdmin) {
        QuitaMarcas(sql);
        return sql;
    }
    // One mention of MV_ASIENTOS without confidencial_ keeps the real tables for the whole
    // statement, including any MA_CUENTAS it joins.
    if (sql.contains(QLatin1String("MV_ASIENTOS"), Qt::CaseInsensitive) && !confidencial_) {
        QuitaMarcas(sql);
        return sql;
    }
    ReemplazaFormas(sql, QStringLiteral("MA_CUENTAS"), QStringLiteral("SS_MA_CUENTAS"), true);
    if (sql.contains(QLatin1Char('@'))) sql.replace(QStringLiteral("@Admin_MA_CUENTAS"), QStringLiteral("MA_CUENTAS"), Qt::CaseInsensitive);
    // The program's name is asked for only when the statement mentions the table.
    if (sql.contains(QLatin1String("V_TA_DEPOSITO"), Qt::CaseInsensitive)) {
        bool sinDepositos = false;
        for (const QString& p : kProgramasSinSinonimoDepositos)
            if (identidad::NombreArchivoPrograma().compare(p, Qt::CaseInsensitive) == 0) sinDepositos = true;
        if (!sinDepositos) ReemplazaFormas(sql, QStringLiteral("V_TA_DEPOSITO"), QStringLiteral("SS_V_TA_DEPOSITO"), false);
    }
    ReemplazaFormas(sql, QStringLiteral("MV_ASIENTOS"), QStringLiteral("SS_MV_ASIENTOS"), false);
    ReemplazaFormas(sql, QStringLiteral("V_TA_FAMILIAS"), QStringLiteral("SS_V_TA_FAMILIAS"), false);
    ReemplazaFormas(sql, QStringLiteral("V_TA_CAJAS"), QStringLiteral("SS_V_TA_CAJAS"), false);
    // Leaves AC_CUENTASDIARIO_CCOSTO alone, since the forms want a space or a dot after the name
    // and here an underscore follows. That is why the shorter name can go first.
    ReemplazaFormas(sql, QStringLiteral("AC_CUENTASDIARIO"), QStringLiteral("SS_AC_CUENTASDIARIO"), false);
    ReemplazaFormas(sql, QStringLiteral("AC_CUENTASDIARIO_CCOSTO"), QStringLiteral("SS_AC_CUENTAS_DIARIO_CCOSTO"), false);
    // Markers must go after the replacements. While "@Admin_MV_ASIENTOS" carries its marker no
    // form matches it, and it ends as the real table; stripped earlier, it would have become the
    // synonym.
    QuitaMarcas(sql);
    return sql;
}

// A match anywhere drops the whole text, not just the matching clause. The argument is changed in
// place and also returned.
QString DB_Dll::QuitaSentenciaNoOracle(QString& sql) {
    if (sql.contains(QLatin1String("SET NOCOUNT"), Qt::CaseInsensitive) ||
        sql.contains(QLatin1String("IF NOT EXIST"), Qt::CaseInsensitive))
        sql.clear();
    return sql;
}

void DB_Dll::AbrirRecordset(QString& SentenciaSQL, Recordset& LRCS, Conexion* Conexionactiva, int CursorType,
                            int LockType, int /*Options*/, bool ConvOracle) {
    // Declared outside the steps because one step sets it and the next one tests it.
    bool conectado = false;
    bool reabierta = false;
    EjecutaPasos(
        {
            [&] { CierraRecordset(LRCS); return true; },
            [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); return true; },
            [&] { conectado = AsegurarConexion(); return true; },
            [&] {
                // Thrown as a database error so that a missing connection reaches the same handler
                // as a failed read.
                if (!conectado)
                    throw ExcepcionBD(ErrorPropio(errbd::kSinConexion, QStringLiteral("No hay conexión con la base de datos.")));
                return true;
            },
            [&] {
                Conexion& c = Conexionactiva ? *Conexionactiva : gCnn();
                // The translation goes into a local copy, so the caller's text gets the synonyms
                // but not the Oracle form, and running this step again starts from the same
                // source.
                const QString texto = (motor_ == Motor::Oracle && ConvOracle) ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL;
                c.AbreRecordset(LRCS, texto, CursorType, LockType);
                return true;
            },
        },
        [&](const ExcepcionBD& e) { return AnteErrorLectura(e, contadorAbrirRecordset_, false, reabierta); });
}

bool DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, long long* RecordsAffected, Recordset* LRCS) {
    const bool dropYCreate = ContieneSinMayusculas(SentenciaSQL, QLatin1String("DROP")) &&
                             ContieneSinMayusculas(SentenciaSQL, QLatin1String("CREATE"));
    // Synonyms are applied only to a text with both DROP and CREATE and with neither DELETE nor a
    // marker. A plain "UPDATE MA_CUENTAS SET ..." just loses its markers and works on the real
    // table.
    if (!dropYCreate || ContieneSinMayusculas(SentenciaSQL, QLatin1String("DELETE")) ||
        ContieneSinMayusculas(SentenciaSQL, QLatin1String("@ADMIN_")))
        QuitaMarcas(SentenciaSQL);
    else
        SentenciaSQL = SS_TSinonimos(SentenciaSQL);

    if (motor_ == Motor::Oracle) {
        try {
            // On Oracle a success leaves SentenciaSQL empty, and LRCS is not filled. A failure
            // returns false with no message, unlike the path below.
            EjecutaScriptOracle(SentenciaSQL, RecordsAffected);
            return true;
        } catch (const ExcepcionBD&) {
            return false;
        }
    }
    // The object's own connection must be open (not some other object's).
    if (!AsegurarConexion()) {
        InformaSinConexion();
        return false;
    }
    try {
        Recordset rs = gCnn().Execute(SentenciaSQL, RecordsAffected);
        // Handed over only after the statement succeeded; on failure the caller's recordset keeps
        // what it had.
        if (LRCS) *LRCS = std::move(rs);
        return true;
    } catch (const ExcepcionBD& e) {
        InformaFallaSentencia(e.error, SentenciaSQL);
        return false;
    }
}

void DB_Dll::InformaSinConexion() const {
    dlg::MsgBox(QStringLiteral("No hay conexión con el servidor. Intentá de nuevo en unos segundos."),
                dlg::vbExclamation | dlg::vbOKOnly);
}

void DB_Dll::InformaFallaSentencia(const ErrorBD& error, const QString& sentencia) const {
    const long long n = error.Number;
    // These numbers show no message, so the false returned by EjecutaConsultaSQL is the caller's
    // only sign. A duplicate key arrives as kViolacionIntegridad and stays silent, whereas
    // kTiempoAgotado is shown unless the statement contains TRANS.
    const bool silencioso = n == errbd::kFallaGeneral || n == errbd::kViolacionIntegridad ||
                            n == errbd::kTablaInexistente || n == errbd::kErrorComando;
    if (!silencioso && !sentencia.contains(QLatin1String("TRANS"), Qt::CaseInsensitive))
        dlg::MsgBox(error.Description, dlg::vbCritical | dlg::vbOKOnly, QStringLiteral("Aviso al operador!!!"));
}

void DB_Dll::CierraRecordset(Recordset& LrcsTemp) {
    if (LrcsTemp.State() != Recordset::adStateClosed) {
        // A new row still being edited is discarded, not saved, before closing. A recordset
        // already closed is left alone, so closing twice does nothing more.
        if (LrcsTemp.EditandoNuevo()) LrcsTemp.CancelUpdate();
        LrcsTemp.Close();
    }
}
