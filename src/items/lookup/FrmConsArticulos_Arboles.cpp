// The category and family trees of the article lookup screen: loaded at the opening, a node
// click runs the item query with the node's filters.
#include <QTreeView>
#include <QTreeWidget>

#include "items/lookup/ArbolArticulos.h"
#include "items/lookup/FrmConsArticulos.h"

void FrmConsArticulos::CargarRubros() {
    arbol::FijaRaizAbierta(TreeView1);
    arbol::LlenaArbol(TreeView1, arbol::LeeRubros(pListasCompras));
}

void FrmConsArticulos::CargarFamilias() { arbol::LlenaArbol(TreeView2, arbol::LeeFamilias()); }

void FrmConsArticulos::ExtraeRubroTipoProveedor(const QString& Key, QString& Rubro, QString& Tipo, QString& Familia,
                                                QString& Proveedor) {
    arbol::ExtraeRubroTipoProveedor(Key, Rubro, Tipo, Familia, Proveedor);
}

namespace {
// The item query with a node's filters.
void Consulta(FrmConsArticulos& v, const arbol::FiltroArbol& f) {
    QString condicion = f.condicion;
    v.cargarArticulos(f.rubro, f.tipo, f.familia, f.proveedor, condicion, f.busqueda, f.repetirUltimaConsulta);
}
}  // namespace

void FrmConsArticulos::TreeView1_NodeClick(QTreeWidgetItem* Node) {
    if (!Node) return;
    Consulta(*this, arbol::FiltroDeRubro(arbol::ClaveDe(Node)));
    TreeView1->scrollToItem(Node);
    ListView1->setFocus();
}

void FrmConsArticulos::TreeView2_NodeClick(QTreeWidgetItem* Node) {
    if (!Node) return;
    Consulta(*this, arbol::FiltroDeFamilia(arbol::ClaveDe(Node)));
    TreeView2->scrollToItem(Node);
}
