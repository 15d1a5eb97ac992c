// libFuzzer entry for the VB conversions the program's texts come from: readings of numbers
// and dates, and Format of numbers and dates under any pattern.
#include <QLocale>
#include <cstring>

#include "Comun.h"
#include "platform/vb/VB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo < 9) return 0;
    static const bool iniciado = [] {
        vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
        return true;
    }();
    (void)iniciado;
    double numero = 0;
    std::memcpy(&numero, datos + 1, sizeof numero);
    const QString texto = TextoDeEntrada(datos, largo, 9);
    vb::Val(texto);
    bool ok = false;
    vb::CDbl(texto, &ok);
    vb::CCur(texto, &ok);
    vb::CDate(texto);
    vb::IsDate(texto);
    vb::IsNumeric(texto);
    vb::CStr(numero);
    vb::FechaDesdeSerial(numero);
    // The text as a pattern for a number, a date and a text.
    vb::Format(QVariant(numero), texto);
    vb::Format(QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9))), texto);
    vb::Format(QVariant(texto), QStringLiteral("@@@@"));
    vb::Format(QVariant(numero), QStringLiteral("dd/mm/yyyy hh:nn"));
    return 0;
}
