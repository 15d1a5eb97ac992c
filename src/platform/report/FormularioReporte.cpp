// Reading a report form: strict, so a typing error in a form shows as a message naming the
// file instead of a field silently missing from every printed document.
#include "platform/report/FormularioReporte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace reporte {

namespace {

const QStringList kAtributosTexto = {QStringLiteral("alinea"),  QStringLiteral("puntos"),  QStringLiteral("negrita"),
                                     QStringLiteral("cursiva"), QStringLiteral("familia"), QStringLiteral("color"),
                                     QStringLiteral("formato"), QStringLiteral("oculto-si-vacio")};
const QStringList kAtributosCaja = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("ancho"),
                                    QStringLiteral("alto")};

class Lector {
public:
    Lector(const QString& ruta, QIODevice* dispositivo) : ruta_(ruta), x_(dispositivo) {}

    std::shared_ptr<const Formulario> Lee() {
        auto f = std::make_shared<Formulario>();
        f->ruta = ruta_;
        f->carpeta = QFileInfo(ruta_).absolutePath();
        if (!x_.readNextStartElement()) Falla(QStringLiteral("no contiene un formulario"));
        if (x_.name() != QLatin1String("formulario"))
            Falla(QStringLiteral("se esperaba <formulario> y se encontró <%1>").arg(x_.name()));
        Atributos({QStringLiteral("version"), QStringLiteral("titulo")});
        const QString version = Requerido(QStringLiteral("version"));
        if (version != QLatin1String("1")) Falla(QStringLiteral("versión de formulario desconocida «%1»").arg(version));
        f->titulo = Texto(QStringLiteral("titulo"));
        bool conFuente = false;
        QStringList vistos;
        while (x_.readNextStartElement()) {
            const QString nombre = x_.name().toString();
            if (nombre != QLatin1String("banda")) {
                if (vistos.contains(nombre)) Falla(QStringLiteral("<%1> está repetido").arg(nombre));
                vistos << nombre;
            }
            if (nombre == QLatin1String("pagina")) {
                Atributos({QStringLiteral("ancho"), QStringLiteral("alto"), QStringLiteral("margen-izquierdo"),
                           QStringLiteral("margen-derecho"), QStringLiteral("margen-superior"),
                           QStringLiteral("margen-inferior")});
                f->ancho = Numero(QStringLiteral("ancho"), f->ancho, true);
                f->alto = Numero(QStringLiteral("alto"), f->alto, true);
                f->margenIzquierdo = Numero(QStringLiteral("margen-izquierdo"), f->margenIzquierdo);
                f->margenDerecho = Numero(QStringLiteral("margen-derecho"), f->margenDerecho);
                f->margenSuperior = Numero(QStringLiteral("margen-superior"), f->margenSuperior);
                f->margenInferior = Numero(QStringLiteral("margen-inferior"), f->margenInferior);
                if (f->margenIzquierdo + f->margenDerecho >= f->ancho || f->margenSuperior + f->margenInferior >= f->alto)
                    Falla(QStringLiteral("los márgenes no dejan lugar en la página"));
                FinSinHijos();
            } else if (nombre == QLatin1String("fuente")) {
                Atributos({QStringLiteral("tabla")});
                f->tabla = Requerido(QStringLiteral("tabla"));
                conFuente = true;
                FinSinHijos();
            } else if (nombre == QLatin1String("letra")) {
                Atributos({QStringLiteral("familia"), QStringLiteral("puntos")});
                f->familia = Texto(QStringLiteral("familia"), f->familia);
                f->puntos = Numero(QStringLiteral("puntos"), f->puntos, true);
                FinSinHijos();
            } else if (nombre == QLatin1String("banda")) {
                f->bandas.append(LeeBanda(*f, false));
            } else {
                Desconocido();
            }
        }
        Comprueba();
        while (!x_.atEnd()) {
            x_.readNext();
            if (x_.isStartElement()) Falla(QStringLiteral("hay contenido después de </formulario>"));
        }
        Comprueba();
        if (!conFuente) Falla(QStringLiteral("falta <fuente tabla=\"…\"/>"));
        return f;
    }

private:
    [[noreturn]] void Falla(const QString& motivo) const {
        throw Excepcion(QStringLiteral("El formulario \"%1\" no es válido (línea %2): %3.")
                            .arg(ruta_)
                            .arg(x_.lineNumber())
                            .arg(motivo));
    }

