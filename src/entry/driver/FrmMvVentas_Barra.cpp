// The action bar's handler: the busy guard, the bar locked while a command runs and freed on
// every way out, the caption and the sale condition's day count before the word's own row of
// the command table.
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/driver/ComandoGrabar.h"
#include "entry/startup/FrmMvVentas.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "ui/actionbar/UtilKov.h"

namespace {

// Whatever way the command ends (its end, an early stop, giving up in the error box), the
// bar, the header and the tabs are usable again and the save flags are down.
struct GuardaComando {
    FrmMvVentas& w;
    ~GuardaComando() {
        w.documento.mGrabando = false;
        w.grabar.mValidandoGrabacion = false;
        if (w.Controles().FrmEnc) w.Controles().FrmEnc->setEnabled(true);
        if (w.Controles().SSTab1) w.Controles().SSTab1->setEnabled(true);
        if (w.Controles().UtilKov1) w.Controles().UtilKov1->setBarraHabilitada(true);
    }
};

}  // namespace

QString TextoNumeracionDuplicadaComando() {
    return QStringLiteral("Se ha detectado la numeracion duplicada!") + QStringLiteral("\r\n") +
           QStringLiteral("Cambie la misma y vuelva a intentarlo!");
}

void FrmMvVentas::UtilKov1_click(const QString& bTag) {
    grabar.mDescuentoAutorizado = false;
    mValidacion.Cliente.DtoAutorizado = false;
    // A command raised while another runs (a box or a modal window lets events through) waits
    // for the running one, which alone frees the bar.
    if (!controles_.UtilKov1->BarraHabilitada().toBool()) {
        dlg::MsgBox(QStringLiteral("PROCESANDO ESPERE...!"), dlg::vbInformation, QStringLiteral("ATENCION"));
        return;
    }
    controles_.UtilKov1->setBarraHabilitada(false);
    GuardaComando guarda{*this};
    grabar.mCpteGenerado = false;
    grabar.mPasosCorridos.clear();
    const QString palabra = bTag.toUpper();
    ComandoGrabar c(*this);
    QList<PasoVentana> pasos;
    pasos << PasoVentana{QStringLiteral("ArmaTituloVentana"), [this] {
                             ArmaTituloVentana();
                             return true;
                         }};
    pasos << PasoVentana{QStringLiteral("DiasCondicion"), [this, &c] {
                             QString cond;
                             try {
                                 cond = cabecera_.TextoCaja(QStringLiteral("IdCond_Cpra_Vta"));
                             } catch (const vb::ErrorVB&) {
                             }
                             c.DiasCondicion = Utilidades::ValorEntero(Utilidades::ValorCampo(gDB().DatosTabla(
                                 QStringLiteral("V_TA_Cpra_Vta"), cond, QStringLiteral("CantidadDias"),
                                 QStringLiteral("IdCond_Cpra_Vta"), 8, QString(), true, false)));
                             return true;
                         }};
    // The word's row of the command table; a word without one does nothing.
    pasos << PasoVentana{palabra, [this, &c, palabra] {
                             if (const ComandoVentana* fila = Comando(ComandoVentana::Via::Barra, palabra))
                                 fila->enBarra(*this, c);
                             return true;
                         }};
    c.CorreComando(pasos);
}

bool ComandoGrabar::CorreComando(const QList<PasoVentana>& pasos) {
    QList<PasoVentana> anotados;
    bool cortada = false;
    for (const PasoVentana& p : pasos)
        anotados << PasoVentana{p.nombre, [this, p, &cortada] {
                                    w.grabar.mPasosCorridos << p.nombre;
                                    const bool sigue = p.paso();
                                    cortada = !sigue;
                                    return sigue;
                                }};
    // Error 5 goes on silently; the others ask, and giving up ends the command.
    const bool corrio = CorrePasos(
        anotados, CallandoError(vb::err::kArgumentoNoValido, PorRespuesta([](const ErrorPrograma& e) {
                                    return Utilidades::TrataError(e, -1, QStringLiteral("UtilKov1_click"));
                                })));
    return corrio && !cortada;
}

void FrmMvVentas::ArmaTituloVentana() {
    QString titulo = QStringLiteral("Carga de Comprobantes");
    if (modo.mDevolucionProveedores) titulo = QStringLiteral("DEVOLUCION A PROVEEDORES");
    if (modo.mDebitosProveedores) titulo = QStringLiteral("DEBITOS A PROVEEDORES");
    QString prefijo;
    try {
        prefijo = titulo + QString(10, QLatin1Char(' ')) + ModosVentana::CaptionDeEntrada(controles_.CmbTC->currentText()).toUpper().trimmed() +
                  QStringLiteral(" ** ");
    } catch (const vb::ErrorVB&) {
        // An entry shorter than its code: the caption keeps only the number.
    }
    const auto texto = [this](const char* campo) {
        try {
            return cabecera_.TextoCaja(QString::fromLatin1(campo));
        } catch (const vb::ErrorVB&) {
            return QString();
        }
    };
    setWindowTitle(prefijo + texto("SUCURSAL") + QLatin1Char('-') + texto("NUMERO") + QLatin1Char('-') + texto("LETRA") +
                   QStringLiteral(" **"));
}

QString FrmMvVentas::TipoGrabar() {
    const QString tc = FNTC();
    const QString entrada = ModosVentana::CodigoDeEntrada(controles_.CmbTC ? controles_.CmbTC->currentText() : QString()).toUpper();
    grabar.mFacturaContado = entrada == u"FC-C" || entrada == u"TK";
    grabar.mCpteElectronico = entrada == u"EFC" || entrada == u"ENC" || entrada == u"END";
    grabar.mFacturaYRemito = entrada == u"FC-R" || entrada == u"RM-F";
    grabar.mRemitoTransporte = entrada == u"RM-T";
    return tc;
}
