#pragma once
// A small journal in the user's data folder (0600) for what an outside service granted before
// our own database holds it (an authorisation code, an approved card charge): written before
// the store, removed after it, read back at the next start. The whole file is replaced at
// once, so a crash leaves either the old or the new journal, never half of one.
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <optional>

class DiarioLocal {
public:
    // `nombre`: the file's name inside the data folder.
    explicit DiarioLocal(QString nombre) : nombre_(std::move(nombre)) {}
    QString Ruta() const;
    // The entries by key; nothing when the file exists and can't be read (never taken as
    // empty: what it holds must not be lost).
    std::optional<QMap<QString, QJsonObject>> Entradas() const;
    // False, the journal untouched, when it can't be read or written.
    bool Anota(const QString& clave, const QJsonObject& datos);
    bool Quita(const QString& clave);

private:
    bool Graba(const QMap<QString, QJsonObject>& entradas);
    QString nombre_;
};
