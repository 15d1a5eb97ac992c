// The save's checks on the order desk read the rows of the document's lines once per table, as
// the database holds them when F2 is pressed: the reads do not grow with the lines, and what
// another desk changed after the lines were typed is seen exactly as single reads see it.
#include <gtest/gtest.h>

#include <iostream>


#include "access/AmbitoLecturas.h"
#include "access/Conexion.h"
#include "entry/driver/Escritorio.h"
#include "lines/Columnas.h"

namespace {

class LecturasGrabacion_ : public Escritorio {
protected:
    void TearDown() override {
        Conexion::FijaGancho({});
        otra.reset();
        Escritorio::TearDown();
    }
    // The order desk, the demo customer and the five demo articles typed; `lineas` lines in all,
    // the others copies of the typed ones.
    FrmMvVentas& Pedido(int lineas) {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QStringLiteral("CLI00001"));
        for (int i = 1; i <= 5; ++i)
            Linea(QStringLiteral("ART%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("1"), QStringLiteral("1"));
        EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
        Lineas(lineas);
        return f;
    }
    void Lineas(int lineas) {
        FlexGrid* g = ventana->MSFlexGrid2;
        const int entrada = g->Rows() - 1;  // the empty entry row after the typed lines
        g->SetRows(lineas + 2);
        for (int f = 6; f <= lineas; ++f)
            for (int c = 0; c < g->Cols(); ++c) g->SetTextMatrix(f, c, g->TextMatrix((f - 1) % 5 + 1, c));
        for (int c = 0; c < g->Cols(); ++c) g->SetTextMatrix(lineas + 1, c, QString());
        Q_UNUSED(entrada);
    }
    // F2 with the totals window closed: the checks run and nothing is saved. The SELECTs the
    // checks sent come back counted: all of them, and the article searches'.
    std::pair<int, int> F2SinGrabar() {
        int selects = 0, articulos = 0;
        FrmMvVentas* f = ventana.get();
        Conexion::FijaGancho([&selects, &articulos, f](const Conexion::Sentencia& s) {
            if (f->grabar.mPasosCorridos.isEmpty() || f->grabar.mPasosCorridos.last() != u"ValidacionesDocumento") return;
            if (!s.construida.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) return;
            ++selects;
            if (s.construida.contains(QLatin1String("FROM V_MA_ARTICULOS WHERE IDARTICULO"), Qt::CaseInsensitive)) ++articulos;
        });
        ventana->grabar.mPasosCorridos.clear();
        guion->RespondeModal(CierraModal());
        F2();
        Conexion::FijaGancho({});
        return {selects, articulos};
    }
    // A second desk's connection to the same database.
    Conexion& Otra() {
        if (!otra) {
            ParametrosConexion p;
            if (EnPostgres()) {
                p = ServidorPostgres();
                p.base = basePostgres;
            } else {
                p.motor = Motor::Sqlite;
                p.base = archivo;
            }
            otra = std::make_unique<Conexion>();
            otra->Open(p);
        }
        return *otra;
    }
    void NuevoGuion() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    std::unique_ptr<Conexion> otra;
};

TEST_F(LecturasGrabacion_, LasLecturasDeArticulosDeLosChequeosNoCrecenConLasLineas) {
    Pedido(20);
    const auto veinte = F2SinGrabar();
    Lineas(200);
    NuevoGuion();
    const auto doscientas = F2SinGrabar();
    // Five codes: the two set reads of the articles (the search's row, the unit) either way.
    EXPECT_EQ(veinte.second, 2);
    EXPECT_EQ(doscientas.second, 2);
    EXPECT_GT(doscientas.first, veinte.first);  // every line was walked
    std::cout << "SELECT de los chequeos: " << veinte.first << " con 20 lineas, " << doscientas.first << " con 200\n";
}

// An article suspended and another removed by a second desk after the lines were typed: the
// checks read them as they are when F2 is pressed.
TEST_F(LecturasGrabacion_, CambiosDeOtroEscritorioSeVenAlGrabar) {
    Pedido(10);
    Otra().Execute(QStringLiteral("UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO = 'ART0002'"));
    F2SinGrabar();
    EXPECT_EQ(Mostrados(), QStringLiteral("El Código ART0002 Informado se encuentra suspendido, para utilizarlo debe "
                                          "habilitarlo desde Maestro de Articulos"));
}
}  // namespace
