// The mode word's start-up actions, run by the window's load, and the closing of the window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "common/EntornoWSFE.h"
#include "access/Configuracion.h"
#include "entry/startup/VentanaDePrueba.h"
#include "lines/FlexGrid.h"

namespace {

using ModosInicio = VentanaDePrueba;

// Codes in list order, so a comparison with the result checks the order of the entries as well as
// which ones are offered.
QStringList Tipos(const FrmMvVentas& f) {
    QStringList r;
    for (int i = 0; i < f.Controles().CmbTC->count(); ++i) r << ModosVentana::CodigoDeEntrada(f.Controles().CmbTC->itemText(i));
    return r;
}

// The command line carries an AUTOCptes word, yet after the load the global holds another word.
// The flags and the type list are therefore checked as that replaced word leaves them.
TEST_F(ModosInicio, PalabraDeEsteInicioNoHaceNadaMas) {
    FrmMvVentas& f = Abre(QStringLiteral("@ParametroAdicional=AUTOCptes|FC|CLI00001|01/03/2024|x|0;"));
    // The load forced the word: none of the five actions found its key.
    EXPECT_EQ(gParametroAdicional, "SoloNotasPedido");
    EXPECT_FALSE(f.elegido.mPuntoVentaElectronico);
    EXPECT_FALSE(gCargaDesdeFormPedido);
    EXPECT_EQ(Tipos(f), (QStringList{"NP", "PR"}));
    EXPECT_TRUE(f.corrida.cargaCompleta);
}

// One mode word and the state expected after running it: the codes left in the type list, the
// three boxes of the document number, and the flags.
struct CasoPalabra {
    const char* nombre;
    QString palabra;
    QStringList tipos;
    QString sucursal, numero, letra;
    bool modificaPedidos, modificaRecepcion, cargaAutomatica;
};

// One window serves every case, so whatever a case sets stays for the next one unless the loop
// puts it back first.
TEST_F(ModosInicio, CadaAccionPorSuClave) {
    FrmMvVentas& f = Abre();
    // The key is matched in either case. What follows the bar is cut by position: 4 characters, 8,
    // then 1, so 000100000007X gives 0001, 00000007 and X. The reception word has a separator
    // after the fourth and after the eighth number character. In the last case the quote is simply
    // the first of the eight number characters.
    const std::vector<CasoPalabra> casos = {
        {"pedido con barra", "ModificacionPedidos|000100000007X", {"NP"}, "0001", "00000007", "X", true, false, false},
        {"pedido en minusculas", "modificacionpedidos|000200000009X", {"NP"}, "0002", "00000009", "X", true, false, false},
        {"recepcion con separadores", "ModificacionRecepcion|0003-00000012-R", {"REC"}, "0003", "00000012", "R", false, true,
         false},
        {"clave con comilla es un dato", "ModificacionPedidos|0001'0000007X", {"NP"}, "0001", "'0000007", "X", true, false, false},
    };
    for (const CasoPalabra& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Cleared for each case, otherwise a flag raised by the order cases would still be up in
        // the reception case.
        f.modo.mModificacionPedidos = f.modo.mModificacionRecepcion = false;
        gParametroAdicional = c.palabra;
        // This flag and the electronic one below start as true, the opposite of what is expected,
        // so the checks pass only if the run itself lowers them.
        gCargaDesdeFormPedido = true;
        f.elegido.mPuntoVentaElectronico = true;
        f.Modos().ProcesaParametroAdicional();
        EXPECT_EQ(Tipos(f), c.tipos);
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")), c.sucursal);
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("NUMERO")), c.numero);
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("LETRA")), c.letra);
        EXPECT_EQ(f.modo.mModificacionPedidos, c.modificaPedidos);
        EXPECT_EQ(f.modo.mModificacionRecepcion, c.modificaRecepcion);
        EXPECT_FALSE(f.elegido.mPuntoVentaElectronico);
        EXPECT_EQ(gCargaDesdeFormPedido, c.cargaAutomatica);
    }
}

