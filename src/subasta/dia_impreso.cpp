#include "subasta/dia_impreso.h"

#include "plataforma/odbc/conexion.h"
#include "plataforma/regional.h"

namespace subasta {

namespace {

using C = CampoDia;

const QString Guiones31(31, u'-');

RenglonDia texto(const QString &t)
{
    return {t, C::Ninguno};
}

// The race block's lines as most boards print them, label by label.
const RenglonDia Venta{QStringLiteral("Venta: "), C::Venta};
const RenglonDia Porcentaje{QStringLiteral("Porcentaje: "), C::Porcentaje};
const RenglonDia CasaJugado{QStringLiteral("Casa Jugado: "), C::CasaJugado};
const RenglonDia CasaGanado{QStringLiteral("Casa Ganado: "), C::CasaGanado};
const RenglonDia Premios{QStringLiteral("Premios: "), C::Premios};
const RenglonDia Tablazo{QStringLiteral("Tablazo: "), C::Tablazo};
const RenglonDia Pote{QStringLiteral("Pote: "), C::Pote};
const RenglonDia Ganador{QStringLiteral("Cab Ganador: "), C::Ganador};
const RenglonDia Jugada{QStringLiteral("Porcentaje de la Jugada: "), C::PorcentajeJugada};
const RenglonDia MontoCasa{QStringLiteral("Monto para la Casa: "), C::CasaGanado};
const RenglonDia Ganancia{QStringLiteral("Ganancia: "), C::Ganancia};
const RenglonDia Carrera{QStringLiteral("Carrera"), C::Carrera};

const RenglonDia VentaFinal{QStringLiteral("Venta Final: "), C::VentaFinal};
const RenglonDia JugadoFinal{QStringLiteral("Casa Jugado Final: "), C::CasaJugadoFinal};
const RenglonDia GanadoFinal{QStringLiteral("Casa Ganado Final: "), C::CasaGanadoFinal};
const RenglonDia GananciaFinal{QStringLiteral("Ganancia Final: "), C::GananciaFinal};
const RenglonDia TablazoFinal{QStringLiteral("Tablazo Final: "), C::TablazoFinal};
const RenglonDia PorRematador{QStringLiteral("Por Rematador: "), C::PorRematador};

const RenglonDia Vacio{};

RenglonesDia encabezado(const QString &titulo)
{
    return {texto(titulo), {QStringLiteral("CENTRO HIPICO "), C::Centro},
            {QStringLiteral("FECHA: "), C::Fecha}, {QStringLiteral("HORA: "), C::Hora}};
}

RenglonesDia encabezadoCrudo()
{
    return encabezado(QString(12, u' ') + QStringLiteral("RPT REMATE FINAL"));
}

// The race's figures of the raw block, from "Venta: " to "Ganancia: ", with or without the
// percentage of the play.
RenglonesDia cifrasCrudas(bool conJugada)
{
    RenglonesDia r{Venta, Porcentaje, CasaJugado, CasaGanado, Premios, Tablazo, Pote, Ganador};
    if (conJugada)
        r.push_back(Jugada);
    r.insert(r.end(), {MontoCasa, Ganancia});
    return r;
}

RenglonesDia unir(std::initializer_list<RenglonesDia> partes)
{
    RenglonesDia r;
    for (const RenglonesDia &p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

const RenglonesDia TotalesCrudos{VentaFinal,    JugadoFinal,  GanadoFinal, GananciaFinal,
                                 TablazoFinal,  PorRematador, Vacio,       Vacio,
                                 Vacio};

// The two-table family's raw form: a blank line and the block for each race, the totals and
// three blank lines. `separado`: the blank line between two blocks only.
FormaDia crudoDosTablas(bool separado, bool conJugada)
{
    FormaDia f;
    f.encabezado = encabezadoCrudo();
    f.bloque = unir({{Carrera}, cifrasCrudas(conJugada), {texto(Guiones31)}});
    if (separado)
        f.separador = {Vacio};
    else
        f.bloque.insert(f.bloque.begin(), Vacio);
    f.totales = TotalesCrudos;
    return f;
}

// The graphical page that repeats the winner under each block and after the totals.
FormaDia paginaConGanador(const QString &titulo)
{
    FormaDia f;
    f.encabezado = encabezado(titulo);
    f.bloque = unir({{texto(Guiones31), Carrera, texto(Guiones31)},
                     cifrasCrudas(true),
                     {texto(Guiones31), Ganador, texto(Guiones31)}});
    f.totales = {texto(Guiones31), VentaFinal,   JugadoFinal,  GanadoFinal,
                 GananciaFinal,    TablazoFinal, PorRematador,
                 {QStringLiteral("Cab Ganador: "), C::GanadorUltima}};
    return f;
}

// The two-table board's big table on the graphical page.
FormaDia paginaDosTablasTG()
{
    FormaDia f;
    f.encabezado = encabezado(QStringLiteral("        RPT REMATE FINAL "));
    f.bloque = {texto(QStringLiteral(".")), texto(Guiones31), Carrera, texto(Guiones31),
                Venta, Porcentaje, CasaJugado, CasaGanado, Premios, Tablazo, Pote, Jugada,
                MontoCasa, Ganador, Ganancia};
    f.totales = {texto(Guiones31), VentaFinal,    JugadoFinal,      GanadoFinal,
                 TablazoFinal,     PorRematador,  texto(Guiones31), GananciaFinal,
                 texto(Guiones31)};
    return f;
}

// The three-tanda board's day reports.
ImpresoDia tresTandas(bool chica, BloquesDia bloques)
{
    ImpresoDia o;
    o.tabla.chica = chica;
    o.tabla.tandas = chica ? std::vector<int>{3, 4} : std::vector<int>{0, 1, 2};
    o.tabla.conParteCasa = false;
    o.bloques = bloques;
    o.puertoConApagado = true;
    o.crudo = crudoDosTablas(true, false);
    o.grafico.encabezado =
        encabezado(chica ? QStringLiteral("     REPORTE FINAL TP")
                         : QStringLiteral("     REPORTE FINAL TG"));
    o.grafico.bloque = unir({{{QStringLiteral("Carrera: "), C::Carrera}},
                             cifrasCrudas(false),
                             {texto(Guiones31)}});
    o.grafico.totales = {VentaFinal, JugadoFinal, GanadoFinal, GananciaFinal, TablazoFinal,
                         PorRematador};
    return o;
}

// The five-tanda board's day reports: the lines are followed by an empty one on the page.
ImpresoDia cincoTandas(BloquesDia bloques)
{
    ImpresoDia o;
    o.tabla.tandas = {0, 1, 2, 3, 4};
    o.tabla.conParteCasa = false;
    o.bloques = bloques;
    o.corte = false;
    o.puertoConApagado = true;
    const QString asteriscos(40, u'*');
    o.crudo.encabezado = {texto(asteriscos), {QStringLiteral("CENTRO HIPICO "), C::Centro},
                          {QStringLiteral("FECHA: "), C::Fecha},
                          {QStringLiteral("HORA: "), C::Hora}, texto(asteriscos), Vacio};
    o.crudo.bloque = {Vacio,   Carrera, Venta, Porcentaje, CasaJugado, CasaGanado,
                      Premios, Tablazo, Pote,  Ganancia,   Ganador};
    o.crudo.totales = {VentaFinal,   JugadoFinal,  GanadoFinal,
                       GananciaFinal, TablazoFinal, PorRematador,
                       {QStringLiteral("Porcentaje de la Jugada: "), C::PorcentajeFinal}};
    const QString guiones61(61, u'-');
    o.grafico.encabezado = {texto(guiones61),
                            texto(QStringLiteral("  RPT REMATE FINAL")),
                            texto(guiones61),
                            {QStringLiteral("CENTRO HIPICO "), C::Centro},
                            Vacio,
                            {QStringLiteral("FECHA "), C::Fecha},
                            Vacio,
                            {QStringLiteral("HORA "), C::Hora},
                            Vacio};
    o.grafico.bloque = {texto(Guiones31), Vacio, {QStringLiteral("Carrera "), C::Carrera}, Vacio};
    for (const RenglonDia &r : {Venta, Porcentaje, CasaJugado, CasaGanado,
                                RenglonDia{QStringLiteral("Premios:"), C::Premios}, Tablazo, Pote,
                                Ganancia, Ganador})
        o.grafico.bloque.insert(o.grafico.bloque.end(), {r, Vacio});
    o.grafico.totales = {Vacio,        texto(Guiones31), Vacio,         VentaFinal,
                         Vacio,        JugadoFinal,      Vacio,         GanadoFinal,
                         Vacio,        {QStringLiteral("Porcentaje: "), C::PorcentajeFinal},
                         Vacio,        TablazoFinal,     Vacio,         PorRematador,
                         Vacio,        GananciaFinal,    texto(QStringLiteral(".")),
                         texto(QStringLiteral("."))};
    return o;
}

// Both tables of the two-table boards (two-table, 800x600, international).
ImpresoDia dosTablas(int tabla)
{
    ImpresoDia o;
    o.tabla = opcionesTablaDia(tabla, Decimal()).tablas.front();
    o.crudo = crudoDosTablas(false, true);
    o.grafico = paginaConGanador(tabla == 0 ? QStringLiteral("        RPT REMATE FINAL ")
                                            : QStringLiteral("        RPT REMATE FINAL TP "));
    return o;
}

} // namespace

ImpresoDia impresoDia(ReporteDia reporte)
{
    using R = ReporteDia;
    switch (reporte) {
    case R::DosTablasTG: {
        ImpresoDia o = dosTablas(0);
        o.grafico = paginaDosTablasTG();
        return o;
    }
    case R::DosTablasTP:
        return dosTablas(1);
    case R::Tablero800TG:
        return dosTablas(0);
    case R::Tablero800TP:
        return dosTablas(1);
    case R::TresTandasTP:
        return tresTandas(true, BloquesDia::ConVenta);
    case R::TresTandasResumidoTG:
        return tresTandas(false, BloquesDia::Ninguno);
    case R::TresTandasResumidoTP:
        return tresTandas(true, BloquesDia::Ninguno);
    case R::TresTandasTG: {
        ImpresoDia o = tresTandas(false, BloquesDia::ConVenta);
        o.paginaPorBloque = true;
        return o;
    }
    case R::CincoTandas:
        return cincoTandas(BloquesDia::ConVenta);
    case R::CincoTandasResumido:
        return cincoTandas(BloquesDia::Ninguno);
    case R::InternacionalTG:
    case R::InternacionalTP: {
        ImpresoDia o = dosTablas(reporte == R::InternacionalTG ? 0 : 1);
        o.bloques = BloquesDia::Todas;
        o.crudo = crudoDosTablas(true, true);
        return o;
    }
    }
    return dosTablas(0);
}

DiaImpreso calcularDiaImpreso(const DiaRemate &dia, const Decimal &tablazo,
                              const Decimal &porRematador)
{
    DiaImpreso d;
    d.ultima = dia.ultima;
    auto c = dia.carreras.begin();
    for (int n = 1; n <= dia.ultima; ++n) {
        while (c != dia.carreras.end() && c->carrera < n)
            ++c;
        CarreraDiaImpresa r;
        r.carrera = n;
        if (c != dia.carreras.end() && c->carrera == n) {
            const CifrasTablaDia &t = c->tablas.front();
            r.venta = t.venta;
            r.porcentaje = t.comision;
            r.casaJugado = t.casa;
            r.casaGanado = t.montoCasa;
            r.premios = t.premios;
            r.ganancia = t.ganancia;
            r.pote = t.pote;
            r.porcentajeJugada = c->porcentaje;
            r.ganador = c->ganador;
        }
        d.ventaFinal += r.venta;
        d.casaJugadoFinal += r.casaJugado;
        d.casaGanadoFinal += r.casaGanado;
        d.gananciaFinal += r.ganancia;
        d.carreras.push_back(r);
    }
    if (!d.carreras.empty()) {
        d.ganadorUltima = d.carreras.back().ganador;
        d.porcentajeFinal = d.carreras.back().porcentajeJugada;
    }
    // The tablazo once for every race number from 1 to the last, with rows or without.
    d.tablazoFinal = tablazo * Decimal(d.ultima);
    d.porRematador = d.gananciaFinal * porRematador / Decimal(100);
    return d;
}

namespace {

QString plano(const Decimal &v)
{
    return regional::texto(v);
}

QString valor(CampoDia campo, const EncabezadoImpreso &e, const DiaImpreso &d,
              const CarreraDiaImpresa *r)
{
    switch (campo) {
    case C::Ninguno: return {};
    case C::Centro: return e.centro;
    case C::Fecha: return e.fecha.toString(Qt::ISODate);
    case C::Hora: return regional::hora(e.hora);
    case C::Carrera: return QString::number(r ? r->carrera : 0);
    case C::Venta: return plano(r ? r->venta : Decimal());
    case C::Porcentaje: return plano(r ? r->porcentaje : Decimal());
    case C::CasaJugado: return plano(r ? r->casaJugado : Decimal());
    case C::CasaGanado: return plano(r ? r->casaGanado : Decimal());
    case C::Premios: return plano(r ? r->premios : Decimal());
    case C::Tablazo: return plano(e.tablazo);
    case C::Pote: return plano(r ? r->pote : Decimal());
    case C::Ganador: return QString::number(r ? r->ganador : 0);
    case C::PorcentajeJugada: return plano(r ? r->porcentajeJugada : Decimal());
    case C::Ganancia: return plano(r ? r->ganancia : Decimal());
    case C::VentaFinal: return plano(d.ventaFinal);
    case C::CasaJugadoFinal: return plano(d.casaJugadoFinal);
    case C::CasaGanadoFinal: return plano(d.casaGanadoFinal);
    case C::GananciaFinal: return plano(d.gananciaFinal);
    case C::TablazoFinal: return plano(d.tablazoFinal);
    case C::PorRematador: return plano(d.porRematador);
    case C::PorcentajeFinal: return plano(d.porcentajeFinal);
    case C::GanadorUltima: return QString::number(d.ganadorUltima);
    }
    return {};
}

// The race numbers that get a block.
std::vector<const CarreraDiaImpresa *> conBloque(BloquesDia bloques, const DiaImpreso &d)
{
    std::vector<const CarreraDiaImpresa *> r;
    for (const CarreraDiaImpresa &c : d.carreras) {
        if (bloques == BloquesDia::Todas
            || (bloques == BloquesDia::ConVenta && c.venta > Decimal()))
            r.push_back(&c);
    }
    return r;
}

// Walks the printout line by line; `finBloque` after every race block.
template<typename Linea, typename FinBloque>
void recorrer(const FormaDia &f, BloquesDia bloques, const EncabezadoImpreso &e,
              const DiaImpreso &d, Linea linea, FinBloque finBloque)
{
    const auto escribir = [&](const RenglonesDia &renglones, const CarreraDiaImpresa *r) {
        for (const RenglonDia &x : renglones)
            linea(x.etiqueta + valor(x.campo, e, d, r));
    };
    escribir(f.encabezado, nullptr);
    bool primero = true;
    for (const CarreraDiaImpresa *r : conBloque(bloques, d)) {
        if (!primero)
            escribir(f.separador, r);
        primero = false;
        escribir(f.bloque, r);
        finBloque();
    }
    escribir(f.totales, nullptr);
}

} // namespace

ImpresoCrudo diaCrudo(const ImpresoDia &o, const EncabezadoImpreso &e, const DiaImpreso &d)
{
    ImpresoCrudo p;
    recorrer(
        o.crudo, o.bloques, e, d,
        [&](const QString &l) {
            if (l.isEmpty())
                p.blanco();
            else
                p.linea(l);
        },
        [] {});
    p.avance();
    if (o.corte)
        p.corte();
    return p;
}

std::vector<ImpresoGrafico> diaGrafico(const ImpresoDia &o, const EncabezadoImpreso &e,
                                       const DiaImpreso &d)
{
    std::vector<ImpresoGrafico> paginas(1);
    recorrer(
        o.grafico, o.bloques, e, d, [&](const QString &l) { paginas.back().linea(l); },
        [&] {
            if (o.paginaPorBloque)
                paginas.emplace_back();
        });
    return paginas;
}

SalidaDia imprimirDia(odbc::Conexion &cn, const QString &grupo, const EncabezadoImpreso &e,
                      const ImpresoDia &o, const Decimal &porRematador,
                      const PremioCarreraDia &premio, const GananciaCarreraDia &ganancia)
{
    using R = SalidaDia::Resultado;
    SalidaDia s;
    OpcionesDia opciones;
    opciones.tablas = {o.tabla};
    TablaDia &tabla = opciones.tablas.front();
    // The centre's tablazo is the big table's; the small one has none.
    tabla.deduccion = o.tabla.chica ? Decimal() : e.tablazo;
    const int indice = o.tabla.chica ? 1 : 0;
    tabla.premio = cifraDeLaTabla(premio, indice);
    tabla.ganancia = cifraDeLaTabla(ganancia, indice);
    try {
        s.dia = calcularDiaImpreso(leerDia(cn, grupo, e.fecha, opciones), e.tablazo,
                                   porRematador);
    } catch (const odbc::ErrorBD &) {
        return s;
    }
    if (s.dia.ultima == 0) {
        s.resultado = R::SinFilas;
        return s;
    }
    CanalImpresion &canal = CanalImpresion::actual();
    if (o.puertoConApagado)
        canal.resolverPuerto();
    if (!canal.activa()) {
        s.resultado = R::Apagado;
        return s;
    }
    bool impreso = true;
    if (canal.grafico()) {
        for (const ImpresoGrafico &pagina : diaGrafico(o, e, s.dia))
            impreso = impreso && canal.imprimir(pagina) == CanalImpresion::Resultado::Impreso;
    } else {
        impreso = canal.imprimir(diaCrudo(o, e, s.dia)) == CanalImpresion::Resultado::Impreso;
    }
    s.resultado = impreso ? R::Impreso : R::NoImpreso;
    return s;
}

} // namespace subasta
