/*
 * Evaluates a JSON script by walking its parsed tree and joining the text each part gives. Eval
 * parses and runs the steps, ExecCommand turns one value into text, and Comando carries out a
 * named command, calling ExecCommand again for its parameters, so commands can be nested inside
 * one another. Variables and the nesting counter belong to the object, so what one Eval stores is
 * still there for the next.
 */
#include "platform/json/cJSONScript.h"

#include "platform/json/JSON.h"
#include "platform/json/cStringBuilder.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/vb/ErrorVB.h"

namespace {

// The counter of open evaluations, lowered however the evaluation ends.
class Anidado {
public:
    // Tied to the scope, so an error raised deep in a script still lowers the counter and the same
    // cJSONScript can run again.
    explicit Anidado(int& contador) : c_(contador) { ++c_; }
    ~Anidado() { --c_; }
    Anidado(const Anidado&) = delete;
    Anidado& operator=(const Anidado&) = delete;

private:
    int& c_;
};

// A parameter object: a command member whose value is not a text.
const ValorJson& Parametros(const ValorJson& valor) {
    // Arrays pass here and are refused later by Parametro with a type mismatch, so a text and an
    // array in place of parameters raise different errors.
    if (!valor.EsObjeto() && !valor.EsArreglo()) vb::err::Lanza(vb::err::kSeRequiereObjeto);
    return valor;
}

// A parameter read by name; an array in its place has no names.
ValorJson Parametro(const ValorJson& parametros, const QString& nombre) {
    if (!parametros.EsObjeto()) vb::err::Lanza(vb::err::kTiposNoCoinciden);
    // A parameter that is not there comes back as the empty value, which ExecCommand turns into
    // "", so leaving out "title" is not an error.
    return parametros.Item(nombre);
}

// A value used as it stands (not evaluated): its text; an object or array cannot be one.
QString TextoLiteral(const ValorJson& v) {
    if (v.EsObjeto() || v.EsArreglo()) vb::err::Lanza(vb::err::kTiposNoCoinciden);
    if (v.EsNulo()) vb::err::Lanza(vb::err::kUsoNoValidoDeNull);
    return v.Texto();
}

}  // namespace

QHash<QString, QString>& cJSONScript::Variables() {
    if (!variables_) variables_.emplace();
    return *variables_;
}

QString cJSONScript::Eval(const QString& sJSON) {
    const ValorJson script = AnalizaJson(sJSON);
    cStringBuilder salida;
    // Read right after parsing, since the error text is shared by all parses. Even one error line
    // refuses the whole script, although the reader may have returned a partial value.
    const QString errores = ObtieneErrorJson();
    if (!errores.isEmpty() || (!script.EsObjeto() && !script.EsArreglo())) {
        dlg::MsgBox(errores, dlg::vbExclamation, QStringLiteral("Parser Error"));
        return salida.toString();
    }
    if (script.EsObjeto()) {
        // A single command object rather than a list of steps.
        salida.Append(ExecCommand(script));
        return salida.toString();
    }
    for (int i = 1; i <= script.Count(); ++i) {
        const ValorJson paso = script.Item(i);
        if (paso.EsNulo()) salida.Append(QStringLiteral("null"));
        else if (paso.EsTexto()) salida.Append(paso.Texto());
        else salida.Append(ExecCommand(paso));
    }
    return salida.toString();
}

QString cJSONScript::ExecCommand(const ValorJson& valor) {
    // The check comes before counting: with 41 evaluations open, the next one gives this text as
    // its result instead of raising an error, and the evaluations around it carry on with it.
    if (anidamiento_ >= kAnidamientoMaximo) return QStringLiteral("ERROR: Nesting level exceeded.");
    const Anidado abierto(anidamiento_);
    switch (valor.tipo()) {
        case ValorJson::Tipo::Nulo: return QStringLiteral("null");
        case ValorJson::Tipo::Texto: return valor.Texto();
        case ValorJson::Tipo::Booleano: return valor.Booleano() ? QStringLiteral("true") : QStringLiteral("false");
        case ValorJson::Tipo::Numero:
        // Texto follows the regional settings, so 1.5 may arrive as "1,5"; the replacement makes
        // the output use a point everywhere. The empty value passes through as "".
        case ValorJson::Tipo::Vacio: return valor.Texto().replace(QLatin1Char(','), QLatin1Char('.'));
        case ValorJson::Tipo::Arreglo: {
            cStringBuilder s;
            for (int i = 1; i <= valor.Count(); ++i) s.Append(ExecCommand(valor.Item(i)));
            return s.toString();
        }
        case ValorJson::Tipo::Objeto: {
            cStringBuilder s;
            for (const QString& nombre : valor.Keys()) s.Append(Comando(nombre, valor.Item(nombre)));
            return s.toString();
        }
    }
    return {};
}

