// Lookups of a field whose lookup is a table: the rules, the catalogue mode and the direct mode.
#include <QDialog>

#include "lookup/ComunConsultas.h"
#include "lookup/Def_QConsulta.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "routines/Lanzador.h"
#include "common/Literales.h"

namespace {

using literales::C;

// Checks how a table name is turned into a lookup, first through the rule alone and then through
// whole lookups against the demo database. ReglaConsultaTabla picks the columns and may rewrite
// the table name it is given. ConsultaPorTabla writes its results over its reference arguments, so
// values left by one call are still there for the next. For a lookup that chooses a row, an answer
// is queued in guion first; afterwards the tests compare the arguments and the statement kept in
// gConsultas().
TEST(ReglasConsultaTabla, CadaTablaSuRegla) {
    // A null tablaDespues means the name must come back unchanged; a value means the rule rewrites
    // it, as TA_COMPROBANTES becomes VT_TA_Cpte. The word caller in mostrar marks a table without
    // a rule.
    struct R { const char* tabla; const char* mostrar; const char* clave; const char* extra; const char* tablaDespues; };
    // The rows also pin how names are matched: ma_proveedores_x has a rule in small letters and
    // [MA_CAMIONES] has one in brackets, while MV_OTRA and [MA_OTRA] show that the prefix alone is
    // not enough.
    const R casos[] = {
        {"vt_clientes", "Razon_Social", "Codigo", "", "vt_clientes"},
        {"TA_COMPROBANTES", "Descripcion", "Codigo", "", "VT_TA_Cpte"},
        {"V_TA_Cpte", "Descripcion", "Codigo", "", "VT_TA_Cpte"},
        {"V_TA_PERCEPCION", "DESCRIPCION", "IDPERCEPCION", "", "V_TA_PERCEPCION"},
        {"V_TA_RETENCIONES", "DESCRIPCION", "IDRETENCION", "", nullptr},
        {"V_TA_UNIDADNEGOCIO", "DESCRIPCION", "CODIGO", "", nullptr},
        {"V_ta_PoliticaPrecios", "Descripcion", "codigo", "", nullptr},
        {"V_TA_CATEGORIAARTICULO", "DESCRIPCION", "idcategoria", "", nullptr},
        {"V_TA_Bancos", "DESCRIPCION", "IDBanco", "", nullptr},
        {"V_TA_Tareas", "DESCRIPCION", "IDTarea", "", nullptr},
        {"V_TA_Tecnicos", "NOMBRE", "IDTecnico", "", nullptr},
        {"V_TA_Rubros", "DESCRIPCION", "IDRubro", "", nullptr},
        {"V_TA_Deposito", "DESCRIPCION", "IDDeposito", "", nullptr},
        {"V_TA_MotivoVta", "DESCRIPCION", "IDMotivoVta", "", nullptr},
        {"V_TA_ORIGEN", "DESCRIPCION", "IDORIGEN", "", nullptr},
        {"V_TA_Cajas", "DESCRIPCION", "IDCajas", "", nullptr},
        {"V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", "", nullptr},
        {"V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", "", nullptr},
        {"P_TA_Grupos", "Descripcion", "IDGrupo", "", nullptr},
        {"P_MA_Empresas", "NombreEmpresa", "IDEmpresa", "", nullptr},
        {"P_TA_Areas", "Descripcion", "IDAreas", "", nullptr},
        {"P_TA_IDIOMAS", "Descripcion", "IDIDIOMA", "", nullptr},
        {"P_SINDICATOS", "Descripcion", "IdSindicato", "", nullptr},
        {"P_TA_Funciones", "DESCRIPCION", "IDFunciones", "", nullptr},
        {"TA_Rubros", "DESCRIPCION", "IDRubro", "", nullptr},
        {"TA_Deposito", "DESCRIPCION", "IDDeposito", "", nullptr},
        {"TA_TipoArticulo", "DESCRIPCION", "IDTIPO", "", nullptr},
        {"P_MA_Clientes", "RAZON_SOCIAL", "IDCLIENTE", "", nullptr},
        {"V_TA_VENDEDORES", "NOMBRE", "idvendedor", "NOMBRE", nullptr},
        {"V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION", nullptr},
        {"V_MV_COTIZAR", "COT_OBSERVACIONES", "IDARTICULO", "COT_OBSERVACIONES", nullptr},
        {"MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION", nullptr},
        {"MA_MODELOS", "NOMBRE", "NOMBRE", "NOMBRE", nullptr},
        {"MA_CHOFERES", "APELLIDO, NOMBRES", "CODIGO", "NOMBRES", nullptr},
        {"MA_DESTINATARIOS", "NOMBRE", "CODIGO", "NOMBRE", nullptr},
        {"MA_VEHICULOS", "PATENTE,TIPO_VEHICULO,MODELO,TIPO", "PATENTE", "MODELO", nullptr},
        {"MV_EJERCICIOS", "DESCRIPCION", "PERIODO", "DESCRIPCION", nullptr},
        {"TA_USUARIOS", "NOMBRE", "NOMBRE", "", nullptr},
        {"TA_CPRA_VTA", "DESCRIPCION", "CODIGO", "DESCRIPCION", nullptr},
        {"TA_Cpte", "DESCRIPCION", "CODIGO", "DESCRIPCION", nullptr},
        {"TA_CODIGOSPOSTALES", "LOCALIDAD", "cp", "LOCALIDAD", nullptr},
        {"ma_proveedores_x", "Razon_Social", "Codigo", "Razon_Social", nullptr},
        {"MA_CLIENTES", "Razon_Social", "Codigo", "Codigo_sucursal", nullptr},
        {"MA_CUENTAS", "Descripcion", "Codigo", "Descripcion", nullptr},
        {"[MA_CAMIONES]", "nombre", "Codigo", "nombre", nullptr},
        {"MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO", nullptr},
        {"MV_OTRA", "caller", "caller", "caller", nullptr},
        {"[MA_OTRA]", "caller", "caller", "caller", nullptr},
        {"SIN_REGLA", "caller", "caller", "caller", nullptr},
    };
    for (const R& r : casos) {
        SCOPED_TRACE(r.tabla);
        QString tabla = C(r.tabla);
        const CamposConsultaTabla c = ReglaConsultaTabla(tabla);
        // Without a rule only the flag is compared, because the columns are then the caller's
        // business.
        if (C(r.mostrar) == u"caller") {
            EXPECT_FALSE(c.regla);
        } else {
            EXPECT_TRUE(c.regla);
            EXPECT_EQ(c.CampoMostrar, C(r.mostrar));
            EXPECT_EQ(c.CampoDevuelto, C(r.clave));
            EXPECT_EQ(c.CampoExtra, C(r.extra));
        }
        // Runs for both kinds of row, so a table without a rule must keep its name too.
        EXPECT_EQ(tabla, r.tablaDespues ? C(r.tablaDespues) : C(r.tabla));
    }
}

class DefQConsulta : public ConDemoYCatalogo {};

TEST_F(DefQConsulta, ModoCatalogoDevuelveClaveYExtra) {
    // The catalogue shows the sellers; the chosen row's key and name come back.
    guion->RespondeModal(Lib_ClsCons3::EligeFila(0));
    // The three output strings start empty, so whatever they hold after the call was written by
    // the lookup.
    QString tabla = QStringLiteral("V_TA_VENDEDORES"), mostrar, devuelto, extra, condicion;
    ConsultaPorTabla(tabla, mostrar, devuelto, extra, false, condicion);
    // This text comes from the catalogue entry and not from the rule, which would give a
    // small-letter select with idvendedor and no TOP or ORDER BY.
    EXPECT_EQ(gConsultas().SentenciaEjecutada,
              QStringLiteral("SELECT TOP 1000 NOMBRE,IDVENDEDOR FROM V_TA_VENDEDORES  with(nolock)  ORDER BY NOMBRE"));
    // Ordered like the list, so the first value read here belongs to the row that EligeFila(0)
    // chooses.
    const QString esperado = Valor("SELECT IDVENDEDOR FROM V_TA_VENDEDORES ORDER BY NOMBRE").toString();
    EXPECT_EQ(devuelto, esperado);
    EXPECT_EQ(extra, Valor("SELECT NOMBRE FROM V_TA_VENDEDORES ORDER BY NOMBRE").toString());
    // The display argument returns the field name, while the key and the extra return values of
    // the chosen row.
    EXPECT_EQ(mostrar, QStringLiteral("NOMBRE"));
    // The list of returned fields is shared by all lookups; names left in it would reach the next
    // one.
    EXPECT_TRUE(gConsultas().CmpsDevueltos.isEmpty());

    // A table without an entry shows the rule's statement with the caller's condition, WHERE and all.
    NuevoGuion();
    guion->RespondeModal(Lib_ClsCons3::EligeFila(0));
    tabla = QStringLiteral("V_TA_Tareas");
    // The only entry is for OTRA, so V_TA_Tareas finds none and the lookup falls back on the rule.
    Catalogo({{QStringLiteral("OTRA"), QStringLiteral("MA_CUENTAS"), QStringLiteral("|DESCRIPCION|CODIGO|"), QString()}}, false);
    // The condition is appended as it stands, with its own WHERE and leading blank. The rule's
    // statement already ends in a blank, hence the two blanks expected before WHERE.
    condicion = QStringLiteral(" WHERE (HABILITARPARA = 'V' OR HABILITARPARA IS NULL)");
    ConsultaPorTabla(tabla, mostrar, devuelto, extra, false, condicion);
    EXPECT_EQ(gConsultas().SentenciaEjecutada,
              QStringLiteral("select DESCRIPCION,IDTarea from V_TA_Tareas  WHERE (HABILITARPARA = 'V' OR HABILITARPARA IS NULL)"));
    // This statement has no ORDER BY, so the first row is not fixed and only the presence of a key
    // is checked.
    EXPECT_FALSE(devuelto.isEmpty());
    // The rule for V_TA_Tareas has no extra field, so the NOMBRE value of the previous lookup must
    // be wiped.
    EXPECT_EQ(extra, QString());
    EXPECT_TRUE(Cajas().isEmpty()) << Cajas().join(QLatin1Char('\n')).toStdString();

    // Cancelled: both empty.
    NuevoGuion();
    // The new script has no answer queued, which ends the window as cancelled. devuelto still
    // holds the key chosen above, so finding it empty proves that cancelling clears it.
    tabla = QStringLiteral("V_TA_VENDEDORES");
    ConsultaPorTabla(tabla, mostrar, devuelto, extra, false, condicion);
    EXPECT_TRUE(devuelto.isEmpty());
    EXPECT_TRUE(extra.isEmpty());
}

TEST_F(DefQConsulta, ModoDirecto) {
    // Removed before the first call, since an existing catalogue would open the list instead of
    // returning field names.
    QFile::remove(RutaCatalogoConsultasEscritura());
    // Without the catalogue and without direct mode only the field names come back.
    QString tabla = QStringLiteral("V_TA_Bancos"), mostrar, devuelto, extra, condicion;
    ConsultaPorTabla(tabla, mostrar, devuelto, extra, false, condicion);
    EXPECT_EQ(mostrar, QStringLiteral("DESCRIPCION"));
    EXPECT_EQ(devuelto, QStringLiteral("IDBanco"));
    EXPECT_TRUE(guion->mostrados().isEmpty());

    // Direct: a blank display field selects every column.
    guion->RespondeModal(Lib_ClsCons3::EligeFila(0));
    tabla = QStringLiteral("SIN_REGLA_T");
    Ejecuta("CREATE TABLE SIN_REGLA_T (COD VARCHAR(4), NOMBRE VARCHAR(20))");
    Ejecuta("INSERT INTO SIN_REGLA_T VALUES ('X1', 'UNO')");
    DaLecturaACajeros(QStringLiteral("SIN_REGLA_T"));
    mostrar = QStringLiteral("  ");
    // In direct mode the caller names the key column here and gets the chosen row's value back in
    // the same string: COD goes in, X1 comes out.
    devuelto = QStringLiteral("COD");
    extra = QStringLiteral("NOMBRE");
    ConsultaPorTabla(tabla, mostrar, devuelto, extra, true, condicion);
    EXPECT_EQ(gConsultas().SentenciaEjecutada, QStringLiteral("select  * ,COD from SIN_REGLA_T "));
    // Two blanks count as no field and become an asterisk with a blank on each side, which
    // explains the double blank after select.
    EXPECT_EQ(mostrar, QStringLiteral(" * "));
    EXPECT_EQ(devuelto, QStringLiteral("X1"));
    // Direct mode leaves the extra as a field name, unlike the catalogue mode, which replaces it
    // with the row's value.
    EXPECT_EQ(extra, QStringLiteral("NOMBRE"));

    // Under one of the sibling programs the catalogue is not used even when it exists.
    ASSERT_TRUE(CreaArchivoConsultasDefault());
    // The program name is global state. It is set back to empty right after the lookup, before the
    // checks, so that later tests do not run under it.
    identidad::FijaNombreArchivoPrograma(suite::kSistemaPersonal);
    NuevoGuion();
    guion->RespondeModal(Lib_ClsCons3::EligeFila(0));
    tabla = QStringLiteral("V_TA_VENDEDORES");
    condicion.clear();
    ConsultaPorTabla(tabla, mostrar, devuelto, extra, true, condicion);
    identidad::FijaNombreArchivoPrograma(QString());
    // The small-letter select and idvendedor are the rule's text; the catalogue would have
    // produced the TOP 1000 statement. The rule also replaces the asterisk still held in mostrar.
    EXPECT_EQ(gConsultas().SentenciaEjecutada, QStringLiteral("select NOMBRE,idvendedor from V_TA_VENDEDORES "));
    EXPECT_FALSE(devuelto.isEmpty());
    EXPECT_EQ(extra, QStringLiteral("NOMBRE"));
}

}  // namespace
