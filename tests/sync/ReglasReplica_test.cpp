// Which tables replicate where, and the key columns of each table.
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "sync/ModGruposEmp.h"

namespace {

// Flattens a table's key into one text, so a whole key can be compared at once. Columns keep their
// order and letter case. Unused entries at the end of the key are empty and are dropped: IDLISTA,
// TIPOLISTA and empties give "IDLISTA,TIPOLISTA". A table with no key gives an empty text.
QString Claves(const QString& tabla) {
    const ClavesReplica c = ClavesTablaReplica(tabla);
    QStringList l;
    for (const QString& k : c) l << k;
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    // An empty entry between two columns survives the trimming and shows as ",,", so a gap in a
    // key fails the comparison. The comma must stay the separator that the server's query uses in
    // ClavesDelServidorComoLasDelEscritorio.
    return l.join(QLatin1Char(','));
}

// One table name and the key expected for it. Two tests walk the same rows, one against literal
// texts and one against the server, so a row added here is checked on both sides.
struct CasoClaves {
    const char* tabla;
    // Column names in the form Claves returns, compared with their letter case; empty when the
    // table has no replication key.
    const char* claves;
};

// Representative names of each rule row, in the rules' order.
const CasoClaves kCasosClaves[] = {
    {"V_TA_CategoriaArticulo", "IdCategoria"},
    {"S_TA_EQUIV", "IDARTICULO,IDUNIDAD,IDUNIDAD_EQUIV"},
    {"V_MA_ARTCATREL", "IDARTICULO,IDCATEGORIA"},
    {"V_TA_INTERODBC", "Proveedor"},
    {"AC_VENTASMES", "UNEGOCIO,FECHA,IDARTICULO"},
    {"TA_CAI", "cuenta,cai,vencimiento,tc,Sucursal,Letra"},
    {"V_TA_Cpte", "CODIGO,TALONARIO"},
    {"V_TA_PERCEPCION", "IDPERCEPCION"},
    {"V_TA_RETENCIONES", "IDRETENCION"},
    {"V_ta_PoliticaPrecios", "codigo"},
    {"V_TA_TarifaFlete", "IdTarifaFlete"},
    {"V_TA_UnidadNegocio", "Codigo"},
    {"V_TA_FAMILIAS", "IdFamilia"},
    {"V_TA_FAMILIAS_USUARIOS", "GrupoUser,IdFamilia"},
    // Generated from the name, in its letter case, the last "s" dropped.
    {"V_TA_Bancos", "IDBanco"},
    {"v_ta_bancos", "IDbanco"},
    {"V_TA_MotivoVta", "IDMotivoVta"},
    {"V_TA_CATEGORIA", "IDCATEGORIA"},
    {"V_TA_Tecnicos", "IDTecnico"},
    {"V_TA_CPRA_VTA", "IDCOND_CPRA_VTA"},
    {"V_TA_TipoArticulo", "IDTIPO"},
    {"V_TA_Cajas", "IDCajas"},
    {"@ADMIN_V_TA_Rubros", "IDRubro"},
    {"P_TA_Grupos", "IDGrupo"},
    {"P_TA_IDIOMAS", "IDIDIOMA"},
    {"P_MA_Empresas", "IDEmpresa"},
    {"P_TA_EstadoCivil", "IDEstadoCivil"},
    {"P_TA_Areas", "IDAreas"},
    {"P_SINDICATOS", "IdSindicato"},
    {"P_TA_Funciones", "IDFunciones"},
    {"TA_Rubros", "IDRubro"},
    {"TA_Deposito", "IDDeposito"},
    {"TA_TipoArticulo", "IDTIPO"},
    {"P_MA_Clientes", "IDCLIENTE"},
    {"TA_Cpte", "CODIGO,DESCRIPCION"},
    {"V_MA_ARTICULOS", "IDARTICULO"},
    {"v_ma_articulos", "IDARTICULO"},
    {"MA_ARTICULOS", "IDARTICULO,DESCRIPCION"},
    {"MA_MODELOS", "TIPO_REG,NOMBRE,SECUENCIA"},
    {"MA_CHOFERES", "CODIGO,NOMBRES"},
    {"MA_DESTINATARIOS", "CODIGO,NOMBRE"},
    {"MA_VEHICULOS", "PATENTE,MODELO"},
    {"MA_CONTACTOS_CUENTAS", "IDCONTACTO,CUENTA"},
    {"MA_CONTACTOS", "IDCONTACTO"},
    {"MV_EJERCICIOS", "PERIODO"},
    {"TA_USUARIOS", "NOMBRE,GRUPO"},
    {"MV_APLICACION", "CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,IDCOMPROBANTE_ORIGEN,IDCOMPROBANTE_PRINT"},
    {"MV_ASIENTOS", "CUENTA,SECUENCIA,TC,SUCURSAL,NUMERO,LETRA,[NUMERO ASIENTO],MES_OPERATIVO"},
    {"MV_ASIENTOSCCOSTO", "PERIODO,MES_OPERATIVO,[NUMERO ASIENTO],CUENTA,SECUENCIA,CCOSTO,TIPO_REG"},
    {"MA_CUENTASCCOSTO", "CODIGO,CCOSTO"},
    {"MA_CUENTASCCOSTO_UNEG", "CODIGO,CCOSTO,UNEGOCIO"},
    {"MA_CUENTAS_CCDIST", "ID"},
    {"TA_REPORTES", "NOMBRE"},
    // "TA_" names: CODIGO but for the listed exceptions.
    {"ta_estados", "CODIGO"},
    {"TA_CONFIGURACION", "Clave"},
    {"TA_COTIZACION", "FECHA_HORA"},
    {"TA_CONFIG_FORM", "Formulario,Usuario,TipoObjeto,Nombre"},
    {"TA_CONFIG_IMP_CPTE", "tc,letra,usuario"},
    {"TA_LOGOS", "IDLOGO"},
    {"TA_CUENTASIVA", "CFI_IVARI"},
    {"TA_MENU", "Menu,Clave"},
    {"TA_RANGOS_DATOS_ADIC", "DESCRIPCION"},
    {"TA_TAREAS", "USUARIO,SISTEMA,TAREA"},
    {"TA_VISTAS", "Nombre,Campo,TipoVista"},
    {"TA_MONEDAS_BILLETE", "CUENTA,DENOMINACION"},
    // "MA_" names by their first six characters, then by name.
    {"MA_PROVEEDORES", "Codigo,Razon_Social"},
    {"MA_VENDEDORES", "Codigo,Razon_Social"},
    {"MA_TRANSPORTES", "Codigo,Razon_Social"},
    {"MA_AGENDA", "Codigo,Razon_Social"},
    {"MA_CLIENTES", "Codigo,Codigo_sucursal"},
    {"MA_CONCEPTOS", "id"},
    {"MA_CUENTAS_USUARIOS", "GrupoUser,Cuenta"},
    {"MA_CUENTAS", "codigo"},
    {"MA_CUENTASSUC", "CODIGO,SUCURSAL"},
    {"MA_CUENTAS_AUTOCPTES", "CUENTA,SUCURSALCUENTA"},
    {"MA_CUENTAS_SALDOS", "CUENTA,IDVENDEDOR"},
    {"MA_CUENTASADIC", "CODIGO"},
    {"MA_ESTADOS", "ID"},
    {"MA_ClavePIN", "CUENTA,MOTIVO,FECHASOLICITUD"},
    {"MA_SUBDIARIOSCOMPROBANTES", "SUBDIARIO,TC"},
    {"MA_CALENDARIO", "FECHA"},
    {"MA_CASH-DETALLE", "ID"},
    {"MA_CASH-GRUPO", "CODIGO_CASH"},
    {"MA_OTRA", "Codigo"},
    {"[MA_CAMIONES]", "Codigo,nombre"},
    {"[MA_OTRA]", ""},
    {"MV_PROYECTOS", "ID,ASUNTO"},
    {"MV_AGENDA", "ID"},
    {"MV_OTRO", ""},
    {"v_ta_input_compras", "IdMotivoCpra,CondIva"},
    {"v_ta_input_ventas", "IdMotivoVta,CondIva"},
    {"V_TA_COLORES", "Color"},
    {"v_ta_ctrl_chequeras", "idbanco,Serie,Talonario"},
    {"v_ta_cuentascomision", "id"},
    {"v_ta_interfaces", "nombre"},
    {"V_TA_Interfaces_Detalle", "INTERFACE,NOMBRE_CAMPO"},
    {"V_TA_Interfaces_asignacionCampos", "INTERFACE,CAMPO_ORIGEN,CAMPO_TABLA,TABLA_ORIGEN,CAMPO"},
    {"V_TA_Interfaces_EquiSueldo", "TIPO,SECUENCIA"},
    {"V_TA_Interfaces_Equivalencia", "INTERFACE,CAMPO_ORIGEN,CAMPO"},
    {"V_TA_INTERFACES_FILTROS", "NOMBRE_INTERFACE,CAMPO"},
    {"v_ta_vendedorescm", "idvendedor"},
    {"P_MA_FAMILIAR", "IDEMPRESA,LEGAJO,APELLIDO,NOMBRE"},
    {"P_MA_LEGAJOS", "IDEMPRESA,LEGAJO"},
    {"V_MA_INSUMOS", "IDARTICULO,IDARTICULOINSUMO"},
    {"@admin_V_MA_PRECIOS", "IDLISTA,TipoLista,IDARTICULO"},
    {"V_MA_PRECIOSCAB", "IDLISTA,TIPOLISTA"},
    {"V_MV_STATUS", "TC,IDCOMPROBANTE,IDTAREA,FECHAHORA"},
    {"V_MV_CPTE", "TC,IDCOMPROBANTE,IDCOMPLEMENTO"},
    {"V_MV_CPTE_ELECTRONICOS", "TC,IDCOMPROBANTE,IDREQUERIMIENTO"},
    {"V_MV_CPTE_OBSERV", "TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA"},
    {"V_MV_CPTEACCIONES", "TC,IDCOMPROBANTE,IDCOMPLEMENTO,TIPO_ACCION,FECHAHORA,SYSTEMUSER"},
    {"V_MV_CPTEDOC", "TC,IDCOMPROBANTE,IDCOMPLEMENTO,DOCUMENTO"},
    {"V_MV_CPTEENCOMISION", "TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,IMPORTE"},
    {"V_MV_CPTEINSUMOS", "TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDARTICULO,SECUENCIA"},
    {"V_MV_CPTETAREAS", "TC,IDCOMPROBANTE,IDCOMPLEMENTO,IDTAREA,SECUENCIA"},
    {"V_MV_CPTETERCEROS", "TC,IDCOMPROBANTE,IDCOMPLEMENTO,CUENTA,DETALLE"},
    {"C_MV_CPTE", "TC,IDCOMPROBANTE,CUENTA"},
    {"C_MV_CPTE_OBSERV", "TC,IDCOMPROBANTE,CUENTA,TIPO_OBS"},
    {"C_MV_CPTEINSUMOS", "TC,IDCOMPROBANTE,CUENTA,IDARTICULO,CANTIDAD"},
    {"C_MV_CPTETAREAS", "TC,IDCOMPROBANTE,CUENTA,IDTAREA,HORAS"},
    {"P_MV_CTROLHORARIOS", "IDEMPRESA,LEGAJO,FECHAOPERATIVA"},
    {"P_MV_LIQUIDACIONES", "EMPRESA,NRO_LiQ,LEGAJO,PRIORIDAD,CONCEPTO"},
    {"P_MV_LIQUIDACIONESCAB", "EMPRESA,NRO_LiQ,LEGAJO"},
    {"V_MV_COMANDA", "COMANDA,IDCOMPROBANTE,IDCOMPROBANTEG"},
    {"V_MV_PRECIOSHIS", "FECHAHORA,IDARTICULO,USUARIO"},
    {"V_MV_STOCK", "TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA,IDARTICULO"},
    {"NINGUNA_TABLA", ""},
};

// Letter case matters where the key is made from the name: "V_TA_Bancos" gives "IDBanco" but
// "v_ta_bancos" gives "IDbanco", while "V_TA_Cajas" keeps its "s" as "IDCajas". Brackets count as
// part of the name, so "[MA_OTRA]" has no key though "MA_OTRA" has "Codigo". A failing row prints
// its table and the loop goes on.
TEST(ClavesTablaReplica, CadaReglaDaSusClaves) {
    for (const CasoClaves& c : kCasosClaves)
        EXPECT_EQ(Claves(QString::fromUtf8(c.tabla)), QString::fromUtf8(c.claves)) << c.tabla;
}

struct CasoFamilia {
    const char* tabla;
    FamiliaReplica familia;
};

// The family is found whatever the letter case and with or without the "@ADMIN_" prefix. It is not
// a match on the start of the name: V_MA_PRECIOSHIS belongs to no family although V_MA_PRECIOS is
// one of the prices.
TEST(FamiliaTablaReplica, TablasPorFamilia) {
    const CasoFamilia casos[] = {
        {"V_MA_ARTICULOS", FamiliaReplica::Articulos}, {"@ADMIN_v_ma_articulos", FamiliaReplica::Articulos},
        {"S_TA_EQUIV", FamiliaReplica::Articulos},     {"V_MA_Precios_Borrador", FamiliaReplica::Precios},
        {"V_MA_PRECIOS", FamiliaReplica::Precios},     {"MA_CLAVEPIN", FamiliaReplica::Cuentas},
        {"VT_CLIENTES", FamiliaReplica::Cuentas},      {"V_TA_VENDEDORES", FamiliaReplica::Tablas},
        {"TA_USUARIOS", FamiliaReplica::Tablas},       {"ta_configuracion", FamiliaReplica::Configuracion},
        {"MV_ASIENTOS", FamiliaReplica::Ninguna},      {"V_MA_PRECIOSHIS", FamiliaReplica::Ninguna},
    };
    for (const CasoFamilia& c : casos) EXPECT_EQ(FamiliaTablaReplica(QString::fromUtf8(c.tabla)), c.familia) << c.tabla;
    EXPECT_EQ(ColumnaExcepcion(FamiliaReplica::Precios), QStringLiteral("OL_ExceptoPrecios"));
    // The settings are a family of their own but have no exception column, so the answer is empty.
    // Code that builds SQL from this name has to expect that.
    EXPECT_EQ(ColumnaExcepcion(FamiliaReplica::Configuracion), QString());
}

// The texts are compared exactly, blanks and letter case included, so this test pins " WHERE ", "
// Where " and " where " as three different results. Changing how the condition is put together
// shows up here even when the SQL would mean the same.
TEST(CondicionReplica, FormasDelTexto) {
    ClavesReplica claves;
    claves[0] = QStringLiteral("IDARTICULO");
    claves[1] = QStringLiteral("IDLISTA");
    claves[2] = QStringLiteral("TIPOLISTA");
    // Six empty values, one per key position: an empty value means that its column takes no part
    // in the condition.
    const QStringList sinValores(6);
    // Builds a value list with a single value at position n, which must be from 0 to 5. The value
    // pairs with the key column of the same position and is already written as SQL, quotes
    // included.
    auto valores = [](int n, const QString& v) {
        QStringList l(6);
        l[n] = v;
        return l;
    };
    // A base condition without its own "where" gets one, and the key's comparison follows it with
    // AND.
    EXPECT_EQ(CondicionReplica(claves, valores(0, QStringLiteral("'X'")), QStringLiteral("IDLISTA = 3")),
              QStringLiteral(" WHERE IDLISTA = 3 AND IDARTICULO = 'X'"));
    // A base condition that already begins with "where" and has no key values to add comes back
    // untouched, its lower case included.
    EXPECT_EQ(CondicionReplica(claves, sinValores, QStringLiteral(" where IDLISTA = 3")), QStringLiteral(" where IDLISTA = 3"));
    // With only position 1 filled, the condition uses the second column, and the number stays
    // unquoted because values are copied as given.
    EXPECT_EQ(CondicionReplica(claves, valores(1, QStringLiteral("2")), QString()), QStringLiteral(" Where IDLISTA = 2"));
    // Positions 0 and 2 are filled and 1 is left empty. The gap is skipped without shifting the
    // rest, so 'V' still pairs with TIPOLISTA, the third column, and not with IDLISTA.
    QStringList dos = valores(0, QStringLiteral("'A'"));
    dos[2] = QStringLiteral("'V'");
    EXPECT_EQ(CondicionReplica(claves, dos, QString()), QStringLiteral(" WHERE IDARTICULO = 'A' AND TIPOLISTA = 'V'"));
    // With neither a base condition nor values there is no WHERE at all, so a statement built with
    // this text would reach every row of its table.
    EXPECT_EQ(CondicionReplica(claves, sinValores, QString()), QString());
}

// The group's table list and switches, read from the settings table.
class TablaGrupo : public BaseDePrueba {
protected:
    // The mode is a global of the process and outlives the fixture. Left as the last case set it,
    // it would change what later tests get for the accounts tables.
    void TearDown() override {
        gParametroAdicional.clear();
        BaseDePrueba::TearDown();
    }
    // Sets one setting, replacing any earlier row of that key, so tests can call it repeatedly for
    // the same key. The table list goes in aux (VALORAUX); switches go in valor (VALOR).
    void Fija(const char* clave, const QString& valor, const QString& aux = QString()) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(QString::fromLatin1(clave)));
        // SQLValue supplies the quoting, so %2 and %3 stand bare in the template. The three texts
        // are filled in by a single call, which keeps a "%2" inside a value from being taken for a
        // placeholder.
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', %2, %3)")
                    .arg(QString::fromLatin1(clave), db->SQLValue(valor), db->SQLValue(aux)));
        // Drops the cached settings of the group, so that the next question about a table reads
        // the row just written and not the previous case's.
        CfgCacheElimina(QString(), QStringLiteral("DATOS"));
    }
    // On PostgreSQL, what the server's own rule answers for the table (asked as its administrator):
    // the function that records batches checks the table by it.
    QVariant DelServidor(const QString& funcion, const QString& tabla) {
        // A second connection to the test's own database. It sees only committed rows, so settings
        // must be written and committed before the server is asked.
        Conexion c;
        ParametrosConexion p = ServidorPostgres();
        p.base = basePostgres;
        c.Open(p);
        QSqlQuery q(c.bd());
        // A function name can't be a bound parameter, so it is joined into the text and must come
        // from the tests' own literals. The table name is bound.
        q.prepare(QStringLiteral("SELECT ") + funcion + QStringLiteral("(?)"));
        q.addBindValue(tabla);
        // A failed query marks the test as failed but doesn't stop it. The value returned is then
        // invalid and reads as false or empty, so this check is what tells a broken query from a
        // real "no".
        EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        return q.value(0);
    }
    // Holds the server's rule to the answer expected of the desk's. On any other database it
    // checks nothing, so the same tests run there with the desk's rule alone.
    void IgualEnServidor(const char* tabla, bool replica) {
        if (EnPostgres())
            EXPECT_EQ(DelServidor(QStringLiteral("zq_tabla_replica_grupo"), QString::fromLatin1(tabla)).toBool(), replica) << tabla;
    }
};

