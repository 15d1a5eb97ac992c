// A saved master row replayed on the points of sale and the group database: embedded target
// files made here, or throw-away databases of the PostgreSQL server.
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <thread>

#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/ClaveUsuario.h"
#include "access/Configuracion.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/PlantillaPostgres.h"
#include "platform/utilidades/ArchivoIni.h"
#include "platform/utilidades/Utilidades.h"
#include "sesion/Inicio.h"
#include "platform/utilidades/Identidad.h"
#include "sync/ModGruposEmp.h"

namespace {

class Replicacion : public BaseDePrueba {
protected:
    // A batch the fixture wrote by hand, on a clerk's server named as the clerk's own user's (a
    // clerk's desk takes no batch of another user's change: tests/access).
    void DelUsuario(const QString& lote) {
        if (ComoCajero()) Ejecuta(QStringLiteral("INSERT INTO ZQ_REPLICA_AUTORES (LOTE, USUARIO) VALUES ('%1', 'DEMO')").arg(lote));
    }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        identidad::FijaCarpetaDatos(carpeta.path());
        LimpiaSentencias();
    }
    void TearDown() override {
        LiberaConexionesGrupo();
        for (auto& c : conexiones) c->Close();
        conexiones.clear();
        for (const QString& b : basesPg) {
            try {
                BorraBasePostgres(ServidorPostgres(), b);
            } catch (const ExcepcionBD& e) {
                ADD_FAILURE() << e.error.Description.toStdString();
            }
        }
        identidad::FijaCarpetaDatos(QString());
        BaseDePrueba::TearDown();
    }

    struct Destino {
        QString servidor;   // as V_TA_TPV names it
        QString base;
        Conexion* conexion = nullptr;
    };

    // A new target database with the schema, on the engine the test runs on.
    Destino NuevoDestino(const QString& nombre) {
        Destino d = DestinoSinCrear(nombre);
        CreaDestino(d);
        return d;
    }
    // A target named before its database exists: nobody answers there until CreaDestino.
    Destino DestinoSinCrear(const QString& nombre) {
        Destino d;
        if (EnPostgres()) {
            d.base = QStringLiteral("zq_") + nombre.toLower() + QStringLiteral("_") + basePostgres.mid(3, 8);
            d.servidor = NombreServidorPostgres();
            // The desk logs into each database with that database's stored login.
            ArchivoIni::GrabaValorIni(ArchivoBasesServidor(), SeccionServidorBase(d.servidor, d.base), QStringLiteral("LoginBase"), QStringLiteral("DEMO"));
        } else {
            // A folder of its own, which the desk does not make: a missing file is not made either.
            d.base = carpeta.filePath(nombre + QLatin1Char('/') + nombre + QStringLiteral(".sqlite"));
            d.servidor = QStringLiteral("local");
        }
        // A password of its own, kept for this server and database only.
        ArchivoIni::GrabaValorIni(ArchivoBasesServidor(), SeccionServidorBase(d.servidor, d.base), QStringLiteral("ClaveBase"),
                                  Utilidades::CifraClave(QStringLiteral("clave-") + nombre));
        return d;
    }
    void CreaDestino(Destino& d) {
        ParametrosConexion p;
        if (EnPostgres()) {
            p = ServidorPostgres();
            CopiaBasePostgres(p, PlantillaPostgres(p, false), d.base);
            basesPg << d.base;
            p.base = d.base;
            p.usuario = QStringLiteral("DEMO");
        } else {
            CreaBaseEmbebida(d.base, false);
            p.base = d.base;
        }
        conexiones.push_back(std::make_unique<Conexion>());
        conexiones.back()->Open(p);
        d.conexion = conexiones.back().get();
    }
    // A target nobody answers at.
    Destino Inalcanzable() {
        if (EnPostgres()) return {NombreServidorPostgres(), QStringLiteral("zq_no_existe_") + basePostgres.mid(3, 8), nullptr};
        return {QStringLiteral("local"), carpeta.filePath(QStringLiteral("falta/no-existe.sqlite")), nullptr};
    }

    void AgregaTpv(const char* codigo, const char* descripcion, const Destino& d, const QString& extra = QString(),
                   const QString& valoresExtra = QString()) {
        Ejecuta(QStringLiteral("INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, SERVER, DBNAME, USUARIO%1) VALUES ('%2', '%3', %4, %5, 'cajero'%6)")
                    .arg(extra, QString::fromLatin1(codigo), QString::fromLatin1(descripcion), db->SQLValue(d.servidor),
                         db->SQLValue(d.base), valoresExtra));
    }

