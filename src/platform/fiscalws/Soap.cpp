/*
 * Carries one SOAP exchange from request to parsed answer. PreparaServicio fills the Servicio,
 * Sobre writes the envelope, and Llama posts it, has LeeXml turn the answer into a tree of Nodo,
 * and copies the Body out for the caller to walk with Hijo, Hijos, Texto and Busca. Failures come
 * back as false or as a Respuesta with its error text. Importe, Decimal and Entero write doubles
 * as request text and turn a non-finite value into zero.
 */
#include "platform/fiscalws/Soap.h"

#include <QFile>
#include <QXmlStreamReader>
#include <cmath>

namespace fiscalws {

namespace {
// Deeper answers are refused: the tree is built by recursion.
constexpr int kProfundidadMaxima = 64;

// Expects the reader to stand on the start tag of `n` and returns true on its end tag. A refusal
// goes through raiseError, which is where LeeXml finds the reason once the recursion has unwound.
bool LeeElemento(QXmlStreamReader& r, Nodo& n, int profundidad) {
    n.nombre = r.name().toString();
    n.ns = r.namespaceUri().toString();
    while (!r.atEnd()) {
        switch (r.readNext()) {
            case QXmlStreamReader::StartElement: {
                // The root is read at depth 1, so 64 nested levels are accepted and a 65th is an
                // error.
                if (profundidad >= kProfundidadMaxima) {
                    r.raiseError(QStringLiteral("el XML está anidado demasiado hondo"));
                    return false;
                }
                n.hijos.append(Nodo{});
                if (!LeeElemento(r, n.hijos.last(), profundidad + 1)) return false;
                break;
            }
            // The reader may hand over one text in several pieces, so they are appended; text
            // before and after a child element ends up joined.
            case QXmlStreamReader::Characters: n.texto += r.text(); break;
            case QXmlStreamReader::EndElement: return true;
            case QXmlStreamReader::DTD:
                r.raiseError(QStringLiteral("el XML trae una declaración de tipo de documento"));
                return false;
            default: break;
        }
    }
    return !r.hasError();
}
}  // namespace

bool LeeAutoridades(const QString& ruta, QList<QSslCertificate>& autoridades, QString& error) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se puede leer el certificado de la autoridad certificante ") + ruta;
        return false;
    }
    // At most 1 MiB is read. PEM is tried first, and DER only when that gives no certificate.
    const QByteArray datos = f.read(1024 * 1024);
    QList<QSslCertificate> leidos = QSslCertificate::fromData(datos, QSsl::Pem);
    if (leidos.isEmpty()) leidos = QSslCertificate::fromData(datos, QSsl::Der);
    if (leidos.isEmpty()) {
        error = QStringLiteral("El archivo no contiene un certificado de autoridad certificante válido: ") + ruta;
        return false;
    }
    // Assigned only once something was read, so a failure leaves the caller's list as it was.
    autoridades = leidos;
    return true;
}

bool PreparaServicio(const QString& url, const char* porDefecto, const QString& certificadoAutoridad, const QString& nombre,
                     Servicio& s, QString& error) {
    const QString direccion = url.trimmed().isEmpty() ? QString::fromLatin1(porDefecto) : url.trimmed();
    QUrl u(direccion);
    // Drops "?wsdl" or any other query, so that the call goes to the endpoint itself.
    u.setQuery(QString());
    if (!u.isValid() || u.host().isEmpty() || u.scheme().compare(u"https", Qt::CaseInsensitive) != 0) {
        error = QStringLiteral("La dirección del ") + nombre + QStringLiteral(" no es válida (debe ser https): ") + direccion;
        return false;
    }
    // Read into a local list first: `s` must stay untouched if the file fails. Its waits and
    // answer cap are not changed here in any case.
    QList<QSslCertificate> autoridades;
    if (!certificadoAutoridad.trimmed().isEmpty() && !LeeAutoridades(certificadoAutoridad.trimmed(), autoridades, error)) return false;
    s.url = u;
    s.autoridades = autoridades;
    return true;
}

// The pointer leads into `hijos`, so it holds only while this node lives and its list is not
// changed; the same goes for Hijos and Busca.
const Nodo* Nodo::Hijo(QStringView local) const {
    for (const Nodo& h : hijos)
        if (h.nombre == local) return &h;
    return nullptr;
}

QList<const Nodo*> Nodo::Hijos(QStringView local) const {
    QList<const Nodo*> r;
    for (const Nodo& h : hijos)
        if (h.nombre == local) r.append(&h);
    return r;
}

// An empty path gives this node's own text. At each step the first child with the name is
// followed, with no return to a later one of the same name.
QString Nodo::Texto(std::initializer_list<QStringView> camino) const {
    const Nodo* n = this;
    for (QStringView paso : camino) {
        n = n->Hijo(paso);
        if (!n) return {};
    }
    return n->texto.trimmed();
}

const Nodo* Nodo::Busca(QStringView local) const {
    for (const Nodo& h : hijos) {
        if (h.nombre == local) return &h;
        // A child's whole subtree is searched before its next sibling, so a match nested in the
        // first child wins over a direct second child.
        if (const Nodo* n = h.Busca(local)) return n;
    }
    return nullptr;
}

