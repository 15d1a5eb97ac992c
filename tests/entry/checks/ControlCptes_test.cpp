// The saved-documents control file: the exact line, a missing file created and appended to, an
// unwritable place ignored without a message.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/checks/ControlCptes.h"
#include "platform/utilidades/Identidad.h"
#include "entry/validation/EncabezadoDeVentana.h"

namespace {

class ControlCptes_ : public EncabezadoDeVentana {
protected:
    void SetUp() override {
        EncabezadoDeVentana::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the lines below would run on a header that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(dir.isValid());
        identidad::FijaCarpetaPrograma(dir.path());
        gDB().gUsuario = QStringLiteral("OPERADOR");
        e->FijaCaja(QStringLiteral("FECHA"), QStringLiteral("14/12/2026"));
        e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
        e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("00000012"));
        e->FijaCaja(QStringLiteral("LETRA"), QStringLiteral("A"));
    }
    // Both folders are kept outside the fixture, so they are cleared here; otherwise a later test
    // would still point at a temporary folder that has been deleted.
    void TearDown() override {
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
        EncabezadoDeVentana::TearDown();
    }
    // An absent file gives a marker text, so a comparison tells it apart from a file that exists
    // but is empty.
    QByteArray Contenido() {
        QFile f(dir.path() + QStringLiteral("/CtCptes.xls"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
    }
    QTemporaryDir dir;
};

TEST_F(ControlCptes_, CreaElArchivoYAgregaUnaLineaPorLlamada) {
    ASSERT_FALSE(QFile::exists(dir.path() + QStringLiteral("/CtCptes.xls")));
    ControlCptes(*e, Currency::DesdeDouble(1234.5), QStringLiteral("Grabación"));
    ControlCptes(*e, Currency::DesdeEntero(10), QString());
    // Bytes are compared, not text: ó must be the single byte F3, the decimal mark a comma and the
    // line end CR LF. An empty last field still leaves its tab before the line end. The match also
    // needs the clock to stand at 10:30:15.
    const QByteArray esperado =
        QByteArray("OPERADOR\t14/12/2026\tFC\t0001\t00000012\tA\t1234,5\t14/12/2026 10:30:15\tGrabaci\xF3n\r\n") +
        QByteArray("OPERADOR\t14/12/2026\tFC\t0001\t00000012\tA\t10\t14/12/2026 10:30:15\t\r\n");
    EXPECT_EQ(Contenido(), esperado);
}

TEST_F(ControlCptes_, SoloParaElDuenoYNuncaPorUnEnlace) {
    const QString ruta = dir.path() + QStringLiteral("/CtCptes.xls");
    ControlCptes(*e, Currency::DesdeEntero(1), QStringLiteral("x"));
    // Qt reports the owner's rights a second time as those of the current user, hence four flags
    // for read and write. Equality also rules out any right for group or others.
    EXPECT_EQ(QFile::permissions(ruta), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // A link put in its place: the line goes nowhere and the link's target is left as it was.
    ASSERT_TRUE(QFile::remove(ruta));
    const QString ajeno = dir.path() + QStringLiteral("/ajeno");
    QFile f(ajeno);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("de otro");
    f.close();
    ASSERT_TRUE(QFile::link(ajeno, ruta));
    ControlCptes(*e, Currency::DesdeEntero(2), QStringLiteral("y"));
    // Reopening reads the target from disk again, after the call that was given the link.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("de otro"));
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(ControlCptes_, SinCarpetaEscribibleNoHaceNada) {
    // Both places are files, not folders: nothing can be opened there.
    const QString archivo = dir.path() + QStringLiteral("/ocupado");
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    identidad::FijaCarpetaPrograma(archivo);
    // The data folder is placed below a plain file, so it cannot be created either.
    identidad::FijaCarpetaDatos(archivo + QStringLiteral("/datos"));
    ControlCptes(*e, Currency::DesdeEntero(1), QStringLiteral("x"));
    EXPECT_TRUE(guion->mostrados().isEmpty());
    EXPECT_FALSE(QFile::exists(archivo + QStringLiteral("/CtCptes.xls")));
}

}  // namespace
