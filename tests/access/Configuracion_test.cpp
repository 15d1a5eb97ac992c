// Settings readers and writers and the settings cache.
#include <functional>
#include <random>

#include "access/BaseEmbebida.h"
#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "platform/utilidades/Identidad.h"

namespace {

class Configuracion : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
    }

    void Fila(const QString& grupo, const QString& clave, const QString& valor, const QString& aux = QString()) {
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('%1', '%2', '%3', '%4')")
                    .arg(grupo, clave, valor, aux));
    }
    // One column of the row of a key (group "DATOS" unless said), as text.
    QString Columna(const char* columna, const char* clave, const char* grupo = "DATOS") {
        return Valor(QStringLiteral("SELECT %1 FROM TA_CONFIGURACION WHERE CLAVE = '%2' AND GRUPO = '%3'")
                         .arg(QString::fromUtf8(columna), QString::fromUtf8(clave), QString::fromUtf8(grupo)))
            .toString();
    }
    int Filas(const QString& condicion) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE ") + condicion).toInt();
    }
    // Statements built by one call.
    int Consultas(const std::function<void()>& llamada) {
        LimpiaSentencias();
        llamada();
        return static_cast<int>(Construidas().size());
    }
    // The statistics database: a second database of the same schema.
    void AbreEstadisticas() {
        const QString archivo = carpeta.filePath(QStringLiteral("estadisticas.sqlite"));
        CreaBaseEmbebida(archivo, false);
        DB_Dll& e = gDBEstadisticas();
        e.gDbName = archivo;
        e.gUsuario = QStringLiteral("DEMO");
        e.OpenServerADODB(false, 3, QString(), false, true);
        ASSERT_TRUE(e.gOpenFlag);
    }
};

// ---- Cfg and its cache, as a table -----------------------------------------------------

struct CasoCfg {
    const char* caso;
    const char* programa;
    // Rows "GRUPO|CLAVE|VALOR|VALORAUX", separated by ";".
    const char* filas;
    const char* clave;
    const char* grupo;
    const char* esperado;
    const char* auxEsperado;
    const char* claveSegunda;     // the same setting asked again, maybe in another letter case
    int consultasSegunda;         // statements the second read builds
    const char* entradaCache;     // cache key expected afterwards; nullptr: no cache at all
};

const CasoCfg kCasosCfg[] = {
    {"acierto sin consulta", "Zelquor", "DATOS|MAXDTO|15|x", "MaxDto", "DATOS", "15", "x", "MaxDto", 0,
     "TA_CONFIGURACION|DATOS|MAXDTO"},
    {"clave ausente guardada como blanco", "Zelquor", "", "NoExiste", "DATOS", " ", "", "NoExiste", 0,
     "TA_CONFIGURACION|DATOS|NOEXISTE"},
    {"mayusculas y minusculas son una clave", "Zelquor", "DATOS|MAXDTO|15|", "maxdto", "DATOS", "15", "", " MAXDTO ", 0,
     "TA_CONFIGURACION|DATOS|MAXDTO"},
    {"datos en minusculas no filtra grupo", "Zelquor", "VENTAS|CLAVEX|v|a", "ClaveX", "datos", "v", "a", "CLAVEX", 0,
     "TA_CONFIGURACION|DATOS|CLAVEX"},
    {"otro grupo filtra", "Zelquor", "VENTAS|CLAVEX|v|a", "ClaveX", "COMPRAS", " ", "", "ClaveX", 0,
     "TA_CONFIGURACION|COMPRAS|CLAVEX"},
    {"grupo propio encontrado", "Zelquor", "VENTAS|CLAVEX|v|a;DATOS|CLAVEX|d|", "ClaveX", "VENTAS", "v", "a", "ClaveX", 0,
     "TA_CONFIGURACION|VENTAS|CLAVEX"},
    {"THEME ausente es 1 y se guarda", "Zelquor", "", "THEME", "DATOS", "1", "", "THEME", 0, "TA_CONFIGURACION|DATOS|THEME"},
    {"sin cache con el nombre del archivo", "ZelquorMain", "DATOS|MAXDTO|15|", "MaxDto", "DATOS", "15", "", "MaxDto", 1,
     nullptr},
    {"sin cache con otro nombre", "OtroPrograma", "", "NoExiste", "DATOS", " ", "", "NoExiste", 1, nullptr},
    {"THEME en blanco sin cache es 1", "ZelquorMain", "DATOS|THEME| |", "theme", "DATOS", "1", "", "THEME", 1, nullptr},
    {"nombre con extension", "ZELQUOR.EXE", "DATOS|MAXDTO|15|", "MaxDto", "DATOS", "15", "", "MaxDto", 0,
     "TA_CONFIGURACION|DATOS|MAXDTO"},
};

