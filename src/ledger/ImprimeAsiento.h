#pragma once
// Printing one ledger entry of MV_ASIENTOS. The report layer is not built yet: the entry is
// turned into the print request the report would receive (report, sub-report, destination,
// record selection, formulas) and handed to the destination in force.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

struct PedidoImpresionAsiento {
    QString Reporte;         // "AsientoCCosto", "Asientos_80mm" or "Asientos"
    QString Subreporte;      // "AsientoSueldosCC" with the cost-centre layout, else empty
    bool Pantalla = false;   // true: the screen window; false: the printer
    QString Seleccion;       // record selection formula
    QStringList Formulas;    // "NAME = 'value'" report formulas
};

// Where print requests go; nothing is printed while none is set.
using DestinoImpresionAsiento = std::function<void(const PedidoImpresionAsiento&)>;
void FijaDestinoImpresionAsiento(DestinoImpresionAsiento destino);

// Prints one entry. A Periodo of 0 selects by the document alone; any other period selects
// the one entry of that period, operating month and entry number.
void ImprimeAsiento(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, QString& MesOperativo,
                    QString& NumeroAsiento, const QVariant& Periodo, bool& CentroCosto, bool& Pantalla,
                    bool& Impresion80mm);
