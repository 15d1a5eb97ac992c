/*
 * Saves a form's control values to a local file of fixed-length records and restores them. Each
 * record pairs a control's stored name with its value as text, and saving and loading share the
 * same type filter and naming, so a value finds its control by name and not by position. Without a
 * suffix the window's placement travels in the same file, as four more records.
 */
#include "ui/formstate/ModParametrosForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "access/ModValores.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/InfoSistema.h"
#include "platform/utilidades/RegistroFijo.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/formstate/EstadoControles.h"

namespace {

constexpr int kLargoNombre = 25;
constexpr int kLargoValor = 254;

// Used by both save and load; a type added here also needs its case in ValorControl and
// FijaValorControl unless plain text suits it.
bool EsDeLosGuardados(const QWidget* w) {
    const QString t = controles::NombreTipo(w);
    return t == u"TextBox" || t == u"CheckBox" || t == u"OptionButton" || t == u"ComboBox";
}

QString ValorControl(QWidget* w) {
    if (auto* c = qobject_cast<QCheckBox*>(w)) return QString::number(estado::ValorCasilla(c));
    if (auto* o = qobject_cast<QRadioButton*>(w)) return vb::CStr(QVariant(o->isChecked()));
    if (auto* c = qobject_cast<QComboBox*>(w)) return QString::number(c->currentIndex());
    return controles::TextoControl(w);
}

// False when the control refuses the stored value.
bool FijaValorControl(QWidget* w, const QString& valor) {
    // Val reads the number at the start of the text, so the padding after a stored value does no
    // harm.
    if (auto* c = qobject_cast<QCheckBox*>(w)) return estado::FijaValorCasilla(c, static_cast<int>(vb::Val(valor)));
    if (auto* o = qobject_cast<QRadioButton*>(w)) {
        estado::FijaOpcion(o, ValorBooleano(valor.trimmed(), true));
        return true;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) return estado::FijaListIndex(c, static_cast<int>(vb::Val(valor)));
    // Trimming removes the record's padding, and with it any spaces the user had at either end of
    // the text.
    controles::FijaTextoControl(w, valor.trimmed());
    return true;
}

// Name, value and line end follow one another at offsets 0, 25 and 279, which makes 281 in all.
RegistroFijo Registro(const QString& nombre, const QString& valor) {
    RegistroFijo r(kLargoRegistroParametros);
    r.FijaCampo(0, kLargoNombre, nombre);
    r.FijaCampo(kLargoNombre, kLargoValor, valor);
    r.FijaCampo(kLargoNombre + kLargoValor, 2, QStringLiteral("\r\n"));
    return r;
}

}  // namespace

QString ArchivoParametrosForm(const QWidget* Formulario, const QString& Sufijo) {
    // A form named FrmX with suffix "_2" uses FrmX_2.PRM, so each suffix keeps its own set of
    // values.
    return Utilidades::ConBarraFinal(InfoSistema::CarpetaLocal()) + Formulario->objectName() + Sufijo + QStringLiteral(".PRM");
}

void RecuperaColorDB(QWidget*, const QString&) {}

void GrabaParametrosForm(QWidget* Formulario, const QString& Sufijo) {
    if (!Formulario) return;
    // One open file for the whole save, closed however the save ends.
    QFile f(ArchivoParametrosForm(Formulario, Sufijo));
    // The old contents go as soon as the file opens; a later write failure ends the save with just
    // the records written so far.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    auto graba = [&f](const QString& nombre, const QString& valor) {
        const QByteArray b = Registro(nombre, valor).Bytes();
        return f.write(b) == b.size();
    };
    for (QWidget* w : controles::ControlesDeVentana(Formulario)) {
        if (!EsDeLosGuardados(w)) continue;
        if (!graba(estado::NombreGuardado(w), ValorControl(w))) return;
    }
    // Files with a suffix hold control values only; the load stops at the same point.
    if (!Sufijo.isEmpty()) return;
    const estado::Ubicacion u = estado::UbicacionVentana(Formulario);
    for (const auto& [nombre, valor] : {std::pair{"Top", u.top}, {"Left", u.left}, {"Width", u.width}, {"Height", u.height}})
        if (!graba(QString::fromLatin1(nombre), QString::number(valor))) return;
}

void RecuperaParametrosForm(QWidget* Formulario, const QString& Sufijo, const QString& Control) {
    if (!Formulario) return;
    RecuperaColorDB(Formulario, Sufijo);
    const QString ruta = ArchivoParametrosForm(Formulario, Sufijo);
    {
        // Opening a file that is not there leaves it there, empty.
        QFile f(ruta);
        if (!f.exists() && f.open(QIODevice::WriteOnly)) f.close();
    }
    // Every whole record, read once; a short end is not a record.
    QList<QPair<QString, QString>> registros;
    const ArchivoRegistros archivo(ruta, kLargoRegistroParametros);
    const int n = archivo.CantidadRegistros();
    // Records are numbered from 1. A failed read ends the loop, and what was read before it is
    // still used.
    for (int i = 1; i <= n; ++i) {
        const auto r = archivo.Lee(i);
        if (!r) break;
        registros.append({r->Campo(0, kLargoNombre).trimmed(), r->Campo(kLargoNombre, kLargoValor)});
    }
    // Returns a pointer into registros, valid because the list no longer changes from here on.
    // With repeated names the first record wins.
    auto busca = [&registros](const QString& nombre) -> const QString* {
        const QString buscado = nombre.trimmed();
        for (const auto& r : registros)
            if (r.first.compare(buscado, Qt::CaseInsensitive) == 0) return &r.second;
        return nullptr;
    };
    for (QWidget* w : controles::ControlesDeVentana(Formulario)) {
        if (!EsDeLosGuardados(w)) continue;
        const QString nombre = estado::NombreGuardado(w);
        const QString* valor = busca(nombre);
        if (!valor) continue;
        // Control limits which control values are restored; it has no effect on the placement
        // below.
        if (!Control.isEmpty() && Control.compare(nombre, Qt::CaseInsensitive) != 0) continue;
        FijaValorControl(w, *valor);  // a refused value leaves that control as it was
    }
    if (!Sufijo.isEmpty()) return;
    // Starts from the current placement, so a value absent from the file leaves that side as it
    // is.
    estado::Ubicacion u = estado::UbicacionVentana(Formulario);
    auto lee = [&busca](const char* clave, int& destino) {
        if (const QString* v = busca(QString::fromLatin1(clave))) destino = static_cast<int>(vb::Val(*v));
    };
    lee("Top", u.top);
    lee("Left", u.left);
    // A form with border style 3 takes its position from the file but keeps its present size.
    if (controles::BorderStyle(Formulario) != 3) {
        lee("Width", u.width);
        lee("Height", u.height);
    }
    // Corrected before it is applied, since the file may come from a larger screen: a left edge
    // beyond the present width goes to 0.
    estado::MantieneEnPantalla(u, {true, 0});
    estado::AplicaUbicacion(Formulario, u);
}
