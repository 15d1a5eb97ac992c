// Calendar mode of the code-search control: a month combo, a year combo and 42 day buttons
// under the box; the box follows a day/month/year mask.
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/controles/Controles.h"
#include "platform/vb/VB.h"
#include "ui/codesearch/BusquedaCodigo.h"
#include "ui/textbox/Dll_Texto.h"

namespace {


// Position gives the month number less one: NombreMes and Nromes both rely on it, and CargarMesAño
// fills CmbMes in this order, so entries must not be moved.
const char* const kMeses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                              "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

}  // namespace

// The combos are left empty here; CargarCalendario fills them on first opening. Both react to
// activated, which Qt emits on a user's choice and not on setCurrentText, so code can set them
// without redrawing the grid.
void BusquedaCodigo::ArmaCalendario() {
    Calendar = new QFrame(this);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setFrameShape(QFrame::NoFrame);
    Calendar->setAutoFillBackground(true);
    QPalette blanco = Calendar->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    Calendar->setPalette(blanco);
    Calendar->resize(controles::Pixeles(2775), controles::Pixeles(3255));
    CmbMes = new QComboBox(Calendar);
    CmbMes->setObjectName(QStringLiteral("CmbMes"));
    CmbMes->setGeometry(controles::RectTwips(120, 240, 1335, 315));
    CmbAño = new QComboBox(Calendar);
    CmbAño->setObjectName(QStringLiteral("CmbAño"));
    CmbAño->setGeometry(controles::RectTwips(1680, 240, 975, 315));
    connect(CmbMes, &QComboBox::activated, this, [this] { ClickCombos(); });
    connect(CmbAño, &QComboBox::activated, this, [this] { ClickCombos(); });

    const struct {
        int indice;
        const char* letra;
        int left;
    } letras[] = {{0, "L", 600}, {1, "Ma", 960}, {2, "Mi", 1320}, {3, "J", 1680}, {4, "V", 2040}, {5, "S", 2400}, {6, "D", 240}};
    // The seven empty slots must exist first, because the labels are then stored by index rather
    // than appended. Index 0 is Monday, yet Sunday, index 6, stands leftmost.
    for (int i = 0; i < 7; ++i) letras_ << nullptr;
    for (const auto& l : letras) {
        auto* e = new QLabel(QString::fromLatin1(l.letra), Calendar);
        e->setObjectName(QStringLiteral("LblDesc"));
        controles::FijaIndice(e, l.indice);
        e->setGeometry(controles::RectTwips(l.left, 720, 360, 240));
        e->setAlignment(Qt::AlignCenter);
        letras_[l.indice] = e;
    }
    auto* grupo = new QButtonGroup(Calendar);
    grupo->setExclusive(true);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(8.25);
    fuente.setBold(true);
    for (int i = 0; i < 42; ++i) {
        auto* d = new QPushButton(QStringLiteral("."), Calendar);
        d->setObjectName(QStringLiteral("OptDia"));
        controles::FijaIndice(d, i);
        d->setCheckable(true);
        d->setFont(fuente);
        // Seven cells to a row: i = 10 falls in column 3 of row 1, at left 1200 and top 1320.
        d->setGeometry(controles::RectTwips(120 + 360 * (i % 7), 960 + 360 * (i / 7), 360, 360));
        d->setFocusPolicy(Qt::TabFocus);
        grupo->addButton(d, i);
        connect(d, &QPushButton::clicked, this, [this, i] { ClickDia(i); });
        d->installEventFilter(this);
        dias_ << d;
    }
    Calendar->hide();
}

QString BusquedaCodigo::NombreMes(int n) { return n >= 1 && n <= 12 ? QString::fromLatin1(kMeses[n - 1]) : QString(); }

