#pragma once
// What the first half of ImprimirComprobante builds and its output half sends out.
#include <QList>
#include <QString>
#include <QStringList>

#include "printing/common/ImpresorasInstaladas.h"
#include "printing/output/ArchivoReporte.h"

namespace impresion {

struct SolicitudImpresion {
    QString TC;
    QString IdComprobante;
    QString IdComplemento;
    QString ReportePedido;     // as the caller passed it
    QString ReporteResuelto;   // after the type step
    ArchivosReporte archivos;  // one report file per copy
    QStringList formulas;      // without the closing empty element
    QStringList* OrdenCampos = nullptr;
    QString* Seleccion = nullptr;
    short* Destino = nullptr;
    QString* Formulario = nullptr;
    QString impresora;         // name "|" port
    short copias = 0;
    QString destinoDefault;
    bool electronico = false;
    QString empresa;
    QString direccion;
    QString ingresosBrutos;
    QString inicioActividades;
    QStringList formulasCortas;  // the four short company formulas of "T3" and "LQ"
    // A copy was not made (its form missing, its report failed) or the print was given up.
    bool fallo = false;
};

// Sends the request to its destination in its copies; ends the routine. False when it failed.
bool EnviaSolicitud(SolicitudImpresion& s);

QList<ImpresoraInstalada> ImpresorasParaImprimir();

// Equal to one of the texts, ignoring letter case and trailing blanks.
bool EnLista(const QString& valor, std::initializer_list<const char*> lista);

}  // namespace impresion
