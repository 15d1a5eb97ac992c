// F2 on the entry window: the document check walks every line again and records the entry once
// per line it checks; those rewrites reach the database in one transaction of their own before
// the save, with the rows they always were. Line entry rewrites the entry only when the total
// changed.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "access/Conexion.h"
#include "access/ErrorBD.h"
#include "entry/driver/Escritorio.h"
#include "entry/save/Documento.h"
#include "lines/Columnas.h"
#include "sesion/Auditoria.h"

namespace {

// The regional date-time of an audit statement: the clock's, not the document's.
const QRegularExpression kFechaHora(QStringLiteral(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d( [ap]\.m\.)?)"));

// What the database was asked, seen through the statement hook.
struct Traza {
    int confirmaciones = 0;  // COMMITs, and writes run outside any transaction
    // The audit statements as the program built them, the clock blanked out, each with whether
    // it ran inside a transaction and which one (its ordinal).
    QStringList auditoria;
    QList<int> transaccionDeAuditoria;
    int transacciones = 0;
    bool enTransaccion = false;
};

class EdicionAlGrabar : public Escritorio {
protected:
    void SetUp() override {
        Escritorio::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ListaAlPrecio(prueba_grabacion::ArticulosDemo(), prueba_grabacion::kPrecioDemo);
    }
    void TearDown() override {
        Conexion::FijaGancho({});
        Escritorio::TearDown();
    }

    // Records into `t` from now on; `falla` may throw on an audit statement run inside a transaction.
    void Observa(Traza& t, std::function<void(const Conexion::Sentencia&)> falla = {}) {
        t = Traza{};
        Conexion::FijaGancho([&t, falla](const Conexion::Sentencia& s) {
            const QString e = s.ejecutada.trimmed().toUpper();
            if (e.startsWith(QLatin1String("BEGIN"))) {
                t.enTransaccion = true;
                ++t.transacciones;
                return;
            }
            if (e == u"COMMIT" || e == u"ROLLBACK") {
                if (e == u"COMMIT") ++t.confirmaciones;
                t.enTransaccion = false;
                return;
            }
            if (!t.enTransaccion && EsEscritura(s.ejecutada)) ++t.confirmaciones;
            // The entry's own statements ("IN" row written, rewritten, deleted), not the plain rows.
            if (!s.construida.contains(QLatin1String("V_MV_CPTEACCIONES"), Qt::CaseInsensitive) ||
                !s.construida.contains(QLatin1String("'IN'")))
                return;
            QString sql = s.construida.trimmed();
            sql.replace(kFechaHora, QStringLiteral("<fecha>"));
            t.auditoria << sql;
            t.transaccionDeAuditoria << (t.enTransaccion ? t.transacciones : 0);
            if (falla && t.enTransaccion) falla(s);
        });
    }

    // An order to the demo customer with `lineas` lines of the demo articles, ready for F2.
    FrmMvVentas& Pedido(int lineas) {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QStringLiteral("CLI00001"));
        prueba_grabacion::LineasDemo(f.Controles().MSFlexGrid2, lineas);
        // Typed lines carry the article's base unit and the unit they were loaded in.
        for (int i = 1; i <= lineas; ++i)
            for (int c : {ColArt::UnidadBase, ColArt::UnidadCargada}) f.Controles().MSFlexGrid2->SetTextMatrix(i, c, QStringLiteral("UN"));
        return f;
    }
    // F2, the totals window accepted with F2.
    void Graba() {
        guion->RespondeModal(AceptaTotales());
        F2();
    }
    // Orders of the test's customer: the demo keeps a pending order of another one.
    int Pedidos() {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND CUENTA = 'CLI00001'")).toInt();
    }
    int Entradas() { return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'IN'")).toInt(); }

    // The entry of the order being saved, as the statements name it.
    QString Donde(const QString& clave) {
        return QStringLiteral(" where tc = 'NP' and Idcomprobante = '") + clave +
               QStringLiteral("' and Tipo_accion = 'IN' and FECHAHORA = '<fecha>'");
    }
};

// What F2 wrote to the audit table for an order of three lines placed without the keyboard, as
// the check has always written it: the entry opened by the first line the walk of the VAT
// condition checks, rewritten by each other line of that walk (the total not worked out yet)
// and by each quantity of the line pass, then closed with the saved document.
TEST_F(EdicionAlGrabar, ElChequeoEscribeLasMismasFilasEnUnaTransaccion) {
    Pedido(3);
    const QString clave = Clave();
    Traza t;
    Observa(t);
    Graba();
    ASSERT_EQ(Pedidos(), 1) << Mostrados().toStdString();
    EXPECT_TRUE(guion->textos().isEmpty()) << Mostrados().toStdString();

    const QString proceso = Utilidades::AlineaIzquierda(QStringLiteral("ZelquorMain SoloNotasPedido"), 255);
    QStringList esperadas;
    esperadas << QStringLiteral(
                     "INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,Usuario,PC,SYSTEMUSER,"
                     "Proceso,ProcesoLote,Cuenta) VALUES ('NP','%1',0,'IN','<fecha>','DEMO','%2','$ 0','%3','','')")
                     .arg(clave, identidad::NombreEquipo(), proceso);
    // The walk rewrites the entry at each line it checks; in one transaction only the last of
    // those rewrites would show, so it is the one that runs.
    esperadas << QStringLiteral("update v_mv_cpteacciones set SYSTEMUSER = '<fecha> $ 72,6'") + Donde(clave);
    esperadas << QStringLiteral("DELETE v_mv_cpteacciones") + Donde(clave);
    EXPECT_EQ(t.auditoria, esperadas);

    // All but the closing in one transaction of their own, before the save's; the closing in
    // the save's, the last one.
    ASSERT_EQ(t.transaccionDeAuditoria.size(), esperadas.size());
    const int lote = t.transaccionDeAuditoria.first();
    EXPECT_GT(lote, 0);
    for (int i = 0; i + 1 < t.transaccionDeAuditoria.size(); ++i) EXPECT_EQ(t.transaccionDeAuditoria[i], lote) << i;
    EXPECT_EQ(t.transaccionDeAuditoria.last(), t.transacciones);
    EXPECT_LT(lote, t.transacciones);
    EXPECT_EQ(Entradas(), 0);
}

// The commits of one F2 do not grow with the document: the rewrites of its lines are one.
TEST_F(EdicionAlGrabar, LasConfirmacionesNoCrecenConLasLineas) {
    struct Caso {
        int lineas;
        Traza traza;
    };
    QList<Caso> casos{{20, {}}, {150, {}}};
    for (Caso& c : casos) {
        Pedido(c.lineas);
        Observa(c.traza);
        Graba();
        Conexion::FijaGancho({});
        ASSERT_EQ(Pedidos(), 1) << c.lineas << ' ' << Mostrados().toStdString();
        // Opened, rewritten once, closed, whatever the lines.
        EXPECT_EQ(c.traza.auditoria.size(), 3) << c.lineas << '\n' << c.traza.auditoria.join(u'\n').toStdString();
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'NP'"));
        ventana.reset();
    }
    EXPECT_EQ(casos[0].traza.confirmaciones, casos[1].traza.confirmaciones);
    EXPECT_LE(casos[1].traza.confirmaciones, 10);
}

// A failure in the transaction of the rewrites is shown as the data layer shows a failed
// statement; the other rewrites and the save go on.
TEST_F(EdicionAlGrabar, FallaEnLaTransaccionDeLaAuditoriaSeAvisaYElPedidoSeGraba) {
    Pedido(3);
    Traza t;
    bool fallo = false;
    Observa(t, [&fallo](const Conexion::Sentencia& s) {
        if (fallo || !s.construida.trimmed().startsWith(QLatin1String("update"), Qt::CaseInsensitive)) return;
        fallo = true;
        throw ExcepcionBD(ErrorPropio(errbd::kTiempoAgotado, QStringLiteral("Se agotó el tiempo de espera"), 0));
    });
    Graba();
    EXPECT_TRUE(fallo);
    EXPECT_EQ(guion->textos(), QStringList{"Se agotó el tiempo de espera"});
    EXPECT_EQ(guion->mostrados().value(0).titulo, "Aviso al operador!!!");
    EXPECT_EQ(Pedidos(), 1);
    // The entry was opened and closed all the same.
    EXPECT_EQ(t.auditoria.size(), 3) << t.auditoria.join(u'\n').toStdString();
    EXPECT_TRUE(t.auditoria.last().startsWith(QLatin1String("DELETE")));
    EXPECT_EQ(Entradas(), 0);
}

// The closing of the entry fails inside the save's transaction: the order is saved all the same,
// the failure is shown as the data layer shows a failed statement, and the entry's row stays.
TEST_F(EdicionAlGrabar, FallaAlCerrarLaEntradaSeAvisaYElPedidoSeGraba) {
    Pedido(3);
    Traza t;
    Observa(t, [](const Conexion::Sentencia& s) {
        if (!s.construida.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive)) return;
        throw ExcepcionBD(ErrorPropio(errbd::kTiempoAgotado, QStringLiteral("Se agotó el tiempo de espera"), 0));
    });
    Graba();
    EXPECT_EQ(Pedidos(), 1);
    EXPECT_EQ(guion->textos(), QStringList{"Se agotó el tiempo de espera"});
    ASSERT_EQ(t.auditoria.size(), 3) << t.auditoria.join(u'\n').toStdString();
    EXPECT_EQ(t.transaccionDeAuditoria.last(), t.transacciones);
    EXPECT_EQ(Entradas(), 1);
    EXPECT_TRUE(EntradaEdicionAbierta().FechaHora.isEmpty());
}

// The totals window's print switch is a setting written on the way to the save: it goes in the
// save's transaction, and when the save fails it is written all the same, with its value.
TEST_F(EdicionAlGrabar, ElAjusteDelTotalSeGrabaAunqueFalleLaGrabacion) {
    const QString clave = QStringLiteral("IMPRIMERECIBO_") + identidad::NombreArchivoPrograma().toUpper();
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE UPPER(CLAVE) = '%1'").arg(clave);
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla);
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE UPPER(CLAVE) = '%1'").arg(clave));
        Pedido(3);
        int enTransaccion = -1;  // the write of the setting: inside a transaction (1) or not (0)
        bool abierta = false, fallada = false;
        Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
            const QString e = s.ejecutada.trimmed().toUpper();
            if (e.startsWith(QLatin1String("BEGIN"))) abierta = true;
            else if (e == u"COMMIT" || e == u"ROLLBACK") abierta = false;
            else if (EsEscritura(s.ejecutada) && e.contains(QLatin1String("TA_CONFIGURACION")) && e.contains(clave))
                enTransaccion = abierta ? 1 : 0;
            // The document's first row refused.
            if (falla && abierta && !fallada && EsEscritura(s.ejecutada) && !e.contains(QLatin1String("V_MV_CPTEACCIONES")) &&
                !e.contains(QLatin1String("TA_CONFIGURACION"))) {
                fallada = true;
                throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Conflicto con la restricción CHECK"), 547));
            }
        });
        Graba();
        Conexion::FijaGancho({});
        EXPECT_EQ(fallada, falla);
        EXPECT_EQ(Pedidos(), falla ? 0 : 1) << Mostrados().toStdString();
        EXPECT_EQ(Valor(cuenta).toInt(), 1);
        EXPECT_EQ(enTransaccion, 1);
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'NP' AND CUENTA = 'CLI00001'"));
        ventana.reset();
        // The script in force is the last one made: the old one goes first.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

