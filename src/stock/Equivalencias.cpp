// Unit equivalences of an article and the equivalence prompt.
#include "stock/Equivalencias.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {

QString Ajusta(const QString& codigo, int ancho) { return Utilidades::AjustaLargo(codigo.trimmed(), ancho); }

// The coefficient of the row (article, IDUNIDAD = de, IDUNIDAD_EQUIV = a); nullopt when none.
std::optional<double> Coeficiente(const QString& articulo, const QString& de, const QString& a) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = ") +
                  db.SQLValue(Ajusta(articulo, 25)) + QStringLiteral(" AND IDUNIDAD = ") + db.SQLValue(Ajusta(de, 4)) +
                  QStringLiteral(" AND IDUNIDAD_EQUIV = ") + db.SQLValue(Ajusta(a, 4));
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    if (rs.Eof()) return std::nullopt;
    return rs.Campo(QStringLiteral("Coeficiente")).toDouble();
}

QString UnidadBase(const QString& articulo, bool& hay) {
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS  with(nolock)  WHERE IdArticulo = ") +
                  db.SQLValue(Ajusta(articulo, 25));
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    hay = !rs.Eof();
    return hay ? rs.Campo(QStringLiteral("IdUnidad")).toString().trimmed() : QString();
}

bool Igual(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

}  // namespace

bool IdArticuloTieneEquivalencias(const QString& IdArticulo, const QString& IdUnidad, QString& Operador,
                                  QString& IdUnidadEquiv, double& Coeficiente_, bool& SinUnidad) {
    Coeficiente_ = 0;
    SinUnidad = false;
    bool resultado = false;
    QString destino = IdUnidadEquiv;
    std::optional<double> c1, c2;
    QString base;
    bool hayBase = false;
    auto pasos = QList<std::function<bool()>>{
        [&] {
            if (destino.isEmpty()) destino = UnidadBase(IdArticulo, hayBase);
            if (destino.trimmed().isEmpty()) {
                SinUnidad = true;
                return false;
            }
            IdUnidadEquiv = destino;
            return true;
        },
        [&] {
            if (const auto c = Coeficiente(IdArticulo, IdUnidadEquiv, IdUnidad)) {
                Coeficiente_ = *c;
                Operador = QStringLiteral("/");
                resultado = true;
                return false;
            }
            return true;
        },
        [&] {
            if (const auto c = Coeficiente(IdArticulo, IdUnidad, IdUnidadEquiv)) {
                Coeficiente_ = *c;
                Operador = QStringLiteral("*");
                resultado = true;
                return false;
            }
            return true;
        },
        // A kilogram quantity goes through the article's base unit.
        [&] {
            if (!Igual(IdUnidad, gUnidadMedidaKG)) return false;
            base = UnidadBase(IdArticulo, hayBase);
            if (!hayBase || Igual(base, IdUnidadEquiv)) return false;
            c1 = Coeficiente(IdArticulo, IdUnidadEquiv, base);
            if (!c1) return false;
            c2 = Coeficiente(IdArticulo, IdUnidad, base);
            if (!c2) return false;
            Coeficiente_ = *c1 * *c2;
            Operador = QStringLiteral("/");
            resultado = true;
            return true;
        },
    };
    EjecutaPasos(pasos, [](const ExcepcionBD& e) {
        return DecisionDeRespuesta(gDB().TratamientoErrores(ErrorDe(e), 18, QStringLiteral("IdArticuloTieneEquivalencias")));
    });
    return resultado;
}

Currency ConviertePrecioEquivalente(Currency Importe, const QString& Operador, double Coeficiente) {
    if (Coeficiente == 0 || Importe == Currency{}) return Importe;
    if (Operador == u"*") return Currency::DesdeDoubleVerificado(Importe.ToDouble() * Coeficiente);
    if (Operador == u"/") return Currency::DesdeDoubleVerificado(Importe.ToDouble() / Coeficiente);
    // No operator asked: the amount stays in its unit.
    if (Operador.trimmed().isEmpty()) return Importe;
    return Currency{};
}

void RecalculaUnidadesGrilla(FlexGrid& g) {
    const int f = g.Row();
    if (f < 1 || g.Cols() <= 97) return;
    if (g.TextMatrix(f, 97) != u"-1" && Igual(g.TextMatrix(f, 11), gUnidadMedidaBL) && !gUnidadMedidaBL.isEmpty())
        g.SetTextMatrix(f, 66, g.TextMatrix(f, 12));
}

FrmPideEquivalencia::FrmPideEquivalencia(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPideEquivalencia"));
    setWindowTitle(QStringLiteral("Equivalencia"));
    auto* l = new QGridLayout(this);
    lblArticulo = new QLabel(this);
    lblArticulo->setObjectName(QStringLiteral("lblArticulo"));
    txtUD = new QLineEdit(this);
    txtUD->setObjectName(QStringLiteral("txtUD"));
    txtUD->setMaxLength(4);
    txtEquiv = new QLineEdit(this);
    txtEquiv->setObjectName(QStringLiteral("txtEquiv"));
    txtEquiv->setMaxLength(4);
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    l->addWidget(lblArticulo, 0, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Unidad:"), this), 1, 0);
    l->addWidget(txtUD, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Equivalencia:"), this), 2, 0);
    l->addWidget(txtEquiv, 2, 1);
    l->addWidget(aceptar, 3, 0);
    l->addWidget(cancelar, 3, 1);
    connect(aceptar, &QPushButton::clicked, this, &FrmPideEquivalencia::Aceptar);
    connect(cancelar, &QPushButton::clicked, this, &FrmPideEquivalencia::Cancelar);
}

void FrmPideEquivalencia::Aceptar() {
    const QString ud = txtUD->text().trimmed();
    if (ud.isEmpty() || !gDB().ExisteEnTabla(QStringLiteral("V_TA_Unidad"), ud, QStringLiteral("IDUNIDAD"))) {
        dlg::MsgBox(QStringLiteral("La unidad de medida informada es incorrecta!!!"), dlg::vbExclamation);
        return;
    }
    bool ok = false;
    const QString equiv = txtEquiv->text().trimmed();
    QString(equiv).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) {
        dlg::MsgBox(QStringLiteral("La equivalencia informada es incorrecta!!!"), dlg::vbExclamation);
        return;
    }
    UD = txtUD->text();
    Equiv = txtEquiv->text();
    done(QDialog::Accepted);
}

void FrmPideEquivalencia::Cancelar() {
    UD.clear();
    Equiv.clear();
    done(QDialog::Rejected);
}

void FrmPideEquivalencia::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        Aceptar();
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        Cancelar();
        return;
    }
    QDialog::keyPressEvent(evento);
}
