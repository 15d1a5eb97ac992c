// One totals window for every document: after a document (paid, cancelled, typed into, with
// a supplier's perceptions, a discount on the totals tab, a terminal charge) and a reset, the
// window is in every control and value what a new window is, and the next document shows and
// ends in it exactly as in a new one. Real widgets offscreen, the demo database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "payment/totals/BasePago.h"
#include "common/FotoVentana.h"
#include "common/Literales.h"
#include "lines/FlexGrid.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/totals/FrmMvVentasTotales.h"

namespace {

using literales::D;
QString Q(const char* t) { return QString::fromUtf8(t); }

class ReinicioTotales : public BasePago {
protected:
    // A sales document of one rate (21 %) as the totals object hands it over.
    static void Documento(FrmMvVentasTotales& w, const char* gravado) {
        w.pNetoGravado = w.pNetoGravado1 = w.pNetoGravadoInsumos = D(gravado);
        w.pParcial = w.pRepuestosSinIVA = D(gravado);
        w.pAlicIVA = QStringLiteral("21,00");
        w.pImporteIVA = w.pImporteIvaInsumos = D(gravado) * 0.21;
        w.pCondicionIVA = QStringLiteral("1");
        w.pTotal = w.pTotalCobrarComanda = D(gravado) * 1.21;
        w.YaPaso = true;
    }
    // Shows the window for its document, shown for real while `opera` plays the operator.
    void Muestra(FrmMvVentasTotales& w, const std::function<void(FrmMvVentasTotales&)>& opera) {
        guion->RespondeModal([&](QDialog& d) {
            auto& v = static_cast<FrmMvVentasTotales&>(d);
            v.show();
            QApplication::setActiveWindow(&v);
            QCoreApplication::processEvents();
            opera(v);
            QCoreApplication::processEvents();
            return v.result();
        });
        w.Show();
        w.Hide();
    }
    static void Acepta(FrmMvVentasTotales& w) {
        int f2 = 113;
        w.Form_KeyDown(f2, 0);
    }
    // Cash for the amount proposed, by the quick boxes.
    static void Efectivo(FrmMvVentasTotales& w) {
        w.TxtAux1->setFocus();
        w.TxtAux1->setText(Q("EF"));
        QTest::keyClick(w.TxtAux1, Qt::Key_Return);
        QTest::keyClick(w.TxtAux2, Qt::Key_Return);
    }
    // What the totals object reads back of an accepted document.
    static QStringList Resultado(FrmMvVentasTotales& w) {
        QStringList r;
        r << QStringLiteral("acepto %1 pagos %2 recibo %3").arg(w.pAcepto).arg(w.pCargoMediosDePago).arg(w.pImprimirRecibo);
        r << w.TxtTot_Debitos() << w.TxtTot_Cobrado() << w.TxtTot_Creditos() << w.TxtTot_Descuentos() << w.TxtAnticipo();
        for (Currency c : {w.pTotal, w.pSubtotal, w.pImporteIVA, w.pNetoGravado, w.pImporteDescuento, w.mTotalRetGan,
                           w.mTotalDescuentosAceptados})
            r << c.ToString();
        r << QString::number(w.pDescuento) << w.pAlicIVA << w.pAlicIVARec << w.MpNombreEfectivo << w.MpNombreTarjeta;
        FlexGrid* g = w.GrillaMediosPago();
        for (int f = 0; f < g->Rows(); ++f)
            for (int c = 0; c < g->Cols(); ++c) r << g->TextMatrix(f, c);
        return r;
    }
    // The window's own values that the reset puts back.
    static QStringList Valores(FrmMvVentasTotales& w) {
        QStringList r;
        r << QStringLiteral("cargada %1 aceptando %2 intentos %3 cobros %4 cuotas %5 editor %6 resultado %7")
                 .arg(w.Cargada())
                 .arg(w.mAceptando)
                 .arg(w.mIntentosAceptar)
                 .arg(w.mCobrosAprobados.size())
                 .arg(w.mCuotasTarjeta)
                 .arg(w.mEditorActual != nullptr)
                 .arg(w.result());
        r << w.mMedioPagoContado << w.mAntPorcentDescuento << w.mAntAlicIva << w.mAntImporteIVA << w.apTC
          << w.pCondicionIVA << w.pAlicIVA;
        for (Currency c : {w.pTotal, w.pNetoGravado, w.mBaseParcial, w.mBaseImporteIVA, w.mRecargoTarjeta,
                           w.mImporteTarjeta, w.mTotalDescuentosAceptados})
            r << c.ToString();
        r << QString::number(w.mRecalcularIVA) << QString::number(w.YaPaso) << QString::number(w.pAcepto);
        return r;
    }
};

struct CasoDocumento {
    const char* nombre;
    std::function<void(FrmMvVentasTotales&)> prepara;  // handed over besides the document
    std::function<void(FrmMvVentasTotales&)> opera;    // the operator, window shown
};

TEST_F(ReinicioTotales, TrasCadaDocumentoComoNueva) {
    Ajuste("MedioDePagoContado", "EF");
    const std::vector<CasoDocumento> casos = {
        {"efectivo y aceptado, con recibo", {}, [](FrmMvVentasTotales& w) {
             Efectivo(w);
             w.ChkImprimeCobranza->click();
             Acepta(w);
         }},
        {"cheque tecleado y cancelado", {}, [](FrmMvVentasTotales& w) {
             TecleaCheque(w);
             QTest::keyClick(w.VistaPagos, Qt::Key_Escape);
             if (w.isVisible()) w.cmdCancelar_Click();
         }},
        {"proveedor con percepciones", [](FrmMvVentasTotales& w) { w.pEsProveedores = true; }, [this](FrmMvVentasTotales& w) {
             guion->RespondeModal([](QDialog& d) { return d.result(); });
             w.SSTab1->setCurrentIndex(FrmMvVentasTotales::kSolapaTotales);
             w.CmdCargaPercepciones->click();
             w.cmdCancelar_Click();
         }},
        {"descuento en la solapa de totales", {}, [](FrmMvVentasTotales& w) {
             w.SSTab1->setCurrentIndex(FrmMvVentasTotales::kSolapaTotales);
             QLineEdit* c = w.Campo(Q("PorcentDescuento"));
             c->setFocus();
             c->setText(Q("5"));
             QTest::keyClick(c, Qt::Key_Return);
             w.ImgMP_MouseMove(2);
             Acepta(w);
         }},
        {"sin solapa de pagos, con otra moneda", [](FrmMvVentasTotales& w) {
             w.pNoHabilitarMediosDePago = true;
             w.pCotizacion = D("350");
             w.pImporteIVA2 = D("10");
             w.pAlicIVA2 = Q("10,50");
         }, [](FrmMvVentasTotales& w) { w.cmdCancelar_Click(); }},
        {"aprobado en el terminal y cancelado", [](FrmMvVentasTotales& w) {
             w.mCobroTerminal = [](const PedidoCobroTerminal&) {
                 ResultadoCobroTerminal r;
                 r.aprobado = true;
                 r.importeCobrado = D("100");
                 r.pagoId = Q("991");
                 return r;
             };
             w.mCobrosAprobados.append({Q("990"), D("50"), Q("MP")});
         }, [](FrmMvVentasTotales& w) {
             w.mIntentosAceptar = 2;
             w.mCuotasTarjeta = 3;
             w.cmdCancelar_Click();
         }},
    };
    for (const CasoDocumento& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        FrmMvVentasTotales usada;
        Documento(usada, "1000");
        if (caso.prepara) caso.prepara(usada);
        Muestra(usada, caso.opera);
        usada.Reinicia();
        FrmMvVentasTotales nueva;
        EXPECT_EQ(foto::Diferencia(foto::DeVentana(&usada, false), foto::DeVentana(&nueva, false)), QString());
        EXPECT_EQ(Valores(usada), Valores(nueva));
        // The next document, shown and paid in cash, in each.
        QStringList vista[2], resultado[2];
        FrmMvVentasTotales* ventanas[2] = {&usada, &nueva};
        for (int k = 0; k < 2; ++k) {
            Documento(*ventanas[k], "800");
            Muestra(*ventanas[k], [&, k](FrmMvVentasTotales& w) {
                vista[k] = foto::DeVentana(&w, true);
                Efectivo(w);
                Acepta(w);
            });
            resultado[k] = Resultado(*ventanas[k]);
        }
        EXPECT_EQ(foto::Diferencia(vista[0], vista[1]), QString());
        EXPECT_EQ(resultado[0], resultado[1]);
        EXPECT_TRUE(usada.pAcepto);
    }
}

// Nothing wired to the window runs twice after resets: one press prints once, one cancellation
// tells of a charge once, one quick entry adds one line.
TEST_F(ReinicioTotales, LosManejadoresCorrenUnaVez) {
    Ajuste("MedioDePagoContado", "EF");
    FrmMvVentasTotales w;
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        Documento(w, "1000");
        int impresiones = 0;
        w.pPresionaImprimir = [&] { ++impresiones; };
        Muestra(w, [&](FrmMvVentasTotales& v) {
            Efectivo(v);
            v.Command2->click();
        });
        EXPECT_EQ(impresiones, 1);
        EXPECT_TRUE(w.pAcepto);
        FlexGrid* g = w.GrillaMediosPago();
        int lineas = 0;
        for (int f = 1; f < g->Rows(); ++f) lineas += g->TextMatrix(f, colmp::Cuenta).trimmed().isEmpty() ? 0 : 1;
        EXPECT_EQ(lineas, 1);
        w.Reinicia();

        Documento(w, "1000");
        w.mCobrosAprobados.append({Q("991"), D("100"), Q("MP")});
        const auto antes = guion->textos().size();
        Muestra(w, [](FrmMvVentasTotales& v) { QTest::keyClick(v.TxtAux1, Qt::Key_Escape); });
        EXPECT_EQ(guion->textos().size() - antes, 1);
        EXPECT_FALSE(w.pAcepto);
        w.Reinicia();
    }
}

}  // namespace
