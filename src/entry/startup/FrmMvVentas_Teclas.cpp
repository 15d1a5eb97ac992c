// How the clerk moves through the window: the configured field order and first detail tab,
// the window-level keys, the placement beside a companion window and the document-type list.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <cmath>

#include "access/Configuracion.h"
#include "access/ManejaError.h"
#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/ModosVentana.h"
#include "entry/startup/TeclasCabecera.h"
#include "entry/startup/TeclasVentana.h"
#include "entry/validation/ValidacionVentana.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/textbox/Dll_Texto.h"

namespace {
const QString kArchivoIni = QStringLiteral("TQ417mx.INI");

// The field-order keys in the order they are read and applied; the grids come last.
const char* const kClavesOrden[] = {
    "Sec_Cpte",       "Sec_CUENTA",      "Sec_SUCURSALCUENTA", "Sec_SUCURSAL",  "Sec_NUMERO",
    "Sec_LETRA",      "Sec_AP_SUCURSAL", "Sec_AP_NUMERO",      "Sec_AP_LETRA",  "Sec_Fecha",
    "Sec_IDCOND_CPRA_VTA", "Sec_PorcRecargo", "Sec_IdMotivoVta", "Sec_CLASEPR", "Sec_Devoluciones",
    "Sec_IDLISTA",    "Sec_NroComprobanteAsociado", "Sec_IDDEPOSITO", "Sec_IdVendedor", "Sec_CodigoImputacion",
    "Sec_IdReparto",  "Sec_Servicios",   "Sec_Articulos",      "Sec_Otros"};
constexpr int kServicios = 21, kArticulos = 22, kOtros = 23;

template <typename F>
void Ignorando(F&& paso) {
    try {
        paso();
    } catch (...) {
        // These steps ignore their faults and the next one runs.
    }
}
}  // namespace

QList<QWidget*>& TeclasVentana::OrdenTabulacion() {
    if (ordenTab_.isEmpty()) {
        // The design order: the window's focus chain, focusable controls only.
        for (QWidget* w = w_.nextInFocusChain(); w && w != &w_; w = w->nextInFocusChain())
            if (w_.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !ordenTab_.contains(w)) ordenTab_ << w;
        // The header comes first, in the order it is shown, whatever order its controls were
        // built or placed in; the bars and buttons the window holds besides follow it, so the
        // grids' far places (96 and on) fall after the header, not inside it.
        const QList<QWidget*> disenio = OrdenDeDisenio(w_);
        for (QWidget* w : disenio) ordenTab_.removeOne(w);
        ordenTab_ = disenio + ordenTab_;
    }
    return ordenTab_;
}

