/*
 * Applies a colour and font theme to a window and its controls, and sets window icons.
 * AplicaEstiloFormulario drives the work: it reads the user's theme with LeeTema, settles the
 * style number in gEstiloFormulario, takes a palette from PaletaDeEstilo and passes each control
 * to AplicaColores according to its type name. The main window, recognised by its object name,
 * gets its background and toolbars themed while its other controls keep their look. Colours travel
 * as integers with red in the low byte and become QColor when written to a palette. Windows can be
 * styled repeatedly, so setters skip work already done.
 */
#include "ui/appearance/ModEstilos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <cmath>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/InfoSistema.h"
#include "platform/vb/VB.h"
#include "ui/actionbar/UtilKov.h"

using controles::RGB;

// The style last settled by AplicaEstiloFormulario. It outlives the call, so when the file holds
// an unusable number and the caller passes -1, the previous style stays in force.
short gEstiloFormulario = 0;

void ReiniciaEstilos() { gEstiloFormulario = 0; }

namespace {

const QString kArchivoTema = QStringLiteral("TQ417mx.INI");
const int kBlanco = RGB(255, 255, 255);
const int kNegro = RGB(0, 0, 0);

QColor C(int color) { return controles::ColorDeVB(color); }
int V(const QColor& c) { return controles::ColorAVB(c); }

// Read from the application palette on each call, so it follows a change of system colours.
int CaraSistema() { return V(QApplication::palette().color(QPalette::Button)); }

void Color(QWidget* w, QPalette::ColorRole rol, int color) {
    // A window styled again (one reused for every document) already carries its colours: setting
    // a palette costs the whole subtree's propagation even when nothing changes.
    const QColor c = C(color);
    const QPalette& actual = w->palette();
    if (w->testAttribute(Qt::WA_SetPalette)) {
        bool igual = true;
        // setColor below writes the three groups together, so the shortcut is taken when each of
        // them already holds this colour as an explicit brush. Without a palette of its own the
        // widget merely inherits, and the colour is written even if it looks the same.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            igual = igual && actual.isBrushSet(g, rol) && actual.color(g, rol) == c;
        if (igual) return;
    }
    QPalette p = actual;
    p.setColor(rol, c);
    w->setPalette(p);
}

// A colour the control was given itself (its own palette), as opposed to the system's.
bool ColorPropio(const QWidget* w, QPalette::ColorRole rol, int color) {
    return w->palette().isBrushSet(QPalette::Active, rol) && V(w->palette().color(rol)) == color;
}

// The type name picks one branch, and a type not listed is left untouched. With aplanar, text
// boxes, combo boxes and buttons also receive flat-look properties, and buttons get a coloured
// face.
void AplicaColores(QWidget* w, const QString& tipo, const PaletaFormulario& p, bool aplanar) {
    if (tipo == u"Label") {
        const QString n = w->objectName();
        // Labels with these names keep the colours they were given, whatever the style.
        if (n.compare(QLatin1String("LblDescAux"), Qt::CaseInsensitive) == 0 ||
            n.compare(QLatin1String("LblTotal"), Qt::CaseInsensitive) == 0 ||
            n.compare(QLatin1String("LblVuelto"), Qt::CaseInsensitive) == 0)
            return;
        // White text marks a label meant to stand on a dark ground. If it is transparent it gets a
        // black ground of its own, since the themed background may be light. Styling it again then
        // finds an opaque, dark label and keeps the text white.
        const bool textoBlanco = V(w->palette().color(QPalette::WindowText)) == kBlanco;
        const bool opaco = w->autoFillBackground();
        if (!textoBlanco) {
            Color(w, QPalette::WindowText, p.texto);
            w->setAutoFillBackground(false);
        } else if (opaco) {
            Color(w, QPalette::WindowText, EsColorOscuro(V(w->palette().color(QPalette::Window))) ? kBlanco : kNegro);
        } else {
            Color(w, QPalette::Window, kNegro);
            w->setAutoFillBackground(true);
            Color(w, QPalette::WindowText, kBlanco);
        }
    } else if (tipo == u"Frame" || tipo == u"CheckBox" || tipo == u"OptionButton") {
        // Controls on a tab page take the system face, the same one the SSTab branch gives the tab
        // itself, so they blend with the page and not with the form.
        Color(w, QPalette::Window, EstaEnSSTab(w) ? CaraSistema() : p.fondo);
        w->setAutoFillBackground(true);
        Color(w, QPalette::WindowText, tipo == u"Frame" ? p.tituloMarco : p.texto);
    } else if (tipo == u"TextBox") {
        // A text box that already carries its own white background keeps both its background and
        // its text colour.
        if (!ColorPropio(w, QPalette::Base, kBlanco)) {
            Color(w, QPalette::Base, p.fondoEntrada);
            Color(w, QPalette::Text, p.texto);
        }
        if (aplanar) {
            w->setProperty("BorderStyle", 1);
            w->setProperty("Appearance", 0);
        }
    } else if (tipo == u"ComboBox" || tipo == u"ListBox" || tipo == u"ListView") {
        Color(w, QPalette::Base, p.fondoEntrada);
        Color(w, QPalette::Text, p.texto);
        if (tipo == u"ComboBox") {
            Color(w, QPalette::Button, p.fondoEntrada);
            Color(w, QPalette::ButtonText, p.texto);
            if (aplanar) w->setProperty("Appearance", 0);
        }
    } else if (tipo == u"CommandButton") {
        auto* b = qobject_cast<QPushButton*>(w);
        if (!b) return;
        if (aplanar) {
            const int clase = TipoBoton(b);
            // Accept buttons lean 55 per cent towards green and cancel buttons towards red, so
            // both still follow the theme's own button face.
            const int cara = clase == 1 ? MezclaColor(p.caraBoton, RGB(46, 160, 67), 0.55f)
                             : clase == 2 ? MezclaColor(p.caraBoton, RGB(196, 57, 57), 0.55f)
                                          : p.caraBoton;
            b->setProperty("Style", 1);
            b->setProperty("Appearance", 0);
            Color(b, QPalette::Button, cara);
            // The text colour is chosen from the mixed face, because the tint can change how dark
            // the face is.
            Color(b, QPalette::ButtonText, EsColorOscuro(cara) ? kBlanco : kNegro);
        } else {
            Color(b, QPalette::ButtonText, p.textoBoton);
        }
    } else if (tipo == u"SSTab") {
        Color(w, QPalette::Window, CaraSistema());
        Color(w, QPalette::Button, CaraSistema());
        Color(w, QPalette::WindowText, p.texto);
    } else if (tipo == u"MSFlexGrid") {
        Color(w, QPalette::Base, p.fondoEntrada);
        Color(w, QPalette::Text, p.texto);
        Color(w, QPalette::Mid, p.lineasGrilla);
        w->setProperty("GridColor", p.lineasGrilla);
        w->setProperty("GridColorFixed", p.lineasCabecera);
        if (auto* t = qobject_cast<QTableView*>(w)) {
            // The two headers are widgets of their own, so they are coloured separately from the
            // grid.
            for (QHeaderView* h : {t->horizontalHeader(), t->verticalHeader()}) {
                Color(h, QPalette::Button, p.cabeceraGrilla);
                Color(h, QPalette::Window, p.cabeceraGrilla);
                Color(h, QPalette::ButtonText, p.texto);
                Color(h, QPalette::Mid, p.lineasCabecera);
            }
        }
    }
}

bool LlevaFuente(const QString& tipo) {
    static const QStringList tipos = {QStringLiteral("CommandButton"), QStringLiteral("Label"),   QStringLiteral("TextBox"),
                                      QStringLiteral("CheckBox"),      QStringLiteral("OptionButton"), QStringLiteral("ComboBox"),
                                      QStringLiteral("ListBox"),       QStringLiteral("SSTab"),   QStringLiteral("ListView"),
                                      QStringLiteral("MSFlexGrid"),    QStringLiteral("Frame")};
    return tipos.contains(tipo);
}

}  // namespace

