/*
 * Turns a table name into the columns, table expression and flags that a code search needs.
 * DefineBusqueda walks an ordered list of rows, takes the first one that Coincide accepts, derives
 * the code column from its rule and then applies its extra change. FiltroDeTabla is a second
 * lookup, made with the table that results from the first, and yields an SQL condition plus values
 * of its own for table and columns. Both lists are static constants built on first use, and
 * results are returned by value, so calls leave no state behind. An optional left empty tells the
 * caller that the row has nothing to say about that value.
 */
#include "ui/codesearch/DefinicionBusqueda.h"

#include <QStringList>

namespace {

// How a row recognises a table name.
enum class Forma {
    Nombres,     // one of the listed names
    TA,          // characters 1-3 or 5-7 are "TA_"
    MAConRazon,  // "MA_" whose first six characters are one of the listed ones
    MA,          // any other "MA_"
    Prefijo6,    // first six characters, in capitals, equal to the listed one
    MAoMV,       // any other "[MA" or "MV_"
};

// How a row names the code column.
enum class Regla {
    Fijo,            // the text given
    A,               // "ID" + after the first "V_TA_", one final S dropped
    B,               // "ID" + from the sixth character, one final S dropped ("P_TA_Areas" keeps it)
    DesdeSexto,      // "ID" + from the sixth character, unchanged
    C,               // "ID" + after the first "TA_", one final S dropped
    TrasPrefijo,     // "ID" + after the prefix given, one final S dropped
    Igual,           // unchanged
};

// What else the row does.
enum class Cambio { Nada, Telefono, VT_TA_Cpte, SinFIS, Pagos, Comprobantes, TablaSinRecortar, Calendario, Articulos,
                    Vehiculos, NoDisponible };

// A table name and the column that replaces the row's usual one for it. The name is compared
// ignoring case.
struct Excepcion {
    const char* nombre;
    const char* valor;
};

// One row of the definition table. Which members count depends on forma and regla: nombres stays
// empty for the forms that test a fixed prefix, and codigo is read just for Fijo and TrasPrefijo,
// where it must not be null.
struct Fila {
    int numero;
    Forma forma;
    // For MAConRazon and Prefijo6 these must be six-character prefixes in capitals, because they
    // are looked up with a case-sensitive contains against a capitalised name.
    QStringList nombres;
    const char* descripcion;  // nullptr: unchanged
    Regla regla;
    const char* codigo;       // Fijo: the column; TrasPrefijo: the prefix
    Cambio cambio;
    // Consulted when descripcion is not null; a row without a description ignores this list.
    QList<Excepcion> descripciones;  // per name
    QList<Excepcion> codigos;        // per name
};

QStringList L(std::initializer_list<const char*> n) {
    QStringList r;
    for (const char* s : n) r << QString::fromLatin1(s);
    return r;
}

// Order matters, since broad prefix rows come after the exact names. TA_Cpte stops at row 15
// before the general TA row 27; MA_CLIENTES stops at row 28 and gets Razon_Social, while
// MA_CUENTAS goes on to row 29 and gets Descripcion. A new exact name must be placed above any
// prefix row that would also accept it.
const QList<Fila>& Definiciones() {
    static const QList<Fila> filas = {
        {1, Forma::Nombres, L({"vt_clientes", "vt_proveedores"}), "Razon_Social", Regla::Fijo, "Codigo", Cambio::Nada, {}, {}},
        {2, Forma::Nombres, L({"VT_CLIENTES_TEL"}), "TELEFONO", Regla::Fijo, "CODIGO", Cambio::Telefono, {}, {}},
        {3, Forma::Nombres, L({"V_TA_Cpte", "TA_COMPROBANTES"}), "Descripcion", Regla::Fijo, "Codigo", Cambio::VT_TA_Cpte, {}, {}},
        {4, Forma::Nombres, L({"V_TA_PERCEPCION"}), "DESCRIPCION", Regla::Fijo, "IDPERCEPCION", Cambio::Nada, {}, {}},
        {5, Forma::Nombres, L({"V_TA_RETENCIONES"}), "DESCRIPCION", Regla::Fijo, "IDRETENCION", Cambio::Nada, {}, {}},
        {6, Forma::Nombres, L({"V_TA_UNIDADNEGOCIO"}), "DESCRIPCION", Regla::Fijo, "CODIGO", Cambio::Nada, {}, {}},
        {7, Forma::Nombres, L({"V_ta_PoliticaPrecios"}), "Descripcion", Regla::Fijo, "codigo", Cambio::Nada, {}, {}},
        {8, Forma::Nombres, L({"V_TA_CATEGORIAARTICULO"}), "DESCRIPCION", Regla::Fijo, "idcategoria", Cambio::Nada, {}, {}},
        {9, Forma::Nombres,
         L({"V_TA_ORIGEN", "V_TA_DESTINO", "V_TA_CATEGORIA", "V_TA_CPRA_VTA", "V_TA_MotivoStock", "V_TA_Rubros", "V_TA_TipoArticulo",
            "V_TA_Unidad", "V_TA_Tareas", "V_TA_Tecnicos", "V_TA_Deposito", "V_TA_MotivoCpra", "V_TA_MotivoVta", "V_TA_Bancos",
            "V_TA_Cajas"}),
         "DESCRIPCION", Regla::A, nullptr, Cambio::Nada, {{"V_TA_Tecnicos", "NOMBRE"}},
         {{"V_TA_CPRA_VTA", "IDCOND_CPRA_VTA"}, {"V_TA_TipoArticulo", "IDTIPO"}, {"V_TA_Cajas", "IDCajas"}}},
        {10, Forma::Nombres,
         L({"P_TA_EstadoCivil", "P_TA_Parentesco", "P_TA_ESTADOPOSTULANTE", "P_TA_TITULOs", "P_TA_IDIOMAS", "P_TA_Areas",
            "P_TA_EstadoBusqueda", "P_TA_Grupos", "P_TA_MotivoEgreso", "P_TA_ObraSocial", "P_TA_ZONARESIDENCIA", "P_MA_Empresas",
            "P_TA_FormasDePago", "P_TA_CentroMedico", "P_TA_Categorizacion", "P_TA_CONOCIMIENTOS", "P_TA_NIVELESTUDIO"}),
         "Descripcion", Regla::B, nullptr, Cambio::Nada, {{"P_MA_Empresas", "NombreEmpresa"}}, {}},
        {11, Forma::Nombres, L({"P_SINDICATOS"}), "Descripcion", Regla::Fijo, "IdSindicato", Cambio::Nada, {}, {}},
        {12, Forma::Nombres, L({"P_TA_Funciones"}), "DESCRIPCION", Regla::DesdeSexto, nullptr, Cambio::Nada, {}, {}},
        {13, Forma::Nombres, L({"TA_Rubros", "TA_TipoArticulo", "TA_MotivoStock", "TA_Deposito", "TA_Categoria"}), "DESCRIPCION",
         Regla::C, nullptr, Cambio::Nada, {}, {{"TA_TipoArticulo", "IDTIPO"}}},
        {14, Forma::Nombres, L({"P_MA_Clientes"}), "RAZON_SOCIAL", Regla::Fijo, "IDCLIENTE", Cambio::Nada, {}, {}},
        {15, Forma::Nombres, L({"TA_Cpte"}), "DESCRIPCION", Regla::Fijo, "CODIGO", Cambio::Nada, {}, {}},
        {16, Forma::Nombres, L({"V_MA_MANTENIMIENTOS"}), "DESCRIPCION", Regla::Fijo, "CODIGO", Cambio::Nada, {}, {}},
        {17, Forma::Nombres, L({"V_TA_VENDEDORES"}), "NOMBRE", Regla::Fijo, "idvendedor", Cambio::Nada, {}, {}},
        // The view of the articles has no row of its own; it takes the article columns.
        {18, Forma::Nombres, L({"V_MA_ARTICULOS", "VT_MA_ARTICULOS"}), "DESCRIPCION", Regla::TrasPrefijo, "V_MA_",
         Cambio::Articulos, {}, {{"VT_MA_ARTICULOS", "IDARTICULO"}}},
        {19, Forma::Nombres, L({"V_MV_COTIZAR"}), "COT_OBSERVACIONES", Regla::Fijo, "IDARTICULO", Cambio::Nada, {}, {}},
        {20, Forma::Nombres, L({"MA_ARTICULOS"}), "DESCRIPCION", Regla::TrasPrefijo, "MA_", Cambio::Nada, {}, {}},
        {21, Forma::Nombres, L({"MA_MODELOS"}), "NOMBRE", Regla::Fijo, "NOMBRE", Cambio::Nada, {}, {}},
        {22, Forma::Nombres, L({"MA_CHOFERES"}), "APELLIDO", Regla::Fijo, "CODIGO", Cambio::Nada, {}, {}},
        {23, Forma::Nombres, L({"MA_DESTINATARIOS"}), "NOMBRE", Regla::Fijo, "CODIGO", Cambio::Nada, {}, {}},
        {24, Forma::Nombres, L({"MA_VEHICULOS"}), "DESCRIPCION", Regla::Fijo, "PATENTE", Cambio::Vehiculos, {}, {}},
        {25, Forma::Nombres, L({"MV_EJERCICIOS"}), "DESCRIPCION", Regla::Fijo, "PERIODO", Cambio::Nada, {}, {}},
        {26, Forma::Nombres, L({"TA_USUARIOS"}), "NOMBRE", Regla::Fijo, "NOMBRE", Cambio::Nada, {}, {}},
        {27, Forma::TA, {}, "DESCRIPCION", Regla::Fijo, "CODIGO", Cambio::SinFIS, {}, {}},
        {28, Forma::MAConRazon, L({"MA_PRO", "MA_VEN", "MA_TRA", "MA_CON", "MA_AGE", "MA_CLI"}), "Razon_Social", Regla::Fijo,
         "Codigo", Cambio::Nada, {}, {}},
        {29, Forma::MA, {}, "Descripcion", Regla::Fijo, "Codigo", Cambio::Nada, {}, {}},
        {30, Forma::Prefijo6, L({"[MA_CA"}), "nombre", Regla::Fijo, "Codigo", Cambio::Nada, {}, {}},
        {31, Forma::Prefijo6, L({"MV_PRO"}), "ASUNTO", Regla::Fijo, "ID", Cambio::Nada, {}, {}},
        // Other master and movement tables have no columns of their own: not searched.
        {32, Forma::MAoMV, {}, nullptr, Regla::Igual, nullptr, Cambio::NoDisponible, {}, {}},
        {33, Forma::Nombres, L({"SERIE", "MPAGO"}), "Descripcion", Regla::Fijo, "CodigoOpcional", Cambio::Pagos, {}, {}},
        {34, Forma::Nombres, L({"TC"}), "DESCRIPCION", Regla::Fijo, "CODIGO", Cambio::Comprobantes, {}, {}},
        {35, Forma::Nombres, L({"V_TA_MOTIVOS"}), "DESCRIPCION", Regla::Fijo, "CODIGO", Cambio::TablaSinRecortar, {}, {}},
        {36, Forma::Nombres, L({"FECHA"}), nullptr, Regla::Igual, nullptr, Cambio::Calendario, {}, {}},
    };
    return filas;
}

bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The name is tested as passed, without trimming, so a trailing blank defeats the exact form but
// not the prefix forms.
bool Coincide(const Fila& f, const QString& tb) {
    const QString mayus = tb.toUpper();
    switch (f.forma) {
        case Forma::Nombres:
            for (const QString& n : f.nombres)
                if (Igual(n, tb)) return true;
            return false;
        case Forma::TA:
            // The second test accepts a four-character prefix: in FIS_TA_ZONA, "TA_" starts at
            // index 4. On a shorter name mid gives an empty string or a fragment, which does not
            // match.
            return mayus.mid(0, 3) == u"TA_" || mayus.mid(4, 3) == u"TA_";
        case Forma::MAConRazon:
            // ma_clientes is accepted too, as its capitals begin with MA_CLI.
            return mayus.startsWith(u"MA_") && f.nombres.contains(mayus.left(6));
        case Forma::MA:
            return mayus.startsWith(u"MA_");
        case Forma::Prefijo6:
            return f.nombres.contains(mayus.left(6));
        case Forma::MAoMV:
            // MV_EJERCICIOS and names starting with MV_PRO are taken by rows 25 and 31, so they do
            // not get this far.
            return mayus.startsWith(u"[MA") || mayus.startsWith(u"MV_");
    }
    return false;
}

// Removes one letter at most: Rubros becomes Rubro, Deposito stays, and an empty text stays empty.
QString SinSFinal(const QString& t) {
    return t.endsWith(QLatin1Char('S'), Qt::CaseInsensitive) ? t.left(t.size() - 1) : t;
}

// The prefix is sought anywhere in the name, not just at the start. Without it the whole text
// comes back, so the code column would be "ID" plus the full name.
QString TrasPrimer(const QString& t, const QString& prefijo) {
    const int p = static_cast<int>(t.indexOf(prefijo, 0, Qt::CaseInsensitive));
    return p < 0 ? t : t.mid(p + prefijo.size());
}

// An empty result tells DefineBusqueda to use the row's general value.
std::optional<QString> Excepto(const QList<Excepcion>& lista, const QString& tb) {
    for (const Excepcion& e : lista)
        if (Igual(QString::fromLatin1(e.nombre), tb)) return QString::fromLatin1(e.valor);
    return std::nullopt;
}

// The telephones of the customers and of the documents of one account, with their names,
// holding no letter and at least six digits.
QString TablaTelefonos(const QString& cuentaSql) {
    // Digits are counted by removing them and comparing lengths: "011-4567" has length 8, leaves
    // "-" of length 1, and so has 7 digits. The condition is used in both halves of the union.
    const QString c = QStringLiteral(
        "TELEFONO IS NOT NULL AND TELEFONO NOT LIKE '%[a-zA-Z]%' AND (LEN(TELEFONO) - LEN(REPLACE(REPLACE(REPLACE(REPLACE("
        "REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(TELEFONO,'0',''),'1',''),'2',''),'3',''),'4',''),'5',''),'6',''),"
        "'7',''),'8',''),'9',''))) >= 6");
    // A blank name becomes NULL through NULLIF, which makes ' - ' plus the name NULL too, and
    // ISNULL turns that into nothing: the telephone then appears without a dangling dash. UNION
    // also drops rows repeated between customers and documents.
    return QStringLiteral("(SELECT CODIGO, (TELEFONO + ISNULL(' - ' + NULLIF(LTRIM(RTRIM(RAZON_SOCIAL)), ''), '')) AS TELEFONO "
                          "FROM VT_CLIENTES WHERE ") +
           c +
           QStringLiteral(" UNION SELECT DISTINCT IDCOMPROBANTE AS CODIGO, (TELEFONO + ISNULL(' - ' + "
                          "NULLIF(LTRIM(RTRIM(NOMBRE)), ''), '')) AS TELEFONO FROM V_MV_CPTE WHERE CUENTA = ") +
           cuentaSql + QStringLiteral(" AND ") + c + QStringLiteral(") AS X");
}

}  // namespace

