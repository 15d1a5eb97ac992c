// An invoice of the demo company as the clerk makes and prints it: typed and saved on the desk,
// shown in the preview its type is configured for; the same stored invoice exported to PDF the
// way the mail window asks for it, and printed in the copies its printer row gives. The desk
// finds the report forms where an installed desk has them, in "reportes" beside the program.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "entry/driver/Escritorio.h"
#include "entry/save/Centros.h"
#include "platform/report/ImpresionReportes.h"
#include "platform/report/VistaPreviaReporte.h"
#include "printing/ImpresionComprobantes.h"
#include "printing/output/ComponenteReportes.h"
#include "printing/output/ImpresionPrueba.h"
#include "printing/output/ImprimirComprobante.h"
#include "printing/worktable/GeneraAuxiliarComprobantes.h"

namespace {

using prueba_salida::Herramienta;

using prueba_salida::Normaliza;

// Share of dark pixels: a page with the invoice printed on it is not blank paper.
double Oscuros(const QImage& pagina) {
    const QImage gris = pagina.convertToFormat(QImage::Format_Grayscale8);
    if (gris.isNull() || gris.width() == 0) return 0;
    qint64 oscuros = 0;
    for (int y = 0; y < gris.height(); ++y) {
        const uchar* fila = gris.constScanLine(y);
        for (int x = 0; x < gris.width(); ++x) oscuros += fila[x] < 160;
    }
    return double(oscuros) / (double(gris.width()) * gris.height());
}

// The program's report component, keeping what each report call wrote: the copies of a document
// go to the one file the component is given, each over the one before.
class ComponenteQueGuarda : public ComponenteReportes {
public:
    void ImprimeReporte(const QString& Reporte, const QStringList& OrdenCampos, const QString& Seleccion,
                        const QString& CadenaConexion, const QString& Formula1, const QString& Formula2,
                        const QString& Formula3, const QString& Formula4, const QString& Formula5,
                        const QString& Subreporte1, const QString& Subreporte2, const QString& Subreporte3) override {
        ComponenteReportes::ImprimeReporte(Reporte, OrdenCampos, Seleccion, CadenaConexion, Formula1, Formula2, Formula3,
                                           Formula4, Formula5, Subreporte1, Subreporte2, Subreporte3);
        const QString copia = ArchivoSalida + QStringLiteral(".llamada") + QString::number(guardados.size() + 1);
        QFile::remove(copia);
        EXPECT_TRUE(QFile::copy(ArchivoSalida, copia)) << ArchivoSalida.toStdString();
        guardados << copia;
    }
    QStringList guardados;
};

class FacturaImpresa : public Escritorio {
protected:
    void SetUp() override {
        Escritorio::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!prueba_salida::HayHerramientas()) GTEST_SKIP() << "faltan pdftotext, pdftoppm o zbarimg";
        // The program folder as installed, the report cache under the test's folder.
        instalado_ = std::make_unique<prueba_salida::ProgramaInstalado>(carpeta.path());
        ASSERT_TRUE(instalado_->Listo());
        salidas = carpeta.filePath(QStringLiteral("salidas"));
        ASSERT_TRUE(QDir().mkpath(salidas));
        LiberaGReporte();
    }
    void TearDown() override {
        RegistraReporte([] { return std::make_unique<ComponenteReportes>(); });
        LiberaGReporte();
        instalado_.reset();
        Escritorio::TearDown();
    }

    // A credit invoice to the demo customer, two lines typed with keys, saved with F2 and the
    // totals window accepted; `alPrevisualizar` answers the preview the save prints to. The id.
    QString FacturaDelEscritorio(const dlg::Guion::AccionModal& alPrevisualizar) {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        f.modo.mSoloNotasPedido = false;
        f.Modos().ArmaListaTipos();
        const int factura = f.Controles().CmbTC->findText(QString(30, QLatin1Char(' ')) + QStringLiteral("FC"), Qt::MatchEndsWith);
        EXPECT_GE(factura, 0);
        f.Controles().CmbTC->setCurrentIndex(factura);
        f.Modos().CmbTC_Click();
        const QString clave = DosLineasAlClienteDemo(1);
        prueba_grabacion::AceptaCentrosDeCosto(*guion);
        guion->RespondeModal(alPrevisualizar);
        F2();
        return clave;
    }

