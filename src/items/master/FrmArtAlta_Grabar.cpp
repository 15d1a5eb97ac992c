// The saves of the item window: an existing article onto its row, a new one under the next
// code of the automatic series, and the allocation of that code.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "items/info/Rt_ImgThumbs.h"
#include "items/master/CodigosMaestros.h"
#include "items/master/FrmArtAlta.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "access/ModValores.h"
#include "routines/ModArticulos.h"
#include "routines/ModSentenciasSQL.h"
#include "sesion/Auditoria.h"
#include "sync/ModGruposEmp.h"

namespace {

// Article codes are compared and stored in this 25 wide form. The series condition in kSerie and
// the range comparisons on IDARTICULO depend on it, so a bare trimmed code must pass through here
// before it goes into such a statement.
QString A25(const QString& t) { return Utilidades::AjustaLargo(t, 25); }
QString A4(const QString& t) { return Utilidades::AjustaLargo(t, 4); }
// The result is a column suffix: with the setting blank, "Precio" joined to it gives Precio1. A
// blank setting therefore never produces a column name without its class.
QString Clase(const QString& clave) {
    const QString c = Cfg(clave).trimmed();
    return c.isEmpty() ? QStringLiteral("1") : c;
}

// A statement of its own; the first error the database left is shown. False on an error.
bool EjecutaSola(const QString& sql) {
    // The error list is emptied first, because otherwise an error left by an earlier statement
    // would be taken for one of this statement. The callers here ignore the result: a failure
    // shows its message and the save goes on.
    gDB().gCnn().Errors.clear();
    gDB().EjecutaConsultaSQL(sql);
    if (gDB().gCnn().Errors.isEmpty()) return true;
    dlg::MsgBox(gDB().gCnn().Errors.first().Description);
    return false;
}

// Code of the article's scale bar code: the numeric code filled with zeros on the left.
QString CodigoBalanza(const QString& codigo, int largo) {
    // With a length of 6, "123" becomes "000123". A code with a letter in it, an empty one, or one
    // already 6 or longer comes back trimmed and otherwise unchanged, so nothing is ever cut.
    const QString t = codigo.trimmed();
    bool numero = !t.isEmpty();
    for (QChar c : t) numero = numero && c.isDigit();
    if (!numero || t.size() >= largo) return t;
    return QString(largo - t.size(), QLatin1Char('0')) + t;
}

// The article's row for the points of sale and the group database: its batches are recorded by
// the save's own statements, so a save that commits is replayed even when the desk stops right
// after it; they are sent once the save is done.
ReplicacionPreparada ReplicaArticulo(const QString& codigo25) {
    // The caller has to append the returned statements to the same script as the article row, and
    // hand the object to EnviaReplicacion only after that script has succeeded.
    QString tabla = QStringLiteral("V_MA_ARTICULOS");
    return PreparaReplicacion(tabla, 2, {gDB().SQLValue(codigo25), QString(), QString(), QString(), QString(), QString()},
                              QString());
}

// One number of the series as the general number format writes it (up to 15 digits).
QString Siguiente(const QString& maximo) {
    // The sum goes through a number, so blanks and leading zeros are lost: "0099" gives "100".
    // RellenaCeros puts the width back where the series is zero filled.
    return vb::CStr(Utilidades::ValorDoble(maximo.trimmed()) + 1.0);
}
// Zero filling against the greatest code when it is longer than the candidate.
QString RellenaCeros(const QString& candidato, const QString& maximo) {
    // For a maximum of "0099" the candidate "100" becomes "0100", which keeps text order and
    // number order alike. For "999" the candidate "1000" is already longer and is returned as it
    // came.
    const QString m = maximo.trimmed(), c = candidato.trimmed();
    if (m.size() <= c.size()) return candidato;
    return QString(m.size() - c.size(), QLatin1Char('0')) + c;
}

// This looks at the IdArticulo column alone; AlgunArticuloResponde asks the article lookup
// instead, and the allocation below uses both.
bool EnUso(const QString& candidato) {
    return gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), candidato.trimmed(), QStringLiteral("IdArticulo"));
}

// The logged user's right to change prices: only a stored right grants it, an unknown user or
// an empty column grants nothing.
bool UsuarioModificaPrecio() {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT V_MODIFICAPRECIO FROM TA_USUARIOS WHERE NOMBRE = ") + db.SQLValue(gUsuarioLogeado);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    bool puede = false;
    // With no row for the user, or with a query that did not open, the right stays refused. The
    // column may come as a number or as a word: a number grants on any value other than 0, other
    // text is left to ValorBooleano.
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        const QVariant v = rs.Campo(QStringLiteral("V_MODIFICAPRECIO"));
        bool numero = false;
        const double d = v.toString().trimmed().toDouble(&numero);
        puede = !v.isNull() && (numero ? d != 0 : ValorBooleano(v.toString().trimmed()));
    }
    db.CierraRecordset(rs);
    return puede;
}

// The code is taken by value, so whatever BuscaArticulo does to its argument stays out of the
// caller's candidate.
bool AlgunArticuloResponde(QString codigo) {
    Recordset rs;
    return BuscaArticulo(codigo, rs).encontrado;
}

// The automatic series consists of the codes whose first position is blank, which leaves out any
// code that fills the whole width. Codes with an "e" are left out too, among them numbers written
// in exponent form. The text starts with a blank because it is joined directly after WHERE or
// "and".
const QString kSerie = QStringLiteral(" SUBSTRING(IDARTICULO,1,1) = ' ' AND CHARINDEX('e',IDARTIculo,1) = 0");

}  // namespace

QString FrmArtAlta::ElCodigo(const QString& Tabla, QString& valor) { return codigos_maestros::ElCodigo(Tabla, valor); }

