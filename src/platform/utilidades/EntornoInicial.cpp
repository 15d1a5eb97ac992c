#include "platform/utilidades/EntornoInicial.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <string.h>

extern char** environ;

namespace entorno {

namespace {

// Where the kernel keeps the text it shows as the environment: the fields env_start and
// env_end (50 and 51) of /proc/self/stat, counted after the program name in parentheses,
// which may hold blanks and parentheses of its own.
bool BloqueInicial(std::uintptr_t& inicio, std::uintptr_t& fin) {
    QFile f(QStringLiteral("/proc/self/stat"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray estado = f.readAll();
    const qsizetype cierre = estado.lastIndexOf(')');
    if (cierre < 0) return false;
    const QList<QByteArray> campos = estado.mid(cierre + 2).trimmed().split(' ');
    // The first field after the name is the third.
    constexpr int kPrimero = 3, kInicio = 50, kFin = 51;
    if (campos.size() <= kFin - kPrimero) return false;
    bool ok1 = false, ok2 = false;
    inicio = static_cast<std::uintptr_t>(campos[kInicio - kPrimero].toULongLong(&ok1));
    fin = static_cast<std::uintptr_t>(campos[kFin - kPrimero].toULongLong(&ok2));
    return ok1 && ok2 && inicio > 0 && inicio < fin;
}

}  // namespace

bool SacaDelBloqueInicial(const char* nombre) {
    std::uintptr_t inicio = 0, fin = 0;
    if (!BloqueInicial(inicio, fin)) return false;
    const size_t largo = std::strlen(nombre);
    // The copies in the block: a process may be started with a name twice.
    QList<char*> copias;
    for (char** e = environ; e && *e; ++e) {
        const auto lugar = reinterpret_cast<std::uintptr_t>(*e);
        if (lugar >= inicio && lugar < fin && std::strncmp(*e, nombre, largo) == 0 && (*e)[largo] == '=') copias.append(*e);
    }
    if (copias.isEmpty()) return true;
    const bool tenia = qEnvironmentVariableIsSet(nombre);
    QByteArray valor = qgetenv(nombre);
    // Out of the environment first: nothing points at the text once it is cleared.
    qunsetenv(nombre);
    for (char* copia : copias) explicit_bzero(copia, std::strlen(copia));
    if (tenia) qputenv(nombre, valor);
    valor.fill('\0');
    return true;
}

}  // namespace entorno
