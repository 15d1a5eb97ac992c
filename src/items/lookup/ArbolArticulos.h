#pragma once
// The two trees of the item lookup: categories (then brand, then supplier in supplier mode)
// and families nested by the length of their codes. The nodes are built apart from the
// widget, so the window only hands its tree over; a click turns a node's key back into the
// filters of the item query.
#include <QString>
#include <QVector>
#include <functional>

#include "access/Pasos.h"

class QTreeWidget;
class QTreeWidgetItem;
class Recordset;

namespace arbol {

// One node: its key, text, picture index (0: none) and the key of its parent ("" for a root).
// `hermanoDe` set: the node goes right after that sibling instead of last under the parent.
struct Nodo {
    QString clave;
    QString texto;
    int imagen = 0;
    QString padre;
    QString hermanoDe;
};

// The statement of the category tree's source for the mode.
QString SentenciaRubros(bool pListasCompras);
inline const QString kSentenciaFamilias = QStringLiteral("SELECT * FROM v_ta_familias ORDER BY IDFAMILIA");

// What a failed step of a load does next. The default one skips a repeated key (35602), a
// type mismatch (13) and a missing object (91) silently and asks the common error box, under
// the loader's routine name, about any other error: Retry runs the step again, Ignore goes on,
// anything else stops the load with the nodes built so far.
using AnteErrorArbol = std::function<DecisionPaso(const ExcepcionBD&)>;
AnteErrorArbol AnteErrorDe(const QString& rutina);

// The category nodes of a source read forward once, each row compared with the one before
// (the source's order groups them). No rows: no nodes, not even the root.
QVector<Nodo> CargarRubros(Recordset& rs, bool pListasCompras, const AnteErrorArbol& anteError = {});
// The family nodes: the root "A" and the families nested by the length of their keys.
QVector<Nodo> CargarFamilias(Recordset& rs, const AnteErrorArbol& anteError = {});
// Both, read from the main database.
QVector<Nodo> LeeRubros(bool pListasCompras);
QVector<Nodo> LeeFamilias();

// Clears the tree and adds the nodes; a key already in the tree (letter case ignored) is
// skipped, as is a node whose parent was skipped. The key and the picture index travel in the
// item's data (kRolClave, kRolImagen); the roots are expanded. Gives the number of items added.
inline constexpr int kRolClave = Qt::UserRole + 60;
inline constexpr int kRolImagen = Qt::UserRole + 61;
int LlenaArbol(QTreeWidget* arbol, const QVector<Nodo>& nodos);
QString ClaveDe(const QTreeWidgetItem* item);
// The category tree's manners: its labels are never edited and its root "D|" stays expanded.
void FijaRaizAbierta(QTreeWidget* arbol);
// The item of a key (letter case ignored), or null.
QTreeWidgetItem* ItemDeClave(QTreeWidget* arbol, const QString& clave);

// Category, type, family (always empty) and supplier of a category key.
void ExtraeRubroTipoProveedor(const QString& Key, QString& Rubro, QString& Tipo, QString& Familia, QString& Proveedor);

// What a node click hands to the item query (cargarArticulos): the four filters ("" none,
// "NULL" the node of a blank code), an empty condition, Busqueda and RepetirUltimaConsulta
// off, and the column level the query will list at.
struct FiltroArbol {
    QString rubro;
    QString tipo;
    QString familia;
    QString proveedor;
    QString condicion;
    bool busqueda = false;
    bool repetirUltimaConsulta = false;
    int nivel = 5;
};
FiltroArbol FiltroDeRubro(const QString& clave);
FiltroArbol FiltroDeFamilia(const QString& clave);
// The column level of a set of filters, as the item query derives it: the last filter given
// decides (category 5, brand 3, family 4, supplier 2); without category, brand and supplier, 5.
int NivelDeFiltros(const QString& rubro, const QString& tipo, const QString& familia, const QString& proveedor,
                   bool busqueda = false);

}  // namespace arbol
