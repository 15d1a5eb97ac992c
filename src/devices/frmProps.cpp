/*
 * Builds the scale settings window in code, fills it, and writes the choices back to the scale
 * store and the configuration. The constructor creates and connects the controls and then calls
 * Form_Load, so loading runs through the same toggled handlers as a click and keeps iFlow,
 * iTempEcho and iModelo in step with the radio buttons. Accepting and cancelling meet in done,
 * which stores the form's parameters. Lookup and checking of the family rows share activo_, the
 * box last entered, and errorCampo_, the result of the last check.
 */
#include "devices/frmProps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "devices/AlmacenBalanza.h"
#include "devices/puertos/CambioUsuario.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/puertos/Consultas.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/formstate/ModParametrosForm.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

const QString kSI = QStringLiteral("SI");
const QString kNO = QStringLiteral("NO");

// A partly checked box would count as NO.
QString SiNo(const QCheckBox* c) { return c->checkState() == Qt::Checked ? kSI : kNO; }

// One option of the group chosen, or none (-1).
void MarcaOpcion(const QList<QRadioButton*>& grupo, int indice) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the marks are set; otherwise index -1 would leave the old choice standing. Clearing
    // does not reset iFlow, iTempEcho or iModelo, because their handlers act only on a button that
    // turns on.
    for (QRadioButton* b : grupo) b->setAutoExclusive(false);
    for (int i = 0; i < grupo.size(); ++i) grupo[i]->setChecked(i == indice);
    for (QRadioButton* b : grupo) b->setAutoExclusive(true);
}

// Configuration keys of a tolerance row, 1 to 6: row 2 uses "DifKG_FAM 2" for the family code and
// "DifKG 2" for its percentage. The blank before the number is part of the key.
QString ClaveFamilia(int fila) { return QStringLiteral("DifKG_FAM %1").arg(fila); }
QString ClavePorcentaje(int fila) { return QStringLiteral("DifKG %1").arg(fila); }

// True for "Fam1" to "Fam6" in any case, false for "Fam7" or "Fam12". CampoValida relies on that
// range when it turns the last character into an index of lblDesc.
bool EsCampoFamilia(const QString& campo) {
    return campo.size() == 4 && campo.startsWith(QLatin1String("FAM"), Qt::CaseInsensitive) && campo[3] >= u'1' &&
           campo[3] <= u'6';
}

}  // namespace

