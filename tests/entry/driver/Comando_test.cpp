// The action bar's frame and the save command's ways out: the busy guard, early ends that
// leave the bar, header and tabs usable, the duplicate-number attempts, the restart, the
// electronic authorisation, the mail hand-off and the other commands.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

#include "entry/lineas/EdicionVentana.h"
#include "access/Conexion.h"
#include "access/ErrorBD.h"
#include "entry/driver/Escritorio.h"
#include "dialogs/FrmDatosReparto.h"
#include "entry/driver/ComandoGrabar.h"
#include "entry/driver/Reinicio.h"
#include "entry/save/GrabacionComprobante.h"
#include "mail/FrmEnviar.h"
#include "pricing/clsTotales.h"
#include "printing/ImpresionComprobantes.h"
#include "sesion/Inicio.h"

namespace {

// Runs the action bar's command on an order and judges it by four things: the steps logged in
// mPasosCorridos, the boxes the script recorded, the rows in the database and the window's own
// flags. Answers to dialogs are queued in the script before the command starts, in the order the
// command will ask for them. Database failures come from a hook that sees each statement and may
// throw. Tests that leave the bar free finish with the same check of the window's state.
class Comando_ : public Escritorio {
protected:
    // An order with two lines, ready for F2.
    FrmMvVentas& Pedido() {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QStringLiteral("CLI00001"));
        Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
        Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
        // Entering the lines must raise no box, or it would be counted later among those of the
        // save.
        EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
        return f;
    }
    // What must hold after the command ends, whether it stored the document or not.
    // WA_ForceDisabled is set only when a widget itself was disabled, while isEnabled() would also
    // be false because of a disabled parent.
    void Libre(FrmMvVentas& f) {
        EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
        // Their own state: a container may still disable them as header or line entry wants.
        EXPECT_FALSE(f.Controles().FrmEnc->testAttribute(Qt::WA_ForceDisabled));
        EXPECT_FALSE(f.Controles().SSTab1->testAttribute(Qt::WA_ForceDisabled));
        EXPECT_FALSE(f.documento.mGrabando);
        EXPECT_FALSE(f.grabar.mValidandoGrabacion);
    }
    int Guardados(const QString& clave) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(clave)).toInt();
    }
    // A header row another desk stored under that key.
    void OcupaNumero(const QString& clave) {
        // The key is cut by position into four characters of SUCURSAL, eight of NUMERO and one of
        // LETRA: 000100000102A gives 0001, 00000102 and A. The row belongs to CLI00002, so counts
        // made for CLI00001 leave it out.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, CUENTA) "
                               "VALUES ('NP', '%1', 0, '%2', '%3', '%4', 'CLI00002')")
                    .arg(clave, clave.mid(0, 4), clave.mid(4, 8), clave.mid(12, 1)));
    }
};

TEST_F(Comando_, OcupadoNoCorreNadaYNoLiberaLaBarra) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    // A disabled bar is how the command knows that another one is running.
    f.Controles().UtilKov1->setBarraHabilitada(false);
    // Raised beforehand to show that even a refused click withdraws the discount authorisation.
    f.grabar.mDescuentoAutorizado = true;
    ComandoGrabar::UtilKov1_click(f.PreGrabacion(), QStringLiteral("NUEVO"));
    EXPECT_EQ(guion->textos(), QStringList{"PROCESANDO ESPERE...!"});
    EXPECT_EQ(guion->mostrados().first().titulo, "ATENCION");
    EXPECT_FALSE(f.grabar.mDescuentoAutorizado);
    EXPECT_FALSE(f.documento.mAlta);
    // The guard comes before the frame: not even the title step is logged, unlike an unknown word,
    // which still logs the frame's steps.
    EXPECT_TRUE(f.grabar.mPasosCorridos.isEmpty());
    // Only the running command frees the bar.
    EXPECT_FALSE(f.Controles().UtilKov1->BarraHabilitada().toBool());
}

