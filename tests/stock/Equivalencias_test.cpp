// Unit equivalences of an article on the real table, price conversion between units and the
// equivalence prompt.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "platform/dialogos/Dialogos.h"
#include "stock/Equivalencias.h"

namespace {

class Equivalencias_ : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta(QStringLiteral("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('UN', 'UNIDAD')"));
        Ejecuta(QStringLiteral("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('CJ', 'CAJA')"));
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('A1', 'TORNILLO', 'UN')"));
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('SINUD', 'X', '')"));
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES ('B1', 'CLAVO', 'UN')"));
        // One box of A1 is 12 pieces; B1 weighs through its base unit: 1 box = 10 pieces, 1 kg = 0.5 pieces.
        Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('A1', 'CJ', 'UN', 12)"));
        Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('B1', 'CJ', 'UN', 10)"));
        Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES ('B1', 'KG', 'UN', 0.5)"));
        gUnidadMedidaKG = QStringLiteral("KG");
    }
};

TEST_F(Equivalencias_, EquivalenciaEntreDosUnidades) {
    struct Caso {
        const char* nombre;
        QString articulo, unidad, equiv;
        bool hallada;
        QString operador;
        double coeficiente;
        QString equivDespues;
        bool sinUnidad;
    };
    const std::vector<Caso> casos = {
        {"caja hacia la base", "A1", "CJ", "", true, "*", 12, "UN", false},
        {"base hacia la caja", "A1", "UN", "CJ", true, "/", 12, "CJ", false},
        {"minusculas y blancos", " a1 ", "un ", "cj", true, "/", 12, "cj", false},
        {"sin equivalencia", "A1", "KG", "UN", false, "?", 0, "UN", false},
        {"articulo sin unidad", "SINUD", "CJ", "", false, "?", 0, "", true},
        {"kilos por la unidad base", "B1", "KG", "CJ", true, "/", 5, "CJ", false},
        {"codigo con comilla", "A1'--", "CJ", "UN", false, "?", 0, "UN", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QString operador = QStringLiteral("?");
        QString equiv = c.equiv;
        double coef = -1;
        bool sinUnidad = true;
        EXPECT_EQ(IdArticuloTieneEquivalencias(c.articulo, c.unidad, operador, equiv, coef, sinUnidad), c.hallada);
        EXPECT_EQ(operador, c.operador);
        EXPECT_DOUBLE_EQ(coef, c.coeficiente);
        EXPECT_EQ(equiv, c.equivDespues);
        EXPECT_EQ(sinUnidad, c.sinUnidad);
    }
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST(ConviertePrecio, PorOperadorYCoeficiente) {
    struct Caso {
        Currency importe;
        const char* operador;
        double coeficiente;
        Currency esperado;
    };
    const auto C = [](double d) { return Currency::DesdeDouble(d); };
    const std::vector<Caso> casos = {
        {C(10), "*", 12, C(120)},     {C(10), "/", 3, C(3.3333)}, {C(10), "/", 0, C(10)},
        {C(0), "*", 12, C(0)},        {C(10), "", 12, C(10)},     {C(10), "+", 12, C(0)},
        {C(1), "/", 3, C(0.3333)},   {C(2), "/", 3, C(0.6667)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConviertePrecioEquivalente(c.importe, QString::fromLatin1(c.operador), c.coeficiente), c.esperado)
            << c.importe.ToDouble() << c.operador << c.coeficiente;
}

TEST_F(Equivalencias_, DialogoDeEquivalencia) {
    struct Caso {
        const char* nombre;
        QString ud, equiv;
        bool cancela;
        QStringList mensajes;
        QString udFinal, equivFinal;
    };
    const std::vector<Caso> casos = {
        {"aceptado", "CJ", "12", false, {}, "CJ", "12"},
        {"unidad desconocida", "ZZ", "12", false, {"La unidad de medida informada es incorrecta!!!"}, "", ""},
        {"equivalencia no numerica", "CJ", "1x", false, {"La equivalencia informada es incorrecta!!!"}, "", ""},
        {"cancelado", "CJ", "12", true, {}, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg::Guion g;
        FrmPideEquivalencia f;
        f.lblArticulo->setText(QStringLiteral("A1 TORNILLO"));
        g.RespondeModal([&](QDialog&) {
            f.txtUD->setText(c.ud);
            f.txtEquiv->setText(c.equiv);
            if (c.cancela) f.Cancelar();
            else f.Aceptar();
            return f.result();
        });
        dlg::MostrarModal(f);
        EXPECT_EQ(g.textos(), c.mensajes);
        EXPECT_EQ(f.UD, c.udFinal);
        EXPECT_EQ(f.Equiv, c.equivFinal);
    }
}

}  // namespace