// The order is stored with BLOQUEADA at 1 and must end at 0, with no message shown and the window
// closed by the action.
TEST_F(ModosInicio, AprobacionDePedidoMarcaElBloqueo) {
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, BLOQUEADA) VALUES "
                           "('NP', '000100000007X', 0, 'CLI00001', 1)"));
    FrmMvVentas& f = Abre();
    f.parametros.gAutorizacionNP = true;
    f.parametros.pCerrar = true;
    // Shown first, because a window that was never visible would pass the last check without
    // having been closed.
    f.show();
    // The mode word below has no number after its key, so the order is identified from here: 0001,
    // 00000007 and X join into 000100000007X, the key inserted above.
    f.parametros.gLineaDeComando = QStringLiteral("@Sucursal=0001|@Numero=00000007|@Letra=X|");
    gParametroAdicional = QStringLiteral("ModificacionPedidos");
    // The old script is destroyed before the new one is built; the assignment alone would build
    // the new one while the old still existed. Dialogs from opening the window are then left out
    // of the count.
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    f.Modos().ProcesaParametroAdicional();
    EXPECT_EQ(guion->textos(), QStringList{});
    EXPECT_EQ(Valor(QStringLiteral("SELECT BLOQUEADA FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000007X'")).toInt(), 0);
    EXPECT_FALSE(f.isVisible());
}

// The word holds two keys. Its AUTOCptes part stops after the account, where a full word goes on
// with a date, a concept and one more field. The exception leaves ProcesaParametroAdicional, so
// the actions still to come are skipped.
TEST_F(ModosInicio, PalabraCortaDetieneLasDemas) {
    FrmMvVentas& f = Abre();
    // A known partial value: had the automatic voucher been filled, the box would hold CLI00001
    // instead.
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI"));
    gParametroAdicional = QStringLiteral("ModificacionRecepcion|x AUTOCptes|FC|CLI00001");
    EXPECT_ANY_THROW(f.Modos().ProcesaParametroAdicional());
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")), "CLI");  // nothing filled
    EXPECT_FALSE(f.modo.mModificacionRecepcion);                  // the fifth handler did not run
}

// The word names the type, the account with its branch after the @, the date, the concept and a
// last field. Each charge stored for that account and branch becomes one grid line.
TEST_F(ModosInicio, ComprobanteAutomaticoLlenaLasLineas) {
    // Instalment 3 of 12 is still due, so the line's text gets the suffix "Cuota 3 de 12".
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS_AUTOCPTESDET (CUENTA, SUCURSALCUENTA, CUOTAS, NROULTIMACUOTA, DETALLE, IMPORTE) "
                           "VALUES ('CLI00003', 2, 12, 3, 'Equipo', 150.5)"));
    // Instalment 13 exceeds the 12 agreed. The charge still takes a grid row, but its text stays
    // empty.
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS_AUTOCPTESDET (CUENTA, SUCURSALCUENTA, CUOTAS, NROULTIMACUOTA, DETALLE, IMPORTE) "
                           "VALUES ('CLI00003', 2, 12, 13, 'Vencida', 10)"));
    // With 0 instalments no suffix is added, and <periodo> becomes month and year of the word's
    // date: 01/03/2024 is read day first and gives 3/2024, without a leading zero.
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS_AUTOCPTESDET (CUENTA, SUCURSALCUENTA, CUOTAS, NROULTIMACUOTA, DETALLE, IMPORTE) "
                           "VALUES ('CLI00003', 2, 0, 0, 'Abono <periodo>', 1000)"));
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS_AUTOCPTESDET (CUENTA, SUCURSALCUENTA, CUOTAS, NROULTIMACUOTA, DETALLE, IMPORTE) "
                           "VALUES ('CLI00003', 2, 0, 0, 'estampcaba', 12)"));
    // Branch 0 does not match the @2 of the word, so this charge must stay out of the grid.
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS_AUTOCPTESDET (CUENTA, SUCURSALCUENTA, CUOTAS, NROULTIMACUOTA, DETALLE, IMPORTE) "
                           "VALUES ('CLI00003', 0, 0, 0, 'Otra sucursal', 1)"));
    FrmMvVentas& f = Abre();
    gParametroAdicional = QStringLiteral("AUTOCptes|PR|CLI00003@2|01/03/2024|Abono de marzo|1");
    f.Modos().ProcesaParametroAdicional();
    EXPECT_TRUE(gCargaDesdeFormPedido);
    EXPECT_EQ(ModosVentana::CodigoDeEntrada(f.Controles().CmbTC->currentText()), "PR");
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")), "CLI00003");
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("SucursalCuenta")), "2");
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CONCEPTO")), "Abono de marzo");
    FlexGrid* g = f.Controles().MSFlexGrid3;
    // The heading row plus the four charges of branch 2. It is an ASSERT because the reads below
    // need rows 1 to 4 to exist.
    ASSERT_EQ(g->Rows(), 5);
    // Gathered into a list and searched by content, so the test does not depend on the order in
    // which the charges are read.
    const QStringList textos{g->TextMatrix(1, 0), g->TextMatrix(2, 0), g->TextMatrix(3, 0), g->TextMatrix(4, 0)};
    EXPECT_TRUE(textos.contains("Equipo Cuota 3 de 12"));
    EXPECT_TRUE(textos.contains(""));  // the charge past its last instalment
    EXPECT_TRUE(textos.contains("Abono 3/2024"));
    // The list counts from 0 and the grid's charges from row 1, hence the + 1. A missing text
    // gives -1 + 1 = 0, which the next line stops before the heading row is read.
    const int sello = static_cast<int>(textos.indexOf("estampcaba")) + 1;
    ASSERT_GT(sello, 0);
    EXPECT_EQ(g->TextMatrix(sello, 1), g->TextMatrix(sello, 2));
    EXPECT_EQ(g->TextMatrix(sello, 6), "-1");
    EXPECT_EQ(f.Controles().SSTab1->currentIndex(), 2);
    // Filled, not saved: the save command never ran.
    EXPECT_FALSE(f.grabar.mPasosCorridos.contains("GRABAR"));
}

