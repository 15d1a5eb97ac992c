/*
 * Filters what is typed into line edits by box type, fills, clears and limits arrays of boxes, and
 * moves the focus by sending keys. A key press goes from FiltroDatosOk through ClsDatosOk to
 * DatosOk, whose result is written back: new text, new cursor, and a key code where 0 means the
 * key is used up. The box type is worked out on each key from tag and maximum length, which
 * ClsLimitaTextos sets from a table's columns. Keys sent by EnviaTecla wait in one TeclasEnviadas
 * object that watches the application's key presses.
 */
#include "ui/textbox/Dll_Texto.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>
#include <utility>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "platform/ObjetoPerezoso.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Textos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "ui/ConexionDeCadena.h"

namespace {

bool EsDigito(int c) { return c >= '0' && c <= '9'; }

// The date and time masks: an image of `ancho` characters with the separator at fixed
// positions (counted from 1); digits skip the separators, Backspace blanks.
ResultadoDatosOk Mascara(int ancho, const QList<int>& separadores, QChar separador, bool consumeTeclas,
                         const QString& texto, int selStart, int maxLength, int k) {
    ResultadoDatosOk r;
    r.keyAscii = k;
    QString img = Utilidades::AlineaIzquierda(texto, ancho);
    for (int s : separadores) img[s - 1] = separador;
    // p counts from 1 and names the character to write. Typing 2, 5, 1 into an empty date box of
    // length 10: 2 goes to position 1 and the cursor to 2, 5 goes to position 2, then position 3
    // is the slash, so 1 lands on 4 and the cursor on 5.
    int p = selStart == 0 ? 1 : selStart;
    if (EsDigito(k)) {
        if (separadores.contains(p)) ++p;
        if (p >= 1 && p <= img.size()) img[p - 1] = QChar(k);
        r.texto = img;
        p = p < maxLength ? p + 1 : 0;
    } else if (k == 8) {
        // Backspace on a separator acts on the character before it: at 3 of a date it blanks
        // position 2 and leaves the cursor at 1.
        if (separadores.contains(p)) --p;
        if (p >= 1 && p <= img.size()) img[p - 1] = QLatin1Char(' ');
        r.texto = img;
        p = p > 1 ? p - 1 : 0;
    } else if (k == 13) {
        if (!vb::IsDate(texto)) img.clear();
    } else if (!consumeTeclas) {
        r.keyAscii = 0;  // the time box refuses every other key
    }
    // Runs over the whole image, not just the typed place, so letters pasted in earlier are
    // blanked at the next key. An image cleared by Enter has no characters and stays empty.
    for (int i = 0; i < img.size(); ++i)
        if (!separadores.contains(i + 1) && !EsDigito(img[i].unicode())) img[i] = QLatin1Char(' ');
    r.texto = img;
    r.selStart = p;
    // The date image already holds the digit, so the key is dropped; otherwise the box would
    // handle it a second time.
    if (consumeTeclas) r.keyAscii = 0;
    return r;
}

// Plate image of seven places: three letters, a blank, three digits. Typing abc123 gives ABC 123,
// the 1 jumping from position 4 to 5; a character of the wrong kind for its place is written and
// then blanked by the loops below.
ResultadoDatosOk Patente(const QString& texto, int selStart, int maxLength, int k) {
    ResultadoDatosOk r;
    r.keyAscii = k;
    QString img = Utilidades::AlineaIzquierda(texto, 7);
    img[3] = QLatin1Char(' ');
    int p = selStart == 0 ? 1 : selStart;
    if (p > 7) p = 7;
    if (k == 8) {
        if (p == 4) p = 3;
        img[p - 1] = QLatin1Char(' ');
        p = p > 1 ? p - 1 : 0;
    } else if (k != 13) {
        if (p == 4) p = 5;
        img[p - 1] = QChar(k);
        p = p < maxLength ? p + 1 : selStart;
    }
    for (int i = 4; i < 7; ++i)
        if (!EsDigito(img[i].unicode())) img[i] = QLatin1Char(' ');
    for (int i = 0; i < 3; ++i) {
        const char16_t c = img[i].unicode();
        if (c >= 'a' && c <= 'z') img[i] = QChar(c - 32);
        else if (!(c >= 'A' && c <= 'Z')) img[i] = QLatin1Char(' ');
    }
    // Enter empties the plate when its third letter is missing.
    if (k == 13 && img[2] == QLatin1Char(' ')) img.clear();
    r.texto = img;
    r.selStart = p;
    return r;
}

}  // namespace

