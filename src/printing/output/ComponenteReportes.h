#pragma once
// The program's report component: finds the report form, reads its rows over the open
// connection with the call's selection, sort fields and formulas, lays it out with the report
// engine and sends it to the current destination (preview, printer, file or mail file).
#include <QString>

#include "platform/report/ImpresionReportes.h"

class ComponenteReportes : public ImpresionReportes {
public:
    ComponenteReportes();

    void ImprimeReporte(const QString& Reporte, const QStringList& OrdenCampos, const QString& Seleccion,
                        const QString& CadenaConexion, const QString& Formula1, const QString& Formula2,
                        const QString& Formula3, const QString& Formula4, const QString& Formula5,
                        const QString& Subreporte1, const QString& Subreporte2, const QString& Subreporte3) override;
    bool AsignaFormulas(const QStringList& Formulas, int Opcion) override;
    void AsignaPropiedad(const QString& Nombre, const QVariant& Valor) override;

    // The form file a report name stands for: a path as given; a bare name (".rpt" added when
    // missing) in CarpetaReportes, else in the program's "reportes" folder; letter case ignored.
    QString RutaFormulario(const QString& Reporte) const;

    QString ArchivoSalida;
    int TipoArchivo = 0;  // not set: a file destination needs it

private:
    QStringList formulas_;
};

// The program's own folder of report forms ("reportes" beside the program).
QString CarpetaReportesPrograma();
