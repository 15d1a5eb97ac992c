// Control values per user in TA_CONFIG_FORM, on both engines: statements of 500 rows, one
// transaction that keeps the old rows when a statement fails, shared sets, one-control saves,
// and the restore of each kind with its refusals and the window kept on the screen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "grid/KvDbGrid.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "ui/formstate/EstadoControles.h"
#include "ui/formstate/ModUltimosValores.h"

namespace {

class ConfigForm : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // On a clerk's login the desk's user is the login's own: the server keeps another user's
        // last values from it.
        gUsuarioLogeado = ComoCajero() ? QStringLiteral("DEMO") : QStringLiteral("JPEREZ");
        controles::FijaTwipsPorPixel(15);
        controles::FijaPantallaTwips(QSize(19200, 14400));
        ventana.setObjectName(QStringLiteral("FrmArtAlta"));
        ventana.move(40, 20);
        ventana.resize(600, 400);
    }
    template <class W>
    W* Nuevo(const char* nombre, int indice = -1, const char* campo = nullptr) {
        auto* w = new W(&ventana);
        w->setObjectName(QString::fromLatin1(nombre));
        if (indice >= 0) controles::FijaIndice(w, indice);
        if (campo) controles::FijaDataField(w, QString::fromLatin1(campo));
        return w;
    }
    long long Filas(const QString& condicion = QString()) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIG_FORM") + (condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicion))
            .toLongLong();
    }
    int Inserciones() const {
        int n = 0;
        for (const QString& s : Construidas())
            if (s.startsWith(QLatin1String("INSERT INTO TA_CONFIG_FORM"))) ++n;
        return n;
    }
    QWidget ventana;
};

TEST_F(ConfigForm, VentanaGrandeEnTresSentenciasYUnaTransaccion) {
    for (int i = 0; i < 1230; ++i) Nuevo<QLineEdit>("txtfields", i + 1, "Campo")->setText(QString::number(i));
    LimpiaSentencias();
    GrabaUltimosValoresDB(&ventana);
    EXPECT_EQ(Filas(), 1234);
    EXPECT_EQ(Inserciones(), 3);
    QStringList orden;
    for (const QString& s : Construidas())
        if (!s.startsWith(QLatin1String("SELECT"))) orden << s.section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(orden, (QStringList{"BEGIN", "DELETE", "INSERT", "INSERT", "INSERT", "COMMIT"}));
    // Saved again: replaced, not doubled.
    GrabaUltimosValoresDB(&ventana);
    EXPECT_EQ(Filas(), 1234);
    EXPECT_EQ(Filas(QStringLiteral("PROPIEDAD = 'Top' AND VALOR = '300'")), 1);
    EXPECT_EQ(Filas(QStringLiteral("USUARIO = '%1' AND FORMULARIO = 'FrmArtAlta'").arg(gUsuarioLogeado)), 1234);
}

TEST_F(ConfigForm, CadaClaseDeControlYSusFilas) {
    Nuevo<QLineEdit>("Txtfields", 0, "Codigo")->setText(QStringLiteral("ART1"));  // the record's key: not kept
    Nuevo<QLineEdit>("Txtfields", 8, "Codigo")->setText(QStringLiteral("  O'Brien  "));
    Nuevo<QLineEdit>("TxtNotas", -1, "Notas")->setText(QStringLiteral("nota"));
    Nuevo<QCheckBox>("ChkOrdenDP", -1, "OrdenDP")->setChecked(true);
    Nuevo<QCheckBox>("ChkGrupo", 2)->setCheckState(Qt::Unchecked);
    Nuevo<QRadioButton>("OptTipo", 1)->setChecked(true);
    auto* combo = Nuevo<QComboBox>("CmbLista", -1, "IdLista");
    combo->addItems({"A", "B", "C", "D"});
    combo->setCurrentIndex(3);
    auto* lista = Nuevo<QTreeWidget>("LvwColumnas");
    lista->setHeaderLabels({"Codigo", "Descripcion"});
    lista->header()->resizeSection(0, 80);
    auto* grilla = Nuevo<KvDbGrid>("KvDbGrid1");
    grilla->setPageSize(50);
    grilla->setCamposSel(QStringLiteral("CODIGO|DESCRIPCION"));
    GrabaUltimosValoresDB(&ventana);

    Recordset rs;
    QString sql = QStringLiteral("SELECT TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD, VALOR FROM TA_CONFIG_FORM ORDER BY ID");
    db->AbrirRecordset(sql, rs);
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext())
        filas << QStringList{rs.Texto("TIPOOBJETO").trimmed(), rs.Texto("NOMBRE").trimmed(), rs.Texto("PROPIEDAD").trimmed(),
                             rs.Texto("DATAFIELD").trimmed(), rs.Texto("VALOR")}
                     .join(QLatin1Char('|'));
    EXPECT_EQ(filas, (QStringList{
                         "TextBox|Txtfields|Text|Codigo|  O'Brien  ",
                         "TextBox|TxtNotas|Text|Notas|nota",
                         "CheckBox|ChkOrdenDP|Value|OrdenDP|1",
                         "CheckBox|ChkGrupo|Value|2|0",
                         "OptionButton|OptTipo|Value|1|True",
                         "ComboBox|CmbLista|ListIndex|IdLista|3",
                         "ListView|LvwColumnas|ColWidth|Codigo|1200",
                         QStringLiteral("ListView|LvwColumnas|ColWidth|Descripcion|") + QString::number(controles::Twips(lista->header()->sectionSize(1))),
                         "ListView|LvwColumnas|ColPosition|Codigo|1",
                         "ListView|LvwColumnas|ColPosition|Descripcion|2",
                         "KvDbGrid|KvDbGrid1|PageSize||50",
                         "KvDbGrid|KvDbGrid1|CamposSel||CODIGO|DESCRIPCION",
                         "KvDbGrid|KvDbGrid1|ColWidth||0",
                         "FrmArtAlta|FrmArtAlta|Top||300",
                         "FrmArtAlta|FrmArtAlta|Left||600",
                         "FrmArtAlta|FrmArtAlta|Width||9000",
                         "FrmArtAlta|FrmArtAlta|Height||6000",
                     }));
    // Key columns hold the fitted widths.
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(LENGTH(FORMULARIO)) FROM TA_CONFIG_FORM")).toInt(), EnPostgres() ? 10 : 100);
}