// Typing lines: the first code opens the entry; a later code leaves the total as it was and
// rewrites nothing; each quantity changes the total and rewrites the entry once.
TEST_F(EdicionAlGrabar, UnaLineaTecleadaReescribeLaEntradaUnaVez) {
    Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    Traza t;
    Observa(t);
    Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
    ASSERT_EQ(t.auditoria.size(), 2) << t.auditoria.join(u'\n').toStdString();
    EXPECT_TRUE(t.auditoria[0].startsWith(QLatin1String("INSERT"))) << t.auditoria[0].toStdString();
    EXPECT_TRUE(t.auditoria[1].startsWith(QLatin1String("update"))) << t.auditoria[1].toStdString();
    Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
    ASSERT_EQ(t.auditoria.size(), 3) << t.auditoria.join(u'\n').toStdString();
    EXPECT_TRUE(t.auditoria[2].startsWith(QLatin1String("update"))) << t.auditoria[2].toStdString();
    EXPECT_FALSE(t.auditoria[2].contains(QLatin1String("$ 0'"))) << t.auditoria[2].toStdString();
    EXPECT_EQ(t.confirmaciones, 3);
    EXPECT_EQ(Entradas(), 1);
    EXPECT_TRUE(guion->textos().isEmpty()) << Mostrados().toStdString();
}

}  // namespace
