// Statements of one shape share a translation (and, on the embedded engine, a prepared
// statement): each use gives its own literals' result, refusals stay refusals, hostile values
// stay data, and the caches stay within their bounds.
#include "access/DB_Dll.h"
#include "common/BaseDePrueba.h"

namespace {

// The fixture adds five rows, keyed A to E, in the group DATOS. The expected key lists and the row
// count in the tests depend on exactly these rows, so a row added or changed here changes their
// answers too.
class CacheDeSentencias : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip raised in the base SetUp returns from that function only, so it has to be asked
        // for again here before db is used.
        if (IsSkipped()) return;
        // Each value could be mistaken for something else: a quote inside a name, texts shaped
        // like dates, leading zeros, LIKE wildcards, a number with an exponent. The VALOR lengths
        // matter as well: '0042' has 4 characters, '01/02/2024' 10 and '1/2/24 10:30' 12.
        const char* filas[][3] = {{"A", "o'brien", "1.50"}, {"B", "1/2/24 10:30", "2"}, {"C", "0042", "-3.25"},
                                  {"D", "01/02/2024", "0"},  {"E", "%_[x]", "1e3"}};
        for (const auto& f : filas)
            Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', %1, %2, %3)")
                        .arg(db->SQLValue(QString::fromUtf8(f[0])), db->SQLValue(QString::fromUtf8(f[1])),
                             db->SQLValue(QString::fromUtf8(f[2]))));
    }
    // The condition goes into the WHERE as it stands, so callers quote their own literals. The
    // ORDER BY fixes the order for comparison, and no match gives an empty list.
    QStringList Claves(const QString& condicion) {
        QStringList r;
        Recordset rs = db->gCnn().Execute(QStringLiteral("SELECT CLAVE FROM TA_CONFIGURACION WHERE ") + condicion +
                                          QStringLiteral(" ORDER BY CLAVE"));
        for (; !rs.Eof(); rs.MoveNext()) r << rs.Texto(QStringLiteral("CLAVE"));
        return r;
    }
};

TEST_F(CacheDeSentencias, CadaUsoDaElResultadoDeSusLiterales) {
    struct Caso {
        // Many conditions differ only in a literal, so an answer tied to the first one's value
        // would give A for '0042' instead of C. In the ROUND cases the digit count matters: 0.005
        // to 2 places is 0.01, above 0.001, while to 0 places it would be 0 and the row would be
        // lost.
        const char* condicion;
        const char* claves;
    };
    // One shape after another with other values: each answers for its own.
    const Caso casos[] = {
        {"VALOR = 'o''brien'", "A"},
        {"VALOR = '1/2/24 10:30'", "B"},
        {"VALOR = '0042'", "C"},
        {"VALOR = '01/02/2024'", "D"},
        {"VALOR = '%_[x]'", "E"},
        {"VALOR = 'nadie'", ""},
        {"VALOR = NULL", ""},
        {"VALOR IS NULL", ""},
        {"VALORAUX = '1.50'", "A"},
        {"VALORAUX = '-3.25'", "C"},
        {"VALORAUX = '1e3'", "E"},
        {"VALOR = N'o''brien'", "A"},
        {"VALOR = N'0042'", "C"},
        {"LEN(VALOR) = 4", "C"},
        {"LEN(VALOR) = 10", "D"},
        {"LEN(VALOR) = 12", "B"},
        {"ROUND(0.005, 2) > 0.001 AND CLAVE = 'A'", "A"},
        {"ROUND(0.005, 2) > 0.001 AND CLAVE = 'B'", "B"},
    };
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (const Caso& c : casos)
            EXPECT_EQ(Claves(QString::fromUtf8(c.condicion)).join(u','), QString::fromUtf8(c.claves)) << c.condicion;
    // The second round found every shape kept.
    EXPECT_GT(db->gCnn().Traducciones().Aciertos(), 0);
}

