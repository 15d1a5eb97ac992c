// The mode word, the document-type list with its default entry, and the window caption.
#include <QAction>
#include <QComboBox>
#include <QToolBar>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/ModosVentana.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "printing/tickets/ArchivosImpresoras.h"

namespace {
// Hands the raw setting to EsSI, so the optional entries of the type list all follow one rule of
// what counts as yes.
bool SI(const char* clave) { return EsSI(Cfg(QString::fromLatin1(clave))); }
}  // namespace

// Finds the parameter name without regard to case and takes the text up to the next semicolon, or
// to the end when there is none. From "@ParametroAdicional=RM|NP;X" the cut is "=RM|NP"; the
// equals sign and outer blanks are then dropped. A text without the name gives a null string.
QString ModosVentana::PalabraModoDeTexto(const QString& texto) {
    const QString nombre = QStringLiteral("@ParametroAdicional");
    const int desde = texto.indexOf(nombre, 0, Qt::CaseInsensitive);
    if (desde < 0) return {};
    const int inicio = desde + nombre.size();
    // The search starts after the name, so a semicolon belonging to an earlier parameter does not
    // end this value.
    const int fin = texto.indexOf(QLatin1Char(';'), inicio);
    const QString valor = fin < 0 ? texto.mid(inicio) : texto.mid(inicio, fin - inicio);
    return Utilidades::QuitaCaracteres(valor, QStringLiteral("=")).trimmed();
}

// Turns the mode word into the flags of w_.modo. ArmaListaTipos and AplicaCaptionModo read those
// flags and not the word, so this has to run before them.
void ModosVentana::AplicaPalabraModo() {
    // A reference and not a copy: the assignment further down changes gParametroAdicional itself,
    // and whoever reads the global afterwards gets the replaced word.
    QString& palabra = gParametroAdicional;
    w_.modo.mSoloRemitos = IgualTexto(palabra, "SoloRemitos");
    w_.modo.mRemitosReparto = IgualTexto(palabra, "RemitosReparto");
    w_.modo.mRemitoTR = IgualTexto(palabra, "RemitoTR");
    // Both words are special kinds of delivery note. They need the general flag as well, because
    // ArmaListaTipos tests only mSoloRemitos when it limits the list to a delivery note.
    if (w_.modo.mRemitosReparto || w_.modo.mRemitoTR) w_.modo.mSoloRemitos = true;
    w_.Controles().mnuFacturasTr->setVisible(w_.modo.mRemitoTR);
    w_.Controles().Boton(w_.Controles().TbrCargaCpte, 8)->setVisible(w_.modo.mRemitoTR);
    // This desk takes orders and quotes: every other word gives way to this one.
    palabra = QStringLiteral("SoloNotasPedido");
    // The three delivery flags above were taken from the word as it arrived; from here on the
    // comparisons read the word just stored.
    w_.modo.mSoloNotasPedido = IgualTexto(palabra, "SoloNotasPedido");
    w_.modo.mModificacionRemitos = false;
    if (IgualTexto(palabra, "ModificacionRemitos")) {
        w_.modo.mModificacionRemitos = true;
        w_.modo.mSoloRemitos = true;
    }
    w_.modo.mModificacionPedidos = false;
    if (IgualTexto(palabra, "ModificacionPedidos")) {
        w_.modo.mModificacionPedidos = true;
        w_.modo.mSoloNotasPedido = true;
    }
    w_.modo.mModificacionRecepcion = IgualTexto(palabra, "ModificacionRecepcion");
    w_.modo.mModificacionFacturas = IgualTexto(palabra, "ModificacionFacturas");
    w_.modo.mSoloNotasPedidoCD = IgualTexto(palabra, "SoloNotasPedidoCD");
    w_.modo.mRemitoTransferencia = IgualTexto(palabra, "RemitoTransferencia");
    w_.modo.mDevolucionProveedores = IgualTexto(palabra, "DevolucionProveedores");
    // The name is 18 letters long, so left(18) also accepts a word with more text behind it. The
    // variant with a leading E needs 19.
    w_.modo.mDebitosProveedores = IgualTexto(palabra.left(18), "DebitosProveedores");
    if (IgualTexto(palabra.left(19), "EDebitosProveedores")) w_.modo.mDebitosProveedores = true;
    // The sales values are written on each call before the supplier cases replace them, so nothing
    // from an earlier call remains. mTablaCuentas gets no such default: only the two supplier
    // cases set it.
    w_.modo.mCompraVenta = QStringLiteral("V");
    w_.modo.mTablaMotivos = QStringLiteral("V_TA_MotivoVta");
    if (w_.modo.mDevolucionProveedores) {
        w_.modo.mSoloRemitos = true;
        w_.modo.mTablaCuentas = QStringLiteral("VT_Proveedores");
        w_.modo.mCompraVenta = QStringLiteral("C");
        w_.modo.mTablaMotivos = QStringLiteral("V_TA_MotivoCpra");
    }
    if (w_.modo.mDebitosProveedores) {
        // Must be cleared, as ArmaListaTipos tests mSoloRemitos first and would otherwise offer a
        // delivery note and never reach its supplier debit branch.
        w_.modo.mSoloRemitos = false;
        w_.modo.mTablaCuentas = QStringLiteral("VT_Proveedores");
        w_.modo.mCompraVenta = QStringLiteral("C");
        w_.modo.mTablaMotivos = QStringLiteral("V_TA_MotivoCpra");
        w_.Controles().Boton(w_.Controles().TbrCargaCpte, 5)->setToolTip(QStringLiteral("Notas de Credito Pendiente"));
    }
}

