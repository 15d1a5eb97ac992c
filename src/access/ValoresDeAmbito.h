#pragma once
// What the scopes of one kind keep while a user action runs: values are kept only while a
// scope lives, nested scopes share the outermost one's, and they are dropped when it ends.
#include <QHash>
#include <QString>
#include <optional>

template <class Valor>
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
    QHash<QString, Valor>& Valores() { return valores_; }

    // No scope and nothing kept.
    void Reinicia() {
        vivos_ = 0;
        valores_.clear();
    }

private:
    int vivos_ = 0;
    QHash<QString, Valor> valores_;
};
