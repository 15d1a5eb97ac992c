// The side action bar: its items as a table, its layout as rectangles in twips, its colour
// operations, the words its clicks and keys raise, its properties and kept values.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/controles/Controles.h"
#include "platform/utilidades/Identidad.h"
#include "ui/actionbar/DisposicionBarra.h"
#include "ui/actionbar/EstilosBarra.h"
#include "ui/actionbar/ItemsBarra.h"
#include "ui/actionbar/UtilKov.h"

namespace {

using controles::RGB;

// Each character 100 twips wide, lines 200 high.
MedidorTexto MedidorFijo() {
    // Fixed measures keep the expected rectangles independent of the installed fonts: a caption of
    // 9 characters is 900 twips wide on any machine.
    MedidorTexto m;
    m.ancho = [](const QString& t) { return 100.0 * t.size(); };
    m.altoLinea = 200;
    return m;
}

// The tags come back in table order, so one comparison checks both which items are visible and
// their sequence.
QStringList Visibles(const ItemsBarra& items) {
    QStringList r;
    for (int i = 0; i < items.Cantidad(); ++i)
        if (items.Item(i).visible) r << items.Item(i).tag;
    return r;
}

TEST(ItemsBarra, ConjuntoPorDefectoYCapacidad) {
    ItemsBarra items;
    items.LoadDefaultItems();
    ASSERT_EQ(items.Cantidad(), 19);
    // Capacity is the highest index, not a number of slots: 19 items fill 0 to 18. Growth doubles
    // the slots, 19 to 38 to 76, which reads as 18, 37 and 75.
    EXPECT_EQ(items.Capacidad(), 18);
    EXPECT_EQ(Visibles(items), (QStringList{"NUEVO", "BORRAR", "REPORTE", "CONSULTAR", "CANCELAR", "GRABAR", "CERRAR"}));
    EXPECT_EQ(items.Item(11).tag, "CAJERO");
    EXPECT_EQ(items.Item(11).caption, "Caja");
    EXPECT_EQ(items.Item(14).caption, "Procesar con I.A.");
    EXPECT_EQ(items.Item(2).tooltip, "Abrir reportes / impresiones");
    EXPECT_EQ(items.Item(18).tag, "AJUSTES");
    // The search trims the word and ignores its case; a blank or unknown word gives -1, which
    // callers can pass on as an index that matches nothing.
    EXPECT_EQ(items.FindItem(QStringLiteral("  grabar ")), 6);
    EXPECT_EQ(items.FindItem(QStringLiteral("")), -1);
    EXPECT_EQ(items.FindItem(QStringLiteral("NOHAY")), -1);
    EXPECT_EQ(items.VisibleItemCount(), 7);
    // The twentieth item grows the table from 18 to 37.
    items.AddDefaultItem(QStringLiteral("EXTRA"), QStringLiteral("Extra"), QString());
    EXPECT_EQ(items.Capacidad(), 37);
    items.EnsureCapacity(38);
    EXPECT_EQ(items.Capacidad(), 75);
    // EXTRA took index 19, so 20 is a slot within the capacity but past the count; it reads as a
    // blank, hidden item.
    EXPECT_EQ(items.Item(20).tag, "");
    EXPECT_FALSE(items.Item(20).visible);
}

TEST(ItemsBarra, ReportesYLuegoPorDefectoConSusLeyendas) {
    ItemsBarra items;
    // The report set goes in first, so that its captions occupy slots 0 to 4 when the default set
    // is loaded over them. A caption from a loaded set is replaced; one given with
    // FijaLeyendaDiseno outlives the load.
    items.LoadDefaultItemsReportes();
    ASSERT_EQ(items.Cantidad(), 5);
    EXPECT_EQ(items.Item(0).tag, "PANTALLA");
    EXPECT_EQ(items.Item(4).caption, "Cerrar");
    items.LoadDefaultItems();
    EXPECT_EQ(items.Item(0).caption, "Nuevo") << "the report captions do not stay behind";
    EXPECT_EQ(items.Item(4).caption, "Planilla");
    // A caption given to a slot at design time still labels its default item.
    items.FijaLeyendaDiseno(3, QStringLiteral("Buscar"));
    items.LoadDefaultItems();
    EXPECT_EQ(items.Item(3).caption, "Buscar");
}

TEST(ItemsBarra, NumerosDeIconosIncorporados) {
    const struct {
        const char* tag;
        // The number depends on the word alone, trimmed and with its case ignored, as the call
        // needs no table. CAJA and CAJERO share 11, CHANGE and UNIDAD DE NEGOCIO share 12, and a
        // word without an icon gives -1.
        int numero;
    } casos[] = {{"NUEVO", 0}, {"cerrar", 7}, {"CAJA", 11}, {"CAJERO", 11}, {" change ", 12}, {"UNIDAD DE NEGOCIO", 12},
                 {"PROCESAR CON I.A.", 14}, {"AJUSTES", 18}, {"FILES", -1}, {"", -1}};
    for (const auto& c : casos) EXPECT_EQ(ItemsBarra::BuiltinIconIndex(QString::fromLatin1(c.tag)), c.numero) << c.tag;
}

TEST(DisposicionBarra, LeyendasInsigniasYAjuste) {
    const MedidorTexto m = MedidorFijo();
    EXPECT_EQ(FitCaption(QStringLiteral("Grabar cambios"), 2000, m), "Grabar cambios");
    // The whole caption measures 1400. "Grabar..." is 9 characters, exactly 900, so a text as wide
    // as the room still fits.
    EXPECT_EQ(FitCaption(QStringLiteral("Grabar cambios"), 900, m), "Grabar...");
    // CR and LF become one space each, hence the two spaces; the width of 5000 cuts nothing.
    EXPECT_EQ(FitCaption(QStringLiteral("Grabar\r\ncambios"), 5000, m), "Grabar  cambios");
    // Even "G..." would take 400, so no letter is left and the dots stand alone at 300. A blank
    // caption gives an empty text, not dots.
    EXPECT_EQ(FitCaption(QStringLiteral("Grabar"), 350, m), "...");
    EXPECT_EQ(FitCaption(QStringLiteral("   "), 350, m), "");
    EXPECT_EQ(TextoInsignia(0), "");
    EXPECT_EQ(TextoInsignia(-2), "");
    EXPECT_EQ(TextoInsignia(3), "3");
    EXPECT_EQ(TextoInsignia(99), "99");
    // 99 is the last count shown as it is; zero and negative counts show nothing.
    EXPECT_EQ(TextoInsignia(150), "99+");
}

// Tags count from T0, so T1 is the second item. Each entry starts visible, with a zero count and
// no attention, and the tests then change what they need.
QList<EntradaItem> Entradas(int n, bool iconos = true) {
    QList<EntradaItem> r;
    for (int i = 0; i < n; ++i) r.append({QStringLiteral("T%1").arg(i), QStringLiteral("Item %1").arg(i), true, iconos, 0, false});
    return r;
}

TEST(DisposicionBarra, VerticalConYSinLeyendas) {
    PropiedadesBarra p;  // 1020 x 6000: vertical, 520 high, top offset 10
    DisposicionBarra d = DisponeBarra(p, Entradas(3), MedidorFijo());
    ASSERT_FALSE(d.horizontal);
    ASSERT_EQ(d.items.size(), 3);
    EXPECT_EQ(d.items[0].superficie, QRectF(120, 90, 840, 520));
    // With captions: item height + gap 20 + 400 + item gap.
    EXPECT_EQ(d.items[1].superficie, QRectF(120, 90 + 940, 840, 520));
    // The caption starts 10 below the item's bottom edge: 90 + 520 + 10 = 620.
    EXPECT_EQ(d.items[0].leyenda, QRectF(120, 620, 840, 400));
    EXPECT_TRUE(d.items[0].leyendaVisible);
    // The strip covers the item and its caption, from 90 down to 620 + 400 = 1020, which makes it
    // 930 high.
    EXPECT_EQ(d.items[0].franja, QRectF(40, 90, 60, 930));
    // The badge sits 75 inside the item's top right corner: 960 - 75 - 240 = 645 across and 90 +
    // 75 = 165 down.
    EXPECT_EQ(d.items[0].insignia, QRectF(645, 165, 240, 225));
    EXPECT_FALSE(d.separador.has_value());
    p.showCaptions = false;
    p.itemHeight = 600;
    p.itemGap = 50;
    d = DisponeBarra(p, Entradas(3), MedidorFijo());
    // Without captions the step is just the item height and the item gap, 600 + 50 = 650; the
    // caption's 20 and 400 drop out.
    EXPECT_EQ(d.items[1].superficie, QRectF(120, 90 + 650, 840, 600));
    EXPECT_FALSE(d.items[1].leyendaVisible);
    // Wider than 1020: the rest of the bar is the separator.
    p.anchoInterior = 1500;
    EXPECT_EQ(DisponeBarra(p, Entradas(1), MedidorFijo()).separador, QRectF(1020, 0, 480, 6000));
}

TEST(DisposicionBarra, HuecoQueSeAchicaHastaCero) {
    PropiedadesBarra p;
    p.altoInterior = 6000;
    // A single item has no gap to share the free height among, so the full 20 is returned without
    // a division by zero.
    EXPECT_EQ(HuecoLeyendas(p, 1), 20);
    EXPECT_EQ(HuecoLeyendas(p, 5), 20);  // (6000-60-90-2600-2000)/4 = 312.5
    p.altoInterior = 4800;
    // The same sum with less height: (4800 - 60 - 90 - 2600 - 2000) / 4 = 12.5, now under the
    // limit of 20.
    EXPECT_EQ(HuecoLeyendas(p, 5), 12.5);
    p.altoInterior = 3000;
    EXPECT_EQ(HuecoLeyendas(p, 5), 0) << "never below 0: items run past the bottom";
    const DisposicionBarra d = DisponeBarra(p, Entradas(5), MedidorFijo());
    // With the gap at 0 the step is 920, so the fifth item starts at 3770 and ends at 4290, beyond
    // the bar's 3000.
    EXPECT_EQ(d.items[4].superficie.top(), 90 + 4 * (520 + 400));
    EXPECT_GT(d.items[4].superficie.bottom(), 3000);
}

TEST(DisposicionBarra, HorizontalGrupoYSinIcono) {
    PropiedadesBarra p;
    p.anchoInterior = 9000;
    p.altoInterior = 1200;
    // Written in lower case on purpose: the break tag must match the entry T1 whatever its case.
    p.groupBreakAfterTag = QStringLiteral("t1");
    p.groupGap = 300;
    QList<EntradaItem> e = Entradas(3);
    e[2].iconoPropio = false;
    e[2].badge = 0;
    e[2].atencion = true;
    DisposicionBarra d = DisponeBarra(p, e, MedidorFijo());
    ASSERT_TRUE(d.horizontal);
    // A negative top is a valid result: the item begins 50 above the bar's edge. Across, items
    // advance by 960, their width of 840 plus 120.
    EXPECT_EQ(d.items[0].superficie, QRectF(120, -50, 840, 520));
    EXPECT_EQ(d.items[1].superficie.left(), 120 + 960);
    EXPECT_EQ(d.items[2].superficie.left(), 120 + 2 * 960 + 300) << "the group gap after T1";
    EXPECT_EQ(d.separador, QRectF(0, 975, 9000, 225));
    // Without its own icon the caption goes over the item, always shown; attention without a
    // count puts the small badge place near the corner.
    EXPECT_TRUE(d.items[2].leyendaSobreItem);
    EXPECT_EQ(d.items[2].leyenda, d.items[2].superficie);
    // The badge's place is kept up to date although a zero count leaves the badge itself hidden.
    // Its right edge, 630 + 180 = 810, lies 30 inside the item's 840.
    EXPECT_EQ(d.items[2].insignia, QRectF(d.items[2].superficie.left() + 630, 10, 180, 180));
    EXPECT_FALSE(d.items[2].insigniaVisible);
    // A hidden item takes no place; a blank break tag never breaks.
    e[0].visible = false;
    p.groupBreakAfterTag.clear();
    d = DisponeBarra(p, e, MedidorFijo());
    ASSERT_EQ(d.items.size(), 2);
    // The layout holds visible items alone, so a position in it is not a position in the table;
    // indice gives the way back. Here the first place belongs to entry 1.
    EXPECT_EQ(d.items[0].indice, 1);
    EXPECT_EQ(d.items[1].superficie.left(), 120 + 960);
    // Automatic orientation follows the shape; a fixed one does not.
    p.anchoInterior = 1000;
    p.altoInterior = 5000;
    EXPECT_FALSE(EsHorizontal(p));
    p.autoOrientacion = false;
    p.horizontal = true;
    // The bar is still 1000 by 5000, so its shape would say vertical; the fixed choice wins once
    // automatic orientation is off.
    EXPECT_TRUE(EsHorizontal(p));
}

TEST(DisposicionBarra, SoloTitulosEnFilasQueSeParten) {
    PropiedadesBarra p;
    p.soloTitulo = true;
    p.anchoInterior = 3000;  // usable 2910
    p.itemHeight = 600;
    QList<EntradaItem> e = Entradas(4);
    e[0].caption = QStringLiteral("Uno");                     // 300 + 420 = 720 -> 780
    e[1].caption = QStringLiteral("Consultar");               // 900 + 420 = 1320
    e[2].caption = QStringLiteral("Una leyenda muy larga de verdad");  // wider than 2820: cut to it
    e[3].caption = QStringLiteral("Fin");
    const DisposicionBarra d = DisponeBarra(p, e, MedidorFijo());
    ASSERT_EQ(d.items.size(), 4);
    EXPECT_EQ(d.items[0].superficie, QRectF(90, 45, 780, 300));
    // The second tab ends at 960 + 1320 = 2280. After a gap of 90 a tab 2820 wide cannot fit in
    // the usable 2910, so the third opens a new row, 330 further down.
    EXPECT_EQ(d.items[1].superficie, QRectF(90 + 780 + 90, 45, 1320, 300));
    EXPECT_EQ(d.items[2].superficie, QRectF(90, 45 + 330, 2820, 300)) << "wraps";
    // The cut text has 27 characters, 2700 wide. Its blanks come back as no-break spaces (U+00A0),
    // so comparing it with ordinary spaces would fail.
    EXPECT_EQ(d.items[2].textoLeyenda, QString("Una leyenda muy larga de...").replace(' ', QChar(0xA0)));
    // The third tab fills its row from 90 to 2910, which sends even this short one to a third row.
    // Its 720 is raised to the minimum of 780.
    EXPECT_EQ(d.items[3].superficie, QRectF(90, 45 + 660, 780, 300));
    EXPECT_FALSE(d.items[0].superficieVisible);
    EXPECT_EQ(d.items[1].textoLeyenda, "Consultar");
    // The tab height is half the item height, kept between 255 and 420.
    p.itemHeight = 2000;
    // Half of 2000 is 1000, held at the upper bound of 420.
    EXPECT_EQ(DisponeBarra(p, e, MedidorFijo()).items[0].superficie.height(), 420);
    // A height of 0 is not halved and raised to the lower bound, which would give 255; the tab
    // takes 300 instead.
    p.itemHeight = 0;
    EXPECT_EQ(DisponeBarra(p, e, MedidorFijo()).items[0].superficie.height(), 300);
}

TEST(EstilosBarra, TablaYOperaciones) {
    for (int fuera : {0, 6, -1, 99}) EXPECT_EQ(NormalizeStyle(fuera), 2) << fuera;
    EXPECT_EQ(ColoresDeEstilo(0).normal, RGB(42, 42, 42));
    EXPECT_EQ(ColoresDeEstilo(1).normal, RGB(96, 138, 204));
    EXPECT_EQ(ColoresDeEstilo(4).barra, RGB(35, 75, 150));
    EXPECT_EQ(ColoresDeEstilo(5).activo, RGB(88, 88, 88));
    EXPECT_EQ(ShiftColor(RGB(10, 200, 250), 28), RGB(38, 228, 255));
    EXPECT_EQ(ShiftColor(RGB(10, 200, 250), -20), RGB(0, 180, 230));
    EXPECT_TRUE(IsLightColor(RGB(212, 212, 212)));
    // For greys the limit falls between 204 and 205. Yellow counts as light although its plain
    // average is 170, so the channels are not simply averaged.
    EXPECT_FALSE(IsLightColor(RGB(204, 204, 204)));
    EXPECT_TRUE(IsLightColor(RGB(205, 205, 205)));
    EXPECT_TRUE(IsLightColor(RGB(255, 255, 0)));
    EstadoColores e;
    e.estilo = 1;
    // White stands in for a colour set by the host. Outside title-only mode the bar and the
    // highlight both follow it, whatever activo holds; title-only mode ignores it and goes back to
    // style 1.
    e.normal = RGB(255, 255, 255);
    e.activo = ColoresDeEstilo(1).activo;
    EXPECT_EQ(BarBackColor(e), RGB(255, 255, 255));
    EXPECT_EQ(HighlightBackColor(e), RGB(255, 255, 255));
    e.soloTitulo = true;
    EXPECT_EQ(BarBackColor(e), RGB(96, 138, 204));
    EXPECT_EQ(HighlightBackColor(e), RGB(20, 78, 170));
    // The separator is the bar's own colour made 28 lighter, here (124, 166, 232), so it follows
    // the bar in title-only mode too.
    EXPECT_EQ(SeparatorColor(e), ShiftColor(RGB(96, 138, 204), 28));
}

class Barra : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(carpeta.isValid());
        // The folder, the user and the twips scale are global state that a bar may read while it
        // is being built, so they are fixed before make_unique.
        identidad::FijaCarpetaPrograma(carpeta.path());  // no settings file, no icons
        identidad::FijaNombreUsuarioSistema(QStringLiteral("ana"));
        controles::FijaTwipsPorPixel(15);
        bar = std::make_unique<UtilKov>();
        // At 15 twips a pixel, 68 pixels are 1020 twips, the width that one column of items takes.
        bar->resize(68, 600);
        // Clicks and checks go into one list, so the tests can see the order between the two
        // signals; property notices are kept apart in avisos.
        QObject::connect(bar.get(), &UtilKov::click, [this](const QString& t) { eventos << t; });
        QObject::connect(bar.get(), &UtilKov::CheckClick,
                         [this](const QString& c, bool v) { eventos << QStringLiteral("check:%1:%2").arg(c).arg(v); });
        QObject::connect(bar.get(), &UtilKov::PropiedadCambiada, [this](const QString& n) { avisos << n; });
    }
    void TearDown() override {
        // The bar goes first, while the folder and the scale it was built with are still in force;
        // the global values are then cleared for the next test.
        bar.reset();
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaNombreUsuarioSistema(QString());
        controles::ReiniciaControles();
    }
    // KeyAnalisis takes the code by reference and could change it; the check shows that the bar
    // leaves the key as it was, for its host to handle further.
    void Tecla(int codigo) {
        int k = codigo;
        bar->KeyAnalisis(k);
        EXPECT_EQ(k, codigo);
    }
    QTemporaryDir carpeta;
    std::unique_ptr<UtilKov> bar;
    QStringList eventos;
    QStringList avisos;
};

