// A stored entry loaded back for modification, which boxes of line 1 can then be edited, and
// the code search's two events.
#include <QComboBox>
#include <QLineEdit>
#include <set>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/Recordset.h"
#include "dialogs/FrmAsientoNDPRoNCPE.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/codesearch/BusquedaCodigo.h"

namespace {

// The VAT row is recognised by the text ESIVA in its NroCAI column; blanks around it and letter
// case are ignored, so "esiva " counts as well.
bool EsIva(const Recordset& rs) {
    return rs.Texto(QStringLiteral("NroCAI")).trimmed().compare(QLatin1String("ESIVA"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void FrmAsientoNDPRoNCPE::CargarParaModificar(const QString& TComp, const QString& IdCpte) {
    TC = QStringLiteral("NCPE");
    Form_Load();
    CmbTC->addItem(QStringLiteral("NC Pendiente"));
    CmbTC->setCurrentIndex(0);
    CmbTC->setEnabled(false);
    // From here CampoValida skips its search for an existing entry when it checks LETRA; the entry
    // being modified would otherwise be refused as its own duplicate.
    modificando_ = true;
    Caja(QStringLiteral("1H"))->setEnabled(true);

    DB_Dll& db = gDB();
    // IdCpte is cut by fixed positions, 4 + 8 + 1 characters: "000100001234A" gives branch "0001",
    // number "00001234" and letter "A". The leading zeros must be there, or the parts shift.
    const QString sucursal = IdCpte.mid(0, 4), numero = IdCpte.mid(4, 8), letra = IdCpte.mid(12, 1);
    QString sql = QStringLiteral("SELECT * FROM @ADMIN_MV_ASIENTOS  with(nolock)  WHERE TC = ") + db.SQLValue(TComp) +
                  QStringLiteral(" AND SUCURSAL =") + db.SQLValue(sucursal) + QStringLiteral(" AND NUMERO =") +
                  db.SQLValue(numero) + QStringLiteral(" AND LETRA=") + db.SQLValue(letra) + QStringLiteral(" ORDER BY SECUENCIA");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (!rs.Eof()) {
        bool hayIva = false;
        for (; !rs.Eof(); rs.MoveNext()) hayIva = hayIva || EsIva(rs);
        rs.MoveFirst();

        FechaFac = rs.Texto(QStringLiteral("Fecha"));
        UnegFac = rs.Texto(QStringLiteral("UNegocio"));
        AstNumero = rs.Texto(QStringLiteral("numero asiento"));
        // The first row gives the side and account of the supplier; HabilitaPrimeraLinea later
        // depends on this side.
        ladoProveedor_ = rs.Texto(QStringLiteral("DEBE-HABER"));
        proveedorAsiento_ = rs.Texto(QStringLiteral("CabCuenta"));
        Fija(QStringLiteral("SUCURSAL"), sucursal);
        Fija(QStringLiteral("NUMERO"), numero);
        Fija(QStringLiteral("LETRA"), letra);
        Fija(QStringLiteral("FECHA"), rs.Texto(QStringLiteral("Fecha")));
        Fija(QStringLiteral("CONCEPTO"), rs.Texto(QStringLiteral("Detalle")));
        Fija(QStringLiteral("Motivo"), rs.Texto(QStringLiteral("IdMotivo")).trimmed());
        for (const char* campo : {"SUCURSAL", "NUMERO", "LETRA", "FECHA"}) Caja(QString::fromLatin1(campo))->setEnabled(false);
        Caja(QStringLiteral("CONCEPTO"))->setEnabled(true);
        const int estado = vb::CInt(Utilidades::ValorMoneda(rs.Texto(QStringLiteral("Estado"))).ToDouble());
        // A state outside the list selects nothing: with three items, 0 to 2 are selected, while 3
        // or -1 leaves the combo blank.
        dpdEstadoNuevo->setCurrentIndex(estado >= 0 && estado < dpdEstadoNuevo->count() ? estado : -1);

        int contador = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            ++contador;
            const bool iva = EsIva(rs);
            const int linea = iva ? 12 : contador;
            const QString cuenta = rs.Texto(QStringLiteral("Cuenta"));
            const QString lado = rs.Texto(QStringLiteral("DEBE-HABER")).trimmed().toUpper();
            // A row without a box of its own is left out, never written over another line.
            QString falta;
            if (linea > 12 || (!iva && linea == 12 && hayIva))
                falta = QStringLiteral("no tiene lugar en las 12 lineas del asiento");
            else if (lado != u"D" && lado != u"H")
                falta = QStringLiteral("no indica Debe (D) ni Haber (H)");
            if (!falta.isEmpty()) {
                dlg::MsgBox(QStringLiteral("La fila ") + rs.Texto(QStringLiteral("Secuencia")).trimmed() +
                                QStringLiteral(" del asiento (cuenta ") + cuenta.trimmed() + QStringLiteral(", importe ") +
                                rs.Texto(QStringLiteral("Importe")) + QStringLiteral(") ") + falta +
                                QStringLiteral(" y no se cargó."),
                            dlg::vbExclamation, QStringLiteral("Aviso al operador..."));
                continue;
            }
            const QString nro = QString::number(linea);
            QLineEdit* caja = Caja(nro);
            caja->setText(cuenta);
            // 13 is the Enter key, so the account is handled as if the operator had typed and
            // confirmed it. The handler wants the position in txtFields, not the line number.
            txtFields_KeyDown(static_cast<int>(txtFields.indexOf(caja)), 13);
            // The amount box is named by line and side, as in "3D" or "12H", which is why a side
            // other than D or H was turned away above.
            Fija(nro + lado, rs.Texto(QStringLiteral("Importe")));
        }
    }
    db.CierraRecordset(rs);
    // Must follow the reading of the first row, since that is where ladoProveedor_ is set.
    HabilitaPrimeraLinea();
}

void FrmAsientoNDPRoNCPE::HabilitaPrimeraLinea() {
    QLineEdit* debe = Caja(QStringLiteral("1D"));
    QLineEdit* haber = Caja(QStringLiteral("1H"));
    constexpr int kBlanco = 0xFFFFFF, kGris = 0xE0E0E0;
    debe->setEnabled(true);
    if (ladoProveedor_.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0) {
        PintaFondo(debe, kBlanco);
        haber->setEnabled(false);
        PintaFondo(haber, kGris);
    } else if (ladoProveedor_.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0) {
        Caja(QStringLiteral("1"))->setEnabled(true);
        PintaFondo(debe, kGris);
        haber->setEnabled(true);
        PintaFondo(haber, kBlanco);
    } else {
        PintaFondo(debe, kGris);
        haber->setEnabled(false);
        PintaFondo(haber, kGris);
    }
}

void FrmAsientoNDPRoNCPE::BusquedaCodigo1_LostFocus() { BusquedaCodigo1->hide(); }

// The chosen code follows the same path as a typed one: text, focus, then Enter (13). A negative
// indiceActual_ means no box is waiting, and the search is just hidden.
void FrmAsientoNDPRoNCPE::BusquedaCodigo1_CodigoObtenido() {
    if (indiceActual_ >= 0) {
        QLineEdit* caja = txtFields[indiceActual_];
        caja->setText(BusquedaCodigo1->codigo.trimmed());
        caja->setFocus();
        txtFields_KeyDown(indiceActual_, 13);
    }
    BusquedaCodigo1->hide();
}
