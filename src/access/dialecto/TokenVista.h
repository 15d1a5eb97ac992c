#pragma once
// The lexer's tokens read in place: each text is a view into the text read, which must outlive
// them. For readers that only look (a long batch is split without a copy per token).
#include <QString>
#include <QStringView>

#include "access/dialecto/Lexico.h"

struct TokenVista {
    TipoToken tipo = TipoToken::Otro;
    QStringView texto;
    qsizetype posicion = 0;
    bool cerrado = true;

    bool Es(QStringView palabra) const;
    bool EsRelleno() const;
    qsizetype Fin() const { return posicion + texto.size(); }
};
