#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/recordset.h"

#include <QString>
#include <QStringList>

// The program's session: the three database connections, the shared result sets every
// screen reads, and (filled by the login and the main window) the session's variables.
// There is one session; screens reach it with Sesion::actual().
class Sesion
{
public:
    using Recordset = odbc::Recordset;
    using Modo = odbc::Recordset::Modo;

    static Sesion &actual();
    // Forgets everything (tests; a new login).
    static void reiniciar();

    // Connection strings from the installation's settings. The central server's settings may
    // name several addresses (the nodes of a cluster): cadenasServidor has one string per
    // address, in the settings' order, cadenaServidor the first.
    static QString cadenaServidor();
    static QStringList cadenasServidor();
    // The "host:port" of each address of a `host` setting ("host[:port]" separated by
    // commas; `puerto` where the port is left out).
    static QStringList direcciones(const QString &hosts, const QString &puerto);
    static QString cadenaBDLocal();
    static QString cadenaServidorGestion();

    // Replaces the central connection by a new one. The argument (a centre's own server
    // address, or nothing) is not used: every call reaches the central server of the
    // settings. When the server cannot be reached it says so and returns; the connection
    // then stays closed and the caller's next statement fails.
    void Conectar_Servidor(const QString &servidor = {});
    // The central connection for a statement; ErrorBD (not connected) when there is none.
    odbc::Conexion &servidor() const;
    // These fail into the caller (ErrorBD).
    void Conectar_BDLocal();
    void Conectar_ServidorGestion();

    // Table openers: each re-reads its whole table into its shared result set.
    void Abrir_Grupos();
    void Abrir_Grupos_Lectura();
    void Abrir_Subgrupos();
    void Abrir_Configuracion();
    void Abrir_Configuracion_Lectura();
    void Abrir_Usuarios();
    void Abrir_Dividendos();
    void Abrir_Hipodromos();
    void Abrir_TipoClientes();
    void Abrir_Clientes();
    void Abrir_Carreras();
    void Abrir_Caballos();
    void Abrir_MaPrincipal();
    void Abrir_TablaFija();
    void Abrir_Macuares();
    void Abrir_CaballosGanadores();
    void Abrir_CombinacionesGeneral();
    void Abrir_CentrosHipicos();
    void Abrir_RptDiario();
    void Abrir_RptDiarioRemate();
    void Abrir_RptDiarioRemateFinal();
    void Abrir_RptDividendos();
    void Abrir_RptGeneral();
    void Abrir_RptDiarioMC();
    void Abrir_RptMacuare();
    void Abrir_RptResultadosTaqs();
    void Abrir_RptResultadosCarreras();
    void Abrir_RptJugadoresRemate();
    void Abrir_RptCaballosTF();
    void Abrir_RptBitacora();
    void Abrir_RptJugadas();

    // Ad-hoc openers on the central connection; every value is a bound parameter.
    void Abrir_Consulta(const QString &sql, const odbc::Parametros &parametros = {});
    void Abrir_Consulta_Aux(const QString &sql, const odbc::Parametros &parametros = {});
    void Abrir_Consulta_Edicion(const QString &sql, const odbc::Parametros &parametros = {});
    void Abrir_Consulta_C(const QString &sql, const odbc::Parametros &parametros = {});

    // Releases the user's one-PC session lock (the login's `usuarios`.`mac` emptied), when the
    // central connection is open. Throws ErrorBD when the statement fails.
    void Liberar_Equipo();
    // Every way out of a logged-in program: releases the lock as above (without a connection
    // it stays for the rest of the day) and ends the program.
    void Terminar_Sesion();

    // Session variables, set by the login and replaced by a centre switch.
    QString Sesion_usuario;         // login name, written into ticket rows as the seller
    qint64 Sesion_id_usuario = 0;   // usuarios.id_usuario
    QString Sesion_nombre;
    QString Sesion_nivel;
    QString Sesion_grupo;           // centre code, the filter of nearly every query
    QString Sesion_ch;              // centre name
    QString Sesion_subgrupo;        // only for the administrator levels and "Socio"
    QString Sesion_subgrupo_nombre;
    Decimal Remate_por_remate;      // the centre's auction commission, set by a centre switch
    Decimal Remate_por_rematador;

    // Settings copied from the configuration row when the main window starts.
    int Config_centrarform = 0;
    int Config_modoventa = 0;
    QString Config_web;

    // Options of the session's centre, copied from its row of grupos at main window start.
    int Remate_no_aut_3t = 0;
    int Grupo_ticket_cobro = 0;
    int Grupo_cupoviptf = 0;
    QString Grupo_name_empresa;
    QString Grupo_rif_empresa;
    QString Grupo_direccion_empresa;
    QString Grupo_tlf_empresa;
    int Grupo_anular_boleto_win = 0;
    Decimal Grupo_4cabvr2;
    int Grupo_clientes = 0;
    int Grupo_duracionboletos = 0;
    int Grupo_verboletostaq = 0;
    int Grupo_apuesta_maxwin = 0;
    int Grupo_ccasarem = 0;
    int Grupo_mascara = 0;
    Decimal Grupo_min_bs;
    Decimal Grupo_min_dol;
    Decimal Remate_tablazo;         // the centre's tablazo, with its other auction parameters

    // Report values left by the general reports (0 and empty after login). While Grupo_hdp is
    // 1 the reports that read them lower their amounts by Grupo_por_hdp per cent; the three
    // server texts of the sibling bet kinds are only tested for emptiness.
    qint16 Grupo_hdp = 0;
    Decimal Grupo_por_hdp;
    QString Grupo_hdp_grupo; // the centre they were taken from: only its figures are lowered
    QString Grupo_conx_tf;
    QString Grupo_conx_td;
    QString Grupo_conx_pt;

    // Connections.
    odbc::ConexionPtr Conexion_Servidor;
    odbc::ConexionPtr Conexion_BDLocal;
    odbc::ConexionPtr Conexion_ServidorGestion;

    // Shared result sets, named after their tables.
    Recordset rs_grupos;
    Recordset rs_subgrupos;
    Recordset rs_configuracion;
    Recordset rs_configuracion_lectura;
    Recordset rs_usuarios;
    Recordset rs_dividendos;
    Recordset rs_hipodromos;
    Recordset rs_tipo_clientes;
    Recordset rs_clientes;
    Recordset rs_carreras;
    Recordset rs_caballos;
    Recordset rs_ma_principal;
    Recordset rs_tablafija;
    Recordset rs_macuares;
    Recordset rs_caballos_ganadores;
    Recordset rs_combinaciones_general;
    Recordset rs_centroshipicos;
    Recordset rs_rpt_diario;
    Recordset rs_rpt_diarioremate;
    Recordset rs_rpt_diariorematefinal;
    Recordset rs_rpt_dividendos;
    Recordset rs_rpt_general;
    Recordset rs_rpt_diario_mc;
    Recordset rs_rpt_macuare;
    Recordset rs_rpt_resultadostaqs;
    Recordset rs_rpt_resultadoscarreras;
    Recordset rs_rpt_jugadores_remate;
    Recordset rs_rpt_caballos_tf;
    Recordset rs_rpt_bitacora;
    Recordset rs_rpt_jugadas;
    Recordset rs_consulta;
    Recordset rs_consulta_aux;
    Recordset rs_consulta_c;

private:
    Sesion() = default;
    static void abrir(Recordset &rs, const odbc::ConexionPtr &cn, const QString &sql,
                      Modo modo, const odbc::Parametros &parametros = {});
};
