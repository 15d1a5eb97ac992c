#include "BaseDePrueba.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/ClaveUsuario.h"
#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "montaje/Montaje.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"
#include "PlantillaPostgres.h"
#include "ListaAlPrecio.h"
#include "RanuraCajero.h"
#include "TiemposPrueba.h"

Motor BaseDePrueba::MotorDePrueba() {
    return qEnvironmentVariable("ZELQUOR_MOTOR").compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0
               ? Motor::Postgres
               : Motor::Sqlite;
}

ParametrosConexion BaseDePrueba::ServidorPostgres() { return ParametrosPostgres(qEnvironmentVariable("ZELQUOR_PG")); }

QString BaseDePrueba::NombreServidorPostgres() {
    const ParametrosConexion p = ServidorPostgres();
    return QStringLiteral("pg:") + p.servidor + (p.puerto > 0 ? QStringLiteral(":%1").arg(p.puerto) : QString());
}


void BaseDePrueba::RenombraBasePostgres(const QString& de, const QString& a) {
    Conexion admin;
    ParametrosConexion p = ServidorPostgres();
    p.base = QStringLiteral("postgres");
    admin.Open(p);
    QSqlQuery q(admin.bd());
    q.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1'").arg(de));
    EXPECT_TRUE(q.exec(QStringLiteral("ALTER DATABASE \"%1\" RENAME TO \"%2\"").arg(de, a))) << q.lastError().text().toStdString();
}

namespace {
// The embedded database the tests copy: built once per run of the suite, in the folder the run
// names in ZELQUOR_PLANTILLAS_PRUEBA (zelquor.sh test makes it, and removes it at the end), under
// the digest of the schema; without it, once per test process, as a test run by hand does.
QString PlantillaSqlite(bool conDemo) {
    static QString hechas[2];
    QString& plantilla = hechas[conDemo];
    if (!plantilla.isEmpty()) return plantilla;
    const QString nombre = QStringLiteral("sqlite_") + DigestoEsquema(Motor::Sqlite, conDemo) + (conDemo ? QStringLiteral("_demo") : QString()) +
                           QStringLiteral(".sqlite");
    const QString comun = qEnvironmentVariable("ZELQUOR_PLANTILLAS_PRUEBA");
    if (comun.isEmpty() || !QFileInfo(comun).isDir()) {
        static QTemporaryDir propias;
        CreaBaseEmbebida(propias.filePath(nombre), conDemo);
        return plantilla = propias.filePath(nombre);
    }
    const QString ruta = QDir(comun).filePath(nombre);
    if (!QFileInfo::exists(ruta)) {
        // Built under a name of this process's and put in place whole: another process may be
        // building the same one, and the last to finish replaces it with the same file.
        const QString propia = ruta + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        QFile::remove(propia);
        CreaBaseEmbebida(propia, conDemo);
        QFile::setPermissions(propia, QFile::ReadOwner);
        if (::rename(QFile::encodeName(propia).constData(), QFile::encodeName(ruta).constData()) != 0) {
            QFile::remove(propia);
            throw ExcepcionBD(ErrorPropio(errbd::kFallaGeneral, QStringLiteral("No se pudo dejar la plantilla %1.").arg(ruta)));
        }
    }
    return plantilla = ruta;
}
}  // namespace

void BaseDePrueba::FijaRelojYFin() {
    vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
    vb::FijaFinPrograma([](int codigo) { throw FinDelPrograma{codigo}; });
}

