#pragma once
// The entry window's loads of pending documents, one object per window: the load toolbar's
// press, the consolidated load of ticked documents, received vouchers and mutual-society
// charges, tasks and work orders to invoice. What the loads leave between presses is its state;
// the reset and the save read it.
#include <QString>
#include <memory>

#include "entry/pending/VentanaPendientes.h"

class QAction;

// What the load toolbar leaves on the window between presses.
struct EstadoPendientes {
    short mIdRepartoRM = 0;     // the copy's trip value; -99 and -98 mark returns (the reset keeps it)
    bool mCargaMasiva = false;  // lines are being pushed by the load, not typed
    int mIdReparto = 0;         // the document's trip number, from a loaded document (the reset clears it)
};

class PendientesVentana {
public:
    // Over the window as the loads see it, which it keeps.
    explicit PendientesVentana(std::unique_ptr<VentanaPendientes> ventana) : ventana_(std::move(ventana)), w_(*ventana_) {}
    PendientesVentana(const PendientesVentana&) = delete;
    PendientesVentana& operator=(const PendientesVentana&) = delete;

    // The load toolbar's press (FrmMvVentas_CargaPendiente.cpp): buttons 1 to 8.
    void TbrCargaCpte_ButtonClick(int boton);
    QAction* mBotonCarga = nullptr;  // the button a menu entry or the action bar presses
    EstadoPendientes& Estado() { return estado_; }

    // Several ticked pending documents of one type ("PR", "OT", "RM") of the customer, one
    // after the other; Filtro is a condition of SQL literals only, or empty.
    void CargaComprobantesPendientes(const QString& Filtro, const QString& TC);
    // The credit note for received vouchers: the desk becomes one for good.
    void CargaBonosRecepcionados();
    // The customer's mutual-society charges not yet invoiced; true when one was loaded.
    bool CargaMutualesPendientes();
    // The tasks and work orders automatic invoicing adds as other concepts.
    void VerAutoFacturaAdicionales();
    // True when some other-concepts row holds that key in its hidden key column.
    bool IdBonoCargado(const QString& Id);
    // The condition on the chosen tasks of a work order, or empty.
    QString TareasPendientesFacturarOT(const QString& TC, const QString& IdComprobante);

private:
    std::unique_ptr<VentanaPendientes> ventana_;
    VentanaPendientes& w_;
    EstadoPendientes estado_;
};