// Proposes one above the greatest code of the series, looks for a gap if that is taken, and then
// climbs until EnUso finds the candidate free. The code is returned 25 wide and shown trimmed in
// the IdArticulo box. An empty result means that no code could be given, and the user has already
// been told.
QString FrmArtAlta::ObtieneProximoCodigoArticulo() {
    Recordset rs;
    QString sql = QStringLiteral("SELECT MAX(IDARTICULO) AS MAXIMO FROM V_MA_ARTICULOS WHERE") + kSerie;
    gDB().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    // MAX returns one row even when no code matches, with a null in it, so the null is what marks
    // an empty series and starts it at "1". Otherwise a greatest code of "0041" proposes "0042".
    const QVariant maximo = rs.Eof() ? QVariant() : rs.Campo(QStringLiteral("Maximo"));
    rs.Close();
    QString candidato = maximo.isNull() ? QStringLiteral("1") : RellenaCeros(Siguiente(maximo.toString()), maximo.toString());
    if (EnUso(candidato)) {
        // The first gap of the series above 1; else one above the greatest code read as a number.
        QString libre = candidato;
        QString sqlSerie = QStringLiteral("SELECT IDARTICULO FROM V_MA_ARTICULOS where idarticulo > ") +
                           gDB().SQLValue(A25(QStringLiteral("1"))) +
                           QStringLiteral(" and (left(idarticulo,1) = ' ') ORDER BY IDARTICULO ASC");
        gDB().AbrirRecordset(sqlSerie, rs, nullptr, 0, 1, -1, true);
        QString anterior;
        // The walk keeps the preceding code in anterior. With 2, 3 and 5 stored, 2 only becomes
        // the starting point, 3 follows it, and 5 does not follow 3, so the loop stops with
        // anterior at 3. Codes that are not numbers are stepped over.
        for (; !rs.Eof(); rs.MoveNext()) {
            // Pending window events run here, user input included, so the window stays alive
            // during a long walk but its state may change between two rows.
            QCoreApplication::processEvents();
            const QString actual = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdArticulo")));
            if (!Utilidades::EsNumero(actual.trimmed())) {
                anterior = actual;
                continue;
            }
            if (Utilidades::ValorMoneda(anterior) + Currency::DesdeEntero(1) == Utilidades::ValorMoneda(actual)) {
                anterior = actual;
                continue;
            }
            Caja(QStringLiteral("IdArticulo"))->setText(Siguiente(anterior.isEmpty() ? QStringLiteral("0") : anterior));
            // Without a predecessor there is no gap to measure, so the first row does not end the
            // search; it is kept as the starting point instead.
            if (!anterior.isEmpty()) break;
            anterior = actual;
        }
        rs.Close();
        // This serves both ways out of the loop: after a gap anterior is the code just below it,
        // and after a full walk it is the last code read. One more is the free number in either
        // case, 4 for the codes 2, 3 and 5.
        if (!anterior.trimmed().isEmpty() && Utilidades::EsNumero(anterior.trimmed())) libre = Siguiente(anterior);
        // A number missing from the series may still be answered by some article in the lookup.
        // The gap is then given up in favour of one above the last code of the table.
        if (!libre.isEmpty() && AlgunArticuloResponde(libre)) {
            const QVariant ultimo = gDB().BuscaUltimoCodigo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO"), 8);
            libre = (Utilidades::ValorMoneda(ultimo.toString()) + Currency::DesdeEntero(1)).ToString();
        }
        candidato = libre;
    }
    candidato = A25(candidato);
    // Each round moves the candidate upwards: to one above the greatest series code beyond it, or,
    // with none beyond it, to one above the greatest article code.
    while (EnUso(candidato)) {
        QString sqlMayor = QStringLiteral("SELECT MAX(IDARTICULO) AS MAXIMO FROM V_MA_ARTICULOS WHERE IDARTICULO > ") +
                           gDB().SQLValue(candidato) + QStringLiteral(" and") + kSerie;
        gDB().AbrirRecordset(sqlMayor, rs, nullptr, 0, 1, -1, true);
        const QVariant mayor = rs.Eof() ? QVariant() : rs.Campo(QStringLiteral("Maximo"));
        rs.Close();
        if (mayor.isNull()) {
            // Nothing of the series above the candidate: one above the greatest article code.
            const QVariant ultimo = gDB().BuscaUltimoCodigo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO"), 8);
            Currency n = Utilidades::ValorMoneda(ultimo.toString());
            // The greatest code reported can be below the candidate; taking the larger of the two
            // keeps the search from going back to numbers already tried.
            if (n < Utilidades::ValorMoneda(candidato)) n = Utilidades::ValorMoneda(candidato);
            const QString siguiente = A25((n + Currency::DesdeEntero(1)).ToString());
            // If fitting the next number to 25 positions gives the same text again, another round
            // could not change anything, so the loop ends here and the lookup at the end decides
            // whether the code is given out.
            if (siguiente == candidato) break;
            candidato = siguiente;
        } else {
            candidato = A25(RellenaCeros(Siguiente(mayor.toString()), mayor.toString()));
        }
        MuestraProceso(QStringLiteral("Buscando Codigo ") + candidato);
        QCoreApplication::processEvents();
    }
    Caja(QStringLiteral("IdArticulo"))->setText(candidato.trimmed());
    // Being absent from the IdArticulo column is not enough: the code must not be answered by the
    // article lookup either, or the new article could not be told apart from the one that answers.
    if (AlgunArticuloResponde(candidato)) {
        dlg::MsgBox(QStringLiteral("No se pudo dar de alta automaticamente\r\nError al obtener el nuevo codigo ") + candidato,
                    dlg::vbCritical, QStringLiteral("Atención"));
        return {};
    }
    return candidato;
}

