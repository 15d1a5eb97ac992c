#pragma once
// The customer's provincial gross-income perception: accepting the customer or the point of
// sale fills the document's perception code and, under the province's regime, the customer's
// own rate of the month (on line from the agency, or from the monthly register file) into
// gAlicuotaIIBBOnLine, which the totals then use in place of the code's rate.
#include <QString>

class Inet;

// What the routine needs of the entry window's header.
class CabeceraPercepcion {
public:
    virtual ~CabeceraPercepcion() = default;
    virtual QString FNTC() = 0;
    // Text of the header box bound to the data field; "" when none.
    virtual QString Texto(const QString& campo) = 0;
    virtual void FijaTexto(const QString& campo, const QString& texto) = 0;
};

// How the last run ended, for the window and its tests.
struct ResultadoAlicuotaIIBB {
    bool consultaEnLinea = false;  // the agency was asked
    bool padronLeido = false;      // the register file was searched for the customer
    bool cuitEnPadron = false;     // and the customer's CUIT is in it (else the rate is 0)
    bool obtenida = false;         // a rate was stored in gAlicuotaIIBBOnLine
    QString mensaje;               // why no rate or rate 0: the box shown, or the CUIT missing from the register
};

ResultadoAlicuotaIIBB ObtieneAlicuotaIIBB(CabeceraPercepcion& Ventana, Inet& Inet1);
