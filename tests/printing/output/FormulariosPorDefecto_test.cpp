// The default forms the program ships, as an installed desk has them: every document type of the
// demo company, in each of its letters, and every fixed report the printing asks for finds its
// form without the missing-form warning, and that form prints to PDF, title and rows, from the
// rows its preparation writes.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <map>

#include "access/Recordset.h"
#include "access/Sesion.h"
#include "common/VariableDeEntorno.h"
#include "platform/report/FormularioReporte.h"
#include "platform/report/ImpresionReportes.h"
#include "printing/output/ArchivoReporte.h"
#include "printing/output/ComponenteReportes.h"
#include "printing/output/ImpresionBase.h"
#include "printing/output/ImpresionPrueba.h"
#include "printing/output/ImprimirComprobante.h"

namespace prueba_salida {
namespace {

// What a form reads, as the preparation of its key writes it.
enum class Filas {
    Documento,  // a document's header and article rows in the print work table
    Pago,       // receipt and payment rows ("1") of the receipts printing
    Stock,      // the stock rows of a stock document
    Compra,     // the purchase document's own row
    Cierre,     // a cash close
    Lineas,     // a document's own article lines (production orders, kitchen orders)
    Tareas,     // a work order's tasks, with their technicians
};

// Pairs the title a form must print with the rows it reads. Comprueba searches the normalised PDF
// text for the title, so it has to match in capitals and accents, with one blank between words.
struct Forma {
    QString titulo;
    Filas filas;
};

// The form every demo type prints through (types of the ledger print their entries instead).
const std::map<QString, Forma> kPorTipo = {
    {"FC", {"FACTURA", Filas::Documento}},
    {"NC", {"NOTA DE CRÉDITO", Filas::Documento}},
    {"ND", {"NOTA DE DÉBITO", Filas::Documento}},
    {"FP", {"FACTURA PROFORMA", Filas::Documento}},
    {"NCFP", {"NOTA DE CRÉDITO PROFORMA", Filas::Documento}},
    {"NP", {"NOTA DE PEDIDO", Filas::Documento}},
    {"PR", {"PRESUPUESTO", Filas::Documento}},
    {"RM", {"REMITO", Filas::Documento}},
    {"TK", {"TIQUE", Filas::Documento}},
    {"TKFC", {"TIQUE FACTURA", Filas::Documento}},
    {"CB", {"RECIBO", Filas::Pago}},
    {"CBFP", {"RECIBO", Filas::Pago}},
    {"CBCT", {"RECIBO", Filas::Pago}},
    {"FCC", {"COMPROBANTE DE COMPRA", Filas::Compra}},
};
// Trips live in their own table and no print asks for them.
const QStringList kSinImpresion = {QStringLiteral("VJ")};

// Goes into the Empresa formula that ImprimePdf adds, since FormulasEmpresa() sets NombreEmpresa
// but no Empresa.
const QString kEmpresa = QStringLiteral("DISTRIBUIDORA DE PRUEBA S.A.");

// Adds the shipped forms to the base fixture. A test calls Prepara to write rows and get the
// selection that finds them, NombreReporte to locate the form, then Comprueba or ImprimePdf with
// that selection. The selection fits just the rows written under the same tc and id.
class FormulariosPorDefecto : public ImpresionBase {
protected:
    void SetUp() override {
        conDemo = true;
        ImpresionBase::SetUp();
        // A skip or a failed ASSERT in the base leaves just the base's SetUp, so its outcome has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        if (!HayHerramientas()) GTEST_SKIP() << "faltan pdftotext, pdftoppm o zbarimg";
        const QDir formas(QCoreApplication::applicationDirPath() + QStringLiteral("/reportes"));
        ASSERT_TRUE(formas.exists()) << formas.path().toStdString();
        // The base has already made programa the program folder, so forms copied under it are
        // found as installed ones. QFile::copy does not overwrite: a form already lying in the
        // target would fail the assertion below.
        ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("/reportes")));
        for (const QString& f : formas.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(formas.filePath(f), programa + QStringLiteral("/reportes/") + f));
        salidas = carpeta.filePath(QStringLiteral("salidas"));
        ASSERT_TRUE(QDir().mkpath(salidas));
    }

