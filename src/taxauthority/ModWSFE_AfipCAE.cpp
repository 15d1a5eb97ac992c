// The authorisation (CAE) of a stored electronic document: the request built from its header
// row, the answer stored, and the document undone when it got no code.
#include <QDateTime>
#include <QMap>
#include <optional>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "platform/Currency.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "taxauthority/CodigosAfip.h"
#include "taxauthority/ModWSFE_Afip.h"
#include "taxauthority/puertos/AnulacionRechazada.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");
// What a sum of rounded VAT bases may differ from the taxed net and still be rounding.
const Currency kRedondeo = Currency::DesdeCrudo(500);

// A step that can't go on: its message is shown and the request ends.
struct FallaPaso {
    QString mensaje;
};

Currency Moneda(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return Currency();
    switch (v.typeId()) {
        case QMetaType::Double: case QMetaType::Float: return Currency::DesdeDouble(v.toDouble());
        case QMetaType::Int: case QMetaType::LongLong: return Currency::DesdeEntero(v.toLongLong());
        default: return Utilidades::ValorMoneda(v.toString());
    }
}

Currency Abs2(Currency c) { return (c < Currency() ? -c : c).Redondea(2); }

QString Fecha(const Recordset& rs, const char* campo) {
    const QVariant v = rs.Campo(QString::fromLatin1(campo));
    QDateTime f = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
    if (!f.isValid() && !v.isNull()) f = QDateTime::fromString(v.toString().left(19), Qt::ISODate);
    if (!f.isValid() && !v.isNull()) f = vb::CDate(v.toString());
    if (!f.isValid()) throw FallaPaso{QStringLiteral("El comprobante no tiene una fecha válida en ") + QString::fromLatin1(campo) + "."};
    return f.date().toString(QStringLiteral("yyyyMMdd"));
}

struct LineaIva {
    int id;
    Currency base, importe;
};

struct Pedido {
    int concepto = 1;
    int tipoDoc = 96;
    QString nroDoc;
    int tipoCpte = 0;
    QString puntoVenta, numero;
    QString fecha;
    Currency total, noGravado, neto, otros, exento;
    int servicios = 0;
    QString servDesde, servHasta, vtoPago;
    QString moneda = QStringLiteral("PES");
    Currency cotizacion = Currency::DesdeEntero(1);
    std::optional<int> asocTipo;
    int asocPuntoVenta = 0;
    long long asocNumero = 0;
    QList<LineaIva> ivas;
};

int Concepto() {
    if (EsSI(Cfg(QStringLiteral("NOUSASERVICIOS")).trimmed())) return 1;
    return Cfg(QStringLiteral("SAT_Servidor")).trimmed().isEmpty() ? 1 : 2;
}

int TipoDocumento(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c == u"1" || c == u"80") return 80;
    if (c == u"2") return 86;
    if (c == u"4") return 89;
    return 96;
}

// One line per rate slot the service knows; a later slot of the same rate replaces an earlier
// one. A rounding difference with the taxed net goes to the 21 % base (else 27 %, 10.5 %...);
// the rest of the net, with a 0 % slot, is that slot's base.
QList<LineaIva> LineasIva(const Recordset& rs, Currency neto) {
    const char* const casillas[3][2] = {{"ALICIVA", "IMPORTEIVA"}, {"ALICIVA2", "IMPORTEIVA2"}, {"ALICIVA3", "IMPIVA3"}};
    QList<LineaIva> lineas;
    bool hayCero = false;
    for (const auto& s : casillas) {
        const Currency tasa = Moneda(rs.Campo(QString::fromLatin1(s[0])));
        const Currency importe = Moneda(rs.Campo(QString::fromLatin1(s[1])));
        const int id = fiscalws::IdAlicuotaIva(tasa.ToDouble());
        if (id == 0) continue;
        if (tasa == Currency()) {
            hayCero = true;
            continue;
        }
        if (importe <= Currency()) continue;
        const LineaIva l{id, (importe * Currency::DesdeEntero(100) / tasa).Redondea(2), importe.Redondea(2)};
        bool reemplazada = false;
        for (LineaIva& previa : lineas)
            if (previa.id == id) previa = l, reemplazada = true;
        if (!reemplazada) lineas << l;
    }
    Currency bases;
    for (const LineaIva& l : lineas) bases += l.base;
    const Currency diferencia = neto - bases;
    const Currency absDiferencia = diferencia < Currency() ? -diferencia : diferencia;
    if (diferencia != Currency() && absDiferencia <= kRedondeo && !lineas.isEmpty()) {
        LineaIva* destino = &lineas.first();
        for (int id : {4, 6, 5})  // the last found wins: 21 % first
            for (LineaIva& l : lineas)
                if (l.id == id) destino = &l;
        destino->base += diferencia;
    } else if (hayCero && diferencia > Currency()) {
        lineas << LineaIva{3, diferencia, Currency()};
    }
    return lineas;
}

