#pragma once
// The document totals over the three line grids: each line's share (its contribution), the
// accumulators, the three VAT-rate slots, the perceptions and the final-price derivations.
// Plain values in, plain values out; the totals object reads the cells and the rows.
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "platform/Currency.h"

namespace precios {

enum class Pase { Tareas = 0, Articulos = 1, Otros = 2 };

// What the passes read besides the cells.
struct ContextoTotales {
    double alicIVA = 0;       // gAlicIVA
    double alicIVARec = 0;    // gAlicIvaRec
    QString mAlicIVARec;      // surcharge rate text of the object (the article pass reads it)
    QString condicionCliente; // the window's pCondicionIVA
    QString letra;
    bool exIvaServicios = false, exIvaArticulos = false, exIvaOtros = false;
    bool preciosFinales = false, preciosFinalesNeto = false, preciosFinalesPerc = false;
    bool conM3 = false, conBL = false, conKG = false;  // unit settings not empty
    QString ctaRecargo = QStringLiteral("43101");
    bool operator==(const ContextoTotales&) const = default;
};

using LectorCelda = std::function<QString(int col)>;

// One line's share of the totals.
struct Aporte {
    bool cuenta = false;  // a line with a code (tasks, articles) or a detail (others)
    Currency parcial, sinIva, gravado, gravadoGrid, noGravado, iva, ivaGrid, ivaRec, impInt, itc, redondeo;
    Currency m3, bl, kg;
    Currency ivaInsumos, ivaOtros;
    Currency recargoTarjeta, percIB, percIVA;
    bool asignaTasa = false;
    float tasa = 0;
    Currency ivaLinea, baseLinea;
    bool operator==(const Aporte&) const = default;
};

Aporte AporteTarea(const LectorCelda& c, const ContextoTotales& x);
Aporte AporteArticulo(const LectorCelda& c, const ContextoTotales& x);
Aporte AporteOtro(const LectorCelda& c, const ContextoTotales& x);
Aporte AporteDe(Pase p, const LectorCelda& c, const ContextoTotales& x);

struct Franja {
    float tasa = 0;
    Currency iva, base;
    bool operator==(const Franja&) const = default;
};

// Sums of one grid.
struct SumasPase {
    Currency parcial, sinIva, gravado, gravadoGrid, noGravado, iva, ivaGrid, ivaRec, impInt, itc, redondeo;
    Currency m3, bl, kg, ivaInsumos, ivaOtros, recargoTarjeta, percIB, percIVA;
    void Suma(const Aporte& a);
    void Resta(const Aporte& a);
    bool operator==(const SumasPase&) const = default;
};

// The working state of a call once the three passes have run.
struct Acumulados {
    Currency parcial, gravado, noGravado, iva, ivaRec, impInt, itc;
    std::array<Currency, 3> sinIva{}, ivaGrid{}, gravadoGrid{}, noGravadoGrid{};
    std::array<Franja, 3> franjas{};
    Currency percIB, percIVA, recargoTarjeta;
    Currency m3, bl, kg, ivaInsumos, ivaOtros;
    bool operator==(const Acumulados&) const = default;
};

// The accumulators from the three grids' sums and the slots; the article rounding sum is
// added here with its sign.
Acumulados Combina(const std::array<SumasPase, 3>& s, const std::array<Franja, 3>& franjas);

// Rate-slot assignment of one line, in pass order.
void AsignaFranja(std::array<Franja, 3>& f, float r, Currency iva, Currency base);

// A perception row of V_Ta_Percepcion.
struct FilaPercepcion {
    double percepcion = 0;
    Currency minimo;
    QString excluir3;
};
struct EntradaPercepciones {
    std::optional<FilaPercepcion> filaIVA, filaIB;  // read only when the code and the agent test call for it
    bool calculaIVA = false, calculaIB = false;       // code given and agent
    QString alicuotaIIBBOnLine;
    QString sucursal, puntoVentaRentas;
    double alicIVA = 0;
    bool preciosFinales = false, preciosFinalesPerc = false;
};
struct SalidaPercepciones {
    Currency total;  // mTotal before perceptions
    Currency porcentajeRetIVA, porcentajeRetIB;
    bool fijaPorcIVA = false, fijaPorcIB = false;
};
// Runs the perception step on the accumulators (which the derivations change).
SalidaPercepciones Percepciones(Acumulados& a, const EntradaPercepciones& e);

}  // namespace precios
