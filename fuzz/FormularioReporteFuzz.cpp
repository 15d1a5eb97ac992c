// libFuzzer entry for the report form reader and the layout: any bytes written as a form are read
// or refused with the engine's error naming the file; a form that is read is laid out over a few
// rows in memory. Only reporte::Excepcion may escape.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include "platform/report/FormularioReporte.h"
#include "platform/report/MotorReportes.h"

namespace {

QByteArray Png() {
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// The same rows for every table: two documents, one with two lines; pictures in QR.
class FuenteFija : public reporte::FuenteDatos {
public:
    QList<reporte::Fila> FilasPrincipales(const QString&) override { return filas; }
    QList<reporte::Fila> FilasEnlazadas(const QString&, const QList<QPair<QString, QVariant>>& iguales) override {
        QList<reporte::Fila> r;
        for (const reporte::Fila& f : filas) {
            bool todas = true;
            for (const auto& [c, v] : iguales) todas = todas && f.value(c).toString() == v.toString();
            if (todas) r << f;
        }
        return r;
    }
    QList<reporte::Fila> filas;
};

FuenteFija& Fuente() {
    static FuenteFija f = [] {
        FuenteFija r;
        const QByteArray png = Png();
        const auto fila = [&png](const char* id, const char* tipo, const QVariant& importe, const QString& obs) {
            return reporte::Fila{{QStringLiteral("TC"), QStringLiteral("FC")},
                                 {QStringLiteral("IDCOMPROBANTE"), QString::fromLatin1(id)},
                                 {QStringLiteral("TIPO"), QString::fromLatin1(tipo)},
                                 {QStringLiteral("NOMBRE"), QStringLiteral("Ñandú S.A. con un nombre largo que no cabe")},
                                 {QStringLiteral("IMPORTE"), importe},
                                 {QStringLiteral("FECHA"), QStringLiteral("2024-03-05")},
                                 {QStringLiteral("OBS"), obs},
                                 {QStringLiteral("QR"), png}};
        };
        r.filas = {fila("000100000001A", "A", 1234.5, QStringLiteral("{\\rtf1 uno\\par dos")),
                   fila("000100000001A", "", QStringLiteral("1.234,50"), QString()),
                   fila("000100000002B", "B", QVariant(), QStringLiteral("sin formato"))};
        return r;
    }();
    return f;
}

// Picture files outside the form's folder (a device, a pipe) are no form's business here: they
// are pointed at the folder's own picture.
void AcercaArchivos(QList<reporte::Banda>& bandas, const QString& carpeta, const QString& logo) {
    for (reporte::Banda& b : bandas)
        for (reporte::Elemento& e : b.elementos)
            if (!e.archivo.isEmpty() && QDir::cleanPath(e.archivo) != QDir::cleanPath(carpeta + QStringLiteral("/logo.png")))
                e.archivo = logo;
}

}  // namespace

// Fontconfig keeps one small block from its start-up until the process ends; not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the whole run and never destroyed: the font caches it owns would otherwise be
    // torn down after the threads that hold them and reported as leaked at exit.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static QTemporaryDir carpeta;
    static const QString logo = [] {
        const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("logo.png"));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(Png());
        return ruta;
    }();
    const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("prueba.rpt"));
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
        f.write(reinterpret_cast<const char*>(datos), static_cast<qint64>(largo));
    }
    try {
        const auto leido = reporte::LeeFormulario(ruta);
        auto copia = std::make_shared<reporte::Formulario>(*leido);
        AcercaArchivos(copia->bandas, carpeta.path(), logo);
        reporte::Trabajo t;
        for (reporte::Subreporte& s : copia->subreportes) {
            AcercaArchivos(s.bandas, carpeta.path(), logo);
            t.subreportes << s.nombre;
        }
        (void)reporte::TablasEnlazadas(*copia);
        t.formulario = copia;
        t.datos = &Fuente();
        t.formulas = {{QStringLiteral("NOMBREEMPRESA"), QStringLiteral("La Empresa")}, {QStringLiteral("TOTAL"), QStringLiteral("12,50")}};
        t.titulo = QStringLiteral("Prueba");
        const reporte::Paginas p = reporte::Compone(t);
        if (p.Cantidad() < 1) __builtin_trap();
    } catch (const reporte::Excepcion& e) {
        if (e.texto.isEmpty()) __builtin_trap();
    }
    return 0;
}
