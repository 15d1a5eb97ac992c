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
#include "entry/validation/CabeceraPorCampo.h"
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
    // Gathers what the shared family rule needs from the window, the header and the settings, so
    // that the rule itself can work on a grid and a row without knowing this class. It is applied
    // to the grid's current row, which the caller must have set. The banner is passed as a
    // function for the same reason.
    EstadoFamilia e{.bloqueos = bloqueos_,
                    .tipo = v_.FNTC(),
                    .cuenta = v_.Cabecera().TextoCaja(QStringLiteral("CUENTA")),
                    .mCuentaCtroDist = v_.documento.mCuentaCtroDist,
                    .mNPReposicionFiltro = v_.documento.mNPReposicionFiltro,
                    .mMarkUpBase = v_.ajustes.mMarkUpBase,
                    .mNotasPedidoCD = v_.modo.mSoloNotasPedidoCD,
                    .mCuentaProveedor = v_.elegido.mCuentaProveedor,
                    .CartelCerrar = [] { gDisplay().CartelCerrar(); }};
    ::ValidaFamilia(*c_.MSFlexGrid2, c_.MSFlexGrid2->Row(), e);
    // The flag is raised here but not lowered: a family that passes leaves an error found earlier
    // in force.
    if (e.mErrorValidacion) v_.mHayError = true;
}

// Answers for the type given, with the document's origin beside it. The origin key is branch,
// number and letter joined without separators: "0001", "00000123" and "A" give "000100000123A".
bool EdicionVentana::EsEgresoStock(const QString& TC) {
    OrigenDelDocumento o;
    o.claveOrigen = v_.Cabecera().TextoCaja(QStringLiteral("AP_SUCURSAL")) + v_.Cabecera().TextoCaja(QStringLiteral("AP_NUMERO")) +
                    v_.Cabecera().TextoCaja(QStringLiteral("AP_LETRA"));
    // A window without the origin label gives an empty origin type.
    o.tipoOrigen = c_.lblTC ? c_.lblTC->text() : QString();
    o.tipoPropio = v_.FNTC();
    // The stored setting is a negative, so it is turned round: mOTNoDescargaStock set means the
    // order does not take stock out.
    o.mOTDescargaStock = !v_.carga.mOTNoDescargaStock;
    // The leading :: is required here and in the other wrappers: inside the class the bare name
    // finds the member, which hides the shared routine.
    return ::EsEgresoStock(TC, o);
}

QString EdicionVentana::LotesReales(const QString& LoteSerieNVO, const QString& CantidadesNvo) {
    return ::LotesReales(Cptes(), LoteSerieNVO, CantidadesNvo);
}

// ---- stored article-grid widths ----

void EdicionVentana::GuardaAnchoColumnasArticulos() { ::GuardaAnchoColumnasArticulos(*c_.MSFlexGrid2); }
void EdicionVentana::CargaAnchoColumnasArticulos() { ::CargaAnchoColumnasArticulos(*c_.MSFlexGrid2); }

// ---- check boxes, strips and the item master ----

void EdicionVentana::ArmaMarcasLineas() {
    // Every widget is tested first, so a window lacking one loses just that piece. To be run once
    // per window: a second call would build another strip and connect the check boxes again,
    // making their handlers run twice.
    if (c_.ChkCodigoBarra) {
        c_.ChkCodigoBarra->setText(QStringLiteral("Cod.Barra"));
        // The quick bar-code boxes live on their own strip, shown while the box is ticked.
        if (c_.TxtAux1 && c_.TxtAux1->parentWidget()) {
            // Taken before the boxes move: adding them to the strip's layout makes the strip their
            // parent, and the old place could no longer be found.
            QWidget* padre = c_.TxtAux1->parentWidget();
            c_.FrmCB = new QFrame(padre);
            c_.FrmCB->setObjectName(QStringLiteral("FrmCB"));
            c_.FrmCB->setFrameShape(QFrame::StyledPanel);
            auto* fila = new QHBoxLayout(c_.FrmCB);
            fila->setContentsMargins(2, 1, 2, 1);
            c_.CmdCerrarAux = new QPushButton(QStringLiteral("x"), c_.FrmCB);
            c_.CmdCerrarAux->setObjectName(QStringLiteral("CmdCerrarAux"));
            c_.CmdCerrarAux->setToolTip(QStringLiteral("Información de Reposición"));
            c_.CmdCerrarAux->setFixedWidth(22);
            QBoxLayout* donde = nullptr;
            int indice = -1;
            // Finds the layout that directly holds the first box and its position there. If it is
            // at 3, the strip goes in at 3 once the boxes have left. With no such layout donde
            // stays null and the strip is not placed in one.
            for (QBoxLayout* l : padre->findChildren<QBoxLayout*>())
                if ((indice = l->indexOf(c_.TxtAux1)) >= 0) {
                    donde = l;
                    break;
                }
            for (QWidget* w : std::initializer_list<QWidget*>{c_.TxtAux1, c_.TxtAux2, c_.LblDescAux})
                if (w) fila->addWidget(w);
            fila->addWidget(c_.CmdCerrarAux);
            if (donde) donde->insertWidget(indice, c_.FrmCB);
            // Set by hand because toggled reports changes alone and says nothing of the state the
            // box starts in.
            c_.FrmCB->setVisible(c_.ChkCodigoBarra->isChecked());
            connect(c_.CmdCerrarAux, &QPushButton::clicked, this, [this] { CmdCerrarAux_Click(); });
        }
        connect(c_.ChkCodigoBarra, &QCheckBox::toggled, this, [this] { ChkCodigoBarra_Click(); });
    }
    if (c_.chkDatosImg) connect(c_.chkDatosImg, &QCheckBox::toggled, this, [this] { chkDatosImg_Click(); });
    // Added under the menu that owns the stock-card entry, and skipped if the entry already exists
    // or that parent is no menu.
    if (c_.MnuFichaStock && !c_.mnumaestroart) {
        if (auto* menu = qobject_cast<QMenu*>(c_.MnuFichaStock->parent())) {
            c_.mnumaestroart = menu->addAction(QStringLiteral("Consultar Articulos en Base Maestra"));
            c_.mnumaestroart->setObjectName(QStringLiteral("mnumaestroart"));
            v_.ConectaComando(c_.mnumaestroart);
        }
    }
}

