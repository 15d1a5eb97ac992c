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

QString ConstanteAutorizacion() {
    const QString valor = Cfg(QStringLiteral("CONSTANTEAUTORIZACION")).trimmed();
    return valor.isEmpty() ? QString::fromLatin1(kConstanteAutorizacionDefecto) : valor;
}

QString CalculaClaveAutorizacion(const QString& Grupo1, const QString& Grupo2) {
    const QString constante = ConstanteAutorizacion();
    return Codigo(Grupo2, constante) + QLatin1Char('-') + Codigo(Grupo1, constante);
}