// Replication to the group runs only when GRP_Deshabilitado is exactly "0". A missing setting,
// "1", "no" and even " 0" with its leading blank all leave it off.
TEST_F(TablaGrupo, SoloConLaReplicacionEncendida) {
    for (const char* apagado : {"", " 0", "1", "no"}) {
        // The empty entry writes no row, which makes it the case of a missing setting. It has to
        // come first, because the later passes leave a row behind.
        if (*apagado) Fija("GRP_Deshabilitado", QString::fromLatin1(apagado), QStringLiteral("|V_MA_ARTICULOS|"));
        Fija("GRP_Tablas", QString(), QStringLiteral("|V_MA_ARTICULOS|"));
        EXPECT_FALSE(TablaReplicaGrupo(QStringLiteral("V_MA_ARTICULOS"))) << apagado;
        // This table replicates without being listed once replication is on, as ListaDeTablas
        // shows, so its refusal here proves that the switch is looked at before the list.
        EXPECT_FALSE(TablaReplicaGrupo(QStringLiteral("ma_contactos_cuentas"))) << apagado;
        IgualEnServidor("V_MA_ARTICULOS", false);
        IgualEnServidor("ma_contactos_cuentas", false);
    }
    // The list written by the last pass is still in place, so only the switch changes between the
    // refusals above and the acceptance below.
    Fija("GRP_Deshabilitado", QStringLiteral("0"));
    EXPECT_TRUE(TablaReplicaGrupo(QStringLiteral("V_MA_ARTICULOS")));
    IgualEnServidor("V_MA_ARTICULOS", true);
}

