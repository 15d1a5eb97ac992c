// The report engine on real form files: reading, layout into pages, and each output read back
// with the tools a person would use (pdftotext, pdftoppm, unzip).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <functional>

#include "common/Captura.h"
#include "platform/Currency.h"
#include "platform/dialogos/Dialogos.h"

#include "platform/report/FormularioReporte.h"
#include "platform/report/MotorReportes.h"
#include "platform/report/PaginasReporte.h"
#include "platform/report/VistaPreviaReporte.h"
#include "common/Literales.h"

using namespace reporte;

namespace {

using literales::T;

// Writes a file and returns its path, so a call can be passed straight to the reader. The file
// object is closed on return, before anyone reads it, and writing the same name again replaces the
// content. A failed open marks the test as failed but still returns the path.
QString Escribe(const QTemporaryDir& dir, const QString& nombre, const QByteArray& contenido) {
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) ADD_FAILURE() << ruta.toStdString();
    f.write(contenido);
    return ruta;
}

// Rows kept in memory, one list per table; linked rows are those whose columns equal the values.
class FuenteFija : public FuenteDatos {
public:
    // Table names are put in capitals before the lookup, so the keys of tablas have to be in
    // capitals. An unknown table gives no rows and no error.
    QList<Fila> FilasPrincipales(const QString& tabla) override { return tablas.value(tabla.toUpper()); }
    QList<Fila> FilasEnlazadas(const QString& tabla, const QList<QPair<QString, QVariant>>& iguales) override {
        // Records each linked table asked for, so a test can show that a table was not read at
        // all.
        pedidos << tabla.toUpper();
        QList<Fila> r;
        for (const Fila& f : tablas.value(tabla.toUpper())) {
            bool todas = true;
            // Values are compared as text, so the number 1 matches the text "1". A missing column
            // compares as empty text, and an empty list of conditions takes the whole table.
            for (const auto& [c, v] : iguales) todas = todas && f.value(c).toString() == v.toString();
            if (todas) r << f;
        }
        return r;
    }
    QHash<QString, QList<Fila>> tablas;
    QStringList pedidos;
};

// Builds a row from pairs of column and value. The tests write the columns in capitals because the
// form reader puts the names it finds in capitals, as with "obs" and OBS in the first reading
// test.
Fila F(std::initializer_list<std::pair<const char*, QVariant>> valores) {
    Fila f;
    for (const auto& [c, v] : valores) f.insert(QString::fromLatin1(c), v);
    return f;
}

// Texts of a page, in the order they were laid out.
QStringList Textos(const Pagina& p) {
    // Lines, boxes and images are left out, so lists compared with this say nothing of them and
    // the tests count those apart.
    QStringList r;
    for (const Pieza& x : p.piezas)
        if (x.tipo == Pieza::Tipo::Texto) r << x.texto;
    return r;
}

const Pieza* Busca(const Pagina& p, const QString& texto) {
    // Returns the first piece with exactly this text, or null. The pointer goes into the page's
    // own list, so it holds only while that list is alive and unchanged. With repeated texts, the
    // first one laid out is the one found.
    for (const Pieza& x : p.piezas)
        if (x.tipo == Pieza::Tipo::Texto && x.texto == texto) return &x;
    return nullptr;
}

// A plain square of one colour. Tests use the same call for the bytes they put in and the bytes
// they expect out, so a picture must pass through the layout without being encoded again.
QByteArray Png(int lado, QColor color) {
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(color);
    return ComoPng(img);
}

// Runs an outside tool and returns what it prints. A tool that can't start, takes over two
// minutes, crashes or ends with a code other than 0 fails the test with its error text and gives
// an empty string, so callers need not check for themselves.
QString Ejecuta(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// An invoice-like form: page header with the company, document header and footer per document,
// detail bands by row kind, page footer.
const QByteArray kFactura = R"(<?xml version="1.0" encoding="UTF-8"?>
<formulario version="1" titulo="Factura">
  <pagina ancho="210" alto="297" margen-izquierdo="10" margen-derecho="10" margen-superior="10" margen-inferior="10"/>
  <fuente tabla="AUX_MV_CPTE"/>
  <letra familia="DejaVu Sans" puntos="9"/>
  <banda tipo="encabezado-pagina" alto="20">
    <formula nombre="NombreEmpresa" x="0" y="0" ancho="120" alto="8" puntos="14" negrita="si"/>
    <campo columna="IDCOMPROBANTE" x="130" y="0" ancho="60" alto="6" alinea="derecha"/>
    <linea x1="0" y1="18" x2="190" y2="18" grosor="0.3"/>
  </banda>
  <banda tipo="encabezado-documento" alto="10" grupo="IDCOMPROBANTE">
    <texto x="0" y="0" ancho="40" alto="5">Comprobante</texto>
    <campo columna="IDCOMPROBANTE" x="40" y="0" ancho="60" alto="5"/>
  </banda>
  <banda tipo="detalle" filtro-columna="TIPO" filtro-valor="IN" alto="5">
    <campo columna="COLUMNA2" x="0" y="0" ancho="120" alto="5"/>
    <campo columna="COLUMNA6" x="150" y="0" ancho="40" alto="5" alinea="derecha" formato="importe"/>
  </banda>
  <banda tipo="detalle" filtro-columna="TIPO" filtro-valor="M" alto="6">
    <campo columna="SECCION" x="0" y="0" ancho="190" alto="6" negrita="si"/>
  </banda>
  <banda tipo="detalle" filtro-columna="TIPO" filtro-valor="" alto="5">
    <campo columna="ENCABEZADO" x="0" y="0" ancho="190" alto="5" cursiva="si"/>
  </banda>
  <banda tipo="pie-documento" alto="10" grupo="IDCOMPROBANTE">
    <texto x="0" y="0" ancho="40" alto="5">Total</texto>
    <campo columna="TOTAL" x="150" y="0" ancho="40" alto="5" alinea="derecha" formato="importe"/>
    <recuadro x="0" y="0" ancho="190" alto="8"/>
  </banda>
  <banda tipo="pie-pagina" alto="10">
    <texto x="0" y="0" ancho="190" alto="5" alinea="centro">Gracias por su compra</texto>
  </banda>
</formulario>
)";

// A form, its data and the job that joins them. The job keeps a pointer to datos, a member of the
// same object, so the three have to live together; the temporary folder can't be copied, which
// keeps the struct from being copied too.
struct Factura {
    QTemporaryDir dir;
    FuenteFija datos;
    Trabajo t;
    Factura(const QByteArray& form = kFactura) {
        // The form is written into the test's own folder, which is also where a form's image files
        // are looked for.
        t.formulario = LeeFormulario(Escribe(dir, QStringLiteral("factura.rpt"), form));
        t.datos = &datos;
        // Formula names are given in capitals, while the form writes NombreEmpresa: the lookup
        // doesn't depend on the case.
        t.formulas.insert(QStringLiteral("NOMBREEMPRESA"), T("Ferretería Núñez"));
    }
    // Adds one document to the table: a row with an empty TIPO, one of type M and then the article
    // rows of type IN. The total is repeated on each row because the document footer takes it from
    // a row of its group. Calling it again with another id appends a second group after the first.
    void Documento(const QString& id, int lineas, const QVariant& total) {
        auto& filas = datos.tablas[QStringLiteral("AUX_MV_CPTE")];
        filas << F({{"TIPO", QString()}, {"IDCOMPROBANTE", id}, {"ENCABEZADO", QStringLiteral("Obs ") + id}, {"TOTAL", total}});
        filas << F({{"TIPO", QStringLiteral("M")}, {"IDCOMPROBANTE", id}, {"SECCION", T("Artículos")}, {"TOTAL", total}});
        for (int i = 1; i <= lineas; ++i)
            filas << F({{"TIPO", QStringLiteral("IN")}, {"IDCOMPROBANTE", id}, {"TOTAL", total},
                        {"COLUMNA2", QStringLiteral("Art %1 %2").arg(id).arg(i)}, {"COLUMNA6", QStringLiteral("1234,5")}});
    }
};

// ---- Reading forms ----

TEST(MotorReportesLectura, FormularioValidoDaTablas) {
    // The form names the same table twice with different case, and the list of linked tables must
    // hold it once, as first written and in order of appearance.
    QTemporaryDir dir;
    const QString ruta = Escribe(dir, QStringLiteral("f.rpt"), R"(<formulario version="1">
      <fuente tabla="AUX_MV_CPTE"/>
      <banda tipo="detalle" alto="5">
        <imagen tabla="AUX_MV_CPTEQR" columna="QR_AFIP" enlace="USUARIO, TC,IDCOMPROBANTE" x="0" y="0" ancho="20" alto="20"/>
        <subreporte nombre="RP_CpteObs" tabla="V_MV_CpteObs" enlace="TC,IDCOMPROBANTE" x="0" y="0" ancho="100" alto="5">
          <banda tipo="detalle" alto="5"><campo columna="obs" x="0" y="0" ancho="100" alto="5"/></banda>
        </subreporte>
        <imagen tabla="aux_mv_cpteqr" columna="LOGO_EMPRESA" x="0" y="0" ancho="20" alto="20"/>
      </banda>
    </formulario>)");
    const auto f = LeeFormulario(ruta);
    EXPECT_EQ(TablaPrincipal(*f), QStringLiteral("AUX_MV_CPTE"));
    EXPECT_EQ(TablasEnlazadas(*f), (QStringList{QStringLiteral("AUX_MV_CPTEQR"), QStringLiteral("V_MV_CpteObs")}));
    // The link is split at the commas and the blank after the first one is dropped; a column name
    // with a blank in front would match nothing.
    EXPECT_EQ(f->bandas[0].elementos[0].enlace,
              (QStringList{QStringLiteral("USUARIO"), QStringLiteral("TC"), QStringLiteral("IDCOMPROBANTE")}));
    // A subreport is kept in a list of its own, with bands of the same kind as the form's.
    EXPECT_EQ(f->subreportes.size(), 1);
    EXPECT_EQ(f->subreportes[0].bandas[0].elementos[0].texto, QStringLiteral("OBS"));
}

