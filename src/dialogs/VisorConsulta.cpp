/*
 * Runs a SQL statement and shows its rows in a modal, read-only table. MuestraConsulta builds the
 * window, fills it through Carga and only then shows it, so the rows are a copy taken at opening.
 */
#include "dialogs/VisorConsulta.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"

VisorConsulta::VisorConsulta(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VisorConsulta"));
    auto* l = new QVBoxLayout(this);
    LblTexto = new QLabel(this);
    LblTexto->setObjectName(QStringLiteral("LblTexto"));
    Lista = new QTableWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->verticalHeader()->hide();
    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("CmdCerrar"));
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    l->addWidget(LblTexto);
    l->addWidget(Lista, 1);
    l->addWidget(cerrar, 0, Qt::AlignRight);
    resize(760, 420);
}

// Can be called again on the same window: columns are set anew and old rows dropped before
// filling. A result without rows still shows its headings.
void VisorConsulta::Carga(const QString& sql) {
    DB_Dll& db = gDB();
    QString s = sql;
    Recordset rs;
    db.AbrirRecordset(s, rs, nullptr, 0, 1);
    const QStringList campos = rs.Campos();
    Lista->setColumnCount(static_cast<int>(campos.size()));
    Lista->setHorizontalHeaderLabels(campos);
    Lista->setRowCount(0);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int fila = Lista->rowCount();
        Lista->insertRow(fila);
        // Reads fields by position, so two columns with the same name keep their own values. The
        // table owns the items it is given.
        for (int c = 0; c < campos.size(); ++c)
            Lista->setItem(fila, c, new QTableWidgetItem(rs.Campo(c).toString().trimmed()));
    }
    db.CierraRecordset(rs);
    // Widths depend on the cell texts, so this follows the filling.
    Lista->resizeColumnsToContents();
}

void VisorConsulta::MuestraConsulta(const QString& sql, const QString& conexion, const QString& titulo,
                                    const QString& texto) {
    // The text selects nothing: Carga always uses gDB().
    Q_UNUSED(conexion);
    VisorConsulta v;
    v.setWindowTitle(titulo);
    v.LblTexto->setText(texto);
    // An empty caption is hidden so that it takes no room above the table.
    v.LblTexto->setVisible(!texto.isEmpty());
    v.Carga(sql);
    dlg::MostrarModal(v);
}