struct CasoElectronico {
    const char* nombre;
    // Written to USAFCELECTRONICA, to PV_eFactura_PC07 and to PV_eFactura, in that order.
    std::optional<QString> usa, delEquipo, deEmpresa;
    QString usaefc, pdv;  // the business unit's columns
    QString sucursal;     // "" when the program ends
    QString mensaje;
    std::optional<QString> consumidorFinal = QStringLiteral("CLI00000");  // the account a type selection proposes
};

// The cases fix the precedence of the point of sale: the computer's setting wins (5 over 12 gives
// 0005), then the company's (0012), then the business unit's own column (0003). With none of them
// the program ends with a message.
TEST_F(ModosInicio, PuntoDeVentaElectronico) {
    const QString sinPunto =
        QStringLiteral("FACTURACIÓN ELECTRÓNICA\r\nFalta configurar el punto de venta para la pc actual, verifique los datos "
                       "desde configuración del sistema, solapa Facturación Electrónica - Web Service - On Line");
    // The name must match the suffix of the PV_eFactura_PC07 setting written in the loop; change
    // one and the other has to follow.
    identidad::FijaNombreEquipo(QStringLiteral("PC07"));
    const std::vector<CasoElectronico> casos = {
        {"del equipo", QStringLiteral("si"), QStringLiteral("5"), QStringLiteral("12"), "NO", "", "0005", ""},
        {"de la empresa", QStringLiteral("SI"), std::nullopt, QStringLiteral("12"), "NO", "", "0012", ""},
        // Only the starting text in the account box: nothing is validated again, the desk's padded number stays.
        {"de la unidad", QStringLiteral("SI"), std::nullopt, std::nullopt, "SI", "3", "0003", "", std::nullopt},
        // A proposed customer is validated anew, and the type code writes the unit's point of sale padded.
        {"de la unidad con cliente", QStringLiteral("SI"), std::nullopt, std::nullopt, "SI", "3", "0003", ""},
        // The program ends with the last case: its data objects go with it.
        {"unidad sin punto", QStringLiteral("SI"), std::nullopt, std::nullopt, "SI", "", "", sinPunto},
    };
    // The electronic types number from the tax authority's last authorised voucher.
    EntornoWSFE servicio;
    servicio.Configura([this](const QString& c, const QString& v) { Ajuste(c, v); });
    for (const CasoElectronico& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ajuste(QStringLiteral("USAFCELECTRONICA"), c.usa);
        Ajuste(QStringLiteral("PV_eFactura_PC07"), c.delEquipo);
        Ajuste(QStringLiteral("PV_eFactura"), c.deEmpresa);
        Ajuste(QStringLiteral("CUENTACONSUNMIDORFINAL"), c.consumidorFinal);
        // All four values go in one arg call, so a percent sign inside a path is not taken for a
        // further placeholder. The unit's code is stored padded with blanks to four characters.
        Ejecuta(QStringLiteral("UPDATE V_TA_UNIDADNEGOCIO SET USAEFC = '%1', PDV = '%2', RUTA_CRT = '%3', RUTA_KEY = '%4' "
                               "WHERE CODIGO = '   1'")
                    .arg(c.usaefc, c.pdv, ServidorSoapFalso::Fixture(QStringLiteral("cliente.pem")),
                         ServidorSoapFalso::Fixture(QStringLiteral("cliente.key"))));
        FrmMvVentas& f = Abre();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        gParametroAdicional = QStringLiteral("FacturaElectronica");
        bool termino = false;
        // The end of the program arrives as an exception, which lets the test go on and look at
        // the messages and the window.
        try {
            f.Modos().ProcesaParametroAdicional();
        } catch (const FinDelPrograma&) {
            termino = true;
        }
        EXPECT_EQ(termino, c.sucursal.isEmpty());
        EXPECT_EQ(guion->textos(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
        if (termino) {
            // Ended through the closing steps: the window saved its values and is gone from view.
            EXPECT_FALSE(f.isVisible());
            // A case that ends the program must stay last in the table, since those after it would
            // never run.
            break;
        }
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")), c.sucursal);
        EXPECT_EQ(Tipos(f), (QStringList{"EFC", "END", "ENC"}));
        EXPECT_TRUE(f.elegido.mPuntoVentaElectronico);
    }
}

TEST_F(ModosInicio, SinFacturacionElectronicaTermina) {
    Ajuste(QStringLiteral("USAFCELECTRONICA"), QStringLiteral("NO"));
    FrmMvVentas& f = Abre();
    // The key is found in lower case and behind other text, so it need not open the word.
    gParametroAdicional = QStringLiteral("xx facturaelectronica");
    EXPECT_THROW(f.Modos().ProcesaParametroAdicional(), FinDelPrograma);
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("El sistema no está correctamente configurado para trabajar con "
                                                          "facturación electrónica, por favor, póngase en contacto con su "
                                                          "proveedor de sistemas!!!")});
}