TEST_F(Barra, NuevaConSusValoresIniciales) {
    EXPECT_EQ(bar->ItemHeight(), 520);
    EXPECT_EQ(bar->TopOffset(), 10);
    EXPECT_EQ(bar->IconPx(), 42);
    // IconSize is IconPx in twips: 42 * 15 = 630.
    EXPECT_EQ(bar->IconSize(), 630);
    EXPECT_TRUE(bar->ShowCaptions());
    EXPECT_TRUE(bar->AutoOrientacion());
    EXPECT_EQ(bar->Estilo(), 1) << "no settings file: the outside reader's default 0";
    EXPECT_EQ(bar->VisibleItemCount(), 7);
    EXPECT_EQ(bar->ItemActivo(), -1);
    EXPECT_TRUE(bar->ImpresoraCheckable());
    EXPECT_FALSE(bar->CompartirCheckable());
    EXPECT_EQ(controles::NombreTipo(bar.get()), "UtilKov");
}

TEST_F(Barra, ClicsYMarcas) {
    bar->AddItem(QStringLiteral("MARCA"), QStringLiteral("Marcar"), QString(), true);
    bar->ClickItem(bar->FindItem(QStringLiteral("GRABAR")));
    bar->ClickItem(bar->FindItem(QStringLiteral("MARCA")));
    bar->ClickItem(bar->FindItem(QStringLiteral("MARCA")));
    // A checkable item raises its check first and its click second. The check carries the caption
    // and the new state, while the click carries the tag.
    EXPECT_EQ(eventos, (QStringList{"GRABAR", "check:Marcar:1", "MARCA", "check:Marcar:0", "MARCA"}));
    EXPECT_EQ(bar->ItemActivo(), bar->FindItem(QStringLiteral("MARCA")));
    eventos.clear();
    // Five cases that must stay silent follow: a hidden item, a disabled one, an index below the
    // table, one beyond it, and an enabled item on a bar that is off.
    bar->ClickItem(bar->FindItem(QStringLiteral("PLANILLA")));  // hidden
    bar->SetItemEnabled(QStringLiteral("BORRAR"), false);
    bar->ClickItem(bar->FindItem(QStringLiteral("BORRAR")));
    bar->ClickItem(-1);
    bar->ClickItem(99);
    bar->setBarraHabilitada(false);
    bar->ClickItem(bar->FindItem(QStringLiteral("GRABAR")));
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_EQ(avisos.last(), "Enabled");
}

