/*
 * Holds numbers as decimal digits with a power of ten and rounds them on those digits. Each reader
 * fills sign, digits and exponent and then calls Normaliza, whose form without outer zeros is what
 * zero tests, rounding and text output rely on. Doubles enter through snprintf and leave through
 * strtod, so the C library does the binary conversion.
 */
#include "platform/vb/NumeroDecimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vb {

// Leading zeros are simply removed, while each trailing zero removed adds one to the exponent:
// "01200" with exponent -2 becomes "12" with exponent 0. Zero ends up as empty digits, exponent 0
// and no sign.
void NumeroDecimal::Normaliza() {
    int inicio = 0;
    while (inicio < digitos.size() && digitos[inicio] == '0') ++inicio;
    if (inicio > 0) digitos.remove(0, inicio);
    int fin = digitos.size();
    while (fin > 0 && digitos[fin - 1] == '0') --fin;
    exponente += digitos.size() - fin;
    digitos.truncate(fin);
    if (digitos.isEmpty()) {
        exponente = 0;
        negativo = false;
    }
}

NumeroDecimal NumeroDecimal::DesdeDouble(double valor, int significativas) {
    NumeroDecimal n;
    if (!std::isfinite(valor) || valor == 0.0) return n;
    if (significativas < 1) significativas = 1;
    // Seventeen digits are enough to tell any two doubles apart.
    if (significativas > 17) significativas = 17;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significativas - 1, valor);
    // buf: [-]d.ddddde[+-]xx
    const char* p = buf;
    if (*p == '-') { n.negativo = true; ++p; }
    QByteArray d;
    while (*p && *p != 'e') {
        // Keeps digits only, so whatever decimal mark the C locale prints is skipped.
        if (*p >= '0' && *p <= '9') d += *p;
        ++p;
    }
    int exp = 0;
    if (*p == 'e') exp = std::atoi(p + 1);
    n.digitos = d;
    // The printed exponent belongs to the first digit; this moves it to the last. 0.05 at 15
    // digits prints exponent -2, giving -2 - 14 = -16, and Normaliza then strips 14 zeros to leave
    // 5 with exponent -2.
    n.exponente = exp - (d.size() - 1);
    n.Normaliza();
    return n;
}

NumeroDecimal NumeroDecimal::DesdeEntero(long long valor) {
    NumeroDecimal n;
    unsigned long long u;
    if (valor < 0) {
        n.negativo = true;
        u = 0ULL - static_cast<unsigned long long>(valor);
    } else {
        u = static_cast<unsigned long long>(valor);
    }
    n.digitos = QByteArray::number(u);
    n.Normaliza();
    return n;
}

NumeroDecimal NumeroDecimal::DesdeCurrency(Currency valor) {
    NumeroDecimal n = DesdeEntero(valor.crudo());
    if (!n.EsCero()) n.exponente -= 4;
    n.Normaliza();
    return n;
}

std::optional<NumeroDecimal> NumeroDecimal::DesdeTextoNormal(const QByteArray& t) {
    NumeroDecimal n;
    const char* c = t.constData();
    const int largo = static_cast<int>(t.size());
    int i = 0;
    if (i < largo && (c[i] == '-' || c[i] == '+')) { n.negativo = c[i] == '-'; ++i; }
    const int inicioEntero = i;
    while (i < largo && c[i] >= '0' && c[i] <= '9') ++i;
    const int cifrasEnteras = i - inicioEntero;
    int inicioFraccion = i, cifrasFraccion = 0;
    if (i < largo && c[i] == '.') {
        inicioFraccion = ++i;
        while (i < largo && c[i] >= '0' && c[i] <= '9') ++i;
        cifrasFraccion = i - inicioFraccion;
    }
    // Digits on one side of the point are enough: "5." and ".5" are read, "." is not.
    if (cifrasEnteras == 0 && cifrasFraccion == 0) return std::nullopt;
    long long exp = 0;
    if (i < largo && (c[i] == 'e' || c[i] == 'E')) {
        ++i;
        bool neg = false;
        if (i < largo && (c[i] == '-' || c[i] == '+')) { neg = c[i] == '-'; ++i; }
        if (i >= largo) return std::nullopt;
        while (i < largo && c[i] >= '0' && c[i] <= '9') {
            // Stops growing past six digits so that a long exponent cannot overflow; the remaining
            // digits are still consumed.
            if (exp < 100000) exp = exp * 10 + (c[i] - '0');
            ++i;
        }
        if (neg) exp = -exp;
    }
    if (i != largo) return std::nullopt;
    n.digitos.reserve(cifrasEnteras + cifrasFraccion);
    n.digitos.append(c + inicioEntero, cifrasEnteras).append(c + inicioFraccion, cifrasFraccion);
    n.exponente = static_cast<int>(exp) - cifrasFraccion;
    n.Normaliza();
    return n;
}

