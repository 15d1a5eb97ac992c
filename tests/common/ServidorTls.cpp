/*
 * Gives a running PostgreSQL server a self-signed certificate, turns TLS on through its own
 * settings and takes both back afterwards. Enciende makes the certificates, takes a file lock,
 * copies one pair into the server's folder, sends the settings through Admin and waits in
 * EsperaSsl until a new session sees them. Apaga goes the other way: settings first, then the
 * wait, then the files. The destructor runs Apaga before it lets go of the lock, so the next
 * holder does not start in the middle of the reset. BaseConTls checks Falta before Enciende, which
 * relies on the openssl program and the folder it looks for.
 */
#include "common/ServidorTls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

QString ServidorTls::Falta() {
    if (qEnvironmentVariableIsEmpty("ZELQUOR_PG")) return QStringLiteral("sin servidor (ZELQUOR_PG)");
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        return QStringLiteral("openssl no está instalado: no hay con qué hacer un certificado");
    const QString datos = qEnvironmentVariable("ZELQUOR_PG_DATA");
    // The folder must be writable because Enciende copies the certificate and key into it.
    if (datos.isEmpty() || !QFileInfo(datos).isWritable())
        return QStringLiteral("la carpeta del servidor (ZELQUOR_PG_DATA) no está a mano para darle un certificado");
    return {};
}

bool ServidorTls::Enciende(const ParametrosConexion& servidor) {
    servidor_ = servidor;
    openssl_ = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    datosServidor_ = qEnvironmentVariable("ZELQUOR_PG_DATA");
    // Both pairs are made before the lock is taken, so other processes do not wait for key
    // generation. Only "servidor" is copied to the server; "otra" stays in the temporary folder.
    if (!dir_.isValid() || !Certificado(QStringLiteral("servidor")) || !Certificado(QStringLiteral("otra"))) {
        ADD_FAILURE() << "no se pudieron hacer los certificados";
        return false;
    }
    // Held until the object goes: another test's TLS is not turned off under this one. Beside the
    // server's folder, which every test process shares (each has a temporary folder of its own).
    const QString cerrojo =
        QFileInfo(datosServidor_).absoluteDir().filePath(QStringLiteral("zelquor-tls-%1.lock").arg(servidor_.puerto));
    // The name carries the port, so servers on different ports do not block each other. O_CLOEXEC
    // matters because a child that inherited the descriptor would keep the flock alive after this
    // object closes it. The flock call waits until the present holder lets go.
    cerrojo_ = ::open(QFile::encodeName(cerrojo).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (cerrojo_ < 0 || ::flock(cerrojo_, LOCK_EX) != 0) {
        ADD_FAILURE() << "no se pudo tomar " << cerrojo.toStdString();
        return false;
    }
    nombre_ = QStringLiteral("zq_tls_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    struct stat carpeta {};
    if (stat(QFile::encodeName(datosServidor_).constData(), &carpeta) != 0) return false;
    for (const char* ext : {".crt", ".key"}) {
        const QString destino = datosServidor_ + u'/' + nombre_ + QLatin1String(ext);
        const QByteArray nativo = QFile::encodeName(destino);
        // The conditions run in order: copy, mode, owner. PostgreSQL refuses a private key that
        // others can read, hence 0600. The owner is changed only as root; otherwise the files stay
        // with the user running the test.
        if (!QFile::copy(dir_.filePath(QStringLiteral("servidor") + QLatin1String(ext)), destino) || chmod(nativo.constData(), 0600) != 0 ||
            // The server runs as the owner of its folder and reads only keys of its own.
            (geteuid() == 0 && chown(nativo.constData(), carpeta.st_uid, carpeta.st_gid) != 0)) {
            ADD_FAILURE() << "no se pudo dar el certificado al servidor en " << destino.toStdString();
            return false;
        }
    }
    // The bare file names are resolved against the server's data folder. ALTER SYSTEM only stores
    // the values; the reload at the end makes the server read them together.
    Admin({QStringLiteral("ALTER SYSTEM SET ssl_cert_file = '%1.crt'").arg(nombre_),
           QStringLiteral("ALTER SYSTEM SET ssl_key_file = '%1.key'").arg(nombre_), QStringLiteral("ALTER SYSTEM SET ssl = on"),
           QStringLiteral("SELECT pg_reload_conf()")});
    // Set before the wait, so that Apaga still resets the settings when the server never reports
    // TLS on.
    configurado_ = true;
    if (!EsperaSsl(true)) {
        ADD_FAILURE() << "el servidor no activó TLS (¿su registro dice por qué?)";
        return false;
    }
    return true;
}

bool ServidorTls::Apaga() {
    // Makes a second call harmless, such as the destructor's after an explicit one, or one after
    // an Enciende that failed before changing settings.
    if (!configurado_) return true;
    Admin({QStringLiteral("ALTER SYSTEM RESET ssl"), QStringLiteral("ALTER SYSTEM RESET ssl_cert_file"),
           QStringLiteral("ALTER SYSTEM RESET ssl_key_file"), QStringLiteral("SELECT pg_reload_conf()")});
    configurado_ = false;
    if (!EsperaSsl(false)) return false;
    // The files go once the server no longer reads them.
    for (const char* ext : {".crt", ".key"}) QFile::remove(datosServidor_ + u'/' + nombre_ + QLatin1String(ext));
    return true;
}

ServidorTls::~ServidorTls() {
    Apaga();
    if (cerrojo_ >= 0) ::close(cerrojo_);
}

bool ServidorTls::Certificado(const QString& nombreArchivo) const {
    QProcess p;
    // -nodes leaves the key without a passphrase, which the server could not type in on a reload.
    // The IP entry in subjectAltName lets a client that checks the host accept 127.0.0.1.
    p.start(openssl_, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                       QStringLiteral("-keyout"), dir_.filePath(nombreArchivo + QStringLiteral(".key")), QStringLiteral("-out"),
                       dir_.filePath(nombreArchivo + QStringLiteral(".crt"))});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The server takes a new configuration on its own: a new session tells when it has.
bool ServidorTls::EsperaSsl(bool encendido) const {
    // 400 rounds with 25 ms of sleep give the server at least 10 seconds. A query that fails just
    // counts as "not yet".
    for (int i = 0; i < 400; ++i) {
        Conexion c;
        ParametrosConexion p = servidor_;
        p.base = QStringLiteral("postgres");
        c.Open(p);
        QSqlQuery q(c.bd());
        if (q.exec(QStringLiteral("SHOW ssl")) && q.next() && (q.value(0).toString() == u"on") == encendido) return true;
        QThread::msleep(25);
    }
    return false;
}

void ServidorTls::Admin(const QStringList& sentencias) const {
    Conexion c;
    ParametrosConexion p = servidor_;
    p.base = QStringLiteral("postgres");
    c.Open(p);
    for (const QString& sql : sentencias) {
        // One statement per call: ALTER SYSTEM cannot run inside a transaction block, which
        // several statements sent as one string would form. A failure is recorded and the
        // remaining statements still run.
        QSqlQuery q(c.bd());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
}

void BaseConTls::SetUp() {
    if (!EnPostgres()) GTEST_SKIP() << "sólo con ZELQUOR_MOTOR=postgres";
    if (const QString falta = ServidorTls::Falta(); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    BaseDePrueba::SetUp();
    // A skip or fatal failure in the base's SetUp returns only from that function, so it has to be
    // asked for here before touching the server.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(tls.Enciende(ServidorPostgres()));
}
