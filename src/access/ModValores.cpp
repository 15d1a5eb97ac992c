#include "access/ModValores.h"

#include <QStringList>

#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {

bool EsPalabra(const QString& texto, std::initializer_list<const char*> palabras) {
    const QString t = texto.toUpper();
    for (const char* p : palabras)
        if (t == QLatin1String(p)) return true;
    return false;
}

bool LeeBooleano(const QString& texto, bool porDefecto) {
    if (texto.isEmpty()) return false;
    if (porDefecto) return !EsPalabra(texto, {"FALSE", "FALSO", "0", "NO", "N"});
    return EsPalabra(texto, {"TRUE", "VERDADERO", "-1", "1", "SI", "S"});
}

// The rate column of a currency number; empty when it is not one of the five.
QString ColumnaCotizacion(const QString& moneda) {
    if (!Utilidades::TieneSoloNumeros(moneda)) return {};
    switch (moneda.trimmed().toInt()) {
        case 1: return QStringLiteral("Moneda1");
        case 2: return QStringLiteral("Moneda2");
        case 3: return QStringLiteral("moneda3");
        case 4: return QStringLiteral("moneda4");
        case 5: return QStringLiteral("moneda5");
        default: return {};
    }
}

const Currency kSinCotizacion = Currency::DesdeEntero(1);

// The rate in the recordset's current row. A Null, zero or negative rate would zero every
// amount converted with it, so it counts as no rate.
Currency CotizacionDeFila(const Recordset& rs, const QString& columna) {
    try {
        const QVariant v = rs.Campo(columna);
        if (!v.isValid() || v.isNull()) return kSinCotizacion;
        const Currency c = Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(v));
        return c > Currency() ? c : kSinCotizacion;
    } catch (const std::exception&) {
        return kSinCotizacion;
    }
}

}  // namespace

bool ValorBooleano(QString& Texto, bool Default) {
    if (Texto.isEmpty()) Texto = QStringLiteral("0");
    return LeeBooleano(Texto, Default);
}

bool ValorBooleano(const QString& Texto, bool Default) { return LeeBooleano(Texto, Default); }

bool ValorBooleanoCampo(const QVariant& Valor, bool Default) {
    // A whole number reads as its digits would, without writing them: 1 and -1 are yes, and
    // with yes by default anything but 0.
    switch (Valor.typeId()) {
        case QMetaType::Int: case QMetaType::Short: case QMetaType::Long: case QMetaType::LongLong: case QMetaType::SChar:
            if (!Valor.isNull()) {
                const qint64 n = Valor.toLongLong();
                return Default ? n != 0 : n == 1 || n == -1;
            }
            break;
        default:
            break;
    }
    return LeeBooleano(Utilidades::ValorCampoTexto(Valor), Default);
}

QString FmtFechaHora() { return QStringLiteral("dd/mm/yy hh:mm"); }
QString FmtFecha() { return QStringLiteral("dd/mm/yy"); }
QString FmtHora() { return QStringLiteral("hh:mm"); }

Currency ObtieneCotizacion(const QString& Moneda, const QDateTime& FechaHora) {
    const QString columna = ColumnaCotizacion(Moneda);
    if (columna.isEmpty() || !FechaHora.isValid()) return kSinCotizacion;

    DB_Dll& db = gDB();
    const QString momento = db.SQLValue(FechaHora);
    Recordset rs;
    Currency resultado = kSinCotizacion;
    QString sql = QStringLiteral("select * from ta_Cotizacion  with(nolock)  where fecha_hora = ") + momento;
    db.AbrirRecordset(sql, rs);
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        resultado = CotizacionDeFila(rs, columna);
    } else if (rs.State() == Recordset::adStateOpen) {
        // No rate at that very moment: the one in force, the latest before it.
        sql = QStringLiteral("select top 1 * from ta_Cotizacion  with(nolock)  where fecha_hora < ") + momento +
              QStringLiteral(" order by fecha_hora desc");
        db.AbrirRecordset(sql, rs);
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) resultado = CotizacionDeFila(rs, columna);
    }
    db.CierraRecordset(rs);
    return resultado;
}

Currency ObtieneCotizacion(QString& Moneda, QString& FechaHora) {
    Moneda = Moneda.trimmed();
    if (Moneda.isEmpty()) return kSinCotizacion;
    QDateTime momento;
    if (FechaHora.trimmed().isEmpty()) {
        momento = vb::Ahora();
        momento = QDateTime(momento.date(), QTime(momento.time().hour(), momento.time().minute(), momento.time().second()));
        FechaHora = vb::CStr(QVariant(momento));
    } else {
        momento = vb::CDate(FechaHora);
    }
    return ObtieneCotizacion(Moneda, momento);
}

QDateTime FechaLeida(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDateTime || valor.typeId() == QMetaType::QDate) return valor.toDateTime();
    const QString t = valor.toString().trimmed();
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "yyyyMMdd HH:mm:ss", "yyyyMMdd"}) {
        const QString f = QString::fromLatin1(formato);
        const QDateTime d = QDateTime::fromString(t.left(f.size()), f);
        if (d.isValid()) return d;
    }
    return vb::CDate(t);
}

Currency ObtieneCotizacion(const QString& Moneda, const QString& FechaHora) {
    QString moneda = Moneda;
    QString fecha = FechaHora;
    return ObtieneCotizacion(moneda, fecha);
}
