// Members of the entry window that belong to its header and line halves, each the least that
// start-up and the empty document rely on (header entry, type list, currency, action bar,
// keys), plus the header boxes by data field. Calls of the parts still to come are logged.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/Suplentes.h"
#include "entry/validation/VentanaDeFrm.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/puertos/Consultas.h"
#include "sesion/BarraEstado.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/formstate/ModParametrosForm.h"
#include "ui/textbox/Dll_Texto.h"

namespace {
const QString kArchivoIni = QStringLiteral("TQ417mx.INI");
QString Logico(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

// ---- header boxes ----

const controles::ArregloDeControles& FrmMvVentas::Txtfields() {
    // The array is fixed once the window is built.
    if (arregloTxtfields_.Cantidad() != txtfields.size()) {
        QList<QWidget*> w;
        for (QLineEdit* c : txtfields) w << c;
        arregloTxtfields_ = controles::ArregloDeControles::DeElementos(w);
    }
    return arregloTxtfields_;
}

QLineEdit* FrmMvVentas::Caja(const QString& campo) {
    const int i = gTexto().ClsID(campo, Txtfields(), false);
    // No box bound to the field: the control array has no such element.
    if (i < 0) throw vb::ErrorVB(340, QStringLiteral("El elemento de la matriz de controles no existe: ") + campo);
    return txtfields[i];
}

QString FrmMvVentas::TextoCaja(const QString& campo) { return Caja(campo)->text(); }
void FrmMvVentas::FijaCaja(const QString& campo, const QString& texto) { Caja(campo)->setText(texto); }

QString FrmMvVentas::CaptionDeEntrada(const QString& entrada) {
    if (entrada.size() < 4) vb::err::Lanza(vb::err::kArgumentoNoValido);
    return entrada.left(entrada.size() - 4);
}

QString FrmMvVentas::CodigoDeEntrada(const QString& entrada) { return entrada.right(4).trimmed(); }

QAction* FrmMvVentas::Boton(QToolBar* barra, int boton) const {
    const QList<QAction*> a = barra->actions();
    if (boton < 1 || boton > a.size()) throw vb::ErrorVB(35600, QStringLiteral("Index out of bounds"));
    return a[boton - 1];
}

int FrmMvVentas::ValorBoton(QToolBar* barra, int boton) const { return Boton(barra, boton)->isChecked() ? 1 : 0; }
void FrmMvVentas::FijaValorBoton(QToolBar* barra, int boton, int valor) { Boton(barra, boton)->setChecked(valor == 1); }

// ---- start-up helpers of the second half ----

void FrmMvVentas::AsignarNumeroComprobante(bool Reasignar) {
    suplentes::Anota(QStringLiteral("AsignarNumeroComprobante"), {Logico(Reasignar)});
    VentanaDeFrm ventana(*this);
    ventana.AsignarNumeroComprobanteDeVentana(Reasignar);
}

// ---- field validation and lookup ----

bool FrmMvVentas::CampoValida(QLineEdit* Texto) {
    mHayError = false;
    bool esLinea = false;
    const bool lineaValida = ValidaCeldaLinea(Texto, esLinea);
    if (esLinea) return lineaValida;
    if (!Texto) return true;
    VentanaDeFrm ventana(*this);
    const bool aceptado = ventana.Valida(Texto);
    mHayError = !aceptado;
    return aceptado;
}
