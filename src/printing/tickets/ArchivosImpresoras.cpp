#include "printing/tickets/ArchivosImpresoras.h"

#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/RegistroFijo.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModTablas.h"

RegComandera gComandera;

namespace {

constexpr int kLargoImpresoraFiscal = 585;

// Offsets and widths of the fields read; the rest of each record is not this program's.
struct Campo {
    int desde;
    int largo;
};
constexpr Campo kEquipoUsuario{0, 254};
constexpr Campo kNombreImpresora{254, 150};
constexpr Campo kPuertoSerie{404, 5};
constexpr Campo kImprimeEncabezado1{411, 1};
constexpr Campo kTextoEncabezado1{412, 150};
constexpr Campo kImprimeEncabezado2{562, 1};
constexpr Campo kTextoEncabezado2{563, 150};
constexpr Campo kImprimeNumeroCpte{713, 1};
constexpr Campo kImprimeCliente{714, 1};
constexpr Campo kImprimePie{715, 1};
constexpr Campo kTextoPie{716, 150};
constexpr Campo kImprimeDetalleEnDosLineas{907, 1};
constexpr Campo kMarcaImpresora{254, 150};

QString Lee(const RegistroFijo& r, Campo c) { return r.Campo(c.desde, c.largo); }

bool MismaClave(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

RegComandera RegComandera::DesdeRegistro(const RegistroFijo& r) {
    RegComandera c;
    c.EquipoUsuario = Lee(r, kEquipoUsuario);
    c.NombreImpresora = Lee(r, kNombreImpresora);
    c.PuertoSerie = Lee(r, kPuertoSerie);
    c.ImprimeEncabezado1 = Lee(r, kImprimeEncabezado1);
    c.TextoEncabezado1 = Lee(r, kTextoEncabezado1);
    c.ImprimeEncabezado2 = Lee(r, kImprimeEncabezado2);
    c.TextoEncabezado2 = Lee(r, kTextoEncabezado2);
    c.ImprimeNumeroCpte = Lee(r, kImprimeNumeroCpte);
    c.ImprimeCliente = Lee(r, kImprimeCliente);
    c.ImprimePie = Lee(r, kImprimePie);
    c.TextoPie = Lee(r, kTextoPie);
    c.ImprimeDetalleEnDosLineas = Lee(r, kImprimeDetalleEnDosLineas);
    return c;
}

QString TextoComandera(const QString& campo) { return Utilidades::TextoCampoFijo(campo).trimmed(); }

bool SwitchComandera(const QString& campo) { return TextoComandera(campo).compare(QLatin1String("S"), Qt::CaseInsensitive) == 0; }

QString ClaveEquipoUsuarioImpresoras() {
    return (identidad::NombreEquipo() + QLatin1Char('|') + identidad::NombreUsuarioSistema()).trimmed();
}

void CargaComanderas(bool& Encontrada, const QString& Nombre) {
    const ArchivoRegistros archivo(rutas::ArchivoParaLeer(QStringLiteral("Comanderas.cfg")), RegComandera::kLargo);
    const QString clave = ClaveEquipoUsuarioImpresoras();
    const int n = archivo.CantidadRegistros();
    for (int i = 1; i <= n; ++i) {
        const std::optional<RegistroFijo> r = archivo.Lee(i);
        if (!r) continue;
        gComandera = RegComandera::DesdeRegistro(*r);
        if (!MismaClave(Utilidades::TextoCampoFijo(gComandera.EquipoUsuario), clave)) continue;
        const QString nombre = Utilidades::TextoCampoFijo(gComandera.NombreImpresora);
        if (nombre.isEmpty()) continue;
        if (Nombre.isEmpty() || MismaClave(nombre, Nombre)) {
            Encontrada = true;
            return;
        }
    }
}

void CargaImpresorasFiscales(bool& Encontrada) {
    const ArchivoRegistros archivo(rutas::ArchivoParaLeer(QStringLiteral("Printers.Fis")), kLargoImpresoraFiscal);
    const QString clave = ClaveEquipoUsuarioImpresoras();
    const int n = archivo.CantidadRegistros();
    for (int i = 1; i <= n; ++i) {
        const std::optional<RegistroFijo> r = archivo.Lee(i);
        if (!r) continue;
        if (!MismaClave(LimpiaSeparadorSerie(Lee(*r, kEquipoUsuario)), clave)) continue;
        if (LimpiaSeparadorSerie(Lee(*r, kMarcaImpresora)).isEmpty()) continue;
        Encontrada = true;
        return;
    }
}

void ReiniciaComanderas() { gComandera = RegComandera(); }
