#pragma once
// The card terminal of the desk's cash box against the fake provider on 127.0.0.1: its settings,
// the terminal's payment means "MP", and the provider approving the first charge with `pago`.
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/ProveedorFalso.h"
#include "payment/terminal/ModPagoPoint.h"
#include "payment/terminal/frmPagoPoint.h"
#include "platform/dialogos/Dialogos.h"

inline std::unique_ptr<ProveedorFalso> TerminalDePrueba(const std::function<void(const QString&)>& ejecuta,
                                                        const QString& token, const QString& pago, const QString& tipo) {
    for (const auto& [clave, valor] : {std::pair<QString, QString>{"Point_Token", token},
                                       {"Point_Medios_Pago", "MP"},
                                       {"Point_Lectores_Caja_" + gCaja.trimmed(), "T1"}}) {
        ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('Mercado_Pago', '%1', '%2')")
                    .arg(clave, valor));
    }
    ReiniciaConfiguracion();
    ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TIPOVISTA, TITULO, DADA_DE_BAJA, "
                           "MEDIODEPAGO, MONEDA, NOPIDEDATOSTARJETA) VALUES ('1.1.04.08', 'MP', 'MERCADO PAGO POINT', NULL, 0, "
                           "0, 'TJ', '   1', 1)"));
    auto proveedor = std::make_unique<ProveedorFalso>(token);
    proveedor->estadosNuevas = {{"processed", QJsonObject{{"id", pago}, {"status", "processed"},
                                                          {"payment_method", QJsonObject{{"type", tipo}}}}}};
    ProveedorPoint p;
    p.direccion = proveedor->Direccion();
    p.certificados = ProveedorFalso::CertificadoConfiable();
    p.esperas = {10000, 10000, 10000, 10000};
    FijaProveedorPoint(p);
    return proveedor;
}

// The charge dialog as the terminal approves: the one reader starts it, the first poll ends it.
inline dlg::Guion::AccionModal TerminalAprueba() {
    return [](QDialog& d) {
        auto& p = static_cast<frmPagoPoint&>(d);
        p.Form_Activate();
        p.tmrEstado_Timer();
        return p.result();
    };
}
