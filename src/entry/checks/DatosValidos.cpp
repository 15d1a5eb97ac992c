/*
 * Walks a whole document before it is saved and gathers the verdict in HayError. DatosValidos runs
 * the walk inside an edit batch and turns an exception into a refusal, while Chequeo does the
 * steps: header boxes, article lines, other concepts, line limit, number and letter, total. A
 * refused header box skips the lines, yet the number, letter and total are still checked, so one
 * run can show several boxes. The line rules work on the grid's current row, and Revalidando tells
 * the field checks that they are being called from this walk.
 */
#include "entry/checks/DatosValidos.h"

#include <QColor>
#include <optional>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/Sesion.h"
#include "entry/checks/CeldasNumericas.h"
#include "entry/document/VentanaValidacion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModFormatos.h"
#include "routines/ModGrillas.h"
#include "sesion/Auditoria.h"

namespace {

const QString kAviso = QStringLiteral("Aviso al Operador!");

Currency Moneda(const FlexGrid& g, int f, int c) { return Utilidades::ValorMoneda(g.TextMatrix(f, c)); }

bool Tipo(const QString& tc, std::initializer_list<const char*> tipos) {
    for (const char* t : tipos)
        if (IgualTexto(tc, QString::fromLatin1(t))) return true;
    return false;
}

// One check of one document, built, run through Revisa and dropped. It keeps references to the
// window and the document data, so both must outlive it. Pasos fills the condition, the lot
// setting and the type before the steps that read them.
class Chequeo {
public:
    Chequeo(VentanaValidacion& v, DocumentoValidacion& d) : v_(v), d_(d) {}
    // The whole walk; true when the document passed.
    bool Revisa();

private:
    void Pasos();
    EstadoValidacion& st() { return v_.Estado(); }
    // Every step takes the totals from here, so the guards that put off the totalling and the
    // final test of the total act on the same object.
    clsTotales& Totales() { return d_.Totales ? *d_.Totales : st().Articulo.Totales(); }
    bool ValidaCaja(CampoEntrada& c) { return d_.ValidaCaja ? d_.ValidaCaja(c) : v_.ValidaCampo(c); }
    bool ValidaCelda(int columna, const QString& texto);
    void PasoEncabezado();
    void PasoLineas();
    // The header every line's call reads, read once for the line pass.
    void LeeEncabezado();
    void MarcaStock(FlexGrid& g);
    bool FilasArticulos(FlexGrid& g);
    void OrigenLotes(FlexGrid& g);
    bool MarkUp(FlexGrid& g);
    void IvaOtrosConceptos();
    void LimiteLineas();
    void NumeroYLetra();
    void Total();

