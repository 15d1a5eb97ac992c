// Lot, serial and position lists kept in the cells of an article line: "|" before the first
// entry and after each one.
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "lines/ClsCmnCptes.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"

namespace {

// Reads and builds the piped text that keeps several lots, serials, positions or quantities in one
// cell. The lists are parallel: entry n of one belongs to entry n of the other, so the splitting
// methods keep inner blanks in place. DescomponeSerieLote is the base of the counts and of the
// search by quantity, and it ends its result with one blank entry that callers subtract or skip.
// The character 255 is a mark that InsertaCHR255 puts before each closing "|" and that LotesReales
// later uses to find where the lot ends.
const QChar kMarca255(255);

// Every reader starts the same way: the text trimmed and one leading "|" removed.
QString Prepara(const QString& texto) {
    QString t = texto.trimmed();
    if (t.startsWith(u'|')) t.remove(0, 1);
    return t;
}

// A malformed list is reported once; true when the caller may go on past it.
bool ReportaListaMalformada(const QString& rutina) {
    const ErrorPrograma e{vb::err::kArgumentoNoValido, vb::err::Descripcion(vb::err::kArgumentoNoValido), QString()};
    const int r = gDB().TratamientoErrores(e, 18, rutina);
    // Trying the same text again would fail the same way: Retry goes on like Ignore.
    return r == 4 || r == 5;
}

}  // namespace

// The result has one entry more than the list: "|A|B|" gives A, B and a blank, a single "A" gives
// A and a blank, and empty text gives just the blank. Callers rely on this when they use size - 1
// as the count.
QStringList ClsCmnCptes::DescomponeSerieLote(const QString& Serie_Lote) const {
    QStringList arreglo{QString()};
    QString t = Prepara(Serie_Lote);
    if (!t.contains(u'|')) {
        if (!t.isEmpty()) {
            arreglo[0] = t;
            arreglo.append(QString());
        }
        return arreglo;
    }
    // Adds the closing "|" when it is absent, so "A|B" is split like "A|B|" and the last entry is
    // not treated differently.
    if (t.size() > 1 && !t.endsWith(u'|')) t += u'|';
    while (true) {
        const int p = int(t.indexOf(u'|'));
        arreglo.last() = (p < 0 ? t : t.left(p)).trimmed();
        arreglo.append(QString());
        t = p < 0 ? QString() : t.mid(p + 1);
        if (t.trimmed().isEmpty()) break;
    }
    return arreglo;
}

// Builds text for display: distinct entries, each with a space in front, so "|A|a|B|" gives " A
// B". Case is ignored when comparing and the first spelling is kept.
QString ClsCmnCptes::StrSerieLote(const QString& Serie_Lote) const {
    QString t = Prepara(Serie_Lote);
    QStringList tomadas;
    QString r;
    for (int p = int(t.indexOf(u'|')); p >= 0; p = int(t.indexOf(u'|'))) {
        const QString e = t.left(p).trimmed();
        t = t.mid(p + 1);
        if (e.isEmpty() || tomadas.contains(e, Qt::CaseInsensitive)) continue;
        tomadas << e;
        r += u' ' + e;
    }
    return r;
}

// Each entry of Posicion_Lote has the form position*quantity: "|A1*5|B2*3|" gives positions A1, B2
// and quantities 5, 3, each list followed by a blank. If the user stops at a malformed entry the
// method returns early and ArrLote holds only its blank.
void ClsCmnCptes::DescomponePosicionCantidadLote(const QString& Posicion_Lote, const QString& PIPELotes,
                                                 QStringList& ArrPosiciones, QStringList& ArrCantidades,
                                                 QStringList& ArrLote) const {
    ArrPosiciones = {QString()};
    ArrCantidades = {QString()};
    ArrLote = {QString()};
    QString t = Prepara(Posicion_Lote);
    if (t.contains(u'|')) {
        while (!t.trimmed().isEmpty()) {
            const int p = int(t.indexOf(u'|'));
            if (p < 0) {
                // The last entry lacks its "|": reported once, never read again.
                if (!ReportaListaMalformada(QStringLiteral("DescomponePosicionCantidadLote"))) return;
                break;
            }
            ArrPosiciones.last() = t.left(p).trimmed();
            ArrPosiciones.append(QString());
            t = t.mid(p + 1);
        }
        // The split at "*" is a second pass over the finished list; the closing blank is left out,
        // as it has no "*" and would be reported as malformed.
        for (int i = 0; i < ArrPosiciones.size() - 1; ++i) {
            const QString e = ArrPosiciones[i];
            const int estrella = int(e.indexOf(u'*'));
            if (estrella < 0) {
                if (!ReportaListaMalformada(QStringLiteral("DescomponePosicionCantidadLote"))) return;
                // An entry without "*" stays whole as the position and gets a blank quantity, so
                // both lists keep the same indexes.
                ArrCantidades.last() = QString();
            } else {
                ArrPosiciones[i] = e.left(estrella);
                ArrCantidades.last() = e.mid(estrella + 1);
            }
            ArrCantidades.append(QString());
        }
    }
    ArrLote = DescomponeSerieLote(PIPELotes);
}

