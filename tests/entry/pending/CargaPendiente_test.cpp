// The load toolbar's rules without the window: the picker's conditions by kind, settings,
// mode, document type and account; the kind as a type; the complement; the report rows;
// the cut description; the voucher amount.
#include <gtest/gtest.h>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/pending/CargaPendiente.h"
#include "platform/vb/VB.h"

using namespace pendientes;

namespace {

class FiltrosPendientes : public BaseDePrueba {};

// The header's texts and the window's own values a case sets; the conditions read them in place.
struct VentanaDeFiltro {
    QString cuenta, cuentaSinRecortar, tcVentana, tituloClientes, tituloProveedores, unegocio, cuentaCtroDist,
        unegocioDestino;
    ModoComprobante modo;
    bool remitosContado = false, requiereAprobacion = false, otTareasParciales = false;
    EntradaFiltro Entrada() const {
        return {cuenta,         cuentaSinRecortar, tcVentana, tituloClientes, tituloProveedores, unegocio,
                cuentaCtroDist, unegocioDestino,   modo,      remitosContado, requiereAprobacion, otTareasParciales};
    }
};

VentanaDeFiltro Base(const QString& cuenta) {
    VentanaDeFiltro e;
    e.cuenta = cuenta.trimmed();
    e.cuentaSinRecortar = cuenta;
    e.tcVentana = QStringLiteral("FC");
    e.tituloClientes = QStringLiteral("CLI");
    e.tituloProveedores = QStringLiteral("PRO");
    e.unegocio = QStringLiteral("   1");
    return e;
}

TEST_F(FiltrosPendientes, CondicionesDeCadaTipo) {
    struct Caso {
        const char* nombre;
        std::function<QString(VentanaDeFiltro&)> filtro;
        const char* cuenta;
        std::function<void(VentanaDeFiltro&)> ajusta;
        const char* esperado;
    };
    const DB_Dll& db = gDB();
    auto PR = [&](VentanaDeFiltro& e) { return FiltroPresupuestos(db, e.Entrada()); };
    auto OT = [&](VentanaDeFiltro& e) { return FiltroOrdenesTrabajo(db, e.Entrada()); };
    auto RM = [&](VentanaDeFiltro& e) { return FiltroRemitos(db, e.Entrada()); };
    auto NP = [&](VentanaDeFiltro& e) {
        QString f = FiltroPedidos(db, e.Entrada());
        if (!e.modo.PedidosCD()) CierraFiltroPedidos(db, f, e.cuentaCtroDist);
        return f;
    };
    auto NCPE = [&](VentanaDeFiltro& e) { return FiltroNotasCreditoPendientes(db, e.Entrada()); };
    auto nada = [](VentanaDeFiltro&) {};
    const Caso casos[] = {
        {"PR cuenta", PR, "CLI00001", nada, " CUENTA = 'CLI00001'"},
        {"PR cabecera de clientes", PR, "CLI", nada, ""},
        {"PR sin cuenta", PR, "", nada, ""},
        {"PR cuenta con comillas", PR, "O'B; --x", nada, " CUENTA = 'O''B; --x'"},
        {"OT aprobacion", OT, "CLI00001", [](VentanaDeFiltro& e) { e.requiereAprobacion = e.otTareasParciales = true; },
         " (FINALIZADA = 1) AND (IDCOMPLEMENTO = 0) AND (APROBADO = 1) AND  CUENTA = 'CLI00001'"},
        {"OT parciales", OT, "", [](VentanaDeFiltro& e) { e.otTareasParciales = true; }, "  (IDCOMPLEMENTO = 0)"},
        {"OT en presupuesto", OT, "", [](VentanaDeFiltro& e) { e.tcVentana = QStringLiteral("PR"); },
         " (FINALIZADA = 0) AND (IDCOMPLEMENTO = 0)"},
        {"OT en factura", OT, "CLI", nada, " (FINALIZADA = 1) AND (IDCOMPLEMENTO = 0)"},
        {"RM contado sin cuenta", RM, "", [](VentanaDeFiltro& e) { e.remitosContado = true; },
         "   (ENCOMODATO = 0 OR ENCOMODATO IS NULL) and   (fecha=fechaestfin)"},
        {"RM centro de distribucion en factura", RM, "CLI00001",
         [](VentanaDeFiltro& e) { e.cuentaCtroDist = QStringLiteral("CLI00005"); },
         " CUENTA = 'CLI00001' AND  CUENTA <> 'CLI00005' and   (ENCOMODATO = 0 OR ENCOMODATO IS NULL)"},
        {"RM centro de distribucion en remito", RM, "",
         [](VentanaDeFiltro& e) {
             e.cuentaCtroDist = QStringLiteral("CLI00005");
             e.tcVentana = QStringLiteral("RM");
         },
         "   (ENCOMODATO = 0 OR ENCOMODATO IS NULL)"},
        {"RM devolucion de comodato", RM, "CLI00001", [](VentanaDeFiltro& e) { e.modo.mDevolucionComodato = true; },
         " CUENTA = 'CLI00001' and   (ENCOMODATO = 1 ) and FINALIZADA = 0 "},
        {"NP comun", NP, "CLI00001", [](VentanaDeFiltro& e) { e.cuentaCtroDist = QStringLiteral("CLI00005"); },
         " CUENTA = 'CLI00001' AND  CUENTA <> 'CLI00005' AND (FINALIZADA = 0 AND ANULADA = 0 AND BLOQUEADA = 0) "},
        {"NP sin cuenta", NP, "", nada, " CUENTA <> '' AND (FINALIZADA = 0 AND ANULADA = 0 AND BLOQUEADA = 0) "},
        {"NP centro de distribucion", NP, "CLI00001",
         [](VentanaDeFiltro& e) {
             e.modo.mSoloNotasPedidoCD = true;
             e.unegocioDestino = QStringLiteral("   2");
         },
         " CUENTA = 'CLI00001' AND  UNEGOCIO = '   2' AND FECHAFINALIZACION IS NULL "},
        {"NP transferencia sin cuenta", NP, "",
         [](VentanaDeFiltro& e) {
             e.modo.mRemitoTransferencia = true;
             e.unegocioDestino = QStringLiteral("   2");
         },
         " UNEGOCIO_DESTINO = '   1' AND FECHAFINALIZACION IS NULL "},
        {"NCPE proveedor", NCPE, "PRO00001 ", nada, " (CONCILIADO = 0 OR CONCILIADO IS NULL) AND CUENTA = 'PRO00001'"},
        {"NCPE sin proveedor", NCPE, "PRO", nada, " (CONCILIADO = 0 OR CONCILIADO IS NULL) AND SECUENCIA = 1"},
        {"NCPE comillas", NCPE, "PRO'1;--", nada,
         " (CONCILIADO = 0 OR CONCILIADO IS NULL) AND CUENTA = 'PRO''1;--'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        VentanaDeFiltro e = Base(QString::fromUtf8(c.cuenta));
        c.ajusta(e);
        EXPECT_EQ(c.filtro(e), QString::fromUtf8(c.esperado));
    }
    EXPECT_EQ(FiltroPorCuenta(db, QStringLiteral("RM/TRANSPORTE"), QStringLiteral("PRO1")), " CUENTAPROVEEDOR = 'PRO1'");
    EXPECT_EQ(FiltroPorCuenta(db, QStringLiteral("FP/PENDIENTES"), QStringLiteral("a'b")), " CUENTA = 'a''b'");
    EXPECT_EQ(FiltroPorCuenta(db, QStringLiteral("FP/PENDIENTES"), QString()), "");
}

TEST(TiposPendientes, TipoComplementoYPiezas) {
    const std::pair<const char*, const char*> tipos[] = {
        {"PR/PENDIENTES", "PR"}, {"OT/PENDIENTES", "OT"}, {"np/pendientes", "NP"}, {"RM/PENDIENTES", "RM"},
        {"FP/PENDIENTES", "FP"}, {"RM/TRANSPORTE", "RM"}, {"NP", "NP"},            {"NCPE", "NCPE"}};
    for (const auto& t : tipos) EXPECT_EQ(TCDeTipo(QString::fromLatin1(t.first)), t.second) << t.first;
    const std::pair<const char*, const char*> complementos[] = {
        {"", " 0"}, {"0", " 0"}, {"7", " 7"}, {"-3", "-3"}, {"12abc", " 12"}, {"x", " 0"}};
    for (const auto& c : complementos) EXPECT_EQ(ComplementoNumerico(QString::fromLatin1(c.first)), c.second) << c.first;
    const QString cien(100, QLatin1Char('a'));
    EXPECT_EQ(CortaTexto(cien, 45), (QStringList{cien.left(45), cien.mid(45, 45), cien.mid(90)}));
    EXPECT_EQ(CortaTexto(cien.left(45), 45), QStringList{cien.left(45)});
    EXPECT_EQ(CortaTexto(QString(), 45), QStringList{QString()});
    EXPECT_TRUE(EsNumeroDeReparto(5));
    for (int marca : {0, -1, -2, -98, -99}) EXPECT_FALSE(EsNumeroDeReparto(marca)) << marca;
    const QString transporte = TransporteDeCabecera(QStringLiteral("EXPRESO SUR"), QStringLiteral("Ruta 3 km 40"));
    EXPECT_EQ(transporte.size(), 112);
    EXPECT_EQ(transporte.left(100).trimmed(), "EXPRESO SUR");
    EXPECT_EQ(transporte.mid(100), "Ruta 3 km 40");
}

TEST(TiposPendientes, InformeDeDiferenciasEnAnchoFijo) {
    EXPECT_EQ(kCaptionDiferencias.size(), 50);
    const QString fila = FilaDiferencia(QStringLiteral(" ART0001 "), QStringLiteral("100,00"), QStringLiteral("121"));
    EXPECT_EQ(fila, QStringLiteral("\r\nART0001                   ") + QString(9, QLatin1Char(' ')) +
                        QStringLiteral("100,00  ") + QString(12, QLatin1Char(' ')) + QStringLiteral("121"));
    EXPECT_TRUE(PreguntaDiferencias(QStringLiteral("X")).endsWith(
        QStringLiteral("articulos\r\nX\r\n-DESEA QUE EL SISTEMA ACTUALICE A LOS PRECIOS ACTUALES")));
}

TEST(TiposPendientes, ImporteDeBonoSinIva) {
    struct Caso {
        const char* condicion;
        double piva, rec;
        const char* esperado;
    } casos[] = {{"1", 21, 10.5, "100"}, {"2", 21, 10.5, "92,0152"}, {"6", 21, 10.5, "92,0152"},
                 {"5", 21, 10.5, "100"}, {"1", 0, 0, "121"}};
    for (const Caso& c : casos) {
        const Currency r = ImporteBonoSinIva(Currency::DesdeEntero(121), c.piva, c.rec, QString::fromLatin1(c.condicion));
        EXPECT_EQ(vb::CStr(r), c.esperado) << c.condicion;
    }
}

}  // namespace
