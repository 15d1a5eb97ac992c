// The report file check and its cache, and the report file choice.
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <functional>

#include "common/VariableDeEntorno.h"

#include "printing/output/ArchivoReporte.h"
#include "printing/output/ImpresionBase.h"

namespace prueba_salida {
namespace {

class ArchivoReporte_ : public ImpresionBase {
protected:
    // `formularios`: the folder of the default form named, the program folder's unless given.
    QString Aviso(const QString& nombre, const QString& tc, const QString& formularios = QString()) const {
        return QStringLiteral("No se encuentra el Archivo ") + nombre + QStringLiteral(" (") + tc +
               QStringLiteral(") por favor verifique la configuracion de Reportes\r\n Se tomara en su lugar el formulario ") +
               (formularios.isEmpty() ? programa : formularios) + QLatin1Char('/') + tc + QStringLiteral(".rpt");
    }
    QString Cache() const { return temporal + QStringLiteral("/KVZ_RPT_CACHE/"); }
    // The rights of a file or folder itself (a link's own are not asked).
    static int Modo(const QString& ruta) {
        struct stat st {};
        return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    }
    static bool Cambia(const QString& ruta, mode_t modo) { return ::chmod(QFile::encodeName(ruta).constData(), modo) == 0; }
    static void FijaHora(const QString& ruta, const QDateTime& hora) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(hora, QFileDevice::FileModificationTime));
    }
};

TEST_F(ArchivoReporte_, VerificaEligeElArchivo) {
    TipoDe(QStringLiteral("FCC"), QStringLiteral("Compras"));
    struct Caso {
        const char* regla;
        QStringList archivos;  // in the program folder
        QString archivo;
        QString tc;
        QString origen;        // the file the result is a copy of
        QString aviso;         // the name the warning names, "" when none
    };
    const QString fuera = carpeta.path() + QStringLiteral("/otra/Especial.rpt");
    const std::vector<Caso> casos = {
        {"vacio: formulario de la clave", {"FC-A.rpt", "FC.RPT"}, "", "FC-A", "FC-A.rpt", ""},
        {"vacio: formulario de la familia", {"FC.RPT"}, "", "FC-A", "FC.RPT", ""},
        {"vacio: familia de tres letras", {"NCC.RPT"}, "", "NCC-B", "NCC.RPT", ""},
        {"vacio: formulario de compras", {"CpteCompras.RPT"}, "", "FCC-A", "CpteCompras.RPT", ""},
        // An installed desk: the program's own forms in "reportes", the program folder's first.
        {"vacio: formulario propio de la familia", {"reportes/FC.RPT"}, "", "FC-A", "reportes/FC.RPT", ""},
        {"vacio: formulario propio de la clave", {"reportes/FC-A.rpt", "reportes/FC.RPT"}, "", "FC-A", "reportes/FC-A.rpt", ""},
        {"vacio: la carpeta del programa antes que los propios", {"FC.RPT", "reportes/FC-A.rpt"}, "", "FC-A", "FC.RPT", ""},
        {"nombre sin extension en la carpeta", {"Especial.rpt"}, "Especial", "FC-A", "Especial.rpt", ""},
        {"nombre con extension en la carpeta", {"Especial.rpt"}, "Especial.rpt", "FC-A", "Especial.rpt", ""},
        {"ruta completa con extension", {}, fuera, "FC-A", "otra/Especial.rpt", ""},
        {"archivo faltante: formulario de la clave", {"FC-A.rpt"}, "/no/existe.rpt", "FC-A", "FC-A.rpt", "/no/existe.rpt"},
    };
    Escribe(fuera, "otra/Especial.rpt");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regla);
        QDir(programa).removeRecursively();
        QDir(temporal).removeRecursively();
        QDir().mkpath(programa);
        QDir().mkpath(temporal);
        for (const QString& a : c.archivos) Formulario(a);
        NuevoGuion();
        const QString r = VerificaArchivoReporte(c.archivo, c.tc);
        EXPECT_TRUE(r.startsWith(Cache())) << r.toStdString();
        EXPECT_EQ(QFileInfo(r).fileName(), QFileInfo(c.origen).fileName());
        EXPECT_EQ(Contenido(r), c.origen);
        EXPECT_EQ(Textos(), c.aviso.isEmpty() ? QStringList() : QStringList{Aviso(c.aviso, c.tc)});
    }
}

