#pragma once
// The report component: finds a report file by its name, applies a record-selection formula
// and value texts, and sends the result to the screen or the printer. The printing subsystem
// renders reports later; until it registers its component, the stand-in keeps each request.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

struct PedidoReporte {
    QString Reporte;
    QStringList Formulas;
    QString Seleccion;
    QString CadenaConexion;   // never carries a password
    QStringList Valores;      // "NAME = 'value'" texts
    QStringList Subreportes;
    int Destino = 0;
    QVariant OpcionReporte;
};

class ImpresionReportes {
public:
    virtual ~ImpresionReportes() = default;
    int DestinoVentana() const { return 1; }
    int DestinoImpresora() const { return 0; }
    int DestinoSalida = 0;
    QVariant OpcionReporte;
    QVariant OpcionReporte2;
    virtual void ImprimeReporte(const QString& Reporte, const QStringList& Formulas, const QString& Seleccion,
                                const QString& CadenaConexion, const QStringList& Valores = {},
                                const QStringList& Subreportes = {}) = 0;
};

// Stand-in: keeps every request, in order.
class ImpresionReportesRegistro : public ImpresionReportes {
public:
    void ImprimeReporte(const QString& Reporte, const QStringList& Formulas, const QString& Seleccion,
                        const QString& CadenaConexion, const QStringList& Valores,
                        const QStringList& Subreportes) override;
    QList<PedidoReporte> Pedidos;
};

// The program's report component (gReporte), created on first use: the stand-in unless a
// factory was registered.
ImpresionReportes& gReporte();
void RegistraReporte(std::function<std::unique_ptr<ImpresionReportes>()> fabrica);
void LiberaGReporte();

// A connection text without its password keys (PWD, Password), for report requests.
QString CadenaSinClave(const QString& cadena);
