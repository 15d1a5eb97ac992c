#include "ui/codesearch/BusquedaCodigo.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/CajaError.h"
#include "platform/vb/VB.h"
#include "ui/ConexionDeCadena.h"
#include "ui/codesearch/DefinicionBusqueda.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

constexpr int kRolCodigo = Qt::UserRole;
constexpr int kRolDescripcion = Qt::UserRole + 1;
constexpr int kLadoImagen = 240;  // twips

int Px(double twips) { return controles::Pixeles(twips); }

// The three pictures beside the box, drawn: accept, create, give up.
QPixmap Imagen(char cual) {
    const int lado = Px(kLadoImagen);
    QPixmap p(lado * 2, lado * 2);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, lado * 2 - 4, lado * 2 - 4);
    const QColor fondo = cual == 'k' ? QColor(46, 160, 67) : cual == '+' ? QColor(31, 94, 168) : QColor(196, 57, 57);
    g.setPen(Qt::NoPen);
    g.setBrush(fondo);
    g.drawEllipse(r);
    g.setPen(QPen(Qt::white, lado * 0.28, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double a = lado * 0.55, b = lado * 2 - a;
    if (cual == 'k') {
        g.drawPolyline(QPolygonF({QPointF(a, lado * 1.05), QPointF(lado * 0.9, b - lado * 0.05), QPointF(b, a)}));
    } else if (cual == '+') {
        g.drawLine(QPointF(lado, a), QPointF(lado, b));
        g.drawLine(QPointF(a, lado), QPointF(b, lado));
    } else {
        g.drawLine(QPointF(a, a), QPointF(b, b));
        g.drawLine(QPointF(a, b), QPointF(b, a));
    }
    g.end();
    p.setDevicePixelRatio(2);
    return p;
}

// Each entry reads "description + 50 blanks + code"; on screen the code goes to the right.
class DelegadoEntrada : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* g, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opcion;
        initStyleOption(&o, indice);
        o.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, g, o.widget);
        const QRect r = o.rect.adjusted(4, 0, -4, 0);
        const bool elegida = o.state.testFlag(QStyle::State_Selected);
        const QString codigo = indice.data(kRolCodigo).toString().trimmed();
        const int anchoCodigo = o.fontMetrics.horizontalAdvance(codigo) + 8;
        g->save();
        g->setPen(o.palette.color(elegida ? QPalette::HighlightedText : QPalette::Text));
        g->drawText(r.adjusted(0, 0, -anchoCodigo, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    o.fontMetrics.elidedText(indice.data(kRolDescripcion).toString().trimmed(), Qt::ElideRight,
                                             r.width() - anchoCodigo));
        if (!elegida) g->setPen(o.palette.color(QPalette::PlaceholderText));
        g->drawText(r, Qt::AlignVCenter | Qt::AlignRight, codigo);
        g->restore();
    }
    // As wide as the list: the blanks between description and code never widen it.
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        return QSize(1, QStyledItemDelegate::sizeHint(opcion, indice).height());
    }
};

// A picture that answers a click.
QLabel* Figura(QWidget* padre, const char* nombre, char cual) {
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setPixmap(Imagen(cual));
    l->setFixedSize(Px(kLadoImagen), Px(kLadoImagen));
    l->setScaledContents(true);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

}  // namespace

BusquedaCodigo::BusquedaCodigo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BusquedaCodigo1"));
    ArmaControles();
    ArmaCalendario();
    AplicaApariencia();
    // The control sees every key before the part that has the focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    hide();
}

BusquedaCodigo::~BusquedaCodigo() = default;

void BusquedaCodigo::ArmaControles() {
    TxtBusqueda = new QLineEdit(this);
    TxtBusqueda->setObjectName(QStringLiteral("TxtBusqueda"));
    QFont fuente(QStringLiteral("Arial Rounded MT Bold"));
    fuente.setPointSizeF(8.25);
    TxtBusqueda->setFont(fuente);
    TxtBusqueda->setMaxLength(50);
    LstBusqueda = new QListWidget(this);
    LstBusqueda->setObjectName(QStringLiteral("LstBusqueda"));
    LstBusqueda->setItemDelegate(new DelegadoEntrada(LstBusqueda));
    LstBusqueda->setUniformItemSizes(true);
    LstBusqueda->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    IMGOK = Figura(this, "IMGOK", 'k');
    imgMas = Figura(this, "imgMas", '+');
    ImgX = Figura(this, "ImgX", 'x');
    IMGOK->setToolTip(QStringLiteral("Aceptar"));
    imgMas->setToolTip(QStringLiteral("Alta directa"));
    ImgX->setToolTip(QStringLiteral("Cancelar"));

    connect(TxtBusqueda, &QLineEdit::textChanged, this, [this] { CambioTexto(); });
    connect(LstBusqueda, &QListWidget::itemClicked, this, [this] { ClickLista(); });
    connect(LstBusqueda, &QListWidget::itemDoubleClicked, this, [this] { ObtieneCodigo(false); });
}