frmProps::frmProps(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProps"));
    setWindowTitle(QStringLiteral("Propiedades de CommPort"));
    controles::FijaBorde(this, 5);

    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    Label6 = new QLabel(QStringLiteral("Para realizar cambios debe tener atributos de Administrador"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    lblusuario = new QLabel(QStringLiteral("<a href=\"usuario\" style=\"color:blue\"><b>Click aqui para cambiar de usuario</b></a>"), this);
    lblusuario->setObjectName(QStringLiteral("lblusuario"));
    // The handler ignores the link's target, so the href only has to make the text clickable.
    connect(lblusuario, &QLabel::linkActivated, this, [this] { lblusuario_Click(); });
    arriba->addWidget(Label6);
    arriba->addStretch();
    arriba->addWidget(lblusuario);
    raiz->addLayout(arriba);

    auto* cuerpo = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    auto* derecha = new QVBoxLayout;
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addLayout(derecha, 1);
    raiz->addLayout(cuerpo);

    const auto caja = [this](const char* nombre, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    // A length of 0 keeps Qt's own limit, which is what the seconds and basket boxes get.
    const auto linea = [this](const char* nombre, int largo) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nombre));
        if (largo > 0) t->setMaxLength(largo);
        return t;
    };
    ChkBalanza = caja("ChkBalanza", QStringLiteral("Usa Balanza"));
    Chkautomatica = caja("Chkautomatica", QStringLiteral("Lectura automatica"));
    TxtSegundos = linea("TxtSegundos", 0);
    TxtSegundos->setAlignment(Qt::AlignRight);
    TxtSegundos->setToolTip(QStringLiteral("Segundos para lecura automatica"));
    ChkImprimir = caja("ChkImprimir", QStringLiteral("Imprimir etiqueta"));
    ChkPideCanasto = caja("ChkPideCanasto", QStringLiteral("Pide canastos o bandejas  -  Ingrese el peso en gramos"));
    TxtCanasto = linea("TxtCanasto", 0);
    TxtCanasto->setAlignment(Qt::AlignRight);
    TxtCanasto->setToolTip(QStringLiteral("Peso en Gramos para bandeja"));
    auto* opciones = new QGridLayout;
    opciones->addWidget(ChkBalanza, 0, 0, 1, 2);
    opciones->addWidget(Chkautomatica, 1, 0, 1, 2);
    opciones->addWidget(new QLabel(QStringLiteral("Segundos para lectura automatica"), this), 2, 0);
    opciones->addWidget(TxtSegundos, 2, 1);
    opciones->addWidget(ChkImprimir, 3, 0, 1, 2);
    opciones->addWidget(ChkPideCanasto, 4, 0);
    opciones->addWidget(TxtCanasto, 4, 1);
    izquierda->addLayout(opciones);

    tabSettings = new QTabWidget(this);
    tabSettings->setObjectName(QStringLiteral("tabSettings"));
    fraSettings = new QGroupBox(this);
    fraSettings->setObjectName(QStringLiteral("fraSettings"));
    tabSettings->addTab(fraSettings, QStringLiteral("Propiedades"));
    auto* linea1 = new QGridLayout(fraSettings);
    const auto lista = [this](const char* nombre) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    cboPort = lista("cboPort");
    cboSpeed = lista("cboSpeed");
    cboDataBits = lista("cboDataBits");
    cboParity = lista("cboParity");
    cboStopBits = lista("cboStopBits");
    linea1->addWidget(new QLabel(QStringLiteral("Puerto:"), this), 0, 0);
    linea1->addWidget(cboPort, 0, 1);
    auto* velocidad = new QGroupBox(QStringLiteral("Velocidad máxima"), this);
    (new QVBoxLayout(velocidad))->addWidget(cboSpeed);
    linea1->addWidget(velocidad, 1, 0, 1, 2);
    auto* preferencias = new QGroupBox(QStringLiteral("Preferencias de la conexión"), this);
    auto* pref = new QGridLayout(preferencias);
    pref->addWidget(new QLabel(QStringLiteral("Bits de datos:"), this), 0, 0);
    pref->addWidget(cboDataBits, 0, 1);
    pref->addWidget(new QLabel(QStringLiteral("Paridad:"), this), 1, 0);
    pref->addWidget(cboParity, 1, 1);
    pref->addWidget(new QLabel(QStringLiteral("Bits de parada:"), this), 2, 0);
    pref->addWidget(cboStopBits, 2, 1);
    linea1->addWidget(preferencias, 2, 0, 1, 2);
    // The buttons exclude each other because they share the group box as parent. A button's place
    // in the list is the value its handler records, so reordering the texts would change the
    // meaning of settings already stored.
    const auto grupo = [this](const QString& titulo, const QStringList& textos, const QString& nombre,
                              QList<QRadioButton*>& botones) {
        auto* g = new QGroupBox(titulo, this);
        auto* l = new QVBoxLayout(g);
        for (int i = 0; i < textos.size(); ++i) {
            auto* b = new QRadioButton(textos[i], g);
            b->setObjectName(QStringLiteral("%1_%2").arg(nombre).arg(i));
            botones.append(b);
            l->addWidget(b);
        }
        return g;
    };
    linea1->addWidget(grupo(QStringLiteral("&Eco"), {QStringLiteral("Desactivado"), QStringLiteral("Activado")},
                            QStringLiteral("optEcho"), optEcho),
                      3, 0);
    linea1->addWidget(grupo(QStringLiteral("Control de &flujo"),
                            {QStringLiteral("Ninguno"), QStringLiteral("Xon/Xoff"), QStringLiteral("RTS"), QStringLiteral("Xon/RTS")},
                            QStringLiteral("optFlow"), optFlow),
                      3, 1);
    izquierda->addWidget(tabSettings);

    derecha->addWidget(grupo(QStringLiteral("MODELO DE BALANZA"), {QStringLiteral("Generico"), QStringLiteral("KRETZ")},
                             QStringLiteral("OptTipoBalanza"), OptTipoBalanza));
    auto* tolerancia = new QGroupBox(QStringLiteral("Limites de tolerancia en Pesajes"), this);
    auto* tol = new QGridLayout(tolerancia);
    auto* aviso = new QLabel(QStringLiteral("El peso del producto puede variar hasta el Porcentaje indicado, solo el administrador "
                                            "podrá pesar por debajo de dicho porcentaje !"),
                             this);
    aviso->setWordWrap(true);
    tol->addWidget(aviso, 0, 0, 1, 3);
    TxtTol_DifKG = linea("TxtTol_DifKG", 4);
    tol->addWidget(TxtTol_DifKG, 1, 0);
    tol->addWidget(new QLabel(QStringLiteral("%"), this), 1, 1);
    auto* excepciones = new QGroupBox(QStringLiteral("Excepciones por familia"), this);
    auto* exc = new QGridLayout(excepciones);
    for (int i = 0; i < 12; ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txtfields_%1").arg(i));
        t->setMaxLength(4);
        // The second six boxes repeat the rows of the first six: i = 8 gives 8 % 6 + 1 = 3, so
        // that box gets "Tol_DifKG3".
        const int fila = i % 6 + 1;
        controles::FijaDataField(t, i < 6 ? QStringLiteral("Fam%1").arg(fila) : QStringLiteral("Tol_DifKG%1").arg(fila));
        // The percentage boxes get a single blank, not an empty tag: the lookup button stays
        // enabled on them, and cmdConsultar_Click then skips the search but still checks the
        // value.
        t->setProperty("Tag", i < 6 ? QStringLiteral("v_ta_familias") : QStringLiteral(" "));
        t->installEventFilter(this);
        txtfields.append(t);
    }
    for (int i = 0; i < 6; ++i) {
        // The dots hold the place of the description and give the column its width when the
        // window's size is taken; CampoValida replaces them once a code is found.
        auto* d = new QLabel(QString(43, QLatin1Char('.')), this);
        d->setObjectName(QStringLiteral("lblDesc_%1").arg(i));
        controles::FijaDataField(d, QStringLiteral("Fam%1").arg(i + 1));
        lblDesc.append(d);
        exc->addWidget(txtfields[i], i, 0);
        exc->addWidget(d, i, 1);
        exc->addWidget(txtfields[i + 6], i, 2);
        exc->addWidget(new QLabel(QStringLiteral("%"), this), i, 3);
    }
    tol->addWidget(excepciones, 2, 0, 1, 3);
    derecha->addWidget(tolerancia);

    auto* botones = new QHBoxLayout;
    const auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        // Push buttons in a dialog answer Enter by default; with this off, Enter in an edit box
        // does not press Aceptar or Cancelar.
        b->setAutoDefault(false);
        return b;
    };
    cmdOK = boton("cmdOK", QStringLiteral("&Aceptar"));
    CmdConsultar = boton("CmdConsultar", QStringLiteral("Consultar"));
    cmdCancel = boton("cmdCancel", QStringLiteral("&Cancelar"));
    botones->addStretch();
    botones->addWidget(cmdOK);
    botones->addWidget(CmdConsultar);
    botones->addWidget(cmdCancel);
    raiz->addLayout(botones);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    // Only the button that turns on writes its index; the one that turns off in the same change is
    // ignored, so the order of the two signals does not matter.
    for (int i = 0; i < optFlow.size(); ++i)
        connect(optFlow[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) iFlow = i; });
    for (int i = 0; i < optEcho.size(); ++i)
        connect(optEcho[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) iTempEcho = i == 1; });
    for (int i = 0; i < OptTipoBalanza.size(); ++i)
        connect(OptTipoBalanza[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) iModelo = i; });
    // The size is taken before Form_Load fills boxes and labels, so the stored values do not
    // change it.
    setFixedSize(sizeHint());
    // Loading comes last because it needs the controls in place and the handlers connected.
    Form_Load();
}

