#pragma once
// Undoing an electronic document the tax authority did not authorise: the document and
// everything its save wrote removed, after `previas` (what it took from its origin, given
// back), all in one transaction. The entry layer owns the annulment and registers it at
// start-up, with the approval of a supervisor that a desk other than the document's own needs
// for it (the approval window; the annulment takes the approval).
#include <QString>
#include <QStringList>
#include <functional>

using AnulaComprobanteRechazado =
    std::function<bool(const QString& TC, const QString& IdComprobante, const QStringList& previas)>;
void RegistraAnulacionRechazada(AnulaComprobanteRechazado anula);
// The registered one, or none.
const AnulaComprobanteRechazado& AnulacionRechazadaRegistrada();

// True once a supervisor approved the annulment of the document; false when it was not
// approved or nobody could be asked.
using ApruebaAnulacionRechazada = std::function<bool(const QString& TC, const QString& IdComprobante)>;
void RegistraAprobacionAnulacionRechazada(ApruebaAnulacionRechazada aprueba);
const ApruebaAnulacionRechazada& AprobacionAnulacionRechazadaRegistrada();
