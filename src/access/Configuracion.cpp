// Settings of TA_CONFIGURACION and their cache.
#include "access/Configuracion.h"

#include <QStringList>
#include <QTime>
#include <functional>
#include <iterator>
#include <optional>

#include "access/DB_Dll.h"
#include "access/EscriturasRetenidas.h"
#include "access/ManejaError.h"
#include "access/Pasos.h"
#include "access/Traza.h"
#include "access/Sesion.h"
#include "access/ValoresDeAmbito.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/http/PeticionHttp.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Textos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

QString gTablaConfiguracion;
std::unique_ptr<CacheConfiguracion> gCacheConfiguracion;
bool gCacheConfiguracionCargada = false;

namespace {

const QString kTablaPorDefecto = QStringLiteral("TA_CONFIGURACION");

float Temporizador() { return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f; }

void DefaultTabla() {
    if (gTablaConfiguracion.trimmed().isEmpty()) gTablaConfiguracion = kTablaPorDefecto;
}

bool EsGrupoDatos(const QString& grupo) { return grupo.compare(QLatin1String("DATOS"), Qt::CaseInsensitive) == 0; }

bool EsClaveFecha(const QString& clave) {
    const QString c = clave.trimmed();
    return c.compare(QLatin1String("[FECHA DESDE]"), Qt::CaseInsensitive) == 0 ||
           c.compare(QLatin1String("[FECHA HASTA]"), Qt::CaseInsensitive) == 0;
}

QString ReglaTheme(const QString& clave, const QString& resultado) {
    if (clave.compare(QLatin1String("THEME"), Qt::CaseInsensitive) == 0 && resultado.trimmed().isEmpty())
        return QStringLiteral("1");
    return resultado;
}

// "SELECT VALOR, valoraux FROM <tabla> with(nolock)  WHERE CLAVE = '<clave>'" and what follows.
QString LecturaDeClave(const DB_Dll& db, const QString& tabla, const QString& clave) {
    return QStringLiteral("SELECT VALOR, valoraux FROM ") + tabla + QStringLiteral(" with(nolock)  WHERE CLAVE = ") +
           db.SQLValue(clave.trimmed());
}

// What a read of one setting row gave.
struct Lectura {
    bool leida = false;   // the reading step ran (an ignored error leaves it false)
    bool hay = false;     // a row was found
    QString valor;
    QString aux;
};

// The settings read inside live AmbitoConfiguracion scopes (programs without the cache).
ValoresDeAmbito<std::array<QString, 2>> cacheAmbito;

// The settings table as one statement read it, the first time a live scope missed a setting:
// a command asks for a hundred settings, each a trip to the server otherwise. Rows by key as
// the column's collation compares keys (trailing blanks apart, letter case aside), in the
// order read. Dropped when the scope ends or a setting is written.
struct TablaDelAmbito {
    struct Fila {
        QString grupo;  // as compared
        QString valor, aux;
    };
    QString tabla;
    QHash<QString, QList<Fila>> porClave;
};
std::optional<TablaDelAmbito> tablaAmbito;
bool tablaAmbitoIntentada = false;
int ambitosTablaEntera = 0;  // live scopes that asked for the whole table

void OlvidaTablaDelAmbito() {
    tablaAmbito.reset();
    tablaAmbitoIntentada = false;
}

// A key or group as the collation compares it; nothing for one with characters beyond
// printable ASCII (letters whose folding, or control characters some collations pass over,
// this side may not treat as the engine does).
std::optional<QString> Comparable(QStringView t) {
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == u' ') --n;
    t = t.left(n);
    for (const QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return std::nullopt;
    return MayusculasAscii(t.toString());
}

void LeeTablaDelAmbito(DB_Dll& db) {
    tablaAmbitoIntentada = true;
    TablaDelAmbito t;
    t.tabla = gTablaConfiguracion;
    try {
        Recordset rs = db.gCnn().Execute(QStringLiteral("SELECT CLAVE, GRUPO, VALOR, VALORAUX FROM ") + t.tabla +
                                         QStringLiteral(" with(nolock)"));
        if (rs.State() != Recordset::adStateOpen) return;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString clave = Utilidades::ValorCampoTexto(rs.Campo(0));
            const std::optional<QString> c = Comparable(clave);
            const std::optional<QString> g = Comparable(Utilidades::ValorCampoTexto(rs.Campo(1)));
            // A key this side cannot compare as the engine does leaves every key to its own read.
            if (!c || !g) return;
            t.porClave[*c] << TablaDelAmbito::Fila{*g, Utilidades::ValorCampoTexto(rs.Campo(2)),
                                                   Utilidades::ValorCampoTexto(rs.Campo(3))};
        }
    } catch (const ExcepcionBD&) {
        // Each setting is then read on its own, reporting what fails there.
        return;
    }
    tablaAmbito = std::move(t);
}

