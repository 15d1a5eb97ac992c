#pragma once
// The lookup object as the shared routines use it (gConsultas): given a SELECT it shows the
// rows and hands back the chosen row's values. The lookup layer provides the window; start-up
// registers it here, so routines reach it without knowing it.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <utility>

class Consultas {
public:
    virtual ~Consultas() = default;

    // Public fields, as callers set and read them.
    QVariant StkNivel1, StkNivel2, StkNivel3, StkNivel4;   // stock colours of article lists
    QString MuestraStock;              // "SI" colours article rows by stock
    QVariantList Cantidades;           // taken back from the list window; nothing adds to it
    bool Checks = false;               // the next lookup is a multiple choice (reset by every lookup)
    bool UsaCantidades = false;        // quantities in the list (kept between lookups)
    bool SinValores = false;           // the last lookup left no collection at all (a cancel)
    QString gConnString;
    bool gUsarMascarasConsultas = false;
    QString gRutaMascaraConsultas;     // full path of the query catalogue
    QString CampoDevuelto;             // column whose value the next lookup returns
    QStringList CmpsDevueltos;         // columns whose values the next lookup returns
    QVariant ValorDevuelto;            // value of CampoDevuelto in the chosen row; empty when none
    QVariantList Valores;              // values of the returned columns, in list order; empty when none

    // The statement of the last search as it was given and as it ran.
    QString SentenciaRecibida;
    QString SentenciaEjecutada;

    // Shows the rows of `sql` and waits for the operator. A chosen row leaves its value of
    // CampoDevuelto (the first column when none is named) in ValorDevuelto and, when a list is
    // given, the values of its columns in Valores; a closed window leaves both empty. Before it
    // returns it empties CampoDevuelto and the list given.
    virtual void ConsultaSearch(QString sql, QStringList* CmpsDevueltos, const QString& Clave,
                                const QString& CampoBusqueda, const QString& Where, const QString& SentenciaOpcional,
                                bool TreeView, const QString& ValoresDefault) = 0;
    // The same lookup with the search column and the condition handed back as the lookup
    // rewrote them. By default it forwards to the form above.
    virtual void ConsultaSearch(QString sql, QStringList* CmpsDevueltos, const QString& Clave, QString& CampoBusqueda,
                                QString& Where, const QString& SentenciaOpcional, bool TreeView,
                                const QString& ValoresDefault) {
        ConsultaSearch(std::move(sql), CmpsDevueltos, Clave, static_cast<const QString&>(CampoBusqueda),
                       static_cast<const QString&>(Where), SentenciaOpcional, TreeView, ValoresDefault);
    }

    // Option lists over the list window: the chosen text ("" when none); the texts of the
    // ticked rows left in Valores (each option's first character "1" starts it ticked); the
    // chosen line of a text file.
    virtual QString MenuOpciones(const QString& Titulo, const QStringList& Opc) { return QString(); }
    virtual QString CheckOpciones(const QString& Titulo, const QStringList& Opc) { return QString(); }
    virtual QString ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo) { return QString(); }
};

// Which class gConsultas() creates. With none registered the object answers every search
// with a message and no choice.
using FabricaConsultas = std::function<std::unique_ptr<Consultas>()>;
void RegistraConsultas(FabricaConsultas fabrica);

// The one lookup object, created on first use and kept until the program ends.
Consultas& gConsultas();
// Drops it (tests); the next call creates a new one.
void LiberaGConsultas();