TEST_F(CacheDeSentencias, LoRechazadoSigueRechazado) {
    // True means that the translation was refused. A statement that runs gives false, and so does
    // any other database error, which is why the message is examined.
    auto falla = [&](const QString& sql) {
        try {
            db->gCnn().Execute(sql);
            return false;
        } catch (const ExcepcionBD& e) {
            return e.error.Description.contains(QStringLiteral("No se puede traducir"));
        }
    };
    EXPECT_FALSE(falla(QStringLiteral("SELECT DATEADD('day', 1, GETDATE()) AS X")));
    // Same shape, a part the translator does not know: refused, not answered from the kept one.
    EXPECT_TRUE(falla(QStringLiteral("SELECT DATEADD('fortnight', 1, GETDATE()) AS X")));
    // Asked twice, because the first refusal must not leave behind an entry that the second use
    // would be answered from.
    EXPECT_TRUE(falla(QStringLiteral("SELECT DATEADD('fortnight', 1, GETDATE()) AS X")));
    EXPECT_FALSE(falla(QStringLiteral("SELECT CONVERT(VARCHAR, GETDATE(), 103) AS X")));
    EXPECT_TRUE(falla(QStringLiteral("SELECT CONVERT(VARCHAR, GETDATE(), 131) AS X")));
    EXPECT_FALSE(falla(QStringLiteral("SELECT TOP 100 PERCENT CLAVE FROM TA_CONFIGURACION")));
    // 100 PERCENT is every row and needs no limit, while 10 PERCENT does, so the number itself
    // decides whether the statement is accepted.
    EXPECT_TRUE(falla(QStringLiteral("SELECT TOP 10 PERCENT CLAVE FROM TA_CONFIGURACION")));
}

TEST_F(CacheDeSentencias, ValoresHostilesSonDatos) {
    const QString hostiles[] = {
        QStringLiteral("x'); DROP TABLE TA_CONFIGURACION; --"),
        QStringLiteral("/* comentario */ ' OR 1=1 --"),
        QStringLiteral("; SELECT 1;"),
        QString(10000, QLatin1Char('q')),
        QStringLiteral("日本語のテキスト ñandú Ωμέγα"),
        QStringLiteral("?"),
        QStringLiteral("'?'"),
    };
    // Written as a setting the desk itself adds (a field colour).
    for (const QString& v : hostiles) {
        // Only the current value may be stored, or the lookups below could meet an earlier one.
        // The last value is not deleted, which makes the final count 5 + 1 = 6.
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CFONDO'"));
        ASSERT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CFONDO', ") +
                                           db->SQLValue(v) + QStringLiteral(")")));
        EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'CFONDO'")).toString(), v);
        // Here the value travels as a compared literal, after being written as an inserted one; it
        // must find its own row and no other.
        EXPECT_EQ(Claves(QStringLiteral("VALOR = ") + db->SQLValue(v)), QStringList{QStringLiteral("CFONDO")});
    }
    // Nothing of them ran: every other row is still there.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_CONFIGURACION").toInt(), 6);
}

TEST_F(CacheDeSentencias, LasCachesTienenLimite) {
    const int capacidad = db->gCnn().Traducciones().Capacidad();
    // Shapes that differ in a name: one more than fit.
    for (int i = 0; i <= capacidad + 10; ++i)
        Valor(QStringLiteral("SELECT COUNT(*) AS C%1 FROM TA_CONFIGURACION WHERE CLAVE = 'A'").arg(i));
    // The loop includes its upper end: with a capacity of 100, i runs from 0 to 110, which makes
    // 111 shapes, so at least 11 cannot stay.
    EXPECT_LE(db->gCnn().Traducciones().Formas(), capacidad);
    EXPECT_LE(db->gCnn().SentenciasPreparadas(), 128);
    // And they still answer.
    EXPECT_EQ(Claves(QStringLiteral("CLAVE = 'A'")), QStringList{QStringLiteral("A")});
}

