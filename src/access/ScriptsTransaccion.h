#pragma once
// Lists of statements run as one transaction on the main database, and the server's clock.
#include <QDateTime>
#include <QString>
#include <QStringList>

// Runs the statements as one batch in one transaction: commit, or roll back, write an
// AUX_ERR row and show the error. A batch that could not be sent is a failure too.
void GActualizarDatoScript(const QStringList& sentencias, bool& fallo, long long& errorNativo,
                           bool silenciaDuplicado = false, bool silenciaReferencia = false, QString* lote = nullptr,
                           QString* textoError = nullptr, bool muestraMensaje = true);

// Runs the statements one by one in one transaction on the main database, each sent and
// reported as DB_Dll::EjecutaConsultaSQL sends and reports it (empty ones skipped; a server's
// road, DB_Dll::ViaServidor, goes last): the first that fails, or the COMMIT, undoes them all and
// is left first in the connection's errors. True when they were committed.
bool EjecutaEnTransaccion(const QStringList& sentencias);

// The same for one ready text; the caller's text ends holding the closing statement sent.
void gActualizarDatosScript2(QString& sentencia, bool& fallo, long long& errorNativo);

// Closes transactions left open on the main connection by other paths: they are rolled
// back (never committed half-done) and the fact is logged.
void ConfirmaTransaccionesAbiertas();

// The database server's date and time, to the second; falls back as configured.
QDateTime ObtieneFechaServidor();
