/*
 * Turns two database sources into flat node lists, fills a tree widget from them, and decodes a
 * clicked node's key back into query filters. A loader walks a Recordset once and emits parents
 * before their children, the order LlenaArbol needs because it looks each parent up among the
 * items already placed. Keys carry the whole path: "D\|10\|3\|P7\|" is supplier P7 under type 3
 * under category 10, while a family key is "A" plus its code. That encoding is the contract
 * between the loaders and the Filtro functions, so a change to one side must be made on the other.
 */
#include "items/lookup/ArbolArticulos.h"

#include <QHash>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"

namespace arbol {

namespace {

const QString kNull = QStringLiteral("NULL");

// A code of the category source: Null-safe, trimmed, blank as "NULL".
QString Codigo(const Recordset& rs, const char* campo) {
    const QString c = Utilidades::ValorCampoTexto(rs.Campo(QLatin1String(campo))).trimmed();
    return c.isEmpty() ? kNull : c;
}

// Codes are compared without letter case, matching the case folding in Claves and LlenaArbol. If
// the three disagreed, "ab" after "AB" could open a group whose key is then dropped as repeated.
bool Iguales(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The keys given so far, as the tree compares them: a repeated key is skipped.
class Claves {
public:
    bool Nueva(const QString& clave) {
        const QString k = clave.toCaseFolded();
        if (vistas_.contains(k)) return false;
        vistas_.insert(k);
        return true;
    }

private:
    QSet<QString> vistas_;
};

}  // namespace

QString SentenciaRubros(bool pListasCompras) {
    return pListasCompras
               ? QStringLiteral("SELECT * FROM V_ConsultaDeRubroTipoProveedor ORDER BY IDRubro,IdTipo,idfamilia,Proveedor")
               : QStringLiteral("SELECT * FROM VT_RubroTipoDescripciones  ORDER BY IDRubro,IdTipo");
}

// The routine name is captured by copy because the returned function is kept and called after this
// one has ended.
AnteErrorArbol AnteErrorDe(const QString& rutina) {
    return [rutina](const ExcepcionBD& e) {
        const long long n = e.error.Number;
        if (n == 35602 || n == 13 || n == 91) return DecisionPaso::Seguir;
        return DecisionDeRespuesta(ManejaError(ErrorDe(e), 18, rutina));
    };
}

// Emits a node only where a code differs from the previous row, so the row order does the
// grouping. Rows (10,3), (10,4), (20,3) give the root, D\|10\|, D\|10\|3\|, D\|10\|4\|, D\|20\|
// and D\|20\|3\|. If a group comes back later in the source, Claves drops its repeated node, and
// its new children still hang from the first one.
QVector<Nodo> CargarRubros(Recordset& rs, bool pListasCompras, const AnteErrorArbol& anteError) {
    QVector<Nodo> nodos;
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) return nodos;
    const AnteErrorArbol ante = anteError ? anteError : AnteErrorDe(QStringLiteral("CargarRubros"));
    Claves claves;
    const auto agrega = [&](Nodo n) {
        if (claves.Nueva(n.clave)) nodos.append(std::move(n));
    };
    agrega({QStringLiteral("D|"), QStringLiteral("(Todos)"), 0, QString(), QString()});
    QString rubroAnterior, tipoAnterior, proveedorAnterior;
    bool primera = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Declared anew for each row and shared by the steps below. An empty claveRubro is the
        // signal that the reading step was passed over, so the later steps do nothing for that
        // row.
        QString rubro, tipo, proveedor, claveRubro, claveTipo;
        bool nuevoTipo = false;
        // Each step stands alone: a failed one is retried, skipped or ends the load.
        const bool sigue = EjecutaPasos(
            {[&] {
                 rubro = Codigo(rs, "idRubro");
                 tipo = Codigo(rs, "idTipo");
                 proveedor = pListasCompras ? Codigo(rs, "Proveedor") : QString();
                 claveRubro = QStringLiteral("D|") + rubro + u'|';
                 claveTipo = claveRubro + tipo + u'|';
                 return true;
             },
             [&] {
                 if (claveRubro.isEmpty()) return true;  // the row could not be read
                 if (primera || !Iguales(rubro, rubroAnterior)) {
                     tipoAnterior.clear();
                     proveedorAnterior.clear();
                     // Forces the type step to emit even when the type code is unchanged: after
                     // (10,3), the row (20,3) needs its own D\|20\|3\| node under the new
                     // category.
                     nuevoTipo = true;
                     const QString texto =
                         rubro == kNull ? QStringLiteral("(Sin Rubro Asociado)")
                                        : rubro + u'-' + Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("DescrRubros")));
                     // Appending comes last in the step, after the description has been read, so a
                     // retry after a failed read cannot add the node twice.
                     agrega({claveRubro, texto, 1, QStringLiteral("D|"), QString()});
                 }
                 return true;
             },
             [&] {
                 if (claveRubro.isEmpty()) return true;
                 if (nuevoTipo || !Iguales(tipo, tipoAnterior)) {
                     proveedorAnterior.clear();
                     // Carries the change one level down, so the same supplier is emitted again
                     // under a new type.
                     nuevoTipo = true;
                     const QString texto =
                         tipo == kNull ? QStringLiteral("(Sin Marca Asociada)")
                                       : tipo + u'-' + Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("DescrTipo")));
                     agrega({claveTipo, texto, 2, claveRubro, QString()});
                 }
                 return true;
             },
             [&] {
                 if (!claveRubro.isEmpty() && pListasCompras && (nuevoTipo || !Iguales(proveedor, proveedorAnterior))) {
                     // The supplier's name is taken as it comes: a Null one reads as empty here.
                     const QString texto = proveedor == kNull
                                               ? QStringLiteral("(Sin Proveedor Asociado)")
                                               : proveedor + u'-' + rs.Campo(QStringLiteral("razon_social")).toString();
                     agrega({claveTipo + proveedor + u'|', texto, 3, claveTipo, QString()});
                 }
                 return true;
             },
             [&] {
                 if (claveRubro.isEmpty()) return true;
                 // The previous values move on only after a row that was read, so the next row is
                 // compared with the last readable one.
                 rubroAnterior = rubro;
                 tipoAnterior = tipo;
                 proveedorAnterior = proveedor;
                 primera = false;
                 return true;
             }},
            ante);
        if (!sigue) break;
    }
    return nodos;
}

