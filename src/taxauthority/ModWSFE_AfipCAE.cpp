// The authorisation (CAE) of a stored electronic document: the request built from its header
// row, the answer stored, and the document undone when it got no code.
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <functional>
#include <QMap>
#include <QSet>
#include <optional>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "platform/Currency.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/DiarioLocal.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "taxauthority/CodigosAfip.h"
#include "taxauthority/ModWSFE_Afip.h"
#include "taxauthority/frmStatusPeticionRentas.h"
#include "taxauthority/puertos/AnulacionRechazada.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kEnviadoSinRespuesta = QStringLiteral("Se envió el pedido de CAE y no llegó su respuesta.");
const QString kPendiente = QStringLiteral("Se grabó el comprobante y no se envió su pedido de CAE.");
const QString kNoEnviado = QStringLiteral("Se dejó de esperar al servicio antes de enviar el pedido.");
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
    bool incierta = false;  // the service may have authorised it: nothing can be undone
    bool sinEnviar = false; // uncertain only because the request never left: it may still be sent
    QString motivo;         // why it is uncertain, or why it was not authorised
};

Respuesta Incierta(const QString& motivo) {
    Respuesta r;
    r.incierta = true;
    r.motivo = motivo;
    return r;
}

QString Describe(int tipo, int puntoVenta, long long numero) {
    return QStringLiteral("%1 %2-%3").arg(tipo).arg(puntoVenta, 4, 10, QLatin1Char('0')).arg(numero, 8, 10, QLatin1Char('0'));
}

bool CaeValido(const QString& cae) {
    const QString c = cae.trimmed();
    if (c.size() != 14) return false;
    for (QChar ch : c)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}

bool SinValor(const QString& t) { return t.trimmed().isEmpty() || t.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0; }

// One deadline for the whole authorisation: when it passes the clerk chooses to keep waiting or
// to leave the document unconfirmed.
bool SigueEsperando(const QString& TC, const QString& IdComprobante) {
    if (!PlazoWSFEVencido()) return true;
    const int r = dlg::MsgBox(QStringLiteral("La autorización del comprobante ") + TC.trimmed() + QLatin1Char(' ') + IdComprobante +
                                  QStringLiteral(" no terminó en el tiempo previsto.") + kCRLF + QStringLiteral("¿Sigue esperando?"),
                              dlg::vbYesNo | dlg::vbQuestion, QStringLiteral("Atención"));
    if (r != dlg::vbYes) return false;
    IniciaPlazoWSFE();
    return true;
}

// The voucher was sent and no answer came back: the service is asked whether it holds it. A
// last number below the document's says it was not authorised; one at or above it, that the
// voucher itself must be consulted, and its CAE is taken only when it is the stored document's.
Respuesta Recupera(fiscalws::WSFEv1& fe, const Pedido& p, const std::function<bool()>& sigue) {
    const long long numero = p.numero.toLongLong();
    if (!sigue()) return Incierta(QStringLiteral("Se dejó de esperar la respuesta del servicio."));
    AcotaEsperasWSFE(fe);
    const QString ultimo = fe.CompUltimoAutorizado(p.tipoCpte, p.puntoVenta.toInt());
    GrabaExcepcionWS(fe);
    if (ultimo.isEmpty()) return Incierta(QStringLiteral("El servicio no respondió."));
    if (ultimo.toLongLong() < numero) {
        Respuesta r;
        r.motivo = QStringLiteral("El servicio informa autorizado hasta el número ") + ultimo.trimmed() + QLatin1Char('.');
        return r;
    }
    if (!sigue()) return Incierta(QStringLiteral("Se dejó de esperar la respuesta del servicio."));
    AcotaEsperasWSFE(fe);
    const auto consultado = fe.CompConsultar(p.tipoCpte, p.puntoVenta.toInt(), numero);
    GrabaExcepcionWS(fe);
    if (!consultado)
        return Incierta(QStringLiteral("El servicio informa autorizado hasta el número ") + ultimo.trimmed() +
                        QStringLiteral(" y no se pudo consultar el comprobante."));
    const Currency total = Currency::DesdeDouble(consultado->total).Redondea(2);
    QStringList diferencias;
    if (total != p.total) diferencias << QStringLiteral("total ") + total.ToString() + QStringLiteral(" en lugar de ") + p.total.ToString();
    if (consultado->tipoDocumento != p.tipoDoc || consultado->numeroDocumento.trimmed().toLongLong() != p.nroDoc.toLongLong())
        diferencias << QStringLiteral("comprador %1 %2 en lugar de %3 %4")
                           .arg(consultado->tipoDocumento)
                           .arg(consultado->numeroDocumento.trimmed())
                           .arg(p.tipoDoc)
                           .arg(p.nroDoc);
    if (consultado->fecha.trimmed() != p.fecha)
        diferencias << QStringLiteral("fecha ") + consultado->fecha.trimmed() + QStringLiteral(" en lugar de ") + p.fecha;
    if (!diferencias.isEmpty())
        return Incierta(QStringLiteral("El comprobante ") + Describe(p.tipoCpte, p.puntoVenta.toInt(), numero) +
                        QStringLiteral(" que tiene el servicio no es el grabado: ") + diferencias.join(QStringLiteral(", ")) +
                        QLatin1Char('.'));
    Respuesta r;
    r.cae = consultado->cae;
    r.vencimiento = consultado->vencimiento;
    r.resultado = consultado->resultado;
    return r;
}