// V_TA_Tecnicos shows the order of work: row 9 matches, the exception list gives NOMBRE as
// description, and rule A gives IDTecnico as code. The columns are settled before the row's extra
// change is applied.
DefinicionBusqueda DefineBusqueda(const QString& TB, const QString& cuentaSql) {
    DefinicionBusqueda d;
    for (const Fila& f : Definiciones()) {
        if (!Coincide(f, TB)) continue;
        d.fila = f.numero;
        d.disponible = true;
        // Rows with no description, such as FECHA, leave the optional empty instead of storing an
        // empty name.
        if (f.descripcion) d.campoDescripcion = Excepto(f.descripciones, TB).value_or(QString::fromLatin1(f.descripcion));
        // An exception beats the rule: V_TA_TipoArticulo gives IDTIPO, where rule A would have
        // built IDTipoArticulo.
        if (const auto e = Excepto(f.codigos, TB)) {
            d.campoCodigo = *e;
        } else {
            switch (f.regla) {
                case Regla::Fijo: d.campoCodigo = QString::fromLatin1(f.codigo); break;
                // V_TA_Rubros gives IDRubro. The letters keep the case the caller used.
                case Regla::A: d.campoCodigo = QStringLiteral("ID") + SinSFinal(TrasPrimer(TB, QStringLiteral("V_TA_"))); break;
                case Regla::B:
                    // The first five characters, "P_TA_" or "P_MA_", are cut by position:
                    // P_TA_Grupos gives IDGrupo, and P_TA_Areas gives IDAreas.
                    d.campoCodigo = QStringLiteral("ID") + (Igual(TB, QStringLiteral("P_TA_Areas")) ? TB.mid(5) : SinSFinal(TB.mid(5)));
                    break;
                // P_TA_Funciones keeps its S and gives IDFunciones.
                case Regla::DesdeSexto: d.campoCodigo = QStringLiteral("ID") + TB.mid(5); break;
                case Regla::C: d.campoCodigo = QStringLiteral("ID") + SinSFinal(TrasPrimer(TB, QStringLiteral("TA_"))); break;
                case Regla::TrasPrefijo:
                    // V_MA_ARTICULOS gives IDARTICULO. VT_MA_ARTICULOS does not contain "V_MA_",
                    // which is why its row lists the column as an exception.
                    d.campoCodigo = QStringLiteral("ID") + SinSFinal(TrasPrimer(TB, QString::fromLatin1(f.codigo)));
                    break;
                case Regla::Igual: break;
            }
        }
        switch (f.cambio) {
            case Cambio::Nada: break;
            case Cambio::Telefono:
                // Both names take the whole subquery, so the columns TELEFONO and CODIGO set above
                // are the ones it selects.
                d.tb = d.tabla = TablaTelefonos(cuentaSql);
                break;
            // Just the caller's name changes; tabla stays empty, so the searched table is still
            // the original name trimmed.
            case Cambio::VT_TA_Cpte: d.tb = QStringLiteral("VT_TA_Cpte"); break;
            // The same steps run on two copies because tabla takes the trimmed name and tb keeps
            // any outer blanks.
            case Cambio::SinFIS: {
                QString t = TB.trimmed();
                QString tb = TB;
                if (t.startsWith(QLatin1String("FIS_"), Qt::CaseInsensitive)) t = t.mid(4);
                if (tb.startsWith(QLatin1String("FIS_"), Qt::CaseInsensitive)) tb = tb.mid(4);
                // Must follow the removal of FIS_: FIS_TA_COMPROBANTES_1 first becomes
                // TA_COMPROBANTES_1 and then TA_COMPROBANTES.
                if (Igual(t, QStringLiteral("TA_COMPROBANTES_1"))) t = QStringLiteral("TA_COMPROBANTES");
                if (Igual(tb, QStringLiteral("TA_COMPROBANTES_1"))) tb = QStringLiteral("TA_COMPROBANTES");
                d.tabla = t;
                d.tb = tb;
                break;
            }
            case Cambio::Pagos: d.tabla = QStringLiteral("VT_MP_PAGOS"); break;
            case Cambio::Comprobantes: d.tb = d.tabla = QStringLiteral("TA_COMPROBANTES"); break;
            // Setting tabla explicitly avoids the trimming that applies when it is empty.
            case Cambio::TablaSinRecortar: d.tabla = TB; break;
            case Cambio::Calendario: d.calendario = true; break;
            case Cambio::Articulos: d.articulos = true; break;
            // ISNULL guards each part but the plate, since one NULL would make the whole joined
            // text NULL. The subquery exposes PATENTE and DESCRIPCION, the two columns this row
            // names.
            case Cambio::Vehiculos:
                // Plate, vehicle type, make, model and type shown and matched as one text.
                d.tabla = QStringLiteral("(SELECT PATENTE, (PATENTE + ' ' + ISNULL(TIPO_VEHICULO, '') + ' ' + ISNULL(MARCA, '') + ' ' + "
                                         "ISNULL(MODELO, '') + ' ' + ISNULL(TIPO, '')) AS DESCRIPCION FROM MA_VEHICULOS) AS X");
                break;
            // Undoes the value set on matching, but fila stays 32, so a refused table can be told
            // from an unknown one.
            case Cambio::NoDisponible: d.disponible = false; break;
        }
        return d;
    }
    // No row matched: fila keeps 37 and disponible stays false. V_TA_FAMILIAS ends here, and its
    // columns come from FiltroDeTabla.
    return d;
}

