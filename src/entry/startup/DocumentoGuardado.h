#pragma once
// A stored document opened into the entry window, one object per window: the work recordset
// on the document table, the stored document of its current row shown (header and lines), a
// source document's header row copied into the header, a stored document's lines loaded into
// the three grids through the window's loader.
#include <QString>

class FrmMvVentas;
class Recordset;

class DocumentoGuardado {
public:
    explicit DocumentoGuardado(FrmMvVentas& ventana) : w_(ventana) {}
    DocumentoGuardado(const DocumentoGuardado&) = delete;
    DocumentoGuardado& operator=(const DocumentoGuardado&) = delete;

    // The work recordset on the first row of the table: its column layout for the save.
    void AbrirRecordset(const QString& LTablaActiva);
    // Shows the stored document of the work recordset's current row: header and lines.
    void AsignarDatos();
    // Copies a source document's header row (left where it is) into the header.
    void AsignaDatosEncabezadoCpte(const Recordset& LrcsTemp);
    // Loads a stored document into the three grids through the window's loader.
    bool AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                 bool Inicializar, Recordset* LrcsCpte, short& IdRepartoRM, bool ConvertirMoneda,
                                 const QString& CpteDestino, QString& LetraDestino);

private:
    FrmMvVentas& w_;
};