// Serials take precedence: when PipeSeries has text the lots are replaced by blanks, and only
// otherwise are the lots counted. With SinConsolidar repeats count, so "|A|a|" gives 2; without it
// the same text gives 1.
int ClsCmnCptes::Cuenta_Series_Lotes(const QString& PipeSeries, const QString& PIPELotes, bool SinConsolidar) const {
    QStringList s = DescomponeSerieLote(PipeSeries);
    QStringList l = DescomponeSerieLote(PIPELotes);
    if (!PipeSeries.isEmpty()) {
        l = QStringList();
        for (int i = 0; i < s.size(); ++i) l << QString();
    } else if (!PIPELotes.isEmpty()) {
        s = QStringList();
        for (int i = 0; i < l.size(); ++i) s << QString();
    }
    if (SinConsolidar) return int(s.size()) - 1;
    QStringList claves;
    for (int i = 0; i < s.size(); ++i) {
        const QString clave = s[i].trimmed() + u'|' + (i < l.size() ? l[i].trimmed() : QString());
        // Skips pairs with neither serial nor lot, which includes the blank that
        // DescomponeSerieLote adds at the end.
        if (Utilidades::QuitaCaracteres(clave, QStringLiteral("|")).trimmed().isEmpty()) continue;
        if (!claves.contains(clave, Qt::CaseInsensitive)) claves << clave;
    }
    return int(claves.size());
}

// Positions start at 1, and the entry comes back untrimmed. A position below 1 or past the end
// gives an empty string, which LotesReales uses as its signal to stop.
QString ClsCmnCptes::ExtraeSerieLote(const QString& Serie_Lote, int QuePosicion) const {
    QString t = Prepara(Serie_Lote);
    if (!t.isEmpty() && !t.contains(u'|')) t += u'|';
    for (int i = 1; !t.trimmed().isEmpty(); ++i) {
        const int p = int(t.indexOf(u'|'));
        if (p < 0) break;
        if (i == QuePosicion) return t.left(p);
        t = t.mid(p + 1);
    }
    return QString();
}

// Here Serie carries quantities, and the result is the first lot whose quantity is above zero:
// "|0|3|" with "|L1|L2|" gives L2. Both arguments are changed for the caller, as the 255 marks are
// stripped from them.
QString ClsCmnCptes::ExtraeSerieLoteConValor(QString& Serie, QString& Lote) const {
    Serie = Utilidades::QuitaCaracteres(Serie, QString(kMarca255));
    Lote = Utilidades::QuitaCaracteres(Lote, QString(kMarca255));
    const QStringList cantidades = DescomponeSerieLote(Serie);
    const QStringList lotes = DescomponeSerieLote(Lote);
    for (int i = 0; i < cantidades.size(); ++i) {
        if (Utilidades::ValorMoneda(cantidades[i].trimmed()) > Currency()) {
            // A quantity with no lot at the same index raises a subscript error instead of pairing
            // it with another lot.
            if (i >= lotes.size()) vb::err::Lanza(vb::err::kSubindice);
            return lotes[i];
        }
    }
    return QString();
}

int ClsCmnCptes::Cantidad_Series_Lotes(const QString& Pipes) const {
    if (Pipes.trimmed().isEmpty()) return 0;
    return int(DescomponeSerieLote(Pipes).size()) - 1;
}

// The first character is dropped whatever it is and a "|" put back, so the text must begin with
// its opening "|". Without this step the opening bar would get a mark too.
QString ClsCmnCptes::InsertaCHR255(const QString& iPipe) const {
    QString t = iPipe.mid(1);
    t.replace(QStringLiteral("|"), QString(kMarca255) + u'|');
    return u'|' + t;
}

// Gives the position of a match counted from 1, ignoring case and outer spaces: searching "|A|B|"
// for "b" gives 2. Text without a "|" after the leading one gives 0.
int ClsCmnCptes::Busca_Lotes_Series(const QString& PipeSeriesLotes, const QString& QueSerieLote) const {
    QString t = Prepara(PipeSeriesLotes);
    if (!t.contains(u'|')) return 0;
    const QString buscado = QueSerieLote.trimmed();
    for (int n = 1;; ++n) {
        const int p = int(t.indexOf(u'|'));
        if (p < 0) {
            ReportaListaMalformada(QStringLiteral("Busca_Lotes_Series"));
            return 0;
        }
        if (t.left(p).trimmed().compare(buscado, Qt::CaseInsensitive) == 0) return n;
        t = t.mid(p + 1);
        if (t.trimmed().isEmpty()) return n + 1;
    }
}

// Lists, joined by ";", the lots whose quantity at the same position is not zero: marked lots L1
// and L2 with "|0|4|" give only L2. Reading stops at the first blank entry, and one without the
// 255 mark raises an error.
QString LotesReales(const ClsCmnCptes& cptes, const QString& LoteSerieNVO, const QString& CantidadesNvo) {
    QString r;
    for (int pos = 1;; ++pos) {
        const QString entrada = cptes.ExtraeSerieLote(LoteSerieNVO, pos);
        if (entrada.trimmed().isEmpty()) break;
        const int marca = int(entrada.indexOf(kMarca255));
        if (marca < 0) vb::err::Lanza(vb::err::kArgumentoNoValido);
        const QString lote = Utilidades::AjustaLargo(entrada.left(marca).trimmed(), 25);
        if (Utilidades::ValorDoble(cptes.ExtraeSerieLote(CantidadesNvo, pos)) != 0) {
            if (!r.isEmpty()) r += u';';
            r += lote;
        }
    }
    return r;
}
