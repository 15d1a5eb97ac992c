#pragma once
// Which columns the code search shows and returns for a table name, and the filter it adds:
// the definition table (first matching row wins, names compared ignoring case) and the filter
// table, as data.
#include <QString>
#include <optional>

struct DefinicionBusqueda {
    int fila = 37;                          // the row that matched (37: none)
    bool disponible = false;                // the search answer before the filter table
    std::optional<QString> campoDescripcion;  // absent: the previous definition's stays
    std::optional<QString> campoCodigo;
    std::optional<QString> tb;              // the caller's table name rewritten
    std::optional<QString> tabla;           // the table searched rewritten (else the name trimmed)
    bool calendario = false;                // "FECHA": calendar mode
    bool articulos = false;                 // an article table: the article switch may refuse it
};

// cuentaSql: the account as an SQL literal, for the telephone table.
DefinicionBusqueda DefineBusqueda(const QString& TB, const QString& cuentaSql);

struct FiltroDefinicion {
    bool coincide = false;
    QString filtro;
    std::optional<QString> tabla;
    std::optional<QString> campoDescripcion;
    std::optional<QString> campoCodigo;
    bool restriccionVendedor = false;  // customers and suppliers of the user's seller only
};

// tabla: the table after the definition; TB: the name as the caller passed it.
FiltroDefinicion FiltroDeTabla(const QString& tabla, const QString& TB);
