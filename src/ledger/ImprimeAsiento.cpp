#include "ledger/ImprimeAsiento.h"

#include "access/Configuracion.h"
#include "platform/vb/VB.h"

namespace {
DestinoImpresionAsiento& Destino() {
    static DestinoImpresionAsiento d;
    return d;
}

QString Comillas(const QString& v) { return QLatin1Char('\'') + v.trimmed() + QLatin1Char('\''); }
}  // namespace

void FijaDestinoImpresionAsiento(DestinoImpresionAsiento destino) { Destino() = std::move(destino); }

void ImprimeAsiento(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, QString& MesOperativo,
                    QString& NumeroAsiento, const QVariant& Periodo, bool& CentroCosto, bool& Pantalla,
                    bool& Impresion80mm) {
    PedidoImpresionAsiento p;
    if (CentroCosto) {
        p.Reporte = QStringLiteral("AsientoCCosto");
        p.Subreporte = QStringLiteral("AsientoSueldosCC");
    } else if (Impresion80mm) {
        p.Reporte = QStringLiteral("Asientos_80mm");
    } else {
        p.Reporte = QStringLiteral("Asientos");
    }
    p.Pantalla = Pantalla;

    const QString documento = QStringLiteral("{MV_ASIENTOS.TC} = ") + Comillas(TC) +
                              QStringLiteral(" AND {MV_ASIENTOS.SUCURSAL} = ") + Comillas(Sucursal) +
                              QStringLiteral(" AND {MV_ASIENTOS.NUMERO} = ") + Comillas(Numero) +
                              QStringLiteral(" AND {MV_ASIENTOS.LETRA} = ") + Comillas(Letra);
    const QString periodo = vb::CStr(Periodo).trimmed();
    if (periodo.isEmpty() || vb::Val(periodo) == 0) {
        p.Seleccion = documento;
    } else {
        p.Seleccion = QStringLiteral("{MV_ASIENTOS.PERIODO} = ") + Comillas(periodo) + QStringLiteral(" AND ") + documento +
                      QStringLiteral(" AND {MV_ASIENTOS.MES_OPERATIVO} = ") + MesOperativo +
                      QStringLiteral(" AND {MV_ASIENTOS.NUMERO ASIENTO} = ") + NumeroAsiento.trimmed();
    }
    p.Formulas << QStringLiteral("EMPRESA = '") + Cfg(QStringLiteral("NOMBRE")) + QLatin1Char('\'')
               << QStringLiteral("ENQUEMONEDA = '1'");
    if (Destino()) Destino()(p);
}
