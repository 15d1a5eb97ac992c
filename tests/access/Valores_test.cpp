// Yes and no texts, the date display patterns and exchange rates.
#include <gtest/gtest.h>

#include "access/ModValores.h"
#include "platform/utilidades/Utilidades.h"
#include "common/BaseDePrueba.h"
#include "platform/vb/VB.h"

namespace {

// Two ways of calling are checked: with a named text, which the function may rewrite, and with a
// temporary, where only the answer counts. Both must agree for each row.
TEST(ValorBooleano, Tabla) {
    struct Caso {
        const char* texto;
        bool porDefecto;
        bool esperado;
        // What the caller's own variable holds after the call. Only the empty text is changed, so
        // the other rows repeat their input here.
        const char* textoDespues;
    };
    // A recognized word is paired with the default opposite to its answer, so a pass cannot come
    // from the default. Unrecognized text returns the default: "2" gives false with false and true
    // with true.
    const Caso casos[] = {
        {"si", false, true, "si"},
        {"S", false, true, "S"},
        {"1", false, true, "1"},
        {"-1", false, true, "-1"},
        {"verdadero", false, true, "verdadero"},
        {"True", false, true, "True"},
        {"x", false, false, "x"},
        {"x", true, true, "x"},
        {"", true, false, "0"},      // empty is no whatever the default, and becomes "0"
        {"", false, false, "0"},
        {" ", true, true, " "},      // a missing setting gives the default
        {" ", false, false, " "},
        {" SI", false, false, " SI"},  // not trimmed: callers trim where they must
        {"no", true, false, "no"},
        {"Falso", true, false, "Falso"},
        {"FALSE", true, false, "FALSE"},
        {"n", true, false, "n"},
        {"0", true, false, "0"},
        {"2", false, false, "2"},
        {"2", true, true, "2"},
        {"SIEMPRE", false, false, "SIEMPRE"},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each row, since the call can write to it.
        QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(ValorBooleano(texto, c.porDefecto), c.esperado) << "'" << c.texto << "' " << c.porDefecto;
        EXPECT_EQ(texto, QString::fromUtf8(c.textoDespues)) << "'" << c.texto << "'";
        // A text that is not kept reads the same.
        EXPECT_EQ(ValorBooleano(QString::fromUtf8(c.texto), c.porDefecto), c.esperado) << "'" << c.texto << "'";
    }
}

// In the width loop the expected answer is worked out from the narrowed variant, not from n: 1 <<
// 40 stored in an int becomes 0, so that variant has to answer as the text of 0 does, while the
// qint64 one answers as the full number's text.
TEST(ValorBooleano, Campos) {
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_FALSE(ValorBooleanoCampo(QVariant(), true));   // Null is no
    // A null that carries a type is still a null: the answer is no, even with a default of true.
    EXPECT_FALSE(ValorBooleanoCampo(QVariant(QMetaType::fromType<int>()), true));
    EXPECT_TRUE(ValorBooleanoCampo(QStringLiteral("SI")));
    EXPECT_TRUE(ValorBooleanoCampo(1));
    // The default of true shows that 0 is a no in its own right and not an unrecognized value.
    EXPECT_FALSE(ValorBooleanoCampo(0, true));
    EXPECT_TRUE(ValorBooleanoCampo(true));
    EXPECT_FALSE(ValorBooleanoCampo(false, true));
    // A whole-number field answers as its text does, whatever its width.
    for (const qint64 n : {qint64(-2), qint64(-1), qint64(0), qint64(1), qint64(2), qint64(10), qint64(1) << 40})
        for (const QVariant& v : {QVariant(n), QVariant(int(n)), QVariant::fromValue(short(n)), QVariant::fromValue(long(n)),
                                  QVariant::fromValue(static_cast<signed char>(n))})
            for (const bool porDefecto : {false, true})
                EXPECT_EQ(ValorBooleanoCampo(v, porDefecto), ValorBooleano(Utilidades::ValorCampoTexto(v), porDefecto))
                    << n << " " << v.typeName() << " " << porDefecto;
}

TEST(FormatosDeFecha, PatronesConFormat) {
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    // Day 4 and month 3 differ, so a swapped order would show, and 59 seconds show that the minute
    // is cut, not rounded: 09:05, never 09:06.
    const QDateTime momento(QDate(2026, 3, 4), QTime(9, 5, 59));
    EXPECT_EQ(vb::Format(momento, FmtFechaHora()), QStringLiteral("04/03/26 09:05"));
    EXPECT_EQ(vb::Format(momento, FmtFecha()), QStringLiteral("04/03/26"));
    EXPECT_EQ(vb::Format(momento, FmtHora()), QStringLiteral("09:05"));
}

// Rates: 01/12 and 10/12 at midnight, 14/12 at 08:00 and at 12:00 (after the pinned clock,
// 14/12/2026 10:30:15).
class Cotizacion : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be tested here before any row is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        Fila("2026-12-01 00:00:00", "1", "1000", "1100", "1200", "1300");
        Fila("2026-12-10 00:00:00", "1.5", "1020.25", "1120", "NULL", "0");
        Fila("2026-12-14 08:00:00", "1", "1040.5", "1140", "1240", "1340");
        Fila("2026-12-14 12:00:00", "1", "9999", "9999", "9999", "9999");
        // Forgets what was recorded while loading, so that Construidas() holds just the statements
        // of the test body.
        LimpiaSentencias();
    }
    void Fila(const char* momento, const char* m1, const char* m2, const char* m3, const char* m4, const char* m5) {
        // The rates go in unquoted, which is what lets "NULL" arrive as a database null and not as
        // text.
        Ejecuta(QStringLiteral("INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA1, MONEDA2, MONEDA3, MONEDA4, MONEDA5) "
                               "VALUES ('%1', %2, %3, %4, %5, %6)")
                    .arg(QString::fromUtf8(momento), QString::fromUtf8(m1), QString::fromUtf8(m2),
                         QString::fromUtf8(m3), QString::fromUtf8(m4), QString::fromUtf8(m5)));
    }
    // Dereferences the parse result unchecked, so pass only texts that are valid amounts.
    static Currency M(const char* texto) { return *Currency::DesdeTexto(QString::fromUtf8(texto)); }
};

