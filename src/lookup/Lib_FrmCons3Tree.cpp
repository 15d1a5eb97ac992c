#include "lookup/Lib_FrmCons3Tree.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "ui/appearance/ModEstilos.h"

namespace {
constexpr int kClave = Qt::UserRole + 1;
int Pix(double twips) { return controles::Pixeles(twips); }
}  // namespace

Lib_FrmCons3Tree::Lib_FrmCons3Tree(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmConsultaTree"));
    setWindowTitle(QStringLiteral("Consulta..."));
    controles::FijaBorde(this, 5);
    resize(Pix(5910), Pix(4755));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(2, 2, 2, 2);
    CmbSearch = new QComboBox(this);
    CmbSearch->setObjectName(QStringLiteral("CmbSearch"));
    CmbSearch->setEditable(true);
    CmbSearch->setInsertPolicy(QComboBox::NoInsert);
    CmbSearch->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    CmbSearch->installEventFilter(this);
    CmbSearch->lineEdit()->installEventFilter(this);
    capa->addWidget(CmbSearch);
    TreeV = new QTreeWidget(this);
    TreeV->setObjectName(QStringLiteral("TreeV"));
    TreeV->setHeaderHidden(true);
    TreeV->setRootIsDecorated(true);
    capa->addWidget(TreeV, 1);
    auto* abajo = new QHBoxLayout;
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setDefault(true);
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), this);
    CmdNueva->setObjectName(QStringLiteral("CmdNueva"));
    for (QPushButton* b : {CmdAceptar, CmdCancelar, CmdNueva}) abajo->addWidget(b);
    capa->addLayout(abajo);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { Acepta(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] {
        if (sql.contains(QLatin1String("v_ta_familias"), Qt::CaseInsensitive)) ArmarTreeVFamilias();
        else ArmarTreeVAutomatico();
    });
    connect(TreeV, &QTreeWidget::itemDoubleClicked, this, [this] { Acepta(); });
    connect(TreeV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* n, int) {
        if (pasando_ || !CheckBoxes) return;
        pasando_ = true;
        PasaTick(n, 6);
        pasando_ = false;
    });
    connect(CmbSearch, &QComboBox::editTextChanged, this, [this](const QString& t) { BusquedaIncremental(t); });
    AplicaEstiloFormulario(this, true, -1);
}

void Lib_FrmCons3Tree::Raiz() {
    TreeV->clear();
    auto* raiz = new QTreeWidgetItem(TreeV, {QStringLiteral("Consulta...")});
    raiz->setData(0, kClave, QStringLiteral("A"));
    if (CheckBoxes) raiz->setCheckState(0, Qt::Unchecked);
    raiz->setExpanded(true);
}

QTreeWidgetItem* Lib_FrmCons3Tree::Nodo(const QString& clave) const {
    for (QTreeWidgetItem* n : NodosEnOrden())
        if (n->data(0, kClave).toString().compare(clave, Qt::CaseInsensitive) == 0) return n;
    return nullptr;
}

QList<QTreeWidgetItem*> Lib_FrmCons3Tree::NodosEnOrden() const {
    QList<QTreeWidgetItem*> r;
    for (QTreeWidgetItemIterator it(TreeV); *it; ++it) r << *it;
    return r;
}

void Lib_FrmCons3Tree::Form_Load() {
    Valores.clear();
    SinValores = false;
    TreeV->clear();
    if (sql.contains(QLatin1String("v_ta_familias"), Qt::CaseInsensitive)) ArmarTreeVFamilias();
    else ArmarTreeVAutomatico();
}

void Lib_FrmCons3Tree::ArmarTreeVFamilias() {
    pasando_ = true;
    Raiz();
    sql = QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ") +
          QStringLiteral("(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  ") +
          QStringLiteral(" Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) ") +
          QStringLiteral(" ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia");
    Recordset rs;
    QString s = sql;
    gDB().AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QString codigo = Utilidades::ValorCampoTexto(rs.Campo(0));
        const QString descripcion = Utilidades::ValorCampoTexto(rs.Campo(1));
        const QVariant relativo = rs.Campo(2);
        const QString padre = QStringLiteral("A") + (relativo.isNull() ? QString() : Utilidades::ValorCampoTexto(relativo));
        QTreeWidgetItem* p = Nodo(padre);
        if (!p || Nodo(QStringLiteral("A") + codigo)) continue;
        auto* n = new QTreeWidgetItem(p, {codigo + QStringLiteral(" - ") + descripcion});
        n->setData(0, kClave, QStringLiteral("A") + codigo);
        if (CheckBoxes) n->setCheckState(0, Qt::Unchecked);
    }
    gDB().CierraRecordset(rs);
    pasando_ = false;
}

void Lib_FrmCons3Tree::ArmarTreeVAutomatico() {
    pasando_ = true;
    Raiz();
    Recordset rs;
    QString s = sql;
    gDB().AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof() && rs.Campos().size() >= 2; rs.MoveNext()) {
        const QString codigo = Utilidades::ValorCampoTexto(rs.Campo(0));
        const QString descripcion = Utilidades::ValorCampoTexto(rs.Campo(1));
        const QString clave = QStringLiteral("A") + codigo;
        if (Nodo(clave)) continue;   // a repeated code cannot stand twice
        QTreeWidgetItem* padre = nullptr;
        int largo = -1;
        for (QTreeWidgetItem* n : NodosEnOrden()) {
            const QString k = n->data(0, kClave).toString();
            if (k.size() > largo && clave.left(k.size()).compare(k, Qt::CaseInsensitive) == 0) {
                padre = n;
                largo = static_cast<int>(k.size());
            }
        }
        auto* n = new QTreeWidgetItem(padre, {codigo + QStringLiteral(" - ") + descripcion});
        n->setData(0, kClave, clave);
        if (CheckBoxes) n->setCheckState(0, Qt::Unchecked);
    }
    gDB().CierraRecordset(rs);
    pasando_ = false;
}

