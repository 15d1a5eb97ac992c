// Direct creation of codes from the code-search control, on both engines: the right that
// offers the "+", the messages, the numbering past 9999, a sale condition, a motive's eight
// account rows, and nothing written when any statement fails.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/codesearch/BusquedaCodigo.h"

namespace {

const QString kFallo = QStringLiteral("ERROR EN EL ALTA DIRECTA, UTILICE LA OPCION DEL MENÚ CORRESPONDIENTE.\r\n");

class AltaDirecta : public BaseDePrueba {
protected:
    void SetUp() override {
        conDemo = true;
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        control = std::make_unique<BusquedaCodigo>();
        QObject::connect(control.get(), &BusquedaCodigo::CodigoElegido, [this] { elegidos << control->codigo; });
    }
    void TearDown() override {
        control.reset();
        BaseDePrueba::TearDown();
    }
    // The control set up on a table, as its hosts do, with the user's right tested.
    bool Prepara(const QString& tabla, const QString& usuario = QStringLiteral("DEMO")) {
        control->setGConnString(db->gConnString);
        control->Usuario = usuario;
        QString tb = tabla;
        control->BusquedaDisponible(tb);
        return control->imgMas->isVisibleTo(control.get());
    }
    void Crea(const QString& texto) {
        control->TxtBusqueda->setText(texto);
        control->imgMas_Click();
    }
    long long Cuenta(const QString& sql) { return Valor(sql).toLongLong(); }
    std::unique_ptr<BusquedaCodigo> control;
    QStringList elegidos;
};

TEST_F(AltaDirecta, ElMasSeOfreceConElPermiso) {
    EXPECT_TRUE(Prepara(QStringLiteral("TA_PAISES")));
    EXPECT_EQ(control->LargoCodigo(), 4);
    EXPECT_FALSE(Prepara(QStringLiteral("TA_PAISES"), QStringLiteral("VENDEDOR1"))) << "no task D010301";
    EXPECT_FALSE(Prepara(QStringLiteral("TA_PAISES"), QStringLiteral("  "))) << "no user, no creation";
    EXPECT_FALSE(Prepara(QStringLiteral("TA_PAISES"), QStringLiteral("O'NEIL")));
    EXPECT_TRUE(Prepara(QStringLiteral("V_MA_MANTENIMIENTOS")));
    EXPECT_EQ(control->LargoCodigo(), 25);
    EXPECT_TRUE(Prepara(QStringLiteral("v_ta_vendedores")));
    EXPECT_FALSE(Prepara(QStringLiteral("V_MA_ARTICULOS")));
    EXPECT_EQ(control->LargoCodigo(), 4);
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(AltaDirecta, CreaConElCodigoSiguienteYLoEntrega) {
    ASSERT_TRUE(Prepara(QStringLiteral("TA_PAISES")));
    Crea(QStringLiteral("  Costa, Rica's  "));
    ASSERT_TRUE(guion->mostrados().isEmpty()) << guion->mostrados()[0].texto.toStdString();
    EXPECT_EQ(elegidos, QStringList{"8"});
    EXPECT_EQ(control->TxtBusqueda->text(), "   8");
    EXPECT_EQ(Valor(QStringLiteral("SELECT DESCRIPCION FROM TA_PAISES WHERE CODIGO = '   8'")).toString().trimmed(), "Costa Ricas");
    if (!EnPostgres())
        EXPECT_EQ(Valor(QStringLiteral("SELECT LENGTH(DESCRIPCION) FROM TA_PAISES WHERE CODIGO = '   8'")).toInt(), 48);
    // The same description again, even typed otherwise, is refused.
    Crea(QStringLiteral("costa, ricas"));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto, "El detalle ingresado ya existe, seleccionelo de la lista");
    EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbOKOnly);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TA_PAISES")), 8);
    // A blank box does nothing.
    Crea(QStringLiteral("   "));
    EXPECT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(elegidos.size(), 1);
}