// The paged grid's column widths are kept with the window and come back, the last column (the
// key the grid adds) hidden.
TEST_F(ConfigForm, AnchosDeLaGrillaPaginadaVuelven) {
    auto* grilla = Nuevo<KvDbGrid>("KvDbGrid1");
    grilla->MsFlexGrid->setCols(4);
    const int anchos[] = {300, 1500, 2400, 900};
    for (int c = 0; c < 4; ++c) grilla->MsFlexGrid->setColWidth(c, anchos[c]);
    GrabaUltimosValoresDB(&ventana);
    Recordset rs;
    QString sql = QStringLiteral("SELECT PROPIEDAD, VALOR FROM TA_CONFIG_FORM ORDER BY ID");
    db->AbrirRecordset(sql, rs);
    QStringList guardados;
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.Texto("PROPIEDAD").trimmed() == u"ColWidth") guardados << rs.Texto("VALOR");
    db->CierraRecordset(rs);
    QStringList esperados;
    for (int c = 0; c < 3; ++c) esperados << QString::number(grilla->MsFlexGrid->ColWidth(c));
    EXPECT_EQ(guardados, esperados + QStringList{"0"});

    for (int c = 0; c < 4; ++c) grilla->MsFlexGrid->setColWidth(c, 5000);
    RecuperaUltimosValoresDB(&ventana);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(QString::number(grilla->MsFlexGrid->ColWidth(c)), esperados[c]) << c;
    EXPECT_EQ(grilla->MsFlexGrid->columnWidth(3), 0);
    // More widths than columns: the grid's columns take theirs, the last of them hidden.
    grilla->MsFlexGrid->setCols(2);
    grilla->MsFlexGrid->setColWidth(0, 5000);
    RecuperaUltimosValoresDB(&ventana);
    EXPECT_EQ(QString::number(grilla->MsFlexGrid->ColWidth(0)), esperados[0]);
    EXPECT_EQ(grilla->MsFlexGrid->columnWidth(1), 0);
}

TEST_F(ConfigForm, UnSoloControlYConjuntoCompartido) {
    auto* orden = Nuevo<QCheckBox>("ChkOrdenDP");
    auto* base = Nuevo<QCheckBox>("ChkBaseMaestra");
    Nuevo<QLineEdit>("TxtNotas", -1, "Notas")->setText(QStringLiteral("x"));
    GrabaUltimosValoresDB(&ventana);
    const long long todas = Filas();
    EXPECT_EQ(todas, 7);

    orden->setChecked(true);
    GrabaUltimosValoresDB(&ventana, QString(), QStringLiteral("chkordendp"));
    EXPECT_EQ(Filas(), todas);
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIG_FORM WHERE NOMBRE = 'ChkOrdenDP'")).toString(), "1");
    EXPECT_EQ(Filas(QStringLiteral("PROPIEDAD = 'Top'")), 1);

    // By type name: every check box is written, and their old rows go.
    base->setChecked(true);
    GrabaUltimosValoresDB(&ventana, QString(), QStringLiteral("CheckBox"));
    EXPECT_EQ(Filas(), todas);
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIG_FORM WHERE NOMBRE = 'ChkBaseMaestra'")).toString(), "1");

    // A suffix with "@": the set of every user, without the placement.
    GrabaUltimosValoresDB(&ventana, QStringLiteral("@GRILLA"));
    EXPECT_EQ(Filas(QStringLiteral("FORMULARIO = 'FrmArtAlta@GRILLA' AND USUARIO = ''")), 3);
    EXPECT_EQ(Filas(QStringLiteral("FORMULARIO = 'FrmArtAlta@GRILLA' AND PROPIEDAD = 'Top'")), 0);
    gUsuarioLogeado = QStringLiteral("OTRO");
    orden->setChecked(false);
    RecuperaUltimosValoresDB(&ventana, QStringLiteral("@GRILLA"));
    EXPECT_TRUE(orden->isChecked());
}

