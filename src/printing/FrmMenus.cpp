/*
 * Keeps the application's context menus in one hidden window and reports a choice as a word. The
 * constructor turns the table in Menus() into QMenu objects and connects their items; MuestraMenu
 * opens one by name and returns after it closes, and the caller then reads PRespuesta. That word
 * is shared by all menus and is not reset when one opens, so a caller clears it first if a menu
 * closed without a choice must count as none. Lists known only at run time are added with
 * AgregaElemento. gFrmMenus makes the single instance on first use, and LiberaFrmMenus destroys
 * it.
 */
#include "printing/FrmMenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QRegularExpression>
#include <memory>

#include "ui/appearance/ModEstilos.h"

namespace {

// Decides what a click does to PRespuesta; the constructor picks the handler by it. A new value
// needs its own case there, or its item would appear in the menu and do nothing.
enum class Clase {
    Palabra,        // leaves its word
    Vacia,          // leaves an empty word
    SinPalabra,     // leaves the word as it was
    Submenu,        // heading of the items that follow one level deeper
    ArregloTag,     // element of an item array: leaves the clicked element's tag
    ArregloTitulo,  // the same, leaving its caption without blanks around it
    MarcaYPalabra,  // checks itself, then leaves its word
};

// One line of a menu. The order of the fields matters, because the helpers below and some table
// entries fill them by position and leave the rest at their defaults. An item with visible false
// is still created, so it can be found by its object name and shown later.
struct Item {
    Clase clase;
    const char* palabra;  // the word; the array's name for an array
    const char* titulo;   // nullptr: the word with blanks between its parts
    int nivel = 0;
    bool salir = false;   // hides the window after its click
    bool visible = true;
    const char* nombre = nullptr;
};

// One menu: nombre is the key MuestraMenu looks up, and must not repeat, since a second menu of
// that name would replace the first in the lookup; titulo is just the caption.
struct DefMenu {
    const char* nombre;
    const char* titulo;
    std::initializer_list<Item> items;
};

// Short makers for the table, one for each frequent kind of item. Without a caption the word
// itself is split into one, so P("VerDetalle") shows as "Ver Detalle".
Item P(const char* palabra, const char* titulo = nullptr, int nivel = 0) { return {Clase::Palabra, palabra, titulo, nivel}; }
// Differs from N in what a cancel leaves behind: this one empties PRespuesta, N keeps whatever
// word was there before the menu opened.
Item V(const char* titulo = "Cancelar") { return {Clase::Vacia, "", titulo}; }
Item N(const char* titulo = "Cancelar") { return {Clase::SinPalabra, "", titulo}; }
// Opens a submenu that receives the following items of nivel 1, until one of nivel 0 returns to
// the main menu.
Item S(const char* titulo) { return {Clase::Submenu, "", titulo}; }
// The marker is a real first element: it fixes the place of the array in the menu, and
// AgregaElemento needs it to find where to insert.
Item Tag(const char* arreglo, const char* marcador, int nivel = 0) { return {Clase::ArregloTag, arreglo, marcador, nivel}; }
// Salir and Nombre take an item by value and return the changed copy, so they can be wrapped
// around any maker: Salir(P("Eliminar")) is the plain item that also hides the window.
Item Salir(Item i) {
    i.salir = true;
    return i;
}
// Sets the object name of an item whose name does not follow the pattern of menu name, underscore
// and word.
Item Nombre(Item i, const char* nombre) {
    i.nombre = nombre;
    return i;
}

// The menus in the window's order.
const std::initializer_list<DefMenu>& Menus() {
    // Static because an initializer_list does not own its elements: with a local one the returned
    // reference, and the arrays behind it, would be gone on return. The words are compared by
    // callers as text, so changing one here means changing it where PRespuesta is read; captions
    // can change freely.
    static const std::initializer_list<DefMenu> m = {
        {"mnu_Emergente", "Emergente", {Salir(P("Eliminar")), Salir(P("Ejecutar")), Salir(V())}},
        {"MNU_EmergenteII",
         "EmergenteII",
         {Salir(P("Consultar", "Consultar - Visualizar")), Salir(P("Reimprimir")), Salir(N())}},
        {"MNU_EmergenteIII",
         "EmergenteIII",
         {Salir({Clase::ArregloTitulo, "MNU_EmergenteIII_Tecnicos", "(Tecnico)"}), Salir(V())}},
        {"MNU_EmergenteIV", "EmergenteIV", {P("EditarSolicitud", "&Editar Solicitud"), N("&Cancelar")}},
        {"MNU_EmergenteV",
         "EmergenteV",
         {P("Citar", "&Citar"), P("seleccionar_todas", "&Seleccionar Todo"), P("deseleccionar_todas", "&Quitar Todo"),
          P("Editar_Postulante", "&Editar Ficha del Postulante"), P("EliminarResultadoBusqueda", "Eliminar Resultado Busqueda"),
          V("&Cancelar")}},
        {"MNU_EmergenteVI",
         "EmergenteVI",
         {Nombre({Clase::MarcaYPalabra, "Aprobar", nullptr}, "MNU_EmergenteVIAprobar"),
          P("CitarEvaluar", "Citar para &Evaluación"), P("AnularActual", "Anular para la Búsqueda Actual"),
          P("AnularTodas", "Anular para Todas las Búsquedas"), P("EditaFichaPostulante", "Editar la Ficha del Postulante"), N()}},
        {"MNU_EmergenteVII",
         "EmergenteVII",
         {P("PresentarAlCliente", "Presentar al Cliente"),
          Nombre({Clase::MarcaYPalabra, "Contratar", nullptr}, "MNU_EmergenteVII_Contratar"),
          P("AnularActual", "Descartar para esta Búsqueda"), P("AnularTodas", "Descartar para Todas las Búsquedas"),
          P("VerEntrevistas"), P("VerEvaluaciones"), P("VerEntrevistasEvaluaciones", "Ver Entrevistas y Evaluaciones"), N()}},
        {"MNU_EmergenteVIII", "EmergenteVIII", {P("Buscar", "Buscar el Archivo"), P("Abrir", "Abrir el Archivo"), V()}},
        {"MNU_EmergenteIX", "EmergenteIX", {P("EliminarEntrevista"), P("EliminarEvaluacion", "Eliminar Evaluación"), V()}},
        {"mnu_EmergenteX", "EmergenteX", {P("Eliminar"), N()}},
        {"MNU_EmergenteXI",
         "EmergenteXI",
         {S("Eliminar Menu"), Tag("MNU_EmergenteXIMenu", "(Menu)", 1), P("EliminarTodos", "Eliminar todos los menús"), V()}},
        {"MNU_EmergenteXII",
         "EmergenteXII",
         {P("EditarOrden"), P("FinalizarOrden"), P("NuevaOrden"), P("CargarTareasDiarias", "Cargar Tarea"),
          P("CambiarFechas", "Cambiar Fechas  Cronograma"), P("CambiarCronograma", "Cambiar Cronograma "),
          P("CambiarOrigen", "Cambiar Comprobante Origen"), P("CambiarEstado"), P("HistorialEstados", "Ver Historial Estados"),
          P("EliminarOrdenes", "Eliminar Ordenes Seleccionadas "), P("SeleccionarTodas"), V()}},
        {"MNU_EmergenteXIII",
         "EmergenteXIII",
         {S("Campos"), Tag("Mnu_Campo", "...", 1), S("Operadores"), Tag("MNU_Operador", "...", 1), S("Operadores Lógicos"),
          Tag("MNU_OperadorLogico", "...", 1), V()}},
        {"MNU_EmergenteXIV",
         "EmergenteXIV",
         {P("Agenda", "Abrir Agenda"), P("Sistema", "Información del Sistema"), P("Red", "Nuevo PDV"),
          Nombre(P("KovatreUpdate", "Kovatre Update"), "MNU_EmergenteXIV_KovatreUpdate"), P("Apagar", "Apagar el Monitor"), N()}},
        {"MNU_EmergenteXV",
         "EmergenteXV",
         {S("Vistas"), P("Iconos", "Icono", 1), P("IconosPequeños", "Iconos Pequeños", 1), P("Lista", nullptr, 1),
          P("Reporte", nullptr, 1)}},
        {"MNU_Emergente_XVI",
         "Emergente_XVI",
         {P("Insertar", "Insertar Nueva Ventana Personalizada"), S("Eliminar Ventana Personalizada"),
          Tag("MNU_VentanaPersonalizada", "(Vacio...)", 1), V()}},
        {"MNU_Emergente_XV",
         "Emergente_XV",
         {P("VerDetalle"), Nombre({Clase::Palabra, "VerAsiento", nullptr, 0, false, false}, "MNU_Emergente_XV_VerAsiento"), V()}},
        {"MNU_EmergenteXViIIi", "EmergenteXVIII", {P("EstablecerDefault", "Establecer como Predeterminada"), N()}},
        {"MNU_EmergenteXXV", "EmergenteXXV", {P("Depositar", "Depositar Cheques"), V()}},
        {"MNU_EmergenteXXVI", "EmergenteXXVI", {P("Editar"), P("Cancelar")}},
        {"MNU_EmergenteXXVIII", "EmergenteXXVIII", {P("CambiarImporte", "Aplicar"), V()}},
        {"MNU_EmergenteXXIX", "EmergenteXXIX", {P("Reimprimir"), P("EditarParte", "Ver Parte de Consumo"), V()}},
        {"mnu_EmergenteXXXI", "EmergenteXXXI", {N("&Ver Asiento"), N("&Rechazar"), N("&Cancelar")}},
        {"mnu_EmergenteXXX", "EmergenteXXX", {P("cambiar", "Cambiar Importe"), N()}},
        {"mnu_emergenteXXXII",
         "EmergenteXXXII",
         {P("NP_Finalizar", "&Finalizar Nota de Pedido"), P("NP_Nueva", "&Nueva Nota de Pedido"), P("NP_Cancelar", "&Cancelar")}},
        {"mnu_emergenteXXXIII",
         "EmergenteXXXIII",
         {P("FinalizarTarea", "&Finalizar Tarea (Completada)"), P("Insertar", "&Insertar Tarea"),
          P("Editar", "&Editar Tarea Original"), P("CambiaTecnico", "Cambiar &Técnico"), P("Imprimir", "&Imprimir Tarea"),
          P("CargarTareasDiarias", "Cargar &Tarea"), P("CambiarEstado", " Cambiar Estado"), P("HistorialEstados", "Ver Historial"),
          N("&Cancelar")}},
        {"mnu_EmergenteXXXIV", "EmergenteXXXIV", {P("ArtSustituto", "&Cargar Artículo Sustituto"), V()}},
        {"mnu_EmergenteXXXIIV",
         "EmergenteXXXIIV",
         {P("Nuevo", "&Nueva Novedad"), P("Edit", "&Editar Novedad"), P("ConvertirTarea", "&Convertir en Tarea"), V("&Cancelar")}},
        {"mnu_EmergenteZ1",
         "EmergenteZ1",
         {P("MarCarSel", "&Marcar los registros seleccionados"),
          P("QuitarSel", "&Quitar de la conciliacion los registros seleccionados"),
          P("VerComprobante", "&Ver detalle del Comprobante"), P("Cancelar", "&Cancelar")}},
        {"mnuDramelI",
         "EmergenteDramelI",
         {Nombre(P("CopiarA", "Copiar Recibo a ..."), "mnu_DramelCopiarA"), Nombre(P("Cancelar"), "mnu_DramelICancelar")}},
        {"mnuEmergenteConcBancarias",
         "EmergenteConcBancarias",
         {P("Cargar", "&Cargar Asiento"), P("VerAsiento", "&Ver Asiento"), P("Exportar", "&Exportar Grilla"),
          P("Eliminar", "Eliminar de Conciliación"), V()}},
        {"mnuGourmet",
         "EmergenteGourmet",
         {P("ImprimirComanda"), P("Cerrar", "Cerrar Mesa"), P("Cobrar", "Cobrar Mesa"), P("Reservar", "Reservar Mesa"),
          P("CancelarReserva"), P("Unificar", "Unificar Mesa"), P("CambiarMesa"), V()}},
        {"mnu_Reparto",
         "EmergenteReparto",
         {P("Modificar", "Modificar Pedido"), P("Anular", "Anular Comprobante"), P("GenerarRM", "Generar Remito"), V()}},
        {"MENU_EMERGENTE_CONSULTA_SALDOS",
         "EMERGENTE_CONSULTA_SALDOS",
         {P("ACCESO_A_COMPROBANTES", "Detalle de Comprobantes Pendientes"),
          P("MENU_EMERGENTE_CONSULTA_CTACTE", "Reporte Cuenta Corriente"),
          P("MENU_EMERGENTE_CONSULTA_CTACTERES", "Reporte Cuenta Corriente Resumido"),
          P("ACCESO_A_CHEQUES_EN_CARTERA", "Consulta Cheques en Cartera"), P("ACCESO_A_PAGOS_COBRANZAS", "Ingresar Cobranzas"),
          P("ACCESO_A_CUENTA", "Ingreso a Cuenta"), P("ACCESO_A_CRM", "Ingreso a CRM del Cliente"),
          P("MENU_EMERGENTE_CONSULTA_SALDOS_EMAIL", "Enviar e-Mail"), V()}},
        {"MNU_EMERGENTE_COBRANZAS_GLOBALES",
         "EMERGENTE_COBRANZAS_GLOBALES",
         {P("INCREMENTAR_CUOTAS", "Incrementar Cuotas"), P("CobGlobales_Anular", "Anular Comprobante"),
          P("CobGlobales_AplicaAnteriores", "Aplicar Cobranzas Anteriores / Pagos Parciales (CB)"),
          P("CobGlobales_AplicaAnterioresCBFP", "Aplicar Cobranzas Anteriores / Pagos Parciales (CBFP)"),
          P("CobGlobales_ConsultaCliente", "Consulta Cliente"), P("CONSULTA_PLAN_DE_PAGOS", "Consulta Plan De Pagos"),
          P("CONSULTA_CANCELACION", "Consulta Cancelación "), N()}},
        {"MNU_EMERGENTE_COMANDA_RESERVAS",
         "EMERGENTE_COMANDA_RESERVAS",
         {P("Confirmada"), P("Cancelada"), P("AsignarMesa", "Asginar Mesa")}},
        {"MNU_CRM",
         "MNU_CRM",
         {Nombre(P("Reimpresion", "Reimprimir Comprobante por Pantalla"), "MNU_CRM_Reimpresion"),
          Nombre(V(), "MNU_CRM_Cancelar_Click")}},
    };
    return m;
}

// "VerEntrevistas" -> "Ver Entrevistas".
QString TituloDePalabra(const char* palabra) {
    // Puts a blank where a lower-case letter meets a capital: "CancelarReserva" becomes "Cancelar
    // Reserva", while "Eliminar" stays as it is. Two capitals in a row are not parted and
    // underscores remain. ñ is listed because a-z does not include it.
    static const QRegularExpression partes(QStringLiteral("([a-zñ])([A-Z])"));
    return QString::fromUtf8(palabra).replace(partes, QStringLiteral("\\1 \\2"));
}

// Names of the dynamic properties kept on the elements of an array: the array they belong to and
// the text a click returns. Written and read through these constants so the spelling cannot drift.
const char* kArreglo = "arreglo";
const char* kTag = "tag";

// Holds the single window in a function-local static, created at first call, so that gFrmMenus and
// LiberaFrmMenus share it without depending on the order in which globals are initialised.
std::unique_ptr<FrmMenus>& Instancia() {
    static std::unique_ptr<FrmMenus> f;
    return f;
}

}  // namespace