    VentanaValidacion& v_;
    DocumentoValidacion& d_;
    // The customer's VAT condition as it stood before the header walk; it helps to choose the
    // letter for the other concepts.
    QString condicionCliente_;
    bool origenLote_ = false;
    // The document type, empty until the header walk has ended.
    QString tc_;
    // Empty until LeeEncabezado succeeds, and ValidaCelda chooses its route by that.
    std::optional<EncabezadoDelChequeo> encabezado_;
};

// Checks one value of the current article row, which the caller must have selected. The window's
// own cell check wins if it was given. Otherwise the value travels in a memory field: with the
// header already read it goes to ValidaLinea, then ValidaCaja, then the window's validation,
// whichever is available first; without the header it goes through ValidaCaja.
bool Chequeo::ValidaCelda(int columna, const QString& texto) {
    FlexGrid* g = d_.MSFlexGrid2;
    g->SetCol(columna);
    if (d_.ValidaCeldaArticulo) return d_.ValidaCeldaArticulo(columna, texto);
    // The line's value as the article editor would hold it in that cell; the editor stays put.
    CampoMemoria celda = CampoDeCelda(QStringLiteral("txtEdit2"), columna, texto);
    if (!encabezado_) return ValidaCaja(celda);
    if (d_.ValidaLinea) return d_.ValidaLinea(celda, *encabezado_);
    if (d_.ValidaCaja) return d_.ValidaCaja(celda);
    return v_.ValidaCampo(celda, &*encabezado_);
}

void Chequeo::LeeEncabezado() {
    // Emptied first, so a failed read cannot leave an older header in use.
    encabezado_.reset();
    try {
        encabezado_ = v_.LeeEncabezado();
    } catch (const vb::ErrorVB&) {
        // A box missing: each line's call reads the header and answers for it, as before.
    }
}

// Walks the boxes in list order and stops at the first refusal. A field for which the window has
// no box is skipped. Revalidando is raised and lowered around each box, so it is clear between
// boxes.
void Chequeo::PasoEncabezado() {
    for (const QString& campo : CamposEncabezadoEnOrden()) {
        CampoEntrada* caja = v_.Caja(campo);
        if (!caja) continue;
        st().Revalidando = true;
        // CUENTA comes earlier in the list, so the account has already passed when its province is
        // looked up. A province already in the box is kept, and this branch never refuses the
        // document.
        if (IgualTexto(campo, QStringLiteral("IDPROVINCIA"))) {
            // Filled from the customer's additional data instead of validated.
            if (caja->Text().isEmpty())
                caja->SetText(Utilidades::ValorCampoTexto(gDB().DatosTabla(QStringLiteral("ma_cuentasadic"), v_.TextoCaja(QStringLiteral("cuenta")),
                                                                           QStringLiteral("provincia"), QStringLiteral("Codigo"), 8,
                                                                           QString(), true, false)));
        } else if (!ValidaCaja(*caja)) {
            d_.HayError = true;
        }
        st().Revalidando = false;
        if (d_.HayError) return;
    }
}

// Paints the whole row red where the stock is below the quantity: stock 3 against quantity 5 is
// painted, 5 against 5 is not. It only marks and leaves HayError alone, and it leaves the last row
// current, so the row walk after it has to select its own.
void Chequeo::MarcaStock(FlexGrid& g) {
    if (!d_.NoFacturaSinStock) return;
    if (!Tipo(tc_, {"FP", "FC", "ND", "TK", "TKFC"})) return;
    for (int f = 0; f < g.Rows(); ++f) {
        g.SetRow(f);
        if (Moneda(g, f, ColArt::StockDisponible) < Moneda(g, f, ColArt::Cantidad))
            for (int c = 0; c < g.Cols(); ++c) g.SetCellBackColor(f, c, QColor(255, 0, 0));
    }
}

// Adds to the other concepts one line of origin text for each lot of the current article row that
// has a dispatch with an origin.
void Chequeo::OrigenLotes(FlexGrid& g) {
    FlexGrid* otros = d_.MSFlexGrid3;
    if (!otros) return;
    const int f = g.Row();
    ClsCmnCptes cptes;
    QString resto = LotesReales(cptes, g.TextMatrix(f, ColArt::NroLote), g.TextMatrix(f, ColArt::NroSerie));
    // Takes one lot off the front at each turn: "A;B;" yields A, then B, and the empty remainder
    // ends the loop. An empty piece between two separators is passed over.
    while (!resto.trimmed().isEmpty()) {
        QString lote;
        const qsizetype p = resto.indexOf(QLatin1Char(';'));
        if (p >= 0) {
            lote = resto.left(p);
            resto = resto.mid(p + 1);
        } else {
            lote = resto;
            resto.clear();
        }
        if (lote.trimmed().isEmpty()) continue;
        DB_Dll& db = gDB();
        QString sql = QStringLiteral("Select * from stk_despachos where NroLote = ") + db.SQLValue(lote) +
                      QStringLiteral(" AND (NOT IDORIGEN IS NULL)");
        Recordset rs;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (rs.Eof()) continue;
        const QString origen = rs.Texto(QStringLiteral("NroLote")) + QStringLiteral(" Ent.") + rs.Texto(QStringLiteral("fecha")) +
                               QStringLiteral(" Ad. ") + rs.Texto(QStringLiteral("ControladoPor")) + QStringLiteral(" Orig. ") +
                               rs.Texto(QStringLiteral("Descripcion"));
        int fila = 0;
        // An origin reported as already listed is not added, so checking the same document again
        // does not pile up repeated lines.
        if (cptes.OtrosConceptosRepetidos(*otros, origen, -1, fila)) continue;
        // Into the empty entry row, and a new entry row after it.
        otros->SetTextMatrix(otros->Rows() - 1, ColOtro::Detalle, origen);
        otros->SetRows(otros->Rows() + 1);
    }
}

// Compares the current row's real mark-up with its family's base. Below the base, FC and RM are
// refused, NP is flagged as blocked but goes on, and other types only get a mark or a notice. The
// answer is false when HayError is set, which ends the row walk.
bool Chequeo::MarkUp(FlexGrid& g) {
    const bool aplica = (Tipo(tc_, {"NP", "FC", "ND", "RM", "FP"}) && gPideClaveMarkUpBase && !v_.Estado().modo.mSoloNotasPedidoCD) ||
                        d_.MarkUpBase;
    if (!aplica) return true;
    const int f = g.Row();
    const Currency base = Moneda(g, f, ColArt::MarkUpFamilia);
    if (base <= Currency{}) return true;
    const double costo = Moneda(g, f, ColArt::Costo).ToDouble();
    const double precio = Moneda(g, f, ColArt::PrecioSinIVA).ToDouble();
    // Without both a cost and a price there is nothing to divide, and the mark-up counts as 100.
    // Otherwise, a cost of 100, a price of 130 and a discount amount of 10 give (120 / 100 - 1) *
    // 100 = 20, which is below a base of 25.
    double real = 100;
    if (costo > 0 && precio > 0) real = ((precio - Moneda(g, f, ColArt::ImporteDescuento).ToDouble()) / costo - 1) * 100;
    const Currency markUp = Utilidades::ValorMoneda(vb::CStr(real));
    if (markUp >= base) return true;
    const bool refusa = Tipo(tc_, {"FC", "RM"});
    if (refusa) d_.HayError = true;
    else if (Tipo(tc_, {"NP"})) d_.BloqueadoPorMarkUp = true;
    QString mensaje = QStringLiteral("Articulo: ") + g.TextMatrix(f, ColArt::Codigo).trimmed() + QStringLiteral(" ") +
                      g.TextMatrix(f, ColArt::Descripcion).trimmed() + QStringLiteral("\r\n") +
                      QStringLiteral("El Mark UP Real informado (") + vb::CStr(markUp) +
                      QStringLiteral("%) esta por debajo del Mark Up base informado para la familia del producto! (") +
                      g.TextMatrix(f, ColArt::MarkUpFamilia) + QStringLiteral("%)");
    // Tested before the setting, so a blocked order gets the approval notice and not the "01"
    // error code. For the other types under that setting the code is written, and only a refused
    // one also shows a box.
    if (d_.BloqueadoPorMarkUp) {
        mensaje += QStringLiteral("\r\n\r\nEL COMPROBANTE QUEDARA BLOQUEADO HASTA SU APROBACION!");
        dlg::MsgBox(mensaje, dlg::vbInformation | dlg::vbOKOnly, kAviso);
    } else if (gPideClaveMarkUpBase) {
        g.SetTextMatrix(f, ColArt::CodError, QStringLiteral("01"));
        // A refused document says why: no silent refusal.
        if (refusa) dlg::MsgBox(mensaje, dlg::vbInformation | dlg::vbOKOnly, kAviso);
    } else {
        dlg::MsgBox(mensaje, dlg::vbInformation | dlg::vbOKOnly, kAviso);
    }
    return !d_.HayError;
}

// Checks the article rows from row 1 down and stops at the first row that fails. The unit comes
// before the quantity, and the mark-up after both, because it reads the discount amount that the
// line's totalling leaves.
bool Chequeo::FilasArticulos(FlexGrid& g) {
    d_.CantidadesModificadas = false;
    for (int f = 1; f < g.Rows(); ++f) {
        g.SetRow(f);
        g.SetCol(ColArt::Cantidad);
        // The two cells are compared as text, so "5" and "5,00" count as modified. The test comes
        // before the skip of rows without a code, so those count too, while rows after a refusal
        // are not reached.
        if (g.TextMatrix(f, ColArt::RestoPorAplicar).compare(g.TextMatrix(f, ColArt::Cantidad), Qt::CaseInsensitive) != 0)
            d_.CantidadesModificadas = true;
        if (g.TextMatrix(f, ColArt::Codigo).isEmpty()) continue;
        // A cell the editor never filled would otherwise read as zero or as its leading digits.
        if (const QString invalida = celdas::CeldaInvalida(g, f); !invalida.isEmpty()) {
            dlg::MsgBox(invalida, dlg::vbInformation | dlg::vbOKOnly, kAviso);
            d_.HayError = true;
            return false;
        }
        // A row with a code but no quantity is left out of the remaining checks.
        if (Moneda(g, f, ColArt::Cantidad) == Currency{}) continue;
        {
            // The unit's and the quantity's checks each total the line: it is worked out once,
            // when both have run, before the mark-up reads its discount.
            clsTotales::LineaAlFinal unaVez(Totales(), &g, f);
            if (!ValidaCelda(ColArt::Unidad, g.TextMatrix(f, ColArt::Unidad).trimmed())) d_.HayError = true;
            if (d_.HayError) return false;
            // A refused quantity is acted on at the foot of the loop at the latest, so the lot
            // origins of that row are still looked up.
            if (!ValidaCelda(ColArt::Cantidad, vb::CStr(Moneda(g, f, ColArt::Cantidad)))) d_.HayError = true;
        }
        if (origenLote_) OrigenLotes(g);
        if (!MarkUp(g)) return false;
        const Currency descuento = Moneda(g, f, ColArt::PorcDto);
        if (descuento > Currency{} && !ValidaCelda(ColArt::PorcDto, vb::CStr(descuento))) d_.HayError = true;
        if (d_.HayError) return false;
    }
    return true;
}

// Brings the amount with VAT of each other concept into line with its net amount. Where the two
// already differ, a line that is not exempt is taken as worked out and left alone: net 100 in both
// cells at a rate of 21 becomes 121, and a second check does not add the VAT again.
void Chequeo::IvaOtrosConceptos() {
    FlexGrid* g = d_.MSFlexGrid3;
    if (!g) return;
    const QString letra = ObtieneLetraComprobante(d_.CondIvaEmpresa, condicionCliente_);
    for (int f = 1; f < g->Rows(); ++f) {
        const Currency sinIva = Moneda(*g, f, ColOtro::ImporteSinIVA);
        const bool iguales = sinIva == Moneda(*g, f, ColOtro::Importe);
        // Under an exemption a positive net amount is simply copied over. A zero or negative one
        // is recalculated by letter, and only while both cells are equal.
        if (d_.ChkOtrosExentos != 0) {
            if (sinIva > Currency{})
                g->SetTextMatrix(f, ColOtro::Importe, g->TextMatrix(f, ColOtro::ImporteSinIVA));
            else if (iguales)
                g->SetTextMatrix(f, ColOtro::Importe,
                                 vb::CStr(Totales().ImporteConIvaSegunLetra(sinIva, letra, false, d_.ChkOtrosExentos == 1, 0)));
        } else if (iguales) {
            // A withholding line carries no VAT, so its net amount is copied as it is.
            if (g->TextMatrix(f, ColOtro::EsRetencion) == u"-1")
                g->SetTextMatrix(f, ColOtro::Importe, g->TextMatrix(f, ColOtro::ImporteSinIVA));
            else
                g->SetTextMatrix(f, ColOtro::Importe, FmtMoneda(vb::CStr(Totales().ImporteConIva(sinIva, d_.PorcIva)), -1, false, 0));
        }
    }
}

void Chequeo::PasoLineas() {
    // Still set on return; Revisa clears it once the grids have been released.
    st().Revalidando = true;
    if (FlexGrid* g = d_.MSFlexGrid2) {
        MarcaStock(*g);
        // Read after the header walk has passed and before the first row, so all the rows are
        // checked against the same header.
        LeeEncabezado();
        // Each line's check totals the document: the walk does it once, when it ends.
        clsTotales::TotalAlFinal unaVez(Totales());
        FilasArticulos(*g);
        // Closed by hand, before the scope ends, so that the label takes the total when the
        // closing reports one.
        if (unaVez.Cierra()) st().Articulo.LblTotal = vb::CStr(Totales().mTotal);
    }
    // Runs even when an article row was refused, so the other concepts are brought up to date in
    // either case.
    IvaOtrosConceptos();
}

// Left out when the document is already refused, and for invoices of the type named here, which
// have no line limit.
void Chequeo::LimiteLineas() {
    if (d_.TextoTipo.contains(QStringLiteral("Factura por Cuenta y Orden"), Qt::CaseInsensitive) || d_.HayError) return;
    int limite = 0, usadas = 0;
    if (ClsCmnCptes().ValidaCantidadLineasCpte(tc_, v_.TextoCaja(QStringLiteral("LETRA")).trimmed(), d_.MSFlexGrid1, d_.MSFlexGrid2,
                                               d_.MSFlexGrid3, limite, usadas, 0, d_.LineasAnteriores != 0))
        return;
    dlg::MsgBox(QStringLiteral("La Cantidad de Lineas del Comprobante ( ") + QString::number(usadas) +
                    QStringLiteral(") Supera a las autorizadas desde la Asignación de Comprobantes( ") + QString::number(limite) +
                    QStringLiteral(")"),
                dlg::vbCritical | dlg::vbOKOnly, QStringLiteral("Aviso al Operador"));
    d_.HayError = true;
}

// Pads the branch to four digits and the number to eight, as 3 to 0003 and 125 to 00000125, and
// writes both back even when something is missing. The two tests are independent, so a document
// lacking number and letter shows both boxes.
void Chequeo::NumeroYLetra() {
    const QString sucursal = RellenoNumerico(v_.TextoCaja(QStringLiteral("SUCURSAL")), "0000");
    const QString numero = RellenoNumerico(v_.TextoCaja(QStringLiteral("NUMERO")), "00000000");
    const QString letra = v_.TextoCaja(QStringLiteral("LETRA")).trimmed();
    if (vb::Val(numero) == 0) {
        dlg::MsgBox(QStringLiteral("Debe informar el numero del Comprobante!"), dlg::vbInformation | dlg::vbOKOnly,
                    QStringLiteral("Atención"));
        d_.HayError = true;
    }
    if (letra.isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe informar la Letra del Comprobante!"), dlg::vbInformation | dlg::vbOKOnly,
                    QStringLiteral("Atención"));
        d_.HayError = true;
    }
    v_.FijaCaja(QStringLiteral("SUCURSAL"), sucursal);
    v_.FijaCaja(QStringLiteral("NUMERO"), numero);
}

