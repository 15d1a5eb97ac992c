// The Oracle dialect: statements translated on their way, scripts run one statement at a time.
#include "access/DB_Dll.h"
#include "access/dialecto/Dialecto.h"

QString DB_Dll::ORACLE_Dicc(const QString& valor) const {
    if (motor_ != Motor::Oracle) return valor;
    return TraduceOracle(valor);
}

void DB_Dll::EjecutaScriptOracle(QString& script, long long* RecordsAffected) {
    // An exception from a step leaves the loop at once, so earlier steps stay done and script
    // keeps its text.
    for (const PasoScriptOracle& paso : DivideScriptOracle(script)) {
        switch (paso.tipo) {
            case PasoScriptOracle::IniciaTransaccion: gCnn().BeginTrans(); break;
            case PasoScriptOracle::Confirma: gCnn().CommitTrans(); break;
            case PasoScriptOracle::Revierte: gCnn().RollbackTrans(); break;
            case PasoScriptOracle::Sentencia: {
                QString s = ORACLE_Dicc(paso.texto);
                // QuitaSentenciaNoOracle empties s itself when it matches, so the step is skipped
                // instead of sending Oracle an empty statement.
                if (QuitaSentenciaNoOracle(s).trimmed().isEmpty()) break;
                long long n = 0;
                gCnn().Execute(s, &n);
                // Counts add up over the script; the caller's variable needs a starting value.
                if (RecordsAffected) *RecordsAffected += n;
                break;
            }
        }
    }
    script.clear();
}
