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
    // An article's price on a line as the desk prices it, in SQL: its list price (the highest of
    // its rows, so that no maximum discount bears on the line).
    static QString PrecioDeLista(const QString& articulo) {
        return QStringLiteral("(SELECT max(p) FROM (SELECT PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1' UNION ALL "
                              "SELECT PRECIO1 FROM V_MA_PRECIOS WHERE IDARTICULO = '%1') x(p))")
            .arg(articulo);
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
