/*
 * Saves a window's control values, column layout and placement as rows of TA_CONFIG_FORM and puts
 * them back later. A save turns the controls into rows, then runs one DELETE and batched INSERTs
 * inside a transaction. A restore reads the whole set once into a hash of value lists and walks
 * the controls, looking their values up by key. Both directions take the set from ConjuntoDe and
 * must form the same type, name, field and property for a value, or the restore finds nothing. Row
 * order matters for the paged grid, whose widths differ only by position.
 */
#include "ui/formstate/ModUltimosValores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTime>
#include <QTreeWidget>
#include <QWidget>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/Traza.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/formstate/EstadoControles.h"
#include "ui/formstate/ModParametrosForm.h"

namespace {

// SQL Server takes at most 1000 rows in one VALUES list, so a save is cut into statements below
// that: 1200 rows go out as 500, 500 and 200.
constexpr int kFilasPorSentencia = 500;
const QLatin1String kTabla("TA_CONFIG_FORM");

// One value to store; the first four fields form the key the restore looks up. dataField is not
// always the bound field: check boxes and option buttons in an array put their index there, since
// they share one name, lone option buttons put their name, and list view columns their title.
struct Fila {
    QString tipo;
    QString nombre;
    QString propiedad;
    QString dataField;
    QString valor;
};

struct Conjunto {
    QString formulario;  // fitted to 100
    QString usuario;     // fitted to 50
};

Conjunto ConjuntoDe(const QWidget* f, const QString& otros) {
    // A suffix with @ drops the user, so the set of FrmX with suffix @A is found by any user under
    // the name FrmX@A; otherwise the logged-in user is part of the key.
    const QString usuario = otros.contains(QLatin1Char('@')) ? QString() : gUsuarioLogeado;
    return {Utilidades::AlineaIzquierda(f->objectName() + otros, 100), Utilidades::AlineaIzquierda(usuario, 50)};
}

QString Verdad(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

// The index of an element of a group, else the given text.
QString IndiceO(const QWidget* w, const QString& otro) {
    const int i = controles::Indice(w);
    return i >= 0 ? QString::number(i) : otro;
}

bool EsTxtfieldsDeClave(const QWidget* w) {
    // Only element 0 can be the key box. With field Codigo or IDCliente it gets no row, so a
    // restore finds nothing for it and leaves its text alone; element 1 with the same field is
    // saved.
    if (w->objectName().compare(QLatin1String("Txtfields"), Qt::CaseInsensitive) != 0 || controles::Indice(w) != 0)
        return false;
    const QString campo = controles::DataField(w);
    return Utilidades::EstaEnLista(campo, {QStringLiteral("Codigo"), QStringLiteral("Cuenta")}) ||
           Utilidades::EstaEnLista(campo.left(2), {QStringLiteral("ID")});
}

QHeaderView* Encabezado(QWidget* w) {
    if (auto* t = qobject_cast<QTreeView*>(w)) return t->header();
    return nullptr;
}

// The paged grid's inner grid of columns.
QTableView* GrillaInterna(QWidget* w) {
    auto* g = w->findChild<QTableView*>(QStringLiteral("MSFlexGrid1"), Qt::FindDirectChildrenOnly);
    return g && g->model() ? g : nullptr;
}

// The rows of one control, in the order they are written.
QList<Fila> FilasDe(QWidget* w, bool grabaListas) {
    const QString tipo = controles::NombreTipo(w);
    const QString nombre = w->objectName();
    QList<Fila> r;
    if (tipo == u"TextBox") {
        if (!EsTxtfieldsDeClave(w))
            r.append({tipo, nombre, QStringLiteral("Text"), controles::DataField(w), controles::TextoControl(w)});
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        r.append({tipo, nombre, QStringLiteral("Value"), IndiceO(w, controles::DataField(w)),
                  QString::number(estado::ValorCasilla(c))});
    } else if (auto* o = qobject_cast<QRadioButton*>(w)) {
        r.append({tipo, nombre, QStringLiteral("Value"), IndiceO(w, nombre), Verdad(o->isChecked())});
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        r.append({tipo, nombre, QStringLiteral("ListIndex"), controles::DataField(w), QString::number(c->currentIndex())});
    } else if (tipo == u"ListBox") {
        auto* l = qobject_cast<QListWidget*>(w);
        if (grabaListas && l)
            for (int i = 0; i < l->count(); ++i) {
                r.append({tipo, nombre, QStringLiteral("List"), controles::DataField(w), l->item(i)->text()});
                r.append({tipo, nombre, QStringLiteral("Selected"), controles::DataField(w), Verdad(l->item(i)->isSelected())});
            }
    } else if (tipo == u"ListView") {
        QHeaderView* h = Encabezado(w);
        auto* arbol = qobject_cast<QTreeView*>(w);
        if (h && arbol && arbol->model()) {
            const int columnas = arbol->model()->columnCount();
            auto titulo = [arbol](int c) { return arbol->model()->headerData(c, Qt::Horizontal).toString(); };
            for (int c = 0; c < columnas; ++c)
                r.append({tipo, nombre, QStringLiteral("ColWidth"), titulo(c), QString::number(controles::Twips(h->sectionSize(c)))});
            // Places are stored counted from 1, so the column shown first is saved as 1; the
            // restore subtracts that 1 again.
            for (int c = 0; c < columnas; ++c)
                r.append({tipo, nombre, QStringLiteral("ColPosition"), titulo(c), QString::number(h->visualIndex(c) + 1)});
        }
    } else if (tipo == u"KvDbGrid") {
        r.append({tipo, nombre, QStringLiteral("PageSize"), QString(), w->property("PageSize").toString()});
        r.append({tipo, nombre, QStringLiteral("CamposSel"), QString(), w->property("CamposSel").toString()});
        // The inner grid's widths, column 0 on; the last (the key the grid adds) as 0.
        if (QTableView* g = GrillaInterna(w)) {
            // These widths share one key with an empty field, so only their order tells the
            // columns apart: four columns give three widths and a final 0.
            const int columnas = g->model()->columnCount();
            for (int c = 0; c < columnas; ++c)
                r.append({tipo, nombre, QStringLiteral("ColWidth"), QString(),
                          c + 1 < columnas ? QString::number(controles::Twips(g->columnWidth(c))) : QStringLiteral("0")});
        }
    }
    return r;
}

// Trimming removes the blanks that fitting may leave in the stored columns, and upper case makes
// the match ignore case: TextBox, Txtfields, Codigo, Text become TEXTBOX|TXTFIELDS|CODIGO|TEXT.
QString Clave(const QString& tipo, const QString& nombre, const QString& dataField, const QString& propiedad) {
    return (tipo.trimmed() + QLatin1Char('|') + nombre.trimmed() + QLatin1Char('|') + dataField.trimmed() + QLatin1Char('|') +
            propiedad.trimmed())
        .toUpper();
}

float Segundos() { return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f; }

}  // namespace

// Gathers the rows and composes the statements first and only then opens the transaction, so the
// controls are read outside it. Nothing is returned: the caller can't tell from the call whether
// the save took place.
void GrabaUltimosValoresDB(QWidget* Formulario, const QString& OtrosParametros, const QString& OnlyObjectName,
                           bool GrabaListas) {
    if (!Formulario) return;
    DB_Dll& db = gDB();
    const Conjunto conjunto = ConjuntoDe(Formulario, OtrosParametros);
    const QString ventana = Formulario->objectName();

    QList<Fila> filas;
    // The name given may be a control or a type: TextBox keeps the rows of every text box. The
    // test has to match the condition of the DELETE below, or old rows would stay beside new ones
    // or be lost without replacement.
    auto agrega = [&](const Fila& f) {
        if (OnlyObjectName.isEmpty() || OnlyObjectName.compare(f.tipo, Qt::CaseInsensitive) == 0 ||
            OnlyObjectName.compare(f.nombre, Qt::CaseInsensitive) == 0)
            filas.append(f);
    };
    for (QWidget* w : controles::ControlesDeVentana(Formulario))
        for (const Fila& f : FilasDe(w, GrabaListas)) agrega(f);
    // Placement belongs to the set without suffix. Its rows use the window name both as type and
    // as name, so a save limited to one control drops them in agrega.
    if (OtrosParametros.isEmpty()) {
        const estado::Ubicacion u = estado::UbicacionVentana(Formulario);
        agrega({ventana, ventana, QStringLiteral("Top"), QString(), QString::number(u.top)});
        agrega({ventana, ventana, QStringLiteral("Left"), QString(), QString::number(u.left)});
        agrega({ventana, ventana, QStringLiteral("Width"), QString(), QString::number(u.width)});
        agrega({ventana, ventana, QStringLiteral("Height"), QString(), QString::number(u.height)});
    }

    // The deletion takes exactly the rows this save writes: those of the set, and of the
    // controls named or typed OnlyObjectName when it is given.
    QStringList sentencias;
    QString borra = QStringLiteral("DELETE FROM TA_CONFIG_FORM WHERE FORMULARIO = ") + db.SQLValue(conjunto.formulario) +
                    QStringLiteral(" AND USUARIO = ") + db.SQLValue(conjunto.usuario);
    if (!OnlyObjectName.isEmpty()) {
        const QString solo = db.SQLValue(Utilidades::AlineaIzquierda(OnlyObjectName, 50));
        // The parentheses keep the OR within this window and user; without them the DELETE would
        // take rows of that type from other sets. The name is fitted to 50 as the stored names
        // are.
        borra += QStringLiteral(" AND (NOMBRE = ") + solo + QStringLiteral(" OR TIPOOBJETO = ") + solo + QLatin1Char(')');
    }
    sentencias << borra;
    QString pendiente;
    int cuenta = 0;
    // Closes the batch under way. The empty case does occur: with 1000 rows both batches are sent
    // inside the loop and the last call finds nothing to send.
    auto vuelca = [&] {
        if (cuenta == 0) return;
        sentencias << QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES ") +
                          pendiente;
        pendiente.clear();
        cuenta = 0;
    };
    for (const Fila& f : filas) {
        if (cuenta > 0) pendiente += QLatin1Char(',');
        pendiente += QLatin1Char('(') + db.SQLValue(conjunto.formulario) + QLatin1Char(',') + db.SQLValue(conjunto.usuario) +
                     QLatin1Char(',') + db.SQLValue(Utilidades::AlineaIzquierda(f.tipo, 50)) + QLatin1Char(',') +
                     db.SQLValue(Utilidades::AlineaIzquierda(f.nombre, 50)) + QLatin1Char(',') +
                     db.SQLValue(Utilidades::AlineaIzquierda(f.propiedad, 50)) + QLatin1Char(',') +
                     db.SQLValue(Utilidades::AlineaIzquierda(f.dataField, 50)) + QLatin1Char(',') + db.SQLValue(f.valor) +
                     QLatin1Char(')');
        if (++cuenta == kFilasPorSentencia) vuelca();
    }
    vuelca();

    // One transaction: a failing statement leaves the rows as they were. Each statement
    // reports its own failure as the data layer does.
    if (!db.AsegurarConexion()) return;
    try {
        GuardaTransaccion transaccion(db.gCnn());
        // The DELETE is first in the list, so the old rows go before the new ones come in. The
        // first statement that fails returns before Confirma, and the guard leaves scope
        // unconfirmed.
        for (QString& s : sentencias)
            if (!db.EjecutaConsultaSQL(s)) return;
        transaccion.Confirma();
    } catch (const ExcepcionBD&) {
    }
}

void RecuperaUltimosValoresDB(QWidget* Formulario, const QString& OtrosParametros, const QString& OnlyObjectName) {
    if (!Formulario) return;
    const float inicio = Segundos();
    const QString ventana = Formulario->objectName();
    RegistraPerf(QStringLiteral("RecuperaUltimosValoresDB inicio"), inicio,
                 QStringLiteral("Form=") + ventana + QStringLiteral(" OtrosParametros=") + OtrosParametros +
                     QStringLiteral(" OnlyObjectName=") + OnlyObjectName);
    const float inicioColor = Segundos();
    RecuperaColorDB(Formulario, OtrosParametros);
    RegistraPerf(QStringLiteral("RecuperaUltimosValoresDB despues RecuperaColorDB"), inicioColor, QStringLiteral("Form=") + ventana);

    DB_Dll& db = gDB();
    const Conjunto conjunto = ConjuntoDe(Formulario, OtrosParametros);
    // Each key holds a list in row order: one value for a simple property, one per column for the
    // paged grid's widths. The simple cases take the first.
    QHash<QString, QStringList> valores;
    int filasLeidas = 0;
    {
        Recordset rs;
        // ORDER BY ID fixes the row order the grid widths depend on: the nth width belongs to the
        // nth column. The nolock hint keeps the read from waiting for a save in progress.
        QString sql = QStringLiteral("SELECT TIPOOBJETO, NOMBRE, DATAFIELD, PROPIEDAD, VALOR FROM TA_CONFIG_FORM with(nolock) WHERE FORMULARIO = ") +
                      db.SQLValue(conjunto.formulario) + QStringLiteral(" AND USUARIO = ") + db.SQLValue(conjunto.usuario) +
                      QStringLiteral(" ORDER BY ID");
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        // The state is tested before Eof, so a recordset that did not open counts as a set without
        // rows.
        while (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
            ++filasLeidas;
            valores[Clave(rs.Texto(QStringLiteral("TIPOOBJETO")), rs.Texto(QStringLiteral("NOMBRE")),
                          rs.Texto(QStringLiteral("DATAFIELD")), rs.Texto(QStringLiteral("PROPIEDAD")))]
                .append(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("VALOR"))));
            rs.MoveNext();
        }
        db.CierraRecordset(rs);
    }

    int controlesVistos = 0, consultas = 0, encontrados = 0, errores = 0;
    // Returns the stored values of a control's property, or null to leave the control alone.
    // Unlike in the save, OnlyObjectName is compared with the control name only, not its type. The
    // pointer leads into valores, which must not change after the load.
    auto busca = [&](QWidget* w, const QString& dataField, const QString& propiedad) -> const QStringList* {
        if (!OnlyObjectName.isEmpty() && OnlyObjectName.compare(w->objectName(), Qt::CaseInsensitive) != 0) return nullptr;
        ++consultas;
        auto it = valores.constFind(Clave(controles::NombreTipo(w), w->objectName(), dataField, propiedad));
        if (it == valores.constEnd() || it->isEmpty()) return nullptr;
        ++encontrados;
        return &*it;
    };
    auto falla = [&](QWidget* w, const QString& propiedad) {
        ++errores;
        RegistraPerf(QStringLiteral("RecuperaUltimosValoresDB error control"), inicio,
                     QStringLiteral("Err=380 Valor de propiedad no válido Control=") + w->objectName() +
                         QStringLiteral(" Propiedad=") + propiedad);
    };

    for (QWidget* w : controles::ControlesDeVentana(Formulario)) {
        ++controlesVistos;
        const QString tipo = controles::NombreTipo(w);
        if (tipo == u"TextBox") {
            // An empty stored text is a value too and clears the box; only a missing row leaves it
            // as it is.
            if (const QStringList* v = busca(w, controles::DataField(w), QStringLiteral("Text")))
                controles::FijaTextoControl(w, v->first().trimmed());
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            if (const QStringList* v = busca(w, IndiceO(w, controles::DataField(w)), QStringLiteral("Value")))
                if (!estado::FijaValorCasilla(c, static_cast<int>(vb::Val(v->first())))) falla(w, QStringLiteral("Value"));
        } else if (auto* o = qobject_cast<QRadioButton*>(w)) {
            if (const QStringList* v = busca(w, IndiceO(w, w->objectName()), QStringLiteral("Value"))) {
                const QString t = v->first().trimmed();
                if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) estado::FijaOpcion(o, true);
                else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) estado::FijaOpcion(o, false);
                else if (Utilidades::EsNumero(t)) estado::FijaOpcion(o, Utilidades::ValorDoble(t) != 0);
                else falla(w, QStringLiteral("Value"));
            }
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (w->objectName().compare(QLatin1String("CboPlantilla"), Qt::CaseInsensitive) == 0) continue;
            if (const QStringList* v = busca(w, controles::DataField(w), QStringLiteral("ListIndex"))) {
                const int i = static_cast<int>(vb::Val(v->first()));
                // Only an index above 0 is applied: a stored 0 or -1 leaves the present choice and
                // is not counted as an error.
                if (i > 0 && !estado::FijaListIndex(c, i)) falla(w, QStringLiteral("ListIndex"));
            }
        } else if (tipo == u"ListView") {
            auto* arbol = qobject_cast<QTreeView*>(w);
            auto* lista = qobject_cast<QTreeWidget*>(w);
            // A list whose first row carries a check box is left as it is; an empty list has no
            // row to test and goes on.
            const bool conCasillas = lista && lista->topLevelItemCount() > 0 &&
                                     (lista->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);
            if (!arbol || !arbol->model() || conCasillas) continue;
            // Each column by its header text: its width, then its place.
            QHeaderView* h = arbol->header();
            for (int col = 0; col < arbol->model()->columnCount(); ++col) {
                const QString titulo = arbol->model()->headerData(col, Qt::Horizontal).toString();
                if (const QStringList* v = busca(w, titulo, QStringLiteral("ColWidth")))
                    h->resizeSection(col, controles::Pixeles(vb::Val(v->first())));
            }
            // Places come in a second pass. The visual index is read anew for each move because
            // earlier moves shift the rest: with columns A, B, C stored as 3, 1, 2, moving A to
            // the end gives B C A, and B and C are then already in place.
            for (int col = 0; col < arbol->model()->columnCount(); ++col) {
                const QString titulo = arbol->model()->headerData(col, Qt::Horizontal).toString();
                if (const QStringList* v = busca(w, titulo, QStringLiteral("ColPosition"))) {
                    const int destino = static_cast<int>(vb::Val(v->first())) - 1;
                    if (destino >= 0 && destino < h->count()) h->moveSection(h->visualIndex(col), destino);
                    else falla(w, QStringLiteral("ColPosition"));
                }
            }
        } else if (tipo == u"KvDbGrid") {
            if (const QStringList* v = busca(w, QString(), QStringLiteral("PageSize")))
                w->setProperty("PageSize", static_cast<int>(vb::Val(v->first().trimmed())));
            if (const QStringList* v = busca(w, QString(), QStringLiteral("CamposSel")))
                w->setProperty("CamposSel", v->first().trimmed());
            // The widths in order from column 0; the last column set is then hidden.
            QTableView* g = GrillaInterna(w);
            const QStringList* anchos = g ? busca(w, QString(), QStringLiteral("ColWidth")) : nullptr;
            if (anchos) {
                int ultima = -1;
                // Stops at the shorter of the two: five stored widths on a grid of four columns
                // set columns 0 to 3 and then hide column 3.
                for (int c = 0; c < anchos->size() && c < g->model()->columnCount(); ++c) {
                    QCoreApplication::processEvents();
                    g->setColumnWidth(c, std::max(0, controles::Pixeles(vb::Val(anchos->at(c)))));
                    ultima = c;
                }
                if (ultima >= 0) g->setColumnWidth(ultima, 0);
            }
        }
    }

    if (OtrosParametros.isEmpty()) {
        // Starts from the present placement, so a missing row leaves that measure unchanged.
        estado::Ubicacion u = estado::UbicacionVentana(Formulario);
        auto lee = [&](const char* propiedad, int& destino) {
            ++consultas;
            auto it = valores.constFind(Clave(ventana, ventana, QString(), QString::fromLatin1(propiedad)));
            if (it == valores.constEnd() || it->isEmpty()) return;
            ++encontrados;
            destino = static_cast<int>(vb::Val(it->first()));
        };
        lee("Top", u.top);
        lee("Left", u.left);
        const int borde = controles::BorderStyle(Formulario);
        // With border styles 1, 3 and 4 the stored size is not read: the window is moved but asks
        // for no new size.
        if (borde != 1 && borde != 3 && borde != 4) {
            lee("Width", u.width);
            lee("Height", u.height);
        }
        estado::MantieneEnPantalla(u, {false, 3500});
        estado::AplicaUbicacion(Formulario, u);
    }
    RegistraPerf(QStringLiteral("RecuperaUltimosValoresDB fin"), inicio,
                 QStringLiteral("Form=%1 Controles=%2 Consultas=%3 Valores=%4 Errores=%5 FilasPrecargadas=%6")
                     .arg(ventana)
                     .arg(controlesVistos)
                     .arg(consultas)
                     .arg(encontrados)
                     .arg(errores)
                     .arg(filasLeidas));
}
