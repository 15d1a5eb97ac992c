// Amounts, durations, the time-cell mask and configured paths.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "ui/textbox/CajaLineEdit.h"

namespace {

// The two locales swap their marks: Argentina writes 1.234,56 and the United States 1,234.56.
const QLocale kEsAr(QLocale::Spanish, QLocale::Argentina);
const QLocale kEnUs(QLocale::English, QLocale::UnitedStates);

// Pure routines: the locale and the decimals setting pinned, restored afterwards.
class Formatos : public ::testing::Test {
protected:
    // gCantidadDecimales is a global, so its value is kept and fixed at 2. The tables can then
    // expect the same text whatever ran before.
    void SetUp() override {
        vb::FijaLocalePrograma(kEsAr);
        decimalesPrevios_ = gCantidadDecimales;
        gCantidadDecimales = QStringLiteral("2");
    }
    // Also clears the program folder, which the path test sets, so that it doesn't carry over into
    // later tests.
    void TearDown() override {
        gCantidadDecimales = decimalesPrevios_;
        vb::FijaLocalePrograma(kEsAr);
        identidad::FijaCarpetaPrograma(QString());
    }

private:
    QString decimalesPrevios_;
};

// One call to FmtMoneda and its result. The width is passed by reference, so anchoDespues holds
// what it must be after the call.
struct CasoMoneda {
    const char* importe;
    int decimales;
    bool miles;
    int ancho;
    const char* esperado;
    int anchoDespues;
};

void VerificaTabla(const QList<CasoMoneda>& casos) {
    for (const CasoMoneda& c : casos) {
        // A copy, because FmtMoneda may change the width it is given, while the messages below
        // still need the original.
        int ancho = c.ancho;
        const QString r = FmtMoneda(QString::fromUtf8(c.importe), c.decimales, c.miles, ancho);
        EXPECT_EQ(r, QString::fromUtf8(c.esperado))
            << c.importe << " dec " << c.decimales << " miles " << c.miles << " ancho " << c.ancho;
        EXPECT_EQ(ancho, c.anchoDespues) << c.importe << " ancho " << c.ancho;
    }
}

TEST_F(Formatos, FmtMonedaConComaDecimal) {
    // A negative decimals value is a code: -2 shows no decimals and -3 returns the text as it
    // came. Ties go to the even digit, so 2.665 gives 2,66 and 2.675 gives 2,68. The width pads on
    // the left: 12,50 has five characters, so width 10 adds five blanks. Width 40 is lowered to
    // 25, which adds twenty and leaves 25 in the caller's variable. A zero, negative or too small
    // width adds nothing.
    VerificaTabla({
        {"1234567.891", 2, true, 0, "1.234.567,89", 0},
        {"1234567.891", 2, false, 0, "1234567,89", 0},
        {"1234.5", -2, false, 0, "1234", 0},           // ties to the even digit, no separator left
        {"1235.5", -2, false, 0, "1236", 0},
        {"-1234.5", -2, false, 0, "-1234", 0},
        {"2.675", 2, false, 0, "2,68", 0},             // an exact tie, not the double's 2.67499..
        {"2.665", 2, false, 0, "2,66", 0},
        {"1.015", 2, false, 0, "1,02", 0},
        {"-1234.56", 2, true, 0, "-1.234,56", 0},      // the sign before the first digit
        {"-0.004", 2, false, 0, "0,00", 0},            // a zero shows no sign
        {"0.5", 2, false, 0, "0,50", 0},
        {"999999999999.9999", 2, true, 0, "1.000.000.000.000,00", 0},
        {"1234,5", 2, false, 0, "1234,50", 0},         // the regional text of an amount
        {"1.234,56", 2, true, 0, "1.234,56", 0},       // a shown amount reads back
        {"1.23456", 4, false, 0, "1,2346", 0},
        {"1.5", 6, false, 0, "1,500000", 0},
        {"1234.5", 0, false, 0, "1234,50", 0},         // 0: the locale's currency digits
        {"abc", 2, false, 0, "0,00", 0},               // not a number reads as 0
        {"", 2, true, 0, "0,00", 0},
        {"12.5", 2, false, 10, "     12,50", 10},
        {"12.5", 2, false, 40, "                    12,50", 25},
        {"1234.5", 2, true, 3, "1.234,50", 3},         // never cut to the width
        {"12.5", 2, false, -4, "12,50", -4},
        {"abc", -3, true, 40, "abc", 40},              // -3: untouched, width ignored
        {" 1.5 ", -3, false, 0, " 1.5 ", 0},
    });
}

TEST_F(Formatos, FmtMonedaConPuntoDecimal) {
    // Replaces the locale that SetUp fixed. The marks swap, but rounding and padding stay the
    // same: 1234.50 has seven characters, so width 8 adds one blank.
    vb::FijaLocalePrograma(kEnUs);
    VerificaTabla({
        {"1234567.891", 2, true, 0, "1,234,567.89", 0},
        {"1234567.891", 2, false, 0, "1234567.89", 0},
        {"1235.5", -2, true, 0, "1,236", 0},
        {"0.5", 2, false, 0, "0.50", 0},
        {"-1234.56", 2, true, 0, "-1,234.56", 0},
        {"1234.5", 0, false, 8, " 1234.50", 8},
        {"1234.5", -1, false, 0, "1234.50", 0},
    });
}

TEST_F(Formatos, FmtMonedaSinDigitosDeMonedaNoDejaSeparador) {
    vb::FijaLocalePrograma(QLocale(QLocale::Japanese, QLocale::Japan));
    // The yen has no minor digits, so decimals 0, which means the locale's currency digits, shows
    // none here. The ties still go to even: 1234.5 gives 1234 and 1235.5 gives 1236.
    EXPECT_EQ(DigitosMonedaLocale(), 0);
    EXPECT_EQ(FmtMoneda(QStringLiteral("1234.5"), 0, false), QStringLiteral("1234"));
    EXPECT_EQ(FmtMoneda(QStringLiteral("1235.5"), 0, true), QStringLiteral("1,236"));
}

TEST_F(Formatos, FmtMonedaDecimalesConfigurados) {
    struct Caso {
        const char* setting;
        const char* esperado;
    };
    // Without a decimals argument the setting decides. 3 turns 1234.5678 into 1234,568 and 1 into
    // 1234,6. Zero, blank, non-numeric and out of range settings all give the two currency digits
    // of the Argentine locale.
    const Caso casos[] = {
        {"3", "1234,568"},
        {"0", "1234,57"},    // zero: the locale's currency digits
        {" ", "1234,57"},    // a missing setting
        {"", "1234,57"},
        {"abc", "1234,57"},
        {"-5", "1234,57"},   // out of range: the default, not an error
        {"99", "1234,57"},
        {"1", "1234,6"},
    };
    for (const Caso& c : casos) {
        gCantidadDecimales = QString::fromUtf8(c.setting);
        EXPECT_EQ(FmtMoneda(QStringLiteral("1234.5678")), QString::fromUtf8(c.esperado)) << "'" << c.setting << "'";
    }
}

TEST_F(Formatos, FmtMonedaDeUnCurrency) {
    // DesdeTexto returns something that may hold no value, so dereferencing it directly is only
    // right for a text known to parse, as here.
    const Currency c = *Currency::DesdeTexto(QStringLiteral("-98765.4321"));
    EXPECT_EQ(FmtMoneda(c, 2, true), QStringLiteral("-98.765,43"));
    int ancho = 30;
    // With -3 a Currency is written with all its decimals and the locale's mark but no grouping.
    // The width is ignored and the variable stays at 30.
    EXPECT_EQ(FmtMoneda(c, -3, true, ancho), QStringLiteral("-98765,4321"));
    EXPECT_EQ(ancho, 30);
}

// The rounding of an amount as shown agrees with the shown text read back, for every
// decimals choice, ties, signs and the largest amounts, under comma, point and no decimals.
TEST_F(Formatos, ImporteComoSeMuestraEsElTextoLeido) {
    // Includes ties on both signs, a text with more than the four decimals a Currency holds, and
    // the largest amount in both signs.
    const char* importes[] = {"0", "0.005", "0.015", "-0.005", "-0.025", "2.5", "3.5", "-2.5", "1234.5678", "-98765.4321",
                              "0.00005", "99999999.9999", "922337203685477.5807", "-922337203685477.5807"};
    for (const QLocale& locale : {kEsAr, kEnUs, QLocale(QLocale::Japanese, QLocale::Japan)}) {
        vb::FijaLocalePrograma(locale);
        for (const char* configurados : {"2", "", "4", "0", "10"}) {
            // The configured decimals vary along with the explicit ones, so both the rounding and
            // the text must take the same decision from the setting. If only one of them changed
            // its rule, the two sides would differ.
            gCantidadDecimales = QString::fromLatin1(configurados);
            for (const char* texto : importes) {
                const Currency c = *Currency::DesdeTexto(QString::fromLatin1(texto));
                for (int decimales : {-1, 0, -2, -3, 1, 2, 3, 4, 6})
                    EXPECT_EQ(ImporteComoSeMuestra(c, decimales), Utilidades::ValorMoneda(FmtMoneda(c, decimales)))
                        << texto << " dec " << decimales << " cfg '" << configurados << "' " << locale.name().toStdString();
            }
        }
    }
}

// An amount is shown as its mask formats it, for every number of decimals, grouped or not,
// under locales with other decimal and group marks.
TEST_F(Formatos, FmtMonedaEsLaMascaraDelImporte) {
    // The last amount is the lowest a 64-bit count of ten-thousandths can hold. It has no positive
    // counterpart, so a formatter that simply negates it to drop the sign would overflow.
    const char* importes[] = {"0", "0.0001", "-0.0001", "0.005", "-0.005", "0.5", "-0.5", "1", "-1", "12.3456", "999.995",
                              "-999.995", "1000", "-1000", "123456.78", "1234567.8901", "-1234567.8901", "99999999.9999",
                              "922337203685477.5807", "-922337203685477.5807", "-922337203685477.5808"};
    for (const QLocale& locale : {kEsAr, kEnUs, QLocale(QLocale::French, QLocale::France), QLocale(QLocale::German, QLocale::Switzerland)}) {
        vb::FijaLocalePrograma(locale);
        for (const char* texto : importes) {
            const Currency c = *Currency::DesdeTexto(QString::fromLatin1(texto));
            // Goes past the four decimals a Currency stores, so the remaining places must be
            // filled with zeros.
            for (int decimales = 1; decimales <= 10; ++decimales)
                for (bool miles : {false, true}) {
                    // For two decimals with grouping the mask is "###,###,###,###0.00". The amount
                    // goes through Redondea before it reaches Format, so ties are settled by
                    // Currency's own rule and the mask only lays out the digits.
                    const QString mascara = (miles ? QStringLiteral("###,###,###,###0.") : QStringLiteral("############0.")) +
                                            QString(decimales, QLatin1Char('0'));
                    EXPECT_EQ(FmtMoneda(c, decimales, miles), vb::Format(QVariant::fromValue(c.Redondea(decimales)), mascara))
                        << texto << " dec " << decimales << " miles " << miles << " " << locale.name().toStdString();
                }
            // No decimals: the mask's trailing mark is not shown.
            QString entero = vb::Format(QVariant::fromValue(c.Redondea(0)), QStringLiteral("###,###,###,###0."));
            // The mask ends in its decimal point, so under the Argentine locale 1000 comes out as
            // "1.000," and the last character has to go before comparing with FmtMoneda.
            entero.chop(1);
            EXPECT_EQ(FmtMoneda(c, -2, true), entero) << texto << " " << locale.name().toStdString();
        }
    }
}

TEST_F(Formatos, FmtMonedaDecimalesNegativosInvalidos) {
    // Takes the place of the user: it answers the error dialogs with the queued replies and
    // records each one shown.
    dlg::Guion guion;
    guion.Responde(dlg::vbAbort);
    // -4 is below the last valid code and raises error 5. Abort ends the call with an empty text.
    EXPECT_EQ(FmtMoneda(QStringLiteral("1234.5"), -4, true), QString());
    ASSERT_EQ(guion.mostrados().size(), 1);
    EXPECT_TRUE(guion.mostrados().at(0).texto.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (5)")));
    EXPECT_TRUE(guion.mostrados().at(0).titulo.contains(QStringLiteral("FmtMoneda")));

    // Retry asks again; Ignore goes on without decimals.
    guion.Responde(dlg::vbRetry).Responde(dlg::vbIgnore);
    // Retry runs into the same error and shows a second dialog, which Ignore answers. The amount
    // is then shown without decimals, and the tie 1234.5 goes to 1.234.
    EXPECT_EQ(FmtMoneda(QStringLiteral("1234.5"), -7, true), QStringLiteral("1.234"));
    // One dialog from the first call plus two from this one.
    EXPECT_EQ(guion.mostrados().size(), 3);
    EXPECT_EQ(guion.faltantes(), 0);
}

TEST_F(Formatos, ConvierteHoraMinutos) {
    struct Caso {
        const char* hora;
        const char* horas;
        const char* minutos;
        bool simple;
        double esperado;
    };
    // The result is in minutes: "25:30" is 25 * 60 + 30 = 1530, and "1.5" without a colon is
    // decimal hours, 90. In the simple reading "1,5" stops at the comma and leaves one hour, 60.
    // In the full reading a blank text falls back to the separate hours and minutes, so "2" and
    // "15" give 135; the placeholders "HHHH" and "MM" count as 0.
    const Caso casos[] = {
        {"25:30", "HHHH", "MM", true, 1530},
        {"1.5", "HHHH", "MM", true, 90},
        {"", "HHHH", "MM", true, 0},
        {" 8 : 30", "HHHH", "MM", true, 510},
        {"abc", "HHHH", "MM", true, 0},
        {"2:15:40", "HHHH", "MM", true, 135},   // after the first ":" the reading stops at ":"
        {"1,5", "HHHH", "MM", true, 60},        // "." is the only decimal mark
        {"8:30", "HHHH", "MM", false, 510},
        {"14/12/2026", "HHHH", "MM", false, 0}, // a date alone has no time
        {"14/12/2026 09:45", "HHHH", "MM", false, 585},
        {"25:30", "HHHH", "MM", false, 1530},   // not a time of day: read as hours and minutes
        {"", "HHHH", "MM", false, 0},
        {"  ", "2", "15", false, 135},
        {"", "0", "0", false, 0},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(ConvierteHoraMinutos(QString::fromUtf8(c.hora), QString::fromUtf8(c.horas),
                                              QString::fromUtf8(c.minutos), c.simple),
                         c.esperado)
            << "'" << c.hora << "' simple " << c.simple;
}

TEST_F(Formatos, FormateaHoraMinutosConDosPuntos) {
    struct Caso {
        double minutos;
        const char* esperado;
        int horas;
        int resto;
    };
    // Minutes are rounded before they are split, so 59.5 becomes 60 and shows as 01:00 rather than
    // 00:60. Hours are not limited to a day: 6000 minutes give 100:00.
    const Caso casos[] = {
        {90, "01:30", 1, 30}, {6000, "100:00", 100, 0}, {0, "00:00", 0, 0}, {5, "00:05", 0, 5}, {59.5, "01:00", 1, 0},
    };
    for (const QLocale& locale : {kEsAr, kEnUs}) {
        vb::FijaLocalePrograma(locale);
        for (const Caso& c : casos) {
            // -1 can't be a result, so the checks below show that both outputs were written.
            int horas = -1, resto = -1;
            EXPECT_EQ(FormateaHoraMinutos(c.minutos, horas, resto, true), QString::fromUtf8(c.esperado))
                << c.minutos << " " << locale.name().toStdString();
            EXPECT_EQ(horas, c.horas) << c.minutos;
            EXPECT_EQ(resto, c.resto) << c.minutos;
        }
    }
}

TEST_F(Formatos, ConvierteHoraMinutosConLocaleDePunto) {
    vb::FijaLocalePrograma(kEnUs);
    const QString h = QStringLiteral("HHHH"), m = QStringLiteral("MM");
    EXPECT_DOUBLE_EQ(ConvierteHoraMinutos(QStringLiteral("1.5"), h, m, true), 90);
    EXPECT_DOUBLE_EQ(ConvierteHoraMinutos(QStringLiteral("25:30"), h, m, true), 1530);
    EXPECT_DOUBLE_EQ(ConvierteHoraMinutos(QStringLiteral("8:30"), h, m, false), 510);
    // The full reading accepts a time with PM: 20 * 60 + 30 = 1230. The date in the next line has
    // its month first, as this locale expects, and no time, so it gives 0.
    EXPECT_DOUBLE_EQ(ConvierteHoraMinutos(QStringLiteral("8:30 PM"), h, m, false), 1230);
    EXPECT_DOUBLE_EQ(ConvierteHoraMinutos(QStringLiteral("12/14/2026"), h, m, false), 0);
    EXPECT_DOUBLE_EQ(ConvierteHoraMinutos(QStringLiteral("1.5"), h, m, false), 90);
}

// One key press on the time cell: text, key and selection before and after. The key is passed by
// reference, and 0 afterwards means it was consumed.
struct CasoMascara {
    const char* texto;
    int tecla;
    const char* esperado;
    int teclaDespues;
    int inicioSeleccion;  // -1: nothing selected
    int maxLength;        // 0: no limit
};

TEST_F(Formatos, MascaraHora) {
    // Only the space bar completes the time; with any other key tried here, text and key stay as
    // they were. "8" becomes "08:00" and "830" becomes "830:00", while "8:75" and "12:123" keep
    // their hours and get 00 minutes. The new minutes are left selected so that typing replaces
    // them, which puts the selection just after the colon: position 4 in "830:00". Where checked,
    // the length limit is two more than the text, 5 + 2 = 7 or 6 + 2 = 8.
    const CasoMascara casos[] = {
        {"8:75", ' ', "8:00", 0, 2, 0},
        {"12:123", ' ', "12:00", 0, 3, 0},
        {"8:60", ' ', "8:60", 0, -1, 0},
        {"", ' ', "00:00", 0, 3, 7},
        {"8", ' ', "08:00", 0, 3, 7},
        {" 8 ", ' ', "08:00", 0, 3, 7},
        {"830", ' ', "830:00", 0, 4, 8},
        {"abc", ' ', "00:00", 0, 3, 7},
        {"8:75", 'a', "8:75", 'a', -1, 0},
        {"8", 13, "8", 13, -1, 0},
    };
    for (const CasoMascara& c : casos) {
        QLineEdit caja;
        caja.setText(QString::fromUtf8(c.texto));
        // QLineEdit cuts a text to its limit, so with a limit of 3 "830:00" can appear only if
        // MascaraHora raises the limit before it sets the text.
        caja.setMaxLength(c.maxLength == 8 ? 3 : 32767);  // a tight limit must not cut the result
        // Starts without a selection, so any selection found afterwards was made by the call.
        caja.deselect();
        int tecla = c.tecla;
        MascaraHora(caja, tecla);
        EXPECT_EQ(caja.text(), QString::fromUtf8(c.esperado)) << "'" << c.texto << "'";
        EXPECT_EQ(tecla, c.teclaDespues) << "'" << c.texto << "'";
        if (c.inicioSeleccion < 0) {
            EXPECT_FALSE(caja.hasSelectedText()) << "'" << c.texto << "'";
        } else {
            EXPECT_EQ(caja.selectionStart(), c.inicioSeleccion) << "'" << c.texto << "'";
            EXPECT_EQ(caja.selectedText(), QStringLiteral("00")) << "'" << c.texto << "'";
        }
        if (c.maxLength > 0) EXPECT_EQ(caja.maxLength(), c.maxLength) << "'" << c.texto << "'";
    }
}

TEST_F(Formatos, ResuelveRutaRelativa) {
    // A fixed folder makes the results independent of where the test program is installed.
    identidad::FijaCarpetaPrograma(QStringLiteral("/opt/zelquor"));
    struct Caso {
        const char* ruta;
        const char* esperado;
    };
    // Backslashes become slashes, and a last part without a dot counts as a folder and gets a
    // closing slash. One leading backslash is still relative to the program folder, but a leading
    // slash, a drive or a double backslash is kept as a full path. The two-letter "ab" resolves to
    // an empty text.
    const Caso casos[] = {
        {"logo.jpg", "/opt/zelquor/logo.jpg"},
        {"Imagenes", "/opt/zelquor/Imagenes/"},
        {"Imagenes\\Logos\\", "/opt/zelquor/Imagenes/Logos/"},
        {".\\imagenes", "/opt/zelquor/./imagenes/"},   // a first "." in front: still a folder
        {"\\imagenes", "/opt/zelquor/imagenes/"},
        {"C:\\Imagenes", "C:/Imagenes/"},              // a drive: nothing before it
        {"C:\\Imagenes\\logo.jpg", "C:/Imagenes/logo.jpg"},
        {"\\\\srv\\img\\logo.jpg", "//srv/img/logo.jpg"},
        {"\\\\srv\\img", "//srv/img/"},
        {"/var/imagenes", "/var/imagenes/"},
        {"Fotos.v2", "/opt/zelquor/Fotos.v2"},         // a dotted folder is taken for a file
        {"ab", ""},
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ResuelveRutaRelativa(QString::fromUtf8(c.ruta)), QString::fromUtf8(c.esperado)) << c.ruta;
}

// The separator of shown durations comes from the settings.
class FormatosConBase : public BaseDePrueba {};

TEST_F(FormatosConBase, FormateaHoraMinutosConSeparadorConfigurado) {
    struct Caso {
        const char* separador;  // nullptr: no setting
        double minutos;
        const char* esperado;
        int horasDespues;
    };
    // A missing or blank setting falls back to the colon. A point switches to decimal hours with
    // no leading zero: 90 / 60 gives 1.50, and 30 / 60 gives .50.
    const Caso casos[] = {
        {nullptr, 90, "01:30", 1},
        {"h", 90, "01h30", 1},
        {" ", 90, "01:30", 1},
        {".", 90, "1.50", -1},   // decimal hours leave the outputs alone
        {".", 30, ".50", -1},
        {".", 0, ".00", -1},
        {".", 6000, "100.00", -1},
    };
    for (const Caso& c : casos) {
        // Removes the row of the previous case, so the nullptr case really runs without a setting
        // and the others have one row.
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'SEPARADORHORA'"));
        if (c.separador)
            Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', "
                                   "'SEPARADORHORA', '%1', '')")
                        .arg(QString::fromUtf8(c.separador)));
        // With decimal hours the outputs are not written, so -1 must still be there after the
        // call.
        int horas = -1, resto = -1;
        EXPECT_EQ(FormateaHoraMinutos(c.minutos, horas, resto), QString::fromUtf8(c.esperado))
            << (c.separador ? c.separador : "(none)") << " " << c.minutos;
        EXPECT_EQ(horas, c.horasDespues) << (c.separador ? c.separador : "(none)") << " " << c.minutos;
        // The colon flag wins over the setting.
        EXPECT_EQ(FormateaHoraMinutos(90, true), QStringLiteral("01:30"));
    }
    // The decimal hours keep "." whatever the locale.
    vb::FijaLocalePrograma(kEnUs);
    // Relies on the last case having left the point as the separator; if a case with another
    // separator is added at the end of the table, this line fails.
    EXPECT_EQ(FormateaHoraMinutos(90), QStringLiteral("1.50"));
}

}  // namespace
