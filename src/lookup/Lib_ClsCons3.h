#pragma once
// The lookup object behind gConsultas: builds the statement of a table's lookup from the query
// catalogue (or from the table's own columns, or takes a complete statement), shows it in the
// list window or the tree window, and hands the choice back through its public fields.
#include <QString>

#include "platform/dialogos/Dialogos.h"
#include "routines/puertos/Consultas.h"

class Lib_ClsCons3 : public Consultas {
public:
    // Reads "MostrarStockenConsultas", "Stk_Nivel1".."Stk_Nivel4" and "UsaConsultaLike" once.
    Lib_ClsCons3();

    void ConsultaSearch(QString sql, QStringList* CmpsDevueltos, const QString& Clave, const QString& CampoBusqueda,
                        const QString& Where, const QString& SentenciaOpcional, bool TreeView,
                        const QString& ValoresDefault) override;
    void ConsultaSearch(QString sql, QStringList* CmpsDevueltos, const QString& Clave, QString& CampoBusqueda,
                        QString& Where, const QString& SentenciaOpcional, bool TreeView,
                        const QString& ValoresDefault) override;
    void GrabaConsultaDefault() {}

    QString MenuOpciones(const QString& Titulo, const QStringList& Opc) override;
    QString CheckOpciones(const QString& Titulo, const QStringList& Opc) override;
    QString ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo) override;

    bool UsaConsultaLike() const { return usaLike_; }

    // The statement a lookup of these arguments shows (Where and CampoBusqueda rewritten as
    // the lookup rewrites them). False when the lookup ends without a window: the catalogue
    // entry names a single column and no search column is given, or it holds a second
    // statement; the message has been shown.
    bool ArmaSentencia(const QString& sql, QString& CampoBusqueda, QString& Where, const QString& SentenciaOpcional,
                       QString& Texto);

    // Object names of the list window and its list.
    static QString NombreVentana() { return QStringLiteral("frmConsulta"); }
    static QString NombreLista() { return QStringLiteral("ListView1"); }
    // Answers for a scripted list window (dlg::Guion::RespondeModal): accept the row (from 0),
    // or the first row whose column holds the value (ignoring case and blanks around it).
    static dlg::Guion::AccionModal EligeFila(int fila);
    static dlg::Guion::AccionModal EligeFilaDonde(const QString& columna, const QString& valor);

private:
    QString Opciones(const QString& Titulo, const QStringList& filas, bool checks, bool ticksAlFrente);
    bool usaLike_ = false;
};
