// The work file on real files, and files stored in binary fields of a real database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include "access/BaseServidor.h"
#include "common/BaseDePrueba.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/InfoSistema.h"
#include "routines/ModArchivos.h"

namespace {

// An unreadable file gives a marker text instead of empty bytes, so a missing file cannot pass for
// an empty one: the check on a blank first text compares with QByteArray() and would otherwise
// hold even if no file had been made.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se pudo leer>");
}

class ArchivoTrabajo : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or a fatal assertion in the base SetUp returns from that function alone, so its
        // outcome has to be asked for here before the rest of the preparation runs.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(datos.isValid());
        identidad::FijaCarpetaDatos(datos.path());
        // The opener records the address and answers success, so order 3 can be checked without
        // starting a program. It captures this fixture, which is why TearDown has to replace it
        // before the fixture is gone.
        InfoSistema::FijaAbridor([this](const QUrl& url) {
            abiertos << url;
            return true;
        });
    }
    void TearDown() override {
        QString ext;
        QString ruta;
        // Order 5 closes whatever work file the test left open. The routine keeps that file
        // between calls, so without this a later test could begin with it still open; it also has
        // to come before the data folder is reset and deleted.
        GenTmp(5, QString(), ext, ruta);
        InfoSistema::FijaAbridor({});
        identidad::FijaCarpetaDatos(QString());
        BaseDePrueba::TearDown();
    }
    // Files the routine left in the data folder, the error log aside.
    QStringList ArchivosDejados() {
        QStringList r;
        QDir d(datos.path());
        for (const QFileInfo& i : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (i.fileName() == QStringLiteral("KVERR.LOG")) continue;
            // A folder adds the files directly inside it and not its own name, so an empty tmp
            // folder leaves no trace in the list, while a plain file called tmp is listed as
            // "tmp". The test of the blocked folder depends on that difference.
            if (i.isDir())
                for (const QString& n : QDir(i.filePath()).entryList(QDir::Files)) r << i.fileName() + u'/' + n;
            else
                r << i.fileName();
        }
        return r;
    }

    QTemporaryDir datos;
    QList<QUrl> abiertos;
};

TEST_F(ArchivoTrabajo, CreaEscribeYCierraUnArchivoNuevo) {
    QString ext = QStringLiteral("htm");
    QString ruta;
    GenTmp(1, QStringLiteral("<html>señal"), ext, ruta);
    // The extension goes in without its dot and comes back with it; the later calls pass the
    // changed variable on.
    EXPECT_EQ(ext, QStringLiteral(".htm"));
    const QFileInfo info(ruta);
    EXPECT_EQ(info.absolutePath(), QDir(datos.path()).filePath(QStringLiteral("tmp")));
    // Named by the time of day, with a part no one can guess.
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("103015-"))) << ruta.toStdString();
    EXPECT_TRUE(info.fileName().endsWith(QStringLiteral(".htm")));
    // Strictly longer than the name with nothing after the dash: the extra part may have any
    // length but cannot be empty.
    EXPECT_GT(info.fileName().size(), QStringLiteral("103015-.htm").size());
    // Only its owner may read it.
    EXPECT_FALSE(info.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));

    QString otraRuta;
    // otraRuta is empty here, yet the line lands in the first file and that file's path comes
    // back: the routine remembers the open file and does not pick it by the path it is given.
    GenTmp(2, QStringLiteral("linea 2"), ext, otraRuta);
    EXPECT_EQ(otraRuta, ruta);
    GenTmp(2, QString(), ext, otraRuta);
    GenTmp(5, QString(), ext, otraRuta);
    // Three texts give three line ends of CR CR LF, the empty text included, and order 5 adds
    // nothing. The ñ is the single byte F1; the literal is split after it because the a of "al" is
    // a hex digit and would be read as part of the escape.
    EXPECT_EQ(Lee(ruta), QByteArray("<html>se\xF1" "al\r\r\nlinea 2\r\r\n\r\r\n"));
    // A blank first text writes no first line.
    QString ruta2;
    GenTmp(1, QStringLiteral("   "), ext, ruta2);
    EXPECT_NE(ruta2, ruta);
    GenTmp(5, QString(), ext, ruta2);
    EXPECT_EQ(Lee(ruta2), QByteArray());
    EXPECT_EQ(guion->mostrados().size(), 0);
}

TEST_F(ArchivoTrabajo, UnaPlanillaTerminaSusLineasEnCrLf) {
    QString ext = QStringLiteral(".XLS");
    QString ruta = QDir(datos.path()).filePath(QStringLiteral("Comprobantes.XLS"));
    const QString pedida = ruta;
    // Here the caller chooses the path, and the copy in pedida shows that it is left as given.
    // With the .XLS extension lines end in CR LF, against the CR CR LF of the htm and txt files.
    GenTmp(1, QStringLiteral("A\tB"), ext, ruta);
    EXPECT_EQ(ruta, pedida);
    GenTmp(2, QStringLiteral("1\t2"), ext, ruta);
    GenTmp(5, QString(), ext, ruta);
    EXPECT_EQ(Lee(pedida), QByteArray("A\tB\r\n1\t2\r\n"));
}