// Asks the database at each call, so a change of user made from this window counts at once. Rows
// with ESGRUPO other than 0 are left out, so a group of the same name gives no rights. A query
// that does not open, or finds no row, counts as not an administrator.
bool frmProps::UsuarioEsAdministrador() {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT ADMINISTRADOR FROM TA_USUARIOS WHERE NOMBRE = ") + db.SQLValue(gUsuarioLogeado.trimmed()) +
                  QStringLiteral(" AND ESGRUPO = 0");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // The state is tested before Eof, and the field is read before the recordset is closed.
    const bool admin = rs.State() == Recordset::adStateOpen && !rs.Eof() &&
                       ValorBooleanoCampo(rs.Campo(QStringLiteral("ADMINISTRADOR")), false);
    db.CierraRecordset(rs);
    return admin;
}

// Runs inside the constructor, so the messages it may raise, for a stored family code that is not
// found or for a user without rights, appear before the window does.
void frmProps::Form_Load() {
    LoadPropertySettings();
    ChkBalanza->setChecked(EsSI(LeeBalanza(QStringLiteral("USABALANZA"), kNO)));
    Chkautomatica->setChecked(EsSI(LeeBalanza(QStringLiteral("USABALANZAAUTOMATICA"), kNO)));
    ChkPideCanasto->setChecked(EsSI(LeeBalanza(QStringLiteral("PIDECANASTO"), kNO)));
    ChkImprimir->setChecked(EsSI(LeeBalanza(QStringLiteral("IMPRIMEETIQUETA"), kNO)));
    bool ok = false;
    const int segundos = LeeBalanza(QStringLiteral("USABALANZASEGUNDOS"), QStringLiteral("1")).trimmed().toInt(&ok);
    // Text that is no whole number, or lies outside 1 to 9, shows as 1: "12" and "abc" both give
    // 1, while "03" gives 3.
    TxtSegundos->setText(ok && segundos >= 1 && segundos <= 9 ? QString::number(segundos) : QStringLiteral("1"));
    // A basket weight that is no whole number within 16 bits shows 0; a fractional one is rounded.
    const QString canasto = LeeBalanza(QStringLiteral("PESOCANASTO"), QStringLiteral("0")).trimmed();
    bool esNumero = false;
    const double gramos = vb::CDbl(canasto, &esNumero);
    // The two limits differ because VB's CInt rounds halves to the even number: -32768.5 becomes
    // -32768 and still fits in 16 bits, while 32767.5 would become 32768 and overflow.
    TxtCanasto->setText(esNumero && gramos >= -32768.5 && gramos < 32767.5 ? QString::number(vb::CInt(gramos))
                                                                          : QStringLiteral("0"));
    TxtTol_DifKG->setText(Cfg(QStringLiteral("TxtTol_DifKG")));
    for (int fila = 1; fila <= 6; ++fila) {
        // A row keeps its code at fila - 1 and its percentage at fila + 5, so row 2 uses boxes 1
        // and 7.
        txtfields[fila - 1]->setText(Cfg(ClaveFamilia(fila)));
        // Run for its side effect: it looks the stored code up and puts the description in the
        // row's label.
        CampoValida(txtfields[fila - 1]);
        txtfields[fila + 5]->setText(Cfg(ClavePorcentaje(fila)));
    }
    // Only a notice: the window stays usable, and cmdOK_Click asks again before it writes the
    // restricted values.
    if (!UsuarioEsAdministrador())
        dlg::MsgBox(QStringLiteral("Estos cambios solo puede ser realizado por un usuario Administrador"), dlg::vbInformation,
                    QStringLiteral("Atencion"));
    AplicaEstiloFormulario(this, true);
}

