/*
 * Turns a table name or a complete select into the statement of a lookup, shows it in a list or
 * tree window and keeps the user's choice in the object's members. ConsultaSearch has
 * ArmaSentencia build the text, fills the window, runs it modally and copies the results out
 * before the window is destroyed. Checks, CampoDevuelto and the list of returned fields serve one
 * search: the caller sets them beforehand and they are cleared at its end. Opciones reuses the
 * list window for plain texts without SQL, and the last functions build actions that answer the
 * window from a script.
 */
#include "lookup/Lib_ClsCons3.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cmath>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "access/dialecto/Lexico.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/CatalogoConsultas.h"
#include "routines/ModRutinasVarias.h"

namespace {

bool Contiene(const QString& t, const char* palabra) { return t.contains(QLatin1String(palabra), Qt::CaseInsensitive); }

// Takes characters 0 and 255 out of a catalogue field, then the outer spaces, so that padding does
// not keep a table name from matching or make an empty field look filled.
QString Limpia(const QString& t) { return Utilidades::QuitaCaracteres(t, QString(QChar(0)) + QChar(255)).trimmed(); }

// True when the text holds a ";" outside its literals and names: a second statement.
bool TieneOtraSentencia(const QString& texto) {
    // A ";" at the very end counts as well, even with nothing after it.
    for (const Token& t : Tokeniza(texto))
        if (t.tipo == TipoToken::PuntoYComa) return true;
    return false;
}

const QString kTituloAviso = QStringLiteral("Aviso al operador");

}  // namespace

// Reads the stock and search settings once, when the object is built; a later change in the
// configuration does not reach it by itself.
Lib_ClsCons3::Lib_ClsCons3() {
    MuestraStock = Cfg(QStringLiteral("MostrarStockenConsultas"));
    // Pointers to the four members let one loop pair them with the keys Stk_Nivel1 to Stk_Nivel4.
    // A missing setting becomes the number 0 and not an empty text.
    QVariant* niveles[] = {&StkNivel1, &StkNivel2, &StkNivel3, &StkNivel4};
    for (int i = 0; i < 4; ++i) {
        const QString t = Cfg(QStringLiteral("Stk_Nivel") + QString::number(i + 1));
        *niveles[i] = t.isEmpty() ? QVariant(0) : QVariant(t);
    }
    usaLike_ = EsSI(Cfg(QStringLiteral("UsaConsultaLike")));
}

void Lib_ClsCons3::ConsultaSearch(QString sql, QStringList* Devueltos, const QString& Clave, const QString& CampoBusqueda,
                                  const QString& Where, const QString& SentenciaOpcional, bool TreeView,
                                  const QString& ValoresDefault) {
    // Local copies give the other overload something to rewrite; the search field and condition it
    // settles on are dropped here.
    QString campo = CampoBusqueda, donde = Where;
    ConsultaSearch(std::move(sql), Devueltos, Clave, campo, donde, SentenciaOpcional, TreeView, ValoresDefault);
}

