// The demo company as a newcomer finds it: every kind of document the desk saves in the type
// list, each with its numbering row, and the VAT conditions charged as their codes say.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "entry/VentanaDePrueba.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"

namespace {

using EmpresaDemo = VentanaConTeclado;

QStringList CodigosOfrecidos(const FrmMvVentas& f) {
    QStringList r;
    for (int i = 0; i < f.CmbTC->count(); ++i) r << FrmMvVentas::CodigoDeEntrada(f.CmbTC->itemText(i)).trimmed();
    return r;
}

TEST_F(EmpresaDemo, ListaDeTiposOfreceCadaDocumento) {
    // Tickets are offered on a desk with a fiscal printer.
    suplentes::FijaImpresoraFiscal(true);
    FrmMvVentas& f = Abre();
    const QStringList ofrecidos = CodigosOfrecidos(f);
    struct Caso {
        const char* tipo;    // as the list offers it
        const char* tabla;   // its numbering row
        const char* letras;
    } casos[] = {
        {"NP", "NP", "X"},  {"PR", "PR", "X"},   {"RM", "RM", "R"},     {"FC", "FC", "AB"},  {"FC-C", "FC", "AB"},
        {"TK", "TK", "X"},  {"TKFC", "TKFC", "AB"}, {"NC", "NC", "AB"}, {"ND", "ND", "AB"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_TRUE(ofrecidos.contains(QLatin1String(c.tipo))) << ofrecidos.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT LETRAS FROM V_TA_CPTE WHERE CODIGO = '%1' AND TALONARIO = 1")
                            .arg(QLatin1String(c.tabla)))
                      .toString(),
                  QLatin1String(c.letras));
    }
    // What the cash documents and their payment part need: a receipt, card plans, banks, a rate.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_CPTE WHERE CODIGO = 'CBCT'")).toInt(), 1);
    EXPECT_GT(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_MONEDAS_BILLETE WHERE CUENTA = '1.1.04.01'")).toInt(), 1);
    EXPECT_GT(Valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_BANCOS")).toInt(), 0);
    EXPECT_GT(Valor(QStringLiteral("SELECT MAX(MONEDA2) FROM TA_COTIZACION")).toDouble(), 1.0);
    suplentes::FijaImpresoraFiscal(false);
}

// The VAT conditions carry the names of the codes the program tests.
TEST_F(EmpresaDemo, CondicionesDeIvaPorSuCodigo) {
    struct Caso {
        const char* codigo;
        const char* descripcion;
    } casos[] = {{"1", "RESPONSABLE INSCRIPTO"}, {"2", "RESPONSABLE NO INSCRIPTO"}, {"3", "CONSUMIDOR FINAL"},
                 {"4", "EXENTO"}, {"5", "RESPONSABLE MONOTRIBUTO"}, {"6", "SUJETO NO CATEGORIZADO"}};
    for (const Caso& c : casos)
        EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION FROM TA_CONDIVA WHERE CODIGO = '   %1'").arg(QLatin1String(c.codigo)))
                      .toString(),
                  QLatin1String(c.descripcion))
            << c.codigo;
    // The occasional account is a final consumer; the grocer pays the simplified regime.
    EXPECT_EQ(Valor(QStringLiteral("SELECT IVA FROM MA_CUENTASADIC WHERE CODIGO = 'CLI00000'")).toString().trimmed(), "3");
    EXPECT_EQ(Valor(QStringLiteral("SELECT IVA FROM MA_CUENTASADIC WHERE CODIGO = 'CLI00002'")).toString().trimmed(), "5");
}

// A line for a customer of condition 5 bears no VAT surcharge; one of condition 6 half the rate.
TEST_F(EmpresaDemo, RecargoDeIvaSegunCondicionDelCliente) {
    struct Caso {
        const char* condicion;
        const char* recargo;
    } casos[] = {{nullptr, "0"}, {"6", "10,5"}, {"2", "10,5"}, {"1", "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.condicion ? c.condicion : "la del demo");
        if (c.condicion)
            Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET IVA = '%1' WHERE CODIGO = 'CLI00002'").arg(QLatin1String(c.condicion)));
        Abre();
        FrmMvVentas& f = Muestra();
        ConDerechosDePrecio();
        f.CmbTC->setCurrentIndex(f.CmbTC->findText(QStringLiteral("NP"), Qt::MatchEndsWith));
        QLineEdit* cuenta = f.Caja(QStringLiteral("CUENTA"));
        cuenta->setFocus();
        cuenta->clear();
        Teclas(cuenta, QStringLiteral("CLI00002"));
        QTest::keyClick(cuenta, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(f.TextoCaja(QStringLiteral("CONDICIONIVA")).trimmed(), c.condicion ? QLatin1String(c.condicion) : "5");
        f.SSTab1->setCurrentIndex(1);
        f.MSFlexGrid2->SetRow(1);
        f.MSFlexGrid2->SetCol(0);
        f.VistaGrid2->setFocus();
        QApplication::processEvents();
        Escribe(QStringLiteral("ART0001"));
        EXPECT_EQ(f.MSFlexGrid2->TextMatrix(1, ColArt::Codigo), "ART0001") << guion->textos().join(" / ").toStdString();
        EXPECT_EQ(f.MSFlexGrid2->TextMatrix(1, ColArt::TasaIVARecargo), QLatin1String(c.recargo));
        while (guion->pendientes() > 0) dlg::MsgBox(QStringLiteral("(vacía)"));
    }
}

}  // namespace
