#pragma once
// Keys of the task and work-order lines that automatic invoicing adds as other concepts.
#include <QString>

namespace pendientes {

// 17 characters: the task (4) or the type (4), then the work order's key (13), each filled
// with blanks to its width.
QString ClaveTareaOT(const QString& primera, const QString& idcomprobante);

}  // namespace pendientes
