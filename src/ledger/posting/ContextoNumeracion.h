#pragma once
// The numbering context of one save: every ledger entry number the save uses is taken here,
// never handed out twice, and claimed in the register MV_ASIENTOS_NUMEROS by a statement of
// the save's own batch. Two desks that read the same number clash on the register's key; the
// loser's save fails as a duplicate (2627) and is built again with fresh numbers.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "access/ErrorBD.h"

class Conexion;

class ContextoNumeracion {
public:
    // Reads through the main database object.
    ContextoNumeracion();
    // Reads through a connection of its own (another desk, tests).
    explicit ContextoNumeracion(Conexion& conexion);

    // A number for an entry of the month, period and register: at least the next free one
    // plus Desplazamiento, and above every number this context handed out for them. Throws
    // ExcepcionBD when the ledger cannot be read.
    int TomaNroAsiento(int MesOperativo, long long Periodo, const QString& TipoReg, int Desplazamiento = 0);
    // A document number without a header row of its own (the cost of goods of a sale), claimed
    // in MV_CPTE_NUMEROS so that two desks never both commit it.
    void ReclamaNroCpte(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra);
    // The claims of the numbers handed out, for the head of the save batch.
    QStringList SentenciasReclamo() const;
    // Forgets the numbers handed out: a retry takes fresh ones.
    void Olvida() {
        tomados_.clear();
        documentos_.clear();
    }
    int Cantidad() const { return static_cast<int>(tomados_.size()); }

private:
    struct Tomado {
        int mes;
        long long periodo;
        QString registro;
        int numero;
    };
    Conexion* conexion_ = nullptr;
    QList<Tomado> tomados_;
    QStringList documentos_;
};

// The claim of a document number, for a batch built without a save's context.
QString SentenciaReclamoCpte(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra);
// The highest number of the type claimed or posted for the point of sale and letter (0 for none).
long long UltimoNroCpteReclamado(const QString& TC, const QString& Sucursal, const QString& Letra);
// True when the number was claimed by a committed save or posted in the ledger.
bool NroCpteOcupado(const QString& TC, const QString& Sucursal, const QString& Numero, const QString& Letra);

// Next free entry number read through the connection (main object when null). Throws.
int ProximoNroAsientoEn(Conexion* conexion, int MesOperativo, long long Periodo, const QString& TipoReg);

// Runs a save built by `arma` in one transaction on the connection, the claims first. On a
// duplicate key (2627) the save is built again with fresh numbers, at most `intentos` times.
// nullopt when it committed; else the error of the last try (nothing of it left written).
std::optional<ErrorBD> GrabaConNumeracion(Conexion& conexion, const std::function<QStringList(ContextoNumeracion&)>& arma,
                                          int intentos = 5);
// The same on the main database through the save's statement-list runner.
bool GrabaConNumeracion(const std::function<QStringList(ContextoNumeracion&)>& arma, long long& errorNativo,
                        int intentos = 5);
