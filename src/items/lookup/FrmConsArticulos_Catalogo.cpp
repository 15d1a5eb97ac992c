// Catalogue mode of the article lookup screen (pictures in the list, the large picture and its
// quantity buttons), the panels that come and go with it, and the two picture commands.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

#include "items/info/Rt_ImgThumbs.h"
#include "items/lookup/CatalogoArticulos.h"
#include "items/lookup/FrmConsArticulos.h"
#include "items/lookup/ImagenesArticulos.h"
#include "items/lookup/ModeloResultados.h"

void FrmConsArticulos::Form_Resize() {
    // Sizes follow the window's layouts; what the layout decides here is what shows.
    if (TieneSimilares) InicializaGridSimilares();
    LblSimilares->setVisible(TieneSimilares);
    VistaGrilla1->setVisible(TieneSimilares);
    const bool catalogo = chkImagenes->isChecked();
    frmImgCatalogo->setVisible(catalogo);
    ListView1->setIconSize(catalogo ? QSize(48, 58) : QSize());
    ArmaColumnasLista();
}

void FrmConsArticulos::chkImagenes_Click() { Form_Resize(); }

void FrmConsArticulos::cmdCatAgregar_Click() { txtCatcantidad->setText(catalogo::cmdCatAgregar(txtCatcantidad->text())); }

void FrmConsArticulos::cmdCatQuitar_Click() { txtCatcantidad->setText(catalogo::cmdCatQuitar(txtCatcantidad->text())); }

void FrmConsArticulos::cmdCatAdd_Click() {
    const int fila = FilaSeleccionada();
    if (fila < 0) return;
    const QString codigo = modelo_->Fila(fila).codigo;
    // Bold navy with its quantity under "Cantidad seleccionada".
    modelo_->Marca(fila, txtCatcantidad->text().trimmed());
    Insertar(codigo, true);
}

namespace {
// The preview of a run: each picture drawn to fit, over the window's middle.
imagenes::Vista VistaDe(QLabel* caja, QWidget* ventana) {
    imagenes::Vista v;
    v.muestra = [caja, ventana](const QPixmap& p) {
        const QSize lado(qMin(360, ventana->width() / 3), qMin(360, ventana->height() / 3));
        caja->setGeometry(QRect(QPoint((ventana->width() - lado.width()) / 2, (ventana->height() - lado.height()) / 2), lado));
        caja->show();
        caja->raise();
        Escalar_Imagen(p, *caja);
    };
    v.oculta = [caja] { caja->hide(); };
    return v;
}
}  // namespace

void FrmConsArticulos::cmdAsignarImagenes_Click() { imagenes::cmdAsignarImagenes_Click(VistaDe(PicLogo, this)); }

void FrmConsArticulos::cmdDescargar_Click() { imagenes::cmdDescargar_Click(VistaDe(PicLogo, this)); }
