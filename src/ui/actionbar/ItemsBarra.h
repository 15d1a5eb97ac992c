#pragma once
// The action bar's items as a table: the default and report sets, lookup by tag, capacity,
// and the check state of the printer and share items kept by the bar itself.
#include <QString>
#include <QVector>

#include "platform/controles/Controles.h"

struct ItemBarra {
    QString tag;
    QString caption;
    QString tooltip;
    QString iconoNormal;
    QString iconoOver;
    QString iconoDis;
    bool visible = false;
    bool enabled = true;
    int badge = 0;
    bool atencion = false;
    int colorAtencion = controles::RGB(220, 64, 64);
    bool checkable = false;
    bool checked = false;
    bool iconoPropio = false;
};

class ItemsBarra {
public:
    static constexpr int kCapacidadInicial = 18;

    int Cantidad() const { return cantidad_; }
    // The highest row allocated; -1 before the first EnsureCapacity.
    int Capacidad() const { return capacidad_; }
    ItemBarra& Item(int i) { return filas_[i]; }
    const ItemBarra& Item(int i) const { return filas_[i]; }
    bool Valido(int i) const { return i >= 0 && i < cantidad_; }

    // Rows 0..max(n, 18) the first time; later the capacity doubles plus one until it holds n.
    void EnsureCapacity(int n);
    void ResetItemSlot(int i);
    // The first row whose tag, trimmed and upper-cased, is the given one; -1 for a blank tag.
    int FindItem(const QString& tag) const;
    int VisibleItemCount() const;
    // Every allocated row reset, no items, no active or hot item.
    void ClearItems();
    // The nineteen default items (seven shown); the report set of five.
    void LoadDefaultItems();
    void LoadDefaultItemsReportes();
    int AddDefaultItem(const QString& tag, const QString& caption, const QString& tooltip);
    // A design-time caption for a default item's slot (empty: its own caption).
    void FijaLeyendaDiseno(int i, const QString& leyenda);

    // Checkable and checked, the printer and share items through the bar's own fields.
    bool ItemIsCheckable(int i) const;
    bool ItemIsChecked(int i) const;
    void SetItemCheckedAt(int i, bool valor);

    bool impresoraCheckable = true;
    bool impresoraChecked = false;
    bool compartirCheckable = false;
    bool compartirChecked = false;
    int activo = -1;
    int caliente = -1;

    // The built-in icon number of a tag (0 to 18), -1 for none.
    static int BuiltinIconIndex(const QString& tag);

private:
    QVector<ItemBarra> filas_;
    QVector<QString> leyendasDiseno_;
    int cantidad_ = 0;
    int capacidad_ = -1;
};
