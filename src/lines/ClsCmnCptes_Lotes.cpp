// The prompts between an article line and the stock dialogs: each call loads a fresh dialog
// with the line's data and its earlier lists, runs it and reads the lists back.
#include <QLabel>

#include "access/Configuracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lines/puertos/DialogoLotes.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"

// Carries lot, serial, size and position data between an article line and the dialogs that edit
// it. Each prompt fills the dialog's fields first, then calls CargaDatos, sets the label and runs
// it, because loading works from the fields already set. Results come back through the reference
// arguments. A zero quantity opens no dialog: the entry and position prompts clear their result
// lists, while the outgoing one leaves them as they were.
void ClsCmnCptes::PideSerieLote(const QString& Articulo, double Cantidad, const QString& SerieAnt,
                                const QString& LoteAnt, QString& SerieNvo, QString& LoteNvo, bool Serie, bool Lote,
                                bool Talle) const {
    if (Cantidad == 0) {
        SerieNvo.clear();
        LoteNvo.clear();
        return;
    }
    const auto d = NuevoDialogoLotesySeries();
    d->Cantidad = Cantidad;
    d->EsSerie = Serie;
    d->EsLote = Lote;
    d->EsTalle = Talle;
    d->Articulo = Articulo;
    d->SeriesAnteriores = SerieAnt;
    d->LotesAnteriores = LoteAnt;
    d->CargaDatos();
    d->FijaEtiqueta(Articulo);
    dlg::MostrarModal(*d);
    SerieNvo = d->Series.trimmed();
    LoteNvo = d->Lotes.trimmed();
}

// Cantidad is both input and output: the dialog may return another quantity, which the caller must
// take over along with the lists.
void ClsCmnCptes::PideSerieLote_Salidas(const FlexGrid& Grilla, const QString& Articulo, const QString& Descripcion,
                                        double& Cantidad, const QString& SeriesLoteAnt, const QString& CantidadANT,
                                        QString& SeriesLoteNvo, QString& CantidadesNvo, bool Lote, bool Serie,
                                        bool Talle, QString& Deposito, bool MostrarForm) const {
    // The default warehouse is filled in before the zero test, so the caller gets it back even
    // when no dialog is run.
    if (Deposito.isEmpty()) Deposito = Cfg(QStringLiteral("DepositoDefault")).trimmed();
    if (Cantidad == 0) return;
    const auto d = NuevoDialogoLotesySeries();
    d->Cantidad = Cantidad;
    d->Articulo = Articulo;
    d->EsConsultaDeSerieLote = true;
    d->EsLote = Lote;
    d->EsSerie = Serie;
    d->EsTalle = Talle;
    d->Deposito = Utilidades::AjustaLargo(Deposito.trimmed(), 4);
    // In this dialog the pair is lots and quantities: Lotes takes the lots or serials and Series
    // takes the amounts, and both are read back the same way.
    d->Lotes = SeriesLoteAnt;
    d->Series = CantidadANT;
    // What the grid's lines for the article already hold is gathered before CargaDatos, so that
    // the dialog has it when it loads.
    CuentaLotesEnGrilla(Grilla, Articulo, d->LotesExistentes, d->SeriesExistentes);
    d->CargaDatos();
    d->FijaEtiqueta(Articulo + QStringLiteral(" - ") + Descripcion);
    d->MostrarForm = MostrarForm;
    // Without display, the accept handler is called directly, so the lists are worked out by the
    // same code that runs when the user accepts.
    if (MostrarForm) dlg::MostrarModal(*d);
    else d->CmdAceptar_Click();
    SeriesLoteNvo = d->Lotes;
    CantidadesNvo = d->Series;
    Cantidad = d->Cantidad;
}

// Joins the lists of every line with this article, ignoring case. Lots and quantities are gathered
// in the same row order, which keeps the two results parallel.
void ClsCmnCptes::CuentaLotesEnGrilla(const FlexGrid& Grilla, const QString& Articulo, QString& LotesEnGrid,
                                      QString& CantidadesEnGrid) const {
    LotesEnGrid.clear();
    CantidadesEnGrid.clear();
    // The opening "|" of each further list is dropped, since the text so far already ends with
    // one: "|A|" and "|B|" give "|A|B|", not "|A||B|".
    const auto une = [](QString& a, const QString& lista) { a += a.isEmpty() ? lista : lista.mid(1); };
    for (int f = 1; f < Grilla.Rows(); ++f) {
        if (Grilla.TextMatrix(f, ColArt::Codigo).compare(Articulo, Qt::CaseInsensitive) != 0) continue;
        une(LotesEnGrid, Grilla.TextMatrix(f, ColArt::NroLote));
        une(CantidadesEnGrid, Grilla.TextMatrix(f, ColArt::NroSerie));
    }
}

void ClsCmnCptes::PidePosicionLote(const QString& Articulo, const QString& IdUnidad, double Cantidad,
                                   const QString& Deposito, const QString& PosicionAnt, const QString& LoteAnt,
                                   QString& PosicionNVO, QString& LoteNvo, bool Posicion, bool Lote) const {
    if (Cantidad == 0) {
        PosicionNVO.clear();
        LoteNvo.clear();
        return;
    }
    const auto d = NuevoDialogoLoteyPosicion();
    d->Cantidad1 = Cantidad;
    // Any earlier position or lot turns the dialog to consulting what was recorded; only a line
    // with both lists empty starts as a new entry.
    d->EsConsultaDePosicionLote = !PosicionAnt.isEmpty() || !LoteAnt.isEmpty();
    d->EsPosicion = Posicion;
    d->EsLote = Lote;
    d->IUNIDAD = IdUnidad;
    d->Articulo = Articulo;
    d->Deposito = Deposito;
    d->PosicionesAnteriores = PosicionAnt;
    d->LotesAnteriores = LoteAnt;
    d->CargaDatos();
    d->FijaEtiqueta(Articulo);
    dlg::MostrarModal(*d);
    PosicionNVO = d->Posiciones.trimmed();
    LoteNvo = d->Lotes.trimmed();
}
