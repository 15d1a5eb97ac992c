#include "grid/TextoCelda.h"

#include <charconv>
#include <cmath>

#include "platform/vb/VB.h"

namespace grilla {
namespace {

// The plain text of a fractional double whose shortest exact form has at most 15 digits: that
// form is then the very rounding to 15 digits vb::CStr makes (15-digit decimals are farther
// apart than doubles), so its snprintf and digit handling can be skipped. Null otherwise.
QString FraccionCorta(double d, QChar marca) {
    const double a = std::abs(d);
    if (!std::isfinite(d) || d == std::trunc(d) || a < 1e-5 || a >= 1e15) return {};
    char buf[48];
    const auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    if (ec != std::errc()) return {};
    int cifras = 0;       // significant digits
    int enteras = 0;      // digits before the point
    int ceros = 0;        // zeros between the point and the first significant digit
    bool fraccion = false;
    for (const char* p = buf; p != fin; ++p) {
        if (*p == '.') fraccion = true;
        else if (*p == '-') continue;
        else if (cifras == 0 && *p == '0') ceros += fraccion ? 1 : 0;
        else {
            ++cifras;
            if (!fraccion) ++enteras;
        }
    }
    // vb::CStr writes in scientific form from the 15th integer digit on and below 10^-4.
    const int exponente = enteras > 0 ? enteras - 1 : -(ceros + 1);
    if (cifras > 15 || exponente < -4 || exponente >= 15) return {};
    QString s(qsizetype(fin - buf), Qt::Uninitialized);
    QChar* q = s.data();
    for (const char* p = buf; p != fin; ++p) *q++ = *p == '.' ? marca : QLatin1Char(*p);
    return s;
}

}  // namespace

QString TextoCelda(double valor, QChar marca) {
    QString s = FraccionCorta(valor, marca);
    return s.isNull() ? vb::CStr(valor) : s;
}

QString TextoCelda(const QVariant& valor, QChar marca) {
    if (valor.typeId() == QMetaType::Double) {
        QString s = FraccionCorta(*static_cast<const double*>(valor.constData()), marca);
        if (!s.isNull()) return s;
    }
    return vb::CStr(valor);
}

}  // namespace grilla
