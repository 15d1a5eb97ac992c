#pragma once
// A JSON value as the program walks it: empty, null, boolean, VB Decimal number, text, an
// object (members in reading order, names compared with case, a repeated name refused) or an
// array read from index 1. Objects and arrays are shared references, as VB objects are.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>

#include "platform/vb/Decimal.h"

class ValorJson {
public:
    enum class Tipo { Vacio, Nulo, Booleano, Numero, Texto, Objeto, Arreglo };

    ValorJson() = default;  // the empty value
    explicit ValorJson(bool b) : v_(b) {}
    explicit ValorJson(const vb::Decimal& d) : v_(d) {}
    explicit ValorJson(const QString& t) : v_(t) {}
    static ValorJson Nulo();
    static ValorJson NuevoObjeto();
    static ValorJson NuevoArreglo();

    Tipo tipo() const { return static_cast<Tipo>(v_.index()); }
    bool EsVacio() const { return tipo() == Tipo::Vacio; }
    bool EsNulo() const { return tipo() == Tipo::Nulo; }
    bool EsObjeto() const { return tipo() == Tipo::Objeto; }
    bool EsArreglo() const { return tipo() == Tipo::Arreglo; }
    bool EsTexto() const { return tipo() == Tipo::Texto; }
    bool EsNumero() const { return tipo() == Tipo::Numero; }
    bool EsBooleano() const { return tipo() == Tipo::Booleano; }

    bool Booleano() const { return EsBooleano() && std::get<bool>(v_); }
    vb::Decimal Numero() const { return EsNumero() ? std::get<vb::Decimal>(v_) : vb::Decimal(); }
    // The text of a scalar as VB turns it into a string: texts as they are, numbers under the
    // regional settings, booleans "Verdadero"/"Falso", empty as "". Null, objects and arrays
    // give "" (where VB would stop with an error).
    QString Texto() const;

    // Objects. A name the object lacks reads as the empty value; Add refuses a repeated
    // name with error 457.
    bool Exists(const QString& nombre) const;
    ValorJson Item(const QString& nombre) const;
    void Add(const QString& nombre, const ValorJson& valor);
    QStringList Keys() const;
    // Members of an object or elements of an array (0 for anything else).
    int Count() const;
    // Arrays from 1; outside raises error 9. On an object, the member in that place.
    ValorJson Item(int indice) const;
    void Add(const ValorJson& elemento);

private:
    struct Nada {};
    struct Objeto;
    struct Arreglo;
    std::variant<std::monostate, Nada, bool, vb::Decimal, QString, std::shared_ptr<Objeto>, std::shared_ptr<Arreglo>> v_;
};

struct ValorJson::Objeto {
    QList<std::pair<QString, ValorJson>> miembros;
    QHash<QString, int> indice;
};

struct ValorJson::Arreglo {
    QList<ValorJson> elementos;
};
