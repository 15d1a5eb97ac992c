#pragma once
// The stored state of a sales document as it was when the entry loaded it (an origin copied
// from pending, the document opened for change), read again at the save inside its
// transaction: another desk may have annulled, finished, applied, blocked, changed or deleted
// it since.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace cargados {

struct Estado {
    bool existe = false;
    bool anulada = false;
    bool finalizada = false;
    long long aplicaciones = 0;  // application rows that name it as their origin
    QByteArray huella;           // digest of its header row's key and of its article lines
    bool bloqueada = false;      // waiting for approval: the order picker lists only released ones
    std::optional<bool> aprobado;  // null when never set: the quote load refuses only a false one
    // Digest of the other header columns other desks write in place (remarks, preparation and
    // closing dates, the closing choice, the advance mark): a replaced document must not lose them.
    QByteArray cabecera;
    bool operator==(const Estado&) const = default;
};

struct Cargado {
    QString tc;  // trimmed
    QString id;  // point of sale, number and letter, trimmed
    Estado estado;
};
using Cargados = QList<Cargado>;

// How the save stands on a loaded document: it applies or closes an origin, or it replaces the
// document opened for change (deleting its header and writing its own).
enum class Papel { Origen, Reemplazado };

struct Referido {
    QString tc;
    QString id;
    Papel papel = Papel::Origen;
};

// The document's state now. With `bloquea` its header row is read for update (inside a
// transaction on a server; the embedded engine's write transaction already excludes others).
// A failed read throws.
Estado Lee(const QString& tc, const QString& id, bool bloquea);

// Keeps `estado` as the state `tc`/`id` was loaded in, in place of an earlier one.
void Anota(Cargados& lista, const QString& tc, const QString& id, const Estado& estado);

// This desk wrote the block flag of a loaded document itself: its noted state takes the value,
// so its own write is not taken for another desk's.
void AnotaBloqueo(Cargados& lista, const QString& tc, const QString& id, bool bloqueada);

// Reads again, for update, those of `lista` whose key is among `referidos`: the box's text for
// the first one that changed since its load in a way that matters for its part in the save,
// empty when none did.
QString Verifica(const Cargados& lista, const QList<Referido>& referidos);

// The box's text for a document whose state went from `antes` to `ahora`; empty when the
// change leaves the save standing. An origin must still pass what its picker or load asked
// for; a replaced document must be as it was opened, header included.
QString TextoCambio(const QString& tc, const QString& id, const Estado& antes, const Estado& ahora, Papel papel);

}  // namespace cargados
