/*
 * Takes rate queries over HTTPS and answers them from a table the test fills in. Bytes gather in a
 * buffer per socket until a whole HTTP request can be taken out; its form is then split into
 * parts, the request is recorded, the test's callback runs, and the answer is built and written.
 * The connection stays open afterwards, so one socket can carry several requests.
 */
#include "common/RentasFalso.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSslSocket>

#include "common/ServiciosFiscalesFalsos.h"

namespace {

QByteArray Archivo(const QString& nombre) {
    QFile f(ServidorSoapFalso::Fixture(nombre));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The parts of a multipart/form-data body; empty when it does not read as one.
QList<RentasFalso::Parte> LeeFormulario(const QByteArray& tipo, const QByteArray& cuerpo) {
    QList<RentasFalso::Parte> partes;
    const qsizetype i = tipo.indexOf("boundary=");
    if (!tipo.startsWith("multipart/form-data") || i < 0) return partes;
    // The boundary is the whole rest of the header, so it must come last and unquoted.
    const QByteArray delimitador = "--" + tipo.mid(i + 9).trimmed();
    if (!cuerpo.startsWith(delimitador + "\r\n") || !cuerpo.endsWith("\r\n" + delimitador + "--")) return partes;
    // The opening delimiter line takes n + 2 bytes and the closing one n + 4, hence 2n + 6. With
    // "--X" (n = 3), a 13-byte body around "A" leaves mid(5, 1), the "A" alone.
    const QByteArray interior = cuerpo.mid(delimitador.size() + 2, cuerpo.size() - 2 * delimitador.size() - 6);
    // The line break before a delimiter belongs to the separator; left in the value it would
    // change the file's MD5.
    const QByteArray entre = "\r\n" + delimitador + "\r\n";
    QList<QByteArray> bloques;
    for (qsizetype desde = 0;;) {
        const qsizetype hasta = interior.indexOf(entre, desde);
        // A length of -1 takes the rest, so the last block, or a single one, is added before the
        // loop ends.
        bloques.append(interior.mid(desde, hasta < 0 ? -1 : hasta - desde));
        if (hasta < 0) break;
        desde = hasta + entre.size();
    }
    for (const QByteArray& bloque : bloques) {
        const qsizetype fin = bloque.indexOf("\r\n\r\n");
        // One part without a blank line after its headers voids the whole form, not just that
        // part.
        if (fin < 0) return {};
        RentasFalso::Parte p;
        for (const QByteArray& linea : bloque.left(fin).split('\n')) {
            const QString l = QString::fromLatin1(linea.trimmed());
            if (l.startsWith(u"Content-Disposition: form-data;", Qt::CaseInsensitive)) {
                // The leading "; " keeps the first pattern from matching inside "filename=". A
                // plain field has no file name and leaves `archivo` empty.
                static const QRegularExpression nombre(QStringLiteral("; name=\"([^\"]*)\"")), archivo(QStringLiteral("; filename=\"([^\"]*)\""));
                p.nombre = nombre.match(l).captured(1);
                p.archivo = archivo.match(l).captured(1);
            } else if (l.startsWith(u"Content-Type:", Qt::CaseInsensitive)) {
                p.tipo = l.mid(13).trimmed();
            }
        }
        p.valor = bloque.mid(fin + 4);
        partes.append(p);
    }
    return partes;
}

// The message is escaped because it can carry the CUIT text taken from the request.
QByteArray ErrorRentas(const QString& tipo, const QString& codigo, const QString& mensaje) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><DFEError><tipoError>%1</tipoError><codigoError>%2</codigoError>"
                           "<mensajeError>%3</mensajeError></DFEError>")
                .arg(tipo, codigo, mensaje.toHtmlEscaped()))
        .toUtf8();
}

// Finds the first such element written without attributes and holding only text; empty when there
// is none. Entities stay undecoded.
QString Elemento(const QString& xml, const QString& nombre) {
    const QRegularExpression r(QLatin1Char('<') + nombre + QStringLiteral(">([^<]*)</") + nombre + QLatin1Char('>'));
    return r.match(xml).captured(1);
}

}  // namespace

QString RentasFalso::Peticion::Valor(const QString& campo) const {
    const Parte* p = Busca(campo);
    return p ? QString::fromLatin1(p->valor) : QString();
}

