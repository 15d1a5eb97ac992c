// The customer account boxes and the sale condition on the entry window's header and the demo
// company: how an account is found, each refusal's text, the completion of the header, the
// revalidation pass, the due date, the discount limits, the surcharge and the seller check.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>

#include "access/Sesion.h"
#include "entry/checks/DatosCliente.h"
#include "entry/validation/CampoValida.h"
#include "lines/FlexGrid.h"
#include "pricing/clsTotales.h"
#include "printing/receipts/frmConsultaBONOS.h"
#include "taxauthority/FrmCliEventual.h"
#include "platform/vb/ErrorVB.h"
#include "routines/puertos/Consultas.h"
#include "entry/validation/EncabezadoDeVentana.h"

namespace {

// Tells the CUENTA rows of a table from the SucursalCuenta one; compare gives 0 for equal texts.
bool Igual(const char* a, const char* b) { return QString::fromLatin1(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0; }

// Texts are compared whole, line ends included: this one breaks its lines with a lone \r, the two
// questions below with \r\n.
const QString kResumen = QStringLiteral(
    "Atención, para que la cuenta sea valida se debe cumplir que:\r\r* La CUENTA existe\r* La CUENTA es un CLIENTE\r* La cuenta "
    "tiene datos adicionales\r\rVerifique los datos y vuelva a intentarlo!!!");
const QString kPregunta = QStringLiteral(
    "Atencion, ha cambiado de lista de precios... \r\nDESEA QUE EL SISTEMA RECALCULE LOS PRECIOS SEGUN LISTA, CONDICION DE "
    "VENTA, ETC.. DE LA CUENTA ACTUAL?");
// Another VAT condition than the previous customer's: the typed lines may be priced again.
const QString kRecalcula = QStringLiteral(
    "Al cambiar el codigo de cuenta, el sistema revisará y ajustara los precios con la condicion del cliente\r\nDesea "
    "recalcular los precios");
const QString kCondicionNoExiste = QStringLiteral("El campo Seleccionado para la Tabla Cond. Venta no existe");

// Checks the account and sale condition boxes through Valida, with a fresh window for nearly every
// case. A test sets state and boxes, queues answers on guion in the order the messages will come,
// validates, then compares the boxes, the state in C() and the texts shown. Rows and settings
// written to the database outlast a call to Nuevo, while window state does not, so a loop sets the
// latter again after each Nuevo.
class Cliente_ : public EncabezadoDeVentana {
protected:
    void SetUp() override {
        EncabezadoDeVentana::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Nuevo();
        // The name shown in the refusal of the user's own business unit, and the TA_USUARIOS row
        // that some tests change.
        gUsuarioLogeado = QStringLiteral("DEMO");
        // The prefix of customer codes: typing it alone, in either case, is completed with zeros
        // to CLI00000.
        gTituloClientes = QStringLiteral("CLI");
        gCantidadDecimales = QStringLiteral("2");
        gCondIvaEmpresa = 1;
    }
    // A fresh window for a new document: its header empty but the date.
    void Nuevo() {
        // Window, state and boxes are replaced, so whatever a case needs on them, the Revalidando
        // flag included, must be set after this call.
        NuevaVentana();
        e->FijaCaja(QStringLiteral("CUENTA"), QString());
        e->FijaCaja(QStringLiteral("CONDICIONIVA"), QString());
        // Numerado reads the NUMERO box, so it has to start empty. IDDEPOSITO is emptied so that a
        // proposed warehouse would show.
        for (const char* campo : {"SUCURSAL", "NUMERO", "LETRA", "IDDEPOSITO"}) e->FijaCaja(QString::fromLatin1(campo), QString());
    }
    // Whether the document was numbered since Nuevo.
    bool Numerado() { return !T("NUMERO").isEmpty(); }
    // A credit limit every account goes over: the credit check shows its box when it runs.
    void CreditoAlLimite() {
        // A cent as limit and no accounting entries: the document's own total is enough to go over
        // it, whatever the demo data held.
        Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET LIMITE_CREDITO = 0.01"));
        Ejecuta(QStringLiteral("DELETE FROM MV_ASIENTOS"));
    }
    // Goes with CreditoAlLimite: a total of 100 against a limit of 0.01. It writes to the window,
    // so call it after Nuevo.
    void DocumentoSobreElLimite() {
        ventana->documento.mLimiteSinCheques = true;
        ventana->Totales().mTotal = Currency::DesdeDouble(100);
    }
    // The quick customer entry from the taxpayer register, closed; the number it was opened
    // with kept.
    void AltaRapidaCerrada() {
        // The cast is unchecked: queue this where the next dialog to open is the quick entry. The
        // number is read while the dialog still exists, and Rejected then closes it without a
        // customer.
        guion->RespondeModal([this](QDialog& d) {
            altasRapidas << static_cast<FrmCliEventual&>(d).Texto(QStringLiteral("NUMERO_DOCUMENTO"));
            return int(QDialog::Rejected);
        });
    }
    // Grows with each quick entry and is not emptied by Nuevo; a loop clears it for each case.
    QStringList altasRapidas;
    QString T(const char* campo) { return e->TextoCaja(QString::fromLatin1(campo)); }
    // A reference into the current window's state: call it again after Nuevo and do not keep the
    // result.
    EstadoCliente& C() { return Estado().Cliente; }
    // Row 0 counts too, so writing row 1 needs SetRows(2). The cells are set directly, without
    // validation, so the description stays empty until the line is worked out; the revalidation
    // test relies on that.
    void Linea(int fila, const QString& articulo) {
        if (Grilla().Rows() <= fila) Grilla().SetRows(fila + 1);
        Grilla().SetTextMatrix(fila, 0, articulo);
        Grilla().SetTextMatrix(fila, 8, QStringLiteral("1"));
    }
};

// ---- finding the account ----

TEST_F(Cliente_, CuentaPorCodigoCodigoOpcionalSucursalYDocumento) {
    struct Caso {
        const char* campo;
        const char* texto;
        const char* cuentaPrevia;
        const char* cuenta;
        const char* nombre;
    };
    // The same lookup takes the account's code, an optional code such as C2, and a document number
    // as plain digits or split by dots. The branch row differs: 2 names no account by itself, so
    // CLI00003 must already be in the CUENTA box.
    const QList<Caso> casos = {
        {"CUENTA", "CLI00001", "", "CLI00001", "FERRETERIA EL TORNILLO S.R.L."},
        {"CUENTA", "C2", "", "CLI00002", "ALMACEN DON PEDRO"},
        {"CUENTA", "20176543214", "", "CLI00002", "ALMACEN DON PEDRO"},
        {"CUENTA", "30.70987654.2", "", "CLI00003", "SUPERMERCADO LOS ANDES S.A."},
        {"SucursalCuenta", "2", "CLI00003", "CLI00003", "SUPERMERCADO LOS ANDES - SUC. NORTE"},
    };
    // Written once before the loop, since the rows hold for all the windows made in it.
    CreditoAlLimite();
    for (const Caso& c : casos) {
        Nuevo();
        NuevoGuion();
        DocumentoSobreElLimite();
        guion->Responde(dlg::vbOK);
        e->FijaCaja(QStringLiteral("CUENTA"), QString::fromLatin1(c.cuentaPrevia));
        EXPECT_TRUE(Valida(QString::fromLatin1(c.campo), QString::fromLatin1(c.texto))) << c.texto;
        EXPECT_EQ(T("CUENTA"), QString::fromLatin1(c.cuenta)) << c.texto;
        EXPECT_EQ(T("Nombre"), QString::fromLatin1(c.nombre)) << c.texto;
        EXPECT_TRUE(C().EnLineas) << c.texto;
        EXPECT_TRUE(Numerado()) << c.texto;
        // The previous account moves on when CUENTA itself is validated; a branch leaves it empty,
        // as Nuevo left it.
        EXPECT_EQ(C().CuentaAnterior, QString::fromLatin1(Igual(c.campo, "CUENTA") ? c.cuenta : "")) << c.texto;
        // Found in the account view: its balance is read again for the credit check.
        EXPECT_EQ(Estado().SaldoCuenta, "No Obtenido") << c.texto;
        // The credit check ran on it.
        ASSERT_FALSE(guion->textos().isEmpty()) << c.texto;
        EXPECT_TRUE(guion->textos().first().startsWith(QStringLiteral("Credito Excedido"))) << guion->textos().first().toStdString();
    }
    // An account with additional data outside the view: accepted without the credit check; its
    // purchase list has no description on a sales document, which is reported.
    Nuevo();
    NuevoGuion();
    DocumentoSobreElLimite();
    guion->Responde(dlg::vbOK);
    EXPECT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("PRO00001")));
    EXPECT_EQ(T("Nombre"), "BULONERA INDUSTRIAL S.A.");
    EXPECT_FALSE(Estado().CuentaEsProveedor);
    // CreditoAlLimite lowered the limit of this account too, and the total is over it, so an empty
    // balance and no credit message show that the check did not run.
    EXPECT_EQ(Estado().SaldoCuenta, "");
    EXPECT_TRUE(C().EnLineas);
    // Each acceptance that fills the header reports it (the account's and its own).
    ASSERT_FALSE(guion->textos().isEmpty());
    // How often the message comes is left open; a text of another kind, such as the credit
    // warning, fails.
    for (const QString& t : guion->textos()) EXPECT_EQ(t, "Codigo Inexistente, Tabla V_MA_PRECIOSCAB");
}

