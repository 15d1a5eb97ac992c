#pragma once
// What one save works out once and every statement builder of it reads: the document values
// and the statement list. The save (FrmMvVentas::ActualizarDatos) owns one of each per call;
// its sections (header row, lines, applications, sales entry, receipt...) take them by reference.
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/Currency.h"

// The save's ordered statement list. It always ends with an empty entry: a builder stores into
// that entry and grows the list (Agrega), so empty entries never carry a statement. An entry may
// hold several statements separated by line breaks.
class ListaDeSentencias {
public:
    ListaDeSentencias() : entradas_{QString()} {}
    // Stores the statement in the empty last entry and opens a new one.
    void Agrega(const QString& sentencia) {
        entradas_.last() = sentencia;
        entradas_.append(QString());
    }
    void Agrega(const QStringList& sentencias) {
        for (const QString& s : sentencias) Agrega(s);
    }
    const QStringList& Entradas() const { return entradas_; }
    // The entries that carry a statement, in order.
    QStringList Sentencias() const {
        QStringList r;
        for (const QString& s : entradas_)
            if (!s.isEmpty()) r.append(s);
        return r;
    }
    int Cantidad() const { return static_cast<int>(entradas_.size()) - 1; }
    void Limpia() {
        entradas_ = QStringList{QString()};
        contadas_.clear();
    }
    // The two halves of an append, for builders that leave extra empty entries.
    void Guarda(const QString& sentencia) { entradas_.last() = sentencia; }
    // The same for a statement that must change at least one row: one that changes none rolls
    // the save back.
    void GuardaContada(const QString& sentencia) {
        Guarda(sentencia);
        contadas_.insert(sentencia);
    }
    const QSet<QString>& Contadas() const { return contadas_; }
    void Crece() { entradas_.append(QString()); }
    // The entries themselves, for the shared statement builders that grow a list.
    QStringList& Lista() { return entradas_; }

private:
    QStringList entradas_;
    QSet<QString> contadas_;
};

// Document values of one save.
struct ValoresDocumento {
    QString SucNroLetra;     // point of sale, number and letter, no separators
    QString TC;              // type code fitted to 4 characters
    QString IdComplemento = QStringLiteral("0");
    QString FechaCpte;       // header "FECHA", trimmed
    Currency Cotiza;         // rate the rows use
    QString MonedaCpte;      // currency as stored, fitted to 4
    QString CondIVA;         // fitted to 4
    long long Periodo = 0;   // accounting period of the document date
    QString MotivoVta;       // fitted to 4
    QString DescMotivo;
    QString Cuenta;
    QString CondVta;
    QString AP_SucNroLetra;  // applied document; empty when none
    QString AP_TC;
    QString SqlCreditoExcedido;
    Currency TotalDebe;      // running sums of the save's ledger rows
    Currency TotalHaber;
    bool DescargaStock = false;
    bool RegistraLibroIva = false;
    bool AfectaCuentaCorriente = false;
    bool FacturacionRemitos = false;
    bool FacturacionPedidos = false;
    bool FacturacionOTS = false;
};
