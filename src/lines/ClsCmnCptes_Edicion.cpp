// Creation settings, the binding of the cell editors to grid columns, column visibility and
// the article-grid widths kept per user.
#include <QLineEdit>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

// The setting is held to the 16-bit range and cut to a whole number before the test for 0: 40000
// gives 32767, 0.5 gives 100. A negative length passes through unchanged.
ClsCmnCptes::ClsCmnCptes() {
    const int largo = int(qBound(-32768.0, vb::Val(Cfg(QStringLiteral("LenDescripcion"))), 32767.0));
    gLenDesc = largo == 0 ? 100 : largo;
}

// The four settings are read together on the first call and kept for the life of the instance, so
// a setting changed later is seen only by a new one. They are gathered in a local and stored at
// the end: if a read throws, ajustes_ stays empty and the next call reads again.
const ClsCmnCptes::AjustesLeidos& ClsCmnCptes::Ajustes() const {
    if (!ajustes_) {
        AjustesLeidos a;
        a.piva = Utilidades::ValorMoneda(Cfg(QStringLiteral("PIVA"))).ToDouble();
        a.pivaRec = Utilidades::ValorMoneda(Cfg(QStringLiteral("PIVARec"))).ToDouble();
        // Only "SI", in upper or lower case and with or without spaces around it, turns the flag
        // on; a blank or any other text leaves it off.
        a.asientosXStock = Cfg(QStringLiteral("AsientosXStock")).trimmed().compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
        a.entregadoMostrador =
            Cfg(QStringLiteral("entregado_mostrador")).trimmed().compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0;
        ajustes_ = a;
    }
    return *ajustes_;
}

namespace {

// One grid column's editor binding: the three values that TextPropiedades writes to the editor,
// found by col. A largo of 0 means no limit.
struct Enlace {
    int col;
    const char* campo;
    int largo;
    const char* tag;
};

const Enlace kTareas[] = {
    {0, "IdTarea", 4, "v_ta_tareas"}, {1, "Descripcion", 0, ""}, {2, "HorasEstimadas", 0, ""},
    {3, "ValorHora", 0, ""},          {4, "Total", 0, ""},
};
// The column numbers have gaps (9, 19 and 20, for instance): a column without a row here gets an
// empty binding, not an error. The rows are found by col, so their order is free, but a column
// that moves in the article grid must have its number changed here too.
const Enlace kArticulos[] = {
    {0, "IdArticulo", 35, "v_ma_articulos"},
    {1, "Descripcion", 50, ""},
    {2, "IdListaPrecioArticulo", 4, "V_MA_PRECIOS"},
    {3, "Espesor", 0, ""},
    {4, "Ancho", 0, ""},
    {5, "IdUnidad", 4, "V_TA_UNIDAD"},
    {6, "IdDepositoArt", 4, "V_TA_DEPOSITO"},
    {7, "ImporteLista", 0, ""},
    {8, "Cantidad", 0, ""},
    {10, "Largo", 0, ""},
    {11, "IdUnidadEquiv", 4, "V_TA_UNIDAD"},
    {12, "CantidadEquiv", 0, ""},
    {13, "ProcDtoArticuloRenglon", 0, ""},
    {14, "PorcDtoArticulo", 0, ""},
    {15, "Ud_Pr", 4, "V_TA_UNIDAD"},
    {16, "Importe_Ud", 0, ""},
    {17, "ArtImporte", 0, ""},
    {18, "Total", 0, ""},
    {21, "TotalFinal", 0, ""},
    {36, "TasaIVA", 0, ""},
    {43, "Impuestos", 0, ""},
    {96, "ITC", 0, ""},
};
const Enlace kOtros[] = {
    {0, "OCDescripcion", 200, "MA_CUENTAS/SOLOIMPUTABLES"},
    {1, "OCImporteSinIva", 0, ""},
    {2, "OCImporte", 0, ""},
};

}  // namespace

