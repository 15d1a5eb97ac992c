/*
 * Turns loosely typed texts and variants into numbers, fitted codes and cleaned texts, and adds
 * path, window, error-box and stored-credential helpers. Amounts and doubles are read in two
 * stages: a strict quick reader takes the plain forms, and whatever it declines goes to
 * LeeNumeroLibre, whose decimal is then converted. Whole numbers read from text go through the
 * double reading, and EsNumero asks the same scan whether the entire text was used up.
 * Database-style comparisons drop trailing blanks and then rely on the case-insensitive functions
 * of Textos. The state that changes between calls is the pinned log path and the busy-pointer
 * flag, both function-local statics.
 */
#include "platform/utilidades/Utilidades.h"

#include "platform/utilidades/CajaError.h"
#include "platform/utilidades/DecimalSimple.h"

#include <algorithm>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Textos.h"
#include "platform/vb/NumeroDecimal.h"
#include "platform/vb/VB.h"

namespace {

// numero is empty when the text has no digits or the decimal type refuses it. "12 kg" gives numero
// 12 with completo false, so the value readers look at numero alone while EsNumero looks at
// completo.
struct LecturaNumero {
    std::optional<vb::NumeroDecimal> numero;
    bool completo = false;  // nothing but blanks after the number
};

// Narrower than QChar::isSpace: a no-break space is not a blank here, which is why CuentaPalabras
// tests for it separately.
bool EsBlanco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
// ASCII digits only, unlike QChar::isDigit. The casts to char in LeeNumeroLibre depend on this.
bool EsDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The leading number of a text, with "." or "," as decimal mark (see Utilidades.h).
LecturaNumero LeeNumeroLibre(const QString& t) {
    LecturaNumero r;
    int i = 0;
    while (i < t.size() && EsBlanco(t[i])) ++i;
    // One sign at most, and blanks may follow it: "- 5" reads as -5, while "--5" finds no digits
    // and gives no number.
    bool negativo = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negativo = t[i] == QLatin1Char('-');
        ++i;
        while (i < t.size() && EsBlanco(t[i])) ++i;
    }
    // The run of digits, points and commas, read in place.
    const int inicio = i;
    // The two positions count from inicio, not from the start of the text, because they are later
    // compared with k, an index into corrida.
    int cifras = 0, puntos = 0, comas = 0, ultimoPunto = -1, ultimaComa = -1;
    while (i < t.size() && (EsDigito(t[i]) || t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))) {
        if (EsDigito(t[i])) {
            ++cifras;
        } else if (t[i] == QLatin1Char('.')) {
            ++puntos;
            ultimoPunto = i - inicio;
        } else {
            ++comas;
            ultimaComa = i - inicio;
        }
        ++i;
    }
    // Covers "", a lone sign and lone marks such as "." or ",": numero stays empty and the callers
    // fall back to zero.
    if (cifras == 0) return r;
    const QStringView corrida = QStringView(t).sliced(inicio, i - inicio);
    // "1.234,56" has both marks, the last at position 5, so it becomes "1234.56". "1.234.567" has
    // a repeated point and no comma, so posDecimal stays -1 and the result is "1234567". A single
    // mark is decimal even before three digits: "1.234" is 1.234, not 1234.
    int posDecimal = -1;
    if (puntos > 0 && comas > 0) posDecimal = std::max(ultimoPunto, ultimaComa);
    else if (puntos == 1) posDecimal = ultimoPunto;
    else if (comas == 1) posDecimal = ultimaComa;
    QByteArray normal;
    normal.reserve(corrida.size() + 16);
    if (negativo) normal += '-';
    // Marks other than the decimal one match neither branch and so vanish. What remains is a form
    // with "." as its only possible mark, whatever the text used.
    for (int k = 0; k < corrida.size(); ++k) {
        if (EsDigito(corrida[k])) normal += static_cast<char>(corrida[k].unicode());
        else if (k == posDecimal) normal += '.';
    }
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        // The exponent is tried with a separate index, and i moves only when at least one digit
        // follows. In "12e" the "e" stays unread: the number is 12 and completo is false.
        int j = i + 1;
        QByteArray exp = "e";
        if (j < t.size() && (t[j] == QLatin1Char('-') || t[j] == QLatin1Char('+'))) exp += static_cast<char>(t[j++].unicode());
        int c = 0;
        while (j < t.size() && EsDigito(t[j])) { exp += static_cast<char>(t[j++].unicode()); ++c; }
        if (c > 0) {
            normal += exp;
            i = j;
        }
    }
    r.numero = vb::NumeroDecimal::DesdeTextoNormal(normal);
    while (i < t.size() && EsBlanco(t[i])) ++i;
    r.completo = r.numero.has_value() && i == t.size();
    return r;
}