TEST_F(Cliente_, ValorQueNoEsCuentaEsElClienteOcasional) {
    // The underscore and the percent sign are wildcards of LIKE: taken as a pattern, CLI0000_
    // would match CLI00001 and the text would pass for an account. The quote must likewise be
    // looked for as a character.
    for (const char* texto : {"99999", "O'Brien", "CLI0000_", "CLI%"}) {
        Nuevo();
        NuevoGuion();
        altasRapidas.clear();
        AltaRapidaCerrada();
        // Accepted although no account was found: the text becomes the document number and is
        // handed to the quick entry.
        EXPECT_TRUE(Valida(QStringLiteral("CUENTA"), QString::fromLatin1(texto))) << texto;
        EXPECT_EQ(T("DOCUMENTONUMERO"), QString::fromLatin1(texto)) << texto;
        // The quick entry, closed: the box empties, line entry all the same.
        EXPECT_EQ(altasRapidas, QStringList{QString::fromLatin1(texto)});
        EXPECT_EQ(T("CUENTA"), "");
        EXPECT_TRUE(C().EnLineas);
        // Not refused as an account (the quick entry's own register lookup may speak for itself).
        EXPECT_FALSE(guion->textos().contains(kResumen)) << texto;
    }

    // Revalidating, or the customers' prefix typed: the validity summary.
    Nuevo();
    Estado().Revalidando = true;
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Valida(QStringLiteral("CUENTA"), QStringLiteral("99999")));
    Nuevo();
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Valida(QStringLiteral("CUENTA"), QStringLiteral("cli")));
    // The prefix is completed before the search, and no account has the number zero; the document
    // box keeps what was typed.
    EXPECT_EQ(T("CUENTA"), "CLI00000");
    EXPECT_EQ(T("DOCUMENTONUMERO"), "cli");
    // The script was not renewed between the two refusals, so both summaries are in the one list.
    EXPECT_EQ(guion->textos(), QStringList(2, kResumen));
}

TEST_F(Cliente_, BusquedaPorDocumentoQueNoLlevaACuentaSeCorta) {
    // The customer of the number is in no view searched and has no row of its own: the search
    // gives the same code again, which is then taken for no account.
    ventana->modo.mTablaCuentas = QStringLiteral("VT_PROVEEDORES");
    Ejecuta(QStringLiteral("DROP VIEW VT_CLIENTESVS"));
    Ejecuta(QStringLiteral("DROP VIEW VT_CLIENTES"));
    // A view of one row: the number leads to FANTASMA, a code with no account behind it. A search
    // that followed the answer without noticing the repeat would not end.
    Ejecuta(QStringLiteral("CREATE VIEW VT_CLIENTES AS SELECT 'FANTASMA' AS CODIGO, '27111111119' AS NUMERO_DOCUMENTO"));
    AltaRapidaCerrada();
    // Ends like any text that is no account: accepted, with the number as typed passed to the
    // quick entry and not the code FANTASMA.
    EXPECT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("27111111119")));
    EXPECT_EQ(T("DOCUMENTONUMERO"), "27111111119");
    EXPECT_EQ(altasRapidas, QStringList{"27111111119"});
    EXPECT_EQ(T("CUENTA"), "");
}

