// The line validator hands a cell of the three line grids to the window's field validation and
// answers as it does; other grids, or no editor, are accepted as typed.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "entry/validation/ValidaCeldaArticulos.h"

namespace {

class VentanaFalsa : public VentanaLineas {
public:
    FlexGrid* Grid(edicion::Grilla) override { return nullptr; }
    QString TextoEncabezado(const QString&) override { return {}; }
    bool Exento(edicion::Grilla) override { return false; }
    bool ValidaCampo(QLineEdit* editor) override {
        validados << editor;
        return acepta;
    }
    QList<QLineEdit*> validados;
    bool acepta = false;
};

TEST(ValidaCeldaArticulos, SoloLasGrillasDeLineasPasanPorLaValidacionDeLaVentana) {
    QLineEdit editor;
    struct Caso {
        edicion::Grilla grilla;
        bool conEditor, acepta;
        bool esperado, validada;
    };
    const Caso casos[] = {
        {edicion::Grilla::Articulos, true, false, false, true},
        {edicion::Grilla::Articulos, true, true, true, true},
        {edicion::Grilla::Tareas, true, false, false, true},
        {edicion::Grilla::Otros, true, false, false, true},
        {edicion::Grilla::Otra, true, false, true, false},
        {edicion::Grilla::Articulos, false, false, true, false},
    };
    for (const Caso& c : casos) {
        VentanaFalsa v;
        v.acepta = c.acepta;
        ValidaCeldaArticulos validador;
        EXPECT_EQ(validador.Valida(v, c.grilla, c.conEditor ? &editor : nullptr), c.esperado) << int(c.grilla);
        EXPECT_EQ(v.validados, c.validada ? QList<QLineEdit*>{&editor} : QList<QLineEdit*>{}) << int(c.grilla);
    }
}

}  // namespace
