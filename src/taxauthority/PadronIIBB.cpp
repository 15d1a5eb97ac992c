#include "taxauthority/PadronIIBB.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"

namespace {

// One record as text (Windows-1252 digits and separators: Latin-1 reads them alike). A last
// record cut short reads as far as the file goes.
class LectorPadron {
public:
    explicit LectorPadron(QFile& f, int* lecturas) : f_(f), lecturas_(lecturas) {}
    QString Registro(long k) {
        if (lecturas_) ++*lecturas_;
        if (!f_.seek(static_cast<qint64>(k - 1) * kLargoRegistroPadron)) return {};
        return QString::fromLatin1(f_.read(kLargoRegistroPadron));
    }

private:
    QFile& f_;
    int* lecturas_;
};

QString Cuit(const QString& registro) { return registro.mid(29, 11); }

// Under the default rounding mode a half goes to the even number.
long RedondeoPar(double x) { return static_cast<long>(std::nearbyint(x)); }

}  // namespace

QString ArchivoPadronIIBB(const QString& Carpeta, const QDate& FechaDocumento) {
    return Carpeta + QStringLiteral("PadronRGSPer") + FechaDocumento.toString(QStringLiteral("MMyyyy")) + QStringLiteral(".txt");
}

long BuscaCuitPadronIIBBPciaBsAs(const QDate& FechaDocumento, QString& Archivo, QString& CuitBuscado, QString& FechaEmision,
                                 QString& FechaValidaDesde, QString& FechaValidaHasta, Currency& AlicuotaDePercepcion,
                                 Currency& AlicuotaDeRetencion, int* Lecturas) {
    Archivo = ArchivoPadronIIBB(Archivo, FechaDocumento);
    const QFileInfo info(Archivo);
    if (!info.isFile()) {
        dlg::MsgBox(QStringLiteral("No existe el archivo ") + Archivo, dlg::vbInformation, QStringLiteral("Atención"));
        return 0;
    }
    long encontrado = 0;
    QString registro;
    QFile f(Archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Utilidades::TrataError({75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + Archivo, QString()}, dlg::vbOKOnly,
                               QStringLiteral("BuscaCuitPadronIIBBPciaBsAs"));
    } else if (f.size() >= kLargoRegistroPadron) {
        // Shorter than one record is no register: nothing to read, nothing found.
        const long n = RedondeoPar(static_cast<double>(f.size()) / kLargoRegistroPadron);
        LectorPadron lector(f, Lecturas);
        const QString primero = lector.Registro(1);
        CuitBuscado = Utilidades::QuitaCaracteres(CuitBuscado, QStringLiteral("-/."));
        if (CuitBuscado.compare(u"ELPRIMERO", Qt::CaseInsensitive) == 0 ||
            CuitBuscado.compare(Cuit(primero), Qt::CaseInsensitive) == 0) {
            encontrado = 1;
            registro = primero;
        } else if (const QString ultimo = lector.Registro(n); CuitBuscado.compare(Cuit(ultimo), Qt::CaseInsensitive) == 0) {
            encontrado = n;
            registro = ultimo;
        } else {
            long inferior = 1, superior = n;
            for (int sondeo = 1; sondeo <= kSondeosPadron; ++sondeo) {
                const double mitad = sondeo == 1 ? (superior - inferior + 1) / 2.0 + inferior : (superior - inferior) / 2.0 + inferior;
                const long medio = RedondeoPar(mitad);
                const QString r = medio <= n ? lector.Registro(medio) : QString();
                const int orden = Cuit(r).compare(CuitBuscado, Qt::CaseInsensitive);
                if (!r.isEmpty() && orden == 0) {
                    encontrado = medio;
                    registro = r;
                    break;
                }
                if (orden < 0) inferior = medio;
                else superior = medio;
            }
        }
    }
    f.close();
    if (encontrado == 0) {
        FechaEmision.clear();
        FechaValidaDesde.clear();
        FechaValidaHasta.clear();
        AlicuotaDePercepcion = Currency();
        AlicuotaDeRetencion = Currency();
        return 0;
    }
    FechaEmision = registro.mid(2, 8);
    FechaValidaDesde = registro.mid(11, 8);
    FechaValidaHasta = registro.mid(20, 8);
    // The register writes a decimal comma; the reading takes either mark.
    AlicuotaDePercepcion = Utilidades::ValorMoneda(registro.mid(47, 4));
    return encontrado;
}
