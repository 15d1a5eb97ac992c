#pragma once
// An order-taking form (V_MV_FORMPEDIDOS) loaded into an order: its warehouse and price list
// into the header, each article with its quantity fed through the article grid's line entry.
// Rows with no quantity and articles of local suppliers are left out.
#include <QString>
#include <QStringList>
#include <functional>

#include "entry/pickers/AlimentaLineas.h"

namespace tomapedidos {

// The forms' rows of the condition ("where IdFormPedido in (...)"); with a family prefix, only
// the articles of that family.
QString Sentencia(const QString& Where, const QString& idFamilia);

// The quantity typed for a form row: the form's quantity (in the stock unit) converted into the
// line's unit when they differ. sinEquivalencia: the units differ and no equivalence converts
// them; the form's quantity is typed unchanged then (not a line of 0) and the clerk is told.
QString CantidadDeLinea(const QString& articulo, const QString& cantidadForm, const QString& unidadLinea,
                        const QString& unidadStock, bool& sinEquivalencia);

// The article's supplier is a local one (ma_cuentasadic.ProveedorLocal read as a yes, empty reading yes).
bool DeProveedorLocal(const QString& articulo);

struct Resultado {
    bool hayFilas = false;
    int aceptadas = 0;
    int rechazadas = 0;
    int omitidas = 0;              // no quantity, or a local supplier's article
    QStringList sinEquivalencia;   // "article (line unit / stock unit)"
};

// cabecera receives the first row's warehouse and price list, trimmed, before any line.
Resultado Carga(EntradaDeLineas& entrada, const QString& Where, const QString& idFamilia,
                const std::function<void(const QString& deposito, const QString& lista)>& cabecera);

// The box after a load when some quantity could not be converted; empty for none.
QString MensajeSinEquivalencia(const QStringList& articulos);

}  // namespace tomapedidos
