// An order of the demo company printed the way the clerk asks for it: typed on the order desk,
// F2, and "Aceptar e imprimir" pressed by keys in the totals window. The order goes to the
// preview its type prints to, and from the preview to a PDF file, read back with pdftotext.
// A print that can't be made says why in one box.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "common/Captura.h"
#include "entry/driver/Escritorio.h"
#include "platform/report/VistaPreviaReporte.h"
#include "printing/output/ArchivoReporte.h"
#include "printing/output/ComponenteReportes.h"
#include "printing/output/ImpresionPrueba.h"
#include "printing/output/ImprimirComprobante.h"

namespace {

class PedidoImpreso : public Escritorio {
protected:
    void SetUp() override {
        Escritorio::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!prueba_salida::HayHerramientas()) GTEST_SKIP() << "faltan pdftotext, pdftoppm o zbarimg";
        instalado_ = std::make_unique<prueba_salida::ProgramaInstalado>(carpeta.path());
        ASSERT_TRUE(instalado_->Listo());
        LiberaGReporte();
    }
    void TearDown() override {
        RegistraReporte([] { return std::make_unique<ComponenteReportes>(); });
        LiberaGReporte();
        instalado_.reset();
        Escritorio::TearDown();
    }
    // A button pressed with the space bar, as Tab and the keyboard reach it.
    static void Pulsa(QPushButton* b) {
        ASSERT_NE(b, nullptr);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        QApplication::processEvents();
    }
    // The totals window: "Aceptar e imprimir" pressed by keys.
    static dlg::Guion::AccionModal AceptaEImprime() {
        return [](QDialog& d) {
            auto& w = static_cast<FrmMvVentasTotales&>(d);
            w.show();
            Pulsa(w.Command2);
            return d.result();
        };
    }
    // The order of two lines typed on the order desk, F2 pressed: the order's key.
    QString PedidoImpresoPorTeclado() {
        Pedido();
        Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
        EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
        const QString clave = Clave();
        guion->RespondeModal(AceptaEImprime());
        return clave;
    }
    // The preview (its window's name into `vista`), and from it "Imprimir" to the PDF file `pdf`.
    dlg::Guion::AccionModal VistaAPdf(const QString& pdf, QString& vista, bool& impresoEnPdf, const char* captura = nullptr) {
        return [this, pdf, &vista, &impresoEnPdf, captura](QDialog& d) {
            vista = d.objectName();
            QPushButton* imprimir = nullptr;
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->text().remove(QLatin1Char('&')) == QLatin1String("Imprimir")) imprimir = b;
            guion->RespondeModal([pdf, &impresoEnPdf](QDialog& dialogo) {
                auto* p = qobject_cast<QPrintDialog*>(&dialogo);
                if (!p) return int(QDialog::Rejected);
                p->printer()->setOutputFormat(QPrinter::PdfFormat);
                p->printer()->setOutputFileName(pdf);
                impresoEnPdf = true;
                return int(QDialog::Accepted);
            });
            d.show();
            if (captura) Captura(d, QString::fromLatin1(captura));
            Pulsa(imprimir);
            return int(QDialog::Accepted);
        };
    }
    QString TextoPdf(const QString& pdf) {
        return prueba_salida::Normaliza(
            prueba_salida::Herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    }
    int Impreso(const QString& clave) {
        return Valor(QStringLiteral("SELECT IMPRESO FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt();
    }

private:
    std::unique_ptr<prueba_salida::ProgramaInstalado> instalado_;
};

TEST_F(PedidoImpreso, AceptarEImprimirMuestraElPedidoYLoPasaAPdf) {
    const QString pdf = carpeta.filePath(QStringLiteral("pedido.pdf"));
    QString vista;
    bool impresoEnPdf = false;
    const QString clave = PedidoImpresoPorTeclado();
    ASSERT_EQ(clave.size(), 13) << clave.toStdString();
    // The preview, and from it "Imprimir" to a PDF file.
    guion->RespondeModal(VistaAPdf(pdf, vista, impresoEnPdf, "vista-previa-pedido"));
    F2();
    EXPECT_EQ(Mostrados(), QString());
    EXPECT_EQ(guion->pendientes(), 0);
    EXPECT_EQ(vista, "VistaPreviaReporte");
    EXPECT_TRUE(impresoEnPdf);
    EXPECT_EQ(Impreso(clave), 1);
    const QString texto = TextoPdf(pdf);
    for (const QString& esperado :
         {QStringLiteral("NOTA DE PEDIDO"), QStringLiteral("FERRETERIA EL TORNILLO S.R.L."), QStringLiteral("CLI00001"),
          QStringLiteral("ART0001 TORNILLO AUTOPERFORANTE 3/16"), QStringLiteral("ART0002 TORNILLO AUTOPERFORANTE 1/4"),
          clave.mid(4, 8)})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}

// The order's form moved away from the program's forms after an order was printed: the next
// order prints all the same, from the copy the desk kept of the form; a copy changed since the
// form was last read is not printed, and the box names the forms looked for.
TEST_F(PedidoImpreso, UnFormularioQuitadoSeImprimeDeSuCopia) {
    QString vista;
    bool impresoEnPdf = false;
    const QString primero = carpeta.filePath(QStringLiteral("primero.pdf"));
    PedidoImpresoPorTeclado();
    guion->RespondeModal(VistaAPdf(primero, vista, impresoEnPdf));
    F2();
    ASSERT_TRUE(impresoEnPdf) << Mostrados().toStdString();
    const auto otroGuion = [this] {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    };
    otroGuion();
    const QString forma = carpeta.filePath(QStringLiteral("reportes/NP.RPT"));
    ASSERT_TRUE(QFile::rename(forma, carpeta.filePath(QStringLiteral("NP.RPT.aparte"))));

    impresoEnPdf = false;
    const QString segundo = carpeta.filePath(QStringLiteral("segundo.pdf"));
    const QString clave = PedidoImpresoPorTeclado();
    guion->RespondeModal(VistaAPdf(segundo, vista, impresoEnPdf));
    F2();
    EXPECT_EQ(Mostrados(), QString());
    EXPECT_TRUE(impresoEnPdf);
    EXPECT_EQ(Impreso(clave), 1);
    const QString texto = TextoPdf(segundo);
    for (const QString& esperado : {QStringLiteral("NOTA DE PEDIDO"), QStringLiteral("ART0002 TORNILLO AUTOPERFORANTE 1/4"), clave.mid(4, 8)})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    otroGuion();

    // The copy changed while its form is away: not printed.
    QStringList copias;
    for (QDirIterator i(CarpetaCacheReportes(), {QStringLiteral("NP.RPT")}, QDir::Files, QDirIterator::Subdirectories); i.hasNext();)
        copias << i.next();
    ASSERT_EQ(copias.size(), 1) << copias.join(' ').toStdString();
    {
        QFile f(copias[0]);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<reporte/>");
    }
    const QString tercera = PedidoImpresoPorTeclado();
    F2();
    EXPECT_EQ(Impreso(tercera), 0);
    ASSERT_EQ(guion->textos().size(), 1) << Mostrados().toStdString();
    EXPECT_TRUE(guion->textos()[0].startsWith(QStringLiteral("No se encuentra el Formulario "))) << guion->textos()[0].toStdString();
}

// Without a form for the type the print says so in one box, naming each form it looked for; the
// document stays saved, and not as printed.
TEST_F(PedidoImpreso, SinFormularioLoDiceEnUnCartel) {
    struct Caso { const char* tc; };
    for (const Caso& c : {Caso{"NP"}, Caso{"PR"}}) {
        SCOPED_TRACE(c.tc);
        const QString tc = QString::fromLatin1(c.tc);
        for (const QString& f : QDir(carpeta.filePath(QStringLiteral("reportes"))).entryList({tc + u'*'}, QDir::Files))
            ASSERT_TRUE(QFile::remove(carpeta.filePath(QStringLiteral("reportes/") + f)));
        Abre(QStringLiteral("SoloNotasPedido"));
        QComboBox* tipos = ventana->Controles().CmbTC;
        tipos->setCurrentIndex(tipos->findText(QString(30, u' ') + tc, Qt::MatchEndsWith));
        ventana->Modos().CmbTC_Click();
        ASSERT_EQ(ventana->FNTC(), tc);
        Cliente(QStringLiteral("CLI00001"));
        Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
        const QString clave = Clave();
        guion->RespondeModal(AceptaEImprime());
        F2();
        const QString fila = QStringLiteral(" FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, clave);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*)") + fila).toInt(), 1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT IMPRESO") + fila).toInt(), 0);
        ASSERT_EQ(guion->textos().size(), 1) << Mostrados().toStdString();
        // Each form looked for: the type's and its family's, beside the program, then in its forms.
        EXPECT_EQ(guion->textos()[0],
                  QStringLiteral("No se encuentra el Formulario %1/%2-X.rpt\nni %1/%2.RPT\nni %1/reportes/%2-X.rpt\nni %1/reportes/%2.RPT")
                      .arg(carpeta.path(), tc));
        EXPECT_EQ(guion->mostrados().last().titulo, "Atencion");
        EXPECT_EQ(guion->pendientes(), 0);
        if (tc == u"PR") {
            // The box as the desk shows it on the screen.
            QMessageBox caja(QMessageBox::Information, guion->mostrados().last().titulo, guion->textos()[0]);
            caja.show();
            Captura(caja, QStringLiteral("FormularioFaltante"));
        }
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

}  // namespace