// Returns false when the lookup was refused and the user has been told. True with an empty Texto
// means the table could not be opened, which ConsultaSearch treats as a lookup without results.
// CampoBusqueda and Where are rewritten along the way, so the caller sees the values finally used.
bool Lib_ClsCons3::ArmaSentencia(const QString& sql, QString& CampoBusqueda, QString& Where,
                                 const QString& SentenciaOpcional, QString& Texto) {
    // A condition written with its own WHERE loses it here, so wrapping it stays valid SQL.
    {
        // The sixth character decides whether WHERE is a whole word: "WHERE a = 1" becomes "a =
        // 1", while a column called WHERE_X keeps its name.
        const QString t = Where.trimmed();
        if (t.startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive) && (t.size() == 5 || (!t[5].isLetterOrNumber() && t[5] != u'_')))
            Where = t.mid(5).trimmed();
    }
    // The parentheses hold an OR together if more conditions are joined later: "a = 1 OR b = 2"
    // becomes " (a = 1 OR b = 2) ".
    if (Where.trimmed().size() > 1 && !Where.startsWith(QLatin1Char('('))) Where = QStringLiteral(" (") + Where + QStringLiteral(") ");

    // Rounded to the nearest whole number, with halves going to the even one under the default
    // rounding mode: "250" gives 250, "2.5" gives 2, and "0.5" or an empty setting gives 1000.
    const double tope = vb::Val(Cfg(QStringLiteral("TopConsArt")));
    // A limit that is not a positive number would make the statement fail: the default serves.
    const long n = std::nearbyint(tope) >= 1 ? static_cast<long>(std::nearbyint(tope)) : 1000;
    const QString cabeza = QStringLiteral("SELECT TOP ") + QString::number(n) + QLatin1Char(' ');

    // The word SELECT anywhere in the text, in either case, marks a complete statement; anything
    // else is taken as a table name.
    const bool completa = Contiene(sql, "SELECT");
    if (!completa && gUsarMascarasConsultas) {
        const QString ruta = rutas::BuscaSinMayusculas(gRutaMascaraConsultas);
        if (!QFileInfo(ruta).isFile()) {
            Texto = sql;
            return true;
        }
        // The first entry for the table decides. With no entry for it, the loop ends and control
        // goes on to the generic builder below.
        for (const RegConsulta& e : LeeCatalogoConsultas(ruta)) {
            if (!IgualTexto(Limpia(e.TablaConsulta), sql.trimmed())) continue;
            QString tabla = Limpia(e.TablaConsulta);
            // Columns are separated by "|" in the catalogue: "|Codigo|Nombre|" becomes
            // ",Codigo,Nombre," and, with one comma off each end, "Codigo,Nombre".
            QString columnas = Limpia(e.CamposConsulta).replace(QLatin1Char('|'), QLatin1Char(',')).trimmed();
            if (columnas.startsWith(QLatin1Char(','))) columnas.remove(0, 1);
            if (columnas.endsWith(QLatin1Char(','))) columnas.chop(1);
            if (columnas.trimmed().isEmpty()) columnas = QStringLiteral("*");
            QString condicion = Limpia(e.CamposAux);
            // A catalogue comes from outside the program: it may shape a lookup, never add a statement.
            if (TieneOtraSentencia(tabla) || TieneOtraSentencia(columnas) || TieneOtraSentencia(condicion)) {
                dlg::MsgBox(QStringLiteral("La consulta configurada para ") + tabla +
                                QStringLiteral(" contiene más de una sentencia y no se ejecuta."),
                            dlg::vbCritical, kTituloAviso);
                return false;
            }
            // Without a search field from the caller, the first column serves, "Codigo" in
            // "Codigo,Nombre". That takes at least two columns, so a single one or "*" is refused
            // with a message.
            if (CampoBusqueda.isEmpty()) {
                if (!columnas.contains(QLatin1Char(','))) {
                    dlg::MsgBox(QStringLiteral("Debe configurar la consulta para esta tabla"), dlg::vbInformation, kTituloAviso);
                    return false;
                }
                CampoBusqueda = columnas.left(columnas.indexOf(QLatin1Char(',')));
            }
            // The entry's own condition comes first; the caller's Where is used only when the
            // entry has none, and the two are never joined.
            if (condicion.isEmpty() && !Where.trimmed().isEmpty()) condicion = Where;
            // These defaults leave out withdrawn accounts and suspended articles, and apply only
            // when neither the entry nor the caller gave a condition.
            if (IgualTexto(tabla, QStringLiteral("VT_PROVEEDORES")) || IgualTexto(tabla, QStringLiteral("VT_CLIENTES"))) {
                if (condicion.trimmed().isEmpty()) condicion = QStringLiteral("Dada_De_Baja = 0");
            } else if (IgualTexto(tabla, QStringLiteral("V_MA_ARTICULOS"))) {
                // Renamed only after the entry was found, since the catalogue lists the table
                // under its V_ name.
                tabla = QStringLiteral("VT_MA_ARTICULOS");
                if (condicion.trimmed().isEmpty()) condicion = QStringLiteral("SUSPENDIDO = 0");
            }
            const QString donde = condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ");
            if (!CampoBusqueda.isEmpty())
                Texto = cabeza + columnas + QStringLiteral(" FROM ") + tabla + QStringLiteral("  with(nolock) ") + donde +
                        condicion + QStringLiteral(" ORDER BY ") + CampoBusqueda;
            else
                Texto = cabeza + columnas + QStringLiteral(" FROM ") + tabla + QStringLiteral(" with(nolock) ") + donde + condicion;
            return true;
        }
    } else if (completa) {
        Texto = sql;
        // Every occurrence changes, so column qualifiers such as V_MA_ARTICULOS.COSTO still agree
        // with the FROM. Text already reading VT_MA_ARTICULOS does not contain the searched name
        // and stays the same.
        if (Contiene(Texto, "V_MA_ARTICULOS") && !Contiene(Texto, "Stk_Stock_UDKG"))
            Texto.replace(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("VT_MA_ARTICULOS"), Qt::CaseInsensitive);
        if (!Where.trimmed().isEmpty()) {
            if (!Contiene(Where, "WHERE")) Where = QStringLiteral(" WHERE ") + Where;
            Texto += Where;
        }
        return true;
    }

    // The generic builder: a table with no catalogue entry.
    if (!SentenciaOpcional.isEmpty()) {
        Texto = SentenciaOpcional;
        return true;
    }
    QString columnas;
    struct Fija { const char* tabla; const char* columnas; const char* busqueda; };
    // Each column list ends in a comma, like the one the probe below builds, because the final
    // step removes one character from either.
    static const Fija fijas[] = {{"V_TA_Unidad", "Descripcion,IdUnidad,", "IdUnidad"},
                                 {"V_TA_DEPOSITO", "Descripcion,Unidad,IdDeposito,", "IdDeposito"},
                                 {"V_TA_STATUS", "Descripcion,Tipo,CodigoEstado,", "CodigoEstado"}};
    bool fija = false;
    for (const Fija& f : fijas)
        if (IgualTexto(sql, QLatin1String(f.tabla))) {
            columnas = QLatin1String(f.columnas);
            CampoBusqueda = QLatin1String(f.busqueda);
            fija = true;
        }
    if (!fija) {
        // For these two tables the ID and timestamp columns are listed and may become the search
        // field; for others they are skipped.
        const bool conId = IgualTexto(sql, QStringLiteral("v_mv_mutuales")) || IgualTexto(sql, QStringLiteral("V_MV_TROPA_STOCK"));
        Recordset rs;
        // One row is enough, since only the column names are wanted.
        QString sonda = QStringLiteral("select top 1 * from ") + sql;
        gDB().AbrirRecordset(sonda, rs, nullptr, 0, 1, -1, true);
        if (rs.State() == Recordset::adStateOpen) {
            // Each column goes in front of the earlier ones, so the list ends up reversed. The
            // first column kept is the search field until a description, name or detail column
            // replaces it. With ID, IdRubro and Descripcion, ID is skipped and the list becomes
            // "Descripcion,IdRubro,", searched by Descripcion.
            for (const QString& nombre : rs.Campos()) {
                const QString u = nombre.toUpper();
                if (u == u"ID" || u == u"FECHAHORA_MODIFICACION" || u == u"FECHAHORA_GRABACION") {
                    if (!conId) continue;
                    columnas = nombre + QLatin1Char(',') + columnas;
                    CampoBusqueda = nombre;
                } else if (u == u"DESCRIPCION" || u == u"NOMBRE" || u == u"DETALLE") {
                    columnas = nombre + QLatin1Char(',') + columnas;
                    CampoBusqueda = nombre;
                } else if (columnas.trimmed().isEmpty()) {
                    columnas = nombre + QLatin1Char(',');
                    CampoBusqueda = nombre;
                } else {
                    columnas = nombre + QLatin1Char(',') + columnas;
                }
            }
        }
        // Taken before CierraRecordset, so that it tells how the probe went and not how the
        // recordset stands after closing.
        const bool abierta = rs.State() == Recordset::adStateOpen;
        gDB().CierraRecordset(rs);
        // The data layer has reported the failing table; the lookup shows nothing more.
        if (!abierta) {
            Texto.clear();
            return true;
        }
    }
    if (columnas.trimmed().isEmpty()) columnas = QStringLiteral(" * ");
    else columnas.chop(1);
    const QString condicion = QLatin1Char(' ') + Where;
    // WHERE and ORDER BY appear only when they have something to introduce. Spacing aside,
    // V_TA_Unidad with no condition and the default limit gives "SELECT TOP 1000
    // Descripcion,IdUnidad FROM V_TA_Unidad ORDER BY IdUnidad".
    Texto = cabeza + columnas + QStringLiteral(" FROM ") + sql + (condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ")) +
            condicion + (CampoBusqueda.trimmed().isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + CampoBusqueda);
    return true;
}

