// The action bar's members for its host: items by word, keys, button property pairs.
#include "ui/actionbar/UtilKov.h"

#include "ui/actionbar/ModUtilKovBar.h"

namespace {

// Pairs a button word with the tag of the item it stands for. Both are string literals, so the
// pointers stay valid for the whole run.
struct Palabra {
    const char* palabra;
    const char* tag;
};

// The button words of the property pairs, in their order, with the tag each stands for.
const Palabra kPalabras[] = {
    {"Nuevo", "NUEVO"},         {"Borrar", "BORRAR"},       {"Reporte", "REPORTE"},     {"Consulta", "CONSULTAR"},
    {"consultar", "CONSULTAR"}, {"Planilla", "PLANILLA"},   {"Cancelar", "CANCELAR"},   {"Grabar", "GRABAR"},
    {"Cerrar", "CERRAR"},       {"Cliente", "CLIENTE"},     {"Pedido", "PEDIDO"},       {"Remito", "REMITO"},
    {"Cajero", "CAJERO"},       {"Caja", "CAJA"},           {"UnidadNegocio", "UNIDADNEGOCIO"},
    {"Importar", "IMPORTAR"},   {"ProcesarIA", "PROCESARIA"}, {"Pantalla", "PANTALLA"}, {"Impresora", "IMPRESORA"},
    {"Compartir", "COMPARTIR"}, {"Ajustes", "AJUSTES"},     {"Cambiar", "CAMBIAR"},     {"Change", "CHANGE"},
    {"Caus", "CAUS"},
};

}  // namespace

// Scans the table from the top, ignoring case, and returns the first match's tag: "grabar" gives
// GRABAR, while Consulta and consultar both give CONSULTAR. An unlisted word gives a null string.
QString UtilKov::TagDePalabra(const QString& palabra) const {
    for (const Palabra& p : kPalabras)
        if (palabra.compare(QLatin1String(p.palabra), Qt::CaseInsensitive) == 0) return QString::fromLatin1(p.tag);
    return QString();
}

void UtilKov::ClearItems() {
    items_.ClearItems();
    RefreshLayout();
}

// Adds an item or, when the tag is already there, rewrites that item in place. Caption, tooltip
// and check mode are replaced and the item is shown again, but its enabled state and badge stay as
// they were. A blank tag is refused with false.
bool UtilKov::AddItem(const QString& BTag, const QString& BCaption, const QString& BToolTip, bool bCheckable) {
    const QString tag = BTag.trimmed();
    if (tag.isEmpty()) return false;
    int i = items_.FindItem(tag);
    const bool nuevo = i < 0;
    if (nuevo) {
        items_.EnsureCapacity(items_.Cantidad());
        // The index is taken before the append, so with 5 items present the new one is addressed
        // as 5; this relies on AddDefaultItem placing it at the end.
        i = items_.Cantidad();
        items_.AddDefaultItem(tag, BCaption, BToolTip);
    }
    ItemBarra& it = items_.Item(i);
    it.tag = tag;
    it.caption = BCaption;
    it.tooltip = BToolTip.trimmed().isEmpty() ? BCaption : BToolTip;
    it.visible = true;
    if (nuevo) {
        it.enabled = true;
        it.badge = 0;
    }
    AsignaArchivosIcono(i, ResolveImageFolder());
    RefreshLayout();
    // Uses the setter rather than the field because IMPRESORA and COMPARTIR keep their check state
    // outside the item. Passing false also clears an existing mark.
    SetItemCheckable(tag, bCheckable);
    return true;
}

bool UtilKov::SetItemIcon(const QString&, const QString&) { return false; }

void UtilKov::SetItemBadge(const QString& BTag, int nCount) {
    const int i = items_.FindItem(BTag);
    if (i < 0) return;
    items_.Item(i).badge = std::max(0, nCount);
    RefreshLayout();
}

void UtilKov::SetItemAttention(const QString& BTag, bool bAttention, int nColor) {
    const int i = items_.FindItem(BTag);
    if (i < 0) return;
    items_.Item(i).atencion = bAttention;
    // -1 keeps the colour the item already has, so the dot can be switched on or off without
    // choosing a colour again.
    if (nColor != -1) items_.Item(i).colorAtencion = nColor;
    RefreshLayout();
}

bool UtilKov::ItemAttention(const QString& BTag) const {
    const int i = items_.FindItem(BTag);
    return i >= 0 && items_.Item(i).atencion;
}

// Hiding the active item leaves the bar with no active item (-1), and showing it again does not
// make it active. A call that changes nothing returns before the layout.
void UtilKov::SetItemVisible(const QString& BTag, bool bVisible) {
    const int i = items_.FindItem(BTag);
    if (i < 0 || items_.Item(i).visible == bVisible) return;
    items_.Item(i).visible = bVisible;
    if (!bVisible && items_.activo == i) items_.activo = -1;
    RefreshLayout();
}