TEST_F(ConfigForm, UnaInsercionQueFallaDejaLasFilasAnteriores) {
    auto* notas = Nuevo<QLineEdit>("TxtNotas", -1, "Notas");
    notas->setText(QStringLiteral("primera"));
    GrabaUltimosValoresDB(&ventana);
    ASSERT_EQ(Filas(), 5);
    // The failing trigger is the administrator's set-up.
    QSqlQuery q(ConexionFixture().bd());
    if (EnPostgres()) {
        ASSERT_TRUE(q.exec("CREATE FUNCTION rechaza_fila() RETURNS trigger AS $$ BEGIN "
                           "IF NEW.NOMBRE LIKE 'TxtFalla%' THEN RAISE EXCEPTION 'fila rechazada'; END IF; RETURN NEW; END $$ "
                           "LANGUAGE plpgsql"))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec("CREATE TRIGGER rechaza BEFORE INSERT ON TA_CONFIG_FORM FOR EACH ROW EXECUTE FUNCTION rechaza_fila()"))
            << q.lastError().text().toStdString();
    } else {
        ASSERT_TRUE(q.exec("CREATE TRIGGER rechaza BEFORE INSERT ON TA_CONFIG_FORM WHEN NEW.NOMBRE LIKE 'TxtFalla%' "
                           "BEGIN SELECT RAISE(ABORT, 'fila rechazada'); END"))
            << q.lastError().text().toStdString();
    }
    notas->setText(QStringLiteral("segunda"));
    Nuevo<QLineEdit>("TxtFalla", -1, "Falla")->setText(QStringLiteral("y"));
    GrabaUltimosValoresDB(&ventana);
    for (const auto& m : guion->mostrados()) ADD_FAILURE() << m.texto.toStdString() << " / " << m.titulo.toStdString();
    EXPECT_EQ(Filas(), 5);
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIG_FORM WHERE NOMBRE = 'TxtNotas'")).toString(), "primera");
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
}

