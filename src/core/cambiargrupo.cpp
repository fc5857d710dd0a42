#include "cambiargrupo.h"

#include "core/centrar.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/controles.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcCambio, "hipico.cambiargrupo")

// A column that must hold a value: NULL fails the switch.
const odbc::Valor &exigir(const odbc::Recordset &rs, const QString &columna)
{
    const odbc::Valor &v = rs[columna];
    if (v.esNulo())
        throw odbc::ErrorBD(QStringLiteral("El campo %1 está vacío").arg(columna));
    return v;
}

} // namespace

void Llenar_ComboHipicos(QComboBox *lista, const QString &columnaBandera)
{
    VarianteLista v;
    v.bandera = columnaBandera;
    Llenar_ComboHipicos(lista, v);
}

void Llenar_ComboHipicos(QComboBox *lista, const VarianteLista &variante)
{
    const Sesion &s = Sesion::actual();
    const bool subgrupos = variante.fuente == VarianteLista::Fuente::Subgrupos;
    odbc::Recordset &rs = subgrupos ? Sesion::actual().rs_subgrupos : Sesion::actual().rs_grupos;
    const QString nombre = subgrupos ? QStringLiteral("nombre") : QStringLiteral("ch");
    const QString anterior = lista->currentText();
    lista->clear();
    const bool socio = s.Sesion_nivel == QLatin1String("Socio");
    const bool todos = variante.todos != VarianteLista::Todos::Nunca
                       && (!socio || variante.todosSocio);
    if (todos && variante.todos == VarianteLista::Todos::Primero)
        lista->addItem(QStringLiteral("TODOS"));
    if (rs.abierto()) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (!variante.bandera.isEmpty()) {
                const odbc::Valor &bandera = rs[variante.bandera];
                if (bandera.esNulo() || bandera.aEntero() != 1)
                    continue;
            }
            if (socio && variante.socioSubgrupo && !subgrupos) {
                const odbc::Valor &subgrupo = rs[QStringLiteral("subgrupo")];
                if (subgrupo.esNulo() || subgrupo.aTexto() != s.Sesion_subgrupo)
                    continue;
            }
            lista->addItem(rs[nombre].aTexto());
        }
        if (rs.recordCount() > 0)
            rs.moveFirst();
    }
    if (todos && variante.todos == VarianteLista::Todos::Ultimo)
        lista->addItem(QStringLiteral("TODOS"));
    // The choice made before the list was filled again stays chosen.
    lista->setCurrentIndex(lista->findText(anterior, Qt::MatchExactly));
}

CambioGrupo CambiarGrupo(const QString &ch)
{
    Sesion &s = Sesion::actual();
    const bool socio = s.Sesion_nivel == QLatin1String("Socio");
    if (!socio && s.Sesion_nivel != QLatin1String("Administrador")
        && s.Sesion_nivel != QLatin1String("Administrador Oculto"))
        return CambioGrupo::SinPermiso;
    odbc::Recordset &rs = s.rs_grupos;
    try {
        rs.moveFirst();
        while (!rs.eof() && rs[QStringLiteral("ch")].aTexto() != ch)
            rs.moveNext();
        if (rs.eof()) {
            if (rs.recordCount() > 0)
                rs.moveFirst();
            return CambioGrupo::NoEncontrado;
        }
        if (socio && exigir(rs, QStringLiteral("subgrupo")).aTexto() != s.Sesion_subgrupo)
            return CambioGrupo::SinPermiso;
        const QString grupo = exigir(rs, QStringLiteral("grupo")).aTexto();
        const QString nombre = exigir(rs, QStringLiteral("ch")).aTexto();
        const Decimal porRemate = exigir(rs, QStringLiteral("por_remate")).aDecimal();
        const Decimal porRematador = exigir(rs, QStringLiteral("por_rematador")).aDecimal();
        const int noAut3t = int(exigir(rs, QStringLiteral("no_aut_3t")).aEntero());
        const int ticketCobro = int(exigir(rs, QStringLiteral("ticket_cobro")).aEntero());
        const int cupoviptf = int(exigir(rs, QStringLiteral("cupoviptf")).aEntero());
        const QString nameEmpresa = exigir(rs, QStringLiteral("name_empresa")).aTexto();
        const QString rifEmpresa = exigir(rs, QStringLiteral("rif_empresa")).aTexto();
        const QString direccionEmpresa = exigir(rs, QStringLiteral("direccion_empresa")).aTexto();
        const QString tlfEmpresa = exigir(rs, QStringLiteral("tlf_empresa")).aTexto();
        const int anularBoletoWin = int(exigir(rs, QStringLiteral("anular_boleto_win")).aEntero());
        const Decimal cab4vr2 = exigir(rs, QStringLiteral("4cabvr2")).aDecimal();
        const int clientes = int(exigir(rs, QStringLiteral("clientes")).aEntero());
        const int mascara = int(exigir(rs, QStringLiteral("mascara")).aEntero());

        s.Sesion_grupo = grupo;
        s.Sesion_ch = nombre;
        s.Remate_por_remate = porRemate;
        s.Remate_por_rematador = porRematador;
        s.Remate_no_aut_3t = noAut3t;
        s.Grupo_ticket_cobro = ticketCobro;
        s.Grupo_cupoviptf = cupoviptf;
        s.Grupo_name_empresa = nameEmpresa;
        s.Grupo_rif_empresa = rifEmpresa;
        s.Grupo_direccion_empresa = direccionEmpresa;
        s.Grupo_tlf_empresa = tlfEmpresa;
        s.Grupo_anular_boleto_win = anularBoletoWin;
        s.Grupo_4cabvr2 = cab4vr2;
        s.Grupo_clientes = clientes;
        s.Grupo_mascara = mascara;
        menu_principal::centroCambiado();
        return CambioGrupo::Cambiado;
    } catch (const odbc::ErrorBD &e) {
        qCWarning(lcCambio) << "Cambio de centro fallido:" << e.mensaje();
        return CambioGrupo::Fallo;
    }
}

