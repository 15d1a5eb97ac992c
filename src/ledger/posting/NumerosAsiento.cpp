// Posting type, register type and number of a ledger entry; the numbering context of a save.
#include "access/Configuracion.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "ledger/LecturaContable.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "ledger/posting/ModAsientos.h"
#include <algorithm>
#include <limits>
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

using namespace contable;

namespace {
QString Sql(const QString& v) { return gDB().SQLValue(v); }

// Entries without a register are those of the old list mark or of an empty one.
QString FiltroRegistro(const QString& registro, long long periodo) {
    if (!registro.isEmpty())
        return QStringLiteral(" AND TIPO_REG = ") + Sql(registro) + QStringLiteral(" AND PERIODO = ") + QString::number(periodo);
    return QStringLiteral(" AND (TIPO_REG = '") + QChar(255) + QStringLiteral("RS' OR TIPO_REG = '') AND PERIODO = ") +
           QString::number(periodo);
}

// A read through the connection, or through the main object with its table markers.
Recordset LeeEn(Conexion* c, const QString& sql) {
    if (!c) return Lee(sql);
    QString s = sql;
    s.replace(QStringLiteral("@ADMIN_"), QString(), Qt::CaseInsensitive);
    return c->Execute(s);
}

long long Maximo(const Recordset& rs) { return rs.Bof() || EsNulo(rs, QStringLiteral("NRO_ASIENTO")) ? -1 : Entero(rs, QStringLiteral("NRO_ASIENTO")); }

// An entry number is kept in a 32-bit column: one past its end is refused, never wrapped round.
int CabeEnColumna(long long numero, int mes, long long periodo, const QString& registro) {
    if (numero >= 1 && numero <= std::numeric_limits<int>::max()) return static_cast<int>(numero);
    throw ExcepcionBD(ErrorPropio(errbd::kErrorComando,
                                  QStringLiteral("El próximo número de asiento del mes %1 del ejercicio %2 (registro \"%3\") sería el %4, "
                                                 "que no cabe en la numeración de asientos: no se graba el asiento.")
                                      .arg(mes)
                                      .arg(periodo)
                                      .arg(registro.trimmed())
                                      .arg(numero)));
}

// The Part's steps, one function shared by the routine and the save's context; `avanza`
// receives the candidate after each step so an aborted run keeps what it reached.
int Proximo(Conexion* c, int mes, long long periodo, const QString& registro, int* avanza) {
    const QString donde = QStringLiteral(" WITH(NOLOCK) WHERE MES_OPERATIVO = ") + QString::number(mes) +
                          FiltroRegistro(registro.trimmed(), periodo);
    // Past the column's end there is no number to keep: 0, never one below a claim.
    const auto reciente = [&](long long n) {
        if (avanza) *avanza = n <= std::numeric_limits<int>::max() ? static_cast<int>(n) : 0;
    };
    const long long maxAsientos =
        Maximo(LeeEn(c, QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS") + donde));
    long long candidato = maxAsientos < 0 ? 1 : maxAsientos + 1;
    reciente(candidato);
    if (Maximo(LeeEn(c, QStringLiteral("SELECT [NUMERO ASIENTO] AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOSCCOSTO") + donde +
                            QStringLiteral(" AND [NUMERO ASIENTO] = ") + QString::number(candidato))) >= 0) {
        const long long maxCentros =
            Maximo(LeeEn(c, QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOSCCOSTO") + donde));
        if (maxCentros >= 0) candidato = maxCentros + 1;
    }
    reciente(candidato);
    // Numbers claimed by saves, written or not, are never handed out again.
    const long long maxReclamos =
        Maximo(LeeEn(c, QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS_NUMEROS") + donde));
    if (maxReclamos >= candidato) candidato = maxReclamos + 1;
    reciente(candidato);
    return CabeEnColumna(candidato, mes, periodo, registro);
}

}  // namespace

QString ObtieneTCEquivalente(const QString& TC) {
    const QString tc = TC.trimmed();
    QString clave;
    if (EsUno(tc, {"FCC", "FPC", "FP", "PG", "FC", "NC", "ND", "CB", "CBCT", "TK", "TKFC"})) clave = tc.toUpper();
    else if (EsUno(tc, {"NCC", "LNCC"})) clave = QStringLiteral("NCC");
    else if (EsUno(tc, {"NDC", "LNDC"})) clave = QStringLiteral("NDC");
    else return tc;
    return Cfg(QStringLiteral("EQU_") + clave).trimmed();
}

QString ObtieneTipoRegCont(const QString& TC) {
    QString resultado = QStringLiteral("    ");
    QString subdiario;
    Recordset rs;
    const bool completo = contable::Pasos(QStringLiteral("ObtieneTipoRegCont$"), {
        [&] {
            rs = Lee(QStringLiteral("SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  with(nolock)  WHERE TC = ") +
                     Sql(Utilidades::AjustaLargo(TC.trimmed())));
            return !rs.Bof();
        },
        [&] {
            subdiario = Texto(rs, QStringLiteral("Subdiario"));
            if (!Lee(QStringLiteral("SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = ") + Sql(subdiario)).Bof())
                resultado = subdiario;
            return true;
        },
    });
    return completo ? resultado : QString();
}

int ObtieneProximoNroAsiento(const QVariant& MesOperativo, const QVariant& Periodo, const QString& TipoReg) {
    int candidato = 0;
    const int mes = static_cast<int>(vb::Val(vb::CStr(MesOperativo)));
    const long long periodo = static_cast<long long>(vb::Val(vb::CStr(Periodo)));
    contable::Pasos(QStringLiteral("ObtieneProximoNroAsiento"),
                    {[&] {
                        Proximo(nullptr, mes, periodo, TipoReg, &candidato);
                        return true;
                    }});
    return candidato;
}

bool ExisteAsientoCpte(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra,
                       QString& IdAsiento, const QString& Cuenta, bool SinBloqueo) {
    if (TC.trimmed().compare(u"OC", Qt::CaseInsensitive) == 0) return false;
    QString sql = (SinBloqueo ? QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = ")
                              : QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = ")) +
                  Sql(Utilidades::AjustaLargo(TC, 4)) + QStringLiteral(" AND SUCURSAL = ") + Sql(Sucursal) +
                  QStringLiteral(" AND NUMERO = ") + Sql(Numero) + QStringLiteral(" AND LETRA = ") + Sql(Letra);
    if (!Cuenta.isEmpty()) sql += QStringLiteral(" AND CUENTA = ") + Sql(Cuenta);
    const Recordset rs = Lee(sql);
    if (rs.Bof()) return false;
    IdAsiento = Cuatro(Entero(rs, QStringLiteral("Mes_Operativo"))).right(2) + QStringLiteral(" - ") +
                QStringLiteral("%1").arg(Entero(rs, QStringLiteral("numero asiento")), 6, 10, QLatin1Char('0'));
    return true;
}

int ProximoNroAsientoEn(Conexion* conexion, int MesOperativo, long long Periodo, const QString& TipoReg) {
    return Proximo(conexion, MesOperativo, Periodo, TipoReg, nullptr);
}

ContextoNumeracion::ContextoNumeracion() = default;
ContextoNumeracion::ContextoNumeracion(Conexion& conexion) : conexion_(&conexion) {}

int ContextoNumeracion::TomaNroAsiento(int MesOperativo, long long Periodo, const QString& TipoReg, int Desplazamiento) {
    const QString registro = TipoReg.trimmed();
    long long numero = static_cast<long long>(ProximoNroAsientoEn(conexion_, MesOperativo, Periodo, registro)) + Desplazamiento;
    for (const Tomado& t : tomados_)
        if (t.mes == MesOperativo && t.periodo == Periodo && IgualTexto(t.registro, registro) && t.numero >= numero)
            numero = static_cast<long long>(t.numero) + 1;
    const int tomado = CabeEnColumna(numero, MesOperativo, Periodo, registro);
    tomados_.append({MesOperativo, Periodo, registro, tomado});
    return tomado;
}

QString SentenciaReclamoCpte(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra) {
    return QStringLiteral("INSERT INTO MV_CPTE_NUMEROS (TC,SUCURSAL,NUMERO,LETRA,FECHA_RECLAMO) VALUES (") +
           Sql(Utilidades::AjustaLargo(TC.trimmed(), 4)) + QLatin1Char(',') + Sql(Sucursal) + QLatin1Char(',') + Sql(Numero) +
           QLatin1Char(',') + Sql(Letra) + QStringLiteral(",GETDATE())");
}

long long UltimoNroCpteReclamado(const QString& TC, const QString& Sucursal, const QString& Letra) {
    const QString donde = QStringLiteral(" WHERE TC = ") + Sql(Utilidades::AjustaLargo(TC.trimmed(), 4)) +
                          QStringLiteral(" AND SUCURSAL = ") + Sql(Sucursal) + QStringLiteral(" AND LETRA = ") + Sql(Letra);
    long long mayor = 0;
    for (const char* tabla : {"MV_ASIENTOS", "MV_CPTE_NUMEROS"}) {
        const Recordset rs = Lee(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO FROM ") + QLatin1String(tabla) + donde);
        if (!rs.Bof() && !EsNulo(rs, QStringLiteral("ULTIMO")))
            mayor = std::max(mayor, Texto(rs, QStringLiteral("ULTIMO")).trimmed().toLongLong());
    }
    return mayor;
}

bool NroCpteOcupado(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra) {
    QString id;
    if (ExisteAsientoCpte(TC, Sucursal, Numero, Letra, id, QString(), true)) return true;
    return !Lee(QStringLiteral("SELECT NUMERO FROM MV_CPTE_NUMEROS WHERE TC = ") + Sql(Utilidades::AjustaLargo(TC.trimmed(), 4)) +
                QStringLiteral(" AND SUCURSAL = ") + Sql(Sucursal) + QStringLiteral(" AND NUMERO = ") + Sql(Numero) +
                QStringLiteral(" AND LETRA = ") + Sql(Letra))
                .Bof();
}

void ContextoNumeracion::ReclamaNroCpte(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra) {
    const QString s = SentenciaReclamoCpte(TC, Sucursal, Numero, Letra);
    if (!documentos_.contains(s)) documentos_ << s;
}

QStringList ContextoNumeracion::SentenciasReclamo() const {
    QStringList r;
    for (const Tomado& t : tomados_)
        r << QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO,PERIODO,TIPO_REG,[NUMERO ASIENTO],FECHA_RECLAMO) VALUES (") +
                 QString::number(t.mes) + QLatin1Char(',') + QString::number(t.periodo) + QLatin1Char(',') + Sql(t.registro) +
                 QLatin1Char(',') + QString::number(t.numero) + QStringLiteral(",GETDATE())");
    return r + documentos_;
}

std::optional<ErrorBD> GrabaConNumeracion(Conexion& conexion, const std::function<QStringList(ContextoNumeracion&)>& arma,
                                          int intentos) {
    std::optional<ErrorBD> ultimo;
    for (int i = 0; i < intentos; ++i) {
        ContextoNumeracion contexto(conexion);
        try {
            const QStringList propias = arma(contexto);
            GuardaTransaccion guarda(conexion);
            for (const QString& s : contexto.SentenciasReclamo() + propias)
                if (!s.trimmed().isEmpty()) conexion.Execute(s);
            guarda.Confirma();
            return std::nullopt;
        } catch (const ExcepcionBD& e) {
            ultimo = e.error;
            if (e.error.NativeError != errbd::kClaveDuplicada) break;
        }
    }
    return ultimo;
}

bool GrabaConNumeracion(const std::function<QStringList(ContextoNumeracion&)>& arma, long long& errorNativo, int intentos) {
    for (int i = 0; i < intentos; ++i) {
        ContextoNumeracion contexto;
        QStringList lote;
        try {
            const QStringList propias = arma(contexto);
            lote = contexto.SentenciasReclamo() + propias;
        } catch (const ExcepcionBD& e) {
            errorNativo = e.error.NativeError;
            return false;
        }
        bool fallo = false;
        errorNativo = 0;
        // A duplicate is settled here by a new try, so it is not shown.
        const bool ultimo = i + 1 == intentos;
        GActualizarDatoScript(lote, fallo, errorNativo, !ultimo);
        if (!fallo) return true;
        if (errorNativo != errbd::kClaveDuplicada) return false;
    }
    return false;
}