TEST_F(ArchivoTrabajo, NuncaReemplazaUnArchivoExistente) {
    const QString existente = QDir(datos.path()).filePath(QStringLiteral("ajeno.htm"));
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("de otro");
    }
    QString ext = QStringLiteral("htm");
    QString ruta = existente;
    // The answer is queued before the call because the box is shown, and its answer used, inside
    // GenTmp.
    guion->Responde(dlg::vbAbort);
    GenTmp(1, QStringLiteral("pisado"), ext, ruta);
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (58) ")))
        << guion->mostrados()[0].texto.toStdString();
    EXPECT_TRUE(guion->mostrados()[0].titulo.contains(QStringLiteral("GenTmp")));
    EXPECT_EQ(Lee(existente), QByteArray("de otro"));
    // Nothing is open: a line written now goes nowhere.
    GenTmp(2, QStringLiteral("pisado"), ext, ruta);
    EXPECT_EQ(Lee(existente), QByteArray("de otro"));
    EXPECT_EQ(ruta, existente);
    EXPECT_EQ(guion->mostrados().size(), 1);
}

TEST_F(ArchivoTrabajo, CarpetaSinPermisoMuestraElErrorYNoDejaNada) {
    // A file where the work folder should be: nothing can be created in it.
    {
        QFile f(QDir(datos.path()).filePath(QStringLiteral("tmp")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Caso {
        int respuesta;
        int cajas;
    };
    // Abort leaves at once; Retry tries again (and fails again); Ignore goes on with no file.
    const Caso casos[] = {{dlg::vbAbort, 1}, {dlg::vbRetry, 2}, {dlg::vbIgnore, 1}};
    for (const Caso& c : casos) {
        // Boxes add up in one script over the three cases, so each case counts from where the last
        // one ended.
        const qsizetype antes = guion->mostrados().size();
        // The second attempt fails as well, so Retry needs an Abort queued behind it to end the
        // loop: two answers, two boxes.
        if (c.respuesta == dlg::vbRetry) guion->Responde(dlg::vbRetry).Responde(dlg::vbAbort);
        else guion->Responde(c.respuesta);
        QString ext = QStringLiteral("htm");
        QString ruta;
        GenTmp(1, QStringLiteral("cuerpo"), ext, ruta);
        ASSERT_EQ(guion->mostrados().size() - antes, c.cajas);
        EXPECT_TRUE(guion->mostrados()[antes].texto.startsWith(
            QStringLiteral("Ha ocurrido el Siguiente Error (75) Error de acceso a la ruta o el archivo")))
            << guion->mostrados()[antes].texto.toStdString();
        EXPECT_EQ(ruta, QString());
        GenTmp(2, QStringLiteral("mas"), ext, ruta);
        // The single entry is the blocking file itself; a work file left anywhere in the data
        // folder would add another.
        EXPECT_EQ(ArchivosDejados(), QStringList{QStringLiteral("tmp")});
    }
}

TEST_F(ArchivoTrabajo, AbreConSuProgramaYLuegoSeBorra) {
    QString ext = QStringLiteral("htm");
    QString ruta;
    GenTmp(1, QStringLiteral("<p>hola</p>"), ext, ruta);
    QString despues;
    GenTmp(3, QString(), ext, despues);
    EXPECT_EQ(despues, ruta);
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_EQ(abiertos[0].toLocalFile(), ruta);
    // Closed before it is opened: the whole text is there.
    EXPECT_EQ(Lee(ruta), QByteArray("<p>hola</p>\r\r\n"));
    // Order 9 leaves the file alone and still hands back the remembered path.
    GenTmp(9, QString(), ext, despues);
    EXPECT_EQ(despues, ruta);
    EXPECT_TRUE(QFile::exists(ruta));
    GenTmp(4, QString(), ext, despues);
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_EQ(despues, ruta);
    // The file is already gone, and deleting it a second time must pass without a message box.
    GenTmp(4, QString(), ext, despues);
    EXPECT_EQ(guion->mostrados().size(), 0);
}

TEST_F(ArchivoTrabajo, UnoNuevoCierraElAnterior) {
    QString ext = QStringLiteral("txt");
    QString primera;
    GenTmp(1, QStringLiteral("uno"), ext, primera);
    QString segunda;
    GenTmp(1, QStringLiteral("dos"), ext, segunda);
    EXPECT_NE(primera, segunda);
    GenTmp(2, QStringLiteral("tres"), ext, segunda);
    GenTmp(5, QString(), ext, segunda);
    EXPECT_EQ(Lee(primera), QByteArray("uno\r\r\n"));
    EXPECT_EQ(Lee(segunda), QByteArray("dos\r\r\ntres\r\r\n"));
}

// A file of the given length with bytes that tell their position.
QString ArchivoDePrueba(const QTemporaryDir& carpeta, const QString& nombre, int largo, QByteArray* contenido) {
    QByteArray datos;
    // Seven and 256 share no factor, so a full run of 256 bytes holds each value once, and i / 256
    // shifts every run by one: byte 0 is 0, byte 256 is 1, byte 1024 is 4. Parts joined in the
    // wrong order would therefore not match.
    for (int i = 0; i < largo; ++i) datos.append(static_cast<char>((i * 7 + i / 256) % 256));
    const QString ruta = carpeta.filePath(nombre);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(datos);
    if (contenido) *contenido = datos;
    return ruta;
}

TEST(ArchivoEnCampo, PartesDeMilVeinticuatroTrasElResto) {
    QTemporaryDir carpeta;
    struct Caso {
        int largo;
        QList<int> partes;
    };
    // The remainder goes first: 2500 = 452 + 1024 + 1024. An exact multiple such as 2048 has no
    // remainder part, and an empty file gives no call at all.
    const Caso casos[] = {{2500, {452, 1024, 1024}}, {2048, {1024, 1024}}, {10, {10}}, {0, {}}};
    for (const Caso& c : casos) {
        QByteArray contenido;
        const QString ruta = ArchivoDePrueba(carpeta, QStringLiteral("a%1.bin").arg(c.largo), c.largo, &contenido);
        QList<int> partes;
        QByteArray unidas;
        CargaArchivoEnCampoPorPartes(
            [&](const QByteArray& parte) {
                partes << static_cast<int>(parte.size());
                unidas += parte;
            },
            ruta);
        EXPECT_EQ(partes, c.partes) << c.largo;
        EXPECT_EQ(unidas, contenido) << c.largo;
    }
    int llamadas = 0;
    CargaArchivoEnCampoPorPartes([&](const QByteArray&) { ++llamadas; }, carpeta.filePath(QStringLiteral("no existe")));
    EXPECT_EQ(llamadas, 0);
}

class ArchivoEnCampoBD : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QSqlQuery q(ConexionFixture().bd());
        ASSERT_TRUE(q.exec(EnPostgres() ? QStringLiteral("CREATE TABLE FOTOS (ID INTEGER, IMAGEN BYTEA)")
                                        : QStringLiteral("CREATE TABLE FOTOS (ID INTEGER, IMAGEN BLOB)")));
        // The test's own table, made by the administrator: the clerk's desk adds its rows and reads them.
        if (ComoCajero())
            ASSERT_TRUE(q.exec(QStringLiteral("GRANT SELECT, INSERT ON FOTOS TO \"%1\"")
                                   .arg(NombreGrupo(basePostgres, GrupoEscritorio::Cajeros))))
                << q.lastError().text().toStdString();
    }
    QByteArray Guarda(int id, bool porPartes, const QString& ruta) {
        Recordset rs;
        // The false condition brings the table's columns and no rows, which is enough to add one.
        QString sql = QStringLiteral("SELECT * FROM FOTOS WHERE 1 = 0");
        db->AbrirRecordset(sql, rs, nullptr, 1, 3);
        rs.AddNew();
        rs.SetCampo(QStringLiteral("ID"), id);
        if (porPartes)
            CargaArchivoEnCampoPorPartes(rs, QStringLiteral("IMAGEN"), ruta);
        else
            CargaArchivoEnCampo(rs, QStringLiteral("IMAGEN"), ruta);
        rs.Update();
        // The value is read back with a separate query, so the bytes compared have been through
        // the database and are not the ones still held by rs.
        return Valor(QStringLiteral("SELECT IMAGEN FROM FOTOS WHERE ID = ") + QString::number(id)).toByteArray();
    }
    QTemporaryDir archivos;
};

TEST_F(ArchivoEnCampoBD, ElCampoGuardaLosBytesDelArchivo) {
    QByteArray contenido;
    const QString ruta = ArchivoDePrueba(archivos, QStringLiteral("logo.png"), 2500, &contenido);
    EXPECT_EQ(Guarda(1, false, ruta), contenido);
    EXPECT_EQ(Guarda(2, true, ruta), contenido);
    // An unreadable file: an empty value, or nothing appended; the row is still written.
    EXPECT_EQ(Guarda(3, false, archivos.filePath(QStringLiteral("no existe"))), QByteArray());
    EXPECT_TRUE(Guarda(4, true, archivos.filePath(QStringLiteral("no existe"))).isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FOTOS")).toInt(), 4);
    // A field that does not exist is passed over.
    Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM FOTOS WHERE 1 = 0");
    db->AbrirRecordset(sql, rs, nullptr, 1, 3);
    rs.AddNew();
    CargaArchivoEnCampo(rs, QStringLiteral("NOEXISTE"), ruta);
    CargaArchivoEnCampoPorPartes(rs, QStringLiteral("NOEXISTE"), ruta);
    EXPECT_EQ(guion->mostrados().size(), 0);
}

}  // namespace
