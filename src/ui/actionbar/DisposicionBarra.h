#pragma once
// Where each part of each item of the action bar goes, in twips, as a pure function of the
// bar's properties and its items: vertical, horizontal and title-only (wrapping tabs).
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

// Text widths and heights in twips, in the captions' font.
struct MedidorTexto {
    std::function<double(const QString&)> ancho;
    double altoLinea = 240;  // height of "Ag"
};

// The caption fitted to a width: line breaks become blanks; a text too wide is cut and ends in
// "..."; "..." alone when not even one character fits.
QString FitCaption(const QString& texto, double anchoMaximo, const MedidorTexto& medidor);

struct PropiedadesBarra {
    double anchoInterior = 1020;
    double altoInterior = 6000;
    bool soloTitulo = false;
    bool showCaptions = true;
    bool horizontal = false;
    bool autoOrientacion = true;
    double itemHeight = 520;
    double itemGap = 0;
    double topOffset = 10;
    double groupGap = 0;
    QString groupBreakAfterTag;
    double anchoItem = 840;  // width of the first item surface (540 when not positive)
    double altoItem = 720;   // its height, when ItemHeight is not positive
};

struct EntradaItem {
    QString tag;
    QString caption;
    bool visible = false;
    bool iconoPropio = false;
    int badge = 0;
    bool atencion = false;
};

struct PartesItem {
    int indice = -1;
    QRectF superficie;
    QRectF leyenda;
    QRectF insignia;
    QRectF franja;
    QRectF icono;
    QString textoLeyenda;  // fitted, blanks as no-break spaces
    bool leyendaVisible = false;
    bool leyendaSobreItem = false;  // over the surface, wrapped and centred
    bool insigniaVisible = false;
    bool superficieVisible = true;
};

struct DisposicionBarra {
    bool horizontal = false;
    std::optional<QRectF> separador;
    QList<PartesItem> items;  // the visible items, in order
};

// A badge's text: none at 0 or less, the count up to 99, "99+" beyond.
QString TextoInsignia(int cuenta);

bool EsHorizontal(const PropiedadesBarra& p);
// The vertical step's caption gap: 20, shrinking for a short bar, never below 0.
double HuecoLeyendas(const PropiedadesBarra& p, int visibles);
DisposicionBarra DisponeBarra(const PropiedadesBarra& p, const QList<EntradaItem>& items, const MedidorTexto& medidor);
// The parts of one item whose surface is given.
PartesItem PartesDe(const PropiedadesBarra& p, const EntradaItem& item, const QRectF& superficie, const MedidorTexto& medidor);