// The tag wins over the length. Without a known tag, a length of 0 makes the box numeric, which is
// the length ClsLimitaTextos gives to columns it treats as neither text nor date.
TipoCajaTexto TipoCaja(const QString& tag, int maxLength) {
    if (tag.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0) return TipoCajaTexto::Fecha;
    if (tag.compare(QLatin1String("FMTHORA"), Qt::CaseInsensitive) == 0) return TipoCajaTexto::Hora;
    if (tag.compare(QLatin1String("FMTPATENTE"), Qt::CaseInsensitive) == 0) return TipoCajaTexto::Patente;
    return maxLength == 0 ? TipoCajaTexto::Numerica : TipoCajaTexto::Libre;
}

ResultadoDatosOk DatosOk(TipoCajaTexto tipo, const QString& texto, int selStart, int maxLength, int k, QChar marca) {
    // Dates leave here, so neither the numeric filter nor the Enter rule at the end applies to
    // them; Mascara has already set their key to 0.
    if (tipo == TipoCajaTexto::Fecha)
        return Mascara(10, {3, 6}, QLatin1Char('/'), true, texto, selStart, maxLength, k);
    // Every box but the plate passes the numeric filter first when it has no length limit.
    if (tipo != TipoCajaTexto::Patente && maxLength == 0) {
        // Comma and point both become marca, and only one is allowed: with a comma as marca, a
        // point typed after 12 turns into a comma, and after 12,5 it is refused.
        if (k == ',' || k == '.') {
            k = marca.unicode();
            if (texto.contains(marca)) k = 0;
        } else if (!(EsDigito(k) || k == '-' || k == 8)) {
            k = 0;
        }
    }
    ResultadoDatosOk r;
    if (tipo == TipoCajaTexto::Hora) r = Mascara(5, {3}, QLatin1Char(':'), false, texto, selStart, maxLength, k);
    else if (tipo == TipoCajaTexto::Patente) r = Patente(texto, selStart, maxLength, k);
    else r.keyAscii = k;
    // Enter never reaches a box through this filter.
    if (r.keyAscii == 13) r.keyAscii = 0;
    return r;
}

// ---- Dll_Texto ----

void Dll_Texto::ClsAsignarDatos(const controles::ArregloDeControles& texto, Recordset& LRCS) {
    // Without a current row the boxes keep their text; the same holds below for a box whose field
    // the recordset lacks.
    if (LRCS.Bof() || LRCS.Eof()) return;
    try {
        for (int i : texto.Indices()) {
            QWidget* caja = texto.Elemento(i);
            const QString campo = controles::DataField(caja).trimmed();
            if (campo.isEmpty() || !LRCS.TieneCampo(campo)) continue;
            const QVariant valor = Utilidades::ValorCampo(LRCS.Campo(campo));
            QString t = vb::CStr(valor).trimmed();
            if (campo.compare(QLatin1String("PeriodoDesde"), Qt::CaseInsensitive) == 0 ||
                campo.compare(QLatin1String("PeriodoHasta"), Qt::CaseInsensitive) == 0)
                t = vb::Format(valor, QStringLiteral("dd/mm/yyyy"));
            else if (Utilidades::EstaEnLista(campo, {QStringLiteral("Importe1"), QStringLiteral("Importe2"), QStringLiteral("Importe3")}))
                t = FmtMoneda(t, 2, true, 0);
            controles::FijaTextoControl(caja, t);
        }
    } catch (...) {
        dlg::MsgBox(QStringLiteral("Error en AsignarDatos"), dlg::vbCritical, QStringLiteral("Aviso al programador"));
    }
}

