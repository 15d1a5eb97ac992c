// The numbering of a new document on the entry window's header: letter by type and VAT condition,
// point of sale and number from the numbering rows, the stored maximum or the tax authority,
// editability, the default warehouse, the modification modes and Reasignar.
#include <gtest/gtest.h>

#include "access/Sesion.h"
#include "entry/checks/Numeracion.h"
#include "entry/validation/EncabezadoDeVentana.h"
#include "access/Configuracion.h"
#include "common/EntornoWSFE.h"

namespace {

// The checks compare what AsignarNumeroComprobante leaves in the header's boxes. The key under
// test is spread over SUCURSAL, NUMERO and LETRA, so the helpers read the three as one value and
// their enabled state as one condition.
class Numeracion_ : public EncabezadoDeVentana {
protected:
    QString Clave() { return e->TextoCaja("SUCURSAL") + "|" + e->TextoCaja("NUMERO") + "|" + e->TextoCaja("LETRA"); }
    // Not the negation of Bloqueados: when only some of the three boxes are enabled both return
    // false, so a half-locked header fails whichever state a test expects.
    bool Editables() {
        return e->Caja("SUCURSAL")->Enabled() && e->Caja("NUMERO")->Enabled() && e->Caja("LETRA")->Enabled();
    }
    bool Bloqueados() {
        return !e->Caja("SUCURSAL")->Enabled() && !e->Caja("NUMERO")->Enabled() && !e->Caja("LETRA")->Enabled();
    }
    // A stored key has no separators: four digits of point of sale, eight of number, then the
    // letter. "999900000041X" is what Clave would show as 9999|00000041|X.
    void Guardado(const QString& tc, const QString& clave) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA) VALUES ('%1', '%2', 0, 0)")
                    .arg(tc, clave));
    }
};

TEST_F(Numeracion_, LetraPuntoDeVentaYNumeroPorTipoYCondicion) {
    struct Caso { const char* entrada; const char* condiva; const char* clave; bool editable; };
    // FC shows the letter following the VAT condition, A for 1 (blanks in front or not) and B for
    // 4. RM expects R under the same condition 4, so a type's own letter goes before the
    // customer's.
    const QList<Caso> casos = {
        {"FC", "   1", "0001|00000125|A", false},
        {"FC", "4", "0001|00000125|B", false},
        {"NC", "4", "0001|00000012|B", false},
        {"RM", "4", "0001|00000077|R", false},
        {"NP", "1", "0001|00000045|X", false},
        // The VAT letter, but only the X row of the type numbers it.
        {"PR", "1", "0001|00000030|X", true},
        {"RM-C", "1", "9999|00000001|X", false},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(Tipo(QString::fromLatin1(c.entrada)));
        e->FijaCaja("CONDICIONIVA", QString::fromLatin1(c.condiva));
        // All rows share one window, so the point of sale is emptied to make each expected one
        // come from the numbering and not from the row before.
        e->FijaCaja("SUCURSAL", QString());
        e->AsignarNumeroComprobante(false);
        EXPECT_EQ(Clave(), QString::fromLatin1(c.clave)) << c.entrada << " " << c.condiva;
        EXPECT_EQ(c.editable ? Editables() : Bloqueados(), true) << c.entrada;
    }
    EXPECT_TRUE(guion->textos().isEmpty());
}

TEST_F(Numeracion_, CondicionSieteTomaLaLetraE) {
    // The electronic point of sale is the desk's setting.
    Ajuste(QStringLiteral("PV_eFactura"), QStringLiteral("4"));
    ReiniciaConfiguracion();
    ASSERT_TRUE(Tipo(QStringLiteral("EFC")));
    // Typed after the type is chosen, because choosing a type already numbers the document and
    // could replace what was in the boxes.
    e->FijaCaja("SUCURSAL", QStringLiteral("0004"));
    e->FijaCaja("CONDICIONIVA", QStringLiteral("7"));
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(e->TextoCaja("LETRA"), "E");
    // Types with letters of their own keep them.
    ASSERT_TRUE(Tipo(QStringLiteral("RM")));
    // The header was last given condition 7, which has just produced E; R here shows that the
    // condition does not override a remito's letter.
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(e->TextoCaja("LETRA"), "R");
}

TEST_F(Numeracion_, TipoDeUnaSolaLetraLaImpone) {
    // Changed before the type is chosen, since that choice already reads the numbering. C is
    // neither the A nor the B that conditions 1 and 4 give, so it can only come from this row.
    Ejecuta(QStringLiteral("UPDATE V_TA_CPTE SET LETRAS = 'C' WHERE CODIGO = 'ND'"));
    ASSERT_TRUE(Tipo(QStringLiteral("ND")));
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(e->TextoCaja("LETRA"), "C");
}

