// Start-up settings into the session globals, and business-unit data.
#include "sesion/SesionInicio.h"

#include <QTime>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {
// Set and not "NO".
bool ActivoSalvoNO(const QString& valor) { return !valor.trimmed().isEmpty() && !IgualTexto(valor, QStringLiteral("NO")); }

// A whole number of a setting within [minimo, maximo]; anything else (not a number, empty,
// out of range) gives the default.
long long EnteroEnRango(const QString& texto, long long minimo, long long maximo, long long porDefecto) {
    // Text that is not a number leaves here with the default, so the conversion below runs on
    // numeric text alone.
    if (!Utilidades::EsNumero(texto)) return porDefecto;
    const long long n = vb::CLng(Utilidades::ValorMoneda(texto).ToDouble());
    // An out-of-range value gives the default, not the nearest limit: for a colour (0 to 16777215,
    // default 0), 16777216 gives 0.
    return (n < minimo || n > maximo) ? porDefecto : n;
}

// A count of decimals: a whole number from 0 to the decimals amounts carry.
bool DecimalesValidos(const QString& texto) {
    if (!Utilidades::EsNumero(texto)) return false;
    const double d = Utilidades::ValorDoble(texto);
    // Equality with its own floor rules out fractions: 2 passes, 2.5 fails because its floor is 2,
    // and 5 fails against the limit of 4.
    return d == std::floor(d) && d >= 0 && d <= kMaximoDecimalesImportes;
}

// A percentage from 0 to 100, as fixed point; anything else 0.
Currency PorcentajeValido(const QString& texto) {
    if (!Utilidades::EsNumero(texto)) return Currency();
    const Currency c = Utilidades::ValorMoneda(texto);
    // Both limits are accepted. 100 stays 100, but 100.01 becomes 0 and is not cut down to 100.
    return (c < Currency() || c > Currency::DesdeEntero(100)) ? Currency() : c;
}

// A truth value of a field as VB's CBool reads it.
bool ValorLogico(const QVariant& v) {
    // A boolean field is answered directly. Any other type is judged by its text, so the number 1
    // or -1 is true and 0 is false.
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString t = v.toString().trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0)
        return true;
    // Text that is neither one of the two words nor a number is false.
    return Utilidades::EsNumero(t) && Utilidades::ValorDoble(t) != 0;
}

// A step that fails is skipped: the global keeps its previous value.
void Paso(const std::function<void()>& paso) {
    // Only database exceptions are swallowed; any other type passes on to the caller. Assignments
    // made before the failure stay, so a step that sets several globals can end with some of them
    // changed.
    try {
        paso();
    } catch (const ExcepcionBD&) {
    }
}

bool ProgramaEnLista(const QStringList& lista) {
    QString nombre = identidad::NombreArchivoPrograma();
    const int punto = nombre.lastIndexOf(QLatin1Char('.'));
    // Only the last extension is cut: "ZelquorTPV.exe" becomes "ZelquorTPV" and matches the list.
    // A name without a dot, or with its only dot in front, is compared whole.
    if (punto > 0) nombre = nombre.left(punto);
    for (const QString& p : lista)
        if (nombre.compare(p, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The user's business unit and proforma right.
void LeeUsuario() {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ") + db.SQLValue(gUsuarioLogeado);
    Recordset rs;
    try {
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        // Without a row for the user both globals keep their values, and CfgMasUsadas then
        // supplies a unit if gUnegocio is blank.
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
            gUnegocio = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("UNegocio")));
            // The user's column is read only when the general setting has already granted the
            // right, so it can withdraw the right but not give it. This is why CfgMasUsadas reads
            // "UsaFacturaProforma" before calling this function. NULL keeps the general setting.
            if (gUsaFacturaProforma) {
                const QVariant ver = rs.Campo(QStringLiteral("verproforma"));
                if (!ver.isNull()) gUsaFacturaProforma = ValorLogico(ver);
            }
        }
    } catch (const ExcepcionBD&) {
    }
    // Placed after the handler so that the recordset is closed whether or not the read failed.
    db.CierraRecordset(rs);
}
}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Names carry no extension because ProgramaEnLista removes it before comparing, ignoring
// letter case.
const QStringList& ProgramasConDecimalesVentas() {
    // The project itself, two more sales desks, two order-ticket programs, the point-of-sale
    // desk, quotes, work orders, a sales report and automatic invoicing.
    static const QStringList lista = {
        QStringLiteral("Zelquor"),         QStringLiteral("ZelquorVentas"),        QStringLiteral("ZelquorVentasMostrador"),
        QStringLiteral("ZelquorComandas"), QStringLiteral("ZelquorComandasBar"),   QStringLiteral("ZelquorTPV"),
        QStringLiteral("ZelquorPresupuestos"), QStringLiteral("ZelquorOrdenesTrabajo"),
        QStringLiteral("ZelquorInformesVentas"), QStringLiteral("ZelquorFacturacionAutomatica")};
    return lista;
}

