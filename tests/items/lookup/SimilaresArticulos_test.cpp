// What completes the article on show in the item lookup, on the test's engine: its similar
// articles (pairs in either order, codes differing in case and accents, price with surcharge
// and VAT mark, stock), its stock in every warehouse and the detail panel's texts and picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>

#include "access/DB_Dll.h"
#include "access/dialecto/Dialecto.h"
#include "common/BaseDePrueba.h"
#include "items/lookup/ImagenesFicha.h"
#include "items/lookup/SimilaresArticulos.h"
#include "lines/ClsCmnCptes.h"

namespace {

// Fixture with a small catalogue whose pairs cover each rule: PIÑON is a partner of CAMION and of
// LEJANO, TUERCA has null prices and SOLO is paired only with itself. Filas turns the results into
// comparable text.
class Similares : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, PRECIO1, PRECIO2) VALUES "
                               "('CAMION', 'Camión de juguete', 'UN', 50, 60), ('PIÑON', 'Piñón 12 dientes', 'UN', 100, 200), "
                               "('TUERCA', 'Tuerca M6', 'UN', NULL, NULL), ('SOLO', 'Sin pares', 'UN', 1, 1), "
                               "('LEJANO', 'Par de un par', 'UN', 1, 1)"));
        // Stored in either order, with the codes in other letter case and accents.
        Ejecuta(QStringLiteral("INSERT INTO B_ARTICULOS_EQUIVALENCIAS (IDARTICULO1, IDARTICULO2) VALUES "
                               "('camion', 'piñón'), ('TUERCA', 'Camion'), ('SOLO', 'SOLO'), ('PIÑON', 'LEJANO')"));
        // Warehouse codes are stored padded to four characters, while the results show them
        // trimmed, as in "1-CENTRAL".
        Ejecuta(QStringLiteral("INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION) VALUES ('   1', 'CENTRAL '), "
                               "('   2', 'NORTE'), ('   3', 'TRANSITO')"));
        // The same article moves in two warehouses, 7 in one and -2.5 in the other. That is why
        // PIÑON takes two lines in a list of similar articles.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDDEPOSITO, IDARTICULO, "
                               "IDUNIDAD, CANTIDAD, CANTIDADUD, IDUNIDADBASE, ANULADO) VALUES "
                               "('RM', '000100000001X', 0, 1, '   1', 'PIÑON', 'UN', 7, 7, 'UN', 0), "
                               "('RM', '000100000001X', 0, 2, '   2', 'PIÑON', 'UN', -2.5, -2.5, 'UN', 0)"));
    }
    // Each line becomes one string and the list is sorted, so the tests do not depend on the order
    // in which the query returns rows.
    static QStringList Filas(const QVector<similares::Similar>& v) {
        QStringList r;
        for (const auto& s : v) r << s.idArticulo + u'|' + s.descripcion + u'|' + s.precio + u'|' + s.stock;
        r.sort();
        return r;
    }
};

