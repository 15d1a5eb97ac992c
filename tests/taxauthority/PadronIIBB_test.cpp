// The province's register file: the bisection over 56-byte records, its bounds and probes,
// the file of the month, missing and short files and the rate read with either decimal mark.
#include <QFile>

#include "common/BaseDePrueba.h"
#include "platform/vb/VB.h"
#include "taxauthority/PadronIIBB.h"

namespace {

// One record as the province publishes it: fields at their positions, separators between.
QByteArray Registro(const QByteArray& cuit, const QByteArray& tasa = "1,50", const QByteArray& desde = "01122026",
                    const QByteArray& hasta = "31122026") {
    // The fields add up to 56 bytes. Counting from 0, the three dates start at 2, 11 and 20, the
    // CUIT at 29 and the rate at 47. The line end belongs to the record, so record n starts at
    // byte (n - 1) * 56.
    QByteArray r = "P;" + QByteArray("25112026") + ";" + desde + ";" + hasta + ";" + cuit + ";D;N;N;" + tasa + ";0;\r\n";
    // Holds only for an 11-character CUIT, 8-character dates and a 4-character rate; any other
    // width would shift every record after it.
    EXPECT_EQ(r.size(), kLargoRegistroPadron);
    return r;
}

// Pads with zeros on the left, so Cuit(0) gives eleven zeros and can serve as a placeholder of the
// right width.
QByteArray Cuit(long long n) { return QByteArray::number(n).rightJustified(11, '0'); }

class PadronIIBB : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before its folder is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The file name is appended directly to the folder, hence the closing slash.
        carpetaPadron = carpeta.path() + QStringLiteral("/");
    }
    void TearDown() override {
        // TasaConCualquierMarcaDecimal changes the program's locale, which outlives the fixture;
        // the expected rates such as "1,25" need the Argentine one back.
        vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
        BaseDePrueba::TearDown();
    }
    // The register of December 2026 with the CUITs 20000000010, 20000000020... (rate "n,nn").
    void Escribe(const QByteArray& contenido, const QDate& mes = QDate(2026, 12, 1)) {
        // WriteOnly truncates, so each call replaces that month's register. The file closes when f
        // goes out of scope, before any search opens it.
        QFile f(ArchivoPadronIIBB(carpetaPadron, mes));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    // CUITs rise in steps of 10, in the order a bisection needs, and leave gaps for absent values.
    // The rate follows the last digit of the record number: record 333 has "3,25", record 1000 has
    // "0,25".
    void Ordenado(int registros) {
        QByteArray c;
        for (int i = 1; i <= registros; ++i) c += Registro(Cuit(20000000000LL + 10 * i), QByteArray::number(i % 10) + ",25");
        Escribe(c);
    }
    struct Resultado {
        long registro;
        QString archivo, cuit, emision, desde, hasta;
        Currency percepcion, retencion;
        int lecturas = 0;
    };
    Resultado Busca(const QString& cuit, const QDate& fecha = QDate(2026, 12, 14)) {
        Resultado r;
        r.archivo = carpetaPadron;
        r.cuit = cuit;
        // Marker values: afterwards they tell an output that was written, even with a blank or
        // zero, from one left alone.
        r.emision = r.desde = r.hasta = QStringLiteral("sin tocar");
        r.percepcion = r.retencion = Currency::DesdeEntero(9);
        // The archive argument goes in as the folder and comes back as the full file name; the
        // CUIT is also rewritten in place, without its separators.
        r.registro = BuscaCuitPadronIIBBPciaBsAs(fecha, r.archivo, r.cuit, r.emision, r.desde, r.hasta, r.percepcion, r.retencion,
                                                 &r.lecturas);
        return r;
    }
    QString carpetaPadron;
};

// Only month and year count, the month with two digits before the year. The day is ignored, so a
// search dated December 14 reads the file written for December 1.
TEST_F(PadronIIBB, ArchivoDelMesDeLaFecha) {
    EXPECT_EQ(ArchivoPadronIIBB(QStringLiteral("/padron/"), QDate(2025, 11, 5)), "/padron/PadronRGSPer112025.txt");
    EXPECT_EQ(ArchivoPadronIIBB(QStringLiteral("/padron/"), QDate(2024, 3, 31)), "/padron/PadronRGSPer032024.txt");
}

