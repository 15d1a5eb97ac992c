// The program's report component on the default forms: a prepared invoice printed to PDF and
// read back, the electronic invoice's QR decoded from the printed page, the file exports, the
// ledger entries, and the errors that print nothing.
#include <QDialog>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/ImpresionReportesRegistro.h"
#include "ledger/ImprimeAsiento.h"
#include "platform/report/MotorReportes.h"
#include "printing/output/ComponenteReportes.h"
#include "printing/output/ImpresionPrueba.h"

namespace {

using prueba_salida::Error;
using prueba_salida::FormulasEmpresa;
using prueba_salida::Herramienta;
using prueba_salida::SeleccionDocumento;

// Share of the page that is not white: a printed page has ink on it.
double Tinta(const QString& png) {
    const QImage img(png);
    // A file that is missing or cannot be decoded gives 0, which fails the caller's threshold and
    // keeps the division below away from a zero size.
    if (img.isNull()) return 0;
    qint64 oscuros = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (qGray(img.pixel(x, y)) < 200) ++oscuros;
    // The loops look at every second pixel in both directions, so one dark sample stands for four
    // pixels. A page of 1000 x 1000 has 250,000 samples; 1,250 dark ones give 4 x 1,250 /
    // 1,000,000 = 0.005.
    return 4.0 * oscuros / (double(img.width()) * img.height());
}

using prueba_salida::Normaliza;

// Fixture shared by the tests that print: it adds the external tools check, a payment terms
// setting and two readers to the base class, which holds the preparing and printing helpers the
// tests call.
class Componente : public prueba_salida::ImpresionPrueba {
protected:
    void SetUp() override {
        ImpresionPrueba::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before the setup goes on.
        if (IsSkipped() || HasFatalFailure()) return;
        // GTEST_SKIP returns from SetUp, so the setting below is not made and the test body does
        // not run.
        if (!prueba_salida::HayHerramientas()) GTEST_SKIP() << "faltan pdftotext, pdftoppm o zbarimg";
        // The last text is the one FacturaPreparadaEnPdf looks for on the printed page; change
        // both together.
        Ajuste(QStringLiteral("FormaDePago_UN_1"), QStringLiteral("SI"), QStringLiteral("Contado o transferencia bancaria"));
    }
    // Hidden files count too, so a leftover dot file would show. QDir sorts by name unless told
    // otherwise, which lets two listings be compared directly.
    QStringList Salidas() const { return QDir(salidas).entryList(QDir::Files | QDir::Hidden); }
    QString ImporteEnLetras(const QString& id) {
        // MAX folds the document's work table rows into a single value, however many there are.
        return Valor(QStringLiteral("SELECT MAX(IMPORTEENLETRAS) FROM AUX_MV_CPTE WHERE IDCOMPROBANTE = ") + Texto(id))
            .toString()
            .trimmed();
    }
};

TEST_F(Componente, FacturaPreparadaEnPdf) {
    // Three item lines at 1.210,00 with VAT give the amounts expected below: 3.000,00 net plus
    // 630,00 VAT is 3.630,00. The count of three item descriptions depends on this number as well.
    const QString id = Factura(QStringLiteral("FC"), QStringLiteral("A"), 3);
    ASSERT_TRUE(Prepara(QStringLiteral("FC"), id));
    const QString pdf = Imprime(QStringLiteral("FC"), SeleccionDocumento(QStringLiteral("FC"), id), QStringLiteral("factura.pdf"),
                                ImpresionReportes::ArchivoPdf);
    const QString texto = Normaliza(TextoPdf(pdf));
    ASSERT_FALSE(texto.isEmpty());
    const QString letras = Normaliza(ImporteEnLetras(id));
    // QString::contains is true for an empty string, so without this stop a missing amount in
    // words would pass the loop below unnoticed.
    ASSERT_FALSE(letras.isEmpty());
    for (const QString& esperado :
         {QStringLiteral("FACTURA"), QStringLiteral("D'ALESSIO HNOS S.A."), QStringLiteral("CUIT:30-71234567-1"),
          QStringLiteral("IVA:Responsable Inscripto"), QStringLiteral("Ferretería O'Higgins SRL"), QStringLiteral("00000042"),
          QStringLiteral("14/12/2026"), QStringLiteral("ART0001"), QStringLiteral("Tornillo autoperforante nº 3"),
          QStringLiteral("3.630,00"), QStringLiteral("3.000,00"), QStringLiteral("630,00"), letras, QStringLiteral("ORIGINAL"),
          QStringLiteral("Contado o transferencia bancaria"), QStringLiteral("Entregar en depósito"),
          QStringLiteral("Su pago: Efectivo 1210")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // Only this document's rows: another user's rows of the same invoice stay out.
    EXPECT_EQ(texto.count(QStringLiteral("Tornillo autoperforante")), 3);
    const QString png = Pagina(pdf);
    // Catches a page whose text can be extracted but which renders blank: more than half a percent
    // of it has to be dark.
    EXPECT_GT(Tinta(png), 0.005);
    // Keeping a picture of the page is optional: with the variable unset or empty nothing is
    // copied.
    const QString capturas = qEnvironmentVariable("ZELQUOR_CAPTURAS");
    if (!capturas.isEmpty()) {
        QDir().mkpath(capturas);
        // QFile::copy refuses to overwrite, so the picture of an earlier run has to go first.
        QFile::remove(QDir(capturas).filePath(QStringLiteral("factura-pdf.png")));
        EXPECT_TRUE(QFile::copy(png, QDir(capturas).filePath(QStringLiteral("factura-pdf.png"))));
    }
}

TEST_F(Componente, FacturaElectronicaConQRYSinQR) {
    Ajuste(QStringLiteral("CUIT"), QStringLiteral("30-71234567-1"));
    gMaquinaUsuario = QStringLiteral("CAJA01|VENDEDOR1");
    const QString id = Factura(QStringLiteral("FC"), QStringLiteral("B"), 2);
    // The authorisation row goes in before Prepara, and the QR picture is read from the work table
    // after it. Its CAE, 76123456789012, is among the texts both printed forms must show.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE, VTOCAE, FECHA_CPTE) "
                           "VALUES ('FC', %1, '1', '76123456789012', '20261224', '20261214')")
                .arg(Texto(id)));
    ASSERT_TRUE(Prepara(QStringLiteral("FC"), id));
    const QByteArray qr = Valor(QStringLiteral("SELECT QR_AFIP FROM AUX_MV_CPTEQR WHERE IDCOMPROBANTE = ") + Texto(id)).toByteArray();
    ASSERT_FALSE(qr.isEmpty());
    const QString guardado = QDir(salidas).filePath(QStringLiteral("qr.png"));
    {
        // The block ends the life of the file object, which flushes and closes it before zbarimg
        // opens the same path.
        QFile f(guardado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(qr);
    }
    // With --raw the tool prints the decoded text without the symbol type in front, and trimming
    // drops the line end, so the result can be compared as it is with the code read from the page.
    const QString datosQR = Herramienta(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), guardado}).trimmed();
    // Stops here if the stored picture did not decode. Otherwise an empty datosQR would equal an
    // equally empty reading of the printed page.
    ASSERT_TRUE(datosQR.startsWith(QLatin1String("https://"))) << datosQR.toStdString();

