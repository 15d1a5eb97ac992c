// Accepting and cancelling the window, the quick code and amount boxes, and the dispatcher's
// payment-line branches.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "ledger/posting/ModAsientos.h"
#include "lines/FlexGrid.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "routines/ModMediosDePago.h"
#include "routines/ModTablas.h"

namespace {

Currency VM(const QString& texto) { return Utilidades::ValorMoneda(texto); }

constexpr int kEnter = 13;

}  // namespace

// ---- acceptance ----

bool FrmMvVentasTotales::CalculaNetosPorAlicuota() const {
    Currency tasas;
    for (const char* c : {"AlicIva", "AlicIVARec", "AlicIVA2", "AlicIVA3"}) tasas = tasas.Mas(ImporteCampo(c));
    return !(tasas == Currency{} && ImporteCampo("NetoGravado") != Currency{} && gCondIvaEmpresa != 5 &&
             gCondIvaEmpresa != 7);
}

bool FrmMvVentasTotales::CargoMediosDePago() const {
    for (int i = 1; i < MSFlexGrid2->Rows(); ++i)
        if (!MSFlexGrid2->TextMatrix(i, colmp::Cuenta).trimmed().isEmpty()) return true;
    return false;
}

void FrmMvVentasTotales::cmdAceptar_Click() {
    if (!pEsProveedores) {
        CampoValida(Campo(QStringLiteral("PorcentDescuento")));
        if (mIndiceCampoActual == IndiceCampo(QStringLiteral("ImpDescuento")))
            CampoValida(Campo(QStringLiteral("ImpDescuento")));
    }
    mAceptando = true;
    // Every stop of an acceptance leaves the window editing again: later changes recalculate.
    if (!CalculaNetosPorAlicuota()) {
        mAceptando = false;
        dlg::MsgBox(QStringLiteral("Datos no válidos, no puede haber neto gravado sin alícuotas de iva"), dlg::vbInformation,
                    QStringLiteral("Aviso al Usuario"));
        return;
    }
    if (ObtieneTotales()) {
        mAceptando = false;
        return;
    }
    if (VM(TxtTotCobrado->text()) == Currency{}) {
        if (ObtieneTotales()) {
            mAceptando = false;
            return;
        }
        if (!TxtAux1->text().isEmpty()) {
            int tecla = kEnter;
            TxtAux1_KeyPress(tecla);
            if (!TxtAux2->text().isEmpty()) {
                tecla = kEnter;
                TxtAux2_KeyPress(tecla);
            }
        }
    }
    Aceptar();
}

bool FrmMvVentasTotales::DatosValidos() {
    mErrorValidacion = false;
    for (int i = 0; i < kCampos && !mErrorValidacion; ++i) CampoValida(campos_[i]);
    FlexGrid* g = MSFlexGrid2;
    for (int r = 1; r < g->Rows() && !mErrorValidacion; ++r) {
        g->SetRow(r);
        g->SetCol(colmp::Cuenta);
        if (g->TextMatrix(r, colmp::Cuenta).isEmpty()) continue;
        for (int col : {colmp::Cuenta, colmp::Numero, colmp::Importe, colmp::Vencimiento}) {
            TextPropiedades(txtEdit2, col);
            const QString celda = g->TextMatrix(r, col);
            txtEdit2->setText(col == colmp::Importe ? vb::CStr(VM(celda)) : celda);
            CampoValida(txtEdit2);
            if (mErrorValidacion) break;
        }
    }
    return !mErrorValidacion;
}

