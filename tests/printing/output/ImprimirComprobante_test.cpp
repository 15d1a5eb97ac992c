// Printing a stored document: printer settings, the request of each type (report, selection,
// sort fields, formulas) and its output (destinations, copies, labels, printer check, family
// tickets, a single named form).
#include "platform/report/ImpresionReportes.h"
#include "printing/output/ArchivoReporte.h"
#include "printing/output/ImpresionBase.h"
#include "printing/output/ImpresoraComprobante.h"
#include "printing/output/ImprimirComprobante.h"

namespace prueba_salida {
namespace {

// The id joins the SUCURSAL, NUMERO and LETRA that the payment test stores separately: 0001,
// 00001234 and A. The last letter also has to match the forms (FC-A.rpt) and the printer rows
// written with 'A', so changing it here means changing those too.
const QString kIdImpreso = QStringLiteral("000100001234A");
// This text is the workstation key of a printer row and also the USUARIO value in the report
// selections. Some types are expected to carry it in upper case, 'CAJA01|VENDEDOR1', and those
// literals must change along with it.
const QString kPuesto = QStringLiteral("CAJA01|vendedor1");

// The arguments of one call, as the entry screen passes them unless a test changes them.
struct Llamada {
    QString tc = QStringLiteral("FC");
    QString id = kIdImpreso;
    QString reporte;
    // One empty entry, not an empty list: the tests treat the first element as the sort field and
    // expect the list to keep its length for most types.
    QStringList orden{QString()};
    QString seleccion;
    // An empty own formula still takes a place in the assigned list. With seven company formulas
    // before it, PieDePagina then falls at index 8.
    QStringList formulas{QString()};
    // With -1 the destination comes from the printer row of the document. The tests that need
    // exactly one request, whatever the row says, pass the window destination instead.
    short destino = -1;
    bool sinFiltro = false;
    QString fecha;
    QString formulario;
    bool esContable = false;
    bool unaCopia = false;
    // The call writes back into these members: the tests read seleccion, destino and esContable
    // after it. Use a new Llamada for each call, or the results of one become the arguments of the
    // next.
    void Imprime() {
        ImprimirComprobante(tc, id, QStringLiteral("0"), reporte, orden, seleccion, formulas, destino, sinFiltro, fecha, formulario,
                            esContable, unaCopia);
    }
};

// Shared fixture of the tests below. It starts each one with no closing option and gives two short
// views of the recorded requests, so that copies can be compared as plain lists.
class Imprimir_ : public ImpresionBase {
protected:
    void SetUp() override {
        ImpresionBase::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function only, so
        // without this check the fixture would go on to use a report object that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The option has to start empty: a later value of 30 then proves that the routine reached
        // its end, and an empty one that it left early.
        gReporte().OpcionReporte2 = QVariant();
    }
    // Labels of the requests: the form each prints and its fourth formula text.
    QStringList Formularios() {
        QStringList r;
        // Forms are compared by what Contenido gives for the path, which the tests expect to be
        // the bare form name, so the checks do not depend on the folder the routine resolved.
        for (const PedidoReporte& p : Pedidos()) r << Contenido(p.Reporte);
        return r;
    }
    QStringList Encabezados() {
        QStringList r;
        // value(3) gives an empty string when a request has fewer formulas, so a missing label
        // shows up as a failed comparison and not as an access out of range.
        for (const PedidoReporte& p : Pedidos()) r << p.Valores.value(3);
        return r;
    }
};

// Checks the lookup alone, without printing: which row wins, how its texts are trimmed and what
// each output argument holds when no row matches.
TEST_F(Imprimir_, ImpresoraDelComprobante) {
    struct Caso {
        const char* regla;
        // The rows are inserted by a function so that each case can fill the table after the loop
        // has emptied it; inserted while the list is built, they would all be deleted before the
        // first lookup.
        std::function<void()> filas;
        QString impresora;
        short copias;
        QString destino;
    };
    const std::vector<Caso> casos = {
        {"la fila del puesto antes que la general",
         [&] {
             // A row of another workstation goes in first. A lookup that ignored the workstation
             // and took the first row would return Otra with 9 copies.
             FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), QStringLiteral("PC9|otro"), QStringLiteral("Otra"), "9", QStringLiteral("Selectivo"));
             // The outer blanks must go from both texts: "  Laser|LPT1:  " comes back as
             // "Laser|LPT1:" and " Impresora " as "Impresora". The bar and the port stay in the
             // printer text at this stage.
             FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), kPuesto, QStringLiteral("  Laser|LPT1:  "), "3", QStringLiteral(" Impresora "));
             FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), std::nullopt, QStringLiteral("General"), "1", QStringLiteral("Pantalla"));
         },
         "Laser|LPT1:", 3, "Impresora"},
        {"solo la general",
         [&] { FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), std::nullopt, QStringLiteral("General"), "2", QStringLiteral("Pantalla")); },
         "General", 2, "Pantalla"},
        {"ninguna: el destino queda", [] {}, "", 0, "previo"},
        {"otra letra no cuenta",
         [&] { FilaImpresora(QStringLiteral("FC"), QStringLiteral("B"), std::nullopt, QStringLiteral("General"), "2", QStringLiteral("Pantalla")); },
         "", 0, "previo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regla);
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE"));
        c.filas();
        // The starting values differ from the results expected, so an argument left untouched is
        // noticed. Without a matching row the printer goes from x to empty and the copies from -1
        // to 0, while the destination must keep "previo".
        QString impresora = QStringLiteral("x"), destino = QStringLiteral("previo"), clave;
        short copias = -1;
        ObtieneImpresoraComprobante(QStringLiteral("FC"), QStringLiteral("A"), impresora, copias, destino, clave);
        EXPECT_EQ(impresora, c.impresora);
        EXPECT_EQ(copias, c.copias);
        EXPECT_EQ(destino, c.destino);
        // The key is returned in every case, even when the general row is used or no row is found.
        EXPECT_EQ(clave, kPuesto);
    }
    if (EnPostgres()) return;  // a number followed by words is a text only SQLite keeps in a number column
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE"));
    // The quotes belong to the value, so a text goes into the copies column. Its leading number is
    // what counts: '3 copias' gives 3.
    FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), std::nullopt, QString(), "'3 copias'", QStringLiteral("Pantalla"));
    QString impresora, destino, clave;
    short copias = 0;
    ObtieneImpresoraComprobante(QStringLiteral("FC"), QStringLiteral("A"), impresora, copias, destino, clave);
    EXPECT_EQ(copias, 3);
}

