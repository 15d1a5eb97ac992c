/*
 * Obtains an access ticket in the order CreateTRA, SignTRA, Conectar, LoginCMS, which Autenticar
 * chains, stopping at the first step that fails. The request is signed with OpenSSL, put in base64
 * and sent through Sobre and Llama; the ticket that returns is itself an XML text and is parsed a
 * second time. CargaTicket fills the ticket's fields both after a login and from a text given to
 * AnalizarXml. SignTRA, Conectar, LoginCMS and AnalizarXml clear excepcion_ on entry, so it tells
 * of the latest of them.
 */
#include "platform/fiscalws/WSAA.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>
#include <cstring>
#include <memory>

#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/VB.h"

namespace fiscalws {

namespace {

constexpr auto kNsWSAA = "http://wsaa.view.sua.dvadac.desein.afip.gov";

// Turns an OpenSSL free function into a unique_ptr deleter, so that each early return of SignTRA
// releases what it had opened.
template <typename T, void (*Libera)(T*)>
struct Liberador {
    void operator()(T* p) const { Libera(p); }
};
using Bio = std::unique_ptr<BIO, Liberador<BIO, BIO_free_all>>;
using Certificado = std::unique_ptr<X509, Liberador<X509, X509_free>>;
using Clave = std::unique_ptr<EVP_PKEY, Liberador<EVP_PKEY, EVP_PKEY_free>>;
using Cms = std::unique_ptr<CMS_ContentInfo, Liberador<CMS_ContentInfo, CMS_ContentInfo_free>>;

// OpenSSL's queued reasons, oldest first; they name what failed, never the key's contents.
QString ErroresOpenSsl() {
    QStringList r;
    // ERR_get_error takes each entry out of the thread's queue, so the queue is empty afterwards
    // and a second call would give an empty text.
    while (const unsigned long e = ERR_get_error()) {
        char texto[256];
        ERR_error_string_n(e, texto, sizeof texto);
        r << QString::fromLatin1(texto);
    }
    return r.join(QStringLiteral("; "));
}

// An encrypted key must not prompt on the terminal: no passphrase is given.
int SinFraseClave(char*, int, int, void*) { return -1; }

// The passphrase of an encrypted key, read from the private file only when OpenSSL asks for it;
// what went wrong is left for the message.
struct FraseDeClave {
    QString rutaClave;
    // With `dada` it tells three failures apart in SignTRA: never asked for, the key file itself
    // is bad; asked for and not given, `error` says why; given, the phrase did not open the key.
    bool pedida = false;
    bool dada = false;
    QString error;
};

// Callback of PEM_read_bio_PrivateKey; `datos` is the FraseDeClave passed there. It returns the
// number of bytes written to `destino`, with no terminator, and -1 makes the key read fail.
int DaFraseClave(char* destino, int largo, int, void* datos) {
    auto& f = *static_cast<FraseDeClave*>(datos);
    f.pedida = true;
    const QString archivo = ArchivoFrasesClave();
    const QFileInfo info(archivo);
    if (!info.exists()) {
        f.error = QStringLiteral("la clave privada está protegida por una frase y no hay frase guardada en ") + archivo;
        return -1;
    }
    // Like a password file: refused when others may read it or it points elsewhere.
    if (info.isSymLink() || !info.isFile() ||
        (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                               QFileDevice::WriteOther | QFileDevice::ExeOther))) {
        f.error = QStringLiteral("el archivo ") + archivo +
                  QStringLiteral(" guarda frases de claves y otros usuarios pueden leerlo: debe ser del usuario solo (chmod 600)");
        return -1;
    }
    // The section is the path as SignTRA got it, only trimmed and not made absolute, so
    // "claves/a.key" and "/datos/claves/a.key" name two different sections.
    const QString frase = ArchivoIni::LeeValorIni(archivo, f.rutaClave.trimmed(), QStringLiteral("FraseClave"), QString());
    if (frase.isEmpty()) {
        f.error = QStringLiteral("la clave privada está protegida por una frase y no hay frase guardada para ") + f.rutaClave.trimmed() +
                  QStringLiteral(" en ") + archivo;
        return -1;
    }
    const QByteArray bytes = frase.toUtf8();
    // The limit counts UTF-8 bytes, not characters: an "ñ" takes two. Copying more than `largo`
    // would write past OpenSSL's buffer, and a shortened phrase would just be a wrong one.
    if (bytes.size() > largo) {
        f.error = QStringLiteral("la frase de la clave privada es demasiado larga");
        return -1;
    }
    memcpy(destino, bytes.constData(), static_cast<size_t>(bytes.size()));
    f.dada = true;
    return static_cast<int>(bytes.size());
}

// Copies up to 1 MiB of the file into a memory BIO, so the file is closed on return. Null means
// that the file could not be opened or the BIO not made; an empty file still gives a BIO, and the
// PEM read after it fails.
Bio AbreArchivo(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray datos = f.read(1024 * 1024);
    Bio b(BIO_new(BIO_s_mem()));
    if (b) BIO_write(b.get(), datos.constData(), static_cast<int>(datos.size()));
    return b;
}

// The ticket's date texts with their offset, as the service writes and reads them.
QString FechaServicio(const QDateTime& t) { return t.toOffsetFromUtc(t.offsetFromUtc()).toString(Qt::ISODate); }

}  // namespace

