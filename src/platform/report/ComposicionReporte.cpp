// Layout: the form's bands over the caller's rows, cut into pages.
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>

#include "platform/report/FormularioReporte.h"
#include "platform/report/PaginasReporte.h"
#include "platform/vb/VB.h"

namespace reporte {

namespace {

// Rounding slack, so a band that fits to the last hundredth of a millimetre stays on the page.
constexpr double kHolgura = 0.01;

QVariant Valor(const Fila& fila, const QString& columna) {
    const auto it = fila.constFind(columna);
    if (it != fila.cend()) return it.value();
    for (auto i = fila.cbegin(); i != fila.cend(); ++i)
        if (i.key().compare(columna, Qt::CaseInsensitive) == 0) return i.value();
    return {};
}

QString SinBlancosFinales(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

QString TextoDe(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    return vb::CStr(v);
}

// Only bytes that are a picture enter the pages (and the files written from them).
QByteArray SiEsImagen(const QByteArray& bytes) {
    return bytes.isEmpty() || QImage::fromData(bytes).isNull() ? QByteArray() : bytes;
}

// An amount text read with the regional marks; a lone group mark not followed by three digits
// ("1234.5" under es-AR) can only be a decimal mark written by a plain number.
bool LeeImporte(QString t, Currency& c) {
    const QChar miles = vb::MarcaMiles(), decimal = vb::MarcaDecimal();
    if (!t.contains(decimal) && t.count(miles) == 1) {
        const qsizetype i = t.indexOf(miles);
        qsizetype cifras = 0;
        while (i + 1 + cifras < t.size() && t[i + 1 + cifras].isDigit()) ++cifras;
        if (cifras != 3) t[i] = decimal;
    }
    bool ok = false;
    c = vb::CCur(t, &ok);
    return ok;
}

QString Formatea(const QVariant& v, Formato formato) {
    if (!v.isValid() || v.isNull()) return {};
    switch (formato) {
    case Formato::Importe: {
        // Stored amounts come as numbers or as texts with either decimal mark.
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) return {};
            Currency c;
            return LeeImporte(t, c) ? vb::Format(QVariant::fromValue(c), QStringLiteral("#,##0.00")) : t;
        }
        return vb::Format(v, QStringLiteral("#,##0.00"));
    }
    case Formato::Fecha: {
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
            if (iso.isValid()) return iso.toString(QStringLiteral("dd/MM/yyyy"));
            const QDate dia = QDate::fromString(t, Qt::ISODate);
            if (dia.isValid()) return dia.toString(QStringLiteral("dd/MM/yyyy"));
            const QDateTime regional = vb::CDate(t);
            return regional.isValid() ? regional.toString(QStringLiteral("dd/MM/yyyy")) : t;
        }
        if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        return TextoDe(v);
    }
    case Formato::Texto:
        break;
    }
    return TextoDe(v);
}

// Texts are measured at print resolution, the same for every output.
constexpr double kPuntosMedida = 1200;

const QImage& DispositivoMedida() {
    static const QImage dispositivo = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(qRound(kPuntosMedida / 0.0254));
        img.setDotsPerMeterY(qRound(kPuntosMedida / 0.0254));
        return img;
    }();
    return dispositivo;
}

// Whether a text wraps in its width: not when it fits one line, nor when it is one word (an
// amount or a code is never split; it runs past its box instead).
bool Ajusta(const Pieza& p) {
    if (p.texto.contains(QLatin1Char('\n'))) return true;
    static const QRegularExpression blanco(QStringLiteral("\\s"));
    if (!p.texto.trimmed().contains(blanco)) return false;
    const QFontMetricsF fm(LetraDe(p), &DispositivoMedida());
    return fm.horizontalAdvance(p.texto) > p.rect.width() * kPuntosMedida / 25.4;
}

// Height in millimetres of a text wrapped to its width.
double AltoTexto(const Pieza& p) {
    const double k = kPuntosMedida / 25.4;
    const QFontMetricsF fm(LetraDe(p), &DispositivoMedida());
    const QRectF r = fm.boundingRect(QRectF(0, 0, p.rect.width() * k, 1e7), BanderasTexto(p), p.texto);
    return r.height() / k;
}

class Compositor {
public:
    Compositor(const Trabajo& t, Paginas::Datos& d) : t_(t), f_(*t.formulario), d_(d) {
        for (const Banda& b : f_.bandas) {
            switch (b.tipo) {
            case Banda::Tipo::EncabezadoPagina: encabezadosPagina_ << &b; break;
            case Banda::Tipo::PiePagina: piesPagina_ << &b; break;
            case Banda::Tipo::EncabezadoDocumento: encabezadosDocumento_ << &b; break;
            case Banda::Tipo::PieDocumento: piesDocumento_ << &b; break;
            case Banda::Tipo::Detalle: detalles_ << &b; break;
            }
        }
    }