bool LeeXml(const QString& xml, Nodo& raiz, QString& error) {
    QXmlStreamReader r(xml);
    raiz = Nodo{};
    while (!r.atEnd()) {
        const auto t = r.readNext();
        // A DTD comes before the root element, so it is refused here, before LeeElemento starts.
        if (t == QXmlStreamReader::DTD) {
            error = QStringLiteral("el XML trae una declaración de tipo de documento");
            return false;
        }
        if (t == QXmlStreamReader::StartElement) {
            // On false the reader already holds the error, and the check after the loop reports
            // it. `raiz` may then be partly filled.
            if (!LeeElemento(r, raiz, 1)) break;
            // Anything after the root element but blanks and comments is an error of the reader.
            while (!r.atEnd() && !r.hasError()) r.readNext();
            break;
        }
    }
    if (r.hasError() || raiz.nombre.isEmpty()) {
        error = r.hasError() ? r.errorString() : QStringLiteral("el XML está vacío");
        return false;
    }
    return true;
}

// `cuerpo` must close each element it opens, since the end tags written after it are meant for
// Body and Envelope. Both namespaces are declared ahead of the first element and so land on
// Envelope.
QString Sobre(const QString& prefijo, const QString& ns, const std::function<void(QXmlStreamWriter&)>& cuerpo) {
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeNamespace(QString::fromLatin1(kNsSoap), QStringLiteral("soapenv"));
    w.writeNamespace(ns, prefijo);
    w.writeStartElement(QString::fromLatin1(kNsSoap), QStringLiteral("Envelope"));
    w.writeEmptyElement(QString::fromLatin1(kNsSoap), QStringLiteral("Header"));
    w.writeStartElement(QString::fromLatin1(kNsSoap), QStringLiteral("Body"));
    cuerpo(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

Respuesta Llama(const Servicio& s, const QByteArray& accion, const QString& sobre) {
    Respuesta r;
    http::Peticion p;
    p.metodo = "POST";
    p.url = s.url;
    // The action goes in quotes even when empty: WSAA passes none and the header is then a pair of
    // quotes.
    p.cabeceras = {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", '"' + accion + '"'}};
    p.cuerpo = sobre;
    p.esperas = s.esperas;
    // A service with an authority file of its own is trusted by that file alone.
    p.certificadosConfiables = s.autoridades;
    // With no authority file the list is empty and this stays false, leaving the system's
    // authorities in use.
    p.soloConfiables = !s.autoridades.isEmpty();
    p.limiteRespuesta = s.limiteRespuesta;
    const http::Respuesta h = http::Envia(p);
    if (!h.recibida) {
        r.error = h.error;
        return r;
    }
    r.estado = h.estado;
    r.xml = h.texto;
    Nodo sobreLeido;
    QString error;
    // Points into `sobreLeido`, which ends with this function; hence the copy into `r.cuerpo`
    // below.
    const Nodo* cuerpo = nullptr;
    if (LeeXml(h.texto, sobreLeido, error) && sobreLeido.nombre == u"Envelope") cuerpo = sobreLeido.Hijo(u"Body");
    if (!cuerpo) {
        // A fault comes with status 500; any other status without an envelope is the server's.
        r.error = h.estado >= 200 && h.estado < 300 ? QStringLiteral("La respuesta del servicio no es un mensaje SOAP válido: ") + error
                                                    : QStringLiteral("El servicio respondió con el estado HTTP %1").arg(h.estado);
        return r;
    }
    r.ok = true;
    r.cuerpo = *cuerpo;
    // A fault keeps `ok` true whatever the HTTP status, so callers must test `falla` as well. A
    // Body without a fault counts only with a 2xx status.
    if (const Nodo* f = cuerpo->Hijo(u"Fault")) {
        r.falla = true;
        r.codigoFalla = f->Texto({u"faultcode"});
        r.textoFalla = f->Texto({u"faultstring"});
        if (r.textoFalla.isEmpty()) r.textoFalla = QStringLiteral("El servicio devolvió un error sin descripción");
    } else if (h.estado < 200 || h.estado >= 300) {
        r.ok = false;
        r.error = QStringLiteral("El servicio respondió con el estado HTTP %1").arg(h.estado);
    }
    return r;
}

QString Importe(double valor) {
    if (!std::isfinite(valor)) return QStringLiteral("0.00");
    return QString::number(valor, 'f', 2);
}

// 0.5 is first "0.500000" and ends as "0.5"; 100 goes from "100.000000" to "100." and then "100",
// its own zeros kept because the chopping stops at the point.
QString Decimal(double valor) {
    if (!std::isfinite(valor)) return QStringLiteral("0");
    QString t = QString::number(valor, 'f', 6);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    // A tiny negative such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0".
    return t == u"-0" ? QStringLiteral("0") : t;
}

// Rounds to the nearest whole number, halves away from zero, in 64 bits: an eleven-digit id such
// as 20111111112 would not fit in 32.
QString Entero(double valor) {
    if (!std::isfinite(valor)) return QStringLiteral("0");
    return QString::number(std::llround(valor));
}

}  // namespace fiscalws
