#pragma once
// The shared routines of a document's lines: cell-editor binding, lot and serial lists and
// their prompts, origin-document queries, line counts, the printed-form line limit, repeat
// finders, the status-bar detail and the control totals. One instance per window that needs
// it; the description length is read when it is made, the other settings when first asked for.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "platform/Currency.h"

class BarraEstadoPaneles;
class QDialog;
class FlexGrid;
class QLineEdit;
class QTabWidget;
class QWidget;

class ClsCmnCptes {
public:
    ClsCmnCptes();

    // Settings read at creation.
    // Read on first use: most of the routines never ask, and line entry makes one per check.
    double PIVA() const { return Ajustes().piva; }
    double PIVARec() const { return Ajustes().pivaRec; }
    bool AsientosXStock() const { return Ajustes().asientosXStock; }
    bool EntregadoMostrador() const { return Ajustes().entregadoMostrador; }
    int gLenDesc = 100;

    // The document being entered is electronic: it has no line limit.
    bool esElectronica = false;

    // ---- Layout of the line grids ----------------------------------------------------------
    // Lays out the grids given (any may be null) for document type TC; widths "n X" are
    // measured in the owner window's font. Each grid is emptied to its caption row and one line.
    void InicializaGrids(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3, QLineEdit* txtEdit,
                         QLineEdit* txtEdit2, QLineEdit* txtEdit3, const QWidget* Formulario, const QString& TC,
                         FlexGrid* MSFlexGrid4) const;
    // File name of the suite's stock-movement program (setting "ProgramaMovimientosStock"):
    // running as it, a type without a row lays out the stock grid.
    static QString ProgramaMovimientosStock();

    // ---- Cell-editor binding -------------------------------------------------------------
    // DataField, MaxLength and Tag of the editor for a grid column, chosen by the editor's
    // name ("TxtEdit", "TxtEdit2"/"TXTAUX1".."TXTAUX3", "TxtEdit3"); empty for any other.
    void TextPropiedades(QLineEdit* texto, int Columna) const;
    // The same binding as values, for a cell checked without its editor; largo 0 is no limit.
    struct EnlaceEditor {
        QString campo;
        int largo = 0;
        QString tag;
    };
    static EnlaceEditor EnlaceDeColumna(const QString& editor, int Columna);
    // Shows a column 1000 twips wide or hides it; a column outside the grid is passed over.
    void SetColVisible(FlexGrid* grilla, int ColIndex, bool Visible, int anchoChars = 0, int otro = 0) const;

    // ---- Lot and serial lists ------------------------------------------------------------
    // The entries, each trimmed, followed by one empty element.
    QStringList DescomponeSerieLote(const QString& Serie_Lote) const;
    QString StrSerieLote(const QString& Serie_Lote) const;
    void DescomponePosicionCantidadLote(const QString& Posicion_Lote, const QString& PIPELotes, QStringList& ArrPosiciones,
                                        QStringList& ArrCantidades, QStringList& ArrLote) const;
    int Cuenta_Series_Lotes(const QString& PipeSeries, const QString& PIPELotes, bool SinConsolidar) const;
    QString ExtraeSerieLote(const QString& Serie_Lote, int QuePosicion) const;
    QString ExtraeSerieLoteConValor(QString& Serie, QString& Lote) const;
    int Cantidad_Series_Lotes(const QString& Pipes) const;
    QString InsertaCHR255(const QString& iPipe) const;
    int Busca_Lotes_Series(const QString& PipeSeriesLotes, const QString& QueSerieLote) const;

    // ---- Lot, serial and position prompts --------------------------------------------------
    void PideSerieLote(const QString& Articulo, double Cantidad, const QString& SerieAnt, const QString& LoteAnt,
                       QString& SerieNvo, QString& LoteNvo, bool Serie, bool Lote, bool Talle) const;
    void PideSerieLote_Salidas(const FlexGrid& Grilla, const QString& Articulo, const QString& Descripcion, double& Cantidad,
                               const QString& SeriesLoteAnt, const QString& CantidadANT, QString& SeriesLoteNvo,
                               QString& CantidadesNvo, bool Lote, bool Serie, bool Talle, QString& Deposito,
                               bool MostrarForm) const;
    void CuentaLotesEnGrilla(const FlexGrid& Grilla, const QString& Articulo, QString& LotesEnGrid,
                             QString& CantidadesEnGrid) const;
    void PidePosicionLote(const QString& Articulo, const QString& IdUnidad, double Cantidad, const QString& Deposito,
                          const QString& PosicionAnt, const QString& LoteAnt, QString& PosicionNVO, QString& LoteNvo,
                          bool Posicion, bool Lote) const;

