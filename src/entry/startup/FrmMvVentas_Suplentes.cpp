// Members of the entry window that belong to its header and line halves, each the least that
// start-up and the empty document rely on (header entry, type list, currency, action bar,
// keys), plus the header boxes by data field. Calls of the parts still to come are logged.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/Suplentes.h"
#include "entry/validation/VentanaDeFrm.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/puertos/Consultas.h"
#include "sesion/BarraEstado.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/formstate/ModParametrosForm.h"
#include "ui/textbox/Dll_Texto.h"

namespace {
const QString kArchivoIni = QStringLiteral("TQ417mx.INI");
QString Logico(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
bool Es(const QString& a, const char* b) { return IgualTexto(a, QString::fromLatin1(b)); }

// A grid line: a data row whose first column is not blank.
bool TieneLineas(FlexGrid* g) {
    for (int fila = 1; fila < g->Rows(); ++fila)
        if (!g->TextMatrix(fila, 0).trimmed().isEmpty()) return true;
    return false;
}
}  // namespace

// ---- header boxes ----

const controles::ArregloDeControles& FrmMvVentas::Txtfields() {
    // The array is fixed once the window is built.
    if (arregloTxtfields_.Cantidad() != txtfields.size()) {
        QList<QWidget*> w;
        for (QLineEdit* c : txtfields) w << c;
        arregloTxtfields_ = controles::ArregloDeControles::DeElementos(w);
    }
    return arregloTxtfields_;
}

QLineEdit* FrmMvVentas::Caja(const QString& campo) {
    const int i = gTexto().ClsID(campo, Txtfields(), false);
    // No box bound to the field: the control array has no such element.
    if (i < 0) throw vb::ErrorVB(340, QStringLiteral("El elemento de la matriz de controles no existe: ") + campo);
    return txtfields[i];
}

QString FrmMvVentas::TextoCaja(const QString& campo) { return Caja(campo)->text(); }
void FrmMvVentas::FijaCaja(const QString& campo, const QString& texto) { Caja(campo)->setText(texto); }

QString FrmMvVentas::CaptionDeEntrada(const QString& entrada) {
    if (entrada.size() < 4) vb::err::Lanza(vb::err::kArgumentoNoValido);
    return entrada.left(entrada.size() - 4);
}

QString FrmMvVentas::CodigoDeEntrada(const QString& entrada) { return entrada.right(4).trimmed(); }

QAction* FrmMvVentas::Boton(QToolBar* barra, int boton) const {
    const QList<QAction*> a = barra->actions();
    if (boton < 1 || boton > a.size()) throw vb::ErrorVB(35600, QStringLiteral("Index out of bounds"));
    return a[boton - 1];
}

int FrmMvVentas::ValorBoton(QToolBar* barra, int boton) const { return Boton(barra, boton)->isChecked() ? 1 : 0; }
void FrmMvVentas::FijaValorBoton(QToolBar* barra, int boton, int valor) { Boton(barra, boton)->setChecked(valor == 1); }

// ---- document type ----

QString FrmMvVentas::FNTC() {
    mFacturaAnticipo = false;
    mRemitoTR = false;
    esElectronica = false;
    const QString codigo = CodigoDeEntrada(CmbTC->currentText()).toUpper();
    if (codigo == u"EFC") return QStringLiteral("FC");
    if (codigo == u"ENC") return QStringLiteral("NC");
    if (codigo == u"END") return QStringLiteral("ND");
    if (codigo == u"FC-A") mFacturaAnticipo = true;
    if (codigo == u"RM-O") {
        mRemitoTR = true;
        mSoloRemitos = true;
    }
    if (codigo == u"FC-C" || codigo == u"FC-R" || codigo == u"FC-A") return QStringLiteral("FC");
    if (codigo == u"RM-F" || codigo == u"RM-C" || codigo == u"RM-T" || codigo == u"RM-O") return QStringLiteral("RM");
    if (codigo == u"FP-C") return QStringLiteral("FP");
    return CodigoDeEntrada(CmbTC->currentText());
}

void FrmMvVentas::DetalleAplicacion() {
    const QString tc = FNTC();
    const bool asociado = Utilidades::EstaEnLista(tc, {QStringLiteral("FC"), QStringLiteral("FP"), QStringLiteral("TK"),
                                                       QStringLiteral("TKFC")});
    lblAplicacion->setText(asociado ? QStringLiteral("Cpte Asoc.") : QStringLiteral("Aplicacion"));
    Boton(TBPedidos, 1)->setEnabled(IgualTexto(tc, QStringLiteral("NP")));
    LblDestinoDefault->setText(QStringLiteral("Destino: "));
    const QString& modo = gParametroAdicional;
    if (!Es(modo.left(18), "DebitosProveedores") && !Es(modo.left(19), "EDebitosProveedores") &&
        !Es(modo.left(21), "DevolucionProveedores")) {
        mDebitosProveedores = Es(CaptionDeEntrada(CmbTC->currentText()).trimmed(), "Factura por Cuenta y Orden") &&
                              Es(tc, "FC");
        mTablaCuentas = mDebitosProveedores ? QStringLiteral("VT_Proveedores") : QStringLiteral("VT_ClientesVs");
        mTablaMotivos = mDebitosProveedores ? QStringLiteral("V_TA_MotivoCpra") : QStringLiteral("V_TA_MotivoVta");
        mCompraVenta = mDebitosProveedores ? QStringLiteral("C") : QStringLiteral("V");
    }
    if (!mProcesoInterno) AsignarNumeroComprobante(false);
}

void FrmMvVentas::CmbTC_Click() {
    if (CmbTC->currentIndex() < 0) return;
    UtilKov1->setConsultaEnabled(false);
    mNumeroElectronicoConsultado = false;
    DetalleAplicacion();
    FijaValorBoton(TbarImp, 1,
                   static_cast<int>(vb::Val(ArchivoIni::LeeValorIni(kArchivoIni, SeccionImpresion(), FNTC()))) == 1);
    const QString caption = CaptionDeEntrada(CmbTC->currentText()).trimmed().toUpper();
    setWindowTitle(QStringLiteral("Carga de Comprobantes") + QString(25, QLatin1Char(' ')) + caption);
    if (mModificacionFacturas)
        setWindowTitle(QStringLiteral("MODIFICACION de Comprobantes") + QString(25, QLatin1Char(' ')) + caption);
    DetalleOn(false);
}

void FrmMvVentas::CmbTC_KeyDown(int& KeyCode, int Shift) {
    suplentes::Anota(QStringLiteral("CmbTC_KeyDown"), {QString::number(KeyCode), QString::number(Shift)});
    if (KeyCode == 13) gTexto().ClsKeyDown(KeyCode);
}

int FrmMvVentas::ObtieneIndexTC(const QString& TcDefault) {
    for (int i = 0; i < CmbTC->count(); ++i)
        if (IgualTexto(CmbTC->itemText(i).right(4).toUpper().trimmed(), TcDefault.trimmed())) return i;
    return 0;
}

// ---- users ----

bool FrmMvVentas::UsuarioModificaListaPrecios(const QString& Nombre) {
    const QVariant v = gDB().DatosTabla(QStringLiteral("TA_USUARIOS"), Nombre, QStringLiteral("MODIFICALISTAPRECIOS"),
                                        QStringLiteral("NOMBRE"));
    return vb::Val(v.toString()) != 0;
}

bool FrmMvVentas::UsuarioModificaCondicionVenta(const QString& Nombre) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE=") + db.SQLValue(Nombre);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    bool r = true;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        const QVariant v = rs.Campo(QStringLiteral("CONDICIONVENTA"));
        if (!v.isNull()) r = vb::Val(v.toString()) != 0;
    }
    db.CierraRecordset(rs);
    return r;
}

