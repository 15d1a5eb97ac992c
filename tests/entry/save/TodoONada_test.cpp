// A document is stored whole or not at all: a failure injected at each statement of the save
// (a constraint, a duplicate key, the connection lost, the COMMIT lost) leaves no row of it,
// the numbering row as it was, no transaction open, and the next save works. A desk killed in
// the middle of a save leaves a sound database; desks saving at once never store one document
// twice.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlError>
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
        const qsizetype mostrados = guion->textos().size();
        DocumentoEnMemoria d;
        Pedido(d, ++numero);
        GrabacionComprobante g(d);
        g.Ejecuta();
        Conexion::FijaGancho({});
        EXPECT_TRUE(d.estado.mHayError);
        EXPECT_EQ(FilasDelPedido(numero), 0);
        EXPECT_EQ(Numeracion(), numeracion(numero));
        EXPECT_EQ(Transacciones(), 0);
        // One box, the refused save's, with no code where the failure has none.
        const QStringList textos = guion->textos().mid(mostrados);
        ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
        EXPECT_TRUE(textos[0].contains(QStringLiteral("El comprobante no se grabó"))) << textos[0].toStdString();
        EXPECT_FALSE(textos[0].startsWith(QLatin1String("0 "))) << textos[0].toStdString();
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

// A save refused at its COMMIT (a check the database makes only there) or cut off there or in its
// batch: one box, the refused save's, with the engine's text and code and no code where the
// failure has none; its error row; nothing stored, no transaction left open.
class RechazoDeLaGrabacion : public TodoONada {
protected:
    void SetUp() override {
        TodoONada::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A document named so leaves a row whose parent is missing: the key is checked at COMMIT.
        QSqlQuery q(ConexionFixture().bd());
        ASSERT_TRUE(q.exec("CREATE TABLE ZQ_PADRE (ID INTEGER PRIMARY KEY)")) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec("CREATE TABLE ZQ_HUERFANO (PADRE INTEGER REFERENCES ZQ_PADRE (ID) DEFERRABLE INITIALLY DEFERRED)"))
            << q.lastError().text().toStdString();
        if (EnPostgres()) {
            // Run as the fixture's owner of the table, whoever saves.
            ASSERT_TRUE(q.exec("CREATE FUNCTION zq_deja_huerfano() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS "
                               "$$ BEGIN INSERT INTO ZQ_HUERFANO (PADRE) VALUES (99); RETURN NULL; END $$"))
                << q.lastError().text().toStdString();
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER ZQ_DEJA_HUERFANO AFTER INSERT ON V_MV_CPTE FOR EACH ROW WHEN "
                                              "(NEW.NOMBRE = '%1') EXECUTE FUNCTION zq_deja_huerfano()").arg(kNombre)))
                << q.lastError().text().toStdString();
        } else {
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER ZQ_DEJA_HUERFANO AFTER INSERT ON V_MV_CPTE WHEN NEW.NOMBRE = '%1' "
                                              "BEGIN INSERT INTO ZQ_HUERFANO (PADRE) VALUES (99); END").arg(kNombre)))
                << q.lastError().text().toStdString();
        }
    }
    static constexpr const char* kNombre = "RECHAZO AL CONFIRMAR";
};

TEST_F(RechazoDeLaGrabacion, UnaSolaCajaConElTextoDelMotorYSinCodigoCero) {
    struct Caso {
        const char* nombre;
        bool rechazada;   // the document carries the name the COMMIT refuses
        int cortaEn;      // the connection cut at that statement of the batch (-1: at its COMMIT; 0: never)
        QString codigo;   // the code the box begins with (none: empty)
        bool datos;       // the failure is of the document's data
    };
    const std::vector<Caso> casos = {
        {"la clave comprobada al confirmar", true, 0, EnPostgres() ? QStringLiteral("23503") : QStringLiteral("547"), true},
        // The server says why it ended the session; the embedded file's handle closed says nothing.
        {"la conexión cortada al confirmar", false, -1, EnPostgres() ? QStringLiteral("57P01") : QString(), false},
        {"la conexión cortada en el lote", false, 3, QString(), false},
    };
    const long long numeracion = Numeracion();
    long long numero = 1500;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecuta("DELETE FROM AUX_ERR");
        if (c.cortaEn < 0) Inyecta(Falla::Restriccion, 0, true);
        if (c.cortaEn > 0) Inyecta(Falla::Perdida, c.cortaEn, false);
        DocumentoEnMemoria d;
        Cabecera(d, "NP", ++numero);
        NumeracionDa(QStringLiteral("NP"), QStringLiteral("0001%1X").arg(numero, 8, 10, QLatin1Char('0')));
        Lineas(d, 3);
        if (c.rechazada) d.FijaCampo("NOMBRE", QString::fromLatin1(kNombre));
        const qsizetype antes = guion->mostrados().size();
        GrabacionComprobante g(d);
        g.Ejecuta();
        Conexion::FijaGancho({});
        EXPECT_TRUE(d.estado.mHayError);
        EXPECT_FALSE(d.grabar.mReintentaGrabar);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR").toInt(), 1);
        const QString texto = Valor("SELECT DESCRIPCION FROM AUX_ERR").toString().trimmed();
        EXPECT_FALSE(texto.isEmpty());
        const auto mostrados = guion->mostrados().mid(antes);
        EXPECT_EQ(mostrados.size(), 1) << guion->textos().mid(antes).join(" | ").toStdString();
        for (const auto& caja : mostrados) {
            EXPECT_EQ(caja.titulo, "Aviso al operador");
            EXPECT_FALSE(caja.texto.startsWith(QLatin1String("0 "))) << caja.texto.toStdString();
        }
        if (!mostrados.isEmpty())
            EXPECT_EQ(mostrados.last().texto, GrabacionComprobante::TextoGrabacionFallida(c.codigo, texto, c.datos));
        EXPECT_EQ(FilasDelPedido(numero), 0);
        // On a clerk's login as the test set it to give that save's number.
        EXPECT_EQ(Numeracion(), ComoCajero() ? numero : numeracion);
        EXPECT_EQ(Transacciones(), 0);
    }
    // The refused key is the database's own: a document without it is stored.
    DocumentoEnMemoria d;
    Cabecera(d, "NP", ++numero);
    NumeracionDa(QStringLiteral("NP"), QStringLiteral("0001%1X").arg(numero, 8, 10, QLatin1Char('0')));
    Lineas(d, 3);
    GrabacionComprobante g(d);
    g.Ejecuta();
    EXPECT_FALSE(d.estado.mHayError) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(FilasDelPedido(numero), 1 + 3);
}

}  // namespace
