// The second stage of a header box's check: a point of sale kept for electronic documents, a
// stored electronic invoice under modification, the imputation account and the price class,
// with its range, name and the user's allowed classes.
#include <gtest/gtest.h>

#include <QLabel>

#include "access/Sesion.h"
#include "entry/checks/CampoValida2.h"
#include "entry/validation/CampoValida.h"
#include "entry/validation/EncabezadoDeVentana.h"

namespace {

// Runs the second stage of a box's check on the entry window, one box at a time, and compares what
// the operator is told. SetUp leaves four accounts and two settings that the tables of cases refer
// to. Etapa writes the box, clears the refusal flag, calls the stage and returns the messages, so
// that a test can compare them and, for the account, the text left in the box.
class SegundaEtapa_ : public EncabezadoDeVentana {
protected:
    void SetUp() override {
        EncabezadoDeVentana::SetUp();
        // A skip or a fatal failure in the base SetUp just returns here; without this check the
        // inserts below would run with no database ready.
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        db->gUsuario = QStringLiteral("DEMO");
        // Deleted first so that the inserts meet no row with the same code.
        Ejecuta("DELETE FROM MA_CUENTAS WHERE CODIGO IN ('4.1.01', '1.0', '1.1.05', '1.1.01.9')");
        const QString alta = QStringLiteral(
            "INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, TITULO, TIPOVISTA, MEDIODEPAGO) VALUES ");
        // One account for each outcome: imputable and reachable by the optional code V01, a
        // heading (TITULO 1), one with TIPOVISTA 'CL' and one with MEDIODEPAGO 'EF'.
        Ejecuta(alta + QStringLiteral("('4.1.01', 'V01', 'VENTAS VARIAS', 0, NULL, NULL)"));
        Ejecuta(alta + QStringLiteral("('1.0', NULL, 'ACTIVO', 1, NULL, NULL)"));
        Ejecuta(alta + QStringLiteral("('1.1.05', NULL, 'DEUDORES', 0, 'CL', NULL)"));
        Ejecuta(alta + QStringLiteral("('1.1.01.9', NULL, 'CAJA CHICA', 0, NULL, 'EF')"));
        Ajuste(QStringLiteral("PV_EFACTURA2"), QStringLiteral("0005"));
        // Names class 2, which the price class cases accept; class 7 has no name and is refused.
        Ajuste(QStringLiteral("NOM_PCLASE2"), QStringLiteral("MAYORISTA"));
    }
    // Runs the second stage on the box; the refusal text shown, "" when accepted.
    QString Etapa(const char* campo, const QString& texto) {
        NuevoGuion();
        // Queued even where no message is expected; an accepted text leaves it unused.
        guion->Responde(dlg::vbOK);
        CampoEntrada* c = e->Caja(QString::fromLatin1(campo));
        EXPECT_NE(c, nullptr) << campo;
        // EXPECT_NE does not stop the function, so a missing box must leave before it is
        // dereferenced. The "?" equals no expected text.
        if (!c) return QStringLiteral("?");
        c->SetText(texto);
        // Compared with the messages below, so a refusal left by an earlier call must not count
        // for this one.
        Estado().CampoInvalido = false;
        e->CampoValida2(*c);
        const QStringList textos = guion->textos();
        // Flag and message go together: a refusal without a text fails here, and so does a text
        // without a refusal.
        EXPECT_EQ(Estado().CampoInvalido, !textos.isEmpty()) << campo;
        if (!textos.isEmpty()) EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al operador");
        // Joined, so that a second, unexpected message also makes the comparison fail.
        return textos.join(QLatin1Char('|'));
    }
};

TEST_F(SegundaEtapa_, PuntoDeVentaElectronicoYFacturaElectronicaEnModificacion) {
    const QString electronica = QStringLiteral("La sucursal 0005 Esta configurado para factura electronica ");
    struct Caso {
        const char* tipo;
        const char* sucursal;
        bool modoElectronico;
        QString mensaje;
    };
    // Point of sale 0005 is refused for FC and NC, but passes for NP, for EFC and for FC once the
    // electronic mode is on. 0001 passes because the setting names 0005.
    const QList<Caso> casos = {
        {"FC", "0005", false, electronica},
        {"NC", "0005", false, electronica},
        {"FC", "0001", false, ""},
        {"NP", "0005", false, ""},
        {"FC", "0005", true, ""},
        {"EFC", "0005", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.tipo)));
        Estado().ModoFacturaElectronica = c.modoElectronico;
        EXPECT_EQ(Etapa("SUCURSAL", QString::fromLatin1(c.sucursal)), c.mensaje) << c.sucursal;
    }

    ASSERT_TRUE(Tipo(QStringLiteral("FC")));
    Estado().ModoFacturaElectronica = false;
    // Branch, number and letter together make the stored key: 0001, 00000200 and A give
    // 000100000200A, the row inserted below.
    e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
    e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("00000200"));
    EXPECT_EQ(Etapa("LETRA", QStringLiteral("A")), "");
    Ejecuta("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO) VALUES ('FC', '000100000200A', '1')");
    EXPECT_EQ(Etapa("LETRA", QStringLiteral("A")), "");
    // The refusal needs both the stored row and the modification mode: the row alone passed just
    // above, and letter B passes below because 000100000200B has no row.
    Estado().modo.mModificacionFacturas = true;
    EXPECT_EQ(Etapa("LETRA", QStringLiteral("A")), "Los comprobantes electronicos no se pueden modificar!");
    EXPECT_EQ(Etapa("LETRA", QStringLiteral("B")), "");
}