bool BusquedaCodigo::Visible(const QWidget* w) const { return w && !w->isHidden(); }

QString BusquedaCodigo::SqlTexto(const QString& texto) const { return gDB().SQLValue(texto); }

void BusquedaCodigo::AplicaApariencia() {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    TxtBusqueda->setFrame(false);
    QPalette c = TxtBusqueda->palette();
    c.setColor(QPalette::Base, Qt::white);
    c.setColor(QPalette::Text, Qt::black);
    TxtBusqueda->setPalette(c);
}

void BusquedaCodigo::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Distribuye();
}

void BusquedaCodigo::Distribuye() {
    if (distribuyendo_) return;
    distribuyendo_ = true;
    AplicaApariencia();
    const int altoCaja = std::max(TxtBusqueda->sizeHint().height(), Px(300));
    TxtBusqueda->move(0, 0);
    if (controles::Tag(TxtBusqueda).compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0) {
        resize(Calendar->width(), Calendar->height() + altoCaja);
        LstBusqueda->hide();
    } else {
        Calendar->hide();
        LstBusqueda->show();
    }
    const int anchoCaja = width() - (ImgX->width() + imgMas->width() + IMGOK->width() + Px(100));
    TxtBusqueda->resize(std::max(anchoCaja, Px(300)), altoCaja);
    const int medio = (altoCaja - IMGOK->height()) / 2;
    IMGOK->move(TxtBusqueda->x() + TxtBusqueda->width() + Px(10), medio);
    imgMas->move(IMGOK->x() + IMGOK->width() + Px(10), medio);
    ImgX->move(imgMas->x() + imgMas->width() + Px(10), medio);
    LstBusqueda->setGeometry(Px(20), TxtBusqueda->y() + altoCaja + Px(20), width() - Px(40),
                             std::max(0, height() - altoCaja - Px(40)));
    Calendar->move(0, altoCaja);
    distribuyendo_ = false;
}

// ---- search definition ----

bool BusquedaCodigo::BusquedaDisponible(QString& TB) {
    controles::FijaTag(TxtBusqueda, TB);
    if (DeshabilitarBCTodos) return false;
    Calendar->hide();
    Tabla = TB.trimmed();
    const DefinicionBusqueda d = DefineBusqueda(TB, SqlTexto(Cuenta.trimmed()));
    if (d.campoDescripcion) campoDescripcion_ = *d.campoDescripcion;
    if (d.campoCodigo) campoCodigo_ = *d.campoCodigo;
    if (d.tabla) Tabla = *d.tabla;
    if (d.tb) TB = *d.tb;
    bool resultado = d.disponible;
    if (d.articulos && DeshabilitarBCArticulos) return false;
    if (d.calendario) CargarCalendario();

    filtroBusqueda_.clear();
    const FiltroDefinicion f = FiltroDeTabla(Tabla, TB);
    if (f.coincide) {
        resultado = true;
        filtroBusqueda_ = f.filtro;
        if (f.tabla) Tabla = *f.tabla;
        if (f.campoDescripcion) campoDescripcion_ = *f.campoDescripcion;
        if (f.campoCodigo) campoCodigo_ = *f.campoCodigo;
        const QString usuario = Usuario.trimmed();
        if (f.restriccionVendedor && !usuario.isEmpty()) {
            // A user tied to a seller sees only that seller's customers and suppliers.
            if (!conexionAbierta_) AbrirConexion();
            if (conexion_ && conexionAbierta_) {
                try {
                    Recordset rs = conexion_->gCnn().Execute(QStringLiteral("SELECT * FROM ta_USUARIOS where LTRIM(RTRIM(NOMBRE)) = ") +
                                                             SqlTexto(usuario));
                    if (!rs.Eof() && rs.TieneCampo(QStringLiteral("IdVendedor"))) {
                        const QString vendedor = FieldVal(rs.Campo(QStringLiteral("IdVendedor")));
                        if (!vendedor.isEmpty())
                            filtroBusqueda_ += QStringLiteral(" and IDVENDEDOR = ") + SqlTexto(vendedor);
                    }
                } catch (const ExcepcionBD&) {
                }
            }
        }
    }
    if (!conexionAbierta_) AbrirConexion();
    try {
        imgMas->setVisible(AltaDisponible());
    } catch (const ExcepcionBD&) {
        imgMas->setVisible(true);
    }
    TxtBusqueda->setMaxLength(50);
    if (!Tabla.isEmpty() && !Buscar.isEmpty()) TxtBusqueda->setText(Buscar.trimmed());
    return resultado;
}