TEST_F(Cliente_, CadaRechazoConSuTexto) {
    gBloqueoActivo = true;
    // The last digit is a check digit. For 30-71234567 the weighted sum is 142, which leaves 10
    // when divided by 11, and 11 - 10 gives 1; ending in 2 the number is wrong.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET NUMERO_DOCUMENTO = '30-71234567-2' WHERE CODIGO = 'CLI00006'"));
    struct Caso {
        const char* texto;
        const char* mensaje;
        const char* cuentaQueda;
    };
    // For the optional code B1 the message repeats what was typed, while the box already holds the
    // account's code. In all the rows the refused code stays in the box for the operator to
    // correct.
    const QList<Caso> casos = {
        {"CLB00001", "La cuenta CLB00001 se encuentra BLOQUEADA.", "CLB00001"},
        {"B1", "La cuenta B1 se encuentra BLOQUEADA.", "CLB00001"},
        {"CLR00001", "La Cuenta: CLR00001 está reservada.", "CLR00001"},
        {"CLC00001", "La cuenta informada se encuentra cancelada o bloqueada!\r\nCorrija estos datos y vuelva a intentarlo",
         "CLC00001"},
        {"CLI00006", "Numero de CUIT/CUIL incorrecto!\r\nCorrija estos datos y vuelva a intentarlo", "CLI00006"},
        {"CLI00005", "Cuenta Reservada para Pedidos de Reposicion y Transferencias", "CLI00005"},
    };
    for (const Caso& c : casos) {
        Nuevo();
        // Kept on the window, so it is set again for each case; it matters for the CLI00005 row,
        // the one whose account it names.
        ventana->documento.mCuentaCtroDist = QStringLiteral("CLI00005");
        NuevoGuion();
        guion->Responde(dlg::vbOK);
        EXPECT_FALSE(Valida(QStringLiteral("CUENTA"), QString::fromLatin1(c.texto))) << c.texto;
        // The whole list is compared: the first refusal ends the check and no second message
        // follows.
        EXPECT_EQ(guion->textos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.texto;
        EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al operador");
        EXPECT_EQ(T("CUENTA"), QString::fromLatin1(c.cuentaQueda)) << c.texto;
        EXPECT_FALSE(C().EnLineas) << c.texto;
        EXPECT_FALSE(Numerado()) << c.texto;
    }
    // A cancelled account is refused only after the header was filled from it.
    EXPECT_TRUE(T("Nombre").isEmpty());
    Nuevo();
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLC00001")));
    // The refusal does not undo the filling: the name remains in the box although line entry was
    // not opened for the account.
    EXPECT_EQ(T("Nombre"), "KIOSCO CERRADO");
}

TEST_F(Cliente_, ComprobantesVencidosSeAvisanYAlRevalidarSeRechazan) {
    // The demo customer CLV00001 owes an invoice of 15 September on 30 days.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, FECHA, IMPORTE, SUCURSAL, NUMERO, LETRA, "
            "IDCOND_CPRA_VTA, ANULADA) VALUES ('FC', '000200000077A', 0, 'CLV00001', 'DISTRIBUIDORA ATRASADA S.R.L.', "
            "'2026-09-15 00:00:00', 48400.0, '0002', '00000077', 'A', '   2', 0)"));
    // Nine blanks and five digits: the amount is right-aligned in 14 places, without decimals when
    // it has none.
    const QString lista = QStringLiteral("El cliente tiene los siguientes comprobantes Vencidos:\nFC 0002-00000077A $ ") +
                          QString(9, QLatin1Char(' ')) + QStringLiteral("48400\n");
    struct Caso {
        const char* cuenta;
        bool ajuste, revalidando, acepta;
        QStringList textos;
    };
    // The setting decides whether the overdue documents are looked for, and the revalidation
    // whether they refuse: typing the account lists them and goes on, the final pass lists them
    // and stops. V1 is the optional code and finds the same debt; CLI00001 owes nothing overdue.
    const QList<Caso> casos = {
        {"CLV00001", false, false, true, {}},
        {"CLV00001", false, true, true, {}},
        {"CLV00001", true, false, true, {lista}},
        {"CLV00001", true, true, false, {lista, QStringLiteral("No puede Facturar con Comprobantes Vencidos")}},
        {"V1", true, false, true, {lista}},
        {"CLI00001", true, true, true, {}},
    };
    for (const Caso& c : casos) {
        const QString nombre = QStringLiteral("%1 %2 %3").arg(QLatin1String(c.cuenta)).arg(c.ajuste).arg(c.revalidando);
        Nuevo();
        NuevoGuion();
        guion->Responde(dlg::vbOK);
        // The refused row shows two messages, the list and then the refusal, so it needs both
        // answers; the other rows leave some unused.
        guion->Responde(dlg::vbOK);
        ventana->ajustes.mNoFacturaVencidos = c.ajuste;
        // The text about to be typed is also the previous account, so the case is not a change of
        // customer.
        ventana->documento.mCuentaAnterior = QString::fromLatin1(c.cuenta);
        Estado().Revalidando = c.revalidando;
        e->FijaCaja(QStringLiteral("IdVendedor"), QStringLiteral("1"));
        e->FijaCaja(QStringLiteral("IDCOND_CPRA_VTA"), QStringLiteral("2"));
        EXPECT_EQ(Valida(QStringLiteral("CUENTA"), QString::fromLatin1(c.cuenta)), c.acepta) << nombre.toStdString();
        EXPECT_EQ(guion->textos(), c.textos) << nombre.toStdString();
        if (!c.textos.isEmpty()) EXPECT_EQ(guion->mostrados().first().titulo, QStringLiteral("Atención"));
    }
    // Paid since: nothing to list, the document goes on.
    Ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) "
                           "VALUES ('CLV00001', 'RC', '000100000090X', 'FC', '000200000077A', 48400)"));
    Nuevo();
    // No answer is queued: nothing should be shown, and a message would appear in the texts
    // compared below.
    NuevoGuion();
    // The same flags as in the refused row of the table. The applied 48400 covers the whole
    // invoice, and that alone makes the difference.
    ventana->ajustes.mNoFacturaVencidos = true;
    Estado().Revalidando = true;
    EXPECT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLV00001")));
    EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Cliente_, UnidadDeNegocioEnElPuestoDeCentroDeDistribucion) {
    struct Caso {
        const char* destino;
        bool revalidando;
        QStringList textos;
    };
    // An empty destination is refused in the revalidation with two messages, first what is missing
    // and then the refusal. Unit 1 is the one the window was opened with, so it cannot be its own
    // destination; unit 2 passes. The blanks matter, as the codes are four places wide.
    const QList<Caso> casos = {
        {"", true,
         {"Debe seleccionar a que unidad le realiza el pedido!!!",
          "Debe seleccionar la Unidad de Negocio a quien le realiza el Pedido/transferencia"}},
        {"   1", false, {"Debe seleccionar una Unidad de Negocio distinta a la del usuario DEMO"}},
        {"   2", false, {}},
    };
    for (const Caso& c : casos) {
        Nuevo();
        NuevoGuion();
        ASSERT_TRUE(Tipo(QStringLiteral("NP")));
        ventana->modo.mSoloNotasPedidoCD = true;
        Estado().Revalidando = c.revalidando;
        ventana->documento.mCuentaCtroDist = QStringLiteral("CLI00005");
        ventana->carga.mUnegocioInicial = QStringLiteral("   1");
        ventana->parametros.gUnegocioDestino = QString::fromLatin1(c.destino);
        // As many answers as messages, so that the accepted row has none queued.
        for (int i = 0; i < c.textos.size(); ++i) guion->Responde(dlg::vbOK);
        EXPECT_EQ(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLI00001")), c.textos.isEmpty()) << c.destino;
        EXPECT_EQ(guion->textos(), c.textos) << c.destino;
        // The reserved account always ends in the box.
        EXPECT_EQ(T("CUENTA"), "CLI00005") << c.destino;
    }
    // The window is still that of the last case, unit 2. The title keeps the code's three leading
    // blanks after its own separator, hence four blanks.
    EXPECT_EQ(ventana->windowTitle(), "Nota de Pedido a:    2 SUCURSAL NORTE");
    EXPECT_TRUE(C().Reposicion);
}

// The destination unit is chosen in the unit lookup when none is.
class UnidadElegida : public ::Consultas {
public:
    // Static because the lookup object is created by the factory and the test holds no pointer to
    // it. It outlives the object, so the test clears it before use.
    static inline QStringList tablas;
    void ConsultaSearch(QString sql, QStringList*, const QString&, const QString&, const QString&, const QString&, bool,
                        const QString&) override {
        // Recorded before CampoDevuelto is emptied below: on entry it holds the field the caller
        // asks for, here CODIGO.
        tablas << sql + QLatin1Char('|') + CampoDevuelto;
        // The chosen unit goes back through this member, as the function itself returns nothing.
        ValorDevuelto = QStringLiteral("   2");
        CampoDevuelto.clear();
    }
};

TEST_F(Cliente_, SinUnidadDestinoSeEligeEnLaConsulta) {
    RegistraConsultas([]() -> std::unique_ptr<::Consultas> { return std::make_unique<UnidadElegida>(); });
    LiberaGConsultas();
    UnidadElegida::tablas.clear();
    ASSERT_TRUE(Tipo(QStringLiteral("RM")));
    ventana->modo.mSoloNotasPedidoCD = true;
    ventana->documento.mCuentaCtroDist = QStringLiteral("CLI00005");
    ventana->carga.mUnegocioInicial = QStringLiteral("   1");
    // Outside the revalidation an empty destination opens the lookup; the final pass refuses it
    // instead, as the first case of the test before this one shows. No message is expected, so no
    // answer is queued.
    EXPECT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLI00001")));
    EXPECT_EQ(UnidadElegida::tablas, QStringList{"v_ta_unidadnegocio|CODIGO"});
    EXPECT_EQ(C().UnegocioDestino, "   2");
    EXPECT_EQ(ventana->windowTitle(), "Transferencia a:    2 SUCURSAL NORTE");
    EXPECT_EQ(T("CUENTA"), "CLI00005");
    LiberaGConsultas();
}

// ---- the revalidation pass and the change of customer ----

TEST_F(Cliente_, RevalidandoComoDiceSuTabla) {
    // The same change of customer in both modes. Outside the revalidation the account fills and
    // prices the document; in it the data already on the document must survive.
    for (bool revalidando : {false, true}) {
        Nuevo();
        NuevoGuion();
        // Differs from the account validated below, which is what makes this a change of customer.
        ventana->documento.mCuentaAnterior = QStringLiteral("CLI00002");
        // This flag, the balance and the rate below get values that the account's reset would not
        // leave, so each shows whether it was reset or kept.
        C().CreditoAvisado = true;
        Estado().SaldoCuenta = QStringLiteral("100");
        Estado().Revalidando = revalidando;
        gAlicuotaIIBBOnLine = QStringLiteral("3");
        e->FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("1"));
        e->FijaCaja(QStringLiteral("IDLISTA"), QStringLiteral("1"));
        e->FijaCaja(QStringLiteral("IDCOND_CPRA_VTA"), QStringLiteral("1"));
        Linea(1, QStringLiteral("ART0001"));
        MarcaPrecios();
        // Re-pricing for the new customer is offered only outside the revalidation (accepted here:
        // the line runs through the dispatcher again; the re-pricing itself has its own tests).
        if (!revalidando) guion->Responde(dlg::vbYes);
        // Answers the price list question, asked in both modes and after the VAT one. The answers
        // are taken in order, so the extra one above must stand first.
        guion->Responde(dlg::vbYes);
        ASSERT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"))) << revalidando;
        EXPECT_EQ(gAlicuotaIIBBOnLine, revalidando ? "3" : "");
        EXPECT_EQ(C().CreditoAvisado, revalidando);
        EXPECT_EQ(Estado().SaldoCuenta, revalidando ? "100" : "No Obtenido");
        // The name box was empty from Nuevo, so it stays empty when the revalidation copies
        // nothing from the account.
        EXPECT_EQ(T("Nombre"), revalidando ? "" : "FERRETERIA EL TORNILLO S.R.L.");
        // The re-pricing's own question, outside the revalidation.
        EXPECT_EQ(guion->textos().contains(kRecalcula), !revalidando);
        EXPECT_TRUE(C().EnLineas);
        EXPECT_EQ(Numerado(), !revalidando);
        const QStringList textos = revalidando ? QStringList{kPregunta} : QStringList{kRecalcula, kPregunta};
        EXPECT_EQ(guion->textos(), textos);
        EXPECT_EQ(guion->mostrados().first().titulo, revalidando ? "AVISO AL OPERADOR" : "Atencion!");
        EXPECT_EQ(guion->mostrados().last().titulo, "AVISO AL OPERADOR");
        // The second button is the default, so pressing Enter answers No and leaves the prices as
        // they are.
        EXPECT_EQ(guion->mostrados().last().botones, dlg::vbQuestion | dlg::vbYesNo | dlg::vbDefaultButton2);
        // Linea wrote the code without a description: the text appears when the line goes through
        // the dispatcher again, and not when it is merely totalled.
        EXPECT_EQ(Grilla().TextMatrix(1, ColArt::Descripcion), revalidando ? "" : "TORNILLO AUTOPERFORANTE 3/16");
        // Outside the revalidation the lines are re-priced; revalidating they are totalled again
        // as they are.
        EXPECT_EQ(Repreciadas(), !revalidando);
        if (!revalidando) EXPECT_TRUE(TotalRehecho());
        // The account becomes the previous one in both modes, so the next validation of CLI00001
        // is no longer a change.
        EXPECT_EQ(C().CuentaAnterior, "CLI00001");
        EXPECT_EQ(C().ColorClasificacion, "&H8000000F");
    }
}

