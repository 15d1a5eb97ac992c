// The statement list of the entry. Nothing runs here: the opener's save runs the list in its
// own transaction, after filling in the entry and document numbers of a new entry. Only the
// accounts of lines 2 to 12 are kept at once, as the defaults of the next entry.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/ManejaError.h"
#include "platform/vb/ErrorVB.h"
#include "access/Sesion.h"
#include "dialogs/FrmAsientoNDPRoNCPE.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModRutinasVarias.h"

void FrmAsientoNDPRoNCPE::ActualizarDatos() {
    // A failure reading the neighbours leaves the window open for another try; nothing was
    // run, so there is nothing to undo.
    try {
        ArmaSentencias();
    } catch (const std::exception& e) {
        ManejaError(ErrorDeFalla(e), 18, QStringLiteral("ACTUALIZAR DATOS"));
        errorValidacion_ = true;
    }
}

ErrorPrograma FrmAsientoNDPRoNCPE::ErrorDeFalla(const std::exception& e) {
    if (const auto* bd = dynamic_cast<const ExcepcionBD*>(&e)) return ErrorDe(*bd);
    if (const auto* vbe = dynamic_cast<const vb::ErrorVB*>(&e)) return ErrorPrograma{vbe->numero, vbe->descripcion, QString()};
    return ErrorPrograma{5, QString::fromStdString(e.what()), QString()};
}

void FrmAsientoNDPRoNCPE::ArmaSentencias() {
    if (!modificando_) Fija(QStringLiteral("NUMERO"), ncpe::kMarcaNumero);

    ncpe::DatosAsiento d;
    d.fecha = Texto(QStringLiteral("FECHA"));
    d.sucursal = Texto(QStringLiteral("SUCURSAL"));
    d.numero = Texto(QStringLiteral("NUMERO"));
    d.letra = Texto(QStringLiteral("LETRA"));
    d.concepto = Texto(QStringLiteral("CONCEPTO"));
    d.motivo = Texto(QStringLiteral("Motivo"));
    suc = d.sucursal.trimmed();
    Nro = d.numero.trimmed();
    Letra = d.letra.trimmed();
    Periodo = QString::number(ObtienePeriodoEjercicio(d.fecha));
    d.mes = vb::CDate(d.fecha).date().month();
    Mes = QString::number(d.mes);
    d.totalDebe = LblTotalDebe->text();
    d.proveedor = proveedorAsiento_;
    d.nombreProveedor = Utilidades::ValorCampoTexto(gDB().DatosTabla(
        QStringLiteral("VT_PROVEEDORES"), proveedorAsiento_, QStringLiteral("RAZON_SOCIAL"), QStringLiteral("CODIGO")));

    d.tipoReg = ObtieneTipoRegCont(TC);
    if (d.tipoReg.isEmpty()) {
        // The window opens no transaction: nothing to undo, the clerk corrects and saves again.
        dlg::MsgBox(QStringLiteral("No se ha informado El Tipo de Registro que generará el Asiento, corrija esto desde "
                                   "configuración y vuelva a intentarlo"),
                    dlg::vbCritical + dlg::vbOKOnly, QStringLiteral("Atención!!!"));
        errorValidacion_ = true;
        return;
    }
    long long n = 0;
    if (AstNumero.trimmed().isEmpty()) {
        // The ledger gives 0 only when it could not read the entries (it has told the clerk):
        // no note goes out numbered from a failed read.
        const int proximo = ObtieneProximoNroAsiento(d.mes, Periodo, d.tipoReg);
        if (proximo <= 0) {
            errorValidacion_ = true;
            return;
        }
        n = proximo + 2;
    } else
        n = static_cast<long long>(vb::Val(AstNumero));
    Asiento = (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n);

    d.lineas = LineasDeCajas();
    for (int linea = 2; linea <= 12; ++linea)
        GrabaDfg(QStringLiteral("NCPE_") + QString::number(linea), d.lineas[linea - 1].cuenta.trimmed(), QString(), false,
                 QStringLiteral("DATOS"), true);

    d.tc = TC;
    d.tcOrigen = Tc_O;
    d.cpteOrigen = Cpte_O;
    d.ladoProveedor = ladoProveedor_;
    d.tasaIVA = TasaIVA;
    d.unegFac = UnegFac;
    d.periodo = Periodo;
    d.nroAsiento = n;
    d.modificando = modificando_;
    d.indiceEstado = dpdEstadoNuevo->currentIndex();
    d.estadoNuevo = static_cast<int>(vb::Val(dpdEstadoNuevo->currentText().left(2).trimmed()));
    d.usuario = gUsuarioLogeado;
    d.caja = gCaja;
    d.fechaHora = vb::Format(vb::Ahora(), QStringLiteral("General Date"));

    Sentencias = ncpe::SentenciasAsiento(d);
    SqlTemp += ncpe::UneSentencias(Sentencias);
}
