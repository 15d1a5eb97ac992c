/*
 * Asks a scale for the weight over a serial port, joins it to a chosen article and feeds both to
 * the entry window's editor. MuestraPesaje runs Form_Load, which reads the store, opens the port,
 * sends a first request and fills the article list. An answer travels from MSComm1_OnComm through
 * the espera_ wait to LeeRecibido, where the decoder turns it into text for the weight box.
 * CmdAgregar_Click then hands the line over, either from the user or from LeeRecibido after a
 * manual weighing. The manual flag and the decoder are static, so windows opened one after another
 * share them.
 */
#include "devices/FrmPesaje.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "devices/AlmacenBalanza.h"
#include "devices/frmProps.h"
#include "devices/puertos/EntradaPesaje.h"
#include "platform/Currency.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/report/ImpresionReportes.h"
#include "platform/serial/PuertoBalanza.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModArticulos.h"
#include "routines/ModFormatos.h"
#include "routines/puertos/Consultas.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/dialogs/FrmMsgBox.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

// The heaviest weight the scale is taken to weigh: five digits of grams, as its label writes it.
const Currency kPesoMaximo = Currency::DesdeCrudo(999990);


// The link state that belongs to the window object, which lives for the whole run.
struct EnlaceBalanza {
    // Set by CMdPesar_Click. While it is true the wait before reading is longer and the next
    // complete reading is added without a further key; LeeRecibido clears it after that.
    bool bPesajeManual = false;
    // Form_Unload leaves it alone, so half a frame received before closing is joined to the
    // characters that arrive in the next window.
    balanza::Decodificador decodificador;
};
// Built on first use and shared by every FrmPesaje, which is why the static accessors need no
// window.
EnlaceBalanza& Enlace() {
    static EnlaceBalanza e;
    return e;
}

// Cells of the entry window's article grid read here.
constexpr int kColCodigo = 0;
// Read back after the add to show in lblDetalle what the entry window found for the code.
constexpr int kColDescripcion = 1;
// The amount of the line just added, shown in lblvalor.
constexpr int kColImporte = 17;
// TotalizaParcial sums this column, not kColImporte.
constexpr int kColTotal = 21;
// A value above 1 here replaces the copies box when labels are printed.
constexpr int kColCantidadBulto = 66;

// How long the port is left to gather an answer before it is read, as the scale needs it.
constexpr int kEsperaMs = 500;
// Used instead of kEsperaMs while a manual weighing is pending, because that reading is added at
// once and not just displayed.
constexpr int kEsperaManualMs = 1000;
constexpr int kErrorEscritura = 8018;

// Also passed as it stands to the search window. The trailing space matters, since Cargarproductos
// appends its ORDER BY directly.
const QString kArticulosPesables =
    QStringLiteral("SELECT idArticulo,Descripcion FROM V_MA_ARTICULOS where pesable = 1 and suspendidov=0 and suspendido = 0 ");

QString Importe(const Currency& valor) { return FmtMoneda(valor, 2, true); }

}  // namespace

// A store without the key counts as having no scale, so Form_Load refuses to open the window.
bool UsaBalanza() { return EsSI(LeeBalanza(QStringLiteral("USABALANZA"), QStringLiteral("NO"))); }

// Assigning a fresh object drops both the pending manual weighing and any partly received frame.
void ReiniciaPesaje() { Enlace() = EnlaceBalanza{}; }

bool FrmPesaje::PesajeManual() { return Enlace().bPesajeManual; }
const QString& FrmPesaje::BufferBalanza() { return Enlace().decodificador.Pendiente(); }

