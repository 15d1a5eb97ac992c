/*
 * Keeps named values in a list searched from the front, with at most one entry per name because
 * the constructor and Escribe both look the name up through Indice before adding. ValorLogico
 * stands apart and turns a variant into a bool or throws.
 */
#include "ui/actionbar/BolsaPropiedades.h"

#include "platform/utilidades/Utilidades.h"

// A repeated name keeps its first place and spelling but takes the last value: "A" = 1 followed by
// "a" = 2 leaves "A" = 2.
BolsaPropiedades::BolsaPropiedades(std::initializer_list<QPair<QString, QVariant>> valores) {
    for (const auto& v : valores) {
        const int i = Indice(v.first);
        if (i >= 0) valores_[i].second = v.second;
        else valores_.append(v);
    }
}

int BolsaPropiedades::Indice(const QString& nombre) const {
    for (int i = 0; i < valores_.size(); ++i)
        if (valores_[i].first.compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant BolsaPropiedades::Lee(const QString& nombre, const QVariant& defecto) const {
    const int i = Indice(nombre);
    return i >= 0 ? valores_[i].second : defecto;
}

bool BolsaPropiedades::Contiene(const QString& nombre) const { return Indice(nombre) >= 0; }

void BolsaPropiedades::Escribe(const QString& nombre, const QVariant& valor, const QVariant& defecto) {
    const int i = Indice(nombre);
    // The old entry goes even when the new value is the default; otherwise Lee would still return
    // it. A rewritten name therefore moves to the end.
    if (i >= 0) valores_.removeAt(i);
    if (valor == defecto) return;
    valores_.append({nombre, valor});
}

bool ValorLogico(const QVariant& valor) {
    switch (valor.typeId()) {
        case QMetaType::Bool: return valor.toBool();
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
            return valor.toDouble() != 0;
        case QMetaType::QString: {
            const QString t = valor.toString().trimmed();
            for (const char* si : {"True", "Verdadero"})
                if (t.compare(QLatin1String(si), Qt::CaseInsensitive) == 0) return true;
            for (const char* no : {"False", "Falso"})
                if (t.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return false;
            if (Utilidades::EsNumero(t)) return Utilidades::ValorDoble(t) != 0;
            throw ErrorTipoPropiedad();
        }
        default:
            // Types not listed above, an invalid variant among them, end here.
            throw ErrorTipoPropiedad();
    }
}
