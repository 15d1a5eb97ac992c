#pragma once
// A demo database with the default query catalogue in a program folder of its own, the lookup
// object pointed at it, and helpers to write catalogues and settings.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "access/Configuracion.h"
#include "common/BaseDePrueba.h"
#include "platform/utilidades/Identidad.h"
#include "routines/CatalogoConsultas.h"
#include "routines/ModCatalogo.h"
#include "routines/puertos/Consultas.h"

class ConDemoYCatalogo : public BaseDePrueba {
protected:
    void SetUp() override {
        conDemo = true;
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(carpetas.isValid());
        QDir().mkpath(carpetas.filePath(QStringLiteral("programa")));
        QDir().mkpath(carpetas.filePath(QStringLiteral("datos")));
        identidad::FijaCarpetaPrograma(carpetas.filePath(QStringLiteral("programa")));
        identidad::FijaCarpetaDatos(carpetas.filePath(QStringLiteral("datos")));
        ASSERT_TRUE(CreaArchivoConsultasDefault());
        Apunta();
    }
    void TearDown() override {
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
        BaseDePrueba::TearDown();
    }

    // The lookup object as start-up leaves it.
    void Apunta() {
        Consultas& c = gConsultas();
        c.gUsarMascarasConsultas = true;
        c.gRutaMascaraConsultas = RutaCatalogoConsultas();
    }

    // A catalogue of these entries, with the defaults after them when asked.
    void Catalogo(const QList<RegConsulta>& entradas, bool conDefectos = true) {
        QFile::remove(RutaCatalogoConsultasEscritura());
        for (const RegConsulta& e : entradas) ASSERT_GT(AgregaRegistroConsulta(RutaCatalogoConsultasEscritura(), e), 0);
        if (conDefectos) ASSERT_TRUE(CreaArchivoConsultasDefault());
        Apunta();
    }

    void Ajuste(const QString& clave, const char* valor) {
        if (valor) GrabaAjusteAdministrador(clave, QString::fromUtf8(valor).trimmed());
        else QuitaAjusteAdministrador(clave);
    }

    QStringList Cajas() const {
        QStringList r;
        for (const auto& m : guion->mostrados())
            if (m.tipo == u"MsgBox") r << m.texto;
        return r;
    }
    int Ventanas() const {
        int n = 0;
        for (const auto& m : guion->mostrados()) n += m.tipo == u"Modal";
        return n;
    }
    void NuevoGuion() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }

    QTemporaryDir carpetas;
};
