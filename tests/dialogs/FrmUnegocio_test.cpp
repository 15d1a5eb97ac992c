// The business unit, cash box and point of sale window on the demo company: what each user
// is offered, the points of sale of a unit and the electronic ones, and what stays after each
// way out.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <algorithm>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "dialogs/FrmUnegocio.h"

namespace {

class Unegocio_ : public BaseDePrueba {
protected:
    Unegocio_() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Cash boxes: one of each unit and one of none besides the demo's ("   1", of no unit).
        Ejecuta(QStringLiteral("INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   2', 'CAJA NORTE', '   2')"));
        Ejecuta(QStringLiteral("INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   3', 'CAJA O''HIGGINS', '   1')"));
        Ejecuta(QStringLiteral("INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES ('   4', 'CAJA COMUN', NULL)"));
        // Numbering rows of a type of its own: points 1, 2 and 7 for every unit, 3 and 4 of
        // unit 1, 5 of unit 2.
        const std::pair<int, const char*> filas[] = {{1, "NULL"}, {2, "NULL"}, {3, "'   1'"}, {4, "'   1'"}, {5, "'   2'"}, {7, "NULL"}};
        int talonario = 900;
        for (const auto& [pdv, unidad] : filas)
            Ejecuta(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, A_SUC_DEFAULT, UNEGOCIO) VALUES ('ZZ', %1, %2, %3)")
                        .arg(talonario++)
                        .arg(pdv)
                        .arg(QString::fromLatin1(unidad)));
        gCaja = QStringLiteral("   1");
        gUnegocio = QStringLiteral("   1");
    }
    void Ajuste(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', ") +
                db->SQLValue(clave) + QStringLiteral(", ") + db->SQLValue(valor) + QStringLiteral(", '')"));
        ReiniciaConfiguracion();
    }
    static QStringList Lista(const QComboBox* c, bool ordenada = false) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        if (ordenada) std::sort(r.begin(), r.end());
        return r;
    }
    static void EligeUnidad(FrmUnegocio& u, int indice) {
        u.cboUnegocio->setCurrentIndex(indice);
        u.cboUnegocio_Click();
    }
};

