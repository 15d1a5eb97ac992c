/*
 * Runs one card charge on a payment terminal as a modal dialog, from choosing the reader to the
 * approved, rejected or cancelled result. PrepararCobro loads the data and must come before the
 * form is shown; the first activation then lists the readers, and IniciaCobro creates the order
 * and starts a timer that queries it until its state is final. Three flags steer closing: mEnCurso
 * means an order is being awaited, mEnPeticion that a request is running, and mCierrePendiente
 * that a close arrived during one. MuestraEstado draws the numbered screens, while RegistraEstado
 * and RegistraEvento write the audit trail.
 */
#include "payment/terminal/frmPagoPoint.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "payment/terminal/CabeceraComprobante.h"
#include "ui/dialogs/FrmMsgBox.h"
#include "payment/terminal/ModPagoPoint.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "sesion/Auditoria.h"
#include "ui/appearance/ModEstilos.h"
#include "platform/controles/Controles.h"

namespace {

// A colour as VB writes it (&H00BBGGRR&).
QColor ColorVB(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// The label belongs to padre through Qt's parent ownership, so nobody deletes it. Word wrap is on
// because the window has a fixed size and some texts, such as the communication error, are long.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto, double puntos, bool negrita) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    l->setFont(f);
    return l;
}

// Callers take this once at the start of a step and reuse it, so the rows "iniciado" and
// "en_curso" of one attempt carry the same time and can be matched.
QString FechaHora() { return vb::Ahora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

// Keeps a flag set for the length of a request.
class EnPeticion {
public:
    explicit EnPeticion(bool& f) : f_(f) { f_ = true; }
    // Clears the flag on leaving the block, by whatever way. The callers close that block before
    // they test mCierrePendiente: with the flag still set, closeEvent would ignore the close once
    // more.
    ~EnPeticion() { f_ = false; }

private:
    // Held by reference, so the flag has to outlive the guard; here it is a member of the form and
    // the guard a local.
    bool& f_;
};

}  // namespace

// Builds the widgets with the reader list, "Cobrar" and "Reintentar" hidden and "Cancelar"
// disabled; from then on MuestraEstado decides what is visible. No charge starts here, because the
// amount and the cash box arrive later through PrepararCobro.
frmPagoPoint::frmPagoPoint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPagoPoint"));
    setWindowTitle(QStringLiteral("Mercado Pago Point"));
    controles::FijaBorde(this, 3);
    // 5400 x 3735 twips, a little wider: the title in one line with the fonts of this platform.
    setFixedSize(420, 249);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    lblTitulo = Etiqueta(this, "lblTitulo", QStringLiteral("Cobrando con Mercado Pago"), 15.75, true);
    lblImporte = Etiqueta(this, "lblImporte", QStringLiteral("$ 0,00"), 20.25, true);
    lblEstado = Etiqueta(this, "lblEstado", QStringLiteral("Espere por favor..."), 11.25, false);
    lblDetalle = Etiqueta(this, "lblDetalle", QStringLiteral("Complete el pago en el lector."), 9.75, false);
    lblTerminal = Etiqueta(this, "lblTerminal", QString(), 8.25, false);
    QPalette gris = lblTerminal->palette();
    gris.setColor(QPalette::WindowText, ColorVB(0x808080));
    lblTerminal->setPalette(gris);
    QPalette titulo = lblTitulo->palette();
    // 9845760 is &H963C00 in VB's blue-green-red order, so ColorVB gives red 0, green 60, blue
    // 150: a dark blue.
    titulo.setColor(QPalette::WindowText, ColorVB(9845760));
    lblTitulo->setPalette(titulo);