    void Fija(const char* clave, const QString& valor, const QString& aux = QString()) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QString::fromLatin1(clave)));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', %2, %3)")
                    .arg(QString::fromLatin1(clave), db->SQLValue(valor), db->SQLValue(aux)));
        CfgCacheElimina(QString(), QStringLiteral("DATOS"));
    }
    void GrupoEn(const Destino& d, const QString& tablas, const QString& tipos = QStringLiteral("111")) {
        Fija("GRP_Deshabilitado", QStringLiteral("0"));
        Fija("GRP_Tablas", QString(), tablas);
        Fija("GRP_Tipos", tipos);
        Fija("GRP_Server", d.servidor);
        Fija("GRP_Base", d.base);
        Fija("GRP_User", QStringLiteral("grupo"));
    }

    static void EnDestino(const Destino& d, const QString& sql) {
        try {
            d.conexion->Execute(sql);
        } catch (const ExcepcionBD& e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.error.Description.toStdString();
        }
    }
    static QVariant ValorEn(const Destino& d, const QString& sql) {
        Recordset rs = d.conexion->Execute(sql);
        return rs.Eof() ? QVariant(QStringLiteral("<sin fila>")) : NormalizaValorLeido(rs.Campo(0));
    }
    static int Cuenta(const Destino& d, const QString& tabla, const QString& donde = QString()) {
        return ValorEn(d, QStringLiteral("SELECT COUNT(*) FROM ") + tabla + donde).toInt();
    }

    static void Articulo(Conexion& c, const char* codigo, const QString& descripcion, const QString& resto = QString(),
                         const QString& valores = QString()) {
        c.Execute(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION%1) VALUES ('%2', %3%4)")
                      .arg(resto, QString::fromLatin1(codigo).replace(QLatin1Char('\''), QStringLiteral("''")), SQLTexto(descripcion), valores));
    }
    static QString SQLTexto(const QString& t) { return QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

    void Replica(const char* tabla, int operacion, const QString& v1, const QString& condicion = QString(),
                 const QString& v2 = QString()) {
        QString t = QString::fromLatin1(tabla);
        ActualizaGEmpresas(t, operacion, v1, v2, QString(), QString(), QString(), QString(), condicion, QString(), false);
    }

    QStringList Escrituras(const QString& tabla) const {
        QStringList r;
        for (const QString& s : Construidas()) {
            // Writes of that table (the replication's own records name it as a value).
            const QString t = s.trimmed();
            for (const QString& inicio : {QStringLiteral("INSERT INTO "), QStringLiteral("UPDATE "), QStringLiteral("DELETE FROM ")})
                if (t.startsWith(inicio + tabla, Qt::CaseInsensitive)) r << t;
        }
        return r;
    }

    // A server session, by its process, gone (its locks with it), as `c` sees it.
    static void EsperaFinDeSesion(Conexion& c, const QString& pid) {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ") + pid;
        for (int i = 0; i < 600 && Recordset(c.Execute(sql)).Campo(0).toInt() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(Recordset(c.Execute(sql)).Campo(0).toInt(), 0) << "la sesión " << pid.toStdString() << " sigue abierta";
    }
    static QString Proceso(Conexion& c) { return Recordset(c.Execute(QStringLiteral("SELECT pg_backend_pid()"))).Campo(0).toString(); }
    // A desk user's own login of the company.
    ParametrosConexion LoginDe(const QString& usuario, const QString& clave) const {
        ParametrosConexion p = ServidorPostgres();
        p.base = basePostgres;
        p.usuario = RolDeUsuario(basePostgres, usuario);
        p.clave = ClaveRolDeUsuario(clave);
        return p;
    }
    // The desk started again on its own user's login (a new session of the company, the targets'
    // connections made again), once its former session is gone; on a clerk's server.
    void ReabreComo(const QString& usuario, const QString& clave) {
        LiberaConexionesGrupo();
        const QString pid = Proceso(db->gCnn());
        db->gCnn().Close();
        ASSERT_NO_FATAL_FAILURE(EsperaFinDeSesion(ConexionFixture(), pid));
        db->gUsuario = usuario;
        db->gUserPassWord = clave;
        gUsuarioLogeado = usuario;
        db->OpenServerADODB(false, 3, QString(), false, true);
        ASSERT_TRUE(db->gOpenFlag);
    }
    // On a clerk's server: SUPERVISOR with a login of its own, in the supervisors' group.
    static constexpr const char* kClaveSupervisor = "Jefe-9";
    void CreaSupervisor() {
        ASSERT_NO_THROW(CreaRolUsuario(ServidorPostgres(), basePostgres, QStringLiteral("SUPERVISOR"),
                                       QString::fromLatin1(kClaveSupervisor), GrupoEscritorio::Supervisores));
    }
    // Batches a desk of SUPERVISOR recorded for point of sale 1 and left: its session gone.
    void LotesQueDejaElSupervisor(const QStringList& registros) {
        Conexion s;
        s.Open(LoginDe(QStringLiteral("SUPERVISOR"), QString::fromLatin1(kClaveSupervisor)));
        for (const QString& r : registros) s.Execute(r);
        const QString pid = Proceso(s);
        s.Close();
        ASSERT_NO_FATAL_FAILURE(EsperaFinDeSesion(ConexionFixture(), pid));
    }
    static QString RegistroDeArticulo(const QString& lote, int operacion, const QString& articulo) {
        return QStringLiteral("SELECT zq_registra_replica('%1', '   1', 'V_MA_ARTICULOS', %2, '[{\"IDARTICULO\":\"%3\"}]')")
            .arg(lote)
            .arg(operacion)
            .arg(articulo);
    }
    QString DescripcionEn(const Destino& d, const char* articulo) {
        return ValorEn(d, QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = '%1'").arg(QString::fromLatin1(articulo)))
            .toString()
            .trimmed();
    }

    std::vector<std::unique_ptr<Conexion>> conexiones;
    QStringList basesPg;
};

TEST_F(Replicacion, AltaCambioYBajaEnUnPuntoDeVenta) {
    Destino tpv = NuevoDestino(QStringLiteral("tpv1"));
    AgregaTpv("   1", "CAJA NORTE", tpv);
    Articulo(db->gCnn(), "A1", QStringLiteral("Yerba"), QStringLiteral(", PRECIO"), QStringLiteral(", 10.5"));

    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'A1'"));
    EXPECT_EQ(ValorEn(tpv, QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'")).toString(), "Yerba");
    EXPECT_DOUBLE_EQ(ValorEn(tpv, QStringLiteral("SELECT PRECIO FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'")).toDouble(), 10.5);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();

    // A change of letter case is a change; only the differing column is written.
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'YERBA' WHERE IDARTICULO = 'A1'"));
    LimpiaSentencias();
    Replica("V_MA_ARTICULOS", 1, QStringLiteral("'A1'"));
    EXPECT_EQ(ValorEn(tpv, QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'")).toString(), "YERBA");
    const QStringList escritas = Escrituras(QStringLiteral("V_MA_ARTICULOS"));
    ASSERT_EQ(escritas.size(), 1) << escritas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(escritas[0].startsWith(QLatin1String("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'YERBA' WHERE IDARTICULO = 'A1'"),
                                       Qt::CaseInsensitive))
        << escritas[0].toStdString();

    // Equal rows: no statement.
    LimpiaSentencias();
    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'A1'"));
    EXPECT_TRUE(Escrituras(QStringLiteral("V_MA_ARTICULOS")).isEmpty());

    Ejecuta(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = 'A1'"));
    Replica("V_MA_ARTICULOS", 3, QStringLiteral("'A1'"));
    EXPECT_EQ(Cuenta(tpv, QStringLiteral("V_MA_ARTICULOS")), 0);

    // Any other operation sends nothing.
    Articulo(db->gCnn(), "A2", QStringLiteral("Mate"));
    LimpiaSentencias();
    for (int op : {0, 4}) Replica("V_MA_ARTICULOS", op, QStringLiteral("'A2'"));
    EXPECT_TRUE(Escrituras(QStringLiteral("V_MA_ARTICULOS")).isEmpty());
    EXPECT_EQ(Cuenta(tpv, QStringLiteral("V_MA_ARTICULOS")), 0);
}

TEST_F(Replicacion, LosValoresLleganIgualesAlDestino) {
    Destino tpv = NuevoDestino(QStringLiteral("tpv1"));
    AgregaTpv("   1", "CAJA NORTE", tpv);
    Articulo(db->gCnn(), "B'1", QStringLiteral("D'Angelo \"fino\""),
             QStringLiteral(", DESCRIPABREV, CODIGOBARRA, COSTO, TASAIVA, EXENTO, PESABLE, FHALTA, OBSERVACIONES"),
             QStringLiteral(", 'null', NULL, 1234.5678, 10.5, 1, 0, '2026-03-04 05:06:07', 'nota'"));
    Replica("V_MA_ARTICULOS", 1, QStringLiteral("'B''1'"));
    ASSERT_EQ(Cuenta(tpv, QStringLiteral("V_MA_ARTICULOS")), 1) << guion->textos().join(QLatin1Char('|')).toStdString();
    auto campo = [&](const char* c) {
        return ValorEn(tpv, QStringLiteral("SELECT %1 FROM V_MA_ARTICULOS WHERE IDARTICULO = 'B''1'").arg(QString::fromLatin1(c)));
    };
    EXPECT_EQ(campo("DESCRIPCION").toString(), QStringLiteral("D'Angelo \"fino\""));
    EXPECT_EQ(campo("DESCRIPABREV").toString(), QStringLiteral("null"));   // a text "null" is text
    EXPECT_TRUE(campo("CODIGOBARRA").isNull());
    EXPECT_DOUBLE_EQ(campo("COSTO").toDouble(), 1234.5678);
    EXPECT_DOUBLE_EQ(campo("TASAIVA").toDouble(), 10.5);
    EXPECT_EQ(campo("EXENTO").toInt(), 1);
    EXPECT_EQ(campo("PESABLE").toInt(), 0);
    EXPECT_EQ(campo("FHALTA").toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    EXPECT_TRUE(campo("OBSERVACIONES").isNull());   // left out of the copy

    // An update carries NULL as NULL and values with apostrophes whole.
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'O''Higgins', COSTO = NULL, TASAIVA = 21, EXENTO = 0, "
                           "FHALTA = '2027-01-02 03:04:05' WHERE IDARTICULO = 'B''1'"));
    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'B''1'"));
    EXPECT_EQ(campo("DESCRIPCION").toString(), QStringLiteral("O'Higgins"));
    EXPECT_TRUE(campo("COSTO").isNull());
    EXPECT_DOUBLE_EQ(campo("TASAIVA").toDouble(), 21);
    EXPECT_EQ(campo("EXENTO").toInt(), 0);
    EXPECT_EQ(campo("FHALTA").toDateTime(), QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5)));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(Replicacion, CadaFilaDeLaCondicionSeCopia) {
    Destino grupo = NuevoDestino(QStringLiteral("grupo"));
    GrupoEn(grupo, QStringLiteral("|V_MA_PRECIOS|"));
    for (const char* art : {"X1", "X2", "X3"})
        Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO) VALUES ('%1', '   3', 'V', 7)")
                    .arg(QString::fromLatin1(art)));
    Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO) VALUES ('X1', '   4', 'V', 9)"));
    // The target already has one of them with another price.
    EnDestino(grupo, QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO) VALUES ('X2', '   3', 'V', 1)"));
    Replica("V_MA_PRECIOS", 2, QString(), QStringLiteral("IDLISTA = '   3'"));
    EXPECT_EQ(Cuenta(grupo, QStringLiteral("V_MA_PRECIOS")), 3);
    EXPECT_DOUBLE_EQ(ValorEn(grupo, QStringLiteral("SELECT PRECIO FROM V_MA_PRECIOS WHERE IDARTICULO = 'X2'")).toDouble(), 7);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();

    // GRP_Tipos "101": inserts and deletions, no updates.
    GrupoEn(grupo, QStringLiteral("|V_MA_PRECIOS|"), QStringLiteral("101"));
    Ejecuta(QStringLiteral("UPDATE V_MA_PRECIOS SET PRECIO = 8 WHERE IDARTICULO = 'X3'"));
    Replica("V_MA_PRECIOS", 2, QStringLiteral("'   3'"), QStringLiteral("IDARTICULO = 'X3'"));
    EXPECT_DOUBLE_EQ(ValorEn(grupo, QStringLiteral("SELECT PRECIO FROM V_MA_PRECIOS WHERE IDARTICULO = 'X3'")).toDouble(), 7);
    // A removal by a condition is read before the rows go and recorded once they are gone (a
    // removal's own transaction records it after its rows); a removal of rows the company still
    // has is not replicated.
    Replica("V_MA_PRECIOS", 3, QStringLiteral("'   3'"), QStringLiteral("IDARTICULO = 'X3'"));
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No se replicó la baja de V_MA_PRECIOS: la fila todavía está en la base de la empresa.")});
    EXPECT_EQ(Cuenta(grupo, QStringLiteral("V_MA_PRECIOS"), QStringLiteral(" WHERE IDARTICULO = 'X3'")), 1);
    QString tabla = QStringLiteral("V_MA_PRECIOS");
    const ReplicacionPreparada baja =
        PreparaReplicacion(tabla, 3, {QStringLiteral("'   3'"), QString(), QString(), QString(), QString(), QString()},
                           QStringLiteral("IDARTICULO = 'X3'"));
    ASSERT_TRUE(baja.valida);
    ASSERT_EQ(baja.sentencias.size(), 1);
    // The price removed by a user who may remove it.
    Ejecuta(QStringLiteral("DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = 'X3'"));
    bool fallo = false;
    long long nativo = 0;
    QString error;
    GActualizarDatoScript(baja.sentencias, fallo, nativo, false, false, nullptr, &error);
    ASSERT_FALSE(fallo) << error.toStdString();
    EnviaReplicacion(baja);
    EXPECT_EQ(Cuenta(grupo, QStringLiteral("V_MA_PRECIOS"), QStringLiteral(" WHERE IDARTICULO = 'X3'")), 0);
    EXPECT_EQ(Cuenta(grupo, QStringLiteral("V_MA_PRECIOS")), 2);
    EXPECT_EQ(guion->textos().size(), 1) << guion->textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(Replicacion, FamiliasYExcepcionesDeCadaPuntoDeVenta) {
    Destino a = NuevoDestino(QStringLiteral("tpva"));
    Destino b = NuevoDestino(QStringLiteral("tpvb"));
    Destino baja = NuevoDestino(QStringLiteral("tpvbaja"));
    Destino web = NuevoDestino(QStringLiteral("tpvweb"));
    AgregaTpv("   1", "CAJA A", a);
    AgregaTpv("   2", "CAJA B", b, QStringLiteral(", OL_EXCEPTOPRECIOS, OL_EXCEPTOTABLAS"), QStringLiteral(", 1, 1"));
    AgregaTpv("   3", "CAJA BAJA", baja, QStringLiteral(", BAJA"), QStringLiteral(", 1"));
    AgregaTpv("   4", "CAJA WEB", web, QStringLiteral(", INTERNET"), QStringLiteral(", 1"));
    Articulo(db->gCnn(), "F1", QStringLiteral("Fideos"));
    Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO) VALUES ('F1', '   1', 'V', 5)"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'PRUEBA_REPLICA', 'x')"));
    Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO) VALUES ('ANA', 'CAJEROS')"));

    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'F1'"));
    Replica("V_MA_PRECIOS", 2, QStringLiteral("'   1'"), QString(), QStringLiteral("'V'"));
    Replica("@admin_TA_CONFIGURACION", 2, QStringLiteral("'PRUEBA_REPLICA'"));
    Replica("TA_USUARIOS", 2, QStringLiteral("'ANA'"), QString(), QStringLiteral("'CAJEROS'"));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();

    const QString donde = QStringLiteral(" WHERE CLAVE = 'PRUEBA_REPLICA'");
    EXPECT_EQ(Cuenta(a, QStringLiteral("V_MA_ARTICULOS")), 1);
    EXPECT_EQ(Cuenta(a, QStringLiteral("V_MA_PRECIOS")), 1);
    EXPECT_EQ(Cuenta(a, QStringLiteral("TA_CONFIGURACION"), donde), 1);
    EXPECT_EQ(Cuenta(a, QStringLiteral("TA_USUARIOS"), QStringLiteral(" WHERE NOMBRE = 'ANA'")), 1);
    // Its flags withhold prices and code tables, never the settings.
    EXPECT_EQ(Cuenta(b, QStringLiteral("V_MA_ARTICULOS")), 1);
    EXPECT_EQ(Cuenta(b, QStringLiteral("V_MA_PRECIOS")), 0);
    EXPECT_EQ(Cuenta(b, QStringLiteral("TA_CONFIGURACION"), donde), 1);
    EXPECT_EQ(Cuenta(b, QStringLiteral("TA_USUARIOS"), QStringLiteral(" WHERE NOMBRE = 'ANA'")), 0);
    for (const Destino* d : {&baja, &web}) {
        EXPECT_EQ(Cuenta(*d, QStringLiteral("V_MA_ARTICULOS")), 0);
        EXPECT_EQ(Cuenta(*d, QStringLiteral("TA_CONFIGURACION"), donde), 0);
    }

    // A table of no family reaches no point of sale (and no group without the settings).
    Ejecuta(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO) VALUES ('FA', '   1')"));
    LimpiaSentencias();
    Replica("V_MA_PRECIOSHIS", 2, QStringLiteral("'F1'"));
    EXPECT_TRUE(Escrituras(QStringLiteral("V_MA_PRECIOSHIS")).isEmpty());
}

