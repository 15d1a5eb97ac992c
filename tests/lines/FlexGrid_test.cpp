// The line store: cells, dimensions, current cell, row identities and its model checked by
// Qt's own model tester through layout, fill, insert, remove and clear.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <random>

#include "lines/FlexGrid.h"
#include "platform/vb/ErrorVB.h"

namespace {

long long NumeroDeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::ErrorVB& e) {
        return e.numero;
    }
    return 0;
}

TEST(FlexGrid, CeldasYDimensiones) {
    FlexGrid g;
    g.SetName(QStringLiteral("MSFlexGrid2"));
    EXPECT_EQ(g.Name(), u"MSFlexGrid2");
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    g.SetCols(120);
    g.SetRows(4);
    g.SetTextMatrix(3, 119, QStringLiteral("-1"));
    EXPECT_EQ(g.TextMatrix(3, 119), u"-1");
    EXPECT_EQ(g.TextArray(3 * 120 + 119), u"-1");
    g.SetTextArray(120 + 5, QStringLiteral("UN"));
    EXPECT_EQ(g.TextMatrix(1, 5), u"UN");
    // Fewer rows drop the last; more rows come empty.
    g.SetRows(2);
    g.SetRows(4);
    EXPECT_EQ(g.TextMatrix(3, 119), u"");
    EXPECT_EQ(g.TextMatrix(1, 5), u"UN");
    // Fewer columns drop cells; width and alignment of new columns are the defaults.
    g.SetColWidth(5, 0);
    g.SetCols(3);
    g.SetCols(6);
    EXPECT_EQ(g.TextMatrix(1, 5), u"");
    EXPECT_EQ(g.ColWidth(5), FlexGrid::kAnchoInicial);
    EXPECT_EQ(g.ColAlignment(5), FlexGrid::flexAlignGeneral);
}

TEST(FlexGrid, FueraDeLaGrillaEsUnError) {
    FlexGrid g(3, 4);
    const struct { const char* caso; std::function<void()> f; long long error; } casos[] = {
        {"fila negativa", [&] { g.TextMatrix(-1, 0); }, FlexGrid::kErrorFila},
        {"fila = Rows", [&] { g.SetTextMatrix(3, 0, QStringLiteral("x")); }, FlexGrid::kErrorFila},
        {"columna = Cols", [&] { g.TextMatrix(1, 4); }, FlexGrid::kErrorColumna},
        {"Row fuera", [&] { g.SetRow(3); }, FlexGrid::kErrorFila},
        {"Col fuera", [&] { g.SetCol(-1); }, FlexGrid::kErrorColumna},
        {"ancho de columna fuera", [&] { g.SetColWidth(9, 10); }, FlexGrid::kErrorColumna},
        {"TextArray fuera", [&] { g.TextArray(12); }, FlexGrid::kErrorFila},
        {"Rows 0", [&] { g.SetRows(0); }, FlexGrid::kErrorFila},
        {"quitar la fila de títulos", [&] { g.RemoveItem(0); }, FlexGrid::kErrorFila},
        {"alineación desconocida", [&] { g.SetColAlignment(0, 10); }, vb::err::kArgumentoNoValido},
    };
    for (const auto& c : casos) EXPECT_EQ(NumeroDeError(c.f), c.error) << c.caso;
    // The last line stays.
    g.RemoveItem(2);
    EXPECT_EQ(NumeroDeError([&] { g.RemoveItem(1); }), FlexGrid::kErrorUltimaFila);
    EXPECT_EQ(g.Rows(), 2);
}

