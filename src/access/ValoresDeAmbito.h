#pragma once
// What the scopes of one kind keep while a user action runs: values are kept only while a
// scope lives, nested scopes share the outermost one's, and they are dropped when it ends.
#include <QHash>
#include <QString>
#include <optional>

// `Contenedor` holds the values; the look-ups by text below take a QHash by text.
template <class Valor, class Contenedor = QHash<QString, Valor>>
class ValoresDeAmbito {
public:
    void Abre() { ++vivos_; }
    void Cierra() {
        if (vivos_ > 0 && --vivos_ == 0) valores_.clear();
    }
    bool Vivo() const { return vivos_ > 0; }

    // The value kept under the key, or null.
    const Valor* Busca(const QString& clave) const {
        const auto it = valores_.constFind(clave);
        return it == valores_.cend() ? nullptr : &it.value();
    }
    void Guarda(const QString& clave, const Valor& valor) { valores_.insert(clave, valor); }

    // The value kept under the key, else what `lee` gives (a std::optional<Valor>), kept while a
    // scope lives. A read `lee` answers with nullopt (one that failed) is given back and not
    // kept; one that throws keeps nothing. Outside any scope every call reads.
    template <class Lector>
    std::optional<Valor> Lee(const QString& clave, Lector&& lee) {
        if (!Vivo()) return lee();
        if (const Valor* v = Busca(clave)) return *v;
        std::optional<Valor> v = lee();
        if (v) Guarda(clave, *v);
        return v;
    }
    Contenedor& Valores() { return valores_; }
    const Contenedor& Valores() const { return valores_; }

    // No scope and nothing kept.
    void Reinicia() {
        vivos_ = 0;
        valores_.clear();
    }

private:
    int vivos_ = 0;
    Contenedor valores_;
};
