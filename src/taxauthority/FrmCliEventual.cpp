/*
 * Dialog that gathers the data of a customer or supplier, completes it from a lookup by document
 * number, and opens an account or just hands the boxes back. Form_Load runs once, at the first
 * access to a box or the first showing, and reads esCliente and EsDesdeMaestro, so both must be
 * set before that. Enter or leaving a box leads to CampoValida, which for the number box runs the
 * lookup. The accepting buttons check through DatosDelCliente and write through Agrega. The
 * outcome is left in Aceptar and in the shared gCodigo.
 */
#include "taxauthority/FrmCliEventual.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "access/Configuracion.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lookup/Def_QConsulta.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModTablas.h"
#include "routines/puertos/Consultas.h"
#include "taxauthority/ModCuitAFIP.h"
#include "ui/appearance/Dll_Display.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/codesearch/BusquedaCodigo.h"
#include "ui/codesearch/Rt_BusquedaCodigo.h"

namespace {

// One row describes one box: campo is the name Caja finds it by, tabla the lookup table kept as
// its tag (empty when the box holds free text) and largo the most characters it takes. titulo and
// ayuda are read as UTF-8 because they carry accents.
struct DefinicionCaja {
    int indice;
    const char* campo;
    const char* titulo;
    const char* tabla;
    int largo;
    const char* ayuda;
};
// Top to bottom on the screen; the index is the box's place in txtfields.
const DefinicionCaja kCajas[] = {
    {4, "NUMERO_DOCUMENTO", "CUIT / DNI", "", 13, "Número de Documento"},
    {0, "CONTACTO", "Nombre", "", 150, ""},
    {7, "FANTASIA", "Fantasia", "", 150, ""},
    {1, "CALLE", "Domicilio", "", 150, "Calle"},
    {2, "LOCALIDAD", "Localidad", "", 150, "Localidad"},
    {8, "CPOSTAL", "CP", "ta_codigospostales", 4, ""},
    {6, "PROVINCIA", "Codigo Prov.", "TA_ESTADOS", 4, ""},
    {3, "IVA", "Cond. de IVA:", "TA_CONDIVA", 4, "Condición de I.V.A."},
    {5, "DOCUMENTOTIPO", "Tipo Doc.", "TA_TIPODOCUMENTO", 4, ""},
    {9, "MAIL", "E - MAIL.........:", "", 150, "EMAIL"},
    {10, "FAX", "Tel / Celular..:", "", 150, "Celular"},
};

// The suite's kitchen-order and point-of-sale programs open no regular accounts here.
const char* const kProgramasSinAltaHabitual[] = {"ZelquorComandas", "ZelquorComandasMesa", "ZelquorPuntoVenta",
                                                 "ZelquorPuntoVentaTactil"};

// Province numbers of the tax authority, the program's codes and the names the register writes.
struct Provincia {
    const char* afip;
    const char* codigo;
    // The list does not own its names. It works because the table is a constant initialised in
    // place, so the names live as long as the rows do.
    std::initializer_list<const char*> nombres;
};
// The two numberings differ: the authority's "2" is the program's "3", and its "5" is the
// program's "2". CodProvincia accepts either the authority's number or one of the names.
const Provincia kProvincias[] = {
    {"0", "0", {"Ciudad Autónoma de Buenos Aires", "Ciudad Autonoma de Buenos Aires", "CIUDAD AUTONOMA BUENOS AIRES"}},
    {"1", "1", {"Buenos Aires"}},         {"2", "3", {"Catamarca"}},
    {"3", "4", {"Córdoba", "Cordoba"}},   {"4", "5", {"Corrientes"}},
    {"5", "2", {"Entre Ríos", "Entre Rios"}}, {"6", "9", {"Jujuy"}},
    {"7", "12", {"Mendoza"}},             {"8", "11", {"La Rioja"}},
    {"9", "15", {"Salta"}},               {"10", "17", {"San Juan"}},
    {"11", "18", {"San Luis"}},           {"12", "21", {"Santa Fe"}},
    {"13", "19", {"Santiago del Estero"}}, {"14", "22", {"Tucumán", "Tucuman"}},
    {"16", "6", {"Chaco"}},               {"17", "7", {"Chubut"}},
    {"18", "8", {"Formosa"}},             {"19", "13", {"Misiones"}},
    {"20", "14", {"Neuquén", "Neuquen"}}, {"21", "10", {"La Pampa"}},
    {"22", "16", {"Río Negro", "Rio Negro"}}, {"23", "20", {"Santa Cruz"}},
    {"24", "23", {"Tierra del Fuego"}},
};

bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString Ajusta4(const QString& s) { return Utilidades::AjustaLargo(s, 4); }

// The two helpers differ on blanks: for "  " SiEnBlanco gives the default, while SiVacio keeps the
// two blanks.
QString SiEnBlanco(const QString& s, const QString& defecto) { return s.trimmed().isEmpty() ? defecto : s; }
QString SiVacio(const QString& s, const QString& defecto) { return s.isEmpty() ? defecto : s; }

// A supplier's default code: trimmed, empty or "0" giving "1", fitted.
QString CodigoCompraPorDefecto(const char* clave) {
    QString v = Cfg(QString::fromLatin1(clave)).trimmed();
    if (v.isEmpty() || v == u"0") v = QStringLiteral("1");
    return Ajusta4(v);
}

// A missing or non-numeric setting counts as 0, which UltimoClienteProveedor reads as a level the
// chart of accounts does not use.
short Digitos(const char* clave) { return static_cast<short>(Cfg(QString::fromLatin1(clave)).trimmed().toInt()); }

}  // namespace

// Returns a reference to one function shared by all these dialogs, so assigning to it replaces how
// addresses are opened. An empty function is allowed: CmdConstancia_Click then opens nothing.
std::function<void(const QUrl&)>& FrmCliEventual::AbreDireccion() {
    static std::function<void(const QUrl&)> abre = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return abre;
}

