/*
 * Stands in for the report component by writing each print request down. Properties and formulas
 * assigned beforehand are held in the object, and ImprimeReporte() copies them with its arguments
 * into a new entry of Pedidos.
 */
#include "common/ImpresionReportesRegistro.h"

void ImpresionReportesRegistro::ImprimeReporte(const QString& Reporte, const QStringList& OrdenCampos,
                                               const QString& Seleccion, const QString& CadenaConexion,
                                               const QString& Formula1, const QString& Formula2,
                                               const QString& Formula3, const QString& Formula4,
                                               const QString& Formula5, const QString& Subreporte1,
                                               const QString& Subreporte2, const QString& Subreporte3) {
    // A copy of the state at this moment: changing the destination or printer later does not alter
    // requests already kept. Nothing is reset afterwards, so an assigned file name or formula list
    // also shows in the next request until it is replaced.
    PedidoReporte p;
    p.Reporte = Reporte;
    p.Formulas = OrdenCampos;
    p.Seleccion = Seleccion;
    p.CadenaConexion = CadenaSinClave(CadenaConexion);
    p.Valores = {Formula1, Formula2, Formula3, Formula4, Formula5};
    p.Subreportes = {Subreporte1, Subreporte2, Subreporte3};
    p.Destino = DestinoSalida;
    p.OpcionReporte = OpcionReporte;
    p.Impresora = ImpresoraDeSalida;
    p.Puerto = PuertoDeSalida;
    p.ArchivoSalida = ArchivoSalida;
    p.TipoArchivo = TipoArchivo;
    p.FormulasAsignadas = FormulasAsignadas;
    Pedidos.append(p);
}

bool ImpresionReportesRegistro::AsignaFormulas(const QStringList& Formulas, int) {
    FormulasAsignadas = Formulas;
    return true;
}

void ImpresionReportesRegistro::AsignaPropiedad(const QString& Nombre, const QVariant& Valor) {
    // Property names match in any case; names other than these two are ignored.
    if (Nombre.compare(QLatin1String("PrintFileName"), Qt::CaseInsensitive) == 0)
        ArchivoSalida = Valor.toString();
    else if (Nombre.compare(QLatin1String("PrintFileType"), Qt::CaseInsensitive) == 0)
        TipoArchivo = Valor.toInt();
}

ImpresionReportesRegistro& RegistraReporteDePrueba() {
    RegistraReporte([] { return std::unique_ptr<ImpresionReportes>(std::make_unique<ImpresionReportesRegistro>()); });
    // The cast holds because the factory registered just above makes this very type.
    return static_cast<ImpresionReportesRegistro&>(gReporte());
}
