#pragma once
// Translations kept by statement shape: statements that differ only in their literals share
// one translation, with their literals put back (or bound) on each use. Bounded: the shapes
// used least recently go first.
#include <QHash>
#include <QString>
#include <list>
#include <memory>

#include "access/dialecto/Dialecto.h"
#include "access/dialecto/Forma.h"
#include "access/dialecto/Sentencia.h"

class CacheTraducciones {
public:
    explicit CacheTraducciones(int capacidad = 1024) : capacidad_(capacidad) {}

    // The kind of statement (transaction words, IF EXISTS, ...), known from its shape.
    TipoSentencia Tipo(const QString& sql, const FormaSentencia& forma);
    // The template of the statement; null when the statement must be translated whole (the
    // shape reader and the lexer saw it differently, or it has no shape). A statement the
    // translator refuses throws ErrorTraduccion, every time.
    std::shared_ptr<const PlantillaSql> Plantilla(const QString& sql, const FormaSentencia& forma, Motor motor,
                                                  const ProveedorColumnas& columnas);

    void Vacia();
    int Formas() const { return int(formas_.size()); }
    int Capacidad() const { return capacidad_; }
    long long Aciertos() const { return aciertos_; }
    long long Traducciones() const { return traducciones_; }

private:
    struct Entrada {
        bool tipoLeido = false;
        TipoSentencia tipo = TipoSentencia::Normal;
        bool sinPlantilla = false;
        QList<int> sensibles;
        QHash<QString, std::shared_ptr<const PlantillaSql>> variantes;   // by the sensible literals' values
        std::list<QString>::iterator orden;
    };
    Entrada& Busca(const FormaSentencia& forma);

    int capacidad_;
    QHash<QString, Entrada> formas_;
    std::list<QString> recientes_;   // most recent first
    long long aciertos_ = 0;
    long long traducciones_ = 0;
};
