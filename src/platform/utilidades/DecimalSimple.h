#pragma once
// The plain decimal "-123.45" (an optional minus, digits, at most one point with digits on both
// sides, nothing else) read without a general parser. When its digits (at most 19, so at most 19
// decimals) make a whole number m a double holds exactly, both m and 10^d are exact doubles, so
// the one rounded division is the nearest double to the number. Anything else, or more than
// `maxCifras` digits, gives nothing and is left to the caller's full reading.
#include <cstdint>
#include <optional>

template <typename Caracter>
std::optional<double> DecimalSimple(const Caracter* v, std::int64_t largo, int maxCifras) {
    static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    std::int64_t i = 0;
    const bool negativo = largo > 0 && v[0] == Caracter('-');
    if (negativo) ++i;
    std::uint64_t m = 0;
    int cifras = 0, decimales = 0;
    bool punto = false;
    for (; i < largo; ++i) {
        const auto c = v[i];
        if (c >= Caracter('0') && c <= Caracter('9')) {
            if (++cifras > maxCifras || cifras > 19) return std::nullopt;
            m = m * 10 + std::uint64_t(c - Caracter('0'));
            if (punto) ++decimales;
        } else if (c == Caracter('.') && !punto && cifras > 0) {
            punto = true;
        } else {
            return std::nullopt;
        }
    }
    if (cifras == 0 || (punto && decimales == 0) || m > (std::uint64_t(1) << 53)) return std::nullopt;
    const double r = double(m) / kPotencias[decimales];
    return negativo ? -r : r;
}