TEST(FlexGrid, MoverLaCeldaActualAvisaAlSalirYAlEntrar) {
    FlexGrid g(5, 4);
    QStringList orden;
    QObject::connect(&g, &FlexGrid::LeaveCell, [&] { orden << QStringLiteral("L%1,%2").arg(g.Row()).arg(g.Col()); });
    QObject::connect(&g, &FlexGrid::EnterCell, [&] { orden << QStringLiteral("E%1,%2").arg(g.Row()).arg(g.Col()); });
    EXPECT_EQ(g.Row(), 1);
    g.SetRow(3);
    g.SetCol(2);
    g.SetCol(2);  // no move, no events
    g.SetRow(3);
    EXPECT_EQ(orden, (QStringList{"L1,0", "E3,0", "L3,0", "E3,2"}));
    // Rows shrinking below the current row take it along without events.
    g.SetRows(2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(orden.size(), 4);
}

TEST(FlexGrid, UnRecorridoMueveLaCeldaSinQueLaSigaElEditor) {
    FlexGrid g(6, 4);
    QStringList orden;
    QObject::connect(&g, &FlexGrid::LeaveCell, [&] { orden << QStringLiteral("L%1,%2").arg(g.Row()).arg(g.Col()); });
    QObject::connect(&g, &FlexGrid::EnterCell, [&] { orden << QStringLiteral("E%1,%2").arg(g.Row()).arg(g.Col()); });
    {
        const FlexGrid::Recorrido recorrido(&g);
        g.SetRow(1);  // no move yet
        EXPECT_TRUE(orden.isEmpty());
        for (int f = 2; f < g.Rows(); ++f) {
            g.SetRow(f);
            g.SetCol(3);
            // The rules read the row made current.
            EXPECT_EQ(g.Row(), f);
        }
        {
            const FlexGrid::Recorrido anidado(&g);
            g.SetRow(4);
        }
        // The cell left, once; no cell entered while a walk is open.
        EXPECT_EQ(orden, QStringList{"L1,0"});
    }
    EXPECT_EQ(orden, (QStringList{"L1,0", "E4,3"}));
    // A walk that moves nothing says nothing.
    { const FlexGrid::Recorrido quieto(&g); }
    EXPECT_EQ(orden.size(), 2);
    // Outside a walk each move is seen again.
    g.SetRow(2);
    EXPECT_EQ(orden, (QStringList{"L1,0", "E4,3", "L4,3", "E2,3"}));
}

// A work copy: the same rows, identities, cells and current cell; writing on either one
// leaves the other as it was.
TEST(FlexGrid, UnaCopiaSeEscribeSinTocarElOriginal) {
    FlexGrid original(4, 3);
    original.SetTextMatrix(1, 0, QStringLiteral("ART1"));
    original.SetTextMatrix(2, 2, QString(""));
    original.SetCellBackColor(3, 1, Qt::red);
    original.SetRow(2);
    original.SetCol(1);
    FlexGrid copia;
    QSignalSpy reinicio(&copia, &FlexGrid::ContenidoReiniciado);
    copia.CopiaDe(original);
    EXPECT_EQ(reinicio.count(), 1);
    ASSERT_EQ(copia.Rows(), 4);
    ASSERT_EQ(copia.Cols(), 3);
    EXPECT_EQ(copia.Row(), 2);
    EXPECT_EQ(copia.Col(), 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(copia.IdFila(i), original.IdFila(i));
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(copia.TextMatrix(i, c), original.TextMatrix(i, c));
            EXPECT_EQ(copia.TextMatrix(i, c).isNull(), original.TextMatrix(i, c).isNull());
        }
    }
    EXPECT_EQ(copia.CellBackColor(3, 1), QColor(Qt::red));

    copia.SetTextMatrix(1, 0, QString());
    copia.SetTextMatrix(2, 1, QStringLiteral("1"));
    copia.SetRows(6);
    EXPECT_EQ(original.TextMatrix(1, 0), "ART1");
    EXPECT_TRUE(original.TextMatrix(2, 1).isNull());
    EXPECT_EQ(original.Rows(), 4);
    original.SetTextMatrix(3, 2, QStringLiteral("x"));
    EXPECT_TRUE(copia.TextMatrix(3, 2).isNull());
    // A row added to the copy gets an identity the original's rows do not have.
    EXPECT_EQ(original.FilaDeId(copia.IdFila(5)), -1);
    EXPECT_EQ(copia.FilaDeId(original.IdFila(3)), 3);
}