// Currency is compared by meta type because, as a type outside Qt's own, it has no constant for
// the switch. Bool is left out on purpose of the list's users: ValorEntero handles it earlier, and
// EsNumero judges it by its text.
bool EsTipoNumerico(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Currency>()) return true;
    switch (v.typeId()) {
        case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
        case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::SChar: case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

// Returned by reference so that one function serves both the setter and the reader. Empty means
// that no path is pinned.
QString& ArchivoLogFijado() {
    static QString ruta;
    return ruta;
}

// Texts already stored can be read back only with these same bytes in this order; changing one
// alters what DescifraClave returns for them.
const QByteArray& ClaveTransformacion() {
    static const QByteArray clave = QByteArrayLiteral("Zelquor-KV2\x5A\xA5\x3C\xC3");
    return clave;
}

// One function serves both directions, since XOR with the same byte twice restores the original.
// The key repeats over longer data and the length does not change. The argument is a copy, so the
// caller's bytes stay as they were.
QByteArray Mezcla(QByteArray b) {
    const QByteArray& k = ClaveTransformacion();
    for (int i = 0; i < b.size(); ++i) b[i] = static_cast<char>(b[i] ^ k[i % k.size()]);
    return b;
}

const QLatin1String kPrefijoClave("ZQ1:");

}  // namespace

// Invalid and null variants become a valid variant holding an empty text; any other value keeps
// its own type, unlike in ValorCampoTexto.
QVariant Utilidades::ValorCampo(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return QVariant(QString(QLatin1String("")));
    return valor;
}

QString Utilidades::ValorCampoTexto(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return QString(QLatin1String(""));
    // A text field, the usual one, as it is: what the conversion would give, without its copies.
    if (valor.metaType() == QMetaType::fromType<QString>()) return *static_cast<const QString*>(valor.constData());
    return vb::CStr(valor);
}

namespace {
// The plain form the program itself writes ("-123.4500": a sign, up to 14 digits, a point and
// up to 4 decimals, nothing else) read straight into the amount: every money value of a save's
// statements passes here. Anything else is left to the full reading.
std::optional<Currency> MonedaSimple(const QString& t) {
    const qsizetype n = t.size();
    qsizetype i = 0;
    const bool negativo = n > 0 && t[0] == QLatin1Char('-');
    if (negativo) ++i;
    int64_t entero = 0;
    const qsizetype desde = i;
    while (i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
        // Longer than the plain form: stop before the sum can overflow.
        if (i - desde == 14) return std::nullopt;
        entero = entero * 10 + (t[i++].unicode() - u'0');
    }
    // At least one digit must come before the point, so ".5" and "-" are left to the full reading.
    if (i == desde) return std::nullopt;
    int64_t decimales = 0;
    int cifras = 0;
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        // Up to five decimals are read although four fit: the fifth only proves that rounding is
        // needed, and the text is then declined so that the full reading does the rounding.
        while (i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9') && cifras < 5) {
            decimales = decimales * 10 + (t[i++].unicode() - u'0');
            ++cifras;
        }
        if (cifras > 4) return std::nullopt;
    }
    // Anything left over, such as a blank, a comma or an exponent, makes the form not plain.
    if (i != n) return std::nullopt;
    // Scales the decimals to ten-thousandths. For "-123.45", decimales is 45 with 2 figures, so it
    // becomes 4500; crudo is 1230000 + 4500 = 1234500, negated at the end. "12." passes too, with
    // four zeros added.
    for (int k = cifras; k < 4; ++k) decimales *= 10;
    // With at most 14 digits and 4 decimals the value stays below 10^18, well inside int64_t, so
    // neither this sum nor the negation can overflow.
    const int64_t crudo = entero * 10000 + decimales;
    return Currency::DesdeCrudo(negativo ? -crudo : crudo);
}
}  // namespace