// `marca` writes the document's mark just before the request leaves; without it nothing is sent.
Respuesta Solicita(fiscalws::WSFEv1& fe, const Pedido& p, const std::function<bool()>& sigue, const std::function<bool()>& marca) {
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
        r.motivo = fe.Excepcion();
        dlg::MsgBox(r.motivo);
        return r;
    }
    // Not sent yet, it is not authorised; left so, the next numbering sends it.
    if (!sigue()) {
        r = Incierta(kNoEnviado);
        r.sinEnviar = true;
        return r;
    }
    // Its mark could not be written: never sent, so not authorised.
    if (!marca()) return r;
    AcotaEsperasWSFE(fe);
    if (fe.Autorizar(p.puntoVenta.toInt(), p.tipoCpte)) {
        QString motivos;
        fe.AutorizarRespuesta(0, r.cae, r.vencimiento, r.resultado, motivos);
        int tipo = 0, puntoVenta = 0;
        long long desde = 0, hasta = 0;
        fe.AutorizarRespuestaComprobante(0, tipo, puntoVenta, desde, hasta);
        const long long numero = p.numero.toLongLong();
        const bool hablaDeOtro = tipo != p.tipoCpte || puntoVenta != p.puntoVenta.toInt() || desde != numero || hasta != numero;
        // A rejection of the whole request names no voucher; an answer that does, or that
        // carries a code, must be this voucher's.
        if (hablaDeOtro && (!SinValor(r.cae) || tipo != 0 || puntoVenta != 0 || desde != 0 || hasta != 0))
            return Incierta(QStringLiteral("La respuesta del servicio es del comprobante ") + Describe(tipo, puntoVenta, desde) +
                            QStringLiteral(" y no del pedido ") + Describe(p.tipoCpte, p.puntoVenta.toInt(), numero) +
                            QLatin1Char('.'));
        if (r.resultado.compare(QLatin1String("A"), Qt::CaseInsensitive) != 0) {
            r.motivo = fe.AutorizarRespuestaObs(0);
            dlg::MsgBox(r.motivo);
        }
        return r;
    }
    GrabaExcepcionWS(fe);
    const QString error = fe.ErrorDesc();
    r = Recupera(fe, p, sigue);
    if (r.incierta) return r;
    if (r.cae.isEmpty()) {
        dlg::MsgBox(error);
        r.motivo = error;
    }
    return r;
}

DiarioLocal& DiarioCAE() {
    static DiarioLocal d(QStringLiteral("cae-pendientes.json"));
    return d;
}

QString ClaveDiario(const QString& TC, const QString& IdComprobante) { return TC.trimmed() + QLatin1Char('|') + IdComprobante; }

// The document another authorisation row (or this desk's journal) holds the code for; empty
// when none.
QString OtroConElCae(const QString& TC, const QString& IdComprobante, const QString& cae) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT TC, IDCOMPROBANTE FROM V_MV_CPTE_ELECTRONICOS WHERE CAE = ") + db.SQLValue(cae.trimmed());
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QString otro;
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof() && otro.isEmpty(); rs.MoveNext()) {
        const QString tc = rs.Texto(QStringLiteral("TC")).trimmed(), id = rs.Texto(QStringLiteral("IDCOMPROBANTE")).trimmed();
        if (!IgualTexto(tc, TC.trimmed()) || id != IdComprobante.trimmed()) otro = tc + QLatin1Char(' ') + id;
    }
    db.CierraRecordset(rs);
    if (!otro.isEmpty()) return otro;
    const auto entradas = DiarioCAE().Entradas();
    if (entradas)
        for (auto i = entradas->begin(); i != entradas->end(); ++i)
            if (i.key() != ClaveDiario(TC, IdComprobante) && i.value().value(QStringLiteral("cae")).toString() == cae.trimmed())
                return i.key().section(QLatin1Char('|'), 0, 0) + QLatin1Char(' ') + i.key().section(QLatin1Char('|'), 1);
    return {};
}

// Whether the query gives a row.
bool HayFila(QString sql) {
    DB_Dll& db = gDB();
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    const bool hay = rs.State() == Recordset::adStateOpen && !rs.Eof();
    db.CierraRecordset(rs);
    return hay;
}

// The query of the document's rows of a table, by its key.
QString DelComprobante(const char* columna, const char* tabla, const QString& TC, const QString& IdComprobante) {
    DB_Dll& db = gDB();
    return QStringLiteral("SELECT %1 FROM %2 WHERE TC = ").arg(QLatin1String(columna), QLatin1String(tabla)) + db.SQLValue(TC) +
           QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(IdComprobante);
}

// Whether the database holds the document's mark.
bool Marcado(const QString& TC, const QString& IdComprobante) {
    return HayFila(DelComprobante("TC", "MV_CAE_INCIERTOS", TC.trimmed(), IdComprobante.trimmed()));
}

bool FilaTieneCae(const QString& TC, const QString& IdComprobante, const QString& cae) {
    return HayFila(DelComprobante("CAE", "V_MV_CPTE_ELECTRONICOS", TC, IdComprobante) + QStringLiteral(" AND CAE = ") +
                   gDB().SQLValue(cae.trimmed()));
}

bool EnPostgres() { return gDB().motor() == Motor::Postgres; }
// A login the server holds to the desk's rights (a clerk's, a supervisor's): it stores on the
// server's roads alone.
bool LoginRetenido() { return EnPostgres() && gDB().gCnn().Retenida(); }

// A reason as one line: the statement lists are cut at line ends.
QString EnUnaLinea(QString t) {
    t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.trimmed();
}

