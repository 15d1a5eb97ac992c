#include "grid/ModExportarExcel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryFile>
#include <QTreeWidget>
#include <cmath>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "grid/CamposConsulta.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/Lanzador.h"
#include "ui/appearance/Dll_Display.h"

namespace exportar {

namespace {

QString gDestino;  // where the workbook of the running export goes

const QString kExportando = QStringLiteral("Exportando a Excel");

// The end of an export: the file written where it belongs, opened when the user is to see it.
// A workbook to be seen lies in the user's own workbook folder under a made-up name: the user is told
// where, and told when no program opened it.
void Termina(EstadoExcel& e, bool mostrar) {
    if (!e.mExcelApp) return;
    std::unique_ptr<hoja::LibroHoja> libro = std::move(e.mExcelApp);
    if (!libro->Guarda()) {
        dlg::MsgBox(libro->Error(), dlg::vbCritical, kExportando);
        return;
    }
    if (!mostrar) return;
    const QString destino = QDir::toNativeSeparators(libro->Destino());
    const QString guardado = QStringLiteral("El libro de Excel se guardó en:") + QLatin1Char('\n') + destino;
    if (EjecutaArchivoAsociado(libro->Destino(), false))
        dlg::MsgBox(guardado, dlg::vbInformation, kExportando);
    else
        dlg::MsgBox(guardado + QStringLiteral("\n\n") + QStringLiteral("No se pudo abrir: no hay un programa asociado a los libros de Excel."),
                    dlg::vbExclamation, kExportando);
}

// The workbook opened and its header formatted on the given state (the module's or a grid's).
void AbreLibro(EstadoExcel& e, int& Hojas) {
    if (Hojas == 0) Hojas = 2;
    e.mExcelApp = std::make_unique<hoja::LibroHoja>();
    const QString destino = gDestino.isEmpty() ? ArchivoParaMostrar() : gDestino;
    if (destino.isEmpty()) {
        dlg::MsgBox(QStringLiteral("No se pudo crear el libro en la carpeta \"%1\": no se pudo crear o otro usuario puede entrar en ella.")
                        .arg(QDir::toNativeSeparators(hoja::LibroHoja::RutaCarpetaDeLibros())),
                    dlg::vbCritical, kExportando);
        e.mExcelApp.reset();
        return;
    }
    if (!e.mExcelApp->Abre(destino, Hojas)) {
        dlg::MsgBox(e.mExcelApp->Error(), dlg::vbCritical, kExportando);
        e.mExcelApp.reset();
    }
}

void Encabezado(EstadoExcel& e, int CantColumnas, const QStringList& Titulos, const QVector<long>& Anchos, bool todosLosAnchos,
                bool fechaLocal) {
    if (!e.mExcelApp) return;
    hoja::LibroHoja& l = *e.mExcelApp;
    const int n = CantColumnas - 1;
    int fila = 1;
    // Every cell is already of size 11, the workbook's default font.
    if (!e.mTitulo1.isEmpty()) {
        l.Texto(fila, 2, e.mTitulo1);
        const QDate hoy = fechaLocal ? QDate::currentDate() : ObtieneFechaServidor().date();
        l.Texto(fila, n, hoy.toString(QStringLiteral("dd/MM")));
        for (int c : {2, n}) {
            l.ColorLetra(fila, c, 255);
            l.TamanoLetra(fila, c, 16);
            l.Negrita(fila, c);
        }
        ++fila;
    }
    if (!e.mTitulo2.isEmpty()) {
        l.Texto(fila, 1, e.mTitulo2);
        l.ColorLetra(fila, 1, 255);
        l.TamanoLetra(fila, 1, 16);
        l.Negrita(fila, 1);
        ++fila;
    }
    for (int i = 1; i <= n; ++i) {
        l.Borde(fila, i);
        l.Relleno(fila, i, 5);
        l.ColorLetra(fila, i, 16777215);
        l.Negrita(fila, i);
        l.Texto(fila, i, Titulos.value(i));
    }
    const int anchos = todosLosAnchos ? n : n - 1;
    for (int i = 1; i <= anchos; ++i) l.AnchoColumna(i, Anchos.value(i) / 90.0);
    e.mFilaEncabezado = fila;
}

// The processing banner as the module's export shows it, its cancel button read where it draws.
class AvanceCartel : public AvanceExportacion {
public:
    void Inicio() override { gDisplay().CartelInicio(kExportando, true); }
    bool Punto(int, int total, int fila, double, bool dibuja) override {
        if (dibuja && !cancelado_)
            gDisplay().CartelMostrar(cancelado_, kExportando, QStringLiteral("Espere Por Favor"),
                                     QString::number(fila) + QStringLiteral(" de ") + QString::number(total));
        return cancelado_;
    }
    void Fin(bool) override { gDisplay().CartelCerrar(); }

private:
    bool cancelado_ = false;
};

// The progress drawn on a picture box: no cancel on this path.
class AvanceCuadro : public AvanceExportacion {
public:
    AvanceCuadro(QLabel* cuadro, const QString& titulo) : cuadro_(cuadro), titulo_(titulo) {}
    bool Punto(int posicion, int total, int, double porcentaje, bool dibuja) override {
        if (dibuja)
            DibujaProgreso(cuadro_, porcentaje, 255,
                           titulo_ + QStringLiteral(" Leidos: ") + QString::number(posicion) + QStringLiteral(" DE ") +
                               QString::number(total) + QStringLiteral(" Avance: "));
        return false;
    }

private:
    QLabel* cuadro_;
    QString titulo_;
};

// A date or time cell of the query export, by the rules of its field. VB's text of a date-time
// shows the time only when it is not midnight.
void EscribeFecha(hoja::LibroHoja& l, int fila, int col, const QDate& dia, const QTime& hora, bool conHora,
                  const QString& campo, bool ignorarCaso) {
    const bool fechaSiempre =
        campo.compare(QLatin1String("FhUltimoCosto"), ignorarCaso ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    if (!fechaSiempre && conHora) {
        l.Hora(fila, col, hora);
        l.FormatoColumna(col, QStringLiteral("hh:mm:ss"));
    } else {
        l.Fecha(fila, col, dia);
        l.FormatoColumna(col, QStringLiteral("dd/mm/yyyy"));
    }
    l.AjustaColumnas();
}

// The same for a value that may be a date, typed or as text: true when written.
bool EscribeFecha(hoja::LibroHoja& l, int fila, int col, const QVariant& v, const QString& campo, bool ignorarCaso) {
    // The day and the time read once: each reading of a local date-time asks the time zone again.
    QDate dia;
    QTime hora(0, 0);
    bool conHora = false;
    if (v.metaType().id() == QMetaType::QDateTime) {
        const QDateTime momento = v.toDateTime();
        if (!momento.isValid()) return false;
        dia = momento.date();
        hora = momento.time();
        conHora = hora != QTime(0, 0);
    } else if (v.metaType().id() == QMetaType::QDate) {
        dia = v.toDate();
        if (!dia.isValid()) return false;
    } else if (v.metaType().id() == QMetaType::QString) {
        const QString texto = v.toString().trimmed();
        if (texto.isEmpty() || !vb::IsDate(texto)) return false;
        const QDateTime momento = vb::CDate(texto);
        if (!momento.isValid()) return false;
        dia = momento.date();
        hora = momento.time();
        conHora = hora != QTime(0, 0) || texto.contains(QLatin1Char(':'));
    } else {
        return false;
    }
    EscribeFecha(l, fila, col, dia, hora, conHora, campo, ignorarCaso);
    return true;
}

bool EsNumero(const QVariant& v) {
    const int t = v.metaType().id();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong ||
           t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Short ||
           v.metaType() == QMetaType::fromType<Currency>();
}

// Whether a number's text reads as an amount that is not zero, told from the number where that is
// plain: a whole number that is not 0, a finite real of at least 0.0001 (the smallest amount,
// which its text keeps). Anything else is told by its text.
bool NoEsCeroComoMonto(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::LongLong: return v.toLongLong() != 0;
        case QMetaType::UInt:
        case QMetaType::ULongLong: return v.toULongLong() != 0;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            if (d == 0) return false;
            if (std::isfinite(d) && std::abs(d) >= 1e-4) return true;
            break;
        }
        default: break;
    }
    return Utilidades::ValorMoneda(vb::CStr(v)) != Currency();
}

double NumeroDe(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().ToDouble();
    return v.toDouble();
}

}  // namespace