// The system setting allows electronic invoicing but the unit's USAEFC does not. PDV is filled in
// so that a missing point of sale cannot be what ends the program.
TEST_F(ModosInicio, UnidadQueNoFacturaTermina) {
    Ajuste(QStringLiteral("USAFCELECTRONICA"), QStringLiteral("SI"));
    // Without a WHERE the change reaches every unit, whichever one the window works with.
    Ejecuta(QStringLiteral("UPDATE V_TA_UNIDADNEGOCIO SET USAEFC = 'NO', PDV = '3'"));
    FrmMvVentas& f = Abre();
    gParametroAdicional = QStringLiteral("FacturaElectronica");
    EXPECT_THROW(f.Modos().ProcesaParametroAdicional(), FinDelPrograma);
    EXPECT_EQ(guion->mostrados().size(), 1);
}

// Form_Unload ends the program only when no flag says that something else opened the window.
TEST_F(ModosInicio, CierrePorQuienAbrio) {
    struct Caso {
        const char* nombre;
        bool parametros, autorizacion, formPedido, llamada;
        bool aceptar, fin;
    };
    // The first case also raises the internal call flag and still expects pAceptar false: loading
    // by parameters takes precedence. Only the internal call on its own sets pAceptar.
    const std::vector<Caso> casos = {
        {"por parametros", true, false, false, true, false, false},
        {"autorizacion", false, true, false, false, false, false},
        {"desde un pedido", false, false, true, false, false, false},
        {"llamada interna", false, false, false, true, true, false},
        {"uso normal termina", false, false, false, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas& f = Abre();
        f.show();
        f.carga.mCargaPorParametros = c.parametros;
        f.parametros.gAutorizacionNP = c.autorizacion;
        gCargaDesdeFormPedido = c.formPedido;
        f.parametros.pLlamadaInterna = c.llamada;
        // Lowered before closing, so a true value afterwards can only come from Form_Unload.
        f.parametros.pAceptar = false;
        bool fin = false;
        int cancel = 0;
        try {
            f.Form_Unload(cancel);
        } catch (const FinDelPrograma&) {
            fin = true;
        }
        EXPECT_EQ(fin, c.fin);
        EXPECT_EQ(f.parametros.pAceptar, c.aceptar);
        EXPECT_EQ(cancel, 0);
        EXPECT_FALSE(f.isVisible());
        if (fin) break;  // the data objects are released with the program
    }
}

// No exception is caught here, so the unload has to return normally and leave the database usable
// for the final read. The seeded name coming back shows the update was rolled back; a commit would
// have left CAMBIADO.
TEST_F(ModosInicio, CierreDeshaceLaTransaccionAbierta) {
    FrmMvVentas& f = Abre();
    Ejecuta(QStringLiteral("BEGIN TRANSACTION"));
    Ejecuta(QStringLiteral("UPDATE V_TA_VENDEDORES SET NOMBRE = 'CAMBIADO' WHERE IDVENDEDOR = '   1'"));
    int cancel = 0;
    f.Form_Unload(cancel);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE FROM V_TA_VENDEDORES WHERE IDVENDEDOR = '   1'")).toString().trimmed(), "JUAN PEREZ");
}

}  // namespace
