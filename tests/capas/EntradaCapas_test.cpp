// Inside src/entry the folders call only downward, in the order written at the head of its
// README: no include runs up that list and no two folders include each other.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

namespace {

struct Flecha {
    QString desde;     // folder of the including file
    QString hacia;     // folder of the included one
    QString archivo;   // the including file, relative to src/entry
    QString incluido;  // as written after "entry/"
    QString Clave() const { return archivo + QStringLiteral(" -> ") + incluido; }
};

struct Entrada {
    QHash<QString, int> rangos;  // folder -> its line in the README's list, 1 at the top
    QList<Flecha> flechas;       // includes from one folder into another
};

QString Texto(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The numbered list under the README's "Order of the folders", and the includes of the tree.
Entrada Lee(const QString& carpetaEntrada) {
    Entrada r;
    static const QRegularExpression item(QStringLiteral(R"(^(\d+)\.\s+(.*)$)"));
    static const QRegularExpression carpeta(QStringLiteral(R"(`(\w+)/`)"));
    bool enOrden = false;
    for (const QString& linea : Texto(carpetaEntrada + QStringLiteral("/README.md")).split(QLatin1Char('\n'))) {
        if (linea.startsWith(QLatin1String("## "))) {
            if (enOrden) break;
            enOrden = linea.contains(QLatin1String("Order of the folders"));
            continue;
        }
        const auto m = item.match(linea);
        if (!enOrden || !m.hasMatch()) continue;
        for (auto it = carpeta.globalMatch(m.captured(2)); it.hasNext();) r.rangos.insert(it.next().captured(1), m.captured(1).toInt());
    }
    static const QRegularExpression inclusion(QStringLiteral(R"re(^\s*#\s*include\s*"entry/(\w+)/([^"]+)")re"),
                                              QRegularExpression::MultilineOption);
    const QDir raiz(carpetaEntrada);
    QDirIterator it(carpetaEntrada, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = raiz.relativeFilePath(it.next());
        const QString desde = ruta.section(QLatin1Char('/'), 0, 0);
        for (auto m = inclusion.globalMatch(Texto(carpetaEntrada + u'/' + ruta)); m.hasNext();) {
            const auto i = m.next();
            if (i.captured(1) != desde) r.flechas.append({desde, i.captured(1), ruta, i.captured(1) + u'/' + i.captured(2)});
        }
    }
    return r;
}

// What breaks the order: includes up the list, pairs of folders that include each other,
// folders outside the list.
QStringList Fallas(const Entrada& e) {
    QStringList r;
    QSet<QString> direcciones;
    for (const Flecha& f : e.flechas) {
        for (const QString& c : {f.desde, f.hacia})
            if (!e.rangos.contains(c)) r << QStringLiteral("carpeta fuera del orden: ") + c;
        if (e.rangos.value(f.hacia) < e.rangos.value(f.desde))
            r << QStringLiteral("hacia arriba: ") + f.Clave();
        direcciones.insert(f.desde + u'>' + f.hacia);
    }
    for (const QString& d : direcciones) {
        const QString desde = d.section(u'>', 0, 0), hacia = d.section(u'>', 1);
        if (desde < hacia && direcciones.contains(hacia + u'>' + desde))
            r << QStringLiteral("se incluyen mutuamente: ") + desde + u' ' + hacia;
    }
    r.removeDuplicates();
    r.sort();
    return r;
}

const QString kEntrada = QStringLiteral(ZELQUOR_DIR_FUENTES "/src/entry");

TEST(EntradaCapas, ElReadmeOrdenaCadaCarpeta) {
    const Entrada e = Lee(kEntrada);
    const QStringList carpetas = QDir(kEntrada).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_GE(carpetas.size(), 10);
    for (const QString& c : carpetas) EXPECT_TRUE(e.rangos.contains(c)) << c.toStdString();
    EXPECT_LT(e.rangos.value(QStringLiteral("startup")), e.rangos.value(QStringLiteral("driver")));
    EXPECT_LT(e.rangos.value(QStringLiteral("driver")), e.rangos.value(QStringLiteral("validation")));
    EXPECT_LT(e.rangos.value(QStringLiteral("validation")), e.rangos.value(QStringLiteral("save")));
    EXPECT_LT(e.rangos.value(QStringLiteral("save")), e.rangos.value(QStringLiteral("document")));
}

TEST(EntradaCapas, NingunaInclusionSubeNiDosCarpetasSeIncluyenMutuamente) {
    const Entrada e = Lee(kEntrada);
    ASSERT_GT(e.flechas.size(), 50);
    const QStringList fallas = Fallas(e);
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(QLatin1Char('\n')).toStdString();
}

TEST(EntradaCapas, UnaInclusionHaciaArribaYUnParMutuoSeDetectan) {
    // The same reading on a made-up tree, so a broken reader cannot pass everything.
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const auto escribe = [&](const QString& ruta, const QByteArray& texto) {
        QDir(d.path()).mkpath(QFileInfo(d.filePath(ruta)).path());
        QFile f(d.filePath(ruta));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    escribe(QStringLiteral("README.md"), "# x\n\n## Order of the folders\n\n1. `alto/`\n2. `medio/` `par/`\n3. `bajo/`\n\n## Otro\n4. `nada/`\n");
    escribe(QStringLiteral("alto/A.cpp"), "#include \"entry/medio/M.h\"\n#include \"entry/bajo/B.h\"\n");
    escribe(QStringLiteral("medio/M.h"), "#include \"entry/par/P.h\"\n");
    escribe(QStringLiteral("par/P.h"), "  #  include \"entry/medio/M.h\"\n");
    escribe(QStringLiteral("bajo/B.h"), "#include \"entry/alto/A.h\"\n#include <entry/medio/M.h>\n");
    const Entrada e = Lee(d.path());
    EXPECT_EQ(e.rangos.size(), 4);
    EXPECT_EQ(e.flechas.size(), 5);
    EXPECT_EQ(Fallas(e).join(u" | ").toStdString(),
              "hacia arriba: bajo/B.h -> alto/A.h | se incluyen mutuamente: alto bajo | se incluyen mutuamente: medio par");
}

}  // namespace
