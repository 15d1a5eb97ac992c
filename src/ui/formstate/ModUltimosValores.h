#pragma once
// A window's control values and placement kept per user in TA_CONFIG_FORM: one row per
// value, identified by window (+ suffix), user, type name, control name, bound field and
// property. A suffix holding "@" keeps a set shared by every user.
#include <QString>

class QWidget;

// Replaces the window's rows (only those of the controls named, or typed, OnlyObjectName when
// it is given) in one transaction: the old rows stay when any statement fails.
void GrabaUltimosValoresDB(QWidget* Formulario, const QString& OtrosParametros = QString(),
                           const QString& OnlyObjectName = QString(), bool GrabaListas = false);
// Puts them back with one query; with an empty suffix the placement too, kept on the screen.
// A value a control refuses skips that control; rows of controls no longer there are ignored.
void RecuperaUltimosValoresDB(QWidget* Formulario, const QString& OtrosParametros = QString(),
                              const QString& OnlyObjectName = QString());
