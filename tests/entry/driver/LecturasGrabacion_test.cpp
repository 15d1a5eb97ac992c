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
    // What the checks of one F2 sent: all their reads of tables, the article searches', and the audit
    // rewrites the walk makes for each line it checks.
    struct Lecturas {
        int selects = 0;
        int articulos = 0;
        int reescrituras = 0;
    };
    // F2 with the totals window closed: the checks run and nothing is saved.
    Lecturas F2SinGrabar() {
        Lecturas l;
        FrmMvVentas* f = ventana.get();
        Conexion::FijaGancho([&l, f](const Conexion::Sentencia& s) {
            if (f->mPasosCorridos.isEmpty() || f->mPasosCorridos.last() != u"ValidacionesDocumento") return;
            const QString sql = s.construida.trimmed();
            if (sql.startsWith(QLatin1String("update v_mv_cpteacciones"), Qt::CaseInsensitive)) ++l.reescrituras;
            // Reads of tables; the server's clock an audit rewrite asks for is no row of the lines.
            if (!sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) || !sql.contains(QLatin1String(" FROM "), Qt::CaseInsensitive))
                return;
            ++l.selects;
            if (sql.contains(QLatin1String("FROM V_MA_ARTICULOS WHERE IDARTICULO"), Qt::CaseInsensitive)) ++l.articulos;
        });
        ventana->mPasosCorridos.clear();
        guion->RespondeModal(CierraModal());
        F2();
        Conexion::FijaGancho({});
        return l;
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
    EXPECT_EQ(veinte.articulos, 2);
    EXPECT_EQ(doscientas.articulos, 2);
    // Every line was walked, and none of its reads went to the database one by one.
    EXPECT_GT(doscientas.reescrituras, veinte.reescrituras);
    EXPECT_EQ(doscientas.selects, veinte.selects);
    std::cout << "SELECT de los chequeos: " << veinte.selects << " con 20 lineas, " << doscientas.selects << " con 200\n";
}

// An article suspended, or its price taken off the document's list, by a second desk after the
// lines were typed: the checks read the rows as they are when F2 is pressed.
TEST_F(LecturasGrabacion_, CambiosDeOtroEscritorioSeVenAlGrabar) {
    struct Caso {
        const char* cambio;
        const char* aviso;
        const char* deshace;
    };
    const Caso casos[] = {
        {"UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO = 'ART0002'",
         "El Código ART0002 Informado se encuentra suspendido, para utilizarlo debe habilitarlo desde Maestro de Articulos",
         "UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 0 WHERE IDARTICULO = 'ART0002'"},
        {"DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART0003'", "El Artículo (ART0003) informado no existe en la lista de "
                                                                  "precios (%1) especificada",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cambio);
        FrmMvVentas& f = Pedido(10);
        const QString lista = f.CampoSeguro(QStringLiteral("IDLISTA")).trimmed();
        ASSERT_FALSE(lista.isEmpty());
        Otra().Execute(QString::fromUtf8(c.cambio));
        F2SinGrabar();
        EXPECT_EQ(Mostrados(), QString::fromUtf8(c.aviso).arg(lista));
        if (*c.deshace) Otra().Execute(QString::fromUtf8(c.deshace));
        ventana.reset();
        NuevoGuion();
    }
}
}  // namespace
