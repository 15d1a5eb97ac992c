// libFuzzer entry for the saved-report reader: any bytes written to a file are read back as pages
// or refused with the engine's error; a damaged count ends at the end of the data instead of
// reserving memory for it. Only reporte::Excepcion may escape.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/report/MotorReportes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static QTemporaryDir carpeta;
    const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("guardado.zqr"));
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
        f.write(reinterpret_cast<const char*>(datos), static_cast<qint64>(largo));
    }
    try {
        const reporte::Paginas p = reporte::LeeInstantanea(ruta);
        // Every page holds at least its count: more pages than bytes is a misread.
        if (p.Cantidad() < 0 || static_cast<size_t>(p.Cantidad()) > largo) __builtin_trap();
    } catch (const reporte::Excepcion& e) {
        if (e.texto.isEmpty()) __builtin_trap();
    }
    return 0;
}
