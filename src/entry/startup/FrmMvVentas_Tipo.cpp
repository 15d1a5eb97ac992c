// Preparing the header for the chosen document type: counter-sale account, link caption,
// exemptions, delivery-trip box, order taking, the account side, transport notes, the print
// destination and the numbering.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/lineas/EdicionVentana.h"
#include "entry/startup/FrmMvVentas.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "printing/output/ImpresoraComprobante.h"

namespace {
bool SI(const char* clave) { return EsSI(Cfg(QString::fromLatin1(clave))); }
}  // namespace

void FrmMvVentas::DetalleAplicacion() {
    QLineEdit* cuenta = cabecera_.Caja(QStringLiteral("CUENTA"));
    const QString consumidorFinal = Cfg(QStringLiteral("CuentaConsunmidorFinal")).trimmed();
    QString porDefecto = consumidorFinal;
    if (modo.mSoloNotasPedidoCD) {
        porDefecto = documento.mCuentaCtroDist;
        cuenta->setText(documento.mCuentaCtroDist);
    }
    const QString tc = FNTC();
    const bool facturaContado = IgualTexto(ModosVentana::CodigoDeEntrada(controles_.CmbTC->currentText()), "FC-C");
    const auto vaciaOTitulo = [&] {
        const QString t = cuenta->text().trimmed();
        return t.isEmpty() || t.compare(gTituloClientes.trimmed(), Qt::CaseInsensitive) == 0;
    };
    QLabel* titulo = nullptr;
    for (QLabel* l : controles_.lblTitulo)
        if (IgualTexto(controles::DataField(l), "Aplicacion")) titulo = l;
    if (Utilidades::EstaEnLista(tc, {QStringLiteral("FC"), QStringLiteral("FP"), QStringLiteral("TK"), QStringLiteral("TKFC")})) {
        if (titulo) titulo->setText(QStringLiteral("Cpte Asoc."));
        if (controles_.lblAplicacion) controles_.lblAplicacion->setText(QStringLiteral("Cpte Asoc."));
        controles_.lblTC->setVisible(true);
        if ((IgualTexto(tc, "TK") || ((IgualTexto(tc, "FC") || IgualTexto(tc, "TKFC")) && facturaContado)) && vaciaOTitulo()) cuenta->setText(porDefecto);
    } else {
        if (titulo) titulo->setText(QStringLiteral("Aplicacion"));
        if (controles_.lblAplicacion) controles_.lblAplicacion->setText(QStringLiteral("Aplicacion"));
        controles_.lblTC->setVisible(false);
    }
    if (!consumidorFinal.isEmpty() && vaciaOTitulo()) cuenta->setText(porDefecto);
    if (IgualTexto(tc, "FP"))
        for (QCheckBox* c : {controles_.ChkServiciosExentos, controles_.ChkInsumosExentos, controles_.ChkOtrosExentos}) c->setChecked(true);
    const auto repartoVisible = [this] {
        controles_.ChkReparto->setVisible(true);
        if (SI("FijarEgresoPorReparto")) {
            controles_.ChkReparto->setChecked(true);
            controles_.ChkReparto->setEnabled(false);
        } else {
            controles_.ChkReparto->setEnabled(true);
        }
    };
    const auto repartoOculto = [this] {
        controles_.ChkReparto->setChecked(false);
        controles_.ChkReparto->setVisible(false);
    };
    if (Edicion().EsEgresoStock(tc)) {
        if (SI("UsaModuloRepartos")) repartoVisible();
        else repartoOculto();
    } else if (SI("IncluirEnRepartoNC") && SI("UsaModuloRepartos") && (IgualTexto(tc, "NC") || IgualTexto(tc, "NCFP"))) {
        repartoVisible();
    } else {
        repartoOculto();
    }
    Boton(controles_.TBPedidos, 1)->setEnabled(IgualTexto(tc, "NP"));
    const QString& palabra = gParametroAdicional;
    if (!IgualTexto(palabra.left(18), "DebitosProveedores") && !IgualTexto(palabra.left(19), "EDebitosProveedores") &&
        !IgualTexto(palabra.left(21), "DevolucionProveedores")) {
        mCuentaProveedor = IgualTexto(controles_.CmbTC->currentText().left(30).trimmed(), "Factura por Cuenta y Orden") && IgualTexto(tc, "FC");
        modo.mTablaCuentas = mCuentaProveedor ? QStringLiteral("VT_Proveedores") : QStringLiteral("VT_Clientes");
        mTipoLista = mCuentaProveedor ? QStringLiteral("C") : QStringLiteral("V");
        modo.mTablaMotivos = mCuentaProveedor ? QStringLiteral("V_TA_MotivoCpra") : QStringLiteral("V_TA_MotivoVta");
    }
    if (modo.mRemitosReparto) {
        controles_.ChkReparto->setEnabled(false);
        controles_.ChkReparto->setChecked(true);
        controles_.ChkReparto->setVisible(true);
    }
    // Transport notes: the menu the start-up mode showed stays as it was otherwise.
    if (modo.mRemitoTR) {
        repartoOculto();
        controles_.mnuFacturasTr->setVisible(true);
        Boton(controles_.TbrCargaCpte, 8)->setVisible(true);
    }
    QString letra = IgualTexto(tc, "FP") || IgualTexto(tc, "TK") ? QStringLiteral("X") : QStringLiteral("B");
    if (modo.mRemitoTR) letra = QStringLiteral("R");
    // One copy and an empty destination in: only the destination is shown.
    QString impresora, destino, equipoUsuario;
    short copias = 1;
    ObtieneImpresoraComprobante(tc, letra, impresora, copias, destino, equipoUsuario);
    controles_.LblDestinoDefault->setText(QStringLiteral("Destino: ") + destino);
    if (!mProcesoInterno) cabecera_.AsignarNumeroComprobante(false);
}
