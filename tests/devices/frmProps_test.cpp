// The scale settings window on the demo company: what a never configured machine shows, the
// stored line settings read back into the lists, every key written and read again, what a
// user who is not an administrator may write, and the family and percentage checks and lookup.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/Captura.h"
#include "common/VentanaVentas.h"
#include "devices/AlmacenBalanza.h"
#include "devices/FrmPesaje.h"
#include "devices/frmProps.h"
#include "lookup/Lib_ClsCons3.h"

namespace {

class Props_ : public VentanaVentas {
protected:
    void Guarda(const QString& clave, const QString& valor) { ASSERT_TRUE(GrabaEnBalanza(clave, valor)); }
    // Gives -1 when no button is marked, a state the window can show after stored values it does
    // not accept.
    static int Marcada(const QList<QRadioButton*>& grupo) {
        for (int i = 0; i < grupo.size(); ++i)
            if (grupo[i]->isChecked()) return i;
        return -1;
    }
    // An unselected list gives an empty text, so the tables below can write "nothing chosen" as
    // "".
    static QString Elegido(const QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentText(); }
    // Weights and limits are an administrator's settings: on the clerk's login the window that
    // saves them runs on the administrator's connection, as an administrator's desk does.
    void EscritorioDeAdministrador() {
        // Nothing to do unless the tests run on the clerk's login.
        if (!ComoCajero()) return;
        const ParametrosConexion p = ParametrosFixture();
        // The same connection object is closed and opened again rather than replaced, so whatever
        // uses gCnn goes on with the new login.
        db->gCnn().Close();
        db->gCnn().Open(p);
    }
};

TEST_F(Props_, MaquinaSinConfigurar) {
    // Building the window is enough to load the settings; it is never shown modally here.
    frmProps p;
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" / ").toStdString();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Propiedades de CommPort"));
    EXPECT_EQ(p.cboPort->count(), 16);
    EXPECT_EQ(p.cboPort->itemText(15), QStringLiteral("COM16"));
    EXPECT_EQ(Elegido(p.cboPort), QStringLiteral("COM1"));
    EXPECT_EQ(Elegido(p.cboSpeed), QStringLiteral("9600"));
    EXPECT_EQ(Elegido(p.cboParity), QStringLiteral("None"));
    EXPECT_EQ(Elegido(p.cboDataBits), QStringLiteral("8"));
    EXPECT_EQ(Elegido(p.cboStopBits), QStringLiteral("1"));
    EXPECT_EQ(Marcada(p.optFlow), 0);
    EXPECT_EQ(Marcada(p.optEcho), 0);
    EXPECT_EQ(Marcada(p.OptTipoBalanza), 0);
    for (QCheckBox* c : {p.ChkBalanza, p.Chkautomatica, p.ChkImprimir, p.ChkPideCanasto}) EXPECT_FALSE(c->isChecked());
    EXPECT_EQ(p.TxtSegundos->text(), QStringLiteral("1"));
    EXPECT_EQ(p.TxtCanasto->text(), QStringLiteral("0"));
    // A limit that was never stored shows as a single blank and not as an empty text, here and in
    // the family fields.
    EXPECT_EQ(p.TxtTol_DifKG->text(), QStringLiteral(" "));
    for (QLineEdit* t : p.txtfields) EXPECT_EQ(t->text(), QStringLiteral(" "));
    EXPECT_FALSE(UsaBalanza());
    Captura(p, QStringLiteral("frmProps"));
}

