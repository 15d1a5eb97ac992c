#include "printing/worktable/FilasCapitulo.h"

#include <QStringList>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"

namespace impresion {

FilaAux& FilaAux::Agrega(const QString& columna, const QString& literal) {
    campos_.append({columna, literal});
    return *this;
}

FilaAux& FilaAux::Texto(const QString& columna, const QString& texto) {
    return Agrega(columna, gDB().SQLValue(texto));
}

QString FilaAux::Insercion(const QString& tabla) const {
    QStringList columnas, valores;
    for (const auto& c : campos_) {
        columnas << c.first;
        valores << c.second;
    }
    return QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QLatin1Char(',')) +
           QStringLiteral(") VALUES (") + valores.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString ImporteImpreso(const QString& importe) { return FmtMoneda(importe, -1, false, 0); }
QString ImporteImpreso(const Currency& importe) { return FmtMoneda(importe, -1, false, 0); }

QString NumeroPlano(const QString& texto) { return vb::CStr(Utilidades::ValorMoneda(texto)); }

QString TextoImprimible(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 32 || (u >= 127 && u < 160) || u == 255) continue;
        r += c;
    }
    if (r.trimmed().isEmpty()) return QString(QLatin1String(""));
    return r;
}

QString FormaSerie(const QString& lista) {
    return TextoImprimible(Utilidades::QuitaCaracteres(lista, QStringLiteral("|")));
}

}  // namespace impresion