TEST_F(Cliente_, CambioDeClienteEnAmbosSentidos) {
    struct Caso {
        const char* anterior;
        const char* lblTC;
        const char* tipo;
        bool lineas;
        int respuesta;  // 0: no question
        const char* totaliza;
        int recalcula;  // the answer to re-pricing for the new VAT condition; 0: not asked
    };
    // A question needs a previous customer, a different new one and a line to price; the last
    // three rows each lack one of these. With an applied delivery note (RM) the price list
    // question is left out. In the second row the No refuses the price list alone: the Yes to the
    // VAT question has already priced the lines.
    const QList<Caso> casos = {
        {"CLI00002", "RM", "FC", true, 0, "TotalizarDetalleArticulos(False|1|   1)", dlg::vbYes},
        {"CLI00002", "", "FC", true, dlg::vbNo, nullptr, dlg::vbYes},
        {"CLI00002", "", "FC", false, 0, nullptr, 0},
        {"CLI00001", "", "FC", true, 0, nullptr, 0},
        {"", "", "FC", true, 0, nullptr, 0},
    };
    for (const Caso& c : casos) {
        Nuevo();
        NuevoGuion();
        ventana->documento.mCuentaAnterior = QString::fromLatin1(c.anterior);
        ventana->Controles().lblTC->setText(QString::fromLatin1(c.lblTC));
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.tipo)));
        e->FijaCaja(QStringLiteral("IDLISTA"), QStringLiteral("1"));
        e->FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("1"));
        if (c.lineas) Linea(1, QStringLiteral("ART0001"));
        MarcaPrecios();
        // Queued in the order asked: first the VAT condition, then the price list.
        if (c.recalcula) guion->Responde(c.recalcula);
        if (c.respuesta) guion->Responde(c.respuesta);
        ASSERT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"))) << c.anterior << c.lblTC;
        QStringList textos;
        if (c.recalcula) textos << kRecalcula;
        if (c.respuesta) textos << kPregunta;
        EXPECT_EQ(guion->textos(), textos) << c.anterior << c.lblTC;
        // Re-priced after Yes; an applied delivery note's lines totalled again as they are.
        EXPECT_EQ(Repreciadas(), c.recalcula == dlg::vbYes) << c.anterior << c.lblTC;
        EXPECT_EQ(TotalRehecho(), c.recalcula == dlg::vbYes || c.totaliza != nullptr) << c.anterior << c.lblTC;
    }
    // Lines refused while re-pricing for the new customer keep the old one: the window with its
    // re-pricing refusing.
    struct Rehusa : VentanaDeFrm {
        using VentanaDeFrm::VentanaDeFrm;
        // Refuses as a line would, by raising the flag and showing no message; the account check
        // reads the flag afterwards and gives its own text.
        void ValidoSiRecalculaArticulos(bool) override { Estado().CampoInvalido = true; }
    };
    Nuevo();
    // Takes the place of the one Nuevo made, over the same window; another Nuevo would bring the
    // normal behaviour back.
    e = std::make_unique<Rehusa>(*ventana);
    ventana->documento.mCuentaAnterior = QStringLiteral("CLI00002");
    NuevoGuion();
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLI00001")));
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_EQ(guion->textos().last(), "No puede cambiar el codigo de cliente, intentelo nuevamente")
        << guion->textos().join(u'|').toStdString();
    // Must stay the old customer: otherwise the next attempt with CLI00001 would pass as no change
    // and skip the re-pricing.
    EXPECT_EQ(C().CuentaAnterior, "CLI00002");
}