// Fills the lists, clears the choices and then marks the stored ones. The parts are taken in a
// fixed order, speed, parity, data bits, stop bits, port, flow, echo and model, and a return at an
// unusable part leaves those after it unmarked. An unknown parity or stop-bit text does not
// return; it only leaves its own list without a choice.
void frmProps::LoadPropertySettings() {
    // Val reads the leading number and gives 0 when there is none, which ends below as no port
    // chosen.
    const int puerto = vb::CInt(vb::Val(LeeBalanza(QStringLiteral("CommPort"), QStringLiteral("1"))));
    cboPort->clear();
    for (int i = 1; i <= 16; ++i) cboPort->addItem(QStringLiteral("COM%1").arg(i));
    cboSpeed->clear();
    cboSpeed->addItems({QStringLiteral("110"), QStringLiteral("300"), QStringLiteral("600"), QStringLiteral("1200"),
                        QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("14400"),
                        QStringLiteral("19200"), QStringLiteral("28800"), QStringLiteral("38400"), QStringLiteral("56000"),
                        QStringLiteral("57600"), QStringLiteral("115200"), QStringLiteral("128000"), QStringLiteral("256000")});
    cboDataBits->clear();
    cboDataBits->addItems({QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    cboParity->clear();
    cboParity->addItems({QStringLiteral("Even"), QStringLiteral("Odd"), QStringLiteral("None"), QStringLiteral("Mark"),
                         QStringLiteral("Space")});
    cboStopBits->clear();
    cboStopBits->addItems({QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")});
    // Qt selects the first item when an empty list is filled, so without this a setting that was
    // not read would look like a stored choice.
    for (QComboBox* c : {cboPort, cboSpeed, cboDataBits, cboParity, cboStopBits}) c->setCurrentIndex(-1);
    MarcaOpcion(optFlow, -1);
    MarcaOpcion(optEcho, -1);
    MarcaOpcion(OptTipoBalanza, -1);

    // The settings text is split from its end: "1.5" stop bits make it two characters longer.
    const QString s = LeeBalanza(QStringLiteral("Settings"), QStringLiteral("9600,n,8,1"));
    // Traced with "9600,n,8,1": L is 10 and E is 0, so the speed is the first 4 characters, the
    // parity letter stands at 5, the data bits at 7, and the stop bits are the last character.
    // With "9600,n,8,1.5" L is 12 and E is 2, and the same positions come out.
    const int L = static_cast<int>(s.size());
    const int E = s.contains(QLatin1Char('.')) ? 2 : 0;
    // Six characters follow the speed when the stop bits have one digit, as in ",n,8,1"; a shorter
    // text would give a negative length and index.
    if (L - E - 6 < 0) return;
    const int velocidad = cboSpeed->findText(s.left(L - E - 6));
    if (velocidad < 0) return;
    cboSpeed->setCurrentIndex(velocidad);
    const QChar letra = s.at(L - E - 5).toLower();
    int paridad = -1;
    // The stored letter is matched with the first letter of each item; the five initials differ,
    // so at most one fits.
    for (int i = 0; i < cboParity->count(); ++i)
        if (cboParity->itemText(i).at(0).toLower() == letra) paridad = i;
    cboParity->setCurrentIndex(paridad);
    const int datos = cboDataBits->findText(s.mid(L - E - 3, 1));
    if (datos < 0) return;
    cboDataBits->setCurrentIndex(datos);
    // Takes one character for "1" or "2" and three for "1.5".
    cboStopBits->setCurrentIndex(cboStopBits->findText(s.right(E + 1)));
    // 0 is let through and gives index -1, no port, which is also what cmdOK_Click stores when
    // nothing is chosen.
    if (puerto > 16 || puerto < 0) return;
    cboPort->setCurrentIndex(puerto - 1);
    bool ok = false;
    // cmdOK_Click writes this number with a blank in front, hence the trim.
    const int flujo = LeeBalanza(QStringLiteral("Handshaking"), QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok || flujo < 0 || flujo >= optFlow.size()) return;
    MarcaOpcion(optFlow, flujo);
    iFlow = flujo;
    // The echo is never read back: the window opens on "Desactivado".
    MarcaOpcion(optEcho, 0);
    iTempEcho = false;
    const int modelo = LeeBalanza(QStringLiteral("MODELO"), QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok) return;
    // Kept before the range check: a model number with no button of its own marks nothing, yet
    // stays in iModelo and is written back unchanged unless the user picks a model.
    iModelo = modelo;
    if (modelo < 0 || modelo >= OptTipoBalanza.size()) return;
    MarcaOpcion(OptTipoBalanza, modelo);
}

void frmProps::cmdOK_Click() {
    // A list without a choice gives an empty part; the commas around it are still written.
    const auto parte = [](const QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentText().trimmed(); };
    const QString paridad = parte(cboParity);
    // Joins the parts in the order LoadPropertySettings splits them: 9600, "None", 8 and 1 give
    // "9600,N,8,1". Only the parity's first letter is kept, and its case does not matter when it
    // is read back.
    const QString settings = parte(cboSpeed) + QLatin1Char(',') + paridad.left(1) + QLatin1Char(',') + parte(cboDataBits) +
                             QLatin1Char(',') + parte(cboStopBits);
    GrabaEnBalanza(QStringLiteral("Settings"), settings);
    // Ports count from 1 and the list from 0: COM3 is index 2 and is stored as 3, and no choice is
    // stored as 0.
    GrabaEnBalanza(QStringLiteral("CommPort"), QString::number(cboPort->currentIndex() + 1));
    GrabaEnBalanza(QStringLiteral("Handshaking"), QStringLiteral(" ") + QString::number(iFlow));
    GrabaEnBalanza(QStringLiteral("Echo"), iTempEcho ? QStringLiteral("Verdadero") : QStringLiteral("Falso"));
    GrabaEnBalanza(QStringLiteral("USABALANZA"), SiNo(ChkBalanza));
    GrabaEnBalanza(QStringLiteral("USABALANZAAUTOMATICA"), SiNo(Chkautomatica));
    GrabaEnBalanza(QStringLiteral("IMPRIMEETIQUETA"), SiNo(ChkImprimir));
    GrabaEnBalanza(QStringLiteral("MODELO"), QString::number(iModelo));
    // The user logged in now, not the one the desk started with.
    if (UsuarioEsAdministrador())
        GrabaBalanza();
    else
        dlg::MsgBox(QStringLiteral("Las configuraciones de Peso y limites se graba solo como administrador "), dlg::vbOKOnly);
    // Reached with or without the rights, so the notice above does not hold the window open.
    accept();
}

// Checks no rights itself; the caller must do it first, as cmdOK_Click does. The first of the
// three store writes that fails ends the method, and then the tolerances are not written either.
void frmProps::GrabaBalanza() {
    if (!GrabaEnBalanza(QStringLiteral("PIDECANASTO"), SiNo(ChkPideCanasto))) return;
    // Basket weight and seconds are stored as typed; Form_Load brings them into range when it next
    // reads them.
    if (!GrabaEnBalanza(QStringLiteral("PESOCANASTO"), TxtCanasto->text())) return;
    if (!GrabaEnBalanza(QStringLiteral("USABALANZASEGUNDOS"), TxtSegundos->text())) return;
    GrabaDfg(QStringLiteral("TxtTol_DifKG"), TxtTol_DifKG->text());
    for (int fila = 1; fila <= 6; ++fila) {
        // Form_Load uses the same keys and box positions; a change here must be made there too.
        GrabaDfg(ClaveFamilia(fila), txtfields[fila - 1]->text());
        GrabaDfg(ClavePorcentaje(fila), txtfields[fila + 5]->text());
    }
}

// Chooses the check by the box's data field: "Fam1" to "Fam6" are looked up in the family view,
// names beginning with "Tol_DifKG" must be numeric, and other fields pass. The outcome is returned
// and also left in errorCampo_, which txtfields_KeyDown reads.
bool frmProps::CampoValida(QLineEdit* texto) {
    errorCampo_ = false;
    const QString valor = texto->text().trimmed();
    const QString campo = controles::DataField(texto).trimmed();
    QString error;
    if (EsCampoFamilia(campo)) {
        // An empty code is accepted before the database is asked.
        if (valor.isEmpty()) return true;
        Recordset rs;
        if (gDB().ExisteEnTabla(QStringLiteral("V_TA_FAMILIAs"), valor, QStringLiteral("IDFAMILIA"), &rs, 8, QString(), true)) {
            // The row comes from the field's last character: "Fam3" gives 3 and so lblDesc[2].
            const int fila = campo.right(1).toInt();
            lblDesc[fila - 1]->setText(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Descripcion"))));
        } else {
            error = QStringLiteral("Codigo Inexistente!");
        }
        // Closed whether the code was found or not, and only after the description has gone to the
        // label.
        gDB().CierraRecordset(rs);
    } else if (campo.startsWith(QLatin1String("Tol_DifKG"), Qt::CaseInsensitive)) {
        // An empty percentage passes.
        if (!valor.isEmpty() && !vb::IsNumeric(valor)) error = QStringLiteral("Debe ingresar un valor numérico");
    }
    if (error.isEmpty()) return true;
    errorCampo_ = true;
    dlg::MsgBox(error, dlg::vbCritical, QStringLiteral("Aviso al operador..."));
    // Comes after the message, because the modal box takes the focus while it is open.
    texto->setFocus();
    return false;
}

// Acts only on the keys ClsValidar accepts. ClsKeyDown gets the key only when the value passed;
// after a refusal the focus stays where CampoValida put it.
void frmProps::txtfields_KeyDown(int indice, int KeyCode) {
    if (indice < 0 || indice >= txtfields.size()) return;
    if (!gTexto().ClsValidar(KeyCode)) return;
    CampoValida(txtfields[indice]);
    if (!errorCampo_) gTexto().ClsKeyDown(KeyCode);
}

void frmProps::cmdConsultar_Click() {
    // Works on activo_ and not on the focused widget, because a click on the button can move the
    // focus off the box.
    if (activo_ < 0) return;
    QLineEdit* campo = txtfields[activo_];
    const QString marca = campo->property("Tag").toString();
    if (marca.isEmpty()) return;
    if (marca.compare(QLatin1String("V_TA_FAMILIAS"), Qt::CaseInsensitive) == 0) {
        Consultas& c = gConsultas();
        // The search object is reached through a global accessor, so the field to return is set
        // just before the search and the answer is taken right after it.
        c.CampoDevuelto = QStringLiteral("IDFAMILIA");
        c.ConsultaSearch(QStringLiteral("select IdFamilia,Descripcion from  V_TA_FAMILIAS order by IdFamilia"), nullptr, QString(),
                         QString(), QString(), QString(), false, QString());
        campo->setText(Utilidades::ValorCampoTexto(c.ValorDevuelto).trimmed());
    }
    campo->setFocus();
    // 13 is Enter: the code just placed is checked and described as if it had been typed.
    txtfields_KeyDown(activo_, 13);
}

// Nothing is reloaded here after the change; cmdOK_Click finds the new user's rights when it asks
// again.
void frmProps::lblusuario_Click() { AbreCambioUsuario(this); }

// Calls the base class by name: the override below leads back here, and the two would otherwise
// call each other without end.
void frmProps::cmdCancel_Click() { QDialog::reject(); }

void frmProps::reject() { cmdCancel_Click(); }

// accept and QDialog::reject both end here, so the form's parameters are stored whether the
// settings were saved or not.
void frmProps::done(int r) {
    GrabaParametrosForm(this);
    QDialog::done(r);
}

// eventFilter also calls this directly for the window's keys pressed in a family or percentage
// box.
void frmProps::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Escape: cmdCancel_Click(); return;
        case Qt::Key_F2: cmdOK_Click(); return;
        case Qt::Key_F5: cmdConsultar_Click(); return;
        default: QDialog::keyPressEvent(e);
    }
}

// Watches the twelve family and percentage boxes. For another object the search gives -1 and the
// event goes on untouched.
bool frmProps::eventFilter(QObject* o, QEvent* e) {
    const int i = static_cast<int>(txtfields.indexOf(qobject_cast<QLineEdit*>(o)));
    if (i < 0) return QDialog::eventFilter(o, e);
    switch (e->type()) {
        case QEvent::FocusIn:
            // Stays set after the focus leaves, so the button and F5 still know which box to fill.
            activo_ = i;
            txtfields[i]->setStyleSheet(QStringLiteral("background-color: cyan"));
            txtfields[i]->selectAll();
            CmdConsultar->setEnabled(!txtfields[i]->property("Tag").toString().isEmpty());
            break;
        case QEvent::FocusOut: txtfields[i]->setStyleSheet(QStringLiteral("background-color: white")); break;
        case QEvent::MouseButtonPress:
            // Set here as well, so the right-button lookup below works on the box under the
            // pointer.
            activo_ = i;
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
                cmdConsultar_Click();
                // The right press is used up here; other presses go on to the box.
                return true;
            }
            break;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // The window's own keys come first.
            if (k == Qt::Key_F2 || k == Qt::Key_F5 || k == Qt::Key_Escape) {
                keyPressEvent(static_cast<QKeyEvent*>(e));
                return true;
            }
            const int codigo = controles::CodigoTecla(static_cast<QKeyEvent*>(e));
            // Keys that end the field are handled here and kept from the box; the others fall
            // through and are typed.
            if (gTexto().ClsValidar(codigo)) {
                txtfields_KeyDown(i, codigo);
                return true;
            }
            break;
        }
        default: break;
    }
    return QDialog::eventFilter(o, e);
}
