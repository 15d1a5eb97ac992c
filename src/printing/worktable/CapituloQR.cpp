// QR data and pictures of a document's report: one AUX_MV_CPTEQR row per document and print
// user, with the tax authority's QR, its picture and the company logo.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QVariantList>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "access/Sesion.h"
#include "platform/qr/PyQR.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "printing/worktable/Capitulos.h"
#include "routines/ModFormatos.h"
#include "routines/ModTablas.h"
#include "taxauthority/CodigosAfip.h"
#include "ui/ModListas.h"

namespace impresion {

namespace {

const QString kInicioARCA = QStringLiteral("01/12/2024");

QDateTime FechaDocumento(const Recordset& fila) {
    const QVariant v = fila.Campo(QStringLiteral("fecha"));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return vb::CDate(fila.Texto(QStringLiteral("fecha")));
}

// The currency as the authorisation request names it.
QString MonedaAfip(const QString& codigo) {
    if (codigo == QLatin1String("1")) return QStringLiteral("PES");
    if (codigo == QLatin1String("3")) return QStringLiteral("060");
    return QStringLiteral("DOL");
}

// The rate of the currency in the day's newest rate row, as AS400 digits; 1 without one.
QVariant Cotizacion(const QString& codigo, const QDate& dia) {
    const QString desde = gDB().SQLValue(QDateTime(dia, QTime(0, 0)));
    const QString hasta = gDB().SQLValue(QDateTime(dia.addDays(1), QTime(0, 0)));
    const QString delDia = QStringLiteral("FECHA_HORA >= ") + desde + QStringLiteral(" AND FECHA_HORA < ") + hasta;
    QString sql = QStringLiteral("SELECT top 1 * FROM TA_COTIZACION WITH(NOLOCK) WHERE ") + delDia +
                  QStringLiteral(" AND ID = (SELECT MAX(ID) AS ELID FROM TA_COTIZACION WHERE ") + delDia + QStringLiteral(" )");
    Recordset rs;
    gDB().AbrirRecordset(sql, rs, nullptr, 0, 1);
    const QString columna = QStringLiteral("MONEDA") + codigo;
    if (rs.State() != Recordset::adStateOpen || rs.Eof() || !rs.TieneCampo(columna)) return 1;
    return FormateaNroAS400(rs.Texto(columna), 13, 6);
}

// The bytes of a file; a null value when it cannot be read.
QVariant Bytes(const QString& ruta) {
    QFile f(rutas::BuscaSinMayusculas(ruta));
    if (ruta.isEmpty() || !f.open(QIODevice::ReadOnly)) return QVariant(QMetaType::fromType<QByteArray>());
    return f.readAll();
}

}  // namespace

void CapituloQR(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s) {
    if (d.fila == nullptr) return;
    const Recordset& fila = *d.fila;
    const QDateTime fecha = FechaDocumento(fila);

    QString moneda = d.moneda.trimmed();
    if (moneda.isEmpty() || moneda == QLatin1String("0")) moneda = QStringLiteral("1");
    // A document without a date has no day to look its rate up by.
    const QVariant cotizacion =
        moneda == QLatin1String("1") || !fecha.isValid() ? QVariant(1) : Cotizacion(moneda, fecha.date());

    const QVariantList valores{
        1,
        fecha.toString(QStringLiteral("yyyy-MM-dd")),
        Utilidades::QuitaCaracteres(Cfg(QStringLiteral("CUIT")), QStringLiteral("- /")),
        d.sucursal.toInt(),
        ObtieneTipoCpteAfip(d.tc, d.letra, d.facturaCredito),
        d.numero.toLongLong(),
        FormateaNroAS400(fila.Texto(QStringLiteral("Importe")), 13, 2),
        MonedaAfip(moneda),
        cotizacion,
        ObtieneTipoDocAfip(fila.Texto(QStringLiteral("documentotipo"))),
        Utilidades::QuitaCaracteres(fila.Texto(QStringLiteral("documentonumero")), QStringLiteral("- /")),
        QStringLiteral("A"),
        d.cae,
    };
    // One picture per document: a failed call leaves this document without one, never with
    // the previous document's.
    QString resultado;
    QVariant imagenQR = QByteArray("");
    bool sinCarpeta = false;
    try {
        const QString direccion = Cfg(QStringLiteral("DireccionQRAfip")).trimmed();
        PyQR qr = direccion.isEmpty() ? PyQR() : PyQR(direccion);
        const QString archivoQR = qr.crearArchivo();
        sinCarpeta = qr.CarpetaRechazada();
        if (!archivoQR.isEmpty()) resultado = qr.GenerarImagen(valores);
        // Read while the component lives: its picture file goes with it.
        if (!resultado.trimmed().isEmpty()) imagenQR = Bytes(archivoQR);
    } catch (...) {
        resultado.clear();
        imagenQR = QByteArray("");
    }
    const bool conQR = !resultado.trimmed().isEmpty();
    // An authorised document must not print without its QR: the preparation fails instead.
    // When the picture folder is the reason, the box names it: the user can mend it.
    if (!d.cae.trimmed().isEmpty() && (imagenQR.isNull() || imagenQR.toByteArray().isEmpty()))
        throw ExcepcionBD(ErrorPropio(
            errbd::kFallaGeneral,
            QStringLiteral("No se pudo generar el código QR del comprobante ") + d.tc.trimmed() + QLatin1Char(' ') +
                d.IdComprobante() + QStringLiteral(" autorizado con CAE ") + d.cae.trimmed() +
                (sinCarpeta ? QStringLiteral(" en la carpeta \"%1\": no se pudo crear o otro usuario puede entrar en ella")
                                  .arg(QDir::toNativeSeparators(PyQR::RutaCarpeta()))
                            : QString()) +
                QStringLiteral(". El comprobante no se imprime.")));

    // The tax authority's picture changed with its name: ARCA's from the configured start date.
    QString inicio = Cfg(QStringLiteral("cfgFechaInicioeFacARCA")).trimmed();
    if (inicio.isEmpty()) {
        inicio = kInicioARCA;
        GrabaDfg(QStringLiteral("cfgFechaInicioeFacARCA"), kInicioARCA, QString(), false, QStringLiteral("DATOS"), true, false);
    }
    const QDateTime desde = vb::CDate(inicio);
    const QString carpeta = Utilidades::ConBarraFinal(identidad::CarpetaPrograma());
    const QString imagenAfip =
        carpeta + (desde.isValid() && desde > fecha ? QStringLiteral("AFIP.PNG") : QStringLiteral("ARCA.PNG"));

    QString logo = ResuelveRutaRelativa(Cfg(QStringLiteral("RutaImagenes")) + QStringLiteral("logo.jpg"));
    if (!ExisteArchivo(rutas::BuscaSinMayusculas(logo))) logo.clear();
    const QString posicion = logo.isEmpty() ? QStringLiteral("NO") : p.posicionLogo;

    const QString usuario = gMaquinaUsuario;
    s.append({QStringLiteral("DELETE AUX_MV_CPTEQR WHERE TC = ") + gDB().SQLValue(d.tc) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                  gDB().SQLValue(d.IdComprobante()) + QStringLiteral(" AND USUARIO = ") + gDB().SQLValue(usuario),
              {}, {}, {}});
    Sentencia filaQR{{}, QStringLiteral("AUX_MV_CPTEQR"),
                      {QStringLiteral("USUARIO"), QStringLiteral("TC"), QStringLiteral("IDCOMPROBANTE"),
                       QStringLiteral("MUESTRA_LOGO"), QStringLiteral("QR_AFIP"), QStringLiteral("IMG_AFIP")},
                      {usuario, d.tc, d.IdComprobante(), posicion, imagenQR,
                       conQR ? Bytes(imagenAfip) : QVariant(QByteArray(""))}};
    if (!logo.isEmpty() && posicion.trimmed().compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0) {
        filaQR.columnas << QStringLiteral("LOGO_EMPRESA");
        filaQR.valores << Bytes(logo);
    }
    s.append(filaQR);
}

}  // namespace impresion
