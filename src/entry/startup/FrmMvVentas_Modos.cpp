// The mode word, the document-type list with its default entry, and the window caption.
#include <QAction>
#include <QComboBox>
#include <QToolBar>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "printing/tickets/ArchivosImpresoras.h"

namespace {
bool SI(const char* clave) { return EsSI(Cfg(QString::fromLatin1(clave))); }
}  // namespace

QString FrmMvVentas::PalabraModoDeTexto(const QString& texto) {
    const QString nombre = QStringLiteral("@ParametroAdicional");
    const int desde = texto.indexOf(nombre, 0, Qt::CaseInsensitive);
    if (desde < 0) return {};
    const int inicio = desde + nombre.size();
    const int fin = texto.indexOf(QLatin1Char(';'), inicio);
    const QString valor = fin < 0 ? texto.mid(inicio) : texto.mid(inicio, fin - inicio);
    return Utilidades::QuitaCaracteres(valor, QStringLiteral("=")).trimmed();
}

void FrmMvVentas::AplicaPalabraModo() {
    QString& modo = gParametroAdicional;
    mSoloRemitos = IgualTexto(modo, "SoloRemitos");
    mRemitosReparto = IgualTexto(modo, "RemitosReparto");
    mRemitoTR = IgualTexto(modo, "RemitoTR");
    if (mRemitosReparto || mRemitoTR) mSoloRemitos = true;
    mnuFacturasTr->setVisible(mRemitoTR);
    Boton(TbrCargaCpte, 8)->setVisible(mRemitoTR);
    // This desk takes orders and quotes: every other word gives way to this one.
    modo = QStringLiteral("SoloNotasPedido");
    mSoloNotasPedido = IgualTexto(modo, "SoloNotasPedido");
    mModificacionRemitos = false;
    if (IgualTexto(modo, "ModificacionRemitos")) {
        mModificacionRemitos = true;
        mSoloRemitos = true;
    }
    mModificacionPedidos = false;
    if (IgualTexto(modo, "ModificacionPedidos")) {
        mModificacionPedidos = true;
        mSoloNotasPedido = true;
    }
    mModificacionRecepcion = IgualTexto(modo, "ModificacionRecepcion");
    mModificacionFacturas = IgualTexto(modo, "ModificacionFacturas");
    mSoloNotasPedidoCD = IgualTexto(modo, "SoloNotasPedidoCD");
    mRemitoTransferencia = IgualTexto(modo, "RemitoTransferencia");
    mDevolucionProveedores = IgualTexto(modo, "DevolucionProveedores");
    mDebitosProveedores = IgualTexto(modo.left(18), "DebitosProveedores");
    if (IgualTexto(modo.left(19), "EDebitosProveedores")) mDebitosProveedores = true;
    mCompraVenta = QStringLiteral("V");
    mTablaMotivos = QStringLiteral("V_TA_MotivoVta");
    if (mDevolucionProveedores) {
        mSoloRemitos = true;
        mTablaCuentas = QStringLiteral("VT_Proveedores");
        mCompraVenta = QStringLiteral("C");
        mTablaMotivos = QStringLiteral("V_TA_MotivoCpra");
    }
    if (mDebitosProveedores) {
        mSoloRemitos = false;
        mTablaCuentas = QStringLiteral("VT_Proveedores");
        mCompraVenta = QStringLiteral("C");
        mTablaMotivos = QStringLiteral("V_TA_MotivoCpra");
        Boton(TbrCargaCpte, 5)->setToolTip(QStringLiteral("Notas de Credito Pendiente"));
    }
}

void FrmMvVentas::AgregaTipo(const QString& caption, const QString& codigo) {
    CmbTC->addItem(caption + QString(30, QLatin1Char(' ')) + codigo);
}

bool FrmMvVentas::TieneLetras(const QString& codigo) {
    const QVariant letras = gDB().DatosTabla(QStringLiteral("V_TA_CPTE"), codigo, QStringLiteral("LETRAS"),
                                             QStringLiteral("CODIGO"));
    return !letras.toString().isEmpty();
}

