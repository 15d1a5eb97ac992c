/*
 * Answers SOAP requests over TLS on 127.0.0.1. Lee gathers each socket's bytes, cuts whole
 * requests off them, records every one in peticiones, then applies retieneAccion or the next entry
 * of fallas, or else sends back the envelope that the subclass's Atiende returns. Atiende also
 * sets the HTTP status, which Fault turns to 500. A client that logs in first gets the token and
 * sign that the other two services compare with their own, so the three must hold equal values.
 * Within the invoicing service, a granted FECAESolicitar writes ultimos and autorizados, which the
 * two query operations read.
 */
#include "common/ServiciosFiscalesFalsos.h"

#include <QTcpServer>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <QFile>
#include <QSslSocket>

namespace {

// A file that can't be opened gives an empty array, so a wrong certificate name shows up later, in
// the TLS setup, and not here.
QByteArray Archivo(const QString& nombre) {
    QFile f(ServidorSoapFalso::Fixture(nombre));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Depth first, a parent before its children. The node given at the start is not tested itself, and
// the pointers gathered point into its tree, so they hold only while that tree is alive and
// unchanged.
void Recorre(const fiscalws::Nodo& n, const QString& nombre, QList<const fiscalws::Nodo*>& r) {
    for (const fiscalws::Nodo& h : n.hijos) {
        if (h.nombre == nombre) r.append(&h);
        Recorre(h, nombre, r);
    }
}

// The signed content when the signature verifies against the test authority; null otherwise.
QByteArray VerificaCms(const QString& base64) {
    const QByteArray der = QByteArray::fromBase64(base64.toLatin1());
    // The BIO reads der in place without copying it, so der has to outlive entrada.
    BIO* entrada = BIO_new_mem_buf(der.constData(), static_cast<int>(der.size()));
    // Null when the bytes are not a CMS structure; the condition below tests it before verifying.
    CMS_ContentInfo* cms = d2i_CMS_bio(entrada, nullptr);
    X509_STORE* almacen = X509_STORE_new();
    // The store holds this one authority and no system roots, so a signer whose certificate
    // doesn't chain to ca.pem fails.
    X509_STORE_load_file(almacen, ServidorSoapFalso::Fixture(QStringLiteral("ca.pem")).toLocal8Bit().constData());
    BIO* salida = BIO_new(BIO_s_mem());
    QByteArray contenido;
    // With no certificates and no detached content passed in, the message must carry both the
    // signer's certificate and the signed text. CMS_BINARY keeps the content byte for byte,
    // without line-end conversion.
    if (cms && CMS_verify(cms, nullptr, almacen, nullptr, salida, CMS_BINARY) == 1) {
        char* p = nullptr;
        // p points into the memory of salida, so the content is copied out before that BIO is
        // freed.
        const long largo = BIO_get_mem_data(salida, &p);
        contenido = QByteArray(p, largo);
    }
    // Reached on success and failure alike; OpenSSL's free functions take null, so cms needs no
    // test here.
    BIO_free(salida);
    X509_STORE_free(almacen);
    CMS_ContentInfo_free(cms);
    BIO_free(entrada);
    return contenido;
}

}  // namespace

// The root is compared on its own before Busca is asked. An absent element and one holding only
// blanks both come back as an empty string.
QString ServidorSoapFalso::Peticion::Valor(const QString& elemento) const {
    const fiscalws::Nodo* n = xml.nombre == elemento ? &xml : xml.Busca(elemento);
    return n ? n->texto.trimmed() : QString();
}

// Covers matches at any depth below the root, in document order, but not the root itself, unlike
// Valor. Only direct children enter a group, so deeper texts need a call with their own parent's
// name.
QList<QHash<QString, QString>> ServidorSoapFalso::Peticion::Grupos(const QString& elemento) const {
    QList<const fiscalws::Nodo*> nodos;
    Recorre(xml, elemento, nodos);
    QList<QHash<QString, QString>> r;
    for (const fiscalws::Nodo* n : nodos) {
        QHash<QString, QString> g;
        // Children that share a name overwrite one another: the last text stays.
        for (const fiscalws::Nodo& h : n->hijos) g.insert(h.nombre, h.texto.trimmed());
        r.append(g);
    }
    return r;
}

QString ServidorSoapFalso::Fixture(const QString& nombre) { return QStringLiteral(ZELQUOR_DIR_FIXTURES "/fiscalws/") + nombre; }

ServidorSoapFalso::ServidorSoapFalso(const QString& certificado, QObject* parent) : QObject(parent) {
    // The second callback forgets a socket's leftover bytes, so that a later socket allocated at
    // the same address doesn't start with them.
    EscuchaHttps(
        servidor_, Archivo(certificado + QStringLiteral(".pem")), Archivo(certificado + QStringLiteral(".key")), this,
        [this](QSslSocket* s) { Lee(s); }, [this](QSslSocket* s) { buffers_.remove(s); });
}

QString ServidorSoapFalso::Direccion(const QString& ruta) const {
    return QStringLiteral("https://127.0.0.1:%1").arg(servidor_.serverPort()) + ruta;
}

// One read may bring part of a request or several at once: the remainder waits in buffers_ for the
// next call, and the loop answers as many as are complete. b refers to the entry inside the hash,
// so it is only good while that entry exists.
void ServidorSoapFalso::Lee(QSslSocket* s) {
    QByteArray& b = buffers_[s];
    b += s->readAll();
    Peticion p;
    while (TomaPeticionHttp(b, p)) {
        // Clients usually send the header in quotes; without them it can be compared with the
        // plain address of the operation and matched by its ending.
        p.accion = p.Cabecera("SOAPAction").replace('"', "");
        QString error;
        fiscalws::LeeXml(QString::fromUtf8(p.cuerpo), p.xml, error);
        // Recorded before any fault is applied, so a test also sees the requests whose answer was
        // held or cut.
        peticiones.append(p);
        if (!retieneAccion.isEmpty() && p.accion.endsWith(retieneAccion)) {
            int estado = 200;
            // Called for its effects alone: a voucher gets authorised and stored though the client
            // never hears of it.
            Atiende(p, estado);
            return;
        }
        if (!fallas.isEmpty()) {
            // Each request that gets here uses up one entry, so {Corta, Retiene} cuts the first,
            // holds the second and lets the third through.
            const Falla f = fallas.takeFirst();
            if (f == Falla::Retiene) {
                // Carried out, but the answer is held until the client gives up.
                int estado = 200;
                // The returned envelope is dropped, but the service's state has changed, so a
                // later query finds the voucher.
                Atiende(p, estado);
                return;
            }
            // Atiende is not called for a cut request, so nothing gets authorised. The header
            // promises 900 bytes and only 17 follow, which the client sees as a broken answer. The
            // flush comes first because abort() discards whatever is still waiting to be written.
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 900\r\n\r\n<soapenv:Envelope");
            s->flush();
            // Closing may run the callback that removes this socket's buffer, and b would then
            // refer to nothing; return without touching it.
            s->abort();
            return;
        }
        int estado = 200;
        const QByteArray cuerpo = Atiende(p, estado);
        // The connection stays open for further requests, so the client finds the end of the
        // answer by Content-Length. It counts the encoded bytes, not the characters: "ó" is two.
        s->write("HTTP/1.1 " + QByteArray::number(estado) + " X\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                 QByteArray::number(cuerpo.size()) + "\r\n\r\n" + cuerpo);
        s->flush();
    }
}

// The body goes in as it is, so callers pass finished XML and put loose text through X() first.
QByteArray ServidorSoapFalso::Sobre(const QString& cuerpo) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>") +
            cuerpo + QStringLiteral("</soap:Body></soap:Envelope>"))
        .toUtf8();
}

