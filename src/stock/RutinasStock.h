#pragma once
// Small stock routines: the key of a new stock movement of its own type, the lots that cover a
// quantity, the components of an article and the layout of article import files.
#include <QList>
#include <QString>

// One entry of a lot or component list: a 25-character code, a 4-character unit (both
// left-aligned and filled with blanks, longer values cut) and a quantity.
struct ItemCantidad {
    QString Codigo;
    QString Unidad;
    double Cantidad = 0;
    ItemCantidad() : ItemCantidad(QString(), QString(), 0) {}
    ItemCantidad(const QString& codigo, const QString& unidad, double cantidad);
};

// The 13-character key (point of sale, 8-digit number, letter) of a new stock movement of type
// TC: the numbering's next number, or past the highest stored one when that key is taken.
// "" after an error the user gave up on.
QString AsignarNumeroComprobante(const QString& TC, const QString& Sucursal, const QString& Letra);

// Spreads Cantidad over the lots with stock of the article in the warehouse, lowest lot first
// (see the list endings in the tests). False, without touching Lista, for "ELDELGRID" or when
// no lot has stock.
bool ArticuloTieneLotes(const QString& IdArticulo, const QString& IdDeposito, QList<ItemCantidad>& Lista, double Cantidad);

// The components of the article, followed by one empty entry; with SoloConsulta only the answer.
bool IdArticuloTieneInsumos(const QString& IdArticulo, QList<ItemCantidad>& Lista, bool SoloConsulta);

// The statement IdArticuloTieneInsumos reads the components with.
QString SentenciaInsumosArticulo(const QString& IdArticulo);

// The layout of article import files from the setting "ImportaMov": its text, the layout code
// ("CDC", "CC", "C", "CCD") and the field separator.
void ObtieneFormatoImportacion(QString& TextoFormato, QString& Formato, QString& Separador);