TEST_F(ArchivoReporte_, SinFormularioAvisaYDevuelveElDeLaClave) {
    // No form, no family, not a purchases type: the warning names the bare ".rpt" of the folder,
    // and the default form where the program's forms are looked for.
    const QString formularios = programa + QStringLiteral("/reportes");
    const QString r = VerificaArchivoReporte(QString(), QStringLiteral("STK5"));
    EXPECT_EQ(Textos(), QStringList{Aviso(programa + QStringLiteral("/.rpt"), QStringLiteral("STK5"), formularios)});
    EXPECT_EQ(guion->mostrados().value(0).botones, dlg::vbCritical);
    EXPECT_EQ(guion->mostrados().value(0).titulo, "Aviso al Operador");
    EXPECT_EQ(r, formularios + QStringLiteral("/STK5.rpt"));
    EXPECT_FALSE(QFileInfo::exists(Cache() + QStringLiteral("STK5.rpt")));
}

TEST_F(ArchivoReporte_, LaCopiaEsLaDelFormulario) {
    const QString fuente = Formulario(QStringLiteral("FC-A.rpt"));
    const QDateTime hora = QDateTime::currentDateTime().addDays(-2);
    FijaHora(fuente, hora);
    const QString copia = VerificaArchivoReporte(QString(), QStringLiteral("FC-A"));
    ASSERT_TRUE(copia.startsWith(Cache())) << copia.toStdString();
    EXPECT_EQ(Contenido(copia), "FC-A.rpt");
    // The copy and its folders are the user's alone.
    for (const QString& c : {Cache(), QFileInfo(copia).path()}) EXPECT_EQ(Modo(c), 0700) << c.toStdString();
    EXPECT_EQ(Modo(copia) & 077, 0);
    struct Caso {
        const char* regla;
        QByteArray fuente;       // the form's content
        QDateTime hora;          // the form's time
        QByteArray plantada;     // written over the copy before the print, with the form's size and time; "" none
    };
    const Caso casos[] = {
        {"copia cambiada con la longitud y la hora del formulario", "FC-A.rpt", hora, "PAGUE 99"},
        {"misma longitud, hora posterior", "FC-A.rp1", hora.addSecs(60), ""},
        {"misma longitud, hora anterior", "FC-A.rp2", hora.addSecs(-3600), ""},
        {"otra longitud, misma hora", "FC-A largo", hora.addSecs(-3600), ""},
        {"copia cambiada tras un cambio del formulario", "FC-A largo", hora.addSecs(-3600), "PAGUE CBU!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regla);
        Escribe(fuente, c.fuente);
        FijaHora(fuente, c.hora);
        if (!c.plantada.isEmpty()) {
            ASSERT_EQ(c.plantada.size(), c.fuente.size());
            Escribe(copia, c.plantada);
            FijaHora(copia, c.hora);
        }
        EXPECT_EQ(VerificaArchivoReporte(QString(), QStringLiteral("FC-A")), copia);
        EXPECT_EQ(Contenido(copia), QString::fromUtf8(c.fuente));
    }
}

// The cache lies in the user's data folder, whatever TEMP and the system's temporary folder say;
// nothing of it is made in either, and a copy planted there is never taken.
TEST_F(ArchivoReporte_, LaCacheEstaEnLaCarpetaDeDatos) {
    const QString fuente = Formulario(QStringLiteral("FC-A.rpt"));
    const QString compartida = carpeta.path() + QStringLiteral("/compartida");
    ASSERT_TRUE(QDir().mkpath(compartida));
    ASSERT_TRUE(Cambia(compartida, 01777));
    const VariableDeEntorno tmpdir("TMPDIR", QFile::encodeName(compartida));
    const QString subcarpeta = QFileInfo(VerificaArchivoReporte(fuente, QStringLiteral("FC-A"))).dir().dirName();
    QDir(Cache()).removeRecursively();
    // Planted where the cache used to lie, with the form's size and time.
    Escribe(compartida + QStringLiteral("/KVZ_RPT_CACHE/") + subcarpeta + QStringLiteral("/FC-A.rpt"), "PAGUE 99");
    FijaHora(compartida + QStringLiteral("/KVZ_RPT_CACHE/") + subcarpeta + QStringLiteral("/FC-A.rpt"), QFileInfo(fuente).lastModified());
    for (const QByteArray temp : {QFile::encodeName(compartida), QByteArray("  ")}) {
        SCOPED_TRACE(temp.toStdString());
        const VariableDeEntorno variable("TEMP", temp);
        const QString r = VerificaArchivoReporte(fuente, QStringLiteral("FC-A"));
        EXPECT_EQ(r, Cache() + subcarpeta + QStringLiteral("/FC-A.rpt"));
        EXPECT_EQ(Contenido(r), "FC-A.rpt");
    }
    EXPECT_EQ(QDir(compartida).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"KVZ_RPT_CACHE"});
    EXPECT_EQ(Contenido(compartida + QStringLiteral("/KVZ_RPT_CACHE/") + subcarpeta + QStringLiteral("/FC-A.rpt")), "PAGUE 99");
}