// The report, selection and sort fields of each type.
TEST_F(Imprimir_, TablaDeTipos) {
    TipoDe(QStringLiteral("FC"), QStringLiteral("VENTAS"));
    // Each form named in the table must exist beforehand, since a missing one brings up a message
    // and no request, and the last check of this test expects no messages.
    for (const char* f : {"FC-A.rpt", "OP-A.rpt", "ParteConsumoPE.rpt", "IR-OC.rpt", "COMANDA.rpt", "COMANDA_COCINA.rpt", "RP_MV_3ros.rpt",
                          "RP_Liq_Com.rpt", "OPG-A.rpt", "LiqOPG.rpt", "CB-A.rpt", "IBR-A.rpt", "AutOT.rpt", "RMC-A.rpt", "OT-A.rpt", "OT-A2.rpt"})
        Formulario(QString::fromLatin1(f));
    const QString usuario = QStringLiteral("{Aux_MV_CPte.USUARIO} = '") + kPuesto + QLatin1Char('\'');
    // The three conditions on id, complement and user that FC, OT and AutOt share. The type
    // condition is added in front by each case.
    const QString doc = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + kIdImpreso + QStringLiteral("' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0 AND ") + usuario;
    struct Caso {
        QString tc;
        QString reporte;
        // For FC a true value drops the id, complement and user conditions and leaves the type
        // alone. PEC, LQ and CB also pass true here and must still select by id.
        bool sinFiltro;
        QString formulario;  // the form printed
        QString seleccion;
        QString orden;
        QStringList subreportes;
    };
    // Each request carries three subreport names, so a type without subreports is expected to give
    // three empty strings and not an empty list.
    const QStringList ninguno{QString(), QString(), QString()};
    const std::vector<Caso> casos = {
        {"FC", "", false, "FC-A.rpt", QStringLiteral(" {V_MV_CPTE.TC} = 'FC' AND ") + doc, "", ninguno},
        {"FC", "", true, "FC-A.rpt", QStringLiteral(" {V_MV_CPTE.TC} = 'FC'"), "", ninguno},
        {"OT", "OT2", false, "OT-A2.rpt", QStringLiteral(" {V_MV_CPTE.TC} = 'OT' AND ") + doc, "", ninguno},
        {"OP", "", false, "OP-A.rpt", QStringLiteral(" {V_MV_CPTE.TC} = 'OP' AND {V_MV_CPTE.IDCOMPROBANTE} = '") + kIdImpreso + "' ",
         "+{V_Mv_CpteInsumos.Id}", {"opSub", "", ""}},
        {"PE", "", false, "ParteConsumoPE.rpt", "", "", ninguno},
        {"IR", "", false, "IR-OC.rpt", QStringLiteral(" {V_MV_STOCK.TC} = 'IR' AND {V_MV_STOCK.IDCOMPROBANTE} = '") + kIdImpreso + "' ", "",
         ninguno},
        {"PEC", "", true, "COMANDA.rpt", QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + kIdImpreso + "' AND {V_MV_CPTE.TC} = 'PE'", "",
         ninguno},
        {"PECO", "", false, "COMANDA_COCINA.rpt", QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + kIdImpreso + "' AND {V_MV_CPTE.TC} = 'PE'",
         "", ninguno},
        {"T3", "", false, "RP_MV_3ros.rpt",
         QStringLiteral("({v_mv_cpte.tc} = 'OT') and ({V_MV_CPTE.IDCOMPROBANTE} = '") + kIdImpreso + "' )", "", ninguno},
        {"LQ", "", true, "RP_Liq_Com.rpt", QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + kIdImpreso + "' AND {V_MV_CPTE.TC} = 'OT'", "",
         ninguno},
        {"OPG", "", false, "OPG-A.rpt",
         QStringLiteral("{V_MV_CPTE.TC} = 'OPG' AND  {V_MV_CPTE.IDCOMPROBANTE} = '") + kIdImpreso +
             "' and {AUX_MV_CPTE.USUARIO} = 'CAJA01|VENDEDOR1'",
         "", ninguno},
        {"PG", "", false, "LiqOPG.rpt",
         QStringLiteral("{AUX_MV_CPTE.TC} = 'PG' AND {AUX_MV_CPTE.USUARIO} = 'CAJA01|VENDEDOR1' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '") +
             kIdImpreso + "' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0",
         "", ninguno},
        {"CB", "", true, "CB-A.rpt",
         QStringLiteral(" {AUX_MV_CPTE.TC} = 'CB' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '") + kIdImpreso +
             "' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND  {AUX_MV_CPTE.USUARIO} = 'CAJA01|VENDEDOR1'",
         "", ninguno},
        // A withholding certificate prints from its payment rows, like a receipt.
        {"IBR", "", false, "IBR-A.rpt",
         QStringLiteral(" {AUX_MV_CPTE.TC} = 'IBR' AND  {AUX_MV_CPTE.IDCOMPROBANTE} = '") + kIdImpreso +
             "' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0 AND  {AUX_MV_CPTE.USUARIO} = 'CAJA01|VENDEDOR1'",
         "", ninguno},
        {"AutOt", "", false, "AutOT.rpt", QStringLiteral(" {V_MV_CPTE.TC} = 'OT' AND ") + doc, "+{Aux_Mv_Cpte.ID}", ninguno},
        {"RMC", "", false, "RMC-A.rpt", QStringLiteral("{C_MV_CPTE.IDCOMPROBANTE} = '") + kIdImpreso + "' AND {C_MV_CPTE.TC} = 'RMC'", "",
         {"RP_CPTESER", "", "RP_CpteObs"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.tc + QLatin1Char(' ') + c.reporte).toStdString());
        // The registry keeps the requests of earlier calls. Without clearing it the second case
        // would find two and stop at the size check.
        reportes->Registro().Pedidos.clear();
        Llamada l;
        l.tc = c.tc;
        l.reporte = c.reporte;
        l.sinFiltro = c.sinFiltro;
        // Two sort fields tell replacing from clearing: OP and AutOt put their own field in the
        // first place and keep the length of two, while CB and IBR reduce the list to one empty
        // entry.
        l.orden = {QStringLiteral("previo"), QStringLiteral("segundo")};
        // The window destination given here keeps printer rows and copies out of the test, so each
        // type gives one request.
        l.destino = static_cast<short>(gReporte().DestinoVentana());
        l.Imprime();
        ASSERT_EQ(Pedidos().size(), 1);
        const PedidoReporte& p = Pedidos()[0];
        EXPECT_EQ(Contenido(p.Reporte), c.formulario);
        EXPECT_EQ(p.Seleccion, c.seleccion);
        // The selection is also handed back to the caller, replacing the empty text that was
        // passed.
        EXPECT_EQ(l.seleccion, c.seleccion);
        // Types without a sort field of their own keep the caller's "previo", except PE, IR, CB
        // and IBR, which must blank it. For PE and IR the list still has two entries.
        const QString orden = c.orden.isEmpty() && !QStringList{"PE", "IR", "CB", "IBR"}.contains(c.tc) ? QStringLiteral("previo") : c.orden;
        EXPECT_EQ(p.Formulas.value(0), orden);
        EXPECT_EQ(p.Formulas.size(), c.tc == "CB" || c.tc == "IBR" ? 1 : 2);
        EXPECT_EQ(p.Subreportes, c.subreportes);
        // The request must hold the connection string as CadenaSinClave returns it, not
        // gCadenaODBC itself.
        EXPECT_EQ(p.CadenaConexion, CadenaSinClave(gCadenaODBC));
    }
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(QLatin1Char('|')).toStdString();
}