TEST(FlexGrid, AgregarYQuitarFilasConservaLaIdentidad) {
    FlexGrid g(2, 3);
    g.AddItem(QStringLiteral("A\tuno"));
    g.AddItem(QStringLiteral("B\tdos\ttres\tsobra"));
    g.AddItem(QStringLiteral("C"), 1);
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(1, 0), u"C");
    EXPECT_EQ(g.TextMatrix(3, 1), u"uno");
    EXPECT_EQ(g.TextMatrix(4, 2), u"tres");
    const qint64 idB = g.IdFila(4);
    const qint64 idA = g.IdFila(3);
    QSignalSpy porQuitar(&g, &FlexGrid::FilaPorQuitar);
    QString leidaAlQuitar;
    QObject::connect(&g, &FlexGrid::FilaPorQuitar, [&](qint64, int fila) { leidaAlQuitar = g.TextMatrix(fila, 0); });
    g.RemoveItem(3);
    EXPECT_EQ(leidaAlQuitar, u"A");
    ASSERT_EQ(porQuitar.size(), 1);
    EXPECT_EQ(porQuitar[0][0].toLongLong(), idA);
    EXPECT_EQ(g.FilaDeId(idA), -1);
    EXPECT_EQ(g.FilaDeId(idB), 3);
    g.AddItem(QString(), 1);
    EXPECT_EQ(g.FilaDeId(idB), 4);
    // Clearing keeps rows and their identities.
    g.Clear();
    EXPECT_EQ(g.FilaDeId(idB), 4);
    EXPECT_EQ(g.TextMatrix(4, 0), u"");
}

TEST(FlexGrid, CambiosDeCeldaConElTextoAnterior) {
    FlexGrid g(3, 3);
    QSignalSpy celdas(&g, &FlexGrid::CeldaCambiada);
    g.SetTextMatrix(2, 1, QStringLiteral("5"));
    g.SetTextMatrix(2, 1, QStringLiteral("5"));  // same text: nothing changes
    g.SetTextMatrix(2, 1, QStringLiteral("7"));
    ASSERT_EQ(celdas.size(), 2);
    EXPECT_EQ(celdas[1][0].toLongLong(), g.IdFila(2));
    EXPECT_EQ(celdas[1][1].toInt(), 2);
    EXPECT_EQ(celdas[1][2].toInt(), 1);
    EXPECT_EQ(celdas[1][3].toString(), u"5");
    QSignalSpy agregadas(&g, &FlexGrid::FilaAgregada);
    g.SetRows(5);
    EXPECT_EQ(agregadas.size(), 2);
    QSignalSpy reinicio(&g, &FlexGrid::ContenidoReiniciado);
    g.Clear();
    EXPECT_EQ(reinicio.size(), 1);
}