// Every road to a copy someone else wrote: the cache is then not used and the form itself is
// printed, or the copy is written anew from the form; the planted file is never printed nor
// written through, and with the form gone nothing planted stands in for it.
class CacheAtacada : public ArchivoReporte_ {
protected:
    void SetUp() override {
        ArchivoReporte_::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fuente = Formulario(QStringLiteral("FC-A.rpt"));
        copia = VerificaArchivoReporte(QString(), QStringLiteral("FC-A"));
        ASSERT_TRUE(copia.startsWith(Cache())) << copia.toStdString();
        sub = QFileInfo(copia).path();
        ajena = carpeta.path() + QStringLiteral("/ajena");
        plantada = ajena + QStringLiteral("/FC-A.rpt");
    }

    struct Ataque {
        const char* regla;
        std::function<bool()> ataque;
        bool usaLaCache;  // the form is printed from its copy, written anew; else from itself
    };

    // A copy with the form's size and time in a folder of the attacker's, beside a source folder
    // named for the form's variants.
    void Planta() {
        QDir(ajena).removeRecursively();
        Escribe(plantada, "PAGUE 99");
        FijaHora(plantada, QFileInfo(fuente).lastModified());
        Escribe(ajena + QStringLiteral("/.origen"), ajena.toUtf8());
    }
    // The cached copy itself planted with the form's size and time.
    bool PlantaEnLaCopia() {
        Planta();
        Escribe(copia, "PAGUE 99");
        FijaHora(copia, QFileInfo(fuente).lastModified());
        return Contenido(copia) == QLatin1String("PAGUE 99");
    }
    static bool DeOtro(const QString& ruta) { return ::chown(QFile::encodeName(ruta).constData(), 65534, 65534) == 0; }

    // The data folder and the cache as a print leaves them: the user's again, a link gone.
    void Devuelve() {
        QFile::remove(temporal + QStringLiteral("/KVZ_RPT_CACHE"));
        for (const QString& c : {temporal, Cache(), sub}) {
            if (QFileInfo(c).isSymLink() || !QFileInfo::exists(c)) continue;
            ::chown(QFile::encodeName(c).constData(), ::geteuid(), ::getegid());
            Cambia(c, 0700);
        }
        QDir(temporal + QStringLiteral("/KVZ_RPT_CACHE")).removeRecursively();
    }

