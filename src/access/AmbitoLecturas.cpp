#include "access/AmbitoLecturas.h"

#include <QRegularExpression>
#include <QSet>

#include "access/Recordset.h"
#include "access/ValoresDeAmbito.h"

namespace {
ValoresDeAmbito<QVariant> lecturas;
ValoresDeAmbito<Recordset> anticipadas;
QSet<QString> tablasAnticipadas;

// A table as writes and reads may name it: its view ("V_"), synonym ("SS_"), owner and
// brackets aside.
QString NombreBase(QString t) {
    t.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    t = t.section(QLatin1Char('.'), -1).trimmed().toUpper();
    for (const char* prefijo : {"SS_", "V_"})
        if (t.startsWith(QLatin1String(prefijo))) t = t.mid(qsizetype(qstrlen(prefijo)));
    return t;
}

// The table a single INSERT, UPDATE or DELETE writes; empty when the text is anything else.
QString TablaEscrita(const QString& sentencia) {
    static const QRegularExpression escritura(
        QStringLiteral(R"(^\s*(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM|DELETE)\s+([\[\]\w.]+)[^;]*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = escritura.match(sentencia);
    return m.hasMatch() ? m.captured(1) : QString();
}
}  // namespace

AmbitoLecturas::AmbitoLecturas() { lecturas.Abre(); }

AmbitoLecturas::~AmbitoLecturas() { lecturas.Cierra(); }

bool HayAmbitoLecturas() { return lecturas.Vivo(); }

QVariant LecturaDelAmbito(const QString& clave, const std::function<QVariant()>& lee) {
    // Whatever a read that returns gives is kept, a failed one's answer too.
    return *lecturas.Lee(clave, [&] { return std::optional<QVariant>(lee()); });
}

void ReiniciaAmbitoLecturas() {
    lecturas.Reinicia();
    anticipadas.Reinicia();
    tablasAnticipadas.clear();
}

LecturasAnticipadas::LecturasAnticipadas() { anticipadas.Abre(); }

LecturasAnticipadas::~LecturasAnticipadas() {
    anticipadas.Cierra();
    if (!anticipadas.Vivo()) tablasAnticipadas.clear();
}

bool HayLecturasAnticipadas() { return anticipadas.Vivo(); }

void GuardaLecturaAnticipada(const QString& sentencia, const QString& tabla, const Recordset& filas) {
    if (!anticipadas.Vivo()) return;
    anticipadas.Guarda(sentencia, filas);
    tablasAnticipadas.insert(NombreBase(tabla));
}

const Recordset* LecturaAnticipada(const QString& sentencia) {
    return anticipadas.Vivo() ? anticipadas.Busca(sentencia) : nullptr;
}

void AvisaEscrituraAnticipadas(const QString& sentencia, const QString& tabla) {
    if (anticipadas.Valores().isEmpty()) return;
    const QString escrita = tabla.isEmpty() ? TablaEscrita(sentencia) : tabla;
    if (!escrita.isEmpty() && !tablasAnticipadas.contains(NombreBase(escrita))) return;
    anticipadas.Valores().clear();
    tablasAnticipadas.clear();
}