FrmCliEventual::FrmCliEventual(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCliEventual"));
    controles::FijaBorde(this, 3);
    setWindowTitle(QStringLiteral("Cliente | Cliente Eventual"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // The slots exist before the boxes because kCajas goes in screen order, not by index: its
    // first row fills slot 4.
    for (int i = 0; i < 11; ++i) txtfields << nullptr;
    // Of the four descriptions, 0 belongs to the document type, 1 to the province and 3 to the VAT
    // condition. Number 2 is hidden and gets no place in the grid.
    for (int i = 0; i < 4; ++i) {
        auto* d = new QLabel(QStringLiteral("..."), this);
        d->setObjectName(QStringLiteral("lblDetalle"));
        d->setMinimumWidth(170);
        lblDetalle << d;
    }
    lblDetalle[2]->hide();
    CmdValidaCuit = new QPushButton(QStringLiteral("[F7] &Obtener Datos AFIP"), this);
    CmdValidaCuit->setObjectName(QStringLiteral("CmdValidaCuit"));
    CmdConstancia = new QPushButton(QStringLiteral("Descargar constancia inscripcion"), this);
    CmdConstancia->setObjectName(QStringLiteral("CmdConstancia"));
    int fila = 0;
    for (const DefinicionCaja& d : kCajas) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("txtfields"));
        // The data field is the box's identity for Caja, and the tag below tells FocoRecibido and
        // Consultar which table can be searched.
        controles::FijaDataField(c, QString::fromLatin1(d.campo));
        controles::FijaTag(c, QString::fromLatin1(d.tabla));
        c->setMaxLength(d.largo);
        c->setToolTip(QString::fromUtf8(d.ayuda));
        c->installEventFilter(this);
        txtfields[d.indice] = c;
        auto* etiqueta = new QLabel(QString::fromUtf8(d.titulo), this);
        const QString campo = QString::fromLatin1(d.campo);
        if (campo == u"CPOSTAL") {
            // On the locality's line, at its right.
            g->addWidget(etiqueta, fila - 1, 2, Qt::AlignRight);
            g->addWidget(c, fila - 1, 3);
            // fila is not advanced, since this box shares the previous row. CPOSTAL must therefore
            // come right after LOCALIDAD in kCajas.
            continue;
        }
        g->addWidget(etiqueta, fila, 0);
        if (campo == u"NUMERO_DOCUMENTO") {
            g->addWidget(c, fila, 1);
            g->addWidget(CmdValidaCuit, fila, 2, 1, 2);
        } else if (campo == u"PROVINCIA" || campo == u"IVA" || campo == u"DOCUMENTOTIPO") {
            c->setMaximumWidth(60);
            g->addWidget(c, fila, 1, Qt::AlignLeft);
            g->addWidget(lblDetalle[campo == u"PROVINCIA" ? 1 : campo == u"IVA" ? 3 : 0], fila, 2, 1, 2);
        } else if (campo == u"MAIL") {
            g->addWidget(c, fila, 1);
            // The button spans two rows, this one and FAX's, which is why the FAX box below takes
            // a single column.
            g->addWidget(CmdConstancia, fila, 2, 2, 2);
        } else {
            g->addWidget(c, fila, 1, 1, campo == u"LOCALIDAD" || campo == u"FAX" ? 1 : 3);
        }
        ++fila;
    }
    g->setColumnStretch(1, 1);
    l->addLayout(g);
    LblProceso = new QLabel(QStringLiteral("..."), this);
    LblProceso->setObjectName(QStringLiteral("LblProceso"));
    LblProceso->setAlignment(Qt::AlignCenter);
    LblProceso->setWordWrap(true);
    QFont negrita = LblProceso->font();
    negrita.setBold(true);
    negrita.setPointSize(12);
    LblProceso->setFont(negrita);
    l->addWidget(LblProceso);
    auto* botones = new QHBoxLayout;
    CmdEventual = new QPushButton(QStringLiteral("[F3] Cliente Eventual"), this);
    CmdEventual->setObjectName(QStringLiteral("CmdEventual"));
    cmdAceptar = new QPushButton(QStringLiteral("[F2] Cliente Habitual"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    CmdSoloAceptar = new QPushButton(QStringLiteral("ACEPTAR"), this);
    CmdSoloAceptar->setObjectName(QStringLiteral("CmdSoloAceptar"));
    CmdSoloAceptar->hide();
    cmdConsultar = new QPushButton(QStringLiteral("[F5]  Consultar"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdCancelar = new QPushButton(QStringLiteral("[ESC] &Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // CmdSoloAceptar takes cmdAceptar's place when an account was found.
    for (QPushButton* b : {CmdEventual, cmdAceptar, CmdSoloAceptar, cmdConsultar, cmdCancelar}) {
        // An auto-default button would be pressed by Enter inside a box; here Enter checks the box
        // and moves on.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    // The function keys must also work while a button has the focus, so the buttons pass through
    // the same filter as the boxes.
    for (QPushButton* b : {CmdValidaCuit, CmdConstancia, CmdEventual, cmdAceptar, CmdSoloAceptar, cmdConsultar, cmdCancelar})
        b->installEventFilter(this);
    l->addLayout(botones);
    connect(CmdValidaCuit, &QPushButton::clicked, this, [this] { CmdValidaCuit_Click(); });
    connect(CmdConstancia, &QPushButton::clicked, this, [this] { CmdConstancia_Click(); });
    connect(CmdEventual, &QPushButton::clicked, this, [this] { CmdEventual_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(CmdSoloAceptar, &QPushButton::clicked, this, [this] { CmdSoloAceptar_Click(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    BusquedaCodigo1 = new BusquedaCodigo(this);
    BusquedaCodigo1->setObjectName(QStringLiteral("BusquedaCodigo1"));
    BusquedaCodigo1->hide();
    connect(BusquedaCodigo1, &BusquedaCodigo::CodigoElegido, this, [this] { CodigoElegido(); });
    // The application's signal gives both the widget left and the one entered, which FocoCambiado
    // needs to tell a real exit from a passing one.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* a, QWidget* n) { FocoCambiado(a, n); });
    setMinimumWidth(620);
}

// Cut before the child widgets are destroyed: losing them can still move the focus, and
// FocoCambiado would then run on an object already half gone.
FrmCliEventual::~FrmCliEventual() { disconnect(qApp, nullptr, this, nullptr); }

// ---- load and activation ----

void FrmCliEventual::Form_Load() {
    if (cargada_) return;
    // Set before the rest because Fija and Caja call Form_Load again; with the flag still false
    // they would recurse without end.
    cargada_ = true;
    Utilidades::CentraFormulario(this, 0);
    AsignaIconoFormulario(this);
    Fija(QStringLiteral("IVA"), QStringLiteral("1"));
    // Checking the default VAT condition fills in its description and the document type that goes
    // with it, so the window opens consistent.
    CampoValida(Caja(QStringLiteral("IVA")));
    const bool soloEventuales = Igual(Cfg(QStringLiteral("AltaClientesSoloEventuales")), QStringLiteral("SI"));
    // When opened from the master there is no occasional party to choose, so only the accepting
    // button stays, and cmdAceptar_Click writes no account.
    if (EsDesdeMaestro) {
        setWindowTitle(QStringLiteral("Cliente | Cliente Eventual"));
        CmdEventual->setText(QStringLiteral("[F3] Cliente Eventual"));
        CmdEventual->setEnabled(false);
        CmdEventual->hide();
        cmdAceptar->setText(QStringLiteral("[F2] Aceptar"));
    } else if (esCliente) {
        setWindowTitle(QStringLiteral("Cliente | Cliente Eventual"));
        CmdEventual->setText(QStringLiteral("[F3] Cliente Eventual"));
        CmdEventual->setEnabled(true);
        CmdEventual->show();
        cmdAceptar->setText(QStringLiteral("[F2] Cliente Habitual"));
        if (soloEventuales) {
            cmdAceptar->setEnabled(false);
            LblProceso->setText(QStringLiteral("segun configuracion NO PERMITIDO ALTA DE CLIENTE HABITUAL"));
        }
    } else {
        setWindowTitle(QStringLiteral("Carga de Datos de Proveedores"));
        CmdEventual->setText(QStringLiteral("[F3] Proveedor Eventual"));
        CmdEventual->setEnabled(true);
        CmdEventual->show();
        cmdAceptar->setText(QStringLiteral("[F2] Proveedor Habitual"));
    }
    BusquedaCodigo1->hide();
    // These programs lose the regular-account button whether the party is a customer or a
    // supplier; only an opening from the master is exempt.
    if (!EsDesdeMaestro)
        for (const char* programa : kProgramasSinAltaHabitual)
            if (IgualTexto(identidad::NombreArchivoPrograma(), QString::fromLatin1(programa))) cmdAceptar->setEnabled(false);
    CmdSoloAceptar->hide();
    AplicaEstiloFormulario(this, true, -1);
}

void FrmCliEventual::showEvent(QShowEvent* evento) {
    // Loading comes first so that titles, texts and hidden buttons are settled before the window
    // is drawn.
    Form_Load();
    QDialog::showEvent(evento);
    // The keyboard starts in the first box, the document number, not on the first button.
    if (QLineEdit* documento = Caja(QStringLiteral("NUMERO_DOCUMENTO")); documento && documento->isEnabled() && !focusWidget())
        documento->setFocus();
    // At every activation, whatever the role.
    if (Igual(Cfg(QStringLiteral("AltaClientesSoloEventuales")), QStringLiteral("SI"))) {
        cmdAceptar->setEnabled(false);
        LblProceso->setText(QStringLiteral("segun configuracion NO PERMITIDO ALTA DE CLIENTE HABITUAL"));
    }
}

// ---- boxes ----

QLineEdit* FrmCliEventual::Caja(const QString& campo) {
    // Loading here lets a caller fill boxes before the window is shown. An unknown field gives
    // null, which Texto turns into empty text and Fija ignores.
    Form_Load();
    for (QLineEdit* c : txtfields)
        if (c && Igual(controles::DataField(c), campo)) return c;
    return nullptr;
}

QString FrmCliEventual::Texto(const QString& campo) {
    QLineEdit* c = Caja(campo);
    return c ? c->text() : QString();
}

void FrmCliEventual::Fija(const QString& campo, const QString& texto) {
    if (QLineEdit* c = Caja(campo)) c->setText(texto);
}

void FrmCliEventual::Mensaje(const QString& texto) {
    LblProceso->setText(texto);
    // Painted at once, because the lookup that often follows keeps the event loop from drawing the
    // new text.
    LblProceso->repaint();
}

// Checks one box and fills what depends on it. errorCampo_ starts false and is raised when a code
// is missing from its table; the callers read it to decide whether the focus may move. An empty
// box passes. A refused document number shows its message without raising the flag, so the
// operator can go on.
void FrmCliEventual::CampoValida(QLineEdit* caja) {
    errorCampo_ = false;
    if (!caja) return;
    const QString texto = caja->text().trimmed();
    const QString campo = controles::DataField(caja);
    DB_Dll& db = gDB();
    QString mensaje;
    Recordset rs;
    if (Igual(campo, QStringLiteral("NUMERO_DOCUMENTO"))) {
        if (texto.isEmpty()) return;
        CmdValidaCuit_Click();
        // CmdValidaCuit_Click empties gCodigo before it searches, so a code here means this number
        // already has an account. The two opening buttons then give way to the plain accepting
        // one.
        const bool hallada = !gCodigo.isEmpty();
        cmdAceptar->setVisible(!hallada);
        CmdEventual->setVisible(!hallada);
        CmdSoloAceptar->setVisible(hallada);
        if (hallada) CmdSoloAceptar->setGeometry(cmdAceptar->geometry());
        return;
    }
    // A coded box shows its row's description, or "..." and the flag when the table lacks it.
    auto Describe = [&](const char* tabla, int detalle, const QString& falta) {
        const bool hay = db.ExisteEnTabla(QString::fromLatin1(tabla), texto, QStringLiteral("Codigo"), &rs);
        lblDetalle[detalle]->setText(hay ? rs.Texto(QStringLiteral("Descripcion")) : QStringLiteral("..."));
        if (!hay) {
            errorCampo_ = true;
            mensaje = falta;
        }
        return hay;
    };
    if (Igual(campo, QStringLiteral("PROVINCIA"))) {
        if (texto.isEmpty()) return;
        Describe("TA_ESTADOS", 1, QStringLiteral("La Provincia ingresada no existe"));
    } else if (Igual(campo, QStringLiteral("IVA"))) {
        if (texto.isEmpty()) {
            lblDetalle[3]->setText(QStringLiteral("..."));
            return;
        }
        if (Describe("TA_CONDIVA", 3, QStringLiteral("La condicion de Iva ingresada no existe")))
            Fija(QStringLiteral("DOCUMENTOTIPO"), texto == u"3" ? QStringLiteral("3") : CargaTiposDocumento().trimmed());
    } else if (Igual(campo, QStringLiteral("CPOSTAL"))) {
        if (texto.isEmpty()) return;
        if (db.ExisteEnTabla(QStringLiteral("ta_codigospostales"), texto, QStringLiteral("cp"), &rs)) {
            const QString localidad = rs.Texto(QStringLiteral("Localidad"));
            // The postal code completes only blank boxes: a locality or province already typed
            // stays. A postal code missing from the table is not an error.
            if (Texto(QStringLiteral("LOCALIDAD")).trimmed().isEmpty() && !localidad.isEmpty())
                Fija(QStringLiteral("LOCALIDAD"), localidad);
            if (Texto(QStringLiteral("PROVINCIA")).trimmed().isEmpty())
                Fija(QStringLiteral("PROVINCIA"), rs.Texto(QStringLiteral("idProvincia")));
        }
    } else if (Igual(campo, QStringLiteral("DOCUMENTOTIPO"))) {
        if (texto.isEmpty()) {
            lblDetalle[0]->setText(QStringLiteral("..."));
            return;
        }
        Describe("TA_TIPODOCUMENTO", 0, QStringLiteral("El tipo de documento ingresado no existe"));
    }
    // The early returns above leave before any query, so this is the single place where rs has to
    // be closed.
    db.CierraRecordset(rs);
    if (!mensaje.isEmpty()) {
        // The refusal is read in the window, not under the processing banner.
        gDisplay().CartelCerrar();
        Mensaje(mensaje);
    }
}

// actual_ keeps the last box that had the focus, even after a click on a button, and Consultar
// works on it. marcada_ is the box still waiting for its check and is cleared once the check is
// under way or done.
void FrmCliEventual::FocoRecibido(QLineEdit* caja) {
    actual_ = caja;
    marcada_ = caja;
    const QString tag = controles::Tag(caja);
    // A coded box comes up selected, so a new code replaces the old one as it is typed.
    if (!tag.isEmpty()) caja->setSelection(0, caja->text().trimmed().size());
    cmdConsultar->setEnabled(Igual(controles::DataField(caja), QStringLiteral("NUMERO_DOCUMENTO")) || !tag.isEmpty());
}

void FrmCliEventual::FocoCambiado(QWidget* anterior, QWidget* nuevo) {
    if (BusquedaCodigo1->isVisible() && anterior && (anterior == BusquedaCodigo1 || BusquedaCodigo1->isAncestorOf(anterior)) &&
        (!nuevo || (nuevo != BusquedaCodigo1 && !BusquedaCodigo1->isAncestorOf(nuevo))))
        BusquedaCodigo1->hide();
    // Leaving a box for another control of the window checks it; the cancel button does not.
    auto* caja = qobject_cast<QLineEdit*>(anterior);
    // No new widget means the application lost the focus, and another window may be just a message
    // box. Neither counts as leaving the box, so marcada_ stays for later.
    if (!caja || caja != marcada_ || !nuevo || nuevo == cmdCancelar || nuevo->window() != this) return;
    // Typing into the open search is still entering this box.
    if (nuevo == BusquedaCodigo1 || BusquedaCodigo1->isAncestorOf(nuevo)) return;
    // Cleared before the check because the check can open a message box and move the focus, which
    // would bring control back here and check the same box twice.
    marcada_ = nullptr;
    CampoValida(caja);
}

void FrmCliEventual::TeclaEnCaja(QLineEdit* caja, int tecla, bool atras) {
    CampoValida(caja);
    // The box has just been checked; without this the focus move below would make FocoCambiado
    // check it again.
    marcada_ = nullptr;
    if (errorCampo_) return;
    // Up goes to the previous control; Enter and Down go to the next. After an error the line is
    // not reached and the focus stays.
    focusNextPrevChild(!(tecla == Qt::Key_Up || atras));
}

bool FrmCliEventual::TeclaFuncion(int tecla) {
    switch (tecla) {
        case Qt::Key_F2:
            // The key counts as handled even when the button is disabled, so it goes no further
            // and a forbidden action cannot start from the keyboard.
            if (cmdAceptar->isEnabled()) cmdAceptar_Click();
            return true;
        case Qt::Key_F3:
            if (CmdEventual->isEnabled()) CmdEventual_Click();
            return true;
        case Qt::Key_F5:
            // What was typed in the open search goes to the box first.
            if (BusquedaCodigo1->isVisible() && actual_) actual_->setText(BusquedaCodigo1->TextoIngresado);
            Consultar();
            return true;
        case Qt::Key_F7: CmdValidaCuit_Click(); return true;
        case Qt::Key_Escape: cmdCancelar_Click(); return true;
        default: return false;
    }
}

bool FrmCliEventual::eventFilter(QObject* objeto, QEvent* evento) {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    // The filter also sees the buttons, and a line edit that is not one of txtfields is treated as
    // no box at all.
    if (caja && !txtfields.contains(caja)) caja = nullptr;
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // At the press the box still holds the text from before the key; at the release below it
        // holds the new one. The search control gets both.
        if (caja) BusquedaCodigo1->CodigoAnt = caja->text();
        if (TeclaFuncion(k->key())) return true;
        if (caja && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down ||
                     k->key() == Qt::Key_Up)) {
            TeclaEnCaja(caja, k->key(), false);
            // Consumed here, so the dialog does not act on Enter or on the arrows a second time.
            return true;
        }
    } else if (caja && evento->type() == QEvent::KeyRelease) {
        BusquedaCodigo1->setGConnString(gDB().gConnString);
        BusquedaCodigo1->Buscar = caja->text();
        int tecla = controles::CodigoTecla(static_cast<QKeyEvent*>(evento));
        ActivaBusquedaCodigo(BusquedaCodigo1, caja, tecla, QStringLiteral("0"));
    } else if (caja && evento->type() == QEvent::FocusIn) {
        FocoRecibido(caja);
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmCliEventual::keyPressEvent(QKeyEvent* evento) {
    // Catches the function keys that arrive when the focus is on neither a box nor a button.
    if (!TeclaFuncion(evento->key())) QDialog::keyPressEvent(evento);
}

// ---- buttons ----

bool FrmCliEventual::DatosDelCliente(bool habitual) {
    // Suppliers and entries from the master are accepted without these checks.
    if (!esCliente || EsDesdeMaestro) return true;
    // An account on file by the number brings its own data.
    if (habitual && !Texto(QStringLiteral("NUMERO_DOCUMENTO")).trimmed().isEmpty() &&
        !CuentaConElNumero(QStringLiteral("VT_CLIENTES")).isEmpty())
        return true;
    QLineEdit* caja = nullptr;
    QString motivo;
    // Notes the box and the reason and returns false, so that "return falta(...)" both records the
    // refusal and ends the checks.
    auto falta = [&](const char* campo, const char* titulo) {
        caja = Caja(QString::fromLatin1(campo));
        motivo = QStringLiteral("Se debe informar el Campo: ") + QString::fromUtf8(titulo);
        return false;
    };
    // A coded box is checked as Enter checks it: its own message and flag.
    auto codigo = [&](const char* campo) {
        QLineEdit* c = Caja(QString::fromLatin1(campo));
        CampoValida(c);
        if (!errorCampo_) return true;
        caja = c;
        motivo = LblProceso->text();
        return false;
    };
    // The checks run in this order and stop at the first refusal, whose box gets the focus below.
    const bool bien = [&] {
        if (Texto(QStringLiteral("CONTACTO")).trimmed().isEmpty()) return falta("CONTACTO", "Nombre");
        if (Texto(QStringLiteral("CALLE")).trimmed().isEmpty()) return falta("CALLE", "Domicilio");
        if (Texto(QStringLiteral("LOCALIDAD")).trimmed().isEmpty()) return falta("LOCALIDAD", "Localidad");
        // The province may stay blank, but one that was typed must exist.
        if (!Texto(QStringLiteral("PROVINCIA")).trimmed().isEmpty() && !codigo("PROVINCIA")) return false;
        if (Texto(QStringLiteral("IVA")).trimmed().isEmpty()) return falta("IVA", "Cond. de IVA");
        // The VAT check rewrites the document type: the type typed after it stays.
        const QString tipo = Texto(QStringLiteral("DOCUMENTOTIPO"));
        if (!codigo("IVA")) return false;
        Fija(QStringLiteral("DOCUMENTOTIPO"), tipo);
        if (tipo.trimmed().isEmpty()) return falta("DOCUMENTOTIPO", "Tipo Doc.");
        if (!codigo("DOCUMENTOTIPO")) return false;
        // A regular account is found or opened by its number; an occasional customer may have none.
        const QString numero = Texto(QStringLiteral("NUMERO_DOCUMENTO")).trimmed();
        if (numero.isEmpty()) return habitual ? falta("NUMERO_DOCUMENTO", "CUIT / DNI") : true;
        // The type typed by the operator decides how the number is checked, so it has to be
        // settled before this point.
        if (!ValidaCuit(numero, tipo.trimmed())) {
            caja = Caja(QStringLiteral("NUMERO_DOCUMENTO"));
            motivo = QStringLiteral("El Cuit Informado no es válido!");
            return false;
        }
        return true;
    }();
    if (bien) return true;
    errorCampo_ = true;
    Mensaje(motivo);
    if (caja) {
        caja->setFocus();
        caja->selectAll();
    }
    return false;
}

void FrmCliEventual::cmdAceptar_Click() {
    if (!DatosDelCliente(true)) return;
    Aceptar = true;
    // From the master nothing is written: the caller gets Aceptar and reads the boxes. Otherwise
    // Agrega must succeed before the window closes.
    if (!EsDesdeMaestro && !Agrega(!esCliente, false)) {
        // The account could not be opened: the window stays with its data.
        Aceptar = false;
        return;
    }
    accept();
}

void FrmCliEventual::CmdEventual_Click() {
    if (!DatosDelCliente(false)) return;
    // Occasional parties share one generic account, whose code is kept under this setting. It is
    // opened the first time the setting is found empty, and its code is then saved under the same
    // key.
    const QString clave = esCliente ? QStringLiteral("CUENTACONSUMIDORFINAL") : QStringLiteral("CUENTAPROVEEDORESVARIOS");
    if (Cfg(clave).trimmed().isEmpty()) {
        if (!Agrega(!esCliente, true)) return;
        if (!gCodigo.isEmpty()) {
            GrabaDfg(clave, gCodigo, QString(), false, QStringLiteral("DATOS"), true, false);
            // The new code belongs to the generic account, not to the party typed in, so it is not
            // left behind as the party's own.
            gCodigo.clear();
        }
    }
    Aceptar = true;
    accept();
}

// Shown when the lookup found an account. Nothing is checked or written, as gCodigo already holds
// the code.
void FrmCliEventual::CmdSoloAceptar_Click() {
    Aceptar = true;
    accept();
}

void FrmCliEventual::cmdCancelar_Click() { reject(); }

// Escape, the cancel button and closing the window all arrive here, so each of them leaves Aceptar
// false.
void FrmCliEventual::reject() {
    Aceptar = false;
    QDialog::reject();
}

void FrmCliEventual::CmdConstancia_Click() {
    // Only the digits go into the address.
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(HostConstanciaAFIP());
    url.setPath(QStringLiteral("/padron-puc-constancia-internet/ConsultaConstanciaAction.do"));
    url.setQuery(SoloDigitos(Texto(QStringLiteral("NUMERO_DOCUMENTO")).trimmed()));
    if (!url.isValid() || url.host().isEmpty()) return;
    // The function may have been replaced by an empty one, and calling that would throw.
    if (AbreDireccion()) AbreDireccion()(url);
}

// ---- the register ----

void FrmCliEventual::CmdValidaCuit_Click() {
    // Emptied before anything can fail, so a refused number does not leave the code of the party
    // looked up before it.
    gCodigo.clear();
    Mensaje(QStringLiteral("Procesando..."));
    const QString numero = Texto(QStringLiteral("NUMERO_DOCUMENTO"));
    // Eight characters once the points are gone mean a DNI: "12.345.678" gives 8. A CUIT with its
    // 11 digits does not match and is checked with the CUIT type.
    const bool esDni = QString(numero).remove(QLatin1Char('.')).size() == 8;
    // The CUIT type is the table's, "1" when it has none.
    QString tipoCuit = CargaTiposDocumento().trimmed();
    if (tipoCuit.isEmpty()) tipoCuit = QStringLiteral("1");
    if (!ValidaCuit(numero, esDni ? QStringLiteral("3") : tipoCuit)) {
        Mensaje(QStringLiteral("El Cuit Informado no es válido!"));
        return;
    }
    QString limpio = Utilidades::QuitaCaracteres(numero, QStringLiteral("-/."));
    limpio.remove(QLatin1Char(' '));
    QString nombre, tipoDoc, numeroDoc, direccion, localidad, cp, provincia, iva, mensaje;
    bool error = false, dni = esDni;
    bool hallado = false;
    // A supplier is first looked for among the accounts on file, and a hit there spares the query
    // to the register. For a customer this step is skipped.
    if (!esCliente) {
        const QString codigo = BuscarCodigoProveedor(QString(), limpio, nombre, tipoDoc, numeroDoc, direccion, localidad, cp,
                                                     provincia, iva, mensaje);
        if (!codigo.isEmpty()) {
            gCodigo = codigo;
            hallado = true;
        }
    }
    if (!hallado) {
        consultaPadronContribuyentesAFIP(limpio, nombre, tipoDoc, numeroDoc, direccion, localidad, cp, provincia, iva, error,
                                         mensaje, dni);
        if (error) {
            LblProceso->setStyleSheet(QStringLiteral("background-color: white;"));
            Mensaje(mensaje);
            // The typed boxes are kept on an error; only the descriptions of the document type and
            // the VAT condition are reset.
            lblDetalle[0]->setText(QStringLiteral("..."));
            lblDetalle[3]->setText(QStringLiteral("..."));
            dlg::MsgBox(mensaje, dlg::vbInformation, QStringLiteral("Atencion"));
            return;
        }
    }
    // Must come before CONTACTO is overwritten: the name typed by the operator moves to FANTASIA
    // if that box is blank, and the name found by the lookup then takes its place.
    if (Texto(QStringLiteral("FANTASIA")).trimmed().isEmpty())
        Fija(QStringLiteral("FANTASIA"), Texto(QStringLiteral("CONTACTO")));
    Fija(QStringLiteral("CONTACTO"), nombre);
    Fija(QStringLiteral("CALLE"), direccion);
    Fija(QStringLiteral("LOCALIDAD"), localidad);
    Fija(QStringLiteral("NUMERO_DOCUMENTO"), limpio);
    // A lookup that brings no VAT condition counts as "3".
    Fija(QStringLiteral("IVA"), iva.isEmpty() ? QStringLiteral("3") : iva);
    Fija(QStringLiteral("DOCUMENTOTIPO"), CargaTiposDocumento().trimmed());
    Fija(QStringLiteral("PROVINCIA"), CodProvincia(provincia));
    Fija(QStringLiteral("CPOSTAL"), cp.trimmed());
    // The order matters: checking IVA rewrites the document type, so DOCUMENTOTIPO goes last and
    // its description matches the final value.
    for (const char* campo : {"PROVINCIA", "IVA", "DOCUMENTOTIPO"}) CampoValida(Caja(QString::fromLatin1(campo)));
    // The postal table is consulted only when the lookup brought a postal code without a locality.
    if (!cp.trimmed().isEmpty() && Texto(QStringLiteral("LOCALIDAD")).isEmpty()) CampoValida(Caja(QStringLiteral("CPOSTAL")));
    Mensaje(QStringLiteral("..."));
}

// Finds the program's province code for a name or for the authority's number. A text of more than
// three characters is first compared with the descriptions in TA_ESTADOS; after that kProvincias
// translates it, and the code counts only if TA_ESTADOS really has it. Empty text means no match.
QString FrmCliEventual::CodProvincia(const QString& prov) {
    DB_Dll& db = gDB();
    Recordset rs;
    if (prov.size() > 3) {
        QString sql = QStringLiteral("select * from TA_ESTADOS where [DESCRIPCION] = ") + db.SQLValue(prov);
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (!rs.Eof()) {
            const QString codigo = rs.Texto(QStringLiteral("codigo")).trimmed();
            db.CierraRecordset(rs);
            return codigo;
        }
        db.CierraRecordset(rs);
    }
    QString codigo;
    for (const Provincia& p : kProvincias) {
        bool es = prov == QLatin1String(p.afip);
        for (const char* n : p.nombres) es = es || Igual(prov, QString::fromUtf8(n));
        if (es) {
            codigo = QString::fromLatin1(p.codigo);
            break;
        }
    }
    if (codigo.isEmpty()) return QString();
    // The table may write one-digit codes as "3" or as "03". The first pass tries "3" and the
    // second "03", and the form that exists is returned. A two-digit code such as "12" gets one
    // try. LTRIM lets codes padded on the left match.
    for (int intento = 0; intento < 2; ++intento) {
        QString sql = QStringLiteral("SELECT * FROM TA_ESTADOS WHERE LTRIM(CODIGO)=") + db.SQLValue(codigo);
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        const bool hay = !rs.Eof();
        db.CierraRecordset(rs);
        if (hay) return codigo;
        if (codigo.size() != 1) break;
        codigo.prepend(QLatin1Char('0'));
    }
    return QString();
}

// ---- existing parties ----

QString FrmCliEventual::SoloDigitos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

// Searches by number and, failing that, by part of the name. With no match it returns empty text
// and leaves the output arguments as they were; with one it fills them and also sets gCodigo.
QString FrmCliEventual::BuscarCodigoProveedor(const QString& razonSocial, const QString& nroDocumento, QString& Nombre,
                                              QString& TipoDoc, QString& NumeroDoc, QString& Direccion, QString& Localidad,
                                              QString& CP, QString& prov, QString& CondicionIva, QString& mensaje) {
    DB_Dll& db = gDB();
    Recordset rs;
    const QString digitos = SoloDigitos(nroDocumento);
    QString sql;
    if (!digitos.isEmpty()) {
        // The stored number is stripped of its separators inside the query, because the argument
        // is already reduced to digits and the table may hold either form.
        sql = QStringLiteral("SELECT TOP 1 * FROM Vt_Proveedores WHERE REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE("
                             "NUMERO_DOCUMENTO,'-',''),'.',''),',',''),' ',''),'/',''),'_','') = ") +
              db.SQLValue(digitos);
    }
    auto abre = [&](QString s) {
        db.AbrirRecordset(s, rs, nullptr, 0, 1);
        return !rs.Eof();
    };
    bool hallado = !sql.isEmpty() && abre(sql);
    if (!hallado && !razonSocial.trimmed().isEmpty()) {
        // The name is a LIKE pattern's text: its own wildcards and apostrophes are plain characters.
        QString patron = razonSocial.trimmed();
        // The bracket has to be replaced first: the next two replacements add brackets of their
        // own, which would otherwise be escaped again. "A_1%" ends as "A[_]1[%]".
        patron.replace(QLatin1Char('['), QStringLiteral("[[]"));
        patron.replace(QLatin1Char('%'), QStringLiteral("[%]"));
        patron.replace(QLatin1Char('_'), QStringLiteral("[_]"));
        hallado = abre(QStringLiteral("SELECT TOP 1 * FROM Vt_Proveedores WHERE RAZON_SOCIAL LIKE ") +
                       db.SQLValue(QLatin1Char('%') + patron + QLatin1Char('%')));
    }
    if (!hallado) {
        db.CierraRecordset(rs);
        return QString();
    }
    Nombre = rs.Texto(QStringLiteral("razon_social")).trimmed();
    TipoDoc = rs.Texto(QStringLiteral("DOCUMENTO_TIPO")).trimmed();
    NumeroDoc = rs.Texto(QStringLiteral("numero_documento")).trimmed();
    Direccion = rs.Texto(QStringLiteral("Calle")).trimmed() + QLatin1Char(' ') + rs.Texto(QStringLiteral("Numero"));
    Localidad = rs.Texto(QStringLiteral("Localidad")).trimmed();
    CP = rs.Texto(QStringLiteral("CPostal")).trimmed();
    prov = rs.Texto(QStringLiteral("Provincia"));
    CondicionIva = rs.Texto(QStringLiteral("Iva"));
    mensaje.clear();
    gCodigo = rs.Texto(QStringLiteral("codigo")).trimmed();
    db.CierraRecordset(rs);
    return gCodigo;
}

void FrmCliEventual::CodigoElegido() {
    if (actual_) {
        actual_->setText(BusquedaCodigo1->codigo.trimmed());
        actual_->setFocus();
        // The chosen code is treated as typed and confirmed with Enter, so it is checked and the
        // focus moves on if it is valid.
        TeclaEnCaja(actual_, Qt::Key_Return, false);
    }
    BusquedaCodigo1->hide();
}

void FrmCliEventual::Consultar() {
    BusquedaCodigo1->hide();
    // By now the focus may be on the button that was clicked, so the search serves the last box
    // entered.
    QLineEdit* caja = actual_;
    if (!caja) return;
    const QString tag = controles::Tag(caja);
    if (Igual(controles::DataField(caja), QStringLiteral("NUMERO_DOCUMENTO"))) {
        Consultas& c = gConsultas();
        c.CampoDevuelto = QStringLiteral("NUMERO_DOCUMENTO");
        QStringList devueltos;
        c.ConsultaSearch(esCliente ? QStringLiteral("SELECT RAZON_SOCIAL,NUMERO_DOCUMENTO FROM VT_PROVEEDORES ")
                                   : QStringLiteral("SELECT RAZON_SOCIAL,NUMERO_DOCUMENTO FROM VT_CLIENTES "),
                         &devueltos, QString(), QString(), QString(), QString(), false, QString());
        const QString valor = Utilidades::ValorCampoTexto(c.ValorDevuelto);
        // The number is only placed in the box; its lookup waits until the operator confirms or
        // leaves it.
        if (!valor.isEmpty()) caja->setText(valor);
        return;
    }
    if (tag.isEmpty()) return;
    QString tabla = tag, mostrar, devuelto, extra, condicion;
    ConsultaPorTabla(tabla, mostrar, devuelto, extra, true, condicion);
    const QString codigo = devuelto.trimmed();
    // No code came back from the search, so the box keeps what it had.
    if (codigo.isEmpty()) return;
    caja->setText(codigo);
    if (Igual(tag, QStringLiteral("ta_codigospostales"))) {
        Recordset rs;
        DB_Dll& db = gDB();
        if (db.ExisteEnTabla(QStringLiteral("ta_codigospostales"), codigo, QStringLiteral("cp"), &rs)) {
            // A postal code picked from the list replaces the province and the locality, while a
            // typed one fills only blanks. Doing it before TeclaEnCaja means CampoValida finds the
            // new values already in place.
            Fija(QStringLiteral("PROVINCIA"), rs.Texto(QStringLiteral("idProvincia")).trimmed());
            CampoValida(Caja(QStringLiteral("PROVINCIA")));
        }
        db.CierraRecordset(rs);
        Fija(QStringLiteral("LOCALIDAD"), extra);
    }
    caja->setFocus();
    TeclaEnCaja(caja, Qt::Key_Return, false);
}

// ---- accounts ----

bool FrmCliEventual::AgregarCliente(bool ConsFinal) { return Agrega(false, ConsFinal); }

// Like AgregarCliente, it writes straight away, without the checks DatosDelCliente makes for the
// buttons.
bool FrmCliEventual::AgregarProveedor(bool ProveedoresVarios) { return Agrega(true, ProveedoresVarios); }

// Gives the account in the view that carries the number typed, tried as written and then in the
// other usual form. Thirteen characters are taken as a CUIT with dashes and stripped; otherwise
// dashes are put in, so "20123456789" is also looked for as "20-12345678-9".
QString FrmCliEventual::CuentaConElNumero(const QString& vista) {
    DB_Dll& db = gDB();
    const QString numero = Texto(QStringLiteral("NUMERO_DOCUMENTO")).trimmed();
    QString segunda;
    if (numero.size() == 13)
        segunda = Utilidades::QuitaCaracteres(numero, QStringLiteral("-/."));
    else
        segunda = numero.left(2) + QLatin1Char('-') + numero.mid(2, 8) + QLatin1Char('-') + numero.right(1);
    for (const QString& forma : {numero, segunda}) {
        Recordset rs;
        const bool hay = db.ExisteEnTabla(vista, forma, QStringLiteral("NUMERO_DOCUMENTO"), &rs);
        const QString codigo = hay ? rs.Texto(QStringLiteral("codigo")).trimmed() : QString();
        db.CierraRecordset(rs);
        if (hay) return codigo;
    }
    return QString();
}

// Returns true with the account's code in gCodigo, either one found by number or one just written.
// On failure it returns false, the operator has been told, and gCodigo is as it was.
bool FrmCliEventual::Agrega(bool esProveedor, bool ocasional) {
    DB_Dll& db = gDB();
    const QString vista = esProveedor ? QStringLiteral("VT_PROVEEDORES") : QStringLiteral("VT_CLIENTES");
    if (!ocasional) {
        // A regular account already carrying the number is the account; the occasional one never
        // takes another party's account.
        const QString hallada = CuentaConElNumero(vista);
        if (!hallada.isEmpty()) {
            gCodigo = hallada;
            return true;
        }
    }
    const QString codigo = UltimoClienteProveedor(esProveedor ? gTituloProveedores : gTituloClientes, esProveedor);
    // UltimoClienteProveedor has already shown the reason, so no second message is given.
    if (codigo.isEmpty()) return false;
    // The next code was worked out from the customer or supplier view alone; the whole accounts
    // table may still hold it for something else.
    if (db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), codigo, QStringLiteral("Codigo"))) {
        dlg::MsgBox(QStringLiteral("La cuenta ") + codigo + QStringLiteral(" ya existe, vuelva a intentarlo"), dlg::vbOKOnly);
        return false;
    }
    const QString nombre = ocasional ? (esProveedor ? QStringLiteral("Proveedores Varios") : QStringLiteral("Consumidor Final"))
                                     : Texto(QStringLiteral("CONTACTO"));
    // The default code "1", right-aligned in four places.
    const QString uno4 = QStringLiteral("   1");
    const QString provincia = SiEnBlanco(Ajusta4(Texto(QStringLiteral("PROVINCIA"))), uno4);
    // Keeping each column beside its value lets the loop below build both lists in step, so a
    // column can be added or dropped in one place.
    QList<std::pair<const char*, QString>> adic;
    if (!esProveedor) {
        // For an occasional customer the name, street, number and contact data are fixed values,
        // because the account is shared by many buyers. The street is cut to 50 characters
        // although the box accepts 150.
        adic = {{"CODIGO", codigo},
                {"CONTACTO", ocasional ? QString() : Texto(QStringLiteral("FANTASIA"))},
                {"IDCOND_CPRA_VTA", Ajusta4(Cfg(QStringLiteral("CondicionVentaDefault")))},
                {"IdLISTA", Cfg(QStringLiteral("ZODU_LISTAPR"))},
                {"CLASE", Cfg(QStringLiteral("ClaseDePrecioDefault"))},
                {"IDMOTIVOVTA", Ajusta4(Cfg(QStringLiteral("MotivoVentasDefault")))},
                {"CALLE", ocasional ? QStringLiteral(".") : SiEnBlanco(Texto(QStringLiteral("CALLE")), QStringLiteral(".")).left(50)},
                {"CPOSTAL", ocasional ? QStringLiteral("1") : SiEnBlanco(Texto(QStringLiteral("CPOSTAL")), QStringLiteral("1"))},
                {"LOCALIDAD", ocasional ? QStringLiteral(".") : SiEnBlanco(Texto(QStringLiteral("LOCALIDAD")), QStringLiteral("."))},
                {"PROVINCIA", provincia},
                {"PAIS", uno4},
                {"DOCUMENTO_TIPO", ocasional ? QStringLiteral("3") : SiEnBlanco(Texto(QStringLiteral("DOCUMENTOTIPO")), uno4)},
                {"NUMERO_DOCUMENTO", ocasional ? QStringLiteral("99999999995") : Texto(QStringLiteral("NUMERO_DOCUMENTO"))},
                {"IVA", ocasional ? QStringLiteral("3") : SiEnBlanco(Texto(QStringLiteral("IVA")), uno4)},
                {"MAIL", ocasional ? QString() : Texto(QStringLiteral("MAIL"))},
                {"FAX", ocasional ? QString() : Texto(QStringLiteral("FAX")).trimmed()}};
    } else {
        // Suppliers take their purchase terms from other settings, and a number left empty is
        // stored as "111".
        adic = {{"CODIGO", codigo},
                {"CONTACTO", ocasional ? QStringLiteral(".") : SiVacio(Texto(QStringLiteral("FANTASIA")), QStringLiteral("."))},
                {"IDCOND_CPRA_VTA", CodigoCompraPorDefecto("CondicionCompraDefault")},
                {"IdLISTA", QString()},
                {"CLASE", QString()},
                {"IdMotivoCpra", CodigoCompraPorDefecto("MotivoComprasDefault")},
                {"CALLE", ocasional ? QStringLiteral(".") : SiVacio(Texto(QStringLiteral("CALLE")), QStringLiteral(".")).left(50)},
                {"CPOSTAL", ocasional ? QStringLiteral("1") : SiVacio(Texto(QStringLiteral("CPOSTAL")), QStringLiteral("1"))},
                {"LOCALIDAD", ocasional ? QStringLiteral(".") : SiVacio(Texto(QStringLiteral("LOCALIDAD")), QStringLiteral("."))},
                {"PROVINCIA", ocasional ? uno4 : provincia},
                {"PAIS", uno4},
                {"DOCUMENTO_TIPO", ocasional ? uno4 : SiEnBlanco(Texto(QStringLiteral("DOCUMENTOTIPO")), uno4)},
                {"NUMERO_DOCUMENTO",
                 ocasional ? QStringLiteral("11111") : SiVacio(Texto(QStringLiteral("NUMERO_DOCUMENTO")), QStringLiteral("111"))},
                {"IVA", ocasional ? uno4 : SiEnBlanco(Texto(QStringLiteral("IVA")), uno4)},
                {"FCC_Sin_OC", QString()},
                {"fax", ocasional ? QString() : Texto(QStringLiteral("FAX")).trimmed()}};
    }
    QString columnas, valores;
    for (const auto& [columna, valor] : adic) {
        if (!columnas.isEmpty()) {
            columnas += QLatin1Char(',');
            valores += QLatin1Char(',');
        }
        columnas += QString::fromLatin1(columna);
        // This column takes a bare 1 instead of a quoted text; the empty value it has in the list
        // is only a placeholder.
        valores += QLatin1String(columna) == QLatin1String("FCC_Sin_OC") ? QStringLiteral("1") : db.SQLValue(valor);
    }
    // The values go by position against the thirteen columns named here, so a change to one list
    // needs the same change in the other. TIPOVISTA marks the row as supplier, "PR", or customer,
    // "CL".
    const QString cuenta =
        QStringLiteral("INSERT INTO MA_CUENTAS(CODIGO,DV,DESCRIPCION,TITULO,AJUSTE,INDICE,BLOQUEO,LIBRO_IVA_COMPRAS,"
                       "LIBRO_IVA_VENTAS,BIENES,DADA_DE_BAJA,TIPOVISTA,CAJAYBANCO) VALUES (") +
        db.SQLValue(codigo) + QStringLiteral(",0,") + db.SQLValue(nombre) + QStringLiteral(",0,0,0,0,0,1,0,0,") +
        db.SQLValue(esProveedor ? QStringLiteral("PR") : QStringLiteral("CL")) + QStringLiteral(",0)");
    const QString adicional = QStringLiteral("INSERT INTO MA_CUENTASADIC (") + columnas + QStringLiteral(") VALUES (") + valores +
                              QLatin1Char(')');
    // An additional row already stored under this code is kept as it is, and only the main one is
    // inserted.
    const bool conAdicional = !db.ExisteEnTabla(QStringLiteral("MA_CUENTASADIC"), codigo, QStringLiteral("Codigo"));
    // Both rows or neither.
    bool grabada = false;
    QString motivo;
    if (db.AsegurarConexion()) {
        try {
            GuardaTransaccion transaccion(db.gCnn());
            // The second insert is tried only if the first one worked, and Confirma is reached
            // only after both; otherwise the guard goes out of scope unconfirmed.
            grabada = db.EjecutaConsultaSQL(cuenta) && (!conAdicional || db.EjecutaConsultaSQL(adicional));
            if (grabada) transaccion.Confirma();
            else if (!db.gCnn().Errors.isEmpty()) motivo = db.gCnn().Errors.first().Description;
        } catch (const ExcepcionBD& e) {
            // Needed because the exception may come from Confirma, when grabada is already true.
            grabada = false;
            motivo = QString::fromStdString(e.what());
        }
    }
    // A missing connection also ends here; no reason was noted then, so the general text is shown.
    if (!grabada) {
        dlg::MsgBox(motivo.isEmpty() ? QStringLiteral("No se pudo grabar la cuenta ") + codigo + QStringLiteral(", verifique los datos")
                                     : motivo,
                    dlg::vbOKOnly);
        return false;
    }
    // Set only once the rows are confirmed, so gCodigo does not name an account that was not
    // written.
    gCodigo = codigo;
    return true;
}

// Gives the next free code, not the last one: the title followed by the highest number in use plus
// one, padded to the length of the chart of accounts. With a length of 9, the title "1120" and
// "112000041" as the highest, 5 places remain and the result is "112000042". Empty text means the
// operator has been told why there is none.
QString FrmCliEventual::UltimoClienteProveedor(const QString& Titulo, bool EsProveedor) {
    // The levels read again at every call: their digits and where each ends.
    const short capitulo = Digitos("Digitos_Capitulo"), subCapitulo = Digitos("Digitos_SubCapitulo"),
                rubro = Digitos("Digitos_Rubro"), subRubro = Digitos("Digitos_SubRubro"), cuenta = Digitos("Digitos_Cuenta"),
                subCuenta = Digitos("Digitos_SubCuenta");
    int largo = 0;
    // The levels are added up to the first one set to 0. With 1, 1, 2 and 2 digits and cuenta at
    // 0, the length is 6. Without the first two levels the length is 0, and any title with text is
    // refused below.
    if (capitulo == 0 || subCapitulo == 0) largo = 0;
    else if (rubro == 0) largo = capitulo + subCapitulo;
    else if (subRubro == 0) largo = capitulo + subCapitulo + rubro;
    else if (cuenta == 0) largo = capitulo + subCapitulo + rubro + subRubro;
    else if (subCuenta == 0) largo = capitulo + subCapitulo + rubro + subRubro + cuenta;
    else largo = capitulo + subCapitulo + rubro + subRubro + cuenta + subCuenta;
    const int n = Titulo.trimmed().size();
    const int ancho = largo - n;
    if (ancho < 0) {
        dlg::MsgBox(QStringLiteral("La cuenta título ") + Titulo +
                        QStringLiteral(" es más larga que los dígitos del plan de cuentas, verifique la configuración"),
                    dlg::vbOKOnly);
        return QString();
    }
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT CODIGO FROM ") + (EsProveedor ? QStringLiteral("VT_PROVEEDORES") : QStringLiteral("VT_CLIENTES")) +
                  QStringLiteral(" WHERE CODIGO LIKE ") + db.SQLValue(Titulo + QLatin1Char('%'));
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // The highest number after the title by value, not by text: "CLI1000" follows "CLI999".
    long long mayor = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString c = rs.Texto(QStringLiteral("CODIGO")).trimmed();
        // LIKE reads "%", "_" and "[" in the title as wildcards, so the prefix is compared again
        // here as plain text.
        if (!c.startsWith(Titulo, Qt::CaseInsensitive)) continue;
        const QString resto = c.mid(Titulo.size());
        int digitos = 0;
        while (digitos < resto.size() && resto[digitos] >= u'0' && resto[digitos] <= u'9') ++digitos;
        // Up to 18 digits surely fit in a long long; longer runs and codes with no digit after the
        // title are passed over. Text after the digits is ignored, so "CLI12A" counts as 12.
        if (digitos > 0 && digitos <= 18) mayor = std::max(mayor, resto.left(digitos).toLongLong());
    }
    db.CierraRecordset(rs);
    // With no account under the title yet, mayor is still 0 and numbering starts at 1.
    const QString numero = QString::number(mayor + 1);
    // With 5 places, 99999 is the last number: the next one, 100000, has six digits and is
    // refused. When the title alone fills the length, ancho is 0 and the number is appended
    // without limit or padding.
    if (ancho > 0 && numero.size() > ancho) {
        dlg::MsgBox(QStringLiteral("No quedan códigos libres bajo la cuenta título ") + Titulo, dlg::vbOKOnly);
        return QString();
    }
    return Titulo + numero.rightJustified(ancho, QLatin1Char('0'));
}