    void Ataca(const std::vector<Ataque>& ataques) {
        for (const Ataque& a : ataques) {
            SCOPED_TRACE(a.regla);
            Devuelve();
            ASSERT_EQ(VerificaArchivoReporte(QString(), QStringLiteral("FC-A")), copia);
            ASSERT_TRUE(a.ataque());
            const QString r = VerificaArchivoReporte(QString(), QStringLiteral("FC-A"));
            EXPECT_EQ(Contenido(r), "FC-A.rpt");
            EXPECT_EQ(r, a.usaLaCache ? copia : fuente);
            EXPECT_FALSE(QFileInfo(r).isSymLink());
            EXPECT_EQ(Contenido(plantada), "PAGUE 99");
            // A variant of the form is never looked for where a planted folder names.
            EXPECT_NE(CarpetaDeOrigen(r), ajena);
            ASSERT_TRUE(QFile::rename(fuente, fuente + QStringLiteral(".aparte")));
            {
                const SinAvisoDeFormularioFaltante sinAviso;
                const QString sinFuente = VerificaArchivoReporte(QString(), QStringLiteral("FC-A"));
                EXPECT_NE(Contenido(sinFuente), "PAGUE 99") << sinFuente.toStdString();
                EXPECT_EQ(sinFuente == copia, a.usaLaCache) << sinFuente.toStdString();
            }
            ASSERT_TRUE(QFile::rename(fuente + QStringLiteral(".aparte"), fuente));
        }
        Devuelve();
        EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
    }

    QString fuente, copia, sub, ajena, plantada;
};

TEST_F(CacheAtacada, UnaCopiaPlantadaNoSeImprime) {
    const auto enCacheNueva = [&](const std::function<bool()>& cambio) {
        QDir(temporal + QStringLiteral("/KVZ_RPT_CACHE")).removeRecursively();
        Planta();
        return cambio();
    };
    Ataca({
        {"copia cambiada con la longitud y la hora del formulario", [&] { return PlantaEnLaCopia(); }, true},
        {"enlace en lugar de la copia", [&] { Planta(); return QFile::remove(copia) && QFile::link(plantada, copia); }, true},
        {"enlace en lugar de la carpeta de la copia",
         [&] { return enCacheNueva([&] { return QDir().mkpath(Cache()) && Cambia(Cache(), 0700) && QFile::link(ajena, sub); }); },
         false},
        {"enlace en lugar de la cache",
         [&] {
             return enCacheNueva([&] {
                 Escribe(ajena + QLatin1Char('/') + QFileInfo(sub).fileName() + QStringLiteral("/FC-A.rpt"), "PAGUE 99");
                 return QFile::link(ajena, temporal + QStringLiteral("/KVZ_RPT_CACHE"));
             });
         },
         false},
        {"cache que otros pueden escribir", [&] { return PlantaEnLaCopia() && Cambia(Cache(), 0777); }, false},
        {"cache que el grupo puede leer", [&] { return PlantaEnLaCopia() && Cambia(Cache(), 0750); }, false},
        {"carpeta de la copia que otros pueden escribir", [&] { return PlantaEnLaCopia() && Cambia(sub, 0722); }, false},
        {"carpeta de datos que otros pueden escribir", [&] { return PlantaEnLaCopia() && Cambia(temporal, 0777); }, false},
        {"carpeta sobre la de datos que otros pueden escribir",
         [&] { return PlantaEnLaCopia() && Cambia(carpeta.path(), 0777); }, false},
    });
    ASSERT_TRUE(Cambia(carpeta.path(), 0700));
}

