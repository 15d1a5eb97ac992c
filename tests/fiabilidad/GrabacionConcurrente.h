#pragma once
// Several desks saving documents on one database at the same time, as the save does it: the
// number is the largest under the type and point of sale plus one, the document (header and
// three lines) goes as one batch in one transaction, and a duplicate key (2627) means another
// desk took the number first: roll back, take a new number, save again. Each desk is a thread
// with its own connection. Shared by the reliability tests and the benchmark.
#include <QString>
#include <algorithm>
#include <QStringList>
#include <thread>
#include <vector>

#include "access/Conexion.h"
#include "access/ErrorBD.h"

namespace grabacion {

constexpr int kLineas = 3;

struct ResultadoEscritorio {
    int documentos = 0;
    int renumeraciones = 0;
    QString error;
};

inline QString Comprobante(long long numero) {
    return QStringLiteral("0001%1A").arg(numero, 8, 10, QLatin1Char('0'));
}

// The document's own mark (desk and order), kept in the header and in its lines.
inline QString Marca(int escritorio, int documento) {
    return QStringLiteral("E%1-%2").arg(escritorio).arg(documento);
}

inline long long SiguienteNumero(Conexion& c) {
    Recordset rs = c.Execute(QStringLiteral(
        "SELECT MAX(IDCOMPROBANTE) AS ULTIMO FROM V_MV_CPTE with(nolock) WHERE TC = 'FC' AND LEFT(IDCOMPROBANTE, 4) = '0001'"));
    const long long guardado = rs.Eof() || rs.Campo(0).isNull() ? 1 : rs.Campo(0).toString().mid(4, 8).toLongLong() + 1;
    if (!c.Retenida()) return guardado;
    // On a clerk's login the server takes the numbering row's next number (which it moves), as
    // the desk's own next free number does.
    Recordset fila = c.Execute(QStringLiteral("SELECT MAX(A_ULTIMO_NRO) FROM V_TA_CPTE WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1"));
    return std::max(guardado, fila.Eof() || fila.Campo(0).isNull() ? 1 : fila.Campo(0).toLongLong());
}

// `porServidor`: a clerk's login, whose rows are a proposal until the save's road stores them
// (it refuses a number already taken as the duplicate key it is). `cuenta`: the customer's, none
// where the company names no final consumer's (the desk's eventual customer).
inline QString Lote(int escritorio, int documento, long long numero, bool porServidor = false, const QString& cuenta = QString()) {
    const QString id = Comprobante(numero);
    const QString marca = Marca(escritorio, documento);
    QString lote = QStringLiteral("BEGIN TRANSACTION \r\r");
    lote += QStringLiteral("\rINSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, DOCUMENTONUMERO, FECHA, CUENTA) "
                           "VALUES ('FC', '%1', 0, '%2', '14/12/2026 10:30', %3)")
                .arg(id, marca, cuenta.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(cuenta));
    for (int s = 1; s <= kLineas; ++s)
        lote += QStringLiteral("\rINSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) "
                               "VALUES ('FC', '%1', 0, %2, '%3', 10)")
                    .arg(id)
                    .arg(s)
                    .arg(marca);
    if (porServidor) lote += QStringLiteral("\rSELECT zq_graba_comprobante('FC', '%1')").arg(id);
    return lote + QStringLiteral("\r");
}

inline ResultadoEscritorio Escritorio(const ParametrosConexion& p, int escritorio, int cuantos, const QString& cuenta = QString()) {
    ResultadoEscritorio r;
    Conexion c;
    try {
        c.Open(p);
    } catch (const ExcepcionBD& e) {
        r.error = e.error.Description;
        return r;
    }
    for (int d = 1; d <= cuantos; ++d) {
        for (int intento = 0;; ++intento) {
            if (intento == 10000) {
                r.error = QStringLiteral("sin número libre tras %1 intentos").arg(intento);
                return r;
            }
            try {
                const long long numero = SiguienteNumero(c);
                c.Execute(Lote(escritorio, d, numero, c.Retenida(), cuenta));
                c.Execute(QStringLiteral("COMMIT TRANSACTION"));
                ++r.documentos;
                break;
            } catch (const ExcepcionBD& e) {
                if (c.NivelTransaccion() > 0) {
                    try {
                        c.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
                    } catch (const ExcepcionBD&) {
                    }
                }
                if (e.error.NativeError != errbd::kClaveDuplicada) {
                    r.error = QString::number(e.error.NativeError) + QStringLiteral(": ") + e.error.Description;
                    return r;
                }
                ++r.renumeraciones;
            }
        }
    }
    return r;
}

// `escritorios` desks at once, each saving `cuantos` documents.
inline std::vector<ResultadoEscritorio> GrabaEnParalelo(const ParametrosConexion& p, int escritorios, int cuantos) {
    std::vector<ResultadoEscritorio> resultados(escritorios);
    std::vector<std::thread> hilos;
    for (int e = 0; e < escritorios; ++e)
        hilos.emplace_back([&, e] { resultados[e] = Escritorio(p, e + 1, cuantos); });
    for (auto& h : hilos) h.join();
    return resultados;
}

}  // namespace grabacion