EstadoExcel& Estado() {
    static EstadoExcel e;
    return e;
}

QString ArchivoParaMostrar() {
    const QString carpeta = hoja::LibroHoja::CarpetaDeLibros();
    if (carpeta.isEmpty()) return QString();
    // A new name made 0600, no file under it before: the workbook takes its place and its rights.
    QTemporaryFile f(carpeta + QStringLiteral("/Exportacion-XXXXXX.xlsx"));
    f.setAutoRemove(false);
    if (!f.open()) return QString();
    const QString nombre = f.fileName();
    f.close();
    return nombre;
}

void AbreExcel(int& Hojas) { AbreLibro(Estado(), Hojas); }

void FormateaEncabezadoExcel(int CantColumnas, const QStringList& Titulos, const QVector<long>& Anchos) {
    Encabezado(Estado(), CantColumnas, Titulos, Anchos, false, false);
}

QString LetraColumnaExcel(int Indice) {
    if (Indice < 0 || Indice > 51) return QString();
    const QString base(QChar(u'A' + Indice % 26));
    return Indice < 26 ? base : QStringLiteral("A") + base;
}

void ExportaConsultaExcel(const QString& sql, bool Preview, const QString& ElTitulo, const QString& ElTitulo1,
                          const QString& ElNombre, QLabel* PicMsg, int cantHojas, const QString& CamposTotaliza) {
    Q_UNUSED(cantHojas);
    AvanceCartel cartel;
    AvanceCuadro cuadro(PicMsg, ElTitulo);
    AvanceExportacion& avance = PicMsg ? static_cast<AvanceExportacion&>(cuadro) : cartel;
    ExportaConsulta(Estado(), sql, Preview, ElTitulo, ElTitulo1, ElNombre, CamposTotaliza, ReglasExportacion{}, avance);
}