    // The stored invoice's rows in this station's print work table.
    bool Prepara(const QString& id) {
        QString tc = QStringLiteral("FC"), sucursal = id.left(4), numero = id.mid(4, 8), letra = id.mid(12, 1),
                complemento = QStringLiteral("0");
        short lineas = 3;
        QString sucursalHasta, numeroHasta, letraHasta, complementoHasta, ids, idComprobantes, tarea;
        bool conserva = false;
        return GeneraAuxiliarComprobantes(tc, sucursal, numero, letra, complemento, lineas, sucursalHasta, numeroHasta,
                                          letraHasta, complementoHasta, ids, idComprobantes, tarea, conserva);
    }

    // The stored invoice exported to a PDF file as the mail window asks for it: every copy form,
    // one copy, to the component's file destination.
    QString ExportaPdf(const QString& id, const QString& nombre) {
        const QString pdf = QDir(salidas).filePath(nombre);
        ImpresionReportes& r = gReporte();
        r.AsignaPropiedad(QStringLiteral("PrintFileName"), pdf);
        r.AsignaPropiedad(QStringLiteral("PrintFileType"), ImpresionReportes::ArchivoPdf);
        QStringList orden{QString()};
        QString seleccion, fecha, formulario = QStringLiteral("Todos");
        QStringList formulas{QString()};
        short destino = static_cast<short>(r.DestinoArchivo());
        bool sinFiltro = false, esContable = false, unaCopia = true;
        ImprimirComprobante(QStringLiteral("FC"), id, QStringLiteral("0"), QStringLiteral("FC"), orden, seleccion, formulas, destino,
                            sinFiltro, fecha, formulario, esContable, unaCopia);
        return pdf;
    }

    QString TextoPdf(const QString& pdf) {
        return Normaliza(Herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    }
    // The first page as a PNG at 150 dots per inch.
    QString PrimeraPagina(const QString& pdf) {
        const QString base = QDir(salidas).filePath(QFileInfo(pdf).completeBaseName());
        Herramienta(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"),
                                                 QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                 QStringLiteral("-singlefile"), pdf, base});
        return base + QStringLiteral(".png");
    }

    QString salidas;

private:
    std::unique_ptr<prueba_salida::ProgramaInstalado> instalado_;
};

TEST_F(FacturaImpresa, GrabadaEnElEscritorioSeVeEnPantallaYSeExportaEnPdf) {
    // 1. Saved on the desk: the demo prints invoices to the screen.
    int paginas = 0;
    double tinta = 0;
    QString ventanaVista;
    const QString id = FacturaDelEscritorio([&](QDialog& d) {
        ventanaVista = d.objectName();
        if (auto* numero = d.findChild<QLabel*>(QStringLiteral("lblPagina"))) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(" de (\\d+)$")).match(numero->text());
            if (m.hasMatch()) paginas = m.captured(1).toInt();
        }
        if (auto* vista = qobject_cast<reporte::VistaPreviaReporte*>(&d)) tinta = Oscuros(vista->ImagenPagina(0, 50));
        return int(QDialog::Accepted);
    });
    ASSERT_EQ(id.size(), 13) << id.toStdString();
    EXPECT_EQ(id.right(1), "A");  // a registered VAT payer
    EXPECT_EQ(Mostrados(), QString());
    EXPECT_EQ(guion->pendientes(), 0);
    ASSERT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(id)).toInt(), 1);
    EXPECT_EQ(ventanaVista, "VistaPreviaReporte");
    EXPECT_GE(paginas, 1);
    EXPECT_GT(tinta, 0.002);

    // 2. The same invoice prepared again and exported as the mail window does.
    ASSERT_TRUE(Prepara(id));
    const QString pdf = ExportaPdf(id, QStringLiteral("factura.pdf"));
    const QString texto = TextoPdf(pdf);
    ASSERT_FALSE(texto.isEmpty()) << Mostrados().toStdString();
    EXPECT_EQ(Mostrados(), QString());
    // The demo's list prices: 2 x 5.029,48 and 3 x 4.332,41, plus 21 % VAT.
    const QStringList esperados = {
        QStringLiteral("DISTRIBUIDORA DEMO S.A."), QStringLiteral("FACTURA"), QStringLiteral("FERRETERIA EL TORNILLO S.R.L."),
        QStringLiteral("CLI00001"), QStringLiteral("Nº 0001 - ") + id.mid(4, 8),
        QStringLiteral("ART0001 TORNILLO AUTOPERFORANTE 3/16 2 UN 5029,48 10058,96"),
        QStringLiteral("ART0002 TORNILLO AUTOPERFORANTE 1/4 3 UN 4332,41 12997,23"), QStringLiteral("Subtotal 23.056,19"),
        QStringLiteral("IVA 4.841,80"), QStringLiteral("TOTAL 27.897,99"),
        QStringLiteral("Son: veintisiete mil ochocientos noventa y siete Pesos con 99/100"), QStringLiteral("ORIGINAL")};
    for (const QString& esperado : esperados)
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("DUPLICADO")));
    const QString png = PrimeraPagina(pdf);
    EXPECT_GT(Oscuros(QImage(png)), 0.002);
    const QString capturas = qEnvironmentVariable("ZELQUOR_CAPTURAS");
    if (!capturas.isEmpty()) {
        QDir().mkpath(capturas);
        const QString destino = QDir(capturas).filePath(QStringLiteral("factura-demo.png"));
        QFile::remove(destino);
        EXPECT_TRUE(QFile::copy(png, destino));
    }
}