    const QString electronica = QStringLiteral("Encabezado='Av. Rivadavia 1234 (1406) CABA'");
    ImpresionReportes& r = gReporte();
    r.AsignaFormulas(FormulasEmpresa(), 0);
    // Destination and file type are set once for both forms; the loop changes the file name alone,
    // so these values have to outlast a print call.
    r.DestinoSalida = r.DestinoArchivo();
    r.AsignaPropiedad(QStringLiteral("PrintFileType"), ImpresionReportes::ArchivoPdf);
    for (const QString& forma : {QStringLiteral("eFC-B.RPT"), QStringLiteral("eFC-B_SINQR.RPT")}) {
        SCOPED_TRACE(forma.toStdString());
        // The whole form name, extension included, goes into the file name, as in eFC-B.RPT.pdf,
        // so the two forms write separate files.
        const QString pdf = QDir(salidas).filePath(forma + QStringLiteral(".pdf"));
        r.AsignaPropiedad(QStringLiteral("PrintFileName"), pdf);
        // Here the form is given by its full path, not by a bare name. The five formulas travel as
        // Name='value' texts, and the copy label goes in as the value of CodigoPostal, which is
        // why DUPLICADO is expected on the page.
        r.ImprimeReporte(CarpetaReportesPrograma() + forma, {QString()}, SeleccionDocumento(QStringLiteral("FC"), id), QString(),
                         QStringLiteral("NombreEmpresa='D'ALESSIO HNOS S.A.'"),
                         QStringLiteral("Localidad='Ingresos Brutos: 901-123456-7'"),
                         QStringLiteral("Direccion='Inicio de Actividades: 01/03/2010'"), electronica,
                         QStringLiteral("CodigoPostal='DUPLICADO' "));
        const QString texto = Normaliza(TextoPdf(pdf));
        for (const char* e : {"76123456789012", "DUPLICADO", "Ingresos Brutos: 901-123456-7", "Inicio de Actividades: 01/03/2010",
                              "Av. Rivadavia 1234 (1406) CABA", "2.420,00"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
        const QString leido =
            Herramienta(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), Pagina(pdf, 200)}).trimmed();
        // Both forms print the same prepared rows, so the difference must come from the form: one
        // shows no readable code, the other the very text decoded from the stored picture.
        if (forma.contains(QLatin1String("SINQR")))
            EXPECT_TRUE(leido.isEmpty()) << leido.toStdString();
        else
            EXPECT_EQ(leido, datosQR);
    }
}

