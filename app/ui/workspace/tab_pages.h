#pragma once

#include "state/tallyloom_app_state.h"
#include "state/workspace_tab.h"

class QWidget;

namespace tallyloom {

class QtPlatform;

// The content of one workspace tab.
QWidget* makeTabPage(WorkspaceTab tab, TallyloomAppState& state, QtPlatform& platform, QWidget* parent);

} // namespace tallyloom
