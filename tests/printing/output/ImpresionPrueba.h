#pragma once
// A stored invoice prepared into the print work table and printed through the program's report
// component, with the selection, formulas and copy label the document printing hands it; the
// outputs read back with the poppler and zbar tools.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>

#include "common/VariableDeEntorno.h"
#include "platform/report/ImpresionReportes.h"
#include "platform/utilidades/Identidad.h"
#include "printing/PreparacionBase.h"

namespace prueba_salida {

// A text with every run of blanks and line ends made one blank: a PDF's text as words.
inline QString Normaliza(QString t) { return t.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")); }

// The output of a tool; empty when it did not run or failed.
inline QString Herramienta(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of the error a call raises; "(sin error)" when it raises none.
inline QString Error(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return QStringLiteral("(sin error)");
}

// The test's folder as the program folder of an installed desk: the default forms the build put
// in "reportes" beside the test program copied into its "reportes", the pictures beside them,
// and TEMP and the data folder (the report cache) its "temp" while the object lives.
class ProgramaInstalado {
public:
    explicit ProgramaInstalado(const QString& carpeta)
        : temp_("TEMP", QFile::encodeName(carpeta + QStringLiteral("/temp"))),
          datos_("ZELQUOR_DATOS", QFile::encodeName(carpeta + QStringLiteral("/temp"))) {
        QDir().mkpath(carpeta + QStringLiteral("/temp"));
        const QDir instalado(QCoreApplication::applicationDirPath());
        const QDir formas(instalado.filePath(QStringLiteral("reportes")));
        QDir().mkpath(carpeta + QStringLiteral("/reportes"));
        listo_ = formas.exists();
        for (const QString& f : formas.entryList(QDir::Files))
            listo_ = QFile::copy(formas.filePath(f), carpeta + QStringLiteral("/reportes/") + f) && listo_;
        for (const char* imagen : {"logo.jpg", "AFIP.PNG", "ARCA.PNG"})
            QFile::copy(instalado.filePath(QString::fromLatin1(imagen)), carpeta + QLatin1Char('/') + QString::fromLatin1(imagen));
    }
    ProgramaInstalado(const ProgramaInstalado&) = delete;
    ProgramaInstalado& operator=(const ProgramaInstalado&) = delete;
    // Every form was copied.
    bool Listo() const { return listo_; }

private:
    VariableDeEntorno temp_;
    VariableDeEntorno datos_;
    bool listo_ = false;
};

inline bool HayHerramientas() {
    for (const char* h : {"pdftotext", "pdftoppm", "zbarimg"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(h)).isEmpty()) return false;
    return true;
}

// What the document printing builds for one copy of a stored document.
inline QString SeleccionDocumento(const QString& tc, const QString& id) {
    return QStringLiteral("{AUX_MV_CPTE.USUARIO} = '") + prueba_impresion::kUsuario + QStringLiteral("' AND {AUX_MV_CPTE.TC} = '") + tc +
           QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPROBANTE} = '") + id + QLatin1Char('\'');
}

inline QStringList FormulasEmpresa() {
    return {QStringLiteral("NombreEmpresa = 'D'ALESSIO HNOS S.A.'"),
            QStringLiteral("Direccion = 'Av. Rivadavia 1234 (1406) CABA - Buenos Aires Tel:4555-1234'"),
            QStringLiteral("Localidad= 'CABA'"),
            QStringLiteral("CodigoPostal= '1406'"),
            QStringLiteral("Telefono= 'Telefono:4555-1234'"),
            QStringLiteral("Condicion IVA= 'IVA:Responsable Inscripto'"),
            QStringLiteral("CUIT= 'CUIT:30-71234567-1'"),
            QStringLiteral("PieDePagina = 'Su pago: Efectivo 1210 '"),
            QString()};
}

class ImpresionPrueba : public prueba_impresion::PreparacionBase {
protected:
    void SetUp() override {
        PreparacionBase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        salidas = carpeta.filePath(QStringLiteral("salidas"));
        ASSERT_TRUE(QDir().mkpath(salidas));
    }

    // A stored invoice with its customer, totals and `lineas` article lines; its id.
    QString Factura(const QString& tc, const QString& letra, int lineas, const QString& numero = QStringLiteral("00000042")) {
        const QString id = QStringLiteral("0001") + numero + letra;
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, FECHA, NOMBRE, "
                               "DOMICILIO, CUENTA, DOCUMENTOTIPO, DOCUMENTONUMERO, IMPORTE, IMPORTE_S_IVA, IMPORTEIVA, MONEDA, "
                               "UNEGOCIO, CONDICIONIVA) VALUES (%1, %2, 0, '0001', %3, %4, '2026-12-14 00:00:00', "
                               "'Ferretería O''Higgins SRL', 'Belgrano 550, Rosario', '1.1.01', '80', '30-70999888-7', %5, %6, "
                               "%7, '   1', '   1', '1')")
                    .arg(Texto(tc), Texto(id), Texto(numero), Texto(letra))
                    .arg(QString::number(1210 * lineas), QString::number(1000 * lineas), QString::number(210 * lineas)));
        for (int i = 1; i <= lineas; ++i)
            Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, "
                                   "DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL) "
                                   "VALUES (%1, %2, 0, %3, %4, %5, 'UN', 2, 500, 500, 21, 1000)")
                        .arg(Texto(tc), Texto(id), QString::number(i), Texto(QStringLiteral("ART%1").arg(i, 4, 10, QLatin1Char('0'))),
                             Texto(QStringLiteral("Tornillo autoperforante nº %1").arg(i))));
        Observacion(tc, id, QStringLiteral("EN"), QStringLiteral("Entregar en depósito"));
        return id;
    }

    // Prints through gReporte() to a file of the given format; the file's path.
    QString Imprime(const QString& reporte, const QString& seleccion, const QString& nombre, int tipo,
                    const QString& etiqueta = QStringLiteral("Encabezado = 'ORIGINAL'")) {
        ImpresionReportes& r = gReporte();
        r.AsignaFormulas(FormulasEmpresa(), 0);
        r.DestinoSalida = r.DestinoArchivo();
        const QString ruta = QDir(salidas).filePath(nombre);
        r.AsignaPropiedad(QStringLiteral("PrintFileName"), ruta);
        r.AsignaPropiedad(QStringLiteral("PrintFileType"), tipo);
        r.ImprimeReporte(reporte, {QString()}, seleccion, QString(), {}, {}, {}, etiqueta);
        return ruta;
    }

    static QString TextoPdf(const QString& ruta) {
        return Herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    }

    // The first page as a PNG at `puntos` dots per inch.
    QString Pagina(const QString& pdf, int puntos = 150) {
        const QString base = QDir(salidas).filePath(QFileInfo(pdf).completeBaseName());
        Herramienta(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(puntos),
                                                 QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                 QStringLiteral("-singlefile"), pdf, base});
        return base + QStringLiteral(".png");
    }

    QString salidas;
};

}  // namespace prueba_salida