void ExportaConsulta(EstadoExcel& e, const QString& sql, bool Preview, const QString& ElTitulo, const QString& ElTitulo1,
                     const QString& ElNombre, const QString& CamposTotaliza, const ReglasExportacion& reglas,
                     AvanceExportacion& avance) {
    const Qt::CaseSensitivity caso = reglas.ignorarCaso ? Qt::CaseInsensitive : Qt::CaseSensitive;
    e.mTitulo1 = ElTitulo;
    e.mTitulo2 = ElTitulo1;
    QString sentencia = sql;
    Recordset rs;
    gDB().AbrirRecordset(sentencia, rs, nullptr, 0, 1, -1, true);
    // An empty result makes no workbook and leaves every file as it was.
    if (rs.State() != Recordset::adStateOpen || rs.RecordCount() <= 0) {
        gDB().CierraRecordset(rs);
        return;
    }
    const QVector<grilla::CampoConsulta> campos = grilla::CamposDe(rs, grilla::TablaDeSentencia(sentencia));
    // The file named is written again only on the saving end; the others leave it deleted.
    const QString nombre = ElNombre;
    if (!nombre.isEmpty() && Preview) {
        QString limpio = nombre;
        QFile::remove(limpio.remove(QLatin1Char('"')));
    }
    e.mFilaEncabezado = 1;
    // The key "ID" has no caption, so it leaves the data too: the captions stand over their data.
    QVector<int> exportados;
    QStringList titulos{QString()};
    QVector<long> anchos{0};
    for (int i = 0; i < campos.size(); ++i) {
        if (campos[i].nombre.compare(QLatin1String("ID"), caso) == 0) continue;
        exportados.append(i);
        titulos << campos[i].nombre;
        anchos << std::max<long>(campos[i].largo, 500);
    }
    gDestino = !Preview && !nombre.isEmpty() ? QString(nombre).remove(QLatin1Char('"')) : QString();
    int hojas = 0;
    AbreLibro(e, hojas);
    gDestino.clear();
    Encabezado(e, static_cast<int>(exportados.size()) + 1, titulos, anchos, reglas.todosLosAnchos, reglas.fechaLocal);
    avance.Inicio();
    const int total = rs.RecordCount();
    int k = static_cast<int>(e.mFilaEncabezado);
    const int primeraFila = k + 1;
    int ultimoPorcentaje = -1;
    bool cancelado = false;
    hoja::LibroHoja* l = e.mExcelApp.get();
    for (rs.MoveFirst(); !rs.Eof() && !cancelado; rs.MoveNext()) {
        const int posicion = rs.AbsolutePosition();
        const double porcentaje = posicion * 100.0 / total;
        const int fila = k + 1;
        const bool gris = fila % 2 == 1;
        for (int c = 0; c < exportados.size(); ++c) {
            // Progress is drawn, and events served, when the whole percentage changes; a cancel
            // is read before every cell.
            const bool dibuja = static_cast<int>(porcentaje) != ultimoPorcentaje;
            ultimoPorcentaje = static_cast<int>(porcentaje);
            if (avance.Punto(posicion, total, k, porcentaje, dibuja)) {
                cancelado = true;
                break;
            }
            if (!l) continue;
            const grilla::CampoConsulta& campo = campos[exportados[c]];
            const int col = c + 1;
            if (gris) l->Relleno(fila, col, 15);
            // A date the rows keep as its day and time is written from them; a date-time read
            // as a value would ask the time zone.
            ValorCrudo crudo = rs.Crudo(exportados[c]);
            if (crudo.clase == ValorCrudo::Fecha) {
                EscribeFecha(*l, fila, col, crudo.dia, crudo.hora, crudo.hora != QTime(0, 0), campo.nombre, reglas.ignorarCaso);
                continue;
            }
            const QVariant v = crudo.clase == ValorCrudo::Texto ? QVariant(std::move(crudo.texto)) : rs.Campo(exportados[c]);
            if (v.isNull()) {
                if (grilla::EsDecimal(campo.tipo)) l->FormatoNumero(fila, col, QStringLiteral("#,##0.00"));
                else if (campo.tipo != 3) l->FormatoNumero(fila, col, QStringLiteral("@"));
                continue;
            }
            // A date, typed or as text, is never read as an amount ("05/03/2024" is not 5).
            const bool esFecha = v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime ||
                                 (v.metaType().id() == QMetaType::QString && vb::IsDate(v.toString().trimmed()));
            // A number is told from zero as a number; only a zero (or a text) is made into text.
            const bool numero = !esFecha && EsNumero(v);
            if (numero && NoEsCeroComoMonto(v)) {
                if (grilla::EsDecimal(campo.tipo)) l->FormatoNumero(fila, col, QStringLiteral("#,##0.00"));
                l->Numero(fila, col, NumeroDe(v));
                continue;
            }
            const QString texto = esFecha ? QString() : vb::CStr(v);
            if (!esFecha && !numero && Utilidades::ValorMoneda(texto) != Currency()) {
                l->FormatoNumero(fila, col, QStringLiteral("@"));
                l->Texto(fila, col, texto);
            } else if (!EscribeFecha(*l, fila, col, v, campo.nombre, reglas.ignorarCaso)) {
                l->Texto(fila, col, texto.trimmed());
            }
        }
        if (!cancelado) ++k;
    }
    if (!cancelado && l && !CamposTotaliza.isEmpty()) {
        for (const QString& nombreTotal : CamposTotaliza.split(QLatin1Char(','))) {
            for (int c = 0; c < exportados.size(); ++c) {
                if (campos[exportados[c]].nombre.compare(nombreTotal, caso) != 0) continue;
                const QString letra = LetraColumnaExcel(c);
                if (letra.isEmpty()) continue;
                l->Negrita(k + 1, c + 1);
                l->Formula(k + 1, c + 1, QStringLiteral("=SUM(%1%2:%1%3)").arg(letra).arg(primeraFila).arg(k));
            }
        }
    }
    gDB().CierraRecordset(rs);
    avance.Fin(cancelado);
    // A stopped export ends as a finished one: what was read is previewed, saved or shown.
    Termina(e, Preview || nombre.isEmpty());
}