// The two boxes differ when emptied: no branch means the account itself and leaves the header
// alone, while no account clears the header and is accepted, without opening line entry or
// numbering the document.
TEST_F(Cliente_, CuentaVaciadaBlanqueaLaCabeceraYLaSucursalNo) {
    e->FijaCaja(QStringLiteral("Nombre"), QStringLiteral("ALGUIEN"));
    e->FijaCaja(QStringLiteral("SucursalCuenta"), QString());
    EXPECT_TRUE(Valida(QStringLiteral("SucursalCuenta"), QString()));
    EXPECT_EQ(T("Nombre"), "ALGUIEN");
    EXPECT_TRUE(Valida(QStringLiteral("CUENTA"), QString()));
    EXPECT_EQ(T("Nombre"), "");
    EXPECT_FALSE(C().EnLineas);
    EXPECT_FALSE(Numerado());
    // Revalidating, an empty account is the dispatcher's mandatory-field refusal.
    Estado().Revalidando = true;
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Valida(QStringLiteral("CUENTA"), QString()));
    EXPECT_EQ(guion->textos(), QStringList{"Se debe informar el Campo: Cuenta"});
}

// The alerts belong to the account found and not to the text typed: A1 must bring the same two
// lines as CLA00001. They inform and do not refuse, so the validation still passes.
TEST_F(Cliente_, AlertasDeLaCuentaAunqueSeTipeeSuCodigoOpcional) {
    for (const char* texto : {"CLA00001", "A1"}) {
        Nuevo();
        NuevoGuion();
        guion->Responde(dlg::vbOK);
        EXPECT_TRUE(Valida(QStringLiteral("CUENTA"), QString::fromLatin1(texto))) << texto;
        // An ASSERT, because the lines below take the first message. One box holds both alerts; a
        // box for each would fail here.
        ASSERT_EQ(guion->mostrados().size(), 1) << texto;
        EXPECT_EQ(guion->mostrados().first().texto,
                  QString::fromUtf8("El cliente tiene alertas : \r\nSolicitar orden de compra firmada\r\nEntregar solo en "
                                    "horario de mañana"));
        EXPECT_EQ(guion->mostrados().first().titulo, "Aviso");
        EXPECT_EQ(guion->mostrados().first().botones, dlg::vbInformation | dlg::vbOKOnly);
    }
}

// ---- completion of the header ----

TEST_F(Cliente_, CompletaLaCabeceraDesdeLaCuenta) {
    // For the alerts of CLA00001, shown while its data fills the header.
    guion->Responde(dlg::vbOK);
    ASSERT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLA00001")));
    EXPECT_EQ(T("DOMICILIO"), "LAVALLE 1200");
    EXPECT_EQ(T("LOCALIDAD"), "CABA");
    EXPECT_EQ(T("CODIGOPOSTAL"), "1048");
    EXPECT_EQ(T("IDPROVINCIA"), "1");
    EXPECT_EQ(T("CONDICIONIVA"), "1");
    EXPECT_EQ(T("CONCEPTO"), "Pinturas y accesorios");
    EXPECT_EQ(T("IdVendedor"), "2");
    EXPECT_EQ(T("IDCOND_CPRA_VTA"), "11");
    EXPECT_EQ(C().LugarEntrega, "DEPOSITO SUR, DOCK 3");
    EXPECT_EQ(C().ChkServiciosExentos, 1);
    EXPECT_EQ(C().ChkInsumosExentos, 0);
    EXPECT_EQ(C().ColorClasificacion, "255");
    // The same colour as a number, converted from the account's text "255".
    EXPECT_EQ(C().ColorStrip, 255);
    // The day table gives Sunday 10 January: due the Monday.
    EXPECT_EQ(C().Vencimiento, "11/01/2027");
    // Condition 10, seller 15: the smaller one governs; the account's numbering then puts back the settings.
    EXPECT_EQ(gDtoMaximoCliente, Currency::DesdeEntero(10));
    EXPECT_EQ(gDtoMaximoVendedor, Currency::DesdeEntero(15));

    // No delivery place: address and locality; no condition: the company's default, as read.
    Nuevo();
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET IDCOND_CPRA_VTA = NULL, IVA = '7' WHERE CODIGO = 'CLI00001'"));
    ASSERT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLI00001")));
    EXPECT_EQ(C().LugarEntrega, "SAN MARTIN 455 ROSARIO");
    // The default keeps the four places of the stored code, unlike the plain "1" used when there
    // is no default either.
    EXPECT_EQ(T("IDCOND_CPRA_VTA"), "   1");
    // A sum of 3 stands for the three flags all set, as each is 0 or 1. The account's VAT
    // condition 7, written above, brings this about.
    EXPECT_EQ(C().ChkServiciosExentos + C().ChkInsumosExentos + C().ChkOtrosExentos, 3);
    // No condition and no default either: "1".
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CondicionVentaDefault'"));
    Nuevo();
    ASSERT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLI00001")));
    // The NULL condition written above still holds for the account, and with the default deleted
    // nothing is left to read.
    EXPECT_EQ(T("IDCOND_CPRA_VTA"), "1");
}

