// The save command end to end on the demo company: a header and two lines typed with keys,
// F2, the totals window accepted with F2, and what the database and the window hold after.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

#include "conductor/Escritorio.h"
#include "pricing/clsTotales.h"

namespace {

class Grabar_ : public Escritorio {};

TEST_F(Grabar_, PedidoDesdeElTeclado) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    const QString clave = Clave();
    Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
    Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
    ASSERT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
    const int stock = Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK")).toInt();
    const QVariant ultimo = Valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'"));
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(Mostrados(), QString()) << f.mPasosCorridos.join(",").toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(), 1)
        << clave.toStdString() << " " << f.mPasosCorridos.join(",").toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK")).toInt(), stock);
    EXPECT_EQ(Valor(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'")).toInt(), ultimo.toInt() + 1);
    EXPECT_TRUE(f.UtilKov1->BarraHabilitada().toBool());
    EXPECT_NE(Clave(), clave);
}

}  // namespace
