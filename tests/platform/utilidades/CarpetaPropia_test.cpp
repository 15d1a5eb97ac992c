// The folders of the user's own in the data folder: made 0700 where the data folder really is,
// and never taken when another user could reach them, by every road one could be planted.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/CarpetasAisladas.h"
#include "platform/utilidades/CarpetaPropia.h"

using prueba::Asalto;
using prueba::CarpetasAisladas;

namespace {

TEST(CarpetaPropia, HechaCerradaDondeEstaLaCarpetaDeDatos) {
    CarpetasAisladas c;
    ASSERT_TRUE(c.Listo());
    // The data folder reached through a link: the subfolder lies where it really is.
    const QString enlace = c.Otra() + QStringLiteral("-enlace");
    ASSERT_TRUE(QFile::link(c.Datos(), enlace));
    identidad::FijaCarpetaDatos(enlace);
    const QString real = QFileInfo(c.Datos()).canonicalFilePath() + QStringLiteral("/qr");
    EXPECT_EQ(carpeta_propia::Ruta(QStringLiteral("qr")), real);
    EXPECT_TRUE(carpeta_propia::Subcarpeta(QStringLiteral("qr"), false).isEmpty());  // not made unless asked
    EXPECT_FALSE(QFileInfo::exists(real));
    EXPECT_EQ(carpeta_propia::Subcarpeta(QStringLiteral("qr")), real);
    EXPECT_EQ(prueba::Modo(real), 0700u);
    // Made once, found again as it is.
    EXPECT_EQ(carpeta_propia::Subcarpeta(QStringLiteral("qr"), false), real);
    EXPECT_TRUE(c.EnTemporal().isEmpty()) << c.EnTemporal().join(' ').toStdString();
}

TEST(CarpetaPropia, NuncaUnaQueOtroPuedaAlcanzar) {
    for (const auto& caso : prueba::kAsaltos) {
        CarpetasAisladas c;
        ASSERT_TRUE(c.Listo());
        const QString carpeta = carpeta_propia::Ruta(QStringLiteral("Exportaciones"));
        if (!prueba::Planta(caso.asalto, c.Datos(), carpeta, c.Otra())) {
            EXPECT_EQ(caso.asalto, Asalto::Ajena) << caso.nombre;  // only another owner needs root
            continue;
        }
        EXPECT_TRUE(carpeta_propia::Subcarpeta(QStringLiteral("Exportaciones")).isEmpty()) << caso.nombre;
        EXPECT_TRUE(carpeta_propia::Subcarpeta(QStringLiteral("Exportaciones"), false).isEmpty()) << caso.nombre;
        // Nothing is made through a link, and what was planted keeps its rights.
        EXPECT_TRUE(QDir(c.Otra()).isEmpty()) << caso.nombre;
        if (caso.asalto == Asalto::AbiertaAlGrupo) EXPECT_EQ(prueba::Modo(carpeta), 0770u);
    }
}

}  // namespace