void BaseDePrueba::SetUp() {
    if (const ::testing::TestInfo* i = ::testing::UnitTest::GetInstance()->current_test_info())
        NombraPruebaTiempos((std::string(i->test_suite_name()) + '.' + i->name()).c_str());
    MarcaTiempo("antes_de_setup");
    ASSERT_TRUE(carpeta.isValid());
    if (EnPostgres() && qEnvironmentVariableIsEmpty("ZELQUOR_PG"))
        GTEST_SKIP() << "ZELQUOR_MOTOR=postgres sin servidor: falta ZELQUOR_PG";
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    FijaRelojYFin();
    identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorMain"));
    identidad::FijaNombreEquipo(QStringLiteral("CAJA01"));
    identidad::FijaNombreUsuarioSistema(QStringLiteral("vendedor1"));

    if (EnPostgres()) {
        try {
            servidor_ = std::make_unique<Conexion>();
            ParametrosConexion p = ServidorPostgres();
            p.base = QStringLiteral("postgres");
            servidor_->Open(p);
            const QString plantilla = PlantillaPostgres(*servidor_, conDemo);
            MarcaTiempo("plantilla");
            // A child desk's database is named after its parent's test, whose clean-up removes it
            // with its roles whatever became of the child.
            const QString padre = qEnvironmentVariable(kBaseDelPadre);
            // The clerk's database with its groups, guards and login comes from a slot of the
            // server's, made once; ZELQUOR_PG_RANURAS=0 makes them here at each test instead. A
            // child desk's is its parent's to clean up: never a slot.
            if (ComoCajero() && padre.isEmpty() && qEnvironmentVariable("ZELQUOR_PG_RANURAS") != QLatin1String("0"))
                basePostgres = TomaRanuraCajero(*servidor_, plantilla);
            enRanura_ = !basePostgres.isEmpty();
            if (!enRanura_) {
                basePostgres = padre.isEmpty() ? QStringLiteral("zq_") + QUuid::createUuid().toString(QUuid::Id128).left(16)
                                               : padre + QStringLiteral("_h") + QUuid::createUuid().toString(QUuid::Id128).left(8);
                // Without the clerk the program logs in as the database's owner (one login for every
                // desk, as a database without groups runs).
                CopiaPlantillaPostgres(*servidor_, plantilla, basePostgres, ComoCajero() ? QString() : QStringLiteral("DEMO"));
            }
            padreAnterior_ = padre;
            qputenv(kBaseDelPadre, basePostgres.toUtf8());
            MarcaTiempo("copia");
        } catch (const ExcepcionBD& e) {
            basePostgres.clear();
            FAIL() << e.error.Description.toStdString();
        }
    } else {
        archivo = carpeta.filePath(QStringLiteral("prueba.sqlite"));
        QString plantilla;
        try {
            plantilla = PlantillaSqlite(conDemo);
        } catch (const ExcepcionBD& e) {
            FAIL() << e.error.Description.toStdString();
        }
        ASSERT_TRUE(QFile::copy(plantilla, archivo));
        // The shared template is read-only; the copy is the test's own.
        ASSERT_TRUE(QFile::setPermissions(archivo, QFile::ReadOwner | QFile::WriteOwner));
        MarcaTiempo("copia");
    }
    guion = std::make_unique<dlg::Guion>();
    MontaPrograma();
    ReiniciaEstadoPrograma();
    // The reset gives the program its own clock and ending back: the test pins them again.
    FijaRelojYFin();
    db = &gDB();
    if (EnPostgres()) {
        db->gServidor = NombreServidorPostgres();
        db->gDbName = basePostgres;
    } else {
        db->gDbName = archivo;
    }
    db->gUsuario = QStringLiteral("DEMO");
    MarcaTiempo("montaje");
    if (ComoCajero()) {
        try {
            const ParametrosConexion servidor = ServidorPostgres();
            if (!enRanura_) {
                OtorgaPrivilegiosGrupos(servidor, basePostgres, servidor.usuario);
                MarcaTiempo("guardas");
                CreaRolUsuario(servidor, basePostgres, QStringLiteral("DEMO"), QStringLiteral("demo"), GrupoEscritorio::Cajeros);
                MarcaTiempo("rol");
            }
        } catch (const ExcepcionBD& e) {
            FAIL() << e.error.Description.toStdString();
        }
        db->gLoginPorUsuario = true;
        db->gUserPassWord = QStringLiteral("demo");
    }
    // Only the clerk's slot needs the server's connection through the test (it holds the slot):
    // the server's connections are few, and a test of many desks opens many.
    if (!enRanura_) servidor_.reset();
    db->OpenServerADODB(false, 3, QString(), false, true);
    ASSERT_TRUE(db->gOpenFlag);
    ASSERT_EQ(db->gCnn().State(), Conexion::adStateOpen);
    MarcaTiempo("login");
    DB_Dll::FijaEsperaReconexion(1);
    Conexion::FijaGancho([this](const Conexion::Sentencia& s) {
        if (construidas_.isEmpty() || construidas_.last() != s.construida) construidas_ << s.construida;
        ejecutadas_ << s.ejecutada;
    });
}

