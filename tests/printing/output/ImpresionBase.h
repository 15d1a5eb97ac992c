/*
 * Builds a small installed desk around each test and reads back what the printing did with it.
 * SetUp starts the base, creates the folders, names the program folder and the user, and last
 * creates the report recorder; a derived SetUp must run it first, as the helpers need db, programa
 * and reportes. The helpers then write rows and form files for the code under test to look up.
 * Textos and Pedidos give the outcome: the messages of the current script and the recorded print
 * requests.
 */
#pragma once
// Printing a stored document in tests: the program folder, TEMP and the data folder (the report
// cache) under the test's folder, the report component recording its requests, one installed
// printer ("PDF"), and helpers for report forms, report rows, printer rows and settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <optional>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/ReportesDePrueba.h"
#include "platform/utilidades/Identidad.h"

namespace prueba_salida {

class ImpresionBase : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        programa = carpeta.path() + QStringLiteral("/programa");
        temporal = carpeta.path() + QStringLiteral("/temp");
        QDir().mkpath(programa);
        QDir().mkpath(temporal);
        identidad::FijaCarpetaPrograma(programa);
        gMaquinaUsuario = QStringLiteral("CAJA01|VENDEDOR1");
        // Comes last because it works on temporal, which has to exist by then.
        reportes = std::make_unique<ReportesDePrueba>(temporal);
    }
    void TearDown() override {
        // Undoes SetUp backwards, the recorder before the base it was built on. It also runs after
        // a skipped SetUp, when the pointer is still empty and reset() does nothing.
        reportes.reset();
        identidad::FijaCarpetaPrograma(QString());
        BaseDePrueba::TearDown();
    }

    QString T(const QString& s) const { return db->SQLValue(s); }
    // Tells an absent value, written as NULL, from one that is present but empty, which goes
    // through T.
    QString Nulo(const std::optional<QString>& s) const { return s ? T(*s) : QStringLiteral("NULL"); }

    void Ajuste(const QString& clave, const QString& valor, const QString& aux = QString()) {
        // Deleting first leaves one row per key however often a test sets it.
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ") + T(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', %1, %2, %3)")
                    .arg(T(clave), T(valor), T(aux)));
        ReiniciaConfiguracion();
    }

    // A file holding its own label, so that a cached copy tells which file it came from.
    static QString Escribe(const QString& ruta, const QByteArray& contenido) {
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        // EXPECT and not ASSERT, because ASSERT can return just from functions without a result.
        // The file is closed, and so flushed, when f goes out of scope.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
        f.write(contenido);
        return ruta;
    }
    QString Formulario(const QString& nombre) { return Escribe(programa + QLatin1Char('/') + nombre, nombre.toUtf8()); }
    static QString Contenido(const QString& ruta) {
        QFile f(ruta);
        // The text for a missing file names its path, so a failed comparison shows which one was
        // not there.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<falta ") + ruta + QLatin1Char('>');
    }

    void FilaReporte(const QString& nombre, const std::optional<QString>& a1, const std::optional<QString>& a2 = {},
                     const std::optional<QString>& a3 = {}, const std::optional<QString>& a4 = {}) {
        Ejecuta(QStringLiteral("INSERT INTO TA_REPORTES (NOMBRE, ARCHIVO, ARCHIVO2, ARCHIVO3, ARCHIVO4) VALUES (%1, %2, %3, %4, %5)")
                    .arg(T(nombre), Nulo(a1), Nulo(a2), Nulo(a3), Nulo(a4)));
    }
    void FilaImpresora(const QString& tc, const QString& letra, const std::optional<QString>& usuario, const QString& impresora,
                       const QString& copias, const QString& destino) {
        // Counts on through the tests of one run, so two printer rows never share an ID.
        static int id = 0;
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, ID, IMPRESORA, CANTCOPIAS, DESTINODEFAULT) "
                               "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                    .arg(T(tc), T(letra), Nulo(usuario), QString::number(++id), T(impresora), copias, T(destino)));
    }
    void TipoDe(const QString& codigo, const QString& sistema) {
        Ejecuta(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, SISTEMA) VALUES (%1, 1, %1, %2)")
                    .arg(T(codigo), T(sistema)));
    }
    void Electronico(const QString& tc, const QString& id, const QString& fecha) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, FECHA_CPTE) "
                               "VALUES (%1, %2, '1', %3)")
                    .arg(T(tc), T(id), T(fecha)));
    }

    // The old script gives way before the new one takes over.
    void NuevoGuion() {
        // Assigning alone would build the new script while the old one still lived, hence the
        // reset first.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }

    const QList<PedidoReporte>& Pedidos() { return reportes->Pedidos(); }
    QStringList Textos() const { return guion->textos(); }

    QString programa;
    QString temporal;
    std::unique_ptr<ReportesDePrueba> reportes;
};

}  // namespace prueba_salida