TEST(MotorReportesLectura, ErroresNombranElArchivo) {
    const QByteArray fuente = R"(<fuente tabla="T"/>)";
    // Wraps one band in an otherwise valid form, so the error can come only from the band under
    // test.
    const auto conBanda = [&](const QByteArray& banda) {
        return "<formulario version=\"1\">" + fuente + banda + "</formulario>";
    };
    // The reason is a piece of the expected message. Where it is empty, as for XML that can't be
    // parsed, only the file's path is checked, because each text contains the empty one.
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        const char* motivo;
    };
    // Among the rules shown: measures use a decimal point, so "5,5" is refused; a width of 0 is
    // refused like a negative height; yes and no are written si and no, not true; a filter needs
    // both column and value. In the row on margins, 50 and 50 mm on a page of 100 mm leave no
    // width for the bands.
    const Caso casos[] = {
        {"xml mal formado", "<formulario version=\"1\"><fuente tabla=\"T\"/>", ""},
        {"texto que no es xml", "hola", ""},
        {"archivo vacío", "", "no contiene un formulario"},
        {"raíz ajena", "<informe/>", "<informe>"},
        {"versión desconocida", "<formulario version=\"2\"><fuente tabla=\"T\"/></formulario>", "versión"},
        {"sin versión", "<formulario><fuente tabla=\"T\"/></formulario>", "«version»"},
        {"sin fuente", "<formulario version=\"1\"/>", "<fuente"},
        {"elemento desconocido en el formulario", conBanda("<script>x</script>"), "<script>"},
        {"elemento desconocido en la banda", conBanda(R"(<banda tipo="detalle" alto="5"><tabla/></banda>)"), "<tabla>"},
        {"hijo de un campo", conBanda(R"(<banda tipo="detalle" alto="5"><campo columna="A" x="0" y="0" ancho="1" alto="1"><b/></campo></banda>)"), "<b>"},
        {"atributo desconocido", conBanda(R"(<banda tipo="detalle" alto="5"><campo columnas="A" x="0" y="0" ancho="1" alto="1"/></banda>)"), "«columnas»"},
        {"falta el tipo de banda", conBanda(R"(<banda alto="5"/>)"), "«tipo»"},
        {"tipo de banda desconocido", conBanda(R"(<banda tipo="resumen" alto="5"/>)"), "«resumen»"},
        {"falta la columna", conBanda(R"(<banda tipo="detalle" alto="5"><campo x="0" y="0" ancho="1" alto="1"/></banda>)"), "«columna»"},
        {"falta una medida", conBanda(R"(<banda tipo="detalle" alto="5"><texto x="0" ancho="1" alto="1">a</texto></banda>)"), "«y»"},
        {"medida con coma", conBanda(R"(<banda tipo="detalle" alto="5,5"/>)"), "«5,5»"},
        {"medida que no es número", conBanda(R"(<banda tipo="detalle" alto="abc"/>)"), "«abc»"},
        {"medida negativa", conBanda(R"(<banda tipo="detalle" alto="-1"/>)"), "«-1»"},
        {"ancho cero", conBanda(R"(<banda tipo="detalle" alto="5"><texto x="0" y="0" ancho="0" alto="1">a</texto></banda>)"), "«ancho»"},
        {"color sin forma", conBanda(R"(<banda tipo="detalle" alto="5"><texto x="0" y="0" ancho="1" alto="1" color="rojo">a</texto></banda>)"), "«rojo»"},
        {"alineación desconocida", conBanda(R"(<banda tipo="detalle" alto="5"><texto x="0" y="0" ancho="1" alto="1" alinea="justificado">a</texto></banda>)"), "«justificado»"},
        {"formato desconocido", conBanda(R"(<banda tipo="detalle" alto="5"><campo columna="A" x="0" y="0" ancho="1" alto="1" formato="moneda"/></banda>)"), "«moneda»"},
        {"si/no inválido", conBanda(R"(<banda tipo="detalle" alto="5" crece="true"/>)"), "«crece»"},
        {"filtro sin valor", conBanda(R"(<banda tipo="detalle" alto="5" filtro-columna="TIPO"/>)"), "«filtro-valor»"},
        {"grupo en un detalle", conBanda(R"(<banda tipo="detalle" alto="5" grupo="ID"/>)"), "«grupo»"},
        {"imagen sin origen", conBanda(R"(<banda tipo="detalle" alto="5"><imagen x="0" y="0" ancho="1" alto="1"/></banda>)"), "«archivo» o «tabla»"},
        {"subreporte con encabezado", conBanda(R"(<banda tipo="detalle" alto="5"><subreporte nombre="S" tabla="V" x="0" y="0" ancho="1" alto="1"><banda tipo="encabezado-pagina" alto="5"/></subreporte></banda>)"), "subreporte"},
        {"subreporte anidado", conBanda(R"(<banda tipo="detalle" alto="5"><subreporte nombre="S" tabla="V" x="0" y="0" ancho="1" alto="1"><banda tipo="detalle" alto="5"><subreporte nombre="R" tabla="W" x="0" y="0" ancho="1" alto="1"/></banda></subreporte></banda>)"), "<subreporte>"},
        {"márgenes sin lugar", R"(<formulario version="1"><pagina ancho="100" margen-izquierdo="50" margen-derecho="50"/><fuente tabla="T"/></formulario>)", "márgenes"},
        {"fuente repetida", "<formulario version=\"1\"><fuente tabla=\"T\"/><fuente tabla=\"U\"/></formulario>", "<fuente> está repetido"},
        {"elemento dentro de un texto", conBanda(R"(<banda tipo="detalle" alto="5"><texto x="0" y="0" ancho="1" alto="1">a<b/></texto></banda>)"), ""},
        {"contenido después del formulario", "<formulario version=\"1\"><fuente tabla=\"T\"/></formulario><otro/>", ""},
    };
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        // The same file is written again for each case, so the path looked for in the message
        // doesn't change.
        const QString ruta = Escribe(dir, QStringLiteral("mal.rpt"), c.contenido);
        // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
        // Reaching the line after the call means the form was accepted.
        try {
            LeeFormulario(ruta);
            ADD_FAILURE() << c.nombre << ": se leyó sin error";
        } catch (const Excepcion& e) {
            EXPECT_TRUE(e.texto.contains(ruta)) << c.nombre << ": " << e.texto.toStdString();
            EXPECT_TRUE(e.texto.contains(T(c.motivo))) << c.nombre << ": " << e.texto.toStdString();
        }
    }
    // This path was not written, so the case is a failed open and not a failed parse; the message
    // must still name the file.
    const QString falta = dir.filePath(QStringLiteral("no-existe.rpt"));
    try {
        LeeFormulario(falta);
        ADD_FAILURE() << "un archivo que no existe se leyó";
    } catch (const Excepcion& e) {
        EXPECT_TRUE(e.texto.contains(falta)) << e.texto.toStdString();
    }
}

// ---- Layout ----

TEST(MotorReportesComposicion, FilasVanASuBandaYGruposPorDocumento) {
    Factura f;
    // One total is a number and the other a text. Both must come out in the same form, 100,50 and
    // 2.500,00.
    f.Documento(QStringLiteral("0001000000011A"), 2, 100.5);
    f.Documento(QStringLiteral("0001000000012B"), 1, QStringLiteral("2500"));
    // The row has the id of the second document, so it must neither print nor open a third group.
    f.datos.tablas[QStringLiteral("AUX_MV_CPTE")] << F({{"TIPO", QStringLiteral("ZZ")}, {"IDCOMPROBANTE", QStringLiteral("0001000000012B")},
                                                          {"TOTAL", QStringLiteral("2500")}});
    const Paginas p = Compone(f.t);
    ASSERT_EQ(p.Cantidad(), 1);
    // The order is that of the layout: page header, then for each document its header, its rows
    // and its footer, and the page footer last. The footer of the first document comes before the
    // header of the second, so the change of IDCOMPROBANTE closes one group before it opens the
    // next.
    const QStringList esperado = {
        T("Ferretería Núñez"), QStringLiteral("0001000000011A"),  // page header: first row of the page
        QStringLiteral("Comprobante"), QStringLiteral("0001000000011A"),
        QStringLiteral("Obs 0001000000011A"), T("Artículos"),
        QStringLiteral("Art 0001000000011A 1"), QStringLiteral("1.234,50"),
        QStringLiteral("Art 0001000000011A 2"), QStringLiteral("1.234,50"),
        QStringLiteral("Total"), QStringLiteral("100,50"),
        QStringLiteral("Comprobante"), QStringLiteral("0001000000012B"),
        QStringLiteral("Obs 0001000000012B"), T("Artículos"),
        QStringLiteral("Art 0001000000012B 1"), QStringLiteral("1.234,50"),
        // the "ZZ" row has no band of its own and no unfiltered band takes it
        QStringLiteral("Total"), QStringLiteral("2.500,00"),
        QStringLiteral("Gracias por su compra")};
    EXPECT_EQ(Textos(p.d->paginas[0]), esperado);
    // Bands stack downwards from the top margin; the footer sits on the bottom margin.
    const Pagina& pg = p.d->paginas[0];
    // Top margin 10, page header 20 and document header 10 put the first row at 40 mm. That row's
    // band is 5 mm high, so the next one starts at 45.
    EXPECT_DOUBLE_EQ(Busca(pg, QStringLiteral("Obs 0001000000011A"))->rect.top(), 10 + 20 + 10);
    EXPECT_DOUBLE_EQ(Busca(pg, T("Artículos"))->rect.top(), 10 + 20 + 10 + 5);
    EXPECT_DOUBLE_EQ(Busca(pg, QStringLiteral("Gracias por su compra"))->rect.top(), 297 - 10 - 10);
    EXPECT_DOUBLE_EQ(Busca(pg, QStringLiteral("Gracias por su compra"))->rect.left(), 10);
    // Adding a comparison counts the pieces for which it is true. There is one box for each
    // document footer, so two, and one line in the single page header.
    int recuadros = 0, lineas = 0;
    for (const Pieza& x : pg.piezas) {
        recuadros += x.tipo == Pieza::Tipo::Recuadro;
        lineas += x.tipo == Pieza::Tipo::Linea;
    }
    EXPECT_EQ(recuadros, 2);
    EXPECT_EQ(lineas, 1);
}

