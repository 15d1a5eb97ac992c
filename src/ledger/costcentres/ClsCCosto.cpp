/*
 * Collects ledger lines into lineas_ and turns them into INSERT texts for MV_ASIENTOSCCOSTO; it
 * runs none of those texts itself. The list is filled from the statements of a save, from one
 * bar-separated text or from stored rows, and each of these loads first drops what an earlier one
 * left. The lines then become text either through a confirmation window per line or directly, from
 * the centre and percentage they carry. The entry number and the sequence may travel as
 * placeholders until ActualizaHayCuentasCC2 replaces them, so a text that still holds them is not
 * ready to run.
 */
#include "ledger/costcentres/ClsCCosto.h"

#include <memory>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "ledger/LecturaContable.h"
#include "ledger/LecturaSentencias.h"
#include "ledger/costcentres/FrmConfirmaCCosto.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

#include <QLabel>

using namespace contable;

namespace {

// Sentencia appends its values in exactly this column order. DistribucionCCosto::Sentencias spells
// out the same columns on its own, so a column added here has to be added there too. CargaLinea
// reads CCosto and Porcentaje back by name, so those names must stay.
const QString kCabecera = QStringLiteral(
    "INSERT INTO MV_ASIENTOSCCOSTO (PERIODO,[NUMERO ASIENTO],[DEBE-HABER],Tipo_Reg,Moneda,Fecha,MES_OPERATIVO,CUENTA,SECUENCIA,"
    "CCosto,Porcentaje,Importe) VALUES (");

// Throws error 13 on a text that is not a date, so no statement is built with a made-up month.
int Mes(const QString& fecha) {
    if (!vb::IsDate(fecha)) throw ExcepcionBD(ErrorPropio(13, QStringLiteral("No coinciden los tipos")));
    return vb::CDate(fecha).date().month();
}

// One cost-centre statement from its twelve values (columns 7 from the date).
QString Sentencia(const QString& periodo, const QString& asiento, const QString& dh, const QString& tipoReg,
                  const QString& moneda, const QString& fecha, const QString& cuenta, const QString& secuencia,
                  const QString& ccosto, const QVariant& porcentaje, const QVariant& importe) {
    DB_Dll& db = gDB();
    // The entry number and the sequence go in without quotes, which is why they pass through
    // NumeroDeSentencia: it lets through whole numbers and the two placeholders and throws on the
    // rest.
    return kCabecera + db.SQLValue(periodo) + u',' + NumeroDeSentencia(asiento) + u',' + db.SQLValue(dh) + u',' +
           db.SQLValue(tipoReg) + u',' + db.SQLValue(moneda) + u',' + db.SQLValue(fecha) + u',' + QString::number(Mes(fecha)) +
           u',' + db.SQLValue(cuenta) + u',' + NumeroDeSentencia(secuencia) + u',' + db.SQLValue(ccosto) + u',' +
           db.SQLValue(porcentaje, QStringLiteral("@")) + u',' + db.SQLValue(importe, QStringLiteral("@")) + u')';
}

}  // namespace

// Starts with one blank line at position 0. The loops therefore begin at 1, and a size above 1
// means that there is something to distribute.
ClsCCosto::ClsCCosto() : lineas_(1) {}

void ReiniciaCentrosDeCosto() { gSecuenciaCCosto = 0; }

// An account qualifies through rows of its own in MA_CUENTASCCOSTO or through a filled CC_DIST in
// MA_CUENTAS; one of the two is enough. Both lookups run on every call, and exacta picks the
// lookup function for both.
bool ClsCCosto::CuentaConCentros(const QString& cuenta, bool exacta) {
    DB_Dll& db = gDB();
    const bool propios = exacta ? db.ExisteEnTablaST(QStringLiteral("MA_CUENTASCCOSTO"), cuenta, QStringLiteral("CODIGO"))
                                : db.ExisteEnTabla(QStringLiteral("MA_CUENTASCCOSTO"), cuenta, QStringLiteral("CODIGO"));
    const QString condicion =
        QStringLiteral("CODIGO=") + db.SQLValue(cuenta) + QStringLiteral(" AND NOT CC_DIST IS NULL AND CC_DIST <> ''");
    const bool tabla = exacta ? db.ExisteEnTablaST(QStringLiteral("MA_CUENTAS"), QString(), QString(), nullptr, 8, condicion)
                              : db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QString(), QString(), nullptr, 8, condicion);
    return propios || tabla;
}