// Builds the menus once. Each is a child of this window and each action a child of its menu, so
// they are destroyed together with it.
FrmMenus::FrmMenus(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmMenus"));
    for (const DefMenu& d : Menus()) {
        auto* menu = new QMenu(QString::fromUtf8(d.titulo), this);
        menu->setObjectName(QString::fromLatin1(d.nombre));
        QMenu* destino = menu;
        for (const Item& i : d.items) {
            if (i.nivel == 0) destino = menu;
            const QString titulo = i.titulo ? QString::fromUtf8(i.titulo) : TituloDePalabra(i.palabra);
            // A heading is no action and leaves no word, so it skips the naming and the
            // connections below.
            if (i.clase == Clase::Submenu) {
                destino = menu->addMenu(titulo);
                continue;
            }
            QAction* a = destino->addAction(titulo);
            const QString palabra = QString::fromUtf8(i.palabra);
            // Without a name of its own an item gets the menu's name, an underscore and its word,
            // as in "MNU_EmergenteII_Reimprimir". Items with an empty word end in the underscore,
            // so two of them in one menu share a name.
            a->setObjectName(i.nombre ? QString::fromLatin1(i.nombre) : QString::fromLatin1(d.nombre) + QLatin1Char('_') + palabra);
            a->setVisible(i.visible);
            const bool salir = i.salir;
            switch (i.clase) {
            case Clase::Palabra:
            case Clase::Vacia:
                // The word and the flag are captured by value, as the loop variables no longer
                // exist when the click comes. For Vacia the word is empty, so the same handler
                // clears PRespuesta.
                connect(a, &QAction::triggered, this, [this, palabra, salir] {
                    PRespuesta = palabra;
                    if (salir) Salir();
                });
                break;
            case Clase::SinPalabra:
                // PRespuesta is left alone on purpose of this kind, so a connection is needed only
                // when the click has to hide the window.
                if (salir) connect(a, &QAction::triggered, this, [this] { Salir(); });
                break;
            case Clase::MarcaYPalabra:
                a->setCheckable(true);
                a->setChecked(true);
                // A click on a checkable action has already toggled its mark when triggered
                // arrives, so the mark is set again; without this every second click would show it
                // unchecked.
                connect(a, &QAction::triggered, this, [this, a, palabra] {
                    a->setChecked(true);
                    PRespuesta = palabra;
                });
                break;
            case Clase::ArregloTag:
            case Clase::ArregloTitulo:
                // Elements of an array share the array's name, replacing the name given above, and
                // are told apart by their tag or caption. The marker is recorded as the last
                // element so far, which is where additions begin.
                a->setObjectName(palabra);
                a->setProperty(kArreglo, palabra);
                ultimoDeArreglo_.insert(palabra, a);
                break;
            case Clase::Submenu:
                // Not reached, since headings continue the loop earlier; it keeps the switch
                // complete over the enumeration.
                break;
            }
            // The behaviour is stored on the action as properties rather than captured, so that
            // AgregaElemento can copy it from one element to the next without knowing the table.
            if (i.clase == Clase::ArregloTag || i.clase == Clase::ArregloTitulo) {
                const bool porTitulo = i.clase == Clase::ArregloTitulo;
                a->setProperty("porTitulo", porTitulo);
                a->setProperty("salir", salir);
                connect(a, &QAction::triggered, this, [this, a] { ElementoElegido(a); });
            }
        }
        menus_.insert(menu->objectName(), menu);
        // Keeps the names in the order of the table for NombresMenus, independently of the
        // container used for the lookup.
        orden_ << menu->objectName();
    }
    PRespuesta.clear();
    AplicaEstiloFormulario(this, true);
}