// A list as stored in GRP_Tablas, a table, and whether that table replicates to the group while
// replication is on.
struct CasoLista {
    const char* lista;
    const char* tabla;
    bool replica;
};

// A name counts only when a bar closes it: in "V_MA_ARTICULOS|V_MA_PRECIOS" the first is found and
// the last is not, until a final "|" is added. Listing V_MA_ARTICULOS also admits V_MV_CPTEINSUMOS
// and V_MV_STATUS, but not V_MA_INSUMOS. The tables ma_contactos_cuentas and MA_CUENTAS_SERVICIOS
// pass with an empty list.
TEST_F(TablaGrupo, ListaDeTablas) {
    const CasoLista casos[] = {
        {"V_MA_ARTICULOS|V_MA_PRECIOS", "V_MA_ARTICULOS", true},
        {"V_MA_ARTICULOS|V_MA_PRECIOS", "V_MA_PRECIOS", false},
        {"V_MA_ARTICULOS|V_MA_PRECIOS|", "V_MA_PRECIOS", true},
        {"|v_ma_precios|", "@ADMIN_V_MA_PRECIOS", true},
        {"|V_MA_ARTICULOS|", "V_MV_CPTEINSUMOS", true},
        {"|V_MA_ARTICULOS|", "V_MV_STATUS", true},
        {"", "V_MV_CPTEINSUMOS", false},
        {"", "V_MV_STATUS", false},
        {"", "ma_contactos_cuentas", true},
        {"", "MA_CUENTAS_SERVICIOS", true},
        {"|V_MA_ARTICULOS|", "V_MA_INSUMOS", false},
    };
    Fija("GRP_Deshabilitado", QStringLiteral("0"));
    for (const CasoLista& c : casos) {
        Fija("GRP_Tablas", QString(), QString::fromLatin1(c.lista));
        EXPECT_EQ(TablaReplicaGrupo(QString::fromLatin1(c.tabla)), c.replica) << c.lista << " " << c.tabla;
        IgualEnServidor(c.tabla, c.replica);
    }
}