Pedido ArmaPedido(const QString& TC, const QString& IdComprobante) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC=") + db.SQLValue(TC) + QStringLiteral(" AND IDCOMPROBANTE=") +
                  db.SQLValue(IdComprobante);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
        db.CierraRecordset(rs);
        throw FallaPaso{QStringLiteral("No se encuentra el comprobante ") + TC.trimmed() + QLatin1Char(' ') + IdComprobante +
                        QStringLiteral(" para solicitar su CAE.")};
    }
    const auto texto = [&](const char* campo) { return rs.Texto(QString::fromLatin1(campo)); };
    const auto dinero = [&](const char* campo) { return Moneda(rs.Campo(QString::fromLatin1(campo))); };
    Pedido p;
    const QString letra = IdComprobante.mid(12, 1).toUpper();
    p.concepto = Concepto();
    p.tipoDoc = TipoDocumento(texto("DOCUMENTOTIPO"));
    p.nroDoc = texto("DOCUMENTONUMERO").trimmed().remove(QLatin1Char('-'));
    if (Utilidades::ValorDoble(p.nroDoc) == 0) p.nroDoc = QStringLiteral("1");
    p.tipoCpte = ObtieneTipoCpteAfip(texto("TC"), texto("IDCOMPROBANTE").mid(12, 1), false);
    p.puntoVenta = IdComprobante.left(4);
    p.numero = IdComprobante.mid(4, 8);
    p.fecha = Fecha(rs, "FECHA");
    p.total = Abs2(dinero("IMPORTE"));
    p.noGravado = letra == u"C" ? Currency() : Abs2(dinero("NETONOGRAVADO"));
    p.neto = letra == u"C" ? p.total : Abs2(dinero("NETOGRAVADO"));
    for (const char* c : {"IMPORTEIMPUESTOSINTERNOS", "RETGAN_IMPORTE", "RETIBR_IMPORTE", "RETIVA_IMPORTE"})
        p.otros += Abs2(dinero(c));
    p.otros = p.otros.Redondea(2);
    p.exento = Abs2(dinero("NETONOGRAVADO"));
    p.servicios = dinero("IMPORTESERVICIOS") != Currency() ? 1 : 0;
    const bool nota = IgualTexto(TC.trimmed(), "NC") || IgualTexto(TC.trimmed(), "ND");
    if (p.concepto == 2) {
        p.servDesde = p.servHasta = p.fecha;
        p.vtoPago = Fecha(rs, "FECHAESTFIN");
    } else if (nota) {
        const QString origen = texto("COMPROBANTEORIGEN").trimmed();
        const QString tipoOrigen = texto("TCORIGEN").trimmed().toUpper();
        const QString letraOrigen = origen.mid(12, 1).toUpper();
        if (tipoOrigen == u"FC" || tipoOrigen == u"TKFC") {
            static const QMap<QString, int> kLetras{{"A", 1}, {"B", 6}, {"C", 11}, {"M", 51}};
            if (kLetras.contains(letraOrigen)) p.asocTipo = kLetras.value(letraOrigen);
        } else if (tipoOrigen == u"TK" && (letraOrigen == u"C" || letraOrigen == u"X")) {
            p.asocTipo = 83;
        }
        p.asocPuntoVenta = Utilidades::ValorLargo(origen.left(4));
        p.asocNumero = Utilidades::ValorLargo(origen.mid(4, 8));
    }
    // A letter C document discriminates no VAT.
    if (letra != u"C") p.ivas = LineasIva(rs, p.neto);
    const QString moneda = texto("MONEDA").trimmed();
    if (moneda == u"2" || moneda == u"3") {
        p.moneda = moneda == u"2" ? QStringLiteral("DOL") : QStringLiteral("060");
        p.cotizacion = dinero("COTIZACION").Redondea(2);
    }
    db.CierraRecordset(rs);
    return p;
}