    // The rows the form reads, written for one document; the selection the printing gives.
    QString Prepara(Filas filas, const QString& tc, const QString& id) {
        // Fills two columns through one placeholder: tc FC with id 000900000001A becomes the two
        // SQL literals for TC and IDCOMPROBANTE, the order in which the inserts using it list
        // their first columns.
        const QString tcId = T(tc) + QStringLiteral(", ") + T(id);
        switch (filas) {
            case Filas::Documento:
            case Filas::Pago: {
                // The id is cut by position: 000900000001A gives SUCURSAL 0009, NUMERO 00000001
                // and LETRA A. An id therefore needs four digits, eight digits and one letter, or
                // the header disagrees with it.
                Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, "
                                       "NOMBRE, CUENTA, DOCUMENTONUMERO, IMPORTE, IMPORTE_S_IVA, IMPORTEIVA, MONEDA) VALUES (%1, 0, "
                                       "%2, %3, %4, '2026-12-14 00:00:00', 'Ferretería del Puerto', '1.1.01', '30-70999888-7', "
                                       "1210, 1000, 210, '   1')")
                            .arg(tcId, T(id.left(4)), T(id.mid(4, 8)), T(id.right(1))));
                // Receipts are written under the machine and user of the fixture, documents under
                // the user of the preparation tests. The selection returned below filters on the
                // same value, so the two must stay together.
                const QString usuario = filas == Filas::Pago ? gMaquinaUsuario : prueba_impresion::kUsuario;
                // A half-filled insert whose nine placeholders stand, in order, for TIPO, SECCION,
                // COLUMNA1 to COLUMNA6 and COLUMNA8. Passing nine strings in one arg() call
                // replaces them in a single pass, so a text already put in is not searched for
                // placeholders again.
                const QString fila = QStringLiteral("INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, SECCION, IDCOMPROBANTE, "
                                                    "IDCOMPLEMENTO, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5, COLUMNA6, "
                                                    "COLUMNA8, COLUMNA9, COLUMNA11, ENCABEZADO, IMPORTEENLETRAS) VALUES (") +
                                     T(tc) + QStringLiteral(", ") + T(usuario) + QStringLiteral(", %1, %2, ") + T(id) +
                                     QStringLiteral(", 0, %3, %4, %5, %6, %7, %8, %9, '1210', '0', '.', ' mil doscientos diez')");
                if (filas == Filas::Pago) {
                    // One payment row: date, paid document, its amount, the means of payment and
                    // the amount paid. COLUMNA4 carries the "Efectivo" that Comprueba looks for.
                    Ejecuta(fila.arg(T(QStringLiteral("1")), QStringLiteral("NULL"), T(QStringLiteral("14/12/2026")),
                                     T(QStringLiteral("FC-000100000042A")), T(QStringLiteral("1210")), T(QStringLiteral("Efectivo")),
                                     QStringLiteral("NULL"), QStringLiteral("NULL"), T(QStringLiteral("1210"))));
                } else {
                    // The header row leaves its own columns NULL; the template still gives it 1210
                    // in COLUMNA9 and the amount in words.
                    Ejecuta(fila.arg(T(QString()), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                                     QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                                     QStringLiteral("NULL")));
                    // A section row, with nothing of its own but the heading in SECCION; it goes
                    // in before the article it heads.
                    Ejecuta(fila.arg(T(QStringLiteral("M")), T(QStringLiteral("ARTÍCULOS")), QStringLiteral("NULL"),
                                     QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                                     QStringLiteral("NULL"), QStringLiteral("NULL")));
                    // The article row, consistent in its figures: 2 units at 500 make 1000.
                    // SegundaOrdenDeTrabajo relies on that 1000 to tell whether prices were
                    // printed.
                    Ejecuta(fila.arg(T(QStringLiteral("IN")), QStringLiteral("NULL"), T(QStringLiteral("ART0001")),
                                     T(QStringLiteral("Tornillo Efectivo 3/16")), T(QStringLiteral("UN")), T(QStringLiteral("2")),
                                     T(QStringLiteral("500")), T(QStringLiteral("1000")), QStringLiteral("NULL")));
                }
                return QStringLiteral("{AUX_MV_CPTE.USUARIO} = '") + usuario + QStringLiteral("' AND {AUX_MV_CPTE.TC} = '") + tc +
                       QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPROBANTE} = '") + id + QLatin1Char('\'');
            }
            case Filas::Stock:
                // A stock document gets no V_MV_CPTE header here: its one row goes to V_MV_STOCK,
                // and the selection filters on that table alone.
                Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, FECHA, IDDEPOSITO, "
                                       "IDARTICULO, DESCRIPCION, CANTIDAD, IDUNIDAD) VALUES (%1, 0, 1, '2026-12-14 00:00:00', "
                                       "'   1', 'ART0001', 'Tornillo Efectivo 3/16', 2, 'UN')")
                            .arg(tcId));
                return QStringLiteral(" {V_MV_STOCK.TC} = '") + tc + QStringLiteral("' AND {V_MV_STOCK.IDCOMPROBANTE} = '") + id +
                       QStringLiteral("' ");
            case Filas::Compra:
                // The purchase has no article rows, so the supplier's name is what carries the
                // "Efectivo" searched for in the PDF.
                Ejecuta(QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, CUENTA, "
                                       "NOMBRE, FECHA, IMPORTE, COMENTARIOS) VALUES (%1, 0, %2, %3, %4, '2.1.01', "
                                       "'Bulonera Efectivo SRL', '2026-12-14 00:00:00', 1210, 'Entrega parcial')")
                            .arg(tcId, T(id.left(4)), T(id.mid(4, 8)), T(id.right(1))));
                return QStringLiteral("{C_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {C_MV_CPTE.TC} = '") + tc +
                       QLatin1Char('\'');
            case Filas::Lineas:
            case Filas::Tareas:
                // Both kinds share this header; the line or task inserted next belongs to it
                // through the same TC, IDCOMPROBANTE and IDCOMPLEMENTO 0.
                Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, "
                                       "NOMBRE, CUENTA, IMPORTE, MONEDA) VALUES (%1, 0, %2, %3, %4, '2026-12-14 00:00:00', "
                                       "'Ferretería del Puerto', '1.1.01', 1210, '   1')")
                            .arg(tcId, T(id.left(4)), T(id.mid(4, 8)), T(id.right(1))));
                if (filas == Filas::Lineas) {
                    // The selection below names just the header table, so this line has to repeat
                    // the header's key to belong to the same document.
                    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                                           "DESCRIPCION, CANTIDAD, IDUNIDAD) VALUES (%1, 0, 1, 'ART0001', 'Tornillo Efectivo 3/16', 2, "
                                           "'UN')")
                                .arg(tcId));
                    return QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.TC} = '") + tc +
                           QLatin1Char('\'');
                }
                // The task's figures agree as well: 2 hours at 500 make 1000.
                Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, DESCRIPCION, "
                                       "HORAS, VALORHORA_S_IVA, TOTAL, IDTECNICO) VALUES (%1, 0, 1, '  12', 'Service Efectivo', 2, "
                                       "500, 1000, '   3')")
                            .arg(tcId));
                // The type is fixed to OT here while the rows take tc, so Tareas has to be
                // prepared with tc "OT", as the RP_Liq_Com case does.
                return QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.TC} = 'OT'");
            case Filas::Cierre:
                // tc and id play no part in a cash close. The number 4711 is shared by this row,
                // the selection and the text Comprueba expects, so the three change together.
                Ejecuta(QStringLiteral("INSERT INTO V_MV_CIERRECAJA (IDCIERRE) VALUES (4711)"));
                return QStringLiteral("{V_MV_CIERRECAJA.IDCIERRE}= 4711");
        }
        // The cases above all return, so this is reached just for a value outside the enumerators.
        return {};
    }

    // The form printed to PDF through the program's report component; its text, as words.
    QString ImprimePdf(const QString& form, const QString& seleccion, const QString& nombre) {
        // A new component for each call keeps the destination, properties and formulas of one
        // print out of the next.
        ComponenteReportes componente;
        componente.DestinoSalida = componente.DestinoArchivo();
        // nombre should differ between the prints of one test: if a print failed without writing,
        // a PDF of the same name left by an earlier one would be read in its place.
        const QString pdf = QDir(salidas).filePath(nombre + QStringLiteral(".pdf"));
        componente.AsignaPropiedad(QStringLiteral("PrintFileName"), pdf);
        componente.AsignaPropiedad(QStringLiteral("PrintFileType"), ImpresionReportes::ArchivoPdf);
        QStringList formulas = FormulasEmpresa();
        formulas << QStringLiteral("Empresa= '") + kEmpresa + QLatin1Char('\'')
                 << QStringLiteral("Prm_ImporteMP = '1210,00'") << QStringLiteral("Prm_RetIBrtos = '1210,00'");
        // Assigning the formulas and printing run inside the same call, so an exception from
        // either becomes the text compared below. The test then goes on; with no PDF to read,
        // Herramienta returns an empty text and the caller's search for the title fails too.
        const QString error = Error([&] {
            componente.AsignaFormulas(formulas, 0);
            componente.ImprimeReporte(form, {QString()}, seleccion, QString(), {}, {}, {}, QStringLiteral("Encabezado = 'ORIGINAL'"),
                                      {}, {}, {}, {});
        });
        EXPECT_EQ(error, "(sin error)");
        // The final "-" makes pdftotext write to its standard output, which Herramienta returns.
        // -layout pads columns with blanks, and Normaliza reduces them so that a title can be
        // found as plain words.
        return Normaliza(Herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    }

    // The form found without a warning, read, and printed with its title and rows.
    void Comprueba(const QString& form, const ArchivosReporte& copias, const Forma& forma, const QString& seleccion,
                   const QString& nombre) {
        // Read before printing, so it covers the messages raised since the current script began,
        // chiefly those of the search for the form.
        EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
        for (const QString& copia : copias) EXPECT_EQ(copia, form);
        // A failed ASSERT leaves just this helper, so the loops that call it still go on to their
        // next form.
        ASSERT_TRUE(QFileInfo(form).isFile()) << form.toStdString();
        // Reading the form by itself first tells a form that cannot be read from one that reads
        // well but fails to print.
        EXPECT_EQ(Error([&] { reporte::LeeFormulario(form); }), "(sin error)");
        const QString texto = ImprimePdf(form, seleccion, nombre);
        EXPECT_TRUE(texto.contains(forma.titulo)) << texto.toStdString();
        // Every prepared row names "Efectivo" in what its form prints; a cash close shows its number.
        const QString dato = forma.filas == Filas::Cierre ? QStringLiteral("4711") : QStringLiteral("Efectivo");
        EXPECT_TRUE(texto.contains(dato)) << texto.toStdString();
    }

    // Folder of the PDFs that ImprimePdf writes, inside the test's own folder; it is kept apart
    // from programa so that output does not mix with forms.
    QString salidas;
};