bool UtilKov::ItemVisible(const QString& BTag) const {
    const int i = items_.FindItem(BTag);
    return i >= 0 && items_.Item(i).visible;
}

void UtilKov::SetItemEnabled(const QString& BTag, bool bEnabled) {
    const int i = items_.FindItem(BTag);
    if (i < 0 || items_.Item(i).enabled == bEnabled) return;
    items_.Item(i).enabled = bEnabled;
    // A disabled item may be neither active nor hot, so both marks are dropped. Enabling it later
    // does not bring them back.
    if (!bEnabled) {
        if (items_.activo == i) items_.activo = -1;
        if (items_.caliente == i) items_.caliente = -1;
    }
    RepaintItem(i);
}

bool UtilKov::ItemEnabled(const QString& BTag) const {
    const int i = items_.FindItem(BTag);
    return i >= 0 && items_.Item(i).enabled;
}

// Marks the item as active without raising `click`. An unknown, hidden or disabled item is
// ignored, and the former active item stays.
void UtilKov::SetActive(const QString& BTag) {
    const int i = items_.FindItem(BTag);
    if (i < 0 || !items_.Item(i).visible || !items_.Item(i).enabled) return;
    items_.activo = i;
    RefreshLayout();
}

// The cases are Windows virtual key codes, not Qt::Key values, so F2 must arrive as 113. Other
// codes return with no effect.
void UtilKov::KeyAnalisis(int& KeyCode) {
    QString palabra;
    switch (KeyCode) {
        case 27: palabra = QStringLiteral("CANCELAR"); break;
        case 113: palabra = QStringLiteral("GRABAR"); break;
        case 114: palabra = QStringLiteral("NUEVO"); break;
        case 115: palabra = QStringLiteral("REPORTE"); break;
        case 116: palabra = QStringLiteral("CONSULTAR"); break;
        case 117: palabra = QStringLiteral("PLANILLA"); break;
        case 121: palabra = QStringLiteral("BORRAR"); break;
        default: return;
    }
    auto disponible = [this](const QString& tag) { return ItemVisible(tag) && ItemEnabled(tag); };
    // Only Esc has a second choice. The test below then applies to CERRAR, so with neither item
    // available nothing is raised.
    if (palabra == u"CANCELAR" && !disponible(palabra)) palabra = QStringLiteral("CERRAR");
    if (!disponible(palabra)) return;
    emit click(palabra);
}

void UtilKov::LoadVSCodeSample() {
    ClearItems();
    AddItem(QStringLiteral("FILES"), QStringLiteral("Files"), QStringLiteral("Explorador"));
    AddItem(QStringLiteral("SEARCH"), QStringLiteral("Search"), QStringLiteral("Busqueda"));
    AddItem(QStringLiteral("GIT"), QStringLiteral("Source"), QStringLiteral("Control de codigo"));
    AddItem(QStringLiteral("RUN"), QStringLiteral("Run"), QStringLiteral("Run y debug"));
    AddItem(QStringLiteral("EXT"), QStringLiteral("Ext"), QStringLiteral("Extensiones"));
    AddItem(QStringLiteral("AI"), QStringLiteral("AI"), QStringLiteral("Asistente"));
}

// Unlike setImageFolder, this changes the folder without announcing a property change.
void UtilKov::LoadIconsFromFolder(const QString& zFolder) {
    imageFolder_ = AgregaBarraFinal(zFolder);
    RefreshIcons();
}

void UtilKov::RefreshIcons() {
    // Emptying the cache forces the pictures to be read from disk again. It also drops entries of
    // replaced files, whose keys hold the old modification time.
    imagenes_.clear();
    const QString carpeta = ResolveImageFolder();
    for (int i = 0; i < items_.Cantidad(); ++i) AsignaArchivosIcono(i, carpeta);
    RefreshLayout();
}

// IMPRESORA and COMPARTIR are held in fields of items_ itself, the others in their own item.
// Turning checkable off also clears the mark, so it does not reappear when checkable is turned on
// again.
void UtilKov::SetItemCheckable(const QString& BTag, bool bCheckable) {
    const int i = items_.FindItem(BTag);
    if (i < 0) return;
    const QString t = items_.Item(i).tag.trimmed().toUpper();
    if (t == u"IMPRESORA") {
        items_.impresoraCheckable = bCheckable;
        if (!bCheckable) items_.impresoraChecked = false;
    } else if (t == u"COMPARTIR") {
        items_.compartirCheckable = bCheckable;
        if (!bCheckable) items_.compartirChecked = false;
    } else {
        items_.Item(i).checkable = bCheckable;
        if (!bCheckable) items_.Item(i).checked = false;
    }
    RepaintItem(i);
}