Currency Utilidades::ValorMoneda(const QString& texto) {
    if (const auto simple = MonedaSimple(texto)) return *simple;
    const LecturaNumero l = LeeNumeroLibre(texto);
    if (!l.numero) return Currency{};
    if (const auto c = l.numero->ACurrency()) return *c;
    // The number was read but does not fit the amount, so its sign picks which end of the range is
    // returned. Text without a number has already left with zero.
    return Currency::DesdeCrudo(l.numero->negativo ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max());
}

double Utilidades::ValorDoble(const QString& texto) {
    // At most 15 digits, where the full reading is known to agree; it gives 0 for "-0". The
    // characters are read where they are: utf16() would copy a literal's or a shared number's.
    const auto* caracteres = reinterpret_cast<const char16_t*>(texto.constData());
    if (const auto d = DecimalSimple(caracteres, texto.size(), 15)) return *d == 0 ? 0.0 : *d;
    const LecturaNumero l = LeeNumeroLibre(texto);
    return l.numero ? l.numero->ADouble() : 0.0;
}

int Utilidades::ValorLargo(const QString& texto) {
    // The rounded value is kept in 64 bits so that the limits can be tested before narrowing:
    // "3000000000" comes back as 2147483647 instead of wrapping.
    const long long v = vb::CLng(ValorDoble(texto));
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int Utilidades::ValorEntero(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return 0;
    if (valor.metaType() == QMetaType::fromType<Currency>()) return vb::CInt(valor.value<Currency>().ToDouble());
    // True is -1, as in VB, where QVariant's own conversion would give 1.
    if (valor.typeId() == QMetaType::Bool) return valor.toBool() ? -1 : 0;
    if (EsTipoNumerico(valor)) return vb::CInt(valor.toDouble());
    return ValorLargo(vb::CStr(valor));
}

bool Utilidades::EsNumero(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return false;
    if (EsTipoNumerico(valor)) return true;
    // Stricter than the value readers: "12 kg" is 12 for ValorDoble but not a number here.
    return LeeNumeroLibre(vb::CStr(valor)).completo;
}

namespace {
// Figures only, and at least one.
bool SoloCifras(QStringView t) {
    // Needed because the loop finds nothing wrong in an empty text and would let it pass as
    // figures.
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!EsDigito(c)) return false;
    return true;
}
}  // namespace

// trimmed() drops every kind of white space QChar::isSpace knows, a wider set than EsBlanco.
bool Utilidades::TieneSoloNumeros(const QString& texto) { return SoloCifras(QStringView(texto).trimmed()); }

bool Utilidades::EstaVacio(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return true;
    return vb::CStr(valor).trimmed().isEmpty();
}