// Nests by key length alone, never by comparing prefixes. With codes 01, 0101, 0102, 02: A01 goes
// under A, A0101 under A01, A0102 has the same length and so becomes a sibling of A0101, and A02
// climbs back to A01 and lands beside it under A. The source must therefore list each family
// directly before its descendants.
QVector<Nodo> CargarFamilias(Recordset& rs, const AnteErrorArbol& anteError) {
    QVector<Nodo> nodos;
    Claves claves;
    const QString raiz = QStringLiteral("A");
    claves.Nueva(raiz);
    nodos.append({raiz, QStringLiteral("(Todas)"), 0, QString(), QString()});
    // The root is already in the list, so a closed or empty source still gives a tree with
    // "(Todas)".
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) return nodos;
    const AnteErrorArbol ante = anteError ? anteError : AnteErrorDe(QStringLiteral("ArmarTreeVAutomatico"));
    // Holds the parent of each emitted key. The root maps to an empty string, which is what stops
    // the climb.
    QHash<QString, QString> padreDe{{raiz, QString()}};
    QString actual = raiz;
    for (; !rs.Eof(); rs.MoveNext()) {
        QString clave, texto;
        const bool sigue = EjecutaPasos(
            {[&] {
                 // The first two columns, Null-safe and untrimmed.
                 const QString codigo = Utilidades::ValorCampoTexto(rs.Campo(0));
                 const QString descripcion = Utilidades::ValorCampoTexto(rs.Campo(1));
                 clave = raiz + (codigo.isEmpty() ? kNull : codigo);
                 texto = codigo.isEmpty() ? QStringLiteral("(Sin Familia Asociada)") : codigo + QStringLiteral(" - ") + descripcion;
                 return true;
             },
             [&] {
                 if (clave.isEmpty()) return true;  // the row could not be read
                 // Climb while the current node's key is longer; the root is never left.
                 while (clave.size() < actual.size() && !padreDe.value(actual).isEmpty()) actual = padreDe.value(actual);
                 Nodo n{clave, texto, 1, QString(), QString()};
                 // Equal length means sibling, except at the root, which can have only children.
                 if (clave.size() == actual.size() && actual != raiz) {
                     n.padre = padreDe.value(actual);
                     n.hermanoDe = actual;
                 } else {
                     n.padre = actual;
                 }
                 // A repeated key adds no node and does not become the current one, though the
                 // climb it caused stands.
                 if (!claves.Nueva(clave)) return true;
                 padreDe.insert(clave, n.padre);
                 nodos.append(n);
                 actual = clave;
                 return true;
             }},
            ante);
        if (!sigue) break;
    }
    return nodos;
}

namespace {
// Passes no error handler, so the loaders use their default from AnteErrorDe. `proveedores` has no
// effect when `familias` is true.
QVector<Nodo> Lee(QString sql, bool familias, bool proveedores) {
    DB_Dll& db = gDB();
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    QVector<Nodo> r = familias ? CargarFamilias(rs) : CargarRubros(rs, proveedores);
    db.CierraRecordset(rs);
    return r;
}
}  // namespace

QVector<Nodo> LeeRubros(bool pListasCompras) { return Lee(SentenciaRubros(pListasCompras), false, pListasCompras); }

QVector<Nodo> LeeFamilias() { return Lee(kSentenciaFamilias, true, false); }

QString ClaveDe(const QTreeWidgetItem* item) { return item ? item->data(0, kRolClave).toString() : QString(); }

