/*
 * Resolves the bar's settings from the command line, environment variables and an ini file. The
 * style lookup fills in a missing user and database, tries section names built from them and the
 * machine name, and turns the stored number into a bar style. Empty text stands for "not found"
 * between these steps, which lets each one fall through to the next source.
 */
#include "ui/actionbar/ModUtilKovBar.h"

#include <QDir>
#include <QStringList>

#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/InfoSistema.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

// Blank input stays empty so that it does not turn into a lone separator, which would name a root
// folder.
QString AgregaBarraFinal(const QString& Carpeta) {
    const QString c = Carpeta.trimmed();
    if (c.isEmpty()) return QString();
    if (c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\'))) return c;
    return c + QLatin1Char('\\');
}

QString UsuarioWindows() {
    const QString u = identidad::NombreUsuarioSistema().trimmed();
    return u.isEmpty() ? QStringLiteral("DEFAULT") : u;
}

QString ParametroComando(const QString& Nombre) {
    const QString linea = identidad::LineaComando().trimmed();
    const QString nombre = Nombre.trimmed();
    if (linea.isEmpty() || nombre.isEmpty()) return QString();
    // Only a whole parameter name counts, never the same letters inside another value.
    bool hay = false;
    QString valor = ParametroConexion(linea, nombre, &hay);
    if (!hay) return QString();
    // The length test keeps a single quote character from being taken as both the opening and the
    // closing one. Blanks inside the quotes are trimmed afterwards.
    if (valor.size() >= 2 && valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"'))) valor = valor.mid(1, valor.size() - 2);
    return valor.trimmed();
}

// A source that is blank after trimming counts as missing, so the search goes on to the next
// variable.
QString BaseDatosActual() {
    QString base = ParametroComando(QStringLiteral("@DbName"));
    if (base.isEmpty())
        for (const char* variable : {"KVZ_DBNAME", "GDBNAME", "DBNAME"}) {
            base = qEnvironmentVariable(variable).trimmed();
            if (!base.isEmpty()) break;
        }
    return base.isEmpty() ? QStringLiteral("DEFAULT") : base;
}

QString RutaArchivoIni(const QString& Archivo) {
    const QString a = Archivo.trimmed();
    if (a.isEmpty()) return QString();
    // Either kind of separator marks the name as a path; only a bare name is joined to the program
    // folder.
    if (!a.contains(QLatin1Char('/')) && !a.contains(QLatin1Char('\\')))
        return rutas::BuscaSinMayusculas(rutas::Normaliza(AgregaBarraFinal(identidad::CarpetaPrograma())) + a);
    return a;
}

QString LeeIni(const QString& Archivo, const QString& Seccion, const QString& Clave, const QString& Defecto) {
    const QString ruta = RutaArchivoIni(Archivo);
    if (ruta.isEmpty()) return Defecto;
    // Read with an empty default so that a missing key and an empty value end in the same test
    // below.
    const QString valor = ArchivoIni::LeeValorIni(ruta, Seccion, Clave, QString());
    return valor.isEmpty() ? Defecto : valor.left(1023);
}

int NumeroInicial(const QString& texto) {
    // Val stops at the first text that is not part of a number: "3 blue" gives 3. CLng rounds
    // halves to even, so "2.5" gives 2 and "3.5" gives 4.
    const double v = vb::Val(texto);
    return static_cast<int>(vb::CLng(v));
}

// Text without a leading number reads as 0, which is a valid style; -1 is kept for nothing usable.
int EstiloDeSeccion(const QString& Archivo, const QString& Seccion) {
    if (Seccion.trimmed().isEmpty()) return -1;
    const QString t = LeeIni(Archivo, Seccion, QStringLiteral("Styles"), QString()).trimmed();
    if (t.isEmpty()) return -1;
    const int n = NumeroInicial(t);
    return n < 0 || n > 99 ? -1 : n;
}

QString PrimeraSeccionEstilos(const QString& Archivo) {
    const QString ruta = RutaArchivoIni(Archivo);
    if (ruta.isEmpty()) return QString();
    for (const QString& s : ArchivoIni::LeeSecciones(ruta))
        if (s.trimmed().size() >= 6 && s.trimmed().right(6).toUpper() == u"STYLES") return s.trimmed();
    return QString();
}

// For user CAJA1, database VENTAS and machine PC1 the order is CAJA1Styles, PC1|CAJA1Styles,
// CAJA1_VENTASStyles, PC1|CAJA1_VENTASStyles, VENTAS_VENTASStyles. Names with an empty part are
// left out.
QString SeccionEstilos(const QString& Archivo, const QString& Usuario, const QString& BaseDatos) {
    const QString u = Usuario.trimmed().toUpper();
    const QString b = BaseDatos.trimmed().toUpper();
    const QString e = identidad::NombreEquipo().trimmed().toUpper();
    const QString estilos = QStringLiteral("Styles");
    QStringList nombres;
    if (!u.isEmpty()) nombres << u + estilos;
    if (!e.isEmpty() && !u.isEmpty()) nombres << e + QLatin1Char('|') + u + estilos;
    if (!u.isEmpty() && !b.isEmpty()) nombres << u + QLatin1Char('_') + b + estilos;
    if (!e.isEmpty() && !u.isEmpty() && !b.isEmpty()) nombres << e + QLatin1Char('|') + u + QLatin1Char('_') + b + estilos;
    if (!b.isEmpty()) nombres << b + QLatin1Char('_') + b + estilos;
    // A name counts only if its section holds a style from 0 to 99, so an unusable section does
    // not stop the search.
    for (const QString& n : nombres)
        if (EstiloDeSeccion(Archivo, n) >= 0) return n;
    return PrimeraSeccionEstilos(Archivo);
}

int MapeaEstilo(int Estilo) { return Estilo >= 0 && Estilo <= 4 ? Estilo + 1 : 2; }

int LeeEstiloBarra(int& Estilo, const QString& Usuario, const QString& BaseDatos) {
    // Blank arguments are replaced by the current user and database before any section name is
    // built.
    QString usuario = Usuario.trimmed().toUpper();
    if (usuario.isEmpty()) usuario = UsuarioWindows().toUpper();
    QString base = BaseDatos.trimmed().toUpper();
    if (base.isEmpty()) base = BaseDatosActual().toUpper();
    const QString seccion = SeccionEstilos(kArchivoIniBarra, usuario, base);
    QString texto;
    if (!seccion.isEmpty()) texto = LeeIni(kArchivoIniBarra, seccion, QStringLiteral("Styles"), QString()).trimmed();
    if (texto.isEmpty())
        texto = ArchivoIni::LeeValorIni(kArchivoIniBarra, InfoSistema::NombreUsuarioWindows().toUpper() + QStringLiteral("Styles"),
                                        QStringLiteral("Styles"), QStringLiteral("0"))
                    .trimmed();
    if (texto.isEmpty())
        texto = LeeIni(kArchivoIniBarra, QStringLiteral("UtilKovBar_") + base, QStringLiteral("Estilo"), QString()).trimmed();
    if (texto.isEmpty()) texto = QStringLiteral("4");
    // Stored numbers start at 0: "3" becomes bar style 4, while "7" is outside the range and
    // becomes 2.
    Estilo = MapeaEstilo(NumeroInicial(texto));
    return Estilo;
}
