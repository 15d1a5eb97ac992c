// Queries and lists exported to workbooks, read back from the written files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "common/BaseDePrueba.h"
#include "common/CarpetasAisladas.h"
#include "common/LectorLibro.h"
#include "access/ScriptsTransaccion.h"
#include "grid/ModExportarExcel.h"
#include "platform/controles/Controles.h"
#include "platform/vb/VB.h"
#include "routines/Lanzador.h"
#include "ui/appearance/Dll_Display.h"

using prueba::LeeLibro;
using prueba::LibroLeido;

namespace {

class Exportacion : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        Ejecuta(QStringLiteral("CREATE TABLE EXPORTA (ID INTEGER PRIMARY KEY, CODIGO VARCHAR(10), FECHA TIMESTAMP, "
                               "IMPORTE DECIMAL(14,2), CANTIDAD INTEGER, NOTAS VARCHAR(40))"));
        Ejecuta(QStringLiteral("INSERT INTO EXPORTA VALUES (1, '00123', '2024-03-05 00:00:00', 1234.5, 7, 'uno')"));
        Ejecuta(QStringLiteral("INSERT INTO EXPORTA VALUES (2, 'ABC', '2024-03-05 14:30:00', 0, 3, NULL)"));
        Ejecuta(QStringLiteral("INSERT INTO EXPORTA VALUES (3, 'XYZ', '2024-03-06 00:00:00', 10.25, 0, 'tres')"));
        // The administrator sets up the test's own tables; the export on the desk only reads them.
        DaLecturaACajeros(QStringLiteral("EXPORTA"));
        FijaAbridorShell([this](const QString& archivo, int) {
            abiertos << archivo;
            creados << archivo;
            return true;
        });
    }
    void TearDown() override {
        FijaAbridorShell(nullptr);
        for (const QString& a : creados) QFile::remove(a);
        BaseDePrueba::TearDown();
    }
    LibroLeido Abierto() {
        EXPECT_EQ(abiertos.size(), 1);
        return abiertos.isEmpty() ? LibroLeido() : LeeLibro(abiertos.last());
    }
    static QString V(const LibroLeido& l, const char* ref) { return l.Celda(QString::fromLatin1(ref)).valor; }
    QStringList abiertos;
    // Every workbook the export handed over, whatever a case cleared from `abiertos`.
    QStringList creados;
    const QString kSql = QStringLiteral("SELECT CODIGO, FECHA, IMPORTE, CANTIDAD, NOTAS, ID FROM EXPORTA ORDER BY ID");
};

