#pragma once
// The lookup of a field whose lookup is a table: a fixed table of rules says which field to
// show, which is the key and which further field comes back with the chosen row.
#include <QString>
#include <QStringList>

// The rule's three fields for a table (the table renamed for the document-type tables).
struct CamposConsultaTabla {
    QString CampoMostrar;
    QString CampoDevuelto;
    QString CampoExtra;
    bool regla = false;   // false: no rule matched, the caller's fields stand
};
CamposConsultaTabla ReglaConsultaTabla(QString& Tabla);

// File names of the sibling programs under which lookups run without the catalogue.
const QStringList& ProgramasConsultaDirecta();

// Runs the lookup: on return CampoDevuelto holds the chosen key ("" when nothing was chosen)
// and CampoExtra the chosen row's extra field (catalogue mode); without a lookup the rule's
// field names come back. Condicion is written with its own WHERE.
void ConsultaPorTabla(QString& Tabla, QString& CampoMostrar, QString& CampoDevuelto, QString& CampoExtra,
                      bool ConsultaDirecta, QString& Condicion);
