#pragma once
// The code-search control: opened over a field while the user types a code, it lists
// description and code of the field's table as the text changes ("select top 100 ... like"),
// hands the chosen code back through CodigoElegido, turns into a month calendar for dates and
// may create a new entry of a small code table. It keeps its own database connection.
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/utilidades/Utilidades.h"

class DB_Dll;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class BusquedaCodigo : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("TipoVB", "BusquedaCodigo")
public:
    explicit BusquedaCodigo(QWidget* parent = nullptr);
    ~BusquedaCodigo() override;

    // The connection text of the database searched; ConnString is the same value.
    QString gConnString() const { return connString_; }
    void setGConnString(const QString& texto) { connString_ = texto; }
    QString ConnString() const { return connString_; }
    void setConnString(const QString& texto) { connString_ = texto; }
    QString Tabla;
    int SelStartInicial = 0;

    QString Buscar;
    QString TextoIngresado;
    QString codigo;
    QString CodigoNoConfirmado;
    QString CodigoAnt;
    QString idLista;
    QString Cuenta;
    QString Usuario;  // whose rights the "+" needs; blank: no direct creation
    bool DeshabilitarBCArticulos = false;
    bool DeshabilitarBCTodos = false;

    // Sets up the search of a table (may rewrite TB and Tabla); false when there is none.
    bool BusquedaDisponible(QString& TB);
    // Searches Buscar and refills the list.
    void Busqueda();
    // The chosen code: the box's text (DesdeTxt) or the list's entry; then CodigoElegido.
    void ObtieneCodigo(bool DesdeTxt);
    void AbrirConexion();
    // The control's own error box (no log line); the button pressed, 0 for no error.
    int TratamientoErrores(const ErrorPrograma& CodErr, int Botones = -1, const QString& Rutina = QString());
    static QString FmtLeerCodigo(const QString& codigo, int Largo = 0);
    static QString FieldVal(const QVariant& valor);
    // A setting read through the database's own procedure "sp1_getCfg".
    QString sp_Cfg(const QString& Campo, QString& ValorAux);
    bool ConexionAbierta() const { return conexionAbierta_; }

    // Direct creation.
    bool AltaDisponible();
    int LargoCodigo() const { return largoCodigo_; }
    void imgMas_Click();

    // Calendar mode.
    void CargarCalendario();
    void CargarMesAño();
    void ArmarAlmanaque(int Mes, int año);
    void Seleccionar(int DIA, bool Asignar);
    int IndCaption(const QString& Caption) const;
    static QString NombreMes(int Nromes);
    static int Nromes(const QString& NombreMes);
    static int CantidadDeDiasDelmes(int Mes, int año);
    void ClsDatosOk(QLineEdit* Textos, int& KeyAscii);

    // The parts, as their names.
    QLineEdit* TxtBusqueda;
    QListWidget* LstBusqueda;
    QLabel* IMGOK;
    QLabel* imgMas;
    QLabel* ImgX;
    QFrame* Calendar;
    QComboBox* CmbMes;
    QComboBox* CmbAño;
    QPushButton* OptDia(int indice) const { return dias_.value(indice); }
    QLabel* LblDesc(int indice) const { return letras_.value(indice); }
    QString CampoDescripcion() const { return campoDescripcion_; }
    QString CampoCodigo() const { return campoCodigo_; }
    QString FiltroBusqueda() const { return filtroBusqueda_; }
    // The control's own database object (null before the first connection).
    DB_Dll* Conexion() const { return conexion_.get(); }

    // The colours of the day buttons, 0x00BBGGRR.
    static constexpr int kNegro = 0x000000;
    static constexpr int kAzul = 0xFF0000;
    static constexpr int kRojo = 0x0000FF;

signals:
    void CodigoElegido();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void ArmaControles();
    void ArmaCalendario();
    void AplicaApariencia();
    void Distribuye();
    void CambioTexto();
    void EnterEnCaja();
    void ClickLista();
    void Calendario_Busqueda();
    void ClickDia(int indice);
    void DobleClickDia(int indice);
    void ClickCombos();
    void ColoreaDia(QPushButton* dia, int color);
    bool Visible(const QWidget* w) const;
    QString SqlTexto(const QString& texto) const;

    QString connString_;
    std::unique_ptr<DB_Dll> conexion_;
    bool conexionAbierta_ = false;
    QString campoDescripcion_;
    QString campoCodigo_;
    QString filtroBusqueda_;
    bool saltarBusqueda_ = false;
    bool calendarioListo_ = true;
    bool enCalendario_ = false;
    bool distribuyendo_ = false;
    int largoCodigo_ = 4;
    QList<QPushButton*> dias_;
    QList<QLabel*> letras_;
};

// Registers the settings procedure the control calls ("sp1_getCfg"), carried out by the
// program on engines without stored procedures: TA_CONFIGURACION by key.
void RegistraProcedimientosBusqueda();
