/*
 * Enters article lines by brand and supplier code. The boxes and the floating list are driven from
 * eventFilter, which catches their keys and focus changes and calls the matching KeyDown or
 * Validate method. ValidaMarca_CodArtProv looks the pair up, hands the article to the entry window
 * and leaves its code in the tooltip of CmdAceptarMarca; CmdAceptarMarca_Click refuses to go on
 * while that tooltip is blank, so the lookup has to come first. parHallado_ remembers the pair
 * last handled and validandoAlSalir_ blocks nested validation, which together keep focus changes
 * from adding a line twice.
 */
#include "items/FrmMarca.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/controles/Foco.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModArticulos.h"
#include "routines/ModConsultas.h"
#include "routines/puertos/Consultas.h"
#include "ui/ModListas.h"
#include "ui/textbox/Dll_Texto.h"

namespace {
// Changes just Base and Text on a copy of the box's palette, so its other colour roles stay as
// they were.
void Colores(QWidget* caja, bool foco) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, foco ? controles::ColorDeVB(gColorFondo) : QColor(Qt::white));
    p.setColor(QPalette::Text, foco ? controles::ColorDeVB(gColorLetra) : QColor(Qt::black));
    caja->setPalette(p);
}
QString Texto(const Recordset& rs, const char* campo) {
    return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(campo)));
}
}  // namespace

// Qt takes the order in which widgets are created as the default tab order, so moving one of the
// calls to caja also changes where Tab goes.
FrmMarca::FrmMarca(VentanaMarca& ventana, QWidget* padre, QWidget* lista) : QFrame(padre), v_(ventana) {
    setObjectName(QStringLiteral("FrmMarca"));
    setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(2);
    Encabezado = new QLabel(QStringLiteral(" MARCA / COD.PROV.            DESCRIPCION                                                       "
                                           "CANTIDAD"),
                            this);
    l->addWidget(Encabezado);
    auto* fila = new QHBoxLayout;
    l->addLayout(fila);
    // Builds one box and appends it to the row. The event filter installed here is what ties a box
    // to its KeyDown and Validate methods; without it the box would just edit text.
    auto caja = [&](const char* nombre, const char* tag, const char* campo, const char* ayuda, int ancho) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nombre));
        controles::FijaTag(c, QString::fromLatin1(tag));
        controles::FijaDataField(c, QString::fromLatin1(campo));
        c->setToolTip(QString::fromLatin1(ayuda));
        c->setFixedWidth(ancho);
        c->installEventFilter(this);
        fila->addWidget(c);
        return c;
    };
    TxtMarca_Nombre = caja("TxtMarca_Nombre", "Marca", "DESCRIPCION", "Ingrese la Marca buscada", 140);
    TxtMarca_CodArtProv = caja("TxtMarca_CodArtProv", "ArticuloMarca", "CodArtProveedor",
                               "Ingrese el codigo de articulo del proveedor segun la marca", 110);
    LblDescArticulo = new QLabel(QStringLiteral("..."), this);
    LblDescArticulo->setObjectName(QStringLiteral("LblDescArticulo"));
    LblDescArticulo->setFixedWidth(360);
    fila->addWidget(LblDescArticulo);
    TxtMarca_Cantidad = caja("TxtMarca_Cantidad", "", "Cantidad", "", 70);
    CmdAceptarMarca = new QPushButton(QStringLiteral("Agregar"), this);
    CmdAceptarMarca->setObjectName(QStringLiteral("CmdAceptarMarca"));
    fila->addWidget(CmdAceptarMarca);
    fila->addStretch(1);
    connect(CmdAceptarMarca, &QPushButton::clicked, this, [this] { CmdAceptarMarca_Click(); });
    // When given, lista becomes the parent of the list and therefore its owner. It has to be an
    // ancestor of the panel, because the list is placed with mapTo, which works only towards an
    // ancestor.
    ListBuscaTextual = new QListWidget(lista ? lista : this);
    ListBuscaTextual->setObjectName(QStringLiteral("ListBuscaTextual"));
    ListBuscaTextual->installEventFilter(this);
    ListBuscaTextual->hide();
}

