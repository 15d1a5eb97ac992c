// The action bar's colour styles, caption font, properties and the values its window keeps.
#include <QDir>

#include "platform/utilidades/Identidad.h"
#include "ui/actionbar/ModUtilKovBar.h"
#include "ui/actionbar/UtilKov.h"

namespace {

// The button words as the kept values name them, in their order.
const char* const kPalabrasGuardadas[] = {"Nuevo",     "Borrar",    "Reporte",    "consultar", "Planilla", "Cancelar",
                                          "Grabar",    "Cerrar",    "Cliente",    "Pedido",    "Remito",   "Cajero",
                                          "Caja",      "UnidadNegocio", "Importar", "ProcesarIA", "Pantalla", "Impresora",
                                          "Compartir", "Ajustes",   "Cambiar",    "Change",    "Caus"};

}  // namespace

// ---- colour styles ----

EstadoColores UtilKov::Colores() const {
    // The title-only flag is kept in props_, so the returned copy is completed with it; colores_
    // itself is not changed.
    EstadoColores e = colores_;
    e.soloTitulo = props_.soloTitulo;
    return e;
}

// Replaces all three colours, so those set one by one through setNormalBackColor and its siblings
// are lost. The number is normalized before it is stored, which keeps estilo and the colours in
// step.
void UtilKov::ApplyColorStyle(int nStyle) {
    colores_.estilo = NormalizeStyle(nStyle);
    const ColoresEstilo c = ColoresDeEstilo(colores_.estilo);
    colores_.normal = c.normal;
    colores_.activo = c.activo;
    colores_.barra = c.barra;
    RefreshLayout();
}

// Writes the fields directly, so the whole look takes one RefreshLayout call and announces no
// property. Icons become 42 pixels whatever size is passed. estilo is left alone, so Estilo()
// still reports the former number while the dark colours are in use.
void UtilKov::AplicarEstiloVSCode(bool MostrarTitulos, int) {
    vscode_ = true;
    props_.horizontal = false;
    props_.showCaptions = MostrarTitulos;
    iconPx_ = 42;
    iconSize_ = PixelsToTwips(42);
    props_.itemHeight = props_.showCaptions ? 520 : 600;
    props_.itemGap = 0;
    colores_.normal = kColoresVSCode.normal;
    colores_.activo = kColoresVSCode.activo;
    colores_.barra = kColoresVSCode.barra;
    RefreshLayout();
}

// Only works out the number; the caller has to pass it to ApplyColorStyle for the colours to
// change.
int UtilKov::StyleForContext() const {
    int estilo = 0;
    LeeEstiloBarra(estilo, contextoUsuario_, contextoBase_);
    return NormalizeStyle(estilo);
}

void UtilKov::ApplyCaptionFont() {
    // The section joins the upper-cased user and database: user1 and db1 give USER1_DB1Font. It
    // uses the current ones, not the context names set on the bar.
    const QString seccion = UsuarioWindows().toUpper() + QLatin1Char('_') + BaseDatosActual().toUpper() + QStringLiteral("Font");
    const QString fuente = LeeIni(kArchivoIniBarra, seccion, QStringLiteral("Font"), QStringLiteral("Segoe UI")).trimmed();
    // Covers a Font entry that is present but blank. Only the name is stored here; laying out
    // again is left to the caller, as in ActualizarBotones.
    fuenteLeyendas_ = fuente.isEmpty() ? QStringLiteral("Segoe UI") : fuente;
}

// ---- properties ----

void UtilKov::setGroupGap(double v) {
    props_.groupGap = std::max(0.0, v);
    RefreshLayout();
    Aviso(QStringLiteral("GroupGap"));
}

// Shared by both group-break properties; aviso is the name to announce. The tag is kept trimmed
// and in upper case, so " grabar " is stored as GRABAR.
void UtilKov::FijaCorteGrupo(const QString& v, const QString& aviso) {
    props_.groupBreakAfterTag = v.trimmed().toUpper();
    RefreshLayout();
    Aviso(aviso);
}

void UtilKov::setSoloTitulo(bool v) {
    props_.soloTitulo = v;
    RefreshLayout();
    Aviso(QStringLiteral("SoloTitulo"));
}

void UtilKov::FijaLeyendas(bool v, const QString& aviso) {
    props_.showCaptions = v;
    RefreshLayout();
    Aviso(aviso);
}

void UtilKov::FijaHorizontal(bool v, const QString& aviso) {
    props_.horizontal = v;
    // Choosing a direction by hand ends the automatic choice, even when the direction given is the
    // current one.
    props_.autoOrientacion = false;
    RefreshLayout();
    Aviso(aviso);
}

