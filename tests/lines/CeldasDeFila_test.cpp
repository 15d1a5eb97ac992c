// A row's sparse cells against the plain row of one text per column they stand for: every read
// after every change, in rows narrower and wider than the bits kept in place (128 columns), with
// null, empty and written texts told apart.
#include <gtest/gtest.h>

#include <QString>
#include <QVector>
#include <random>

#include "lines/CeldasDeFila.h"

namespace {

// The plain row the sparse one must read as (null texts past its end), and which cells it
// keeps: those taken with a text and those written since, a null text written included.
struct Plana {
    QVector<QString> celdas;
    QVector<bool> guardadas;
    const QString& Celda(int c) const {
        static const QString nula;
        return c < celdas.size() ? celdas[c] : nula;
    }
    bool Guardada(int c) const { return c < guardadas.size() && guardadas[c]; }
    void Escribe(int c, const QString& t) {
        if (celdas.size() <= c) {
            celdas.resize(c + 1);
            guardadas.resize(c + 1);
        }
        celdas[c] = t;
        guardadas[c] = true;
    }
    void Recorta(int columnas) {
        if (celdas.size() <= columnas) return;
        celdas.resize(columnas);
        guardadas.resize(columnas);
    }
    int Ancho() const {
        for (int c = int(guardadas.size()) - 1; c >= 0; --c)
            if (guardadas[c]) return c + 1;
        return 0;
    }
};

void Igual(const CeldasDeFila& f, const Plana& p, int columnas, const char* paso) {
    int cuantas = 0, primera = -1;
    for (int c = 0; c < columnas + 70; ++c) {
        const QString& t = p.Celda(c);
        ASSERT_EQ(f.Celda(c), t) << paso << " col " << c;
        ASSERT_EQ(f.Celda(c).isNull(), t.isNull()) << paso << " col " << c;
        ASSERT_EQ(f.Tiene(c), p.Guardada(c)) << paso << " col " << c;
        if (p.Guardada(c)) {
            ++cuantas;
            if (primera < 0) primera = c;
        }
    }
    ASSERT_EQ(f.Cuantas(), cuantas) << paso;
    ASSERT_EQ(f.Vacia(), cuantas == 0) << paso;
    ASSERT_EQ(f.Ancho(), p.Ancho()) << paso;
    ASSERT_EQ(f.Primera(), primera) << paso;
    ASSERT_FALSE(f.Tiene(-1));
    const QVector<QString> densas = f.Densas(columnas);
    ASSERT_EQ(densas.size(), qMax(columnas, p.Ancho())) << paso;
    ASSERT_EQ(f.Densas(0).size(), p.Ancho()) << paso;
    for (int c = 0; c < densas.size(); ++c) {
        ASSERT_EQ(densas[c], p.Celda(c)) << paso << " col " << c;
        ASSERT_EQ(densas[c].isNull(), p.Celda(c).isNull()) << paso << " col " << c;
    }
}

QString Texto(std::mt19937& azar) {
    switch (azar() % 4) {
        case 0: return QString();
        case 1: return QLatin1String("");
        default: return QString::number(azar() % 1000);
    }
}

}  // namespace

TEST(CeldasDeFila, ComoUnaFilaPlana) {
    std::mt19937 azar(20261219);
    for (int columnas : {1, 63, 64, 65, 120, 128, 129, 300}) {
        for (int vuelta = 0; vuelta < 40; ++vuelta) {
            // Taken from a plain row, in either mode: the row given is left all null texts.
            QVector<QString> origen(columnas);
            for (QString& t : origen) t = azar() % 3 ? QString() : Texto(azar);
            const bool soloConTexto = azar() % 2;
            Plana p;
            for (int c = 0; c < columnas; ++c)
                if (!(soloConTexto ? origen[c].isEmpty() : origen[c].isNull())) p.Escribe(c, origen[c]);
            CeldasDeFila f = CeldasDeFila::Toma(origen.data(), int(origen.size()), soloConTexto);
            for (const QString& t : origen) ASSERT_TRUE(t.isNull());
            Igual(f, p, columnas, "Toma");
            for (int paso = 0; paso < 60; ++paso) {
                const int c = int(azar() % (columnas + 5));
                switch (azar() % 10) {
                    case 9: {
                        const int hasta = int(azar() % (columnas + 2));
                        f.Recorta(hasta);
                        p.Recorta(hasta);
                        Igual(f, p, columnas, "Recorta");
                        break;
                    }
                    case 8:
                        if (azar() % 4) continue;
                        f.Limpia();
                        p = Plana();
                        Igual(f, p, columnas, "Limpia");
                        break;
                    default: {
                        // A write keeps the cell, even of a null text: it reads null, as before.
                        const QString t = Texto(azar);
                        f.Propia(c) = t;
                        p.Escribe(c, t);
                        Igual(f, p, columnas, "Propia");
                    }
                }
            }
            // A copy is its own: writing one leaves the other.
            CeldasDeFila copia = f;
            copia.Propia(0) = QStringLiteral("otra");
            Igual(f, p, columnas, "copia");
        }
    }
}

// The cells of a loaded line take a third of a plain row's place: only the written ones are kept.
TEST(CeldasDeFila, SoloLasEscritas) {
    QVector<QString> fila(120);
    fila[0] = QStringLiteral("ART0001");
    fila[5] = QLatin1String("");
    fila[98] = QStringLiteral("5");
    const CeldasDeFila f = CeldasDeFila::Toma(fila.data(), int(fila.size()), true);
    EXPECT_EQ(f.Cuantas(), 2);
    EXPECT_EQ(f.Primera(), 0);
    EXPECT_EQ(f.Ancho(), 99);
    EXPECT_EQ(f.Celda(98), u"5");
    EXPECT_TRUE(f.Celda(5).isNull());
    const CeldasDeFila vacia = CeldasDeFila::Toma(fila.data(), int(fila.size()));
    EXPECT_TRUE(vacia.Vacia());
    EXPECT_EQ(vacia.Primera(), -1);
    EXPECT_EQ(vacia.Ancho(), 0);
}
