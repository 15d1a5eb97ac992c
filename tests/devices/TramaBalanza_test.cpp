// What travels on the scale's line: requests per model, frames assembled and decoded, the
// status texts of the port's events, the reading interval and the label's bar-code content.
#include <gtest/gtest.h>

#include <QLocale>

#include "devices/TramaBalanza.h"
#include "platform/vb/VB.h"

namespace {

class TramaBalanza : public ::testing::Test {
protected:
    // The expected weights carry a decimal comma, which comes from the program's locale. Setting
    // it for each test keeps the machine's own locale out of the results.
    void SetUp() override { vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina)); }
};

TEST_F(TramaBalanza, PedidoPorModelo) {
    EXPECT_EQ(balanza::Pedido(0), QByteArray(1, '\x05'));
    EXPECT_EQ(balanza::Pedido(1), QByteArray("W"));
    // A model without a request gets an empty array, negative numbers included, so nothing is
    // written for it.
    for (int m : {2, -1, 7}) EXPECT_TRUE(balanza::Pedido(m).isEmpty()) << m;
}

TEST_F(TramaBalanza, TramasArmadasYLeidas) {
    // One read from the port and what must be true after it; the steps of a case are fed to the
    // same decoder in order.
    struct Paso {
        const char* recibido;
        bool completa;
        const char* peso;       // when complete
        const char* pendiente;  // kept afterwards
    };
    // In the control and apostrophe case the text has exactly nine characters as received: the
    // unwanted ones count towards the length, though they do not show in 12,5.
    const struct {
        const char* nombre;
        int modelo;
        std::vector<Paso> pasos;
    } casos[] = {
        {"nueve de una vez", 0, {{"   012345", true, "1234,5", ""}}},
        {"cuatro y cinco", 0, {{"   0", false, "", "   0"}, {"12345", true, "1234,5", ""}}},
        {"menos primero: nueve", 0, {{"-00012345", true, "-1234,5", ""}}},
        {"menos tercero: diez", 0, {{"  -000125", false, "", "  -000125"}, {"0", true, "-125", ""}}},
        {"dos tramas juntas", 0, {{"   000125   000250", true, "25", ""}}},
        {"trama y resto", 0, {{"   000125   00", true, "12,5", "   00"}, {"0250", true, "25", ""}}},
        {"blancos", 0, {{"         ", false, "", ""}}},
        {"control y apostrofe", 0, {{"\x02 0'0125\r", true, "12,5", ""}}},
        {"otro modelo como el generico", 2, {{"   0", false, "", "   0"}, {"00125", true, "12,5", ""}}},
        {"kretz sin convertir", 1, {{"  1.250 kg\r\n", true, "  1.250 kg", ""}, {"0,5", true, "0,5", ""}}},
        {"kretz vacio no es lectura", 1, {{"\r\n", false, "", ""}}},
    };
    for (const auto& c : casos) {
        // A new decoder for each case, since the characters it keeps between steps must not reach
        // the next one.
        balanza::Decodificador d;
        for (const Paso& p : c.pasos) {
            // Take "   000125   00": the first nine characters give 12,5 and "   00" waits. The
            // next read, "0250", completes "   000250", which is 25.
            const auto r = d.Recibe(c.modelo, QString::fromLatin1(p.recibido));
            EXPECT_EQ(r.completa, p.completa) << c.nombre << " / " << p.recibido;
            if (p.completa) EXPECT_EQ(r.peso, QString::fromLatin1(p.peso)) << c.nombre;
            EXPECT_EQ(d.Pendiente(), QString::fromLatin1(p.pendiente)) << c.nombre;
        }
    }
}

TEST_F(TramaBalanza, LargoPorElMenos) {
    // A frame has nine characters, or ten when a minus stands anywhere after the first position.
    // Empty text counts as nine.
    const struct {
        const char* texto;
        int largo;
    } casos[] = {{"-00012345", 9}, {" -0001234", 10}, {"  -000125", 10}, {"000012345", 9}, {"", 9}, {"000000000-", 10}};
    for (const auto& c : casos) EXPECT_EQ(balanza::Decodificador::LargoTrama(QString::fromLatin1(c.texto)), c.largo) << c.texto;
}

TEST_F(TramaBalanza, TextosDeEstado) {
    // No value means that the event leaves the status line alone, which differs from the text for
    // an unknown code.
    for (int codigo : {1, 2, 1004, 1009}) EXPECT_FALSE(balanza::TextoEstado(codigo).has_value()) << codigo;
    const struct {
        int codigo;
        const char* texto;
    } casos[] = {
        {3, "Detectado cambio en CTS"},
        {6, "El teléfono está sonando"},
        {7, "Detectado el final del archivo"},
        {1002, "Soprepasado el tiempo de espera de CTS"},
        {1008, "Desbordamiento en el búfer de recepción"},
        {1011, "Error recibiendo DCB"},
        {0, "Error o evento desconocido"},
        {1005, "Error o evento desconocido"},
    };
    for (const auto& c : casos) EXPECT_EQ(balanza::TextoEstado(c.codigo).value_or(QString()), QString::fromUtf8(c.texto)) << c.codigo;
}

TEST_F(TramaBalanza, IntervaloDeLectura) {
    // Blanks around the digit are ignored, so " 5 " is five seconds. Zero, two digits, a sign,
    // words and empty text all give one second.
    const struct {
        const char* segundos;
        int ms;
    } casos[] = {{"1", 1000}, {"9", 9000}, {" 5 ", 5000}, {"0", 1000}, {"10", 1000}, {"-3", 1000}, {"palabra", 1000}, {"", 1000}};
    for (const auto& c : casos) EXPECT_EQ(balanza::IntervaloLectura(QString::fromLatin1(c.segundos)), c.ms) << c.segundos;
}

TEST_F(TramaBalanza, CodigoDeEtiquetaEnGramos) {
    // Article and grams are padded to five digits: 42 and 1.25 give 00042 and 01250. Longer values
    // are not cut, so 123,456 adds six digits, and a code with letters such as ABC is not padded.
    const struct {
        const char* articulo;
        const char* peso;
        const char* codigo;
    } casos[] = {
        {"42", "1.25", "0004201250"},     {"42", "1,25", "0004201250"},  {"   42", "12.5", "0004212500"},
        {"42", "12.50", "0004212500"},    {"10001", "0,5", "1000100500"}, {"7", "123,456", "00007123456"},
        {"ABC", "1", "ABC01000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(balanza::CodigoEtiqueta(QString::fromLatin1(c.articulo), QString::fromLatin1(c.peso)), QString::fromLatin1(c.codigo))
            << c.articulo << " " << c.peso;
}

}  // namespace
