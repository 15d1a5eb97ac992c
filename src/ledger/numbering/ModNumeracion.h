#pragma once
// Document letters and numbers: the numbering rows ("talonarios") of V_TA_CPTE, the number
// proposed for a new document, the checks of typed points of sale, numbers and dates, and
// the recording of the last number used.
#include <QDateTime>
#include <QString>

#include "access/Recordset.h"

// Control number (TALONARIO) of the numbering row last chosen or validated.
extern short gTalonario;
// Module state back to program start.
void ReiniciaNumeracion();

// The type whose numbering rows TC shares (setting NUM_ + type), or TC itself.
QString ObtieneTCNumeracion(const QString& TC);

// Chooses the numbering row of a request and reads point of sale, next number, letter, last
// number and the free-numbering switch from it. Sucursal: "" any, "*0002" forced, "0002"
// plain; Letra: "" none, "*B" preferred letters.
void Obtener_Nro_Comprobante_Contable(const QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                                      bool& ModificaNumeracion, const QString& Fecha, const QString& UNegocio,
                                      QString& NroHasta);

// Proposes point of sale, number and letter of a new document; with VerificaUso the number
// is moved past the documents already stored. Proposing deletes and reserves nothing.
void Obtener_Nro_Comprobante(QString& TC, QString& Sucursal, QString& Numero, QString& Letra,
                             bool& ModificaNumeracion, bool VerificaUso, const QString& Fecha, const QString& UNegocio,
                             bool NoMapearTC = false);

// True when a typed point of sale fits the numbering of the type (and the business unit);
// Numero receives the number proposed for it. A failing check counts as failed.
bool ObtieneNroCpteInterno(const QString& TC, const QString& Sucursal, const QString& Letra, QString& Numero,
                           bool VerificaAsientos, const QString& UNegocio);

// "A", "B" or "C" from the VAT conditions of the company and the customer.
QString ObtieneLetraComprobante(const QString& CondIvaEmpresa, const QString& CondIvaCliente);
// The same with the server's date given (condition 5 switches to "A" on 1 July 2021).
QString LetraComprobanteEn(const QString& CondIvaEmpresa, const QString& CondIvaCliente, const QDateTime& FechaServidor);
// True when the date lies within the operating dates of the settings.
bool ValidaFechaOperativa(const QDateTime& Fecha);

// True when point of sale, number and letter may be used for the type; Mensaje gets the
// reason of a refusal. Selects the numbering row of the number into gTalonario.
bool ValidaNumeracionCpte(const QString& TC, const QString& Sucursal, const QString& Numero, QString& Letra,
                          QString& Mensaje, const QString& Fecha);
// True when v_mv_cpte holds the document; Lrcs, when given, is left open on its rows.
bool ExisteCpte(const QString& TC, const QString& IdComprobante, Recordset* Lrcs = nullptr);

// Raises the numbering row of the document to Numero (the saved number plus one), never
// lowering it. Statement mode (GeneraSentencia) returns the statements for the save batch in
// Sentencia; direct mode writes at once.
void GrabaUltimoNroCpte(QString& TC, const QString& Sistema, const QString& Sucursal, const QString& Numero,
                        QString& Letra, bool GeneraSentencia, QString& Sentencia, bool GrabaControl,
                        bool SoloControl = false);

// Locks the numbering rows of the type until the main connection's transaction ends (inside
// one; on SQLite the write transaction holds them already) and returns their last numbers as
// one text: a different text later means another desk numbered a document in between.
QString BloqueaNumeracion(const QString& TC);
// The statement that BloqueaNumeracion runs (what an error row records of it).
QString SentenciaBloqueoNumeracion(const QString& TC);
// The same, the rows locked in the point of the transaction `punto` marks (Conexion::EjecutaEnPunto):
// coming back to it lets them go.
QString BloqueaNumeracionEnPunto(const QString& TC, const QString& punto);
// The same text read with nothing locked.
QString MarcaDeNumeracion(const QString& TC);
// The first number of the type, point of sale and letter above its numbering row, above the
// documents of HeaderTC stored under them and above the numbers posted or claimed in the
// ledger under TCAsiento (when given).
long long ProximoNroLibre(const QString& TC, const QString& HeaderTC, const QString& Sucursal, const QString& Letra,
                          const QString& TCAsiento);
