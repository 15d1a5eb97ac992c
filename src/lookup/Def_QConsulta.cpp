/*
 * Turns a table name into the fields its lookup shows and returns, then runs the lookup.
 * ReglaConsultaTabla tries the rules by exact name, then those by prefix, and finally a special
 * case for postal codes. ConsultaPorTabla puts the rule's fields over the caller's and searches
 * through the shared gConsultas object, in catalogue mode or in direct mode. The same reference
 * parameters carry field names in and the chosen values out, so a caller must refill them before
 * each call.
 */
#include "lookup/Def_QConsulta.h"

#include <QFileInfo>

#include "access/Sesion.h"

#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/CatalogoConsultas.h"
#include "routines/Lanzador.h"
#include "routines/puertos/Consultas.h"

namespace {

// How a rule gets its key field: Fija takes the rule's own text, and the others make Deriva build
// it from the table's name.
enum class Clave { Fija, A, B, C, IdTras5, IdTrasVMA, IdTrasMA };

struct Regla {
    QStringList tablas;   // names compared ignoring case
    const char* mostrar;
    const char* clave;    // for Clave::Fija
    Clave derivada;
    // The further field that comes back with the chosen row; "" asks for none.
    const char* extra;
    // Per-table exceptions: name, display, key.
    QList<std::pair<const char*, std::pair<const char*, const char*>>> excepciones{};
};

// Drops one final "s" of either case: "Rubros" gives "Rubro" and "TITULOs" gives "TITULO".
QString SinS(QString t) {
    if (t.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) t.chop(1);
    return t;
}

// Cuts the prefix off the name, 5 characters for the "V_TA_" kind and 3 for the "TA_" kind, and
// puts "ID" before the rest: both V_TA_Rubros and TA_Rubros give IDRubro. The letters keep the
// case in which the caller wrote the table.
QString Deriva(Clave c, const QString& tabla) {
    switch (c) {
        case Clave::A: return QStringLiteral("ID") + SinS(tabla.mid(5));
        case Clave::B:
            // P_TA_Areas keeps its "s" and gives IDAreas, while P_TA_Grupos loses it and gives
            // IDGrupo.
            return IgualTexto(tabla, QStringLiteral("P_TA_Areas")) ? QStringLiteral("ID") + tabla.mid(5)
                                                                   : QStringLiteral("ID") + SinS(tabla.mid(5));
        case Clave::C: return QStringLiteral("ID") + SinS(tabla.mid(3));
        // The one derivation that never drops the "s": P_TA_Funciones gives IDFunciones.
        case Clave::IdTras5: return QStringLiteral("ID") + tabla.mid(5);
        case Clave::IdTrasVMA: return QStringLiteral("ID") + SinS(tabla.mid(5));
        case Clave::IdTrasMA: return QStringLiteral("ID") + SinS(tabla.mid(3));
        case Clave::Fija: break;
    }
    return QString();
}

// Rules by exact table name, where the first match wins. In an exception a nullptr leaves the
// rule's value standing: V_TA_Tecnicos shows NOMBRE but keeps the derived key IDTecnico, while
// V_TA_TipoArticulo keeps DESCRIPCION and takes IDTIPO as its key.
const QList<Regla>& Reglas() {
    static const QList<Regla> r = {
        {{"vt_proveedores", "vt_clientes"}, "Razon_Social", "Codigo", Clave::Fija, ""},
        {{"TA_COMPROBANTES", "V_TA_Cpte"}, "Descripcion", "Codigo", Clave::Fija, ""},
        {{"V_TA_PERCEPCION"}, "DESCRIPCION", "IDPERCEPCION", Clave::Fija, ""},
        {{"V_TA_RETENCIONES"}, "DESCRIPCION", "IDRETENCION", Clave::Fija, ""},
        {{"V_TA_UNIDADNEGOCIO"}, "DESCRIPCION", "CODIGO", Clave::Fija, ""},
        {{"V_ta_PoliticaPrecios"}, "Descripcion", "codigo", Clave::Fija, ""},
        {{"V_TA_CATEGORIAARTICULO"}, "DESCRIPCION", "idcategoria", Clave::Fija, ""},
        {{"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito", "V_TA_Tecnicos", "V_TA_Tareas",
          "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros", "V_TA_MotivoStock", "V_TA_CPRA_VTA", "V_TA_CATEGORIA",
          "V_TA_DESTINO", "V_TA_ORIGEN"},
         "DESCRIPCION", "", Clave::A, "",
         {{"V_TA_Tecnicos", {"NOMBRE", nullptr}}, {"V_TA_CPRA_VTA", {nullptr, "IDCOND_CPRA_VTA"}},
          {"V_TA_TipoArticulo", {nullptr, "IDTIPO"}}, {"V_TA_Cajas", {nullptr, "IDCajas"}}}},
        {{"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico", "P_TA_FormasDePago",
          "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial", "P_TA_MotivoEgreso", "P_TA_Grupos", "P_TA_EstadoBusqueda",
          "P_TA_Areas", "P_TA_IDIOMAS", "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE", "P_TA_Parentesco", "P_TA_EstadoCivil"},
         "Descripcion", "", Clave::B, "", {{"P_MA_Empresas", {"NombreEmpresa", nullptr}}}},
        {{"P_SINDICATOS"}, "Descripcion", "IdSindicato", Clave::Fija, ""},
        {{"P_TA_Funciones"}, "DESCRIPCION", "", Clave::IdTras5, ""},
        {{"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"}, "DESCRIPCION", "", Clave::C, "",
         {{"TA_TipoArticulo", {nullptr, "IDTIPO"}}}},
        {{"P_MA_Clientes"}, "RAZON_SOCIAL", "IDCLIENTE", Clave::Fija, ""},
        {{"V_TA_VENDEDORES"}, "NOMBRE", "idvendedor", Clave::Fija, "NOMBRE"},
        {{"V_MA_ARTICULOS"}, "DESCRIPCION", "", Clave::IdTrasVMA, "DESCRIPCION"},
        {{"V_MV_COTIZAR"}, "COT_OBSERVACIONES", "IDARTICULO", Clave::Fija, "COT_OBSERVACIONES"},
        {{"MA_ARTICULOS"}, "DESCRIPCION", "", Clave::IdTrasMA, "DESCRIPCION"},
        {{"MA_MODELOS"}, "NOMBRE", "NOMBRE", Clave::Fija, "NOMBRE"},
        {{"MA_CHOFERES"}, "APELLIDO, NOMBRES", "CODIGO", Clave::Fija, "NOMBRES"},
        {{"MA_DESTINATARIOS"}, "NOMBRE", "CODIGO", Clave::Fija, "NOMBRE"},
        {{"MA_VEHICULOS"}, "PATENTE,TIPO_VEHICULO,MODELO,TIPO", "PATENTE", Clave::Fija, "MODELO"},
        {{"MV_EJERCICIOS"}, "DESCRIPCION", "PERIODO", Clave::Fija, "DESCRIPCION"},
        {{"TA_USUARIOS"}, "NOMBRE", "NOMBRE", Clave::Fija, ""},
    };
    return r;
}

// The rules by prefix, after the named ones: (first 3, first 6 or empty, display, key, extra).
struct ReglaPrefijo {
    const char* tres;
    // Written in capitals, because the lookup compares them with the table's first six characters
    // turned to upper case. An empty list accepts whatever follows the first three.
    QStringList seis;
    const char* mostrar;
    const char* clave;
    const char* extra;
};
// Order matters, since the first match wins: the open "MA_" rule has to stay below the two that
// also check six characters, or it would hide them. MA_CLIENTES reaches the "MA_CLI" rule and
// brings back Codigo_sucursal; a name such as MA_ZONAS falls through to Descripcion and Codigo.
const QList<ReglaPrefijo>& ReglasPrefijo() {
    static const QList<ReglaPrefijo> r = {
        {"TA_", {}, "DESCRIPCION", "CODIGO", "DESCRIPCION"},
        {"MA_", {"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE"}, "Razon_Social", "Codigo", "Razon_Social"},
        {"MA_", {"MA_CLI"}, "Razon_Social", "Codigo", "Codigo_sucursal"},
        {"MA_", {}, "Descripcion", "Codigo", "Descripcion"},
        {"[MA", {"[MA_CA"}, "nombre", "Codigo", "nombre"},
        {"MV_", {"MV_PRO"}, "ASUNTO", "ID", "ASUNTO"},
    };
    return r;
}

// Lets a null pointer from the rule tables become a null QString.
QString Txt(const char* t) { return t ? QString::fromUtf8(t) : QString(); }

}  // namespace