struct Respuesta {
    QString cae, vencimiento, resultado;
    bool incierta = false;  // no answer, and the service can't tell whether it authorised
};

// The voucher was sent and no answer came back: the service is asked whether it holds it.
Respuesta Recupera(fiscalws::WSFEv1& fe, const Pedido& p) {
    Respuesta r;
    const QString ultimo = fe.CompUltimoAutorizado(p.tipoCpte, p.puntoVenta.toInt());
    GrabaExcepcionWS(fe);
    if (ultimo.isEmpty()) {
        r.incierta = true;
        return r;
    }
    if (ultimo.toLongLong() != p.numero.toLongLong()) return r;
    const auto consultado = fe.CompConsultar(p.tipoCpte, p.puntoVenta.toInt(), p.numero.toLongLong());
    GrabaExcepcionWS(fe);
    if (!consultado) {
        r.incierta = !fe.Excepcion().isEmpty();
        return r;
    }
    r.cae = consultado->cae;
    r.vencimiento = consultado->vencimiento;
    r.resultado = consultado->resultado;
    return r;
}

Respuesta Solicita(fiscalws::WSFEv1& fe, const Pedido& p) {
    fe.Reset();
    Respuesta r;
    bool listo = fe.AgregaFactura(p.concepto, p.tipoDoc, p.nroDoc.toDouble(), p.numero.toDouble(), p.numero.toDouble(), p.fecha,
                                  p.total.ToDouble(), p.noGravado.ToDouble(), p.neto.ToDouble(), p.otros.ToDouble(), p.servDesde,
                                  p.servHasta, p.vtoPago, p.moneda, p.cotizacion.ToDouble(), 0);
    if (listo && p.asocTipo) listo = fe.AgregaCompAsoc(*p.asocTipo, p.asocPuntoVenta, p.asocNumero);
    for (const LineaIva& l : p.ivas)
        if (listo) listo = fe.AgregaIVA(l.id, l.base.ToDouble(), l.importe.ToDouble());
    if (!listo) {
        GrabaExcepcionWS(fe);
        dlg::MsgBox(fe.Excepcion());
        return r;
    }
    if (fe.Autorizar(p.puntoVenta.toInt(), p.tipoCpte)) {
        QString motivos;
        fe.AutorizarRespuesta(0, r.cae, r.vencimiento, r.resultado, motivos);
        if (r.resultado.compare(QLatin1String("A"), Qt::CaseInsensitive) != 0) dlg::MsgBox(fe.AutorizarRespuestaObs(0));
        return r;
    }
    GrabaExcepcionWS(fe);
    const QString error = fe.ErrorDesc();
    r = Recupera(fe, p);
    if (r.incierta) return r;
    if (r.cae.isEmpty()) dlg::MsgBox(error);
    return r;
}

bool SinValor(const QString& t) { return t.trimmed().isEmpty() || t.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0; }

