#include "routines/ModSentenciasSQL.h"

#include <QRegularExpression>
#include <algorithm>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Textos.h"

QList<CampoSQL> gCamposSQL;

void ReiniciaCamposSQL() { gCamposSQL.clear(); }

namespace {

// A number as SQL writes it: sign, digits, a point, an exponent.
bool EsNumeroSQL(const QString& texto) {
    static const QRegularExpression numero(
        QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    return numero.match(texto).hasMatch();
}

// The bare words callers put into a row.
bool EsPalabraSQL(const QString& texto) {
    static const QStringList palabras = {QStringLiteral("NULL"), QStringLiteral("DEFAULT"),
                                         QStringLiteral("GETDATE()"), QStringLiteral("CURRENT_TIMESTAMP")};
    for (const QString& p : palabras)
        if (IgualSinMayusculas(texto, p)) return true;
    return false;
}

QString ValorSQL(const QString& valor, const QString& tipo) {
    DB_Dll& db = gDB();
    if (tipo.size() == 1 && (tipo.front() == u'@' || tipo.front() == u'\'')) return db.SQLValue(valor, tipo);
    // A bare value is written only when it cannot carry SQL of its own.
    const QString t = valor.trimmed();
    if (t.isEmpty()) return QStringLiteral("Null");
    if (EsNumeroSQL(t) || EsPalabraSQL(t)) return t;
    return db.SQLValue(valor, QStringLiteral("'"));
}

// "(A,B) VALUES (x,y)" after what `s` holds, written straight into one buffer: every row of
// every save passes here, a few dozen columns each.
void AgregaListas(QString& s, const QList<CampoSQL>& campos) {
    const qsizetype n = campos.size();
    const qsizetype comas = n > 0 ? 2 * (n - 1) : 0;
    qsizetype largo = comas + 12;   // "(" ")" " VALUES (" ")"
    for (const CampoSQL& c : campos) largo += c.Campo.size() + c.Valor.size();
    const qsizetype desde = s.size();
    s.resize(desde + largo);
    QChar* o = s.data() + desde;
    const auto escribe = [&o](QStringView t) {
        std::copy(t.begin(), t.end(), o);
        o += t.size();
    };
    *o++ = u'(';
    for (qsizetype i = 0; i < n; ++i) {
        if (i) *o++ = u',';
        escribe(campos[i].Campo);
    }
    escribe(u") VALUES (");
    for (qsizetype i = 0; i < n; ++i) {
        if (i) *o++ = u',';
        escribe(campos[i].Valor);
    }
    *o++ = u')';
}

}  // namespace

void AgregaCampoSQL(const QString& Campo, QString& Valor, const QString& Tipo, bool Inicializa) {
    if (Inicializa) gCamposSQL.clear();
    if (Valor.contains(QLatin1Char('\''))) Valor.remove(QLatin1Char('\''));
    // The column goes in whole, its value formed first: every column of every row passes here.
    gCamposSQL.emplaceBack(CampoSQL{Campo, IgualSinMayusculas(Valor, QLatin1StringView("NULL")) ? QStringLiteral("Null")
                                                                                             : ValorSQL(Valor, Tipo)});
}

void AgregaCampoSQL(const QString& Campo, const QString& Valor, const QString& Tipo, bool Inicializa) {
    QString v = Valor;
    AgregaCampoSQL(Campo, v, Tipo, Inicializa);
}

void ArmaSentenciaSQL(QList<CampoSQL>& Campos, QStringList& Sentencias, const QString& Tabla, bool EsUpdate,
                      QString& Condicion, bool MantieneCampos) {
    QString sentencia;
    if (!EsUpdate) {
        sentencia = QStringLiteral("INSERT INTO ") + Tabla + QLatin1Char(' ');
        AgregaListas(sentencia, Campos);
    } else {
        QString asignaciones;
        for (qsizetype i = 0; i < Campos.size(); ++i) {
            if (i) asignaciones += QLatin1Char(',');
            asignaciones += Campos[i].Campo + QStringLiteral(" = ") + Campos[i].Valor;
        }
        if (!Condicion.contains(QLatin1String("WHERE"), Qt::CaseInsensitive))
            Condicion = QStringLiteral(" WHERE ") + Condicion;
        sentencia = QStringLiteral("UPDATE ") + Tabla + QStringLiteral(" SET ") + asignaciones + QLatin1Char(' ') + Condicion;
    }
    Sentencias.append(sentencia);
    Sentencias.append(QString());
    // Emptied in place: the next row's columns reuse the room this one's took.
    if (!MantieneCampos) {
        Campos.clear();
        Campos.append(CampoSQL{});
    }
}

void ArmaSentenciaSQL(QList<CampoSQL>& Campos, QStringList& Sentencias, const QString& Tabla, bool EsUpdate,
                      const QString& Condicion, bool MantieneCampos) {
    QString c = Condicion;
    ArmaSentenciaSQL(Campos, Sentencias, Tabla, EsUpdate, c, MantieneCampos);
}

void ArmaValuesSQL(QString& Sentencia, QList<CampoSQL>& Campos, bool Limpia) {
    AgregaListas(Sentencia, Campos);
    if (Limpia) Campos.clear();
}

FilaInsert::FilaInsert(QStringView cabeza) : cabeza_(cabeza.toString()) {
    // Room for a few dozen columns at once: no growing on the way.
    campos_.reserve(512);
    valores_.reserve(1024);
}

void FilaInsert::Campo(QStringView campo) {
    if (!campos_.empty()) {
        campos_ += u',';
        valores_ += u',';
    }
    Pon(campos_, campo);
}

void FilaInsert::Agrega(QStringView campo, QStringView valor) {
    Campo(campo);
    Pon(valores_, valor);
}

void FilaInsert::Texto(QStringView campo, QStringView texto) {
    Campo(campo);
    const size_t desde = valores_.size();
    valores_.resize(desde + 2 * size_t(texto.size()) + 2);
    QChar* const inicio = reinterpret_cast<QChar*>(valores_.data() + desde);
    valores_.resize(desde + size_t(EscribeEntreApostrofes(texto, inicio) - inicio));
}

QString FilaInsert::Sentencia() const {
    static constexpr char16_t kValues[] = u") VALUES (";
    constexpr qsizetype largoValues = std::size(kValues) - 1;
    const qsizetype largo = cabeza_.size() + 1 + qsizetype(campos_.size()) + largoValues + qsizetype(valores_.size()) + 1;
    QString r(largo, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(r.data());
    o = std::copy(reinterpret_cast<const char16_t*>(cabeza_.constData()), reinterpret_cast<const char16_t*>(cabeza_.constData()) + cabeza_.size(), o);
    *o++ = u'(';
    o = std::copy(campos_.begin(), campos_.end(), o);
    o = std::copy(kValues, kValues + largoValues, o);
    o = std::copy(valores_.begin(), valores_.end(), o);
    *o = u')';
    return r;
}

short BuscaEnArray(const QStringList& Lista, const QString& Buscado, short Inicio) {
    for (qsizetype i = Inicio < 0 ? 0 : Inicio; i < Lista.size() && i <= 32767; ++i)
        if (Lista[i].compare(Buscado, Qt::CaseInsensitive) == 0) return static_cast<short>(i);
    return -1;
}

bool ContieneApostrofe(const QString& Texto) { return Texto.contains(QLatin1Char('\'')); }
