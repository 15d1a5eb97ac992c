/*
 * Builds an .xlsx file with libxlsxwriter from cells that callers fill in by row and column. Abre
 * creates a temporary file and a workbook on it; each value or format call goes through CeldaEn,
 * which gathers cells in pendientes_ and writes out the rows before the one touched. Callers must
 * therefore work downwards, finishing a row before touching a later one. A failure while filling
 * cells is kept in error_ and makes Guarda refuse the whole workbook. Guarda closes the workbook
 * and renames the file over the target, while Descarta closes it and removes the file.
 */
#include "platform/sheet/LibroHoja.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include "platform/utilidades/CarpetaPropia.h"

namespace hoja {

// Keeps the library's types out of the header. Both pointers are null when no workbook is open;
// the sheet belongs to the workbook and goes with it.
struct LibroHoja::Nativo {
    lxw_workbook* libro = nullptr;
    lxw_worksheet* activa = nullptr;
};

namespace {

// The spreadsheet's default 56-colour palette, as RGB.
constexpr unsigned int kPaleta[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// The program's colours keep red in the low byte; the workbook wants it high.
unsigned int RgbDeVB(unsigned int vb) {
    // Swaps the outer bytes and keeps the middle one: 0x112233 becomes 0x332211, and pure red
    // 0x0000FF becomes 0xFF0000.
    return ((vb & 0xFF) << 16) | (vb & 0xFF00) | ((vb >> 16) & 0xFF);
}

// The size limits of an .xlsx sheet.
constexpr int kFilaMaxima = 1048576;
constexpr int kColumnaMaxima = 16384;

bool Dentro(int fila, int col) { return fila >= 1 && fila <= kFilaMaxima && col >= 1 && col <= kColumnaMaxima; }

// Serial day of the spreadsheet's 1900 system (day 1 = 1900-01-01, with its phantom 29 February).
double SerialDe(const QDate& d) {
    // Counting from 1899-12-30 is right from 1900-03-01 on, which gives 61. Earlier dates lie
    // before the phantom day 60 and count one too many: 1900-01-01 is 2 days away and becomes 1,
    // 1900-02-28 is 60 away and becomes 59.
    const qint64 dias = QDate(1899, 12, 30).daysTo(d);
    return static_cast<double>(dias < 61 ? dias - 1 : dias);
}

// The workbook's file beside its target, made new (no link followed, nothing under the name
// reused) with the rights of the file it will replace, else the umask's: a workbook to show was
// made 0600, and its content is never readable to others on the way. The library then writes
// into it, which keeps its rights.
bool CreaTemporal(const QByteArray& ruta, const QByteArray& destino) {
    struct stat st {};
    // Only a regular file passes on its rights; with no target, or one of another kind, the mode
    // is 0666 less the umask.
    const bool reemplaza = ::stat(destino.constData(), &st) == 0 && S_ISREG(st.st_mode);
    const mode_t modo = reemplaza ? (st.st_mode & 0777) : 0666;
    const int fd = ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
    if (fd < 0) return false;
    // open() takes the umask's bits away even from copied rights: 0664 under umask 022 would come
    // out as 0644. fchmod puts them back, and is skipped for a new target so that the umask holds.
    const bool ok = !reemplaza || ::fchmod(fd, modo) == 0;
    ::close(fd);
    if (!ok) ::unlink(ruta.constData());
    return ok;
}

const QString kCarpetaDeLibros = QStringLiteral("Exportaciones");

}  // namespace

QString LibroHoja::CarpetaDeLibros() { return carpeta_propia::Subcarpeta(kCarpetaDeLibros); }
QString LibroHoja::RutaCarpetaDeLibros() { return carpeta_propia::Ruta(kCarpetaDeLibros); }

LibroHoja::LibroHoja() : n_(std::make_unique<Nativo>()) {}

// A workbook not saved by then is dropped, and its temporary file with it.
LibroHoja::~LibroHoja() { Descarta(); }

// 0 is also the RGB of entry 1, black, so the result alone does not tell an index out of range;
// Relleno allows for this.
unsigned int LibroHoja::ColorPaleta(int indice) { return indice >= 1 && indice <= 56 ? kPaleta[indice - 1] : 0; }

bool LibroHoja::Abierto() const { return n_->libro != nullptr; }

bool LibroHoja::Abre(const QString& destino, int hojas) {
    // A workbook still open is dropped first. This also clears the widths, column formats and row
    // count that Guarda leaves behind.
    Descarta();
    error_.clear();
    destino_ = destino;
    // For "/d/a.xlsx" the temporary file is "/d/.a.xlsx.", then 12 hexadecimal digits, then
    // ".tmp". The random part keeps two exports to one target apart.
    const QFileInfo fi(destino);
    // Beside the target, so the final rename stays on one file system.
    temporal_ = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QLatin1Char('.') +
                QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".tmp");
    const QByteArray ruta = QFile::encodeName(temporal_);
    if (!CreaTemporal(ruta, QFile::encodeName(fi.absoluteFilePath()))) {
        error_ = QStringLiteral("No se pudo crear el libro \"%1\".").arg(destino);
        return false;
    }
    // The rows' work files go where no other user reaches (the library opens them following
    // links): the user's workbook folder, else the target's own folder.
    QString trabajo = CarpetaDeLibros();
    if (trabajo.isEmpty()) trabajo = fi.absolutePath();
    const QByteArray carpetaTrabajo = QFile::encodeName(trabajo);
    lxw_workbook_options opciones = {};
    // In this mode the library keeps only the current row in memory and needs rows in rising
    // order, which is why pendientes_ and VaciaFilasHasta exist.
    opciones.constant_memory = LXW_TRUE;
    opciones.tmpdir = const_cast<char*>(carpetaTrabajo.constData());
    n_->libro = workbook_new_opt(ruta.constData(), &opciones);
    if (!n_->libro) {
        // Removed by hand, because Descarta deletes the file only when there is a workbook to
        // close.
        QFile::remove(temporal_);
        error_ = QStringLiteral("No se pudo crear el libro \"%1\".").arg(destino);
        return false;
    }
    // The sheets get the library's default names. Only the first is ever written to; the others
    // stay empty.
    for (int i = 0; i < std::max(1, hojas); ++i) {
        lxw_worksheet* h = workbook_add_worksheet(n_->libro, nullptr);
        if (!h) {
            // Descarta leaves error_ alone, so the message survives it.
            error_ = QStringLiteral("No se pudo agregar una hoja al libro \"%1\".").arg(destino);
            Descarta();
            return false;
        }
        if (i == 0) n_->activa = h;
    }
    ultimaEscrita_ = 0;
    return true;
}

// The way in for every value and format. Returns null, and the caller does nothing, with no
// workbook open or with a position off the sheet, which is ignored without an error; a row already
// written does set error_. After touching rows 3 and 7, only row 3 is written: row 5 can still be
// filled and goes out before 7, but row 2 is refused. The pointer is for use at once, as a later
// call may write the row and erase the cell.
LibroHoja::Celda* LibroHoja::CeldaEn(int fila, int col) {
    if (!n_->libro || !Dentro(fila, col)) return nullptr;
    if (fila <= ultimaEscrita_) {
        // The row is already in the file: the workbook would not hold what was asked.
        if (error_.isEmpty()) error_ = QStringLiteral("la fila %1 ya fue escrita").arg(fila);
        return nullptr;
    }
    // Writes the rows before this one only, so the cell's own row stays open to changes. The
    // lookup below creates the cell if it is new.
    VaciaFilasHasta(fila);
    return &pendientes_[fila][col];
}

// Indexed by column from 1, so entry 0 is unused. Lengths only grow: a shorter value written over
// a longer one does not narrow the column.
void LibroHoja::AnotaLargo(int col, int largo) {
    if (largos_.size() <= col) largos_.resize(col + 1);
    largos_[col] = std::max(largos_[col], largo);
}

void LibroHoja::Numero(int fila, int col, double valor) {
    if (Celda* c = CeldaEn(fila, col)) {
        c->clase = Clase::Numero;
        c->numero = valor;
        // Measures the plain number, not its formatted look: 12.5 counts as 4 characters whatever
        // the format.
        AnotaLargo(col, QString::number(valor).size());
    }
}

void LibroHoja::Texto(int fila, int col, const QString& texto) {
    if (Celda* c = CeldaEn(fila, col)) {
        c->clase = Clase::Texto;
        c->texto = texto;
        AnotaLargo(col, texto.size());
    }
}

// The cell holds a plain number and shows as a date only through a number format, its own or the
// column's. Ten characters are counted for the width whatever that format is.
void LibroHoja::Fecha(int fila, int col, const QDate& fecha) {
    if (Celda* c = CeldaEn(fila, col)) {
        c->clase = Clase::Numero;
        c->numero = SerialDe(fecha);
        AnotaLargo(col, 10);
    }
}

void LibroHoja::Hora(int fila, int col, const QTime& hora) {
    if (Celda* c = CeldaEn(fila, col)) {
        c->clase = Clase::Numero;
        // A time is a fraction of the day: 12:00 is 43200000 / 86400000 = 0.5.
        c->numero = hora.msecsSinceStartOfDay() / 86400000.0;
        AnotaLargo(col, 8);
    }
}

// The length is not noted, since the result's width is not known here; AjustaColumnas takes no
// account of formulas.
void LibroHoja::Formula(int fila, int col, const QString& formula) {
    if (Celda* c = CeldaEn(fila, col)) {
        c->clase = Clase::Formula;
        c->texto = formula;
    }
}

void LibroHoja::FormatoNumero(int fila, int col, const QString& formato) {
    if (Celda* c = CeldaEn(fila, col)) c->estilo.numero = formato;
}
void LibroHoja::Relleno(int fila, int col, int indicePaleta) {
    // Entry 1 is named apart because its RGB is 0, like that of a bad index: 1 stays 1, while 57
    // or -3 becomes 0, no fill.
    if (Celda* c = CeldaEn(fila, col)) c->estilo.relleno = ColorPaleta(indicePaleta) || indicePaleta == 1 ? indicePaleta : 0;
}
void LibroHoja::ColorLetra(int fila, int col, unsigned int colorVB) {
    if (Celda* c = CeldaEn(fila, col)) {
        c->estilo.color = RgbDeVB(colorVB);
        // Black is 0, the same as a colour never set, so a flag tells them apart.
        c->estilo.conColor = true;
    }
}
void LibroHoja::TamanoLetra(int fila, int col, double puntos) {
    if (Celda* c = CeldaEn(fila, col)) c->estilo.tamano = puntos;
}
void LibroHoja::Negrita(int fila, int col) {
    if (Celda* c = CeldaEn(fila, col)) c->estilo.negrita = true;
}
void LibroHoja::Borde(int fila, int col) {
    if (Celda* c = CeldaEn(fila, col)) c->estilo.borde = true;
}

void LibroHoja::AnchoColumna(int col, double caracteres) {
    if (!n_->libro || col < 1 || col > kColumnaMaxima) return;
    lxw_row_col_options oculta = {};
    oculta.hidden = LXW_TRUE;
    const lxw_col_t c = static_cast<lxw_col_t>(col - 1);
    // A negative width hides the column too; widths above 255, the most a column can have, are cut
    // to it.
    if (caracteres <= 0)
        worksheet_set_column_opt(n_->activa, c, c, 0, nullptr, &oculta);
    else
        worksheet_set_column(n_->activa, c, c, std::min(caracteres, 255.0), nullptr);
}

// Only remembered here and applied when a row is written, so it also reaches cells filled earlier
// whose row is still pending, but not rows already written.
void LibroHoja::FormatoColumna(int col, const QString& formato) {
    if (!n_->libro || col < 1 || col > kColumnaMaxima) return;
    formatoColumna_[col] = formato;
}

void LibroHoja::AjustaColumnas() {
    if (!n_->libro) return;
    // A longest text of 10 characters gives a width of 11.43. Columns with nothing noted keep the
    // width they had.
    for (int col = 1; col < largos_.size(); ++col)
        if (largos_[col] > 0) AnchoColumna(col, std::min(largos_[col] + 1.43, 255.0));
}

void LibroHoja::Apaisado() {
    if (n_->libro) worksheet_set_landscape(n_->activa);
}

// Gives equal styles the same library format, so thousands of like cells share one. Null stands
// for the default style. The formats belong to the workbook, so formatos_ must be emptied whenever
// it is closed.
void* LibroHoja::FormatoDe(const Estilo& e) {
    if (e == Estilo()) return nullptr;
    auto it = formatos_.constFind(e);
    if (it != formatos_.constEnd()) return it.value();
    lxw_format* f = workbook_add_format(n_->libro);
    if (!e.numero.isEmpty()) format_set_num_format(f, e.numero.toUtf8().constData());
    if (e.relleno > 0) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, ColorPaleta(e.relleno));
    }
    if (e.conColor) format_set_font_color(f, e.color);
    if (e.tamano > 0) format_set_font_size(f, e.tamano);
    if (e.negrita) format_set_bold(f);
    if (e.borde) format_set_border(f, LXW_BORDER_THIN);
    formatos_.insert(e, f);
    return f;
}

