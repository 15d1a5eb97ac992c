#include "routines/ModClaveAutorizacion.h"

#include <cstdlib>

#include "access/Configuracion.h"

namespace {

int Digito(const QString& texto, int posicion) {
    if (posicion >= texto.size()) return 0;
    const QChar c = texto[posicion];
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - u'0' : 0;
}

QString Codigo(const QString& grupo, const QString& constante) {
    QString r;
    for (int i = 0; i < 4; ++i) r += QChar(u'0' + std::abs(Digito(grupo, i) - Digito(constante, i)));
    return r;
}

}  // namespace

QString ConstanteAutorizacion() { return Cfg(QStringLiteral("CONSTANTEAUTORIZACION")).trimmed(); }

QString CalculaClaveAutorizacion(const QString& Grupo1, const QString& Grupo2) {
    return CalculaClaveAutorizacion(Grupo1, Grupo2, ConstanteAutorizacion());
}

QString CalculaClaveAutorizacion(const QString& Grupo1, const QString& Grupo2, const QString& constante) {
    // No constant of the company's: no key to give, rather than one anybody could work out.
    if (constante.trimmed().isEmpty()) return QString();
    return Codigo(Grupo2, constante) + QLatin1Char('-') + Codigo(Grupo1, constante);
}
