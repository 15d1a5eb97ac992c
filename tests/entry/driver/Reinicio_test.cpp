// The restart started as a real detached process: the new program reads the password from the
// pipe it inherited, and neither its arguments nor its environment hold it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "entry/driver/Reinicio.h"
#include "platform/utilidades/Identidad.h"

namespace {

TEST(Reinicio, LaClaveViajaPorUnTuboNoPorElEntorno) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString canal = dir.filePath(QStringLiteral("salida"));
    ASSERT_EQ(mkfifo(QFile::encodeName(canal).constData(), 0600), 0);
    // The "program": writes what the pipe holds, then its arguments and environment, to the fifo.
    const QString programa = dir.filePath(QStringLiteral("ZelquorMain"));
    QFile guion(programa);
    ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
    guion.write("#!/bin/sh\n"
                "{ printf 'clave=%s\\n' \"$(cat /dev/fd/$ZELQUOR_CLAVE_FD)\"; echo \"$@\"; env; } > \"$(dirname \"$0\")/salida\"\n");
    guion.close();
    ASSERT_TRUE(guion.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    identidad::FijaCarpetaPrograma(dir.path());
    identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorMain"));

    const int lectura = open(QFile::encodeName(canal).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(lectura, 0);
    const bool iniciado = ReiniciaPrograma(QStringLiteral("; @server=srv; @Password=s3creta!; @Caja=2;"));
    identidad::FijaCarpetaPrograma(QString());
    identidad::FijaNombreArchivoPrograma(QString());
    ASSERT_TRUE(iniciado);

    // Read until the child closes its end; the long limit only guards a child that never runs.
    QByteArray salida;
    for (;;) {
        pollfd p{lectura, POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0) break;
        char trozo[4096];
        const ssize_t n = read(lectura, trozo, sizeof trozo);
        if (n <= 0) break;  // end of file: the child has written and closed
        salida.append(trozo, n);
    }
    close(lectura);
    const QList<QByteArray> lineas = salida.split('\n');
    ASSERT_GE(lineas.size(), 2) << salida.constData();
    EXPECT_EQ(lineas[0], QByteArray("clave=s3creta!"));
    EXPECT_EQ(lineas[1], QByteArray("@server=srv; @Caja=2;"));
    EXPECT_EQ(salida.count("s3creta!"), 1) << salida.constData();  // nowhere but the pipe's line
}

}  // namespace
