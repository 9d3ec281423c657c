#pragma once

#include "database/local_database_store.h"
#include "state/banner.h"
#include "state/client_book.h"
#include "state/document.h"
#include "state/entry_log.h"
#include "state/history.h"
#include "state/invoice_composer.h"
#include "state/invoice_ledger.h"
#include "state/platform.h"
#include "state/report_view.h"
#include "state/state_changes.h"
#include "state/sync_control.h"
#include "state/timer_control.h"
#include "state/workspace_tab.h"

namespace tallyloom {

// The parts of the application state, built in this order; each part reaches the others through
// this. Only the parts' own sources include it.
struct StateParts {
    StateParts(LocalDatabaseStore store, Platform& platform, Document::Load load = Document::Load::now);
    // The document read at start-up takes the stand-in's place; the forms and caches follow it.
    void install(AppDatabase db);

    Platform& platform;
    ChangeHub changes;
    Banner banner;
    Document document;
    TimerControl timer;
    EntryLog timeLog;
    InvoiceComposer invoice;
    InvoiceLedger invoices;
    ReportView reports;
    History history;
    ClientBook clients;
    SyncControl sync;

    WorkspaceTab selectedTab = WorkspaceTab::log;
    void selectTab(WorkspaceTab tab) {
        selectedTab = tab;
        changes.changed(Change::tab);
    }
};

} // namespace tallyloom
