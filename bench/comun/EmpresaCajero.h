#pragma once
// A company on the PostgreSQL server of ZELQUOR_PG made as the creation command makes it (its
// owner, its groups with their rights and guards, a login role per demo user), and the program's
// data object logged in to it as the counter clerk VENDEDOR1 with that user's own role: the save
// as a shop's clerk runs it. The group roles carry the database's name, so a copy of it would
// have none: it is made once per program and its rows cleaned by the server's administrator.
#include <QBuffer>
#include <QSqlQuery>
#include <QString>
#include <QTextStream>
#include <QUuid>
#include <memory>

#include "access/BaseServidor.h"
#include "access/ClaveUsuario.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "common/PlantillaPostgres.h"

namespace banco {

class EmpresaCajero {
public:
    static constexpr const char* kUsuario = "VENDEDOR1";
    static constexpr const char* kClave = "vendedor";

    ~EmpresaCajero() { Borra(); }

    // Made on first use; the data object logged in as the clerk.
    bool Abre(QString& error) {
        if (qEnvironmentVariableIsEmpty("ZELQUOR_PG")) {
            error = QStringLiteral("sin ZELQUOR_PG");
            return false;
        }
        if (base_.isEmpty() && !Crea(ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG")), error)) return false;
        if (!Entra(base_)) error = QStringLiteral("el cajero no entró a la base");
        return gDB().gOpenFlag;
    }

    // The data object logged in to the company `base` of the ZELQUOR_PG server as the clerk,
    // with the clerk's own role (a desk process of its own, too).
    static bool Entra(const QString& base) {
        const ParametrosConexion p = ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG"));
        DB_Dll& db = gDB();
        db.gServidor = QStringLiteral("pg:%1:%2").arg(p.servidor).arg(p.puerto);
        db.gDbName = base;
        db.gUsuario = QString::fromLatin1(kUsuario);
        db.gUserPassWord = QString::fromLatin1(kClave);
        db.gLoginPorUsuario = true;
        db.OpenServerADODB(false, 3, QString(), false, false);
        return db.gOpenFlag;
    }

    // The server's administrator on the company, for what no clerk may do (the benchmark's own
    // set-up and the rows a case leaves).
    Conexion& Administrador() {
        if (!admin_) {
            ParametrosConexion p = ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG"));
            p.base = base_;
            admin_ = std::make_unique<Conexion>();
            admin_->Open(p);
        }
        return *admin_;
    }

    const QString& Base() const { return base_; }

    // The database and its roles dropped (end of the program).
    void Borra() {
        if (base_.isEmpty()) return;
        admin_.reset();
        BorraEmpresaPostgres(ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG")), base_);
        base_.clear();
    }

private:
    bool Crea(const ParametrosConexion& p, QString& error) {
        const QString base = QStringLiteral("zq_cajero_") + QUuid::createUuid().toString(QUuid::Id128).left(10);
        QByteArray claves = QByteArrayLiteral("clave-rol=") + QUuid::createUuid().toByteArray(QUuid::Id128) + "\nusuario " + kUsuario + "=" +
                            kClave + "\n";
        QBuffer entrada(&claves);
        entrada.open(QIODevice::ReadOnly);
        QString textoSalida, textoErrores;
        QTextStream salida(&textoSalida), errores(&textoErrores);
        const QString servidor = p.servidor + (p.puerto > 0 ? QStringLiteral(":%1").arg(p.puerto) : QString());
        const int r = CreaBaseDesdeArgumentos({servidor, base, QStringLiteral("--demo"), QStringLiteral("--usuario"), p.usuario,
                                               QStringLiteral("--claves"), QStringLiteral("-")},
                                              salida, errores, entrada);
        if (r != 0) {
            error = QStringLiteral("crea-pg: ") + textoErrores.trimmed();
            return false;
        }
        base_ = base;
        return true;
    }

    QString base_;
    std::unique_ptr<Conexion> admin_;
};

}  // namespace banco
