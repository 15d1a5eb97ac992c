/*
 * Edits the customs data of a lot, or its expiry date alone, in a modal form that exchanges values
 * with its caller through Despacho, Origen and Aduana. Form_Load copies them into the boxes and
 * picks the mode; CmdAceptar_Click copies the boxes back before it checks them, and canceling
 * empties all three. Keys typed in a box reach eventFilter first, which passes field-ending keys
 * to TxtFields_KeyDown and window keys to keyPressEvent. The boxes are found by their DataField,
 * so visual order, creation order and index are independent of each other.
 */
#include "dialogs/FrmDespacho.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lookup/Def_QConsulta.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/textbox/Dll_Texto.h"

FrmDespacho::FrmDespacho(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDespacho"));
    setWindowTitle(QStringLiteral("Información del Despacho"));
    // A dialog, its size fixed below; not in the task bar.
    controles::FijaBorde(this, 2);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Label5 is filled by control index, so it needs five entries although three labels exist.
    // Entries 2 and 3 stay null; code that loops over the list must test for that.
    for (int i = 0; i < 5; ++i) Label5.append(nullptr);
    const struct {
        int indice;
        const char* texto;
    } etiquetas[] = {{4, "Despacho Nro."}, {0, "Origen"}, {1, "Aduana"}};
    for (const auto& e : etiquetas) {
        // fromLatin1 suits these captions because they are plain ASCII. An accented caption added
        // to this table would need another conversion.
        auto* l = new QLabel(QString::fromLatin1(e.texto), Frame1);
        l->setObjectName(QStringLiteral("Label5"));
        controles::FijaIndice(l, e.indice);
        Label5[e.indice] = l;
    }
    // Created in tab order: dispatch, origin, customs office.
    const struct {
        int indice;
        const char* campo;
        int largo;
    } cajas[] = {{1, "Despacho", 25}, {0, "Origen", 4}, {2, "Aduana", 50}};
    // The list gets its three places first because the loop below writes index 1, then 0, then 2;
    // writing to a missing index of a QList is not allowed.
    for (int i = 0; i < 3; ++i) TxtFields.append(nullptr);
    for (const auto& c : cajas)
        TxtFields[c.indice] = CajaDeArreglo(Frame1, QStringLiteral("TxtFields"), c.indice, QString::fromLatin1(c.campo),
                                            QString(), c.largo, this);
    LblDesc = new QLabel(QStringLiteral("..."), Frame1);
    LblDesc->setObjectName(QStringLiteral("LblDesc"));
    LblDesc->setMinimumWidth(160);

    const auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        // Without this, QDialog would let Enter press one of the buttons, while here Enter has to
        // end a field.
        b->setAutoDefault(false);
        return b;
    };
    CmdAceptar = boton("CmdAceptar", QStringLiteral("&Aceptar"));
    CmdConsultar = boton("CmdConsultar", QStringLiteral("C&onsultar"));
    CmdCancelar = boton("CmdCancelar", QStringLiteral("&Cancelar"));
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { CmdConsultar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });

    auto* g = new QGridLayout(Frame1);
    g->addWidget(Label5[4], 0, 0);
    g->addWidget(TxtFields[1], 0, 1, 1, 2);
    g->addWidget(Label5[0], 1, 0);
    g->addWidget(TxtFields[0], 1, 1);
    g->addWidget(LblDesc, 1, 2);
    g->addWidget(Label5[1], 2, 0);
    g->addWidget(TxtFields[2], 2, 1, 1, 2);
    g->setColumnStretch(2, 1);
    TxtFields[0]->setFixedWidth(60);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdConsultar);
    botones->addWidget(CmdCancelar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Frame1);
    raiz->addLayout(botones);
    // The height comes from the finished layout, so this must follow the last addWidget. The size
    // stays fixed when Form_Load hides rows for the perishable mode.
    setFixedSize(440, sizeHint().height());
}

