/*
 * Gathers what a ticket prints around its own data. deSesion copies the current session and print
 * channel into a plain value, so a later change of session does not alter a PapelVenta already
 * built.
 */
#include "taquilla/papel_venta.h"

#include "core/impresion.h"
#include "core/sesion.h"

namespace taquilla {

PapelVenta PapelVenta::deSesion(int impresionDatos, const QString &empresa, const QString &rif,
                                const QString &hipodromo)
{
    const Sesion &s = Sesion::actual();
    const CanalImpresion &canal = CanalImpresion::actual();
    PapelVenta p;
    p.ch = s.Sesion_ch;
    p.nombre = s.Sesion_nombre;
    p.hipodromo = hipodromo;
    p.encabezado = Encabezado_Ticket(impresionDatos, empresa, rif,
                                     {s.Grupo_name_empresa, s.Grupo_rif_empresa,
                                      s.Grupo_direccion_empresa, s.Grupo_tlf_empresa});
    p.mascara = s.Grupo_mascara;
    p.codbarras = canal.Impresion_codbarras;
    p.tamletra = canal.Impresion_tamletra;
    p.duracionboletos = s.Grupo_duracionboletos;
    return p;
}

// The centre's texts are returned in the order deSesion lists them: name, tax number, address and
// telephone.
QStringList Encabezado_Ticket(int impresionDatos, const QString &empresa, const QString &rif,
                              const QStringList &centro)
{
    if (impresionDatos == 1)
        return {empresa, rif};
    if (impresionDatos == 2)
        return centro;
    return {};
}

// Race 201 prints as 1 and 350 as 150; 200 itself is not above the limit and prints as 200.
int carreraImpresa(int carrera)
{
    return carrera > 200 ? carrera - 200 : carrera;
}

} // namespace taquilla
