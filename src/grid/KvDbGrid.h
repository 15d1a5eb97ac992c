#pragma once
// The paged data grid as the window-state routines see it: its page size and its selected
// columns. The grid itself (paging, columns, export) comes with its own windows; this holds
// the two values a window saves and restores, and no inner column grid.
#include <QSet>
#include <QString>
#include <QWidget>

class KvDbGrid : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("TipoVB", "KvDbGrid")
    Q_PROPERTY(int PageSize READ PageSize WRITE setPageSize)
    Q_PROPERTY(QString CamposSel READ CamposSel WRITE setCamposSel)
public:
    explicit KvDbGrid(QWidget* parent = nullptr);

    int PageSize() const { return pageSize_; }
    // Stores the size and marks it changed; the grid is not reloaded.
    void setPageSize(int tamano);
    QString CamposSel() const { return camposSel_; }
    void setCamposSel(const QString& campos);
    // The properties changed since the grid was made (for the host's property bag).
    bool PropiedadCambiada(const QString& nombre) const { return cambiadas_.contains(nombre.toUpper()); }

signals:
    void PropiedadModificada(const QString& nombre);

private:
    int pageSize_ = 0;
    QString camposSel_;
    QSet<QString> cambiadas_;
};