void FrmMvVentas::DatosUsuario() {
    gDB().gUsuario = gUsuarioLogeado;
    mVModificaPrecio = mVCantidadNegativa = mVDescuentos = mVRecargos = false;
    MuestraBarraEstado(sbStatusBar, QString());
    suplentes::Anota(QStringLiteral("DatosUsuario"), {gUsuarioLogeado});
}

// ---- start-up helpers of the second half ----

bool FrmMvVentas::ProcesaParametroAdicional() {
    gCargaDesdeFormPedido = false;
    suplentes::Anota(QStringLiteral("ProcesaParametroAdicional"), {gParametroAdicional});
    return false;
}

void FrmMvVentas::ConfiguraPuntoVentaTPV() { suplentes::Anota(QStringLiteral("ConfiguraPuntoVentaTPV"), {}); }

void FrmMvVentas::CargarDescUnegocio(const QString& Pdv, QString& resultado) {
    LblDescPDV->setText(QStringLiteral("..."));
    if (Pdv.trimmed().isEmpty()) return;
    const QString tc = FNTC();
    QString letra = TextoCaja(QStringLiteral("LETRA")).trimmed().toUpper();
    if (letra.isEmpty()) {
        if (Utilidades::EstaEnLista(tc, {QStringLiteral("FC"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("TKFC")}))
            letra = QStringLiteral("A");
        else if (IgualTexto(tc, QStringLiteral("TK"))) letra = QStringLiteral("X");
    }
    // The letter names a column: only a single letter may reach the statement.
    if (letra.size() != 1 || !letra[0].isLetter() || letra[0].unicode() > 'Z') return;
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT Unegocio FROM V_TA_CPTE WHERE CODIGO=") + db.SQLValue(tc) + QStringLiteral(" AND ") +
                  letra + QStringLiteral("_SUC_DEFAULT=") + db.SQLValue(Pdv);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        const QString unidad = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Unegocio")));
        resultado = db.DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("Descripcion")).toString();
        LblDescPDV->setText(resultado);
        AsignarNumeroComprobante(true);
    }
    db.CierraRecordset(rs);
}

