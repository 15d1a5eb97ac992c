#pragma once
// The query viewer: the rows of a statement in a read-only list with a title and a caption.
#include <QDialog>
#include <QString>

class QLabel;
class QTableWidget;

class VisorConsulta : public QDialog {
    Q_OBJECT
public:
    explicit VisorConsulta(QWidget* parent = nullptr);
    QTableWidget* Lista = nullptr;
    QLabel* LblTexto = nullptr;
    // Runs the statement on the main connection and shows its rows modally; the connection
    // text names that connection and is kept for the caption only.
    static void MuestraConsulta(const QString& sql, const QString& conexion, const QString& titulo, const QString& texto);
    void Carga(const QString& sql);
};