void BaseDePrueba::TearDown() {
    MarcaTiempo("cuerpo");
    ReiniciaEstadoPrograma();
    db = nullptr;
    guion.reset();
    admin_.reset();
    MarcaTiempo("reinicio");
    if (!basePostgres.isEmpty()) {
        if (padreAnterior_.isEmpty()) qunsetenv(kBaseDelPadre);
        else qputenv(kBaseDelPadre, padreAnterior_.toUtf8());
        if (enRanura_) {
            try {
                DevuelveRanuraCajero(*servidor_, basePostgres);
            } catch (const ExcepcionBD& e) {
                ADD_FAILURE() << "no se pudo devolver " << basePostgres.toStdString() << ": " << e.error.Description.toStdString();
            }
        } else {
            servidor_.reset();
            const QString fallo = BorraBaseDePrueba(ServidorPostgres(), basePostgres);
            if (!fallo.isEmpty()) ADD_FAILURE() << "no se pudo borrar " << basePostgres.toStdString() << ": " << fallo.toStdString();
        }
        MarcaTiempo("borrado");
        basePostgres.clear();
    }
    // Closed, it frees the slot.
    servidor_.reset();
    enRanura_ = false;
}

Conexion* BaseDePrueba::Administrador() {
    if (!ComoCajero() || basePostgres.isEmpty()) return nullptr;
    if (!admin_) {
        // Opened when a test first writes through it: most tests never do.
        auto admin = std::make_unique<Conexion>();
        ParametrosConexion p = ServidorPostgres();
        p.base = basePostgres;
        try {
            admin->Open(p);
        } catch (const ExcepcionBD& e) {
            ADD_FAILURE() << "fixture: " << e.error.Description.toStdString();
            throw;
        }
        admin_ = std::move(admin);
    }
    return admin_.get();
}

Conexion& BaseDePrueba::ConexionFixture() {
    if (Conexion* admin = Administrador()) return *admin;
    return db->gCnn();
}

namespace {
// The desk's login of the test database joins a group, on the administrator's connection.
void UneLoginAGrupo(Conexion& admin, const QString& base, GrupoEscritorio grupo) {
    QSqlQuery q(admin.bd());
    EXPECT_TRUE(q.exec(QStringLiteral("GRANT \"%1\" TO \"%2\"").arg(NombreGrupo(base, grupo), RolDeUsuario(base, QStringLiteral("DEMO")))))
        << q.lastError().text().toStdString();
}
}  // namespace

void BaseDePrueba::LoginSupervisor() {
    if (Conexion* admin = Administrador()) UneLoginAGrupo(*admin, basePostgres, GrupoEscritorio::Supervisores);
}

void BaseDePrueba::LoginAdministrador() {
    if (Conexion* admin = Administrador()) UneLoginAGrupo(*admin, basePostgres, GrupoEscritorio::Administradores);
}

void BaseDePrueba::GrabaAjusteAdministrador(const QString& clave, const QString& valor, const QString& aux,
                                            const QString& grupo) {
    if (!ComoCajero()) {
        // The value as given, as the administrator's row below keeps it.
        GrabaDfg(clave, valor, aux, false, grupo, false);
        return;
    }
    const QString condicion = QStringLiteral(" WHERE CLAVE = %1 AND GRUPO = %2").arg(db->SQLValue(clave), db->SQLValue(grupo));
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION") + condicion);
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES (%1, %2, %3, %4)")
                .arg(db->SQLValue(grupo), db->SQLValue(clave.trimmed().toUpper()), db->SQLValue(valor),
                     aux.isEmpty() ? QStringLiteral("NULL") : db->SQLValue(aux)));
    CfgCacheElimina(QString(), QString());
}

