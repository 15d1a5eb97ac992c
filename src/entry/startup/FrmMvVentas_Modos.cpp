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
    QString& palabra = gParametroAdicional;
    modo.mSoloRemitos = IgualTexto(palabra, "SoloRemitos");
    modo.mRemitosReparto = IgualTexto(palabra, "RemitosReparto");
    modo.mRemitoTR = IgualTexto(palabra, "RemitoTR");
    if (modo.mRemitosReparto || modo.mRemitoTR) modo.mSoloRemitos = true;
    controles_.mnuFacturasTr->setVisible(modo.mRemitoTR);
    Boton(controles_.TbrCargaCpte, 8)->setVisible(modo.mRemitoTR);
    // This desk takes orders and quotes: every other word gives way to this one.
    palabra = QStringLiteral("SoloNotasPedido");
    modo.mSoloNotasPedido = IgualTexto(palabra, "SoloNotasPedido");
    modo.mModificacionRemitos = false;
    if (IgualTexto(palabra, "ModificacionRemitos")) {
        modo.mModificacionRemitos = true;
        modo.mSoloRemitos = true;
    }
    modo.mModificacionPedidos = false;
    if (IgualTexto(palabra, "ModificacionPedidos")) {
        modo.mModificacionPedidos = true;
        modo.mSoloNotasPedido = true;
    }
    modo.mModificacionRecepcion = IgualTexto(palabra, "ModificacionRecepcion");
    modo.mModificacionFacturas = IgualTexto(palabra, "ModificacionFacturas");
    modo.mSoloNotasPedidoCD = IgualTexto(palabra, "SoloNotasPedidoCD");
    modo.mRemitoTransferencia = IgualTexto(palabra, "RemitoTransferencia");
    modo.mDevolucionProveedores = IgualTexto(palabra, "DevolucionProveedores");
    modo.mDebitosProveedores = IgualTexto(palabra.left(18), "DebitosProveedores");
    if (IgualTexto(palabra.left(19), "EDebitosProveedores")) modo.mDebitosProveedores = true;
    modo.mCompraVenta = QStringLiteral("V");
    modo.mTablaMotivos = QStringLiteral("V_TA_MotivoVta");
    if (modo.mDevolucionProveedores) {
        modo.mSoloRemitos = true;
        modo.mTablaCuentas = QStringLiteral("VT_Proveedores");
        modo.mCompraVenta = QStringLiteral("C");
        modo.mTablaMotivos = QStringLiteral("V_TA_MotivoCpra");
    }
    if (modo.mDebitosProveedores) {
        modo.mSoloRemitos = false;
        modo.mTablaCuentas = QStringLiteral("VT_Proveedores");
        modo.mCompraVenta = QStringLiteral("C");
        modo.mTablaMotivos = QStringLiteral("V_TA_MotivoCpra");
        Boton(controles_.TbrCargaCpte, 5)->setToolTip(QStringLiteral("Notas de Credito Pendiente"));
    }
}

void FrmMvVentas::AgregaTipo(const QString& caption, const QString& codigo) {
    controles_.CmbTC->addItem(caption + QString(30, QLatin1Char(' ')) + codigo);
}

QString FrmMvVentas::CaptionDeEntrada(const QString& entrada) {
    if (entrada.size() < 4) vb::err::Lanza(vb::err::kArgumentoNoValido);
    return entrada.left(entrada.size() - 4);
}

QString FrmMvVentas::CodigoDeEntrada(const QString& entrada) { return entrada.right(4).trimmed(); }

bool FrmMvVentas::TieneLetras(const QString& codigo) {
    const QVariant letras = gDB().DatosTabla(QStringLiteral("V_TA_CPTE"), codigo, QStringLiteral("LETRAS"),
                                             QStringLiteral("CODIGO"));
    return !letras.toString().isEmpty();
}