Form_CambiarGrupo::Form_CambiarGrupo(QWidget *parent)
    : Formulario(parent)
{
    setWindowTitle(QStringLiteral("CAMBIAR HÍPICO"));
    auto *rejilla = new QGridLayout(this);

    auto *marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Shape1"));
    marco->setFrameShape(QFrame::Box);
    auto *dentro = new QGridLayout(marco);

    auto *etiqueta = new QLabel(QStringLiteral("Hípico"), marco);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    Combo_grupo = new QComboBox(marco);
    Combo_grupo->setObjectName(QStringLiteral("Combo_grupo"));
    Combo_grupo->setMinimumWidth(twips(3600));
    alEnfocar(
        Combo_grupo,
        [this] {
            Llenar_ComboHipicos(Combo_grupo, QStringLiteral("ganadores"));
            Combo_grupo->setStyleSheet(
                QStringLiteral("QComboBox { background-color: #ffff80; }"));
        },
        [this] {
            Combo_grupo->setStyleSheet(QStringLiteral("QComboBox { background-color: white; }"));
        });
    dentro->addWidget(etiqueta, 0, 0);
    dentro->addWidget(Combo_grupo, 0, 1);
    rejilla->addWidget(marco, 0, 0, 1, 2);

    Command5 = new CommandButton(QStringLiteral("Command5"), QStringLiteral("Cambiar"), this);
    Command4 = new CommandButton(QStringLiteral("Command4"), QStringLiteral("Cerrar"), this);
    rejilla->addWidget(Command5, 1, 0);
    rejilla->addWidget(Command4, 1, 1);

    connect(Command5, &QPushButton::clicked, this, &Form_CambiarGrupo::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, [this] { Unload(); });
    setBotonEscape(Command4);
}

void Form_CambiarGrupo::Form_Load()
{
    Centrar_Form(this);
}

void Form_CambiarGrupo::Command5_Click()
{
    const QString elegido = Combo_grupo->currentText();
    switch (CambiarGrupo(elegido)) {
    case CambioGrupo::Cambiado:
        dialogos::MsgBox(QStringLiteral("GRUPO CAMBIADO CON EXITO"), dialogos::Botones::Aceptar,
                         QStringLiteral("ACCIONES"), dialogos::Icono::Informacion);
        break;
    case CambioGrupo::NoEncontrado:
        // An empty box or a text that names no centre ("TODOS" among them) changes nothing.
        dialogos::MsgBox((elegido.trimmed().isEmpty()
                              ? QStringLiteral("SELECCIONE EL HÍPICO AL QUE DESEA CAMBIAR")
                              : QStringLiteral("«%1» NO ES UN HÍPICO: ELIJA UNO DE LA LISTA")
                                    .arg(elegido))
                             + QStringLiteral(". LA SESIÓN SIGUE EN ")
                             + Sesion::actual().Sesion_ch,
                         dialogos::Botones::Aceptar, QStringLiteral("ACCIONES"),
                         dialogos::Icono::Exclamacion);
        break;
    case CambioGrupo::SinPermiso:
        dialogos::MsgBox(QStringLiteral("NO TIENE PERMISO PARA CAMBIAR A ESE HÍPICO"),
                         dialogos::Botones::Aceptar, QStringLiteral("ACCIONES"),
                         dialogos::Icono::Critico);
        break;
    case CambioGrupo::Fallo:
        dialogos::MsgBox(QStringLiteral("NO SE PUDO CAMBIAR EL HÍPICO, LA SESIÓN SIGUE EN ")
                             + Sesion::actual().Sesion_ch,
                         dialogos::Botones::Aceptar, QStringLiteral("ACCIONES"),
                         dialogos::Icono::Critico);
        break;
    }
}