TEST_F(Comando_, PalabraDesconocidaSoloCorreElMarco) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    ComandoGrabar::UtilKov1_click(f.PreGrabacion(), QStringLiteral("OTRA"));
    // The two frame steps run before the word is examined, and the word itself is logged after
    // them although no command answers to it.
    EXPECT_EQ(f.grabar.mPasosCorridos, (QStringList{"ArmaTituloVentana", "DiasCondicion", "OTRA"}));
    EXPECT_TRUE(f.windowTitle().startsWith(QLatin1String("Carga de Comprobantes          NOTA DE PEDIDOS ** ")))
        << f.windowTitle().toStdString();
    Libre(f);
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Comando_, PasosDeUnPedidoGrabadoEnOrden) {
    FrmMvVentas& f = Pedido();
    guion->RespondeModal(AceptaTotales());
    ComandoGrabar::UtilKov1_click(f.PreGrabacion(), QStringLiteral("grabar"));  // letter case does not matter
    EXPECT_EQ(Mostrados(), QString());
    // The whole list is compared, so moving, adding or dropping a step fails here. An entry means
    // the step was reached, not that it had work to do: FallaGrabacion is logged in this
    // successful save too. ArmaTituloVentana appears twice, first from the frame and again after
    // FinalizaPedido.
    EXPECT_EQ(f.grabar.mPasosCorridos,
              (QStringList{"ArmaTituloVentana", "DiasCondicion", "GRABAR", "Inicio", "RecomendadoPor", "DatosEntrega",
                           "ValidacionesDocumento", "FinalizaPedido", "ArmaTituloVentana", "AutorizacionPedidos", "Totales",
                           "ControlPagos", "DevolucionProveedores", "Intentos", "LimiteIntentos", "TopeImporteFiscal",
                           "DatosValidos2", "ActualizaBaseDatos", "Renumera", "NumeroAsignado", "CierraAceptado",
                           "FallaGrabacion", "FacturaYRemito", "BloqueoNotaPedido", "AutorizacionElectronica",
                           "VerificaMail", "Inicializa", "Reinicio", "LiberaTotales", "DescargarFormTotales",
                           "LimpiaBanderas", "BonosRecepcionados", "ComprobanteAutomatico", "PedidoEnPartes",
                           "AutorizacionNP"}));
    Libre(f);
}

TEST_F(Comando_, SeisDuplicadosYNingunSeptimoIntento) {
    FrmMvVentas& f = Pedido();
    // Every header row the save writes meets a duplicate key, whatever the number.
    Conexion::FijaGancho([](const Conexion::Sentencia& s) {
        // The space after the table name matters: without it the prefix would also match
        // V_MV_CPTE_OBSERV or V_MV_CPTEINSUMOS. 2627 is SQL Server's number for a duplicate key.
        if (s.construida.trimmed().startsWith(QLatin1String("INSERT INTO V_MV_CPTE "), Qt::CaseInsensitive))
            throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Infracción de la restricción UNIQUE KEY"), 2627));
    });
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(f.grabar.mPasosCorridos.count(QStringLiteral("ActualizaBaseDatos")), 6);
    // The limit is checked before each attempt, so there is one check more than saves: checks one
    // to six let a save through and the seventh ends the loop.
    EXPECT_EQ(f.grabar.mPasosCorridos.count(QStringLiteral("LimiteIntentos")), 7);
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_EQ(guion->textos().last(), TextoNumeracionDuplicadaComando()) << Mostrados().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE CUENTA = 'CLI00001' AND TC = 'NP'")).toInt(), 0);
    // The document stays for another try.
    EXPECT_TRUE(f.Edicion().HayArticulos());
    Libre(f);
}

