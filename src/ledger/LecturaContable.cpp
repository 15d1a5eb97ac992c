#include "ledger/LecturaContable.h"

#include <optional>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Pasos.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace contable {

Recordset Lee(const QString& sql, DB_Dll* db) {
    DB_Dll& d = db ? *db : gDB();
    const QString texto = d.SS_TSinonimos(sql);
    if (!d.AsegurarConexion())
        throw ExcepcionBD(ErrorPropio(errbd::kSinConexion, QStringLiteral("No hay conexión con la base de datos.")));
    Recordset rs;
    d.gCnn().AbreRecordset(rs, texto, 0, 1);
    return rs;
}

bool Pasos(const QString& rutina, const QList<std::function<bool()>>& pasos) {
    return EjecutaPasos(pasos, [&](const ExcepcionBD& e) {
        return DecisionDeRespuesta(gDB().TratamientoErrores(ErrorDe(e), 18, rutina));
    });
}

namespace {
// The field of the current row, null for none or no such field; looked up once.
const QVariant* Valor(const Recordset& rs, const QString& campo) { return rs.Eof() ? nullptr : rs.Busca(campo); }
}  // namespace

bool EsNulo(const Recordset& rs, const QString& campo) {
    const QVariant* v = Valor(rs, campo);
    return !v || v->isNull();
}

QString Texto(const Recordset& rs, const QString& campo) {
    const QVariant* v = Valor(rs, campo);
    if (!v || v->isNull()) return QString();
    return Utilidades::ValorCampoTexto(*v);
}

long long Entero(const Recordset& rs, const QString& campo) {
    const QVariant* v = Valor(rs, campo);
    if (!v || v->isNull()) return 0;
    bool ok = false;
    const long long n = v->toLongLong(&ok);
    if (ok) return n;
    return static_cast<long long>(vb::Val(Utilidades::ValorCampoTexto(*v)));
}

bool SiNo(const Recordset& rs, const QString& campo) {
    const QString t = Texto(rs, campo);
    if (t.isEmpty()) return false;
    return ValorBooleano(t, true);
}

Currency Moneda(const Recordset& rs, const QString& campo) {
    const QVariant* v = Valor(rs, campo);
    if (!v || v->isNull()) return Currency{};
    if (const auto c = Currency::DesdeTexto(v->toString().trimmed())) return *c;
    return Currency::DesdeDouble(v->toDouble());
}

long long ValorEntero(const QString& texto) { return Utilidades::ValorMoneda(texto).crudo() / Currency::kEscala; }

QString Cuatro(long long n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }
QString Ocho(long long n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

std::optional<long long> NumeroVerificado(const QString& texto, int digitos) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > digitos) return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toLongLong();
}

bool EsUno(const QString& valor, std::initializer_list<const char*> codigos) {
    const QString v = valor.trimmed();
    for (const char* c : codigos)
        if (v.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool EsLetraNumeracion(const QString& letra) {
    const QString l = letra.trimmed().toUpper();
    return l.size() == 1 && QStringLiteral("ABCERXM").contains(l);
}

}  // namespace contable