bool Utilidades::EstaEnLista(const QString& valor, const QStringList& lista) {
    // Trailing spaces do not count: each text is looked at in place, never copied.
    const auto sinFinal = [](QStringView s) {
        qsizetype fin = s.size();
        while (fin > 0 && s[fin - 1] == QLatin1Char(' ')) --fin;
        return s.first(fin);
    };
    // The value is cut once, before the loop. One made only of blanks becomes an empty view and so
    // matches an empty or blank entry.
    const QStringView v = sinFinal(valor);
    for (const QString& e : lista)
        if (sinFinal(e).compare(v, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString Utilidades::AlineaDerecha(const QString& texto, int ancho) {
    // Without this test a negative width would reach left(), which then gives back the entire
    // text.
    if (ancho <= 0) return QString(QLatin1String(""));
    if (texto.size() >= ancho) return texto.left(ancho);
    return QString(ancho - texto.size(), QLatin1Char(' ')) + texto;
}

QString Utilidades::AlineaIzquierda(const QString& texto, int ancho) {
    if (ancho <= 0) return QString(QLatin1String(""));
    if (texto.size() >= ancho) return texto.left(ancho);
    return texto + QString(ancho - texto.size(), QLatin1Char(' '));
}

QString Utilidades::QuitaCaracteres(const QString& texto, const QString& caracteres) {
    if (caracteres.isEmpty()) return texto;
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (!caracteres.contains(c)) r += c;
    return r;
}

QString Utilidades::Reemplaza(const QString& texto, const QString& viejo, const QString& nuevo) {
    // Qt's replace with an empty search text would insert the new text around every character.
    if (viejo.isEmpty()) return texto;
    QString r = texto;
    r.replace(viejo, nuevo, Qt::CaseSensitive);
    return r;
}

int Utilidades::CuentaPalabras(const QString& texto) {
    int palabras = 0;
    bool dentro = false;
    for (QChar c : texto) {
        // A word is counted where a non-blank follows a blank or the start, so runs of blanks add
        // nothing: " a  b" is 2.
        const bool blanco = EsBlanco(c) || c == QChar(0x00A0);
        if (!blanco && !dentro) ++palabras;
        dentro = !blanco;
    }
    return palabras;
}

QString Utilidades::AjustaLargo(const QString& codigo, int ancho) {
    // Read in place: every code of every row a save writes passes here.
    const QStringView t = QStringView(codigo).trimmed();
    // Without a width, the untrimmed length counts: " 12 " has w = 4 and becomes "  12", blanks
    // moved to the left.
    const int w = ancho > 0 ? ancho : static_cast<int>(codigo.size());
    if (SoloCifras(t)) {
        // The code itself is returned when there is nothing to trim or cut, which shares its data
        // instead of building a new text. Otherwise the leftmost w figures are kept: "12345" in 4
        // is "1234".
        if (t.size() >= w) return t.size() == codigo.size() && t.size() == w ? codigo : t.left(w).toString();
        QString r(w, QLatin1Char(' '));
        // The text starts as w blanks and the figures overwrite its last places. The branch above
        // guarantees that t is shorter than w, so the start position is inside the text.
        std::copy(t.begin(), t.end(), r.begin() + (w - t.size()));
        return r;
    }
    // A text code keeps its blanks as it was stored; only one longer than the width is trimmed.
    if (codigo.size() <= w) return codigo;
    return t.toString();
}

QString Utilidades::LimpiaTexto(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 32 || (u >= 127 && u < 160) || u == 255 || c == QLatin1Char('\'')) continue;
        r += c;
    }
    // Trimming serves only for the test: a text with something visible keeps its outer blanks.
    if (r.trimmed().isEmpty()) return QString(QLatin1String(""));
    return r;
}

QString Utilidades::NormalizaDescripcion(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // Must come before the next test, which would turn code 0 into a blank instead of removing
        // it. A "\r\n" pair becomes two blanks, one for each character.
        if (u == 0 || u == 255) continue;
        if (u < 32 || (u >= 127 && u < 160)) r += QLatin1Char(' ');
        else r += c;
    }
    return r;
}

QString Utilidades::ArchivoLogErrores() {
    // A pinned path wins over the usual one, and it is looked up at every call, so pinning or
    // unpinning takes effect at the next error.
    if (!ArchivoLogFijado().isEmpty()) return ArchivoLogFijado();
    return RutaLogErrores();
}

void Utilidades::FijaArchivoLogErrores(const QString& ruta) { ArchivoLogFijado() = ruta; }

int Utilidades::TrataError(const ErrorPrograma& error, int botones, const QString& rutina) {
    // Only a negative value asks for the default buttons; 0 is a valid choice in VB, the box with
    // OK alone.
    const int b = botones >= 0 ? botones : (dlg::vbAbortRetryIgnore | dlg::vbCritical);
    return MuestraCajaError(error, b, rutina, QStringLiteral(" Aviso al operador!!! "), ArchivoLogErrores(), false);
}

