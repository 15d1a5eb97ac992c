// Program identity, system information and the common dialogs.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QTemporaryDir>
#include <unistd.h>

#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/DialogoComun.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/InfoSistema.h"
#include "common/Literales.h"
#include "common/VariableDeEntorno.h"

namespace {

using literales::T;

// Pins the program's names, folders and document opener to known values and checks what the
// identity and system-information calls then answer, with and without the pin. The pins are
// process-wide, so the fixture drops them after a test by handing back null strings and an empty
// function. The folder tests work in temporary folders and compare the writing folder with the
// program's or the data folder. The tests of the common dialog need no fixture: a dlg::Guion holds
// answers queued beforehand, which the dialogs take in order, and records what was shown.
class IdentidadTest : public ::testing::Test {
protected:
    void TearDown() override {
        identidad::FijaNombreArchivoPrograma(QString());
        identidad::FijaNombreEquipo(QString());
        identidad::FijaNombreUsuarioSistema(QString());
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
        InfoSistema::FijaAbridor({});
    }
    // The tests set ZELQUOR_DATOS; whatever it was comes back after each.
    VariableDeEntorno datos_{"ZELQUOR_DATOS", qgetenv("ZELQUOR_DATOS")};
};

// The names are read before pinning, under the pin and after dropping it with a null string, so a
// pin that stuck or a default that got lost both show.
TEST_F(IdentidadTest, NombresFijadosYSuelta) {
    EXPECT_EQ(identidad::NombreArchivoPrograma(), T("ZelquorMain"));
    EXPECT_EQ(identidad::NombreProyecto(), T("Zelquor"));
    identidad::FijaNombreArchivoPrograma(T("ZelquorTickets"));
    identidad::FijaNombreEquipo(T("CAJA-01"));
    identidad::FijaNombreUsuarioSistema(T("juan"));
    EXPECT_EQ(identidad::NombreArchivoPrograma(), T("ZelquorTickets"));
    EXPECT_EQ(identidad::NombreEquipo(), T("CAJA-01"));
    EXPECT_EQ(identidad::NombreUsuarioSistema(), T("juan"));
    // InfoSistema answers from the same pins, so one call to identidad changes what both sets of
    // functions say.
    EXPECT_EQ(InfoSistema::NombreEquipo(), T("CAJA-01"));
    EXPECT_EQ(InfoSistema::NombreUsuarioWindows(), T("juan"));
    identidad::FijaNombreArchivoPrograma(QString());
    identidad::FijaNombreEquipo(QString());
    EXPECT_EQ(identidad::NombreArchivoPrograma(), T("ZelquorMain"));
    EXPECT_FALSE(identidad::NombreEquipo().isEmpty());
    // The real name depends on the machine, so only "not empty" and "not the pinned one" can be
    // asked.
    EXPECT_NE(identidad::NombreEquipo(), T("CAJA-01"));
}

TEST_F(IdentidadTest, Carpetas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(identidad::CarpetaPrograma(), QCoreApplication::applicationDirPath());

    // Neither "datos" nor "zelquor" exists yet, so making the folder on first use has to make its
    // parent too.
    const QString datos = dir.filePath(T("datos/zelquor"));
    // The pin is given with a slash at its end and must come back without it, since callers add
    // their own separator to the path.
    identidad::FijaCarpetaDatos(datos + T("/"));
    EXPECT_EQ(identidad::CarpetaDatos(), datos);
    EXPECT_TRUE(QFileInfo(datos).isDir());  // created on first use
    EXPECT_EQ(InfoSistema::CarpetaLocal(), datos);

    identidad::FijaCarpetaDatos(QString());
    const QString porEntorno = dir.filePath(T("entorno"));
    // The variable is set after CarpetaDatos has already answered once, so an answer kept from
    // that first call would fail here.
    qputenv("ZELQUOR_DATOS", porEntorno.toUtf8());
    EXPECT_EQ(identidad::CarpetaDatos(), porEntorno);

    identidad::FijaCarpetaPrograma(dir.path());
    EXPECT_EQ(identidad::CarpetaPrograma(), dir.path());
    EXPECT_EQ(identidad::CarpetaEscritura(), dir.path());
    // A program folder that does not exist cannot take files: writing falls back to the data
    // folder, which at this point still comes from ZELQUOR_DATOS.
    identidad::FijaCarpetaPrograma(dir.filePath(T("no-existe")));
    EXPECT_EQ(identidad::CarpetaEscritura(), porEntorno);
}

// Files the desk writes go beside the program only in a folder the running user made their own
// (a build, a copy): never in a package's folder under /usr nor in a folder of another owner,
// whoever runs the desk, root included, and a link changes neither.
TEST_F(IdentidadTest, SoloEscribeEnUnaCarpetaDeProgramaPropia) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString datos = dir.filePath(T("datos"));
    // The data folder is pinned so that the fallback is a known path, different from the folders
    // tried below.
    identidad::FijaCarpetaDatos(datos);
    const QString propia = dir.filePath(T("propia"));
    const QString ajena = dir.filePath(T("ajena"));
    const QString cerrada = dir.filePath(T("cerrada"));
    for (const QString& c : {propia, ajena, cerrada}) ASSERT_TRUE(QDir().mkpath(c));
    const bool root = geteuid() == 0;
    // Another owner's folder the running user may still write: root's own temporary folder is
    // given away; any other user meets /tmp, root's and open to all.
    QString deOtro = ajena;
    if (root)
        ASSERT_EQ(chown(QFile::encodeName(ajena).constData(), 65534, 65534), 0);
    else
        deOtro = T("/tmp");
    // Checks the setup itself: if the running user owned this folder, the case for another owner
    // would prove nothing.
    ASSERT_NE(QFileInfo(deOtro).ownerId(), geteuid());
    // The owner may enter and list the folder but not write in it; the rights come back at the
    // end, before QTemporaryDir removes the tree.
    ASSERT_TRUE(QFile::setPermissions(cerrada, QFile::ReadOwner | QFile::ExeOwner));
    // Links: to the own folder, and to a system folder.
    const QString aPropia = dir.filePath(T("a-propia"));
    const QString aUsr = dir.filePath(T("a-usr"));
    ASSERT_TRUE(QFile::link(propia, aPropia));
    ASSERT_TRUE(QFile::link(T("/usr/lib"), aUsr));
    struct Caso {
        QString carpeta;
        bool propia;
    };
    const Caso casos[] = {
        {propia, true},
        {propia + T("/"), true},
        {aPropia, true},
        {deOtro, false},
        // Not writable to its owner; root writes anything, so for root this is the own folder.
        {cerrada, root},
        {T("/usr/lib"), false},  // writable by root
        {T("/usr"), false},
        {aUsr, false},
        {dir.filePath(T("no-existe")), false},
    };
    // The rule is asked twice: directly, with the folder as argument, and through
    // CarpetaEscritura, which works from the pinned program folder. The expected path is
    // CarpetaPrograma() and not the text of the case, so the check does not depend on how a final
    // slash is spelled.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carpeta.toStdString());
        identidad::FijaCarpetaPrograma(c.carpeta);
        EXPECT_EQ(identidad::CarpetaProgramaPropia(c.carpeta), c.propia);
        EXPECT_EQ(identidad::CarpetaEscritura(), c.propia ? identidad::CarpetaPrograma() : datos);
    }
    // The tests' pin stands over the rule.
    identidad::FijaCarpetaPrograma(T("/usr/lib"));
    // With the pin at true even /usr/lib becomes the writing folder, though the table above has
    // just refused it.
    identidad::FijaCarpetaProgramaEscribible(true);
    EXPECT_EQ(identidad::CarpetaEscritura(), T("/usr/lib"));
    // TearDown does not drop this pin, so it has to be released here or it would reach later
    // tests.
    identidad::FijaCarpetaProgramaEscribible(std::nullopt);
    QFile::setPermissions(cerrada, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(IdentidadTest, AbreDocumentoSinLanzarNada) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QList<QUrl> abiertas;
    // The opener only records the address, so no real program starts. It holds the local list by
    // reference and must not be called once the test has ended; it is replaced further down and
    // cleared in TearDown.
    InfoSistema::FijaAbridor([&](const QUrl& u) { abiertas << u; return true; });
    struct Caso { QString archivo; QString carpeta; QUrl url; };
    // Quotes around a path are taken off and its inner blank stays, an address with a scheme
    // passes as it is, and a bare name is joined to the given folder.
    const Caso casos[] = {
        {T("\"/tmp/con blancos.pdf\""), QString(), QUrl::fromLocalFile(T("/tmp/con blancos.pdf"))},
        {T("http://ejemplo.com/a?b=1"), QString(), QUrl(T("http://ejemplo.com/a?b=1"))},
        {T("mailto:ventas@ejemplo.com"), QString(), QUrl(T("mailto:ventas@ejemplo.com"))},
        {T("doc.txt"), dir.path(), QUrl::fromLocalFile(dir.filePath(T("doc.txt")))},
    };
    for (const auto& c : casos) {
        abiertas.clear();
        EXPECT_TRUE(InfoSistema::AbreDocumento(nullptr, QString(), c.archivo, QString(), c.carpeta, 1));
        ASSERT_EQ(abiertas.size(), 1);
        EXPECT_EQ(abiertas[0], c.url) << c.archivo.toStdString();
    }
    abiertas.clear();
    // Blanks alone name no document: the answer is false and the opener is not even called.
    EXPECT_FALSE(InfoSistema::AbreDocumento(nullptr, QString(), T("  "), QString(), QString(), 1));
    EXPECT_TRUE(abiertas.isEmpty());
    // An opener that fails makes AbreDocumento answer false, so the caller hears of it.
    InfoSistema::FijaAbridor([](const QUrl&) { return false; });
    EXPECT_FALSE(InfoSistema::AbreDocumento(nullptr, T("open"), T("/tmp/x.pdf"), QString(), QString(), 6));
}

