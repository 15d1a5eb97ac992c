#pragma once
// What the chapters of a document's print rows share. A preparation gathers every statement
// first and runs them in one transaction at its end, so a failure leaves no half-printed document.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Recordset;

namespace impresion {

// One statement of a preparation: a text built with SQLValue, or a row inserted with bound
// values (pictures, and texts that must come back exactly as stored).
struct Sentencia {
    QString texto;
    QString tabla;
    QStringList columnas;
    QVariantList valores;
};
using Sentencias = QList<Sentencia>;

// Set once per preparation.
struct EstadoPreparacion {
    QString usuario;                      // print user key: machine name "|" system user, as given
    int lineasSeparacion = 3;             // rows of a chapter title block
    QString idTarea;                      // task filter: empty prints every task
    bool entregadoMostrador = false;      // "entregado_mostrador" is "SI"
    bool ocultaImportesOT = false;        // "NoMostrarImportesEnOT" is "SI"
    QString posicionLogo = QStringLiteral("NO");  // "IZ", "CE" or "NO"
};

// Set at the start of each document; every chapter reads it.
struct EstadoDocumento {
    QString tc;                           // the type fitted to four characters
    QString sucursal, numero, letra;      // 4, 8 and 1 characters of the stored id
    QString complemento;
    QString condicion;                    // " WHERE TC = '…' AND IDCOMPROBANTE = '…' AND IDCOMPLEMENTO = n"
    QString cae;                          // authorisation code of FC, NC and ND; empty otherwise
    bool facturaCredito = false;          // CodCpteAfip is a credit-invoice code
    QString moneda = QStringLiteral("1"); // the header's currency, "1" when empty
    QString importeEnLetras;
    bool importeEnLetrasFallido = false;  // the words could not be made: the document gets none
    const Recordset* fila = nullptr;      // the document's V_MV_CPTE row

    QString IdComprobante() const { return sucursal + numero + letra; }
};

// The chapter title block: blank rows with the title row at half the block's height.
void BloqueTitulo(const EstadoPreparacion& p, const EstadoDocumento& d, const QString& titulo, Sentencias& s);

}  // namespace impresion