void EdicionVentana::chkDatosImg_Click() {
    // Ticking waits for the next article; only clearing acts at once.
    if (!c_.chkDatosImg->isChecked()) ::frmDatosImagen::Instancia().hide();
}

void EdicionVentana::ChkCodigoBarra_Click() {
    if (c_.FrmCB) c_.FrmCB->setVisible(c_.ChkCodigoBarra->isChecked());
}

// Hides the strip but leaves the check box ticked, so it takes clearing and ticking the box again
// to bring the strip back.
void EdicionVentana::CmdCerrarAux_Click() {
    if (c_.FrmCB) c_.FrmCB->hide();
}

void EdicionVentana::mnumaestroart_Click() {
    // Creating an article from here has three outcomes: leaving the form changes nothing in the
    // line, accepting with a code enters that code, and accepting without one empties the line.
    // Without the setting the form is not opened at all.
    if (!EsSI(Cfg(QStringLiteral("ArticulosPermitealtaAutomatica")))) {
        dlg::MsgBox(QStringLiteral("Para utilizar esta opcion, debe configurar Alta Automatica de Articulos, desde "
                                   "configuracion general"),
                    dlg::vbInformation, QStringLiteral("Aviso al operador"));
        return;
    }
    FrmArtAlta& alta = FrmArtAlta::Instancia();
    alta.DesdeConsulta = true;
    alta.pIdLista = v_.Cabecera().TextoCaja(QStringLiteral("idlista"));
    alta.Carga();
    alta.txtfields[8]->setText(v_.mCampoActual ? v_.mCampoActual->text() : QString());
    // The form is a shared instance, so the answer of its last use is wiped before it is shown;
    // otherwise closing it could be read as an acceptance with the old code.
    alta.CodArtNuevo.clear();
    alta.pAceptar = false;
    dlg::MostrarModal(alta);
    if (!alta.pAceptar) return;
    if (!alta.CodArtNuevo.trimmed().isEmpty()) {
        // The new code goes into the line as if typed into its code cell.
        c_.MSFlexGrid2->SetCol(ColArt::Codigo);
        int espacio = 32;
        // Opens the editor on the code cell as a typed space (32) would. The text is then replaced
        // and Enter (13) sent, so the new code goes through the same key handler as a typed one.
        MsflexGridEdt(c_.MSFlexGrid2, c_.txtEdit2, espacio);
        c_.txtEdit2->setText(alta.CodArtNuevo.trimmed());
        int enter = 13;
        Editor_KeyDown(2, enter, 0);
        return;
    }
    c_.txtEdit2->clear();
    // The current row is blanked from the code column on, after the editor's text is cleared so
    // the old code is not left there.
    BlanqueaFilaGrilla(*c_.MSFlexGrid2, c_.MSFlexGrid2->Row(), ColArt::Codigo);
}

// Refreshes the image sheet for the grid's current row. With the box missing or unticked, or a row
// without a code, it returns early, and a sheet already open goes on showing its last article.
void EdicionVentana::PanelesArticulo() {
    const QString codigo = c_.MSFlexGrid2->TextMatrix(c_.MSFlexGrid2->Row(), ColArt::Codigo);
    if (!c_.chkDatosImg || !c_.chkDatosImg->isChecked() || codigo.trimmed().isEmpty()) return;
    ::frmDatosImagen& hoja = ::frmDatosImagen::Instancia();
    hoja.cargarArticulo(codigo, Ventana(), v_.mValidacion.Revalidando);
    // The sheet comes into view with its first article and stays until "Info" is cleared.
    if (!hoja.isVisible()) hoja.show();
}
