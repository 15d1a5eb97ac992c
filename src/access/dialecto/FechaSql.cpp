#include "access/dialecto/FechaSql.h"

#include <QRegularExpression>

bool LeeFechaSql(const QString& texto, QDateTime* fecha, bool* conHora) {
    QDate d;
    QTime hora;
    if (!LeeFechaSqlPartes(texto, &d, &hora, conHora)) return false;
    if (fecha) *fecha = QDateTime(d, hora);
    return true;
}

bool LeeFechaSqlPartes(const QString& texto, QDate* diaLeido, QTime* horaLeida, bool* conHora) {
    static const QRegularExpression patron(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*([aApP])\.?\s*[mM]\.?)?)?\s*$)"));
    const QRegularExpressionMatch m = patron.match(texto);
    if (!m.hasMatch()) return false;
    const int dia = m.captured(1).toInt();
    const int mes = m.captured(2).toInt();
    int anio = m.captured(3).toInt();
    if (m.captured(3).size() == 2) anio += anio < 50 ? 2000 : 1900;
    const QDate d(anio, mes, dia);
    if (!d.isValid()) return false;
    QTime hora(0, 0, 0);
    const bool hayHora = m.capturedLength(4) > 0;
    if (hayHora) {
        int h = m.captured(4).toInt();
        const int mi = m.captured(5).toInt();
        const int s = m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0;
        if (m.capturedLength(7) > 0) {
            if (h < 1 || h > 12) return false;
            const bool pm = m.captured(7).compare(u"p", Qt::CaseInsensitive) == 0;
            h = (h % 12) + (pm ? 12 : 0);
        }
        hora = QTime(h, mi, s);
        if (!hora.isValid()) return false;
    }
    if (diaLeido) *diaLeido = d;
    if (horaLeida) *horaLeida = hora;
    if (conHora) *conHora = hayHora;
    return true;
}
