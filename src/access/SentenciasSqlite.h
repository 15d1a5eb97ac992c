#pragma once
// Statements on an embedded database driven through the engine's own interface: each statement
// text is prepared once and kept (the ones used least recently are finalized first), its values
// bound, its rows kept as the engine gives them (made into the program's values when reached). The connection stays the
// Qt one; this works on its handle.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <list>

#include "access/ErrorBD.h"
#include "access/FilasLeidas.h"
#include "access/Recordset.h"

struct sqlite3;
struct sqlite3_stmt;

class SentenciasSqlite {
public:
    explicit SentenciasSqlite(int capacidad = 128) : capacidad_(capacidad) {}
    ~SentenciasSqlite();
    SentenciasSqlite(const SentenciasSqlite&) = delete;
    SentenciasSqlite& operator=(const SentenciasSqlite&) = delete;

    struct Resultado {
        bool hayFilas = false;
        std::shared_ptr<const Recordset::Nombres> campos;
        FilasLeidas filas;
        long long afectadas = 0;
        qlonglong ultimoId = 0;
    };

    // Runs one statement ("?" for each bound value). False, with the engine's error, when it fails.
    bool Ejecuta(sqlite3* manejador, const QString& sql, const QVariantList& valores, Resultado& r, ErrorBD& error);
    // Finalizes every kept statement (before the connection closes). When the handle they were
    // prepared on is no longer the connection's (`vigente`: closed under them), it is closed too.
    void Libera(sqlite3* vigente);
    void Vacia();
    int Guardadas() const { return int(sentencias_.size()); }

private:
    struct Preparada {
        sqlite3_stmt* st = nullptr;
        std::shared_ptr<const Recordset::Nombres> campos;
        QVector<int> claseFecha;   // per column: 1 a date column, 0 a column of another type, -1 an expression
        std::list<QString>::iterator orden;
    };
    void Cambia(sqlite3* manejador);
    Preparada* Prepara(const QString& sql, ErrorBD& error);

    int capacidad_;
    sqlite3* manejador_ = nullptr;
    QHash<QString, Preparada> sentencias_;
    std::list<QString> recientes_;
};
