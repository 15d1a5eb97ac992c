// The supervisor approval window: the manual key is never shown as typed, and a request
// allows three wrong keys before it is refused.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/BaseDePrueba.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "routines/ModClaveAutorizacion.h"

namespace {

class ClaveAutorizacion_ : public BaseDePrueba {
protected:
    std::unique_ptr<frmClaveAutorizacion> Ventana() {
        auto w = std::make_unique<frmClaveAutorizacion>();
        w->TC = QStringLiteral("FC");
        w->idcomprobante = QStringLiteral("000100000077A");
        w->AgregaLinea(QStringLiteral("00"), QStringLiteral("STOCK BAJO EL MINIMO"), QStringLiteral("ART0001"),
                       QStringLiteral("Artículo"));
        return w;
    }
    // The old script goes first, so the seam never points at a dead one.
    void NuevoGuion() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    static void Intenta(frmClaveAutorizacion& w, const QString& clave) {
        w.TxtClave->setText(clave);
        w.CmdAceptar_Click();
    }
};

TEST_F(ClaveAutorizacion_, LaClaveNoSeMuestra) {
    auto w = Ventana();
    EXPECT_EQ(w->TxtClave->echoMode(), QLineEdit::Password);
}

TEST_F(ClaveAutorizacion_, TresIntentosPorSolicitud) {
    struct Caso {
        const char* nombre;
        QStringList claves;  // "ok" stands for the right key
        bool ok;
        bool cerrada;
        QStringList mensajes;
    };
    const QString error = QStringLiteral("Error en la Clave o faltan autorizaciones");
    const QString agotados = QStringLiteral("Error en la Clave. Se agotaron los intentos: la autorización fue rechazada.");
    const std::vector<Caso> casos = {
        {"tres claves erradas", {"1111-1111", "2222-2222", "3333-3333"}, false, true, {error, error, agotados}},
        {"la tercera es la buena", {"1111-1111", "2222-2222", "ok"}, true, true, {error, error}},
        {"sin clave no cuenta", {"", "", "", "1111-1111"}, false, false, {error, error, error, error}},
        {"una errada y la buena", {"1111-1111", "ok"}, true, true, {error}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoGuion();
        auto w = Ventana();
        w->open();
        for (const QString& clave : c.claves)
            Intenta(*w, clave == u"ok" ? CalculaClaveAutorizacion(w->Pin1, w->Pin2) : clave);
        EXPECT_EQ(w->OK, c.ok);
        EXPECT_EQ(!w->isVisible(), c.cerrada);
        if (c.cerrada) EXPECT_EQ(w->result(), c.ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        EXPECT_EQ(guion->textos(), c.mensajes);
    }
    // A fresh request counts from zero again.
    NuevoGuion();
    auto w = Ventana();
    w->open();
    Intenta(*w, QStringLiteral("1111-1111"));
    Intenta(*w, QStringLiteral("1111-1111"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->IntentosClave(), 2);
}

}  // namespace
