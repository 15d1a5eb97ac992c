/*
 * Locates the query catalogue for reading or for writing and appends entries to it as fixed-length
 * records. ArmaRegistroConsulta lays an entry out and AgregaRegistroConsulta writes it to the path
 * its caller passes.
 */
#include "lookup/CatalogoConsultas.h"

#include <QFile>
#include <QFileInfo>

#include "platform/utilidades/Rutas.h"

QString NombreCatalogoConsultas() { return QStringLiteral("consultas.kvt"); }

QString RutaCatalogoConsultas() { return rutas::ArchivoParaLeer(NombreCatalogoConsultas()); }

QString RutaCatalogoConsultasEscritura() {
    const QString destino = rutas::ArchivoParaEscribir(NombreCatalogoConsultas());
    // With no file yet at the writing place, the readable catalogue is copied there first, so that
    // entries appended later join the existing ones. A file already there is left alone.
    if (!QFileInfo::exists(destino)) {
        const QString origen = RutaCatalogoConsultas();
        if (origen != destino && QFileInfo::exists(origen)) QFile::copy(origen, destino);
    }
    return destino;
}

RegistroFijo ArmaRegistroConsulta(const RegConsulta& e) {
    using namespace catalogo;
    RegistroFijo r(kLargoRegistro);
    r.FijaCampo(kNombreEntrada, kLargoNombreEntrada, e.NombreEntrada.trimmed());
    r.FijaCampo(kTablaConsulta, kLargoTablaConsulta, e.TablaConsulta);
    r.FijaCampo(kCamposConsulta, kLargoCamposConsulta, e.CamposConsulta.trimmed());
    r.FijaCampo(kCamposAux, kLargoCamposAux, e.CamposAux.trimmed());
    r.FijaCampo(kFinLinea, kLargoFinLinea, QStringLiteral("\r\n"));
    return r;
}

// Returns 0, with nothing written, for a blank path or a full catalogue; otherwise whatever Agrega
// returns.
int AgregaRegistroConsulta(const QString& Ruta, const RegConsulta& entrada) {
    if (Ruta.trimmed().isEmpty()) return 0;
    const ArchivoRegistros archivo(rutas::BuscaSinMayusculas(Ruta.trimmed()), catalogo::kLargoRegistro);
    // The next record number must still fit in 16 bits.
    if (archivo.CantidadRegistros() >= catalogo::kMaximoRegistros) return 0;
    return archivo.Agrega(ArmaRegistroConsulta(entrada));
}
