#pragma once
// The shared behaviour of the data-entry boxes: keys that end a field and move the focus,
// key filters by the box's Tag (date, time, licence plate, numbers), boxes found by their
// bound column, filled from a recordset, cleared, numbered and limited by a table's columns.
#include <QObject>
#include <QString>
#include <optional>

#include "platform/controles/Controles.h"

class QLineEdit;
class QWidget;
class Recordset;

// What ClsDatosOk does with a box, decided by its Tag and MaxLength.
enum class TipoCajaTexto {
    Fecha,     // Tag "FECHA": dd/mm/yyyy mask
    Hora,      // Tag "FMTHORA": hh:mm mask
    Patente,   // Tag "FMTPATENTE": three letters, a blank, three digits
    Numerica,  // any other box with MaxLength 0
    Libre      // any other box: not filtered (Enter aside)
};
TipoCajaTexto TipoCaja(const QString& tag, int maxLength);

// The outcome of one key on a box: the character the box then inserts itself (0: consumed),
// and the text and caret the filter wrote first.
struct ResultadoDatosOk {
    int keyAscii = 0;
    std::optional<QString> texto;
    std::optional<int> selStart;
};
// The key filter itself, a pure function of the box and the key; selStart counts from 0.
ResultadoDatosOk DatosOk(TipoCajaTexto tipo, const QString& texto, int selStart, int maxLength, int keyAscii,
                         QChar marcaDecimal);

class Dll_Texto {
public:
    // Kept for the callers that set it; nothing reads it.
    QObject* gCnn1 = nullptr;

    // Fills each bound box of the array from the current row (nothing when there is none).
    void ClsAsignarDatos(const controles::ArregloDeControles& texto, Recordset& LRCS);
    // Numbers the tab order of the elements Desde..Hasta from PrimerTab; missing ones take no number.
    void ClsTabindex(const controles::ArregloDeControles& texto, std::optional<int> Desde = std::nullopt,
                     std::optional<int> Hasta = std::nullopt, int PrimerTab = 0);
    // Length limits and date marks of the bound boxes from the table's columns.
    void ClsLimitaTextos(const controles::ArregloDeControles& texto, const QString& NombreTabla, const QString& gCnnString);
    // Clears the data controls of a window (all "txtfields" from Desde, the usual labels), or
    // only the controls named SoloObjeto.
    void ClsInicializa(QWidget* Formular, int Desde = 0, const QString& NombreLabel = QStringLiteral(".."),
                       const QString& SoloObjeto = QString());
    // True for Enter, Up and Down: the keys that end a field.
    bool ClsValidar(int KeyCode);
    // Enter and Down move the focus to the next control, Up to the previous one, once the
    // calling handler has returned.
    void ClsKeyDown(int KeyCode);
    // The box's key filter (see DatosOk); KeyAscii 0 on return means consumed.
    void ClsDatosOk(QLineEdit* Textos, int& KeyAscii);
    // The regional decimal symbol.
    QString SimboloDec();
    // The index of the first element bound to the column (case ignored, not trimmed); -1 when
    // none, with a message unless MostrarError is false. Callers check it.
    int ClsID(const QString& NombreField, const controles::ArregloDeControles& texto, bool MostrarError = true);
    // Selects the trimmed text of a box that takes the focus, when asked.
    void ClsEnfoque(QLineEdit* Textos, bool Sel = false);

private:
    // The key goes to the focused control after the current event, as a real key press, and
    // ahead of any key the user typed after the one being handled.
    void EnviaTecla(int codigoTecla, bool conMayuscula = false);
};

// The one object of the program, created on first use.
Dll_Texto& gTexto();
void LiberaGTexto();

// Passes a box's key presses through ClsDatosOk before the box sees them: a consumed key never
// reaches it, a changed one (the decimal symbol) is typed in its place.
class FiltroDatosOk : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
// Installs the filter on the box (once).
void InstalaFiltroDatosOk(QLineEdit* caja);

// A new box of a control array bound to a field: named and numbered, its tag and length limit
// set, the key filter installed and then the window's filter (which so sees Enter first).
QLineEdit* CajaDeArreglo(QWidget* padre, const QString& arreglo, int indice, const QString& campo, const QString& tag,
                         int largo, QObject* filtroVentana);
