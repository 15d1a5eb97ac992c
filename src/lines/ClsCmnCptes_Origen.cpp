// Documents raised from other documents: the picker, the amounts raised from an origin, the
// link test and the balance of applied charges. Codes reach SQL only through SQLValue.
#include <QDialog>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/Recordset.h"
#include "lines/ClsCmnCptes.h"
#include "lines/puertos/ConsultaComprobantes.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"

// Follows the links between a document and those raised from it, and totals charges by account.
// The link queries look in V_MV_CPTE for rows that name the origin by type and number, with the
// type trimmed and adjusted to length 4 so that it matches the stored form. Each query opens its
// own recordset and closes it before returning. The other two methods run dialogs: one returns a
// chosen document, the other only passes on a client and a plate.
void ClsCmnCptes::ConsultaComprobante(const QString& TC, QString& respuesta, const QString& Filtro,
                                      QString& IdComplemento, QString& Proveedor) const {
    try {
        // A fresh picker each time, so no answer of a previous use is read back.
        std::unique_ptr<VentanaConsComprobantes> picker = NuevaVentanaConsComprobantes();
        picker->TC = TC;
        picker->Filtro = Filtro;
        picker->NroComprobante.clear();
        dlg::MostrarModal(*picker);
        // The three answers are copied only after the dialog has closed. If a program error is
        // raised before this point it is handled below, and the caller's variables keep their
        // earlier values.
        respuesta = picker->NroComprobante;
        IdComplemento = picker->IdComplemento;
        Proveedor = picker->Proveedor;
    } catch (const vb::ErrorVB& e) {
        gDB().TratamientoErrores(ErrorPrograma{e.numero, e.descripcion, QString()}, 18,
                                 QStringLiteral("ConsultaComprobante"));
    }
}

// Adds up the amounts of documents raised from this origin that are not voided. No complement is
// compared, so documents raised from any complement of the same type and number are included.
Currency ClsCmnCptes::ObtieneImporteCptesAsociados(const QString& TC, const QString& SucNroLetra) const {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TCORIGEN = ") +
                  db.SQLValue(Utilidades::AjustaLargo(TC.trimmed(), 4)) + QStringLiteral(" AND COMPROBANTEORIGEN = ") +
                  db.SQLValue(SucNroLetra.trimmed()) + QStringLiteral(" AND ANULADA = 0");
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    Currency total;
    // A document without an amount adds nothing.
    for (; !rs.Eof(); rs.MoveNext()) total += Utilidades::ValorMoneda(rs.Texto(QStringLiteral("Importe")));
    rs.Close();
    return total;
}

// Stricter than the amount query, as the origin's complement must match too. One row is enough for
// a true result.
bool ClsCmnCptes::EstaRelacionadoAOtroComprobante(const QString& TC, const QString& SucNroLetra,
                                                  const QString& Complemento, bool TenerEnCuentaAnulados) const {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE  with(nolock)  WHERE TCORIGEN = ") +
                  db.SQLValue(Utilidades::AjustaLargo(TC.trimmed(), 4)) + QStringLiteral(" AND COMPROBANTEORIGEN = ") +
                  db.SQLValue(SucNroLetra.trimmed()) + QStringLiteral(" AND COMPLEMENTOORIGEN = ") + db.SQLValue(Complemento) +
                  QStringLiteral(" ");
    // Voided documents count as a link only when the caller asks for them; otherwise a document
    // whose descendants are all voided is reported as free.
    if (!TenerEnCuentaAnulados) sql += QStringLiteral(" AND ANULADA = 0");
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    const bool hay = !rs.Eof();
    rs.Close();
    return hay;
}

Currency ClsCmnCptes::ImporteCargosReales(const QString& Cuenta) const {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT SUM (SALDO) AS IMPORTE FROM V_MV_CargosAplicados WHERE CUENTA = ") +
                  db.SQLValue(Cuenta.trimmed());
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    Currency r;
    // A SUM without GROUP BY returns one row even when no charge matches, with a null sum, so that
    // case passes through the conversion and not through the zero default.
    if (!rs.Eof()) r = Utilidades::ValorMoneda(rs.Texto(QStringLiteral("Importe")));
    rs.Close();
    return r;
}

void ClsCmnCptes::ControlDeCargosReales(QDialog& FrmCtrlCargosReales, const QString& Cliente, const QString& Matricula) const {
    const QMetaObject* m = FrmCtrlCargosReales.metaObject();
    // Qt's setProperty on an undeclared name only creates a dynamic property and raises nothing,
    // so the dialog would open without its data. Both names are checked before either is set,
    // which means a dialog of the wrong kind is refused unchanged.
    if (m->indexOfProperty("Cliente") < 0 || m->indexOfProperty("Matricula") < 0)
        throw vb::ErrorVB(438, QStringLiteral("El objeto no admite esta propiedad o método"));
    FrmCtrlCargosReales.setProperty("Cliente", Cliente);
    FrmCtrlCargosReales.setProperty("Matricula", Matricula);
    dlg::MostrarModal(FrmCtrlCargosReales);
}