int NumeroDecimal::ExponenteDelPrimerDigito() const {
    if (EsCero()) return 0;
    return digitos.size() + exponente - 1;
}

NumeroDecimal NumeroDecimal::MultiplicadoPorPotenciaDeDiez(int potencia) const {
    NumeroDecimal n = *this;
    if (!n.EsCero()) n.exponente += potencia;
    return n;
}

// Splits the digits where the rounding falls and looks at the part cut off. 1.25 to one decimal
// keeps "12" and drops "5", a tie: AlPar leaves 1.2 and LejosDelCero gives 1.3. When every digit
// is dropped, as with 0.5 to none, nothing kept counts as even, so AlPar gives 0 and LejosDelCero
// 1.
NumeroDecimal NumeroDecimal::Redondeado(int decimales, Empate empate) const {
    if (EsCero() || exponente >= -decimales) return *this;
    const int quitar = -decimales - exponente;  // digits dropped from the right, > 0
    const int largo = digitos.size();
    NumeroDecimal r;
    r.negativo = negativo;
    r.exponente = -decimales;
    if (quitar > largo) return NumeroDecimal{};  // below half a unit
    QByteArray conservados = digitos.left(largo - quitar);
    const QByteArray quitados = digitos.mid(largo - quitar);
    bool sube;
    if (quitados[0] > '5') {
        sube = true;
    } else if (quitados[0] < '5') {
        sube = false;
    } else {
        bool resto = false;
        for (int i = 1; i < quitados.size(); ++i)
            if (quitados[i] != '0') { resto = true; break; }
        if (resto) sube = true;
        else if (empate == Empate::LejosDelCero) sube = true;
        else sube = !conservados.isEmpty() && ((conservados.back() - '0') % 2 == 1);
    }
    if (sube) {
        int i = conservados.size() - 1;
        // Nines turn to zeros while the carry moves left. If it passes the first digit a 1 goes in
        // front: 9.99 to one decimal keeps "99", which becomes "100", that is 10.
        while (i >= 0 && conservados[i] == '9') { conservados[i] = '0'; --i; }
        if (i >= 0) conservados[i] = static_cast<char>(conservados[i] + 1);
        else conservados.prepend('1');
    }
    r.digitos = conservados;
    r.Normaliza();
    return r;
}

QByteArray NumeroDecimal::ParteEntera() const {
    if (EsCero()) return {};
    if (exponente >= 0) return digitos + QByteArray(exponente, '0');
    const int n = digitos.size() + exponente;
    return n > 0 ? digitos.left(n) : QByteArray();
}

// Cuts without rounding, so callers round first. Values below 0.1 get back the zeros the digits
// don't hold: 0.05 is "5" with exponent -2 and gives "05".
QByteArray NumeroDecimal::ParteFraccion(int decimales) const {
    if (decimales <= 0) return {};
    QByteArray f;
    if (!EsCero() && exponente < 0) {
        const int n = -exponente;  // digits after the point
        if (n > digitos.size()) f = QByteArray(n - digitos.size(), '0') + digitos;
        else f = digitos.right(n);
    }
    if (f.size() < decimales) f += QByteArray(decimales - f.size(), '0');
    else f.truncate(decimales);
    return f;
}

std::optional<Currency> NumeroDecimal::ACurrency() const {
    const NumeroDecimal r = Redondeado(4, Empate::AlPar);
    if (r.EsCero()) return Currency{};
    const int ceros = r.exponente + 4;  // >= 0 after rounding
    // An int64_t has at most 19 digits. Refusing longer values first also keeps the 128-bit
    // product and the loop of zeros bounded. 12.5 has three zeros to add and becomes 125000
    // ten-thousandths.
    if (r.digitos.size() + ceros > 19) return std::nullopt;
    __int128 v = 0;
    for (char c : r.digitos) v = v * 10 + (c - '0');
    for (int i = 0; i < ceros; ++i) v *= 10;
    if (r.negativo) v = -v;
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min()) return std::nullopt;
    return Currency::DesdeCrudo(static_cast<int64_t>(v));
}

double NumeroDecimal::ADouble() const {
    if (EsCero()) return 0.0;
    QByteArray t;
    if (negativo) t += '-';
    // Written as whole digits with an exponent, so strtod meets no decimal mark and the C locale
    // does not matter.
    t += digitos;
    t += 'e';
    t += QByteArray::number(exponente);
    return std::strtod(t.constData(), nullptr);
}

QString NumeroDecimal::TextoPlano(QChar marca) const {
    if (EsCero()) return QStringLiteral("0");
    QByteArray ent = ParteEntera();
    if (ent.isEmpty()) ent = "0";
    QString s;
    if (negativo) s += QLatin1Char('-');
    s += QString::fromLatin1(ent);
    if (exponente < 0) {
        s += marca;
        s += QString::fromLatin1(ParteFraccion(-exponente));
    }
    return s;
}

}  // namespace vb
