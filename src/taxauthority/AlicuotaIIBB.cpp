/*
 * Fills in the document's perception code and obtains the customer's own rate for the month, which
 * it leaves as text in the shared gAlicuotaIIBBOnLine. Control runs from Corre to Pasos, which
 * chooses between EnLinea and BuscaEnPadron; a failed on-line query can still end in the register
 * if the operator agrees. Guarda is the one place here that writes the global. A global that
 * already holds text stops Pasos before any lookup, and nothing here empties it.
 */
#include "taxauthority/AlicuotaIIBB.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QLabel>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/ModFechaNumero.h"
#include "taxauthority/Inet.h"
#include "taxauthority/ModIIBBRetPercOnLine.h"
#include "taxauthority/PadronIIBB.h"
#include "taxauthority/frmStatusPeticionRentas.h"

namespace {

const QString kCampoPercepcion = QStringLiteral("RETIBR_IdRetencion");

QString Cliente(const QString& tabla, const QString& cuenta, const QString& columna) {
    return vb::CStr(gDB().DatosTabla(tabla, cuenta, columna, QStringLiteral("Codigo"))).trimmed();
}

// Pads a number to four digits so that point-of-sale numbers compare equal however they were
// typed: "5" and "0005" both give "0005". A longer number is not cut, and text that is no number
// comes back trimmed.
QString CuatroDigitos(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    const long long n = t.toLongLong(&ok);
    return ok ? QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) : t;
}

// Text between the first opening and closing tags (case ignored); "" when either is missing.
QString EntreMarcas(const QString& texto, const QString& marca) {
    const QString abre = QLatin1Char('<') + marca + QLatin1Char('>');
    const qsizetype i = texto.indexOf(abre, 0, Qt::CaseInsensitive);
    if (i < 0) return {};
    const qsizetype j = texto.indexOf(QStringLiteral("</") + marca + QLatin1Char('>'), i, Qt::CaseInsensitive);
    // For "<a>xy</a>" and the mark "a", i is 0, j is 5 and the opening tag takes 3 characters, so
    // mid(3, 2) gives "xy".
    return j < 0 ? QString() : texto.mid(i + abre.size(), j - i - abre.size());
}

// "01032024" becomes "01/03/2024". Nothing is checked here: a short text gives a malformed date,
// which the validity test in BuscaEnPadron then refuses.
QString DdMmAaaa(const QString& t) { return t.mid(0, 2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4, 4); }

// One object serves one run. It keeps references to the window and the control, so both must
// outlive it.
class Percepcion {
public:
    Percepcion(CabeceraPercepcion& v, Inet& inet) : v_(v), inet_(inet) {}

    ResultadoAlicuotaIIBB Corre() {
        try {
            Pasos();
        } catch (const vb::ErrorVB& e) {
            // Flags set before the error stay in r_, so consultaEnLinea can be true while obtenida
            // is false.
            r_.mensaje = e.descripcion;
            Utilidades::TrataError({e.numero, e.descripcion, QString()}, dlg::vbOKOnly);
        }
        return r_;
    }

private:
    void Pasos() {
        const QString tc = v_.FNTC().trimmed().toUpper();
        // These document types leave both the perception code and the rate untouched.
        if (tc == u"REC" || tc == u"RM" || tc == u"PR" || tc == u"FP" || tc == u"NP") return;
        cuenta_ = v_.Texto(QStringLiteral("CUENTA")).trimmed();
        const QString sucursal = CuatroDigitos(v_.Texto(QStringLiteral("SUCURSAL")));
        const QString puntoRentas = Cfg(QStringLiteral("PuntoVentaRentas")).trimmed();
        const bool puntoRegimen = CuatroDigitos(puntoRentas) == sucursal;
        const QString adicionales = QStringLiteral("MA_CUENTASADIC");
        const QString codigoEnLinea = Cliente(adicionales, cuenta_, QStringLiteral("RETIBR_IdRetencionOnLine"));
        // Written before the test of the global, so the code follows the customer and the point of
        // sale even when a rate is already held.
        v_.FijaTexto(kCampoPercepcion, puntoRegimen ? codigoEnLinea : Cliente(adicionales, cuenta_, kCampoPercepcion));
        if (!gAlicuotaIIBBOnLine.isEmpty()) return;

        carpeta_ = Cfg(QStringLiteral("RUTA_PADRON_IIBB_PCIA_BSAS"));
        // With no point of sale configured, every one qualifies for the on-line query.
        const bool califica = puntoRentas.isEmpty() || puntoRegimen;
        if (Cfg(QStringLiteral("UsaIIBBRetPercOnLine")).compare(u"SI", Qt::CaseInsensitive) == 0 && califica) {
            EnLinea(codigoEnLinea);
            return;
        }
        // The folder must hold at least one file; otherwise the run ends without a message or a
        // rate.
        if (!carpeta_.trimmed().isEmpty() && !QDir(carpeta_).entryList(QDir::Files).isEmpty()) BuscaEnPadron();
    }