    // ---- Origin-document queries -----------------------------------------------------------
    void ConsultaComprobante(const QString& TC, QString& respuesta, const QString& Filtro, QString& IdComplemento,
                             QString& Proveedor) const;
    Currency ObtieneImporteCptesAsociados(const QString& TC, const QString& SucNroLetra) const;
    bool EstaRelacionadoAOtroComprobante(const QString& TC, const QString& SucNroLetra, const QString& Complemento,
                                         bool TenerEnCuentaAnulados) const;
    Currency ImporteCargosReales(const QString& Cuenta) const;
    // Shows the charges-control window the caller gives, with its properties Cliente and
    // Matricula set; a window without both properties is an error to the caller.
    void ControlDeCargosReales(QDialog& FrmCtrlCargosReales, const QString& Cliente, const QString& Matricula) const;

    // ---- Line counts, limit and repeats ----------------------------------------------------
    bool ValidaCantidadLineasCpte(const QString& TC, const QString& Letra, const FlexGrid* MSFlexGrid1,
                                  const FlexGrid* MSFlexGrid2, const FlexGrid* MSFlexGrid3, int& CantLineas,
                                  int& CantLineasUsadas, int Agragarle, bool LineasAnteriores) const;
    int CuentaItems(const FlexGrid* MSFlexGrid1, const FlexGrid* MSFlexGrid2, const FlexGrid* MSFlexGrid3, int& CantTareas,
                    int& CantArticulos, int& CantOtrosConceptos, double& TotUnidades) const;
    bool TareaRepetida(const FlexGrid& MSFlexGrid1, const QString& Tarea, int FilaIgnorar, int& FilaEncontrada) const;
    bool ArticuloRepetido(const FlexGrid& MSFlexGrid2, const QString& Articulo, int FilaIgnorar, int& FilaEncontrada) const;
    bool OtrosConceptosRepetidos(const FlexGrid& MSFlexGrid3, const QString& OtroConcepto, int FilaIgnorar,
                                 int& FilaEncontrada) const;
    // Rows from 1 on: the caption row is not a line.
    bool ExisteEnGrid(const FlexGrid& MSFlexGrid, const QString& idArt) const;
    static bool NumeroEsFraccion(const QString& Numero);

    // ---- Line display and control totals ---------------------------------------------------
    struct Solapa {
        QString Caption;
        bool TabVisible = true;
    };
    void MuestraDetalle(const QString& Detalle, BarraEstadoPaneles& StatB, int Columna) const;
    void MuestraDetalleTareas(const FlexGrid& MSFlexGrid1, BarraEstadoPaneles& StatB) const;
    void MuestraDetalleArticulos(const FlexGrid& MSFlexGrid2, BarraEstadoPaneles& StatB, int Columna) const;
    void MuestraDetalleOtrosConceptos(const FlexGrid& MSFlexGrid3, BarraEstadoPaneles& StatB) const;
    // Tabs 0 to 2 of the line area as they stand (caption and visibility).
    void TotalizadorControl(const FlexGrid& MSFlexGrid1, const FlexGrid& MSFlexGrid2, const FlexGrid& MSFlexGrid3,
                            FlexGrid& MSFlexGrid4, const QVector<Solapa>& SSTab1, bool AbiertoPorRubro,
                            bool AbiertoPorTipo) const;
    void TotalizadorControl(const FlexGrid& MSFlexGrid1, const FlexGrid& MSFlexGrid2, const FlexGrid& MSFlexGrid3,
                            FlexGrid& MSFlexGrid4, const QTabWidget& SSTab1, bool AbiertoPorRubro,
                            bool AbiertoPorTipo) const;
    // "h:mm" or a number of hours, in minutes (whole).
    static long long ConvierteHoraMinutos(const QString& texto);
    void PintarFila(int Fila, FlexGrid& MSFlexGrid, const QColor& Color) const;
    void PintarColuma(int Columna, FlexGrid& MSFlexGrid, int FilaDesde, int FilaHasta, const QColor& Color) const;

    // Colours of the control totals.
    static QColor ColorSeccion() { return QColor(255, 255, 192); }
    static QColor ColorGrupo() { return QColor(255, 224, 192); }
    static QColor ColorCierre() { return QColor(0, 0, 255); }

private:
    struct AjustesLeidos {
        double piva = 0;
        double pivaRec = 0;
        bool asientosXStock = false;
        bool entregadoMostrador = false;
    };
    const AjustesLeidos& Ajustes() const;
    mutable std::optional<AjustesLeidos> ajustes_;
};

// The lots of a lot-serial list whose paired quantity is not 0, joined by ";" (an entry
// without the mark 255 is an invalid-argument error to the caller).
QString LotesReales(const ClsCmnCptes& cptes, const QString& LoteSerieNVO, const QString& CantidadesNvo);

// The stored article-grid column widths of a user: "width|" for each column, in twips.
QString ListaAnchosColumnas(const FlexGrid& grilla);
// Lays a stored width list over the grid: a column takes a stored width above 0 only while it
// is visible; a last piece without its "|" is applied and ends the list.
void AplicaAnchosColumnas(FlexGrid& grilla, const QString& lista);
// Stores and restores the widths of the article grid for the logged-in user
// (setting "CFG_GridArt_" + user, its VALORAUX).
void GuardaAnchoColumnasArticulos(const FlexGrid& MSFlexGrid2);
void CargaAnchoColumnasArticulos(FlexGrid& MSFlexGrid2);
