/*
 * Builds and reads the JSON values that the parser produces and the script runner walks. Scalars
 * are held in the variant itself, while objects and arrays sit behind shared pointers, so a copy
 * of such a value refers to the same contents and an Add through one copy shows in the others.
 * Read access by name is forgiving, whereas Add on the wrong kind of value and a position out of
 * range raise a VB error.
 */
#include "platform/json/ValorJson.h"

#include <QVariant>

#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"

ValorJson ValorJson::Nulo() {
    ValorJson v;
    // tipo() is the variant's index cast to Tipo, so the alternatives and the enum must keep the
    // same order; Nada holds index 1, Nulo.
    v.v_ = Nada{};
    return v;
}

ValorJson ValorJson::NuevoObjeto() {
    ValorJson v;
    v.v_ = std::make_shared<Objeto>();
    return v;
}

ValorJson ValorJson::NuevoArreglo() {
    ValorJson v;
    v.v_ = std::make_shared<Arreglo>();
    return v;
}

QString ValorJson::Texto() const {
    switch (tipo()) {
        case Tipo::Texto: return std::get<QString>(v_);
        case Tipo::Numero: return std::get<vb::Decimal>(v_).CStr();
        case Tipo::Booleano: return vb::CStr(QVariant(std::get<bool>(v_)));
        default: return QString(QLatin1String(""));
    }
}

bool ValorJson::Exists(const QString& nombre) const {
    return EsObjeto() && std::get<std::shared_ptr<Objeto>>(v_)->indice.contains(nombre);
}

ValorJson ValorJson::Item(const QString& nombre) const {
    if (!EsObjeto()) return {};
    const Objeto& o = *std::get<std::shared_ptr<Objeto>>(v_);
    const auto it = o.indice.constFind(nombre);
    return it == o.indice.cend() ? ValorJson() : o.miembros[*it].second;
}

void ValorJson::Add(const QString& nombre, const ValorJson& valor) {
    if (!EsObjeto()) vb::err::Lanza(vb::err::kSeRequiereObjeto);
    Objeto& o = *std::get<std::shared_ptr<Objeto>>(v_);
    if (o.indice.contains(nombre)) vb::err::Lanza(vb::err::kClaveRepetida);
    // Stores the place the member is about to take, so this must run before the append: the third
    // member gets 2. Item by name depends on these places, so members may not be reordered or
    // removed without rebuilding indice.
    o.indice.insert(nombre, static_cast<int>(o.miembros.size()));
    o.miembros.append({nombre, valor});
}

QStringList ValorJson::Keys() const {
    QStringList r;
    if (EsObjeto())
        for (const auto& m : std::get<std::shared_ptr<Objeto>>(v_)->miembros) r << m.first;
    return r;
}

int ValorJson::Count() const {
    if (EsObjeto()) return static_cast<int>(std::get<std::shared_ptr<Objeto>>(v_)->miembros.size());
    if (EsArreglo()) return static_cast<int>(std::get<std::shared_ptr<Arreglo>>(v_)->elementos.size());
    return 0;
}

ValorJson ValorJson::Item(int indice) const {
    // Count is 0 for scalars, so they fail here for any index, and the last line can only be
    // reached by an array.
    if (indice < 1 || indice > Count()) vb::err::Lanza(vb::err::kSubindice);
    if (EsObjeto()) return std::get<std::shared_ptr<Objeto>>(v_)->miembros[indice - 1].second;
    return std::get<std::shared_ptr<Arreglo>>(v_)->elementos[indice - 1];
}

void ValorJson::Add(const ValorJson& elemento) {
    if (!EsArreglo()) vb::err::Lanza(vb::err::kSeRequiereObjeto);
    std::get<std::shared_ptr<Arreglo>>(v_)->elementos.append(elemento);
}