    void EnLinea(const QString& codigoEnLinea) {
        if (Cliente(QStringLiteral("Vt_Clientes"), cuenta_, kCampoPercepcion).isEmpty() && codigoEnLinea.isEmpty()) return;
        // A query already waiting (the window stays usable meanwhile) keeps the control.
        if (inet_.StillExecuting()) return;
        LeeFecha();
        const QString mes = QString::number(fecha_.month()), anio = QString::number(fecha_.year());
        QString desde = QStringLiteral("01/") + mes + u'/' + anio;
        // The query covers the whole month of the document. With 29 as the last day of February
        // 2024 the range is "01/2/2024" to "29/2/2024", the month without a leading zero.
        QString hasta = QString::number(UltimoDiaMes(mes, anio)) + u'/' + mes + u'/' + anio;
        QString cuit = Cliente(QStringLiteral("vt_Clientes"), cuenta_, QStringLiteral("NUMERO_DOCUMENTO"));
        ConsultaAlicuotaRentas(inet_, desde, hasta, cuit);
        // Set as soon as the query is sent, so a failed answer still counts as asked.
        r_.consultaEnLinea = true;

        frmStatusPeticionRentas& status = StatusPeticionRentas();
        status.lblMensaje->setText(QStringLiteral("Solicitando Alícuota de IIBB"));
        status.show();
        // The control's own deadline ends the wait; each event wakes the loop, none is spun.
        while (inet_.StillExecuting()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The waiting window goes away before any of the message boxes below can open.
        DescargaStatusPeticionRentas();

        const QString respuesta = inet_.GetChunk(4096);
        if (respuesta.contains(QStringLiteral("<numeroComprobante>"), Qt::CaseInsensitive)) {
            const QString marca = QStringLiteral("<alicuotaPercepcion>");
            const qsizetype i = respuesta.indexOf(marca, 0, Qt::CaseInsensitive);
            // An answer with a voucher number but no rate is raised as an error and ends in
            // Corre's handler, not in the offer to search the register.
            if (i < 0) vb::err::Lanza(vb::err::kTiposNoCoinciden);
            // Five characters are taken after the tag and a "<" among them is dropped: "3,50<"
            // gives "3,50", while "10,50" fills all five.
            Guarda(Utilidades::ValorMoneda(respuesta.mid(i + marca.size(), 5).remove(u'<')));
            return;
        }
        const QString fin = QStringLiteral("\r\n");
        const QString pie = QStringLiteral("Error en la petición, no se pudo obtener la alícuota de percepción!!!");
        if (!respuesta.trimmed().isEmpty()) {
            r_.mensaje = EntreMarcas(respuesta, QStringLiteral("tipoError")) + fin + EntreMarcas(respuesta, QStringLiteral("mensajeError")) +
                         fin + fin + pie;
            dlg::MsgBox(r_.mensaje, dlg::vbCritical, QStringLiteral("Atención - Rentas"));
        } else if (!inet_.Error().isEmpty()) {
            // A transfer that failed is said, not taken for an empty answer.
            r_.mensaje = inet_.Error() + fin + fin + pie;
            dlg::MsgBox(r_.mensaje, dlg::vbCritical, QStringLiteral("Atención - Rentas"));
        }
        if (!carpeta_.trimmed().isEmpty() &&
            dlg::MsgBox(QStringLiteral("Desea Buscar por Padron?"), dlg::vbYesNo, QStringLiteral("Aviso al operador")) == dlg::vbYes)
            BuscaEnPadron();
    }

    void BuscaEnPadron() {
        QString emision, desde, hasta;
        Currency percepcion, retencion;
        QString archivo = carpeta_;
        // The first search uses this fixed key, and only the three dates it brings are used, to
        // learn which period the register covers.
        QString clave = QStringLiteral("ELPRIMERO");
        LeeFecha();
        if (BuscaCuitPadronIIBBPciaBsAs(fecha_, archivo, clave, emision, desde, hasta, percepcion, retencion) == 0) {
            r_.mensaje = QStringLiteral("No existe el archivo ") + archivo;
            return;
        }
        emision = DdMmAaaa(emision);
        desde = DdMmAaaa(desde);
        hasta = DdMmAaaa(hasta);
        if (Cfg(QStringLiteral("AgenteRecaudacionIIBBNoValidaFechaPadron")).compare(u"SI", Qt::CaseInsensitive) != 0) {
            const QDate inicio = QDate::fromString(desde, QStringLiteral("dd/MM/yyyy"));
            const QDate final = QDate::fromString(hasta, QStringLiteral("dd/MM/yyyy"));
            // Unreadable validity dates can't vouch for the rates either.
            if (!inicio.isValid() || !final.isValid() || inicio > fecha_ || final < fecha_) {
                r_.mensaje =
                    QStringLiteral("Atención el archivo padrón de contribuyentes Pcia de BS AS esta desactualizado, su fecha de emision es: ") +
                    emision + QStringLiteral(" y las alicuotas informadas son validas para comprobantes emitidos entre ") + desde +
                    QStringLiteral(" y ") + hasta + QStringLiteral(", verifiquelo en configuracion y vuelva a intentarlo!!!");
                dlg::MsgBox(r_.mensaje, dlg::vbCritical, QStringLiteral("Atención!"));
                return;
            }
        }
        // The search starts again from the folder, as archivo was handed over to the first call.
        archivo = carpeta_;
        QString cuit = v_.Texto(QStringLiteral("DOCUMENTONUMERO"));
        // Drops whatever rate the first search left, so a customer who is not in the register gets
        // 0 and not another entry's rate.
        percepcion = Currency();
        r_.cuitEnPadron = BuscaCuitPadronIIBBPciaBsAs(fecha_, archivo, cuit, emision, desde, hasta, percepcion, retencion) != 0;
        r_.padronLeido = true;
        // Not in the register: the province's rate for it is 0, said without a box.
        if (!r_.cuitEnPadron)
            r_.mensaje = QStringLiteral("El CUIT ") + cuit + QStringLiteral(" no figura en el padrón ") + archivo +
                         QStringLiteral(": se aplica la alícuota 0");
        // Reached for a missing CUIT too: obtenida is then true with a rate of 0.
        Guarda(percepcion);
    }

    // The document date, read when the month is needed: a date that is none is an error.
    void LeeFecha() {
        fecha_ = vb::CDate(v_.Texto(QStringLiteral("Fecha"))).date();
        if (!fecha_.isValid()) vb::err::Lanza(vb::err::kTiposNoCoinciden);
    }

    void Guarda(const Currency& tasa) {
        gAlicuotaIIBBOnLine = vb::CStr(tasa);
        r_.obtenida = true;
    }

    CabeceraPercepcion& v_;
    Inet& inet_;
    ResultadoAlicuotaIIBB r_;
    QString cuenta_;
    // Set in Pasos before either search runs; EnLinea reads it to decide whether to offer the
    // register.
    QString carpeta_;
    QDate fecha_;
};

}  // namespace

ResultadoAlicuotaIIBB ObtieneAlicuotaIIBB(CabeceraPercepcion& Ventana, Inet& Inet1) { return Percepcion(Ventana, Inet1).Corre(); }
