#pragma once
// Undoing an electronic document the tax authority did not authorise: the document and
// everything its save wrote removed, after `previas` (what it took from its origin, given
// back), all in one transaction. The entry layer owns the annulment and registers it at
// start-up.
#include <QString>
#include <QStringList>
#include <functional>

using AnulaComprobanteRechazado =
    std::function<bool(const QString& TC, const QString& IdComprobante, const QStringList& previas)>;
void RegistraAnulacionRechazada(AnulaComprobanteRechazado anula);
// The registered one, or none.
const AnulaComprobanteRechazado& AnulacionRechazadaRegistrada();
