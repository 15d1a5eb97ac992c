#pragma once
// Stand-in of the line half of the field validation: accepts a line cell by its data field
// and makes only the calls the line entry relies on (the article fills its row and takes its
// list price, priced cells total the line again, an unknown code is refused).
#include <memory>

#include "lines/puertos/ValidaCelda.h"

class clsTotales;

class ValidaCeldaSuplente : public ValidaCelda {
public:
    ValidaCeldaSuplente();
    ~ValidaCeldaSuplente() override;
    bool Valida(VentanaLineas& ventana, edicion::Grilla grilla, QLineEdit* editor) override;

private:
    bool Articulo(VentanaLineas& v, FlexGrid& g, QLineEdit* e, const QString& campo);
    bool Tarea(VentanaLineas& v, FlexGrid& g, QLineEdit* e, const QString& campo);
    bool Otro(VentanaLineas& v, FlexGrid& g, QLineEdit* e, const QString& campo);
    bool CambiaUnidad(VentanaLineas& v, FlexGrid& g, const QString& anterior);
    void TotalizaArticulo(VentanaLineas& v, FlexGrid& g);
    std::unique_ptr<clsTotales> totales_;
};
