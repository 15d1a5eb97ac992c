#pragma once
// Lists and queries exported to a new .xlsx workbook. The spreadsheet application's three
// ends map to the file: preview (landscape for a list) and "visible" write the workbook to
// the user's own workbook folder (0700, in the data folder; the file 0600) and open it with
// the desktop's program; a file name without preview saves the workbook there and opens nothing.
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "platform/sheet/LibroHoja.h"

class QLabel;
class QTreeWidget;

namespace exportar {

// The module's state, overwritten by every export.
struct EstadoExcel {
    std::unique_ptr<hoja::LibroHoja> mExcelApp;  // the workbook being written; empty between exports
    QString mTitulo1;
    QString mTitulo2;
    double mFilaEncabezado = 1;
};
EstadoExcel& Estado();

// A new workbook of `Hojas` sheets (0 means 2, written back).
void AbreExcel(int& Hojas);
// Title rows, the header row (captions 1 to CantColumnas - 1 of Titulos, widths of Anchos / 90
// for all but the last) and mFilaEncabezado.
void FormateaEncabezadoExcel(int CantColumnas, const QStringList& Titulos, const QVector<long>& Anchos);
// Exports the rows of `sql`. PicMsg: where the progress is drawn; null for the banner, whose
// cancel button stops the export.
void ExportaConsultaExcel(const QString& sql, bool Preview, const QString& ElTitulo, const QString& ElTitulo1,
                          const QString& ElNombre, QLabel* PicMsg = nullptr, int cantHojas = 0,
                          const QString& CamposTotaliza = QString());
// How a query export shows its progress and learns of a cancel.
class AvanceExportacion {
public:
    virtual ~AvanceExportacion() = default;
    virtual void Inicio() {}
    // At each progress point of a cell; `dibuja` when the whole percentage has moved (the only
    // time progress is drawn and events are served). True stops the export there.
    virtual bool Punto(int posicion, int total, int fila, double porcentaje, bool dibuja) = 0;
    virtual void Fin(bool cancelado) { Q_UNUSED(cancelado); }
};

// What tells the grid's own export from the module's.
struct ReglasExportacion {
    bool ignorarCaso = false;     // "ID", "FhUltimoCosto" and the fields to total in any case
    bool todosLosAnchos = false;  // the header sets every column's width, the last one too
    bool fechaLocal = false;      // the date beside the first title from this computer, not the server
};

// The query export itself, on the given state, with the given progress.
void ExportaConsulta(EstadoExcel& e, const QString& sql, bool Preview, const QString& ElTitulo, const QString& ElTitulo1,
                     const QString& ElNombre, const QString& CamposTotaliza, const ReglasExportacion& reglas,
                     AvanceExportacion& avance);

// "A" for 0 ... "AZ" for 51; empty beyond.
QString LetraColumnaExcel(int Indice);
// Exports what a list shows: visible columns (wider than 50 twips) at their display
// positions, every item or the ticked ones, the given sheet columns as dates.
void ExportaGrillaExcel(QTreeWidget* Lista, bool Preview, bool SoloMarcados, int ColFecha1 = -1, int ColFecha2 = -1,
                        int ColFecha3 = -1);

// Where a workbook shown to the user is written: a new file (0600) in the user's workbook
// folder; empty when that folder cannot be made or another user could reach it.
QString ArchivoParaMostrar();

}  // namespace exportar
