/*
 * Turns one tax id into the taxpayer's register data, with all local checks done before the
 * network is touched. consultaPadronContribuyentesAFIP looks for the certificate, key and
 * authority files, then for the holder's tax id, logs in for a ticket and queries the register
 * with it. Each failure it checks for ends in one lambda that sets Error and Mensaje, and the
 * outputs are filled only after the query has gone through. The small helpers settle paths,
 * settings and separators for it.
 */
#include "taxauthority/ModCuitAFIP.h"

#include <QFileInfo>

#include "access/Configuracion.h"
#include "platform/fiscalws/WSAA.h"
#include "platform/fiscalws/WSSrPadronA5.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Rutas.h"
#include "platform/vb/ErrorVB.h"

namespace {

// A setting made only of blanks counts as not set, since the value is trimmed before the test.
QString AjusteODefecto(const char* clave, const QString& defecto) {
    const QString v = Cfg(QString::fromLatin1(clave)).trimmed();
    return v.isEmpty() ? defecto : v;
}

// "20-12345678/9" becomes "20123456789". Other characters stay as they are.
QString SinSeparadores(QString s) {
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('/'));
    return s;
}

// The slash is added only when the folder lacks one, so the name never runs into the folder's last
// part.
QString EnCarpetaPrograma(const QString& nombre) {
    QString carpeta = identidad::CarpetaPrograma();
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return rutas::BuscaSinMayusculas(carpeta + nombre);
}

// A folder of that name does not count as the file.
bool Existe(const QString& ruta) { return !ruta.isEmpty() && QFileInfo(rutas::BuscaSinMayusculas(ruta)).isFile(); }

}  // namespace

QString UrlLoginPadronAFIP() {
    return AjusteODefecto("UrlLoginPadronAFIP", QString::fromLatin1(fiscalws::kUrlWSAAProduccion));
}

QString UrlPadronAFIP() {
    return AjusteODefecto("UrlPadronAFIP", QString::fromLatin1(fiscalws::kUrlPadronA5Produccion) + QStringLiteral("?wsdl"));
}

QString HostConstanciaAFIP() { return AjusteODefecto("HostConstanciaAFIP", QStringLiteral("seti.afip.gob.ar")); }

// The VAT value decides first, and monotributo matters only for "NI" or "N": "NI" with "N" gives
// "2", while "NI" with anything else, even an empty text, gives "5". An unknown VAT value falls
// through to "1", the same code as "AC".
QString CondicionIvaPadron(const QString& impIva, const QString& monotributo) {
    const QString iva = impIva.toUpper();
    if (iva == u"AC" || iva == u"S") return QStringLiteral("1");
    if (iva == u"NI" || iva == u"N") {
        const QString m = monotributo.toUpper();
        return (m == u"N" || m == u"NI") ? QStringLiteral("2") : QStringLiteral("5");
    }
    if (iva == u"EX") return QStringLiteral("4");
    return QStringLiteral("1");
}

QString consultaPadronContribuyentesAFIP(QString& Cuit, QString& Nombre, QString&, QString&, QString& Direccion,
                                         QString& Localidad, QString& CodigoPostal, QString& Provincia,
                                         QString& CondicionIva, bool& Error, QString& Mensaje, bool&) {
    // Emptied before the first check, so a failed lookup can't leave the previous taxpayer's data
    // in the caller's variables.
    Nombre.clear();
    Direccion.clear();
    Localidad.clear();
    CodigoPostal.clear();
    Provincia.clear();
    // Every way out without the taxpayer's data says why; the window shows it.
    auto falla = [&](const QString& texto) {
        // The returned text is empty on failure and on success alike, so callers tell them apart
        // by Error. Nothing here sets it back to false: it must come in false.
        Error = true;
        Mensaje = texto;
        return QString();
    };
    const QString certificado = EnCarpetaPrograma(QStringLiteral("Certificado.crt"));
    const QString clave = EnCarpetaPrograma(QStringLiteral("CPrivada.key"));
    // Only the authority's certificate can be placed elsewhere by a setting; the other two files
    // have fixed names in the program folder.
    QString autoridad = Cfg(QStringLiteral("rutaCertificadoAutCertificanteFE")).trimmed();
    if (autoridad.isEmpty()) autoridad = EnCarpetaPrograma(QStringLiteral("afip_ca_info.crt"));
    if (!Existe(certificado))
        return falla(QStringLiteral("La ruta informada del certificado (.crt) es incorrecta, verifiquelo y vuelva a intentarlo"));
    if (!Existe(clave))
        return falla(QStringLiteral("La ruta de la clave privada (.key) informada es incorrecta, verifiquelo y vuelva a intentarlo"));
    if (!Existe(autoridad))
        return falla(QStringLiteral(
            "La ruta informada del certificado de la autoridad certificante(.crt) es incorrecta, verifiquelo y vuelva a intentarlo"));
    // No built-in tax id: the register is asked only on behalf of the configured holder.
    // Read from the statistics database as the other tax settings; the desk's own settings
    // answer when that one has none (or is not open).
    QString titular = CfgKV(QStringLiteral("CuitSistemas")).trimmed();
    if (titular.isEmpty()) titular = Cfg(QStringLiteral("CuitSistemas")).trimmed();
    titular = SinSeparadores(titular);
    // Tested after the separators are gone, so a setting of just "-" also counts as missing.
    if (titular.isEmpty())
        return falla(QStringLiteral("No está configurada la CUIT del sistema (CuitSistemas), verifiquelo y vuelva a intentarlo"));
    // Cuit keeps the form the caller gave it; only this copy is stripped.
    const QString buscado = SinSeparadores(Cuit);

    fiscalws::WSAA wsaa;
    fiscalws::WSSrPadronA5 padron;
    // The authority certificate also verifies both servers.
    const QString ticket = wsaa.Autenticar(QStringLiteral("ws_sr_padron_a5"), certificado, clave, UrlLoginPadronAFIP(), {}, {},
                                           rutas::BuscaSinMayusculas(autoridad));
    // The login reports failure by an empty ticket, while the query below reports it by throwing,
    // hence the two ways of catching it.
    if (ticket.isEmpty())
        return falla(QStringLiteral("No se pudo ingresar al servicio de padrón de AFIP: ") + wsaa.Excepcion());
    try {
        padron.SetTicketAcceso(ticket);
        // The holder is the one who asks; the id asked about goes only to Consultar.
        padron.Cuit = titular;
        padron.Conectar(QString(), UrlPadronAFIP(), rutas::BuscaSinMayusculas(autoridad));
        padron.Consultar(buscado);
    } catch (const vb::ErrorVB& e) {
        // An id the register doesn't hold gets its own message, so it isn't taken for a service
        // failure.
        if (e.numero == fiscalws::kErrorPersonaInexistente)
            return falla(QStringLiteral("La CUIT ") + buscado + QStringLiteral(" no figura en el padrón de AFIP"));
        return falla(QStringLiteral("No se pudo consultar el padrón de AFIP: ") + e.descripcion);
    }
    Nombre = padron.Denominacion();
    Direccion = padron.Direccion();
    Localidad = padron.Localidad();
    Provincia = padron.Provincia();
    CodigoPostal = padron.cod_postal();
    CondicionIva = CondicionIvaPadron(padron.imp_iva(), padron.Monotributo());
    return QString();
}
