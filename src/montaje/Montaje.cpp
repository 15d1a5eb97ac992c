#include "montaje/Montaje.h"
#include "entry/lineas/EdicionVentana.h"

#include <QApplication>
#include <QDateTime>
#include <memory>

#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"

#include "dialogs/FrmDatosReparto.h"
#include "dialogs/Frm_LoginV.h"
#include "entry/driver/Reinicio.h"
#include "entry/save/Stuff.h"
#include "mail/FrmEnviar.h"
#include "printing/FrmMenus.h"
#include "printing/frmToolTip.h"
#include "printing/tickets/ArchivosImpresoras.h"
#include "printing/output/ComponenteReportes.h"
#include "taxauthority/frmStatusPeticionRentas.h"
#include "taxauthority/ModWSFE_Afip.h"
#include "taxauthority/puertos/AnulacionRechazada.h"
#include "entry/checks/Anulacion.h"
#include "access/AmbitoLecturas.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "access/puertos/DialogosConexion.h"
#include "items/master/FrmArtAlta.h"
#include "entry/records/ActualizaDetalleComprobante.h"
#include "entry/records/ClaveAutorizacion.h"
#include "entry/records/ControlCredito.h"
#include "ledger/ImprimeAsiento.h"
#include "ledger/numbering/ModNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/json/JSON.h"
#include "payment/terminal/ModPagoPoint.h"
#include "payment/terminal/PagoTerminalPrograma.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/report/ImpresionReportes.h"
#include "platform/utilidades/InfoSistema.h"
#include "routines/ModGrillas.h"
#include "pricing/puertos/VentanaTotales.h"
#include "routines/ModSentenciasSQL.h"
#include "routines/puertos/Consultas.h"
#include "routines/puertos/ImpresionAsientos.h"
#include "sesion/Auditoria.h"
#include "sesion/DialogosConexionVentanas.h"
#include "sesion/Lanzador.h"
#include "sesion/frmReconectar.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "entry/startup/FrmMvVentas.h"
#include "ui/appearance/Dll_Display.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/codesearch/BusquedaCodigo.h"
#include "ui/textbox/Dll_Texto.h"
#include "ledger/costcentres/ClsCCosto.h"
#include "lines/puertos/DialogoLotes.h"
#include "stock/dialogs/FrmCargaLotesySeries.h"
#include "stock/dialogs/FrmLoteyPosicion.h"
#include "stock/dialogs/RejillaDialogo.h"
#include "items/frmDatosImagen.h"
#include "devices/FrmPesaje.h"
#include "devices/puertos/CambioUsuario.h"
#include "entry/pickers/FrmConsComprobantes.h"
#include "sync/ModGruposEmp.h"
#include "sync/ModOrloCore.h"
#include "items/lookup/FrmConsArticulos.h"
#include "items/puertos/Borrador.h"
#include "lines/puertos/ConsultaComprobantes.h"