QTreeWidgetItem* ItemDeClave(QTreeWidget* arbol, const QString& clave) {
    if (!arbol) return nullptr;
    // Walks every item in turn until one matches, so the cost grows with the tree.
    for (QTreeWidgetItemIterator it(arbol); *it; ++it)
        if (Iguales(ClaveDe(*it), clave)) return *it;
    return nullptr;
}

void FijaRaizAbierta(QTreeWidget* arbol) {
    if (!arbol) return;
    arbol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Collapsing is undone after the fact, since the signal arrives once the item has closed. The
    // tree is the context object, so the connection ends with it. Each call connects again, so
    // once per tree is enough. The family root "A" is not affected.
    QObject::connect(arbol, &QTreeWidget::itemCollapsed, arbol, [](QTreeWidgetItem* item) {
        if (Iguales(ClaveDe(item), QStringLiteral("D|"))) item->setExpanded(true);
    });
}

int LlenaArbol(QTreeWidget* arbol, const QVector<Nodo>& nodos) {
    if (!arbol) return 0;
    arbol->clear();
    QHash<QString, QTreeWidgetItem*> porClave;
    int agregados = 0;
    for (const Nodo& n : nodos) {
        const QString k = n.clave.toCaseFolded();
        if (porClave.contains(k)) continue;
        auto* item = new QTreeWidgetItem(QStringList{n.texto});
        item->setData(0, kRolClave, n.clave);
        item->setData(0, kRolImagen, n.imagen);
        if (n.padre.isEmpty()) {
            arbol->addTopLevelItem(item);
        } else {
            // Only items already placed are found here, so a child listed before its parent is
            // dropped just like one whose parent was skipped.
            QTreeWidgetItem* padre = porClave.value(n.padre.toCaseFolded());
            if (!padre) {
                // The item belongs to no tree yet, so it has to be freed here.
                delete item;
                continue;
            }
            QTreeWidgetItem* hermano = n.hermanoDe.isEmpty() ? nullptr : porClave.value(n.hermanoDe.toCaseFolded());
            // Gives -1 when the sibling is absent or sits under another parent; the item then goes
            // last.
            const int despues = hermano ? padre->indexOfChild(hermano) : -1;
            if (despues >= 0) padre->insertChild(despues + 1, item);
            else padre->addChild(item);
        }
        porClave.insert(k, item);
        ++agregados;
    }
    for (int i = 0; i < arbol->topLevelItemCount(); ++i) arbol->topLevelItem(i)->setExpanded(true);
    return agregados;
}

void ExtraeRubroTipoProveedor(const QString& Key, QString& Rubro, QString& Tipo, QString& Familia, QString& Proveedor) {
    Rubro.clear();
    Tipo.clear();
    Familia.clear();
    Proveedor.clear();
    // Dropping the "D" leaves "\|10\|3\|". Each pass takes the text between the first two bars and
    // keeps the closing bar as the next opening one: "10", then "3" from "\|3\|", then nothing
    // from "\|". The root "D\|" leaves a single bar, so every filter stays empty.
    QString resto = Key.mid(1);
    for (QString* salida : {&Rubro, &Tipo, &Proveedor}) {
        if (resto.trimmed().isEmpty()) continue;
        const qsizetype a = resto.indexOf(u'|');
        if (a < 0) continue;
        const qsizetype b = resto.indexOf(u'|', a + 1);
        if (b < 0) continue;
        *salida = resto.mid(a + 1, b - a - 1);
        resto = resto.mid(b);
    }
}

// The tests run in order and a later one overrides an earlier one: category 10 with type 3 gives
// 3, and adding a supplier gives 2. A family given alone ends at 5 through the last test.
int NivelDeFiltros(const QString& rubro, const QString& tipo, const QString& familia, const QString& proveedor, bool busqueda) {
    int nivel = 5;
    if (!rubro.trimmed().isEmpty()) nivel = 5;
    if (!tipo.trimmed().isEmpty()) nivel = 3;
    if (!familia.trimmed().isEmpty()) nivel = 4;
    if (!proveedor.trimmed().isEmpty()) nivel = 2;
    if (busqueda || (rubro.trimmed().isEmpty() && tipo.trimmed().isEmpty() && proveedor.trimmed().isEmpty())) nivel = 5;
    return nivel;
}

FiltroArbol FiltroDeRubro(const QString& clave) {
    FiltroArbol f;
    ExtraeRubroTipoProveedor(clave, f.rubro, f.tipo, f.familia, f.proveedor);
    f.nivel = NivelDeFiltros(f.rubro, f.tipo, f.familia, f.proveedor);
    return f;
}

FiltroArbol FiltroDeFamilia(const QString& clave) {
    FiltroArbol f;
    // Takes off only the leading "A": "A0102" filters by "0102", "ANULL" by "NULL", and the root
    // "A" by nothing.
    f.familia = clave.mid(1);
    f.nivel = NivelDeFiltros(f.rubro, f.tipo, f.familia, f.proveedor);
    return f;
}

}  // namespace arbol
