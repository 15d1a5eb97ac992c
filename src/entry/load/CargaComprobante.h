#pragma once
// The load of a stored document into the three line grids: the header read, its task lines,
// article lines and other concepts copied with what is still to deliver or invoice, and the
// header handed back to the caller. It needs only the grids, never the window.
#include <QHash>
#include <algorithm>
#include <QString>

#include "entry/document/EstadoCargado.h"
#include "entry/load/LineaCargada.h"
#include "entry/validation/CargadorComprobantes.h"

class FlexGrid;
class Recordset;

// Largest print-line limit or line count a load takes (a 16-bit count).
constexpr int kMaximoLineasCarga = 32767;

class CargaComprobante : public CargadorComprobantes {
public:
    // The customer and order of an order invoiced sheet by sheet; empty otherwise.
    QString NPP_Cliente;
    QString NPP_IDCpte;
    // The sales documents loaded since the entry was last reset, each with its stored state as
    // read before its load: the save reads them again under lock.
    cargados::Cargados Cargados;

    // Loads the document (TC, SucNroLetra, IdComplemento) into the grids given (any may be
    // null). LrcsCpte, when given, receives the source header on its first row. IdRepartoRM:
    // -98 negates the quantities; on return the header's trip value (not for a purchases type).
    // LetraDestino becomes "A" when an order is invoiced without a letter. False when the load
    // was left (no such document, a refused limit, an error answered with Abort).
    bool AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                 FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3, bool Inicializar,
                                 Recordset* LrcsCpte, bool Compras, const QString& Proveedor, short& IdRepartoRM,
                                 bool ConvertirMoneda, const QString& WhrTareas, const QString& CpteDestino,
                                 QString& LetraDestino, bool esModificacion, const QString& WhrInsumos) override;

    // The window's copy of one chosen pending document (quote, work order, delivery note),
    // appended to what the grids hold. TipoVentana is the type being entered: a delivery note
    // copied into a credit note is negated. Inicializar adds the measures and merges equal lines.
    bool AsignarDatosPresupuesto(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                 FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3, bool Inicializar,
                                 bool Reservado, Recordset* LrcsCpte, bool Compras, const QString& Proveedor,
                                 short& IdRepartoRM, bool ConvertirMoneda, const QString& TipoVentana);

    // The transport desk's load: the stock rows recorded under the document's key become its
    // article lines (code, description, unit, sequence, the quantity moved without its sign),
    // nothing merged or priced; the trip value and the header come back as above.
    bool AsignarDatosComprobantePendientesENtrega(const QString& TC, const QString& SucNroLetra,
                                                  const QString& IdComplemento, FlexGrid* MSFlexGrid1,
                                                  FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3, bool Inicializar,
                                                  Recordset* LrcsCpte, bool Compras, const QString& Proveedor,
                                                  short& IdRepartoRM, bool ConvertirMoneda, const QString& WhrTareas,
                                                  const QString& CpteDestino, const QString& LetraDestino);

    // The quantity of an article still to deliver on a document saved for delivery trips: its
    // quantity to deliver on the document less what its stock movements moved out, never below
    // 0; Aplicado receives what moved out.
    static double CantRepartoPend(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo,
                                  double& Aplicado);

private:
    // The stored state of a sales document's main row before its load (the first step), and
    // kept once the load is complete; purchases and complements are not kept.
    static bool LeeEstado(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento, bool Compras,
                          cargados::Estado& leido);
    bool AnotaEstado(bool cargado, const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                     bool Compras, const cargados::Estado& leido);
    // The article loop: one row per line under the print-line limit. False when refused.
    bool CargaArticulos(FlexGrid& g, Recordset& rs, const Recordset& cab, const ContextoCarga& ctx, int limite);
    // Stored lines of an order of point of sale "9999" corrected before they are read.
    static void ReparaPedido(const QString& prefijo, const QString& seleccion, const ContextoCarga& ctx,
                             bool esModificacion);
};

// The window's own reading of the same quantity: the first movement row only.
double CantRepartoPendVentana(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo);

// Hands out an article's pending delivery over its lines, in order: each positive line takes
// at most its own quantity, so the lines never add up to more than is left.
class RepartoPendiente {
public:
    // `pendienteArticulo` is asked once per article, the first time it shows up.
    template <class F>
    double Toma(const QString& articulo, double cantidadLinea, F&& pendienteArticulo) {
        const QString clave = articulo.trimmed().toUpper();
        auto it = quedan_.find(clave);
        if (it == quedan_.end()) it = quedan_.insert(clave, pendienteArticulo());
        if (cantidadLinea <= 0) return 0;
        const double parte = std::min(cantidadLinea, std::max(0.0, it.value()));
        it.value() -= parte;
        return parte;
    }

private:
    QHash<QString, double> quedan_;
};