TEST_F(Props_, LineaGuardadaSeLeeEnLasListas) {
    const struct {
        const char *settings, *puerto, *flujo, *modelo, *segundos, *canasto;
        const char *velocidad, *paridad, *datos, *parada, *com;
        // A speed or port outside the list can end the loading: after 31250, or with port 17, flow
        // and model stay unmarked and iModelo stays 0 although MODELO is 1. Parity "x" and port 0
        // just leave their own list empty. Model 2 has no button, yet iModelo keeps the 2.
        int opcionFlujo, opcionModelo, iModelo;
        // The basket weight is a whole number: "12,6" shows as 13, while 70000 and "x" show as 0.
        // Seconds outside 1 to 9 show as 1.
        const char *txtSegundos, *txtCanasto;
    } casos[] = {
        {"115200,n,8,1", "1", " 2", "1", "9", "250", "115200", "None", "8", "1", "COM1", 2, 1, 1, "9", "250"},
        {"9600,o,8,1.5", "16", "0", "0", "10", "12,6", "9600", "Odd", "8", "1.5", "COM16", 0, 0, 0, "1", "13"},
        {"9600,E,7,2", "3", "2", "0", "palabra", "70000", "9600", "Even", "7", "2", "COM3", 2, 0, 0, "1", "0"},
        {"9600,m,8,1", "0", "1", "0", "0", "x", "9600", "Mark", "8", "1", "", 1, 0, 0, "1", "0"},
        {"9600,x,8,1", "2", "3", "0", "3", "0", "9600", "", "8", "1", "COM2", 3, 0, 0, "3", "0"},
        {"9600,n,8,1", "1", "0", "2", "1", "0", "9600", "None", "8", "1", "COM1", 0, -1, 2, "1", "0"},
        {"31250,n,8,1", "1", "0", "1", "1", "0", "", "", "", "", "", -1, -1, 0, "1", "0"},
        {"9600,n,8,1", "17", "0", "1", "1", "0", "9600", "None", "8", "1", "", -1, -1, 0, "1", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.settings + std::string(" ") + c.puerto);
        // All six keys are written for every row, so no value of the row before can take part.
        Guarda(QStringLiteral("Settings"), QString::fromLatin1(c.settings));
        Guarda(QStringLiteral("CommPort"), QString::fromLatin1(c.puerto));
        Guarda(QStringLiteral("Handshaking"), QString::fromLatin1(c.flujo));
        Guarda(QStringLiteral("MODELO"), QString::fromLatin1(c.modelo));
        Guarda(QStringLiteral("USABALANZASEGUNDOS"), QString::fromLatin1(c.segundos));
        Guarda(QStringLiteral("PESOCANASTO"), QString::fromLatin1(c.canasto));
        // Settings are read when the window is built, so each row needs a new one, made after the
        // keys are stored.
        frmProps p;
        EXPECT_EQ(Elegido(p.cboSpeed), QString::fromLatin1(c.velocidad));
        EXPECT_EQ(Elegido(p.cboParity), QString::fromLatin1(c.paridad));
        EXPECT_EQ(Elegido(p.cboDataBits), QString::fromLatin1(c.datos));
        EXPECT_EQ(Elegido(p.cboStopBits), QString::fromLatin1(c.parada));
        EXPECT_EQ(Elegido(p.cboPort), QString::fromLatin1(c.com));
        EXPECT_EQ(Marcada(p.optFlow), c.opcionFlujo);
        EXPECT_EQ(Marcada(p.OptTipoBalanza), c.opcionModelo);
        EXPECT_EQ(p.iModelo, c.iModelo);
        EXPECT_EQ(p.TxtSegundos->text(), QString::fromLatin1(c.txtSegundos));
        EXPECT_EQ(p.TxtCanasto->text(), QString::fromLatin1(c.txtCanasto));
    }
}