TEST_F(Numeracion_, MostradorSigueAlMaximoGuardadoDe9999) {
    // RM-C counts the documents stored as RM, but only those of point of sale 9999: the highest
    // there is 41, so 42 follows. Taking the 900 of point of sale 0001 into account would give
    // 901.
    Guardado(QStringLiteral("RM"), QStringLiteral("999900000041X"));
    Guardado(QStringLiteral("RM"), QStringLiteral("999900000007R"));
    Guardado(QStringLiteral("RM"), QStringLiteral("000100000900R"));
    ASSERT_TRUE(Tipo(QStringLiteral("RM-C")));
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(Clave(), "9999|00000042|X");
}

TEST_F(Numeracion_, TipoSinFilaAvisaYBloquea) {
    // The desk offers tickets (a fiscal printer); the type's row goes after it was listed.
    ImpresoraFiscal(true);
    ventana->Modos().ArmaListaTipos();
    ASSERT_TRUE(Tipo(QStringLiteral("TK")));
    // The row can go only now: the list has to be rebuilt with the printer on to offer TK, and the
    // type has to be chosen from it, before the numbering finds nothing. The key then falls back
    // to number 1 with letter X.
    Ejecuta(QStringLiteral("DELETE FROM V_TA_CPTE WHERE CODIGO = 'TK'"));
    guion->Responde(dlg::vbOK);
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(Clave(), "0001|00000001|X");
    EXPECT_EQ(guion->textos().last(), "Error Grave, el comprobante seleccionado es inexistente");
    EXPECT_TRUE(Bloqueados());
}

TEST_F(Numeracion_, SinTipoNadaCambiaYEnModificacionSoloSeHabilita) {
    e->FijaCaja("SUCURSAL", "0003");
    e->FijaCaja("NUMERO", "00000009");
    e->FijaCaja("LETRA", "B");
    // One box is locked on purpose, so that finding it still locked afterwards proves that the
    // call returned without touching the editability either.
    e->Caja("NUMERO")->SetEnabled(false);
    // No entry chosen in the type list.
    ventana->Controles().CmbTC->blockSignals(true);
    ventana->Controles().CmbTC->setCurrentIndex(-1);
    ventana->Controles().CmbTC->blockSignals(false);
    ASSERT_EQ(ventana->FNTC(), "");
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(Clave(), "0003|00000009|B");
    EXPECT_FALSE(e->Caja("NUMERO")->Enabled());
    // Choosing the entry numbers the document: the key is typed again after it.
    ASSERT_TRUE(Tipo(QStringLiteral("FC")));
    e->FijaCaja("SUCURSAL", "0003");
    e->FijaCaja("NUMERO", "00000009");
    e->FijaCaja("LETRA", "B");
    e->FijaCaja("IDDEPOSITO", "");
    for (bool ModoComprobante::*modo : {&ModoComprobante::mModificacionRemitos, &ModoComprobante::mModificacionFacturas,
                                        &ModoComprobante::mModificacionPedidos,
                                        &ModoComprobante::mModificacionRecepcion}) {
        // Starting from a default ModoComprobante leaves just one flag set in each pass, so every
        // modification mode has to protect the key by itself.
        ventana->modo = ModoComprobante{};
        ventana->modo.*modo = true;
        e->Caja("NUMERO")->SetEnabled(false);
        // Even asked to reassign, the call keeps the key of a document under modification. It also
        // leaves the warehouse empty, which a new FC would have filled.
        e->AsignarNumeroComprobante(true);
        EXPECT_EQ(Clave(), "0003|00000009|B");
        EXPECT_TRUE(Editables());
        EXPECT_EQ(e->TextoCaja("IDDEPOSITO"), "");
    }
}

TEST_F(Numeracion_, ReasignarSaltaAlMaximoGuardadoMasUno) {
    ASSERT_TRUE(Tipo(QStringLiteral("FC")));
    e->AsignarNumeroComprobante(true);
    EXPECT_EQ(Clave(), "0001|00000125|A");
    // Taken meanwhile (and a higher one of another letter): the stored maximum + 1.
    Guardado(QStringLiteral("FC"), QStringLiteral("000100000125A"));
    // The number to follow is 130, although it belongs to letter B: 130 + 1 gives 131, where
    // looking at letter A alone would give 126. The new key still carries A.
    Guardado(QStringLiteral("FC"), QStringLiteral("000100000130B"));
    e->FijaCaja("SUCURSAL", QString());
    e->AsignarNumeroComprobante(true);
    EXPECT_EQ(Clave(), "0001|00000131|A");
}