TEST(DialogoComun, AbrirArchivo) {
    {
        dlg::Guion guion;
        guion.RespondeArchivo(T("/datos/base.mdb"));
        DialogoComun d;
        d.TituloDialogo = T("Buscar Base de Datos");
        d.FiltroArchivos = T("Base de Datos de Microsoft Access |*.MDB");
        d.MuestraAbrir();
        EXPECT_FALSE(d.DialogoCancelado);
        EXPECT_EQ(d.NombreArchivo, T("/datos/base.mdb"));
        ASSERT_EQ(guion.mostrados().size(), 1);
        EXPECT_EQ(guion.mostrados()[0].tipo, T("AbrirArchivo"));
        EXPECT_EQ(guion.mostrados()[0].titulo, T("Buscar Base de Datos"));
        EXPECT_EQ(guion.mostrados()[0].texto, T("Base de Datos de Microsoft Access |*.MDB"));
    }
    {
        dlg::Guion guion;
        guion.RespondeArchivo(QString(), true);
        DialogoComun d;
        // Cancelling erases the name held before, so a caller that wants to keep "anterior" has to
        // save it first.
        d.NombreArchivo = T("anterior");
        d.MuestraAbrir();
        EXPECT_TRUE(d.DialogoCancelado);
        EXPECT_EQ(d.NombreArchivo, T(""));
    }
}