void FrmMvVentas::TbarImp_ButtonClick(int boton) {
    if (boton == 1)
        ArchivoIni::GrabaValorIni(kArchivoIni, SeccionImpresion(), FNTC(),
                                  ValorBoton(TbarImp, 1) == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    if (boton == 4) {
        suplentes::Anota(QStringLiteral("Frm_LoginV"), {});
        DatosUsuario();
    }
}

void FrmMvVentas::TbrCargaCpte_ButtonClick(int boton) {
    suplentes::Anota(QStringLiteral("TbrCargaCpte_ButtonClick"), {QString::number(boton)});
}

void FrmMvVentas::AsignaDatosEncabezadoCpte(const QStringList& campos, const QStringList& valores) {
    suplentes::Anota(QStringLiteral("AsignaDatosEncabezadoCpte"), campos);
    for (int i = 0; i < campos.size() && i < valores.size(); ++i) {
        const int indice = gTexto().ClsID(campos[i], Txtfields(), false);
        if (indice >= 0) txtfields[indice]->setText(valores[i]);
    }
}

void FrmMvVentas::TotalizarDetalleArticulos(bool Calcular, int ClasePrecio, const QString& IdLista) {
    suplentes::Anota(QStringLiteral("TotalizarDetalleArticulos"), {Logico(Calcular), QString::number(ClasePrecio), IdLista});
}

void FrmMvVentas::AsignarNumeroComprobante(bool Reasignar) {
    suplentes::Anota(QStringLiteral("AsignarNumeroComprobante"), {Logico(Reasignar)});
    VentanaDeFrm ventana(*this);
    ventana.AsignarNumeroComprobanteDeVentana(Reasignar);
}

void FrmMvVentas::AbrirRecordset(const QString& LTablaActiva) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT TOP 1 * FROM ") + LTablaActiva;
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    db.CierraRecordset(rs);
}

void FrmMvVentas::ObtieneTabIndex(bool Leer) { suplentes::Anota(QStringLiteral("ObtieneTabIndex"), {Logico(Leer)}); }

void FrmMvVentas::GuardaAnchoColumnasArticulos() {
    QString anchos;
    for (int c = 0; c < MSFlexGrid2->Cols(); ++c) anchos += QString::number(MSFlexGrid2->ColWidth(c)) + QLatin1Char('|');
    const QString clave = QStringLiteral("CFG_GridArt_") + gUsuarioLogeado;
    // Unchanged widths are not written again at every new document.
    if (MSFlexGrid2->Cols() > 0 && Cfg(clave) != anchos) GrabaDfg(clave, anchos);
}