    void Compone() {
        const QList<Fila> filas = t_.datos->FilasPrincipales(f_.tabla);
        if (filas.isEmpty()) {
            AbrePagina(Fila());
            CierraPagina();
            return;
        }
        for (int i = 0; i < filas.size(); ++i) {
            const Fila& fila = filas[i];
            for (const Banda* b : encabezadosDocumento_)
                if (i == 0 || Cambia(filas[i - 1], fila, b->grupo)) Coloca(*b, fila);
            if (const Banda* b = Elige(detalles_, fila)) Coloca(*b, fila);
            for (const Banda* b : piesDocumento_)
                if (i == filas.size() - 1 || Cambia(fila, filas[i + 1], b->grupo)) Coloca(*b, fila);
        }
        // Rows no band takes still give the page with its header and footer, as no rows do.
        if (d_.paginas.isEmpty()) AbrePagina(filas.first());
        CierraPagina();
    }

private:
    static bool Cambia(const Fila& a, const Fila& b, const QString& grupo) {
        if (grupo.isEmpty()) return false;
        return SinBlancosFinales(TextoDe(Valor(a, grupo))).compare(SinBlancosFinales(TextoDe(Valor(b, grupo))),
                                                                     Qt::CaseInsensitive) != 0;
    }

    static const Banda* Elige(const QList<const Banda*>& bandas, const Fila& fila) {
        for (const Banda* b : bandas)
            if (!b->filtroColumna.isEmpty() &&
                TextoDe(Valor(fila, b->filtroColumna)).trimmed().compare(b->filtroValor, Qt::CaseInsensitive) == 0)
                return b;
        for (const Banda* b : bandas)
            if (b->filtroColumna.isEmpty()) return b;
        return nullptr;
    }

    QString Formula(const QString& nombre) const {
        const auto it = t_.formulas.constFind(nombre);
        if (it != t_.formulas.cend()) return it.value();
        for (auto i = t_.formulas.cbegin(); i != t_.formulas.cend(); ++i)
            if (i.key().compare(nombre, Qt::CaseInsensitive) == 0) return i.value();
        return {};
    }

    QList<QPair<QString, QVariant>> Iguales(const QStringList& enlace, const Fila& fila) const {
        QList<QPair<QString, QVariant>> r;
        for (const QString& c : enlace) r.append({c, Valor(fila, c)});
        return r;
    }

    QByteArray Imagen(const Elemento& e, const Fila& fila) {
        if (!e.archivo.isEmpty()) {
            auto it = archivos_.constFind(e.archivo);
            if (it != archivos_.cend()) return it.value();
            QFile f(e.archivo);
            if (!f.open(QIODevice::ReadOnly))
                throw Excepcion(QStringLiteral("No se puede leer la imagen \"%1\" del formulario \"%2\": %3.")
                                    .arg(e.archivo, f_.ruta, f.errorString()));
            return archivos_[e.archivo] = SiEsImagen(f.readAll());
        }
        const auto iguales = Iguales(e.enlace, fila);
        QString clave = e.tabla.toUpper() + QLatin1Char('\x1f') + e.texto;
        for (const auto& [c, v] : iguales) clave += QLatin1Char('\x1f') + c + QLatin1Char('=') + TextoDe(v);
        auto it = enlazadas_.constFind(clave);
        if (it != enlazadas_.cend()) return it.value();
        const QList<Fila> filas = t_.datos->FilasEnlazadas(e.tabla, iguales);
        return enlazadas_[clave] = filas.isEmpty() ? QByteArray() : SiEsImagen(Valor(filas.first(), e.texto).toByteArray());
    }

    // The band's pieces relative to its top-left corner; returns its height.
    double Arma(const Banda& b, const Fila& fila, QList<Pieza>& piezas) {
        double alto = b.alto;
        for (const Elemento& e : b.elementos) {
            Pieza p;
            p.rect = e.rect;
            p.grosor = e.grosor;
            switch (e.tipo) {
            case Elemento::Tipo::Texto:
            case Elemento::Tipo::Campo:
            case Elemento::Tipo::Formula:
            case Elemento::Tipo::Rtf: {
                if (e.tipo == Elemento::Tipo::Texto) p.texto = e.texto;
                else if (e.tipo == Elemento::Tipo::Formula) p.texto = Formula(e.texto);
                else if (e.tipo == Elemento::Tipo::Rtf) p.texto = TextoDeRtf(TextoDe(Valor(fila, e.texto)));
                else p.texto = Formatea(Valor(fila, e.texto), e.estilo.formato);
                if (e.tipo == Elemento::Tipo::Formula && e.estilo.formato != Formato::Texto)
                    p.texto = Formatea(p.texto, e.estilo.formato);
                if (p.texto.trimmed().isEmpty()) continue;  // nothing to draw, hidden or not
                p.tipo = Pieza::Tipo::Texto;
                p.familia = e.estilo.familia.isEmpty() ? f_.familia : e.estilo.familia;
                p.puntos = e.estilo.puntos > 0 ? e.estilo.puntos : f_.puntos;
                p.negrita = e.estilo.negrita;
                p.cursiva = e.estilo.cursiva;
                p.color = e.estilo.color;
                p.alinea = static_cast<int>(e.estilo.alinea);
                p.ajusta = Ajusta(p);
                if (b.crece) {
                    p.rect.setHeight(std::max(e.rect.height(), AltoTexto(p)));
                    alto = std::max(alto, p.rect.bottom());
                }
                break;
            }
            case Elemento::Tipo::Imagen:
                p.tipo = Pieza::Tipo::Imagen;
                p.imagen = Imagen(e, fila);
                if (p.imagen.isEmpty()) continue;
                break;
            case Elemento::Tipo::Linea:
                p.tipo = Pieza::Tipo::Linea;
                break;
            case Elemento::Tipo::Recuadro:
                p.tipo = Pieza::Tipo::Recuadro;
                break;
            case Elemento::Tipo::Subreporte:
                continue;  // laid out by Coloca, after the band
            }
            piezas.append(p);
        }
        return alto;
    }