// Style 1 is the one case where principal matters: row 1 for the main window, row 2 for the rest.
// Later styles are therefore shifted by one, so style 3 reads row 4. Any number outside 0 to 4,
// negatives included, gets the last row.
PaletaFormulario PaletaDeEstilo(int estilo, bool principal) {
    static const PaletaFormulario columnas[] = {
        {RGB(239, 245, 250), RGB(214, 228, 240), RGB(255, 255, 255), RGB(34, 48, 62), RGB(78, 94, 110), RGB(216, 229, 242),
         RGB(28, 44, 60), RGB(210, 222, 234), RGB(184, 202, 218)},
        {RGB(38, 40, 42), RGB(52, 54, 58), RGB(47, 50, 54), RGB(238, 238, 238), RGB(190, 194, 198), RGB(64, 67, 72),
         RGB(245, 245, 245), RGB(70, 74, 80), RGB(88, 92, 98)},
        {RGB(205, 208, 211), RGB(184, 188, 192), RGB(242, 243, 244), RGB(0, 0, 0), RGB(20, 20, 20), RGB(218, 220, 222),
         RGB(0, 0, 0), RGB(198, 202, 206), RGB(170, 176, 182)},
        {RGB(242, 241, 225), RGB(220, 218, 200), RGB(255, 255, 244), RGB(58, 56, 46), RGB(95, 92, 76), RGB(224, 221, 205),
         RGB(54, 52, 42), RGB(212, 208, 188), RGB(188, 184, 164)},
        {RGB(238, 238, 244), RGB(222, 222, 232), RGB(255, 255, 255), RGB(48, 48, 62), RGB(86, 86, 104), RGB(220, 220, 232),
         RGB(42, 42, 56), RGB(210, 210, 222), RGB(188, 188, 206)},
        {RGB(235, 236, 238), RGB(218, 220, 222), RGB(255, 255, 255), RGB(42, 44, 46), RGB(88, 90, 92), RGB(218, 221, 224),
         RGB(36, 38, 40), RGB(210, 212, 214), RGB(188, 192, 196)},
        {RGB(244, 245, 247), RGB(232, 235, 239), RGB(255, 255, 255), RGB(38, 42, 46), RGB(86, 90, 96), RGB(224, 229, 234),
         RGB(34, 38, 42), RGB(214, 219, 224), RGB(190, 198, 206)},
    };
    switch (estilo) {
        case 0: return columnas[0];
        case 1: return principal ? columnas[1] : columnas[2];
        case 2: return columnas[3];
        case 3: return columnas[4];
        case 4: return columnas[5];
        default: return columnas[6];
    }
}

