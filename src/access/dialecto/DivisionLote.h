#pragma once
// What the batch splitter decides at a line break, apart from how it walks the batch: whether
// the next line's first word starts a statement, and whether the statement gathered so far is
// whole. Internal to the dialect layer (and its tests).
#include "access/dialecto/TokenVista.h"

namespace division_lote {

// A word that begins a statement on a new line of a batch.
bool EmpiezaSentencia(const TokenVista& t);

// A token after which a statement cannot end.
bool PideContinuacion(const TokenVista& t);

// The statement gathered so far, kept as far as it decides whether the statement is whole: its
// first and last tokens, the head of an IF, and what its body has at depth 0. A batch of
// hundreds of statements is split without keeping any statement's tokens.
class Reunida {
public:
    // The next token at depth 0: what lies inside parentheses decides nothing and is never
    // given, only the parentheses that open and close at depth 0.
    void Agrega(const TokenVista& t) {
        ultimo_ = t;
        // Most tokens of a batch change nothing but the last one seen.
        if (n_++ > 0 && !esSi_ && (t.tipo != TipoToken::Palabra || !BuscaPalabras())) return;
        AgregaDespacio(t);
    }
    void Limpia() { *this = Reunida(); }
    bool Vacia() const { return n_ == 0; }
    bool SoloGo() const { return n_ == 1 && primero_.Es(u"GO"); }
    // Its first token (when it is not empty).
    const TokenVista& Primero() const { return primero_; }
    // Whether it is whole, given the word that starts the next line.
    bool EstaCompleta(const TokenVista& siguiente) const;

private:
    enum class Fase {
        Cuerpo,        // a statement, or the statement an IF's condition governs
        TrasSi,        // IF: NOT, EXISTS or the condition's parenthesis next
        TrasNo,        // IF NOT: EXISTS or the parenthesis next
        TrasExiste,    // IF [NOT] EXISTS: the parenthesis next
        Condicion,     // the IF's condition opened: its closing parenthesis next
        SinCondicion,  // an IF without a condition in parentheses: whole at any line break
    };
    void EmpiezaCuerpo() {
        hayCuerpo_ = false;
        esInsercion_ = false;
        esActualizacion_ = false;
        valoresInsercion_ = false;
        setActualiza_ = false;
    }
    void AgregaAlCuerpo(const TokenVista& t);
    void AgregaDespacio(const TokenVista& t);
    // Whether a word may still change what the body holds.
    bool BuscaPalabras() const {
        return (esInsercion_ && !valoresInsercion_) || (esActualizacion_ && !setActualiza_);
    }

    int n_ = 0;
    TokenVista primero_;
    TokenVista ultimo_;
    Fase fase_ = Fase::Cuerpo;
    bool esSi_ = false;
    int casos_ = 0;   // CASE opened in an IF's body
    // The body: the whole statement, or what follows an IF's condition or its last ELSE.
    bool hayCuerpo_ = false;
    bool esInsercion_ = false;
    bool esActualizacion_ = false;
    bool valoresInsercion_ = false;   // VALUES, SELECT, EXEC, EXECUTE or DEFAULT
    bool setActualiza_ = false;       // SET
};

}  // namespace division_lote