TEST_F(Barra, TeclasConSuRespaldo) {
    // 113 is F2 and 27 is Escape, as the keys sent in the window test show. A key whose item is
    // hidden raises nothing, and unassigned codes are ignored.
    Tecla(113);
    Tecla(116);
    Tecla(114);
    Tecla(115);
    Tecla(121);
    Tecla(117);  // PLANILLA hidden
    for (int otra : {118, 119, 120, 122, 123, 13, 65, 112}) Tecla(otra);
    EXPECT_EQ(eventos, (QStringList{"GRABAR", "CONSULTAR", "NUEVO", "REPORTE", "BORRAR"}));
    eventos.clear();
    // Escape tries CANCELAR first, falls back to CERRAR once CANCELAR is disabled, and raises
    // nothing once CERRAR is hidden as well; the three presses give two words.
    Tecla(27);
    bar->SetItemEnabled(QStringLiteral("CANCELAR"), false);
    Tecla(27);
    bar->SetItemVisible(QStringLiteral("CERRAR"), false);
    Tecla(27);
    EXPECT_EQ(eventos, (QStringList{"CANCELAR", "CERRAR"}));
    // The whole bar off does not stop the keys.
    eventos.clear();
    bar->setBarraHabilitada(false);
    Tecla(116);
    EXPECT_EQ(eventos, QStringList{"CONSULTAR"});
    // With the items cleared a key finds nothing to raise, and the bar does not load its default
    // items to serve it.
    bar->ClearItems();
    Tecla(116);
    EXPECT_EQ(eventos.size(), 1);
}