// The server's families of tables are the desk's: each table's exception flag, none for the
// settings, and no point of sale for a table of no family.
TEST_F(TablaGrupo, FamiliasDelServidorComoLasDelEscritorio) {
    if (!EnPostgres()) GTEST_SKIP() << "la regla del servidor";
    // Includes a prefixed name, a lower-case one, tables of no family and an empty name, so that
    // both sides must also agree on how a name is normalized and on what they leave out.
    const char* tablas[] = {
        "V_MA_ARTICULOS", "V_MA_INSUMOS", "S_TA_EQUIV", "V_MA_ARTCATREL", "V_MA_PRECIOS", "V_MA_PRECIOSCAB",
        "V_MA_Precios_Borrador", "MA_CUENTAS", "VT_CLIENTES", "VT_PROVEEDORES", "MA_CUENTASADIC", "MA_CLAVEPIN",
        "TA_CCOSTO", "TA_CONDIVA", "TA_CUENTASIVA", "TA_ESTADOS", "TA_MONEDAS", "TA_PAISES", "TA_TAREAS",
        "TA_TIPODOCUMENTO", "TA_TIPOVEHICULO", "TA_USUARIOS", "V_TA_BANCOS", "V_TA_CAJAS", "V_TA_CATEGORIA",
        "V_TA_COLORES", "V_TA_CPRA_VTA", "V_TA_CPRA_VTADIAS", "V_TA_DEPOSITO", "V_TA_FAMILIAS", "V_TA_INPUT_COMPRAS",
        "V_TA_INPUT_VENTAS", "V_TA_MOTIVOCPRA", "V_TA_MOTIVOVTA", "V_TA_MOTIVOSTOCK", "V_TA_PERCEPCION", "V_TA_ORIGEN",
        "V_TA_RUBROS", "V_TA_STATUS", "V_TA_TAREAS", "V_TA_TECNICOS", "V_TA_UNIDAD", "V_TA_UNIDADNEGOCIO",
        "V_TA_VENDEDORES", "TA_CONFIGURACION", "@admin_ta_configuracion", "v_ma_articulos", "MV_ASIENTOS",
        "V_MA_PRECIOSHIS", "V_TA_CPTE", "",
    };
    for (const char* t : tablas) {
        const FamiliaReplica f = FamiliaTablaReplica(QString::fromLatin1(t));
        const QVariant marca = DelServidor(QStringLiteral("zq_marca_replica"), QString::fromLatin1(t));
        // The server answers NULL for a table of no family, and an empty text for the settings,
        // whose column name is empty. NULL is tested apart because a null value also reads as an
        // empty text. Other names are compared in upper case, as the server gives them.
        if (f == FamiliaReplica::Ninguna)
            EXPECT_TRUE(marca.isNull()) << t;
        else
            EXPECT_EQ(marca.toString(), ColumnaExcepcion(f).toUpper()) << t;
    }
}

