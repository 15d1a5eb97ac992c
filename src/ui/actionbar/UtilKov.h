#pragma once
// The side action bar: a flat bar of command items (action word, caption, tooltip, icon,
// badge, attention dot, check mark) laid out vertically, horizontally or as tabs, in one of five
// colour styles or a dark look. A click, or a key passed to KeyAnalisis, raises `click` with the
// item's word; the host reads and sets the items by word.
#include <QHash>
#include <QImage>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "ui/actionbar/BolsaPropiedades.h"
#include "ui/actionbar/DisposicionBarra.h"
#include "ui/actionbar/EstilosBarra.h"
#include "ui/actionbar/ItemsBarra.h"

class UtilKov : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("TipoVB", "UtilKov")
public:
    // A bar placed anew on a window: the first-placement values and the default items.
    explicit UtilKov(QWidget* parent = nullptr);
    // A bar loaded from the values its window kept.
    explicit UtilKov(const BolsaPropiedades& bolsa, QWidget* parent = nullptr);
    // The values to keep, in their order.
    BolsaPropiedades GuardaPropiedades() const;

    // ---- items, layout, events ----
    void LoadDefaultItems();
    void LoadDefaultItemsReportes();
    const ItemsBarra& Items() const { return items_; }
    int FindItem(const QString& tag) const { return items_.FindItem(tag); }
    void RefreshLayout();
    void RepaintItem(int indice);
    void BeginUpdate();
    void EndUpdate();
    int VisibleItemCount() const { return items_.VisibleItemCount(); }
    int ItemActivo() const { return items_.activo; }
    int ItemCaliente() const { return items_.caliente; }
    void SetHotItem(int indice);
    void ClickItem(int indice);
    // The layout in twips, as last laid out.
    const DisposicionBarra& Disposicion() const { return disposicion_; }
    // The item whose part lies under a point (pixels), -1 for the bar's background.
    int ItemEn(const QPoint& punto) const;
    // How many layouts ran (tests of the update lock).
    int LayoutsHechos() const { return layouts_; }

    // ---- colour styles ----
    void ApplyColorStyle(int nStyle);
    void AplicarEstiloVSCode(bool MostrarTitulos, int TamIconoPx);
    EstadoColores Colores() const;
    void ApplyCaptionFont();
    QString FuenteLeyendas() const { return fuenteLeyendas_; }

    // ---- icons ----
    QString ResolveImageFolder() const;
    void LoadItemIcon(int indice);
    QString IconPathForState(int indice) const;
    bool ItemHasIcon(int indice) const;
    // The picture an item's icon surface shows now, fitted and centred (null when none).
    QImage ImagenIcono(int indice) const;

    // ---- items by word ----
    void ClearItems();
    bool AddItem(const QString& BTag, const QString& BCaption, const QString& BToolTip, bool bCheckable = false);
    bool SetItemIcon(const QString& BTag, const QString& zFile);
    void SetItemBadge(const QString& BTag, int nCount);
    void SetItemAttention(const QString& BTag, bool bAttention, int nColor = -1);
    bool ItemAttention(const QString& BTag) const;
    void SetItemAviso(const QString& BTag, bool bAviso, int nColor = -1) { SetItemAttention(BTag, bAviso, nColor); }
    bool ItemAviso(const QString& BTag) const { return ItemAttention(BTag); }
    void SetItemVisible(const QString& BTag, bool bVisible);
    bool ItemVisible(const QString& BTag) const;
    void SetItemEnabled(const QString& BTag, bool bEnabled);
    bool ItemEnabled(const QString& BTag) const;
    void SetActive(const QString& BTag);
    // Esc CANCELAR (else CERRAR), F2 GRABAR, F3 NUEVO, F4 REPORTE, F5 CONSULTAR, F6 PLANILLA,
    // F10 BORRAR: raises `click` when the item is shown and enabled. KeyCode is not changed.
    void KeyAnalisis(int& KeyCode);
    void LoadVSCodeSample();
    void LoadIconsFromFolder(const QString& zFolder);
    void RefreshIcons();
    void SetItemCheckable(const QString& BTag, bool bCheckable);
    bool ItemCheckable(const QString& BTag) const;
    void SetItemChecked(const QString& BTag, bool bChecked);
    bool ItemChecked(const QString& BTag) const;
    void ActualizarBotones();

    // The button property pairs, by their word ("Nuevo", "Consulta", "consultar", "Grabar"...):
    // read loads the default items on an empty bar; a value that is no truth value throws
    // ErrorTipoPropiedad and changes nothing.
    QVariant BotonEnabled(const QString& palabra);
    void FijaBotonEnabled(const QString& palabra, const QVariant& valor);
    QVariant BotonVisible(const QString& palabra);
    void FijaBotonVisible(const QString& palabra, const QVariant& valor);
    QVariant GrabarEnabled() { return BotonEnabled(QStringLiteral("Grabar")); }
    void setGrabarEnabled(const QVariant& v) { FijaBotonEnabled(QStringLiteral("Grabar"), v); }
    QVariant ConsultaEnabled() { return BotonEnabled(QStringLiteral("Consulta")); }
    void setConsultaEnabled(const QVariant& v) { FijaBotonEnabled(QStringLiteral("Consulta"), v); }
    QVariant CancelarEnabled() { return BotonEnabled(QStringLiteral("Cancelar")); }
    void setCancelarEnabled(const QVariant& v) { FijaBotonEnabled(QStringLiteral("Cancelar"), v); }
    QVariant NuevoEnabled() { return BotonEnabled(QStringLiteral("Nuevo")); }
    void setNuevoEnabled(const QVariant& v) { FijaBotonEnabled(QStringLiteral("Nuevo"), v); }
    QVariant CerrarEnabled() { return BotonEnabled(QStringLiteral("Cerrar")); }
    void setCerrarEnabled(const QVariant& v) { FijaBotonEnabled(QStringLiteral("Cerrar"), v); }

    bool ImpresoraCheckable() const { return items_.impresoraCheckable; }
    void setImpresoraCheckable(bool v);
    bool ImpresoraChecked() const { return items_.impresoraChecked; }
    void setImpresoraChecked(bool v);
    bool CompartirCheckable() const { return items_.compartirCheckable; }
    void setCompartirCheckable(bool v);
    bool CompartirChecked() const { return items_.compartirChecked; }
    void setCompartirChecked(bool v);

    // The whole bar's Enabled (the host's busy mark); a value that is no truth value throws.
    QVariant BarraHabilitada() const { return habilitada_; }
    void setBarraHabilitada(const QVariant& valor);

    // ---- layout, colour and context properties ----
    double GroupGap() const { return props_.groupGap; }
    void setGroupGap(double v);
    QString GroupBreakAfterTag() const { return props_.groupBreakAfterTag; }
    void setGroupBreakAfterTag(const QString& v) { FijaCorteGrupo(v, QStringLiteral("GroupBreakAfterTag")); }
    void setGroupBreakTag(const QString& v) { FijaCorteGrupo(v, QStringLiteral("GroupBreakTag")); }
    bool SoloTitulo() const { return props_.soloTitulo; }
    void setSoloTitulo(bool v);
    bool ShowCaptions() const { return props_.showCaptions; }
    void setShowCaptions(bool v) { FijaLeyendas(v, QStringLiteral("ShowCaptions")); }
    void setMostrarTitulo(bool v) { FijaLeyendas(v, QStringLiteral("MostrarTitulo")); }
    void setConTitulo(const QVariant& v) { FijaLeyendas(ValorLogico(v), QStringLiteral("ConTitulo")); }
    bool Horizontal() const { return props_.horizontal; }
    void setHorizontal(bool v) { FijaHorizontal(v, QStringLiteral("Horizontal")); }
    void setModoHorizontal(bool v) { FijaHorizontal(v, QStringLiteral("ModoHorizontal")); }
    bool AutoOrientacion() const { return props_.autoOrientacion; }
    void setAutoOrientacion(bool v);
    double ItemHeight() const { return props_.itemHeight; }
    void setItemHeight(double v);
    double ItemGap() const { return props_.itemGap; }
    void setItemGap(double v) { FijaHueco(v, QStringLiteral("ItemGap")); }
    void setButtonGap(double v) { FijaHueco(v, QStringLiteral("ButtonGap")); }
    void setSeparacionBotones(double v);
    double TopOffset() const { return props_.topOffset; }
    void setTopOffset(double v);
    void setTopBotones(double v);
    double IconSize() const { return iconSize_; }
    void setIconSize(double v);
    int IconPx() const { return iconPx_; }
    void setIconPx(int v) { FijaIconPx(v, QStringLiteral("IconPx")); }
    void setTamanoIcono(int v);
    QString ImageFolder() const { return imageFolder_; }
    void setImageFolder(const QString& v);
    bool DebugMode() const { return debug_; }
    void setDebugMode(bool v);
    QString ContextUserName() const { return contextoUsuario_; }
    void setContextUserName(const QString& v);
    QString ContextDbName() const { return contextoBase_; }
    void setContextDbName(const QString& v);
    bool EstiloVSCode() const { return vscode_; }
    void setEstiloVSCode(bool v);
    int Estilo() const { return colores_.estilo; }
    void setEstilo(int v);
    int Theme() const { return colores_.estilo; }
    void setTheme(int v);
    int NormalBackColor() const { return colores_.normal; }
    void setNormalBackColor(int v);
    int ActiveBackColor() const { return colores_.activo; }
    void setActiveBackColor(int v);
    int ActiveBarColor() const { return colores_.barra; }
    void setActiveBarColor(int v);

    // The style of StyleForContext: the settings file's for the context names.
    int StyleForContext() const;

    static int TwipsToPixels(double twips);
    static int PixelsToTwips(int pixeles);