// Follows the order of the formulas assigned for three kinds of type: FC gets the company data,
// the caller's formulas and the page foot; IR gets the caller's formulas alone; STK gets none of
// them.
TEST_F(Imprimir_, ListaDeFormulas) {
    TipoDe(QStringLiteral("STK"), QStringLiteral("STOCK"));
    Formulario(QStringLiteral("FC-A.rpt"));
    Formulario(QStringLiteral("IR-OC.rpt"));
    Formulario(QStringLiteral("STK5.rpt"));
    Ajuste(QStringLiteral("NOMBREEMPRESA"), QStringLiteral("DEMO S.A."));
    // The settings have blanks around them on purpose. The address trims its parts, so " Mitre "
    // and "Rosario " become "Mitre 100 (2000) Rosario - Santa Fe", while the Localidad formula
    // keeps the blank at the end of "Rosario ".
    Ajuste(QStringLiteral("CALLE"), QStringLiteral(" Mitre "));
    Ajuste(QStringLiteral("NUMERO"), QStringLiteral("100"));
    Ajuste(QStringLiteral("CPOSTAL"), QStringLiteral("2000"));
    Ajuste(QStringLiteral("LOCALIDAD"), QStringLiteral("Rosario "));
    Ajuste(QStringLiteral("PROVINCIA"), QStringLiteral("Santa Fe"));
    Ajuste(QStringLiteral("TELEFONO"), QStringLiteral(" 4400000 "));
    // Runs one print with the given own formulas and returns a copy of what was assigned. The list
    // is cleared first because the positions checked below count from the start of a single call.
    const auto formulas = [&](const QString& tc, const QStringList& propias) {
        reportes->Registro().FormulasAsignadas.clear();
        Llamada l;
        l.tc = tc;
        l.formulas = propias;
        l.destino = static_cast<short>(gReporte().DestinoVentana());
        l.Imprime();
        return reportes->Registro().FormulasAsignadas;
    };
    // Two own formulas, the second empty, give 11 entries: 7 of the company, these 2, PieDePagina
    // and a closing empty one.
    const QStringList fc = formulas(QStringLiteral("FC"), {QStringLiteral("Propia = '1'"), QString()});
    ASSERT_EQ(fc.size(), 11) << fc.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fc[0].startsWith(QStringLiteral("NombreEmpresa = '")));
    EXPECT_EQ(fc[1], "Direccion = 'Mitre 100 (2000) Rosario - Santa Fe Tel:4400000'");
    EXPECT_EQ(fc[2], "Localidad= 'Rosario '");
    EXPECT_EQ(fc[3], "CodigoPostal= '2000'");
    EXPECT_EQ(fc[4], "Telefono= 'Telefono:4400000'");
    EXPECT_TRUE(fc[5].startsWith(QStringLiteral("Condicion IVA= 'IVA:")));
    EXPECT_TRUE(fc[6].startsWith(QStringLiteral("CUIT= 'CUIT:")));
    EXPECT_EQ(fc.mid(7, 2), (QStringList{"Propia = '1'", ""}));
    // An invoice without payment means and without legend: seven blanks.
    EXPECT_EQ(fc[9], "PieDePagina = '       '");
    EXPECT_EQ(fc[10], "");
    // The list for IR has no company data and no page foot, but the closing empty entry is still
    // there.
    EXPECT_EQ(formulas(QStringLiteral("IR"), {QStringLiteral("Propia = '1'")}), (QStringList{"Propia = '1'", ""}));
    // For STK, which this test declares as STOCK, the caller's formula is not assigned at all and
    // the closing empty entry stands alone.
    EXPECT_EQ(formulas(QStringLiteral("STK"), {QStringLiteral("Propia = '1'")}), QStringList{""});
    // A legend with nothing paid: no prefix, the legend bare.
    Ajuste(QStringLiteral("LEYENDACOMPROBANTES"), QStringLiteral(" Gracias "));
    // One own formula moves the page foot to index 8. The legend is trimmed and follows the same
    // seven blanks.
    EXPECT_EQ(formulas(QStringLiteral("FC"), {QString()}).value(8), "PieDePagina = '       Gracias'");
}

