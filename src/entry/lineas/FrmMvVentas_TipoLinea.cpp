// The line area's family, stock-exit and lot rules, and its check boxes, strips and item-master
// entry, over the shared line routines.
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "access/Configuracion.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/startup/FrmMvVentas.h"
#include "items/frmDatosImagen.h"
#include "items/master/FrmArtAlta.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lines/TipoComprobante.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModGrillas.h"
#include "ui/appearance/Dll_Display.h"

// ---- line rules ----

void EdicionVentana::ValidaFamilia() {
    EstadoFamilia e{.bloqueos = bloqueos_,
                    .tipo = w_->FNTC(),
                    .cuenta = w_->Cabecera().TextoCaja(QStringLiteral("CUENTA")),
                    .mCuentaCtroDist = w_->documento.mCuentaCtroDist,
                    .mNPReposicionFiltro = w_->documento.mNPReposicionFiltro,
                    .mMarkUpBase = w_->ajustes.mMarkUpBase,
                    .mNotasPedidoCD = w_->modo.mSoloNotasPedidoCD,
                    .mCuentaProveedor = w_->elegido.mCuentaProveedor,
                    .CartelCerrar = [] { gDisplay().CartelCerrar(); }};
    ::ValidaFamilia(*w_->Controles().MSFlexGrid2, w_->Controles().MSFlexGrid2->Row(), e);
    if (e.mErrorValidacion) w_->mHayError = true;
}

bool EdicionVentana::EsEgresoStock(const QString& TC) {
    OrigenDelDocumento o;
    o.claveOrigen = w_->Cabecera().TextoCaja(QStringLiteral("AP_SUCURSAL")) + w_->Cabecera().TextoCaja(QStringLiteral("AP_NUMERO")) +
                    w_->Cabecera().TextoCaja(QStringLiteral("AP_LETRA"));
    o.tipoOrigen = w_->Controles().lblTC ? w_->Controles().lblTC->text() : QString();
    o.tipoPropio = w_->FNTC();
    o.mOTDescargaStock = !w_->carga.mOTNoDescargaStock;
    return ::EsEgresoStock(TC, o);
}

QString EdicionVentana::LotesReales(const QString& LoteSerieNVO, const QString& CantidadesNvo) {
    return ::LotesReales(Cptes(), LoteSerieNVO, CantidadesNvo);
}

// ---- stored article-grid widths ----

void EdicionVentana::GuardaAnchoColumnasArticulos() { ::GuardaAnchoColumnasArticulos(*w_->Controles().MSFlexGrid2); }
void EdicionVentana::CargaAnchoColumnasArticulos() { ::CargaAnchoColumnasArticulos(*w_->Controles().MSFlexGrid2); }

// ---- check boxes, strips and the item master ----

void EdicionVentana::ArmaMarcasLineas() {
    if (w_->Controles().ChkCodigoBarra) {
        w_->Controles().ChkCodigoBarra->setText(QStringLiteral("Cod.Barra"));
        // The quick bar-code boxes live on their own strip, shown while the box is ticked.
        if (w_->Controles().TxtAux1 && w_->Controles().TxtAux1->parentWidget()) {
            QWidget* padre = w_->Controles().TxtAux1->parentWidget();
            w_->controles_.FrmCB = new QFrame(padre);
            w_->Controles().FrmCB->setObjectName(QStringLiteral("FrmCB"));
            w_->Controles().FrmCB->setFrameShape(QFrame::StyledPanel);
            auto* fila = new QHBoxLayout(w_->Controles().FrmCB);
            fila->setContentsMargins(2, 1, 2, 1);
            w_->controles_.CmdCerrarAux = new QPushButton(QStringLiteral("x"), w_->Controles().FrmCB);
            w_->Controles().CmdCerrarAux->setObjectName(QStringLiteral("CmdCerrarAux"));
            w_->Controles().CmdCerrarAux->setToolTip(QStringLiteral("Información de Reposición"));
            w_->Controles().CmdCerrarAux->setFixedWidth(22);
            QBoxLayout* donde = nullptr;
            int indice = -1;
            for (QBoxLayout* l : padre->findChildren<QBoxLayout*>())
                if ((indice = l->indexOf(w_->Controles().TxtAux1)) >= 0) {
                    donde = l;
                    break;
                }
            for (QWidget* w : std::initializer_list<QWidget*>{w_->Controles().TxtAux1, w_->Controles().TxtAux2, w_->Controles().LblDescAux})
                if (w) fila->addWidget(w);
            fila->addWidget(w_->Controles().CmdCerrarAux);
            if (donde) donde->insertWidget(indice, w_->Controles().FrmCB);
            w_->Controles().FrmCB->setVisible(w_->Controles().ChkCodigoBarra->isChecked());
            connect(w_->Controles().CmdCerrarAux, &QPushButton::clicked, this, [this] { CmdCerrarAux_Click(); });
        }
        connect(w_->Controles().ChkCodigoBarra, &QCheckBox::toggled, this, [this] { ChkCodigoBarra_Click(); });
    }
    if (w_->Controles().chkDatosImg) connect(w_->Controles().chkDatosImg, &QCheckBox::toggled, this, [this] { chkDatosImg_Click(); });
    if (w_->Controles().MnuFichaStock && !w_->Controles().mnumaestroart) {
        if (auto* menu = qobject_cast<QMenu*>(w_->Controles().MnuFichaStock->parent())) {
            w_->controles_.mnumaestroart = menu->addAction(QStringLiteral("Consultar Articulos en Base Maestra"));
            w_->Controles().mnumaestroart->setObjectName(QStringLiteral("mnumaestroart"));
            w_->controles_.ConectaComando(*w_, w_->Controles().mnumaestroart);
        }
    }
}

