// Kitchen, bar and priced tickets of a small order, read back from a pty standing in for the
// serial ticket printer: the exact bytes of each kind of ticket and layout, the printer chosen
// by the destination, its port, and the messages when it cannot print.
#include <gtest/gtest.h>

#include <QFile>

#include "common/BaseDePrueba.h"
#include "common/ParSerie.h"
#include "platform/serial/PuertoSerie.h"
#include "platform/utilidades/Cp1252.h"
#include "platform/utilidades/Identidad.h"
#include "printing/tickets/ArchivosImpresoras.h"
#include "printing/tickets/Comanderas.h"
#include "platform/vb/VB.h"

namespace {

const QString kFixtures = QStringLiteral(ZELQUOR_DIR_FIXTURES "/impresoras/");
const QString kId = QStringLiteral("000100000456X");

QString C(std::initializer_list<int> bytes) {
    QString r;
    for (int b : bytes) r += QChar(b);
    return r;
}
const QString NI = C({0x1B, 0x21, 0x00, 0x0D, 0x1B, 0x61, 0x00});  // normal, left
const QString NC = C({0x1B, 0x21, 0x00, 0x0D, 0x1B, 0x61, 0x01});  // normal, centred
const QString ND = C({0x1B, 0x21, 0x00, 0x0D, 0x1B, 0x61, 0x02});  // normal, right
const QString AC = C({0x1B, 0x21, 0x20, 0x0D, 0x1B, 0x61, 0x01});  // wide, centred
const QString AD = C({0x1B, 0x21, 0x20, 0x0D, 0x1B, 0x61, 0x02});  // wide, right
const QByteArray kCorte("\x1D\x56\x00", 3);
const QString CORTE = C({0x1D, 0x56, 0x00});

// Lines as the printer receives them.
QString L(const QString& texto = QString()) { return texto + QLatin1Char('\n'); }

class Comanderas_ : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        identidad::FijaCarpetaPrograma(carpeta.path());
        ASSERT_TRUE(QFile::copy(kFixtures + QStringLiteral("Comanderas.cfg"), carpeta.filePath(QStringLiteral("Comanderas.cfg"))));
        ASSERT_TRUE(par.Valido());
        for (const char* n : {"1", "2", "3"}) Ajuste(QStringLiteral("PuertoCOM") + QLatin1String(n), par.Esclavo());
        Ajuste(QStringLiteral("NOMBRE"), QStringLiteral("El Fogón"));
        Ajuste(QStringLiteral("CALLE"), QStringLiteral("San Martín"));
        Ajuste(QStringLiteral("NUMERO"), QStringLiteral("1234"));
        Ajuste(QStringLiteral("LOCALIDAD"), QStringLiteral("Rosario"));

        Ejecuta(QStringLiteral("INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('   3', 'Roberto Gómez Fernández')"));
        Ejecuta(QStringLiteral("INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES ('  30', 'Otro Mozo')"));
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TRANSPORTE, IDVENDEDOR, NOMBRE, IMPORTE) "
                               "VALUES ('NP', '%1', 0, ' 12', '   3', 'Juan Pérez  ', 18275)")
                    .arg(kId));
        // Routing letters in any case and position; the cheese is sold by weight.
        Articulo(QStringLiteral("MIL"), QStringLiteral("C"), false);
        Articulo(QStringLiteral("CER"), QStringLiteral("b"), false);
        Articulo(QStringLiteral("PAP"), QStringLiteral("cB"), false);
        Articulo(QStringLiteral("QUE"), QStringLiteral("xc"), true);
        Articulo(QStringLiteral("FLA"), QStringLiteral("C"), false);
        // quantity, prepared, still to invoice, unit amount
        Linea(QStringLiteral("MIL"), QStringLiteral("Milanesa napolitana con papas fritas"), "2", "0", "0", "4500");
        Linea(QStringLiteral("CER"), QStringLiteral("Cerveza rubia"), "3", "0", "1", "1200");
        Linea(QStringLiteral("PAP"), QStringLiteral("Papas"), "1", "1", "0", "800");
        Linea(QStringLiteral("QUE"), QStringLiteral("Queso por kilo"), "0.375", "0", "0", "9000");
        Linea(QStringLiteral("FLA"), QStringLiteral("Flan"), "1", "2", "1", "1000");
        // Not in the catalogue: no routing letters.
        Linea(QStringLiteral("AGU"), QStringLiteral("Agua"), "1", "0", "0", "500");
    }
    void TearDown() override {
        identidad::FijaCarpetaPrograma(QString());
        BaseDePrueba::TearDown();
    }

    void Ajuste(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')").arg(clave, valor));
    }
    void Articulo(const QString& id, const QString& talle, bool pesable) {
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, TALLEDEFAULT, PESABLE) VALUES ('%1', '%1', '%2', %3)")
                    .arg(id, talle, pesable ? QStringLiteral("1") : QStringLiteral("0")));
    }
    void Linea(const QString& id, const QString& descripcion, const char* cantidad, const char* preparada,
               const char* aFacturar, const char* importe) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, DESCRIPCION, CANTIDAD, "
                               "CANTIDADPREPARADA, CANTIDADAFACTURAR, IMPORTE) VALUES ('NP', '%1', 0, '%2', '%3', %4, %5, %6, %7)")
                    .arg(kId, id, descripcion, QLatin1String(cantidad), QLatin1String(preparada), QLatin1String(aFacturar),
                         QLatin1String(importe)));
    }

    // Prints and reads what the printer received, up to the cut.
    QByteArray Imprime(const QString& destino, bool cocina, bool barra, serie::PuertoSerie* puerto = nullptr) {
        ImprimeEnComandera(QStringLiteral("NP"), kId, destino, cocina, barra, puerto);
        return par.LeeHasta(kCorte);
    }

    // A fresh script of answers (the old one goes first: scripts stack).
    void NuevoGuion() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }

    ParSerie par;
};