TEST_F(Replicacion, PuntoDeVentaInalcanzableYElSiguienteServido) {
    const Destino ausente = Inalcanzable();
    Destino b = NuevoDestino(QStringLiteral("tpvb"));
    AgregaTpv("   1", "CAJA PERDIDA", ausente, QStringLiteral(", CONECTADO"), QStringLiteral(", 1"));
    AgregaTpv("   2", "CAJA SUR", b);
    Articulo(db->gCnn(), "C1", QStringLiteral("Cafe"));
    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'C1'"));
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No se pudo conectar al Punto de ventas CAJA PERDIDA")});
    EXPECT_EQ(Cuenta(b, QStringLiteral("V_MA_ARTICULOS")), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONECTADO FROM V_TA_TPV WHERE CODIGO = '   1'")).toInt(), 0);
    // The server's own time.
    EXPECT_TRUE(NormalizaValorLeido(Valor(QStringLiteral("SELECT ULTIMA_DETECCION FROM V_TA_TPV WHERE CODIGO = '   1'"))).toDateTime().isValid());
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONECTADO FROM V_TA_TPV WHERE CODIGO = '   2'")).toInt(), 1);

    // The marks are written only when they change; the reached one keeps its connection.
    LimpiaSentencias();
    Articulo(db->gCnn(), "C2", QStringLiteral("Te"));
    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'C2'"));
    for (const QString& s : Construidas()) EXPECT_FALSE(s.contains(QLatin1String("UPDATE V_TA_TPV"))) << s.toStdString();
    EXPECT_EQ(Cuenta(b, QStringLiteral("V_MA_ARTICULOS")), 2);
}

TEST_F(Replicacion, SentenciaRechazadaSeInformaYSigue) {
    Destino a = NuevoDestino(QStringLiteral("tpva"));
    Destino b = NuevoDestino(QStringLiteral("tpvb"));
    AgregaTpv("   1", "CAJA A", a);
    AgregaTpv("   2", "CAJA B", b);
    // The first point of sale's column is too narrow for the new text.
    Articulo(db->gCnn(), "R1", QStringLiteral("corto"));
    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'R1'"));
    ASSERT_EQ(Cuenta(a, QStringLiteral("V_MA_ARTICULOS")), 1);
    if (EnPostgres()) {
        EnDestino(a, QStringLiteral("ALTER TABLE V_MA_ARTICULOS ADD CONSTRAINT CK_CORTO CHECK (LENGTH(DESCRIPCION) < 10)"));
    } else {
        EnDestino(a, QStringLiteral("DROP TABLE V_MA_ARTICULOS"));
        EnDestino(a, QStringLiteral("CREATE TABLE V_MA_ARTICULOS (IDARTICULO VARCHAR(25) NOT NULL, DESCRIPCION VARCHAR(150), "
                                    "CONSTRAINT CK_CORTO CHECK (LENGTH(DESCRIPCION) < 10))"));
        EnDestino(a, QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('R1', 'corto')"));
    }
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'bastante largo' WHERE IDARTICULO = 'R1'"));
    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'R1'"));

    const QStringList textos = guion->textos();
    ASSERT_EQ(textos.size(), 1) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("\r\nNo se pudo actualizar la base de datos ") + a.base + QStringLiteral(" Server: ")))
        << textos[0].toStdString();
    EXPECT_EQ(ValorEn(b, QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'R1'")).toString(),
              QStringLiteral("bastante largo"));
    // The error row names the statement and no login data.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toInt(), 1);
    const QString sql = Valor(QStringLiteral("SELECT SQL FROM AUX_ERR")).toString();
    EXPECT_TRUE(sql.startsWith(QLatin1String("UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'bastante largo'"), Qt::CaseInsensitive)) << sql.toStdString();
    EXPECT_TRUE(Valor(QStringLiteral("SELECT PROCESO FROM AUX_ERR")).toString().startsWith(QLatin1String("ZelquorMain/")));
    const QString clave = gDBGrupo().gUserPassWord;
    ASSERT_FALSE(clave.isEmpty());
    for (const char* c : {"PROCESO", "DESCRIPCION", "SQL"})
        EXPECT_FALSE(Valor(QStringLiteral("SELECT %1 FROM AUX_ERR").arg(QString::fromLatin1(c))).toString().contains(clave) && !EnPostgres())
            << c;
}

TEST_F(Replicacion, LlamadaSinClaveNiCondicionSeRechaza) {
    Destino a = NuevoDestino(QStringLiteral("tpva"));
    AgregaTpv("   1", "CAJA A", a);
    Articulo(db->gCnn(), "Z1", QStringLiteral("uno"));
    Articulo(db->gCnn(), "Z2", QStringLiteral("dos"));
    EnDestino(a, QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('Z9', 'queda')"));
    LimpiaSentencias();
    for (int op : {2, 3}) Replica("V_MA_ARTICULOS", op, QString(), QStringLiteral("  "));
    EXPECT_EQ(guion->textos().size(), 2);
    EXPECT_TRUE(Construidas().isEmpty()) << Construidas().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Cuenta(a, QStringLiteral("V_MA_ARTICULOS")), 1);
}

TEST_F(Replicacion, TablaFaltanteODesconocidaSeInformaYSigue) {
    Destino a = NuevoDestino(QStringLiteral("tpva"));
    Destino b = NuevoDestino(QStringLiteral("tpvb"));
    AgregaTpv("   1", "CAJA A", a);
    AgregaTpv("   2", "CAJA B", b);
    EnDestino(a, EnPostgres() ? QStringLiteral("DROP TABLE V_MA_ARTICULOS CASCADE") : QStringLiteral("DROP TABLE V_MA_ARTICULOS"));
    Articulo(db->gCnn(), "T1", QStringLiteral("Tornillo"));
    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'T1'"));
    EXPECT_EQ(guion->textos().size(), 1) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(guion->textos().value(0).startsWith(QLatin1String("Error en base de datos ")));
    EXPECT_EQ(Cuenta(b, QStringLiteral("V_MA_ARTICULOS")), 1);

    // A table the company database lacks: one message, nothing sent.
    Destino grupo = NuevoDestino(QStringLiteral("grupo"));
    GrupoEn(grupo, QStringLiteral("|MV_NO_EXISTE|"));
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    Replica("MV_NO_EXISTE", 2, QStringLiteral("'T1'"), QStringLiteral("ID = 1"));
    EXPECT_EQ(guion->textos().size(), 1) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(guion->textos().value(0).startsWith(QLatin1String("Error en base de datos ")));
}

TEST_F(Replicacion, VerificaCamposListaYTipos) {
    Destino a = NuevoDestino(QStringLiteral("tpva"));
    QString s = a.servidor, base = a.base, u;
    ASSERT_TRUE(ConectaServidorGrupo(s, base, u));
    EnDestino(a, QStringLiteral("CREATE TABLE MA_TIPOS (ID INTEGER, CODIGO VARCHAR(10), NOMBRE %1(20), ALTA %2, "
                                "CANTIDAD INTEGER, PESO FLOAT, IMPORTE DECIMAL(19,4), TASA DECIMAL(10,2), ACTIVO SMALLINT, "
                                "IMAGEN VARCHAR(10), OBSERVACIONES VARCHAR(10))")
                     .arg(EnPostgres() ? QStringLiteral("VARCHAR") : QStringLiteral("NVARCHAR"),
                          EnPostgres() ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME")));
    gDBGrupo().gCnn().EsquemaCambiado();
    QString tipos;
    const QString lista = VerificaCampos(QStringLiteral("MA_TIPOS"), gDBGrupo(), QStringLiteral("ID"), QStringLiteral("IMAGEN"),
                                         QStringLiteral("TRANSMISION"), QStringLiteral("RECEPCION"), false, tipos,
                                         QStringLiteral("OBSERVACIONES"));
    EXPECT_EQ(lista.toUpper(), QStringLiteral("CODIGO,NOMBRE,ALTA,CANTIDAD,PESO,IMPORTE,TASA,ACTIVO"));
    const QStringList t = tipos.split(QLatin1Char(','));
    ASSERT_EQ(t.size(), 8) << tipos.toStdString();
    EXPECT_TRUE(DB_Dll::ADOText(t[0].toInt()) && DB_Dll::ADOText(t[1].toInt())) << tipos.toStdString();
    EXPECT_EQ(t[2], "135");
    EXPECT_EQ(t[3], "3");
    EXPECT_EQ(t[4], "5");
    EXPECT_EQ(t[5], "6");
    EXPECT_EQ(t[6], "131");
    EXPECT_EQ(t[7], "11");
    QString conCorchetes;
    EXPECT_EQ(VerificaCampos(QStringLiteral("MA_TIPOS"), gDBGrupo(), QStringLiteral("ID"), QStringLiteral("CODIGO"),
                             QStringLiteral("NOMBRE"), QStringLiteral("ALTA"), true, conCorchetes, QStringLiteral("CANTIDAD"))
                  .toUpper()
                  .left(14),
              QStringLiteral("[PESO],[IMPORT"));
    QString ninguno;
    EXPECT_EQ(VerificaCampos(QStringLiteral("NO_EXISTE"), gDBGrupo(), QString(), QString(), QString(), QString(), false, ninguno,
                             QString()),
              QString());
    EXPECT_EQ(ninguno, QString());
}

// A point of sale down when articles change: each change shows the box and is recorded for it
// (key values, no SQL); once it answers, the start-up or the next replication to it sends every
// recorded change, in order, once.
TEST_F(Replicacion, PuntoDeVentaCaidoRecibeLosCambiosAlVolver) {
    for (const bool alIniciar : {true, false}) {
        SCOPED_TRACE(alIniciar ? "al iniciar" : "en la siguiente replicación");
        Ejecuta(QStringLiteral("DELETE FROM V_TA_TPV"));
        Ejecuta(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO LIKE 'ZZ%'"));
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        Destino caja = DestinoSinCrear(alIniciar ? QStringLiteral("tarde1") : QStringLiteral("tarde2"));
        AgregaTpv("   1", "CAJA TARDE", caja);
        Articulo(db->gCnn(), "ZZ1", QStringLiteral("primero"));
        Replica("V_MA_ARTICULOS", 2, QStringLiteral("'ZZ1'"));
        Articulo(db->gCnn(), "ZZ2", QStringLiteral("segundo"));
        Replica("V_MA_ARTICULOS", 1, QStringLiteral("'ZZ2'"));
        EXPECT_EQ(guion->textos(), QStringList(2, QStringLiteral("No se pudo conectar al Punto de ventas CAJA TARDE")));
        const QString abiertos = QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL");
        ASSERT_EQ(Valor(abiertos).toInt(), 2);
        EXPECT_EQ(Valor(QStringLiteral("SELECT DESTINO FROM REPLICA_LOTES WHERE FIN IS NULL ORDER BY ID")).toString(),
                  QStringLiteral("TPV:   1"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT CLAVES FROM REPLICA_LOTES WHERE FIN IS NULL ORDER BY ID")).toString(),
                  QStringLiteral("[{\"IDARTICULO\":\"ZZ1\"}]"));

        CreaDestino(caja);
        if (!alIniciar) Articulo(db->gCnn(), "ZZ3", QStringLiteral("tercero"));
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        LimpiaSentencias();
        if (alIniciar)
            ReanudaReplicaciones();
        else
            Replica("V_MA_ARTICULOS", 1, QStringLiteral("'ZZ3'"));
        EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
        QStringList llegados;
        for (const QString& e : Escrituras(QStringLiteral("V_MA_ARTICULOS")))
            for (const char* c : {"'ZZ1'", "'ZZ2'", "'ZZ3'"})
                if (e.contains(QLatin1String(c))) llegados << QString::fromLatin1(c);
        const QStringList esperados = alIniciar ? QStringList{"'ZZ1'", "'ZZ2'"} : QStringList{"'ZZ1'", "'ZZ2'", "'ZZ3'"};
        EXPECT_EQ(llegados, esperados);
        EXPECT_EQ(ValorEn(caja, QStringLiteral("SELECT DESCRIPCION FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ZZ2'")).toString(),
                  QStringLiteral("segundo"));
        EXPECT_EQ(Cuenta(caja, QStringLiteral("V_MA_ARTICULOS")), alIniciar ? 2 : 3);
        EXPECT_EQ(Valor(abiertos).toInt(), 0);
        EXPECT_EQ(Cuenta(caja, QStringLiteral("REPLICA_APLICADOS")), alIniciar ? 2 : 3);
        if (!alIniciar) EXPECT_EQ(Valor(QStringLiteral("SELECT CONECTADO FROM V_TA_TPV WHERE CODIGO = '   1'")).toInt(), 1);
        Ejecuta(QStringLiteral("DELETE FROM REPLICA_LOTES"));
    }
}

// A batch another session of the server holds (a desk still open that recorded it, or sending it)
// holds back only the later changes of its rows: the desk sends the others, says nothing, and once
// that session is gone sends the held batch and then the change of its row, in that order (a
// removal, then the row added again: the point of sale keeps the row).
TEST_F(Replicacion, LoteQueOtraSesionTieneSoloDetieneSusFilas) {
    if (!EnPostgres()) GTEST_SKIP() << "un escritorio es dueño de su archivo";
    Destino tpv = NuevoDestino(QStringLiteral("tpvsesion"));
    AgregaTpv("   1", "CAJA 1", tpv);
    EnDestino(tpv, QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ART0002', 'viejo')"));
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ART0001', 'uno')"));
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ART0003', 'tres')"));
    // Another desk of the same login removed ART0002 and is still open: it holds its batch.
    Conexion otra;
    otra.Open(db->gCnn().parametros());
    otra.Execute(QStringLiteral("SELECT zq_registra_replica('0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d01', '   1', 'V_MA_ARTICULOS', 3, "
                                "'[{\"IDARTICULO\":\"ART0002\"}]')"));
    const QString pidOtra = Proceso(otra);

    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'ART0001'"));
    EXPECT_EQ(DescripcionEn(tpv, "ART0001"), QStringLiteral("uno"));
    EXPECT_EQ(DescripcionEn(tpv, "ART0002"), QStringLiteral("viejo"));
    // ART0002 added again: its change waits behind the removal; ART0003's goes.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ART0002', 'nuevo')"));
    Replica("V_MA_ARTICULOS", 1, QStringLiteral("'ART0002'"));
    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'ART0003'"));
    EXPECT_EQ(DescripcionEn(tpv, "ART0002"), QStringLiteral("viejo"));
    EXPECT_EQ(DescripcionEn(tpv, "ART0003"), QStringLiteral("tres"));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL")).toInt(), 2);

    otra.Close();
    ASSERT_NO_FATAL_FAILURE(EsperaFinDeSesion(db->gCnn(), pidOtra));
    ReanudaReplicaciones();
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(DescripcionEn(tpv, "ART0002"), QStringLiteral("nuevo"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL OR ERROR IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(Cuenta(tpv, QStringLiteral("REPLICA_APLICADOS")), 4);
}

// On a clerk's login, SUPERVISOR's batch that its desk left open (ART0002 removed) is not the
// clerk's to send: the clerk's changes of other rows reach the point of sale, a later change of
// ART0002 waits behind it, and the desk says once, in a box and in AUX_ERR, which batch of whose
// waits, for whom and whose changes wait, a restart included. SUPERVISOR's own desk then sends
// its batch (and says the same of the clerk's batch, which it may not send), and the clerk's
// desk the clerk's: the point of sale gets the removal and then the row again.
TEST_F(Replicacion, LoteDeOtroUsuarioSoloDetieneSusFilasYSeDiceUnaVez) {
    if (!ComoCajero()) GTEST_SKIP() << "sólo un escritorio sujeto a sus derechos no toma el lote de otro usuario";
    ASSERT_NO_FATAL_FAILURE(CreaSupervisor());
    gUsuarioLogeado = QStringLiteral("DEMO");
    Destino tpv = NuevoDestino(QStringLiteral("tpvajeno"));
    AgregaTpv("   1", "CAJA 1", tpv);
    EnDestino(tpv, QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ART0002', 'viejo')"));
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ART0001', 'uno')"));
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ART0003', 'tres')"));
    const QString deSupervisor = QStringLiteral("0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d02");
    ASSERT_NO_FATAL_FAILURE(LotesQueDejaElSupervisor({RegistroDeArticulo(deSupervisor, 3, QStringLiteral("ART0002"))}));
    const auto aviso = [](const QString& lote, const QString& autor, const QString& espera) {
        return QStringLiteral("El lote de replicación %1 de %2 (V_MA_ARTICULOS, Punto de ventas CAJA 1) espera a un escritorio de %2 "
                              "o de un administrador; los cambios de %3 en las mismas filas esperan detrás de él.")
            .arg(lote, autor, espera);
    };
    const QStringList dicho{aviso(deSupervisor, QStringLiteral("SUPERVISOR"), QStringLiteral("DEMO"))};
    const QString abiertos = QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL");
    const QString avisos = QStringLiteral("SELECT COUNT(*) FROM AUX_ERR");

    // Another row: it goes; the box and the row once.
    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'ART0001'"));
    EXPECT_EQ(DescripcionEn(tpv, "ART0001"), QStringLiteral("uno"));
    EXPECT_EQ(DescripcionEn(tpv, "ART0002"), QStringLiteral("viejo"));
    EXPECT_EQ(guion->textos(), dicho);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].titulo, QStringLiteral("Aviso al operador"));
    EXPECT_EQ(Valor(avisos).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SQL FROM AUX_ERR")).toString(), QStringLiteral("lote de replicación ") + deSupervisor +
                                                                                   QStringLiteral(" en espera"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT USUARIO FROM AUX_ERR")).toString().trimmed(), QStringLiteral("DEMO"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION FROM AUX_ERR")).toString().trimmed(), dicho[0]);
    EXPECT_EQ(Valor(abiertos).toInt(), 1);

    // The same row again: it waits behind SUPERVISOR's batch, nothing more said.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ART0002', 'nuevo')"));
    Replica("V_MA_ARTICULOS", 1, QStringLiteral("'ART0002'"));
    EXPECT_EQ(DescripcionEn(tpv, "ART0002"), QStringLiteral("viejo"));
    EXPECT_EQ(guion->textos(), dicho);
    EXPECT_EQ(Valor(avisos).toInt(), 1);
    ASSERT_EQ(Valor(abiertos).toInt(), 2);
    const QString delCajero =
        Valor(QStringLiteral("SELECT LOTE FROM REPLICA_LOTES WHERE FIN IS NULL AND LOTE <> '%1'").arg(deSupervisor)).toString().trimmed();

    // A restart: the same, and another row still goes.
    ASSERT_NO_FATAL_FAILURE(ReabreComo(QStringLiteral("DEMO"), QStringLiteral("demo")));
    ReanudaReplicaciones();
    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'ART0003'"));
    EXPECT_EQ(DescripcionEn(tpv, "ART0002"), QStringLiteral("viejo"));
    EXPECT_EQ(DescripcionEn(tpv, "ART0003"), QStringLiteral("tres"));
    EXPECT_EQ(guion->textos(), dicho);
    EXPECT_EQ(Valor(avisos).toInt(), 1);
    EXPECT_EQ(Valor(abiertos).toInt(), 2);

    // SUPERVISOR's desk sends its own batch; the clerk's is not its to send, and it says so once.
    ASSERT_NO_FATAL_FAILURE(ReabreComo(QStringLiteral("SUPERVISOR"), QString::fromLatin1(kClaveSupervisor)));
    ReanudaReplicaciones();
    ReanudaReplicaciones();
    EXPECT_EQ(Cuenta(tpv, QStringLiteral("V_MA_ARTICULOS"), QStringLiteral(" WHERE IDARTICULO = 'ART0002'")), 0);
    EXPECT_EQ(guion->textos(), dicho + QStringList{aviso(delCajero, QStringLiteral("DEMO"), QStringLiteral("SUPERVISOR"))});
    EXPECT_EQ(Valor(avisos).toInt(), 2);
    EXPECT_EQ(Valor(abiertos).toInt(), 1);

    // The clerk's desk then sends its own: the row is back, after its removal.
    ASSERT_NO_FATAL_FAILURE(ReabreComo(QStringLiteral("DEMO"), QStringLiteral("demo")));
    ReanudaReplicaciones();
    EXPECT_EQ(DescripcionEn(tpv, "ART0002"), QStringLiteral("nuevo"));
    EXPECT_EQ(guion->textos().size(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL OR ERROR IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(Cuenta(tpv, QStringLiteral("REPLICA_APLICADOS")), 4);
}

// Many batches another user left for a point of sale are told of in one box, its first ten named
// and the rest counted, each in a row of its own in AUX_ERR, once; an administrator's desk then
// sends them all, with nothing to say.
TEST_F(Replicacion, LotesDeOtroUsuarioSeDicenEnUnaCaja) {
    if (!ComoCajero()) GTEST_SKIP() << "sólo un escritorio sujeto a sus derechos no toma el lote de otro usuario";
    ASSERT_NO_FATAL_FAILURE(CreaSupervisor());
    gUsuarioLogeado = QStringLiteral("DEMO");
    Destino tpv = NuevoDestino(QStringLiteral("tpvmuchos"));
    AgregaTpv("   1", "CAJA 1", tpv);
    QStringList registros, lineas;
    for (int i = 1; i <= 12; ++i) {
        const QString articulo = QStringLiteral("ART%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString lote = QStringLiteral("0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d%1").arg(i, 2, 10, QLatin1Char('0'));
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'del supervisor')").arg(articulo));
        registros << RegistroDeArticulo(lote, 2, articulo);
        if (i <= 10)
            lineas << QStringLiteral("El lote de replicación %1 de SUPERVISOR (V_MA_ARTICULOS) espera a un escritorio de SUPERVISOR o de "
                                     "un administrador.")
                          .arg(lote);
    }
    ASSERT_NO_FATAL_FAILURE(LotesQueDejaElSupervisor(registros));
    ReanudaReplicaciones();
    ReanudaReplicaciones();
    EXPECT_EQ(guion->textos(),
              QStringList{QStringLiteral("12 lotes de replicación de otros usuarios para el Punto de ventas CAJA 1 esperan; los cambios de "
                                         "DEMO en las mismas filas esperan detrás de ellos:\r\n") +
                          lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nY 2 más, en el registro de errores.")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(DISTINCT SQL) FROM AUX_ERR WHERE USUARIO = 'DEMO'")).toInt(), 12);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toInt(), 12);
    EXPECT_EQ(Cuenta(tpv, QStringLiteral("V_MA_ARTICULOS")), 0);

    LoginAdministrador();
    ReanudaReplicaciones();
    EXPECT_EQ(guion->textos().size(), 1);
    EXPECT_EQ(Cuenta(tpv, QStringLiteral("V_MA_ARTICULOS"), QStringLiteral(" WHERE DESCRIPCION = 'del supervisor'")), 12);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL OR ERROR IS NOT NULL")).toInt(), 0);
}

// The company's batch table as it was before batches held key values: a batch carried the
// target's server and database and a condition pasted into its statements.
class ReplicacionTablaAnterior : public Replicacion {
protected:
    void NativoEnEmpresa(const QStringList& sentencias) {
        Conexion admin;
        Conexion* c = &db->gCnn();
        if (EnPostgres()) {
            ParametrosConexion p = ServidorPostgres();
            p.base = basePostgres;
            admin.Open(p);
            c = &admin;
        }
        for (const QString& sql : sentencias) {
            QSqlQuery q(c->bd());
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        }
        db->gCnn().EsquemaCambiado();
    }
    void TablaAnterior() {
        const Motor m = db->gCnn().motor();
        QStringList columnas;
        for (const QString& c : db->gCnn().Columnas(QStringLiteral("REPLICA_LOTES"))) columnas << c.toUpper();
        QStringList sql;
        if (columnas.contains(QStringLiteral("CLAVES"))) sql << QStringLiteral("ALTER TABLE REPLICA_LOTES DROP COLUMN CLAVES");
        for (const char* c : {"SERVIDOR MEMO", "BASE MEMO", "USUARIO TEXTO(50)", "TIPOS TEXTO(3)", "CONDICION MEMO"})
            if (!columnas.contains(QString::fromLatin1(c).section(QLatin1Char(' '), 0, 0)))
                sql << ExpandeTiposEsquema(QStringLiteral("ALTER TABLE REPLICA_LOTES ADD COLUMN ") + QString::fromLatin1(c), m);
        NativoEnEmpresa(sql);
    }
    // A server's table is brought up to date by the creation command's files, run again when the
    // groups are given; an embedded file by the desk itself.
    void PonAlDiaEnServidor() {
        if (!EnPostgres()) return;
        Conexion admin;
        ParametrosConexion p = ServidorPostgres();
        p.base = basePostgres;
        admin.Open(p);
        const QString archivo = CarpetaBaseDatos() + QStringLiteral("/schema/pg/08-replicacion.sql");
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EjecutaDdlNativo(admin, QString::fromUtf8(f.readAll()), archivo);
        db->gCnn().EsquemaCambiado();
    }
};

// A batch written by hand into the old table, whose condition holds SQL, is never sent: the
// start-up closes it with its reason, the target keeps its rows and gets no table; the next
// change reaches it as always.
TEST_F(ReplicacionTablaAnterior, LoteConSqlNoSeEnvia) {
    Destino a = NuevoDestino(QStringLiteral("tpva"));
    AgregaTpv("   1", "CAJA A", a);
    for (const char* c : {"'A1'", "'A2'", "'A3'"})
        EnDestino(a, QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES (%1, 'queda')").arg(QString::fromLatin1(c)));
    TablaAnterior();
    Ejecuta(QStringLiteral("INSERT INTO REPLICA_LOTES (LOTE, DESTINO, SERVIDOR, BASE, USUARIO, TIPOS, TABLA, OPERACION, CONDICION, INICIO) "
                           "VALUES ('0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d90', %1, %2, %3, 'cajero', '111', 'V_MA_ARTICULOS', 3, "
                           "' WHERE 1=1; CREATE TABLE X (A INTEGER)', GETDATE())")
                .arg(db->SQLValue(a.servidor + QLatin1Char('|') + a.base), db->SQLValue(a.servidor), db->SQLValue(a.base)));
    PonAlDiaEnServidor();
    DelUsuario(QStringLiteral("0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d90"));
    LimpiaSentencias();
    ReanudaReplicaciones();
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Cuenta(a, QStringLiteral("V_MA_ARTICULOS")), 3);
    a.conexion->EsquemaCambiado();
    EXPECT_TRUE(a.conexion->Columnas(QStringLiteral("X")).isEmpty());
    for (const QString& s : Ejecutadas()) EXPECT_FALSE(s.contains(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive)) << s.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL")).toInt(), 0);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT ERROR FROM REPLICA_LOTES")).toString().startsWith(QLatin1String("lote anterior")));

    Articulo(db->gCnn(), "A4", QStringLiteral("nuevo"));
    Replica("V_MA_ARTICULOS", 2, QStringLiteral("'A4'"));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Cuenta(a, QStringLiteral("V_MA_ARTICULOS")), 4);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL")).toInt(), 0);
}

// Batch rows a desk never records (written into the table by hand) are each closed with their
// reason, shown and logged with the batch's id, and send nothing; a key value is only ever a
// quoted value.
TEST_F(Replicacion, LoteQueNoEsDeUnEscritorioNoSeEnvia) {
    Destino a = NuevoDestino(QStringLiteral("tpva"));
    AgregaTpv("   1", "CAJA A", a);
    for (const char* c : {"A1", "A2", "A3"}) {
        EnDestino(a, QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('%1', 'queda')").arg(QString::fromLatin1(c)));
        Articulo(db->gCnn(), c, QStringLiteral("queda"));
    }
    struct Caso {
        const char* tabla;
        int operacion;
        const char* claves;
        bool rechazado;
    };
    const Caso casos[] = {
        {"V_MA_ARTICULOS WHERE 1=1", 3, R"([{"IDARTICULO":"A1"}])", true},
        {"V_MA_ARTICULOS", 3, R"([{"IDARTICULO":"A1' OR '1'='1"}])", false},
        {"V_MA_ARTICULOS", 3, R"([{"DESCRIPCION":"queda"}])", true},
        {"V_MA_ARTICULOS", 3, " WHERE 1=1; CREATE TABLE X (A INTEGER)", true},
        {"V_MA_ARTICULOS", 3, "[{}]", true},
        {"V_MA_ARTICULOS", 3, "[]", true},
        {"V_MA_ARTICULOS", 9, R"([{"IDARTICULO":"A1"}])", true},
        {"MV_ASIENTOS", 3, R"([{"CUENTA":"A1"}])", true},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tabla) + " " + k.claves);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        Ejecuta(QStringLiteral("DELETE FROM REPLICA_LOTES"));
        const QString lote = QStringLiteral("0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d%1").arg(++n, 2, 10, QLatin1Char('0'));
        Ejecuta(QStringLiteral("INSERT INTO REPLICA_LOTES (LOTE, DESTINO, TABLA, OPERACION, CLAVES, INICIO) VALUES ('%1', 'TPV:   1', %2, %3, %4, GETDATE())")
                    .arg(lote)
                    .arg(db->SQLValue(QString::fromUtf8(k.tabla)))
                    .arg(k.operacion)
                    .arg(db->SQLValue(QString::fromUtf8(k.claves))));
        DelUsuario(lote);
        ReanudaReplicaciones();
        if (k.rechazado) {
            ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(guion->textos()[0].startsWith(QStringLiteral("No se envió el lote de replicación ") + lote + QStringLiteral(": ")))
                << guion->textos()[0].toStdString();
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR WHERE SQL = 'lote de replicación %1'").arg(lote)).toInt(), 1);
        } else {
            EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(Cuenta(a, QStringLiteral("V_MA_ARTICULOS")), 3);
        EXPECT_EQ(Cuenta(a, QStringLiteral("REPLICA_APLICADOS")), k.rechazado ? 0 : 1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL")).toInt(), 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE ERROR IS NOT NULL")).toInt(), k.rechazado ? 1 : 0);
        EnDestino(a, QStringLiteral("DELETE FROM REPLICA_APLICADOS"));
    }
    a.conexion->EsquemaCambiado();
    EXPECT_TRUE(a.conexion->Columnas(QStringLiteral("X")).isEmpty());
}

