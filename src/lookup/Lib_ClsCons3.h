#pragma once
// The lookup object of the program (gConsultas): given a SELECT, it shows the rows in a list
// window and hands back the chosen row's values. This is the plain list window the shared
// routines need until the lookup framework with its masks and trees is built.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "platform/dialogos/Dialogos.h"

class Lib_ClsCons3 {
public:
    // Public fields, as callers set and read them.
    QString gConnString;
    bool gUsarMascarasConsultas = false;
    QString gRutaMascaraConsultas;     // full path of the query catalogue
    QString CampoDevuelto;             // column whose value the next lookup returns
    QStringList CmpsDevueltos;         // columns whose values the next lookup returns
    QVariant ValorDevuelto;            // value of CampoDevuelto in the chosen row; empty when none
    QVariantList Valores;              // values of the returned columns, in list order; empty when none

    // Shows the rows of `sql` and waits for the operator. A chosen row leaves its value of
    // CampoDevuelto (the first column when none is named) in ValorDevuelto and, when a list is
    // given, the values of its columns in Valores; a closed window leaves both empty. Before it
    // returns it empties CampoDevuelto and the list given. A statement over V_MA_ARTICULOS that
    // does not read Stk_Stock_UDKG runs over VT_MA_ARTICULOS instead.
    void ConsultaSearch(QString sql, QStringList* CmpsDevueltos, const QString& Clave, const QString& CampoBusqueda,
                        const QString& Where, const QString& SentenciaOpcional, bool TreeView,
                        const QString& ValoresDefault);

    // The statement of the last search as it was given and as it ran (tests read them).
    QString SentenciaRecibida;
    QString SentenciaEjecutada;

    // Object names of the list window and its grid.
    static QString NombreVentana() { return QStringLiteral("frmConsulta"); }
    static QString NombreLista() { return QStringLiteral("lstConsulta"); }
    // Answers for a scripted list window (dlg::Guion::RespondeModal): choose the row (from 0),
    // or the first row whose column holds the value (compared ignoring case and blanks around it).
    static dlg::Guion::AccionModal EligeFila(int fila);
    static dlg::Guion::AccionModal EligeFilaDonde(const QString& columna, const QString& valor);
};

// The one lookup object, created on first use.
Lib_ClsCons3& gConsultas();
// Drops it (tests).
void LiberaGConsultas();