// Makes sure that the category, type and unit rows exist and carry the typed description. The
// arrays run in the fixed order IdRubro, IdTipo, IdUnidad, matching the table below. These
// statements run on their own, outside the script of the article, so they stay even when the
// article's save fails afterwards. A typed description renames the row of its code for every
// article that uses it.
void FrmArtAlta::ActualizaTablasCodigos(const QString codigos[3], const QString descripciones[3], const QString etiquetas[3]) {
    // Letter case and blanks as every desk writes these statements.
    struct Tabla {
        const char *columnaBusca, *tablaBusca, *condicion, *tabla, *columna, *fin;
    };
    static const Tabla tablas[] = {{"idrubro", "v_ta_rubros", "idrubro", "v_ta_rubros", "idrubro", " "},
                                   {"idtipo", "v_ta_tipoArticulo", "idTipo", "v_ta_TipoArticulo", "idTipo", ""},
                                   {"idunidad", "v_ta_unidad", "idunidad", "v_ta_unidad", "idunidad", ""}};
    for (int i = 0; i < 3; ++i) {
        // An empty description names no row: nothing is created or overwritten with it.
        if (descripciones[i].trimmed().isEmpty()) continue;
        const Tabla& d = tablas[i];
        const QString codigo = gDB().SQLValue(codigos[i]);
        // All values go in through one arg call, which replaces them in a single pass, so a
        // percent sign inside a value is not taken for a placeholder.
        const QString existe = QStringLiteral("exists(select %1 from %2 where %3 = %4) \r\n ")
                                   .arg(QLatin1String(d.columnaBusca), QLatin1String(d.tablaBusca), QLatin1String(d.condicion), codigo);
        // The arg call belongs to the last literal only; the condition is joined as finished text.
        // A missing row is created with the label first.
        EjecutaSola(QStringLiteral("if not ") + existe + QStringLiteral("insert into %1 (%2, descripcion) values (%3,%4)")
                                                               .arg(QLatin1String(d.tabla), QLatin1String(d.columna), codigo,
                                                                    gDB().SQLValue(etiquetas[i])));
        // This must follow the insert: by now the row exists in both cases, so a row just created
        // with its label also ends up with the typed description.
        EjecutaSola(QStringLiteral("if ") + existe + QStringLiteral("update %1 set descripcion = %2 where %3 = %4%5")
                                                         .arg(QLatin1String(d.tabla), gDB().SQLValue(descripciones[i]),
                                                              QLatin1String(d.columna), codigo, QLatin1String(d.fin)));
    }
}

// Runs after the article's script has succeeded, since it updates the stored row by its code. A
// path in the box loads the image and stores the destination it was given; an empty path removes
// the article's image. With imglogo null neither happens, and the stored image is left alone.
void FrmArtAlta::GuardaImagenYReplica(const QString& codigo25) {
    if (imglogo.isNull()) return;
    const QString ruta = Caja(QStringLiteral("RutaImagen"))->text().trimmed();
    if (!ruta.isEmpty()) {
        // The folder is copied into a local, so the call cannot change mRutaImagenes for later
        // saves.
        QString carpeta = mRutaImagenes, destino;
        if (CargaImagenArticulo(carpeta, ruta, codigo25.trimmed(), 0, destino, true)) {
            // The destination replaces the path as typed, which the article row received in the
            // main script. An error here is shown but does not undo the save.
            QString sql = QStringLiteral("UPDATE v_ma_articulos SET desdetrigger = 1, RutaImagen = ") + gDB().SQLValue(destino) +
                          QStringLiteral(" WHERE IDARTICULO = ") + gDB().SQLValue(codigo25);
            EjecutaSola(sql);
        }
    } else {
        BorraImagenArticulo(mRutaImagenes, codigo25.trimmed(), 0);
    }
}

// The values are compared as amounts and not as text, so a price merely rewritten with other
// decimals does not count as a change. A window without the Exento box counts as not exempt.
FrmArtAlta::PreciosMostrados FrmArtAlta::PreciosEnPantalla() const {
    const QCheckBox* exento = Marca(QStringLiteral("Exento"));
    return {Utilidades::ValorMoneda(Caja(QStringLiteral("Precio"))->text()), Utilidades::ValorMoneda(Caja(QStringLiteral("Costo"))->text()),
            Utilidades::ValorMoneda(Caja(QStringLiteral("TasaIva"))->text()), exento && exento->isChecked()};
}