bool ClsCCosto::HayCuentasCC(const QStringList& ListaDeSentencias) {
    // Cuts back to the blank position 0, so lines of an earlier call are not distributed again.
    lineas_.resize(1);
    for (const QString& s : ListaDeSentencias)
        for (const InsertLeido& ins : LeeInserts(s, QStringLiteral("MV_ASIENTOS"))) {
            // Without a readable account there is nothing to look up, so the statement is passed
            // over and the rest of the list still counts.
            if (!ins.legible || !ins.TieneColumna(QStringLiteral("CUENTA"))) continue;
            const auto v = [&ins](const char* columna) {
                return Utilidades::QuitaCaracteres(ins.Valor(QLatin1String(columna)).trimmed(), QStringLiteral("'"));
            };
            LineaCCosto l;
            l.Cuenta = v("CUENTA");
            l.Importe = Utilidades::ValorMoneda(v("IMPORTE"));
            // Rows of accounts without cost centres are left out here, so the list can be shorter
            // than the number of ledger statements.
            if (!CuentaConCentros(l.Cuenta, false)) continue;
            l.Periodo = v("Periodo");
            l.NumeroAsiento = v("[NUMERO ASIENTO]");
            l.DebeHaber = v("[Debe-Haber]");
            l.TipoReg = v("Tipo_Reg");
            l.Moneda = v("Moneda");
            l.Fecha = v("Fecha");
            l.TC = v("TC");
            l.Sucursal = v("Sucursal");
            l.Numero = v("Numero");
            l.Letra = v("Letra");
            l.Secuencia = v("Secuencia");
            lineas_.append(l);
        }
    return lineas_.size() > 1;
}

QString ClsCCosto::SCriptCCosto(bool NumerarSecuencia, const QString& CCostoActual) {
    // Sets the shared counter that DistribucionCCosto::Sentencias raises by one per row written;
    // -1 tells it not to count.
    gSecuenciaCCosto = NumerarSecuencia ? 0 : -1;
    struct Vuelve {
        // The destructor puts the counter back to 0 on every way out: the normal end, a cancelled
        // line or an exception.
        ~Vuelve() { gSecuenciaCCosto = 0; }
    } vuelve;
    QString resultado;
    for (int i = 1; i < lineas_.size(); ++i) {
        const LineaCCosto& l = lineas_[i];
        // A new window for every line: nothing carries over from the one before.
        auto ventana = std::make_unique<FrmConfirmaCCosto>();
        ventana->CargarCcostos(l.Cuenta, l.Importe, QString(), CCostoActual);
        // A line for which the load finds no centres adds no text and opens no window.
        if (!ventana->gHayCCostos) continue;
        ventana->LblTitulo->setText(l.TC + u' ' + l.Sucursal + u'-' + l.Numero + u' ' + l.Letra);
        // When no confirmation is needed the window is never shown, so gCancelar is cleared by
        // hand; the test below must not depend on the value it started with.
        if (ventana->Pideconfirmacion())
            dlg::MostrarModal(*ventana);
        else
            ventana->gCancelar = false;
        // Cancelling one line drops the text already built for the lines before it. The result is
        // then a mark and not SQL, so callers have to compare it before running it.
        if (ventana->gCancelar) return QStringLiteral("CANCELADO");
        QString asiento = l.NumeroAsiento;
        resultado += QStringLiteral("\r\n") +
                     ventana->SCriptCCosto(l.Periodo, asiento, l.DebeHaber, l.TipoReg, l.Moneda, l.Fecha, l.Secuencia);
    }
    return resultado;
}

