#pragma once
// The common forms of the article lines' routines: the program's own re-pricing, timber,
// stock-limit, discount and forced-price routines on the article grid.
#include "entry/document/LineaArticulo.h"

class ServiciosComunes : public ServiciosLinea {
public:
    bool ValidaArticulosRemito(VentanaValidacion& v, const QString& codigo, const QString& IdAplicado,
                               QString& Mensaje) override;
    void establecerDescuento(VentanaValidacion& v, const QString& codigo) override;
    void MuestraMarca(VentanaValidacion& v) override;
    bool RecalculaLineaArticulo(VentanaValidacion& v, bool LargoAnterior, CampoEntrada* editor,
                                const QString& campo) override;
    bool CalculaMedidasMaderera(VentanaValidacion& v, bool LargoAnterior) override;
    void CopiaDatosArticuloRepetido(VentanaValidacion& v, const QString& codigo, int fila) override;
    void AsignaStockMinMaxDeposito(VentanaValidacion& v, bool flag) override;
    void CargaDatosImagen(VentanaValidacion& v, const QString& codigo, bool Revalidando) override;
    void CalculaCantidadEquivalente(VentanaValidacion& v) override;
    bool RepartoPorRemito(VentanaValidacion& v) override;
    bool AltaArticulo(VentanaValidacion& v, const QString& codigo, QString& CodArtNuevo) override;
    void AnalizaPrecioForzado(VentanaValidacion& v, QString& Mensaje) override;
    void RecalculaUnidadesGrilla(FlexGrid& grilla) override;
};

// Reads the settings of the article-line state (at each reset of the window).
void LeeAjustesArticulo(EstadoArticulo& a, const QString& CondicionIvaEmpresa);
