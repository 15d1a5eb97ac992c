/*
 * Finds the decimal mark by writing out a fraction, and a month's last day by stepping back from
 * the next month's first.
 */
#include "routines/ModFechaNumero.h"

#include <QDate>
#include <cmath>

#include "platform/vb/VB.h"

QString SeparadorDecimal() {
    return vb::CStr(10.0 / 3.0).contains(QLatin1Char(',')) ? QStringLiteral(",") : QStringLiteral(".");
}

short UltimoDiaMes(const QString& Mes, const QString& Anio) {
    long long anio = static_cast<long long>(std::trunc(vb::Val(Anio)));
    const long long mes = static_cast<long long>(std::trunc(vb::Val(Mes)));
    if (anio >= 0 && anio <= 29) anio += 2000;
    else if (anio >= 30 && anio <= 99) anio += 1900;
    // The first day of the month after, less one day.
    const long long meses = anio * 12 + (mes - 1) + 1;
    // Rounds down for negative counts too, keeping the month within 1 to 12. December 2024 gives
    // 24300 months, hence January 2025 and day 31.
    const long long anioSiguiente = meses >= 0 ? meses / 12 : -((-meses + 11) / 12);
    const int mesSiguiente = static_cast<int>(meses - anioSiguiente * 12) + 1;
    const QDate primero(static_cast<int>(anioSiguiente), mesSiguiente, 1);
    return static_cast<short>(primero.addDays(-1).day());
}
