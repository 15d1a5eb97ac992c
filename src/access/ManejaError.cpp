#include "access/ManejaError.h"

#include <QDir>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "platform/utilidades/CajaError.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/InfoSistema.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"

int ManejaError(const ErrorPrograma& error, int botones, const QString& rutina) {
    // Not the shared temporary folder: the lines hold statements and data of the user's work.
    const QString ruta = RutaLogErrores();
    return MuestraCajaError(error, botones, rutina, QStringLiteral(" Aviso al operador!!! - 2 "), ruta, false);
}

void ManejaEvento(const QString& rutina, const std::function<void()>& manejador, int botones,
                  const MuestraErrorEvento& muestra) {
    auto muestraError = [&](const ErrorPrograma& error) {
        if (muestra) {
            muestra(error, botones, rutina);
        } else {
            ManejaError(error, botones, rutina);
        }
    };
    try {
        manejador();
    } catch (const vb::ErrorVB& e) {
        muestraError(ErrorPrograma{e.numero, e.descripcion, QString()});
    } catch (const ExcepcionBD& e) {
        muestraError(ErrorDe(e));
    }
}

int TratamientoDeEvento(const ErrorPrograma& error, int botones, const QString& rutina) {
    return gDB().TratamientoErrores(error, botones, rutina);
}

int InformaErrorActualizacion(const ErrorPrograma& error, const QString& campo) {
    const QString crlf = QStringLiteral("\r\n");
    const QString conversion = QStringLiteral("Verifique las siguientes opciones: ") + crlf + crlf +
                               QStringLiteral("1) Ha ingresado letras donde debe ingresar numeros") + crlf + crlf +
                               QStringLiteral("2) Debe ingresar una fecha y el formato es incorrecto") + crlf + crlf +
                               QStringLiteral("En el campo: ") + campo;
    if (error.numero == 3421) {
        dlg::MsgBox(conversion, dlg::vbCritical, QStringLiteral("Error en conversion de datos"));
        return 0;
    }
    QList<ErrorBD>& errores = gDB().gCnn().Errors;
    if (!errores.isEmpty()) {
        const ErrorBD p = errores.first();
        const QString detalle = QStringLiteral("Descripcion del Error: ") + QString::number(p.NativeError) +
                                QStringLiteral(" - ") + p.Description;
        bool tratado = true;
        switch (p.NativeError) {
            case 1010:
                dlg::MsgBox(conversion, dlg::vbCritical, QStringLiteral("Error en conversion de datos "));
                break;
            case 515:
                dlg::MsgBox(detalle, dlg::vbCritical, QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO"));
                break;
            case 2627:
                dlg::MsgBox(detalle + crlf + crlf +
                                QStringLiteral("La grabacion se ha cancelado... Cambie el campo principal e intente grabar nuevamente"),
                            dlg::vbCritical, QStringLiteral("Clave Duplicada"));
                break;
            default:
                tratado = false;
        }
        if (tratado) {
            errores.clear();
            return 0;
        }
    }
    const int r = ManejaError(error, 18, QStringLiteral("Actualizar Datos"));
    return (r == dlg::vbAbort || r == dlg::vbRetry || r == dlg::vbIgnore) ? r : 0;
}

void RegistraErrorAuxErr(const QString& sql, QString& proceso, long long error, const QString& descripcion) {
    if (proceso.isEmpty()) proceso = identidad::NombreArchivoPrograma();
    // Every error of its own is ignored: an error row that cannot be written is skipped.
    try {
        DB_Dll& db = gDB();
        QString consulta = QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) ");
        Recordset rs;
        db.AbrirRecordset(consulta, rs, nullptr, 2, 3);
        if (rs.State() != Recordset::adStateOpen) return;
        rs.AddNew();
        rs.SetCampo(QStringLiteral("Proceso"), proceso);
        rs.SetCampo(QStringLiteral("fecha"), vb::Format(vb::Ahora(), FmtFechaHora()));
        rs.SetCampo(QStringLiteral("Error"), static_cast<int>(error));
        rs.SetCampo(QStringLiteral("Descripcion"), Utilidades::AlineaIzquierda(descripcion, 250));
        rs.SetCampo(QStringLiteral("sql"), sql);
        rs.SetCampo(QStringLiteral("Pc"), InfoSistema::NombreEquipo());
        rs.SetCampo(QStringLiteral("Usuario"), gUsuarioLogeado);
        rs.Update();
        db.CierraRecordset(rs);
    } catch (const ExcepcionBD&) {
    }
}
