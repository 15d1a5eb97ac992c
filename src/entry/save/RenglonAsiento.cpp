// One ledger row of the save (MV_ASIENTOS), the stop exit of the ledger sections, and the
// receipt's application and rounding adjustment the ledger sections write with it.
#include "entry/save/RenglonAsiento.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/records/ActualizaDetalleComprobante.h"
#include "entry/records/Registros.h"
#include "entry/document/FuenteGrabacion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"
#include "routines/ModSentenciasSQL.h"
#include "stock/ClsCmnStock.h"

namespace {

QString Texto(const QString& v) { return gDB().SQLValue(v); }
// An invalid date becomes the bare word Null, so callers need not test the date before adding its
// column.
QString Fecha(const QDate& d) { return d.isValid() ? gDB().SQLValue(d) : QStringLiteral("Null"); }
QString Dinero(const Currency& c) { return c.ToString(); }
// A rate text of the totals object as a number literal.
QString Numero(const QString& texto) { return gDB().SQLValue(texto, QStringLiteral("@")); }
QString Ajusta4(const QString& v) { return Utilidades::AjustaLargo(v.trimmed(), 4); }

}  // namespace

SeccionesAsiento::SeccionesAsiento(FuenteGrabacion& ventana, clsTotales& totales, ValoresDocumento& valores,
                                   ListaDeSentencias& lista, ContextoNumeracion& numeracion, ClsCmnStock* stock)
    : ventana_(ventana), totales_(totales), v_(valores), lista_(lista), numeracion_(numeracion) {
    // With no stock object given, the section builds its own pair. stockPropio_ is built on
    // cptesPropio_ and is declared after it, so it is destroyed first. A stock object passed in
    // must outlive this one, because the lambda below keeps its pointer.
    if (!stock) {
        cptesPropio_ = std::make_unique<ClsCmnCptes>();
        stockPropio_ = std::make_unique<ClsCmnStock>(*cptesPropio_);
        stock = stockPropio_.get();
    }
    // The default gives an empty list instead of leaving the function unset, since calling an
    // empty std::function throws.
    GeneraAsientoStock = [] { return QStringList(); };
    ObtieneSignoComprobante = [this, stock](const QString& TC) {
        // The mode is copied at each call, so the sign follows the window's present mode, not the
        // one it had at construction.
        stock->DebitoProveedor = ventana_.Estado().modo.mDebitosProveedores;
        return stock->ObtieneSignoComprobante(TC, true);
    };
    // The receipt's header row: the document's builder, leaving out what the document's own
    // call wrote already.
    ActualizaDetalleComprobante = [this](ListaDeSentencias& l, const QString& TC, const QString& SucNroLetra) {
        ::ActualizaDetalleComprobante(ventana_, l, TC, SucNroLetra, v_.CondIVA, v_.CondVta, v_.AP_SucNroLetra, v_.AP_TC,
                                      v_.Cotiza, v_.DescargaStock, ventana_.Estado().EnComodato(), true);
    };
}

// Defined here, where both stock classes are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
SeccionesAsiento::~SeccionesAsiento() = default;

void SeccionesAsiento::SalidaPorError() {
    // The box depends on the message and its flag, but the error flag below is set either way, so
    // a stop whose box was already shown still counts as an error.
    if (MuestraMensajeError && !MensajeError.isEmpty())
        dlg::MsgBox(MensajeError, dlg::vbCritical, QStringLiteral("Atención!!!"));
    ventana_.Estado().mHayError = true;
}

// Returns false in every case, so a failing step can store its message and stop with a single
// "return Para(...)". It shows nothing itself: SalidaPorError does that later.
bool SeccionesAsiento::Para(const QString& mensaje) {
    MensajeError = mensaje;
    MuestraMensajeError = true;
    return false;
}

int SeccionesAsiento::Mes() const {
    const QDateTime f = vb::CDate(ventana_.Campo(QStringLiteral("FECHA")));
    if (!f.isValid()) throw vb::ErrorVB(13, QStringLiteral("No coinciden los tipos"));
    return f.date().month();
}

FlexGrid* SeccionesAsiento::GrillaPagos() const {
    VentanaTotales* t = totales_.FrmMvVTotales();
    return t ? t->GrillaMediosPago() : nullptr;
}