TEST_F(Configuracion, CfgYSuCache) {
    for (const CasoCfg& c : kCasosCfg) {
        SCOPED_TRACE(c.caso);
        ReiniciaSesion();
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
        identidad::FijaNombreArchivoPrograma(QString::fromUtf8(c.programa));
        for (const QString& f : QString::fromUtf8(c.filas).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList p = f.split(QLatin1Char('|'));
            Fila(p[0], p[1], p[2], p[3]);
        }
        QString aux = QStringLiteral("previo");
        QString resultado;
        EXPECT_EQ(Consultas([&] { resultado = Cfg(QString::fromUtf8(c.clave), aux, QString::fromUtf8(c.grupo)); }), 1);
        EXPECT_EQ(resultado, QString::fromUtf8(c.esperado));
        EXPECT_EQ(aux, QString::fromUtf8(c.auxEsperado));

        QString aux2;
        QString segunda;
        EXPECT_EQ(Consultas([&] { segunda = Cfg(QString::fromUtf8(c.claveSegunda), aux2, QString::fromUtf8(c.grupo)); }),
                  c.consultasSegunda);
        EXPECT_EQ(segunda, resultado);
        EXPECT_EQ(aux2, aux);
        if (c.entradaCache) {
            ASSERT_TRUE(gCacheConfiguracion);
            EXPECT_TRUE(gCacheConfiguracion->contains(QString::fromUtf8(c.entradaCache)));
            EXPECT_EQ(CfgCacheClave(QString::fromUtf8(c.clave), QString::fromUtf8(c.grupo)), QString::fromUtf8(c.entradaCache));
        } else {
            EXPECT_TRUE(!gCacheConfiguracion || gCacheConfiguracion->isEmpty());
        }
    }
}

TEST_F(Configuracion, ClaveDeCacheEnMayusculasComoToUpper) {
    // The key is the table, the group and the key, trimmed, joined by bars, in capitals as
    // QString::toUpper puts them: letters beyond ASCII too (a sharp s becomes two letters).
    const QString tablaAntes = gTablaConfiguracion;
    const auto referencia = [](const QString& clave, const QString& grupo) {
        return (gTablaConfiguracion.trimmed() + QLatin1Char('|') + grupo.trimmed() + QLatin1Char('|') + clave.trimmed()).toUpper();
    };
    const char* casos[][2] = {
        {"MaxDto", "DATOS"}, {"  maxdto ", " datos "}, {"PV_eFactura_caja01", "DATOS"}, {"ñandú", "Grupo"},
        {"straße", "datos"}, {"[fecha desde]", "DATOS"}, {"", ""}, {"a|b", "c|d"}, {"ǆ", "ÿ"}, {"Zz09_-.", "zZ"},
    };
    for (const QString& tabla : {QStringLiteral("TA_CONFIGURACION"), QStringLiteral(" ta_configuracion "), QStringLiteral("tabla_ñ")}) {
        gTablaConfiguracion = tabla;
        for (const auto& c : casos) {
            const QString clave = QString::fromUtf8(c[0]), grupo = QString::fromUtf8(c[1]);
            EXPECT_EQ(CfgCacheClave(clave, grupo), referencia(clave, grupo)) << c[0] << " " << c[1];
        }
    }
    // Every printable ASCII character, in keys built at random.
    std::mt19937 azar(17);
    for (int i = 0; i < 500; ++i) {
        QString clave, grupo;
        for (int n = int(azar() % 12); n > 0; --n) clave += QChar(char16_t(32 + azar() % 95));
        for (int n = int(azar() % 6); n > 0; --n) grupo += QChar(char16_t(32 + azar() % 95));
        ASSERT_EQ(CfgCacheClave(clave, grupo), referencia(clave, grupo)) << clave.toStdString();
    }
    gTablaConfiguracion = tablaAntes;
}