TEST_F(CacheDeSentencias, SoloTextosDeFechaCompletosSonFechas) {
    struct Caso {
        const char* texto;
        const char* fecha;   // ISO of the date read, "" when it stays text
    };
    const Caso casos[] = {
        {"2024-02-01", "2024-02-01T00:00:00.000"},
        {"2024-02-01 10:30", "2024-02-01T10:30:00.000"},
        {"2024-02-01T10:30:15", "2024-02-01T10:30:15.000"},
        {"2024-02-01 10:30:15.5", "2024-02-01T10:30:15.500"},
        {"2024-02-01 10:30:15.123", "2024-02-01T10:30:15.123"},
        {"2024-02-01 10:30:15.1234", ""},
        {"2024-02-01 10:30:15.", ""},
        {"2024-02-01 10:3", ""},
        {"2024-02-01 10:30:1", ""},
        {"2024-2-01", ""},
        {"2024-02-01x", ""},
        {"2024/02/01", ""},
        {"x024-02-01", ""},
        {"2024-13-01", ""},   // the shape of a date, no date: stays text
        {"0042", ""},
    };
    for (const Caso& c : casos) {
        const QVariant v = NormalizaValorLeido(QString::fromUtf8(c.texto));
        // An empty expected date starts with the terminating zero, which selects the branch for
        // values that stay text.
        if (*c.fecha) {
            // The type is asserted first because toDateTime() also parses ISO text, so a value
            // left as a string could pass the next comparison.
            ASSERT_EQ(v.typeId(), QMetaType::QDateTime) << c.texto;
            // The fraction is read as a decimal, so .5 is 500 ms. A UTC time would print a
            // trailing Z and fail here.
            EXPECT_EQ(v.toDateTime().toString(Qt::ISODateWithMs), QString::fromUtf8(c.fecha)) << c.texto;
        } else {
            EXPECT_EQ(v, QVariant(QString::fromUtf8(c.texto))) << c.texto;
        }
    }
    EXPECT_EQ(NormalizaValorLeido(QVariant(42)), QVariant(42));
}

TEST_F(CacheDeSentencias, BuscaLeeElCampoUnaVez) {
    Recordset rs = db->gCnn().Execute(QStringLiteral("SELECT CLAVE, VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE IN ('A', 'C') "
                                                     "ORDER BY CLAVE"));
    // Field names match whatever their case. A null here has to stop the test, since the next line
    // dereferences the result.
    ASSERT_NE(rs.Busca(QStringLiteral("valor")), nullptr);
    EXPECT_EQ(*rs.Busca(QStringLiteral("valor")), QVariant(QStringLiteral("o'brien")));
    EXPECT_EQ(*rs.Busca(QStringLiteral("Clave")), rs.Campo(QStringLiteral("CLAVE")));
    EXPECT_EQ(rs.Busca(QStringLiteral("NO_EXISTE")), nullptr);
    rs.MoveNext();
    EXPECT_EQ(*rs.Busca(QStringLiteral("VALORAUX")), QVariant(QStringLiteral("-3.25")));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // A field that exists still gives null when there is no current row, and also once the
    // recordset is closed.
    EXPECT_EQ(rs.Busca(QStringLiteral("CLAVE")), nullptr);
    rs.Close();
    EXPECT_EQ(rs.Busca(QStringLiteral("CLAVE")), nullptr);
}

TEST_F(CacheDeSentencias, ConexionReabiertaSigueRespondiendo) {
    Conexion& c = db->gCnn();
    // Taken by value before closing, so the same connection can be opened again later.
    const ParametrosConexion p = c.parametros();
    // Run before the close so that its shape has already been used; the same query after reopening
    // must answer from the new connection.
    EXPECT_EQ(Claves(QStringLiteral("CLAVE = 'B'")), QStringList{QStringLiteral("B")});
    c.Close();
    EXPECT_EQ(c.State(), Conexion::adStateClosed);
    EXPECT_THROW(c.Execute(QStringLiteral("SELECT CLAVE FROM TA_CONFIGURACION")), ExcepcionBD);
    c.Open(p);
    EXPECT_EQ(Claves(QStringLiteral("CLAVE = 'B'")), QStringList{QStringLiteral("B")});
    // Closed underneath: refused as closed, never run on a stale handle.
    c.bd().close();
    try {
        c.Execute(QStringLiteral("SELECT CLAVE FROM TA_CONFIGURACION"));
        // Without this line, a statement that ran without throwing would let the test pass.
        ADD_FAILURE() << "ran on a closed connection";
    } catch (const ExcepcionBD& e) {
        EXPECT_EQ(e.error.Number, errbd::kConexionCerrada);
    }
    // Conexion is closed through its own method too before it is opened again.
    c.Close();
    c.Open(p);
    EXPECT_EQ(Claves(QStringLiteral("CLAVE = 'E'")), QStringList{QStringLiteral("E")});
}

}  // namespace
