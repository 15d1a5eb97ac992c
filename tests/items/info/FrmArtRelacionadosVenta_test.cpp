// The items sold together with an article, on documents written for the test: which pairs
// count (document types, branch accounts, at least two), their order, the grid's rows and the
// caption, and a code holding LIKE wildcards.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>

#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "items/info/FrmArtRelacionadosVenta.h"
#include "platform/utilidades/Utilidades.h"

namespace {

// Writes eight sales documents and checks which articles the form lists as sold together with a
// given one, and how often. Each test sets jArt, padded to 25 characters as in the tables, and
// only then calls Form_Load, which fills the grid and the caption from it. The expected counts
// follow from the documents of the set-up, so a document added there may change several cases.
class Relacionados_ : public BaseDePrueba {
protected:
    Relacionados_() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // What makes SUC01 a branch account is its category, described as "SUCURSAL NORTE".
        // Document 5 belongs to that account and must not count.
        Ejecuta(QStringLiteral("INSERT INTO V_TA_CATEGORIA (IDCATEGORIA, DESCRIPCION) VALUES ('  91', 'SUCURSAL NORTE')"));
        Ejecuta(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO, IDCATEGORIA) VALUES ('SUC01', '  91')"));
        // Type, number, account, articles.
        const struct {
            const char *tc, *numero, *cuenta;
            QStringList articulos;
        } documentos[] = {
            {"FC", "00000001", "C0001", {"10001", "10002", "10003"}},
            {"FC", "00000002", "C0001", {"10001", "10002", "10003"}},
            {"TK", "00000003", "C0002", {"10001", "10002"}},
            {"NC", "00000004", "C0001", {"10001", "10003", "10004"}},
            {"FC", "00000005", "SUC01", {"10001", "10003", "10004"}},
            {"FP", "00000006", "C0001", {"10001", "10004"}},
            {"TKFC", "00000007", "C0003", {"10005", "10006"}},
            {"TKFC", "00000008", "C0003", {"10005", "10006", "*"}},
        };
        // 10001 and 10002 share documents 1, 2 and 3, which gives 3; 10001 and 10003 share 1 and
        // 2, which gives 2. The credit note 4, the branch document 5 and the FP document 6 are
        // left out, and with them goes every meeting of 10001 and 10004. 10005 and 10006 meet in 7
        // and 8.
        for (const auto& d : documentos) {
            const QString id = QStringLiteral("0001") + QString::fromLatin1(d.numero) + QStringLiteral("A");
            Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA) "
                                   "VALUES ('%1', '%2', 0, '0001', '%3', 'A', '2026-12-01 00:00:00', '%4')")
                        .arg(QString::fromLatin1(d.tc), id, QString::fromLatin1(d.numero), QString::fromLatin1(d.cuenta)));
            int secuencia = 0;
            // Codes are padded to the 25 characters of the article table, except "*", which is
            // stored as a single character. It meets 10005 and 10006 in one document only, below
            // the minimum of two.
            for (const QString& a : d.articulos)
                Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                                       "CANTIDAD) VALUES ('%1', '%2', 0, %3, '%4', 1)")
                            .arg(QString::fromLatin1(d.tc), id)
                            .arg(++secuencia)
                            .arg(a == u"*" ? a : Utilidades::AjustaLargo(a, 25)));
        }
    }
    static QString Celda(const QTableWidget* g, int f, int c) { return g->item(f, c) ? g->item(f, c)->text() : QString(); }
};

TEST_F(Relacionados_, ParesDeFacturasYTicketsSinSucursales) {
    // "1000%" and "1000_" would match 10001 to 10006 if their last character worked as a wildcard;
    // as plain codes they match nothing. The code with a leading quote must also give an empty
    // list, without an error message.
    const struct {
        const char* articulo;
        QStringList codigos;  // in order
        QStringList veces;
    } casos[] = {
        {"10001", {"10002", "10003"}, {"3", "2"}},
        {"10002", {"10001", "10003"}, {"3", "2"}},
        {"10004", {}, {}},
        {"10005", {"10006"}, {"2"}},
        {"1000%", {}, {}},
        {"1000_", {}, {}},
        {"'10001", {}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.articulo);
        FrmArtRelacionadosVenta f;
        f.jArt = Utilidades::AjustaLargo(QString::fromLatin1(c.articulo), 25);
        f.Form_Load();
        EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" / ").toStdString();
        const QTableWidget* g = f.MSFlexGrid1;
        // One row more than the articles found: the grid ends in an empty row, so an article
        // without relations still shows one.
        ASSERT_EQ(g->rowCount(), c.codigos.size() + 1);
        EXPECT_EQ(g->columnCount(), 7);
        for (int i = 0; i < c.codigos.size(); ++i) {
            EXPECT_EQ(Celda(g, i, 0), QString::number(i + 1));
            EXPECT_EQ(Celda(g, i, 1).trimmed(), c.codigos[i]);
            EXPECT_EQ(Celda(g, i, 6), c.veces[i]);
            // Description and price are read from the article table and not written here, so the
            // check does not depend on the demo's texts and prices. The lookup needs the padded
            // code, while the grid's own code is compared trimmed.
            EXPECT_EQ(Celda(g, i, 2), Valor(QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'")
                                                .arg(Utilidades::AjustaLargo(c.codigos[i], 25)))
                                          .toString());
            EXPECT_EQ(Celda(g, i, 4), Utilidades::ValorCampoTexto(Valor(QStringLiteral("SELECT ROUND(PRECIO2, 2) FROM V_MA_ARTICULOS "
                                                                          "WHERE IDARTICULO = '%1'")
                                                                           .arg(Utilidades::AjustaLargo(c.codigos[i], 25)))));
        }
        for (int col = 0; col < 7; ++col) EXPECT_TRUE(Celda(g, g->rowCount() - 1, col).isEmpty());
    }
}

TEST_F(Relacionados_, TituloYCabeceras) {
    FrmArtRelacionadosVenta f;
    f.jArt = Utilidades::AjustaLargo(QStringLiteral("10001"), 25);
    f.Form_Load();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Articulos Relacionados por Venta"));
    // The code appears in the caption with its padding, so the text is built from jArt itself and
    // not from "10001".
    EXPECT_EQ(f.LblArt->text(), QStringLiteral("Ventas Relacionados al Articulo ") + f.jArt +
                                    QStringLiteral("\r\nQUESO CREMOSO\r\n El stock informado corresponde a la suma de todos los depositos"));
    const QStringList cabeceras = {QString(), QStringLiteral("Idarticulo"), QStringLiteral("Descripcion"),
                                   QStringLiteral("Descripcion Abrev."), QStringLiteral("Precio2"), QStringLiteral("Stock"),
                                   QStringLiteral("Referencias")};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(f.MSFlexGrid1->horizontalHeaderItem(c)->text(), cabeceras[c]);
    Captura(f, QStringLiteral("FrmArtRelacionadosVenta"));
    // An empty code lists every article sold together with another.
    FrmArtRelacionadosVenta todos;
    todos.Form_Load();
    EXPECT_GE(todos.MSFlexGrid1->rowCount(), 4);
    // jArt is left unset, so both the code and the line for the article's description are empty
    // and the two line breaks follow each other.
    EXPECT_TRUE(todos.LblArt->text().startsWith(QStringLiteral("Ventas Relacionados al Articulo \r\n\r\n")));
}

}  // namespace
