#pragma once
// A database made by the creation command on the test server, with the demo company's users
// as the server knows them (DEMO administrator, SUPERVISOR supervisor, VENDEDOR1 clerk), each
// with a login of its own: what the server lets each group do is tried through these logins.
#include <QBuffer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "access/BaseServidor.h"
#include "access/Conexion.h"
#include "access/ErrorBD.h"
#include "common/AsientoPropuesto.h"
#include "common/BaseDePrueba.h"
#include "common/PlantillaPostgres.h"
#include "common/RanuraCajero.h"
#include "platform/utilidades/Identidad.h"

struct Corrida {
    int codigo = -1;
    QString salida;
    QString errores;
};

inline Corrida CreaPg(const QStringList& argumentos, const QByteArray& entrada = {}) {
    Corrida r;
    QString salida, errores;
    QTextStream s(&salida), e(&errores);
    QByteArray datos = entrada;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::ReadOnly);
    r.codigo = CreaBaseDesdeArgumentos(argumentos, s, e, buffer);
    s.flush();
    e.flush();
    r.salida = salida;
    r.errores = errores;
    return r;
}

// A database made by the command on the test server, removed with its roles afterwards.
class RolesEnServidor : public ::testing::Test {
protected:
    void SetUp() override {
        if (!BaseDePrueba::EnPostgres() || qEnvironmentVariableIsEmpty("ZELQUOR_PG"))
            GTEST_SKIP() << "sólo con ZELQUOR_MOTOR=postgres y ZELQUOR_PG";
        ASSERT_TRUE(datos.isValid());
        identidad::FijaCarpetaDatos(datos.path());
        servidor = BaseDePrueba::ServidorPostgres();
        base = QStringLiteral("ZQ_") + QUuid::createUuid().toString(QUuid::Id128).left(10).toUpper();
        hostPuerto = servidor.servidor + QStringLiteral(":%1").arg(servidor.puerto);
    }
    void TearDown() override {
        if (base.isEmpty()) return;
        identidad::FijaCarpetaDatos(QString());
        if (ranura_) {
            // The company's slot back, for the next test to copy.
            try {
                DevuelveRanuraEmpresa(*ranura_, base);
            } catch (const ExcepcionBD& e) {
                ADD_FAILURE() << e.error.Description.toStdString();
            }
            ranura_.reset();
            return;
        }
        // Every role of this test's database, whatever the test left.
        BorraEmpresaPostgres(servidor, base);
    }
    void AbreAdmin(Conexion& c, const QString& enBase = QStringLiteral("postgres")) {
        ParametrosConexion p = servidor;
        p.base = enBase;
        c.Open(p);
    }
    QVariant ValorAdmin(const QString& sql, const QString& enBase = QStringLiteral("postgres")) {
        Conexion c;
        AbreAdmin(c, enBase);
        QSqlQuery q(c.bd());
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    // A desk user's login on the database.
    ParametrosConexion Login(const QString& usuario, const QString& clave) const {
        ParametrosConexion p = servidor;
        p.usuario = RolDeUsuario(base, usuario);
        p.clave = ClaveRolDeUsuario(clave);
        p.base = base;
        return p;
    }
    // The demo company with its three users: DEMO administrator, SUPERVISOR supervisor, VENDEDOR1 clerk.
    // Made by the command once for a slot of the server's and copied for each test after (the
    // command takes seconds of the server's time); `base` becomes the slot's name.
    void CreaDemo() {
        ranura_ = std::make_unique<Conexion>();
        AbreAdmin(*ranura_);
        EmpresaEnRanura r;
        try {
            r = TomaRanuraEmpresa(*ranura_, [this](const QString& nombre) {
                const Corrida c = CreaPg({hostPuerto, nombre, QStringLiteral("--demo"), QStringLiteral("--usuario"), servidor.usuario,
                                          QStringLiteral("--supervisores"), QStringLiteral("supervisor"), QStringLiteral("--claves"),
                                          QStringLiteral("-")},
                                         QByteArray("clave-rol=Dueño secreto 1\nusuario DEMO=demo\nusuario vendedor1=Vendedor Ñ 2\n"
                                                    "usuario SUPERVISOR=Jefe-9\n"));
                if (c.codigo != 0) throw ExcepcionBD(ErrorPropio(errbd::kFallaGeneral, c.errores));
                return c.salida;
            });
        } catch (const ExcepcionBD& e) {
            ranura_.reset();
            FAIL() << e.error.Description.toStdString();
        }
        if (r.base.isEmpty()) {
            ranura_.reset();
            FAIL() << "ninguna ranura de empresa libre en el servidor";
        }
        base = r.base;
        salida = r.informe;
    }
    struct Caso {
        const char* sql;  // "%1" stands for the database's name
        bool rechazada;
    };
    // Each statement run as `c`: refused by the server for want of rights (42501), or taken.
    void Comprueba(Conexion& c, const std::vector<Caso>& casos) {
        for (const Caso& k : casos) {
            const QString codigo = Rechazo(c, QString::fromUtf8(k.sql).replace(QStringLiteral("%1"), base));
            if (k.rechazada) EXPECT_EQ(codigo, QStringLiteral("42501")) << k.sql;
            else EXPECT_TRUE(codigo.isEmpty()) << k.sql << ": " << codigo.toStdString();
        }
    }
    // The server's error code of a statement run as `c`; empty when it was taken.
    static QString Rechazo(Conexion& c, const QString& sql) {
        QSqlQuery q(c.bd());
        if (q.exec(sql)) return QString();
        return q.lastError().nativeErrorCode().isEmpty() ? QStringLiteral("?") : q.lastError().nativeErrorCode();
    }

    QTemporaryDir datos;
    ParametrosConexion servidor;
    QString base, hostPuerto, salida;

private:
    // The company slot's administrator connection: it holds the slot until the test ends.
    std::unique_ptr<Conexion> ranura_;
};
