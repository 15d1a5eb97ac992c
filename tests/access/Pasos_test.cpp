// The one step runner and its named policies: which errors each policy takes, what each answer
// does to the list, and the common error box's answers read back through a script.
#include <stdexcept>

#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "common/BaseDePrueba.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/vb/ErrorVB.h"

namespace {

using Pasos_ = BaseDePrueba;

// The kind of error step 2 raises, one for each exception class the policies must tell apart, plus
// no error at all.
enum class Falla { Ninguna, Datos, Ejecucion, Otra };

// Raises the error of the kind once, the first time the step runs.
void Lanza(Falla f, long long numero) {
    // A std::runtime_error carries no number, so numero is dropped for Otra and the table gives 0
    // there. The other two kinds carry numero through to the policy.
    switch (f) {
        case Falla::Ninguna: return;
        case Falla::Datos: throw ExcepcionBD(ErrorPropio(numero, QStringLiteral("de datos")));
        case Falla::Ejecucion: throw vb::ErrorVB(numero, QStringLiteral("de ejecución"));
        case Falla::Otra: throw std::runtime_error("otra");
    }
}

// Which policy builder a case exercises. Callando5 wraps the data-and-execution policy, so its
// cases also show what reaches the inner one.
enum class Nombre { Datos, DatosYEjecucion, Cualquiera, Callando5 };

// Builds the policy under test with a handler that notes the error's number and gives the fixed
// answer. The handlers hold vistos by reference, so the returned policy must not outlive that
// list.
PoliticaPasos Politica(Nombre n, DecisionPaso respuesta, QList<long long>& vistos) {
    const auto deDatos = [&vistos, respuesta](const ExcepcionBD& e) {
        vistos << e.error.Number;
        return respuesta;
    };
    switch (n) {
        case Nombre::Datos: return ::ErroresDeDatos(deDatos);
        // The handler takes an ExcepcionBD, yet the execution case expects 13 in vistos: the
        // policy hands a vb::ErrorVB over in the data error's form.
        case Nombre::DatosYEjecucion: return ErroresDeDatosYEjecucion(deDatos);
        case Nombre::Cualquiera:
            return CualquierError([&vistos, respuesta](const ErrorPrograma& e) {
                vistos << e.numero;
                return respuesta;
            });
        // Number 5 is passed over without calling the handler: vistos stays empty and the list
        // goes on as with Seguir, although respuesta is Salir. Number 6 reaches the inner policy,
        // which notes it and stops the list.
        case Nombre::Callando5: return CallandoError(5, ErroresDeDatosYEjecucion(deDatos));
    }
    return {};
}

TEST_F(Pasos_, CadaPoliticaTomaSusErroresYCadaRespuestaMueveLaLista) {
    struct Caso {
        const char* nombre;
        Nombre politica;
        Falla falla;
        long long numero;
        // Counts only when the policy asks for it; the row without an error carries Salir and
        // still completes.
        DecisionPaso respuesta;
        bool escapa;          // the error leaves the runner untaken
        bool completa;        // what the runner returns
        QList<int> corridos;  // the steps that ran to their end
        // The numbers the handler was asked about; empty when the error escapes or is silenced.
        QList<long long> vistos;
    };
    using D = DecisionPaso;
    // Step 2 is the one that fails. With 3704, Reintentar runs it again and gives 1, 2, 3; Seguir
    // leaves it out and gives 1, 3; Salir stops at 1 and the runner returns false.
    const Caso casos[] = {
        {"sin error", Nombre::Datos, Falla::Ninguna, 0, D::Salir, false, true, {1, 2, 3}, {}},
        {"datos: reintentar", Nombre::Datos, Falla::Datos, 3704, D::Reintentar, false, true, {1, 2, 3}, {3704}},
        {"datos: seguir", Nombre::Datos, Falla::Datos, 3704, D::Seguir, false, true, {1, 3}, {3704}},
        {"datos: salir", Nombre::Datos, Falla::Datos, 3704, D::Salir, false, false, {1}, {3704}},
        {"datos no toma ejecución", Nombre::Datos, Falla::Ejecucion, 13, D::Seguir, true, false, {1}, {}},
        {"datos no toma otra", Nombre::Datos, Falla::Otra, 0, D::Seguir, true, false, {1}, {}},
        {"ejecución como datos", Nombre::DatosYEjecucion, Falla::Ejecucion, 13, D::Seguir, false, true, {1, 3}, {13}},
        {"ejecución no toma otra", Nombre::DatosYEjecucion, Falla::Otra, 0, D::Seguir, true, false, {1}, {}},
        {"cualquiera: otra", Nombre::Cualquiera, Falla::Otra, 0, D::Seguir, false, true, {1, 3}, {errbd::kFallaGeneral}},
        {"cualquiera: ejecución", Nombre::Cualquiera, Falla::Ejecucion, 13, D::Salir, false, false, {1}, {13}},
        {"callando 5 de ejecución", Nombre::Callando5, Falla::Ejecucion, 5, D::Salir, false, true, {1, 3}, {}},
        {"callando 5 de datos", Nombre::Callando5, Falla::Datos, 5, D::Salir, false, true, {1, 3}, {}},
        {"callando 5 pregunta otro", Nombre::Callando5, Falla::Datos, 6, D::Salir, false, false, {1}, {6}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QList<int> corridos;
        QList<long long> vistos;
        // Lives outside the step so that a second run finds it set and passes; otherwise
        // Reintentar would fail again on each run.
        bool fallo = false;
        const QList<std::function<bool()>> pasos = {
            [&] {
                corridos << 1;
                return true;
            },
            [&] {
                if (!fallo) {
                    // Set before the call, because Lanza may leave by throwing.
                    fallo = true;
                    Lanza(c.falla, c.numero);
                }
                // Comes after the throw, so a failed run leaves no 2 in the list.
                corridos << 2;
                return true;
            },
            [&] {
                corridos << 3;
                return true;
            },
        };
        const PoliticaPasos politica = Politica(c.politica, c.respuesta, vistos);
        bool completa = false;
        bool escapo = false;
        try {
            completa = CorrePasos(pasos, politica);
        } catch (...) {
            escapo = true;
        }
        EXPECT_EQ(escapo, c.escapa);
        // When the error escapes, the assignment never happens and completa keeps its initial
        // false, so there is no result to compare.
        if (!c.escapa) EXPECT_EQ(completa, c.completa);
        EXPECT_EQ(corridos, c.corridos);
        EXPECT_EQ(vistos, c.vistos);
    }
}

// A step returning false ends the list early but counts as success: "tres" never runs and the
// runner still returns true, unlike Salir, which makes it return false.
TEST_F(Pasos_, UnPasoQueDevuelveFalsoTerminaLaListaSinError) {
    QList<QString> corridos;
    // The comma operator adds the name first and then yields the step's result, so "dos" is listed
    // even though it returns false.
    const QList<PasoNombrado> pasos = {
        {QStringLiteral("uno"), [&] { return corridos << QStringLiteral("uno"), true; }},
        {QStringLiteral("dos"), [&] { return corridos << QStringLiteral("dos"), false; }},
        {QStringLiteral("tres"), [&] { return corridos << QStringLiteral("tres"), true; }},
    };
    EXPECT_TRUE(CorrePasos(pasos, ::ErroresDeDatos([](const ExcepcionBD&) { return DecisionPaso::Salir; })));
    EXPECT_EQ(corridos, (QList<QString>{"uno", "dos"}));
}

TEST_F(Pasos_, LaCajaDeErrorDecideYSinReintentoReintentarSale) {
    struct Caso {
        int respuesta;
        bool reintenta;
        DecisionPaso decision;
    };
    // The second row is the special one: Retry comes back from a box called without the retry
    // option, and the decision is Salir rather than another run.
    const Caso casos[] = {
        {dlg::vbRetry, true, DecisionPaso::Reintentar}, {dlg::vbRetry, false, DecisionPaso::Salir},
        {dlg::vbIgnore, true, DecisionPaso::Seguir},    {dlg::vbIgnore, false, DecisionPaso::Seguir},
        {dlg::vbAbort, true, DecisionPaso::Salir},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.respuesta) + (c.reintenta ? " reintenta" : ""));
        // The answer is queued before the box opens, since CajaDeError reads it back from the
        // script.
        guion->Responde(c.respuesta);
        EXPECT_EQ(CajaDeError(ErrorPrograma{3704, QStringLiteral("Falla de prueba"), QString()}, QStringLiteral("Rutina"),
                              c.reintenta),
                  c.decision);
        EXPECT_TRUE(guion->mostrados().last().texto.contains(QStringLiteral("(3704) Falla de prueba")));
    }
    // Numbered steps under the box: Retry runs step 2 again, and it passes the second time.
    QList<int> corridos;
    bool fallo = false;
    guion->Responde(dlg::vbRetry);
    // The count of 3 gives the step function the numbers 1 to 3, starting at one. The throw comes
    // before the number is noted, so 2 appears once although that step runs twice.
    EXPECT_TRUE(CorrePasosNumerados(
        3,
        [&](int paso) {
            if (paso == 2 && !fallo) {
                fallo = true;
                throw ExcepcionBD(ErrorPropio(3704, QStringLiteral("Falla de prueba")));
            }
            corridos << paso;
        },
        ::ErroresDeDatos([](const ExcepcionBD& e) { return CajaDeError(ErrorDe(e), QStringLiteral("Rutina")); })));
    EXPECT_EQ(corridos, (QList<int>{1, 2, 3}));
    // Each queued answer was used up, so the box did open for the failure in step 2.
    EXPECT_EQ(guion->pendientes(), 0);
}

// Data and execution errors keep their own number and description. A plain standard exception has
// no number, so it gets errbd::kFallaGeneral, with its what() text as the description.
TEST_F(Pasos_, ErrorDeExcepcionLeeCadaClase) {
    const ErrorPrograma datos = ErrorDeExcepcion(ExcepcionBD(ErrorPropio(547, QStringLiteral("clave"))));
    EXPECT_EQ(datos.numero, 547);
    EXPECT_EQ(datos.descripcion, "clave");
    const ErrorPrograma ejecucion = ErrorDeExcepcion(vb::ErrorVB(13, QStringLiteral("tipos")));
    EXPECT_EQ(ejecucion.numero, 13);
    EXPECT_EQ(ejecucion.descripcion, "tipos");
    EXPECT_TRUE(ejecucion.origen.isEmpty());
    const ErrorPrograma otra = ErrorDeExcepcion(std::runtime_error("sin memoria"));
    EXPECT_EQ(otra.numero, errbd::kFallaGeneral);
    EXPECT_EQ(otra.descripcion, "sin memoria");
}

}  // namespace
