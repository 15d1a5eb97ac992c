#pragma once
// Finding the article meant by a code typed or scanned into an article line: its id, one of
// its bar codes, a supplier's code, or an in-store bar code that carries a weight, a quantity
// or an amount beside a short article code; with a quantity ("3*CODE") or lot ("120ACODE")
// prefix.
#include <QString>

#include "access/Recordset.h"
#include "platform/Currency.h"

// Searches the article of CodigoArticulo and leaves RsArticulo on its V_MA_ARTICULOS row.
// True when an article was found and accepted.
// - CodigoArticulo: on success the article's IdArticulo; otherwise the code as the prefixes
//   and the mask reading left it. A blank code returns false touching nothing.
// - AbreSoloLectura: read-only queries (forward-only); false opens them updatable.
// - PorCodigoBarra: the exact id and bar code are tried before the mask reading; set to
//   false for a code of 3 characters or fewer.
// - DescripcionLeida, UnidadBase: the row's Descripcion and base unit (UdBase).
// - ProveedorBuscado, ListaProveedor: supplier account and purchase price list for the search
//   by supplier's code (blank: no such search).
// - CantidadLeida, ImporteLeido, LoteLeido: quantity, weight or sign; amount; lot read from
//   the code. Untouched when the code carries none.
// - TipoCpte: document type, for the business-unit check (skipped for "FP", "NCFP", "NP").
// - AvisoUnidadNegocio: an article of another business unit is refused with a message (0),
//   accepted and the argument set to 2 (1), or passed silently (other values).
// Settings read: gTipoEAN, gDecimalesEAN (mask and its decimals; decimals outside 0-4 read as
// 0), gUnidadMedidaKG, gAsignaLoteAutoIng, gAsignaLoteAutoIngOP, gRazonSocialPorUneg, gUnegocio.
bool ExisteArticulo(QString& CodigoArticulo, Recordset& RsArticulo, bool AbreSoloLectura, bool& PorCodigoBarra,
                    QString& DescripcionLeida, const QString& ProveedorBuscado, QString& UnidadBase,
                    const QString& ListaProveedor, double& CantidadLeida, Currency& ImporteLeido, QString& LoteLeido,
                    const QString& TipoCpte, int& AvisoUnidadNegocio);

// The same routine under the name other windows know it by.
inline bool BuscaArticuloPorCodigo(QString& CodigoArticulo, Recordset& RsArticulo, bool AbreSoloLectura,
                                   bool& PorCodigoBarra, QString& DescripcionLeida, const QString& ProveedorBuscado,
                                   QString& UnidadBase, const QString& ListaProveedor, double& CantidadLeida,
                                   Currency& ImporteLeido, QString& LoteLeido, const QString& TipoCpte,
                                   int& AvisoUnidadNegocio) {
    return ExisteArticulo(CodigoArticulo, RsArticulo, AbreSoloLectura, PorCodigoBarra, DescripcionLeida,
                          ProveedorBuscado, UnidadBase, ListaProveedor, CantidadLeida, ImporteLeido, LoteLeido,
                          TipoCpte, AvisoUnidadNegocio);
}

// What a look-up by code with no supplier's code gives back besides the row.
struct ArticuloBuscado {
    bool encontrado = false;
    QString codigo;  // the article's IdArticulo when found, else the code as read
    QString descripcion, unidadBase, lote;
    double cantidad = 0;  // quantity or weight the code carried; 0 when none
    Currency importe;
    int aviso = 0;  // AvisoUnidadNegocio as the search left it
};

// The search above, read-only and without a supplier: the row is left open in RsArticulo for
// the caller to read and close.
ArticuloBuscado BuscaArticulo(const QString& codigo, Recordset& RsArticulo, const QString& TipoCpte = QString(),
                              int AvisoUnidadNegocio = 0, bool PorCodigoBarra = false);

// The statement the search reads an article by its own code with (the code fitted to 25 as it
// is stored), and its select list and table, for a read of many codes at once.
QString SentenciaArticuloPorCodigo(const QString& codigoAjustado);
QString CabezaArticuloPorCodigo();

// The names of the in-store bar-code masks, in the order they are compared.
const QStringList& MascarasCodigoBarraBalanza();

// Divisor of quantities and amounts inside in-store bar codes for the setting "DECIMALESEAN":
// 1, 10, 100, 1000 or 10000 for 0 to 4 decimals; any other value reads as 0 decimals.
double DivisorDecimalesEAN(const QString& Decimales);

// File names of sibling programs the search treats apart.
const QStringList& ProgramasMaestroArticulos();
const QStringList& ProgramasControlUnidadNegocio();