// The code travels inside the visible text: caption, thirty blanks, code. CodigoDeEntrada reads
// the last four characters back, so a code may have at most four. ComprobanteAutomaticoInicio
// reads from position 29 instead, which works while the caption has no more than 29 characters.
void ModosVentana::AgregaTipo(const QString& caption, const QString& codigo) {
    w_.Controles().CmbTC->addItem(caption + QString(30, QLatin1Char(' ')) + codigo);
}

// Takes off the last four characters and leaves the rest of the padding: "Factura" with code "FC"
// keeps 28 blanks. A shorter entry raises the invalid argument error, because left() with a
// negative length would return the whole text.
QString ModosVentana::CaptionDeEntrada(const QString& entrada) {
    if (entrada.size() < 4) vb::err::Lanza(vb::err::kArgumentoNoValido);
    return entrada.left(entrada.size() - 4);
}

// For "FC" the last four characters are two blanks and the code, hence the trim. A text shorter
// than four is taken whole, so an empty one gives an empty code and no error.
QString ModosVentana::CodigoDeEntrada(const QString& entrada) { return entrada.right(4).trimmed(); }

// The type returned comes from FNTC, while the save flags come from the finer code of the selected
// entry: "FC-R" and "RM-F" both set mFacturaYRemito. All four flags are rewritten on each call, so
// none survives a change of type; without a combo or a selection they all end false.
QString ModosVentana::TipoGrabar() {
    const QString tc = w_.FNTC();
    const QString entrada = CodigoDeEntrada(w_.Controles().CmbTC ? w_.Controles().CmbTC->currentText() : QString()).toUpper();
    BanderasGrabar& g = w_.grabar;
    g.mFacturaContado = entrada == u"FC-C" || entrada == u"TK";
    g.mCpteElectronico = entrada == u"EFC" || entrada == u"ENC" || entrada == u"END";
    g.mFacturaYRemito = entrada == u"FC-R" || entrada == u"RM-F";
    g.mRemitoTransporte = entrada == u"RM-T";
    return tc;
}

// A type counts as usable when its row in V_TA_CPTE has text in LETRAS. A null value becomes an
// empty string and gives false; the text is not trimmed, so blanks alone would count.
bool ModosVentana::TieneLetras(const QString& codigo) {
    const QVariant letras = gDB().DatosTabla(QStringLiteral("V_TA_CPTE"), codigo, QStringLiteral("LETRAS"),
                                             QStringLiteral("CODIGO"));
    return !letras.toString().isEmpty();
}

