#pragma once
// The totals window's tests on the demo database: two decimals, a registered VAT payer, a 10 %
// discount ceiling, settings stored as the program reads them; and a cheque line typed into the
// payment grid with keys.
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/Literales.h"
#include "lines/FlexGrid.h"
#include "payment/totals/FrmMvVentasTotales.h"

class BasePago : public BaseDePrueba {
protected:
    void SetUp() override {
        conDemo = true;
        BaseDePrueba::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        gCantidadDecimales = QStringLiteral("2");
        gCondIvaEmpresa = 1;
        gMaxDto = literales::D("10");
    }
    void Ajuste(const char* clave, const QString& valor, const char* grupo = "DATOS") {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QString::fromUtf8(clave)));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('%1', '%2', '%3', '')")
                    .arg(QString::fromUtf8(grupo), QString::fromUtf8(clave), valor));
        ReiniciaConfiguracion();
    }
};

// On the payment tab, the first line: the cheque means typed, then a bank, each with Enter.
inline void TecleaCheque(FrmMvVentasTotales& w) {
    w.SSTab1->setCurrentIndex(FrmMvVentasTotales::kSolapaPagos);
    w.VistaPagos->setFocus();
    w.MSFlexGrid2->SetRow(1);
    w.MSFlexGrid2->SetCol(0);
    QTest::keyClicks(w.VistaPagos, QStringLiteral("C"));
    QTest::keyClicks(w.txtEdit2, QStringLiteral("H"));
    QTest::keyClick(w.txtEdit2, Qt::Key_Return);
    QTest::keyClicks(w.VistaPagos, QStringLiteral("7"));
    QTest::keyClick(w.txtEdit2, Qt::Key_Return);
}