// SOAP 1.1 sends faults with HTTP 500. Setting estado here means that a service returning
// Fault(...) needs no other step.
QByteArray ServidorSoapFalso::Fault(const QString& codigo, const QString& texto, int& estado) {
    estado = 500;
    return Sobre(QStringLiteral("<soap:Fault><faultcode>%1</faultcode><faultstring>%2</faultstring></soap:Fault>").arg(X(codigo), X(texto)));
}

QString ServidorSoapFalso::X(const QString& texto) { return texto.toHtmlEscaped(); }

// The signature is checked first, then the presence of a service. The service's name is neither
// compared with a list nor copied into the ticket. Empty signed content counts as a bad signature,
// since VerificaCms returns the same for both.
QByteArray LoginFalso::Atiende(const Peticion& p, int& estado) {
    const QByteArray tra = VerificaCms(p.Valor(QStringLiteral("in0")));
    if (tra.isEmpty()) return Fault(QStringLiteral("ns1:cms.sign.invalid"), QStringLiteral("Firma inválida o algoritmo no soportado"), estado);
    // Kept before the service is looked at, so a signed request without one is listed too although
    // it ends in a fault.
    trasVerificados << QString::fromUtf8(tra);
    fiscalws::Nodo pedido;
    QString error;
    fiscalws::LeeXml(QString::fromUtf8(tra), pedido, error);
    const QString servicio = pedido.Texto({u"service"});
    if (servicio.isEmpty()) return Fault(QStringLiteral("ns1:xml.bad"), QStringLiteral("No se pudo interpretar el XML"), estado);
    // The identifier and generation time are echoed from the request, while the expiry comes from
    // the field: a test makes an expired ticket by setting expiracion.
    const QString ticket =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<loginTicketResponse version=\"1.0\"><header>"
                       "<source>CN=wsaa, O=AFIP, C=AR</source><destination>CN=cliente</destination><uniqueId>%1</uniqueId>"
                       "<generationTime>%2</generationTime><expirationTime>%3</expirationTime></header><credentials>"
                       "<token>%4</token><sign>%5</sign></credentials></loginTicketResponse>")
            .arg(X(pedido.Texto({u"header", u"uniqueId"})), X(pedido.Texto({u"header", u"generationTime"})), X(expiracion), X(token),
                 X(sign));
    // The ticket travels as text inside the answer, so it is escaped whole, on top of its values'
    // own escaping: a token a&b is a&amp;b in the ticket and a&amp;amp;b on the wire. The client
    // has to parse twice.
    return Sobre(QStringLiteral("<loginCmsResponse xmlns=\"http://wsaa.view.sua.dvadac.desein.afip.gov\"><loginCmsReturn>") + X(ticket) +
                 QStringLiteral("</loginCmsReturn></loginCmsResponse>"));
}