// Inverse of NombreMes. An unknown name gives 0, which makes an invalid QDate, and that is how the
// callers detect it.
int BusquedaCodigo::Nromes(const QString& nombre) {
    for (int i = 0; i < 12; ++i)
        if (nombre.compare(QString::fromLatin1(kMeses[i]), Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

// Counts from the first of the month to the first of the next, so leap years come out right:
// February 2024 gives 29. An invalid month gives 0.
int BusquedaCodigo::CantidadDeDiasDelmes(int Mes, int año) {
    if (Mes == 12) return 31;
    const QDate primero(año, Mes, 1);
    return primero.isValid() ? static_cast<int>(primero.daysTo(primero.addMonths(1))) : 0;
}

// Finds the cell that shows a caption. The result 0 means either the first cell or no match, so
// callers pass a day of the month already drawn.
int BusquedaCodigo::IndCaption(const QString& Caption) const {
    for (int i = 0; i < dias_.size(); ++i)
        if (dias_[i]->text().compare(Caption, Qt::CaseInsensitive) == 0) return i;
    return 0;
}

// The VB colour number is also kept as a property, because Seleccionar needs to read it back and
// compare it.
void BusquedaCodigo::ColoreaDia(QPushButton* dia, int color) {
    QPalette p = dia->palette();
    p.setColor(QPalette::ButtonText, controles::ColorDeVB(color));
    dia->setPalette(p);
    dia->setProperty("ForeColor", color);
}

void BusquedaCodigo::CargarMesAño() {
    CmbMes->clear();
    for (int i = 1; i <= 12; ++i) CmbMes->addItem(NombreMes(i));
    CmbMes->setCurrentIndex(vb::Ahora().date().month() - 1);
    CmbAño->clear();
    for (int a = 1930; a <= 2049; ++a) CmbAño->addItem(QString::number(a));
    CmbAño->setCurrentText(QString::number(vb::Ahora().date().year()));
}

// Redraws all the cells for one month and leaves no day checked; callers that want a day marked
// call Seleccionar afterwards.
void BusquedaCodigo::ArmarAlmanaque(int Mes, int año) {
    const QDate primero(año, Mes, 1);
    // A month or year that cannot be read leaves the grid as it was.
    if (!primero.isValid()) return;
    // Qt numbers Monday 1 to Sunday 7, so the remainder moves Sunday to the first column. 1 March
    // 2024, a Friday, gives 5.
    const int desplazamiento = primero.dayOfWeek() % 7;  // 0 Sunday ... 6 Saturday
    const int largo = CantidadDeDiasDelmes(Mes, año);
    calendarioListo_ = false;
    for (int i = 0; i < dias_.size(); ++i) {
        QPushButton* d = dias_[i];
        // With an offset of 5 and 31 days, cells 5 to 35 hold days 1 to 31. The largest need is 6
        // + 31 = 37 cells, so 42 suffice.
        if (i < desplazamiento || i > desplazamiento + largo - 1) {
            d->setText(QStringLiteral("."));
            d->setEnabled(false);
            ColoreaDia(d, kNegro);
        } else {
            const int dia = i - desplazamiento + 1;
            d->setText(QString::number(dia));
            d->setEnabled(true);
            const int semana = QDate(año, Mes, dia).dayOfWeek();
            ColoreaDia(d, semana >= 6 ? kRojo : kAzul);
        }
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that moment.
        if (auto* g = d->group(); g && g->checkedButton() == d) {
            g->setExclusive(false);
            d->setChecked(false);
            g->setExclusive(true);
        }
    }
    calendarioListo_ = true;
}

// DIA is a cell index, not a day number. Asignar swaps red and blue on that cell and leaves black
// alone.
void BusquedaCodigo::Seleccionar(int DIA, bool Asignar) {
    for (QPushButton* d : dias_)
        if (d->text() == u".") ColoreaDia(d, kNegro);
    QPushButton* d = OptDia(DIA);
    if (!d) return;
    if (Asignar) {
        const int color = d->property("ForeColor").toInt();
        if (color == kRojo) ColoreaDia(d, kAzul);
        else if (color == kAzul) ColoreaDia(d, kRojo);
    }
    // ClickDia returns at once while this flag is down, so marking a day from code cannot rewrite
    // the box.
    calendarioListo_ = false;
    d->setChecked(true);
    calendarioListo_ = true;
}

// The flag stops a nested call while the box and focus change. An early return added below would
// have to clear it, or the calendar would not load again.
void BusquedaCodigo::CargarCalendario() {
    if (enCalendario_) return;
    enCalendario_ = true;
    Calendar->show();
    LstBusqueda->hide();
    TxtBusqueda->setMaxLength(10);
    TxtBusqueda->setText(Buscar);
    const int largo = static_cast<int>(TxtBusqueda->text().size());
    TxtBusqueda->setCursorPosition(SelStartInicial <= largo ? SelStartInicial : largo);
    // Fewer than two months means the combos are still unfilled: start from today. Later openings
    // keep the month last shown unless the box holds a full date.
    if (CmbMes->count() < 2) {
        CargarMesAño();
        const QDate hoy = vb::Ahora().date();
        ArmarAlmanaque(hoy.month(), hoy.year());
        Seleccionar(IndCaption(QString::number(hoy.day())), false);
        CmbMes->setCurrentText(NombreMes(hoy.month()));
        CmbAño->setCurrentText(QString::number(hoy.year()));
    }
    const QString buscado = Buscar.trimmed();
    // The length test demands a complete date: "5/3/2024" has eight characters and leaves the grid
    // alone.
    if (vb::IsDate(buscado) && buscado.size() == 10) {
        const QDate fecha = vb::CDate(buscado).date();
        // The month must be drawn before IndCaption searches it. For 5 March 2024 the caption "5"
        // is in cell 9.
        ArmarAlmanaque(fecha.month(), fecha.year());
        TxtBusqueda->setText(fecha.toString(QStringLiteral("dd/MM/yyyy")));
        Seleccionar(IndCaption(QString::number(fecha.day())), false);
        CmbMes->setCurrentText(NombreMes(fecha.month()));
        CmbAño->setCurrentText(QString::number(fecha.year()));
    }
    TxtBusqueda->setFocus();
    Distribuye();
    enCalendario_ = false;
}

// A filled box replaces Buscar, which CargarCalendario copies back into the box; a blank box gets
// the earlier Buscar instead.
void BusquedaCodigo::Calendario_Busqueda() {
    if (!TxtBusqueda->text().trimmed().isEmpty()) {
        TextoIngresado = TxtBusqueda->text();
        Buscar = TxtBusqueda->text();
    } else {
        TextoIngresado = Buscar;
    }
    CargarCalendario();
    TxtBusqueda->setFocus();
}

void BusquedaCodigo::ClickDia(int indice) {
    if (!calendarioListo_) return;
    QPushButton* d = OptDia(indice);
    if (!d || d->text() == u".") return;
    // The date always as dd/MM/yyyy, as the mask writes it.
    const QDate fecha(CmbAño->currentText().trimmed().toInt(), Nromes(CmbMes->currentText().trimmed()), d->text().trimmed().toInt());
    if (!fecha.isValid()) return;
    const QString caption = d->text();
    TxtBusqueda->setText(fecha.toString(QStringLiteral("dd/MM/yyyy")));
    Seleccionar(IndCaption(caption), false);
}

// Unlike ClickDia, this goes on to ObtieneCodigo even if the date is invalid, with the box text
// unchanged.
void BusquedaCodigo::DobleClickDia(int indice) {
    QPushButton* d = OptDia(indice);
    if (!d || d->text() == u".") return;
    const QDate fecha(CmbAño->currentText().trimmed().toInt(), Nromes(CmbMes->currentText().trimmed()), d->text().trimmed().toInt());
    if (fecha.isValid()) TxtBusqueda->setText(fecha.toString(QStringLiteral("dd/MM/yyyy")));
    ObtieneCodigo(false);
}

// The box keeps its old date until a day is clicked.
void BusquedaCodigo::ClickCombos() { ArmarAlmanaque(Nromes(CmbMes->currentText().trimmed()), CmbAño->currentText().trimmed().toInt()); }

// Acts on boxes tagged FECHA. Zeroing the key after the mask has handled it leaves the caller no
// character to process.
void BusquedaCodigo::ClsDatosOk(QLineEdit* Textos, int& KeyAscii) {
    if (!Textos || controles::Tag(Textos).compare(QLatin1String("FECHA"), Qt::CaseInsensitive) != 0) return;
    gTexto().ClsDatosOk(Textos, KeyAscii);
    KeyAscii = 0;
}
