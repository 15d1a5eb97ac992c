// Rows read ahead for many keys at once answer a single statement exactly as the database
// answers it, or are not kept for it at all.
#include <gtest/gtest.h>

#include "access/AmbitoLecturas.h"
#include "access/LecturaEnConjunto.h"
#include "common/BaseDePrueba.h"

namespace {

// Checks rows read ahead for many keys against what the database answers to each single statement.
// The fixture inserts a few articles and units; each test then describes one bulk read through its
// head, table, key expression and the function that writes the single statement for a key.
// Verifica takes the database's answers first, runs the bulk read, then looks each statement up by
// its text. The statements in the cases are therefore spelled just as unica and otras build them,
// double blanks included.
class LecturaEnConjunto_ : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // asked again here; otherwise the inserts would run after a preparation that did not
        // finish.
        if (IsSkipped() || HasFatalFailure()) return;
        // Each article has a role: ART1 has two equivalences and two prices, ART2 a unit outside
        // ASCII, ART3 a single price; ART4, asked for later, has no rows.
        for (const char* sql : {
                 "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('ART1', 'UN', 'KG', 2)",
                 "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('ART1', 'CJ', 'UN', 12)",
                 "INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('ART2', 'ÑA', 'UN', 3)",
                 "INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, IDUNIDAD) VALUES ('ART1', '   1', 'V', 'UN')",
                 "INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, IDUNIDAD) VALUES ('ART1', '   2', 'V', NULL)",
                 "INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, IDUNIDAD) VALUES ('ART3', '   1', 'V', NULL)",
                 "INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('UN', 'Unidad')",
                 "INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('KG', 'Kilogramo')",
             })
            Ejecuta(QString::fromUtf8(sql));
    }

    // What the database answers to the statement, as rows of texts under the column names.
    QStringList Respuesta(const Recordset& r) {
        // The column names go first, so an answer without rows is still a list of one line, and a
        // difference in columns or their order shows even then.
        QStringList filas{r.Campos().join(u'|')};
        for (int i = 0; i < r.RecordCount(); ++i) {
            QStringList fila;
            // The record set arrives const, so a copy is moved instead. Each row is reached from
            // the first: for i = 2, MoveFirst and two MoveNext.
            Recordset copia = r;
            copia.MoveFirst();
            for (int k = 0; k < i; ++k) copia.MoveNext();
            // A null gets its own mark, so that it does not compare equal to an empty text.
            for (int c = 0; c < copia.Campos().size(); ++c)
                fila << (copia.Campo(c).isNull() ? QStringLiteral("<null>") : copia.Campo(c).toString());
            filas << fila.join(u'|');
        }
        return filas;
    }
    QStringList DeLaBase(QString sql) {
        Recordset rs;
        db->AbrirRecordset(sql, rs, nullptr, 0, 1);
        return Respuesta(rs);
    }

    // guardada tells whether an answer must be kept, not whether it has rows: a key without rows
    // can still be kept, as an empty answer.
    struct Caso {
        const char* sentencia;
        bool guardada;
    };
    // Every statement either kept with the database's own answer, or not kept; `lee` reads ahead.
    void Verifica(const QList<Caso>& casos, const std::function<void()>& lee) {
        QList<QStringList> esperadas;
        // Asked before anything is read ahead, so these answers cannot come from the rows under
        // test.
        for (const Caso& c : casos) esperadas << DeLaBase(QString::fromUtf8(c.sentencia));
        // Lives until Verifica returns, covering both the reading and the lookups; a second
        // Verifica in the same test starts with a new one.
        LecturasAnticipadas anticipadas;
        lee();
        for (int i = 0; i < casos.size(); ++i) {
            // A null pointer means not kept; a kept answer without rows is a record set with only
            // its columns.
            const Recordset* r = LecturaAnticipada(db->SS_TSinonimos(QString::fromUtf8(casos[i].sentencia)));
            // A mismatch leaves Verifica at once, since r could not be compared; the test that
            // called it goes on.
            ASSERT_EQ(r != nullptr, casos[i].guardada) << casos[i].sentencia;
            if (r) EXPECT_EQ(Respuesta(*r), esperadas[i]) << casos[i].sentencia;
        }
    }

    // Only adds the quotes: blanks and letter case stay as given, and a key must hold no
    // apostrophe, which would end the literal early.
    static QString Literal(const QString& v) { return QLatin1Char('\'') + v + QLatin1Char('\''); }
};

