#include "ui/tab_pages.h"

#include "ui/time_log_tab.h"

#include <QWidget>

namespace tallyloom {

QWidget* makeTabPage(WorkspaceTab tab, TallyloomAppState& state, QtPlatform& platform, QWidget* parent) {
    switch (tab) {
    case WorkspaceTab::log:
        return new TimeLogTab(state, platform, parent);
    // The Invoice and Business tabs are built separately and take these two cases over;
    // until then they show an empty page.
    case WorkspaceTab::invoice:
    case WorkspaceTab::profile:
        return new QWidget(parent);
    }
    return new QWidget(parent);
}

} // namespace tallyloom
