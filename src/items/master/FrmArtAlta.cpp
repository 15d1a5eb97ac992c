#include "items/master/FrmArtAlta.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/ManejaError.h"
#include "items/info/Rt_ImgThumbs.h"
#include "items/info/WSArticulos.h"
#include "items/master/CodigosMaestros.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "lookup/Def_QConsulta.h"
#include "routines/ModConsultas.h"
#include "routines/ModCuentas.h"
#include "routines/puertos/Consultas.h"
#include "routines/ModFormatos.h"
#include "routines/ModTablas.h"
#include "ui/appearance/ModEstilos.h"

namespace {
FrmArtAlta* gVentana = nullptr;

bool Igual(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
Currency Moneda(const QString& t) { return Utilidades::ValorMoneda(t); }
QString SeccionLimpiar() { return gMaquinaUsuario + QStringLiteral("LimpiarPantallaDeArticulos"); }
QString ArchivoOpciones() { return ArchivoIni::RutaArchivo(QStringLiteral("TQ417mx.INI")); }

struct DefCaja {
    int indice;
    const char* campo;
    const char* etiqueta;
    const char* tag;
    int largo;
};
// Index, data field, caption, lookup table, maximum length; in tab order.
const DefCaja kCajas[] = {
    {8, "Codigo", "Codigo de Barras", "V_MA_ARTICULOS", 25},
    {1, "Descripcion", "Descripción", "", 150},
    {9, "TasaIVA", "Alicuota de IVA......", "", 0},
    {7, "Costo", "Costo......................", "", 0},
    {10, "Utl_P1", "Utilidad", "", 0},
    {2, "Precio", "Precio de venta....", "", 0},
    {3, "IdUnidad", "Unidad Medida:", "V_ta_unidad", 4},
    {4, "IdRubro", "Rubro:", "v_ta_rubros", 4},
    {5, "IdTipo", "Marca", "v_ta_tipoArticulo", 4},
    {12, "CuentaProveedor", "Codigo Proveedor", "vt_proveedores", 15},
    {11, "CodigoArtProveedor", "Artículo Proveedor", " ", 25},
    {6, "IdFamilia", "Familia ( ** NO **)", "v_ta_familias", 4},
    {0, "IdArticulo", "Codigo :", "v_ma_articulos", 25},
    {13, "RutaImagen", "", " ", 150},
};
}  // namespace

FrmArtAlta& FrmArtAlta::Instancia() {
    if (!gVentana) gVentana = new FrmArtAlta;
    return *gVentana;
}
bool FrmArtAlta::Creada() { return gVentana != nullptr; }
void FrmArtAlta::Libera() {
    delete gVentana;
    gVentana = nullptr;
}

QString FrmArtAlta::ProgramaCompras() { return QStringLiteral("ZelquorCompras"); }
bool FrmArtAlta::EsProgramaCompras() {
    return identidad::NombreArchivoPrograma().compare(ProgramaCompras(), Qt::CaseInsensitive) == 0;
}

FrmArtAlta::FrmArtAlta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmArtAlta"));
    setWindowTitle(QStringLiteral("Articulos"));
    controles::FijaBorde(this, 3, controles::CajaControl::MenuSistema);
    Construye();
}

