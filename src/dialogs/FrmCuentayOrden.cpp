/*
 * Asks for the filters of a load: a period, which is required, and optional codes for the other
 * boxes. The kCajas table gives each box a DataField, used to read it on accepting, and a Tag,
 * used to choose its lookup. The event filter remembers the last focused box in campoActual_, and
 * the lookup works on that one. Accepting copies the boxes into members and closes only if both
 * dates are valid. Leaving in any other way goes through cmdSalir_Click, which empties the two
 * dates.
 */
#include "dialogs/FrmCuentayOrden.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/puertos/Consultas.h"
#include "ui/actionbar/UtilKov.h"

namespace {
int Px(double twips) { return UtilKov::TwipsToPixels(twips); }

// indice is the place in txtFields and does not follow the screen: FAMILIA has index 5 but comes
// fourth in the frame. tag is compared in upper case, so its spelling in the table may be mixed.
struct Caja {
    int indice;
    const char* campo;
    const char* tag;
    const char* etiqueta;
};
// In the frame's order, top to bottom.
const Caja kCajas[] = {
    {0, "FDESDE", "FECHA", "Fecha Desde:"},   {1, "FHASTA", "FECHA", "Hasta:"},
    {2, "RUBROS", "TA_RUBROS", "Rubros:"},     {5, "FAMILIA", "V_TA_FAMILIAS", "Familia:"},
    {3, "PROVEEDOR", "vt_proveedores", "Proveedor:"}, {4, "UNEGOCIO", "V_TA_UNIDADNEGOCIO", "U.Negocio:"},
};
}  // namespace

FrmCuentayOrden::FrmCuentayOrden(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCuentayOrden"));
    setWindowTitle(QStringLiteral("Filtros de Carga"));
    controles::FijaBorde(this, 3, controles::CajaControl::MenuSistema);
    setFixedSize(Px(4860), Px(3420));
    cmdAceptar = new QPushButton(QStringLiteral("[F2] Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdConsultar = new QPushButton(QStringLiteral("[F5] Consultar"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdSalir = new QPushButton(QStringLiteral("[Esc] Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    // Each step is the button's width plus a gap, 1500 + 60, which puts the buttons at 120, 1680
    // and 3240. The last one ends at 4740, level with the frame's right edge.
    int x = 120;
    for (QPushButton* b : {cmdAceptar, cmdConsultar, cmdSalir}) {
        b->setGeometry(Px(x), Px(90), Px(1500), Px(420));
        b->setAutoDefault(false);
        // The buttons never take the focus, so Tab and the arrow keys move among the boxes, and a
        // click on Consultar leaves the cursor where it was.
        b->setFocusPolicy(Qt::NoFocus);
        x += 1560;
    }
    auto* marco = new QGroupBox(QStringLiteral("Filtros de Selección"), this);
    marco->setGeometry(Px(120), Px(600), Px(4620), Px(2700));
    // The six places must exist beforehand, because the table fills them out of order: index 5 is
    // stored before 3 and 4.
    for (int i = 0; i < 6; ++i) txtFields.append(nullptr);
    int y = 330;
    for (const Caja& c : kCajas) {
        auto* l = new QLabel(QString::fromUtf8(c.etiqueta), marco);
        l->setGeometry(Px(120), Px(y + 30), Px(1200), Px(255));
        auto* t = new QLineEdit(marco);
        t->setObjectName(QStringLiteral("txtFields_%1").arg(c.indice));
        t->setProperty("DataField", QString::fromLatin1(c.campo));
        t->setProperty("Tag", QString::fromLatin1(c.tag));
        t->setGeometry(Px(1380), Px(y), Px(3060), Px(285));
        // Without the filter the box would not be remembered for F5, nor would Enter and the
        // arrows move between boxes.
        t->installEventFilter(this);
        // Indexes 0 and 1 are the dates. Ten characters fit "31/12/2024", but the validator lets
        // through any mix of digits and slashes; whether it is a date is decided on accepting.
        if (c.indice < 2) {
            t->setMaxLength(10);
            t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]*")), t));
        } else {
            // Codes as numbers, several separated by commas; F5 brings codes of any kind.
            t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,\\- ]*")), t));
        }
        txtFields[c.indice] = t;
        y += 390;
    }
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
    txtFields[0]->setFocus();
}

// Finds a box by its DataField, ignoring case, or gives nullptr. cmdAceptar_Click uses the result
// without a test, so the names there must stay the same as those in kCajas.
QLineEdit* FrmCuentayOrden::Campo(const QString& nombre) const {
    for (QLineEdit* t : txtFields)
        if (t->property("DataField").toString().compare(nombre, Qt::CaseInsensitive) == 0) return t;
    return nullptr;
}

void FrmCuentayOrden::cmdAceptar_Click() {
    // The members are filled before the dates are checked. After a refusal they hold the rejected
    // text while the dialog stays open, until the next attempt replaces it or cmdSalir_Click
    // clears the dates.
    FDesde = Campo(QStringLiteral("FDESDE"))->text();
    FHasta = Campo(QStringLiteral("FHASTA"))->text();
    Rubros = Campo(QStringLiteral("RUBROS"))->text();
    Proveedor = Campo(QStringLiteral("PROVEEDOR"))->text();
    UNegocio = Campo(QStringLiteral("UNEGOCIO"))->text();
    // The family lookup joins its codes with a comma and a blank, so the blanks go here: "01, 02"
    // becomes "01,02". The other lists are joined with a bare comma.
    Familia = Campo(QStringLiteral("FAMILIA"))->text().remove(QLatin1Char(' '));
    if (vb::IsDate(FHasta) && vb::IsDate(FDesde)) {
        done(QDialog::Accepted);
        return;
    }
    dlg::MsgBox(QStringLiteral("Debe ingresar un formato de fecha válido!!!"), dlg::vbInformation | dlg::vbOKOnly,
                QStringLiteral("Aviso al Usuario"));
}

