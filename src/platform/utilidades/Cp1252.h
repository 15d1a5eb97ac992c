#pragma once
// Windows-1252, the code page of the program's settings and fixed-record files.
// Qt 6 has no converter for it, so the table lives here.
#include <QByteArray>
#include <QString>

// A character with no place in the code page becomes "?". The five bytes that the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same
// number, as Windows maps them, so any byte sequence survives a read and a write.
QByteArray ACp1252(const QString& texto);
QString DeCp1252(const QByteArray& bytes);