TEST_F(Barra, AgregarActualizaEnSuLugar) {
    const int cantidad = bar->Items().Cantidad();
    const int grabar = bar->FindItem(QStringLiteral("GRABAR"));
    bar->SetItemEnabled(QStringLiteral("GRABAR"), false);
    bar->SetItemBadge(QStringLiteral("GRABAR"), 4);
    // An existing tag, trimmed and compared without case, is updated in place: the count stays, a
    // blank tooltip takes the caption, and the disabled state and the count of 4 survive. The tag
    // is kept as typed, yet its click still raises GRABAR in capitals.
    EXPECT_TRUE(bar->AddItem(QStringLiteral("  grabar "), QStringLiteral("Grabar"), QStringLiteral("  ")));
    EXPECT_EQ(bar->Items().Cantidad(), cantidad);
    EXPECT_EQ(bar->Items().Item(grabar).tag, "grabar");
    EXPECT_EQ(bar->Items().Item(grabar).tooltip, "Grabar");
    EXPECT_FALSE(bar->ItemEnabled(QStringLiteral("GRABAR")));
    EXPECT_EQ(bar->Items().Item(grabar).badge, 4);
    bar->SetItemEnabled(QStringLiteral("GRABAR"), true);
    bar->ClickItem(grabar);
    EXPECT_EQ(eventos.last(), "GRABAR");
    EXPECT_FALSE(bar->AddItem(QStringLiteral("  "), QStringLiteral("x"), QString()));
    EXPECT_EQ(bar->Items().Cantidad(), cantidad);
    // The program folder is an empty temporary one, so the icon file is not found and the call
    // answers False.
    EXPECT_FALSE(bar->SetItemIcon(QStringLiteral("GRABAR"), QStringLiteral("x.png")));
    bar->SetItemBadge(QStringLiteral("GRABAR"), -5);
    EXPECT_EQ(bar->Items().Item(grabar).badge, 0);
    bar->SetItemAttention(QStringLiteral("GRABAR"), true, RGB(1, 2, 3));
    // A colour of -1 means that none is given: the one set by the line before stays.
    bar->SetItemAttention(QStringLiteral("GRABAR"), true, -1);
    EXPECT_EQ(bar->Items().Item(grabar).colorAtencion, RGB(1, 2, 3));
    EXPECT_TRUE(bar->ItemAviso(QStringLiteral("grabar")));
    // Unknown and blank words change nothing and read False.
    bar->SetItemVisible(QStringLiteral("NOHAY"), true);
    bar->SetItemEnabled(QString(), false);
    EXPECT_FALSE(bar->ItemVisible(QStringLiteral("NOHAY")));
    EXPECT_EQ(bar->Items().Cantidad(), cantidad);
    // Disabling the active item leaves none active.
    bar->SetActive(QStringLiteral("CONSULTAR"));
    EXPECT_EQ(bar->ItemActivo(), bar->FindItem(QStringLiteral("CONSULTAR")));
    // The count is taken after SetActive, so the comparison below covers the disabling alone.
    const int layouts = bar->LayoutsHechos();
    bar->SetItemEnabled(QStringLiteral("CONSULTAR"), false);
    EXPECT_EQ(bar->ItemActivo(), -1);
    EXPECT_EQ(bar->LayoutsHechos(), layouts) << "repainted, not laid out again";
}