TEST_F(Componente, ExportacionesSeLeenDeVuelta) {
    const QString id = Factura(QStringLiteral("FC"), QStringLiteral("A"), 2);
    ASSERT_TRUE(Prepara(QStringLiteral("FC"), id));
    // The same selection serves every export in this test, so the prepared rows are printed again
    // and again without another Prepara.
    const QString seleccion = SeleccionDocumento(QStringLiteral("FC"), id);

    QFile html(Imprime(QStringLiteral("FC"), seleccion, QStringLiteral("factura.html"), ImpresionReportes::ArchivoHtml));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString textoHtml = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(textoHtml.contains(QStringLiteral("Tornillo autoperforante nº 2")));
    // The name is matched without its D', because HTML may write an apostrophe as an entity.
    EXPECT_TRUE(textoHtml.contains(QLatin1String("ALESSIO HNOS")));

    QFile rtf(Imprime(QStringLiteral("FC"), seleccion, QStringLiteral("factura.rtf"), ImpresionReportes::ArchivoRtf));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so TextoDeRtf receives the file's bytes
    // unaltered and can resolve the RTF escapes itself.
    const QString textoRtf = reporte::TextoDeRtf(QString::fromLatin1(rtf.readAll()));
    EXPECT_TRUE(textoRtf.contains(QStringLiteral("Tornillo autoperforante nº 2"))) << textoRtf.toStdString();
    EXPECT_TRUE(textoRtf.contains(QLatin1String("D'ALESSIO HNOS S.A.")));

    const QString xlsx = Imprime(QStringLiteral("FC"), seleccion, QStringLiteral("factura.xlsx"), ImpresionReportes::ArchivoXlsx);
    // An xlsx file is a zip archive, and unzip -p sends the contents of all its members to
    // standard output. The search therefore works whether the text sits in the sheet or in a
    // shared strings member.
    const QString hoja = Herramienta(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx});
    EXPECT_TRUE(hoja.contains(QStringLiteral("Tornillo autoperforante nº 1"))) << hoja.left(300).toStdString();

    // The snapshot opens again into the same pages.
    const QString instantanea = Imprime(QStringLiteral("FC"), seleccion, QStringLiteral("factura.zqr"), ImpresionReportes::ArchivoReporte);
    const QString pdf = QDir(salidas).filePath(QStringLiteral("de-instantanea.pdf"));
    // The snapshot is turned into a PDF from its file alone: neither the form nor the selection is
    // passed again.
    reporte::APdf(reporte::LeeInstantanea(instantanea), pdf);
    EXPECT_TRUE(Normaliza(TextoPdf(pdf)).contains(QStringLiteral("Tornillo autoperforante nº 2")));

    // The mail destination exports the same way, for the caller to attach.
    ImpresionReportes& r = gReporte();
    // No printing helper this time: destination, name and type are set on the component, and the
    // test reads the file back from the name it gave.
    r.DestinoSalida = r.DestinoCorreo();
    const QString adjunto = QDir(salidas).filePath(QStringLiteral("adjunto.pdf"));
    r.AsignaPropiedad(QStringLiteral("PrintFileName"), adjunto);
    r.AsignaPropiedad(QStringLiteral("PrintFileType"), ImpresionReportes::ArchivoPdf);
    r.ImprimeReporte(QStringLiteral("FC"), {QString()}, seleccion, QString());
    EXPECT_TRUE(Normaliza(TextoPdf(adjunto)).contains(QStringLiteral("Tornillo autoperforante nº 1")));

    // An unknown format is an error and writes nothing.
    const QStringList antes = Salidas();
    const QString e = Error([&] { Imprime(QStringLiteral("FC"), seleccion, QStringLiteral("factura.doc"), 99); });
    EXPECT_TRUE(e.contains(QLatin1String("99"))) << e.toStdString();
    EXPECT_EQ(Salidas(), antes);
}