// A row written at once tells each changed cell, in order and with the row as it stands then,
// and the views once for the cells it spans; the texts past the grid's columns are left out.
TEST(FlexGrid, FilaEscritaDeUnaVez) {
    FlexGrid g(3, 4);
    g.SetTextMatrix(1, 1, QStringLiteral("b"));
    g.SetTextMatrix(1, 3, QStringLiteral("d"));
    QStringList vistas;
    QObject::connect(&g, &FlexGrid::CeldaCambiada, [&](qint64 id, int fila, int col, const QString& anterior) {
        EXPECT_EQ(id, g.IdFila(1));
        vistas << QStringLiteral("%1:%2>%3|%4").arg(fila).arg(col).arg(anterior, g.TextosFila(fila).join(QLatin1Char(',')));
    });
    QSignalSpy vista(&g, &FlexGrid::dataChanged);
    g.SetTextosFila(1, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("1:0>|a,b,,d"), QStringLiteral("1:2>|a,b,c,d")}));
    ASSERT_EQ(vista.size(), 1);
    EXPECT_EQ(vista[0][0].value<QModelIndex>(), g.index(1, 0));
    EXPECT_EQ(vista[0][1].value<QModelIndex>(), g.index(1, 2));
    EXPECT_EQ(g.TextosFila(1), (QVector<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // Nothing different: nothing told.
    g.SetTextosFila(1, g.TextosFila(1));
    EXPECT_EQ(vista.size(), 1);
    EXPECT_EQ(NumeroDeError([&] { g.SetTextosFila(3, {}); }), FlexGrid::kErrorFila);
    // With no one following the cells, the texts and the views' notice are the same.
    FlexGrid h(2, 2);
    QSignalSpy otraVista(&h, &FlexGrid::dataChanged);
    h.SetTextosFila(1, {QString(), QStringLiteral("y")});
    EXPECT_EQ(h.TextMatrix(1, 1), u"y");
    ASSERT_EQ(otraVista.size(), 1);
    EXPECT_EQ(otraVista[0][0].value<QModelIndex>(), h.index(1, 1));
}

// The texts the sweeps below draw from: null, empty, shared, equal but apart, different.
QList<QString> TextosDeBarrido() {
    static const QString compartido = QStringLiteral("UN");
    return {QString(), QString(QLatin1String("")), compartido, QString(compartido.constData(), 2),
            QStringLiteral("KG"), QStringLiteral("U"), QStringLiteral("UNN"), QStringLiteral("0"),
            QStringLiteral("-1"), QStringLiteral("Añejo €")};
}

// Row 1 after `dados` was written over `antes`: a cell equal to its new text keeps its own, null
// or not; the others took the new one; the views heard once, of the first to the last written.
void CompruebaFilaEscrita(FlexGrid& g, const QVector<QString>& antes, const QVector<QString>& dados,
                          const QSignalSpy& vista, int vuelta) {
    int primera = -1, ultima = -1;
    for (int c = 0; c < g.Cols(); ++c) {
        const QString celda = g.TextMatrix(1, c);
        const bool cambia = c < dados.size() && !(antes[c] == dados[c]);
        if (cambia) {
            if (primera < 0) primera = c;
            ultima = c;
        }
        const QString& esperada = cambia ? dados[c] : antes[c];
        EXPECT_EQ(celda, esperada) << vuelta << ' ' << c;
        EXPECT_EQ(celda.isNull(), esperada.isNull()) << vuelta << ' ' << c;
    }
    if (primera < 0) {
        EXPECT_EQ(vista.size(), 0) << vuelta;
        return;
    }
    ASSERT_EQ(vista.size(), 1) << vuelta;
    EXPECT_EQ(vista[0][0].value<QModelIndex>(), g.index(1, primera)) << vuelta;
    EXPECT_EQ(vista[0][1].value<QModelIndex>(), g.index(1, ultima)) << vuelta;
}

// A row written at once with no one following its cells, over a seeded sweep of texts (null,
// empty, shared, equal but apart, different): a cell equal to its new text keeps its own, null
// or not; the others take the new one; the views hear of the first to the last cell written.
TEST(FlexGrid, FilaEscritaDeUnaVezSoloCambiaLoDistinto) {
    const QList<QString> textos = TextosDeBarrido();
    std::mt19937 azar(2024);
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        const int cols = 1 + int(azar() % 12);
        FlexGrid g(3, cols);
        QVector<QString> antes(cols), nuevos(std::max(0, cols + int(azar() % 3) - 1));
        for (int c = 0; c < cols; ++c) {
            antes[c] = textos[int(azar() % textos.size())];
            g.SetTextMatrix(1, c, antes[c]);
            antes[c] = g.TextMatrix(1, c);
        }
        for (QString& t : nuevos) t = textos[int(azar() % textos.size())];
        QSignalSpy vista(&g, &FlexGrid::dataChanged);
        g.SetTextosFila(1, nuevos);
        CompruebaFilaEscrita(g, antes, nuevos, vista, vuelta);
    }
}

// The same sweep with the row handed over whole (and longer than the grid, or shorter, or the
// row's own cells given back): texts, null or not, and the views' notice as cell by cell; the
// rows around, never written or written, keep theirs.
TEST(FlexGrid, FilaEntregadaEnteraSoloCambiaLoDistinto) {
    const QList<QString> textos = TextosDeBarrido();
    std::mt19937 azar(4051);
    for (int vuelta = 0; vuelta < 400; ++vuelta) {
        const int cols = 1 + int(azar() % 12);
        FlexGrid g(5, cols);
        // Row 1 written before or never; rows 2 to 4 never, but for row 3 now and then.
        QVector<QString> antes(cols);
        if (azar() % 2)
            for (int c = 0; c < cols; ++c) {
                g.SetTextMatrix(1, c, textos[int(azar() % textos.size())]);
                antes[c] = g.TextMatrix(1, c);
            }
        const bool tercera = azar() % 2;
        if (tercera) g.SetTextMatrix(3, cols - 1, QStringLiteral("Z"));
        QVector<QString> nuevos = azar() % 8 == 0 ? g.TextosFila(1) : QVector<QString>(std::max(0, cols + int(azar() % 3) - 1));
        if (nuevos.size() != cols || azar() % 2)
            for (QString& t : nuevos) t = textos[int(azar() % textos.size())];
        const QVector<QString> dados = nuevos;
        QSignalSpy vista(&g, &FlexGrid::dataChanged);
        g.SetTextosFila(1, std::move(nuevos));
        for (int c = 0; c < cols; ++c) {
            EXPECT_TRUE(g.TextMatrix(2, c).isNull()) << vuelta << ' ' << c;
            EXPECT_TRUE(g.TextMatrix(4, c).isNull()) << vuelta << ' ' << c;
            EXPECT_EQ(g.TextMatrix(3, c), tercera && c == cols - 1 ? QStringLiteral("Z") : QString()) << vuelta << ' ' << c;
        }
        EXPECT_EQ(g.TextosFila(1).size(), cols) << vuelta;
        CompruebaFilaEscrita(g, antes, dados, vista, vuelta);
    }
}