TEST_F(Similares, ParesEnAmbosSentidosSinElPropio) {
    // Prices are padded to ten characters. In the second case Precio2 is 200 and the surcharge 10
    // percent, giving 220,00. A null price shows as 0,00 and an article without movements has an
    // empty stock. The code with an apostrophe checks that quoting keeps the statement valid.
    const struct Caso {
        const char* codigo;
        similares::ParametrosSimilares p;
        QStringList filas;
    } casos[] = {
        {"CAMION", {}, {"PIÑON|Piñón 12 dientes|    100,00|7", "PIÑON|Piñón 12 dientes|    100,00|-2,5", "TUERCA|Tuerca M6|      0,00|"}},
        {"camion", {"Precio2", 10, ""}, {"PIÑON|Piñón 12 dientes|    220,00|7", "PIÑON|Piñón 12 dientes|    220,00|-2,5", "TUERCA|Tuerca M6|      0,00|"}},
        // A partner's partner is not followed; the article paired with itself alone has none.
        {"TUERCA", {}, {"CAMION|Camión de juguete|     50,00|"}},
        {"SOLO", {}, {}},
        {"NADIE", {}, {}},
        {"", {}, {}},
        {"O'NEIL", {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        // The expected lines go through the same sort as the result, or the two lists could differ
        // only in order.
        QStringList esperadas = c.filas;
        esperadas.sort();
        EXPECT_EQ(Filas(similares::CargaArticulosSimilares(QString::fromUtf8(c.codigo), c.p)), esperadas);
    }
}

// The statement joins articles to their equivalences comparing codes without case or accents;
// on SQLite each article is then found by its index under that collation, never by comparing
// every article with every other one (a catalogue of many thousands would never answer).
TEST_F(Similares, CadaArticuloSeBuscaPorIndice) {
    // The plan text checked below is in SQLite's own wording, so another engine could not match
    // it.
    if (EnPostgres()) GTEST_SKIP() << "el plan que se mira es el de SQLite";
    QSqlQuery q(db->gCnn().bd());
    const QString s = similares::SentenciaSimilares(QStringLiteral("CAMION"), QStringLiteral("Precio1"));
    // The statement runs directly on the connection, so it is translated to the SQLite dialect
    // here first.
    ASSERT_TRUE(q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + TraduceSQL(s, Motor::Sqlite))) << q.lastError().text().toStdString();
    // Column 3 of SQLite's query plan holds the readable description of each step.
    QStringList pasos;
    while (q.next()) pasos << q.value(3).toString();
    const QString plan = pasos.join(u'\n');
    // SEARCH with the index means a direct lookup, where SCAN would read the whole table. The text
    // includes the alias m and the index name, so renaming either one makes this test fail.
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH m USING INDEX IX_V_MA_ARTICULOS_SINACENTOS (IDARTICULO=?)"))) << plan.toStdString();
}

// The column name becomes part of the statement's text, so anything outside the known list falls
// back to Precio1. Case is ignored when matching but kept in the result, as with "precio8".
// DESCRIPCION exists in the table but is no price, so it falls back too.
TEST(ColumnaDePrecio, SoloLasDeLaVista) {
    const struct {
        const char* pedida;
        const char* usada;
    } casos[] = {{"", "Precio1"},          {"Precio2", "Precio2"}, {"precio8", "precio8"}, {"Costo", "Costo"},
                 {"Precio9", "Precio1"},   {"Precio1;DROP TABLE X", "Precio1"}, {"DESCRIPCION", "Precio1"}};
    for (const auto& c : casos) EXPECT_EQ(similares::ColumnaPrecio(c.pedida), c.usada) << c.pedida;
}

TEST_F(Similares, MarcaDeIvaSoloConLista) {
    Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, CONIVA) VALUES ('PIÑON', '   1', 1), ('CAMION', '   1', 0)"));
    // The list is given as "1" and still has to match the stored code, which is padded to four
    // characters.
    const similares::ParametrosSimilares conLista{"", 0, "1"};
    // The mark needs both a chosen list and a row of that list with CONIVA set: PIÑON gets it and
    // CAMION, with 0, does not.
    EXPECT_EQ(similares::TextoPrecio(100, conLista, QStringLiteral("PIÑON")), "    100,00 c/iva");
    EXPECT_EQ(similares::TextoPrecio(100, conLista, QStringLiteral("CAMION")), "    100,00");
    // A null price is shown as zero, and TUERCA has no row in the list, so there is no mark
    // either.
    EXPECT_EQ(similares::TextoPrecio(QVariant(), conLista, QStringLiteral("TUERCA")), "      0,00");
    // With no list chosen the mark is left out, although PIÑON has a row that would give it.
    EXPECT_EQ(similares::TextoPrecio(100, {"", 0, ""}, QStringLiteral("PIÑON")), "    100,00");
    // A surcharge of 10 on 100 is a percentage added to the price: 110,00.
    EXPECT_EQ(similares::TextoPrecio(100, {"", 10, ""}, QStringLiteral("PIÑON")), "    110,00");
}