TEST_F(AltaDirecta, NumeraMasAllaDe9999) {
    Ejecuta(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, DESCRIPCION, CUENTA) VALUES ('") +
            Utilidades::AlineaDerecha(QStringLiteral("9999"), 25) + "', 'ALINEACION', '')");
    Ejecuta(QStringLiteral("INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, DESCRIPCION, CUENTA) VALUES ('A-77', 'ALFANUMERICO', '')"));
    ASSERT_TRUE(Prepara(QStringLiteral("V_MA_MANTENIMIENTOS")));
    control->Cuenta = QStringLiteral(" CLI00001 ");
    Crea(QStringLiteral("BALANCEO"));
    Crea(QStringLiteral("ROTACION"));
    EXPECT_EQ(elegidos, (QStringList{"10000", "10001"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CUENTA FROM V_MA_MANTENIMIENTOS WHERE CODIGO = '") +
                    Utilidades::AlineaDerecha(QStringLiteral("10001"), 25) + "'")
                  .toString()
                  .trimmed(),
              "CLI00001");
    // At width 4 the code 10000 does not fit: refused, nothing written.
    Ejecuta(QStringLiteral("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('9999', 'ULTIMO')"));
    ASSERT_TRUE(Prepara(QStringLiteral("TA_PAISES")));
    Crea(QStringLiteral("NO ENTRA"));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto, kFallo + "TA_PAISES");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM TA_PAISES WHERE DESCRIPCION = 'NO ENTRA'")), 0);
    EXPECT_EQ(elegidos.size(), 2);
}

TEST_F(AltaDirecta, CondicionDeVentaConSusValores) {
    ASSERT_TRUE(Prepara(QStringLiteral("V_TA_Cpra_Vta")));
    Crea(QStringLiteral("CONTADO 7 DIAS"));
    // The demo's conditions go up to 14.
    ASSERT_EQ(elegidos, QStringList{"15"});
    Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM V_TA_CPRA_VTA WHERE IDCOND_CPRA_VTA = '  15'");
    db->AbrirRecordset(sql, rs);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Campo(QStringLiteral("CANTIDADDIAS")).toInt(), 1);
    EXPECT_EQ(rs.Texto(QStringLiteral("HABILITADOPARA")).trimmed(), "VC");
    // A maximum discount of 100; a server that holds the clerk's login to the desk's rights
    // lowers it to its administrator's maximum, the larger of the demo's 15 ("MaxDto") and 20
    // ("MaxDtoProforma").
    EXPECT_EQ(rs.Campo(QStringLiteral("DTOMAXIMO")).toDouble(), ComoCajero() ? 20.0 : 100.0);
    EXPECT_EQ(rs.Campo(QStringLiteral("FECHAHORA_GRABACION")).toDateTime().date(), QDate(2026, 12, 14));
}

// An administrator's desk is not held to the administrator's maximum: the condition keeps its 100
// on a server too.
TEST_F(AltaDirecta, CondicionDeVentaDeUnAdministrador) {
    LoginAdministrador();
    ASSERT_TRUE(Prepara(QStringLiteral("V_TA_Cpra_Vta")));
    Crea(QStringLiteral("CONTADO DE ADMINISTRACION"));
    ASSERT_EQ(elegidos, QStringList{"15"}) << guion->textos().join(" / ").toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT DTOMAXIMO FROM V_TA_CPRA_VTA WHERE IDCOND_CPRA_VTA = '  15'")).toDouble(), 100.0);
}

// With no maximum set by the administrator ("MaxDto" and "MaxDtoProforma" blank or missing) the
// new condition keeps the 100 where nothing holds the login; the server that holds a clerk's
// stores it with no maximum of its own, so the seller's and the settings' limits govern its
// sales, never one that lets no line discount through.
TEST_F(AltaDirecta, CondicionDeVentaSinMaximoDelAdministrador) {
    GrabaAjusteAdministrador(QStringLiteral("MaxDto"), QStringLiteral(" "));
    QuitaAjusteAdministrador(QStringLiteral("MaxDtoProforma"));
    ASSERT_TRUE(Prepara(QStringLiteral("V_TA_Cpra_Vta")));
    Crea(QStringLiteral("CONTADO SIN TOPE"));
    ASSERT_EQ(elegidos, QStringList{"15"}) << guion->textos().join(" / ").toStdString();
    const QVariant maximo = Valor(QStringLiteral("SELECT DTOMAXIMO FROM V_TA_CPRA_VTA WHERE IDCOND_CPRA_VTA = '  15'"));
    if (ComoCajero())
        EXPECT_TRUE(maximo.isNull()) << maximo.toString().toStdString();
    else
        EXPECT_EQ(maximo.toDouble(), 100.0);
}

