#pragma once
// What the scopes of one kind keep while a user action runs: values are kept only while a
// scope lives, nested scopes share the outermost one's, and they are dropped when it ends.
#include <QHash>
#include <QString>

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
