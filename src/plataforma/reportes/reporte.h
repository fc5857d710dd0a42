#pragma once

#include "plataforma/odbc/conexion.h"
#include "plataforma/reportes/definicion.h"
#include "plataforma/reportes/documento.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace reportes {

// An opened report: its definition and the current values of its parameters. It reads its
// rows from the local report database and lays them out on pages.
class Reporte
{
public:
    explicit Reporte(Definicion definicion);
    // Opens a definition file; throws ErrorReporte.
    static Reporte abrir(const QString &ruta);

    const Definicion &definicion() const { return m_definicion; }

    // The parameter fields the report declares, and their current values (at first the
    // definition's defaults).
    QStringList parametros() const;
    odbc::Valor parametro(const QString &nombre) const;
    // Sets a declared parameter (names compared exactly); false when there is none.
    bool fijarParametro(const QString &nombre, const odbc::Valor &valor);

    // The money format of "monto" columns: the centre's mask option (1: "$#,##0.00").
    void setMascara(int mascara) { m_mascara = mascara; }
    int mascara() const { return m_mascara; }
    // The mask option of each centre by name, for the rows of a definition with "centro"; a
    // centre not in it takes the report's.
    void setMascarasCentros(QHash<QString, int> mascaras) { m_mascaras = std::move(mascaras); }
    int mascaraDe(const QString &centro) const { return m_mascaras.value(centro, m_mascara); }

    // The statement that reads the report's rows: its table, filter and order (groups
    // first, then the definition's order, then the table's key, so rows keep the order
    // they were staged in).
    QString sentencia(odbc::Conexion &cn, odbc::Parametros &parametros) const;
    // Reads the rows and lays them out; throws odbc::ErrorBD and ErrorReporte.
    Documento generar(odbc::Conexion &cn) const;
    // Lays out rows already read; throws ErrorReporte when the definition names a field
    // the rows do not have.
    Documento componer(const odbc::Resultado &filas) const;

private:
    Definicion m_definicion;
    QList<QPair<QString, odbc::Valor>> m_parametros;
    int m_mascara = 0;
    QHash<QString, int> m_mascaras;
};

} // namespace reportes