// What "WHERE CLAVE = <clave>" (and, for a group other than "DATOS", "AND GRUPO = <grupo>")
// would have found first, when the table read for the scope tells for sure: one row, or none.
// Two rows a read would choose between by the engine's order are left to that read.
std::optional<Lectura> LecturaDelAmbito(DB_Dll& db, const QString& clave, const QString& grupo) {
    if (ambitosTablaEntera == 0) return std::nullopt;
    if (!tablaAmbitoIntentada) LeeTablaDelAmbito(db);
    if (!tablaAmbito || tablaAmbito->tabla != gTablaConfiguracion) return std::nullopt;
    const std::optional<QString> c = Comparable(QStringView(clave).trimmed());
    if (!c) return std::nullopt;
    const bool todos = EsGrupoDatos(grupo);
    std::optional<QString> g;
    if (!todos && !(g = Comparable(grupo))) return std::nullopt;
    const TablaDelAmbito::Fila* hallada = nullptr;
    for (const TablaDelAmbito::Fila& f : tablaAmbito->porClave.value(*c)) {
        if (!todos && f.grupo != *g) continue;
        if (hallada) return std::nullopt;
        hallada = &f;
    }
    Lectura l;
    l.leida = true;
    l.hay = hallada != nullptr;
    if (hallada) {
        l.valor = hallada->valor;
        l.aux = hallada->aux;
    }
    return l;
}

// Reads VALOR / VALORAUX of the first row of `sql` on `db`. Steps: open, read, close.
// Returns false when the reading was abandoned (the caller gives "").
bool LeeValor(DB_Dll& db, QString& sql, Lectura& l, const QString& rutina, bool repiteConReintentar) {
    Recordset rs;
    bool abierto = true;
    // A failing step goes to the common error box; Retry runs it again only when asked to.
    const bool ok = CorrePasosNumerados(
        3,
        [&](int paso) {
            switch (paso) {
                case 1:
                    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
                    // Closed: the data layer has already shown its error and the user gave up.
                    abierto = rs.State() == Recordset::adStateOpen;
                    break;
                case 2:
                    if (!abierto) break;
                    l.hay = !rs.Eof();
                    if (l.hay) {
                        l.valor = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Valor")));
                        l.aux = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("ValorAux")));
                    }
                    l.leida = true;
                    break;
                case 3: db.CierraRecordset(rs); break;
            }
        },
        ErroresDeDatos([&](const ExcepcionBD& e) { return CajaDeError(ErrorDe(e), rutina, repiteConReintentar); }));
    db.CierraRecordset(rs);
    return ok && abierto;
}

// VALOR of a read as Cfg gives it: " " and an empty auxiliary value for no row.
QString ResultadoDe(const Lectura& l, QString& ValorAux) {
    if (!l.leida) return QString();
    if (!l.hay) {
        ValorAux.clear();
        return QStringLiteral(" ");
    }
    ValorAux = l.aux;
    return l.valor;
}

// Finds the row to write; `orden` orders the candidates (best first). The row's own key
// and group come back to address the change.
struct FilaEncontrada {
    bool hay = false;
    QVariant grupo;
    QVariant clave;
};

FilaEncontrada BuscaFila(DB_Dll& db, QString sql) {
    FilaEncontrada f;
    Recordset rs;
    try {
        db.AbrirRecordset(sql, rs, &db.gCnn(), 2, 3);
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
            f.hay = true;
            f.grupo = rs.Campo(QStringLiteral("GRUPO"));
            f.clave = rs.Campo(QStringLiteral("CLAVE"));
        }
    } catch (const ExcepcionBD&) {
        // Writers of settings go on silently.
    }
    db.CierraRecordset(rs);
    return f;
}

