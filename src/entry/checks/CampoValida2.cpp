/*
 * Checks one header box, chosen by the name of its data field, and answers true, or false with the
 * text to show. CampoValida2 takes one branch per field it knows and accepts the rest. Its price
 * class branch goes first through ValidaClase, which re-prices the lines and reports a class out
 * of range through the window's shared state instead of a return value, and then through
 * ValidaClasePRe, which reads the user's permitted classes. Labels are handed back to the caller
 * and not drawn here.
 */
#include "entry/checks/CampoValida2.h"

#include <cmath>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/document/VentanaValidacion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModCuentas.h"
#include "routines/ModTablas.h"

namespace {
QString Columna(Recordset& rs, const char* campo) {
    return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(campo)));
}
bool En(const QString& tc, std::initializer_list<const char*> lista) {
    for (const char* t : lista)
        if (IgualTexto(tc, QString::fromLatin1(t))) return true;
    return false;
}
}  // namespace

void ValidaClase(VentanaValidacion& v, const QString& Campo, QString& Mensaje) {
    EstadoValidacion& st = v.Estado();
    const double clase = vb::Val(Campo.trimmed());
    if (clase < 0 || clase > 8) {
        st.CampoInvalido = true;
        Mensaje = QStringLiteral("La Clase de Precio Informada es Incorrecta Debe ser de 1 a 8 o 0 para el costo");
    }
    // Rounds to the nearest whole class, a half going to the even one under the default rounding
    // mode: 2.5 gives 2 and 3.5 gives 4.
    const int redondeada = static_cast<int>(std::nearbyint(clase));
    const QString lista = Utilidades::AjustaLargo(v.TextoCaja(QStringLiteral("IDLISTA")), 4);
    // Stands before the comparison with the CLASEPR box, so these invoices are totalled even when
    // the class is the one already there.
    if (En(v.FNTC(), {"FC", "FP", "TKFC"}) && v.CaptionLblTC().trimmed() == u"RM") {
        v.TotalizarDetalleArticulos(false, redondeada, lista);
        return;
    }
    if (vb::Val(v.TextoCaja(QStringLiteral("CLASEPR"))) == clase) return;
    // A revalidation totals with the same false as the RM case above; outside it the first
    // argument is true.
    v.TotalizarDetalleArticulos(!st.Revalidando, redondeada, lista);
}

bool ValidaClasePRe(const QString& Clase) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("select * from ta_usuarios where nombre=") + db.SQLValue(db.gUsuario);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // Only a non-empty list takes the permission away, and one matching piece gives it back: with
    // "1, 3" class 3 passes and class 2 does not.
    bool puede = true;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        const QString clases = Columna(rs, "clasepusa");
        if (!clases.trimmed().isEmpty()) {
            puede = false;
            for (const QString& pieza : clases.split(QLatin1Char(',')))
                if (IgualTexto(pieza.trimmed(), Clase.trimmed())) puede = true;
        }
    }
    db.CierraRecordset(rs);
    return puede;
}

