// The check of one box, chosen by its data field: at most one refusal, shown once, leaves
// ErrorValidacion set; the focus is never moved here.
#include <QLabel>
#include <QLineEdit>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "dialogs/FrmAsientoNDPRoNCPE.h"
#include "ledger/numbering/ModNumeracion.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModCuentas.h"
#include "routines/ModFormatos.h"

namespace {

bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "1" to "12": the line of an account box; 0 for any other field.
int LineaDeCuenta(const QString& campo) {
    // Comparing with the number written back keeps out other spellings: "01" converts to 1 but is
    // not "1", so it gives 0, and "1D" does not convert at all. CampoValida uses the 0 as "not an
    // account box".
    bool ok = false;
    const int n = campo.toInt(&ok);
    return ok && n >= 1 && n <= 12 && campo == QString::number(n) ? n : 0;
}

}  // namespace

// Returns nothing, so that CampoValida can refuse and leave in a single return statement. The flag
// is already set while the message is on screen.
void FrmAsientoNDPRoNCPE::Refusa(const QString& mensaje) {
    errorValidacion_ = true;
    dlg::MsgBox(mensaje, dlg::vbCritical, QStringLiteral("Aviso al operador..."));
}

// The flag is cleared before anything else, even for a null box, so it speaks only of the latest
// check. One branch at most handles the field; amount boxes such as "2D" match none of them and
// are dealt with at the end.
void FrmAsientoNDPRoNCPE::CampoValida(QLineEdit* texto) {
    errorValidacion_ = false;
    if (!texto) return;
    QString valor = texto->text().trimmed();
    const QString campo = controles::DataField(texto).trimmed();
    DB_Dll& db = gDB();

    if (Igual(campo, QStringLiteral("FECHA"))) {
        if (valor.isEmpty()) {
            // The box gets FechaFac back, yet the check still counts as refused, so the operator
            // sees the restored date before going on.
            texto->setText(FechaFac);
            return Refusa(QStringLiteral("Debe informar la fecha del Asiento Contable!!!"));
        }
        if (!vb::IsDate(valor)) return Refusa(QStringLiteral("La Fecha Ingresada no es válida!!!"));
    } else if (Igual(campo, QStringLiteral("SUCURSAL")) || Igual(campo, QStringLiteral("NUMERO"))) {
        const bool sucursal = Igual(campo, QStringLiteral("SUCURSAL"));
        if (valor.isEmpty()) {
            if (!Utilidades::EsNumero(valor)) return Refusa(QStringLiteral("Se requiere un valor numerico"));
        } else {
            // Numbers are padded to their stored width: "3" becomes "0003" as a branch and
            // "00000003" as a number. Text that is not numeric is left as typed.
            if (Utilidades::EsNumero(valor))
                texto->setText(vb::Format(vb::Val(valor), sucursal ? QStringLiteral("0000") : QStringLiteral("00000000")));
            // A branch brings its own next number, so NUMERO is asked for again. This is skipped
            // while grabando_ is set, or checking the boxes during a save would change the number.
            if (sucursal && !grabando_) {
                QString tipo = QStringLiteral("NCPE"), suc = texto->text(), numero, letra;
                bool modifica = false;
                Obtener_Nro_Comprobante(tipo, suc, numero, letra, modifica, true, QString(), QString(), false);
                Fija(QStringLiteral("NUMERO"), numero);
            }
        }
    } else if (Igual(campo, QStringLiteral("LETRA"))) {
        // Both parts are padded again from their boxes, so the search compares the same 4 and 8
        // digit forms that CargarParaModificar cuts from IdCpte.
        const QString suc = vb::Format(Utilidades::ValorLargo(Texto(QStringLiteral("SUCURSAL"))), QStringLiteral("0000"));
        const QString nro = vb::Format(Utilidades::ValorLargo(Texto(QStringLiteral("NUMERO"))), QStringLiteral("00000000"));
        QString letra = Texto(QStringLiteral("LETRA")).trimmed();
        QString mensaje;
        if (!ValidaNumeracionCpte(TC, suc, nro, letra, mensaje, Texto(QStringLiteral("FECHA")))) return Refusa(mensaje);
        if (!modificando_) {
            QString sql = QStringLiteral("SELECT * FROM @ADMIN_MV_ASIENTOS  with(nolock)  WHERE TC = ") + db.SQLValue(TC) +
                          QStringLiteral(" AND SUCURSAL = ") + db.SQLValue(suc) + QStringLiteral(" AND NUMERO = ") +
                          db.SQLValue(nro) + QStringLiteral(" AND LETRA =") + db.SQLValue(letra);
            Recordset rs;
            db.AbrirRecordset(sql, rs);
            // The answer is kept and the recordset closed before the refusal, so it is not held
            // open while the message waits for the operator.
            const bool cargado = !rs.Eof();
            db.CierraRecordset(rs);
            if (cargado) return Refusa(QStringLiteral("El Comprobante ya fue cargado."));
        }
        // Reached only once the numbering is accepted and, for a new entry, no other one has the
        // same type, branch, number and letter.
        DetalleOn(true);
    } else if (Igual(campo, QStringLiteral("Motivo"))) {
        if (!valor.isEmpty()) {
            const QString codigo = Utilidades::AjustaLargo(valor, 4);
            Recordset rs;
            // CHARINDEX looks for the column's value inside 'NCPE', not the reverse: a reason
            // enabled for "NC" or "NCPE" is found, one for "FC" is not.
            const bool hay = db.ExisteEnTabla(QStringLiteral("V_TA_MOTIVOCPRA"), QString(), QString(), &rs, 8,
                                              QStringLiteral("IDMOTIVOCPRA = ") + db.SQLValue(codigo) +
                                                  QStringLiteral(" AND CHARINDEX(HABILITADOPARA,'NCPE',1)>0"));
            // The label changes before the refusal, so a wrong code does not keep the description
            // of the previous one. An empty reason is accepted and leaves the label alone.
            lblMot->setText(hay ? rs.Texto(QStringLiteral("Descripcion")) : QStringLiteral("..."));
            db.CierraRecordset(rs);
            if (!hay) return Refusa(QStringLiteral("El motivo ingresado es inexistente"));
        }
    } else if (const int linea = LineaDeCuenta(campo)) {
        QLabel* descripcion = lblFields[linea - 1];
        // An empty account is no error: the line loses its description and txtFields_Change runs,
        // as it does after an accepted account.
        if (valor.isEmpty()) {
            descripcion->setText(QStringLiteral("..."));
            txtFields_Change();
        } else {
            Recordset rs;
            // The text is tried as the main code first, then as the optional one, so the main code
            // wins if it matches both. The checks below then work on the main code in either case.
            bool hay = db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), valor, QStringLiteral("CODIGO"), &rs);
            if (!hay) {
                db.CierraRecordset(rs);
                hay = db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), valor, QStringLiteral("CODIGOOPCIONAL"), &rs);
                if (!hay) return Refusa(QStringLiteral("Cuenta Inexistente..."));
                // Typed by its optional code: the main code takes its place.
                valor = rs.Texto(QStringLiteral("codigo")).trimmed();
                texto->setText(valor);
            }
            // The name is read while the recordset is still open, but shown only after the last
            // check; a refused account leaves the label as it was.
            const QString nombre = rs.Texto(QStringLiteral("Descripcion"));
            db.CierraRecordset(rs);
            const QString titulo = Utilidades::ValorCampoTexto(
                db.DatosTabla(QStringLiteral("MA_CUENTAS"), valor, QStringLiteral("TITULO"), QStringLiteral("CODIGO")));
            if (ValorBooleano(titulo.trimmed(), false)) return Refusa(QStringLiteral("La cuenta ingresada no es imputable."));
            const QString medio = Utilidades::ValorCampoTexto(
                db.DatosTabla(QStringLiteral("MA_CUENTAS"), valor, QStringLiteral("MEDIODEPAGO"), QStringLiteral("CODIGO")));
            if (!medio.trimmed().isEmpty()) return Refusa(QStringLiteral("La cuenta ingresada no puede ser un Medio de Pago."));
            if (!CuentaHabilitadaGrupo(gUsuarioLogeado, valor))
                return Refusa(QStringLiteral("La Cuenta: ") + valor + QStringLiteral(" está reservada."));
            if (linea >= 2 && Igual(valor, Texto(QStringLiteral("1")).trimmed()))
                return Refusa(QStringLiteral("La Cuenta: ") + valor + QStringLiteral(" ya esta informada en la linea 1."));
            descripcion->setText(nombre);
            txtFields_Change();
        }
    }

    // Amounts: written back formatted, then limited.
    if ((campo.endsWith(u'D', Qt::CaseInsensitive) || campo.endsWith(u'H', Qt::CaseInsensitive)) && !valor.isEmpty()) {
        texto->setText(FmtMoneda(valor));
        // A Tope of zero means no limit. The totals in the two labels are compared, not this box
        // alone, and reaching the limit is allowed: with a Tope of 500, a total of 500 passes and
        // 500.01 is refused.
        if (Tope != Currency{} && (Utilidades::ValorMoneda(LblTotalDebe->text()) > Tope ||
                                   Utilidades::ValorMoneda(LblTotalHaber->text()) > Tope))
            return Refusa(QStringLiteral("El importe no puede superar el valor del comprobante origen: ") + vb::CStr(Tope));
        // Tested on the text as typed, after the box was rewritten, so a refused negative amount
        // stays visible in its formatted form. Zero passes.
        if (Utilidades::ValorMoneda(valor) < Currency{}) return Refusa(QStringLiteral("El importe no puede estar en negativo "));
    }
}
