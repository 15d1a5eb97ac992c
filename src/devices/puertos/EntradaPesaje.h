#pragma once
// What the weighing window reaches of the entry window: its article grid's cells, the grid's
// cell editor with its Enter key, the header boxes, the document-type text and the total
// label. The entry window implements it and passes itself when it opens the weighing window.
#include <QString>

class EntradaPesaje {
public:
    virtual ~EntradaPesaje() = default;

    // Rows of the article grid, the heading row included.
    virtual int FilasArticulos() const = 0;
    virtual QString CeldaArticulo(int fila, int columna) const = 0;
    // Makes the last row current, first appending one when its code cell is not empty, and
    // column 0 current; gives the row.
    virtual int PreparaFilaArticulo() = 0;
    // Appends one row and makes it current.
    virtual void AgregaFilaArticulo() = 0;
    // The cell editor bound to "IdArticulo" with the text, then Enter on it, as if typed.
    virtual void IngresaEnEditor(const QString& texto) = 0;
    virtual void VaciaEditor() = 0;
    // A header box by its data field ("cuenta", "nombre", "sucursal", "numero", "letra").
    virtual QString Encabezado(const QString& campo) const = 0;
    // The text of the document-type list.
    virtual QString TextoTipo() const = 0;
    virtual void MuestraTotal(const QString& texto) = 0;
};
