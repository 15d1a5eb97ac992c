// The progress window of an automatic run: the origin documents read from the mode word.
#include <QAbstractItemModelTester>
#include <QPushButton>
#include <QTest>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "lines/FlexGrid.h"
#include "stock/dialogs/FrmCpteXLote.h"

namespace {

class CpteXLote : public BaseDePrueba {};

QStringList Filas(const FlexGrid& g) {
    QStringList r;
    for (int f = 1; f < g.Rows(); ++f) r << g.TextMatrix(f, 0) + u'|' + g.TextMatrix(f, 1);
    return r;
}

TEST_F(CpteXLote, RegistrosDeLaPalabraDeModo) {
    const QString cuenta = QStringLiteral("PRO00001").leftJustified(15);
    struct Caso {
        const char* nombre;
        QString palabra;
        QStringList filas;
    };
    const Caso casos[] = {
        {"dos registros", "DebitosProveedores" + QStringLiteral("NC  000100000011A") + cuenta + QStringLiteral("ND  000200000012B") + "PRO2",
         {"NC|000100000011A", "ND|000200000012B"}},
        // Each field trimmed on its own and joined without separator.
        {"campos cortos", QStringLiteral("DebitosProveedoresF      1       7X") + cuenta, {"F|17X"}},
        // The word in another case is not removed: its characters are read as records.
        {"otra grafía", QStringLiteral("debitosproveedoresNC  000100000011A"), {"debi|tosproveedore", "11A|"}},
        {"sin registros", QStringLiteral("DebitosProveedores"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        gParametroAdicional = c.palabra;
        FrmCpteXLote f;
        new QAbstractItemModelTester(f.MSFlexGrid1, QAbstractItemModelTester::FailureReportingMode::Fatal, &f);
        EXPECT_EQ(f.windowTitle(), u"Procesando . . .");
        EXPECT_EQ(Filas(*f.MSFlexGrid1), c.filas);
        // The right grid waits for the run, row for row.
        EXPECT_EQ(f.MSFlexGrid2->Rows(), f.MSFlexGrid1->Rows());
        for (const FlexGrid* g : {f.MSFlexGrid1, f.MSFlexGrid2}) {
            EXPECT_EQ(g->Cols(), 2);
            EXPECT_EQ(g->TextMatrix(0, 0), u"TC");
            EXPECT_EQ(g->TextMatrix(0, 1), u"Nro. Cpte.");
            EXPECT_EQ(g->ColWidth(0), 500);
            EXPECT_EQ(g->ColWidth(1), 1500);
        }
        // Cancelar stops nothing and closes nothing.
        f.show();
        QTest::mouseClick(f.cmdCancelar, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
    }
}

}  // namespace
