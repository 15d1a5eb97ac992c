#pragma once
// The kitchen- and fiscal-printer files of the program folder: "Comanderas.cfg" (the kitchen
// and bar ticket printers of each machine and system user) and "Printers.Fis" (their fiscal
// printers). Both are kept outside this program; it only reads them.
#include <QString>

class RegistroFijo;

// A record of "Comanderas.cfg" (910 bytes). Fields hold the stored characters, fill included;
// TextoComandera gives a field's text.
struct RegComandera {
    static constexpr int kLargo = 910;

    QString EquipoUsuario;              // machine|user key
    QString NombreImpresora;            // a record with a blank name is never used
    QString PuertoSerie;                // "COM<n>" or the number alone
    QString ImprimeEncabezado1;         // switches: "S" (either case) means yes
    QString TextoEncabezado1;
    QString ImprimeEncabezado2;
    QString TextoEncabezado2;
    QString ImprimeNumeroCpte;
    QString ImprimeCliente;
    QString ImprimePie;
    QString TextoPie;
    QString ImprimeDetalleEnDosLineas;

    static RegComandera DesdeRegistro(const RegistroFijo& registro);
};

// A field's text: without its fill, trimmed.
QString TextoComandera(const QString& campo);
// A switch field: on when it holds "S", either case.
bool SwitchComandera(const QString& campo);

// The record the last CargaComanderas read; it counts only after a found answer.
extern RegComandera gComandera;

// Looks for the current machine|user's printer named Nombre (any letter case), or the first
// with a name when Nombre is empty; sets Encontrada when found and leaves it alone otherwise.
// A missing or unreadable file finds nothing and shows nothing.
void CargaComanderas(bool& Encontrada, const QString& Nombre);
// Sets Encontrada when the current machine|user has a fiscal printer with a brand.
void CargaImpresorasFiscales(bool& Encontrada);

// The machine|user key the two files are keyed by: not upper-cased and not cut.
QString ClaveEquipoUsuarioImpresoras();

// gComandera back to blank (program reset).
void ReiniciaComanderas();
