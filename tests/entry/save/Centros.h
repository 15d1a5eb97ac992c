#pragma once
// The cost-centre window of the demo's cost-of-goods account, answered as a user would.
#include <QTableView>
#include <QTest>

#include "ledger/costcentres/FrmConfirmaCCosto.h"
#include "platform/dialogos/Dialogos.h"

namespace prueba_grabacion {

// The cost-of-goods account of the demo asks to confirm its distribution: accepted with F2.
inline void AceptaCentrosDeCosto(dlg::Guion& guion) {
    guion.RespondeModal([](QDialog& d) {
        auto& f = static_cast<FrmConfirmaCCosto&>(d);
        f.show();
        QTest::keyClick(f.FgCCostoVista, Qt::Key_F2);
        return f.result();
    });
}

}  // namespace prueba_grabacion
