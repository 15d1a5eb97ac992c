#pragma once
// The look of every window: one font per system user and database, one of seven palettes,
// buttons tinted by what they do, the program icon, and the colour style of the window's action
// bars, read from "TQ417mx.INI" at every call. Colours are 0x00BBGGRR (controles::RGB).
#include <QString>

class QPushButton;
class QWidget;

// The current style number (the settings file's, or the last one forced); 0 at start.
extern short gEstiloFormulario;
void ReiniciaEstilos();

// Applies the theme to a window and its controls (Estilo -1: the settings file's style; 0 or
// more forces it); with Aplanar the buttons take the flat, tinted look.
void AplicaEstiloFormulario(QWidget* Formulario, bool Aplanar = true, int Estilo = -1);
// The program icon, and the flat-toolbar setting for the window's bars.
void AsignaIconoFormulario(QWidget* Formulario);

struct PaletaFormulario {
    int fondo;           // window background
    int cabeceraGrilla;  // grid header background
    int fondoEntrada;    // input background
    int texto;
    int tituloMarco;     // frame caption
    int caraBoton;       // button face
    int textoBoton;
    int lineasGrilla;
    int lineasCabecera;
};
// The palette of a style; style 1 has its own column for the main window ("FRMMDI").
PaletaFormulario PaletaDeEstilo(int estilo, bool ventanaPrincipal = false);
// 0 neutral, 1 accepting, 2 cancelling or destructive.
int TipoBoton(const QPushButton* boton);
// Each of red, green and blue A + factor (B - A), rounded half to even.
int MezclaColor(int a, int b, float factor);
bool EsColorOscuro(int color);
// The action bar's colour style (1 to 5) that goes with a palette.
int TemaDeBarra(int estilo);
// True when the control lies inside a tab control (up to 15 containers out).
bool EstaEnSSTab(const QWidget* control);

// The theme settings of the system user and the current database.
struct TemaLeido {
    QString fuente;
    double tamano = 9;
    int estilo = 4;
    bool estiloValido = true;  // false: the "Styles" number does not fit 16 bits
};
TemaLeido LeeTema();

// The file name under which the suite's settings program runs: it keeps its own fonts.
inline const QString kProgramaAjustes = QStringLiteral("ZelquorAjustes");
