// The form theme: palettes by style, button tints by kind, the label and frame rules, fonts,
// the "Styles" setting read and forced, the bars' colour style, and the program icon. And the
// bar's icons: fitted, centred, never enlarged, by state, and blank when broken or missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Identidad.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/appearance/ModEstilos.h"

namespace {

using controles::RGB;

// Styles small windows with AplicaEstiloFormulario and reads the result back from the palettes,
// fonts and properties of the controls, with colours as the integers RGB gives. Controls must
// exist before the call, which goes through the children of the window. The Tema fixture resets
// what the theme shares across the program: the current style, the database name, the user and the
// program folder where the settings file lies. The second fixture puts picture files in a
// temporary program folder and asks an action bar which folder and image it picks.
int ColorDe(const QWidget* w, QPalette::ColorRole rol) { return controles::ColorAVB(w->palette().color(rol)); }

class Tema : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        identidad::FijaCarpetaPrograma(carpeta.path());
        identidad::FijaNombreUsuarioSistema(QStringLiteral("ana"));
        // User and database name the sections read for the forms, ANA_EMPRESA followed by Styles,
        // Font or FontSize.
        gDB().gDbName = QStringLiteral("empresa");
        // The current style outlives a window and can be kept when a setting is unusable, so a
        // test must not start with the one left by another.
        ReiniciaEstilos();
        ventana.setObjectName(QStringLiteral("FrmPrueba"));
    }
    void TearDown() override {
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaNombreUsuarioSistema(QString());
        // Drops the shared database object together with the name given to it in SetUp.
        LiberaGDB();
        ReiniciaEstilos();
    }
    // Without a call to this there is no settings file and the theme uses its defaults.
    void Ini(const QByteArray& texto) {
        QFile f(carpeta.filePath(QStringLiteral("tq417mx.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }
    template <class W>
    W* Nuevo(const char* nombre, QWidget* padre = nullptr) {
        // Controls belong to the window unless a parent is named, and are deleted with it.
        auto* w = new W(padre ? padre : &ventana);
        w->setObjectName(QString::fromLatin1(nombre));
        return w;
    }
    QTemporaryDir carpeta;
    QWidget ventana;
};

TEST_F(Tema, OperacionesDeColor) {
    // Each channel moves 55 percent of the way to the second colour. Red goes from 218 toward 46:
    // 218 - 172 * 0.55 = 123.4, so 123. Green gives 187.45 and blue 137.65, so 187 and 138.
    EXPECT_EQ(MezclaColor(RGB(218, 221, 224), RGB(46, 160, 67), 0.55f), RGB(123, 187, 138));
    EXPECT_EQ(MezclaColor(RGB(218, 221, 224), RGB(196, 57, 57), 0.55f), RGB(206, 131, 132));
    // The three halves are 0.5, 1.5 and 2.5, which become 0, 2 and 2.
    EXPECT_EQ(MezclaColor(RGB(0, 0, 0), RGB(1, 3, 5), 0.5f), RGB(0, 2, 2)) << "halves to the even neighbour";
    EXPECT_TRUE(EsColorOscuro(RGB(40, 40, 40)));
    EXPECT_FALSE(EsColorOscuro(RGB(220, 220, 220)));
    // The limit lies at a grey of 140: that one is still light, and one step less in red already
    // makes the colour dark.
    EXPECT_FALSE(EsColorOscuro(RGB(140, 140, 140)));
    EXPECT_TRUE(EsColorOscuro(RGB(139, 140, 140)));
    // Form styles count from 0 and bar styles from 1; any other number falls to bar style 2.
    for (int e = 0; e <= 4; ++e) EXPECT_EQ(TemaDeBarra(e), e + 1);
    for (int e : {-1, 5, 40}) EXPECT_EQ(TemaDeBarra(e), 2);
    EXPECT_EQ(PaletaDeEstilo(0).fondo, RGB(239, 245, 250));
    // In style 1 the second argument picks the dark background that the main window gets; other
    // windows get the light one.
    EXPECT_EQ(PaletaDeEstilo(1, true).fondo, RGB(38, 40, 42));
    EXPECT_EQ(PaletaDeEstilo(1, false).fondo, RGB(205, 208, 211));
    EXPECT_EQ(PaletaDeEstilo(2).caraBoton, RGB(224, 221, 205));
    EXPECT_EQ(PaletaDeEstilo(3).lineasCabecera, RGB(188, 188, 206));
    EXPECT_EQ(PaletaDeEstilo(4).texto, RGB(42, 44, 46));
    // Numbers outside 0 to 4 still return a usable palette.
    EXPECT_EQ(PaletaDeEstilo(9).fondo, RGB(244, 245, 247));
    EXPECT_EQ(PaletaDeEstilo(-1).fondoEntrada, RGB(255, 255, 255));
}

TEST_F(Tema, BotonesTenidosPorLoQueHacen) {
    // Three faces are possible: the plain 218, 221, 224, and the same mixed 55 percent with green
    // or with red. The Cancel property and the default button choose a tint whatever the caption
    // says. A "&" before the first letter does not hide the word, but "Ace&ptar", with the mark
    // inside, stays plain.
    const struct {
        const char* leyenda;
        bool cancel;
        bool defecto;
        int cara;
    } casos[] = {
        {"&Grabar", false, false, RGB(123, 187, 138)},  {"&Cancelar", false, false, RGB(206, 131, 132)},
        {"Buscar", false, false, RGB(218, 221, 224)},   {"Aceptar", true, false, RGB(206, 131, 132)},
        {"Ace&ptar", false, false, RGB(218, 221, 224)}, {"Opciones", false, true, RGB(123, 187, 138)},
        {"Salir", false, false, RGB(206, 131, 132)},    {"Conectar", false, false, RGB(123, 187, 138)},
    };
    // Kept in the order of the table, so the same index finds a button and its expected face.
    QList<QPushButton*> botones;
    for (const auto& c : casos) {
        auto* b = Nuevo<QPushButton>("CmdBoton");
        b->setText(QString::fromLatin1(c.leyenda));
        if (c.cancel) b->setProperty("Cancel", true);
        b->setDefault(c.defecto);
        botones << b;
    }
    // The third argument forces a style, so no settings file is needed.
    AplicaEstiloFormulario(&ventana, true, 4);
    for (int i = 0; i < botones.size(); ++i) {
        EXPECT_EQ(ColorDe(botones[i], QPalette::Button), casos[i].cara) << casos[i].leyenda;
        EXPECT_EQ(ColorDe(botones[i], QPalette::ButtonText), RGB(0, 0, 0)) << casos[i].leyenda;
        EXPECT_EQ(botones[i]->property("Style").toInt(), 1);
    }
    // Without the flat look only the text takes the palette.
    QWidget otra;
    auto* b = new QPushButton(QStringLiteral("&Grabar"), &otra);
    b->setObjectName(QStringLiteral("CmdGrabar"));
    // Taken before styling, because the untouched face depends on the platform.
    const QColor antes = b->palette().color(QPalette::Button);
    AplicaEstiloFormulario(&otra, false, 1);
    EXPECT_EQ(b->palette().color(QPalette::Button), antes);
    EXPECT_EQ(ColorDe(b, QPalette::ButtonText), RGB(0, 0, 0));
    // A dark face takes white text.
    AplicaEstiloFormulario(&otra, true, 1);
    EXPECT_EQ(ColorDe(b, QPalette::ButtonText), RGB(0, 0, 0));
}

TEST_F(Tema, EtiquetasSegunSuColor) {
    auto* comun = Nuevo<QLabel>("LblComun");
    auto* blancaTransparente = Nuevo<QLabel>("LblBlanca");
    auto* blancaSobreOscuro = Nuevo<QLabel>("LblOscuro");
    auto* blancaSobreClaro = Nuevo<QLabel>("LblClaro");
    auto* total = Nuevo<QLabel>("LblTotal");
    // A label without a background colour is made transparent by turning off its automatic fill;
    // the theme treats the two kinds differently.
    auto pinta = [](QLabel* l, int texto, std::optional<int> fondo) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, controles::ColorDeVB(texto));
        if (fondo) p.setColor(QPalette::Window, controles::ColorDeVB(*fondo));
        l->setPalette(p);
        l->setAutoFillBackground(fondo.has_value());
    };
    pinta(blancaTransparente, RGB(255, 255, 255), std::nullopt);
    pinta(blancaSobreOscuro, RGB(255, 255, 255), RGB(40, 40, 40));
    pinta(blancaSobreClaro, RGB(255, 255, 255), RGB(220, 220, 220));
    pinta(total, RGB(255, 0, 0), RGB(0, 0, 255));
    AplicaEstiloFormulario(&ventana, true, 2);
    // A label nobody coloured takes the text colour of style 2 and stays transparent.
    EXPECT_EQ(ColorDe(comun, QPalette::WindowText), RGB(58, 56, 46));
    EXPECT_FALSE(comun->autoFillBackground());
    EXPECT_EQ(ColorDe(blancaTransparente, QPalette::WindowText), RGB(255, 255, 255));
    // White text without a background of its own would vanish on the light window, so the label is
    // given a filled black one.
    EXPECT_EQ(ColorDe(blancaTransparente, QPalette::Window), RGB(0, 0, 0));
    EXPECT_TRUE(blancaTransparente->autoFillBackground());
    EXPECT_EQ(ColorDe(blancaSobreOscuro, QPalette::WindowText), RGB(255, 255, 255));
    // On a light background it is the text that changes: 220 is above the dark limit, so white
    // becomes black. Over 40 it stays white.
    EXPECT_EQ(ColorDe(blancaSobreClaro, QPalette::WindowText), RGB(0, 0, 0));
    // Red on blue comes out with both colours as they were set.
    EXPECT_EQ(ColorDe(total, QPalette::WindowText), RGB(255, 0, 0));
    EXPECT_EQ(ColorDe(total, QPalette::Window), RGB(0, 0, 255));
    EXPECT_EQ(ColorDe(&ventana, QPalette::Window), RGB(242, 241, 225));
}

TEST_F(Tema, MarcosDentroYFueraDeUnaPestana) {
    auto* fuera = Nuevo<QGroupBox>("FraFuera");
    auto* pestanas = Nuevo<QTabWidget>("SSTab1");
    // Created without a parent because addTab takes ownership of the page.
    auto* pagina = new QWidget;
    pestanas->addTab(pagina, QStringLiteral("Uno"));
    auto* dentro = Nuevo<QGroupBox>("FraDentro", pagina);
    auto* casilla = Nuevo<QCheckBox>("ChkDentro", dentro);
    // Sixteen frames deep inside the tab: too deep to count.
    QWidget* padre = pagina;
    // The search for the tab climbs a limited number of parents. With sixteen frames between the
    // check box and the page it ends before reaching the tab, and the box is styled as if it stood
    // outside.
    for (int i = 0; i < 16; ++i) padre = Nuevo<QGroupBox>("FraHondo", padre);
    auto* hondo = Nuevo<QCheckBox>("ChkHondo", padre);
    AplicaEstiloFormulario(&ventana, true, 0);
    // The expected face is asked from the application, since it varies with the platform.
    const int cara = controles::ColorAVB(QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(ColorDe(fuera, QPalette::Window), RGB(239, 245, 250));
    EXPECT_EQ(ColorDe(fuera, QPalette::WindowText), RGB(78, 94, 110));
    // Inside a tab a frame takes the system button colour in place of the theme's background, and
    // so does what stands in it.
    EXPECT_EQ(ColorDe(dentro, QPalette::Window), cara);
    EXPECT_EQ(ColorDe(casilla, QPalette::Window), cara);
    // Only the background follows the tab; the text is still the theme's.
    EXPECT_EQ(ColorDe(casilla, QPalette::WindowText), RGB(34, 48, 62));
    EXPECT_EQ(ColorDe(hondo, QPalette::Window), RGB(239, 245, 250));
    EXPECT_TRUE(EstaEnSSTab(dentro));
    EXPECT_FALSE(EstaEnSSTab(hondo));
    EXPECT_FALSE(EstaEnSSTab(fuera));
}

TEST_F(Tema, CajasFuentesYEstilos) {
    auto* comun = Nuevo<QLineEdit>("TxtComun");
    auto* blanca = Nuevo<QLineEdit>("TxtBlanca");
    QPalette p = blanca->palette();
    // Setting the colour explicitly is what marks the box, even if white is what the platform
    // would show anyway.
    p.setColor(QPalette::Base, Qt::white);
    blanca->setPalette(p);
    auto* marlett = Nuevo<QLabel>("LblMarlett");
    // The font is a set of symbols, so changing its family would turn the glyphs into letters.
    marlett->setFont(QFont(QStringLiteral("Marlett"), 10));
    auto* grande = Nuevo<QLabel>("LblGrande");
    // Fourteen points is kept as a title, family and size. The bold label at 12 points gets the
    // theme's family and size and keeps only its weight.
    grande->setFont(QFont(QStringLiteral("Arial"), 14));
    auto* negrita = Nuevo<QLabel>("LblNegrita");
    QFont f(QStringLiteral("Arial"), 12);
    f.setBold(true);
    negrita->setFont(f);
    auto* combo = Nuevo<QComboBox>("CmbTipo");

    AplicaEstiloFormulario(&ventana);  // no settings file: Segoe UI 9, style 4
    EXPECT_EQ(gEstiloFormulario, 4);
    EXPECT_EQ(ColorDe(comun, QPalette::Base), RGB(255, 255, 255));
    EXPECT_EQ(ColorDe(comun, QPalette::Text), RGB(42, 44, 46));
    EXPECT_EQ(ColorDe(blanca, QPalette::Text), controles::ColorAVB(QPalette().color(QPalette::Text))) << "white keeps its colours";
    EXPECT_EQ(comun->property("BorderStyle").toInt(), 1);
    EXPECT_EQ(marlett->font().family(), "Marlett");
    EXPECT_EQ(grande->font().pointSizeF(), 14);
    EXPECT_EQ(grande->font().family(), "Arial");
    EXPECT_EQ(negrita->font().family(), "Segoe UI");
    EXPECT_EQ(negrita->font().pointSizeF(), 9);
    EXPECT_TRUE(negrita->font().bold());
    EXPECT_EQ(ColorDe(combo, QPalette::Base), RGB(255, 255, 255));

    // Blanks around the font name are dropped, and the size is the number at the start of the
    // text: "10.5 pt" gives 10.5.
    Ini("[ANA_EMPRESAFont]\r\nFont= DejaVu Sans \r\n[ANA_EMPRESAFontSize]\r\nFontSize=10.5 pt\r\n[ANA_EMPRESAStyles]\r\nStyles=2\r\n");
    // Created after the first styling, so it shows the entry colour of style 2, which the older
    // box no longer takes.
    auto* nueva = Nuevo<QLineEdit>("TxtNueva");
    AplicaEstiloFormulario(&ventana);
    EXPECT_EQ(gEstiloFormulario, 2);
    EXPECT_EQ(comun->font().family(), "DejaVu Sans");
    EXPECT_EQ(comun->font().pointSizeF(), 10.5);
    EXPECT_EQ(ColorDe(nueva, QPalette::Base), RGB(255, 255, 244));
    EXPECT_EQ(ColorDe(comun, QPalette::Base), RGB(255, 255, 255)) << "the first theme left it exactly white: kept";
    // A forced style, then the settings file's again.
    AplicaEstiloFormulario(&ventana, true, 3);
    EXPECT_EQ(gEstiloFormulario, 3);
    // -1 ends the forcing and the stored 2 applies again.
    AplicaEstiloFormulario(&ventana, true, -1);
    EXPECT_EQ(gEstiloFormulario, 2);
    // The order counts: 70000 does not fit and leaves the 1 of the case before it, and the empty
    // value then gives 0. Halves go to the even number, so 2.5 is 2 and 3.5 is 4. These are form
    // styles, without the extra one of the bar.
    const struct {
        const char* valor;
        int estilo;
    } estilos[] = {{"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"1", 1}, {"70000", 1}, {"", 0}};
    for (const auto& e : estilos) {
        Ini(QByteArray("[ANA_EMPRESAStyles]\r\nStyles=") + e.valor + "\r\n");
        AplicaEstiloFormulario(&ventana);
        EXPECT_EQ(gEstiloFormulario, e.estilo) << e.valor << " (a number beyond 16 bits keeps the last one)";
    }
}

// A window reused for every document is styled at each load: a second styling leaves every
// control as the first did (colours, fonts and which of them are the control's own), and what
// was changed in between is styled again.
TEST_F(Tema, EstiloOtraVezSobreLaMismaVentana) {
    auto* caja = Nuevo<QLineEdit>("TxtCaja");
    auto* etiqueta = Nuevo<QLabel>("LblEtiqueta");
    auto* marco = Nuevo<QGroupBox>("FraMarco");
    auto* dentro = Nuevo<QCheckBox>("ChkDentro", marco);
    // The resolve masks tell which colours and font attributes the control sets itself and which
    // it inherits, a difference the visible colours can hide. The disabled and inactive groups are
    // recorded because a change in one of them does not show in the active one.
    const auto foto = [&] {
        QStringList f;
        for (QWidget* w : std::initializer_list<QWidget*>{&ventana, caja, etiqueta, marco, dentro})
            f << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(w->objectName())
                     .arg(w->testAttribute(Qt::WA_SetPalette))
                     .arg(w->palette().resolveMask())
                     .arg(w->palette().color(QPalette::Disabled, QPalette::WindowText).name())
                     .arg(w->palette().color(QPalette::Inactive, QPalette::WindowText).name())
                     .arg(w->font().toString())
                     .arg(w->font().resolveMask());
        return f;
    };
    AplicaEstiloFormulario(&ventana);
    const QStringList primera = foto();
    AplicaEstiloFormulario(&ventana);
    EXPECT_EQ(foto(), primera);

    // Recoloured in one group only, given a font of its own, its colours let go: each gets the
    // theme again.
    QPalette p = marco->palette();
    // A check limited to the active group would take this frame for already styled.
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::red);
    marco->setPalette(p);
    // Eleven points is below the size kept for titles, so the label must return to the theme's
    // nine.
    etiqueta->setFont(QFont(QStringLiteral("Segoe UI"), 11));
    dentro->setPalette(QPalette());
    // Confirms that an empty palette really removed the control's own colours; otherwise the
    // comparison after the next styling would prove nothing.
    ASSERT_FALSE(dentro->testAttribute(Qt::WA_SetPalette));
    AplicaEstiloFormulario(&ventana);
    EXPECT_EQ(foto(), primera);
}

TEST_F(Tema, VentanaPrincipalYBarras) {
    auto* bar = new UtilKov(&ventana);
    auto* etiqueta = Nuevo<QLabel>("LblNada");
    const QColor antes = etiqueta->palette().color(QPalette::WindowText);
    // The theme knows the main window by this name. It gives it the dark background and leaves its
    // labels alone, but still passes the style on to the bar.
    ventana.setObjectName(QStringLiteral("FrmMdi"));
    AplicaEstiloFormulario(&ventana, true, 1);
    EXPECT_EQ(ColorDe(&ventana, QPalette::Window), RGB(38, 40, 42));
    EXPECT_EQ(etiqueta->palette().color(QPalette::WindowText), antes);
    // Form style 1 is bar style 2, by the mapping of TemaDeBarra.
    EXPECT_EQ(bar->Estilo(), 2);
    // Under another name the same window is an ordinary form and gets the light background of
    // style 1.
    ventana.setObjectName(QStringLiteral("FrmOtra"));
    AplicaEstiloFormulario(&ventana, true, 1);
    EXPECT_EQ(ColorDe(&ventana, QPalette::Window), RGB(205, 208, 211));
    AplicaEstiloFormulario(&ventana, true, 4);
    EXPECT_EQ(bar->Estilo(), 5);
    EXPECT_EQ(bar->NormalBackColor(), ColoresDeEstilo(5).normal);
}

TEST_F(Tema, IconoDelProgramaYBarrasPlanas) {
    // Setting the global to 0 must replace the 1 that the toolbar holds, so the copy can be seen.
    gFlatToolbars = 0;
    auto* barra = Nuevo<QWidget>("TBarRep1");
    barra->setProperty("StyleBar", 1);
    auto* bar = new UtilKov(&ventana);
    AsignaIconoFormulario(&ventana);
    EXPECT_FALSE(ventana.windowIcon().isNull());
    EXPECT_EQ(barra->property("StyleBar").toInt(), 0);
    // A property that was never there must not be created on the action bar, which is a child of
    // the same window.
    EXPECT_FALSE(bar->property("StyleBar").isValid()) << "the action bar has no StyleBar";
    // The global goes back to 1 for the tests that run after this one.
    gFlatToolbars = 1;
}

class IconosBarra : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        identidad::FijaCarpetaPrograma(carpeta.path());
        controles::FijaTwipsPorPixel(15);
    }
    void TearDown() override {
        identidad::FijaCarpetaPrograma(QString());
        controles::ReiniciaControles();
    }
    // One flat colour per file, so a single pixel tells which picture was loaded.
    void Png(const QString& nombre, int lado, QColor color, const QString& sub = QStringLiteral("img_menu")) {
        QDir(carpeta.path()).mkpath(sub);
        QImage img(lado, lado, QImage::Format_ARGB32);
        img.fill(color);
        ASSERT_TRUE(img.save(carpeta.filePath(sub + QLatin1Char('/') + nombre)));
    }
    QTemporaryDir carpeta;
};

TEST_F(IconosBarra, ArchivosPorEstadoAjustadosYCentrados) {
    Png(QStringLiteral("GRABAR.png"), 64, Qt::red);
    Png(QStringLiteral("GRABAR_over.png"), 64, Qt::blue);
    Png(QStringLiteral("GRABAR_dis.png"), 64, Qt::gray);
    Png(QStringLiteral("CONSULTAR.png"), 16, Qt::green);
    Png(QStringLiteral("cancelar.png"), 30, Qt::yellow);  // another case: found all the same
    QFile roto(carpeta.filePath(QStringLiteral("img_menu/NUEVO.png")));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es un png");
    // Closed before the bar is created, so that the text is on disk when the bar reads the folder.
    roto.close();
    UtilKov bar;
    bar.resize(68, 600);
    EXPECT_EQ(bar.ResolveImageFolder(), carpeta.path() + "\\img_menu\\");
    const int grabar = bar.FindItem(QStringLiteral("GRABAR"));
    QImage i = bar.ImagenIcono(grabar);
    // The 64 pixel picture is reduced to the 42 that the bar allows at this width.
    EXPECT_EQ(i.size(), QSize(42, 42));
    EXPECT_EQ(i.pixelColor(20, 20), QColor(Qt::red));
    // The item under the mouse uses the "_over" file.
    bar.SetHotItem(grabar);
    EXPECT_EQ(bar.ImagenIcono(grabar).pixelColor(20, 20), QColor(Qt::blue));
    // The hot state is removed first, so that the grey picture can only come from the disabled
    // state.
    bar.SetHotItem(-1);
    bar.SetItemEnabled(QStringLiteral("GRABAR"), false);
    EXPECT_EQ(bar.ImagenIcono(grabar).pixelColor(20, 20), QColor(Qt::gray));
    EXPECT_EQ(bar.ImagenIcono(bar.FindItem(QStringLiteral("CONSULTAR"))).size(), QSize(16, 16)) << "never enlarged";
    EXPECT_EQ(bar.ImagenIcono(bar.FindItem(QStringLiteral("CANCELAR"))).size(), QSize(30, 30));
    const int nuevo = bar.FindItem(QStringLiteral("NUEVO"));
    // Having a file is enough to count as its own picture, even when it cannot be decoded. The
    // item then shows nothing and does not fall back on the built-in entry.
    EXPECT_TRUE(bar.Items().Item(nuevo).iconoPropio);
    EXPECT_TRUE(bar.ImagenIcono(nuevo).isNull()) << "a broken picture shows nothing";
    const int borrar = bar.FindItem(QStringLiteral("BORRAR"));
    EXPECT_FALSE(bar.Items().Item(borrar).iconoPropio);
    EXPECT_TRUE(bar.ItemHasIcon(borrar)) << "the built-in entry, blank";
    EXPECT_TRUE(bar.ImagenIcono(borrar).isNull());
    // The picture is drawn centred on its item's surface.
    bar.SetItemEnabled(QStringLiteral("GRABAR"), true);
    bar.show();
    const QImage pantalla = bar.grab().toImage();
    const PartesItem* partes = nullptr;
    // The layout is searched by item index, as its position in the list need not be the same.
    for (const PartesItem& p : bar.Disposicion().items)
        if (p.indice == grabar) partes = &p;
    ASSERT_NE(partes, nullptr);
    // The layout is in twips while the grabbed image is in pixels, so each value is converted.
    const QRect sup(controles::Pixeles(partes->superficie.left()), controles::Pixeles(partes->superficie.top()),
                    controles::Pixeles(partes->superficie.width()), controles::Pixeles(partes->superficie.height()));
    EXPECT_EQ(pantalla.pixelColor(sup.center()), QColor(Qt::red));
}

TEST_F(IconosBarra, OrdenDeLasCarpetas) {
    UtilKov sinNada;
    EXPECT_EQ(sinNada.ResolveImageFolder(), carpeta.path() + "\\") << "the program folder itself";
    // Folders are added from the least preferred to the most, and each new one must win while the
    // others remain. The result is the bar's own folder, then imagenes/img_menu, then
    // images/img_menu, and last the program folder.
    Png(QStringLiteral("GRABAR.png"), 8, Qt::red, QStringLiteral("images/img_menu"));
    EXPECT_EQ(sinNada.ResolveImageFolder(), carpeta.path() + "\\images\\img_menu\\");
    Png(QStringLiteral("GRABAR.png"), 8, Qt::red, QStringLiteral("imagenes/img_menu"));
    EXPECT_EQ(sinNada.ResolveImageFolder(), carpeta.path() + "\\imagenes\\img_menu\\");
    Png(QStringLiteral("GRABAR.png"), 8, Qt::red, QStringLiteral("propia"));
    sinNada.setImageFolder(carpeta.filePath(QStringLiteral("propia")));
    EXPECT_EQ(sinNada.ResolveImageFolder(), carpeta.filePath(QStringLiteral("propia")) + "\\");
    // Setting the folder also loads the pictures again, without another call.
    EXPECT_TRUE(sinNada.Items().Item(sinNada.FindItem(QStringLiteral("GRABAR"))).iconoPropio);
    // A folder that does not exist is passed over, and the search goes on with the next one in the
    // order.
    sinNada.setImageFolder(QStringLiteral("/no/existe"));
    EXPECT_EQ(sinNada.ResolveImageFolder(), carpeta.path() + "\\imagenes\\img_menu\\");
}

}  // namespace
