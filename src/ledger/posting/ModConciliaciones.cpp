#include "ledger/posting/ModConciliaciones.h"

#include <functional>
#include <optional>

#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/Sesion.h"
#include "ledger/LecturaContable.h"
#include "ledger/LecturaSentencias.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"

using namespace contable;

namespace {

const QString kTabla = QStringLiteral("MV_ASIENTOS");
const QString kRutina = QStringLiteral("ValidaCuentasConc");

// Refused: the guard says no and the save sends nothing.
struct Rechazo {};

// Runs a step under the common error box: Retry runs it again; any other answer refuses,
// since a row that was not checked must not be saved.
template <class F>
auto Paso(F&& f) -> decltype(f()) {
    for (;;) {
        try {
            return f();
        } catch (const ExcepcionBD& e) {
            if (ManejaError(ErrorDe(e), 18, kRutina) == dlg::vbRetry) continue;
            throw Rechazo{};
        }
    }
}

struct FilaAsiento {
    QString cuenta;
    QString fecha;       // as written in the statement, or the stored date's text
    QVariant fechaSql;   // what goes into the query
    Currency importe;
    QString debeHaber;
};

struct Conciliacion {
    QString id, desde, hasta;
};

void Mensaje(const QString& cuenta, const Conciliacion& c) {
    dlg::MsgBox(QStringLiteral("La cuenta ") + cuenta.trimmed() + QStringLiteral(" se encuentra en la Conciliación Nro ") +
                    c.id.trimmed() + QStringLiteral(" (") + c.desde + QStringLiteral(" - ") + c.hasta +
                    QStringLiteral(") la misma se encuentra finalizada, por lo que su acción será cancelada.  Para completarla "
                                   "deberá solicitar la apertura momentanea de dicha conciliación"),
                dlg::vbInformation | dlg::vbOKOnly, QStringLiteral("Aviso al Usuario"));
}

std::optional<Conciliacion> BuscaConciliacion(const FilaAsiento& f, bool conTop) {
    DB_Dll& db = gDB();
    const QString fecha = db.SQLValue(f.fechaSql);
    const QString sql = (conTop ? QStringLiteral("SELECT TOP 1 * FROM VT_CUENTAS_CONC with(nolock)  WHERE ")
                                : QStringLiteral("SELECT * FROM VT_CUENTAS_CONC  with(nolock)  WHERE ")) +
                        QStringLiteral("CUENTA=") + db.SQLValue(f.cuenta) + QStringLiteral(" AND FECHAD<=") + fecha +
                        QStringLiteral(" AND FECHAH>=") + fecha;
    const Recordset rs = Paso([&] { return Lee(sql); });
    if (rs.Bof()) return std::nullopt;
    return Conciliacion{Texto(rs, QStringLiteral("IDCONCILIACION")), Texto(rs, QStringLiteral("FECHAD")),
                        Texto(rs, QStringLiteral("FECHAH"))};
}

// The ledger rows that the list inserts, in order. An INSERT into the ledger that cannot be
// read, or that lacks its account or date, refuses the save.
QList<FilaAsiento> FilasInsertadas(const QStringList& sentencias) {
    QList<FilaAsiento> r;
    for (const QString& s : sentencias)
        for (const InsertLeido& ins : LeeInserts(s, kTabla)) {
            if (!ins.legible || !ins.TieneColumna(QStringLiteral("CUENTA")) || !ins.TieneColumna(QStringLiteral("Fecha"))) {
                dlg::MsgBox(QStringLiteral("No se pudo leer un renglón del asiento a grabar, por lo que su acción será cancelada."),
                            dlg::vbCritical | dlg::vbOKOnly, QStringLiteral("Aviso al Usuario"));
                throw Rechazo{};
            }
            FilaAsiento f;
            f.cuenta = ins.Valor(QStringLiteral("CUENTA"));
            f.fecha = ins.Valor(QStringLiteral("Fecha"));
            f.fechaSql = f.fecha;
            f.importe = Utilidades::ValorMoneda(ins.Valor(QStringLiteral("IMPORTE")));
            f.debeHaber = ins.Valor(QStringLiteral("[Debe-Haber]"));
            r.append(f);
        }
    return r;
}

// The stored rows that the list's ledger DELETEs remove, in order.
QList<FilaAsiento> FilasBorradas(const QStringList& sentencias) {
    QList<FilaAsiento> r;
    for (const QString& s : sentencias)
        for (const QString& filtro : LeeFiltrosDelete(s, kTabla)) {
            if (filtro.isEmpty()) continue;
            Recordset rs = Paso([&] { return Lee(QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  ") + filtro); });
            for (; !rs.Eof(); rs.MoveNext()) {
                FilaAsiento f;
                f.cuenta = Texto(rs, QStringLiteral("Cuenta"));
                f.fecha = Texto(rs, QStringLiteral("fecha"));
                f.fechaSql = rs.Campo(QStringLiteral("fecha"));
                f.importe = Moneda(rs, QStringLiteral("Importe"));
                f.debeHaber = Texto(rs, QStringLiteral("Debe-Haber"));
                r.append(f);
            }
        }
    return r;
}

bool Igual(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

bool Examina(const QStringList& Sentencias, bool Alta, bool Modificacion) {
    if (Alta) {
        for (const FilaAsiento& f : FilasInsertadas(Sentencias))
            if (const auto c = BuscaConciliacion(f, false)) {
                Mensaje(f.cuenta, *c);
                return false;
            }
        return true;
    }
    const QList<FilaAsiento> borradas = FilasBorradas(Sentencias);
    if (!Modificacion) {
        for (const FilaAsiento& f : borradas)
            if (const auto c = BuscaConciliacion(f, true)) {
                Mensaje(f.cuenta, *c);
                return false;
            }
        return true;
    }
    const QList<FilaAsiento> insertadas = FilasInsertadas(Sentencias);
    // A removed row of a closed period passes only when the list puts it back unchanged.
    for (const FilaAsiento& b : borradas) {
        const auto c = BuscaConciliacion(b, true);
        if (!c) continue;
        bool repuesta = false;
        for (const FilaAsiento& i : insertadas) {
            if (!Igual(i.cuenta, b.cuenta)) continue;
            if (!Igual(i.fecha, b.fecha) || i.importe != b.importe || !Igual(i.debeHaber, b.debeHaber)) {
                Mensaje(b.cuenta, *c);
                return false;
            }
            repuesta = true;
        }
        if (!repuesta) {
            Mensaje(b.cuenta, *c);
            return false;
        }
    }
    // A new row may not enter a closed period; a row of a removed account is a put-back one.
    for (const FilaAsiento& i : insertadas) {
        bool deCuentaBorrada = false;
        for (const FilaAsiento& b : borradas) deCuentaBorrada = deCuentaBorrada || Igual(b.cuenta, i.cuenta);
        if (deCuentaBorrada) continue;
        if (const auto c = BuscaConciliacion(i, false)) {
            Mensaje(i.cuenta, *c);
            return false;
        }
    }
    return true;
}

}  // namespace

bool ValidaCuentasConc(const QStringList& Sentencias, bool Alta, bool Modificacion, bool) {
    try {
        return Examina(Sentencias, Alta, Modificacion);
    } catch (const Rechazo&) {
        return false;
    }
}
