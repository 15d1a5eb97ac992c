#pragma once
// Code tables and small checks the screens share: a row test on any table, the tax id check,
// the type-aware adding of a column to a statement, the currency list, the VAT-rate check, the
// printing of a document's ledger entries and a few more.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "access/Recordset.h"

// True when a row of Tabla matches. Without Condicion: Campo compared with Valor by the type
// code Tipo (8 text, trimmed column; 7 a date literal the caller wrote; 3, 4, 5 the value's
// leading number); with it: the condition alone. Rs, when given, is left open on the rows.
// An error is shown (Abort, Retry, Ignore); a missing type code is one.
bool BuscaEnTabla(const QString& Tabla, const QString& Valor, const QString& Campo, Recordset* Rs = nullptr,
                  const QVariant& Tipo = QVariant(), const QString& Condicion = QString(), bool SoloLectura = true);
// The statement it reads a text key with (type code 8, no condition).
QString SentenciaBuscaEnTablaTexto(const QString& Tabla, const QString& Valor, const QString& Campo);

// True when the number is acceptable for the document type: any number for a type that is not
// CUIT or CUIL; for those, CuitValido.
bool ValidaCuit(const QString& Numero, const QString& TipoDocumento);
// True when the number, once "-", "/", "." and blanks are removed, is exactly 11 digits whose
// last is the modulo-11 check digit of the first ten (weights 5,4,3,2,7,6,5,4,3,2).
bool CuitValido(const QString& Numero);
// True when the type's description in TA_TIPODOCUMENTO is CUIT or CUIL (with or without points).
bool EsDocumentoCuitCuil(const QString& TipoDocumento);
// The code of the CUIT document type, or "".
QString CargaTiposDocumento();

// Adds Campo and Valor to the shared field list (gCamposSQL) as the column's type in Tabla
// asks: text quoted (blank as Null; a column under 30 characters gets the value fitted to its
// width), numbers and money bare, a truth value as '1' or '0', a date quoted when it reads as
// one (else Null). "[" and "]" are removed from the column name, in the caller's variable too.
void AgregaCampoSegunTipo(const QString& Tabla, QString& Campo, QString& Valor, bool Reinicia = false);

// The currency descriptions in code order, upper case; none unless several currencies are in
// use (the setting "UsaMultilesMonedas").
QStringList ListaMonedas();

// True when the rate is one of the configured VAT rates ("PIVA", "PIVAREC", "PIVADIF",
// "PIVADIF1", "PIVADIF2"), compared as four-decimal amounts.
bool EsAlicuotaIVAValida(float Alicuota);

// Prints each ledger entry of the document (IdComprobante: point of sale, number, letter) on
// the date, on screen, with the cost-centre layout when asked.
void ImprimeAsientosCpte(const QString& TipoCpte, const QString& IdComprobante, const QString& Fecha,
                         bool CentroCosto);

// True when the task's amount may be changed (its modificavalor); false when there is no such task.
bool PuedeModificarImporte(const QString& Tarea);

// True when the file can be opened for reading.
bool ExisteArchivo(const QString& Ruta);

// The text without the marks 0, 255 and line feeds left by fixed-width storage, trimmed.
QString LimpiaSeparadorSerie(const QVariant& Texto);
