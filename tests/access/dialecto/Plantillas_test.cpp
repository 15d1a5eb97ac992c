// A translation kept by shape gives, for a statement with other literals, exactly what
// translating that statement afresh gives. The corpus of the program's statements is the oracle.
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "access/dialecto/Dialecto.h"
#include "access/dialecto/FechaSql.h"
#include "access/dialecto/Forma.h"
#include "access/dialecto/Lexico.h"
#include "common/CorpusSql.h"

namespace {

// Each literal of the statement changed for another of its kind (a date for a date, a text with
// a quote for a text, another number), except those listed.
QString OtrosLiterales(const QString& sql, const QList<LiteralSql>& literales, const QList<int>& quedan, int semilla) {
    QString r;
    // Marks where the last literal ended. What lies between literals is copied untouched, so the
    // new statement keeps the shape of the first.
    qsizetype desde = 0;
    for (int i = 0; i < literales.size(); ++i) {
        const LiteralSql& l = literales[i];
        r += sql.mid(desde, l.inicio - desde);
        const QString texto = TextoLiteral(sql, l);
        // The listed literals are those the translation itself depends on, such as a TOP count;
        // with another value there the template would no longer apply.
        if (quedan.contains(i)) {
            r += texto;
        } else if (l.tipo == TipoToken::Numero) {
            // Seeds 0 and 1 give each number an integer in one round and a decimal in the other.
            r += (semilla + i) % 2 ? QStringLiteral("42") : QStringLiteral("3.25");
        } else {
            // The N prefix is kept because the shape's key tells the two kinds of string apart.
            const QString prefijo = l.tipo == TipoToken::CadenaUnicode ? QStringLiteral("N") : QString();
            const bool fecha = LeeFechaSql(Token{l.tipo, texto, 0, true}.Valor(), nullptr, nullptr);
            const QString valores[] = {QStringLiteral("'15/07/2023'"), QStringLiteral("'o''brien; --x'"),
                                       QStringLiteral("'1/2/24 10:30'"), QStringLiteral("''")};
            // A date takes index 0 or 2, the two dates; any other text may take all four, dates
            // and the empty text included. With seed 0 and i = 1, a date becomes '1/2/24 10:30'
            // and a text 'o''brien; --x', whose semicolon and dashes must stay inside the literal.
            r += prefijo + (fecha ? valores[(semilla + i) % 2 * 2] : valores[(semilla + i) % 4]);
        }
        desde = l.inicio + l.largo;
    }
    return r + sql.mid(desde);
}

// Tallies of one pass over the corpus: statements that got a valid template, and fillings that
// differed from the direct translation.
struct Cuenta {
    int plantillas = 0;
    int fallas = 0;
};

// Takes the direct translation of each statement as the truth, then fills its template with the
// statement's own literals and with two sets of others. Adds to cuenta, which the caller must
// start at zero.
void CompruebaCorpus(Motor motor, const ProveedorColumnas& columnas, Cuenta& cuenta) {
    for (const SentenciaCorpus& e : SentenciasDelCorpus()) {
        const QString& sql = e.sentencia;
        const FormaSentencia forma = LeeForma(sql);
        if (forma.abierta) continue;
        QString directa;
        // A rejection is noted and not reported, since what matters is that the template path
        // rejects the same statements.
        bool rechazada = false;
        try {
            directa = TraduceSQL(sql, motor, columnas);
        } catch (const ErrorTraduccion&) {
            rechazada = true;
        }
        PlantillaSql p;
        try {
            p = TraducePlantilla(sql, forma.literales, motor, columnas);
            EXPECT_FALSE(rechazada) << "plantilla de una sentencia rechazada: " << sql.toStdString();
        } catch (const ErrorTraduccion&) {
            EXPECT_TRUE(rechazada) << sql.toStdString();
            continue;
        }
        // Having no template is allowed and is not counted as a failure; the caller's minimum
        // keeps it from becoming common.
        if (!p.valida) continue;
        ++cuenta.plantillas;
        const QString llena = LlenaPlantilla(p, sql, forma.literales, motor);
        if (llena != directa) {
            ++cuenta.fallas;
            ADD_FAILURE() << "misma sentencia\n  " << sql.toStdString() << "\n  " << directa.toStdString() << "\n  "
                          << llena.toStdString();
            // With its own literals already wrong, trying others would only repeat the report.
            continue;
        }
        for (int semilla = 0; semilla < 2; ++semilla) {
            const QString otra = OtrosLiterales(sql, forma.literales, p.sensibles, semilla);
            const FormaSentencia formaOtra = LeeForma(otra);
            // Sharing a key is what entitles two statements to one template, so it is checked
            // before filling. A failure here ends the whole pass, as ASSERT returns from the
            // function.
            ASSERT_EQ(formaOtra.clave, forma.clave) << otra.toStdString();
            QString esperada;
            try {
                esperada = TraduceSQL(otra, motor, columnas);
            } catch (const ErrorTraduccion& error) {
                ADD_FAILURE() << "otra sentencia de la misma forma se rechaza: " << otra.toStdString();
                continue;
            }
            // The literals must come from the reading of the new statement: the replacements have
            // other lengths, so the old positions would cut it wrongly.
            const QString dada = LlenaPlantilla(p, otra, formaOtra.literales, motor);
            if (dada != esperada) {
                ++cuenta.fallas;
                ADD_FAILURE() << "otros literales\n  " << otra.toStdString() << "\n  " << esperada.toStdString() << "\n  "
                              << dada.toStdString();
            }
        }
    }
}

TEST(Plantillas, IgualesALaTraduccionDirectaEnTodoElCorpus) {
    // Without columns (every date-shaped text a date) and with a database whose FECHA columns
    // hold dates and whose other columns do not.
    ColumnasDeFecha bd;
    for (const char* t : {"V_MV_CPTE", "MV_ASIENTOS", "V_MV_STOCK", "CONTROL_ACCESO", "AUX_ERR"}) {
        // AUX_ERR has a FECHA that is not a date column, so the answer has to depend on the table
        // and not on the column name alone.
        bd.Agrega(QString::fromUtf8(t), QStringLiteral("FECHA"), QString::fromUtf8(t) != u"AUX_ERR");
        bd.Agrega(QString::fromUtf8(t), QStringLiteral("VENCIMIENTO"), true);
        bd.Agrega(QString::fromUtf8(t), QStringLiteral("CODIGO"), false);
    }
    // Captures bd by reference and hands out its address, so bd must outlive each translation that
    // uses it.
    const ProveedorColumnas conColumnas = [&bd] { return &bd; };
    for (Motor motor : {Motor::Sqlite, Motor::Postgres}) {
        for (const ProveedorColumnas& columnas : {ProveedorColumnas{}, conColumnas}) {
            // Starts afresh for each pair of engine and column source, so each of the four
            // combinations has to reach the minimum by itself.
            Cuenta cuenta;
            CompruebaCorpus(motor, columnas, cuenta);
            EXPECT_EQ(cuenta.fallas, 0);
            // Nearly every statement of the program gets a template.
            EXPECT_GT(cuenta.plantillas, 900) << NombreMotor(motor).toStdString();
        }
    }
}

// Passing a list to LlenaPlantilla asks for ? in place of the literals that can be bound, with
// their values collected. The TOP count, the LIKE pattern and the IN list stay written in the
// text, so four of the eight literals are bound.
TEST(Plantillas, LugaresEnlazablesYValores) {
    const QString sql = QStringLiteral(
        "SELECT TOP 5 * FROM V_MV_CPTE WHERE CUENTA = 'o''brien' AND TOTAL > 12.5 AND TC LIKE 'F%' AND NUMERO IN ('1', '2') "
        "AND FECHA = '01/02/2024' AND X = N'ñ'");
    const FormaSentencia forma = LeeForma(sql);
    ColumnasDeFecha bd;
    bd.Agrega(QStringLiteral("V_MV_CPTE"), QStringLiteral("FECHA"), true);
    const PlantillaSql p = TraducePlantilla(sql, forma.literales, Motor::Sqlite, [&bd] { return &bd; });
    ASSERT_TRUE(p.valida);
    EXPECT_EQ(p.sensibles, QList<int>{0});   // the TOP count
    QVariantList valores;
    const QString conLugares = LlenaPlantilla(p, sql, forma.literales, Motor::Sqlite, &valores);
    EXPECT_EQ(conLugares.toStdString(),
              "SELECT * FROM V_MV_CPTE WHERE CUENTA = ? COLLATE CI_AS AND TOTAL > ? AND TC LIKE 'F%' COLLATE CI_AS AND "
              "NUMERO IN ('1' COLLATE CI_AS, '2' COLLATE CI_AS) AND FECHA = ? COLLATE CI_AS AND X = ? COLLATE CI_AS LIMIT 5");
    // Values come in the order of their ? marks and without SQL quoting: 'o''brien' is bound as
    // o'brien, and '01/02/2024', read day first, as 1 February.
    ASSERT_EQ(valores.size(), 4);
    EXPECT_EQ(valores[0], QVariant(QStringLiteral("o'brien")));
    EXPECT_EQ(valores[1].toDouble(), 12.5);
    EXPECT_EQ(valores[2], QVariant(QStringLiteral("2024-02-01 00:00:00")));
    EXPECT_EQ(valores[3], QVariant(QStringLiteral("ñ")));
}

TEST(Plantillas, ValorEnlazadoEnLugarDeFecha) {
    // A literal in a date column's place is bound as the engine keeps dates when it reads as a
    // date, else as the text it writes.
    const struct {
        const char* literal;
        const char* valor;
    } casos[] = {
        {"'01/02/2024'", "2024-02-01 00:00:00"},     {"'01/02/2024 10:30'", "2024-02-01 10:30:00"},
        {"N'01/02/2024'", "2024-02-01 00:00:00"},
        {"'mañana'", "mañana"},                      {"'o''clock'", "o'clock"},
        {"N'año ''24'", "año '24"},                  {"''", ""},
        {"'31/02/2024'", "31/02/2024"},
    };
    ColumnasDeFecha bd;
    bd.Agrega(QStringLiteral("V_MV_CPTE"), QStringLiteral("FECHA"), true);
    for (const auto& c : casos) {
        const QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE FECHA = ") + QString::fromUtf8(c.literal);
        const FormaSentencia forma = LeeForma(sql);
        const PlantillaSql p = TraducePlantilla(sql, forma.literales, Motor::Sqlite, [&bd] { return &bd; });
        ASSERT_TRUE(p.valida) << c.literal;
        QVariantList valores;
        // Only the collected values matter here, so the returned text is dropped.
        LlenaPlantilla(p, sql, forma.literales, Motor::Sqlite, &valores);
        ASSERT_EQ(valores.size(), 1) << c.literal;
        // '31/02/2024' looks like a date but names no real day, so it is bound as written. A date
        // without a time gets midnight, and one with only hours and minutes gets zero seconds.
        EXPECT_EQ(valores[0].toString(), QString::fromUtf8(c.valor)) << c.literal;
    }
}

TEST(Plantillas, LaFormaDeLiteralesCortosYPegados) {
    // A one-digit number doubles its length in the key: the key's buffer must hold it all.
    const QString m = QStringLiteral("\x01");
    const struct {
        const char* sql;
        QString clave;
        int literales;
    } casos[] = {
        {"5", m + u'9', 1},
        {"1,2", m + u'9' + u',' + m + u'9', 2},
        {"(1)(2)", u'(' + m + u'9' + u')' + u'(' + m + u'9' + u')', 2},
        {"''", m + u'S', 1},
        {"N''+'a'", m + u'U' + u'+' + m + u'S', 2},
        {"X IN (1,2,3) AND Y='z'", QStringLiteral("X IN (") + m + u'9' + u',' + m + u'9' + u',' + m + u'9' +
                                     QStringLiteral(") AND Y=") + m + u'S', 4},
        {"SELECT [a'b] FROM T -- 'c' 5", QStringLiteral("SELECT [a'b] FROM T -- 'c' 5"), 0},
        {"", QString(), 0},
    };
    for (const auto& c : casos) {
        const FormaSentencia f = LeeForma(QString::fromUtf8(c.sql));
        EXPECT_EQ(f.clave, c.clave) << c.sql;
        // Quotes and digits inside brackets or comments are not literals, so the "[a'b] ... -- 'c'
        // 5" case has none and its key is the statement itself.
        EXPECT_EQ(f.literales.size(), c.literales) << c.sql;
    }
}

// Stopping at the first place to split tells a batch as the whole reading does, and a text
// with no such place is read whole: its shape is the same either way.
TEST(Plantillas, LaLecturaHastaPartirDiceLoMismo) {
    // Semicolons and line breaks appear both between statements and inside strings, comments and
    // brackets, where they must not count as a place to split.
    const char* casos[] = {"INSERT INTO T (A) VALUES (1)", "BEGIN TRANSACTION \r\rINSERT INTO T VALUES ('a')\r",
                           "SELECT 1; SELECT 2", "SELECT 'a;b\rc' FROM T", "SELECT 1 -- x\nSELECT 2",
                           "SELECT /* ; */ 2", "SELECT 'abierta", "SELECT 1;\rSELECT 'abierta", "SELECT [a;b] FROM T",
                           "", ";", "X\n"};
    for (const char* c : casos) {
        const QString sql = QString::fromUtf8(c);
        const FormaSentencia entera = LeeForma(sql);
        const FormaSentencia corta = LeeForma(sql, true);
        EXPECT_EQ(corta.partible, entera.partible) << c;
        // On a text that can be split, the short reading stops early, so its key and literals may
        // be incomplete and are not compared.
        if (entera.partible) continue;
        EXPECT_EQ(corta.abierta, entera.abierta) << c;
        EXPECT_EQ(corta.clave, entera.clave) << c;
        EXPECT_EQ(corta.literales.size(), entera.literales.size()) << c;
    }
}

TEST(Plantillas, EnteroDeLiteralLeeComoLaLecturaGeneral) {
    // Covers the edge of 64 bits: 9223372036854775807 is the largest value and the next number
    // must be refused. Leading zeros add length without adding value, so length alone cannot
    // decide. Digits of other scripts are included as well.
    const char* casos[] = {"0", "7", "007", "42", "123456789012345678", "999999999999999999",
                           "9223372036854775807", "9223372036854775808", "12345678901234567890",
                           "000000000000000000001", "", "-5", "+5", " 5", "5 ", "1.5", "1e3", ".5", "12a",
                           "\u0661\u0662", "1\u0662"};
    for (const char* c : casos) {
        const QString texto = QString::fromUtf8(c);
        // The two flags start out opposite, so a reader that forgot to set its own would be
        // noticed on the texts that should be refused.
        bool general = false;
        bool rapido = true;
        const qlonglong esperado = QStringView(texto).toLongLong(&general);
        EXPECT_EQ(EnteroDeLiteral(texto, &rapido), esperado) << c;
        EXPECT_EQ(rapido, general) << c;
    }
}

TEST(Plantillas, RealDeLiteralLeeComoLaLecturaGeneral) {
    QStringList casos = {"0", "0.0", "10.5", "21", ".5", "12.", ".", "", "1.5.2", "1e3", "-1.5", " 1.5",
                         "0.1", "0.3", "2.675", "1.005", "123456789012345", "1234567890123456", "999999999999999.9",
                         "0.0000000000000000000001", "0.00000000000000000000001", "1.0000000000000000000000",
                         "000000000000000000000012.5", "9007199254740993", "\u0661.5", "1.\u0665"};
    // Amounts and rates as the save writes them, and any figures at every length and point.
    std::mt19937 azar(20261217);
    for (int k = 0; k < 100000; ++k) {
        const int largo = 1 + int(azar() % 24);
        QString t;
        for (int i = 0; i < largo; ++i) t += QChar(char16_t(u'0' + azar() % 10));
        const int punto = int(azar() % (largo + 2));
        // punto runs from 0 to largo + 1, and the last value means no point at all. With three
        // digits, 0 gives ".123", 3 gives "123." and 4 leaves "123".
        if (punto <= largo) t.insert(punto, u'.');
        casos << t;
    }
    for (const QString& c : casos) {
        bool general = false;
        bool rapido = true;
        const double esperado = QStringView(c).toDouble(&general);
        const double leido = RealDeLiteral(c, &rapido);
        // Compares bits and not values: a result off by the last bit fails, and so does a zero
        // with the other sign, which == would accept.
        EXPECT_EQ(std::bit_cast<quint64>(leido), std::bit_cast<quint64>(esperado)) << qPrintable(c);
        EXPECT_EQ(rapido, general) << qPrintable(c);
    }
}

TEST(Plantillas, FechaIsoComoLaEscrituraGeneralDeFechas) {
    const struct {
        QDate dia;
        QTime hora;
    } casos[] = {
        {QDate(2024, 2, 1), QTime(0, 0, 0)},     {QDate(1999, 12, 31), QTime(23, 59, 59)},
        {QDate(1, 1, 1), QTime(9, 5, 7)},        {QDate(9999, 12, 31), QTime(12, 0, 1)},
        {QDate(2023, 7, 15), QTime(10, 30, 0)},  {QDate(1900, 2, 28), QTime(0, 0, 0)},
    };
    for (const auto& c : casos) {
        const QDateTime dt(c.dia, c.hora);
        // The last argument decides whether the time is written. Years below 1000 are padded to
        // four digits, so year 1 comes out as 0001, and single-digit hours, minutes and seconds to
        // two.
        EXPECT_EQ(FechaIsoSql(c.dia, c.hora, false), c.dia.toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(FechaIsoSql(c.dia, c.hora, true), dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    // Years past four digits keep every digit.
    EXPECT_EQ(FechaIsoSql(QDate(12345, 1, 2), QTime(3, 4, 5), true), QStringLiteral("12345-01-02 03:04:05"));
}

}  // namespace