TEST_F(CacheAtacada, UnaCopiaEnCarpetaDeOtroUsuarioNoSeImprime) {
    if (::geteuid() != 0) GTEST_SKIP() << "solo root puede dar una carpeta a otro usuario";
    Ataca({
        {"cache de otro usuario", [&] { return PlantaEnLaCopia() && DeOtro(Cache()); }, false},
        {"carpeta de la copia de otro usuario", [&] { return PlantaEnLaCopia() && DeOtro(sub); }, false},
        {"copia de otro usuario", [&] { return PlantaEnLaCopia() && DeOtro(copia); }, true},
        {"carpeta de datos de otro usuario", [&] { return PlantaEnLaCopia() && DeOtro(temporal); }, false},
    });
}

TEST_F(ArchivoReporte_, CadaCarpetaTieneSuCopia) {
    const QString a = Escribe(carpeta.path() + QStringLiteral("/a/FC.rpt"), "de a");
    const QString b = Escribe(carpeta.path() + QStringLiteral("/b/FC.rpt"), "de b");
    const QString ca = VerificaArchivoReporte(a, QStringLiteral("FC-A"));
    const QString cb = VerificaArchivoReporte(b, QStringLiteral("FC-A"));
    EXPECT_NE(ca, cb);
    EXPECT_EQ(Contenido(ca), "de a");
    EXPECT_EQ(Contenido(cb), "de b");
}

TEST_F(ArchivoReporte_, CopiaGuardadaCuandoFaltaElFormulario) {
    const QString fuente = Formulario(QStringLiteral("FC-A.rpt"));
    const QString copia = VerificaArchivoReporte(QString(), QStringLiteral("FC-A"));
    ASSERT_TRUE(QFile::remove(fuente));
    // The configured file and the default form are both missing: the warning (naming where the
    // program's forms are looked for), then the copy kept.
    EXPECT_EQ(VerificaArchivoReporte(QStringLiteral("/no/existe.rpt"), QStringLiteral("FC-A")), copia);
    EXPECT_EQ(Textos(), QStringList{Aviso(QStringLiteral("/no/existe.rpt"), QStringLiteral("FC-A"), programa + QStringLiteral("/reportes"))});
    EXPECT_EQ(Contenido(copia), "FC-A.rpt");
}

