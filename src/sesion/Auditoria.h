#pragma once
// Document audit rows in V_MV_CPTEACCIONES: the "entry open" marker of the document being
// edited on the entry screen, and plain rows of documents added, modified, deleted or failed.
// Neither routine ever reports a failure: a step that fails is skipped. Both take over the
// shared field list gCamposSQL, so a caller must not be building a statement in it; they
// leave it empty.
#include <QString>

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

// Appends one audit row: 'ER' when EsError, else 'A' when Agregado, else 'M' when Modificado,
// else 'B' (Eliminado is not read). An empty IdComplemento is written as 0 and comes back "0".
// A non-numeric IdComplemento is written as the number it starts with, never as SQL.
void RegistraAccionCpte(const QString& TC, const QString& IdComprobante, QString& IdComplemento, bool Agregado,
                        bool Modificado, bool Eliminado, const QString& Detalle, const QString& Cuenta,
                        bool EsError = false);
void RegistraAccionCpte(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, bool Agregado,
                        bool Modificado, bool Eliminado, const QString& Detalle, const QString& Cuenta,
                        bool EsError = false);

// The open-entry memory: type code and IdComprobante of the open "IN" row and its
// FECHAHORA text; an empty FechaHora means no entry is open.
struct EntradaEdicion {
    QString TC;
    QString IdComprobante;
    QString FechaHora;
};
const EntradaEdicion& EntradaEdicionAbierta();

// The server's date and time as the audit rows write it (the regional date and time), and
// the form of RegistraAccionEdicion (every "a.m." / "p.m." removed).
QString FechaHoraAuditoria();
QString FechaHoraEdicion();

// Forgets the open entry (tests; the program uses the reset flag).
void ReiniciaAuditoria();
