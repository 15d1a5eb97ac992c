#pragma once
// The start-up settings read into the session globals, and the data of a business unit.
#include <QString>
#include <QStringList>

// Colours of fields (RGB numbers as stored in the settings).
constexpr int kColorFondoCeleste = 230 + 243 * 256 + 255 * 65536;   // RGB(230,243,255) = 16774118
constexpr int kColorFondoCrema = 255 + 252 * 256 + 229 * 65536;     // RGB(255,252,229) = 15072511
constexpr int kColorCian = 0xFFFF00;                                // as the settings store cyan

// Preloads the settings cache and reads the most used settings into the session globals
// (Sesion.h), with the user's business unit and proforma right. `Ruta` is the program folder.
void CfgMasUsadas(const QString& Ruta = QString());

// Name, tax data, address and point of sale of a business unit: from the unit's row and its
// own settings when it has a tax id, from the company's settings otherwise. PDV is left as
// it was when the unit is not found. Leaves the VAT condition in gCondIvaUnegocio and, when
// it is a number, in gCondIvaEmpresa.
void ObtieneDatosUnidadNegocio(const QString& Codigo, QString& Nombre, QString& Cuit, QString& InicioActividades,
                               QString& IngresosBrutos, QString& CondIva, QString& PDV, QString& Domicilio);

// Program names under which "CantidadDecimalesVentas" replaces "CantidadDecimales".
const QStringList& ProgramasConDecimalesVentas();

// Valid number of decimals of amounts: amounts carry four.
constexpr int kMaximoDecimalesImportes = 4;
