// The entry window hands its document to the totals window: the header it reads for the
// document a payment pays (a terminal charge names it) and the document's date.
#include <gtest/gtest.h>

#include "entry/driver/Escritorio.h"
#include "pricing/clsTotales.h"

namespace {

class Entrega_ : public Escritorio {};

TEST_F(Entrega_, LaVentanaDeTotalesConoceElComprobanteYSuFecha) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    const QString clave = Clave();
    ASSERT_FALSE(clave.isEmpty());
    Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
    ASSERT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    QString destino, fecha;
    int vistas = 0;
    guion->RespondeModal([&](QDialog& d) {
        auto& t = static_cast<FrmMvVentasTotales&>(d);
        ++vistas;
        destino = t.ObtieneNumeroCpteDestino();
        fecha = t.pFechaCpte;
        return int(QDialog::Rejected);
    });
    F2();
    ASSERT_EQ(vistas, 1) << f.grabar.mPasosCorridos.join(",").toStdString();
    EXPECT_EQ(destino, clave);
    EXPECT_EQ(fecha, f.Cabecera().TextoCaja(QStringLiteral("Fecha")));
    EXPECT_FALSE(fecha.trimmed().isEmpty());
}

TEST_F(Entrega_, SinVentanaElComprobanteEsCero) {
    // The totals object outlives a closed window: it no longer reads its header.
    Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    const std::function<QString(const QString&)> cabecera = ventana->Totales().mCampoCabecera;
    ASSERT_TRUE(cabecera);
    EXPECT_EQ(cabecera(QStringLiteral("CUENTA")), "CLI00001");
    ventana->hide();
    ventana.reset();
    EXPECT_EQ(cabecera(QStringLiteral("CUENTA")), QString());
}

}  // namespace
