#pragma once
// What the fuzz entries share: the input read as program text.
#include <QString>
#include <cstddef>
#include <cstdint>

// The first byte chooses how the rest becomes text: UTF-8, or raw UTF-16 (lone surrogates and
// every code unit reachable).
inline QString TextoDeEntrada(const uint8_t* datos, size_t largo, size_t desde = 1) {
    if (largo <= desde) return {};
    const char* resto = reinterpret_cast<const char*>(datos + desde);
    const qsizetype n = static_cast<qsizetype>(largo - desde);
    return (datos[0] & 1) ? QString(reinterpret_cast<const QChar*>(resto), n / 2) : QString::fromUtf8(resto, n);
}