TEST_F(Comando_, NumeroTomadoPorOtroPuestoSeRenumeraYSeAvisa) {
    FrmMvVentas& f = Pedido();
    // Read before F2, because a successful save resets the window and its number.
    const QString clave = Clave();
    // The other desk saves that number after the whole-document check, while the totals are
    // open, and moves the numbering on.
    guion->RespondeModal([this, clave](QDialog& d) {
        OcupaNumero(clave);
        // Taking the key alone would leave the counter behind; moving it too is what a real save
        // at the other desk would have done.
        Ejecuta(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = X_ULTIMO_NRO + 1 WHERE CODIGO = 'NP'"));
        // AceptaTotales() returns an action, so it is called here with the window that is already
        // open.
        return AceptaTotales()(d);
    });
    F2();
    ASSERT_EQ(guion->textos().size(), 1) << Mostrados().toStdString();
    EXPECT_TRUE(guion->textos().first().startsWith(QLatin1String("El numero asignado es: "))) << Mostrados().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE CUENTA = 'CLI00001' AND TC = 'NP'")).toInt(), 1);
    // Renumbered inside the save's own transaction: one attempt.
    EXPECT_EQ(f.grabar.mPasosCorridos.count(QStringLiteral("ActualizaBaseDatos")), 1);
    Libre(f);
}

// A save the database refuses: the document stays without its card surcharge line, the bar and header are usable again, and the next F2 stores it once.
TEST_F(Comando_, GrabacionFallidaQuitaElRecargoYElSiguienteF2Graba) {
    FrmMvVentas& f = Pedido();
    // Counts from row 1, since row 0 holds the headings.
    const auto recargos = [&f] {
        int n = 0;
        for (int i = 1; i < f.Controles().MSFlexGrid3->Rows(); ++i)
            if (f.Controles().MSFlexGrid3->TextMatrix(i, 0) == u"Recargo") ++n;
        return n;
    };
    Conexion::FijaGancho([](const Conexion::Sentencia& s) {
        // 547 is SQL Server's number for a constraint conflict, not a duplicate key, so a new
        // number would not help: the box reports the failure itself.
        if (s.construida.trimmed().startsWith(QLatin1String("INSERT INTO V_MV_CPTE "), Qt::CaseInsensitive))
            throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Conflicto con la restricción CHECK"), 547));
    });
    // The surcharge line a card payment leaves in the other concepts.
    f.PreGrabacion().AgregoRegargo(Currency::DesdeEntero(10));
    // Makes sure the line is there first; otherwise the zero after the failed save would prove
    // nothing.
    ASSERT_EQ(recargos(), 1);
    guion->RespondeModal(AceptaTotales());
    F2();
    // The hook stays in force until replaced, and would make the second F2 fail as well.
    Conexion::FijaGancho({});
    ASSERT_EQ(guion->textos().size(), 1) << Mostrados().toStdString();
    // The engine's number and text first, then that nothing was saved and what to do.
    EXPECT_EQ(guion->textos().first(), GrabacionComprobante::TextoGrabacionFallida(547, QStringLiteral("Conflicto con la restricción CHECK")));
    EXPECT_TRUE(guion->textos().first().startsWith(QStringLiteral("547 Conflicto con la restricción CHECK\r\n")));
    EXPECT_TRUE(guion->textos().first().contains(QStringLiteral("El comprobante no se grabó")));
    EXPECT_EQ(guion->mostrados().last().titulo, "Aviso al operador");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE CUENTA = 'CLI00001' AND TC = 'NP'")).toInt(), 0);
    EXPECT_TRUE(f.Edicion().HayArticulos());
    EXPECT_EQ(recargos(), 0);
    Libre(f);

    // A new script starts with no recorded boxes, so the failure box above cannot be mistaken for
    // one from the second save.
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(Mostrados(), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE CUENTA = 'CLI00001' AND TC = 'NP'")).toInt(), 1);
    // The second save must not carry the surcharge from the first try into the stored document.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE_OBSERV WHERE OBSERVACION = 'Recargo'")).toInt(), 0);
    // A stored document leaves the window empty, whereas the failed save above kept its lines.
    EXPECT_FALSE(f.Edicion().HayArticulos());
    Libre(f);
}

TEST_F(Comando_, FinesTempranosDejanTodoUtilizable) {
    struct Caso {
        const char* nombre;
        std::function<void(Escritorio&, FrmMvVentas&, dlg::Guion&)> prepara;
        // Texts expected in order, without the modal windows.
        QStringList textos;
    };
    const std::vector<Caso> casos = {
        {"totales sin aceptar", [](Escritorio&, FrmMvVentas&, dlg::Guion& g) { g.RespondeModal(Escritorio::CierraModal()); }, {}},
        {"recomendado rechazado",
         [](Escritorio& e, FrmMvVentas&, dlg::Guion& g) {
             static_cast<Comando_&>(e).Ajuste(QStringLiteral("valida_recomendadopor_NP"), QStringLiteral("SI"));
             ReiniciaConfiguracion();
             // An empty answer to the prompt leads to the question, and No to that ends the save.
             // The third text is a plain notice with no answer queued for it.
             g.RespondeTexto(QString()).Responde(dlg::vbNo);
         },
         {"Ingrese el dato Recomendado por : ", "Debe ingresar el campo recomendado por para continuar. ¿Ingresar?",
          "No podra continuar con la Nota de Pedido hasta informar el campo"}},
        {"entrega cancelada",
         [](Escritorio&, FrmMvVentas& f, dlg::Guion& g) {
             f.ajustes.mPideLugarEntrega = true;
             g.RespondeModal(Escritorio::CierraModal());
         },
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas& f = Pedido();
        c.prepara(*this, f, *guion);
        F2();
        QStringList textos;
        // The first and third cases do open a window, which is recorded as Modal; filtering it out
        // lets them expect an empty list.
        for (const dlg::Mostrado& m : guion->mostrados())
            if (m.tipo != u"Modal") textos << m.texto;
        EXPECT_EQ(textos, c.textos);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE CUENTA = 'CLI00001' AND TC = 'NP'")).toInt(), 0);
        EXPECT_TRUE(f.Edicion().HayArticulos());
        Libre(f);
        guion.reset();  // the old script gives way before the new one takes over
        guion = std::make_unique<dlg::Guion>();
        // Undone after each case, or the prompt for the recommender would also appear in the
        // delivery case.
        Ajuste(QStringLiteral("valida_recomendadopor_NP"), std::nullopt);
        ReiniciaConfiguracion();
    }
}

TEST_F(Comando_, RecomendadoYLugarConApostrofesSonDatos) {
    Ajuste(QStringLiteral("valida_recomendadopor_NP"), QStringLiteral("SI"));
    ReiniciaConfiguracion();
    FrmMvVentas& f = Pedido();
    const QString clave = Clave();
    f.ajustes.mPideLugarEntrega = true;
    // Queued in the order the steps run: recommender, delivery data, totals.
    guion->RespondeTexto(QStringLiteral("O'Brien"));
    guion->RespondeModal([](QDialog& d) {
        auto& r = static_cast<FrmDatosReparto&>(d);
        EXPECT_EQ(r.windowTitle(), "Datos de Entrega");
        r.TxtFields[0]->setText(QStringLiteral("20/12/2026"));
        r.TxtFields[1]->setText(QStringLiteral("Depósito D'Elía"));
        r.TxtFields[2]->setText(QStringLiteral("Ruta 9 km 4'5"));
        // The accept handler is called directly and the dialog's own result is passed back, so the
        // command sees an acceptance only if the handler accepted the data.
        r.CmdAceptar_Click();
        return r.result();
    });
    guion->RespondeModal(AceptaTotales());
    F2();
    ASSERT_FALSE(guion->mostrados().isEmpty());
    EXPECT_EQ(guion->mostrados().first().texto, "Ingrese el dato Recomendado por : ");
    // Empty even though mostrados() holds the prompt just checked: Mostrados() does not list what
    // the script answered here, so any text in it is an unexpected box.
    EXPECT_EQ(Mostrados(), QString());
    // The apostrophe must reach the column intact; placed raw in the statement it would close the
    // SQL literal early.
    EXPECT_EQ(Valor(QStringLiteral("SELECT RECOMENDADO_POR FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toString(),
              "O'Brien");
    EXPECT_EQ(Valor(QStringLiteral("SELECT TRANSPORTE_NOMBRE FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave))
                  .toString()
                  .trimmed(),
              "Depósito D Elía");  // the header builder keeps apostrophes out of the place lines
    Libre(f);
}

}  // namespace
