#pragma once
// Writes of settings a save command makes on its way (the totals window's print switch) need no
// commit of their own: while a RetencionEscrituras is open they wait, and the save runs them in
// its transaction, before its commit. What no committed save took is written when the outermost
// retention ends, all in one transaction.
#include <QList>
#include <functional>

class RetencionEscrituras {
public:
    RetencionEscrituras();
    ~RetencionEscrituras();
    RetencionEscrituras(const RetencionEscrituras&) = delete;
    RetencionEscrituras& operator=(const RetencionEscrituras&) = delete;
};

using EscrituraRetenida = std::function<void()>;

// True when the write was held (a retention is open and no held write is running).
bool RetieneEscritura(EscrituraRetenida escritura);

// The held writes, taken out for a save to run in its transaction (CorreEscrituras); the save
// hands them back when that transaction does not commit.
QList<EscrituraRetenida> TomaEscrituras();
void DevuelveEscrituras(const QList<EscrituraRetenida>& escrituras);
// Runs them where they stand (inside the caller's transaction); each one's failure is its own.
void CorreEscrituras(const QList<EscrituraRetenida>& escrituras);