// The server checks a batch's key values against the same key the desk builds them from: for
// every rule's names, and names of no rule, in the letter case given.
TEST_F(TablaGrupo, ClavesDelServidorComoLasDelEscritorio) {
    if (!EnPostgres()) GTEST_SKIP() << "la regla del servidor";
    Conexion c;
    ParametrosConexion p = ServidorPostgres();
    p.base = basePostgres;
    c.Open(p);
    QStringList tablas;
    // Reuses every row of the key table, so the server is compared with the desk's live answer and
    // not with the literal texts.
    for (const CasoClaves& k : kCasosClaves) tablas << QString::fromUtf8(k.tabla);
    // Names beyond the rule rows: other letter cases, which change a generated key, a prefixed
    // name, names that only resemble a rule's, and an empty one.
    tablas << QStringLiteral("v_ta_tecnicos") << QStringLiteral("P_TA_TITULOs") << QStringLiteral("ta_rubros")
           << QStringLiteral("p_ta_funciones") << QStringLiteral("@ADMIN_MA_CUENTAS") << QStringLiteral("ma_cue_x")
           << QStringLiteral("V_TA_STATUS") << QStringLiteral("V_MA_Precios_Borrador") << QString();
    for (const QString& t : tablas) {
        QSqlQuery q(c.bd());
        // Joins the server's array with the same comma that Claves uses, so the two keys can be
        // compared as plain texts, order and letter case included.
        q.prepare(QStringLiteral("SELECT array_to_string(zq_claves_replica(?), ',')"));
        q.addBindValue(t);
        // A query that fails ends the test, since there would be no answer to compare. A key that
        // differs only marks the failure, so one run lists every table that disagrees.
        ASSERT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        EXPECT_EQ(q.value(0).toString(), Claves(t)) << t.toStdString();
    }
}