void UtilKov::setAutoOrientacion(bool v) {
    props_.autoOrientacion = v;
    RefreshLayout();
    Aviso(QStringLiteral("AutoOrientacion"));
}

void UtilKov::setItemHeight(double v) {
    // Heights under 480 are raised to it: 300 becomes 480, while 520 is kept.
    props_.itemHeight = std::max(480.0, v);
    RefreshLayout();
    Aviso(QStringLiteral("ItemHeight"));
}

void UtilKov::FijaHueco(double v, const QString& aviso) {
    // Negative gaps are allowed down to -300, so -100 is kept and -500 becomes -300.
    props_.itemGap = std::max(-300.0, v);
    RefreshLayout();
    Aviso(aviso);
}

// Announces twice, first ItemGap from the inner setter and then its own name. setTopBotones and
// setTamanoIcono do the same with theirs.
void UtilKov::setSeparacionBotones(double v) {
    setItemGap(v);
    Aviso(QStringLiteral("SeparacionBotones"));
}

void UtilKov::setTopOffset(double v) {
    props_.topOffset = v;
    RefreshLayout();
    Aviso(QStringLiteral("TopOffset"));
}

void UtilKov::setTopBotones(double v) {
    setTopOffset(v);
    Aviso(QStringLiteral("TopBotones"));
}

void UtilKov::setIconSize(double v) {
    // Zero or less is ignored without a signal, unlike FijaIconPx, which turns it into 42 pixels.
    if (v <= 0) return;
    iconSize_ = v;
    iconPx_ = TwipsToPixels(v);
    // A very small size can convert to 0 pixels, which is no usable box for a picture.
    if (iconPx_ <= 0) iconPx_ = 42;
    RefreshLayout();
    Aviso(QStringLiteral("IconSize"));
}

void UtilKov::FijaIconPx(int v, const QString& aviso) {
    iconPx_ = v <= 0 ? 42 : v;
    // The twip size is derived from the corrected pixels so that the two agree, as the initial
    // values 42 and 630 do.
    iconSize_ = PixelsToTwips(iconPx_);
    RefreshLayout();
    Aviso(aviso);
}

void UtilKov::setTamanoIcono(int v) {
    setIconPx(v);
    Aviso(QStringLiteral("TamanoIcono"));
}

// A folder that does not exist is still kept and announced, but the icons then come from the
// fallbacks of ResolveImageFolder.
void UtilKov::setImageFolder(const QString& v) {
    imageFolder_ = AgregaBarraFinal(v);
    RefreshIcons();
    Aviso(QStringLiteral("ImageFolder"));
}

void UtilKov::setDebugMode(bool v) {
    debug_ = v;
    Aviso(QStringLiteral("DebugMode"));
}

void UtilKov::setContextUserName(const QString& v) {
    contextoUsuario_ = v.trimmed();
    // The name must be stored before this call, since StyleForContext reads it. Applying the style
    // replaces colours set by hand or by the dark look, and only the context name is announced.
    ApplyColorStyle(StyleForContext());
    Aviso(QStringLiteral("ContextUserName"));
}

void UtilKov::setContextDbName(const QString& v) {
    contextoBase_ = v.trimmed();
    ApplyColorStyle(StyleForContext());
    Aviso(QStringLiteral("ContextDbName"));
}

// Turning the look on keeps the current caption choice. Turning it off clears the flag and lays
// out again, but sizes, direction and colours stay as the look left them.
void UtilKov::setEstiloVSCode(bool v) {
    vscode_ = v;
    if (v) AplicarEstiloVSCode(props_.showCaptions, iconPx_);
    else RefreshLayout();
    Aviso(QStringLiteral("EstiloVSCode"));
}

void UtilKov::setEstilo(int v) {
    ApplyColorStyle(NormalizeStyle(v));
    Aviso(QStringLiteral("Estilo"));
}

void UtilKov::setTheme(int) {
    // The style follows the settings for the context, whatever number is given.
    ApplyColorStyle(StyleForContext());
    Aviso(QStringLiteral("Theme"));
}

// Changes one colour and leaves the style number alone; it lasts until a style or the dark look is
// applied.
void UtilKov::setNormalBackColor(int v) {
    colores_.normal = v;
    RefreshLayout();
    Aviso(QStringLiteral("NormalBackColor"));
}

void UtilKov::setActiveBackColor(int v) {
    colores_.activo = v;
    RefreshLayout();
    Aviso(QStringLiteral("ActiveBackColor"));
}

