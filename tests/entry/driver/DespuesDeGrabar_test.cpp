// After a save: the electronic authorisation, the print and mail hand-offs, the restart after
// "LimiteMemFac" saves, and the bar's other commands.
#include <gtest/gtest.h>

#include <QToolBar>
#include <unistd.h>

#include "entry/driver/ComandoGrabar.h"
#include "entry/lineas/EdicionVentana.h"
#include "common/ReportesDePrueba.h"
#include "entry/driver/Escritorio.h"
#include "entry/driver/Reinicio.h"
#include "mail/FrmEnviar.h"
#include "platform/utilidades/CanalClave.h"
#include "printing/ImpresionComprobantes.h"
#include "sesion/Inicio.h"
#include "common/EntornoWSFE.h"

namespace {

class Despues_ : public Escritorio {};

TEST_F(Despues_, AutorizacionImpresionYCorreo) {
    struct Caso {
        const char* nombre;
        bool alta, electronico;
        bool aprueba;  // the invoicing service's answer to the electronic document
        std::optional<QString> emailDe;
        bool imprime;
        // Expected: the send window filled for the clerk (the electronic document's mail: sender,
        // contacts and subject set before its attachment is made), print requests (the document's
        // preparation counts as one: its rows in the print work table; the attachment's print one
        // more), reset, the box shown (a part of its text), the document standing.
        bool ventana;
        int impresiones;
        bool reiniciada;
        const char* texto;
        bool queda;
    };
    const std::vector<Caso> casos = {
        {"modificado: sin correo", false, false, true, std::nullopt, false, false, 0, true, nullptr, true},
        // No active template for orders: nothing is mailed.
        {"alta: sin plantilla de correo", true, false, true, std::nullopt, false, false, 0, true, nullptr, true},
        // Refused: shown, undone, nothing printed or mailed, the window keeps what was entered.
        {"electronico rechazado", true, true, false, QStringLiteral("ventas@demo.com"), true, false, 0, false, "10048", false},
        // The recording report component writes no file: the mail stops without its attachment.
        {"electronico autorizado e impreso", true, true, true, QStringLiteral("ventas@demo.com"), true, true, 3, true,
         "No se pudo generar el archivo adjunto del comprobante", true},
        {"electronico sin remitente", true, true, true, std::nullopt, false, false, 0, true, nullptr, true},
    };
    ReportesDePrueba reportes(carpeta.path());
    EntornoWSFE servicio;
    servicio.Configura([this](const QString& c, const QString& v) { Ajuste(c, v); });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        reportes.Registro().Pedidos.clear();
        Ajuste(QStringLiteral("email_de"), c.emailDe);
        ReiniciaConfiguracion();
        LiberaFrmEnviar();
        servicio.factura.resolucion = c.aprueba ? FacturacionFalsa::Resolucion::Aprueba : FacturacionFalsa::Resolucion::Rechaza;
        const int solicitudes = servicio.Solicitudes().size();
        FrmMvVentas& f = Pedido();
        f.documento.mAlta = c.alta;
        f.elegido.mPuntoVentaElectronico = c.electronico;
        f.Controles().FijaValorBoton(f.Controles().TbarImp, 1, c.imprime ? 1 : 0);
        const QString clave = Clave();
        ReportesDePrueba::Formularios({QStringLiteral("NP-") + clave.right(1)});
        guion->RespondeModal(AceptaTotales());
        F2();
        if (c.texto) {
            ASSERT_EQ(guion->textos().size(), 1);
            EXPECT_TRUE(guion->textos().first().contains(QLatin1String(c.texto))) << guion->textos().first().toStdString();
        } else {
            EXPECT_EQ(guion->textos(), QStringList());
        }
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(),
                  c.queda ? 1 : 0);
        EXPECT_EQ(servicio.Solicitudes().size() - solicitudes, c.electronico ? 1 : 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE_ELECTRONICOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'")
                            .arg(clave))
                      .toInt(),
                  c.electronico && c.aprueba ? 1 : 0);
        FrmEnviar& enviar = gFrmEnviar();
        EXPECT_EQ(enviar.Cargada(), c.ventana);
        EXPECT_FALSE(enviar.isVisible());
        if (c.ventana) {
            EXPECT_TRUE(enviar.MostrarAntes);
            EXPECT_EQ(enviar.Texto(QStringLiteral("De")), "ventas@demo.com");
            EXPECT_EQ(enviar.Texto(QStringLiteral("Para")), "pagos@ejemplo.com.ar");
            EXPECT_TRUE(enviar.Texto(QStringLiteral("Asunto")).endsWith(QLatin1Char(' ') + clave))
                << enviar.Texto(QStringLiteral("Asunto")).toStdString();
        }
        const int preparadas =
            Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1' AND TIPO = '' "
                                 "AND ENCABEZADO IS NOT NULL AND PIEDEPAGINA IS NULL")
                      .arg(clave))
                .toInt();
        ASSERT_EQ(preparadas + reportes.Pedidos().size(), c.impresiones);
        if (c.impresiones == 3) {
            EXPECT_EQ(preparadas, 1);
            const QString& seleccion = reportes.Pedidos()[0].Seleccion;
            EXPECT_TRUE(seleccion.contains(QStringLiteral(" {V_MV_CPTE.TC} = 'NP'"))) << seleccion.toStdString();
            EXPECT_TRUE(seleccion.contains(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '%1'").arg(clave))) << seleccion.toStdString();
        }
        EXPECT_EQ(f.Edicion().HayArticulos(), !c.reiniciada);
        EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
}

TEST_F(Despues_, ReinicioTrasElLimiteSinClaveEnLosArgumentos) {
    QString programa;
    QStringList argumentos;
    QString clave;
    QStringList entorno;
    int lanzados = 0;
    FijaLanzadorReinicio([&](const QString& p, const QStringList& a, const QProcessEnvironment& e) {
        ++lanzados;
        programa = p;
        argumentos = a;
        entorno = e.toStringList();
        // Read the way the new process's start-up reads it: from the pipe the variable names (a
        // copy of it, as a child's own; the restart closes its end afterwards).
        const int copia = dup(e.value(QString::fromLatin1(canal_clave::kVariable)).toInt());
        qputenv(canal_clave::kVariable, QByteArray::number(copia));
        EXPECT_TRUE(canal_clave::Toma(clave));
        return true;
    });
    FrmMvVentas& f = Pedido();
    f.ajustes.mLimiteMemFac = 2;
    f.parametros.gLineaDeComando = QStringLiteral("; @server=srv; @Password=pw'1; @ParametroAdicional=SoloNotasPedido;");
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(lanzados, 0);  // the first save of the window does not restart it
    EXPECT_EQ(f.grabar.CptesGrabados, 1);
    Cliente(QStringLiteral("CLI00001"));
    Linea(QStringLiteral("ART0002"), QStringLiteral("1"), QStringLiteral("50"));
    guion->RespondeModal(AceptaTotales());
    F2();
    ASSERT_EQ(lanzados, 1) << Mostrados().toStdString();
    EXPECT_TRUE(programa.endsWith(QLatin1String("/ZelquorMain"))) << programa.toStdString();
    EXPECT_EQ(argumentos, (QStringList{"@server=srv;", "@ParametroAdicional=SoloNotasPedido;"}));
    EXPECT_EQ(clave, "pw'1");
    for (const QString& variable : entorno) EXPECT_FALSE(variable.contains(QLatin1String("pw'1"))) << variable.toStdString();
}

TEST_F(Despues_, NuevoCancelarYCerrar) {
    FrmMvVentas& f = Pedido();
    // CANCELAR answered No changes nothing; Yes empties the document.
    guion->Responde(dlg::vbNo);
    ComandoGrabar::UtilKov1_click(f.PreGrabacion(), QStringLiteral("CANCELAR"));
    EXPECT_TRUE(f.Edicion().HayArticulos());
    guion->Responde(dlg::vbYes);
    ComandoGrabar::UtilKov1_click(f.PreGrabacion(), QStringLiteral("CANCELAR"));
    EXPECT_FALSE(f.Edicion().HayArticulos());
    EXPECT_EQ(guion->textos(), (QStringList{"¿Realmente desea abandonar la carga de datos?",
                                            "¿Realmente desea abandonar la carga de datos?"}));
    EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al Operador");
    ComandoGrabar::UtilKov1_click(f.PreGrabacion(), QStringLiteral("NUEVO"));
    EXPECT_TRUE(f.documento.mAlta);
    // BORRAR confirmed leaves the window empty and stores nothing.
    Cliente(QStringLiteral("CLI00001"));
    Linea(QStringLiteral("ART0001"), QStringLiteral("1"), QStringLiteral("10"));
    const int cabeceras = Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE")).toInt();
    guion->Responde(dlg::vbYes);
    ComandoGrabar::UtilKov1_click(f.PreGrabacion(), QStringLiteral("BORRAR"));
    EXPECT_EQ(guion->textos().last(), "Confirma la baja de este registro?");
    EXPECT_FALSE(f.documento.mAlta);
    EXPECT_FALSE(f.Edicion().HayArticulos());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE")).toInt(), cabeceras);
    // CERRAR for a caller answers cancelled and hides the window.
    f.carga.mCargaPorParametros = true;
    ComandoGrabar::UtilKov1_click(f.PreGrabacion(), QStringLiteral("CERRAR"));
    EXPECT_TRUE(f.parametros.pCancelar);
    EXPECT_FALSE(f.parametros.pAceptar);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.Controles().UtilKov1->BarraHabilitada().toBool());
}

}  // namespace