void Lib_ClsCons3::ConsultaSearch(QString sql, QStringList* Devueltos, const QString& Clave, QString& CampoBusqueda,
                                  QString& Where, const QString& SentenciaOpcional, bool TreeView,
                                  const QString& ValoresDefault) {
    SentenciaRecibida = sql;
    QString texto;
    if (!ArmaSentencia(sql, CampoBusqueda, Where, SentenciaOpcional, texto)) return;
    SentenciaEjecutada = texto;
    // No window opens, yet the object is left as after a search with nothing chosen, and the
    // one-search settings are cleared just the same.
    if (texto.isEmpty()) {
        ValorDevuelto = QString();
        Valores.clear();
        SinValores = true;
        Checks = false;
        CampoDevuelto.clear();
        if (Devueltos) Devueltos->clear();
        return;
    }

    if (TreeView) {
        Lib_FrmCons3Tree ventana;
        ventana.sql = texto;
        ventana.CampoDevuelto = CampoDevuelto;
        ventana.CheckBoxes = Checks;
        Valores.clear();
        // Form_Load runs after the window's members are set, as it is the last step before the
        // window is shown.
        ventana.Form_Load();
        dlg::MostrarModal(ventana);
        ValorDevuelto = ventana.ValorDevuelto;
        Valores = ventana.Valores;
        SinValores = ventana.SinValores;
        Checks = false;
    } else {
        Lib_FrmCons3 ventana;
        ventana.StkNivel1 = StkNivel1;
        ventana.StkNivel2 = StkNivel2;
        ventana.StkNivel3 = StkNivel3;
        ventana.StkNivel4 = StkNivel4;
        ventana.MuestraStock = MuestraStock;
        ventana.CfgUsaConsultaLIKE = usaLike_;
        // True only when the statement brings no order of its own.
        ventana.OrdenarPorLwv = !Contiene(texto, "ORDER BY");
        ventana.FiltroInicial = Clave;
        ventana.CampoBusqueda = CampoBusqueda;
        // Filled from the open connection the first time it is found empty, then kept for later
        // searches.
        if (gConnString.isEmpty()) gConnString = gDB().gConnString;
        ventana.sql = texto;
        ventana.gConnString = gConnString;
        ventana.CampoDevuelto = CampoDevuelto;
        ventana.CheckBoxes = Checks;
        ventana.UsaCantidades = UsaCantidades;
        ventana.ValoresDefault = ValoresDefault;
        Valores.clear();
        Cantidades.clear();
        // The window gets the caller's own list and not a copy, so the list must outlive the modal
        // run; it is cleared only at the end of this method.
        ventana.CmpsDevueltos = Devueltos;
        ventana.Form_Load();
        // Rows exist only after Form_Load, so ticks are taken off here, before the user sees the
        // list.
        if (Checks)
            for (int f = 0; f < ventana.Modelo()->Total(); ++f) ventana.Modelo()->FijaTick(f, false);
        dlg::MostrarModal(ventana);
        Checks = false;
        // All results are copied before Form_Unload, so nothing done there can affect them.
        Valores = ventana.Valores;
        SinValores = ventana.SinValores;
        Cantidades = ventana.Cantidades;
        ValorDevuelto = ventana.ValorDevuelto;
        ventana.CampoDevuelto.clear();
        ventana.Form_Unload();
    }
    CampoDevuelto.clear();
    if (Devueltos) Devueltos->clear();
}

