/*
 * Builds electronic invoice requests, sends them and keeps the answers for the caller to read by
 * index. A voucher is started by AgregaFactura, completed by AgregaIVA and AgregaCompAsoc, and
 * sent by Autorizar, whose results the AutorizarRespuesta members hand out. The service's
 * operations all pass through the member Llama, which sends the body and returns the operation's
 * Result element. Errors the service lists in that element stay in errores_ and don't make the
 * call fail; transport errors, faults and refused arguments go through Falla, which throws when
 * LanzarExcepciones is set.
 */
#include "platform/fiscalws/WSFEv1.h"

#include <QRegularExpression>
#include <cmath>

#include "platform/vb/ErrorVB.h"

namespace fiscalws {

namespace {

constexpr auto kNsFE = "http://ar.gov.afip.dif.FEV1/";
// The service's id of the one line that carries the voucher's other taxes.
constexpr int kTributoOtros = 99;

QString Ns() { return QString::fromLatin1(kNsFE); }

// Writes a child in the service's namespace, so it comes out under the prefix that Sobre declared
// on the envelope.
void Texto(QXmlStreamWriter& w, const char* nombre, const QString& valor) {
    w.writeTextElement(Ns(), QString::fromLatin1(nombre), valor);
}

// Tests the shape alone, not the calendar: 20241399 matches.
bool EsFecha(const QString& t) {
    static const QRegularExpression patron(QStringLiteral("^\\d{8}$"));
    return patron.match(t).hasMatch();
}

// "code: message" of each child (Err, Obs, Evt) of a list element.
QStringList Mensajes(const Nodo* lista) {
    QStringList r;
    // Callers pass what Hijo gives without testing it, so a missing list has to come out as no
    // messages.
    if (!lista) return r;
    for (const Nodo& h : lista->hijos) r << h.Texto({u"Code"}) + QStringLiteral(": ") + h.Texto({u"Msg"});
    return r;
}

}  // namespace

// Takes the rate as a percentage: 21 gives 5 and 10.5 gives 4, with a small tolerance for rates
// that come out of arithmetic. A rate of 0 has its own id, 3; a result of 0 means that the rate is
// not in the table.
int IdAlicuotaIva(double tasa) {
    static const std::pair<double, int> ids[] = {{0, 3}, {2.5, 9}, {5, 8}, {10.5, 4}, {21, 5}, {27, 6}};
    for (const auto& [t, id] : ids)
        if (std::fabs(tasa - t) < 1e-9) return id;
    return 0;
}

// The text is stored before the throw, so it can be read either way. With LanzarExcepciones on,
// nothing after a call to this runs, so whatever must be set on failure has to be set before it.
bool WSFEv1::Falla(const QString& texto) {
    excepcion_ = texto;
    if (LanzarExcepciones) throw vb::ErrorVB(kErrorServicioWeb, texto);
    return false;
}

// Clears the traces of the previous call, but not depuracion_, which gathers a line for each call
// sent. AgregaFactura and Conectar run it too, so they also drop the last request and answer
// texts.
void WSFEv1::Comienza() {
    errores_.clear();
    excepcion_.clear();
    traceback_.clear();
    xmlPedido_.clear();
    xmlRespuesta_.clear();
}

// Only checks and stores the address and authorities; no call is made. A refused address leaves
// servicio_ as it was.
bool WSFEv1::Conectar(const QString&, const QString& url, const QString&, const QString&, const QString& certificadoAutoridad) {
    Comienza();
    QString error;
    if (!PreparaServicio(url, kUrlWSFEProduccion, certificadoAutoridad, QStringLiteral("servicio de facturación electrónica"), servicio_,
                         error))
        return Falla(error);
    return true;
}

// No value means failure, with the reason in excepcion_. A value may still come with errores_
// filled, so a caller that needs an answer without errors tests both.
std::optional<Nodo> WSFEv1::Llama(const QString& operacion, const std::function<void(QXmlStreamWriter&, bool)>& cuerpo) {
    Comienza();
    // The envelope is written twice, once masked and once real, so `cuerpo` must have no side
    // effects and may differ between the two only by `oculta`.
    const auto sobre = [&](bool oculta) {
        return Sobre(QStringLiteral("ar"), Ns(), [&](QXmlStreamWriter& w) {
            w.writeStartElement(Ns(), operacion);
            cuerpo(w, oculta);
            w.writeEndElement();
        });
    };
    // Kept before the call goes out, so the masked request can be read even when the sending
    // fails.
    xmlPedido_ = sobre(true);
    Servicio s = servicio_;
    s.esperas = esperas;
    // Qualified because this member hides the free function of the same name. The SOAPAction is
    // the namespace, which ends in a slash, followed by the operation's name.
    const Respuesta r = fiscalws::Llama(s, (Ns() + operacion).toUtf8(), sobre(false));
    xmlRespuesta_ = r.xml;
    // User information written in the address is left out of the trace. A status of 0 means that
    // no HTTP answer arrived.
    traceback_ = operacion + QStringLiteral(" en ") + s.url.toString(QUrl::RemoveUserInfo) +
                 (r.estado ? QStringLiteral(": estado HTTP %1").arg(r.estado) : QStringLiteral(": sin respuesta"));
    depuracion_ << traceback_;
    // The comma runs Falla, discards its bool and returns no value; when Falla throws, the return
    // is never reached.
    if (!r.ok) return Falla(QStringLiteral("Error de comunicación con el servicio de facturación electrónica: ") + r.error), std::nullopt;
    if (r.falla) return Falla(r.textoFalla + (r.codigoFalla.isEmpty() ? QString() : " (" + r.codigoFalla + ')')), std::nullopt;
    // For FEDummy the path is FEDummyResponse and then FEDummyResult.
    const Nodo* respuesta = r.cuerpo.Hijo(QString(operacion + QStringLiteral("Response")));
    const Nodo* resultado = respuesta ? respuesta->Hijo(QString(operacion + QStringLiteral("Result"))) : nullptr;
    if (!resultado) return Falla(QStringLiteral("La respuesta del servicio no trae el resultado de ") + operacion), std::nullopt;
    errores_ = Mensajes(resultado->Hijo(u"Errors"));
    // Returned as a copy, because `r` and its tree end here.
    return *resultado;
}

// Its body is empty and carries no credentials, so it needs no ticket. True tells that at least
// one server state came back, not that the states are good: the caller has to read them.
bool WSFEv1::Dummy() {
    // Cleared before the call, since Llama may throw and the states of an earlier query would
    // remain.
    appServer_.clear();
    dbServer_.clear();
    authServer_.clear();
    const auto r = Llama(QStringLiteral("FEDummy"), [](QXmlStreamWriter&, bool) {});
    if (!r) return false;
    appServer_ = r->Texto({u"AppServer"});
    dbServer_ = r->Texto({u"DbServer"});
    authServer_ = r->Texto({u"AuthServer"});
    if (appServer_.isEmpty() && dbServer_.isEmpty() && authServer_.isEmpty())
        return Falla(QStringLiteral("El servicio de facturación electrónica no informó su estado"));
    return true;
}

namespace {
// The credentials go only into the request sent; the copy kept for logs has them blanked.
void Autenticacion(QXmlStreamWriter& w, bool oculta, const QString& token, const QString& sign, const QString& cuit) {
    w.writeStartElement(Ns(), QStringLiteral("Auth"));
    Texto(w, "Token", oculta ? QStringLiteral("***") : token);
    Texto(w, "Sign", oculta ? QStringLiteral("***") : sign);
    // Only token and sign are masked; the Cuit stays readable in the kept copy.
    Texto(w, "Cuit", cuit.trimmed());
    w.writeEndElement();
}
}  // namespace

QString WSFEv1::CompUltimoAutorizado(int tipoComprobante, int puntoVenta) {
    const auto r = Llama(QStringLiteral("FECompUltimoAutorizado"), [&](QXmlStreamWriter& w, bool oculta) {
        Autenticacion(w, oculta, token, sign, Cuit);
        Texto(w, "PtoVta", QString::number(puntoVenta));
        Texto(w, "CbteTipo", QString::number(tipoComprobante));
    });
    // When the service lists errors the result is empty without passing through Falla: nothing is
    // thrown, excepcion_ stays empty and the reason is in errores_.
    if (!r || !errores_.isEmpty()) return {};
    const QString numero = r->Texto({u"CbteNro"});
    bool ok = false;
    const qlonglong n = numero.toLongLong(&ok);
    // Zero is a valid answer and returns "0". An empty text means that the number is unknown, so
    // it must not be read as zero.
    if (!ok || n < 0) {
        Falla(QStringLiteral("El servicio no informó el último número autorizado"));
        return {};
    }
    return QString::number(n);
}

// Forgets the voucher and the results, but not errores_, excepcion_ or the texts of the last call.
void WSFEv1::Reset() {
    factura_.reset();
    respuestas_.clear();
    errorDesc_.clear();
}

bool WSFEv1::AgregaFactura(int concepto, int tipoDocumento, double numeroDocumento, double desde, double hasta, const QString& fecha,
                           double total, double noGravado, double neto, double otrosTributos, const QString& servicioDesde,
                           const QString& servicioHasta, const QString& vencimientoPago, const QString& moneda, double cotizacion,
                           int) {
    Comienza();
    // Dropped before the checks, so a refused voucher leaves none: AgregaIVA and Autorizar then
    // fail instead of working on the previous one.
    factura_.reset();
    if (concepto < 1 || concepto > 3) return Falla(QStringLiteral("El concepto del comprobante debe ser 1, 2 o 3"));
    if (!EsFecha(fecha)) return Falla(QStringLiteral("La fecha del comprobante debe tener la forma aaaammdd: ") + fecha);
    // These three dates may be empty, and Autorizar then leaves their elements out of the request.
    for (const QString& f : {servicioDesde, servicioHasta, vencimientoPago})
        if (!f.isEmpty() && !EsFecha(f)) return Falla(QStringLiteral("Las fechas del servicio deben tener la forma aaaammdd: ") + f);
    if (moneda.trimmed().isEmpty() || moneda.trimmed().size() > 3) return Falla(QStringLiteral("El código de moneda no es válido: ") + moneda);
    // Written as a negation so that a NaN, for which every comparison is false, is refused too.
    if (!(cotizacion > 0)) return Falla(QStringLiteral("La cotización de la moneda debe ser mayor que cero"));
    // Stopped here because Importe and Entero would write a non-finite value as zero without
    // notice.
    for (double d : {numeroDocumento, desde, hasta, total, noGravado, neto, otrosTributos})
        if (!std::isfinite(d)) return Falla(QStringLiteral("Un importe del comprobante no es un número"));
    factura_ = Factura{concepto, tipoDocumento, numeroDocumento, desde, hasta, fecha, total, noGravado, neto, otrosTributos,
                       servicioDesde, servicioHasta, vencimientoPago, moneda.trimmed(), cotizacion, {}, {}};
    return true;
}

// Needs a voucher accepted by AgregaFactura, as AgregaIVA does. Entries are sent in the order they
// were added.
bool WSFEv1::AgregaCompAsoc(int tipo, int puntoVenta, long long numero) {
    if (!factura_) return Falla(QStringLiteral("No hay un comprobante al que asociar otro"));
    factura_->asociados.append({tipo, puntoVenta, numero});
    return true;
}

// `id` is the code that IdAlicuotaIva gives, 5 for 21 percent, not the rate. Lines with the same
// id are not merged; each goes out on its own.
bool WSFEv1::AgregaIVA(int id, double baseImponible, double importe) {
    if (!factura_) return Falla(QStringLiteral("No hay un comprobante al que agregar el IVA"));
    if (!std::isfinite(baseImponible) || !std::isfinite(importe)) return Falla(QStringLiteral("Un importe de IVA no es un número"));
    factura_->ivas.append({id, baseImponible, importe});
    return true;
}

// True means that there is a result to read, not that the voucher was approved: `resultado` tells
// that. The voucher is kept afterwards, so a second call sends it again unless AgregaFactura or
// Reset came between.
bool WSFEv1::Autorizar(int puntoVenta, int tipoComprobante) {
    respuestas_.clear();
    errorDesc_.clear();
    if (!factura_) {
        // Set ahead of Falla, which may throw.
        errorDesc_ = QStringLiteral("No hay un comprobante para autorizar");
        Falla(errorDesc_);
        return false;
    }
    const Factura& f = *factura_;
    double iva = 0;
    // Each line is rounded to cents before it is added, so that ImpIVA equals the sum of the lines
    // as sent: two of 0.333 go out as 0.33 each and give 0.66, where rounding the sum would give
    // 0.67.
    for (const Iva& i : f.ivas) iva += std::round(i.importe * 100) / 100;
    std::optional<Nodo> r;
    try {
        r = Llama(QStringLiteral("FECAESolicitar"), [&](QXmlStreamWriter& w, bool oculta) {
            Autenticacion(w, oculta, token, sign, Cuit);
            w.writeStartElement(Ns(), QStringLiteral("FeCAEReq"));
            w.writeStartElement(Ns(), QStringLiteral("FeCabReq"));
            Texto(w, "CantReg", QStringLiteral("1"));
            Texto(w, "PtoVta", QString::number(puntoVenta));
            Texto(w, "CbteTipo", QString::number(tipoComprobante));
            w.writeEndElement();
            w.writeStartElement(Ns(), QStringLiteral("FeDetReq"));
            w.writeStartElement(Ns(), QStringLiteral("FECAEDetRequest"));
            Texto(w, "Concepto", QString::number(f.concepto));
            Texto(w, "DocTipo", QString::number(f.tipoDocumento));
            Texto(w, "DocNro", Entero(f.numeroDocumento));
            Texto(w, "CbteDesde", Entero(f.desde));
            Texto(w, "CbteHasta", Entero(f.hasta));
            Texto(w, "CbteFch", f.fecha);
            Texto(w, "ImpTotal", Importe(f.total));
            Texto(w, "ImpTotConc", Importe(f.noGravado));
            Texto(w, "ImpNeto", Importe(f.neto));
            Texto(w, "ImpOpEx", Importe(0));
            Texto(w, "ImpTrib", Importe(f.otrosTributos));
            Texto(w, "ImpIVA", Importe(iva));
            if (!f.servicioDesde.isEmpty()) Texto(w, "FchServDesde", f.servicioDesde);
            if (!f.servicioHasta.isEmpty()) Texto(w, "FchServHasta", f.servicioHasta);
            if (!f.vencimientoPago.isEmpty()) Texto(w, "FchVtoPago", f.vencimientoPago);
            Texto(w, "MonId", f.moneda);
            // Decimal keeps up to six decimals: a rate of 1234.5678 goes out whole, where Importe
            // would send 1234.57.
            Texto(w, "MonCotiz", Decimal(f.cotizacion));
            if (!f.asociados.isEmpty()) {
                w.writeStartElement(Ns(), QStringLiteral("CbtesAsoc"));
                for (const Asociado& a : f.asociados) {
                    w.writeStartElement(Ns(), QStringLiteral("CbteAsoc"));
                    Texto(w, "Tipo", QString::number(a.tipo));
                    Texto(w, "PtoVta", QString::number(a.puntoVenta));
                    Texto(w, "Nro", QString::number(a.numero));
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            // Tested in cents, as the amount is sent: 0.004 counts as none, so ImpTrib is 0.00 and
            // no line goes with it.
            if (std::round(f.otrosTributos * 100) != 0) {
                // One line for all of them; its base is the taxed net and its rate follows.
                w.writeStartElement(Ns(), QStringLiteral("Tributos"));
                w.writeStartElement(Ns(), QStringLiteral("Tributo"));
                Texto(w, "Id", QString::number(kTributoOtros));
                Texto(w, "Desc", QStringLiteral("Otros tributos"));
                Texto(w, "BaseImp", Importe(f.neto));
                // The rate is worked back as a percentage: 30 of other taxes on a net of 1000
                // gives 3.00. A net of zero sends 0.00 and avoids the division.
                Texto(w, "Alic", Importe(f.neto != 0 ? f.otrosTributos * 100 / f.neto : 0));
                Texto(w, "Importe", Importe(f.otrosTributos));
                w.writeEndElement();
                w.writeEndElement();
            }
            if (!f.ivas.isEmpty()) {
                w.writeStartElement(Ns(), QStringLiteral("Iva"));
                for (const Iva& i : f.ivas) {
                    w.writeStartElement(Ns(), QStringLiteral("AlicIva"));
                    Texto(w, "Id", QString::number(i.id));
                    Texto(w, "BaseImp", Importe(i.base));
                    Texto(w, "Importe", Importe(i.importe));
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        });
    } catch (const vb::ErrorVB& e) {
        // Caught only to leave the text in errorDesc_ as well, which the caller gets with or
        // without exceptions; the error then goes on its way.
        errorDesc_ = e.descripcion;
        throw;
    }
    if (!r) {
        errorDesc_ = excepcion_;
        return false;
    }
    const Nodo* detalle = r->Hijo(u"FeDetResp");
    // Type and point of sale come once, in the answer's header, and are copied into each record. A
    // missing or unreadable number turns into 0.
    const int tipoRespondido = r->Texto({u"FeCabResp", u"CbteTipo"}).trimmed().toInt();
    const int puntoRespondido = r->Texto({u"FeCabResp", u"PtoVta"}).trimmed().toInt();
    // Without FeDetResp the loop runs over an empty list. The pointers lead into `r`, which lives
    // until the function ends.
    for (const Nodo* d : detalle ? detalle->Hijos(u"FECAEDetResponse") : QList<const Nodo*>{}) {
        RespuestaCae c;
        c.tipo = tipoRespondido;
        c.puntoVenta = puntoRespondido;
        c.desde = d->Texto({u"CbteDesde"}).trimmed().toLongLong();
        c.hasta = d->Texto({u"CbteHasta"}).trimmed().toLongLong();
        c.resultado = d->Texto({u"Resultado"});
        c.cae = d->Texto({u"CAE"});
        c.vencimiento = d->Texto({u"CAEFchVto"});
        if (const Nodo* obs = d->Hijo(u"Observaciones")) {
            // The bare codes serve AutorizarRespuesta's `motivos`; the full "code: message" texts
            // serve AutorizarRespuestaObs.
            for (const Nodo& o : obs->hijos) c.codigos << o.Texto({u"Code"});
            c.observaciones = Mensajes(obs);
        }
        respuestas_.append(c);
    }
    // A request refused as a whole comes with its errors and no voucher: it is a rejection.
    if (respuestas_.isEmpty()) {
        // With neither a voucher nor an error there is nothing that tells the outcome, so this is
        // a failure and not a rejection.
        if (errores_.isEmpty()) {
            errorDesc_ = QStringLiteral("La respuesta del servicio no trae el resultado del comprobante");
            Falla(errorDesc_);
            return false;
        }
        // Only `resultado` is filled, with "R" when the header brings none. The reasons stay in
        // errores_, which AutorizarRespuestaObs adds to its text.
        RespuestaCae c;
        c.resultado = r->Texto({u"FeCabResp", u"Resultado"});
        if (c.resultado.isEmpty()) c.resultado = QStringLiteral("R");
        respuestas_.append(c);
    }
    return true;
}

void WSFEv1::AutorizarRespuesta(int indice, QString& cae, QString& vencimiento, QString& resultado, QString& motivos) const {
    // value() gives a default record for an index out of range, so the caller gets empty texts and
    // no failure. Two codes 101 and 102 come out as "101;102".
    const RespuestaCae c = respuestas_.value(indice);
    cae = c.cae;
    vencimiento = c.vencimiento;
    resultado = c.resultado;
    motivos = c.codigos.join(u';');
}

void WSFEv1::AutorizarRespuestaComprobante(int indice, int& tipo, int& puntoVenta, long long& desde, long long& hasta) const {
    // The numbers are those the service answered, not those sent. The record made for a request
    // refused as a whole has none of them.
    const RespuestaCae c = respuestas_.value(indice);
    tipo = c.tipo;
    puntoVenta = c.puntoVenta;
    desde = c.desde;
    hasta = c.hasta;
}

QString WSFEv1::AutorizarRespuestaObs(int indice) const {
    // errores_ belongs to the last call and not to one voucher, so it is repeated for every index
    // and changes if another operation is called before this is read.
    return (respuestas_.value(indice).observaciones + errores_).join(QStringLiteral("\r\n"));
}

std::optional<ComprobanteConsultado> WSFEv1::CompConsultar(int tipoComprobante, int puntoVenta, long long numero) {
    const auto r = Llama(QStringLiteral("FECompConsultar"), [&](QXmlStreamWriter& w, bool oculta) {
        Autenticacion(w, oculta, token, sign, Cuit);
        w.writeStartElement(Ns(), QStringLiteral("FeCompConsReq"));
        Texto(w, "CbteTipo", QString::number(tipoComprobante));
        Texto(w, "CbteNro", QString::number(numero));
        Texto(w, "PtoVta", QString::number(puntoVenta));
        w.writeEndElement();
    });
    if (!r) return std::nullopt;
    const Nodo* g = r->Hijo(u"ResultGet");
    // No value here as well, but without Falla: excepcion_ stays empty and nothing is thrown, so
    // errores_ is the place to look for the reason.
    if (!g) return std::nullopt;
    ComprobanteConsultado c;
    c.resultado = g->Texto({u"Resultado"});
    c.cae = g->Texto({u"CodAutorizacion"});
    c.vencimiento = g->Texto({u"FchVto"});
    c.fecha = g->Texto({u"CbteFch"});
    c.tipoEmision = g->Texto({u"EmisionTipo"});
    c.tipoDocumento = g->Texto({u"DocTipo"}).toInt();
    c.numeroDocumento = g->Texto({u"DocNro"});
    c.total = g->Texto({u"ImpTotal"}).toDouble();
    c.observaciones = Mensajes(g->Hijo(u"Observaciones"));
    return c;
}

}  // namespace fiscalws