// Builds the row from the Ast fields and leaves nearly all of them as they were. A caller that set
// bank or card values for one row must clear AstIdBanco and AstConTarjeta before a row without
// them.
void SeccionesAsiento::AgregaRenglonAsiento() {
    // Leaving here uses up neither a sequence number nor the header columns. With AstSecuencia at
    // 0 and amounts 100, 0 and 21, the rows written get 1 and 2. Negative amounts do pass.
    if (AstImporte == Currency() || AstCuenta.trimmed().isEmpty()) return;
    // The date is read once: its text would otherwise be read by each engine its own way.
    const QDateTime fechaHora = vb::CDate(ventana_.Campo(QStringLiteral("FECHA")));
    if (!fechaHora.isValid()) throw vb::ErrorVB(13, QStringLiteral("No coinciden los tipos"));
    const QDate fecha = fechaHora.date();
    ++AstSecuencia;

    // This list is shared by the whole program, so nothing called before ArmaValuesSQL may refill
    // it.
    QList<CampoSQL>& c = gCamposSQL;
    c.clear();
    auto campo = [&c](const char* nombre, const QString& valor) { c.append({QString::fromLatin1(nombre), valor}); };
    campo("Fecha", Fecha(fecha));
    campo("FechaSubDiario", Fecha(fecha));
    campo("Mes_Operativo", Texto(QString::number(fecha.month())));
    // The cast keeps the number in plain digits: QString::number on the double 1234567 would give
    // 1.23457e+06.
    campo("[NUMERO ASIENTO]", QString::number(static_cast<long long>(AstNroAsiento)));
    campo("Cuenta", Texto(AstCuenta));
    campo("SucursalCuenta", QString::number(static_cast<long long>(vb::Val(AstSucursalCuenta))));
    campo("Secuencia", QString::number(AstSecuencia));
    // The document's total, repeated on each row; the row's own amount goes in Importe.
    campo("CabImporte", Dinero(totales_.mTotal));
    campo("[Debe-Haber]", Texto(AstDebeHaber));
    campo("Importe", Dinero(AstImporte));
    campo("Periodo", Texto(AstPeriodo));
    campo("TC", Texto(AstTC));
    campo("Sucursal", Texto(AstSucursal));
    campo("Numero", Texto(AstNroCpte));
    campo("Letra", Texto(AstLetra));
    campo("Tipo_Reg", Texto(TipoRegCont));
    // The text is cut to 200 characters before the quotes are removed, so the result can be
    // shorter but never longer.
    AstDetalle = Utilidades::QuitaCaracteres(ventana_.Campo(QStringLiteral("CONCEPTO")).trimmed().left(200),
                                             QStringLiteral("'"));
    campo("Detalle", Texto(AstDetalle));
    campo("Moneda", Texto(Utilidades::AjustaLargo(v_.MonedaCpte, 4)));
    campo("cotizacion", Dinero(v_.Cotiza));
    const QString vendedor = ventana_.Campo(QStringLiteral("IdVendedor")).trimmed();
    campo("IdVendedor", vendedor.isEmpty() ? QStringLiteral("Null") : Texto(Ajusta4(vendedor)));
    campo("IdMotivo", Texto(Ajusta4(v_.MotivoVta)));

    // The first row written carries the customer and the VAT book amounts for the whole entry.
    // With a total of 121 over three rows, LIVA_TOTAL appears once and a sum over the rows counts
    // it once. The caller must put the flag back to false before the next entry, or that entry
    // gets none of these columns.
    if (!AstCabInformada) {
        AstCabInformada = true;
        campo("CabCuenta", Texto(ventana_.Campo(QStringLiteral("CUENTA")).trimmed()));
        campo("CabNombre", Texto(ventana_.Campo(QStringLiteral("NOMBRE")).trimmed()));
        campo("CabCuit", Texto(ventana_.Campo(QStringLiteral("DOCUMENTONUMERO")).trimmed()));
        campo("CabCondIVA", Texto(Ajusta4(ventana_.Campo(QStringLiteral("CONDICIONIVA")))));
        campo("LIVA_TIPO", ventana_.Estado().modo.mDebitosProveedores ? QStringLiteral("'Compras'") : QStringLiteral("'Ventas'"));
        // The sign is asked for each signed column, as the book's sign may come from the database.
        auto firmado = [&](const char* nombre, const Currency& importe) {
            // For a sign of -1, an amount of 121 is written as -121.
            campo(nombre, Dinero(importe.Por(Currency::DesdeEntero(ObtieneSignoComprobante(v_.TC)))));
        };
        firmado("LIVA_TOTAL", totales_.mTotal);
        firmado("LIVA_IMPNETOGRAV", totales_.mNetoGravado);
        firmado("LIVA_IMPNETONGRAV", totales_.mNetoNoGravado);
        firmado("LIVA_IMPIVA", totales_.mImporteIVA);
        firmado("LIVA_IMPIVAREC", totales_.mImporteIVARec);
        firmado("LIVA_IMPIVA2", totales_.mImporteIVA2);
        firmado("LIVA_IMPIVA3", totales_.mImporteIVA3);
        firmado("LIVA_EXENTO", totales_.mImpuestoInterno);
        firmado("LIVA_ITC", totales_.mImpuestoITC);
        campo("LIVA_RET_GANANCIAS", QStringLiteral("0"));
        firmado("LIVA_RET_IBTOS", totales_.mPercepcionIBrutos);
        firmado("LIVA_RET_PERC", totales_.mPercepcionIVA);
        // Rates take no sign: a document that counts negative reverses its amounts, not its
        // percentages.
        campo("LIVA_ALICIVA", Numero(totales_.mAlicIVA));
        campo("LIVA_ALICIVAREC", Numero(totales_.mAlicIVARec));
        campo("LIVA_ALICIVA2", Numero(totales_.mAlicIVA2));
        campo("LIVA_ALICIVA3", Numero(totales_.mAlicIVA3));
    }

    // Both branches write Vencimiento, and only one runs, because an INSERT may not name a column
    // twice. A bank row brings its own due date; other rows take the one in the window's label, or
    // Null when that text is no date.
    if (!AstIdBanco.trimmed().isEmpty()) {
        campo("IdBanco", Texto(Utilidades::AjustaLargo(AstIdBanco, 4)));
        campo("NroComprobanteBancario", Texto(Utilidades::AjustaLargo(AstNroCpteBancario)));
        campo("Clearing", QString::number(AstClearing));
        campo("ChPropio", AstChPropio ? QStringLiteral("1") : QStringLiteral("0"));
        campo("Vencimiento", Fecha(AstVencimiento));
        campo("CuentaOrigen", Texto(v_.Cuenta));
    } else {
        const QString etiqueta = ventana_.LblDescVencimiento();
        campo("Vencimiento", vb::IsDate(etiqueta) ? Fecha(vb::CDate(etiqueta).date()) : QStringLiteral("Null"));
    }

    if (AstConTarjeta) {
        campo("TJ_NroSocio", Texto(AstTjNroSocio.trimmed()));
        campo("TJ_NroCupon", Texto(AstTjNroCupon.trimmed()));
        // The instalments are a number: typed text never reaches the statement bare.
        campo("TJ_Cuotas", QString::number(static_cast<long long>(vb::Val(AstTjCuotas))));
        campo("TJ_Autorizo", Texto(AstTjAutorizo));
        campo("TJ_Observaciones", Texto(AstTjObservaciones));
    }

    const QString usuario = gUsuarioLogeado.trimmed();
    campo("USUARIO_LOGEADO", usuario.isEmpty() ? QStringLiteral("NULL") : Texto(Utilidades::AjustaLargo(usuario, 50)));
    const QString caja = gCaja.trimmed();
    campo("IdCajas", caja.isEmpty() ? QStringLiteral("NULL") : Texto(Utilidades::AjustaLargo(caja, 4)));
    // The text Null goes in bare, so the column gets a real SQL Null and not a four-letter word.
    campo("Unegocio", IgualTexto(gUnegocio, QStringLiteral("Null")) ? gUnegocio.trimmed() : Texto(gUnegocio));
    campo("FechaHora_Grabacion", Fecha(vb::Ahora().date()));

    // The origin is written for automatic documents, for those applied to another and for the
    // mMutual case. Type and number choose their source separately: "..." in AP_TC selects
    // mMutualTC, while an empty AP_SucNroLetra selects the joined parts, such as 0001, 00000012
    // and A giving 000100000012A.
    if (gCpteAutomatico || !v_.AP_SucNroLetra.trimmed().isEmpty() || ventana_.Estado().mFacturaMutuales) {
        campo("Tc_Origen", Texto(IgualTexto(v_.AP_TC, QStringLiteral("...")) ? mMutualTC : v_.AP_TC));
        campo("CPTE_ORIGEN", Texto(v_.AP_SucNroLetra.isEmpty() ? mMutualSucursal + mMutualNumero + mMutualLetra
                                                               : v_.AP_SucNroLetra));
    }

    QString sentencia = QStringLiteral("INSERT INTO MV_ASIENTOS ");
    ArmaValuesSQL(sentencia, gCamposSQL, true);
    lista_.Agrega(sentencia);

    // The totals grow only after the row is in the list, so they match the rows written. D 121, H
    // 100 and H 21 leave 121 on both sides. A side other than D or H adds to neither.
    if (IgualTexto(AstDebeHaber, QStringLiteral("D"))) v_.TotalDebe = v_.TotalDebe.Mas(AstImporte);
    else if (IgualTexto(AstDebeHaber, QStringLiteral("H"))) v_.TotalHaber = v_.TotalHaber.Mas(AstImporte);
}