TEST_F(LecturaEnConjunto_, ClaveCompuestaComparaLasOtrasPartesComoLaBase) {
    LecturaEnConjuntoCompuesta equivalencia;
    equivalencia.base.cabeza = QStringLiteral("SELECT * FROM  S_TA_EQUIV  with(nolock) ");
    equivalencia.base.tabla = QStringLiteral("S_TA_EQUIV");
    equivalencia.base.expresion = equivalencia.base.columna = QStringLiteral("IdArticulo");
    // In the order of the key parts after the first: k[0] is the article, k[1] goes with IDUNIDAD
    // and k[2] with IDUNIDAD_EQUIV.
    equivalencia.columnasClave = {QStringLiteral("IDUNIDAD"), QStringLiteral("IDUNIDAD_EQUIV")};
    equivalencia.unica = [](const QStringList& k) {
        return QStringLiteral("SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = ") + Literal(k[0]) +
               QStringLiteral(" AND IDUNIDAD = ") + Literal(k[1]) + QStringLiteral(" AND IDUNIDAD_EQUIV = ") + Literal(k[2]);
    };
    const QList<QStringList> claves{{"ART1", "un", "kg"}, {"ART1", "UN", "CJ"}, {"ART1", "CJ ", "UN"},
                                    {"ART2", "ña", "UN"}, {"ART2", "UN", "KG"}, {"ART4", "UN", "KG"}};
    const auto sentencia = [](const char* a, const char* de, const char* b) {
        return QStringLiteral("SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = '%1' AND IDUNIDAD = '%2' AND "
                              "IDUNIDAD_EQUIV = '%3'")
            .arg(QString::fromUtf8(a), QString::fromUtf8(de), QString::fromUtf8(b))
            .toUtf8();
    };
    // The cases hold bare pointers into these byte arrays, so the array must outlive the call to
    // Verifica.
    const QByteArray s[] = {sentencia("ART1", "un", "kg"), sentencia("ART1", "UN", "CJ"), sentencia("ART1", "CJ ", "UN"),
                            sentencia("ART2", "ña", "UN"), sentencia("ART2", "UN", "KG"), sentencia("ART4", "UN", "KG")};
    Verifica({{s[0].constData(), true},     // the row, letter case aside
              {s[1].constData(), true},     // no row: the pair read the other way round is another
              {s[2].constData(), true},     // trailing blanks ignored
              {s[3].constData(), false},    // a letter outside ASCII: the article is left to its own reads
              {s[4].constData(), false},
              {s[5].constData(), true}},    // an article with no rows
             [&] { LeeEnConjunto(*db, equivalencia, claves); });
}

TEST_F(LecturaEnConjunto_, UnNuloNoIgualaANingunaParte) {
    LecturaEnConjuntoCompuesta precio;
    precio.base.cabeza = QStringLiteral("SELECT * FROM V_MA_PRECIOS");
    precio.base.tabla = QStringLiteral("V_MA_PRECIOS");
    precio.base.expresion = precio.base.columna = QStringLiteral("IDARTICULO");
    precio.columnasClave = {QStringLiteral("IDLISTA"), QStringLiteral("IDUNIDAD")};
    precio.unica = [](const QStringList& k) {
        return QStringLiteral("SELECT * FROM V_MA_PRECIOS WHERE IDARTICULO = ") + Literal(k[0]) + QStringLiteral(" AND IDLISTA = ") +
               Literal(k[1]) + QStringLiteral(" AND IDUNIDAD = ") + Literal(k[2]);
    };
    // In SQL a comparison with NULL is never true, so the row of list '   2', whose unit is NULL,
    // does not answer the first statement: an answer without rows is kept.
    Verifica({{"SELECT * FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART1' AND IDLISTA = '   2' AND IDUNIDAD = ''", true},
              {"SELECT * FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART1' AND IDLISTA = '   1' AND IDUNIDAD = 'un'", true},
              // leading blanks count
              {"SELECT * FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART1' AND IDLISTA = '1' AND IDUNIDAD = 'UN'", true}},
             [&] { LeeEnConjunto(*db, precio, {{"ART1", "   2", ""}, {"ART1", "   1", "un"}, {"ART1", "1", "UN"}}); });
}