TEST_F(Cliente_, TicketParaUnInscriptoSeVuelveTicketFactura) {
    // The two customers then differ in VAT condition: CLI00002 with 3 keeps the ticket, CLI00001
    // has it changed to TKFC. The type is changed on the window itself, where FNTC reads it.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET IVA = '3' WHERE CODIGO = 'CLI00002'"));
    for (const auto& [cuenta, tipo] : QList<std::pair<const char*, const char*>>{{"CLI00001", "TKFC"}, {"CLI00002", "TK"}}) {
        Nuevo();
        ASSERT_TRUE(Tipo(QStringLiteral("TK")));
        ASSERT_TRUE(Valida(QStringLiteral("CUENTA"), QString::fromLatin1(cuenta))) << cuenta;
        EXPECT_EQ(ventana->FNTC(), QString::fromLatin1(tipo)) << cuenta;
    }
}

// When the delivery note being invoiced already belongs to the customer, the header is left as it
// stands, here empty. The note is found by the AP_ boxes, whose values 0001, 00000007 and R make
// the key 000100000007R.
TEST_F(Cliente_, FacturaDeRemitoDelMismoClienteNoCopiaNada) {
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('RM', '000100000007R', 0, 'CLI00001')"));
    ventana->Controles().lblTC->setText(QStringLiteral("RM"));
    e->FijaCaja(QStringLiteral("AP_SUCURSAL"), QStringLiteral("0001"));
    e->FijaCaja(QStringLiteral("AP_NUMERO"), QStringLiteral("00000007"));
    e->FijaCaja(QStringLiteral("AP_LETRA"), QStringLiteral("R"));
    ASSERT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLI00001")));
    EXPECT_EQ(T("Nombre"), "");
    EXPECT_EQ(T("IdVendedor"), "");
    // Another customer's delivery note: the header is filled.
    Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET CUENTA = 'CLI00002' WHERE IDCOMPROBANTE = '000100000007R'"));
    // The same window and boxes as before: the one change is the owner of the note in the table,
    // so the note is read again on each validation.
    ASSERT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLI00001")));
    EXPECT_EQ(T("Nombre"), "FERRETERIA EL TORNILLO S.R.L.");
}

TEST_F(Cliente_, CuentaDeProveedorSinVendedorNiListaDeVentas) {
    // The view in use decides the side: PRO00001 counts as a supplier here, while in the search
    // test, with the window's usual view, the same account does not.
    ventana->modo.mTablaCuentas = QStringLiteral("VT_PROVEEDORES");
    // The user's own warehouse: what the proposal would take into the empty box.
    Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET IDDEPOSITO = '   3' WHERE NOMBRE = 'DEMO'"));
    ASSERT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("PRO00001")));
    EXPECT_TRUE(Estado().CuentaEsProveedor);
    EXPECT_EQ(T("Nombre"), "BULONERA INDUSTRIAL S.A.");
    EXPECT_EQ(T("IdVendedor"), "");
    EXPECT_EQ(T("IDLISTA"), "");
    // No warehouse proposed.
    EXPECT_NE(T("IDDEPOSITO").trimmed(), "3");
    EXPECT_EQ(Estado().SaldoCuenta, "");  // no credit check of the account
    // In a supplier mode the purchase motive and the list are copied.
    Nuevo();
    ventana->modo.mTablaCuentas = QStringLiteral("VT_PROVEEDORES");
    ventana->modo.mDebitosProveedores = true;
    ASSERT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("PRO00001")));
    // The account's own list is copied in this mode; in the first half of the test, with the same
    // view but without it, the box stays empty.
    EXPECT_EQ(T("IDLISTA"), "3");
    EXPECT_EQ(C().ChkOtrosExentos, 0);
}

// ---- the sale condition ----

TEST_F(Cliente_, CondicionHabilitadaSegunElLado) {
    struct Caso {
        const char* codigo;
        bool proveedor;
        bool comodato;
        bool acepta;
    };
    // A condition serves one side or both: 12 is refused to a customer and accepted for a supplier
    // or a loan (comodato), 3 the other way round. An empty code, an unknown one and one with a
    // quote get the same refusal as a condition of the wrong side.
    const QList<Caso> casos = {
        {"1", false, false, true},  {"3", false, false, true},  {"12", false, false, false}, {"", false, false, false},
        {"99", false, false, false}, {"12", true, false, true},  {"3", true, false, false},  {"12", false, true, true},
        {"1'", false, false, false},
    };
    for (const Caso& c : casos) {
        Nuevo();
        NuevoGuion();
        ventana->documento.mCuentaEsProveedor = c.proveedor;
        ventana->modo.mComodato = c.comodato;
        if (!c.acepta) guion->Responde(dlg::vbOK);
        EXPECT_EQ(Valida(QStringLiteral("IDCOND_CPRA_VTA"), QString::fromLatin1(c.codigo)), c.acepta) << c.codigo << c.proveedor;
        EXPECT_EQ(guion->textos(), c.acepta ? QStringList() : QStringList{kCondicionNoExiste}) << c.codigo << c.proveedor;
        // A refused condition also clears the due date, so none from an earlier condition stays
        // beside it.
        if (!c.acepta) EXPECT_EQ(C().Vencimiento, " /  /") << c.codigo;
    }
}

TEST_F(Cliente_, VencimientoSegunDiasYTablaDeDias) {
    // The 999 days do not count as days: for this condition the due dates below come from its row
    // in the table of days.
    Ejecuta(QStringLiteral("INSERT INTO V_TA_CPRA_VTA (IDCOND_CPRA_VTA, DESCRIPCION, CANTIDADDIAS, HABILITADOPARA) VALUES ('  15', 'FIN DE MES', 999, 'V')"));
    // Documents dated up to the 31st, that is the whole month, fall due on the 31st of the
    // following month, or on its last day when it is shorter.
    Ejecuta(QStringLiteral("INSERT INTO V_TA_CPRA_VTADIAS (IDCOND_CPRA_VTA, HASTA, VENCE) VALUES ('  15', 31, 31)"));
    struct Caso {
        const char* condicion;
        const char* fecha;
        const char* vence;
    };
    // Condition 11 changes between the 15th and the 16th: up to the 15th due on the 10th of the
    // next month, later on the 25th. The comparison is by text: a date from the table has no zero
    // before the month (10/4/2025), while one counted in days or moved off a Sunday has it
    // (11/05/2026).
    const QList<Caso> casos = {
        {"2", "14/12/2026", "13/01/2027"},  // 30 days
        {"1", "14/12/2026", "14/12/2026"},  // 0 days
        {"11", "15/03/2025", "10/4/2025"},  {"11", "16/03/2025", "25/4/2025"},
        {"11", "20/12/2024", "25/1/2025"},   // into the next year
        {"11", "01/04/2026", "11/05/2026"},  // 10 May 2026 is a Sunday
        {"15", "10/01/2026", "28/2/2026"},   // February has no 31st
        {"15", "10/01/2024", "29/2/2024"},
        {"14", "14/12/2026", "14/12/2026"},  // no term: the document date
        {"2", "", " /  /"},                 {"2", "31/02/2026", " /  /"},
    };
    for (const Caso& c : casos) {
        Nuevo();
        e->FijaCaja(QStringLiteral("Fecha"), QString::fromLatin1(c.fecha));
        // A missing date, or one that does not exist such as 31 February, leaves the due date
        // blank but does not refuse the condition.
        EXPECT_TRUE(Valida(QStringLiteral("IDCOND_CPRA_VTA"), QString::fromLatin1(c.condicion))) << c.condicion << c.fecha;
        EXPECT_EQ(C().Vencimiento, QString::fromLatin1(c.vence)) << c.condicion << c.fecha;
    }
}

