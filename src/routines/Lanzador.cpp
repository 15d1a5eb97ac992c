/*
 * Starts programs, browser commands, web pages and associated files, and shows a message box for
 * many of the failures. What starts a program, opens a file or takes a browser command sits in
 * three replaceable function objects, shared by the whole process and set through the Fija...
 * functions. MenuExes is the main path: it builds the session text, then chooses between browser,
 * full path, local web page and program folder. Programs then go through LanzaConReintento and
 * Lanza, pages through AbrirURL and AbreEnShell. A replacement has to be set before the call it
 * should catch, since the function objects are looked up at each call.
 */
#include "routines/Lanzador.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/InfoSistema.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"

namespace {

// Returned by reference so that FijaLanzadorProgramas can assign to it. As a local static it is
// built at first use, whatever the order in which other globals are initialised; the two accessors
// below work the same way.
LanzadorProgramas& Lanzador() {
    static LanzadorProgramas l;
    return l;
}
AbridorShell& Abridor() {
    static AbridorShell a;
    return a;
}
ManejadorOrloCore& OrloCore() {
    static ManejadorOrloCore m;
    return m;
}

// Callers test for a result above 0, so a start that succeeds without a usable process number
// gives 1. A launcher that was set is the sole one asked: when it gives 0, QProcess is not tried
// after it.
qint64 Lanza(const QString& programa, const QStringList& argumentos) {
    if (Lanzador()) return Lanzador()(programa, argumentos);
    qint64 pid = 0;
    if (!QProcess::startDetached(programa, argumentos, QString(), &pid)) return 0;
    return pid > 0 ? pid : 1;
}

bool AbreEnShell(const QString& archivo, int modo) {
    if (Abridor()) return Abridor()(archivo, modo);
    return InfoSistema::AbreDocumento(nullptr, QString(), archivo, QString(), QString(), modo);
}

// With no handler set this gives false, which lets MenuExes go on to AbreNavegadorEdge.
bool AbrirOrloCore(const QString& comando, bool muestraErrores) {
    return OrloCore() ? OrloCore()(comando, muestraErrores) : false;
}

// The shell reports a failed open with a code of 32 or less; the desktop's opener gives no
// code, so a failure is reported as "no program associated".
constexpr int kSinAsociacion = 31;

bool EmpiezaCon(const QString& texto, const QString& prefijo) {
    return texto.startsWith(prefijo, Qt::CaseInsensitive);
}

// The path without its "shell:" prefix, when it has one.
QString SinPrefijoShell(const QString& ruta) {
    // Trimmed before the test and again after the cut, so " SHELL: Agenda " gives "Agenda". The 6
    // is the length of "shell:".
    const QString r = ruta.trimmed();
    return EmpiezaCon(r, QStringLiteral("shell:")) ? r.mid(6).trimmed() : r;
}

QStringList ArgumentosPrograma(const QString& sesion, const QList<ValorLanzado>& valores) {
    // The session text goes as one argument; its leading blank only separated it from a path.
    QStringList args{sesion.mid(1)};
    // Each value becomes one list element, so blanks inside it do not split it: "@IDARTICULO" with
    // "A 10" travels as the single argument "@IDARTICULO=A 10;".
    for (const ValorLanzado& v : valores) args << v.Nombre + QLatin1Char('=') + v.Valor + QLatin1Char(';');
    return args;
}

// Starts the program; a program that cannot start goes to the error box: Retry starts it
// again, Ignore gives 0, Abort gives -1 (leave without further message).
qint64 LanzaConReintento(const QString& programa, const QStringList& argumentos) {
    for (;;) {
        const qint64 pid = Lanza(programa, argumentos);
        if (pid > 0) return pid;
        const ErrorPrograma error{53, QStringLiteral("No se encontró el archivo: ") + programa, QString()};
        const int r = ManejaError(error, dlg::vbAbortRetryIgnore | dlg::vbCritical, QStringLiteral("MenuExes"));
        if (r == dlg::vbRetry) continue;
        if (r == dlg::vbIgnore) return 0;
        // Reached by any answer other than Retry or Ignore. The negative value keeps this case
        // apart from 0, for which MenuExes still shows its own message.
        return -1;
    }
}

}  // namespace