void FrmMvVentas::ArmaListaTipos() {
    // Each new selection raises the click handler: not while the list is built.
    CmbTC->blockSignals(true);
    CmbTC->clear();
    if (mSoloRemitos) {
        if (SI("UsaRemitoTransporte")) AgregaTipo(QStringLiteral("Remito Transporte"), QStringLiteral("RM-T"));
        else AgregaTipo(QStringLiteral("Remito"), QStringLiteral("RM"));
    } else if (mSoloNotasPedido) {
        if (TieneLetras(QStringLiteral("NP"))) AgregaTipo(QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
        if (TieneLetras(QStringLiteral("PR"))) AgregaTipo(QStringLiteral("Presupuesto"), QStringLiteral("PR"));
    } else if (mSoloNotasPedidoCD) {
        AgregaTipo(QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
    } else if (mRemitoTransferencia) {
        mSoloNotasPedidoCD = true;
        AgregaTipo(QStringLiteral("Remito"), QStringLiteral("RM"));
    } else if (mDebitosProveedores) {
        AgregaTipo(QStringLiteral("Debito al Proveedor"), QStringLiteral("ND"));
    } else {
        AgregaTipo(QStringLiteral("Factura"), QStringLiteral("FC"));
        AgregaTipo(QStringLiteral("Factura Contado"), QStringLiteral("FC-C"));
        if (SI("UsaFacturaProformaAnticipo")) AgregaTipo(QStringLiteral("Factura de Anticipo"), QStringLiteral("FC-A"));
        if (SI("UsaFacturaYRemito"))
            AgregaTipo(QStringLiteral("Factura y Remito"), gMaderera ? QStringLiteral("RM-F") : QStringLiteral("FC-R"));
        AgregaTipo(QStringLiteral("Nota de Crédito"), QStringLiteral("NC"));
        AgregaTipo(QStringLiteral("Nota de Débito"), QStringLiteral("ND"));
        if (TieneLetras(QStringLiteral("REC"))) AgregaTipo(QStringLiteral("Recepción de Equipo"), QStringLiteral("REC"));
        if (SI("UsaRemitoTransporte")) AgregaTipo(QStringLiteral("Remito Transporte"), QStringLiteral("RM-T"));
        else AgregaTipo(QStringLiteral("Remito"), QStringLiteral("RM"));
        if (SI("UsaRemitoContado")) AgregaTipo(QStringLiteral("Remito Contado"), QStringLiteral("RM-C"));
        AgregaTipo(QStringLiteral("Remito p/Transporte"), QStringLiteral("RM-O"));
        if (TieneLetras(QStringLiteral("NP"))) AgregaTipo(QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
        if (TieneLetras(QStringLiteral("PR"))) AgregaTipo(QStringLiteral("Presupuestos"), QStringLiteral("PR"));
        if (gUsaFacturaProforma && TieneLetras(QStringLiteral("FP"))) {
            AgregaTipo(QStringLiteral("Factura Proforma"), QStringLiteral("FP"));
            if (SI("UsaFacturaProformaContado") && TieneLetras(QStringLiteral("FP")))
                AgregaTipo(QStringLiteral("Factura Proforma Contado"), QStringLiteral("FP-C"));
        }
        if (gUsaFacturaProforma && TieneLetras(QStringLiteral("NCFP")))
            AgregaTipo(QStringLiteral("Nota de Crédito Proforma"), QStringLiteral("NCFP"));
        AgregaTipo(QStringLiteral("Factura por Cuenta y Orden"), QStringLiteral("FC"));
    }
    mNoFacturaSinStock = SI("NoFacturaSinStock");
    mOTNoDescargaStock = true;
    CargaImpresorasFiscales(mHayImpresoraFiscal);
    if (!IgualTexto(identidad::NombreArchivoPrograma(), identidad::NombreProyecto()) && mHayImpresoraFiscal &&
        !mSoloRemitos && !mDebitosProveedores && !mRemitoTransferencia) {
        if (TieneLetras(QStringLiteral("TK"))) AgregaTipo(QStringLiteral("Ticket"), QStringLiteral("TK"));
        if (TieneLetras(QStringLiteral("TKFC"))) AgregaTipo(QStringLiteral("Ticket Factura"), QStringLiteral("TKFC"));
    }
    const bool electronica = SI("USAFCELECTRONICA");
    if (electronica && !mSoloRemitos && !mDebitosProveedores && !mRemitoTransferencia && !mSoloNotasPedido) {
        AgregaTipo(QStringLiteral("E-Factura"), QStringLiteral("EFC"));
        AgregaTipo(QStringLiteral("E-Nota de Débito"), QStringLiteral("END"));
        AgregaTipo(QStringLiteral("E-Nota de Crédito"), QStringLiteral("ENC"));
    } else if (electronica && mDebitosProveedores) {
        AgregaTipo(QStringLiteral("E-Nota de Débito"), QStringLiteral("END"));
    }
    CmbTC->setCurrentIndex(-1);
    CmbTC->blockSignals(false);
    // An empty list has no first entry to select: say why instead of the bare runtime error.
    if (CmbTC->count() == 0)
        throw vb::ErrorVB(380, QStringLiteral("No hay tipos de comprobante para ofrecer: la tabla V_TA_CPTE no tiene "
                                              "letras para NP ni para PR"));
    CmbTC->setCurrentIndex(0);
}

void FrmMvVentas::EligeTipoPorDefecto() {
    if (mHayImpresoraFiscal && !mSoloRemitos && !mRemitoTransferencia) {
        int tk = 0, tkfc = 0;
        for (int i = 0; i < CmbTC->count(); ++i) {
            const QString codigo = CodigoDeEntrada(CmbTC->itemText(i));
            if (IgualTexto(codigo, QStringLiteral("TK"))) tk = i;
            if (IgualTexto(codigo, QStringLiteral("TKFC"))) tkfc = i;
        }
        CmbTC->setCurrentIndex(TieneLetras(QStringLiteral("TK")) ? tk : tkfc);
    } else {
        CmbTC->setCurrentIndex(CmbTC->count() >= 2 ? 1 : 0);
    }
}

void FrmMvVentas::AplicaCaptionModo() {
    if (PEsModificacionCpte || mModificacionPedidos)
        setWindowTitle(QStringLiteral("Modificacion - Consulta - Comprobantes de Ventas"));
    else setWindowTitle(QStringLiteral("Carga de Comprobantes de Ventas"));
    if (mDevolucionProveedores) setWindowTitle(QStringLiteral("Carga de Comprobantes DEVOLUCION A PROVEEDORES"));
    if (mDebitosProveedores) setWindowTitle(QStringLiteral("Carga de Comprobantes - DEBITOS A PROVEEDORES"));
    if (mRemitosReparto) setWindowTitle(QStringLiteral("Carga de Comprobantes - REMITOS PARA REPARTO"));
}

void FrmMvVentas::ModosUnTipo() {
    struct UnTipo {
        const char* palabra;
        const char* caption;
        const char* codigo;
    };
    static const UnTipo kTipos[] = {{"FP", "Factura Proforma", "FP"},
                                    {"FC", "Factura", "FC"},
                                    {"NC", "Nota de Credito", "NC"},
                                    {"ND", "Nota de Debito", "ND"},
                                    {"REC", "Recepción de Equipo", "REC"}};
    for (const UnTipo& t : kTipos) {
        if (!IgualTexto(gParametroAdicional, t.palabra)) continue;
        CmbTC->blockSignals(true);
        CmbTC->clear();
        AgregaTipo(QString::fromUtf8(t.caption), QString::fromLatin1(t.codigo));
        CmbTC->setCurrentIndex(-1);
        CmbTC->blockSignals(false);
        CmbTC->setCurrentIndex(0);
        CmbTC->setEnabled(false);
    }
}
