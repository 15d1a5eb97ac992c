#pragma once
// The tax authority's services the document header needs, until the web-service client is
// built: the last authorised number of a type, letter and point of sale. The stand-in answers
// what was registered for the key (as the service would) and "" otherwise: a type and letter
// that cannot be asked, or a service that gave no answer.
#include <QString>

QString ObtieneUltimoNroAutorizado(const QString& TC, const QString& PuntoVenta, const QString& Letra,
                                   const QString& UnidadNegocio);
// What the service answers for type, point of sale and letter; an empty answer forgets it.
void FijaUltimoNroAutorizado(const QString& TC, const QString& PuntoVenta, const QString& Letra, const QString& Numero);
// How many times the service was asked since the last reset.
int ConsultasNroAutorizado();
// Module state back to program start.
void ReiniciaServiciosFiscales();