TEST(MotorReportesComposicion, ListaLargaSeCortaEnPaginasConEncabezadoYPie) {
    Factura f;
    // The first page loses 21 mm to the document header and the rows of types blank and M, which
    // leaves 226 mm, or 45 articles of 5 mm. The second page holds 49 and the third the remaining
    // 26 with the document footer: 45 + 49 + 26 = 120.
    f.Documento(QStringLiteral("0001000000011A"), 120, 10);
    const Paginas p = Compone(f.t);
    // Body: 297 - 10 - 10 margins - 20 header - 10 footer = 247 mm.
    ASSERT_EQ(p.Cantidad(), 3);
    int detalles = 0;
    for (const Pagina& pg : p.d->paginas) {
        const QStringList textos = Textos(pg);
        // The page header opens each page and the page footer closes it, whatever part of the
        // document lies between them.
        EXPECT_EQ(textos.first(), T("Ferretería Núñez"));
        EXPECT_EQ(textos.last(), QStringLiteral("Gracias por su compra"));
        EXPECT_EQ(textos.count(QStringLiteral("Gracias por su compra")), 1);
        for (const Pieza& x : pg.piezas) {
            if (x.texto.startsWith(QLatin1String("Art "))) {
                ++detalles;
                // The body runs from 30 mm, margin and page header, to 277 mm. The tolerance of
                // 1e-9 allows for the rounding that builds up when many heights are added.
                EXPECT_GE(x.rect.top(), 30.0 - 1e-9);
                EXPECT_LE(x.rect.bottom(), 297 - 10 - 10 + 1e-9) << x.texto.toStdString();
            }
        }
    }
    EXPECT_EQ(detalles, 120);
    // Document header only on the first page, its footer only on the last.
    EXPECT_TRUE(Textos(p.d->paginas[0]).contains(QStringLiteral("Comprobante")));
    // The middle page holds articles only: a document header is not repeated where its rows go on,
    // and the footer waits for the last row.
    EXPECT_FALSE(Textos(p.d->paginas[1]).contains(QStringLiteral("Comprobante")));
    EXPECT_FALSE(Textos(p.d->paginas[1]).contains(QStringLiteral("Total")));
    EXPECT_TRUE(Textos(p.d->paginas[2]).contains(QStringLiteral("Total")));
    // Rows keep their order across the break.
    QStringList arts;
    for (const Pagina& pg : p.d->paginas)
        for (const QString& s : Textos(pg))
            if (s.startsWith(QLatin1String("Art "))) arts << s;
    // First and last in place, together with the count of 120 above, would show a row lost or
    // printed twice at a page break.
    EXPECT_EQ(arts.first(), QStringLiteral("Art 0001000000011A 1"));
    EXPECT_EQ(arts.last(), QStringLiteral("Art 0001000000011A 120"));
}

TEST(MotorReportesComposicion, BandaQueCreceEmpujaLaSiguiente) {
    // The first band may grow and takes rows of type L; the second has no filter and takes what is
    // left, here the row of type "x".
    Factura f(R"(<formulario version="1"><fuente tabla="T"/>
      <banda tipo="detalle" alto="5" crece="si" filtro-columna="TIPO" filtro-valor="L">
        <campo columna="TEXTO" x="0" y="0" ancho="40" alto="5"/>
      </banda>
      <banda tipo="detalle" alto="5"><campo columna="TEXTO" x="0" y="0" ancho="40" alto="5"/></banda>
    </formulario>)");
    const QString largo = QStringLiteral("palabra ").repeated(60).trimmed();
    f.datos.tablas[QStringLiteral("T")] = {F({{"TIPO", QStringLiteral("L")}, {"TEXTO", largo}}),
                                           F({{"TIPO", QStringLiteral("x")}, {"TEXTO", QStringLiteral("siguiente")}})};
    const Paginas p = Compone(f.t);
    // The long text is found whole, so it stays a single piece with a taller box and is not cut
    // into one piece for each line.
    const Pieza* a = Busca(p.d->paginas[0], largo);
    const Pieza* b = Busca(p.d->paginas[0], QStringLiteral("siguiente"));
    ASSERT_TRUE(a && b);
    EXPECT_GT(a->rect.height(), 20.0);  // 60 words in 40 mm take many lines
    // The second row starts where the grown box ends and not at 5 mm below the first row's top, so
    // the real height of the band is what moves the rest down.
    EXPECT_DOUBLE_EQ(b->rect.top(), a->rect.bottom());
    EXPECT_DOUBLE_EQ(b->rect.height(), 5.0);  // a band that does not grow keeps its height
}

TEST(MotorReportesComposicion, FormulasFormatosImagenesYSubreportes) {
    // The formula NoDada is asked for by the form but not given by the job, and NombreEmpresa is
    // written in small letters. The subreport is declared in the form, which by itself is not
    // enough to print it.
    Factura f(R"(<formulario version="1"><fuente tabla="T"/>
      <banda tipo="detalle" alto="30">
        <formula nombre="nombreempresa" x="0" y="0" ancho="50" alto="5"/>
        <formula nombre="NoDada" x="0" y="5" ancho="50" alto="5"/>
        <campo columna="fecha" formato="fecha" x="0" y="10" ancho="50" alto="5"/>
        <campo columna="IMPORTE" formato="importe" x="50" y="10" ancho="50" alto="5"/>
        <campo columna="NEGATIVO" formato="importe" x="100" y="10" ancho="50" alto="5"/>
        <rtf columna="OBS" x="0" y="15" ancho="100" alto="5"/>
        <imagen tabla="AUX_MV_CPTEQR" columna="QR_AFIP" enlace="TC,IDCOMPROBANTE" x="150" y="0" ancho="20" alto="20"/>
        <subreporte nombre="RP_CpteObs" tabla="V_OBS" enlace="IDCOMPROBANTE" x="20" y="25" ancho="100" alto="5">
          <banda tipo="detalle" alto="4"><campo columna="LINEA" x="0" y="0" ancho="100" alto="4"/></banda>
        </subreporte>
      </banda>
    </formulario>)");
    const QByteArray qr = Png(10, Qt::black);
    f.datos.tablas[QStringLiteral("T")] = {F({{"TC", QStringLiteral("FC")}, {"IDCOMPROBANTE", QStringLiteral("1")},
                                              {"FECHA", QDate(2024, 3, 5)}, {"IMPORTE", 1234567.891},
                                              {"NEGATIVO", QStringLiteral("-0,5")},
                                              {"OBS", QStringLiteral("{\\rtf1 Hola {\\b mundo}")}})};
    // The row of the other voucher comes first and holds a red picture, so an image taken without
    // applying the link would not match the black one.
    f.datos.tablas[QStringLiteral("AUX_MV_CPTEQR")] = {
        F({{"TC", QStringLiteral("FC")}, {"IDCOMPROBANTE", QStringLiteral("2")}, {"QR_AFIP", Png(10, Qt::red)}}),
        F({{"TC", QStringLiteral("FC")}, {"IDCOMPROBANTE", QStringLiteral("1")}, {"QR_AFIP", qr}})};
    f.datos.tablas[QStringLiteral("V_OBS")] = {F({{"IDCOMPROBANTE", QStringLiteral("1")}, {"LINEA", QStringLiteral("obs uno")}}),
                                               F({{"IDCOMPROBANTE", QStringLiteral("9")}, {"LINEA", QStringLiteral("ajena")}}),
                                               F({{"IDCOMPROBANTE", QStringLiteral("1")}, {"LINEA", QStringLiteral("obs dos")}})};
    {
        const Paginas p = Compone(f.t);
        const Pagina& pg = p.d->paginas[0];
        // The formula that was not given leaves no piece, not even an empty one. The amount
        // 1234567.891 is rounded to two decimals, the minus sign is kept for -0,5, and the RTF
        // column gives its text without the formats.
        EXPECT_EQ(Textos(pg), (QStringList{T("Ferretería Núñez"), QStringLiteral("05/03/2024"),
                                           QStringLiteral("1.234.567,89"), QStringLiteral("-0,50"),
                                           QStringLiteral("Hola mundo")}));
        int imagenes = 0;
        for (const Pieza& x : pg.piezas)
            if (x.tipo == Pieza::Tipo::Imagen) {
                ++imagenes;
                EXPECT_EQ(x.imagen, qr);
                // The form places the image at 150, 0 inside the band; the left and top margins of
                // 10 mm each make it 160, 10 on the page.
                EXPECT_EQ(x.rect, QRectF(160, 10, 20, 20));
            }
        EXPECT_EQ(imagenes, 1);
        EXPECT_FALSE(f.datos.pedidos.contains(QStringLiteral("V_OBS")));  // not named: never read
    }
    // Naming the subreport in the job is what turns it on, and the name is written here in small
    // letters on purpose: its case doesn't count.
    f.t.subreportes = {QStringLiteral("rp_cpteobs")};
    const Paginas p = Compone(f.t);
    const Pagina& pg = p.d->paginas[0];
    const Pieza* uno = Busca(pg, QStringLiteral("obs uno"));
    const Pieza* dos = Busca(pg, QStringLiteral("obs dos"));
    ASSERT_TRUE(uno && dos);
    EXPECT_FALSE(Busca(pg, QStringLiteral("ajena")));
    // The box of the subreport, 20 and 25 in the form, moves to 30 and 35 with the margins. Its
    // second row follows 4 mm lower, the height of its band, with the row of another voucher left
    // out between them.
    EXPECT_EQ(uno->rect, QRectF(30, 35, 100, 4));
    EXPECT_EQ(dos->rect, QRectF(30, 39, 100, 4));
}