// Command names are compared in lower case, so their case does not matter. evaluado runs a
// parameter as a script value, so each call may open dialogs or set variables, and the order of
// the calls is the order the user sees.
QString cJSONScript::Comando(const QString& nombre, const ValorJson& valor) {
    const QString comando = nombre.toLower();
    const bool esTexto = valor.EsTexto();
    auto evaluado = [&](const char* parametro) {
        return ExecCommand(Parametro(Parametros(valor), QString::fromLatin1(parametro)));
    };
    if (comando == u"alert") {
        const QString mensaje = evaluado("message");
        const QString titulo = evaluado("title");
        dlg::MsgBox(mensaje, dlg::vbInformation, titulo);
        return {};
    }
    if (comando == u"input") {
        const QString prompt = evaluado("prompt");
        const QString titulo = evaluado("title");
        const QString defecto = evaluado("default");
        return dlg::InputBox(prompt, titulo, defecto);
    }
    if (comando == u"switch") {
        // The default is evaluated before the case and even when an item matches, so an "input"
        // placed there always asks.
        const QString defecto = evaluado("default");
        const QString caso = evaluado("case").toLower();
        const ValorJson items = Parametro(Parametros(valor), QStringLiteral("items"));
        if (!items.EsArreglo()) vb::err::Lanza(vb::err::kSeRequiereObjeto);
        for (int i = 1; i <= items.Count(); ++i) {
            const ValorJson item = items.Item(i);
            if (!item.EsObjeto()) vb::err::Lanza(vb::err::kSeRequiereObjeto);
            // The item's case is taken literally, compared without regard to case, and the first
            // match wins. Only the matching item's "return" is evaluated.
            if (TextoLiteral(item.Item(QStringLiteral("case"))).toLower() == caso)
                return ExecCommand(item.Item(QStringLiteral("return")));
        }
        return defecto;
    }
    if (comando == u"set") {
        // The variable's name is literal text, while its value is evaluated. Names are looked up
        // exactly, so "A" and "a" are two variables.
        const QString variable = TextoLiteral(Parametro(Parametros(valor), QStringLiteral("name")));
        Variables().insert(variable, evaluado("value"));
        return {};
    }
    if (comando == u"get") {
        const QString variable = TextoLiteral(Parametro(Parametros(valor), QStringLiteral("name")));
        const QString guardado = ExecCommand(ValorJson(Variables().value(variable)));
        // A variable holding "" is treated like one never set. Unlike in "switch", the default is
        // evaluated only when it is needed.
        return guardado.isEmpty() ? evaluado("default") : guardado;
    }
    if (comando == u"if") {
        const QString v1 = evaluado("value1");
        const QString v2 = evaluado("value2");
        const QString tipo = TextoLiteral(Parametro(Parametros(valor), QStringLiteral("type"))).toLower();
        // The order is that of the characters, not of numbers: "10" comes before "9" because "1"
        // is lower than "9". Only "eq" ignores case.
        const int c = QString::compare(v1, v2, Qt::CaseSensitive);
        bool cumple = false;
        if (tipo == u"eq") cumple = v1.toLower() == v2.toLower();
        else if (tipo == u"gt") cumple = c > 0;
        else if (tipo == u"lt") cumple = c < 0;
        else if (tipo == u"gte") cumple = c >= 0;
        else if (tipo == u"lte") cumple = c <= 0;
        // Just the chosen branch is evaluated, so the other one has no effects. An unknown type
        // leaves cumple false and takes the "false" branch.
        return evaluado(cumple ? "true" : "false");
    }
    if (comando == u"return") return esTexto ? valor.Texto() : QString();
    // Any other name is a placeholder for a later step.
    QString argumentos;
    // A text becomes the argument as it is, and an object gives its values in reading order:
    // {"fecha":{"a":"1","b":2}} becomes <%FECHA(1,2)%>. An array passes Parametros but is not an
    // object, so the parentheses stay empty.
    if (esTexto) {
        argumentos = valor.Texto();
    } else if (Parametros(valor).EsObjeto()) {
        QStringList partes;
        for (const QString& clave : valor.Keys()) partes << TextoLiteral(valor.Item(clave));
        argumentos = partes.join(QLatin1Char(','));
    }
    return QStringLiteral("<%") + nombre.toUpper() + QLatin1Char('(') + argumentos + QStringLiteral(")%>");
}
