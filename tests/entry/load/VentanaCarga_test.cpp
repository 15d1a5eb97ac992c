// A stored document reaching the entry window by keys: an order's number typed in the header,
// an order opened for change from the command line, a credit note naming its invoice. Each
// loads the stored lines into the grids the clerk sees, and the header where it is copied.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>

#include "access/DB_Dll.h"
#include "common/Captura.h"
#include "entry/driver/Escritorio.h"
#include "lines/Columnas.h"

namespace {

class Carga_Ventana : public Escritorio {
protected:
    // A stored header of the demo customer; texts go in as bound values.
    void Cabecera(const QString& tc, const QString& id, const QString& asociado) {
        Inserta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, SUCURSALCUENTA, NOMBRE, "
                               "CONDICIONIVA, UNEGOCIO, ANULADA, COTIZACION, NROCOMPROBANTEASOCIADO, PORCDESCUENTO1, IMPORTE) "
                               "VALUES (?, ?, 0, 'CLI00001', '0', 'FERRETERIA EL TORNILLO S.R.L.', '   1', '   1', 0, 1, ?, "
                               "2.5, 100000)"),
                {tc, id, asociado});
    }
    void Linea(const QString& tc, const QString& id, int secuencia, const QString& articulo, int cantidad,
               const QString& descripcion) {
        Inserta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                               "DESCRIPCION, IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, IMPORTE, IMPORTE_S_IVA, ALICIVA, "
                               "EXENTO, TOTAL, IMPUESTOS) VALUES (?, ?, 0, ?, ?, ?, 'UN', 'UN', ?, 1, 121, 100, 21, 0, ?, 0)"),
                {tc, id, secuencia, articulo, descripcion, cantidad, cantidad * 121});
    }
    // Documents stored before the test: the fixture's rows, written by the administrator.
    void Inserta(const QString& sql, const QVariantList& valores) {
        QSqlQuery q(ConexionFixture().bd());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : valores) q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The article grid's rows: code, quantity and description; the row for typing included.
    QStringList Articulos() const {
        QStringList r;
        const FlexGrid* g = ventana->Controles().MSFlexGrid2;
        for (int f = 1; f < g->Rows(); ++f)
            r << (g->TextMatrix(f, ColArt::Codigo) + u'|' + g->TextMatrix(f, ColArt::Cantidad) + u'|' +
                  g->TextMatrix(f, ColArt::Descripcion))
                     .trimmed();
        return r;
    }
    // The grid the clerk sees, checked as a model.
    void ModeloSano() {
        QAbstractItemModelTester probador(ventana->Controles().VistaGrid2->model(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        EXPECT_EQ(ventana->Controles().VistaGrid2->model()->rowCount(), ventana->Controles().MSFlexGrid2->Rows());
    }
};

const QString kPedidoVentana = QStringLiteral("000100000200X");

TEST_F(Carga_Ventana, PedidoGuardadoSeAbrePorSuNumero) {
    Cabecera(QStringLiteral("NP"), kPedidoVentana, QStringLiteral("OC-1"));
    Linea(QStringLiteral("NP"), kPedidoVentana, 1, QStringLiteral("ART0001"), 3, QStringLiteral("Tornillo O'Brien; --"));
    Linea(QStringLiteral("NP"), kPedidoVentana, 2, QStringLiteral("ART0002"), 5, QStringLiteral("Segunda"));
    Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    Teclea(QStringLiteral("SUCURSAL"), QStringLiteral("1"));
    Teclea(QStringLiteral("NUMERO"), QStringLiteral("200"));
    Teclea(QStringLiteral("LETRA"), QStringLiteral("X"));
    EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    EXPECT_EQ(Articulos(), QStringList({"ART0001|3|Tornillo O'Brien; --", "ART0002|5|Segunda", "||"}));
    // The order is the one on screen: header locked, its account accepted.
    EXPECT_TRUE(ventana->documento.mEncabezadoBloqueado);
    EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("CUENTA")).trimmed(), "CLI00001");
    // The footer adds the loaded lines up at once: 3 and 5 at 121.
    EXPECT_EQ(ventana->Controles().LblTotal->text().trimmed(), "968,00");
    ModeloSano();
    Captura(*ventana, QStringLiteral("FrmMvVentas-pedido-cargado"));
}

TEST_F(Carga_Ventana, PedidoAbiertoParaModificarTraeLineasYCabecera) {
    Cabecera(QStringLiteral("NP"), kPedidoVentana, QStringLiteral("OC-7"));
    Linea(QStringLiteral("NP"), kPedidoVentana, 1, QStringLiteral("ART0003"), 4, QStringLiteral("Unica"));
    // The start-up action of the mode word, on a desk already open (the load forces its own word).
    Abre(QStringLiteral("SoloNotasPedido"));
    gUsaMultilesMonedas = true;
    ventana->Controles().CmbMoneda->setEnabled(true);
    gParametroAdicional = QStringLiteral("ModificacionPedidos|") + kPedidoVentana;
    ventana->Modos().ProcesaParametroAdicional();
    EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    EXPECT_TRUE(ventana->modo.mModificacionPedidos);
    EXPECT_EQ(Articulos(), QStringList({"ART0003|4|Unica", "||"}));
    EXPECT_EQ(ventana->Controles().LblTotal->text().trimmed(), "484,00");
    // The stored header: its own fields, its discount.
    EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("NroComprobanteAsociado")), "OC-7");
    EXPECT_DOUBLE_EQ(ventana->documento.mPorcDescuento1, 2.5);
    EXPECT_EQ(ventana->Cabecera().TextoCaja(QStringLiteral("CUENTA")).trimmed(), "CLI00001");
    // A stored document without a currency is in pesos, and its currency can no longer change.
    EXPECT_EQ(ventana->documento.mMoneda, "1");
    EXPECT_EQ(ventana->documento.mCotizacion, Currency::DesdeEntero(1));
    EXPECT_EQ(ventana->Controles().CmbMoneda->currentIndex(), 0);
    EXPECT_FALSE(ventana->Controles().CmbMoneda->isEnabled());
    ModeloSano();
}

TEST_F(Carga_Ventana, NotaDeCreditoCargaLasLineasDeSuFactura) {
    const QString factura = QStringLiteral("000100000007A");
    Cabecera(QStringLiteral("FC"), factura, QString());
    Linea(QStringLiteral("FC"), factura, 1, QStringLiteral("ART0004"), 2, QStringLiteral("Vendida"));
    Linea(QStringLiteral("FC"), factura, 2, QStringLiteral("ART0005"), 1, QStringLiteral("Otra'vendida"));
    // Another invoice's line must not come along.
    Linea(QStringLiteral("FC"), QStringLiteral("000100000008A"), 1, QStringLiteral("ART0006"), 9, QStringLiteral("Ajena"));
    Abre(QString());
    ventana->Modos().AgregaTipo(QStringLiteral("Nota de Credito"), QStringLiteral("NC"));
    ventana->Controles().CmbTC->setCurrentIndex(ventana->Modos().ObtieneIndexTC(QStringLiteral("NC")));
    ventana->Modos().CmbTC_Click();
    Cliente(QStringLiteral("CLI00001"));
    Teclea(QStringLiteral("AP_SUCURSAL"), QStringLiteral("1"));
    Teclea(QStringLiteral("AP_NUMERO"), QStringLiteral("7"));
    Teclea(QStringLiteral("AP_LETRA"), QStringLiteral("A"));
    EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    EXPECT_EQ(Articulos(), QStringList({"ART0004|2|Vendida", "ART0005|1|Otra'vendida", "||"}));
    ModeloSano();
}

}  // namespace