TEST_F(Exportacion, CeldasPorTipoYValorSinTitulos) {
    exportar::ExportaConsultaExcel(kSql, true, QString(), QString(), QString());
    const LibroLeido l = Abierto();
    ASSERT_TRUE(l.valido);
    // Header in row 1; the key has no caption and no data column.
    EXPECT_EQ(V(l, "A1"), "CODIGO");
    EXPECT_EQ(V(l, "E1"), "NOTAS");
    EXPECT_FALSE(l.Tiene("F1"));
    EXPECT_FALSE(l.Tiene("F2"));
    const auto a1 = l.Celda("A1");
    EXPECT_EQ(a1.relleno, "0000FF");
    EXPECT_EQ(a1.colorLetra, "FFFFFF");
    EXPECT_TRUE(a1.negrita);
    EXPECT_TRUE(a1.borde);
    // Text that reads as an amount keeps its zeros as text; letters go plain.
    EXPECT_EQ(V(l, "A2"), "00123");
    EXPECT_EQ(l.Celda("A2").formatoNumero, "@");
    EXPECT_EQ(V(l, "A3"), "ABC");
    EXPECT_EQ(l.Celda("A3").formatoNumero, "");
    // Decimals as numbers with the thousands format; zero as plain text.
    EXPECT_EQ(V(l, "C2"), "1234.5");
    EXPECT_EQ(l.Celda("C2").formatoNumero, "#,##0.00");
    EXPECT_EQ(l.Celda("C3").tipo, "inlineStr");
    EXPECT_EQ(V(l, "C3"), "0");
    EXPECT_EQ(V(l, "D2"), "7");
    EXPECT_EQ(l.Celda("D2").formatoNumero, "");
    // Midnight is a date, another time of day its time.
    EXPECT_EQ(V(l, "B2"), "45356");
    EXPECT_EQ(l.Celda("B2").formatoNumero, "dd/mm/yyyy");
    EXPECT_NEAR(V(l, "B3").toDouble(), 14.5 / 24, 1e-9);
    EXPECT_EQ(l.Celda("B3").formatoNumero, "hh:mm:ss");
    // A Null text cell keeps the text format and no value.
    EXPECT_EQ(l.Celda("E3").formatoNumero, "@");
    EXPECT_EQ(V(l, "E3"), "");
    // Rows alternate: the odd sheet rows are grey.
    EXPECT_EQ(l.Celda("A2").relleno, "");
    EXPECT_EQ(l.Celda("A3").relleno, "C0C0C0");
    EXPECT_EQ(l.Celda("A4").relleno, "");
    EXPECT_EQ(l.UltimaFila(), 4);
    // Widths: max(defined size, 500) / 90, the last column left alone.
    EXPECT_GT(l.columnas.value(4).ancho, 5);
}

// A number is written as one when its text reads as an amount that is not zero (four decimals,
// half to even); one that reads as zero is written as its text.
TEST_F(Exportacion, NumerosCercaDeCeroComoSuTexto) {
    Ejecuta(QStringLiteral("CREATE TABLE EXPORTA_CEROS (ID INTEGER PRIMARY KEY, VALOR FLOAT)"));
    DaLecturaACajeros(QStringLiteral("EXPORTA_CEROS"));
    struct Caso {
        const char* literal;
        double valor;
        bool numero;
    };
    const Caso casos[] = {{"0.00004", 0.00004, false}, {"0.00005", 0.00005, false}, {"-0.00004", -0.00004, false},
                          {"0.00006", 0.00006, true},  {"0.0001", 0.0001, true},    {"-0.0001", -0.0001, true},
                          {"0.5", 0.5, true},          {"1e300", 1e300, true},      {"0", 0, false}};
    int id = 0;
    for (const Caso& c : casos)
        Ejecuta(QStringLiteral("INSERT INTO EXPORTA_CEROS VALUES (%1, %2)").arg(++id).arg(QString::fromLatin1(c.literal)));
    exportar::ExportaConsultaExcel(QStringLiteral("SELECT VALOR, ID FROM EXPORTA_CEROS ORDER BY ID"), true, QString(),
                                   QString(), QString());
    const LibroLeido l = Abierto();
    ASSERT_TRUE(l.valido);
    int fila = 2;
    for (const Caso& c : casos) {
        const auto celda = l.Celda(QStringLiteral("A%1").arg(fila++));
        SCOPED_TRACE(c.literal);
        if (c.numero) {
            EXPECT_TRUE(celda.tipo.isEmpty() || celda.tipo == "n") << qPrintable(celda.tipo);
            EXPECT_DOUBLE_EQ(celda.valor.toDouble(), c.valor);
        } else {
            EXPECT_EQ(celda.tipo, "inlineStr");
            EXPECT_EQ(celda.valor, vb::CStr(c.valor));
        }
    }
}