void FrmMvVentas::CargaAnchoColumnasArticulos() {
    const QStringList anchos = Cfg(QStringLiteral("CFG_GridArt_") + gUsuarioLogeado).split(QLatin1Char('|'));
    for (int c = 0; c < MSFlexGrid2->Cols() && c < anchos.size(); ++c) {
        if (anchos[c].trimmed().isEmpty() || MSFlexGrid2->ColWidth(c) == 0) continue;
        MSFlexGrid2->SetColWidth(c, static_cast<int>(vb::Val(anchos[c])));
    }
}

// ---- header entry and line entry ----

void FrmMvVentas::DetalleOn(bool Off) {
    if (Off) {
        UtilKov1->FijaBotonEnabled(QStringLiteral("Planilla"), true);
        for (QLineEdit* c : txtfields) c->setEnabled(!mEncabezadoBloqueado);
        UtilKov1->setNuevoEnabled(false);
        UtilKov1->setCancelarEnabled(true);
        UtilKov1->FijaBotonEnabled(QStringLiteral("Borrar"), false);
        UtilKov1->setGrabarEnabled(true);
        UtilKov1->setCerrarEnabled(false);
        for (const char* campo : {"Fecha", "IDCOND_CPRA_VTA", "Nombre", "DOMICILIO", "IDPROVINCIA", "CODIGOPOSTAL",
                                  "LOCALIDAD", "TELEFONO", "CONDICIONIVA", "DOCUMENTONUMERO"})
            Caja(QString::fromLatin1(campo))->setEnabled(true);
    } else {
        for (QLineEdit* c : txtfields) c->setEnabled(false);
        FrmEnc->setEnabled(true);
        Caja(QStringLiteral("CUENTA"))->setEnabled(true);
        UtilKov1->setNuevoEnabled(true);
        UtilKov1->FijaBotonEnabled(QStringLiteral("Borrar"), false);
        UtilKov1->setGrabarEnabled(false);
        UtilKov1->setCancelarEnabled(false);
        UtilKov1->setCerrarEnabled(true);
    }
    if (!mComodato) CmbTC->setEnabled(true);
    TbrCargaCpte->setEnabled(Off);
    TbarImp->setEnabled(Off);
    UtilKov1->FijaBotonEnabled(QStringLiteral("Reporte"), true);
    const QString tc = FNTC();
    for (const char* campo : {"AP_SUCURSAL", "AP_NUMERO", "AP_LETRA"})
        Caja(QString::fromLatin1(campo))->setEnabled(!Es(tc, "FC") && !mModificacionFacturas);
    TbrCargaCpte->setVisible(Utilidades::EstaEnLista(tc, {QStringLiteral("FC"), QStringLiteral("FP"), QStringLiteral("RM"),
                                                          QStringLiteral("TKFC"), QStringLiteral("NP")}));
    Boton(TbrCargaCpte, 5)->setVisible(false);
    Boton(TbrCargaCpte, 6)->setVisible(false);
    if (Es(tc, "RM")) {
        Boton(TbrCargaCpte, 2)->setVisible(false);
        Boton(TbrCargaCpte, 3)->setVisible(false);
    } else if (Es(tc, "FC")) {
        if (TextoCaja(QStringLiteral("CUENTA")).compare(mCuentaCtroDist, Qt::CaseInsensitive) == 0)
            Boton(TbrCargaCpte, 4)->setVisible(false);
        Boton(TbrCargaCpte, 5)->setVisible(true);
        Boton(TbrCargaCpte, 6)->setVisible(true);
    } else if (Es(tc, "NP")) {
        for (int b : {2, 3, 4}) Boton(TbrCargaCpte, b)->setVisible(false);
    } else {
        Boton(TbrCargaCpte, 3)->setVisible(true);
        Boton(TbrCargaCpte, 4)->setVisible(true);
    }
    if (mDebitosProveedores) {
        TbrCargaCpte->setVisible(true);
        TbrCargaCpte->setEnabled(true);
        Boton(TbrCargaCpte, 5)->setVisible(true);
        for (int b : {4, 3, 2, 1}) Boton(TbrCargaCpte, b)->setVisible(false);
    }
    FrmDetalle->setEnabled(Off);
    FrmObserv->setEnabled(Off);
    Caja(QStringLiteral("CONCEPTO"))->setEnabled(true);
    if (Es(tc, "NCFP") || Es(tc, "FP")) {
        for (QCheckBox* c : {ChkServiciosExentos, ChkInsumosExentos, ChkOtrosExentos}) c->setChecked(!mRobaIvaProforma);
    }
    if (mFacturaAnticipo) {
        TbrCargaCpte->setVisible(false);
        SSTab1->setTabVisible(0, false);
        SSTab1->setTabVisible(1, false);
        SSTab1->setTabVisible(2, true);
    } else {
        SSTab1->setTabVisible(0, mUsaServicios);
        SSTab1->setTabVisible(1, mUsaArticulos);
        SSTab1->setTabVisible(2, mUsaOtrosConceptos);
    }
    Caja(QStringLiteral("PorcRecargo"))->setEnabled(mVRecargos);
    Caja(QStringLiteral("CLASEPR"))->setEnabled(gVModificaCPrecio);
    Caja(QStringLiteral("IDLISTA"))->setEnabled(mDevolucionProveedores ? true : mModificaListaPrecios);
    Caja(QStringLiteral("IDCOND_CPRA_VTA"))->setEnabled(UsuarioModificaCondicionVenta(gDB().gUsuario));
}

