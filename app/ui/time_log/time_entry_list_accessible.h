#pragma once

namespace tallyloom {

// What assistive technology reads of the Time Log's list: a list of entries, each a list item
// named by its sentence (TimeEntryListModel's accessible text) that offers the row's commands as
// actions — Edit Entry (Return), Mark as Invoiced or Mark as Open (Space), Delete Entry (Delete) —
// carried out through the view's requests, as its keys and buttons are. Qt's own table interface
// would offer only a selection toggle.
//
// Installs itself once; call before the first list view exists.
void installTimeEntryListAccessibility();

// The action names, also for tests: "Edit Entry", "Mark as Invoiced" / "Mark as Open", "Delete Entry".
namespace rowAction {
const char* const edit = "Edit Entry";
const char* const markInvoiced = "Mark as Invoiced";
const char* const markOpen = "Mark as Open";
const char* const remove = "Delete Entry";
} // namespace rowAction

} // namespace tallyloom