TEST_F(Exportacion, FilaDeEncabezadoSegunTitulos) {
    struct Caso {
        QString t1, t2;
        int filaEncabezado;
    };
    for (const Caso& c : {Caso{"", "", 1}, Caso{"Ventas", "", 2}, Caso{"Ventas", "Marzo", 3}, Caso{"", "Marzo", 2}}) {
        abiertos.clear();
        exportar::ExportaConsultaExcel(kSql, true, c.t1, c.t2, QString(), nullptr, 0, QStringLiteral("IMPORTE"));
        const LibroLeido l = Abierto();
        const QString fila = QString::number(c.filaEncabezado);
        EXPECT_EQ(l.Celda("A" + fila).valor, "CODIGO") << c.filaEncabezado;
        EXPECT_EQ(exportar::Estado().mFilaEncabezado, c.filaEncabezado);
        if (!c.t1.isEmpty()) {
            EXPECT_EQ(V(l, "B1"), c.t1);
            EXPECT_TRUE(l.Celda("B1").negrita);
            EXPECT_EQ(l.Celda("B1").tamano, 16);
            EXPECT_EQ(l.Celda("B1").colorLetra, "FF0000");
            EXPECT_EQ(V(l, "E1"), ObtieneFechaServidor().toString("dd/MM"));
        }
        if (!c.t2.isEmpty()) EXPECT_EQ(l.Celda(c.t1.isEmpty() ? "A1" : "A2").valor, c.t2);
        // The totals start at the first record row, below the header.
        const int primera = c.filaEncabezado + 1, ultima = c.filaEncabezado + 3;
        const QString total = "C" + QString::number(ultima + 1);
        EXPECT_EQ(l.Celda(total).formula, QString("SUM(C%1:C%2)").arg(primera).arg(ultima));
        EXPECT_TRUE(l.Celda(total).negrita);
        for (const QString& a : abiertos) QFile::remove(a);
    }
}

TEST_F(Exportacion, TotalesSoloDeLosNombresExactos) {
    exportar::ExportaConsultaExcel(kSql, true, QString(), QString(), QString(), nullptr, 0,
                                   QStringLiteral("NADA, IMPORTE,importe"));
    const LibroLeido l = Abierto();  // " IMPORTE" after the comma names no field, nor does "importe"
    EXPECT_EQ(l.Celda("C5").formula, "");
    EXPECT_EQ(l.UltimaFila(), 4);
    abiertos.clear();
    exportar::ExportaConsultaExcel(kSql, true, QString(), QString(), QString(), nullptr, 0, QStringLiteral("CANTIDAD"));
    EXPECT_EQ(Abierto().Celda("D5").formula, "SUM(D2:D4)");
}

TEST_F(Exportacion, GuardaConNombreYNoAbreNada) {
    const QString destino = carpeta.filePath("ventas.xlsx");
    {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("viejo");
    }
    exportar::ExportaConsultaExcel(kSql, false, QString(), QString(), destino);
    EXPECT_TRUE(abiertos.isEmpty());
    const LibroLeido l = LeeLibro(destino);
    ASSERT_TRUE(l.valido);
    EXPECT_EQ(V(l, "A4"), "XYZ");
    EXPECT_FALSE(exportar::Estado().mExcelApp);
}

TEST_F(Exportacion, ResultadoVacioNoCreaNiBorra) {
    const QString destino = carpeta.filePath("vacio.xlsx");
    {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("queda");
    }
    exportar::ExportaConsultaExcel(QStringLiteral("SELECT * FROM EXPORTA WHERE ID = 99"), true, QString(), QString(),
                                   destino);
    EXPECT_TRUE(abiertos.isEmpty());
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "queda");
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Exportacion, FallaAlEscribirDaUnMensaje) {
    exportar::ExportaConsultaExcel(kSql, false, QString(), QString(), carpeta.filePath("no/hay/carpeta.xlsx"));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados().first().texto.contains("carpeta.xlsx"));
    EXPECT_TRUE(abiertos.isEmpty());
}