    void Comprueba() const {
        if (x_.hasError()) Falla(x_.errorString());
    }

    [[noreturn]] void Desconocido() const {
        Comprueba();
        Falla(QStringLiteral("elemento desconocido <%1>").arg(x_.name()));
    }

    void Atributos(const QStringList& permitidos) const {
        for (const QXmlStreamAttribute& a : x_.attributes())
            if (!permitidos.contains(a.qualifiedName().toString()))
                Falla(QStringLiteral("atributo desconocido «%1» en <%2>").arg(a.qualifiedName(), x_.name()));
    }

    bool Tiene(const QString& atributo) const { return x_.attributes().hasAttribute(atributo); }

    QString Texto(const QString& atributo, const QString& defecto = QString()) const {
        return Tiene(atributo) ? x_.attributes().value(atributo).toString() : defecto;
    }

    QString Requerido(const QString& atributo) const {
        if (!Tiene(atributo)) Falla(QStringLiteral("a <%1> le falta el atributo «%2»").arg(x_.name(), atributo));
        const QString v = Texto(atributo).trimmed();
        if (v.isEmpty()) Falla(QStringLiteral("el atributo «%1» de <%2> está vacío").arg(atributo, x_.name()));
        return v;
    }

    double Numero(const QString& atributo, double defecto, bool positivo = false) const {
        if (!Tiene(atributo)) return defecto;
        return NumeroDe(atributo, positivo);
    }

    double NumeroRequerido(const QString& atributo, bool positivo = false) const {
        Requerido(atributo);
        return NumeroDe(atributo, positivo);
    }

    double NumeroDe(const QString& atributo, bool positivo) const {
        const QString texto = Texto(atributo).trimmed();
        bool ok = false;
        const double v = texto.toDouble(&ok);  // "." as decimal mark, whatever the locale
        if (!ok || !std::isfinite(v) || v < 0 || v > 10000)
            Falla(QStringLiteral("el atributo «%1» de <%2> no es una medida válida: «%3»").arg(atributo, x_.name(), texto));
        if (positivo && v <= 0)
            Falla(QStringLiteral("el atributo «%1» de <%2> debe ser mayor que cero").arg(atributo, x_.name()));
        return v;
    }

    bool SiNo(const QString& atributo) const {
        if (!Tiene(atributo)) return false;
        const QString v = Texto(atributo).trimmed().toLower();
        if (v == QLatin1String("si") || v == QString::fromUtf8("sí")) return true;
        if (v == QLatin1String("no")) return false;
        Falla(QStringLiteral("el atributo «%1» de <%2> debe ser \"si\" o \"no\"").arg(atributo, x_.name()));
    }

    QStringList Columnas(const QString& atributo) const {
        QStringList r;
        for (const QString& c : Texto(atributo).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString limpia = c.trimmed().toUpper();
            if (!limpia.isEmpty()) r << limpia;
        }
        return r;
    }

    // Ends an element that may hold no other element and no text.
    void FinSinHijos() {
        const QString nombre = x_.name().toString();
        while (!x_.atEnd()) {
            x_.readNext();
            if (x_.isEndElement()) return;
            if (x_.isStartElement()) Falla(QStringLiteral("elemento desconocido <%1> dentro de <%2>").arg(x_.name(), nombre));
            if (x_.isCharacters() && !x_.isWhitespace()) Falla(QStringLiteral("texto inesperado dentro de <%1>").arg(nombre));
        }
        Comprueba();
    }

    QRectF Caja() const {
        return QRectF(NumeroRequerido(QStringLiteral("x")), NumeroRequerido(QStringLiteral("y")),
                      NumeroRequerido(QStringLiteral("ancho"), true), NumeroRequerido(QStringLiteral("alto"), true));
    }