// The editor's name picks the table, ignoring case and outer spaces, and the column then picks the
// row. An unknown name leaves the count at 0, so the search never touches the null table and the
// result is the same empty binding as for an unlisted column.
ClsCmnCptes::EnlaceEditor ClsCmnCptes::EnlaceDeColumna(const QString& editor, int Columna) {
    const QString nombre = editor.trimmed().toUpper();
    const Enlace* tabla = nullptr;
    int cantidad = 0;
    if (nombre == u"TXTEDIT") {
        tabla = kTareas;
        cantidad = int(std::size(kTareas));
    } else if (nombre == u"TXTEDIT2" || nombre == u"TXTAUX1" || nombre == u"TXTAUX2" || nombre == u"TXTAUX3") {
        tabla = kArticulos;
        cantidad = int(std::size(kArticulos));
    } else if (nombre == u"TXTEDIT3") {
        tabla = kOtros;
        cantidad = int(std::size(kOtros));
    }
    for (int i = 0; i < cantidad; ++i)
        if (tabla[i].col == Columna) return {QString::fromLatin1(tabla[i].campo), tabla[i].largo, QString::fromLatin1(tabla[i].tag)};
    return {};
}

// The binding hangs on the editor's object name, so renaming the widget silently leaves it
// unbound. The editor must not be null.
void ClsCmnCptes::TextPropiedades(QLineEdit* texto, int Columna) const {
    const EnlaceEditor enlace = EnlaceDeColumna(texto->objectName(), Columna);
    // Each property written once, the column's value or blank: the editor enters a cell on
    // every move, and clearing a property only to write it again costs two writes a move.
    controles::FijaDataField(texto, enlace.campo);
    controles::FijaMaxLength(texto, enlace.largo);
    controles::FijaTag(texto, enlace.tag);
}

void ClsCmnCptes::SetColVisible(FlexGrid* grilla, int ColIndex, bool Visible, int, int) const {
    if (!grilla || ColIndex < 0 || ColIndex >= grilla->Cols()) return;
    // Hidden means width 0, which is also how AplicaAnchosColumnas recognises a hidden column.
    // Showing always sets 1000, so a width the column had before is not brought back.
    grilla->SetColWidth(ColIndex, Visible ? 1000 : 0);
}

// A piece's place in the list is its column number, so hidden columns are written too: widths
// 1200, 0 and 900 give "1200|0|900|".
QString ListaAnchosColumnas(const FlexGrid& grilla) {
    QString r;
    for (int c = 0; c < grilla.Cols(); ++c) r += QString::number(qMax(grilla.ColWidth(c), 0)) + u'|';
    return r;
}

void AplicaAnchosColumnas(FlexGrid& grilla, const QString& lista) {
    QString resto = lista.trimmed();
    for (int k = 0; !resto.isEmpty(); ++k) {
        const int barra = int(resto.indexOf(u'|'));
        const QString pieza = barra < 0 ? resto : resto.left(barra);
        const double ancho = Utilidades::ValorMoneda(pieza).ToDouble();
        // The piece is used up even when it is not applied, which keeps k in step with the
        // columns. With "1200|0|900|" column 1 keeps its width if it is visible, and column 2
        // takes 900 only if it is visible. Columns must therefore be shown or hidden before the
        // list is applied; pieces beyond the last column are passed over.
        if (k < grilla.Cols() && grilla.ColWidth(k) > 0 && ancho > 0) grilla.SetColWidth(k, int(ancho));
        // A last piece without its "|" ends the list.
        resto = barra < 0 ? QString() : resto.mid(barra + 1);
    }
}

void GuardaAnchoColumnasArticulos(const FlexGrid& MSFlexGrid2) {
    const QString clave = QStringLiteral("CFG_GridArt_") + gUsuarioLogeado;
    const QString anchos = ListaAnchosColumnas(MSFlexGrid2);
    // Every reset of the window keeps the widths: only widths changed since are written.
    QString guardados;
    Cfg(clave, guardados, QStringLiteral("DATOS"));
    // The comparison is on the exact text, so a change in how ListaAnchosColumnas writes the list
    // makes every user's widths be stored once more.
    if (!anchos.isEmpty() && guardados == anchos) return;
    GrabaDfg(clave, QString(), anchos, false, QStringLiteral("DATOS"), true, false);
}

// Key and group must match those in GuardaAnchoColumnasArticulos, and the user must already be
// logged in, since the name is part of the key. An empty list leaves the grid as it is.
void CargaAnchoColumnasArticulos(FlexGrid& MSFlexGrid2) {
    QString aux;
    Cfg(QStringLiteral("CFG_GridArt_") + gUsuarioLogeado, aux, QStringLiteral("DATOS"));
    AplicaAnchosColumnas(MSFlexGrid2, aux);
}
