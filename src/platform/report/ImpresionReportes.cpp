/*
 * Keeps the program's one report component in a lazy holder, so it is built at the first
 * gReporte() call by the factory registered last. Until a real factory arrives, a fallback
 * component fills the place. Registering and releasing both drop the current component, so a
 * reference from gReporte() must not be kept across either.
 */
#include "platform/report/ImpresionReportes.h"

#include "platform/ObjetoPerezoso.h"
#include "platform/report/MotorReportes.h"

namespace {

// Where no component was registered (a program not put together): every report is an error
// that says so, never a silent nothing.
class ReporteSinComponente : public ImpresionReportes {
public:
    void ImprimeReporte(const QString& Reporte, const QStringList&, const QString&, const QString&, const QString&,
                        const QString&, const QString&, const QString&, const QString&, const QString&, const QString&,
                        const QString&) override {
        throw reporte::Excepcion(QStringLiteral("No hay un componente de reportes para imprimir ") + Reporte);
    }
    // Accepts the formulas and drops them; the failure surfaces later, when ImprimeReporte throws.
    bool AsignaFormulas(const QStringList&, int) override { return true; }
    void AsignaPropiedad(const QString&, const QVariant&) override {}
};

std::function<std::unique_ptr<ImpresionReportes>()> FabricaSinComponente() {
    return [] { return std::unique_ptr<ImpresionReportes>(std::make_unique<ReporteSinComponente>()); };
}

ObjetoPerezoso<ImpresionReportes>& Reporte() {
    static ObjetoPerezoso<ImpresionReportes> r(FabricaSinComponente());
    return r;
}

}  // namespace

ImpresionReportes& gReporte() { return Reporte()(); }

void RegistraReporte(std::function<std::unique_ptr<ImpresionReportes>()> fabrica) {
    Reporte().Libera();
    // An empty fabrica brings back the failing component, so the holder has a callable factory
    // even then.
    Reporte().FijaFabrica(fabrica ? std::move(fabrica) : FabricaSinComponente());
}

void LiberaGReporte() { Reporte().Libera(); }

// Keys are compared trimmed and without case: "DSN=a; pwd =b;UID=c" becomes "DSN=a;UID=c".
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
