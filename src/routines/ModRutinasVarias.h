#pragma once
// Small routines many windows share: list membership, file copies, file existence with
// quoted paths, the accounting period of a date and a repeated SQL condition.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// True when ValorComparado equals an element of the list: texts ignoring letter case and
// trailing blanks, numbers by value, a number and a text by the text's regional number.
// When the first item is itself a list (QVariantList or QStringList) that list is searched
// and any further items are not looked at. A pair that cannot be compared (a text that is not
// a number against a number) or an empty list gives false.
bool EstaEnArray(const QVariant& ValorComparado, const QVariantList& ListaValores);

namespace rutinas_detalle {
inline QVariant ComoVariante(const QVariant& v) { return v; }
inline QVariant ComoVariante(const char* s) { return QString::fromUtf8(s); }
}  // namespace rutinas_detalle

// The values given one by one: EstaEnArray(tc, "FC", "ND", "TK", "TKFC"), or one list.
template <typename... Valores>
    requires(sizeof...(Valores) >= 1)
bool EstaEnArray(const QVariant& ValorComparado, const Valores&... ListaValores) {
    return EstaEnArray(ValorComparado, QVariantList{rutinas_detalle::ComoVariante(ListaValores)...});
}

// Copies the file byte for byte (the destination is cut to nothing first). False, with
// nothing written, when the source cannot be read; false on any failure while copying.
// Double quotes around the paths are ignored; a file copied onto itself is left as it is.
bool CopiaArchivo(const QString& ArchivoOrigen, const QString& ArchivoDestino);

// True when the file, with every double quote removed from the path, can be opened for
// reading. A folder, a missing or unreadable file and an empty path give false.
bool ExisteArchivoSinComillas(const QString& RutaArchivo);

// The Periodo of the MV_EJERCICIOS row whose [FECHA DESDE]..[FECHA HASTA] holds the date
// (the first row when fiscal years overlap); 1 when none holds it, when the text is not a
// date or when the table cannot be read.
short ObtienePeriodoEjercicio(const QString& FechaTexto);
short ObtienePeriodoEjercicio(const QDate& Fecha);

// CampoCondicion + Operador + quoted element 0, then for every further element Conector +
// the same comparison (blank elements left out when SoloNoVacios is not 0), then, when EsNulo
// reads true, Conector + CampoCondicion + " is null ". The texts are joined as they come, so
// the caller puts the blanks. Values are written safely: with Comilla "'" inner apostrophes
// are doubled; with no Comilla a value that is not a number is quoted as a text; another
// Comilla character is removed from the value. An empty list matches no value: "1=0", or
// only the null test when EsNulo reads true.
QString ArmaCondicionSQL(const QString& CampoCondicion, const QString& Operador, const QStringList& ValoresCondicion,
                         const QString& Conector, const QString& Comilla, const QVariant& EsNulo = false,
                         short SoloNoVacios = 0);