TEST(DialogoComun, ColorYFuente) {
    dlg::Guion guion;
    // The casts to QColorDialog and QFontDialog hold only because answers are taken in the order
    // queued: the first two meet MuestraColor, the third MuestraFuente. Changing the calls below
    // means changing this order too.
    guion.RespondeModal([](QDialog& d) {
        static_cast<QColorDialog&>(d).setCurrentColor(QColor(255, 128, 1));
        return int(QDialog::Accepted);
    });
    guion.RespondeModal([](QDialog&) { return int(QDialog::Rejected); });
    guion.RespondeModal([](QDialog& d) {
        QFont f = static_cast<QFontDialog&>(d).currentFont();
        f.setPointSizeF(14);
        static_cast<QFontDialog&>(d).setCurrentFont(f);
        return int(QDialog::Accepted);
    });
    DialogoComun d;
    d.MuestraColor();
    EXPECT_FALSE(d.DialogoCancelado);
    // Red sits in the lowest byte, then green, then blue: 255 + 32768 + 65536 = 98559.
    EXPECT_EQ(d.ColorElegido(), 255 + 128 * 256 + 1 * 65536);
    d.MuestraColor();  // cancelled: the choice stays
    EXPECT_TRUE(d.DialogoCancelado);
    EXPECT_EQ(d.ColorElegido(), 255 + 128 * 256 + 1 * 65536);
    d.MuestraFuente();
    EXPECT_FALSE(d.DialogoCancelado);
    EXPECT_DOUBLE_EQ(d.TamanoFuenteElegida, 14);
    EXPECT_FALSE(d.FuenteElegida.isEmpty());
    ASSERT_EQ(guion.mostrados().size(), 3);
    EXPECT_EQ(guion.mostrados()[0].texto, T("dlgColor"));
    EXPECT_EQ(guion.mostrados()[2].texto, T("dlgFuente"));
}

}  // namespace
