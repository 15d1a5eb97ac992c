#pragma once
// The stock subsystem's lot and serial window, as the line routines use it: they set its
// public members, call CargaDatos, label it, show it (or only accept it) and read the lists
// back. The stock subsystem registers the window.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class DialogoLotesySeries : public QDialog {
public:
    using QDialog::QDialog;

    QString Deposito;
    bool MostrarForm = false;
    bool EsConsultaDeSerieLote = false;
    bool EsSerie = false;
    bool EsLote = false;
    bool EsSerieYLote = false;
    bool EsTalle = false;
    double Cantidad = 0;
    QString Articulo;
    QString ArticuloDescripcion;
    QString SeriesAnteriores;
    QString LotesAnteriores;
    QString Series;
    QString Lotes;
    QString SeriesExistentes;
    QString LotesExistentes;

    virtual void CargaDatos() = 0;
    virtual void CmdAceptar_Click() = 0;
    // The caption of the article label.
    virtual void FijaEtiqueta(const QString& texto) = 0;
};

using FabricaDialogoLotesySeries = std::function<std::unique_ptr<DialogoLotesySeries>()>;
void RegistraDialogoLotesySeries(FabricaDialogoLotesySeries fabrica);
// A new window; error 91 when none is registered.
std::unique_ptr<DialogoLotesySeries> NuevoDialogoLotesySeries();

// The stock subsystem's position and lot window: the caller sets the members, calls
// CargaDatos, labels it, shows it and reads Posiciones and Lotes back.
class DialogoLoteyPosicion : public QDialog {
public:
    using QDialog::QDialog;

    QString Deposito;
    QString IUNIDAD;
    bool MostrarForm = false;
    bool EsConsultaDePosicionLote = false;
    bool EsPosicion = false;
    bool EsLote = false;
    bool EsPosicionYLote = false;
    double Cantidad1 = 0;
    QString Articulo;
    QString ArticuloDescripcion;
    QString PosicionesAnteriores;
    QString LotesAnteriores;
    QString Posiciones;
    QString Lotes;

    virtual void CargaDatos() = 0;
    virtual void CmdAceptar_Click() = 0;
    virtual void FijaEtiqueta(const QString& texto) = 0;
};

using FabricaDialogoLoteyPosicion = std::function<std::unique_ptr<DialogoLoteyPosicion>()>;
void RegistraDialogoLoteyPosicion(FabricaDialogoLoteyPosicion fabrica);
// A new window; error 91 when none is registered.
std::unique_ptr<DialogoLoteyPosicion> NuevoDialogoLoteyPosicion();