TEST_F(FormulariosPorDefecto, CadaTipoDeLaDemoTieneSuFormulario) {
    struct Tipo {
        QString codigo, letras, sistema;
    };
    // The types are gathered first and the recordset closed before the loop below starts writing
    // rows through the same connection.
    std::vector<Tipo> tipos;
    {
        Recordset rs;
        QString sql = QStringLiteral("SELECT CODIGO, LETRAS, SISTEMA FROM V_TA_CPTE ORDER BY CODIGO");
        db->AbrirRecordset(sql, rs, nullptr, 0, 1);
        // State is asked before Eof, so a recordset that did not open ends the loop at once and
        // leaves the list empty for the size check to catch.
        for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
            tipos.push_back({rs.Campo(QStringLiteral("CODIGO")).toString().trimmed(),
                             rs.Campo(QStringLiteral("LETRAS")).toString().trimmed(),
                             rs.Campo(QStringLiteral("SISTEMA")).toString().trimmed().toUpper()});
        db->CierraRecordset(rs);
    }
    // Without a lower bound, an empty or failed reading would let the test pass with no form
    // looked at.
    ASSERT_GE(tipos.size(), 15u);
    int impresos = 0;
    for (const Tipo& t : tipos) {
        // The ledger's types and the supplier's pending credit notes print their entries.
        if (t.sistema == QLatin1String("CONTABLE") || t.codigo == QLatin1String("NCPE") || kSinImpresion.contains(t.codigo)) continue;
        // A type added to the demo has to be entered in kPorTipo or kSinImpresion, unless the line
        // above already passes over it. A missing one is reported and the loop goes on, so a
        // single run names all of them.
        const auto forma = kPorTipo.find(t.codigo);
        if (forma == kPorTipo.end()) {
            ADD_FAILURE() << "el tipo " << t.codigo.toStdString() << " de la demo no tiene formulario elegido";
            continue;
        }
        // With no letters the loop below would run zero times and the type would go unchecked in
        // silence.
        ASSERT_FALSE(t.letras.isEmpty()) << t.codigo.toStdString();
        // LETRAS holds one character per letter: "AB" for type FC asks for the forms FC-A and
        // FC-B.
        for (const QChar letra : t.letras) {
            const QString clave = t.codigo + QLatin1Char('-') + letra;
            SCOPED_TRACE(clave.toStdString());
            // The counter keeps ids apart across types and letters: the first print, in letter A,
            // gets 0009, 00000001 and A. Two padded digits after six zeros make the eight that
            // Prepara cuts out, which holds up to 99 prints.
            const QString id = QStringLiteral("0009") + QStringLiteral("000000%1").arg(++impresos, 2, 10, QLatin1Char('0')) + letra;
            const QString seleccion = Prepara(forma->second.filas, t.codigo, id);
            // A fresh script after the rows are written, so that Comprueba sees the messages of
            // this form's search and none from the forms before it.
            NuevoGuion();
            ArchivosReporte copias;
            const QString form = NombreReporte(clave, QString(), &copias, id);
            Comprueba(form, copias, forma->second, seleccion, clave);
        }
    }
    // Counts pairs of type and letter that reached Prepara; it keeps the types passed over above
    // from emptying the test.
    EXPECT_GE(impresos, 20);
}