TEST_F(Componente, ErroresNombranLaCausaYNoEscribenNada) {
    const QString id = Factura(QStringLiteral("FC"), QStringLiteral("A"), 1);
    ASSERT_TRUE(Prepara(QStringLiteral("FC"), id));
    // The faulty forms go into carpeta and not into the output folder, so that Salidas() can be
    // expected empty after each failed print.
    const QString roto = carpeta.filePath(QStringLiteral("roto.rpt"));
    {
        QFile f(roto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The XML breaks off inside the banda tag, and formulario is never closed, so the form
        // cannot be parsed.
        f.write("<formulario version=\"1\"><fuente tabla=\"AUX_MV_CPTE\"/><banda tipo=\"nada\"");
    }
    const QString sinPermiso = carpeta.filePath(QStringLiteral("cerrado.rpt"));
    ASSERT_TRUE(QFile::copy(CarpetaReportesPrograma() + QStringLiteral("FC.RPT"), sinPermiso));
    // An empty permission set takes away reading for everyone, the owner included.
    QFile::setPermissions(sinPermiso, QFileDevice::Permissions());
    // Opening the file tells whether the permissions bind this user. When they do not, the case
    // further down is left out, since the form would simply print.
    const bool legible = QFile(sinPermiso).open(QIODevice::ReadOnly);  // root reads it all the same
    const QString seleccion = SeleccionDocumento(QStringLiteral("FC"), id);
    // The last member, nombra, is the text the error must contain: the path of a missing or broken
    // form, the selection that is not understood, or the output name that leaves the folder.
    // NOEXISTE is expected as a full path with .rpt added, which shows where the form was looked
    // for.
    struct Caso {
        QString reporte, seleccion, archivo, nombra;
    } casos[] = {
        {QStringLiteral("NOEXISTE"), seleccion, QStringLiteral("a.pdf"), CarpetaReportesPrograma() + QStringLiteral("NOEXISTE.rpt")},
        {roto, seleccion, QStringLiteral("b.pdf"), roto},
        {QStringLiteral("FC"), QStringLiteral("{AUX_MV_CPTE.TC} LIKE 'F%'"), QStringLiteral("c.pdf"),
         QStringLiteral("{AUX_MV_CPTE.TC} LIKE 'F%'")},
        {QStringLiteral("FC"), seleccion, QStringLiteral("../fuera.pdf"), QStringLiteral("../fuera.pdf")},
        {QStringLiteral("FC"), seleccion, QStringLiteral("x\\..\\fuera.pdf"), QStringLiteral("x\\..\\fuera.pdf")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombra.toStdString());
        const QString e = Error([&] { Imprime(c.reporte, c.seleccion, c.archivo, ImpresionReportes::ArchivoPdf); });
        EXPECT_TRUE(e.contains(c.nombra)) << e.toStdString();
        EXPECT_TRUE(Salidas().isEmpty()) << Salidas().join(QLatin1Char(' ')).toStdString();
        // A name with ../ climbs out of the output folder, where Salidas() would not list the
        // result, so the folder above is looked at too. The backslash spelling is a case of its
        // own because Linux takes a backslash as an ordinary character.
        EXPECT_FALSE(QFileInfo::exists(carpeta.filePath(QStringLiteral("fuera.pdf"))));
    }
    if (!legible) {
        const QString e = Error([&] { Imprime(sinPermiso, seleccion, QStringLiteral("d.pdf"), ImpresionReportes::ArchivoPdf); });
        EXPECT_TRUE(e.contains(sinPermiso)) << e.toStdString();
        EXPECT_TRUE(Salidas().isEmpty());
    }
    // A printer that is not installed is named.
    ImpresionReportes& r = gReporte();
    // Switches the shared component from file to printer, so the failure must now come from the
    // printer name and not from a path.
    r.DestinoSalida = r.DestinoImpresora();
    r.ImpresoraDeSalida = QStringLiteral("Impresora Que No Existe");
    const QString e = Error([&] { r.ImprimeReporte(QStringLiteral("FC"), {QString()}, seleccion, QString()); });
    EXPECT_TRUE(e.contains(QLatin1String("Impresora Que No Existe"))) << e.toStdString();
}

TEST_F(Componente, VistaPreviaPorLaVentanaModal) {
    const QString id = Factura(QStringLiteral("FC"), QStringLiteral("A"), 1);
    ASSERT_TRUE(Prepara(QStringLiteral("FC"), id));
    QString titulo;
    // The answer has to be queued before printing, since the dialog opens inside ImprimeReporte.
    // The lambda writes to titulo by reference, which is still alive then.
    guion->RespondeModal([&titulo](QDialog& d) {
        titulo = d.objectName() + QLatin1Char('|') + d.windowTitle();
        return int(QDialog::Rejected);
    });
    ImpresionReportes& r = gReporte();
    r.DestinoSalida = r.DestinoVentana();
    // The form's name is written in lower case on purpose: the file is FC.RPT, and the lookup has
    // to find it regardless of case.
    r.ImprimeReporte(QStringLiteral("fc"), {QString()}, SeleccionDocumento(QStringLiteral("FC"), id), QString());
    EXPECT_EQ(guion->faltantes(), 0);
    // If no dialog came up, titulo is still empty and this fails. The window title after the bar
    // is shown in the message but not checked.
    EXPECT_TRUE(titulo.startsWith(QLatin1String("VistaPreviaReporte|"))) << titulo.toStdString();
}

// What the ledger-entry printing asks of the component prints on the entry forms.
TEST_F(Componente, AsientosDelComprobanteEnPdf) {
    Ajuste(QStringLiteral("NOMBRE"), QStringLiteral("D'ALESSIO HNOS S.A."));
    // One balanced entry, number 15 of December 2024: 1210 on the debit side against 1000 + 210 on
    // the credit side.
    const char* filas[] = {
        "('FC', '0001', '00001234', 'A', '1.2.01', 12, 15, 1, 2024, '14/12/2024', 'D', 1210, 'Deudores por ventas')",
        "('FC', '0001', '00001234', 'A', '4.1.01', 12, 15, 2, 2024, '14/12/2024', 'H', 1000, 'Ventas')",
        "('FC', '0001', '00001234', 'A', '2.1.04', 12, 15, 3, 2024, '14/12/2024', 'H', 210, 'IVA debito fiscal')",
    };
    for (const char* f : filas)
        Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], "
                               "SECUENCIA, PERIODO, FECHA, [DEBE-HABER], IMPORTE, DETALLE) VALUES ") +
                QString::fromUtf8(f));
    // Tied to the entry by month, period and number, and to its second line by SECUENCIA 2 and
    // account 4.1.01. The full 1000 goes to ADM at 100 percent, which the cost centre form must
    // show.
    Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO], SECUENCIA, CUENTA, "
                           "CCOSTO, IMPORTE, PORCENTAJE) VALUES (12, 2024, '', 15, 2, '4.1.01', 'ADM', 1000, 100)"));
    // The two flags choose the form: neither gives Asientos, cc gives AsientoCCosto, angosto gives
    // Asientos_80mm. Both together are not tried here.
    struct Caso {
        bool cc, angosto;
        const char* forma;
        QStringList textos;
    } casos[] = {
        {false, false, "Asientos", {"D'ALESSIO HNOS S.A.", "1.2.01", "Deudores por ventas", "1.210,00", "IVA debito", "15"}},
        {true, false, "AsientoCCosto", {"4.1.01", "1.000,00", "ADM", "centros de costo"}},
        {false, true, "Asientos_80mm", {"2.1.04", "210,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        // The request as the ledger-entry printing makes it, then printed by the program's component.
        ImpresionReportesRegistro& registro = RegistraReporteDePrueba();
        // These values and the 2024 passed below must match the rows inserted above, or the
        // printed entry would have no lines.
        QString tc = QStringLiteral("FC"), suc = QStringLiteral("0001"), num = QStringLiteral("00001234"), letra = QStringLiteral("A"),
                mes = QStringLiteral("12"), nro = QStringLiteral("15");
        bool cc = c.cc, pantalla = false, angosto = c.angosto;
        ImprimeAsiento(tc, suc, num, letra, mes, nro, 2024, cc, pantalla, angosto);
        // The fatal check also protects takeFirst, which must not be called on an empty list.
        ASSERT_EQ(registro.Pedidos.size(), 1);
        // Taken out as an object of its own before another component is registered below; registro
        // is not used after that.
        const PedidoReporte p = registro.Pedidos.takeFirst();
        EXPECT_EQ(p.Reporte, QString::fromUtf8(c.forma));
        RegistraReporte([] { return std::make_unique<ComponenteReportes>(); });
        ImpresionReportes& r = gReporte();
        r.DestinoSalida = r.DestinoArchivo();
        const QString pdf = QDir(salidas).filePath(p.Reporte + QStringLiteral(".pdf"));
        r.AsignaPropiedad(QStringLiteral("PrintFileName"), pdf);
        r.AsignaPropiedad(QStringLiteral("PrintFileType"), ImpresionReportes::ArchivoPdf);
        // The recorded request is replayed argument by argument: five formula values and three
        // subreports, in the order in which ImprimeReporte takes them.
        r.ImprimeReporte(p.Reporte, p.Formulas, p.Seleccion, p.CadenaConexion, p.Valores[0], p.Valores[1], p.Valores[2],
                         p.Valores[3], p.Valores[4], p.Subreportes[0], p.Subreportes[1], p.Subreportes[2]);
        const QString texto = Normaliza(TextoPdf(pdf));
        for (const QString& t : c.textos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    }
}

}  // namespace

namespace {

// Every default form reads, finds its tables and columns in the schema and prints.
TEST_F(Componente, CadaFormularioPredeterminadoImprime) {
    const QStringList formas = QDir(CarpetaReportesPrograma()).entryList({QStringLiteral("*.rpt"), QStringLiteral("*.RPT")}, QDir::Files);
    // Without a lower limit, an empty or wrong folder would let the loop pass without printing a
    // form.
    ASSERT_GE(formas.size(), 20);
    for (const QString& f : formas) {
        SCOPED_TRACE(f.toStdString());
        // completeBaseName cuts the last extension alone, so eFC-B_SINQR.RPT becomes
        // eFC-B_SINQR.pdf.
        const QString nombre = QFileInfo(f).completeBaseName() + QStringLiteral(".pdf");
        const QString e = Error([&] { Imprime(f, QString(), nombre, ImpresionReportes::ArchivoPdf); });
        // Error returns this text when nothing was thrown. Comparing with it, instead of testing a
        // flag, puts the real error message into a failure.
        EXPECT_EQ(e, QStringLiteral("(sin error)"));
        // The kitchen order has only document bands: without rows it prints a blank page.
        if (!f.startsWith(QLatin1String("COMANDA"))) EXPECT_FALSE(TextoPdf(QDir(salidas).filePath(nombre)).trimmed().isEmpty());
    }
}

// The kitchen order reads the order's lines with the selection the document printing builds on
// the document table's key.
TEST_F(Componente, ComandaDeUnPedido) {
    // Four digits of branch, eight of number and one letter: 0002, 00000015 and X.
    const QString id = QStringLiteral("000200000015X");
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, NOMBRE) VALUES ('PE', %1, 0, "
                           "'2026-12-14 00:00:00', 'Mesa 4')").arg(Texto(id)));
    // The third row belongs to order 000200000016X but repeats the type, complement and sequence
    // of the first, so the document id is what has to keep it off the page.
    for (const char* linea : {"('PE', %1, 0, 1, 'P1', 'Milanesa napolitana', 2)", "('PE', %1, 0, 2, 'B1', 'Agua sin gas', 3)",
                              "('PE', %1, 0, 1, 'P2', 'Otra mesa', 1)"})
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, DESCRIPCION, "
                               "CANTIDAD) VALUES ") +
                QString::fromUtf8(linea).arg(Texto(QString::fromUtf8(linea).contains(QLatin1String("Otra")) ? QStringLiteral("000200000016X") : id)));
    // The selection names V_MV_CPTE alone, while the lines are in V_MV_CPTEINSUMOS. The form has
    // to carry the restriction over to the lines for the other order to stay out.
    const QString pdf = Imprime(QStringLiteral("COMANDA"),
                                QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.TC} = 'PE'"),
                                QStringLiteral("comanda.pdf"), ImpresionReportes::ArchivoPdf);
    const QString texto = Normaliza(TextoPdf(pdf));
    for (const char* e : {"COMANDA", "Mesa 4", "Milanesa napolitana", "Agua sin gas", "14/12/2026"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("Otra mesa")));
}

}  // namespace

