/*
 * Inserts source documents through SQL, calls GeneraAuxiliarComprobantes with the arguments held
 * in a Pedido, and reads AUX_MV_CPTE back as plain strings that a test can compare. A header and
 * its observations, tasks and diary lines belong together through the TC and IDCOMPROBANTE given
 * to each writer, with IDCOMPLEMENTO fixed at 0. The readers filter on kUsuario, so rows of
 * another print user stay out of their results. SetUp must have run first, because it adds the
 * currencies and sets the decimals.
 */
#pragma once
// Stored documents to prepare for printing, the preparation called as its callers call it, and
// the print rows read back in the order they were written.
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/ErrorBD.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "printing/worktable/GeneraAuxiliarComprobantes.h"

namespace prueba_impresion {

// The print user key of the pinned identity.
inline const QString kUsuario = QStringLiteral("CAJA01|vendedor1");

// What a caller passes beyond the document: ranges, lists, the task filter and the keep flag.
struct Pedido {
    // The defaults ask for the single document NP 000100000123X with complement 0; a test changes
    // only the fields it is about.
    QString tc = QStringLiteral("NP");
    QString sucursal = QStringLiteral("0001"), numero = QStringLiteral("00000123"), letra = QStringLiteral("X");
    QString complemento = QStringLiteral("0");
    short lineas = 3;
    QString sucursalHasta, numeroHasta, letraHasta, complementoHasta;
    QString listaIds, listaIdComprobantes, idTarea;
    bool conservaFilas = false;
};

class PreparacionBase : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure in the base SetUp does not end this override, so it stops here
        // before running SQL without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Global setting, written again before each test: a stored 1000 is then printed as
        // 1000,00.
        gCantidadDecimales = QStringLiteral("2");
        // Currency codes are four characters, padded with blanks on the left, and must match the
        // MONEDA text that Documento stores.
        Ejecuta(QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   1', 'PESOS')"));
        Ejecuta(QStringLiteral("INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES ('   2', 'DOLARES')"));
    }
    void TearDown() override {
        // A hook may capture locals of the test body by reference, and those no longer exist here,
        // so it goes before the base teardown can run a statement.
        Conexion::FijaGancho({});
        BaseDePrueba::TearDown();
    }

    // Returns a complete SQL literal, quotes included; callers put none around it.
    QString Texto(const QString& s) const { return db->SQLValue(s); }