TEST_F(FormulariosPorDefecto, CadaReporteFijoTieneSuFormulario) {
    // One fixed report: the key to look up, what the form must show, and the document type its
    // rows are written under. That type need not resemble the key: STK5 is prepared as AJS.
    struct Caso {
        QString clave;
        // Handed to NombreReporte as its second argument; two of the cases pass the machine and
        // user there.
        QString sinPuesto;
        Forma forma;
        QString tc;  // of the prepared rows
        bool deLaOrden = false;  // selected as the printing selects a work order's third-party note
    };
    // Built inside the test because gMaquinaUsuario receives its value in SetUp; a table at
    // namespace level would copy it too early.
    const std::vector<Caso> casos = {
        {"OT-X", "", {"ORDEN DE TRABAJO", Filas::Documento}, "OT"},
        {"RP_MV_3ros", gMaquinaUsuario, {"REMITO DE TERCEROS", Filas::Documento}, "OT", true},
        {"LiqOPG", "", {"LIQUIDACIÓN DE PAGO", Filas::Pago}, "PG"},
        {"OPG-X", "", {"ORDEN DE PAGO", Filas::Pago}, "OPG"},
        {"IBR-X", "", {"CERTIFICADO DE RETENCIÓN DE INGRESOS BRUTOS", Filas::Pago}, "IBR"},
        {"IVA-X", "", {"CERTIFICADO DE RETENCIÓN DE IVA", Filas::Pago}, "IVA"},
        {"GAN-X", "", {"CERTIFICADO DE RETENCIÓN DE GANANCIAS", Filas::Pago}, "GAN"},
        {"STK5", "", {"MOVIMIENTO DE STOCK", Filas::Stock}, "AJS"},
        {"RP_CIERRECAJA", "", {"CIERRE DE CAJA", Filas::Cierre}, ""},
        {"COMANDA_COCINA", "", {"COMANDA COCINA", Filas::Lineas}, "PE"},
        {"COMANDA_BAR", "", {"COMANDA BAR", Filas::Lineas}, "PE"},
        {"COMANDA_BAR2", "", {"COMANDA BAR 2", Filas::Lineas}, "PE"},
        {"OP-X", "", {"ORDEN DE PRODUCCIÓN", Filas::Lineas}, "OP"},
        {"AutOT", "", {"AUTORIZACIÓN DE TRABAJOS", Filas::Documento}, "OT"},
        {"IR-OC", "", {"INGRESO DE MERCADERÍA", Filas::Stock}, "IR"},
        {"ParteConsumoPE", "", {"PARTE DE CONSUMO", Filas::Stock}, "PE"},
        {"RP_Liq_Com", gMaquinaUsuario, {"LIQUIDACIÓN DE COMISIONES", Filas::Tareas}, "OT"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave.toStdString());
        // Three padded digits complete the number: the first case gets 000800000001X, again 4 + 8
        // + 1 characters for Prepara to cut.
        const QString id = QStringLiteral("000800000%1X").arg(++n, 3, 10, QLatin1Char('0'));
        // The rows are written even when the selection is replaced below: that one filters on
        // V_MV_CPTE, whose header row Prepara inserts for a Documento.
        QString seleccion = Prepara(c.forma.filas, c.tc, id);
        if (c.deLaOrden)
            seleccion = QStringLiteral("({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' )");
        NuevoGuion();
        ArchivosReporte copias;
        // The cash close asks for its form without the copy files, as the mail window does.
        const bool sinCopias = c.clave == QLatin1String("RP_CIERRECAJA");
        const QString form = NombreReporte(c.clave, c.sinPuesto, sinCopias ? nullptr : &copias);
        // Comprueba compares the copies with the form, so with none asked for they are filled with
        // the form itself and that comparison holds by construction.
        if (sinCopias) copias.fill(form);
        Comprueba(form, copias, c.forma, seleccion, c.clave);
    }
}