TEST_F(Unegocio_, ListasSegunElUsuario) {
    struct Caso {
        const char* usuario;
        QStringList unidades, cajas, cajasUnidad2;
    };
    const QString central = QStringLiteral("   1 CASA CENTRAL"), norte = QStringLiteral("   2 SUCURSAL NORTE");
    const QString mostrador = QStringLiteral("   1 CAJA MOSTRADOR");
    const std::vector<Caso> casos = {
        // Anyone else keeps the own box, whatever unit he picks.
        {"VENDEDOR1", {central}, {mostrador}, {mostrador}},
        // A central administrator: the own unit and box first, then the rest in code order.
        {"SUPERVISOR",
         {central, norte},
         {mostrador, "   3 CAJA O'HIGGINS", "   4 CAJA COMUN"},
         {mostrador, "   2 CAJA NORTE", "   4 CAJA COMUN"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        gUsuarioLogeado = QString::fromLatin1(c.usuario);
        FrmUnegocio u;
        u.TCpte = QStringLiteral("ZZ");
        u.Form_Load();
        EXPECT_EQ(u.windowTitle(), "Cambiar Unidad de Negocio");
        EXPECT_EQ(Lista(u.cboUnegocio), c.unidades);
        EXPECT_EQ(Lista(u.cboCaja), c.cajas);
        EXPECT_EQ(u.cboCaja->currentIndex(), 0);
        if (c.unidades.size() > 1) {
            EligeUnidad(u, 1);
            EXPECT_EQ(Lista(u.cboCaja), c.cajasUnidad2);
            EXPECT_EQ(Lista(u.CboPDV, true), QStringList({"0001", "0002", "0005", "0007"}));
        } else {
            EligeUnidad(u, 0);
            EXPECT_EQ(Lista(u.cboCaja), c.cajas);
        }
    }
    // A user without a unit of his own: nothing in his own mode, every unit for a central one.
    Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET UNEGOCIO = NULL"));
    for (const char* usuario : {"VENDEDOR1", "SUPERVISOR"}) {
        SCOPED_TRACE(usuario);
        gUsuarioLogeado = QString::fromLatin1(usuario);
        FrmUnegocio u;
        u.TCpte = QStringLiteral("ZZ");
        u.Form_Load();
        const bool central2 = gUsuarioLogeado == u"SUPERVISOR";
        EXPECT_EQ(Lista(u.cboUnegocio), central2 ? QStringList({central, norte}) : QStringList{});
        // Without a unit only the numbering rows of no unit are offered.
        EXPECT_EQ(Lista(u.CboPDV, true), central2 ? QStringList({"0001", "0002", "0003", "0004", "0007"})
                                                  : QStringList({"0001", "0002", "0007"}));
    }
}

TEST_F(Unegocio_, PuntosDeVentaYElectronicos) {
    gUsuarioLogeado = QStringLiteral("VENDEDOR1");
    // Configured electronic points: this machine's, the plain key and one of the numbered ones;
    // 0002 is the electronic point of a unit; a blank setting matches nothing.
    Ajuste(QStringLiteral("PV_eFactura_CAJA01"), QStringLiteral("0004"));
    Ajuste(QStringLiteral("PV_eFactura"), QStringLiteral(" 0003 "));
    Ajuste(QStringLiteral("PV_eFactura5"), QStringLiteral("0001"));
    Ajuste(QStringLiteral("PV_eFactura2"), QStringLiteral(" "));
    struct Caso {
        const char* tipo;
        bool eFAC;
        QStringList puntos;
    };
    const std::vector<Caso> casos = {
        {"ZZ", false, {"0001", "0002", "0003", "0004", "0007"}},
        {"ZZ", true, {"0001", "0002", "0003", "0004"}},
        {"QQ", false, {}},
        {"ZZ'", false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.eFAC ? " electronico" : ""));
        FrmUnegocio u;
        u.TCpte = QString::fromLatin1(c.tipo);
        u.eFAC = c.eFAC;
        u.Form_Load();
        EXPECT_EQ(Lista(u.CboPDV, true), c.puntos);
        EXPECT_EQ(u.CboPDV->currentIndex(), c.puntos.isEmpty() ? -1 : 0);
    }
}

// What the window leaves in the session by each way out.
TEST_F(Unegocio_, ContratoPorCadaSalida) {
    gUsuarioLogeado = QStringLiteral("SUPERVISOR");
    struct Caso {
        const char* nombre;
        std::function<void(FrmUnegocio&)> accion;
        bool aceptar;
        const char *unidad, *caja;
    };
    const std::vector<Caso> casos = {
        {"Siguiente en la sucursal norte",
         [](FrmUnegocio& u) {
             EligeUnidad(u, 1);
             u.cboCaja->setCurrentIndex(1);
             u.cmdSiguiente->click();
         },
         true, "   2", "   2"},
        {"Siguiente sin cajas",
         [](FrmUnegocio& u) {
             u.cboCaja->clear();
             u.cmdSiguiente->click();
         },
         true, "   1", ""},
        {"caja de cierre tras elegir",
         [](FrmUnegocio& u) {
             EligeUnidad(u, 1);
             u.show();
             u.close();
         },
         false, "   9", "   9"},
        {"Esc", [](FrmUnegocio& u) { u.reject(); }, false, "   9", "   9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        gUnegocio = gCaja = QStringLiteral("   9");
        FrmUnegocio u;
        u.TCpte = QStringLiteral("ZZ");
        u.Form_Load();
        guion->RespondeModal([&](QDialog& d) {
            c.accion(dynamic_cast<FrmUnegocio&>(d));
            return d.result();
        });
        EXPECT_EQ(dlg::MostrarModal(u), c.aceptar ? int(QDialog::Accepted) : int(QDialog::Rejected));
        EXPECT_EQ(u.Aceptar, c.aceptar);
        EXPECT_EQ(gUnegocio, QString::fromLatin1(c.unidad));
        EXPECT_EQ(gCaja, QString::fromLatin1(c.caja));
    }
}

}  // namespace
