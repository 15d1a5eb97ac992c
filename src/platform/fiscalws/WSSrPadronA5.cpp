/*
 * Looks one taxpayer up in the register and reduces the answer to a few texts and two tax flags.
 * The ticket has to be loaded before the query, and Consultar refuses to go out without it; the
 * address may be left at its default. A query runs in a fixed order: empty the old data, check the
 * inputs, send the envelope, sort out the failures, and only then fill the fields. Failures found
 * here leave through Lanza, which never returns, so the code after such a check relies on it
 * having passed.
 */
#include "platform/fiscalws/WSSrPadronA5.h"

#include <QRegularExpression>

#include "platform/vb/ErrorVB.h"

namespace fiscalws {

namespace {

constexpr auto kNsA5 = "http://a5.soap.ws.server.puc.sr/";
// The register's tax ids: VAT, VAT exempt, VAT not registered; the simplified regime.
constexpr int kIva = 30;
constexpr int kIvaExento = 32;
constexpr int kIvaNoInscripto = 33;
constexpr int kMonotributo = 20;

// Accepts 1 to 11 digits and nothing else: "20-12345678-3" and an empty text fail. Callers trim
// first, since blanks would fail too.
bool SoloDigitos(const QString& t) {
    static const QRegularExpression patron(QStringLiteral("^\\d{1,11}$"));
    return patron.match(t).hasMatch();
}

// A null section gives an empty list, so a taxpayer without that section simply has no taxes. An
// id that isn't a number becomes 0, which matches none of the constants above.
QList<int> Impuestos(const Nodo* datos) {
    QList<int> r;
    if (datos)
        for (const Nodo* i : datos->Hijos(u"impuesto")) r << i->Texto({u"idImpuesto"}).toInt();
    return r;
}

}  // namespace

void WSSrPadronA5::Lanza(long long numero, const QString& texto) { throw vb::ErrorVB(numero, texto); }

void WSSrPadronA5::SetTicketAcceso(const QString& ticket) {
    token_.clear();
    sign_.clear();
    Nodo t;
    QString error;
    if (LeeXml(ticket, t, error)) {
        token_ = t.Texto({u"credentials", u"token"});
        sign_ = t.Texto({u"credentials", u"sign"});
    }
    // Half a ticket is dropped whole, which is why Consultar need only test the token.
    if (token_.isEmpty() || sign_.isEmpty()) {
        token_.clear();
        sign_.clear();
        Lanza(kErrorServicioWeb, QStringLiteral("El ticket de acceso al padrón de contribuyentes no trae token y firma"));
    }
}

void WSSrPadronA5::Conectar(const QString&, const QString& url, const QString& certificadoAutoridad) {
    QString error;
    if (!PreparaServicio(url, kUrlPadronA5Produccion, certificadoAutoridad, QStringLiteral("padrón de contribuyentes"), servicio_, error))
        Lanza(kErrorServicioWeb, error);
}

void WSSrPadronA5::Consultar(const QString& cuit) {
    // Emptied ahead of the first check that can raise, and refilled after the last one, so a
    // failed query never shows the previous taxpayer's data.
    denominacion_.clear();
    direccion_.clear();
    localidad_.clear();
    provincia_.clear();
    codigoPostal_.clear();
    impIva_.clear();
    monotributo_.clear();
    const QString buscado = cuit.trimmed();
    if (!SoloDigitos(buscado)) Lanza(kErrorServicioWeb, QStringLiteral("El C.U.I.T. a consultar no es válido: ") + buscado);
    if (!SoloDigitos(Cuit.trimmed())) Lanza(kErrorServicioWeb, QStringLiteral("El C.U.I.T. representado no es válido: ") + Cuit.trimmed());
    if (token_.isEmpty()) Lanza(kErrorServicioWeb, QStringLiteral("Falta el ticket de acceso al padrón de contribuyentes"));
    const QString ns = QString::fromLatin1(kNsA5);
    const QString sobre = Sobre(QStringLiteral("a5"), ns, [&](QXmlStreamWriter& w) {
        w.writeStartElement(ns, QStringLiteral("getPersona"));
        w.writeTextElement(QStringLiteral("token"), token_);
        w.writeTextElement(QStringLiteral("sign"), sign_);
        w.writeTextElement(QStringLiteral("cuitRepresentada"), Cuit.trimmed());
        w.writeTextElement(QStringLiteral("idPersona"), buscado);
        w.writeEndElement();
    });
    // The time-outs are copied at each query, so a change to esperas after Conectar still counts,
    // and servicio_ stays as it was.
    Servicio s = servicio_;
    s.esperas = esperas;
    const Respuesta r = Llama(s, QByteArray(), sobre);
    if (!r.ok) Lanza(kErrorServicioWeb, QStringLiteral("Error de comunicación con el padrón de contribuyentes: ") + r.error);
    if (r.falla) {
        // Only the wording of the fault tells an unknown tax id from other faults; any other text
        // is reported as a service error.
        const bool inexistente = r.textoFalla.contains(QStringLiteral("No existe persona"), Qt::CaseInsensitive);
        Lanza(inexistente ? kErrorPersonaInexistente : kErrorServicioWeb, r.textoFalla);
    }
    const Nodo* persona = r.cuerpo.Busca(u"personaReturn");
    const Nodo* generales = persona ? persona->Hijo(u"datosGenerales") : nullptr;
    // Without general data, the errors listed by the service are raised together, one a line; an
    // answer that lists none is taken as an unknown tax id. Past this block persona can't be null,
    // because generales was found inside it.
    if (!generales) {
        QStringList errores;
        if (const Nodo* e = persona ? persona->Hijo(u"errorConstancia") : nullptr)
            for (const Nodo* x : e->Hijos(u"error")) errores << x->texto.trimmed();
        Lanza(errores.isEmpty() ? kErrorPersonaInexistente : kErrorServicioWeb,
              errores.isEmpty() ? QStringLiteral("No existe persona con ese Id") : errores.join(QStringLiteral("\r\n")));
    }
    denominacion_ = generales->Texto({u"razonSocial"});
    // Without a company name, surname and first name are joined; trimming removes the blank left
    // when either is missing.
    if (denominacion_.isEmpty())
        denominacion_ = (generales->Texto({u"apellido"}) + u' ' + generales->Texto({u"nombre"})).trimmed();
    direccion_ = generales->Texto({u"domicilioFiscal", u"direccion"});
    localidad_ = generales->Texto({u"domicilioFiscal", u"localidad"});
    provincia_ = generales->Texto({u"domicilioFiscal", u"descripcionProvincia"});
    codigoPostal_ = generales->Texto({u"domicilioFiscal", u"codPostal"});
    const QList<int> general = Impuestos(persona->Hijo(u"datosRegimenGeneral"));
    const Nodo* mono = persona->Hijo(u"datosMonotributo");
    // The presence of the simplified regime's section is enough, whatever it holds.
    const bool monotributista = mono || general.contains(kMonotributo);
    monotributo_ = monotributista ? QStringLiteral("S") : QStringLiteral("N");
    // The first match wins, so the order matters: ids 20 and 30 together give "S" and "AC", 20
    // alone gives "S" and "NI", and no taxes at all give "N" and "N".
    if (general.contains(kIva)) impIva_ = QStringLiteral("AC");
    else if (general.contains(kIvaExento)) impIva_ = QStringLiteral("EX");
    else if (monotributista || general.contains(kIvaNoInscripto)) impIva_ = QStringLiteral("NI");
    else impIva_ = QStringLiteral("N");
}

}  // namespace fiscalws