// A copy of the order's form planted with the form's size and time, in the cache and where the
// cache used to lie (TEMP, the system's temporary folder): the order prints from its own form,
// and the print leaves nothing in those folders.
TEST_F(FormulariosPorDefecto, UnFormularioPlantadoNoSeImprime) {
    const QString compartida = carpeta.filePath(QStringLiteral("compartida"));
    ASSERT_TRUE(QDir().mkpath(compartida));
    // Both variables point at the shared folder while these objects live: QDir::tempPath() follows
    // TEMP on Windows and TMPDIR on Unix, so the test means the same on either.
    const VariableDeEntorno temp("TEMP", QFile::encodeName(compartida));
    const VariableDeEntorno tmpdir("TMPDIR", QFile::encodeName(compartida));
    const QString id = QStringLiteral("000900000099X");
    const QString seleccion = Prepara(Filas::Documento, QStringLiteral("NP"), id);
    const QString form = NombreReporte(QStringLiteral("NP-X"), QString(), nullptr, id);
    // The rest of the test overwrites this path, so it must be the cached copy and not the
    // installed form, which serves as the reference for size and time.
    ASSERT_TRUE(form.startsWith(CarpetaCacheReportes() + QLatin1Char('/'))) << form.toStdString();
    // A first print with nothing altered shows that the form and its rows are good, so a
    // difference in the second print can come just from the planted copies.
    EXPECT_TRUE(ImprimePdf(form, seleccion, QStringLiteral("NP-1")).contains(QStringLiteral("NOTA DE PEDIDO")));
    QFile leido(form);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    QByteArray cambiado = leido.readAll();
    leido.close();
    // replace() does nothing when the text is missing, and the planted copy would then equal the
    // real form and prove nothing.
    ASSERT_TRUE(cambiado.contains("NOTA DE PEDIDO"));
    // Both texts are 14 characters long, so the file keeps its size; another replacement must keep
    // that length or the size check in the loop fails.
    cambiado.replace("NOTA DE PEDIDO", "PAGUE CBU 999:");
    const QString fuente = programa + QStringLiteral("/reportes/NP.RPT");
    // Rebuilds the former place of the copy: the shared folder, KVZ_RPT_CACHE, the name of the
    // folder that holds the cached form, and the file.
    const QString antigua = compartida + QStringLiteral("/KVZ_RPT_CACHE/") + QFileInfo(form).dir().dirName() + QStringLiteral("/NP.RPT");
    for (const QString& plantada : {form, antigua}) {
        // Overwrites the cached form in the first round; in the second it also creates the folders
        // of the former place.
        Escribe(plantada, cambiado);
        QFile f(plantada);
        // setFileTime needs an open file, and ReadWrite opens it without truncating, so the bytes
        // just written stay.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Set after the writing, which would otherwise leave the current time. With size and time
        // equal to the source, just the contents tell the planted copy apart.
        ASSERT_TRUE(f.setFileTime(QFileInfo(fuente).lastModified(), QFileDevice::FileModificationTime));
        f.close();
        ASSERT_EQ(QFileInfo(plantada).size(), QFileInfo(fuente).size());
    }
    // Asks for the form again with the altered copies in place. The path must be the same as
    // before, so what the next print shows depends on what now lies there.
    const QString otra = NombreReporte(QStringLiteral("NP-X"), QString(), nullptr, id);
    EXPECT_EQ(otra, form);
    const QString texto = ImprimePdf(otra, seleccion, QStringLiteral("NP-2"));
    EXPECT_TRUE(texto.contains(QStringLiteral("NOTA DE PEDIDO"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("PAGUE"))) << texto.toStdString();
    // Gathers what lies under the shared folder, hidden entries and subfolders included, as paths
    // relative to it: the +1 drops the slash.
    QStringList dejados;
    for (QDirIterator i(compartida, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories); i.hasNext();)
        dejados << i.next().mid(compartida.size() + 1);
    // QDirIterator promises no order. Sorted, a folder comes before what it holds, which is the
    // order of the expected list.
    dejados.sort();
    // The three entries are the ones the test made itself: the cache folder, its subfolder and the
    // planted file. The extra parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(dejados, (QStringList{QStringLiteral("KVZ_RPT_CACHE"), QFileInfo(antigua).dir().path().mid(compartida.size() + 1),
                                    antigua.mid(compartida.size() + 1)}));
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
}