// ---- option lists ----------------------------------------------------------------------------

QString Lib_ClsCons3::Opciones(const QString& Titulo, const QStringList& filas, bool checks, bool ticksAlFrente) {
    // Runs the lookup window with no statement and no connection; after loading, its model is
    // given a single column headed by the title and one row per text. The chosen text is returned,
    // but with checks the answer is in Valores and SinValores and the returned string is empty.
    Lib_FrmCons3 ventana;
    ventana.setWindowTitle(Titulo);
    ventana.sql.clear();
    ventana.gConnString.clear();
    ventana.CampoDevuelto = Titulo;
    ventana.CheckBoxes = checks;
    ventana.OrdenarPorLwv = true;
    ventana.Form_Load();
    ventana.CmdNueva->hide();
    ventana.Modelo()->FijaChecks(checks);
    ventana.Modelo()->UnaColumna(Titulo);
    ventana.Caja(0);
    int w = static_cast<int>(Titulo.size());
    for (const QString& f : filas) {
        ModeloConsulta::Fila fila;
        if (ticksAlFrente) {
            // The first character is a flag and is cut off whatever it is: "1Rojo" shows "Rojo"
            // ticked, "0Rojo" shows it unticked, and an empty text gives a blank unticked row.
            fila.textos << f.mid(1);
            fila.tick = vb::Val(f.left(1)) == 1 && !f.isEmpty() && f[0].isDigit();
        } else {
            fila.textos << f;
        }
        ventana.Modelo()->AgregaFila(fila);
        w = qMax(w, static_cast<int>(f.size()));
    }
    // 120 twips a character of the longest text, or the screen's width when that is not less.
    const int pantalla = controles::PantallaTwips().width();
    // A longest text of 20 characters asks for 2400 twips. The title counts among the texts, and
    // so does the tick flag in front of an option.
    const int ancho = controles::Pixeles(w * 120 < pantalla ? w * 120.0 : pantalla);
    ventana.resize(ancho, ventana.height());
    ventana.ListView1->setColumnWidth(0, qMax(40, ancho - 30));
    ventana.CalcularAncho();
    // Set again so that the width worked out here stands, whatever CalcularAncho did to it.
    ventana.resize(ancho, ventana.height());
    dlg::MostrarModal(ventana);
    if (checks) {
        Valores = ventana.Valores;
        SinValores = ventana.SinValores;
        return QString();
    }
    return Utilidades::ValorCampoTexto(ventana.ValorDevuelto);
}