TEST_F(PadronIIBB, BusquedaPorTablaDeCasos) {
    Ordenado(1000);
    struct Caso {
        const char* cuit;
        long registro;
        const char* cuitReescrito;
        const char* tasa;  // of the record found
        // For a hit, an upper limit: 22 is the two ends plus 20 probes. A miss is checked below
        // for exactly 42 reads, wherever the CUIT would fall.
        int maxLecturas;
    };
    const Caso casos[] = {
        {"ELPRIMERO", 1, "ELPRIMERO", "1,25", 1},
        {"elprimero", 1, "elprimero", "1,25", 1},
        {"20000000010", 1, "20000000010", "1,25", 1},         // the first record, nothing else read
        {"20000010000", 1000, "20000010000", "0,25", 2},      // the last one: first and last read
        {"20-00000501-0", 501, "20000005010", "1,25", 22},    // dashes
        {"20.00000333.0", 333, "20000003330", "3,25", 22},    // points
        {"20/00000002/0", 2, "20000000020", "2,25", 22},
        {"20000000999", 0, "20000000999", nullptr, 42},       // absent, between two records
        {"10000000000", 0, "10000000000", nullptr, 42},       // below the first
        {"30000000000", 0, "30000000000", nullptr, 42},       // above the last
    };
    for (const Caso& c : casos) {
        const Resultado r = Busca(QString::fromLatin1(c.cuit));
        EXPECT_EQ(r.registro, c.registro) << c.cuit;
        EXPECT_EQ(r.cuit, QString::fromLatin1(c.cuitReescrito)) << c.cuit;
        EXPECT_LE(r.lecturas, c.maxLecturas) << c.cuit;
        if (c.registro) {
            EXPECT_EQ(r.emision, "25112026");
            EXPECT_EQ(r.desde, "01122026");
            EXPECT_EQ(r.hasta, "31122026");
            EXPECT_EQ(vb::CStr(r.percepcion), QString::fromLatin1(c.tasa)) << c.cuit;
            EXPECT_EQ(r.retencion, Currency::DesdeEntero(9)) << "not written when found";
        } else {
            EXPECT_EQ(r.lecturas, 42) << c.cuit;
            // A miss overwrites the markers with blanks and zeros, unlike a missing file, which
            // leaves them as they were.
            EXPECT_EQ(r.emision, "");
            EXPECT_EQ(r.desde, "");
            EXPECT_EQ(r.hasta, "");
            EXPECT_EQ(r.percepcion, Currency());
            EXPECT_EQ(r.retencion, Currency());
        }
        EXPECT_EQ(r.archivo, carpetaPadron + QStringLiteral("PadronRGSPer122026.txt"));
    }
    // Not finding a CUIT is silent; no message is shown.
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(PadronIIBB, CadaRegistroDeArchivosChicosSeEncuentra) {
    // Every size from 2 to 40 records and every record in it: the bisection reaches them all.
    for (int n = 2; n <= 40; ++n) {
        Ordenado(n);
        for (int i = 1; i <= n; ++i) {
            const Resultado r = Busca(QString::fromLatin1(Cuit(20000000000LL + 10 * i)));
            EXPECT_EQ(r.registro, i) << n << " registros, buscando el " << i;
        }
        // Falls between records 1 and 2, so it is absent at every size.
        EXPECT_EQ(Busca(QStringLiteral("20000000015")).registro, 0) << n;
    }
}

// First and last record are the same one here, so there is no interval to bisect.
TEST_F(PadronIIBB, UnSoloRegistro) {
    Escribe(Registro("30712345671", "3,00"));
    EXPECT_EQ(Busca(QStringLiteral("30-71234567-1")).registro, 1);
    const Resultado r = Busca(QStringLiteral("30712345672"));
    EXPECT_EQ(r.registro, 0);
    EXPECT_EQ(r.emision, "");
    EXPECT_EQ(r.percepcion, Currency());
}

TEST_F(PadronIIBB, ColaIncompletaYArchivoMasCortoQueUnRegistro) {
    QByteArray c;
    for (int i = 1; i <= 5; ++i) c += Registro(Cuit(20000000000LL + 10 * i));
    // 30 bytes more: counted as a sixth record, read only as far as the file goes.
    Escribe(c + Registro(Cuit(20000000060LL)).left(30));
    EXPECT_EQ(Busca(QStringLiteral("20000000050")).registro, 5);
    EXPECT_EQ(Busca(QStringLiteral("20000000040")).registro, 4);
    EXPECT_EQ(Busca(QStringLiteral("20000000060")).registro, 0);
    // 20 bytes more round down to five records.
    Escribe(c + QByteArray(20, 'x'));
    EXPECT_EQ(Busca(QStringLiteral("20000000050")).registro, 5);
    // Less than one record: no register, nothing found.
    Escribe(Registro("30712345671").left(40));
    const Resultado r = Busca(QStringLiteral("ELPRIMERO"));
    EXPECT_EQ(r.registro, 0);
    EXPECT_EQ(r.lecturas, 0);
    EXPECT_EQ(r.emision, "");
    Escribe(QByteArray());
    EXPECT_EQ(Busca(QStringLiteral("ELPRIMERO")).registro, 0);
    // Short and empty files do exist, so the missing-file message must not appear.
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(PadronIIBB, UnMillonDeRegistrosEnVeinteSondeos) {
    QByteArray c;
    c.reserve(1000000LL * kLargoRegistroPadron);
    const QByteArray plantilla = Registro(Cuit(0), "1,50");
    for (int i = 1; i <= 1000000; ++i) {
        QByteArray r = plantilla;
        // Swaps 11 bytes for 11 at the CUIT's offset, keeping the record at 56. The largest value,
        // 20007000000, still has 11 digits.
        r.replace(29, 11, Cuit(20000000000LL + 7LL * i));
        c += r;
    }
    Escribe(c);
    c.clear();
    // Leaves out records 1 and 1000000, which the reads of the two ends find without bisecting.
    // Twenty halvings cover 2^20 = 1048576 records, enough for this file.
    for (int i : {2, 3, 17, 4711, 250000, 500000, 500001, 777777, 999998, 999999}) {
        const Resultado r = Busca(QString::fromLatin1(Cuit(20000000000LL + 7LL * i)));
        EXPECT_EQ(r.registro, i);
        EXPECT_LE(r.lecturas, 22) << i;  // the two ends and at most 20 probes
    }
    // One above record 4711 and six below the next, so it lies in a gap.
    EXPECT_EQ(Busca(QString::fromLatin1(Cuit(20000000000LL + 7LL * 4711 + 1))).registro, 0);
}

TEST_F(PadronIIBB, ArchivoInexistente) {
    const Resultado r = Busca(QStringLiteral("ELPRIMERO"), QDate(2025, 11, 5));
    EXPECT_EQ(r.registro, 0);
    const QString archivo = carpetaPadron + QStringLiteral("PadronRGSPer112025.txt");
    EXPECT_EQ(r.archivo, archivo);
    // Fatal on purpose: the lines below index the first message.
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_EQ(guion->mostrados()[0].texto, QStringLiteral("No existe el archivo ") + archivo);
    EXPECT_EQ(guion->mostrados()[0].titulo, "Atención");
    EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbInformation);
    // Nothing but the file name is written.
    EXPECT_EQ(r.cuit, "ELPRIMERO");
    EXPECT_EQ(r.emision, "sin tocar");
    EXPECT_EQ(r.percepcion, Currency::DesdeEntero(9));
}

TEST_F(PadronIIBB, TasaConCualquierMarcaDecimal) {
    for (const QLocale& l : {QLocale(QLocale::Spanish, QLocale::Argentina), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        vb::FijaLocalePrograma(l);
        // Each spelling fills the four bytes of the field, with a space or a leading zero where
        // needed. Both marks must read as 1.5 under a comma locale and a point locale alike.
        for (const char* tasa : {"1,50", "1.50", "1,5 ", "01,5"}) {
            Escribe(Registro("30712345671", tasa));
            const Resultado r = Busca(QStringLiteral("30712345671"));
            EXPECT_EQ(r.registro, 1);
            EXPECT_EQ(r.percepcion, Currency::DesdeDouble(1.5)) << tasa << " " << l.name().toStdString();
        }
    }
}

}  // namespace