void BaseDePrueba::QuitaAjusteAdministrador(const QString& clave, const QString& grupo) {
    if (!ComoCajero()) {
        GrabaDfg(clave, QString(), QString(), false, grupo, true, true);
        return;
    }
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = %1 AND GRUPO = %2").arg(db->SQLValue(clave), db->SQLValue(grupo)));
    CfgCacheElimina(QString(), QString());
}

void BaseDePrueba::DaLecturaACajeros(const QString& tabla) { DaACajeros(tabla, QStringLiteral("SELECT")); }

void BaseDePrueba::DaACajeros(const QString& tabla, const QString& derechos) {
    Conexion* admin = Administrador();
    if (!admin) return;
    QSqlQuery q(admin->bd());
    if (!q.exec(QStringLiteral("GRANT %1 ON %2 TO \"%3\"").arg(derechos, tabla, NombreGrupo(basePostgres, GrupoEscritorio::Cajeros))))
        ADD_FAILURE() << "fixture: " << q.lastError().text().toStdString();
}

QString BaseDePrueba::CabeceraNueva(const QString& tc, const QString& id, const QString& cuenta, const QString& importe, bool numera) {
    Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = %1 AND IDCOMPROBANTE = %2").arg(db->SQLValue(tc), db->SQLValue(id)));
    if (numera) NumeracionDa(tc, id);
    if (!cuenta.trimmed().isEmpty()) CuentaDeCliente(cuenta, QStringLiteral("Cliente de prueba"), tc);
    return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES (%1, %2, 0, %3, %4)")
        .arg(db->SQLValue(tc), db->SQLValue(id), db->SQLValue(cuenta), importe);
}

void BaseDePrueba::CuentaDeCliente(const QString& codigo, const QString& nombre, const QString& tc) {
    static const QStringList compras = {QStringLiteral("FCC"), QStringLiteral("NCC"), QStringLiteral("NDC"), QStringLiteral("RMC"),
                                        QStringLiteral("FPC"), QStringLiteral("NCCP"), QStringLiteral("LNCC"), QStringLiteral("LNDC")};
    const bool compra = compras.contains(tc.trimmed().toUpper());
    const QString vista = compra ? QStringLiteral("PR") : QStringLiteral("CL");
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TIPOVISTA, TITULO, BLOQUEO, DADA_DE_BAJA) SELECT %1, %2, '%3', 0, 0, 0 "
                           "WHERE NOT EXISTS (SELECT 1 FROM MA_CUENTAS WHERE CODIGO = %1)")
                .arg(db->SQLValue(codigo), db->SQLValue(nombre), vista));
    // One of the other side the box takes on both with its additional data.
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTASADIC (CODIGO) SELECT %1 WHERE EXISTS (SELECT 1 FROM MA_CUENTAS m WHERE m.CODIGO = %1 "
                           "AND coalesce(m.TIPOVISTA, '') <> '%2') AND NOT EXISTS (SELECT 1 FROM MA_CUENTASADIC WHERE CODIGO = %1)")
                .arg(db->SQLValue(codigo), vista));
}

void BaseDePrueba::ListaAlPrecio(const QStringList& articulos, const QString& precio) {
    for (const QString& sql : ::ListaAlPrecioSql(articulos, precio)) Ejecuta(sql);
}

void BaseDePrueba::DaTarea(const QString& tarea) {
    Ejecuta(QStringLiteral("INSERT INTO TA_TAREAS (SISTEMA, USUARIO, TAREA) VALUES ('tq417mx', %1, %2)")
                .arg(db->SQLValue(db->gUsuario), db->SQLValue(tarea)));
}

