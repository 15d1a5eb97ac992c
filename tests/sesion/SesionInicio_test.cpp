// Start-up settings into the session globals, business-unit data and the session's reset.
#include <vector>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "sesion/SesionInicio.h"
#include "common/BaseDePrueba.h"
#include "platform/utilidades/Identidad.h"

namespace {

// Loads the start-up settings with CfgMasUsadas from rows put in the test database and reads the
// result from the session globals, from the table, or from the output parameters of
// ObtieneDatosUnidadNegocio. The loops that load many cases share one database and one set of
// globals, so each turn resets the session and empties the tables it fills before inserting its
// own rows. Rows must be in place before the load, and the checks come after it. UnidadNegocio
// adds company and unit rows to this fixture, and SesionDemo starts it with the demo data.
class Sesion : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that method, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Lower case on purpose: Usuario stores the name as VENDEDOR1, so the load finds the row
        // only if it matches names without regard to case.
        gUsuarioLogeado = QStringLiteral("vendedor1");
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
    }

    // Both texts go between quotes as they are, so they must hold no apostrophe. The two-argument
    // arg fills both places in one pass, so a percent mark in the key is not taken for a
    // placeholder.
    void Fila(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')").arg(clave, valor));
    }
    // Asks the table and not the globals, which shows what the load wrote back. The colour cases
    // store the key as CFondo and ask here for CFONDO, so they count on keys matching in either
    // case.
    QString Guardado(const char* clave) {
        return Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QString::fromUtf8(clave))).toString();
    }
    // Both arguments are SQL literals placed without quotes: the caller writes '   2' with its
    // quotes to give a text, or NULL to leave the column null.
    void Usuario(const QString& unegocio, const QString& verProforma) {
        Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, UNEGOCIO, VERPROFORMA) VALUES ('VENDEDOR1', 'VENTAS', %1, %2)")
                    .arg(unegocio, verProforma));
    }
    void Unidad(const char* codigo, const char* razon, const char* cuit, const char* pdv) {
        Ejecuta(QStringLiteral("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, RAZON_SOCIAL, CUIT, PDV) VALUES ('%1', '%2', '%3', '%4')")
                    .arg(QString::fromUtf8(codigo), QString::fromUtf8(razon), QString::fromUtf8(cuit), QString::fromUtf8(pdv)));
    }
};

