// libFuzzer entry for the tax-authority answer reader: any bytes are read into an element tree
// or refused with a reason, a document type declaration is never accepted, the tree is walked as
// the clients walk an answer (body, fault, results) and loaded as an access ticket.
#include "Comun.h"
#include "platform/fiscalws/Soap.h"
#include "platform/fiscalws/WSAA.h"

namespace {

int Profundidad(const fiscalws::Nodo& n) {
    int p = 0;
    for (const fiscalws::Nodo& h : n.hijos) p = std::max(p, Profundidad(h));
    return p + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QString xml = TextoDeEntrada(datos, largo);
    fiscalws::Nodo raiz;
    QString error;
    if (!fiscalws::LeeXml(xml, raiz, error)) {
        if (error.isEmpty()) __builtin_trap();
    } else {
        if (raiz.nombre.isEmpty() || Profundidad(raiz) > 64) __builtin_trap();
        if (xml.contains(QLatin1String("<!DOCTYPE"))) {
            // Only inside a comment, a CDATA section or a processing instruction may it stay.
            if (!xml.contains(QLatin1String("<!--")) && !xml.contains(QLatin1String("<![CDATA[")) && !xml.contains(QLatin1String("<?")))
                __builtin_trap();
        }
        // What the clients read of an answer.
        if (const fiscalws::Nodo* cuerpo = raiz.Hijo(u"Body")) {
            if (const fiscalws::Nodo* f = cuerpo->Hijo(u"Fault")) {
                (void)f->Texto({u"faultcode"});
                (void)f->Texto({u"faultstring"});
            }
            for (const fiscalws::Nodo* e : cuerpo->Hijos(u"Errors")) (void)e->Texto({u"Err", u"Msg"});
            (void)cuerpo->Busca(u"FECAESolicitarResult");
            (void)cuerpo->Texto({u"loginCmsResponse", u"loginCmsReturn"});
        }
    }
    // The same text as an access ticket kept by the caller.
    fiscalws::WSAA wsaa;
    if (wsaa.AnalizarXml(xml)) {
        (void)wsaa.ObtenerTagXml(QStringLiteral("token"));
        (void)wsaa.Expirado();
    } else if (wsaa.Excepcion().isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
