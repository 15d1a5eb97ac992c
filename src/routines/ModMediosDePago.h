#pragma once
// The payment-means accounts a user may use: MA_CUENTAS rows with a payment kind, limited
// for a user by rows of MA_CUENTAS_USUARIOS (a user without rows may use them all).
#include <QString>
#include <QStringList>
#include <QVariant>

// What the list of payment means needs of the lookup object (gConsultas): routines sit
// below the lookup framework, so the caller hands its lookup object in.
class ConsultaDeLista {
public:
    virtual ~ConsultaDeLista() = default;
    // Column whose value the next ConsultaSearch returns; cleared at the end of every search.
    QString CampoDevuelto;
    // Further columns to return.
    QStringList CmpsDevueltos;
    // The value chosen in the last search; empty when nothing was chosen.
    QVariant ValorDevuelto;
    // Shows the rows of the query for the user to choose one.
    virtual void ConsultaSearch(const QString& Consulta, const QStringList& CamposDevueltos, const QString& CampoClave,
                                const QString& CampoBusqueda, const QString& Condicion, const QString& Sentencia,
                                bool Arbol, const QStringList& ValoresDefecto) = 0;
};

// Lets the logged-in user choose one of the payment means allowed to them; the chosen
// account's CodigoOpcional, or "" when nothing was chosen.
QString CargaMediosDePagoGrupo(ConsultaDeLista& Consultas);

// Yes when the logged-in user may use the payment means of the typed short code. The code is
// trimmed and replaced by the code of its payment-means account (empty when none). A code of
// no payment-means account is refused.
bool MedioDePagoHabilitado(QString& Codigo);