TEST_F(Configuracion, SinConexionDevuelveVacioYNoToca) {
    identidad::FijaNombreArchivoPrograma(QStringLiteral("Zelquor"));
    db->gOpenFlag = false;
    QString aux = QStringLiteral("queda");
    EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("MaxDto"), aux), QString()); }), 0);
    EXPECT_EQ(aux, "queda");
    EXPECT_EQ(Consultas([] { GrabaDfg(QStringLiteral("MaxDto"), 5); }), 0);
    EXPECT_TRUE(!gCacheConfiguracion || gCacheConfiguracion->isEmpty());
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Configuracion, ClaveDeFechaMandaLaSentenciaEnMayusculas) {
    QString aux;
    Cfg(QStringLiteral(" [fecha desde] "), aux);
    ASSERT_EQ(Construidas().size(), 1);
    EXPECT_EQ(Construidas()[0], "SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WITH(NOLOCK)  WHERE CLAVE = '[FECHA DESDE]'");
    LimpiaSentencias();
    Cfg(QStringLiteral("MaxDto"), aux, QStringLiteral("Ventas"));
    EXPECT_EQ(Construidas()[0],
              "SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'MaxDto' AND GRUPO ='Ventas'");
}

TEST_F(Configuracion, ValoresConApostrofesNoRompenLaSentencia) {
    LoginAdministrador();
    GrabaDfg(QStringLiteral("Leyenda"), QStringLiteral("O'Brien's"), QStringLiteral("a'b"));
    QString aux;
    EXPECT_EQ(Cfg(QStringLiteral("le'yenda"), aux), " ");
    EXPECT_EQ(Cfg(QStringLiteral("leyenda"), aux), "O'Brien's");
    EXPECT_EQ(aux, "a'b");
    EXPECT_EQ(CfgAux(QStringLiteral("LEYENDA"), QStringLiteral("O'Brien's")), "a'b");
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// A failed read is not remembered: the next read asks the database again.
TEST_F(Configuracion, LecturaFallidaNoSeGuarda) {
    identidad::FijaNombreArchivoPrograma(QStringLiteral("Zelquor"));
    gTablaConfiguracion = QStringLiteral("TABLA_QUE_NO_EXISTE");
    guion->Responde(dlg::vbAbort);
    QString aux = QStringLiteral("queda");
    EXPECT_EQ(Cfg(QStringLiteral("MaxDto"), aux), QString());
    EXPECT_EQ(aux, "queda");
    EXPECT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(!gCacheConfiguracion || gCacheConfiguracion->isEmpty());
}

// ---- GrabaDfg --------------------------------------------------------------------------

TEST_F(Configuracion, GrabaRecortaYLaSiguienteLecturaVaALaBase) {
    LoginAdministrador();
    identidad::FijaNombreArchivoPrograma(QStringLiteral("Zelquor"));
    Fila(QStringLiteral("DATOS"), QStringLiteral("MAXDTO"), QStringLiteral("15"), QStringLiteral("viejo"));
    QString aux;
    EXPECT_EQ(Cfg(QStringLiteral("MaxDto"), aux), "15");
    CfgCacheGuarda(QStringLiteral("MaxDto"), QStringLiteral("otro"), QString(), QStringLiteral("VENTAS"));
    CfgCacheGuarda(QStringLiteral("MaxDtoProforma"), QStringLiteral("20"), QString(), QStringLiteral("DATOS"));

    GrabaDfg(QStringLiteral(" maxdto "), QStringLiteral("  25 "), QString(), false, QStringLiteral("DATOS"), true, false);
    EXPECT_EQ(Filas("CLAVE = 'MAXDTO'"), 1);
    EXPECT_EQ(Columna("VALOR", "MAXDTO"), "25");
    EXPECT_EQ(Columna("VALORAUX", "MAXDTO"), "viejo");
    // Every group's entry of the key is gone; other keys stay.
    EXPECT_FALSE(gCacheConfiguracion->contains("TA_CONFIGURACION|DATOS|MAXDTO"));
    EXPECT_FALSE(gCacheConfiguracion->contains("TA_CONFIGURACION|VENTAS|MAXDTO"));
    EXPECT_TRUE(gCacheConfiguracion->contains("TA_CONFIGURACION|DATOS|MAXDTOPROFORMA"));
    QString resultado;
    EXPECT_EQ(Consultas([&] { resultado = Cfg(QStringLiteral("MAXDTO"), aux); }), 1);
    EXPECT_EQ(resultado, "25");
    EXPECT_EQ(aux, "viejo");
}

TEST_F(Configuracion, GrabaSinRecortarYConAuxiliar) {
    LoginAdministrador();
    GrabaDfg(QStringLiteral("Nueva"), QStringLiteral(" a "), QStringLiteral(" b "), true, QStringLiteral("DATOS"), false);
    EXPECT_EQ(Columna("CLAVE", "NUEVA"), "NUEVA");
    EXPECT_EQ(Columna("VALOR", "NUEVA"), " a ");
    EXPECT_EQ(Columna("VALORAUX", "NUEVA"), " b ");
    EXPECT_EQ(Columna("POLITICANEGOCIO", "NUEVA"), "1");
    GrabaDfg(QStringLiteral("Nueva"), 16774118, QStringLiteral("  "), false, QStringLiteral("DATOS"), true);
    // A number is stored as its text; a blank auxiliary value given with trimming empties it.
    EXPECT_EQ(Columna("VALOR", "NUEVA"), "16774118");
    EXPECT_EQ(Columna("VALORAUX", "NUEVA"), "");
    EXPECT_EQ(Columna("POLITICANEGOCIO", "NUEVA"), "0");
}

TEST_F(Configuracion, GrabaNoMueveFilasDeOtroGrupo) {
    LoginAdministrador();
    Fila(QStringLiteral("VENTAS"), QStringLiteral("K"), QStringLiteral("de ventas"));
    Fila(QStringLiteral(""), QStringLiteral("B"), QStringLiteral("sin grupo"));
    GrabaDfg(QStringLiteral("K"), QStringLiteral("nuevo"));
    GrabaDfg(QStringLiteral("B"), QStringLiteral("nuevo B"));
    EXPECT_EQ(Columna("VALOR", "K", "VENTAS"), "de ventas");
    EXPECT_EQ(Columna("VALOR", "K"), "nuevo");
    // The blank group counts as "DATOS": that row is the one written.
    EXPECT_EQ(Filas("CLAVE = 'B'"), 1);
    EXPECT_EQ(Columna("VALOR", "B"), "nuevo B");
    // A named group writes only its own row.
    GrabaDfg(QStringLiteral("K"), QStringLiteral("ventas 2"), QString(), false, QStringLiteral("VENTAS"));
    EXPECT_EQ(Columna("VALOR", "K", "VENTAS"), "ventas 2");
    EXPECT_EQ(Columna("VALOR", "K"), "nuevo");
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Configuracion, EliminaSoloLaFilaDelGrupo) {
    LoginAdministrador();
    identidad::FijaNombreArchivoPrograma(QStringLiteral("Zelquor"));
    Fila(QStringLiteral("VENTAS"), QStringLiteral("K"), QStringLiteral("v"));
    Fila(QStringLiteral("DATOS"), QStringLiteral("K"), QStringLiteral("d"));
    CfgCachePrecargarConfiguracion(true);
    ASSERT_TRUE(gCacheConfiguracion->contains("TA_CONFIGURACION|DATOS|K"));
    ASSERT_TRUE(gCacheConfiguracion->contains("TA_CONFIGURACION|VENTAS|K"));
    GrabaDfg(QStringLiteral("k"), QString(), QString(), false, QStringLiteral("DATOS"), true, true);
    EXPECT_EQ(Filas("CLAVE = 'K'"), 1);
    EXPECT_EQ(Columna("VALOR", "K", "VENTAS"), "v");
    EXPECT_FALSE(gCacheConfiguracion->contains("TA_CONFIGURACION|DATOS|K"));
    EXPECT_FALSE(gCacheConfiguracion->contains("TA_CONFIGURACION|VENTAS|K"));
    QString aux;
    EXPECT_EQ(Cfg(QStringLiteral("K"), aux, QStringLiteral("VENTAS")), "v");
    // Deleting what is not there writes nothing and shows nothing.
    EXPECT_EQ(Consultas([] { GrabaDfg(QStringLiteral("NADA"), QString(), QString(), false, QStringLiteral("DATOS"), true, true); }), 1);
    EXPECT_EQ(Filas("1 = 1"), 1);
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Configuracion, GrabaClaveEnBlancoNoEscribe) {
    GrabaDfg(QStringLiteral("   "), QStringLiteral("x"));
    EXPECT_EQ(Filas("1 = 1"), 0);
}

// Keys are printable ASCII: one with any other character (which the server's collation would take
// for another key) is not written, and the box says why.
TEST_F(Configuracion, GrabaClaveQueNoEsAsciiNoEscribeYAvisa) {
    LoginAdministrador();
    const QString claves[] = {QStringLiteral("\uFF35ltimaCaja"), QStringLiteral("Ultima\u200BCaja"), QStringLiteral("Ultima\u00ADCaja"),
                              QStringLiteral("Ultima\tCaja"), QStringLiteral("A\u00D1O")};
    for (const QString& clave : claves) {
        guion.reset();  // one script at a time
        guion = std::make_unique<dlg::Guion>();
        GrabaDfg(clave, QStringLiteral("2"));
        ASSERT_EQ(guion->mostrados().size(), 1) << clave.toStdString();
        EXPECT_TRUE(guion->mostrados()[0].texto.contains(QStringLiteral("no son letras, cifras ni signos ASCII"))) << clave.toStdString();
    }
    EXPECT_EQ(Filas("1 = 1"), 0);
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    GrabaDfg(QStringLiteral("UltimaCaja"), QStringLiteral("2"));
    EXPECT_TRUE(guion->mostrados().isEmpty());
    EXPECT_EQ(Filas("1 = 1"), 1);
}

// ---- CfgAux ----------------------------------------------------------------------------

TEST_F(Configuracion, CfgAuxPorClaveYValor) {
    Fila(QStringLiteral("DATOS"), QStringLiteral("FORMADEPAGO_UN_1"), QStringLiteral("CONTADO"), QStringLiteral("Efectivo"));
    Fila(QStringLiteral("OTRO"), QStringLiteral("FORMADEPAGO_UN_1"), QStringLiteral("CTA"), QStringLiteral("Cuenta"));
    EXPECT_EQ(CfgAux(QStringLiteral(" formadepago_un_1 "), QStringLiteral("CTA")), "Cuenta");
    EXPECT_EQ(CfgAux(QStringLiteral("FORMADEPAGO_UN_1"), QStringLiteral("NINGUNO")), " ");
    EXPECT_EQ(CfgAux(QStringLiteral("NOHAY")), " ");
    // Without a value any group's row answers; a row whose auxiliary value is Null gives "".
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'SINAUX', 'v')"));
    EXPECT_EQ(CfgAux(QStringLiteral("SinAux")), "");
}

