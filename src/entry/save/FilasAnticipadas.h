#pragma once
// The line rows of a numbered save sent ahead of its numbering lock. They go under a key no
// stored document has and no other open transaction can take, and once the lock is held one
// UPDATE a table gives them the document's number: the lock is held for the document's few
// other rows, not for its hundreds of lines, so desks saving at once overlap. The server's
// zq_renombra_provisionales moves them, checking once for the whole table what the guard of each
// row would.
#include <QSet>
#include <QString>
#include <QStringList>

class Conexion;

struct FilasAnticipadas {
    QStringList enviadas;   // the rows sent ahead, under the provisional key
    QStringList resto;      // every other text, in the batch's order
    QStringList renombres;  // the calls that give the rows sent ahead the document's key

    bool Vacia() const { return enviadas.isEmpty(); }
};

namespace filas_anticipadas {
// A key of the document's point of sale and letter that no stored document has (its number
// holds a letter) and, on a server, no other open session can use: it carries the server
// process of this connection. Read inside the transaction that uses it.
QString ClaveProvisional(Conexion& c, const QString& idComprobante);

// Splits the batch: each text that is one INSERT of a line or stock row of the document
// (`tc`, `idComprobante`), with the key in its IDCOMPROBANTE and nowhere else, goes ahead
// under `provisional`; the texts among `contadas` and every other one stay in `resto`.
FilasAnticipadas Separa(const QStringList& piezas, const QString& tc, const QString& idComprobante,
                        const QString& provisional, const QSet<QString>& contadas);
}  // namespace filas_anticipadas
