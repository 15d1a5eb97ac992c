#pragma once
// The desk's side of the tax authority's electronic invoicing: the connection (settings,
// certificate set, cached access ticket), the last authorised number that numbers a new
// electronic document, the authorisation (CAE) of a stored document with its bar code, and the
// undoing of a document the service did not authorise.
#include <QString>
#include <memory>

#include "platform/fiscalws/WSAA.h"
#include "platform/fiscalws/WSFEv1.h"

// The connection kept for the whole run: the last-number query opens it and the authorisation
// request of the document being saved reuses it.
struct ConexionWSFE {
    std::unique_ptr<fiscalws::WSAA> wsaa;
    std::unique_ptr<fiscalws::WSFEv1> wsfe;
    bool conectado = false;  // both InicializaWSFE and ConectaWSFE succeeded
    QString cuit;            // the issuing company's tax id
    QString unidadNegocio;   // the business unit the connection was made for
    QString urlWSAA, urlWSFE;
    QString rutaCertificado, rutaClavePrivada, rutaCertificadoCA;
    QString token, sign, ticketAcceso;
    QString archivoTicket;
    bool errorWS = false;
    QString mensajeErrorWS;  // the text of the last failure
};
ConexionWSFE& gConexionWSFE();

// Settings, certificate set and components ready for the unit (empty for none); false with the
// reason in mensajeErrorWS. Creates new components every call.
bool InicializaWSFE(const QString& UnidadNegocio);
// Ticket (cached in the user's data folder unless "NoReutilizarTicketAcceso" is "SI") and the
// invoicing service's status check, acting for `Cuit`; false with the reason.
bool ConectaWSFE(const QString& Cuit);
// Appends the component's failure (exception, traceback, request and answer) to the exception
// log of the user's data folder, the ticket's token and sign masked; nothing when it has none.
void GrabaExcepcionWS(const fiscalws::WSFEv1& componente);
QString RutaExcepcionesWS();
QString RutaTicketAcceso(const QString& Cuit);

// The last number the service authorised for the type and letter (taken unchanged, letter
// case ignored) at the point of sale, as decimal text; empty, after its message, when the
// type cannot be invoiced electronically or the service could not be asked.
QString ObtieneUltimoNroAutorizado(const QString& TC, const QString& PuntoVenta, const QString& Letra,
                                   const QString& UnidadNegocio);
// The document already holds its authorisation row.
bool ExisteCpteElectronico(const QString& TC, const QString& IdComprobante);
// The bar code printed on an authorised document. The tax id, expiry and voucher type are
// rewritten to the forms that enter the code (11 digits, yyyymmdd, 3 digits).
QString ArmaCodigoBarraCAE(QString& Cuit, const QString& PuntoVenta, const QString& CAE, QString& VtoCAE,
                           QString& TipoCpte);
// Check digit of a text of digits: 3 × odd positions + even positions, up to a multiple of 10.
// Throws vb::ErrorVB (type mismatch) on a character that is not a digit.
QString DigitoVerificadorCAE(const QString& Digitos);

// Asks the authorisation of the stored document and stores the answer; true when it was
// approved with a code and an expiry. Before the request leaves the document is marked sent,
// in the database and in this desk's journal, so a desk killed while it waits leaves it
// unconfirmed, never lost. An answer that can't be trusted, or an approval without the code's
// expiry, leaves it unconfirmed until a query settles it. Without a code (and with
// AnularSiFalla) the origin gets back what the document took and the document is annulled with
// its mark, in one transaction; `anulado` tells whether that annulment went through (the
// document no longer stands).
bool SolicitaCAE(const QString& TC, const QString& IdComprobante, bool AnularSiFalla, bool* anulado = nullptr);
// The statements of the save's own transaction that mark the electronic voucher as saved and
// not sent (on a server, held by this session), so a desk stopped between the save and its
// request leaves it for the next desk to send, once; SolicitaCAE then sends it. Empty for a type
// and letter that is no electronic voucher.
QStringList SentenciasCaePendiente(const QString& TC, const QString& IdComprobante);
// The statements that give the origin quote, order or delivery note of the invoice or delivery
// note TC IdComprobante back what it took: each origin line of an article, in order, up to its
// own quantity; the origin reopened. Empty for any other document.
QStringList SentenciasRestauraPendientesOrigen(const QString& TC, const QString& IdComprobante);
// Runs those statements on their own (one transaction); false when they were rolled back.
bool RestauraPendientesOrigen(const QString& TC, const QString& IdComprobante);

// A document whose authorisation is not known (sent, no trustworthy answer) or whose code this
// desk holds only in its journal: it is not removed, and its number is given to no other.
bool CaeSinConfirmar(const QString& TC, const QString& IdComprobante);
QString TextoCaeSinConfirmar(const QString& TC, const QString& IdComprobante);
// At start: the codes the journal holds and the database does not are stored, and the
// documents it holds as sent or unconfirmed are marked for every desk and settled, as is every
// document the database holds as pending or unconfirmed that no other desk waits for: one whose
// request never left is sent, once, any other is queried; the journal's entries left, or -1 when
// the journal can't be read (said).
int CompletaCAEsAnotados();
// The unconfirmed documents of the voucher type and point of sale settled over the open
// connection (sent, if their request never left, or asked about): an authorised one keeps its
// code, one the service refused or does not hold is undone as a refused one, on a login the server
// holds by another desk than its save's only once the clerk asks and a supervisor approves its
// annulment; one another desk still waits for is left to it. False, with a box that names the
// document and says what to do, while one stays.
bool ResuelveCaesSinConfirmar(int TipoCpte, int PuntoVenta);

// The waits of the components the connection creates (tests shorten them).
void FijaEsperasWSFE(const http::Esperas& esperas);
// One deadline over a whole authorisation (login, status, request, last number, query): each
// call waits at most what is left of it. 90 s unless fixed (tests shorten it).
void FijaPlazoAutorizacionWSFE(int milisegundos);
void IniciaPlazoWSFE();
void TerminaPlazoWSFE();
bool PlazoWSFEVencido();
// The component's waits bounded by what is left of the running deadline.
void AcotaEsperasWSFE(fiscalws::WSFEv1& componente);
void AcotaEsperasWSFE(fiscalws::WSAA& componente);
// Module state back to program start.
void ReiniciaWSFE();
