#pragma once
// The second stage of a header box's check, once the dispatcher accepted it: a point of sale
// kept for electronic documents, a stored electronic invoice under modification, the
// imputation account and the price class.
#include <QString>
#include <optional>

class CampoEntrada;
class VentanaValidacion;

// What the second stage shows beside the boxes.
// Only those the check reached are set.
struct EtiquetasCampoValida2 {
    std::optional<QString> Imputacion;  // the imputation account's description
    std::optional<QString> Clase;       // the price class's name ("Costo" for 0)
};

// False with the refusal text in Mensaje. May rewrite Texto (an imputation account typed by
// its optional code) and sets the window's tag to Texto's.
bool CampoValida2(VentanaValidacion& v, CampoEntrada& Texto, QString& Mensaje, EtiquetasCampoValida2& etiquetas);

// A class outside 0 to 8 sets CampoInvalido and Mensaje; the article lines are re-priced for
// the class (without taking list prices again when delivery notes are invoiced).
void ValidaClase(VentanaValidacion& v, const QString& Campo, QString& Mensaje);

// Whether the logged user may sell at the class: a user missing from TA_USUARIOS or with an
// empty list may use any; else one of the comma-separated classes (pieces trimmed) must match.
bool ValidaClasePRe(const QString& Clase);