QString CondicionFila(const DB_Dll& db, const FilaEncontrada& f) {
    return QStringLiteral(" WHERE CLAVE = ") + db.SQLValue(Utilidades::ValorCampoTexto(f.clave)) +
           (f.grupo.isNull() ? QStringLiteral(" AND GRUPO IS NULL")
                             : QStringLiteral(" AND GRUPO = ") + db.SQLValue(f.grupo.toString()));
}

void EjecutaSilencioso(DB_Dll& db, const QString& sql) {
    try {
        db.gCnn().Execute(sql);
    } catch (const ExcepcionBD&) {
        // A failing write of a setting is skipped and shows nothing.
    }
    db.gCnn().Errors.clear();
}

// Adds the row, or changes the one found. Without an auxiliary value the row keeps its own.
void EscribeFila(DB_Dll& db, const QString& tabla, const FilaEncontrada& f, const QString& Grupo, const QString& clave,
                 const QString& valor, const std::optional<QString>& valorAux, bool PoliticaNegocio) {
    const QString politica = PoliticaNegocio ? QStringLiteral("1") : QStringLiteral("0");
    QString sql;
    if (f.hay) {
        sql = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET GRUPO = ") + db.SQLValue(Grupo) +
              QStringLiteral(", CLAVE = ") + db.SQLValue(clave) + QStringLiteral(", VALOR = ") + db.SQLValue(valor) +
              QStringLiteral(", POLITICANEGOCIO = ") + politica;
        if (valorAux) sql += QStringLiteral(", VALORAUX = ") + db.SQLValue(*valorAux);
        sql += CondicionFila(db, f);
    } else {
        sql = QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (GRUPO, CLAVE, VALOR, POLITICANEGOCIO") +
              (valorAux ? QStringLiteral(", VALORAUX") : QString()) + QStringLiteral(") VALUES (") +
              db.SQLValue(Grupo) + QStringLiteral(", ") + db.SQLValue(clave) + QStringLiteral(", ") +
              db.SQLValue(valor) + QStringLiteral(", ") + politica +
              (valorAux ? QStringLiteral(", ") + db.SQLValue(*valorAux) : QString()) + QStringLiteral(")");
    }
    EjecutaSilencioso(db, sql);
}

// Text of a value given as text or number.
QString TextoDeValor(const QVariant& valor) { return valor.isNull() ? QString() : vb::CStr(valor); }

// Drops the entries of a key under every group of the settings table.
void EliminaTodosLosGrupos(CacheConfiguracion& cache, const QString& Clave) {
    DefaultTabla();
    const QString prefijo = gTablaConfiguracion.trimmed().toUpper() + QLatin1Char('|');
    const QString sufijo = QLatin1Char('|') + Clave.trimmed().toUpper();
    for (auto it = cache.begin(); it != cache.end();) {
        const QString& k = it.key();
        const bool deLaClave = k.size() >= prefijo.size() + sufijo.size() && k.startsWith(prefijo) && k.endsWith(sufijo) &&
                               !k.mid(prefijo.size(), k.size() - prefijo.size() - sufijo.size()).contains(QLatin1Char('|'));
        it = deLaClave ? cache.erase(it) : std::next(it);
    }
}

void CfgCacheEliminaTodosLosGrupos(const QString& Clave) {
    EliminaTodosLosGrupos(cacheAmbito.Valores(), Clave);
    OlvidaTablaDelAmbito();
    if (gCacheConfiguracion) EliminaTodosLosGrupos(*gCacheConfiguracion, Clave);
}

// A key of printable ASCII: the only keys settings have (the server refuses any other).
bool ClaveImprimible(QStringView clave) {
    for (const QChar c : clave)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

// Settings whose value is a secret (as the server's zq_clave_secreta tells them): on a server
// that checks each user's login their rows are the administrators' to read, and the desk reads
// the one it works with through the server's function.
bool EsAjusteSecreto(const QString& Clave) {
    const QString c = MayusculasAscii(Clave.trimmed());
    if (!ClaveImprimible(c)) return true;
    return c == u"CONSTANTEAUTORIZACION" || c == u"POINT_TOKEN" || c == u"WS_PRODUCTINFO_API_KEY" || c == u"PASSWORDRENTAS" ||
           c.contains(QLatin1String("PASSWORD")) || c.contains(QLatin1String("TOKEN")) || c.contains(QLatin1String("API_KEY")) ||
           c.startsWith(QLatin1String("GRPASS"));
}

// A secret setting through the server's function; never cached, so it is not kept in memory.
QString CfgSecreto(DB_Dll& db, const QString& Clave, QString& ValorAux, const QString& Grupo) {
    QString sql = QStringLiteral("SELECT VALOR, VALORAUX FROM zq_ajuste_de_trabajo(") + db.SQLValue(Clave.trimmed()) +
                  (EsGrupoDatos(Grupo) ? QString() : QStringLiteral(", ") + db.SQLValue(Grupo)) + QStringLiteral(")");
    Lectura l;
    if (!LeeValor(db, sql, l, QStringLiteral("Cfg"), false)) return QString();
    return ResultadoDe(l, ValorAux);
}

QString NombreProgramaSinExtension() {
    QString nombre = identidad::NombreArchivoPrograma();
    const int punto = nombre.lastIndexOf(QLatin1Char('.'));
    if (punto > 0) nombre = nombre.left(punto);
    return nombre;
}
}  // namespace

const QStringList& ProgramasConCacheConfiguracion() {
    // The project itself, two more sales desks, three point-of-sale desks, automatic invoicing.
    static const QStringList lista = {
        QStringLiteral("Zelquor"),         QStringLiteral("ZelquorVentas"),   QStringLiteral("ZelquorVentasMostrador"),
        QStringLiteral("ZelquorTPV"),      QStringLiteral("ZelquorTPVTactil"), QStringLiteral("ZelquorTPVRestaurante"),
        QStringLiteral("ZelquorFacturacionAutomatica")};
    return lista;
}

bool CfgCacheHabilitado() {
    // Asked on every read of a setting: the answer is kept for the program name it was found for.
    thread_local QString archivoVisto;
    thread_local bool sabido = false, habilitado = false;
    const QString archivo = identidad::NombreArchivoPrograma();
    if (sabido && archivo == archivoVisto) return habilitado;
    const QString nombre = NombreProgramaSinExtension();
    habilitado = false;
    for (const QString& p : ProgramasConCacheConfiguracion())
        if (nombre.compare(p, Qt::CaseInsensitive) == 0) habilitado = true;
    archivoVisto = archivo;
    sabido = true;
    return habilitado;
}

QString Cfg(const QString& Clave, QString& ValorAux, const QString& Grupo) {
    DB_Dll& db = gDB();
    if (!db.gOpenFlag) return QString();
    DefaultTabla();
    if (db.ServidorCompruebaClaves() && gTablaConfiguracion.trimmed().compare(kTablaPorDefecto, Qt::CaseInsensitive) == 0 &&
        EsAjusteSecreto(Clave))
        return CfgSecreto(db, Clave, ValorAux, Grupo);
    const bool conCache = CfgCacheHabilitado();
    if (conCache) {
        QString valor, aux;
        if (CfgCacheObtiene(Clave, valor, aux, Grupo)) {
            ValorAux = aux;
            return valor;
        }
    }
    const bool enAmbito = !conCache && cacheAmbito.Vivo();
    if (enAmbito) {
        if (const auto* leido = cacheAmbito.Busca(CfgCacheClave(Clave, Grupo))) {
            ValorAux = (*leido)[1];
            return (*leido)[0];
        }
    }
    Lectura l;
    if (const std::optional<Lectura> leida = enAmbito ? LecturaDelAmbito(db, Clave, Grupo) : std::nullopt) {
        l = *leida;
    } else {
        QString sql = LecturaDeClave(db, gTablaConfiguracion, Clave);
        if (!EsGrupoDatos(Grupo)) sql += QStringLiteral(" AND GRUPO =") + db.SQLValue(Grupo);
        if (EsClaveFecha(Clave)) sql = sql.toUpper();
        if (!LeeValor(db, sql, l, QStringLiteral("Cfg"), false)) return QString();
    }
    const QString resultado = ReglaTheme(Clave, ResultadoDe(l, ValorAux));
    // A missing key is cached too (as " "), so it is asked of the database once per run.
    if (conCache) CfgCacheGuarda(Clave, resultado, ValorAux, Grupo);
    if (enAmbito) cacheAmbito.Guarda(CfgCacheClave(Clave, Grupo), {resultado, ValorAux});
    return resultado;
}

QString Cfg(const QString& Clave) {
    QString aux;
    return Cfg(Clave, aux, QStringLiteral("DATOS"));
}

QString CfgAux(const QString& Clave, const QString& Valor) {
    DB_Dll& db = gDB();
    DefaultTabla();
    QString sql = LecturaDeClave(db, gTablaConfiguracion, Clave);
    if (!Valor.isEmpty()) sql += QStringLiteral(" AND VALOR = ") + db.SQLValue(Valor);
    if (EsClaveFecha(Clave)) sql = sql.toUpper();
    Lectura l;
    if (!LeeValor(db, sql, l, QStringLiteral("CfgAux"), false)) return QString();
    if (!l.leida) return QString();
    return l.hay ? l.aux : QStringLiteral(" ");
}

void GrabaDfg(const QString& Clave, const QVariant& Valor, const QString& ValorAux, bool PoliticaNegocio,
              const QString& Grupo, bool Recortar, bool Eliminar) {
    const QString clave = Clave.trimmed();
    // A blank key is no setting: writing it would only leave a stray row.
    if (clave.isEmpty()) return;
    // Keys are printable ASCII: the server refuses any other, whose letters its comparison of
    // keys would take for other ones.
    if (!ClaveImprimible(clave)) {
        ManejaError(ErrorDe(ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad,
                                                    QStringLiteral("La clave de ajuste \"%1\" tiene caracteres que no son letras, "
                                                                   "cifras ni signos ASCII: no se graba.").arg(clave), 547))),
                    0, QStringLiteral("GrabaDfg"));
        return;
    }
    // During a save command the write waits for the save's transaction.
    if (RetieneEscritura([=] { GrabaDfg(Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar, Eliminar); })) return;
    DB_Dll& db = gDB();
    // Writes of settings never show an error, so no connection means nothing to write.
    if (!db.gOpenFlag) return;
    DefaultTabla();
    const QString tabla = gTablaConfiguracion;
    QString sql = QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" with(nolock)  WHERE CLAVE = ") + db.SQLValue(clave);
    if (EsGrupoDatos(Grupo)) {
        // Only the ordinary row (group "DATOS", or blank, which counts as "DATOS"): a row of
        // another group keeps its place.
        sql += QStringLiteral(" AND (GRUPO = 'DATOS' OR GRUPO IS NULL OR LTRIM(RTRIM(GRUPO)) = '')"
                              " ORDER BY CASE WHEN GRUPO = 'DATOS' THEN 0 ELSE 1 END");
    } else {
        sql += QStringLiteral(" AND GRUPO = ") + db.SQLValue(Grupo);
    }
    const FilaEncontrada fila = BuscaFila(db, sql);
    if (Eliminar) {
        if (fila.hay) EjecutaSilencioso(db, QStringLiteral("DELETE FROM ") + tabla + CondicionFila(db, fila));
    } else {
        QString valor = TextoDeValor(Valor);
        std::optional<QString> aux;
        if (!ValorAux.isEmpty()) aux = Recortar ? ValorAux.trimmed() : ValorAux;
        if (Recortar) valor = valor.trimmed();
        EscribeFila(db, tabla, fila, Grupo, clave.toUpper(), valor, aux, PoliticaNegocio);
    }
    // Every group's entry: a later Cfg of the key in any group reads the database again.
    CfgCacheEliminaTodosLosGrupos(clave);
}