// The approved answer in V_MV_CPTE_ELECTRONICOS and on the document's ledger rows.
void Guarda(const QString& TC, const QString& IdComprobante, const Pedido& p, const Respuesta& r) {
    DB_Dll& db = gDB();
    ConexionWSFE& c = gConexionWSFE();
    QString vencimiento = r.vencimiento.trimmed();
    QString tipo = QString::number(p.tipoCpte);
    const QString barra = ArmaCodigoBarraCAE(c.cuit, p.puntoVenta, r.cae.trimmed(), vencimiento, tipo);
    const auto q = [&](const QString& t) { return db.SQLValue(t); };
    const auto n = [&](const QString& t) { return db.SQLValue(t, QStringLiteral("@")); };
    const auto m = [&](Currency v) { return db.SQLValue(v.ToString(), QStringLiteral("@")); };
    const QStringList valores{q(r.cae.trimmed()),
                              n(QStringLiteral("1")),
                              n(QString::number(p.servicios)),
                              q(TC),
                              q(IdComprobante),
                              n(QString::number(p.tipoDoc)),
                              q(p.nroDoc),
                              n(QString::number(p.tipoCpte)),
                              n(QString::number(p.puntoVenta.toInt())),
                              q(p.numero),
                              q(p.numero),
                              m(p.total),
                              m(p.noGravado),
                              m(p.neto),
                              m(p.otros),
                              m(Currency()),
                              m(p.exento),
                              q(p.servDesde),
                              q(p.servHasta),
                              q(p.vtoPago),
                              q(p.fecha),
                              q(r.resultado.trimmed().toUpper()),
                              q(QString()),
                              q(r.cae.trimmed()),
                              q(QString()),
                              q(vencimiento),
                              q(barra)};
    const QStringList sentencias{
        QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (IdRequerimiento,CantReg,Presta_Serv, TC, IdComprobante, Tipo_Doc, "
                       "Nro_Doc, Tipo_Cpte, Punto_Vta ,Cpte_Desde,Cpte_Hasta,Imp_Total,Imp_NoGrav,Imp_NetoGrav,"
                       "Imp_ImpuestoLiquidado,Imp_Impuestos_Rni,Imp_OPExentas,Fh_Serv_Desde,Fh_Serv_Hasta,Fh_Vto,Fecha_Cpte,"
                       "Resultado,Motivo,CAE,Error, VtoCAE, CodigoBarraCAE) VALUES (") +
            valores.join(QLatin1Char(',')) + QLatin1Char(')'),
        QStringLiteral("UPDATE MV_ASIENTOS SET NROCAI=") + q(r.cae.trimmed()) + QStringLiteral(", FHVTOCAI=") + q(vencimiento) +
            QStringLiteral(" WHERE TC=") + q(TC) + QStringLiteral(" AND SUCURSAL=") + q(IdComprobante.left(4)) +
            QStringLiteral(" AND NUMERO=") + q(IdComprobante.mid(4, 8)) + QStringLiteral(" AND LETRA=") +
            q(IdComprobante.mid(12, 1))};
    bool fallo = false;
    long long nativo = 0;
    // A failure here has shown its box; the document was authorised all the same.
    GActualizarDatoScript(sentencias, fallo, nativo);
}

bool Deshace(const QString& TC, const QString& IdComprobante) {
    const AnulaComprobanteRechazado& anula = AnulacionRechazadaRegistrada();
    if (!anula) return false;
    return anula(TC, IdComprobante, SentenciasRestauraPendientesOrigen(TC, IdComprobante));
}

}  // namespace

bool SolicitaCAE(const QString& TC, const QString& IdComprobante, bool AnularSiFalla, bool* anulado) {
    if (anulado) *anulado = false;
    const auto deshace = [&] {
        const bool hecho = Deshace(TC, IdComprobante);
        if (anulado) *anulado = hecho;
    };
    Pedido p;
    try {
        p = ArmaPedido(TC, IdComprobante);
    } catch (const FallaPaso& f) {
        // Nothing was asked yet: the document stays as saved.
        dlg::MsgBox(f.mensaje, dlg::vbCritical, QStringLiteral("Atención"));
        return false;
    }

    ConexionWSFE& c = gConexionWSFE();
    // The number query of this document opened the connection; a new run opens it here.
    if (!c.conectado && !(InicializaWSFE(c.unidadNegocio) && ConectaWSFE(c.cuit))) {
        dlg::MsgBox(c.mensajeErrorWS, dlg::vbCritical, QStringLiteral("Atención"));
        if (AnularSiFalla) deshace();
        return false;
    }

    const Respuesta r = Solicita(*c.wsfe, p);
    if (r.incierta) {
        // Undoing a document the service may have authorised would leave a gap in its numbers.
        dlg::MsgBox(QStringLiteral("No se pudo confirmar la autorización del comprobante ") + TC.trimmed() + QLatin1Char(' ') +
                        IdComprobante + QStringLiteral(": el servicio no respondió.") + kCRLF +
                        QStringLiteral("El comprobante queda grabado sin CAE; consulte su estado antes de volver a emitirlo."),
                    dlg::vbCritical, QStringLiteral("Atención"));
        return false;
    }
    const bool aprobado = r.resultado.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 && !SinValor(r.cae) &&
                          !SinValor(r.vencimiento);
    if (aprobado) {
        Guarda(TC, IdComprobante, p, r);
        return true;
    }
    if (AnularSiFalla) deshace();
    return false;
}

