// Fixed-width number texts, and lists filled from a recordset on real widgets.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSqlQuery>

#include "common/BaseDePrueba.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/ModListas.h"

namespace {

// Runs table cases through FormateaNroAS400 under two program locales, then fills real list
// widgets from a database table. The locale belongs to the whole program, so the number tests set
// it before their first call. The LlenaLista fixture makes the table; a test adds rows with Fila,
// opens them in order with Filas, passes the recordset to LlenaListaDesdeRecordset and compares
// the result with texts built by Item. Messages raised on the way are read back from guion, which
// must be given its answer before the call that shows one.
struct CasoNumero {
    const char* numero;
    short enteros;
    short decimales;
    const char* esperado;
};

TEST(FormateaNroAS400, ConComaDecimal) {
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    // The result is the integer digits padded on the left to enteros, then the decimals padded on
    // the right to decimales, with a minus sign in front that takes an extra place. "1210,5" with
    // 13 and 2 gives 1210 in thirteen digits plus "50", fifteen characters. The width is a
    // minimum: "123456789012345" keeps its fifteen digits although 13 were asked for.
    const CasoNumero casos[] = {
        {"1210,5", 13, 2, "000000000121050"},
        {"7", 13, 2, "000000000000700"},
        {"0,125", 3, 2, "00012"},          // cut, not rounded
        {"1,23456", 13, 2, "000000000000123"},
        {"1210,5", 13, 6, "0000000001210500000"},
        {"-12,5", 13, 2, "-000000000001250"},
        {"-0,50", 13, 2, "-000000000000050"},  // the sign stays with a zero integer part
        {"-0,00", 13, 2, "000000000000000"},
        {"-0.4", 13, 2, "000000000000000"},
        {"12,9", 13, 0, "0000000000012"},  // decimals dropped
        {"12.9", 13, 0, "0000000000013"},  // no regional mark: rounded
        {"2.5", 1, 0, "3"},
        {"-12.5", 3, 2, "-01300"},
        {"123456789012345", 13, 2, "12345678901234500"},
        {"12,5", 0, 2, "1250"},
        {"abc", 13, 2, "000000000000000"},
        {"abc,99", 3, 2, "00099"},
        {"", 5, 2, "0000000"},
        {"15", 4, 0, "0015"},
    };
    for (const CasoNumero& c : casos)
        EXPECT_EQ(FormateaNroAS400(QString::fromUtf8(c.numero), c.enteros, c.decimales), QString::fromUtf8(c.esperado))
            << c.numero << " " << c.enteros << "," << c.decimales;
}

TEST(FormateaNroAS400, ConPuntoDecimal) {
    vb::FijaLocalePrograma(QLocale(QLocale::English, QLocale::UnitedStates));
    // With the point as the mark, "12,9" ends at 12, while the Spanish table rounds its foreign
    // mark and turns "12.9" into 13.
    const CasoNumero casos[] = {
        {"1210.5", 13, 2, "000000000121050"},
        {"-0.5", 3, 2, "-00050"},
        {"12,9", 13, 0, "0000000000012"},
    };
    for (const CasoNumero& c : casos)
        EXPECT_EQ(FormateaNroAS400(QString::fromUtf8(c.numero), c.enteros, c.decimales), QString::fromUtf8(c.esperado))
            << c.numero;
    // Later tests in the same process read the comma again. EXPECT_EQ does not leave the function,
    // so this line runs even after a mismatch above.
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
}

class LlenaLista : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be asked for here before db is used.
        if (IsSkipped() || HasFatalFailure()) return;
        QSqlQuery q(db->gCnn().bd());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE TIPOS (ORDEN INTEGER, DESCRIPCION TEXT, IDTIPO INTEGER)")));
    }
    // The order is a column of its own, so a test decides the row order whatever the insertion
    // order. Null is accepted for the description and for the id.
    void Fila(int orden, const QVariant& descripcion, const QVariant& id) {
        Ejecuta(QStringLiteral("INSERT INTO TIPOS (ORDEN, DESCRIPCION, IDTIPO) VALUES (") + QString::number(orden) +
                QStringLiteral(", ") + db->SQLValue(descripcion) + QStringLiteral(", ") + db->SQLValue(id, QString()) +
                QStringLiteral(")"));
    }
    Recordset Filas() {
        Recordset rs;
        QString sql = QStringLiteral("SELECT Descripcion, idTipo FROM TIPOS ORDER BY ORDEN");
        db->AbrirRecordset(sql, rs);
        return rs;
    }
    // Expected item: the text in 200 places, then the key against the right edge of 25, 225
    // characters in all.
    static QString Item(const QString& texto, const QString& clave) {
        return Utilidades::AlineaIzquierda(texto, 200) + Utilidades::AlineaDerecha(clave, 25);
    }
};