    EstiloTexto Estilo() const {
        EstiloTexto e;
        e.familia = Texto(QStringLiteral("familia")).trimmed();
        e.puntos = Numero(QStringLiteral("puntos"), 0, true);
        e.negrita = SiNo(QStringLiteral("negrita"));
        e.cursiva = SiNo(QStringLiteral("cursiva"));
        e.ocultoSiVacio = SiNo(QStringLiteral("oculto-si-vacio"));
        if (Tiene(QStringLiteral("color"))) {
            static const QRegularExpression kColor(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
            const QString c = Texto(QStringLiteral("color")).trimmed();
            if (!kColor.match(c).hasMatch()) Falla(QStringLiteral("el color «%1» no tiene la forma #rrggbb").arg(c));
            e.color = QColor::fromString(c);
        }
        const QString alinea = Texto(QStringLiteral("alinea"), QStringLiteral("izquierda")).trimmed();
        if (alinea == QLatin1String("izquierda")) e.alinea = Qt::AlignLeft;
        else if (alinea == QLatin1String("centro")) e.alinea = Qt::AlignHCenter;
        else if (alinea == QLatin1String("derecha")) e.alinea = Qt::AlignRight;
        else Falla(QStringLiteral("alineación desconocida «%1»").arg(alinea));
        const QString formato = Texto(QStringLiteral("formato"), QStringLiteral("texto")).trimmed();
        if (formato == QLatin1String("texto")) e.formato = Formato::Texto;
        else if (formato == QLatin1String("importe")) e.formato = Formato::Importe;
        else if (formato == QLatin1String("fecha")) e.formato = Formato::Fecha;
        else Falla(QStringLiteral("formato desconocido «%1»").arg(formato));
        return e;
    }

    Banda LeeBanda(Formulario& f, bool enSubreporte) {
        Atributos({QStringLiteral("tipo"), QStringLiteral("alto"), QStringLiteral("crece"), QStringLiteral("grupo"),
                   QStringLiteral("filtro-columna"), QStringLiteral("filtro-valor")});
        Banda b;
        const QString tipo = Requerido(QStringLiteral("tipo"));
        if (tipo == QLatin1String("encabezado-pagina")) b.tipo = Banda::Tipo::EncabezadoPagina;
        else if (tipo == QLatin1String("encabezado-documento")) b.tipo = Banda::Tipo::EncabezadoDocumento;
        else if (tipo == QLatin1String("detalle")) b.tipo = Banda::Tipo::Detalle;
        else if (tipo == QLatin1String("pie-documento")) b.tipo = Banda::Tipo::PieDocumento;
        else if (tipo == QLatin1String("pie-pagina")) b.tipo = Banda::Tipo::PiePagina;
        else Falla(QStringLiteral("tipo de banda desconocido «%1»").arg(tipo));
        if (enSubreporte && b.tipo != Banda::Tipo::Detalle)
            Falla(QStringLiteral("un subreporte sólo lleva bandas de detalle"));
        b.alto = NumeroRequerido(QStringLiteral("alto"));
        b.crece = SiNo(QStringLiteral("crece"));
        const bool deDocumento = b.tipo == Banda::Tipo::EncabezadoDocumento || b.tipo == Banda::Tipo::PieDocumento;
        if (Tiene(QStringLiteral("grupo"))) {
            if (!deDocumento) Falla(QStringLiteral("«grupo» sólo va en las bandas de documento"));
            b.grupo = Requerido(QStringLiteral("grupo")).toUpper();
        }
        if (Tiene(QStringLiteral("filtro-columna")) || Tiene(QStringLiteral("filtro-valor"))) {
            if (b.tipo != Banda::Tipo::Detalle) Falla(QStringLiteral("el filtro sólo va en las bandas de detalle"));
            b.filtroColumna = Requerido(QStringLiteral("filtro-columna")).toUpper();
            if (!Tiene(QStringLiteral("filtro-valor")))
                Falla(QStringLiteral("a <banda> le falta el atributo «filtro-valor»"));
            b.filtroValor = Texto(QStringLiteral("filtro-valor")).trimmed();
        }
        while (x_.readNextStartElement()) {
            const QString nombre = x_.name().toString();
            Elemento e;
            if (nombre == QLatin1String("texto")) {
                Atributos(kAtributosCaja + kAtributosTexto);
                e.tipo = Elemento::Tipo::Texto;
                e.rect = Caja();
                e.estilo = Estilo();
                e.texto = x_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                Comprueba();
            } else if (nombre == QLatin1String("campo") || nombre == QLatin1String("rtf")) {
                Atributos(kAtributosCaja + kAtributosTexto + QStringList{QStringLiteral("columna")});
                e.tipo = nombre == QLatin1String("campo") ? Elemento::Tipo::Campo : Elemento::Tipo::Rtf;
                e.rect = Caja();
                e.estilo = Estilo();
                e.texto = Requerido(QStringLiteral("columna")).toUpper();
                FinSinHijos();
            } else if (nombre == QLatin1String("formula")) {
                Atributos(kAtributosCaja + kAtributosTexto + QStringList{QStringLiteral("nombre")});
                e.tipo = Elemento::Tipo::Formula;
                e.rect = Caja();
                e.estilo = Estilo();
                e.texto = Requerido(QStringLiteral("nombre")).toUpper();
                FinSinHijos();
            } else if (nombre == QLatin1String("imagen")) {
                Atributos(kAtributosCaja + QStringList{QStringLiteral("tabla"), QStringLiteral("columna"),
                                                       QStringLiteral("enlace"), QStringLiteral("archivo")});
                e.tipo = Elemento::Tipo::Imagen;
                e.rect = Caja();
                if (Tiene(QStringLiteral("archivo"))) {
                    if (Tiene(QStringLiteral("tabla")) || Tiene(QStringLiteral("columna")) || Tiene(QStringLiteral("enlace")))
                        Falla(QStringLiteral("<imagen> toma «archivo» o «tabla», no los dos"));
                    e.archivo = QDir(f.carpeta).filePath(Requerido(QStringLiteral("archivo")));
                } else {
                    if (!Tiene(QStringLiteral("tabla")))
                        Falla(QStringLiteral("a <imagen> le falta el atributo «archivo» o «tabla»"));
                    e.tabla = Requerido(QStringLiteral("tabla"));
                    e.texto = Requerido(QStringLiteral("columna")).toUpper();
                    e.enlace = Columnas(QStringLiteral("enlace"));
                }
                FinSinHijos();
            } else if (nombre == QLatin1String("linea")) {
                Atributos({QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"), QStringLiteral("y2"),
                           QStringLiteral("grosor")});
                e.tipo = Elemento::Tipo::Linea;
                e.rect = QRectF(QPointF(NumeroRequerido(QStringLiteral("x1")), NumeroRequerido(QStringLiteral("y1"))),
                                QPointF(NumeroRequerido(QStringLiteral("x2")), NumeroRequerido(QStringLiteral("y2"))));
                e.grosor = Numero(QStringLiteral("grosor"), e.grosor, true);
                FinSinHijos();
            } else if (nombre == QLatin1String("recuadro")) {
                Atributos(kAtributosCaja + QStringList{QStringLiteral("grosor")});
                e.tipo = Elemento::Tipo::Recuadro;
                e.rect = Caja();
                e.grosor = Numero(QStringLiteral("grosor"), e.grosor, true);
                FinSinHijos();
            } else if (nombre == QLatin1String("subreporte") && !enSubreporte) {
                Atributos(kAtributosCaja + QStringList{QStringLiteral("nombre"), QStringLiteral("tabla"),
                                                       QStringLiteral("enlace")});
                e.tipo = Elemento::Tipo::Subreporte;
                e.rect = Caja();
                Subreporte s;
                s.nombre = Requerido(QStringLiteral("nombre"));
                s.tabla = Requerido(QStringLiteral("tabla"));
                s.enlace = Columnas(QStringLiteral("enlace"));
                while (x_.readNextStartElement()) {
                    if (x_.name() != QLatin1String("banda")) Desconocido();
                    s.bandas.append(LeeBanda(f, true));
                }
                Comprueba();
                e.texto = s.nombre;
                e.subreporte = static_cast<int>(f.subreportes.size());
                f.subreportes.append(s);
            } else {
                Desconocido();
            }
            b.elementos.append(e);
        }
        Comprueba();
        return b;
    }

    QString ruta_;
    QXmlStreamReader x_;
};

}  // namespace

std::shared_ptr<const Formulario> LeeFormulario(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw Excepcion(QStringLiteral("No se puede leer el formulario \"%1\": %2.").arg(ruta, archivo.errorString()));
    return Lector(ruta, &archivo).Lee();
}

QString TablaPrincipal(const Formulario& f) { return f.tabla; }

QStringList TablasEnlazadas(const Formulario& f) {
    QStringList r;
    const auto agrega = [&r](const QString& tabla) {
        if (!tabla.isEmpty() && !r.contains(tabla, Qt::CaseInsensitive)) r << tabla;
    };
    const auto recorre = [&agrega](const QList<Banda>& bandas) {
        for (const Banda& b : bandas)
            for (const Elemento& e : b.elementos)
                if (e.tipo == Elemento::Tipo::Imagen) agrega(e.tabla);
    };
    recorre(f.bandas);
    for (const Subreporte& s : f.subreportes) {
        agrega(s.tabla);
        recorre(s.bandas);
    }
    return r;
}

}  // namespace reporte