void TeclasVentana::ObtieneTabIndex(bool Leer) {
    if (Leer) {
        for (int i = 0; i < 24; ++i)
            Ignorando([&] {
                const double v = std::nearbyint(vb::Val(Cfg(QString::fromLatin1(kClavesOrden[i]))));
                // Stored as a 16-bit integer: a value out of that range is not taken.
                if (v < -32768 || v > 32767) return;
                ordenCampos_[i] = static_cast<short>(v);
            });
    }
    QWidget* controles[24] = {w_.Controles().CmbTC};
    for (int i = 1; i <= 19; ++i)
        Ignorando([&] { controles[i] = w_.Cabecera().Caja(QString::fromLatin1(kClavesOrden[i]).mid(4)); });
    controles[20] = w_.Controles().txtReparto;
    controles[kServicios] = w_.Controles().VistaGrid1;
    controles[kArticulos] = w_.Controles().VistaGrid2;
    controles[kOtros] = w_.Controles().VistaGrid3;
    QList<QWidget*>& orden = OrdenTabulacion();
    for (int i = 0; i < 24; ++i)
        Ignorando([&] {
            if (ordenCampos_[i] <= 0 || !controles[i]) return;
            // The control moves to its place and those from there on move back by one.
            orden.removeOne(controles[i]);
            orden.insert(std::min<int>(ordenCampos_[i] - 1, orden.size()), controles[i]);
        });
    for (int i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
    if (ordenCampos_[kServicios] == 0) ordenCampos_[kServicios] = 97;
    if (ordenCampos_[kArticulos] == 0) ordenCampos_[kArticulos] = 98;
    if (ordenCampos_[kOtros] == 0) ordenCampos_[kOtros] = 98;
    const short s = ordenCampos_[kServicios], a = ordenCampos_[kArticulos], o = ordenCampos_[kOtros];
    Ignorando([&] {
        int tab = -1;
        if (s < a && s < o) tab = 0;
        else if (a < s && a < o) tab = 1;
        else if (o < s && o < a) tab = 2;
        // A hidden tab is not shown: the first visible one the reset chose stays.
        if (tab >= 0 && w_.Controles().SSTab1->isTabVisible(tab)) w_.Controles().SSTab1->setCurrentIndex(tab);
    });
}

int ModosVentana::ObtieneIndexTC(const QString& TcDefault) {
    for (int i = 0; i < w_.Controles().CmbTC->count(); ++i)
        if (IgualTexto(w_.Controles().CmbTC->itemText(i).right(4).toUpper().trimmed(), TcDefault.trimmed())) return i;
    return 0;
}

void TeclasVentana::Centrar(QWidget* pForm, QWidget* iForm) {
    const QScreen* pantalla = pForm->screen() ? pForm->screen() : QApplication::primaryScreen();
    const QRect r = pantalla->geometry();
    const double izquierda = static_cast<double>(std::lround(static_cast<double>(r.width() - pForm->width())) / 2) -
                             iForm->width() / 2.0;
    const int arriba = static_cast<int>(std::lround(static_cast<double>(r.height() - pForm->height())) / 2);
    pForm->move(static_cast<int>(izquierda), arriba);
}

void TeclasVentana::Form_KeyDown(int& KeyCode, int Shift) {
    if (gTexto().ClsValidar(KeyCode) && Shift == 1) {
        KeyCode = 0;
        Ignorando([&] {
            int tab = w_.Controles().SSTab1->currentIndex();
            for (int vueltas = 0; vueltas < w_.Controles().SSTab1->count(); ++vueltas) {
                tab = (tab + 1) % w_.Controles().SSTab1->count();
                if (w_.Controles().SSTab1->isTabVisible(tab)) break;
            }
            w_.Controles().SSTab1->setCurrentIndex(tab);
            FlexGrid* grillas[] = {w_.Controles().MSFlexGrid1, w_.Controles().MSFlexGrid2, w_.Controles().MSFlexGrid3};
            QTableView* vistas[] = {w_.Controles().VistaGrid1, w_.Controles().VistaGrid2, w_.Controles().VistaGrid3};
            if (tab < 3) {
                grillas[tab]->SetCol(ColLinea::Clave);
                grillas[tab]->SetRow(1);
                vistas[tab]->setFocus();
            }
        });
        return;
    }
    // A key a menu entry owns is the menu's, whatever the modifiers; every other key goes to the
    // action bar.
    if (FrmMvVentas::EsCodigoDeMenu(KeyCode)) return;
    int tecla = KeyCode;
    Ignorando([&] { w_.Controles().UtilKov1->KeyAnalisis(tecla); });
}

// ---- the document-type list ----

void ModosVentana::CmbTC_Click() {
    if (w_.Controles().CmbTC->currentIndex() < 0) return;
    w_.Controles().UtilKov1->setConsultaEnabled(false);
    w_.documento.mNumeroElectronicoConsultado = false;
    DetalleAplicacion();
    w_.Controles().FijaValorBoton(w_.Controles().TbarImp, 1,
                   static_cast<int>(vb::Val(ArchivoIni::LeeValorIni(kArchivoIni, w_.Usuario().SeccionImpresion(), w_.FNTC()))) == 1 ? 1 : 0);
    const QString caption = ModosVentana::CaptionDeEntrada(w_.Controles().CmbTC->currentText()).trimmed().toUpper();
    const QString blancos(25, QLatin1Char(' '));
    w_.setWindowTitle(QStringLiteral("Carga de Comprobantes") + blancos + caption);
    if (w_.modo.mModificacionFacturas) w_.setWindowTitle(QStringLiteral("MODIFICACION de Comprobantes") + blancos + caption);
    w_.Cabecera().DetalleOn(false);
}

void TeclasVentana::CmbTC_KeyDown(int& KeyCode, int Shift) {
    switch (KeyCode) {
        case 13:
            gTexto().ClsKeyDown(KeyCode);
            break;
        case 37: case 38: case 39: case 40:
            break;
        case 46: case 8:
            KeyCode = 37;
            break;
        default:
            KeyCode = 0;
    }
    w_.Modos().DetalleAplicacion();
}

void TeclasVentana::CmbTC_KeyPress(int& KeyAscii) {
    if (KeyAscii == 8) KeyAscii = 0;
}

bool TeclasVentana::TeclaDeLista(QComboBox* lista, QKeyEvent* tecla) {
    int shift = 0;
    if (tecla->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (tecla->modifiers() & Qt::ControlModifier) shift |= 2;
    if (tecla->modifiers() & Qt::AltModifier) shift |= 4;
    if (lista == w_.Controles().CmbMoneda) {
        // Its key-down does nothing; a typed character sends the clerk to the article grid.
        const int ascii = controles::CodigoCaracter(tecla);
        if (ascii < 32) return false;
        ManejaEvento(QStringLiteral("CmbMoneda_KeyPress"), [&] { CmbMoneda_KeyPress(ascii); });
        return true;
    }
    // Tab moves the focus before any handler sees it.
    if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) return false;
    int codigo = controles::CodigoTecla(tecla);
    if (codigo == 0) return false;
    ManejaEvento(QStringLiteral("CmbTC_KeyDown"), [&] { CmbTC_KeyDown(codigo, shift); });
    if (codigo == 0) {
        // A dropped key may still type a character, which the list uses to find an entry.
        int ascii = controles::CodigoCaracter(tecla);
        if (ascii >= 32) ManejaEvento(QStringLiteral("CmbTC_KeyPress"), [&] { CmbTC_KeyPress(ascii); });
        return ascii < 32;
    }
    const int i = w_.Controles().CmbTC->currentIndex();
    if ((codigo == 37 || codigo == 38) && i > 0) w_.Controles().CmbTC->setCurrentIndex(i - 1);
    if ((codigo == 39 || codigo == 40) && i + 1 < w_.Controles().CmbTC->count()) w_.Controles().CmbTC->setCurrentIndex(i + 1);
    return true;
}

// ---- the header boxes' keys ----

void TeclasVentana::txtfields_KeyDown(int Index, int& KeyCode, int Shift) {
    Q_UNUSED(Shift);
    if (!gTexto().ClsValidar(KeyCode) || Index < 0 || Index >= w_.Controles().txtfields.size()) return;
    QLineEdit* caja = w_.Controles().txtfields[Index];
    w_.Validacion().CampoValida(caja);
    if (w_.mHayError) return;  // refused: the focus stays
    const QString campo = controles::DataField(caja);
    // The identity number leaves the focus where its check put it; an empty account keeps it.
    if (IgualTexto(campo, QStringLiteral("DOCUMENTONUMERO"))) return;
    if (IgualTexto(campo, QStringLiteral("CUENTA")) && caja->text().trimmed().isEmpty()) return;
    // Accepted by a key: leaving the box does not validate it a second time.
    caja->setProperty("CausesValidation", false);
    gTexto().ClsKeyDown(KeyCode);
}

void TeclasVentana::txtReparto_KeyDown(int& KeyCode, int Shift) {
    Q_UNUSED(Shift);
    if (!gTexto().ClsValidar(KeyCode)) return;
    w_.Validacion().CampoValida(w_.Controles().txtReparto);
    if (w_.mHayError) return;  // refused: the focus stays
    gTexto().ClsKeyDown(KeyCode);
}

void txtfields_KeyPress(QLineEdit* caja, int& KeyAscii) {
    if (!caja) return;
    // Observation boxes take any character.
    if (!IgualTexto(controles::DataField(caja).trimmed().left(3), QStringLiteral("OBS"))) gTexto().ClsDatosOk(caja, KeyAscii);
    if (KeyAscii == 13) KeyAscii = 0;
}