// Every warehouse appears even without movements, with stock 0, and an unknown article gives the
// same lines instead of an empty grid.
TEST_F(Similares, StockEnCadaDeposito) {
    ClsCmnCptes cptes;
    const struct Caso {
        const char* codigo;
        QStringList filas;
    } casos[] = {
        {"PIÑON", {"1-CENTRAL=7", "2-NORTE=-2,5", "3-TRANSITO=0"}},
        {"NADIE", {"1-CENTRAL=0", "2-NORTE=0", "3-TRANSITO=0"}},
    };
    for (const Caso& c : casos) {
        QStringList filas;
        // These lines are not sorted, so the order by warehouse is part of what is checked.
        for (const auto& f : similares::CargarDepositosGrid(QString::fromUtf8(c.codigo), cptes)) filas << f.deposito + u'=' + f.stock;
        EXPECT_EQ(filas, c.filas) << c.codigo;
    }
    // Titles and widths are separate lists matched by position, so a column added to one must be
    // added to the other.
    EXPECT_EQ(similares::TitulosDepositos().size(), similares::AnchosDepositos().size());
    EXPECT_EQ(similares::TitulosSimilares().size(), similares::AnchosSimilares().size());
}

// Fixture for the detail panel with three articles: A1 has nearly all its data, A2 is mostly null
// and A3 has a brand and a supplier but no additional supplier data.
class Ficha : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The brand code is padded here while the articles store it as "5", so finding ACME
        // depends on matching the two forms.
        Ejecuta(QStringLiteral("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('   5', 'ACME')"));
        Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('P01', 'DISTRIBUIDORA DEL LITORAL SRL'), "
                               "('P02', 'CORTO')"));
        Ejecuta(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, PROVEEDORCOMPARTIDO) VALUES ('P01', 1)"));
        Ejecuta(QStringLiteral(
            "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, DESCRIPABREV, NOTAS, OBSERVACIONES, PRESENTACION, IDTIPO, "
            "CODIGOBARRA, CUENTAPROVEEDOR, CODIGOARTPROVEEDOR, IDUNIDAD, UD_CPRA, UD_STOCK, UBICACION_HABITUAL, RUTAIMAGEN) VALUES "
            "('A1', 'Martillo', 'MART', 'Mango de madera', NULL, 'Caja x 1', '5', ' 779 ', 'P01', ' X-1 ', 'UN', 'CJ', NULL, "
            "'Estante 3', 'fotos/A1.jpg'), "
            "('A2', 'Clavo', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'KG', NULL, '', NULL, NULL), "
            "('A3', 'Tornillo', NULL, NULL, NULL, 'Bolsa', '5', '1', 'P02', NULL, 'UN', NULL, 'CJ', NULL, 'x')"));
    }
};

