#pragma once
// The stock members of the shared document object: document sign, balances by lot, serial and
// position, the stock movement of a saved document (its rows, the consumption of components and
// the stock ledger entry), the automatic lot and the audit row. It works over the document's
// ClsCmnCptes, whose settings (LenDescripcion, PIVA, AsientosXStock) were read at its creation.
#include <QString>
#include <QStringList>

class ClsCmnCptes;
class ContextoNumeracion;
class FlexGrid;

// What ActualizaStock takes besides the grid. The defaults are what the document save passes.
struct ParametrosStock {
    QString TC;
    QString SucNroLetra;                                  // the document's IDCOMPROBANTE (13)
    QString IdComplemento = QStringLiteral("0");
    QString Fecha;                                        // the header date text
    QString IdDeposito;                                   // normalised in place
    QString IdDepositoDestino;                            // normalised in place
    QString IdMotivoStock;                                // normalised in place
    QString TcOrigen;                                     // normalised in place
    QString ComprobanteOrigen;                            // normalised in place
    bool EsTransferencia = false;
    QString Cuenta;
    bool GeneraSentenciaSQL = true;                       // false: the immediate mode
    QString IdTecnico = QStringLiteral("Null");
    QString LoteFijo;
    QString Aduana;
    QString LoteOrigen;
    int SignoRemota = 0;
    bool MuestraCartel = false;
    QString IdVendedor;
    double SecuenciaFija = 0;
    QString ArtMoneda = QStringLiteral("   1");
    double ArtCotizacion = 1;
    // The save's numbering context: the ledger entry takes its number there.
    ContextoNumeracion* Contexto = nullptr;
};

// The statements of one stock movement, in order: the purchase order's reception date (when
// due), the stock rows, the component rows and their numbering statement (Movimiento), then the
// stock ledger entry (Asiento). The save appends Sentencias() as single statements.
struct SentenciasStock {
    QStringList Movimiento;
    QStringList Asiento;
    QStringList Sentencias() const { return Movimiento + Asiento; }
    // The joined form: CR before each movement statement, then CR and the ledger text (CR LF
    // before each of its statements).
    QString Texto() const;
};

// The ledger text of a list of entry statements: CR LF before each.
QString TextoAsiento(const QStringList& sentencias);

class ClsCmnStock {
public:
    explicit ClsCmnStock(ClsCmnCptes& cptes);

    // Set by the save before its sales ledger entry; "ND" is -1 for the VAT book when set.
    bool DebitoProveedor = false;

    // +1 or -1 for stock (LibroIVA false) or the VAT book and balances (LibroIVA true); 0 with a
    // message when TC is not a document type.
    int ObtieneSignoComprobante(const QString& TC, bool LibroIVA) const;

    // Balances. "Ignorar" leaves an argument open; warehouse and unit may be filled in place.
    double ObtieneStock(const QString& IdArticulo, QString& IdDeposito, const QString& NroLote, const QString& NroSerie,
                        const QString& IdPosicion, QString& IdUnidad) const;
    double ObtieneStockLOTE(const QString& IdArticulo, const QString& IdDeposito, const QString& NroLote) const;
    void ObtieneStockxEquiv(const QString& IdDeposito, const QString& IdArticulo, const QString& UdBase,
                            const QString& udEquivBuscada, double& StockUdBase, double& StockEquiv) const;

    // The next automatic lot: the highest lot beginning with a blank, plus one ("1" for none).
    QString ObtieneLoteAutomatico() const;
    // True when a document already has "spnl" stock rows pointing to it.
    bool TieneSPNL(const QString& Tcp, const QString& IdCptep) const;

    // The stock movement of a saved document (see ParametrosStock). Collecting mode: the
    // statements come back in Sentencias and nothing is written. Immediate mode: they run at
    // once, all in one transaction of the routine's own. HayError when the movement failed (the
    // user has no business unit, an unreadable quantity, a failed statement): nothing is sent.
    void ActualizaStock(FlexGrid& MSFlexGrid2, ParametrosStock& p, SentenciasStock& Sentencias, bool& HayError);

    // The stock ledger entry of a document: TipoMov 1 to 5 from the stock movement, 99 the cost of
    // goods of a sale (posted as "CMV" with its own number). SoloRegistro 0 the whole grid, n only
    // row n. Each entry balances; empty when nothing is to be posted. The entry number comes from
    // Contexto when given, else from the ledger.
    QStringList GeneraAsientoStock(const FlexGrid& Grid, QString& eMotivoStock, QString& TC, QString& suc, QString& Nro,
                                   QString& Letra, const QString& fecha, bool& EsDebito, int TipoMov, int SoloRegistro,
                                   int& Secuencia, ContextoNumeracion* Contexto = nullptr);

    // The audit row of V_MV_CPTEACCIONES for an added ("A"), modified ("M") or deleted ("B")
    // document: returned in SentenciaSQL, or run at once.
    void ActualizaBuchon(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento, bool lEsAlta,
                         bool lEsModificacion, bool GeneraSentencia, QString& SentenciaSQL, const QString& NroAsiento,
                         const QString& Cuenta, const QString& ProcesoLote) const;

    ClsCmnCptes& Cptes() const { return cptes_; }

private:
    ClsCmnCptes& cptes_;
    // The last entry number of a per-row posting (SoloRegistro above 1 continues it).
    long long ultimoNroAsiento_ = 0;
};