namespace {
// One arg() fills both places of %1, giving FEDummyResponse around FEDummyResult. The content is
// joined on afterwards, so a percent sign in it is not taken for a placeholder.
QString RespuestaFE(const QString& operacion, const QString& contenido) {
    return QStringLiteral("<%1Response xmlns=\"http://ar.gov.afip.dif.FEV1/\"><%1Result>").arg(operacion) + contenido +
           QStringLiteral("</%1Result></%1Response>").arg(operacion);
}
// These errors travel inside a normal result with HTTP 200, unlike Fault, so the client has to
// look for them in the body.
QString Errores(const QString& codigo, const QString& texto) {
    return QStringLiteral("<Errors><Err><Code>%1</Code><Msg>%2</Msg></Err></Errors>").arg(codigo, texto.toHtmlEscaped());
}
}  // namespace

// The order of the checks decides which error wins: FEDummy is answered before anything is
// checked, then the SOAP action, then the credentials, and only then the operation itself.
QByteArray FacturacionFalsa::Atiende(const Peticion& p, int& estado) {
    const fiscalws::Nodo* cuerpo = p.xml.Hijo(u"Body");
    // The operation is the name of the first element in the Body; it stays empty when there is no
    // Body or nothing in it, and the action check below turns that into a fault.
    const QString operacion = cuerpo && !cuerpo->hijos.isEmpty() ? cuerpo->hijos.first().nombre : QString();
    if (operacion == u"FEDummy")
        return Sobre(RespuestaFE(operacion, QStringLiteral("<AppServer>OK</AppServer><DbServer>OK</DbServer><AuthServer>OK</AuthServer>")));
    if (operacion.isEmpty() || p.accion != "http://ar.gov.afip.dif.FEV1/" + operacion.toUtf8())
        return Fault(QStringLiteral("soap:Client"), QStringLiteral("Server did not recognize the value of HTTP Header SOAPAction"), estado);
    if (p.Valor(QStringLiteral("Token")) != token || p.Valor(QStringLiteral("Sign")) != sign)
        return Sobre(RespuestaFE(operacion, Errores(QStringLiteral("600"), QStringLiteral("ValidacionDeToken: Error al verificar hash"))));
    if (operacion == u"FECompUltimoAutorizado") {
        // The key joins the texts as sent: type 6 and point of sale 3 give "6/3", while "0003"
        // would be another key. FECAESolicitar must build it the same way.
        const QString clave = p.Valor(QStringLiteral("CbteTipo")) + u'/' + p.Valor(QStringLiteral("PtoVta"));
        // A key never stored reads as 0, which makes the client's first voucher number 1.
        return Sobre(RespuestaFE(operacion, QStringLiteral("<PtoVta>%1</PtoVta><CbteTipo>%2</CbteTipo><CbteNro>%3</CbteNro>")
                                                .arg(p.Valor(QStringLiteral("PtoVta")), p.Valor(QStringLiteral("CbteTipo")))
                                                .arg(ultimos.value(clave))));
    }
    if (operacion == u"FECompConsultar") {
        const QString clave = p.Valor(QStringLiteral("CbteTipo")) + u'/' + p.Valor(QStringLiteral("PtoVta")) + u'/' +
                              p.Valor(QStringLiteral("CbteNro"));
        // Tested before the [] below, which on a missing key would insert an empty voucher, and
        // that would also shift the CAE numbers counted from the size of autorizados.
        if (!autorizados.contains(clave))
            return Sobre(RespuestaFE(
                operacion, Errores(QStringLiteral("602"), QStringLiteral("No existen datos en nuestros registros para los parametros ingresados."))));
        const Autorizado& a = autorizados[clave];
        // totalConsultado replaces the total in this answer only; the stored voucher keeps its
        // own.
        return Sobre(RespuestaFE(operacion,
                                 QStringLiteral("<ResultGet><Concepto>1</Concepto><DocTipo>%1</DocTipo><DocNro>%2</DocNro><CbteFch>%3</CbteFch>"
                                                "<ImpTotal>%4</ImpTotal><Resultado>A</Resultado><CodAutorizacion>%5</CodAutorizacion>"
                                                "<EmisionTipo>CAE</EmisionTipo><FchVto>%6</FchVto></ResultGet>")
                                     .arg(a.docTipo, a.docNro, a.fecha, totalConsultado.isEmpty() ? a.total : totalConsultado, a.cae,
                                          a.vencimiento)));
    }
    // Handles one voucher per request: CbteHasta is not read and is answered equal to CbteDesde.
    // The outcome depends on resolucion alone; the number asked is not compared with ultimos.
    if (operacion == u"FECAESolicitar") {
        const QString tipo = p.Valor(QStringLiteral("CbteTipo"));
        const QString pv = p.Valor(QStringLiteral("PtoVta"));
        const QString desde = p.Valor(QStringLiteral("CbteDesde"));
        // Changes the answer only. Asked for 5 with numeroRespondido at 9, it speaks of 9 but
        // stores the voucher as 5.
        const QString respondido = numeroRespondido ? QString::number(numeroRespondido) : desde;
        QString detalle = QStringLiteral("<Concepto>%1</Concepto><DocTipo>%2</DocTipo><DocNro>%3</DocNro><CbteDesde>%4</CbteDesde>"
                                         "<CbteHasta>%4</CbteHasta><CbteFch>%5</CbteFch>")
                              .arg(p.Valor(QStringLiteral("Concepto")), p.Valor(QStringLiteral("DocTipo")), p.Valor(QStringLiteral("DocNro")),
                                   respondido, p.Valor(QStringLiteral("CbteFch")));
        const QString cabecera = QStringLiteral("<CbteTipo>%1</CbteTipo><PtoVta>%2</PtoVta>").arg(tipo, pv);
        // Returns before ultimos and autorizados are written, so a rejected number stays free. The
        // reason comes in two places, as an observation of the voucher and as a general error, and
        // a client may read either.
        if (resolucion == Resolucion::Rechaza) {
            detalle += QStringLiteral("<Resultado>R</Resultado><Observaciones><Obs><Code>10048</Code><Msg>El campo 'Importe Total' "
                                      "ImpTotal, debe ser igual a la suma de ImpTotConc + ImpNeto + ImpOpEx + ImpTrib + ImpIVA.</Msg></Obs>"
                                      "</Observaciones><CAE></CAE><CAEFchVto></CAEFchVto>");
            return Sobre(RespuestaFE(operacion,
                                     QStringLiteral("<FeCabResp>") + cabecera + QStringLiteral("<Resultado>R</Resultado></FeCabResp><FeDetResp><FECAEDetResponse>") + detalle +
                                         QStringLiteral("</FECAEDetResponse></FeDetResp>") +
                                         Errores(QStringLiteral("10016"), QStringLiteral("El numero o fecha del comprobante no se corresponde con el proximo a autorizar."))));
        }
        detalle += QStringLiteral("<Resultado>A</Resultado>");
        // An observed voucher is still approved: it gets its CAE and is stored like any other.
        if (resolucion == Resolucion::Observa)
            detalle += QStringLiteral("<Observaciones><Obs><Code>10217</Code><Msg>El credito fiscal discriminado en el presente "
                                      "comprobante solo podra ser computado a efectos del Procedimiento permanente de transicion al "
                                      "Regimen General.</Msg></Obs></Observaciones>");
        // Counted before this voucher is stored: with autorizados empty the first gets
        // 71234567890123 and the second 71234567890124. Unless repiteCae is set, cae must be all
        // digits, since toLongLong() gives 0 for other text.
        const QString otorgado = repiteCae ? cae : QString::number(cae.toLongLong() + autorizados.size());
        // The store below keeps otorgado, so after an answer altered by caeRespondido a query
        // still gives the CAE really granted.
        detalle += QStringLiteral("<CAE>%1</CAE><CAEFchVto>%2</CAEFchVto>").arg(caeRespondido.isEmpty() ? otorgado : caeRespondido,
                                                                               vencimientoCae);
        // Asked for 5 with otrosAutorizados at 2, the last number becomes 7, yet only 5 is stored:
        // querying 6 or 7 gives error 602.
        ultimos[tipo + u'/' + pv] = desde.toLongLong() + otrosAutorizados;
        // The values follow the field order of Autorizado. All are strings, so two swapped ones
        // would still compile.
        autorizados[tipo + u'/' + pv + u'/' + desde] = {otorgado, vencimientoCae, p.Valor(QStringLiteral("CbteFch")),
                                                        p.Valor(QStringLiteral("ImpTotal")), p.Valor(QStringLiteral("DocTipo")),
                                                        p.Valor(QStringLiteral("DocNro"))};
        return Sobre(RespuestaFE(operacion, QStringLiteral("<FeCabResp>") + cabecera + QStringLiteral("<Resultado>A</Resultado></FeCabResp><FeDetResp><FECAEDetResponse>") +
                                                detalle + QStringLiteral("</FECAEDetResponse></FeDetResp>")));
    }
    return Fault(QStringLiteral("soap:Client"), QStringLiteral("Operación desconocida"), estado);
}

