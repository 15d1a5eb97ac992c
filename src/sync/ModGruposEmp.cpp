// Replaying a saved master row on the points of sale and the group database.
#include "sync/ModGruposEmp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QRegularExpression>
#include <QUuid>
#include <exception>
#include <memory>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "access/dialecto/Lexico.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "sesion/EnlaceTPV.h"
#include "sesion/Inicio.h"
#include "ui/appearance/Dll_Display.h"

namespace {

bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

struct ColumnaDestino {
    QString nombre;
    int tipo = 0;
};

// A kept target: its connection and the columns read of its tables.
struct Destino {
    std::unique_ptr<DB_Dll> db = std::make_unique<DB_Dll>();
    QHash<QString, QList<ColumnaDestino>> columnas;   // by table, upper case
};

struct EstadoGrupo {
    QHash<QString, std::shared_ptr<Destino>> destinos;   // by server and base
    std::shared_ptr<Destino> actual;
    QSet<QString> avisados;   // batches of another user this desk has told of: batch and user
};

EstadoGrupo& Estado() {
    static EstadoGrupo e;
    return e;
}

QString ClaveDestino(const QString& servidor, const QString& base) {
    return servidor.trimmed().toLower() + QLatin1Char('\n') + base.trimmed().toLower();
}

// A connection kept from an earlier call still answers.
bool Responde(DB_Dll& db) {
    if (!db.gOpenFlag || db.gCnn().State() != Conexion::adStateOpen) return false;
    try {
        db.gCnn().Execute(QStringLiteral("SELECT 1"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Names the dialects take bare; any other is bracketed.
QString NombreSql(const QString& nombre) {
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (simple.match(nombre).hasMatch() || nombre.startsWith(QLatin1Char('['))) return nombre;
    return QLatin1Char('[') + nombre + QLatin1Char(']');
}

QString SinCorchetes(QString nombre) { return nombre.remove(QLatin1Char('[')).remove(QLatin1Char(']')); }

bool EsNumerico(int tipo) { return DB_Dll::ADONumeric(tipo) || DB_Dll::ADOCurrency(tipo); }

// A value read from the company database as the target column takes it: numbers never through
// regional text, Booleans as 0 or 1, NULL kept; everything else as the value's own text.
QVariant ValorParaColumna(const QVariant& v, int tipo) {
    if (!v.isValid() || v.isNull()) return QVariant();
    if (DB_Dll::ADOBoolean(tipo)) {
        switch (v.typeId()) {
            case QMetaType::Bool: return v.toBool() ? 1 : 0;
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Short:
            case QMetaType::UInt: case QMetaType::ULongLong:
                return v.toDouble() != 0 ? 1 : 0;
            default: {
                const QString t = v.toString();
                if (t.isEmpty()) return 0;
                return ValorBooleano(t, true) ? 1 : 0;
            }
        }
    }
    if (EsNumerico(tipo)) {
        switch (v.typeId()) {
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
            case QMetaType::ULongLong:
                return v.toLongLong();
            case QMetaType::Bool: return v.toBool() ? 1 : 0;
            case QMetaType::Double: case QMetaType::Float: return v.toDouble();
            default: {
                bool ok = false;
                const double d = v.toString().trimmed().toDouble(&ok);
                if (ok) return d;
                return v.toString();
            }
        }
    }
    if (DB_Dll::adodate(tipo)) {
        if (v.typeId() == QMetaType::QDateTime) return v;
        if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        const QVariant leido = NormalizaValorLeido(v);
        if (leido.typeId() == QMetaType::QDateTime || leido.typeId() == QMetaType::QDate)
            return ValorParaColumna(leido, tipo);
        return v.toString();
    }
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return NormalizaValorLeido(v);
    return v.toString();
}

// The value's literal: numbers bare, anything else through the quoting of SQLValue.
QString Literal(const DB_Dll& db, const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Float:
            return db.SQLValue(v, QString());
        default: return db.SQLValue(v);
    }
}

// The same value on both sides, compared exactly (a change of letter case is a change).
bool MismoValor(const QVariant& origen, const QVariant& destino, int tipo) {
    const QVariant a = ValorParaColumna(origen, tipo);
    const QVariant b = ValorParaColumna(destino, tipo);
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (DB_Dll::ADOBoolean(tipo) || EsNumerico(tipo)) {
        bool oka = false, okb = false;
        const double x = a.toDouble(&oka), y = b.toDouble(&okb);
        if (oka && okb) return x == y;
    }
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) return a.toDateTime() == b.toDateTime();
    return a.toString() == b.toString();
}

// A target's columns, read once per connection.
const QList<ColumnaDestino>& ColumnasDestino(Destino& d, const QString& tabla) {
    const QString clave = tabla.toUpper();
    auto it = d.columnas.constFind(clave);
    if (it != d.columnas.constEnd()) return *it;
    QString tipos;
    const QStringList nombres =
        VerificaCampos(tabla, *d.db, QString(), QString(), QString(), QString(), false, tipos, QString())
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList codigos = tipos.split(QLatin1Char(','));
    QList<ColumnaDestino> columnas;
    for (int i = 0; i < nombres.size(); ++i) columnas.append({nombres[i], i < codigos.size() ? codigos[i].toInt() : 0});
    return *d.columnas.insert(clave, columnas);
}

// Rows of a batch: the key columns' values (by their place in the table's key), each one equal,
// a NULL one NULL. A filter names at least one key column; the rows it selects are replayed.
using FiltroClave = QList<QPair<int, QVariant>>;

struct Peticion {
    QString tabla;
    int operacion = 0;
    ClavesReplica claves;
    QStringList clavesSql;   // the key columns as statements name them, made once
    QList<FiltroClave> filtros;
    // The company's rows of the filters, read once.
    bool leidas = false;
    bool lecturaFallida = false;
    QStringList camposOrigen;
    QVector<QVector<QVariant>> origen;
};

// The key columns the callers' values pair with: the first six.
constexpr int kClavesConValor = 6;

// Reports a statement a target refused: the error row (no connection data in it) and the box.
void InformaRechazo(const DB_Dll& d, const QString& sentencia, const ErrorBD& error) {
    QString proceso = identidad::NombreArchivoPrograma() + QLatin1Char('/') + d.gServidor;
    RegistraErrorAuxErr(sentencia, proceso, error.NativeError, error.Description);
    gDisplay().CartelCerrar();
    dlg::MsgBox(error.Description + QStringLiteral("\r\nNo se pudo actualizar la base de datos ") + d.gDbName +
                    QStringLiteral(" Server: ") + d.gServidor,
                dlg::vbCritical, QStringLiteral("Atención"));
}

void InformaErrorBase(const QString& descripcion) {
    gDisplay().CartelCerrar();
    dlg::MsgBox(QStringLiteral("Error en base de datos ") + descripcion, dlg::vbInformation, QStringLiteral("Atencion"));
}

// What stopped a batch on a target, reported once its transaction is undone: no box is shown
// while the target holds the batch's locks.
struct Falla {
    enum Tipo { Ninguna, Base, Rechazo } tipo = Ninguna;
    QString sentencia;
    ErrorBD error;
};

void Informa(const Falla& f, const DB_Dll& d) {
    if (f.tipo == Falla::Rechazo)
        InformaRechazo(d, f.sentencia, f.error);
    else if (f.tipo == Falla::Base)
        InformaErrorBase(f.error.Description);
}

int IndiceCampo(const QStringList& campos, const QString& nombre) {
    for (int i = 0; i < campos.size(); ++i)
        if (Igual(campos[i], nombre)) return i;
    return -1;
}

// A key value as the engines compare keys: texts without their trailing blanks and ignoring
// letter case, numbers by value.
QString ClaveNormalizada(const QVariant& leido) {
    const QVariant v = NormalizaValorLeido(leido);
    switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
        case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
            return QStringLiteral("n") + QString::number(v.toDouble(), 'g', 17);
        case QMetaType::QDateTime: return QStringLiteral("f") + v.toDateTime().toString(Qt::ISODateWithMs);
        case QMetaType::QDate: return QStringLiteral("f") + QDateTime(v.toDate(), QTime(0, 0)).toString(Qt::ISODateWithMs);
        default: {
            QString t = v.toString();
            qsizetype n = t.size();
            while (n > 0 && t.at(n - 1) == QLatin1Char(' ')) --n;
            t.truncate(n);
            return QStringLiteral("t") + t.toCaseFolded();
        }
    }
}

// The key columns of a table as positions in a row of its read; empty when a key column is
// not there (such a row cannot be found on a target).
QList<int> PosicionesClave(const ClavesReplica& claves, const QStringList& campos) {
    QList<int> r;
    for (const QString& clave : claves) {
        if (clave.isEmpty()) break;
        const int i = IndiceCampo(campos, SinCorchetes(clave));
        if (i < 0) return {};
        r << i;
    }
    return r;
}

QString ClaveDeFila(const QVector<QVariant>& fila, const QList<int>& posiciones) {
    QString r;
    for (int i : posiciones) r += ClaveNormalizada(fila.at(i)) + QChar(0x1f);
    return r;
}

bool ClaveConNulo(const QVector<QVariant>& fila, const QList<int>& posiciones) {
    for (int i : posiciones)
        if (NormalizaValorLeido(fila.at(i)).isNull()) return true;
    return false;
}

// Each key column of the filter equal to its value (IS NULL for a NULL one), joined by AND.
QString IgualdadesDeFiltro(const Peticion& p, const FiltroClave& f, const DB_Dll& db) {
    QString texto;
    for (const auto& [k, v] : f) {
        if (!texto.isEmpty()) texto += QStringLiteral(" AND ");
        texto += p.clavesSql[k] + (v.isNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ") + db.SQLValue(v));
    }
    return texto;
}
QString CondicionDeFiltro(const Peticion& p, const FiltroClave& f, const DB_Dll& db) {
    return QStringLiteral(" WHERE ") + IgualdadesDeFiltro(p, f, db);
}

// The condition that finds a source row on a target: every key column with the row's value.
QString CondicionDeFila(const Peticion& p, const QVector<QVariant>& fila, const QList<int>& posiciones, const DB_Dll& destino) {
    FiltroClave f;
    for (int k = 0; k < posiciones.size(); ++k) f.append({k, NormalizaValorLeido(fila.at(posiciones[k]))});
    return CondicionDeFiltro(p, f, destino);
}

// The rows of filters [desde, hasta): one key column's values in a list when each filter names
// that column alone, else each filter's condition joined by OR.
QString CondicionDeFiltros(const Peticion& p, qsizetype desde, qsizetype hasta, const DB_Dll& db) {
    if (hasta - desde == 1) return CondicionDeFiltro(p, p.filtros[desde], db);
    const int columna = p.filtros[desde][0].first;
    bool lista = true;
    for (qsizetype i = desde; i < hasta && lista; ++i)
        lista = p.filtros[i].size() == 1 && p.filtros[i][0].first == columna && !p.filtros[i][0].second.isNull();
    QString texto;
    if (lista) {
        texto = QStringLiteral(" WHERE ") + p.clavesSql[columna] + QStringLiteral(" IN (");
        for (qsizetype i = desde; i < hasta; ++i)
            texto += (i > desde ? QStringLiteral(", ") : QString()) + db.SQLValue(p.filtros[i][0].second);
        return texto + QLatin1Char(')');
    }
    for (qsizetype i = desde; i < hasta; ++i)
        texto += (texto.isEmpty() ? QStringLiteral(" WHERE (") : QStringLiteral(" OR (")) +
                 IgualdadesDeFiltro(p, p.filtros[i], db) + QLatin1Char(')');
    return texto;
}

bool EsOmitidaEnAlta(const QString& c) {
    for (const char* n : {"ID", "IMAGEN", "IMAGE", "TRANSMISION", "RECEPCION", "OBSERVACIONES"})
        if (Igual(c, QLatin1String(n))) return true;
    return false;
}
bool EsOmitidaEnCambio(const QString& c) {
    for (const char* n : {"ID", "IMAGE", "OBSERVACIONES", "DescripcionAdicional"})
        if (Igual(c, QLatin1String(n))) return true;
    return false;
}

// The rows a target holds of the source rows, read by their keys in sets of this many.
constexpr int kClavesPorLectura = 400;

// The company's rows of the batch's filters, by sets of filters; a row two filters select is
// taken once.
bool LeeOrigen(Peticion& p) {
    if (p.leidas) return !p.lecturaFallida;
    p.leidas = true;
    try {
        for (qsizetype desde = 0; desde < p.filtros.size(); desde += kClavesPorLectura) {
            const qsizetype hasta = std::min<qsizetype>(p.filtros.size(), desde + kClavesPorLectura);
            Recordset rs = gDB().gCnn().Execute(QStringLiteral("SELECT * FROM ") + p.tabla + CondicionDeFiltros(p, desde, hasta, gDB()));
            if (p.camposOrigen.isEmpty()) p.camposOrigen = rs.Campos();
            for (; !rs.Eof(); rs.MoveNext()) p.origen.append(rs.Valores());
        }
    } catch (const ExcepcionBD& e) {
        p.lecturaFallida = true;
        p.origen.clear();
        InformaErrorBase(e.error.Description);
        return false;
    }
    const QList<int> posiciones = PosicionesClave(p.claves, p.camposOrigen);
    if (p.filtros.size() > 1 && !posiciones.isEmpty()) {
        QSet<QString> vistas;
        QVector<QVector<QVariant>> unicas;
        unicas.reserve(p.origen.size());
        for (QVector<QVariant>& fila : p.origen) {
            const QString clave = ClaveDeFila(fila, posiciones);
            if (vistas.contains(clave)) continue;
            vistas.insert(clave);
            unicas.append(std::move(fila));
        }
        p.origen = std::move(unicas);
    }
    return true;
}

// The target's rows of the source rows: `destinoDe[i]` is the target row of source row i (-1:
// none). A row the set read cannot pair with certainty (a NULL key, a target row no source key
// claims) is marked to be read alone by its own condition.
struct FilasDestino {
    QStringList campos;
    QVector<QVector<QVariant>> filas;
    QVector<int> destinoDe;
    QVector<bool> sola;
};

void LeeDestino(const Peticion& p, DB_Dll& db, const QVector<QVector<QVariant>>& origen, const QList<int>& clavesOrigen,
                FilasDestino& r) {
    r.destinoDe.fill(-1, origen.size());
    r.sola.fill(clavesOrigen.isEmpty(), origen.size());
    if (clavesOrigen.isEmpty()) return;
    QList<int> clavesDestino;
    for (qsizetype desde = 0; desde < origen.size(); desde += kClavesPorLectura) {
        const qsizetype hasta = std::min<qsizetype>(origen.size(), desde + kClavesPorLectura);
        QHash<QString, qsizetype> porClave;
        QString condicion;
        for (qsizetype i = desde; i < hasta; ++i) {
            if (ClaveConNulo(origen[i], clavesOrigen)) {
                r.sola[i] = true;
                continue;
            }
            const QString clave = ClaveDeFila(origen[i], clavesOrigen);
            if (porClave.contains(clave)) {
                r.sola[i] = true;
                continue;
            }
            porClave.insert(clave, i);
            if (clavesOrigen.size() == 1) {
                condicion += condicion.isEmpty() ? QStringLiteral(" WHERE ") + p.clavesSql[0] + QStringLiteral(" IN (")
                                                 : QStringLiteral(", ");
                condicion += db.SQLValue(NormalizaValorLeido(origen[i].at(clavesOrigen[0])));
            } else {
                condicion += condicion.isEmpty() ? QStringLiteral(" WHERE (") : QStringLiteral(" OR (");
                for (int k = 0; k < clavesOrigen.size(); ++k) {
                    if (k > 0) condicion += QStringLiteral(" AND ");
                    condicion += p.clavesSql[k] + QStringLiteral(" = ") +
                                 db.SQLValue(NormalizaValorLeido(origen[i].at(clavesOrigen[k])));
                }
                condicion += QLatin1Char(')');
            }
        }
        if (porClave.isEmpty()) continue;
        if (clavesOrigen.size() == 1) condicion += QLatin1Char(')');
        Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT * FROM ") + p.tabla + condicion);
        if (r.campos.isEmpty()) {
            r.campos = rs.Campos();
            clavesDestino = PosicionesClave(p.claves, r.campos);
        }
        bool ajena = clavesDestino.isEmpty() && !rs.Eof();
        for (; !rs.Eof() && !clavesDestino.isEmpty(); rs.MoveNext()) {
            QVector<QVariant> fila = rs.Valores();
            const auto it = porClave.constFind(ClaveDeFila(fila, clavesDestino));
            if (it == porClave.constEnd() || r.destinoDe[*it] >= 0) {
                ajena = true;
                continue;
            }
            r.destinoDe[*it] = int(r.filas.size());
            r.filas.append(std::move(fila));
        }
        // A target row no key claimed: the engine pairs keys its own way, so the rows left
        // without a target row are each read alone.
        if (ajena)
            for (qsizetype i = desde; i < hasta; ++i)
                if (r.destinoDe[i] < 0) r.sola[i] = true;
    }
}

// A write of a batch; an update's refusal is reported with its error row.
struct Escritura {
    QString sql;
    bool cambio = false;
};

// The writes of the batch on one target, read inside the batch's transaction: each row
// inserted when missing or its differing columns updated when present. False with the failure
// when a read fails.
bool AltaOCambio(Peticion& p, Destino& d, const QString& switches, QList<Escritura>& escrituras, Falla& falla) {
    DB_Dll& db = *d.db;
    const QList<ColumnaDestino>& columnas = ColumnasDestino(d, p.tabla);
    const QStringList& camposOrigen = p.camposOrigen;
    const QVector<QVector<QVariant>>& origen = p.origen;
    const QList<int> clavesOrigen = PosicionesClave(p.claves, camposOrigen);
    if (clavesOrigen.isEmpty() && !origen.isEmpty()) {
        // Without its key a row could not be found on the target.
        falla.tipo = Falla::Base;
        falla.error.Description = QStringLiteral("la tabla ") + p.tabla + QStringLiteral(" no tiene las columnas de su clave");
        return false;
    }

    // The insert's columns with their place in the source row, found once.
    struct Par {
        const ColumnaDestino* columna;
        int enOrigen;
    };
    QList<Par> deAlta;
    for (const ColumnaDestino& c : columnas) {
        const int i = IndiceCampo(camposOrigen, c.nombre);
        if (!EsOmitidaEnAlta(c.nombre) && i >= 0) deAlta.append({&c, i});
    }
    QString cabeceraAlta = QStringLiteral("INSERT INTO ") + p.tabla + QLatin1Char('(');
    for (int k = 0; k < deAlta.size(); ++k)
        cabeceraAlta += (k ? QStringLiteral(",") : QString()) + NombreSql(deAlta[k].columna->nombre);
    cabeceraAlta += QStringLiteral(") VALUES (");

    FilasDestino destino;
    QString sql;
    try {
        LeeDestino(p, db, origen, clavesOrigen, destino);
    } catch (const ExcepcionBD& e) {
        falla = {Falla::Base, QString(), e.error};
        return false;
    }
    QStringList camposCambio;   // the target row's fields the update compares, by source position
    QList<QPair<int, int>> deCambio;
    QStringList nombresCambio;
    auto preparaCambio = [&](const QStringList& camposDestino) {
        if (camposDestino == camposCambio && !deCambio.isEmpty()) return;
        camposCambio = camposDestino;
        deCambio.clear();
        nombresCambio.clear();
        for (int k = 0; k < columnas.size(); ++k) {
            const ColumnaDestino& c = columnas[k];
            const int o = IndiceCampo(camposOrigen, c.nombre), t = IndiceCampo(camposDestino, c.nombre);
            if (EsOmitidaEnCambio(c.nombre) || o < 0 || t < 0) continue;
            deCambio.append({k, (o << 16) | t});
            nombresCambio.append(NombreSql(c.nombre) + QStringLiteral(" = "));
        }
    };

    const bool altas = switches.mid(0, 1) == QLatin1String("1"), cambios = switches.mid(1, 1) == QLatin1String("1");
    try {
        for (qsizetype i = 0; i < origen.size(); ++i) {
            const QVector<QVariant>& fila = origen[i];
            QVector<QVariant> actual;
            QStringList camposActual;
            bool hay = false;
            if (destino.sola[i]) {
                sql = QStringLiteral("SELECT * FROM ") + p.tabla + CondicionDeFila(p, fila, clavesOrigen, db);
                Recordset rs = db.gCnn().Execute(sql);
                camposActual = rs.Campos();
                hay = !rs.Eof();
                if (hay) actual = rs.Valores();
            } else if (destino.destinoDe[i] >= 0) {
                camposActual = destino.campos;
                actual = destino.filas[destino.destinoDe[i]];
                hay = true;
            }
            if (!hay) {
                if (!altas) continue;
                if (deAlta.isEmpty()) {
                    falla.tipo = Falla::Base;
                    falla.error.Description = QStringLiteral("la tabla ") + p.tabla + QStringLiteral(" no tiene columnas en ") + db.gDbName;
                    return false;
                }
                sql = cabeceraAlta;
                for (int k = 0; k < deAlta.size(); ++k) {
                    if (k) sql += QLatin1Char(',');
                    const QVariant& v = fila.at(deAlta[k].enOrigen);
                    if (v.isNull())
                        sql += QLatin1String("NULL");
                    else
                        sql += Literal(db, ValorParaColumna(v, deAlta[k].columna->tipo));
                }
                sql += QLatin1Char(')');
                escrituras.append({sql, false});
            } else {
                if (!cambios) continue;
                preparaCambio(camposActual);
                QString asignaciones;
                for (qsizetype n = 0; n < deCambio.size(); ++n) {
                    const auto& [k, posiciones] = deCambio[n];
                    const ColumnaDestino& c = columnas[k];
                    const QVariant& nuevo = fila.at(posiciones >> 16);
                    const QVariant& viejo = actual.at(posiciones & 0xffff);
                    // Values read alike are the same value; only the others are converted to compare.
                    if (nuevo.typeId() == viejo.typeId() && nuevo.isNull() == viejo.isNull() && (nuevo.isNull() || nuevo == viejo))
                        continue;
                    if (MismoValor(nuevo, viejo, c.tipo)) continue;
                    if (!asignaciones.isEmpty()) asignaciones += QStringLiteral(", ");
                    asignaciones += nombresCambio[n] + Literal(db, ValorParaColumna(nuevo, c.tipo));
                }
                if (asignaciones.isEmpty()) continue;
                escrituras.append({QStringLiteral("UPDATE ") + p.tabla + QStringLiteral(" SET ") + asignaciones +
                                       CondicionDeFila(p, fila, clavesOrigen, db),
                                   true});
            }
        }
    } catch (const ExcepcionBD& e) {
        falla = {Falla::Base, sql, e.error};
        return false;
    }
    return true;
}

// Sends the writes in order; false with the failure at the first one refused. On a server they
// travel together; a failure there is looked for again one by one, in a new transaction, to
// name the statement (the batch is then sent whole that way).
bool EnviaEscrituras(Conexion& c, const QList<Escritura>& escrituras, bool agrupadas, Falla& falla) {
    if (agrupadas) {
        QStringList textos;
        textos.reserve(escrituras.size());
        for (const Escritura& e : escrituras) textos << e.sql;
        try {
            // A failure undoes the batch's transaction and looks again one by one.
            c.EjecutaEnOrden(textos, Conexion::DeshaceEnOrden::Viaje);
            return true;
        } catch (const ExcepcionBD& e) {
            falla = {Falla::Base, QString(), e.error};
            return false;
        }
    }
    for (const Escritura& e : escrituras) {
        try {
            c.Execute(e.sql);
        } catch (const ExcepcionBD& x) {
            falla = {e.cambio ? Falla::Rechazo : Falla::Base, e.sql, x.error};
            return false;
        }
    }
    return true;
}

// How a batch ended on its target.
enum class FinLote { Aplicado, Rechazado, Perdido };

QString TextoLote(const QString& lote) { return ComoLiteralSql(lote); }

// Sends one batch to the target in one transaction, with the mark that the target has it. A
// batch the target already marks (committed there before the company heard of it) is not sent
// again. `agrupadas`: the writes travel together (a server), else each alone.
FinLote AplicaLote(Peticion& p, Destino& d, const QString& switches, const QString& lote, QString* error,
                   bool agrupadas) {
    Conexion& c = d.db->gCnn();
    Falla falla;
    bool grupoFallido = false;
    try {
        GuardaTransaccion t(c);
        if (!c.Execute(QStringLiteral("SELECT LOTE FROM REPLICA_APLICADOS WHERE LOTE = ") + TextoLote(lote)).Eof())
            return FinLote::Aplicado;
        QList<Escritura> escrituras;
        bool bien = true;
        if (p.operacion == 1 || p.operacion == 2)
            bien = AltaOCambio(p, d, switches, escrituras, falla);
        else
            for (const FiltroClave& f : p.filtros)
                escrituras.append({QStringLiteral("DELETE FROM ") + p.tabla + CondicionDeFiltro(p, f, *d.db), true});
        if (bien && !EnviaEscrituras(c, escrituras, agrupadas, falla)) {
            bien = false;
            grupoFallido = agrupadas;
        }
        if (bien) {
            c.Execute(QStringLiteral("INSERT INTO REPLICA_APLICADOS (LOTE, TABLA, FECHA) VALUES (") + TextoLote(lote) +
                      QStringLiteral(", ") + d.db->SQLValue(p.tabla) + QStringLiteral(", GETDATE())"));
            t.Confirma();
            return FinLote::Aplicado;
        }
    } catch (const ExcepcionBD& e) {
        falla = {Falla::Base, QString(), e.error};
    }
    if (grupoFallido && Responde(*d.db)) return AplicaLote(p, d, switches, lote, error, false);
    // The target's schema may have changed under us: its columns are read again next time.
    d.columnas.clear();
    c.EsquemaCambiado();
    const bool perdida = !Responde(*d.db);
    if (error) *error = falla.error.Description.left(250);
    Informa(falla, *d.db);
    return perdida ? FinLote::Perdido : FinLote::Rechazado;
}

// Whether the switches let the operation send anything.
bool EnviaAlgo(int operacion, const QString& switches) {
    if (operacion == 1 || operacion == 2)
        return switches.mid(0, 1) == QLatin1String("1") || switches.mid(1, 1) == QLatin1String("1");
    return operacion == 3 && switches.mid(2, 1) == QLatin1String("1");
}

// On a shared company server a batch belongs to the session that recorded it, or to the desk
// that took it to send once that session was gone: the server keeps it for that session until
// the batch ends, a target that does not answer included, and only that session ends it. A desk
// that cannot take a batch leaves it alone (a desk killed loses its session, and with it the
// batch, which the next desk takes). One desk owns an embedded company file.
bool TomaLote(const QString& lote) {
    DB_Dll& db = gDB();
    if (db.gCnn().motor() != Motor::Postgres) return true;
    Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT zq_toma_replica(") + TextoLote(lote) + QStringLiteral(")"));
    return !rs.Eof() && rs.Campo(0).toBool();
}

bool Marcado(const Recordset& rs, const QString& campo) {
    const QVariant v = rs.Campo(campo);
    if (v.isNull()) return false;
    return ValorBooleanoCampo(v, false) || v.toInt() != 0;
}

bool NombreDeTablaValido(const QString& tabla) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(tabla).hasMatch();
}

const QString kGrupo = QStringLiteral("GRUPO");
bool EsGrupo(const DestinoReplica& d) { return d.destino == kGrupo; }

// A point of sale as the batches name it: "TPV:" and its code (without trailing blanks, as a
// server keeps the code's text).
QString DestinoDeTpv(QString codigo) {
    while (codigo.endsWith(QLatin1Char(' '))) codigo.chop(1);
    return QStringLiteral("TPV:") + codigo;
}

DestinoReplica DestinoDeFilaTpv(const Recordset& tpv) {
    DestinoReplica d;
    d.codigo = tpv.Texto(QStringLiteral("codigo"));
    d.destino = DestinoDeTpv(d.codigo);
    d.descripcion = tpv.Texto(QStringLiteral("Descripcion"));
    d.servidor = tpv.Texto(QStringLiteral("Server"));
    d.base = tpv.Texto(QStringLiteral("Dbname"));
    d.usuario = tpv.Texto(QStringLiteral("Usuario"));
    d.tipos = QStringLiteral("111");
    d.conectado = Marcado(tpv, QStringLiteral("CONECTADO"));
    for (FamiliaReplica f : {FamiliaReplica::Articulos, FamiliaReplica::Precios, FamiliaReplica::Cuentas, FamiliaReplica::Tablas})
        if (Marcado(tpv, ColumnaExcepcion(f))) d.exceptuadas << f;
    return d;
}

DestinoReplica DestinoGrupo() {
    DestinoReplica d;
    QString aux;
    d.destino = kGrupo;
    d.tipos = Cfg(QStringLiteral("GRP_Tipos"), aux, QStringLiteral("DATOS"));
    d.servidor = Cfg(QStringLiteral("GRP_Server"), aux, QStringLiteral("DATOS"));
    d.base = Cfg(QStringLiteral("GRP_Base"), aux, QStringLiteral("DATOS"));
    d.usuario = Cfg(QStringLiteral("GRP_User"), aux, QStringLiteral("DATOS"));
    return d;
}

// Whether the target takes the table: a point of sale by the table's family and its own flags,
// the group database by its settings.
bool DestinoAdmite(const DestinoReplica& d, const QString& tabla) {
    if (EsGrupo(d)) return TablaReplicaGrupo(tabla);
    const FamiliaReplica f = FamiliaTablaReplica(tabla);
    return f != FamiliaReplica::Ninguna && !d.exceptuadas.contains(f);
}

const QString kSqlPuntosDeVenta = QStringLiteral("SELECT * FROM V_TA_TPV  with(nolock)  WHERE INTERNET = 0 AND BAJA = 0");

// The target a batch row names, read again from V_TA_TPV (or the group settings): never from
// the row. Ausente: a point of sale no longer in use or reached directly, whose batches wait.
enum class Hallado { Si, Ausente, Desconocido };
Hallado DestinoDeNombre(const QString& destino, DestinoReplica& d) {
    if (destino.trimmed().compare(kGrupo, Qt::CaseInsensitive) == 0) {
        d = DestinoGrupo();
        return Hallado::Si;
    }
    if (!destino.startsWith(QLatin1String("TPV:"), Qt::CaseInsensitive)) return Hallado::Desconocido;
    Recordset tpv;
    QString sql = kSqlPuntosDeVenta + QStringLiteral(" AND CODIGO = ") + gDB().SQLValue(destino.mid(4));
    gDB().AbrirRecordset(sql, tpv);
    const bool hay = tpv.State() == Recordset::adStateOpen && !tpv.Eof();
    if (hay) d = DestinoDeFilaTpv(tpv);
    gDB().CierraRecordset(tpv);
    return hay ? Hallado::Si : Hallado::Ausente;
}

Peticion NuevaPeticion(const QString& tabla, int operacion) {
    Peticion p;
    p.tabla = tabla;
    p.operacion = operacion;
    p.claves = ClavesTablaReplica(tabla);
    for (const QString& c : p.claves) p.clavesSql << NombreSql(c);
    return p;
}

// The key columns a batch names, the first six at most.
int ClavesUsadas(const Peticion& p) {
    int n = 0;
    while (n < kClavesConValor && !p.claves[n].isEmpty()) ++n;
    return n;
}

// A key value in the batch's record: texts, numbers and NULL as themselves, a date and time as
// {"fecha": ISO text}.
QJsonValue JsonDeValor(const QVariant& leido) {
    const QVariant v = NormalizaValorLeido(leido);
    if (!v.isValid() || v.isNull()) return QJsonValue(QJsonValue::Null);
    switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
        case QMetaType::ULongLong:
            return QJsonValue(v.toLongLong());
        case QMetaType::Double: case QMetaType::Float: return QJsonValue(v.toDouble());
        case QMetaType::Bool: return QJsonValue(v.toBool() ? 1 : 0);
        case QMetaType::QDateTime:
            return QJsonObject{{QStringLiteral("fecha"), v.toDateTime().toString(Qt::ISODateWithMs)}};
        case QMetaType::QDate:
            return QJsonObject{{QStringLiteral("fecha"), QDateTime(v.toDate(), QTime(0, 0)).toString(Qt::ISODateWithMs)}};
        default: return QJsonValue(v.toString());
    }
}

bool ValorDeJson(const QJsonValue& j, QVariant& v) {
    switch (j.type()) {
        case QJsonValue::Null: v = QVariant(); return true;
        case QJsonValue::String: v = j.toString(); return true;
        case QJsonValue::Double: {
            const QVariant n = j.toVariant();
            v = n.typeId() == QMetaType::LongLong ? n : QVariant(j.toDouble());
            return true;
        }
        case QJsonValue::Object: {
            const QJsonObject o = j.toObject();
            if (o.size() != 1 || !o.value(QStringLiteral("fecha")).isString()) return false;
            const QDateTime f = QDateTime::fromString(o.value(QStringLiteral("fecha")).toString(), Qt::ISODateWithMs);
            if (!f.isValid()) return false;
            v = f;
            return true;
        }
        default: return false;
    }
}

// The batch's key values as recorded: a list of objects, key column to value.
QString TextoDeFiltros(const Peticion& p) {
    QJsonArray filas;
    for (const FiltroClave& f : p.filtros) {
        QJsonObject o;
        for (const auto& [k, v] : f) o.insert(p.claves[k], JsonDeValor(v));
        filas.append(o);
    }
    return QString::fromUtf8(QJsonDocument(filas).toJson(QJsonDocument::Compact));
}

// Reads a batch's recorded key values as filters of the table's key; the reason when they are
// not that (nothing of the batch is then sent).
QString LeeFiltros(const QString& texto, Peticion& p) {
    const QString ilegibles = QStringLiteral("las claves del lote no son válidas para ") + p.tabla;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().isEmpty()) return ilegibles;
    const int usadas = ClavesUsadas(p);
    if (usadas == 0) return QStringLiteral("la tabla ") + p.tabla + QStringLiteral(" no tiene clave de replicación");
    // Each row names the whole key, each column once: part of it would reach every row that
    // shares the rest at the target.
    QStringList clave;
    for (int k = 0; k < usadas; ++k) clave << p.claves[k];
    const QString otras = QStringLiteral("las claves del lote no son las de la tabla ") + p.tabla + QStringLiteral(" (") +
                          clave.join(QStringLiteral(", ")) + QLatin1Char(')');
    for (const QJsonValue& fila : doc.array()) {
        if (!fila.isObject() || fila.toObject().isEmpty()) return ilegibles;
        const QJsonObject o = fila.toObject();
        FiltroClave f;
        QList<int> vistas;
        for (auto it = o.begin(); it != o.end(); ++it) {
            int k = 0;
            while (k < usadas && !Igual(p.claves[k], it.key())) ++k;
            QVariant v;
            if (k == usadas || vistas.contains(k)) return otras;
            if (!ValorDeJson(it.value(), v)) return ilegibles;
            vistas << k;
            f.append({k, v});
        }
        if (f.size() != usadas) return otras;
        std::sort(f.begin(), f.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        p.filtros << f;
    }
    return QString();
}

// The batch of an old table, which carried a condition text to paste into its statements.
const QString kLoteAnterior = QStringLiteral("lote anterior, con una condición en SQL: no se envía");

// What a batch row asks, checked as the record's writer checks it: a plain table name the target
// takes, an operation, the table's key values. The reason when it is not.
QString PeticionDeLote(const Recordset& rs, const DestinoReplica& dd, Peticion& p) {
    const QVariant claves = rs.Campo(QStringLiteral("CLAVES"));
    if (claves.isNull() || claves.toString().trimmed().isEmpty()) return kLoteAnterior;
    const QString tabla = SinMarcaAdmin(rs.Texto(QStringLiteral("TABLA"))).trimmed();
    if (!NombreDeTablaValido(tabla)) return QStringLiteral("la tabla ") + tabla.left(60) + QStringLiteral(" no es válida");
    const int operacion = rs.Campo(QStringLiteral("OPERACION")).toInt();
    if (operacion < 1 || operacion > 3) return QStringLiteral("la operación %1 no es válida").arg(operacion);
    if (!DestinoAdmite(dd, tabla)) return QStringLiteral("el destino no recibe la tabla ") + tabla;
    p = NuevaPeticion(tabla, operacion);
    return LeeFiltros(claves.toString(), p);
}

// The statement that records a batch. A server's desk may not write the table: its function
// checks the target and the table again and writes the row.
QString SentenciaRegistro(const DestinoReplica& d, const Peticion& p, const QString& claves) {
    DB_Dll& db = gDB();
    if (db.motor() == Motor::Postgres)
        return QStringLiteral("SELECT zq_registra_replica(") + TextoLote(d.lote) + QStringLiteral(", ") +
               (EsGrupo(d) ? QStringLiteral("NULL") : db.SQLValue(d.codigo)) + QStringLiteral(", ") + db.SQLValue(p.tabla) +
               QStringLiteral(", ") + QString::number(p.operacion) + QStringLiteral(", ") + db.SQLValue(claves) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO REPLICA_LOTES (LOTE, DESTINO, TABLA, OPERACION, CLAVES, INICIO) VALUES (") +
           TextoLote(d.lote) + QStringLiteral(", ") + db.SQLValue(d.destino) + QStringLiteral(", ") + db.SQLValue(p.tabla) +
           QStringLiteral(", ") + QString::number(p.operacion) + QStringLiteral(", ") + db.SQLValue(claves) +
           QStringLiteral(", GETDATE())");
}

void TerminaLote(const QString& lote, const QString& error) {
    DB_Dll& db = gDB();
    const QString textoError = error.isEmpty() ? QStringLiteral("NULL") : db.SQLValue(error.left(250));
    try {
        if (db.motor() == Motor::Postgres)
            db.gCnn().Execute(QStringLiteral("SELECT zq_termina_replica(") + TextoLote(lote) + QStringLiteral(", ") + textoError +
                              QLatin1Char(')'));
        else
            db.gCnn().Execute(QStringLiteral("UPDATE REPLICA_LOTES SET FIN = GETDATE(), ERROR = ") + textoError +
                              QStringLiteral(" WHERE LOTE = ") + TextoLote(lote) + QStringLiteral(" AND FIN IS NULL"));
    } catch (const ExcepcionBD& e) {
        // The target has the batch and says so: the next chance finds its mark there.
        InformaErrorBase(e.error.Description);
    }
}

// A batch closed unsent because its record is not what a desk records: its reason goes to the
// error log and, but for a batch of the old table, on screen, both naming the batch.
void RechazaLote(const QString& lote, const QString& motivo) {
    TerminaLote(lote, motivo);
    QString proceso = identidad::NombreArchivoPrograma();
    RegistraErrorAuxErr(QStringLiteral("lote de replicación ") + lote, proceso, 0, motivo);
    if (motivo == kLoteAnterior) return;
    gDisplay().CartelCerrar();
    dlg::MsgBox(QStringLiteral("No se envió el lote de replicación ") + lote + QStringLiteral(": ") + motivo + QLatin1Char('.'),
                dlg::vbCritical, QStringLiteral("Atención"));
}

// A batch this desk may close: taken first (on a server another session may hold it).
void CierraLote(const QString& lote, const QString& motivo) {
    try {
        if (!TomaLote(lote)) return;
    } catch (const ExcepcionBD& e) {
        InformaErrorBase(e.error.Description);
        return;
    }
    RechazaLote(lote, motivo);
}

// The rows a batch touches, each as its table and whole key, compared as the engines compare keys.
QStringList FilasDeLote(const Peticion& p) {
    QStringList r;
    r.reserve(p.filtros.size());
    const QString tabla = p.tabla.toUpper() + QChar(0x1e);
    for (const FiltroClave& f : p.filtros) {
        QString fila = tabla;
        for (const auto& [k, v] : f) fila += ClaveNormalizada(v) + QChar(0x1f);
        r << fila;
    }
    return r;
}

// A batch of another user's change, which this desk's login may not send, as the desk tells of
// it: the whole text (its row of AUX_ERR, or the box when it is the only one) and its line in a
// box of several.
struct AvisoLote {
    QString texto, linea;
};

QString NombreDestino(const DestinoReplica& dd) {
    return EsGrupo(dd) ? QStringLiteral("base del grupo") : QStringLiteral("Punto de ventas ") + dd.descripcion.trimmed();
}
QString UsuarioDelEscritorio() { return gUsuarioLogeado.isEmpty() ? gDB().gUsuario : gUsuarioLogeado; }

// Whether the batch is another user's change this desk's login may not send, of which this
// desk's user was not told yet (a row of AUX_ERR of its own says it was, a restart included):
// then its row is written and `aviso` holds what the box says. A batch of this login's that
// another desk holds (sending it now, or still open) is nothing to tell: it goes with that desk.
bool AvisoDeLoteAjeno(const QString& lote, const DestinoReplica& dd, const QString& tabla, AvisoLote& aviso) {
    DB_Dll& db = gDB();
    if (db.gCnn().motor() != Motor::Postgres) return false;
    const QString clave = lote + QLatin1Char('\n') + gUsuarioLogeado.toUpper();
    EstadoGrupo& e = Estado();
    if (e.avisados.contains(clave)) return false;
    const QString registro = QStringLiteral("lote de replicación ") + lote + QStringLiteral(" en espera");
    QString autor;
    try {
        Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT zq_autor_replica_ajena(") + TextoLote(lote) + QLatin1Char(')'));
        if (rs.Eof() || rs.Campo(0).isNull()) return false;
        autor = rs.Campo(0).toString().trimmed();
        e.avisados.insert(clave);
        rs = db.gCnn().Execute(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR WHERE SQL = ") + db.SQLValue(registro) +
                               QStringLiteral(" AND USUARIO = ") + db.SQLValue(gUsuarioLogeado));
        if (!rs.Eof() && rs.Campo(0).toLongLong() > 0) return false;
    } catch (const ExcepcionBD& x) {
        InformaErrorBase(x.error.Description);
        return false;
    }
    const QString de = QStringLiteral("El lote de replicación ") + lote + QStringLiteral(" de ") +
                       (autor.isEmpty() ? QStringLiteral("otro usuario") : autor) + QStringLiteral(" (") + tabla;
    const QString espera = QStringLiteral(" espera a ") + (autor.isEmpty() ? QStringLiteral("un escritorio de un administrador")
                                                                           : QStringLiteral("un escritorio de ") + autor +
                                                                                 QStringLiteral(" o de un administrador"));
    aviso.linea = de + QLatin1Char(')') + espera + QLatin1Char('.');
    aviso.texto = de + QStringLiteral(", ") + NombreDestino(dd) + QLatin1Char(')') + espera + QStringLiteral("; los cambios de ") +
                  UsuarioDelEscritorio() + QStringLiteral(" en las mismas filas esperan detrás de él.");
    QString proceso = identidad::NombreArchivoPrograma();
    RegistraErrorAuxErr(registro, proceso, 0, aviso.texto);
    return true;
}

// The batches of other users' changes a pass over a target met and had not told of, in one box.
constexpr int kLotesAjenosEnCaja = 10;
void MuestraLotesAjenos(const QList<AvisoLote>& avisos, const DestinoReplica& dd) {
    if (avisos.isEmpty()) return;
    QString texto = avisos[0].texto;
    if (avisos.size() > 1) {
        texto = QStringLiteral("%1 lotes de replicación de otros usuarios para el ").arg(avisos.size()) + NombreDestino(dd) +
                QStringLiteral(" esperan; los cambios de ") + UsuarioDelEscritorio() +
                QStringLiteral(" en las mismas filas esperan detrás de ellos:");
        for (qsizetype i = 0; i < avisos.size() && i < kLotesAjenosEnCaja; ++i) texto += QStringLiteral("\r\n") + avisos[i].linea;
        if (avisos.size() > kLotesAjenosEnCaja)
            texto += QStringLiteral("\r\nY %1 más, en el registro de errores.").arg(avisos.size() - kLotesAjenosEnCaja);
    }
    gDisplay().CartelCerrar();
    dlg::MsgBox(texto, dlg::vbInformation, QStringLiteral("Aviso al operador"));
}

// One batch on one target, from its record to its end; false when the target was lost.
bool EnviaLote(Peticion& p, const QString& switches, Destino& d, const QString& lote) {
    if (p.operacion == 1 || p.operacion == 2) {
        if (!LeeOrigen(p)) {
            TerminaLote(lote, QStringLiteral("no se leyeron las filas de origen"));
            return true;
        }
        ColumnasDestino(d, p.tabla);
    }
    QString error;
    const FinLote fin = AplicaLote(p, d, switches, lote, &error, d.db->gCnn().motor() == Motor::Postgres);
    if (fin == FinLote::Perdido) return false;
    TerminaLote(lote, fin == FinLote::Rechazado ? (error.isEmpty() ? QStringLiteral("rechazado") : error) : QString());
    return true;
}

// The batches of a target still open, sent whole in the order they were recorded; a batch that
// is not what a desk records is closed with its reason, never sent. A batch this desk may not
// take (another desk holds it, or it is another user's change) holds back only the later batches
// that touch one of its rows, which wait with it so that the target takes each row's changes in
// order; the others go. False when the target was lost meanwhile.
bool ReanudaPendientes(Destino& d, const DestinoReplica& dd) {
    Recordset rs;
    try {
        rs = gDB().gCnn().Execute(QStringLiteral("SELECT LOTE, TABLA, OPERACION, CLAVES FROM REPLICA_LOTES WHERE DESTINO = ") +
                                  gDB().SQLValue(dd.destino) + QStringLiteral(" AND FIN IS NULL ORDER BY ID"));
    } catch (const ExcepcionBD& e) {
        InformaErrorBase(e.error.Description);
        return true;
    }
    QSet<QString> retenidas;   // the rows of the batches held back
    QList<AvisoLote> avisos;
    bool sigue = true;
    for (; sigue && !rs.Eof(); rs.MoveNext()) {
        const QString lote = rs.Texto(QStringLiteral("LOTE")).trimmed();
        Peticion p;
        // A record that is not what a desk writes is never sent: it holds no row back.
        const QString motivo = PeticionDeLote(rs, dd, p);
        QStringList filas;
        if (motivo.isEmpty() && !retenidas.isEmpty()) {
            filas = FilasDeLote(p);
            bool detras = false;
            for (const QString& f : filas) detras = detras || retenidas.contains(f);
            if (detras) {
                for (const QString& f : filas) retenidas.insert(f);
                continue;
            }
        }
        bool tomado = false;
        try {
            tomado = TomaLote(lote);
        } catch (const ExcepcionBD& e) {
            InformaErrorBase(e.error.Description);
            break;
        }
        if (!tomado) {
            if (motivo.isEmpty() && filas.isEmpty()) filas = FilasDeLote(p);
            for (const QString& f : filas) retenidas.insert(f);
            AvisoLote aviso;
            if (AvisoDeLoteAjeno(lote, dd, SinMarcaAdmin(rs.Texto(QStringLiteral("TABLA"))).trimmed(), aviso)) avisos << aviso;
            continue;
        }
        if (!motivo.isEmpty()) {
            RechazaLote(lote, motivo);
            continue;
        }
        // A target lost half way keeps the batch, and this desk its hold on it, for the next chance.
        sigue = EnviaLote(p, dd.tipos, d, lote);
    }
    MuestraLotesAjenos(avisos, dd);
    return sigue;
}

// An embedded file made before batches held key values gets their column (its old batches are
// then refused); a server's table is brought up to date by the creation command's files.
void TablaLotesAlDia() {
    DB_Dll& db = gDB();
    if (db.motor() != Motor::Sqlite) return;
    db.VerCampoDB(QStringLiteral("REPLICA_LOTES"), QStringLiteral("CLAVES"), true, QStringLiteral("TEXT"), true);
}

void RechazaSinClave(const QString& tabla) {
    gDisplay().CartelCerrar();
    bool falta = false;
    try {
        falta = gDB().gCnn().Columnas(tabla).isEmpty();
    } catch (const ExcepcionBD&) {
        // The catalogue unread: the missing key is what is said.
    }
    if (falta) {
        InformaErrorBase(QStringLiteral("la tabla ") + tabla + QStringLiteral(" no está en la base de la empresa"));
        return;
    }
    dlg::MsgBox(QStringLiteral("No se replicó el cambio de ") + tabla + QStringLiteral(": falta la clave de la fila."),
                dlg::vbCritical, QStringLiteral("Atención"));
}

// The rows of a call as key filters: the caller's values, when each is a constant of a key column
// and no condition is given; else the keys of the rows its values and condition select in the
// company database (a condition never leaves this desk). False when refused, its message shown.
bool FiltrosDeLlamada(Peticion& p, const QStringList& valores, const QString& Condicion) {
    const QString condicion = Condicion.trimmed().isEmpty() ? QString() : Condicion;
    bool directa = condicion.isEmpty();
    FiltroClave f;
    for (int n = 0; n < kClavesConValor && n < valores.size(); ++n) {
        if (valores[n].isEmpty()) continue;
        if (p.claves[n].isEmpty()) {
            RechazaSinClave(p.tabla);
            return false;
        }
        QVariant v;
        if (LeeConstanteSql(valores[n], &v))
            f.append({n, v});
        else
            directa = false;
    }
    const int usadas = ClavesUsadas(p);
    if (directa) {
        if (f.isEmpty()) {
            RechazaSinClave(p.tabla);
            return false;
        }
        // A batch names whole keys: part of one selects its rows here, as a condition does.
        if (f.size() == usadas) {
            p.filtros = {f};
            return true;
        }
    }
    if (usadas == 0) {
        RechazaSinClave(p.tabla);
        return false;
    }
    Recordset rs;
    try {
        rs = gDB().gCnn().Execute(QStringLiteral("SELECT ") + p.clavesSql.mid(0, usadas).join(QStringLiteral(", ")) +
                                  QStringLiteral(" FROM ") + p.tabla + CondicionReplica(p.claves, valores, condicion));
    } catch (const ExcepcionBD& e) {
        InformaErrorBase(e.error.Description);
        return false;
    }
    QList<int> posiciones;
    for (int k = 0; k < usadas; ++k) posiciones << k;
    QSet<QString> vistas;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVector<QVariant> fila = rs.Valores();
        const QString clave = ClaveDeFila(fila, posiciones);
        if (vistas.contains(clave)) continue;
        vistas.insert(clave);
        FiltroClave completo;
        for (int k = 0; k < usadas; ++k) completo.append({k, NormalizaValorLeido(fila.at(k))});
        p.filtros << completo;
    }
    // The rows removed are no longer there to give their keys.
    if (p.filtros.isEmpty() && p.operacion == 3) {
        RechazaSinClave(p.tabla);
        return false;
    }
    return true;
}

}  // namespace

QString VerificaCampos(const QString& Tabla, DB_Dll& Conexion, const QString& Omitir1, const QString& Omitir2,
                       const QString& Omitir3, const QString& Omitir4, bool ConCorchetes, QString& Tipos,
                       const QString& Omitir5) {
    QString lista;
    for (;;) {
        try {
            const QStringList columnas = Conexion.gCnn().Columnas(Tabla);
            for (const QString& c : columnas) {
                bool omitida = false;
                for (const QString* o : {&Omitir1, &Omitir2, &Omitir3, &Omitir4, &Omitir5})
                    if (!o->isEmpty() && Igual(c, *o)) omitida = true;
                if (omitida) continue;
                const QString nombre = ConCorchetes ? QLatin1Char('[') + c + QLatin1Char(']') : c;
                lista += lista.trimmed().isEmpty() ? nombre : QLatin1Char(',') + nombre;
                const QString tipo = QString::number(Conexion.gCnn().TipoColumna(Tabla, c).tipo);
                Tipos += Tipos.isEmpty() ? tipo : QLatin1Char(',') + tipo;
            }
            return lista;
        } catch (const ExcepcionBD& e) {
            if (ManejaError(ErrorDe(e), dlg::vbAbortRetryIgnore, QStringLiteral("VerificaCampos")) != dlg::vbRetry)
                return QString();
            lista.clear();
            Tipos.clear();
        }
    }
}

DB_Dll& gDBGrupo() {
    EstadoGrupo& e = Estado();
    if (!e.actual) e.actual = std::make_shared<Destino>();
    return *e.actual->db;
}

void LiberaConexionesGrupo() {
    EstadoGrupo& e = Estado();
    for (auto& d : e.destinos) {
        if (d->db->gOpenFlag) d->db->gCnn().Close();
        d->db->gOpenFlag = false;
    }
    e.destinos.clear();
    e.actual.reset();
    e.avisados.clear();
}

bool ConectaServidorGrupo(QString& Servidor, QString& Base, QString& Usuario) {
    QString aux;
    if (Servidor.isEmpty()) Servidor = Cfg(QStringLiteral("GRP_Server"), aux, QStringLiteral("DATOS"));
    if (Base.isEmpty()) Base = Cfg(QStringLiteral("GRP_Base"), aux, QStringLiteral("DATOS"));
    if (Usuario.isEmpty()) Usuario = Cfg(QStringLiteral("GRP_User"), aux, QStringLiteral("DATOS"));
    const QString servidor = QuitaPuertoServidor(Servidor.trimmed());
    const QString base = Base.trimmed();
    EstadoGrupo& e = Estado();
    std::shared_ptr<Destino>& d = e.destinos[ClaveDestino(servidor, base)];
    if (!d) d = std::make_shared<Destino>();
    e.actual = d;
    if (Responde(*d->db)) return true;
    DB_Dll& db = *d->db;
    if (db.gOpenFlag) db.gCnn().Close();
    db.gOpenFlag = false;
    d->columnas.clear();
    db.gServidor = servidor;
    db.gDbName = base;
    // The login stored for this server and database; never the user's name.
    FijaLoginReplicacion(db, servidor, base);
    db.OpenServerADODB(false, 3, QString(), false, false);
    return db.gOpenFlag;
}

namespace {

// PreparaReplicacion, handing back the batch's rows as well.
ReplicacionPreparada Prepara(QString& Tabla, int Operacion, const QStringList& Valores, const QString& Condicion, Peticion& p) {
    ReplicacionPreparada r;
    Tabla = SinMarcaAdmin(Tabla);
    r.tabla = Tabla;
    r.operacion = Operacion;
    bool conValor = !Condicion.trimmed().isEmpty();
    for (const QString& v : Valores) conValor = conValor || !v.trimmed().isEmpty();
    if (!conValor) {
        // Without a key or a condition every row of every target would be touched.
        RechazaSinClave(Tabla);
        return r;
    }
    if (!NombreDeTablaValido(Tabla)) {
        gDisplay().CartelCerrar();
        dlg::MsgBox(QStringLiteral("No se replicó el cambio: la tabla ") + Tabla + QStringLiteral(" no es válida."),
                    dlg::vbCritical, QStringLiteral("Atención"));
        return r;
    }

    if (FamiliaTablaReplica(Tabla) != FamiliaReplica::Ninguna) {
        Recordset tpv;
        QString sql = kSqlPuntosDeVenta + QStringLiteral(" ORDER BY CODIGO ");
        gDB().AbrirRecordset(sql, tpv);
        for (; tpv.State() == Recordset::adStateOpen && !tpv.Eof(); tpv.MoveNext()) {
            DestinoReplica d = DestinoDeFilaTpv(tpv);
            if (DestinoAdmite(d, Tabla)) r.destinos << d;
        }
        gDB().CierraRecordset(tpv);
    }
    if (TablaReplicaGrupo(Tabla)) r.destinos << DestinoGrupo();
    r.valida = true;

    bool envia = false;
    for (const DestinoReplica& d : r.destinos) envia = envia || EnviaAlgo(Operacion, d.tipos);
    if (!envia) return r;
    TablaLotesAlDia();
    p = NuevaPeticion(Tabla, Operacion);
    if (!FiltrosDeLlamada(p, Valores, Condicion)) {
        r.valida = false;
        return r;
    }
    if (p.filtros.isEmpty()) return r;
    const QString claves = TextoDeFiltros(p);
    for (DestinoReplica& d : r.destinos) {
        if (!EnviaAlgo(Operacion, d.tipos)) continue;
        d.lote = QUuid::createUuid().toString(QUuid::WithoutBraces);
        r.sentencias << SentenciaRegistro(d, p, claves);
    }
    return r;
}

// A removal is replayed only for rows the company no longer has: the rows of its keys read now,
// after the caller's change. False, its message shown, when some are still there.
bool BajaSinFilas(const Peticion& p) {
    if (p.operacion != 3) return true;
    try {
        for (qsizetype desde = 0; desde < p.filtros.size(); desde += kClavesPorLectura) {
            const qsizetype hasta = std::min<qsizetype>(p.filtros.size(), desde + kClavesPorLectura);
            Recordset rs = gDB().gCnn().Execute(QStringLiteral("SELECT COUNT(*) FROM ") + p.tabla +
                                                CondicionDeFiltros(p, desde, hasta, gDB()));
            if (!rs.Eof() && rs.Campo(0).toLongLong() > 0) {
                gDisplay().CartelCerrar();
                dlg::MsgBox(QStringLiteral("No se replicó la baja de ") + p.tabla +
                                QStringLiteral(": la fila todavía está en la base de la empresa."),
                            dlg::vbCritical, QStringLiteral("Atención"));
                return false;
            }
        }
    } catch (const ExcepcionBD& e) {
        InformaErrorBase(e.error.Description);
        return false;
    }
    return true;
}

}  // namespace

ReplicacionPreparada PreparaReplicacion(QString& Tabla, int Operacion, const QStringList& Valores, const QString& Condicion) {
    Peticion p;
    return Prepara(Tabla, Operacion, Valores, Condicion, p);
}

void EnviaReplicacion(const ReplicacionPreparada& r) {
    if (!r.valida) return;
    for (const DestinoReplica& d : r.destinos) {
        QString servidor = d.servidor, base = d.base, usuario = d.usuario;
        const bool conectado = ConectaServidorGrupo(servidor, base, usuario);
        if (!conectado) {
            gDisplay().CartelCerrar();
            if (EsGrupo(d)) {
                dlg::MsgBox(QStringLiteral("No se pudo conectar a la base del grupo ") + base.trimmed(), dlg::vbCritical,
                            QStringLiteral("Atención"));
            } else {
                // The mark is written only when it changes. The batch waits for the next chance.
                if (d.conectado) MarcaConexionTPV(d.codigo, false);
                dlg::MsgBox(QStringLiteral("No se pudo conectar al Punto de ventas ") + d.descripcion, dlg::vbInformation,
                            QStringLiteral("Aviso al operador"));
            }
            continue;
        }
        if (!EsGrupo(d) && !d.conectado) MarcaConexionTPV(d.codigo, true);
        ReanudaPendientes(*Estado().actual, d);
    }
}

void ActualizaGEmpresas(QString& Tabla, int& Operacion, const QString& Valor1, const QString& Valor2,
                        const QString& Valor3, const QString& Valor4, const QString& Valor5, const QString& Valor6,
                        const QString& Condicion, const QString&, bool) {
    Peticion p;
    const ReplicacionPreparada r = Prepara(Tabla, Operacion, {Valor1, Valor2, Valor3, Valor4, Valor5, Valor6}, Condicion, p);
    if (!r.valida) return;
    if (!r.sentencias.isEmpty()) {
        // The caller's change is done: a removal of rows still here would take them from the targets.
        if (!BajaSinFilas(p)) return;
        // Every target's batch recorded before any is sent.
        Conexion& c = gDB().gCnn();
        try {
            GuardaTransaccion t(c);
            for (const QString& s : r.sentencias) c.Execute(s);
            t.Confirma();
        } catch (const ExcepcionBD& e) {
            InformaErrorBase(e.error.Description);
            return;
        }
    }
    EnviaReplicacion(r);
}

void ReanudaReplicaciones() {
    if (!gDB().gOpenFlag) return;
    TablaLotesAlDia();
    Recordset rs;
    try {
        rs = gDB().gCnn().Execute(QStringLiteral("SELECT LOTE, DESTINO, CLAVES FROM REPLICA_LOTES WHERE FIN IS NULL ORDER BY ID"));
    } catch (const ExcepcionBD& e) {
        InformaErrorBase(e.error.Description);
        return;
    }
    QStringList destinos;
    QHash<QString, QStringList> lotes;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString lote = rs.Texto(QStringLiteral("LOTE")).trimmed();
        // What an old batch names is never reached: neither its server nor its condition.
        if (rs.Campo(QStringLiteral("CLAVES")).isNull()) {
            CierraLote(lote, kLoteAnterior);
            continue;
        }
        const QString destino = rs.Texto(QStringLiteral("DESTINO")).trimmed();
        if (!lotes.contains(destino)) destinos << destino;
        lotes[destino] << lote;
    }
    for (const QString& destino : destinos) {
        DestinoReplica d;
        switch (DestinoDeNombre(destino, d)) {
            case Hallado::Desconocido:
                for (const QString& lote : lotes.value(destino)) CierraLote(lote, QStringLiteral("destino desconocido"));
                continue;
            case Hallado::Ausente:
                continue;
            case Hallado::Si:
                break;
        }
        // A target still out of reach keeps its batches for the next replication, which says so.
        QString servidor = d.servidor, base = d.base, usuario = d.usuario;
        if (!ConectaServidorGrupo(servidor, base, usuario)) continue;
        ReanudaPendientes(*Estado().actual, d);
    }
}