// Turns a flag into text so that flags, numbers and texts can all be compared through the one
// QString that CasoLectura::lee returns.
QString B(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// Empty settings table and no row of the user.
TEST_F(Sesion, SinConfiguracionNiUsuario) {
    CfgMasUsadas(QStringLiteral("/programa/"));
    for (bool b : {gMostrarStockenConsultas, gExigeClaveConsultaLike, gUsaConsultaLike, gUsaMultilesMonedas,
                   gUsaFacturaProforma, gUsaStkStockUDKG, gRazonSocialPorUneg, gVModificaCPrecio, gMaderera,
                   gPideClaveStockNeg, gPideClaveMarkUpBase, gPideClaveLimiteCredito, gBloqueoActivo, gUtilizarFechaDia,
                   gAsignaLoteAutoIng, gAsignaLoteAutoIngOP})
        EXPECT_FALSE(b);
    // A single blank means that no valid number of decimals is set, which is different from "0", a
    // valid choice of none.
    EXPECT_EQ(gCantidadDecimales, " ");
    EXPECT_EQ(gPeriodo, 0);
    // With no user row and no earlier unit the load falls back to unit 1, written right-aligned in
    // four characters like the codes in the unit table.
    EXPECT_EQ(gUnegocio, "   1");
    EXPECT_EQ(gTopDefault, "1000");
    EXPECT_EQ(gCondIvaEmpresa, 1);
    EXPECT_EQ(gTituloClientes, "");
    EXPECT_EQ(gMadMLM2, "");
    EXPECT_EQ(gMaxDto, Currency());
    EXPECT_EQ(gColorFondo, kColorFondoCeleste);
    EXPECT_EQ(gColorLetra, 0);
    // The load writes as well as reads: the table was empty, and both colours are now stored in it
    // with their default values.
    EXPECT_EQ(Guardado("CFONDO"), "16774118");
    EXPECT_EQ(Guardado("CLETRA"), "0");
    EXPECT_EQ(gTablaConfiguracion, "ta_configuracion");
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// One setting and the global it feeds; bad or empty values give the defaults.
struct CasoLectura {
    const char* clave;
    const char* valor;   // nullptr: no row
    // A plain function pointer, which a lambda without captures converts to. It reads its global
    // when called, so it must be called after the load.
    QString (*lee)();
    const char* esperado;
};

// Flags do not share one rule: MADERERA turns on with X and stays off with no or a blank, while
// MostrarStockenConsultas takes si and refuses SIN. Numbers must be readable as a whole, so
// PERIODO 12x gives 0 and not 12. MaxDto accepts a comma or a point, and both 150 and -3 are out
// of its range and give 0. CantidadDecimales takes 0 and 2 but turns 9 into the blank.
const std::vector<CasoLectura> kCasosLectura = {
    {"MADERERA", "no", [] { return B(gMaderera); }, "0"},
    {"MADERERA", "No  ", [] { return B(gMaderera); }, "0"},
    {"MADERERA", "X", [] { return B(gMaderera); }, "1"},
    {"MADERERA", " ", [] { return B(gMaderera); }, "0"},
    {"PideClave_StockNeg", "S", [] { return B(gPideClaveStockNeg); }, "1"},
    {"MostrarStockenConsultas", "si", [] { return B(gMostrarStockenConsultas); }, "1"},
    {"MostrarStockenConsultas", "SIN", [] { return B(gMostrarStockenConsultas); }, "0"},
    {"RazonSocialPorUneg", " SI ", [] { return B(gRazonSocialPorUneg); }, "1"},
    {"UTILIZARFECHADIA", "SI", [] { return B(gUtilizarFechaDia); }, "1"},
    {"AsignacionAutomaticaDeLoteINGOP", "SI", [] { return B(gAsignaLoteAutoIngOP); }, "1"},
    {"AsignacionAutomaticaDeLoteING", "NO", [] { return B(gAsignaLoteAutoIng); }, "0"},
    {"TituloClientes", "  1.1.3  ", [] { return gTituloClientes; }, "1.1.3"},
    {"MAD_ML_M2", " 0,3 ", [] { return gMadMLM2; }, "0,3"},
    {"UNIDADDEMEDIDA_KG", " KG ", [] { return gUnidadMedidaKG; }, "KG"},
    {"CantidadDecimales", "2", [] { return gCantidadDecimales; }, "2"},
    {"CantidadDecimales", "0", [] { return gCantidadDecimales; }, "0"},
    {"CantidadDecimales", "abc", [] { return gCantidadDecimales; }, " "},
    {"CantidadDecimales", "", [] { return gCantidadDecimales; }, " "},
    {"CantidadDecimales", "-1", [] { return gCantidadDecimales; }, " "},
    {"CantidadDecimales", "9", [] { return gCantidadDecimales; }, " "},
    {"CantidadDecimales", "2,5", [] { return gCantidadDecimales; }, " "},
    {"PERIODO", "2026", [] { return QString::number(gPeriodo); }, "2026"},
    {"PERIODO", "abc", [] { return QString::number(gPeriodo); }, "0"},
    {"PERIODO", "", [] { return QString::number(gPeriodo); }, "0"},
    {"PERIODO", "-5", [] { return QString::number(gPeriodo); }, "0"},
    {"PERIODO", "12x", [] { return QString::number(gPeriodo); }, "0"},
    {"MaxDto", "12,5", [] { return gMaxDto.ToString(); }, "12.5"},
    {"MaxDto", " 12.5 ", [] { return gMaxDto.ToString(); }, "12.5"},
    {"MaxDto", "abc", [] { return gMaxDto.ToString(); }, "0"},
    {"MaxDto", "", [] { return gMaxDto.ToString(); }, "0"},
    {"MaxDto", "150", [] { return gMaxDto.ToString(); }, "0"},
    {"MaxDto", "-3", [] { return gMaxDto.ToString(); }, "0"},
    {"MaxDtoProforma", "20", [] { return gMaxDtoProforma.ToString(); }, "20"},
    {"Top_Default", "500", [] { return gTopDefault; }, "500"},
    {"Top_Default", "", [] { return gTopDefault; }, "1000"},
    {"Top_Default", "abc", [] { return gTopDefault; }, "1000"},
    {"Top_Default", "0", [] { return gTopDefault; }, "1000"},
    {"Top_Default", "-5", [] { return gTopDefault; }, "1000"},
    {"CONDIVAEMPRESA", "4", [] { return QString::number(gCondIvaEmpresa); }, "4"},
    {"CONDIVAEMPRESA", "0", [] { return QString::number(gCondIvaEmpresa); }, "1"},
    {"CONDIVAEMPRESA", "abc", [] { return QString::number(gCondIvaEmpresa); }, "1"},
    {"CONDIVAEMPRESA", "", [] { return QString::number(gCondIvaEmpresa); }, "1"},
};

TEST_F(Sesion, LecturasYValoresInvalidos) {
    for (const CasoLectura& c : kCasosLectura) {
        SCOPED_TRACE(std::string(c.clave) + " = '" + (c.valor ? c.valor : "(sin fila)") + "'");
        // The reset also drops the settings cache. Without it the load could answer from the rows
        // of the previous case instead of the one inserted below.
        ReiniciaSesion();
        gUsuarioLogeado = QStringLiteral("vendedor1");
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
        // A null valor leaves the table empty, whereas an empty text stores a row with nothing in
        // it; Top_Default gives 1000 for such a row too.
        if (c.valor) Fila(QString::fromUtf8(c.clave), QString::fromUtf8(c.valor));
        CfgMasUsadas();
        EXPECT_EQ(c.lee(), QString::fromUtf8(c.esperado));
    }
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// The two settings are kept apart because either can be unreadable while the other is good;
// esperado is the value left in gCantidadDecimales.
struct CasoDecimales {
    const char* programa;
    const char* decimales;
    const char* decimalesVentas;
    const char* esperado;
};

// For a listed program a valid CantidadDecimalesVentas replaces the general value: Zelquor with 2
// and 3 ends with 3, and ZelquorTPV gets 3 even though its general value is abc. A bad sales
// value, 9 or abc, leaves the general 2. ZelquorMain and OtroPrograma are not listed and keep 2
// whatever the sales value says.
TEST_F(Sesion, DecimalesDeVentasSoloConLosNombresDeLaLista) {
    const CasoDecimales casos[] = {
        {"Zelquor", "2", "3", "3"},       {"ZelquorMain", "2", "3", "2"},  {"zelquor", "2", "0", "2"},
        {"ZelquorMain", "2", "0", "2"},   {"Zelquor", "2", "9", "2"},      {"Zelquor", "2", "abc", "2"},
        {"ZelquorTPV", "abc", "3", "3"},  {"OtroPrograma", "2", "3", "2"},
    };
    for (const CasoDecimales& c : casos) {
        SCOPED_TRACE(std::string(c.programa) + " " + c.decimales + "/" + c.decimalesVentas);
        ReiniciaSesion();
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
        // The name must be set before the load, which chooses between the two settings by it.
        identidad::FijaNombreArchivoPrograma(QString::fromUtf8(c.programa));
        Fila(QStringLiteral("CantidadDecimales"), QString::fromUtf8(c.decimales));
        Fila(QStringLiteral("CantidadDecimalesVentas"), QString::fromUtf8(c.decimalesVentas));
        CfgMasUsadas();
        EXPECT_EQ(gCantidadDecimales, QString::fromUtf8(c.esperado));
    }
    // Pins the length of the list, so adding or removing a program name means changing this number
    // as well.
    EXPECT_EQ(ProgramasConDecimalesVentas().size(), 10);
}

// The colour in use and the stored one are separate fields because the load can replace a
// background in memory and leave the row untouched.
struct CasoColores {
    const char* fondo;   // nullptr: no row
    const char* letra;
    int fondoEnUso;
    int letraEnUso;
    const char* fondoGuardado;
    const char* letraGuardada;
};

// Equal colours would hide the text, so 255 on 255 goes back to the defaults both in use and in
// the table. Two backgrounds are replaced only in use: 16776960 shows as kColorFondoCeleste and 0
// with letter 255 as kColorFondoCrema, while their rows keep 16776960 and 0. Other pairs, such as
// 123 and 456, pass unchanged. Missing rows count as 0 and 0, hence as equal.
TEST_F(Sesion, ReglasDeColores) {
    const CasoColores casos[] = {
        {nullptr, nullptr, kColorFondoCeleste, 0, "16774118", "0"},
        {"255", "255", kColorFondoCeleste, 0, "16774118", "0"},
        {"16776960", "0", kColorFondoCeleste, 0, "16776960", "0"},
        {"0", "255", kColorFondoCrema, 255, "0", "255"},
        {"123", "456", 123, 456, "123", "456"},
        {"16777215", "0", 16777215, 0, "16777215", "0"},
        // Unreadable or impossible colours read as 0, so both equal 0 and are rewritten.
        {"abc", "0", kColorFondoCeleste, 0, "16774118", "0"},
        {"99999999", "-1", kColorFondoCeleste, 0, "16774118", "0"},
    };
    for (const CasoColores& c : casos) {
        SCOPED_TRACE(std::string(c.fondo ? c.fondo : "-") + "/" + (c.letra ? c.letra : "-"));
        ReiniciaSesion();
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
        if (c.fondo) Fila(QStringLiteral("CFondo"), QString::fromUtf8(c.fondo));
        if (c.letra) Fila(QStringLiteral("CLetra"), QString::fromUtf8(c.letra));
        CfgMasUsadas();
        EXPECT_EQ(gColorFondo, c.fondoEnUso);
        EXPECT_EQ(gColorLetra, c.letraEnUso);
        EXPECT_EQ(Guardado("CFONDO"), QString::fromUtf8(c.fondoGuardado));
        EXPECT_EQ(Guardado("CLETRA"), QString::fromUtf8(c.letraGuardada));
        // One row for each colour: the write-back must update a row that is there and insert one
        // that is missing, never add a second row for the same key.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_CONFIGURACION").toInt(), 2);
    }
    // The table holds these colours as text, and the cases above spell out 16774118, so a change
    // to the constant has to show up here.
    EXPECT_EQ(kColorFondoCeleste, 16774118);
    EXPECT_EQ(kColorFondoCrema, 15072511);
}

// A null unegocio means no user row at all, while the text NULL means a row whose unit is null;
// the two lead to different results. unegocioPrevio is what gUnegocio holds before the load.
struct CasoUsuario {
    const char* caso;
    const char* unegocio;      // SQL literal, or nullptr for no user row
    const char* verProforma;   // SQL literal
    const char* usaProforma;   // setting, or nullptr
    const char* unegocioPrevio;
    const char* unegocioEsperado;
    bool proformaEsperada;
};

// The unit is taken with its blanks, so '  2 ' stays as it is. Proforma needs both the setting at
// SI and a user who is not denied it: VERPROFORMA 0 denies, 1 and null allow. Without a user row
// nothing is denied and the earlier unit, here '   3', stays; only when that is empty too does the
// unit become '   1'.
TEST_F(Sesion, UnidadYProformaDelUsuario) {
    const CasoUsuario casos[] = {
        {"unidad sin recortar", "'  2 '", "1", "SI", "", "  2 ", true},
        {"proforma negada al usuario", "'   2'", "0", "SI", "", "   2", false},
        {"proforma nula queda permitida", "'   2'", "NULL", "SI", "", "   2", true},
        {"sin la opcion no hay proforma", "'   2'", "1", "NO", "", "   2", false},
        {"unidad nula es la 1", "NULL", "1", nullptr, "", "   1", false},
        {"sin fila queda la anterior", nullptr, "", "SI", "   3", "   3", true},
        {"sin fila y sin anterior es la 1", nullptr, "", nullptr, "", "   1", false},
    };
    for (const CasoUsuario& c : casos) {
        SCOPED_TRACE(c.caso);
        ReiniciaSesion();
        gUsuarioLogeado = QStringLiteral("vendedor1");
        // Set after ReiniciaSesion, which empties gUnegocio; the other way round the case of the
        // earlier unit would lose its value.
        gUnegocio = QString::fromUtf8(c.unegocioPrevio);
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
        // A user left by the previous case would be found by the cases that want no row.
        Ejecuta(QStringLiteral("DELETE FROM TA_USUARIOS"));
        if (c.unegocio) Usuario(QString::fromUtf8(c.unegocio), QString::fromUtf8(c.verProforma));
        if (c.usaProforma) Fila(QStringLiteral("UsaFacturaProforma"), QString::fromUtf8(c.usaProforma));
        CfgMasUsadas();
        EXPECT_EQ(gUnegocio, QString::fromUtf8(c.unegocioEsperado));
        EXPECT_EQ(gUsaFacturaProforma, c.proformaEsperada);
    }
}

// The doubled apostrophe is how SQL writes one inside a literal, so the stored name is O'NEIL. A
// user who is not found would end in unit '   1', so '   5' proves that the query ran and matched.
TEST_F(Sesion, UsuarioConApostrofeNoRompeLaConsulta) {
    gUsuarioLogeado = QStringLiteral("o'neil");
    Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, UNEGOCIO) VALUES ('O''NEIL', 'VENTAS', '   5')"));
    CfgMasUsadas();
    EXPECT_EQ(gUnegocio, "   5");
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// ---- Business-unit data ----------------------------------------------------------------

class UnidadNegocio : public Sesion {
protected:
    void SetUp() override {
        Sesion::SetUp();
        // The return in Sesion::SetUp ends only that method, so the question is asked again before
        // any row is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        // The company's own data, used wherever a unit has none. Some values carry blanks at the
        // ends to show that they are trimmed: '  IB9 ' must come out as IB9.
        Fila(QStringLiteral("NOMBRE"), QStringLiteral("EMPRESA SA"));
        Fila(QStringLiteral("CUIT"), QStringLiteral("30-9"));
        Fila(QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("1"));
        Fila(QStringLiteral("INICIOACTIVIDADES"), QStringLiteral(" 01/01/2000 "));
        Fila(QStringLiteral("NROINGRESOSBRUTOS"), QStringLiteral("  IB9 "));
        Fila(QStringLiteral("CALLE"), QStringLiteral("MITRE"));
        Fila(QStringLiteral("NUMERO"), QStringLiteral("10"));
        Fila(QStringLiteral("PISO"), QStringLiteral("2"));
        Fila(QStringLiteral("Departamento"), QStringLiteral("B"));
        Unidad("   1", "UNO SA", "30-1", " 0003 ");
        // The empty CUIT is what matters here: it makes the company's data stand in for the
        // unit's, so this name must not appear in any result.
        Unidad("   2", "NO SE USA", "", "0002");
        Unidad("   3", "TRES SA", "30-3", "0004");
        // These keys end in the unit number without its padding: the unit stored as '   1' reads
        // INICIO_ACTIVIDADES_UN_1. Unit 1 has only this one, so its gross income number, tax
        // condition and address come from the company.
        Fila(QStringLiteral("INICIO_ACTIVIDADES_UN_1"), QStringLiteral(" 05/05/2005 "));
        Fila(QStringLiteral("INICIO_ACTIVIDADES_UN_3"), QStringLiteral("03/03/2003"));
        Fila(QStringLiteral("INGRESOS_BRUTOS_UN_3"), QStringLiteral("IB3"));
        Fila(QStringLiteral("CONDICIONIVA_UN_3"), QStringLiteral("6"));
        Fila(QStringLiteral("DOMICILIO_UN_3"), QStringLiteral(" SARMIENTO 3 "));
    }
};

// Only codigo is input; the other fields are the texts expected in the output parameters.
struct CasoUnidad {
    const char* codigo;
    const char* nombre;
    const char* cuit;
    const char* inicio;
    const char* brutos;
    const char* condIva;
    const char* pdv;
    const char* domicilio;
};

TEST_F(UnidadNegocio, DatosDeLaUnidadODeLaEmpresa) {
    // Joined from CALLE, NUMERO, PISO and Departamento. The two blanks between the number and the
    // floor are part of the expected text.
    const char* domicilioEmpresa = "MITRE 10  2 B";
    const CasoUnidad casos[] = {
        // Own tax id, only some settings of its own: the rest from the company.
        {"1", "UNO SA", "30-1", "05/05/2005", "IB9", "1", "0003", domicilioEmpresa},
        {"   1", "UNO SA", "30-1", "05/05/2005", "IB9", "1", "0003", domicilioEmpresa},
        // No tax id of its own: everything from the company but its point of sale.
        {"2", "EMPRESA SA", "30-9", "01/01/2000", "IB9", "1", "0002", domicilioEmpresa},
        {"3", "TRES SA", "30-3", "03/03/2003", "IB3", "6", "0004", "SARMIENTO 3"},
        // Unknown or no unit: the company, and the point of sale stays as it was.
        {"9", "EMPRESA SA", "30-9", "01/01/2000", "IB9", "1", "previo", domicilioEmpresa},
        {"", "EMPRESA SA", "30-9", "01/01/2000", "IB9", "1", "previo", domicilioEmpresa},
    };
    for (const CasoUnidad& c : casos) {
        SCOPED_TRACE(std::string("unidad '") + c.codigo + "'");
        QString nombre, cuit, inicio, brutos, condIva, domicilio;
        // The point of sale goes in with a mark, because a unit without a row must leave the
        // parameter untouched: unit 9 keeps previo, while unit 2 overwrites it with 0002.
        QString pdv = QStringLiteral("previo");
        // No case expects 99, so a call that failed to set the global would be noticed below.
        gCondIvaEmpresa = 99;
        ObtieneDatosUnidadNegocio(QString::fromUtf8(c.codigo), nombre, cuit, inicio, brutos, condIva, pdv, domicilio);
        EXPECT_EQ(nombre, QString::fromUtf8(c.nombre));
        EXPECT_EQ(cuit, QString::fromUtf8(c.cuit));
        EXPECT_EQ(inicio, QString::fromUtf8(c.inicio));
        EXPECT_EQ(brutos, QString::fromUtf8(c.brutos));
        EXPECT_EQ(condIva, QString::fromUtf8(c.condIva));
        EXPECT_EQ(pdv, QString::fromUtf8(c.pdv));
        EXPECT_EQ(domicilio, QString::fromUtf8(c.domicilio));
        // The tax condition is kept twice, as text for the unit and as a number for the company:
        // unit 3 gives "6" and 6.
        EXPECT_EQ(gCondIvaUnegocio, condIva);
        EXPECT_EQ(gCondIvaEmpresa, condIva.toInt());
    }
}

// Unit 2 has no tax id and so takes the company's condition, which is why changing CONDIVAEMPRESA
// reaches it. The text global takes RI as it is, but RI is no number and gCondIvaEmpresa stays at
// 5 instead of falling to 0.
TEST_F(UnidadNegocio, CondicionQueNoEsNumeroNoCambiaLaDeLaEmpresa) {
    Ejecuta(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'RI' WHERE CLAVE = 'CONDIVAEMPRESA'"));
    QString nombre, cuit, inicio, brutos, condIva, pdv, domicilio;
    gCondIvaEmpresa = 5;
    ObtieneDatosUnidadNegocio(QStringLiteral("2"), nombre, cuit, inicio, brutos, condIva, pdv, domicilio);
    EXPECT_EQ(gCondIvaUnegocio, "RI");
    EXPECT_EQ(gCondIvaEmpresa, 5);
}

// The load follows the user's row to unit 3 and then reads that unit's data, so CONDICIONIVA_UN_3
// with 6 wins over the company's CONDIVAEMPRESA with 1.
TEST_F(UnidadNegocio, ArranqueTomaLaCondicionDeLaUnidadDelUsuario) {
    Usuario(QStringLiteral("'   3'"), QStringLiteral("0"));
    CfgMasUsadas();
    EXPECT_EQ(gUnegocio, "   3");
    EXPECT_EQ(gCondIvaUnegocio, "6");
    EXPECT_EQ(gCondIvaEmpresa, 6);
}

// ---- Cache at start-up and the session's reset -----------------------------------------

TEST_F(Sesion, ArranqueConCacheLeeLosPresentesDeMemoria) {
    // A name whose sales decimals count. That setting has no row here, so the general 2 must
    // stand.
    identidad::FijaNombreArchivoPrograma(QStringLiteral("Zelquor"));
    Fila(QStringLiteral("MaxDto"), QStringLiteral("10"));
    Fila(QStringLiteral("CantidadDecimales"), QStringLiteral("2"));
    // Cleared after the inserts, whose text also holds 'MaxDto', so that only the statements of
    // the load are examined.
    LimpiaSentencias();
    CfgMasUsadas();
    EXPECT_TRUE(gCacheConfiguracionCargada);
    EXPECT_EQ(gMaxDto.ToString(), "10");
    EXPECT_EQ(gCantidadDecimales, "2");
    // Settings present in the table came from the preload, not from a read of their own.
    for (const QString& s : Construidas()) {
        EXPECT_FALSE(s.contains(QLatin1String("'MaxDto'"), Qt::CaseInsensitive)) << s.toStdString();
        // The closing quote belongs to the search: without it a read of CantidadDecimalesVentas,
        // which has no row, would match as well.
        EXPECT_FALSE(s.contains(QLatin1String("'CantidadDecimales'"), Qt::CaseInsensitive)) << s.toStdString();
    }
    // Compared letter by letter, including the two blanks before WHERE and the lower-case table
    // name, so any change in how the statement is built must be made here too.
    EXPECT_TRUE(Construidas().contains(QStringLiteral("SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'Top_Default'")));
    // Missing ones were read once and are remembered as blank.
    LimpiaSentencias();
    // The cache remembers the missing row as a blank, not as the 1000 that the load puts in
    // gTopDefault.
    EXPECT_EQ(Cfg(QStringLiteral("Top_Default")), " ");
    EXPECT_TRUE(Construidas().isEmpty());
}

// Every global first gets a value other than its starting one, since otherwise a reset that
// skipped it would pass unnoticed. gCaja starts at "1" and not empty, hence the 7.
TEST_F(Sesion, ReiniciaDejaLosValoresDeInicio) {
    gCaja = QStringLiteral("7");
    gUnegocio = QStringLiteral("   2");
    gMaderera = true;
    gMaxDto = Currency::DesdeEntero(5);
    gColorFondo = 123;
    gCondIvaEmpresa = 4;
    gTopDefault = QStringLiteral("50");
    gTablaConfiguracion = QStringLiteral("ta_configuracion");
    // Gives the cache an entry, so that there is something for the reset to discard.
    CfgCacheGuarda(QStringLiteral("A"), QStringLiteral("1"), QString(), QStringLiteral("DATOS"));
    ReiniciaSesion();
    EXPECT_EQ(gCaja, "1");
    EXPECT_EQ(gUnegocio, "");
    EXPECT_FALSE(gMaderera);
    EXPECT_EQ(gMaxDto, Currency());
    EXPECT_EQ(gColorFondo, 0);
    EXPECT_EQ(gCondIvaEmpresa, 0);
    // Empty and not 1000: the defaults for missing settings come from the load, and the reset does
    // not apply them.
    EXPECT_EQ(gTopDefault, "");
    EXPECT_EQ(gTablaConfiguracion, "");
    EXPECT_FALSE(gCacheConfiguracion);
    EXPECT_FALSE(gCacheConfiguracionCargada);
    EXPECT_EQ(&gDB(), db);   // the database objects stay
}

// Two calls must give the same object, apart from the main database object and not yet open.
TEST_F(Sesion, ObjetoDeEstadisticasSeCreaAlUsarlo) {
    DB_Dll& e = gDBEstadisticas();
    EXPECT_EQ(&gDBEstadisticas(), &e);
    EXPECT_NE(&e, &gDB());
    EXPECT_FALSE(e.gOpenFlag);
    // Ends the object's life here, so the reference e must not be used after this call.
    LiberaGDBEstadisticas();
}

}  // namespace

namespace {

class SesionDemo : public Sesion {
protected:
    void SetUp() override {
        // Must come before Sesion::SetUp: nothing after it in this fixture would bring in the demo
        // data.
        conDemo = true;
        Sesion::SetUp();
    }
};

// The demo company starts with its own settings and business unit.
TEST_F(SesionDemo, ArranqueDeLaEmpresaDemo) {
    CfgMasUsadas();
    EXPECT_EQ(gUnegocio, "   1");
    EXPECT_EQ(gCantidadDecimales, "2");
    EXPECT_EQ(gMaxDto.ToString(), "15");
    EXPECT_EQ(gMaxDtoProforma.ToString(), "20");
    EXPECT_EQ(gPeriodo, 2026);
    EXPECT_EQ(gCondIvaEmpresa, 1);
    EXPECT_EQ(gColorFondo, kColorFondoCeleste);
    EXPECT_EQ(gTopDefault, "1000");
    QString nombre, cuit, inicio, brutos, condIva, pdv, domicilio;
    // Called after the check of gCondIvaEmpresa, because this call overwrites that global with the
    // condition of the unit asked for.
    ObtieneDatosUnidadNegocio(QStringLiteral("2"), nombre, cuit, inicio, brutos, condIva, pdv, domicilio);
    EXPECT_EQ(nombre, "DEMO NORTE S.R.L.");
    EXPECT_EQ(pdv, "0002");
    EXPECT_EQ(domicilio, "SAN MARTIN 500, SAN MIGUEL DE TUCUMAN");
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

}  // namespace
