/*
 * Reads a catalogue of queries kept as fixed-length records and appends new ones to it. Reader and
 * writer take their offsets and lengths from the same constants, so a change of layout affects
 * both and the files already written.
 */
#include "routines/CatalogoConsultas.h"

#include <QFile>
#include <QFileInfo>

#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"

QString NombreCatalogoConsultas() { return QStringLiteral("consultas.kvt"); }

QString RutaCatalogoConsultas() { return rutas::ArchivoParaLeer(NombreCatalogoConsultas()); }

QString RutaCatalogoConsultasEscritura() {
    const QString destino = rutas::ArchivoParaEscribir(NombreCatalogoConsultas());
    // Before the first write, the readable catalogue is copied to the writable place, so new
    // records follow the existing ones. A file already there is never replaced.
    if (!QFileInfo::exists(destino)) {
        const QString origen = RutaCatalogoConsultas();
        if (origen != destino && QFileInfo::exists(origen)) QFile::copy(origen, destino);
    }
    return destino;
}

namespace {
QString LimpiaCampo(const QString& t) { return Utilidades::QuitaCaracteres(t, QString(QChar(0)) + QChar(255)).trimmed(); }
}  // namespace

QList<RegConsulta> LeeCatalogoConsultas(const QString& Ruta) {
    using namespace catalogo;
    QList<RegConsulta> r;
    if (!QFileInfo(Ruta).isFile()) return r;
    const ArchivoRegistros archivo(Ruta, kLargoRegistro);
    const int cantidad = archivo.CantidadRegistros();
    // Records count from 1. The first one that cannot be read ends the loop, and those before it
    // are still returned.
    for (int i = 1; i <= cantidad; ++i) {
        const auto registro = archivo.Lee(i);
        if (!registro) break;
        // CamposConsulta is the one field taken as stored, neither cleaned nor trimmed.
        r << RegConsulta{LimpiaCampo(registro->Campo(kNombreEntrada, kLargoNombreEntrada)),
                         LimpiaCampo(registro->Campo(kTablaConsulta, kLargoTablaConsulta)),
                         registro->Campo(kCamposConsulta, kLargoCamposConsulta),
                         LimpiaCampo(registro->Campo(kCamposAux, kLargoCamposAux))};
    }
    return r;
}

RegistroFijo ArmaRegistroConsulta(const RegConsulta& e) {
    using namespace catalogo;
    RegistroFijo r(kLargoRegistro);
    r.FijaCampo(kNombreEntrada, kLargoNombreEntrada, e.NombreEntrada.trimmed());
    r.FijaCampo(kTablaConsulta, kLargoTablaConsulta, e.TablaConsulta);
    r.FijaCampo(kCamposConsulta, kLargoCamposConsulta, e.CamposConsulta.trimmed());
    r.FijaCampo(kCamposAux, kLargoCamposAux, e.CamposAux.trimmed());
    // The line end is a field inside the fixed length, not something added after it.
    r.FijaCampo(kFinLinea, kLargoFinLinea, QStringLiteral("\r\n"));
    return r;
}

int AgregaRegistroConsulta(const QString& Ruta, const RegConsulta& entrada) {
    // Zero means nothing was added, here for a blank path and below for a full catalogue.
    if (Ruta.trimmed().isEmpty()) return 0;
    const ArchivoRegistros archivo(rutas::BuscaSinMayusculas(Ruta.trimmed()), catalogo::kLargoRegistro);
    // The next record number must still fit in 16 bits.
    if (archivo.CantidadRegistros() >= catalogo::kMaximoRegistros) return 0;
    return archivo.Agrega(ArmaRegistroConsulta(entrada));
}
