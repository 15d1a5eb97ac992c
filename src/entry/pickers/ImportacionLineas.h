#pragma once
// The lines of an import file fed into the article grid: each code is looked up first, so a
// bar code enters as its article's code and description, and a weight or "quantity*code"
// carried by the code replaces the file's quantity.
#include <QString>

#include "entry/pickers/AlimentaLineas.h"
#include "entry/pickers/ArchivoImportacion.h"

struct ResultadoImportacion {
    int aceptadas = 0;
    int rechazadas = 0;
};

// TipoCpte: the document type the article search is made for.
ResultadoImportacion ImportaLineas(EntradaDeLineas& entrada, const LecturaImportacion& lectura, const QString& TipoCpte);

// The text of the closing message: "Proceso Completado!" and, below it, the lines left out.
QString MensajeFinImportacion(const LecturaImportacion& lectura);
