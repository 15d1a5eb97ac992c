#pragma once
// The utility library's operations the program relies on.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/Currency.h"

class QObject;
class QSqlError;
class QWidget;

// An error as the program's handlers receive it: number, description, source.
struct ErrorPrograma {
    long long numero = 0;
    QString descripcion;
    QString origen;
};

// A file path split into its parts (DescomponeRuta).
struct PartesRuta {
    QString carpeta;    // with its final "/" ("" when the path has no folder)
    QString nombre;     // file name without extension
    QString extension;  // without the dot ("" when none)
};

// Value of a "name=value;" pair of a parameter or connection text: the name ignoring case and
// never part of a longer name, the value up to the next ";" (or the end), trimmed, every "="
// after the first kept. encontrado is false when the name is absent.
QString ParametroConexion(const QString& texto, const QString& nombre, bool* encontrado = nullptr);

// The text without its trailing blanks.
QString SinBlancosFinales(const QString& texto);
// The very same text: the same characters where they are (a shared copy, or the one kept from
// it), so equal without comparing them. Texts equal but kept apart are not the same.
inline bool MismoTexto(const QString& a, const QString& b) { return a.size() == b.size() && a.constData() == b.constData(); }
// Texts equal as the database compares them: letter case and trailing blanks ignored, leading
// blanks kept (" SI" is not "SI"). A rule that ignores leading blanks trims before comparing.
bool IgualTexto(const QString& a, const QString& b);
// The same against a literal.
bool IgualTexto(const QString& a, const char* b);
// A setting or mark reading "SI" by that rule.
bool EsSI(const QString& valor);
// A code as read equal to a literal, letter case ignored and every blank counting.
bool EsCodigo(const QString& texto, const char* codigo);
// The same once the read code is trimmed: type and mode codes come padded or typed with blanks.
bool EsCodigoRecortado(const QString& texto, const char* codigo);

class Utilidades {
public:
    // The value of a field; Null as "".
    static QVariant ValorCampo(const QVariant& valor);
    static QString ValorCampoTexto(const QVariant& valor);   // its text form (vb::CStr)

    // Numbers read from texts. The text's leading number is read: blanks around it, a sign
    // before it, digits with "." or "," marks (both present: the last one is the decimal
    // mark and the other groups; one kind only: once it is the decimal mark, repeated it
    // groups), an exponent ("1,5E-05", as CStr writes small doubles). Reading stops at
    // the first other character ("12 kg" is 12, "12-" is 12); an empty or non-numeric text is 0.
    // Four decimals, half to even; out of range saturates.
    static Currency ValorMoneda(const QString& texto);
    static double ValorDoble(const QString& texto);
    // Whole numbers: the same reading, rounded half to even (CLng), within 32 bits.
    static int ValorLargo(const QString& texto);
    static int ValorEntero(const QVariant& valor);
    // True when the whole text (blanks around it aside) is a number as read above; false for "".
    static bool EsNumero(const QVariant& valor);
    // True for a text made only of digits (blanks around it aside); false for "".
    static bool TieneSoloNumeros(const QString& texto);
    // True for Null and for a text that is empty once trimmed.
    static bool EstaVacio(const QVariant& valor);
    // True when the value equals an entry; compared ignoring letter case and trailing blanks.
    static bool EstaEnLista(const QString& valor, const QStringList& lista);