// The second layout of a work order is the form beside the first one, "2" before its extension.
TEST_F(FormulariosPorDefecto, SegundaOrdenDeTrabajo) {
    // The number must not contain "1000", because the last check rejects that text wherever it
    // stands on the page.
    const QString id = QStringLiteral("000700000001X");
    const QString seleccion = Prepara(Filas::Documento, QStringLiteral("OT"), id);
    QStringList orden{QString()}, formulas{QString()};
    QString sel, fecha, formulario;
    short destino = static_cast<short>(gReporte().DestinoVentana());
    bool sinFiltro = false, esContable = false, unaCopia = true;
    // The request ends in the fixture's recorder, from which the chosen form is read below; the
    // page itself is then printed by ImprimePdf with the selection from Prepara.
    ImprimirComprobante(QStringLiteral("OT"), id, QStringLiteral("0"), QStringLiteral("OT2"), orden, sel, formulas, destino, sinFiltro,
                        fecha, formulario, esContable, unaCopia);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
    // Asserted and not merely expected, since the next line takes the first request without
    // looking.
    ASSERT_EQ(Pedidos().size(), 1);
    const QString form = Pedidos()[0].Reporte;
    EXPECT_EQ(QFileInfo(form).fileName(), "OT2.rpt");
    ASSERT_TRUE(QFileInfo(form).isFile()) << form.toStdString();
    const QString texto = ImprimePdf(form, seleccion, QStringLiteral("OT2"));
    for (const char* esperado : {"ORDEN DE TRABAJO", "Copia de taller", "Tornillo Efectivo 3/16", "Conformidad del cliente"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The workshop's copy shows no prices.
    EXPECT_FALSE(texto.contains(QLatin1String("1000"))) << texto.toStdString();
}

}  // namespace
}  // namespace prueba_salida