// Takes the destination word of the printer row through the whole routine: whether a report is
// requested, which destination it gets and what is written back to the caller and to the report
// object.
TEST_F(Imprimir_, DestinoSegunLaPalabra) {
    Formulario(QStringLiteral("FC-A.rpt"));
    ImpresionReportes& r = gReporte();
    struct Caso {
        QString palabra;
        int pedidos;
        int destino;
    };
    const std::vector<Caso> casos = {
        {"Pantalla", 1, r.DestinoVentana()},     {"Ninguno", 1, r.DestinoVentana()},
        {"Impresora", 1, r.DestinoImpresora()},  {"E-M@ail", 1, r.DestinoCorreo()},
        // No word: the report window, never a printer without a name.
        {"", 1, r.DestinoVentana()},
        // Words that print no report leave the destination of none configured: the report window.
        {"Selectivo", 0, r.DestinoVentana()},     {"Controlador Fiscal:", 0, r.DestinoVentana()},
        {"x Comandera y", 0, r.DestinoVentana()}, {"comandera :COCINA", 0, r.DestinoVentana()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palabra.toStdString());
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE"));
        // The printer PDF passes the printer check without a question, unlike the Laser of the
        // missing printer test, so the words can be tried without answering any dialog.
        FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), std::nullopt, QStringLiteral("PDF"), "1", c.palabra);
        reportes->Registro().Pedidos.clear();
        r.OpcionReporte2 = QVariant();
        // The messages of all cases add up in one script, so the count before the call marks where
        // those of this case begin.
        const qsizetype vistos = Textos().size();
        Llamada l;
        l.Imprime();
        EXPECT_EQ(Pedidos().size(), c.pedidos) << Textos().join(QLatin1Char('|')).toStdString();
        // A kitchen word goes to the ticket printer, which this workstation has none of.
        const QStringList nuevos = Textos().mid(vistos);
        // The word is found anywhere in the text and in any case: both "x Comandera y" and
        // "comandera :COCINA" must reach the ticket printer branch.
        if (c.palabra.contains(QLatin1String("comandera"), Qt::CaseInsensitive))
            EXPECT_EQ(nuevos, QStringList{QStringLiteral("No se ha configurado una comandera en este equipo, verifiquelo y "
                                                         "vuelva a intentarlo!!!")});
        else
            EXPECT_TRUE(nuevos.isEmpty()) << nuevos.join(QLatin1Char('|')).toStdString();
        // The caller's -1 is replaced by the destination resolved, even for the words that request
        // no report.
        EXPECT_EQ(l.destino, c.destino);
        EXPECT_EQ(r.DestinoSalida, c.destino);
        if (c.pedidos) EXPECT_EQ(Pedidos()[0].Destino, c.destino);
        // The closing option is set at the end of these calls too, printed or not; it does not
        // prove that something was printed.
        EXPECT_EQ(r.OpcionReporte2, QVariant(30));
    }
    // A destination from the caller is used as it comes.
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE"));
    // The row says Pantalla while the call below asks for a file, so the result shows which of the
    // two wins.
    FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), std::nullopt, QStringLiteral("PDF"), "1", QStringLiteral("Pantalla"));
    reportes->Registro().Pedidos.clear();
    Llamada l;
    l.destino = static_cast<short>(r.DestinoArchivo());
    l.Imprime();
    ASSERT_EQ(Pedidos().size(), 1);
    EXPECT_EQ(Pedidos()[0].Destino, r.DestinoArchivo());
    // The deferred-printing program prints a fiscal controller's documents through their report.
    Ejecuta(QStringLiteral("UPDATE TA_CONFIG_IMP_CPTE SET DESTINODEFAULT = 'Controlador Fiscal:'"));
    // The program name is shared state, and with it the same word that gave no request above must
    // now give one.
    identidad::FijaNombreArchivoPrograma(QString::fromLatin1(kProgramaImpresionDiferida));
    reportes->Registro().Pedidos.clear();
    const qsizetype vistos = Textos().size();
    Llamada diferida;
    diferida.Imprime();
    // The name is put back before the checks, so that a failed one cannot leave the other tests
    // running under the deferred-printing name.
    identidad::FijaNombreArchivoPrograma(QString());
    EXPECT_EQ(Pedidos().size(), 1);
    EXPECT_EQ(Textos().size(), vistos) << Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(Imprimir_, CopiasArchivosYLeyendas) {
    for (const char* f : {"c1.rpt", "c2.rpt", "c3.rpt", "c4.rpt"}) Formulario(QString::fromLatin1(f));
    // Each copy has its own form. Copies beyond the fourth repeat the last one: with 5 copies,
    // c4.rpt is requested twice.
    FilaReporte(QStringLiteral("FC-A"), QStringLiteral("c1.rpt"), QStringLiteral("c2.rpt"), QStringLiteral("c3.rpt"), QStringLiteral("c4.rpt"));
    FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), std::nullopt, QStringLiteral("PDF|LPT9:"), "5", QStringLiteral("Impresora"));
    Llamada l;
    l.Imprime();
    EXPECT_EQ(Formularios(), (QStringList{"c1.rpt", "c2.rpt", "c3.rpt", "c4.rpt", "c4.rpt"}));
    // There are three labels, and the copies after the third keep TRIPLICADO.
    EXPECT_EQ(Encabezados(), (QStringList{"Encabezado = 'ORIGINAL'", "Encabezado = 'DUPLICADO'", "Encabezado = 'TRIPLICADO'",
                                          "Encabezado = 'TRIPLICADO'", "Encabezado = 'TRIPLICADO'"}));
    for (const PedidoReporte& p : Pedidos()) {
        // The configured "PDF|LPT9:" is split at the bar into the name of the printer and its
        // port.
        EXPECT_EQ(p.Impresora, "PDF");
        EXPECT_EQ(p.Puerto, "LPT9:");
    }
    // One copy only when the caller asks for it.
    reportes->Registro().Pedidos.clear();
    Llamada una;
    // This flag wins over the 5 copies of the row, and the copy left is the first one, with the
    // first form.
    una.unaCopia = true;
    una.Imprime();
    EXPECT_EQ(Formularios(), QStringList{"c1.rpt"});
    // A missing copy form skips that copy only.
    reportes->Registro().Pedidos.clear();
    Ejecuta(QStringLiteral("UPDATE TA_CONFIG_IMP_CPTE SET CANTCOPIAS = 3"));
    // The second form gone, and the key's default form that replaces it missing too.
    ASSERT_TRUE(QFile::remove(programa + QStringLiteral("/c2.rpt")));
    // A new script drops the earlier messages, so the last text checked below belongs to this
    // call.
    NuevoGuion();
    Llamada tres;
    tres.Imprime();
    EXPECT_EQ(Formularios(), (QStringList{"c1.rpt", "c3.rpt"}));
    // The label follows the number of the copy, not the count already printed: with the second one
    // skipped, the third is still TRIPLICADO.
    EXPECT_EQ(Encabezados(), (QStringList{"Encabezado = 'ORIGINAL'", "Encabezado = 'TRIPLICADO'"}));
    ASSERT_FALSE(Textos().isEmpty());
    EXPECT_TRUE(Textos().last().startsWith(QStringLiteral("No se encuentra el Formulario "))) << Textos().last().toStdString();
}

