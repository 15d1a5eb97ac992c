#pragma once
// The action bar's five colour styles and the colour operations its painting uses. Colours
// are 0x00BBGGRR (controles::RGB).
#include "platform/controles/Controles.h"

struct ColoresEstilo {
    int normal;  // NormalBackColor
    int activo;  // ActiveBackColor
    int barra;   // ActiveBarColor
};

// 1 to 5 as given; anything else 2.
int NormalizeStyle(int estilo);
ColoresEstilo ColoresDeEstilo(int estilo);
// Each of red, green and blue moved by delta, clamped to 0..255.
int ShiftColor(int color, int delta);
// (299 r + 587 g + 114 b) / 1000, truncated, at least 205.
bool IsLightColor(int color);

// The colours a bar paints with, from its state.
struct EstadoColores {
    int normal = controles::RGB(42, 42, 42);
    int activo = controles::RGB(59, 59, 59);
    int barra = controles::RGB(204, 204, 204);
    int estilo = 2;
    bool soloTitulo = false;
};
int StyleNormalColor(const EstadoColores& e);
int StyleActiveColor(const EstadoColores& e);
int BarBackColor(const EstadoColores& e);
int HighlightBackColor(const EstadoColores& e);
int SeparatorColor(const EstadoColores& e);

// The dark look's three colours.
inline constexpr ColoresEstilo kColoresVSCode{controles::RGB(52, 52, 52), controles::RGB(74, 74, 74), controles::RGB(255, 255, 255)};
