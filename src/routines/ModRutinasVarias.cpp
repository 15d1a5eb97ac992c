#include "routines/ModRutinasVarias.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "platform/Currency.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {

// ---- EstaEnArray ------------------------------------------------------------------------------

enum class Clase { Vacio, Nulo, Numero, Texto, Fecha, Lista };

Clase ClaseDe(const QVariant& v) {
    if (!v.isValid()) return Clase::Vacio;
    if (v.metaType() == QMetaType::fromType<Currency>()) return Clase::Numero;
    switch (v.typeId()) {
        case QMetaType::QString: return Clase::Texto;
        case QMetaType::QChar: return Clase::Texto;
        case QMetaType::QStringList:
        case QMetaType::QVariantList: return Clase::Lista;
        case QMetaType::QDate:
        case QMetaType::QDateTime: return v.isNull() ? Clase::Nulo : Clase::Fecha;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float: return Clase::Numero;
        default: return v.isNull() ? Clase::Nulo : Clase::Lista;  // anything else cannot be compared
    }
}

double NumeroDe(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().ToDouble();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;  // True is -1
    return v.toDouble();
}

double SerialDe(const QVariant& v) {
    const QDateTime f = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    return vb::SerialDesdeFecha(f);
}

// Equal, not equal, or nothing when the pair cannot be compared.
std::optional<bool> Iguales(const QVariant& a, const QVariant& b) {
    const Clase ca = ClaseDe(a), cb = ClaseDe(b);
    if (ca == Clase::Lista || cb == Clase::Lista) return std::nullopt;
    if (ca == Clase::Nulo || cb == Clase::Nulo) return false;
    if (ca == Clase::Vacio && cb == Clase::Vacio) return true;
    if (ca == Clase::Vacio) return Iguales(cb == Clase::Texto ? QVariant(QString()) : QVariant(0), b);
    if (cb == Clase::Vacio) return Iguales(a, ca == Clase::Texto ? QVariant(QString()) : QVariant(0));
    if (ca == Clase::Texto && cb == Clase::Texto)
        return IgualTexto(a.toString(), b.toString());
    if (ca == Clase::Texto || cb == Clase::Texto) {
        const QVariant& texto = ca == Clase::Texto ? a : b;
        const QVariant& otro = ca == Clase::Texto ? b : a;
        if (ClaseDe(otro) == Clase::Fecha) {
            const QDateTime f = vb::CDate(texto.toString());
            if (!f.isValid()) return std::nullopt;
            return vb::SerialDesdeFecha(f) == SerialDe(otro);
        }
        bool ok = false;
        const double n = vb::CDbl(texto.toString(), &ok);
        if (!ok) return std::nullopt;
        return n == NumeroDe(otro);
    }
    const double na = ca == Clase::Fecha ? SerialDe(a) : NumeroDe(a);
    const double nb = cb == Clase::Fecha ? SerialDe(b) : NumeroDe(b);
    return na == nb;
}

// ---- ArmaCondicionSQL -------------------------------------------------------------------------

// A value as it may stand in the condition: never able to end its literal or add SQL.
QString ValorSeguro(const QString& valor, const QString& comilla) {
    if (comilla == QLatin1String("'")) return QString(valor).replace(QLatin1Char('\''), QStringLiteral("''"));
    if (comilla.isEmpty()) {
        static const QRegularExpression numero(QStringLiteral(R"(^\s*-?\d+(\.\d+)?\s*$)"));
        if (numero.match(valor).hasMatch()) return valor;
        return QLatin1Char('\'') + QString(valor).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
    QString v = valor;
    for (const QChar c : comilla) v.remove(c);
    return v;
}

bool LeeComoVerdadero(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        bool ok = false;
        const double n = vb::CDbl(t, &ok);
        if (ok) return n != 0.0;
        return ValorBooleano(t, false);
    }
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>() != Currency();
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    return v.toDouble() != 0.0;
}

}  // namespace