// The mark removed: the document holds its CAE row now, or it was not authorised (`motivo`
// says why; the server keeps it in the document's audit rows).
QString SentenciaQuitaMarca(const QString& TC, const QString& IdComprobante, const QString& motivo) {
    DB_Dll& db = gDB();
    if (EnPostgres())
        return QStringLiteral("SELECT zq_cae_resuelve(") + db.SQLValue(TC) + QLatin1Char(',') + db.SQLValue(IdComprobante) +
               QLatin1Char(',') + db.SQLValue(EnUnaLinea(motivo).left(200)) + QStringLiteral(") AS N");
    return QStringLiteral("DELETE FROM MV_CAE_INCIERTOS WHERE TC = ") + db.SQLValue(TC) + QStringLiteral(" AND IDCOMPROBANTE = ") +
           db.SQLValue(IdComprobante);
}

// What a mark says of its request, as the server keeps it (zq_cae_marca's last argument).
enum class Envio {
    Incierto = 0,  // it may have been sent: only a query settles it
    Enviando = 1,  // about to leave; this session holds it until SueltaEnvio
    Grabado = 2,   // saved and never sent: the desk that takes it sends it; held as Enviando
};

// The document's mark. On PostgreSQL the server writes it (a clerk's login may not) and keeps
// whether its request ever left.
QStringList SentenciasMarca(const QString& TC, const QString& IdComprobante, int tipo, int puntoVenta, long long numero,
                            const QString& motivo, Envio envio) {
    DB_Dll& db = gDB();
    const auto q = [&](const QString& t) { return db.SQLValue(t); };
    const QString razon = EnUnaLinea(motivo).left(250);
    if (EnPostgres())
        return {QStringLiteral("SELECT zq_cae_marca(") + q(TC) + QLatin1Char(',') + q(IdComprobante) + QStringLiteral(",%1,").arg(tipo) +
                q(razon) + QStringLiteral(",%1) AS N").arg(static_cast<int>(envio))};
    return {SentenciaQuitaMarca(TC, IdComprobante, motivo),
            QStringLiteral("INSERT INTO MV_CAE_INCIERTOS (TC, IDCOMPROBANTE, TIPO_CPTE, PUNTO_VTA, NUMERO, MOTIVO) VALUES (") + q(TC) +
                QLatin1Char(',') + q(IdComprobante) + QStringLiteral(",%1,%2,%3,").arg(tipo).arg(puntoVenta).arg(numero) + q(razon) +
                QLatin1Char(')')};
}

// The vouchers whose pending mark this desk's save wrote, until their request starts.
QSet<QString>& PendientesPropios() {
    static QSet<QString> s;
    return s;
}

// The answer of one of the road's questions to the server about the document.
bool PreguntaAlServidor(const char* funcion, const QString& TC, const QString& IdComprobante) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT CASE WHEN %1(").arg(QLatin1String(funcion)) + db.SQLValue(TC) + QLatin1Char(',') +
                  db.SQLValue(IdComprobante) + QStringLiteral(") THEN 1 ELSE 0 END AS N");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    const bool si = rs.State() == Recordset::adStateOpen && !rs.Eof() && rs.Campo(0).toInt() == 1;
    db.CierraRecordset(rs);
    return si;
}

// Whether the document's request never left: marked by its save, or left before it was sent.
// The server keeps it; one desk reads it from the mark's reason.
bool SinEnviar(const QString& TC, const QString& IdComprobante) {
    if (EnPostgres()) return PreguntaAlServidor("zq_cae_sin_enviar", TC.trimmed(), IdComprobante.trimmed());
    DB_Dll& db = gDB();
    return HayFila(DelComprobante("MOTIVO", "MV_CAE_INCIERTOS", TC.trimmed(), IdComprobante.trimmed()) + QStringLiteral(" AND MOTIVO IN (") +
                   db.SQLValue(kPendiente) + QLatin1Char(',') + db.SQLValue(kNoEnviado) + QLatin1Char(')'));
}

// Whether another desk sent the document's request and still waits for its answer.
bool EnCursoEnOtroPuesto(const QString& TC, const QString& IdComprobante) {
    return EnPostgres() && PreguntaAlServidor("zq_cae_en_curso", TC, IdComprobante);
}

// Whether this desk may undo the refused document on its own: on a login the server holds, only
// its last save (or a supervisor's login); any other with a supervisor's approval of the annulment.
bool DeshaceSinAprobacion(const QString& TC, const QString& IdComprobante) {
    return !LoginRetenido() || PreguntaAlServidor("zq_cae_deshace_sin_aprobacion", TC.trimmed(), IdComprobante.trimmed());
}

void SueltaEnvio(const QString& TC, const QString& IdComprobante) {
    DB_Dll& db = gDB();
    try {
        db.gCnn().Execute(QStringLiteral("SELECT zq_cae_suelta(") + db.SQLValue(TC) + QLatin1Char(',') + db.SQLValue(IdComprobante) +
                          QStringLiteral(") AS N"));
    } catch (const ExcepcionBD&) {
        // A session that is gone holds nothing.
    }
}

bool ExisteComprobante(const QString& TC, const QString& IdComprobante) {
    return HayFila(DelComprobante("TC", "V_MV_CPTE", TC, IdComprobante));
}