namespace {

// A bare report name: the folder set at start-up first, then the program's own forms.
TEST(RutaFormulario, NombreSoloYRuta) {
    QTemporaryDir otra;
    ASSERT_TRUE(otra.isValid());
    QFile propio(otra.filePath(QStringLiteral("Propio.RPT")));
    // Opening for writing is enough to create the file. It stays empty, because the test asks for
    // paths and never prints this form.
    ASSERT_TRUE(propio.open(QIODevice::WriteOnly));
    propio.close();
    ComponenteReportes c;
    // Checked before CarpetaReportes is set, when the program's folder is the one to answer.
    EXPECT_EQ(c.RutaFormulario(QStringLiteral("Asientos")), CarpetaReportesPrograma() + QStringLiteral("Asientos.rpt"));
    c.CarpetaReportes = otra.path() + QLatin1Char('/');
    // Blanks around the name, letter case and a missing extension do not matter, and the answer
    // has the spelling found on disk: asientocCOSTO gives AsientoCCosto.rpt. A full path is
    // matched without regard to case too. A name found in neither folder is no error here: NoHay
    // comes back as NoHay.rpt in the folder that was set.
    const struct {
        QString nombre, ruta;
    } casos[] = {
        {QStringLiteral("propio"), propio.fileName()},
        {QStringLiteral(" propio.rpt "), propio.fileName()},
        {QStringLiteral("Asientos"), CarpetaReportesPrograma() + QStringLiteral("Asientos.rpt")},
        {QStringLiteral("asientocCOSTO"), CarpetaReportesPrograma() + QStringLiteral("AsientoCCosto.rpt")},
        {otra.path() + QStringLiteral("/PROPIO.rpt"), propio.fileName()},
        {QStringLiteral("NoHay"), QDir(otra.path()).filePath(QStringLiteral("NoHay.rpt"))},
    };
    // cleanPath on both sides removes doubled slashes and the like, so the comparison is about the
    // file and not about how the folders were joined.
    for (const auto& caso : casos) EXPECT_EQ(QDir::cleanPath(c.RutaFormulario(caso.nombre)), QDir::cleanPath(caso.ruta)) << caso.nombre.toStdString();
    // A name of blanks alone is refused with an error, unlike the unknown name above, which still
    // yields a path.
    EXPECT_TRUE(Error([&] { c.RutaFormulario(QStringLiteral("  ")); }).contains(QLatin1String("formulario")));
}

}  // namespace
