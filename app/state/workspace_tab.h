#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

// The tab shown in the workspace window; declaration order is the order on screen.
enum class WorkspaceTab { log, invoice, profile, reports, invoices };

// The tab's raw value: "Time Log", "Invoice", "Business", "reports", "invoices". The first three
// are also the labels on screen; the Reports and Invoices tabs name themselves.
std::string rawValue(WorkspaceTab tab);
// Exact, case-sensitive match of a label; any other text gives nothing.
std::optional<WorkspaceTab> workspaceTabFromRawValue(std::string_view raw);
const std::vector<WorkspaceTab>& allWorkspaceTabs();

} // namespace tallyloom
