// The checks right before a save (the whole-document check, the second check of forced
// prices), the card surcharge line, the blocked-order notice and the supplier-return hand-off.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "dialogs/FrmAsientoNDPRoNCPE.h"
#include "entry/checks/Descuentos.h"
#include "entry/checks/Recargo.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/checks/DatosValidos.h"
#include "entry/validation/VentanaDeFrm.h"
#include "lines/ClsCmnCptes.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "pricing/clsTotales.h"

namespace {
bool Marcado(const QCheckBox* c) { return c && c->checkState() == Qt::Checked; }
}  // namespace

bool FrmMvVentas::DatosValidos() {
    VentanaDeFrm v(*this);
    // The mark-up lock starts clear, as every check has found it.
    documento.mBloqueada = false;
    DocumentoValidacion d{.MSFlexGrid1 = controles_.MSFlexGrid1,
                          .MSFlexGrid2 = controles_.MSFlexGrid2,
                          .MSFlexGrid3 = controles_.MSFlexGrid3,
                          .Totales = &Totales(),
                          .Viaje = carga.mIdViaje,
                          .LineasAnteriores = mLineasAnteriores,
                          .NoFacturaSinStock = ajustes.mNoFacturaSinStock,
                          .MarkUpBase = ajustes.mMarkUpBase,
                          .PorcIva = ajustes.mPIVA,
                          .CondIvaEmpresa = documento.mCondIvaCfg,
                          .BloqueadoPorMarkUp = documento.mBloqueada,
                          .CantidadesModificadas = grabar.mQuedanPendientes,
                          .TextoTipo = controles_.CmbTC ? controles_.CmbTC->currentText() : QString(),
                          .ChkOtrosExentos = Marcado(controles_.ChkOtrosExentos) ? 1 : 0,
                          .ValidaCaja = [&v](CampoEntrada& caja) { return v.Valida(caja); },
                          .ValidaLinea = [&v](CampoEntrada& caja, const EncabezadoDelChequeo& e) { return v.Valida(caja, &e); },
                          .ValidaCeldaArticulo = nullptr,
                          .DesactivaReparto =
                              [this] {
                                  if (!controles_.ChkReparto) return;
                                  controles_.ChkReparto->setChecked(false);
                                  controles_.ChkReparto->setEnabled(false);
                              },
                          .HayError = false};
    const bool valido = ::DatosValidos(v, d);
    mHayError = d.HayError;
    return valido;
}

QString FrmMvVentas::AnalizaPrecioForzado() {
    // The forced-price rule of the line checks, on the current row; while the save command
    // checks the document it asks the window's approval window for the line's exception.
    struct Ventana : VentanaDeFrm {
        explicit Ventana(FrmMvVentas& f) : VentanaDeFrm(f), w(f) {}
        bool ClaveAutorizacion(const QString& TC, const QString& SucNroLetra) override {
            w.documento.mExcepcionPolitica = QStringLiteral("03");
            const bool ok = w.ClaveAutorizacion(TC, SucNroLetra);
            w.documento.mExcepcionPolitica.clear();
            return ok;
        }
        FrmMvVentas& w;
    };
    EstadoValidacion& st = mValidacion;
    const bool revalidando = st.Revalidando;
    st.Revalidando = grabar.mValidandoGrabacion;
    Ventana ventana(*this);
    QString mensaje;
    ::AnalizaPrecioForzado(ventana, mensaje);
    st.Revalidando = revalidando;
    grabar.mDescuentoAutorizado = st.Cliente.DtoAutorizado;
    return mensaje;
}

