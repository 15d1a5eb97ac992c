#pragma once
// A test database with the terminal settings of cash box 1 (token, terminal means, reader T1)
// and the payment provider pointed at a fake one the test starts.
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/ProveedorFalso.h"
#include "payment/terminal/ModPagoPoint.h"
#include "platform/utilidades/Utilidades.h"

inline const QString kToken = QStringLiteral("APP_USR-TOKEN-SECRETO-9876");

class BasePoint : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Ajuste("Point_Token", " " + kToken + " ");
        Ajuste("Point_Medios_Pago", " 1110 , CAJA1 ");
        Ajuste("Point_Lectores_Caja_1", "T1");
        proveedor = std::make_unique<ProveedorFalso>(kToken);
        Apunta(proveedor->Direccion());
    }
    void TearDown() override {
        proveedor.reset();
        BaseDePrueba::TearDown();
    }
    void Ajuste(const QString& clave, const QString& valor, const QString& grupo = QStringLiteral("Mercado_Pago")) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('%1', '%2', '%3')").arg(grupo, clave, valor));
        ReiniciaSesion();  // the settings cache
    }
    void Apunta(const QString& direccion, bool confiable = true) {
        ProveedorPoint p;
        p.direccion = direccion;
        if (confiable) p.certificados = ProveedorFalso::CertificadoConfiable();
        p.esperas = {10000, 10000, 10000, 10000};  // tests of a time-out shorten the one they need
        FijaProveedorPoint(p);
    }
    // Every text a person or a log could see.
    QStringList TextosVisibles() {
        QStringList r = guion->textos();
        for (const auto& m : guion->mostrados()) r << m.titulo;
        QSqlQuery q(db->gCnn().bd());
        for (const char* sql : {"SELECT SYSTEMUSER FROM V_MV_CPTEACCIONES", "SELECT * FROM AUX_ERR"}) {
            q.exec(QString::fromLatin1(sql));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString();
        }
        QFile log(Utilidades::ArchivoLogErrores());
        if (log.open(QIODevice::ReadOnly)) r << QString::fromLatin1(log.readAll());
        return r;
    }
    struct FilaAuditoria {
        QString tc, id, tipo, texto, cuenta;
    };
    QList<FilaAuditoria> Auditoria() {
        QList<FilaAuditoria> r;
        QSqlQuery q(db->gCnn().bd());
        q.exec(QStringLiteral("SELECT TC, IDCOMPROBANTE, TIPO_ACCION, SYSTEMUSER, CUENTA FROM V_MV_CPTEACCIONES ORDER BY ID"));
        while (q.next())
            r.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                      q.value(3).toString(), q.value(4).toString().trimmed()});
        return r;
    }
    std::unique_ptr<ProveedorFalso> proveedor;
};