QString Lib_ClsCons3::MenuOpciones(const QString& Titulo, const QStringList& Opc) {
    // A single option lists nothing.
    return Opciones(Titulo, Opc.size() > 1 ? Opc : QStringList(), false, false);
}

// Options carry their tick in front, as in "1Lunes" and "0Martes". The marked ones are read from
// Valores and SinValores, not from the returned string.
QString Lib_ClsCons3::CheckOpciones(const QString& Titulo, const QStringList& Opc) {
    return Opciones(Titulo, Opc.size() > 1 ? Opc : QStringList(), true, true);
}

QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo) {
    QString ruta = QueArchivo;
    if (!ExisteArchivoSinComillas(ruta)) {
        dlg::MsgBox(QStringLiteral("No existe el archivo ") + QueArchivo + QStringLiteral(" que desea consultar consulta "),
                    dlg::vbOKOnly, identidad::NombreProyecto());
        return QString();
    }
    // Quotes around or inside the path are removed before opening it, as the file system would
    // take them as part of the name.
    QFile f(QString(QueArchivo).remove(QLatin1Char('"')));
    QStringList lineas;
    if (f.open(QIODevice::ReadOnly)) {
        QString todo = DeCp1252(f.readAll());
        // Line ends are made uniform and one final break is dropped, so "A\r\nB\r\n" gives two
        // rows and no blank third. A file that cannot be opened, or an empty one, shows an empty
        // list.
        todo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (todo.endsWith(QLatin1Char('\n'))) todo.chop(1);
        if (!todo.isEmpty()) lineas = todo.split(QLatin1Char('\n'));
    }
    return Opciones(Titulo, lineas, false, false);
}

// ---- scripted answers ------------------------------------------------------------------------

namespace {
// Accepts the row (from 0) as a click on "&Aceptar" would; a row the list does not have closes
// the window.
int AceptaFila(QDialog& d, int fila) {
    auto* v = qobject_cast<Lib_FrmCons3*>(&d);
    // The type is tested first, so a window of another class is closed before its model is
    // touched. A row of -1, the "not found" of EligeFilaDonde, ends here too.
    if (!v || fila < 0 || fila >= v->Modelo()->Total()) {
        d.reject();
        return static_cast<int>(QDialog::Rejected);
    }
    // The row is brought into the shown part and made current before the click, because the click
    // accepts whatever row is current.
    v->Modelo()->MuestraHasta(fila);
    v->ListView1->setCurrentIndex(v->Modelo()->index(fila, 0));
    v->CmdAceptar->click();
    return d.result();
}
}  // namespace

dlg::Guion::AccionModal Lib_ClsCons3::EligeFila(int fila) {
    // The row is captured by value, since the action runs later, when the window is shown.
    return [fila](QDialog& d) { return AceptaFila(d, fila); };
}

// Picks the first row whose cell equals the value, leaving outer spaces aside, and closes the
// window when no row or column matches.
dlg::Guion::AccionModal Lib_ClsCons3::EligeFilaDonde(const QString& columna, const QString& valor) {
    return [columna, valor](QDialog& d) {
        auto* v = qobject_cast<Lib_FrmCons3*>(&d);
        // Columns count from 1 here and 0 means not found, hence the c - 1 when reading the cell.
        // A window of another class also gives 0, which stops the loop before v is used.
        const int c = v ? v->IndiceColumna(columna) : 0;
        int fila = -1;
        for (int r = 0; c > 0 && fila < 0 && r < v->Modelo()->Total(); ++r)
            if (IgualTexto(v->Modelo()->Texto(r, c - 1).trimmed(), valor.trimmed())) fila = r;
        return AceptaFila(d, fila);
    };
}