    void Pone(const QList<Pieza>& piezas, double x, double y) {
        for (Pieza p : piezas) {
            p.rect.translate(x, y);
            d_.paginas.last().piezas.append(p);
        }
    }

    void AbrePagina(const Fila& fila) {
        d_.paginas.append(Pagina());
        abierta_ = true;
        y_ = f_.margenSuperior;
        for (const Banda* b : encabezadosPagina_) {
            QList<Pieza> piezas;
            const double alto = Arma(*b, fila, piezas);
            Pone(piezas, f_.margenIzquierdo, y_);
            y_ += alto;
        }
        inicioCuerpo_ = y_;
        piezasPie_.clear();
        altoPie_ = 0;
        for (const Banda* b : piesPagina_) {
            QList<Pieza> piezas;
            const double alto = Arma(*b, fila, piezas);
            for (Pieza& p : piezas) p.rect.translate(0, altoPie_);
            piezasPie_ += piezas;
            altoPie_ += alto;
        }
        limite_ = f_.alto - f_.margenInferior - altoPie_;
    }

    void CierraPagina() {
        if (!abierta_) return;
        Pone(piezasPie_, f_.margenIzquierdo, limite_);
        abierta_ = false;
    }

    void SaltaPagina(const Fila& fila) {
        CierraPagina();
        AbrePagina(fila);
    }

    void Coloca(const Banda& b, const Fila& fila) {
        if (!abierta_) AbrePagina(fila);
        QList<Pieza> piezas;
        const double alto = Arma(b, fila, piezas);
        // A band taller than an empty page goes on that page rather than on no page at all.
        if (y_ + alto > limite_ + kHolgura && y_ > inicioCuerpo_ + kHolgura) SaltaPagina(fila);
        const double arriba = y_;
        Pone(piezas, f_.margenIzquierdo, arriba);
        y_ = arriba + alto;
        for (const Elemento& e : b.elementos) {
            if (e.tipo != Elemento::Tipo::Subreporte || !t_.subreportes.contains(e.texto, Qt::CaseInsensitive)) continue;
            const Subreporte& s = f_.subreportes[e.subreporte];
            const QList<Fila> filas = t_.datos->FilasEnlazadas(s.tabla, Iguales(s.enlace, fila));
            const int pagina = static_cast<int>(d_.paginas.size());
            double sy = arriba + e.rect.y();
            for (const Fila& sub : filas) {
                QList<const Banda*> bandas;
                for (const Banda& sb : s.bandas) bandas << &sb;
                const Banda* detalle = Elige(bandas, sub);
                if (!detalle) continue;
                QList<Pieza> subPiezas;
                const double subAlto = Arma(*detalle, sub, subPiezas);
                if (sy + subAlto > limite_ + kHolgura && sy > inicioCuerpo_ + kHolgura) {
                    SaltaPagina(fila);
                    sy = y_;
                }
                Pone(subPiezas, f_.margenIzquierdo + e.rect.x(), sy);
                sy += subAlto;
            }
            y_ = d_.paginas.size() == pagina ? std::max(y_, sy) : sy;
        }
    }

    const Trabajo& t_;
    const Formulario& f_;
    Paginas::Datos& d_;
    QList<const Banda*> encabezadosPagina_, piesPagina_, encabezadosDocumento_, piesDocumento_, detalles_;
    bool abierta_ = false;
    double y_ = 0, inicioCuerpo_ = 0, limite_ = 0, altoPie_ = 0;
    QList<Pieza> piezasPie_;
    QHash<QString, QByteArray> archivos_, enlazadas_;
};

}  // namespace

Paginas Compone(const Trabajo& t) {
    if (!t.formulario) throw Excepcion(QStringLiteral("No se indicó el formulario del reporte."));
    if (!t.datos)
        throw Excepcion(QStringLiteral("El reporte \"%1\" no tiene de dónde leer sus filas.").arg(t.formulario->ruta));
    Paginas p;
    p.d->ancho = t.formulario->ancho;
    p.d->alto = t.formulario->alto;
    p.d->titulo = t.titulo.isEmpty() ? t.formulario->titulo : t.titulo;
    Compositor(t, *p.d).Compone();
    return p;
}

}  // namespace reporte