QString CfgKV(const QString& Clave, QString& ValorAux) {
    DB_Dll& db = gDBEstadisticas();
    // The statistics database may be missing; that is no lost connection of the desk.
    if (!db.gOpenFlag) return QString();
    QString sql = LecturaDeClave(db, kTablaPorDefecto, Clave);
    if (EsClaveFecha(Clave)) sql = sql.toUpper();
    Lectura l;
    if (!LeeValor(db, sql, l, QStringLiteral("CfgKV"), true)) return QString();
    return ReglaTheme(Clave, ResultadoDe(l, ValorAux));
}

QString CfgKV(const QString& Clave) {
    QString aux;
    return CfgKV(Clave, aux);
}

void GrabaCfgKV(const QString& Clave, const QVariant& Valor, const QString& ValorAux, bool PoliticaNegocio,
                const QString& Grupo, bool Recortar) {
    const QString clave = Clave.trimmed();
    if (clave.isEmpty()) return;
    DB_Dll& db = gDBEstadisticas();
    if (!db.gOpenFlag) return;
    // Any group; the row already in the target group first, so the write never collides with it.
    const QString sql = QStringLiteral("SELECT * FROM ") + kTablaPorDefecto + QStringLiteral(" with(nolock)  WHERE CLAVE = ") +
                        db.SQLValue(clave) + QStringLiteral(" ORDER BY CASE WHEN GRUPO = ") + db.SQLValue(Grupo) +
                        QStringLiteral(" THEN 0 ELSE 1 END");
    const FilaEncontrada fila = BuscaFila(db, sql);
    QString valor = TextoDeValor(Valor);
    if (Recortar) valor = valor.trimmed();
    std::optional<QString> aux;
    if (!ValorAux.isEmpty()) aux = ValorAux.trimmed();
    EscribeFila(db, kTablaPorDefecto, fila, Grupo, clave.toUpper(), valor, aux, PoliticaNegocio);
}

