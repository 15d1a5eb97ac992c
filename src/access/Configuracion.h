#pragma once
// Settings of TA_CONFIGURACION: readers and writers on the main connection (with the
// settings cache), on the statistics connection, and the cache itself.
#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

// Settings table named in the main connection's statements and in cache keys; blank
// means "TA_CONFIGURACION".
extern QString gTablaConfiguracion;
// The cache: key "TABLE|GROUP|KEY" (upper-cased) -> {value, auxiliary value}.
using CacheConfiguracion = QHash<QString, std::array<QString, 2>>;
extern std::unique_ptr<CacheConfiguracion> gCacheConfiguracion;
// True after a complete preload; cleared when the whole cache is emptied.
extern bool gCacheConfiguracionCargada;

// The VALOR of a setting of the main database. Group "DATOS" (any letter case) means any
// group. A missing row gives " " and an empty ValorAux; no open connection gives "" and
// leaves ValorAux alone.
QString Cfg(const QString& Clave, QString& ValorAux, const QString& Grupo = QStringLiteral("DATOS"));
// The same, group "DATOS", when the auxiliary value is not wanted.
QString Cfg(const QString& Clave);
// The VALORAUX of the row of the key (and of the value, when one is given); " " when none.
QString CfgAux(const QString& Clave, const QString& Valor = QString());
// Writes a setting (adds the row when missing) or deletes it, and drops the key's cache
// entries. A number as Valor is stored as its text.
void GrabaDfg(const QString& Clave, const QVariant& Valor, const QString& ValorAux = QString(),
              bool PoliticaNegocio = false, const QString& Grupo = QStringLiteral("DATOS"), bool Recortar = true,
              bool Eliminar = false);

// The same on the statistics database (no cache, any group).
QString CfgKV(const QString& Clave, QString& ValorAux);
QString CfgKV(const QString& Clave);
void GrabaCfgKV(const QString& Clave, const QVariant& Valor, const QString& ValorAux = QString(),
                bool PoliticaNegocio = false, const QString& Grupo = QStringLiteral("DATOS"), bool Recortar = true);

// The cache.
// True when the running program's file name is one of the programs that keep the cache.
bool CfgCacheHabilitado();
// Loads every row (values over 8000 bytes are left out); again only when Forzar.
void CfgCachePrecargarConfiguracion(bool Forzar);
bool CfgCacheObtiene(const QString& Clave, QString& Valor, QString& ValorAux, const QString& Grupo);
void CfgCacheGuarda(const QString& Clave, const QString& Valor, const QString& ValorAux, const QString& Grupo);
// A blank key empties the whole cache and clears the loaded mark.
void CfgCacheElimina(const QString& Clave, const QString& Grupo);
QString CfgCacheClave(const QString& Clave, const QString& Grupo);
void CfgCacheCrea();

// Program names whose settings reads go through the cache.
const QStringList& ProgramasConCacheConfiguracion();

// Within its life (one save command) a setting of the main database is read once: a program
// without the settings cache asks again only after GrabaDfg or CfgCacheElimina dropped it.
// A command that asks for a hundred settings may have the whole table read by one statement
// the first time one is missing (on a database server, where each read is a trip to it);
// a setting that one read cannot answer for sure (a key in several groups, a key with
// letters beyond ASCII) is still read on its own.
class AmbitoConfiguracion {
public:
    enum class Lectura { PorClave, TablaEnServidor, TablaEntera };
    explicit AmbitoConfiguracion(Lectura lectura = Lectura::PorClave);
    ~AmbitoConfiguracion();
    AmbitoConfiguracion(const AmbitoConfiguracion&) = delete;
    AmbitoConfiguracion& operator=(const AmbitoConfiguracion&) = delete;

private:
    bool tablaEntera_ = false;
};

// The largest answer body an HTTP request of the program takes, in bytes: the setting
// "LimiteRespuestaHttp"; 1 MiB when it is missing, not a whole number or not above zero.
qint64 LimiteRespuestaHttp();

// The module's state back to program start: no cache, blank table name (tests).
void ReiniciaConfiguracion();