// ---- Preload ---------------------------------------------------------------------------

TEST_F(Configuracion, PrecargaDejaAfueraLosValoresLargos) {
    identidad::FijaNombreArchivoPrograma(QStringLiteral("Zelquor"));
    const QString largo = QString(9000, QLatin1Char('x'));
    Fila(QStringLiteral("DATOS"), QStringLiteral("LARGO"), largo);
    Fila(QStringLiteral("DATOS"), QStringLiteral("CORTO"), QStringLiteral("c"), QStringLiteral("ca"));
    Fila(QStringLiteral(""), QStringLiteral("SINGRUPO"), QStringLiteral("s"));
    Fila(QStringLiteral("DATOS"), QStringLiteral("THEME"), QStringLiteral(" "));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE) VALUES ('DATOS', 'NULO')"));

    CfgCachePrecargarConfiguracion(true);
    EXPECT_TRUE(gCacheConfiguracionCargada);
    ASSERT_TRUE(gCacheConfiguracion);
    EXPECT_EQ(gCacheConfiguracion->size(), 4);
    EXPECT_FALSE(gCacheConfiguracion->contains("TA_CONFIGURACION|DATOS|LARGO"));

    QString aux, v;
    EXPECT_EQ(Consultas([&] { v = Cfg(QStringLiteral("corto"), aux); }), 0);
    EXPECT_EQ(v, "c");
    EXPECT_EQ(aux, "ca");
    EXPECT_EQ(Consultas([&] { v = Cfg(QStringLiteral("SinGrupo"), aux); }), 0);
    EXPECT_EQ(v, "s");
    EXPECT_EQ(Consultas([&] { v = Cfg(QStringLiteral("NULO"), aux); }), 0);
    EXPECT_EQ(v, "");
    // A blank THEME that the preload cached comes back blank.
    EXPECT_EQ(Consultas([&] { v = Cfg(QStringLiteral("THEME"), aux); }), 0);
    EXPECT_EQ(v, " ");
    // The long value is read whole from the database, once.
    EXPECT_EQ(Consultas([&] { v = Cfg(QStringLiteral("LARGO"), aux); }), 1);
    EXPECT_EQ(v, largo);
    EXPECT_EQ(Consultas([&] { v = Cfg(QStringLiteral("LARGO"), aux); }), 0);
}

