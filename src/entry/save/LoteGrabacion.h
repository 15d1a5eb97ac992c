#pragma once
// The save's batch: its text as the database error rows record it, and the one runner that
// sends its statements in one transaction of the main connection. Later builders of other
// statement lists run theirs through it too.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "entry/document/ValoresDocumento.h"

// "BEGIN TRANSACTION ", CR, CR, the deletions of a replaced document, the cost-centre script,
// CR, CR, then CR before each entry of the list (empty ones too), CR, CR, the pending supplier
// credit note's numbering and a final CR. The text is recorded, never sent as one command.
QString ArmaScriptGrabacion(const ListaDeSentencias& lista, const QString& sqlUltimoNroNCPE,
                            const QString& scriptCCosto, const QString& eliminaciones);

// The pieces the runner sends, in the batch's order: each non-blank piece is one command of
// one or more statements.
QStringList PiezasDeGrabacion(const ListaDeSentencias& lista, const QString& sqlUltimoNroNCPE,
                              const QString& scriptCCosto, const QStringList& eliminaciones);

struct ResultadoLote {
    bool fallo = false;
    bool enConfirmacion = false;   // the COMMIT itself failed
    bool conexionPerdida = false;
    bool sinEnviar = false;        // no connection: nothing was sent
    bool detenido = false;         // the preparation inside the transaction stopped it (and said why)
    long long nativo = 0;          // the server's number of the failure (2627 duplicate key)
    QString codigo;                // what the box shows: the server's SQLSTATE, else `nativo` (empty for 0)
    bool nombraDatos = true;       // the failure is of the data sent (SQLSTATE classes 22 and 23)
    QString descripcion;
    QString sinFilas;              // the counted statement that changed no row (rolled back)
};

// Sends the texts in order in one transaction of the main connection, opened here: the
// first failure stops, and the transaction is rolled back before anything is shown. When the
// connection is lost during the COMMIT, `yaGrabado` (when given) is asked after reconnecting
// whether the work reached the database; it did when it answers true. `prepara` (when given)
// runs right after BEGIN and may replace the texts; false stops the batch, rolled back.
// `alFinal` runs after the texts, each statement's failure undone alone and passed over; the
// settings writes the command held (RetieneEscritura) run last, before the COMMIT. A text among
// `contadas` that changes no row stops the batch, rolled back, and comes back in `sinFilas`.
// `previas` (when given) runs right after BEGIN, before `prepara`: the texts it gives are sent
// first, in the same transaction.
ResultadoLote CorreLote(const QStringList& piezas, const std::function<bool()>& yaGrabado = {},
                        const std::function<bool(QStringList&)>& prepara = {}, const QStringList& alFinal = {},
                        const QSet<QString>& contadas = {}, const std::function<QStringList()>& previas = {});

namespace lote_grabacion {
// Error number and text of a batch that could not be sent for want of a connection.
constexpr long long kSinEnviar = 3709;
QString TextoSinEnviar();
}  // namespace lote_grabacion
