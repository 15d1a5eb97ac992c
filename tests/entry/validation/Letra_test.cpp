// The letter box and the stored-document check: every outcome of the key (new, live, annulled,
// applied, prepared, in the ledger), what the modes and Revalidando change, and exact texts.
#include <gtest/gtest.h>


#include "access/Sesion.h"
#include "entry/validation/CampoValida.h"
#include "entry/validation/EncabezadoDeVentana.h"
#include "lines/Columnas.h"

namespace {

// Types a document key into the header boxes, validates the letter and checks what the window does
// with a key that is free, stored, annulled, applied or prepared. Clave sets type, branch and
// number; Letra then runs the check, which reads the rows that Guardado and Aplicacion put in the
// database. Results are read from the window's state, the grid, the scripted dialogs and the log
// of SQL statements, so rows and replies must be ready before Letra is called. SetUp leaves FC
// 0001 00000200 typed, and tests that need another key call Clave again.
class Letra_ : public EncabezadoDeVentana {
protected:
    void SetUp() override {
        EncabezadoDeVentana::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before a window that may not exist is used.
        if (IsSkipped() || HasFatalFailure()) return;
        Clave(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000200"));
        // Orders, quotes and delivery notes numbered at point of sale 1 too.
        Ejecuta(QStringLiteral("UPDATE V_TA_CPTE SET A_SUC_DEFAULT = 1 WHERE CODIGO IN ('NP', 'PR', 'RM')"));
    }
    // The letter box is left alone, so the key is incomplete until Letra is called. A failed type
    // returns from this helper only; the calling test goes on.
    void Clave(const QString& entrada, const QString& sucursal, const QString& numero) {
        ASSERT_TRUE(Tipo(entrada));
        e->FijaCaja(QStringLiteral("SUCURSAL"), sucursal);
        e->FijaCaja(QStringLiteral("NUMERO"), numero);
    }
    bool Letra(const QString& letra) { return Valida(QStringLiteral("LETRA"), letra); }
    QString Numero() { return e->TextoCaja(QStringLiteral("NUMERO")); }
    void Guardado(const QString& tc, const QString& clave, bool anulada) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, CUENTA, TCORIGEN, COMPROBANTEORIGEN) "
                               "VALUES ('%1', '%2', 0, %3, 'CLI00001', NULL, NULL)")
                    .arg(tc, clave, anulada ? QStringLiteral("1") : QStringLiteral("0")));
    }
    // The article codes in the grid, the row for typing included.
    QStringList Codigos() {
        QStringList r;
        for (int f = 1; f < Grilla().Rows(); ++f) r << Grilla().TextMatrix(f, ColArt::Codigo);
        return r;
    }
    // The loads' reads of the document's lines so far (all their columns), and where the first was.
    QList<int> LecturasDeLineas(const QString& clave) {
        QList<int> r;
        const QStringList& s = Construidas();
        for (int i = 0; i < s.size(); ++i)
            if (s[i].contains(QLatin1String("SELECT * FROM V_MV_CPTEINSUMOS")) && s[i].contains(clave)) r << i;
        return r;
    }
    // Counts by key alone, whatever the document type.
    int Guardados(const QString& clave) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(clave)).toInt();
    }
    // The first four values are the document that applies; origen is the one applied, in fixed
    // widths of 4, 4, 8 and 1. "PR  000100000200X" splits into PR, 0001, 00000200 and X, so a
    // short type must be padded with blanks to four characters.
    void Aplicacion(const QString& tc, const QString& suc, const QString& num, const QString& letra, const QString& origen) {
        Ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                               "LETRA_ORIGEN) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '%7', '%8')")
                    .arg(tc, suc, num, letra, origen.left(4).trimmed(), origen.mid(4, 4), origen.mid(8, 8), origen.mid(16, 1)));
    }
};

