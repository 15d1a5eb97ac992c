#pragma once
// The entry window's header state without widgets: the header boxes with their data fields and
// tables, the trip box, the chosen type entry, the applied document's type and the article
// grid. Field validation runs on it for program loads and in tests exactly as on the window.
#include <QList>
#include <QMap>
#include <memory>

#include "entry/validation/VentanaValidacion.h"
#include "lines/FlexGrid.h"

class EncabezadoMemoria : public VentanaValidacion {
public:
    EncabezadoMemoria();

    EstadoValidacion& Estado() override { return estado; }
    CampoEntrada* Caja(const QString& campo) override;
    QString FNTC() override;
    bool CpteElectronico() override;
    bool PuntoVenta9999() override;
    QString CaptionLblTC() override { return lblTC; }
    FlexGrid* GrillaArticulos() override { return &grilla; }
    FlexGrid* GrillaOtros() override { return &otros; }
    void FijaCaptionLblTC(const QString& texto) override { lblTC = texto; }
    bool CodigoBarraMarcado() override { return codigoBarra; }
    // The real numbering on this header; each call's Reasignar is kept in asignaciones.
    void AsignarNumeroComprobante(bool Reasignar) override;
    // Chooses the entry by its text (caption, blanks, code): its code becomes the entry.
    bool SeleccionaTipo(const QString& texto) override;
    // The descriptions beside the coded boxes, by field.
    void MuestraDescripcion(const QString& campo, const QString& texto) override { descripciones[campo] = texto; }
    QMap<QString, QString> descripciones;

    // Takes a box out, as a window without it (error 340 when a case needs it).
    void QuitaCaja(const QString& campo);
    CampoMemoria& Reparto() { return reparto; }

    EstadoValidacion estado;
    QString entradaTipo = QStringLiteral("FC");  // the code of the chosen type entry ("EFC", "RM-C"...)
    QString lblTC;
    bool codigoBarra = false;
    FlexGrid grilla;
    FlexGrid otros;  // the other-concepts grid
    // What the numbering reads besides the boxes.
    QString unegocio;
    bool puntoVentaElectronico = false, remitoTR = false, remitoTransferencia = false;
    QString puntoVentaEFC, puntoVentaElegido;
    QList<bool> asignaciones;

private:
    QList<std::shared_ptr<CampoMemoria>> cajas_;
    CampoMemoria reparto{QStringLiteral("txtReparto"), QStringLiteral("IDREPARTO"), QStringLiteral("V_MV_REPARTO")};
};

// The type code of a type entry's code, as the window's type list maps it.
QString CodigoTipoDeEntrada(const QString& entrada);
