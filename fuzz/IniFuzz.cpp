// libFuzzer entry for the INI writer and reader: whatever section, key and value, a write that
// is accepted reads back as written (line breaks in a value become blanks), and a refused one
// leaves the file as it was.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Comun.h"
#include "platform/utilidades/ArchivoIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo < 4) return 0;
    static QTemporaryDir carpeta;
    const QString ini = QDir(carpeta.path()).filePath(QStringLiteral("prueba.ini"));
    const QString texto = TextoDeEntrada(datos, largo, 3);
    // Bytes 1 and 2 cut the text into section, key and value.
    const qsizetype n = texto.size();
    const qsizetype c1 = n ? datos[1] % (n + 1) : 0;
    const qsizetype c2 = n ? datos[2] % (n + 1) : 0;
    const QString seccion = texto.left(std::min(c1, c2));
    const QString clave = texto.mid(std::min(c1, c2), std::abs(c2 - c1));
    const QString valor = texto.mid(std::max(c1, c2));
    QFile::remove(ini);
    ArchivoIni::GrabaValorIni(ini, QStringLiteral("Base"), QStringLiteral("K"), QStringLiteral("v"));
    QFile antes(ini);
    antes.open(QIODevice::ReadOnly);
    const QByteArray previo = antes.readAll();
    antes.close();
    if (ArchivoIni::GrabaValorIni(ini, seccion, clave, valor)) {
        QString esperado = valor;
        esperado.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Names are kept trimmed; what no file can hold (NUL, a lone surrogate) is not part of the promise.
        const auto guardable = [](const QString& t) { return !t.contains(QChar(0)) && t.isValidUtf16(); };
        if (guardable(esperado) && guardable(seccion) && guardable(clave) &&
            ArchivoIni::LeeValorIni(ini, seccion, clave, QStringLiteral("\x01")) != esperado)
            __builtin_trap();
        if (ArchivoIni::LeeValorIni(ini, QStringLiteral("Base"), QStringLiteral("K")) != QStringLiteral("v") &&
            !(seccion.trimmed().compare(QStringLiteral("Base"), Qt::CaseInsensitive) == 0))
            __builtin_trap();
    } else {
        QFile despues(ini);
        despues.open(QIODevice::ReadOnly);
        if (despues.readAll() != previo) __builtin_trap();
    }
    return 0;
}