QString Utilidades::CifraClave(const QString& texto) {
    // Keeps an empty credential empty; otherwise the bare prefix would be stored.
    if (texto.isEmpty()) return QString(QLatin1String(""));
    // Going through UTF-8 keeps characters outside Latin-1, and base64 is pure ASCII, so
    // fromLatin1 loses nothing.
    return kPrefijoClave + QString::fromLatin1(Mezcla(texto.toUtf8()).toBase64());
}

QString Utilidades::DescifraClave(const QString& texto) {
    if (!texto.startsWith(kPrefijoClave)) return texto;
    // Decoding stops at the first invalid character instead of skipping it, so a text that merely
    // begins with the prefix comes back whole, prefix included, rather than as garbled bytes.
    const auto decodificado = QByteArray::fromBase64Encoding(texto.mid(kPrefijoClave.size()).toLatin1(),
                                                             QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado) return texto;
    return QString::fromUtf8(Mezcla(*decodificado));
}

QString Utilidades::ConBarraFinal(const QString& carpeta) {
    if (carpeta.isEmpty()) return QString(QLatin1String(""));
    QString r = carpeta;
    while (!r.isEmpty() && (r.endsWith(QLatin1Char('/')) || r.endsWith(QLatin1Char('\\')))) r.chop(1);
    // The root "/" is emptied by the loop and restored here. Separators inside the path are not
    // touched, so "a\b\\" becomes "a\b/".
    return r + QLatin1Char('/');
}

QString Utilidades::TextoCampoFijo(const QString& campo) {
    // Blanks and NULs are dropped in any mixture from the end; those inside the field stay.
    int fin = campo.size();
    while (fin > 0 && (campo[fin - 1] == QLatin1Char(' ') || campo[fin - 1] == QChar(0))) --fin;
    return campo.left(fin);
}

PartesRuta Utilidades::DescomponeRuta(const QString& ruta) {
    PartesRuta p;
    QString r = ruta.trimmed();
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a separator barra is -1, so barra + 1 is 0: the folder is empty and the whole text
    // is the file name.
    const int barra = static_cast<int>(r.lastIndexOf(QLatin1Char('/')));
    p.carpeta = r.left(barra + 1);
    const QString archivo = r.mid(barra + 1);
    const int punto = static_cast<int>(archivo.lastIndexOf(QLatin1Char('.')));
    // Strictly above 0, so a name that begins with its only dot, like ".config", is all name and
    // no extension. "a.tar.gz" splits at the last dot into "a.tar" and "gz".
    if (punto > 0) {
        p.nombre = archivo.left(punto);
        p.extension = archivo.mid(punto + 1);
    } else {
        p.nombre = archivo;
    }
    return p;
}

bool Utilidades::EsArregloDeControles(const QObject* control) { return controles::EsElementoDeArreglo(control); }

void Utilidades::CentraFormulario(QWidget* ventana, int) {
    if (!ventana) return;
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    // The frame's size, title bar and borders included, is what gets centred, within the screen
    // area left free by task bars.
    const QSize tam = ventana->frameGeometry().size();
    ventana->move(area.center() - QPoint(tam.width() / 2, tam.height() / 2));
}

void Utilidades::CursorEspera(int encendido) {
    // Qt stacks override cursors and each one needs its own restore. This flag keeps at most one
    // on the stack from here, so repeated calls with 1 are undone by a single 0.
    static bool activo = false;
    // Override cursors belong to a GUI application; without a QApplication the call does nothing
    // and the flag stays as it was.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (encendido != 0 && !activo) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        activo = true;
    } else if (encendido == 0 && activo) {
        QApplication::restoreOverrideCursor();
        activo = false;
    }
}

void Utilidades::CierraFormulario(QWidget*& ventana) {
    if (!ventana) return;
    ventana->close();
    // Deletion waits for the event loop, so a window can be closed from one of its own handlers.
    // The caller's pointer is emptied at once, which makes a second call harmless.
    ventana->deleteLater();
    ventana = nullptr;
}