void FrmMvVentasTotales::CargarValores() {
    pParcial = ImporteCampo("Parcial");
    pDescuento = Utilidades::ValorDoble(TextoCampo("PorcentDescuento"));
    pDescuento1 = Utilidades::ValorDoble(TextoCampo("PorcentDescuento1"));
    pDescuento2 = Utilidades::ValorDoble(TextoCampo("PorcentDescuento2"));
    pDescuento3 = Utilidades::ValorDoble(TextoCampo("PorcentDescuento3"));
    pImporteDescuento = ImporteCampo("ImpDescuento");
    pImporteDescuento1 = ImporteCampo("ImpDescuento1");
    pImporteDescuento2 = ImporteCampo("ImpDescuento2");
    pImporteDescuento3 = ImporteCampo("ImpDescuento3");
    pSubtotal = ImporteCampo("SubTOTAL");
    pAlicIVA = TextoCampo("AlicIva");
    pAlicIVARec = TextoCampo("AlicIVARec");
    pImporteIVA = ImporteCampo("ImporteIVA");
    pImporteIVARec = ImporteCampo("ImpIVARec");
    pPercepcionIVA = ImporteCampo("PercepIVA");
    pPercepcionIBrutos = ImporteCampo("PercepIb");
    pImpuestoInterno = ImporteCampo("ImpuestoInt");
    pNetoGravado = ImporteCampo("NetoGravado");
    pNetoNoGravado = ImporteCampo("NetoNoGravado");
    pTotal = ImporteCampo("TOTAL");
}

void FrmMvVentasTotales::Aceptar() {
    // Lines charged on the card terminal are the other engineer's share of the window: not here.
    ObtieneTotales();
    GrabaDfg(QStringLiteral("ImprimeRecibo_") + identidad::NombreArchivoPrograma(), ChkImprimeCobranza->isChecked() ? 1 : 0,
             QString(), false, QStringLiteral("DATOS"), true, false);
    if (!DatosValidos()) {
        mAceptando = false;
        return;
    }
    CargarValores();
    pImprimirRecibo = ChkImprimeCobranza->isChecked();
    pAcepto = true;
    mAceptando = false;
    pCargoMediosDePago = CargoMediosDePago();
    const Currency recargo = VM(TxtImporteRecargo->text());
    if (pCargoMediosDePago && recargo > Currency{}) {
        if (pAgregoRecargo) pAgregoRecargo(recargo);
        TxtTotDebitos->setText(vb::CStr(VM(TxtTotDebitos->text()).Mas(recargo)));
        TxtImporteRecargo->setText(QString());
        mAntPorcentDescuento = QStringLiteral("0");
        CampoValida(Campo(QStringLiteral("PorcentDescuento")));
        pNetoGravado = ImporteCampo("NetoGravado");
    }
    if (SSTab1->currentIndex() == kSolapaTotales || !CargoMediosDePago()) {
        pImprimirRecibo = false;
        mTotalDescuentosAceptados = Currency{};
        mTotalRetGan = mTotalRetIB = mTotalRetIVA = Currency{};
        if (SSTab1->isTabVisible(kSolapaPagos)) {
            SSTab1->setCurrentIndex(kSolapaPagos);
            if (++mIntentosAceptar < 3) return;
        }
    }
    done(QDialog::Accepted);
}

void FrmMvVentasTotales::cmdCancelar_Click() {
    mAceptando = false;
    pImprimirRecibo = false;
    pAcepto = false;
    QDialog::reject();
}

// ---- quick code and amount boxes ----

void FrmMvVentasTotales::TxtAux1_KeyPress(int& KeyAscii) {
    if (KeyAscii != kEnter) return;
    const QString codigo = TxtAux1->text().trimmed();
    if (codigo.isEmpty() || codigo.size() > 10) return;
    FlexGrid* g = MSFlexGrid2;
    if (g->Rows() < 2 || !g->TextMatrix(g->Rows() - 1, colmp::Cuenta).isEmpty()) g->SetRows(g->Rows() + 1);
    const int fila = g->Rows() - 1;
    g->SetRow(fila);
    g->SetCol(colmp::Cuenta);
    TextPropiedades(TxtAux1, colmp::Cuenta);
    CampoValida(TxtAux1);
    if (mErrorValidacion) {
        g->SetTextMatrix(fila, colmp::Cuenta, QString());
        return;
    }
    g->SetTextMatrix(fila, colmp::Cuenta, Utilidades::AjustaLargo(codigo, 4));
    LblDescAux->setText(g->TextMatrix(fila, colmp::Descripcion));
    TxtAux2->setFocus();
    if (g->TextMatrix(fila, colmp::Observaciones).startsWith(QLatin1Char('@'))) {
        int tecla = kEnter;
        TxtAux2_KeyPress(tecla);
    }
}