TEST_F(Configuracion, EliminarTodoVaciaYPermiteRecargar) {
    identidad::FijaNombreArchivoPrograma(QStringLiteral("Zelquor"));
    Fila(QStringLiteral("DATOS"), QStringLiteral("A"), QStringLiteral("1"));
    CfgCachePrecargarConfiguracion(true);
    Fila(QStringLiteral("DATOS"), QStringLiteral("B"), QStringLiteral("2"));
    // Loaded and not forced: nothing is read.
    EXPECT_EQ(Consultas([] { CfgCachePrecargarConfiguracion(false); }), 0);
    EXPECT_EQ(gCacheConfiguracion->size(), 1);

    CfgCacheElimina(QStringLiteral("  "), QStringLiteral("DATOS"));
    EXPECT_TRUE(gCacheConfiguracion->isEmpty());
    EXPECT_FALSE(gCacheConfiguracionCargada);
    EXPECT_EQ(Consultas([] { CfgCachePrecargarConfiguracion(false); }), 1);
    EXPECT_EQ(gCacheConfiguracion->size(), 2);
    EXPECT_TRUE(gCacheConfiguracionCargada);

    // One key of one group.
    CfgCacheElimina(QStringLiteral("a"), QStringLiteral("datos"));
    EXPECT_FALSE(gCacheConfiguracion->contains("TA_CONFIGURACION|DATOS|A"));
    EXPECT_TRUE(gCacheConfiguracionCargada);
}

