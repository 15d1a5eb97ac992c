#include "platform/report/ImpresionReportes.h"

#include "platform/ObjetoPerezoso.h"

namespace {
ObjetoPerezoso<ImpresionReportes>& Reporte() {
    static ObjetoPerezoso<ImpresionReportes> r([] { return std::make_unique<ImpresionReportesRegistro>(); });
    return r;
}
}  // namespace

void ImpresionReportesRegistro::ImprimeReporte(const QString& Reporte, const QStringList& Formulas, const QString& Seleccion,
                                               const QString& CadenaConexion, const QStringList& Valores,
                                               const QStringList& Subreportes) {
    Pedidos.append({Reporte, Formulas, Seleccion, CadenaSinClave(CadenaConexion), Valores, Subreportes, DestinoSalida,
                    OpcionReporte});
}

ImpresionReportes& gReporte() { return Reporte()(); }

void RegistraReporte(std::function<std::unique_ptr<ImpresionReportes>()> fabrica) {
    Reporte().Libera();
    Reporte().FijaFabrica(fabrica ? std::move(fabrica) : [] { return std::unique_ptr<ImpresionReportes>(
                                                                  std::make_unique<ImpresionReportesRegistro>()); });
}

void LiberaGReporte() { RegistraReporte({}); }

QString CadenaSinClave(const QString& cadena) {
    QStringList partes;
    for (const QString& p : cadena.split(QLatin1Char(';'))) {
        const QString clave = p.section(QLatin1Char('='), 0, 0).trimmed();
        if (clave.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
            clave.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            continue;
        partes << p;
    }
    return partes.join(QLatin1Char(';'));
}