bool CampoValida2(VentanaValidacion& v, CampoEntrada& Texto, QString& Mensaje, EtiquetasCampoValida2& etiquetas) {
    EstadoValidacion& st = v.Estado();
    DB_Dll& db = gDB();
    // Point of sale, number and letter joined without separators, the form in which idcomprobante
    // is compared in the LETRA branch.
    const QString clave = v.TextoCaja(QStringLiteral("SUCURSAL")) + v.TextoCaja(QStringLiteral("NUMERO")) +
                          v.TextoCaja(QStringLiteral("LETRA"));
    QString valor = Texto.Text().trimmed();
    const QString campo = Texto.DataField().trimmed();
    st.TagVentana = Texto.Tag().trimmed();
    // ValidaClase raises this flag but never lowers it, so it is cleared here; a flag left from an
    // earlier box would make the CLASEPR branch refuse a good class.
    st.CampoInvalido = false;
    auto rechaza = [&](const QString& m) {
        Mensaje = m;
        return false;
    };

    if (IgualTexto(campo, QStringLiteral("SUCURSAL"))) {
        if (st.ModoFacturaElectronica || v.CpteElectronico()) return true;
        // The first setting equal to the typed point of sale decides: FC, NC and ND are refused
        // there, any other type is accepted. This is reached only when the document is not being
        // made as an electronic one.
        for (const char* clavePv : {"PV_EFACTURA", "PV_EFACTURA1", "PV_EFACTURA2", "PV_EFACTURA3", "PV_EFACTURA4"}) {
            if (!IgualTexto(valor, Cfg(QString::fromLatin1(clavePv)))) continue;
            if (En(v.FNTC(), {"FC", "NC", "ND"}))
                return rechaza(QStringLiteral("La sucursal ") + valor + QStringLiteral(" Esta configurado para factura electronica "));
            return true;
        }
        return true;
    }
    if (IgualTexto(campo, QStringLiteral("LETRA"))) {
        // Only the modification of a stored invoice needs the lookup; a new document passes
        // without touching the database.
        if (!st.modo.mModificacionFacturas) return true;
        const QString condicion = QStringLiteral(" where tc = ") + db.SQLValue(v.FNTC()) + QStringLiteral(" and idcomprobante = ") +
                                  db.SQLValue(clave);
        if (db.ExisteEnTabla(QStringLiteral("v_mv_cpte_electronicos"), QString(), QString(), nullptr, 8, condicion))
            return rechaza(QStringLiteral("Los comprobantes electronicos no se pueden modificar!"));
        return true;
    }
    if (IgualTexto(campo, QStringLiteral("CodigoImputacion"))) {
        // An empty account is accepted and leaves the label unset.
        if (valor.isEmpty()) return true;
        Recordset rs;
        // The account's own code wins over an optional code with the same text. Whichever search
        // succeeds fills rs, and the checks below read their columns from that row.
        if (!BuscaEnTabla(QStringLiteral("MA_CUENTAS"), valor, QStringLiteral("CODIGO"), &rs, 8)) {
            if (!BuscaEnTabla(QStringLiteral("MA_CUENTAS"), valor, QStringLiteral("CODIGOOPCIONAL"), &rs, 8))
                return rechaza(QStringLiteral("Codigo de Cuenta Inexistente "));
            // Typed by its optional code: the box takes the account's own code.
            valor = Columna(rs, "codigo").trimmed();
            Texto.SetText(valor);
        }
        // Comes after the replacement above, so the permission is asked for the account's own code
        // even when the optional one was typed.
        if (!CuentaHabilitadaGrupo(gUsuarioLogeado, valor))
            return rechaza(QStringLiteral("La Cuenta: ") + valor + QStringLiteral(" está reservada."));
        if (vb::Val(Columna(rs, "Titulo")) == 1) return rechaza(QStringLiteral("Codigo de Cuenta no Imputable"));
        if (!Columna(rs, "TipoVista").isEmpty())
            return rechaza(QStringLiteral("Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe ser de un Cliente, "
                                          "Proveedor o de Bancos"));
        if (!Columna(rs, "MedioDePago").isEmpty())
            return rechaza(QStringLiteral("Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe ser utilizada como "
                                          "medios de pago"));
        // Set only once every refusal has been passed, so a rejected account never hands back a
        // description.
        etiquetas.Imputacion = Columna(rs, "Descripcion");
        return true;
    }
    if (IgualTexto(campo, QStringLiteral("CLASEPR"))) {
        ValidaClase(v, valor, Mensaje);
        // Mensaje already holds the range text written by ValidaClase, so it is returned as it is.
        if (st.CampoInvalido) return false;
        if (valor == u"0") {
            etiquetas.Clase = QStringLiteral("Costo");
        } else {
            Recordset rs;
            // The name of a class is a settings row keyed by its number: class 3 is looked up as
            // NOM_PCLASE3. Class 0 has no lookup and takes the fixed name above.
            if (!BuscaEnTabla(QStringLiteral("TA_CONFIGURACION"), QStringLiteral("NOM_PCLASE") + valor, QStringLiteral("CLAVE"),
                              &rs, 8))
                return rechaza(QStringLiteral("La clase informada no existe!!!"));
            etiquetas.Clase = Columna(rs, "valor").trimmed();
        }
        if (!ValidaClasePRe(valor)) return rechaza(QStringLiteral("Usted no esta autorizado para utilizar esta clase de precio"));
        return true;
    }
    return true;
}
