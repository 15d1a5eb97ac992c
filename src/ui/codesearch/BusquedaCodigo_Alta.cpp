// Direct creation of an entry of a small code table from the code-search control: the "+"
// beside the box, offered to the users with the table's task; the code, and a motive's eight
// account rows, written in one transaction.
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <climits>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/ErrorBD.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/codesearch/BusquedaCodigo.h"

namespace {

struct TablaAlta {
    const char* tabla;
    const char* tarea;
    int largo;
};

// The tables that offer the "+", in the order they are looked up, with the task that grants it.
const TablaAlta kTablasAlta[] = {
    {"TA_ESTADOS", "D010301", 4},       {"TA_CCOSTO", "D010301", 4},          {"TA_CLASIFICACIONES", "D010301", 4},
    {"TA_TIPOVEHICULO", "D010301", 4},  {"TA_MARCAVEHICULO", "D010301", 4},   {"TA_PAISES", "D010301", 4},
    {"TA_TIPICOS", "D010301", 4},       {"TA_TIPODOCUMENTO", "D010301", 4},   {"V_TA_Bancos", "D010301", 4},
    {"V_Ta_Cajas", "D010301", 4},       {"V_TA_Categoria", "D010301", 4},     {"V_TA_Cpra_Vta", "D010301", 4},
    {"V_TA_DEPOSITO", "D010301", 4},    {"V_TA_DESTINO", "D010301", 4},       {"V_TA_MotivoCpra", "D010301", 4},
    {"V_TA_MotivoStock", "D010301", 4}, {"V_TA_MotivoVta", "D010301", 4},     {"V_TA_Origen", "D010301", 4},
    {"V_TA_Rubros", "D010301", 4},      {"V_TA_STATUS", "D010301", 4},        {"V_TA_Tecnicos", "D010301", 4},
    {"V_TA_TIPOACEITES", "D010301", 4}, {"V_TA_TipoArticulo", "D010301", 4},  {"V_TA_Unidad", "D010301", 4},
    {"V_TA_UnidadNegocio", "D010301", 4}, {"V_MA_MANTENIMIENTOS", "D010180", 25}, {"V_TA_VENDEDORES", "D010160", 4},
};

const TablaAlta* BuscaTabla(const QString& tabla) {
    for (const TablaAlta& t : kTablasAlta)
        if (tabla.compare(QString::fromLatin1(t.tabla), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

bool Igual(const QString& a, const char* b) { return a.compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0; }

// The account columns copied from the template row, after the motive and the VAT condition.
const char* const kCuentasVentas[] = {
    "Repuestos",      "Servicios",       "Otros",           "V_DFI_CTAVTA",   "V_DFI_IMPINT",   "V_DFI_PERCIB",
    "V_DFI_PERCIVA",  "V_DFI_PERCGAN",   "V_DFI_DESCUENTO", "C_CFI_CTACPRA",  "C_CFI_IMPINT",   "C_CFI_PERCIB",
    "C_CFI_PERCIVA",  "C_CFI_PERCGAN",   "C_CFI_DESCUENTO", "PG_DESCUENTO",   "PG_RETGAN",      "PG_RETIB",
    "PG_RETIVA",      "PG_ANTICIPOS",    "CB_DESCUENTO",    "CB_RETGAN",      "CB_RETIB",       "CB_RETIVA",
    "CB_ANTICIPOS",   "DFI_IVARI",       "DFI_IVARNI",      "COSTO_MERCADERIA", "V_DFI_IMPITC"};
const char* const kCuentasCompras[] = {
    "Repuestos",      "Servicios",       "Otros",           "V_DFI_CTAVTA",   "V_DFI_IMPINT",   "V_DFI_PERCIB",
    "V_DFI_PERCIVA",  "V_DFI_PERCGAN",   "V_DFI_DESCUENTO", "C_CFI_CTACPRA",  "C_CFI_IMPINT",   "C_CFI_PERCIB",
    "C_CFI_PERCIVA",  "C_CFI_PERCGAN",   "C_CFI_DESCUENTO", "PG_DESCUENTO",   "PG_RETGAN",      "PG_RETIB",
    "PG_RETIVA",      "PG_ANTICIPOS",    "CB_DESCUENTO",    "CB_RETGAN",      "CB_RETIB",       "CB_RETIVA",
    "CB_ANTICIPOS",   "CFI_IVARI",       "CFI_IVARNI",      "C_CFI_IMPITC",   "CFI_IVARI1",     "CFI_IVARI2"};

// One statement per VAT condition "   1" to "   8", each after a line break, with the template
// row's values as they are (their types kept).
QString FilasDeCuentas(bool ventas, const QString& codigo, const Recordset& plantilla, const DB_Dll& db) {
    QString lote;
    for (int condicion = 1; condicion <= 8; ++condicion) {
        const QString iva = Utilidades::AlineaDerecha(QString::number(condicion), 4);
        QString columnas, valores;
        if (ventas) {
            columnas = QStringLiteral("INSERT INTO [dbo].[V_TA_Input_Ventas] ( [IdMotivoVta] , [CondIva]");
            valores = QStringLiteral(" Values  ( ") + db.SQLValue(codigo) + QStringLiteral(" ,") + db.SQLValue(iva);
            for (const char* c : kCuentasVentas) {
                columnas += QStringLiteral(" ,[") + QString::fromLatin1(c) + QLatin1Char(']');
                valores += QStringLiteral(" ,") + db.SQLValue(plantilla.Campo(QString::fromLatin1(c)));
            }
            lote += QStringLiteral("\r\n") + columnas + QStringLiteral(")") + valores + QStringLiteral(")");
        } else {
            columnas = QStringLiteral("INSERT INTO V_TA_Input_Compras                   ([IdMotivoCpra]  ,[CondIva]");
            valores = QStringLiteral(" vALUES           (  ") + db.SQLValue(codigo) + QStringLiteral("  ,") + db.SQLValue(iva);
            for (const char* c : kCuentasCompras) {
                columnas += QStringLiteral("  ,[") + QString::fromLatin1(c) + QLatin1Char(']');
                valores += QStringLiteral("  ,") + db.SQLValue(plantilla.Campo(QString::fromLatin1(c)));
            }
            lote += QStringLiteral("\r\n") + columnas + QStringLiteral(")") + valores + QStringLiteral("  )");
        }
    }
    return lote;
}

}  // namespace

bool BusquedaCodigo::AltaDisponible() {
    largoCodigo_ = 4;
    const TablaAlta* t = BuscaTabla(Tabla);
    if (!t) return false;
    largoCodigo_ = t->largo;
    // The "+" goes with a user's right; a host that names no user offers no creation.
    const QString usuario = Utilidades::ValorCampoTexto(Usuario).trimmed();
    if (usuario.isEmpty() || !conexion_ || !conexionAbierta_) return false;
    const DB_Dll& db = *conexion_;
    Recordset rs = conexion_->gCnn().Execute(QStringLiteral("SELECT tarea FROM ta_tareas where tarea = ") +
                                             db.SQLValue(QString::fromLatin1(t->tarea)) + QStringLiteral(" and usuario = ") +
                                             db.SQLValue(usuario));
    return !rs.Bof();
}

void BusquedaCodigo::imgMas_Click() {
    const QString tabla = Tabla.trimmed();
    const QString texto = TxtBusqueda->text().trimmed();
    if (tabla.isEmpty() || texto.isEmpty()) return;
    const QString fallo = QStringLiteral("ERROR EN EL ALTA DIRECTA, UTILICE LA OPCION DEL MENÚ CORRESPONDIENTE.\r\n") + tabla;
    if (!conexion_ || !conexionAbierta_ || campoCodigo_.isEmpty() || campoDescripcion_.isEmpty()) {
        dlg::MsgBox(fallo, dlg::vbOKOnly);
        return;
    }
    ::Conexion& c = conexion_->gCnn();
    const DB_Dll& db = *conexion_;
    // Stored padded to 50, without commas and apostrophes; the duplicate test uses that same text.
    const QString descripcion = Utilidades::QuitaCaracteres(Utilidades::AlineaIzquierda(texto, 50), QStringLiteral(",'"));
    QString insercion;
    QString nuevo;
    try {
        Recordset repetido = c.Execute(QStringLiteral("SELECT ") + campoDescripcion_ + QStringLiteral(" FROM ") + tabla +
                                       QStringLiteral(" where ltrim(rtrim(") + campoDescripcion_ + QStringLiteral(")) = ") +
                                       db.SQLValue(descripcion.trimmed()) + QLatin1Char(' '));
        if (!repetido.Eof()) {
            dlg::MsgBox(QStringLiteral("El detalle ingresado ya existe, seleccionelo de la lista"), dlg::vbOKOnly);
            return;
        }
        GuardaTransaccion transaccion(c);
        // The next number after the highest code that reads as a whole number, read inside the
        // transaction; codes wider than their width (10000 at width 4) count as well.
        long long mayor = 0;
        Recordset codigos = c.Execute(QStringLiteral("SELECT ") + campoCodigo_ + QStringLiteral(" FROM ") + tabla);
        for (; !codigos.Eof(); codigos.MoveNext()) {
            const QString t = FieldVal(codigos.Campo(0)).trimmed();
            if (Utilidades::TieneSoloNumeros(t) && t.size() <= 18) mayor = std::max(mayor, t.toLongLong());
        }
        const long long numero = mayor + 1;
        if (numero > INT_MAX) throw ExcepcionBD(ErrorPropio(6, QStringLiteral("Desbordamiento")));
        nuevo = QString::number(numero);
        if (nuevo.size() < largoCodigo_) nuevo = Utilidades::AlineaDerecha(nuevo, largoCodigo_);
        // A code wider than its column would be cut by some engines: refused.
        const TipoColumnaADO columna = c.TipoColumna(tabla, campoCodigo_);
        if (columna.largo > 0 && (columna.tipo == 129 || columna.tipo == 130 || columna.tipo == 200 || columna.tipo == 202) &&
            nuevo.size() > columna.largo) {
            dlg::MsgBox(fallo, dlg::vbOKOnly);
            return;
        }
        const QString inicio = QStringLiteral("INSERT INTO ") + tabla + QLatin1Char('(') + campoCodigo_ + QLatin1Char(',') +
                               campoDescripcion_;
        // A new sale condition allows a maximum discount of 100; a server that holds the login
        // to the desk's rights lowers it to its administrator's maximum.
        if (Igual(tabla, "V_TA_Cpra_Vta"))
            insercion = inicio + QStringLiteral(",CantidadDias,HabilitadoPara,DtoMaximo,FechaHora_Grabacion) VALUES (") +
                        db.SQLValue(nuevo) + QLatin1Char(',') + db.SQLValue(descripcion) + QStringLiteral(",1,'VC',100,") +
                        db.SQLValue(vb::Ahora().date()) + QLatin1Char(')');
        else if (Igual(tabla, "V_MA_MANTENIMIENTOS"))
            insercion = inicio + QStringLiteral(", CUENTA) VALUES (") + db.SQLValue(nuevo) + QLatin1Char(',') +
                        db.SQLValue(descripcion) + QLatin1Char(',') + db.SQLValue(Cuenta.trimmed()) + QLatin1Char(')');
        else
            insercion = inicio + QStringLiteral(") VALUES (") + db.SQLValue(nuevo) + QLatin1Char(',') + db.SQLValue(descripcion) +
                        QLatin1Char(')');
        long long afectadas = 0;
        c.Execute(insercion, &afectadas);
        if (afectadas < 1) {
            dlg::MsgBox(fallo + QStringLiteral("\r\n") + insercion, dlg::vbOKOnly);
            return;
        }
        const bool ventas = Igual(tabla, "V_TA_MotivoVta");
        if (ventas || Igual(tabla, "V_TA_MotivoCpra")) {
            Recordset plantilla = c.Execute(ventas ? QStringLiteral("SELECT top 1 * FROM V_TA_Input_Ventas order by idMotivoVta asc")
                                                   : QStringLiteral("SELECT top 1 * FROM V_TA_Input_compras order by idMotivoCpra asc"));
            if (!plantilla.Eof()) c.Execute(FilasDeCuentas(ventas, nuevo, plantilla, db));
        }
        transaccion.Confirma();
    } catch (const ExcepcionBD&) {
        // Nothing stays written: the code and its account rows went in one transaction.
        dlg::MsgBox(fallo + insercion, dlg::vbOKOnly);
        return;
    }
    TxtBusqueda->setText(nuevo);
    ObtieneCodigo(true);
}