TEST_F(Cotizacion, Tabla) {
    struct Caso {
        const char* moneda;
        const char* fecha;
        const char* esperado;
    };
    // The row is picked by date alone, and only then is its column read. Currency 5 on 11/12 lands
    // on the row of 10/12, whose rate is 0, and gives 1; it does not go back to the 1300 of 01/12.
    const Caso casos[] = {
        {"2", "10/12/2026", "1020.25"},          // the row of that very moment
        {"1", "10/12/2026", "1.5"},              // currency 1 reads its column on every path
        {"1", "12/12/2026 15:00", "1.5"},        // the latest earlier row
        {"2", "12/12/2026 15:00", "1020.25"},
        {"3", "14/12/2026 09:00", "1140"},
        {" 5 ", "01/12/2026", "1300"},
        {"2", "14/12/2026 12:00", "9999"},
        {"2", "30/11/2026", "1"},                // nothing at or before it
        {"4", "10/12/2026", "1"},                // a Null rate
        {"5", "11/12/2026", "1"},                // a zero rate
        {"7", "10/12/2026", "1"},                // not one of the five currencies
        {"0", "10/12/2026", "1"},
        {"abc", "10/12/2026", "1"},
        {"", "10/12/2026", "1"},
        {"2", "no es fecha", "1"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ObtieneCotizacion(QString::fromUtf8(c.moneda), QString::fromUtf8(c.fecha)), M(c.esperado))
            << "'" << c.moneda << "' " << c.fecha;
    EXPECT_EQ(ObtieneCotizacion(QStringLiteral("2"), QDateTime(QDate(2026, 12, 11), QTime(0, 0))), M("1020.25"));
}

TEST_F(Cotizacion, FechaVaciaEsAhora) {
    // Named variables, because the call hands back the trimmed currency and the moment it used.
    QString moneda = QStringLiteral(" 2 ");
    QString fecha = QStringLiteral("  ");
    // Now is 10:30:15: the rate of 08:00 today, not the one of 12:00 nor yesterday's.
    EXPECT_EQ(ObtieneCotizacion(moneda, fecha), M("1040.5"));
    EXPECT_EQ(moneda, QStringLiteral("2"));
    EXPECT_EQ(vb::CDate(fecha), QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
    // An assertion that stops the test, as the at() calls below need both entries. No row matches
    // 10:30:15 exactly, hence the second lookup.
    ASSERT_EQ(Construidas().size(), 2);
    EXPECT_EQ(Construidas().at(0),
              QStringLiteral("select * from ta_Cotizacion  with(nolock)  where fecha_hora = '2026-12-14 10:30:15'"));
    // A strict < is enough here, since the first statement already tried equality.
    EXPECT_EQ(Construidas().at(1), QStringLiteral("select top 1 * from ta_Cotizacion  with(nolock)  where fecha_hora < "
                                                  "'2026-12-14 10:30:15' order by fecha_hora desc"));
}

TEST_F(Cotizacion, SinLecturaCuandoNoHayQueLeer) {
    QString moneda = QStringLiteral("   ");
    QString fecha;
    EXPECT_EQ(ObtieneCotizacion(moneda, fecha), M("1"));
    EXPECT_EQ(moneda, QString());
    EXPECT_EQ(fecha, QString());  // an empty currency ends before the date is touched
    // Text that cannot be read as a date ends with 1 before any SQL is built from it; the empty
    // list below covers both calls.
    EXPECT_EQ(ObtieneCotizacion(QStringLiteral("2"), QStringLiteral("10/12/2026' OR 1=1 --")), M("1"));
    EXPECT_TRUE(Construidas().isEmpty());
}

TEST_F(Cotizacion, TablaIlegibleDaUno) {
    Ejecuta(QStringLiteral("DROP TABLE TA_COTIZACION"));
    // The answer is queued before the call, because the box appears while the call is running.
    guion->Responde(dlg::vbCancel);
    EXPECT_EQ(ObtieneCotizacion(QStringLiteral("2"), QStringLiteral("10/12/2026")), M("1"));
    EXPECT_EQ(guion->mostrados().size(), 1);  // the data layer's own error box
}

// The demo company's rates load and are read like any others.
class CotizacionDemo : public BaseDePrueba {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, which is where the database gets prepared.
        conDemo = true;
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
};

TEST_F(CotizacionDemo, TasasDeLaEmpresaDeDemostracion) {
    EXPECT_EQ(ObtieneCotizacion(QStringLiteral("2"), QStringLiteral("14/12/2026 10:00")), *Currency::DesdeTexto(QStringLiteral("1042.75")));
    EXPECT_EQ(ObtieneCotizacion(QStringLiteral("3"), QStringLiteral("13/12/2026")), *Currency::DesdeTexto(QStringLiteral("1102.25")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_MONEDAS")).toInt(), 3);
}

}  // namespace