// ClsID turns the field name into an index of the array built from TxtFields, and Como returns
// that element as a line edit. The methods below use the result without a null test, so they may
// pass only "Despacho", "Origen" or "Aduana".
QLineEdit* FrmDespacho::Caja(const QString& campo) const {
    const controles::ArregloDeControles arreglo = controles::ArregloDeControles::DeElementos(
        QList<QWidget*>(TxtFields.cbegin(), TxtFields.cend()));
    return arreglo.Como<QLineEdit>(gTexto().ClsID(campo, arreglo));
}

void FrmDespacho::Form_Load() {
    Utilidades::CentraFormulario(this);
    AsignaIconoFormulario(this);
    // The boxes are filled before the mode is applied, because the perishable branch then clears
    // two of them; in the other order the word "PERECEDERO" would come back into the Aduana box.
    AsignarDatos();
    // The mode is decided once, by the customs value the caller passed.
    perecedero_ = Aduana.trimmed().compare(QLatin1String("PERECEDERO"), Qt::CaseInsensitive) == 0;
    // In perishable mode this same box takes the expiry date, so the date travels back to the
    // caller in Despacho.
    QLineEdit* despacho = Caja(QStringLiteral("Despacho"));
    CmdConsultar->setVisible(!perecedero_);
    Label5[0]->setVisible(!perecedero_);
    Label5[1]->setVisible(!perecedero_);
    Caja(QStringLiteral("Origen"))->setVisible(!perecedero_);
    Caja(QStringLiteral("Aduana"))->setVisible(!perecedero_);
    LblDesc->setVisible(!perecedero_);
    if (perecedero_) {
        Label5[4]->setText(QStringLiteral("Vencimiento"));
        Label5[1]->setText(QString());
        Label5[0]->setText(QString());
        // Hidden boxes are still read by TomarDatos, so they are emptied here. After an accept in
        // this mode Origen and Aduana are therefore empty, and the caller has to set Aduana to
        // "PERECEDERO" again before another Form_Load.
        Caja(QStringLiteral("Origen"))->clear();
        Caja(QStringLiteral("Aduana"))->clear();
        controles::FijaTag(despacho, QStringLiteral("FECHA"));
        // Ten characters hold a full date such as 31/12/2030.
        controles::FijaMaxLength(despacho, 10);
    } else {
        Label5[4]->setText(QStringLiteral("Despacho Nro."));
        Label5[1]->setText(QStringLiteral("Aduana"));
        Label5[0]->setText(QStringLiteral("Origen"));
        // Tag and length are set back as well, so that an instance loaded earlier for a perishable
        // lot takes dispatch numbers of up to 25 characters again.
        controles::FijaTag(despacho, QString());
        controles::FijaMaxLength(despacho, 25);
    }
    AplicaEstiloFormulario(this, true);
}