void Chequeo::Total() {
    // Zero is accepted, and RM may total below zero.
    if (Totales().mTotal < Currency{} && !IgualTexto(tc_, QStringLiteral("RM"))) {
        dlg::MsgBox(QStringLiteral("El total del comprobante no puede ser inferior a 0"), dlg::vbInformation | dlg::vbOKOnly, kAviso);
        d_.HayError = true;
    }
}

bool Chequeo::Revisa() {
    {
        // The rules read each line by making it current; the editor stays where it was and
        // comes once, at the end, to the cell the walks left current.
        const FlexGrid::Recorrido tareas(d_.MSFlexGrid1), articulos(d_.MSFlexGrid2), otros(d_.MSFlexGrid3);
        Pasos();
        // It arrives as it arrived at every line of the walk: without the display work.
        st().Revalidando = true;
    }
    st().Revalidando = false;
    return !d_.HayError;
}

void Chequeo::Pasos() {
    condicionCliente_ = v_.TextoCaja(QStringLiteral("CONDICIONIVA")).trimmed();
    if (!d_.Viaje.isEmpty() && d_.DesactivaReparto) d_.DesactivaReparto();
    // Both flags live beyond this run, so they are cleared before any step can set them again.
    d_.HayError = false;
    d_.BloqueadoPorMarkUp = false;
    origenLote_ = EsSI(Cfg(QStringLiteral("IMPRIMEORIGENLOTE")).trimmed());
    // A line that cannot be read stops here, in one box: the header's checks would total it and
    // the line's would not read its price. A blank quantity is the save's to refuse.
    if (const QString invalida = celdas::PrimeraCeldaMala(d_.MSFlexGrid2, false); !invalida.isEmpty()) {
        dlg::MsgBox(invalida, dlg::vbInformation | dlg::vbOKOnly, kAviso);
        d_.HayError = true;
        return;
    }
    PasoEncabezado();
    // Read after the header walk, so the line steps use the type as that walk left it.
    tc_ = v_.FNTC().trimmed();
    // Asked only while nothing has been refused. A yes lets the document go on with empty grids, a
    // no refuses it.
    if (!d_.HayError && !HayLineasEnGrillas(d_.MSFlexGrid1, d_.MSFlexGrid2, d_.MSFlexGrid3) &&
        dlg::MsgBox(QStringLiteral("Atención!!!, no se han informado datos en el detalle del Comprobante, ¿Es esto Correcto?"),
                    dlg::vbYesNo | dlg::vbQuestion, QStringLiteral("Aviso al Operador!!!")) == dlg::vbNo)
        d_.HayError = true;
    if (!d_.HayError) PasoLineas();
    LimiteLineas();
    NumeroYLetra();
    Total();
}

}  // namespace