TEST(MotorReportesComposicion, FormatosDeImporteYFecha) {
    Factura f(R"(<formulario version="1"><fuente tabla="T"/>
      <banda tipo="detalle" filtro-columna="TIPO" filtro-valor="I" alto="5"><campo columna="V" formato="importe" x="0" y="0" ancho="50" alto="5"/></banda>
      <banda tipo="detalle" filtro-columna="TIPO" filtro-valor="F" alto="5"><campo columna="V" formato="fecha" x="0" y="0" ancho="50" alto="5"/></banda>
    </formulario>)");
    // The value 2.675 has no exact double and is stored slightly below, so rounding the binary
    // value would give 2,67; the expected text is 2,68. The raw currency value counts
    // ten-thousandths: 123456789 is 12345.6789, printed 12.345,68. In a text, a point followed by
    // exactly three digits separates thousands, so 1.234 is 1.234,00 while 1234.5 is 1.234,50.
    // What can't be read as an amount or a date is printed as it came.
    const struct {
        const char* tipo;
        QVariant valor;
        const char* texto;
    } casos[] = {
        {"I", 1234567.891, "1.234.567,89"},
        {"I", 2.675, "2,68"},
        {"I", 7, "7,00"},
        {"I", QVariant::fromValue(Currency::DesdeCrudo(123456789)), "12.345,68"},
        {"I", QStringLiteral("1234,5"), "1.234,50"},
        {"I", QStringLiteral("1.234,5"), "1.234,50"},
        {"I", QStringLiteral(" -0,5 "), "-0,50"},
        {"I", QStringLiteral("1234.5"), "1.234,50"},   // a plain number's decimal point
        {"I", QStringLiteral("1234.50"), "1.234,50"},
        {"I", QStringLiteral("1.234"), "1.234,00"},    // a thousands mark
        {"I", QStringLiteral("no es importe"), "no es importe"},
        {"F", QDate(2024, 3, 5), "05/03/2024"},
        {"F", QDateTime(QDate(2024, 12, 31), QTime(23, 59)), "31/12/2024"},
        {"F", QStringLiteral("2024-03-05"), "05/03/2024"},
        {"F", QStringLiteral("2024-03-05T10:30:00"), "05/03/2024"},
        {"F", QStringLiteral("5/3/2024"), "05/03/2024"},
        {"F", QStringLiteral("sin fecha"), "sin fecha"},
    };
    QStringList esperado;
    for (const auto& c : casos) {
        // Rows go in with the order of the cases, so the texts of the page line up with the
        // expected list. The 17 rows of 5 mm take 85 mm and fit on page 0, the only one that is
        // read.
        f.datos.tablas[QStringLiteral("T")] << F({{"TIPO", QString::fromLatin1(c.tipo)}, {"V", c.valor}});
        esperado << T(c.texto);
    }
    EXPECT_EQ(Textos(Compone(f.t).d->paginas[0]), esperado);
}

TEST(MotorReportesComposicion, BytesQueNoSonImagenNoSeDibujan) {
    Factura f(R"(<formulario version="1"><fuente tabla="T"/>
      <banda tipo="detalle" alto="20"><imagen tabla="Q" columna="B" enlace="ID" x="0" y="0" ancho="20" alto="20"/></banda>
    </formulario>)");
    // Three situations in order: bytes that are no picture, a real picture, and an ID with no row
    // at all in the linked table. Only the second may give a piece, and none of them an error.
    f.datos.tablas[QStringLiteral("T")] = {F({{"ID", 1}}), F({{"ID", 2}}), F({{"ID", 3}})};
    f.datos.tablas[QStringLiteral("Q")] = {F({{"ID", 1}, {"B", QByteArray("no soy una imagen")}}),
                                           F({{"ID", 2}, {"B", Png(4, Qt::green)}})};
    const Paginas p = Compone(f.t);
    ASSERT_EQ(p.d->paginas[0].piezas.size(), 1);
    EXPECT_EQ(p.d->paginas[0].piezas[0].imagen, Png(4, Qt::green));
    // 10 mm of margin and 20 mm of the first row's band: a row whose image can't be drawn still
    // takes its height.
    EXPECT_DOUBLE_EQ(p.d->paginas[0].piezas[0].rect.top(), 30);
}

TEST(MotorReportesComposicion, SubreporteLargoSigueEnLaPaginaSiguiente) {
    Factura f(R"(<formulario version="1"><fuente tabla="T"/>
      <banda tipo="encabezado-pagina" alto="10"><texto x="0" y="0" ancho="50" alto="5">Encabezado</texto></banda>
      <banda tipo="detalle" filtro-columna="TIPO" filtro-valor="A" alto="10">
        <campo columna="ID" x="0" y="0" ancho="50" alto="5"/>
        <subreporte nombre="Obs" tabla="OBS" enlace="ID" x="5" y="5" ancho="100" alto="4">
          <banda tipo="detalle" alto="4"><campo columna="TEXTO" x="0" y="0" ancho="100" alto="4"/></banda>
        </subreporte>
      </banda>
      <banda tipo="detalle" alto="5"><texto x="0" y="0" ancho="50" alto="5">Después</texto></banda>
      <banda tipo="pie-pagina" alto="10"><texto x="0" y="0" ancho="50" alto="5">Pie</texto></banda>
    </formulario>)");
    // The list names the subreport in capitals, while the form calls it Obs.
    f.t.subreportes = {QStringLiteral("OBS")};
    f.datos.tablas[QStringLiteral("T")] = {F({{"TIPO", QStringLiteral("A")}, {"ID", QStringLiteral("7")}}),
                                           F({{"TIPO", QStringLiteral("B")}})};
    // Page one starts the subreport at 25 mm: margin 10, page header 10 and 5 inside the band. Up
    // to the footer at 277 mm there are 252 mm, exactly 63 rows of 4 mm, so this also tests a row
    // that ends right on the limit. The remaining 17 go to page two.
    for (int i = 1; i <= 80; ++i)
        f.datos.tablas[QStringLiteral("OBS")] << F({{"ID", QStringLiteral("7")}, {"TEXTO", QStringLiteral("obs %1").arg(i)}});
    const Paginas p = Compone(f.t);
    // Body: 297 - 20 margins - 10 header - 10 footer = 257 mm; the band's first 5 mm, then 4 mm rows.
    ASSERT_EQ(p.Cantidad(), 2);
    const Pagina& una = p.d->paginas[0];
    const Pagina& dos = p.d->paginas[1];
    EXPECT_EQ(Textos(una).count(QStringLiteral("Pie")), 1);
    EXPECT_EQ(Textos(dos).first(), QStringLiteral("Encabezado"));
    EXPECT_EQ(Textos(dos).last(), QStringLiteral("Pie"));
    // 63 rows fit below 35 mm down to 277 mm; the 64th opens the next page's body.
    EXPECT_TRUE(Busca(una, QStringLiteral("obs 63")));
    const Pieza* siguiente = Busca(dos, QStringLiteral("obs 64"));
    ASSERT_TRUE(siguiente);
    // On the new page the rows start right below the page header, at 20 mm; the 5 mm that the band
    // had above the subreport are not repeated. The left edge stays at 15, margin 10 and 5 of the
    // subreport.
    EXPECT_DOUBLE_EQ(siguiente->rect.top(), 20);
    EXPECT_DOUBLE_EQ(siguiente->rect.left(), 15);
    const Pieza* ultima = Busca(dos, QStringLiteral("obs 80"));
    const Pieza* despues = Busca(dos, QStringLiteral("Después"));
    ASSERT_TRUE(ultima && despues);
    // The next band follows the last row of the subreport on the page where it ended, not the
    // nominal 10 mm of the band that holds it.
    EXPECT_DOUBLE_EQ(despues->rect.top(), ultima->rect.bottom());
}

// A band of 400 mm fits on no page of 297. Opening a new page whenever a band doesn't fit would go
// on forever, so it has to be placed on a fresh page all the same; each of the two rows takes one
// page.
TEST(MotorReportesComposicion, BandaMasAltaQueLaPaginaNoSeRepiteSinFin) {
    Factura f(R"(<formulario version="1"><fuente tabla="T"/>
      <banda tipo="encabezado-pagina" alto="10"><texto x="0" y="0" ancho="50" alto="5">Encabezado</texto></banda>
      <banda tipo="detalle" alto="400"><campo columna="ID" x="0" y="0" ancho="50" alto="5"/></banda>
    </formulario>)");
    f.datos.tablas[QStringLiteral("T")] = {F({{"ID", QStringLiteral("uno")}}), F({{"ID", QStringLiteral("dos")}})};
    const Paginas p = Compone(f.t);
    ASSERT_EQ(p.Cantidad(), 2);
    EXPECT_EQ(Textos(p.d->paginas[0]), (QStringList{QStringLiteral("Encabezado"), QStringLiteral("uno")}));
    EXPECT_EQ(Textos(p.d->paginas[1]), (QStringList{QStringLiteral("Encabezado"), QStringLiteral("dos")}));
}

TEST(MotorReportesComposicion, SinFilasDaUnaPaginaYSinFuenteEsError) {
    // No document is added, so the table has no rows. The result is still one page, with its
    // footer, because the writers and the preview need a page to show.
    Factura f;
    const Paginas p = Compone(f.t);
    ASSERT_EQ(p.Cantidad(), 1);
    EXPECT_TRUE(Textos(p.d->paginas[0]).contains(QStringLiteral("Gracias por su compra")));
    // A copy of the job, so that clearing its pointers leaves f.t as it was.
    Trabajo sin = f.t;
    sin.datos = nullptr;
    EXPECT_THROW(Compone(sin), Excepcion);
    sin.formulario = nullptr;
    EXPECT_THROW(Compone(sin), Excepcion);
}

// Rows that no band takes (a form of page bands only, a filter no row meets) still give one
// page with its header and footer, which read the first row.
TEST(MotorReportesComposicion, FilasQueNingunaBandaTomaDanUnaPagina) {
    const char* formularios[] = {
        R"(<formulario version="1"><fuente tabla="AUX_MV_CPTE"/>
          <banda tipo="pie-pagina" alto="10"><campo columna="IDCOMPROBANTE" x="0" y="0" ancho="50" alto="5"/></banda>
        </formulario>)",
        R"(<formulario version="1"><fuente tabla="AUX_MV_CPTE"/>
          <banda tipo="encabezado-pagina" alto="10"><campo columna="IDCOMPROBANTE" x="0" y="0" ancho="50" alto="5"/></banda>
          <banda tipo="detalle" filtro-columna="TIPO" filtro-valor="NINGUNO" alto="5"><texto x="0" y="0" ancho="50" alto="5">x</texto></banda>
        </formulario>)",
        R"(<formulario version="1"><fuente tabla="AUX_MV_CPTE"/></formulario>)",
    };
    for (const char* form : formularios) {
        SCOPED_TRACE(form);
        Factura f{QByteArray(form)};
        f.Documento(QStringLiteral("0001000000011A"), 2, 10);
        const Paginas p = Compone(f.t);
        ASSERT_EQ(p.Cantidad(), 1);
        const QStringList textos = Textos(p.d->paginas[0]);
        // Of the three forms the last has no field, and only that one may give a page without
        // texts. Counting the fields in the form itself keeps the rule valid if another form is
        // added to the list.
        EXPECT_EQ(textos.isEmpty(), QByteArray(form).count("<campo") == 0) << textos.join(u'|').toStdString();
        // The id appears once, read by the page header or footer, and the "x" of the band whose
        // filter is not met must not appear.
        if (!textos.isEmpty()) EXPECT_EQ(textos, QStringList{QStringLiteral("0001000000011A")});
    }
}