QByteArray PadronFalso::Atiende(const Peticion& p, int& estado) {
    // Works once, and before the credentials are checked, so that a repeat of the same request
    // gets the normal answer.
    if (fallaInterna) {
        fallaInterna = false;
        return Fault(QStringLiteral("ns0:Server"), QStringLiteral("Error interno de base de datos"), estado);
    }
    // Names are compared exactly: this service reads "token" and "sign" in lower case, the
    // invoicing one "Token" and "Sign".
    if (p.Valor(QStringLiteral("token")) != token || p.Valor(QStringLiteral("sign")) != sign)
        return Fault(QStringLiteral("ns0:Server"), QStringLiteral("Token o firma inválidos"), estado);
    const QString id = p.Valor(QStringLiteral("idPersona"));
    if (!personas.contains(id)) return Fault(QStringLiteral("ns0:Server"), QStringLiteral("No existe persona con ese Id"), estado);
    const Persona& x = personas[id];
    QString generales = QStringLiteral("<datosGenerales>");
    // Empty names are left out altogether, not sent as empty elements, so a company has no
    // apellido or nombre and the client meets absent nodes.
    if (!x.apellido.isEmpty()) generales += QStringLiteral("<apellido>%1</apellido>").arg(X(x.apellido));
    generales += QStringLiteral("<domicilioFiscal><codPostal>%1</codPostal><descripcionProvincia>%2</descripcionProvincia>"
                                "<direccion>%3</direccion><idProvincia>1</idProvincia><localidad>%4</localidad>"
                                "<tipoDomicilio>FISCAL</tipoDomicilio></domicilioFiscal>")
                     .arg(X(x.codigoPostal), X(x.provincia), X(x.direccion), X(x.localidad));
    generales += QStringLiteral("<estadoClave>ACTIVO</estadoClave><idPersona>%1</idPersona>").arg(id);
    if (!x.nombre.isEmpty()) generales += QStringLiteral("<nombre>%1</nombre>").arg(X(x.nombre));
    if (!x.razonSocial.isEmpty()) generales += QStringLiteral("<razonSocial>%1</razonSocial>").arg(X(x.razonSocial));
    generales += QStringLiteral("</datosGenerales>");
    QString regimen;
    // Without taxes the whole block is missing. It doesn't depend on monotributo, so a person may
    // be given both regimes, one or none.
    if (!x.impuestos.isEmpty()) {
        regimen = QStringLiteral("<datosRegimenGeneral>");
        for (int i : x.impuestos)
            regimen += QStringLiteral("<impuesto><descripcionImpuesto>IMPUESTO %1</descripcionImpuesto><estadoImpuesto>AC</estadoImpuesto>"
                                      "<idImpuesto>%1</idImpuesto><periodo>202001</periodo></impuesto>")
                           .arg(i);
        regimen += QStringLiteral("</datosRegimenGeneral>");
    }
    const QString mono = x.monotributo ? QStringLiteral("<datosMonotributo><impuesto><idImpuesto>20</idImpuesto></impuesto>"
                                                        "<categoriaMonotributo><descripcionCategoria>A</descripcionCategoria>"
                                                        "</categoriaMonotributo></datosMonotributo>")
                                       : QString();
    return Sobre(QStringLiteral("<ns2:getPersonaResponse xmlns:ns2=\"http://a5.soap.ws.server.puc.sr/\"><personaReturn>") + generales +
                 mono + regimen + QStringLiteral("<metadata><servidor>fake</servidor></metadata></personaReturn></ns2:getPersonaResponse>"));
}

QString DireccionFacturacionCerrada() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    // Read while still listening: after close() serverPort() returns 0.
    const quint16 puerto = s.serverPort();
    s.close();
    return QStringLiteral("https://127.0.0.1:%1/wsfev1/service.asmx").arg(puerto);
}
