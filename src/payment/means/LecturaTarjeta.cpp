#include "payment/means/LecturaTarjeta.h"

LecturaTarjeta AnalizaLecturaTarjeta(const QString& texto) {
    LecturaTarjeta l;
    l.esLectura = texto.startsWith(QLatin1String("%b"), Qt::CaseInsensitive);
    if (!l.esLectura) return l;
    const QString resto = texto.mid(2);
    const qsizetype n = resto.indexOf(QLatin1Char('&'));
    l.usable = n > 1;
    if (!l.usable) return l;
    l.numero = resto.left(n);
    const QString tras = resto.mid(n + 1);
    const qsizetype fin = tras.indexOf(QLatin1Char('&'));
    l.conFin = fin >= 0;
    if (l.conFin) l.segundoCampo = tras.left(fin);
    return l;
}