// Builds and connects the controls only; the port and the database are first touched in Form_Load.
// The entry window is held by reference and has to outlive this one.
FrmPesaje::FrmPesaje(EntradaPesaje& entrada, QWidget* parent) : QDialog(parent), entrada_(entrada) {
    setObjectName(QStringLiteral("FrmPesaje"));
    setWindowTitle(QStringLiteral("Receptor Balanza"));
    controles::FijaBorde(this, 2);

    // Auto-default is turned off because a QDialog otherwise presses such a button when Enter is
    // typed in a text box, and here Enter belongs to the boxes.
    const auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        return b;
    };
    auto* raiz = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    raiz->addLayout(izquierda, 3);

    auto* marco = new QGroupBox(QStringLiteral("Balanza"), this);
    auto* m = new QGridLayout(marco);
    for (int i = 0; i < 2; ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txtfields_%1").arg(i));
        txtfields.append(t);
    }
    controles::FijaDataField(txtfields[0], QStringLiteral("IdArticulo"));
    txtfields[0]->setProperty("Tag", QStringLiteral("V_MA_ARTICULOS"));
    txtfields[0]->setMaxLength(100);
    controles::FijaDataField(txtfields[1], QStringLiteral("kilos"));
    txtfields[1]->setText(QStringLiteral("0"));
    txtfields[1]->setAlignment(Qt::AlignRight);
    txtfields[1]->setStyleSheet(QStringLiteral("color: #00ff00; background-color: black; font-size: 20pt"));
    lblCategoria = new QLabel(this);
    lblCategoria->setObjectName(QStringLiteral("lblCategoria"));
    CmdAgregar = boton("CmdAgregar", QStringLiteral("AGREGAR [F2]"));
    CMdPesar = boton("CMdPesar", QStringLiteral("&PESAR [F11]"));
    m->addWidget(new QLabel(QStringLiteral("Producto"), this), 0, 0);
    m->addWidget(txtfields[0], 0, 1);
    m->addWidget(lblCategoria, 0, 2, 1, 2);
    m->addWidget(new QLabel(QStringLiteral("KILOS"), this), 1, 0);
    m->addWidget(txtfields[1], 1, 1);
    m->addWidget(CmdAgregar, 1, 2);
    m->addWidget(CMdPesar, 1, 3);
    izquierda->addWidget(marco);

    MSFlexGrid5 = new QTableWidget(this);
    MSFlexGrid5->setObjectName(QStringLiteral("MSFlexGrid5"));
    MSFlexGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid5->verticalHeader()->hide();
    izquierda->addWidget(MSFlexGrid5, 1);
    lblDetalle = new QLabel(this);
    lblDetalle->setObjectName(QStringLiteral("lblDetalle"));
    lblvalor = new QLabel(this);
    lblvalor->setObjectName(QStringLiteral("lblvalor"));
    lblvalor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* detalle = new QHBoxLayout;
    detalle->addWidget(lblDetalle, 1);
    detalle->addWidget(lblvalor);
    izquierda->addLayout(detalle);
    LblTotal = new QLabel(QStringLiteral("Total:  0.00"), this);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblTotal->setStyleSheet(QStringLiteral("color: #00ff00; background-color: black; font-size: 16pt"));
    izquierda->addWidget(LblTotal);

    auto* opciones = new QHBoxLayout;
    ChkImprimir = new QCheckBox(QStringLiteral("Imprimir etiqueta"), this);
    ChkImprimir->setObjectName(QStringLiteral("ChkImprimir"));
    txtCopiasEtiqueta = new QLineEdit(QStringLiteral("1"), this);
    txtCopiasEtiqueta->setObjectName(QStringLiteral("txtCopiasEtiqueta"));
    txtCopiasEtiqueta->setToolTip(QStringLiteral("Copias"));
    txtCopiasEtiqueta->setMaximumWidth(50);
    Chkautomatica = new QCheckBox(QStringLiteral("Lectura automatica"), this);
    Chkautomatica->setObjectName(QStringLiteral("Chkautomatica"));
    Label1 = new QLabel(QStringLiteral("Modelo"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setToolTip(QStringLiteral("V_MV_ETIQUETAS_BALANZA.rpt"));
    ImgOn = new QLabel(QStringLiteral("●"), this);
    ImgOn->setObjectName(QStringLiteral("ImgOn"));
    ImgOn->setStyleSheet(QStringLiteral("color: #00c000"));
    ImgOn->setToolTip(QStringLiteral("Balanza conectada"));
    iMGoFF = new QLabel(QStringLiteral("●"), this);
    iMGoFF->setObjectName(QStringLiteral("iMGoFF"));
    iMGoFF->setStyleSheet(QStringLiteral("color: #c00000"));
    iMGoFF->setToolTip(QStringLiteral("Balanza desconectada"));
    ImgOn->hide();
    opciones->addWidget(ChkImprimir);
    opciones->addWidget(txtCopiasEtiqueta);
    opciones->addWidget(Label1);
    opciones->addWidget(Chkautomatica);
    opciones->addStretch();
    opciones->addWidget(ImgOn);
    opciones->addWidget(iMGoFF);
    izquierda->addLayout(opciones);

    auto* botones = new QHBoxLayout;
    CmdAceptar = boton("CmdAceptar", QStringLiteral("[F2] Aceptar"));
    cmdConsultar = boton("cmdConsultar", QStringLiteral("[F5] Consultar"));
    CmdSalir = boton("CmdSalir", QStringLiteral("[Esc] Salir"));
    botones->addWidget(CmdAceptar);
    botones->addWidget(cmdConsultar);
    botones->addWidget(CmdSalir);
    izquierda->addLayout(botones);

    LstProductos = new QListWidget(this);
    LstProductos->setObjectName(QStringLiteral("LstProductos"));
    LstProductos->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    raiz->addWidget(LstProductos, 2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A starting value only: Form_Load sets it to 0 with the timer stopped, and
    // VerLecturaAutomatica sets the real interval before automatic reading runs.
    Timer1->setInterval(10000);
    espera_ = new QTimer(this);
    // Single shot, so a burst of receive events ends in one call to LeeRecibido; MSComm1_OnComm
    // starts it again for the next burst.
    espera_->setSingleShot(true);
    MSComm1 = new serie::PuertoBalanza(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));

    connect(CmdAgregar, &QPushButton::clicked, this, [this] { CmdAgregar_Click(); });
    connect(CMdPesar, &QPushButton::clicked, this, [this] { CMdPesar_Click(); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(CmdSalir, &QPushButton::clicked, this, [this] { CmdSalir_Click(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    connect(LstProductos, &QListWidget::itemClicked, this, [this] { LstProductos_Click(); });
    connect(Chkautomatica, &QCheckBox::toggled, this, [this] { Chkautomatica_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(espera_, &QTimer::timeout, this, [this] { LeeRecibido(); });
    connect(MSComm1, &serie::PuertoBalanza::Evento, this, [this](int codigo) { MSComm1_OnComm(codigo); });
    // The add button follows whichever box changed last, not both together. CmdAgregar_Click
    // therefore checks the two boxes itself.
    for (int i = 0; i < 2; ++i) {
        connect(txtfields[i], &QLineEdit::textChanged, this,
                [this, i] { CmdAgregar->setEnabled(!txtfields[i]->text().trimmed().isEmpty()); });
        InstalaFiltroDatosOk(txtfields[i]);
    }
    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    resize(900, 520);
}

// Covers a window destroyed without passing through done. The port object is a child, and Qt
// deletes children after this body, so the pointer is still valid here.
FrmPesaje::~FrmPesaje() {
    if (MSComm1) MSComm1->Cierra();
}

// The window lives on the stack: nothing is shown when the load refuses, and everything but the
// static link state is gone on return.
void MuestraPesaje(EntradaPesaje& entrada, QWidget* parent) {
    FrmPesaje f(entrada, parent);
    if (!f.Form_Load()) return;
    dlg::MostrarModal(f);
}

// The order matters: the model is read before the first request is built, and the port is opened
// before that request is sent. pTCs and pIdComprobantes have to be set before the call, because
// the list is loaded here once.
bool FrmPesaje::Form_Load() {
    if (!UsaBalanza()) {
        dlg::MsgBox(QStringLiteral("Debe configurar la balanza"), dlg::vbInformation, QStringLiteral("Atencion"));
        return false;
    }
    iModelo = LeeBalanza(QStringLiteral("MODELO"), QStringLiteral("0")).trimmed().toInt();
    ChkImprimir->setChecked(EsSI(LeeBalanza(QStringLiteral("IMPRIMEETIQUETA"), QStringLiteral("NO"))));
    // A request left unanswered at the last closing is not added now.
    Enlace().bPesajeManual = false;
    Timer1->stop();
    Timer1->setInterval(0);
    iSegundosLectura = 0;
    // With automatic reading on, the timer is already running before the port opens; its ticks are
    // delivered only when events are processed.
    if (EsSI(LeeBalanza(QStringLiteral("USABALANZAAUTOMATICA"), QStringLiteral("NO")))) {
        VerLecturaAutomatica();
    } else {
        // The box is unticked with its signal blocked, so Chkautomatica_Click does not run during
        // the load.
        const QSignalBlocker b(Chkautomatica);
        Chkautomatica->setChecked(false);
        Timer1->stop();
    }
    AbrirComm();
    SolicitarPeso();
    // Clearing the boxes after the request loses no weight, since the answer reaches the box
    // later, through the espera_ timer.
    InicializaDatos();
    Cargarproductos();
    TotalizaParcial();
    AplicaEstiloFormulario(this, true);
    // Set last, so focus changes during the load do not validate an article box that is still
    // being prepared.
    cargado_ = true;
    return true;
}

// Emptying the weight box removes the constructor's "0", and that change of text also disables
// CmdAgregar.
void FrmPesaje::InicializaDatos() {
    txtfields[0]->clear();
    txtfields[1]->clear();
    MSFlexGrid5->clear();
    MSFlexGrid5->setColumnCount(3);
    // The single blank row is where the first weighing goes; CmdAgregar_Click fills the last row
    // and then appends another blank one.
    MSFlexGrid5->setRowCount(1);
    // Comes after clear(), which removes the header items as well as the cells.
    MSFlexGrid5->setHorizontalHeaderLabels({QStringLiteral("Sec"), QStringLiteral("Articulo"), QStringLiteral("kg")});
    // Twips to pixels, as the grid was designed.
    MSFlexGrid5->setColumnWidth(0, 600 / 15);
    MSFlexGrid5->setColumnWidth(1, 3500 / 15);
    MSFlexGrid5->setColumnWidth(2, 1000 / 15);
}

void FrmPesaje::Cargarproductos() {
    LstProductos->clear();
    DB_Dll& db = gDB();
    QString sql;
    // Both lists have to carry text; with either one blank the list offers every weighable article
    // that is not suspended.
    const bool deDocumentos = !pTCs.trimmed().isEmpty() && !pIdComprobantes.trimmed().isEmpty();
    if (deDocumentos) {
        const QStringList tipos = pTCs.split(QLatin1Char(','));
        const QStringList ids = pIdComprobantes.split(QLatin1Char(','));
        QString terminos;
        // Starts at 1, so the lists are expected to open with a comma: types ",A,B" with ids
        // ",10,11" give A with 10 and B with 11. A lone "A" has no element 1 and leaves the list
        // empty.
        for (int i = 1; i < tipos.size(); ++i) {
            if (tipos[i].trimmed().isEmpty()) continue;
            // A type with no id at its position is compared with an empty id, so a shorter id list
            // does not read past its end.
            const QString termino = QStringLiteral("(TC=") + db.SQLValue(tipos[i].trimmed()) + QStringLiteral(" AND IDCOMPROBANTE=") +
                                    db.SQLValue(i < ids.size() ? ids[i].trimmed() : QString()) + QStringLiteral(")");
            terminos += terminos.isEmpty() ? QStringLiteral(" ") + termino + QStringLiteral(" ") : QStringLiteral(" OR ") + termino;
        }
        // No document named: nothing to list.
        if (terminos.isEmpty()) return;
        // The parentheses around the OR terms keep the article conditions applying to all of them,
        // as AND binds tighter. Those conditions also drop lines whose article is missing from
        // V_MA_ARTICULOS, despite the outer join.
        sql = QStringLiteral(
                  "SELECT dbo.V_MV_CpteInsumos.IDARTICULO, dbo.V_MV_CpteInsumos.TC, dbo.V_MV_CpteInsumos.IDCOMPROBANTE, "
                  "dbo.V_MV_CpteInsumos.DESCRIPCION, dbo.V_MA_ARTICULOS.SUSPENDIDO , dbo.V_MA_ARTICULOS.Pesable, "
                  "dbo.V_MA_ARTICULOS.SuspendidoV FROM dbo.V_MV_CpteInsumos LEFT OUTER JOIN dbo.V_MA_ARTICULOS ON "
                  "dbo.V_MV_CpteInsumos.IDARTICULO = dbo.V_MA_ARTICULOS.IDARTICULO WHERE (") +
              terminos + QStringLiteral(") AND PESABLE=1 AND SUSPENDIDOV=0 AND SUSPENDIDO=0 ");
    } else {
        sql = kArticulosPesables + QStringLiteral("ORDER BY IDARTICULO ");
    }
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // A query that did not open leaves the list empty and the window still usable with typed
    // codes.
    if (rs.State() != Recordset::adStateOpen) return;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codigo = rs.Texto(QStringLiteral("IDARTICULO")).trimmed();
        const QString descripcion = rs.Texto(QStringLiteral("DESCRIPCION"));
        // The two layouts differ in what is read first, but both end with the code in 15 columns.
        // LstProductos_Click cuts the code from there, so any new layout has to keep that ending.
        LstProductos->addItem(deDocumentos ? Utilidades::AlineaIzquierda(descripcion, 45) + Utilidades::AlineaIzquierda(codigo, 15)
                                           : Utilidades::AlineaIzquierda(codigo, 15) + QLatin1Char(' ') +
                                                 Utilidades::AlineaIzquierda(descripcion, 45) + QString(40, QLatin1Char(' ')) +
                                                 Utilidades::AlineaIzquierda(codigo, 15));
    }
    db.CierraRecordset(rs);
}

void FrmPesaje::LstProductos_Click() {
    QListWidgetItem* item = LstProductos->currentItem();
    if (!item) return;
    txtfields[0]->setText(item->text().right(15).trimmed());
    if (txtfields[0]->text().trimmed().isEmpty()) return;
    CampoValida(0);
    txtfields[1]->setFocus();
    // Putting the article in its box enabled the button by itself; this sets it again from the
    // weight, so it stays off until there is one.
    CmdAgregar->setEnabled(!txtfields[1]->text().trimmed().isEmpty());
}

void FrmPesaje::cmdConsultar_Click() {
    // Opening the search takes the focus from the article box; without this a half-typed code
    // would be validated, and perhaps reported as missing, first.
    pendiente_[0] = false;
    // No automatic requests go out during the search. The last line starts the timer again only if
    // the box is ticked.
    Timer1->stop();
    Consultas& c = gConsultas();
    c.CampoDevuelto = QStringLiteral("idArticulo");
    c.ConsultaSearch(kArticulosPesables, nullptr, QString(), QString(), QString(), QString(), false, QString());
    txtfields[0]->setText(Utilidades::ValorCampoTexto(c.ValorDevuelto).trimmed());
    CampoValida(0);
    if (Chkautomatica->isChecked()) Timer1->start();
}

// Reached from the list, the search, a validating key and the loss of focus. Only index 0 is
// looked up in the database; the weight is checked later, in CmdAgregar_Click.
void FrmPesaje::CampoValida(int indice) {
    bArticuloInvalido_ = false;
    if (indice != 0) return;
    // Cleared first: the message below takes the focus away from the box.
    pendiente_[0] = false;
    QLineEdit* caja = txtfields[0];
    if (!caja->text().trimmed().isEmpty()) {
        Recordset rs;
        // An unknown code is erased and the focus goes back to the box, so nothing is left there
        // to add.
        if (!BuscaArticulo(caja->text(), rs).encontrado) {
            bArticuloInvalido_ = true;
            caja->clear();
            lblCategoria->setText(QStringLiteral("INEXTISTENTE!!!!"));
            MuestraMensajeSimple(QStringLiteral("El articulo no existe"), QStringLiteral("ATENCION"), 2);
            caja->setFocus();
        } else {
            lblCategoria->setText(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Descripcion"))));
            const QVariant pesable = rs.Campo(QStringLiteral("pesable"));
            // A Null mark counts as weighable.
            if (!Utilidades::ValorCampoTexto(pesable).trimmed().isEmpty() && Utilidades::ValorEntero(pesable) == 0) {
                MuestraMensajeSimple(QStringLiteral("El articulo elegido no es pesable"), QStringLiteral("ATENCION"), 5);
                // The code stays visible in the box, but while this mark is set CmdAgregar_Click
                // returns without adding it.
                bArticuloInvalido_ = true;
            }
        }
        gDB().CierraRecordset(rs);
    }
    // Returning the focus to the box above can mark it pending again through FocusIn; clearing it
    // once more avoids a second validation when the user leaves.
    pendiente_[0] = false;
}

// The entry window does the finding and pricing, so success is judged by reading its row back.
// Both boxes are cleared whether or not the line was taken, while the early returns leave them as
// they were.
void FrmPesaje::CmdAgregar_Click() {
    lblvalor->clear();
    const QString articulo = txtfields[0]->text();
    const QString peso = txtfields[1]->text().trimmed();
    // Returns without a message, because a manual reading can arrive here before an article has
    // been chosen.
    if (articulo.trimmed().isEmpty() || bArticuloInvalido_ || peso.isEmpty()) return;
    // The weight goes into the line editor as "weight*code": only a plain number, read with the
    // decimal mark it was written with, and one the scale can weigh (what a label carries).
    const std::optional<Currency> kilos = Currency::DesdeTexto(peso);
    // Text that is no number, 0 and negatives are refused. The limit is raw 999990 with four
    // decimals, 99.999 kg, so 99.999 passes and 100 does not.
    if (!kilos || *kilos <= Currency() || *kilos > kPesoMaximo) {
        MuestraMensajeSimple(QStringLiteral("El peso debe ser un número mayor que 0 y de hasta 99,999 kg."), QStringLiteral("ATENCION"),
                             5);
        return;
    }
    // The row is obtained before the text is entered, since it is the place where the result is
    // looked for afterwards.
    const int fila = entrada_.PreparaFilaArticulo();
    // A weight of 1.250 and article 123 are entered as "1.250*123". The weight keeps the text it
    // had in the box and is not reformatted.
    entrada_.IngresaEnEditor(peso + QLatin1Char('*') + articulo);
    // Only a line the entry window took is shown, logged and labelled.
    const bool entro = fila > 0 && fila < entrada_.FilasArticulos() &&
                       !entrada_.CeldaArticulo(fila, kColCodigo).trimmed().isEmpty();
    if (entro) {
        lblDetalle->setVisible(true);
        lblDetalle->setText(entrada_.CeldaArticulo(fila, kColDescripcion).trimmed());
        lblvalor->setText(Importe(Utilidades::ValorMoneda(entrada_.CeldaArticulo(fila, kColImporte).trimmed())));
        // The last row is the blank one: with one row the weighing goes into row 0 numbered 1, and
        // with two into row 1 numbered 2.
        const int ultima = MSFlexGrid5->rowCount() - 1;
        MSFlexGrid5->setItem(ultima, 0, new QTableWidgetItem(QString::number(MSFlexGrid5->rowCount())));
        MSFlexGrid5->setItem(ultima, 2, new QTableWidgetItem(peso));
        MSFlexGrid5->setItem(ultima, 1, new QTableWidgetItem(lblCategoria->text()));
        MSFlexGrid5->setRowCount(MSFlexGrid5->rowCount() + 1);
        // Has to come before the boxes are cleared, as the label takes the article and the weight
        // from them.
        if (ChkImprimir->isChecked()) ImprimeEtiquetas(fila);
    }
    txtfields[0]->clear();
    txtfields[1]->clear();
    CmdAgregar->setEnabled(false);
    // Text the entry window did not take is removed as well, so it cannot mix with the next line.
    entrada_.VaciaEditor();
    TotalizaParcial();
    txtfields[0]->setFocus();
}

// Called with the row just added, while the boxes still hold its article and weight. Printing lets
// events run, which is the reason for the guard in LeeRecibido.
void FrmPesaje::ImprimeEtiquetas(int fila) {
    const QString cliente = entrada_.Encabezado(QStringLiteral("cuenta")).trimmed() + QStringLiteral(" - ") +
                            entrada_.Encabezado(QStringLiteral("nombre")).trimmed();
    const QString pedido = entrada_.TextoTipo().trimmed().right(5) + entrada_.Encabezado(QStringLiteral("sucursal")).trimmed() +
                           entrada_.Encabezado(QStringLiteral("numero")).trimmed() +
                           entrada_.Encabezado(QStringLiteral("letra")).trimmed();
    // Stores the copies as typed, even when the row's package count decides the number printed
    // below.
    GrabaDfg(QStringLiteral("COPIAS_ETIQUETAS_ROMANEO"), txtCopiasEtiqueta->text().trimmed(), QString(), false,
             QStringLiteral("DATOS"), true, false);
    long long copias = vb::CLng(Utilidades::ValorMoneda(txtCopiasEtiqueta->text()).ToDouble());
    const Currency bultos = Utilidades::ValorMoneda(entrada_.CeldaArticulo(fila, kColCantidadBulto));
    // A row with 12 packages prints 12 labels whatever the copies box says; with 1 or none the box
    // decides. A result of 0 or less prints nothing.
    if (bultos > Currency::DesdeEntero(1)) copias = vb::CLng(bultos.ToDouble());
    // Copied before the loop, because a reading handled by processEvents could change the weight
    // box between two labels.
    const QString articulo = txtfields[0]->text();
    const QString peso = txtfields[1]->text();
    for (long long i = 1; i <= copias; ++i) {
        const QString ean = balanza::CodigoEtiqueta(articulo, peso);
        QApplication::processEvents();
        try {
            ImpresionReportes& r = gReporte();
            r.OpcionEtiqueta1 = true;
            r.OpcionEtiqueta2 = true;
            // Each pass prints a single copy, so one that fails does not take the others with it.
            r.CantidadCopias = 1;
            r.DestinoSalida = 1;
            r.ImprimeReporte(QStringLiteral("V_MV_ETIQUETAS_BALANZA.rpt"), {QString()}, QString(), CadenaSinClave(gCadenaODBC),
                             QString(), QString(), QStringLiteral("cliente='") + cliente + QLatin1Char('\''),
                             QStringLiteral("nroPedido='") + pedido + QLatin1Char('\''),
                             QStringLiteral("Ean='*") + ean + QStringLiteral("*'"), QString(), QString(), QString());
        } catch (...) {
            // A failed label leaves the next copies to be tried.
        }
        QApplication::processEvents();
    }
}

// Adds up the entry window's whole grid from row 1, so lines that were there before this window
// opened count too, not just the weighings listed here.
void FrmPesaje::TotalizaParcial() {
    Currency suma;
    for (int f = 1; f < entrada_.FilasArticulos(); ++f) suma += Utilidades::ValorMoneda(entrada_.CeldaArticulo(f, kColTotal));
    LblTotal->setText(QStringLiteral("Total  : ") + Importe(suma));
    entrada_.MuestraTotal(Importe(suma));
}

// accept() ends in done, which closes the port. The row is appended first, while the window is
// still open.
void FrmPesaje::cmdAceptar_Click() {
    entrada_.AgregaFilaArticulo();
    accept();
}

// ---- the serial link ----

void FrmPesaje::AbrirComm() {
    // Closing first lets the settings be applied to a closed port and the method be run again.
    MSComm1->Cierra();
    const auto avisa = [](const QString& error) { dlg::MsgBox(error, dlg::vbExclamation); };
    const QString settings = LeeBalanza(QStringLiteral("Settings"));
    // A key without a value is skipped here and below, leaving the port object with the setting it
    // already had.
    if (!settings.isEmpty() && !MSComm1->FijaSettings(settings)) {
        avisa(MSComm1->Error());
        return;
    }
    // Keeps the first failure; later steps do not replace it, and the port is not opened once one
    // is recorded.
    QString falla;
    const QString puerto = LeeBalanza(QStringLiteral("CommPort"));
    if (!puerto.isEmpty() && !MSComm1->FijaPuerto(vb::CInt(vb::Val(puerto)))) falla = MSComm1->Error();
    const QString flujo = LeeBalanza(QStringLiteral("Handshaking"));
    if (!flujo.isEmpty()) {
        if (!MSComm1->FijaHandshaking(vb::CInt(vb::Val(flujo))) && falla.isEmpty()) falla = MSComm1->Error();
        // With a flow value stored, a failed port number or flow setting is reported and ends the
        // method. Without one, a failed port number goes on to the block below, which also opens
        // the settings window.
        if (!falla.isEmpty()) {
            avisa(falla);
            return;
        }
    }
    LeeBalanza(QStringLiteral("Echo"));
    if (falla.isEmpty() && !MSComm1->Abre(DispositivoBalanza())) falla = MSComm1->Error();
    if (!falla.isEmpty()) {
        avisa(falla);
        frmProps p(this);
        dlg::MostrarModal(p);
    } else if (!MSComm1->FijaBreak(false)) {
        avisa(MSComm1->Error());
        frmProps p(this);
        dlg::MostrarModal(p);
    }
    // Comes after the settings window has closed, so the lamps show the port as it is by then.
    EstadoBalanza();
}

void FrmPesaje::EstadoBalanza() {
    const bool abierto = MSComm1->Abierto();
    ImgOn->setVisible(abierto);
    iMGoFF->setVisible(!abierto);
}

// A failed write is ignored, so automatic reading does not raise a message on each tick;
// CMdPesar_Click is the one that reports it. For a model without a request nothing is sent.
void FrmPesaje::SolicitarPeso() {
    const QByteArray pedido = balanza::Pedido(iModelo);
    if (!pedido.isEmpty()) MSComm1->Envia(pedido);
}

void FrmPesaje::CMdPesar_Click() {
    // Set before the request goes out, so the answer gets the longer wait. A model without a
    // request returns next with the flag on, and its next complete reading is added.
    Enlace().bPesajeManual = true;
    const QByteArray pedido = balanza::Pedido(iModelo);
    if (pedido.isEmpty()) return;
    // Repeats the same request for as long as the user chooses to retry; any other answer ends the
    // attempt.
    while (!MSComm1->Envia(pedido)) {
        // The port control's own number for a write that could not be made.
        const int r = Utilidades::TrataError(ErrorPrograma{kErrorEscritura, MSComm1->Error(), QStringLiteral("cmdpesar_click")}, -1,
                                             QStringLiteral("cmdpesar_click"));
        if (r != dlg::vbRetry) return;
    }
}

void FrmPesaje::VerLecturaAutomatica() {
    // Ticking the box runs its click once, which comes back here with the box already ticked.
    if (!Chkautomatica->isChecked()) Chkautomatica->setChecked(true);
    bool ok = false;
    const int segundos = LeeBalanza(QStringLiteral("USABALANZASEGUNDOS"), QStringLiteral("1")).trimmed().toInt(&ok);
    // Text that is no whole number keeps the previous seconds, which are 0 after a load, and
    // IntervaloLectura turns 0 into one second.
    if (ok) iSegundosLectura = segundos;
    // A stored 5 gives 5000 ms, while 30 lies outside the accepted range and gives 1000.
    Timer1->setInterval(balanza::IntervaloLectura(QString::number(iSegundosLectura)));
    Timer1->start();
}

void FrmPesaje::Chkautomatica_Click() {
    if (Chkautomatica->isChecked()) {
        Timer1->start();
        // Reads the seconds from the store again on each tick of the box, so a changed value
        // applies without reopening the window.
        VerLecturaAutomatica();
    } else {
        Timer1->stop();
    }
}

void FrmPesaje::Timer1_Timer() { SolicitarPeso(); }

void FrmPesaje::MSComm1_OnComm(int codigo) {
    // The first event of a burst starts the wait and later ones do not extend it, so a scale that
    // sends without pause is still read.
    if (codigo == serie::PuertoBalanza::kRecibido) {
        // The answer is read once the scale has had time to send all of it; characters that
        // arrive meanwhile are read with it.
        if (!espera_->isActive()) espera_->start(Enlace().bPesajeManual ? kEsperaManualMs : kEsperaMs);
        return;
    }
    // Some codes have no text and leave lblDetalle untouched, so the last article's description
    // stays in view.
    const std::optional<QString> texto = balanza::TextoEstado(codigo);
    if (!texto) return;
    lblDetalle->setText(QStringLiteral("Estado:") + *texto + QLatin1Char(' ') +
                        vb::Ahora().time().toString(vb::FormatoHoraLarga()));
}

void FrmPesaje::LeeRecibido() {
    // One decode at a time: a label printed by the add below lets events run.
    static bool decodificando = false;
    // Reached when label printing runs events in the middle of an add. The characters stay in the
    // port and are tried again after the short wait.
    if (decodificando) {
        espera_->start(kEsperaMs);
        return;
    }
    decodificando = true;
    const QString recibido = MSComm1->Lee();
    const balanza::Decodificador::Resultado r = Enlace().decodificador.Recibe(iModelo, recibido);
    // An incomplete frame leaves the previous weight in the box.
    if (r.completa) txtfields[1]->setText(r.peso);
    // While half a frame is pending its other half may already be in the port, so the input is
    // emptied only when nothing is pending. Model 1 keeps no partial text and empties it every
    // time.
    if (iModelo == 1 || Enlace().decodificador.Pendiente().isEmpty()) MSComm1->VaciaEntrada();
    // An incomplete answer leaves the request standing for the next reading. A complete one uses
    // it up, even if CmdAgregar_Click refuses the line.
    if (Enlace().bPesajeManual && r.completa) {
        CmdAgregar_Click();
        Enlace().bPesajeManual = false;
    }
    decodificando = false;
    // Also sent when no whole frame came, so a listener cannot take it to mean that there is a new
    // weight.
    emit LecturaProcesada();
}

// ---- keys and closing ----

bool FrmPesaje::Form_KeyDown(int KeyCode) {
    switch (KeyCode) {
        case Qt::Key_F2:
            // With 1.5 in the box F2 adds the line; with 0 or an empty box it accepts and closes.
            if (Utilidades::ValorMoneda(txtfields[1]->text()) > Currency())
                CmdAgregar_Click();
            else
                cmdAceptar_Click();
            return true;
        case Qt::Key_F5: cmdConsultar_Click(); return true;
        case Qt::Key_F11: CMdPesar_Click(); return true;
        // Handled here so that QDialog does not reject on Escape, which would close without
        // appending the row.
        case Qt::Key_Escape: cmdAceptar_Click(); return true;
        default: return false;
    }
}

// Takes the keys that reach the dialog itself; those of its controls pass through eventFilter
// first.
void FrmPesaje::keyPressEvent(QKeyEvent* e) {
    if (Form_KeyDown(e->key())) return;
    QDialog::keyPressEvent(e);
}

bool FrmPesaje::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (Form_KeyDown(k->key())) return true;
        // For a control that is no line edit the cast gives null, which is not in the list, so the
        // index is -1.
        const int i = static_cast<int>(txtfields.indexOf(qobject_cast<QLineEdit*>(o)));
        // A validating key checks the box at once instead of waiting for the focus to leave. It is
        // passed on to ClsKeyDown only if the article is valid, and the control itself does not
        // receive it.
        if (i >= 0 && gTexto().ClsValidar(controles::CodigoTecla(k))) {
            const int codigo = controles::CodigoTecla(k);
            CampoValida(i);
            // Already validated, so the loss of focus that may follow does not repeat the check
            // and its message.
            pendiente_[i] = false;
            if (!bArticuloInvalido_) gTexto().ClsKeyDown(codigo);
            return true;
        }
        return false;
    }
    const int i = static_cast<int>(txtfields.indexOf(qobject_cast<QLineEdit*>(o)));
    if (i < 0) return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn) {
        pendiente_[i] = true;
        QString estilo = QStringLiteral("background-color: %1; color: %2").arg(QStringLiteral("#ffffc0"), QStringLiteral("black"));
        if (i == 0) txtfields[0]->setStyleSheet(estilo);
        // Delayed to the next turn of the event loop, because a mouse click that brings the focus
        // would otherwise undo the selection. The weight box is left unselected during automatic
        // reading.
        if (i == 0 || !Chkautomatica->isChecked()) QTimer::singleShot(0, txtfields[i], &QLineEdit::selectAll);
    } else if (e->type() == QEvent::FocusOut) {
        if (i == 0) txtfields[0]->setStyleSheet(QStringLiteral("background-color: white; color: black"));
        // Needs a visit not yet validated, a finished load and a visible window, so hiding the
        // window on closing raises no message about the article.
        if (pendiente_[i] && cargado_ && isVisible()) CampoValida(i);
    }
    return QDialog::eventFilter(o, e);
}

// The timers stop before the port closes, so no tick sends to it or reads from it afterwards. The
// decoder's pending characters are kept.
void FrmPesaje::Form_Unload() {
    Timer1->stop();
    espera_->stop();
    MSComm1->VaciaEntrada();
    MSComm1->Cierra();
    Enlace().bPesajeManual = false;
}

// Accepting, rejecting and the close box all end here in QDialog, which makes it the one place
// where the link is released.
void FrmPesaje::done(int r) {
    Form_Unload();
    QDialog::done(r);
}
