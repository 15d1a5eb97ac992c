#pragma once
// The spelling dictionary: Hunspell with the Spanish dictionary of the system (hunspell-es).
// Without the dictionary files the speller is not available and answers every word as right.
#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

class Ortografia {
public:
    // Opens the dictionary of the base path (the ".aff" and ".dic" files beside it); an empty
    // path takes RutaDiccionario().
    explicit Ortografia(const QString& rutaBase = QString());
    ~Ortografia();
    Ortografia(const Ortografia&) = delete;
    Ortografia& operator=(const Ortografia&) = delete;

    bool Disponible() const { return static_cast<bool>(hunspell_); }
    bool Correcta(const QString& palabra) const;
    QStringList Sugerencias(const QString& palabra) const;

    // The dictionary the program uses: the one pinned, or Argentine Spanish, else Spain's.
    static QString RutaDiccionario();
    // Pins the base path (tests); an empty path unpins.
    static void FijaRutaDiccionario(const QString& rutaBase);

private:
    std::unique_ptr<Hunspell> hunspell_;
    bool utf8_ = true;
};
