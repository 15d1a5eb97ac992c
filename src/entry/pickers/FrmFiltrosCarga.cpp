/*
 * Turns the codes typed or ticked in a set of boxes into one SQL condition. The first show runs
 * Form_Load, which lays out the window from the caller's flags, so these must be set beforehand.
 * The event filter remembers the last box that had the focus, and cmdConsultar_Click opens the
 * lookup of that box and writes the ticked codes back into it. Accepting rebuilds Where through
 * ArmaFiltro, while cancelling empties it.
 */
#include "entry/pickers/FrmFiltrosCarga.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "access/DB_Dll.h"
#include "access/SentenciasBusqueda.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/puertos/Consultas.h"
#include "ui/actionbar/UtilKov.h"
#include "ui/appearance/ModEstilos.h"

namespace {
int Px(double twips) { return UtilKov::TwipsToPixels(twips); }

// One box: the name Campo finds it by, the tag that selects its lookup, and its caption.
struct Caja {
    const char* campo;
    const char* tag;
    const char* etiqueta;
};
// The position here is the index in txtFields. The constructor and Form_Load use 4 and 5 as plain
// numbers, so the order must be kept. The empty tag of Especial means that it has no lookup.
const Caja kCajas[] = {
    {"Familias", "FAMILIAS", " Familia:"},   {"Marcas", "MARCAS", " Marca:"},  {"Proveedores", "PROVEEDORES", " Proveedor:"},
    {"Rubros", "RUBROS", " Rubro:"},        {"Especial", "", ""},              {"Articulos", "ARTICULOS", " Artículos:"},
};

}  // namespace

FrmFiltrosCarga::FrmFiltrosCarga(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFiltrosCarga"));
    setWindowTitle(QStringLiteral("Filtros de Carga"));
    controles::FijaBorde(this, 3, controles::CajaControl::MenuSistema);
    setFixedSize(Px(3810), Px(2910));
    FrmEspecial = new QFrame(this);
    FrmEspecial->setObjectName(QStringLiteral("FrmEspecial"));
    FrmEspecial->setFrameShape(QFrame::Box);
    FrmEspecial->setGeometry(Px(60), Px(60), Px(3690), Px(435));
    FrmEspecial->hide();
    int y = 180;
    for (int i = 0; i < 6; ++i) {
        const Caja& c = kCajas[i];
        // Box 4 and its caption are children of the frame, so they show and hide with it.
        QWidget* padre = i == 4 ? static_cast<QWidget*>(FrmEspecial) : this;
        auto* l = new QLabel(QString::fromUtf8(c.etiqueta), padre);
        auto* t = new QLineEdit(padre);
        t->setObjectName(QStringLiteral("txtFields_%1").arg(i));
        t->setProperty("DataField", QString::fromLatin1(c.campo));
        t->setProperty("Tag", QString::fromLatin1(c.tag));
        t->installEventFilter(this);
        if (i == 4) {
            l->setGeometry(Px(60), Px(240), Px(1215), Px(255));
            t->setGeometry(Px(1260), Px(210), Px(2310), Px(285));
            // Numbers for the caller's column, one or more separated by commas.
            t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9, ]*")), t));
        } else {
            // Box 4 does not advance y: boxes 0 to 3 sit at 180, 570, 960 and 1350, and box 5
            // follows at 1740 without a gap.
            l->setGeometry(Px(120), Px(y + 30), Px(1095), Px(255));
            t->setGeometry(Px(1320), Px(y), Px(2370), Px(285));
            y += 390;
        }
        txtFields.append(t);
        lblTitulo.append(l);
    }
    lblEspecial = lblTitulo[4];
    lblArt = lblTitulo[5];
    lblArt->setObjectName(QStringLiteral("lblArt"));
    lblArt->hide();
    txtFields[5]->hide();
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    int x = 120;
    for (QPushButton* b : {cmdAceptar, cmdConsultar, cmdCancelar}) {
        b->setGeometry(Px(x), Px(2400), Px(1140), Px(375));
        b->setAutoDefault(false);
        x += 1215;
    }
    cmdFiltrosFlias = new QPushButton(QStringLiteral("&Proponer Familias"), this);
    cmdFiltrosFlias->setObjectName(QStringLiteral("cmdFiltrosFlias"));
    cmdFiltrosFlias->setGeometry(Px(120), Px(2880), Px(3570), Px(375));
    cmdFiltrosFlias->setAutoDefault(false);
    cmdFiltrosFlias->hide();
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(cmdFiltrosFlias, &QPushButton::clicked, this, [this] { cmdFiltrosFlias_Click(); });
}

