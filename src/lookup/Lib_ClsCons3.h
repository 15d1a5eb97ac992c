#pragma once
// The program's lookup window behind gConsultas: given a SELECT, it shows the rows in a list
// window and hands back the chosen row's values. This is the plain list window the shared
// routines need until the lookup framework with its masks and trees is built.
#include <QString>

#include "platform/dialogos/Dialogos.h"
#include "routines/puertos/Consultas.h"

class Lib_ClsCons3 : public Consultas {
public:
    // A statement over V_MA_ARTICULOS that does not read Stk_Stock_UDKG runs over
    // VT_MA_ARTICULOS instead.
    void ConsultaSearch(QString sql, QStringList* CmpsDevueltos, const QString& Clave, const QString& CampoBusqueda,
                        const QString& Where, const QString& SentenciaOpcional, bool TreeView,
                        const QString& ValoresDefault) override;

    // Object names of the list window and its grid.
    static QString NombreVentana() { return QStringLiteral("frmConsulta"); }
    static QString NombreLista() { return QStringLiteral("lstConsulta"); }
    // Answers for a scripted list window (dlg::Guion::RespondeModal): choose the row (from 0),
    // or the first row whose column holds the value (compared ignoring case and blanks around it).
    static dlg::Guion::AccionModal EligeFila(int fila);
    static dlg::Guion::AccionModal EligeFilaDonde(const QString& columna, const QString& valor);
};