// The approved answer in V_MV_CPTE_ELECTRONICOS and on the document's ledger rows, with the
// mark of an unconfirmed answer removed; false when it was rolled back. On a login the server
// holds, its road stores them all from what the desk sent and the mark it holds.
// `cuit`: the issuing tax id, rewritten to the 11 digits the bar code carries.
bool Guarda(const QString& TC, const QString& IdComprobante, const Pedido& p, const Respuesta& r, QString& cuit) {
    DB_Dll& db = gDB();
    QString vencimiento = r.vencimiento.trimmed();
    QString tipo = QString::number(p.tipoCpte);
    QString barra;
    try {
        barra = ArmaCodigoBarraCAE(cuit, p.puntoVenta, r.cae.trimmed(), vencimiento, tipo);
    } catch (const vb::ErrorVB&) {
        dlg::MsgBox(QStringLiteral("El vencimiento del CAE recibido (") + r.vencimiento.trimmed() + QStringLiteral(") no es una fecha."),
                    dlg::vbCritical, QStringLiteral("Atención"));
        return false;
    }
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
    const QString via = db.ViaServidor(
        QStringLiteral("zq_cae_guarda"),
        {TC, IdComprobante, r.cae.trimmed(), vencimiento, cuit, QString::number(p.servicios), QString::number(p.tipoDoc), p.nroDoc,
         m(p.total), m(p.noGravado), m(p.neto), m(p.otros), m(p.exento), p.servDesde, p.servHasta, p.vtoPago, p.fecha});
    const QStringList sentencias = !via.isEmpty() ? QStringList{via} : QStringList{
        QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (IdRequerimiento,CantReg,Presta_Serv, TC, IdComprobante, Tipo_Doc, "
                       "Nro_Doc, Tipo_Cpte, Punto_Vta ,Cpte_Desde,Cpte_Hasta,Imp_Total,Imp_NoGrav,Imp_NetoGrav,"
                       "Imp_ImpuestoLiquidado,Imp_Impuestos_Rni,Imp_OPExentas,Fh_Serv_Desde,Fh_Serv_Hasta,Fh_Vto,Fecha_Cpte,"
                       "Resultado,Motivo,CAE,Error, VtoCAE, CodigoBarraCAE) VALUES (") +
            valores.join(QLatin1Char(',')) + QLatin1Char(')'),
        QStringLiteral("UPDATE MV_ASIENTOS SET NROCAI=") + q(r.cae.trimmed()) + QStringLiteral(", FHVTOCAI=") + q(vencimiento) +
            QStringLiteral(" WHERE TC=") + q(TC) + QStringLiteral(" AND SUCURSAL=") + q(IdComprobante.left(4)) +
            QStringLiteral(" AND NUMERO=") + q(IdComprobante.mid(4, 8)) + QStringLiteral(" AND LETRA=") +
            q(IdComprobante.mid(12, 1)),
        SentenciaQuitaMarca(TC, IdComprobante, QString())};
    bool fallo = false;
    long long nativo = 0;
    GActualizarDatoScript(sentencias, fallo, nativo);
    return !fallo;
}

QJsonObject Anotacion(const char* estado, const Pedido& p, const Respuesta& r) {
    return QJsonObject{{QStringLiteral("estado"), QString::fromLatin1(estado)},
                       {QStringLiteral("cae"), r.cae.trimmed()},
                       {QStringLiteral("vencimiento"), r.vencimiento.trimmed()},
                       {QStringLiteral("resultado"), r.resultado.trimmed().toUpper()},
                       {QStringLiteral("motivo"), r.motivo},
                       {QStringLiteral("tipo"), p.tipoCpte},
                       {QStringLiteral("puntoVenta"), p.puntoVenta.toInt()},
                       {QStringLiteral("numero"), p.numero.toLongLong()},
                       {QStringLiteral("cuit"), gConexionWSFE().cuit},
                       {QStringLiteral("unidad"), gConexionWSFE().unidadNegocio}};
}

// The mark of a document whose answer is not known (or of a request about to leave). False when
// it could not be written: said, or its error in `error` when one is given.
bool MarcaIncierto(const QString& TC, const QString& IdComprobante, int tipo, int puntoVenta, long long numero,
                   const QString& motivo, Envio envio = Envio::Incierto, QString* error = nullptr) {
    bool fallo = false;
    long long nativo = 0;
    GActualizarDatoScript(SentenciasMarca(TC, IdComprobante, tipo, puntoVenta, numero, motivo, envio), fallo, nativo, false, false,
                          nullptr, error, error == nullptr);
    return !fallo;
}

// The same for the request of `p`, uncertain, or still unsent when `r` says it never left.
bool MarcaIncierto(const QString& TC, const QString& IdComprobante, const Pedido& p, const Respuesta& r) {
    return MarcaIncierto(TC, IdComprobante, p.tipoCpte, p.puntoVenta.toInt(), p.numero.toLongLong(), r.motivo,
                         r.sinEnviar ? Envio::Grabado : Envio::Incierto);
}

void DejaIncierto(const QString& TC, const QString& IdComprobante, const Pedido& p, const Respuesta& r) {
    const bool marcado = MarcaIncierto(TC, IdComprobante, p, r);
    // The database's mark tells every desk; the journal keeps what it could not take.
    if (marcado) DiarioCAE().Quita(ClaveDiario(TC, IdComprobante));
    else DiarioCAE().Anota(ClaveDiario(TC, IdComprobante), Anotacion("incierto", p, r));
    dlg::MsgBox(QStringLiteral("No se pudo confirmar la autorización del comprobante ") + TC.trimmed() + QLatin1Char(' ') +
                    IdComprobante + QStringLiteral(": ") + r.motivo + kCRLF +
                    QStringLiteral("El comprobante queda grabado sin CAE, sin confirmar: no se puede anular ni se da su número a "
                                   "otro comprobante hasta que una consulta al servicio lo resuelva."),
                dlg::vbCritical, QStringLiteral("Atención"));
}

