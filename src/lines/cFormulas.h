#pragma once
// Arithmetic typed into quantity and price cells, and a small formula language with
// variables and functions over it. Text in, text out; numbers are VB Decimals.
#include <QString>
#include <QStringList>
#include <QVector>

class cFormulas {
public:
    cFormulas();

    // The value of an arithmetic expression in the regional format ("" for ""). Ordinary
    // precedence: "^", unary minus, "*" "/" "\" "%" (a × b ÷ 100), "+" "-", left to right;
    // a missing last ")" is closed at the end. A text without operators is returned as
    // typed once it reads as a number. A refused expression gives "" and Error() says why.
    QString Calcular(const QString& sFormula);
    // Why the last Calcular or Formula was refused; empty when it was not.
    QString Error() const { return error_; }

    // The formula language.
    QString Formula(const QString& sExpresion);
    QString AsignarVariables(const QString& v, const QString& NoEval);
    QString ParseFormula(const QString& sF);
    QString FunctionVal(const QString& sName);
    QString ConvertirParametros(QString sFunFormula, QString sVar, QString& sF);
    static QString MTrim(const QString& sVar, const QString& NoEval);
    static int MultInStr(const QString& String1, const QString& String2, QString& sSimb, int Start = 1);
    static int RInStr(const QString& texto, const QString& buscado);
    static int RInStr(int limite, const QString& texto, const QString& buscado);
    static QString ConvDecimal(const QString& strNum, QString& sDecimal, QString& sDecimalNo);
    static bool MultipleStr2InStr1(const QString& Str1, const QString& Str2);
    static bool IsFunVB(const QString& sName);
    static QString Dec2Bin(double numero, int nCifras);
    static long Bin2Dec(const QString& sDec);

    int IsVariable(const QString& sName) const;
    int IsFunction(const QString& sName) const;
    bool IsFuncOrVar(const QString& sName) const;
    QString VariableVal(const QString& sName) const;
    QString FunctionParams(const QString& sName) const;
    QString FunctionFormula(const QString& sName) const;
    void NewFunction(const QString& sName, const QString& sParams, const QString& sFormula);
    void NewVariable(const QString& sName, const QString& sValue);
    void ShowFunctions(QStringList& aList) const;
    void ShowVariables(QStringList& aList) const;

    bool NotacionCientifica() const { return notacionCientifica_; }
    void SetNotacionCientifica(bool valor) { notacionCientifica_ = valor; }

    // The text a function gives when it cannot be worked out.
    static QString TextoErrorFuncion();
    // How deep functions and variables may refer to each other before the formula is refused.
    static constexpr int kProfundidadMaxima = 64;

private:
    struct Funcion {
        QString nombre, parametros, cuerpo;
    };
    struct Variable {
        QString nombre, valor;
    };
    QString SeparaTermino(QString& texto, QString& simbolo) const;
    static QString ContenidoParentesis(QString& texto);
    QString ValorFuncionVB(const QString& nombre, const QString& argumento);

    QVector<Funcion> funciones_;
    int cantidadPropias_ = 0;
    QVector<Variable> variables_;
    bool notacionCientifica_ = true;
    bool resultadoFuncion_ = false;
    QString error_;
    bool errorFuncion_ = false;
    int profundidad_ = 0;
    int pasos_ = 0;
};

// A quantity or price cell worked out before it is validated: the text becomes the value, or
// the refusal is shown ("Aviso al Operador") and false comes back with the text unchanged.
bool CalculaCelda(cFormulas& formulas, QString& texto);