TEST_F(Cliente_, LimitesDeDescuentoDeCondicionYVendedor) {
    Ajuste(QStringLiteral("MaxDto"), QStringLiteral("30"));
    struct Caso {
        const char* condicion;  // dtomaximo of the condition; nullptr: none
        const char* vendedor;   // dto_maximo of the seller; nullptr: none
        bool revalidando;
        const char* tipo;
        int maxDto, maxProforma;
    };
    // The smaller of the two limits governs when both are given: 5 and 10 give 5, 0 and 10 give 0.
    // Two zeros mean no limit, and the MaxDto setting, 30, comes back. If either is NULL nothing
    // is touched (50 and 60). Revalidating with 40 and 45, the 40 stays for the proforma while
    // gMaxDto takes the setting of the document's type: 30 for FC, 20 for FP.
    const QList<Caso> casos = {
        {"5", "10", false, "FC", 5, 5},   {"10", "5", false, "FC", 5, 5},    {"0", "10", false, "FC", 0, 0},
        {"0", "0", false, "FC", 30, 60},  {"10", nullptr, false, "FC", 50, 60}, {nullptr, "10", false, "FC", 50, 60},
        {"40", "45", true, "FC", 30, 40}, {"40", "45", true, "FP", 20, 40},
    };
    for (const Caso& c : casos) {
        Nuevo();
        Ajuste(QStringLiteral("MaxDtoProforma"), QStringLiteral("20"));
        Ejecuta(QStringLiteral("UPDATE V_TA_CPRA_VTA SET DTOMAXIMO = %1 WHERE IDCOND_CPRA_VTA = '  14'")
                    .arg(c.condicion ? c.condicion : "NULL"));
        Ejecuta(QStringLiteral("UPDATE V_TA_VENDEDORES SET DTO_MAXIMO = %1 WHERE IDVENDEDOR = '   1'")
                    .arg(c.vendedor ? c.vendedor : "NULL"));
        // Neither 50 nor 60 appears in the settings or in the limits of the table, so finding them
        // afterwards proves that nothing was written.
        gMaxDto = Currency::DesdeEntero(50);
        gMaxDtoProforma = Currency::DesdeEntero(60);
        // Both limits are globals and would carry over from the previous case.
        gDtoMaximoCliente = Currency{};
        gDtoMaximoVendedor = Currency{};
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.tipo)));
        Estado().Revalidando = c.revalidando;
        e->FijaCaja(QStringLiteral("IdVendedor"), QStringLiteral("1"));
        if (c.revalidando) {
            // Whole-document pass: the mandatory boxes are filled.
            e->FijaCaja(QStringLiteral("IDCOND_CPRA_VTA"), QStringLiteral("14"));
        }
        EXPECT_TRUE(Valida(QStringLiteral("IDCOND_CPRA_VTA"), QStringLiteral("14"))) << c.condicion << c.vendedor;
        EXPECT_EQ(gMaxDto, Currency::DesdeEntero(c.maxDto)) << (c.condicion ? c.condicion : "-") << (c.vendedor ? c.vendedor : "-");
        EXPECT_EQ(gMaxDtoProforma, Currency::DesdeEntero(c.maxProforma))
            << (c.condicion ? c.condicion : "-") << (c.vendedor ? c.vendedor : "-");
    }
}

TEST_F(Cliente_, RecargoDeLaCondicionYRecalculo) {
    struct Caso {
        const char* condicion;
        const char* recargoCaja;
        bool lineas;
        bool revalidando;
        bool aviso;
        const char* recargoQueda;
    };
    // Condition 13 has a surcharge of 10, condition 1 none. The warning needs a line and a
    // surcharge other than the box's: 10 over 10 is silent, and going from 10 back to 0 warns too.
    // Without lines the box is filled quietly; in the revalidation it is left as it was.
    const QList<Caso> casos = {
        {"13", "0", false, false, false, "10"}, {"13", "0", true, false, true, "10"}, {"13", "10", true, false, false, "10"},
        {"13", "0", true, true, false, "0"},    {"1", "10", true, false, true, "0"},
    };
    for (const Caso& c : casos) {
        Nuevo();
        NuevoGuion();
        e->FijaCaja(QStringLiteral("PorcRecargo"), QString::fromLatin1(c.recargoCaja));
        Estado().Revalidando = c.revalidando;
        if (c.lineas) Linea(1, QStringLiteral("ART0001"));
        MarcaPrecios();
        if (c.aviso) guion->Responde(dlg::vbOK);
        EXPECT_TRUE(Valida(QStringLiteral("IDCOND_CPRA_VTA"), QString::fromLatin1(c.condicion)));
        EXPECT_EQ(T("PorcRecargo"), QString::fromLatin1(c.recargoQueda)) << c.condicion << c.recargoCaja;
        // The percentage in the text is the new one, equal to what stays in the box; in the last
        // case the operator reads 0%.
        const QString aviso = QStringLiteral("Atención, la condicion de venta seleccionada, tiene un recargo del ") +
                              QString::fromLatin1(c.recargoQueda) + QStringLiteral("%, el sistema recalculará los precios");
        EXPECT_EQ(guion->textos(), c.aviso ? QStringList{aviso} : QStringList()) << c.condicion << c.recargoCaja;
        // With the warning the lines are priced again with the surcharge.
        EXPECT_EQ(Repreciadas(), c.aviso) << c.condicion << c.recargoCaja;
    }
}

TEST_F(Cliente_, VendedorQueNoPuedeDarLaCondicion) {
    // The days follow the seller's own condition for the account: seller 1 gives condition 1
    // (cash), fewer days than condition 2's.
    Ajuste(QStringLiteral("DiasSegunCV"), QStringLiteral("SI"));
    // Gives account and seller the cash condition, 0 days, which becomes the limit; condition 2,
    // validated below, has 30 and goes over it.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET IDVENDEDOR = '   1', IDCOND_CPRA_VTA = '   1' WHERE CODIGO = 'CLI00001'"));
    e->FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    e->FijaCaja(QStringLiteral("IdVendedor"), QStringLiteral("1"));
    // Two answers: the first message tells the limit of days, the second that the condition is
    // refused.
    guion->Responde(dlg::vbOK);
    guion->Responde(dlg::vbOK);
    e->FijaCaja(QStringLiteral("PorcRecargo"), QStringLiteral("0"));
    EXPECT_FALSE(Valida(QStringLiteral("IDCOND_CPRA_VTA"), QStringLiteral("2")));
    // An ASSERT, since first and last below need a list that is not empty; the texts are printed
    // if the count is wrong.
    ASSERT_EQ(guion->textos().size(), 2) << guion->textos().join(u'|').toStdString();
    EXPECT_TRUE(guion->textos().first().startsWith(
        QStringLiteral("La cantidad de dias informados en la condicion de venta, no pueden superar los ")));
    EXPECT_EQ(guion->textos().last(), "Error en Condicion de Venta");
    // The due date was already shown.
    EXPECT_EQ(C().Vencimiento, "13/01/2027");
}