QString ClsCCosto::SCriptCCosto2() {
    QString r;
    for (int i = 1; i < lineas_.size(); ++i) {
        const LineaCCosto& l = lineas_[i];
        // Lines from HayCuentasCC and HayCuentasCC2 have percentage 0 and no centre, so they give
        // no statement here.
        if (!(l.Porcentaje > 0) || l.CCosto.trimmed().isEmpty()) continue;
        r += Sentencia(l.Periodo, l.NumeroAsiento, l.DebeHaber, l.TipoReg, l.Moneda, l.Fecha, l.Cuenta, QString::number(i),
                       l.CCosto.trimmed(), QVariant(double(l.Porcentaje)), QVariant(l.Importe.ToString())) +
             QStringLiteral("\r\n");
    }
    return r;
}

// Changes the caller's text in place and also returns it. The sequence written is the value the
// shared counter has at the moment of the call.
QString ClsCCosto::ActualizaHayCuentasCC2(QString& sTmp, const QString& Asiento) {
    sTmp = Utilidades::ReemplazaTexto(sTmp, QStringLiteral("@@@@9999"), Asiento);
    sTmp = Utilidades::ReemplazaTexto(sTmp, QStringLiteral("@@@@8888"), QString::number(gSecuenciaCCosto));
    return sTmp;
}

bool ClsCCosto::HayCuentasCC2(QString& LineaVariables, QWidget*, const QString& CCostoActual) {
    lineas_.resize(1);
    if (LineaVariables.trimmed().isEmpty()) return false;
    // Takes the text before the next bar and removes it, with its bar, from the caller's variable:
    // "411|100|D|" gives "411" and leaves "100|D|". The last field needs its closing bar as well,
    // otherwise error 5 is thrown.
    const auto campo = [&LineaVariables]() {
        const int p = int(LineaVariables.indexOf(u'|'));
        if (p < 0) throw ExcepcionBD(ErrorPropio(5, QStringLiteral("Llamada a procedimiento o argumento no válido")));
        const QString v = LineaVariables.left(p);
        LineaVariables = LineaVariables.mid(p + 1);
        return v;
    };
    const QString cuenta = campo();
    // On this exit only the account has been taken off; the other eight fields are still in
    // LineaVariables.
    if (!CuentaConCentros(cuenta, true)) return false;
    QStringList f{cuenta};
    for (int i = 2; i <= 9; ++i) f.append(campo());
    LineaCCosto l;
    l.Cuenta = f[0].trimmed();
    l.Importe = Utilidades::ValorMoneda(f[1]);
    l.DebeHaber = f[2];
    l.Moneda = f[3].isEmpty() ? QStringLiteral("   1") : Utilidades::AjustaLargo(f[3], 4);
    l.Fecha = f[4];
    l.TC = f[5];
    l.Sucursal = f[6];
    l.Numero = f[7];
    l.Letra = f[8];
    l.Periodo = QString::number(gPeriodo);
    l.TipoReg = gDB().DatosTabla(QStringLiteral("MA_SUBDIARIOSCOMPROBANTES"), f[5].trimmed(), QStringLiteral("SUBDIARIO"),
                                 QStringLiteral("TC")).toString();
    // A voucher type without a subledger gets four blanks, so the column is not left empty.
    if (l.TipoReg.isEmpty()) l.TipoReg = QStringLiteral("    ");
    l.NumeroAsiento = QStringLiteral("@@@@9999");
    // With an earlier text, its entry number takes the place of the placeholder. The search for
    // the carriage return starts at 1 because the texts of SCriptCCosto and LeeCCosto begin with
    // one; the next one closes the first statement.
    if (!CCostoActual.isEmpty()) {
        // The entry number of the first statement of the earlier text.
        const int cr = int(CCostoActual.indexOf(u'\r', 1));
        QString numero;
        if (cr >= 0) {
            const QList<InsertLeido> leidos = LeeInserts(CCostoActual.left(cr + 1), QStringLiteral("MV_ASIENTOSCCOSTO"));
            if (!leidos.isEmpty())
                numero = Utilidades::QuitaCaracteres(leidos[0].Valor(QStringLiteral("[numero asiento]")).trimmed(), QStringLiteral("'"));
        }
        l.NumeroAsiento = numero;
    }
    l.Secuencia = QStringLiteral("@@@@8888");
    lineas_.append(l);
    return true;
}