// The head of a ticket after its header lines: date and time of the pinned clock, table and waiter.
const QString kFechaMesa = ND + L() + L(QStringLiteral("14/12/26 10:30")) + L(QStringLiteral("MESA:12  Mozo:Roberto Gómez F"));
// Header of the "Cocina" printer: every header switch on, the second line from the settings.
const QString kCabeceraCocina = AC + L(QStringLiteral("LA PARRILLA DE ÑOÑO")) + NC + L(QStringLiteral("San Martín 1234 - Rosario")) +
                                kFechaMesa + ND + L(QStringLiteral("NP 000100000456X")) + NI + L(QStringLiteral("Juan Pérez")) +
                                L() + L();
// Header of the "Salon" printer: the first line from the settings, no number, no customer.
const QString kCabeceraSalon = AC + L(QStringLiteral("El Fogón")) + NC + L(QStringLiteral("Av. Siempreviva 742")) + kFechaMesa;
const QString kTotal = L() + L() + AD + L(QStringLiteral("TOTAL $ 18275,00")) + L() + L() + L();
const QString kCierre = L() + L() + L() + CORTE;

TEST_F(Comanderas_, TicketConPreciosEnUnaLinea) {
    const QString esperado =
        kCabeceraCocina +
        L(QStringLiteral("[2,00 X $ 4500,00] Milan$ 9000,00")) +
        L(QStringLiteral("[3,00 X $ 1200,00] Cerve$ 3600,00")) +
        L(QStringLiteral("[1,00 X $ 800,00] Papas $  800,00")) +
        // Weighed: its quantity, and the amount of that quantity.
        L(QStringLiteral("[0,38 X $ 9000,00] Queso$ 3375,00")) +
        L(QStringLiteral("[1,00 X $ 1000,00] Flan $ 1000,00")) +
        L(QStringLiteral("[1,00 X $ 500,00] Agua  $  500,00")) +
        kTotal + NC + L(QStringLiteral("GRACIAS POR SU VISITA")) + kCierre;
    // The destination word alone: the user's first printer with a name.
    EXPECT_EQ(Imprime(QStringLiteral("Comandera"), false, false), ACp1252(esperado));
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
}

TEST_F(Comanderas_, TicketConPreciosEnDosLineas) {
    const QString esperado =
        kCabeceraSalon +
        NI + L(QStringLiteral("[2,00 X $ 4500,00]")) + L(QStringLiteral("Milanesa napolitana con $ 9000,00")) +
        NI + L(QStringLiteral("[3,00 X $ 1200,00]")) + L(QStringLiteral("Cerveza rubia           $ 3600,00")) +
        NI + L(QStringLiteral("[1,00 X $ 800,00]")) + L(QStringLiteral("Papas                   $  800,00")) +
        NI + L(QStringLiteral("[0,38 X $ 9000,00]")) + L(QStringLiteral("Queso por kilo          $ 3375,00")) +
        NI + L(QStringLiteral("[1,00 X $ 1000,00]")) + L(QStringLiteral("Flan                    $ 1000,00")) +
        NI + L(QStringLiteral("[1,00 X $ 500,00]")) + L(QStringLiteral("Agua                    $  500,00")) +
        kTotal + NC + L(QStringLiteral("Vuelva pronto")) + kCierre;
    EXPECT_EQ(Imprime(QStringLiteral("comandera : SALON"), false, false), ACp1252(esperado));
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
}

