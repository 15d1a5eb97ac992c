#pragma once
// The desk itself on a database the creation command made (RolesEnServidor), logged in as one
// of the demo company's users with that user's own login: the program's roads tried where the
// server holds the user to their rights.
#include <QDateTime>
#include <QLocale>
#include <memory>

#include "access/DB_Dll.h"
#include "access/RolesEnServidor.h"
#include "access/Sesion.h"
#include "montaje/Montaje.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"

class EscritorioEnServidor : public RolesEnServidor {
protected:
    static constexpr const char* kClaveCajero = "Vendedor Ñ 2";
    static constexpr const char* kClaveSupervisor = "Jefe-9";

    void SetUp() override {
        RolesEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CreaDemo();
    }
    void TearDown() override {
        if (abierto_) {
            ReiniciaEstadoPrograma();
            gUsuarioLogeado.clear();
        }
        guion.reset();
        RolesEnServidor::TearDown();
    }
    // The program started on the database as `usuario`, its modal boxes scripted.
    void AbreEscritorio(const QString& usuario, const QString& clave) {
        vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
        identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorMain"));
        identidad::FijaNombreEquipo(QStringLiteral("CAJA01"));
        // The script in force is the last one made: the one before goes first.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        MontaPrograma();
        ReiniciaEstadoPrograma();
        abierto_ = true;
        vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
        DB_Dll& d = gDB();
        d.gServidor = QStringLiteral("pg:") + hostPuerto;
        d.gDbName = base;
        d.gUsuario = usuario;
        d.gUserPassWord = clave;
        d.gLoginPorUsuario = true;
        d.OpenServerADODB(false, 3, QString(), false, true);
        ASSERT_TRUE(d.gOpenFlag);
        gUsuarioLogeado = usuario;
    }
    // Statements run as the server's administrator (the fixture's rows).
    void Admin(const QStringList& sentencias) {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        for (const QString& sql : sentencias) ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    int Cuenta(const QString& sql) { return ValorAdmin(sql, base).toInt(); }
    // One value of the database as text, as the server writes it.
    QString Texto(const QString& sql) { return ValorAdmin(sql, base).toString(); }

    // The entry the desk posts with the new document `tc` `id` its transaction has written (an
    // invoice, a ticket, a note): the next entry number of December 2026 claimed, the document's
    // account for its total and the sales account on the other side.
    static QStringList Asienta(const QString& tc, const QString& id) {
        const QString donde = QStringLiteral("MES_OPERATIVO = 12 AND PERIODO = 2026 AND coalesce(TIPO_REG, '') = ''");
        return {QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\", FECHA_RECLAMO) "
                               "SELECT 12, 2026, '', greatest((SELECT coalesce(max(\"numero asiento\"), 0) FROM MV_ASIENTOS WHERE %1), "
                               "(SELECT coalesce(max(\"numero asiento\"), 0) FROM MV_ASIENTOS_NUMEROS WHERE %1)) + 1, localtimestamp")
                    .arg(donde),
                QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, "
                               "\"debe-haber\", IMPORTE) SELECT c.TC, substr(c.IDCOMPROBANTE, 1, 4), substr(c.IDCOMPROBANTE, 5, 8), "
                               "substr(c.IDCOMPROBANTE, 13, 1), x.cuenta, 12, 2026, (SELECT max(\"numero asiento\") FROM MV_ASIENTOS_NUMEROS WHERE %1), "
                               "x.secuencia, x.lado, c.IMPORTE FROM V_MV_CPTE c "
                               "CROSS JOIN LATERAL (VALUES (1, c.CUENTA::text, 'D'), (2, '4.1.01', 'H')) x(secuencia, cuenta, lado) "
                               "WHERE c.TC = '%2' AND c.IDCOMPROBANTE = '%3' AND coalesce(c.IDCOMPLEMENTO, 0) = 0")
                    .arg(donde, tc, id)};
    }

    struct Transaccion {
        QStringList sentencias;
        bool rechazada;
        // Refused at the commit, every statement taken before it.
        bool alConfirmar = false;
    };
    // The statements of each case run as `c` in one transaction: refused by the server for want
    // of rights (42501, at a statement or at the commit) and undone, or taken whole.
    void CompruebaTransacciones(Conexion& c, const std::vector<Transaccion>& casos) {
        for (const Transaccion& t : casos) {
            bool enConfirmacion = false;
            const QString codigo = RechazoTransaccion(c, t.sentencias, &enConfirmacion);
            if (t.rechazada) EXPECT_EQ(codigo.toStdString(), "42501") << t.sentencias.join(QStringLiteral("; ")).toStdString();
            else EXPECT_TRUE(codigo.isEmpty()) << t.sentencias.join(QStringLiteral("; ")).toStdString() << ": " << codigo.toStdString();
            if (t.alConfirmar) EXPECT_TRUE(enConfirmacion) << t.sentencias.join(QStringLiteral("; ")).toStdString();
        }
    }
    // The server's error code of the refused transaction (empty when it committed); with
    // `enConfirmacion`, whether the refusal came at the commit.
    static QString RechazoTransaccion(Conexion& c, const QStringList& sentencias, bool* enConfirmacion = nullptr) {
        QSqlQuery q(c.bd());
        const auto codigo = [&q] {
            return q.lastError().nativeErrorCode().isEmpty() ? QStringLiteral("?") : q.lastError().nativeErrorCode();
        };
        if (enConfirmacion) *enConfirmacion = false;
        if (!q.exec(QStringLiteral("BEGIN"))) return codigo();
        for (const QString& sql : sentencias) {
            if (q.exec(sql)) continue;
            const QString r = codigo();
            QSqlQuery(c.bd()).exec(QStringLiteral("ROLLBACK"));
            return r;
        }
        if (q.exec(QStringLiteral("COMMIT"))) return QString();
        if (enConfirmacion) *enConfirmacion = true;
        return codigo();
    }

    std::unique_ptr<dlg::Guion> guion;

private:
    bool abierto_ = false;
};
