#include "mail/eMailAux.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/report/MotorReportes.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"

namespace {

const char* const kCabeza[] = {
    "/* Control de Diferencias: style sheet */",
    "/* Define colores, fuentes y atributos de estilo  */",
    "/* Background de página */",
    "body { background-color: #FFFFFF }",
    "/* Colores de los enlaces */",
    "A:active { COLOR: red; text-decoration: none}",
    "A:link { COLOR: black; text-decoration: none }",
    "A:visited { COLOR: black; text-decoration: none }",
    "A {COLOR: black; text-decoration: none }",
    "/* Colores generales */",
    ".Header { background: #EEEEEE; font-size: 17; FONT-WEIGHT: bolder; color: black;}",
    ".SubroutineHeader { COLOR: #3333cc; FONT-SIZE: 15; FONT-WEIGHT: bolder; Text-Decoration: Underline;}",
    "/* Colores de tabla */",
    ".TableTitulo{ background: #000066; font-size: 11; FONT-FAMILY: Verdana; Text-Decoration: Bold; color: #FFFFFF; }",
    ".TableCaption { background: #000066; font-size: 10; FONT-FAMILY: Verdana; color: #FFFFFF;}",
    ".TableSubcaption { background: #EEEEEE; font-size: 12; FONT-WEIGHT: bolder; color: #AA00AA;}",
    ".TableDetalles{ Border=0 CellPadding=3 CellSpacing=1;}",
    ".TableRow{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRow2{ background: #f0dab9; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRowPar{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRowImpar{ background: white; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableNormal{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
};

const char* const kCola[] = {
    ".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRowColor { background: #FFFFFF; }",
    ".RowHeader { background: #EEEEFF;}",
    ".TableCABDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}",
    ".TableRowDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Italic;}",
    ".TableCabeceraCaption{ font-size: 11; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}",
    ".TableCabeceraValor{ font-size: 10; FONT-FAMILY: arial; font-color: black; Text-Decoration: Bold;}",
    ".TableCABpIE{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: Bold;}",
    "/* Barra de navegación */",
    ".BotonEnabled {background-color:#EEEEFF; color:#0000FF;}",
    ".BotonDisabled {background-color:#CCCCFF; color:#000000;}",
};

void Linea(QFile& f, const QString& texto) {
    if (f.write(ACp1252(texto) + "\r\n") < 0) throw vb::ErrorVB(57, f.errorString());
}

}  // namespace

bool ExportarArchivo(const QString& Reporte, const QString& Destino, int Formato) {
    const QFileInfo info(Reporte);
    if (!info.isFile() || info.isHidden()) {
        dlg::MsgBox(QStringLiteral("No se encontró el Reporte: \r\n") + Reporte, dlg::vbInformation,
                    QStringLiteral("Aviso al Operador!!!"));
        return false;
    }
    const QFileInfo destino(Destino);
    // Written beside the target and renamed over it: a failed export leaves no half file.
    const QString temporal = destino.absolutePath() + QStringLiteral("/.") + destino.fileName() + QStringLiteral(".tmp");
    while (true) {
        try {
            const reporte::Paginas p = reporte::LeeInstantanea(Reporte);
            switch (Formato) {
                case 7: reporte::AInstantanea(p, temporal); break;
                case 15: reporte::ARtf(p, temporal); break;
                case 22: reporte::AHtml(p, temporal); break;
                case 25: reporte::AXlsx(p, temporal); break;
                case 31: reporte::APdf(p, temporal); break;
                default:
                    throw reporte::Excepcion(QStringLiteral("El formato de exportación no es válido: ") + QString::number(Formato));
            }
            QFile::remove(Destino);
            if (!QFile::rename(temporal, Destino))
                throw reporte::Excepcion(QStringLiteral("No se pudo escribir el archivo ") + Destino);
            return true;
        } catch (const reporte::Excepcion& e) {
            QFile::remove(temporal);
            const int r = dlg::MsgBox(QStringLiteral("Ha ocurrido el siguiente error al intentar exportar el Archivo ") +
                                          QStringLiteral("0 ") + e.texto,
                                      dlg::vbAbortRetryIgnore | dlg::vbQuestion, QStringLiteral("ExportarArchivo"));
            if (r != dlg::vbRetry) return false;
        }
    }
}

QString GeneraEstiloCSS(const QString& Carpeta) {
    const QString ruta = Utilidades::ConBarraFinal(Carpeta) + QStringLiteral("Style_CtrlDIFF.css");
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    DB_Dll& db = gDB();
    Recordset rs;
    try {
        for (const char* l : kCabeza) Linea(f, QString::fromUtf8(l));
        QString sql = QStringLiteral("select * from ta_clasificaciones");
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        if (rs.State() != Recordset::adStateOpen) throw vb::ErrorVB(91, QStringLiteral("No se pudo leer ta_clasificaciones"));
        while (!rs.Eof()) {
            const QVariant color = rs.Campo(QStringLiteral("Color"));
            const QString texto = color.isNull() ? QString() : color.toString();
            if (!color.isNull() && !texto.isEmpty())
                Linea(f, QStringLiteral(".TableRowClasificacion") + rs.Texto(QStringLiteral("codigo")).trimmed() +
                             QStringLiteral("{ background: ") + ColorHTML(texto).trimmed() +
                             QStringLiteral("; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}"));
            rs.MoveNext();
        }
        db.CierraRecordset(rs);
        for (const char* l : kCola) Linea(f, QString::fromUtf8(l));
    } catch (const vb::ErrorVB&) {
        // The sheet keeps what was written; no tail lines.
        db.CierraRecordset(rs);
        f.close();
        return QString();
    }
    f.close();
    return ruta;
}

QString ArmaHTMLMensaje(const QString& Texto) {
    QString t = Texto;
    t.replace(QChar(13), QLatin1String("<BR>"));
    return QStringLiteral("<HTML><BODY>") + t + QStringLiteral("</BODY></HTML>");
}

QString ColorHTML(const QString& Color) {
    bool ok = false;
    const QString t = Color.trimmed();
    qint64 n = t.toLongLong(&ok);
    // "&H" hexadecimal, as stored by the colour picker.
    if (!ok && t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        n = static_cast<qint32>(t.mid(2).toUInt(&ok, 16));
    }
    if (!ok || n < INT32_MIN || n > INT32_MAX) vb::err::Lanza(vb::err::kTiposNoCoinciden);
    const quint32 bits = static_cast<quint32>(static_cast<qint32>(n)) & 0xFFFFFFu;
    const QString hex = QString::number(bits, 16).toUpper().rightJustified(6, QLatin1Char('0'));
    // BBGGRR → #RRGGBB
    return QLatin1Char('#') + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}
