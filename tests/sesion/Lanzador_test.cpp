// Starting sibling programs, the browser, pages of the local web service, files and addresses.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "montaje/Montaje.h"
#include "sesion/Inicio.h"
#include "sesion/Lanzador.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"

namespace {

// One request to start a program, as the fake starter received it. The arguments stay a list, so
// the tests can see where one ends and the next begins.
struct Lanzado {
    QString programa;
    QStringList argumentos;
};
// One request to the shell opener. In the cases below modo is 1 for a normal window and 6 for a
// minimized one.
struct Abierto {
    QString archivo;
    int modo;
};

// The browser's locations, each pointed at a folder of the test.
const struct {
    const char* variable;
    const char* carpeta;
} kVariablesEdge[] = {{"ProgramFiles", "pf"}, {"ProgramFiles(x86)", "pf86"}, {"LocalAppData", "local"}};

// Fixture that puts recorders in place of the program starter, the shell opener and the companion
// call, so no test starts anything real. Each test sets the replies it wants, calls the launcher
// and reads back what was asked for.
class Lanzador : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        programa = dir.filePath(QStringLiteral("programa"));
        QDir().mkpath(programa);
        identidad::FijaCarpetaPrograma(programa);
        identidad::FijaCarpetaDatos(dir.filePath(QStringLiteral("datos")));
        guion = std::make_unique<dlg::Guion>();
        // Resets the program's state before the session values are set, so that the reset cannot
        // undo them. These values are the ones Sesion() expects in its text.
        ReiniciaEstadoPrograma();
        gDB().gServidor = QStringLiteral("SRV01");
        gDB().gDbName = QStringLiteral("EMPRESA");
        gUsuarioLogeado = QStringLiteral("ANA");
        gCaja = QStringLiteral("2");
        gPasswordUsuario = QStringLiteral("s3creta");
        for (const auto& v : kVariablesEdge) {
            // qgetenv gives a null array for a variable that is not set and an empty one for a
            // variable set to nothing. TearDown relies on that difference to restore each one
            // exactly.
            guardadas.push_back(qgetenv(v.variable));
            qputenv(v.variable, dir.filePath(QString::fromLatin1(v.carpeta)).toLocal8Bit());
        }
        // Replies come off the front of respuestas, one for each start, and 0 means the program
        // did not start. With {0, 77} the first try fails and the second returns process 77; once
        // the list runs out every start fails.
        FijaLanzadorProgramas([this](const QString& p, const QStringList& a) -> qint64 {
            lanzados.push_back({p, a});
            if (respuestas.empty()) return 0;
            const qint64 r = respuestas.front();
            respuestas.erase(respuestas.begin());
            return r;
        });
        FijaAbridorShell([this](const QString& archivo, int modo) {
            abiertos.push_back({archivo, modo});
            return abre;
        });
        // The reply says whether the companion took the command; true leaves nothing for the
        // browser to do.
        FijaAbrirOrloCore([this](const QString& comando, bool muestra) {
            orlo.push_back(comando);
            EXPECT_TRUE(muestra);
            return orloToma;
        });
    }
    void TearDown() override {
        ReiniciaEstadoPrograma();
        // guardadas was filled in the order of kVariablesEdge, so one index serves both.
        for (size_t i = 0; i < std::size(kVariablesEdge); ++i) {
            if (guardadas[i].isNull()) qunsetenv(kVariablesEdge[i].variable);
            else qputenv(kVariablesEdge[i].variable, guardadas[i]);
        }
        guion.reset();
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
    }

    QString EnPrograma(const QString& nombre) const { return QDir(programa).filePath(nombre); }
    // Makes an empty msedge.exe below the folder the variable points to, which is enough for a
    // search that looks only for the file. The variable must already point at a test folder, as
    // SetUp leaves it.
    void CreaEdge(const char* variable) {
        const QString carpeta = QString::fromLocal8Bit(qgetenv(variable)) + QStringLiteral("/Microsoft/Edge/Application");
        QDir().mkpath(carpeta);
        QFile f(carpeta + QStringLiteral("/msedge.exe"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QString programa;
    std::unique_ptr<dlg::Guion> guion;
    std::vector<QByteArray> guardadas;
    std::vector<Lanzado> lanzados;
    // Process ids still to be handed out by the fake starter, first one first.
    std::vector<qint64> respuestas;
    std::vector<Abierto> abiertos;
    bool abre = true;
    std::vector<QString> orlo;
    bool orloToma = false;
};

// The session text as a started program receives it, without the leading blank that TextoSesion
// puts before it. Only the additional parameter varies; the rest comes from the values set in
// SetUp.
QString Sesion(const char* modo) {
    return QStringLiteral("; @server=SRV01; @dbname=EMPRESA; @usuario=ANA; @ParametroAdicional=") + QString::fromLatin1(modo) +
           QStringLiteral("; ruzo@ ; @UsuarioLogeado = ANA; @Caja=2;");
}

// The session text is visible to others as a process argument, so neither a password parameter nor
// the password itself may appear in it.
TEST_F(Lanzador, TextoDeSesionSinClave) {
    EXPECT_EQ(TextoSesion(QStringLiteral("SoloConsulta")), QLatin1Char(' ') + Sesion("SoloConsulta"));
    EXPECT_FALSE(TextoSesion(QString()).contains(QLatin1String("Password"), Qt::CaseInsensitive));
    EXPECT_FALSE(TextoSesion(QString()).contains(gPasswordUsuario));
}

// Program paths as callers pass them, and what is started.
struct CasoPrograma {
    const char* ruta;
    const char* modo;
    std::vector<ValorLanzado> valores;
    QString programa;         // relative names are in the program folder
    QStringList argumentos;
    // MenuExes rewrites modo in place by dropping its first word: "A B C" becomes "B C". A single
    // word such as "Ficha" stays, and it is this shortened text that goes into the session.
    const char* modoDespues;
};

TEST_F(Lanzador, ProgramasDeLaSuite) {
    // The file must exist for the search that ignores letter case to find it: "ZELQUORTABLAS" is
    // then started under its spelling on disk. The other names have no file and are started as
    // written.
    QFile(EnPrograma(QStringLiteral("ZelquorTablas"))).open(QIODevice::WriteOnly);
    const std::vector<CasoPrograma> casos = {
        {"SHELL:ZelquorFichaStock", "Ficha SoloConsulta", {}, QStringLiteral("ZelquorFichaStock"), {Sesion("SoloConsulta")},
         "SoloConsulta"},
        {"ZelquorClientes", "", {}, QStringLiteral("ZelquorClientes"), {Sesion("")}, ""},
        // Found ignoring letter case.
        {"shell:ZELQUORTABLAS", "A B C", {}, QStringLiteral("ZelquorTablas"), {Sesion("B C")}, "B C"},
        // A full path is started as it is, without the program folder.
        {"SHELL:C:\\Suite\\ZelquorTecnicos.exe", "", {}, QStringLiteral("C:/Suite/ZelquorTecnicos.exe"),
         {Sesion("")}, ""},
        // Values of data travel apart: they cannot add session parameters.
        {"SHELL:ZelquorFichaStock",
         "Ficha",
         {{QStringLiteral("@IDARTICULO"), QStringLiteral("A1;@Caja=99")}, {QStringLiteral("@IdDeposito"), QStringLiteral("   1")}},
         QStringLiteral("ZelquorFichaStock"),
         {Sesion("Ficha"), QStringLiteral("@IDARTICULO=A1;@Caja=99;"), QStringLiteral("@IdDeposito=   1;")},
         "Ficha"},
    };
    for (const CasoPrograma& c : casos) {
        SCOPED_TRACE(c.ruta);
        lanzados.clear();
        respuestas = {4242};
        // Fresh variables for each case, since MenuExes can change the path, the mode and the
        // result passed to it.
        QString ruta = QString::fromLatin1(c.ruta);
        QString modo = QString::fromLatin1(c.modo);
        qint64 resultado = 0;
        EXPECT_EQ(MenuExes(ruta, modo, resultado, QList<ValorLanzado>(c.valores.begin(), c.valores.end())), 4242);
        EXPECT_EQ(resultado, 4242);
        EXPECT_EQ(modo, c.modoDespues);
        ASSERT_EQ(lanzados.size(), 1u);
        // A slash marks a full path, expected unchanged; a bare name is expected inside the
        // program folder.
        const QString esperado = c.programa.contains(QLatin1Char('/')) ? c.programa : EnPrograma(c.programa);
        EXPECT_EQ(lanzados[0].programa, esperado);
        EXPECT_EQ(lanzados[0].argumentos, c.argumentos);
        for (const QString& a : lanzados[0].argumentos) EXPECT_FALSE(a.contains(QStringLiteral("s3creta")));
    }
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// A program that does not start: the error box decides (Retry, Ignore, Abort).
struct CasoFalla {
    std::vector<int> respuestasCaja;
    std::vector<qint64> pids;
    qint64 resultado;
    int intentos;
    QStringList mensajes;   // after the error boxes
};

// Retry calls the starter again, so pids {0, 77} give two attempts and the result 77. Ignore gives
// up with the "not implemented" message, and Abort gives up without a further word.
TEST_F(Lanzador, ProgramaQueNoArranca) {
    const QString noImplementada =
        QStringLiteral("Opcion no Implementada!") + QLatin1Char('\r') + QStringLiteral("Comuniquese con su proveedor de sistemas");
    const std::vector<CasoFalla> casos = {
        {{dlg::vbIgnore}, {0}, 0, 1, {noImplementada}},
        {{dlg::vbRetry}, {0, 77}, 77, 2, {}},
        {{dlg::vbAbort}, {0}, 0, 1, {}},
    };
    for (const CasoFalla& c : casos) {
        guion.reset();   // one script at a time: the new one must not stack on the old
        guion = std::make_unique<dlg::Guion>();
        for (int r : c.respuestasCaja) guion->Responde(r);
        lanzados.clear();
        respuestas = c.pids;
        QString ruta = QStringLiteral("SHELL:ZelquorVendedores");
        QString modo;
        qint64 resultado = 0;
        MenuExes(ruta, modo, resultado);
        EXPECT_EQ(resultado, c.resultado);
        EXPECT_EQ(int(lanzados.size()), c.intentos);
        const QStringList textos = guion->textos();
        // The error box is always the first text, so the expected messages begin at the second.
        ASSERT_EQ(textos.size(), 1 + c.mensajes.size());
        EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (53)"))) << textos[0].toStdString();
        EXPECT_EQ(textos.mid(1), c.mensajes);
        if (!c.mensajes.isEmpty()) EXPECT_EQ(guion->mostrados().last().titulo, "Atencion");
    }
}

// Pages of the local web service are opened on the database server's host.
struct CasoWeb {
    const char* servidor;
    const char* ruta;
    const char* abierta;
};

// "localhost" in a page's address is replaced by the host taken from the server name, while the
// page keeps its own port. "pg:db.empresa.local:5432" loses its prefix and port,
// "SRV01\SQLEXPRESS" its instance and "caja/SRV02" what follows the slash. An empty or "odbc:"
// server names no host, so localhost stays.
TEST_F(Lanzador, PaginasDelServicioWeb) {
    const CasoWeb casos[] = {
        {"SRV01\\SQLEXPRESS", "SHELL:http://LOCALHOST:5055/stock?id=1", "http://SRV01:5055/stock?id=1"},
        {"caja/SRV02", "http://localhost:5055/", "http://caja:5055/"},
        {"pg:db.empresa.local:5432", "shell:http://localhost:5055/panel", "http://db.empresa.local:5055/panel"},
        {"", "http://localhost:5055/panel", "http://localhost:5055/panel"},
        {"odbc:VENTAS", "http://localhost:5055/panel", "http://localhost:5055/panel"},
    };
    for (const CasoWeb& c : casos) {
        SCOPED_TRACE(c.ruta);
        abiertos.clear();
        gDB().gServidor = QString::fromLatin1(c.servidor);
        QString ruta = QString::fromLatin1(c.ruta);
        QString modo;
        qint64 resultado = 0;
        MenuExes(ruta, modo, resultado);
        // A page has no process id to return, so success is reported as 1. The path variable
        // itself ends up holding the rewritten address.
        EXPECT_EQ(resultado, 1);
        EXPECT_EQ(ruta, c.abierta);
        ASSERT_EQ(abiertos.size(), 1u);
        EXPECT_EQ(abiertos[0].archivo, c.abierta);
        EXPECT_EQ(abiertos[0].modo, 1);
    }
    EXPECT_TRUE(lanzados.empty());
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// Browser commands: the server companion first, then the browser by name, then from its folder.
struct CasoNavegador {
    bool orloToma;
    std::vector<qint64> pids;
    const char* edgeEn;      // variable whose folder holds the browser, nullptr: none
    qint64 resultado;
    QStringList programas;   // "*" is the browser found on disk
    bool mensajeEdge;
};

TEST_F(Lanzador, ComandosDelNavegador) {
    // In the third row, starting by name fails (0), the file under LocalAppData is found and the
    // second start works (11), yet the result is 1 and not the process id. In the last row there
    // is no file to find, so there is no second start and the error box appears.
    const std::vector<CasoNavegador> casos = {
        {true, {}, nullptr, 1, {}, false},
        {false, {10}, nullptr, 1, {ProgramaEdge()}, false},
        {false, {0, 11}, "LocalAppData", 1, {ProgramaEdge(), QStringLiteral("*")}, false},
        {false, {0}, nullptr, 0, {ProgramaEdge()}, true},
    };
    for (const CasoNavegador& c : casos) {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        // Removes the browser file the previous case may have made; otherwise the last case would
        // find it and try a second start.
        QDir(dir.filePath(QStringLiteral("local"))).removeRecursively();
        if (c.edgeEn) CreaEdge(c.edgeEn);
        orloToma = c.orloToma;
        orlo.clear();
        lanzados.clear();
        respuestas = c.pids;
        QString ruta = QStringLiteral("shell:msedge --app=\"http://orlo/?directo=1&m=ventas\"");
        QString modo;
        qint64 resultado = 0;
        MenuExes(ruta, modo, resultado);
        EXPECT_EQ(resultado, c.resultado);
        // The companion is asked first in every case, once, and gets the command with its quotes
        // and without the "shell:" prefix. The browser gets the quotes removed, since its argument
        // already travels as one piece.
        ASSERT_EQ(orlo.size(), 1u);
        EXPECT_EQ(orlo[0], "msedge --app=\"http://orlo/?directo=1&m=ventas\"");
        ASSERT_EQ(int(lanzados.size()), c.programas.size());
        for (size_t i = 0; i < lanzados.size(); ++i) {
            const QString esperado = c.programas[int(i)] == QLatin1String("*") ? ObtieneRutaEdge() : c.programas[int(i)];
            EXPECT_EQ(lanzados[i].programa, esperado);
            EXPECT_EQ(lanzados[i].argumentos, QStringList{QStringLiteral("--app=http://orlo/?directo=1&m=ventas")});
        }
        if (c.mensajeEdge) {
            ASSERT_EQ(guion->textos().size(), 1);   // no "Opcion no Implementada!" after it
            EXPECT_EQ(guion->textos()[0], "No se pudo abrir Microsoft Edge.\r\nmsedge --app=\"http://orlo/?directo=1&m=ventas\"");
            EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbCritical);
            EXPECT_EQ(guion->mostrados()[0].titulo, "Atencion");
        } else {
            EXPECT_TRUE(guion->mostrados().isEmpty());
        }
    }
}

// The folders are filled from the last choice to the first, so each new file must take over from
// the one before: LocalAppData, then ProgramFiles(x86), then ProgramFiles. Unsetting ProgramFiles
// makes the search fall back to the next, although the file is still on disk.
TEST_F(Lanzador, RutaDelNavegadorEnOrden) {
    EXPECT_EQ(ObtieneRutaEdge(), "");
    const auto edge = [&](const char* carpeta) {
        return dir.filePath(QString::fromLatin1(carpeta) + QStringLiteral("/Microsoft/Edge/Application/msedge.exe"));
    };
    CreaEdge("LocalAppData");
    EXPECT_EQ(ObtieneRutaEdge(), edge("local"));
    CreaEdge("ProgramFiles(x86)");
    EXPECT_EQ(ObtieneRutaEdge(), edge("pf86"));
    CreaEdge("ProgramFiles");
    EXPECT_EQ(ObtieneRutaEdge(), edge("pf"));
    qunsetenv("ProgramFiles");
    EXPECT_EQ(ObtieneRutaEdge(), edge("pf86"));
}

// A path with blanks is quoted before it goes to the shell, one without blanks is left alone, and
// one already in quotes does not get a second pair.
TEST_F(Lanzador, ArchivosAsociados) {
    const struct {
        const char* ruta;
        bool minimizado;
        const char* entregado;
        int modo;
    } casos[] = {
        {"/datos/Mis Documentos/fc 1.pdf", false, "\"/datos/Mis Documentos/fc 1.pdf\"", 1},
        {"/datos/fc1.pdf", true, "/datos/fc1.pdf", 6},
        {"\"/datos/a b.pdf\"", false, "\"/datos/a b.pdf\"", 1},
    };
    for (const auto& c : casos) {
        abiertos.clear();
        EjecutaArchivoAsociado(QString::fromLatin1(c.ruta), c.minimizado);
        ASSERT_EQ(abiertos.size(), 1u);
        EXPECT_EQ(abiertos[0].archivo, c.entregado);
        EXPECT_EQ(abiertos[0].modo, c.modo);
    }
}

// The address is trimmed first, so one made only of blanks counts as empty: it gives a warning and
// opens nothing. The shown boxes add up through the test, which is why the count stays at 1 after
// the good address and reaches 2 after the failure.
TEST_F(Lanzador, DireccionesWeb) {
    AbrirURL(QStringLiteral("   "));
    EXPECT_TRUE(abiertos.empty());
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto, "URL vacia");
    EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbExclamation);

    AbrirURL(QStringLiteral("  https://afip.example/  "));
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0].archivo, "https://afip.example/");
    EXPECT_EQ(guion->mostrados().size(), 1);

    // From here the fake opener reports failure, which must reach the user as a critical box
    // naming the address.
    abre = false;
    AbrirURL(QStringLiteral("https://afip.example/"));
    ASSERT_EQ(guion->mostrados().size(), 2);
    EXPECT_EQ(guion->mostrados()[1].texto, "No se pudo abrir la URL: https://afip.example/\r\nCodigo: 31");
    EXPECT_EQ(guion->mostrados()[1].botones, dlg::vbCritical);
}

}  // namespace
