/*
 * Keeps the bar's items in rows that are allocated ahead of use, with a separate count of the rows
 * in use. Loading a set resets the rows first and then fills them from 0 upwards. Captions given
 * at design time live in a parallel table with the same row numbers, so they outlast every reset.
 * Tags are compared trimmed and in upper case throughout.
 */
#include "ui/actionbar/ItemsBarra.h"

#include <QStringList>

namespace {

struct PorDefecto {
    const char* tag;
    const char* caption;
    const char* tooltip;
};

// The order matters: a default item's position here becomes its row, and design-time captions are
// matched by row. The built-in icon numbers follow the same order.
const PorDefecto kPorDefecto[] = {
    {"NUEVO", "Nuevo", "Crear nuevo"},
    {"BORRAR", "Borrar", "Borrar actual"},
    {"REPORTE", "Reporte", "Abrir reportes / impresiones"},
    {"CONSULTAR", "Consultar", "Consultar"},
    {"PLANILLA", "Planilla", "Abrir planilla"},
    {"CANCELAR", "Cancelar", "Cancelar edicion en curso"},
    {"GRABAR", "Grabar", "Grabar cambios"},
    {"CERRAR", "Cerrar", "Cerrar formulario"},
    {"CLIENTE", "Cliente", "Seleccionar cliente"},
    {"PEDIDO", "Pedido", "Facturar desde pedido"},
    {"REMITO", "Remito", "Facturar desde remito"},
    {"CAJERO", "Caja", "Opciones de caja"},
    {"UNIDADNEGOCIO", "Unidad de Negocio", "Unidad de negocio"},
    {"IMPORTAR", "Importar", "Importar datos"},
    {"PROCESARIA", "Procesar con I.A.", "Procesar con inteligencia artificial"},
    {"PANTALLA", "Pantalla", "Enviar a pantalla"},
    {"IMPRESORA", "Impresora", "Imprimir"},
    {"COMPARTIR", "Compartir", "Compartir"},
    {"AJUSTES", "Ajustes", "Ajustes"},
};

// Written in upper case because AddDefaultItem looks up the normalised tag.
const QStringList& VisiblesPorDefecto() {
    static const QStringList v = {QStringLiteral("NUEVO"),    QStringLiteral("BORRAR"), QStringLiteral("REPORTE"),
                                  QStringLiteral("CONSULTAR"), QStringLiteral("CANCELAR"), QStringLiteral("GRABAR"),
                                  QStringLiteral("CERRAR")};
    return v;
}

QString Mayus(const QString& t) { return t.trimmed().toUpper(); }

}  // namespace

// The argument is a row index, not a count, so both tables hold one element more than the
// capacity. They must grow together, since one index serves both.
void ItemsBarra::EnsureCapacity(int n) {
    if (n < 0) return;
    if (capacidad_ < 0) {
        // The first allocation needs its own branch: from -1, doubling plus one gives -1 again and
        // the loop below would never end.
        capacidad_ = std::max(n, kCapacidadInicial);
        filas_ = QVector<ItemBarra>(capacidad_ + 1);
        leyendasDiseno_ = QVector<QString>(capacidad_ + 1);
        return;
    }
    if (n <= capacidad_) return;
    // With capacity 18, asking for row 19 gives 37, that is 38 rows.
    int c = capacidad_;
    while (c < n) c = 2 * c + 1;
    capacidad_ = c;
    filas_.resize(c + 1);
    leyendasDiseno_.resize(c + 1);
}

// Checked against the allocated rows, not the count, because ClearItems also resets rows that are
// not in use.
void ItemsBarra::ResetItemSlot(int i) {
    if (i >= 0 && i < filas_.size()) filas_[i] = ItemBarra{};
}

int ItemsBarra::FindItem(const QString& tag) const {
    const QString t = Mayus(tag);
    if (t.isEmpty()) return -1;
    for (int i = 0; i < cantidad_; ++i)
        if (Mayus(filas_[i].tag) == t) return i;
    return -1;
}

int ItemsBarra::VisibleItemCount() const {
    int n = 0;
    for (int i = 0; i < cantidad_; ++i) n += filas_[i].visible ? 1 : 0;
    return n;
}

// The design-time captions are left alone, so the next default set picks them up again.
void ItemsBarra::ClearItems() {
    EnsureCapacity(kCapacidadInicial);
    for (int i = 0; i <= capacidad_; ++i) ResetItemSlot(i);
    cantidad_ = 0;
    activo = caliente = -1;
}

// Can come before any item exists; the caption takes effect when AddDefaultItem next fills that
// row. A negative index is ignored by both steps.
void ItemsBarra::FijaLeyendaDiseno(int i, const QString& leyenda) {
    EnsureCapacity(i);
    if (i >= 0) leyendasDiseno_[i] = leyenda;
}