signals:
    void click(const QString& BTag);
    void CheckClick(const QString& caption, bool checked);
    void PropiedadCambiada(const QString& nombre);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    void Inicia();
    void PrimeraColocacion();
    void CargaPropiedades(const BolsaPropiedades& bolsa);
    void EnsureDefaultItems();
    void Aviso(const QString& nombre) { emit PropiedadCambiada(nombre); }
    void FijaCorteGrupo(const QString& v, const QString& aviso);
    void FijaLeyendas(bool v, const QString& aviso);
    void FijaHorizontal(bool v, const QString& aviso);
    void FijaHueco(double v, const QString& aviso);
    void FijaIconPx(int v, const QString& aviso);
    QString TagDePalabra(const QString& palabra) const;
    void AsignaArchivosIcono(int indice, const QString& carpeta);
    PropiedadesBarra Propiedades() const;
    MedidorTexto Medidor(bool sinIcono = false) const;
    QImage CargaImagen(const QString& ruta) const;
    void PintaItem(QPainter& g, const PartesItem& partes) const;

    ItemsBarra items_;
    EstadoColores colores_;
    DisposicionBarra disposicion_;
    bool habilitada_ = true;
    // The layout's properties (the bar's size is filled in at each layout).
    PropiedadesBarra props_;
    double iconSize_ = 630;
    int iconPx_ = 42;
    QString imageFolder_;
    bool debug_ = false;
    QString contextoUsuario_;
    QString contextoBase_;
    bool vscode_ = false;
    QString fuenteLeyendas_ = QStringLiteral("Segoe UI");
    double tamanoLeyenda_ = 8;
    int bloqueo_ = 0;
    bool pendiente_ = false;
    int layouts_ = 0;
    int presionado_ = -1;
    mutable QHash<QString, QImage> imagenes_;
};