void FrmDespacho::MuestraOrigen(const QString& origen) {
    DB_Dll& db = gDB();
    Recordset rs;
    if (db.ExisteEnTabla(QStringLiteral("v_ta_origen"), origen, QStringLiteral("IdOrigen"), &rs, 8, QString(), true))
        LblDesc->setText(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Descripcion"))));
    else
        LblDesc->clear();
    // Reached whether or not the origin was found, so the recordset is closed on both paths.
    db.CierraRecordset(rs);
}

void FrmDespacho::AsignarDatos() {
    Caja(QStringLiteral("Despacho"))->setText(Despacho.trimmed());
    Caja(QStringLiteral("Origen"))->setText(Origen.trimmed());
    Caja(QStringLiteral("Aduana"))->setText(Aduana.trimmed());
    MuestraOrigen(Origen);
}

// Values are stored trimmed, so a box holding only blanks counts as empty in the checks of
// CmdAceptar_Click.
void FrmDespacho::TomarDatos() {
    Despacho = Caja(QStringLiteral("Despacho"))->text().trimmed();
    Origen = Caja(QStringLiteral("Origen"))->text().trimmed();
    Aduana = Caja(QStringLiteral("Aduana"))->text().trimmed();
}

void FrmDespacho::InicializaDatos() {
    Despacho.clear();
    Origen.clear();
    Aduana.clear();
}

void FrmDespacho::CampoValida(QLineEdit* Texto) {
    error_ = false;
    if (!Texto) return;
    // An origin missing from the table is no error: its description is only left empty.
    if (controles::DataField(Texto).compare(QLatin1String("Origen"), Qt::CaseInsensitive) == 0 &&
        !Texto->text().trimmed().isEmpty())
        MuestraOrigen(Texto->text());
}

void FrmDespacho::TxtFields_KeyDown(int indice, int KeyCode) {
    // value() gives null for an index outside the list, which the next line turns into a plain
    // return.
    QLineEdit* t = TxtFields.value(indice);
    // ClsValidar decides which key codes end a field; other codes leave without a check or a focus
    // move.
    if (!t || !gTexto().ClsValidar(KeyCode)) return;
    CampoValida(t);
    if (!error_) gTexto().ClsKeyDown(KeyCode);
}

void FrmDespacho::CmdConsultar_Click() {
    QString tabla = QStringLiteral("v_ta_origen"), mostrar, devuelto, extra, condicion;
    ConsultaPorTabla(tabla, mostrar, devuelto, extra, true, condicion);
    Caja(QStringLiteral("Origen"))->setText(devuelto.trimmed());
    if (QLineEdit* t = TxtFields.value(activo_)) {
        t->setFocus();
        // 13 is the code of Enter: the box that last had the focus is checked and left as if the
        // user had pressed it. activo_ starts at 1, the Despacho box, so this works before any
        // focus event.
        TxtFields_KeyDown(activo_, 13);
    }
}

void FrmDespacho::CmdAceptar_Click() {
    // The members are overwritten even when a check below refuses the data; the window then stays
    // open and the next accept reads the boxes again.
    TomarDatos();
    CampoValida(Caja(QStringLiteral("Origen")));
    if (error_) return;
    // The three values are only tested for being present. An origin "ZZZ" unknown to the table
    // passes, with an empty description.
    if (!perecedero_ && (Origen.isEmpty() || Despacho.isEmpty() || Aduana.isEmpty())) {
        dlg::MsgBox(QStringLiteral("Debe completar todos los campos"), dlg::vbInformation, QStringLiteral("Atención"));
        return;
    }
    if (perecedero_ && Despacho.isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe completar la fecha de vencimiento"), dlg::vbInformation, QStringLiteral("Atención"));
        return;
    }
    accept();
}

void FrmDespacho::CmdCancelar_Click() {
    InicializaDatos();
    // The base version is named on purpose: this class's reject() calls CmdCancelar_Click, so an
    // unqualified call would recurse without end.
    QDialog::reject();
}

// The close box cancels.
void FrmDespacho::reject() { CmdCancelar_Click(); }

void FrmDespacho::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_F2: CmdAceptar_Click(); return;
        case Qt::Key_F5: CmdConsultar_Click(); return;
        // Swallowed here because QDialog would answer Esc with reject(), which empties the three
        // values.
        case Qt::Key_Escape: return;  // no cancel key
        default: QDialog::keyPressEvent(e);
    }
}

bool FrmDespacho::eventFilter(QObject* o, QEvent* e) {
    // An object that is not a line edit casts to null and gives -1, as long as TxtFields holds no
    // null entry. One left in the list would match every such object.
    const int i = static_cast<int>(TxtFields.indexOf(qobject_cast<QLineEdit*>(o)));
    if (i < 0) return QDialog::eventFilter(o, e);
    switch (e->type()) {
        case QEvent::FocusIn: activo_ = i; break;
        case QEvent::FocusOut: TxtFields[i]->setStyleSheet(QStringLiteral("background-color: white; color: black")); break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F5 || k->key() == Qt::Key_Escape) {
                // Handled here and reported as consumed, so the box does not process the key and
                // the dialog does not get it a second time.
                keyPressEvent(k);
                return true;
            }
            const int codigo = controles::CodigoTecla(k);
            if (gTexto().ClsValidar(codigo)) {
                TxtFields_KeyDown(i, codigo);
                // Consuming the key also keeps Enter from traveling on to the dialog after the
                // field has been ended.
                return true;
            }
            break;
        }
        default: break;
    }
    return QDialog::eventFilter(o, e);
}