QString Utilidades::PideFecha(QString& fecha) {
    // The dialog lives on the stack and owns its child widgets, so everything is freed on return.
    // The active window, if there is one, is its parent.
    QDialog dialogo(QApplication::activeWindow());
    dialogo.setObjectName(QStringLiteral("frmPideFecha"));
    dialogo.setWindowTitle(QStringLiteral("Fecha"));
    auto* calendario = new QCalendarWidget(&dialogo);
    calendario->setObjectName(QStringLiteral("Calendario"));
    calendario->setLocale(vb::LocalePrograma());
    const QDateTime inicial = vb::CDate(fecha);
    // 30 December 1899 is day zero of VB dates, what a value holding only a time carries. It
    // counts as no date, and the calendar opens on today instead.
    calendario->setSelectedDate(inicial.isValid() && inicial.date() != QDate(1899, 12, 30) ? inicial.date() : vb::Ahora().date());
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    // Activating a day, by double click or Enter, accepts the dialog without the OK button.
    QObject::connect(calendario, &QCalendarWidget::activated, &dialogo, &QDialog::accept);
    auto* capa = new QVBoxLayout(&dialogo);
    capa->addWidget(calendario);
    capa->addWidget(botones);
    // Cancelling clears the argument as well, so a caller that wants to keep the earlier date must
    // save it first.
    if (dlg::MostrarModal(dialogo) == QDialog::Accepted && calendario->selectedDate().isValid())
        fecha = vb::LocalePrograma().toString(calendario->selectedDate(), vb::FormatoFechaCorta());
    else
        fecha = QString(QLatin1String(""));
    return fecha;
}

// Only the space character is dropped; tabs and line breaks at the end stay.
QString SinBlancosFinales(const QString& texto) {
    qsizetype fin = texto.size();
    while (fin > 0 && texto.at(fin - 1) == QLatin1Char(' ')) --fin;
    return texto.left(fin);
}

bool IgualTexto(const QString& a, const QString& b) {
    // Gives back a view into the caller's text, not a copy; both texts outlive the comparison that
    // uses it.
    auto sinFinales = [](const QString& t) {
        qsizetype fin = t.size();
        while (fin > 0 && t.at(fin - 1) == QLatin1Char(' ')) --fin;
        return QStringView(t).left(fin);
    };
    return IgualSinMayusculas(sinFinales(a), sinFinales(b));
}

bool IgualTexto(const QString& a, const char* b) {
    // The literal is read byte by byte as Latin-1, so an accented letter written in UTF-8 would
    // count as two characters and not match.
    QLatin1StringView literal(b);
    while (literal.endsWith(QLatin1Char(' '))) literal.chop(1);
    qsizetype fin = a.size();
    while (fin > 0 && a.at(fin - 1) == QLatin1Char(' ')) --fin;
    return IgualSinMayusculas(QStringView(a).left(fin), literal);
}

bool EsSI(const QString& valor) { return IgualTexto(valor, QStringLiteral("SI")); }

bool EsCodigo(const QString& texto, const char* codigo) {
    return IgualSinMayusculas(texto, QLatin1StringView(codigo));
}

bool EsCodigoRecortado(const QString& texto, const char* codigo) {
    // Only the read text is trimmed: a literal with blanks at either end would not match.
    return IgualSinMayusculas(QStringView(texto).trimmed(), QLatin1StringView(codigo));
}

QString ParametroConexion(const QString& texto, const QString& nombre, bool* encontrado) {
    if (encontrado) *encontrado = false;
    for (const QString& pieza : texto.split(QLatin1Char(';'))) {
        const int igual = pieza.indexOf(QLatin1Char('='));
        if (igual < 0) continue;
        // The entire name is compared, blanks around it aside, so "Data" does not match "Data
        // Source". When a name is repeated, the first pair wins.
        if (pieza.left(igual).trimmed().compare(nombre.trimmed(), Qt::CaseInsensitive) != 0) continue;
        if (encontrado) *encontrado = true;
        // The cut is at the first "=" of the piece: "Clave=a=b" gives "a=b". A name with nothing
        // after it also gives an empty text, so only encontrado tells it from an absent one.
        return pieza.mid(igual + 1).trimmed();
    }
    return {};
}
