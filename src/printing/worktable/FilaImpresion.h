#pragma once
// The rows of one document under the print user, as the chapters write and update them.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "printing/worktable/EstadoImpresion.h"

namespace impresion {

// A row of the document's key and kind with its own columns, bound: the texts come back
// exactly as they were read, apostrophes and all.
Sentencia FilaDelDocumento(const EstadoPreparacion& p, const EstadoDocumento& d, const QString& tipo,
                           const QStringList& columnas, const QVariantList& valores);

// " WHERE USUARIO = … AND TC = … AND IDCOMPROBANTE = … AND IDCOMPLEMENTO = n": every row of
// the document under the print user.
QString CondicionFilas(const EstadoPreparacion& p, const EstadoDocumento& d);

}  // namespace impresion