// A batch whose key objects are not exactly the table's key, however near (part of the key, an
// unknown or extra column, a key column bracketed, with a blank or twice in other letter case, a
// second row of part of the key), is refused whole at the replay and the point of sale keeps every
// row; the whole key in other letter case, or with a NULL, is the key and removes that row alone.
TEST_F(Replicacion, ClavesQueNoSonLasDeLaTablaNoSeEnvian) {
    Destino a = NuevoDestino(QStringLiteral("tpva"));
    AgregaTpv("   1", "CAJA A", a);
    const QString precio = QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO) VALUES ('%1', '   1', 'V', 5)");
    struct Caso {
        const char* claves;
        const char* queda;   // the point of sale's prices of list 1 after the batch
    };
    const Caso casos[] = {
        {R"([{"IDLISTA":"   1"}])", nullptr},
        {R"([{"IDLISTA":"   1","TIPOLISTA":"V"}])", nullptr},
        {R"([{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"Z9","PRECIO":5}])", nullptr},
        {R"([{"IDLISTA":"   1","TIPOLISTA":"V","NADA":"Z9"}])", nullptr},
        {R"([{"[IDLISTA]":"   1","TIPOLISTA":"V","IDARTICULO":"Z9"}])", nullptr},
        {R"([{"IDLISTA ":"   1","TIPOLISTA":"V","IDARTICULO":"Z9"}])", nullptr},
        {R"([{"IDLISTA":"   1","idlista":"   1","IDARTICULO":"Z9"}])", nullptr},
        {R"([{"IDLISTA":"   1","TIPOLISTA":"V","IDARTICULO":"Z9"},{"IDLISTA":"   1"}])", nullptr},
        {R"([{"IDLISTA":{"fecha":"ayer"},"TIPOLISTA":"V","IDARTICULO":"Z9"}])", nullptr},
        {R"([{"idlista":"   1","tipolista":"v","idarticulo":"z9"}])", "A1,A2,A3"},
        {R"([{"IDLISTA":null,"TIPOLISTA":"V","IDARTICULO":"Z9"}])", "A1,A2,A3,Z9"},
    };
    int n = 0;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.claves);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        EnDestino(a, QStringLiteral("DELETE FROM V_MA_PRECIOS"));
        EnDestino(a, QStringLiteral("DELETE FROM REPLICA_APLICADOS"));
        for (const char* art : {"A1", "A2", "A3", "Z9"}) EnDestino(a, precio.arg(QString::fromLatin1(art)));
        Ejecuta(QStringLiteral("DELETE FROM REPLICA_LOTES"));
        const QString lote = QStringLiteral("5d0e7c1a-3b2f-4c6d-8e9f-0a1b2c3d4e%1").arg(++n, 2, 10, QLatin1Char('0'));
        Ejecuta(QStringLiteral("INSERT INTO REPLICA_LOTES (LOTE, DESTINO, TABLA, OPERACION, CLAVES, INICIO) VALUES ('%1', 'TPV:   1', "
                               "'V_MA_PRECIOS', 3, %2, GETDATE())")
                    .arg(lote, db->SQLValue(QString::fromUtf8(k.claves))));
        DelUsuario(lote);
        ReanudaReplicaciones();
        QStringList quedan;
        Recordset rs = a.conexion->Execute(QStringLiteral("SELECT IDARTICULO FROM V_MA_PRECIOS WHERE IDLISTA = '   1' ORDER BY IDARTICULO"));
        for (; !rs.Eof(); rs.MoveNext()) quedan << rs.Campo(0).toString().trimmed();
        EXPECT_EQ(quedan.join(QLatin1Char(',')), QString::fromLatin1(k.queda ? k.queda : "A1,A2,A3,Z9"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL")).toInt(), 0);
        EXPECT_EQ(Cuenta(a, QStringLiteral("REPLICA_APLICADOS")), k.queda ? 1 : 0);
        if (k.queda) {
            EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(guion->textos()[0].startsWith(QStringLiteral("No se envió el lote de replicación ") + lote + QStringLiteral(": las claves del lote")))
                << guion->textos()[0].toStdString();
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE ERROR LIKE 'las claves del lote%'")).toInt(), 1);
        }
    }
}