void FrmCuentayOrden::cmdSalir_Click() {
    FDesde.clear();
    FHasta.clear();
    // done() is called and not reject(), because reject() is overridden to call this method and
    // the two would call each other without end.
    done(QDialog::Rejected);
}

// The close box leaves without a period, as "[Esc] Salir": a half-accepted period never loads.
void FrmCuentayOrden::reject() { cmdSalir_Click(); }

// Works on the last box that had the focus and does nothing if there was none yet. The box's tag
// picks the branch; an unknown tag runs no lookup but still moves on to the next box.
void FrmCuentayOrden::cmdConsultar_Click() {
    QLineEdit* caja = campoActual_;
    if (!caja) return;
    const QString tag = caja->property("Tag").toString().toUpper();
    Consultas& c = gConsultas();
    // Shared by the lookups that allow several codes. The options are set before the search opens;
    // if it ends with SinValores the box keeps its text, else the codes replace it, so 1 and 4
    // become "1,4".
    const auto varios = [&](const QString& sql, const QString& clave, bool arbol, const QString& previos, const QString& union_) {
        c.Checks = true;
        c.CampoDevuelto = clave;
        c.ConsultaSearch(sql, nullptr, QString(), QString(), QString(), QString(), arbol, previos);
        if (c.SinValores) return;
        QStringList codigos;
        for (const QVariant& v : c.Valores) codigos << v.toString().trimmed();
        caja->setText(codigos.join(union_));
    };
    if (tag == u"V_TA_FAMILIAS") {
        // Only families pass the box's present text to the search as previos; the other lists pass
        // an empty one.
        varios(QStringLiteral("SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA "), QStringLiteral("IDFAMILIA"), true,
               caja->text(), QStringLiteral(", "));
    } else if (tag == u"FECHA") {
        QString fecha = caja->text();
        const QString elegida = Utilidades::PideFecha(fecha);
        // An empty answer from the date picker keeps the date already in the box.
        if (!elegida.isEmpty()) caja->setText(elegida);
    } else if (tag == u"VT_PROVEEDORES") {
        // The search object is reached by reference and keeps its settings, so Checks must be
        // turned off here after a lookup of several codes has turned it on.
        c.Checks = false;
        c.CampoDevuelto = QStringLiteral("codigo");
        c.ConsultaSearch(QStringLiteral("VT_PROVEEDORES"), nullptr, QString(), QString(), QString(), QString(), false, QString());
        if (!c.ValorDevuelto.toString().isEmpty()) caja->setText(c.ValorDevuelto.toString().trimmed());
    } else if (tag == u"V_TA_UNIDADNEGOCIO") {
        varios(QStringLiteral("V_TA_UNIDADNEGOCIO"), QStringLiteral("CODIGO"), false, QString(), QStringLiteral(","));
    } else if (tag == u"TA_RUBROS") {
        // The tag is only a key: for TA_RUBROS the search runs on V_TA_RUBROS, so changing one
        // name does not change the other.
        varios(QStringLiteral("V_TA_RUBROS"), QStringLiteral("IDRUBRO"), false, QString(), QStringLiteral(","));
    }
    // focusNextChild moves on from the focused widget, so the focus is first put back on the box
    // in case the search took it. This also happens when nothing was chosen.
    caja->setFocus();
    focusNextChild();
}

// Serves the keys when the focus is outside the boxes; inside them eventFilter takes the same keys
// first.
void FrmCuentayOrden::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_F2: cmdAceptar_Click(); return;
        case Qt::Key_F5: cmdConsultar_Click(); return;
        case Qt::Key_Escape: cmdSalir_Click(); return;
        default: QDialog::keyPressEvent(e);
    }
}

bool FrmCuentayOrden::eventFilter(QObject* o, QEvent* e) {
    auto* caja = qobject_cast<QLineEdit*>(o);
    if (caja && txtFields.contains(caja)) {
        if (e->type() == QEvent::FocusIn) {
            // Kept on FocusOut too, where only the color is removed, so the lookup still knows its
            // box after the focus has gone elsewhere.
            campoActual_ = caja;
            caja->setStyleSheet(QStringLiteral("background: cyan;"));
            caja->selectAll();
        } else if (e->type() == QEvent::FocusOut) {
            caja->setStyleSheet(QString());
        } else if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            switch (k) {
                case Qt::Key_F2: cmdAceptar_Click(); return true;
                case Qt::Key_F5: cmdConsultar_Click(); return true;
                case Qt::Key_Escape: cmdSalir_Click(); return true;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                // Enter acts like the down arrow. Returning true stops the key here, so neither
                // the box nor the dialog reacts to it.
                case Qt::Key_Down: focusNextChild(); return true;
                case Qt::Key_Up: focusPreviousChild(); return true;
                default: break;
            }
        }
    }
    // Whatever was not consumed goes on as usual: focus events still reach the box after being
    // noted above, and so does ordinary typing.
    return QDialog::eventFilter(o, e);
}