TEST_F(Configuracion, PrecargaNoSeHaceFueraDeLaLista) {
    Fila(QStringLiteral("DATOS"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(Consultas([] { CfgCachePrecargarConfiguracion(true); }), 0);
    EXPECT_FALSE(gCacheConfiguracion);
    EXPECT_FALSE(gCacheConfiguracionCargada);
    EXPECT_FALSE(CfgCacheHabilitado());
    EXPECT_EQ(ProgramasConCacheConfiguracion().size(), 7);
    EXPECT_FALSE(ProgramasConCacheConfiguracion().contains(QStringLiteral("ZelquorMain"), Qt::CaseInsensitive));
}

TEST_F(Configuracion, PrecargaSinConexionNoHaceNada) {
    identidad::FijaNombreArchivoPrograma(QStringLiteral("Zelquor"));
    db->gOpenFlag = false;
    EXPECT_EQ(Consultas([] { CfgCachePrecargarConfiguracion(true); }), 0);
    EXPECT_FALSE(gCacheConfiguracionCargada);
}

// ---- Statistics database ---------------------------------------------------------------

TEST_F(Configuracion, CfgKVLeeYGrabaEnLaBaseDeEstadisticas) {
    AbreEstadisticas();
    identidad::FijaNombreArchivoPrograma(QStringLiteral("Zelquor"));
    QString aux = QStringLiteral("previo");
    EXPECT_EQ(CfgKV(QStringLiteral("TimeOut"), aux), " ");
    EXPECT_EQ(aux, "");

    GrabaCfgKV(QStringLiteral(" timeout "), 0, QString(), false, QStringLiteral("BaseDeDatos"), true);
    EXPECT_EQ(CfgKV(QStringLiteral("TIMEOUT"), aux), "0");
    // Written again from another group: the one row is updated, never duplicated.
    GrabaCfgKV(QStringLiteral("TimeOut"), QStringLiteral(" 60 "), QStringLiteral(" x "), true, QStringLiteral("DATOS"), false);
    QString aux2;
    EXPECT_EQ(CfgKV(QStringLiteral("TimeOut"), aux2), " 60 ");
    EXPECT_EQ(aux2, "x");
    Recordset rs = gDBEstadisticas().gCnn().Execute(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION"));
    EXPECT_EQ(rs.Campo(0).toInt(), 1);
    // The main database and the cache are not touched.
    EXPECT_EQ(Filas("1 = 1"), 0);
    EXPECT_TRUE(!gCacheConfiguracion || gCacheConfiguracion->isEmpty());
    EXPECT_EQ(CfgKV(QStringLiteral("theme")), "1");
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// Without the statistics database nothing is read or written, and the desk goes on.
TEST_F(Configuracion, SinBaseDeEstadisticasNoPasaNada) {
    QString aux = QStringLiteral("queda");
    EXPECT_EQ(Consultas([&] {
                  EXPECT_EQ(CfgKV(QStringLiteral("TimeOut"), aux), QString());
                  GrabaCfgKV(QStringLiteral("TimeOut"), 0, QString(), false, QStringLiteral("BaseDeDatos"));
              }),
              0);
    EXPECT_EQ(aux, "queda");
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// ---- settings read once inside a scope -------------------------------------------------

// A program without the cache: inside a scope each key (per group, missing ones too) is read
// once; a write through GrabaDfg, or an emptied cache, is seen at once; after the scope the
// database is asked again, so another desk's change is not missed.
TEST_F(Configuracion, AmbitoLeeCadaClaveUnaVez) {
    LoginAdministrador();
    identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorMain"));
    ASSERT_FALSE(CfgCacheHabilitado());
    Fila(QStringLiteral("DATOS"), QStringLiteral("MAXDTO"), QStringLiteral("15"), QStringLiteral("a"));
    Fila(QStringLiteral("VENTAS"), QStringLiteral("TOPE"), QStringLiteral("20"));
    {
        AmbitoConfiguracion ambito;
        QString aux;
        EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("MaxDto"), aux), "15"); }), 1);
        EXPECT_EQ(Consultas([&] {
                      QString otro;
                      EXPECT_EQ(Cfg(QStringLiteral(" maxdto "), otro), "15");
                      EXPECT_EQ(otro, "a");
                      EXPECT_EQ(Cfg(QStringLiteral("MaxDto")), "15");
                  }),
                  0);
        EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("Tope"), aux, QStringLiteral("Ventas")), "20"); }), 1);
        EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("MaxDto"), aux, QStringLiteral("Ventas")), " "); }), 1);
        EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("Tope"), aux, QStringLiteral("Ventas")), "20"); }), 0);
        EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("NoExiste")), " "); }), 1);
        EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("NoExiste")), " "); }), 0);

        {
            // A nested scope (a command run from another) keeps what the outer one read.
            AmbitoConfiguracion interior;
            EXPECT_EQ(Consultas([&] { Cfg(QStringLiteral("MaxDto")); }), 0);
        }
        EXPECT_EQ(Consultas([&] { Cfg(QStringLiteral("MaxDto")); }), 0);

        GrabaDfg(QStringLiteral("MaxDto"), 30);
        EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("MaxDto")), "30"); }), 1);
        EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("MaxDto"), aux, QStringLiteral("Ventas")), " "); }), 1);
        EXPECT_EQ(Consultas([&] { Cfg(QStringLiteral("Tope"), aux, QStringLiteral("Ventas")); }), 0);

        Ejecuta(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '40' WHERE CLAVE = 'MAXDTO' AND GRUPO = 'DATOS'"));
        EXPECT_EQ(Cfg(QStringLiteral("MaxDto")), "30");
        CfgCacheElimina(QString(), QString());
        EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("MaxDto")), "40"); }), 1);
    }
    Ejecuta(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '50' WHERE CLAVE = 'MAXDTO' AND GRUPO = 'DATOS'"));
    EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("MaxDto")), "50"); }), 1);
    EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("MaxDto")), "50"); }), 1);
    EXPECT_TRUE(!gCacheConfiguracion || gCacheConfiguracion->isEmpty());
}

