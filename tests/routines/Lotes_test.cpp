// Lot lists and the import dispatch of a lot.
#include <gtest/gtest.h>

#include "common/BaseDePrueba.h"
#include "routines/CorpusRutinas.h"
#include "routines/ModLotes.h"

namespace {

// Runs table-driven cases through the lot-list functions and through the lookup that fills two
// texts from a lot's row in STK_DESPACHOS. The list cases need no database and compare whole
// results. The Despachos fixture inserts rows first and then reads them back through
// ObtieneDatosDespacho, which reports through its two reference arguments. Those arguments are
// filled beforehand, so a value left alone can be told from one that was written.
TEST(Lotes, DescomponeLista) {
    struct Caso {
        const char* texto;
        QStringList items;
    };
    const Caso casos[] = {
        {"|L1|L2|", {"L1", "L2", ""}},
        {"L1|L2", {"L1", "L2", ""}},
        {"L1||L2", {"L1", "", "L2", ""}},
        {" L1 | L2 ", {"L1", "L2", ""}},
        {"  |L1| ", {"L1", ""}},
        {"L1", {"L1", ""}},
        {"", {""}},
        {"   ", {""}},
        {"|", {""}},
        {"||", {"", ""}},
        {"|O'Neil|B", {"O'Neil", "B", ""}},
    };
    for (const Caso& c : casos) {
        // The old items must vanish: the function replaces the list and does not append. Each
        // expected list ends with an empty item, with or without a closing separator, so "L1"
        // gives {"L1", ""} and "||" gives two empty items.
        QStringList lista{QStringLiteral("viejo"), QStringLiteral("items")};
        DescomponeLista(QString::fromUtf8(c.texto), lista);
        EXPECT_EQ(lista, c.items) << "[" << c.texto << "] -> " << lista.join(u',').toStdString();
    }
}

TEST(Lotes, ListaDeLotesConCantidad) {
    // This mark follows each lot in the third case and must be gone from the lots text afterwards:
    // A, mark, B, mark becomes "|A|B|".
    const QString marca(QChar(255));
    struct Caso {
        QString lotes;
        const char* cantidades;
        const char* lista;
        QString lotesQuedan;
    };
    const Caso casos[] = {
        {QStringLiteral("|A|B|C|"), "|2|0|1|", "A C ", QStringLiteral("|A|B|C|")},
        {QStringLiteral("|A|B|C|"), "|2|", "A ", QStringLiteral("|A|B|C|")},
        {QStringLiteral("|A") + marca + QStringLiteral("|B") + marca + QStringLiteral("|"), "|1,5|0,25|", "A B ",
         QStringLiteral("|A|B|")},
        {QStringLiteral("|A|B|"), "|-1|x|", "", QStringLiteral("|A|B|")},
        // An empty quantity text lists no lot.
        {QStringLiteral("|A|B|"), "", "", QStringLiteral("|A|B|")},
        // An empty lot with a quantity still takes its place in the list.
        {QString(), "|3|", " ", QString()},
        {QStringLiteral("|L'1|L2|"), "|1|1|", "L'1 L2 ", QStringLiteral("|L'1|L2|")},
    };
    for (const Caso& c : casos) {
        // The call may rewrite its first argument, so it gets a copy of the constant case. Lots
        // and quantities pair by position: A, B, C with 2, 0, 1 list "A C ", and a lot without a
        // quantity is left out.
        QString lotes = c.lotes;
        EXPECT_EQ(ArmaListaLotesConCantidad(lotes, QString::fromUtf8(c.cantidades)), QString::fromUtf8(c.lista))
            << c.lotes.toStdString() << " / " << c.cantidades;
        EXPECT_EQ(lotes, c.lotesQuedan);
    }
}

class Despachos : public BaseDePrueba {
protected:
    // SQLValue renders each value for the statement, which lets the rows hold apostrophes and
    // empty QVariants.
    void Despacho(const QString& lote, const QVariant& controlado, const QVariant& descripcion, const QVariant& origen) {
        Ejecuta(QStringLiteral("INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION, IDORIGEN) VALUES (") +
                db->SQLValue(lote) + QStringLiteral(", ") + db->SQLValue(controlado) + QStringLiteral(", ") +
                db->SQLValue(descripcion) + QStringLiteral(", ") + db->SQLValue(origen) + QStringLiteral(")"));
    }
};

TEST_F(Despachos, DatosDelDespachoDeUnLote) {
    Despacho(QStringLiteral(" L2024-0012 "), QStringLiteral(" ADUANA "), QStringLiteral("CONTENEDOR 1"), QStringLiteral(" CN "));
    Despacho(QStringLiteral("SINDESC"), QStringLiteral("ADUANA SUR"), QStringLiteral("  "), QStringLiteral("BR"));
    Despacho(QStringLiteral("VACIO"), QVariant(), QVariant(), QStringLiteral("UY"));
    Despacho(QStringLiteral("O'HIGGINS"), QStringLiteral("CHILE"), QStringLiteral("X"), QStringLiteral("CL"));
    struct Caso {
        const char* lote;
        const char* controlado;
        const char* origen;
    };
    // Lookups ignore outer blanks and case: "  l2024-0012" finds the row stored as " L2024-0012 ",
    // and the texts come back trimmed.
    const Caso casos[] = {
        {"L2024-0012", "ADUANA", "CN"},
        {"  l2024-0012", "ADUANA", "CN"},
        // No description: no origin, even with IdOrigen filled.
        {"SINDESC", "ADUANA SUR", "antes"},
        {"VACIO", "antes", "antes"},
        {"NOEXISTE", "antes", "antes"},
        {"O'HIGGINS", "CHILE", "CL"},
        {"' OR '1'='1", "antes", "antes"},
    };
    for (const Caso& c : casos) {
        QString controlado = QStringLiteral("antes");
        QString origen = QStringLiteral("antes");
        ObtieneDatosDespacho(QString::fromUtf8(c.lote), controlado, origen);
        EXPECT_EQ(controlado, QString::fromUtf8(c.controlado)) << c.lote;
        EXPECT_EQ(origen, QString::fromUtf8(c.origen)) << c.lote;
    }
    EXPECT_EQ(guion->mostrados().size(), 0);
}

TEST_F(Despachos, ConsultaConElTextoExacto) {
    QString controlado;
    QString origen;
    // Drops the statements recorded so far, so that entry 0 is the lookup's own.
    LimpiaSentencias();
    ObtieneDatosDespacho(QStringLiteral(" L2024-0012"), controlado, origen);
    EXPECT_EQ(Construidas().value(0), corpus_rutinas::Sentencia(QStringLiteral("ObtieneDatosDespacho")));
}

}  // namespace