// Four rows give three items, because the row with a null description is left out.
TEST_F(LlenaLista, ListaYComboConTextoYClave) {
    Fila(1, QStringLiteral("A"), 1);
    Fila(2, QVariant(), 2);
    Fila(3, QStringLiteral("C'3"), 30);
    // Longer than the text column: 300 characters must come back as 200, with the key still in its
    // place.
    Fila(4, QString(300, QLatin1Char('x')), 4);
    QWidget ventana;
    QListWidget lista(&ventana);
    QComboBox combo(&ventana);
    // The old entry has to go when rows arrive; the count of 3 below would be 4 if it stayed.
    lista.addItem(QStringLiteral("viejo"));
    combo.addItem(QStringLiteral("viejo"));
    for (QWidget* w : {static_cast<QWidget*>(&lista), static_cast<QWidget*>(&combo)}) {
        Recordset rs = Filas();
        rs.MoveNext();  // the filling starts from the first row wherever the recordset stands
        EXPECT_TRUE(LlenaListaDesdeRecordset(w, rs, QStringLiteral("Descripcion"), QStringLiteral("idTipo")));
        // The wait cursor and the stopped repainting must both be undone by the time the call
        // returns.
        EXPECT_EQ(ventana.cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(w->updatesEnabled());
    }
    const QStringList esperados{Item(QStringLiteral("A"), QStringLiteral("1")), Item(QStringLiteral("C'3"), QStringLiteral("30")),
                                Item(QString(200, QLatin1Char('x')), QStringLiteral("4"))};
    ASSERT_EQ(lista.count(), 3);
    ASSERT_EQ(combo.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lista.item(i)->text(), esperados[i]);
        EXPECT_EQ(combo.itemText(i), esperados[i]);
        EXPECT_EQ(lista.item(i)->text().size(), 225);
    }
    // Checks Item itself against a literal: a one-digit key has 24 blanks before it.
    EXPECT_TRUE(esperados[0].endsWith(QString(24, QLatin1Char(' ')) + QStringLiteral("1")));
    EXPECT_EQ(lista.currentRow(), 0);
    EXPECT_EQ(combo.currentIndex(), 0);
    // The two readers split the fixed-width item again, without the padding.
    EXPECT_EQ(TextoItemLista(lista.item(1)->text()), QStringLiteral("C'3"));
    EXPECT_EQ(ClaveItemLista(lista.item(1)->text()), QStringLiteral("30"));
    EXPECT_EQ(guion->mostrados().size(), 0);
}

TEST_F(LlenaLista, SinFilasLaListaQuedaComoEstaba) {
    QListWidget lista;
    lista.addItem(QStringLiteral("viejo"));
    Recordset rs = Filas();
    // False here means no rows, not an error: the list is not cleared and no message appears.
    EXPECT_FALSE(LlenaListaDesdeRecordset(&lista, rs, QStringLiteral("Descripcion"), QStringLiteral("idTipo")));
    ASSERT_EQ(lista.count(), 1);
    EXPECT_EQ(lista.item(0)->text(), QStringLiteral("viejo"));
    EXPECT_EQ(guion->mostrados().size(), 0);
}

TEST_F(LlenaLista, UnErrorDetieneElLlenadoYSeMuestra) {
    Fila(1, QStringLiteral("A"), 1);
    Fila(2, QStringLiteral("B"), QVariant());
    Fila(3, QStringLiteral("C"), 3);
    struct Caso {
        const char* campoClave;
        const char* mensaje;
        int items;
    };
    // The null key is met on the second row, so one item is already in the list. The unknown
    // column fails on the first row, so there is none.
    const Caso casos[] = {{"idTipo", "Uso no válido de Null", 1}, {"NoExiste", "NoExiste", 0}};
    for (const Caso& c : casos) {
        QWidget ventana;
        QListWidget lista(&ventana);
        // The answer is queued first because the message box comes up during the filling.
        guion->Responde(dlg::vbOK);
        Recordset rs = Filas();
        EXPECT_FALSE(LlenaListaDesdeRecordset(&lista, rs, QStringLiteral("Descripcion"), QString::fromUtf8(c.campoClave)));
        // Fatal, since last() on an empty list is not allowed.
        ASSERT_FALSE(guion->mostrados().isEmpty());
        EXPECT_TRUE(guion->mostrados().last().texto.contains(QString::fromUtf8(c.mensaje)))
            << guion->mostrados().last().texto.toStdString();
        EXPECT_EQ(guion->mostrados().last().botones, dlg::vbCritical);
        // The items added before the error stay.
        EXPECT_EQ(lista.count(), c.items);
        // The error path must also turn repainting on again and give the arrow back, or the window
        // would stay frozen.
        EXPECT_TRUE(lista.updatesEnabled());
        EXPECT_EQ(ventana.cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(LlenaLista, OtroControlNoRecibeItems) {
    Fila(1, QStringLiteral("A"), 1);
    QLabel etiqueta(QStringLiteral("sin cambios"));
    Recordset rs = Filas();
    // The result is true because there was a row, even though a label is no list and takes nothing
    // from it.
    EXPECT_TRUE(LlenaListaDesdeRecordset(&etiqueta, rs, QStringLiteral("Descripcion"), QStringLiteral("idTipo")));
    EXPECT_EQ(etiqueta.text(), QStringLiteral("sin cambios"));
}

}  // namespace
