/*
 * Builds the entries, sender profiles and drafts that the invoice PDF tests render, with defaults
 * for whatever a test does not care about. Entries and a profile go into invoiceDraft, whose
 * result a test may still change before rendering. The values are fixed, apart from the random
 * entry ids, so that expected positions and amounts hold on each run.
 */
#pragma once

#include "invoice_pdf/invoice_pdf_renderer.h"
#include "records/invoice_draft.h"

#include <chrono>
#include <string>
#include <vector>

namespace tallyloom::testing {

// 2025-03-14T09:30:00Z, so that renders are byte-for-byte repeatable.
inline Instant fixedCreationDate() {
    using namespace std::chrono;
    return sys_days{year{2025} / March / 14} + hours{9} + minutes{30};
}

// The client is fixed and the entry is not yet invoiced; its creation time is the epoch.
inline TimeEntry invoiceEntry(std::string date, std::string project, std::string task, std::string notes,
                              std::int64_t seconds, double rate = 80, bool billable = true) {
    return TimeEntry(Uuid::random(), std::move(date), "Acme Corp", std::move(project), "", std::move(task),
                     std::move(notes), seconds, rate, "USD", billable, false, std::nullopt, "manual",
                     Instant{});
}

inline InvoiceProfile senderProfile(std::string name, std::string email = "", std::string address = "") {
    return InvoiceProfile(std::move(name), std::move(email), std::move(address), "", 80, "USD", 0, "INV-",
                          1001);
}

// The draft is in EUR although the profile and the entries say USD, so an amount printed in euros
// shows that the draft's currency is used.
inline InvoiceDraft invoiceDraft(std::vector<TimeEntry> entries, InvoiceProfile profile,
                                 double taxPercent = 0, std::string notes = "",
                                 std::string number = "INV-1042", std::string client = "Acme Corp",
                                 std::string currency = "EUR") {
    return InvoiceDraft(std::move(number), "2025-03-31", "2025-04-30", std::move(client), "", "",
                        std::move(currency), taxPercent, std::move(notes), std::move(entries),
                        std::move(profile));
}

// `count` entries with a mix of tasks, notes and non-billable lines; 40 of them fill three pages.
inline std::vector<TimeEntry> mixedEntries(int count) {
    std::vector<TimeEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        char date[16];
        // Days run from 1 to 28, valid in February too: i = 27 gives 2025-01-28 and i = 28 gives
        // 2025-02-01.
        std::snprintf(date, sizeof date, "2025-%02d-%02d", 1 + i / 28 % 12, 1 + i % 28);
        // The remainders differ (7, 3, 4, 2 and 5) so that the variations meet in many
        // combinations.
        entries.push_back(invoiceEntry(
            date, i % 7 == 0 ? "Mobile app" : "Website", i % 3 == 0 ? "" : "Design",
            i % 4 == 0
                ? "Reviewed the landing page copy and fixed the layout on small screens, then met the client."
                : "",
            5400 + 60 * i, i % 2 == 0 ? 80 : 95.5, i % 5 != 3));
    }
    return entries;
}

} // namespace tallyloom::testing