    cboLector = new QComboBox(this);
    cboLector->setObjectName(QStringLiteral("cboLector"));
    cboLector->setEditable(false);
    cboLector->setVisible(false);
    QFont boton(QStringLiteral("Arial"));
    boton.setPointSizeF(9.75);
    cmdCobrar = new QPushButton(QStringLiteral("Cobrar"), this);
    cmdCobrar->setObjectName(QStringLiteral("cmdCobrar"));
    cmdCobrar->setFont(boton);
    cmdCobrar->setVisible(false);
    cmdReintentar = new QPushButton(QStringLiteral("Reintentar"), this);
    cmdReintentar->setObjectName(QStringLiteral("cmdReintentar"));
    cmdReintentar->setFont(boton);
    cmdReintentar->setVisible(false);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setFont(boton);
    cmdCancelar->setEnabled(false);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Turning that
    // off keeps a stray Enter from charging, retrying or cancelling.
    for (QPushButton* b : {cmdCobrar, cmdReintentar, cmdCancelar}) b->setAutoDefault(false);

    auto* lector = new QHBoxLayout;
    lector->addStretch();
    lector->addWidget(cboLector);
    lector->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdCobrar);
    botones->addWidget(cmdReintentar);  // in the place of "Cobrar": never shown together
    botones->addWidget(cmdCancelar);
    botones->addStretch();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 8, 12, 10);
    l->setSpacing(4);
    l->addWidget(lblTitulo);
    l->addWidget(lblImporte);
    l->addWidget(lblEstado);
    l->addWidget(lblDetalle);
    l->addLayout(lector);
    l->addWidget(lblTerminal);
    l->addStretch();
    l->addLayout(botones);

    connect(cmdCobrar, &QPushButton::clicked, this, &frmPagoPoint::cmdCobrar_Click);
    connect(cmdReintentar, &QPushButton::clicked, this, &frmPagoPoint::cmdReintentar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmPagoPoint::cmdCancelar_Click);
    connect(&tmrEstado, &QTimer::timeout, this, &frmPagoPoint::tmrEstado_Timer);

    // Load.
    tmrEstado.stop();
    // Three seconds between queries. The tick handler stops the timer and starts it again only
    // after the answer is handled, so a slow answer lengthens the gap and queries never pile up.
    tmrEstado.setInterval(3000);
    AplicaEstiloFormulario(this, true, -1);
}

// After an approval, a cancel or a normal close mEnCurso is already false, and Form_QueryUnload
// then returns without sending anything.
frmPagoPoint::~frmPagoPoint() {
    // Unloaded by the caller while an order was awaited: the order is cancelled, as on closing.
    Form_QueryUnload();
}

// Resets the form for a new charge. The pointer cabecera is kept, not copied, and is read again
// for each audit row, even one written from the destructor, so the header must outlive the form or
// be null.
void frmPagoPoint::PrepararCobro(Currency importe, const QString& Caja, const QString& referencia,
                                 const QString& codigoMedio, const QString& tc, const QString& idcomprobante,
                                 const CabeceraComprobante* cabecera) {
    mImporte = importe;
    mCaja = Caja;
    mReferencia = referencia;
    mCodigoMedio = codigoMedio;
    mTC = tc;
    mIdComprobante = idcomprobante;
    mCabecera = cabecera;
    mTerminal.clear();
    mIdOrden.clear();
    mObservacionPreparada.clear();
    mPagoIdResultado.clear();
    // A key left from an earlier charge would make the provider take this one for a repeat, so
    // each prepared charge starts without a key.
    mClaveIdempotencia.clear();
    mClaveOrden.clear();
    mAprobado = false;
    mEnCurso = false;
    mCuotasResultado = QStringLiteral("1");
    mIniciarAlActivar = true;
    mIniciado = false;
    // 0 is no screen's number, so the first MuestraEstado call after this is sure to draw.
    mEstadoMostrado = 0;
    mErrorConsultaRegistrado = false;
}

// The zero timer lets the show event finish before Form_Activate runs, since with a single reader
// that call goes straight on to send the charge. Tied to this form, the timer does not fire if the
// form is destroyed first.
void frmPagoPoint::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Utilidades::CentraFormulario(this);
    // As the window's activation: once it is on screen.
    QTimer::singleShot(0, this, &frmPagoPoint::Form_Activate);
}

// mIniciado lets the charge start once per PrepararCobro; hiding and showing the window again does
// not send a second one.
void frmPagoPoint::Form_Activate() {
    if (mIniciarAlActivar && !mIniciado) {
        mIniciado = true;
        CargaLectores();
    }
}

