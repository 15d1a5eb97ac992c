// The program's layers call only downward: every #include of src/ names a file of its own
// layer or of one below, and the data core and the shared routines use no widgets.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Order of the layers, lowest first. Folders of one rank may include each other only where a
// pair below allows it.
const QHash<QString, int>& Rangos() {
    // Reading a folder that is not in the table gives 0, the rank of platform, so callers must
    // check contains() before they compare ranks.
    static const QHash<QString, int> r = {
        {QStringLiteral("platform"), 0}, {QStringLiteral("access"), 1},    {QStringLiteral("routines"), 2},
        {QStringLiteral("ui"), 3},       {QStringLiteral("lookup"), 4},    {QStringLiteral("sesion"), 5},
        {QStringLiteral("ledger"), 6},   {QStringLiteral("stock"), 6},     {QStringLiteral("lines"), 6},
        {QStringLiteral("pricing"), 6},  {QStringLiteral("payment"), 6},   {QStringLiteral("printing"), 6},
        {QStringLiteral("taxauthority"), 6}, {QStringLiteral("items"), 6}, {QStringLiteral("dialogs"), 6},
        {QStringLiteral("mail"), 6},     {QStringLiteral("devices"), 6},   {QStringLiteral("grid"), 6},
        {QStringLiteral("sync"), 6},     {QStringLiteral("entry"), 7},     {QStringLiteral("montaje"), 8},
        {QStringLiteral("app"), 9},
    };
    return r;
}

// Calls between document subsystems of one rank, "caller>called".
const QSet<QString>& ParesPermitidos() {
    // A pair holds in one direction and does not chain: mail may include printing and printing may
    // include ledger, but that does not let mail include ledger.
    static const QSet<QString> p = {QStringLiteral("stock>ledger"), QStringLiteral("stock>lines"), QStringLiteral("pricing>lines"),
                                       QStringLiteral("pricing>stock"), QStringLiteral("payment>lines"),
                                       QStringLiteral("payment>ledger"), QStringLiteral("payment>pricing"),
                                       QStringLiteral("printing>taxauthority"), QStringLiteral("printing>ledger"),
                                       QStringLiteral("mail>printing"), QStringLiteral("items>sync"), QStringLiteral("items>lines"),
                                       QStringLiteral("items>stock"), QStringLiteral("items>ledger"), QStringLiteral("items>grid"),
                                       QStringLiteral("dialogs>ledger")};
    return p;
}

// The first folder of the path, so "stock/x/Y.h" gives "stock". A path with no folder gives the
// file name itself, which is no layer.
QString Capa(const QString& rutaRelativa) { return rutaRelativa.section(QLatin1Char('/'), 0, 0); }

struct Inclusion {
    QString archivo;  // relative to src/
    int linea;
    // The path as written between the delimiters, not resolved against the including file.
    QString incluido;
    bool sistema;     // <...>
};

QList<Inclusion> Inclusiones() {
    // Capture 1 is the opening delimiter and capture 2 the path. Lines are matched as plain text,
    // so an include inside an #if block counts whether or not it is compiled.
    static const QRegularExpression re(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    const QDir src(QStringLiteral(ZELQUOR_DIR_FUENTES "/src"));
    QList<Inclusion> r;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile f(ruta);
        // A file that cannot be opened adds nothing to the list and is not reported here.
        if (!f.open(QIODevice::ReadOnly)) continue;
        // Files with \r\n endings work too, since the pattern stops at the closing delimiter and
        // ignores what follows.
        const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lineas.size(); ++i) {
            const auto m = re.match(lineas[i]);
            if (m.hasMatch()) r.append({src.relativeFilePath(ruta), i + 1, m.captured(2), m.captured(1) == u"<"});
        }
    }
    return r;
}