void FrmMvVentasTotales::TxtAux2_KeyPress(int& KeyAscii) {
    if (KeyAscii != kEnter) return;
    if (VM(TxtTotDebitos->text()).Mas(VM(TxtImporteRecargo->text())) == Currency{}) {
        Aceptar();
        return;
    }
    FlexGrid* g = MSFlexGrid2;
    const int fila = g->Rows() - 1;
    if (VM(TxtAux2->text()) > Currency{}) {
        g->SetRow(fila);
        g->SetCol(colmp::Importe);
        TextPropiedades(TxtAux2, colmp::Importe);
        CampoValida(TxtAux2);
        if (mErrorValidacion) return;
        MediosPagoDefault();
        g->SetRows(g->Rows() + 1);
        TxtAux1->clear();
        TxtAux2->clear();
        LblDescAux->clear();
        TxtAux1->setFocus();
    }
}

// ---- the payment-line branches of the dispatcher ----

QString FrmMvVentasTotales::CampoValidaPago(QLineEdit* texto, const QString& dato, const QString& t) {
    FlexGrid* g = MSFlexGrid2;
    const int fila = g->Row();
    const auto es = [&dato](const char* nombre) { return dato.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0; };
    const QString cuenta = g->TextMatrix(fila, colmp::Cuenta).trimmed();

    if (es("MP_CUENTA")) {
        QString lista, codigos;
        if (t.isEmpty()) {
            ListaCuentasMediosDePago(lista, codigos);
            return QStringLiteral("Debe informar el Medio de Pago\r") + lista;
        }
        Recordset rs;
        if (!BuscaEnTabla(QStringLiteral("ma_cuentas"), t, QStringLiteral("CodigoOpcional"), &rs, 8)) {
            const QString lista2 = ListaCuentasMediosDePago(lista, codigos);
            if (lista2.isEmpty()) return QStringLiteral("No se ha definido las cuentas a utilizar para medios de Pago");
            return QStringLiteral("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r") + lista;
        }
        QString codigo = t;
        if (!MedioDePagoHabilitado(codigo)) return QStringLiteral("No esta Autorizado para utilizar este Medio de Pago");
        const QString tipoVista = rs.Texto(QStringLiteral("TipoVista")).trimmed();
        const QString medio = rs.Texto(QStringLiteral("MedioDePago")).trimmed();
        g->SetTextMatrix(fila, colmp::Descripcion, rs.Texto(QStringLiteral("Descripcion")));
        g->SetTextMatrix(fila, colmp::AuxMedioDePago, medio);
        if (IgualTexto(tipoVista, QStringLiteral("BC")))
            g->SetTextMatrix(fila, colmp::CodBanco, ObtieneBancoDeCuenta(rs.Texto(QStringLiteral("Codigo"))));
        g->SetTextMatrix(fila, colmp::Cotizacion, QStringLiteral("1"));
        g->SetTextMatrix(fila, colmp::Moneda, rs.Texto(QStringLiteral("Moneda")));
        return {};
    }
    if (es("MP_IMPORTE")) {
        if (t.isEmpty()) return QStringLiteral("Debe informar el Importe");
        // A sales amount may carry one leading "-" (change given back); "1-2" is no number.
        const QString numero = !pEsProveedores && t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
        if (!Utilidades::EsNumero(numero)) return QStringLiteral("Campo Importe: Se requiere un valor numerico");
        g->SetTextMatrix(fila, colmp::Importe, t);
        try {
            PintarImportes();
        } catch (...) {
        }
        return {};
    }
    if (es("MP_CLEARING")) {
        if (!t.isEmpty()) {
            if (!Utilidades::EsNumero(t)) return QStringLiteral("Campo Clearing: Se requiere un valor numerico");
            const double v = Utilidades::ValorDoble(t);
            bool valido = false;
            for (int h = 24; h <= 168; h += 24) valido = valido || v == h;
            if (!valido) return QStringLiteral("Campo Clearing: Valor incorrecto");
        } else if (!g->TextMatrix(fila, colmp::CodBanco).trimmed().isEmpty()) {
            g->SetTextMatrix(fila, colmp::Clearing, QStringLiteral("48"));
            texto->setText(QStringLiteral("48"));
        }
        return {};
    }
    if (es("MP_COMPROBANTE")) {
        QString descripcion;
        if (t.isEmpty())
            return EsCuentaCheques(cuenta, descripcion, QStringLiteral("CodigoOpcional"))
                       ? QStringLiteral("Numero Comprobante: Se requiere un valor")
                       : QString();
        if (!Utilidades::EsNumero(t)) return QStringLiteral("Numero Comprobante: Se requiere un valor numerico");
        if (!pEsProveedores) return {};
        Recordset rs;
        if (!BuscaEnTabla(QStringLiteral("ma_cuentas"), cuenta, QStringLiteral("CodigoOpcional"), &rs, 8)) return {};
        const QString medio = rs.Texto(QStringLiteral("MedioDePago"));
        if (!IgualTexto(medio, QStringLiteral("CH")) && !IgualTexto(medio, QStringLiteral("DB"))) return {};
        const QString banco = g->TextMatrix(fila, colmp::CodBanco).trimmed();
        const QString serie = g->TextMatrix(fila, colmp::Serie).trimmed();
        if (IgualTexto(rs.Texto(QStringLiteral("TipoVista")), QStringLiteral("BC"))) {
            if (!ValidaChequeraHabilitada(banco, serie, Utilidades::ValorDoble(t), true))
                return QStringLiteral("El Numero informado no es valido, verifique el control de Chequeras");
            if (ExisteChequeFirmado(ObtieneCuentaDeBanco(banco, true, false), serie + QLatin1Char('-') + t))
                return QStringLiteral("El Numero de Cheque ya se encuentra registrado");
            int enFila = 0;
            if (PagoCpteMPDuplicado(cuenta, banco, serie + t, enFila))
                return QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila ") + QString::number(enFila);
            return {};
        }
        Recordset cheque;
        if (!BuscaChequeEnCartera(banco, serie + QLatin1Char('-') + t, cheque, Currency{}))
            return QStringLiteral("El Cheque Informado es Inexistente!!");
        AgregaCheque(banco, serie + QLatin1Char('-') + t);
        return {};
    }
    // Serie, bank and due date: accepted as typed here.
    return {};
}

void FrmMvVentasTotales::AgregaCheque(const QString& Banco, const QString& Cheque) {
    // Stand-in until the portfolio copy is built: the duplicate check of the cheque entry.
    FlexGrid* g = MSFlexGrid2;
    int enFila = 0;
    const QString serieNumero = QString(Cheque).remove(QLatin1Char('-'));
    if (PagoCpteMPDuplicado(g->TextMatrix(g->Row(), colmp::Cuenta), Banco, serieNumero, enFila)) {
        dlg::MsgBox(QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila ") + QString::number(enFila));
        g->SetTextMatrix(enFila, colmp::Cuenta, QString());
    }
}

void FrmMvVentasTotales::cmdConsultar() {
    // Stand-in: the lookups by the editor's tag come with the payment-grid editing.
}

void FrmMvVentasTotales::RecalculaPercepcion(bool) {
    // Stand-in: the perceptions keep the amounts the totals object handed in.
}