// The desk's own road records whole keys: key values that name part of the key are read here into
// the keys of the rows they select (a change of list 1 sends each of its prices); a removal is
// replicated only for rows the company no longer has, so one given by part of its key, or of a
// row still here, is refused with a message, and the point of sale keeps its prices.
TEST_F(Replicacion, ParteDeLaClaveNoLlegaAlPuntoDeVenta) {
    Destino a = NuevoDestino(QStringLiteral("tpva"));
    AgregaTpv("   1", "CAJA A", a);
    for (const char* art : {"P1", "P2", "P3"}) {
        const QString fila = QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO) VALUES ('%1', '   1', 'V', 5)")
                                 .arg(QString::fromLatin1(art));
        Ejecuta(fila);
        EnDestino(a, fila);
    }
    Ejecuta(QStringLiteral("UPDATE V_MA_PRECIOS SET PRECIO = 6 WHERE IDLISTA = '   1'"));
    Replica("V_MA_PRECIOS", 2, QStringLiteral("'   1'"));
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Cuenta(a, QStringLiteral("V_MA_PRECIOS"), QStringLiteral(" WHERE PRECIO = 6")), 3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CLAVES FROM REPLICA_LOTES")).toString(),
              QStringLiteral(R"([{"IDARTICULO":"P1","IDLISTA":"   1","TipoLista":"V"},{"IDARTICULO":"P2","IDLISTA":"   1","TipoLista":"V"},)"
                             R"({"IDARTICULO":"P3","IDLISTA":"   1","TipoLista":"V"}])"));

    // P1 removed in the company: list 1 alone, or P2's whole key, names rows still here.
    Ejecuta(QStringLiteral("DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = 'P1'"));
    const QString aun = QStringLiteral("No se replicó la baja de V_MA_PRECIOS: la fila todavía está en la base de la empresa.");
    QString tabla = QStringLiteral("V_MA_PRECIOS");
    int baja = 3;
    for (const QString& articulo : {QString(), QStringLiteral("'P2'")}) {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        ActualizaGEmpresas(tabla, baja, QStringLiteral("'   1'"), articulo.isEmpty() ? QString() : QStringLiteral("'V'"), articulo,
                           QString(), QString(), QString(), QString());
        EXPECT_EQ(guion->textos(), QStringList{aun});
        EXPECT_EQ(Cuenta(a, QStringLiteral("V_MA_PRECIOS")), 3);
    }
    // Every price of the list gone: part of the key has no row left to give its keys.
    Ejecuta(QStringLiteral("DELETE FROM V_MA_PRECIOS WHERE IDLISTA = '   1'"));
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    Replica("V_MA_PRECIOS", 3, QStringLiteral("'   1'"));
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No se replicó el cambio de V_MA_PRECIOS: falta la clave de la fila.")});
    EXPECT_EQ(Cuenta(a, QStringLiteral("V_MA_PRECIOS")), 3);
    // The whole key of a row removed: that row alone.
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    ActualizaGEmpresas(tabla, baja, QStringLiteral("'   1'"), QStringLiteral("'V'"), QStringLiteral("'P1'"), QString(), QString(),
                       QString(), QString());
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Cuenta(a, QStringLiteral("V_MA_PRECIOS")), 2);
    EXPECT_EQ(Cuenta(a, QStringLiteral("V_MA_PRECIOS"), QStringLiteral(" WHERE IDARTICULO = 'P1'")), 0);
}

