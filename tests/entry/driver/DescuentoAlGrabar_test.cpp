// The second check of forced prices right before a save, on the desk: an article line's own
// discount plus the document's discounts against the maximum, the articles tab's discount among
// them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/VentanaVentas.h"
#include "entry/save/Documento.h"
#include "lines/FlexGrid.h"
#include "pricing/clsTotales.h"

namespace {

class DescuentoAlGrabar_ : public VentanaVentas {
protected:
    // An invoice of one article line priced 5 % under its list price of 200.
    FrmMvVentas& Factura() {
        FrmMvVentas& w = Abre();
        {
            const QSignalBlocker bloqueo(w.Controles().CmbTC);
            w.Controles().CmbTC->clear();
            w.Controles().CmbTC->addItem(prueba_grabacion::Entrada(QStringLiteral("Factura"), QStringLiteral("FC")));
            w.Controles().CmbTC->setCurrentIndex(0);
        }
        for (const auto& [campo, texto] : {std::pair<const char*, const char*>{"SUCURSAL", "0001"}, {"NUMERO", "00000777"},
                                           {"LETRA", "A"}, {"CUENTA", "CLI00001"}, {"CONDICIONIVA", "1"}})
            w.Cabecera().FijaCaja(QString::fromLatin1(campo), QString::fromLatin1(texto));
        FlexGrid* g = w.Controles().MSFlexGrid2;
        g->SetRows(2);
        g->SetTextMatrix(1, 0, QStringLiteral("ART0001"));
        g->SetTextMatrix(1, 1, QStringLiteral("Artículo 1"));
        g->SetTextMatrix(1, 5, QStringLiteral("UN"));
        g->SetTextMatrix(1, 44, QStringLiteral("UN"));
        g->SetTextMatrix(1, 8, QStringLiteral("1"));
        g->SetTextMatrix(1, 20, QStringLiteral("190"));
        g->SetTextMatrix(1, 81, QStringLiteral("200"));
        return w;
    }
};

TEST_F(DescuentoAlGrabar_, DescuentoDeLaSolapaDeArticulosCuenta) {
    Ajuste(QStringLiteral("MaxDto"), QStringLiteral("10"));
    Ajuste(QStringLiteral("PideClave_Descuentos"), QStringLiteral("NO"));
    ReiniciaConfiguracion();
    struct Caso {
        const char* nombre;
        double general, servicios, articulos, otros;
        const char* calculado;  // empty: accepted
    };
    const Caso casos[] = {
        {"sin descuentos del documento", 0, 0, 0, 0, ""},
        {"general", 8, 0, 0, 0, "13"},
        {"solapa de articulos", 0, 0, 8, 0, "13"},
        {"solapa de articulos dentro del maximo", 0, 0, 5, 0, ""},
        {"solapas de servicios y otros conceptos", 0, 8, 0, 8, ""},  // they lower no article line
    };
    FrmMvVentas& w = Factura();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        gMaxDto = gMaxDtoProforma = Currency::DesdeEntero(10);
        gDtoMaximoCliente = gDtoMaximoVendedor = Currency{};
        w.mValidacion.Cliente.DtoAutorizado = false;
        clsTotales& t = w.Totales();
        t.mDescuento = c.general;
        t.mDescuento1 = c.servicios;
        t.mDescuento2 = c.articulos;
        t.mDescuento3 = c.otros;
        guion.reset();  // one script at a time: the old one leaves before the new one comes
        guion = std::make_unique<dlg::Guion>();
        const bool rechaza = *c.calculado != '\0';
        EXPECT_EQ(w.PreGrabacion().DatosValidos2(), !rechaza);
        if (rechaza) {
            ASSERT_EQ(guion->textos().size(), 1);
            EXPECT_TRUE(guion->textos()[0].contains(QStringLiteral("dto calculado: %1%").arg(QString::fromLatin1(c.calculado))))
                << guion->textos()[0].toStdString();
        } else {
            EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();
        }
    }
}

}  // namespace
