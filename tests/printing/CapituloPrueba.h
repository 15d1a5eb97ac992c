#pragma once
// A stored document and the print state of its chapters, set by hand, for the chapter tests:
// the chapter's statements run in one transaction and the rows come back in ID order.
#include <QStringList>
#include <memory>

#include "common/BaseDePrueba.h"
#include "printing/worktable/EstadoImpresion.h"

class CapituloPrueba : public BaseDePrueba {
protected:
    void SetUp() override;

    // Writes the header row of a document (extra columns and literals appended to the INSERT)
    // and sets the per-document state from it as the preparation does.
    void Documento(const QString& tc, const QString& id, const QString& columnas = QString(),
                   const QString& valores = QString());
    // Runs the statements of a chapter in one transaction.
    void Ejecuta(const impresion::Sentencias& s);
    using BaseDePrueba::Ejecuta;
    // The rows of AUX_MV_CPTE in ID order, each as "TIPO|column|column…" of the columns asked.
    QStringList Filas(const QStringList& columnas);
    void Setting(const QString& clave, const QString& valor);

    impresion::EstadoPreparacion prep;
    impresion::EstadoDocumento doc;
    Recordset cabecera;
};
