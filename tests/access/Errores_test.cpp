// The common error boxes, their log lines, error rows and the lost connection.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>

#include "access/ManejaError.h"
#include "access/Sesion.h"
#include "platform/utilidades/Identidad.h"
#include "sesion/frmReconectar.h"
#include "common/BaseDePrueba.h"

namespace {

// The temporary folder, the open database and the scripted answers come from BaseDePrueba. This
// class adds only a way to read a log back, and PerdidaDeConexion builds on it.
class Errores : public BaseDePrueba {
protected:
    // A log that can't be opened reads as an empty string, so a missing file fails the comparison
    // instead of stopping the test. The file is opened without text mode, so the "\r\n" at the end
    // of a line stays visible to the caller.
    QString LeeLog(const QString& ruta) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }
};

TEST_F(Errores, CajasYLineasDeLog) {
    const QString logDb = carpeta.filePath("db.log");
    db->setArchivoErrores(logDb);
    identidad::FijaCarpetaDatos(carpeta.path());
    const QString logGlobal = carpeta.filePath("KVERR.LOG");
    struct Caso {
        bool global;
        long long numero;
        const char* rutina;
        int respuesta;
        const char* texto;
        const char* titulo;
        const char* linea;
    };
    // With routine "Cfg" the title reads "DB - Cfg Aviso..."; with an empty routine the " - " goes
    // too, and the log keeps two spaces after "Rutina:". The lines carry a literal date and time,
    // so they match only while the program's clock is held at that moment.
    const Caso casos[] = {
        {false, 3704, "AbrirRecordset", dlg::vbRetry, "Ha ocurrido el Siguiente Error (3704) Falla de prueba",
         "DB - AbrirRecordset Aviso al operador!!! ",
         "12-14-2026 10:30:15 Rutina: - AbrirRecordset Mensaje Ha ocurrido el Siguiente Error (3704) Falla de prueba Respondió : Reintentar"},
        {false, -2147217873, "", dlg::vbIgnore, "Ha ocurrido el Siguiente Error (-2147217873) Falla de prueba",
         "DB Aviso al operador!!! ",
         "12-14-2026 10:30:15 Rutina:  Mensaje Ha ocurrido el Siguiente Error (-2147217873) Falla de prueba Respondió : Omitir"},
        {true, 13, "Cfg", dlg::vbAbort, "Ha ocurrido el Siguiente Error (13) Falla de prueba", "DB - Cfg Aviso al operador!!! - 2 ",
         "12-14-2026 10:30:15 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (13) Falla de prueba Respondio : Anular"},
        {true, 5, "", dlg::vbYes, "Ha ocurrido el Siguiente Error (5) Falla de prueba", "DB Aviso al operador!!! - 2 ",
         "12-14-2026 10:30:15 Rutina:  Mensaje Ha ocurrido el Siguiente Error (5) Falla de prueba Respondio : Si"},
    };
    for (const auto& c : casos) {
        // Each log is compared whole, so a line left by the previous case would break the match.
        QFile::remove(logDb);
        QFile::remove(logGlobal);
        guion->Responde(c.respuesta);
        // The blanks around the description are deliberate: the expected texts show it trimmed, in
        // the box and in the log alike.
        const ErrorPrograma e{c.numero, QStringLiteral("  Falla de prueba "), QStringLiteral("DB")};
        const int r = c.global ? ManejaError(e, 18, c.rutina) : db->TratamientoErrores(e, 18, c.rutina);
        EXPECT_EQ(r, c.respuesta);
        const auto& m = guion->mostrados().last();
        EXPECT_EQ(m.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(m.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(m.botones, dlg::vbAbortRetryIgnore | dlg::vbCritical);
        EXPECT_EQ(LeeLog(c.global ? logGlobal : logDb), QString::fromUtf8(c.linea) + "\r\n");
    }
    // Error 0: nothing shown, nothing written.
    const auto antes = guion->mostrados().size();
    // Removed again so that, if the file exists after the calls, error 0 must have written it.
    QFile::remove(logDb);
    EXPECT_EQ(db->TratamientoErrores(ErrorPrograma{0, "x", "y"}), 0);
    EXPECT_EQ(ManejaError(ErrorPrograma{0, "x", "y"}), 0);
    EXPECT_EQ(guion->mostrados().size(), antes);
    EXPECT_FALSE(QFile::exists(logDb));
    // The folder override is held outside the fixture, so it is undone here rather than left for
    // the next test.
    identidad::FijaCarpetaDatos(QString());
}

// The log goes to the user's own data folder, created for the owner alone; a link planted
// where the log goes, there or in the shared temporary folder, is never followed.
TEST_F(Errores, ElLogNoSigueEnlacesNiVaALaCarpetaCompartida) {
    // Only the path is set here. The folder must not exist yet, because the permissions checked
    // below have to be those CarpetaDatos() gives when it creates it.
    const QString datos = carpeta.filePath("datos");
    identidad::FijaCarpetaDatos(datos);
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    const QString tmp = carpeta.filePath("tmp");
    QDir().mkpath(tmp);
    // Makes the shared temporary folder one that belongs to this test, so a link can be planted in
    // it.
    qputenv("TMPDIR", tmp.toUtf8());
    const QString victima = carpeta.filePath("victima.txt");
    {
        QFile v(victima);
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("intacto");
    }
    ASSERT_TRUE(QFile::link(victima, tmp + "/KVERR.LOG"));
    ASSERT_EQ(identidad::CarpetaDatos(), datos);  // created now
    EXPECT_EQ(QFileInfo(datos).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    // This link can be planted only after CarpetaDatos() has created the folder. All three
    // handlers then run with both links in place, and the target must still read "intacto".
    ASSERT_TRUE(QFile::link(victima, datos + "/KVERR.LOG"));
    guion->Responde(dlg::vbIgnore).Responde(dlg::vbIgnore).Responde(dlg::vbIgnore);
    ManejaError(ErrorPrograma{13, "con enlace", "DB"});
    Utilidades::TrataError(ErrorPrograma{13, "con enlace", "DB"});
    db->TratamientoErrores(ErrorPrograma{13, "con enlace", "DB"});
    QFile v(victima);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), "intacto");
    // Without the link the log is written, for its owner only.
    QFile::remove(datos + "/KVERR.LOG");
    ManejaError(ErrorPrograma{13, "sin enlace", "DB"});
    EXPECT_TRUE(LeeLog(datos + "/KVERR.LOG").contains("sin enlace"));
    EXPECT_EQ(QFileInfo(datos + "/KVERR.LOG").permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // QFileInfo follows links, so the planted one reports the size and type of victima.txt: 8
    // bytes, a regular file. The isSymLink term is what tells that link, which is allowed to
    // remain, from a real log written there.
    EXPECT_FALSE(QFileInfo(tmp + "/KVERR.LOG").size() > 0 && QFileInfo(tmp + "/KVERR.LOG").isFile() &&
                 !QFileInfo(tmp + "/KVERR.LOG").isSymLink());
    identidad::FijaCarpetaDatos(QString());
    // A null value means the variable was not set at all, which differs from set but empty, so it
    // is removed rather than restored as an empty string.
    if (tmpAntes.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmpAntes);
}

// The missing table makes the read inside DatosTabla fail each time. The title names
// AbrirRecordset, so the box comes from that inner call and the answer decides what DatosTabla
// does next.
TEST_F(Errores, RespuestasCambianElCursoDeLaRutina) {
    if (EnPostgres()) GTEST_SKIP() << "el título de la caja nombra el motor (SQLite)";
    struct Caso { QList<int> respuestas; int cajas; bool valor; };
    const Caso casos[] = {
        {{dlg::vbRetry, dlg::vbRetry, dlg::vbAbort}, 3, false},  // each Retry runs the read again
        {{dlg::vbIgnore}, 1, false},                           // Ignore goes on past the read: nothing read
        {{dlg::vbAbort}, 1, false},                            // Abort leaves with no value
    };
    for (const auto& c : casos) {
        // A new script for each case makes the boxes and pending answers count from zero.
        dlg::Guion g;
        for (int r : c.respuestas) g.Responde(r);
        const QVariant v = db->DatosTabla("NO_EXISTE", "1", "X");
        EXPECT_EQ(g.mostrados().size(), c.cajas);
        EXPECT_EQ(v.isValid(), c.valor);
        EXPECT_EQ(g.mostrados().value(0).titulo, "SQLite - AbrirRecordset Aviso al operador!!! ");
        EXPECT_EQ(g.pendientes(), 0);
    }
}

// The process name is passed by reference: an empty one comes back filled in with the default,
// while one already set is kept and written to the row.
TEST_F(Errores, FilaDeErrorEnAuxErr) {
    gUsuarioLogeado = QStringLiteral("JUAN");
    QString proceso;
    // The 300 characters are there to go past the limit: the row must keep 250.
    RegistraErrorAuxErr(QStringLiteral("INSERT INTO X VALUES ('a')"), proceso, 2627, QString(300, QLatin1Char('d')));
    EXPECT_EQ(proceso, "ZelquorMain");
    QString otro = QStringLiteral("Inicia Anulacion Automatica");
    RegistraErrorAuxErr(QStringLiteral("UPDATE Y"), otro, 547, QStringLiteral("corta"));
    EXPECT_EQ(otro, "Inicia Anulacion Automatica");
    // The order by ID gives the rows as they were inserted, which the checks below rely on.
    Recordset rs = db->gCnn().Execute(QStringLiteral("SELECT * FROM AUX_ERR ORDER BY ID"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto("PROCESO"), "ZelquorMain");
    EXPECT_EQ(rs.Texto("FECHA"), "14/12/26 10:30");  // a text column keeps the text written
    EXPECT_EQ(rs.Campo("ERROR").toInt(), 2627);
    EXPECT_EQ(rs.Texto("DESCRIPCION").size(), 250);
    EXPECT_EQ(rs.Texto("SQL"), "INSERT INTO X VALUES ('a')");
    EXPECT_EQ(rs.Texto("PC"), "CAJA01");
    EXPECT_EQ(rs.Texto("USUARIO"), "JUAN");
    rs.MoveNext();
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Texto("PROCESO"), "Inicia Anulacion Automatica");
    EXPECT_EQ(rs.Texto("DESCRIPCION").trimmed(), "corta");
    // The user is a global, so it is cleared to keep it from later tests.
    gUsuarioLogeado.clear();
}

// Conversion and duplicate key errors get a box of their own and return 0. Any other number falls
// through to the common box, and the operator's answer is returned.
TEST_F(Errores, ExplicacionDeErroresDeGrabacion) {
    DaTarea(QStringLiteral("D010301"));  // the desk adds countries from a search box
    EXPECT_EQ(InformaErrorActualizacion(ErrorPrograma{3421, "tipo", "ADO"}, "PRECIO"), 0);
    EXPECT_EQ(guion->mostrados().last().titulo, "Error en conversion de datos");
    EXPECT_TRUE(guion->mostrados().last().texto.endsWith("En el campo: PRECIO"));

    // A code added from a search box that another desk added first.
    Ejecuta("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('A', 'primero')");
    // This insert must really fail first: the box below shows 2627, a number that is not in the
    // error passed to InformaErrorActualizacion. That call must also leave the connection's error
    // list empty.
    ASSERT_FALSE(db->EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('A', 'segundo')")));
    EXPECT_EQ(InformaErrorActualizacion(ErrorPrograma{-2147217873, "dup", "ADO"}, "CODIGO"), 0);
    EXPECT_EQ(guion->mostrados().last().titulo, "Clave Duplicada");
    EXPECT_TRUE(guion->mostrados().last().texto.startsWith("Descripcion del Error: 2627 - "));
    EXPECT_TRUE(db->gCnn().Errors.isEmpty());

    guion->Responde(dlg::vbRetry);
    EXPECT_EQ(InformaErrorActualizacion(ErrorPrograma{91, "otro", "ADO"}, "X"), dlg::vbRetry);
    EXPECT_EQ(guion->mostrados().last().titulo, "ADO - Actualizar Datos Aviso al operador!!! - 2 ");
}

// The connection is closed but the database is still there, so reopening works and no box appears.
// It is closed twice because the first read has already reopened it. The row inserted beforehand
// proves that both reads really ran.
TEST_F(Errores, PerdidaReparadaEnSilencio) {
    Ejecuta("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO) VALUES ('A', 'G')");
    db->gCnn().Close();
    EXPECT_TRUE(db->ExisteEnTabla("TA_USUARIOS", "A", "NOMBRE"));
    db->gCnn().Close();
    QString sql = QStringLiteral("SELECT * FROM TA_USUARIOS");
    Recordset rs;
    db->AbrirRecordset(sql, rs);
    EXPECT_FALSE(rs.Eof());
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// Here the loss can't be repaired at once, because the database is moved out of reach. Each
// PierdeServidor needs its VuelveServidor, or the database stays under the "_fuera" or ".fuera"
// name.
class PerdidaDeConexion : public Errores {
protected:
    // The server goes away: every reopening fails until it comes back.
    void PierdeServidor() {
        if (EnPostgres()) {
            // Closed before the rename, since PostgreSQL refuses to rename a database that still
            // has sessions.
            db->gCnn().Close();
            RenombraBasePostgres(basePostgres, basePostgres + "_fuera");
            return;
        }
        QFile::rename(archivo, archivo + ".fuera");
        db->gCnn().Close();
    }
    void VuelveServidor() {
        if (EnPostgres()) {
            RenombraBasePostgres(basePostgres + "_fuera", basePostgres);
            return;
        }
        QFile::rename(archivo + ".fuera", archivo);
    }
};

// Covers a full series of ten attempts and part of a second. The bar moves 10 per attempt and
// starts over, so 10 + 3 calls give 10 to 100 and then 10, 20, 30. The retry button is enabled
// only at the tenth.
TEST_F(PerdidaDeConexion, PreguntaYVentanaDeReconexion) {
    DaTarea(QStringLiteral("D010301"));  // the desk adds countries from a search box
    PierdeServidor();
    guion->Responde(dlg::vbYes);
    QList<int> progreso;
    // The observer runs before the attempt it announces: the database returns during call 13 and
    // there is no call 14, so that same attempt succeeds.
    frmReconectar::Observador() = [&](frmReconectar& v, int intento) {
        progreso << v.prgIntentos->value();
        EXPECT_EQ(v.cmdReintentar->isEnabled(), intento == 10);
        EXPECT_EQ(v.cmdCancelar->text(), "Cerrar Sistema");
        if (progreso.size() == 13) VuelveServidor();  // third attempt of the second series
    };
    EXPECT_TRUE(db->ExisteEnTabla("TA_CONFIGURACION", "X", "CLAVE") == false);
    // The lambda holds references to this test's locals, so it must not stay installed after them.
    frmReconectar::Observador() = {};
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].titulo, "Conexión a la base de datos");
    ASSERT_EQ(progreso.size(), 13);
    EXPECT_EQ(progreso.mid(0, 10), (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(progreso.mid(10), (QList<int>{10, 20, 30}));
    EXPECT_EQ(db->gCnn().State(), Conexion::adStateOpen);
    // Work goes on.
    EXPECT_TRUE(db->EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('Y', 'y')")));
}

// The second window is shown so that there is something to block. The database returns during
// attempt 2, so the observer is called twice, and no modal window may remain afterwards.
TEST_F(PerdidaDeConexion, LaVentanaDeReconexionBloqueaLasDemas) {
    PierdeServidor();
    guion->Responde(dlg::vbYes);
    QWidget otra;
    otra.show();
    int vistas = 0;
    frmReconectar::Observador() = [&](frmReconectar& v, int intento) {
        ++vistas;
        // While it is up it is the application's modal window: no other window can act.
        EXPECT_EQ(QApplication::activeModalWidget(), &v);
        EXPECT_EQ(v.windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(v.isVisible());
        if (intento == 2) VuelveServidor();
    };
    db->ExisteEnTabla("TA_CONFIGURACION", "X", "CLAVE");
    EXPECT_EQ(vistas, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(db->gCnn().State(), Conexion::adStateOpen);
}

// The close button is pressed from inside attempt 2. The end of the program arrives as an
// exception that passes out through AbrirRecordset, which lets the test go on and put the database
// back.
TEST_F(PerdidaDeConexion, CerrarSistemaTerminaElPrograma) {
    PierdeServidor();
    guion->Responde(dlg::vbYes);
    frmReconectar::Observador() = [&](frmReconectar& v, int intento) {
        if (intento == 2) v.cmdCancelar->click();
    };
    QString sql = QStringLiteral("SELECT * FROM TA_USUARIOS");
    Recordset rs;
    EXPECT_THROW(db->AbrirRecordset(sql, rs), FinDelPrograma);
    frmReconectar::Observador() = {};
    VuelveServidor();
}

// The same ending reached from the question itself: answering No makes AsegurarConexion throw.
TEST_F(PerdidaDeConexion, RespuestaNoTerminaElPrograma) {
    PierdeServidor();
    guion->Responde(dlg::vbNo);
    EXPECT_THROW(db->AsegurarConexion(), FinDelPrograma);
    VuelveServidor();
}

}  // namespace