// On the screen the 4 configured copies are not shown one by one: a copy opens a window when its
// form is set and differs from the one shown before it.
TEST_F(Imprimir_, PantallaMuestraCadaArchivoUnaVez) {
    for (const char* f : {"a.rpt", "b.rpt"}) Formulario(QString::fromLatin1(f));
    FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), std::nullopt, QString(), "4", QStringLiteral("Pantalla"));
    struct Caso {
        std::optional<QString> a2, a3, a4;
        QStringList vistos;
    };
    // Only neighbouring repeats are dropped. In the last case a, b, a gives three windows, because
    // a.rpt comes back after a different form; in the second, the empty slots around b.rpt add
    // nothing.
    const std::vector<Caso> casos = {
        {std::nullopt, std::nullopt, std::nullopt, {"a.rpt"}},
        {std::nullopt, QStringLiteral("b.rpt"), std::nullopt, {"a.rpt", "b.rpt"}},
        {QStringLiteral("b.rpt"), QStringLiteral("a.rpt"), std::nullopt, {"a.rpt", "b.rpt", "a.rpt"}},
    };
    for (const Caso& c : casos) {
        Ejecuta(QStringLiteral("DELETE FROM TA_REPORTES"));
        FilaReporte(QStringLiteral("FC-A"), QStringLiteral("a.rpt"), c.a2, c.a3, c.a4);
        reportes->Registro().Pedidos.clear();
        Llamada l;
        l.Imprime();
        EXPECT_EQ(Formularios(), c.vistos);
    }
}

