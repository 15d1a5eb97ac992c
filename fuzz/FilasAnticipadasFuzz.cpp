// libFuzzer entry for the reader that picks the line rows a numbered save sends ahead: any texts
// are split without a crash, every text is either kept in the batch in its order or sent ahead,
// and a text sent ahead, its provisional key given back the document's, is the text it was.
// The input: fields split by U+001E: the type, the document's key, the figures of the server
// process, then the batch's texts; a text whose length is a multiple of five is a counted one.
#include <QSet>
#include <QStringList>

#include "Comun.h"
#include "entry/save/FilasAnticipadas.h"

namespace {

QString Literal(const QString& v) {
    QString r = v;
    return QLatin1Char('\'') + r.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Whether one place of the provisional literal in `enviada`, given the key back as written
// ('..', N'..' or n'..'), gives `original`.
bool VuelveAlOriginal(const QString& enviada, const QString& original, const QString& provisional, const QString& id) {
    const QString lp = Literal(provisional);
    const QString formas[] = {Literal(id), QLatin1Char('N') + Literal(id), QLatin1Char('n') + Literal(id)};
    for (qsizetype k = enviada.indexOf(lp); k >= 0; k = enviada.indexOf(lp, k + 1))
        for (const QString& forma : formas)
            if (QString(enviada).replace(k, lp.size(), forma) == original) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QStringList campos = TextoDeEntrada(datos, largo).split(QChar(0x1E));
    if (campos.size() < 3) return 0;
    const QString& tc = campos[0];
    const QString& id = campos[1];
    QString proceso;
    for (QChar c : campos[2])
        if (c.isDigit() && c.unicode() < 128 && proceso.size() < 7) proceso += c;
    const QString provisional = id.left(4) + QLatin1Char('P') + proceso.rightJustified(7, QLatin1Char('0')) + id.mid(12, 1);
    const QStringList piezas = campos.mid(3);
    QSet<QString> contadas;
    for (const QString& p : piezas)
        if (p.size() % 5 == 0) contadas << p;

    const FilasAnticipadas f = filas_anticipadas::Separa(piezas, tc, id, provisional, contadas);

    if (id.size() != 13 && !f.Vacia()) __builtin_trap();
    if (f.Vacia() != f.renombres.isEmpty()) __builtin_trap();
    if (f.enviadas.size() + f.resto.size() != piezas.size()) __builtin_trap();
    // Walk the batch: each text is the next one kept, or the next one sent ahead renamed.
    qsizetype r = 0, e = 0;
    for (const QString& p : piezas) {
        if (r < f.resto.size() && f.resto[r] == p) {
            ++r;
            continue;
        }
        if (e >= f.enviadas.size() || contadas.contains(p)) __builtin_trap();
        if (!VuelveAlOriginal(f.enviadas[e], p, provisional, id)) __builtin_trap();
        ++e;
    }
    if (r != f.resto.size() || e != f.enviadas.size()) __builtin_trap();
    // Each renaming asks the server to give the document's key to a line table's rows of the
    // provisional one, nothing else.
    const QString cola = QStringLiteral(", ") + Literal(id) + QStringLiteral(", ") + Literal(provisional) + QStringLiteral(") AS N");
    for (const QString& u : f.renombres)
        if (!u.startsWith(QLatin1String("SELECT zq_renombra_provisionales('V_MV_")) || !u.endsWith(cola)) __builtin_trap();
    return 0;
}
