#pragma once
// An administrator's statements that list `articulos` at `precio` in every sale price class of
// the articles and of the sale price lists (the cost, class 0, as it was): a company in which the
// desk prices the lines a fixture or a benchmark saves at that price, as its discount limit asks.
#include <QString>
#include <QStringList>

inline QStringList ListaAlPrecioSql(const QStringList& articulos, const QString& precio) {
    QStringList codigos;
    for (const QString& a : articulos) codigos << QStringLiteral("'%1'").arg(a);
    const auto clases = [&precio](int hasta) {
        QStringList r{QStringLiteral("PRECIO = ") + precio};
        for (int i = 1; i <= hasta; ++i) r << QStringLiteral("PRECIO%1 = %2").arg(i).arg(precio);
        return r.join(QStringLiteral(", "));
    };
    const QString donde = QStringLiteral(" WHERE IDARTICULO IN (%1)").arg(codigos.join(QStringLiteral(", ")));
    return {QStringLiteral("UPDATE V_MA_ARTICULOS SET ") + clases(8) + donde,
            QStringLiteral("UPDATE V_MA_PRECIOS SET ") + clases(10) + donde + QStringLiteral(" AND TIPOLISTA = 'V'")};
}