// Checks the question asked when the configured printer is not installed, each way of answering
// it, and the match with a printer installed under a redirected name.
TEST_F(Imprimir_, ImpresoraFaltante) {
    Formulario(QStringLiteral("FC-A.rpt"));
    FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), std::nullopt, QStringLiteral("Laser|LPT1:"), "2", QStringLiteral("Impresora"));
    // The message names the printer without its port: "Laser|LPT1:" appears as Laser.
    const QString aviso = QStringLiteral(
        "La impresora configurada para este comprobante no esta disponible:\nLaser\n\nDebe reconfigurarse desde Utilidades > "
        "Configuracion de impresion de comprobantes (lo debe hacer un administrador).\n\nSi = Reintentar\nNo = Ver el comprobante en "
        "pantalla\nCancelar = No imprimir");
    ImpresionReportes& r = gReporte();
    struct Caso {
        const char* regla;
        // The answers are given in order, one for each time the question appears. Since Yes tries
        // again with the printer still absent, it needs a second answer.
        QList<int> respuestas;
        int avisos;
        QList<int> destinos;
        // Cancel leaves the option empty, while going to the screen ends in the normal way with
        // 30.
        QVariant opcion;
    };
    const std::vector<Caso> casos = {
        // On the screen the second copy of the same form is not shown again.
        {"Si y luego No: a pantalla", {dlg::vbYes, dlg::vbNo}, 2, {r.DestinoVentana()}, QVariant(30)},
        {"Cancelar: nada", {dlg::vbCancel}, 1, {}, QVariant()},
        {"Si y luego Cancelar", {dlg::vbYes, dlg::vbCancel}, 2, {}, QVariant()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regla);
        NuevoGuion();
        for (int respuesta : c.respuestas) guion->Responde(respuesta);
        reportes->Registro().Pedidos.clear();
        r.OpcionReporte2 = QVariant();
        Llamada l;
        l.Imprime();
        // Builds a list with the same message repeated: two notices for the cases that answer
        // twice, one for a plain Cancel.
        EXPECT_EQ(Textos(), QStringList(c.avisos, aviso));
        EXPECT_EQ(guion->mostrados().value(0).titulo, "No se pudo imprimir el comprobante");
        EXPECT_EQ(guion->mostrados().value(0).botones, dlg::vbYesNoCancel | dlg::vbExclamation);
        QList<int> destinos;
        for (const PedidoReporte& p : Pedidos()) destinos << p.Destino;
        EXPECT_EQ(destinos, c.destinos);
        EXPECT_EQ(r.OpcionReporte2, c.opcion);
        EXPECT_EQ(guion->faltantes(), 0);
    }
    // Installed under a redirected name: that name and its port.
    FijaImpresorasParaImprimir(QList<ImpresoraInstalada>{{QStringLiteral("Laser (redirigido 2)"), QStringLiteral("TS002")}});
    NuevoGuion();
    reportes->Registro().Pedidos.clear();
    Llamada l;
    l.Imprime();
    ASSERT_EQ(Pedidos().size(), 2);
    // The second copy is checked because the redirected name and port must hold for every copy.
    // The port TS002 takes the place of the configured LPT1:.
    EXPECT_EQ(Pedidos()[1].Impresora, "Laser (redirigido 2)");
    EXPECT_EQ(Pedidos()[1].Puerto, "TS002");
    EXPECT_TRUE(Textos().isEmpty());
}

// Each copy of the order is followed by a ticket that lists just the articles of the families
// named in a setting, sent to the printer of that setting.
TEST_F(Imprimir_, TicketsDeFamiliaDeUnPedido) {
    const QString id = QStringLiteral("000100000456X");
    Formulario(QStringLiteral("NP-X.rpt"));
    FilaImpresora(QStringLiteral("NP"), QStringLiteral("X"), std::nullopt, QString(), "3", QStringLiteral("Impresora"));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, UNEGOCIO) VALUES ('NP', %1, 0, '   1')").arg(T(id)));
    // The families are stored padded with blanks, while the setting names them as 12 and 15, so
    // the comparison must not depend on the padding. ART3, of family 20, must stay out of the
    // ticket.
    const char* articulos[][2] = {{"ART1", "  12"}, {"ART2", "  15"}, {"ART3", "  20"}};
    for (const auto& a : articulos) {
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDRUBRO) VALUES (%1, %1, %2)")
                    .arg(T(QString::fromLatin1(a[0])), T(QString::fromLatin1(a[1]))));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO) VALUES ('NP', %1, 0, %2)")
                    .arg(T(id), T(QString::fromLatin1(a[0]))));
    }
    // The families go before the bar, separated by commas, with loose blanks allowed. " 12, 15 |
    // 1" picks ART1 and ART2.
    Ajuste(QStringLiteral("NPS_IMPRESION_COCINA"), QStringLiteral("PDF|USB1"), QStringLiteral(" 12, 15 | 1"));
    // This setting and the next two must give no ticket: a blank list, a list without the bar, and
    // a family that no line of the order has. Any of them printing would raise the count above 6.
    Ajuste(QStringLiteral("NPS_IMPRESION_VACIO"), QStringLiteral("PDF"), QStringLiteral("  "));
    Ajuste(QStringLiteral("NPS_IMPRESION_SINBARRA"), QStringLiteral("PDF"), QStringLiteral("12"));
    Ajuste(QStringLiteral("NPS_IMPRESION_OTRA"), QStringLiteral("PDF"), QStringLiteral("99|"));
    Llamada l;
    l.tc = QStringLiteral("NP");
    l.id = id;
    l.Imprime();
    ASSERT_EQ(Pedidos().size(), 6);
    // The ticket's selection is built by wrapping that of the document in parentheses and adding
    // the articles, so the first request serves as the base for the comparison.
    const QString documento = Pedidos()[0].Seleccion;
    // The lines come in no set order.
    const QString art1 = QStringLiteral(" {AUX_MV_CPTE.IDARTICULO}='ART1' "), art2 = QStringLiteral(" {AUX_MV_CPTE.IDARTICULO}='ART2' ");
    const QStringList tickets{QStringLiteral("(") + documento + QStringLiteral(") AND (") + art1 + QStringLiteral(" OR ") + art2 + ")",
                              QStringLiteral("(") + documento + QStringLiteral(") AND (") + art2 + QStringLiteral(" OR ") + art1 + ")"};
    const QStringList etiquetas{"ORIGINAL", "DUPLICADO", "TRIPLICADO"};
    for (int i = 0; i < 3; ++i) {
        // Copies and tickets alternate: requests 0, 2 and 4 are the document and 1, 3 and 5 its
        // tickets, each with the label of its copy.
        const PedidoReporte& copia = Pedidos()[2 * i];
        const PedidoReporte& ticket = Pedidos()[2 * i + 1];
        EXPECT_EQ(copia.Seleccion, documento);
        EXPECT_TRUE(tickets.contains(ticket.Seleccion)) << ticket.Seleccion.toStdString();
        EXPECT_EQ(ticket.Valores.value(3), QStringLiteral("Encabezado = '%1'").arg(etiquetas[i]));
        EXPECT_EQ(ticket.Puerto, "USB1");
        // The ticket sets port USB1, and the next copy of the document must not inherit it.
        EXPECT_EQ(copia.Puerto, "");
    }
}

