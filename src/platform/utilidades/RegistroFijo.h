#pragma once
// Fixed-length records in Windows-1252, as the catalogue, window-state, kitchen- and
// fiscal-printer and register files keep them: one byte per character, text fields
// left-aligned and filled with blanks, records numbered from 1 with no header.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class RegistroFijo {
public:
    // A record of `largo` bytes, all blanks.
    explicit RegistroFijo(int largo = 0);
    // A record over the given bytes (a short buffer is filled with blanks to `largo`).
    static RegistroFijo DesdeBytes(const QByteArray& bytes, int largo = -1);

    int Largo() const { return static_cast<int>(bytes_.size()); }
    const QByteArray& Bytes() const { return bytes_; }

    // The field as stored, fill included; bytes outside the record read as nothing.
    QString Campo(int desplazamiento, int largo) const;
    // The field without its trailing fill (blanks and NULs).
    QString CampoTexto(int desplazamiento, int largo) const;
    // Writes the text left-aligned in the field, filled with blanks, cut to the field's width.
    void FijaCampo(int desplazamiento, int largo, const QString& valor);

    // Little-endian whole numbers, as VB stores Integer and Long fields.
    int16_t Entero16(int desplazamiento) const;
    int32_t Entero32(int desplazamiento) const;
    void FijaEntero16(int desplazamiento, int16_t valor);
    void FijaEntero32(int desplazamiento, int32_t valor);

private:
    QByteArray bytes_;
};

// A file of fixed-length records. Each call opens, works and closes the file.
class ArchivoRegistros {
public:
    ArchivoRegistros(const QString& ruta, int largoRegistro);

    const QString& Ruta() const { return ruta_; }
    int LargoRegistro() const { return largo_; }
    bool Existe() const;
    // Whole records in the file (a trailing partial record does not count).
    int CantidadRegistros() const;
    // Record `numero` (from 1); nullopt past the end or when the file cannot be read.
    std::optional<RegistroFijo> Lee(int numero) const;
    // Writes record `numero` (from 1), creating the file and filling any gap with blank records.
    bool Graba(int numero, const RegistroFijo& registro) const;
    // Writes at (file length / record length) + 1, as the program appends; returns the number, 0 on failure.
    int Agrega(const RegistroFijo& registro) const;

private:
    QString ruta_;
    int largo_;
};