TEST_F(Comanderas_, TicketDeCocina) {
    const QString esperado =
        kCabeceraCocina +
        // The long description goes on in a second line; the prepared potatoes, the beer and
        // the water (no routing letters) are left out; the flan was over-prepared.
        L(QStringLiteral("Milanesa napolitana con pap2,00  ")) + L(QStringLiteral("      as fritas")) +
        L(QStringLiteral("Queso por kilo0,38  ")) +
        L(QStringLiteral("Flan-1,00  ")) +
        L() + L() + AD + L() + L() + L(QStringLiteral("** COCINA **")) + L() + L() + kCierre;
    EXPECT_EQ(Imprime(QStringLiteral("Comandera :Cocina"), true, false), ACp1252(esperado));
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
}

TEST_F(Comanderas_, TicketDeBarra) {
    // The bar prepares what is still to invoice; no footer on a preparation ticket.
    const QString esperado =
        kCabeceraSalon + NI + L(QStringLiteral("Cerveza rubia2,00  ")) + NI + L(QStringLiteral("Papas1,00  ")) +
        L() + L() + AD + L() + L() + L(QStringLiteral("** BARRA **")) + L() + L() + kCierre;
    EXPECT_EQ(Imprime(QStringLiteral("Comandera : Salon"), false, true), ACp1252(esperado));
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
}

TEST_F(Comanderas_, TicketConPreciosSinNingunaOpcion) {
    const QString esperado =
        kFechaMesa +
        L(QStringLiteral("[2,00 X $ 4500,00] Milan$ 9000,00")) + L(QStringLiteral("[3,00 X $ 1200,00] Cerve$ 3600,00")) +
        L(QStringLiteral("[1,00 X $ 800,00] Papas $  800,00")) + L(QStringLiteral("[0,38 X $ 9000,00] Queso$ 3375,00")) +
        L(QStringLiteral("[1,00 X $ 1000,00] Flan $ 1000,00")) + L(QStringLiteral("[1,00 X $ 500,00] Agua  $  500,00")) +
        kTotal + kCierre;
    EXPECT_EQ(Imprime(QStringLiteral("Comandera : BARRA"), false, false), ACp1252(esperado));
}

TEST_F(Comanderas_, DescripcionesLargasDeCocina) {
    const QString digitos = QStringLiteral("1234567890").repeated(10);
    const QString seis(6, QLatin1Char(' '));
    struct Caso {
        int largo;
        QStringList lineas;
    } casos[] = {
        {27, {digitos.left(27) + QStringLiteral("1,00  ")}},
        {28, {digitos.left(27) + QStringLiteral("1,00  "), seis + digitos.mid(27, 1)}},
        {54, {digitos.left(27) + QStringLiteral("1,00  "), seis + digitos.mid(27, 27)}},
        {55, {digitos.left(27) + QStringLiteral("1,00  "), seis + digitos.mid(27, 27), seis + digitos.mid(54, 1)}},
        // Past the 81st character nothing is printed.
        {100, {digitos.left(27) + QStringLiteral("1,00  "), seis + digitos.mid(27, 27), seis + digitos.mid(54, 27)}},
        // Everything prepared: no article lines, the rest of the ticket still prints.
        {0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.largo);
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS"));
        Linea(QStringLiteral("MIL"), c.largo ? digitos.left(c.largo) : QStringLiteral("Milanesa"), "1", c.largo ? "0" : "1",
              "0", "4500");
        QString esperado = kFechaMesa;
        for (const QString& l : c.lineas) esperado += L(l);
        esperado += L() + L() + AD + L() + L() + L(QStringLiteral("** COCINA **")) + L() + L() + kCierre;
        EXPECT_EQ(Imprime(QStringLiteral("Comandera : Barra"), true, false), ACp1252(esperado));
    }
}

