#pragma once
// Article lines fed by program through the article grid's own line entry, so that each one is
// found, converted, priced and totalled exactly as if the clerk had typed it. The window lends
// its grid, its cell editor and its validation through EntradaDeLineas; the routines that fill
// a document in bulk (text import, restocking, order forms) differ only in ModoLote.
#include <QString>
#include <functional>

class EntradaDeLineas {
public:
    virtual ~EntradaDeLineas() = default;
    virtual int Filas() const = 0;
    virtual void FijaFilas(int filas) = 0;
    virtual QString Celda(int fila, int col) const = 0;
    virtual void FijaCelda(int fila, int col, const QString& texto) = 0;
    // The editor opened over the cell as a double click does, the text typed and Enter pressed;
    // true when the validation accepted it (a cell the editor cannot open on is not accepted).
    virtual bool EntraEnCelda(int fila, int col, const QString& texto) = 0;
    // The code cell validated straight away, the editor bound to the article field.
    virtual bool ValidaCodigo(int fila, const QString& codigo) = 0;
    // The window's "line fed by program" flag: cell events keep quiet while it is set.
    virtual void FijaCargaInterna(bool activa) = 0;
    // Every cell of the row emptied and the document total shown again.
    virtual void VaciaFila(int fila) = 0;
    virtual void ProcesaEventos() = 0;
};

struct ModoLote {
    bool escribeCeldas = true;      // code, description and quantity written into the row first
    bool codigoPorEnter = true;     // false: the code is validated directly, no Enter
    bool entraCantidad = true;      // false: the quantity is only written into its cell
    bool cantidadCeroEsUno = true;  // a quantity of 0 is entered as "1"
    bool procesaEventos = true;     // the window runs its pending events every few lines
};

struct LineaLote {
    QString codigo;
    QString descripcion;
    QString cantidad;  // as it is typed; empty reads as 0
    QString precio;    // when given, typed into the price cell between code and quantity
};

enum class FinLinea { Aceptada, CodigoRechazado, PrecioRechazado, CantidadRechazada };

// One run of fed lines. The document's lines stay: a run starts after the last filled row, a
// refused line's row is taken by the next line, and an accepted line always leaves an empty
// last row behind it (whether or not the line entry already opened one).
class LoteDeLineas {
public:
    LoteDeLineas(EntradaDeLineas& entrada, ModoLote modo);

    // cantidadDeFila, when given, makes the quantity text once the code is accepted and the
    // article's units are in the row (the row is its argument); it replaces linea.cantidad.
    FinLinea Alimenta(const LineaLote& linea, const std::function<QString(int fila)>& cantidadDeFila = {});

    // A run's end: a refused last line leaves no half-filled row.
    void Cierra();

    int aceptadas = 0;
    int rechazadas = 0;

private:
    EntradaDeLineas& e_;
    ModoLote modo_;
    bool ultimaRechazada_ = false;
};