// The handler runs before the widget sees the event. Returning true swallows a key; focus events
// go on to the base class after their handling, so the boxes still get them.
bool FrmMarca::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = controles::CodigoTecla(static_cast<QKeyEvent*>(e));
        if (o == TxtMarca_Nombre) {
            // The key's own character is not yet in the box, as the list's rule expects.
            TxtMarca_Nombre_KeyDown(tecla);
            // The focus test comes after the handler on purpose: key 40 is swallowed only if the
            // handler really moved the focus to the list. Ordinary characters go on to the box,
            // which has yet to insert them.
            return tecla == 13 || (tecla == 40 && ListBuscaTextual->hasFocus());
        }
        // Other keys are left to the list, which needs them to move its selection.
        if (o == ListBuscaTextual && tecla == 13) {
            ListBuscaTextual_KeyDown(tecla);
            return true;
        }
        if (o == TxtMarca_CodArtProv) {
            TxtMarca_CodArtProv_KeyDown(tecla);
            // ClsValidar decides both whether the handler acts and whether the key is swallowed,
            // so an accepted key does not reach the box as well.
            return gTexto().ClsValidar(tecla);
        }
        if (o == TxtMarca_Cantidad) {
            TxtMarca_Cantidad_KeyDown(tecla);
            return gTexto().ClsValidar(tecla);
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (o == TxtMarca_Nombre || o == TxtMarca_CodArtProv || o == TxtMarca_Cantidad) Colores(static_cast<QWidget*>(o), true);
        if (o == TxtMarca_Nombre) v_.CampoActivoMarca(TxtMarca_Nombre, true);
        if (o == TxtMarca_CodArtProv) {
            // The brand list belongs to the brand box, so it is emptied as soon as the code box
            // takes the focus.
            OcultaLista();
            v_.CampoActivoMarca(TxtMarca_CodArtProv, true);
        }
        if (o == TxtMarca_Cantidad) v_.CampoActivoMarca(nullptr, false);
    } else if (e->type() == QEvent::FocusOut) {
        if (o == TxtMarca_Nombre || o == TxtMarca_CodArtProv || o == TxtMarca_Cantidad) Colores(static_cast<QWidget*>(o), false);
        // The reason is passed on because the Validate methods act just on exits that
        // SalidaDelUsuario accepts.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
        if (o == TxtMarca_CodArtProv) TxtMarca_CodArtProv_Validate(razon);
        if (o == TxtMarca_Cantidad) TxtMarca_Cantidad_Validate(razon);
    }
    return QFrame::eventFilter(o, e);
}

void FrmMarca::OcultaLista() {
    ListBuscaTextual->clear();
    ListBuscaTextual->hide();
}

// Blanking the button's tooltip is what makes "Agregar" refuse, so a failed lookup cannot leave
// the previous article ready to be added.
void FrmMarca::LimpiaHallado() {
    LblDescArticulo->clear();
    CmdAceptarMarca->setToolTip(QString());
}

// Handles three cases in order: key 40 enters the visible list, an accepted key closes the list
// and goes on to the code box, and any other key repeats the search with the text typed so far.
void FrmMarca::TxtMarca_Nombre_KeyDown(int KeyCode) {
    if (KeyCode == 40 && ListBuscaTextual->isVisible()) {
        if (ListBuscaTextual->count() > 0) ListBuscaTextual->setCurrentRow(0);
        ListBuscaTextual->setFocus();
        return;
    }
    if (gTexto().ClsValidar(KeyCode)) {
        OcultaLista();
        TxtMarca_CodArtProv->setFocus();
        return;
    }
    const QString texto = TxtMarca_Nombre->text().trimmed();
    // The text lags one key behind. Typing LUNA, the keys L and U find zero and one character and
    // hide the list; at N the box holds LU and the search is for %LU%.
    if (TxtMarca_Nombre->text().size() <= 1) {
        OcultaLista();
        return;
    }
    DB_Dll& db = gDB();
    // ListBuscaTextual_KeyDown checks this mark before it takes a row as a brand, so both texts
    // must stay equal.
    ListBuscaTextual->setToolTip(QStringLiteral("MARCA"));
    const QPoint abajo = TxtMarca_Nombre->mapTo(ListBuscaTextual->parentWidget(), QPoint(0, TxtMarca_Nombre->height()));
    ListBuscaTextual->setGeometry(abajo.x(), abajo.y(), 260, 120);
    // The list floats over its siblings and has to be raised, or a later sibling could cover it.
    ListBuscaTextual->raise();
    ListBuscaTextual->show();
    // The typed text goes through EscapaComodinesLike before the two percent signs are added; the
    // other way round, those signs would be passed through it too.
    QString sql = QStringLiteral("select Descripcion, idTipo from v_ta_tipoarticulo where descripcion like ") +
                  db.SQLValue(QLatin1Char('%') + EscapaComodinesLike(texto) + QLatin1Char('%')) +
                  QStringLiteral(" order by descripcion");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    ListBuscaTextual->clear();
    LlenaListaDesdeRecordset(ListBuscaTextual, rs, QStringLiteral("Descripcion"), QStringLiteral("idTipo"));
}

