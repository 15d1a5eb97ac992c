#pragma once
// A report component that prints nothing and keeps every request, in order, with the
// destination, printer and file properties in force: tests that check what a routine asks
// of the report component register it in place of the program's own.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/report/ImpresionReportes.h"

struct PedidoReporte {
    QString Reporte;
    QStringList Formulas;     // sort fields
    QString Seleccion;
    QString CadenaConexion;   // never carries a password
    QStringList Valores;      // the five optional formula texts ("" = left out)
    QStringList Subreportes;  // the three sub-report names ("" = none)
    int Destino = 0;
    QVariant OpcionReporte;
    QString Impresora;
    QString Puerto;
    QString ArchivoSalida;
    int TipoArchivo = 0;
    QStringList FormulasAsignadas;
};

class ImpresionReportesRegistro : public ImpresionReportes {
public:
    void ImprimeReporte(const QString& Reporte, const QStringList& OrdenCampos, const QString& Seleccion,
                        const QString& CadenaConexion, const QString& Formula1, const QString& Formula2,
                        const QString& Formula3, const QString& Formula4, const QString& Formula5,
                        const QString& Subreporte1, const QString& Subreporte2, const QString& Subreporte3) override;
    bool AsignaFormulas(const QStringList& Formulas, int Opcion) override;
    void AsignaPropiedad(const QString& Nombre, const QVariant& Valor) override;
    QList<PedidoReporte> Pedidos;
    QStringList FormulasAsignadas;
    QString ArchivoSalida;
    int TipoArchivo = 0;
};

// Registers a new recorder as gReporte() and gives it back.
ImpresionReportesRegistro& RegistraReporteDePrueba();