// Called before requests, so the new text is on screen while they run. User input is left out of
// the processed events, so a click cannot enter another handler halfway through the current one.
void frmPagoPoint::Repinta() {
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// For the label and the audit texts only; the amount sent to the provider is written by
// FormateaImportePoint.
QString frmPagoPoint::ImporteFormateado() const {
    return vb::Format(QVariant::fromValue(mImporte), QStringLiteral("#,##0.00"));
}

// Joins branch, number and letter of the header without separators: "0001", "00000123" and "B"
// give "000100000123B". With no header, or with all three fields blank, the id given to
// PrepararCobro is used.
QString frmPagoPoint::ObtieneIdComprobante() const {
    QString id;
    if (mCabecera)
        id = mCabecera->TextoCampo(QStringLiteral("SUCURSAL")) + mCabecera->TextoCampo(QStringLiteral("NUMERO")) +
             mCabecera->TextoCampo(QStringLiteral("LETRA"));
    if (id.trimmed().isEmpty()) id = mIdComprobante.trimmed();
    return id;
}

// Free-text audit rows, as against the fixed layout of RegistraEstado. A blank document type is
// recorded as "CB" in both.
void frmPagoPoint::RegistraEvento(const QString& texto, bool esError) {
    const QString tc = mTC.trimmed().isEmpty() ? QStringLiteral("CB") : mTC;
    RegistraEventoPoint(tc, ObtieneIdComprobante(), texto, mCodigoMedio, esError);
}

void frmPagoPoint::RegistraEstado(const QString& palabra, const QString& fechaHora, const QString& detalle, bool esError) {
    QString texto = QStringLiteral("pago de point importe ") + ImporteFormateado() + QStringLiteral(" estado: ") + palabra +
                    QStringLiteral(" fecha hora alta: ") + fechaHora;
    if (!detalle.trimmed().isEmpty()) texto += QLatin1Char(' ') + detalle.trimmed();
    // The cut falls at the right end, so amount, state word and time are kept and a long error or
    // approval summary loses its tail.
    texto = texto.left(255);
    const QString tc = mTC.trimmed().isEmpty() ? QStringLiteral("CB") : mTC.trimmed();
    RegistraAccionCpte(tc, ObtieneIdComprobante(), QStringLiteral("0"), true, false, false, texto, QString(), esError);
}

// One reader is charged at once, without a click; with several the form waits for "Cobrar". With
// none configured it shows screen 7, records the error and sends nothing.
void frmPagoPoint::CargaLectores() {
    lblImporte->setText(QStringLiteral("$ ") + ImporteFormateado());
    cmdReintentar->setVisible(false);
    const QString lectores = LectoresPointCaja(mCaja);
    if (lectores.isEmpty()) {
        MuestraEstado(7);
        RegistraEvento(QStringLiteral("No hay lectores configurados para la caja ") + mCaja + QStringLiteral("."), true);
        return;
    }
    cboLector->clear();
    // Blank entries are dropped and the rest trimmed: "A1, ,B2" gives the two readers A1 and B2.
    for (const QString& l : lectores.split(QLatin1Char(',')))
        if (!l.trimmed().isEmpty()) cboLector->addItem(l.trimmed());
    if (cboLector->count() == 1) {
        cboLector->setCurrentIndex(0);
        mTerminal = cboLector->itemText(0);
        IniciaCobro();
    } else {
        // A combo box selects the first item added to it by itself. Clearing that forces a
        // deliberate choice, which cmdCobrar_Click checks through the index below 0.
        cboLector->setCurrentIndex(-1);
        MuestraEstado(1);
    }
}

void frmPagoPoint::cmdCobrar_Click() {
    if (cboLector->isVisible()) {
        if (cboLector->currentIndex() < 0) {
            ::MuestraMensajeTemporal(QStringLiteral("Seleccione un lector."), 64, QStringLiteral("ATENCION"), 0);
            return;
        }
        // Read only while the list is visible; otherwise the reader already held in mTerminal
        // stands.
        mTerminal = cboLector->currentText().trimmed();
    }
    if (!mTerminal.isEmpty()) IniciaCobro();
    else ::MuestraMensajeTemporal(QStringLiteral("No hay lector seleccionado."), 64, QStringLiteral("ATENCION"), 0);
}

// Serves the first charge and every retry. It creates the order and, on success, hands over to the
// timer; the outcome of the payment itself is not known here.
void frmPagoPoint::IniciaCobro() {
    MuestraEstado(2);
    // Set after MuestraEstado(2), which writes its own text into this label.
    lblEstado->setText(QStringLiteral("Enviando el cobro al lector..."));
    Repinta();
    const QString fh = FechaHora();
    RegistraEstado(QStringLiteral("iniciado"), fh,
                   QStringLiteral("terminal: ") + mTerminal + QStringLiteral(" medio origen: ") + mCodigoMedio);
    QString estado, error;
    bool creado;
    {
        const EnPeticion en(mEnPeticion);
        // A key still held means the previous create had an unknown outcome. Sending the same key
        // again lets the provider recognise the repeat instead of making a second order.
        if (mClaveIdempotencia.isEmpty()) mClaveIdempotencia = GeneraClaveIdempotencia();
        // Copied beforehand because IniciaCobroPoint empties mClaveIdempotencia when the order is
        // created, and mClaveOrden must keep the key that was used.
        const QString clave = mClaveIdempotencia;
        creado = IniciaCobroPoint(mTerminal, FormateaImportePoint(mImporte), mReferencia, mIdOrden, estado, error,
                                  mClaveIdempotencia);
        if (creado) mClaveOrden = clave;
    }
    if (creado) {
        mEnCurso = true;
        mErrorConsultaRegistrado = false;
        RegistraEstado(QStringLiteral("en_curso"), fh, QStringLiteral("op: ") + mIdOrden + QStringLiteral(" terminal: ") + mTerminal);
        lblEstado->setText(QStringLiteral("Espere por favor..."));
        lblDetalle->setText(QStringLiteral("Complete el pago en el lector."));
        tmrEstado.start();
    } else {
        mEnCurso = false;
        RegistraEstado(QStringLiteral("error_inicio"), fh,
                       QStringLiteral("terminal: ") + mTerminal + QStringLiteral(" detalle: ") + error, true);
        Fuerza(6);
        lblEstado->setText(QStringLiteral("No se pudo iniciar el cobro."));
    }
    // Serves a close requested during the create. It comes after mEnCurso is set, so that
    // Form_QueryUnload, reached through closeEvent, sees a created order and cancels it.
    if (mCierrePendiente) close();
}

// One query per tick. The timer is started again only while the order is pending or could not be
// read, so a final state ends the polling.
void frmPagoPoint::tmrEstado_Timer() {
    tmrEstado.stop();
    const QString fh = FechaHora();
    QString estado, pagoId, tipo, marca, cuotas, estadoPago, error;
    bool leido;
    {
        const EnPeticion en(mEnPeticion);
        leido = ConsultaEstadoPoint(mIdOrden, estado, pagoId, tipo, marca, cuotas, estadoPago, error, mImporteCobrado);
    }
    if (mCierrePendiente) {
        close();
        return;
    }
    if (!leido) {
        // Records only the first failure of a run: five failed queries in a row leave one row. A
        // successful read clears the flag, so a later failure is recorded again.
        if (!mErrorConsultaRegistrado) {
            mErrorConsultaRegistrado = true;
            RegistraEstado(QStringLiteral("error_consulta"), fh,
                           QStringLiteral("op: ") + mIdOrden + QStringLiteral(" detalle: ") + error, true);
        }
        tmrEstado.start();
        return;
    }
    mErrorConsultaRegistrado = false;
    // 1 goes on to the payment's own check, 3 and 4 end the wait and offer a retry, and the
    // pending state keeps polling.
    switch (ClasificaEstadoPoint(estado)) {
        case 1:
            ProcesaAprobacion(pagoId, estado, tipo, marca, cuotas, estadoPago);
            break;
        case 3:
        case 4: {
            const bool rechazado = ClasificaEstadoPoint(estado) == 3;
            mEnCurso = false;
            RegistraEstado(rechazado ? QStringLiteral("rechazado") : QStringLiteral("cancelado"), fh,
                           QStringLiteral("op: ") + mIdOrden + QStringLiteral(" estado_api: ") + estado);
            MuestraEstado(rechazado ? 4 : 5);
            break;
        }
        default:
            // Usually screen 2 is already up, and the call returns at once without redrawing.
            MuestraEstado(2);
            tmrEstado.start();
            break;
    }
}

// Reached from the timer and from a retry that finds the earlier order approved. It fills the
// result members before accept(), which ends the dialog.
void frmPagoPoint::ProcesaAprobacion(const QString& pagoId, const QString& /*estadoOrden*/, const QString& tipoMetodo,
                                     const QString& marca, const QString& cuotas, const QString& estadoPago) {
    const QString fh = FechaHora();
    const QString ep = estadoPago.toLower();
    // The order's approval is not enough: its payment must be "processed" or "approved", in upper
    // or lower case. An empty payment state is accepted; any other value is handled as a
    // rejection.
    if (ep != u"processed" && ep != u"approved" && !ep.isEmpty()) {
        mEnCurso = false;
        RegistraEstado(QStringLiteral("rechazado"), fh,
                       QStringLiteral("op: ") + mIdOrden + QStringLiteral(" pago: ") + pagoId + QStringLiteral(" estado_api: ") + estadoPago,
                       true);
        MuestraEstado(4);
        return;
    }
    // An approval must carry the amount charged: asked once more, else the amount sent.
    if (mImporteCobrado <= Currency{}) {
        QString e, p, t, m, c, s, err;
        Currency otra;
        {
            const EnPeticion en(mEnPeticion);
            if (ConsultaEstadoPoint(mIdOrden, e, p, t, m, c, s, err, otra)) mImporteCobrado = otra;
        }
        if (mImporteCobrado <= Currency{}) mImporteCobrado = mImporte;
    }
    mPagoIdResultado = pagoId;
    // A missing number of instalments counts as a single payment.
    mCuotasResultado = cuotas.trimmed().isEmpty() ? QStringLiteral("1") : cuotas.trimmed();
    mObservacionPreparada = DetallePagoPoint(tipoMetodo, marca, mCuotasResultado, pagoId, mTerminal);
    mAprobado = true;
    mEnCurso = false;
    QString tipo, subtipo;
    TipoPagoPoint(tipoMetodo, tipo, subtipo);
    mTipoRealResultado = tipo;

    QString detalle = QStringLiteral("pago: ") + pagoId + QStringLiteral(" tipo: ") + tipo;
    QString resumen = QStringLiteral("Pago aprobado. FechaHora: ") + fh + QStringLiteral(". Pago: ") + pagoId +
                      QStringLiteral(". Tipo: ") + tipo;
    if (tipo == u"Tarjeta") {
        if (!marca.trimmed().isEmpty()) {
            detalle += QStringLiteral(" marca: ") + marca.trimmed().toUpper();
            resumen += QStringLiteral(". Marca: ") + marca.trimmed().toUpper();
        }
        if (!subtipo.isEmpty()) {
            detalle += QStringLiteral(" creddeb: ") + subtipo;
            resumen += QStringLiteral(". Tipo tarjeta: ") + subtipo;
        }
        // Instalments are noted only for credit with more than one: "3" on a credit card adds
        // "cuotas: 3", while "1", or a debit card, adds nothing.
        if (vb::Val(mCuotasResultado) > 1 && subtipo == u"Credito") {
            detalle += QStringLiteral(" cuotas: ") + mCuotasResultado;
            resumen += QStringLiteral(". Cuotas: ") + mCuotasResultado;
        }
    }
    resumen += QStringLiteral(". Importe: $") + gDB().SQLValue(ImporteFormateado(), QStringLiteral("@")) +
               QStringLiteral(". Terminal: ") + mTerminal + QStringLiteral(". Op: ") + mIdOrden + QStringLiteral(". Caja: ") +
               mCaja + QStringLiteral(". IdComprobante: ") + ObtieneIdComprobante() + QStringLiteral(".") +
               QStringLiteral(" Importe Final:") + gDB().SQLValue(mImporteCobrado.ToString(), QStringLiteral("@"));
    RegistraEstado(QStringLiteral("aprobado"), fh, detalle + QStringLiteral(" detalle: ") + resumen);
    MuestraEstado(3);
    Repinta();
    accept();
}

// Asks about the earlier order before charging again, since it may have been paid after the form
// stopped waiting. Approved, it is taken as the result; pending, the wait resumes; only a rejected
// or cancelled one, or having no order id, leads to a new charge.
void frmPagoPoint::cmdReintentar_Click() {
    cmdReintentar->setEnabled(false);
    RegistraEvento(QStringLiteral("Usuario solicito reintentar el cobro. Operacion anterior: ") + mIdOrden + QStringLiteral("."));
    if (!mIdOrden.trimmed().isEmpty()) {
        lblEstado->setText(QStringLiteral("Verificando el pago anterior..."));
        Repinta();
        QString estado, pagoId, tipo, marca, cuotas, estadoPago, error;
        bool leido;
        {
            const EnPeticion en(mEnPeticion);
            leido = ConsultaEstadoPoint(mIdOrden, estado, pagoId, tipo, marca, cuotas, estadoPago, error, mImporteCobrado);
        }
        if (!leido) {
            RegistraEvento(QStringLiteral("Error al reconsultar la operacion anterior antes de reintentar. Op: ") + mIdOrden +
                               QStringLiteral(". Detalle: ") + error,
                           true);
            // Without an answer no new charge is made, and mIdOrden is kept so the next retry
            // checks the same order. MuestraEstado(6) would return early if screen 6 was the last
            // one recorded, leaving "Verificando el pago anterior..." on the label.
            Fuerza(6);
            cmdReintentar->setEnabled(true);
            return;
        }
        const int clase = ClasificaEstadoPoint(estado);
        if (clase == 1) {
            RegistraEvento(QStringLiteral("La operacion anterior estaba aprobada al reconsultar. No se genera un nuevo cobro. Op: ") +
                           mIdOrden + QStringLiteral("."));
            ProcesaAprobacion(pagoId, estado, tipo, marca, cuotas, estadoPago);
            return;
        }
        if (clase == 2) {
            RegistraEvento(QStringLiteral("La operacion anterior sigue pendiente. Se continua esperando. Op: ") + mIdOrden +
                           QStringLiteral("."));
            mEnCurso = true;
            Fuerza(2);
            cmdReintentar->setEnabled(true);
            tmrEstado.start();
            return;
        }
    }
    cmdReintentar->setEnabled(true);
    // The old order is settled at this point. Its key was emptied when it was created, so
    // IniciaCobro generates a new one and the provider makes a separate order.
    mIdOrden.clear();
    IniciaCobro();
}

void frmPagoPoint::cmdCancelar_Click() {
    tmrEstado.stop();
    RegistraEstado(QStringLiteral("cancelado_usuario"), FechaHora(), QStringLiteral("op: ") + mIdOrden + QStringLiteral(" caja: ") + mCaja);
    // The provider is asked to cancel only an order still being awaited; after a rejection, a
    // cancellation or a failed start mEnCurso is false and the dialog just ends.
    if (!mTerminal.trimmed().isEmpty() && !mIdOrden.trimmed().isEmpty() && mEnCurso) CancelaCobroPoint(mTerminal, mIdOrden);
    mAprobado = false;
    mEnCurso = false;
    reject();
}

// Returns true when it stopped a wait and false when there was nothing to stop. Both closeEvent
// and the destructor call it, so it must stay harmless when repeated.
bool frmPagoPoint::Form_QueryUnload() {
    if (!mEnCurso || mAprobado) return false;
    tmrEstado.stop();
    RegistraEvento(QStringLiteral("Usuario cerro la ventana. Se cancela la espera. FechaHora: ") + FechaHora() +
                   QStringLiteral(". Op: ") + mIdOrden + QStringLiteral(". Importe: $") + ImporteFormateado() +
                   QStringLiteral(". IdComprobante: ") + ObtieneIdComprobante() + QStringLiteral("."));
    if (!mTerminal.trimmed().isEmpty() && !mIdOrden.trimmed().isEmpty()) CancelaCobroPoint(mTerminal, mIdOrden);
    mAprobado = false;
    mEnCurso = false;  // cancelled once
    return true;
}

void frmPagoPoint::closeEvent(QCloseEvent* e) {
    if (mEnPeticion) {
        // Closed while a request runs: it is handled when the request returns.
        mCierrePendiente = true;
        // Destroying the form now would pull its members from under the running request, which
        // writes into them. The handler that sent it calls close() again afterwards.
        e->ignore();
        return;
    }
    mCierrePendiente = false;
    Form_QueryUnload();
    QDialog::closeEvent(e);  // the title-bar button answers Cancel
}

void frmPagoPoint::keyPressEvent(QKeyEvent* e) {
    // QDialog answers Escape with reject(), which does not pass through closeEvent. Going through
    // close() makes Escape wait for a running request and cancel an awaited order, as the
    // title-bar button does.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Returns early when the screen is already up, which also preserves texts a caller has put on the
// labels since.
void frmPagoPoint::MuestraEstado(int n) {
    if (n == mEstadoMostrado) return;
    struct Fila {
        const char* titulo;
        int color;
        const char* estado;
        const char* detalle;
        int terminal;  // 0 empty, 1 "Terminal: ", 2 unchanged
        bool lector, reintentar, cancelar, cancelarHabilitado;
    };
    // Row n - 1 is screen n: 1 choose a reader, 2 waiting, 3 approved, 4 rejected, 5 cancelled, 6
    // not verified, 7 no readers. Callers pass these numbers, so a new row belongs at the end,
    // with the upper limit below raised to match.
    static const Fila filas[] = {
        {"Cobrando con Mercado Pago", 9845760, "Seleccione el lector", "Elija el lector y presione Cobrar.", 0, true, false, true, false},
        {"Cobrando con Mercado Pago", 9845760, "Espere por favor...", "Complete el pago en el lector.", 1, false, false, true, false},
        {"Pago aprobado", 1081360, "El pago se realizo correctamente.", "", 2, false, false, false, false},
        {"Pago rechazado", 192, "El pago no fue aprobado.", "Puede reintentar o cancelar.", 2, false, true, true, true},
        {"Pago cancelado", 33023, "La operacion fue cancelada.", "Puede reintentar o cancelar.", 2, false, true, true, true},
        {"No se pudo verificar el pago", 33023, "Hubo un problema de comunicacion con Mercado Pago.",
         "Verifique el estado antes de volver a intentar.", 2, false, true, true, true},
        {"Sin lectores", 33023, "No hay lectores Mercado Pago Point", "No hay lectores configurados para esta caja.", 0, false, false, true, true},
    };
    if (n >= 1 && n <= 7) {
        mEstadoMostrado = n;
        const Fila& f = filas[n - 1];
        lblTitulo->setText(QString::fromUtf8(f.titulo));
        QPalette p = lblTitulo->palette();
        // The colours decode as in ColorVB: 192 is red 192, 1081360 is 16, 128, 16 (green) and
        // 33023 is 255, 128, 0 (orange).
        p.setColor(QPalette::WindowText, ColorVB(f.color));
        lblTitulo->setPalette(p);
        lblEstado->setText(QString::fromUtf8(f.estado));
        lblDetalle->setText(QString::fromUtf8(f.detalle));
        if (f.terminal == 0) lblTerminal->clear();
        else if (f.terminal == 1) lblTerminal->setText(mTerminal.isEmpty() ? QString() : QStringLiteral("Terminal: ") + mTerminal);
        cboLector->setVisible(f.lector);
        cmdCobrar->setVisible(f.lector);
        cmdReintentar->setVisible(f.reintentar);
        cmdCancelar->setVisible(f.cancelar);
        cmdCancelar->setEnabled(f.cancelarHabilitado);
    }
    // Paints at once instead of waiting for the event loop, which may not run again before the
    // next request.
    repaint();
}