TEST_F(SegundaEtapa_, CuentaDeImputacion) {
    struct Caso {
        const char* codigo;
        QString mensaje;
        const char* queda;  // the box's text afterwards
    };
    // The optional code V01 is replaced in the box by the account's own code, 4.1.01. A refused
    // text stays as typed. The quotes in the fifth row are looked for as part of the code, so no
    // account matches.
    const QList<Caso> casos = {
        {"", "", ""},
        {"4.1.01", "", "4.1.01"},
        {"V01", "", "4.1.01"},
        {"9.9.99", "Codigo de Cuenta Inexistente ", "9.9.99"},
        // Within the box's length.
        {"1' OR '1'='1", "Codigo de Cuenta Inexistente ", "1' OR '1'='1"},
        {"1.0", "Codigo de Cuenta no Imputable", "1.0"},
        {"1.1.05", "Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe ser de un Cliente, Proveedor o de Bancos",
         "1.1.05"},
        {"1.1.01.9", "Codigo de Cuenta no habilitado para Imputaciones, La cuenta no debe ser utilizada como medios de pago",
         "1.1.01.9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(Etapa("CodigoImputacion", QString::fromLatin1(c.codigo)), c.mensaje);
        EXPECT_EQ(e->TextoCaja(QStringLiteral("CodigoImputacion")), QString::fromLatin1(c.queda));
    }
    // The window's tag is the box's.
    EXPECT_EQ(Estado().TagVentana, "IMPUTACION");
}

TEST_F(SegundaEtapa_, ClaseDePrecioRangoNombreYPermiso) {
    const QString rango = QStringLiteral("La Clase de Precio Informada es Incorrecta Debe ser de 1 a 8 o 0 para el costo");
    struct Caso {
        const char* clases;  // CLASEPUSA of the user; nullptr: NULL
        const char* clase;
        QString mensaje;
    };
    // With no list of classes (NULL or blanks) the user is not restricted. A list is split at the
    // commas and blanks around a number do not count, so " 2 ,5" allows 2. Class 0, the cost,
    // needs no name but must be in the list when there is one: "1,5" refuses it.
    const QList<Caso> casos = {
        {nullptr, "0", ""},
        {nullptr, "2", ""},
        {nullptr, "9", rango},
        {nullptr, "-1", rango},
        {nullptr, "7", "La clase informada no existe!!!"},  // the demo names classes 2 and 3
        {"1, 2", "2", ""},
        {" 2 ,5", "2", ""},
        {"1,5", "2", "Usted no esta autorizado para utilizar esta clase de precio"},
        {"1,5", "0", "Usted no esta autorizado para utilizar esta clase de precio"},
        {"  ", "2", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clases ? c.clases : "NULL") + " / " + c.clase);
        // NULL goes in without quotes; quoted it would be a text of four letters and not a missing
        // list.
        Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET CLASEPUSA = %1 WHERE NOMBRE = 'DEMO'")
                    .arg(c.clases ? QStringLiteral("'%1'").arg(QLatin1String(c.clases)) : QStringLiteral("NULL")));
        EXPECT_EQ(Etapa("CLASEPR", QString::fromLatin1(c.clase)), c.mensaje);
    }
    // A user missing from the table may use any class.
    db->gUsuario = QStringLiteral("NADIE'");
    // ValidaClasePRe answers for the permission alone: class 7 has no name and is still allowed.
    // The quote in the user's name must reach the lookup as part of the name.
    EXPECT_TRUE(ValidaClasePRe(QStringLiteral("7")));
}

TEST_F(SegundaEtapa_, ClaseReprecialasLineas) {
    PreparaArticulos();
    LineasDeArticulo();
    // Invoicing delivery notes: the lines are totalled again without list prices.
    ventana->Controles().lblTC->setText(QStringLiteral("RM"));
    e->FijaCaja(QStringLiteral("IDLISTA"), QStringLiteral("1"));
    QString mensaje;
    ValidaClase(*e, QStringLiteral("2"), mensaje);
    EXPECT_FALSE(Repreciadas());
    EXPECT_TRUE(TotalRehecho());
    // Elsewhere a class other than the box's re-prices from the lists, not while revalidating.
    MarcaPrecios();
    ventana->Controles().lblTC->clear();
    e->FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("1"));
    ValidaClase(*e, QStringLiteral("2.5"), mensaje);
    EXPECT_TRUE(Repreciadas());
    EXPECT_TRUE(TotalRehecho());
    MarcaPrecios();
    // Stays set for the rest of the test, so the last call runs in the revalidation too.
    Estado().Revalidando = true;
    ValidaClase(*e, QStringLiteral("3"), mensaje);
    EXPECT_FALSE(Repreciadas());
    EXPECT_TRUE(TotalRehecho());
    // The box's own class: nothing is worked out again.
    MarcaPrecios();
    // The box still holds 1 after the calls with 2.5 and 3: ValidaClase compares with the box and
    // does not write to it.
    ValidaClase(*e, QStringLiteral("1"), mensaje);
    EXPECT_FALSE(Repreciadas());
    EXPECT_FALSE(TotalRehecho());
    EXPECT_TRUE(mensaje.isEmpty());
}

}  // namespace