TEST_F(Ficha, EtiquetasConNulosYUnidadPorUso) {
    const QString L = QStringLiteral("\r\n"), G(52, u'-');
    // The trailing space does not prevent the article from being found, and the hidden field keeps
    // the code exactly as it was given.
    const ficha::DatosFicha a1 = ficha::MuestraFichaArticulo(QStringLiteral("A1 "), ficha::Uso::Compras, false, QString());
    ASSERT_TRUE(a1.encontrado);
    EXPECT_EQ(a1.oculto, "A1 ");
    EXPECT_EQ(a1.descripcion, "Martillo");
    // For purchases the unit is UD_CPRA, CJ, while the measure line further down still shows the
    // article's own unit, UN.
    EXPECT_EQ(a1.unidad, "CJ");
    // The null OBSERVACIONES leaves an empty line between the last two rules; the block itself is
    // not dropped.
    EXPECT_EQ(a1.notas, "Martillo" + L + "MART" + L + G + L + "Mango de madera" + L + G + L + L + G + L);
    EXPECT_EQ(a1.datos, "Presentación: Caja x 1" + L + "Marca...........: ACME" + L + "Cod. Barra....: 779");
    // The supplier's name is cut to 18 characters, and here the last one kept is a space.
    EXPECT_EQ(a1.masDatos, "Cod. Prov......: P01" + L + "Nombre Prov.: DISTRIBUIDORA DEL " + L + "Art. Prov........: X-1");
    EXPECT_EQ(a1.masDatos2, "Ud. Medida...: UN" + L + "Compartido....: SI" + L + "Ubicacion...: Estante 3");
    EXPECT_TRUE(a1.conImagen);

    // A Null brand and supplier leave their blocks empty and the supplier not shared.
    const ficha::DatosFicha a2 = ficha::MuestraFichaArticulo(QStringLiteral("A2"), ficha::Uso::Ventas, false, QString());
    EXPECT_EQ(a2.datos, "");
    EXPECT_EQ(a2.masDatos, "");
    EXPECT_EQ(a2.masDatos2, "Ud. Medida...: KG" + L + "Compartido....: NO" + L + "Ubicacion...: ");
    EXPECT_FALSE(a2.conImagen);
    EXPECT_TRUE(a2.miniatura.isEmpty());

    // A null unit falls back to IDUNIDAD: A1 has no stock unit and shows UN. An empty string is
    // not null and stays, so A2 shows no unit for stock.
    const struct Caso {
        const char* codigo;
        ficha::Uso uso;
        const char* unidad;
    } unidades[] = {
        {"A1", ficha::Uso::Ventas, "UN"}, {"A1", ficha::Uso::Stock, "UN"}, {"A2", ficha::Uso::Compras, "KG"},
        {"A2", ficha::Uso::Stock, ""},    {"A3", ficha::Uso::Stock, "CJ"}, {"A3", ficha::Uso::Compras, "UN"},
    };
    for (const Caso& c : unidades)
        EXPECT_EQ(ficha::MuestraFichaArticulo(c.codigo, c.uso, false, QString()).unidad, c.unidad) << c.codigo << int(c.uso);
    // A supplier without additional data is not shared.
    EXPECT_TRUE(ficha::MuestraFichaArticulo("A3", ficha::Uso::Ventas, false, QString()).masDatos2.contains("Compartido....: NO"));
    EXPECT_FALSE(ficha::MuestraFichaArticulo("NADA", ficha::Uso::Ventas, false, QString()).encontrado);
}

TEST_F(Ficha, MiniaturaPorModoYArchivoIlegible) {
    const QString fotos = carpeta.filePath(QStringLiteral("fotos"));
    // The two bitmaps differ in width, 200 and 300, so the width alone tells which folder a
    // thumbnail came from.
    for (const char* sub : {"thumbs3", "thumbs4"}) {
        QDir().mkpath(fotos + u'/' + QLatin1String(sub));
        QImage i(sub == QLatin1String("thumbs3") ? 200 : 300, 100, QImage::Format_RGB32);
        i.fill(Qt::blue);
        ASSERT_TRUE(i.save(fotos + u'/' + QLatin1String(sub) + QStringLiteral("/A1.bmp"), "BMP"));
    }
    QFile roto(fotos + QStringLiteral("/thumbs3/A3.bmp"));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("BM no es un bitmap");
    roto.close();
    // The setting is given with a trailing backslash, yet the resulting path must use forward
    // slashes and have no doubled separator.
    const QString ajuste = fotos + QStringLiteral("\\");
    const ficha::DatosFicha detalle = ficha::MuestraFichaArticulo("A1", ficha::Uso::Ventas, false, ajuste);
    EXPECT_EQ(detalle.miniatura, fotos + QStringLiteral("/thumbs3/A1.bmp"));
    EXPECT_EQ(ficha::CargaMiniatura(detalle.miniatura).width(), 200);
    // The true flag switches from thumbs3 to thumbs4, the larger size.
    const ficha::DatosFicha cat = ficha::MuestraFichaArticulo("A1", ficha::Uso::Ventas, true, ajuste);
    EXPECT_EQ(ficha::CargaMiniatura(cat.miniatura).width(), 300);
    // Unreadable or missing: a null picture, so the box is cleared.
    EXPECT_TRUE(ficha::CargaMiniatura(ficha::MuestraFichaArticulo("A3", ficha::Uso::Ventas, false, ajuste).miniatura).isNull());
    // A3 has no file at all in thumbs4, whereas the check above reads its corrupt one in thumbs3.
    EXPECT_TRUE(ficha::CargaMiniatura(ficha::MuestraFichaArticulo("A3", ficha::Uso::Ventas, true, ajuste).miniatura).isNull());
}

}  // namespace
