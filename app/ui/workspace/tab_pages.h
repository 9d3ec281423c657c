#pragma once

#include "state/tallyloom_app_state.h"
#include "state/workspace_tab.h"

#include <QString>

class QWidget;

namespace tallyloom {

class QtPlatform;

// The content of one workspace tab.
// The tab's name on screen: the raw value, but "Reports" and "Invoices" for those tabs.
QString tabTitle(WorkspaceTab tab);

QWidget* makeTabPage(WorkspaceTab tab, TallyloomAppState& state, QtPlatform& platform, QWidget* parent);

} // namespace tallyloom
