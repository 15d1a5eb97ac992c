// The sale condition of the document (box IDCOND_CPRA_VTA): the code enabled for the side, the
// due date, the discount limits of condition and seller, the surcharge and the seller check.
// The account's completion runs the same step.
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/checks/DatosCliente.h"
#include "entry/checks/Vencimiento.h"
#include "entry/validation/CodigoTabla.h"
#include "entry/validation/CampoValida.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {
// An unset or zero setting comes back as a zero amount, which ValidaCondicionVenta reads at
// revalidation as "no cap".
Currency Ajuste(const char* clave) { return Utilidades::ValorMoneda(Cfg(QString::fromLatin1(clave)).trimmed()); }
// A column the recordset lacks counts as null. TieneCampo is asked first, so Campo is not called
// for a missing column.
bool Nulo(const Recordset& rs, const char* columna) {
    const QString c = QString::fromLatin1(columna);
    return !rs.TieneCampo(c) || rs.Campo(c).isNull();
}
}  // namespace

// The step keeps ll by reference and runs after this returns, so the caller's Llamada has to
// outlive the returned list.
CampoValida::Pasos CampoValida::CasoCondicion(Llamada& ll) {
    return {{QStringLiteral("ValidaCondicionVenta"), [this, &ll] { return ValidaCondicionVenta(ll); }}};
}

// Leaves ll.NombreCampo on the condition box and refills ll.RsCodigo with the condition's row. A
// caller working on another field, as CompletaDatosCuenta does, must save its name and text first
// and be finished with its own row.
bool CampoValida::ValidaCondicionVenta(Llamada& ll) {
    EstadoValidacion& st = v_.Estado();
    EstadoCliente& c = st.Cliente;
    // Reset before any check, so a refused condition or an invalid document date leaves an empty
    // due date rather than the previous one.
    c.Vencimiento = QStringLiteral(" /  /");
    ll.NombreCampo = QStringLiteral("IDCOND_CPRA_VTA");
    CampoEntrada& caja = CajaRequerida(ll.NombreCampo);
    const QString noExiste = CondicionInexistente(ll.NombreCampo);
    if (caja.Text().trimmed().isEmpty()) {
        ll.texto->SetToolTipText(QString());
        return Rechaza(ll, noExiste);
    }
    if (st.modo.mComodato) {
        // On loans every existing condition serves, whatever side it is enabled for.
        ll.TextoCampo = caja.Text();
        st.TagVentana = caja.Tag();
        if (!gDB().ExisteEnTabla(QStringLiteral("V_TA_Cpra_Vta"), Utilidades::AjustaLargo(ll.TextoCampo.trimmed(), 4),
                                 QStringLiteral("IDCOND_CPRA_VTA"), &ll.RsCodigo, 8)) {
            ll.texto->SetToolTipText(QString());
            return Rechaza(ll, noExiste);
        }
        ll.texto->SetToolTipText(Utilidades::ValorCampoTexto(ll.RsCodigo.Campo(QStringLiteral("Descripcion"))).trimmed());
    } else if (!ChequeoCodigoTabla(ll)) {
        return false;
    }
    // Bound once both branches have loaded the row; from here on the limits, days and surcharge
    // come from the condition, not from an account.
    const Recordset& rs = ll.RsCodigo;

    const QString fecha = v_.TextoCaja(QStringLiteral("FECHA"));
    if (!fecha.isEmpty() && vb::IsDate(fecha)) {
        // With days the due date is computed from the document date; a null number of days makes
        // the document date itself the due date.
        if (!Nulo(rs, "cantidaddias"))
            c.Vencimiento = ObtieneVencimiento(
                fecha, vb::CInt(vb::Val(ColumnaCuenta(rs, QStringLiteral("cantidaddias")))), ll.TextoCampo);
        else
            c.Vencimiento = fecha;
    }

    if (!Nulo(rs, "dtomaximo")) {
        // Copied out as text before the seller's validation runs nested below, and
        // gDtoMaximoVendedor is compared only after that validation.
        const QString dtomaximo = ColumnaCuenta(rs, QStringLiteral("dtomaximo"));
        if (CampoEntrada* vendedor = v_.Caja(QStringLiteral("idvendedor"))) {
            CampoValida anidado(v_);
            anidado(*vendedor);
        }
        caja.SetText(ll.TextoCampo);
        gDtoMaximoCliente = Utilidades::ValorMoneda(dtomaximo);
        // The lower limit rules: condition 5 and seller 10 give 5, condition 10 and seller 5 also
        // give 5. A condition of 0 against a seller's 10 gives 0, since a non-null zero takes part
        // in the comparison. Only when both are zero does the MaxDto setting step in.
        if (gDtoMaximoCliente < gDtoMaximoVendedor) {
            gMaxDto = gDtoMaximoCliente;
            gMaxDtoProforma = Utilidades::ValorMoneda(dtomaximo);
        } else if (gDtoMaximoVendedor > Currency{}) {
            gMaxDto = gDtoMaximoVendedor;
            gMaxDtoProforma = gDtoMaximoVendedor;
        }
        if (gDtoMaximoCliente == Currency{} && gDtoMaximoVendedor == Currency{}) gMaxDto = Ajuste("MaxDto");
    }

    if (st.Revalidando) {
        const Currency maxDto = Ajuste("MaxDto");
        // The settings can only lower the limit here. With gMaxDto at 15 and MaxDto at 10 it
        // becomes 10; for an FP with MaxDtoProforma at 7 the next test brings it down to 7.
        if (maxDto > Currency{} && maxDto < gMaxDto) gMaxDto = maxDto;
        const Currency maxProforma = Ajuste("MaxDtoProforma");
        if (v_.FNTC().trimmed().toUpper() == u"FP" && maxProforma > Currency{} && maxProforma < gMaxDto) gMaxDto = maxProforma;
    } else {
        const QString recargo = ColumnaCuenta(rs, QStringLiteral("porcrecargo"));
        double unidades = 0;
        const int lineas = v_.CuentaLineas(unidades);
        c.TotalUnidades = unidades;
        // Compared as amounts, not as text. The notice and the recalculation need both a different
        // surcharge and at least one line; otherwise the box is just filled below.
        if (Utilidades::ValorMoneda(recargo) != Utilidades::ValorMoneda(v_.TextoCaja(QStringLiteral("PorcRecargo"))) &&
            lineas > 0) {
            dlg::MsgBox(QStringLiteral("Atención, la condicion de venta seleccionada, tiene un recargo del ") + recargo +
                            QStringLiteral("%, el sistema recalculará los precios"),
                        dlg::vbInformation | dlg::vbOKOnly, QStringLiteral("Atención"));
            // The box takes the new surcharge before the totals are recalculated.
            v_.FijaCaja(QStringLiteral("PorcRecargo"), recargo);
            v_.TotalizarDetalleArticulos(true, 0, QString());
        }
        v_.FijaCaja(QStringLiteral("PorcRecargo"), recargo);
    }

    if (!v_.CondicionVendedorValido()) return Rechaza(ll, QStringLiteral("Error en Condicion de Venta"));
    return true;
}