// A command that asks for many settings reads the whole table once; each setting is what its
// own read would have found, as the column compares keys (letter case aside, trailing blanks
// apart). What one read cannot tell for sure is read on its own: a key in several groups,
// a key with letters beyond ASCII. A write drops the table read.
TEST_F(Configuracion, AmbitoDeTablaEnteraContestaComoCadaLectura) {
    LoginAdministrador();
    identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorMain"));
    ASSERT_FALSE(CfgCacheHabilitado());
    QString otroAux;
    Fila(QStringLiteral("DATOS"), QStringLiteral("MAXDTO"), QStringLiteral("15"), QStringLiteral("a"));
    Fila(QStringLiteral("VENTAS"), QStringLiteral("TOPE"), QStringLiteral("20"), QStringLiteral("b"));
    Fila(QStringLiteral("DATOS"), QStringLiteral("DOBLE"), QStringLiteral("1"));
    Fila(QStringLiteral("VENTAS"), QStringLiteral("DOBLE"), QStringLiteral("2"));
    // The key in two groups asked for any group: whichever row its own read finds, outside any scope.
    QString dobleAux;
    const QString doble = Cfg(QStringLiteral("DOBLE"), dobleAux, QStringLiteral("DATOS"));
    ASSERT_TRUE(doble == u"1" || doble == u"2");
    struct Caso {
        QString clave, grupo, valor, aux;
    } casos[] = {
        {"MaxDto", "DATOS", "15", "a"},   {" maxdto ", "DATOS", "15", "a"}, {"Tope", "DATOS", "20", "b"},
        {"TOPE", "ventas", "20", "b"},    {"MaxDto", "VENTAS", " ", ""},    {"NoExiste", "DATOS", " ", ""},
        {"DOBLE", "Ventas", "2", ""},     {"DOBLE", "DATOS", doble, dobleAux},
    };
    {
        AmbitoConfiguracion ambito(AmbitoConfiguracion::Lectura::TablaEntera);
        const auto lee = [&](const Caso& c) {
            QString aux = QStringLiteral("sin tocar");
            EXPECT_EQ(Cfg(c.clave, aux, c.grupo), c.valor) << c.clave.toStdString();
            EXPECT_EQ(aux, c.aux) << c.clave.toStdString();
        };
        EXPECT_EQ(Consultas([&] { lee(casos[0]); }), 1);
        for (const Caso& c : casos) {
            // A key in two groups asked for any group goes to the database.
            const bool propia = c.clave == u"DOBLE" && c.grupo == u"DATOS";
            EXPECT_EQ(Consultas([&] { lee(c); }), propia ? 1 : 0) << c.clave.toStdString() << " " << c.grupo.toStdString();
        }
        // A key asked with a character beyond printable ASCII is read on its own.
        EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("Max\tDto")), " "); }), 1);
        // A write drops what was read: the next setting reads the table again.
        GrabaDfg(QStringLiteral("MaxDto"), 30);
        EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("MaxDto")), "30"); }), 1);
        EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("Tope"), otroAux, QStringLiteral("Ventas")), "20"); }), 0);
    }
    // A key with letters beyond ASCII leaves every setting to its own read. A database with the
    // groups holds no such key: its own check refuses it, to its administrator as well.
    const QString anio = QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'AÑO', '2026')");
    if (ComoCajero()) {
        try {
            ConexionFixture().Execute(anio);
            ADD_FAILURE() << "la clave con letras fuera de ASCII se grabó";
        } catch (const ExcepcionBD& e) {
            EXPECT_TRUE(e.error.Description.contains(QLatin1String("ck_ta_configuracion_clave"))) << e.error.Description.toStdString();
        }
    } else {
        Ejecuta(anio);
        {
            AmbitoConfiguracion ambito(AmbitoConfiguracion::Lectura::TablaEntera);
            EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("MaxDto")), "30"); }), 2);
            EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("año")), "2026"); }), 1);
            EXPECT_EQ(Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("Tope"), otroAux, QStringLiteral("Ventas")), "20"); }), 1);
        }
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'AÑO'"));
    }
    // Asked for on the embedded engine only where it pays: not there.
    {
        AmbitoConfiguracion ambito(AmbitoConfiguracion::Lectura::TablaEnServidor);
        const int consultas = Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("MaxDto")), "30"); });
        const int otra = Consultas([&] { EXPECT_EQ(Cfg(QStringLiteral("Tope"), otroAux, QStringLiteral("Ventas")), "20"); });
        EXPECT_EQ(consultas, 1);
        EXPECT_EQ(otra, EnPostgres() ? 0 : 1);
    }
}

}  // namespace