QString ClsCCosto::LeeCCosto(const QString& Periodo, const QString& Mes, const QString& Asiento, const QString& Cuenta,
                             const QString& Secuencia, const QString& TipoReg, const QString& TC, const QString& suc,
                             const QString& Nro, const QString& Letra, const QString& NewNroAsiento,
                             const QString& NewPeriodo, bool BuscaSinSecuencia) {
    lineas_.resize(1);
    DB_Dll& db = gDB();
    const QString base = QStringLiteral("Select * from MV_ASIENTOSCCOSTO  with(nolock)  WHERE  PERIODO = ") + db.SQLValue(Periodo) +
                         QStringLiteral(" AND  MES_OPERATIVO = ") + NumeroDeSentencia(Mes) + QStringLiteral(" AND  [NUMERO ASIENTO] = ") +
                         NumeroDeSentencia(Asiento) + QStringLiteral(" AND  CUENTA = ") + db.SQLValue(Cuenta) +
                         QStringLiteral(" AND  TIPO_REG = ") + db.SQLValue(TipoReg);
    // Looks first for the rows of this exact sequence. Only if there are none, and
    // BuscaSinSecuencia allows it, are all the rows of the account in that entry taken.
    Recordset rs = Lee(base + QStringLiteral(" and Secuencia = ") + NumeroDeSentencia(Secuencia));
    if (rs.Bof()) {
        if (!BuscaSinSecuencia) return {};
        rs = Lee(base + u' ');
    }
    QString texto;
    for (; !rs.Eof(); rs.MoveNext()) {
        LineaCCosto l;
        l.Cuenta = Cuenta.trimmed();
        l.Importe = Moneda(rs, QStringLiteral("Importe"));
        l.DebeHaber = Texto(rs, QStringLiteral("Debe-Haber"));
        l.Fecha = vb::CStr(rs.Campo(QStringLiteral("fecha")));
        l.Moneda = Utilidades::AjustaLargo(Texto(rs, QStringLiteral("Moneda")), 4);
        // A new number or period replaces the stored one only when it is given, so the same rows
        // can be copied to another entry or repeated as they are.
        l.NumeroAsiento = NewNroAsiento.isEmpty() ? QString::number(Entero(rs, QStringLiteral("numero asiento"))) : NewNroAsiento;
        l.Periodo = NewPeriodo.isEmpty() ? Texto(rs, QStringLiteral("Periodo")) : NewPeriodo;
        l.TipoReg = Texto(rs, QStringLiteral("Tipo_Reg"));
        l.TC = TC;
        l.Sucursal = suc;
        l.Numero = Nro;
        l.Letra = Letra;
        l.CCosto = Utilidades::AlineaIzquierda(Texto(rs, QStringLiteral("CCosto")), 4);
        l.Porcentaje = float(rs.Campo(QStringLiteral("Porcentaje")).toDouble());
        lineas_.append(l);
        // Each statement stands between two carriage returns, the separator at which CargaLinea
        // splits and HayCuentasCC2 looks for the end of the first one. The sequence goes out as a
        // placeholder, whatever the stored row had.
        texto += u'\r' +
                 Sentencia(l.Periodo, l.NumeroAsiento, l.DebeHaber, l.TipoReg, l.Moneda, l.Fecha, l.Cuenta, QStringLiteral("@@@@8888"),
                           l.CCosto.trimmed(), QVariant(double(l.Porcentaje)), QVariant(l.Importe.ToString())) +
                 u'\r';
    }
    return texto;
}
