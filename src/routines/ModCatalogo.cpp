#include "routines/ModCatalogo.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QList>
#include <QStringList>

#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Rutas.h"
#include "routines/CatalogoConsultas.h"

namespace {

const QList<RegConsulta>& ConsultasPorDefecto() {
    static const QList<RegConsulta> lista = {
        {QStringLiteral("ARTICULOS"), QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("|DESCRIPCION|IDARTICULO|"), {}},
        {QStringLiteral("CLIENTES"), QStringLiteral("VT_CLIENTES"), QStringLiteral("|RAZON_SOCIAL|CODIGO|CONTACTO|"), {}},
        {QStringLiteral("PROVEEDORES"), QStringLiteral("VT_PROVEEDORES"), QStringLiteral("|RAZON_SOCIAL|CODIGO|"), {}},
        {QStringLiteral("CONTACTOS"), QStringLiteral("MA_CONTACTOS"),
         QStringLiteral("|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"), {}},
        {QStringLiteral("VENDEDORES"), QStringLiteral("V_TA_VENDEDORES"), QStringLiteral("|NOMBRE|IDVENDEDOR|"), {}},
        {QStringLiteral("TECNICOS"), QStringLiteral("V_TA_TECNICOS"), QStringLiteral("|NOMBRE|IDTECNICO|"), {}},
        {QStringLiteral("MANTENIMIENTOS"), QStringLiteral("V_MA_MANTENIMIENTOS"), QStringLiteral("|DESCRIPCION|CODIGO|"), {}},
        {QStringLiteral("CUENTAS"), QStringLiteral("MA_CUENTAS"), QStringLiteral("|DESCRIPCION|CODIGO|"), {}},
        {QStringLiteral("TAREAS"), QStringLiteral("V_TA_Tareas"), QStringLiteral("|Descripcion|IdTarea|"), {}},
        {QStringLiteral("UnidadNegocio"), QStringLiteral("V_TA_UnidadNegocio"), QStringLiteral("|Descripcion|Codigo|"), {}},
        {QStringLiteral("DEPOSITO"), QStringLiteral("V_TA_DEPOSITO"), QStringLiteral("|Descripcion|IdDeposito|"), {}},
    };
    return lista;
}

const QString kArchivoAnchos = QStringLiteral("CONSULTASLEN.KVT");

// One field of a width line: a quoted text up to its closing quote, or bare text up to the
// comma. False when the line holds no well-formed field at `pos`.
bool LeeCampo(const QString& linea, int& pos, QString& campo) {
    while (pos < linea.size() && linea[pos] == QLatin1Char(' ')) ++pos;
    if (pos < linea.size() && linea[pos] == QLatin1Char('"')) {
        const int cierre = linea.indexOf(QLatin1Char('"'), pos + 1);
        if (cierre < 0) return false;
        campo = linea.mid(pos + 1, cierre - pos - 1);
        pos = cierre + 1;
        while (pos < linea.size() && linea[pos] == QLatin1Char(' ')) ++pos;
    } else {
        const int coma = linea.indexOf(QLatin1Char(','), pos);
        const int fin = coma < 0 ? static_cast<int>(linea.size()) : coma;
        campo = linea.mid(pos, fin - pos).trimmed();
        pos = fin;
    }
    if (pos < linea.size()) {
        if (linea[pos] != QLatin1Char(',')) return false;
        ++pos;
    }
    return true;
}

QByteArray LineaAnchos(const QString& clave, const QString& anchos) {
    auto campo = [](const QString& t) { return QLatin1Char('"') + QString(t).remove(QLatin1Char('"')) + QLatin1Char('"'); };
    return ACp1252(campo(clave) + QLatin1Char(',') + campo(anchos) + QStringLiteral("\r\n"));
}

}  // namespace

bool CreaArchivoConsultasDefault(const QString& Ruta) {
    const QString ruta = Ruta.trimmed().isEmpty() ? RutaCatalogoConsultasEscritura() : Ruta;
    for (const RegConsulta& e : ConsultasPorDefecto())
        if (AgregaRegistroConsulta(ruta, e) == 0) return false;
    return true;
}

void AgregaConsultasTropa(const QString& Tabla) {
    RegConsulta e;
    QString anchos;
    if (Tabla.compare(QLatin1String("v_mv_tropa"), Qt::CaseInsensitive) == 0) {
        e = {QStringLiteral("TROPA"), Tabla, QStringLiteral("|FechaDte|Dte|IdTropa|Patente|Chofer|NroGuia|CuitVendedor|"), {}};
        anchos = QStringLiteral("1529.188|1575.081|1139.384|1304.258|3058.377|2908.234|1933.724|");
    } else if (Tabla.compare(QLatin1String("V_MV_TROPA_STOCK"), Qt::CaseInsensitive) == 0) {
        e = {QStringLiteral("TROPA_STOCK"), Tabla,
             QStringLiteral("|idTropa|categoria|secuencia|lado|kg|comprador|fecha|idPlanilla|id|"), {}};
        anchos = QStringLiteral("1354.115|1079.327|1004.539|659.4944|1603.976|1575.081|1679.898|419.8328|419.8328|");
    } else {
        return;
    }
    if (AgregaRegistroConsulta(RutaCatalogoConsultasEscritura(), e) == 0) return;
    GrabaAnchosConsulta(Tabla, anchos);
}

QString RutaAnchosConsultas() { return rutas::ArchivoParaLeer(kArchivoAnchos); }

void GrabaAnchosConsulta(const QString& ClaveConsulta, const QString& Anchos) {
    const QString destino = rutas::ArchivoParaEscribir(kArchivoAnchos);
    // The new file is written beside the old one and takes its place in one rename, so a
    // failed rewrite never loses the other tables' widths.
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly)) return;
    QFile entrada(RutaAnchosConsultas());
    if (entrada.open(QIODevice::ReadOnly)) {
        const QByteArray todo = entrada.readAll();
        entrada.close();
        QString texto = DeCp1252(todo);
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString& linea : texto.split(QLatin1Char('\n'))) {
            if (linea.trimmed().isEmpty()) continue;
            int pos = 0;
            QString clave, anchos;
            // Reading stops at the first line that is not two fields.
            if (!LeeCampo(linea, pos, clave) || !LeeCampo(linea, pos, anchos) || pos < linea.size()) break;
            if (clave.compare(ClaveConsulta, Qt::CaseInsensitive) == 0) continue;
            salida.write(LineaAnchos(clave, anchos));
        }
    }
    salida.write(LineaAnchos(ClaveConsulta, Anchos));
    salida.commit();
}
