/*
 * Gives each workspace tab its title and builds its page. Nothing is kept between calls: each call
 * of makeTabPage() builds a new widget and hands it to the given parent.
 */
#include "ui/workspace/tab_pages.h"

#include "ui/business/business_tab.h"
#include "ui/desktop/qt_platform.h"
#include "ui/desktop/state_texts.h"
#include "ui/invoice/invoice_tab.h"
#include "ui/invoices/invoices_tab.h"
#include "ui/reports/reports_tab.h"
#include "ui/time_log/time_log_tab.h"

#include <QCoreApplication>
#include <QWidget>

namespace tallyloom {

QString tabTitle(WorkspaceTab tab) {
    // These two titles are looked up in the WorkspaceView translation context; the other tabs pass
    // their raw value through stateText().
    if (tab == WorkspaceTab::invoices) {
        return QCoreApplication::translate("tallyloom::WorkspaceView", "Invoices");
    }
    return tab == WorkspaceTab::reports ? QCoreApplication::translate("tallyloom::WorkspaceView", "Reports")
                                        : stateText(rawValue(tab));
}

QWidget* makeTabPage(WorkspaceTab tab, TallyloomAppState& state, QtPlatform& platform, QWidget* parent) {
    switch (tab) {
    case WorkspaceTab::log:
        return new TimeLogTab(state, platform, parent);
    case WorkspaceTab::invoice:
        return new InvoiceTab(state, parent);
    case WorkspaceTab::profile:
        return new BusinessTab(state, platform, parent);
    case WorkspaceTab::reports:
        return new ReportsTab(state, parent);
    case WorkspaceTab::invoices:
        return new InvoicesTab(state, parent);
    }
    // Only a value outside the cases gets here; the blank widget lets the caller name and stack
    // the result without a null check.
    return new QWidget(parent);
}

} // namespace tallyloom
