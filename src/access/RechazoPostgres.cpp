#include "access/RechazoPostgres.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace {
// The server's code, asked of it once more.
QString EstadoPreguntado(const QString& cadena, int segundos) {
    const QByteArray info = cadena.toLocal8Bit();
    PGconn* c = PQconnectStart(info.constData());
    if (!c) return {};
    // The server's report reduced to its code, whatever its language.
    PQsetErrorVerbosity(c, PQERRORS_SQLSTATE);
    const QDeadlineTimer limite(std::chrono::seconds(qMax(segundos, 1)));
    PostgresPollingStatusType paso = PGRES_POLLING_WRITING;
    bool atendido = true;
    while (PQstatus(c) != CONNECTION_BAD && paso != PGRES_POLLING_OK && paso != PGRES_POLLING_FAILED) {
        if (paso == PGRES_POLLING_READING || paso == PGRES_POLLING_WRITING) {
            pollfd espera{PQsocket(c), short(paso == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
            const int listo = espera.fd < 0 ? 1 : ::poll(&espera, 1, int(qMax<qint64>(limite.remainingTime(), 0)));
            if (listo < 0 && errno == EINTR && !limite.hasExpired()) continue;
            if (listo <= 0) {
                atendido = false;
                break;
            }
        }
        paso = PQconnectPoll(c);
    }
    QString estado;
    if (atendido && PQstatus(c) == CONNECTION_BAD) {
        // One line per host tried: the last one's is the refusal that stands.
        static const QRegularExpression codigo(QStringLiteral(R"(:  ([0-9A-Z]{5})\s*$)"), QRegularExpression::MultilineOption);
        QRegularExpressionMatchIterator it = codigo.globalMatch(QString::fromLocal8Bit(PQerrorMessage(c)));
        while (it.hasNext()) estado = it.next().captured(1);
    }
    PQfinish(c);
    return estado;
}
}  // namespace

QString EstadoDelRechazo(const QString& texto, const QString& cadena, int segundos) {
    // A login that must give a password and has none: the client library's own text, never
    // translated, and no code from the server.
    if (texto.contains(QString::fromLatin1(PQnoPasswordSupplied).trimmed())) return QStringLiteral("28P01");
    // The client library writes the server's report as its severity, ":" and two blanks, in any
    // language; its own texts never do.
    if (!texto.contains(QLatin1String(":  "))) return {};
    return EstadoPreguntado(cadena, segundos);
}

bool RechazoPorNombreOClave(const QString& sqlstate) {
    // 3D000 no such database; 28000 no such login, or none that may enter there; 28P01 a wrong
    // password (also what a password login of a role that is not there gets).
    return sqlstate == u"3D000" || sqlstate == u"28000" || sqlstate == u"28P01";
}