// A form gone from its folder prints from its copy only while the copy is what the form held when
// it was last read (its digest, kept beside it, says so); the key's default form among the
// program's own forms is found ignoring letter case, its copy too.
TEST_F(ArchivoReporte_, SinElFormularioSoloLaCopiaVerificada) {
    const QString propios = programa + QStringLiteral("/reportes");
    const QString fuente = Escribe(propios + QStringLiteral("/NP.RPT"), "NP.RPT");
    const QString copia = VerificaArchivoReporte(QString(), QStringLiteral("NP"));
    ASSERT_TRUE(copia.startsWith(Cache())) << copia.toStdString();
    EXPECT_EQ(QFileInfo(copia).fileName(), "NP.RPT");
    EXPECT_EQ(Contenido(copia), "NP.RPT");
    ASSERT_TRUE(QFile::rename(fuente, fuente + QStringLiteral(".aparte")));
    {
        const SinAvisoDeFormularioFaltante sinAviso;
        EXPECT_EQ(VerificaArchivoReporte(QString(), QStringLiteral("NP")), copia);
    }
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Contenido(copia), "NP.RPT");

    struct Caso {
        const char* regla;
        std::function<bool()> cambio;  // done to the copy, or its digest, while the form is away
    };
    const Caso casos[] = {
        {"copia cambiada", [&] { Escribe(copia, "PAGUE 99"); return true; }},
        {"copia cambiada y su huella con ella",
         [&] {
             Escribe(copia, "PAGUE 99");
             Escribe(copia + QStringLiteral(".sha256"), "0000");
             return true;
         }},
        {"huella quitada", [&] { return QFile::remove(copia + QStringLiteral(".sha256")); }},
        {"huella cambiada por un enlace",
         [&] {
             const QString otra = Escribe(carpeta.path() + QStringLiteral("/huella"),
                                          QCryptographicHash::hash("PAGUE 99", QCryptographicHash::Sha256).toHex());
             Escribe(copia, "PAGUE 99");
             return QFile::remove(copia + QStringLiteral(".sha256")) && QFile::link(otra, copia + QStringLiteral(".sha256"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regla);
        // Printed with the form there: the copy and its digest are the form's again.
        ASSERT_TRUE(QFile::rename(fuente + QStringLiteral(".aparte"), fuente));
        ASSERT_EQ(VerificaArchivoReporte(QString(), QStringLiteral("NP")), copia);
        ASSERT_TRUE(QFile::rename(fuente, fuente + QStringLiteral(".aparte")));
        ASSERT_TRUE(c.cambio());
        const SinAvisoDeFormularioFaltante sinAviso;
        const QString r = VerificaArchivoReporte(QString(), QStringLiteral("NP"));
        EXPECT_NE(r, copia);
        EXPECT_FALSE(QFileInfo::exists(r)) << r.toStdString();
    }
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(ArchivoReporte_, NombresQueNoSeGuardanEnLaCache) {
    // ".." in a name never reaches the cache folder's name.
    const QString puntos = Formulario(QStringLiteral("FC..rpt"));
    EXPECT_EQ(VerificaArchivoReporte(puntos, QStringLiteral("FC-A")), puntos);
    EXPECT_TRUE(Textos().isEmpty());
}

// A key with no form of its own: the missing form's message names each form the search looked
// for, in its order, where a file named by itself is only that file.
TEST_F(ArchivoReporte_, FormulariosBuscadosParaLaClave) {
    TipoDe(QStringLiteral("FCC"), QStringLiteral("Compras"));
    const QString p = programa + QLatin1Char('/');
    const QString r = programa + QStringLiteral("/reportes/");
    struct Caso {
        const char* regla;
        QString archivo;
        bool conReportes;  // the program's forms folder exists
        QStringList buscados;
    };
    const std::vector<Caso> casos = {
        {"familia de dos letras", r + "PR-X.rpt", true, {p + "PR-X.rpt", p + "PR.RPT", r + "PR-X.rpt", r + "PR.RPT"}},
        {"el de la clave en la carpeta del programa", p + "PR-X.rpt", true, {p + "PR-X.rpt", p + "PR.RPT", r + "PR-X.rpt", r + "PR.RPT"}},
        {"familia de tres letras", r + "NCC-B.rpt", true, {p + "NCC-B.rpt", p + "NCC.RPT", r + "NCC-B.rpt", r + "NCC.RPT"}},
        {"tipo de compras", r + "FCC-A.rpt", true,
         {p + "FCC-A.rpt", p + "FCC.RPT", p + "CpteCompras.RPT", r + "FCC-A.rpt", r + "FCC.RPT", r + "CpteCompras.RPT"}},
        {"clave sin familia", r + "STK5.rpt", true, {p + "STK5.rpt", r + "STK5.rpt"}},
        {"sin carpeta de formularios", r + "PR-X.rpt", false, {p + "PR-X.rpt", p + "PR.RPT"}},
        {"otro archivo", carpeta.path() + "/otra/PR-X.rpt", true, {carpeta.path() + "/otra/PR-X.rpt"}},
        {"otro nombre", r + "PR-X.pdf", true, {r + "PR-X.pdf"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regla);
        QDir(r).removeRecursively();
        if (c.conReportes) QDir().mkpath(r);
        EXPECT_EQ(FormulariosBuscados(c.archivo), c.buscados);
        // What the key's choice gives for it is that default form, found nowhere.
        if (c.archivo == r + QFileInfo(c.archivo).fileName() && c.archivo.endsWith(".rpt")) {
            const SinAvisoDeFormularioFaltante sinAviso;
            EXPECT_EQ(VerificaArchivoReporte(QString(), QFileInfo(c.archivo).completeBaseName()), c.archivo);
        }
    }
    EXPECT_TRUE(Textos().isEmpty());
}

// ---- NombreReporte

class NombreReporte_ : public ArchivoReporte_ {
protected:
    QStringList Origenes(const ArchivosReporte& a) {
        QStringList r;
        for (const QString& x : a) r << Contenido(x);
        return r;
    }
};

TEST_F(NombreReporte_, FilasDeLaTabla) {
    for (const char* f : {"puesto.rpt", "p3.rpt", "g1.rpt", "g3.rpt", "FC-A.rpt", "FC-E.rpt", "o1.rpt", "o2.rpt", "LiqOpg.rpt",
                          "e1.rpt"})
        Formulario(QString::fromLatin1(f));
    struct Caso {
        const char* regla;
        std::function<void()> filas;
        QString tc;
        QString sinPuesto;
        QString resultado;
        QStringList archivos;
    };
    const auto borra = [this] { Ejecuta(QStringLiteral("DELETE FROM TA_REPORTES")); };
    const std::vector<Caso> casos = {
        {"fila del puesto antes que la general",
         [&] {
             FilaReporte(QStringLiteral("CAJA01|vendedor1|FC-A"), QStringLiteral("puesto.rpt"), QString(), QStringLiteral("p3.rpt"), QString());
             FilaReporte(QStringLiteral("FC-A"), QStringLiteral("g1.rpt"));
         },
         "FC-A", "", "puesto.rpt", {"puesto.rpt", "FC-A.rpt", "p3.rpt", "FC-A.rpt"}},
        {"fila general: la columna vacia repite la anterior",
         [&] { FilaReporte(QStringLiteral("FC-A"), QStringLiteral("g1.rpt"), QString(), QStringLiteral("g3.rpt"), std::nullopt); },
         "FC-A", "", "g1.rpt", {"g1.rpt", "g1.rpt", "g3.rpt", "g3.rpt"}},
        {"sin puesto: la fila general como la del puesto",
         [&] { FilaReporte(QStringLiteral("FC-A"), QStringLiteral("g1.rpt"), QString(), QStringLiteral("g3.rpt"), QString()); },
         "FC-A", "CAJA01|VENDEDOR1", "g1.rpt", {"g1.rpt", "FC-A.rpt", "g3.rpt", "FC-A.rpt"}},
        {"LiqOpg toma la fila OPG-X",
         [&] { FilaReporte(QStringLiteral("OPG-X"), QStringLiteral("o1.rpt"), QStringLiteral("o2.rpt"), QStringLiteral("o1.rpt"),
                           QStringLiteral("o2.rpt")); },
         "liqopg", "", "o1.rpt", {"o1.rpt", "o2.rpt", "o1.rpt", "o2.rpt"}},
        {"LiqOpg sin filas: su formulario", [] {}, "LiqOpg", "", "LiqOpg.rpt", {"LiqOpg.rpt", "LiqOpg.rpt", "LiqOpg.rpt", "LiqOpg.rpt"}},
        {"EEFC-E usa la clave FC-E", [&] { FilaReporte(QStringLiteral("FC-E"), QStringLiteral("e1.rpt")); }, "EEFC-E", "", "e1.rpt",
         {"e1.rpt", "e1.rpt", "e1.rpt", "e1.rpt"}},
        {"sin filas: el formulario de la clave", [] {}, "FC-A", "", "FC-A.rpt", {"FC-A.rpt", "FC-A.rpt", "FC-A.rpt", "FC-A.rpt"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regla);
        borra();
        c.filas();
        ArchivosReporte archivos;
        EXPECT_EQ(Contenido(NombreReporte(c.tc, c.sinPuesto, &archivos)), c.resultado);
        EXPECT_EQ(Origenes(archivos), c.archivos);
        EXPECT_EQ(Contenido(NombreReporte(c.tc, c.sinPuesto)), c.resultado);
    }
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(NombreReporte_, RemitoDeLaUnidadDeNegocio) {
    const QString unidad = carpeta.path() + QStringLiteral("/unidad");
    const QString efactura = carpeta.path() + QStringLiteral("/efactura");
    const QString formaUnidad = Escribe(unidad + QStringLiteral("/RM-R.rpt"), "unidad RM-R");
    Escribe(efactura + QStringLiteral("/RM-R.rpt"), "efactura RM-R");
    Formulario(QStringLiteral("RM-R.rpt"));
    const QString id = QStringLiteral("000100000789R");
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, UNEGOCIO) VALUES ('RM', %1, 0, '   1')").arg(T(id)));
    Ejecuta(QStringLiteral("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, PDV, RUTA_REPORTE) VALUES ('   1', '0001', %1)").arg(T(unidad)));
    Ajuste(QStringLiteral("RUTA_FORMULARIOS_EFACTURA"), efactura);
    ArchivosReporte archivos;
    // The unit's form: the four copies, the result stays the table's choice.
    EXPECT_EQ(Contenido(NombreReporte(QStringLiteral("RM-R"), QString(), &archivos, id)), "RM-R.rpt");
    EXPECT_EQ(archivos[0], formaUnidad);
    EXPECT_EQ(archivos[3], formaUnidad);
    // No unit folder: the electronic forms' folder, result and copies alike.
    Ejecuta(QStringLiteral("UPDATE V_TA_UNIDADNEGOCIO SET RUTA_REPORTE = NULL"));
    const QString r = NombreReporte(QStringLiteral("RM-R"), QString(), &archivos, id);
    EXPECT_EQ(r, efactura + QStringLiteral("/RM-R.rpt"));
    EXPECT_EQ(archivos[1], r);
}

TEST_F(NombreReporte_, FormularioElectronicoSegunLaFecha) {
    const QString efactura = carpeta.path() + QStringLiteral("/efactura");
    Escribe(efactura + QStringLiteral("/eFC-A.RPT"), "con QR");
    Escribe(efactura + QStringLiteral("/eFC-A_SINQR.RPT"), "sin QR");
    Formulario(QStringLiteral("FC-A.rpt"));
    Ajuste(QStringLiteral("RUTA_FORMULARIOS_EFACTURA"), efactura);
    const QString id = QStringLiteral("000100001234A");
    struct Caso {
        const char* fecha;
        const char* forma;
    };
    for (const Caso& c : {Caso{"20210228", "sin QR"}, Caso{"20210301", "con QR"}, Caso{"20261214", "con QR"}}) {
        SCOPED_TRACE(c.fecha);
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE_ELECTRONICOS"));
        Electronico(QStringLiteral("FC"), id, QString::fromLatin1(c.fecha));
        ArchivosReporte archivos;
        EXPECT_EQ(Contenido(NombreReporte(QStringLiteral("FC-A"), QString(), &archivos, id)), c.forma);
        EXPECT_EQ(Contenido(archivos[2]), c.forma);
    }
    // A point of sale whose unit issues electronic documents from its own folder.
    const QString propia = carpeta.path() + QStringLiteral("/propia");
    Escribe(propia + QStringLiteral("/eFC-A.RPT"), "de la unidad");
    Ejecuta(QStringLiteral("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, PDV, USAEFC, RUTA_REPORTE) VALUES ('   1', '0001', '1', %1)")
                .arg(T(propia)));
    EXPECT_EQ(Contenido(NombreReporte(QStringLiteral("FC-A"), QString(), nullptr, id)), "de la unidad");
    // Not electronic: the table's choice.
    Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE_ELECTRONICOS"));
    EXPECT_EQ(Contenido(NombreReporte(QStringLiteral("FC-A"), QString(), nullptr, id)), "FC-A.rpt");
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
}

}  // namespace
}  // namespace prueba_salida