// Looks up tabla by full name, ignoring case. TB serves just for the row that asks for the name
// exactly as the caller gave it.
FiltroDefinicion FiltroDeTabla(const QString& tabla, const QString& TB) {
    struct FilaFiltro {
        QStringList nombres;
        const char* filtro;
        const char* tabla;
        const char* descripcion;
        const char* codigo;
        bool tablaSinRecortar;
        bool vendedor;
    };
    // The non-empty conditions begin with "and", so they must be appended to a WHERE that already
    // has a condition. Names with a suffix, such as MA_CUENTAS/SOLOIMPUTABLES, are not real tables
    // here: their row also gives MA_CUENTAS as the table to search.
    static const QList<FilaFiltro> filas = {
        {L({"MA_CUENTAS_CAJAYBANCO"}), "and (MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1", "MA_CUENTAS",
         nullptr, nullptr, false, false},
        {L({"MA_CUENTAS"}), " and Dada_De_Baja = 0 ", nullptr, nullptr, nullptr, false, false},
        {L({"MA_CUENTAS/SOLOIMPUTABLES"}),
         " and (TIPOVISTA IS NULL OR TIPOVISTA = '') AND (MEDIODEPAGO IS NULL OR MEDIODEPAGO = '' OR MEDIODEPAGO = 'RI' OR "
         "MEDIODEPAGO = 'RG' OR MEDIODEPAGO = 'RB')  AND TITULO = 0 AND Dada_De_Baja = 0 ",
         "MA_CUENTAS", nullptr, nullptr, false, false},
        {L({"VT_PROVEEDORES", "VT_CLIENTES"}), "and Dada_De_Baja = 0", nullptr, nullptr, nullptr, false, true},
        {L({"V_MA_ARTICULOS", "VT_MA_ARTICULOS"}), "and SUSPENDIDO = 0", nullptr, nullptr, nullptr, false, false},
        {L({"MA_CONTACTOS"}), "", nullptr, "Nombre_y_Apellido", "IdContacto", false, false},
        {L({"V_TA_FAMILIAS"}), "", nullptr, "DESCRIPCION", "IDFAMILIA", true, false},
    };
    FiltroDefinicion r;
    for (const FilaFiltro& f : filas) {
        bool esta = false;
        for (const QString& n : f.nombres) esta = esta || Igual(n, tabla);
        if (!esta) continue;
        r.coincide = true;
        // An empty filter is still a match, as with MA_CONTACTOS, so callers should test coincide
        // and not the text.
        r.filtro = QString::fromLatin1(f.filtro);
        if (f.tabla) r.tabla = QString::fromLatin1(f.tabla);
        if (f.tablaSinRecortar) r.tabla = TB;
        if (f.descripcion) r.campoDescripcion = QString::fromLatin1(f.descripcion);
        if (f.codigo) r.campoCodigo = QString::fromLatin1(f.codigo);
        // Raised for VT_PROVEEDORES and VT_CLIENTES. It is a flag alone; no seller condition is
        // added to filtro here.
        r.restriccionVendedor = f.vendedor;
        return r;
    }
    // With no match the filter is empty and the optionals are unset, so the first definition
    // stands as it was.
    return r;
}