// An answer with a code that is this document's alone: a code of 14 digits no other document
// holds. Otherwise the answer is not trusted; an approval without the code's expiry is not
// complete, and a query settles it.
Respuesta Verifica(const QString& TC, const QString& IdComprobante, Respuesta r) {
    if (r.incierta || SinValor(r.cae)) return r;
    if (!CaeValido(r.cae))
        return Incierta(QStringLiteral("El CAE recibido (") + r.cae.trimmed() + QStringLiteral(") no tiene 14 dígitos."));
    const QString otro = OtroConElCae(TC, IdComprobante, r.cae);
    if (!otro.isEmpty())
        return Incierta(QStringLiteral("El CAE recibido (") + r.cae.trimmed() + QStringLiteral(") ya es del comprobante ") + otro +
                        QLatin1Char('.'));
    if (r.resultado.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 && SinValor(r.vencimiento))
        return Incierta(QStringLiteral("El servicio autorizó el comprobante con el CAE ") + r.cae.trimmed() +
                        QStringLiteral(" sin informar su vencimiento."));
    return r;
}

bool Aprobado(const Respuesta& r) {
    return r.resultado.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 && !SinValor(r.cae) && !SinValor(r.vencimiento);
}

// The approved code kept: first in the journal, then in the database; a store that fails
// stays in the journal for the next start.
bool Conserva(const QString& TC, const QString& IdComprobante, const Pedido& p, const Respuesta& r) {
    const QString clave = ClaveDiario(TC, IdComprobante);
    const bool anotado = DiarioCAE().Anota(clave, Anotacion("autorizado", p, r));
    if (Guarda(TC, IdComprobante, p, r, gConexionWSFE().cuit)) {
        if (anotado) DiarioCAE().Quita(clave);
        return true;
    }
    dlg::MsgBox(QStringLiteral("El comprobante ") + TC.trimmed() + QLatin1Char(' ') + IdComprobante +
                    QStringLiteral(" fue autorizado con el CAE ") + r.cae.trimmed() +
                    QStringLiteral(" pero no se pudo grabar la autorización.") + kCRLF +
                    (anotado ? QStringLiteral("Queda anotada en ") + DiarioCAE().Ruta() +
                                   QStringLiteral(" y se grabará al volver a iniciar el programa.")
                             : QStringLiteral("Tampoco se pudo anotar en ") + DiarioCAE().Ruta() +
                                   QStringLiteral(": anote el CAE y comuníquese con el administrador del sistema.")),
                dlg::vbCritical, QStringLiteral("Atención"));
    // The other desks must not remove it either; the store that settles it removes the mark.
    MarcaIncierto(TC, IdComprobante, p.tipoCpte, p.puntoVenta.toInt(), p.numero.toLongLong(),
                  QStringLiteral("CAE ") + r.cae.trimmed() + QStringLiteral(" otorgado y no grabado"));
    return false;
}

// Not authorised: the document undone with its mark, in one transaction.
bool Deshace(const QString& TC, const QString& IdComprobante, const QString& motivo) {
    const AnulaComprobanteRechazado& anula = AnulacionRechazadaRegistrada();
    if (!anula) return false;
    return anula(TC, IdComprobante,
                 QStringList{SentenciaQuitaMarca(TC, IdComprobante, motivo)} + SentenciasRestauraPendientesOrigen(TC, IdComprobante));
}

// Not authorised, and the document stays: its mark alone goes.
bool QuitaMarca(const QString& TC, const QString& IdComprobante, const QString& motivo) {
    bool fallo = false;
    long long nativo = 0;
    GActualizarDatoScript({SentenciaQuitaMarca(TC, IdComprobante, motivo)}, fallo, nativo);
    return !fallo;
}

// Ends the deadline however the request ends.
struct PlazoEnCurso {
    PlazoEnCurso() { IniciaPlazoWSFE(); }
    ~PlazoEnCurso() { TerminaPlazoWSFE(); }
};

struct VentanaEnCurso {
    VentanaEnCurso() {
        frmStatusPeticionRentas& w = StatusPeticionRentas();
        w.lblMensaje->setText(QStringLiteral("Obteniendo CAE"));
        w.show();
        QCoreApplication::processEvents();
    }
    ~VentanaEnCurso() { DescargaStatusPeticionRentas(); }
};

// One document's request while this desk holds it: from the moment it is marked as sent, or
// taken again to ask the service once more, until its answer is settled. On PostgreSQL this
// session holds it at the server meanwhile, so no other desk settles it; the session of a desk
// that is killed lets it go.
class PedidoEnCurso {
public:
    PedidoEnCurso(const QString& TC, const QString& IdComprobante) : tc_(TC), id_(IdComprobante) {}
    ~PedidoEnCurso() {
        if (tomado_) SueltaEnvio(tc_, id_);
    }
    PedidoEnCurso(const PedidoEnCurso&) = delete;
    PedidoEnCurso& operator=(const PedidoEnCurso&) = delete;

    // The hold the save's own mark took: let go with this request.
    void Adopta() { tomado_ = EnPostgres(); }

    // A new request: the journal's entry and the database's mark, written before the request
    // leaves; false, said, when either can't be written (the entry is taken back).
    bool Marca(const Pedido& p) {
        const QString documento = tc_.trimmed() + QLatin1Char(' ') + id_;
        const QString clave = ClaveDiario(tc_, id_);
        if (!DiarioCAE().Anota(clave, Anotacion("enviado", p, Respuesta{}))) {
            dlg::MsgBox(QStringLiteral("No se pudo anotar el pedido de CAE del comprobante ") + documento + QStringLiteral(" en ") +
                            DiarioCAE().Ruta() + QStringLiteral(": no se envió.") + kCRLF +
                            QStringLiteral("Comuníquese con el administrador del sistema."),
                        dlg::vbCritical, QStringLiteral("Atención"));
            return false;
        }
        QString error;
        if (MarcaIncierto(tc_, id_, p.tipoCpte, p.puntoVenta.toInt(), p.numero.toLongLong(), kEnviadoSinRespuesta, Envio::Enviando, &error)) {
            tomado_ = EnPostgres();
            return true;
        }
        DiarioCAE().Quita(clave);
        dlg::MsgBox(QStringLiteral("No se pudo marcar el comprobante ") + documento +
                        QStringLiteral(" como enviado a AFIP: no se pidió su CAE.") + kCRLF + error.trimmed(),
                    dlg::vbCritical, QStringLiteral("Atención"));
        return false;
    }

