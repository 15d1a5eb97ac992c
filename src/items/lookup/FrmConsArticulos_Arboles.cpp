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

void FrmConsArticulos::TreeView1_NodeClick(QTreeWidgetItem* Node) {
    if (!Node) return;
    const arbol::FiltroArbol f = arbol::FiltroDeRubro(arbol::ClaveDe(Node));
    QString condicion = f.condicion;
    cargarArticulos(f.rubro, f.tipo, f.familia, f.proveedor, condicion, f.busqueda, f.repetirUltimaConsulta);
    TreeView1->scrollToItem(Node);
    ListView1->setFocus();
}

void FrmConsArticulos::TreeView2_NodeClick(QTreeWidgetItem* Node) {
    if (!Node) return;
    const arbol::FiltroArbol f = arbol::FiltroDeFamilia(arbol::ClaveDe(Node));
    QString condicion = f.condicion;
    cargarArticulos(f.rubro, f.tipo, f.familia, f.proveedor, condicion, f.busqueda, f.repetirUltimaConsulta);
    TreeView2->scrollToItem(Node);
}