void MontaPrograma() {
    // ---- ports: interfaces a lower layer owns, implemented by the layers above ----
    RegistraConsultas([] { return std::make_unique<Lib_ClsCons3>(); });
    puertos::RegistraImprimeAsiento(&ImprimeAsiento);
    RegistraDialogosConexion(std::make_unique<DialogosConexionVentanas>());
    RegistraPagoTerminal([] { return std::make_unique<PagoTerminalPrograma>(); });
    RegistraVentanaTotales([] { return std::make_unique<FrmMvVentasTotales>(); });
    RegistraDialogoLotesySeries([] { return std::make_unique<FrmCargaLotesySeries>(); });
    RegistraDialogoLoteyPosicion([] { return std::make_unique<FrmLoteyPosicion>(); });
    RegistraVentanaConsComprobantes([] { return std::make_unique<FrmConsComprobantes>(); });
    // The lookup screen's selection goes into the entry window that opened it.
    RegistraRecibeBorrador([](QWidget* formulario) {
        if (auto* ventas = qobject_cast<FrmMvVentas*>(formulario)) ventas->Edicion().ObtieneBorrador();
    });
    RegistraReporte([] { return std::make_unique<ComponenteReportes>(); });
    RegistraCambioUsuario([](QWidget* desde) {
        // The entry window under the caller reloads the rights of whoever is now logged in.
        for (QWidget* w = desde; w; w = w->parentWidget())
            if (auto* entrada = dynamic_cast<FrmMvVentas*>(w)) {
                entrada->Usuario().CambiaUsuario();
                return;
            }
        Frm_LoginV v(desde);
        dlg::MostrarModal(v);
    });
    // The server companion takes the browser commands that open its modules.
    FijaAbrirOrloCore(&AbrirOrloCore);
    RegistraAnulacionRechazada([](const QString& TC, const QString& IdComprobante, const QStringList& previas) {
        return AnulacionCompleta(TC, IdComprobante.left(4), IdComprobante.mid(4, 8), IdComprobante.mid(12, 1), previas);
    });
    RegistraAprobacionAnulacionRechazada([](const QString& TC, const QString& IdComprobante) {
        // Asked in the window on screen, with the stored document's customer and amount.
        registros::ExcepcionesDocumento d;
        d.excepcion = QString::fromLatin1(kExcepcionAnulacion);
        d.padre = QApplication::activeWindow();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!d.padre && w->isVisible()) d.padre = w;
        DB_Dll& db = gDB();
        Recordset rs;
        QString sql = QStringLiteral("SELECT CUENTA, IMPORTE FROM V_MV_CPTE WHERE TC = ") + db.SQLValue(TC.trimmed()) +
                      QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(IdComprobante.trimmed()) + QStringLiteral(" AND IDCOMPLEMENTO = 0");
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
            d.cuenta = rs.Texto(QStringLiteral("CUENTA")).trimmed();
            d.importe = Utilidades::ValorMoneda(rs.Texto(QStringLiteral("IMPORTE")));
        }
        db.CierraRecordset(rs);
        return registros::PideAutorizacion(d, TC.trimmed(), IdComprobante.trimmed());
    });

    // ---- database routines: the stored procedures the program calls, run by the connection ----
    RegistraProcedimientosBusqueda();
    RegistraChequesPendientes();
    registros::RegistraComprobantesVencidos();
    RegistraPedidoPendienteOC();
}

void ReiniciaEstadoPrograma() {
    FrmConsArticulos::LiberaInstancia();
    // ---- test hooks: what tests replace goes back to the program's own ----
    vb::FijaAhora(QDateTime());
    vb::FijaFinPrograma({});
    Conexion::FijaGancho({});
    FijaLanzadorProgramas({});
    FijaAbridorShell({});
    FijaAbrirOrloCore(&AbrirOrloCore);
    orlocore::FijaCertificadosConfiables({});
    orlocore::FijaEsperas(orlocore::EsperasPorDefecto());
    InfoSistema::FijaAbridor({});
    FijaLanzadorReinicio({});
    identidad::FijaLineaComando(QString());
    DB_Dll::FijaEsperaReconexion(DB_Dll::kEsperaReconexionMs);

    // ---- program-wide state, layer by layer ----
    // data core
    ReiniciaSesion();
    LiberaObjetosSesion();
    // routines
    ReiniciaCamposSQL();
    LiberaGConsultas();
    ReiniciaListaTotalizador();
    // windows
    controles::ReiniciaControles();
    ReiniciaEstilos();
    LiberaGDisplay();
    LiberaGTexto();
    // start-up
    ReiniciaAuditoria();
    frmReconectar::Observador() = {};
    // payment
    ReiniciaJson();
    ReiniciaPagoPoint();
    // printing
    LiberaGReporte();
    ReiniciaComanderas();
    LiberaFrmMenus();
    LiberafrmToolTip();
    // ledger
    ReiniciaNumeracion();
    ReiniciaAsientos();
    ReiniciaCentrosDeCosto();
    // entry window
    frmDatosImagen::Libera();
    ReiniciaPesaje();
    // document save
    ReiniciaGrabacion();
    // tax authority
    ReiniciaWSFE();
    // save command: printing, mail, authorisation and restart hand-offs
    LiberaFrmEnviar();
    LiberaFrmDatosReparto();
    DescargaStatusPeticionRentas();
    Stuff_PrnFiscal::ReiniciaEmisionFiscal();
    // stock grid dialogs
    rejilla::ReiniciaIconos();
    // item window
    FrmArtAlta::Libera();
    // reads kept for one user action
    ReiniciaAmbitoLecturas();
    // replication targets
    LiberaConexionesGrupo();
}
