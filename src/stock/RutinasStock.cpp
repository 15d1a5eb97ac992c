/*
 * Works out the keys, lots, components and import layout that stock movements are built from,
 * mostly by reading the movement and article tables. The two list builders share one scheme: the
 * list starts with a blank entry, each row overwrites the last entry, and a new blank one is
 * appended after it, so readers of the lists must expect blank entries. Numbers for vouchers and
 * lots come from the highest text stored, which works because those texts are padded to a fixed
 * width. A read that fails is treated as "nothing found", except when a voucher key is assigned,
 * where it gives an empty key.
 */
#include "stock/RutinasStock.h"

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "stock/ClsCmnStock.h"

namespace {
// Cuts first and pads afterwards, so the result has exactly `ancho` characters even for an empty
// text.
QString Fijo(const QString& texto, int ancho) { return texto.left(ancho).leftJustified(ancho, QLatin1Char(' ')); }

// A warehouse code that may come as a quoted literal: the bare code.
QString CodigoDeposito(const QString& deposito) {
    QString d = deposito.trimmed();
    // The size test keeps a lone quote from being taken as both the opening and the closing one.
    // '01' in quotes becomes 01, and a code without quotes passes as it is.
    if (d.size() >= 2 && d.startsWith(QLatin1Char('\'')) && d.endsWith(QLatin1Char('\''))) d = d.mid(1, d.size() - 2);
    return d;
}
}  // namespace

// An entry made from empty texts holds 25 and 4 blanks, not empty strings, so a test for a blank
// entry has to trim first.
ItemCantidad::ItemCantidad(const QString& codigo, const QString& unidad, double cantidad)
    : Codigo(Fijo(codigo, 25)), Unidad(Fijo(unidad, 4)), Cantidad(cantidad) {}

// Proposes the next numeric lot. Lots that begin with a character other than a blank, such as text
// codes, are left out by the WHERE, so they cannot win the MAX. A highest lot of 41 gives "42",
// returned without the padding used in the table.
QString ClsCmnStock::ObtieneLoteAutomatico() const {
    DB_Dll& db = gDB();
    // Numeric lots are stored right-aligned, so the highest text is the highest number.
    QString sql = QStringLiteral("SELECT MAX(NroLote) AS Maximo From v_mv_stock WHERE (SUBSTRING(NroLote, 1, 1) = ' ') ");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    QString maximo;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) maximo = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Maximo")));
    db.CierraRecordset(rs);
    if (maximo.trimmed().isEmpty()) return QStringLiteral("1");
    return vb::CStr(Utilidades::ValorMoneda(maximo) + Currency::DesdeDouble(1)).trimmed();
}

// Tells whether a stored "spnl" movement names this voucher as its origin. A failed read also
// answers false.
bool ClsCmnStock::TieneSPNL(const QString& Tcp, const QString& IdCptep) const {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("Select * from v_mv_stock where tc = 'spnl' and tc_origen = ") + db.SQLValue(Tcp) +
                  QStringLiteral(" and idcomprobante_origen = ") + db.SQLValue(IdCptep);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    const bool hay = rs.State() == Recordset::adStateOpen && !rs.Eof();
    db.CierraRecordset(rs);
    return hay;
}

QString AsignarNumeroComprobante(const QString& TC, const QString& Sucursal, const QString& Letra) {
    DB_Dll& db = gDB();
    // Work copies for the numbering call. After it just `numero` is used: the key is built from
    // Sucursal and Letra as the caller gave them.
    QString tc = TC, suc = Sucursal, numero, letra = Letra;
    bool modifica = false;
    Obtener_Nro_Comprobante(tc, suc, numero, letra, modifica, true, QString(), gUnegocio, false);
    long long n = numero.trimmed().toLongLong();
    // A blank or non-numeric answer converts to 0, so numbering starts at 1.
    if (n <= 0) n = 1;
    // Eight digits with leading zeros: 57 becomes "00000057". The searches below cut the key by
    // position, so Sucursal must be 4 characters long and Letra 1.
    const auto ocho = [](long long v) { return QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0')); };
    QString sql = QStringLiteral("SELECT TC,IDCOMPROBANTE From V_MV_STOCK  with(nolock) WHERE TC = ") + db.SQLValue(TC) +
                  QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(Sucursal + ocho(n) + Letra);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (rs.State() != Recordset::adStateOpen) return QString();
    const bool usado = !rs.Eof();
    db.CierraRecordset(rs);
    // The number is already taken in the movements, so the highest key of the same type, point of
    // sale and letter decides. With equal widths the greatest text is also the greatest number.
    if (usado) {
        sql = QStringLiteral("SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_STOCK  with(nolock) WHERE TC = ") + db.SQLValue(TC) +
              QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE, 1, 4)= ") + db.SQLValue(Sucursal) +
              QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE, 13, 1)= ") + db.SQLValue(Letra);
        db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
        if (rs.State() != Recordset::adStateOpen) return QString();
        const QString ultimo = rs.Eof() ? QString() : Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("ULTIMO")));
        db.CierraRecordset(rs);
        // Skips the 4 characters of the point of sale and takes the 8 digits: from "000100000057A"
        // it reads 57, and the new key is "000100000058A".
        n = ultimo.trimmed().isEmpty() ? 1 : ultimo.mid(4, 8).toLongLong() + 1;
    }
    return Sucursal + ocho(n) + Letra;
}