// Rows never written, then written every way a cell is written, widened, narrowed and cleared:
// each row holds its own texts, read as the model's data too.
TEST(FlexGrid, FilasNuevasGuardanCadaUnaLoSuyo) {
    FlexGrid g(2, 3);
    QAbstractItemModelTester probador(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    g.SetRows(8);
    g.SetTextMatrix(2, 0, QStringLiteral("a"));
    g.SetTextArray(3 * 3 + 1, QStringLiteral("b"));
    const QVector<QString> cuarta{QString(), QString(), QStringLiteral("c")};
    g.SetTextosFila(4, cuarta);
    g.SetTextosFila(5, QVector<QString>{QStringLiteral("d"), QString(), QString()});
    EXPECT_TRUE(g.setData(g.index(6, 1), QStringLiteral("e")));
    g.AddItem(QStringLiteral("f\tg"), 7);
    const auto todo = [&] {
        QStringList filas;
        for (int f = 1; f < g.Rows(); ++f) {
            QStringList celdas;
            for (int c = 0; c < g.Cols(); ++c) {
                EXPECT_EQ(g.data(g.index(f, c)).toString(), g.TextMatrix(f, c));
                celdas << g.TextMatrix(f, c);
            }
            filas << celdas.join(QLatin1Char(','));
        }
        return filas.join(QLatin1Char('|'));
    };
    EXPECT_EQ(todo(), u",,|a,,|,b,|,,c|d,,|,e,|f,g,|,,");
    // The rows never written, and only they, are told as such, through a change of columns too.
    const auto sinEscribir = [&] {
        QString marcas;
        for (int f = 1; f < g.Rows(); ++f) marcas += g.FilaSinEscribir(f) ? QLatin1Char('1') : QLatin1Char('0');
        return marcas;
    };
    EXPECT_EQ(sinEscribir(), u"10000001");
    g.SetCols(4);
    g.SetTextMatrix(8, 3, QStringLiteral("h"));
    g.SetRows(10);
    EXPECT_EQ(sinEscribir(), u"100000001");
    g.SetTextosFila(9, QVector<QString>{QString(), QStringLiteral("i"), QString(), QString()});
    EXPECT_EQ(sinEscribir(), u"100000000");
    EXPECT_EQ(todo(), u",,,|a,,,|,b,,|,,c,|d,,,|,e,,|f,g,,|,,,h|,i,,");
    g.SetCols(2);
    EXPECT_EQ(todo(), u",|a,|,b|,|d,|,e|f,g|,|,i");
    g.Clear();
    EXPECT_EQ(todo(), u",|,|,|,|,|,|,|,|,");
    g.SetTextMatrix(3, 1, QStringLiteral("j"));
    EXPECT_EQ(todo(), u",|,|,j|,|,|,|,|,|,");
}

// Rows handed over together land at the end as if added and written one by one: cells past
// the columns dropped, missing ones empty, empty ones the null text of a row never written (a
// row with nothing written stays one), one notice for all of them, and each row's own notice
// after its cells are in.
TEST(FlexGrid, FilasAnexadasJuntas) {
    FlexGrid g(2, 3);
    QAbstractItemModelTester probador(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    g.SetTextMatrix(1, 0, QStringLiteral("antes"));
    QSignalSpy insertadas(&g, &QAbstractItemModel::rowsInserted);
    QSignalSpy cambios(&g, &FlexGrid::dataChanged);
    QStringList vistasAlAgregar;
    QList<qint64> ids;
    QObject::connect(&g, &FlexGrid::FilaAgregada, [&](qint64 id, int fila) {
        ids << id;
        vistasAlAgregar << QStringLiteral("%1:%2").arg(fila).arg(g.TextMatrix(fila, 0));
    });
    QVector<FlexGrid::FilaNueva> filas;
    for (QVector<QString> celdas : QVector<QVector<QString>>{
             {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("fuera")},
             {QStringLiteral("d")},
             {QString(), QLatin1String(""), QString()},
             {},
             {QLatin1String(""), QStringLiteral("e"), QLatin1String("")},
             {QLatin1String(""), QString(), QLatin1String(""), QStringLiteral("sólo fuera")},
         })
        filas << FlexGrid::FilaNueva(std::move(celdas));
    filas << FlexGrid::FilaNueva();
    // Made ready, a row's empty cells are already null.
    EXPECT_TRUE(filas[4].Celda(0).isNull());
    EXPECT_EQ(filas[4].Celda(1), u"e");
    g.AnexaFilas(std::move(filas));
    ASSERT_EQ(g.Rows(), 9);
    ASSERT_EQ(insertadas.size(), 1);
    EXPECT_EQ(insertadas[0][1].toInt(), 2);
    EXPECT_EQ(insertadas[0][2].toInt(), 8);
    EXPECT_TRUE(cambios.isEmpty());
    EXPECT_EQ(vistasAlAgregar, (QStringList{"2:a", "3:d", "4:", "5:", "6:", "7:", "8:"}));
    QStringList todo, sinEscribir;
    for (int f = 1; f < g.Rows(); ++f) {
        QStringList celdas;
        for (int c = 0; c < g.Cols(); ++c) {
            celdas << g.TextMatrix(f, c);
            if (g.TextMatrix(f, c).isEmpty()) EXPECT_TRUE(g.TextMatrix(f, c).isNull()) << f << ' ' << c;
        }
        todo << celdas.join(QLatin1Char(','));
        if (g.FilaSinEscribir(f)) sinEscribir << QString::number(f);
        EXPECT_EQ(g.TextosFila(f).size(), g.Cols());
    }
    EXPECT_EQ(todo.join(QLatin1Char('|')), u"antes,,|a,b,c|d,,|,,|,,|,e,|,,|,,");
    EXPECT_EQ(sinEscribir, (QStringList{"4", "5", "7", "8"}));
    // Each row its own identity, found again by it.
    for (int i = 0; i < ids.size(); ++i) EXPECT_EQ(g.FilaDeId(ids[i]), i + 2);
    // Nothing handed over, nothing told.
    g.AnexaFilas({});
    EXPECT_EQ(insertadas.size(), 1);
    // A row written afterwards is the row's own, not the one handed over.
    g.SetTextMatrix(5, 1, QStringLiteral("x"));
    EXPECT_EQ(g.TextMatrix(4, 1), QString());
    EXPECT_EQ(g.TextMatrix(5, 1), u"x");
}

// A row made from a draft takes the draft's cells up to its last written one and leaves the draft
// as a row never written, of its size, to write the next row in. The grid holds the shorter row
// as it holds any other: the cells past its end are null texts to read, write and resize.
TEST(FlexGrid, FilaHechaEnUnBorrador) {
    FlexGrid g(1, 5);
    QAbstractItemModelTester probador(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QVector<QString> borrador(8);
    borrador[1] = QStringLiteral("b");
    borrador[2] = QLatin1String("");
    borrador[3] = QStringLiteral("d");
    borrador[6] = QLatin1String("");
    QVector<FlexGrid::FilaNueva> filas;
    filas << FlexGrid::FilaNueva::DeBorrador(borrador);
    ASSERT_EQ(borrador.size(), 8);
    for (const QString& c : borrador) EXPECT_TRUE(c.isNull());
    ASSERT_EQ(filas[0].Textos().size(), 4);
    EXPECT_TRUE(filas[0].Textos()[2].isNull());
    // The same draft again, with nothing written, makes a row never written.
    filas << FlexGrid::FilaNueva::DeBorrador(borrador);
    EXPECT_TRUE(filas[1].Textos().isEmpty());
    borrador[0] = QStringLiteral("a");
    filas << FlexGrid::FilaNueva::DeBorrador(borrador);
    g.AnexaFilas(std::move(filas));
    ASSERT_EQ(g.Rows(), 4);
    const auto fila = [&](int f) {
        QStringList celdas;
        for (int c = 0; c < g.Cols(); ++c) {
            celdas << g.TextMatrix(f, c);
            if (g.TextMatrix(f, c).isEmpty()) EXPECT_TRUE(g.TextMatrix(f, c).isNull()) << f << ' ' << c;
            EXPECT_EQ(g.data(g.index(f, c)).toString(), g.TextMatrix(f, c));
        }
        return celdas.join(QLatin1Char(','));
    };
    EXPECT_EQ(fila(1), u",b,,d,");
    EXPECT_EQ(fila(3), u"a,,,,");
    EXPECT_TRUE(g.FilaSinEscribir(2));
    EXPECT_FALSE(g.FilaSinEscribir(3));
    EXPECT_EQ(g.TextosFila(3).size(), 5);
    EXPECT_EQ(g.TextArray(3 * 5 + 4), QString());
    // Written past its end, the row grows to the columns; a write of an empty text there is none.
    QSignalSpy cambios(&g, &FlexGrid::dataChanged);
    g.SetTextMatrix(3, 3, QString());
    EXPECT_TRUE(cambios.isEmpty());
    g.SetTextMatrix(3, 4, QStringLiteral("e"));
    EXPECT_EQ(cambios.size(), 1);
    EXPECT_EQ(fila(3), u"a,,,,e");
    g.SetTextosFila(1, QVector<QString>{QString(), QStringLiteral("b"), QString(), QStringLiteral("d"), QStringLiteral("x")});
    EXPECT_EQ(fila(1), u",b,,d,x");
    // More columns: the new cells are null texts; fewer: the row is cut.
    g.SetCols(7);
    EXPECT_EQ(fila(3), u"a,,,,e,,");
    g.SetCols(2);
    EXPECT_EQ(fila(1), u",b");
    g.Clear();
    EXPECT_EQ(fila(1), u",");
}

TEST(FlexGrid, ColoresYAlineacionComoRolesDelModelo) {
    FlexGrid g(3, 3);
    g.SetCellForeColor(1, 2, QColor(0xFFFFFF));
    g.SetCellBackColor(2, 0, QColor(Qt::yellow));
    EXPECT_EQ(g.CellForeColor(1, 2), QColor(0xFFFFFF));
    EXPECT_FALSE(g.CellForeColor(1, 1).isValid());
    EXPECT_EQ(g.data(g.index(1, 2), Qt::ForegroundRole).value<QColor>(), QColor(0xFFFFFF));
    EXPECT_EQ(g.data(g.index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    g.SetColAlignment(0, FlexGrid::flexAlignLeftCenter);
    EXPECT_EQ(g.data(g.index(1, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignVCenter);
    g.SetTextMatrix(0, 1, QStringLiteral("Cant."));
    g.SetColWidth(1, 1200);
    EXPECT_EQ(g.headerData(1, Qt::Horizontal).toString(), u"Cant.");
    EXPECT_EQ(g.headerData(1, Qt::Horizontal, Qt::UserRole).toInt(), 1200);
    // Clear empties colours too.
    g.Clear();
    EXPECT_FALSE(g.CellForeColor(1, 2).isValid());
    // Writing through the model is writing the cell.
    EXPECT_TRUE(g.setData(g.index(2, 2), QStringLiteral("x")));
    EXPECT_EQ(g.TextMatrix(2, 2), u"x");
}

TEST(FlexGrid, PasaElProbadorDeModelos) {
    FlexGrid g;
    QAbstractItemModelTester probador(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Layout, fill, insert, remove, clear.
    g.Clear();
    g.SetRows(2);
    g.SetCols(120);
    g.SetColWidth(1, 3000);
    g.SetColAlignment(1, FlexGrid::flexAlignLeftCenter);
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(0, c, QStringLiteral("C%1").arg(c));
    for (int f = 0; f < 30; ++f) g.AddItem(QStringLiteral("A%1\tDescripción\t\t\t\tUN").arg(f));
    g.SetTextMatrix(10, 8, QStringLiteral("2,5"));
    g.SetCellForeColor(10, 8, QColor(Qt::red));
    g.AddItem(QStringLiteral("X"), 1);
    g.RemoveItem(5);
    g.RemoveItem(g.Rows() - 1);
    g.SetRows(10);
    g.SetCols(24);
    g.Clear();
    g.SetRows(1);
    g.SetRows(3);
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.columnCount(), 24);
}

}  // namespace
