#include "grid/KvDbGrid.h"

KvDbGrid::KvDbGrid(QWidget* parent) : QWidget(parent) {}

void KvDbGrid::setPageSize(int tamano) {
    pageSize_ = tamano;
    cambiadas_.insert(QStringLiteral("PAGESIZE"));
    emit PropiedadModificada(QStringLiteral("PageSize"));
}

void KvDbGrid::setCamposSel(const QString& campos) {
    camposSel_ = campos;
    cambiadas_.insert(QStringLiteral("CAMPOSSEL"));
    emit PropiedadModificada(QStringLiteral("CamposSel"));
}
