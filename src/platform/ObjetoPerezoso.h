#pragma once
// A shared object of the program, created on first use and released on demand (shutdown,
// tests). The factory may be replaced, so a lower layer can hold an object whose class a
// higher layer provides.
#include <functional>
#include <memory>
#include <type_traits>

template <class T>
class ObjetoPerezoso {
public:
    using Fabrica = std::function<std::unique_ptr<T>()>;

    ObjetoPerezoso() {
        if constexpr (!std::is_abstract_v<T>) fabrica_ = [] { return std::make_unique<T>(); };
    }
    explicit ObjetoPerezoso(Fabrica fabrica) : fabrica_(std::move(fabrica)) {}
    ObjetoPerezoso(const ObjetoPerezoso&) = delete;
    ObjetoPerezoso& operator=(const ObjetoPerezoso&) = delete;

    // The object, created now when there is none. Null only when no factory gives one.
    T* Obtiene() {
        if (!objeto_ && fabrica_) objeto_ = fabrica_();
        return objeto_.get();
    }
    T& operator()() { return *Obtiene(); }
    bool Creado() const { return objeto_ != nullptr; }
    void Libera() { objeto_.reset(); }
    // A new factory; an object already made stays until it is released.
    void FijaFabrica(Fabrica fabrica) { fabrica_ = std::move(fabrica); }
    bool TieneFabrica() const { return static_cast<bool>(fabrica_); }

private:
    Fabrica fabrica_;
    std::unique_ptr<T> objeto_;
};
