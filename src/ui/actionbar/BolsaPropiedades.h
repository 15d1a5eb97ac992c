#pragma once
// The values a window keeps for a user control it holds: names compared ignoring case, kept in
// the order written; a value written equal to its default is not kept.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <stdexcept>

class BolsaPropiedades {
public:
    BolsaPropiedades() = default;
    BolsaPropiedades(std::initializer_list<QPair<QString, QVariant>> valores);

    // The stored value, or the default when the name is not there.
    QVariant Lee(const QString& nombre, const QVariant& defecto) const;
    // Stores the value unless it equals the default (an older value of the name goes either way).
    void Escribe(const QString& nombre, const QVariant& valor, const QVariant& defecto);
    bool Contiene(const QString& nombre) const;
    const QList<QPair<QString, QVariant>>& Valores() const { return valores_; }

private:
    int Indice(const QString& nombre) const;
    QList<QPair<QString, QVariant>> valores_;
};

// A value that is no truth value given to a Boolean property (the original's type mismatch, 13).
class ErrorTipoPropiedad : public std::runtime_error {
public:
    ErrorTipoPropiedad() : std::runtime_error("No coinciden los tipos") {}
};

// A property value read as a truth value: booleans, numbers (0 false), and the texts "True",
// "False", "Verdadero", "Falso" or a number; anything else throws ErrorTipoPropiedad.
bool ValorLogico(const QVariant& valor);