void UtilKov::setActiveBarColor(int v) {
    colores_.barra = v;
    RefreshLayout();
    Aviso(QStringLiteral("ActiveBarColor"));
}

// ---- kept values ----

void UtilKov::CargaPropiedades(const BolsaPropiedades& b) {
    // Holds the update lock while many values change. It must be matched by the EndUpdate below,
    // so an early return must not be put between them.
    BeginUpdate();
    // A kept value that is no truth value gives the default instead of throwing, so one bad entry
    // does not stop the load.
    auto logico = [&b](const QString& nombre, bool defecto) {
        try {
            return ValorLogico(b.Lee(nombre, defecto));
        } catch (const ErrorTipoPropiedad&) {
            return defecto;
        }
    };
    auto numero = [&b](const char* nombre, double defecto) { return b.Lee(QString::fromLatin1(nombre), defecto).toDouble(); };
    habilitada_ = logico(QStringLiteral("Enabled"), true);
    props_.showCaptions = logico(QStringLiteral("ShowCaptions"), true);
    props_.soloTitulo = logico(QStringLiteral("SoloTitulo"), false);
    // Each name takes the result so far as its default, so the last one present wins: ShowCaptions
    // true with ConTitulo false ends as false. The direction is read the same way.
    props_.showCaptions = logico(QStringLiteral("MostrarTitulo"), props_.showCaptions);
    props_.showCaptions = logico(QStringLiteral("ConTitulo"), props_.showCaptions);
    props_.horizontal = logico(QStringLiteral("Horizontal"), false);
    props_.horizontal = logico(QStringLiteral("ModoHorizontal"), props_.horizontal);
    props_.autoOrientacion = logico(QStringLiteral("AutoOrientacion"), true);
    props_.itemHeight = numero("ItemHeight", 520);
    // The gap under any of its three names; an ItemGap of 30 alone is the old default, 0.
    const double itemGap = numero("ItemGap", 30);
    const double buttonGap = numero("ButtonGap", 32767);
    // 32767 stands for "not kept". SeparacionBotones is looked up only when ButtonGap is absent.
    const double separacion = buttonGap == 32767 ? numero("SeparacionBotones", 32767) : 32767;
    // ButtonGap wins, then SeparacionBotones, then ItemGap. ButtonGap 60 gives 60 whatever the
    // others hold; ItemGap alone gives 50 for 50 but 0 for 30.
    double hueco = buttonGap != 32767 ? buttonGap : separacion != 32767 ? separacion : itemGap == 30 ? 0 : itemGap;
    props_.itemGap = std::max(-300.0, hueco);
    props_.topOffset = numero("TopBotones", 10);
    // Read after TopBotones so that TopOffset wins when both are kept.
    props_.topOffset = numero("TopOffset", props_.topOffset);
    props_.groupGap = numero("GroupGap", 0);
    props_.groupBreakAfterTag = b.Lee(QStringLiteral("GroupBreakTag"), QString()).toString();
    props_.groupBreakAfterTag = b.Lee(QStringLiteral("GroupBreakAfterTag"), props_.groupBreakAfterTag).toString().trimmed().toUpper();
    iconSize_ = numero("IconSize", 480);
    // The pixel size starts from IconSize, is replaced by IconPx and then by TamanoIcono when they
    // are kept; fractions are cut off.
    iconPx_ = static_cast<int>(numero("IconPx", TwipsToPixels(iconSize_)));
    iconPx_ = static_cast<int>(numero("TamanoIcono", iconPx_));
    if (iconPx_ < 1) iconPx_ = 42;
    // Recomputed from the final pixels, since a pixel value may have overruled the IconSize read
    // above.
    iconSize_ = PixelsToTwips(iconPx_);
    ApplyColorStyle(StyleForContext());
    // The icons are found from the system folder of the settings file, not from a kept folder.
    QString sistema = LeeIni(kArchivoIniBarra, QStringLiteral("OrloGestion"), QStringLiteral("PathSistema"), identidad::CarpetaPrograma()).trimmed();
    if (sistema.isEmpty()) sistema = identidad::CarpetaPrograma();
    imageFolder_ = AgregaBarraFinal(sistema) + QStringLiteral("img_menu\\");
    contextoUsuario_ = b.Lee(QStringLiteral("ContextUserName"), QString()).toString();
    contextoBase_ = b.Lee(QStringLiteral("ContextDbName"), QString()).toString();
    debug_ = logico(QStringLiteral("DebugMode"), false);
    vscode_ = logico(QStringLiteral("EstiloVSCode"), false);
    items_.impresoraCheckable = logico(QStringLiteral("ImpresoraCheckable"), true);
    items_.impresoraChecked = logico(QStringLiteral("ImpresoraChecked"), false);
    items_.compartirCheckable = logico(QStringLiteral("CompartirCheckable"), false);
    items_.compartirChecked = logico(QStringLiteral("CompartirChecked"), false);
    // Comes after the kept sizes and the style because the dark look has to override them; the
    // kept caption choice is passed through.
    if (vscode_) AplicarEstiloVSCode(props_.showCaptions, iconPx_);
    // The items must exist before the loop, which sets them by tag and reads their present state.
    EnsureDefaultItems();
    for (const char* p : kPalabrasGuardadas) {
        const QString palabra = QString::fromLatin1(p);
        const QString tag = TagDePalabra(palabra);
        // The item's present state is the default, so a word with no kept value leaves its item
        // unchanged.
        SetItemEnabled(tag, logico(palabra + QStringLiteral("Enabled"), ItemEnabled(tag)));
        SetItemVisible(tag, logico(palabra + QStringLiteral("Visible"), ItemVisible(tag)));
    }
    RefreshLayout();
    EndUpdate();
    // imageFolder_ was assigned without its setter, so the icon files are looked up here, once the
    // items are in place.
    RefreshIcons();
}

