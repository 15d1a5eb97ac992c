// The modification of a stored invoice, on a desk user's own login: the save removes the
// document (its lines, stock and ledger entry) and writes it again in one transaction, which the
// server takes as the document replaced, not removed. Replacing what holds stock and a ledger
// entry is the advanced users' mode: a supervisor's, refused to a bare clerk.
#include <gtest/gtest.h>

#include "common/ListaAlPrecio.h"

#include "access/EscritorioEnServidor.h"
#include "entry/save/Centros.h"
#include "entry/save/Documento.h"
#include "entry/save/GrabacionComprobante.h"

using namespace prueba_grabacion;

namespace {

class ModificacionEnServidor : public EscritorioEnServidor {
protected:
    void SetUp() override {
        EscritorioEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Admin(ListaAlPrecioSql(ArticulosDemo(), kPrecioDemo));
    }
    // An invoice on credit of the demo company, of `lineas` lines.
    static void Factura(DocumentoEnMemoria& d, long long numero, int lineas) {
        VentaMostrador(d, "FC", numero, lineas, "A");
        d.FijaCampo("IDCOND_CPRA_VTA", "2");
        clsTotales& t = d.Totales();
        t.FrmMvVTotales()->GrillaMediosPago()->SetRows(1);
        t.mTienePagos = false;
        t.mTotalCobrado = t.mTotalDebitos = Currency{};
    }
    bool Graba(DocumentoEnMemoria& d) {
        AceptaCentrosDeCosto(*guion);
        GrabacionComprobante g(d);
        g.Ejecuta();
        return !d.estado.mHayError;
    }
    QString Guardado(const QString& id) {
        QStringList r;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_STOCK"})
            r << QString::number(Cuenta(QStringLiteral("SELECT count(*) FROM %1 WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'").arg(QString::fromLatin1(t), id)));
        r << QString::number(Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND NUMERO = '%1'").arg(id.mid(4, 8))));
        return r.join(u'/');
    }
};

TEST_F(ModificacionEnServidor, ElCajeroModificaUnaFacturaGuardada) {
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;
    PuestoDeMostrador();
    gUsuarioLogeado = QStringLiteral("VENDEDOR1");
    const QString id = QStringLiteral("000100000961A");
    // The invoices' numbering gives 961 next.
    Admin({"UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 961 WHERE CODIGO = 'FC' AND TALONARIO = 1"});
    {
        DocumentoEnMemoria d;
        Factura(d, 961, 3);
        ASSERT_TRUE(Graba(d)) << guion->textos().join(QStringLiteral(" | ")).toStdString();
    }
    const QString antes = Guardado(id);
    ASSERT_TRUE(antes.startsWith(QStringLiteral("1/3/3/"))) << antes.toStdString();
    ASSERT_NE(antes.section(u'/', 3), QStringLiteral("0"));

    // Another session of the clerk tries to modify it: two lines instead of three. Refused, the
    // invoice stays as it was.
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;
    PuestoDeMostrador();
    gUsuarioLogeado = QStringLiteral("VENDEDOR1");
    {
        DocumentoEnMemoria d;
        Factura(d, 961, 2);
        d.modo.mModificacionFacturas = true;
        EXPECT_FALSE(Graba(d));
        EXPECT_TRUE(guion->textos().join(u'|').contains(QStringLiteral("El usuario VENDEDOR1 no puede")))
            << guion->textos().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(Guardado(id), antes);

    // The supervisor's session modifies it.
    AbreEscritorio(QStringLiteral("SUPERVISOR"), QString::fromUtf8(kClaveSupervisor));
    if (HasFatalFailure()) return;
    PuestoDeMostrador();
    gUsuarioLogeado = QStringLiteral("SUPERVISOR");
    DocumentoEnMemoria d;
    Factura(d, 961, 2);
    d.modo.mModificacionFacturas = true;
    ASSERT_TRUE(Graba(d)) << guion->textos().join(QStringLiteral(" | ")).toStdString();
    const QString despues = Guardado(id);
    EXPECT_TRUE(despues.startsWith(QStringLiteral("1/2/2/"))) << despues.toStdString();
    EXPECT_NE(despues.section(u'/', 3), QStringLiteral("0"));
}

}  // namespace