// Gives nullptr for an unknown name. ArmaFiltro uses the result untested, so the names it asks for
// must exist in kCajas.
QLineEdit* FrmFiltrosCarga::Campo(const QString& nombre) const {
    for (QLineEdit* t : txtFields)
        if (t->property("DataField").toString().compare(nombre, Qt::CaseInsensitive) == 0) return t;
    return nullptr;
}

void FrmFiltrosCarga::showEvent(QShowEvent* e) {
    // The layout is done once; a later show of the same window keeps it even if the flags have
    // changed. ArmaFiltro, in contrast, reads its flags at each build.
    if (!dispuesta_) Form_Load();
    QDialog::showEvent(e);
}

void FrmFiltrosCarga::Form_Load() {
    dispuesta_ = true;
    if (FiltrosFamilias) {
        cmdFiltrosFlias->show();
        // The extra button runs from 2880 to 3255, beyond the normal height of 2910, so the window
        // has to grow.
        setFixedSize(Px(3810), Px(3345));
    }
    if (FiltroEspecial) {
        FrmEspecial->show();
        FrmEspecial->raise();
        // The frame grows to end at 1695 and, being raised, lies over the four list boxes, the
        // last of which ends at 1635. The article box at 1740 stays clear of it.
        FrmEspecial->setGeometry(Px(60), Px(60), Px(3690), Px(1635));
        setTabOrder(txtFields[4], txtFields[0]);
        txtFields[4]->setFocus();
    }
    lblArt->setVisible(FiltroArticulos);
    txtFields[5]->setVisible(FiltroArticulos);
    AplicaEstiloFormulario(this, true, -1);
}