const QStringList& ProgramasConsultaDirecta() {
    static const QStringList p = {suite::kSistemaPersonal, suite::kLiquidacionSueldos, suite::kControlHorario};
    return p;
}

CamposConsultaTabla ReglaConsultaTabla(QString& Tabla) {
    CamposConsultaTabla c;
    // The name as received is kept, because Tabla may be renamed below while the exceptions and
    // the postal-code test still need the original.
    const QString t = Tabla;
    for (const Regla& r : Reglas()) {
        bool esta = false;
        for (const QString& n : r.tablas) esta = esta || IgualTexto(t, n);
        if (!esta) continue;
        c.regla = true;
        c.CampoMostrar = Txt(r.mostrar);
        c.CampoDevuelto = r.derivada == Clave::Fija ? Txt(r.clave) : Deriva(r.derivada, t);
        c.CampoExtra = Txt(r.extra);
        for (const auto& e : r.excepciones) {
            if (!IgualTexto(t, Txt(e.first))) continue;
            if (e.second.first) c.CampoMostrar = Txt(e.second.first);
            if (e.second.second) c.CampoDevuelto = Txt(e.second.second);
        }
        // The rename reaches the caller through the reference, so the statement built later reads
        // VT_TA_Cpte. The fields were already settled from the old name.
        if (IgualTexto(t, QStringLiteral("TA_COMPROBANTES")) || IgualTexto(t, QStringLiteral("V_TA_Cpte")))
            Tabla = QStringLiteral("VT_TA_Cpte");
        break;
    }
    // Prefix rules serve only tables without a named rule: MA_ARTICULOS keeps its derived key
    // IDARTICULO instead of the "Codigo" that "MA_" would give.
    if (!c.regla) {
        const QString tres = t.left(3).toUpper(), seis = t.left(6).toUpper();
        for (const ReglaPrefijo& r : ReglasPrefijo()) {
            if (tres != QLatin1String(r.tres)) continue;
            if (!r.seis.isEmpty() && !r.seis.contains(seis)) continue;
            c.regla = true;
            c.CampoMostrar = Txt(r.mostrar);
            c.CampoDevuelto = Txt(r.clave);
            c.CampoExtra = Txt(r.extra);
            break;
        }
    }
    // Has to come after the prefix rules: "ta_codigospostales" also matches "TA_", which has just
    // set DESCRIPCION and CODIGO, and these values replace them.
    if (IgualTexto(t, QStringLiteral("ta_codigospostales"))) {
        c.regla = true;
        c.CampoMostrar = QStringLiteral("LOCALIDAD");
        c.CampoDevuelto = QStringLiteral("cp");
        c.CampoExtra = QStringLiteral("LOCALIDAD");
    }
    return c;
}