void FrmMarca::ListBuscaTextual_KeyDown(int KeyCode) {
    if (KeyCode != 13) return;
    if (ListBuscaTextual->toolTip() == u"MARCA" && ListBuscaTextual->currentItem()) {
        // The text is read before the focus moves: focusing the code box runs OcultaLista, which
        // deletes the list's items.
        TxtMarca_Nombre->setText(ListBuscaTextual->currentItem()->text().left(200).trimmed());
        Colores(TxtMarca_Nombre, false);
        TxtMarca_CodArtProv->setFocus();
    }
    ListBuscaTextual->hide();
}

void FrmMarca::TxtMarca_CodArtProv_KeyDown(int KeyCode) {
    if (KeyCode == 40 && ListBuscaTextual->isVisible()) {
        if (ListBuscaTextual->count() > 0) ListBuscaTextual->setCurrentRow(0);
        ListBuscaTextual->setFocus();
        return;
    }
    if (!gTexto().ClsValidar(KeyCode)) return;
    // The lookup comes before the focus change. It stores the pair in parHallado_, so the
    // validation fired on leaving the box finds the same pair and does not put the article into a
    // second line.
    ValidaMarca_CodArtProv();
    TxtMarca_Cantidad->setFocus();
}

void FrmMarca::TxtMarca_Cantidad_KeyDown(int KeyCode) {
    if (gTexto().ClsValidar(KeyCode)) CmdAceptarMarca_Click();
}

// The null character keeps the two parts apart: brand AB with code C gives a different key from
// brand A with code BC. It also makes the key of two empty boxes differ from an empty parHallado_.
QString FrmMarca::Par() const { return TxtMarca_Nombre->text() + QChar(0) + TxtMarca_CodArtProv->text().trimmed(); }

void FrmMarca::TxtMarca_CodArtProv_Validate(Qt::FocusReason razon) {
    if (validandoAlSalir_ || !controles::SalidaDelUsuario(razon) || Par() == parHallado_) return;
    validandoAlSalir_ = true;
    // The guard lowers the flag on every way out, exceptions included; left raised, it would
    // switch off both validations on leaving.
    const auto libera = qScopeGuard([this] { validandoAlSalir_ = false; });
    ValidaMarca_CodArtProv();
}

// The flag matters here because accepting the line can open a message and moves the focus, and
// either may bring another focus change into these methods.
void FrmMarca::TxtMarca_Cantidad_Validate(Qt::FocusReason razon) {
    // Passing through the box without a quantity is not entering one.
    if (validandoAlSalir_ || !controles::SalidaDelUsuario(razon) || TxtMarca_Cantidad->text().trimmed().isEmpty()) return;
    validandoAlSalir_ = true;
    const auto libera = qScopeGuard([this] { validandoAlSalir_ = false; });
    CmdAceptarMarca_Click();
}

void FrmMarca::ValidaMarca_CodArtProv() {
    // Stored before the search, so a pair that is incomplete or not found also counts as handled
    // and is not searched again when the box is left unchanged.
    parHallado_ = Par();
    const QString codigo = TxtMarca_CodArtProv->text().trimmed();
    if (codigo.isEmpty() || TxtMarca_Nombre->text().trimmed().isEmpty()) {
        LimpiaHallado();
        v_.LimpiaCajasRapidas();
        return;
    }
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("Select a.Descripcion, idarticulo from v_ma_articulos a inner join V_TA_TipoArticulo b on "
                                 "a.IDTIPO = b.IdTipo where b.descripcion = ") +
                  db.SQLValue(TxtMarca_Nombre->text()) + QStringLiteral(" and CodigoArtProveedor = ") +
                  db.SQLValue(Utilidades::AjustaLargo(codigo, 25)) + QLatin1Char(' ');
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.Eof()) {
        LimpiaHallado();
        v_.LimpiaCajasRapidas();
        return;
    }
    LblDescArticulo->setText(Texto(rs, "Descripcion"));
    const QString articulo = Texto(rs, "idarticulo");
    // From here on "Agregar" accepts the panel. The description shown in the label plays no part
    // in that test.
    CmdAceptarMarca->setToolTip(articulo);
    if (!articulo.trimmed().isEmpty()) v_.AgregaCodigoMarca(articulo);
}

