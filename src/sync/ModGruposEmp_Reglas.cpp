// The replication rules: table families, the group's table list and the key of each table.
#include <QRegularExpression>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "sync/ModGruposEmp.h"

namespace {

// Table names reach this code in varying letter case, so exact rules, family lists and the checks
// on the table name below compare through this. Spaces still count: a padded name does not match
// unless it was trimmed first, as FamiliaTablaReplica does.
bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

struct Familia {
    FamiliaReplica familia;
    QStringList tablas;
};

// The list is built once, on the first call, and then shared by reference, so it must stay
// constant. A table found in none of the lists belongs to no family, and then no exception flag
// withholds it. Names may be written in any letter case.
const QList<Familia>& Familias() {
    static const QList<Familia> f = {
        {FamiliaReplica::Articulos, {"V_MA_ARTICULOS", "V_MA_INSUMOS", "S_TA_EQUIV", "V_MA_ARTCATREL"}},
        {FamiliaReplica::Precios, {"V_MA_PRECIOS", "V_MA_PRECIOSCAB", "V_MA_Precios_Borrador"}},
        {FamiliaReplica::Cuentas, {"MA_CUENTAS", "VT_CLIENTES", "VT_PROVEEDORES", "MA_CUENTASADIC", "MA_CLAVEPIN"}},
        {FamiliaReplica::Tablas,
         {"TA_CCOSTO",        "TA_CONDIVA",         "TA_CUENTASIVA",     "TA_ESTADOS",       "TA_MONEDAS",
          "TA_PAISES",        "TA_TAREAS",          "TA_TIPODOCUMENTO",  "TA_TIPOVEHICULO",  "TA_USUARIOS",
          "V_TA_BANCOS",      "V_TA_CAJAS",         "V_TA_CATEGORIA",    "V_TA_COLORES",     "V_TA_CPRA_VTA",
          "V_TA_CPRA_VTADIAS", "V_TA_DEPOSITO",     "V_TA_FAMILIAS",     "V_TA_INPUT_COMPRAS", "V_TA_INPUT_VENTAS",
          "V_TA_MOTIVOCPRA",  "V_TA_MOTIVOVTA",     "V_TA_MOTIVOSTOCK",  "V_TA_PERCEPCION",  "V_TA_ORIGEN",
          "V_TA_RUBROS",      "V_TA_STATUS",        "V_TA_TAREAS",       "V_TA_TECNICOS",    "V_TA_UNIDAD",
          "V_TA_UNIDADNEGOCIO", "V_TA_VENDEDORES"}},
        {FamiliaReplica::Configuracion, {"TA_CONFIGURACION"}},
    };
    return f;
}

// How a rule matches a name and how it gives key 1 when it computes it from the name.
enum class Compara { Exacta, Prefijo };
// The computed forms differ in what they cut from the name. TablaV and Personal drop the first
// five characters and one final S, PersonalEntera drops the five characters but keeps the S, and
// Tabla drops everything up to and including "TA_".
enum class Generada { No, TablaV, Personal, PersonalEntera, Tabla };

struct ReglaClaves {
    // A group number that several entries may share. It takes no part in the search, which goes by
    // position in the list alone.
    int fila;
    Compara compara;
    QStringList nombres;   // exact names, or one prefix
    // Key columns in order, key 1 first, at most eight. They go into the SQL text exactly as
    // written, so a column name with a space carries its own brackets, as "[NUMERO ASIENTO]" does.
    // The list is ignored when the rule computes its key.
    QStringList claves;
    // Defaults to No, so a rule with fixed key names can leave it out.
    Generada generada = Generada::No;
};

// Takes off one final S at most, in either case: "Bancos" gives "Banco", while "Unidad" and an
// empty text come back unchanged. The parameter is a copy, so the caller's name is not touched.
QString SinUltimaS(QString s) {
    if (s.endsWith(QLatin1Char('S'), Qt::CaseInsensitive)) s.chop(1);
    return s;
}

// The rules in their order. Within a row, fixed names that replace a generated or default key
// stand before it.
const QList<ReglaClaves>& Reglas() {
    using C = Compara;
    // Position decides the result. TA_COTIZACION gets FECHA_HORA only because its exact rule
    // stands before the "TA_" prefix, which would give it CODIGO; likewise MA_CUENTASSUC must come
    // before "ma_cue", and "ma_cue" before "MA_". A new exact rule therefore belongs above each
    // prefix that also fits its name. An entry with neither fixed nor computed keys, such as the
    // "MV_" prefix, still counts as a match: it ends the search and leaves all the keys empty.
    static const QList<ReglaClaves> r = {
        {1, C::Exacta, {"V_TA_CategoriaArticulo"}, {"IdCategoria"}},
        {2, C::Exacta, {"s_ta_equiv"}, {"IDARTICULO", "IDUNIDAD", "IDUNIDAD_EQUIV"}},
        {3, C::Exacta, {"V_MA_ARTCATREL"}, {"IDARTICULO", "IDCATEGORIA"}},
        {4, C::Exacta, {"V_TA_INTERODBC"}, {"Proveedor"}},
        {5, C::Exacta, {"AC_VENTASDIARIA", "AC_VENTASMES"}, {"UNEGOCIO", "FECHA", "IDARTICULO"}},
        {6, C::Exacta, {"ta_cai"}, {"cuenta", "cai", "vencimiento", "tc", "Sucursal", "Letra"}},
        {7, C::Exacta, {"V_TA_Cpte"}, {"CODIGO", "TALONARIO"}},
        {8, C::Exacta, {"V_TA_PERCEPCION"}, {"IDPERCEPCION"}},
        {9, C::Exacta, {"V_TA_RETENCIONES"}, {"IDRETENCION"}},
        {10, C::Exacta, {"V_ta_PoliticaPrecios"}, {"codigo"}},
        {11, C::Exacta, {"V_TA_TarifaFlete"}, {"IdTarifaFlete"}},
        {12, C::Exacta, {"V_TA_UnidadNegocio"}, {"Codigo"}},
        {13, C::Exacta, {"V_TA_FAMILIAS"}, {"IdFamilia"}},
        {14, C::Exacta, {"V_TA_FAMILIAS_USUARIOS"}, {"GrupoUser", "IdFamilia"}},
        {15, C::Exacta, {"V_TA_CPRA_VTA"}, {"IDCOND_CPRA_VTA"}},
        {15, C::Exacta, {"V_TA_TipoArticulo"}, {"IDTIPO"}},
        {15, C::Exacta, {"V_TA_Cajas"}, {"IDCajas"}},
        {15, C::Exacta,
         {"V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito", "V_TA_Tecnicos", "V_TA_Tareas",
          "V_TA_Unidad", "V_TA_Rubros", "V_TA_MotivoStock", "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"},
         {},
         Generada::TablaV},
        {16, C::Exacta, {"P_TA_Areas"}, {"IDAreas"}},
        {16, C::Exacta,
         {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico", "P_TA_FormasDePago",
          "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial", "P_TA_MotivoEgreso", "P_TA_Grupos",
          "P_TA_EstadoBusqueda", "P_TA_IDIOMAS", "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco",
          "P_TA_EstadoCivil"},
         {},
         Generada::Personal},
        {17, C::Exacta, {"P_SINDICATOS"}, {"IdSindicato"}},
        {18, C::Exacta, {"P_TA_Funciones"}, {}, Generada::PersonalEntera},
        {19, C::Exacta, {"TA_TipoArticulo"}, {"IDTIPO"}},
        {19, C::Exacta, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_Rubros"}, {}, Generada::Tabla},
        {20, C::Exacta, {"P_MA_Clientes"}, {"IDCLIENTE"}},
        {21, C::Exacta, {"TA_Cpte"}, {"CODIGO", "DESCRIPCION"}},
        {22, C::Exacta, {"V_MA_ARTICULOS"}, {"IDARTICULO"}},
        {23, C::Exacta, {"MA_ARTICULOS"}, {"IDARTICULO", "DESCRIPCION"}},
        {24, C::Exacta, {"MA_MODELOS"}, {"TIPO_REG", "NOMBRE", "SECUENCIA"}},
        {25, C::Exacta, {"MA_CHOFERES"}, {"CODIGO", "NOMBRES"}},
        {26, C::Exacta, {"MA_DESTINATARIOS"}, {"CODIGO", "NOMBRE"}},
        {27, C::Exacta, {"MA_VEHICULOS"}, {"PATENTE", "MODELO"}},
        {28, C::Exacta, {"MA_CONTACTOS_CUENTAS"}, {"IDCONTACTO", "CUENTA"}},
        {29, C::Exacta, {"MA_CONTACTOS"}, {"IDCONTACTO"}},
        {30, C::Exacta, {"MV_EJERCICIOS"}, {"PERIODO"}},
        {31, C::Exacta, {"TA_USUARIOS"}, {"NOMBRE", "GRUPO"}},
        {32, C::Exacta, {"MV_APLICACION"},
         {"CUENTA", "TC", "SUCURSAL", "NUMERO", "LETRA", "TCO_ORIGEN", "IDCOMPROBANTE_ORIGEN", "IDCOMPROBANTE_PRINT"}},
        {33, C::Exacta, {"MV_ASIENTOS"},
         {"CUENTA", "SECUENCIA", "TC", "SUCURSAL", "NUMERO", "LETRA", "[NUMERO ASIENTO]", "MES_OPERATIVO"}},
        {34, C::Exacta, {"MV_ASIENTOSCCOSTO"},
         {"PERIODO", "MES_OPERATIVO", "[NUMERO ASIENTO]", "CUENTA", "SECUENCIA", "CCOSTO", "TIPO_REG"}},
        {35, C::Exacta, {"MA_CUENTASCCOSTO"}, {"CODIGO", "CCOSTO"}},
        {36, C::Exacta, {"MA_CUENTASCCOSTO_UNEG"}, {"CODIGO", "CCOSTO", "UNEGOCIO"}},
        {37, C::Exacta, {"MA_CUENTAS_CCDIST"}, {"ID"}},
        {38, C::Exacta, {"TA_REPORTES"}, {"NOMBRE"}},
        {39, C::Exacta, {"ta_configuracion"}, {"Clave"}},
        {39, C::Exacta, {"ta_cotizacion"}, {"FECHA_HORA"}},
        {39, C::Exacta, {"ta_config_form"}, {"Formulario", "Usuario", "TipoObjeto", "Nombre"}},
        {39, C::Exacta, {"TA_CONFIG_IMP_CPTE"}, {"tc", "letra", "usuario"}},
        {39, C::Exacta, {"TA_LOGOS"}, {"IDLOGO"}},
        {39, C::Exacta, {"ta_cuentasiva"}, {"CFI_IVARI"}},
        {39, C::Exacta, {"ta_menu"}, {"Menu", "Clave"}},
        {39, C::Exacta, {"TA_RANGOS_DATOS_ADIC"}, {"DESCRIPCION"}},
        {39, C::Exacta, {"TA_TAREAS"}, {"USUARIO", "SISTEMA", "TAREA"}},
        {39, C::Exacta, {"TA_VISTAS"}, {"Nombre", "Campo", "TipoVista"}},
        {39, C::Exacta, {"TA_MONEDAS_BILLETE"}, {"CUENTA", "DENOMINACION"}},
        {39, C::Prefijo, {"TA_"}, {"CODIGO"}},
        {40, C::Prefijo, {"MA_PRO"}, {"Codigo", "Razon_Social"}},
        {40, C::Prefijo, {"MA_VEN"}, {"Codigo", "Razon_Social"}},
        {40, C::Prefijo, {"MA_TRA"}, {"Codigo", "Razon_Social"}},
        {40, C::Prefijo, {"MA_AGE"}, {"Codigo", "Razon_Social"}},
        {40, C::Prefijo, {"MA_CLI"}, {"Codigo", "Codigo_sucursal"}},
        {40, C::Prefijo, {"Ma_con"}, {"id"}},
        {40, C::Exacta, {"MA_CUENTAS_USUARIOS"}, {"GrupoUser", "Cuenta"}},
        {40, C::Exacta, {"MA_CUENTAS"}, {"codigo"}},
        {40, C::Exacta, {"MA_CUENTASSUC"}, {"CODIGO", "SUCURSAL"}},
        {40, C::Exacta, {"MA_CUENTAS_AUTOCPTES"}, {"CUENTA", "SUCURSALCUENTA"}},
        {40, C::Exacta, {"MA_CUENTAS_SALDOS"}, {"CUENTA", "IDVENDEDOR"}},
        {40, C::Prefijo, {"ma_cue"}, {"CODIGO"}},
        {40, C::Prefijo, {"ma_est"}, {"ID"}},
        {40, C::Exacta, {"MA_ClavePIN"}, {"CUENTA", "MOTIVO", "FECHASOLICITUD"}},
        {40, C::Exacta, {"MA_SUBDIARIOSCOMPROBANTES"}, {"SUBDIARIO", "TC"}},
        {40, C::Exacta, {"MA_CALENDARIO"}, {"FECHA"}},
        {40, C::Exacta, {"MA_CASH_CONTROL", "MA_CASH-DETALLE", "MA_CASH_PROYECTADO", "MA_CASH_CTAS_PRINCIPALES"}, {"ID"}},
        {40, C::Exacta, {"MA_CASH-GRUPO"}, {"CODIGO_CASH"}},
        {40, C::Prefijo, {"MA_"}, {"Codigo"}},
        {41, C::Prefijo, {"[MA_CA"}, {"Codigo", "nombre"}},
        {41, C::Prefijo, {"[MA"}, {}},
        {42, C::Prefijo, {"MV_PRO"}, {"ID", "ASUNTO"}},
        {42, C::Prefijo, {"MV_AGE"}, {"ID"}},
        {42, C::Prefijo, {"MV_"}, {}},
        {43, C::Exacta, {"v_ta_input_compras"}, {"IdMotivoCpra", "CondIva"}},
        {44, C::Exacta, {"v_ta_input_ventas"}, {"IdMotivoVta", "CondIva"}},
        {45, C::Exacta, {"v_ta_colores"}, {"Color"}},
        {46, C::Exacta, {"v_ta_ctrl_chequeras"}, {"idbanco", "Serie", "Talonario"}},
        {47, C::Exacta, {"v_ta_cuentascomision"}, {"id"}},
        {48, C::Exacta, {"v_ta_interfaces"}, {"nombre"}},
        {49, C::Exacta, {"V_TA_Interfaces_Detalle"}, {"INTERFACE", "NOMBRE_CAMPO"}},
        {50, C::Exacta, {"V_TA_Interfaces_asignacionCampos"},
         {"INTERFACE", "CAMPO_ORIGEN", "CAMPO_TABLA", "TABLA_ORIGEN", "CAMPO"}},
        {51, C::Exacta, {"V_TA_Interfaces_EquiSueldo"}, {"TIPO", "SECUENCIA"}},
        {52, C::Exacta, {"V_TA_Interfaces_Equivalencia"}, {"INTERFACE", "CAMPO_ORIGEN", "CAMPO"}},
        {53, C::Exacta, {"V_TA_INTERFACES_FILTROS"}, {"NOMBRE_INTERFACE", "CAMPO"}},
        {54, C::Exacta, {"v_ta_vendedores", "v_ta_vendedorescm"}, {"idvendedor"}},
        {55, C::Exacta, {"P_MA_FAMILIAR"}, {"IDEMPRESA", "LEGAJO", "APELLIDO", "NOMBRE"}},
        {56, C::Exacta, {"P_MA_LEGAJOS"}, {"IDEMPRESA", "LEGAJO"}},
        {57, C::Exacta, {"V_MA_INSUMOS"}, {"IDARTICULO", "IDARTICULOINSUMO"}},
        {58, C::Exacta, {"V_MA_PRECIOS"}, {"IDLISTA", "TipoLista", "IDARTICULO"}},
        {59, C::Exacta, {"V_MA_PRECIOSCAB"}, {"IDLISTA", "TIPOLISTA"}},
        {60, C::Exacta, {"V_MV_STATUS"}, {"TC", "IDCOMPROBANTE", "IDTAREA", "FECHAHORA"}},
        {61, C::Exacta, {"V_MV_CPTE"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO"}},
        {62, C::Exacta, {"V_MV_CPTE_ELECTRONICOS"}, {"TC", "IDCOMPROBANTE", "IDREQUERIMIENTO"}},
        {63, C::Exacta, {"V_MV_CPTE_OBSERV"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA"}},
        {64, C::Exacta, {"V_MV_CPTEACCIONES"},
         {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "TIPO_ACCION", "FECHAHORA", "SYSTEMUSER"}},
        {65, C::Exacta, {"V_MV_CPTEDOC"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "DOCUMENTO"}},
        {66, C::Exacta, {"V_MV_CPTEENCOMISION"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "IMPORTE"}},
        {67, C::Exacta, {"V_MV_CPTEINSUMOS"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "IDARTICULO", "SECUENCIA"}},
        {68, C::Exacta, {"V_MV_CPTETAREAS"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "IDTAREA", "SECUENCIA"}},
        {69, C::Exacta, {"V_MV_CPTETERCEROS"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "CUENTA", "DETALLE"}},
        {70, C::Exacta, {"C_MV_CPTE"}, {"TC", "IDCOMPROBANTE", "CUENTA"}},
        {71, C::Exacta, {"C_MV_CPTE_OBSERV"}, {"TC", "IDCOMPROBANTE", "CUENTA", "TIPO_OBS"}},
        {72, C::Exacta, {"C_MV_CPTEINSUMOS"}, {"TC", "IDCOMPROBANTE", "CUENTA", "IDARTICULO", "CANTIDAD"}},
        {73, C::Exacta, {"C_MV_CPTETAREAS"}, {"TC", "IDCOMPROBANTE", "CUENTA", "IDTAREA", "HORAS"}},
        {74, C::Exacta, {"P_MV_CTROLHORARIOS"}, {"IDEMPRESA", "LEGAJO", "FECHAOPERATIVA"}},
        {75, C::Exacta, {"P_MV_LIQUIDACIONES"}, {"EMPRESA", "NRO_LiQ", "LEGAJO", "PRIORIDAD", "CONCEPTO"}},
        {76, C::Exacta, {"P_MV_LIQUIDACIONESCAB"}, {"EMPRESA", "NRO_LiQ", "LEGAJO"}},
        {77, C::Exacta, {"V_MV_COMANDA"}, {"COMANDA", "IDCOMPROBANTE", "IDCOMPROBANTEG"}},
        {78, C::Exacta, {"V_MV_PRECIOSHIS"}, {"FECHAHORA", "IDARTICULO", "USUARIO"}},
        {79, C::Exacta, {"V_MV_STOCK"}, {"TC", "IDCOMPROBANTE", "IDCOMPLEMENTO", "SECUENCIA", "IDARTICULO"}},
    };
    return r;
}

// One matching name is enough. Letter case is ignored in both modes, and a prefix also accepts a
// name equal to it. For example, TA_CONDIVA has no exact rule and is caught by the prefix "TA_".
bool Coincide(const ReglaClaves& regla, const QString& nombre) {
    for (const QString& n : regla.nombres) {
        if (regla.compara == Compara::Exacta ? Igual(nombre, n) : nombre.startsWith(n, Qt::CaseInsensitive)) return true;
    }
    return false;
}

// Key 1 computed from the name, in the name's own letter case.
QString ClaveGenerada(Generada g, const QString& nombre) {
    switch (g) {
        // "V_TA_" is five characters long, so V_TA_Bancos leaves "Bancos" and gives "IDBanco";
        // V_TA_MotivoStock has no final S and gives "IDMotivoStock".
        case Generada::TablaV: return QStringLiteral("ID") + SinUltimaS(nombre.mid(5));
        // The same cut serves both "P_TA_" and "P_MA_", as each is five characters long:
        // P_TA_Grupos gives "IDGrupo" and P_MA_Empresas gives "IDEmpresa".
        case Generada::Personal: return QStringLiteral("ID") + SinUltimaS(nombre.mid(5));
        // The final S belongs to the column name here: P_TA_Funciones gives "IDFunciones", where
        // the Personal form would give "IDFuncione".
        case Generada::PersonalEntera: return QStringLiteral("ID") + nombre.mid(5);
        case Generada::Tabla: {
            // The rules that use this form list names starting with "TA_", so the position found
            // is 0 and the cut falls at 3: TA_Rubros gives "IDRubro". A rule added with this form
            // needs "TA_" in its names, because a failed search returns -1 and the cut would fall
            // at 2.
            const int ta = int(nombre.indexOf(QLatin1String("TA_"), 0, Qt::CaseInsensitive));
            return QStringLiteral("ID") + SinUltimaS(nombre.mid(ta + 3));
        }
        // ClavesTablaReplica does not call this for a rule with fixed keys; the case is there so
        // that the switch names each value, and it yields an empty key.
        case Generada::No: break;
    }
    return QString();
}

}  // namespace

QString SinMarcaAdmin(const QString& Tabla) {
    QString t = Tabla;
    // QString::remove edits in place, so it works on the copy and the caller's text keeps its
    // marker. "@ADMIN_TA_TAREAS" becomes "TA_TAREAS".
    t.remove(QStringLiteral("@ADMIN_"), Qt::CaseInsensitive);
    return t;
}

FamiliaReplica FamiliaTablaReplica(const QString& Tabla) {
    // The lists hold bare names and are compared whole, so the marker and any outer spaces must go
    // first: " @ADMIN_V_MA_PRECIOS " is found as V_MA_PRECIOS and gives Precios.
    const QString nombre = SinMarcaAdmin(Tabla).trimmed();
    for (const Familia& f : Familias())
        for (const QString& t : f.tablas)
            if (Igual(nombre, t)) return f.familia;
    return FamiliaReplica::Ninguna;
}

// The result is a column name, not the flag's value. The switch has no default, so a compiler that
// warns about unhandled enumerators can point here when a family is added.
QString ColumnaExcepcion(FamiliaReplica familia) {
    switch (familia) {
        case FamiliaReplica::Articulos: return QStringLiteral("OL_ExceptoArticulos");
        case FamiliaReplica::Precios: return QStringLiteral("OL_ExceptoPrecios");
        case FamiliaReplica::Cuentas: return QStringLiteral("OL_ExceptoCuentas");
        case FamiliaReplica::Tablas: return QStringLiteral("OL_ExceptoTablas");
        // Configuration has a family but no flag column of its own, so it yields the same empty
        // text as Ninguna. A caller must treat empty as "nothing to look up" and not use it as a
        // column name.
        case FamiliaReplica::Configuracion:
        case FamiliaReplica::Ninguna: break;
    }
    return QString();
}

// The steps run from the general switch to the particular exceptions: the switch can end it at
// once, the list and the fixed names can only turn the answer to true, and the checks on the
// accounts tables can only refuse.
bool TablaReplicaGrupo(const QString& Tabla) {
    QString aux;
    // Only a value of exactly "0" lets the function go on; any other, an empty one included, means
    // no table is replayed on the group.
    if (Cfg(QStringLiteral("GRP_Deshabilitado"), aux, QStringLiteral("DATOS")) != QLatin1String("0")) return false;
    QString lista;
    Cfg(QStringLiteral("GRP_Tablas"), lista, QStringLiteral("DATOS"));
    bool replica = false;
    lista = lista.trimmed();
    if (!lista.isEmpty()) {
        // Names are searched with a bar on each side, so the first entry needs one in front:
        // "TA_TAREAS|TA_MONEDAS|" becomes "|TA_TAREAS|TA_MONEDAS|". The bar that closes the last
        // entry has to come from the setting itself.
        if (!lista.startsWith(QLatin1Char('|'))) lista.prepend(QLatin1Char('|'));
        // The bars make this a whole-name match, so a listed TA_CUENTASIVA does not also admit a
        // table called CUENTASIVA. The two V_MV_ names are looked for anywhere in the table's
        // name, so V_MV_CPTEINSUMOS is replayed without being listed, provided the list is not
        // empty.
        replica = lista.contains(QLatin1Char('|') + SinMarcaAdmin(Tabla) + QLatin1Char('|'), Qt::CaseInsensitive) ||
                  Tabla.contains(QLatin1String("V_MV_STATUS"), Qt::CaseInsensitive) ||
                  Tabla.contains(QLatin1String("V_MV_CPTE"), Qt::CaseInsensitive);
    }
    // These two tables are replayed whatever the list holds, even when it is empty; only the
    // general switch above stops them.
    if (Igual(Tabla, QStringLiteral("ma_contactos_cuentas")) || Igual(Tabla, QStringLiteral("ma_cuentas_servicios")))
        replica = true;
    // For the accounts tables the setting is a veto and never an approval: passing it leaves the
    // answer that the list gave.
    if (Igual(Tabla, QStringLiteral("MA_CUENTAS")) || Igual(Tabla, QStringLiteral("MA_CUENTASADIC"))) {
        const QString checks = Cfg(QStringLiteral("GRP_CHECKS"), aux, QStringLiteral("DATOS")).trimmed();
        if (!checks.isEmpty()) {
            // The running mode picks the character that counts: the first when gParametroAdicional
            // is "1", the third otherwise. With "110" the first mode goes on and any other is
            // refused. A text too short to have that character gives an empty piece, which is not
            // "0" and refuses nothing.
            const bool modo1 = gParametroAdicional == QLatin1String("1");
            if (modo1 && checks.mid(0, 1) == QLatin1String("0")) return false;
            if (!modo1 && checks.mid(2, 1) == QLatin1String("0")) return false;
        }
    }
    return replica;
}

// The array starts with eight empty texts, so a name that no rule matches returns all of them
// empty, and unused positions after the last key stay empty too.
ClavesReplica ClavesTablaReplica(const QString& Tabla) {
    ClavesReplica claves;
    // The letter case is kept because computed keys are cut from this text: "v_ta_bancos" gives
    // "IDbanco". Only the marker is removed; outer spaces stay and would prevent an exact match.
    const QString nombre = SinMarcaAdmin(Tabla);
    for (const ReglaClaves& regla : Reglas()) {
        if (!Coincide(regla, nombre)) continue;
        if (regla.generada != Generada::No) {
            // A computed rule fills key 1 alone, so a table with more than one key column needs a
            // rule with fixed names.
            claves[0] = ClaveGenerada(regla.generada, nombre);
        } else {
            // The bound of eight guards the fixed-size array. MV_APLICACION and MV_ASIENTOS fill
            // it completely.
            for (int i = 0; i < regla.claves.size() && i < 8; ++i) claves[i] = regla.claves[i];
        }
        // Without this stop a later, broader rule would overwrite the keys already found, and
        // surplus keys of a longer earlier rule would remain beside them.
        break;
    }
    return claves;
}

QString CondicionReplica(const ClavesReplica& claves, const QStringList& valores, const QString& Condicion) {
    QString texto;
    if (!Condicion.isEmpty()) {
        // The caller's condition is kept as written when it already brings its "WHERE "; otherwise
        // the word is put in front, with a leading space so that the text can follow a table name
        // directly.
        texto = Condicion.contains(QLatin1String("WHERE "), Qt::CaseInsensitive) ? Condicion
                                                                               : QStringLiteral(" WHERE ") + Condicion;
    }
    // Values exist for the first six keys only, as the callers pass Valor1 to Valor6. Keys 7 and 8
    // of tables such as MV_APLICACION are never tested here and must come through Condicion.
    for (int n = 0; n < 6 && n < valores.size(); ++n) {
        // An empty value skips its key without shifting the others. For V_MA_PRECIOS, the values
        // 'A', empty and 'C' give " WHERE IDLISTA = 'A' AND IDARTICULO = 'C'".
        if (valores[n].isEmpty()) continue;
        // The text is still empty only when there was no condition and no earlier value, so this
        // term must open the clause; later ones are joined with AND. The two spellings of WHERE
        // mean the same in SQL.
        if (texto.isEmpty())
            texto = n == 1 ? QStringLiteral(" Where ") : QStringLiteral(" WHERE ");
        else
            texto += QStringLiteral(" AND ");
        // The value is inserted unchanged, so it must already be a complete SQL literal, quotes
        // included. A value should be given only for a key the table has, since an empty key would
        // leave a term with no column.
        texto += claves[n] + QStringLiteral(" = ") + valores[n];
    }
    // With neither a condition nor a value the result is empty, and a statement built on it would
    // reach every row of the table, so callers have to rule that case out beforehand.
    return texto;
}