// The two special words are answered even when the bar has no such item, whereas SetItemCheckable
// needs the item to exist.
bool UtilKov::ItemCheckable(const QString& BTag) const {
    const QString t = BTag.trimmed().toUpper();
    if (t == u"IMPRESORA") return items_.impresoraCheckable;
    if (t == u"COMPARTIR") return items_.compartirCheckable;
    const int i = items_.FindItem(BTag);
    return i >= 0 && items_.Item(i).checkable;
}

void UtilKov::SetItemChecked(const QString& BTag, bool bChecked) {
    // This guard also protects the indexing below: for an ordinary tag it passes only when the
    // item was found, so the index there is not negative.
    if (!ItemCheckable(BTag)) return;
    const QString t = BTag.trimmed().toUpper();
    if (t == u"IMPRESORA") items_.impresoraChecked = bChecked;
    else if (t == u"COMPARTIR") items_.compartirChecked = bChecked;
    else items_.Item(items_.FindItem(BTag)).checked = bChecked;
    RepaintItem(items_.FindItem(BTag));
}

bool UtilKov::ItemChecked(const QString& BTag) const {
    const QString t = BTag.trimmed().toUpper();
    if (t == u"IMPRESORA") return items_.impresoraChecked;
    if (t == u"COMPARTIR") return items_.compartirChecked;
    const int i = items_.FindItem(BTag);
    return i >= 0 && items_.Item(i).checked;
}

// Picks up changes made outside the bar: the font name from the settings file and the icon files
// from disk.
void UtilKov::ActualizarBotones() {
    ApplyCaptionFont();
    RefreshIcons();
    RefreshLayout();
}

void UtilKov::EnsureDefaultItems() {
    if (items_.Cantidad() == 0) LoadDefaultItems();
}

// Not const, because reading from an empty bar first fills it. A word without an item reads as
// false.
QVariant UtilKov::BotonEnabled(const QString& palabra) {
    EnsureDefaultItems();
    return ItemEnabled(TagDePalabra(palabra));
}

QVariant UtilKov::BotonVisible(const QString& palabra) {
    EnsureDefaultItems();
    return ItemVisible(TagDePalabra(palabra));
}

void UtilKov::FijaBotonEnabled(const QString& palabra, const QVariant& valor) {
    EnsureDefaultItems();
    // Converting first means that a bad value throws before the item is touched or the change
    // announced.
    const bool v = ValorLogico(valor);
    SetItemEnabled(TagDePalabra(palabra), v);
    // Announced under the word as the caller spelled it, such as GrabarEnabled, even when the
    // state was already the wanted one.
    Aviso(palabra + QStringLiteral("Enabled"));
}

void UtilKov::FijaBotonVisible(const QString& palabra, const QVariant& valor) {
    EnsureDefaultItems();
    const bool v = ValorLogico(valor);
    SetItemVisible(TagDePalabra(palabra), v);
    Aviso(palabra + QStringLiteral("Visible"));
}

// Writes the same fields as SetItemCheckable for this word, but needs no such item on the bar and
// announces the change.
void UtilKov::setImpresoraCheckable(bool v) {
    items_.impresoraCheckable = v;
    if (!v) items_.impresoraChecked = false;
    RefreshLayout();
    Aviso(QStringLiteral("ImpresoraCheckable"));
}

void UtilKov::setImpresoraChecked(bool v) {
    // Ignored without a signal while not checkable, so the checkable property has to be set first.
    if (!items_.impresoraCheckable) return;
    items_.impresoraChecked = v;
    RefreshLayout();
    Aviso(QStringLiteral("ImpresoraChecked"));
}

void UtilKov::setCompartirCheckable(bool v) {
    items_.compartirCheckable = v;
    if (!v) items_.compartirChecked = false;
    RefreshLayout();
    Aviso(QStringLiteral("CompartirCheckable"));
}

void UtilKov::setCompartirChecked(bool v) {
    if (!items_.compartirCheckable) return;
    items_.compartirChecked = v;
    RefreshLayout();
    Aviso(QStringLiteral("CompartirChecked"));
}

// The bar's flag is kept apart from each item's own enabled state, so turning the bar off and on
// again leaves the items as they were. The hot item is dropped, the active one is kept.
void UtilKov::setBarraHabilitada(const QVariant& valor) {
    const bool v = ValorLogico(valor);
    habilitada_ = v;
    if (!v) items_.caliente = -1;
    RefreshLayout();
    Aviso(QStringLiteral("Enabled"));
}