    // Exactly `ancho` characters: filled with blanks on the left (right), or cut keeping the
    // leftmost characters, as VB's RSet / LSet do. A width of 0 or less gives "".
    static QString AlineaDerecha(const QString& texto, int ancho);
    static QString AlineaIzquierda(const QString& texto, int ancho);
    // Removes every occurrence of each character of `caracteres` (a set, not a sequence).
    static QString QuitaCaracteres(const QString& texto, const QString& caracteres);
    // Every occurrence replaced, letter case kept; an empty `viejo` changes nothing.
    static QString Reemplaza(const QString& texto, const QString& viejo, const QString& nuevo);
    static QString ReemplazaTexto(const QString& texto, const QString& viejo, const QString& nuevo) {
        return Reemplaza(texto, viejo, nuevo);
    }
    // Runs of characters between blanks, tabs and line breaks.
    static int CuentaPalabras(const QString& texto);
    // A code fitted to its width before it is compared or quoted into SQL.
    // - A code that reads as a number (after trimming, digits only: no sign, marks or blanks)
    //   is trimmed and right-aligned with blanks in the width ("1", 4 -> "   1"); a longer one
    //   keeps its leftmost characters, as FmtLeerCodigo fits codes.
    // - Any other code no longer than the width comes back unchanged, blanks included: never
    //   filled ("RM" stays "RM") nor trimmed (" RM " stays " RM "). A longer one is trimmed and
    //   never cut, so a literal already quoted ("'   1'") or NULL passes through unchanged.
    // - No width (0 or less): the width is the code's own length, so a fitted code stays as it is.
    static QString AjustaLargo(const QString& codigo, int ancho = 0);
    // Removes control characters (codes 0-31, 127-159), the list mark 255 and apostrophes;
    // a text left with blanks only becomes "". Blanks are otherwise kept.
    static QString LimpiaTexto(const QString& texto);
    // A description fit to print on one line: line breaks and other control characters become
    // blanks, the marks 0 and 255 are removed.
    static QString NormalizaDescripcion(const QString& texto);

    // Shows the error box and appends a line to the error log; returns the answer
    // (3 Abort, 4 Retry, 5 Ignore...). Error number 0 shows and writes nothing and gives 0.
    // Box: "Ha ocurrido el Siguiente Error (" + number + ") " + trimmed description;
    // title: source (the project name when empty) + " - " + routine when given +
    // " Aviso al operador!!! "; buttons: `botones` when 0 or more, else Abort, Retry, Ignore
    // with the stop icon (18).
    // Log: "KVERR.LOG" in the user's data folder (ArchivoLogErrores), one line per box:
    // MM-dd-yyyy HH:mm:ss " Rutina: " ["- " routine] " Mensaje " text " Respondio : " answer word.
    static int TrataError(const ErrorPrograma& error, int botones = -1, const QString& rutina = QString());
    static QString ArchivoLogErrores();
    static void FijaArchivoLogErrores(const QString& ruta);  // tests; empty text unpins

    // Stored credentials: a reversible transform, not encryption. The text's UTF-8 bytes are
    // XOR-ed with a fixed key and written as base64 after the prefix "ZQ1:", so any text
    // round-trips and the stored form is printable ASCII. DescifraClave gives back a text
    // without that prefix unchanged (a credential stored in plain). "" stays "".
    static QString CifraClave(const QString& texto);
    static QString DescifraClave(const QString& texto);

    // The folder path ending in exactly one "/" ("\" at the end counts as the separator and
    // becomes "/"). An empty path stays empty, so a name put after it stays relative.
    static QString ConBarraFinal(const QString& carpeta);
    static QString TextoCampoFijo(const QString& campo);     // without trailing fill (blanks, NULs)
    // Folder, name and extension of a path ("/" or "\" as separators).
    static PartesRuta DescomponeRuta(const QString& ruta);

    // Window helpers.
    // True for an element of a control array (a widget carrying an "Index", see controles::).
    static bool EsArregloDeControles(const QObject* control);
    static void CentraFormulario(QWidget* ventana, int opcion = 0);
    // 1 shows the busy pointer, 0 removes it (calls need not be balanced).
    static void CursorEspera(int encendido);
    // Closes the window, frees it and empties the variable.
    static void CierraFormulario(QWidget*& ventana);
    // Asks for a date in a calendar window (through dlg::MostrarModal, window "frmPideFecha"
    // with the calendar "Calendario"); the argument starts the calendar when it holds a date
    // and receives the chosen date as the short date text, or "" when none was chosen.
    static QString PideFecha(QString& fecha);
};
