#include "TiemposPrueba.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

struct Marca {
    const char* fase;
    double pared;     // ms, at the mark
    double proceso;   // ms of this process, at the mark
    double servidor;  // ms of the server's processes
    // The same two after the server's were read, which is not counted in the next phase.
    double paredDespues;
    double procesoDespues;
};

double Reloj(clockid_t reloj) {
    timespec t{};
    clock_gettime(reloj, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Fields 14-17 of /proc/PID/stat (user, system, and those of its children it waited for), in ms;
// -1 when it is gone.
double CpuDe(const QByteArray& pid, bool conHijos, qint64* padre = nullptr) {
    QFile f(QStringLiteral("/proc/") + QString::fromLatin1(pid) + QStringLiteral("/stat"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray s = f.readAll();
    const qsizetype cierre = s.lastIndexOf(')');
    if (cierre < 0) return -1;
    const QList<QByteArray> c = s.mid(cierre + 2).split(' ');
    // c[0] is field 3 (the state).
    if (c.size() < 15) return -1;
    if (padre) *padre = c[1].toLongLong();
    double ticks = c[11].toDouble() + c[12].toDouble();
    if (conHijos) ticks += c[13].toDouble() + c[14].toDouble();
    return ticks * 1000.0 / sysconf(_SC_CLK_TCK);
}

QByteArray Postmaster() {
    QFile f(qEnvironmentVariable("ZELQUOR_PG_DATA") + QStringLiteral("/postmaster.pid"));
    return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray();
}

// The server's processes: the postmaster with the backends it reaped, and those still running.
double CpuServidor(const QByteArray& postmaster) {
    if (postmaster.isEmpty()) return 0;
    double total = CpuDe(postmaster, true);
    const qint64 pm = postmaster.toLongLong();
    for (const QString& n : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (n.isEmpty() || !n[0].isDigit()) continue;
        qint64 padre = 0;
        const double cpu = CpuDe(n.toLatin1(), false, &padre);
        if (cpu >= 0 && padre == pm) total += cpu;
    }
    return total;
}

struct Registro {
    QString archivo = qEnvironmentVariable("ZELQUOR_TIEMPOS_PRUEBA");
    QByteArray postmaster = archivo.isEmpty() ? QByteArray() : Postmaster();
    QByteArray prueba;
    QList<Marca> marcas;

    void Marca_(const char* fase) {
        Marca m{fase, Reloj(CLOCK_REALTIME), Reloj(CLOCK_PROCESS_CPUTIME_ID), CpuServidor(postmaster), 0, 0};
        m.paredDespues = Reloj(CLOCK_REALTIME);
        m.procesoDespues = Reloj(CLOCK_PROCESS_CPUTIME_ID);
        if (qEnvironmentVariableIsSet("ZELQUOR_TIEMPOS_DEPURA")) fprintf(stderr, "marca %s %.1f\n", fase, m.servidor);
        marcas.append(m);
    }
    ~Registro() {
        if (archivo.isEmpty() || marcas.isEmpty()) return;
        Marca_("fin");
        // The process's start from the system's start, as /proc keeps it (in clock ticks): for a
        // child forked by its loaded program (zq_lanzador), its fork, as its processor time is.
        double inicio = marcas.first().pared;
        {
            QFile f(QStringLiteral("/proc/self/stat")), u(QStringLiteral("/proc/uptime"));
            if (f.open(QIODevice::ReadOnly) && u.open(QIODevice::ReadOnly)) {
                const QByteArray s = f.readAll();
                const QList<QByteArray> c = s.mid(s.lastIndexOf(')') + 2).split(' ');
                const double arranque = c.value(19).toDouble() / sysconf(_SC_CLK_TCK);  // field 22
                const double ahora = u.readAll().split(' ').value(0).toDouble();
                inicio = Reloj(CLOCK_REALTIME) - (ahora - arranque) * 1e3;
            }
        }
        QByteArray linea = prueba.isEmpty() ? QByteArray("-") : prueba;
        linea += ' ' + qgetenv("ZELQUOR_MOTOR") + '/' + qgetenv("ZELQUOR_PG_CAJERO");
        linea += QByteArray(" antes_de_main=") + QByteArray::number(marcas.first().pared - inicio, 'f', 1) + "/" +
                 QByteArray::number(marcas.first().proceso, 'f', 1) + "/0";
        for (qsizetype i = 1; i < marcas.size(); ++i) {
            const Marca& a = marcas[i - 1];
            const Marca& b = marcas[i];
            linea += ' ' + QByteArray(b.fase) + '=' + QByteArray::number(b.pared - a.paredDespues, 'f', 1) + '/' +
                     QByteArray::number(b.proceso - a.procesoDespues, 'f', 1) + '/' + QByteArray::number(b.servidor - a.servidor, 'f', 1);
        }
        linea += '\n';
        const int fd = ::open(QFile::encodeName(archivo).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (fd < 0) return;
        flock(fd, LOCK_EX);
        [[maybe_unused]] const ssize_t n = ::write(fd, linea.constData(), linea.size());
        ::close(fd);
    }
};

Registro& ElRegistro() {
    static Registro r;
    return r;
}

}  // namespace

void MarcaTiempo(const char* fase) {
    Registro& r = ElRegistro();
    if (!r.archivo.isEmpty()) r.Marca_(fase);
}

void NombraPruebaTiempos(const char* nombre) {
    Registro& r = ElRegistro();
    if (!r.archivo.isEmpty()) r.prueba = nombre;
}