void FijaLanzadorProgramas(LanzadorProgramas lanzador) { Lanzador() = std::move(lanzador); }
void FijaAbridorShell(AbridorShell abridor) { Abridor() = std::move(abridor); }
void FijaAbrirOrloCore(ManejadorOrloCore manejador) { OrloCore() = std::move(manejador); }

// The text has to begin with exactly one blank: ArgumentosPrograma drops the first character
// without looking at it.
QString TextoSesion(const QString& ParametroAdicional) {
    DB_Dll& db = gDB();
    return QStringLiteral(" ; @server=") + db.gServidor + QStringLiteral("; @dbname=") + db.gDbName +
           QStringLiteral("; @usuario=") + gUsuarioLogeado + QStringLiteral("; @ParametroAdicional=") + ParametroAdicional +
           QStringLiteral("; ruzo@ ; @UsuarioLogeado = ") + gUsuarioLogeado + QStringLiteral("; @Caja=") + gCaja +
           QStringLiteral(";");
}

QString HostServidorBase() {
    QString s = gDB().gServidor.trimmed();
    // The "#" goes first, so that the engine is judged, and the three prefix characters are cut,
    // on the bare name.
    if (s.startsWith(QLatin1Char('#'))) s = s.mid(1);
    switch (DB_Dll::MotorDeServidor(s)) {
        case Motor::Postgres: {
            // "pg:db1:5433" becomes "db1:5433" here and "db1" after the cut at the colon; a name
            // without a port is left whole.
            s = s.mid(3);
            const int dos = s.indexOf(QLatin1Char(':'));
            if (dos >= 0) s.truncate(dos);
            break;
        }
        case Motor::Odbc:
            return {};
        default:
            break;
    }
    // Keeps what stands before the first separator: "SRV\VENTAS" gives "SRV". A name without
    // separators passes unchanged.
    s = s.section(QLatin1Char('/'), 0, 0);
    s = s.section(QLatin1Char('\\'), 0, 0);
    return s.trimmed();
}

qint64 MenuExes(QString& Ruta, QString& ParametroAdicional, qint64& Resultado, const QList<ValorLanzado>& Valores) {
    // What follows the first blank is kept: "MENU ALTA" becomes "ALTA", "A B C" becomes "B C", and
    // a word without blanks stays as it is. This has to come before TextoSesion, which puts the
    // result into the session text.
    const int blanco = ParametroAdicional.indexOf(QLatin1Char(' '));
    if (blanco >= 0) ParametroAdicional = ParametroAdicional.mid(blanco + 1);
    const QString sesion = TextoSesion(ParametroAdicional);

    const QString comando = SinPrefijoShell(Ruta);
    // The blank after "msedge" keeps longer program names that merely begin this way out of this
    // branch. The command was trimmed, so the bare word has no blank left and needs the second
    // test.
    if (EmpiezaCon(comando, QStringLiteral("msedge ")) || comando.compare(QLatin1String("msedge"), Qt::CaseInsensitive) == 0) {
        if (AbrirOrloCore(comando, true) || AbreNavegadorEdge(comando)) {
            Resultado = 1;
            return Resultado;
        }
        dlg::MsgBox(QStringLiteral("No se pudo abrir Microsoft Edge.") + QStringLiteral("\r\n") + comando, dlg::vbCritical,
                    QStringLiteral("Atencion"));
        // Resultado is not written on this path, so the caller gets back the value it passed in.
        return Resultado;
    }

    const QStringList argumentos = ArgumentosPrograma(sesion, Valores);
    qint64 pid = 0;
    // The tests run from the most specific to the general: a backslash means a full path, the
    // service address a page, and whatever is left is a name looked up in the program folder.
    if (Ruta.contains(QLatin1Char('\\'))) {
        // A full path: started as it is, found ignoring case.
        pid = LanzaConReintento(rutas::BuscaSinMayusculas(SinPrefijoShell(Ruta)), argumentos);
    } else if (Ruta.contains(kServicioWebLocal, Qt::CaseInsensitive)) {
        Ruta.remove(QLatin1String("shell:"), Qt::CaseInsensitive);
        const QString host = HostServidorBase();
        // With no host of its own, the database is on this machine and so is the service.
        if (!host.isEmpty()) Ruta.replace(kHostLocal, host, Qt::CaseInsensitive);
        AbrirURL(Ruta);
        // AbrirURL returns nothing and shows its own message on failure, so 1 is set either way
        // and the message below does not follow.
        pid = 1;
    } else {
        const QString carpeta = Utilidades::ConBarraFinal(identidad::CarpetaPrograma());
        pid = LanzaConReintento(rutas::BuscaSinMayusculas(carpeta + SinPrefijoShell(Ruta)), argumentos);
    }
    // As after a browser failure, Resultado keeps the value it had on entry.
    if (pid < 0) return Resultado;  // Abort in the error box: nothing more is said
    Resultado = pid;
    // A zero gets here when the user answered Ignore in the error box.
    if (Resultado == 0)
        dlg::MsgBox(QStringLiteral("Opcion no Implementada!") + QStringLiteral("\r") +
                        QStringLiteral("Comuniquese con su proveedor de sistemas"),
                    dlg::vbCritical, QStringLiteral("Atencion"));
    return Resultado;
}