TEST_F(Props_, AceptarGrabaCadaClaveYSeVuelveALeer) {
    // Needed before the window is used, because the limits saved below are written with the
    // administrator's rights.
    EscritorioDeAdministrador();
    {
        frmProps p;
        p.cboSpeed->setCurrentText(QStringLiteral("19200"));
        p.cboParity->setCurrentText(QStringLiteral("Space"));
        p.cboDataBits->setCurrentText(QStringLiteral("7"));
        p.cboStopBits->setCurrentText(QStringLiteral("1.5"));
        // The index counts from 0, so 3 is COM4, stored as "4".
        p.cboPort->setCurrentIndex(3);
        // click() and not setChecked(), so that the buttons' click handlers run as they do for a
        // user.
        p.optFlow[3]->click();
        p.optEcho[1]->click();
        p.OptTipoBalanza[1]->click();
        for (QCheckBox* c : {p.ChkBalanza, p.Chkautomatica, p.ChkImprimir, p.ChkPideCanasto}) c->setChecked(true);
        p.TxtSegundos->setText(QStringLiteral("5"));
        p.TxtCanasto->setText(QStringLiteral("250"));
        p.TxtTol_DifKG->setText(QStringLiteral("10"));
        // Fields 0 to 5 hold the families and 6 to 11 their percentages, so a row is made of n and
        // n + 6. Fields 0 and 6 go to "DifKG_FAM 1" and "DifKG 1", fields 5 and 11 to the keys
        // ending in 6.
        p.txtfields[0]->setText(QStringLiteral("3"));
        p.txtfields[6]->setText(QStringLiteral("2,5"));
        p.txtfields[5]->setText(QStringLiteral("1"));
        p.txtfields[11]->setText(QStringLiteral("abcd"));
        p.cmdOK_Click();
        EXPECT_EQ(p.result(), QDialog::Accepted);
        EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" / ").toStdString();
    }
    const struct {
        const char *clave, *valor;
    } claves[] = {
        {"Settings", "19200,S,7,1.5"}, {"CommPort", "4"},        {"Handshaking", " 3"},         {"Echo", "Verdadero"},
        {"USABALANZA", "SI"},          {"USABALANZAAUTOMATICA", "SI"}, {"IMPRIMEETIQUETA", "SI"}, {"MODELO", "1"},
        {"PIDECANASTO", "SI"},         {"PESOCANASTO", "250"},    {"USABALANZASEGUNDOS", "5"},
    };
    // The default "?" tells a key that was never written from one stored empty. Parity is kept as
    // its initial, so Space becomes the S in "19200,S,7,1.5", and the flow keeps a leading blank.
    for (const auto& c : claves) EXPECT_EQ(LeeBalanza(QString::fromLatin1(c.clave), QStringLiteral("?")), QString::fromLatin1(c.valor)) << c.clave;
    EXPECT_EQ(Cfg(QStringLiteral("TxtTol_DifKG")), QStringLiteral("10"));
    EXPECT_EQ(Cfg(QStringLiteral("DifKG_FAM 1")), QStringLiteral("3"));
    EXPECT_EQ(Cfg(QStringLiteral("DifKG 1")), QStringLiteral("2,5"));
    EXPECT_EQ(Cfg(QStringLiteral("DifKG_FAM 6")), QStringLiteral("1"));
    // Stored as typed, without checks.
    EXPECT_EQ(Cfg(QStringLiteral("DifKG 6")), QStringLiteral("abcd"));
    // Saving must leave one row under the key, not a second one beside it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'DIFKG_FAM 1'")).toInt(), 1);

    // A second window, built after the first is gone, so what it shows can only come from storage.
    frmProps q;
    EXPECT_EQ(Elegido(q.cboSpeed), QStringLiteral("19200"));
    EXPECT_EQ(Elegido(q.cboParity), QStringLiteral("Space"));
    EXPECT_EQ(Elegido(q.cboDataBits), QStringLiteral("7"));
    EXPECT_EQ(Elegido(q.cboStopBits), QStringLiteral("1.5"));
    EXPECT_EQ(Elegido(q.cboPort), QStringLiteral("COM4"));
    EXPECT_EQ(Marcada(q.optFlow), 3);
    EXPECT_EQ(Marcada(q.OptTipoBalanza), 1);
    EXPECT_EQ(q.txtfields[0]->text(), QStringLiteral("3"));
    // The family's name is looked up on loading, without anyone entering the field.
    EXPECT_EQ(q.lblDesc[0]->text(), QStringLiteral("FIAMBRERIA"));
    EXPECT_EQ(q.txtfields[6]->text(), QStringLiteral("2,5"));
    EXPECT_EQ(q.TxtSegundos->text(), QStringLiteral("5"));
    EXPECT_TRUE(q.ChkPideCanasto->isChecked());
}

TEST_F(Props_, SoloUnAdministradorGrabaPesosYLimites) {
    const QString aviso = QStringLiteral("Estos cambios solo puede ser realizado por un usuario Administrador");
    const QString soloAdmin = QStringLiteral("Las configuraciones de Peso y limites se graba solo como administrador ");
    const struct {
        // Two checks with different users: the one at opening decides whether the first warning
        // appears, and the one at accepting decides whether weights and limits are saved.
        // VENDEDOR1 changed to DEMO is warned and still saves.
        const char *alAbrir, *alAceptar;
        bool graba;
        QStringList mensajes;
    } casos[] = {
        {"VENDEDOR1", "VENDEDOR1", false, {aviso, soloAdmin}},
        {"VENDEDOR1", "DEMO", true, {aviso}},
        {"DEMO", "VENDEDOR1", false, {soloAdmin}},
        {"NADIE", "NADIE", false, {aviso, soloAdmin}},
    };
    // With the administrator's connection in every case, the logged-in user name is what makes the
    // difference and not the database's rights.
    EscritorioDeAdministrador();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.alAbrir) + " -> " + c.alAceptar);
        // Puts the starting values back, since a case that saves leaves 500 and 7 behind for the
        // next.
        Guarda(QStringLiteral("PESOCANASTO"), QStringLiteral("0"));
        Guarda(QStringLiteral("USABALANZA"), QStringLiteral("NO"));
        GrabaAjusteAdministrador(QStringLiteral("TxtTol_DifKG"), QStringLiteral("1"));
        // The script is in place before the window is built, so that a message shown during
        // loading is caught too.
        dlg::Guion g;
        gUsuarioLogeado = QString::fromLatin1(c.alAbrir);
        frmProps p;
        p.ChkBalanza->setChecked(true);
        p.TxtCanasto->setText(QStringLiteral("500"));
        p.TxtTol_DifKG->setText(QStringLiteral("7"));
        // The change of user, as the link does it.
        p.lblusuario_Click();
        gUsuarioLogeado = QString::fromLatin1(c.alAceptar);
        p.cmdOK_Click();
        EXPECT_EQ(g.textos(), c.mensajes);
        // Switching the scale on is open to every user; only the basket weight and the limits
        // depend on the administrator.
        EXPECT_EQ(LeeBalanza(QStringLiteral("USABALANZA")), QStringLiteral("SI"));
        EXPECT_EQ(LeeBalanza(QStringLiteral("PESOCANASTO")), c.graba ? QStringLiteral("500") : QStringLiteral("0"));
        EXPECT_EQ(Cfg(QStringLiteral("TxtTol_DifKG")), c.graba ? QStringLiteral("7") : QStringLiteral("1"));
    }
}

