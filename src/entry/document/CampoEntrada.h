#pragma once
// A field as field validation sees it: the properties of a header box, the trip box or an
// in-cell editor, never the widget itself. The window hands its boxes through an adapter; an
// editor's value checked before it reaches a cell is kept in memory (CampoMemoria).
#include <QString>

class CampoEntrada {
public:
    virtual ~CampoEntrada() = default;
    virtual QString Name() const = 0;       // "txtfields", "txtEdit2", "txtReparto"...
    virtual QString DataField() const = 0;
    virtual QString Tag() const = 0;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& texto) = 0;
    virtual QString ToolTipText() const = 0;
    virtual void SetToolTipText(const QString& texto) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool valor) = 0;
};

// A field held in memory.
class CampoMemoria : public CampoEntrada {
public:
    CampoMemoria(QString name, QString dataField, QString tag = QString(), QString text = QString())
        : name_(std::move(name)), dataField_(std::move(dataField)), tag_(std::move(tag)), text_(std::move(text)) {}
    QString Name() const override { return name_; }
    QString DataField() const override { return dataField_; }
    QString Tag() const override { return tag_; }
    QString Text() const override { return text_; }
    void SetText(const QString& texto) override { text_ = texto; }
    QString ToolTipText() const override { return toolTip_; }
    void SetToolTipText(const QString& texto) override { toolTip_ = texto; }
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool valor) override { enabled_ = valor; }
    void SetTag(const QString& tag) { tag_ = tag; }
    void SetDataField(const QString& campo) { dataField_ = campo; }

private:
    QString name_, dataField_, tag_, text_, toolTip_;
    bool enabled_ = true;
};

// A grid cell as the field its editor (`editor`, "txtEdit2"...) would be on it: the column's
// binding and the cell's text, cut to the editor's length. The whole-document checks run the
// field cases on these; the editor stays where it is.
CampoMemoria CampoDeCelda(const QString& editor, int columna, const QString& texto);
