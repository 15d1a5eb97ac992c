#include "entry/document/FuenteGrabacion.h"

QString CodigoDeTipo(const QString& entrada, EstadoGrabacion& estado) {
    QString codigo = entrada.right(4).trimmed();
    estado.mCpteElectronico = false;
    estado.mCpteContado = false;
    estado.mRemitoTransporte = false;
    estado.mFacturaAnticipo = false;
    const QString c = codigo.toUpper();
    if (c == u"EFC" || c == u"ENC" || c == u"END") {
        estado.mCpteElectronico = true;
        codigo = codigo.mid(1);
    } else if (c == u"RM-C" || c == u"FP-C") {
        estado.mCpteContado = true;
        codigo = codigo.left(2);
    } else if (c == u"RM-T") {
        estado.mRemitoTransporte = true;
        codigo = codigo.left(2);
    } else if (c == u"FC-A") {
        estado.mFacturaAnticipo = true;
        codigo = codigo.left(2);
    } else if (c == u"FC-C" || c == u"FC-R" || c == u"RM-F" || c == u"RM-O") {
        // Cash invoice, invoice with delivery note and the like: the plain type's numbering.
        codigo = codigo.left(2);
    }
    return codigo;
}