// The demo company's two points of sale: the one created beside it receives the change, the
// other is reported; replication to the group is off.
class ReplicacionDemo : public Replicacion {
protected:
    void SetUp() override {
        conDemo = true;
        Replicacion::SetUp();
    }
};

TEST_F(ReplicacionDemo, PuntosDeVentaDeLaDemostracion) {
    if (EnPostgres()) GTEST_SKIP() << "the demo's points of sale are embedded files";
    const QString tpv1 = DB_Dll::RutaBaseEmbebida(QStringLiteral("ZELQUOR_DEMO_TPV1"));
    CreaBaseEmbebida(tpv1, false);
    const QString articulo = Valor(QStringLiteral("SELECT MIN(IDARTICULO) FROM V_MA_ARTICULOS")).toString();
    ASSERT_FALSE(articulo.isEmpty());
    Replica("V_MA_ARTICULOS", 2, db->SQLValue(articulo));
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No se pudo conectar al Punto de ventas CAJA DEMO 2")});
    Conexion c;
    ParametrosConexion p;
    p.base = tpv1;
    c.Open(p);
    EXPECT_EQ(Recordset(c.Execute(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS"))).Campo(0).toInt(), 1);
    c.Close();
    EXPECT_FALSE(TablaReplicaGrupo(QStringLiteral("V_MA_ARTICULOS")));
    EXPECT_EQ(Cfg(QStringLiteral("ORLOCORE_IDBASE")), QStringLiteral(" "));
}

}  // namespace