// Each early return leaves the boxes as they are, so the user can correct them. An empty brand and
// code end silently, while a pair without an article gets the message.
void FrmMarca::CmdAceptarMarca_Click() {
    OcultaLista();
    if (TxtMarca_Nombre->text().trimmed().isEmpty() && TxtMarca_CodArtProv->text().trimmed().isEmpty()) return;
    if (CmdAceptarMarca->toolTip().trimmed().isEmpty()) {
        dlg::MsgBox(QStringLiteral("No existe el articulo, verifique los datos ingresados"), dlg::vbInformation + dlg::vbOKOnly,
                    QStringLiteral("Atencion"));
        return;
    }
    if (!v_.ValidaCantidadMarca(TxtMarca_Cantidad)) return;
    v_.NuevaFilaMarca();
    TxtMarca_Nombre->setFocus();
    for (QLineEdit* c : {TxtMarca_Nombre, TxtMarca_CodArtProv, TxtMarca_Cantidad}) c->clear();
    // Forgetting the pair lets the same brand and code be entered again as a new line when the
    // user leaves the code box.
    parHallado_.clear();
    LimpiaHallado();
    v_.LimpiaCajasRapidas();
}

void FrmMarca::MostrarMarcaCodArtProv(const QString& IdArticulo) {
    DB_Dll& db = gDB();
    // Both tables have a Descripcion column, so the brand's one is renamed to tell them apart.
    QString sql = QStringLiteral("select a.CodigoArtProveedor, a.Descripcion, b.Descripcion as DescripcionMarca from "
                                 "v_ma_articulos a inner join v_ta_tipoarticulo b on a.idtipo = b.idtipo where a.idarticulo = ") +
                  db.SQLValue(Utilidades::AjustaLargo(IdArticulo.trimmed(), 25));
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.Eof()) {
        TxtMarca_Nombre->clear();
        TxtMarca_CodArtProv->clear();
        LblDescArticulo->clear();
        return;
    }
    TxtMarca_Nombre->setText(Texto(rs, "descripcionmarca"));
    TxtMarca_CodArtProv->setText(Texto(rs, "CodigoArtProveedor"));
    LblDescArticulo->setText(Texto(rs, "Descripcion"));
    // The line shown is already in the grid.
    parHallado_ = Par();
}

// Puts the chosen brand in the box and then hands over key 13, so the panel goes on as it does
// after typing.
void FrmMarca::ConsultaMarca() {
    Consultas& c = gConsultas();
    c.CampoDevuelto = QStringLiteral("DESCRIPCION");
    c.ConsultaSearch(QStringLiteral("SELECT DESCRIPCION, IDTIPO FROM V_TA_TIPOARTICULO ORDER BY DESCRIPCION"), nullptr, QString(),
                     QString(), QString(), QString(), false, QString());
    TxtMarca_Nombre->setText(c.ValorDevuelto.toString());
    TxtMarca_Nombre_KeyDown(13);
}

void FrmMarca::ConsultaArticuloMarca() {
    QString tabla = QStringLiteral("Stk_MA_Articulos"), texto = TxtMarca_CodArtProv->text(), elegido, a1, a2, a3;
    QString condicion = QStringLiteral("   DescMarca = ") + gDB().SQLValue(TxtMarca_Nombre->text()) + QLatin1Char(' ');
    SubConsultaLike(tabla, texto, elegido, 0, v_.UsaConsultaPorCodigo(), condicion, a1, a2, a3);
    elegido = gConsultas().ValorDevuelto.toString();
    // Nothing chosen leaves the boxes and the current line untouched.
    if (elegido.trimmed().isEmpty()) return;
    Recordset rs;
    if (BuscaArticulo(elegido, rs).encontrado) {
        TxtMarca_CodArtProv->setText(Texto(rs, "CodigoArtProveedor"));
        LblDescArticulo->setText(Texto(rs, "Descripcion"));
    }
    // The final key 13 runs the normal lookup by brand and code, which is the step that puts the
    // article into a line and fills the button's tooltip.
    TxtMarca_CodArtProv_KeyDown(13);
}