bool FrmMvVentas::DatosValidos2() {
    mHayError = false;
    grabar.mValidandoGrabacion = true;
    // Rows are made current by program: the grid's cell handlers skip the display work (the
    // article's last sales, the status panels) as in every re-validation.
    const auto restituye = qScopeGuard([this, revalidando = mValidacion.Revalidando] { mValidacion.Revalidando = revalidando; });
    mValidacion.Revalidando = true;
    FlexGrid* g = controles_.MSFlexGrid2;
    // The editor comes once, when the walk ends, to the row it left current.
    const FlexGrid::Recorrido recorrido(g);
    for (int f = 1; f < g->Rows(); ++f) {
        g->SetRow(f);
        if (g->TextMatrix(f, ColArt::Codigo).isEmpty()) continue;
        if (g->TextMatrix(f, ColArt::EsExento) == u"1") g->SetTextMatrix(f, ColArt::TasaIVA, QStringLiteral("0"));
        if (Utilidades::ValorMoneda(g->TextMatrix(f, ColArt::Cantidad)) == Currency{}) continue;
        const QString motivo = AnalizaPrecioForzado();
        if (!motivo.isEmpty()) {
            mHayError = true;
            dlg::MsgBox(QStringLiteral("Articulo: ") + g->TextMatrix(f, ColArt::Codigo).trimmed() + QLatin1Char(' ') +
                            g->TextMatrix(f, ColArt::Descripcion).trimmed() + QStringLiteral("\r\n") + motivo,
                        dlg::vbInformation, QStringLiteral("Aviso al Operador!"));
            break;
        }
    }
    grabar.mValidandoGrabacion = false;
    return !mHayError;
}

void FrmMvVentas::DescargarFormTotales() {
    // The totals window lives only inside the totals object: no shared instance stays loaded.
}

void FrmMvVentas::AgregoRegargo(Currency ImporteTJT) {
    QString cuenta = Cfg(QStringLiteral("CtaRecargo")).trimmed();
    if (cuenta.isEmpty()) cuenta = QStringLiteral("43101");
    const QString condIva = CampoSeguro(QStringLiteral("CONDICIONIVA")).trimmed();
    const QString letra = ObtieneLetraComprobante(Cfg(QStringLiteral("CONDIVA")).trimmed(), condIva);
    if (ImporteTJT <= Currency{}) return;
    FlexGrid* g = controles_.MSFlexGrid3;
    if (!g->TextMatrix(g->Rows() - 1, ColOtro::Detalle).isEmpty()) g->SetRows(g->Rows() + 1);
    const int f = g->Rows() - 1;
    g->SetTextMatrix(f, ColOtro::Detalle, QStringLiteral("Recargo"));
    g->SetTextMatrix(f, ColOtro::Cuenta, cuenta);
    g->SetTextMatrix(f, ColOtro::Importe, vb::CStr(ImporteTJT));
    if (ajustes.mRecargoTJTSinIVA) {
        g->SetTextMatrix(f, ColOtro::EsRetencion, QStringLiteral("-1"));
        g->SetTextMatrix(f, ColOtro::ImporteSinIVA, vb::CStr(ImporteTJT));
    } else {
        g->SetTextMatrix(f, ColOtro::EsRetencion, QStringLiteral("0"));
        g->SetTextMatrix(f, ColOtro::ImporteSinIVA, vb::CStr(Totales().ImporteSinAlicIva(ImporteTJT, ajustes.mPIVA)));
    }
    Totales().Totalizar(controles_.MSFlexGrid1, controles_.MSFlexGrid2, controles_.MSFlexGrid3, condIva, letra, Marcado(controles_.ChkServiciosExentos),
                        Marcado(controles_.ChkInsumosExentos), Marcado(controles_.ChkOtrosExentos), true, QStringLiteral("NOENVIADO"), QString(),
                        false, CampoSeguro(QStringLiteral("RETIBR_IDRetencion")),
                        CampoSeguro(QStringLiteral("RETIVA_IDRetencion")), false, TipoGrabar(), QString(), true);
}

void FrmMvVentas::EliminaRecargo() { ::EliminaRecargo(*controles_.MSFlexGrid3); }