    // An unconfirmed document's request taken again; false while another desk holds it.
    bool Toma() {
        if (!EnPostgres()) return true;
        if (EnCursoEnOtroPuesto(tc_, id_)) return false;
        DB_Dll& db = gDB();
        try {
            Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT zq_cae_toma(") + db.SQLValue(tc_) + QLatin1Char(',') +
                                             db.SQLValue(id_) + QStringLiteral(") AS N"));
            tomado_ = !rs.Eof() && rs.Campo(0).toInt() == 1;
        } catch (const ExcepcionBD&) {
            return false;
        }
        return true;
    }

private:
    QString tc_, id_;
    bool tomado_ = false;
};

enum class Resuelto { Autorizado, Deshecho, Incierto, Fallo };

// A refused document this desk may not undo on its own (another session saved it, or the desk
// started again since): said, with what to do, and undone once a supervisor approves its
// annulment in the approval window. False while it stands.
bool DeshaceConAprobacion(const QString& tc, const QString& id, const QString& motivo) {
    const QString documento = tc.trimmed() + QLatin1Char(' ') + id.trimmed();
    const int r = dlg::MsgBox(QStringLiteral("El comprobante ") + documento + QStringLiteral(" no fue autorizado por AFIP: ") + motivo + kCRLF +
                                  QStringLiteral("Hasta que se anule no se numera otro comprobante de ese tipo y punto de venta. Lo "
                                                 "anula este puesto con la autorización de un supervisor.") +
                                  kCRLF + QStringLiteral("¿Pide ahora la autorización para anularlo?"),
                              dlg::vbYesNo | dlg::vbQuestion, QStringLiteral("Atención"));
    if (r != dlg::vbYes) return false;
    const ApruebaAnulacionRechazada& aprueba = AprobacionAnulacionRechazadaRegistrada();
    if (!aprueba || !aprueba(tc, id)) {
        dlg::MsgBox(QStringLiteral("La anulación del comprobante ") + documento +
                        QStringLiteral(" no fue autorizada: no se numera otro comprobante de ese tipo y punto de venta hasta que un "
                                       "supervisor la autorice."),
                    dlg::vbCritical, QStringLiteral("Atención"));
        return false;
    }
    // The annulment takes the approval in its own transaction.
    return Deshace(tc, id, motivo);
}

// An unconfirmed document settled over the open connection: one whose request never left is
// sent now, once; any other is asked about. An authorised one keeps its code, one the service
// refused or does not hold is undone as a refused one (by another desk than its save's, with a
// supervisor's approval), and one whose answer still can't be trusted (or that another desk
// still waits for) stays unconfirmed, said.
Resuelto ResuelveUno(const QString& tc, const QString& id) {
    Pedido p;
    try {
        p = ArmaPedido(tc, id);
    } catch (const FallaPaso& f) {
        dlg::MsgBox(f.mensaje, dlg::vbCritical, QStringLiteral("Atención"));
        return Resuelto::Fallo;
    }
    const auto sigueIncierto = [&](const QString& motivo) {
        dlg::MsgBox(TextoCaeSinConfirmar(tc, id) + kCRLF + motivo + kCRLF +
                        QStringLiteral("No se puede numerar otro comprobante de ese tipo y punto de venta hasta que el servicio "
                                       "responda: vuelva a intentarlo."),
                    dlg::vbCritical, QStringLiteral("Atención"));
        return Resuelto::Incierto;
    };
    // The request is this desk's while it asks: only the desk that holds it sends it, stores its
    // code or undoes the document.
    PedidoEnCurso tomado(tc, id);
    if (!tomado.Toma()) return sigueIncierto(QStringLiteral("Otro puesto espera todavía la respuesta del servicio."));
    fiscalws::WSFEv1& fe = *gConexionWSFE().wsfe;
    const auto siempre = [] { return true; };
    // Marked as sent before it leaves: a desk killed meanwhile leaves it to be asked about. One
    // that could not leave stays as it was, unsent.
    const bool sinEnviar = SinEnviar(tc, id);
    bool enviado = !sinEnviar;
    const Respuesta r = Verifica(tc, id, sinEnviar ? Solicita(fe, p, siempre, [&] { return enviado = tomado.Marca(p); })
                                                   : Recupera(fe, p, siempre));
    if (!enviado) return sigueIncierto(r.motivo.isEmpty() ? QStringLiteral("No se envió su pedido de CAE.") : r.motivo);
    // The database's mark tells every desk what is known of it now; the journal entry a request
    // sent from here wrote goes once the mark, or the document, says it.
    const QString clave = ClaveDiario(tc, id);
    const auto marca = [&] {
        if (MarcaIncierto(tc, id, p, r)) DiarioCAE().Quita(clave);
    };
    const auto deshecho = [&] {
        DiarioCAE().Quita(clave);
        return Resuelto::Deshecho;
    };
    if (r.incierta) {
        marca();
        return sigueIncierto(r.motivo);
    }
    if (Aprobado(r)) return Conserva(tc, id, p, r) ? Resuelto::Autorizado : Resuelto::Fallo;
    // Not authorised: undone as a refused one, and only then its number free again. Marked with
    // the refusal first, for every desk to see while it waits for its annulment.
    if (!DeshaceSinAprobacion(tc, id)) {
        marca();
        return DeshaceConAprobacion(tc, id, r.motivo) ? deshecho() : Resuelto::Fallo;
    }
    if (Deshace(tc, id, r.motivo)) return deshecho();
    marca();
    return Resuelto::Fallo;
}