TEST_F(Comanderas_, ImpresoraSegunElDestinoYSuPuerto) {
    struct Caso {
        const char* destino;
        int puerto;  // 0: not configured
    } casos[] = {
        {"Comandera", 1},                 // "COM1"
        {"COMANDERA : barra", 2},         // the number alone
        {"Comandera :   Salon  ", 3},     // "com3"
        {"Comandera:Cocina", 0},          // no blank before the colon: the whole text is the name
        {"Comandera : Terraza", 0},       // a record cut short
        {"Comandera : Comedor", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.destino);
        NuevoGuion();
        serie::PuertoSerie puerto;
        puerto.FijaPuerto(99);
        if (c.puerto) {
            const QByteArray bytes = Imprime(QString::fromLatin1(c.destino), false, false, &puerto);
            EXPECT_FALSE(puerto.Abierto());
            EXPECT_EQ(puerto.Puerto(), c.puerto);
            EXPECT_TRUE(bytes.startsWith(ACp1252(c.puerto == 2 ? kFechaMesa : AC))) << bytes.toStdString();
            EXPECT_TRUE(bytes.endsWith(kCorte));
            EXPECT_TRUE(guion->mostrados().isEmpty());
            continue;
        }
        ImprimeEnComandera(QStringLiteral("NP"), kId, QString::fromLatin1(c.destino), false, false, &puerto);
        // Nothing set, opened or sent.
        EXPECT_FALSE(puerto.Abierto());
        EXPECT_EQ(puerto.Puerto(), 99);
        EXPECT_TRUE(par.LeeDisponible().isEmpty());
        ASSERT_EQ(guion->mostrados().size(), 1);
        const dlg::Mostrado& m = guion->mostrados()[0];
        EXPECT_EQ(m.texto, "No se ha configurado una comandera en este equipo, verifiquelo y vuelva a intentarlo!!!");
        EXPECT_EQ(m.titulo, "Aviso al operador!!! - 7");
        EXPECT_EQ(m.botones, dlg::vbCritical);
    }
}

TEST_F(Comanderas_, PuertoQueNoAbre) {
    struct Caso {
        const char* impresora;
        int puerto;
        const char* comoEsta;  // the port as the record stores it, fill included
    } casos[] = {
        {"Patio", 7, "COM7 "},
        // Filled with NULs, which would cut the message short: shown as blanks.
        {"Barra", 2, "2    "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.impresora);
        NuevoGuion();
        Ajuste(QStringLiteral("PuertoCOM%1").arg(c.puerto), carpeta.filePath(QStringLiteral("no-existe")));
        serie::PuertoSerie puerto;
        ImprimeEnComandera(QStringLiteral("NP"), kId, QStringLiteral("Comandera : ") + QLatin1String(c.impresora), false,
                           false, &puerto);
        EXPECT_EQ(puerto.Puerto(), c.puerto);
        EXPECT_FALSE(puerto.Abierto());
        ASSERT_EQ(guion->mostrados().size(), 1);
        const dlg::Mostrado& m = guion->mostrados()[0];
        EXPECT_EQ(m.texto, QStringLiteral("Error de Comunicacion con el Puerto seleccionado (") + QLatin1String(c.comoEsta) +
                               QStringLiteral(") verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO"));
        EXPECT_EQ(m.titulo, "Aviso al operador!!");
        EXPECT_EQ(m.botones, dlg::vbCritical);
    }
}

TEST_F(Comanderas_, PuertoQueNoEsNumero) {
    const QString error13 = QStringLiteral("Ha ocurrido el Siguiente Error (13)");
    const QString errorPuerto = QStringLiteral("Error de Comunicacion con el Puerto seleccionado (LPT1 )");
    struct Caso {
        const char* regla;
        QList<int> respuestas;
        QStringList comienzos;  // of the boxes shown
    } casos[] = {
        {"abandonar", {dlg::vbAbort}, {error13}},
        {"reintentar y abandonar", {dlg::vbRetry, dlg::vbCancel}, {error13, error13}},
        // Going on opens no port rather than the last one used.
        {"ignorar", {dlg::vbIgnore, dlg::vbOK}, {error13, errorPuerto}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regla);
        NuevoGuion();
        for (int r : c.respuestas) guion->Responde(r);
        serie::PuertoSerie puerto;
        puerto.FijaPuerto(1);
        ImprimeEnComandera(QStringLiteral("NP"), kId, QStringLiteral("Comandera : Deposito"), false, false, &puerto);
        EXPECT_FALSE(puerto.Abierto());
        EXPECT_EQ(puerto.Puerto(), 0);
        const QStringList textos = guion->textos();
        ASSERT_EQ(textos.size(), c.comienzos.size()) << textos.join(" / ").toStdString();
        for (int i = 0; i < textos.size(); ++i) EXPECT_TRUE(textos[i].startsWith(c.comienzos[i])) << textos[i].toStdString();
        EXPECT_TRUE(guion->mostrados()[0].titulo.contains("ImprimeEnComandera"));
        EXPECT_EQ(guion->pendientes(), 0);
    }
}