TEST_F(ConfigForm, RecuperaCadaClaseConSusReglas) {
    auto* texto = Nuevo<QLineEdit>("TxtNotas", -1, "Notas");
    auto* casilla = Nuevo<QCheckBox>("ChkMarca", -1, "Marca");
    auto* rara = Nuevo<QCheckBox>("ChkRara", -1, "Rara");
    // Each option in a frame of its own: Qt groups the options of a parent and all it holds.
    auto* marcoTipo = Nuevo<QGroupBox>("Frame2");
    auto* opcion = new QRadioButton(marcoTipo);
    opcion->setObjectName(QStringLiteral("OptTipo"));
    controles::FijaIndice(opcion, 1);
    auto* marco = Nuevo<QGroupBox>("Frame1");
    auto* opcionRara = new QRadioButton(marco);
    opcionRara->setObjectName(QStringLiteral("OptRara"));
    auto* combo = Nuevo<QComboBox>("CmbLista", -1, "IdLista");
    auto* cero = Nuevo<QComboBox>("CmbCero", -1, "Cero");
    auto* fuera = Nuevo<QComboBox>("CmbFuera", -1, "Fuera");
    auto* plantilla = Nuevo<QComboBox>("CboPlantilla", -1, "Plantilla");
    for (QComboBox* c : {combo, cero, fuera, plantilla}) c->addItems({"A", "B", "C", "D", "E"});
    cero->setCurrentIndex(2);
    fuera->setCurrentIndex(1);
    plantilla->setCurrentIndex(1);
    auto* grilla = Nuevo<KvDbGrid>("KvDbGrid1");
    auto* conCasillas = Nuevo<QTreeWidget>("LvwMarcas");
    conCasillas->setHeaderLabels({"Codigo"});
    auto* item = new QTreeWidgetItem(conCasillas, {"x"});
    item->setCheckState(0, Qt::Unchecked);
    const int anchoOriginal = conCasillas->header()->sectionSize(0);
    rara->setChecked(true);
    opcionRara->setChecked(true);

    const QString f = Utilidades::AlineaIzquierda(QStringLiteral("FrmArtAlta"), 100);
    const QString u = Utilidades::AlineaIzquierda(gUsuarioLogeado, 50);
    auto fila = [&](const QString& tipo, const QString& nombre, const QString& prop, const QString& campo, const QVariant& valor) {
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES (") +
                db->SQLValue(f) + "," + db->SQLValue(u) + "," + db->SQLValue(tipo) + "," + db->SQLValue(nombre) + "," +
                db->SQLValue(prop) + "," + db->SQLValue(campo) + "," + db->SQLValue(valor) + ")");
    };
    fila("TextBox", "TxtNotas", "Text", "Notas", "  con blancos  ");
    fila("TEXTBOX", "txtnotas", "TEXT", "NOTAS", "segunda fila");  // same key: the first one counts
    fila("CheckBox", "ChkMarca", "Value", "Marca", "1");
    fila("CheckBox", "ChkRara", "Value", "Rara", "abc");
    fila("OptionButton", "OptTipo", "Value", "1", "True");
    fila("OptionButton", "OptRara", "Value", "OptRara", "quizas");
    fila("ComboBox", "CmbLista", "ListIndex", "IdLista", "3");
    fila("ComboBox", "CmbCero", "ListIndex", "Cero", "0");
    fila("ComboBox", "CmbFuera", "ListIndex", "Fuera", "9");
    fila("ComboBox", "CboPlantilla", "ListIndex", "Plantilla", "4");
    fila("KvDbGrid", "KvDbGrid1", "PageSize", "", " 25 ");
    fila("KvDbGrid", "KvDbGrid1", "CamposSel", "", "CODIGO");
    fila("ListView", "LvwMarcas", "ColWidth", "Codigo", "3000");
    fila("TextBox", "TxtQueYaNoEsta", "Text", "", "x");
    fila("FrmArtAlta", "FrmArtAlta", "Left", "", "30000");
    fila("FrmArtAlta", "FrmArtAlta", "Top", "", "1500");
    fila("FrmArtAlta", "FrmArtAlta", "Width", "", "2000");

    RecuperaUltimosValoresDB(&ventana);
    EXPECT_EQ(texto->text(), "con blancos");
    EXPECT_TRUE(casilla->isChecked());
    EXPECT_FALSE(rara->isChecked()) << "a value that is no number clears the box";
    EXPECT_TRUE(opcion->isChecked());
    EXPECT_TRUE(opcionRara->isChecked()) << "no yes-no word and no number: the option keeps its state";
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(cero->currentIndex(), 2);
    EXPECT_EQ(fuera->currentIndex(), 1) << "an entry the list does not have is refused";
    EXPECT_EQ(plantilla->currentIndex(), 1);
    EXPECT_EQ(grilla->PageSize(), 25);
    EXPECT_EQ(grilla->CamposSel(), "CODIGO");
    EXPECT_EQ(conCasillas->header()->sectionSize(0), anchoOriginal);
    EXPECT_EQ(ventana.x(), 0) << "beyond the screen";
    EXPECT_EQ(ventana.y(), 100);
    EXPECT_EQ(ventana.width(), 233) << "never narrower than 3500 twips";
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(ConfigForm, SinFilasLaVentanaCreceAlMinimoSoloSinSufijo) {
    ventana.resize(2000 / 15, 2000 / 15);
    RecuperaUltimosValoresDB(&ventana, QStringLiteral("OTRO"));
    EXPECT_EQ(ventana.size(), QSize(133, 133));
    RecuperaUltimosValoresDB(&ventana);
    EXPECT_EQ(ventana.size(), QSize(233, 233));
    // A fixed window keeps its size and takes its position.
    Nuevo<QCheckBox>("ChkOrdenDP");
    ventana.setFixedSize(300, 300);
    ventana.move(15, 30);
    GrabaUltimosValoresDB(&ventana, QString(), QStringLiteral("ChkOrdenDP"));  // no placement rows
    EXPECT_EQ(Filas(QStringLiteral("PROPIEDAD = 'Top'")), 0);
    GrabaUltimosValoresDB(&ventana);
    ventana.move(0, 0);
    RecuperaUltimosValoresDB(&ventana, QString(), QStringLiteral("ChkOrdenDP"));
    EXPECT_EQ(ventana.pos(), QPoint(15, 30));
    EXPECT_EQ(ventana.size(), QSize(300, 300));
}

}  // namespace