TEST_F(Barra, ParesDeBotonesYMarcasDeImpresora) {
    UtilKov vacia(BolsaPropiedades{});
    vacia.ClearItems();
    EXPECT_EQ(vacia.Items().Cantidad(), 0);
    EXPECT_EQ(vacia.BotonEnabled(QStringLiteral("Nuevo")), QVariant(true)) << "first touch loads the defaults";
    EXPECT_EQ(vacia.Items().Cantidad(), 19);
    EXPECT_EQ(vacia.BotonEnabled(QStringLiteral("Caja")), QVariant(false));
    // The default item captioned Caja carries the tag CAJERO. Under the name Caja both properties
    // read False, and setting one changes nothing.
    vacia.FijaBotonVisible(QStringLiteral("Caja"), true);
    EXPECT_EQ(vacia.BotonVisible(QStringLiteral("Caja")), QVariant(false));

    bar->FijaBotonEnabled(QStringLiteral("consultar"), false);
    EXPECT_EQ(bar->ConsultaEnabled(), QVariant(false));
    // Access by name and the named property reach the same item. Text is accepted as a truth
    // value, and each way raises its notice under the name it was called by, with the host's
    // spelling.
    bar->setConsultaEnabled(QStringLiteral("Verdadero"));
    EXPECT_EQ(bar->BotonEnabled(QStringLiteral("consultar")), QVariant(true));
    EXPECT_EQ(avisos, (QStringList{"consultarEnabled", "ConsultaEnabled"}));
    // A value that is no truth value: an error to the caller, nothing changed, no notice.
    EXPECT_THROW(bar->setGrabarEnabled(QStringLiteral("quizas")), ErrorTipoPropiedad);
    EXPECT_THROW(bar->setBarraHabilitada(QVariant(QPoint(1, 1))), ErrorTipoPropiedad);
    EXPECT_EQ(bar->GrabarEnabled(), QVariant(true));
    EXPECT_EQ(bar->BarraHabilitada(), QVariant(true));
    EXPECT_EQ(avisos.size(), 2);
    bar->setGrabarEnabled(0);
    EXPECT_EQ(bar->GrabarEnabled(), QVariant(false));

    // The printer's check goes only while it is checkable.
    bar->setImpresoraCheckable(false);
    // While the printer is not checkable this request is dropped, so the check has to be set again
    // after it becomes checkable.
    bar->setImpresoraChecked(true);
    EXPECT_FALSE(bar->ImpresoraChecked());
    bar->setImpresoraCheckable(true);
    bar->setImpresoraChecked(true);
    EXPECT_TRUE(bar->ItemChecked(QStringLiteral("IMPRESORA")));
    bar->setImpresoraCheckable(false);
    EXPECT_FALSE(bar->ImpresoraChecked());
    // Adding the printer without a check turns its check off.
    bar->setImpresoraCheckable(true);
    // The left-out fourth argument counts as not checkable, and adding an existing tag applies it
    // to the item already there.
    bar->AddItem(QStringLiteral("IMPRESORA"), QStringLiteral("Impresora"), QString());
    EXPECT_FALSE(bar->ImpresoraCheckable());
}

