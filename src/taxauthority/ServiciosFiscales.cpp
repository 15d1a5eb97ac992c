/*
 * Answers from an in-memory table keyed by type, point of sale and letter: FijaUltimoNroAutorizado
 * fills it, ObtieneUltimoNroAutorizado reads it and counts the query, and the reset replaces table
 * and counter together.
 */
#include "taxauthority/ServiciosFiscales.h"

#include <QHash>

namespace {
struct Estado {
    QHash<QString, QString> respuestas;
    int consultas = 0;
};
Estado& E() {
    static Estado e;
    return e;
}
// Normalises the parts so that different spellings meet in one key: " fa ", "0003" and "a" give
// "FA|3|A". A point of sale that is not a number counts as 0.
QString Clave(const QString& TC, const QString& PuntoVenta, const QString& Letra) {
    return TC.trimmed().toUpper() + QLatin1Char('|') + QString::number(PuntoVenta.trimmed().toInt()) + QLatin1Char('|') +
           Letra.trimmed().toUpper();
}
}  // namespace

QString ObtieneUltimoNroAutorizado(const QString& TC, const QString& PuntoVenta, const QString& Letra,
                                   const QString& UnidadNegocio) {
    Q_UNUSED(UnidadNegocio);
    ++E().consultas;
    return E().respuestas.value(Clave(TC, PuntoVenta, Letra));
}

void FijaUltimoNroAutorizado(const QString& TC, const QString& PuntoVenta, const QString& Letra, const QString& Numero) {
    if (Numero.isEmpty())
        E().respuestas.remove(Clave(TC, PuntoVenta, Letra));
    else
        E().respuestas.insert(Clave(TC, PuntoVenta, Letra), Numero);
}

int ConsultasNroAutorizado() { return E().consultas; }

void ReiniciaServiciosFiscales() { E() = Estado{}; }