// A workbook to show lies in the user's own folder (0700), readable by the user alone (0600),
// and nothing of it passes through the shared temporary folder.
TEST_F(Exportacion, ElLibroAMostrarEsSoloDelUsuario) {
    prueba::CarpetasAisladas c;
    ASSERT_TRUE(c.Listo());
    exportar::ExportaConsultaExcel(kSql, true, QString(), QString(), QString());
    ASSERT_EQ(abiertos.size(), 1);
    const QString libro = abiertos.first();
    const QString carpeta = hoja::LibroHoja::RutaCarpetaDeLibros();
    EXPECT_EQ(QFileInfo(libro).absolutePath(), carpeta);
    EXPECT_TRUE(QFileInfo(libro).fileName().startsWith("Exportacion-")) << libro.toStdString();
    EXPECT_EQ(prueba::Modo(carpeta), 0700u);
    EXPECT_EQ(prueba::Modo(libro), 0600u);
    EXPECT_EQ(V(Abierto(), "A4"), "XYZ");
    // Only the finished workbook is left, and the user is told where it is.
    EXPECT_EQ(QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(libro).fileName()});
    EXPECT_TRUE(c.EnTemporal().isEmpty()) << c.EnTemporal().join(' ').toStdString();
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados().first().texto, "El libro de Excel se guardó en:\n" + libro);
}

// A workbook folder another user could reach is not written: the user is told, nothing opens.
TEST_F(Exportacion, NuncaEnUnaCarpetaQueOtroAlcance) {
    for (const auto& caso : prueba::kAsaltos) {
        prueba::CarpetasAisladas c;
        ASSERT_TRUE(c.Listo());
        const QString carpeta = hoja::LibroHoja::RutaCarpetaDeLibros();
        if (!prueba::Planta(caso.asalto, c.Datos(), carpeta, c.Otra())) continue;
        const qsizetype antes = guion->mostrados().size();
        exportar::ExportaConsultaExcel(kSql, true, QString(), QString(), QString());
        EXPECT_TRUE(abiertos.isEmpty()) << caso.nombre;
        ASSERT_EQ(guion->mostrados().size(), antes + 1) << caso.nombre;
        EXPECT_EQ(guion->mostrados().last().texto, "No se pudo crear el libro en la carpeta \"" + carpeta +
                                                        "\": no se pudo crear o otro usuario puede entrar en ella.")
            << caso.nombre;
        EXPECT_TRUE(QDir(c.Otra()).isEmpty()) << caso.nombre;
        EXPECT_TRUE(c.EnTemporal().isEmpty()) << caso.nombre;
        EXPECT_FALSE(exportar::Estado().mExcelApp) << caso.nombre;
    }
}

TEST_F(Exportacion, CancelarEnElCartelDejaLoEscritoSinTotales) {
    for (int i = 10; i < 210; ++i)
        Ejecuta(QString("INSERT INTO EXPORTA VALUES (%1, 'C%1', NULL, %1, 1, 'x')").arg(i));
    int vueltas = 0;
    QTimer t;
    t.setInterval(0);
    QObject::connect(&t, &QTimer::timeout, [&] {
        // The banner serves events as the percentage moves; stop it some records in.
        if (++vueltas == 20 && gDisplay().Ventana()) gDisplay().Ventana()->CmdDisplayCancelar->click();
    });
    t.start();
    exportar::ExportaConsultaExcel(kSql, true, QString(), QString(), QString(), nullptr, 0, QStringLiteral("CANTIDAD"));
    t.stop();
    const LibroLeido l = Abierto();
    const int ultima = l.UltimaFila();
    EXPECT_GT(ultima, 5);
    EXPECT_LT(ultima, 204);
    for (const auto& c : l.celdas) EXPECT_TRUE(c.formula.isEmpty());
}

TEST_F(Exportacion, ProgresoEnUnCuadroSinCartel) {
    QLabel cuadro;
    cuadro.resize(200, 20);
    exportar::ExportaConsultaExcel(kSql, true, QStringLiteral("Lista"), QString(), QString(), &cuadro);
    EXPECT_FALSE(cuadro.pixmap().isNull());
    EXPECT_TRUE(!gDisplay().Ventana() || !gDisplay().Ventana()->isVisible());
    EXPECT_EQ(Abierto().Celda("A3").valor, "00123");
}