void Dll_Texto::ClsTabindex(const controles::ArregloDeControles& texto, std::optional<int> Desde, std::optional<int> Hasta,
                            int PrimerTab) {
    const int desde = Desde.value_or(texto.LBound());
    const int hasta = Hasta.value_or(texto.UBound());
    int numero = PrimerTab;
    QWidget* anterior = nullptr;
    for (int i = desde; i <= hasta; ++i) {
        QWidget* w = texto.Elemento(i);
        // Gaps in the array use up no number: elements 0, 1 and 3 with PrimerTab 5 get 5, 6 and 7,
        // and 1 is linked straight to 3.
        if (!w) continue;
        w->setProperty("TabIndex", numero++);
        if (anterior) QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

// Opens a connection of its own from the string and matches each column of the table with the
// boxes bound to it. A gap in the array or a bound control that is no line edit stops the work
// with a message; boxes set before that keep their limits.
void Dll_Texto::ClsLimitaTextos(const controles::ArregloDeControles& texto, const QString& NombreTabla,
                                const QString& gCnnString) {
    DB_Dll base;
    ErrorPrograma error;
    if (!AbreBaseDeCadena(base, gCnnString, &error)) {
        dlg::MsgBox(QStringLiteral("Error en ClsLimitaTextos") + QStringLiteral("\r\n") + error.descripcion, dlg::vbCritical,
                    QStringLiteral("Aviso al operador"));
        return;
    }
    Conexion& c = base.gCnn();
    for (const QString& columna : c.Columnas(NombreTabla)) {
        for (int i = texto.LBound(); i <= texto.UBound(); ++i) {
            QWidget* w = texto.Elemento(i);
            if (!w) {
                dlg::MsgBox(QStringLiteral("Error en ClsLimitaTextos, falta un elemento de la matriz de controles"),
                            dlg::vbCritical, QStringLiteral("Aviso al operador"));
                return;
            }
            if (controles::DataField(w).trimmed().compare(columna.trimmed(), Qt::CaseInsensitive) != 0) continue;
            auto* caja = qobject_cast<QLineEdit*>(w);
            if (!caja) {
                dlg::MsgBox(QStringLiteral("Error en ClsLimitaTextos") + QStringLiteral("\r\n") +
                                QStringLiteral("El control %1 no tiene largo máximo.").arg(w->objectName()),
                            dlg::vbCritical, QStringLiteral("Aviso al operador"));
                return;
            }
            const TipoColumnaADO t = c.TipoColumna(NombreTabla, columna);
            switch (t.tipo) {
                // The length of 10 is the width of the date mask, and the tag is what makes
                // TipoCaja choose that mask.
                case 7: case 133: case 134: case 135:
                    controles::FijaMaxLength(caja, 10);
                    controles::FijaTag(caja, QStringLiteral("FECHA"));
                    break;
                case 129: case 130: case 200: case 201: case 202: case 203:
                    // A character column without a declared length is as long as a long text.
                    controles::FijaMaxLength(caja, t.tipo == 203 || t.largo > 50000 || t.largo <= 0 ? 50000 : t.largo);
                    break;
                default:
                    controles::FijaMaxLength(caja, 0);
                    break;
            }
        }
    }
}

void Dll_Texto::ClsInicializa(QWidget* Formular, int Desde, const QString& NombreLabel, const QString& SoloObjeto) {
    if (!Formular) return;
    auto vaciaCaja = [Desde](QWidget* w) {
        const int i = controles::Indice(w);
        // Elements below Desde keep their text: with Desde 1, element 0 stays and the rest are
        // emptied. A box outside an array has a negative index and is cleared.
        if (i < 0 || i >= Desde) controles::FijaTextoControl(w, QString());
    };
    if (SoloObjeto.isEmpty()) {
        for (QWidget* w : controles::ControlesDeVentana(Formular)) {
            const QString n = w->objectName();
            if (controles::EsTipo(w, QStringLiteral("TextBox"))) {
                if (n.compare(QLatin1String("txtfields"), Qt::CaseInsensitive) == 0) vaciaCaja(w);
                else if (Utilidades::EstaEnLista(n, {QStringLiteral("BrwTxt"), QStringLiteral("BrwtxtAux"), QStringLiteral("TxtTotal"),
                                                     QStringLiteral("TxtFieldsAux")}))
                    controles::FijaTextoControl(w, QString());
            } else if (controles::EsTipo(w, QStringLiteral("Label"))) {
                if (Utilidades::EstaEnLista(n, {QStringLiteral("lblDesc"), QStringLiteral("lblDetalle"), QStringLiteral("lblDescripcion")}) ||
                    n.compare(NombreLabel, Qt::CaseInsensitive) == 0)
                    controles::FijaTextoControl(w, QString());
            }
        }
        return;
    }
    for (QWidget* w : controles::ControlesConNombre(Formular, SoloObjeto)) {
        if (controles::EsTipo(w, QStringLiteral("TextBox"))) vaciaCaja(w);
        else if (controles::EsTipo(w, QStringLiteral("Label"))) controles::FijaTextoControl(w, QString());
        else if (auto* o = qobject_cast<QRadioButton*>(w)) o->setChecked(false);
        else if (auto* c = qobject_cast<QCheckBox*>(w)) c->setCheckState(Qt::Unchecked);
    }
}

bool Dll_Texto::ClsValidar(int KeyCode) { return KeyCode == 13 || KeyCode == 38 || KeyCode == 40; }

void Dll_Texto::ClsKeyDown(int KeyCode) {
    if (KeyCode == 13 || KeyCode == 40) EnviaTecla(9);
    else if (KeyCode == 38) EnviaTecla(9, true);
}

namespace {

// The keys an accepting key sends (the Tab of Enter, the Shift+Tab of Up) wait for the handler
// that sent them to return, as a key put into the input stream would. They must not wait behind
// what the user typed meanwhile, though: keys typed while the window was busy all come in one
// batch, and behind a queued Tab they would reach the field just ended and be lost there while
// the next field takes the focus. So the first key that follows, before it is delivered, sends the
// waiting keys; with none, the queued call does.
class TeclasEnviadas : public QObject {
public:
    static TeclasEnviadas& Instancia() {
        // A child of the application, so it is destroyed with it; the QPointer then turns null and
        // a later call builds a new one. Installed on qApp, the filter sees a key press before its
        // receiver does.
        static QPointer<TeclasEnviadas> instancia;
        if (!instancia) {
            instancia = new TeclasEnviadas(qApp);
            qApp->installEventFilter(instancia);
        }
        return *instancia;
    }

    void Encola(int tecla, bool conMayuscula) {
        // Remembers where the focus was and which key caused this, both needed to decide on early
        // delivery. Each key queues its own call; whichever runs first sends the whole list, and a
        // later one that finds it empty does nothing.
        pendientes_.append({tecla, conMayuscula, QApplication::focusWidget(), enCurso_});
        QMetaObject::invokeMethod(this, [this] { Entrega(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // The keys Entrega sends pass through this filter too; without this test a sent Tab would
        // be recorded as the key being handled.
        if (entregando_) return false;
        if (evento->type() != QEvent::KeyPress) return false;
        const Tecla esta{evento, static_cast<QKeyEvent*>(evento)->key()};
        if (pendientes_.isEmpty()) {
            // The key being handled, should its handler end the field.
            enCurso_ = esta;
            return false;
        }
        // Only the user's own input, not the accepting key itself on its way to the containers,
        // and only while the field that ended still has the focus: a box the handler opened is
        // not the handler having returned.
        const Pendiente& primero = pendientes_.first();
        QWidget* origen = primero.origen;
        if (!evento->spontaneous() || esta == primero.causa || !origen || QApplication::focusWidget() != origen) return false;
        Entrega();
        // A key already addressed to the field that ended goes to the field that has the focus now.
        QWidget* ahora = QApplication::focusWidget();
        if (objeto != origen || !ahora || ahora == origen) return false;
        auto* k = static_cast<QKeyEvent*>(evento);
        // The old field must not see this press, so the new one gets a copy with the same text and
        // modifiers and the original is used up.
        QKeyEvent copia(QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(ahora, &copia);
        return true;
    }

private:
    // The event's address is kept only for comparison and never followed, as the event may be gone
    // by then; address and key together recognise the same press on its way up through the
    // parents.
    struct Tecla {
        const QEvent* evento = nullptr;
        int key = 0;
        bool operator==(const Tecla&) const = default;
    };
    struct Pendiente {
        int tecla;
        bool conMayuscula;
        QPointer<QWidget> origen;
        Tecla causa;
    };
    using QObject::QObject;

    void Entrega() {
        // The list is emptied before sending, so keys queued by handlers during the delivery wait
        // for their own turn instead of altering the list being walked.
        const QList<Pendiente> pendientes = std::exchange(pendientes_, {});
        entregando_ = true;
        for (const Pendiente& p : pendientes) {
            QWidget* foco = QApplication::focusWidget();
            if (!foco) continue;
            // A Tab makes the focused widget move the focus itself (focusNextPrevChild), as a
            // real key would.
            const bool atras = p.conMayuscula && p.tecla == Qt::Key_Tab;
            const int t = atras ? Qt::Key_Backtab : p.tecla;
            const Qt::KeyboardModifiers m = p.conMayuscula ? Qt::ShiftModifier : Qt::NoModifier;
            QKeyEvent abajo(QEvent::KeyPress, t, m);
            QCoreApplication::sendEvent(foco, &abajo);
            // The press may have moved the focus, and the release of a real key would go to the
            // field that has it then.
            if (QWidget* nuevo = QApplication::focusWidget()) {
                QKeyEvent arriba(QEvent::KeyRelease, t, m);
                QCoreApplication::sendEvent(nuevo, &arriba);
            }
        }
        entregando_ = false;
    }

    QList<Pendiente> pendientes_;
    Tecla enCurso_;
    bool entregando_ = false;
};

}  // namespace

void Dll_Texto::EnviaTecla(int codigoTecla, bool conMayuscula) {
    const int tecla = controles::TeclaQt(codigoTecla);
    if (tecla == 0) return;
    TeclasEnviadas::Instancia().Encola(tecla, conMayuscula);
}

void Dll_Texto::ClsDatosOk(QLineEdit* Textos, int& KeyAscii) {
    if (!Textos) return;
    const int maxLength = controles::MaxLength(Textos);
    const ResultadoDatosOk r = DatosOk(TipoCaja(controles::Tag(Textos), maxLength), Textos->text(), controles::SelStart(Textos),
                                       maxLength, KeyAscii, SimboloDec().at(0));
    // Text goes before the cursor, because setText moves the cursor to the end.
    if (r.texto) Textos->setText(*r.texto);
    if (r.selStart) Textos->setCursorPosition(*r.selStart);
    KeyAscii = r.keyAscii;
}

// The second character of 10 / 3 as text is the decimal separator CStr uses: a comma from 3,333
// and a point from 3.333.
QString Dll_Texto::SimboloDec() { return vb::CStr(10.0 / 3.0).mid(1, 1); }

int Dll_Texto::ClsID(const QString& NombreField, const controles::ArregloDeControles& texto, bool MostrarError) {
    for (auto e = texto.Elementos().cbegin(); e != texto.Elementos().cend(); ++e)
        if (IgualSinMayusculas(controles::DataField(e.value()), NombreField)) return e.key();
    if (MostrarError)
        dlg::MsgBox(QStringLiteral("ERROR NO CODIFICADO, Campo Buscado: ") + NombreField, dlg::vbCritical,
                    QStringLiteral("AVISO AL PROGRAMADOR"));
    return -1;
}

void Dll_Texto::ClsEnfoque(QLineEdit* Textos, bool Sel) {
    if (!Textos || !Sel) return;
    // Trailing blanks stay out of the selection: ab followed by three blanks selects 2 characters,
    // and a blank box selects none.
    const QString t = Textos->text().trimmed();
    if (t.isEmpty()) return;
    Textos->setSelection(0, static_cast<int>(t.size()));
}

namespace {
ObjetoPerezoso<Dll_Texto> gObjetoTexto;
}  // namespace

Dll_Texto& gTexto() { return gObjetoTexto(); }
void LiberaGTexto() { gObjetoTexto.Libera(); }

// ---- the key filter ----

bool FiltroDatosOk::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (!caja) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int original = controles::CodigoCaracter(tecla);
    // Keys that type nothing (arrows, Delete) and Tab reach the box untouched, as they never
    // reach a key-press handler.
    if (original == 0 || original == 9) return false;
    int k = original;
    gTexto().ClsDatosOk(caja, k);
    if (k == 0) return true;
    if (k == original) return false;
    // Reached when the filter replaced the character, such as a point turned into a comma; insert
    // also replaces any selected text, as typing would.
    caja->insert(QString(QChar(k)));
    return true;
}

void InstalaFiltroDatosOk(QLineEdit* caja) {
    // One filter per box, found among its direct children; a second would run the masks again on
    // keys the first lets through. As a child, the filter is destroyed with the box.
    if (!caja || caja->findChild<FiltroDatosOk*>(QString(), Qt::FindDirectChildrenOnly)) return;
    caja->installEventFilter(new FiltroDatosOk(caja));
}

QLineEdit* CajaDeArreglo(QWidget* padre, const QString& arreglo, int indice, const QString& campo, const QString& tag,
                         int largo, QObject* filtroVentana) {
    auto* t = new QLineEdit(padre);
    t->setObjectName(arreglo);
    controles::FijaIndice(t, indice);
    controles::FijaDataField(t, campo);
    controles::FijaTag(t, tag);
    controles::FijaMaxLength(t, largo);
    InstalaFiltroDatosOk(t);
    // Qt calls the filter installed last first, so filtroVentana sees a key before the mask does.
    if (filtroVentana) t->installEventFilter(filtroVentana);
    return t;
}