TEST_F(Numeracion_, ElectronicoPideElUltimoAutorizadoYLoConservaPorLetra) {
    EntornoWSFE servicio;
    servicio.Configura([this](const QString& c, const QString& v) { Ajuste(c, v); });
    ReiniciaConfiguracion();
    // Counts just the requests for the last authorised number, so that other calls to the service
    // do not disturb the expected totals. Each comparison adds 1 or 0.
    const auto consultas = [&] {
        int n = 0;
        for (const auto& p : servicio.factura.peticiones) n += p.accion.endsWith("FECompUltimoAutorizado");
        return n;
    };
    // The electronic point of sale is the desk's setting.
    Ajuste(QStringLiteral("PV_eFactura"), QStringLiteral("4"));
    ReiniciaConfiguracion();
    // Without a VAT condition there is no letter to ask for, so the number stays at zeros and the
    // service must not be called.
    e->FijaCaja("CONDICIONIVA", QString());
    ASSERT_TRUE(Tipo(QStringLiteral("EFC")));
    e->FijaCaja("SUCURSAL", QStringLiteral("0004"));
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(e->TextoCaja("NUMERO"), "00000000");
    EXPECT_EQ(consultas(), 0);
    EXPECT_TRUE(Bloqueados());

    // The keys pair the service's voucher code with the point of sale: letter A reads "1/4" and
    // gets 41 + 1, letter B reads "6/4" and gets 7 + 1.
    servicio.factura.ultimos[QStringLiteral("1/4")] = 41;
    servicio.factura.ultimos[QStringLiteral("6/4")] = 7;
    e->FijaCaja("CONDICIONIVA", QStringLiteral("   1"));
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(Clave(), "0004|00000042|A");
    EXPECT_TRUE(Estado().Numeracion.NroAutorizado);
    // Reassigning does not ask again while the number held is an authorised one for the same
    // letter; the count stays at 1.
    e->AsignarNumeroComprobante(true);
    EXPECT_EQ(Clave(), "0004|00000042|A");
    EXPECT_EQ(consultas(), 1);
    // Another letter asks again.
    e->FijaCaja("CONDICIONIVA", QStringLiteral("4"));
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(Clave(), "0004|00000008|B");
    EXPECT_EQ(consultas(), 2);
    // A service without an answer leaves the number empty, never "0" + 1.
    servicio.factura.fallas = {ServidorSoapFalso::Falla::Corta};
    e->FijaCaja("CONDICIONIVA", QStringLiteral("   1"));
    e->FijaCaja("NUMERO", QStringLiteral("0"));
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(Clave(), "0004|00000000|A");
    EXPECT_FALSE(Estado().Numeracion.NroAutorizado);
    // Nothing authorised yet for the letter: the service says 0, the first number is 1.
    servicio.factura.fallas.clear();
    servicio.factura.ultimos.remove(QStringLiteral("1/4"));
    // The letter is the same as in the failed attempt, yet the service is asked again, because a
    // number that was not authorised is not kept.
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(Clave(), "0004|00000001|A");
    EXPECT_TRUE(Estado().Numeracion.NroAutorizado);
}

TEST_F(Numeracion_, DepositoVacioTomaElDelTipoOElDeLaConfiguracion) {
    ASSERT_TRUE(Tipo(QStringLiteral("FC")));
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(e->TextoCaja("IDDEPOSITO"), "1");
    Ejecuta(QStringLiteral("UPDATE V_TA_CPTE SET IDDEPOSITO = '   2' WHERE CODIGO = 'FC'"));
    e->FijaCaja("IDDEPOSITO", QString());
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(e->TextoCaja("IDDEPOSITO"), "2");
    // Blanks are not the same as empty here: the box is filled only when it has no characters at
    // all, so these two stay.
    e->FijaCaja("IDDEPOSITO", QStringLiteral("  "));
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(e->TextoCaja("IDDEPOSITO"), "  ");
    e->FijaCaja("IDDEPOSITO", QString());
    // While the document is being revalidated, an empty warehouse is left as it is and the default
    // is not put in.
    Estado().Revalidando = true;
    e->AsignarNumeroComprobante(false);
    EXPECT_EQ(e->TextoCaja("IDDEPOSITO"), "");
}

}  // namespace