// Builds the list in layers: the entries of the mode, then fiscal tickets, then electronic types.
// In the first layer the first matching flag wins, so mSoloRemitos goes ahead of mSoloNotasPedido
// when both are set.
void ModosVentana::ArmaListaTipos() {
    // Each new selection raises the click handler: not while the list is built.
    w_.Controles().CmbTC->blockSignals(true);
    w_.Controles().CmbTC->clear();
    if (w_.modo.mSoloRemitos) {
        if (SI("UsaRemitoTransporte")) AgregaTipo(QStringLiteral("Remito Transporte"), QStringLiteral("RM-T"));
        else AgregaTipo(QStringLiteral("Remito"), QStringLiteral("RM"));
    } else if (w_.modo.mSoloNotasPedido) {
        // Both entries depend on their letters, so this is the one branch that can add nothing;
        // the count check near the end exists for it.
        if (TieneLetras(QStringLiteral("NP"))) AgregaTipo(QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
        if (TieneLetras(QStringLiteral("PR"))) AgregaTipo(QStringLiteral("Presupuesto"), QStringLiteral("PR"));
    } else if (w_.modo.mSoloNotasPedidoCD) {
        AgregaTipo(QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
    } else if (w_.modo.mRemitoTransferencia) {
        // The branch is already chosen at this point, so raising the flag does not alter the entry
        // added in this run.
        w_.modo.mSoloNotasPedidoCD = true;
        AgregaTipo(QStringLiteral("Remito"), QStringLiteral("RM"));
    } else if (w_.modo.mDebitosProveedores) {
        AgregaTipo(QStringLiteral("Debito al Proveedor"), QStringLiteral("ND"));
    } else {
        AgregaTipo(QStringLiteral("Factura"), QStringLiteral("FC"));
        AgregaTipo(QStringLiteral("Factura Contado"), QStringLiteral("FC-C"));
        if (SI("UsaFacturaProformaAnticipo")) AgregaTipo(QStringLiteral("Factura de Anticipo"), QStringLiteral("FC-A"));
        // gMaderera changes only the code behind the caption; TipoGrabar treats both codes alike.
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
        // Shares the code FC with the plain invoice. Codes are therefore not unique, and a search
        // from the top stops at "Factura".
        AgregaTipo(QStringLiteral("Factura por Cuenta y Orden"), QStringLiteral("FC"));
    }
    w_.ajustes.mNoFacturaSinStock = SI("NoFacturaSinStock");
    w_.carga.mOTNoDescargaStock = true;
    // The flag passed here decides the tickets below and is read again by EligeTipoPorDefecto,
    // which therefore has to run after this method.
    CargaImpresorasFiscales(w_.carga.mHayImpresoraFiscal);
    // Order mode is not among the exclusions, so tickets can follow the NP and PR entries there.
    if (!IgualTexto(identidad::NombreArchivoPrograma(), identidad::NombreProyecto()) && w_.carga.mHayImpresoraFiscal &&
        !w_.modo.mSoloRemitos && !w_.modo.mDebitosProveedores && !w_.modo.mRemitoTransferencia) {
        if (TieneLetras(QStringLiteral("TK"))) AgregaTipo(QStringLiteral("Ticket"), QStringLiteral("TK"));
        if (TieneLetras(QStringLiteral("TKFC"))) AgregaTipo(QStringLiteral("Ticket Factura"), QStringLiteral("TKFC"));
    }
    const bool electronica = SI("USAFCELECTRONICA");
    if (electronica && !w_.modo.mSoloRemitos && !w_.modo.mDebitosProveedores && !w_.modo.mRemitoTransferencia && !w_.modo.mSoloNotasPedido) {
        AgregaTipo(QStringLiteral("E-Factura"), QStringLiteral("EFC"));
        AgregaTipo(QStringLiteral("E-Nota de Débito"), QStringLiteral("END"));
        AgregaTipo(QStringLiteral("E-Nota de Crédito"), QStringLiteral("ENC"));
    } else if (electronica && w_.modo.mDebitosProveedores) {
        AgregaTipo(QStringLiteral("E-Nota de Débito"), QStringLiteral("END"));
    }
    // Adding to an empty combo already selects its first entry. Going back to -1 while signals are
    // blocked makes the later selection of 0 a real change, so the handler runs.
    w_.Controles().CmbTC->setCurrentIndex(-1);
    // Unblocked before the count check, so the exception does not leave the combo mute.
    w_.Controles().CmbTC->blockSignals(false);
    // An empty list has no first entry to select: say why instead of the bare runtime error.
    if (w_.Controles().CmbTC->count() == 0)
        throw vb::ErrorVB(380, QStringLiteral("No hay tipos de comprobante para ofrecer: la tabla V_TA_CPTE no tiene "
                                              "letras para NP ni para PR"));
    w_.Controles().CmbTC->setCurrentIndex(0);
}

// Needs the finished list. Without a fiscal printer it prefers the second entry: "Factura Contado"
// in the general list, "Presupuesto" when orders and quotes are both offered. A single entry stays
// selected.
void ModosVentana::EligeTipoPorDefecto() {
    if (w_.carga.mHayImpresoraFiscal && !w_.modo.mSoloRemitos && !w_.modo.mRemitoTransferencia) {
        // Both positions start at 0, so a ticket type that is not in the list falls back to the
        // first entry.
        int tk = 0, tkfc = 0;
        for (int i = 0; i < w_.Controles().CmbTC->count(); ++i) {
            const QString codigo = CodigoDeEntrada(w_.Controles().CmbTC->itemText(i));
            if (IgualTexto(codigo, QStringLiteral("TK"))) tk = i;
            if (IgualTexto(codigo, QStringLiteral("TKFC"))) tkfc = i;
        }
        w_.Controles().CmbTC->setCurrentIndex(TieneLetras(QStringLiteral("TK")) ? tk : tkfc);
    } else {
        w_.Controles().CmbTC->setCurrentIndex(w_.Controles().CmbTC->count() >= 2 ? 1 : 0);
    }
}

// Later tests overwrite earlier titles, so the order is the priority: delivery trip notes over
// supplier debits, these over supplier returns, and all of them over the modification title.
void ModosVentana::AplicaCaptionModo() {
    if (esModificacionCpte_ || w_.modo.mModificacionPedidos)
        w_.setWindowTitle(QStringLiteral("Modificacion - Consulta - Comprobantes de Ventas"));
    else w_.setWindowTitle(QStringLiteral("Carga de Comprobantes de Ventas"));
    if (w_.modo.mDevolucionProveedores) w_.setWindowTitle(QStringLiteral("Carga de Comprobantes DEVOLUCION A PROVEEDORES"));
    if (w_.modo.mDebitosProveedores) w_.setWindowTitle(QStringLiteral("Carga de Comprobantes - DEBITOS A PROVEEDORES"));
    if (w_.modo.mRemitosReparto) w_.setWindowTitle(QStringLiteral("Carga de Comprobantes - REMITOS PARA REPARTO"));
}

// Acts only when the whole word equals one of the five; a word with data behind it, such as
// "FP|1", matches none. The list is then reduced to that type and the combo locked.
void ModosVentana::ModosUnTipo() {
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
        // Kept quiet while clearing and adding, so the change signal goes out only for the final
        // selection.
        w_.Controles().CmbTC->blockSignals(true);
        w_.Controles().CmbTC->clear();
        // The caption needs UTF-8 because of the accent in "Recepción"; the codes are plain ASCII.
        AgregaTipo(QString::fromUtf8(t.caption), QString::fromLatin1(t.codigo));
        w_.Controles().CmbTC->setCurrentIndex(-1);
        w_.Controles().CmbTC->blockSignals(false);
        w_.Controles().CmbTC->setCurrentIndex(0);
        w_.Controles().CmbTC->setEnabled(false);
    }
}