TEST(LetraColumnaExcel, Posiciones) {
    const std::pair<int, const char*> casos[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, ""}, {-1, ""}};
    for (const auto& [i, letra] : casos) EXPECT_EQ(exportar::LetraColumnaExcel(i), letra) << i;
}

class ExportacionLista : public Exportacion {};

TEST_F(ExportacionLista, ColumnasVisiblesOrdenYMarcados) {
    controles::FijaTwipsPorPixel(15);
    QTreeWidget lista;
    lista.setColumnCount(3);
    lista.setHeaderLabels({"Codigo", "Oculta", "Importe"});
    lista.header()->setStretchLastSection(false);
    lista.header()->setMinimumSectionSize(0);
    lista.header()->resizeSection(0, 80);  // 1200 twips
    lista.header()->resizeSection(1, 0);
    lista.header()->resizeSection(2, 60);  // 900 twips
    auto item = [&](QStringList t, bool marcado) {
        auto* i = new QTreeWidgetItem(&lista, t);
        i->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
    };
    item({"A1", "x", "1.250,50"}, true);
    item({"A2", "y", "05/03/2024"}, false);
    item({"A3", "z", "2024-03-05"}, true);
    item({"A4", "w", "-3"}, false);
    exportar::ExportaGrillaExcel(&lista, false, false);
    LibroLeido l = Abierto();
    EXPECT_EQ(V(l, "A1"), "Codigo");
    EXPECT_EQ(V(l, "B1"), "");
    EXPECT_EQ(V(l, "C1"), "Importe");
    EXPECT_EQ(l.Celda("C1").relleno, "0000FF");  // the band spans v + 1 columns
    // The date cell fitted every column to its texts: the hidden one stays hidden.
    EXPECT_NEAR(l.columnas.value(1).ancho, 8.14, 0.1);
    EXPECT_TRUE(l.columnas.value(2).oculta);
    EXPECT_FALSE(l.Tiene("A2"));  // row 2 stays empty
    EXPECT_EQ(V(l, "A3"), "A1");
    EXPECT_FALSE(l.Tiene("B3"));
    EXPECT_EQ(V(l, "C3"), "1250.5");
    EXPECT_EQ(l.Celda("C3").formatoNumero, "#,##0.00");
    EXPECT_EQ(V(l, "C4"), "45356");
    EXPECT_EQ(l.Celda("C4").formatoNumero, "dd/mm/yyyy");
    EXPECT_EQ(V(l, "C5"), "2024-03-05");
    EXPECT_EQ(V(l, "C6"), "-3");
    EXPECT_EQ(l.Celda("C6").tipo, "inlineStr");
    EXPECT_FALSE(l.apaisado);

    // Only the ticked items, one after the other; the user's column order; landscape preview.
    abiertos.clear();
    lista.header()->moveSection(2, 0);
    exportar::ExportaGrillaExcel(&lista, true, true);
    l = Abierto();
    EXPECT_EQ(V(l, "A1"), "Importe");
    EXPECT_EQ(V(l, "B1"), "Codigo");
    EXPECT_EQ(V(l, "B3"), "A1");
    EXPECT_EQ(V(l, "A3"), "1250.5");
    EXPECT_EQ(V(l, "B4"), "A3");
    EXPECT_EQ(l.UltimaFila(), 4);
    EXPECT_TRUE(l.apaisado);
    // No date this time: the list's widths / 90, the last header column left alone.
    EXPECT_NEAR(l.columnas.value(1).ancho, 900 / 90.0 + 0.71, 0.1);
    EXPECT_NEAR(l.columnas.value(2).ancho, 1200 / 90.0 + 0.71, 0.1);
    EXPECT_FALSE(l.columnas.contains(3));
    controles::FijaTwipsPorPixel(0);
}

}  // namespace
