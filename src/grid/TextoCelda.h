#pragma once
// The text a page cell shows for a value read: vb::CStr's, written faster for the common
// fractional double.
#include <QChar>
#include <QString>
#include <QVariant>

namespace grilla {

// vb::CStr(valor); `marca` is vb::MarcaDecimal(), asked once per page.
QString TextoCelda(const QVariant& valor, QChar marca);
// vb::CStr of a double.
QString TextoCelda(double valor, QChar marca);

}  // namespace grilla