// Writes a setting under each of its names, so the loader finds the same value whichever one it
// prefers. Being const, it does not fill an empty bar.
BolsaPropiedades UtilKov::GuardaPropiedades() const {
    BolsaPropiedades b;
    auto escribe = [&b](const char* nombre, const QVariant& valor, const QVariant& defecto) {
        b.Escribe(QString::fromLatin1(nombre), valor, defecto);
    };
    escribe("Enabled", habilitada_, true);
    escribe("ShowCaptions", props_.showCaptions, true);
    escribe("SoloTitulo", props_.soloTitulo, false);
    escribe("MostrarTitulo", props_.showCaptions, true);
    escribe("ConTitulo", props_.showCaptions, true);
    escribe("Horizontal", props_.horizontal, false);
    escribe("ModoHorizontal", props_.horizontal, false);
    escribe("AutoOrientacion", props_.autoOrientacion, true);
    escribe("ItemHeight", props_.itemHeight, 520.0);
    escribe("ItemGap", props_.itemGap, 0.0);
    // Needed beside ItemGap: a gap of 30 is read back as 30 from this name, while ItemGap 30 alone
    // would load as 0.
    escribe("ButtonGap", props_.itemGap, 0.0);
    escribe("SeparacionBotones", props_.itemGap, 0.0);
    escribe("TopOffset", props_.topOffset, 10.0);
    escribe("TopBotones", props_.topOffset, 10.0);
    escribe("GroupGap", props_.groupGap, 0.0);
    escribe("GroupBreakAfterTag", props_.groupBreakAfterTag, QString());
    escribe("GroupBreakTag", props_.groupBreakAfterTag, QString());
    // The defaults of the icon entries describe one size: 480 twips are 32 pixels at 15 twips to
    // the pixel.
    escribe("IconSize", iconSize_, 480.0);
    escribe("IconPx", iconPx_, 32);
    escribe("TamanoIcono", iconPx_, 32);
    escribe("Estilo", colores_.estilo, 2);
    escribe("Theme", colores_.estilo, 2);
    escribe("NormalBackColor", colores_.normal, controles::RGB(52, 52, 52));
    escribe("ActiveBackColor", colores_.activo, controles::RGB(64, 64, 64));
    escribe("ActiveBarColor", colores_.barra, controles::RGB(255, 255, 255));
    escribe("ImageFolder", imageFolder_, QString());
    escribe("ContextUserName", contextoUsuario_, QString());
    escribe("ContextDbName", contextoBase_, QString());
    escribe("DebugMode", debug_, false);
    escribe("EstiloVSCode", vscode_, false);
    escribe("ImpresoraCheckable", items_.impresoraCheckable, true);
    escribe("ImpresoraChecked", items_.impresoraChecked, false);
    escribe("CompartirCheckable", items_.compartirCheckable, false);
    escribe("CompartirChecked", items_.compartirChecked, false);
    for (const char* p : kPalabrasGuardadas) {
        const QString palabra = QString::fromLatin1(p);
        const QString tag = TagDePalabra(palabra);
        // A word whose item is not on the bar is written as false for both properties, because the
        // getters answer false for it.
        b.Escribe(palabra + QStringLiteral("Enabled"), ItemEnabled(tag), QVariant());
        b.Escribe(palabra + QStringLiteral("Visible"), ItemVisible(tag), QVariant());
    }
    return b;
}
