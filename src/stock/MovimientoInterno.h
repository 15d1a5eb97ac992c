#pragma once
// What one stock movement call carries between its passes, rows and the consumption of
// components. Internal to the stock layer.
#include <QHash>
#include <QString>
#include <stdexcept>

#include "stock/ClsCmnStock.h"

class ClsCmnCptes;

namespace movstock {

// A movement that cannot go on: the routine leaves with HayError and sends nothing.
struct Fallo {
    long long numero = 0;
    QString descripcion;
    bool mostrado = false;  // the data layer already showed it
};

struct Estado {
    ClsCmnStock& stock;
    ClsCmnCptes& cptes;
    // The document's lines: read, never written.
    const FlexGrid& g;
    ParametrosStock& p;
    SentenciasStock& salida;
    int signo = -1;
    int pasada = 1;
    float secuencia = 0;  // single precision, as the rows number it
    bool comodato = false;
    bool esOP = false, tieneSPNL = false, esCompras = false, cargaInsumos = false, confirmaUDEquiv = false;
    bool origenPorLinea = false, cpteOrigenPorLinea = false, motivoPorLinea = false, depositoPorLinea = false;
    // Appends a statement (collecting mode) or runs it now (immediate mode); throws Fallo.
    void Emite(const QString& sentencia);
    // A line's cell as this movement reads it: the value it gave an empty or partial cell for
    // its later rows of the line, else the document's.
    QString Celda(int fila, int col) const;
    void Fija(int fila, int col, const QString& texto);
    QHash<qint64, QString> fijadas = {};
};

// The one reader of typed quantities (cells and lot lists): "." or "," as decimal mark, blank
// is 0. Throws Fallo for a text that is not a number.
double LeeCantidad(const QString& texto);
// A mark cell read as a truth value ("1", "-1", "SI"... true; blank, "0", "NO"... false).
bool Marca(const QString& celda);
// A lot or serial fitted to its column (trimmed, numeric ones right-aligned in 25).
QString Ajusta25(const QString& codigo);

// The INSERT of one V_MV_STOCK row of an article line (its columns, in order).
QString FormaFila(Estado& e, int fila, const QString& lote, const QString& serie, double cantidadEntrada, int entradas);
// The "PE" movement of the components of the document's produced articles.
void ConsumeInsumos(Estado& e);

// The article rows the lines' movement reads one by one (their cost, supplier account, origin),
// read for the whole document at once while a LecturasAnticipadas holder lives.
void LeeArticulosPorAdelantado(const FlexGrid& g, bool cuentaDelArticulo);

}  // namespace movstock