void CfgCacheCrea() {
    if (!gCacheConfiguracion) gCacheConfiguracion = std::make_unique<CacheConfiguracion>();
}

QString CfgCacheClave(const QString& Clave, const QString& Grupo) {
    DefaultTabla();
    // Built on every read of a setting: one buffer, put in capitals once (each character
    // changes case alone, so the whole key reads as its parts in capitals).
    const QStringView tabla = QStringView(gTablaConfiguracion).trimmed();
    const QStringView grupo = QStringView(Grupo).trimmed();
    const QStringView clave = QStringView(Clave).trimmed();
    QString k;
    k.reserve(tabla.size() + grupo.size() + clave.size() + 2);
    k.append(tabla).append(QLatin1Char('|')).append(grupo).append(QLatin1Char('|')).append(clave);
    // Letters beyond ASCII take the full Unicode rules (an ASCII letter maps the same either way).
    return EsAscii(k) ? MayusculasAscii(std::move(k)) : std::move(k).toUpper();
}

bool CfgCacheObtiene(const QString& Clave, QString& Valor, QString& ValorAux, const QString& Grupo) {
    CfgCacheCrea();
    const auto it = gCacheConfiguracion->constFind(CfgCacheClave(Clave, Grupo));
    if (it == gCacheConfiguracion->constEnd()) return false;
    Valor = it.value()[0];
    ValorAux = it.value()[1];
    return true;
}

