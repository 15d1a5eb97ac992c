#pragma once
// The field-validation dispatcher of the entry window: one call per value accepted in a header
// box, the trip box, an in-cell editor or a quick box. A prologue reads what every case needs,
// the control's DataField selects one case of the table, and the call ends at the common exit
// (accepted) or the refusal exit (message shown, focus and text kept by the caller). Each part
// runs as a list of named steps under the "CAMPO_VALIDA" error handling: Retry runs the step
// again, Ignore goes on with the next one, anything else leaves and refuses the field.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "access/Pasos.h"
#include "access/Recordset.h"
#include "entry/document/VentanaValidacion.h"

class FlexGrid;

class CampoValida {
public:
    // With a header given, the prologue takes its values instead of reading the boxes.
    explicit CampoValida(VentanaValidacion& ventana, const EncabezadoDelChequeo* encabezado = nullptr)
        : v_(ventana), encabezado_(encabezado) {}

    // The header as the prologue reads it, in the prologue's order (a missing box throws).
    EncabezadoDelChequeo LeeEncabezado();

    // Validates the control; true when accepted. The answer is also the window's CampoInvalido.
    bool operator()(CampoEntrada& texto);

    // How a step leaves its list.
    enum class Fin { Seguir, Aceptar, Rechazar, Terminar };

    // The values of one call that every case reads.
    struct Llamada {
        CampoEntrada* texto = nullptr;
        QString TextoCampo, NombreCampo, MensajeError, IdAplicado;
        bool AplicaRemito = false, AplicaPedido = false, AplicaOT = false;
        QString CondicionIvaCliente;
        short ClasePrecio = 0;
        QString ListaPrecio;
        Recordset RsCodigo;
        Fin fin = Fin::Seguir;
        bool errorDeEjecucion = false;
        ValoresArticulo Articulo;  // the article cases' values
        EncabezadoDelChequeo leido;  // the header as this call read it
    };
    // A step returning false ends its list (the outcome is in Llamada::fin).
    using Paso = PasoNombrado;
    using Pasos = QList<Paso>;
    using ArmaCaso = Pasos (CampoValida::*)(Llamada&);
    struct Caso {
        QStringList nombres;  // DataField names, compared ignoring case
        ArmaCaso arma;        // builds the case's steps
    };
    // The 40 cases in the order of comparison.
    static const QList<Caso>& Casos();
    // The case a DataField selects; -1 when none.
    static int IndiceDeCaso(const QString& dataField);
    // The names of the steps of a call's prologue, a case and the exit (tests read them).
    static QStringList NombresDePasos(const Pasos& pasos);

    // The mandatory-field list, as written.
    static const QString& ListaObligatorios();

private:
    Pasos Prologo(Llamada& ll);
    Pasos SalidaComun(Llamada& ll);
    void SalidaRechazo(Llamada& ll);
    // The "CAMPO_VALIDA" error policy.
    PoliticaPasos Politica();
    // Runs one part of the call (prologue, case, exit); false when an error left it, which
    // refuses the field: its box was the message.
    bool CorreParte(Llamada& ll, const Pasos& pasos);

    // The shared table-code check: false when it refused (the refusal is set).
    bool ChequeoCodigoTabla(Llamada& ll);
    bool Rechaza(Llamada& ll, const QString& mensaje);
    bool Acepta(Llamada& ll);
    CampoEntrada& CajaRequerida(const QString& campo);
    // The prologue's reads of the header, one per step.
    void LeeAplicado(EncabezadoDelChequeo& e);
    void LeeTipoAplicado(EncabezadoDelChequeo& e);
    void LeeCondicionIva(EncabezadoDelChequeo& e);
    void LeeComprobante(EncabezadoDelChequeo& e);
    void LeeClaseYLista(EncabezadoDelChequeo& e);
    const EncabezadoDelChequeo& Encabezado(const Llamada& ll) const { return encabezado_ ? *encabezado_ : ll.leido; }

    // Cases.
    Pasos CasoCodigoPostal(Llamada& ll);
    Pasos CasoReparto(Llamada& ll);
    Pasos CasoFecha(Llamada& ll);
    Pasos CasoSucursal(Llamada& ll);
    Pasos CasoNumero(Llamada& ll);
    Pasos CasoLetra(Llamada& ll);
    Pasos CasoMotivo(Llamada& ll);
    Pasos CasoSoloCodigo(Llamada& ll);
    Pasos CasoDeposito(Llamada& ll);
    Pasos CasoLista(Llamada& ll);
    Pasos CasoDocumentoNumero(Llamada& ll);
    Pasos CasoCondicionIva(Llamada& ll);
    Pasos CasoAplicadoNumero(Llamada& ll);
    Pasos CasoAplicadoLetra(Llamada& ll);
    Pasos CasoVendedor(Llamada& ll);
    // The customer account and the sale condition (CasoCuenta.cpp, CasoCondicion.cpp).
    Pasos CasoCuenta(Llamada& ll);
    Pasos CasoCondicion(Llamada& ll);
    // Completes the header from the account in RsCodigo; false when it refused.
    bool CompletaDatosCuenta(Llamada& ll);
    // The sale condition in the header: due date, discount limits, surcharge, seller; false when it refused.
    bool ValidaCondicionVenta(Llamada& ll);
    // Article lines.
    Pasos CasoArticulo(Llamada& ll);
    Pasos ColaArticulo(Llamada& ll);
    Pasos CasoCantidad(Llamada& ll);
    // Prices, totals and forced prices of the row; false when it refused the field.
    bool CompletaLineaArticulo(Llamada& ll);
    Pasos CasoListaArticulo(Llamada& ll);
    Pasos CasoDepositoArticulo(Llamada& ll);
    Pasos CasoUnidadArticulo(Llamada& ll);
    Pasos CasoUnidadEquivalente(Llamada& ll);
    Pasos CasoUnidadPrecio(Llamada& ll);
    Pasos CasoDescuentoArticulo(Llamada& ll);
    Pasos CasoImporteArticulo(Llamada& ll);
    Pasos CasoImporteUnidad(Llamada& ll);
    Pasos CasoImpuestoArticulo(Llamada& ll);
    Pasos CasoMedidaArticulo(Llamada& ll);
    FlexGrid& GrillaLineas();
    QString DepositoLinea();
    void TotalizaFilaArticulo(Llamada& ll);
    // The document recorded as being edited, with its total.
    void AnotaEdicion();
    static bool ExisteUnidad(const QString& unidad);
    // Task lines (CasosTarea.cpp).
    Pasos CasoTarea(Llamada& ll);
    Pasos CasoHorasTarea(Llamada& ll);
    Pasos CasoValorHora(Llamada& ll);
    FlexGrid& GrillaTareas();
    QString LetraDocumento(Llamada& ll);
    void TotalizaFilaTarea(Llamada& ll, const QString& tarea);
    // The document total over the three grids into the status bar and the total label.
    void RefrescaTotalDocumento();
    // Other-concept lines (CasosOtrosConceptos.cpp).
    Pasos CasoDetalleOtro(Llamada& ll);
    Pasos CasoImporteSinIvaOtro(Llamada& ll);
    Pasos CasoImporteOtro(Llamada& ll);
    FlexGrid& GrillaOtros();
    void TotalizaFilaOtro(Llamada& ll);
    // "..." as the detail of a line given an amount and no detail.
    void DetallePorDefecto(Llamada& ll);

    VentanaValidacion& v_;
    const EncabezadoDelChequeo* encabezado_ = nullptr;
};
