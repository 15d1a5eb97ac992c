// A 200-line invoice prepared into the print work table and printed to PDF through the
// program's report component on its default form, beside the floor: the same texts (header,
// lines, totals) laid out by QTextDocument alone into the same kind of QPdfWriter.
// On a new embedded demo database; the forms are the ones beside the program.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "comun/Principal.h"
#include "comun/BaseDeBanco.h"
#include "montaje/Montaje.h"
#include "platform/report/ImpresionReportes.h"
#include "platform/vb/VB.h"
#include "printing/worktable/GeneraAuxiliarComprobantes.h"

namespace {

constexpr int kLineas = 200;
const QString kId = QStringLiteral("000100000777A");

QTemporaryDir& Carpeta() {
    static QTemporaryDir c;
    return c;
}

bool Abre(QString& error) {
    static bool abierta = false;
    if (abierta) return true;
    MontaPrograma();
    ReiniciaEstadoPrograma();
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    if (!AbreBaseDeBanco(Carpeta().filePath(QStringLiteral("impresion.sqlite")), true)) {
        error = QStringLiteral("no se abrió la base");
        return false;
    }
    Conexion& c = gDB().gCnn();
    c.Execute(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, NOMBRE, "
                             "DOMICILIO, IMPORTE, IMPORTE_S_IVA, IMPORTEIVA, MONEDA, UNEGOCIO) VALUES ('FC', '") +
              kId + QStringLiteral("', 0, '0001', '00000777', 'A', '2026-12-14 00:00:00', 'Cliente de prueba', 'Belgrano 550', "
                                   "242000, 200000, 42000, '   1', '   1')"));
    for (int i = 1; i <= kLineas; ++i)
        c.Execute(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, DESCRIPCION, "
                                 "IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL) VALUES ('FC', '%1', 0, %2, "
                                 "'ART%2', 'Artículo de prueba número %2', 'UN', 2, 500, 500, 21, 1000)")
                      .arg(kId)
                      .arg(i));
    abierta = true;
    return true;
}

bool Prepara() {
    QString tc = QStringLiteral("FC"), suc = QStringLiteral("0001"), num = QStringLiteral("00000777"), letra = QStringLiteral("A"),
            comp = QStringLiteral("0"), vacio1, vacio2, vacio3, vacio4, vacio5, vacio6, vacio7;
    short lineas = 3;
    bool conserva = false;
    return GeneraAuxiliarComprobantes(tc, suc, num, letra, comp, lineas, vacio1, vacio2, vacio3, vacio4, vacio5, vacio6, vacio7,
                                      conserva);
}

const QString kSeleccion = QStringLiteral("{AUX_MV_CPTE.TC} = 'FC' AND {AUX_MV_CPTE.IDCOMPROBANTE} = '") + kId + QLatin1Char('\'');

void PorElComponente(benchmark::State& estado) {
    QString error;
    if (!Abre(error)) {
        estado.SkipWithError(qPrintable(error));
        return;
    }
    const QString pdf = Carpeta().filePath(QStringLiteral("componente.pdf"));
    for (auto _ : estado) {
        if (!Prepara()) {
            estado.SkipWithError("no se preparó la factura");
            return;
        }
        ImpresionReportes& r = gReporte();
        r.AsignaFormulas({QStringLiteral("NombreEmpresa = 'Empresa de prueba'"), QString()}, 0);
        r.DestinoSalida = r.DestinoArchivo();
        r.AsignaPropiedad(QStringLiteral("PrintFileName"), pdf);
        r.AsignaPropiedad(QStringLiteral("PrintFileType"), ImpresionReportes::ArchivoPdf);
        try {
            r.ImprimeReporte(QStringLiteral("FC"), {QString()}, kSeleccion, QString(), {}, {}, {},
                             QStringLiteral("Encabezado = 'ORIGINAL'"));
        } catch (const std::exception& e) {
            estado.SkipWithError(e.what());
            return;
        }
    }
}

// The floor: the prepared rows' texts, read once, laid out by Qt's own text layout.
void Piso(benchmark::State& estado) {
    QString error;
    if (!Abre(error) || !Prepara()) {
        estado.SkipWithError("no se preparó la factura");
        return;
    }
    QString html = QStringLiteral("<h2>Empresa de prueba</h2><p>FACTURA 0001-00000777 ORIGINAL</p><p>Cliente de prueba</p><table>");
    Recordset rs = gDB().gCnn().Execute(QStringLiteral("SELECT * FROM AUX_MV_CPTE WHERE IDCOMPROBANTE = '") + kId +
                                        QStringLiteral("' ORDER BY ID"));
    for (; !rs.Eof(); rs.MoveNext())
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td align=right>%3</td><td>%4</td><td align=right>%5</td>"
                               "<td align=right>%6</td></tr>")
                    .arg(rs.Texto(QStringLiteral("COLUMNA1")).toHtmlEscaped(), rs.Texto(QStringLiteral("COLUMNA2")).toHtmlEscaped(),
                         rs.Texto(QStringLiteral("COLUMNA4")), rs.Texto(QStringLiteral("COLUMNA3")), rs.Texto(QStringLiteral("COLUMNA5")),
                         rs.Texto(QStringLiteral("COLUMNA6")));
    html += QStringLiteral("</table><p>Subtotal 200.000,00 IVA 42.000,00 TOTAL 242.000,00</p>");
    const QString pdf = Carpeta().filePath(QStringLiteral("piso.pdf"));
    for (auto _ : estado) {
        QPdfWriter escritor(pdf);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        escritor.setResolution(1200);
        QTextDocument documento;
        documento.setHtml(html);
        documento.setPageSize(QSizeF(escritor.width(), escritor.height()));
        documento.print(&escritor);
    }
}

BENCHMARK(PorElComponente)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", banco::Minimo);
BENCHMARK(Piso)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", banco::Minimo);

}  // namespace

int main(int argc, char** argv) { return banco::Principal(argc, argv); }
