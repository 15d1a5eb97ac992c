#include "routines/ModGrillas.h"

#include "platform/utilidades/Utilidades.h"

QVector<EntradaTotalizador> gListaTotalizador;

void BlanqueaFilaGrilla(QAbstractItemModel& grilla, int fila, int colDesde) {
    if (fila < 0 || fila >= grilla.rowCount()) return;
    for (int c = qMax(colDesde, 0); c < grilla.columnCount(); ++c) grilla.setData(grilla.index(fila, c), QString());
}

bool HayLineasEnGrillas(const QAbstractItemModel* grilla1, const QAbstractItemModel* grilla2,
                        const QAbstractItemModel* grilla3) {
    for (const QAbstractItemModel* g : {grilla1, grilla2, grilla3}) {
        if (!g) continue;
        for (int f = 1; f < g->rowCount(); ++f)
            if (!g->index(f, 0).data(Qt::EditRole).toString().trimmed().isEmpty()) return true;
    }
    return false;
}

int BuscaSerieEnLista(const QString& clave) {
    const QString buscada = clave.trimmed();
    static const QString marcas = QString(QChar(255)) + QChar(0);
    for (int i = 0; i < gListaTotalizador.size(); ++i) {
        const QString k = Utilidades::QuitaCaracteres(gListaTotalizador[i].clave, marcas).trimmed();
        if (k.compare(buscada, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void ReiniciaListaTotalizador() { gListaTotalizador.clear(); }