// Takes lots in order until Cantidad is covered. With lots of 5, 3 and 10 and a Cantidad of 12,
// the entries are 5, 3 and 4.
bool ArticuloTieneLotes(const QString& IdArticulo, const QString& IdDeposito, QList<ItemCantidad>& Lista, double Cantidad) {
    if (IdDeposito.trimmed().compare(QStringLiteral("ELDELGRID"), Qt::CaseInsensitive) == 0) return false;
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = ") + db.SQLValue(Utilidades::AjustaLargo(IdArticulo, 25)) +
                  QStringLiteral(" AND CANTIDAD > 0  AND IDDEPOSITO = ") +
                  db.SQLValue(Utilidades::AjustaLargo(CodigoDeposito(IdDeposito), 4)) +
                  QStringLiteral(" and not nrolote is null ORDER BY NROLOTE");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) {
        db.CierraRecordset(rs);
        return false;
    }
    // Lista is replaced from here on, once it is known that a lot exists; the exits above leave
    // the caller's list alone.
    Lista = QList<ItemCantidad>{ItemCantidad()};
    double total = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const double q = Utilidades::ValorDoble(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Cantidad"))));
        const QString lote = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("NroLote")));
        // A lot that fits whole is taken and a blank entry is left for the next one. If the lots
        // so far match Cantidad exactly and another lot follows, that lot still enters the list,
        // with quantity 0.
        if (total + q <= Cantidad) {
            Lista.last() = ItemCantidad(lote, QString(), q);
            total += q;
            Lista.append(ItemCantidad());
            continue;
        }
        Lista.last() = ItemCantidad(lote, QString(), Cantidad - total);
        total = Cantidad;
        break;
    }
    db.CierraRecordset(rs);
    // The lots ran out: what is missing goes in an entry without a lot, after the blank one the
    // loop left. Lots of 5 and 3 for a Cantidad of 10 give 5, 3, blank, and a last entry of 2.
    if (Cantidad > total) Lista.append(ItemCantidad(QString(), QString(), Cantidad - total));
    return true;
}

QString SentenciaInsumosArticulo(const QString& IdArticulo) {
    return QStringLiteral("SELECT * FROM V_MA_INSUMOS  with(nolock)  WHERE IDARTICULO = ") +
           gDB().SQLValue(Utilidades::AjustaLargo(IdArticulo.trimmed(), 25));
}

bool IdArticuloTieneInsumos(const QString& IdArticulo, QList<ItemCantidad>& Lista, bool SoloConsulta) {
    DB_Dll& db = gDB();
    QString sql = SentenciaInsumosArticulo(IdArticulo);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    // Lista is reset in every case, so even a SoloConsulta call discards what the caller had there
    // and leaves one blank entry.
    Lista = QList<ItemCantidad>{ItemCantidad()};
    const bool hay = rs.State() == Recordset::adStateOpen && !rs.Eof();
    if (hay && !SoloConsulta) {
        for (; !rs.Eof(); rs.MoveNext()) {
            Lista.last() = ItemCantidad(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdArticuloInsumo"))),
                                        Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdUnidadInsumo"))),
                                        Utilidades::ValorDoble(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Cantidad")))));
            Lista.append(ItemCantidad());
        }
    }
    db.CierraRecordset(rs);
    return hay;
}

void ObtieneFormatoImportacion(QString& TextoFormato, QString& Formato, QString& Separador) {
    const QString omision = QStringLiteral("Codigo,Descripcion,Cantidad (Sep: TAB)");
    TextoFormato = Cfg(QStringLiteral("ImportaMov")).trimmed();
    if (TextoFormato.isEmpty()) TextoFormato = omision;
    const QString tab(QLatin1Char('\t'));
    // The run of blanks is part of the text that is compared: a setting written with fewer of them
    // matches none of these layouts and falls back to the default.
    const QString cc = QStringLiteral("Codigo,Cantidad             ");
    struct Forma {
        QString texto, formato, separador;
    };
    const Forma formas[] = {
        {omision, QStringLiteral("CDC"), tab},
        {QStringLiteral("Codigo,Descripcion,Cantidad (Sep: ,) coma"), QStringLiteral("CDC"), QStringLiteral(",")},
        {cc + QStringLiteral("(Sep: TAB)"), QStringLiteral("CC"), tab},
        {cc + QStringLiteral("(Sep: ,) coma"), QStringLiteral("CC"), QStringLiteral(",")},
        {cc + QStringLiteral("(Sep: +) Simbolo mas"), QStringLiteral("CC"), QStringLiteral("+")},
        {QStringLiteral("Codigo (Solo para productos Pesables)"), QStringLiteral("C"), QString()},
        {QStringLiteral("Cantidad; Codigo; Descripcion; otro (sep ;)"), QStringLiteral("CCD"), QStringLiteral(";")},
    };
    // The setting is matched by its whole text, ignoring case, and on a match TextoFormato keeps
    // the configured spelling.
    for (const Forma& f : formas) {
        if (TextoFormato.compare(f.texto, Qt::CaseInsensitive) == 0) {
            Formato = f.formato;
            Separador = f.separador;
            return;
        }
    }
    // An unknown setting is replaced together with its text, so the three results always describe
    // the same layout.
    TextoFormato = omision;
    Formato = QStringLiteral("CDC");
    Separador = tab;
}