// Writes the cells from left to right, turning positions from 1 into the library's from 0. An
// error in one cell does not stop the others; the first is kept for Guarda.
void LibroHoja::EscribeFila(int fila, QMap<int, Celda>& celdas) {
    const lxw_row_t r = static_cast<lxw_row_t>(fila - 1);
    for (auto it = celdas.begin(); it != celdas.end(); ++it) {
        Celda& c = it.value();
        const lxw_col_t k = static_cast<lxw_col_t>(it.key() - 1);
        // Filled in before FormatoDe, so the style looked up already includes the column's number
        // format.
        if (c.estilo.numero.isEmpty()) c.estilo.numero = formatoColumna_.value(it.key());
        auto* f = static_cast<lxw_format*>(FormatoDe(c.estilo));
        lxw_error e = LXW_NO_ERROR;
        switch (c.clase) {
        case Clase::Numero: e = worksheet_write_number(n_->activa, r, k, c.numero, f); break;
        case Clase::Texto: e = worksheet_write_string(n_->activa, r, k, c.texto.toUtf8().constData(), f); break;
        // The leading equals sign is optional: "=A1+B1" and "A1+B1" write the same formula.
        case Clase::Formula: e = worksheet_write_formula(n_->activa, r, k, c.texto.mid(c.texto.startsWith(QLatin1Char('=')) ? 1 : 0).toUtf8().constData(), f); break;
        // A cell with formats but no value is written blank to carry them; with no format either,
        // nothing is written.
        case Clase::Nada: e = f ? worksheet_write_blank(n_->activa, r, k, f) : LXW_NO_ERROR; break;
        }
        if (e != LXW_NO_ERROR && error_.isEmpty()) error_ = QString::fromUtf8(lxw_strerror(e));
    }
}

