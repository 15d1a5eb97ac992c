#pragma once
// An environment variable set while the object lives, and put back as it was when it goes.
#include <QByteArray>

class VariableDeEntorno {
public:
    VariableDeEntorno(const char* nombre, const QByteArray& valor)
        : nombre_(nombre), habia_(qEnvironmentVariableIsSet(nombre)), antes_(qgetenv(nombre)) {
        qputenv(nombre, valor);
    }
    ~VariableDeEntorno() {
        if (habia_)
            qputenv(nombre_, antes_);
        else
            qunsetenv(nombre_);
    }
    VariableDeEntorno(const VariableDeEntorno&) = delete;
    VariableDeEntorno& operator=(const VariableDeEntorno&) = delete;

private:
    const char* nombre_;
    bool habia_;
    QByteArray antes_;
};
