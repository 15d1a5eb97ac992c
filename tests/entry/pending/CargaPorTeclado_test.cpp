// A pending document of the demo loaded by keys, as a clerk does at the counter: the type chosen
// with the arrows, the customer typed, F12 or F9 and the document picked; then the keyboard goes
// on in the line grid. What the load leaves in the header and the lines is checked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTreeView>
#include <QTest>

#include "common/Captura.h"
#include "entry/driver/Escritorio.h"
#include "entry/pickers/FrmConsComprobantes.h"
#include "entry/pickers/ModeloConsComprobantes.h"
#include "lines/Columnas.h"
#include "lines/puertos/ConsultaComprobantes.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"

namespace {

class CargaPorTeclado : public EscritorioPorTeclado {
protected:
    // The desk of the mode word, the type chosen and the customer accepted, all by keys.
    FrmMvVentas& Documento(const char* palabra, const char* tipo, const char* cuenta) {
        FrmMvVentas& f = Puesto(palabra);
        EligeTipo(QString::fromLatin1(tipo));
        if (!HasFatalFailure()) Cabecera(QString::fromLatin1(cuenta));
        return f;
    }
    // The picker answered with the document `clave`.
    static dlg::Guion::AccionModal Elige(const QString& clave) {
        return [clave](QDialog& d) {
            auto& p = dynamic_cast<VentanaConsComprobantes&>(d);
            p.NroComprobante = clave;
            p.IdComplemento = QStringLiteral("0");
            return int(QDialog::Accepted);
        };
    }
    QStringList Encabezado() const {
        QStringList r;
        for (QLineEdit* caja : ventana->Controles().txtfields) r << controles::DataField(caja) + u'=' + caja->text();
        return r;
    }
};

// After F12 loads the customer's pending quote, the next article typed goes into the grid's
// first free line and no header box takes a key.
TEST_F(CargaPorTeclado, TrasCargarPresupuestoLoTecleadoVaALaGrilla) {
    FrmMvVentas& f = Documento("", "NP", "CLI00003");
    if (HasFatalFailure()) return;
    guion->RespondeModal(Elige(QStringLiteral("000100000029X")));
    Tecla(Qt::Key_F12);
    if (HasFatalFailure()) return;
    ASSERT_EQ(LineasArticulos(), (QStringList{"ART0001|4", "ART0002|2"})) << Mostrados().toStdString();
    const QStringList cabecera = Encabezado();
    EXPECT_EQ(f.Controles().SSTab1->currentIndex(), 1);
    EXPECT_TRUE(f.Controles().VistaGrid2->hasFocus()) << Foco().toStdString();
    EXPECT_EQ(f.Controles().MSFlexGrid2->Row(), 3);
    EXPECT_EQ(f.Controles().MSFlexGrid2->Col(), ColArt::Codigo);
    Captura(f, QStringLiteral("FrmMvVentas-presupuesto-en-pedido"));
    Escribe(QStringLiteral("ART0003"));
    Tecla(Qt::Key_Return);
    Escribe(QStringLiteral("5"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(LineasArticulos(), (QStringList{"ART0001|4", "ART0002|2", "ART0003|5,00"})) << Mostrados().toStdString();
    EXPECT_EQ(Encabezado(), cabecera);
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("DOMICILIO")), "MITRE 1500");
}

// F12 opens the real picker on the customer's pending quotes; Enter alone, the first key the
// clerk presses there, loads the first of them into the grid.
TEST_F(CargaPorTeclado, EnterEnLaListaDePendientesCargaElPrimero) {
    FrmMvVentas& f = Documento("", "NP", "CLI00003");
    if (HasFatalFailure()) return;
    QString primero;
    guion->RespondeModal([&primero](QDialog& d) {
        auto& w = dynamic_cast<FrmConsComprobantes&>(d);
        w.Form_Load();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        Captura(w, QStringLiteral("FrmConsComprobantes-presupuestos"));
        EXPECT_EQ(w.focusWidget(), w.ListView1);
        if (w.Modelo()->rowCount() > 0) primero = w.Modelo()->Texto(0, 1).trimmed();
        QTest::keyClick(w.ListView1, Qt::Key_Return);
        return w.result();
    });
    Tecla(Qt::Key_F12);
    if (HasFatalFailure()) return;
    ASSERT_EQ(primero, "000100000029X");
    EXPECT_EQ(LineasArticulos(), (QStringList{"ART0001|4", "ART0002|2"})) << Mostrados().toStdString();
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")).trimmed(), "CLI00003");
}

// The quote of the demo was stored without a motive and its customer has none: the load keeps
// the motive the order had, and F2 saves it without asking for one.
TEST_F(CargaPorTeclado, ElPresupuestoCargadoConservaElMotivo) {
    FrmMvVentas& f = Documento("", "NP", "CLI00003");
    if (HasFatalFailure()) return;
    const QString motivo = f.Cabecera().TextoCaja(QStringLiteral("IdMotivoVta"));
    ASSERT_FALSE(motivo.trimmed().isEmpty());
    const QString clave = Clave();
    guion->RespondeModal(Elige(QStringLiteral("000100000029X")));
    Tecla(Qt::Key_F12);
    if (HasFatalFailure()) return;
    ASSERT_EQ(LineasArticulos(), (QStringList{"ART0001|4", "ART0002|2"})) << Mostrados().toStdString();
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("IdMotivoVta")), motivo);
    guion->RespondeModal(AceptaTotales());
    Tecla(Qt::Key_F2);
    EXPECT_FALSE(Mostrados().contains(QStringLiteral("Motivo"))) << Mostrados().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(), 1)
        << Mostrados().toStdString();
    // An order neither applies nor finishes the quote it came from, nor takes its lines: the quote
    // stays pending for the delivery note or invoice that will.
    EXPECT_EQ(Valor(QStringLiteral("SELECT FINALIZADA FROM V_MV_CPTE WHERE TC = 'PR' AND IDCOMPROBANTE = '000100000029X'"))
                  .toInt(),
              0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MV_APLICACION WHERE TCO_ORIGEN = 'PR' AND "
                                   "IDCOMPROBANTE_ORIGEN = '000100000029X'"))
                  .toInt(),
              0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(CANTIDADAFACTURAR) FROM V_MV_CPTEINSUMOS WHERE TC = 'PR' AND "
                                   "IDCOMPROBANTE = '000100000029X'")).toDouble(), 6.0);
}