struct SinResolver {
    QString tc, id, unidad;
};

// The documents the database holds as pending or unconfirmed that no other desk waits for, each
// with its business unit.
QList<SinResolver> MarcadosSinPuesto() {
    DB_Dll& db = gDB();
    Recordset rs;
    QString sql = QStringLiteral("SELECT m.TC, m.IDCOMPROBANTE, c.UNEGOCIO FROM MV_CAE_INCIERTOS m LEFT JOIN V_MV_CPTE c ON "
                                 "c.TC = m.TC AND c.IDCOMPROBANTE = m.IDCOMPROBANTE AND c.IDCOMPLEMENTO = 0 "
                                 "ORDER BY m.TIPO_CPTE, m.PUNTO_VTA, m.NUMERO");
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QList<SinResolver> marcados;
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
        marcados.append({rs.Texto(QStringLiteral("TC")).trimmed(), rs.Texto(QStringLiteral("IDCOMPROBANTE")).trimmed(),
                         rs.Texto(QStringLiteral("UNEGOCIO")).trimmed()});
    db.CierraRecordset(rs);
    QList<SinResolver> libres;
    for (const SinResolver& d : marcados)
        if (!EnCursoEnOtroPuesto(d.tc, d.id)) libres.append(d);
    return libres;
}

// What this desk sent and never settled (killed while it waited, or unconfirmed while the
// database was away), asked at start over a connection of each one's business unit.
void ResuelveAnotados(const QList<SinResolver>& documentos) {
    if (documentos.isEmpty()) return;
    PlazoEnCurso plazo;
    ConexionWSFE& c = gConexionWSFE();
    QStringList sinServicio;
    for (const SinResolver& d : documentos) {
        const QString unidad = d.unidad.trimmed();
        if (sinServicio.contains(unidad)) continue;
        if ((!c.conectado || c.unidadNegocio != unidad) && !(InicializaWSFE(unidad) && ConectaWSFE(c.cuit))) {
            sinServicio << unidad;
            dlg::MsgBox(QStringLiteral("No se pudo consultar a AFIP la autorización del comprobante ") + d.tc + QLatin1Char(' ') + d.id +
                            QStringLiteral(": ") + c.mensajeErrorWS + kCRLF +
                            QStringLiteral("Queda sin confirmar hasta que una consulta al servicio la resuelva."),
                        dlg::vbCritical, QStringLiteral("Atención"));
            continue;
        }
        ResuelveUno(d.tc, d.id);
    }
}

}  // namespace

bool SolicitaCAE(const QString& TC, const QString& IdComprobante, bool AnularSiFalla, bool* anulado) {
    if (anulado) *anulado = false;
    const auto deshace = [&](const QString& motivo) {
        const bool hecho = Deshace(TC, IdComprobante, motivo);
        if (anulado) *anulado = hecho;
        return hecho;
    };
    // The pending mark this desk's save wrote is this request's; any other mark is settled on its
    // own road (ResuelveUno: sent once if it never left, asked about otherwise), never here.
    const bool pendiente = PendientesPropios().remove(ClaveDiario(TC, IdComprobante.trimmed())) && SinEnviar(TC, IdComprobante);
    if (!pendiente && CaeSinConfirmar(TC, IdComprobante)) {
        dlg::MsgBox(TextoCaeSinConfirmar(TC, IdComprobante), dlg::vbCritical, QStringLiteral("Atención"));
        return false;
    }
    PedidoEnCurso envio(TC, IdComprobante);
    if (pendiente) envio.Adopta();
    Pedido p;
    try {
        p = ArmaPedido(TC, IdComprobante);
    } catch (const FallaPaso& f) {
        // Nothing was asked yet: the document stays as saved.
        dlg::MsgBox(f.mensaje, dlg::vbCritical, QStringLiteral("Atención"));
        return false;
    }

    Respuesta r;
    {
        PlazoEnCurso plazo;
        VentanaEnCurso ventana;
        ConexionWSFE& c = gConexionWSFE();
        // The number query of this document opened the connection; a new run opens it here.
        if (!c.conectado && !(InicializaWSFE(c.unidadNegocio) && ConectaWSFE(c.cuit))) {
            DescargaStatusPeticionRentas();
            dlg::MsgBox(c.mensajeErrorWS, dlg::vbCritical, QStringLiteral("Atención"));
            if (AnularSiFalla) deshace(c.mensajeErrorWS);
            return false;
        }
        r = Verifica(TC, IdComprobante,
                     Solicita(*c.wsfe, p, [&] { return SigueEsperando(TC, IdComprobante); }, [&] { return envio.Marca(p); }));
    }
    if (r.incierta) {
        // Undoing a document the service may have authorised would leave a gap in its numbers.
        DejaIncierto(TC, IdComprobante, p, r);
        return false;
    }
    if (Aprobado(r)) {
        // Authorised: the document stands even when its code could only be journaled.
        Conserva(TC, IdComprobante, p, r);
        return true;
    }
    // Not authorised, or never sent: the mark goes with the document, or alone when it stays.
    const bool quitada = AnularSiFalla ? deshace(r.motivo) : QuitaMarca(TC, IdComprobante, r.motivo);
    if (quitada) DiarioCAE().Quita(ClaveDiario(TC, IdComprobante));
    return false;
}

