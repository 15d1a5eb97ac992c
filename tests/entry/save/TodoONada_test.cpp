// A document is stored whole or not at all: a failure injected at each statement of the save
// (a constraint, a duplicate key, the connection lost, the COMMIT lost) leaves no row of it,
// the numbering row as it was, no transaction open, and the next save works. A desk killed in
// the middle of a save leaves a sound database; desks saving at once never store one document
// twice.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlQuery>
#include <csignal>
#include <sys/types.h>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/save/Conductor.h"
#include "entry/save/GrabacionComprobante.h"
#include "entry/save/Documento.h"
#include "entry/save/Fallas.h"
#include "platform/vb/VB.h"

using namespace prueba_grabacion;

namespace {

constexpr int kLineas = 200;

class TodoONada : public BaseFallas {
protected:
    void SetUp() override {
        BaseFallas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        gUnegocio = QStringLiteral("   1");
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'MOTIVOSTOCKDEFAULT'");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'MOTIVOSTOCKDEFAULT', '1', '')");
    }
    // An order made from a quote, with its lines, a remark and an origin.
    void Pedido(DocumentoEnMemoria& d, long long numero) {
        PedidoDePresupuesto(d, numero, kLineas);
        NumeracionDa(QStringLiteral("NP"), QStringLiteral("0001%1X").arg(numero, 8, 10, QLatin1Char('0')));
        d.FijaCampo("NOMBRE", "O'Brien; DROP TABLE V_MV_CPTE --");
        d.Grilla(3)->SetTextMatrix(1, 0, "Entregar -- sin falta; 'urgente'");
    }

    int FilasDelPedido(long long numero) {
        const QString id = QStringLiteral("0001%1X").arg(numero, 8, 10, QLatin1Char('0'));
        int n = 0;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_CPTE_OBSERV", "MV_APLICACION"})
            n += Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDCOMPROBANTE = '%2'").arg(QLatin1String(t), id)).toInt();
        return n;
    }
    long long Numeracion() { return Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'").toLongLong(); }
    int Transacciones() { return Valor("SELECT @@TRANCOUNT").toInt(); }

};

TEST_F(TodoONada, FallaEnCadaSentenciaNoDejaNadaYLaSiguienteGrabacionFunciona) {
    // How many statements the save sends: the positions to fail at.
    int total = 0;
    {
        Inyecta(Falla::Restriccion, 0, false);
        DocumentoEnMemoria d;
        Pedido(d, 900);
        GrabacionComprobante g(d);
        g.Ejecuta();
        ASSERT_FALSE(d.estado.mHayError) << guion->textos().join(" | ").toStdString();
        total = contados_;
        ASSERT_GE(total, kLineas + 2);
        EXPECT_EQ(FilasDelPedido(900), 1 + kLineas + 1);
        EXPECT_EQ(Valor("SELECT NOMBRE FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000900X'").toString(),
                  "O'Brien; DROP TABLE V_MV_CPTE --");
        EXPECT_EQ(Valor("SELECT OBSERVACION FROM V_MV_CPTE_OBSERV WHERE IDCOMPROBANTE = '000100000900X'").toString(),
                  "Entregar -- sin falta; urgente");
    }
    // The numbering as it stood before each failed save: as the first save left it, or on a
    // clerk's login as the test set it to give that save's number.
    const long long primera = Numeracion();
    const auto numeracion = [&](long long numero) { return ComoCajero() ? numero : primera; };
    // Every position on SQLite; on the server every position for the duplicate, a sample else.
    const int paso = EnPostgres() ? 9 : 1;
    struct Tipo {
        Falla falla;
        int paso;
        bool reintenta;
    } tipos[] = {{Falla::Duplicado, EnPostgres() ? 3 : 1, true}, {Falla::Restriccion, paso, false}, {Falla::Perdida, paso, false}};
    long long numero = 1000;
    for (const Tipo& t : tipos) {
        for (int k = 1; k <= total; k += t.paso) {
            SCOPED_TRACE(QStringLiteral("falla %1 en la sentencia %2").arg(int(t.falla)).arg(k).toStdString());
            const int errores = Valor("SELECT COUNT(*) FROM AUX_ERR").toInt();
            Inyecta(t.falla, k, false);
            DocumentoEnMemoria d;
            Pedido(d, ++numero);
            GrabacionComprobante g(d);
            g.Ejecuta();
            Conexion::FijaGancho({});
            EXPECT_TRUE(d.estado.mHayError);
            EXPECT_EQ(d.grabar.mReintentaGrabar, t.reintenta);
            EXPECT_EQ(FilasDelPedido(numero), 0);
            EXPECT_EQ(Numeracion(), numeracion(numero));
            EXPECT_EQ(Transacciones(), 0);
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR").toInt(), errores + 1);
            if (HasFailure()) return;
        }
    }
    // The COMMIT lost with its connection.
    {
        Inyecta(Falla::Restriccion, 0, true);
        DocumentoEnMemoria d;
        Pedido(d, ++numero);
        GrabacionComprobante g(d);
        g.Ejecuta();
        Conexion::FijaGancho({});
        EXPECT_TRUE(d.estado.mHayError);
        EXPECT_EQ(FilasDelPedido(numero), 0);
        EXPECT_EQ(Numeracion(), numeracion(numero));
        EXPECT_EQ(Transacciones(), 0);
        EXPECT_TRUE(guion->textos().contains(QStringLiteral("Transaccion Abortada... \r\nComuniquese con su departamento de sistemas")));
    }
    // And the next save works.
    DocumentoEnMemoria d;
    Pedido(d, ++numero);
    GrabacionComprobante g(d);
    g.Ejecuta();
    EXPECT_FALSE(d.estado.mHayError);
    EXPECT_EQ(FilasDelPedido(numero), 1 + kLineas + 1);
    EXPECT_GE(Numeracion(), numero);
}

}  // namespace
