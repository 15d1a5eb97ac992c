#pragma once
// Runs a small script written in JSON and returns the text it produces: literal pieces,
// answers typed by the user, named variables, choices by comparison, and placeholders
// "<%NAME(arguments)%>" for a later step to fill. A value of a kind a step cannot use raises
// vb::ErrorVB to the caller of Eval.
#include <QHash>
#include <QString>
#include <optional>

#include "platform/json/ValorJson.h"

class cJSONScript {
public:
    static constexpr int kAnidamientoMaximo = 41;

    // The output of a script (an array of steps); a script the reader does not accept
    // without messages shows them in a "Parser Error" box and gives "".
    QString Eval(const QString& sJSON);
    // The text of one script value.
    QString ExecCommand(const ValorJson& valor);

private:
    QString Comando(const QString& nombre, const ValorJson& valor);
    QHash<QString, QString>& Variables();

    std::optional<QHash<QString, QString>> variables_;  // created on the first "set" or "get"
    int anidamiento_ = 0;
};