bool CaeSinConfirmar(const QString& TC, const QString& IdComprobante) {
    if (Marcado(TC, IdComprobante)) return true;
    const auto entradas = DiarioCAE().Entradas();
    // A journal that can't be read may hold it: not removable until it is read.
    return !entradas || entradas->contains(ClaveDiario(TC, IdComprobante.trimmed()));
}

QStringList SentenciasCaePendiente(const QString& TC, const QString& IdComprobante) {
    const QString tc = TC.trimmed(), id = IdComprobante.trimmed();
    const int tipo = ObtieneTipoCpteAfip(tc, id.mid(12, 1), false);
    if (tipo == 0) return {};
    PendientesPropios().insert(ClaveDiario(tc, id));
    return SentenciasMarca(tc, id, tipo, id.left(4).toInt(), id.mid(4, 8).toLongLong(), kPendiente, Envio::Grabado);
}

QString TextoCaeSinConfirmar(const QString& TC, const QString& IdComprobante) {
    return QStringLiteral("El comprobante ") + TC.trimmed() + QLatin1Char(' ') + IdComprobante.trimmed() +
           QStringLiteral(" tiene su autorización de AFIP sin confirmar: no se puede anular ni volver a cargar hasta que una "
                          "consulta al servicio la resuelva.");
}

int CompletaCAEsAnotados() {
    auto entradas = DiarioCAE().Entradas();
    if (!entradas) {
        dlg::MsgBox(QStringLiteral("No se puede leer el registro de autorizaciones ") + DiarioCAE().Ruta() +
                        QStringLiteral(". Comuníquese con el administrador del sistema."),
                    dlg::vbCritical, QStringLiteral("Atención"));
        return -1;
    }
    int pendientes = 0;
    const QStringList anotados = entradas->keys();
    QList<SinResolver> sinResolver;
    for (auto i = entradas->begin(); i != entradas->end(); ++i) {
        const QString tc = i.key().section(QLatin1Char('|'), 0, 0), id = i.key().section(QLatin1Char('|'), 1);
        const QJsonObject& e = i.value();
        Respuesta r;
        r.cae = e.value(QStringLiteral("cae")).toString();
        r.vencimiento = e.value(QStringLiteral("vencimiento")).toString();
        r.resultado = e.value(QStringLiteral("resultado")).toString();
        r.motivo = e.value(QStringLiteral("motivo")).toString();
        const int tipo = e.value(QStringLiteral("tipo")).toInt(), puntoVenta = e.value(QStringLiteral("puntoVenta")).toInt();
        const long long numero = e.value(QStringLiteral("numero")).toInteger();
        const QString estado = e.value(QStringLiteral("estado")).toString();
        bool hecho = false;
        if (estado == u"autorizado") {
            if (FilaTieneCae(tc, id, r.cae)) {
                hecho = true;
            } else {
                try {
                    QString cuit = e.value(QStringLiteral("cuit")).toString();
                    if (cuit.isEmpty()) cuit = Cfg(QStringLiteral("WSFE_CUIT")).trimmed().remove(QLatin1Char('-'));
                    const Pedido p = ArmaPedido(tc, id);
                    // The code is stored for a document marked as sent, by the desk that holds its
                    // request; one journaled before marks existed gets its mark first.
                    PedidoEnCurso tomado(tc, id);
                    QString error;
                    hecho = (Marcado(tc, id) ||
                             MarcaIncierto(tc, id, tipo, puntoVenta, numero,
                                           QStringLiteral("CAE ") + r.cae.trimmed() + QStringLiteral(" otorgado y no grabado"),
                                           Envio::Enviando, &error)) &&
                            tomado.Toma() && Guarda(tc, id, p, r, cuit);
                } catch (const FallaPaso& f) {
                    dlg::MsgBox(f.mensaje, dlg::vbCritical, QStringLiteral("Atención"));
                }
            }
        } else if (ExisteCpteElectronico(tc, id) || !ExisteComprobante(tc, id)) {
            // Settled meanwhile: authorised, or undone.
            hecho = true;
        } else {
            // Sent (or about to be) and never settled: marked for every desk, then settled. A mark
            // the database holds already says it, sent or not.
            hecho = Marcado(tc, id) || MarcaIncierto(tc, id, tipo, puntoVenta, numero, estado == u"enviado" ? kEnviadoSinRespuesta : r.motivo);
            if (hecho) sinResolver.append({tc, id, e.value(QStringLiteral("unidad")).toString()});
        }
        if (hecho && DiarioCAE().Quita(i.key())) continue;
        ++pendientes;
    }
    // Any desk's: one stopped between its save and its journal, or one left unconfirmed.
    for (const SinResolver& d : MarcadosSinPuesto())
        if (!anotados.contains(ClaveDiario(d.tc, d.id))) sinResolver.append(d);
    ResuelveAnotados(sinResolver);
    return pendientes;
}

bool ResuelveCaesSinConfirmar(int TipoCpte, int PuntoVenta) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT TC, IDCOMPROBANTE FROM MV_CAE_INCIERTOS WHERE TIPO_CPTE = %1 AND PUNTO_VTA = %2 ORDER BY NUMERO")
                      .arg(TipoCpte)
                      .arg(PuntoVenta);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    QList<std::pair<QString, QString>> marcados;
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
        marcados.append({rs.Texto(QStringLiteral("TC")).trimmed(), rs.Texto(QStringLiteral("IDCOMPROBANTE")).trimmed()});
    db.CierraRecordset(rs);
    bool resueltos = true;
    for (const auto& [tc, id] : marcados) {
        const Resuelto r = ResuelveUno(tc, id);
        if (r != Resuelto::Autorizado && r != Resuelto::Deshecho) resueltos = false;
    }
    return resueltos;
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
