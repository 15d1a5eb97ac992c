// Desks numbering documents at once: the proposal reserves nothing, the save claims the number
// with its header row inside its transaction, and a duplicate key (2627) rolls the save back
// and moves the number to the stored maximum + 1. Each document is stored once, none is lost.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>
#include <set>
#include <vector>

#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "entry/validation/EncabezadoDeVentana.h"

namespace {

const char* kBaseNumeracion = "ZQ_NUMERA_BASE";
const char* kEscritorio = "ZQ_NUMERA_ESCRITORIO";
constexpr int kEscritorios = 8;
constexpr int kDocumentos = 200;

// The save of an order as the numbering sees it; returns how many times it was renumbered,
// -1 when it failed for another reason than the key.
int GuardaPedido(VentanaDeFrm& e, const QString& nombre) {
    DB_Dll& db = gDB();
    e.FijaCaja(QStringLiteral("SUCURSAL"), QString());
    e.AsignarNumeroComprobante(false);
    for (int renumeradas = 0; renumeradas < 1000; ++renumeradas) {
        const QString id = e.TextoCaja(QStringLiteral("SUCURSAL")) + e.TextoCaja(QStringLiteral("NUMERO")) +
                           e.TextoCaja(QStringLiteral("LETRA"));
        bool fallo = false;
        long long nativo = 0;
        // On a clerk's login the server's save takes the header (and moves the numbering).
        // The order goes on the account of the window's box, as the desk saves it.
        QStringList lote = {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, NOMBRE, CUENTA) VALUES ('NP', ") +
                            db.SQLValue(id) + QStringLiteral(", 0, 0, ") + db.SQLValue(nombre) + QStringLiteral(", ") +
                            db.SQLValue(e.TextoCaja(QStringLiteral("CUENTA"))) + QStringLiteral(")")};
        const QString via = db.ViaServidor(QStringLiteral("zq_graba_comprobante"), {QStringLiteral("NP"), id});
        if (!via.isEmpty()) lote << via;
        GActualizarDatoScript(lote, fallo, nativo, true);
        if (!fallo) return renumeradas;
        if (nativo != 2627) return -1;
        e.AsignarNumeroComprobante(true);
    }
    return -1;
}

// A desk: its own entry window on an order.
struct Puesto {
    std::unique_ptr<FrmMvVentas> ventana;
    std::unique_ptr<VentanaDeFrm> cabecera;
    VentanaDeFrm* operator->() { return cabecera.get(); }
    VentanaDeFrm& operator*() { return *cabecera; }
};

class Escritorios_ : public EncabezadoDeVentana {
protected:
    void SetUp() override {
        EncabezadoDeVentana::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (qEnvironmentVariableIsSet(kBaseNumeracion)) return;
        // Orders start from an empty store, the demo's orders gone whole (a key that keeps lines
        // of one is no new order's): the numbering row proposes 1.
        for (const char* tabla : {"V_MV_CPTEINSUMOS", "V_MV_CPTETAREAS", "V_MV_CPTE_OBSERV", "V_MV_STOCK", "V_MV_CPTE"})
            Ejecuta(QStringLiteral("DELETE FROM %1 WHERE TC = 'NP'").arg(QLatin1String(tabla)));
        Ejecuta("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 0 WHERE CODIGO = 'NP'");
    }
    Puesto Escritorio() {
        Puesto d;
        d.ventana = std::make_unique<FrmMvVentas>();
        d.ventana->parametros.pLlamadaInterna = true;
        d.ventana->Form_Load();
        d.cabecera = std::make_unique<VentanaDeFrm>(*d.ventana);
        const int indice = d.ventana->Controles().CmbTC->findText(QString(30, QLatin1Char(' ')) + QStringLiteral("NP"), Qt::MatchEndsWith);
        EXPECT_GE(indice, 0);
        d.ventana->Controles().CmbTC->setCurrentIndex(indice);
        d.ventana->Modos().CmbTC_Click();
        d->FijaCaja(QStringLiteral("CONDICIONIVA"), QStringLiteral("   1"));
        d->FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
        d->FijaCaja(QStringLiteral("Fecha"), QStringLiteral("14/12/2026"));
        return d;
    }
    // Stored orders by number, with their names.
    std::vector<std::pair<long long, QString>> Pedidos() {
        std::vector<std::pair<long long, QString>> r;
        Recordset rs = db->gCnn().Execute(QStringLiteral("SELECT IDCOMPROBANTE, NOMBRE FROM V_MV_CPTE WHERE TC = 'NP' ORDER BY IDCOMPROBANTE"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString id = rs.Campo(0).toString();
            EXPECT_TRUE(id.startsWith(QLatin1String("0001")) && id.endsWith(QLatin1Char('X'))) << id.toStdString();
            r.emplace_back(id.mid(4, 8).toLongLong(), rs.Campo(1).toString().trimmed());
        }
        return r;
    }
};

// Two desks on one database: both are proposed the same number; the second to save is
// renumbered once and both are stored.
TEST_F(Escritorios_, ElSegundoEnGuardarSeRenumera) {
    auto a = Escritorio();
    auto b = Escritorio();
    a->AsignarNumeroComprobante(false);
    b->AsignarNumeroComprobante(false);
    EXPECT_EQ(a->TextoCaja("NUMERO"), b->TextoCaja("NUMERO"));
    // On a clerk's login the server's save moves the numbering row past each number it takes, so
    // the desk that numbers its next order afresh takes the right one at once.
    const int renumerada = ComoCajero() ? 0 : 1;
    EXPECT_EQ(GuardaPedido(*b, QStringLiteral("B-1")), 0);
    EXPECT_EQ(GuardaPedido(*a, QStringLiteral("A-1")), renumerada);
    EXPECT_EQ(GuardaPedido(*b, QStringLiteral("B-2")), renumerada);
    const auto pedidos = Pedidos();
    const std::vector<std::pair<long long, QString>> esperados = {{1, "B-1"}, {2, "A-1"}, {3, "B-2"}};
    EXPECT_EQ(pedidos, esperados);
    // The duplicate keys were silent: no box.
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();
}

// The child desk: opens the parent's database and stores its orders.
TEST_F(Escritorios_, Hijo) {
    if (!qEnvironmentVariableIsSet(kBaseNumeracion)) GTEST_SKIP() << "sólo como proceso hijo";
    // Eight desks racing for numbers wait their turn however slow the machine is: what they show
    // is the numbering, not a shop's bound on a lock's wait.
    db->gLimites.insert(QStringLiteral("EsperaBloqueo"), QStringLiteral("3600"));
    AbreBaseDelPadre(kBaseNumeracion);
    if (HasFatalFailure()) return;
    const QString escritorio = qEnvironmentVariable(kEscritorio);
    auto d = Escritorio();
    for (int n = 1; n <= kDocumentos; ++n)
        ASSERT_GE(GuardaPedido(*d, QStringLiteral("E%1-%2").arg(escritorio).arg(n)), 0) << n;
}

TEST_F(Escritorios_, OchoEscritoriosNumeranSinRepetirNiPerder) {
    if (!EnPostgres()) GTEST_SKIP() << "desks at once need the server";
    std::vector<std::unique_ptr<QProcess>> hijos;
    for (int k = 1; k <= kEscritorios; ++k) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kBaseNumeracion), basePostgres);
        env.insert(QString::fromLatin1(kEscritorio), QString::number(k));
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Escritorios_.Hijo")});
        ASSERT_TRUE(p->waitForStarted());
        hijos.push_back(std::move(p));
    }
    for (auto& p : hijos) {
        ASSERT_TRUE(p->waitForFinished(540000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().right(2000).toStdString();
    }
    const auto pedidos = Pedidos();
    ASSERT_EQ(pedidos.size(), static_cast<size_t>(kEscritorios * kDocumentos));
    std::set<QString> nombres;
    for (size_t i = 0; i < pedidos.size(); ++i) {
        // Numbers 1 to 1600, none twice, none missing.
        EXPECT_EQ(pedidos[i].first, static_cast<long long>(i + 1));
        nombres.insert(pedidos[i].second);
    }
    for (int k = 1; k <= kEscritorios; ++k)
        for (int n = 1; n <= kDocumentos; ++n)
            EXPECT_EQ(nombres.count(QStringLiteral("E%1-%2").arg(k).arg(n)), 1u) << k << "-" << n;
}

}  // namespace
