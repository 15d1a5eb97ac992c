#pragma once
// What the document picker asks the database, without the window: the kind key turned into a
// code and modes, the search condition of the two boxes, the statement of each code, and the
// column headers of each code. Values from the boxes and the server date reach the text only
// as quoted literals.
#include <QDate>
#include <QList>
#include <QString>

#include <QStringView>
#include <initializer_list>

class DB_Dll;

// Codes, kind keys and setting values compare without regard to letter case.
bool MismoCodigo(const QString& a, QStringView b);
bool CodigoEntre(const QString& codigo, std::initializer_list<const char16_t*> lista);

// The code and modes a kind key stands for ("NP/PENDIENTES" -> "NP", pending).
struct ClaveComprobante {
    QString codigo;
    bool pendiente = false;
    bool transporte = false;
};
ClaveComprobante TraduceClaveComprobante(const QString& TC);

// The settings a run reads; a missing one reads as a single blank.
struct AjustesConsultaCptes {
    QString UsaRemitoContado = QStringLiteral(" ");
    QString EntregaParcialRemito = QStringLiteral(" ");
    QString FacturaNPPreparadas = QStringLiteral(" ");
    QString VigenciaPresupuestos = QStringLiteral(" ");
    QString NPSinAprobar = QStringLiteral(" ");
};

// Placeholders of the two search boxes: a box still holding one searches nothing.
extern const QString kPlaceholderNombre;
extern const QString kPlaceholderNumero;

// The condition of the boxes: the number box wins over the name box; empty when neither is used.
QString CondicionBusquedaCptes(const DB_Dll& db, const QString& nombre, const QString& numero);

// The caller's condition without the word "where" (only as a whole word, any letter case).
QString QuitaWhereFiltro(const QString& Filtro);

struct PedidoConsultaCptes {
    QString codigo;            // after the translation ("RM" in the transport mode)
    bool pendiente = false;
    bool transporte = false;
    QString Filtro;
    QString nombre;            // texts of the search boxes as they stand
    QString numero;
    AjustesConsultaCptes ajustes;
    QDate fechaServidor;       // for the quotes' validity
};
QString SentenciaConsultaCptes(const DB_Dll& db, const PedidoConsultaCptes& p);

// The column headers of a code ("RM-T" in the transport mode): caption and width in letters.
struct EncabezadoCptes {
    QString titulo;
    int letras = 0;
};
QList<EncabezadoCptes> EncabezadosCptes(const QString& codigo);
