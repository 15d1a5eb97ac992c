#include "lookup/Lib_ClsCons3.h"

#include "ui/appearance/ModEstilos.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/vb/VB.h"

namespace {
QString TextoCelda(const QVariant& v) { return v.isNull() ? QString() : vb::CStr(v); }

QTableWidget* ListaDe(QDialog& d) { return d.findChild<QTableWidget*>(Lib_ClsCons3::NombreLista()); }
}  // namespace

void Lib_ClsCons3::ConsultaSearch(QString sql, QStringList* Devueltos, const QString& /*Clave*/,
                                  const QString& /*CampoBusqueda*/, const QString& /*Where*/,
                                  const QString& /*SentenciaOpcional*/, bool /*TreeView*/,
                                  const QString& /*ValoresDefault*/) {
    SentenciaRecibida = sql;
    ValorDevuelto = QVariant();
    Valores.clear();
    if (sql.contains(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) &&
        !sql.contains(QLatin1String("Stk_Stock_UDKG"), Qt::CaseInsensitive))
        sql.replace(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("VT_MA_ARTICULOS"), Qt::CaseInsensitive);
    SentenciaEjecutada = sql;

    // A statement the server refuses is reported by the data layer; the window then stays shut.
    Recordset rs;
    gDB().AbrirRecordset(sql, rs);
    if (rs.State() == Recordset::adStateOpen) {
        QDialog ventana;
        ventana.setObjectName(NombreVentana());
        ventana.setWindowTitle(QStringLiteral("Consulta"));
        auto* lista = new QTableWidget(&ventana);
        lista->setObjectName(NombreLista());
        lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lista->setSelectionBehavior(QAbstractItemView::SelectRows);
        lista->setSelectionMode(QAbstractItemView::SingleSelection);
        lista->setColumnCount(static_cast<int>(rs.Campos().size()));
        lista->setHorizontalHeaderLabels(rs.Campos());
        lista->verticalHeader()->setVisible(false);
        QList<QVector<QVariant>> filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            QVector<QVariant> fila;
            for (int c = 0; c < rs.Campos().size(); ++c) fila << rs.Campo(c);
            const int r = lista->rowCount();
            lista->insertRow(r);
            for (int c = 0; c < fila.size(); ++c) lista->setItem(r, c, new QTableWidgetItem(TextoCelda(fila[c])));
            filas << fila;
        }
        // Codes and descriptions read on one line each, the last column taking the rest.
        lista->setWordWrap(false);
        lista->setAlternatingRowColors(true);
        lista->verticalHeader()->setDefaultSectionSize(lista->fontMetrics().height() + 6);
        lista->resizeColumnsToContents();
        lista->horizontalHeader()->setStretchLastSection(true);
        if (lista->rowCount() > 0) lista->selectRow(0);
        ventana.resize(qMin(900, lista->horizontalHeader()->length() + 60), 420);
        auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ventana);
        botones->setObjectName(QStringLiteral("Botones"));
        botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
        botones->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("CmdAceptar"));
        botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
        botones->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CmdCancelar"));
        QObject::connect(botones, &QDialogButtonBox::accepted, &ventana, &QDialog::accept);
        QObject::connect(botones, &QDialogButtonBox::rejected, &ventana, &QDialog::reject);
        QObject::connect(lista, &QTableWidget::cellDoubleClicked, &ventana, &QDialog::accept);
        auto* capa = new QVBoxLayout(&ventana);
        capa->addWidget(lista);
        capa->addWidget(botones);
        AplicaEstiloFormulario(&ventana, true, -1);
        lista->verticalHeader()->setDefaultSectionSize(lista->fontMetrics().height() + 6);

        const int elegida = dlg::MostrarModal(ventana) == QDialog::Accepted ? lista->currentRow() : -1;
        if (elegida >= 0 && elegida < filas.size()) {
            const QStringList& campos = rs.Campos();
            auto valorDe = [&](const QString& nombre) -> QVariant {
                for (int c = 0; c < campos.size(); ++c)
                    if (campos[c].compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return filas[elegida][c];
                return QVariant();
            };
            ValorDevuelto = CampoDevuelto.trimmed().isEmpty() ? (campos.isEmpty() ? QVariant() : filas[elegida][0])
                                                              : valorDe(CampoDevuelto);
            if (Devueltos)
                for (const QString& campo : *Devueltos) Valores << valorDe(campo);
        }
    }
    CampoDevuelto.clear();
    if (Devueltos) Devueltos->clear();
}

dlg::Guion::AccionModal Lib_ClsCons3::EligeFila(int fila) {
    return [fila](QDialog& d) {
        QTableWidget* lista = ListaDe(d);
        if (!lista || fila < 0 || fila >= lista->rowCount()) return static_cast<int>(QDialog::Rejected);
        lista->setCurrentCell(fila, 0);
        return static_cast<int>(QDialog::Accepted);
    };
}

dlg::Guion::AccionModal Lib_ClsCons3::EligeFilaDonde(const QString& columna, const QString& valor) {
    return [columna, valor](QDialog& d) {
        QTableWidget* lista = ListaDe(d);
        if (!lista) return static_cast<int>(QDialog::Rejected);
        for (int c = 0; c < lista->columnCount(); ++c) {
            if (lista->horizontalHeaderItem(c)->text().compare(columna, Qt::CaseInsensitive) != 0) continue;
            for (int r = 0; r < lista->rowCount(); ++r)
                if (lista->item(r, c)->text().trimmed().compare(valor.trimmed(), Qt::CaseInsensitive) == 0) {
                    lista->setCurrentCell(r, c);
                    return static_cast<int>(QDialog::Accepted);
                }
        }
        return static_cast<int>(QDialog::Rejected);
    };
}