bool EstaEnArray(const QVariant& ValorComparado, const QVariantList& ListaValores) {
    if (ListaValores.isEmpty()) return false;
    QVariantList lista = ListaValores;
    const QVariant& primero = ListaValores.first();
    if (primero.typeId() == QMetaType::QVariantList) {
        lista = primero.toList();
    } else if (primero.typeId() == QMetaType::QStringList) {
        lista.clear();
        for (const QString& s : primero.toStringList()) lista << s;
    }
    for (const QVariant& elemento : lista) {
        const std::optional<bool> r = Iguales(ValorComparado, elemento);
        if (!r) return false;  // values that cannot be compared end the search
        if (*r) return true;
    }
    return false;
}

bool ExisteArchivoSinComillas(const QString& RutaArchivo) {
    const QString ruta = QString(RutaArchivo).remove(QLatin1Char('"'));
    if (ruta.isEmpty()) return false;
    const QString real = rutas::BuscaSinMayusculas(ruta);
    if (QFileInfo(real).isDir()) return false;
    QFile f(real);
    if (!f.open(QIODevice::ReadOnly)) return false;
    f.close();
    return true;
}

bool CopiaArchivo(const QString& ArchivoOrigen, const QString& ArchivoDestino) {
    if (!ExisteArchivoSinComillas(ArchivoOrigen)) return false;
    QFile origen(rutas::BuscaSinMayusculas(QString(ArchivoOrigen).remove(QLatin1Char('"'))));
    QFile destino(rutas::BuscaSinMayusculas(QString(ArchivoDestino).remove(QLatin1Char('"'))));
    // Cutting the destination would destroy a source that is the same file.
    const QString mismo = QFileInfo(origen).canonicalFilePath();
    if (!mismo.isEmpty() && mismo == QFileInfo(destino).canonicalFilePath()) return true;
    if (!origen.open(QIODevice::ReadOnly)) return false;
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Blocks of any number: the whole file is copied whatever its size.
    constexpr qint64 kBloque = 32768;
    QByteArray bloque;
    while (!origen.atEnd()) {
        bloque = origen.read(kBloque);
        if (bloque.isEmpty() && origen.error() != QFileDevice::NoError) return false;
        if (destino.write(bloque) != bloque.size()) return false;
    }
    if (origen.error() != QFileDevice::NoError) return false;
    return destino.flush();
}

short ObtienePeriodoEjercicio(const QDate& Fecha) {
    if (!Fecha.isValid()) return 1;
    DB_Dll& db = gDB();
    const QString d = db.SQLValue(Fecha);
    QString sql = QStringLiteral("Select * from MV_EJERCICIOS  with(nolock)  where [FECHA DESDE] <= ") + d +
                  QStringLiteral(" and [FECHA HASTA] >= ") + d;
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    short periodo = 1;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        try {
            periodo = static_cast<short>(vb::CInt(vb::Val(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Periodo"))))));
        } catch (const std::exception&) {
            periodo = 1;
        }
    }
    db.CierraRecordset(rs);
    return periodo;
}

short ObtienePeriodoEjercicio(const QString& FechaTexto) {
    const QDateTime f = vb::CDate(FechaTexto);
    return ObtienePeriodoEjercicio(f.isValid() ? f.date() : QDate());
}

QString ArmaCondicionSQL(const QString& CampoCondicion, const QString& Operador, const QStringList& ValoresCondicion,
                         const QString& Conector, const QString& Comilla, const QVariant& EsNulo, short SoloNoVacios) {
    const bool nulo = LeeComoVerdadero(EsNulo);
    if (ValoresCondicion.isEmpty())
        return nulo ? CampoCondicion + QStringLiteral(" is null ") : QStringLiteral("1=0");
    auto comparacion = [&](const QString& valor) {
        return CampoCondicion + Operador + Comilla + ValorSeguro(valor, Comilla) + Comilla;
    };
    QString condicion = comparacion(ValoresCondicion.first());
    for (qsizetype i = 1; i < ValoresCondicion.size(); ++i) {
        if (SoloNoVacios != 0 && ValoresCondicion.at(i).trimmed().isEmpty()) continue;
        condicion += Conector + comparacion(ValoresCondicion.at(i));
    }
    if (nulo) condicion += Conector + CampoCondicion + QStringLiteral(" is null ");
    return condicion;
}
