// Window state files: records byte for byte, the round trip of each control kind, the
// placement kept on the screen, and files that are short, unknown or refused.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "common/BaseDePrueba.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"
#include "ui/formstate/EstadoControles.h"
#include "ui/formstate/ModParametrosForm.h"

namespace {

// Saves and restores the state of a small window and compares the file byte by byte. This helper
// builds one record and is used both ways: as the expected content after GrabaParametrosForm, and
// as input written with EscribeArchivo before RecuperaParametrosForm. The fixture fixes the data
// folder, the scale and the screen size, so positions in twips come out the same on any machine.
// Controls are created in a fixed order, and their records follow it, with the four placement
// records last.
QByteArray RegistroEsperado(const QString& nombre, const QString& valor) {
    // The cut is made after the conversion to one byte per character, so an accented letter takes
    // one place. A record has 25 bytes of name, 254 of value and the line end: 281.
    QByteArray r = ACp1252(nombre).left(25);
    r += QByteArray(25 - r.size(), ' ');
    QByteArray v = ACp1252(valor).left(254);
    v += QByteArray(254 - v.size(), ' ');
    return r + v + "\r\n";
}

class ParametrosForm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        identidad::FijaCarpetaDatos(carpeta.path());
        vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
        // At 15 twips per pixel the window at (100, 50) is stored as Left 1500 and Top 750, and
        // the screen set next measures 1280 by 960 pixels.
        controles::FijaTwipsPorPixel(15);
        controles::FijaPantallaTwips(QSize(19200, 14400));
        // The object name is also the file name, FrmPrueba.PRM.
        ventana.setObjectName(QStringLiteral("FrmPrueba"));
        txt0 = Nuevo<QLineEdit>("txtFields", 0);
        txt3 = Nuevo<QLineEdit>("txtFields", 3);
        // Its 35 characters do not fit in the 25 of a record, so the name is stored cut.
        largo = Nuevo<QLineEdit>("TxtNombreMuyLargoDeMasDeVeinticinco");
        chk = Nuevo<QCheckBox>("ChkMarca");
        // Name and index are joined without a separator: "Opt" with 11 and "Opt1" with 1 both
        // become "Opt11". The pair is here to show what that collision does.
        opt11 = Nuevo<QRadioButton>("Opt", 11);
        opt1 = Nuevo<QRadioButton>("Opt1", 1);
        cmb = Nuevo<QComboBox>("CmbTC");
        // Five entries, so the valid indexes are 0 to 4.
        cmb->addItems({"FC", "NC", "ND", "RM", "PR"});
        etiqueta = Nuevo<QLabel>("LblNoSeGuarda");
        ventana.move(100, 50);
        ventana.resize(400, 300);
    }
    void TearDown() override {
        identidad::FijaCarpetaDatos(QString());
        // Puts the program-wide scale and screen size back for the tests that follow.
        controles::ReiniciaControles();
    }
    template <class W>
    W* Nuevo(const char* nombre, int indice = -1) {
        auto* w = new W(&ventana);
        w->setObjectName(QString::fromLatin1(nombre));
        // Index 0 is a real index and appears in the stored name ("txtFields0"); only a negative
        // one means the control has none.
        if (indice >= 0) controles::FijaIndice(w, indice);
        return w;
    }
    // A missing file and an empty one both read as an empty array, so a test that must tell them
    // apart asks QFile::exists too.
    QByteArray Archivo(const QString& sufijo = QString()) {
        QFile f(ArchivoParametrosForm(&ventana, sufijo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void EscribeArchivo(const QByteArray& b, const QString& sufijo = QString()) {
        QFile f(ArchivoParametrosForm(&ventana, sufijo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }

    QTemporaryDir carpeta;
    QWidget ventana;
    QLineEdit *txt0, *txt3, *largo;
    QCheckBox* chk;
    QRadioButton *opt11, *opt1;
    QComboBox* cmb;
    QLabel* etiqueta;
};

TEST_F(ParametrosForm, RegistrosExactos) {
    txt0->setText(QStringLiteral("  abc  "));
    txt3->setText(QString(300, QLatin1Char('x')));
    largo->setText(QStringLiteral("año"));
    chk->setChecked(true);
    opt11->setChecked(true);
    cmb->setCurrentIndex(2);
    GrabaParametrosForm(&ventana);
    EXPECT_TRUE(ArchivoParametrosForm(&ventana, QString()).endsWith(QStringLiteral("/FrmPrueba.PRM")));
    // Seven controls and four placement values make eleven records; the label leaves none. Blanks
    // are saved as typed, check boxes as a number, option buttons as a word and the combo as its
    // index.
    const QByteArray esperado = RegistroEsperado("txtFields0", "  abc  ") + RegistroEsperado("txtFields3", QString(300, 'x')) +
                                RegistroEsperado("TxtNombreMuyLargoDeMasDeVeinticinco", QStringLiteral("año")) +
                                RegistroEsperado("ChkMarca", "1") + RegistroEsperado("Opt11", "Verdadero") +
                                RegistroEsperado("Opt11", "Falso") + RegistroEsperado("CmbTC", "2") +
                                RegistroEsperado("Top", "750") + RegistroEsperado("Left", "1500") +
                                RegistroEsperado("Width", "6000") + RegistroEsperado("Height", "4500");
    const QByteArray hecho = Archivo();
    EXPECT_EQ(hecho.size(), 11 * 281);
    EXPECT_EQ(hecho, esperado);
    // Third record, past its 25 bytes of name, second byte of "año".
    EXPECT_EQ(static_cast<unsigned char>(hecho.at(2 * 281 + 25 + 1)), 0xF1);  // ñ in one byte

    // A suffix keeps another file, without the placement.
    GrabaParametrosForm(&ventana, QStringLiteral("_2"));
    // Seven records only, one for each control.
    EXPECT_EQ(Archivo(QStringLiteral("_2")).size(), 7 * 281);
}

TEST_F(ParametrosForm, IdaYVuelta) {
    txt0->setText(QStringLiteral("  abc  "));
    txt3->setText(QString(300, QLatin1Char('x')));
    largo->setText(QStringLiteral("cortado"));
    chk->setChecked(true);
    opt1->setChecked(true);
    cmb->setCurrentIndex(3);
    GrabaParametrosForm(&ventana);
    // Everything is changed to something else first, so a value found later can only have come
    // from the file.
    txt0->clear();
    txt3->clear();
    largo->clear();
    chk->setChecked(false);
    estado::FijaOpcion(opt11, true);
    cmb->setCurrentIndex(0);
    ventana.move(0, 0);
    ventana.resize(200, 200);
    RecuperaParametrosForm(&ventana);
    // Outer blanks reach the file but are trimmed on reading, since they cannot be told from the
    // padding.
    EXPECT_EQ(txt0->text(), "abc");
    EXPECT_EQ(txt3->text(), QString(254, QLatin1Char('x')));
    EXPECT_EQ(largo->text(), "") << "saved under a cut name, never found again";
    EXPECT_TRUE(chk->isChecked());
    EXPECT_FALSE(opt11->isChecked()) << "Opt11 comes first and both are stored as Opt11";
    // The "Verdadero" saved for this button reaches neither of the two: both end unchosen, as the
    // first "Opt11" record says.
    EXPECT_FALSE(opt1->isChecked());
    EXPECT_EQ(cmb->currentIndex(), 3);
    EXPECT_EQ(ventana.pos(), QPoint(100, 50));
    EXPECT_EQ(ventana.size(), QSize(400, 300));

    // Only the named control, but the placement every time.
    txt0->setText(QStringLiteral("otro"));
    chk->setChecked(false);
    ventana.move(5, 5);
    // The control name is compared without regard to case.
    RecuperaParametrosForm(&ventana, QString(), QStringLiteral("CHKMARCA"));
    EXPECT_EQ(txt0->text(), "otro");
    EXPECT_TRUE(chk->isChecked());
    EXPECT_EQ(ventana.pos(), QPoint(100, 50));
}

TEST_F(ParametrosForm, BotonesDeOpcionPorSuTexto) {
    const struct {
        const char* valor;
        bool elegido;
    } casos[] = {{"Falso", false}, {"FALSE", false}, {"0", false}, {"", false}, {"n", false},
                 {"True", true},   {"Verdadero", true}, {"-1", true}, {"cualquiera", true}};
    auto* solo = Nuevo<QRadioButton>("OptSolo");
    for (const auto& c : casos) {
        EscribeArchivo(RegistroEsperado("OptSolo", c.valor));
        // Starts from the opposite state, so each case needs a real change. Qt ignores
        // setChecked(false) on the chosen button of an exclusive group, hence the helper.
        estado::FijaOpcion(solo, !c.elegido);
        RecuperaParametrosForm(&ventana, QStringLiteral(""), QStringLiteral("optsolo"));
        EXPECT_EQ(solo->isChecked(), c.elegido) << c.valor;
    }
}

TEST_F(ParametrosForm, LaVentanaQuedaEnLaPantalla) {
    // The size is limited to the screen first. 25000 by 20000 twips becomes 1280 by 960 pixels,
    // which leaves no room for any corner but (0, 0).
    EscribeArchivo(RegistroEsperado("Top", "-300") + RegistroEsperado("Left", "30000") + RegistroEsperado("Width", "25000") +
                   RegistroEsperado("Height", "20000"));
    RecuperaParametrosForm(&ventana);
    EXPECT_EQ(ventana.pos(), QPoint(0, 0));
    EXPECT_EQ(ventana.size(), QSize(19200 / 15, 14400 / 15));

    // A Top of 15000 lies below the 14400 of the screen and goes back to 0, not to the lowest
    // place that would fit. The 3000 of each side is 200 pixels and stays.
    EscribeArchivo(RegistroEsperado("Top", "15000") + RegistroEsperado("Left", "-5") + RegistroEsperado("Width", "3000") +
                   RegistroEsperado("Height", "3000"));
    RecuperaParametrosForm(&ventana);
    EXPECT_EQ(ventana.pos(), QPoint(0, 0));
    EXPECT_EQ(ventana.size(), QSize(200, 200));

    // A fixed dialog takes back its position and keeps its size.
    QWidget dialogo;
    // The same object name as the window, so it reads the same file.
    dialogo.setObjectName(QStringLiteral("FrmPrueba"));
    dialogo.setFixedSize(300, 150);
    EscribeArchivo(RegistroEsperado("Top", "1500") + RegistroEsperado("Left", "3000") + RegistroEsperado("Width", "9000") +
                   RegistroEsperado("Height", "9000"));
    RecuperaParametrosForm(&dialogo);
    // 3000 and 1500 twips are 200 and 100 pixels; the 600 by 600 pixels stored as size are not
    // applied.
    EXPECT_EQ(dialogo.pos(), QPoint(200, 100));
    EXPECT_EQ(dialogo.size(), QSize(300, 150));
}

TEST_F(ParametrosForm, SinArchivoLoCreaVacioYAjustaLaVentana) {
    // Both coordinates are off the screen, 5000 pixels being 75000 twips. The window is corrected
    // even though there is nothing to read.
    ventana.move(-40, 5000);
    txt0->setText(QStringLiteral("queda"));
    ASSERT_FALSE(QFile::exists(ArchivoParametrosForm(&ventana, QString())));
    RecuperaParametrosForm(&ventana);
    EXPECT_TRUE(QFile::exists(ArchivoParametrosForm(&ventana, QString())));
    EXPECT_EQ(Archivo().size(), 0);
    EXPECT_EQ(txt0->text(), "queda");
    EXPECT_EQ(ventana.pos(), QPoint(0, 0));
}

TEST_F(ParametrosForm, RegistrosCortosDesconocidosYRechazados) {
    // A list index beyond the entries is refused: that control is skipped and the rest go on.
    const QByteArray b = RegistroEsperado("Desconocido", "1") + RegistroEsperado("CmbTC", "7") +
                         RegistroEsperado("ChkMarca", "5") + RegistroEsperado("txtFields3", "sigue") +
                         RegistroEsperado("Left", "3000") + RegistroEsperado("ChkMarca", "1").left(100);
    EscribeArchivo(b);
    // A valid entry other than the first, so a refused 7 that reset the list to 0 or -1 would be
    // seen.
    cmb->setCurrentIndex(1);
    chk->setChecked(true);
    RecuperaParametrosForm(&ventana);
    EXPECT_EQ(cmb->currentIndex(), 1);
    EXPECT_TRUE(chk->isChecked()) << "5 is no check-box state";
    // This record stands after the refused ones and is still applied.
    EXPECT_EQ(txt3->text(), "sigue");
    EXPECT_EQ(ventana.x(), 200);
    // A file of nothing but a short record reads as empty.
    EscribeArchivo(QByteArray("txtFields3   corto"));
    RecuperaParametrosForm(&ventana);
    // The text left by the previous file proves that "corto" was not taken from an incomplete
    // record.
    EXPECT_EQ(txt3->text(), "sigue");
}

}  // namespace
