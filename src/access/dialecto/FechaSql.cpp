#include "access/dialecto/FechaSql.h"

#include <QRegularExpression>

bool LeeFechaSql(const QString& texto, QDate* diaLeido, QTime* horaLeida, bool* conHora) {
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
    QTime t(0, 0, 0);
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
        t = QTime(h, mi, s);
        if (!t.isValid()) return false;
    }
    if (diaLeido) *diaLeido = d;
    if (horaLeida) *horaLeida = t;
    if (conHora) *conHora = hayHora;
    return true;
}

bool LeeFechaSql(const QString& texto, QDateTime* fecha, bool* conHora) {
    QDate d;
    QTime t;
    if (!LeeFechaSql(texto, &d, &t, conHora)) return false;
    if (fecha) *fecha = QDateTime(d, t);
    return true;
}

QString FechaIsoSql(QDate d, QTime h, bool conHora) {
    // A valid day of years 0 to 9999 (and a valid time) is written digit by digit in one
    // buffer: every date of every row a save writes comes here.
    if (d.isValid() && d.year() >= 0 && d.year() <= 9999 && (!conHora || h.isValid())) {
        QString r(conHora ? 19 : 10, Qt::Uninitialized);
        QChar* o = r.data();
        const auto digitos = [&o](int n, int cuantos) {
            for (int k = cuantos - 1; k >= 0; --k, n /= 10) o[k] = QChar(u'0' + n % 10);
            o += cuantos;
        };
        digitos(d.year(), 4);
        *o++ = u'-';
        digitos(d.month(), 2);
        *o++ = u'-';
        digitos(d.day(), 2);
        if (conHora) {
            *o++ = u' ';
            digitos(h.hour(), 2);
            *o++ = u':';
            digitos(h.minute(), 2);
            *o++ = u':';
            digitos(h.second(), 2);
        }
        return r;
    }
    const auto dos = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    QString r = QString::number(d.year()).rightJustified(4, u'0') + u'-' + dos(d.month()) + u'-' + dos(d.day());
    if (conHora) r += u' ' + dos(h.hour()) + u':' + dos(h.minute()) + u':' + dos(h.second());
    return r;
}
