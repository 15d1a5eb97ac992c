// Draws the demo company's article pictures and registers them as the program does (the
// picture and its five thumbnails), so the demo's item lookup has pictures without any
// picture in the repository. Run by the build: genera_fotos_demo PROGRAM_FOLDER
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

#include "items/info/Rt_ImgThumbs.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"

namespace {

struct Foto {
    const char* codigo;
    const char* texto;
    QColor fondo;
    int ancho, alto;
};

// A card with the article's name over a shaded background and a simple figure.
QImage Dibuja(const Foto& f) {
    QImage i(f.ancho, f.alto, QImage::Format_RGB32);
    QPainter g(&i);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient degrade(0, 0, 0, f.alto);
    degrade.setColorAt(0, f.fondo.lighter(160));
    degrade.setColorAt(1, f.fondo);
    g.fillRect(i.rect(), degrade);
    g.setPen(QPen(Qt::white, 6));
    g.setBrush(f.fondo.darker(140));
    const int lado = std::min(f.ancho, f.alto) / 2;
    g.drawEllipse(QPoint(f.ancho / 2, f.alto / 2 - lado / 4), lado / 2, lado / 2);
    QFont letra;
    letra.setPixelSize(std::max(12, f.alto / 10));
    letra.setBold(true);
    g.setFont(letra);
    g.setPen(Qt::white);
    g.drawText(QRect(0, f.alto * 3 / 4, f.ancho, f.alto / 4), Qt::AlignCenter, QString::fromUtf8(f.texto));
    return i;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: genera_fotos_demo CARPETA_DEL_PROGRAMA\n");
        return 2;
    }
    identidad::FijaCarpetaPrograma(QString::fromLocal8Bit(argv[1]));
    // No box ever shows here: a failure is told on the console.
    dlg::Guion sinVentanas;
    const Foto fotos[] = {
        {"ART0001", "AUTOPERFORANTE 3/16", QColor(30, 90, 160), 480, 360},
        {"ART0002", "AUTOPERFORANTE 1/4", QColor(40, 130, 90), 480, 360},
        {"ART0003", "AUTOPERFORANTE 5/16", QColor(160, 80, 30), 360, 480},
        {"ART0005", "AUTOPERFORANTE 1/2", QColor(120, 40, 140), 400, 400},
        {"10001", "QUESO CREMOSO", QColor(200, 160, 40), 480, 360},
        {"10002", "QUESO DE MAQUINA", QColor(180, 140, 30), 480, 360},
        {"10009", "BONDIOLA", QColor(150, 50, 50), 360, 480},
    };
    const QString carpeta = QStringLiteral("Imagenes/ImagenesWeb/");
    const QString local = QDir(QString::fromLocal8Bit(argv[1])).filePath(carpeta);
    QDir().mkpath(local);
    int fallas = 0;
    for (const Foto& f : fotos) {
        const QString origen = local + QLatin1String(f.codigo) + QStringLiteral(".jpg");
        QString destino, c = carpeta;
        if (!Dibuja(f).save(origen, "JPG", 85) || !CargaImagenArticulo(c, origen, QLatin1String(f.codigo), 0, destino, true)) {
            std::fprintf(stderr, "no se pudo generar la foto de %s\n", f.codigo);
            ++fallas;
        }
    }
    return fallas == 0 ? 0 : 1;
}
