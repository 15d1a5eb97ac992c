#include "items/master/CodigosMaestros.h"

#include <QChar>
#include <QStringList>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"

namespace codigos_maestros {
namespace {

bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The leading digits of a text as a number (0 when none).
long long NumeroInicial(const QString& t) {
    int i = 0;
    while (i < t.size() && t[i].isDigit()) ++i;
    return t.left(i).toLongLong();
}

QString TresCifras(long long n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// The greatest value of a query's column "Maximo": nullopt without a row, a null QVariant for Null.
std::optional<QVariant> Maximo(const QString& sql) {
    Recordset rs;
    QString s = sql;
    gDB().AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
    if (rs.Eof()) return std::nullopt;
    const QVariant v = rs.Campo(QStringLiteral("Maximo"));
    rs.Close();
    return v;
}

// A statement of the code tables, run by itself; the database's refusal is shown and ends the code.
bool InsertaFila(const QString& sql) {
    long long filas = 0;
    gDB().gCnn().Errors.clear();
    const bool ok = gDB().EjecutaConsultaSQL(sql, &filas);
    if (!gDB().gCnn().Errors.isEmpty()) {
        dlg::MsgBox(gDB().gCnn().Errors.first().Description);
        return false;
    }
    return ok;
}

QString ObtieneCodigoPorInicial(const QString& Tabla, const QString& Campo, QChar inicial) {
    const auto m = Maximo(QStringLiteral("SELECT MAX(") + Campo + QStringLiteral(") AS Maximo From ") + Tabla +
                          QStringLiteral(" WHERE (SUBSTRING(") + Campo + QStringLiteral(", 1, 1) = ") +
                          gDB().SQLValue(QString(inicial)) + QStringLiteral(") "));
    if (!m) return {};
    QString codigo;
    if (m->isNull()) {
        if (inicial.isLetter()) codigo = QString(inicial) + u'1';
        else if (inicial.isDigit()) codigo = QString(inicial) + QStringLiteral("000");
        else return {};
    } else {
        const QString maximo = m->toString();
        if (inicial == u' ') codigo = QStringLiteral(" ") + QString::number(Utilidades::ValorMoneda(maximo).ToDouble() + 1, 'f', 0);
        else if (inicial.isLetter()) codigo = QString(inicial) + QString::number(NumeroInicial(maximo.mid(1).trimmed()) + 1);
        else codigo = QString::number(NumeroInicial(maximo.trimmed()) + 1);
    }
    return codigo.size() > 4 ? QString() : codigo;
}

QString CodigoFamilia(const QString& Tabla, int L, const QString& padre) {
    QString sql;
    if (!padre.isEmpty())
        sql = QStringLiteral("SELECT MAX(Idfamilia) AS Maximo From ") + Tabla + QStringLiteral(" WHERE substring(idfamilia,1,") +
              QString::number(padre.size()) + QStringLiteral(") = ") + gDB().SQLValue(padre) +
              QStringLiteral(" and LEN(LTRIM(RTRIM(Idfamilia))) = ") + QString::number(L) + u' ';
    else
        sql = QStringLiteral("SELECT MAX(Idfamilia) AS Maximo From ") + Tabla +
              QStringLiteral(" WHERE LEN(LTRIM(RTRIM(Idfamilia))) = ") + QString::number(L) + u' ';
    const auto m = Maximo(sql);
    if (!m) return {};
    if (m->isNull())
        return padre.isEmpty() ? QStringLiteral("%1").arg(1, L, 10, QLatin1Char('0')) : padre + QStringLiteral("01");
    const QString maximo = m->toString().trimmed();
    if (!padre.isEmpty())
        return padre + QStringLiteral("%1").arg(NumeroInicial(maximo.mid(padre.size())) + 1, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1").arg(NumeroInicial(maximo) + 1, L, 10, QLatin1Char('0'));
}

QString Familia(const QString& Tabla, QString& valor) {
    const QStringList elementos = valor.split(QChar(0xFF));
    QString codigo, padre;
    for (int p = 0; p < elementos.size(); ++p) {
        valor = elementos[p].trimmed();
        if (valor.isEmpty()) continue;
        const int L = 2 * (p + 1);
        Recordset rs;
        const QString condicion = QStringLiteral(" where Descripcion = ") + gDB().SQLValue(valor) +
                                  QStringLiteral(" and len(ltrim(rtrim(idfamilia))) = ") + QString::number(L);
        if (gDB().ExisteEnTablaST(Tabla, valor, QStringLiteral("descripcion"), &rs, 8, condicion, false)) {
            codigo = rs.Campo(QStringLiteral("IdFamilia")).toString();
            padre = codigo.trimmed();
            continue;
        }
        codigo = CodigoFamilia(Tabla, L, padre).trimmed();
        if (codigo.isEmpty()) return {};
        padre = codigo;
        if (!InsertaFila(QStringLiteral("insert into ") + Tabla + QStringLiteral("(idfamilia,descripcion) values(") +
                         gDB().SQLValue(codigo) + u',' + gDB().SQLValue(valor) + u')'))
            return {};
    }
    return codigo;
}

QString ColorTalle(const QString& Tabla, QString& valor, bool esColor) {
    const QString nombre = valor.trimmed();
    if (nombre.isEmpty()) return {};
    const QString prefijo = esColor ? QStringLiteral("COLOR_ART_") : QStringLiteral("TALLE_ART_");
    Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE VALOR = ") + gDB().SQLValue(nombre) +
                  QStringLiteral(" AND CLAVE LIKE '") + prefijo + QStringLiteral("%'");
    gDB().AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (!rs.Eof()) return rs.Campo(QStringLiteral("Descripcion")).toString();
    rs.Close();
    // The running number of the kind, read from the second character of the highest code.
    const auto m = Maximo(QStringLiteral("SELECT MAX(DESCRIPCION) AS Maximo From TA_CONFIGURACION WHERE CLAVE LIKE '") +
                          prefijo + QStringLiteral("%' "));
    long long n = 1;
    if (m && !m->isNull()) n = NumeroInicial(m->toString().mid(1).trimmed()) + 1;
    const QString codigo = Utilidades::AjustaLargo(QString::number(n), 25);
    const QString guardado = esColor ? valor : nombre;
    // The colour's statement has no blank before its column list, the size's has one.
    const QString tabla = esColor ? QStringLiteral("TA_CONFIGURACION") : QStringLiteral("TA_CONFIGURACION ");
    if (!InsertaFila(QStringLiteral("insert into ") + tabla + QStringLiteral("(Grupo,Clave,Valor,Descripcion) values('DATOS',") +
                     gDB().SQLValue(prefijo + nombre) + u',' + gDB().SQLValue(guardado) + u',' + gDB().SQLValue(codigo) +
                     u')'))
        return {};
    return codigo;
}

}  // namespace

QString LetraSexo(const QString& valor) {
    const QString v = valor.toUpper();
    if (v == u"M" || v == u"MASCULINO" || v == u"MAN" || v == u"MEN") return QStringLiteral("M");
    if (v.isEmpty() || v == u"F" || v == u"FEMENINO" || v == u"FEMALE") return QStringLiteral("F");
    if (v == u"D" || v == u"DERECHO" || v == u"DERECHA") return QStringLiteral("D");
    if (v == u"I" || v == u"IZQUIERDO" || v == u"IZQUIERDA") return QStringLiteral("I");
    return QStringLiteral("U");
}

QString ObtieneCodigoLibre(const QString& Tabla, const QString& Campo) {
    QString codigo = ObtieneCodigoPorInicial(Tabla, Campo, u' ');
    if (codigo.isEmpty()) {
        // A series that overflows into the next digit leaves the code to that digit's own series.
        for (char d = '1'; d <= '9' && codigo.isEmpty(); ++d) {
            codigo = ObtieneCodigoPorInicial(Tabla, Campo, QChar(d));
            if (!codigo.isEmpty() && codigo[0] != QChar(d)) codigo.clear();
        }
    }
    const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    for (int i = 0; i < letras.size() && codigo.isEmpty(); ++i) codigo = ObtieneCodigoPorInicial(Tabla, Campo, letras[i]);
    if (codigo.isEmpty()) return {};
    // First character and a number of at least three digits: " 14" -> " 014", "A1" -> "A001".
    return codigo.left(1) + TresCifras(NumeroInicial(codigo.mid(1)));
}

QString ElCodigo(const QString& Tabla, QString& valor) {
    valor = Utilidades::QuitaCaracteres(valor, QStringLiteral("'\","));
    struct Tipo {
        const char* tabla;
        const char* campo;
        const char* insercion;
        bool ajusta;
    };
    static const Tipo tipos[] = {{"v_ta_tipoarticulo", "IdTipo", "idtipo", false},
                                 {"v_ta_rubros", "IdRubro", "idrubro", true},
                                 {"v_ta_unidad", "IdUnidad", "idUnidad", true}};
    for (const Tipo& t : tipos) {
        if (!Igual(Tabla, t.tabla)) continue;
        // An empty description names no row: none is created or matched.
        if (valor.isEmpty()) return {};
        Recordset rs;
        if (gDB().ExisteEnTablaST(Tabla, valor, QStringLiteral("descripcion"), &rs, 8, QString(), false))
            return rs.Campo(QString::fromLatin1(t.campo)).toString();
        QString codigo = ObtieneCodigoLibre(Tabla, QString::fromLatin1(t.campo));
        if (codigo.isEmpty()) return {};
        if (t.ajusta) codigo = Utilidades::AjustaLargo(codigo, 4);
        if (!InsertaFila(QStringLiteral("insert into ") + Tabla + u'(' + QString::fromLatin1(t.insercion) +
                         QStringLiteral(",descripcion) values(") + gDB().SQLValue(codigo) + u',' + gDB().SQLValue(valor) +
                         u')'))
            return {};
        return codigo;
    }
    if (Igual(Tabla, "v_ta_familias")) return Familia(Tabla, valor);
    if (Igual(Tabla, "Color")) return ColorTalle(Tabla, valor, true);
    if (Igual(Tabla, "Talle")) return ColorTalle(Tabla, valor, false);
    if (Igual(Tabla, "Sexo")) return LetraSexo(valor);
    return {};
}

}  // namespace codigos_maestros