// Headers of Qt's widget module, by the names of its own include folder.
QSet<QString> CabecerasWidgets() {
    QSet<QString> r;
    // The build gives a list of folders joined by "|"; only those whose own name starts with
    // QtWidgets contribute headers.
    for (const QString& carpeta : QStringLiteral(ZELQUOR_DIR_QTWIDGETS).split(QLatin1Char('|'))) {
        const QDir d(carpeta);
        if (!d.dirName().startsWith(QLatin1String("QtWidgets"))) continue;
        for (const QString& n : d.entryList(QDir::Files)) r.insert(n);
    }
    return r;
}

TEST(Capas, CadaInclusionEsDeSuCapaODeUnaInferior) {
    QStringList fallas;
    int vistas = 0;
    for (const Inclusion& i : Inclusiones()) {
        if (i.sistema) continue;
        ++vistas;
        // Both ends are reduced to their first folder, so a quoted include has to be written from
        // src/ down. A bare "Y.h" has no layer and is reported, even when the file sits beside its
        // includer.
        const QString de = Capa(i.archivo), a = Capa(i.incluido);
        // A new folder under src/ must be given a rank first; until then the test stops here.
        ASSERT_TRUE(Rangos().contains(de)) << "carpeta sin capa: " << de.toStdString();
        // Has to come before the ranks are compared: an unknown folder would read as rank 0 and
        // pass as the lowest layer.
        if (!Rangos().contains(a)) {
            fallas << QStringLiteral("%1:%2 incluye \"%3\", fuera de las capas").arg(i.archivo).arg(i.linea).arg(i.incluido);
            continue;
        }
        // From entry (7) to stock (6) passes by rank. Stock and ledger are both 6, so stock to
        // ledger passes only by its pair, and ledger to stock is reported.
        if (de == a || Rangos()[a] < Rangos()[de] || ParesPermitidos().contains(de + u'>' + a)) continue;
        fallas << QStringLiteral("%1:%2 (%3) incluye \"%4\" (%5)").arg(i.archivo).arg(i.linea).arg(de, i.incluido, a);
    }
    // Shows that the scan found the sources; with no files there would be no faults either.
    EXPECT_GT(vistas, 200);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(QLatin1Char('\n')).toStdString();
}

TEST(Capas, NiElNucleoDeDatosNiLasRutinasUsanVentanas) {
    const QSet<QString> widgets = CabecerasWidgets();
    // With no header names the second half of the check below would match nothing and let every
    // bare <QLabel> through.
    ASSERT_TRUE(widgets.contains(QStringLiteral("QWidget"))) << "no se hallaron las cabeceras de QtWidgets";
    QStringList fallas;
    for (const Inclusion& i : Inclusiones()) {
        const QString capa = Capa(i.archivo);
        if (capa != u"access" && capa != u"routines") continue;
        // Only the last part of the path counts, so a header is recognised with or without its
        // module folder.
        const QString nombre = i.incluido.section(QLatin1Char('/'), -1);
        // The module folder is refused with either kind of delimiter. A bare name is refused only
        // between angle brackets, since a quoted one may be a file of the program's own.
        if (i.incluido.startsWith(QLatin1String("QtWidgets")) || (i.sistema && widgets.contains(nombre)))
            fallas << QStringLiteral("%1:%2 incluye <%3>").arg(i.archivo).arg(i.linea).arg(i.incluido);
    }
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(QLatin1Char('\n')).toStdString();
}

TEST(Capas, UnaInclusionHaciaArribaSeDetecta) {
    // The rule itself, on a made-up pair, so a broken table cannot pass everything.
    EXPECT_LT(Rangos()[QStringLiteral("access")], Rangos()[QStringLiteral("routines")]);
    EXPECT_LT(Rangos()[QStringLiteral("lookup")], Rangos()[QStringLiteral("sesion")]);
    EXPECT_LT(Rangos()[QStringLiteral("sesion")], Rangos()[QStringLiteral("ledger")]);
    EXPECT_LT(Rangos()[QStringLiteral("ledger")], Rangos()[QStringLiteral("entry")]);
    // Its reverse, stock to ledger, is in the table; this one must stay out, or the two folders
    // could include each other.
    EXPECT_FALSE(ParesPermitidos().contains(QStringLiteral("ledger>stock")));
}

}  // namespace
