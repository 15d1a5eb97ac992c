#pragma once
// Charges one amount on a card terminal of the cash box and waits for the outcome: offers the
// readers when there are several, creates the order, polls it every 3 seconds (the timer is
// stopped while a poll runs, so polls never overlap), shows approval, rejection, cancellation
// or a communication problem, retries without charging twice and records each step in the
// document audit. On approval it hides itself; the caller reads the results and destroys it.
#include <QDialog>
#include <QTimer>

#include "platform/Currency.h"

class CabeceraComprobante;
class QComboBox;
class QLabel;
class QPushButton;

class frmPagoPoint : public QDialog {
    Q_OBJECT
public:
    explicit frmPagoPoint(QWidget* parent = nullptr);
    ~frmPagoPoint() override;

    // The document's header may be null: the document id given is used then.
    void PrepararCobro(Currency importe, const QString& Caja, const QString& referencia, const QString& codigoMedio,
                       const QString& tc, const QString& idcomprobante, const CabeceraComprobante* cabecera = nullptr);

    Currency ImporteCobrado() const { return mImporteCobrado; }
    bool Aprobado() const { return mAprobado; }
    QString ObservacionPreparada() const { return mObservacionPreparada; }
    QString CuotasResultado() const { return mCuotasResultado; }
    QString PagoIdResultado() const { return mPagoIdResultado; }
    QString TipoRealResultado() const { return mTipoRealResultado; }
    int EstadoMostrado() const { return mEstadoMostrado; }
    QString IdOrden() const { return mIdOrden; }
    QString TerminalResultado() const { return mTerminal; }
    // The idempotency key the order was created with.
    QString ClaveOrden() const { return mClaveOrden; }

    QLabel* lblTitulo;
    QLabel* lblImporte;
    QLabel* lblEstado;
    QLabel* lblDetalle;
    QComboBox* cboLector;
    QLabel* lblTerminal;
    QPushButton* cmdCobrar;
    QPushButton* cmdReintentar;
    QPushButton* cmdCancelar;
    QTimer tmrEstado;

public slots:
    // One poll (the timer's handler; tests call it in place of waiting).
    void tmrEstado_Timer();
    void cmdCobrar_Click();
    void cmdReintentar_Click();
    void cmdCancelar_Click();
    // The first activation: the readers are loaded and, with one, the charge starts.
    void Form_Activate();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Esc closes as the title-bar button does, so an awaited order is cancelled too.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void MuestraEstado(int n);
    void Fuerza(int n) {
        mEstadoMostrado = 0;
        MuestraEstado(n);
    }
    void RegistraEvento(const QString& texto, bool esError = false);
    void RegistraEstado(const QString& palabra, const QString& fechaHora, const QString& detalle, bool esError = false);
    QString ObtieneIdComprobante() const;
    QString ImporteFormateado() const;
    void CargaLectores();
    void IniciaCobro();
    void ProcesaAprobacion(const QString& pagoId, const QString& estadoOrden, const QString& tipoMetodo,
                           const QString& marca, const QString& cuotas, const QString& estadoPago);
    bool Form_QueryUnload();
    void Repinta();

    Currency mImporte;
    QString mCaja, mReferencia, mCodigoMedio, mTC, mIdComprobante;
    QString mTerminal, mIdOrden;
    bool mAprobado = false;
    bool mEnCurso = false;
    QString mObservacionPreparada;
    QString mCuotasResultado = QStringLiteral("1");
    QString mPagoIdResultado;
    QString mTipoRealResultado;
    bool mIniciarAlActivar = false;
    bool mIniciado = false;
    int mEstadoMostrado = 0;
    bool mErrorConsultaRegistrado = false;
    Currency mImporteCobrado;
    // The key of a create whose outcome is unknown, sent again by the retry.
    QString mClaveIdempotencia;
    QString mClaveOrden;
    const CabeceraComprobante* mCabecera = nullptr;
    // A request is running; a close asked meanwhile waits for it.
    bool mEnPeticion = false;
    bool mCierrePendiente = false;
};