void Lib_FrmCons3Tree::BusquedaIncremental(const QString& texto) {
    for (QTreeWidgetItem* n : NodosEnOrden()) {
        const QString t = n->text(0);
        const int guion = static_cast<int>(t.indexOf(QLatin1Char('-')));
        const QString codigo = guion < 0 ? QString() : t.left(guion).trimmed();
        const QString descripcion = guion < 0 ? t.trimmed() : t.mid(guion + 1).trimmed();
        if (codigo.left(texto.size()).compare(texto, Qt::CaseInsensitive) == 0 ||
            descripcion.left(texto.size()).compare(texto, Qt::CaseInsensitive) == 0) {
            TreeV->setCurrentItem(n);
            TreeV->scrollToItem(n);
            return;
        }
    }
}

void Lib_FrmCons3Tree::BusquedaF5() {
    const int orden = static_cast<int>(sql.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive));
    sqlActual_ = orden >= 0 ? sql.left(orden) : sql;
    sqlOrden_ = orden >= 0 ? sql.mid(orden) : QString();
    const QString junta = sql.contains(QLatin1String("where"), Qt::CaseInsensitive) ? QStringLiteral(" and ") : QStringLiteral(" where ");
    // The typed text only ever stands inside a quoted literal.
    sql = sqlActual_ + junta + QStringLiteral("Descripcion like ") +
          gDB().SQLValue(QStringLiteral("%") + CmbSearch->currentText() + QStringLiteral("%")) + QLatin1Char(' ') + sqlOrden_;
    CmbSearch->setEditText(QString());
    Form_Load();
}

bool Lib_FrmCons3Tree::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress || (objeto != CmbSearch && objeto != CmbSearch->lineEdit())) return false;
    auto* e = static_cast<QKeyEvent*>(evento);
    switch (e->key()) {
        case Qt::Key_F5: BusquedaF5(); return true;
        case Qt::Key_Down: case Qt::Key_Up: case Qt::Key_PageDown: case Qt::Key_PageUp: TreeV->setFocus(); return true;
        case Qt::Key_Return: case Qt::Key_Enter: Acepta(); return true;
        default: return false;
    }
}

void Lib_FrmCons3Tree::PasaTick(QTreeWidgetItem* nodo, int niveles) {
    if (niveles <= 0) return;
    for (int i = 0; i < nodo->childCount(); ++i) {
        nodo->child(i)->setCheckState(0, nodo->checkState(0));
        PasaTick(nodo->child(i), niveles - 1);
    }
}

void Lib_FrmCons3Tree::Acepta() {
    DB_Dll& db = gDB();
    const QString campo = CampoDevuelto.trimmed();
    auto busca = [&](const QString& tabla, const QString& columna, const QString& codigo, QVariant& valor) {
        Recordset rs;
        if (!db.ExisteEnTabla(tabla, codigo, columna, &rs, 8, QString(), true)) return false;
        valor = rs.TieneCampo(campo) ? QVariant(Utilidades::ValorCampoTexto(rs.Campo(campo))) : QVariant(QString());
        return true;
    };
    if (CheckBoxes) {
        for (QTreeWidgetItem* n : NodosEnOrden()) {
            if (n->checkState(0) != Qt::Checked) continue;
            const QString codigo = n->data(0, kClave).toString().mid(1);
            if (IgualTexto(campo, QStringLiteral("IDFAMILIA")) || IgualTexto(campo, QStringLiteral("CODIGO"))) {
                Valores << codigo.trimmed();
            } else if (IgualTexto(campo, QStringLiteral("IDPOSICION"))) {
                QVariant v;
                if (busca(QStringLiteral("MA_POSICIONES"), QStringLiteral("IDPOSICION"), codigo, v)) Valores << v;
            }
        }
    } else {
        QTreeWidgetItem* n = TreeV->currentItem();
        const QString codigo = n ? n->data(0, kClave).toString().mid(1) : QString();
        QVariant v;
        if (IgualTexto(campo, QStringLiteral("IDFAMILIA"))) {
            ValorDevuelto = busca(QStringLiteral("@admin_V_TA_FAMILIAS"), QStringLiteral("IDFAMILIA"), codigo, v) ? v : QVariant(QString());
        } else if (IgualTexto(campo, QStringLiteral("IDPOSICION"))) {
            ValorDevuelto = busca(QStringLiteral("MA_POSICIONES"), QStringLiteral("IDPOSICION"), codigo, v) ? v : QVariant(QString());
        } else if (IgualTexto(campo, QStringLiteral("CODIGO"))) {
            ValorDevuelto = busca(QStringLiteral("TA_CCOSTO"), QStringLiteral("CODIGO"), codigo, v) ||
                                    busca(QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO"), codigo, v)
                                ? v
                                : QVariant(QString());
        }
    }
    accept();
}

void Lib_FrmCons3Tree::reject() {
    ValorDevuelto = QString();
    Valores.clear();
    SinValores = true;
    QDialog::reject();
}