// Writes the pending rows below the given one, lowest first: the map is sorted by row, which gives
// the rising order the library needs. The given row itself stays pending.
void LibroHoja::VaciaFilasHasta(int fila) {
    while (!pendientes_.isEmpty() && pendientes_.firstKey() < fila) {
        auto it = pendientes_.begin();
        EscribeFila(it.key(), it.value());
        ultimaEscrita_ = it.key();
        pendientes_.erase(it);
    }
}

bool LibroHoja::Guarda() {
    if (!n_->libro) {
        // After a failed Abre its message is kept, as it tells more than this one.
        if (error_.isEmpty()) error_ = QStringLiteral("No hay un libro abierto.");
        return false;
    }
    // One past the last possible row, so every pending row goes out.
    VaciaFilasHasta(kFilaMaxima + 1);
    const lxw_error e = workbook_close(n_->libro);
    // workbook_close frees the workbook even when it fails. The pointers are cleared at once so
    // that Descarta does not close it again.
    n_->libro = nullptr;
    n_->activa = nullptr;
    formatos_.clear();
    // An error noted while filling cells also stops the save, even if the close went well; the
    // target is not touched.
    if (e != LXW_NO_ERROR || !error_.isEmpty()) {
        if (error_.isEmpty()) error_ = QString::fromUtf8(lxw_strerror(e));
        error_ = QStringLiteral("No se pudo escribir el libro \"%1\": %2").arg(destino_, error_);
        QFile::remove(temporal_);
        return false;
    }
    // rename() replaces the target in one step: a reader sees the old file or the new one.
    if (std::rename(QFile::encodeName(temporal_).constData(), QFile::encodeName(destino_).constData()) != 0) {
        error_ = QStringLiteral("No se pudo escribir el libro \"%1\".").arg(destino_);
        QFile::remove(temporal_);
        return false;
    }
    return true;
}

// Can be called at any time, with or without a workbook. After Guarda there is no file left to
// remove, as it was renamed or deleted there.
void LibroHoja::Descarta() {
    if (n_->libro) {
        // libxlsxwriter has no abandon: close into the temporary file and remove it.
        workbook_close(n_->libro);
        n_->libro = nullptr;
        n_->activa = nullptr;
        QFile::remove(temporal_);
    }
    pendientes_.clear();
    formatos_.clear();
    formatoColumna_.clear();
    largos_.clear();
    ultimaEscrita_ = 0;
}

}  // namespace hoja