void FrmArtAlta::Construye() {
    txtfields.resize(14);
    TxtDesc.resize(4);
    lblDesc.resize(5);
    auto* raiz = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Articulo inexistente...! - Opcion Alta Directa por Codigo de Barra"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("background:#404040;color:white;font:bold 12pt;"));
    raiz->addWidget(Label1);
    auto* label3 = new QLabel(QStringLiteral("Pulse ESC para cerrar esta pantalla. "), this);
    raiz->addWidget(label3);
    auto* medio = new QHBoxLayout;
    raiz->addLayout(medio);
    auto* marco = new QGridLayout;
    medio->addLayout(marco, 3);
    auto* label2 = new QLabel(QStringLiteral(
                                  "Puede obtener los datos desde la base de codigos de barra (F7) o completar los datos y "
                                  "pulsar F2 para dar de alta el producto desde esta misma pantalla. El Rubro unidad y Marca "
                                  "pueden ser cambiados."),
                              this);
    label2->setWordWrap(true);
    label2->setMinimumHeight(label2->fontMetrics().height() * 3 + 6);
    marco->addWidget(label2, 0, 0, 1, 4);
    int fila = 1;
    const QHash<QString, int> descDe = {{QStringLiteral("IdRubro"), 0}, {QStringLiteral("IdTipo"), 1},
                                        {QStringLiteral("IdUnidad"), 2}, {QStringLiteral("IdFamilia"), 3}};
    const char* camposDesc[] = {"IdRubro", "idTipo", "IdUnidad", "idFamilia"};
    const char* tipsDesc[] = {"Ingrese la descripcion del rubro", "Ingrese la descripcion de la Marca",
                              "Ingrese la descripcion de la Unidad de Medida", ""};
    for (int i = 0; i < 4; ++i) {
        TxtDesc[i] = new QLineEdit(this);
        TxtDesc[i]->setObjectName(QStringLiteral("TxtDesc_%1").arg(i));
        controles::FijaDataField(TxtDesc[i], QString::fromLatin1(camposDesc[i]));
        controles::FijaTag(TxtDesc[i], QStringLiteral("Descripcion"));
        controles::FijaIndice(TxtDesc[i], i);
        TxtDesc[i]->setToolTip(QString::fromUtf8(tipsDesc[i]));
        lblDesc[i] = new QLabel(QStringLiteral("..."), this);
        lblDesc[i]->setObjectName(QStringLiteral("lblDesc_%1").arg(i));
        controles::FijaDataField(lblDesc[i], QString::fromLatin1(camposDesc[i]));
        controles::FijaTag(lblDesc[i], i == 2 ? QStringLiteral("descripcion") : QStringLiteral("Descripcion"));
        controles::FijaIndice(lblDesc[i], i);
        lblDesc[i]->hide();
    }
    TxtDesc[3]->hide();
    lblDesc[4] = new QLabel(QStringLiteral("..."), this);
    lblDesc[4]->setObjectName(QStringLiteral("lblDesc_4"));
    controles::FijaDataField(lblDesc[4], QStringLiteral("CuentaProveedor"));
    controles::FijaTag(lblDesc[4], QStringLiteral("RazonSocial"));
    controles::FijaIndice(lblDesc[4], 4);
    QList<QWidget*> orden;
    for (const DefCaja& d : kCajas) {
        auto* caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("txtfields_%1").arg(d.indice));
        controles::FijaDataField(caja, QString::fromLatin1(d.campo));
        controles::FijaTag(caja, QString::fromLatin1(d.tag));
        controles::FijaIndice(caja, d.indice);
        if (d.largo) caja->setMaxLength(d.largo);
        caja->installEventFilter(this);
        txtfields[d.indice] = caja;
        orden << caja;
        const QString campo = QString::fromLatin1(d.campo);
        if (campo == u"RutaImagen") {
            caja->hide();
            continue;
        }
        auto* etiqueta = new QLabel(QString::fromUtf8(d.etiqueta), this);
        if (campo == u"Codigo") {
            Label9 = etiqueta;
            Label9->setObjectName(QStringLiteral("Label9"));
        }
        if (campo == u"Utl_P1") lbUtilidad = etiqueta;
        marco->addWidget(etiqueta, fila, 0);
        marco->addWidget(caja, fila, 1, 1, campo == u"Descripcion" ? 3 : 1);
        if (descDe.contains(campo)) {
            marco->addWidget(TxtDesc[descDe[campo]], fila, 2, 1, 2);
            orden << TxtDesc[descDe[campo]];
        }
        if (campo == u"CuentaProveedor") marco->addWidget(lblDesc[4], fila, 2, 1, 2);
        if (campo == u"IdFamilia") {
            etiqueta->hide();
            caja->hide();
            caja->setEnabled(false);
        }
        if (campo == u"TasaIVA") {
            ChkFields.resize(2);
            ChkFields[0] = new QCheckBox(QStringLiteral("Exento de IVA"), this);
            ChkFields[1] = new QCheckBox(QStringLiteral("Producto para Balanza"), this);
            const char* camposChk[] = {"Exento", "Pesable"};
            for (int i = 0; i < 2; ++i) {
                ChkFields[i]->setObjectName(QStringLiteral("ChkFields_%1").arg(i));
                controles::FijaDataField(ChkFields[i], QString::fromLatin1(camposChk[i]));
                controles::FijaIndice(ChkFields[i], i);
                marco->addWidget(ChkFields[i], fila, 2 + i);
            }
        }
        if (campo == u"Precio") {
            lblPreciosIva = new QLabel(QStringLiteral("El precios de Venta informado incluye IVA"), this);
            lblPreciosIva->hide();
            marco->addWidget(lblPreciosIva, fila, 2, 1, 2);
        }
        if (campo == u"Codigo") {
            CmdMaestro = new QPushButton(QStringLiteral("[F7] Obtener de Base Maestra"), this);
            CmdMaestro->setObjectName(QStringLiteral("CmdMaestro"));
            marco->addWidget(CmdMaestro, fila, 2, 1, 2);
        }
        if (campo == u"CodigoArtProveedor") {
            LblLista = new QLabel(QStringLiteral("LISTA:"), this);
            LblLista->setObjectName(QStringLiteral("LblLista"));
            marco->addWidget(LblLista, fila, 2, 1, 2);
        }
        ++fila;
    }
    txtfields[1]->setStyleSheet(QStringLiteral("font-weight:bold;"));
    txtfields[2]->setStyleSheet(QStringLiteral("font-weight:bold;"));
    txtfields[11]->setToolTip(QStringLiteral("Este es el codigo de articulo que utiliza el proveedor"));
    LblProceso = new QLabel(QStringLiteral("..."), this);
    LblProceso->setObjectName(QStringLiteral("LblProceso"));
    LblProceso->setAutoFillBackground(true);
    marco->addWidget(LblProceso, fila, 0, 1, 4);

    auto* derecha = new QVBoxLayout;
    medio->addLayout(derecha, 1);
    lblMensaje = new QLabel(QStringLiteral("..."), this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    derecha->addWidget(lblMensaje);
    PicLogo = new QLabel(this);
    PicLogo->setObjectName(QStringLiteral("PicLogo"));
    PicLogo->setFixedSize(185, 169);
    PicLogo->setAlignment(Qt::AlignCenter);
    PicLogo->setFrameShape(QFrame::Box);
    derecha->addWidget(PicLogo);
    auto* botones = new QHBoxLayout;
    botones->setSpacing(2);
    CmdPegar = new QPushButton(QStringLiteral("PEGAR"), this);
    CmdPegar->setObjectName(QStringLiteral("CmdPegar"));
    CmdBuscar1 = new QPushButton(QStringLiteral("Buscar"), this);
    CmdBuscar1->setObjectName(QStringLiteral("CmdBuscar1"));
    CmdGoogle = new QPushButton(QStringLiteral("Google"), this);
    CmdGoogle->setObjectName(QStringLiteral("CmdGoogle"));
    CmdQuitar1 = new QPushButton(QStringLiteral("Quitar"), this);
    CmdQuitar1->setObjectName(QStringLiteral("CmdQuitar1"));
    for (QPushButton* b : {CmdPegar, CmdBuscar1, CmdGoogle, CmdQuitar1}) {
        b->setMinimumWidth(10);
        botones->addWidget(b);
    }
    derecha->addLayout(botones);
    ChkBaseMaestra = new QCheckBox(QStringLiteral("Buscar en Base Maestra"), this);
    ChkBuscarImagen = new QCheckBox(QStringLiteral("Descargar imagen "), this);
    ChkOrdenDP = new QCheckBox(QStringLiteral("Descripcion y precio"), this);
    ChkControlPrecios = new QCheckBox(QStringLiteral("Modo control de precio. "), this);
    ChkControlPrecios->setToolTip(QStringLiteral("solo pide codigo de barra"));
    ChkLimpiar = new QCheckBox(QStringLiteral("&Mantener valores al grabar"), this);
    ChkLimpiar->setChecked(true);
    for (QCheckBox* c : {ChkBaseMaestra, ChkBuscarImagen, ChkOrdenDP, ChkControlPrecios, ChkLimpiar}) derecha->addWidget(c);
    ChkBaseMaestra->setObjectName(QStringLiteral("ChkBaseMaestra"));
    ChkLimpiar->setObjectName(QStringLiteral("ChkLimpiar"));
    derecha->addStretch();

    auto* label5 = new QLabel(QStringLiteral("PRECIOS DE REFERENCIA"), this);
    label5->setStyleSheet(QStringLiteral("background:black;color:white;"));
    raiz->addWidget(label5);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Comencio"), QStringLiteral("Fecha"), QStringLiteral("Precio"),
                                QStringLiteral("Cantidad Disponible"), QStringLiteral("Disponible"), QStringLiteral(" URL")});
    const int anchos[] = {200, 96, 96, 96, 96, 166};
    for (int i = 0; i < 6; ++i) ListView1->setColumnWidth(i, anchos[i]);
    ListView1->setFixedHeight(113);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(ListView1);
    raiz->addWidget(new QLabel(QStringLiteral("<Haga doble click en un item para abrir la oferta>"), this));

    auto* comandos = new QHBoxLayout;
    CmdAlta = new QPushButton(QStringLiteral("[F2] Grabar"), this);
    CmdAlta->setObjectName(QStringLiteral("CmdAlta"));
    CmdCancelar = new QPushButton(QStringLiteral("[ESC] Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    // The lookup key's button, hidden as F5 serves it.
    CmdConsultar = new QPushButton(QStringLiteral("[F5] Consultar"), this);
    CmdConsultar->setObjectName(QStringLiteral("CmdConsultar"));
    CmdConsultar->hide();
    CmdConsultar->setFocusPolicy(Qt::NoFocus);
    comandos->addStretch();
    comandos->addWidget(CmdAlta);
    comandos->addWidget(CmdCancelar);
    raiz->insertLayout(0, comandos);
    CmdAlta->setFocusPolicy(Qt::NoFocus);
    CmdCancelar->setFocusPolicy(Qt::NoFocus);
    CmdMaestro->setFocusPolicy(Qt::NoFocus);

    for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
    // Enter belongs to the boxes: no button of the window answers it by default.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    connect(CmdAlta, &QPushButton::clicked, this, &FrmArtAlta::CmdAlta_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmArtAlta::cmdCancelar_Click);
    connect(CmdMaestro, &QPushButton::clicked, this, &FrmArtAlta::CmdMaestro_Click);
    connect(CmdBuscar1, &QPushButton::clicked, this, &FrmArtAlta::CmdBuscar1_Click);
    connect(CmdQuitar1, &QPushButton::clicked, this, &FrmArtAlta::CmdQuitar1_Click);
    connect(CmdPegar, &QPushButton::clicked, this, &FrmArtAlta::CmdPegar_Click);
    connect(CmdGoogle, &QPushButton::clicked, this, &FrmArtAlta::CmdGoogle_Click);
    connect(CmdConsultar, &QPushButton::clicked, this, &FrmArtAlta::Consultar);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
    // A double click beside the rows is one on the list too.
    ListView1->viewport()->installEventFilter(this);
    resize(741, 626);
}

// ---- finding controls by their bound column ----

QLineEdit* FrmArtAlta::Caja(const QString& campo) const {
    for (QLineEdit* c : txtfields)
        if (c && controles::DataField(c).compare(campo, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}
QLineEdit* FrmArtAlta::Desc(const QString& campo) const {
    for (QLineEdit* c : TxtDesc)
        if (controles::DataField(c).compare(campo, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}
QLabel* FrmArtAlta::Etiqueta(const QString& campo) const {
    for (QLabel* c : lblDesc)
        if (controles::DataField(c).compare(campo, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}
QCheckBox* FrmArtAlta::Marca(const QString& campo) const {
    for (QCheckBox* c : ChkFields)
        if (controles::DataField(c).compare(campo, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

// ---- load, unload, reset ----

void FrmArtAlta::Carga() {
    if (cargada_) return;
    cargada_ = true;
    Form_Load();
}

void FrmArtAlta::Form_Load() {
    Label1->setVisible(!DesdeConsulta);
    const QString limpiar = ArchivoIni::LeeValorIni(ArchivoOpciones(), SeccionLimpiar(), QStringLiteral("Valor"),
                                                    QStringLiteral("0"));
    ChkLimpiar->setChecked(limpiar.trimmed() == u"1");
    Inicializa();
    mRutaImagenes = Cfg(QStringLiteral("RutaImagenes")).trimmed();
    ChkBaseMaestra->setChecked(!Cfg(QStringLiteral("WSArticulos")).trimmed().isEmpty());
    const int ces = static_cast<int>(Cfg(QStringLiteral("TIPOEAN")).trimmed().count(QLatin1Char('C'), Qt::CaseInsensitive));
    mLargoCodigo = ces > 0 ? ces : 5;
    AplicaEstiloFormulario(this, true, -1);
}

void FrmArtAlta::Form_Unload() {
    ArchivoIni::GrabaValorIni(ArchivoOpciones(), SeccionLimpiar(), QStringLiteral("Valor"),
                              ChkLimpiar->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    cargada_ = false;
}

void FrmArtAlta::Inicializa() {
    ModoRetail = EsSI(Cfg(QStringLiteral("RETAIL")));
    if (!ChkLimpiar->isChecked()) {
        for (QLineEdit* c : txtfields) c->clear();
        for (QLabel* l : lblDesc) l->setText(QStringLiteral("..."));
    } else {
        Caja(QStringLiteral("IdArticulo"))->clear();
    }
    txtfields[8]->setFocus();
    txtfields[8]->selectAll();
    PicLogo->clear();
    imglogo = QPixmap();
    PrecioClase2ConIva = EsSI(Cfg(QStringLiteral("Clase2ConIva")));
    mPrecioConIva = EsSI(Cfg(QStringLiteral("MaestroArticuloConIva")));
    lblPreciosIva->setVisible(mPrecioConIva);
    if (ModoRetail) {
        Caja(QStringLiteral("Precio"))->setEnabled(true);
        Caja(QStringLiteral("Precio"))->setVisible(true);
        Caja(QStringLiteral("utl_p1"))->setVisible(true);
        lbUtilidad->setVisible(true);
        lblPreciosIva->setVisible(true);
    }
    pIdLista.clear();
    if (mTasaIvaDefecto == Currency{}) mTasaIvaDefecto = Moneda(Cfg(QStringLiteral("PIVA")));
    if (EsProgramaCompras()) {
        LblLista->setText(QStringLiteral("Lista: COMPRA"));
    } else {
        pIdLista = Cfg(QStringLiteral("Zodu_ListaPR"));
        const QString nombre = gDB().DatosTabla(QStringLiteral("V_MA_PRECIOSCAB"), Utilidades::AjustaLargo(pIdLista, 4),
                                                QStringLiteral("Nombre"), QStringLiteral("IdLista"))
                                   .toString();
        LblLista->setText(QStringLiteral("Lista: ") + pIdLista + u' ' + nombre);
    }
    Caja(QStringLiteral("TasaIva"))->setText(mTasaIvaDefecto.ToString());
    for (int i = 0; i < 3; ++i) TxtDesc[i]->clear();
    for (QCheckBox* c : ChkFields) c->setChecked(false);
    LblProceso->setStyleSheet(QStringLiteral("background:white;"));
    LblProceso->clear();
    mGrabando = false;
    mUltimoPrecio = mUltimoCosto = UtilidadCalculada = Currency{};
}

void FrmArtAlta::PonerCodigo() {
    Carga();
    Caja(QStringLiteral("Codigo"))->setText(CodArtNuevo.trimmed());
    CodArtNuevo.clear();
}

void FrmArtAlta::MuestraProceso(const QString& texto) {
    LblProceso->setText(texto);
    LblProceso->repaint();
}

// ---- filling from an existing article ----

void FrmArtAlta::AsignarDatos() {
    const QString clase = Cfg(QStringLiteral("ClasePrecioVenta"));
    ClasePrecioActiva = clase.trimmed().isEmpty() ? QStringLiteral("1") : clase;
    mArticuloExistente = true;
    for (QLineEdit* c : txtfields) {
        const QString campo = controles::DataField(c);
        if (mRsArticulo.TieneCampo(campo)) c->setText(Utilidades::ValorCampoTexto(mRsArticulo.Campo(campo)).trimmed());
    }
    txtfields[1]->setText(Utilidades::ValorCampoTexto(mRsArticulo.Campo(QStringLiteral("Descripcion"))));
    for (QCheckBox* c : ChkFields) {
        const QVariant v = mRsArticulo.Campo(controles::DataField(c));
        c->setChecked(!v.isNull() && v.toInt() != 0);
    }
    MuestraProceso(QStringLiteral("EL PRODUCTO YA EXISTE EN LA BASE DE DATOS"));
    CodArtNuevo = Caja(QStringLiteral("IdArticulo"))->text();
    pIdLista = Cfg(QStringLiteral("Zodu_ListaPR"));
    const QString columna = QStringLiteral("Precio") + ClasePrecioActiva.trimmed();
    if (!pIdLista.isEmpty()) {
        Recordset rs;
        QString sql = QStringLiteral("select precio") + ClasePrecioActiva.trimmed() +
                      QStringLiteral(" from v_ma_precios where tipolista = 'V' and idlista = ") + gDB().SQLValue(pIdLista) +
                      QStringLiteral(" and idarticulo = ") + gDB().SQLValue(Utilidades::AjustaLargo(CodArtNuevo, 25));
        gDB().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        if (!rs.Eof()) Caja(QStringLiteral("Precio"))->setText(Utilidades::ValorCampoTexto(rs.Campo(columna)).trimmed());
    } else if (mRsArticulo.TieneCampo(columna)) {
        Caja(QStringLiteral("Precio"))->setText(Utilidades::ValorCampoTexto(mRsArticulo.Campo(columna)).trimmed());
    }
    mTasaIvaDefecto = Moneda(Caja(QStringLiteral("TasaIva"))->text());
    if (mTasaIvaDefecto == Currency{}) mTasaIvaDefecto = Moneda(Cfg(QStringLiteral("PIVA")));
    Caja(QStringLiteral("TasaIva"))->setText(mTasaIvaDefecto.ToString());
    if (const auto p = Currency::DesdeTexto(Caja(QStringLiteral("Precio"))->text().trimmed())) mUltimoPrecio = *p;
    if (const auto c = Currency::DesdeTexto(Caja(QStringLiteral("Costo"))->text().trimmed())) mUltimoCosto = *c;
    CalculaPrecioUtilidadArticulo(QStringLiteral("Precio"), false);
    mCargados = PreciosEnPantalla();

    MuestraFotoArticulo();
    // The reference prices of its bar code (and, by the option box, the service's picture).
    ObtenerDescMaestra2025(Utilidades::ValorCampoTexto(mRsArticulo.Campo(QStringLiteral("codigobarra"))).trimmed(), false,
                           QString(), true);
}

void FrmArtAlta::MuestraFotoArticulo() {
    // A thumbnail when the row names a picture, else the full picture of the folder.
    const QString codigo = Utilidades::ValorCampoTexto(mRsArticulo.Campo(QStringLiteral("IdArticulo"))).trimmed();
    const QString carpeta = ResuelveRutaImagen(mRutaImagenes);
    const QString base = NombreArchivoSeguro(codigo);
    if (!Utilidades::ValorCampoTexto(mRsArticulo.Campo(QStringLiteral("RutaImagen"))).trimmed().isEmpty()) {
        for (const char* ext : {".bmp", ".jpg"}) {
            const QString r = carpeta + QStringLiteral("thumbs4/") + base + QString::fromLatin1(ext);
            if (!base.isEmpty() && QFileInfo::exists(r)) {
                AsignarFoto(r);
                return;
            }
        }
    } else {
        imglogo = QPixmap();
    }
    for (const char* ext : {".bmp", ".jpg"}) {
        const QString r = carpeta + base + QString::fromLatin1(ext);
        if (!base.isEmpty() && QFileInfo::exists(r)) {
            AsignarFoto(r);
            Caja(QStringLiteral("RutaImagen"))->setText(r);
            return;
        }
    }
    imglogo = QPixmap();
    PicLogo->clear();
}

void FrmArtAlta::AsignarFoto(const QString& Imagen) {
    if (!QFileInfo(Imagen).isFile()) {
        imglogoTip = QStringLiteral("No existe el archivo...");
        imglogo = QPixmap();
        PicLogo->clear();
        return;
    }
    const QImage leida = LeeImagen(Imagen);
    if (leida.isNull()) {
        dlg::MsgBox(QStringLiteral("No se puede leer la imagen ") + Imagen, dlg::vbCritical,
                    QStringLiteral("Aviso al operador!!!"));
        imglogo = QPixmap();
        return;
    }
    imglogo = QPixmap::fromImage(leida);
    Escalar_Imagen(imglogo, *PicLogo);
    imglogoTip = Imagen;
    PicLogo->setToolTip(Imagen);
}

void FrmArtAlta::VerRelacion() {
    for (QLabel* l : lblDesc) {
        const QString campo = controles::DataField(l).trimmed();
        for (QLineEdit* c : txtfields) {
            const QString tag = controles::Tag(c).trimmed();
            if (controles::DataField(c).trimmed().isEmpty() || tag.isEmpty() || Igual(tag, "FECHA")) continue;
            if (controles::DataField(c).trimmed().compare(campo, Qt::CaseInsensitive) != 0) continue;
            if (c->text().trimmed().isEmpty()) {
                l->setText(QStringLiteral("..."));
                continue;
            }
            QString clave = campo;
            if (Igual(clave, "CUENTAPROVEEDOR")) clave = QStringLiteral("CODIGO");
            QString d;
            if (Igual(tag, "VT_PROVEEDORES"))
                d = gDB().DatosTabla(QStringLiteral("MA_CUENTAS"), c->text().trimmed(), QStringLiteral("DESCRIPCION"), clave).toString();
            else
                d = gDB().DatosTabla(tag, c->text().trimmed(), controles::Tag(l), clave).toString();
            l->setText(d);
            l->setToolTip(d);
        }
    }
}

// ---- field validation ----

QString FrmArtAlta::ObtenerDescMaestra(const QString& codigo, bool& pError, QString& mensaje) {
    const auto estado = [&](const QString& texto, const char* fondo) {
        LblProceso->setStyleSheet(QStringLiteral("background:%1;").arg(QLatin1String(fondo)));
        MuestraProceso(texto);
    };
    if (!ChkBaseMaestra->isChecked()) {
        estado(QStringLiteral("Consultando Base Maestra DESACTIVADA..."), "yellow");
        return {};
    }
    estado(QStringLiteral("Consultando Base Maestra..."), "yellow");
    const QString direccion = Cfg(QStringLiteral("WSArticulos")).trimmed();
    if (direccion.isEmpty()) {
        MuestraProceso(QStringLiteral("NO ESTA CONFIGURADO EL WEB SERVICE DE ARTICULOS,  Vaya a Utilidades, Configuracion del "
                                      "Sistema, Solapa Articulos"));
        pError = false;
        return {};
    }
    if (codigo.trimmed().isEmpty()) {
        mensaje = QStringLiteral("Debe informar el codigo.");
        dlg::MsgBox(QStringLiteral("Debe informar el numero de Codigo de Barras"), dlg::vbCritical | dlg::vbOKOnly,
                    QStringLiteral("Aviso al Operador"));
        pError = true;
        return {};
    }
    LblProceso->setText(QStringLiteral("NO SE PUDO CONECTAR AL WEB SERVICE DE ARTICULOS"));
    ws_articulos::DatosArticulo d;
    for (;;) {
        d = ws_articulos::Consulta(direccion, codigo);
        if (d.resultado != ws_articulos::DatosArticulo::Resultado::NoJson &&
            d.resultado != ws_articulos::DatosArticulo::Resultado::Fallida)
            break;
        const int r = ManejaError(ErrorPrograma{13, d.error, QStringLiteral("FrmArtAlta")}, 18,
                                  QStringLiteral("ObtenerDescMaestra"));
        if (r != dlg::vbRetry) return {};
    }
    const QString noExiste = QStringLiteral("Actualmente el codigo informado no existe en la base maestra");
    auto noEsta = [&] {
        pError = true;
        mensaje = noExiste;
        estado(mensaje, "white");
        return QString();
    };
    switch (d.resultado) {
        case ws_articulos::DatosArticulo::Resultado::SinConexion:
            return ObtenerDescMaestra2025(codigo, false, QString(), false);
        case ws_articulos::DatosArticulo::Resultado::Vacia:
            return noEsta();
        default: break;
    }
    if (d.descripcion.trimmed().isEmpty()) {
        ObtenerDescMaestra2025(codigo, false, QString(), false);
        return noEsta();
    }
    const QString rubro = ElCodigo(QStringLiteral("v_ta_rubros"), d.descRubro);
    const QString marca = ElCodigo(QStringLiteral("V_TA_TipoArticulo"), d.descMarca);
    const QString unidad = ElCodigo(QStringLiteral("v_ta_unidad"), d.descUnidad);
    Caja(QStringLiteral("idRubro"))->setText(rubro);
    Caja(QStringLiteral("idTipo"))->setText(marca);
    Caja(QStringLiteral("idUnidad"))->setText(unidad);
    Etiqueta(QStringLiteral("idRubro"))->setText(d.descRubro);
    Etiqueta(QStringLiteral("idTipo"))->setText(d.descMarca);
    Etiqueta(QStringLiteral("idUnidad"))->setText(d.descUnidad);
    Desc(QStringLiteral("idRubro"))->setText(d.descRubro);
    Desc(QStringLiteral("idTipo"))->setText(d.descMarca);
    Desc(QStringLiteral("idUnidad"))->setText(d.descUnidad);
    estado(QStringLiteral("Encontrado..."), "lime");
    ObtenerDescMaestra2025(codigo, false, QString(), true);
    return d.descripcion;
}

void FrmArtAlta::CampoValida(QLineEdit* Texto) {
    mHayError = false;
    if (!Texto) return;
    const QString valor = Texto->text();
    const QString campo = controles::DataField(Texto);
    QString mensaje;
    auto refusa = [&](const QString& m) {
        mHayError = true;
        mensaje = m;
    };
    if (Igual(campo, "Descripcion")) {
        Texto->setText(valor);
    } else if (Igual(campo, "Codigo")) {
        if (valor.trimmed().isEmpty()) {
            mArticuloNuevo = true;
            mArticuloExistente = false;
        } else if (gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), Utilidades::AjustaLargo(valor.trimmed(), 25),
                                       QStringLiteral("codigobarra"), &mRsArticulo, 8)) {
            AsignarDatos();
            VerRelacion();
            for (int i = 0; i < 3; ++i) TxtDesc[i]->setText(lblDesc[i]->text() == u"..." ? QString() : lblDesc[i]->text());
            mArticuloNuevo = false;
            mArticuloExistente = true;
        } else {
            bool pError = false;
            QString mensaje;
            const QString desc = ObtenerDescMaestra(valor, pError, mensaje);
            if (!ChkLimpiar->isChecked()) {
                txtfields[1]->setText(desc);
            } else if (!desc.isEmpty()) {
                txtfields[1]->setText(desc);
            } else {
                Caja(QStringLiteral("IdArticulo"))->clear();
                dlg::MsgBox(QStringLiteral("El producto no existe, complete la descripcion para darlo de alta!"),
                            dlg::vbInformation | dlg::vbOKOnly, QStringLiteral("Atenciòn"));
            }
            mArticuloNuevo = true;
            mArticuloExistente = false;
        }
        if (PicLogo->pixmap().isNull() && ChkBuscarImagen->isChecked()) DescargarImagen();
        Caja(QStringLiteral("Precio"))->setFocus();
    } else if (Igual(campo, "Utl_P1")) {
        if (!mGrabando) CalculaPrecioUtilidadArticulo(campo, true);
    } else if (Igual(campo, "TasaIVA")) {
        const Currency v = Moneda(valor);
        if (!valor.trimmed().isEmpty() && v != Currency{}) {
            if (v < Currency{} || v > Currency::DesdeEntero(100))
                refusa(QStringLiteral("Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"));
            else if (!EsAlicuotaIVAValida(static_cast<float>(v.ToDouble())))
                refusa(QStringLiteral("Alicuota de IVA no habilitada en configuración"));
        }
    } else if (Igual(campo, "Costo") || Igual(campo, "Precio")) {
        const bool costo = Igual(campo, "Costo");
        if (valor.size() > 10)
            refusa(costo ? QStringLiteral("Verifique el campo COSTO, limite 10 caracteres")
                         : QStringLiteral("Verifique el campo precio, limite 10 caracteres"));
        if (!mGrabando) {
            Currency& ultimo = costo ? mUltimoCosto : mUltimoPrecio;
            if (Moneda(valor) != ultimo) CalculaPrecioUtilidadArticulo(campo, false);
            ultimo = Moneda(valor);
        }
    } else if (Igual(campo, "IdUnidad") || Igual(campo, "IdTipo") || Igual(campo, "IdRubro")) {
        const QString tabla = Igual(campo, "IdUnidad") ? QStringLiteral("v_ta_unidad")
                              : Igual(campo, "IdTipo") ? QStringLiteral("v_ta_tipoarticulo")
                                                       : QStringLiteral("v_ta_rubros");
        QLabel* l = Etiqueta(campo);
        QLineEdit* d = Desc(campo);
        if (gDB().ExisteEnTabla(tabla, valor, campo, &mRsTabla, 8)) {
            const QString desc = Utilidades::ValorCampoTexto(mRsTabla.Campo(QStringLiteral("Descripcion")));
            if (l) l->setText(desc);
            if (d) d->setText(desc);
        } else if (d) {
            d->setFocus();
        }
        if (Igual(campo, "IdRubro") && !valor.trimmed().isEmpty()) {
            Recordset rs;
            QString sql = QStringLiteral("select * from v_ta_rubros where idrubro = ") +
                          gDB().SQLValue(Utilidades::AjustaLargo(valor.trimmed(), 4));
            gDB().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
            if (!rs.Eof()) Marca(QStringLiteral("Pesable"))->setChecked(rs.Campo(QStringLiteral("pesable")).toInt() != 0);
        }
    } else if (Igual(campo, "CuentaProveedor")) {
        if (!valor.trimmed().isEmpty()) {
            QString codigo = valor;
            Recordset rs;
            bool opcional = false;
            if (!ExisteCuenta(codigo, &rs, true, opcional)) {
                refusa(QStringLiteral("El Codigo Ingresado es inexistente!!!"));
            } else {
                Texto->setText(codigo);
                const QString vista = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("TipoVista"))).trimmed();
                if (!Igual(vista, "PR") && !Igual(vista, "CL")) {
                    refusa(QStringLiteral("El Codigo Ingresado no Corresponde a un Proveedor "));
                } else {
                    VerRelacion();
                    Texto->setText(codigo);
                    EnfocaProveedor();
                }
            }
        }
    } else if (Igual(campo, "CodigoArtProveedor")) {
        if (!valor.trimmed().isEmpty()) {
            Recordset rs;
            QString sql = QStringLiteral("select idarticulo from v_ma_articulos where cuentaproveedor= ") +
                          gDB().SQLValue(Caja(QStringLiteral("CuentaProveedor"))->text()) +
                          QStringLiteral(" and codigoartproveedor=") +
                          gDB().SQLValue(Utilidades::AjustaLargo(valor.trimmed(), 25));
            gDB().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
            if (!rs.Eof() && !mArticuloExistente)
                dlg::MsgBox(QStringLiteral("El Codigo Ingresado para ese proveedor ya existe!!!\r\nEs solo un aviso, puede continuar"),
                            dlg::vbInformation | dlg::vbOKOnly, QStringLiteral("Atencion"));
        }
    }
    if (mHayError) dlg::MsgBox(mensaje, dlg::vbCritical | dlg::vbOKOnly, QStringLiteral("Aviso al operador..."));
}

void FrmArtAlta::EnfocaProveedor() {
    if (QLineEdit* proveedor = Caja(QStringLiteral("cuentaproveedor"))) proveedor->setFocus();
}

// ---- cost, margin and price ----

void FrmArtAlta::CalculaPrecioUtilidadArticulo(QString Campo, bool PorUtilidad) {
    if (Igual(Campo, "UTL_P1")) Campo = QStringLiteral("Precio");
    const Currency costo = Moneda(Caja(QStringLiteral("Costo"))->text());
    const Currency precio = Moneda(Caja(QStringLiteral("Precio"))->text());
    Currency tasa = Moneda(Caja(QStringLiteral("TasaIVA"))->text());
    if (tasa == Currency{}) tasa = Moneda(Cfg(QStringLiteral("PIVA")));
    QCheckBox* exento = Marca(QStringLiteral("Exento"));
    const bool conIva = mPrecioConIva && !(exento && exento->isChecked());
    auto precioDesdeMargen = [&] {
        const Currency margen = Moneda(Caja(QStringLiteral("Utl_P1"))->text());
        if (margen <= Currency{}) return;
        Currency p = costo + Currency::DesdeDouble((costo * margen).ToDouble() / 100.0);
        if (conIva) p = Currency::DesdeDouble((tasa.ToDouble() / 100.0 + 1.0) * p.ToDouble());
        Caja(QStringLiteral("Precio"))->setText(FmtMoneda(p, -1, false));
        mUltimoPrecio = p;
    };
    if (PorUtilidad || Igual(Campo, "Costo")) {
        precioDesdeMargen();
        return;
    }
    if (!Igual(Campo, "Precio")) return;
    const Currency base = conIva ? Currency::DesdeDouble(precio.ToDouble() / (tasa.ToDouble() / 100.0 + 1.0)) : precio;
    Currency margen;
    if (costo != Currency{})
        margen = Currency::DesdeDouble((Currency::DesdeEntero(100) * base).ToDouble() / costo.ToDouble() - 100.0);
    margen = Moneda(FmtMoneda(margen, -1, false));
    UtilidadCalculada = margen;
    Caja(QStringLiteral("utl_p1"))->setText(costo < base && costo != Currency{} ? vb::CStr(margen) : QStringLiteral("0"));
}

// ---- commands and keys ----

void FrmArtAlta::CmdAlta_Click() {
    Carga();
    // The focused field is validated first: a refused value saves nothing.
    if (auto* enfocada = qobject_cast<QLineEdit*>(focusWidget()); enfocada && txtfields.contains(enfocada)) {
        CampoValida(enfocada);
        if (mHayError) return;
    }
    pAceptar = true;
    mGrabando = true;
    mHayError = false;
    bool grabado = false;
    if (!txtfields[1]->text().trimmed().isEmpty()) {
        AltaArticulos();
        grabado = !mHayError;
        if (grabado) {
            Inicializa();
            LblProceso->setStyleSheet(QStringLiteral("background:white;"));
            LblProceso->setText(QStringLiteral("Se ha grabado correctamente el articulo ") + CodArtNuevo);
        }
    }
    // The caller gets the article just saved; with nothing saved, no code.
    CodArtNuevo = grabado ? CodArtNuevo.trimmed() : QString();
    mGrabando = false;
    if (!DesdeConsulta) hide();
}

void FrmArtAlta::cmdCancelar_Click() {
    pAceptar = false;
    hide();
    Form_Unload();
}

void FrmArtAlta::CmdMaestro_Click() {
    Carga();
    const QString codigo = txtfields[8]->text();
    Inicializa();
    txtfields[8]->setText(codigo);
    CampoValida(txtfields[8]);
}

void FrmArtAlta::CmdBuscar1_Click() {
    const dlg::ResultadoArchivo r =
        dlg::AbrirArchivo(QStringLiteral("Buscar Archivos"), QStringLiteral("Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico"));
    if (r.cancelado || r.nombre.trimmed().isEmpty()) return;
    Caja(QStringLiteral("RutaImagen"))->setText(r.nombre.trimmed());
    AsignarFoto(r.nombre.trimmed());
}

void FrmArtAlta::CmdQuitar1_Click() {
    imglogo = QPixmap();
    PicLogo->clear();
    Caja(QStringLiteral("RutaImagen"))->clear();
}

void FrmArtAlta::Consultar() {
    Carga();
    QLineEdit* caja = txtfields.value(mCampoActual);
    if (!caja) return;
    // A blank Tag (the supplier's article code, the picture path) has no lookup.
    QString tabla = controles::Tag(caja).trimmed();
    if (tabla.isEmpty()) return;
    QString valor;
    bool buscado = false;
    if (Igual(tabla, "V_MA_ARTICULOS")) {
        QString tipo = QStringLiteral("V_MA_Articulos"), texto, resultado, condicion, v1, v2, v3;
        SubConsultaLike(tipo, texto, resultado, 0, false, condicion, v1, v2, v3);
        valor = gConsultas().ValorDevuelto.toString().trimmed();
        if (valor.isEmpty()) valor = resultado.trimmed();
        buscado = true;
        if (!valor.isEmpty() && gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), Utilidades::AjustaLargo(valor, 25),
                                                    QStringLiteral("IDARTICULO"), &mRsArticulo, 8, QString(), true)) {
            const QString barra = Utilidades::ValorCampoTexto(mRsArticulo.Campo(QStringLiteral("codigobarra")));
            txtfields[8]->setText(barra);
            AsignarDatos();
            VerRelacion();
            for (int i = 0; i < 3; ++i) TxtDesc[i]->setText(lblDesc[i]->text() == u"..." ? QString() : lblDesc[i]->text());
            mArticuloNuevo = false;
            mArticuloExistente = true;
            caja->setText(barra.trimmed());
            return;
        }
    }
    if (!buscado) {
        QString mostrar, extra, condicion;
        ConsultaPorTabla(tabla, mostrar, valor, extra, true, condicion);
    }
    valor = valor.trimmed();
    if (valor.isEmpty()) return;
    caja->setText(valor);
    caja->setFocus();
    // As if typed and accepted: validated, then the focus moves on.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(caja, &enter);
}

void FrmArtAlta::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_F2: CmdAlta_Click(); return;
        case Qt::Key_F7: CmdMaestro_Click(); return;
        case Qt::Key_F5: Consultar(); return;
        case Qt::Key_Escape: cmdCancelar_Click(); return;
        default: QDialog::keyPressEvent(e);
    }
}

bool FrmArtAlta::eventFilter(QObject* o, QEvent* e) {
    if (ListView1 && o == ListView1->viewport() && e->type() == QEvent::MouseButtonDblClick &&
        !ListView1->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
        ListView1_DblClick();
    auto* caja = qobject_cast<QLineEdit*>(o);
    if (caja && e->type() == QEvent::FocusIn) {
        mCampoActual = controles::Indice(caja);
        if (ChkControlPrecios->isChecked() && caja != txtfields[8]) QMetaObject::invokeMethod(txtfields[8], "setFocus", Qt::QueuedConnection);
    }
    if (caja && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int tecla = k->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            QWidget* antes = focusWidget();
            CampoValida(caja);
            if (mHayError) return true;
            if (focusWidget() != antes) return true;  // the validation chose where to go
            if (caja == txtfields[1] && ChkOrdenDP->isChecked()) {
                Caja(QStringLiteral("Precio"))->setFocus();
                return true;
            }
            focusNextPrevChild(tecla != Qt::Key_Up);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void FrmArtAlta::closeEvent(QCloseEvent* e) {
    pAceptar = false;
    Form_Unload();
    QDialog::closeEvent(e);
}