int MezclaColor(int a, int b, float factor) {
    auto canal = [&](int desplazamiento) {
        const int x = (a >> desplazamiento) & 0xFF, y = (b >> desplazamiento) & 0xFF;
        const float v = static_cast<float>(x) + factor * static_cast<float>(y - x);
        return std::clamp(static_cast<int>(std::nearbyint(v)), 0, 255);
    };
    return RGB(canal(0), canal(8), canal(16));
}

// Weighs the channels by perceived brightness, with red in the low byte. RGB(38, 40, 42) gives
// about 39.6 and is dark; pure red gives about 76 and is dark too, while pure green gives about
// 150 and is not.
bool EsColorOscuro(int color) {
    const double suma = 0.299 * (color & 0xFF) + 0.587 * ((color >> 8) & 0xFF) + 0.114 * ((color >> 16) & 0xFF);
    return static_cast<float>(suma) < 140.0f;
}

// Toolbar themes count from 1, so style 0 becomes 1 and style 4 becomes 5. Any other style falls
// back to 2.
int TemaDeBarra(int estilo) { return estilo >= 0 && estilo <= 4 ? estilo + 1 : 2; }

// Returns 1 for an accepting button, 2 for a cancelling one and 0 for neither. The Cancel property
// outranks the default flag, and both outrank the text. Words are matched anywhere in the
// upper-cased text and the accepting list goes first, so "Guardar y cerrar" gives 1.
int TipoBoton(const QPushButton* b) {
    if (!b) return 0;
    if (b->property("Cancel").toBool()) return 2;
    if (b->isDefault()) return 1;
    const QString t = b->text().toUpper();
    for (const char* p : {"ACEPTAR", "CARGAR", "GUARDAR", "GRABAR", "CONFIRMAR", "CONECTAR"})
        if (t.contains(QLatin1String(p))) return 1;
    for (const char* p : {"CANCELAR", "BORRAR", "ELIMINAR", "SALIR", "CERRAR"})
        if (t.contains(QLatin1String(p))) return 2;
    return 0;
}

bool EstaEnSSTab(const QWidget* control) {
    if (!control) return false;
    QWidget* c = controles::Contenedor(const_cast<QWidget*>(control));
    // Climbs at most 15 containers, which bounds the walk, and stops at the window because a tab
    // control beyond it does not hold this control.
    for (int contador = 0; c && contador < 15; ++contador) {
        if (c->isWindow()) return false;
        if (controles::EsTipo(c, QStringLiteral("SSTab"))) return true;
        c = controles::Contenedor(c);
    }
    return false;
}

TemaLeido LeeTema() {
    TemaLeido t;
    const QString u = InfoSistema::NombreUsuarioWindows().toUpper();
    const QString d = gDB().gDbName.toUpper();
    // Settings are kept per Windows user and database: user USER on database DB reads its font
    // from section USER_DBFont.
    const QString base = u + QLatin1Char('_') + d;
    // Every window reads this: the file is looked for once (a missing one gives the defaults),
    // not once per key.
    const QString archivo = ArchivoIni::RutaArchivo(kArchivoTema);
    const bool hayArchivo = QFileInfo::exists(archivo);
    const auto lee = [&](const QString& seccion, const QString& clave, const QString& defecto) {
        return hayArchivo ? ArchivoIni::LeeValorIni(archivo, seccion, clave, defecto) : defecto;
    };
    t.fuente = lee(base + QStringLiteral("Font"), QStringLiteral("Font"), QStringLiteral("Segoe UI")).trimmed();
    // A size that reads as 0 is not an error: AplicaEstiloFormulario then changes the family and
    // leaves the size alone.
    t.tamano = vb::Val(lee(base + QStringLiteral("FontSize"), QStringLiteral("FontSize"), QStringLiteral("9")).trimmed());
    const double estilo = vb::Val(lee(base + QStringLiteral("Styles"), QStringLiteral("Styles"), QStringLiteral("4")));
    const long long redondo = vb::CLng(estilo);
    // The style must fit the short it is stored in. A value such as 40000 is marked invalid, and
    // the caller then ignores the 0 placed in estilo.
    t.estiloValido = redondo >= -32768 && redondo <= 32767;
    t.estilo = t.estiloValido ? static_cast<int>(redondo) : 0;
    return t;
}

