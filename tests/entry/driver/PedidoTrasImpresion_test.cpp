// An order typed by keys as a new clerk types it, right after a quote printed whose form the
// program folder lacks and after another program changed the user's mail settings in the same
// database: Up on the type list to the orders, Enter, the customer, Enter after Enter, the
// article, its quantity, F2. The keys one by one, and all in one batch as the window system hands
// over what was typed while the desk was busy. Each round ends as the keys say: the order stored,
// or the field the keys stopped in refused with its box; the desk goes on.
// ZELQUOR_VUELTAS=N runs N rounds of every way (a loop, for the sanitizers).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QProcess>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include "entry/driver/Escritorio.h"
#include "printing/output/ImpresionPrueba.h"

namespace {

// A key and the text it types.
struct Pulsada {
    Qt::Key tecla;
    char letra = 0;
};
QList<Pulsada> Texto(const char* t) {
    QList<Pulsada> r;
    for (; *t; ++t) r << Pulsada{Qt::Key(QKeySequence(QString(QLatin1Char(*t)))[0].key()), *t};
    return r;
}
QList<Pulsada> Veces(Qt::Key tecla, int n) { return QList<Pulsada>(qMax(0, n), Pulsada{tecla}); }

class PedidoTrasImpresion : public EscritorioPorTeclado {
protected:
    void SetUp() override {
        EscritorioPorTeclado::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        instalado_ = std::make_unique<prueba_salida::ProgramaInstalado>(carpeta.path());
        ASSERT_TRUE(instalado_->Listo());
        // The quote's forms are not where the program looks for them.
        const QDir formas(carpeta.filePath(QStringLiteral("reportes")));
        for (const QString& f : formas.entryList({QStringLiteral("PR*")}, QDir::Files)) ASSERT_TRUE(QFile::remove(formas.filePath(f)));
    }
    void TearDown() override {
        instalado_.reset();
        EscritorioPorTeclado::TearDown();
    }
    int Documentos(const char* tc) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = '%1'").arg(QLatin1String(tc))).toInt();
    }
    void GuionNuevo() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    // The sqlite3 shell, with the desk's functions and collations, running a statement on the
    // desk's database while the desk has it open.
    void OtroPrograma(const QString& sql) {
        const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        ASSERT_FALSE(sqlite3.isEmpty()) << "sqlite3";
        QProcess p;
#if defined(__SANITIZE_ADDRESS__)
        // The extension built with the sanitizers needs their runtime first in the plain shell.
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        QFile mapas(QStringLiteral("/proc/self/maps"));
        if (mapas.open(QIODevice::ReadOnly))
            for (const QByteArray& l : mapas.readAll().split('\n'))
                if (l.contains("/libasan.so")) {
                    entorno.insert(QStringLiteral("LD_PRELOAD"), QString::fromLocal8Bit(l.mid(l.indexOf('/'))));
                    break;
                }
        entorno.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        p.setProcessEnvironment(entorno);
#endif
        p.start(sqlite3, {QStringLiteral("-cmd"), QStringLiteral(".load ") + QCoreApplication::applicationDirPath() + QStringLiteral("/zelquor"),
                          archivo, sql});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    // The totals window shown and run by its own event loop, as on screen; F2 handed to it once
    // it is up (offscreen the desk keeps the application's focus, as AceptaTotales says).
    static dlg::Guion::AccionModal TotalesEnPantalla() {
        return [](QDialog& d) {
            QPointer<QDialog> ventana(&d);
            QTimer::singleShot(0, [ventana] {
                if (!ventana || !ventana->isVisible()) return;
                int f2 = 113;
                static_cast<FrmMvVentasTotales*>(ventana.data())->Form_KeyDown(f2, 0);
            });
            // Should F2 not close it, the test goes on and says so.
            QTimer::singleShot(20000, [ventana] {
                if (ventana && ventana->isVisible()) ventana->reject();
            });
            return d.exec();
        };
    }
    std::unique_ptr<prueba_salida::ProgramaInstalado> instalado_;
};

TEST_F(PedidoTrasImpresion, ElPedidoTecleadoTerminaComoDicenSusTeclas) {
    if (EnPostgres()) GTEST_SKIP() << "another program on the embedded database";
    FrmMvVentas& f = Puesto("");
    struct Manera {
        const char* nombre;
        int enters;       // after the customer
        bool aLaGrilla;   // the Enters reach the lines: Enter after the code and the quantity
        bool enTanda;     // every key in one batch
        bool totalesReal; // the totals window run by its own event loop, F2 sent to it as a key
    } maneras[] = {
        {"siete Enter", 7, false, false, false},
        {"siete Enter, en una tanda", 7, false, true, false},
        {"hasta las líneas", 8, true, false, false},
        {"hasta las líneas, en una tanda", 8, true, true, false},
        {"hasta las líneas, la ventana de totales en pantalla", 8, true, true, true},
    };
    const int vueltas = qMax(1, qEnvironmentVariableIntValue("ZELQUOR_VUELTAS"));
    for (int vuelta = 0; vuelta < vueltas; ++vuelta) {
        for (const Manera& m : maneras) {
            SCOPED_TRACE(std::string(m.nombre) + ", vuelta " + std::to_string(vuelta));
            // A quote with its print on: its form is missing, a box says so, the quote is stored.
            const int presupuestos = Documentos("PR");
            EligeTipo(QStringLiteral("PR"));
            if (HasFatalFailure()) return;
            Cabecera(QStringLiteral("CLI00001"));
            if (HasFatalFailure()) return;
            LineaTecleada(QStringLiteral("ART0001"), QStringLiteral("2"));
            if (HasFatalFailure()) return;
            f.Controles().FijaValorBoton(f.Controles().TbarImp, 1, 1);
            guion->RespondeModal(AceptaTotales());
            Tecla(Qt::Key_F2);
            EXPECT_EQ(guion->textos().size(), 1) << Mostrados().toStdString();
            EXPECT_EQ(Documentos("PR"), presupuestos + 1);
            GuionNuevo();
            OtroPrograma(QStringLiteral("UPDATE TA_USUARIOS SET EMAIL_USUARIO = 'caja%1@demo.com.ar', EMAIL_SERVER = 'Gmail', "
                                        "EMAIL_NOMBRE = 'Caja %1' WHERE NOMBRE = 'DEMO';")
                             .arg(vuelta));
            if (HasFatalFailure()) return;

            const int pedidos = Documentos("NP");
            ASSERT_TRUE(f.Controles().CmbTC->hasFocus()) << Foco().toStdString();
            QList<Pulsada> teclas =
                Veces(Qt::Key_Up, f.Controles().CmbTC->currentIndex() - f.Modos().ObtieneIndexTC(QStringLiteral("NP")));
            teclas << Veces(Qt::Key_Return, 1) << Texto("CLI00001") << Veces(Qt::Key_Return, m.enters) << Texto("ART0001");
            if (m.aLaGrilla) teclas << Veces(Qt::Key_Return, 1);
            teclas << Texto("1");
            if (m.aLaGrilla) teclas << Veces(Qt::Key_Return, 1);
            teclas << Veces(Qt::Key_F2, 1);
            guion->RespondeModal(m.totalesReal ? TotalesEnPantalla() : AceptaTotales());
            for (const Pulsada& p : teclas) {
                // Each key to the widget that has the focus when it comes; in a batch nothing the
                // desk posted runs in between.
                QWidget* foco = QApplication::focusWidget();
                ASSERT_NE(foco, nullptr);
                if (p.letra) QTest::keyClick(foco, p.letra);
                else QTest::keyClick(foco, p.tecla);
                if (!m.enTanda) QApplication::processEvents();
            }
            for (int i = 0; i < 4; ++i) QApplication::processEvents();
            ASSERT_TRUE(f.isVisible());
            // Offscreen the closed window hands the activation back to no one.
            if (m.totalesReal) {
                f.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            }
            if (m.aLaGrilla) {
                EXPECT_EQ(Mostrados(), QString());
                ASSERT_EQ(Documentos("NP"), pedidos + 1);
                EXPECT_EQ(Valor(QStringLiteral("SELECT IDARTICULO || '|' || CANTIDAD FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' "
                                               "ORDER BY IDCOMPROBANTE DESC LIMIT 1"))
                              .toString(),
                          "ART0001|1");
                EXPECT_TRUE(f.Controles().CmbTC->hasFocus()) << Foco().toStdString();
            } else {
                // The seventh Enter leaves the cursor in the tax id: the code and the quantity are
                // typed there, and F2 stops at it.
                EXPECT_EQ(guion->textos(), QStringList{"Numero de CUIT/CUIL incorrecto!"});
                EXPECT_EQ(Documentos("NP"), pedidos);
                EXPECT_EQ(Foco(), "DOCUMENTONUMERO");
                GuionNuevo();
                guion->Responde(dlg::vbYes);
                Tecla(Qt::Key_Escape);
                ASSERT_TRUE(f.Controles().CmbTC->hasFocus()) << Foco().toStdString();
            }
            GuionNuevo();
        }
    }
}

}  // namespace