// ---- field validation and lookup ----

bool FrmMvVentas::CampoValida(QLineEdit* Texto) {
    mHayError = false;
    if (!Texto) return true;
    VentanaDeFrm ventana(*this);
    const bool aceptado = ventana.Valida(Texto);
    mHayError = !aceptado;
    return aceptado;
}

void FrmMvVentas::txtfields_KeyDown(int Index, int& KeyCode, int Shift) {
    if (KeyCode != 13 || Index < 0 || Index >= txtfields.size()) return;
    if (CampoValida(txtfields[Index]) && !mHayError) gTexto().ClsKeyDown(KeyCode);
}

bool FrmMvVentas::cmdConsultar() {
    QLineEdit* caja = mCampoActual;
    if (!caja) return false;
    const QString tabla = controles::Tag(caja).isEmpty() ? controles::DataField(caja) : controles::Tag(caja);
    Consultas& c = gConsultas();
    c.ConsultaSearch(tabla, nullptr, QString(), QString(), QString(), QString(), false, QString());
    const QString valor = c.ValorDevuelto.toString();
    if (valor.isEmpty()) return false;
    caja->setText(valor);
    int enter = 13;
    txtfields_KeyDown(controles::Indice(caja), enter, 0);
    return true;
}

// ---- currency ----

void FrmMvVentas::CargaMonedaCotizacion() {
    mMoneda = QString::number(CmbMoneda->currentIndex() + 1);
    if (TieneLineas(MSFlexGrid1) || TieneLineas(MSFlexGrid2) || TieneLineas(MSFlexGrid3)) {
        if (!mMonedaAnterior.isEmpty() && mMonedaAnterior != mMoneda) {
            const int r = dlg::MsgBox(QStringLiteral("Al cambiar la moneda el sistema debe recalcular todos los precios, "
                                                     "esta seguro de continuar?"),
                                      dlg::vbQuestion + dlg::vbYesNo, QStringLiteral("Atencion!"));
            if (r != dlg::vbYes) {
                mMoneda = mMonedaAnterior;
                return;
            }
            mMonedaAnterior = mMoneda;
            TotalizarDetalleArticulos(!mProcesoInterno, vb::CInt(vb::Val(TextoCaja(QStringLiteral("CLASEPR")))),
                                      Utilidades::AjustaLargo(TextoCaja(QStringLiteral("IdLista")), 4));
        }
    } else {
        mMonedaAnterior = mMoneda;
    }
    if (LblDestinoDefault->text().left(28) == u"Destino: Controlador Fiscal:" && vb::Val(mMoneda) > 1)
        dlg::MsgBox(QStringLiteral("Los comprobantes fiscales no se pueden realizar en moneda extranjera, deberá elegir la "
                                   "moneda Pesos"),
                    dlg::vbInformation, QStringLiteral("Aviso al operador"));
    QString moneda = mMoneda;
    QString fecha = TextoCaja(QStringLiteral("fecha"));
    CmbMoneda->setToolTip(QStringLiteral("Imprime equivalencia en la moneda seleccionada, Cotización: ") +
                          vb::CStr(ObtieneCotizacion(moneda, fecha)));
    mMoneda = QString::number(CmbMoneda->currentIndex() + 1);
}

