#pragma once
// Ledger postings: posting type, register type and number of an entry, the reversing entry
// of a stored document, account-code levels and document balances, and the accounts of
// taxes, withholdings, cheques, banks and means of payment.
#include <QString>
#include <QVariant>
#include <optional>

#include "access/Recordset.h"
#include "platform/Currency.h"

class ContextoNumeracion;

// Posting type of a document type (settings EQU_ + type); "" when its setting is missing.
QString ObtieneTCEquivalente(const QString& TC);
// Register type of a document type; four blanks when none; "" only when an error ended it.
QString ObtieneTipoRegCont(const QString& TC);
// Next entry number of the operating month, period and register, over the entries, their
// cost-centre lines and the numbers claimed by saves.
int ObtieneProximoNroAsiento(const QVariant& MesOperativo, const QVariant& Periodo, const QString& TipoReg);
// True when MV_ASIENTOS holds rows of the document (of the account, when given); IdAsiento
// receives "MM - NNNNNN" of its entry.
bool ExisteAsientoCpte(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                       QString& IdAsiento, const QString& Cuenta = QString(), bool SinBloqueo = true);

// Statements of the reversing entry of a stored document (debit and credit exchanged, letter
// "C", one new entry number), to be run in the caller's save batch; with GrabaAplicacion the
// document is applied to it. nullopt when it could not be built; "" when there is nothing to
// write. The entry number comes from the save's numbering context when one is given.
std::optional<QString> GeneraContraAsiento(const QString& TC, const QString& Sucursal, const QString& Numero,
                                           const QString& Letra, const QString& TCContraAsiento, bool GrabaAplicacion,
                                           const QString& TCGenerador, const QString& CpteGenerador,
                                           ContextoNumeracion* Contexto = nullptr);

// Account-code levels: digit counts and end positions of chapter .. sub-account.
extern short gDigitosCapitulo, gDigitosSubCapitulo, gDigitosRubro, gDigitosSubRubro, gDigitosCuenta, gDigitosSubCuenta;
extern short gPosCapitulo, gPosSubCapitulo, gPosRubro, gPosSubRubro, gPosCuenta, gPosSubCuenta;
void CargaDigitosPlanCuentas();
void CargaPosicionesPlanCuentas();
// Pending balance of a document for an account (on the point-of-sale server when connected).
Currency ObtieneSaldoCpte(const QString& Cuenta, const QString& TC, const QString& Sucursal, const QString& Numero,
                          const QString& Letra);

// Tax accounts of a sales (DF) or purchase (CF) document from the motive, the company's table
// and the settings.
void CuentaIVADF(short CondIva, QString& CtaIva, QString& CtaIvaRec, QString& CtaPercIVA, QString& CtaPercIB,
                 QString& CtaImpInterno, QString& CtaDescuento, const QString& Motivo, QString& CtaImpITC);
void CuentaIVACF(short CondIva, QString& CtaIva, QString& CtaIvaRec, QString& CtaImpInterno, QString& CtaDescuento,
                 QString& CtaPercIVA, QString& CtaPercIB, QString& CtaPercGan, const QString& Motivo, QString& CtaImpITC);
// Withholding and discount accounts of a receipt (EsCobro) or a payment.
void CuentasRetencionesCobroPago(QString& CtaRetIVA, QString& CtaRetIB, QString& CtaRetGan, QString& CtaDescuento,
                                 bool EsCobro);
// VAT-book amounts of the document's customer line; false when its entry has none.
bool ObtieneImportesIVAAsiento(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                               Currency& NetoGravado, Currency& Total, Currency& Iva);

// Cheques, banks and cheque books.
bool BuscaChequeEnCartera(const QString& IdBanco, const QString& NroComprobanteBancario, Recordset& Lrcs,
                          Currency Importe);
QString ObtieneBancoDeCuenta(const QString& Cuenta, const QString& = QString(), bool = false);
QString ObtieneCuentaDeBanco(const QString& Codigo, bool Diferido, bool EsCuenta);
bool ExisteChequeFirmado(const QString& Cuenta, const QString& NroComprobanteBancario);
bool ValidaChequeraHabilitada(const QString& IdBanco, const QString& Serie, double Numero, bool MostrarMensaje);

// Payment-method classifiers of accounts.
bool EsCuentaEfectivoRetencion(const QString& Cuenta, QString& Descripcion, const QString& Codigo);
bool EsCuentaCheques(const QString& Cuenta, QString& Descripcion, const QString& Codigo);
bool EsCuentaTarjeta(const QString& Cuenta, QString& Descripcion, const QString& Codigo);
bool EsCuentaBancaria(const QString& CodigoOpcional, QString& Codigo, const QString& Otro, QString& Descripcion);
bool EsCuentaDocumentos(const QString& CodigoOpcional, QString& Codigo, const QString& Otro, QString& Descripcion);
bool EsCuentaDebito(const QString& CodigoOpcional, QString& Codigo, const QString& Otro, QString& Descripcion);
// Every payment-method account with an optional code: " , A , B" (Texto: "A: desc" lines).
QString ListaCuentasMediosDePago(QString& Texto, QString& Codigos);

// Module state back to program start.
void ReiniciaAsientos();