TEST_F(Barra, BloqueoDeActualizacion) {
    const int antes = bar->LayoutsHechos();
    bar->BeginUpdate();
    bar->BeginUpdate();
    bar->SetItemVisible(QStringLiteral("PLANILLA"), true);
    bar->setItemHeight(600);
    // The blocks nest: the inner EndUpdate lays nothing out, and the outer one does a single
    // layout for both changes. A BeginUpdate without its EndUpdate would hold the layout back.
    bar->EndUpdate();
    EXPECT_EQ(bar->LayoutsHechos(), antes);
    bar->EndUpdate();
    EXPECT_EQ(bar->LayoutsHechos(), antes + 1);
}

TEST_F(Barra, PropiedadesConSusLimites) {
    bar->setItemHeight(100);
    EXPECT_EQ(bar->ItemHeight(), 480);
    bar->setItemGap(-1000);
    EXPECT_EQ(bar->ItemGap(), -300);
    bar->setGroupGap(-5);
    EXPECT_EQ(bar->GroupGap(), 0);
    bar->setGroupBreakTag(QStringLiteral("  grabar "));
    EXPECT_EQ(bar->GroupBreakAfterTag(), "GRABAR");
    avisos.clear();
    // Zero or less is ignored here without a notice, unlike setIconPx, where 0 goes back to the
    // default of 42.
    bar->setIconSize(0);
    bar->setIconSize(-1);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(bar->IconPx(), 42);
    bar->setIconSize(480);
    // 480 twips at 15 to the pixel make 32 pixels.
    EXPECT_EQ(bar->IconPx(), 32);
    bar->setIconPx(0);
    EXPECT_EQ(bar->IconPx(), 42);
    EXPECT_EQ(bar->IconSize(), 630);
    avisos.clear();
    bar->setTopBotones(200);
    // TopBotones is a second name for TopOffset, so one change raises a notice under both.
    EXPECT_EQ(avisos, (QStringList{"TopOffset", "TopBotones"}));
    bar->setEstilo(5);
    EXPECT_EQ(bar->Estilo(), 5);
    bar->setEstilo(9);
    EXPECT_EQ(bar->Estilo(), 2);
    bar->setTheme(5);
    EXPECT_EQ(bar->Estilo(), 1) << "the context's style, not the number";
    bar->setModoHorizontal(true);
    // Choosing an orientation by hand switches the automatic one off; otherwise the bar's shape
    // would go on deciding it.
    EXPECT_FALSE(bar->AutoOrientacion());
    EXPECT_THROW(bar->setConTitulo(QStringLiteral("x")), ErrorTipoPropiedad);
    bar->AplicarEstiloVSCode(true, 64);
    EXPECT_EQ(bar->IconPx(), 42);
    EXPECT_EQ(bar->ItemHeight(), 520);
    EXPECT_FALSE(bar->Horizontal());
    EXPECT_EQ(bar->NormalBackColor(), RGB(52, 52, 52));
    bar->AplicarEstiloVSCode(false, 64);
    EXPECT_EQ(bar->ItemHeight(), 600);
}