bool FrmMvVentas::VerificaBloqueoNotaPedido(bool MostrarMensaje, QString& Observaciones) {
    const QString id = CampoSeguro(QStringLiteral("sucursal")) + CampoSeguro(QStringLiteral("numero")) +
                       CampoSeguro(QStringLiteral("letra"));
    DB_Dll& db = gDB();
    const QString condicion = QStringLiteral(" TC='NP' AND IDCOMPROBANTE = ") + db.SQLValue(id) +
                              QStringLiteral(" AND CUENTA = ") + db.SQLValue(CampoSeguro(QStringLiteral("cuenta")));
    const QString bloqueada = Utilidades::ValorCampoTexto(db.DatosTabla(
        QStringLiteral("V_MV_CPTE"), QStringLiteral("NP"), QStringLiteral("Bloqueada"), QStringLiteral("TC"), 8, condicion, true, false));
    if (bloqueada.trimmed().isEmpty() || !ValorBooleano(bloqueada.trimmed(), false)) return false;
    Observaciones = Utilidades::ValorCampoTexto(db.DatosTabla(QStringLiteral("V_MV_CPTE"), QStringLiteral("NP"),
                                                              QStringLiteral("Observaciones"), QStringLiteral("TC"), 8,
                                                              condicion, true, false));
    if (MostrarMensaje)
        dlg::MsgBox(QStringLiteral("El comprobante ha sido bloqueado porque no cumple las condiciones.") +
                        QStringLiteral("\r\n") + QStringLiteral("Debe esperar su autorización.") + QStringLiteral("\r\n") +
                        Observaciones,
                    dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
    return true;
}

void FrmMvVentas::DatosDevolucionProveedores() {
    const clsTotales& t = Totales();
    const Currency sinIva = t.mRepuestosSinIVA + t.mServiciosSinIVA + t.mOtrosSinIVA;
    for (;;) {
        dlg::MsgBox(QStringLiteral("Se genera un comprobante pendiente NCPE, por Devolucion, a la espera de la Nota de "
                                   "Credito correspondiente..."),
                    dlg::vbInformation, QStringLiteral("ATENCIÓN"));
        grabar.mSqlDevolucion.clear();
        grabar.mSentenciasDevolucion.clear();
        {
            // A new window for every use: nothing of a former attempt is carried over.
            FrmAsientoNDPRoNCPE asiento(this);
            QString tasa = controles_.MSFlexGrid2 ? controles_.MSFlexGrid2->TextMatrix(1, ColArt::TasaIVA) : QString();
            if (tasa.trimmed().isEmpty()) tasa = Cfg(QStringLiteral("PIVA"));
            asiento.TasaIVA = tasa;
            asiento.FechaFac = CampoSeguro(QStringLiteral("fecha"));
            asiento.UnegFac = gUnegocio == u"Null" ? gUnegocio : gDB().SQLValue(gUnegocio);
            const QString concepto = QStringLiteral("Por Devolucion Remito: ") + CampoSeguro(QStringLiteral("SUCURSAL")) +
                                     QLatin1Char(' ') + CampoSeguro(QStringLiteral("NUMERO")) +
                                     CampoSeguro(QStringLiteral("LETRA")) + QLatin1Char(' ') +
                                     CampoSeguro(QStringLiteral("NOMBRE"));
            asiento.GenerarNDPRoNCPE(false, sinIva, Currency{}, CampoSeguro(QStringLiteral("Cuenta")), concepto);
            asiento.Tc_O = controles_.CmbTC ? controles_.CmbTC->currentText().right(4).trimmed() : QString();
            asiento.Cpte_O = CampoSeguro(QStringLiteral("Sucursal")) + CampoSeguro(QStringLiteral("numero")) +
                             CampoSeguro(QStringLiteral("Letra"));
            dlg::MostrarModal(asiento);
            grabar.mSqlDevolucion = asiento.SqlTemp;
            grabar.mSentenciasDevolucion = asiento.Sentencias;
            grabar.mSucNCPE = asiento.suc;
            grabar.mNroNCPE = asiento.Nro;
            grabar.mLetraNCPE = asiento.Letra;
            grabar.mAsientoNCPE = asiento.Asiento;
        }
        if (!grabar.mSqlDevolucion.trimmed().isEmpty()) return;
        if (sinIva <= Currency{}) return;
        if (dlg::MsgBox(QStringLiteral("Desea cancelar la emision de Nota de Credito pendiente? "),
                        dlg::vbYesNo + dlg::vbQuestion, QStringLiteral("Atención")) == dlg::vbYes)
            return;
    }
}
