#pragma once
// A window's simple controls and its placement kept on this machine from one run to the next,
// in a file of fixed records (window name + suffix + ".PRM" in the local work folder):
// 25 characters of control name, 254 of value, CR LF; Windows-1252.
#include <QString>

class QWidget;

inline constexpr int kLargoRegistroParametros = 281;

// The file of a window and suffix.
QString ArchivoParametrosForm(const QWidget* Formulario, const QString& Sufijo);
// Writes the text boxes, check boxes, option buttons and combo boxes of the window and, with an
// empty suffix, its Top, Left, Width and Height (twips). The file is written anew.
void GrabaParametrosForm(QWidget* Formulario, const QString& Sufijo = QString());
// Restores them (only the control named Control when it is not empty) and, with an empty
// suffix, the placement, kept on the screen. A value a control refuses skips that control.
void RecuperaParametrosForm(QWidget* Formulario, const QString& Sufijo = QString(), const QString& Control = QString());
// The colour step the restores call first; there are no colours to restore.
void RecuperaColorDB(QWidget* Formulario, const QString& OtrosParametros);