QStringList SentenciasRestauraPendientesOrigen(const QString& TC, const QString& IdComprobante) {
    const QString tc = TC.trimmed();
    if (!IgualTexto(tc, "FC") && !IgualTexto(tc, "RM")) return {};
    DB_Dll& db = gDB();
    const auto q = [&](const QString& t) { return db.SQLValue(t); };
    QString sql = QStringLiteral("SELECT TCORIGEN, COMPROBANTEORIGEN FROM V_MV_CPTE WHERE TC = ") +
                  q(Utilidades::AjustaLargo(tc, 4)) + QStringLiteral(" AND SUCURSAL = ") + q(IdComprobante.left(4)) +
                  QStringLiteral(" AND NUMERO = ") + q(IdComprobante.mid(4, 8)) + QStringLiteral(" AND LETRA = ") +
                  q(IdComprobante.mid(12, 1));
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QString tipoOrigen, origen;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        tipoOrigen = rs.Texto(QStringLiteral("TCORIGEN")).trimmed();
        origen = rs.Texto(QStringLiteral("COMPROBANTEORIGEN")).trimmed();
    }
    db.CierraRecordset(rs);
    if (!IgualTexto(tipoOrigen, "PR") && !IgualTexto(tipoOrigen, "NP") && !IgualTexto(tipoOrigen, "RM")) return {};

    // What the document took, by article.
    QMap<QString, Currency> tomado;
    QStringList orden;
    sql = QStringLiteral("SELECT IDARTICULO, CANTIDAD FROM V_MV_CPTEINSUMOS WHERE TC = ") + q(TC) +
          QStringLiteral(" AND IDCOMPROBANTE = ") + q(IdComprobante) + QStringLiteral(" ORDER BY SECUENCIA, ID");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QString articulo = rs.Texto(QStringLiteral("IDARTICULO")).trimmed().toUpper();
        if (!tomado.contains(articulo)) orden << articulo;
        tomado[articulo] += Moneda(rs.Campo(QStringLiteral("CANTIDAD")));
    }
    db.CierraRecordset(rs);

    // Given back line by line, each up to its own quantity.
    QStringList s;
    sql = QStringLiteral("SELECT ID, IDARTICULO, CANTIDAD, CANTIDADAFACTURAR, CANTIDADPREPARADA FROM V_MV_CPTEINSUMOS WHERE TC = ") +
          q(tipoOrigen) + QStringLiteral(" AND IDCOMPROBANTE = ") + q(origen) + QStringLiteral(" ORDER BY SECUENCIA, ID");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QString articulo = rs.Texto(QStringLiteral("IDARTICULO")).trimmed().toUpper();
        Currency& resta = tomado[articulo];
        if (resta <= Currency()) continue;
        const Currency cantidad = Moneda(rs.Campo(QStringLiteral("CANTIDAD")));
        const Currency aFacturar = Moneda(rs.Campo(QStringLiteral("CANTIDADAFACTURAR")));
        const Currency preparada = Moneda(rs.Campo(QStringLiteral("CANTIDADPREPARADA")));
        Currency lugar = cantidad - aFacturar;
        if (lugar <= Currency()) continue;
        const Currency vuelve = resta < lugar ? resta : lugar;
        resta -= vuelve;
        const Currency quedaPreparada = preparada - vuelve < Currency() ? Currency() : preparada - vuelve;
        s << QStringLiteral("UPDATE V_MV_CPTEINSUMOS SET CANTIDADAFACTURAR = ") +
                 db.SQLValue((aFacturar + vuelve).ToString(), QStringLiteral("@")) + QStringLiteral(", CANTIDADPREPARADA = ") +
                 db.SQLValue(quedaPreparada.ToString(), QStringLiteral("@")) + QStringLiteral(", RECEPCION = 0 WHERE ID = ") +
                 db.SQLValue(rs.Texto(QStringLiteral("ID")).trimmed(), QStringLiteral("@"));
    }
    db.CierraRecordset(rs);
    s << QStringLiteral("UPDATE V_MV_CPTE SET FINALIZADA = 0 WHERE TC = ") + q(Utilidades::AjustaLargo(tipoOrigen, 4)) +
             QStringLiteral(" AND IDCOMPROBANTE = ") + q(origen);
    return s;
}

bool RestauraPendientesOrigen(const QString& TC, const QString& IdComprobante) {
    const QStringList s = SentenciasRestauraPendientesOrigen(TC, IdComprobante);
    if (s.isEmpty()) return true;
    bool fallo = false;
    long long nativo = 0;
    GActualizarDatoScript(s, fallo, nativo);
    return !fallo;
}
