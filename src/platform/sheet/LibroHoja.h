#pragma once
// A new .xlsx workbook written as the exports address a spreadsheet: cells by row and column
// (from 1), values, number formats, palette fills, fonts, borders, widths, formulas and the
// page orientation. Rows go out in constant memory: a row is written once a later row is
// touched, so the workbook may hold any number of records. The file is written beside its
// target, with the rights of the file it replaces, and renamed over it, so the target is
// replaced only by a finished workbook.
#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QTime>
#include <QVector>
#include <memory>

namespace hoja {

class LibroHoja {
public:
    LibroHoja();
    ~LibroHoja();
    LibroHoja(const LibroHoja&) = delete;
    LibroHoja& operator=(const LibroHoja&) = delete;

    // Starts a workbook of `hojas` sheets (at least 1) whose first sheet is the active one,
    // for the file `destino`. False, with Error() set, when it cannot be created.
    bool Abre(const QString& destino, int hojas = 1);
    bool Abierto() const;
    QString Destino() const { return destino_; }
    QString Error() const { return error_; }

    // Values. A cell written twice keeps the last value.
    void Numero(int fila, int col, double valor);
    void Texto(int fila, int col, const QString& texto);
    void Fecha(int fila, int col, const QDate& fecha);
    void Hora(int fila, int col, const QTime& hora);
    void Formula(int fila, int col, const QString& formula);

    // Formats of one cell; they combine with what the cell already has.
    void FormatoNumero(int fila, int col, const QString& formato);
    void Relleno(int fila, int col, int indicePaleta);  // 0: no fill
    void ColorLetra(int fila, int col, unsigned int colorVB);  // red in the low byte
    void TamanoLetra(int fila, int col, double puntos);
    void Negrita(int fila, int col);
    void Borde(int fila, int col);

    // Columns: a width in characters (0 hides the column), the number format of the whole
    // column (for the cells that give none of their own), and the fit of every column to
    // the longest text written into it so far.
    void AnchoColumna(int col, double caracteres);
    void FormatoColumna(int col, const QString& formato);
    void AjustaColumnas();

    void Apaisado();

    // Writes what is pending, closes the workbook and puts it at the target. False, with
    // Error() set, when anything fails; the target then keeps what it held.
    bool Guarda();
    // Drops the workbook without touching the target.
    void Descarta();

    // The folder of the user's own (0700, in the data folder) for workbooks to show and the
    // library's work files; empty when it cannot be made or another user could reach it.
    static QString CarpetaDeLibros();
    // Where that folder lies, whether or not it may be used.
    static QString RutaCarpetaDeLibros();

    // The RGB of the spreadsheet's default palette entry (1 to 56), 0 when out of range.
    static unsigned int ColorPaleta(int indice);

private:
    struct Estilo {
        QString numero;
        int relleno = 0;
        unsigned int color = 0;
        bool conColor = false;
        double tamano = 0;
        bool negrita = false;
        bool borde = false;
        bool operator==(const Estilo&) const = default;
        friend size_t qHash(const Estilo& e, size_t semilla = 0) {
            return qHashMulti(semilla, e.numero, e.relleno, e.color, e.conColor, e.tamano, e.negrita, e.borde);
        }
    };
    enum class Clase { Nada, Numero, Texto, Formula };
    struct Celda {
        Clase clase = Clase::Nada;
        double numero = 0;
        QString texto;
        Estilo estilo;
    };
    Celda* CeldaEn(int fila, int col);
    void VaciaFilasHasta(int fila);
    void EscribeFila(int fila, QMap<int, Celda>& celdas);
    void* FormatoDe(const Estilo& e);
    void AnotaLargo(int col, int largo);

    struct Nativo;
    std::unique_ptr<Nativo> n_;
    QString destino_;
    QString temporal_;
    QString error_;
    QMap<int, QMap<int, Celda>> pendientes_;
    int ultimaEscrita_ = 0;
    QHash<Estilo, void*> formatos_;   // one format per combination: the workbook keeps every one
    QMap<int, QString> formatoColumna_;
    QVector<int> largos_;
};

}  // namespace hoja
