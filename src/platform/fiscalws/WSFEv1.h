#pragma once
// Client of the tax authority's electronic-invoicing service (WSFEv1): status check, last
// authorised number, authorisation (CAE) of one voucher built with AgregaFactura, AgregaIVA
// and AgregaCompAsoc, and the query of a voucher, which tells whether a request whose answer
// was lost was authorised after all. Each call acts with the ticket (token, sign) and the
// issuing tax id set beforehand. Failures leave their text in Excepcion() (and raise
// vb::ErrorVB when LanzarExcepciones is set); the service's own errors of the last call are in
// ERRORES(). XMLRequest() never carries the token or sign.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/fiscalws/Soap.h"

namespace fiscalws {

inline constexpr auto kUrlWSFEProduccion = "https://servicios1.afip.gov.ar/wsfev1/service.asmx";
inline constexpr auto kUrlWSFEHomologacion = "https://wswhomo.afip.gov.ar/wsfev1/service.asmx";

// The service's VAT rate id of a rate in percent (0, 2.5, 5, 10.5, 21, 27); 0 for any other.
int IdAlicuotaIva(double tasa);

// A stored voucher as the query gives it back.
struct ComprobanteConsultado {
    QString resultado;      // "A" approved, "R" rejected
    QString cae;
    QString vencimiento;    // of the CAE, yyyymmdd
    QString fecha;          // of the voucher, yyyymmdd
    QString tipoEmision;    // "CAE" ...
    int tipoDocumento = 0;
    QString numeroDocumento;
    double total = 0;
    QStringList observaciones;  // "code: message"
};

class WSFEv1 {
public:
    // Ticket and issuing tax id used by every call.
    QString token;
    QString sign;
    QString Cuit;
    // Raise vb::ErrorVB on failures as well as leaving them in Excepcion().
    bool LanzarExcepciones = false;
    // The bounds of every call; tests shorten them.
    http::Esperas esperas;

    // The service address (production when empty) and the authority certificate file trusted
    // besides the system's (none when empty); cache, proxy and wrapper are accepted and not
    // used. False when the address is not https or the authority file can't be read.
    bool Conectar(const QString& cache = {}, const QString& url = {}, const QString& proxy = {}, const QString& wrapper = {},
                  const QString& certificadoAutoridad = {});
    // One line per call made (operation, address, HTTP status); nothing secret.
    QString DebugLog() const { return depuracion_.join('\n'); }

    // Status check (FEDummy); true when the three status texts came back.
    bool Dummy();
    QString AppServerStatus() const { return appServer_; }
    QString DbServerStatus() const { return dbServer_; }
    QString AuthServerStatus() const { return authServer_; }

    // The last number the service authorised for the voucher type and point of sale, as
    // decimal text ("0" when none was ever authorised); an empty text when it could not be
    // obtained (connection, fault, or the service's errors in ERRORES()).
    QString CompUltimoAutorizado(int tipoComprobante, int puntoVenta);

    // Empties the voucher being built and the answers of the last authorisation.
    void Reset();
    // Opens the request with one voucher. Dates are yyyymmdd (the service dates may be empty);
    // `otrosTributos` goes as one line of other taxes. The last argument is accepted and not
    // used. False, with the reason in Excepcion(), when a value can't be sent.
    bool AgregaFactura(int concepto, int tipoDocumento, double numeroDocumento, double desde, double hasta, const QString& fecha,
                       double total, double noGravado, double neto, double otrosTributos, const QString& servicioDesde,
                       const QString& servicioHasta, const QString& vencimientoPago, const QString& moneda, double cotizacion,
                       int sinUso = 0);
    bool AgregaCompAsoc(int tipo, int puntoVenta, long long numero);
    // One VAT line: the service's rate id (IdAlicuotaIva), taxable base and VAT amount.
    bool AgregaIVA(int id, double baseImponible, double importe);
    // Sends the voucher for its CAE (FECAESolicitar). True when the service answered, approved
    // or not; false, with the reason in ErrorDesc(), when no answer could be read.
    bool Autorizar(int puntoVenta, int tipoComprobante);
    // The answer for the voucher at `indice`: CAE, its expiry (yyyymmdd), result ("A"
    // approved, "R" rejected) and the codes of its observations.
    void AutorizarRespuesta(int indice, QString& cae, QString& vencimiento, QString& resultado, QString& motivos) const;
    // The voucher that answer speaks of: type and point of sale of the answer's header, first
    // and last number of its detail (0 where the answer left them out).
    void AutorizarRespuestaComprobante(int indice, int& tipo, int& puntoVenta, long long& desde, long long& hasta) const;
    // Observations of that voucher, then the errors of the answer, one "code: message" a line.
    QString AutorizarRespuestaObs(int indice) const;
    QString ErrorDesc() const { return errorDesc_; }

    // The stored voucher (FECompConsultar); nothing when the service has none or the query
    // failed (Excepcion() empty and ERRORES() with the service's reason when it has none).
    std::optional<ComprobanteConsultado> CompConsultar(int tipoComprobante, int puntoVenta, long long numero);

    QStringList ERRORES() const { return errores_; }
    QString Excepcion() const { return excepcion_; }
    QString Traceback() const { return traceback_; }
    QString XMLRequest() const { return xmlPedido_; }
    QString XMLResponse() const { return xmlRespuesta_; }

private:
    struct Asociado {
        int tipo;
        int puntoVenta;
        long long numero;
    };
    struct Iva {
        int id;
        double base;
        double importe;
    };
    struct Factura {
        int concepto, tipoDocumento;
        double numeroDocumento, desde, hasta;
        QString fecha;
        double total, noGravado, neto, otrosTributos;
        QString servicioDesde, servicioHasta, vencimientoPago, moneda;
        double cotizacion;
        QList<Asociado> asociados;
        QList<Iva> ivas;
    };
    struct RespuestaCae {
        QString resultado, cae, vencimiento;
        int tipo = 0, puntoVenta = 0;
        long long desde = 0, hasta = 0;
        QStringList codigos, observaciones;
    };

    // Sends one operation; the answer's <operation>Result, or null after a failure.
    std::optional<Nodo> Llama(const QString& operacion, const std::function<void(QXmlStreamWriter&, bool)>& cuerpo);
    bool Falla(const QString& texto);
    void Comienza();

    Servicio servicio_{QUrl(QString::fromLatin1(kUrlWSFEProduccion))};
    QStringList depuracion_;
    QString appServer_, dbServer_, authServer_;
    std::optional<Factura> factura_;
    QList<RespuestaCae> respuestas_;
    QStringList errores_;
    QString errorDesc_;
    QString excepcion_;
    QString traceback_;
    QString xmlPedido_;
    QString xmlRespuesta_;
};

}  // namespace fiscalws
