#pragma once
// Printing a stored document through the report of its type: the caller has filled the print
// work table first. Accounting types print their ledger entries instead; a kitchen destination
// prints a ticket.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "printing/common/ImpresorasInstaladas.h"

// Destino -1 takes the destination configured for the type; Formulario empty or "Todos" prints
// every configured copy, any other text the one report file it names. The arguments passed by
// reference come back as the routine left them. False when the print failed: a form missing, a
// report not made, the print given up in a box; each failure has said why.
bool ImprimirComprobante(QString TC, QString IdComprobante, QString IdComplemento, QString Reporte,
                         QStringList& OrdenCampos, QString& Seleccion, QStringList& FormulasAdicionales, short& Destino,
                         bool& SinFiltroComprobante, QString& Fecha, QString& Formulario, bool& EsContable,
                         bool& UnaCopia);

// The program that prints deferred documents, which also prints those of a fiscal-controller
// destination through their report.
inline constexpr const char* kProgramaImpresionDiferida = "ZelquorImpresionDiferida";

// The printers the printer check looks at: the system's, or the list a test pins (nullopt unpins).
void FijaImpresorasParaImprimir(std::optional<QList<ImpresoraInstalada>> lista);
