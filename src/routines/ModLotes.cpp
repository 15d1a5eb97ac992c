#include "routines/ModLotes.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"

void DescomponeLista(const QString& Texto, QStringList& Lista) {
    Lista = QStringList{QString()};
    QString resto = Texto.trimmed();
    if (resto.startsWith(QLatin1Char('|'))) resto.remove(0, 1);
    if (resto.isEmpty()) return;
    for (;;) {
        const qsizetype barra = resto.indexOf(QLatin1Char('|'));
        if (barra < 0) {
            Lista.last() = resto.trimmed();
            Lista.append(QString());
            return;
        }
        Lista.last() = resto.left(barra).trimmed();
        Lista.append(QString());
        resto = resto.mid(barra + 1);
        if (resto.trimmed().isEmpty()) return;
    }
}

QString ArmaListaLotesConCantidad(QString& Lotes, const QString& Cantidades) {
    Lotes = Utilidades::QuitaCaracteres(Lotes, QString(QChar(255)));
    QStringList cantidades;
    QStringList lotes;
    DescomponeLista(Cantidades, cantidades);
    DescomponeLista(Lotes, lotes);
    QString resultado;
    for (qsizetype i = 0; i < lotes.size(); ++i) {
        if (i >= cantidades.size()) continue;
        if (Utilidades::ValorMoneda(cantidades[i]) <= Currency{}) continue;
        resultado += lotes[i] + QLatin1Char(' ');
    }
    return resultado;
}

void ObtieneDatosDespacho(const QString& Lote, QString& ControladoPor, QString& IdOrigen) {
    DB_Dll& db = gDB();
    Recordset rs;
    // The blank before the closing apostrophe is the stored form; the comparison ignores it.
    QString sql = QStringLiteral(" select * from stk_despachos where ltrim(rtrim(NroLote)) = ") +
                  db.SQLValue(Lote.trimmed() + QLatin1Char(' '));
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        const QString controlado = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("ControladoPor"))).trimmed();
        if (!controlado.isEmpty()) ControladoPor = controlado;
        if (!Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Descripcion"))).trimmed().isEmpty())
            IdOrigen = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdOrigen"))).trimmed();
    }
    db.CierraRecordset(rs);
}
