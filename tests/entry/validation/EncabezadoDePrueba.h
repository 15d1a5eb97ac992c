/*
 * Gives each test a new in-memory header, built after the base has set up the database and
 * released before the base tears it down. Tests fill its boxes by name, run the field check
 * through Valida and read the results from the same object. Tests of article lines call
 * PreparaArticulos first, as SetUp leaves the grid and the price boxes alone.
 */
#pragma once
// The headless header on the demo company: customer CLI00001, VAT condition 1, today's date,
// business unit 1; a fresh script of answers on demand.
#include <memory>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/startup/Suplentes.h"
#include "entry/validation/CampoValida.h"
#include "entry/validation/EncabezadoDeVentana.h"
#include "entry/validation/EncabezadoMemoria.h"
#include "entry/validation/LineaArticulo.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"

class EncabezadoDePrueba : public BaseDePrueba {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the base's SetUp already
    // sees the flag.
    EncabezadoDePrueba() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUnegocio = QStringLiteral("   1");
        e = std::make_unique<EncabezadoMemoria>();
        e->unegocio = QStringLiteral("   1");
        e->FijaCaja(QStringLiteral("CONDICIONIVA"), QStringLiteral("   1"));
        e->FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
        e->FijaCaja(QStringLiteral("Fecha"), QStringLiteral("14/12/2026"));
    }
    void TearDown() override {
        e.reset();
        BaseDePrueba::TearDown();
    }
    void NuevoGuion() { NuevoGuionDe(guion); }
    void AbreBaseDelPadre(const char* variable) { AbreBaseDelPadreEn(*db, variable); }
    // The filter matches the text anywhere in a recorded call, not just at its start.
    QStringList Llamadas(const QString& prefijo) { return suplentes::Llamadas().filter(prefijo); }
    // Types the text into the header box and accepts it.
    bool Valida(const QString& campo, const QString& texto) {
        // The method returns a bool, so a fatal assertion cannot be used here; the explicit return
        // keeps a missing box from being dereferenced.
        CampoEntrada* c = e->Caja(campo);
        EXPECT_NE(c, nullptr) << campo.toStdString();
        if (!c) return false;
        c->SetText(texto);
        return CampoValida(*e)(*c);
    }
    void Ajuste(const QString& clave, const QString& valor) {
        // Deleting first leaves one row per key, so a second call with the same key replaces the
        // value.
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(clave, valor));
    }

    // Article lines on list 1, class 1, letter A and warehouse 1, the grid's row 1 current.
    void PreparaArticulos() {
        FlexGrid& g = e->grilla;
        g.SetCols(ColArt::Cantidad_Columnas);
        // Rows 0 to 3 must exist before row 1 is made current.
        g.SetRows(4);
        g.SetRow(1);
        e->FijaCaja(QStringLiteral("IDLISTA"), QStringLiteral("   1"));
        e->FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("1"));
        e->FijaCaja(QStringLiteral("LETRA"), QStringLiteral("A"));
        e->FijaCaja(QStringLiteral("IDDEPOSITO"), QStringLiteral("   1"));
        LeeAjustesArticulo(e->estado.Articulo, e->estado.CondicionIvaEmpresa);
    }

    // Stays null when SetUp returns early.
    std::unique_ptr<EncabezadoMemoria> e;
};
