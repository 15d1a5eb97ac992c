#include "sesion/Auditoria.h"

#include <QList>
#include <QVariant>
#include <exception>
#include <functional>
#include <utility>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModSentenciasSQL.h"

namespace {

EntradaEdicion& Memoria() {
    static EntradaEdicion m;
    return m;
}

// Audit rows never stop their caller: a step that fails is passed over.
template <typename F>
void Paso(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

constexpr int kLargoDetalle = 255;

// The shared field list is left empty on every way out, so a caller's next statement never
// starts with the eleven blank pairs of this one.
struct ListaCamposVacia {
    ~ListaCamposVacia() { gCamposSQL.clear(); }
};

QString Literal(const QString& texto) { return gDB().SQLValue(texto, QStringLiteral("'")); }

QString CodigoTipo(const QString& tc) { return Utilidades::AjustaLargo(tc.trimmed(), 4); }

QString ProgramaYModo() {
    const QString programa = Utilidades::DescomponeRuta(identidad::NombreArchivoPrograma()).nombre.trimmed();
    return Utilidades::AlineaIzquierda(programa + QLatin1Char(' ') + gParametroAdicional, 255);
}

// The eleven columns of a row, in the order of the insert; values already in SQL form.
void LlenaCampos(const QString& tc, const QString& idComprobante, const QString& idComplemento, const QString& accion,
                 const QString& fechaHora, const QString& detalle, const QString& cuenta) {
    gCamposSQL = QList<CampoSQL>(11);
    gCamposSQL[0] = {QStringLiteral("TC"), Literal(CodigoTipo(tc))};
    gCamposSQL[1] = {QStringLiteral("IdComprobante"), Literal(idComprobante)};
    gCamposSQL[2] = {QStringLiteral("IdComplemento"), idComplemento};
    gCamposSQL[3] = {QStringLiteral("Tipo_accion"), Literal(accion)};
    gCamposSQL[4] = {QStringLiteral("FECHAHORA"), Literal(fechaHora)};
    gCamposSQL[5] = {QStringLiteral("Usuario"), Literal(gUsuarioLogeado)};
    gCamposSQL[6] = {QStringLiteral("PC"), Literal(identidad::NombreEquipo())};
    gCamposSQL[7] = {QStringLiteral("SYSTEMUSER"), detalle};
    gCamposSQL[8] = {QStringLiteral("Proceso"), Literal(ProgramaYModo())};
    gCamposSQL[9] = {QStringLiteral("ProcesoLote"), QStringLiteral("''")};
    gCamposSQL[10] = {QStringLiteral("Cuenta"), cuenta};
}

QString SentenciaInsert() {
    QString sql = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
    ArmaValuesSQL(sql, gCamposSQL, true);
    return sql;
}

// A write of the open entry a LoteEdicion holds back. A rewrite of the entry's detail is
// marked with the document it names.
struct Escritura {
    std::function<void()> f;
    QString reescribe;
};

// The writes of the open entry a LoteEdicion holds back, in the order of their calls.
struct Lote {
    int niveles = 0;
    bool escribiendo = false;
    QList<Escritura> pendientes;
};

Lote& LoteActual() {
    static Lote l;
    return l;
}

// Now, or after the lot's earlier writes when a lot is open. A write that a held one brings
// about (an "IN" row again) runs inside the same transaction.
// A rewrite held right after another of the same document takes its place: both would run in
// one transaction, where the second overwrites all the first wrote (or opens the entry again
// just as the first would have), so the row ends the same.
void Escribe(std::function<void()> f, const QString& reescribe = QString()) {
    Lote& l = LoteActual();
    if (l.niveles == 0 || l.escribiendo) return f();
    if (!reescribe.isEmpty() && !l.pendientes.isEmpty() && l.pendientes.last().reescribe == reescribe)
        l.pendientes.last() = {std::move(f), reescribe};
    else
        l.pendientes << Escritura{std::move(f), reescribe};
}

void EscribePendientes() {
    Lote& l = LoteActual();
    if (l.pendientes.isEmpty() || l.escribiendo) return;
    const QList<Escritura> pendientes = std::exchange(l.pendientes, {});
    DB_Dll& db = gDB();
    if (!db.AsegurarConexion()) {
        db.InformaSinConexion();
        return;
    }
    l.escribiendo = true;
    try {
        GuardaTransaccion transaccion(db.gCnn());
        for (const Escritura& e : pendientes) Paso(e.f);
        transaccion.Confirma();
    } catch (const ExcepcionBD& e) {
        // Nothing of the lot was kept: an "IN" row lost is written again by the next rewrite,
        // which finds no row.
        db.InformaFallaSentencia(e.error, QString());
    }
    l.escribiendo = false;
}

// "... where tc = ... and Idcomprobante = ... and Tipo_accion = 'IN' and FECHAHORA = ..."
// of the remembered entry.
QString CondicionEntradaAbierta() {
    const EntradaEdicion& m = Memoria();
    return QStringLiteral(" where tc = ") + Literal(CodigoTipo(m.TC)) + QStringLiteral(" and Idcomprobante = ") +
           Literal(m.IdComprobante) + QStringLiteral(" and Tipo_accion = 'IN' and FECHAHORA = ") + Literal(m.FechaHora);
}

void EscribeEntradaAbierta(const QString& tc, const QString& idComprobante, const QString& detalle) {
    EntradaEdicion& m = Memoria();
    m.TC = tc;
    m.IdComprobante = idComprobante;
    Paso([&] { m.FechaHora = FechaHoraEdicion(); });
    QString sql;
    Paso([&] {
        const ListaCamposVacia vacia;
        LlenaCampos(tc, idComprobante, QStringLiteral("0"), QStringLiteral("IN"), m.FechaHora,
                    Literal(detalle.left(kLargoDetalle)), QStringLiteral("''"));
        sql = SentenciaInsert();
    });
    if (!sql.isEmpty()) Escribe([sql] { gDB().EjecutaConsultaSQL(sql); });
}

// Rewrites the open row's detail; no row changed means someone deleted it, and the entry is
// opened again with this call's keys and detail. The row is found by the memory as it stands
// when the statement runs.
// Every typed line rewrites it: on its own its commit does not wait for the disk (a crash of
// the program keeps it, a power cut may leave the row with an earlier detail); the next save
// syncs it with its own. The "IN" row that opens the entry, once a document, waits as any write.
void ReescribeEntradaAbierta(const QString& tc, const QString& idComprobante, const QString& detalle) {
    Escribe([tc, idComprobante, detalle] {
        long long cambiadas = -1;
        Paso([&] {
            const Conexion::EscrituraSinEspera sinEspera(gDB().gCnn());
            long long n = 0;
            if (gDB().EjecutaConsultaSQL(QStringLiteral("update v_mv_cpteacciones set SYSTEMUSER = ") +
                                             Literal(detalle.left(kLargoDetalle)) + CondicionEntradaAbierta(),
                                         &n))
                cambiadas = n;
        });
        if (cambiadas == 0) {
            Memoria().FechaHora.clear();
            EscribeEntradaAbierta(tc, idComprobante, detalle);
        }
    }, tc + QLatin1Char('|') + idComprobante);
}

}  // namespace

QString FechaHoraAuditoria() { return vb::CStr(QVariant(ObtieneFechaServidor())); }

QString FechaHoraEdicion() {
    QString t = FechaHoraAuditoria();
    t.remove(QLatin1String("a.m."), Qt::CaseInsensitive);
    t.remove(QLatin1String("p.m."), Qt::CaseInsensitive);
    return t;
}

const EntradaEdicion& EntradaEdicionAbierta() { return Memoria(); }

void ReiniciaAuditoria() {
    Memoria() = EntradaEdicion{};
    LoteActual().pendientes.clear();
}

LoteEdicion::LoteEdicion() { ++LoteActual().niveles; }

LoteEdicion::~LoteEdicion() {
    Lote& l = LoteActual();
    if (l.niveles > 0 && --l.niveles > 0) return;
    try {
        EscribePendientes();
    } catch (...) {
        // Audit rows never stop their caller.
    }
}

void RegistraAccionEdicion(const QString& TC, const QString& IdComprobante, QString& Detalle, bool Cierra,
                           bool Reinicia) {
    EntradaEdicion& m = Memoria();
    const ListaCamposVacia vacia;
    // Closing and forgetting come after what a lot holds for the entry.
    if (Cierra || Reinicia) EscribePendientes();
    if (Reinicia) {
        m.FechaHora.clear();
        m.Detalle.clear();
        return;
    }
    const QString dado = Detalle;
    const bool abierta = !m.FechaHora.isEmpty();
    QString accion;
    if (abierta) {
        accion = QStringLiteral("AC");
        QString fecha;
        Paso([&] { fecha = FechaHoraAuditoria(); });
        Detalle = fecha + QStringLiteral(" $ ") + Detalle;
    } else {
        accion = QStringLiteral("IN");
        Detalle = QStringLiteral("$ ") + Detalle;
    }
    if (Cierra) accion = QStringLiteral("CI");

    if (accion == QLatin1String("IN")) {
        EscribeEntradaAbierta(TC, IdComprobante, Detalle);
        m.Detalle = dado;
    } else if (accion == QLatin1String("AC")) {
        ReescribeEntradaAbierta(TC, IdComprobante, Detalle);
        m.Detalle = dado;
    } else if (abierta) {
        Paso([&] { gDB().EjecutaConsultaSQL(QStringLiteral("DELETE v_mv_cpteacciones") + CondicionEntradaAbierta()); });
        m.FechaHora.clear();
        m.Detalle.clear();
    }
}

QString SentenciaCierreEdicion() {
    if (Memoria().FechaHora.isEmpty() || !LoteActual().pendientes.isEmpty()) return QString();
    return QStringLiteral("DELETE v_mv_cpteacciones") + CondicionEntradaAbierta();
}

void CierraEdicionGrabada(const QString& sentencia, const QString& TC, const QString& IdComprobante,
                          const QString& Detalle) {
    if (sentencia.isEmpty() || sentencia != SentenciaCierreEdicion()) {
        RegistraAccionEdicion(TC, IdComprobante, Detalle, true, false);
        return;
    }
    EntradaEdicion& m = Memoria();
    m.FechaHora.clear();
    m.Detalle.clear();
}

void RegistraCambioEdicion(const QString& TC, const QString& IdComprobante, const QString& Detalle) {
    const EntradaEdicion& m = Memoria();
    if (!m.FechaHora.isEmpty() && m.Detalle == Detalle) return;
    RegistraAccionEdicion(TC, IdComprobante, Detalle, false, false);
}

void RegistraAccionEdicion(const QString& TC, const QString& IdComprobante, const QString& Detalle, bool Cierra,
                           bool Reinicia) {
    QString d = Detalle;
    RegistraAccionEdicion(TC, IdComprobante, d, Cierra, Reinicia);
}

void RegistraRevisionEdicion(const QString& TC, const QString& IdComprobante, const std::function<QString()>& detalle) {
    const Lote& l = LoteActual();
    if (l.niveles == 0 || l.escribiendo || Memoria().FechaHora.isEmpty()) {
        RegistraAccionEdicion(TC, IdComprobante, detalle(), false, false);
        return;
    }
    // Held as the rewrite it will be: a later one of the same document takes its place.
    Escribe([TC, IdComprobante, detalle] { RegistraAccionEdicion(TC, IdComprobante, detalle(), false, false); },
            TC + QLatin1Char('|') + IdComprobante);
}

QString SentenciaAccionCpte(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, bool Agregado,
                            bool Modificado, const QString& Detalle, const QString& Cuenta, bool EsError) {
    const ListaCamposVacia vacia;
    const QString accion = EsError     ? QStringLiteral("ER")
                           : Agregado  ? QStringLiteral("A")
                           : Modificado ? QStringLiteral("M")
                                        : QStringLiteral("B");
    QString fecha;
    Paso([&] { fecha = FechaHoraAuditoria(); });
    QString sql;
    Paso([&] {
        // The complement is a number column: a number literal, whatever text came.
        const QString complemento =
            gDB().SQLValue(IdComplemento.isEmpty() ? QStringLiteral("0") : IdComplemento, QStringLiteral("@"));
        const QString detalle = Utilidades::AlineaIzquierda(Detalle, kLargoDetalle).trimmed();
        const QString cuenta = Utilidades::AlineaIzquierda(Cuenta.trimmed(), 15).trimmed();
        LlenaCampos(TC, IdComprobante, complemento, accion, fecha, Literal(detalle), Literal(cuenta));
        sql = SentenciaInsert();
    });
    return sql;
}

void RegistraAccionCpte(const QString& TC, const QString& IdComprobante, QString& IdComplemento, bool Agregado,
                        bool Modificado, bool /*Eliminado*/, const QString& Detalle, const QString& Cuenta,
                        bool EsError) {
    if (IdComplemento.isEmpty()) IdComplemento = QStringLiteral("0");
    const QString sql = SentenciaAccionCpte(TC, IdComprobante, IdComplemento, Agregado, Modificado, Detalle, Cuenta, EsError);
    if (!sql.isEmpty()) Paso([&] { gDB().EjecutaConsultaSQL(sql); });
}

void RegistraAccionCpte(const QString& TC, const QString& IdComprobante, const QString& IdComplemento, bool Agregado,
                        bool Modificado, bool Eliminado, const QString& Detalle, const QString& Cuenta, bool EsError) {
    QString c = IdComplemento;
    RegistraAccionCpte(TC, IdComprobante, c, Agregado, Modificado, Eliminado, Detalle, Cuenta, EsError);
}