// The receipt's branch, number and letter come from the Ast fields, so these and the Apl fields
// must be set before the call.
void SeccionesAsiento::AgregaAplicacionRecibo() {
    // No more than the document's total is applied: 150 against a total of 121 becomes 121. The
    // member itself is lowered, so the caller reads the reduced amount afterwards.
    if (totales_.mTotal < AplImporte) AplImporte = totales_.mTotal;
    // A local list, so the shared gCamposSQL is left untouched.
    QList<CampoSQL> c;
    auto campo = [&c](const char* nombre, const QString& valor) { c.append({QString::fromLatin1(nombre), valor}); };
    campo("CUENTA", Texto(v_.Cuenta));
    campo("TC", Texto(Ajusta4(v_.TC)));
    campo("SUCURSAL", Texto(AstSucursal));
    campo("NUMERO", Texto(AstNroCpte));
    campo("LETRA", Texto(AstLetra));
    campo("TCO_ORIGEN", Texto(Utilidades::AjustaLargo(AplTCOrigen.trimmed())));
    campo("SUCURSAL_ORIGEN", Texto(AplSucursalOrigen));
    campo("NUMERO_ORIGEN", Texto(AplNumeroOrigen));
    campo("LETRA_ORIGEN", Texto(AplLetraOrigen));
    campo("IMPORTE", Dinero(AplImporte));
    // The release of a cancelled document's origins finds the links by these keys.
    campo("IDCOMPROBANTE", Texto(AstSucursal + AstNroCpte + AstLetra));
    campo("IDCOMPROBANTE_ORIGEN", Texto(AplSucursalOrigen + AplNumeroOrigen + AplLetraOrigen));
    // The receipt's print reads its applications by these: printed straight after the save it
    // shows the documents it settles.
    campo("TC_PRINT", Texto(Ajusta4(v_.TC)));
    campo("IDCOMPROBANTE_PRINT", Texto(AstSucursal + AstNroCpte + AstLetra));
    QString sentencia = QStringLiteral("INSERT INTO MV_APLICACION ");
    ArmaValuesSQL(sentencia, c, true);
    lista_.Agrega(sentencia);
}

bool SeccionesAsiento::CalculaAjusteRedondeo(Currency Debe, Currency Haber, QString& Cuenta, Currency& Importe,
                                             QString& DebeHaber, bool ClienteAlDebe) const {
    // The namespace is needed: the bare name would call this method again without end. Cuenta,
    // Importe and DebeHaber are passed by reference for the result.
    return registros::CalculaAjusteRedondeo(Debe, Haber, Cuenta, Importe, DebeHaber, ClienteAlDebe);
}
