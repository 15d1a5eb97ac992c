#pragma once
// What field validation's common forms need of the loader of stored documents: a stored
// document's lines into the grids. The loader (load/) implements it; the window hands over its
// own.
#include <QString>

class FlexGrid;
class Recordset;

class CargadorComprobantes {
public:
    virtual ~CargadorComprobantes() = default;
    // Loads the document (TC, SucNroLetra, IdComplemento) into the grids given (any may be
    // null); the loader's own says what each argument does. False when the load was left.
    virtual bool AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                         FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3,
                                         bool Inicializar, Recordset* LrcsCpte, bool Compras, const QString& Proveedor,
                                         short& IdRepartoRM, bool ConvertirMoneda, const QString& WhrTareas,
                                         const QString& CpteDestino, QString& LetraDestino, bool esModificacion,
                                         const QString& WhrInsumos) = 0;
};
