/*
 * Builds an in-memory field from a column's editor binding; a length limit of zero leaves the text
 * uncut.
 */
#include "entry/document/CampoEntrada.h"

#include "lines/ClsCmnCptes.h"

CampoMemoria CampoDeCelda(const QString& editor, int columna, const QString& texto) {
    const ClsCmnCptes::EnlaceEditor e = ClsCmnCptes::EnlaceDeColumna(editor, columna);
    return CampoMemoria(editor, e.campo, e.tag, e.largo > 0 ? texto.left(e.largo) : texto);
}