void EdicionVentana::chkDatosImg_Click() {
    // Ticking waits for the next article; only clearing acts at once.
    if (!w_->Controles().chkDatosImg->isChecked()) ::frmDatosImagen::Instancia().hide();
}

void EdicionVentana::ChkCodigoBarra_Click() {
    if (w_->Controles().FrmCB) w_->Controles().FrmCB->setVisible(w_->Controles().ChkCodigoBarra->isChecked());
}

void EdicionVentana::CmdCerrarAux_Click() {
    if (w_->Controles().FrmCB) w_->Controles().FrmCB->hide();
}

void EdicionVentana::mnumaestroart_Click() {
    if (!EsSI(Cfg(QStringLiteral("ArticulosPermitealtaAutomatica")))) {
        dlg::MsgBox(QStringLiteral("Para utilizar esta opcion, debe configurar Alta Automatica de Articulos, desde "
                                   "configuracion general"),
                    dlg::vbInformation, QStringLiteral("Aviso al operador"));
        return;
    }
    FrmArtAlta& alta = FrmArtAlta::Instancia();
    alta.DesdeConsulta = true;
    alta.pIdLista = w_->Cabecera().TextoCaja(QStringLiteral("idlista"));
    alta.Carga();
    alta.txtfields[8]->setText(w_->mCampoActual ? w_->mCampoActual->text() : QString());
    alta.CodArtNuevo.clear();
    alta.pAceptar = false;
    dlg::MostrarModal(alta);
    if (!alta.pAceptar) return;
    if (!alta.CodArtNuevo.trimmed().isEmpty()) {
        // The new code goes into the line as if typed into its code cell.
        w_->Controles().MSFlexGrid2->SetCol(ColArt::Codigo);
        int espacio = 32;
        MsflexGridEdt(w_->Controles().MSFlexGrid2, w_->Controles().txtEdit2, espacio);
        w_->Controles().txtEdit2->setText(alta.CodArtNuevo.trimmed());
        int enter = 13;
        Editor_KeyDown(2, enter, 0);
        return;
    }
    w_->Controles().txtEdit2->clear();
    BlanqueaFilaGrilla(*w_->Controles().MSFlexGrid2, w_->Controles().MSFlexGrid2->Row(), ColArt::Codigo);
}

void EdicionVentana::PanelesArticulo() {
    const QString codigo = w_->Controles().MSFlexGrid2->TextMatrix(w_->Controles().MSFlexGrid2->Row(), ColArt::Codigo);
    if (!w_->Controles().chkDatosImg || !w_->Controles().chkDatosImg->isChecked() || codigo.trimmed().isEmpty()) return;
    ::frmDatosImagen& hoja = ::frmDatosImagen::Instancia();
    hoja.cargarArticulo(codigo, w_, w_->mValidacion.Revalidando);
    // The sheet comes into view with its first article and stays until "Info" is cleared.
    if (!hoja.isVisible()) hoja.show();
}