// The name must match exactly, including case: the table mixes "mnu_" and "MNU_". An unknown name
// gives nullptr.
QMenu* FrmMenus::Menu(const QString& nombre) const { return menus_.value(nombre, nullptr); }

QStringList FrmMenus::NombresMenus() const { return orden_; }

// exec blocks until the menu closes, and the handler of the chosen item has run by then, so
// PRespuesta can be read on the next line of the caller. An unknown name shows nothing and leaves
// PRespuesta as it was.
void FrmMenus::MuestraMenu(const QString& nombre, const QPoint& posicion) {
    if (QMenu* m = Menu(nombre)) m->exec(posicion);
}

// Adds an element after the last one of its array, so elements appear in the order they were
// added. It returns nullptr, adding nothing, when the array is not in the table. titulo is what
// the user sees; tag is what a click returns, unless the array answers with captions.
QAction* FrmMenus::AgregaElemento(const QString& arreglo, const QString& titulo, const QString& tag) {
    QAction* ultimo = ultimoDeArreglo_.value(arreglo, nullptr);
    if (!ultimo) return nullptr;
    // An element's parent is the menu that shows it, which may be a submenu, so the new one lands
    // beside its siblings and not in the main menu.
    auto* menu = qobject_cast<QMenu*>(ultimo->parent());
    if (!menu) return nullptr;
    const QList<QAction*> acciones = menu->actions();
    const qsizetype i = acciones.indexOf(ultimo);
    auto* a = new QAction(titulo, menu);
    a->setObjectName(arreglo);
    a->setProperty(kArreglo, arreglo);
    a->setProperty(kTag, tag);
    a->setProperty("porTitulo", ultimo->property("porTitulo"));
    // Inserts before the action that follows the last element; nullptr appends when there is none.
    // With "(Tecnico)" at 0 and "Cancelar" at 1, the first addition goes before "Cancelar", to
    // position 1, and the next to position 2.
    menu->insertAction(i + 1 < acciones.size() ? acciones.at(i + 1) : nullptr, a);
    a->setProperty("salir", ultimo->property("salir"));
    connect(a, &QAction::triggered, this, [this, a] { ElementoElegido(a); });
    // The new element becomes the last one, so the next call inserts after it; otherwise later
    // additions would come out in reverse order.
    ultimoDeArreglo_.insert(arreglo, a);
    return a;
}

// An element of an item array leaves its tag, or its caption without the blanks around it.
void FrmMenus::ElementoElegido(QAction* a) {
    // An element with no tag property, as the markers of the table are, leaves an empty word when
    // its array answers with tags.
    PRespuesta = a->property("porTitulo").toBool() ? a->text().trimmed() : a->property(kTag).toString();
    if (a->property("salir").toBool()) Salir();
}

// Hides the window and does not destroy it, so the menus and the elements added to them remain for
// the next use.
void FrmMenus::Salir() { hide(); }

void FrmMenus::NoHaceNada() {}

// Builds the window on first use, which needs an existing application object because it is a
// widget. If it was released before, a new one is built from the table, without the elements added
// to the old one.
FrmMenus& gFrmMenus() {
    auto& f = Instancia();
    if (!f) {
        f = std::make_unique<FrmMenus>();
        // A window must go before the application object does.
        static const bool registrada = (qAddPostRoutine(LiberaFrmMenus), true);
        Q_UNUSED(registrada);
    }
    return *f;
}

// Runs as a post routine when the application object is destroyed, and may be called earlier; with
// no window it does nothing. A reference taken from gFrmMenus must not be used after it.
void LiberaFrmMenus() { Instancia().reset(); }