void BaseDePrueba::NumeracionDa(const QString& tc, const QString& id) {
    if (!ComoCajero() || id.size() != 13 || !QStringLiteral("ABCEMRX").contains(id.mid(12, 1).toUpper()) || id.mid(4, 8).toLongLong() <= 0)
        return;
    // The number as the type's numbering gives it: the one its row holds next.
    const QString letra = id.mid(12, 1).toUpper();
    const QString columna = letra + QStringLiteral("_ULTIMO_NRO");
    // A point of sale and letter no row of the type's numbering gives: the first row without that
    // letter's point of sale takes it, or a row of its own (the server stores a numbered type's
    // document only under a row of its numbering). A type without any row gets its first, as a
    // company has one for every type its desk saves (the desk refuses a type without one).
    const QString codigo = QStringLiteral("zq_codigo_numeracion(%1)").arg(db->SQLValue(tc.trimmed()));
    const QString punto = QString::number(id.left(4).toInt());
    const QString sin = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 r WHERE r.CODIGO = %2 AND r.%3_SUC_DEFAULT = %4)");
    const QString ninguna = sin.arg(QStringLiteral("V_TA_CPTE"), codigo, letra, punto) + QStringLiteral(" AND ") +
                            sin.arg(QStringLiteral("TA_COMPROBANTES"), codigo, letra, punto);
    Ejecuta(QStringLiteral("UPDATE V_TA_CPTE SET %1_SUC_DEFAULT = %2 WHERE CODIGO = %3 AND TALONARIO = (SELECT min(t.TALONARIO) FROM V_TA_CPTE t "
                           "WHERE t.CODIGO = %3 AND t.%1_SUC_DEFAULT IS NULL) AND %4")
                .arg(letra, punto, codigo, ninguna));
    Ejecuta(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, %1_SUC_DEFAULT, %1_NRO_DESDE, %1_NRO_HASTA) SELECT %3, coalesce(max(t.TALONARIO), 0) + 1, "
                           "%2, 1, 99999999 FROM V_TA_CPTE t WHERE t.CODIGO = %3 HAVING count(*) > 0 AND %4")
                .arg(letra, punto, codigo, ninguna));
    Ejecuta(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, LETRAS, %1_SUC_DEFAULT, %1_NRO_DESDE, %1_NRO_HASTA) SELECT %3, 1, '%1', %2, 1, 99999999 "
                           "WHERE NOT EXISTS (SELECT 1 FROM V_TA_CPTE t WHERE t.CODIGO = %3) AND NOT EXISTS (SELECT 1 FROM TA_COMPROBANTES t WHERE t.CODIGO = %3)")
                .arg(letra, punto, codigo));
    // (a letter without a range of numbers gives none: its whole range where it has none)
    for (const char* tabla : {"V_TA_CPTE", "TA_COMPROBANTES"})
        Ejecuta(QStringLiteral("UPDATE %6 SET %1 = %2, %4_NRO_DESDE = CASE WHEN %4_NRO_HASTA IS NULL THEN coalesce(%4_NRO_DESDE, 1) "
                               "ELSE %4_NRO_DESDE END, %4_NRO_HASTA = coalesce(%4_NRO_HASTA, 99999999) WHERE CODIGO = %3 AND %4_SUC_DEFAULT = %5")
                    .arg(columna, QString::number(id.mid(4, 8).toLongLong()),
                         QStringLiteral("zq_codigo_numeracion(%1)").arg(db->SQLValue(tc.trimmed())), letra, QString::number(id.left(4).toInt()),
                         QLatin1String(tabla)));
}

QString BaseDePrueba::GrabacionEnServidor(const QString& tc, const QString& id) {
    return db->ViaServidor(QStringLiteral("zq_graba_comprobante"), {tc.trimmed(), id.trimmed()});
}

void BaseDePrueba::BorraTabla(const QString& tabla, bool siExiste) {
    Ejecuta(QStringLiteral("DROP TABLE ") + (siExiste ? QStringLiteral("IF EXISTS ") : QString()) + tabla +
            (EnPostgres() ? QStringLiteral(" CASCADE") : QString()));
}

void BaseDePrueba::Ejecuta(const QString& sql) {
    try {
        ConexionFixture().Execute(sql);
    } catch (const ExcepcionBD& e) {
        ADD_FAILURE() << "fixture: " << e.error.Description.toStdString() << "\n" << sql.toStdString();
    }
}

QVariant BaseDePrueba::Valor(const QString& sql) {
    try {
        Recordset rs = db->gCnn().Execute(sql);
        if (rs.State() != Recordset::adStateOpen || rs.Eof()) return QVariant();
        return rs.Campo(0);
    } catch (const ExcepcionBD& e) {
        ADD_FAILURE() << "consulta: " << e.error.Description.toStdString() << "\n" << sql.toStdString();
        return QVariant();
    }
}
