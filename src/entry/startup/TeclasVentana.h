#pragma once
// The keys and the focus of the entry window, one object per window: the window's own keys
// (each seen once, before the control that has the focus), the header boxes' and the trip
// box's focus, accepting keys and validation on leaving, the keys of the type and currency
// lists, the configured field order and first detail tab, and the placement beside a
// companion window.
#include <Qt>
#include <QList>

class FrmMvVentas;
class QComboBox;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QObject;
class QWidget;

class TeclasVentana {
public:
    explicit TeclasVentana(FrmMvVentas& ventana) : w_(ventana) {}
    TeclasVentana(const TeclasVentana&) = delete;
    TeclasVentana& operator=(const TeclasVentana&) = delete;

    // ---- the window's event filter and key press (startup/FrmMvVentas_Disposicion.cpp) ----
    // True when the event is spent; otherwise the window's base class handles it.
    bool FiltraEvento(QObject* objeto, QEvent* evento);
    bool TeclaDeVentana(QKeyEvent* evento);

    // ---- the window's keys and the lists' keys (startup/FrmMvVentas_Teclas.cpp) ----
    void Form_KeyDown(int& KeyCode, int Shift);
    void CmbTC_KeyDown(int& KeyCode, int Shift);
    void CmbTC_KeyPress(int& KeyAscii);
    void CmbMoneda_KeyPress(int KeyAscii);   // startup/FrmMvVentas_Moneda.cpp
    void txtfields_KeyDown(int Index, int& KeyCode, int Shift);
    // The trip box: an accepting key validates it and moves on unless refused.
    void txtReparto_KeyDown(int& KeyCode, int Shift);

    // ---- focus, validation on leaving and the lookups (startup/FrmMvVentas_Consultar.cpp) ----
    // Focus on a header box: re-arms its validation, offers the lookup, paints and selects it.
    void txtfields_GotFocus(int Index);
    void txtReparto_GotFocus();
    // Focus leaving a header box for another control: validates it while still armed.
    void txtfields_Validate(QLineEdit* caja, Qt::FocusReason razon);
    // F5 or the bar's CONSULTAR: the lookup the focused box's Tag names, its choice written into
    // the box and accepted as if typed; true when something was chosen.
    bool cmdConsultar();

    // ---- field order and placement (startup/FrmMvVentas_Teclas.cpp) ----
    void ObtieneTabIndex(bool Leer);
    // The window's focus order as the field-order settings left it (tests read it).
    QList<QWidget*>& OrdenTabulacion();
    static void Centrar(QWidget* pForm, QWidget* iForm);

private:
    // The keys of the type and currency lists through their handlers; true when the key is spent.
    bool TeclaDeLista(QComboBox* lista, QKeyEvent* tecla);
    bool EsTeclaVista(const QEvent* evento) const;

    FrmMvVentas& w_;
    short ordenCampos_[24] = {};
    QList<QWidget*> ordenTab_;
    const QEvent* teclaVista_ = nullptr;  // the key the window already previewed
    // Its key and modifiers: Shift pressed and then Enter may come as two events at one address.
    int teclaVistaCodigo_ = 0;
    bool validandoAlSalir_ = false;       // a box left by focus is being validated
};