TEST_F(Letra_, LetraVaciaOIncorrecta) {
    struct Caso { const char* letra; const char* mensaje; };
    // An empty letter has its own message; a comma and a quote are refused with the same text as
    // an unlisted letter.
    const QList<Caso> casos = {
        {"", "Debe Informar la letra del Comprobante"},
        {",", "La Letra Informada es Incorrecta, debe ser A, B, C, E, R, X, M"},
        {"Z", "La Letra Informada es Incorrecta, debe ser A, B, C, E, R, X, M"},
        {"'", "La Letra Informada es Incorrecta, debe ser A, B, C, E, R, X, M"},
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        guion->Responde(dlg::vbOK);
        EXPECT_FALSE(Letra(QString::fromLatin1(c.letra))) << c.letra;
        EXPECT_EQ(guion->textos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.letra;
    }
    // None of the four refusals may be remembered as the last letter.
    EXPECT_TRUE(Estado().UltimaLetra.isEmpty());
}

TEST_F(Letra_, ClaveLibreEsUnComprobanteNuevo) {
    // Starts in modification mode so that the checks below prove the free key switched it to a new
    // document.
    Estado().ModoModificacion = true;
    ASSERT_TRUE(Letra(QStringLiteral("a")));
    EXPECT_TRUE(guion->textos().isEmpty());
    EXPECT_TRUE(Estado().ModoAlta);
    EXPECT_FALSE(Estado().ModoModificacion);
    EXPECT_FALSE(Estado().ModoBaja);
    // The letter is remembered as typed, in lower case.
    EXPECT_EQ(Estado().UltimaLetra, "a");
    // Not numbered again.
    EXPECT_EQ(Numero(), "00000200");
}

TEST_F(Letra_, OtraLetraRenumeraSalvoPedidosYAlRevalidar) {
    ASSERT_TRUE(Letra(QStringLiteral("A")));
    EXPECT_EQ(Numero(), "00000200");
    // A change of case only is not another letter, so the number stays.
    ASSERT_TRUE(Letra(QStringLiteral("a")));
    EXPECT_EQ(Numero(), "00000200");
    e->FijaCaja(QStringLiteral("CONDICIONIVA"), QStringLiteral("4"));
    // Puts 00000200 back while the last letter is still "a", which makes the B that follows a
    // change of letter.
    Clave(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000200"));
    ASSERT_TRUE(Letra(QStringLiteral("B")));
    // Numbered afresh for the letter.
    EXPECT_EQ(e->TextoCaja(QStringLiteral("SUCURSAL")) + Numero() + e->TextoCaja(QStringLiteral("LETRA")), "000100000125B");
    Estado().Revalidando = true;
    // Makes B a different letter once more; this time the number must stay at 00000200 because the
    // window is revalidating.
    Estado().UltimaLetra = QStringLiteral("A");
    Clave(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000200"));
    ASSERT_TRUE(Letra(QStringLiteral("B")));
    EXPECT_EQ(Numero(), "00000200");
}

TEST_F(Letra_, GuardadoVivoPasaAModificacionYSeCarga) {
    Guardado(QStringLiteral("FC"), QStringLiteral("000100000200A"), false);
    LineaGuardada(QStringLiteral("FC"), QStringLiteral("000100000200A"), QStringLiteral("ART0001"));
    Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET NROCOMPROBANTEASOCIADO = 'OC-9' WHERE IDCOMPROBANTE = '000100000200A'"));
    // Leaves just the heading row, so the codes read afterwards can only come from the load.
    Grilla().SetRows(1);
    ASSERT_TRUE(Letra(QStringLiteral("A")));
    // The flag is raised for a stored invoice too, despite its name.
    EXPECT_TRUE(Estado().modo.mModificacionPedidos);
    EXPECT_EQ(Codigos(), QStringList({"ART0001", ""}));
    EXPECT_EQ(Grilla().TextMatrix(1, ColArt::Cantidad), "4");
    // Its header came with it.
    EXPECT_EQ(e->TextoCaja(QStringLiteral("NroComprobanteAsociado")), "OC-9");
    EXPECT_EQ(Estado().UltimaLetra, "A");
    EXPECT_EQ(LecturasDeLineas(QStringLiteral("000100000200A")).size(), 1);
    // Typed again later in the same document: loaded again into fresh grids.
    ASSERT_TRUE(Letra(QStringLiteral("A")));
    EXPECT_EQ(LecturasDeLineas(QStringLiteral("000100000200A")).size(), 2);
    EXPECT_EQ(Codigos(), QStringList({"ART0001", ""}));
}

TEST_F(Letra_, GuardadoPreparadoOAplicadoSeRechaza) {
    Guardado(QStringLiteral("NP"), QStringLiteral("000100000200X"), false);
    Guardado(QStringLiteral("PR"), QStringLiteral("000100000200X"), false);
    Ejecuta(QStringLiteral("INSERT INTO MV_PREPARACION_DETALLES (IDPREPARACION, TC, IDCOMPROBANTE) VALUES (17, 'NP', '000100000200X')"));
    // FC 0001 00000005 A applies the stored PR, and its type and key are what the refusal shows:
    // FC 000100000005A.
    Aplicacion(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000005"), QStringLiteral("A"),
               QStringLiteral("PR  000100000200X"));
    struct Caso { const char* entrada; const char* mensaje; };
    const QList<Caso> casos = {
        {"NP", "El Comprobante se encuentra en la preparacion de pedidos numero 17 No se puede modificar pedidos preparados"},
        {"PR", "El Comprobante ya fue procesado en el comprobante... FC 000100000005A"},
    };
    for (const Caso& c : casos) {
        NuevoGuion();
        // Set on the window before the key is typed, so both refusals are seen with modification
        // already on.
        ventana->modo.mModificacionPedidos = true;
        Clave(QString::fromLatin1(c.entrada), QStringLiteral("0001"), QStringLiteral("00000200"));
        guion->Responde(dlg::vbOK);
        EXPECT_FALSE(Letra(QStringLiteral("X"))) << c.entrada;
        EXPECT_EQ(guion->textos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.entrada;
    }
}

TEST_F(Letra_, PedidoGuardadoVaALasComprobacionesDePedidos) {
    Guardado(QStringLiteral("NP"), QStringLiteral("000100000200X"), false);
    LineaGuardada(QStringLiteral("NP"), QStringLiteral("000100000200X"), QStringLiteral("ART0002"));
    Clave(QStringLiteral("NP"), QStringLiteral("0001"), QStringLiteral("00000200"));
    // Empties the statement log, so the positions compared below belong to this letter check and
    // not to the preparation.
    LimpiaSentencias();
    ASSERT_TRUE(Letra(QStringLiteral("X")));
    EXPECT_TRUE(Estado().NumeroPedidoExistente);
    // The order's checks opened line entry on it.
    EXPECT_TRUE(CancelarHabilitado());
    EXPECT_TRUE(Estado().Cliente.EnLineas);
    // Unlike the stored invoice, an order takes its own path and leaves this flag down.
    EXPECT_FALSE(Estado().modo.mModificacionPedidos);
    // Loaded once, by the order's own routine, after its applications were read.
    const QList<int> lecturas = LecturasDeLineas(QStringLiteral("000100000200X"));
    // Fatal on purpose: first() below needs a list that is not empty.
    ASSERT_EQ(lecturas.size(), 1);
    int aplicaciones = -1;
    for (int i = 0; i < Construidas().size() && aplicaciones < 0; ++i)
        if (Construidas()[i].contains(QLatin1String("MV_APLICACION WHERE TCo_Origen = 'NP'"))) aplicaciones = i;
    // Without this check a missing statement would go unseen, since -1 is also less than the
    // position of the load.
    EXPECT_GE(aplicaciones, 0);
    EXPECT_LT(aplicaciones, lecturas.first());
    EXPECT_EQ(Codigos(), QStringList({"ART0002", ""}));
}

TEST_F(Letra_, EnModificacionDeFacturasLaFacturaYaRemitidaSeRechaza) {
    Guardado(QStringLiteral("RM"), QStringLiteral("000100000200R"), false);
    LineaGuardada(QStringLiteral("RM"), QStringLiteral("000100000200R"), QStringLiteral("ART0003"));
    // Invoice FC 0001 00000031 B applies the delivery note, which gives the 000100000031B of the
    // message.
    Aplicacion(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000031"), QStringLiteral("B"),
               QStringLiteral("RM  000100000200R"));
    ventana->modo.mModificacionRemitos = true;
    Clave(QStringLiteral("RM"), QStringLiteral("0001"), QStringLiteral("00000200"));
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Letra(QStringLiteral("R")));
    EXPECT_EQ(guion->textos(), QStringList{"El Comprobante ya fue Facturado... 000100000031B"});
    // The stored document stays loaded.
    EXPECT_EQ(Codigos(), QStringList({"ART0003", ""}));
    // A free key in a modification mode does not exist.
    NuevoGuion();
    // Number 201 was never stored, so this key is free. Outside the modification modes a free key
    // is accepted as a new document; here it is refused.
    Clave(QStringLiteral("RM"), QStringLiteral("0001"), QStringLiteral("00000201"));
    guion->Responde(dlg::vbOK);
    EXPECT_FALSE(Letra(QStringLiteral("R")));
    EXPECT_EQ(guion->textos(), QStringList{"El Comprobante no existe!!!"});
}

TEST_F(Letra_, AlRevalidarUnaClaveGuardadaMientrasTantoTomaOtroNumero) {
    Guardado(QStringLiteral("FC"), QStringLiteral("000100000200A"), false);
    LineaGuardada(QStringLiteral("FC"), QStringLiteral("000100000200A"), QStringLiteral("ART0001"));
    // What is being revalidated stays in the grid.
    Grilla().SetRows(2);
    Grilla().SetTextMatrix(1, ColArt::Codigo, QStringLiteral("ART9999"));
    Estado().Revalidando = true;
    ASSERT_TRUE(Letra(QStringLiteral("A")));
    // Numbered again: the type's next free number.
    EXPECT_EQ(Numero(), "00000125");
    EXPECT_FALSE(Estado().modo.mModificacionPedidos);
    // No read of the stored lines may appear in the log: the key found in the table gives way to a
    // new number and its document is not loaded over the grid.
    EXPECT_TRUE(LecturasDeLineas(QStringLiteral("000100000200A")).isEmpty());
    EXPECT_EQ(Codigos(), QStringList({"ART9999"}));
}

TEST_F(Letra_, AnuladoSeInformaConSuUltimaAccionYLaClavePasa) {
    Guardado(QStringLiteral("FC"), QStringLiteral("000100000200A"), true);
    // The last letter is already A, so typing A is no change of letter and the key stays on the
    // stored 000100000200A.
    Estado().UltimaLetra = QStringLiteral("A");
    guion->Responde(dlg::vbOK);
    ASSERT_TRUE(Letra(QStringLiteral("A")));
    // With no audit row the message stops after "Previamente", its trailing blank included, and
    // the key is still accepted.
    EXPECT_EQ(guion->textos(), QStringList{"El Comprobante Fue Anulado Previamente "});
    EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al operador");

    // The audit rows of its own type and key: the latest tells who annulled it.
    const QString alta = QStringLiteral(
        "INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER) VALUES ");
    Ejecuta(alta + QStringLiteral("('FC', '000100000200A', 'A', '01/12/2026 10:00:00', 'ana', 'CAJA01', 'ana.w')"));
    Ejecuta(alta + QStringLiteral("('FC', '000100000200A', 'B', '02/12/2026 11:30:00', 'luis', 'CAJA02', 'luis.w')"));
    // Same key and a later time but another type: if the look-up went by key alone, this row would
    // be the latest and the message would name CAJA09.
    Ejecuta(alta + QStringLiteral("('OT', '000100000200A', 'B', '03/12/2026 09:00:00', 'otro', 'CAJA09', 'otro.w')"));
    NuevoGuion();
    guion->Responde(dlg::vbOK);
    ASSERT_TRUE(Letra(QStringLiteral("A")));
    EXPECT_EQ(guion->textos(), QStringList{"El Comprobante Fue Anulado Previamente en la Terminal CAJA02 Por el Usuario de "
                                           "Redluis (luis.w) el 02/12/2026 11:30:00"});
    EXPECT_EQ(Estado().UltimaLetra, "A");
    // Outside electronic mode the annulled document is only reported; its row stays.
    EXPECT_EQ(Guardados(QStringLiteral("000100000200A")), 1);
}

TEST_F(Letra_, ModoElectronicoOfreceAnularElGuardadoYAnulaElAnulado) {
    // Removing stored documents is the administrator's right.
    gUsuarioLogeado = QStringLiteral("DEMO");
    Estado().ModoFacturaElectronica = true;
    Guardado(QStringLiteral("FC"), QStringLiteral("000100000200A"), false);
    // A second key, 201, is stored annulled now and used in the last step, so the steps on 200 do
    // not touch it.
    Guardado(QStringLiteral("FC"), QStringLiteral("000100000201A"), true);
    AnulacionAprobada(QStringLiteral("FC"), QStringLiteral("000100000200A"));
    AnulacionAprobada(QStringLiteral("FC"), QStringLiteral("000100000201A"));
    const QString pregunta = QStringLiteral(
        "Atención, el comprobante FC 0001 00000200A ya se encuentra registrado,-Desea que el Sistema anule automaticamente "
        "el comprobante registrado para volver a cargarlo...?");
    // Typed as EFC although both rows are stored as FC; the question names the document as FC.
    Clave(QStringLiteral("EFC"), QStringLiteral("0001"), QStringLiteral("00000200"));
    guion->Responde(dlg::vbYes);
    ASSERT_TRUE(Letra(QStringLiteral("A")));
    EXPECT_EQ(guion->textos(), QStringList{pregunta});
    EXPECT_EQ(Guardados(QStringLiteral("000100000200A")), 0);
    EXPECT_FALSE(Estado().modo.mModificacionPedidos);

    // No: as without the electronic mode.
    Guardado(QStringLiteral("FC"), QStringLiteral("000100000200A"), false);
    NuevoGuion();
    guion->Responde(dlg::vbNo);
    // After No the key is accepted all the same, but as a modification of the stored document,
    // which keeps its row.
    ASSERT_TRUE(Letra(QStringLiteral("A")));
    EXPECT_TRUE(Estado().modo.mModificacionPedidos);
    EXPECT_EQ(Guardados(QStringLiteral("000100000200A")), 1);

    // An annulled one goes at once, without a question.
    NuevoGuion();
    Clave(QStringLiteral("EFC"), QStringLiteral("0001"), QStringLiteral("00000201"));
    // No reply is scripted here, because the annulled document must be removed without any dialog.
    ASSERT_TRUE(Letra(QStringLiteral("A")));
    EXPECT_TRUE(guion->textos().isEmpty());
    EXPECT_EQ(Guardados(QStringLiteral("000100000201A")), 0);
    gUsuarioLogeado.clear();
}

}  // namespace