// Saves the article in the boxes as an update or an insert, according to mArticuloExistente and
// mArticuloNuevo, which must be set beforehand. Lookup codes are settled first, then the
// statements for article, list price and unit equivalences are gathered and run as one script.
// Failure is reported through mHayError, which is set here but not cleared, so the caller must
// begin with it false.
void FrmArtAlta::ActualizarDatos() {
    // A changed price, cost, VAT rate or exemption of an existing article: the right first,
    // before anything is written. Without the right the save leaves every price of the article
    // and its list as stored, and writes the rest.
    QStringList cambiosPrecio;
    // Stays true for a new article, whose prices are entered for the first time and need no right
    // to change them.
    bool conDerecho = true;
    if (mArticuloExistente) {
        const PreciosMostrados ahora = PreciosEnPantalla();
        const QString clase = Clase(QStringLiteral("ClasePrecioVenta"));
        // Each difference becomes one text of the form "Precio1: 10 -> 12". The list serves twice:
        // it decides whether the right is needed, and its texts become the audit entries.
        if (ahora.precio != mCargados.precio)
            cambiosPrecio << QStringLiteral("Precio") + (clase.trimmed().isEmpty() ? QStringLiteral("1") : clase.trimmed()) +
                                 QStringLiteral(": ") + mCargados.precio.ToString() + QStringLiteral(" -> ") + ahora.precio.ToString();
        if (ahora.costo != mCargados.costo)
            cambiosPrecio << QStringLiteral("Costo: ") + mCargados.costo.ToString() + QStringLiteral(" -> ") + ahora.costo.ToString();
        if (ahora.tasa != mCargados.tasa)
            cambiosPrecio << QStringLiteral("TasaIVA: ") + mCargados.tasa.ToString() + QStringLiteral(" -> ") + ahora.tasa.ToString();
        if (ahora.exento != mCargados.exento)
            cambiosPrecio << (ahora.exento ? QStringLiteral("Exento: 0 -> 1") : QStringLiteral("Exento: 1 -> 0"));
        // The right is read even when no price changed, because the column lists further down
        // depend on it.
        conDerecho = UsuarioModificaPrecio();
        // A changed price without the right stops the whole save before any write. With prices
        // unchanged the save goes on without the right, and the price columns are simply left out
        // of the statements.
        if (!cambiosPrecio.isEmpty() && !conDerecho) {
            dlg::MsgBox(QStringLiteral("No tiene permiso para modificar el precio ni el costo del artículo ") +
                            Caja(QStringLiteral("IdArticulo"))->text().trimmed() + QLatin1Char('.'),
                        dlg::vbCritical, QStringLiteral("Atención"));
            mHayError = true;
            return;
        }
    }
    // Empty outside retail mode, so every use of it as a column suffix has to stay behind a
    // ModoRetail test.
    const QString claseProv = ModoRetail ? Clase(QStringLiteral("ClasePrecioListaProv")) : QString();
    QString tipoLista = EsProgramaCompras() ? QStringLiteral("C") : QStringLiteral("V");
    ListaGrabacion = pIdLista;
    ClasePrecioActiva = Clase(QStringLiteral("ClasePrecioVenta"));
    const QString tabla = QStringLiteral("v_ma_articulos");

    // Lookup codes from the descriptions typed; a code typed without its description is not used.
    const char* campos[] = {"IdRubro", "IdTipo", "IdUnidad"};
    const char* tablas[] = {"v_ta_rubros", "V_TA_TipoArticulo", "v_ta_unidad"};
    QString codigos[3], descripciones[3], etiquetas[3];
    for (int i = 0; i < 3; ++i) {
        descripciones[i] = Desc(QString::fromLatin1(campos[i]))->text();
        // A code typed without a description stands as typed.
        if (descripciones[i].trimmed().isEmpty()) codigos[i] = Caja(QString::fromLatin1(campos[i]))->text().trimmed();
        // A label showing "..." stands for no label at all, and must not reach the lookup table as
        // a description.
        if (QLabel* l = Etiqueta(QString::fromLatin1(campos[i]))) etiquetas[i] = l->text() == u"..." ? QString() : l->text();
    }
    // The second round retries only those that still have a description but no code; what the
    // first round settled is skipped.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (int i = 0; i < 3; ++i) {
            if (!codigos[i].trimmed().isEmpty() || descripciones[i].trimmed().isEmpty()) continue;
            codigos[i] = ElCodigo(QString::fromLatin1(tablas[i]), descripciones[i]);
        }
    }
    // A description that could not be turned into a code ends the save here, so the article is not
    // stored with its category, type or unit missing.
    for (int i = 0; i < 3; ++i) {
        if (codigos[i].trimmed().isEmpty() && !descripciones[i].trimmed().isEmpty()) {
            mHayError = true;
            return;
        }
    }
    if (codigos[2].trimmed().isEmpty()) codigos[2] = QStringLiteral("UD");
    // The boxes receive the four wide codes because the article row and the list row below read
    // them from there, not from the array.
    for (int i = 0; i < 3; ++i) Caja(QString::fromLatin1(campos[i]))->setText(A4(codigos[i]));
    for (int i = 0; i < 3; ++i) codigos[i] = A4(codigos[i]);
    if (etiquetas[2].isEmpty() && codigos[2].trimmed() == u"UD") etiquetas[2] = QStringLiteral("UNIDAD");
    // Without a label the description takes its place, so the insert in ActualizaTablasCodigos has
    // a text to create the row with.
    for (int i = 0; i < 3; ++i)
        if (etiquetas[i].isEmpty()) etiquetas[i] = descripciones[i];
    ActualizaTablasCodigos(codigos, descripciones, etiquetas);

    // Has to come before the boxes are read into columns, so that the scale code is saved as
    // CodigoBarra. It also fills the Codigo box, which keeps the automatic bar code at the end
    // from applying when the article has a code.
    QCheckBox* pesable = Marca(QStringLiteral("Pesable"));
    if (Caja(QStringLiteral("Codigo"))->text().trimmed().isEmpty() && pesable && pesable->isChecked())
        Caja(QStringLiteral("Codigo"))->setText(CodigoBalanza(Caja(QStringLiteral("IdArticulo"))->text(), mLargoCodigo));

    // The article row, column by column from the boxes.
    SentenciasGrabacion = QStringList{QString()};
    // The column name comes from each box's data field, compared without regard to case. Most
    // boxes go to the column of that name; the special cases change the column, the width or the
    // amount format.
    for (QLineEdit* caja : txtfields) {
        const QString campo = controles::DataField(caja);
        const QString texto = caja->text();
        auto es = [&](const char* n) { return campo.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
        // Without the right the article's price columns stay as stored, and its family (whose
        // margin floor bounds its price) too.
        if (!conDerecho && (es("Precio") || es("Costo") || es("TasaIva") || es("IdFamilia"))) continue;
        if (es("IdArticulo")) AgregaCampoSQL(QStringLiteral("IdArticulo"), A25(texto.trimmed()), QStringLiteral("'"), true);
        else if (es("Codigo")) AgregaCampoSQL(QStringLiteral("CodigoBarra"), A25(texto.trimmed()), QStringLiteral("'"));
        else if (es("Precio")) AgregaCampoSQL(QStringLiteral("Precio") + ClasePrecioActiva.trimmed(), Utilidades::ValorMoneda(texto).ToString(), QStringLiteral("@"));
        else if (es("Costo")) {
            // In retail mode the cost is also the price of the supplier's class, so both columns
            // are written together and stay equal.
            if (ModoRetail) AgregaCampoSQL(QStringLiteral("Precio") + claseProv, Utilidades::ValorMoneda(texto).ToString(), QStringLiteral("@"));
            AgregaCampoSQL(QStringLiteral("Costo"), Utilidades::ValorMoneda(texto).ToString(), QStringLiteral("@"));
        } else if (es("Utl_P1")) {
        } else if (es("TasaIva")) AgregaCampoSQL(campo, Utilidades::ValorMoneda(texto).ToString(), QStringLiteral("@"));
        else if (es("IdUnidad") || es("IdRubro") || es("IdTipo")) AgregaCampoSQL(campo, A4(texto.trimmed()), QStringLiteral("'"));
        else if (es("CodigoArtProveedor")) AgregaCampoSQL(campo, A25(texto.trimmed()), QStringLiteral("'"));
        else AgregaCampoSQL(campo, texto.trimmed(), QStringLiteral("'"));
    }
    for (QCheckBox* c : ChkFields) {
        const QString campo = controles::DataField(c).trimmed();
        // A check box without a data field has no column. Exento counts as part of the price, so
        // it is held back without the right like the amounts above.
        if (campo.isEmpty() || (!conDerecho && campo.compare(QLatin1String("Exento"), Qt::CaseInsensitive) == 0)) continue;
        AgregaCampoSQL(campo, c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("@"));
    }
    const QString codigo = Caja(QStringLiteral("IdArticulo"))->text().trimmed();
    // With neither flag set no article statement is built, and the save ends further down for want
    // of anything to run.
    if (mArticuloExistente || mArticuloNuevo) {
        AgregaCampoSQL(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"), QStringLiteral("@"));
        if (mArticuloExistente)
            ArmaSentenciaSQL(gCamposSQL, SentenciasGrabacion, tabla, true,
                             QStringLiteral(" Where IdArticulo = ") + gDB().SQLValue(A25(codigo)));
        else
            ArmaSentenciaSQL(gCamposSQL, SentenciasGrabacion, tabla, false);
    }
    const QString costo = Utilidades::ValorMoneda(Caja(QStringLiteral("Costo"))->text()).ToString();
    const QString precio = Utilidades::ValorMoneda(Caja(QStringLiteral("Precio"))->text()).ToString();
    // The description is taken by position, so the second entry of txtfields must remain the
    // description box.
    const QString descripcion = txtfields[1]->text();
    if (mArticuloExistente) {
        // The purchasing program keeps no sales list here: the empty list skips the whole block,
        // and the article row is saved alone. This replaces the list noted at the start of the
        // method.
        pIdLista = EsProgramaCompras() ? QString() : Cfg(QStringLiteral("Zodu_ListaPR"));
        ListaGrabacion = pIdLista;
        if (!ListaGrabacion.trimmed().isEmpty()) {
            Recordset rs;
            QString sql = QStringLiteral("SELECT * FROM V_MA_PRECIOS WHERE IDLISTA=") + gDB().SQLValue(A4(ListaGrabacion)) +
                          QStringLiteral(" AND IDARTICULO=") + gDB().SQLValue(A25(codigo));
            gDB().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
            const QString nombre = gDB().DatosTabla(QStringLiteral("V_MA_PRECIOSCAB"), A4(ListaGrabacion), QStringLiteral("Nombre"),
                                                    QStringLiteral("IdLista")).toString();
            // The margin has no column in the article row, where its box is passed over; the list
            // row is the place it is stored.
            const QString utilidad = Utilidades::ValorMoneda(Caja(QStringLiteral("Utl_P1"))->text()).ToString();
            const bool existe = !rs.Eof();
            // Without the right the list row keeps its prices, and a missing one is not made (a
            // sale takes the article's own price without it): only what describes the article.
            if (conDerecho || existe) {
                if (!existe) {
                    AgregaCampoSQL(QStringLiteral("IDLISTA"), A4(ListaGrabacion), QStringLiteral("'"), true);
                    AgregaCampoSQL(QStringLiteral("NOMBRE"), nombre, QStringLiteral("'"));
                    AgregaCampoSQL(QStringLiteral("IDARTICULO"), A25(codigo), QStringLiteral("'"));
                    AgregaCampoSQL(QStringLiteral("COSTO"), costo, QStringLiteral("@"));
                    AgregaCampoSQL(QStringLiteral("PRECIO") + ClasePrecioActiva.trimmed(), precio, QStringLiteral("@"));
                    AgregaCampoSQL(QStringLiteral("UTILIDAD"), utilidad, QStringLiteral("@"));
                } else {
                    // The key columns are not repeated in the update, since the condition finds
                    // the row by article and list. Name, description, category and unit are
                    // refreshed even without the right; the amounts are not.
                    AgregaCampoSQL(QStringLiteral("NOMBRE"), nombre, QStringLiteral("'"), true);
                    if (conDerecho) {
                        AgregaCampoSQL(QStringLiteral("PRECIO") + ClasePrecioActiva.trimmed(), precio, QStringLiteral("@"));
                        AgregaCampoSQL(QStringLiteral("Costo"), costo, QStringLiteral("@"));
                        if (ModoRetail) AgregaCampoSQL(QStringLiteral("Precio") + claseProv, costo, QStringLiteral("@"));
                        AgregaCampoSQL(QStringLiteral("UTILIDAD"), utilidad, QStringLiteral("@"));
                    }
                }
                // The currency code is written already filled with blanks to four positions, the
                // width used for the other short codes.
                if (conDerecho) AgregaCampoSQL(QStringLiteral("IDMONEDA"), QStringLiteral("   1"), QStringLiteral("'"));
                AgregaCampoSQL(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"), QStringLiteral("@"));
                if (conDerecho) AgregaCampoSQL(QStringLiteral("TIPOLISTA"), tipoLista, QStringLiteral("'"));
                AgregaCampoSQL(QStringLiteral("DESCRIPCIONARTICULO"), descripcion, QStringLiteral("'"));
                AgregaCampoSQL(QStringLiteral("RUBRO"), A4(Caja(QStringLiteral("IdRubro"))->text()), QStringLiteral("'"));
                AgregaCampoSQL(QStringLiteral("Idunidad"), A4(Caja(QStringLiteral("IdUnidad"))->text()), QStringLiteral("'"));
                if (!existe)
                    ArmaSentenciaSQL(gCamposSQL, SentenciasGrabacion, QStringLiteral("V_MA_PRECIOS"), false);
                else
                    ArmaSentenciaSQL(gCamposSQL, SentenciasGrabacion, QStringLiteral("V_MA_PRECIOS"), true,
                                     QStringLiteral(" Where IdArticulo = ") + gDB().SQLValue(A25(codigo)) +
                                         QStringLiteral(" AND IDLISTA = ") + gDB().SQLValue(A4(ListaGrabacion)));
            }
        }
    }
    if (mArticuloNuevo) {
        Recordset rs;
        const QString a = gDB().SQLValue(A25(codigo)), u = gDB().SQLValue(A4(Caja(QStringLiteral("IdUnidad"))->text()));
        // Gathers the equivalences marked for all articles that have the new article's unit on
        // either side, and copies them to the article. GROUP BY brings a pair stored under many
        // articles only once.
        QString sql = QStringLiteral("SELECT IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE FROM S_TA_EQUIV WHERE (IDARTICULO <> ") + a +
                      QStringLiteral(" AND IDUNIDAD=") + u + QStringLiteral(" AND PARATODOS=1) OR (IDARTICULO <> ") + a +
                      QStringLiteral(" AND IDUNIDAD_EQUIV=") + u +
                      QStringLiteral(" AND PARATODOS=1) GROUP BY IDUNIDAD,IDUNIDAD_EQUIV,COEFICIENTE");
        gDB().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString ud = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdUnidad")));
            const QString eq = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IDUNIDAD_EQUIV")));
            // The delete takes the free last entry, and a new empty one is added for the insert.
            // Deleting first prevents a doubled pair: if a pair comes with coefficients 6 and 12,
            // the second delete removes the first insert, and the one read last remains.
            SentenciasGrabacion.last() = QStringLiteral("delete s_ta_equiv where idarticulo = ") + a + QStringLiteral(" and idunidad = ") +
                                         gDB().SQLValue(ud) + QStringLiteral(" and IDUNIDAD_EQUIV = ") + gDB().SQLValue(eq);
            SentenciasGrabacion << QString();
            AgregaCampoSQL(QStringLiteral("IdArticulo"), A25(codigo), QStringLiteral("'"), true);
            AgregaCampoSQL(QStringLiteral("IdUnidad"), ud, QStringLiteral("'"));
            AgregaCampoSQL(QStringLiteral("IDUNIDAD_EQUIV"), eq, QStringLiteral("'"));
            AgregaCampoSQL(QStringLiteral("Coeficiente"), vb::CStr(rs.Campo(QStringLiteral("COEFICIENTE"))), QStringLiteral("@"));
            AgregaCampoSQL(QStringLiteral("PARATODOS"), QStringLiteral("1"), QStringLiteral("'"));
            ArmaSentenciaSQL(gCamposSQL, SentenciasGrabacion, QStringLiteral("S_TA_EQUIV"), false);
        }
        rs.Close();
    }
    QStringList script;
    // Who changed what, old and new value: written with the change, ahead of it.
    for (const QString& cambio : cambiosPrecio) {
        const QString auditoria =
            SentenciaAccionCpte(QStringLiteral("ART"), codigo, QStringLiteral("0"), false, true, cambio, QString());
        if (!auditoria.isEmpty()) script << auditoria;
    }
    // The count of audit entries is kept so that a save with no statements of its own is
    // recognised below, and does not leave an audit of a change that was never written.
    const qsizetype auditorias = script.size();
    for (const QString& s : SentenciasGrabacion)
        if (!s.trimmed().isEmpty()) script << s;
    // Having nothing to write is not an error: mHayError stays as it was, and neither the image
    // nor the replication is touched.
    if (script.size() == auditorias) return;
    // Prepared before the script runs, because its statements have to be stored together with the
    // article's.
    const ReplicacionPreparada replica = ReplicaArticulo(A25(codigo));
    script << replica.sentencias;
    bool fallo = false;
    long long nativo = 0;
    GActualizarDatoScript(script, fallo, nativo);
    // On failure the loaded prices stay as they were, so a second attempt compares against the
    // same stored values and records the same changes again.
    if (fallo) {
        mHayError = true;
        return;
    }
    // The saved prices become the new starting point. After a price went from 10 to 12, saving
    // again from the same window compares with 12 and records no second change.
    mCargados = PreciosEnPantalla();
    GuardaImagenYReplica(A25(codigo));
    EnviaReplicacion(replica);
    // The bar code is taken from the row's ID column, which for a new article exists only once the
    // insert is done; hence a separate statement after the script. The box stays empty, so a later
    // save with it still blank comes through here again.
    if (EsSI(Cfg(QStringLiteral("CodigoBarraAutomatico"))) && Caja(QStringLiteral("Codigo"))->text().trimmed().isEmpty()) {
        const QVariant id = gDB().DatosTabla(tabla, A25(codigo), QStringLiteral("ID"), QStringLiteral("IDARTICULO"));
        if (!id.toString().trimmed().isEmpty())
            EjecutaSola(QStringLiteral("UPDATE v_ma_articulos SET codigobarra = ") + gDB().SQLValue(A25(id.toString().trimmed())) +
                        QStringLiteral(" WHERE IDARTICULO = ") + gDB().SQLValue(A25(codigo)));
    }
}

// Adds the article in the boxes, or updates it when the bar code or description already belongs to
// one. The update is left to ActualizarDatos; the insert is built here under a newly allocated
// code. The caller reads the outcome from mHayError and the 25 wide code from CodArtNuevo.
void FrmArtAlta::AltaArticulos() {
    const QString P = ModoRetail ? Clase(QStringLiteral("ClasePrecioListaProv")) : QString();
    const QString S = Clase(QStringLiteral("ClasePrecioVenta"));
    const QString B = Caja(QStringLiteral("Codigo"))->text().trimmed();
    const QString D = Caja(QStringLiteral("Descripcion"))->text().trimmed();

    // An article that answers to the bar code, or with no bar code to the description, is updated.
    QString existente;
    // The bar code has precedence: once one is typed, the description is not searched, even if
    // another article has the same one.
    if (!B.isEmpty()) {
        if (gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), B, QStringLiteral("codigobarra")))
            existente = gDB().DatosTabla(QStringLiteral("V_MA_ARTICULOS"), B, QStringLiteral("IDARTICULO"), QStringLiteral("codigobarra"))
                            .toString()
                            .trimmed();
        else
            CodArtNuevo.clear();
    } else if (!D.isEmpty()) {
        Recordset rs;
        // The record set is filled by the existence check itself, so the code is read from the row
        // found without a second query.
        if (gDB().ExisteEnTabla(QStringLiteral("V_MA_ARTICULOS"), D, QStringLiteral("DESCRIPCION"), &rs))
            existente = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdArticulo"))).trimmed();
        else {
            mArticuloNuevo = true;
            mArticuloExistente = false;
            CodArtNuevo.clear();
        }
    } else {
        CodArtNuevo.clear();
    }
    if (!existente.isEmpty()) {
        // The flags and the IdArticulo box must be set before the call, because ActualizarDatos
        // chooses between update and insert by the flags and takes the code from the box.
        mArticuloNuevo = false;
        mArticuloExistente = true;
        Caja(QStringLiteral("IdArticulo"))->setText(existente);
        ActualizarDatos();
        // The caller reads the code of the article just saved.
        if (!mHayError) CodArtNuevo = A25(existente);
        return;
    }

    // K comes 25 wide and is used unchanged as the key of every statement below. An empty K means
    // that the user has already seen the message, so only the error is marked.
    const QString K = ObtieneProximoCodigoArticulo();
    if (K.isEmpty()) {
        mHayError = true;
        return;
    }

    // Lookup codes: typed, found by description or created; an empty unit is "UD".
    const char* campos[] = {"idRubro", "idTipo", "idUnidad"};
    const char* tablas[] = {"v_ta_rubros", "V_TA_TipoArticulo", "v_ta_unidad"};
    QString codigos[3], descripciones[3];
    // Here a typed code wins and the description is looked up only without one, whereas
    // ActualizarDatos lets the description decide.
    for (int i = 0; i < 3; ++i) {
        codigos[i] = A4(Caja(QString::fromLatin1(campos[i]))->text().trimmed());
        descripciones[i] = Desc(QString::fromLatin1(campos[i]))->text();
        if (codigos[i].trimmed().isEmpty() && !descripciones[i].trimmed().isEmpty()) {
            codigos[i] = ElCodigo(QString::fromLatin1(tablas[i]), descripciones[i]);
            if (codigos[i].trimmed().isEmpty()) {
                mHayError = true;
                return;
            }
        }
    }
    if (codigos[2].trimmed().isEmpty()) codigos[2] = QStringLiteral("UD");
    // The text is needed because ActualizaTablasCodigos skips a blank description; with it the
    // unit row for "UD" exists before the article refers to it.
    if (descripciones[2].trimmed().isEmpty()) descripciones[2] = QStringLiteral("UNIDAD");
    for (int i = 0; i < 3; ++i) codigos[i] = A4(codigos[i].trimmed());
    // The description also serves as label, so the insert and the update write the same text.
    ActualizaTablasCodigos(codigos, descripciones, descripciones);

    const QString cuenta = Caja(QStringLiteral("CuentaProveedor"))->text().trimmed();
    const QString artProv = A25(Caja(QStringLiteral("CodigoArtProveedor"))->text().trimmed());
    const QString costo = Utilidades::ValorMoneda(Caja(QStringLiteral("costo"))->text()).ToString();
    const QString precio = Utilidades::ValorMoneda(Caja(QStringLiteral("Precio"))->text()).ToString();
    const QString margen = Utilidades::ValorMoneda(Caja(QStringLiteral("Utl_P1"))->text()).ToString();
    const QString ruta = Caja(QStringLiteral("RutaImagen"))->text().trimmed();
    // Both boxes are taken by position: the first two entries of ChkFields must remain Exento and
    // Pesable, in that order.
    const bool exento = ChkFields[0]->isChecked(), pesable = ChkFields[1]->isChecked();
    // The time comes from the server, so desks with different clocks record comparable dates. One
    // value fills both the cost date and the creation date, which therefore agree exactly in a new
    // row.
    const QString fecha = ObtieneFechaServidor().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    // Article row, price row and price update: all of them or none.
    QStringList script{QString()};
    AgregaCampoSQL(QStringLiteral("IdArticulo"), K, QStringLiteral("'"), true);
    AgregaCampoSQL(QStringLiteral("DesdeTrigger"), QStringLiteral("0"), QStringLiteral("@"));
    AgregaCampoSQL(QStringLiteral("CodigoBarra"), A25(B), QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("Descripcion"), D, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("IdUnidad"), codigos[2], QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("UsaSerie"), QStringLiteral("0"), QStringLiteral("@"));
    AgregaCampoSQL(QStringLiteral("UsaLote"), QStringLiteral("0"), QStringLiteral("@"));
    AgregaCampoSQL(QStringLiteral("Exento"), exento ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("@"));
    AgregaCampoSQL(QStringLiteral("Suspendido"), QStringLiteral("0"), QStringLiteral("@"));
    AgregaCampoSQL(QStringLiteral("Pesable"), pesable ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("@"));
    AgregaCampoSQL(QStringLiteral("idTipo"), codigos[1], QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("idRubro"), codigos[0], QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("fhultimocosto"), fecha, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("fhalta"), fecha, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("Costo"), costo, QStringLiteral("@"));
    AgregaCampoSQL(QStringLiteral("precio") + S, precio, QStringLiteral("@"));
    // With P as "2" and S as "1", precio1 holds the sale price and precio2 the cost. When both
    // classes are the same the column is already in the list, and naming it twice would make the
    // insert fail; the sale price is then the one kept.
    if (!P.isEmpty() && P != S) AgregaCampoSQL(QStringLiteral("precio") + P, costo, QStringLiteral("@"));
    AgregaCampoSQL(QStringLiteral("CuentaProveedor"), cuenta, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("CodigoArtProveedor"), artProv, QStringLiteral("'"));
    AgregaCampoSQL(QStringLiteral("RutaImagen"), ruta, QStringLiteral("'"));
    ArmaSentenciaSQL(gCamposSQL, script, QStringLiteral("V_MA_ARTICULOS"), false);

    const QString L = EsProgramaCompras() ? QString() : Cfg(QStringLiteral("Zodu_ListaPR"));
    pIdLista = L;
    const QString S2 = Clase(QStringLiteral("ClasePrecioVenta"));
    // Without a list the article is stored with its own prices and no row in V_MA_PRECIOS.
    if (!L.trimmed().isEmpty()) {
        const QString L4 = A4(L);
        const QString N = gDB().DatosTabla(QStringLiteral("V_MA_PRECIOSCAB"), L4, QStringLiteral("Nombre"), QStringLiteral("IdLista")).toString();
        AgregaCampoSQL(QStringLiteral("IDLISTA"), L4, QStringLiteral("'"), true);
        AgregaCampoSQL(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("descripcionarticulo"), D, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("IdArticulo"), K, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("ConIVA"), QStringLiteral("1"), QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("TipoLista"), QStringLiteral("V"), QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Nombre"), N, QStringLiteral("'"));
        AgregaCampoSQL(QStringLiteral("Costo"), costo, QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("Utilidad"), margen, QStringLiteral("@"));
        // Outside retail mode the cost goes to the cost column only.
        if (!P.isEmpty() && P != S2) AgregaCampoSQL(QStringLiteral("Precio") + P, costo, QStringLiteral("@"));
        AgregaCampoSQL(QStringLiteral("PRECIO") + S2, precio, QStringLiteral("@"));
        ArmaSentenciaSQL(gCamposSQL, script, QStringLiteral("V_MA_PRECIOS"), false);
        // This update finds its row only because the insert stands ahead of it in the script, and
        // because that insert wrote 'V' as the list type, which the condition asks for.
        AgregaCampoSQL(QStringLiteral("DESDETRIGGER"), QStringLiteral("0"), QStringLiteral("@"), true);
        AgregaCampoSQL(QStringLiteral("PRECIO") + S, precio, QStringLiteral("@"));
        ArmaSentenciaSQL(gCamposSQL, script, QStringLiteral("V_MA_PRECIOS"), true,
                         QStringLiteral(" WHERE IDARTICULO=") + gDB().SQLValue(K) + QStringLiteral(" AND IDLISTA=") +
                             gDB().SQLValue(L4) + QStringLiteral(" and tipolista = 'V'"));
    }
    QStringList sentencias;
    for (const QString& s : script)
        if (!s.trimmed().isEmpty()) sentencias << s;
    // The replication statements join the script ahead of its run, so they are stored or rejected
    // together with the article and its price.
    const ReplicacionPreparada replica = ReplicaArticulo(K);
    sentencias << replica.sentencias;
    bool fallo = false;
    long long nativo = 0;
    GActualizarDatoScript(sentencias, fallo, nativo);
    // The code is cleared so that the caller cannot take one under which nothing was stored.
    if (fallo) {
        mHayError = true;
        CodArtNuevo.clear();
        return;
    }
    CodArtNuevo = K;
    GuardaImagenYReplica(K);
    // The scale code is built from the allocated code: a K of 57 with a length of 6 gives
    // "000057". It is a statement of its own after the script, so an error in it is shown while
    // the new article remains.
    if (pesable && B.isEmpty()) {
        const QString barra = CodigoBalanza(K, mLargoCodigo);
        Caja(QStringLiteral("Codigo"))->setText(barra);
        EjecutaSola(QStringLiteral("UPDATE v_ma_articulos SET desdetrigger = 1, codigobarra = ") + gDB().SQLValue(barra) +
                    QStringLiteral(" WHERE IDARTICULO = ") + gDB().SQLValue(K));
    }
    // Sending comes last, after the image path and the scale code have been written to the row.
    EnviaReplicacion(replica);
}