int ItemsBarra::AddDefaultItem(const QString& tag, const QString& caption, const QString& tooltip) {
    // The count is the index of the row about to be filled. Growing comes before the reference is
    // taken, as a resize may move the rows. The nineteen defaults use rows 0 to 18 and fit the
    // first allocation exactly.
    EnsureCapacity(cantidad_);
    const int i = cantidad_++;
    ItemBarra& f = filas_[i];
    f.tag = tag;
    f.caption = caption;
    f.tooltip = tooltip;
    f.visible = VisiblesPorDefecto().contains(Mayus(tag));
    f.enabled = true;
    f.badge = 0;
    // A caption given to the slot at design time wins over the default one.
    if (!leyendasDiseno_[i].trimmed().isEmpty()) f.caption = leyendasDiseno_[i];
    return i;
}

void ItemsBarra::LoadDefaultItems() {
    ClearItems();
    for (const PorDefecto& d : kPorDefecto)
        AddDefaultItem(QString::fromLatin1(d.tag), QString::fromLatin1(d.caption), QString::fromLatin1(d.tooltip));
    activo = -1;
}

// Fills the rows directly instead of through AddDefaultItem, so design-time captions are not
// applied and all five items show, whatever the default visible list says.
void ItemsBarra::LoadDefaultItemsReportes() {
    static const PorDefecto reportes[] = {{"PANTALLA", "Pantalla", "Enviar a pantalla"},
                                          {"IMPRESORA", "Impresora", "Imprimir"},
                                          {"CONSULTAR", "Consultar", "Consultar"},
                                          {"COMPARTIR", "Compartir", "Compartir"},
                                          {"CERRAR", "Cerrar", "Cerrar formulario"}};
    EnsureCapacity(kCapacidadInicial);
    for (int i = 0; i <= capacidad_; ++i) ResetItemSlot(i);
    // The report captions stay in their rows: a later default set keeps its own captions.
    for (int i = 0; i < 5; ++i) {
        ItemBarra& f = filas_[i];
        f.tag = QString::fromLatin1(reportes[i].tag);
        f.caption = QString::fromLatin1(reportes[i].caption);
        f.tooltip = QString::fromLatin1(reportes[i].tooltip);
        f.visible = true;
        f.enabled = true;
        f.badge = 0;
    }
    cantidad_ = 5;
    activo = caliente = -1;
}

// For the two special tags the row's own flag is ignored, so these fields keep their state when
// the rows are reset.
bool ItemsBarra::ItemIsCheckable(int i) const {
    if (!Valido(i)) return false;
    const QString t = Mayus(filas_[i].tag);
    if (t == u"IMPRESORA") return impresoraCheckable;
    if (t == u"COMPARTIR") return compartirCheckable;
    return filas_[i].checkable;
}

bool ItemsBarra::ItemIsChecked(int i) const {
    if (!Valido(i)) return false;
    const QString t = Mayus(filas_[i].tag);
    if (t == u"IMPRESORA") return impresoraChecked;
    if (t == u"COMPARTIR") return compartirChecked;
    return filas_[i].checked;
}

// Must choose the same place as ItemIsChecked, or a click would store a state that is never read
// back.
void ItemsBarra::SetItemCheckedAt(int i, bool valor) {
    if (!Valido(i)) return;
    const QString t = Mayus(filas_[i].tag);
    if (t == u"IMPRESORA") impresoraChecked = valor;
    else if (t == u"COMPARTIR") compartirChecked = valor;
    else filas_[i].checked = valor;
}

// The aliases must be in upper case, since the list lookup is exact and only the given tag is
// normalised. A blank tag matches none.
int ItemsBarra::BuiltinIconIndex(const QString& tag) {
    static const QList<QPair<int, QStringList>> tabla = {
        {0, {"NUEVO"}},        {1, {"BORRAR"}},    {2, {"REPORTE"}},   {3, {"CONSULTAR"}}, {4, {"PLANILLA"}},
        {5, {"CANCELAR"}},     {6, {"GRABAR"}},    {7, {"CERRAR"}},    {8, {"CLIENTE"}},   {9, {"PEDIDO"}},
        {10, {"REMITO"}},      {11, {"CAJERO", "CAJA"}},
        {12, {"UNIDADNEGOCIO", "UNIDAD DE NEGOCIO", "CAMBIAR", "CHANGE"}},
        {13, {"IMPORTAR"}},    {14, {"PROCESARIA", "PROCESAR IA", "PROCESAR CON IA", "PROCESAR CON I.A."}},
        {15, {"PANTALLA"}},    {16, {"IMPRESORA"}},  {17, {"COMPARTIR"}}, {18, {"AJUSTES"}},
    };
    const QString t = Mayus(tag);
    for (const auto& [numero, tags] : tabla)
        if (tags.contains(t)) return numero;
    return -1;
}