TEST_F(Barra, ValoresGuardadosIdaYVuelta) {
    // No values: the defaults of a loaded bar.
    UtilKov cargada(BolsaPropiedades{});
    EXPECT_EQ(cargada.ItemHeight(), 520);
    EXPECT_EQ(cargada.ItemGap(), 0);
    EXPECT_EQ(cargada.TopOffset(), 10);
    // A bar loaded from an empty bag is not the same as a new one: its icon is 480 twips, or 32
    // pixels, where a new bar has 630 and 42.
    EXPECT_EQ(cargada.IconSize(), 480);
    EXPECT_EQ(cargada.IconPx(), 32);
    EXPECT_EQ(cargada.VisibleItemCount(), 7);
    EXPECT_TRUE(cargada.ImageFolder().endsWith("img_menu\\"));
    // The three gap names and their sentinels.
    const struct {
        BolsaPropiedades bolsa;
        double hueco;
    } huecos[] = {
        {{{"ItemGap", 30}}, 0},
        {{{"ItemGap", 30}, {"ButtonGap", 30}}, 30},
        {{{"ItemGap", 45}}, 45},
        {{{"ButtonGap", 32767}, {"SeparacionBotones", 75}}, 75},
        {{{"ButtonGap", 32767}, {"ItemGap", 80}}, 80},
        {{{"separacionbotones", -900}}, -300},
    };
    // ItemGap 30 alone counts as not set and gives 0, while ButtonGap 30 is taken as it is.
    // ButtonGap 32767 also means not set and lets SeparacionBotones or ItemGap decide. Names match
    // without regard to case, and -900 is still held at -300.
    for (const auto& h : huecos) EXPECT_EQ(UtilKov(h.bolsa).ItemGap(), h.hueco);
    // Loaded values go in without the setters' bounds.
    UtilKov baja(BolsaPropiedades{{"itemheight", 100}, {"TamanoIcono", 0}, {"ShowCaptions", false}, {"MostrarTitulo", true},
                                  {"ConTitulo", false}, {"consultarVisible", false}, {"GrabarEnabled", false},
                                  {"TopBotones", 300}, {"GroupBreakTag", " cerrar "}, {"GroupGap", 200}});
    // The setter would have raised 100 to 480. A stored icon size of 0, however, is replaced by 42
    // pixels.
    EXPECT_EQ(baja.ItemHeight(), 100);
    EXPECT_EQ(baja.IconPx(), 42);
    EXPECT_FALSE(baja.ShowCaptions());
    EXPECT_FALSE(baja.ItemVisible(QStringLiteral("CONSULTAR")));
    EXPECT_FALSE(baja.ItemEnabled(QStringLiteral("GRABAR")));
    EXPECT_EQ(baja.TopOffset(), 300);
    EXPECT_EQ(baja.GroupBreakAfterTag(), "CERRAR");

    // Saved and loaded again.
    const BolsaPropiedades guardada = baja.GuardaPropiedades();
    QStringList nombres;
    for (const auto& v : guardada.Valores()) nombres << v.first;
    // The order of the names is part of the saved form, and properties with several names are
    // written under each of those listed here.
    EXPECT_EQ(nombres.mid(0, 10), (QStringList{"ShowCaptions", "MostrarTitulo", "ConTitulo", "ItemHeight", "TopOffset", "TopBotones",
                                               "GroupGap", "GroupBreakAfterTag", "GroupBreakTag", "IconSize"}));
    // The second argument is the answer for a missing name. Here and in the Visible and Enabled
    // reads below it is the opposite of the expected value, so a name that was not saved fails the
    // check.
    EXPECT_EQ(guardada.Lee(QStringLiteral("ConTitulo"), true), QVariant(false));
    EXPECT_FALSE(guardada.Contiene(QStringLiteral("ItemGap")));
    EXPECT_EQ(guardada.Lee(QStringLiteral("consultarVisible"), true), QVariant(false));
    EXPECT_EQ(guardada.Lee(QStringLiteral("CajaEnabled"), true), QVariant(false));
    EXPECT_EQ(guardada.Lee(QStringLiteral("NuevoEnabled"), false), QVariant(true));
    EXPECT_TRUE(nombres.endsWith(QStringLiteral("CausVisible")));
    UtilKov otra(guardada);
    EXPECT_FALSE(otra.ShowCaptions());
    EXPECT_FALSE(otra.ItemVisible(QStringLiteral("CONSULTAR")));
    EXPECT_FALSE(otra.ItemEnabled(QStringLiteral("GRABAR")));
    // The 100 survives a second load, so saving does not apply the setter's bound either.
    EXPECT_EQ(otra.ItemHeight(), 100);
    EXPECT_EQ(otra.GroupBreakAfterTag(), "CERRAR");
}