TEST_F(LecturaEnConjunto_, ClaveSimpleVariasFilasOBlancosIniciales) {
    LecturaEnConjunto precio;
    precio.cabeza = QStringLiteral("SELECT * FROM V_MA_PRECIOS with(nolock) ");
    precio.tabla = QStringLiteral("V_MA_PRECIOS");
    precio.expresion = precio.columna = QStringLiteral("IDARTICULO");
    // TOP 1 stands only here, not in the head, so the bulk read brings all rows of an article.
    // ART1 has two and no ORDER BY says which comes first; ART3 has one, the same either way.
    precio.unica = [](const QString& k) {
        return QStringLiteral("SELECT TOP 1 * FROM V_MA_PRECIOS with(nolock)  WHERE IDARTICULO = ") + Literal(k);
    };
    Verifica({{"SELECT TOP 1 * FROM V_MA_PRECIOS with(nolock)  WHERE IDARTICULO = 'ART1'", false},  // which of two?
              {"SELECT TOP 1 * FROM V_MA_PRECIOS with(nolock)  WHERE IDARTICULO = 'ART3'", true}},
             [&] { LeeEnConjunto(*db, precio, {"ART1", "ART3"}); });

    LecturaEnConjunto unidad;
    unidad.cabeza = QStringLiteral("SELECT * FROM V_TA_UNIDAD  with(nolock) ");
    unidad.tabla = QStringLiteral("V_TA_UNIDAD");
    // The comparison uses the trimmed expression while columna names the bare column, so recortada
    // goes with it.
    unidad.expresion = QStringLiteral("LTRIM(RTRIM(IDUNIDAD))");
    unidad.columna = QStringLiteral("IDUNIDAD");
    unidad.recortada = true;
    unidad.unica = [](const QString& k) {
        return QStringLiteral("SELECT * FROM V_TA_UNIDAD  with(nolock)  WHERE LTRIM(RTRIM(IDUNIDAD)) =") + Literal(k);
    };
    // A second spelling answered from the same rows: the key 'kg' must serve both the trimmed
    // statement and this plain one.
    unidad.otras << [](const QString& k) { return QStringLiteral("SELECT * FROM V_TA_UNIDAD WHERE IDUNIDAD = ") + Literal(k); };
    // 'UN ' and ' UN' are read together with 'UN' and must not spoil its answer. 'LT' has no row
    // in the table, and that absence is itself kept.
    Verifica({{"SELECT * FROM V_TA_UNIDAD  with(nolock)  WHERE LTRIM(RTRIM(IDUNIDAD)) ='kg'", true},  // case aside
              {"SELECT * FROM V_TA_UNIDAD WHERE IDUNIDAD = 'kg'", true},
              {"SELECT * FROM V_TA_UNIDAD  with(nolock)  WHERE LTRIM(RTRIM(IDUNIDAD)) ='UN'", true},
              // blanks around a key compared with a trimmed value: left to the engine
              {"SELECT * FROM V_TA_UNIDAD  with(nolock)  WHERE LTRIM(RTRIM(IDUNIDAD)) ='UN '", false},
              {"SELECT * FROM V_TA_UNIDAD  with(nolock)  WHERE LTRIM(RTRIM(IDUNIDAD)) =' UN'", false},
              {"SELECT * FROM V_TA_UNIDAD  with(nolock)  WHERE LTRIM(RTRIM(IDUNIDAD)) ='LT'", true}},
             [&] { LeeEnConjunto(*db, unidad, {"UN ", "kg", " UN", "LT", "UN"}); });
}

}  // namespace
