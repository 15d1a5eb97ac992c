/*
 * Fills a new document's header from a stored one, as a list of steps run in order. The account
 * and branch go first and are validated; the name and address, the account's master row, and then
 * the source's own terms, currency and discounts follow. Where two steps write the same box the
 * later one stays, so moving a step can change the resulting header. Errors raised by a step are
 * turned into a decision for the step runner.
 */
#include "entry/validation/EncabezadoCargado.h"

#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModCuentas.h"
#include "routines/ModDepositos.h"

namespace {

// A column the row lacks counts as null here, so the steps that test it first skip the value
// instead of failing.
bool Nulo(const Recordset& rs, const char* campo) {
    const QVariant* v = rs.Busca(QString::fromLatin1(campo));
    return !v || !v->isValid() || v->isNull();
}
QString Crudo(const Recordset& rs, const char* campo) {
    // A missing column is an error of the step, as the original's field read is.
    return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(campo)));
}
QString T(const Recordset& rs, const char* campo) { return Crudo(rs, campo).trimmed(); }

}  // namespace

void AsignaDatosEncabezadoCpte(DestinoEncabezado& v, const Recordset& rs) {
    // Returns true in every case so that a step can return the call itself and let the run go on.
    const auto fija = [&](const char* caja, const char* campo) {
        v.FijaCampo(QString::fromLatin1(caja), T(rs, campo));
        return true;
    };
    // Builds a step to be run later. The names are captured by value because these parameters are
    // gone by then; a null source value leaves the box as it is.
    const auto siHay = [&](const char* caja, const char* campo) {
        return [&v, &rs, caja, campo] {
            if (!Nulo(rs, campo)) v.FijaCampo(QString::fromLatin1(caja), T(rs, campo));
            return true;
        };
    };
    // Read before the steps run, because the account steps can change the box.
    const QString motivo = v.Campo(QStringLiteral("IdMotivoVta"));
    const QList<std::function<bool()>> pasos = {
        [&] { return fija("CUENTA", "Cuenta"); },
        [&] { return fija("SUCURSALCUENTA", "SucursalCuenta"); },
        [&] {
            // Validated only now, when the box for the account and the one for its branch both
            // hold the source's values.
            v.ValidaCampo(QStringLiteral("SUCURSALCUENTA"));
            return true;
        },
        [&] {
            // An invoice, or a final consumer's document, keeps the name and address of the account.
            if (EsCodigoRecortado(v.TipoDocumento(), "FC") || Crudo(rs, "CondicionIva") == QLatin1String("3")) return true;
            fija("NOMBRE", "Nombre");
            fija("TELEFONO", "Telefono");
            fija("DOMICILIO", "Domicilio");
            fija("LOCALIDAD", "Localidad");
            fija("CODIGOPOSTAL", "CODIGOPOSTAL");
            fija("IDPROVINCIA", "idProvincia");
            fija("CONDICIONIVA", "CondicionIva");
            // The document type and number are filled only when blank, so what the header already
            // holds is kept.
            if (v.Campo(QStringLiteral("DocumentoTipo")).trimmed().isEmpty()) fija("DocumentoTipo", "documentotipo");
            if (v.Campo(QStringLiteral("DocumentoNumero")).trimmed().isEmpty()) fija("DocumentoNumero", "documentonumero");
            return true;
        },
        [&] {
            QString codigo = v.Campo(QStringLiteral("CUENTA"));
            Recordset cuenta;
            // A blank branch becomes 0. The account is read back from the header, not from the
            // source row, so it is the value left by the validation.
            const int sucursal = vb::CInt(vb::Val(v.Campo(QStringLiteral("SUCURSALCUENTA"))));
            if (ExisteCliPro(v.TablaCuentas(), codigo, &cuenta, true, sucursal)) {
                // Runs after the source's name and address, so the master row prevails in any box
                // both write; the source's terms come later and prevail over it in turn.
                v.AsignaDatosCliente(cuenta);
                gDB().CierraRecordset(cuenta);
            }
            return true;
        },
        [&] { return fija("NroComprobanteAsociado", "NROCOMPROBANTEASOCIADO"); },
        [&] { return fija("CLASEPR", "ClasePrecio"); },
        [&] {
            if (Nulo(rs, "IdDeposito")) return true;
            fija("IdDeposito", "IdDeposito");
            // The source's deposit is written first and replaced by the user's own when it does
            // not pass for the current business unit.
            if (!ValidaDepositoUnidadNegocio(v.UnidadNegocio(), T(rs, "IdDeposito")))
                v.FijaCampo(QStringLiteral("IdDeposito"), ObtieneDepositoUsuario(gUsuarioLogeado, false).trimmed());
            return true;
        },
        siHay("IdMotivoVta", "IdMotivoCpraVta"),
        [&] {
            // A source stored without a motive, on an account without one, keeps the motive the
            // document had: the save asks for one and the lines give no way back to the box.
            if (v.Campo(QStringLiteral("IdMotivoVta")).trimmed().isEmpty() && !motivo.trimmed().isEmpty())
                v.FijaCampo(QStringLiteral("IdMotivoVta"), motivo);
            return true;
        },
        siHay("IdCond_Cpra_Vta", "IDCOND_CPRA_VTA"),
        siHay("CLASEPR", "ClasePrecio"),
        siHay("IdVendedor", "IdVendedor"),
        siHay("IdLista", "idLista"),
        [&] {
            if (!gUsaMultilesMonedas) return true;
            // Blank or all-blank currency becomes "1". The trimmed text serves only that test: "2
            // " is passed on with its blank.
            const QString moneda = T(rs, "Moneda").isEmpty() ? QStringLiteral("1") : Crudo(rs, "Moneda");
            v.FijaMoneda(moneda, Utilidades::ValorMoneda(Crudo(rs, "Cotizacion")));
            return true;
        },
        [&] {
            v.FijaDescuentos(Utilidades::ValorDoble(Crudo(rs, "PORCDESCUENTO1")), Utilidades::ValorDoble(Crudo(rs, "PORCDESCUENTO2")),
                             Utilidades::ValorDoble(Crudo(rs, "PORCDESCUENTO3")), Utilidades::ValorDoble(Crudo(rs, "PORCDESCUENTO4")));
            return true;
        },
    };
    // The error handler's answer decides how the run proceeds, which is why the copy is split into
    // small steps.
    EjecutaPasos(pasos, [](const ExcepcionBD& e) {
        return DecisionDeRespuesta(gDB().TratamientoErrores(ErrorDe(e), 18, QStringLiteral("AsignaDatosEncabezadoCpte")));
    });
}
