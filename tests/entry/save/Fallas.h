#pragma once
// Failures injected into the save's transaction: a constraint, a duplicate key or the
// connection lost at the n-th statement after BEGIN, or the connection lost at its COMMIT.
#include <QSqlQuery>
#include <memory>

#include "access/Conexion.h"
#include "access/ErrorBD.h"
#include "common/BaseDePrueba.h"
#include "entry/save/Documento.h"

namespace prueba_grabacion {

enum class Falla { Restriccion, Duplicado, Perdida };

class BaseFallas : public BaseDePrueba {
protected:
    BaseFallas() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ListaAlPrecio(ArticulosDemo(), kPrecioDemo);
        CuentaDeCliente(kCuentaPrueba);
    }
    void TearDown() override {
        Conexion::FijaGancho({});
        BaseDePrueba::TearDown();
    }

    // The server ends the desk's session (SQLite: its handle is closed under it).
    void CortaConexion() {
        if (!EnPostgres()) {
            db->gCnn().bd().close();
            return;
        }
        QSqlQuery pid(db->gCnn().bd());
        pid.exec(QStringLiteral("SELECT pg_backend_pid()"));
        pid.next();
        const int numero = pid.value(0).toInt();
        if (!admin_) {
            admin_ = std::make_unique<Conexion>();
            ParametrosConexion p = ServidorPostgres();
            p.base = QStringLiteral("postgres");
            admin_->Open(p);
        }
        QSqlQuery q(admin_->bd());
        q.exec(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(numero));
    }

    // Injects the failure at the `objetivo`-th statement of the save's transaction (0: none);
    // `enCommit` cuts the connection just before its COMMIT; with `confirmado` the work is
    // committed first, so only the answer is lost. Counts the statements seen in contados_.
    void Inyecta(Falla falla, int objetivo, bool enCommit, bool confirmado = false) {
        contados_ = 0;
        // A transaction the last cut ended with no ROLLBACK seen must not count this save's
        // statements before its own BEGIN.
        activo_ = false;
        Conexion::FijaGancho([this, falla, objetivo, enCommit, confirmado](const Conexion::Sentencia& s) {
            if (dentro_) return;
            const QString e = s.ejecutada.trimmed().toUpper();
            if (e.startsWith(QLatin1String("BEGIN"))) {
                activo_ = true;
                contados_ = 0;
                return;
            }
            if (e == u"ROLLBACK") {
                activo_ = false;
                return;
            }
            if (e == u"COMMIT") {
                if (activo_ && enCommit) {
                    dentro_ = true;
                    if (confirmado) QSqlQuery(db->gCnn().bd()).exec(QStringLiteral("COMMIT"));
                    CortaConexion();
                    dentro_ = false;
                }
                activo_ = false;
                return;
            }
            if (!activo_) return;
            if (++contados_ != objetivo) return;
            switch (falla) {
                case Falla::Restriccion:
                    throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad,
                                                  QStringLiteral("Conflicto con la restricción CHECK"), 547));
                case Falla::Duplicado:
                    throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad,
                                                  QStringLiteral("Infracción de la restricción UNIQUE KEY"), 2627));
                case Falla::Perdida:
                    dentro_ = true;
                    CortaConexion();
                    dentro_ = false;
                    return;
            }
        });
    }

    int contados_ = 0;
    bool activo_ = false;
    bool dentro_ = false;
    std::unique_ptr<Conexion> admin_;
};

}  // namespace prueba_grabacion
