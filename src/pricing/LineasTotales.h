#pragma once
// The money cells of one line of each grid, worked out from the line's own cells. A line is
// its row of texts by column; the routines read and write only the cells their rules name.
#include <QList>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "platform/Currency.h"

namespace precios {

using Celdas = QVector<QString>;

// The steps of a routine in order. The default runner lets an error reach the caller; the
// totals object passes one that asks the common error box (Retry, Ignore, Abort).
using Paso = std::function<void()>;
using EjecutorPasos = std::function<void(const QList<Paso>&)>;
void EjecutaSinManejo(const QList<Paso>& pasos);

struct OpcionesLineaArticulo {
    QString letra;
    bool totalFinal = false;
    bool exentoCliente = false;  // EsExentoDeIvaArticulos
    bool redondear = true;
    QString tc;
    bool robaIvaProforma = true;
    double alicIVA = 0;
    bool preciosFinales = false;
    bool preciosFinalesNeto = false;
    bool maderera = false;
};
void TotalizaLineaArticulos(Celdas& c, const OpcionesLineaArticulo& o, const EjecutorPasos& ejecuta = EjecutaSinManejo);
// Only the price cells the totalling writes: the unit price as the letter shows it and the price
// without VAT, in the same texts; the discount and the totals are left as they are.
void PreciosLineaArticulos(Celdas& c, const OpcionesLineaArticulo& o, const EjecutorPasos& ejecuta = EjecutaSinManejo);

struct OpcionesLineaTarea {
    QString letra;
    bool totalFinal = false;
    bool exentoCliente = false;  // EsExentoDeIvaServicios
    double alicIVA = 0;
};
// exentoTarea reads the task's record (V_TA_TAREAS.Exento); it raises when there is none.
void TotalizaLineaTareas(Celdas& c, const OpcionesLineaTarea& o, const std::function<bool()>& exentoTarea,
                         const EjecutorPasos& ejecuta = EjecutaSinManejo);

void TotalizaLineaOtrosConceptos(Celdas& c, bool totalFinal, bool exentoIva, double alicIVA,
                                 const EjecutorPasos& ejecuta = EjecutaSinManejo);

// Minutes of a task's hours cell ("h:mm" or hours), unrounded: the line and the document use
// the same figure.
double MinutosDeTarea(const QString& cantidad);

}  // namespace precios