// Starts afresh at each call. Where is either empty or begins with " where ", and each later part
// relies on that to choose between " where " and " and ".
void FrmFiltrosCarga::ArmaFiltro(bool conArticulos) {
    Where.clear();
    Cancelar = false;
    const QString especial = Campo(QStringLiteral("Especial"))->text();
    if (FiltroEspecial && !especial.trimmed().isEmpty()) {
        QStringList numeros;
        // Each piece is rewritten as an integer and those that do not convert are dropped: "3,
        // 07,," gives "3,7". If no number remains, no condition is added.
        for (const QString& n : especial.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const qlonglong v = n.trimmed().toLongLong(&ok);
            if (ok) numeros << QString::number(v);
        }
        if (!numeros.isEmpty())
            Where = QStringLiteral(" where ") + EspecialName + QStringLiteral(" in (") + numeros.join(QLatin1Char(',')) +
                    QStringLiteral(") ");
    }
    QLineEdit* familias = Campo(QStringLiteral("Familias"));
    // The blanks are removed in the box itself, so the user sees the changed text: "01, 02"
    // becomes "01,02".
    familias->setText(familias->text().remove(QLatin1Char(' ')));
    // ltrim on the column lets a code stored with leading blanks match the trimmed code that the
    // lookup writes into the box.
    const struct {
        const char* campo;
        const char* columna;
    } listas[] = {
        {"Familias", "idfamilia"},
        {"Marcas", "ltrim(IdTipo)"},
        {"Proveedores", "CUENTAPROVEEDOR"},
        {"Rubros", "ltrim(IdRubro)"},
        {"Articulos", "ltrim(IdArticulo)"},
    };
    for (const auto& l : listas) {
        const QString texto = Campo(QString::fromLatin1(l.campo))->text();
        if (texto.trimmed().isEmpty()) continue;
        // Text in the article box counts only when the caller enabled that filter and this call
        // wants it.
        if (QLatin1String(l.campo) == QLatin1String("Articulos") && !(conArticulos && FiltroArticulos)) continue;
        Where += (Where.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + QString::fromLatin1(l.columna) +
                 QStringLiteral(" in (") + ListaSQL(texto) + QStringLiteral(") ");
    }
    // One unit, whatever it is joined to.
    if (SinComodato)
        Where += (Where.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) +
                 QStringLiteral("(EnComodato = 0 or EnComodato is null) ");
    // FiltrosFamilias is both input, to show the extra button, and output, to say it was pressed.
    // Unless it was pressed, the input value is cleared here so it is not taken for an answer.
    if (!familiasPropuestas_) FiltrosFamilias = false;
}

void FrmFiltrosCarga::cmdAceptar_Click() {
    ArmaFiltro(true);
    done(QDialog::Accepted);
}

void FrmFiltrosCarga::cmdFiltrosFlias_Click() {
    FiltrosFamilias = true;
    // Both flags must be set before accepting, because ArmaFiltro clears FiltrosFamilias when
    // familiasPropuestas_ is false.
    familiasPropuestas_ = true;
    cmdAceptar_Click();
}

void FrmFiltrosCarga::cmdCancelar_Click() {
    // Accepting with empty boxes can also leave Where empty, so Cancelar is what tells the two
    // cases apart.
    Cancelar = true;
    Where.clear();
    FiltrosFamilias = false;
    FiltroEspecial = false;
    familiasPropuestas_ = false;
    done(QDialog::Rejected);
}

// The close box answers as "&Cancelar".
void FrmFiltrosCarga::reject() { cmdCancelar_Click(); }

void FrmFiltrosCarga::cmdConsultar_Click() {
    // A click on the button moves the focus away from the box, which is why the remembered box is
    // used and not the focused one. It is null until a box has had the focus.
    QLineEdit* caja = campoActual_;
    if (!caja) return;
    const QString tag = caja->property("Tag").toString();
    if (tag.isEmpty()) return;
    // sql becomes either a whole SELECT or just the name of a view, and clave names the column
    // whose values are returned.
    QString sql, clave;
    bool arbol = false;
    if (tag == u"FAMILIAS") {
        sql = QStringLiteral("SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA ");
        clave = QStringLiteral("IDFAMILIA");
        arbol = true;
    } else if (tag == u"MARCAS") {
        sql = QStringLiteral("V_TA_TIPOARTICULO");
        clave = QStringLiteral("IdTipo");
    } else if (tag == u"PROVEEDORES") {
        sql = QStringLiteral("VT_PROVEEDORES");
        clave = QStringLiteral("CODIGO");
    } else if (tag == u"RUBROS") {
        sql = QStringLiteral("V_TA_RUBROS");
        clave = QStringLiteral("IdRubro");
    } else if (tag == u"V_MV_FORMPEDIDOS") {
        sql = QStringLiteral(
            "SELECT IdFormPedido, FechaCarga,DepositoLocal, DepositoCD, Observaciones,TituloPrimerFiltro as [Tipo Filtro],  "
            "PrimerFiltro as Filtro from v_mv_formPedidos group by idformPedido, fechacarga, depositolocal,depositoCD, "
            "observaciones,tituloprimerfiltro, PrimerFiltro order by idformPedido");
        clave = QStringLiteral("IDFORMPEDIDO");
    } else if (tag == u"ARTICULOS") {
        // The other boxes narrow the article lookup. The article list is left out, since otherwise
        // only the articles already entered could be offered. Where is overwritten here and built
        // again on accepting.
        ArmaFiltro(false);
        sql = QStringLiteral("SELECT DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS ") + Where;
        clave = QStringLiteral("IdArticulo");
    } else {
        return;
    }
    Consultas& c = gConsultas();
    c.Checks = true;
    c.CampoDevuelto = clave;
    c.ConsultaSearch(sql, nullptr, QString(), QString(), QString(), QString(), arbol, caja->text());
    // Without values the box keeps its text; otherwise the ticked codes replace all of it.
    if (!c.SinValores) {
        QStringList codigos;
        for (const QVariant& v : c.Valores) codigos << v.toString().trimmed();
        caja->setText(codigos.join(QLatin1Char(',')));
    }
    // The focus returns to the box first, so that the step to the next control starts there and
    // not at the button.
    caja->setFocus();
    focusNextChild();
}

void FrmFiltrosCarga::keyPressEvent(QKeyEvent* e) {
    // Serves F5 when the focus is outside the boxes, for example on a button; the last box used is
    // then consulted.
    if (e->key() == Qt::Key_F5) {
        cmdConsultar_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FrmFiltrosCarga::eventFilter(QObject* o, QEvent* e) {
    auto* caja = qobject_cast<QLineEdit*>(o);
    if (caja && txtFields.contains(caja)) {
        // Only noted, not consumed: the event goes on to the box as usual.
        if (e->type() == QEvent::FocusIn) campoActual_ = caja;
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_F5) {
                cmdConsultar_Click();
                return true;
            }
            // Returning true keeps Enter from reaching the dialog, so it only moves the focus.
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (k == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}
