// The voucher-book list: the statement of each choice of account, type and state, the rows and
// their icons, the books ticked (or the one selected) handed back, the sort by a header.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include "common/BaseDePrueba.h"
#include "common/Captura.h"
#include "printing/receipts/frmConsultaBONOS.h"

namespace {

class ConsultaBonos : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* fila :
             {"('   1', 12, 'CLI00001', 'FERRETERIA', 1, 10, '2026-12-01', 100, NULL, NULL, NULL)",
              "('   1', 10, 'CLI00001', 'FERRETERIA', 11, 20, '2026-12-02', 200, 1, NULL, NULL)",
              "('   1', 7, 'CLI00001', 'FERRETERIA', 21, 30, '2026-12-03', 300, 0, NULL, NULL)",
              "('   1', 5, 'CLI00001', 'FERRETERIA', 31, 40, '2026-12-04', 400, 0, 'FC', '000100000001A')",
              "('   1', 4, 'CLI00001', 'FERRETERIA', 41, 50, '2026-12-04', 400, 0, 'FC', NULL)",
              "('   2', 3, 'CLI00001', 'FERRETERIA', 51, 60, '2026-12-05', 500, 0, NULL, NULL)",
              "('   1', 2, 'CLI00002', 'ALMACEN', 61, 70, '2026-12-06', 600, 0, NULL, NULL)"})
            Ejecuta(QStringLiteral("INSERT INTO V_MV_BONOS (IDTIPOBONO, IDBONO, CUENTA, DESCRIPCIONCUENTA, DESDE, HASTA, "
                                   "FECHACARGA, TOTAL, ANULADO, TC, IDCOMPROBANTE) VALUES ") +
                    QString::fromLatin1(fila));
    }
    QStringList Chequeras(const frmConsultaBONOS& w) const {
        QStringList r;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) r << w.ListView1->topLevelItem(i)->text(1);
        return r;
    }
    void Tilda(frmConsultaBONOS& w, const QString& chequera) {
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
            if (w.ListView1->topLevelItem(i)->text(1) == chequera) w.ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
};

TEST_F(ConsultaBonos, SentenciaTituloYFilasSegunLoPedido) {
    struct Caso {
        const char* cuenta;
        const char* tipo;
        bool pendientes, facturadas;
        const char* titulo;
        const char* cola;
        QStringList chequeras;
    };
    const Caso casos[] = {
        {"CLI00001", "", true, true, "Consulta de Chequeras de Bonos Pendientes de Facturar",
         "'   1' and  TC is null and idcomprobante is null  AND cuenta='CLI00001' ORDER BY IDBONO DESC", {"12", "10", "7"}},
        {"CLI00001", "   1", false, true, "Consulta de Chequeras de Bonos Facturados",
         "'   1' and not TC is null and not idcomprobante is null  AND cuenta='CLI00001' ORDER BY IDBONO DESC", {"5"}},
        {"", "1", false, false, "Consulta de Chequeras de Bonos Pendientes y Facturados", "'   1'    ORDER BY IDBONO DESC",
         {"12", "10", "7", "5", "4", "2"}},
        {"O'B; --", "", true, false, "Consulta de Chequeras de Bonos Pendientes de Facturar",
         "'   1' and  TC is null and idcomprobante is null  AND cuenta='O''B; --' ORDER BY IDBONO DESC", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        frmConsultaBONOS w;
        w.IN_Cuenta = QString::fromUtf8(c.cuenta);
        w.IN_idTipoBONO = QString::fromLatin1(c.tipo);
        w.IN_SoloChequerasPendientes = c.pendientes;
        w.IN_SoloChequerasFacturadas = c.facturadas;
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(c.titulo));
        EXPECT_EQ(w.SentenciaBonos(),
                  QStringLiteral(" SELECT FECHACARGA, CUENTA , DESCRIPCIONCUENTA, IDBONO,DESDE, HASTA, TOTAL, ANULADO FROM "
                                 "V_MV_BONOS WHERE  IDTIPOBONO=") +
                      QString::fromUtf8(c.cola));
        EXPECT_EQ(Chequeras(w), c.chequeras);
        EXPECT_EQ(w.ListView1->headerItem()->text(1), "CHEQUERA");
        EXPECT_EQ(w.ListView1->columnCount(), 7);
    }
}