// The order is part of the check: the walk stops at the first refusal, and IDPROVINCIA needs the
// account that CUENTA has checked. The list is built once and shared, and may name fields that a
// given window lacks.
const QStringList& CamposEncabezadoEnOrden() {
    static const QStringList campos = {
        QStringLiteral("CUENTA"),         QStringLiteral("DOMICILIO"),        QStringLiteral("LOCALIDAD"),
        QStringLiteral("CODIGOPOSTAL"),   QStringLiteral("IDPROVINCIA"),      QStringLiteral("DOCUMENTOTIPO"),
        QStringLiteral("DOCUMENTONUMERO"), QStringLiteral("SUCURSAL"),        QStringLiteral("NUMERO"),
        QStringLiteral("LETRA"),          QStringLiteral("Fecha"),            QStringLiteral("AP_SUCURSAL"),
        QStringLiteral("AP_NUMERO"),      QStringLiteral("AP_LETRA"),         QStringLiteral("IDCOND_CPRA_VTA"),
        QStringLiteral("CLASEPR"),        QStringLiteral("CONDICIONIVA"),     QStringLiteral("TELEFONO"),
        QStringLiteral("Nombre"),         QStringLiteral("IdMotivoVta"),      QStringLiteral("IdVendedor"),
        QStringLiteral("IDLISTA"),        QStringLiteral("Devoluciones"),     QStringLiteral("CONCEPTO"),
        QStringLiteral("PorcRecargo"),    QStringLiteral("IDDEPOSITO"),       QStringLiteral("NroComprobanteAsociado"),
        QStringLiteral("CodigoImputacion"), QStringLiteral("RETIVA_IdRetencion"), QStringLiteral("RETIBR_IdRetencion"),
        QStringLiteral("SucursalCuenta"), QStringLiteral("ADICIONALDMD"),     QStringLiteral("recomendado_por"),
    };
    return campos;
}

bool DatosValidos(VentanaValidacion& v, DocumentoValidacion& d) {
    // The walk records the entry again for each line it checks: those rewrites go to the
    // database together, in one transaction, when the check ends.
    const LoteEdicion edicion;
    try {
        return Chequeo(v, d).Revisa();
    } catch (const ExcepcionBD&) {
    } catch (const vb::ErrorVB&) {
    } catch (const std::exception&) {
    }
    // Cleared here too, so later field checks do not run as a revalidation.
    v.Estado().Revalidando = false;
    // An exception can break the walk before anything was refused, so the flag is set here to
    // agree with the false returned.
    d.HayError = true;
    dlg::MsgBox(QStringLiteral("Error en DatosValidos"), dlg::vbOKOnly);
    return false;
}
