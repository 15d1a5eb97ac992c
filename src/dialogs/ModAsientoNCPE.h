#pragma once
// The rules of the pending supplier credit note's entry that need no window: totals,
// difference, its colour and the save permission from the texts of the twelve lines; the
// debit/credit key guard; the balancing amount of line 12; and the statement list that
// stores the entry, with its placeholders for the numbers the return's save assigns.
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>

#include "platform/Currency.h"

namespace ncpe {

// The texts of one account line: account code, debit and credit.
struct Linea {
    QString cuenta, debe, haber;
};
// Lines 1 to 12 at 0 to 11.
using Lineas = std::array<Linea, 12>;

// What the total labels show, all derived from the line texts.
struct Saldo {
    QString totalDebe, totalHaber;  // FmtMoneda texts (configured decimals)
    QString diferencia;             // debit minus credit, FmtMoneda text
    int signo = 0;                  // of the difference as shown: -1, 0, 1
    bool grabar = false;            // both totals show the same text
};
// Only lines with an account count, whatever their amount boxes hold.
Saldo CalculaSaldo(const Lineas& lineas);
// Red below zero, blue above, black at zero.
QColor ColorDiferencia(int signo);

// True when a key may reach the debit (or credit) box of the line: the line has an account
// and the other side is empty. Backspace included.
bool TeclaImporteAdmitida(const Linea& linea, bool enDebe);

// The credit of line 12 that makes both totals equal: what it already counts plus the debits
// minus the credits, as FmtMoneda text.
QString HaberBalanceo(const Lineas& lineas);

// The states offered in the state list, in its order.
QStringList EstadosNCPE();

// Everything the statement list is built from (read from the window and its neighbours).
struct DatosAsiento {
    Lineas lineas;
    QString fecha;                 // box "FECHA" as typed
    QString sucursal, numero, letra, concepto, motivo;
    QString totalDebe;             // caption of the debit total
    QString tc = QStringLiteral("NCPE");
    QString tcOrigen, cpteOrigen;
    QString ladoProveedor;         // "D" or "H"
    QString proveedor, nombreProveedor;
    QString tasaIVA;
    QString unegFac;               // as the opener handed it ("'   1'" or Null)
    QString tipoReg;
    QString periodo;
    int mes = 0;
    long long nroAsiento = 0;      // written only in modification mode
    bool modificando = false;
    int indiceEstado = -1;         // the state list's chosen index
    int estadoNuevo = 0;           // the number in front of the chosen state (0 with none)
    QString usuario, caja, fechaHora;
};

// The statement list: one empty entry first, each built statement followed by an empty
// entry, as the save joins it. Apostrophes never reach a value.
QStringList SentenciasAsiento(const DatosAsiento& d);
// The list handed over as one text: a CR before every entry, empty ones included.
QString UneSentencias(const QStringList& lista);
// The business unit as stored: the opener's quotes taken off, fitted to 4; "Null" stays.
QString UnidadNegocioAsiento(const QString& unegFac);

// The placeholders of a new entry's script and their replacement in one statement.
inline const QString kMarcaAsiento = QStringLiteral("'@AAAAAA@'");
inline const QString kMarcaNumero = QStringLiteral("@NNNNNN@");
QString CompletaSentencia(const QString& sentencia, int nroAsiento, long long nroCpte);

}  // namespace ncpe
