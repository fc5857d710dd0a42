#include "subasta/hoja_dia.h"

#include "core/bd_local.h"
#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/ui/pantallas.h"
#include "subasta/impresos_marcos.h"
#include "subasta/tablero.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

namespace subasta {

namespace {

// MariaDB's "unknown column": a local report database of an older layout.
constexpr int ColumnaDesconocida = 1054;

} // namespace

odbc::Conexion *bdLocalDeSesion()
{
    Sesion &s = Sesion::actual();
    try {
        return &bd_local::conexion();
    } catch (const odbc::ErrorBD &) {
        s.Conexion_BDLocal.reset();
        return nullptr;
    }
}

odbc::Conexion *bdLocalOAviso(const QString &queNo)
{
    odbc::Conexion *local = bdLocalDeSesion();
    if (!local)
        dialogos::MsgBox(QStringLiteral("No se pudo conectar con la base de datos local de "
                                        "reportes: ")
                             + queNo,
                         dialogos::Botones::Aceptar, QString(), dialogos::Icono::Critico);
    return local;
}

void mostrarHoja(int reporte)
{
    const QString visor = QStringLiteral("RPT_Diario_WIN");
    pantallas::descargar(visor);
    visores::Reporte_numero = qint16(reporte);
    pantallas::mostrar(visor);
}

void mostrarHojaDelTablero(const TableroRemate &tablero, int reporte)
{
    if (tablero.diseno().formatoTotal == FormatoTotal::Dolares)
        visores::Mascara_reporte = 1;
    mostrarHoja(reporte);
}

void avisarHojaNoPreparada(const TableroRemate &tablero, HojaNoPreparada causa)
{
    QString texto;
    switch (causa) {
    case HojaNoPreparada::Servidor:
        texto = QStringLiteral("No se pudieron liquidar las filas de la carrera en el servidor: "
                               "no se liquidó ni se preparó nada.");
        break;
    case HojaNoPreparada::Local:
        texto = QStringLiteral("La base de datos local de reportes no aceptó la hoja de la "
                               "carrera: no se liquidó ni se preparó nada.");
        break;
    case HojaNoPreparada::LocalLiquidada:
        texto = QStringLiteral("La carrera quedó liquidada, pero su hoja no se pudo preparar en "
                               "la base de datos local de reportes.");
        break;
    }
    dialogos::MsgBox(texto, dialogos::Botones::Aceptar, QString(), dialogos::Icono::Critico);
    if (causa == HojaNoPreparada::Servidor && tablero.contexto().reconectar)
        tablero.contexto().reconectar();
}

HojaDiaTablero::HojaDiaTablero(TableroRemate &tablero, QWidget *ventana, VarianteDia variante,
                               const QString &boton)
    : QObject(ventana), m_tablero(tablero), m_variante(variante)
{
    setObjectName(QStringLiteral("HojaDiaTablero"));
    m_fecha = ventana->findChild<QDateEdit *>(QStringLiteral("DTPicker2"));
    m_formato1 = ventana->findChild<QCheckBox *>(QStringLiteral("Check1"));
    if (auto *b = ventana->findChild<QPushButton *>(boton))
        connect(b, &QPushButton::clicked, this, &HojaDiaTablero::Click);
}

void HojaDiaTablero::Click()
{
    m_tablero.releerAjustes();
    using dialogos::Botones;
    using dialogos::Icono;
    const auto critico = [](const QString &texto) {
        dialogos::MsgBox(texto, Botones::Aceptar, QString(), Icono::Critico);
    };
    odbc::Conexion *local = bdLocalOAviso(QStringLiteral("la hoja del día no se preparó."));
    if (!local)
        return;
    // The centre's settings as they are now (read again above), for past days too.
    const ContextoRemate &ctx = m_tablero.contexto();
    PeticionHojaDia p;
    p.grupo = ctx.grupo;
    p.centro = ctx.ch;
    p.fecha = m_fecha ? m_fecha->date() : QDate();
    p.variante = m_variante;
    p.parametros = {ctx.tablazo, ctx.tablaz, m_tablero.estado().Subasta_redondear == 1,
                    premioDiaDelTablero(m_tablero), gananciaDiaDelTablero(m_tablero)};
    p.formato1 = m_formato1 && m_formato1->isChecked();
    m_ultima = prepararHojaDia(ctx.servidor(), *local, p);
    using R = SalidaHojaDia::Resultado;
    switch (m_ultima.resultado) {
    case R::Preparada:
        mostrarHojaDelTablero(m_tablero, m_ultima.reporte);
        break;
    case R::SinRegistros:
        dialogos::MsgBox(QStringLiteral("No se encontro Ningun registro"), Botones::Aceptar,
                         QStringLiteral(" Busqueda "), Icono::Informacion);
        break;
    case R::FalloServidor:
        critico(QStringLiteral("No se pudieron leer las subastas del día en el servidor: la "
                               "hoja del día no se preparó."));
        if (ctx.reconectar)
            ctx.reconectar();
        break;
    case R::FalloLocal:
        critico(m_ultima.nativo == ColumnaDesconocida
                    ? QStringLiteral("La tabla rpt_diariorematefinal de la base de datos local "
                                     "de reportes no tiene todas las columnas de esta hoja "
                                     "(es de una versión anterior): la hoja del día no se "
                                     "preparó y la tabla quedó como estaba.")
                    : QStringLiteral("La base de datos local de reportes no aceptó la hoja del "
                                     "día: no se preparó y la tabla quedó como estaba."));
        break;
    }
}

std::function<void(TableroRemate &, QWidget *)> hojaDiaDelTablero(VarianteDia variante,
                                                                  const QString &boton)
{
    return [variante, boton](TableroRemate &tablero, QWidget *principal) {
        new HojaDiaTablero(tablero, principal, variante, boton);
    };
}

} // namespace subasta