TEST_F(Comanderas_, DocumentoQueNoExiste) {
    // Ignored, the ticket prints without the document's data.
    guion->Responde(dlg::vbIgnore);
    serie::PuertoSerie puerto;
    ImprimeEnComandera(QStringLiteral("NP"), QStringLiteral("000100009999X"), QStringLiteral("Comandera : Barra"), false,
                       false, &puerto);
    const QString esperado = ND + L() + L(QStringLiteral("14/12/26 10:30")) + L(QStringLiteral("MESA:  Mozo:")) + L() + L() +
                             AD + L(QStringLiteral("TOTAL $     0,00")) + L() + L() + L() + kCierre;
    EXPECT_EQ(par.LeeHasta(kCorte), ACp1252(esperado));
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos()[0].startsWith("Ha ocurrido el Siguiente Error (3021)")) << guion->textos()[0].toStdString();

    // Abandoned, nothing is sent and the port is closed.
    NuevoGuion();
    guion->Responde(dlg::vbAbort);
    ImprimeEnComandera(QStringLiteral("NP"), QStringLiteral("000100009999X"), QStringLiteral("Comandera : Barra"), false,
                       false, &puerto);
    EXPECT_EQ(guion->textos().size(), 1);
    EXPECT_FALSE(puerto.Abierto());
    // A later ticket arrives alone: nothing of the abandoned one was sent before it.
    NuevoGuion();
    const QByteArray siguiente = Imprime(QStringLiteral("Comandera : Barra"), false, false, &puerto);
    EXPECT_TRUE(siguiente.startsWith(ACp1252(kFechaMesa))) << siguiente.toStdString();
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// A printer that goes away once its port is open.
class PuertoQueSeCae : public serie::PuertoSerie {
public:
    explicit PuertoQueSeCae(ParSerie& par) : par_(par) {}
    bool Abre(const QString& dispositivo) override {
        const bool ok = PuertoSerie::Abre(dispositivo);
        par_.CierraMaestro();
        return ok;
    }

private:
    ParSerie& par_;
};

TEST_F(Comanderas_, EnvioQueFalla) {
    guion->Responde(dlg::vbAbort);
    PuertoQueSeCae puerto(par);
    ImprimeEnComandera(QStringLiteral("NP"), kId, QStringLiteral("Comandera"), true, false, &puerto);
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos()[0].startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (8020) ") + par.Esclavo()))
        << guion->textos()[0].toStdString();
    EXPECT_TRUE(guion->mostrados()[0].titulo.contains("ImprimeEnComandera"));
    EXPECT_FALSE(puerto.Abierto());
}

TEST(FormateaLineaComandera, TextoCortadoEImporteAlineado) {
    struct Caso {
        const char* texto;
        const char* importe;
        double ancho;
        const char* linea;
    } casos[] = {
        {"Milanesa", "9000", 33, "Milanesa                $ 9000,00"},
        {"Milanesa napolitana con papas", "12.5", 33, "Milanesa napolitana con $   12,50"},
        {"", "0", 33, "                        $    0,00"},
        {"Flan", "-5", 33, "Flan                    $   -5,00"},
        // Half away from zero at the second decimal, as the pattern rounds.
        {"Queso", "3374.995", 33, "Queso                   $ 3375,00"},
        // An amount longer than its column is printed whole, never cut.
        {"Asado", "12345.678", 33, "Asado                   $ 12345,68"},
        {"Asado", "1", 13, "Asad$    1,00"},
        {"Asado", "1", 5, "$    1,00"},
    };
    vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
    for (const Caso& c : casos) {
        const Currency importe = *Currency::DesdeTexto(QString::fromLatin1(c.importe));
        EXPECT_EQ(FormateaLineaComandera(QString::fromUtf8(c.texto), importe, c.ancho), QString::fromUtf8(c.linea))
            << c.texto << " " << c.importe;
    }
}

}  // namespace
