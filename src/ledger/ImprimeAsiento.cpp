#include "ledger/ImprimeAsiento.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/report/ImpresionReportes.h"
#include "platform/vb/VB.h"

namespace {
QString Literal(const QString& v) { return gDB().SQLValue(v.trimmed()); }
// Month and entry number go bare when they are numbers, as a literal otherwise.
QString NumeroOLiteral(const QString& v) {
    const QString t = v.trimmed();
    bool ok = false;
    t.toLongLong(&ok);
    return ok ? t : gDB().SQLValue(t);
}
}  // namespace

void ImprimeAsiento(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, QString& MesOperativo,
                    QString& NumeroAsiento, const QVariant& Periodo, bool& CentroCosto, bool& Pantalla,
                    bool& Impresion80mm) {
    const QString documento = QStringLiteral("{MV_ASIENTOS.TC} = ") + Literal(TC) + QStringLiteral(" AND {MV_ASIENTOS.SUCURSAL} = ") +
                              Literal(Sucursal) + QStringLiteral(" AND {MV_ASIENTOS.NUMERO} = ") + Literal(Numero) +
                              QStringLiteral(" AND {MV_ASIENTOS.LETRA} = ") + Literal(Letra);
    const QString periodo = vb::CStr(Periodo);
    QString seleccion;
    if (periodo.trimmed().isEmpty() || vb::Val(periodo) == 0)
        seleccion = documento;
    else
        seleccion = QStringLiteral("{MV_ASIENTOS.PERIODO} = ") + gDB().SQLValue(periodo) + QStringLiteral(" AND ") + documento +
                    QStringLiteral(" AND {MV_ASIENTOS.MES_OPERATIVO} = ") + NumeroOLiteral(MesOperativo) +
                    QStringLiteral(" AND {MV_ASIENTOS.NUMERO ASIENTO} = ") + NumeroOLiteral(NumeroAsiento);

    ImpresionReportes& reporte = gReporte();
    reporte.DestinoSalida = Pantalla ? reporte.DestinoVentana() : reporte.DestinoImpresora();
    reporte.OpcionReporte = true;
    const QString nombre = CentroCosto    ? QStringLiteral("AsientoCCosto")
                           : Impresion80mm ? QStringLiteral("Asientos_80mm")
                                           : QStringLiteral("Asientos");
    const QString empresa = gDB().SQLValue(Cfg(QStringLiteral("NOMBRE")));
    reporte.ImprimeReporte(nombre, {QString()}, seleccion, CadenaSinClave(gCadenaODBC),
                           QStringLiteral("EMPRESA = ") + empresa, QStringLiteral("ENQUEMONEDA = '1'"), {}, {}, {},
                           CentroCosto ? QStringLiteral("AsientoSueldosCC") : QString());
    reporte.OpcionReporte2 = 10;
}