TEST_F(Imprimir_, UnSoloFormulario) {
    Formulario(QStringLiteral("FC-A.rpt"));
    const QString propio = Formulario(QStringLiteral("Propio.rpt"));
    FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), std::nullopt, QString(), "3", QStringLiteral("Impresora"));
    Llamada l;
    // A form named by the caller is printed once, although the row asks for 3 copies.
    l.formulario = propio;
    l.Imprime();
    ASSERT_EQ(Pedidos().size(), 1);
    EXPECT_EQ(Pedidos()[0].Reporte, propio);
    // The request goes out with its five formula texts empty, so a single named form carries no
    // copy label.
    EXPECT_EQ(Pedidos()[0].Valores, QStringList(5, QString()));
    // "Todos" prints every copy.
    reportes->Registro().Pedidos.clear();
    Llamada todos;
    // Lower case on purpose: the word is recognised in any case and is not taken for the name of a
    // form.
    todos.formulario = QStringLiteral("todos");
    todos.Imprime();
    EXPECT_EQ(Pedidos().size(), 3);
    // A missing named form prints nothing, after its message.
    reportes->Registro().Pedidos.clear();
    Llamada falta;
    falta.formulario = programa + QStringLiteral("/NoEsta.rpt");
    falta.Imprime();
    EXPECT_TRUE(Pedidos().isEmpty());
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("No se encuentra el Formulario ") + falta.formulario});
    EXPECT_EQ(guion->mostrados().value(0).titulo, "Atencion");
}

// An electronic document takes its number of copies from the setting copias_efactura and not from
// the printer row, which says 5 here to show the difference.
TEST_F(Imprimir_, DocumentoElectronico) {
    Formulario(QStringLiteral("FC-A.rpt"));
    Electronico(QStringLiteral("FC"), kIdImpreso, QStringLiteral("20261214"));
    FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), std::nullopt, QString(), "5", QStringLiteral("Impresora"));
    struct Caso {
        const char* copias;
        bool unaCopia;
        int pedidos;
    };
    // An empty or zero setting still prints one copy; 2 prints two; and the caller's request for a
    // single copy wins over a setting of 3.
    for (const Caso& c : {Caso{"", false, 1}, Caso{"0", false, 1}, Caso{"2", false, 2}, Caso{"3", true, 1}}) {
        SCOPED_TRACE(c.copias);
        Ajuste(QStringLiteral("copias_efactura"), QString::fromLatin1(c.copias));
        reportes->Registro().Pedidos.clear();
        Llamada l;
        l.unaCopia = c.unaCopia;
        l.Imprime();
        ASSERT_EQ(Pedidos().size(), c.pedidos);
        const QStringList& v = Pedidos()[0].Valores;
        EXPECT_TRUE(v.value(0).startsWith(QStringLiteral("NombreEmpresa='")));
        EXPECT_TRUE(v.value(1).startsWith(QStringLiteral("Localidad='Ingresos Brutos: ")));
        EXPECT_TRUE(v.value(2).startsWith(QStringLiteral("Direccion='Inicio de Actividades: ")));
        EXPECT_TRUE(v.value(3).startsWith(QStringLiteral("Encabezado='")));
        // Here the copy label travels in CodigoPostal, the fifth formula, with a blank after the
        // closing quote. Encabezado holds other data, so Encabezados() would not give the labels
        // of these documents.
        EXPECT_EQ(v.value(4), "CodigoPostal='ORIGINAL' ");
    }
}

TEST_F(Imprimir_, TiposContablesImprimenAsientos) {
    // The form exists, so the empty request list below cannot be put down to a missing file.
    Formulario(QStringLiteral("RN-A.rpt"));
    TipoDe(QStringLiteral("AJ"), QStringLiteral("CONTABLE"));
    // RN and NCPE are taken as accounting types with no type row added in this test, while AJ is
    // declared CONTABLE just above.
    for (const char* tc : {"RN", "NCPE", "AJ"}) {
        SCOPED_TRACE(tc);
        Llamada l;
        l.tc = QString::fromLatin1(tc);
        l.Imprime();
        // The flag goes in as false and comes back true, which tells the caller that the document
        // took the accounting path, without report or formulas.
        EXPECT_TRUE(l.esContable);
        EXPECT_TRUE(Pedidos().isEmpty());
        EXPECT_TRUE(reportes->Registro().FormulasAsignadas.isEmpty());
    }
}

}  // namespace
}  // namespace prueba_salida