TEST_F(ConsultaBonos, TildadasOSeleccionadaEIconos) {
    frmConsultaBONOS w;
    w.IN_Cuenta = QStringLiteral("CLI00001");
    w.IN_SoloChequerasPendientes = true;
    w.show();
    QApplication::processEvents();
    // The voided book shows its own icon and can still be chosen.
    EXPECT_EQ(w.IconosFilas(), (QStringList{"BONO", "Anulado", "BONO"}));
    Captura(w, QStringLiteral("frmConsultaBONOS"));
    for (const char* t : {"12", "10", "7"}) Tilda(w, QString::fromLatin1(t));
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(2));
    QTest::keyClick(w.ListView1, Qt::Key_Return);
    EXPECT_EQ(w.OUT_NroComprobante, "12,10,7");
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // Sorted ascending by the books' texts: "10" before "12" before "7".
    frmConsultaBONOS o;
    o.IN_Cuenta = QStringLiteral("CLI00001");
    o.IN_SoloChequerasPendientes = true;
    o.show();
    QApplication::processEvents();
    o.ListView1_ColumnClick(1);  // the first click sorts descending
    o.ListView1_ColumnClick(1);
    EXPECT_EQ(Chequeras(o), (QStringList{"10", "12", "7"}));
    for (const char* t : {"12", "10", "7"}) Tilda(o, QString::fromLatin1(t));
    o.ListView1->setCurrentItem(o.ListView1->topLevelItem(0));
    o.CmdAceptar_Click();
    EXPECT_EQ(o.OUT_NroComprobante, "10,12,7");

    // Nothing ticked: the selected book; nothing selected: nothing, ticks or not.
    frmConsultaBONOS s;
    s.IN_Cuenta = QStringLiteral("CLI00001");
    s.IN_SoloChequerasPendientes = true;
    s.show();
    QApplication::processEvents();
    s.ListView1->setCurrentItem(s.ListView1->topLevelItem(1));
    s.CmdAceptar_Click();
    EXPECT_EQ(s.OUT_NroComprobante, "10");
    frmConsultaBONOS n;
    n.IN_Cuenta = QStringLiteral("CLI00001");
    n.IN_SoloChequerasPendientes = true;
    n.show();
    QApplication::processEvents();
    n.ListView1->clearSelection();
    Tilda(n, QStringLiteral("7"));
    n.CmdAceptar_Click();
    EXPECT_EQ(n.OUT_NroComprobante, "");
    // Cancel leaves what the caller set.
    frmConsultaBONOS c;
    c.OUT_NroComprobante = QStringLiteral("previo");
    c.show();
    QApplication::processEvents();
    c.CmdCancelar_Click();
    EXPECT_EQ(c.OUT_NroComprobante, "previo");
    EXPECT_EQ(c.result(), QDialog::Rejected);
}

TEST(ConsultaBonosImagenes, IndicePorEtiqueta) {
    frmConsultaBONOS w;
    EXPECT_EQ(w.ObtieneIndiceImagen(QStringLiteral("PR")), 1);
    EXPECT_EQ(w.ObtieneIndiceImagen(QStringLiteral(" anulado ")), 2);
    EXPECT_EQ(w.ObtieneIndiceImagen(QStringLiteral("BONO")), 12);
    EXPECT_EQ(w.ObtieneIndiceImagen(QStringLiteral("desconocida")), 8);
    EXPECT_EQ(w.ObtieneIndiceImagen(QString()), 8);
}

}  // namespace