// ---- search ----

void BusquedaCodigo::CambioTexto() {
    Buscar = TxtBusqueda->text();
    CodigoNoConfirmado = Buscar;
    Busqueda();
}

void BusquedaCodigo::Busqueda() {
    if (Visible(Calendar)) {
        Calendario_Busqueda();
        return;
    }
    if (saltarBusqueda_) {
        saltarBusqueda_ = false;
        return;
    }
    LstBusqueda->clear();
    TextoIngresado = TxtBusqueda->text();
    if (Tabla.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0) return;
    if (!Buscar.isEmpty() && !Tabla.isEmpty() && conexion_ && conexionAbierta_) {
        QString buscar = Buscar;
        buscar.replace(QLatin1Char(' '), QLatin1Char('%'));
        // The typed text is always a literal: a quote in it is an ordinary character.
        const QString patron = SqlTexto(QLatin1Char('%') + buscar + QLatin1Char('%'));
        QString sql;
        if (!idLista.trimmed().isEmpty()) {
            sql = QStringLiteral("select top 100 DESCRIPCION, v_ma_articulos.IDarticulo from v_ma_articulos inner join v_ma_precios on "
                                 "v_ma_articulos.idarticulo = v_ma_precios.idarticulo and idlista = ") +
                  SqlTexto(FmtLeerCodigo(idLista, 4)) + QStringLiteral("   where (v_ma_articulos.idarticulo like ") + patron +
                  QStringLiteral(" or Descripcion like ") + patron + QStringLiteral(")  ") + filtroBusqueda_ +
                  QStringLiteral(" order by DESCRIPCION ");
        } else if (Tabla.compare(QLatin1String("MA_MODELOS"), Qt::CaseInsensitive) == 0) {
            sql = QStringLiteral("select top 100 NOMBRE from MA_MODELOS where NOMBRE like ") + patron + QStringLiteral("  GROUP BY NOMBRE ");
        } else {
            sql = QStringLiteral("select top 100 ") + campoDescripcion_ + QLatin1Char(',') + campoCodigo_ + QStringLiteral(" from ") +
                  Tabla + QStringLiteral(" where (") + campoDescripcion_ + QStringLiteral(" like ") + patron + QStringLiteral(" or ") +
                  campoCodigo_ + QStringLiteral(" like ") + patron + QStringLiteral(" )  ") + filtroBusqueda_ +
                  QStringLiteral(" order by ") + campoDescripcion_;
        }
        try {
            Recordset rs = conexion_->gCnn().Execute(sql);
            if (!rs.Eof()) {
                LstBusqueda->show();
                LstBusqueda->setUpdatesEnabled(false);
                auto valor = [&rs](const QString& campo, int posicion) {
                    return FieldVal(rs.TieneCampo(campo) ? rs.Campo(campo) : rs.Campo(std::min(posicion, int(rs.Campos().size()) - 1)));
                };
                for (; !rs.Eof(); rs.MoveNext()) {
                    const QString descripcion = valor(campoDescripcion_, 0);
                    const QString codigoFila = valor(campoCodigo_, 1);
                    auto* item = new QListWidgetItem(descripcion + QString(50, QLatin1Char(' ')) + codigoFila);
                    item->setData(kRolCodigo, codigoFila);
                    item->setData(kRolDescripcion, descripcion);
                    LstBusqueda->addItem(item);
                }
                LstBusqueda->setUpdatesEnabled(true);
            }
        } catch (const ExcepcionBD&) {
            // A search the database refuses leaves the list empty, without a message.
        }
    }
    Buscar.clear();
}

void BusquedaCodigo::ObtieneCodigo(bool DesdeTxt) {
    if (DesdeTxt) {
        codigo = TxtBusqueda->text().trimmed();
    } else if (Visible(Calendar)) {
        codigo = TxtBusqueda->text().trimmed();
        Calendar->hide();
    } else {
        // The whole code travels with the entry: a long or an empty one comes back as it is.
        QListWidgetItem* item = LstBusqueda->currentItem();
        codigo = item && item->isSelected() ? item->data(kRolCodigo).toString().trimmed() : QString();
    }
    emit CodigoElegido();
}