// Works in two passes: the unit's row and settings first, then the company's settings for each
// value still blank. The arguments are read as well as written: with an empty code or an unknown
// unit, a nonblank value passed in by the caller survives.
void ObtieneDatosUnidadNegocio(const QString& Codigo, QString& Nombre, QString& Cuit, QString& InicioActividades,
                               QString& IngresosBrutos, QString& CondIva, QString& PDV, QString& Domicilio) {
    DB_Dll& db = gDB();
    if (!Codigo.isEmpty()) {
        Recordset rs;
        try {
            if (db.ExisteEnTabla(QStringLiteral("v_ta_unidadNegocio"), Utilidades::AjustaLargo(Codigo, 4),
                                 QStringLiteral("codigo"), &rs, 8, QString(), true)) {
                Nombre = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("razon_social")));
                Cuit = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Cuit")));
                // The tax id decides whose data is used. With one, the unit's own settings are
                // read; without one, the other values are emptied so that the company's take their
                // place.
                if (!Cuit.trimmed().isEmpty()) {
                    // Setting names end in the code without its padding: unit "   1" reads
                    // "INICIO_ACTIVIDADES_UN_1".
                    const QString c = Codigo.trimmed();
                    InicioActividades = Cfg(QStringLiteral("INICIO_ACTIVIDADES_UN_") + c).trimmed();
                    IngresosBrutos = Cfg(QStringLiteral("INGRESOS_BRUTOS_UN_") + c).trimmed();
                    CondIva = Cfg(QStringLiteral("CONDICIONIVA_UN_") + c).trimmed();
                    Domicilio = Cfg(QStringLiteral("DOMICILIO_UN_") + c).trimmed();
                } else {
                    // No tax id of its own: the unit bills as the company.
                    Nombre.clear();
                    // Clearing matters even for values not read from the row: it discards what the
                    // caller passed in, which would otherwise block the fallback below.
                    InicioActividades.clear();
                    IngresosBrutos.clear();
                    CondIva.clear();
                    Domicilio.clear();
                }
                // Taken from the row with or without a tax id. It is the one value with no company
                // fallback.
                PDV = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("PDV"))).trimmed();
            }
        } catch (const ExcepcionBD&) {
        }
        db.CierraRecordset(rs);
    }
    auto vacio = [](const QString& t) { return t.trimmed().isEmpty(); };
    // The fallback works value by value, so a unit with a tax id but no address setting of its own
    // gets the company's address beside its own tax id.
    if (vacio(Nombre)) Nombre = Cfg(QStringLiteral("NOMBRE"));
    if (vacio(Cuit)) Cuit = Cfg(QStringLiteral("cuit"));
    if (vacio(CondIva)) CondIva = Cfg(QStringLiteral("CONDIVAEMPRESA"));
    if (vacio(InicioActividades)) InicioActividades = Cfg(QStringLiteral("INICIOACTIVIDADES")).trimmed();
    if (vacio(IngresosBrutos)) IngresosBrutos = Cfg(QStringLiteral("NROINGRESOSBRUTOS")).trimmed();
    // The pieces are joined without trimming: "Mitre", "120", "2" and "B" give "Mitre 120  2 B",
    // and empty pieces leave their separating blanks behind.
    if (vacio(Domicilio))
        Domicilio = Cfg(QStringLiteral("CALLE")) + QStringLiteral(" ") + Cfg(QStringLiteral("NUMERO")) +
                    QStringLiteral("  ") + Cfg(QStringLiteral("PISO")) + QStringLiteral(" ") +
                    Cfg(QStringLiteral("Departamento"));
    // Stored even when it is not a number, so readers of this global must test it before
    // converting it, as CfgMasUsadas does.
    gCondIvaUnegocio = CondIva;
    // A condition that is not a number leaves the company's as it was.
    if (Utilidades::EsNumero(CondIva)) gCondIvaEmpresa = Utilidades::ValorLargo(CondIva);
}

