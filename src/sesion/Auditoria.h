#pragma once
// Document audit rows in V_MV_CPTEACCIONES: the "entry open" marker of the document being
// edited on the entry screen, and plain rows of documents added, modified, deleted or failed.
// Neither routine ever reports a failure: a step that fails is skipped. Both take over the
// shared field list gCamposSQL, so a caller must not be building a statement in it; they
// leave it empty.
#include <QString>
#include <functional>

// Keeps the open-entry marker of the document being edited:
// - no entry open: writes an "IN" row with Detalle "$ " + detail and remembers its keys and
//   date-time text;
// - entry open: rewrites that row's detail with the server date-time, " $ " and the detail
//   (a row deleted meanwhile is written again from this call's keys first);
// - Cierra: deletes the open row and forgets it (nothing when no entry is open);
// - Reinicia: forgets the open entry and writes nothing.
// Detalle comes back in the form written ("$ " or date " $ " before it; the column keeps its
// first 255 characters).
void RegistraAccionEdicion(const QString& TC, const QString& IdComprobante, QString& Detalle, bool Cierra = false,
                           bool Reinicia = false);
void RegistraAccionEdicion(const QString& TC, const QString& IdComprobante, const QString& Detalle,
                           bool Cierra = false, bool Reinicia = false);

// The open-entry rewrite of an accepted cell: as RegistraAccionEdicion, but nothing is written
// when the open entry already holds this detail (the document did not change).
void RegistraCambioEdicion(const QString& TC, const QString& IdComprobante, const QString& Detalle);

// A re-check's rewrite of the open entry, line after line: as RegistraAccionEdicion, but while
// a LoteEdicion holds the entry's writes and the entry is open, the server time and the
// detail (`detalle`, called then) are taken when the lot writes, and only for the last such
// call of the document: the row ends as the last call would leave it, with what the detail
// says by then (a document total worked out once, after the walk).
void RegistraRevisionEdicion(const QString& TC, const QString& IdComprobante, const std::function<QString()>& detalle);

// Within its life the entry's "IN" and "AC" writes wait and are run together in one
// transaction when it ends (before that, when a closing or reset call comes): a whole-document
// check rewrites the entry once per line. Each call still takes its server time, its detail
// and the memory as it comes (but RegistraRevisionEdicion's, taken when the lot writes), so
// the rows are the ones the calls would write one by one. A
// failing statement is reported by the data layer and passed over; a failed transaction is
// reported the same way. Nested lots write with the outermost one.
class LoteEdicion {
public:
    LoteEdicion();
    ~LoteEdicion();
    LoteEdicion(const LoteEdicion&) = delete;
    LoteEdicion& operator=(const LoteEdicion&) = delete;
};

// A save's close of the open entry: the statement that deletes its "IN" row, for the save to
// run in its own transaction (empty when no entry is open or a lot still holds its writes).
// Once that transaction commits, CierraEdicionGrabada with the same statement forgets the
// entry; with any other (an empty one) it closes it as RegistraAccionEdicion's Cierra does.
QString SentenciaCierreEdicion();
void CierraEdicionGrabada(const QString& sentencia, const QString& TC, const QString& IdComprobante,
                          const QString& Detalle);

// Appends one audit row: 'ER' when EsError, else 'A' when Agregado, else 'M' when Modificado,
// else 'B' (Eliminado is not read). An empty IdComplemento is written as 0 and comes back "0".
// A non-numeric IdComplemento is written as the number it starts with, never as SQL.
void RegistraAccionCpte(const QString& TC, const QString& IdComprobante, QString& IdComplemento, bool Agregado,
                        bool Modificado, bool Eliminado, const QString& Detalle, const QString& Cuenta,
                        bool EsError = false);
void RegistraAccionCpte(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, bool Agregado,
                        bool Modificado, bool Eliminado, const QString& Detalle, const QString& Cuenta,
                        bool EsError = false);
// The insert RegistraAccionCpte runs, for a caller to run in its own transaction (empty when it
// could not be built).
QString SentenciaAccionCpte(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, bool Agregado,
                            bool Modificado, const QString& Detalle, const QString& Cuenta, bool EsError = false);

// The open-entry memory: type code and IdComprobante of the open "IN" row and its
// FECHAHORA text; an empty FechaHora means no entry is open.
struct EntradaEdicion {
    QString TC;
    QString IdComprobante;
    QString FechaHora;
    QString Detalle;  // the detail of the last call that wrote it, as the caller gave it
};
const EntradaEdicion& EntradaEdicionAbierta();

// The server's date and time as the audit rows write it (the regional date and time), and
// the form of RegistraAccionEdicion (every "a.m." / "p.m." removed).
QString FechaHoraAuditoria();
QString FechaHoraEdicion();

// Forgets the open entry and drops writes a lot holds (tests; the program uses the reset flag).
void ReiniciaAuditoria();