// The text of GRP_CHECKS, the mode the desk runs in, and whether the accounts tables replicate
// then.
struct CasoChecks {
    const char* checks;
    const char* modo;
    bool replica;
};

// Mode "1" looks at the second switch and the other modes tried at the first; a 1 withholds the
// tables. So "1 0" stops them in mode "" and lets them through in mode "1", and "0 1" does the
// reverse. Blanks around the pair don't matter: " 1 0 " in mode "2" still withholds. A value that
// is not a pair, "" or "1", withholds nothing.
TEST_F(TablaGrupo, InterruptoresDeCuentasPorModo) {
    const CasoChecks casos[] = {
        {"1 0", "", false}, {"1 0", "1", true}, {"0 1", "1", false}, {"0 1", "", true},
        {"", "1", true},    {"1", "", true},    {" 1 0 ", "2", false},
    };
    Fija("GRP_Deshabilitado", QStringLiteral("0"));
    // Both accounts tables are listed, so in the loop only the switches can keep them back.
    Fija("GRP_Tablas", QString(), QStringLiteral("|MA_CUENTAS|MA_CUENTASADIC|"));
    for (const CasoChecks& c : casos) {
        Fija("GRP_CHECKS", QString::fromLatin1(c.checks));
        // The mode is a variable of this process and is not part of what DelServidor sends, so
        // these cases question the desk's rule only.
        gParametroAdicional = QString::fromLatin1(c.modo);
        EXPECT_EQ(TablaReplicaGrupo(QStringLiteral("MA_CUENTAS")), c.replica) << c.checks << " modo " << c.modo;
        EXPECT_EQ(TablaReplicaGrupo(QStringLiteral("ma_cuentasadic")), c.replica) << c.checks << " modo " << c.modo;
    }
    // The switches withhold; they never admit a table the list leaves out.
    Fija("GRP_Tablas", QString(), QStringLiteral("|V_MA_ARTICULOS|"));
    Fija("GRP_CHECKS", QStringLiteral("111"));
    EXPECT_FALSE(TablaReplicaGrupo(QStringLiteral("MA_CUENTAS")));
}

}  // namespace
