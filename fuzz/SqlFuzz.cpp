// libFuzzer entry for the readers of SQL text: the lexer, the batch splitter (its statements are
// the batch's text in order, the same when cut at its lines), the statement analysis, the
// translators for every engine and the reading back of a save's ledger rows. Any text ends in a
// result or a refusal (ErrorTraduccion), never a crash, a literal of the text survives
// translation, the translation kept by shape gives the same text as the direct one, and a number
// literal reads as the general reading reads it, and a statement's shape does not depend on the
// one read before it.
#include <QVariant>
#include <bit>

#include "Comun.h"
#include "access/dialecto/Dialecto.h"
#include "access/dialecto/Forma.h"
#include "access/dialecto/Lexico.h"
#include "access/dialecto/Sentencia.h"
#include "ledger/LecturaSentencias.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    const QString sql = TextoDeEntrada(datos, largo);
    const QList<Token> tokens = Tokeniza(sql);
    qsizetype total = 0;
    for (const Token& t : tokens) total += t.texto.size();
    if (total != sql.size()) __builtin_trap();   // the tokens cover the text exactly
    QVariant v;
    LeeConstanteSql(sql, &v);
    QDateTime f;
    bool conHora = false;
    LeeFechaSql(sql, &f, &conHora);
    try {
        // The statements are the batch's own text, in order, none overlapping the one before;
        // cut at its lines where that reading answers, the same statements.
        const QStringList piezas = DivideLote(sql);
        qsizetype desde = 0;
        for (const QString& s : piezas) {
            const qsizetype en = sql.indexOf(s, desde);
            if (en < 0) __builtin_trap();
            desde = en + s.size();
            AnalizaSentencia(s);
        }
        if (const auto lineas = DivideLotePorLineas(sql)) {
            if (lineas->size() != piezas.size()) __builtin_trap();
            for (qsizetype i = 0; i < piezas.size(); ++i)
                if ((*lineas)[i].texto != piezas[i]) __builtin_trap();
        }
    } catch (const ErrorTraduccion&) {
    }
    for (const InsertLeido& l : LeeInserts(sql, QStringLiteral("MV_ASIENTOS")))
        if (l.legible && l.columnas.size() != l.valores.size()) __builtin_trap();
    LeeFiltrosDelete(sql, QStringLiteral("MV_ASIENTOS"));
    // Read right after a text sharing its start (the text with its end changed), the shape is
    // the one read alone.
    LeeForma(sql.left(sql.size() - 1) + QChar(u'\'' + (datos[0] & 1)));
    const FormaSentencia forma = LeeForma(sql);
    LeeForma(QString());
    const FormaSentencia sola = LeeForma(sql);
    if (sola.clave != forma.clave || sola.partible != forma.partible || sola.abierta != forma.abierta ||
        sola.literales.size() != forma.literales.size())
        __builtin_trap();
    for (qsizetype i = 0; i < sola.literales.size(); ++i) {
        const LiteralSql &a = sola.literales[i], &b = forma.literales[i];
        if (a.tipo != b.tipo || a.inicio != b.inicio || a.largo != b.largo || a.doblada != b.doblada) __builtin_trap();
    }
    for (const LiteralSql& l : forma.literales) {
        if (l.tipo != TipoToken::Numero) continue;
        const QStringView escrito = QStringView(sql).mid(l.inicio, l.largo);
        bool rapido = false;
        bool general = false;
        const double a = RealDeLiteral(escrito, &rapido);
        const double b = escrito.toDouble(&general);
        if (rapido != general || std::bit_cast<quint64>(a) != std::bit_cast<quint64>(b)) __builtin_trap();
    }
    for (Motor m : {Motor::Sqlite, Motor::Postgres, Motor::Oracle}) {
        if (m != Motor::Oracle && !forma.abierta) {
            // Refused directly, refused by shape; accepted, the same text once filled.
            QString directa;
            bool rechazada = false;
            try {
                directa = TraduceSQL(sql, m);
            } catch (const ErrorTraduccion&) {
                rechazada = true;
            }
            try {
                const PlantillaSql p = TraducePlantilla(sql, forma.literales, m);
                if (rechazada) __builtin_trap();
                if (p.valida && LlenaPlantilla(p, sql, forma.literales, m) != directa) __builtin_trap();
            } catch (const ErrorTraduccion&) {
                if (!rechazada) __builtin_trap();
            }
        }
        try {
            const QString r = TraduceSQL(sql, m);
            if (m == Motor::Oracle) continue;
            // Every text literal's value is still in the translation (as itself or as a date).
            for (const Token& t : tokens)
                if (t.tipo == TipoToken::Cadena && !LeeFechaSql(t.Valor(), nullptr, nullptr) &&
                    !r.contains(t.texto.mid(1, t.texto.size() - 2)))
                    __builtin_trap();
        } catch (const ErrorTraduccion&) {
        }
    }
    return 0;
}