void ExportaGrillaExcel(QTreeWidget* Lista, bool Preview, bool SoloMarcados, int ColFecha1, int ColFecha2,
                        int ColFecha3) {
    if (!Lista) return;
    EstadoExcel& e = Estado();
    e.mTitulo1.clear();
    e.mTitulo2.clear();
    QHeaderView* h = Lista->header();
    const int columnas = Lista->columnCount();
    QVector<int> ancho(columnas), posicion(columnas);
    int v = 0;
    for (int k = 0; k < columnas; ++k) {
        ancho[k] = h->isSectionHidden(k) ? 0 : controles::Twips(h->sectionSize(k));
        posicion[k] = h->visualIndex(k) + 1;
        if (ancho[k] > 50) ++v;
    }
    QStringList titulos;
    QVector<long> anchos(v + 2, 0);
    for (int i = 0; i < v + 2; ++i) titulos << QString();
    for (int k = 0; k < columnas; ++k) {
        if (ancho[k] <= 50 || posicion[k] > v + 1) continue;
        titulos[posicion[k]] = Lista->headerItem()->text(k);
        anchos[posicion[k]] = ancho[k];
    }
    gDestino.clear();
    int hojas = 0;
    AbreExcel(hojas);
    FormateaEncabezadoExcel(v + 2, titulos, anchos);
    hoja::LibroHoja* l = e.mExcelApp.get();
    for (int c : {ColFecha1, ColFecha2, ColFecha3})
        if (c >= 0 && l) {
            l->FormatoColumna(c, QStringLiteral("dd/mm/yyyy"));
            l->AjustaColumnas();
        }
    gDisplay().CartelInicio(kExportando, false);
    const int items = Lista->topLevelItemCount();
    int m = 1;
    int ultimoPorcentaje = -1;
    for (int i = 0; i < items; ++i) {
        QTreeWidgetItem* it = Lista->topLevelItem(i);
        if (SoloMarcados && it->checkState(0) != Qt::Checked) continue;
        ++m;
        const int fila = m + 1;
        const int porcentaje = static_cast<int>((i + 1) * 100.0 / items);
        if (porcentaje != ultimoPorcentaje) {
            ultimoPorcentaje = porcentaje;
            bool ignorado = false;
            gDisplay().CartelMostrar(ignorado, kExportando, QStringLiteral("Espere Por Favor"),
                                     columnas > 1 ? it->text(1).trimmed() : QString());
        }
        for (int k = 0; k < columnas && l; ++k) {
            if (ancho[k] <= 50) continue;
            const int col = posicion[k];
            const QString t = it->text(k);
            if (k == 0) {
                l->Texto(fila, col, t.trimmed());
                continue;
            }
            const Currency monto = Utilidades::ValorMoneda(t);
            const int barra = t.indexOf(QLatin1Char('/'));
            // A date is never read as an amount ("05/03/2024" is not 5, "2024-03-05" not 2024).
            const bool fecha = vb::IsDate(t.trimmed()) && vb::CDate(t.trimmed()).isValid();
            if (fecha && barra >= 2) {
                l->Fecha(fila, col, vb::CDate(t.trimmed()).date());
                l->FormatoColumna(col, QStringLiteral("dd/mm/yyyy"));
                l->AjustaColumnas();
            } else if (!fecha && monto > Currency()) {
                l->FormatoNumero(fila, col, QStringLiteral("#,##0.00"));
                l->Numero(fila, col, monto.ToDouble());
            } else {
                l->Texto(fila, col, t.trimmed());
            }
        }
    }
    gDisplay().CartelCerrar();
    if (l && Preview) l->Apaisado();
    Termina(e, true);
}

}  // namespace exportar
