/*
 * Shows the pages of a report one at a time in a modal dialog, with zoom and printing. The buttons
 * and the zoom list lead to IrAPagina and FijaZoom, which bring the page index or the zoom into
 * range and then call Muestra to redraw. Muestra has ImagenPagina paint the current page into a
 * bitmap at the resolution the zoom asks for. Printing does not use those bitmaps: the pages
 * themselves go to the printer.
 */
#include "platform/report/VistaPreviaReporte.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/dialogos/Dialogos.h"
#include "platform/report/PaginasReporte.h"

namespace reporte {

namespace {
// Dots per inch at 100 %; a zoom of 1.5 draws the page at 144.
constexpr double kPuntosPantalla = 96;
}

VistaPreviaReporte::VistaPreviaReporte(const Paginas& paginas, const QString& titulo, QWidget* padre)
    : QDialog(padre), paginas_(paginas) {
    setObjectName(QStringLiteral("VistaPreviaReporte"));
    setWindowTitle(titulo.isEmpty() && paginas.d ? paginas.d->titulo : titulo);
    auto* barra = new QHBoxLayout;
    anterior_ = new QPushButton(QStringLiteral("< Anterior"), this);
    anterior_->setObjectName(QStringLiteral("btnAnterior"));
    siguiente_ = new QPushButton(QStringLiteral("Siguiente >"), this);
    siguiente_->setObjectName(QStringLiteral("btnSiguiente"));
    numero_ = new QLabel(this);
    numero_->setObjectName(QStringLiteral("lblPagina"));
    zoomes_ = new QComboBox(this);
    zoomes_->setObjectName(QStringLiteral("cmbZoom"));
    // The factor travels as the item's data, 125 as 1.25, and FijaZoom looks the entry up by that
    // same value.
    for (int z : {50, 75, 100, 125, 150, 200}) zoomes_->addItem(QStringLiteral("%1 %").arg(z), z / 100.0);
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("btnCerrar"));
    barra->addWidget(anterior_);
    barra->addWidget(numero_);
    barra->addWidget(siguiente_);
    barra->addSpacing(12);
    barra->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    barra->addWidget(zoomes_);
    barra->addStretch(1);
    barra->addWidget(imprimir);
    barra->addWidget(cerrar);

    hoja_ = new QLabel(this);
    hoja_->setObjectName(QStringLiteral("hoja"));
    hoja_->setAlignment(Qt::AlignCenter);
    desplazable_ = new QScrollArea(this);
    desplazable_->setObjectName(QStringLiteral("vistaPagina"));
    desplazable_->setWidget(hoja_);
    desplazable_->setWidgetResizable(true);
    desplazable_->setBackgroundRole(QPalette::Dark);
    desplazable_->setAlignment(Qt::AlignCenter);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(barra);
    raiz->addWidget(desplazable_, 1);

    connect(anterior_, &QPushButton::clicked, this, [this] { IrAPagina(actual_ - 1); });
    connect(siguiente_, &QPushButton::clicked, this, [this] { IrAPagina(actual_ + 1); });
    connect(zoomes_, &QComboBox::currentIndexChanged, this,
            [this](int i) { FijaZoom(zoomes_->itemData(i).toDouble()); });
    connect(imprimir, &QPushButton::clicked, this, &VistaPreviaReporte::Imprime);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    // The list stood at its first entry, 50 %, so this change fires the signal and runs FijaZoom
    // and Muestra; the labels, buttons and sheet they touch must exist by now.
    zoomes_->setCurrentIndex(zoomes_->findData(1.0));
    resize(900, 720);
    Muestra();
}

void VistaPreviaReporte::IrAPagina(int pagina) {
    // With no pages the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; the inner max keeps it at 0.
    actual_ = std::clamp(pagina, 0, std::max(0, paginas_.Cantidad() - 1));
    Muestra();
}

void VistaPreviaReporte::FijaZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.1, 8.0);
    const int i = zoomes_->findData(zoom_);
    // Moving the list calls this method again through its signal; the second time the index
    // already matches, which ends the recursion. A zoom that is not in the list leaves the
    // selection alone.
    if (i >= 0 && i != zoomes_->currentIndex()) zoomes_->setCurrentIndex(i);
    Muestra();
}

QImage VistaPreviaReporte::ImagenPagina(int pagina, double dpi) const {
    if (!paginas_.d || pagina < 0 || pagina >= paginas_.Cantidad()) return {};
    // Pixels per millimetre: a 210 x 297 page at 96 dpi comes out as 794 x 1123 pixels.
    const double k = dpi / 25.4;
    QImage img(std::max(1, qRound(paginas_.d->ancho * k)), std::max(1, qRound(paginas_.d->alto * k)),
               QImage::Format_RGB32);
    // Set before the painter opens, so that fonts sized in points scale with dpi along with the
    // page.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds undefined pixels until it is filled.
    img.fill(Qt::white);
    QPainter pintor(&img);
    DibujaPagina(pintor, paginas_.d->paginas[pagina]);
    return img;
}

void VistaPreviaReporte::Muestra() {
    const int total = paginas_.Cantidad();
    // Without pages it reads 0 of 0, both buttons are disabled, and the null image leaves the
    // sheet blank.
    numero_->setText(QStringLiteral("Página %1 de %2").arg(total ? actual_ + 1 : 0).arg(total));
    anterior_->setEnabled(actual_ > 0);
    siguiente_->setEnabled(actual_ + 1 < total);
    hoja_->setPixmap(QPixmap::fromImage(ImagenPagina(actual_, kPuntosPantalla * zoom_)));
}

void VistaPreviaReporte::Imprime() {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(windowTitle());
    QPrintDialog dialogo(&impresora, this);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dlg::MostrarModal(dialogo) != QDialog::Accepted) return;
    // A failure while printing is shown as a message and the preview stays open.
    try {
        AImpresora(paginas_, impresora, impresora.copyCount());
    } catch (const Excepcion& e) {
        dlg::MsgBox(e.texto, dlg::vbCritical);
    }
}

void MuestraVistaPrevia(const Paginas& p, const QString& titulo) {
    VistaPreviaReporte v(p, titulo);
    dlg::MostrarModal(v);
}

}  // namespace reporte