QString ArchivoFrasesClave() { return QDir(identidad::CarpetaDatos()).filePath(QStringLiteral("FrasesClave.ini")); }

// Like SinResultado, lets a member leave its reason and return in one statement; this one serves
// the bool results, the other the texts.
bool WSAA::Falla(const QString& texto) {
    excepcion_ = texto;
    return false;
}

QString WSAA::SinResultado(const QString& texto) {
    excepcion_ = texto;
    return {};
}

QString WSAA::CreateTRA(const QString& servicio, int segundos) {
    static qint64 ultimoId = 0;
    const QDateTime ahora = vb::Ahora();
    // The counter is shared by all the objects of the process and follows the clock, but moves at
    // least one up each time: two requests within second 1000 get 1000 and 1001.
    ultimoId = std::max(ultimoId + 1, ahora.toSecsSinceEpoch());
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("loginTicketRequest"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("header"));
    // The mask keeps the id within 32 unsigned bits.
    w.writeTextElement(QStringLiteral("uniqueId"), QString::number(ultimoId & 0xFFFFFFFF));
    // With the 600 seconds Autenticar passes, a request written at 12:00 runs from 11:50 to 12:10.
    w.writeTextElement(QStringLiteral("generationTime"), FechaServicio(ahora.addSecs(-600)));
    w.writeTextElement(QStringLiteral("expirationTime"), FechaServicio(ahora.addSecs(segundos)));
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("service"), servicio);
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

QString WSAA::SignTRA(const QString& tra, const QString& certificado, const QString& clavePrivada) {
    excepcion_.clear();
    // Reasons left queued by earlier OpenSSL calls on this thread would otherwise appear in this
    // signature's messages.
    ERR_clear_error();
    const QString prefijo = QStringLiteral("No se pudo firmar el pedido de acceso: ");
    if (tra.isEmpty()) return SinResultado(prefijo + QStringLiteral("el pedido está vacío"));
    Bio bioCert = AbreArchivo(certificado);
    if (!bioCert) return SinResultado(prefijo + QStringLiteral("no se puede leer el certificado ") + certificado);
    Certificado cert(PEM_read_bio_X509(bioCert.get(), nullptr, SinFraseClave, nullptr));
    if (!cert) return SinResultado(prefijo + QStringLiteral("el certificado no es válido (") + ErroresOpenSsl() + ')');
    Bio bioClave = AbreArchivo(clavePrivada);
    if (!bioClave) return SinResultado(prefijo + QStringLiteral("no se puede leer la clave privada ") + clavePrivada);
    FraseDeClave frase{clavePrivada};
    Clave clave(PEM_read_bio_PrivateKey(bioClave.get(), nullptr, DaFraseClave, &frase));
    if (!clave) {
        // Taken before choosing the message, since it also empties the queue for the two returns
        // that don't show it.
        const QString openssl = ErroresOpenSsl();
        if (frase.pedida && !frase.dada) return SinResultado(prefijo + frase.error);
        if (frase.dada) return SinResultado(prefijo + QStringLiteral("la frase de la clave privada no es correcta"));
        return SinResultado(prefijo + QStringLiteral("la clave privada no es válida (") + openssl + ')');
    }
    // Catches a key and certificate that are each readable but don't belong together, and gives
    // that case its own message; OpenSSL's queued reason is dropped.
    if (X509_check_private_key(cert.get(), clave.get()) != 1) {
        ERR_clear_error();
        return SinResultado(prefijo + QStringLiteral("la clave privada no corresponde al certificado"));
    }
    // BIO_new_mem_buf doesn't copy the bytes, so `datos` has to outlive `contenido`.
    const QByteArray datos = tra.toUtf8();
    Bio contenido(BIO_new_mem_buf(datos.constData(), static_cast<int>(datos.size())));
    // Binary: the request is signed byte for byte, attached to the signature.
    Cms cms(CMS_sign(cert.get(), clave.get(), nullptr, contenido.get(), CMS_BINARY));
    Bio salida(BIO_new(BIO_s_mem()));
    if (!cms || !salida || i2d_CMS_bio(salida.get(), cms.get()) != 1)
        return SinResultado(prefijo + ErroresOpenSsl());
    // `p` points into the memory of `salida`; the base64 text is made before that BIO is freed on
    // return.
    char* p = nullptr;
    const long largo = BIO_get_mem_data(salida.get(), &p);
    if (largo <= 0) return SinResultado(prefijo + QStringLiteral("la firma quedó vacía"));
    return QString::fromLatin1(QByteArray(p, largo).toBase64());
}

