#pragma once
// The province's on-line gross-income perception-rate query: the XML query for one CUIT and
// one month, uploaded as a multipart form with the user and password of the agency. The
// rate itself is kept in gAlicuotaIIBBOnLine (access/Sesion.h).
#include <QString>

class Inet;

inline constexpr auto kLimiteMultipartRentas = "---------------------------7d74e718a0548";

// MD5 of the text's single-byte (Latin-1) bytes, lower-case hex.
QString HashMD5Texto(const QString& Texto);

// The query document for the period (yyyymmdd) and the CUIT ("-" removed, trimmed).
QString DocumentoConsultaAlicuota(const QString& FechaDesde, const QString& FechaHasta, const QString& Cuit);
// The multipart body: user, password and the query as "DFEServicioConsulta_" + digest + ".xml".
QString CuerpoConsultaAlicuota(const QString& Usuario, const QString& Clave, const QString& Documento);

// Starts the query on `Control` and returns at once. The dates come day first (01/3/2024) and
// are rewritten as yyyymmdd; the CUIT is rewritten without "-". The credentials travel only
// to the https address of "URLRentas": any other, or none, raises vb::ErrorVB with its message
// before anything is sent, as does a date that does not read as one.
void ConsultaAlicuotaRentas(Inet& Control, QString& FechaDesde, QString& FechaHasta, QString& Cuit);
