/*
 * Turns a tab into its text and back; reading tries rawValue() on each listed tab, so both
 * directions share one set of texts, and a tab left out of the list could not be read back.
 */
#include "state/workspace_tab.h"

namespace tallyloom {

std::string rawValue(WorkspaceTab tab) {
    switch (tab) {
    case WorkspaceTab::log:
        return "Time Log";
    case WorkspaceTab::invoice:
        return "Invoice";
    case WorkspaceTab::profile:
        return "Business";
    case WorkspaceTab::reports:
        return "reports";
    case WorkspaceTab::invoices:
        return "invoices";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::optional<WorkspaceTab> workspaceTabFromRawValue(std::string_view raw) {
    for (WorkspaceTab tab : allWorkspaceTabs()) {
        if (rawValue(tab) == raw) {
            return tab;
        }
    }
    return std::nullopt;
}

const std::vector<WorkspaceTab>& allWorkspaceTabs() {
    static const std::vector<WorkspaceTab> tabs{WorkspaceTab::log, WorkspaceTab::invoice,
                                                WorkspaceTab::profile, WorkspaceTab::reports,
                                                WorkspaceTab::invoices};
    return tabs;
}

} // namespace tallyloom