TEST(MotorReportesComposicion, ImagenDeArchivoQueFaltaEsErrorQueLoNombra) {
    // The form is read without complaint although its image is missing: the error comes when the
    // pages are composed, and it names the full path next to the form.
    Factura f(R"(<formulario version="1"><fuente tabla="T"/>
      <banda tipo="pie-pagina" alto="20"><imagen archivo="logo.png" x="0" y="0" ancho="20" alto="20"/></banda>
    </formulario>)");
    try {
        Compone(f.t);
        ADD_FAILURE() << "sin error";
    } catch (const Excepcion& e) {
        EXPECT_TRUE(e.texto.contains(f.dir.filePath(QStringLiteral("logo.png")))) << e.texto.toStdString();
    }
    // With the file in place the same job composes, so the earlier failure leaves nothing behind
    // and the image is looked up again.
    Escribe(f.dir, QStringLiteral("logo.png"), Png(8, Qt::blue));
    const Paginas p = Compone(f.t);
    ASSERT_EQ(p.d->paginas[0].piezas.size(), 1);
    EXPECT_EQ(p.d->paginas[0].piezas[0].imagen, Png(8, Qt::blue));
}

// ---- Outputs ----

TEST(MotorReportesSalida, PdfSeLeeConPdftotextYNoEstaEnBlanco) {
    // With 45 articles on the first page the other 15 go to a second one, so the output has a page
    // break to deal with.
    Factura f;
    f.Documento(QStringLiteral("0001000000011A"), 60, 10);
    f.t.titulo = QStringLiteral("Factura A");
    const Paginas p = Compone(f.t);
    ASSERT_EQ(p.Cantidad(), 2);
    const QString pdf = f.dir.filePath(QStringLiteral("salida.pdf"));
    APdf(p, pdf);
    // -layout keeps the columns as they stand on the page, and the final "-" sends the text to
    // standard output, where Ejecuta picks it up.
    const QString texto = Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(T("Ferretería Núñez"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Art 0001000000011A 60")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,50")));
    EXPECT_EQ(texto.count(QStringLiteral("Gracias por su compra")), 2);
    EXPECT_EQ(texto.count(QChar(u'\f')), 2);  // one form feed per page
    const QString info = Ejecuta(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    // Renders the first page only, at 40 dots per inch, enough to tell a printed page from a blank
    // one. The tool adds the page number to the given name, hence pag-1.png below.
    Ejecuta(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), pdf, f.dir.filePath(QStringLiteral("pag"))});
    QImage img(f.dir.filePath(QStringLiteral("pag-1.png")));
    ASSERT_FALSE(img.isNull());
    // Text that can be extracted may still be invisible, so dark pixels are counted too: those
    // below the middle of the grey scale.
    int oscuros = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) oscuros += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(oscuros, 200);
}

TEST(MotorReportesSalida, PdfConElPapelDelFormulario) {
    // Sizes are in points, 72 to the inch: 210 mm / 25.4 * 72 = 595.3, and 297 mm gives 841.9,
    // shown as 842. The sheet of 80 by 200 mm gives 227 by 567 and has no paper name. The second
    // row shows that a landscape page is not turned upright.
    const struct {
        const char* pagina;
        const char* tamano;  // as pdfinfo gives it
    } casos[] = {
        {R"(<pagina ancho="210" alto="297"/>)", "595 x 842 pts (A4)"},
        {R"(<pagina ancho="297" alto="210"/>)", "842 x 595 pts (A4)"},
        {R"(<pagina ancho="80" alto="200" margen-izquierdo="2" margen-derecho="2"/>)", "227 x 567 pts"},
    };
    for (const auto& c : casos) {
        // The table has no rows, so the single page carries only its footer, which is enough to
        // check both the paper and the text.
        Factura f(QByteArray(R"(<formulario version="1">)") + c.pagina + R"(<fuente tabla="T"/>
          <banda tipo="pie-pagina" alto="5"><texto x="0" y="0" ancho="60" alto="5">al pie</texto></banda></formulario>)");
        const QString pdf = f.dir.filePath(QStringLiteral("papel.pdf"));
        APdf(Compone(f.t), pdf);
        const QString info = Ejecuta(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QStringLiteral("Page size:       ") + T(c.tamano))) << c.pagina << "\n" << info.toStdString();
        EXPECT_TRUE(Ejecuta(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("al pie")));
    }
}

TEST(MotorReportesSalida, PdfEnCarpetaQueNoExisteEsError) {
    Factura f;
    const Paginas p = Compone(f.t);
    // Neither folder of this path exists. The writer must not create them or stay silent, but
    // report the path it couldn't write.
    const QString ruta = f.dir.filePath(QStringLiteral("no/existe/salida.pdf"));
    try {
        APdf(p, ruta);
        ADD_FAILURE() << "sin error";
    } catch (const Excepcion& e) {
        EXPECT_TRUE(e.texto.contains(ruta)) << e.texto.toStdString();
    }
}