    // Replaces the setting; without a value the row stays deleted, which differs from storing an
    // empty text. The configuration is reset last, once the table holds the new state.
    void Ajuste(const QString& clave, const std::optional<QString>& valor, const QString& aux = QString()) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ") + Texto(clave));
        if (valor)
            Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', %1, %2, %3)")
                        .arg(Texto(clave), Texto(*valor), Texto(aux)));
        ReiniciaConfiguracion();
    }

    // A stored document header; its ID.
    int Documento(const QString& tc, const QString& id, const QString& importe = QStringLiteral("1234.5"),
                  const QString& moneda = QStringLiteral("   1"), const QString& unidad = QStringLiteral("   1")) {
        // The amount goes in unquoted, so it must be a number with a decimal point. Passing all
        // texts to one arg() call keeps a "%1" inside one of them from being replaced.
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTE, MONEDA, UNEGOCIO, FECHA) "
                               "VALUES (%1, %2, 0, %3, %4, %5, '2026-12-14 00:00:00')")
                    .arg(Texto(tc), Texto(id), importe, Texto(moneda), Texto(unidad)));
        // The highest ID is the new row's as long as IDs grow and nothing else inserts in between.
        return Valor(QStringLiteral("SELECT MAX(ID) FROM V_MV_CPTE")).toInt();
    }
    // The text of type EN ends up in ENCABEZADO of the print rows, and that of type PP in
    // PIEDEPAGINA.
    void Observacion(const QString& tc, const QString& id, const QString& tipo, const QString& texto) {
        // Counts the whole table, not one document: if the first document has one observation, the
        // second document's first gets 2.
        const int secuencia = Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE_OBSERV")).toInt() + 1;
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, OBSERVACION) "
                               "VALUES (%1, %2, 0, %3, %4, %5)")
                    .arg(Texto(tc), Texto(id), QString::number(secuencia), Texto(tipo), Texto(texto)));
    }
    // A null adicional is stored as NULL, while a text such as the rich one in Fixture gives the
    // task a second TA row. The minutes go into HORAS: 90 is printed as 01:30.
    void Tarea(const QString& tc, const QString& id, const QString& tarea, const QString& descripcion,
               const QString& adicional = QString(), int minutos = 90) {
        const int secuencia = Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTETAREAS")).toInt() + 1;
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, DESCRIPCION, "
                               "DESCRIPCIONADICIONAL, HORAS, VALORHORA, VALORHORA_S_IVA, TOTAL) "
                               "VALUES (%1, %2, 0, %3, %4, %5, %6, %7, 1000, 826.45, 1500)")
                    .arg(Texto(tc), Texto(id), QString::number(secuencia), Texto(tarea), Texto(descripcion),
                         adicional.isNull() ? QStringLiteral("NULL") : Texto(adicional), QString::number(minutos)));
    }
    void Diario(const QString& tc, const QString& id, const QString& tarea, const QString& descripcion,
                const QString& notas, int minutos = 90) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_DIARIOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, DESCRIPCION, OBSERVACIONES, "
                               "MINUTOS) VALUES (%1, %2, 0, %3, %4, %5, %6)")
                    .arg(Texto(tc), Texto(id), Texto(tarea), Texto(descripcion),
                         notas.isNull() ? QStringLiteral("NULL") : Texto(notas), QString::number(minutos)));
    }

    bool Prepara(Pedido& p) {
        return GeneraAuxiliarComprobantes(p.tc, p.sucursal, p.numero, p.letra, p.complemento, p.lineas, p.sucursalHasta,
                                          p.numeroHasta, p.letraHasta, p.complementoHasta, p.listaIds, p.listaIdComprobantes,
                                          p.idTarea, p.conservaFilas);
    }
    // Cuts a 13-character id into 4 + 8 + 1: 000100000123X gives 0001, 00000123 and X.
    bool Prepara(const QString& tc, const QString& id) {
        Pedido p;
        p.tc = tc;
        p.sucursal = id.mid(0, 4);
        p.numero = id.mid(4, 8);
        p.letra = id.mid(12, 1);
        return Prepara(p);
    }

    // The range from the pinned order to another number of the same point of sale and letter.
    static Pedido HastaElNumero(const QString& numero) {
        Pedido p;
        p.sucursalHasta = QStringLiteral("0001");
        p.numeroHasta = numero;
        p.letraHasta = QStringLiteral("X");
        p.complementoHasta = QStringLiteral("0");
        return p;
    }

    // The rows of the print user in ID order (distinct ones by their first column): the named
    // columns joined by "|", Null as "~".
    QStringList Filas(const QString& columnas, const QString& condicion = QString()) {
        QStringList r;
        try {
            // Both arguments are raw SQL, and condicion must begin with " AND". A DISTINCT query
            // sorts by its first column, since ID is not in its select list and cannot be used for
            // ordering.
            Recordset rs = db->gCnn().Execute(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM AUX_MV_CPTE WHERE USUARIO = ") +
                                              Texto(kUsuario) + condicion +
                                              (columnas.startsWith(QLatin1String("DISTINCT ")) ? QStringLiteral(" ORDER BY 1")
                                                                                               : QStringLiteral(" ORDER BY ID")));
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList f;
                for (int i = 0; i < rs.Campos().size(); ++i) {
                    const QVariant v = rs.Campo(i);
                    // The mark keeps Null apart from an empty text, which leaves nothing between
                    // the bars.
                    f << (v.isNull() ? QStringLiteral("~") : v.toString());
                }
                r << f.join(QLatin1Char('|'));
            }
        } catch (const ExcepcionBD& e) {
            // A database error fails the test without ending it, and the rows read so far are
            // returned.
            ADD_FAILURE() << e.error.Description.toStdString();
        }
        return r;
    }
    int Cuenta(const QString& condicion = QString()) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = ") + Texto(kUsuario) + condicion).toInt();
    }
};

}  // namespace prueba_impresion