void AplicaEstiloFormulario(QWidget* Formulario, bool Aplanar, int Estilo) {
    if (!Formulario) return;
    const TemaLeido tema = LeeTema();
    if (tema.estiloValido) gEstiloFormulario = static_cast<short>(tema.estilo);
    // An explicit style of 0 or more wins over the file, so this must follow the line above. A
    // negative one leaves the file's choice.
    if (Estilo >= 0) gEstiloFormulario = static_cast<short>(Estilo);
    const int barra = TemaDeBarra(gEstiloFormulario);
    const bool principal = Formulario->objectName().toUpper() == u"FRMMDI";
    const PaletaFormulario p = PaletaDeEstilo(gEstiloFormulario, principal);
    // Pending events run before the control list is taken below, so controls they add or remove
    // are already accounted for.
    QCoreApplication::processEvents();
    Color(Formulario, QPalette::Window, p.fondo);
    Formulario->setAutoFillBackground(true);
    // The variable shares its name with the namespace, but controles:: still resolves, since
    // lookup before :: ignores variables.
    const QList<QWidget*> controles = controles::ControlesDeVentana(Formulario);
    if (!principal) {
        // The program named by kProgramaAjustes keeps its own fonts, though its colours are still
        // themed.
        const bool conFuente = identidad::NombreArchivoPrograma().compare(kProgramaAjustes, Qt::CaseInsensitive) != 0;
        for (QWidget* w : controles) {
            const QString tipo = controles::NombreTipo(w);
            if (conFuente && LlevaFuente(tipo)) {
                QFont f = w->font();
                // Marlett draws symbols in place of letters, so another family would turn them
                // into plain characters. Text above 12 points keeps its font. For the rest, bold
                // and italic survive, because just the family and size are replaced.
                if (f.family().compare(QLatin1String("Marlett"), Qt::CaseInsensitive) != 0 && f.pointSizeF() <= 12) {
                    f.setFamily(tema.fuente);
                    if (tema.tamano > 0) f.setPointSizeF(tema.tamano);
                    // Font equality does not compare which attributes were set explicitly, so the
                    // resolve masks are compared too. Without that, a font that merely looks the
                    // same through inheritance would count as already set.
                    const bool tiene = w->testAttribute(Qt::WA_SetFont) && f == w->font() &&
                                       f.resolveMask() == w->font().resolveMask();
                    if (!tiene) w->setFont(f);
                }
            }
            AplicaColores(w, tipo, p, Aplanar);
        }
    }
    // Stands outside the block above so that the main window's toolbars are themed as well.
    for (QWidget* w : controles) {
        if (auto* bar = qobject_cast<UtilKov*>(w)) {
            bar->setTheme(barra);
            bar->ApplyColorStyle(barra);
        }
    }
}

void AsignaIconoFormulario(QWidget* Formulario) {
    if (!Formulario) return;
    // Resources linked in from a static library are not registered by themselves, so this must
    // precede the first ":/" path. The macro does not work inside a namespace, which this function
    // must therefore stay out of.
    Q_INIT_RESOURCE(apariencia);
    QIcon icono(QStringLiteral(":/iconos/zelquor.png"));
    // The fallback is a relative path, so it is looked up in the current working directory. If
    // neither icon is found, the window keeps the one it has.
    if (!icono.isNull()) Formulario->setWindowIcon(icono);
    else if (QFile::exists(QStringLiteral("kovatre.ico"))) Formulario->setWindowIcon(QIcon(QStringLiteral("kovatre.ico")));
    if (Formulario->objectName().toUpper() == u"FRMMDI") return;
    for (const char* nombre : {"UtilKov1", "TBarRep1", "Util0011"}) {
        for (QWidget* w : controles::ControlesConNombre(Formulario, QString::fromLatin1(nombre))) {
            // Setting an undeclared property would silently create a dynamic one, so the bar must
            // already have StyleBar, either declared in its class or added at run time.
            const bool tiene = w->metaObject()->indexOfProperty("StyleBar") >= 0 || w->dynamicPropertyNames().contains("StyleBar");
            if (tiene) w->setProperty("StyleBar", gFlatToolbars);
        }
    }
    // Event handlers can run before this returns, so a caller should have the window ready for
    // them.
    QCoreApplication::processEvents();
}