// A delivery note from the demo's order of ten, six of them still to deliver: the loaded line
// shows six and the total of six, at the price the line shows.
TEST_F(CargaPorTeclado, LineaParcialCargadaTotalizaSuCantidad) {
    FrmMvVentas& f = Documento("SoloRemitos", "RM", "CLI00003");
    if (HasFatalFailure()) return;
    guion->RespondeModal(Elige(QStringLiteral("000100000044X")));
    Tecla(Qt::Key_F9);
    if (HasFatalFailure()) return;
    const FlexGrid& g = *f.Controles().MSFlexGrid2;
    ASSERT_GE(g.Rows(), 2);
    ASSERT_EQ(g.TextMatrix(1, ColArt::Codigo).trimmed(), "ART0001") << LineasArticulos().join(",").toStdString();
    const Currency cantidad = Utilidades::ValorMoneda(g.TextMatrix(1, ColArt::Cantidad));
    ASSERT_EQ(cantidad, Currency::DesdeEntero(6)) << LineasArticulos().join(",").toStdString() << Mostrados().toStdString();
    const Currency precio = Utilidades::ValorMoneda(g.TextMatrix(1, ColArt::Importe));
    EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(1, ColArt::Total)), precio * cantidad) << g.TextMatrix(1, ColArt::Total).toStdString();
    EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(1, ColArt::TotalFinal)), precio * cantidad)
        << g.TextMatrix(1, ColArt::TotalFinal).toStdString();
    Captura(f, QStringLiteral("FrmMvVentas-pedido-en-remito"));
}

}  // namespace
