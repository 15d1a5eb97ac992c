// libFuzzer entry for the start-up parameters of the command line: values come trimmed and
// never hold the ";" that closes them, the defaults hold, the parameters written back as a
// command line read as themselves, and values written in a line read back unchanged.
#include <QStringList>

#include "Comun.h"
#include "sesion/Inicio.h"

namespace {
bool Iguales(const ParametrosInicio& a, const ParametrosInicio& b) {
    return a.parametroAdicional == b.parametroAdicional && a.servidor == b.servidor && a.base == b.base &&
           a.usuario == b.usuario && a.usuarioLogeado == b.usuarioLogeado && a.clave == b.clave && a.caja == b.caja &&
           a.hayClave == b.hayClave;
}

// The parameters as a command line, in the order the bits choose.
QString Linea(const ParametrosInicio& p, unsigned orden) {
    QStringList entradas = {QStringLiteral("@ParametroAdicional=") + p.parametroAdicional, QStringLiteral("@Server=") + p.servidor,
                            QStringLiteral("@DbName=") + p.base, QStringLiteral("@Usuario=") + p.usuario,
                            QStringLiteral("@UsuarioLogeado=") + p.usuarioLogeado, QStringLiteral("@Caja=") + p.caja};
    if (p.hayClave) entradas << QStringLiteral("@Password=") + p.clave;
    for (int i = int(entradas.size()) - 1; i > 0; --i) {
        entradas.swapItemsAt(i, int(orden % unsigned(i + 1)));
        orden /= unsigned(i + 1);
    }
    return entradas.join(QStringLiteral("; ")) + u';';
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    const unsigned orden = datos[0] >> 1;
    const QString texto = TextoDeEntrada(datos, largo);
    const ParametrosInicio p = LeeParametrosInicio(texto);
    for (const QString* v : {&p.parametroAdicional, &p.servidor, &p.base, &p.usuario, &p.usuarioLogeado, &p.clave, &p.caja})
        if (*v != v->trimmed() || v->contains(u';')) __builtin_trap();
    if (!p.hayClave && !p.clave.isEmpty()) __builtin_trap();
    if (p.usuarioLogeado.isEmpty() && !p.usuario.isEmpty()) __builtin_trap();
    if (!texto.contains(QStringLiteral("@caja"), Qt::CaseInsensitive) && p.caja != u"1") __builtin_trap();
    if (!Iguales(LeeParametrosInicio(Linea(p, orden)), p)) __builtin_trap();

    // The text's lines as the values of a command line: each read back as written.
    const QStringList partes = texto.split(u'\n');
    ParametrosInicio q;
    QString* campos[] = {&q.parametroAdicional, &q.servidor, &q.base, &q.usuario, &q.usuarioLogeado, &q.clave, &q.caja};
    for (int i = 0; i < 7; ++i) *campos[i] = partes.value(i).remove(u';').trimmed();
    q.hayClave = true;
    if (q.caja.isEmpty()) q.caja = QStringLiteral("1");
    if (q.usuarioLogeado.isEmpty()) q.usuarioLogeado = q.usuario;
    // A line given before anything else wins over what the text says after it.
    if (!Iguales(LeeParametrosInicio(Linea(q, orden) + texto), q)) __builtin_trap();
    return 0;
}