// The first part of that name, or null. The pointer is into `partes` and lasts only while that
// list is unchanged.
const RentasFalso::Parte* RentasFalso::Peticion::Busca(const QString& campo) const {
    for (const Parte& p : partes)
        if (p.nombre == campo) return &p;
    return nullptr;
}

RentasFalso::RentasFalso(const QString& certificado, QObject* parent) : QObject(parent) {
    // Buffers are keyed by socket address, so the entry is removed lest a later socket at the same
    // address inherit old bytes.
    EscuchaHttps(
        servidor_, Archivo(certificado + QStringLiteral(".pem")), Archivo(certificado + QStringLiteral(".key")), this,
        [this](QSslSocket* s) { Lee(s); }, [this](QSslSocket* s) { buffers_.remove(s); });
}

QString RentasFalso::Direccion() const {
    return QStringLiteral("https://127.0.0.1:%1/DomicilioElectronico/dfeServicioConsulta.do").arg(servidor_.serverPort());
}

void RentasFalso::Lee(QSslSocket* s) {
    QByteArray& b = buffers_[s];
    b += s->readAll();
    Peticion p;
    while (TomaPeticionHttp(b, p)) {
        p.partes = LeeFormulario(p.Cabecera("Content-Type"), p.cuerpo);
        peticiones.append(p);
        if (alRecibir) alRecibir();
        // Read after the callback, so `alRecibir` can still switch the mode for this very request.
        // A held request is already in `peticiones`.
        if (modo == Modo::Retiene) return;
        int estado = 200;
        const QByteArray cuerpo = Atiende(p, estado);
        s->write("HTTP/1.1 " + QByteArray::number(estado) + " X\r\nContent-Type: text/xml\r\nContent-Length: " +
                 QByteArray::number(cuerpo.size()) + "\r\n\r\n" + cuerpo);
        s->flush();
    }
}

// The checks run from form to credentials, file name and taxpayer, and the first failure decides
// the answer. Agency errors keep status 200; only ErrorServidor changes `estado`.
QByteArray RentasFalso::Atiende(const Peticion& p, int& estado) const {
    if (modo == Modo::ErrorServidor) {
        estado = 500;
        return "<html><body>Internal Server Error</body></html>";
    }
    const Parte* archivo = p.Busca(QStringLiteral("file"));
    if (p.metodo != "POST" || p.partes.size() != 3 || !archivo)
        return ErrorRentas(QStringLiteral("Formulario"), QStringLiteral("1"), QStringLiteral("Formulario inválido"));
    if (p.Valor(QStringLiteral("user")) != usuario || p.Valor(QStringLiteral("password")) != clave)
        return ErrorRentas(QStringLiteral("Seguridad"), QStringLiteral("2"), QStringLiteral("Usuario o clave incorrectos"));
    // Taken over the raw bytes, before any decoding. The hexadecimal is lower case and the name
    // comparison is case-sensitive.
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(archivo->valor, QCryptographicHash::Md5).toHex());
    if (archivo->archivo != QStringLiteral("DFEServicioConsulta_") + md5 + QStringLiteral(".xml"))
        return ErrorRentas(QStringLiteral("Archivo"), QStringLiteral("3"), QStringLiteral("El nombre del archivo no corresponde con su contenido"));
    const QString xml = QString::fromLatin1(archivo->valor);
    const QString cuit = Elemento(xml, QStringLiteral("cuitContribuyente"));
    if (!alicuotas.contains(cuit))
        return ErrorRentas(QStringLiteral("Negocio"), QStringLiteral("7"), QStringLiteral("El contribuyente ") + cuit + QStringLiteral(" no se encuentra en el padrón"));
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><DFEServicioConsulta><fechaDesde>%1</fechaDesde>"
                           "<fechaHasta>%2</fechaHasta><cantidadContribuyentes>1</cantidadContribuyentes><contribuyentes class=\"list\">"
                           "<contribuyente><cuitContribuyente>%3</cuitContribuyente><alicuotaPercepcion>%4</alicuotaPercepcion>"
                           "<alicuotaRetencion>0,00</alicuotaRetencion><grupoPercepcion>0</grupoPercepcion></contribuyente>"
                           "</contribuyentes><numeroComprobante>1234567</numeroComprobante><codigoHash>%5</codigoHash></DFEServicioConsulta>")
                .arg(Elemento(xml, QStringLiteral("fechaDesde")), Elemento(xml, QStringLiteral("fechaHasta")), cuit, alicuotas.value(cuit), md5))
        .toUtf8();
}