void CfgCacheGuarda(const QString& Clave, const QString& Valor, const QString& ValorAux, const QString& Grupo) {
    CfgCacheCrea();
    gCacheConfiguracion->insert(CfgCacheClave(Clave, Grupo), {Valor, ValorAux});
}

void CfgCacheElimina(const QString& Clave, const QString& Grupo) {
    OlvidaTablaDelAmbito();
    if (Clave.trimmed().isEmpty()) cacheAmbito.Valores().clear();
    else cacheAmbito.Valores().remove(CfgCacheClave(Clave, Grupo));
    if (!gCacheConfiguracion) return;
    if (Clave.trimmed().isEmpty()) {
        gCacheConfiguracion->clear();
        gCacheConfiguracionCargada = false;
        return;
    }
    gCacheConfiguracion->remove(CfgCacheClave(Clave, Grupo));
}

void CfgCachePrecargarConfiguracion(bool Forzar) {
    if (!CfgCacheHabilitado()) return;
    DB_Dll& db = gDB();
    if (!db.gOpenFlag) return;
    DefaultTabla();
    CfgCacheCrea();
    if (gCacheConfiguracionCargada && !Forzar) return;
    const float inicio = Temporizador();
    CfgCacheElimina(QString(), QString());

    // Values over 8000 bytes stay out of memory; they are read one by one when asked for.
    QString sql =
        QStringLiteral("SELECT CLAVE, GRUPO, CASE WHEN DATALENGTH(VALOR) > 8000 THEN NULL ELSE VALOR END AS VALOR, "
                       "CASE WHEN DATALENGTH(VALORAUX) > 8000 THEN NULL ELSE VALORAUX END AS VALORAUX, "
                       "CASE WHEN DATALENGTH(VALOR) > 8000 OR DATALENGTH(VALORAUX) > 8000 THEN 1 ELSE 0 END AS Excedido, "
                       "DATALENGTH(VALOR) AS BytesValor, DATALENGTH(VALORAUX) AS BytesValorAux FROM ") +
        gTablaConfiguracion + QStringLiteral(" with(nolock)");
    int excedidas = 0;
    Recordset rs;
    try {
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        if (rs.State() != Recordset::adStateOpen) return;   // the data layer has shown its error
        while (!rs.Eof()) {
            const QString clave = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("CLAVE")));
            QString grupo = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("GRUPO"))).trimmed();
            if (grupo.isEmpty()) grupo = QStringLiteral("DATOS");
            if (Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Excedido"))).trimmed() != QLatin1String("1")) {
                CfgCacheGuarda(clave, Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("VALOR"))),
                               Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("VALORAUX"))), grupo);
            } else {
                ++excedidas;
                RegistraPerf(QStringLiteral("CfgCachePrecargarConfiguracion clave excedida, no se cachea"), inicio,
                             QStringLiteral("Clave=") + clave + QStringLiteral(" Grupo=") + grupo +
                                 QStringLiteral(" BytesValor=") +
                                 Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("BytesValor"))) +
                                 QStringLiteral(" BytesValorAux=") +
                                 Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("BytesValorAux"))));
            }
            rs.MoveNext();
        }
        db.CierraRecordset(rs);
        gCacheConfiguracionCargada = true;
        RegistraPerf(QStringLiteral("CfgCachePrecargarConfiguracion"), inicio,
                     QStringLiteral("Claves=") + QString::number(gCacheConfiguracion->size()) +
                         QStringLiteral(" Excedidas=") + QString::number(excedidas));
    } catch (const ExcepcionBD& e) {
        // What was stored so far stays; the rest is read key by key.
        RegistraPerf(QStringLiteral("CfgCachePrecargarConfiguracion error"), inicio,
                     QStringLiteral("Err=") + QString::number(e.error.Number) + QLatin1Char(' ') + e.error.Description);
        db.CierraRecordset(rs);
    }
}