TEST_F(Barra, ClicsYTeclasEnUnaVentana) {
    QWidget ventana;
    // The window is the bar's parent and deletes it, hence the bare new.
    auto* enVentana = new UtilKov(BolsaPropiedades{{"ShowCaptions", false}, {"ItemHeight", 600}}, &ventana);
    enVentana->setGeometry(0, 0, 68, 600);
    QStringList palabras;
    QObject::connect(enVentana, &UtilKov::click, [&](const QString& t) { palabras << t; });
    // The host passes its keys to the bar.
    struct Anfitrion : QObject {
        UtilKov* bar;
        // Returning False lets the event go on to the window after the bar has seen the key.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) {
                int k = controles::CodigoTecla(static_cast<QKeyEvent*>(e));
                bar->KeyAnalisis(k);
            }
            return false;
        }
    } anfitrion;
    anfitrion.bar = enVentana;
    ventana.installEventFilter(&anfitrion);
    ventana.resize(400, 600);
    ventana.show();
    // The pending show and resize events are handled before the layout is read; the mouse
    // positions below are worked out from it.
    QCoreApplication::processEvents();
    const DisposicionBarra& d = enVentana->Disposicion();
    ASSERT_EQ(d.items.size(), 7);
    // The layout is in twips and the mouse in pixels, so the centre is converted before it is
    // used.
    auto centro = [](const QRectF& r) { return QPoint(controles::Pixeles(r.center().x()), controles::Pixeles(r.center().y())); };
    QTest::mouseClick(enVentana, Qt::LeftButton, {}, centro(d.items[5].superficie));
    QTest::mouseMove(enVentana, centro(d.items[3].superficie));
    // Place 3 of the layout is not index 3 by right, since hidden items are left out; the hot item
    // is compared through indice.
    EXPECT_EQ(enVentana->ItemCaliente(), d.items[3].indice);
    QTest::keyClick(&ventana, Qt::Key_F2);
    QTest::keyClick(&ventana, Qt::Key_Escape);
    QTest::keyClick(&ventana, Qt::Key_F9);
    // The first GRABAR comes from the mouse and the second from F2; F9 adds nothing.
    EXPECT_EQ(palabras, (QStringList{"GRABAR", "GRABAR", "CANCELAR"}));
    // The background raises nothing.
    QTest::mouseClick(enVentana, Qt::LeftButton, {}, QPoint(2, 595));
    EXPECT_EQ(palabras.size(), 3);
}

}  // namespace
