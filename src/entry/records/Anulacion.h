#pragma once
// Annulment of a document already committed: its header marked annulled, its ledger rows kept
// with zero amounts and an annulment text, its applications gone both ways, its stock rows
// marked, and the marks it left on vouchers, mutual charges or a reconciled supplier credit
// note undone.
#include <QString>
#include <QStringList>

class FuenteGrabacion;

namespace registros {

// The statements, in the order they run.
QStringList SentenciasAnulaCpteGrabado(FuenteGrabacion& f, const QString& TC, const QString& IdComprobante);
// Runs them as one transaction, with `ademas` after them; false when it failed (the runner showed
// why and nothing changed).
bool AnulaCpteGrabado(FuenteGrabacion& f, const QString& TC, const QString& IdComprobante, const QStringList& ademas = {});

}  // namespace registros