// The invoice's printer row asks for two copies and the mail destination, which exports to the
// file the component is given: each copy goes out with its label, one after the other, to that
// one file. The mail window's export asks for one copy only.
TEST_F(FacturaImpresa, CopiasConfiguradasSalenConSuLeyenda) {
    const QString id = FacturaDelEscritorio([](QDialog&) { return int(QDialog::Accepted); });
    ASSERT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(id)).toInt(), 1);
    Ejecuta(QStringLiteral("UPDATE TA_CONFIG_IMP_CPTE SET CANTCOPIAS = 2, DESTINODEFAULT = 'E-M@ail' WHERE TC = 'FC' AND LETRA = 'A'"));
    RegistraReporte([] { return std::make_unique<ComponenteQueGuarda>(); });
    LiberaGReporte();
    auto& componente = dynamic_cast<ComponenteQueGuarda&>(gReporte());
    const QString pdf = QDir(salidas).filePath(QStringLiteral("copias.pdf"));
    componente.AsignaPropiedad(QStringLiteral("PrintFileName"), pdf);
    componente.AsignaPropiedad(QStringLiteral("PrintFileType"), ImpresionReportes::ArchivoPdf);

    // As the desk prints a saved document: the destination and copies of its printer row.
    ASSERT_TRUE(Prepara(id));
    ImprimeComprobanteDelPuesto(QStringLiteral("FC"), id);
    EXPECT_EQ(Mostrados(), QString());
    EXPECT_EQ(componente.DestinoSalida, componente.DestinoCorreo());
    ASSERT_EQ(componente.guardados.size(), 2);
    struct Copia {
        QString leyenda, otra;
    };
    const Copia copias[] = {{QStringLiteral("ORIGINAL"), QStringLiteral("DUPLICADO")},
                            {QStringLiteral("DUPLICADO"), QStringLiteral("ORIGINAL")}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        const QString texto = TextoPdf(componente.guardados[i]);
        EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL 27.897,99"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(copias[i].leyenda)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(copias[i].otra)) << texto.toStdString();
    }
    // The file itself holds the last copy.
    EXPECT_TRUE(TextoPdf(pdf).contains(QLatin1String("DUPLICADO")));

    // The mail window's export of the same invoice: one copy, the first label.
    componente.guardados.clear();
    ASSERT_TRUE(Prepara(id));
    const QString adjunto = ExportaPdf(id, QStringLiteral("adjunto.pdf"));
    ASSERT_EQ(componente.guardados.size(), 1);
    const QString texto = TextoPdf(adjunto);
    EXPECT_TRUE(texto.contains(QLatin1String("ORIGINAL"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("DUPLICADO")));
    EXPECT_EQ(Mostrados(), QString());
}

}  // namespace
