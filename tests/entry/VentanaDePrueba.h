/*
 * Prepares a test in two stages: SetUp fixes the folders and session globals, then the test calls
 * Abre, which builds the window and loads it under them. Settings the load should see must be
 * stored with Ajuste before Abre. SetUp writes the globals afresh, so a test may change them.
 */
#pragma once
// The entry window opened on the demo company, as the clerk's desk starts it, for the tests of
// its header, keys, rights, currency, modes and closing.
#include <QString>
#include <memory>
#include <optional>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/Suplentes.h"
#include "platform/utilidades/Identidad.h"

class VentanaDePrueba : public BaseDePrueba {
protected:
    VentanaDePrueba() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it is
        // checked again here.
        if (IsSkipped() || HasFatalFailure()) return;
        identidad::FijaCarpetaPrograma(carpeta.path());
        identidad::FijaCarpetaDatos(carpeta.path());
        gUsuarioLogeado = QStringLiteral("DEMO");
        gMaquinaUsuario = QStringLiteral("CAJA01|vendedor1");
        gTituloClientes = QStringLiteral("CLI");
        gTituloProveedores = QStringLiteral("PRO");
        gCantidadDecimales = QStringLiteral("2");
        gUsaMultilesMonedas = true;
        gUnegocio = QStringLiteral("   1");
        suplentes::Reinicia();
    }
    void TearDown() override {
        // The window goes first, while the folders and the base's set-up still stand; left to the
        // member's destructor, it would outlive both.
        ventana.reset();
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
        BaseDePrueba::TearDown();
    }
    // A setting as stored; an absent value deletes the row.
    void Ajuste(const QString& clave, const std::optional<QString>& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        // An empty text still stores a row, unlike an absent value. Quotes are doubled: D'Elia
        // goes in as D''Elia.
        if (valor)
            Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                        .arg(clave, QString(*valor).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }
    FrmMvVentas& Abre(const QString& parametros = QString()) {
        // A second call destroys the earlier window, so references from the first one dangle.
        ventana = std::make_unique<FrmMvVentas>();
        ventana->pLlamadaInterna = true;
        ventana->gLineaDeComando = parametros;
        ventana->Form_Load();
        return *ventana;
    }
    std::unique_ptr<FrmMvVentas> ventana;
};
