#include "access/dialecto/FechaSql.h"

namespace {

// Blanks and figures as the reading's rules know them: plain ones only.
bool Blanco(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}
bool Cifra(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Reads the text left to right, once: every date literal of every statement is read here.
class LecturaFecha {
public:
    explicit LecturaFecha(QStringView t) : t_(t) {}
    bool Fin() const { return i_ >= t_.size(); }
    QChar Actual() const { return Fin() ? QChar() : t_[i_]; }
    // Skips blanks; how many.
    qsizetype Blancos() {
        const qsizetype desde = i_;
        while (!Fin() && Blanco(t_[i_])) ++i_;
        return i_ - desde;
    }
    // A run of figures of one of the lengths asked (a longer run is none of them); -1 when not.
    int Numero(int minimo, int maximo) {
        qsizetype j = i_;
        int v = 0;
        while (j < t_.size() && Cifra(t_[j]) && j - i_ <= maximo) v = v * 10 + (t_[j++].unicode() - u'0');
        const qsizetype n = j - i_;
        if (n < minimo || n > maximo) return -1;
        i_ = j;
        return v;
    }
    bool Toma(QChar c) {
        if (Actual() != c) return false;
        ++i_;
        return true;
    }
    qsizetype Posicion() const { return i_; }

private:
    QStringView t_;
    qsizetype i_ = 0;
};

}  // namespace

// "d/m/yy" or "d/m/yyyy", then "h:mm", ":ss" and "a.m."/"p.m." as each may follow, blanks
// around; plain figures only, the year of two figures or four.
bool LeeFechaSql(const QString& texto, QDate* diaLeido, QTime* horaLeida, bool* conHora) {
    LecturaFecha l(texto);
    l.Blancos();
    const int dia = l.Numero(1, 2);
    if (dia < 0 || !l.Toma(u'/')) return false;
    const int mes = l.Numero(1, 2);
    if (mes < 0 || !l.Toma(u'/')) return false;
    const qsizetype desdeAnio = l.Posicion();
    int anio = l.Numero(2, 4);
    if (anio < 0 || l.Posicion() - desdeAnio == 3) return false;
    if (l.Posicion() - desdeAnio == 2) anio += anio < 50 ? 2000 : 1900;
    const bool blancos = l.Blancos() > 0;
    bool hayHora = false;
    int h = 0, mi = 0, s = 0;
    if (!l.Fin()) {
        if (!blancos) return false;
        hayHora = true;
        h = l.Numero(1, 2);
        if (h < 0 || !l.Toma(u':')) return false;
        mi = l.Numero(2, 2);
        if (mi < 0) return false;
        if (l.Toma(u':')) {
            s = l.Numero(2, 2);
            if (s < 0) return false;
        }
        l.Blancos();
        const QChar marca = l.Actual();
        if (marca == u'a' || marca == u'A' || marca == u'p' || marca == u'P') {
            l.Toma(marca);
            l.Toma(u'.');
            l.Blancos();
            if (!l.Toma(u'm') && !l.Toma(u'M')) return false;
            l.Toma(u'.');
            l.Blancos();
            if (h < 1 || h > 12) return false;
            h = (h % 12) + (marca == u'p' || marca == u'P' ? 12 : 0);
        }
        if (!l.Fin()) return false;
    }
    const QDate d(anio, mes, dia);
    if (!d.isValid()) return false;
    QTime t(0, 0, 0);
    if (hayHora) {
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
