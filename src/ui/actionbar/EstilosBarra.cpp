/*
 * Picks the bar's paint colours from a fixed table of five styles and swaps in the style's own
 * colour when a title-only bar was given a light one.
 */
#include "ui/actionbar/EstilosBarra.h"

#include <algorithm>

using controles::RGB;

int NormalizeStyle(int estilo) { return estilo >= 1 && estilo <= 5 ? estilo : 2; }

// Row order is the style number less one, and normalising first keeps the index within 0 to 4.
ColoresEstilo ColoresDeEstilo(int estilo) {
    static const ColoresEstilo tabla[] = {
        {RGB(96, 138, 204), RGB(20, 78, 170), RGB(170, 205, 245)},
        {RGB(42, 42, 42), RGB(59, 59, 59), RGB(204, 204, 204)},
        {RGB(160, 155, 135), RGB(130, 125, 105), RGB(70, 70, 70)},
        {RGB(135, 133, 150), RGB(105, 103, 125), RGB(35, 75, 150)},
        {RGB(122, 122, 122), RGB(88, 88, 88), RGB(212, 212, 212)},
    };
    return tabla[NormalizeStyle(estilo) - 1];
}

// Red sits in the low byte; moving (250, 10, 42) by 28 gives (255, 38, 70).
int ShiftColor(int color, int delta) {
    auto canal = [&](int desplazamiento) { return std::clamp(((color >> desplazamiento) & 0xFF) + delta, 0, 255); };
    return RGB(canal(0), canal(8), canal(16));
}

bool IsLightColor(int color) {
    const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    return (299 * r + 587 * g + 114 * b) / 1000 >= 205;
}

int StyleNormalColor(const EstadoColores& e) { return ColoresDeEstilo(e.estilo).normal; }
int StyleActiveColor(const EstadoColores& e) { return ColoresDeEstilo(e.estilo).activo; }

int BarBackColor(const EstadoColores& e) {
    if (e.soloTitulo && IsLightColor(e.normal)) return StyleNormalColor(e);
    return e.normal;
}

// One light colour, normal or active, is enough to fall back to the style's.
int HighlightBackColor(const EstadoColores& e) {
    if (!e.soloTitulo) return e.normal;
    return IsLightColor(e.normal) || IsLightColor(e.activo) ? StyleActiveColor(e) : e.activo;
}

int SeparatorColor(const EstadoColores& e) { return ShiftColor(BarBackColor(e), 28); }