AmbitoConfiguracion::AmbitoConfiguracion(Lectura lectura) {
    cacheAmbito.Abre();
    // The embedded engine answers a key in far less than a whole table takes to read.
    DB_Dll& db = gDB();
    tablaEntera_ = lectura == Lectura::TablaEntera ||
                   (lectura == Lectura::TablaEnServidor && db.gOpenFlag && db.gCnn().motor() != Motor::Sqlite);
    if (tablaEntera_) ++ambitosTablaEntera;
}

AmbitoConfiguracion::~AmbitoConfiguracion() {
    cacheAmbito.Cierra();
    if (tablaEntera_) --ambitosTablaEntera;
    if (!cacheAmbito.Vivo()) OlvidaTablaDelAmbito();
}

qint64 LimiteRespuestaHttp() {
    bool ok = false;
    const qint64 limite = Cfg(QStringLiteral("LimiteRespuestaHttp")).trimmed().toLongLong(&ok);
    return ok && limite > 0 ? limite : http::kLimiteRespuestaPorDefecto;
}

void ReiniciaConfiguracion() {
    // Live scopes stay open: what they read from now on is kept until they end.
    cacheAmbito.Valores().clear();
    OlvidaTablaDelAmbito();
    gTablaConfiguracion.clear();
    gCacheConfiguracion.reset();
    gCacheConfiguracionCargada = false;
}