void ConsultaPorTabla(QString& Tabla, QString& CampoMostrar, QString& CampoDevuelto, QString& CampoExtra,
                      bool ConsultaDirecta, QString& Condicion) {
    const CamposConsultaTabla regla = ReglaConsultaTabla(Tabla);
    // Without a rule, the field names the caller passed are the ones used.
    if (regla.regla) {
        CampoMostrar = regla.CampoMostrar;
        CampoDevuelto = regla.CampoDevuelto;
        CampoExtra = regla.CampoExtra;
    }
    // Direct mode applies when the catalogue file does not exist or when the running program is
    // one of those listed in ProgramasConsultaDirecta.
    bool directa = !QFileInfo(RutaCatalogoConsultas()).isFile();
    for (const QString& p : ProgramasConsultaDirecta()) directa = directa || IgualTexto(identidad::NombreArchivoPrograma(), p);
    Consultas& c = gConsultas();
    if (!directa) {
        if (IgualTexto(Tabla, QStringLiteral("VT_CLIENTES")) || IgualTexto(Tabla, QStringLiteral("VT_PROVEEDORES")))
            CampoDevuelto = QStringLiteral("CODIGO");
        // The complete statement travels along as SentenciaOpcional, while the table name is the
        // lookup itself. Lib_ClsCons3 runs such a statement as it stands when no catalogue entry
        // serves the table, which is why the condition is already inside it.
        const QString sentencia = QStringLiteral("select ") + CampoMostrar + QLatin1Char(',') + CampoDevuelto +
                                  QStringLiteral(" from ") + Tabla + QLatin1Char(' ') + Condicion;
        // Set before each search, since Lib_ClsCons3 clears CampoDevuelto and the list of returned
        // fields once a search is over.
        c.CampoDevuelto = CampoDevuelto;
        if (!CampoExtra.isEmpty()) c.CmpsDevueltos << CampoExtra;
        // Copies, because ConsultaSearch may rewrite both arguments; the caller's Condicion stays
        // as it was.
        QString campo, donde = Condicion;
        c.ConsultaSearch(Tabla, &c.CmpsDevueltos, QString(), campo, donde, sentencia, false, QString());
        const QString valor = Utilidades::ValorCampoTexto(c.ValorDevuelto);
        // From here on CampoDevuelto holds a value and no longer a field name. With nothing chosen
        // both outputs are emptied, so a field name is never taken for a key.
        if (!valor.isEmpty()) {
            CampoDevuelto = valor;
            if (!c.Valores.isEmpty()) CampoExtra = Utilidades::ValorCampoTexto(c.Valores.first());
        } else {
            CampoDevuelto.clear();
            CampoExtra.clear();
        }
        return;
    }
    // The caller did not ask for a direct lookup: nothing is shown and the parameters go back
    // holding field names.
    if (!ConsultaDirecta) return;
    if (CampoMostrar.trimmed().isEmpty()) CampoMostrar = QStringLiteral(" * ");
    c.CampoDevuelto = CampoDevuelto;
    // A complete select goes as the lookup itself here, with no list of further fields, so
    // CampoExtra is not filled from the chosen row.
    c.ConsultaSearch(QStringLiteral("select ") + CampoMostrar + QLatin1Char(',') + CampoDevuelto + QStringLiteral(" from ") +
                         Tabla + QLatin1Char(' ') + Condicion,
                     nullptr, QString(), QString(), QString(), QString(), false, QString());
    const QString valor = Utilidades::ValorCampoTexto(c.ValorDevuelto);
    CampoDevuelto = valor.isEmpty() ? QString() : valor;
}