namespace prueba_salida {
namespace {

// Follows the invoice to the receipt applied to it and adds up the page foot from the receipt's
// entries: name of the account and amount, then the legend.
TEST_F(Imprimir_, PieDePaginaConLoPagado) {
    Formulario(QStringLiteral("FC-A.rpt"));
    Ajuste(QStringLiteral("LEYENDACOMPROBANTES"), QStringLiteral("Gracias"));
    const char* cuentas[][3] = {{"1.1.01", "Caja", "EF"}, {"1.1.05", "Visa", "TJ"}};
    for (const auto& c : cuentas)
        Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES (%1, %2, %3)")
                    .arg(T(QString::fromLatin1(c[0])), T(QString::fromLatin1(c[1])), T(QString::fromLatin1(c[2]))));
    // The origin columns are the parts of kIdImpreso, and this row is what links the invoice to
    // receipt CBCT 0002 00000045 X. The entries below must use that same key.
    Ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN) "
                           "VALUES ('CBCT', '0002', '00000045', 'X', '0001', '00001234', 'A')"));
    // The amounts are written with a point for the database and appear with a decimal comma: 100.5
    // becomes "Caja 100,5" and 50 becomes "Visa 50".
    const char* lineas[][3] = {{"1.1.01", "100.5", "D"}, {"1.1.05", "50", "D"}};
    int secuencia = 0;
    for (const auto& l : lineas)
        Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], SECUENCIA, "
                               "[DEBE-HABER], IMPORTE) VALUES ('CBCT', '0002', '00000045', 'X', %1, 1, 1, %2, %3, %4)")
                    .arg(T(QString::fromLatin1(l[0])))
                    .arg(++secuencia)
                    .arg(T(QString::fromLatin1(l[2])), QString::fromLatin1(l[1])));
    Llamada l;
    l.destino = static_cast<short>(gReporte().DestinoVentana());
    l.Imprime();
    const QStringList formulas = reportes->Registro().FormulasAsignadas;
    ASSERT_GE(formulas.size(), 2);
    // The page foot is the entry before the closing empty one. With a payment, 26 blanks and an
    // arrow separate it from the legend, which goes in parentheses.
    EXPECT_EQ(formulas[formulas.size() - 2],
              QStringLiteral("PieDePagina = 'Su pago: Caja 100,5 Visa 50") + QString(4 + 22, QLatin1Char(' ')) + QStringLiteral("-> (Gracias)'"));
}

// A report call that fails goes to the common error box: Ignore goes on with the next copy,
// Abort leaves the routine without its closing option.
class ReporteQueFalla : public ImpresionReportesRegistro {
public:
    void ImprimeReporte(const QString& Reporte, const QStringList& OrdenCampos, const QString& Seleccion,
                        const QString& CadenaConexion, const QString& Formula1, const QString& Formula2, const QString& Formula3,
                        const QString& Formula4, const QString& Formula5, const QString& Subreporte1, const QString& Subreporte2,
                        const QString& Subreporte3) override {
        // The count goes up before the throw, so a retry is already the second call and goes
        // through. The failed call never reaches the registry and leaves no request.
        if (++llamadas == 1) throw std::runtime_error("impresora apagada");
        ImpresionReportesRegistro::ImprimeReporte(Reporte, OrdenCampos, Seleccion, CadenaConexion, Formula1, Formula2, Formula3,
                                                  Formula4, Formula5, Subreporte1, Subreporte2, Subreporte3);
    }
    int llamadas = 0;
};

TEST_F(Imprimir_, ErrorDelReporteVaAlCuadroComun) {
    Formulario(QStringLiteral("FC-A.rpt"));
    FilaImpresora(QStringLiteral("FC"), QStringLiteral("A"), std::nullopt, QString(), "3", QStringLiteral("Impresora"));
    struct Caso {
        int respuesta;
        int impresas;
        QVariant opcion;
    };
    // With 3 copies and the first call failing, Ignore loses that copy and prints 2, Retry repeats
    // it and prints 3, and Abort prints none and leaves the option empty.
    for (const Caso& c : {Caso{dlg::vbIgnore, 2, QVariant(30)}, Caso{dlg::vbRetry, 3, QVariant(30)}, Caso{dlg::vbAbort, 0, QVariant()}}) {
        SCOPED_TRACE(c.respuesta);
        // Each case registers a new object so that its call count starts at zero; with the
        // previous one, no call would fail after the first case.
        RegistraReporte([] { return std::make_unique<ReporteQueFalla>(); });
        // The cast is to a reference, so it throws if the object in use is not the one registered
        // on the line before, and the case cannot pass against another class.
        auto& r = dynamic_cast<ReporteQueFalla&>(gReporte());
        NuevoGuion();
        guion->Responde(c.respuesta);
        Llamada l;
        l.Imprime();
        ASSERT_EQ(guion->mostrados().size(), 1);
        EXPECT_TRUE(guion->mostrados()[0].texto.contains(QStringLiteral("impresora apagada")));
        EXPECT_EQ(r.Pedidos.size(), c.impresas);
        EXPECT_EQ(r.OpcionReporte2, c.opcion);
    }
}

}  // namespace
}  // namespace prueba_salida