// ---- customer data ----

TEST_F(Cliente_, ColorDeClasificacion) {
    struct Caso {
        const char* cuenta;
        const char* pinta;
        const char* color;
        // Wider than int because 0x8000000F is 2147483663, over the largest 32-bit signed value;
        // as an int it would turn negative.
        long long valor;
    };
    // The setting is read without regard to case or blanks, so "si " paints. Without a colour of
    // its own (CLI00001), or with the painting off, the account gets &H8000000F, the system's
    // button face colour.
    const QList<Caso> casos = {
        {"CLA00001", "SI", "255", 255},           {"CLC00001", "si ", "&H00FFFF", 0xFFFF},
        {"CLI00001", "SI", "&H8000000F", 0x8000000F}, {"CLA00001", "NO", "&H8000000F", 0x8000000F},
    };
    for (const Caso& c : casos) {
        Ajuste(QStringLiteral("PintaPorClasificacion"), QString::fromLatin1(c.pinta));
        QString color;
        Clasifica(*e, QString::fromLatin1(c.cuenta), color);
        EXPECT_EQ(color, QString::fromLatin1(c.color)) << c.cuenta << c.pinta;
        EXPECT_EQ(C().ColorStrip, c.valor) << c.cuenta << c.pinta;
    }
    QString color = QStringLiteral("rojo");
    Ajuste(QStringLiteral("PintaPorClasificacion"), QStringLiteral("NO"));
    // A colour already in the argument is not replaced by the default: a text that is no number
    // reaches the conversion and raises the error.
    EXPECT_THROW(Clasifica(*e, QStringLiteral("CLI00001"), color), vb::ErrorVB);
    // An emptied account paints nothing.
    C().ColorStrip = 7;
    color.clear();
    Clasifica(*e, QString(), color);
    // The 7 is a mark that stands for no real colour: still finding it means the strip was not
    // written at all, not even with the default.
    EXPECT_EQ(C().ColorStrip, 7);
}

TEST_F(Cliente_, DatosDelClienteAsignados) {
    // Street and number are stored with blanks on both sides; the address must come out trimmed
    // and joined by a single one, SAN MARTIN 455.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET CALLE = '  SAN MARTIN ', NUMERO = ' 455 ', OBSERVACIONES = 'sin asterisco', "
                           "RETIBR_IDRETENCION = '  1', RETIBR_IDRETENCIONONLINE = '  9', CODIGOIMPUTACION = '4.1.01' WHERE CODIGO = 'CLI00001'"));
    Ajuste(QStringLiteral("PuntoVentaRentas"), QStringLiteral("0005"));
    e->FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM VT_CLIENTES WHERE CODIGO = 'CLI00001'");
    // Opened after the update, so the row carries the changed values; AsignaDatosclienteTXT takes
    // them from this recordset.
    gDB().AbrirRecordset(sql, rs, nullptr, 0, 1);
    // Typed before the assignment: concept and list are kept, and not overwritten with the
    // customer's own.
    e->FijaCaja(QStringLiteral("CONCEPTO"), QStringLiteral("a mano"));
    e->FijaCaja(QStringLiteral("IDLISTA"), QStringLiteral("9"));
    e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("5"));
    AsignaDatosclienteTXT(*e, rs);
    EXPECT_EQ(T("DOMICILIO"), "SAN MARTIN 455");
    EXPECT_EQ(T("CONCEPTO"), "a mano");
    EXPECT_EQ(T("IDLISTA"), "9");
    EXPECT_EQ(T("CodigoImputacion"), "4.1.01");
    EXPECT_EQ(T("DOCUMENTONUMERO"), "30-71234567-1");

    // Defaults of an empty class and condition; a class already there stays.
    e->FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("  "));
    e->FijaCaja(QStringLiteral("IDCOND_CPRA_VTA"), QStringLiteral("2"));
    Ajuste(QStringLiteral("ClaseDePrecioDefault"), QStringLiteral("3"));
    Ajuste(QStringLiteral("CondicionVentaDefault"), QStringLiteral("4"));
    // A class of blanks counts as empty and takes the default 3. The condition already holds 2, so
    // its default, 4, is ignored.
    OtrosDatos(*e);
    EXPECT_EQ(T("CLASEPR"), "3");
    EXPECT_EQ(T("IDCOND_CPRA_VTA"), "2");
}

TEST_F(Cliente_, ReposicionYBonosPendientes) {
    C().CuentaCentroDistribucion = QStringLiteral("CLI00005");
    // In lower case on purpose: it must still match the distribution centre's account.
    e->FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("cli00005"));
    // The right account is not enough: with type PR it is no replenishment, with NP it is.
    ASSERT_TRUE(Tipo(QStringLiteral("PR")));
    HabilitaReposicion(*e);
    EXPECT_FALSE(C().Reposicion);
    ASSERT_TRUE(Tipo(QStringLiteral("NP")));
    HabilitaReposicion(*e);
    // The three flags go up together, fixing date and customer along with the mode.
    EXPECT_TRUE(C().Reposicion && C().FijarFecha && C().FijarCliente);
    e->FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    // Worked out afresh on each call, so another customer takes the mode off again.
    HabilitaReposicion(*e);
    EXPECT_FALSE(C().Reposicion);

    // No bond is stored for the customer yet: nothing is asked, and no answer is queued.
    AvisaBonosPendientes(*e);
    EXPECT_TRUE(guion->textos().isEmpty());
    Ejecuta(QStringLiteral("INSERT INTO V_MV_BONOS (IDTIPOBONO, IDBONO, CUENTA) VALUES ('   1', 1, 'CLI00001')"));
    guion->Responde(dlg::vbYes);
    // The pending bonds' list, for the account, closed.
    QStringList cuentas;
    // The lambda writes to the local list by reference, so the dialog must open while this test is
    // still running, as it does inside the call below. The cast expects the bonds' list and is not
    // checked.
    guion->RespondeModal([&cuentas](QDialog& d) {
        cuentas << static_cast<frmConsultaBONOS&>(d).IN_Cuenta;
        return int(QDialog::Rejected);
    });
    AvisaBonosPendientes(*e);
    EXPECT_EQ(guion->textos(), QStringList{QString::fromUtf8("Tiene bonos pendientes de facturar.\r\n¿Desea visualizarlos?")});
    EXPECT_EQ(cuentas, QStringList{"CLI00001"});
    // Both the Yes and the dialog were used up: had the list not opened, its answer would still be
    // waiting.
    EXPECT_EQ(guion->pendientes(), 0);
}

}  // namespace
