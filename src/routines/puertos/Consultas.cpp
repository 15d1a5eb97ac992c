#include "routines/puertos/Consultas.h"

#include "platform/ObjetoPerezoso.h"
#include "platform/dialogos/Dialogos.h"

namespace {
// Stands in while start-up has registered no lookup window: a lookup then fails visibly and
// hands back nothing, never a stale value.
class ConsultasNoDisponibles : public Consultas {
public:
    void ConsultaSearch(QString sql, QStringList* devueltos, const QString&, const QString&, const QString&,
                        const QString&, bool, const QString&) override {
        SentenciaRecibida = SentenciaEjecutada = sql;
        // Emptied as after a closed window, so callers need no special case.
        ValorDevuelto = QVariant();
        Valores.clear();
        CampoDevuelto.clear();
        if (devueltos) devueltos->clear();
        dlg::MsgBox(QStringLiteral("La ventana de consultas no está disponible en este programa."), dlg::vbCritical,
                    QStringLiteral("Aviso al operador!!!"));
    }
};

FabricaConsultas& Fabrica() {
    // Built on the first call, so it exists whoever asks first.
    static FabricaConsultas f;
    return f;
}

ObjetoPerezoso<Consultas> gObjetoConsultas([]() -> std::unique_ptr<Consultas> {
    if (Fabrica()) return Fabrica()();
    return std::make_unique<ConsultasNoDisponibles>();
});
}  // namespace

void RegistraConsultas(FabricaConsultas fabrica) {
    Fabrica() = std::move(fabrica);
    // Drops an object made by the earlier factory; the next gConsultas() uses the new one.
    gObjetoConsultas.Libera();
}

Consultas& gConsultas() { return gObjetoConsultas(); }

void LiberaGConsultas() { gObjetoConsultas.Libera(); }