bool EjecutaArchivoAsociado(const QString& Ruta, bool Minimizado) {
    QString ruta = Ruta;
    // The test for an existing quote keeps a path that is already quoted from being quoted twice.
    if (!ruta.contains(QLatin1Char('"')) && ruta.contains(QLatin1Char(' '))) ruta = QLatin1Char('"') + ruta + QLatin1Char('"');
    return AbreEnShell(ruta, Minimizado ? 6 : 1);
}

void AbrirURL(const QString& Direccion) {
    const QString url = Direccion.trimmed();
    if (url.isEmpty()) {
        dlg::MsgBox(QStringLiteral("URL vacia"), dlg::vbExclamation, QString());
        return;
    }
    // The code shown is a fixed number, because AbreEnShell tells only whether the opening worked.
    if (!AbreEnShell(url, 1))
        dlg::MsgBox(QStringLiteral("No se pudo abrir la URL: ") + url + QStringLiteral("\r\n") + QStringLiteral("Codigo: ") +
                        QString::number(kSinAsociacion),
                    dlg::vbCritical, QString());
}

// Gives other files access to Lanza, which is private to this one.
qint64 LanzaPrograma(const QString& Programa, const QStringList& Argumentos) { return Lanza(Programa, Argumentos); }

QString ProgramaEdge() {
#ifdef Q_OS_WIN
    return QStringLiteral("msedge.exe");
#else
    return QStringLiteral("microsoft-edge");
#endif
}

bool AbreNavegadorEdge(const QString& Comando) {
    const QString c = Comando.trimmed();
    // A bare "msedge" leaves the parameters empty, and the browser then starts without arguments.
    const QString parametros = EmpiezaCon(c, QStringLiteral("msedge ")) ? c.mid(7).trimmed() : QString();
    // Splits at blanks but keeps double-quoted parts together, without their quotes: --app="a b"
    // becomes the one argument --app=a b.
    const QStringList argumentos = QProcess::splitCommand(parametros);
    if (Lanza(ProgramaEdge(), argumentos) > 0) return true;
    // The folders are searched only after the start by name has failed; the same arguments are
    // used for both attempts.
    const QString ruta = ObtieneRutaEdge();
    if (ruta.isEmpty()) return false;
    return Lanza(ruta, argumentos) > 0;
}

QString ObtieneRutaEdge() {
    for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "LocalAppData"}) {
        const QString base = qEnvironmentVariable(variable);
        // A variable that is not set reads as empty. Without this step the search would go on with
        // a path that has no base folder.
        if (base.isEmpty()) continue;
        const QString ruta = QDir(rutas::Normaliza(base)).filePath(QStringLiteral("Microsoft/Edge/Application/msedge.exe"));
        if (QFileInfo(ruta).isFile()) return ruta;
    }
    return {};
}