TEST_F(AltaDirecta, MotivoConSusOchoFilasDeCuentas) {
    ASSERT_TRUE(Prepara(QStringLiteral("V_TA_MotivoVta")));
    Crea(QStringLiteral("VENTA EN COMISION"));
    ASSERT_EQ(elegidos, QStringList{"4"});
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_TA_INPUT_VENTAS WHERE IDMOTIVOVTA = '   4'")), 8);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_TA_INPUT_VENTAS WHERE IDMOTIVOVTA = '   4' AND V_DFI_CTAVTA = '4.1.01' "
                                    "AND DFI_IVARI = '2.1.04' AND COSTO_MERCADERIA = '5.2.01'")),
              8);
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(CONDIVA) FROM V_TA_INPUT_VENTAS WHERE IDMOTIVOVTA = '   4'")).toString(), "   8");

    ASSERT_TRUE(Prepara(QStringLiteral("V_TA_MotivoCpra")));
    Crea(QStringLiteral("COMPRA DE SERVICIOS"));
    ASSERT_FALSE(elegidos.isEmpty());
    EXPECT_EQ(elegidos.last(), "2");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_TA_INPUT_COMPRAS WHERE IDMOTIVOCPRA = '   2' AND CFI_IVARI2 = '1.3.01'")), 8);
    EXPECT_TRUE(guion->mostrados().isEmpty());

    // Without a template row the motive is created alone.
    Ejecuta(QStringLiteral("DELETE FROM V_TA_INPUT_VENTAS"));
    ASSERT_TRUE(Prepara(QStringLiteral("V_TA_MotivoVta")));
    Crea(QStringLiteral("VENTA SIN CUENTAS"));
    ASSERT_FALSE(elegidos.isEmpty());
    EXPECT_EQ(elegidos.last(), "5");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_TA_INPUT_VENTAS")), 0);
}

TEST_F(AltaDirecta, SiFallanLasCuentasNoQuedaNada) {
    // A row already there for the new motive's fifth condition makes the fifth insert fail.
    Ejecuta(QStringLiteral("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA, CONDIVA) VALUES ('   4', '   5')"));
    ASSERT_TRUE(Prepara(QStringLiteral("V_TA_MotivoVta")));
    Crea(QStringLiteral("VENTA QUE FALLA"));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.startsWith(kFallo + "V_TA_MotivoVtaINSERT INTO V_TA_MotivoVta(IDMotivoVta,DESCRIPCION) VALUES ('   4'"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_TA_MOTIVOVTA WHERE IDMOTIVOVTA = '   4'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_TA_INPUT_VENTAS WHERE IDMOTIVOVTA = '   4'")), 1);
    EXPECT_TRUE(elegidos.isEmpty());
    EXPECT_EQ(control->TxtBusqueda->text(), "VENTA QUE FALLA");
    EXPECT_EQ(control->Conexion()->gCnn().NivelTransaccion(), 0);
}

TEST_F(AltaDirecta, LaClaveDuplicadaDeOtroPuestoNoEscribe) {
    // Another desk took the code first: the engine refuses the insert as a duplicate key.
    // The failing trigger is the administrator's set-up.
    QSqlQuery q(ConexionFixture().bd());
    if (EnPostgres()) {
        ASSERT_TRUE(q.exec("CREATE FUNCTION otro_puesto() RETURNS trigger AS $$ BEGIN "
                           "RAISE unique_violation USING MESSAGE = 'duplicate key value violates unique constraint'; END $$ "
                           "LANGUAGE plpgsql"))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec("CREATE TRIGGER otro_puesto BEFORE INSERT ON V_TA_VENDEDORES FOR EACH ROW EXECUTE FUNCTION otro_puesto()"));
    } else {
        ASSERT_TRUE(q.exec("CREATE TRIGGER otro_puesto BEFORE INSERT ON V_TA_VENDEDORES "
                           "BEGIN SELECT RAISE(ABORT, 'UNIQUE constraint failed: V_TA_VENDEDORES.IDVENDEDOR'); END"))
            << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(Prepara(QStringLiteral("V_TA_VENDEDORES")));
    Crea(QStringLiteral("NUEVO VENDEDOR"));
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.startsWith(kFallo + "V_TA_VENDEDORESINSERT INTO V_TA_VENDEDORES(idvendedor,NOMBRE)"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_TA_VENDEDORES")), 3);
    EXPECT_TRUE(elegidos.isEmpty());
}

}  // namespace