// ---- keys, placement, action bar, closing ----

void FrmMvVentas::Form_KeyDown(int& KeyCode, int Shift) {
    if (gTexto().ClsValidar(KeyCode) && Shift == 1) {
        KeyCode = 0;
        int tab = SSTab1->currentIndex();
        do {
            tab = (tab + 1) % SSTab1->count();
        } while (!SSTab1->isTabVisible(tab));
        SSTab1->setCurrentIndex(tab);
        FlexGrid* grillas[] = {MSFlexGrid1, MSFlexGrid2, MSFlexGrid3};
        QTableView* vistas[] = {VistaGrid1, VistaGrid2, VistaGrid3};
        if (tab < 3) {
            grillas[tab]->SetCol(0);
            grillas[tab]->SetRow(1);
            vistas[tab]->setFocus();
        }
        return;
    }
    // F6 to F9, F12 and F2 belong to menus, F11 (alone or with Shift) too; every other key goes
    // to the action bar.
    if (KeyCode == 117 || KeyCode == 118 || KeyCode == 119 || KeyCode == 120 || KeyCode == 123 || KeyCode == 113) return;
    if (KeyCode == 122 && (Shift == 0 || Shift == 1)) return;
    UtilKov1->KeyAnalisis(KeyCode);
}

void FrmMvVentas::Centrar(QWidget* pForm, QWidget* iForm) {
    const QScreen* pantalla = pForm->screen() ? pForm->screen() : QApplication::primaryScreen();
    const QRect r = pantalla->geometry();
    const int izquierda = static_cast<int>(std::lround(r.width() - pForm->width())) / 2 - iForm->width() / 2;
    const int arriba = (r.height() - pForm->height()) / 2;
    pForm->move(izquierda, arriba);
}

void FrmMvVentas::UtilKov1_click(const QString& bTag) {
    const QString t = bTag.toUpper();
    if (t == u"NUEVO") {
        Inicializa();
        mAlta = true;
    } else if (t == u"CANCELAR") {
        if (dlg::MsgBox(QStringLiteral("¿Realmente desea abandonar la carga de datos?"), dlg::vbQuestion + dlg::vbYesNo) !=
            dlg::vbYes)
            return;
        if (mCargaPorParametros) {
            pCancelar = true;
            hide();
            return;
        }
        Inicializa();
        AbrirRecordset(mTablaActiva);
    } else if (t == u"CERRAR") {
        if (gCargaDesdeFormPedido) Inicializa();
        close();
    } else if (t == u"CONSULTAR") {
        cmdConsultar();
    } else if (t == u"GRABAR") {
        suplentes::Anota(QStringLiteral("GRABAR"), {});
    }
}

void FrmMvVentas::Form_Unload(int& Cancel) {
    GrabaParametrosForm(this);
    if (mCargaPorParametros || gCargaDesdeFormPedido) {
        Cancel = 1;
    } else if (pLlamadaInterna) {
        pAceptar = true;
        Cancel = 1;
    }
}

void FrmMvVentas::closeEvent(QCloseEvent* evento) {
    int cancel = 0;
    Form_Unload(cancel);
    if (cancel) {
        // A caller still needs the window: hidden, not closed.
        evento->ignore();
        hide();
        return;
    }
    evento->accept();
}
