#pragma once
// Printing one ledger entry of MV_ASIENTOS through the report component (gReporte): the
// report of the entry, its record selection, the destination and the company's name.
#include <QString>
#include <QVariant>

// Prints one entry. A Periodo of 0 selects by the document alone; any other period selects
// the one entry of that period, operating month and entry number.
void ImprimeAsiento(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, QString& MesOperativo,
                    QString& NumeroAsiento, const QVariant& Periodo, bool& CentroCosto, bool& Pantalla,
                    bool& Impresion80mm);
