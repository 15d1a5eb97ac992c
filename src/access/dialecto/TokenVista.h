#pragma once
// The lexer's tokens read in place: each text is a view into the text read, which must outlive
// them. For readers that only look (a long batch is split without a copy per token).
#include <QString>
#include <QStringView>
#include <vector>

#include "access/dialecto/Lexico.h"

// Blanks and comments: tokens that carry no SQL.
constexpr bool EsTipoRelleno(TipoToken tipo) {
    return tipo == TipoToken::Espacio || tipo == TipoToken::ComentarioLinea || tipo == TipoToken::ComentarioBloque;
}

struct TokenVista {
    TipoToken tipo = TipoToken::Otro;
    QStringView texto;
    qsizetype posicion = 0;
    bool cerrado = true;

    bool Es(QStringView palabra) const;
    bool EsRelleno() const { return EsTipoRelleno(tipo); }
    bool EsCadena() const { return tipo == TipoToken::Cadena || tipo == TipoToken::CadenaUnicode; }
    qsizetype Fin() const { return posicion + texto.size(); }
};

// The tokens of `sql`, as views into it.
std::vector<TokenVista> TokenizaVistas(const QString& sql);