TEST_F(Props_, FamiliaYPorcentajeSeControlan) {
    // Family 99 does not exist and gives the single message expected on loading. Family 2 in the
    // third key is ALMACEN.
    GrabaAjusteAdministrador(QStringLiteral("DifKG_FAM 2"), QStringLiteral("99"));
    GrabaAjusteAdministrador(QStringLiteral("DifKG_FAM 3"), QStringLiteral("2"));
    // Without the blank the key is another one.
    GrabaAjusteAdministrador(QStringLiteral("DifKG_FAM4"), QStringLiteral("3"));
    dlg::Guion g;
    frmProps p;
    EXPECT_EQ(g.textos(), QStringList{QStringLiteral("Codigo Inexistente!")});
    EXPECT_EQ(p.lblDesc[2]->text(), QStringLiteral("ALMACEN"));
    // The key "DifKG_FAM4" was stored without the blank, so the fourth family is not found and its
    // field shows as never set.
    EXPECT_EQ(p.txtfields[3]->text(), QStringLiteral(" "));
    // The rows run on one window and their order matters: a refused or empty code leaves the
    // description as it was. After "1" has shown FERRETERIA, both "" and "1%" keep it, whereas
    // "77" comes first and still finds the dots.
    const struct {
        int campo;
        const char* texto;
        const char* mensaje;
        const char* descripcion;  // of the row, for family fields
    } casos[] = {
        {0, "77", "Codigo Inexistente!", "..........................................."},
        {0, "1", nullptr, "FERRETERIA"},
        {0, "", nullptr, "FERRETERIA"},
        {0, "1%", "Codigo Inexistente!", "FERRETERIA"},
        {6, "abc", "Debe ingresar un valor numérico", nullptr},
        {6, "12,5", nullptr, nullptr},
        {6, "", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        dlg::Guion h;
        p.txtfields[c.campo]->setText(QString::fromLatin1(c.texto));
        // 13 is the Enter key, which starts the check of the field.
        p.txtfields_KeyDown(c.campo, 13);
        EXPECT_EQ(h.textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
        if (c.mensaje) {
            ASSERT_EQ(h.mostrados().size(), 1);
            EXPECT_EQ(h.mostrados()[0].titulo, QStringLiteral("Aviso al operador..."));
            EXPECT_EQ(h.mostrados()[0].botones, int(dlg::vbCritical));
        }
        if (c.descripcion) EXPECT_EQ(p.lblDesc[c.campo]->text(), QString::fromLatin1(c.descripcion));
        // The text stays as typed even when it was refused, so the user can correct it.
        EXPECT_EQ(p.txtfields[c.campo]->text(), QString::fromLatin1(c.texto));
    }
}

TEST_F(Props_, ConsultaDeFamilias) {
    // One window serves all three blocks, because the active field set in the second is what the
    // third works on.
    frmProps p;
    {
        // No field has had the focus: nothing happens.
        dlg::Guion g;
        QTest::keyClick(&p, Qt::Key_F5);
        EXPECT_TRUE(g.mostrados().isEmpty());
    }
    {
        dlg::Guion g;
        // Answers the lookup by picking the row with this description; its code, 3, must then land
        // in the field.
        g.RespondeModal(Lib_ClsCons3::EligeFilaDonde(QStringLiteral("Descripcion"), QStringLiteral("FIAMBRERIA")));
        // The right button makes the field the active one and opens the lookup.
        QTest::mouseClick(p.txtfields[1], Qt::RightButton);
        EXPECT_EQ(p.CampoActivo(), 1);
        EXPECT_EQ(p.txtfields[1]->text(), QStringLiteral("3"));
        EXPECT_EQ(p.lblDesc[1]->text(), QStringLiteral("FIAMBRERIA"));
        EXPECT_TRUE(g.textos().isEmpty());
    }
    {
        // A cancelled lookup empties the field.
        dlg::Guion g;
        // Field 1 is still the active one. No answer is queued, so the lookup counts as cancelled
        // and faltantes() reports that one dialog.
        p.cmdConsultar_Click();
        EXPECT_EQ(g.faltantes(), 1);
        EXPECT_TRUE(p.txtfields[1]->text().isEmpty());
    }
}

}  // namespace
