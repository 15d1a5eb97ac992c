#pragma once
// The builder of every INSERT and UPDATE the program writes: the caller adds the columns of
// one row to the shared field list, then turns the list into one statement of its
// statement list. Values become SQL literals here, so no caller quotes by hand.
#include <QList>
#include <QString>
#include <QStringList>
#include <string>

// One column of the row being built, both texts exactly as they stand in the statement.
struct CampoSQL {
    QString Campo;
    QString Valor;
};

// The program's one field list. A statement leaves it holding one empty element; a
// statement built through ArmaValuesSQL with its clear flag leaves it with none.
extern QList<CampoSQL> gCamposSQL;
// Empties it (program state reset).
void ReiniciaCamposSQL();

// Appends a column to gCamposSQL (Inicializa: the list restarts with it as its only element).
// Every apostrophe is removed from the value, in the caller's variable too. A value reading
// "NULL" in any letter case is written Null. Tipo "@": a number (decimal comma or point,
// written with a point; empty is 0). Tipo "'": a text between apostrophes, inner ones doubled.
// Any other Tipo writes the value bare only when it is a number with a point, or a keyword
// callers use (Null, Default, GetDate(), Current_Timestamp); a blank value is written Null
// and anything else is quoted as a text, so no value can bring its own SQL.
void AgregaCampoSQL(const QString& Campo, QString& Valor, const QString& Tipo, bool Inicializa = false);
void AgregaCampoSQL(const QString& Campo, const QString& Valor, const QString& Tipo, bool Inicializa = false);

// Appends one statement built from Campos to Sentencias: the list grows by one, the statement
// goes into the new last element, and the list grows by one empty element again.
// INSERT: "INSERT INTO " + table + " (" columns ") VALUES (" values ")"; the condition is not used.
// UPDATE (EsUpdate): "UPDATE " + table + " SET " + "A = x,B = y" + " " + condition; a condition
// without the word WHERE (any case, anywhere) gets " WHERE " before it, in the caller's
// variable too. Unless MantieneCampos, Campos is left with one empty element.
void ArmaSentenciaSQL(QList<CampoSQL>& Campos, QStringList& Sentencias, const QString& Tabla, bool EsUpdate,
                      QString& Condicion, bool MantieneCampos = false);
void ArmaSentenciaSQL(QList<CampoSQL>& Campos, QStringList& Sentencias, const QString& Tabla, bool EsUpdate = false,
                      const QString& Condicion = QString(), bool MantieneCampos = false);

// Appends "(" columns ") VALUES (" values ")" to Sentencia (usually "INSERT INTO T ").
// With Limpia the field list is emptied (no element at all).
void ArmaValuesSQL(QString& Sentencia, QList<CampoSQL>& Campos, bool Limpia = true);

// One INSERT's columns and values written as they come, straight into their text, with no
// field list between: for the rows a save writes by the hundred. Its statement is the one
// ArmaValuesSQL gives after `cabeza` for the same columns and values.
class FilaInsert {
public:
    explicit FilaInsert(QStringView cabeza);
    // A value as SQL writes it (a number, NULL, an expression, a literal already quoted).
    void Agrega(QStringView campo, QStringView valor);
    // A text between quotes, each quote in it doubled (as SQLValue writes a text).
    void Texto(QStringView campo, QStringView texto);
    QString Sentencia() const;

private:
    void Campo(QStringView campo);
    static void Pon(std::u16string& a, QStringView t) { a.append(reinterpret_cast<const char16_t*>(t.data()), size_t(t.size())); }
    QString cabeza_;
    std::u16string campos_, valores_;
};

// Index of the first element, from Inicio on, equal to Buscado ignoring letter case; -1 when
// none (also when Inicio lies past the last element). A negative Inicio starts at 0.
short BuscaEnArray(const QStringList& Lista, const QString& Buscado, short Inicio = 0);

// True when the text holds an apostrophe.
bool ContieneApostrofe(const QString& Texto);
