#pragma once
// The stored state of a sales document as it was when the entry loaded it (an origin copied
// from pending, the document opened for change), read again at the save inside its
// transaction: another desk may have annulled, finished, applied, changed or deleted it since.
#include <QByteArray>
#include <QList>
#include <QString>

namespace cargados {

struct Estado {
    bool existe = false;
    bool anulada = false;
    bool finalizada = false;
    long long aplicaciones = 0;  // application rows that name it as their origin
    QByteArray huella;           // digest of its header row's key and of its article lines
    bool operator==(const Estado&) const = default;
};

struct Cargado {
    QString tc;  // trimmed
    QString id;  // point of sale, number and letter, trimmed
    Estado estado;
};
using Cargados = QList<Cargado>;

// The document's state now. With `bloquea` its header row is read for update (inside a
// transaction on a server; the embedded engine's write transaction already excludes others).
// A failed read throws.
Estado Lee(const QString& tc, const QString& id, bool bloquea);

// Keeps `estado` as the state `tc`/`id` was loaded in, in place of an earlier one.
void Anota(Cargados& lista, const QString& tc, const QString& id, const Estado& estado);

// Reads again, for update, those of `lista` whose key is among `referidos` (type and key
// pairs): the box's text for the first one that changed since its load, empty when none did.
QString Verifica(const Cargados& lista, const QList<std::pair<QString, QString>>& referidos);

// The box's text for a document whose state went from `antes` to `ahora`; empty when equal.
QString TextoCambio(const QString& tc, const QString& id, const Estado& antes, const Estado& ahora);

}  // namespace cargados
