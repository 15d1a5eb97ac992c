#pragma once
// The selection grid of the item lookup screen kept in the database: saved under a name as a
// model document, loaded back, and sent to purchasing as a purchase request. No widgets: the
// screen passes its grid (the article layout of type "IR": 0 code, 1 description, 5 unit,
// 8 quantity, row 0 the captions) and the texts of its boxes, and puts back what comes out.
// Messages go through the modal seam, as every routine's do; the results repeat them.
#include <QList>
#include <QString>
#include <functional>

class FlexGrid;
class QLineEdit;
class QWidget;

namespace borrador {

// The F5 lookup of the model name box; it returns `nombre`.
inline const QString kConsultaModelos = QStringLiteral("select nombre,detalle from v_cptes_modelo_cab order by nombre");

// Empties the grid to the layout of type "IR": the caption row and one empty row. The screen
// passes its cell editor and itself, so the editor is bound and the widths fit its font.
void InicializaGrilla(FlexGrid& grilla, QLineEdit* editor = nullptr, const QWidget* ventana = nullptr);

struct Guardado {
    bool grabado = false;  // the model now holds the grid's lines
    int idModelo = 0;      // its number; 0 when nothing was stored
    QString mensaje;       // what the user was shown, empty when nothing
};

// Saves the grid's rows with a code as the model named `nombre` (trimmed; an existing name is
// replaced under its number), with the notes `detalle`, in one transaction. ErrorEnCampo is the
// screen's refusal flag: cleared first, set when nothing could be stored.
Guardado ActualizarDatos(const FlexGrid& grilla, const QString& nombre, const QString& detalle, bool& ErrorEnCampo);

// The screen's own check of the code standing in column 0 of `fila` (the current row), as if
// typed: true when accepted. It fills the rest of the row and tells the user of a refusal.
using ValidaFila = std::function<bool(int fila)>;

struct Cargado {
    bool encontrado = false;  // false: no model has that name, grid and boxes stay as they were
    int idModelo = 0;
    QString nombre;           // for the name box
    QString detalle;          // for the notes box
    int lineas = 0;           // rows filled, from row 1
    QList<int> rechazadas;    // rows whose code was refused (they keep code, unit and quantity)
};

// Loads the model named `nombre` into the grid: the grid is emptied (`vacia`, or
// InicializaGrilla when not given), then one row per stored line in the order saved, each code
// checked by `valida` before the stored unit and quantity (without sign) are put in.
Cargado AsignarDatos2(FlexGrid& grilla, const QString& nombre, const ValidaFila& valida,
                      const std::function<void()>& vacia = {});

// True when a row from 1 on holds the code in column 0 (both trimmed, case ignored).
bool ExisteEnBorrador(const FlexGrid& grilla, const QString& codigo);

// The key parts of the next purchase request: the point of sale of the numbering of "FC",
// else "RM", else "CC" for the business unit ("0001" when none has one), the next number of
// that point of sale in 8 digits, and "X".
void AsignaNroComprobanteSC(QString& Sucursal, QString& Numero, QString& Letra);

struct Solicitud {
    bool generada = false;
    QString nroSolicitud;  // the key written
    int lineas = 0;        // lines written
    QString mensaje;       // what the user was shown
};

// Writes a purchase request of the grid's rows with a code and a quantity above 0, with the
// trimmed `comentario`: header and lines in one transaction, up to six attempts each with a
// fresh number. A grid without such a row is refused and nothing is written.
Solicitud GeneraSolicitudCompra(const FlexGrid& grilla, const QString& comentario);

}  // namespace borrador