void BusquedaCodigo::ClickLista() {
    saltarBusqueda_ = true;
    if (QListWidgetItem* item = LstBusqueda->currentItem()) TxtBusqueda->setText(item->data(kRolDescripcion).toString().trimmed());
}

void BusquedaCodigo::EnterEnCaja() {
    const QString texto = TxtBusqueda->text().trimmed();
    if (!Visible(imgMas) || LstBusqueda->count() > 0 || texto.size() <= 4) {
        ObtieneCodigo(true);
        return;
    }
    QString nombre = Tabla;
    for (const char* prefijo : {"v_ta_", "v_ma_", "ta_", "ma_"}) nombre.remove(QString::fromLatin1(prefijo), Qt::CaseInsensitive);
    if (dlg::MsgBox(nombre + QStringLiteral("\r\nDesea dar de alta un registro nuevo?"), dlg::vbYesNo,
                    QStringLiteral("Aviso al operador")) == dlg::vbYes)
        imgMas_Click();
    else
        ObtieneCodigo(true);
}

bool BusquedaCodigo::eventFilter(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int k = controles::CodigoTecla(tecla);
        if (k == 27) {
            TxtBusqueda->clear();
            Buscar.clear();
            ObtieneCodigo(true);
            return true;
        }
        if (objeto == TxtBusqueda) {
            if (k == 13) {
                EnterEnCaja();
                return true;
            }
            if (k == 40 && !Visible(Calendar)) {
                LstBusqueda->setFocus();
                if (LstBusqueda->count() > 0) {
                    LstBusqueda->setCurrentRow(0);
                    LstBusqueda->item(0)->setSelected(true);
                }
                return true;
            }
            const int original = controles::CodigoCaracter(tecla);
            if (original != 0 && original != 9) {
                int ascii = original;
                ClsDatosOk(TxtBusqueda, ascii);
                if (ascii == 0) return true;
                if (ascii != original) {
                    TxtBusqueda->insert(QString(QChar(ascii)));
                    return true;
                }
            }
            return false;
        }
        if (objeto == LstBusqueda && k == 13) {
            ObtieneCodigo(false);
            return true;
        }
        if (k == 13 && dias_.contains(qobject_cast<QPushButton*>(objeto))) {
            ObtieneCodigo(false);
            return true;
        }
        return false;
    }
    if (tipo == QEvent::KeyRelease && objeto == LstBusqueda && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Backspace) {
        const QString t = TxtBusqueda->text().trimmed();
        if (!t.isEmpty()) TxtBusqueda->setText(t.left(t.size() - 1));
        return false;
    }
    if (objeto == TxtBusqueda && tipo == QEvent::FocusIn) {
        if (Visible(Calendar)) {
            const int largo = static_cast<int>(TxtBusqueda->text().size());
            TxtBusqueda->setCursorPosition(SelStartInicial <= largo ? SelStartInicial : largo);
        } else {
            TxtBusqueda->setCursorPosition(static_cast<int>(TxtBusqueda->text().size()));
        }
        return false;
    }
    if (objeto == TxtBusqueda && tipo == QEvent::MouseButtonPress) {
        TxtBusqueda->setCursorPosition(TxtBusqueda->cursorPosition());
        return false;
    }
    if (tipo == QEvent::MouseButtonDblClick) {
        if (auto* dia = qobject_cast<QPushButton*>(objeto); dia && dias_.contains(dia)) {
            DobleClickDia(controles::Indice(dia));
            return true;
        }
    }
    if (tipo == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        if (objeto == IMGOK) {
            QListWidgetItem* item = LstBusqueda->currentItem();
            if (item && item->isSelected() && !item->text().trimmed().isEmpty()) ObtieneCodigo(false);
            else EnterEnCaja();
            return true;
        }
        if (objeto == imgMas) {
            imgMas_Click();
            return true;
        }
        if (objeto == ImgX) {
            TxtBusqueda->clear();
            ObtieneCodigo(true);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---- connection and settings ----

void BusquedaCodigo::AbrirConexion() {
    if (connString_.trimmed().isEmpty()) {
        conexionAbierta_ = false;
        return;
    }
    const QString origen = QStringLiteral("BusquedaCodigo");
    // 1. The database named in the text: from "database" to the next ";", after its "=".
    QString base;
    for (;;) {
        const int p = static_cast<int>(connString_.indexOf(QLatin1String("database"), 0, Qt::CaseInsensitive));
        if (p >= 0) {
            const QString resto = connString_.mid(p);
            const int fin = static_cast<int>(resto.indexOf(QLatin1Char(';')));
            const QString pieza = fin >= 0 ? resto.left(fin) : QString();
            const int igual = static_cast<int>(pieza.indexOf(QLatin1Char('=')));
            base = igual >= 0 ? pieza.mid(igual + 1).trimmed() : QString();
            break;
        }
        const int r = TratamientoErrores({5, QStringLiteral("La cadena de conexión no nombra la base de datos."), origen});
        if (r == dlg::vbRetry) continue;
        if (r == dlg::vbIgnore) break;
        return;
    }
    // 2. The control's own connection.
    for (;;) {
        if (!conexion_) conexion_ = std::make_unique<DB_Dll>();
        ErrorPrograma error;
        if (AbreBaseDeCadena(*conexion_, connString_, &error)) {
            conexionAbierta_ = true;
            break;
        }
        if (error.origen.isEmpty()) error.origen = origen;
        const int r = TratamientoErrores(error);
        if (r == dlg::vbRetry) continue;
        if (r == dlg::vbIgnore) break;
        return;
    }
    if (!conexionAbierta_) return;
    conexion_->gCnn().DefaultDatabase = base;
    conexion_->gCnn().CommandTimeout = 60;
    // 3. The two switches.
    QString aux;
    DeshabilitarBCArticulos = EsSI(sp_Cfg(QStringLiteral("DeshabilitaBusquedaCodigoArt"), aux).trimmed());
    DeshabilitarBCTodos = EsSI(sp_Cfg(QStringLiteral("DeshabilitaBusquedaCodigo"), aux).trimmed());
}

int BusquedaCodigo::TratamientoErrores(const ErrorPrograma& CodErr, int Botones, const QString& Rutina) {
    const int botones = Botones >= 0 ? Botones : (dlg::vbAbortRetryIgnore | dlg::vbCritical);
    return MuestraCajaError(CodErr, botones, Rutina, QStringLiteral(" Aviso al operador!!! "), QString(), false);
}

QString BusquedaCodigo::sp_Cfg(const QString& Campo, QString& ValorAux) {
    ValorAux.clear();
    if (!conexion_ || !conexionAbierta_) return QString();
    QCoreApplication::processEvents();
    Recordset rs;
    try {
        rs = conexion_->gCnn().Execute(QStringLiteral("EXEC sp1_getCfg @Campo = ") + SqlTexto(Utilidades::AlineaIzquierda(Campo, 50)));
    } catch (const ExcepcionBD& e) {
        if (TratamientoErrores(ErrorDe(e), -1, QStringLiteral("sp_Cfg")) != dlg::vbIgnore) return QString();
    }
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) return QStringLiteral(" ");
    QString valor = FieldVal(rs.Campo(QStringLiteral("Valor")));
    ValorAux = FieldVal(rs.Campo(QStringLiteral("ValorAux")));
    if (valor.isEmpty() && !ValorAux.isEmpty() &&
        Utilidades::EstaEnLista(Campo, {QStringLiteral("Mensaje_Respuesta"), QStringLiteral("Mensaje_Recibido"),
                                        QStringLiteral("Mensaje_Bienvenida"), QStringLiteral("Mensaje_FueraHorario"),
                                        QStringLiteral("Mensaje_ContactosIgnorados")}))
        valor = ValorAux;
    return valor;
}

QString BusquedaCodigo::FmtLeerCodigo(const QString& codigo, int Largo) { return Utilidades::AjustaLargo(codigo, Largo); }

QString BusquedaCodigo::FieldVal(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return QString();
    return vb::CStr(valor);
}

void RegistraProcedimientosBusqueda() {
    Conexion::RegistraProcedimiento(QStringLiteral("sp1_getCfg"), [](Conexion& c, const QList<ArgumentoProcedimiento>& argumentos) {
        QString campo;
        for (const ArgumentoProcedimiento& a : argumentos)
            if (a.nombre.isEmpty() || a.nombre.compare(QLatin1String("@Campo"), Qt::CaseInsensitive) == 0) {
                campo = a.valor.toString();
                break;
            }
        // The general settings first, as the settings reader finds them.
        return c.Execute(QStringLiteral("SELECT TOP 1 VALOR AS Valor, VALORAUX AS ValorAux FROM TA_CONFIGURACION WHERE CLAVE = ") +
                         gDB().SQLValue(campo.trimmed()) +
                         QStringLiteral(" ORDER BY CASE WHEN GRUPO = 'DATOS' THEN 0 ELSE 1 END"));
    });
}