void FrmMvVentas::ArmaListaTipos() {
    // Each new selection raises the click handler: not while the list is built.
    controles_.CmbTC->blockSignals(true);
    controles_.CmbTC->clear();
    if (modo.mSoloRemitos) {
        if (SI("UsaRemitoTransporte")) AgregaTipo(QStringLiteral("Remito Transporte"), QStringLiteral("RM-T"));
        else AgregaTipo(QStringLiteral("Remito"), QStringLiteral("RM"));
    } else if (modo.mSoloNotasPedido) {
        if (TieneLetras(QStringLiteral("NP"))) AgregaTipo(QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
        if (TieneLetras(QStringLiteral("PR"))) AgregaTipo(QStringLiteral("Presupuesto"), QStringLiteral("PR"));
    } else if (modo.mSoloNotasPedidoCD) {
        AgregaTipo(QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
    } else if (modo.mRemitoTransferencia) {
        modo.mSoloNotasPedidoCD = true;
        AgregaTipo(QStringLiteral("Remito"), QStringLiteral("RM"));
    } else if (modo.mDebitosProveedores) {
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
    ajustes.mNoFacturaSinStock = SI("NoFacturaSinStock");
    carga.mOTNoDescargaStock = true;
    CargaImpresorasFiscales(carga.mHayImpresoraFiscal);
    if (!IgualTexto(identidad::NombreArchivoPrograma(), identidad::NombreProyecto()) && carga.mHayImpresoraFiscal &&
        !modo.mSoloRemitos && !modo.mDebitosProveedores && !modo.mRemitoTransferencia) {
        if (TieneLetras(QStringLiteral("TK"))) AgregaTipo(QStringLiteral("Ticket"), QStringLiteral("TK"));
        if (TieneLetras(QStringLiteral("TKFC"))) AgregaTipo(QStringLiteral("Ticket Factura"), QStringLiteral("TKFC"));
    }
    const bool electronica = SI("USAFCELECTRONICA");
    if (electronica && !modo.mSoloRemitos && !modo.mDebitosProveedores && !modo.mRemitoTransferencia && !modo.mSoloNotasPedido) {
        AgregaTipo(QStringLiteral("E-Factura"), QStringLiteral("EFC"));
        AgregaTipo(QStringLiteral("E-Nota de Débito"), QStringLiteral("END"));
        AgregaTipo(QStringLiteral("E-Nota de Crédito"), QStringLiteral("ENC"));
    } else if (electronica && modo.mDebitosProveedores) {
        AgregaTipo(QStringLiteral("E-Nota de Débito"), QStringLiteral("END"));
    }
    controles_.CmbTC->setCurrentIndex(-1);
    controles_.CmbTC->blockSignals(false);
    // An empty list has no first entry to select: say why instead of the bare runtime error.
    if (controles_.CmbTC->count() == 0)
        throw vb::ErrorVB(380, QStringLiteral("No hay tipos de comprobante para ofrecer: la tabla V_TA_CPTE no tiene "
                                              "letras para NP ni para PR"));
    controles_.CmbTC->setCurrentIndex(0);
}

void FrmMvVentas::EligeTipoPorDefecto() {
    if (carga.mHayImpresoraFiscal && !modo.mSoloRemitos && !modo.mRemitoTransferencia) {
        int tk = 0, tkfc = 0;
        for (int i = 0; i < controles_.CmbTC->count(); ++i) {
            const QString codigo = CodigoDeEntrada(controles_.CmbTC->itemText(i));
            if (IgualTexto(codigo, QStringLiteral("TK"))) tk = i;
            if (IgualTexto(codigo, QStringLiteral("TKFC"))) tkfc = i;
        }
        controles_.CmbTC->setCurrentIndex(TieneLetras(QStringLiteral("TK")) ? tk : tkfc);
    } else {
        controles_.CmbTC->setCurrentIndex(controles_.CmbTC->count() >= 2 ? 1 : 0);
    }
}

void FrmMvVentas::AplicaCaptionModo() {
    if (PEsModificacionCpte || modo.mModificacionPedidos)
        setWindowTitle(QStringLiteral("Modificacion - Consulta - Comprobantes de Ventas"));
    else setWindowTitle(QStringLiteral("Carga de Comprobantes de Ventas"));
    if (modo.mDevolucionProveedores) setWindowTitle(QStringLiteral("Carga de Comprobantes DEVOLUCION A PROVEEDORES"));
    if (modo.mDebitosProveedores) setWindowTitle(QStringLiteral("Carga de Comprobantes - DEBITOS A PROVEEDORES"));
    if (modo.mRemitosReparto) setWindowTitle(QStringLiteral("Carga de Comprobantes - REMITOS PARA REPARTO"));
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
        controles_.CmbTC->blockSignals(true);
        controles_.CmbTC->clear();
        AgregaTipo(QString::fromUtf8(t.caption), QString::fromLatin1(t.codigo));
        controles_.CmbTC->setCurrentIndex(-1);
        controles_.CmbTC->blockSignals(false);
        controles_.CmbTC->setCurrentIndex(0);
        controles_.CmbTC->setEnabled(false);
    }
}
