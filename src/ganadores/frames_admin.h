#pragma once

#include "ganadores/frames_condicionados.h"

#include <QObject>
#include <QList>

#include "taquilla/monitor_admin.h"

class ComboBox;
class CommandButton;
class GrillaDatos;
class QFrame;
class QLabel;
class QListWidget;
class TextBox;

namespace taquilla {
class RefrescoPanel;
}

namespace ganadores {

class Form_Admin_Win;
using RefrescoPanel = taquilla::RefrescoPanel;

// The race administration's designs of the shared tab "CONDICIONADOS" and lay-off frames:
// every centre by name (the tab's date is the current-race panel's), the lay-off's current
// race, and the user's centre's totals whichever centre the list shows.
DisenoCondicionados disenoCondicionadosAdmin(Form_Admin_Win *w);
DisenoDescargas disenoDescargasAdmin();

// The sales monitor of the side panel is the race administrations' monitor with the Winners
// bet kind.
using Monitor_Admin = taquilla::Monitor_Admin;

} // namespace ganadores
