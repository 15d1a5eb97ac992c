#pragma once
// The logged-in user of the entry window, one object per window: their rights, cash box and
// warehouse, the change of user, the rights read for the price list and the sale condition,
// the print switch of the user's machine, the next free customer code and the business unit
// shown beside the point of sale.
#include <QString>

#include "entry/document/EstadoVentana.h"

class FrmMvVentas;

class UsuarioVentana {
public:
    explicit UsuarioVentana(FrmMvVentas& ventana) : w_(ventana) {}
    UsuarioVentana(const UsuarioVentana&) = delete;
    UsuarioVentana& operator=(const UsuarioVentana&) = delete;

    // The rights, cash box and warehouse of the logged-in user, from their row.
    void DatosUsuario();
    // The change of user, then the user's data and rights again, whatever came of it.
    void CambiaUsuario();
    const DerechosUsuario& Derechos() const { return derechos_; }
    // A right given without reading the user's row, by a caller that opens the window for runs
    // of its own, as the tests and the benchmarks do.
    void FijaDerecho(bool DerechosUsuario::*derecho, bool valor) { derechos_.*derecho = valor; }
    bool UsuarioModificaListaPrecios(const QString& Nombre);
    bool UsuarioModificaCondicionVenta(const QString& Nombre);
    void TbarImp_ButtonClick(int boton);
    // The settings-file section of the print switch: the user's machine's own.
    QString SeccionImpresion() const;
    // The next customer code under the prefix, zero-padded to the account-code length.
    QString UltimoClienteProveedor(const QString& Titulo);
    void CargarDescUnegocio(const QString& Pdv, QString& resultado);

private:
    FrmMvVentas& w_;
    DerechosUsuario derechos_;
};