// A file that can't be opened gives an empty array, so the checks on its content fail without a
// separate one for the opening.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the number from the "Pages:" line of pdfinfo. Without that line it returns -1, which no
// test expects, so a failed run can't pass for a page count.
int PaginasPdf(const QString& pdf) {
    const QString info = Ejecuta(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Two documents, the second with awkward characters, over two pages.
struct FacturaDeMuestra : Factura {
    // The pages come last in the constructor: the title and the changed row have to be in place
    // before Compone runs, and later changes to the data don't reach p.
    Paginas p;
    FacturaDeMuestra() {
        // The first document ends at 261 mm: 30 for margin and page header, 21 for its first three
        // bands, 200 for the 40 articles and 10 for its footer. The second one's header and first
        // row reach 276, and its next band of 6 mm would pass 277, so the break falls inside the
        // second document.
        Documento(QStringLiteral("0001000000011A"), 40, 10);
        Documento(QStringLiteral("0001000000012B"), 3, 20);
        // Replaces the article text of the last row added. It mixes the characters with a meaning
        // in HTML and XML with the braces and backslash of RTF, so the same sample tests the
        // escaping of each writer.
        datos.tablas[QStringLiteral("AUX_MV_CPTE")].last()[QStringLiteral("COLUMNA2")] = T("Caño <1/2\"> & {llave} \\ 10%");
        t.titulo = QStringLiteral("Factura A");
        p = Compone(t);
    }
};

// Rows of an image that hold a dark pixel, and the rightmost dark column.
QPair<QList<int>, int> Oscuros(const QImage& img) {
    // The outer loop goes down the image, so the rows come out in ascending order, and comparing
    // with the last one is enough to list each row once. An image with no dark pixel gives an
    // empty list and -1.
    QList<int> filas;
    int derecha = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                if (filas.isEmpty() || filas.last() != y) filas << y;
                derecha = std::max(derecha, x);
            }
    return {filas, derecha};
}

// The layout decides whether a text wraps and leaves it in the piece as ajusta; the drawing must
// follow that decision. Measured again at a low resolution, an amount could seem too wide for its
// box and break into two lines.
TEST(MotorReportesSalida, TextoDeUnaLineaNiSeParteNiSeCortaEnPantalla) {
    // An amount that fits its box at layout, drawn at screen resolution where hinting widens it.
    Factura f(R"(<formulario version="1"><fuente tabla="T"/>
      <banda tipo="detalle" alto="10">
        <campo columna="V" formato="importe" x="0" y="0" ancho="60" alto="5" puntos="11" negrita="si"/>
        <campo columna="L" x="0" y="5" ancho="30" alto="5"/>
      </banda></formulario>)");
    // The amount fits in 60 mm on one line, while the second text has several words in 30 mm and
    // needs to wrap, so the page has a piece of each kind.
    f.datos.tablas[QStringLiteral("T")] = {F({{"V", 1143800}, {"L", QStringLiteral("uno dos tres cuatro cinco seis siete ocho")}})};
    Paginas p = Compone(f.t);
    Pagina& pg = p.d->paginas[0];
    ASSERT_EQ(pg.piezas.size(), 2);
    EXPECT_FALSE(pg.piezas[0].ajusta);
    EXPECT_TRUE(pg.piezas[1].ajusta);
    {
        // One word never wraps, however narrow its box.
        Factura g(R"(<formulario version="1"><fuente tabla="T"/><banda tipo="detalle" alto="5">
          <campo columna="V" x="0" y="0" ancho="5" alto="5"/></banda></formulario>)");
        g.datos.tablas[QStringLiteral("T")] = {F({{"V", QStringLiteral("1.143.800,00")}})};
        EXPECT_FALSE(Compone(g.t).d->paginas[0].piezas[0].ajusta);
    }
    // Takes out the second text, so the dark pixels found below are those of the amount alone.
    pg.piezas.removeLast();
    // The box just as wide as the text measured at layout.
    QImage medida(1, 1, QImage::Format_ARGB32);
    // The measure is taken at 1200 dots per inch, given in dots per metre: an inch is 0.0254 m.
    // The next line turns the width in dots back into millimetres, as width * 25.4 / 1200.
    medida.setDotsPerMeterX(qRound(1200 / 0.0254));
    const double ancho = QFontMetricsF(LetraDe(pg.piezas[0]), &medida).horizontalAdvance(pg.piezas[0].texto) * 25.4 / 1200;
    pg.piezas[0].rect.setWidth(ancho);
    VistaPreviaReporte v(p, QString());
    // 54 is 75 % of 72. At so few dots per inch the rounding of the letters' widths weighs most.
    const double dpi = 54;  // 75 % of the screen
    const auto [filas, derecha] = Oscuros(v.ImagenPagina(0, dpi));
    ASSERT_FALSE(filas.isEmpty());
    // The box of 5 mm is some 10.6 dots high at this resolution. The distance between the first
    // and last dark rows must be less; a second line would go past it.
    EXPECT_LT(filas.last() - filas.first(), 5 * dpi / 25.4) << "el importe se partió en dos renglones";
    // Narrower than the text: it still prints whole, past its box.
    pg.piezas[0].rect.setWidth(ancho / 2);
    const auto [filas2, derecha2] = Oscuros(v.ImagenPagina(0, dpi));
    // The same rows are dark, so the text has not moved to a second line.
    EXPECT_EQ(filas2, filas);
    // The text starts at the margin of 10 mm. Dark pixels beyond 80 % of its full width show that
    // it isn't cut at the half width of the box.
    EXPECT_GT(derecha2, (10 + ancho * 0.8) * dpi / 25.4);
}

TEST(MotorReportesSalida, HtmlUnArchivoConPaginasPosicionadasYTextoEscapado) {
    FacturaDeMuestra f;
    ASSERT_EQ(f.p.Cantidad(), 2);
    const QString ruta = f.dir.filePath(QStringLiteral("f.html"));
    AHtml(f.p, ruta);
    const QString html = QString::fromUtf8(Lee(ruta));
    // One positioned block for each page, all in a single file.
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"pagina\"")), 2);
    EXPECT_TRUE(html.contains(T("Ferretería Núñez")));
    EXPECT_TRUE(html.contains(QStringLiteral("Art 0001000000011A 40")));
    // The sample text must appear with its special characters as entities, while braces and
    // backslash, which mean nothing in HTML, stay as they are. The next check makes sure that the
    // raw form is nowhere else in the file.
    EXPECT_TRUE(html.contains(T("Caño &lt;1/2&quot;&gt; &amp; {llave} \\ 10%"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<1/2")));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Factura A</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral(".pagina>*{position:absolute")));
    EXPECT_TRUE(html.contains(QStringLiteral("left:10.00mm;top:10.00mm;")));  // the company name's corner
    EXPECT_TRUE(html.contains(QStringLiteral("<rect ")));
}

TEST(MotorReportesSalida, RtfSeLeeConTextoDeRtf) {
    FacturaDeMuestra f;
    const QString ruta = f.dir.filePath(QStringLiteral("f.rtf"));
    ARtf(f.p, ruta);
    const QByteArray bytes = Lee(ruta);
    // The cast matters: where char is signed, a byte of 0x80 or more is negative and would pass as
    // lower than 0x80.
    for (const char c : bytes) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF sólo en ASCII";
    EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi"));
    // Two pages need one break between them; a second one would add an empty page at the end.
    EXPECT_EQ(bytes.count("\\page"), 1);
    const QString texto = TextoDeRtf(QString::fromLatin1(bytes));
    EXPECT_TRUE(texto.contains(T("Ferretería Núñez"))) << texto.toStdString();
    // The text is read back with the project's own RTF reader, so this shows that braces and
    // backslash were escaped in a way the reader undoes.
    EXPECT_TRUE(texto.contains(T("Caño <1/2\"> & {llave} \\ 10%"))) << texto.toStdString();
    // Texts of one line stay on one line, in order of position.
    EXPECT_TRUE(texto.contains(QStringLiteral("Art 0001000000011A 7\t1.234,50\n"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Factura A")));  // the title is in the info group
}

// Shared strings and, per row of a sheet, the texts of its cells by column letter.
struct Libro {
    // The texts in file order. The cells of a sheet hold a position in this list and not the text
    // itself.
    QStringList compartidos;
    QList<QMap<QString, QString>> filas;
};

Libro LeeHoja(const QString& xlsx, int hoja) {
    Libro l;
    // The shared strings have to be read first, as the second pass looks up each cell's number in
    // them. unzip -p writes the one entry to standard output, so nothing is unpacked to disk.
    QXmlStreamReader s(Ejecuta(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")}));
    while (!s.atEnd()) {
        s.readNext();
        if (s.isStartElement() && s.name() == QLatin1String("t")) l.compartidos << s.readElementText();
    }
    QXmlStreamReader h(Ejecuta(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet%1.xml").arg(hoja)}));
    // The column of the cell being read. The position comes in the opening tag and the value in an
    // element inside it, so it is remembered between the two; with the digits removed, a position
    // such as B7 leaves B.
    QString celda;
    while (!h.atEnd()) {
        h.readNext();
        if (!h.isStartElement()) continue;
        if (h.name() == QLatin1String("row")) l.filas.append(QMap<QString, QString>());
        else if (h.name() == QLatin1String("c")) celda = h.attributes().value(QStringLiteral("r")).toString().remove(QRegularExpression(QStringLiteral("\\d")));
        else if (h.name() == QLatin1String("v")) l.filas.last()[celda] = l.compartidos.value(h.readElementText().toInt());
    }
    return l;
}

// The page's two dimensions become rows and columns: pieces at the same height share a row, and
// their left edges choose the column.
TEST(MotorReportesSalida, XlsxUnaHojaPorPaginaYUnaFilaPorRenglon) {
    FacturaDeMuestra f;
    const QString ruta = f.dir.filePath(QStringLiteral("f.xlsx"));
    AXlsx(f.p, ruta);
    const QString lista = Ejecuta(QStringLiteral("unzip"), {QStringLiteral("-l"), ruta});
    EXPECT_TRUE(lista.contains(QStringLiteral("xl/worksheets/sheet2.xml")));
    EXPECT_FALSE(lista.contains(QStringLiteral("xl/worksheets/sheet3.xml")));
    const Libro uno = LeeHoja(ruta, 1);
    ASSERT_FALSE(uno.filas.isEmpty());
    // First line: company name on the left, document number to the right, in two columns.
    EXPECT_EQ(uno.filas[0].value(QStringLiteral("A")), T("Ferretería Núñez"));
    // Just two cells: columns left empty between the texts are not written.
    EXPECT_EQ(uno.filas[0].size(), 2);
    // Set when the article is found. The checks sit inside a search, so without this a sheet that
    // lacks the row would pass.
    bool linea = false;
    for (const auto& fila : uno.filas)
        if (fila.values().contains(QStringLiteral("Art 0001000000011A 3"))) {
            linea = true;
            EXPECT_EQ(fila.size(), 2);
            EXPECT_EQ(fila.value(QStringLiteral("A")), QStringLiteral("Art 0001000000011A 3"));
            // The map is ordered by column letter, so the last value is the one furthest to the
            // right; the check after it makes sure that it isn't in column A.
            EXPECT_EQ(fila.last(), QStringLiteral("1.234,50"));
            EXPECT_NE(fila.lastKey(), QStringLiteral("A"));
        }
    EXPECT_TRUE(linea);
    const Libro dos = LeeHoja(ruta, 2);
    QStringList textos;
    // Gathers the cells of the whole sheet, because here it matters that the text arrived and not
    // in which row.
    for (const auto& fila : dos.filas) textos += fila.values();
    EXPECT_TRUE(textos.contains(T("Caño <1/2\"> & {llave} \\ 10%")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Gracias por su compra")));
    // A file that can't be created must end in the same kind of error as with the PDF writer.
    EXPECT_THROW(AXlsx(f.p, f.dir.filePath(QStringLiteral("no/existe.xlsx"))), Excepcion);
}

// What is saved must be enough to print later without the form or the data. The pages are compared
// piece by piece, and then both versions are written as PDF and their texts compared.
TEST(MotorReportesSalida, InstantaneaIdaYVueltaDaElMismoPdf) {
    FacturaDeMuestra f;
    const QString ruta = f.dir.filePath(QStringLiteral("f.zrp"));
    AInstantanea(f.p, ruta);
    const Paginas leidas = LeeInstantanea(ruta);
    ASSERT_EQ(leidas.Cantidad(), f.p.Cantidad());
    EXPECT_EQ(leidas.d->titulo, QStringLiteral("Factura A"));
    for (int i = 0; i < leidas.Cantidad(); ++i) {
        // The assertion covers pieces of each kind; Textos on the next line compares only the
        // texts.
        ASSERT_EQ(leidas.d->paginas[i].piezas.size(), f.p.d->paginas[i].piezas.size());
        EXPECT_EQ(Textos(leidas.d->paginas[i]), Textos(f.p.d->paginas[i]));
    }
    const QString a = f.dir.filePath(QStringLiteral("a.pdf")), b = f.dir.filePath(QStringLiteral("b.pdf"));
    APdf(f.p, a);
    APdf(leidas, b);
    const QString ta = Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), a, QStringLiteral("-")});
    // Two failed extractions would both be empty and equal, so the first is checked for content
    // before they are compared.
    EXPECT_FALSE(ta.isEmpty());
    EXPECT_EQ(Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), b, QStringLiteral("-")}), ta);
}

TEST(MotorReportesSalida, InstantaneaDanadaEsErrorQueNombraElArchivo) {
    FacturaDeMuestra f;
    const QString buena = f.dir.filePath(QStringLiteral("buena.zrp"));
    AInstantanea(f.p, buena);
    const QByteArray bytes = Lee(buena);
    QByteArray otraVersion = bytes;
    // Changes a single byte near the start and leaves the length and the rest intact, so only that
    // value can be the cause of the refusal.
    otraVersion[9] = 7;
    // Besides foreign and cut files, a good snapshot with one byte too many is refused, as is one
    // with the last byte missing: the content has to end exactly where the file does.
    const struct {
        const char* nombre;
        QByteArray contenido;
    } casos[] = {
        {"vacío", QByteArray()},
        {"otro archivo", QByteArray("%PDF-1.4 hola")},
        {"sólo la cabecera", bytes.left(8)},
        {"cortado a la mitad", bytes.left(bytes.size() / 2)},
        {"cortado al final", bytes.left(bytes.size() - 1)},
        {"otra versión", otraVersion},
        {"datos de más", bytes + "x"},
    };
    for (const auto& c : casos) {
        const QString ruta = Escribe(f.dir, QStringLiteral("mala.zrp"), c.contenido);
        try {
            LeeInstantanea(ruta);
            ADD_FAILURE() << c.nombre << ": se leyó sin error";
        } catch (const Excepcion& e) {
            EXPECT_TRUE(e.texto.contains(ruta)) << c.nombre << ": " << e.texto.toStdString();
        }
    }
    EXPECT_THROW(LeeInstantanea(f.dir.filePath(QStringLiteral("no-existe.zrp"))), Excepcion);
    // Every shorter piece of a good snapshot is refused.
    const QString corta = f.dir.filePath(QStringLiteral("corta.zrp"));
    // Tries the lengths 0, 13, 26 and so on, a sample spread over the whole file that lands inside
    // different fields without testing each byte. The complete file is left out by the condition,
    // as it is a good one.
    for (qsizetype largo = 0; largo < bytes.size(); largo += 13) {
        Escribe(f.dir, QStringLiteral("corta.zrp"), bytes.left(largo));
        // The length is added to the message, so a failure tells where the cut was.
        EXPECT_THROW(LeeInstantanea(corta), Excepcion) << largo;
    }
}

TEST(MotorReportesSalida, ImpresoraRecibeCadaCopia) {
    FacturaDeMuestra f;
    // A printer that writes a PDF gives something that can be counted, with no device needed.
    QPrinter impresora;
    impresora.setOutputFormat(QPrinter::PdfFormat);
    const QString ruta = f.dir.filePath(QStringLiteral("impreso.pdf"));
    impresora.setOutputFileName(ruta);
    AImpresora(f.p, impresora, 2);
    // Two pages and two copies make four pages in the file: the copies are written out and not
    // left as a setting of the printer.
    EXPECT_EQ(PaginasPdf(ruta), 4);
    const QString texto = Ejecuta(QStringLiteral("pdftotext"), {ruta, QStringLiteral("-")});
    // Each copy holds this article once. The count would differ if one copy were incomplete, even
    // with four pages in the file.
    EXPECT_EQ(texto.count(QStringLiteral("Art 0001000000012B 1")), 2);
}

// An invoice as a desk prints it: logo, letter box, customer, column titles, lines, totals
// with the amount in words and the tax authority's QR. Its preview is the picture in docs/.
const QByteArray kFacturaCompleta = R"(<?xml version="1.0" encoding="UTF-8"?>
<formulario version="1" titulo="Factura A 0001-00000123">
  <pagina ancho="210" alto="297" margen-izquierdo="10" margen-derecho="10" margen-superior="10" margen-inferior="10"/>
  <fuente tabla="AUX_MV_CPTE"/>
  <letra familia="DejaVu Sans" puntos="9"/>
  <banda tipo="encabezado-pagina" alto="52">
    <imagen archivo="logo.png" x="0" y="0" ancho="24" alto="24"/>
    <formula nombre="NombreEmpresa" x="27" y="2" ancho="60" alto="7" puntos="12" negrita="si" color="#1f3b73"/>
    <formula nombre="DomicilioEmpresa" x="27" y="10" ancho="60" alto="5" puntos="8"/>
    <formula nombre="CuitEmpresa" x="27" y="15" ancho="60" alto="5" puntos="8"/>
    <recuadro x="88" y="0" ancho="14" alto="14" grosor="0.5"/>
    <texto x="88" y="1" ancho="14" alto="10" puntos="22" negrita="si" alinea="centro">A</texto>
    <texto x="88" y="10" ancho="14" alto="4" puntos="5" alinea="centro">COD. 01</texto>
    <texto x="110" y="2" ancho="80" alto="7" puntos="14" negrita="si" alinea="derecha">FACTURA</texto>
    <campo columna="NUMERO" x="110" y="10" ancho="80" alto="5" alinea="derecha" negrita="si"/>
    <campo columna="FECHA" formato="fecha" x="110" y="15" ancho="80" alto="5" alinea="derecha"/>
    <linea x1="0" y1="27" x2="190" y2="27" grosor="0.4"/>
    <texto x="0" y="30" ancho="25" alto="5" negrita="si">Cliente:</texto>
    <campo columna="CLIENTE" x="25" y="30" ancho="100" alto="5"/>
    <texto x="0" y="35" ancho="25" alto="5" negrita="si">Domicilio:</texto>
    <campo columna="DOMICILIO" x="25" y="35" ancho="100" alto="5"/>
    <texto x="130" y="30" ancho="20" alto="5" negrita="si">CUIT:</texto>
    <campo columna="CUIT" x="150" y="30" ancho="40" alto="5"/>
    <texto x="130" y="35" ancho="20" alto="5" negrita="si">IVA:</texto>
    <campo columna="CONDICIONIVA" x="150" y="35" ancho="40" alto="5"/>
    <linea x1="0" y1="42" x2="190" y2="42" grosor="0.4"/>
    <recuadro x="0" y="45" ancho="190" alto="6" grosor="0.3"/>
    <texto x="2" y="46" ancho="25" alto="5" negrita="si">Código</texto>
    <texto x="28" y="46" ancho="90" alto="5" negrita="si">Descripción</texto>
    <texto x="118" y="46" ancho="18" alto="5" negrita="si" alinea="derecha">Cant.</texto>
    <texto x="138" y="46" ancho="24" alto="5" negrita="si" alinea="derecha">Precio</texto>
    <texto x="164" y="46" ancho="24" alto="5" negrita="si" alinea="derecha">Importe</texto>
  </banda>
  <banda tipo="detalle" filtro-columna="TIPO" filtro-valor="M" alto="6">
    <campo columna="SECCION" x="2" y="1" ancho="186" alto="5" negrita="si" cursiva="si"/>
  </banda>
  <banda tipo="detalle" filtro-columna="TIPO" filtro-valor="IN" alto="5" crece="si">
    <campo columna="COLUMNA1" x="2" y="0" ancho="25" alto="5"/>
    <campo columna="COLUMNA2" x="28" y="0" ancho="90" alto="5"/>
    <campo columna="COLUMNA4" x="118" y="0" ancho="18" alto="5" alinea="derecha"/>
    <campo columna="COLUMNA5" formato="importe" x="138" y="0" ancho="24" alto="5" alinea="derecha"/>
    <campo columna="COLUMNA6" formato="importe" x="164" y="0" ancho="24" alto="5" alinea="derecha"/>
  </banda>
  <banda tipo="pie-documento" alto="42" grupo="IDCOMPROBANTE">
    <linea x1="0" y1="2" x2="190" y2="2" grosor="0.4"/>
    <texto x="0" y="5" ancho="25" alto="5" negrita="si">Son pesos:</texto>
    <campo columna="IMPORTEENLETRAS" x="25" y="5" ancho="95" alto="10"/>
    <texto x="125" y="5" ancho="35" alto="5" alinea="derecha">Subtotal</texto>
    <campo columna="SUBTOTAL" formato="importe" x="164" y="5" ancho="24" alto="5" alinea="derecha"/>
    <texto x="125" y="10" ancho="35" alto="5" alinea="derecha">IVA 21 %</texto>
    <campo columna="IVA" formato="importe" x="164" y="10" ancho="24" alto="5" alinea="derecha"/>
    <recuadro x="125" y="16" ancho="65" alto="7" grosor="0.5"/>
    <texto x="127" y="17" ancho="28" alto="5" negrita="si" puntos="11" alinea="derecha">TOTAL</texto>
    <campo columna="TOTAL" formato="importe" x="156" y="17" ancho="32" alto="5" negrita="si" puntos="11" alinea="derecha"/>
    <imagen tabla="AUX_MV_CPTEQR" columna="QR_AFIP" enlace="TC,IDCOMPROBANTE" x="0" y="17" ancho="24" alto="24"/>
    <texto x="27" y="25" ancho="90" alto="5">CAE: 74123456789012</texto>
    <texto x="27" y="30" ancho="90" alto="5">Vencimiento CAE: 15/01/2027</texto>
  </banda>
  <banda tipo="pie-pagina" alto="8">
    <linea x1="0" y1="1" x2="190" y2="1" grosor="0.2"/>
    <texto x="0" y="2" ancho="190" alto="5" puntos="8" alinea="centro" color="#555555">Gracias por su compra</texto>
  </banda>
</formulario>
)";

// Returns a drawn picture as PNG bytes. The image is filled first because its memory starts
// undefined, and the inner block ends the painter before the image is encoded, as a painter still
// active may not have finished its work.
QByteArray Dibujo(int lado, const std::function<void(QPainter&)>& dibuja) {
    QImage img(lado, lado, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        dibuja(p);
    }
    return ComoPng(img);
}

struct FacturaCompleta {
    QTemporaryDir dir;
    FuenteFija datos;
    Trabajo t;
    Paginas p;
    FacturaCompleta() {
        // The logo is saved under the name that the form gives, in the folder where the form is
        // written next. It has to be there before Compone at the end of the constructor, which
        // fails on a missing image file.
        Escribe(dir, QStringLiteral("logo.png"), Dibujo(96, [](QPainter& p) {
                    p.setBrush(QColor(0x1f, 0x3b, 0x73));
                    p.setPen(Qt::NoPen);
                    p.drawEllipse(4, 4, 88, 88);
                    p.setBrush(QColor(0xf2, 0xa9, 0x00));
                    p.drawRect(30, 30, 36, 36);
                }));
        t.formulario = LeeFormulario(Escribe(dir, QStringLiteral("FC-A.rpt"), kFacturaCompleta));
        t.datos = &datos;
        t.formulas = {{QStringLiteral("NOMBREEMPRESA"), T("Ferretería Núñez S.R.L.")},
                      {QStringLiteral("DOMICILIOEMPRESA"), T("Av. Belgrano 1234 - Córdoba")},
                      {QStringLiteral("CUITEMPRESA"), QStringLiteral("CUIT 30-71234567-8")}};
        const QString id = QStringLiteral("0001000001230A");
        // The columns that the page header and the document footer read. Each row is a copy of
        // this one with its own columns added, so these bands find their values whichever row they
        // are given.
        const Fila comun = F({{"IDCOMPROBANTE", id}, {"TC", QStringLiteral("FC")},
                              {"NUMERO", QStringLiteral("0001-00000123")}, {"FECHA", QDate(2026, 12, 15)},
                              {"CLIENTE", T("Construcciones del Sur S.A.")},
                              {"DOMICILIO", T("Ruta 9 km 695 - Malagueño")}, {"CUIT", QStringLiteral("30-70987654-3")},
                              {"CONDICIONIVA", QStringLiteral("Responsable Inscripto")},
                              {"IMPORTEENLETRAS", T(" un millón ciento cuarenta y tres mil ochocientos con 00/100")},
                              {"SUBTOTAL", QStringLiteral("945.289,26")}, {"IVA", QStringLiteral("198.510,74")},
                              {"TOTAL", QStringLiteral("1143800")}});
        auto& filas = datos.tablas[QStringLiteral("AUX_MV_CPTE")];
        Fila titulo = comun;
        titulo[QStringLiteral("TIPO")] = QStringLiteral("M");
        titulo[QStringLiteral("SECCION")] = T("Artículos");
        filas << titulo;
        const char* articulos[] = {"Cemento portland 50 kg", "Arena fina m3", "Hierro del 8 x 12 m",
                                   "Ladrillo hueco 18x18x33", "Cal hidratada 25 kg", "Caño PVC 110 mm x 4 m",
                                   "Malla sima 15x15 4,2 mm", "Clavos 2 1/2\" x kg", "Alambre negro N° 16 kg"};
        // The title row takes 6 mm and 45 rows of 5 mm take 225, in all 231 mm. The body has 297 -
        // 20 - 52 - 8 = 217 mm, so the document needs a second page, which the preview test
        // depends on.
        for (int i = 0; i < 45; ++i) {
            Fila l = comun;
            l[QStringLiteral("TIPO")] = QStringLiteral("IN");
            l[QStringLiteral("COLUMNA1")] = QStringLiteral("A%1").arg(1001 + i);
            // Nine descriptions in turn, among them one with a quote and others with accents or a
            // degree sign.
            l[QStringLiteral("COLUMNA2")] = T(articulos[i % 9]);
            l[QStringLiteral("COLUMNA4")] = QString::number(1 + i % 7);
            l[QStringLiteral("COLUMNA5")] = QStringLiteral("%1,50").arg(1200 + 37 * i);
            l[QStringLiteral("COLUMNA6")] = QStringLiteral("%1,00").arg((1 + i % 7) * (1200 + 37 * i));
            filas << l;
        }
        datos.tablas[QStringLiteral("AUX_MV_CPTEQR")] = {F({{"TC", QStringLiteral("FC")}, {"IDCOMPROBANTE", id},
                                                            {"QR_AFIP", Dibujo(116, [](QPainter& p) {
                                                                 p.fillRect(0, 0, 116, 116, Qt::white);
                                                                 // Fills 29 by 29 cells of 4 pixels, which makes the
                                                                 // 116 of the picture. A formula decides the cells,
                                                                 // with three solid corners of 7 by 7 to give it the
                                                                 // look of a QR; it carries no data and is not meant
                                                                 // to be read.
                                                                 for (int y = 0; y < 29; ++y)
                                                                     for (int x = 0; x < 29; ++x)
                                                                         if ((x * 7 + y * 13 + x * y) % 5 < 2 ||
                                                                             ((x < 7 || x > 21) && y < 7) || (x < 7 && y > 21))
                                                                             p.fillRect(x * 4, y * 4, 4, 4, Qt::black);
                                                             })}})};
        // Composed at the end, with the form, the logo, the formulas and both tables in place.
        p = Compone(t);
    }
};

TEST(MotorReportesVista, VistaPreviaPaginaZoomEImprime) {
    FacturaCompleta f;
    const QString pdf = f.dir.filePath(QStringLiteral("desde-vista.pdf"));
    dlg::Guion guion;
    // The replies are registered before the preview opens and are used in order. This one drives
    // the preview; the next answers the print dialog, which opens while this one is still running,
    // when the print button is clicked.
    guion.RespondeModal([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("VistaPreviaReporte"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Factura A 0001-00000123"));
        auto* numero = d.findChild<QLabel*>(QStringLiteral("lblPagina"));
        auto* anterior = d.findChild<QPushButton*>(QStringLiteral("btnAnterior"));
        auto* siguiente = d.findChild<QPushButton*>(QStringLiteral("btnSiguiente"));
        auto* hoja = d.findChild<QLabel*>(QStringLiteral("hoja"));
        auto* zoom = d.findChild<QComboBox*>(QStringLiteral("cmbZoom"));
        // The function returns a dialog result, so ASSERT can't be used here. Leaving with
        // Rejected closes the preview instead of following a null pointer.
        if (!numero || !anterior || !siguiente || !hoja || !zoom) {
            ADD_FAILURE() << "faltan controles";
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(numero->text(), T("Página 1 de 2"));
        EXPECT_FALSE(anterior->isEnabled());
        // Kept as an image so that it can be compared once the label shows the second page: the
        // picture has to change and not just the page number.
        const QImage primera = hoja->pixmap().toImage();
        siguiente->click();
        EXPECT_EQ(numero->text(), T("Página 2 de 2"));
        // Each button is off at its end of the report, so a click can't go past the first or the
        // last page.
        EXPECT_FALSE(siguiente->isEnabled());
        EXPECT_TRUE(anterior->isEnabled());
        EXPECT_NE(hoja->pixmap().toImage(), primera);
        // The last page, whole: remaining lines, totals and QR.
        zoom->setCurrentIndex(zoom->findData(0.75));
        d.resize(700, 960);
        Captura(d, QStringLiteral("vista-previa"));
        // The zoom is chosen by its value and not by its position in the list, so adding or moving
        // entries doesn't change the test.
        zoom->setCurrentIndex(zoom->findData(1.0));
        const int ancho = hoja->pixmap().width();
        zoom->setCurrentIndex(zoom->findData(2.0));
        // Twice the zoom gives twice the width; the two pixels allow for rounding the page size at
        // each zoom.
        EXPECT_NEAR(hoja->pixmap().width(), 2 * ancho, 2);
        d.findChild<QPushButton*>(QStringLiteral("btnImprimir"))->click();
        return int(QDialog::Accepted);
    });
    guion.RespondeModal([&](QDialog& d) {
        // Makes sure that the dialog in turn is the print dialog before its printer is used; if it
        // is another one, the test fails and the dialog is rejected.
        auto* dialogo = qobject_cast<QPrintDialog*>(&d);
        if (!dialogo) {
            ADD_FAILURE() << "no es el diálogo de impresión";
            return int(QDialog::Rejected);
        }
        // Sends the print to a file, so that accepting the dialog reaches no real printer and the
        // result can be counted.
        dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialogo->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    // Runs the preview through the replies registered above. The page numbers, zoom and print
    // checks happen inside this call.
    MuestraVistaPrevia(f.p, QString());
    // Without the check on the replies left over, a dialog that was not opened would leave its
    // expectations unrun and the test would still pass.
    EXPECT_EQ(guion.pendientes(), 0);
    EXPECT_EQ(guion.faltantes(), 0);
    // The report printed from the preview has both pages, although only the second was on screen
    // when the button was clicked.
    EXPECT_EQ(PaginasPdf(pdf), 2);
}

// At 384 dots per inch this sheet would be about 45354 by 75590 pixels, over three thousand
// million. The preview must lower the resolution instead of failing to get the memory.
TEST(MotorReportesVista, PaginaEnormeSeDibujaMasGruesa) {
    Factura f(R"(<formulario version="1"><pagina ancho="3000" alto="5000"/><fuente tabla="T"/>
      <banda tipo="encabezado-pagina" alto="50"><texto x="0" y="0" ancho="900" alto="50" puntos="400">Cartel</texto></banda>
    </formulario>)");
    const Paginas p = Compone(f.t);
    VistaPreviaReporte v(p, QString());
    const QImage img = v.ImagenPagina(0, 96 * 4);
    ASSERT_FALSE(img.isNull());
    // The limit is 16 million pixels, with 1 % for rounding up the sides. For this page that is
    // about 3098 by 5164.
    EXPECT_LE(double(img.width()) * img.height(), 16e6 * 1.01);
    // Both sides are reduced by the same factor, so the proportions of the sheet are kept.
    EXPECT_NEAR(double(img.height()) / img.width(), 5000.0 / 3000.0, 0.01);
    EXPECT_FALSE(Oscuros(img).first.isEmpty());
}

// ---- RTF text ----

TEST(MotorReportesRtf, TextoDeRtf) {
    struct Caso {
        const char* rtf;
        const char* texto;
    };
    const Caso casos[] = {
        {"texto plano", "texto plano"},
        {"{\\rtf1\\ansi hola}", "hola"},
        {"{\\rtf1 uno\\par dos\\par}", "uno\ndos"},
        {"{\\rtf1 uno\\line dos\\tab tres}", "uno\ndos\ttres"},
        {"{\\rtf1\\ansi\\ansicpg1252 cami\\'f3n y \\'e1rbol}", "camión y árbol"},
        {"{\\rtf1 precio \\'80 10}", "precio € 10"},
        {"{\\rtf1 \\u225?rbol \\u-3913?}", "árbol \xEF\x82\xB7"},
        {"{\\rtf1\\uc2 \\u225\\'e1\\'e1rbol}", "árbol"},
        {"{\\rtf1 a{\\b negrita {\\i y cursiva}} b}", "anegrita y cursiva b"},
        {"{\\rtf1 llaves \\{ y \\} y barra \\\\}", "llaves { y } y barra \\"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}{\\colortbl;\\red0\\green0\\blue0;}"
         "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T\\'edtulo}}{\\*\\generator Riched20;}\\f0\\fs20 Hola\\par\n}",
         "Hola"},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\viewkind4\\pard\\f0\\fs17 Sin cierre\\par segunda", "Sin cierre\nsegunda"},
        {"{\\rtf1 corte\\'", "corte"},
        {"{\\rtf1 a\\emdash b\\ldblquote c\\rdblquote\\~d}", "a\u2014b\u201cc\u201d\u00a0d"},
    };
    // The expected texts go through T because they hold UTF-8, including the bytes of U+F0B7
    // written one by one in the table.
    for (const Caso& c : casos)
        EXPECT_EQ(TextoDeRtf(T(c.rtf)), T(c.texto)) << c.rtf;
}

}  // namespace
