#pragma once

#include "admin_prueba.h"

#include "soporte/constructores.h"

#include "plataforma/ajustes.h"
#include "plataforma/regional.h"

#include <memory>

// The race administration of an administrator over a day of tickets: operating date
// 2026-12-05, current race 3 (8 horses), a unit worth 5, centres CH1 "Centro Uno", CH2
// "Centro Dos" and CH3 "Centro Tres"; windows taq1 (CH1), taq3 (CH1, level Total) and taq2
// (CH2); the local report tables in the test's database.
class AdminTickets : public PantallaAdmin
{
protected:
    static inline const QDate Hoy = QDate(2026, 12, 5);

    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        cargar(QStringLiteral("bd_reportes.sql"));
        regional::recargar();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = Hoy, .carrera = 3, .valor_ganador = 5});
        b->centro({.grupo = QStringLiteral("CH1"), .ch = QStringLiteral("Centro Uno")});
        b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos")});
        b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Tres")});
        b->usuario({.usuario = QStringLiteral("taq1"), .grupo = QStringLiteral("CH1")});
        b->usuario({.usuario = QStringLiteral("admin1"), .grupo = QStringLiteral("CH1"),
                    .nivel = QStringLiteral("Administrador")});
        b->usuario({.usuario = QStringLiteral("taq3"), .grupo = QStringLiteral("CH1"),
                    .nivel = QStringLiteral("Total")});
        b->usuario({.usuario = QStringLiteral("taq2"), .grupo = QStringLiteral("CH2")});
        b->hipodromo({.hipodromo = QStringLiteral("Las Palmeras"), .id_hipodromo = 1});
        b->carrera({.carrera = 3, .caballos = 8});
        b->carrera({.carrera = 5, .caballos = 6});
        iniciarSesion(Hoy);
        Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos);
        Sesion::actual().Conectar_BDLocal();
    }

    qint64 entero(const QString &sql, const odbc::Parametros &p = {})
    {
        return cn->escalar(sql, p).aEntero();
    }
    // A ticket's status and amount as "estatus|cobrado".
    QString estado(qint64 numero)
    {
        return texto(QStringLiteral("SELECT CONCAT_WS('|', estatus, cobrado + 0e0) FROM "
                                    "ma_principal WHERE numero = ?"),
                     {numero});
    }

    std::unique_ptr<Constructores> b;
};
