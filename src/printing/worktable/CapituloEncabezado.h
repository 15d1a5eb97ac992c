#pragma once
// What the header chapter computes when a document's state is set.
#include <QString>

class Recordset;

namespace impresion {

// The total of the document row in words: its currency's description (a foreign currency) or
// "Pesos", and "Centavos". Throws when the currency cannot be read.
QString ImporteEnLetrasDelDocumento(const Recordset& fila);

}  // namespace impresion
