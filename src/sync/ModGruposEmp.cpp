// Replaying a saved master row on the points of sale and the group database.
#include "sync/ModGruposEmp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <exception>
#include <memory>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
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

struct Peticion {
    QString tabla;
    int operacion = 0;
    ClavesReplica claves;
    QString condicion;
    // The company's rows, read once for every target.
    bool leidas = false;
    bool lecturaFallida = false;
    Recordset origen;
};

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

bool LeeOrigen(Peticion& p) {
    if (p.leidas) return !p.lecturaFallida;
    p.leidas = true;
    try {
        p.origen = gDB().gCnn().Execute(QStringLiteral("SELECT * FROM ") + p.tabla + p.condicion);
    } catch (const ExcepcionBD& e) {
        p.lecturaFallida = true;
        InformaErrorBase(e.error.Description);
    }
    return !p.lecturaFallida;
}

// The condition that finds the source row on a target: every key column with the row's value;
// the caller's condition when the table has no key the row carries.
QString CondicionDeFila(const Peticion& p, const Recordset& fila, const DB_Dll& destino) {
    QString texto;
    for (const QString& clave : p.claves) {
        if (clave.isEmpty()) break;
        const QString campo = SinCorchetes(clave);
        if (!fila.TieneCampo(campo)) return p.condicion;
        const QVariant v = NormalizaValorLeido(fila.Campo(campo));
        texto += (texto.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + NombreSql(clave);
        texto += v.isNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ") + destino.SQLValue(v);
    }
    return texto.isEmpty() ? p.condicion : texto;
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

// Runs one statement on the target; false (reported) when refused.
bool Ejecuta(Destino& d, const QString& sql, bool conFilaDeError) {
    try {
        d.db->gCnn().Execute(sql);
        return true;
    } catch (const ExcepcionBD& e) {
        // The target's schema may have changed under us: its columns are read again next time.
        d.columnas.clear();
        d.db->gCnn().EsquemaCambiado();
        if (conFilaDeError)
            InformaRechazo(*d.db, sql, e.error);
        else
            InformaErrorBase(e.error.Description);
        return false;
    }
}

// The row on one target: inserted when missing, its differing columns updated when present.
bool AltaOCambio(Peticion& p, Destino& d, const QString& switches) {
    if (!LeeOrigen(p)) return false;
    DB_Dll& db = *d.db;
    const QList<ColumnaDestino>& columnas = ColumnasDestino(d, p.tabla);
    for (p.origen.MoveFirst(); !p.origen.Eof(); p.origen.MoveNext()) {
        QCoreApplication::processEvents();
        const QString condicion = CondicionDeFila(p, p.origen, db);
        Recordset actual;
        try {
            actual = db.gCnn().Execute(QStringLiteral("SELECT * FROM ") + p.tabla + condicion);
        } catch (const ExcepcionBD& e) {
            d.columnas.clear();
            InformaErrorBase(e.error.Description);
            return false;
        }
        if (actual.Eof()) {
            if (switches.mid(0, 1) != QLatin1String("1")) continue;
            QStringList nombres, valores;
            for (const ColumnaDestino& c : columnas) {
                if (EsOmitidaEnAlta(c.nombre) || !p.origen.TieneCampo(c.nombre)) continue;
                nombres << NombreSql(c.nombre);
                valores << Literal(db, ValorParaColumna(p.origen.Campo(c.nombre), c.tipo));
            }
            if (nombres.isEmpty()) {
                InformaErrorBase(QStringLiteral("la tabla ") + p.tabla + QStringLiteral(" no tiene columnas en ") + db.gDbName);
                return false;
            }
            const QString sql = QStringLiteral("INSERT INTO ") + p.tabla + QLatin1Char('(') + nombres.join(QLatin1Char(',')) +
                                QStringLiteral(") VALUES (") + valores.join(QLatin1Char(',')) + QLatin1Char(')');
            if (!Ejecuta(d, sql, false)) return false;
        } else {
            if (switches.mid(1, 1) != QLatin1String("1")) continue;
            QStringList asignaciones;
            for (const ColumnaDestino& c : columnas) {
                if (EsOmitidaEnCambio(c.nombre) || !p.origen.TieneCampo(c.nombre) || !actual.TieneCampo(c.nombre)) continue;
                const QVariant nuevo = p.origen.Campo(c.nombre);
                if (MismoValor(nuevo, actual.Campo(c.nombre), c.tipo)) continue;
                asignaciones << NombreSql(c.nombre) + QStringLiteral(" = ") + Literal(db, ValorParaColumna(nuevo, c.tipo));
            }
            if (asignaciones.isEmpty()) continue;
            const QString sql =
                QStringLiteral("UPDATE ") + p.tabla + QStringLiteral(" SET ") + asignaciones.join(QStringLiteral(", ")) + condicion;
            if (!Ejecuta(d, sql, true)) return false;
        }
    }
    return true;
}

void Replica(Peticion& p, const QString& switches, Destino& d) {
    if (p.operacion == 1 || p.operacion == 2) {
        AltaOCambio(p, d, switches);
    } else if (p.operacion == 3 && switches.mid(2, 1) == QLatin1String("1")) {
        Ejecuta(d, QStringLiteral("DELETE FROM ") + p.tabla + p.condicion, true);
    }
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

void ActualizaGEmpresas(QString& Tabla, int& Operacion, const QString& Valor1, const QString& Valor2,
                        const QString& Valor3, const QString& Valor4, const QString& Valor5, const QString& Valor6,
                        const QString& Condicion, const QString&, bool) {
    Tabla = SinMarcaAdmin(Tabla);
    const QStringList valores = {Valor1, Valor2, Valor3, Valor4, Valor5, Valor6};
    bool conValor = !Condicion.trimmed().isEmpty();
    for (const QString& v : valores) conValor = conValor || !v.trimmed().isEmpty();
    if (!conValor) {
        // Without a key or a condition every row of every target would be touched.
        gDisplay().CartelCerrar();
        dlg::MsgBox(QStringLiteral("No se replicó el cambio de ") + Tabla + QStringLiteral(": falta la clave de la fila."),
                    dlg::vbCritical, QStringLiteral("Atención"));
        return;
    }
    if (!NombreDeTablaValido(Tabla)) {
        gDisplay().CartelCerrar();
        dlg::MsgBox(QStringLiteral("No se replicó el cambio: la tabla ") + Tabla + QStringLiteral(" no es válida."),
                    dlg::vbCritical, QStringLiteral("Atención"));
        return;
    }

    Peticion p;
    p.tabla = Tabla;
    p.operacion = Operacion;
    p.claves = ClavesTablaReplica(Tabla);
    p.condicion = CondicionReplica(p.claves, valores, Condicion);

    const FamiliaReplica familia = FamiliaTablaReplica(Tabla);
    if (familia != FamiliaReplica::Ninguna) {
        Recordset tpv;
        QString sql = QStringLiteral("SELECT * FROM V_TA_TPV  with(nolock)  WHERE INTERNET = 0 AND BAJA = 0 ORDER BY CODIGO ");
        gDB().AbrirRecordset(sql, tpv);
        const QString flag = ColumnaExcepcion(familia);
        for (; !tpv.Eof(); tpv.MoveNext()) {
            if (!flag.isEmpty() && Marcado(tpv, flag)) continue;
            QString servidor = tpv.Texto(QStringLiteral("Server"));
            QString base = tpv.Texto(QStringLiteral("Dbname"));
            QString usuario = tpv.Texto(QStringLiteral("Usuario"));
            const QString codigo = tpv.Texto(QStringLiteral("codigo"));
            const bool estabaConectado = Marcado(tpv, QStringLiteral("CONECTADO"));
            const bool conectado = ConectaServidorGrupo(servidor, base, usuario);
            // The mark is written only when it changes.
            if (conectado != estabaConectado) MarcaConexionTPV(codigo, conectado);
            if (!conectado) {
                gDisplay().CartelCerrar();
                dlg::MsgBox(QStringLiteral("No se pudo conectar al Punto de ventas ") + tpv.Texto(QStringLiteral("Descripcion")),
                            dlg::vbInformation, QStringLiteral("Aviso al operador"));
                continue;
            }
            Replica(p, QStringLiteral("111"), *Estado().actual);
        }
        gDB().CierraRecordset(tpv);
    }

    if (TablaReplicaGrupo(Tabla)) {
        QString aux;
        const QString tipos = Cfg(QStringLiteral("GRP_Tipos"), aux, QStringLiteral("DATOS"));
        QString servidor = Cfg(QStringLiteral("GRP_Server"), aux, QStringLiteral("DATOS"));
        QString base = Cfg(QStringLiteral("GRP_Base"), aux, QStringLiteral("DATOS"));
        QString usuario = Cfg(QStringLiteral("GRP_User"), aux, QStringLiteral("DATOS"));
        if (!ConectaServidorGrupo(servidor, base, usuario)) {
            gDisplay().CartelCerrar();
            dlg::MsgBox(QStringLiteral("No se pudo conectar a la base del grupo ") + base.trimmed(), dlg::vbCritical,
                        QStringLiteral("Atención"));
            return;
        }
        Replica(p, tipos, *Estado().actual);
    }
}