// Each setting is read in its own Paso, so a database failure in one does not stop the others. The
// order matters where a later step overrides or depends on an earlier one: decimals, proforma
// right, business unit, colours and VAT condition.
void CfgMasUsadas(const QString& /*Ruta*/) {
    // Seeds rand() with the milliseconds since midnight, so its sequence varies with the time of
    // the start.
    std::srand(static_cast<unsigned>(vb::Ahora().time().msecsSinceStartOfDay()));
    gTablaConfiguracion = QStringLiteral("ta_configuracion");
    Paso([] { CfgCachePrecargarConfiguracion(true); });

    auto v = [](const char* clave) { return Cfg(QString::fromLatin1(clave)); };
    Paso([&] { gMostrarStockenConsultas = EsSI(v("MostrarStockenConsultas")); });
    Paso([&] { gTituloClientes = v("TituloClientes").trimmed(); });
    Paso([&] { gTituloProveedores = v("TituloProveedores").trimmed(); });
    Paso([&] { gExigeClaveConsultaLike = EsSI(v("EXIGECLAVECONSULTALIKEARTICULOS")); });
    Paso([&] { gUsaConsultaLike = EsSI(v("UsaConsultaLike")); });
    Paso([&] {
        // A count that is not a whole number of decimals reads as a missing setting.
        const QString d = v("CantidadDecimales");
        // A missing or invalid count is stored as one blank, not as a number: "7" gives " ". Code
        // that reads this global must allow for that.
        gCantidadDecimales = DecimalesValidos(d) ? d : QStringLiteral(" ");
    });
    Paso([&] {
        if (!ProgramaEnLista(ProgramasConDecimalesVentas())) return;
        const QString d = v("CantidadDecimalesVentas");
        // Runs after the general count because it replaces it. Zero is refused here, though the
        // general setting accepts it: with a general "2", a sales value of "3" gives "3", while
        // "0" or "5" leaves "2".
        if (DecimalesValidos(d) && Utilidades::ValorDoble(d) > 0) gCantidadDecimales = d;
    });
    Paso([&] { gUsaMultilesMonedas = EsSI(v("UsaMultilesMonedas")); });
    Paso([&] { gUsaFacturaProforma = EsSI(v("UsaFacturaProforma")); });
    Paso([&] { gUsaStkStockUDKG = EsSI(v("USA_STK_STOCK_UDKG")); });
    Paso(LeeUsuario);
    // Covers a user without a unit, a user not found and a failed query alike. It must come before
    // ObtieneDatosUnidadNegocio, which is given this code.
    if (gUnegocio.trimmed().isEmpty()) gUnegocio = QStringLiteral("   1");
    Paso([&] { gUnidadMedidaM3 = v("UNIDADDEMEDIDA_M3").trimmed(); });
    Paso([&] { gUnidadMedidaBL = v("UNIDADDEMEDIDA_BL").trimmed(); });
    Paso([&] { gUnidadMedidaKG = v("UNIDADDEMEDIDA_KG").trimmed(); });
    // The upper limit of 999999999 keeps the value within an int, so the cast loses nothing.
    Paso([&] { gPeriodo = static_cast<int>(EnteroEnRango(v("PERIODO"), 0, 999999999, 0)); });
    Paso([&] { gRazonSocialPorUneg = EsSI(v("RazonSocialPorUneg").trimmed()); });
    Paso([&] { gColorFondo = static_cast<int>(EnteroEnRango(v("CFondo").trimmed(), 0, 0xFFFFFF, 0)); });
    Paso([&] { gColorLetra = static_cast<int>(EnteroEnRango(v("CLetra").trimmed(), 0, 0xFFFFFF, 0)); });
    Paso([&] {
        // Two missing colours both read as 0, so they are equal and also end up here.
        if (gColorFondo == gColorLetra) {
            // Text and background of one colour cannot be read: store the standard pair.
            GrabaDfg(QStringLiteral("CFondo"), kColorFondoCeleste, QString(), false, QStringLiteral("DATOS"), true, false);
            GrabaDfg(QStringLiteral("CLetra"), 0, QString(), false, QStringLiteral("DATOS"), true, false);
            // Assigned after both writes: if one throws, the step ends with the globals as read,
            // and the two substitutions below are skipped too.
            gColorFondo = kColorFondoCeleste;
            gColorLetra = 0;
        }
        // These two substitutions change only the global; the stored setting keeps its value. A
        // background of 0 with a text colour of 255 is shown on cream.
        if (gColorFondo == kColorCian) gColorFondo = kColorFondoCeleste;
        if (gColorFondo == 0) gColorFondo = kColorFondoCrema;
    });
    // With ActivoSalvoNO any nonblank value but "NO" turns the option on, even "0"; a missing
    // setting leaves it off.
    Paso([&] { gVModificaCPrecio = ActivoSalvoNO(v("V_ModificaCPrecio")); });
    Paso([&] { gMaderera = ActivoSalvoNO(v("MADERERA")); });
    Paso([&] { gMadTiras = v("MAD_TIRAS").trimmed(); });
    Paso([&] { gMadP2 = v("MAD_P2").trimmed(); });
    Paso([&] { gMadML = v("MAD_ML").trimmed(); });
    Paso([&] { gMadM2 = v("MAD_M2").trimmed(); });
    Paso([&] { gMadHojas = v("MAD_HOJAS").trimmed(); });
    Paso([&] { gMadMLP2 = v("MAD_ML_P2").trimmed(); });
    Paso([&] { gMadM2P2 = v("MAD_M2_P2").trimmed(); });
    Paso([&] { gMadMLM2 = v("MAD_ML_M2").trimmed(); });
    Paso([&] { gMaxDto = PorcentajeValido(v("MaxDto").trimmed()); });
    Paso([&] { gMaxDtoProforma = PorcentajeValido(v("MaxDtoProforma").trimmed()); });
    Paso([&] { gPideClaveStockNeg = ActivoSalvoNO(v("PideClave_StockNeg")); });
    Paso([&] { gPideClaveMarkUpBase = ActivoSalvoNO(v("PideClave_MarkUpBase")); });
    Paso([&] { gPideClaveLimiteCredito = ActivoSalvoNO(v("PideClave_LimiteCredito")); });
    Paso([&] { gBloqueoActivo = EsSI(v("SS_BloqueoActivo")); });
    Paso([&] { gUtilizarFechaDia = EsSI(v("UTILIZARFECHADIA")); });
    Paso([&] { gAsignaLoteAutoIng = EsSI(v("AsignacionAutomaticaDeLoteING")); });
    Paso([&] { gAsignaLoteAutoIngOP = EsSI(v("AsignacionAutomaticaDeLoteINGOP")); });
    // Must precede the business-unit step, whose numeric condition replaces this one.
    Paso([&] { gCondIvaEmpresa = static_cast<int>(EnteroEnRango(v("CONDIVAEMPRESA"), 0, 999999, 0)); });
    Paso([&] {
        QString nombre, cuit, inicio, brutos, condIva, pdv, domicilio;
        // The local values are dropped; the call is made for the VAT condition it leaves in the
        // globals.
        ObtieneDatosUnidadNegocio(gUnegocio, nombre, cuit, inicio, brutos, condIva, pdv, domicilio);
    });
    // A condition that is not a number keeps the one of "CONDIVAEMPRESA".
    if (Utilidades::EsNumero(gCondIvaUnegocio)) gCondIvaEmpresa = Utilidades::ValorLargo(gCondIvaUnegocio);
    // Comes after every source of the condition, so a missing, out-of-range or nonpositive value
    // ends as 1.
    if (gCondIvaEmpresa <= 0) gCondIvaEmpresa = 1;
    Paso([&] {
        // A row limit must be a positive whole number.
        const QString top = v("Top_Default");
        // The text itself is kept, not the converted number, hence the second test on its
        // characters. "500" stays "500"; "0" gives "1000".
        gTopDefault = EnteroEnRango(top, 1, 2147483647, 0) > 0 && Utilidades::TieneSoloNumeros(top) ? top
                                                                                                   : QStringLiteral("1000");
    });
}
