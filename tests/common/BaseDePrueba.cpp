#include "BaseDePrueba.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "access/BaseEmbebida.h"
#include "access/Sesion.h"
#include "platform/utilidades/Identidad.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"

void BaseDePrueba::SetUp() {
    ASSERT_TRUE(carpeta.isValid());
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
    identidad::FijaNombreArchivoPrograma(QStringLiteral("ZelquorMain"));
    identidad::FijaNombreEquipo(QStringLiteral("CAJA01"));
    identidad::FijaNombreUsuarioSistema(QStringLiteral("vendedor1"));
    vb::FijaFinPrograma([](int codigo) { throw FinDelPrograma{codigo}; });
    DB_Dll::FijaEsperaReconexion(1);

    archivo = carpeta.filePath(QStringLiteral("prueba.sqlite"));
    // The schema is built once per test program and copied for each test.
    static QTemporaryDir plantillas;
    const QString plantilla = plantillas.filePath(conDemo ? QStringLiteral("demo.sqlite") : QStringLiteral("vacia.sqlite"));
    if (!QFileInfo::exists(plantilla)) {
        try {
            CreaBaseEmbebida(plantilla, conDemo);
        } catch (const ExcepcionBD& e) {
            FAIL() << e.error.Description.toStdString();
        }
    }
    ASSERT_TRUE(QFile::copy(plantilla, archivo));
    guion = std::make_unique<dlg::Guion>();
    LiberaGDB();
    db = &gDB();
    db->gDbName = archivo;
    db->gUsuario = QStringLiteral("DEMO");
    db->OpenServerADODB(false, 3, QString(), false, true);
    ASSERT_TRUE(db->gOpenFlag);
    ASSERT_EQ(db->gCnn().State(), Conexion::adStateOpen);
    Conexion::FijaGancho([this](const Conexion::Sentencia& s) {
        if (construidas_.isEmpty() || construidas_.last() != s.construida) construidas_ << s.construida;
        ejecutadas_ << s.ejecutada;
    });
}

void BaseDePrueba::TearDown() {
    Conexion::FijaGancho({});
    LiberaGDB();
    db = nullptr;
    guion.reset();
    vb::FijaFinPrograma({});
    vb::FijaAhora(QDateTime());
}

void BaseDePrueba::Ejecuta(const QString& sql) {
    try {
        db->gCnn().Execute(sql);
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