// Sends nothing: it only checks and stores the address and authorities. After a failure servicio_
// is still the previous one.
bool WSAA::Conectar(const QString&, const QString& url, const QString&, const QString&, const QString& certificadoAutoridad) {
    excepcion_.clear();
    QString error;
    if (!PreparaServicio(url, kUrlWSAAProduccion, certificadoAutoridad, QStringLiteral("servicio de autenticación"), servicio_, error))
        return Falla(error);
    return true;
}

QString WSAA::LoginCMS(const QString& firmado) {
    excepcion_.clear();
    // Dropped before anything is sent, so that a failed login doesn't leave an earlier ticket's
    // token and sign to be taken for new ones.
    token_.clear();
    sign_.clear();
    expiracion_.clear();
    if (firmado.trimmed().isEmpty()) return SinResultado(QStringLiteral("El pedido de acceso firmado está vacío"));
    const QString ns = QString::fromLatin1(kNsWSAA);
    const QString sobre = Sobre(QStringLiteral("wsaa"), ns, [&](QXmlStreamWriter& w) {
        w.writeStartElement(ns, QStringLiteral("loginCms"));
        w.writeTextElement(ns, QStringLiteral("in0"), firmado.trimmed());
        w.writeEndElement();
    });
    // The waits come from the public `esperas` at each call, so a change to it counts without a
    // new Conectar; servicio_ itself is not modified.
    Servicio s = servicio_;
    s.esperas = esperas;
    const Respuesta r = Llama(s, QByteArray(), sobre);
    const QString prefijo = QStringLiteral("Error al obtener el ticket de acceso: ");
    if (!r.ok) return SinResultado(prefijo + r.error);
    if (r.falla) return SinResultado(prefijo + r.textoFalla + (r.codigoFalla.isEmpty() ? QString() : " (" + r.codigoFalla + ')'));
    // The ticket travels as escaped text inside loginCmsReturn. The first parse unescapes it, and
    // LeeXml then reads it as a document of its own.
    const QString ticket = r.cuerpo.Texto({u"loginCmsResponse", u"loginCmsReturn"});
    Nodo leido;
    QString error;
    if (ticket.isEmpty() || !LeeXml(ticket, leido, error) || leido.nombre != u"loginTicketResponse")
        return SinResultado(prefijo + QStringLiteral("la respuesta no trae un ticket de acceso válido"));
    CargaTicket(leido);
    // CargaTicket has already stored whatever came, so when one of the two is missing the other is
    // wiped as well: they are used as a pair.
    if (token_.isEmpty() || sign_.isEmpty()) {
        token_.clear();
        sign_.clear();
        return SinResultado(prefijo + QStringLiteral("el ticket no trae token y firma"));
    }
    return ticket;
}

QString WSAA::Autenticar(const QString& servicio, const QString& certificado, const QString& clavePrivada, const QString& url,
                         const QString&, const QString&, const QString& certificadoAutoridad, const QString&, const QString&) {
    // Signing goes first, so a bad certificate or key is reported without any network call. The
    // 600 bounds the request; the ticket's own expiry is read from the answer.
    const QString firmado = SignTRA(CreateTRA(servicio, 600), certificado, clavePrivada);
    if (firmado.isEmpty()) return {};
    if (!Conectar({}, url, {}, {}, certificadoAutoridad)) return {};
    return LoginCMS(firmado);
}

// Checks nothing: a missing element gives an empty text. LoginCMS tests the root's name before and
// the credentials after; AnalizarXml accepts any well-formed document without a DTD.
void WSAA::CargaTicket(const Nodo& ticket) {
    ticket_ = ticket;
    hayTicket_ = true;
    token_ = ticket.Texto({u"credentials", u"token"});
    sign_ = ticket.Texto({u"credentials", u"sign"});
    expiracion_ = ticket.Texto({u"header", u"expirationTime"});
}

bool WSAA::AnalizarXml(const QString& xml) {
    excepcion_.clear();
    // Reset before parsing, so after an unreadable text ObtenerTagXml gives nothing and Expirado
    // answers true.
    hayTicket_ = false;
    ticket_ = Nodo{};
    Nodo leido;
    QString error;
    if (!LeeXml(xml, leido, error)) return Falla(QStringLiteral("El ticket de acceso no es un XML válido: ") + error);
    CargaTicket(leido);
    return true;
}

// Compares instants, so the offset written in the ticket is taken into account. With no ticket the
// text is empty, the date invalid and the answer true; an expiry equal to the present moment
// counts as passed.
bool WSAA::Expirado() const {
    const QDateTime vence = QDateTime::fromString(ObtenerTagXml(QStringLiteral("expirationTime")), Qt::ISODateWithMs);
    return !vence.isValid() || vence <= vb::Ahora();
}

QString WSAA::ObtenerTagXml(const QString& etiqueta) const {
    if (!hayTicket_) return {};
    // Busca looks only below a node, so the root is compared apart. What is given is the element's
    // own text, not that of its children.
    if (ticket_.nombre == etiqueta) return ticket_.texto.trimmed();
    const Nodo* n = ticket_.Busca(etiqueta);
    return n ? n->texto.trimmed() : QString();
}

}  // namespace fiscalws
