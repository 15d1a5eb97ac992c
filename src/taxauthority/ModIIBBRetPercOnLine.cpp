/*
 * Builds and sends the perception-rate query for one tax id. ConsultaAlicuotaRentas normalises its
 * arguments, reads the credentials and address from the settings, refuses an unsuitable address,
 * and only then has the XML document built, wrapped in a multipart body and handed to the Inet
 * control. The document and body builders do no checking themselves and read no settings, so they
 * depend on their caller for dates already in yyyymmdd form.
 */
#include "taxauthority/ModIIBBRetPercOnLine.h"

#include <QCryptographicHash>
#include <QDate>
#include <QUrl>

#include "access/Configuracion.h"
#include "platform/vb/ErrorVB.h"
#include "taxauthority/Inet.h"

namespace {

// The count is fixed at 1 to match the single contribuyente element; a query for more ids would
// have to change both.
const QString kDocumento = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CONSULTA-ALICUOTA><fechaDesde>#FECHADESDE#</fechaDesde>"
    "<fechaHasta>#FECHAHASTA#</fechaHasta><cantidadContribuyentes>1</cantidadContribuyentes>"
    "<contribuyentes class=\"list\"><contribuyente><cuitContribuyente>#CUIT#</cuitContribuyente></contribuyente>"
    "</contribuyentes></CONSULTA-ALICUOTA>");

// A day-first date ("1/3/2024", "01/03/2024") as yyyymmdd.
QString AnioMesDia(const QString& texto) {
    // "1/3/2024" splits into 1, 3 and 2024 and gives "20240301". A text without exactly two
    // slashes leaves the date null.
    const QStringList partes = texto.trimmed().split(u'/');
    QDate d;
    if (partes.size() == 3) {
        bool okD = false, okM = false, okA = false;
        const int dia = partes[0].trimmed().toInt(&okD), mes = partes[1].trimmed().toInt(&okM),
                  anio = partes[2].trimmed().toInt(&okA);
        if (okD && okM && okA) d = QDate(anio, mes, dia);
    }
    // One test covers wrong part counts, parts that are not numbers and impossible days such as
    // 31/2/2024, because d is invalid in all three cases.
    if (!d.isValid()) vb::err::Lanza(vb::err::kTiposNoCoinciden);
    return d.toString(QStringLiteral("yyyyMMdd"));
}

}  // namespace

QString HashMD5Texto(const QString& Texto) {
    return QString::fromLatin1(QCryptographicHash::hash(Texto.toLatin1(), QCryptographicHash::Md5).toHex());
}

QString DocumentoConsultaAlicuota(const QString& FechaDesde, const QString& FechaHasta, const QString& Cuit) {
    QString d = kDocumento;
    d.replace(QStringLiteral("#FECHADESDE#"), FechaDesde, Qt::CaseInsensitive);
    d.replace(QStringLiteral("#FECHAHASTA#"), FechaHasta, Qt::CaseInsensitive);
    // Works on a copy, as remove changes the string it is called on.
    d.replace(QStringLiteral("#CUIT#"), QString(Cuit).remove(u'-').trimmed(), Qt::CaseInsensitive);
    return d;
}

QString CuerpoConsultaAlicuota(const QString& Usuario, const QString& Clave, const QString& Documento) {
    // Inside the body the boundary is preceded by two dashes, and the last one is also followed by
    // two. The empty line made by the doubled line break ends the headers of each part; without it
    // the value would be read as a header.
    const QString delimitador = QStringLiteral("--") + QLatin1String(kLimiteMultipartRentas);
    const QString fin = QStringLiteral("\r\n");
    return delimitador + fin + QStringLiteral("Content-Disposition: form-data; name=\"user\"") + fin + fin + Usuario + fin +
           delimitador + fin + QStringLiteral("Content-Disposition: form-data; name=\"password\"") + fin + fin + Clave + fin +
           delimitador + fin + QStringLiteral("Content-Disposition: form-data; name=\"file\"; filename=\"DFEServicioConsulta_") +
           HashMD5Texto(Documento) + QStringLiteral(".xml\"") + fin + QStringLiteral("Content-Type: text/xml") + fin + fin +
           Documento + fin + delimitador + QStringLiteral("--");
}

void ConsultaAlicuotaRentas(Inet& Control, QString& FechaDesde, QString& FechaHasta, QString& Cuit) {
    // The caller's own variables are rewritten, even if the address is refused further down.
    // Passing them in a second time raises the type mismatch, since "20240301" has no slashes.
    FechaDesde = AnioMesDia(FechaDesde);
    FechaHasta = AnioMesDia(FechaHasta);
    Cuit.remove(u'-');
    const QString usuario = Cfg(QStringLiteral("UserRentas"));
    const QString clave = Cfg(QStringLiteral("PasswordRentas"));
    // The address is the administrator's setting alone: without it nothing is sent anywhere.
    const QString direccion = Cfg(QStringLiteral("URLRentas")).trimmed();
    if (direccion.isEmpty())
        throw vb::ErrorVB(vb::err::kArgumentoNoValido, QStringLiteral("No está configurada la dirección del servicio de Rentas "
                                                                      "(URLRentas), verifiquelo y vuelva a intentarlo"));
    // The agency's user and password go in the body: never over plain http.
    const QUrl url(direccion);
    if (!url.isValid() || url.host().isEmpty() || url.scheme().compare(u"https", Qt::CaseInsensitive) != 0)
        throw vb::ErrorVB(vb::err::kArgumentoNoValido,
                          QStringLiteral("La dirección del servicio de Rentas no es válida (debe ser https): ") + direccion);
    // Built once and passed on, so the digest in the file name is taken from the same text that is
    // uploaded.
    const QString documento = DocumentoConsultaAlicuota(FechaDesde, FechaHasta, Cuit);
    // The header names the boundary without the leading dashes, from the same constant the body
    // uses; the two must stay equal or the server can't split the parts.
    Control.Execute(direccion, QStringLiteral("POST"), CuerpoConsultaAlicuota(usuario, clave, documento),
                    QStringLiteral("Content-Type: multipart/form-data; boundary=") + QLatin1String(kLimiteMultipartRentas));
}
