// The date columns asked of the database table by table: the same answers as every column read
// at once, each table read once, the whole database only for a column none of the tables has,
// and a read that failed answered as a date and tried again.
#include <gtest/gtest.h>

#include <QStringList>

#include "access/dialecto/Dialecto.h"

namespace {

using Columna = ColumnasDeFecha::Columna;

const QList<Columna> kBase = {
    {"STK_DESPACHOS", "NROLOTE", false}, {"STK_DESPACHOS", "FECHA", true},
    {"V_MV_CPTEACCIONES", "FECHAHORA", false}, {"V_MV_CPTEACCIONES", "TC", false},
    {"V_MV_CPTE", "FECHA", true}, {"V_MV_CPTE", "FECHAHORA", true}, {"Otra", "Vence", true},
};

// A database's catalogue that counts what it is asked.
struct Catalogo {
    QStringList pedidos;
    bool falla = false;
    ColumnasDeFecha::Lector Lector() {
        return [this](const QString& tabla, QList<Columna>& columnas) {
            pedidos << (tabla.isEmpty() ? QStringLiteral("*") : tabla);
            if (falla) return false;
            for (const Columna& c : kBase)
                if (tabla.isEmpty() || c.tabla.compare(tabla, Qt::CaseInsensitive) == 0) columnas << c;
            return true;
        };
    }
};

TEST(ColumnasDeFecha, TablaPorTablaComoTodasJuntas) {
    ColumnasDeFecha juntas;
    for (const Columna& c : kBase) juntas.Agrega(c.tabla, c.columna, c.esFecha);
    Catalogo catalogo;
    ColumnasDeFecha porTabla(catalogo.Lector());
    struct Caso {
        QStringList tablas;
        const char* columna;
        const char* pedidos;  // what the catalogue was asked since the case before
    } casos[] = {
        {{"stk_despachos"}, "fecha", "stk_despachos"},
        {{"STK_DESPACHOS"}, "NroLote", ""},
        {{"v_mv_cpteacciones", "stk_despachos"}, "FECHAHORA", "v_mv_cpteacciones"},
        {{"v_mv_cpteacciones"}, "TC", ""},
        // A column none of them has: the whole database, once.
        {{"v_mv_cpteacciones"}, "vence", "*"},
        {{"una_vista"}, "FECHA", ""},
        {{"V_MV_CPTE", "STK_DESPACHOS"}, "FECHAHORA", ""},
        {{}, "NROLOTE", ""},
    };
    for (const Caso& c : casos) {
        catalogo.pedidos.clear();
        EXPECT_EQ(porTabla.EsFecha(c.tablas, QString::fromLatin1(c.columna)), juntas.EsFecha(c.tablas, QString::fromLatin1(c.columna)))
            << c.tablas.join(',').toStdString() << " / " << c.columna;
        EXPECT_EQ(catalogo.pedidos.join(','), QLatin1String(c.pedidos)) << c.tablas.join(',').toStdString() << " / " << c.columna;
    }
}

TEST(ColumnasDeFecha, UnaLecturaFallidaEsFechaYSeRepite) {
    Catalogo catalogo;
    catalogo.falla = true;
    ColumnasDeFecha porTabla(catalogo.Lector());
    EXPECT_TRUE(porTabla.EsFecha({"STK_DESPACHOS"}, "NROLOTE"));
    EXPECT_TRUE(porTabla.EsFecha({}, "NROLOTE"));
    catalogo.falla = false;
    EXPECT_FALSE(porTabla.EsFecha({"STK_DESPACHOS"}, "NROLOTE"));
    EXPECT_TRUE(porTabla.EsFecha({"STK_DESPACHOS"}, "FECHA"));
    EXPECT_EQ(catalogo.pedidos.join(','), QLatin1String("stk_despachos,*,stk_despachos"));
}

}  // namespace
